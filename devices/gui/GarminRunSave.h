// A run of a GPS container saved as a diary workout: the workout's figures
// from the run, the same-day question, the activity, the .gpbx track file,
// the lap rows, and the store (or the workout editor). The questions and the
// editor go through IHrmImportUi, so the whole path runs without a window in
// tests.
#pragma once

#include <string>
#include <vector>

#include "core/records/Workout.h"
#include "core/records/WorkoutSet.h"
#include "platform/WinTypes.h"

class CGarminData;
class CTrainingZones;
class CZynDoc;
struct SImportOptions;

// Workout_Data bits a saved run sets.
inline constexpr DWORD kWorkoutGpsExchangeTrack = 0x01000000;
inline constexpr DWORD kWorkoutHeartRateData = 0x00000002;
inline constexpr DWORD kWorkoutLapRows = 0x00000040;

// Zone, Pct and Exertion from the run's heart-rate samples over the given
// zones (the profile's in the second form). A workout whose HR is 0 gets
// HR_Min 0 and Exertion 2 only.
void ComputeRunZoneFigures(const CGarminData& data, int runIndex, CWorkout& workout,
                           const CTrainingZones& zones);
void ComputeRunZoneFigures(const CGarminData& data, int runIndex, CWorkout& workout);

// The workout's note for a run from a device of that name: "Recorded with
// Garmin " and the name, the maker named once when the name begins with it.
// A file's creator (`namedByFile`) is named as the file names it, whoever
// made it: "Recorded with " and the name.
std::string RecordedWithNote(const std::string& deviceName, bool namedByFile = false);
// Date, Calories, Fat, Duration, Distance with its units, Pace, the heart
// rates, the zone figures and the Notes from the run.
void FillWorkoutFromRun(const CGarminData& data, int runIndex, CWorkout& workout);
// One lap row per lap of a run of two laps or more (none otherwise), under
// the workout's profile and Date.
std::vector<CWorkoutSet> BuildRunLapRows(const CGarminData& data, int runIndex,
                                         const CWorkout& workout);

// Saves the run as a workout of the current profile. context.activity 0
// asks for the activity (kept in the context when the user chose it for the
// following files); the editor opens unless context.noReview is set for one
// of several files. TRUE when the workout was stored (by the editor or
// here); workout then holds it. Nothing that is not stored changes the diary
// or the GPS folder.
BOOL SaveGarminRunAsWorkout(SImportOptions& context, CGarminData& data, int runIndex,
                            CWorkout& workout, CZynDoc& document);
