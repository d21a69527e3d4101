// Exercise files becoming workouts: the workout values computed from an
// exercise, the next free heart-rate file name of a workout, and the merge
// of two exercise files into one. Headless: message boxes go through the UI
// service, the profile is read only through devices/HrmProfile.h.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "devices/HrmFile.h"

class CWorkout;
class CWorkoutSet;

// Zone, Exertion and Pct from the samples' heart rates and the profile's
// training zones. Samples without a heart rate (0) count in no zone.
void ComputeWorkoutZone(const CHrmFile& file, CWorkout& workout,
                        const std::vector<SSAMPLE>& samples, int interval);
// The exertion of a workout whose dominant zone is `zone` of `zoneCount`
// zones: (zoneCount - zone) / zoneCount x 5, rounded half away from zero,
// held at 0 (the hardest) to 4 (the lightest). No zone (0: every heart
// rate lay below the first zone) is the lightest, 4. Every import's one rule.
std::int16_t ExertionOfZone(int zone, int zoneCount);
// Distance, Distance_Unit, Pace and Pace_Unit from the trip distance, else
// from the samples' average speed; left when the file has neither. A file
// in US units gives km for a profile that shows metric units.
void ComputeWorkoutDistance(const CSampleSetStats& stats, const CHrmFile& file,
                            CWorkout& workout);

// Whole seconds of a duration counted in units of 1/unitsPerSecond of a
// second (10: tenths, 100: hundredths), to the nearest second, halves up:
// the one rounding of a workout's duration and of its laps' ends.
std::int64_t RoundedSeconds(std::int64_t units, int unitsPerSecond);
// A lap's whole seconds: its own length (its end less the previous lap's
// end, both counted from the start) rounded, halves up: a lap of 5:18.7
// lasts 5:19 wherever it is shown, as the file and the viewer say. The
// laps' rounded seconds need not add up to the workout's duration; a
// running time is the lap's end rounded (RoundedSeconds), never a sum of
// rounded laps.
std::int64_t LapSeconds(std::int64_t endUnits, std::int64_t previousEndUnits, int unitsPerSecond);

// The workout's Calories field (whole kcal in 16 bits) for an energy: held at
// 0-32767, never wrapped.
std::int16_t WorkoutCaloriesOf(std::int64_t kcal);
// What an import tells when a file's energy does not fit that field and is
// cut to its end: "" when it fits.
std::string DescribeCutCalories(std::int64_t kcal);
// The fat burnt (kg) for the workout's Calories field: worked out from the
// value stored, so the two always agree.
float WorkoutFatOf(std::int16_t calories);

// GetNextHrmFileName for the workout's local date.
std::string GetNextHrmFileNameForWorkout(const CWorkout& workout, int& number);

// Joins first and second into merged (first's recording, then second's).
// With a workout, fills it from the merged file without laps. False, with
// "<path>\n\nThe file could not be opened." shown, when an input does not
// read or the merged file cannot be written (a cut merged file is removed);
// false without a message when the two were recorded differently (interval
// or units).
// False when the workout's heart-rate file reads and was recorded otherwise
// than `file` (another interval or units): the two cannot be merged. True
// when they can, or when the workout's file does not read (the merge then
// says which file could not be opened).
bool HrmFileMergesWithWorkout(const CWorkout& workout, const CHrmFile& file);
bool MergeHrmFiles(const std::string& firstPath, const std::string& secondPath,
                   const std::string& mergedPath, CWorkout* workout);
// Merges the workout's heart-rate file with newPath (the workout's file
// first when existingFirst) for the next free name of the workout's Date,
// fills the workout from it and points it at the merged file; mergedPath is
// that name. With writeUnder, the file is written where writeUnder(name)
// says (a temporary name beside it; "" fails the merge), else under the name.
bool MergeWorkoutFiles(CWorkout& workout, const std::string& newPath, bool existingFirst,
                       std::string& mergedPath,
                       const std::function<std::string(const std::string&)>& writeUnder = {});

// Tests: replaces the writing of a merged file (path, model) -> written.
using HrmWriteHook = std::function<bool(CHrmFile& file, const std::string& path)>;
void SetHrmMergeWriteHookForTesting(HrmWriteHook hook);
