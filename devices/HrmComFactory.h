// The process-wide monitor link back end, and the sleep its waits go
// through.
//
// The back end: one a test installed; else the simulated monitor on the
// folder named by the REG_SZ "MonitorFolder" under
// "Software\Quorvel\ZOLM\Devices" of the user settings, when it is set and
// the folder exists; else one with no monitor (no link starts, no infrared
// partner, no adapter, no sound transfer).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/HrmCom.h"

// The back end in use. The choice is made on the first call after start or
// after SetHrmComForTesting(nullptr) / ResetHrmCom().
IHrmCom& GetHrmCom();
// Forgets the back end chosen from the settings (the next call chooses
// again).
void ResetHrmCom();
// Tests: a back end (not owned) used instead of the chosen one; nullptr
// goes back to choosing.
void SetHrmComForTesting(IHrmCom* com);

// The folder the setting names ("" when not set).
std::string GetMonitorFolderSetting();

// Waits of the monitor link, in milliseconds; tests replace the sleep.
void HrmSleep(int milliseconds);
void SetHrmSleepForTesting(std::function<void(int)> sleep);

// The back end without a monitor.
class CHrmNoMonitor : public IHrmCom {
 public:
  int ResetIRCommunication(int) override;
  int StartIRCommunication(int kind, const char* port) override;
  int EndIRCommunication(int) override;
  int IsIrDAConnected() override;
  int TestUSBPort() override;
  int ReadMonitorInfo(SHRMLINK*, SHRMIDENT*) override;
  int ReadSonicLinkData(HRMWND, int, int, int, int) override;
  int SendMonitorToWatchMode(SHRMLINK*) override;
  int SetComText(int, const char*) override { return 1; }
  int ResetComTexts() override { return 1; }
  int ReadUserSettings(SHRMLINK*, SHRMUSER*) override;
  int A_ReadUserSettings(SHRMLINK*, SHRMUSER_A*) override;
  int ReadF55UserSettings(HRMWND, SHRMUSER_F55*) override;
  int ReadUserSettings_RSCS(SHRMLINK*, SHRMUSER_RSCS*) override;
  int ReadWatchSettings(SHRMLINK*, SHRMWATCH*) override;
  int ReadBikesSettings(SHRMLINK*, SHRMBIKES*) override;
  int ReadReminder(SHRMLINK*, int, SHRMREMINDER*) override;
  int SendWatchSettings(SHRMLINK*, const SHRMWATCH*) override;
  int SendUserSettings(SHRMLINK*, const SHRMUSER*) override;
  int SendBikesSettings(SHRMLINK*, const SHRMBIKES*) override;
  int SendReminder(SHRMLINK*, const SHRMREMINDER*) override;
  int ReadExerciseSet(SHRMLINK*, int, SHRMEXERCISESET*, int) override;
  int SendExerciseSet(SHRMLINK*, const SHRMEXERCISESET*, int) override;
  int CheckPolarCharString(const char* text) override;
  int ReadExercisesData(HRMWND, int) override;
  int ReadF55ExerciseFiles(int) override;
  int GetFitnessDataType() override;
  int GetFitnessFileCount() override;
  int GetExeFileInfo(int, SHRMEXESUMMARY*) override;
  int GetExeFileInfoEx(int, int, SHRMEXESUMMARY*) override;
  int ReadExerciseFile(HRMWND, int, int) override;
  int AnalyzeFile(int, int) override;
  int AnalyzeFile_Fitness(int) override;
  int GetRecParam(int) override { return 0; }
  int GetRecFlags(int) override { return 0; }
  int GetNbrOfHRMSamples() override { return 0; }
  int GetHRMSamples(int, int) override { return 0; }
  int GetNbrOfIntTimes() override { return 0; }
  int GetIntTimeData(int, int) override { return 0; }
  int SaveExerciseHRM(HRMWND, const char*, int) override;
  int SendFileDeleteCommand(SHRMLINK*, int, int, int, int) override;
};

// The characters a monitor can show: ASCII letters, digits, space and
// -%/()*+.:?
bool IsPolarCharString(const char* text);
