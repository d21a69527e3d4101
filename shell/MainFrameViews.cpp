// The main window's quick views: the built-in ones, switching between them,
// the history with Back and Next, the navigator and the report and chart
// trees.
#include "shell/MainFrame.h"
#include "shell/QuickView.h"

void CMainFrame::BindViewCommands() {}
void CMainFrame::CreateBuiltinViews() {}
void CMainFrame::DestroyBuiltinViews() {}
void CMainFrame::ShowBuiltinView(int, BOOL) {}
void CMainFrame::ShowView(CQuickView*) {}
void CMainFrame::SwitchToView(CQuickView*) {}
void CMainFrame::ActivateActiveView() {}
void CMainFrame::GoBack() {}
void CMainFrame::GoNext() {}
bool CMainFrame::CanGoBack() const { return false; }
bool CMainFrame::CanGoNext() const { return false; }
CQuickView* CMainFrame::GetBuiltinView(int) const { return nullptr; }
void CMainFrame::OnNavigatorSelChanging(int, int) {}
void CMainFrame::OnNavigatorSelChanged(int, int) {}
void CMainFrame::ApplyColorsToQuickViews() {}
void CMainFrame::OnTreeSelChanged(wxTreeEvent&) {}
void CMainFrame::OnTreeKeyDown(wxTreeEvent&) {}
void CMainFrame::OnTreeRightClick(wxTreeEvent&) {}
