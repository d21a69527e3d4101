/*
 * Keeps the monitor's exercise sets as INI-style text, describes a set in one line and checks
 * single values. One key table drives both the reader and the writer, so a key written here is a
 * key the reader knows. LoadExercisesIni and SaveExercisesIni apply the two to the shared
 * g_hrmState.Sets, and loading overwrites what was there. The checks stand apart from the file
 * code: reading stores numbers without passing them through the Validate functions.
 */
#include "devices/HrmExerciseSets.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/text/LocaleFormat.h"
#include "core/profile/UserProfile.h"
#include "devices/HrmIniFile.h"
#include "devices/HrmMonitorState.h"
#include "platform/TextConv.h"
#include "platform/UiService.h"

namespace {

// Ties a key in the file to the byte offset of its 32-bit field in the record, so that one loop
// can serve every key.
struct SSetKey {
  const char* name;
  std::size_t offset;  // SIZE_MAX: the name
};

// Key text and offset come from the same identifier: renaming a field of the record also renames
// its key, and files written earlier would no longer match.
#define SET_KEY(f) {#f, offsetof(SHRMEXERCISESET, f)}
// The order here is the order the writer puts the keys out; the reader accepts them in any order.
const SSetKey kSetKeys[] = {
    SET_KEY(ActiveSet),       {"Name", SIZE_MAX},        SET_KEY(Timer1Enabled),
    SET_KEY(Timer1),          SET_KEY(Timer2Enabled),    SET_KEY(Timer2),
    SET_KEY(Timer3Enabled),   SET_KEY(Timer3),           SET_KEY(HRLimit1Enabled),
    SET_KEY(HRLimit1Upper),   SET_KEY(HRLimit1Lower),    SET_KEY(HRLimit2Enabled),
    SET_KEY(HRLimit2Upper),   SET_KEY(HRLimit2Lower),    SET_KEY(HRLimit3Enabled),
    SET_KEY(HRLimit3Upper),   SET_KEY(HRLimit3Lower),    SET_KEY(MaxHRInUse),
    SET_KEY(MaxHR),           SET_KEY(IntervalsEnabled), SET_KEY(IntervalType),
    SET_KEY(IntervalCount),   SET_KEY(IntervalEndHR),    SET_KEY(IntervalDistKm),
    SET_KEY(IntervalDistMiles), SET_KEY(RecoveryEnabled), SET_KEY(RecoveryType),
    SET_KEY(RecoveryTime),    SET_KEY(RecoveryHR),       SET_KEY(RecoveryDistKm),
    SET_KEY(RecoveryDistMiles)};
#undef SET_KEY
// 30 numbers and the name; a row dropped or added by accident stops the build.
static_assert(std::size(kSetKeys) == 31);

// The offset must come from a numeric row of the table. The SIZE_MAX row has to be handled before
// this call, or the pointer would lie outside the record.
std::int32_t* SetField(SHRMEXERCISESET& s, std::size_t offset) {
  return reinterpret_cast<std::int32_t*>(reinterpret_cast<char*>(&s) + offset);
}
std::int32_t SetValue(const SHRMEXERCISESET& s, std::size_t offset) {
  std::int32_t v;
  std::memcpy(&v, reinterpret_cast<const char*>(&s) + offset, sizeof v);
  return v;
}

// Begins with a space so that callers can append it straight to the value it qualifies.
std::string Limit(int lower, int upper) {
  char buf[64];
  std::snprintf(buf, sizeof buf, " (%d-%d bpm)", lower, upper);
  return buf;
}

std::string Bpm(int bpm) { return std::to_string(bpm) + " bpm"; }

// Tenths of a km (or mile) with one decimal and the locale's separator.
std::string Distance(int km, int miles) {
  // A non-zero km value wins, and miles are used otherwise: km 125 gives "12.5 km", km 0 with
  // miles 78 gives "7.8 mi", each with the locale's separator.
  bool inKm = km != 0;
  int tenths = inKm ? km : miles;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.1f", tenths / 10.0);
  std::string text = buf;
  ApplyLocaleDecimalPoint(text);
  return text + (inKm ? " km" : " mi");
}

std::string Span(int seconds) { return FormatTimeSpan(seconds, true); }

// The type selects which recovery field counts: 0 the time, 1 the heart rate, 2 the distance.
// Another type gives an empty text.
std::string RecoveryText(const SHRMEXERCISESET& s) {
  switch (s.RecoveryType) {
    case 0: return Span(s.RecoveryTime);
    case 1: return Bpm(s.RecoveryHR);
    case 2: return Distance(s.RecoveryDistKm, s.RecoveryDistMiles);
    default: return {};
  }
}

// The result is false in every case, so a check can return this call directly. An empty control is
// skipped, since calling an empty std::function throws.
bool Refuse(const std::string& text, const HrmFocusControl& control, bool selectText) {
  UiMessageBox(text, MB_OK);
  if (control) control(selectText);
  return false;
}

}  // namespace

bool ReadExerciseSetsFile(const std::string& path, SHRMEXERCISESET (&sets)[SHRMEXERCISESET::kCount]) {
  // Done before the file is opened: a failed read leaves blank sets instead of the former ones,
  // and a key absent from the file stays zero.
  for (auto& s : sets) {
    s = SHRMEXERCISESET{};
    s.Size = sizeof(SHRMEXERCISESET);
  }
  std::vector<std::string> lines;
  if (!ReadTextLines(path, lines)) return false;
  SHRMEXERCISESET* current = nullptr;
  for (const std::string& raw : lines) {
    std::string_view line = raw;
    // A blank line closes the section; lines after it are ignored until the next set header.
    if (line.empty()) {
      current = nullptr;
      continue;
    }
    if (line[0] == '[') {
      current = nullptr;
      if (line.starts_with("[ExerciseSet ")) {
        // 13 is the length of "[ExerciseSet ", so "[ExerciseSet 3]" leaves "3]" to parse and
        // selects sets[2]. A repeated section fills the same record again, its later values
        // winning.
        int n = IniNumber(line.substr(13));
        if (n >= 1 && n <= SHRMEXERCISESET::kCount) current = &sets[n - 1];
      }
      continue;
    }
    // Also passes over the lines under "[Exercises]", so SetInUse is not read back.
    if (!current) continue;
    std::string_view value;
    for (const auto& k : kSetKeys) {
      if (!MatchIniKey(line, k.name, value)) continue;
      if (k.offset == SIZE_MAX)
        CopyRecordText(current->Name, sizeof current->Name, LegacyToUtf8(value), 7);
      else
        *SetField(*current, k.offset) = IniNumber(value);
      break;
    }
  }
  return true;
}

bool WriteExerciseSetsFile(const std::string& path,
                           const SHRMEXERCISESET (&sets)[SHRMEXERCISESET::kCount], int count) {
  CAtomicLineWriter w(path);
  if (!w.IsOpen()) return false;
  w.Line("[Exercises]");
  w.Line("SetInUse=%d", count);
  // Stops at the array's end even if count is larger; a count of zero or less writes no set at
  // all.
  for (int n = 1; n <= count && n <= SHRMEXERCISESET::kCount; ++n) {
    const SHRMEXERCISESET& s = sets[n - 1];
    // The empty line separates the sets, and the reader takes it as the end of a section.
    w.Line("%s", "");
    w.Line("[ExerciseSet %d]", n);
    for (const auto& k : kSetKeys) {
      if (k.offset == SIZE_MAX)
        w.Line("Name=%s", RecordText(s.Name, sizeof s.Name).c_str());
      else
        w.Line("%s=%d", k.name, SetValue(s, k.offset));
    }
  }
  return w.Commit();
}

std::string GetExercisesIniPath() { return g_currentProfile.GetDataFolder() + "/Exercises.ini"; }

bool LoadExercisesIni() { return ReadExerciseSetsFile(GetExercisesIniPath(), g_hrmState.Sets); }

bool SaveExercisesIni(int count) {
  return WriteExerciseSetsFile(GetExercisesIniPath(), g_hrmState.Sets, count);
}

std::string ExerciseSetShownName(const SHRMEXERCISESET& set, int number) {
  const std::string name = RecordText(set.Name, sizeof set.Name);
  // A name made only of spaces counts as no name.
  return name.find_first_not_of(' ') != std::string::npos ? name : "Set " + std::to_string(number);
}

// Uses one of three forms: intervals first, then timers, then bare limits. With intervals on,
// timers 1, 2 and 3 serve as warmup, interval and cooldown, each with the limits of its number.
// Timers 1 and 3 off, count 5, type 2, end heart rate 160 and recovery to 120 give "Warmup:
// manual, 5 * 160 bpm / 120 bpm, Cooldown: manual".
std::string FormatExerciseSetSummary(const SHRMEXERCISESET& s) {
  std::string text;
  if (s.IntervalsEnabled) {
    if (s.Timer1Enabled) {
      text = "Warmup: " + Span(s.Timer1);
      if (s.HRLimit1Enabled) text += Limit(s.HRLimit1Lower, s.HRLimit1Upper);
      text += ", ";
    } else {
      text = "Warmup: manual, ";
    }
    if (s.IntervalCount > 0) text += std::to_string(s.IntervalCount) + " * ";
    switch (s.IntervalType) {
      case 0: text += "manual"; break;
      case 1: text += Span(s.Timer2); break;
      case 2: text += Bpm(s.IntervalEndHR); break;
      case 3: text += Distance(s.IntervalDistKm, s.IntervalDistMiles); break;
      default: break;
    }
    if (s.HRLimit2Enabled) text += Limit(s.HRLimit2Lower, s.HRLimit2Upper);
    if (s.RecoveryEnabled) text += " / " + RecoveryText(s);
    text += s.Timer3Enabled ? ", Cooldown: " + Span(s.Timer3) : std::string(", Cooldown: manual");
    if (s.HRLimit3Enabled) text += Limit(s.HRLimit3Lower, s.HRLimit3Upper);
    return text;
  }
  // The timers are nested: timer 2 shows only behind timer 1, and timer 3 only behind timer 2.
  if (s.Timer1Enabled) {
    auto timer = [&](int n, int seconds, int enabled, int lower, int upper) {
      std::string t = "Timer " + std::to_string(n) + ": " + Span(seconds);
      if (enabled) t += Limit(lower, upper);
      return t;
    };
    text = timer(1, s.Timer1, s.HRLimit1Enabled, s.HRLimit1Lower, s.HRLimit1Upper);
    if (s.Timer2Enabled) {
      text += ", " + timer(2, s.Timer2, s.HRLimit2Enabled, s.HRLimit2Lower, s.HRLimit2Upper);
      if (s.Timer3Enabled)
        text += ", " + timer(3, s.Timer3, s.HRLimit3Enabled, s.HRLimit3Lower, s.HRLimit3Upper);
    }
    if (s.RecoveryEnabled)
      text += ", Recovery: " + (s.RecoveryType != 0 ? Bpm(s.RecoveryHR) : Span(s.RecoveryTime));
    return text;
  }
  if (s.HRLimit1Enabled)
    text = std::to_string(s.HRLimit1Lower) + "-" + std::to_string(s.HRLimit1Upper) + " bpm";
  if (s.RecoveryEnabled) text += " / " + RecoveryText(s);
  return text;
}

bool ValidateExerciseDuration(int seconds, const HrmFocusControl& control) {
  if (seconds >= 5 && seconds <= 5999) return true;
  return Refuse("The duration must be between " + Span(5) + " and " + Span(6000) + ".", control,
                false);
}

bool ValidateHeartRateLimit(int bpm, const HrmFocusControl& control) {
  if (bpm >= 30 && bpm <= 240) return true;
  return Refuse("Heart rate limits must be between 30 and 240 bpm.", control, true);
}

bool ValidateHeartRateLimits(int lower, int upper, const HrmFocusControl& lowerControl,
                             const HrmFocusControl& upperControl) {
  // The first failure ends the check, so one box at most appears. Both values are in range before
  // they are compared.
  if (!ValidateHeartRateLimit(lower, lowerControl) || !ValidateHeartRateLimit(upper, upperControl))
    return false;
  if (lower < upper) return true;
  return Refuse("The lower heart limit must be less than the upper limit.", lowerControl, true);
}

bool ValidateTimer(int timer, int seconds, const HrmFocusControl& control) {
  // 5999 s is 1:39:59, the last second below the limit; there is no lower bound here, so 0 passes.
  if (seconds <= 5999) return true;
  return Refuse("The timer " + std::to_string(timer) + " must be less than " + Span(6000) + ".",
                control, false);
}

bool ValidateDistance(int tenths, const HrmFocusControl& control) {
  // Counted in tenths, so 1 stands for 0.1 and 999 for 99.9; the unit, km or miles, makes no
  // difference.
  if (tenths >= 1 && tenths <= 999) return true;
  return Refuse("The distance must be between 0.1 and 99.9.", control, false);
}

bool ValidateIntervalCount(int count, const HrmFocusControl& control) {
  if (count <= 30) return true;
  return Refuse("The interval count must be between 1 and 30.", control, false);
}
