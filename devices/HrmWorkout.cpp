#include "devices/HrmWorkout.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "core/text/NumberHelpers.h"
#include "core/text/Units.h"
#include "core/records/Workout.h"
#include "core/records/WorkoutSet.h"
#include "devices/FileIdentity.h"
#include "devices/HrmProfile.h"
#include "devices/LapFigures.h"
#include "platform/Time.h"
#include "platform/UiService.h"

namespace {

constexpr int kMaxCountedZones = 10;

// The zones' rule: the first zone whose high is at or above the rate (a zone
// holds its low and its high), else the top zone; 1 without zones. A rate
// below the first zone's low is in no zone: 0.
int ZoneOfHeartRate(const std::vector<SHrmZoneBounds>& zones, int bpm) {
  if (zones.empty()) return 1;
  if (bpm < zones.front().Low) return 0;
  const int count = static_cast<int>(zones.size());
  for (int i = 0; i < count - 1; ++i)
    if (bpm <= zones[static_cast<std::size_t>(i)].High) return i + 1;
  return count;
}

CTime StartOf(const CHrmFile& file) {
  const SYSTEMTIME& st = file.m_stStart;
  return CTime(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond);
}

HrmWriteHook& WriteHook() {
  static HrmWriteHook hook;
  return hook;
}

void ShowNotOpened(const std::string& path) {
  UiMessageBox(path + "\n\nThe file could not be opened.", MB_OK | MB_ICONERROR);
}

constexpr double kMetresPerFoot = 0.3048;
constexpr double kKmPerMile = 1.609344;
// The effort of a workout whose heart rates all lie below the first zone:
// the lightest ("Light").
constexpr std::int16_t kLightestExertion = 4;

// The temperature (tenths of a degree) of the last lap that holds one: a
// lap row of 0 holds none, so a ride in the cold whose last row is empty
// keeps the one its laps measured.
int LastLapTemperature(const std::vector<SLAP>& laps) {
  for (auto it = laps.rbegin(); it != laps.rend(); ++it)
    if ((*it)[SLAP::kTemperature] != 0) return (*it)[SLAP::kTemperature];
  return 0;
}

// Values kept in a byte or a short are held at the end of its range,
// never wrapped.
BYTE ClampedByte(int value) { return static_cast<BYTE>(std::clamp(value, 0, 255)); }
std::int16_t ClampedShort(double value) {
  return static_cast<std::int16_t>(std::clamp(std::round(value), -32768.0, 32767.0));
}

// What a distance or speed of the file is multiplied by to be in the
// profile's units, whichever the file's: a file in US units gives a metric
// profile km and km/h, a metric file a profile in US units miles and mph (as
// a TCX run does).
double LengthToProfile(const CHrmFile& file) {
  const bool usProfile = ProfileUsesUsUnits();
  if (file.m_bUSUnits && !usProfile) return kKmPerMile;
  if (!file.m_bUSUnits && usProfile) return 1.0 / kKmPerMile;
  return 1.0;
}
// The workout's distance and pace unit of the profile: 0 miles, 1 km.
std::int16_t ProfileLengthUnit() { return ProfileUsesUsUnits() ? 0 : 1; }

bool ReadInput(const std::string& path, CHrmFile& file) {
  if (!file.OpenExerciseFile(CExerciseFile::modeRead, path)) return false;
  const bool ok = file.ReadExerciseFile();
  file.Close();
  return ok;
}

// Two recordings join into one file only at the same interval and units.
bool RecordedAlike(const CHrmFile& first, const CHrmFile& second) {
  return first.m_nInterval == second.m_nInterval && first.m_bUSUnits == second.m_bUSUnits;
}

}  // namespace

int CHrmFile::FillWorkout(CWorkout& workout, std::vector<CWorkoutSet>* sets) {
  workout.Date = StartOf(*this);
  workout.Duration = CTimeSpan(RoundedSeconds(m_nLength, 10));

  // The figures of what the length covers: samples recorded past it (a
  // header of 54:25 over hours of samples) would outweigh the workout.
  const std::size_t covered = GetCoveredSampleCount();
  std::vector<SSAMPLE> coveredCopy;
  if (covered < m_samples.size()) coveredCopy.assign(m_samples.begin(), m_samples.begin() + static_cast<std::ptrdiff_t>(covered));
  const std::vector<SSAMPLE>& samples = covered < m_samples.size() ? coveredCopy : m_samples;
  CSampleSetStats stats;
  for (const SSAMPLE& s : samples) stats.AddSample(s);
  stats.Finish(m_nLength);

  workout.HR = static_cast<std::int16_t>(stats.AvgHR);
  workout.HR_Max = static_cast<std::int16_t>(stats.MaxHR);
  workout.HR_Min = static_cast<std::int16_t>(stats.MinHR);
  // Heights are stored in metres in either unit system: a file in US
  // units has them in feet, kept so that they read back as the file says.
  const double height = m_bUSUnits ? kMetresPerFoot : 1.0;
  const double ascent = m_nTripAscent != 0 ? m_nTripAscent : stats.Ascent;
  workout.SetKeptAscent(m_bUSUnits ? HeightFromFeet(RoundToInt(ascent)) : SKeptHeight{ClampedShort(ascent), 0});

  ComputeWorkoutZone(*this, workout, samples, m_nInterval);

  // The record holds whole kcal in 16 bits: more is kept at the most it
  // holds, and the fat burnt follows the value kept.
  workout.Calories = WorkoutCaloriesOf(m_nCalories);
  workout.Workout_Data |= 0x02;
  workout.Fat = WorkoutFatOf(workout.Calories);

  ComputeWorkoutDistance(stats, *this, workout);

  // The file's temperature is its last lap's that holds one, with or
  // without lap rows (a merged file too).
  if (!m_laps.empty()) m_nTemperature = RoundToInt(LastLapTemperature(m_laps) / 10.0);

  if (sets) {
    // Each lap's figures by the one rule of devices/LapFigures.h, in the
    // file's units: heights become metres as the workout's do, lengths the
    // profile's, whichever the file's.
    const double length = LengthToProfile(*this);
    const std::vector<SLapFigures> figures = HrmLapFigures(*this);
    std::int64_t prevEnd = 0;
    for (std::size_t i = 0; i < m_laps.size(); ++i) {
      const SLAP& lap = m_laps[i];
      const SLapFigures& f = figures[i];
      CWorkoutSet set;
      set.Date = workout.Date;
      set.Set_Index = static_cast<std::int16_t>(i);
      // Laps of a downloaded exercise come from the monitor unchecked: the
      // difference is taken in 64 bits.
      set.Duration = CTimeSpan(LapSeconds(lap[SLAP::kEndTime], prevEnd, 10));
      SetLapHundredths(set, (lap[SLAP::kEndTime] - prevEnd) * 10);
      prevEnd = lap[SLAP::kEndTime];
      set.Reps[0] = ClampedByte(f.avgHR);
      set.Reps[1] = ClampedByte(f.maxHR);
      set.Reps[4] = ClampedByte(lap[SLAP::kCadence]);
      SetLapHeights(set, f.altitude * height, f.ascent * height);
      set.Weights[0] = static_cast<float>(f.speed * length);
      // The lap's distance in tenths of the profile's unit.
      set.Weights[1] = static_cast<float>(f.distance * 10.0 * length);
      sets->push_back(set);
    }
  }

  // Temperatures are stored in degrees Celsius in either unit system: a
  // file in US units has them in Fahrenheit, kept so that they read back as
  // the file says (32 F too). A temperature of 0 is the file's none, in
  // either unit: a file without one keeps none rather than 0 F turned into
  // -18 C.
  workout.Weather = 0;
  if (m_nTemperature == 0)
    workout.SetTemperature(0);
  else
    workout.SetKeptTemperature(m_bUSUnits ? TemperatureFromFahrenheit(m_nTemperature)
                                          : TemperatureFromCelsius(m_nTemperature));
  return 1;
}

std::int16_t WorkoutCaloriesOf(std::int64_t kcal) {
  return static_cast<std::int16_t>(std::clamp<std::int64_t>(kcal, 0, 32767));
}

std::string DescribeCutCalories(std::int64_t kcal) {
  const std::int16_t kept = WorkoutCaloriesOf(kcal);
  if (kept == kcal) return "";
  return "The file's energy of " + std::to_string(kcal) +
         " kcal does not fit a workout's Calories field (0 to 32767 kcal): the workout keeps " +
         std::to_string(kept) + " kcal.";
}

std::int16_t ExertionOfZone(int zone, int zoneCount) {
  if (zone <= 0) return kLightestExertion;
  const int n = std::max(1, zoneCount);
  const int exertion = RoundToInt(static_cast<double>(n - zone) / n * 5.0);
  return static_cast<std::int16_t>(std::clamp(exertion, 0, static_cast<int>(kLightestExertion)));
}

std::int64_t RoundedSeconds(std::int64_t units, int unitsPerSecond) {
  const std::int64_t half = unitsPerSecond / 2;
  // Floor division of units + half: halves go up on either side of 0.
  const std::int64_t shifted = units + half;
  const std::int64_t seconds = shifted / unitsPerSecond;
  return shifted % unitsPerSecond < 0 ? seconds - 1 : seconds;
}

std::int64_t LapSeconds(std::int64_t endUnits, std::int64_t previousEndUnits, int unitsPerSecond) {
  return RoundedSeconds(endUnits - previousEndUnits, unitsPerSecond);
}

float WorkoutFatOf(std::int16_t calories) {
  return static_cast<float>(calories / 3500.0 / 2.20459);
}

void ComputeWorkoutZone(const CHrmFile& /*file*/, CWorkout& workout,
                        const std::vector<SSAMPLE>& samples, int interval) {
  if (workout.HR == 0) {
    workout.HR_Min = 0;
    workout.Exertion = 2;
    return;
  }
  const std::vector<SHrmZoneBounds> zones = GetProfileHrmZones();
  std::array<int, kMaxCountedZones> counts{};
  int pauses = 0;
  for (const SSAMPLE& s : samples) {
    // A heart rate of 0 is "no value": it belongs to no zone, nor to the whole.
    if (s.HR == 0) {
      ++pauses;
      continue;
    }
    const int zone = ZoneOfHeartRate(zones, s.HR);
    if (zone >= 1 && zone <= kMaxCountedZones) ++counts[static_cast<std::size_t>(zone - 1)];
  }
  // Heart rates below the first zone are in none (ZoneOfHeartRate gives 0):
  // they count in the whole, never as zone 1. Ties go to the lower zone;
  // with no heart rate in any zone the workout has none (0).
  int dominant = 0;
  int most = 0;
  for (int z = 1; z <= kMaxCountedZones; ++z) {
    if (counts[static_cast<std::size_t>(z - 1)] > most) {
      dominant = z;
      most = counts[static_cast<std::size_t>(z - 1)];
    }
  }
  workout.Zone = static_cast<std::int16_t>(dominant);
  workout.Exertion = ExertionOfZone(dominant, static_cast<int>(zones.size()));

  const double duration = static_cast<double>(workout.Duration.GetTotalSeconds());
  if (duration > 0) {
    double perSample = interval;
    if (interval == CHrmFile::kRRInterval)
      perSample = samples.empty() ? 0.0 : duration / static_cast<double>(samples.size());
    const double measured = duration - pauses * perSample;
    const double pct = measured > 0 ? most * perSample / measured * 100.0 : 0.0;
    workout.Pct = static_cast<float>(std::min(pct, 100.0));
  }
}

void ComputeWorkoutDistance(const CSampleSetStats& stats, const CHrmFile& file,
                            CWorkout& workout) {
  const double seconds = static_cast<double>(workout.Duration.GetTotalSeconds());
  const std::int16_t unit = ProfileLengthUnit();
  const double factor = LengthToProfile(file);
  if (file.m_nTripDistance != 0) {
    workout.Distance = static_cast<float>(file.m_nTripDistance / 10.0 * factor);
    workout.Distance_Unit = unit;
  } else if (stats.MaxSpeed > 0) {
    // The samples' own distance, not their average cut to whole tenths of
    // km/h times the duration.
    workout.Distance = static_cast<float>(file.GetSamplesDistance() * factor);
    workout.Distance_Unit = unit;
  }
  if (workout.Distance != 0 && seconds != 0) {
    workout.Pace = static_cast<float>(
        ConvertDistanceToMeters(workout.Distance, workout.Distance_Unit) / seconds);
    workout.Pace_Unit = unit;
  }
}

std::string GetNextHrmFileNameForWorkout(const CWorkout& workout, int& number) {
  const CTime& d = workout.Date;
  return GetNextHrmFileName(d.GetYear() * 10000 + d.GetMonth() * 100 + d.GetDay(), number);
}

void SetHrmMergeWriteHookForTesting(HrmWriteHook hook) { WriteHook() = std::move(hook); }

bool HrmFileMergesWithWorkout(const CWorkout& workout, const CHrmFile& file) {
  std::string path;
  CHrmFileEx existing;
  if (!workout.GetHeartRateFilePath(path) || !ReadInput(path, existing)) return true;
  return RecordedAlike(existing, file);
}

bool MergeHrmFiles(const std::string& firstPath, const std::string& secondPath,
                   const std::string& mergedPath, CWorkout* workout) {
  CHrmFileEx first;
  CHrmFileEx second;
  if (!ReadInput(firstPath, first)) {
    ShowNotOpened(firstPath);
    return false;
  }
  if (!ReadInput(secondPath, second)) {
    ShowNotOpened(secondPath);
    return false;
  }
  if (!RecordedAlike(first, second)) return false;

  CHrmFileEx merged;
  merged.m_strVersion = first.m_strVersion;
  merged.m_nMonitor = first.m_nMonitor;
  merged.m_bHR = first.m_bHR;
  merged.m_bSpeed = first.m_bSpeed;
  merged.m_bCadence = first.m_bCadence;
  merged.m_bAltitude = first.m_bAltitude;
  merged.m_bPower = first.m_bPower;
  merged.m_bPowerBalance = first.m_bPowerBalance;
  merged.m_bPedallingIndex = first.m_bPedallingIndex;
  merged.m_bUSUnits = first.m_bUSUnits;
  merged.m_strDate = first.m_strDate;
  merged.m_strStartTime = first.m_strStartTime;
  merged.m_stStart = first.m_stStart;
  merged.m_nInterval = first.m_nInterval;
  merged.m_nVO2max = first.m_nVO2max;
  merged.m_strName = first.m_strName;
  merged.m_limits = first.m_limits;
  for (int& timer : merged.m_nTimer) timer = 0;
  merged.m_zoneLimits.clear();

  merged.m_nLength = first.m_nLength + second.m_nLength;
  merged.m_nCalories = first.m_nCalories + second.m_nCalories;
  merged.m_nTripDistance = first.m_nTripDistance + second.m_nTripDistance;
  merged.m_nTripAscent = first.m_nTripAscent + second.m_nTripAscent;
  merged.m_nTripAvgAltitude = std::max(first.m_nTripAvgAltitude, second.m_nTripAvgAltitude);
  merged.m_nTripMaxAltitude = std::max(first.m_nTripMaxAltitude, second.m_nTripMaxAltitude);
  merged.m_nTripMaxSpeed = std::max(first.m_nTripMaxSpeed, second.m_nTripMaxSpeed);
  merged.m_nTripOdometer = std::max(first.m_nTripOdometer, second.m_nTripOdometer);
  // A merged length of 0 has no average speed (rather than a division by 0).
  if (merged.m_nLength > 0) {
    const double kmh = merged.m_nTripDistance / 10.0 * 60.0 / (merged.m_nLength / 600.0);
    merged.m_nTripAvgSpeed = static_cast<int>(std::trunc(kmh)) * 128;
  } else {
    merged.m_nTripAvgSpeed = 0;
  }
  merged.m_nRestHR = std::min(first.m_nRestHR, second.m_nRestHR);
  merged.m_nMaxHR = std::max(first.m_nMaxHR, second.m_nMaxHR);

  merged.m_laps = first.m_laps;
  for (SLAP lap : second.m_laps) {
    lap[SLAP::kEndTime] += first.m_nLength;
    merged.m_laps.push_back(lap);
  }
  if (first.m_lapMetres.size() == first.m_laps.size() &&
      second.m_lapMetres.size() == second.m_laps.size()) {
    merged.m_lapMetres = first.m_lapMetres;
    merged.m_lapMetres.insert(merged.m_lapMetres.end(), second.m_lapMetres.begin(),
                              second.m_lapMetres.end());
  } else {
    merged.m_lapMetres.clear();
  }
  merged.ComputeLapStatsFromLaps();
  // The second recording starts where the first one's length ends: samples
  // the first holds past its length would push it later and count in its
  // time.
  const auto firstCovered = static_cast<std::ptrdiff_t>(first.GetCoveredSampleCount());
  merged.m_samples.assign(first.m_samples.begin(), first.m_samples.begin() + firstCovered);
  merged.m_samples.insert(merged.m_samples.end(), second.m_samples.begin(), second.m_samples.end());

  if (workout) merged.FillWorkout(*workout, nullptr);

  bool written = false;
  SFileId created;
  if (WriteHook()) {
    written = WriteHook()(merged, mergedPath);
    created = IdOf(mergedPath);
  } else if (merged.OpenExerciseFile(CExerciseFile::modeCreateWrite, mergedPath)) {
    created = IdOf(mergedPath);
    written = merged.WriteHrmForProfile();
  }
  if (!written) {
    RemoveIfSame(mergedPath, created);
    ShowNotOpened(mergedPath);
    return false;
  }
  return true;
}

bool MergeWorkoutFiles(CWorkout& workout, const std::string& newPath, bool existingFirst,
                       std::string& mergedPath,
                       const std::function<std::string(const std::string&)>& writeUnder) {
  std::string existing;
  if (!workout.GetHeartRateFilePath(existing)) {
    ShowNotOpened(existing);
    return false;
  }
  // The merged file is named after the Date the workout is stored with: its
  // own Date when its file goes first, else the new exercise's start.
  const CTime keptDate = workout.Date;
  CWorkout named;
  named.Date = workout.Date;
  if (!existingFirst) {
    CHrmFileEx added;
    if (!ReadInput(newPath, added)) {
      ShowNotOpened(newPath);
      return false;
    }
    named.Date = StartOf(added);
  }
  int number = 0;
  const std::string target = GetNextHrmFileNameForWorkout(named, number);
  if (number < 1) return false;
  const std::string& first = existingFirst ? existing : newPath;
  const std::string& second = existingFirst ? newPath : existing;
  const std::string written = writeUnder ? writeUnder(target) : target;
  if (written.empty()) {
    ShowNotOpened(target);
    return false;
  }
  if (!MergeHrmFiles(first, second, written, &workout)) return false;
  if (existingFirst) workout.Date = keptDate;
  workout.Workout_Data = (workout.Workout_Data & ~kWorkoutHrmNumberMask) |
                         (static_cast<DWORD>(number) << 8) | 0x02;
  mergedPath = target;
  return true;
}
