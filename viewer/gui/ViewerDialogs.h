// The dialogs the viewer's frame runs.
#pragma once

#include <functional>

class wxDialog;
class wxWindow;
class wxPrintData;

namespace viewer {

// The About box (dialog 100): the icon, "Quorvel Viewer", "Version 3.0",
// the notice, the web address and OK.
void RunAboutDialog(wxWindow* parent);
// The About box made, centred on its parent and not yet shown (the caller
// owns it).
wxDialog* CreateAboutDialog(wxWindow* parent);
// The page set-up over the printing settings the viewer keeps.
void RunPrintSetup(wxWindow* parent);
wxPrintData& ViewerPrintData();
// The Options dialog: wxID_OK when confirmed (the settings stored),
// wxID_CANCEL otherwise.
int RunOptionsDialog(wxWindow* parent);
// Tests: what runs in place of the modal Options dialog (empty: the dialog).
void SetOptionsDialogForTest(std::function<int(wxWindow*)> runner);

}  // namespace viewer
