/*
 * Decides which object answers for the heart rate monitor and keeps that choice for the process.
 * GetHrmCom looks for an installed test object, then for the one already chosen, and otherwise
 * builds one from the folder setting, so the setting is looked up once per choice. HrmSleep has a
 * similar switch between a replaced sleep and the real one. The CHrmNoMonitor methods at the end
 * give fixed answers, so callers need no special case for a machine without a monitor.
 */
#include "devices/HrmComFactory.h"

#include <sys/stat.h>

#include <chrono>
#include <cstring>
#include <thread>

#include "core/system/AppSettings.h"
#include "core/system/TraceLog.h"
#include "devices/HrmSimulatedMonitor.h"

namespace {

// Takes precedence over g_chosen and is not deleted here.
IHrmCom* g_testCom = nullptr;
// Built on demand and owned here, so resetting it ends the life of the object GetHrmCom handed
// out.
std::unique_ptr<IHrmCom> g_chosen;
std::function<void(int)> g_sleep;

void TraceCall(const char* call) {
  if (g_traceLog.IsOpen()) g_traceLog.Trace("Monitor link (no monitor): %s\r\n", call);
}

}  // namespace

// Without the user key the result is empty, which GetHrmCom takes as no folder named.
std::string GetMonitorFolderSetting() {
  HKEY app = OpenAppUserKey();
  if (!app) return {};
  return GetRegistryString(app, "Devices", "MonitorFolder");
}

IHrmCom& GetHrmCom() {
  if (g_testCom) return *g_testCom;
  if (!g_chosen) {
    std::string folder = GetMonitorFolderSetting();
    struct stat st {};
    // A missing path or a plain file leads to CHrmNoMonitor. That choice is kept too, so a folder
    // created later is noticed after a reset.
    if (!folder.empty() && stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
      g_chosen = std::make_unique<CHrmSimulatedMonitor>(folder);
    else
      g_chosen = std::make_unique<CHrmNoMonitor>();
  }
  return *g_chosen;
}

// References obtained from GetHrmCom before this call may dangle afterwards and must be fetched
// again.
void ResetHrmCom() { g_chosen.reset(); }

void SetHrmComForTesting(IHrmCom* com) {
  g_testCom = com;
  // Installing an object leaves g_chosen alive but unused; passing null drops it so that the
  // setting is read afresh.
  if (!com) g_chosen.reset();
}

void HrmSleep(int milliseconds) {
  if (g_sleep) g_sleep(milliseconds);
  else std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

// An empty function brings back the real sleep.
void SetHrmSleepForTesting(std::function<void(int)> sleep) { g_sleep = std::move(sleep); }

// Null is refused, while an empty text passes because the loop finds nothing to reject. "Run 5:30"
// passes; "Run_5" fails at the underscore.
bool IsPolarCharString(const char* text) {
  if (!text) return false;
  for (const char* p = text; *p; ++p) {
    char c = *p;
    // strchr also finds the terminating zero of its list, hence the test for '\0' beside it.
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              (c != '\0' && std::strchr(" -%/()*+.:?", c) != nullptr);
    if (!ok) return false;
  }
  return true;
}

// Resetting and ending report 1 although there is no link, while starting one reports 0.
int CHrmNoMonitor::ResetIRCommunication(int) { TraceCall("ResetIRCommunication"); return 1; }
int CHrmNoMonitor::StartIRCommunication(int, const char*) { TraceCall("StartIRCommunication"); return 0; }
int CHrmNoMonitor::EndIRCommunication(int) { TraceCall("EndIRCommunication"); return 1; }
int CHrmNoMonitor::IsIrDAConnected() { TraceCall("IsIrDAConnected"); return 0; }
int CHrmNoMonitor::TestUSBPort() { TraceCall("TestUSBPort"); return -1; }
int CHrmNoMonitor::ReadMonitorInfo(SHRMLINK*, SHRMIDENT*) { TraceCall("ReadMonitorInfo"); return 0; }
int CHrmNoMonitor::ReadSonicLinkData(HRMWND, int, int, int, int) { TraceCall("ReadSonicLinkData"); return 0; }
int CHrmNoMonitor::SendMonitorToWatchMode(SHRMLINK*) { TraceCall("SendMonitorToWatchMode"); return 1; }
// The record reads and sends from here on answer 0 without a trace line and leave the caller's
// record untouched.
int CHrmNoMonitor::ReadUserSettings(SHRMLINK*, SHRMUSER*) { return 0; }
int CHrmNoMonitor::A_ReadUserSettings(SHRMLINK*, SHRMUSER_A*) { return 0; }
int CHrmNoMonitor::ReadF55UserSettings(HRMWND, SHRMUSER_F55*) { return 0; }
int CHrmNoMonitor::ReadUserSettings_RSCS(SHRMLINK*, SHRMUSER_RSCS*) { return 0; }
int CHrmNoMonitor::ReadWatchSettings(SHRMLINK*, SHRMWATCH*) { return 0; }
int CHrmNoMonitor::ReadBikesSettings(SHRMLINK*, SHRMBIKES*) { return 0; }
int CHrmNoMonitor::ReadReminder(SHRMLINK*, int, SHRMREMINDER*) { return 0; }
int CHrmNoMonitor::SendWatchSettings(SHRMLINK*, const SHRMWATCH*) { return 0; }
int CHrmNoMonitor::SendUserSettings(SHRMLINK*, const SHRMUSER*) { return 0; }
int CHrmNoMonitor::SendBikesSettings(SHRMLINK*, const SHRMBIKES*) { return 0; }
int CHrmNoMonitor::SendReminder(SHRMLINK*, const SHRMREMINDER*) { return 0; }
int CHrmNoMonitor::ReadExerciseSet(SHRMLINK*, int, SHRMEXERCISESET*, int) { return 0; }
int CHrmNoMonitor::SendExerciseSet(SHRMLINK*, const SHRMEXERCISESET*, int) { return 0; }
// Needs the text alone, so it gives a real answer even without a monitor.
int CHrmNoMonitor::CheckPolarCharString(const char* text) { return IsPolarCharString(text) ? 1 : 0; }
int CHrmNoMonitor::ReadExercisesData(HRMWND, int) { return 0; }
int CHrmNoMonitor::ReadF55ExerciseFiles(int) { return 0; }
int CHrmNoMonitor::GetFitnessDataType() { return 0; }
int CHrmNoMonitor::GetFitnessFileCount() { return 0; }
int CHrmNoMonitor::GetExeFileInfo(int, SHRMEXESUMMARY*) { return 0; }
int CHrmNoMonitor::GetExeFileInfoEx(int, int, SHRMEXESUMMARY*) { return 0; }
int CHrmNoMonitor::ReadExerciseFile(HRMWND, int, int) { return 0; }
int CHrmNoMonitor::AnalyzeFile(int, int) { return 0; }
int CHrmNoMonitor::AnalyzeFile_Fitness(int) { return 0; }
int CHrmNoMonitor::SaveExerciseHRM(HRMWND, const char*, int) { return 0; }
int CHrmNoMonitor::SendFileDeleteCommand(SHRMLINK*, int, int, int, int) { return 0; }
