// The main window's creation, start-up stage and profile transitions.
#include "shell/frame/MainFrame.h"
#include "shell/frame/QuickViewHost.h"

#include <wx/app.h>
#include <wx/iconbndl.h>
#include <wx/imaglist.h>
#include <wx/statusbr.h>

#include <filesystem>
#include <system_error>

#include "controls/ImageCtrl.h"
#include "controls/SplashWnd.h"
#include "core/system/AppFolders.h"
#include "core/system/AppSettings.h"
#include "core/profile/ProfileSecurity.h"
#include "core/profile/ProfileSettings.h"
#include "core/system/TraceLog.h"
#include "core/profile/UserProfile.h"
#include "core/gui/ActivityImageList.h"
#include "core/gui/ControlHelpers.h"
#include "core/gui/DrawnBitmaps.h"
#include "core/gui/ResourceImages.h"
#include "platform/Clipboard.h"
#include "platform/UiService.h"
#include "platform/WinTypes.h"
#include "resources/Resource.h"
#include "resources/StringTable.h"
#include "shell/frame/AppValues.h"
#include "shell/frame/FeatureTable.h"
#include "shell/options/MyProfileDlg.h"
#include "shell/navigator/PNDatePickerWnd.h"
#include "shell/options/ProfileDialogs.h"
#include "shell/frame/ProgramInfo.h"
#include "shell/frame/QVBaseWnd.h"
#include "shell/frame/QuickView.h"
#include "shell/frame/Startup.h"

namespace {

constexpr int kSyncPaneWidth = 10;
constexpr const char* kClipboardFormatNames[] = {"MEAL", "WORKOUT", "WORKOUT_SET"};

wxString AppTitle() { return wxString::FromUTF8(LoadResString(IDS_APP_TITLE)); }

bool FileExists(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(std::filesystem::u8path(path), error);
}

}  // namespace

CMainFrame::CMainFrame()
    : m_splashTimer(this, kSplashTimer),
      m_animationTimer(this, kAnimationTimer) {
  BindViewCommands();
  BindReportCommands();
  BindRecordCommands();
  BindFileCommands();
  BindImportCommands();
  BindSyncCommands();
  BindToolCommands();
  // Fitness > Garmin > Download: the GPS download wizard; its result is not used.
  Bind(
      wxEVT_MENU,
      [this](wxCommandEvent&) {
        RunTracingExceptions("CMainFrame::OnGarminDownload", [this] { Features().RunGarminPropertySheet(this); });
      },
      ID_GARMIN_DOWNLOAD);
  // Fitness > Tools: the personal bests and the gears of the current
  // profile; neither changes what the active view shows.
  Bind(
      wxEVT_MENU,
      [this](wxCommandEvent&) {
        RunTracingExceptions("CMainFrame::OnPersonalBest", [this] { Features().RunPersonalBestDlg(this); });
      },
      ID_PERSONAL_BEST);
  Bind(
      wxEVT_MENU,
      [this](wxCommandEvent&) {
        RunTracingExceptions("CMainFrame::OnGears", [this] { Features().RunTrackableGearsDlg(this, &m_doc); });
      },
      ID_GEARS);
  // Fitness > Tools > Goal: the view is not refreshed; no key (Ctrl+G
  // belongs to the diet goals).
  Bind(
      wxEVT_MENU,
      [this](wxCommandEvent&) {
        RunTracingExceptions("CMainFrame::OnGoal", [this] { Features().RunGoalsDlg(this, &m_doc); });
      },
      ID_GOAL);
  // Fitness > Tools > Activity Organizer, and the advanced filter's
  // "activity filter" link: the view shows the chosen activities unless the
  // organizer was cancelled.
  for (const int id : {ID_ACTIVITY_ORGANIZER, ID_ACTIVITY_FILTER})
    Bind(
        wxEVT_MENU,
        [this](wxCommandEvent&) {
          RunTracingExceptions("CMainFrame::OnActivityOrganizer", [this] {
            if (Features().RunActivityOrganizerDlg(this, &m_doc) == IDCANCEL) return;
            if (CQuickView* view = GetActiveView())
              if (CQVBaseWnd* window = view->GetWindow()) window->Refresh();
          });
        },
        id);
  // Fitness > Tools > Training Zones (Ctrl+T): the view is not refreshed.
  Bind(
      wxEVT_MENU,
      [this](wxCommandEvent&) {
        RunTracingExceptions("CMainFrame::OnTrainingZones", [this] { Features().RunTrainingZonesDlg(this, &m_doc); });
      },
      ID_TRAINING_ZONES);
  for (const int id : {ID_PERSONAL_BEST, ID_GEARS, ID_GOAL, ID_ACTIVITY_ORGANIZER, ID_ACTIVITY_FILTER,
                       ID_TRAINING_ZONES})
    Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent& event) { event.Enable(g_currentProfile.Id >= 0); }, id);
  BindOptionCommands();
  for (const char* name : kClipboardFormatNames) {
    m_clipboardFormats.emplace_back(wxString(name));
    Clipboard().RegisterFormat(name);
  }
  Bind(wxEVT_TIMER, &CMainFrame::OnTimer, this);
  Bind(wxEVT_CLOSE_WINDOW, &CMainFrame::OnCloseWindow, this);
  Bind(
      wxEVT_MENU,
      [this](wxCommandEvent&) {
        RunTracingExceptions("CMainFrame::OnOpenProfile", [this] { OnOpenProfile(); });
      },
      ID_FILE_OPEN_PROFILE);
}

CMainFrame::~CMainFrame() {
  m_splashTimer.Stop();
  m_animationTimer.Stop();
  m_pAnimationIcons.reset();
  m_history.clear();
  m_nHistoryPos = -1;
  m_pActiveView = nullptr;
  SetActiveViewWindow(nullptr);
  for (CQuickView*& view : m_arrBuiltinViews) {
    delete view;
    view = nullptr;
  }
  m_arrBuiltinViews.clear();
  // The picker must not read a document that is going away.
  SetDatePickerDocument(nullptr);
  m_pSplash = nullptr;  // a child window: the base destroys it
}

bool CMainFrame::LoadFrame() { return Create(nullptr, wxID_ANY, AppTitle()); }

int CMainFrame::OnCreate() {
  g_traceLog.Trace("CMainFrame::OnCreate()... ");
  if (CMainFramePN::OnCreate() == -1) {
    g_traceLog.Trace("failed! (CMainFramePN)\r\n");
    return -1;
  }
  SetMinSize(wxSize(kMinWidth, kMinHeight));

  // The sync animation's frames are drawn at the first sync (GetAnimationIcons).
  m_nAnimationCount = kSyncAnimationFrames;

  // The sync icon's pane, right after the message pane.
  m_nStatusPane = 1;
  if (wxStatusBar* bar = GetStatusBarWnd()) {
    const int count = bar->GetFieldsCount();
    std::vector<int> widths;
    std::vector<wxString> texts;
    for (int i = 0; i < count; ++i) {
      widths.push_back(bar->GetStatusWidth(i));
      texts.push_back(bar->GetStatusText(i));
    }
    const auto at = static_cast<std::size_t>(std::min(m_nStatusPane, count));
    widths.insert(widths.begin() + static_cast<std::ptrdiff_t>(at), kSyncPaneWidth);
    texts.insert(texts.begin() + static_cast<std::ptrdiff_t>(at), " ");
    bar->SetFieldsCount(static_cast<int>(widths.size()), widths.data());
    for (std::size_t i = 0; i < texts.size(); ++i)
      bar->SetStatusText(texts[i], static_cast<int>(i));
  }
  g_traceLog.Trace("1\r\n");

  m_pViewArea = GetViewArea();

  wxIconBundle icons;
  for (const wxSize size : {wxSize(32, 32), wxSize(16, 16)}) {
    const wxBitmap bitmap = LoadIconResource(IDR_APPICON, size);
    if (!bitmap.IsOk()) continue;
    wxIcon icon;
    icon.CopyFromBitmap(bitmap);
    icons.AddIcon(icon);
  }
  if (!icons.IsEmpty()) SetIcons(icons);

  // The activity images need the toolkit, which runs from here on.
  m_doc.InstallActivityImageList(std::make_unique<CActivityImageList>());

  ApplyProfileSettings();

  if (g_currentProfile.Id != -1) {
    g_traceLog.Trace("Show splash... ");
    const std::string path =
        g_currentProfile.DefaultStartupImage ? GetSplashImagePath() : g_currentProfile.StartupImage;
    if (!path.empty() && FileExists(path)) {
      auto* splash = new CSplashWnd(
          path, wxString::Format("Version %d.%d.%d", kVersionMajor, kVersionMinor, kVersionBuild)
                    .utf8_string());
      // A picture that does not load shows no splash.
      if (splash->m_pPicture && splash->CreateSplash(this)) {
        m_pSplash = splash;
        m_splashAlive = splash;
        // Closed by the user (the window manager's close key), it goes the
        // way timer 1 takes it, so that no pointer to it is left behind.
        splash->Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { CloseSplash(); });
        m_splashTimer.Start(kSplashMilliseconds);
      } else if (splash->GetHandle()) {
        splash->Destroy();
      } else {
        delete splash;
      }
    }
  }
  g_traceLog.Trace("Done!\r\n");
  return 0;
}

void CMainFrame::OnTimer(wxTimerEvent& event) {
  switch (event.GetId()) {
    case kSplashTimer:
      StopSplash();
      break;
    case kAnimationTimer:
      StepSyncAnimation();
      break;
    default:
      event.Skip();
  }
}

void CMainFrame::StopSplash() {
  m_splashTimer.Stop();
  CloseSplash();
  Refresh(true);
}

void CMainFrame::CloseSplash() {
  if (!m_pSplash) return;
  CSplashWnd* splash = m_pSplash;
  m_pSplash = nullptr;
  if (!m_splashAlive) return;
  m_splashAlive = nullptr;
  splash->Hide();
  splash->Destroy();
}

long CMainFrame::OnAppMessage(unsigned message) {
  if (message == WM_APP_POSTCREATE) {
    bool finished = false;
    RunTracingExceptions("CMainFrame::PostCreateWindow", [this, &finished] {
      PostCreateWindow();
      finished = true;
    });
    // A start-up stage cut short would leave the diary running without a
    // profile: the program ends as on any failed start.
    if (!finished) PostQuit();
  }
  return 0;
}

long CMainFrame::ShowRecord(int kind, const void* record) {
  if (record == nullptr) return 0;
  auto* view = dynamic_cast<CQVBaseWnd*>(GetActiveQuickViewWindow());
  if (view == nullptr) return 0;
  switch (kind) {
    case kShowRecordMeal:
      return CQVBaseWnd::EditMeal(*static_cast<const CMeal*>(record), view);
    case kShowRecordWorkout:
      return CQVBaseWnd::EditWorkout(*static_cast<const CWorkout*>(record), view);
    case kShowRecordHealth:
      return CQVBaseWnd::EditHealth(*static_cast<const CHealth*>(record), view);
    default:
      return 0;
  }
}

void CMainFrame::PostAppMessage(unsigned message) {
  CallAfter([this, message] { OnAppMessage(message); });
}

// --- Start-up ------------------------------------------------------------------

BOOL CMainFrame::PostCreateWindow() {
  SetTitle(AppTitle());
  Update();

  if (!m_doc.OnNewDocument()) {
    g_traceLog.Trace("PostCreateWindow(): OnNewDocument() failed\r\n");
    PostQuit();
    return FALSE;
  }
  SetDatePickerDocument(&m_doc);

  LoadProfileSettings();
  ReloadSettingsRows();

  CreateBuiltinViews();
  LoadSummaryPicture();

  if (g_currentProfile.Id != -1 && GetAppValues().lastRunTime != 0) {
    if (g_securityEnabled) {
      // The profile chooser asks for the password; cancelling it ends the
      // program, which the starting flag tells it.
      StopSplash();
      PostFrameCommand(ID_FILE_OPEN_PROFILE);
      return TRUE;
    }
    CheckProfileComplete();
    UpdateTitle();
    ApplyProfileSettings();
    LoadSavedViews();
    ActivateActiveView();
    FinishStarting();
    return TRUE;
  }

  // First run, or no profile: the welcome wizard names the profile.
  bool handheldSync = false;
  const int result = RunWelcome(true, handheldSync);
  if (result != kWizardFinish || g_currentProfile.Name.empty()) {
    m_bStartDeclined = true;
    PostQuit();
    return FALSE;
  }
  if (g_currentProfile.Id == -1 && CreateUserProfile(g_currentProfile.Name, TRUE) == -1) {
    // Going on would run the diary with no profile to save into.
    g_traceLog.Trace("PostCreateWindow(): CreateUserProfile() failed\r\n");
    PostQuit();
    return FALSE;
  }
  if (handheldSync) SetActiveSyncId(g_currentProfile.Id);
  // The run time is otherwise written at exit; written now as well, a diary
  // that is killed before it closes does not greet its new profile again.
  WriteLastRunTime(CTime::GetCurrentTime());
  StoreFirstStartSettingsRows();
  UpdateTitle();
  ApplyProfileSettings();
  ActivateActiveView();
  FinishStarting();
  return TRUE;
}

void CMainFrame::FinishStarting() {
  m_bStarting = 0;
  // The profile is current: what an import cut short left in its folders
  // goes now rather than at the next import.
  Features().RemoveInterruptedImportFiles(m_doc);
  if (!GetAppValues().exitWhenShown || m_bExitPosted) return;
  m_bExitPosted = true;
  // Once the Summary view has been painted, the diary closes normally.
  CallAfter([this] {
    Update();
    Close();
  });
}

void CMainFrame::LoadSummaryPicture() {
  CImageCtrl* picture = GetSummaryPicture();
  if (!picture) return;
  const std::string& path = g_currentProfile.SummaryImage;
  if (path.empty())
    picture->LoadFromResource(IDR_SUMMARY_PICTURE);
  else
    picture->LoadFromFile(path);
  picture->Refresh();
  picture->Update();
}

void CMainFrame::UpdateTitle() {
  wxString title = AppTitle();
  if (!g_currentProfile.Name.empty()) title += " - " + wxString::FromUTF8(g_currentProfile.Name);
  SetTitle(title);
}

// --- Profiles ------------------------------------------------------------------

void CMainFrame::CheckProfileComplete() {
  const CUserProfile& profile = g_currentProfile;
  if (profile.Id == -1 || profile.HasBodyData()) return;
  UiMessageBox("Your profile is incomplete. Please take a moment to complete it.", MB_OK, "", this);
  RunMyProfile();
}

int CMainFrame::CreateUserProfile(const std::string& name, BOOL firstRun) {
  CUserProfile& profile = g_currentProfile;
  int left = -1;
  bool folderExisted = true;
  if (firstRun) {
    if (!profile.CreateProfile(name)) return -1;
    // The diary's rows follow the new profile; its settings rows are the
    // ones the first start made.
    g_currentProfileId = static_cast<std::int16_t>(profile.Id);
  } else {
    // A profile added beside others: the profile being left is saved first.
    // The New command has closed the profile left already, and noted it.
    left = profile.Id != -1 ? profile.Id : m_nProfileLeft;
    CUserProfile named;
    named.Name = name;
    const std::string folder = named.GetDataFolder();
    std::error_code error;
    folderExisted = folder.empty() || std::filesystem::exists(std::filesystem::u8path(folder), error);
    SaveProfileSettings();
    CloseProfileKey();
    if (!profile.CreateProfile(name)) {
      // The program must not go on with no profile: the one left is opened
      // again, as Open Profile opens one.
      UiMessageBox(LoadResString(IDS_ERR_STORE_FAILED), MB_OK | MB_ICONERROR, "", this);
      profile.Id = -1;
      if (left != -1 && SwitchDatabaseProfile(left) && OpenUserProfile(left)) {
        LoadProfileSettings();
        ReloadSettingsRows();
        UpdateTitle();
      }
      return -1;
    }
    SwitchDatabaseProfile(profile.Id);
    LoadProfileSettings();
    // The settings rows in memory are still the left profile's: the new
    // profile starts from its own (the defaults), which the wizard edits
    // and which are then stored as its rows, not written over rows it has not.
    ReloadSettingsRows();
    if (g_securityEnabled) {
      CEnterPasswordDlg dialog(profile.Id, this);
      dialog.ShowModal();
    }
  }
  profile.DefaultStartupImage = 1;
  // An added profile names the window once its wizard is finished: the
  // wizard may still be left, and the profile with it.
  if (firstRun) UpdateTitle();
  ApplyProfileSettings();
  if (!firstRun) {
    bool handheldSync = false;
    if (RunWelcome(false, handheldSync) != kWizardFinish) {
      AbandonAddedProfile(left, folderExisted);
      return -1;
    }
    UpdateTitle();
    SaveDietPlan();
    SaveDietGoals();
  }
  SaveProfileSettings();
  return profile.Id;
}

void CMainFrame::AbandonAddedProfile(int left, bool folderExisted) {
  // The wizard of an added profile was left: nothing of the profile stays.
  // Its settings rows are dropped, not saved, as the diary goes back to the
  // rows of the profile left; its key goes, and its data folder when this
  // add made it and nothing was put in it.
  CUserProfile& profile = g_currentProfile;
  const int abandoned = profile.Id;
  const std::string folder = profile.GetDataFolder();
  if (abandoned != -1) DeleteProfileKey(abandoned);
  std::error_code error;
  // remove() takes a folder only when it is empty.
  if (!folderExisted && !folder.empty()) std::filesystem::remove(std::filesystem::u8path(folder), error);
  profile.Id = -1;
  if (left != -1 && LoadDatabaseProfile(left) && OpenUserProfile(left)) {
    LoadProfileSettings();
    ReloadSettingsRows();
  }
  UpdateTitle();
  ApplyProfileSettings();
}

int CMainFrame::AddUserProfile(const std::string& name) {
  m_nProfileLeft = g_currentProfile.Id;
  SaveSavedViews();
  DestroyBuiltinViews();
  SaveProfileSettings();
  CloseProfileKey();
  const int id = CreateUserProfile(name, FALSE);
  m_nProfileLeft = -1;
  // The profile left comes back with its saved views.
  if (id == -1 && g_currentProfile.Id != -1) LoadSavedViews();
  CreateBuiltinViews();
  ApplyProfileSettings();
  ActivateActiveView();
  return id;
}

void CMainFrame::OnOpenProfile() {
  int chosen = g_currentProfile.Id;
  const int result = RunProfileChooser(g_currentProfile.Id, chosen);
  if (result != IDOK) {
    if (g_securityEnabled && m_bStarting) {
      // The password-protected start was not completed: the program ends.
      OnClose();
      PostQuit();
      return;
    }
    UpdateTitle();
    return;
  }
  UpdateTitle();
  if (!m_bStarting && chosen == g_currentProfile.Id) return;

  CWaitCursorGuard wait;
  const int left = g_currentProfile.Id;
  SaveSavedViews();
  DestroyBuiltinViews();
  SaveProfileSettings();
  CloseProfileKey();
  if (!SwitchDatabaseProfile(chosen) || !OpenUserProfile(chosen)) {
    // At a protected start the profile left was never unlocked: no way back.
    RecoverFromFailedSwitch(m_bStarting && g_securityEnabled ? -1 : left);
    if (g_currentProfile.Id == -1) return;
  }
  LoadProfileSettings();
  ReloadSettingsRows();
  CheckProfileComplete();
  UpdateTitle();
  LoadSummaryPicture();
  LoadSavedViews();
  CreateBuiltinViews();
  // The picker's marks belong to the profile left: a filter other than the
  // new profile's empties them, and applying the profile loads them again.
  if (CPNDatePickerWnd* picker = GetDatePickerIfMade())
    picker->SetRecordFilter((g_currentProfile.JournalView & 7) ^ 1);
  ApplyProfileSettings();
  ActivateActiveView();
  FinishStarting();
}

void CMainFrame::RecoverFromFailedSwitch(int left) {
  g_traceLog.Trace("OnOpenProfile(): the profile could not be opened\r\n");
  UiMessageBox("The profile could not be opened due to a system error.", MB_OK | MB_ICONERROR, "",
               this);
  // A profile that did not open keeps no id: its settings would otherwise be
  // saved under a key without a name.
  CloseProfileKey();
  g_currentProfile.Id = -1;
  if (left != -1 && SwitchDatabaseProfile(left) && OpenUserProfile(left)) return;
  g_traceLog.Trace("OnOpenProfile(): the profile left could not be opened again\r\n");
  CloseProfileKey();
  g_currentProfile.Id = -1;
  OnClose();
  PostQuit();
}

void CMainFrame::OnClose() {
  if (m_bClosing) return;
  m_bClosing = true;
  // After a failed restore the profile's key and views belong to a diary
  // that is gone: nothing is asked or saved.
  const bool backupWanted = !m_bRestoreFailed && AskBackupOnClose();
  if (!m_bRestoreFailed) {
    SaveSavedViews();
    SaveProfileSettings();
  }
  CloseProfileKey();
  SetDatePickerDocument(nullptr);
  CloseDocument();
  if (backupWanted) RunBackupAndRecord();
  DestroyBuiltinViews();
  m_splashTimer.Stop();
  m_animationTimer.Stop();
  CloseSplash();
  // Asked before the window goes: a window pending deletion is no longer
  // the application's top window.
  const bool mainWindow = wxTheApp && wxTheApp->GetTopWindow() == this;
  // The base saves the furniture's state as the window goes.
  Destroy();
  if (mainWindow) EndMainLoop();
}

void CMainFrame::EndMainLoop() {
  if (m_bLoopEnded) return;
  m_bLoopEnded = true;
  if (wxTheApp && wxTheApp->IsMainLoopRunning()) wxTheApp->ExitMainLoop();
}

void CMainFrame::OnCloseWindow(wxCloseEvent&) {
  RunTracingExceptions("CMainFrame::OnClose", [this] { OnClose(); });
  // Whatever failed on the way, the window goes.
  if (!IsBeingDeleted()) Destroy();
}

// --- The steps of the transitions ---------------------------------------------

void CMainFrame::SaveProfileSettings() {
  // Without a profile nothing is written (no key named after id -1).
  if (g_currentProfile.Id == -1) return;
  // At the close the run's end time goes into the same replace of the
  // settings file: the exit, writing the same time, then replaces (and
  // syncs) nothing.
  if (m_bClosing)
    g_currentProfile.SaveSettings([] { WriteLastRunTime(CTime::GetCurrentTime()); });
  else
    g_currentProfile.SaveSettings();
}
void CMainFrame::CloseProfileKey() { g_currentProfile.CloseKey(); }
BOOL CMainFrame::SwitchDatabaseProfile(int id) { return m_doc.m_Database.SwitchUserProfile(id); }
BOOL CMainFrame::LoadDatabaseProfile(int id) { return m_doc.m_Database.SetUserProfileID(id); }
BOOL CMainFrame::DeleteProfileKey(int id) { return g_currentProfile.DeleteProfile(id); }
BOOL CMainFrame::OpenUserProfile(int id) { return g_currentProfile.OpenProfile(id); }
void CMainFrame::LoadProfileSettings() { g_currentProfile.LoadSettings(); }
void CMainFrame::ReloadSettingsRows() { ReloadProfileSettings(); }
void CMainFrame::CloseDocument() { m_doc.OnCloseDocument(); }

// --- Dialogs and posting -------------------------------------------------------

int CMainFrame::RunProfileChooser(int currentId, int& chosenId) {
  COpenUserProfileDlg dialog(this);
  dialog.m_pDoc = &m_doc;
  dialog.m_nProfileId = currentId;
  const int result = dialog.ShowModal();
  chosenId = dialog.m_nProfileId;
  return result == IDOK ? IDOK : IDCANCEL;
}

int CMainFrame::RunWelcome(bool firstRun, bool& handheldSync) {
  return Features().RunWelcomeWizard(this, firstRun, &handheldSync);
}

void CMainFrame::RunMyProfile() { RunMyProfileDlg(this); }

void CMainFrame::PostFrameCommand(int id) {
  // Dropped with the frame when it goes first.
  CallAfter(
      [this, id] { RunTracingExceptions("CMainFrame command", [this, id] { RouteCommand(id); }); });
}

void CMainFrame::PostQuit() {
  // The application's queue outlives the frame: the quit comes even when the
  // frame has gone by then.
  if (!wxTheApp) return;
  wxWeakRef<CMainFrame> frame(this);
  wxTheApp->CallAfter([frame] {
    if (!frame) {
      if (wxTheApp && wxTheApp->IsMainLoopRunning()) wxTheApp->ExitMainLoop();
      return;
    }
    // A frame that closed has gone and ended the loop already.
    if (!frame->m_bClosing && !frame->IsBeingDeleted()) frame->Destroy();
    frame->EndMainLoop();
  });
}

CMainFrame* FindMainFrame() {
  IQuickViewHost* host = GetQuickViewHost();
  return dynamic_cast<CMainFrame*>(host ? host->GetMainWindow() : nullptr);
}
