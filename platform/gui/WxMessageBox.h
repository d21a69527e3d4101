// How the toolkit's message dialog shows a box of MB_* flags, and how its
// answer maps back to an ID* result. The mapping is kept apart from showing
// the dialog so that it can be checked without a modal loop.
//
// The GTK message dialog has four answers: OK, Yes, No and Cancel; closing
// it (Escape, the window's close button) also answers Cancel. So the Cancel
// slot always holds the box's close result, and button sets without a
// natural Cancel get the close result from any answer they do not show.
#pragma once

#include <memory>
#include <string>

#include "platform/UiService.h"

class wxMessageDialog;
class wxWindow;

struct WxMessageBoxSetup {
  long style = 0;  // wxOK / wxYES_NO / wxCANCEL, default button, icon, wxCENTRE
  // Labels for slots whose stock label does not fit ("" = stock label).
  std::string okLabel, yesLabel, noLabel, cancelLabel;
  // The ID* result each slot stands for (0 = slot not shown).
  int onOk = 0, onYes = 0, onNo = 0, onCancel = 0;
  int closeResult = IDCANCEL;  // also answers any slot not shown
};

WxMessageBoxSetup MapMessageBox(const MessageBoxLayout& layout);

// wxID_OK, wxID_YES, wxID_NO or wxID_CANCEL (what closing answers) -> ID*.
int MapMessageBoxResult(const WxMessageBoxSetup& setup, int wxResult);

// The dialog for a box, ready for ShowModal; caption "" is the application
// title. setup receives the mapping for the dialog's answer.
std::unique_ptr<wxMessageDialog> CreateMessageDialog(const std::string& text,
                                                     const std::string& caption, UINT flags,
                                                     wxWindow* parent, WxMessageBoxSetup& setup);
