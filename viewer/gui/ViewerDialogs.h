// The dialogs the viewer's frame runs.
#pragma once

class wxWindow;
class wxPrintData;

namespace viewer {

// The About box (dialog 100): the icon, "Quorvel Viewer", "Version 3.0",
// the notice, the web address and OK.
void RunAboutDialog(wxWindow* parent);
// The page set-up over the printing settings the viewer keeps.
void RunPrintSetup(wxWindow* parent);
wxPrintData& ViewerPrintData();
// The Options dialog: wxID_OK when confirmed, wxID_CANCEL otherwise. Until
// the dialog exists it answers wxID_CANCEL.
int RunOptionsDialog(wxWindow* parent);

}  // namespace viewer
