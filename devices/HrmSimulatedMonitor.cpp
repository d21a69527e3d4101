/*
 * Plays a heart-rate monitor out of a folder on disk, so the link's calls get answers without a
 * device. The folder holds the identity and links (monitor.ini), the settings, the exercise sets
 * and the recordings. A link call first goes through Intercept, which logs it and may answer with
 * a planned failure or a scripted number before the normal behaviour runs. The settings reads need
 * a successful StartIRCommunication, while the Send calls for records also accept a prepared sound
 * link. Parameters, samples and laps come from the selected exercise, so a call that selects one
 * has to precede them.
 */
#include "devices/HrmSimulatedMonitor.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>

#include "core/text/NumberHelpers.h"
#include "core/system/TraceLog.h"
#include "devices/HrmComFactory.h"
#include "devices/HrmExerciseSets.h"
#include "devices/HrmFile.h"
#include "devices/HrmIniFile.h"
#include "devices/HrmSettingsMirror.h"
#include "devices/HrmWorkout.h"

// One recording with the parameter and flag numbers worked out when it was loaded. The path is
// kept because SaveExerciseHRM copies the file itself.
struct CHrmSimulatedMonitor::SExercise {
  std::string path;
  CHrmFileEx file;
  std::map<int, int> params;
  std::map<int, int> flags;
};

namespace {

// A null pointer is logged as an empty pair of quotes.
std::string Quote(const char* text) { return std::string("\"") + (text ? text : "") + "\""; }

// Joins the values for the call log: Args(1, 2) gives "1, 2". The fold over the comma operator
// runs from left to right, so first is cleared before the second value is written.
template <class... A>
std::string Args(A... a) {
  std::ostringstream out;
  bool first = true;
  ((out << (first ? "" : ", ") << a, first = false), ...);
  return out.str();
}

bool IsDirectory(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Lap data ids and the lap element each gives.
const std::pair<int, int> kLapIds[] = {{601, 0},  {607, 1},  {608, 2},  {609, 3},  {610, 4},
                                       {625, 5},  {627, 6},  {626, 7},  {611, 8},  {613, 9},
                                       {615, 10}, {636, 14}, {604, 15}, {603, 16}, {617, 18},
                                       {621, 19}};

// Fills the numbers GetRecParam and GetRecFlags answer with, keyed by id. LoadExercise runs this
// before it applies the overrides from monitor.ini, so an override replaces the value computed
// here.
void ComputeParams(CHrmSimulatedMonitor::SExercise& e, int family) {
  const CHrmFile& f = e.file;
  auto& p = e.params;
  p[8] = f.m_bUSUnits;
  p[9] = f.m_stStart.wYear * 10000 + f.m_stStart.wMonth * 100 + f.m_stStart.wDay;
  // Tenths of a second since midnight: 10:00:30.5 gives 360305.
  p[10] = (f.m_stStart.wHour * 3600 + f.m_stStart.wMinute * 60 + f.m_stStart.wSecond) * 10 +
          f.m_stStart.wMilliseconds / 100;
  // FillSummary treats this value as thousandths of a second, so a length of 32649 tenths is kept
  // as 3264900.
  p[11] = f.m_nLength * 100;
  p[12] = f.m_nInterval;
  // The first pair goes to ids 13 and 14, the second to 15 and 16, the third to 17 and 18, upper
  // limit before lower. Pairs the file lacks get no entry, and a query for them answers 0.
  for (int i = 0; i < 3 && i < static_cast<int>(f.m_limits.size()); ++i) {
    p[13 + 2 * i] = f.m_limits[i].Upper;
    p[14 + 2 * i] = f.m_limits[i].Lower;
  }
  for (int i = 0; i < 3; ++i) p[21 + i] = f.m_nTimer[i];
  int minHR = 0, maxHR = 0, count = 0;
  long long sum = 0;
  for (const SSAMPLE& s : f.m_samples) {
    // A heart rate of 0 counts as no reading. Letting it through would pull down the average, and
    // minHR uses 0 to mean that nothing has been found yet.
    if (s.HR == 0) continue;
    if (minHR == 0 || s.HR < minHR) minHR = s.HR;
    maxHR = std::max<int>(maxHR, s.HR);
    sum += s.HR;
    ++count;
  }
  p[35] = minHR;
  p[36] = RoundedAverage(sum, count);
  p[37] = maxHR;
  p[38] = family == 30 ? f.m_nTripDistance * 1000 : f.m_nTripDistance;
  p[39] = f.m_nTripAscent;
  p[41] = f.m_nTripAvgAltitude;
  // For family 30 a trip distance of 12 is given as 12000, for other families as 12.
  p[42] = f.m_nTripMaxAltitude;
  p[43] = f.m_nTripAvgSpeed;
  p[44] = f.m_nTripMaxSpeed;
  bool rr = f.m_nInterval == CHrmFile::kRRInterval;
  // For each limit pair, adds up the time spent below, within and above it, in tenths of a second.
  // The results go to ids 69 to 71 for the first pair, 72 to 74 for the second and 75 to 77 for
  // the third.
  for (int pair = 0; pair < 3 && pair < static_cast<int>(f.m_limits.size()); ++pair) {
    int below = 0, within = 0, above = 0;
    for (const SSAMPLE& s : f.m_samples) {
      if (s.HR == 0) continue;
      // With a fixed interval of 5 seconds a sample counts 50 tenths; in an RR recording it counts
      // its own beat interval, so 800 gives 8.
      int tenths = rr ? s.RR / 100 : f.m_nInterval * 10;
      // The limits themselves belong to the zone: with 120 and 140, both 120 and 140 count as
      // within.
      if (s.HR < f.m_limits[pair].Lower) below += tenths;
      else if (s.HR > f.m_limits[pair].Upper) above += tenths;
      else within += tenths;
    }
    p[69 + 3 * pair] = below;
    p[70 + 3 * pair] = within;
    p[71 + 3 * pair] = above;
  }
  p[80] = f.m_nCalories;
  // The temperature is the last lap's. The test for an empty list is needed because back() must
  // not be called on one.
  p[81] = f.m_laps.empty() ? 0 : f.m_laps.back()[SLAP::kTemperature];
  for (int id : {125, 126, 127, 128, 129, 133, 134, 135}) p[id] = 0;
  auto& fl = e.flags;
  fl[8] = f.m_bSpeed;
  fl[9] = f.m_bAltitude;
  fl[10] = f.m_bCadence;
  fl[11] = f.m_bPower;
  fl[12] = rr ? 1 : 0;
}

// Builds the summary from the maps and not from the file, so overrides from monitor.ini show up
// here too. An id without an entry gives 0.
void FillSummary(const CHrmSimulatedMonitor::SExercise& e, SHRMEXESUMMARY* s) {
  auto param = [&](int id) {
    auto it = e.params.find(id);
    return it == e.params.end() ? 0 : it->second;
  };
  auto flag = [&](int id) {
    auto it = e.flags.find(id);
    return it == e.flags.end() ? 0 : it->second;
  };
  // Drops the tenths: 360305 becomes 36030 seconds.
  s->StartTime = param(10) / 10;
  s->Date = param(9);
  // Whole seconds rounded as the workout's duration is (54:24.9 is 54:25).
  s->Duration = static_cast<int>(RoundedSeconds(param(11), 1000));
  s->USUnits = param(8);
  s->Interval = param(12);
  s->HasSpeed = flag(8);
  s->HasCadence = flag(10);
  s->HasAltitude = flag(9);
  s->HasPower = flag(11);
  s->IsRR = flag(12);
}

}  // namespace

// monitor.ini is read once, here, so later changes to it have no effect on this object. Settings,
// exercise sets and the list of recordings are read from disk again whenever a call needs them.
CHrmSimulatedMonitor::CHrmSimulatedMonitor(std::string folder) : m_folder(std::move(folder)) {
  LoadMonitorIni();
}

// Defined here because SExercise is complete only in this file, and the unique_ptr that owns one
// needs the full type to delete it.
CHrmSimulatedMonitor::~CHrmSimulatedMonitor() = default;

// The memory of a monitor whose settings.ini cannot be opened. It starts from Reset, so fields not
// set below are zero.
SHrmSettingsRecords CHrmSimulatedMonitor::DefaultSettings() {
  SHrmSettingsRecords r;
  r.Reset();
  r.User.DateOfBirth = 19800101;
  r.User.MaxHR = 190;
  r.User.VO2max = 45;
  r.User.WeightKg = 75;
  r.User.HeightCm = 180;
  CopyRecordText(r.User.Name, sizeof r.User.Name, "USER", 7);
  r.Watch.Date = 20200101;
  r.Bikes.BikeInUse = 0;
  for (int i = 0; i < SHRMBIKES::kCount; ++i) {
    SHRMBIKE& b = r.Bikes.Bike[i];
    CopyRecordText(b.BikeID, sizeof b.BikeID, i == 0 ? "BIK1" : i == 1 ? "BIK2" : "BIK3", 4);
    b.WheelSize = 2096;
    b.SensorSpeed = 1;
    b.ChainMass = 250;
    b.ChainLength = 1400;
    b.ChainWank = 400;
  }
  for (int i = 0; i < SHRMREMINDER::kCount; ++i) {
    // Reset gives a size to the first reminder alone, so the loop sets it for each. The number
    // equals the index, which is the place SendReminder stores a reminder by.
    r.Reminders[i].Size = sizeof(SHRMREMINDER);
    r.Reminders[i].Number = i;
  }
  return r;
}

// Removes the planned answers only; the logged calls and the records of what was sent stay.
void CHrmSimulatedMonitor::ClearFailures() {
  m_failNext.clear();
  m_failAlways.clear();
  m_scripts.clear();
}

// Replaces answers still waiting for this operation. Each call takes one from the front, and when
// they run out the normal behaviour returns.
void CHrmSimulatedMonitor::Script(const std::string& op, std::vector<int> answers) {
  m_scripts[op] = std::deque<int>(answers.begin(), answers.end());
}

// Logs the call and decides whether it is answered here. On true the caller returns the answer and
// skips its own work; on false the answer has not been set and must not be used. Failures come
// before scripts, so a failing call leaves the scripted answers in their queue.
bool CHrmSimulatedMonitor::Intercept(const char* op, const std::string& args, int& answer) {
  std::string call = std::string(op) + "(" + args + ")";
  calls.push_back(call);
  if (g_traceLog.IsOpen()) g_traceLog.Trace("Monitor link: %s\r\n", call.c_str());
  // A one-time failure is used up by the erase. A standing failure ends the test before the erase,
  // so the one-time entry then stays for later.
  if (m_failAlways.count(op) || m_failNext.erase(op)) {
    answer = 0;
    return true;
  }
  auto it = m_scripts.find(op);
  if (it != m_scripts.end() && !it->second.empty()) {
    answer = it->second.front();
    it->second.pop_front();
    return true;
  }
  return false;
}

// Looks the name up in the comma-separated list, ignoring case and the blanks around each item, so
// " usb , COM" contains "USB".
bool CHrmSimulatedMonitor::HasLink(const std::string& name) const {
  std::stringstream list(m_links);
  std::string item;
  while (std::getline(list, item, ',')) {
    // For an item of blanks alone both searches give npos: this erase then empties the string, and
    // npos + 1 wraps to 0 in the next one, which is a valid position.
    item.erase(0, item.find_first_not_of(" \t"));
    item.erase(item.find_last_not_of(" \t") + 1);
    if (strcasecmp(item.c_str(), name.c_str()) == 0) return true;
  }
  return false;
}

// A sound link is never started through StartIRCommunication. The caller shows it by a link block
// with Sound set to 1, as PrepareSoundLink leaves it, and the monitor has to list SonicLink.
bool CHrmSimulatedMonitor::CanSend(const SHRMLINK* link) const {
  if (m_linkStarted) return true;
  return link && link->Sound == 1 && HasLink("SonicLink");
}

// Without the file the members keep their initial values. Unlike in the settings file, a blank
// line does not end a section here.
void CHrmSimulatedMonitor::LoadMonitorIni() {
  std::vector<std::string> lines;
  if (!ReadTextLines(m_folder + "/monitor.ini", lines)) return;
  int section = -2;  // -1 [Monitor], n [Exercise n]
  for (const std::string& raw : lines) {
    std::string_view line = raw;
    if (line.empty()) continue;
    if (line[0] == '[') {
      // -2 is a section whose keys are ignored, and an unknown header falls back to it.
      section = -2;
      if (line == "[Monitor]") section = -1;
      else if (line.starts_with("[Exercise ")) section = IniNumber(line.substr(10));
      continue;
    }
    std::string_view value;
    if (section == -1) {
      if (MatchIniKey(line, "Family", value)) m_family = IniNumber(value);
      else if (MatchIniKey(line, "Variant", value)) m_variant = IniNumber(value);
      else if (MatchIniKey(line, "Links", value)) m_links = std::string(value);
      else if (MatchIniKey(line, "SonicLinkPolls", value)) m_sonicLinkPolls = IniNumber(value);
      else if (MatchIniKey(line, "FitnessDataType", value)) m_fitnessDataType = IniNumber(value);
      else if (MatchIniKey(line, "TestUSBPort", value)) m_testUsbPort = IniNumber(value);
    } else if (section >= 0) {
      auto eq = line.find('=');
      if (eq == std::string_view::npos) continue;
      std::string_view key = line.substr(0, eq);
      int v = IniNumber(line.substr(eq + 1));
      // "Param35=150" under "[Exercise 2]" sets parameter 35 of the third recording, since
      // exercises count from 0 in the order of ListExercises.
      if (key.starts_with("Param")) m_paramOverrides[section][IniNumber(key.substr(5))] = v;
      else if (key.starts_with("Flag")) m_flagOverrides[section][IniNumber(key.substr(4))] = v;
    }
  }
}

SHrmSettingsRecords CHrmSimulatedMonitor::LoadSettings() const {
  SHrmSettingsRecords r;
  if (!ReadHrmSettingsFile(m_folder + "/settings.ini", r, HrmSettingsForm::Monitor))
    r = DefaultSettings();
  // The file holds no sizes, so they are filled in for stored and default settings alike,
  // including the reminders that Reset leaves without one.
  r.User.Size = sizeof(SHRMUSER);
  r.Watch.Size = sizeof(SHRMWATCH);
  r.Bikes.Size = sizeof(SHRMBIKES);
  for (auto& rem : r.Reminders) rem.Size = sizeof(SHRMREMINDER);
  return r;
}

bool CHrmSimulatedMonitor::StoreSettings(const SHrmSettingsRecords& records) {
  return WriteHrmSettingsFile(m_folder + "/settings.ini", records, HrmSettingsForm::Monitor);
}

void CHrmSimulatedMonitor::LoadSets(SHRMEXERCISESET (&sets)[SHRMEXERCISESET::kCount]) const {
  ReadExerciseSetsFile(m_folder + "/exercise-sets.ini", sets);
}

// The position in this list is the exercise index used by the calls and by the overrides. The
// names are sorted because readdir promises no order; adding or removing a file shifts the indexes
// after it.
std::vector<std::string> CHrmSimulatedMonitor::ListExercises() const {
  std::vector<std::string> names;
  std::string dir = m_folder + "/exercises";
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* entry = readdir(d)) {
      std::string name = entry->d_name;
      // The length test keeps the pointer to the last four characters inside the string and rules
      // out a name that is only the extension.
      if (name.size() > 4 && strcasecmp(name.c_str() + name.size() - 4, ".hrm") == 0 &&
          !IsDirectory(dir + "/" + name))
        names.push_back(name);
    }
    closedir(d);
  }
  std::sort(names.begin(), names.end());
  for (auto& n : names) n = dir + "/" + n;
  return names;
}

// Gives null for an index outside the list and for a file that cannot be opened or read. Each call
// parses the file anew.
std::unique_ptr<CHrmSimulatedMonitor::SExercise> CHrmSimulatedMonitor::LoadExercise(int index) const {
  std::vector<std::string> files = ListExercises();
  if (index < 0 || index >= static_cast<int>(files.size())) return nullptr;
  auto e = std::make_unique<SExercise>();
  e->path = files[index];
  if (!e->file.OpenExerciseFile(CExerciseFile::modeRead, e->path)) return nullptr;
  bool ok = e->file.ReadExerciseFile();
  // Closed before the result is looked at, so a failed read releases the file as well.
  e->file.Close();
  if (!ok) return nullptr;
  ComputeParams(*e, m_family);
  // Applied after the computed values, so an override wins and can also add an id that
  // ComputeParams does not fill.
  if (auto it = m_paramOverrides.find(index); it != m_paramOverrides.end())
    for (auto [id, v] : it->second) e->params[id] = v;
  if (auto it = m_flagOverrides.find(index); it != m_flagOverrides.end())
    for (auto [id, v] : it->second) e->flags[id] = v;
  return e;
}

// A failed load also drops the previous selection, so later queries answer 0 instead of numbers
// from the wrong exercise.
bool CHrmSimulatedMonitor::Select(int index) {
  m_selected = LoadExercise(index);
  return m_selected != nullptr;
}

// --- the link ---

int CHrmSimulatedMonitor::ResetIRCommunication(int zero) {
  int r;
  if (Intercept("ResetIRCommunication", Args(zero), r)) return r;
  return 1;
}

int CHrmSimulatedMonitor::StartIRCommunication(int kind, const char* port) {
  int r;
  // An intercepted call returns before m_linkStarted is touched: a scripted 1 reports success, but
  // the reads that check the link still fail.
  if (Intercept("StartIRCommunication", Args(kind, Quote(port)), r)) return r;
  std::string p = port ? port : "";
  // Each kind goes with one form of port name, compared with case, and needs its link in the list.
  // A mismatch also ends a link that was open, because the result is stored either way.
  bool ok = (kind == 0x22 && p == "IR" && HasLink("IrDA")) ||
            (kind == 0x12 && p.starts_with("USB") && HasLink("USB")) ||
            (kind == 2 && p.starts_with("COM") && HasLink("COM"));
  m_linkStarted = ok;
  return ok ? 1 : 0;
}

int CHrmSimulatedMonitor::EndIRCommunication(int zero) {
  int r;
  if (Intercept("EndIRCommunication", Args(zero), r)) return r;
  m_linkStarted = false;
  return 1;
}

int CHrmSimulatedMonitor::IsIrDAConnected() {
  int r;
  if (Intercept("IsIrDAConnected", "", r)) return r;
  return HasLink("IrDA") ? 1 : 0;
}

int CHrmSimulatedMonitor::TestUSBPort() {
  int r;
  if (Intercept("TestUSBPort", "", r)) return r;
  // The result runs the other way from most calls here: 0 is the answer when USB is listed,
  // otherwise the number from monitor.ini.
  return HasLink("USB") ? 0 : m_testUsbPort;
}

int CHrmSimulatedMonitor::ReadMonitorInfo(SHRMLINK* link, SHRMIDENT* ident) {
  int r;
  if (Intercept("ReadMonitorInfo", Args(link ? link->Size : 0), r)) return r;
  if (!m_linkStarted || !ident) return 0;
  ident->Family = m_family;
  ident->Variant = m_variant;
  ident->ExerciseCount = static_cast<int>(ListExercises().size());
  return 1;
}

// Answers 2 while the transfer is still awaited. With SonicLinkPolls at 3, three calls give 2, and
// the fourth selects the first exercise, gives 1 and starts the count again. No started link is
// needed, but the family has to be the monitor's own.
int CHrmSimulatedMonitor::ReadSonicLinkData(HRMWND, int family, int a, int b, int c) {
  int r;
  if (Intercept("ReadSonicLinkData", Args(family, a, b, c), r)) return r;
  if (!HasLink("SonicLink") || family != m_family) return 0;
  if (m_pollsAnswered < m_sonicLinkPolls) {
    ++m_pollsAnswered;
    return 2;
  }
  m_pollsAnswered = 0;
  Select(0);
  return 1;
}

int CHrmSimulatedMonitor::SendMonitorToWatchMode(SHRMLINK*) {
  int r;
  if (Intercept("SendMonitorToWatchMode", "", r)) return r;
  return 1;
}

int CHrmSimulatedMonitor::SetComText(int slot, const char* text) {
  int r;
  if (Intercept("SetComText", Args(slot, Quote(text)), r)) return r;
  // Texts are added to the slot's list and not replaced, so the order in which they were set can
  // be checked afterwards.
  texts[slot].push_back(text ? text : "");
  return 1;
}

int CHrmSimulatedMonitor::ResetComTexts() {
  int r;
  if (Intercept("ResetComTexts", "", r)) return r;
  return 1;
}

// --- settings ---

int CHrmSimulatedMonitor::ReadUserSettings(SHRMLINK*, SHRMUSER* user) {
  int r;
  if (Intercept("ReadUserSettings", "", r)) return r;
  if (!m_linkStarted || !user) return 0;
  *user = LoadSettings().User;
  return 1;
}

// The folder keeps nothing for this form of the user record, so an open link gives a zeroed record
// with its size set.
int CHrmSimulatedMonitor::A_ReadUserSettings(SHRMLINK*, SHRMUSER_A* user) {
  int r;
  if (Intercept("A_ReadUserSettings", "", r)) return r;
  if (!m_linkStarted || !user) return 0;
  *user = SHRMUSER_A{};
  user->Size = sizeof(SHRMUSER_A);
  return 1;
}

int CHrmSimulatedMonitor::ReadF55UserSettings(HRMWND, SHRMUSER_F55* user) {
  int r;
  if (Intercept("ReadF55UserSettings", "", r)) return r;
  if (!m_linkStarted || !user) return 0;
  *user = SHRMUSER_F55{};
  user->Size = sizeof(SHRMUSER_F55);
  return 1;
}

int CHrmSimulatedMonitor::ReadUserSettings_RSCS(SHRMLINK*, SHRMUSER_RSCS* user) {
  int r;
  if (Intercept("ReadUserSettings_RSCS", "", r)) return r;
  if (!m_linkStarted || !user) return 0;
  *user = SHRMUSER_RSCS{};
  return 1;
}

int CHrmSimulatedMonitor::ReadWatchSettings(SHRMLINK*, SHRMWATCH* watch) {
  int r;
  if (Intercept("ReadWatchSettings", "", r)) return r;
  if (!m_linkStarted || !watch) return 0;
  *watch = LoadSettings().Watch;
  return 1;
}

int CHrmSimulatedMonitor::ReadBikesSettings(SHRMLINK*, SHRMBIKES* bikes) {
  int r;
  if (Intercept("ReadBikesSettings", "", r)) return r;
  if (!m_linkStarted || !bikes) return 0;
  *bikes = LoadSettings().Bikes;
  return 1;
}

// Reminders are indexed from 0, while ReadExerciseSet counts from 1.
int CHrmSimulatedMonitor::ReadReminder(SHRMLINK*, int index, SHRMREMINDER* reminder) {
  int r;
  if (Intercept("ReadReminder", Args(index), r)) return r;
  if (!m_linkStarted || !reminder || index < 0 || index >= SHRMREMINDER::kCount) return 0;
  *reminder = LoadSettings().Reminders[index];
  return 1;
}

int CHrmSimulatedMonitor::SendWatchSettings(SHRMLINK* link, const SHRMWATCH* watch) {
  int r;
  if (Intercept("SendWatchSettings", "", r)) return r;
  if (!CanSend(link) || !watch) return 0;
  // Recorded before the file is written, so the record is kept even when storing fails and the
  // call answers 0.
  sentWatches.push_back(*watch);
  // Storing rewrites the whole file, so the current settings are loaded first and only the watch
  // is exchanged. Without this step the other records would be lost.
  SHrmSettingsRecords s = LoadSettings();
  s.Watch = *watch;
  return StoreSettings(s) ? 1 : 0;
}

int CHrmSimulatedMonitor::SendUserSettings(SHRMLINK* link, const SHRMUSER* user) {
  int r;
  if (Intercept("SendUserSettings", user ? Quote(RecordText(user->Name, sizeof user->Name).c_str()) : "", r))
    return r;
  if (!CanSend(link) || !user) return 0;
  sentUsers.push_back(*user);
  SHrmSettingsRecords s = LoadSettings();
  s.User = *user;
  return StoreSettings(s) ? 1 : 0;
}

int CHrmSimulatedMonitor::SendBikesSettings(SHRMLINK* link, const SHRMBIKES* bikes) {
  int r;
  if (Intercept("SendBikesSettings", "", r)) return r;
  if (!CanSend(link) || !bikes) return 0;
  sentBikes.push_back(*bikes);
  SHrmSettingsRecords s = LoadSettings();
  s.Bikes = *bikes;
  return StoreSettings(s) ? 1 : 0;
}

int CHrmSimulatedMonitor::SendReminder(SHRMLINK* link, const SHRMREMINDER* reminder) {
  int r;
  if (Intercept("SendReminder", reminder ? Args(reminder->Number) : "", r)) return r;
  // The reminder's own number chooses its place in the array, so it is checked before it is used
  // as an index.
  if (!CanSend(link) || !reminder || reminder->Number < 0 || reminder->Number >= SHRMREMINDER::kCount)
    return 0;
  sentReminders.push_back(*reminder);
  SHrmSettingsRecords s = LoadSettings();
  s.Reminders[reminder->Number] = *reminder;
  return StoreSettings(s) ? 1 : 0;
}

// Number 1 is the first element of the array. The size and the number are set after the copy,
// whatever the file held for them. The flag only appears in the log.
int CHrmSimulatedMonitor::ReadExerciseSet(SHRMLINK*, int number, SHRMEXERCISESET* set, int flag) {
  int r;
  if (Intercept("ReadExerciseSet", Args(number, flag), r)) return r;
  if (!m_linkStarted || !set || number < 1 || number > SHRMEXERCISESET::kCount) return 0;
  SHRMEXERCISESET sets[SHRMEXERCISESET::kCount];
  LoadSets(sets);
  *set = sets[number - 1];
  set->Size = sizeof(SHRMEXERCISESET);
  set->Number = number;
  return 1;
}

int CHrmSimulatedMonitor::SendExerciseSet(SHRMLINK* link, const SHRMEXERCISESET* set, int flag) {
  int r;
  if (Intercept("SendExerciseSet", set ? Args(set->Number, flag) : "", r)) return r;
  if (!CanSend(link) || !set || set->Number < 1 || set->Number > SHRMEXERCISESET::kCount) return 0;
  sentSets.push_back(*set);
  SHRMEXERCISESET sets[SHRMEXERCISESET::kCount];
  // The five sets share one file, so the others are loaded and written back with the new one.
  LoadSets(sets);
  sets[set->Number - 1] = *set;
  return WriteExerciseSetsFile(m_folder + "/exercise-sets.ini", sets, SHRMEXERCISESET::kCount) ? 1 : 0;
}

int CHrmSimulatedMonitor::CheckPolarCharString(const char* text) {
  int r;
  if (Intercept("CheckPolarCharString", Quote(text), r)) return r;
  return IsPolarCharString(text) ? 1 : 0;
}

// --- exercises ---

int CHrmSimulatedMonitor::ReadExercisesData(HRMWND, int zero) {
  int r;
  if (Intercept("ReadExercisesData", Args(zero), r)) return r;
  // Only confirms the link. An exercise is selected later, by ReadExerciseFile or one of the
  // AnalyzeFile calls.
  return m_linkStarted ? 1 : 0;
}

int CHrmSimulatedMonitor::ReadF55ExerciseFiles(int zero) {
  int r;
  if (Intercept("ReadF55ExerciseFiles", Args(zero), r)) return r;
  return m_linkStarted ? static_cast<int>(ListExercises().size()) : 0;
}

int CHrmSimulatedMonitor::GetFitnessDataType() {
  int r;
  if (Intercept("GetFitnessDataType", "", r)) return r;
  return m_fitnessDataType;
}

int CHrmSimulatedMonitor::GetFitnessFileCount() {
  int r;
  if (Intercept("GetFitnessFileCount", "", r)) return r;
  return static_cast<int>(ListExercises().size());
}

int CHrmSimulatedMonitor::GetExeFileInfo(int index, SHRMEXESUMMARY* summary) {
  int r;
  if (Intercept("GetExeFileInfo", Args(index), r)) return r;
  // Loads the exercise for the summary alone and leaves the selected one as it is, so listing the
  // recordings does not disturb later queries.
  auto e = LoadExercise(index);
  if (!e || !summary) return 0;
  FillSummary(*e, summary);
  return 1;
}

int CHrmSimulatedMonitor::GetExeFileInfoEx(int zero, int index, SHRMEXESUMMARY* summary) {
  int r;
  if (Intercept("GetExeFileInfoEx", Args(zero, index), r)) return r;
  auto e = LoadExercise(index);
  if (!e || !summary) return 0;
  FillSummary(*e, summary);
  return 1;
}

int CHrmSimulatedMonitor::ReadExerciseFile(HRMWND, int index, int zero) {
  int r;
  if (Intercept("ReadExerciseFile", Args(index, zero), r)) return r;
  return Select(index) ? 1 : 0;
}

// Makes the exercise the selected one, just as ReadExerciseFile and AnalyzeFile_Fitness do; the
// mode is only logged.
int CHrmSimulatedMonitor::AnalyzeFile(int index, int mode) {
  int r;
  if (Intercept("AnalyzeFile", Args(index, mode), r)) return r;
  return Select(index) ? 1 : 0;
}

int CHrmSimulatedMonitor::AnalyzeFile_Fitness(int index) {
  int r;
  if (Intercept("AnalyzeFile_Fitness", Args(index), r)) return r;
  return Select(index) ? 1 : 0;
}

// No selection and an unknown id both give 0, so the answer does not tell a missing value from a
// real zero.
int CHrmSimulatedMonitor::GetRecParam(int id) {
  int r;
  if (Intercept("GetRecParam", Args(id), r)) return r;
  if (!m_selected) return 0;
  auto it = m_selected->params.find(id);
  return it == m_selected->params.end() ? 0 : it->second;
}

int CHrmSimulatedMonitor::GetRecFlags(int id) {
  int r;
  if (Intercept("GetRecFlags", Args(id), r)) return r;
  if (!m_selected) return 0;
  auto it = m_selected->flags.find(id);
  return it == m_selected->flags.end() ? 0 : it->second;
}

int CHrmSimulatedMonitor::GetNbrOfHRMSamples() {
  int r;
  if (Intercept("GetNbrOfHRMSamples", "", r)) return r;
  return m_selected ? static_cast<int>(m_selected->file.m_samples.size()) : 0;
}

int CHrmSimulatedMonitor::GetHRMSamples(int kind, int index) {
  int r;
  if (Intercept("GetHRMSamples", Args(kind, index), r)) return r;
  if (!m_selected || index < 0 || index >= static_cast<int>(m_selected->file.m_samples.size()))
    return 0;
  const SSAMPLE& s = m_selected->file.m_samples[index];
  switch (kind) {
    // In an RR recording the first kind gives the beat interval in place of the heart rate.
    case 1: return m_selected->file.m_nInterval == CHrmFile::kRRInterval ? s.RR : s.HR;
    case 2: return s.Speed;
    case 3: return s.Cadence;
    case 4: return s.Altitude;
    case 5: return s.Power;
    case 6: return s.Balance;
    case 7: return s.PedallingIndex;
    default: return 0;
  }
}

int CHrmSimulatedMonitor::GetNbrOfIntTimes() {
  int r;
  if (Intercept("GetNbrOfIntTimes", "", r)) return r;
  return m_selected ? static_cast<int>(m_selected->file.m_laps.size()) : 0;
}

int CHrmSimulatedMonitor::GetIntTimeData(int lap, int id) {
  int r;
  if (Intercept("GetIntTimeData", Args(lap, id), r)) return r;
  if (!m_selected || lap < 0 || lap >= static_cast<int>(m_selected->file.m_laps.size())) return 0;
  // Translates the id to the lap's element: 607 reads element 1 and 636 reads element 14. An id
  // outside the table gives 0.
  for (auto [lapId, element] : kLapIds)
    if (lapId == id) return m_selected->file.m_laps[lap][element];
  return 0;
}

// Copies the selected recording byte for byte, so overrides from monitor.ini do not reach the
// saved file. An existing file at the path is overwritten.
int CHrmSimulatedMonitor::SaveExerciseHRM(HRMWND, const char* path, int zero) {
  int r;
  if (Intercept("SaveExerciseHRM", Args(Quote(path), zero), r)) return r;
  if (!m_selected || !path) return 0;
  std::ifstream in(m_selected->path, std::ios::binary);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!in || !out) return 0;
  out << in.rdbuf();
  // Pushes out buffered data before the state is tested; otherwise a write error could appear only
  // when the stream closes, after success was reported.
  out.flush();
  return out.good() ? 1 : 0;
}

// Moves recordings to the "deleted" folder instead of erasing them; index -1 takes all of them.
int CHrmSimulatedMonitor::SendFileDeleteCommand(SHRMLINK*, int index, int a, int b, int c) {
  int r;
  if (Intercept("SendFileDeleteCommand", Args(index, a, b, c), r)) return r;
  if (!m_linkStarted) return 0;
  std::vector<std::string> files = ListExercises();
  if (index < -1 || index >= static_cast<int>(files.size())) return 0;
  std::string deletedDir = m_folder + "/deleted";
  // The result is not needed: an existing folder is fine, and if the folder cannot be made, the
  // renames fail and the call answers 0.
  mkdir(deletedDir.c_str(), 0777);
  auto move = [&](const std::string& path) {
    std::string name = path.substr(path.rfind('/') + 1);
    return std::rename(path.c_str(), (deletedDir + "/" + name).c_str()) == 0;
  };
  bool ok = true;
  if (index == -1) {
    // The move stands before ok in the condition, so the remaining files are still moved after one
    // has failed.
    for (const auto& f : files) ok = move(f) && ok;
  } else {
    ok = move(files[index]);
  }
  if (ok) deleted.push_back(index);
  // The move shifts the indexes, and the selected recording's path may no longer exist, so an
  // exercise has to be selected again.
  m_selected.reset();
  return ok ? 1 : 0;
}
