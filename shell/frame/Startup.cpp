#include "shell/frame/Startup.h"

#include <cstdio>

#include <wx/app.h>
#include <wx/stdpaths.h>
#include <wx/toplevel.h>
#include <wx/weakref.h>

#include <clocale>
#include <cstdlib>

#include "core/system/AppFolders.h"
#include "core/system/AppSettings.h"
#include "core/doc/DiaryPrecheck.h"
#include "core/gui/DrawnBitmaps.h"
#include "core/gui/ResourceImages.h"
#include "core/system/GlobalState.h"
#include "core/text/LocaleFormat.h"
#include "core/profile/ProfileSecurity.h"
#include "core/db/SyncJournal.h"
#include "core/system/TraceLog.h"
#include "core/profile/UserProfile.h"
#include "core/doc/ZynDoc.h"
#include "platform/Folders.h"
#include "platform/Registry.h"
#include "platform/UiService.h"
#include "platform/gui/KeyState.h"
#include "platform/gui/SingleInstance.h"
#include "platform/gui/WindowStacking.h"
#include "platform/gui/WxUiService.h"
#include "shell/dialogs/AboutDlg.h"
#include "shell/frame/AppValues.h"
#include "shell/frame/MainFrame.h"
#include "shell/options/ProfileDialogs.h"
#include "shell/frame/ProgramDrawing.h"
#include "shell/frame/ProgramInfo.h"

const char* const kDialogPlacementGuids[13] = {
    "{B7F1C8D0-2465-43D5-8062-7CD0A08CEC3F}", "{41C9CE9F-63CD-47AD-A0DA-E07B0CD8DBE3}",
    "{C56A896B-CB4E-4E91-9D68-065F1BF9C55E}", "{FAAF474D-903D-499D-B471-EC16706FF5F3}",
    "{4F33B0BB-8AE1-493F-98DF-884B2AB12DF7}", "{C3108B10-32F4-4618-9EE7-59C9F2BC83CE}",
    "{BC079739-7FF8-46B5-9F6E-1690B46A886C}", "{874FCC83-FC56-4E66-83E9-F855CBBD6223}",
    "{8C38F418-EF25-435C-AD5F-C8E7C7FCDF1E}", "{8378C916-2171-4144-B2F2-AA1189FE4FF4}",
    "{A0259D67-2C0D-4ab5-9A15-DBDDAC21B09E}", "{8E86A31C-CD6A-46be-8B10-73529569FFDA}",
    "{96B2AAD8-078E-47dc-9BBA-0E8907A32BCA}",
};

SStartupSwitches ParseStartupSwitches(const std::vector<std::string>& args) {
  SStartupSwitches switches;
  for (const std::string& arg : args) {
    if (arg == "--trace") switches.trace = true;
    else if (arg == "--reset-layout") switches.resetLayout = true;
    else if (arg == "--exit-when-shown") switches.exitWhenShown = true;
    else if (arg == "--print-decimal") switches.printDecimal = true;
  }
  return switches;
}

// X11 first, any other backend when there is no X server: a desktop without
// XWayland still starts the diary (and the programs it launches, which
// inherit the variable).
void PreferX11Backend() { ::setenv("GDK_BACKEND", "x11,*", 0); }

void RestoreNumericLocale() { std::setlocale(LC_NUMERIC, "C"); }

bool ShouldResetLayout(const SStartupSwitches& switches) {
  return switches.resetLayout || IsCtrlKeyDown(CtrlKey::Left);
}

void ResetSavedLayout() {
  // Failures are ignored: a key that is not there is already reset. The
  // store matches names without regard to case, so the GUIDs written in
  // lower case match whatever case the dialogs saved them in.
  RegDeleteTree(HKEY_CURRENT_USER, kLayoutKey);
  for (const char* guid : kDialogPlacementGuids)
    RegDeleteTree(HKEY_CURRENT_USER, std::string(kDialogPlacementsKey) + "\\" + guid);
}

bool ShouldForceTrace(const SStartupSwitches& switches) {
  return switches.trace || IsCtrlKeyDown(CtrlKey::Right);
}

void OpenStartupTraceLog(bool force) {
  // The log's file lies in the data folder, which the document would only
  // make later: on a first start the trace would be lost without it.
  std::string folder;
  GetDataFolder(folder);
  g_traceLog.Open(force);
}

void StartStartupDiaryPrecheck() {
  std::string folder;
  if (GetDataFolder(folder)) StartDiaryPrecheck(JoinPath(folder, kDatabaseFileName));
}

void InitStartupLists() {
  InitLocaleFormats();
  g_dayNames.assign(1, std::string());
  for (int day = 1; day <= 7; ++day) g_dayNames.push_back(GetDayName(day, false));
  g_monthNames.assign(1, std::string());
  for (int month = 1; month <= 12; ++month) g_monthNames.push_back(GetMonthName(month, true));
  // Filled afresh: a second call must not double the list.
  g_bpClassNames = {"Low", "Normal", "Elevated", "High", "Severe"};
}

std::int32_t ReadLastRunTime() {
  const HKEY key = OpenAppUserKey();
  if (!key) return 0;
  return static_cast<std::int32_t>(ReadRegistryDword(key, "RunTime", "LastRun", 0));
}

int WriteLastRunTime(const CTime& now) {
  const HKEY key = OpenAppUserKey();
  if (!key) return ENOENT;
  return WriteRegistryDword(key, "RunTime", "LastRun",
                            static_cast<DWORD>(static_cast<std::uint32_t>(now.GetTime())));
}

DWORD ReadAndUpdateVersion() {
  const DWORD previous = GetRegistryVersion();
  SetRegistryVersion();
  return previous;
}

SHandheldSync& GetHandheldSync() {
  static SHandheldSync flags;
  return flags;
}

void DetectHandheldSync() {
  SHandheldSync& flags = GetHandheldSync();
  flags.activeSyncInstalled = IsActiveSyncInstalled();
  flags.hotSyncInstalled = IsHotSyncInstalled();
  flags.partnerships = HasSyncPartnerships();
}

std::string MakeHelpFilePath(const std::string& executablePath) {
  const std::size_t slash = executablePath.rfind('/');
  if (slash == std::string::npos) return executablePath;
  return executablePath.substr(0, slash + 1) + "zolm.pdf";
}

std::string FindHelpFilePath(const std::string& executablePath) {
  const std::string beside = MakeHelpFilePath(executablePath);
  const std::size_t slash = executablePath.rfind('/');
  if (slash == std::string::npos || PathExists(beside)) return beside;
  const std::string found = FindProgramFileIn(executablePath.substr(0, slash), "zolm.pdf");
  return found.empty() ? beside : found;
}

namespace {
std::string& HelpFilePath() {
  static std::string path;
  return path;
}
}  // namespace

const std::string& GetHelpFilePath() { return HelpFilePath(); }

void SetHelpFilePath(const std::string& path) { HelpFilePath() = path; }

bool HandleInstanceRequest(wxTopLevelWindow* window, const std::string& request) {
  if (request != kShowRequest) {
    // The sync signals of an outside sync program; a diary still starting
    // (no frame yet) has nothing to release or reload.
    auto* frame = dynamic_cast<CMainFrame*>(window);
    bool handled = false;
    if (frame)
      RunTracingExceptions("CMainFrame sync request",
                           [&] { handled = frame->HandleSyncRequest(request); });
    return handled;
  }
  if (!window) return true;  // not made yet: it shows itself when it is
  window->Show();
  if (window->IsIconized()) window->Iconize(false);
  // With the dialog or message box open over it: raised alone, the window
  // would cover the box the user has to answer, and take no input itself.
  RaiseWithWindowsOver(*window);
  return true;
}

// --- CStartup -----------------------------------------------------------------

namespace {
// The frame of the run, tracked weakly: requests and the splash handler may
// arrive after it is gone.
wxWeakRef<CMainFrame>& RunFrame() {
  static wxWeakRef<CMainFrame> frame;
  return frame;
}
}  // namespace

CStartup::CStartup(SStartupSwitches switches) : switches_(switches) {}

CStartup::~CStartup() {
  Exit();
  if (instance_) instance_->StopListening();
}

namespace {

constexpr const char* kCleanupRunningText =
    "Halvetra's clean-up tool (ZOLMClean) is running: it removes Halvetra's diary, its backups "
    "and its settings, so Halvetra does not start now.\n\nStart Halvetra again once the clean-up "
    "tool has ended.";

// A start that ends without its window says why: on standard error, and in
// the trace log when it is open. Always false.
bool EndWithoutWindow(const std::string& why) {
  std::fprintf(stderr, "zolm: the start ended without a window: %s\n", why.c_str());
  std::fflush(stderr);
  g_traceLog.Trace("InitInstance(): the start ended without a window: %s\r\n", why.c_str());
  return false;
}

}  // namespace

bool CStartup::HandOverToRunningInstance() {
  instance_ = std::make_unique<CSingleInstance>(kMainWindowClass);
  if (instance_->Acquire()) {
    instance_->Listen(
        [](const std::string& request) { HandleInstanceRequest(RunFrame().get(), request); });
    return false;
  }
  // A lock that cannot be made at all must not keep the diary from
  // starting: it runs without the guard.
  if (!instance_->IsAnotherRunning()) return false;
  // The clean-up tool holds the diary's lock while it runs: a diary started
  // now would write its settings and its diary over what it removes.
  if (CSingleInstance::IsHeldElsewhere(kCleanupToolLockName)) {
    UiMessageBox(kCleanupRunningText, MB_OK | MB_ICONEXCLAMATION);
    EndOnError(kCleanupRunningText);
    return true;
  }
  // The running diary's trace log is not this start's to write.
  if (instance_->SendRequest(kShowRequest)) {
    EndWithoutWindow("the diary is running already; it was asked to show its window.");
  } else {
    EndOnError("another process holds the diary's lock " + instance_->LockPath() +
               " but did not answer; the diary may still be closing.");
  }
  return true;
}

int CStartup::RunTamperedPrompt(const std::string& text) {
  CAuthenticationDlg dialog(-1, text, nullptr);
  return dialog.ShowModal();
}

bool CStartup::EndOnError(const std::string& why) {
  endedOnError_ = true;
  return EndWithoutWindow(why);
}

CMainFrame* CStartup::Frame() const { return RunFrame().get(); }

CMainFrame* CStartup::MakeFrame() { return new CMainFrame(); }

bool CStartup::CheckSecurity() {
  g_traceLog.Trace("InitInstance(): Initialize security\r\n");
  if (InitProfileSecurity()) return true;
  if (RunTamperedPrompt(kTamperedText) != IDOK) return false;
  DisableProfileSecurity();
  return true;
}

bool CStartup::Run() {
  SAppValues& values = GetAppValues();
  values.exitWhenShown = switches_.exitWhenShown;

  // 2: one diary per user; a later start only shows the running one.
  if (HandOverToRunningInstance()) {
    handedOver_ = true;
    return false;
  }
  // 4
  if (ShouldResetLayout(switches_)) ResetSavedLayout();
  // 5
  values.comCtlVersion = GetComCtlVersion();
  // The icons the charts of the run draw.
  InstallProgramDrawing();
  // 6
  SetAppRegistryNames("Quorvel", "ZOLM");
  appKeySet_ = true;
  // 7, 8
  OpenStartupTraceLog(ShouldForceTrace(switches_));
  g_traceLog.Trace("ZOLM %d.%d\r\n", kTraceVersionMajor, kTraceVersionMinor);
  // The diary's integrity check reads the whole file: it runs beside the
  // window's building, and the open takes its verdict.
  StartStartupDiaryPrecheck();
  // The Summary page's default picture is painted beside the window's
  // building too; a profile with a picture of its own leaves it unused.
  PaintImageResourceAhead(IDR_SUMMARY_PICTURE);
  // 9
  InitStartupLists();
  // 10
  values.lastRunTime = ReadLastRunTime();
  // 11
  values.previousVersion = ReadAndUpdateVersion();
  SetPreviousProgramVersion(static_cast<int>(values.previousVersion));
  // 12
  DetectHandheldSync();
  // 13
  SetHelpFilePath(FindHelpFilePath(wxStandardPaths::Get().GetExecutablePath().utf8_string()));

  // The password dialogs behind the access checks of the whole run.
  securityDialogs_ = std::make_unique<CProfileSecurityDialogs>();
  SetProfileSecurityDialogs(securityDialogs_.get());
  // 14
  if (!CheckSecurity())
    return EndOnError("the profile password was not given.");
  // 15
  g_traceLog.Trace("InitInstance(): Load the user's profile\r\n");
  g_currentProfile.OpenProfile(-1);
  LoadStartupImageSettings();
  // 16
  g_traceLog.Trace("InitInstance(): Create the main window\r\n");
  CMainFrame* frame = MakeFrame();
  if (!frame->LoadFrame()) {
    // Nothing to show and nothing for the second stage to work on. The
    // half-made window goes without saving its layout over the good one.
    g_traceLog.Trace("InitInstance(): the main window could not be created\r\n");
    if (frame->GetHandle())
      frame->wxFrame::Destroy();
    else
      delete frame;
    return EndOnError("the main window could not be created.");
  }
  RunFrame() = frame;
  SetUiMainWindow(frame);
  SetUiCloseSplashHandler([] {
    if (CMainFrame* f = RunFrame().get()) f->CloseSplash();
  });
  if (wxTheApp) wxTheApp->SetTopWindow(frame);
  // Shows the frame where it was last left (the saved placement).
  frame->ActivateFrame(true);
  // 17
  if (g_currentProfile.Id == -1) {
    values.previousVersion = 0;
    SetPreviousProgramVersion(0);
  }
  // 18
  g_traceLog.Trace("InitInstance(): Display data\r\n");
  // A second stage cut short by an exception has no diary to show: the
  // start ends (traced) rather than the toolkit ending the program.
  bool shown = false;
  RunTracingExceptions("InitInstance()", [&] { shown = frame->PostCreateWindow() != FALSE; });
  if (!shown) {
    const CMainFrame* made = RunFrame().get();
    if (made && made->StartDeclined()) return EndWithoutWindow("the welcome wizard was closed without a profile.");
    return EndOnError("the diary was not opened (the messages before said why, if any).");
  }
  return true;
}

void CStartup::Exit() {
  if (exited_) return;
  exited_ = true;
  SetUiCloseSplashHandler({});
  // A start that ended before the diary opened leaves no worker behind.
  DropDiaryPrecheck();
  UninstallProgramDrawing();
  if (securityDialogs_) {
    SetProfileSecurityDialogs(nullptr);
    securityDialogs_.reset();
  }
  g_traceLog.Close();
  // A second instance never set the key, and writes nothing. After the main
  // window's close, which wrote the time with the profile's settings, the
  // same time replaces nothing in the settings file.
  if (appKeySet_) WriteLastRunTime(CTime::GetCurrentTime());
  RemoveSupportCopyFolder();
}
