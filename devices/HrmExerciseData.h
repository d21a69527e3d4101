// The exercises on a monitor as the download reads them: summaries with
// heart-rate samples and laps, or analysed records that become workouts
// (the file-transfer models), and the clean-up of a downloaded curve.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/HrmCom.h"

class CWorkout;
class CHrmFileEx;

// Models whose exercises come as analysed records, without curves.
bool IsFileTransferFamily(int family);

// One exercise of the download: the monitor's summary and, behind it, its
// index on the monitor, its heart-rate samples and its lap end times.
struct SHrmExerciseSummary {
  SHRMEXESUMMARY Info;
  int Index = -1;
  std::vector<std::uint8_t> Samples;  // bpm, 0-255
  std::vector<int> LapEnds;           // seconds
  std::int64_t SampleTenths = 0;      // the time the samples cover
};

// Fills the summary of exercise `index` for the current family; false when
// the monitor refused.
bool ReadExerciseSummary(int index, SHrmExerciseSummary& summary);
// Fills a workout from the analysed exercise. Gives the exercise's energy
// (kcal) as the monitor analysed it: the workout's Calories hold it cut to
// their field (WorkoutCaloriesOf), and its Fat follows what they hold.
std::int64_t FillWorkoutFromAnalysis(int index, CWorkout& workout);
// Reads the summary's samples, the time they cover (one recording interval
// each, an R-R recording the sum of its intervals) and laps; false when the
// exercise could not be read. R-R intervals become heart rates; one shorter than 236 ms gives 255
// (invalid) rather than wrapping round.
bool ReadExerciseSamples(HRMWND wnd, SHrmExerciseSummary& summary);
// Whether the samples read end before the exercise's duration: an exercise
// cut short, by the rule a file's import follows (SamplesEndBeforeLength).
bool EndsBeforeItsDuration(const SHrmExerciseSummary& summary);
// Bridges gaps of invalid samples (valid: 30-210 bpm) and, for R-R
// recordings, evens out spikes.
void CleanHeartRateSamples(std::vector<std::uint8_t>& samples, bool rr);

// Writes exercise `index` as a heart-rate text file at the file's path
// (already set) and leaves the exercise in the model. Families 6, 9 and 10
// fill the model from the analysis; the others have the monitor write the
// file, which is read back. A failure gives false, explained in a box, or,
// with `reason`, in that text for the caller's own box (what is wrong with
// the exercise or its file); a file this call created and could not
// complete is removed.
bool WriteDownloadedExerciseFile(int index, const SHrmExerciseSummary& summary, CHrmFileEx& file,
                                 const std::string& path, std::string* reason = nullptr);

// Tests: the writer of families 6, 9 and 10 in place of CHrmFile::WriteHrm
// (an empty function restores it).
void SetDownloadWriterForTesting(std::function<bool(CHrmFileEx&)> writer);
