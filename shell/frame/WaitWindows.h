// The diary's own wait windows, which the program's UI service makes once
// start-up has installed them: the painted "Please wait..." popup of long
// upgrade work (a caption-less wait window) and the "Checking Database"
// window of the legacy conversion (any window with a caption), with the
// program's icon.
#pragma once

#include <string>

#include <wx/dialog.h>

#include "platform/gui/WxUiService.h"

class wxStaticText;

class CDatabaseCheckWnd : public wxDialog {
 public:
  static constexpr int kIconId = 398;
  // Names of the two text lines, for finding them (FindWindow(name)).
  static constexpr const char* kLine1Name = "line1";
  static constexpr const char* kLine2Name = "line2";

  CDatabaseCheckWnd(wxWindow* parent, const std::string& caption, const std::string& line1,
                    const std::string& line2);

  void SetLines(const std::string& line1, const std::string& line2);
  // Paints at once: the work that follows does not return to the loop.
  void PaintNow();

 private:
  wxStaticText* line1_ = nullptr;
  wxStaticText* line2_ = nullptr;
};

// The maker of the windows above for the UI service.
SWaitWindowMaker ProgramWaitWindowMaker();
