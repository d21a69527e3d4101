// The diary's start-up and exit, step by step. The application object runs
// CStartup; tests run the same steps inside their own toolkit, with the
// frame, the dialogs and the single-instance check replaceable.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Time.h"
#include "platform/WinTypes.h"

class wxTopLevelWindow;
class wxWindow;
class CMainFrame;
class CProfileSecurityDialogs;
class CSingleInstance;

// --- The command line -------------------------------------------------------

struct SStartupSwitches {
  bool trace = false;          // --trace: the trace log opens regardless of "Trace"
  bool resetLayout = false;    // --reset-layout: the saved layout is removed
  bool exitWhenShown = false;  // --exit-when-shown: close once Summary shows
  bool printDecimal = false;   // --print-decimal: print "%f" of 1.5 and end
};
SStartupSwitches ParseStartupSwitches(const std::vector<std::string>& args);

// --- Before and right after the toolkit starts -------------------------------

// Wayland backends can neither place windows nor tell the Ctrl keys apart:
// GDK_BACKEND="x11,*" (X11 preferred) unless the user chose a backend.
void PreferX11Backend();
// The toolkit sets the process locale from the environment as it starts;
// every number the program writes needs a point.
void RestoreNumericLocale();

// --- The steps ---------------------------------------------------------------

// Step 4: the saved layout of the bars and ribbon, and the thirteen dialog
// placements, under Software\Quorvel\ZOLM.
inline constexpr const char* kLayoutKey = "Software\\Quorvel\\ZOLM\\ProfUIS";
inline constexpr const char* kDialogPlacementsKey = "Software\\Quorvel\\ZOLM\\Settings";
extern const char* const kDialogPlacementGuids[13];
bool ShouldResetLayout(const SStartupSwitches& switches);  // left Ctrl or the switch
void ResetSavedLayout();

// Step 7: the data folder first (the log lies in it), then the log; forced
// by right Ctrl or --trace.
bool ShouldForceTrace(const SStartupSwitches& switches);
void OpenStartupTraceLog(bool force);

// The diary's integrity check started on a worker (core/doc/DiaryPrecheck.h),
// the file in the data folder.
void StartStartupDiaryPrecheck();

// Step 9: the locale formats and the three name lists.
void InitStartupLists();

// Steps 10 and exit 2: "RunTime"\"LastRun" of the application key, seconds
// since 1970; 0 when absent. Write returns the errno.
std::int32_t ReadLastRunTime();
int WriteLastRunTime(const CTime& now);

// Step 11: the version the diary last ran under (256 when unknown); the
// current version is written.
DWORD ReadAndUpdateVersion();

// Step 12: the handheld-sync software found at start.
struct SHandheldSync {
  bool activeSyncInstalled = false;
  bool hotSyncInstalled = false;
  bool partnerships = false;
};
SHandheldSync& GetHandheldSync();
void DetectHandheldSync();

// Step 13: executable path with everything after its last "/" replaced by
// "zolm.pdf"; a path without "/" stays as it is.
std::string MakeHelpFilePath(const std::string& executablePath);
// The manual of an installed program: the file beside the executable
// (MakeHelpFilePath), unless only the installed layout's ../share/zolm
// holds it. Help reports the path beside the executable when neither does.
std::string FindHelpFilePath(const std::string& executablePath);
const std::string& GetHelpFilePath();
void SetHelpFilePath(const std::string& path);

// A request of a later start to the running one: "show" shows, restores
// and raises the window; the four sync signals go to the main frame
// (CMainFrame::HandleSyncRequest); other names are ignored (false).
bool HandleInstanceRequest(wxTopLevelWindow* window, const std::string& request);

// The text of the tampered-store prompt.
inline constexpr const char* kTamperedText =
    "Halvetra' security has been tampered with and will be disabled.";

// --- The sequence ------------------------------------------------------------

class CStartup {
 public:
  explicit CStartup(SStartupSwitches switches);
  virtual ~CStartup();
  CStartup(const CStartup&) = delete;
  CStartup& operator=(const CStartup&) = delete;

  // Steps 1-18. False ends the program; Exit() still runs.
  bool Run();
  // The exit steps: the trace log closed, "LastRun" written once the
  // application key was set, the support copy removed. Runs once.
  void Exit();

  // The main frame of the run; null before step 16 and once it is gone.
  CMainFrame* Frame() const;
  bool IsAppKeySet() const { return appKeySet_; }
  // Step 2 found another instance and handed over to it.
  bool HandedOver() const { return handedOver_; }
  // The program's exit status after a Run that returned false: 0 when a
  // running diary was asked to show itself (the start did what was asked),
  // 1 when the start was refused or failed.
  int EarlyExitStatus() const { return endedOnError_ ? 1 : 0; }

 protected:
  // Step 2: true when another instance runs (it was asked to show itself).
  virtual bool HandOverToRunningInstance();
  // Step 14's prompt: CAuthenticationDlg for the administrator, modal.
  virtual int RunTamperedPrompt(const std::string& text);
  // Step 16: the main frame, made but not yet created.
  virtual CMainFrame* MakeFrame();

 private:
  bool CheckSecurity();
  // Ends the start without a window for the reason given (EndWithoutWindow)
  // with a failure status. Always false.
  bool EndOnError(const std::string& why);
  void ShowRunningFrame();

  SStartupSwitches switches_;
  bool appKeySet_ = false;
  bool handedOver_ = false;
  bool endedOnError_ = false;
  bool exited_ = false;
  std::unique_ptr<CSingleInstance> instance_;
  std::unique_ptr<CProfileSecurityDialogs> securityDialogs_;
};
