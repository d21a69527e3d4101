// The main window's side of outside synchronisation: the sync signals that
// arrive as requests of the single-instance endpoint, the animation in the
// status bar while a handheld sync runs, the reload afterwards and starting
// the sync program; and the private messages through which other windows
// open a workout's editor or a day of the Journal.
#include <cerrno>

#include <wx/imaglist.h>
#include <wx/statbmp.h>
#include <wx/statusbr.h>

#include "core/gui/ControlHelpers.h"
#include "core/gui/DrawnBitmaps.h"
#include "core/gui/ResourceImages.h"
#include "core/system/GlobalState.h"
#include "core/profile/ProfileSettings.h"
#include "core/db/SyncJournal.h"
#include "core/system/TraceLog.h"
#include "core/profile/UserProfile.h"
#include "platform/Folders.h"
#include "platform/Launcher.h"
#include "platform/Registry.h"
#include "platform/UiService.h"
#include "shell/frame/FeatureTable.h"
#include "shell/frame/MainFrame.h"
#include "shell/frame/QVBaseWnd.h"
#include "shell/frame/QuickView.h"

namespace {

constexpr const char* kSyncProgramName = "ZOLMTandrel";
constexpr const char* kRunKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr const char* kRunValue = "Quorvel Tandrel";

}  // namespace

void CMainFrame::BindSyncCommands() {
  for (int id : {ID_SYNC_IPHONE, ID_SYNC_ANDROID, ID_SYNC_BLACKBERRY}) {
    Bind(wxEVT_MENU, [this](wxCommandEvent&) {
      RunTracingExceptions("CMainFrame::StartSyncProgram", [this] { StartSyncProgram(); });
    }, id);
    Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent& event) { event.Enable(true); }, id);
  }
}

// --- Sync signals ------------------------------------------------------------------

bool CMainFrame::HandleSyncRequest(const std::string& request) {
  if (request == g_syncBeginRequest)
    OnSyncBegin(true);
  else if (request == g_syncEndRequest)
    OnSyncEnd(true);
  else if (request == g_tandrelBeginRequest)
    OnSyncBegin(false);
  else if (request == g_tandrelEndRequest)
    OnSyncEnd(false);
  else
    return false;
  return true;
}

void CMainFrame::OnSyncBegin(bool handheld) {
  // The other program writes the diary: no statement of ours may hold it.
  m_doc.CloseAllRecordsets();
  m_fSyncKeptHeight = g_currentProfile.Height;
  m_nSyncKeptActivityLevel = g_currentProfile.ActivityLevel;
  m_bSyncValuesKept = true;
  if (!handheld) return;
  m_nAnimationIndex = -1;
  if (GetAnimationIcons())
    StepSyncAnimation();
  else
    ShowSyncIcon(-1);
  m_animationTimer.Start(kAnimationMilliseconds);
}

void CMainFrame::OnSyncEnd(bool handheld) {
  if (handheld) {
    m_animationTimer.Stop();
    ShowSyncIcon(-1);
  }
  ReloadAfterSync();
  if (!handheld) g_syncJournalEnabled = HasSyncPartnerships();
}

wxImageList* CMainFrame::GetAnimationIcons() {
  if (!m_pAnimationIcons) {
    m_pAnimationIcons =
        std::make_unique<wxImageList>(kSyncAnimationFrameSize, kSyncAnimationFrameSize, true);
    CreateImageListFromBitmap(*m_pAnimationIcons, kSyncAnimationFrameSize, kSyncAnimationFrameSize,
                              LoadBitmapResource(IDB_SYNC_ANIMATION));
  }
  return m_pAnimationIcons.get();
}

void CMainFrame::StepSyncAnimation() {
  if (!m_pAnimationIcons || m_pAnimationIcons->GetImageCount() == 0) {
    ShowSyncIcon(-1);
    return;
  }
  ++m_nAnimationIndex;
  if (m_nAnimationIndex >= m_nAnimationCount || m_nAnimationIndex >= m_pAnimationIcons->GetImageCount())
    m_nAnimationIndex = 0;
  ShowSyncIcon(m_nAnimationIndex);
}

void CMainFrame::ShowSyncIcon(int index) {
  wxStatusBar* bar = GetStatusBarWnd();
  m_bSyncIconShown = index >= 0 && m_pAnimationIcons != nullptr;
  if (!bar) return;
  if (!m_bSyncIconShown) {
    if (m_pSyncIconWnd) m_pSyncIconWnd->Hide();
    return;
  }
  m_animationIcon.CopyFromBitmap(m_pAnimationIcons->GetBitmap(index));
  wxRect field;
  if (!bar->GetFieldRect(m_nStatusPane, field)) return;
  if (!m_pSyncIconWnd) m_pSyncIconWnd = new wxStaticBitmap(bar, wxID_ANY, wxBitmap(m_animationIcon));
  else m_pSyncIconWnd->SetBitmap(wxBitmap(m_animationIcon));
  const wxSize size = m_pSyncIconWnd->GetBestSize();
  m_pSyncIconWnd->SetSize(field.x + (field.width - size.x) / 2, field.y + (field.height - size.y) / 2,
                          size.x, size.y);
  m_pSyncIconWnd->Show();
  m_pSyncIconWnd->Refresh();
}

void CMainFrame::ReloadAfterSync() {
  CWaitCursorGuard wait;
  CUserProfile& profile = g_currentProfile;
  profile.LoadPersonalData();
  ReloadSettingsRows();
  // Put back only what a begin kept: an end without one has nothing to put
  // back, and zeros would be saved as the profile's values.
  if (m_bSyncValuesKept) {
    profile.Height = m_fSyncKeptHeight;
    profile.ActivityLevel = m_nSyncKeptActivityLevel;
    m_bSyncValuesKept = false;
  }
  CheckProfileComplete();
  if (auto* window = dynamic_cast<CQVBaseWnd*>(GetActiveQuickViewWindow())) window->Refresh();
}

// --- The sync program ---------------------------------------------------------------

void CMainFrame::StartSyncProgram() {
  // Started by its full path: a program of that name elsewhere on the search
  // path, or in the current folder, is never run instead.
  const std::string program = JoinPath(GetProgramFolder(), kSyncProgramName);
  int error = 0;
  // Registered to start with the session only once it has started here: an
  // entry for a program that cannot start would fail at every login.
  if (!LaunchProgram(program, {"/show"}, &error)) {
    g_traceLog.Trace("CMainFrame::StartSyncProgram(): %s: error %d\r\n", program.c_str(), error);
    // A missing file is no broken install: the sync program is a separate
    // download, so the message says where it was looked for.
    if (error == ENOENT)
      UiMessageBox("The synchronization program Quorvel Tandrel is not installed. It was looked "
                   "for as\n" + program,
                   MB_OK | MB_ICONERROR, "", this);
    else
      UiMessageBox("Quorvel Tandrel could not be opened. Please re-install Halvetra.",
                   MB_OK | MB_ICONERROR, "", this);
    return;
  }
  HKEY run;
  if (RegCreateKey(HKEY_CURRENT_USER, kRunKey, run) == 0) {
    RegSetString(run, kRunValue, "\"" + program + "\"");
    RegCloseKey(run);
  }
}

// --- Private messages -----------------------------------------------------------------

long CMainFrame::EditWorkoutMessage(const CWorkout& workout, BOOL isNew) {
  if (Features().RunDailyWorkoutDlg(this, workout, isNew) != IDOK) return 0;
  if (auto* window = dynamic_cast<CQVBaseWnd*>(GetActiveQuickViewWindow())) window->Refresh();
  return 1;
}

long CMainFrame::EditWorkoutExMessage(const SEditWorkoutEx& request) {
  if (!request.workout) return 0;
  if (Features().RunDailyWorkoutDlg(this, *request.workout, request.sets, request.isNew) != IDOK) return 0;
  if (auto* window = dynamic_cast<CQVBaseWnd*>(GetActiveQuickViewWindow())) window->Refresh();
  return 1;
}

long CMainFrame::ShowJournalDay(std::int64_t time) {
  const CTime day(time);
  ShowBuiltinView(kViewJournal, FALSE);
  CQuickView* journal = GetBuiltinView(kViewJournal);
  if (journal && journal->GetWindow()) Features().JournalSetDate(journal->GetWindow(), day);
  return 0;
}

void CMainFrame::PostShowJournalDay(std::int64_t time) {
  CallAfter([this, time] {
    RunTracingExceptions("CMainFrame::ShowJournalDay", [this, time] { ShowJournalDay(time); });
  });
}
