/*
 * Reads and writes the settings records as sectioned key=value text and converts the monitor's
 * date and time numbers. Tables pair a key name with the offset of the field of that name, and the
 * reader and the writer both run over them, so a key added to a table is handled in both
 * directions. The form decides how many bicycles are written and how reminders are treated. The
 * mirror functions apply this to the records in g_hrmState, at a path that follows the current
 * profile.
 */
#include "devices/HrmSettingsMirror.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/profile/UserProfile.h"
#include "devices/HrmIniFile.h"
#include "platform/TextConv.h"

namespace {

// One integer key of a section. The field behind the offset has to be a 32-bit integer, because
// Field and FieldOf access four bytes there without knowing its type.
struct SIntKey {
  const char* name;
  std::size_t offset;
};

// The field's own name becomes the key, so renaming a field in the struct also changes the key,
// and files written before would no longer fill it.
#define USER_KEY(f) {#f, offsetof(SHRMUSER, f)}
const SIntKey kUserKeys1[] = {USER_KEY(DateOfBirth), USER_KEY(ActivityLevel), USER_KEY(MaxHR),
                              USER_KEY(VO2max),      USER_KEY(UserSex),       USER_KEY(WeightKg),
                              USER_KEY(WeightLbs),   USER_KEY(HeightCm),      USER_KEY(HeightFt),
                              USER_KEY(HeightInches)};
// The user keys are split in two tables because the writer puts the Name line between them.
const SIntKey kUserKeys2[] = {USER_KEY(MonitorID),   USER_KEY(OwnCal),      USER_KEY(HRMaxP),
                              USER_KEY(OwnIndex),    USER_KEY(Altimeter),   USER_KEY(ButtonSound),
                              USER_KEY(OptionsLock), USER_KEY(Help),        USER_KEY(US_Units),
                              USER_KEY(SamplingRate), USER_KEY(HeartTouch), USER_KEY(RLXBaseLine),
                              USER_KEY(OnlineRecording)};
#undef USER_KEY
#define WATCH_KEY(f) {#f, offsetof(SHRMWATCH, f)}
const SIntKey kWatchKeys[] = {WATCH_KEY(Time1),         WATCH_KEY(Time2),      WATCH_KEY(Time1HourMode),
                              WATCH_KEY(Time2HourMode), WATCH_KEY(ActiveTime), WATCH_KEY(Date),
                              WATCH_KEY(AlarmEnabled),  WATCH_KEY(AlarmTime)};
#undef WATCH_KEY
#define BIKE_KEY(f) {#f, offsetof(SHRMBIKE, f)}
const SIntKey kBikeKeys[] = {BIKE_KEY(WheelSize),   BIKE_KEY(AutoStart),   BIKE_KEY(SensorSpeed),
                             BIKE_KEY(SensorCadence), BIKE_KEY(SensorPower), BIKE_KEY(ChainMass),
                             BIKE_KEY(ChainLength), BIKE_KEY(ChainWank)};
#undef BIKE_KEY
#define REM_KEY(f) {#f, offsetof(SHRMREMINDER, f)}
const SIntKey kReminderKeys[] = {REM_KEY(Number), REM_KEY(Date), REM_KEY(Time), REM_KEY(Repeat),
                                 REM_KEY(Exercise)};
#undef REM_KEY

// The offset has to come from the table made for this record's type; nothing here checks that the
// two belong together.
std::int32_t& Field(void* record, std::size_t offset) {
  return *reinterpret_cast<std::int32_t*>(static_cast<char*>(record) + offset);
}
std::int32_t FieldOf(const void* record, std::size_t offset) {
  std::int32_t v;
  std::memcpy(&v, static_cast<const char*>(record) + offset, sizeof v);
  return v;
}

// Stores the number in the field of the first key that matches. False means that no key of this
// table fits, which lets the caller try a second table.
template <std::size_t N>
bool ReadIntKey(std::string_view line, const SIntKey (&keys)[N], void* record) {
  std::string_view value;
  for (const auto& k : keys)
    if (MatchIniKey(line, k.name, value)) {
      Field(record, k.offset) = IniNumber(value);
      return true;
    }
  return false;
}

template <std::size_t N>
void WriteIntKeys(CAtomicLineWriter& w, const SIntKey (&keys)[N], const void* record) {
  for (const auto& k : keys) w.Line("%s=%d", k.name, FieldOf(record, k.offset));
}

// Cuts at the first space or tab after the word: "BIK1 x" gives "BIK1", and text of blanks alone
// gives an empty string.
std::string FirstWord(std::string_view text) {
  std::size_t start = text.find_first_not_of(" \t");
  if (start == std::string_view::npos) return {};
  std::size_t end = text.find_first_of(" \t", start);
  return std::string(text.substr(start, end == std::string_view::npos ? end : end - start));
}

enum class Section { None, User, Watch, Bikes, Bike, Reminder };

}  // namespace

// The reset comes before the file is opened, so a failed read leaves cleared records, and a key
// the file lacks stays zero. Unknown sections and keys are passed over without an error.
bool ReadHrmSettingsFile(const std::string& path, SHrmSettingsRecords& records, HrmSettingsForm form) {
  records.Reset();
  std::vector<std::string> lines;
  if (!ReadTextLines(path, lines)) return false;
  bool monitor = form == HrmSettingsForm::Monitor;
  Section section = Section::None;
  int index = 0;
  for (const std::string& raw : lines) {
    std::string_view line = raw;
    // A blank line ends the section, so keys after it are ignored until the next header.
    if (line.empty()) {
      section = Section::None;
      continue;
    }
    if (line[0] == '[') {
      section = Section::None;
      if (line == "[User]") section = Section::User;
      else if (line == "[Watch]") section = Section::Watch;
      else if (line == "[Bikes]") section = Section::Bikes;
      else if (line.starts_with("[Bike ")) {
        // The number starts at character 6, so "[Bike 1]" leaves "1]" to parse. An index outside
        // the array keeps the section at None, and its keys are dropped instead of being stored
        // past the end.
        index = IniNumber(line.substr(6));
        if (index >= 0 && index < SHRMBIKES::kCount) section = Section::Bike;
      } else if (!monitor && line == "[Reminder]") {
        // The mirror's single unnumbered reminder goes to the first element.
        index = 0;
        section = Section::Reminder;
      } else if (monitor && line.starts_with("[Reminder ")) {
        index = IniNumber(line.substr(10));
        if (index >= 0 && index < SHRMREMINDER::kCount) section = Section::Reminder;
      }
      continue;
    }
    std::string_view value;
    switch (section) {
      case Section::None:
        break;
      case Section::User:
        if (MatchIniKey(line, "Name", value))
          CopyRecordText(records.User.Name, sizeof records.User.Name, LegacyToUtf8(value), 7);
        else if (!ReadIntKey(line, kUserKeys1, &records.User))
          ReadIntKey(line, kUserKeys2, &records.User);
        break;
      case Section::Watch:
        ReadIntKey(line, kWatchKeys, &records.Watch);
        break;
      case Section::Bikes:
        if (MatchIniKey(line, "BikeInUse", value)) records.Bikes.BikeInUse = IniNumber(value);
        break;
      case Section::Bike: {
        SHRMBIKE& bike = records.Bikes.Bike[index];
        if (MatchIniKey(line, "BikeID", value))
          CopyRecordText(bike.BikeID, sizeof bike.BikeID, LegacyToUtf8(FirstWord(value)), 4);
        else
          ReadIntKey(line, kBikeKeys, &bike);
        break;
      }
      case Section::Reminder: {
        SHRMREMINDER& r = records.Reminders[index];
        if (MatchIniKey(line, "Text", value))
          CopyRecordText(r.Text, sizeof r.Text, LegacyToUtf8(value), 7);
        else if (monitor && MatchIniKey(line, "Active", value))
          r.Active = IniNumber(value);
        else
          ReadIntKey(line, kReminderKeys, &r);
        break;
      }
    }
  }
  return true;
}

bool WriteHrmSettingsFile(const std::string& path, const SHrmSettingsRecords& records,
                          HrmSettingsForm form) {
  bool monitor = form == HrmSettingsForm::Monitor;
  CAtomicLineWriter w(path);
  if (!w.IsOpen()) return false;
  w.Line("[User]");
  WriteIntKeys(w, kUserKeys1, &records.User);
  w.Line("Name=%s", RecordText(records.User.Name, sizeof records.User.Name).c_str());
  WriteIntKeys(w, kUserKeys2, &records.User);
  // Writes an empty line, which the reader takes as the end of the section.
  w.Line("%s", "");
  w.Line("[Watch]");
  WriteIntKeys(w, kWatchKeys, &records.Watch);
  w.Line("%s", "");
  w.Line("[Bikes]");
  w.Line("BikeInUse=%d", records.Bikes.BikeInUse);
  // The mirror leaves out the third bicycle, so reading such a file back gives that bicycle as
  // zeros.
  int bikes = monitor ? SHRMBIKES::kCount : 2;
  for (int i = 0; i < bikes; ++i) {
    const SHRMBIKE& bike = records.Bikes.Bike[i];
    w.Line("%s", "");
    w.Line("[Bike %d]", i);
    w.Line("BikeID=%s", RecordText(bike.BikeID, sizeof bike.BikeID).c_str());
    WriteIntKeys(w, kBikeKeys, &bike);
  }
  // The mirror gets no reminders, yet reading resets them all, so ReadSettingsMirror clears the
  // reminders in g_hrmState except for what a "[Reminder]" section supplies.
  if (monitor) {
    for (int i = 0; i < SHRMREMINDER::kCount; ++i) {
      const SHRMREMINDER& r = records.Reminders[i];
      w.Line("%s", "");
      w.Line("[Reminder %d]", i);
      w.Line("Number=%d", r.Number);
      w.Line("Active=%d", r.Active);
      w.Line("Date=%d", r.Date);
      w.Line("Time=%d", r.Time);
      w.Line("Repeat=%d", r.Repeat);
      w.Line("Exercise=%d", r.Exercise);
      w.Line("Text=%s", RecordText(r.Text, sizeof r.Text).c_str());
    }
  }
  return w.Commit();
}

std::string GetSettingsMirrorPath() { return g_currentProfile.GetDataFolder() + "/Settings.ini"; }

bool ReadSettingsMirror() {
  return ReadHrmSettingsFile(GetSettingsMirrorPath(), g_hrmState.Settings, HrmSettingsForm::Mirror);
}

bool WriteSettingsMirror() {
  return WriteHrmSettingsFile(GetSettingsMirrorPath(), g_hrmState.Settings, HrmSettingsForm::Mirror);
}

// Splits the number by its decimal places: 20240229 gives 2024, 2 and 29 and passes as a leap day,
// while 20230229 fails and leaves all three parts zero.
bool HrmDateToParts(int date, int& year, int& month, int& day) {
  year = date / 10000;
  month = date / 100 % 100;
  day = date % 100;
  static const int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  // The month is tested before it indexes kDays, so month 0 or 13 stops the chain before the table
  // is read. The table allows 29 days in February, and the last condition takes the 29th away in
  // common years.
  bool ok = date > 0 && month >= 1 && month <= 12 && day >= 1 && day <= kDays[month - 1] &&
            (month != 2 || day < 29 || leap);
  if (!ok) year = month = day = 0;
  return ok;
}

int HrmDateFromParts(int year, int month, int day) { return year * 10000 + month * 100 + day; }

// 3725 gives 1, 2 and 5. The hour does not wrap at 24, so callers that need a time of day check
// the range first, as HrmDateTimeToCTime does.
void HrmTimeToParts(int seconds, int& hour, int& minute, int& second) {
  hour = seconds / 3600;
  minute = seconds / 60 % 60;
  second = seconds % 60;
}

int HrmTimeFromParts(int hour, int minute, int second) { return hour * 3600 + minute * 60 + second; }

// Takes years 1900 to 3000 and seconds 0 to 86399. A date of 0, which stands in a cleared record,
// therefore gives an invalid time.
CTime HrmDateTimeToCTime(int date, int seconds) {
  int y, mo, d, h, mi, s;
  if (!HrmDateToParts(date, y, mo, d) || y < 1900 || y > 3000 || seconds < 0 || seconds >= 86400)
    return CTime::Invalid();
  HrmTimeToParts(seconds, h, mi, s);
  return CTime(y, mo, d, h, mi, s);
}

CTime HrmDateToCTime(int date) { return HrmDateTimeToCTime(date, 0); }

// An invalid time becomes 0, which HrmDateToParts rejects, so having no date survives the way
// there and back.
int HrmDateFromCTime(const CTime& time) {
  return time.IsValid() ? HrmDateFromParts(time.GetYear(), time.GetMonth(), time.GetDay()) : 0;
}

// An invalid time gives 0 just as midnight does; only the date number tells the two apart.
int HrmTimeFromCTime(const CTime& time) {
  return time.IsValid() ? HrmTimeFromParts(time.GetHour(), time.GetMinute(), time.GetSecond()) : 0;
}
