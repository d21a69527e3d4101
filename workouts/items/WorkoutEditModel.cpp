/*
 * Holds the workout being edited, apart from any window, together with the arithmetic behind its
 * fields. A constructor fills the model and sets the activity kind; LoadSets then picks the
 * starting sets, and Store writes the workout and its sets as one database change. Store relies on
 * state left by the earlier steps: givenDate is where the stored rows are, palmIds belong to the
 * loaded sets, and routineActivity names a one-time routine to be used up. The free functions
 * below convert shown values to stored ones and keep the flags that tell typed values from
 * computed ones.
 */
#include "workouts/items/WorkoutEditModel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/text/NumberHelpers.h"
#include "core/profile/PersonalBests.h"
#include "core/system/TraceLog.h"
#include "core/db/TypedNameRS.h"
#include "core/text/Units.h"
#include "core/profile/UserProfile.h"
#include "core/db/WorkoutRS.h"
#include "core/db/WorkoutStoreRider.h"
#include "core/db/ZynDatabase.h"
#include "core/doc/ZynDoc.h"
#include "workouts/items/NamedItemRules.h"

const char kWorkoutTimeTakenMessage[] =
    "A workout already exists at the exact same time. Please enter a different time.";
const char kWorkoutStoreFailedMessage[] =
    "The information could not be stored due to an unexpected system error.";
const char kWorkoutSaveChangesMessage[] = "Do you want to save the changes made to this workout?";
const char kWorkoutAddFromFileMessage[] =
    "You changed this workout from the file. Do you want to add it, with your changes, to the diary?";

namespace {

// The bits a routine never brings along: they describe the new workout
// itself (its kind, its files, whether it is a template or a personal best).
constexpr DWORD kOwnWorkoutBits =
    kWorkoutStrength | kWorkoutAttachedFilesMask | kWorkoutTemplate | kWorkoutPersonalBest;

int Round(double value, int decimals) {
  return RoundToInt(value * std::pow(10.0, decimals));
}

}  // namespace

// --- The model -----------------------------------------------------------------

CWorkoutEditModel::CWorkoutEditModel(CZynDoc& document, const CTime& time, std::int16_t activity)
    : doc(document) {
  workout.Reset();
  workout.ProfileId = g_currentProfileId;
  workout.Date = time;
  workout.Activity = activity;
  // The profile's units: the pace shows as soon as there is a distance and
  // a duration.
  workout.Distance_Unit = static_cast<std::int16_t>(GetProfileDistanceUnit());
  workout.Pace_Unit = static_cast<std::int16_t>(GetProfilePaceUnit());
  givenDate = time;
  isNew = true;
  SetupActivityKind();
}

// The sets are kept as a pointer, so the caller's vector has to live until LoadSets has copied it.
// LoadSets uses them only for a new workout with the laps flag.
CWorkoutEditModel::CWorkoutEditModel(CZynDoc& document, const CWorkout& record, bool newWorkout,
                                     const std::vector<CWorkoutSet>* sets)
    : doc(document), workout(record), initial(record), initialSets(sets) {
  givenDate = record.Date;
  isNew = newWorkout;
  filled = true;
  wasPersonalBest = (record.Workout_Data & kWorkoutPersonalBest) != 0;
  SetupActivityKind();
  // What the editor opens on: the kind bit is not the user's change.
  if (isNew) initial = workout;
}

// Aligns the strength bit with the activity and, for a new workout, looks up the last workout of
// the same activity. That workout is kept in previous, so that LoadSets can offer its sets, and
// its laps flag is taken over because it decides how those sets are read.
void CWorkoutEditModel::SetupActivityKind() {
  if (doc.IsStrengthTrainingActivity(workout.Activity))
    workout.Workout_Data |= kWorkoutStrength;
  else
    workout.Workout_Data &= ~kWorkoutStrength;
  // A workout an import filled from its file holds the file's laps or none:
  // another workout's sets would be stored as laps the file never had.
  if (!isNew || !g_currentProfile.UsePrevSets || workout.HasAttachedFiles()) return;
  CWorkout last;
  if (doc.GetLastWorkoutOfActivity(workout.Activity, last)) {
    doc.m_WorkoutRS.Close();
    previous = last;
    hasPrevious = true;
    if (last.Workout_Data & kWorkoutLaps) workout.Workout_Data |= kWorkoutLaps;
  }
}

// Strength wins over the laps flag, so a strength workout shows exercises even if that flag is
// set.
EWorkoutSetKind CWorkoutEditModel::GetSetKind() const {
  if (IsStrength()) return EWorkoutSetKind::kExercises;
  return (workout.Workout_Data & kWorkoutLaps) ? EWorkoutSetKind::kLaps : EWorkoutSetKind::kIntervals;
}

// Unpacks into temporaries and assigns the model only at the end, so an unreadable routine leaves
// both workout and sets untouched.
bool CWorkoutEditModel::TakeRoutine(const std::vector<BYTE>& packed, std::vector<CWorkoutSet>& sets) {
  CWorkout unpacked;
  std::vector<CWorkoutSet> routineSets;
  if (packed.empty() || !unpacked.UnpackW(packed.data(), packed.size(), routineSets)) {
    g_traceLog.Trace("CWorkoutEditModel::LoadSets(): the activity's routine cannot be read\r\n");
    return false;
  }
  // The routine's values, but the new workout stays itself.
  unpacked.Date = workout.Date;
  unpacked.ProfileId = workout.ProfileId;
  unpacked.Activity = workout.Activity;
  // Flags inside kOwnWorkoutBits come from the new workout, the rest from the routine.
  unpacked.Workout_Data = (unpacked.Workout_Data & ~kOwnWorkoutBits) |
                          (workout.Workout_Data & kOwnWorkoutBits);
  unpacked.Last_Modified = workout.Last_Modified;
  // The routine's sync identity is dropped, since this workout is a record of its own.
  unpacked.Palm_Rec_ID = 0;
  unpacked.Palm_Rec_Attrib = 0;
  workout = unpacked;
  sets = routineSets;
  return true;
}

// A new workout takes its sets from the first source that applies: the caller's laps, the
// activity's routine, then the previous workout of the activity. A stored workout loads its own
// sets.
std::vector<CWorkoutSet> CWorkoutEditModel::LoadSets() {
  std::vector<CWorkoutSet> sets;
  if (isNew && (workout.Workout_Data & kWorkoutLaps) && initialSets) {
    sets = *initialSets;
  } else if (isNew) {
    CTypedName activity(kTypeActivity);
    bool routine = false;
    // A workout an import filled from its file (attached to it) keeps the
    // file's values: a routine would replace its duration, heart rates and
    // distance with the routine's own, and the workout would be stored
    // without the file's values.
    const bool fromFile = workout.HasAttachedFiles() != 0;
    // Negative activity numbers refer to typed names: -12 is looked up as ID 12.
    if (!fromFile && workout.Activity < 0 &&
        doc.m_TypedNameRS.FindExactTypedName(static_cast<WORD>(-workout.Activity), kTypeActivity,
                                             activity)) {
      doc.m_TypedNameRS.Close();
      if ((activity.Name_Flags & kActivityHasRoutine) &&
          (activity.Name_Flags & (kActivityRoutineOnce | kActivityRoutineAlways))) {
        routine = TakeRoutine(activity.Blob, sets);
        // Only remembered here; the flag is cleared in Store, so closing the editor without
        // storing leaves the routine available for next time.
        if (routine && (activity.Name_Flags & kActivityRoutineOnce))
          routineActivity = static_cast<std::int16_t>(activity.Id);
      }
    }
    if (!routine && hasPrevious && previous.Workout_Set_Count > 0)
      doc.ReloadWorkoutSets(previous, sets);
  } else if (workout.Workout_Set_Count != 0) {
    doc.LoadWorkoutSets(workout, sets);
  }
  // Gaps that LoadWorkoutSets filled were never rows.
  std::vector<CWorkoutSet> kept;
  kept.reserve(sets.size());
  for (const CWorkoutSet& set : sets)
    if (set.Set_Index >= 0 || isNew) kept.push_back(set);
  palmIds.clear();
  // Taken before editing, because Store needs the IDs of the rows it deletes even if the user has
  // removed those sets.
  if (!isNew && g_hotSyncEnabled)
    for (const CWorkoutSet& set : kept) palmIds.push_back(set.Palm_Rec_ID);
  return kept;
}

// Checks the time, writes everything within one database change, then updates what lies outside
// it. On failure the model gets back its values from before the call, so the user can try again.
EWorkoutStore CWorkoutEditModel::Store(std::vector<CWorkoutSet>& sets) {
  const bool moved = workout.Date != givenDate;
  // A stored workout that keeps its time is not checked, as the row found would be its own.
  if (moved || isNew) {
    CWorkout other;
    const BOOL taken = doc.m_WorkoutRS.FindExactWorkout(workout.Date, other);
    doc.m_WorkoutRS.Close();
    if (taken) return EWorkoutStore::kTimeTaken;
  }
  CZynDatabase& database = doc.m_Database;
  // Copies for the failure path: the steps below change the set count, the date and the sets'
  // keys, and a database rollback does not restore these objects.
  const CWorkout saved = workout;
  const std::vector<CWorkoutSet> savedSets = sets;
  workout.Workout_Set_Count = static_cast<std::int16_t>(sets.size());

  // Rewrites owner, date and index of each set from its position in the vector, so the order in
  // the editor becomes the stored order. Stops at the first failure.
  auto addSets = [&](const CTime& date) {
    for (std::size_t i = 0; i < sets.size(); ++i) {
      sets[i].ProfileID = workout.ProfileId ? workout.ProfileId : g_currentProfileId;
      sets[i].Date = date;
      sets[i].Set_Index = static_cast<std::int16_t>(i);
      if (!database.StampAndAddWorkoutSet(sets[i])) return false;
    }
    return true;
  };

  bool ok;
  {
    CDiaryChange change(database, "StoreWorkout");
    ok = change.IsStarted();
    if (ok && isNew) {
      ok = doc.AddWorkout(workout) != 0 && addSets(workout.Date);
    } else if (ok) {
      // Old sets are deleted under givenDate, where they are stored, even if the workout has
      // moved. All sets are then added again rather than compared one by one.
      ok = (g_hotSyncEnabled ? database.DeleteWorkoutSetsAndLog(givenDate, palmIds)
                             : database.DeleteWorkoutSets(givenDate)) != 0;
      if (ok && !moved) {
        ok = doc.UpdateWorkout(workout) != 0 && addSets(workout.Date);
      } else if (ok) {
        // The new sets first, then the row: the move copies the attached
        // files only once everything else is written.
        const CTime newDate = workout.Date;
        ok = addSets(newDate);
        if (ok) {
          // The workout goes back to its stored date for the call, with the new date passed
          // separately.
          workout.Date = givenDate;
          ok = doc.ChangeWorkoutDate(workout, newDate) != 0;
        }
      }
    }
    // The user may have switched activity since LoadSets; the routine is used up only if the
    // workout still has the activity it came from.
    if (ok && isNew && routineActivity != 0 && routineActivity == -workout.Activity) {
      CTypedName activity(kTypeActivity);
      ok = doc.m_TypedNameRS.FindExactTypedName(static_cast<WORD>(routineActivity), kTypeActivity,
                                                activity) != 0;
      doc.m_TypedNameRS.Close();
      if (ok) {
        activity.Name_Flags &= ~kActivityRoutineOnce;
        ok = database.StampAndUpdateTypedName(activity, 0x10) != 0;
      }
    }
    // What the caller that opened the editor has to write with the workout.
    ok = ok && RunWorkoutStoreRider(workout);
    // Each step above runs only if the ones before it succeeded, so a commit means that all of
    // them did.
    ok = ok && change.Commit();
    if (!ok) change.Rollback();
  }
  if (!ok) {
    workout = saved;
    sets = savedSets;
    LoadPersonalBests();
    return EWorkoutStore::kFailed;
  }
  if (!isNew) {
    palmIds.clear();
    // The entry under the old date would otherwise remain after the move.
    if (moved && wasPersonalBest) RemovePersonalBest(givenDate);
  } else if (moved) {
    // For a new workout, givenDate is the time it was opened with, so its files are copied from
    // there to the time chosen.
    doc.CopyWorkoutFiles(givenDate, workout, workout.Date);
  }
  if (isNew && routineActivity != 0) routineActivity = 0;
  doc.SetActivityInFilter(TRUE, workout.Activity, TRUE);
  return EWorkoutStore::kStored;
}

// A new workout without a starting record counts as changed once it is not empty; others are
// compared with the record they opened on. Fat, pace and percentage are compared at limited
// decimals, so that rounding in an edit field is not taken for a change.
bool CWorkoutEditModel::IsChanged(bool use2DecWithDist) const {
  if (isNew && !filled) {
    // The units a new workout starts with are not the user's change.
    CWorkout copy = workout;
    if (copy.Distance == 0 && copy.Distance_Unit == GetProfileDistanceUnit()) copy.Distance_Unit = -1;
    if (copy.Pace == 0 && copy.Pace_Unit == GetProfilePaceUnit()) copy.Pace_Unit = -1;
    return !copy.IsEmpty();
  }
  CWorkout copy = initial;
  // The date is left out of the comparison, so a new time alone is not reported here.
  copy.Date = workout.Date;
  if (Round(copy.Fat, 2) == Round(workout.Fat, 2)) copy.Fat = workout.Fat;
  const int paceDecimals = use2DecWithDist ? 2 : 1;
  if (Round(copy.Pace, paceDecimals) == Round(workout.Pace, paceDecimals)) copy.Pace = workout.Pace;
  if (Round(copy.Pct, 1) == Round(workout.Pct, 1)) copy.Pct = workout.Pct;
  return !copy.IsEqual(workout);
}

// --- Computations ----------------------------------------------------------------

long EnergyToShown(int calories, bool kilojoules) {
  return KcalToEnergyRounded(static_cast<WORD>(calories), kilojoules);
}

// 1000 kJ give 239 kcal; calories pass through unchanged.
int EnergyFromShown(long shown, bool kilojoules) {
  return kilojoules ? RoundToInt(static_cast<double>(shown) * 0.239) : static_cast<int>(shown);
}

// 137102 kJ is the largest entry that still converts to 32767 kcal, the most the 16-bit field
// holds: 137102 * 0.239 is about 32767.4, while 137103 would round to 32768.
long GetMaxShownEnergy(bool kilojoules) { return kilojoules ? 137102 : 32767; }

float FatFromCalories(double kcal) { return static_cast<float>(kcal / 3500.0 / 2.20459); }

float FatToShown(float kilograms, bool metric) {
  return metric ? kilograms : static_cast<float>(kilograms * 2.20459);
}

float FatFromShown(float shown, bool metric) {
  return metric ? shown : static_cast<float>(shown / 2.20459);
}

// Stores duration and exertion, then re-estimates whatever the user has not typed. A negative
// exertion is stored as it is but estimated as 2. Calories come before fat, because fat is derived
// from them, whether they were typed or estimated.
void RecomputeEnergy(CZynDoc& doc, CWorkout& workout, std::int64_t seconds, int exertion) {
  workout.Duration = CTimeSpan(seconds);
  workout.Exertion = static_cast<std::int16_t>(exertion);
  if (!(workout.Workout_Data & kWorkoutEnergyEntered)) {
    const float estimate =
        doc.EstimateActivityCalories(workout.Activity, seconds, exertion < 0 ? 2 : exertion);
    // Held within the field, as a number typed is.
    workout.Calories = static_cast<std::int16_t>(std::clamp(RoundToInt(estimate), 0, 32767));
  }
  if (!(workout.Workout_Data & kWorkoutFatEntered))
    workout.Fat = FatFromCalories(static_cast<WORD>(workout.Calories));
}

// Rejects a value out of range without changing the workout. A typed 0 clears the entered flag,
// which hands the field back to the estimate at the next RecomputeEnergy.
bool OverrideEnergy(CWorkout& workout, long shown, bool kilojoules) {
  if (shown < 0 || shown > GetMaxShownEnergy(kilojoules)) return false;
  const int kcal = EnergyFromShown(shown, kilojoules);
  workout.Calories = static_cast<std::int16_t>(kcal);
  if (!(workout.Workout_Data & kWorkoutFatEntered)) workout.Fat = FatFromCalories(kcal);
  if (shown != 0)
    workout.Workout_Data |= kWorkoutEnergyEntered;
  else
    workout.Workout_Data &= ~kWorkoutEnergyEntered;
  return true;
}

// As with energy, 0 clears the flag, and fat is derived from the calories again at the next
// recomputation.
void OverrideFat(CWorkout& workout, float shown, bool metric) {
  workout.Fat = FatFromShown(shown, metric);
  if (shown > 0)
    workout.Workout_Data |= kWorkoutFatEntered;
  else
    workout.Workout_Data &= ~kWorkoutFatEntered;
}

// The result is in metres per second whatever the distance unit: 5000 m in 1500 seconds give about
// 3.33. Without a duration it is 0, which avoids the division.
float ComputePace(float distance, int distanceUnit, std::int64_t seconds) {
  if (seconds <= 0) return 0.0f;
  return ConvertDistanceToMeters(distance, distanceUnit) / static_cast<float>(seconds);
}

float SpinDistance(float distance, int step) {
  double value = distance;
  if (std::abs(step) >= 100) {
    // Rounded in hundredths first, so that 3.00 stored as 2.9999 stays 3.
    const double hundredths = std::round(value * 100.0);
    value = step > 0 ? std::ceil(hundredths / 100.0) : std::floor(hundredths / 100.0);
    // Integer division again gives whole steps: 2.35 with 100 goes to 3 and then 4, with -100 to 2
    // and then 1.
    value += step / 100;
  } else {
    value += step / 100.0;
  }
  if (value < 0.0) value = 0.0;
  return static_cast<float>(std::round(value * 100.0) / 100.0);
}

// Fills in a course only while the workout has no distance, so a distance already entered is kept.
// Returns false if nothing was applied, also for a course that carries neither distance nor units.
bool ApplyCourse(CWorkout& workout, const CTypedName& course) {
  if (workout.Distance != 0.0f) return false;
  const auto distance = static_cast<float>(GetCourseDistance(course));
  const int distanceNibble = GetCourseUnit(course);
  const int paceNibble = GetCoursePace(course);
  if (distance <= 0.0f && distanceNibble == 0 && paceNibble == 0) return false;
  // Course units are stored one higher than workout units, so that 0 can mean none: 0 becomes -1
  // and 1 becomes 0.
  workout.Distance_Unit = static_cast<std::int16_t>(distanceNibble - 1);
  workout.Distance = distance;
  workout.Pace_Unit = static_cast<std::int16_t>(paceNibble - 1);
  return true;
}

// 150 beats with a maximum of 190 give "79% MHR". The text is empty without a maximum or for a
// rate outside 31 to 239.
std::string PercentOfMaxHRText(int heartRate, int maxHeartRate) {
  if (maxHeartRate < 1 || heartRate <= 30 || heartRate >= 240) return {};
  char text[32];
  std::snprintf(text, sizeof text, "%d%% MHR",
                RoundToInt(static_cast<double>(heartRate) * 100.0 / maxHeartRate));
  return text;
}

bool IsAboveMaxHR(int heartRate, int maxHeartRate) {
  return maxHeartRate > 0 && heartRate > maxHeartRate;
}

// List data is the rating plus one, so -1 (no rating) gives 0 and 4 gives 5. 6 stands for a
// personal best, which is a flag rather than a rating and takes precedence.
int GetRatingItemData(const CWorkout& workout) {
  if (workout.Workout_Data & kWorkoutPersonalBest) return 6;
  const int data = workout.Rating + 1;
  return data < 0 ? 0 : (data > 6 ? 6 : data);
}

// The reverse of GetRatingItemData: 6 sets the personal best flag with rating 0, while 0 to 5
// clear it and store -1 to 4.
void SetRatingFromItemData(CWorkout& workout, int itemData) {
  if (itemData < 0) {
    workout.Rating = -1;
  } else if (itemData == 6) {
    workout.Workout_Data |= kWorkoutPersonalBest;
    workout.Rating = 0;
  } else {
    workout.Workout_Data &= ~kWorkoutPersonalBest;
    workout.Rating = static_cast<std::int8_t>(itemData - 1);
  }
}

// One byte each, weather lowest: weather 3, wind 2, humidity 5 and temperature 20 give 0x14050203.
// The masks keep a negative value from spilling into its neighbours; -1 is stored as 0xFF.
DWORD PackWeather(int weather, int wind, int humidity, int temperature) {
  return (static_cast<DWORD>(weather) & 0xFF) | ((static_cast<DWORD>(wind) & 0xFF) << 8) |
         ((static_cast<DWORD>(humidity) & 0xFF) << 16) |
         ((static_cast<DWORD>(temperature) & 0xFF) << 24);
}

// The index getters return the raw byte, so an index packed as -1 comes back as 255.
int GetWeatherIndex(DWORD weather) { return static_cast<int>(weather & 0xFF); }
int GetWindIndex(DWORD weather) { return static_cast<int>((weather >> 8) & 0xFF); }
int GetHumidityIndex(DWORD weather) { return static_cast<int>((weather >> 16) & 0xFF); }
