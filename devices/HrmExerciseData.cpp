/*
 * Turns an exercise held by the monitor library into a summary, a workout, a list of heart rates
 * or an exercise file. The family in g_hrmState picks the path, and the values come from GetHrmCom
 * by number. Those numbers describe the exercise the library has analysed or loaded, so the calls
 * that do this come before the reads. Counts of samples and laps are checked against the
 * exercise's length before the loops that fetch them.
 */
#include "devices/HrmExerciseData.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/text/NumberHelpers.h"
#include "core/text/Units.h"
#include "core/profile/UserProfile.h"
#include "core/records/Workout.h"
#include "devices/HrmComFactory.h"
#include "devices/HrmFile.h"
#include "devices/HrmIniFile.h"
#include "devices/HrmMonitorState.h"
#include "devices/HrmProfile.h"
#include "devices/HrmSettingsMirror.h"
#include "devices/HrmWorkout.h"
#include "platform/UiService.h"

namespace {

// When set, it stands in for WriteHrm in WriteDownloadedExerciseFile; empty means the real writer.
std::function<bool(CHrmFileEx&)> g_downloadWriter;

// For these families the values are read directly, with no analysis call and no exercise index.
bool IsSoundAnalysedFamily(int f) { return f == 6 || f == 9 || f == 10; }
bool InRange(int f, int lo, int hi) { return f >= lo && f <= hi; }

// CleanHeartRateSamples treats values outside this range as gaps to fill.
bool IsValidHR(int v) { return v >= 30 && v <= 210; }

// The longest exercise a download takes: 100 hours, more than any monitor
// records at once.
constexpr std::int64_t kMaxDownloadMs = 100LL * 3600 * 1000;
// An R-R recording holds one interval a beat: at most four beats a second.
constexpr std::int64_t kMaxBeatsPerSecond = 4;

// Whether the library's sample and lap counts fit the analysed exercise:
// one sample per recording interval from its start to one interval past
// its end (an R-R recording a beat at a time), one lap a second at most.
// More is a failed download, not a reason to allocate and ask for
// thousands of millions of values.
bool DownloadCountsFit(IHrmCom& com, int samples, int laps) {
  const std::int64_t ms = com.GetRecParam(11);
  const int interval = com.GetRecParam(12);
  if (samples < 0 || laps < 0 || ms < 0 || ms > kMaxDownloadMs) return false;
  // A started second counts whole: 1500 ms gives 2.
  const std::int64_t seconds = (ms + 999) / 1000;
  // An interval of 0 or less is taken as 1, which avoids a division by zero. One hour at 5 seconds
  // gives 3600 / 5 = 720, so up to 722 samples and 3601 laps pass; an R-R recording of that hour
  // may have 14402 samples.
  const std::int64_t most = interval == CHrmFile::kRRInterval ? seconds * kMaxBeatsPerSecond
                                                               : seconds / std::max(interval, 1);
  return samples <= most + 2 && laps <= seconds + 1;
}

}  // namespace

bool IsFileTransferFamily(int family) {
  return InRange(family, 25, 27) || InRange(family, 30, 32);
}

// Returns false when the library has no information for the index. The sound families do not use
// the index for reading and succeed without such a check.
bool ReadExerciseSummary(int index, SHrmExerciseSummary& summary) {
  IHrmCom& com = GetHrmCom();
  summary = SHrmExerciseSummary{};
  summary.Index = index;
  com.SetComText(2, "Reading...           ");
  int family = g_hrmState.Family();
  SHRMEXESUMMARY& s = summary.Info;
  if (IsSoundAnalysedFamily(family)) {
    // The start is in tenths of a second since midnight: 369000 becomes 36900, which is 10:15:00.
    s.StartTime = com.GetRecParam(10) / 10;
    s.Date = com.GetRecParam(9);
    // Whole seconds rounded as the workout's duration is.
    s.Duration = static_cast<int>(RoundedSeconds(com.GetRecParam(11), 1000));
    s.USUnits = com.GetRecParam(8);
    s.Interval = com.GetRecParam(12);
    s.HasSpeed = com.GetRecFlags(8);
    s.HasCadence = com.GetRecFlags(10);
    s.HasAltitude = com.GetRecFlags(9);
    s.HasPower = com.GetRecFlags(11);
    s.IsRR = com.GetRecFlags(12);
    return true;
  }
  if (InRange(family, 30, 38)) return com.GetExeFileInfoEx(0, index, &s) != 0;
  return com.GetExeFileInfo(index, &s) != 0;
}

// Returns the energy as the library gave it, before WorkoutCaloriesOf converts it for the record.
// Fields a path does not reach keep what the caller had in them.
std::int64_t FillWorkoutFromAnalysis(int index, CWorkout& w) {
  IHrmCom& com = GetHrmCom();
  int family = g_hrmState.Family();
  if (family == 27) com.AnalyzeFile_Fitness(index);
  else com.AnalyzeFile(index, 0);
  auto p = [&](int id) { return com.GetRecParam(id); };

  w.Date = HrmDateTimeToCTime(p(9), p(10) / 10);
  const int durationMs = p(11);
  const int durationSec = RoundToInt(durationMs / 1000.0);
  w.Duration = CTimeSpan(durationSec);
  w.Workout_Data |= 0x2;
  const std::int64_t energy = p(80);
  w.Calories = WorkoutCaloriesOf(energy);
  w.Fat = WorkoutFatOf(w.Calories);
  w.HR = static_cast<std::int16_t>(p(36));
  w.HR_Max = static_cast<std::int16_t>(p(37));
  // Both values must be nonzero, and 134 is a percentage: a heart rate of 150 with 90 becomes 135.
  if ((family == 31 || family == 32) && p(133) != 0 && p(134) != 0) {
    // In double: a large factor would overflow the product in int.
    w.HR = static_cast<std::int16_t>(RoundToInt(w.HR * static_cast<double>(p(134)) / 100.0));
    w.HR_Max = static_cast<std::int16_t>(RoundToInt(w.HR_Max * static_cast<double>(p(134)) / 100.0));
  }
  // The zone shares below divide by the duration. Zones, distance and pace stay untouched here.
  if (durationMs == 0) return energy;

  // The zone with the most time (the last on ties), and its share.
  auto bestZone = [&](std::initializer_list<int> ids, int& k, int& time) {
    k = -1;
    time = 0;
    int i = 0;
    for (int id : ids) {
      int t = p(id);
      // A zone without time cannot win, so k stays -1 when they are all empty. Times of 600, 900
      // and 900 give k = 2.
      if (t > 0 && t >= time) k = i, time = t;
      ++i;
    }
    return k >= 0;
  };
  int k, time;
  if (InRange(family, 25, 27)) {
    // Here k runs from 0 to 2, giving zones 2 to 4 and exertions 3 down to 1.
    if (!bestZone({70, 73, 76}, k, time)) return energy;
    w.Zone = static_cast<std::int16_t>(k + 2);
    w.Exertion = static_cast<std::int16_t>(3 - k);
    // The time is in tenths of a second, so the first 100 makes it milliseconds and the last makes
    // a percentage: 9000 in an exercise of 1800000 ms gives 50.
    w.Pct = static_cast<float>(time * 100.0 / durationMs * 100.0);
  } else if (family == 30) {
    // Without a zone this family still goes on to distance and pace, unlike the branch above.
    if (bestZone({125, 126, 127, 128, 129}, k, time)) {
      w.Zone = static_cast<std::int16_t>(k + 1);
      w.Exertion = static_cast<std::int16_t>(4 - k);
      w.Pct = static_cast<float>(time * 100.0 / durationMs * 100.0);
    }
    w.Distance = ConvertDistanceToPreferredUnit(kDistanceMetres, p(38) / 10.0f);
    if (w.Distance != 0) {
      w.Distance_Unit = g_currentProfile.PrefUnits != 0 ? 1 : 0;
      // A value of 40 means 4.0 and gives a pace of 250; 0 would divide by zero, so the pace is
      // left alone.
      if (p(135) != 0) {
        w.Pace = static_cast<float>(1000.0 / (p(135) / 10.0));
        w.Pace_Unit = g_currentProfile.PrefUnits == 1 ? 5 : 4;
      }
    }
  } else if (family == 31 || family == 32) {
    // The distance stays in the monitor's own unit, miles when value 8 is nonzero. Pace then holds
    // metres per second: 10.0 km in 2500 s gives 10000 / 2500 = 4.
    w.Distance = p(38) / 10.0f;
    const double perUnit = p(8) != 0 ? 1609.344 : 1000.0;
    w.Distance_Unit = w.Pace_Unit = p(8) != 0 ? 0 : 1;
    // A duration that rounds to no second has no pace.
    w.Pace = durationSec > 0 ? static_cast<float>(w.Distance * perUnit / durationSec) : 0.0f;
  }
  return energy;
}

// Fills the samples as beats a minute, whatever the recording held. When loading fails the earlier
// lists in the summary stay; when the counts do not fit they are already emptied.
bool ReadExerciseSamples(HRMWND wnd, SHrmExerciseSummary& summary) {
  IHrmCom& com = GetHrmCom();
  com.SetComText(2, "Reading exercises...");
  int family = g_hrmState.Family();
  bool ok;
  if (IsSoundAnalysedFamily(family)) ok = true;
  else if (InRange(family, 11, 13) || InRange(family, 20, 23)) ok = com.AnalyzeFile(summary.Index, 4) != 0;
  else if (InRange(family, 30, 38)) ok = com.ReadExerciseFile(wnd, summary.Index, 0) != 0;
  else ok = false;
  if (!ok) return false;
  const bool rr = com.GetRecParam(12) == CHrmFile::kRRInterval;
  const int n = com.GetNbrOfHRMSamples();
  const int laps = com.GetNbrOfIntTimes();
  summary.Samples.clear();
  summary.LapEnds.clear();
  summary.SampleTenths = 0;
  // Must precede the assign, where a negative count would turn into a huge size.
  if (!DownloadCountsFit(com, n, laps)) return false;
  summary.Samples.assign(n, 0);
  std::int64_t rrMs = 0;
  for (int i = 0; i < n; ++i) {
    int value = com.GetHRMSamples(1, i);
    // Summed before the interval is turned into a rate, as the length of an R-R recording is the
    // sum of its beats.
    if (rr && value > 0) rrMs += value;
    // 800 ms becomes 75 beats a minute. An interval of 200 ms gives 300 and is held to 255, a
    // negative one is set to 255, and 0 stays 0.
    if (rr && value != 0) value = value > 0 ? 60000 / value : 255;
    summary.Samples[i] = static_cast<std::uint8_t>(std::clamp(value, 0, 255));
  }
  // Both forms end in tenths of a second: 720 samples at 5 seconds give 36000, one hour.
  summary.SampleTenths = rr ? rrMs / 100 : std::int64_t{n} * std::max(com.GetRecParam(12), 0) * 10;
  // A single lap leaves LapEnds empty.
  if (laps > 1)
    for (int i = 0; i < laps; ++i) summary.LapEnds.push_back(com.GetIntTimeData(i, 601) / 10);
  return true;
}

// The duration is in seconds and is multiplied by 10 to match SampleTenths. An exercise without
// samples answers false.
bool EndsBeforeItsDuration(const SHrmExerciseSummary& summary) {
  return !summary.Samples.empty() &&
         SamplesEndBeforeLength(summary.SampleTenths, summary.Info.Interval,
                                std::int64_t{summary.Info.Duration} * 10);
}

// Works in place in two passes: gaps between valid samples are filled on a straight line, then an
// R-R recording has its outliers replaced. Invalid samples before the first valid one or after the
// last have nothing to lean on and stay.
void CleanHeartRateSamples(std::vector<std::uint8_t>& v, bool rr) {
  const int n = static_cast<int>(v.size());
  int a = -1;  // the last valid sample
  for (int i = 0; i < n; ++i) {
    if (!IsValidHR(v[i])) continue;
    // Between 120 and 150 with two invalid samples, the gap becomes 130 and 140.
    if (a >= 0 && i - a > 1) {
      for (int j = a + 1; j < i; ++j) {
        float value = v[a] + static_cast<float>(v[i] - v[a]) * static_cast<float>(j - a) /
                                 static_cast<float>(i - a);
        v[j] = static_cast<std::uint8_t>(RoundToInt(value));
      }
    }
    a = i;
  }
  // The window reaches from i - 3 to i + 4, so 8 samples are the fewest that allow one step, at i
  // = 3.
  if (!rr || n < 8) return;
  for (int i = 3; i <= n - 5; ++i) {
    // The sample before may already have been replaced, so the jump is measured from the cleaned
    // value.
    if (std::abs(v[i] - v[i - 1]) <= 4) continue;
    // The sample itself and the one after it are left out, so a spike two samples wide does not
    // pull the mean. With 100 all around, a 140 is replaced by 100.
    int sum = v[i - 3] + v[i - 2] + v[i - 1] + v[i + 2] + v[i + 3] + v[i + 4];
    int m = static_cast<int>(sum / 6.0 + 0.5);
    if (std::abs(v[i] - m) > 4) v[i] = static_cast<std::uint8_t>(m);
  }
}

void SetDownloadWriterForTesting(std::function<bool(CHrmFileEx&)> writer) {
  g_downloadWriter = std::move(writer);
}

// Two ways lead to the file. For most families the library saves it and it is read back into the
// model; for the sound families the model is built here from single values and written out.
bool WriteDownloadedExerciseFile(int index, const SHrmExerciseSummary& summary, CHrmFileEx& file,
                                 const std::string& path, std::string* reason) {
  IHrmCom& com = GetHrmCom();
  const int family = g_hrmState.Family();
  auto p = [&](int id) { return com.GetRecParam(id); };
  // The failure's text: in the caller's box when it asks for it, else in one
  // shown here.
  auto fail = [&](const std::string& text) {
    if (reason != nullptr)
      *reason = text;
    else
      UiMessageBox(text, MB_OK | MB_ICONERROR);
    return false;
  };
  const std::string which = "Exercise " + std::to_string(index + 1) + " of the monitor";
  if (!IsSoundAnalysedFamily(family)) {
    // Families outside these ranges go straight to saving, without an analysis call.
    if ((InRange(family, 11, 13) || InRange(family, 20, 23)) && !com.AnalyzeFile(index, 0))
      return fail("A data analysis occurred.\n\n" + which +
                  " could not be analysed: its recording is damaged or incomplete.");
    // The save has to succeed first, as the open reads the file it made.
    if (com.SaveExerciseHRM(nullptr, path.c_str(), 0) == 0 ||
        !file.OpenExerciseFile(CExerciseFile::modeRead, path))
      return fail(path + "\n\nThe file could not be opened.");
    const bool read = file.ReadExerciseFile();
    file.Close();
    if (!read)
      return fail(path + "\n\nThe file could not be analyzed.\n\n" +
                  CHrmFile::DescribeReadFailure(path, false));
    // Set after the read so that the library's values stand over whatever the read left. The
    // temperature comes in tenths: 218 becomes 22.
    file.m_nCalories = p(80);
    file.m_nTemperature = RoundToInt(p(81) / 10.0);
    return true;
  }

  const SHRMEXESUMMARY& s = summary.Info;
  // Laps and samples are appended below, so what the object held before has to go first.
  file.ResetModel();
  file.m_strVersion = "106";
  file.m_nMonitor = family;
  file.m_bHR = 1;
  file.m_bSpeed = s.HasSpeed;
  file.m_bCadence = s.HasCadence;
  file.m_bAltitude = s.HasAltitude;
  file.m_bPower = s.HasPower;
  file.m_bUSUnits = p(8);
  int y, mo, d, h, mi, sec;
  // Date, start time and channel flags come from the summary, which must therefore have been
  // filled by ReadExerciseSummary.
  HrmDateToParts(s.Date, y, mo, d);
  HrmTimeToParts(s.StartTime, h, mi, sec);
  file.m_stStart = SYSTEMTIME{};
  file.m_stStart.wYear = static_cast<WORD>(y);
  file.m_stStart.wMonth = static_cast<WORD>(mo);
  file.m_stStart.wDay = static_cast<WORD>(d);
  file.m_stStart.wHour = static_cast<WORD>(h);
  file.m_stStart.wMinute = static_cast<WORD>(mi);
  file.m_stStart.wSecond = static_cast<WORD>(sec);
  // Milliseconds to tenths of a second.
  file.m_nLength = p(11) / 100;
  file.m_nInterval = p(12);
  for (int i = 0; i < 3; ++i) file.m_nTimer[i] = p(21 + i);
  file.m_limits.assign(3, SHRLIMIT{});
  for (int i = 0; i < 3; ++i) {
    // The limits lie in pairs, upper before lower: 13 and 14, 15 and 16, 17 and 18. The durations
    // follow three to a limit, from 69 to 77.
    file.m_limits[i].Lower = p(14 + 2 * i);
    file.m_limits[i].Upper = p(13 + 2 * i);
    // The monitor counts in tenths of a second; the file holds seconds.
    for (int j = 0; j < 3; ++j) file.m_limits[i].Durations[j] = RoundToInt(p(69 + 3 * i + j) / 10.0);
  }
  // Relies on the user record having been read into g_hrmState when the link was set up.
  const SHRMUSER& user = g_hrmState.Settings.User;
  file.m_nVO2max = user.VO2max;
  file.m_nWeight = user.WeightKg > 0 ? user.WeightKg : user.WeightLbs;
  file.m_strName = RecordText(user.Name, sizeof user.Name);
  file.m_nCalories = p(80);
  file.m_nTripDistance = p(38);
  file.m_nTripAscent = p(39);
  file.m_nTripAvgAltitude = p(41);
  file.m_nTripMaxAltitude = p(42);
  file.m_nTripAvgSpeed = p(43);
  file.m_nTripMaxSpeed = p(44);
  file.m_zoneLimits = BuildHrmZoneLimits(GetProfileHrmZones());

  // Pairs a lap element with the number GetIntTimeData takes for it. 611 fills both 8 and 21;
  // elements not listed keep the value SLAP starts with.
  static const std::pair<int, int> kLapIds[] = {
      {0, 601},  {1, 607},  {2, 608},  {3, 609},  {4, 610},  {5, 625},  {6, 627},  {7, 626},
      {8, 611},  {9, 613},  {10, 615}, {14, 636}, {15, 604}, {16, 603}, {18, 617}, {19, 621},
      {21, 611}, {22, 612}, {23, 614}, {24, 616}, {25, 618}, {26, 619}, {27, 624}};
  const int laps = com.GetNbrOfIntTimes();
  const int n = com.GetNbrOfHRMSamples();
  // Checked before the path is opened for writing, so a damaged download leaves an existing file
  // as it was.
  if (!DownloadCountsFit(com, n, laps))
    return fail("A data analysis occurred.\n\n" + which + " gives " + std::to_string(n) +
                " samples and " + std::to_string(laps) +
                " laps, more than its length holds: the download is damaged.");
  for (int k = 0; k < laps; ++k) {
    SLAP lap;
    for (auto [element, id] : kLapIds) lap[element] = com.GetIntTimeData(k, id);
    // Keeps the two lowest bits: 6 becomes 2.
    lap[5] &= 3;
    file.m_laps.push_back(lap);
  }
  file.ComputeLapStatsFromLaps();

  const bool rr = file.m_nInterval == CHrmFile::kRRInterval;
  // Zero samples are skipped for the lowest rate, so it stays 250 when no sample has a heart rate.
  int rest = 250, maxHR = 0;
  for (int k = 0; k < n; ++k) {
    SSAMPLE sample;
    int hr = com.GetHRMSamples(1, k);
    if (rr) {
      // The interval itself is kept before hr becomes a rate: 750 ms is stored as RR and gives 80.
      sample.RR = static_cast<std::uint16_t>(std::clamp(hr, 0, 65535));
      hr = hr > 0 ? std::min(60000 / hr, 255) : 0;
    }
    sample.HR = static_cast<std::uint8_t>(std::clamp(hr, 0, 255));
    // Channels 2 to 7 are asked for only when the summary says they were recorded.
    if (s.HasSpeed) sample.Speed = static_cast<std::uint16_t>(com.GetHRMSamples(2, k));
    if (s.HasCadence) sample.Cadence = static_cast<std::uint8_t>(com.GetHRMSamples(3, k));
    if (s.HasAltitude) sample.Altitude = static_cast<std::int16_t>(com.GetHRMSamples(4, k));
    if (s.HasPower) {
      sample.Power = static_cast<std::uint16_t>(com.GetHRMSamples(5, k));
      sample.Balance = static_cast<std::uint8_t>(com.GetHRMSamples(6, k));
      sample.PedallingIndex = static_cast<std::uint8_t>(com.GetHRMSamples(7, k));
    }
    if (sample.HR > 0) rest = std::min<int>(rest, sample.HR);
    maxHR = std::max<int>(maxHR, sample.HR);
    file.m_samples.push_back(sample);
  }
  file.m_nRestHR = rest;
  file.m_nMaxHR = maxHR;

  struct stat st {};
  // Asked before the open, which creates the file and would hide whether it was there before.
  const bool existed = stat(path.c_str(), &st) == 0;
  if (!file.OpenExerciseFile(CExerciseFile::modeCreateWrite, path))
    return fail(path + "\n\nThe file could not be opened.");
  const bool written = g_downloadWriter ? g_downloadWriter(file) : file.WriteHrm();
  if (!written) {
    file.Close();
    // Only a regular file this call created is removed.
    if (!existed && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) unlink(path.c_str());
    return fail(path + "\n\nThe file could not be opened.");
  }
  return true;
}
