#include "devices/gui/GarminRunSave.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <strings.h>

#include "core/system/GlobalState.h"
#include "core/system/SystemError.h"
#include "core/text/NumberHelpers.h"
#include "core/profile/ProfileSettings.h"
#include "core/profile/TrainingZones.h"
#include "core/text/Units.h"
#include "core/profile/UserProfile.h"
#include "core/db/WorkoutRS.h"
#include "core/db/WorkoutStoreRider.h"
#include "core/doc/ZynDoc.h"
#include "core/records/WorkoutSet.h"
#include "devices/GarminData.h"
#include "devices/HrmWorkout.h"
#include "devices/LapFigures.h"
#include "devices/gui/DeviceFeatures.h"
#include "devices/gui/ExistingWorkoutDlg.h"
#include "devices/gui/HrmImport.h"
#include "devices/gui/ImportedFile.h"
#include "platform/UiService.h"

namespace {

// A track file that could not be written: its path, and where the system
// said why, its folder and what the system said, as a failed store of the
// diary tells it.
std::string GpsFileFailureText(const std::string& path, int error) {
  std::string text = path + "\n\nThe GPS file could not be written.";
  if (error != 0)
    text += "\n\n" + std::filesystem::path(path).parent_path().string() + "\n\n" +
            SystemErrorText(error);
  return text;
}

bool ValidRun(const CGarminData& data, int runIndex) {
  return runIndex >= 0 && static_cast<std::size_t>(runIndex) < data.m_arrRuns.size();
}

// The run's samples or laps as an index range inside the arrays ([first,
// end)); empty when the run's range lies outside them.
std::pair<std::size_t, std::size_t> RangeOf(std::int32_t first, std::int32_t last, std::size_t size) {
  if (first < 0 || last < first || static_cast<std::size_t>(last) >= size) return {0, 0};
  return {static_cast<std::size_t>(first), static_cast<std::size_t>(last) + 1};
}

// A track file of the workout's name kept aside while the new one is
// written: back in place unless the workout was stored. Its name carries
// the Last_Modified of the workout the diary holds at that Date (0: none),
// and the store makes sure the stored workout's differs: after a kill the
// diary tells whether the new track was stored (devices/gui/ImportedFile.h).
class CTrackFileSwap {
 public:
  CTrackFileSwap(std::string path, std::int64_t diaryStamp)
      : m_path(std::move(path)), m_stamp(diaryStamp) {}
  ~CTrackFileSwap() {
    if (!m_done) Restore();
  }
  // Moves an existing file aside; false when it could not be moved.
  bool MoveOldAside() {
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::symlink_status(m_path, ec))) return true;
    m_aside = ReplacedTrackName(m_path, m_stamp);
    std::filesystem::remove(m_aside, ec);
    std::filesystem::rename(m_path, m_aside, ec);
    if (ec) {
      m_aside.clear();
      errno = ec.value();
      return false;
    }
    return true;
  }
  bool MovedAside() const { return !m_aside.empty(); }
  std::int64_t Stamp() const { return m_stamp; }
  // The workout was stored: the old file goes.
  void Keep() {
    m_done = true;
    std::error_code ec;
    if (!m_aside.empty()) std::filesystem::remove(m_aside, ec);
  }
  // Not stored: the new file goes, the old one is back.
  void Restore() {
    m_done = true;
    std::error_code ec;
    std::filesystem::remove(m_path, ec);
    if (!m_aside.empty()) std::filesystem::rename(m_aside, m_path, ec);
  }

 private:
  std::string m_path;
  std::int64_t m_stamp;
  std::string m_aside;
  bool m_done = false;
};

// The Last_Modified of the workout the diary holds at date, 0 when none.
std::int64_t DiaryStampAt(CZynDoc& document, const CTime& date) {
  CWorkout current;
  const BOOL found = document.m_WorkoutRS.FindExactWorkout(date, current);
  document.m_WorkoutRS.Close();
  return found ? current.Last_Modified.GetTime() : 0;
}

// The workout and its lap rows as one change: an update drops the
// workout's old rows first.
bool StoreWithLapRows(CZynDoc& document, CWorkout& workout, std::vector<CWorkoutSet>& rows,
                      bool add) {
  CDiaryChange change(document.m_Database, "SaveGarminRun");
  bool ok = change.IsStarted();
  if (ok && !rows.empty()) {
    ok = document.m_Database.DeleteWorkoutSets(workout.Date) != 0;
    for (std::size_t i = 0; ok && i < rows.size(); ++i)
      ok = document.m_Database.StampAndAddWorkoutSet(rows[i]) != 0;
  }
  ok = ok && StoreImportedWorkout(document, workout, add);
  ok = ok && RunWorkoutStoreRider(workout);
  ok = ok && change.Commit();
  if (!ok) change.Rollback();
  return ok;
}

}  // namespace

void ComputeRunZoneFigures(const CGarminData& data, int runIndex, CWorkout& workout,
                           const CTrainingZones& zones) {
  if (workout.HR == 0) {
    workout.HR_Min = 0;
    workout.Exertion = 2;
    return;
  }
  if (!ValidRun(data, runIndex)) return;
  const SGARMINRUN& run = data.m_arrRuns[runIndex];
  const int zoneCount = std::max(1, zones.GetZoneCount());
  // A rate below the first zone's low is in no zone (0): it counts in the
  // whole, never as zone 1.
  const STRAININGZONE* firstZone = zones.GetZoneByNumber(1);
  const auto zoneOf = [&](int hr) {
    if (firstZone && hr < firstZone->nLow) return 0;
    return std::clamp(zones.GetZoneOfHeartRate(hr), 1, zoneCount);
  };
  std::vector<int> counts(zoneCount, 0);
  const auto [first, end] = RangeOf(run.firstSample, run.lastSample, data.m_arrSamples.size());
  // Pause marks (heart rate 0) are no time in any zone, nor in the whole.
  int measured = 0;
  for (std::size_t i = first; i < end; ++i) {
    const int hr = data.m_arrSamples[i].heartRate;
    if (hr == 0) continue;
    if (const int zone = zoneOf(hr); zone > 0) ++counts[zone - 1];
    ++measured;
  }
  // Without heart-rate samples, the zone of the average heart rate; else the
  // zone with most samples (ties to the lower), none when no sample is in one.
  int mainZone = zoneOf(workout.HR);
  if (measured > 0) {
    mainZone = 0;
    for (int z = 1; z <= zoneCount; ++z)
      if (counts[z - 1] > (mainZone > 0 ? counts[mainZone - 1] : 0)) mainZone = z;
  }
  workout.Zone = static_cast<std::int16_t>(mainZone);
  workout.Exertion = ExertionOfZone(mainZone, zoneCount);
  float pct = 0;
  if (measured > 0 && workout.Duration.GetTotalSeconds() > 0)
    pct = mainZone > 0 ? static_cast<float>(counts[mainZone - 1]) / static_cast<float>(measured) * 100.0f : 0.0f;
  workout.Pct = std::min(pct, 100.0f);
}

void ComputeRunZoneFigures(const CGarminData& data, int runIndex, CWorkout& workout) {
  CTrainingZones zones;
  GetTrainingZones(zones);
  ComputeRunZoneFigures(data, runIndex, workout, zones);
}

std::string RecordedWithNote(const std::string& deviceName, bool namedByFile) {
  if (namedByFile) return "Recorded with " + deviceName;
  // A device's description may carry the maker already ("Garmin
  // Forerunner 310XT"): it is not named twice.
  constexpr std::string_view kMaker = "Garmin";
  const bool named = deviceName.size() >= kMaker.size() &&
                     strncasecmp(deviceName.c_str(), kMaker.data(), kMaker.size()) == 0 &&
                     (deviceName.size() == kMaker.size() || deviceName[kMaker.size()] == ' ');
  return named ? "Recorded with " + deviceName : "Recorded with Garmin " + deviceName;
}

void FillWorkoutFromRun(const CGarminData& data, int runIndex, CWorkout& workout) {
  if (!ValidRun(data, runIndex)) return;
  const SGARMINRUN& run = data.m_arrRuns[runIndex];
  workout.Date = CTime(static_cast<std::int64_t>(run.startTime));
  workout.Calories = WorkoutCaloriesOf(run.calories);
  workout.Fat = WorkoutFatOf(workout.Calories);
  const std::int64_t seconds = RoundedSeconds(run.totalTime, 100);
  workout.Duration = CTimeSpan(seconds);
  workout.Distance = ConvertDistanceToPreferredUnit(2, run.distance);
  const std::int16_t unit = g_currentProfile.PrefUnits != 0 ? 1 : 0;
  workout.Distance_Unit = unit;
  workout.Pace_Unit = unit;
  workout.Pace = static_cast<float>(RunAverageSpeed(run));
  workout.HR = static_cast<std::int16_t>(run.avgHeartRate);
  workout.HR_Max = static_cast<std::int16_t>(run.maxHeartRate);
  workout.HR_Min = static_cast<std::int16_t>(run.minHeartRate);
  // The run's climbs from its points, as the viewer shows them (metres).
  const auto [first, end] = RangeOf(run.firstSample, run.lastSample, data.m_arrSamples.size());
  workout.SetKeptAscent({std::min(RunAscentOfPoints(data.m_arrSamples.data() + first, end - first), 32767), 0});
  ComputeRunZoneFigures(data, runIndex, workout);
  if (workout.Notes.empty() && !data.GetDeviceName().empty())
    workout.Notes = RecordedWithNote(data.GetDeviceName(), data.m_bDeviceNamedByFile);
}

std::vector<CWorkoutSet> BuildRunLapRows(const CGarminData& data, int runIndex,
                                         const CWorkout& workout) {
  std::vector<CWorkoutSet> rows;
  if (!ValidRun(data, runIndex)) return rows;
  const SGARMINRUN& run = data.m_arrRuns[runIndex];
  const auto [first, end] = RangeOf(run.firstLap, run.lastLap, data.m_arrLaps.size());
  if (end - first < 2) return rows;
  // Each lap's figures by the one rule of devices/LapFigures.h, from the
  // run's own laps and points, as the viewer works them out.
  const auto [firstPoint, endPoint] =
      RangeOf(run.firstSample, run.lastSample, data.m_arrSamples.size());
  const std::vector<SLapFigures> figures =
      RunLapFigures(data.m_arrLaps.data() + first, end - first,
                    data.m_arrSamples.data() + firstPoint, endPoint - firstPoint);
  // Lap heights are kept in metres in either unit system, as the
  // workout's ascent is; windows show them in the profile's unit.
  // Hundredths since the run's start at the end of the lap before.
  std::int64_t lapStart = 0;
  for (std::size_t i = first; i < end; ++i) {
    const SGARMINLAP& lap = data.m_arrLaps[i];
    const SLapFigures& f = figures[i - first];
    CWorkoutSet row;
    row.ProfileID = workout.ProfileId;
    row.Date = workout.Date;
    row.Set_Index = static_cast<std::int16_t>(i - first);
    row.Reps[0] = static_cast<BYTE>(std::clamp(f.avgHR, 0, 255));
    row.Reps[1] = static_cast<BYTE>(std::clamp(f.maxHR, 0, 255));
    row.Reps[4] = lap.avgCadence;
    row.Weights[0] = static_cast<float>(f.speed);
    row.Weights[1] = static_cast<float>(f.distance);
    SetLapHeights(row, RoundToInt(f.altitude), RoundToInt(f.ascent));
    row.Duration = CTimeSpan(LapSeconds(lapStart + lap.totalTime, lapStart, 100));
    SetLapHundredths(row, lap.totalTime);
    lapStart += lap.totalTime;
    rows.push_back(row);
  }
  return rows;
}

BOOL SaveGarminRunAsWorkout(SImportOptions& context, CGarminData& data, int runIndex,
                            CWorkout& workout, CZynDoc& document) {
  if (!ValidRun(data, runIndex)) return FALSE;
  RemoveInterruptedImportFiles(document);
  IHrmImportUi& ui = GetActiveHrmImportUi();
  FillWorkoutFromRun(data, runIndex, workout);
  // Said before the workout is shown: the editor shows only what was kept.
  if (const std::string cut = DescribeCutCalories(data.m_arrRuns[runIndex].calories); !cut.empty())
    UiMessageBox(cut, MB_OK | MB_ICONWARNING);

  int choice = 0;
  CWorkout chosen;
  if (HasWorkoutOnDay(document, workout.Date) &&
      ui.AskRunExistingWorkout(document, workout.Date, choice, chosen) != IDOK)
    return FALSE;

  bool isNew = true;
  switch (choice) {
    case 0: {
      // Two workouts never share a start: refused before any file moves.
      if (HasWorkoutAtSameTime(document, workout.Date)) {
        UiMessageBox(kRunSameTimeMessage, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
      }
      std::int16_t activity = context.activity;
      if (activity == 0) {
        SHrmImportOptions asked;
        asked.useForAll = context.several;
        if (!ChooseImportActivity(asked, activity, document, workout.Date)) return FALSE;
        context.several = asked.useForAll;
        if (asked.useForAll) context.activity = activity;
      }
      workout.Activity = activity;
      break;
    }
    case 1: {
      CWorkout updated = chosen;
      updated.Duration = workout.Duration;
      updated.Calories = workout.Calories;
      updated.Fat = workout.Fat;
      updated.HR = workout.HR;
      updated.HR_Max = workout.HR_Max;
      updated.HR_Min = workout.HR_Min;
      updated.Zone = workout.Zone;
      updated.Pct = workout.Pct;
      updated.Exertion = workout.Exertion;
      if (workout.Distance != 0) {
        updated.Distance = workout.Distance;
        updated.Distance_Unit = workout.Distance_Unit;
        updated.Pace = workout.Pace;
        updated.Pace_Unit = workout.Pace_Unit;
        updated.SetKeptAscent(workout.GetKeptAscent());
      }
      workout = updated;
      isNew = false;
      break;
    }
    case 2:
      workout = chosen;
      isNew = false;
      break;
    default:
      return FALSE;
  }

  workout.ProfileId = g_currentProfileId;
  std::string path;
  // The name comes back whether or not a file has it yet.
  workout.BuildAttachedFilePath(3, path);
  if (path.empty()) return FALSE;
  // Written under a temporary name; the workout's name follows only while
  // the workout is stored.
  CImportedFile written;
  CTrackFileSwap track(path, DiaryStampAt(document, workout.Date));
  errno = 0;
  if (written.Begin(path).empty() || !WriteGpbxFile(data, written.TemporaryPath(), runIndex) ||
      !track.MoveOldAside() || !written.Publish()) {
    const int error = errno;
    written.Abandon();
    track.Restore();
    UiMessageBox(GpsFileFailureText(path, error), MB_OK | MB_ICONERROR);
    return FALSE;
  }
  workout.Workout_Data |= kWorkoutGpsExchangeTrack | kWorkoutHeartRateData;

  // "Attach only" keeps the workout's own set rows.
  std::vector<CWorkoutSet> rows;
  if (choice != 2) rows = BuildRunLapRows(data, runIndex, workout);
  if (!rows.empty()) {
    workout.Workout_Set_Count = static_cast<std::int16_t>(rows.size());
    workout.Workout_Data |= kWorkoutLapRows;
  }

  // A store within the second of the stamp the set-aside track carries
  // moves the stored workout's stamp on by one, so the two always differ.
  CWorkoutStoreRider stampDiffers([&document, &track](CWorkout& stored) {
    if (!track.MovedAside() || stored.Last_Modified.GetTime() != track.Stamp()) return true;
    stored.Last_Modified = CTime(track.Stamp() + 1);
    return document.m_Database.UpdateWorkout(stored) != 0;
  });
  const bool editor = !(context.several && context.noReview);
  bool stored;
  if (editor) {
    stored = ui.EditWorkoutEx(workout, rows, isNew ? TRUE : FALSE) != 0;
  } else {
    stored = StoreWithLapRows(document, workout, rows, isNew);
    if (stored) UiMessageBox("The workout has been saved.", MB_OK | MB_ICONINFORMATION);
  }
  if (!stored) {
    written.Abandon();
    track.Restore();
    return FALSE;
  }
  track.Keep();
  written.Commit();
  return TRUE;
}

BOOL SaveGarminRunAsWorkout(CGarminData& data, int run, SImportOptions& options,
                            CZynDoc* document) {
  if (!document) return FALSE;
  CWorkout workout;
  return SaveGarminRunAsWorkout(options, data, run, workout, *document);
}
