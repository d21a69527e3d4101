// How the program's message dialog shows a box of MB_* flags, and how its
// answer maps back to an ID* result. The mapping is kept apart from showing
// the dialog so that it can be checked without a modal loop.
//
// The GTK message dialog has four answers: OK, Yes, No and Cancel; closing
// it (Escape, the window's close button) also answers Cancel. So the Cancel
// slot always holds the box's close result, and button sets without a
// natural Cancel get the close result from any answer they do not show.
#pragma once

#include <wx/dialog.h>

#include <memory>
#include <string>

#include "platform/UiService.h"

class wxStaticBitmap;
class wxStaticText;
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

// The box as the program shows it: the icon its kind asks for at its left
// (none, and no room kept for one, when the flags ask for none), the text
// wrapped to a readable width and never narrower than a short sentence, and
// the buttons of the setup's slots. GTK's own message dialog shows no icon
// whatever its type, so every box of the program is this one. ShowModal
// answers wxID_OK, wxID_YES, wxID_NO or wxID_CANCEL (Escape and the close
// box too), as the toolkit's dialog does.
class CWxMessageBox : public wxDialog {
 public:
  CWxMessageBox(wxWindow* parent, const wxString& text, const wxString& caption,
                const WxMessageBoxSetup& setup);

  const wxString& GetMessage() const { return m_message; }
  // The art id of the icon shown ("" for none) and its control (null then).
  const wxString& GetIconArt() const { return m_iconArt; }
  wxStaticBitmap* GetIconControl() const { return m_icon; }
  wxStaticText* GetTextControl() const { return m_text; }
  // The label of a slot's button (wxID_OK, wxID_YES, wxID_NO, wxID_CANCEL),
  // "" when the box has none.
  wxString GetButtonLabel(int id) const;

 private:
  wxString m_message;
  wxString m_iconArt;
  wxStaticBitmap* m_icon = nullptr;
  wxStaticText* m_text = nullptr;
};

// The dialog for a box, ready for ShowModal; caption "" is the application
// title. setup receives the mapping for the dialog's answer.
std::unique_ptr<CWxMessageBox> CreateMessageDialog(const std::string& text,
                                                   const std::string& caption, UINT flags,
                                                   wxWindow* parent, WxMessageBoxSetup& setup);
