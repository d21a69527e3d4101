/*
 * Holds the rules for editing an exercise set: checking the form, packing equipment and timing
 * into the set's integer fields, working out a new maximum weight and listing the exercises of a
 * muscle group. KeptSubsets decides how many subsets count, and CheckExerciseForm judges just
 * those; ClearUnusedSubsets and ComputeNewMaximum take such a count as kept. Equipment and timing
 * flags are written with masks, so that the other bits of their field survive.
 */
#include "workouts/items/ExerciseSetRules.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "core/text/LocaleFormat.h"
#include "core/text/NumberHelpers.h"
#include "resources/StringTable.h"

int GetSetEquipment(LONG fieldInt2) { return static_cast<int>((fieldInt2 & kSetEquipmentMask) / 4); }

// The number is stored times 4, so equipment 3 is kept as 12. Bits beyond the mask are dropped,
// and the rest of fieldInt2 is left as it was.
LONG SetSetEquipment(LONG fieldInt2, int equipment) {
  return (fieldInt2 & ~kSetEquipmentMask) | ((equipment * 4) & kSetEquipmentMask);
}

// Without showEachSet a single subset stands for all sets, whatever their number. The result is
// never below 1, even for 0 sets.
int KeptSubsets(const SExerciseForm& form) {
  if (!form.showEachSet) return 1;
  return std::max(1, std::min(form.sets, kMaxSubsets));
}

// Stops at the first failure, so the order of the tests decides which message appears when several
// things are wrong.
SExerciseCheck CheckExerciseForm(const SExerciseForm& form) {
  SExerciseCheck check;
  // Must come before KeptSubsets, which would quietly cap the number and hide the error.
  if (form.showEachSet && form.sets > kMaxSubsets) {
    check.error = EExerciseError::TooManySets;
    check.text = "The number of sets, if specified, is limited to 5.";
    return check;
  }
  const int used = KeptSubsets(form);
  for (int i = 0; i < used; ++i)
    if (form.reps[i] < 1 || form.reps[i] > kMaxRepetitions) {
      check.error = EExerciseError::Repetitions;
      check.subset = i;
      check.text = "Repetitions must be between 1 and 250.";
      return check;
    }
  int weights = 0;
  for (int i = 0; i < used; ++i) weights += form.hasWeight[i];
  // Weights are all or nothing: with three subsets and two weights, the first subset lacking one
  // is reported. No weight at all passes.
  if (form.showEachSet && weights > 0 && weights < used) {
    check.error = EExerciseError::AllWeights;
    for (int i = 0; i < used && check.subset < 0; ++i)
      if (!form.hasWeight[i]) check.subset = i;
    check.text = "All weights must be specified.";
    return check;
  }
  for (int i = 0; i < used; ++i)
    if (form.hasWeight[i] && form.weights[i] < 0) {
      check.error = EExerciseError::NegativeWeight;
      check.subset = 0;
      check.text = "Weight values must be greater than zero.";
      return check;
    }
  return check;
}

// The first subset is never cleared, even for a kept of 0.
void ClearUnusedSubsets(CWorkoutSet& set, int kept) {
  for (int i = std::max(kept, 1); i < kMaxSubsets; ++i) {
    set.Reps[i] = 0;
    set.Weights[i] = 0;
  }
}

// Returns the candidate only; comparing it with the stored maximum is left to the caller.
float ComputeNewMaximum(const CWorkoutSet& set, int kept, bool percent, float storedMax) {
  float largest = 0;
  for (int i = 0; i < std::min(std::max(kept, 1), kMaxSubsets); ++i) largest = std::max(largest, set.Weights[i]);
  // With percent, weights are shares of the stored maximum, rounded to one decimal: 103 % of 82.5
  // is 84.975, which becomes 850 tenths, or 85.0.
  if (percent && storedMax > 0) return static_cast<float>(RoundToInt(storedMax * largest / 100.0 * 10.0) / 10.0);
  return largest;
}

std::string FormatMaximumWeight(float weight, const std::string& unitText) {
  const bool whole = std::floor(weight) == weight;
  std::string text = FormatLocaleNumber(weight, whole ? -1 : 1);
  if (!unitText.empty()) text += " " + unitText;
  return text;
}

std::string NewMaximumMessage(const std::string& weightText, const std::string& exercise, bool updated) {
  std::string text = "Congratulations! You reached a new maximum weight of " + weightText + " for the " + exercise +
                     " exercise.";
  if (updated) text += "\n\nThe exercise was updated accordingly.";
  return text;
}

// Tempo wins if both flags are set.
ETimingMode GetTimingMode(const CWorkoutSet& set) {
  if (set.Field_Int_2 & kSetFlagTempo) return kTimingTempo;
  if (set.Field_Int_2 & kSetFlagTimeBased) return kTimingTimeBased;
  return kTimingSeconds;
}

namespace {
// Duration keeps its lower 24 bits; the top byte of its low 32 bits is the
// seconds per repetition; its upper 32 bits are cleared.
void PutRepSeconds(CWorkoutSet& set, int seconds) {
  // Only 0 to 255 seconds fit the top byte. A duration of 90 seconds with 4 per repetition becomes
  // 0x0400005A. The shift is done unsigned so that values from 128 up do not turn the result
  // negative.
  const auto low = static_cast<std::uint32_t>(set.Duration.GetTotalSeconds()) & 0x00FFFFFFu;
  set.Duration = CTimeSpan(static_cast<std::int64_t>(low | (static_cast<std::uint32_t>(seconds & 0xFF) << 24)));
}
}  // namespace

bool ApplyTiming(CWorkoutSet& set, ETimingMode mode, const std::array<int, 4>& phases, int seconds) {
  switch (mode) {
    case kTimingTempo: {
      // Refused before anything is written, so false leaves the set untouched.
      if (phases[0] == 0 && phases[1] == 0 && phases[2] == 0 && phases[3] == 0) return false;
      set.Field_Int_2 = (set.Field_Int_2 | kSetFlagTempo) & ~kSetFlagTimeBased;
      // The phases' sum is stored as the seconds per repetition, and each phase gets a byte of
      // Field_Int_3, the first one highest: 4, 0, 2, 1 give 7 seconds and 0x04000201.
      PutRepSeconds(set, phases[0] + phases[1] + phases[2] + phases[3]);
      set.Field_Int_3 = static_cast<LONG>((static_cast<std::uint32_t>(phases[0] & 0xFF) << 24) |
                                          (static_cast<std::uint32_t>(phases[1] & 0xFF) << 16) |
                                          (static_cast<std::uint32_t>(phases[2] & 0xFF) << 8) |
                                          static_cast<std::uint32_t>(phases[3] & 0xFF));
      return true;
    }
    // Just the flags change here; Duration and Field_Int_3 keep their values.
    case kTimingTimeBased:
      set.Field_Int_2 = (set.Field_Int_2 | kSetFlagTimeBased) & ~kSetFlagTempo;
      return true;
    default:
      set.Field_Int_2 &= ~(kSetFlagTempo | kSetFlagTimeBased);
      PutRepSeconds(set, seconds);
      return true;
  }
}

std::vector<CTypedName> ExercisesOfMuscleGroup(const std::vector<CTypedName>& exercises, int group) {
  std::vector<CTypedName> found;
  // Name_Data_Ex holds one bit per group, so group 3 tests the value 8. Shifting a 32-bit value by
  // 32 or more, or by a negative count, is undefined, hence the limits.
  if (group < 0 || group > 31) return found;
  const auto bit = static_cast<std::uint32_t>(1) << group;
  for (const CTypedName& exercise : exercises)
    if ((exercise.Name_Flags & kNameFlagInUse) && (static_cast<std::uint32_t>(exercise.Name_Data_Ex) & bit))
      found.push_back(exercise);
  auto lower = [](const std::string& text) {
    std::string out(text);
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which bytes above 127 can be as plain char.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
  };
  std::stable_sort(found.begin(), found.end(),
                   [&](const CTypedName& a, const CTypedName& b) { return lower(a.Name) < lower(b.Name); });
  return found;
}

std::string NoExerciseForMuscleMessage(const std::string& groupName) {
  std::string text = LoadResString(2080);
  if (text.empty()) text = "\"%s\n\nThere is no exercise found for this muscle group.\"";
  const std::size_t at = text.find("%s");
  // Replaced by hand instead of used as a format, so a percent sign in the group's name does no
  // harm and a text without "%s" is returned as it is.
  if (at != std::string::npos) text.replace(at, 2, groupName);
  return text;
}

std::string TimingLabelText(const CWorkoutSet& set) {
  const std::string text = set.GetRepTimingText();
  return text.empty() ? "Click to set" : text;
}
