// A heart-rate monitor kept in a folder, behind the monitor link interface,
// so that every monitor flow runs without a physical link.
//
// The folder:
//   monitor.ini        "[Monitor]": Family (12), Variant (34), Links
//                      ("IrDA,USB,COM,SonicLink"), SonicLinkPolls (2),
//                      FitnessDataType (2), TestUSBPort (-1, the answer
//                      while "USB" is not a link); "[Exercise n]":
//                      "Param<id>=<value>" and "Flag<id>=<value>" overrides.
//   settings.ini       user, watch, bicycles and reminders (defaults that
//                      pass the settings checks when missing)
//   exercise-sets.ini  the five exercise sets
//   exercises/         one .hrm file per exercise, numbered in name order
//   deleted/           the exercises the program deleted
// Nothing is written until something is sent; every write replaces its file
// atomically.
//
// The exercise parameters use the raw decoder's ids and units: 8 US units,
// 9 date (yyyymmdd), 10 start (tenths of a second since midnight), 11
// duration (ms), 12 interval (s; 238 R-R), 13-18 limits (upper, lower of
// pairs 1-3), 21-23 timers (s), 35-37 minimum, average and maximum heart
// rate, 38 distance (tenths of km or mi; family 30 tenths of a metre), 39
// ascent, 41 and 42 average and maximum altitude, 43 and 44 average and
// maximum speed, 69-77 the time below, within and above each limit pair
// (tenths of a second), 80 energy (kcal), 81 temperature (tenths of a
// degree, the last lap's), 125-129 and 133-135 only from overrides.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "devices/HrmMonitorState.h"
#include "platform/HrmCom.h"

class CHrmFile;

class CHrmSimulatedMonitor : public IHrmCom {
 public:
  explicit CHrmSimulatedMonitor(std::string folder);
  ~CHrmSimulatedMonitor() override;

  // The defaults of a new monitor's settings.
  static SHrmSettingsRecords DefaultSettings();

  // --- for tests ---
  // The next call of the operation fails (returns 0), or every call does.
  void FailNext(const std::string& op) { m_failNext.insert(op); }
  void FailAlways(const std::string& op) { m_failAlways.insert(op); }
  void ClearFailures();
  // The next calls of the operation answer these values, in order.
  void Script(const std::string& op, std::vector<int> answers);
  // Every call, as "Name(arg, arg)".
  std::vector<std::string> calls;
  // The texts handed to each progress slot, in order.
  std::map<int, std::vector<std::string>> texts;
  // The exercise indexes deleted (-1: all).
  std::vector<int> deleted;
  // The records sent.
  std::vector<SHRMUSER> sentUsers;
  std::vector<SHRMWATCH> sentWatches;
  std::vector<SHRMBIKES> sentBikes;
  std::vector<SHRMREMINDER> sentReminders;
  std::vector<SHRMEXERCISESET> sentSets;
  bool LinkStarted() const { return m_linkStarted; }

  // --- the interface ---
  int ResetIRCommunication(int zero) override;
  int StartIRCommunication(int kind, const char* port) override;
  int EndIRCommunication(int zero) override;
  int IsIrDAConnected() override;
  int TestUSBPort() override;
  int ReadMonitorInfo(SHRMLINK* link, SHRMIDENT* ident) override;
  int ReadSonicLinkData(HRMWND wnd, int family, int a, int b, int c) override;
  int SendMonitorToWatchMode(SHRMLINK* link) override;
  int SetComText(int slot, const char* text) override;
  int ResetComTexts() override;
  int ReadUserSettings(SHRMLINK* link, SHRMUSER* user) override;
  int A_ReadUserSettings(SHRMLINK* link, SHRMUSER_A* user) override;
  int ReadF55UserSettings(HRMWND wnd, SHRMUSER_F55* user) override;
  int ReadUserSettings_RSCS(SHRMLINK* link, SHRMUSER_RSCS* user) override;
  int ReadWatchSettings(SHRMLINK* link, SHRMWATCH* watch) override;
  int ReadBikesSettings(SHRMLINK* link, SHRMBIKES* bikes) override;
  int ReadReminder(SHRMLINK* link, int index, SHRMREMINDER* reminder) override;
  int SendWatchSettings(SHRMLINK* link, const SHRMWATCH* watch) override;
  int SendUserSettings(SHRMLINK* link, const SHRMUSER* user) override;
  int SendBikesSettings(SHRMLINK* link, const SHRMBIKES* bikes) override;
  int SendReminder(SHRMLINK* link, const SHRMREMINDER* reminder) override;
  int ReadExerciseSet(SHRMLINK* link, int number, SHRMEXERCISESET* set, int flag) override;
  int SendExerciseSet(SHRMLINK* link, const SHRMEXERCISESET* set, int flag) override;
  int CheckPolarCharString(const char* text) override;
  int ReadExercisesData(HRMWND wnd, int zero) override;
  int ReadF55ExerciseFiles(int zero) override;
  int GetFitnessDataType() override;
  int GetFitnessFileCount() override;
  int GetExeFileInfo(int index, SHRMEXESUMMARY* summary) override;
  int GetExeFileInfoEx(int zero, int index, SHRMEXESUMMARY* summary) override;
  int ReadExerciseFile(HRMWND wnd, int index, int zero) override;
  int AnalyzeFile(int index, int mode) override;
  int AnalyzeFile_Fitness(int index) override;
  int GetRecParam(int id) override;
  int GetRecFlags(int id) override;
  int GetNbrOfHRMSamples() override;
  int GetHRMSamples(int kind, int index) override;
  int GetNbrOfIntTimes() override;
  int GetIntTimeData(int lap, int id) override;
  int SaveExerciseHRM(HRMWND wnd, const char* path, int zero) override;
  int SendFileDeleteCommand(SHRMLINK* link, int index, int a, int b, int c) override;

  // One exercise of the folder, read and measured.
  struct SExercise;

 private:
  // Logs and traces the call; true with the answer when a failure or a
  // scripted answer takes its place.
  bool Intercept(const char* op, const std::string& args, int& answer);
  bool HasLink(const std::string& name) const;
  bool CanSend(const SHRMLINK* link) const;
  void LoadMonitorIni();
  SHrmSettingsRecords LoadSettings() const;
  bool StoreSettings(const SHrmSettingsRecords& records);
  void LoadSets(SHRMEXERCISESET (&sets)[SHRMEXERCISESET::kCount]) const;
  std::vector<std::string> ListExercises() const;
  std::unique_ptr<SExercise> LoadExercise(int index) const;
  bool Select(int index);

  std::string m_folder;
  int m_family = 12;
  int m_variant = 34;
  std::string m_links = "IrDA,USB,COM,SonicLink";
  int m_sonicLinkPolls = 2;
  int m_fitnessDataType = 2;
  int m_testUsbPort = -1;
  std::map<int, std::map<int, int>> m_paramOverrides;  // exercise -> id -> value
  std::map<int, std::map<int, int>> m_flagOverrides;

  bool m_linkStarted = false;
  int m_pollsAnswered = 0;
  std::unique_ptr<SExercise> m_selected;

  std::set<std::string> m_failNext, m_failAlways;
  std::map<std::string, std::deque<int>> m_scripts;
};
