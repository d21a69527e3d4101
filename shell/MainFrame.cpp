// The main window's creation, start-up stage and profile transitions.
#include "shell/MainFrame.h"

#include <wx/imaglist.h>

#include "controls/SplashWnd.h"
#include "platform/WinTypes.h"
#include "shell/BuiltInViews.h"
#include "shell/QuickView.h"

// Both timers name this frame as their owner, so their ticks arrive here as timer events, told
// apart by id.
CMainFrame::CMainFrame() : m_splashTimer(this, kSplashTimer), m_animationTimer(this, kAnimationTimer) {
  BindViewCommands();
  // Bound without an id, so one handler receives the ticks of both timers.
  Bind(wxEVT_TIMER, &CMainFrame::OnTimer, this);
  Bind(wxEVT_CLOSE_WINDOW, &CMainFrame::OnCloseWindow, this);
}

CMainFrame::~CMainFrame() = default;

// Makes the window itself, with no parent; the handlers were bound earlier, in the constructor.
// False means the window could not be created.
bool CMainFrame::LoadFrame() { return Create(nullptr, wxID_ANY, "Halvetra"); }

int CMainFrame::OnCreate() { return CMainFramePN::OnCreate(); }

BOOL CMainFrame::PostCreateWindow() { return TRUE; }
// The answer is 0 for every message, handled or not.
long CMainFrame::OnAppMessage(unsigned message) {
  if (message == WM_APP_POSTCREATE) PostCreateWindow();
  return 0;
}
void CMainFrame::CloseSplash() {}
void CMainFrame::LoadSummaryPicture() {}
void CMainFrame::UpdateTitle() {}
void CMainFrame::SaveSavedViews() {}
void CMainFrame::LoadSavedViews() {}
void CMainFrame::AddDrillDownChild(CQuickView*, CQuickView*) {}
void CMainFrame::CheckProfileComplete() {}
int CMainFrame::CreateUserProfile(const std::string&, BOOL) { return -1; }
void CMainFrame::OnOpenProfile() {}
void CMainFrame::OnClose() {}
void CMainFrame::SaveProfileSettings() {}
void CMainFrame::CloseProfileKey() {}
BOOL CMainFrame::SwitchDatabaseProfile(int) { return FALSE; }
BOOL CMainFrame::OpenUserProfile(int) { return FALSE; }
void CMainFrame::LoadProfileSettings() {}
void CMainFrame::ReloadSettingsRows() {}
void CMainFrame::CloseDocument() {}
int CMainFrame::RunProfileChooser(int, int&) { return IDCANCEL; }
// Passes on the wizard's result unchanged; handheldSync has a meaning only when that is
// kWizardFinish.
int CMainFrame::RunWelcome(bool firstRun, bool& handheldSync) {
  return RunWelcomeWizard(this, firstRun, &handheldSync);
}
void CMainFrame::RunMyProfile() { RunMyProfileDlg(this); }
void CMainFrame::PostFrameCommand(int) {}
void CMainFrame::PostQuit() {}
void CMainFrame::OnTimer(wxTimerEvent&) {}
// Skip lets the toolkit's default handling follow; without it the close request would end here.
void CMainFrame::OnCloseWindow(wxCloseEvent& event) { event.Skip(); }
