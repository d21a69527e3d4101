// The exercise editor's rules that need no window: the lists of its combos,
// the checks of its sets, repetitions and weights, the sub-sets it keeps,
// the new maximum weight a set reaches and its message, and the repetition
// timing it writes.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/db/TypedName.h"
#include "core/records/WorkoutSet.h"

struct SListEntry {
  const char* text;
  int value;
};
// Rest (seconds); "None!" (index 1) also sets the no-rest bit.
inline constexpr SListEntry kRestList[] = {
    {"", 0},         {"None!", 0},     {"15 sec", 15},   {"30 sec", 30},   {"45 sec", 45},
    {" 1 min", 60},  {" 2 min", 120},  {" 3 min", 180},  {" 4 min", 240},  {" 5 min", 300},
};
// Equipment; the value x 4 goes into bits 4-13 of Field_Int_2.
inline constexpr SListEntry kEquipmentList[] = {
    {"", 0},           {"Free weight", 4},     {"Weight machine", 8}, {"Aerobic step", 512},
    {"Ball", 64},      {"Band", 32},           {"Cable", 16},         {"Medicine Ball", 128},
    {"Roller", 256},   {"Ropes", 1024},        {"Other", 2048},
};

constexpr LONG kSetFlagPercent = 0x2;   // weights are % of the maximum
constexpr LONG kSetFlagNoRest = 0x4;    // runs straight into the next set
constexpr LONG kSetEquipmentMask = 0x3FF0;
constexpr int kMaxSubsets = 5;
constexpr int kMaxRepetitions = 250;

int GetSetEquipment(LONG fieldInt2);  // the equipment value (bits 4-13 / 4)
LONG SetSetEquipment(LONG fieldInt2, int equipment);

// What the editor's boxes hold: the sets box, and for each sub-set its
// repetitions (0 when empty) and its weight (hasWeight false when empty).
struct SExerciseForm {
  bool showEachSet = false;
  int sets = 0;
  std::array<int, kMaxSubsets> reps{};
  std::array<float, kMaxSubsets> weights{};
  std::array<bool, kMaxSubsets> hasWeight{};
};

enum class EExerciseError { None, TooManySets, Repetitions, AllWeights, NegativeWeight };
struct SExerciseCheck {
  EExerciseError error = EExerciseError::None;
  int subset = -1;  // the box to focus (repetitions or weight)
  std::string text;
};
// The checks of OK in their order.
SExerciseCheck CheckExerciseForm(const SExerciseForm& form);
// The sub-sets kept: 0 .. sets - 1 with "Show each set" (at least 1), else 0.
int KeptSubsets(const SExerciseForm& form);
// Clears the sub-sets that are not kept (repetitions and weight 0).
void ClearUnusedSubsets(CWorkoutSet& set, int kept);

// The largest weight of the kept sub-sets; with percentages and a stored
// maximum above 0, that share of the stored maximum rounded to one decimal.
float ComputeNewMaximum(const CWorkoutSet& set, int kept, bool percent, float storedMax);
// "105 kg", "102.5 kg" (the locale's separator; no unit when unitText is
// empty).
std::string FormatMaximumWeight(float weight, const std::string& unitText);
// The congratulation; updated adds that the exercise was updated.
std::string NewMaximumMessage(const std::string& weightText, const std::string& exercise, bool updated);

// Repetition timing modes of the timing dialog.
enum ETimingMode { kTimingSeconds = 0, kTimingTempo = 1, kTimingTimeBased = 2 };
ETimingMode GetTimingMode(const CWorkoutSet& set);
// Writes the timing; false (nothing changed) for a tempo whose four phases
// are all 0. Phases: eccentric, eccentric-isometric, concentric,
// concentric-isometric (bytes 3, 2, 1, 0 of Field_Int_3).
bool ApplyTiming(CWorkoutSet& set, ETimingMode mode, const std::array<int, 4>& phases, int seconds);
// What the editor's timing label shows: the set's timing text, or
// "Click to set" for a set without one, so that the label never is an
// empty strip.
std::string TimingLabelText(const CWorkoutSet& set);

// The muscle chart of the editor: the in-use exercises among these that
// train muscle group `group` (bit `group` of Name_Data_Ex), sorted by name
// without regard to case; none for a group outside 0-31.
std::vector<CTypedName> ExercisesOfMuscleGroup(const std::vector<CTypedName>& exercises, int group);
// The message when no exercise trains the group, from string 2080.
std::string NoExerciseForMuscleMessage(const std::string& groupName);
// The user's own exercises (not the built-in catalogue) can carry a
// picture file of the user's choice.
inline bool IsUserExerciseId(int id) { return id >= 1 && id <= 20199; }
