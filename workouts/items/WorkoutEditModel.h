// What the workout editor decides and stores, without a window: the kind of
// a workout, the sets it starts with (the previous workout's, a custom
// activity's routine, an import's laps or its own), the store of the row
// with its sets as one change of the diary, Cancel's change test, and the
// numbers the General page computes while the user types (energy and fat,
// pace, the distance spin, a course's distance, the heart-rate percentage,
// the rating and weather fields).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/db/TypedName.h"
#include "core/records/Workout.h"
#include "core/records/WorkoutSet.h"
#include "platform/Time.h"
#include "platform/WinTypes.h"

class CZynDoc;

// Workout_Data bits the editor reads or writes.
inline constexpr DWORD kWorkoutStrength = 0x01;       // exercise sets, not intervals or laps
inline constexpr DWORD kWorkoutEnergyEntered = 0x02;  // the energy is the user's, not computed
inline constexpr DWORD kWorkoutFatEntered = 0x08;     // the fat is the user's, not computed
inline constexpr DWORD kWorkoutLaps = 0x40;           // a cardio workout's sets are laps

// A custom activity's Name_Flags: a routine is packed in its Blob (0x10),
// used once (0x20) or every time (0x40).
inline constexpr DWORD kActivityHasRoutine = 0x10;
inline constexpr DWORD kActivityRoutineOnce = 0x20;
inline constexpr DWORD kActivityRoutineAlways = 0x40;

// The list that holds a workout's sets.
enum class EWorkoutSetKind { kExercises, kIntervals, kLaps };

enum class EWorkoutStore {
  kStored,     // the row and its sets are in the file
  kTimeTaken,  // another workout (or template) of the profile has that time
  kFailed,     // nothing changed in the file
};

// The message of kTimeTaken and of kFailed (string 240).
extern const char kWorkoutTimeTakenMessage[];
extern const char kWorkoutStoreFailedMessage[];
extern const char kWorkoutSaveChangesMessage[];
// Cancel's question on a new workout a caller filled from a file and the
// user then changed: Yes adds it to the diary, with the changes.
extern const char kWorkoutAddFromFileMessage[];

class CWorkoutEditModel {
 public:
  // A new workout of the current profile at `time` with the activity.
  CWorkoutEditModel(CZynDoc& doc, const CTime& time, std::int16_t activity);
  // A filled workout: a stored one to edit (isNew false) or one a caller
  // filled (isNew true); initialSets (the caller's, not copied until the
  // sets are loaded) are the laps of an imported exercise.
  CWorkoutEditModel(CZynDoc& doc, const CWorkout& workout, bool isNew,
                    const std::vector<CWorkoutSet>* initialSets = nullptr);

  // Sets the kind bit from the activity; for a new workout with the profile
  // option "UsePrevSets" on, reads the activity's previous workout and takes
  // over its laps bit. The constructors run it.
  void SetupActivityKind();

  bool IsStrength() const { return (workout.Workout_Data & kWorkoutStrength) != 0; }
  EWorkoutSetKind GetSetKind() const;

  // The sets the list starts with: an import's laps, a custom activity's
  // routine (its workout values then replace the new workout's, but for its
  // own Date, ProfileId, Activity, kind bit, attached-file, template and
  // personal-best bits), the previous workout's sets, or a stored workout's
  // own. Fills the HotSync ids of a stored workout's sets.
  std::vector<CWorkoutSet> LoadSets();
  // A packed routine taken into the new workout and `sets`; false (traced)
  // when it does not unpack.
  bool TakeRoutine(const std::vector<BYTE>& packed, std::vector<CWorkoutSet>& sets);

  // Stores the workout with `sets` (their ProfileId, Date and Set_Index are
  // set) as one change: the old sets deleted, the row added, updated or
  // moved, the new sets added, a one-time routine used up. Any failure
  // rolls everything back (the personal-best list is read again) and the
  // record is as before the call. After success the activity is in the
  // activity filter, a moved personal best has left its old time, and an
  // imported workout moved in time has its files copied.
  EWorkoutStore Store(std::vector<CWorkoutSet>& sets);

  // Cancel's test on the record as the controls left it: a new workout the
  // user started holds entries; a stored one, or a new one a caller filled
  // from a file, differs from what it was when the editor opened.
  bool IsChanged(bool use2DecWithDist) const;
  // A new workout a caller filled (an import's, from its file).
  bool IsFilledNew() const { return isNew && filled; }

  CZynDoc& doc;
  CWorkout workout;
  CWorkout initial;        // the record as given (stored workouts)
  CWorkout previous;       // the activity's previous workout, when read
  bool hasPrevious = false;
  bool wasPersonalBest = false;
  std::int16_t routineActivity = 0;  // the custom activity whose one-time routine was used
  const std::vector<CWorkoutSet>* initialSets = nullptr;
  CTime givenDate;
  std::vector<DWORD> palmIds;  // the HotSync ids of the sets shown at start
  bool isNew = true;
  bool filled = false;  // the record was handed over (stored, or an import's)
};

// --- Computations of the General page -----------------------------------

// The energy shown for Calories (kcal): kJ = kcal x 4.184, rounded.
long EnergyToShown(int calories, bool kilojoules);
// Calories from the number shown: kcal = kJ x 0.239, rounded half away
// from zero.
int EnergyFromShown(long shown, bool kilojoules);
// The largest energy the record holds, in the unit shown: its Calories field
// is a signed 16-bit number, so 32767 kcal, or 137102 kJ (the most that
// comes to 32767 kcal at x 0.239). A larger number would be kept wrapped and
// read negative in every other place.
long GetMaxShownEnergy(bool kilojoules);
// kcal / 3500 / 2.20459: kilograms of fat.
float FatFromCalories(double kcal);
// The fat shown (kg for a metric profile, else lb) and back.
float FatToShown(float kilograms, bool metric);
float FatFromShown(float shown, bool metric);

// The duration and exertion changed: the energy (unless entered, bit 0x02)
// is estimated for the activity (no exertion counts as 2), the fat (unless
// entered, bit 0x08) follows the energy.
void RecomputeEnergy(CZynDoc& doc, CWorkout& workout, std::int64_t seconds, int exertion);
// The user's energy in the unit shown: false (nothing changed) beyond
// GetMaxShownEnergy or below 0. Else Calories, the fat unless entered, and
// bit 0x02 (set for a value other than 0).
bool OverrideEnergy(CWorkout& workout, long shown, bool kilojoules);
// The user's fat in the unit shown; bit 0x08 set above 0, else cleared.
void OverrideFat(CWorkout& workout, float shown, bool metric);

// Metres per second: the distance in metres / seconds, 0 for no duration.
float ComputePace(float distance, int distanceUnit, std::int64_t seconds);
// One step of the distance spin, in hundredths: a step of 100 or more
// first rounds the distance up (down for a negative step) to a whole
// number, then adds step / 100 whole units; a smaller step adds step / 100.
// Never below 0.
float SpinDistance(float distance, int step);
// Fills distance and units from the course (GetCourseDistance of
// workouts/items/NamedItemRules.h, the unit nibbles less 1) while the
// distance is 0; true
// when something was taken over.
bool ApplyCourse(CWorkout& workout, const CTypedName& course);
// "90% MHR" for a heart rate of 31-239 and a maximum of at least 1; else "".
std::string PercentOfMaxHRText(int heartRate, int maxHeartRate);
// The percentage label turns red above the maximum.
bool IsAboveMaxHR(int heartRate, int maxHeartRate);

// The rating list's item data: 0 the empty item, 1-5 the ratings, 6
// "Personal Best". The item to select for the record, and the record's
// Rating and bit 0x80 for a chosen item (-1: nothing selected).
int GetRatingItemData(const CWorkout& workout);
void SetRatingFromItemData(CWorkout& workout, int itemData);
// The pictures of the rating list with emoticons, in list order: the empty
// item (-1), "Personal Best" (13), then the five ratings.
inline constexpr int kRatingPictures[7] = {-1, 13, 0, 1, 2, 12, 3};

// The packed Weather field: byte 0 weather, 1 wind, 2 humidity, 3 the
// temperature as a signed byte (the caller checks -128..127).
DWORD PackWeather(int weather, int wind, int humidity, int temperature);
int GetWeatherIndex(DWORD weather);
int GetWindIndex(DWORD weather);
int GetHumidityIndex(DWORD weather);
