// The exercise editor's rules: the checks of OK, the sub-sets it keeps, the
// new maximum and its message, the equipment bits and the timing bytes.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/records/WorkoutSet.h"
#include "resources/StringTable.h"
#include "tests/support/TestEnv.h"
#include "workouts/items/ExerciseSetRules.h"

namespace {

// Checks the exercise editor's rules on plain data, without a dialog. A form goes through
// CheckExerciseForm, KeptSubsets tells how many sub-sets remain, ClearUnusedSubsets zeroes the
// others, and ComputeNewMaximum works on what is left. Equipment and timing share the bits of
// Field_Int_2, so those tests start with foreign bits set and check that they survive. The last
// tests cover choosing exercises by muscle bit, the messages and the range of user ids.
SExerciseForm Form(bool each, int sets, std::array<int, 5> reps, std::array<float, 5> weights,
                   std::array<bool, 5> has) {
  SExerciseForm form;
  form.showEachSet = each;
  form.sets = sets;
  form.reps = reps;
  form.weights = weights;
  form.hasWeight = has;
  return form;
}

TEST(ExerciseSetRules, ChecksOfOk) {
  struct Case {
    const char* name;
    SExerciseForm form;
    EExerciseError error;
    // The sub-set index expected with the error, or -1 when none is named.
    int subset;
  } const cases[] = {
      {"one set of 10", Form(false, 3, {10}, {50}, {true}), EExerciseError::None, -1},
      {"each set", Form(true, 3, {10, 8, 6}, {50, 55, 60}, {true, true, true}), EExerciseError::None, -1},
      {"two weights of three", Form(true, 3, {10, 8, 6}, {50, 55, 0}, {true, true, false}),
       EExerciseError::AllWeights, 2},
      {"negative", Form(true, 2, {10, 8}, {50, -5}, {true, true}), EExerciseError::NegativeWeight, 0},
      {"0 repetitions", Form(true, 3, {10, 0, 6}, {}, {}), EExerciseError::Repetitions, 1},
      {"251 repetitions", Form(false, 1, {251}, {}, {}), EExerciseError::Repetitions, 0},
      {"unused sub-set ignored", Form(false, 3, {10, 0, 0}, {}, {}), EExerciseError::None, -1},
      {"eight sets", Form(true, 8, {10, 10, 10, 10, 10}, {}, {}), EExerciseError::TooManySets, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SExerciseCheck check = CheckExerciseForm(c.form);
    EXPECT_EQ(c.error, check.error);
    EXPECT_EQ(c.subset, check.subset);
  }
  // These lines pick cases by position, so a case inserted or moved above them changes which text
  // is checked.
  EXPECT_EQ("All weights must be specified.", CheckExerciseForm(cases[2].form).text);
  EXPECT_EQ("Weight values must be greater than zero.", CheckExerciseForm(cases[3].form).text);
  EXPECT_EQ("Repetitions must be between 1 and 250.", CheckExerciseForm(cases[4].form).text);
  EXPECT_EQ("The number of sets, if specified, is limited to 5.", CheckExerciseForm(cases[7].form).text);
}

TEST(ExerciseSetRules, KeptSubsetsAndNewMaximum) {
  CWorkoutSet set;
  set.Weights = {90, 100, 105, 7, 8};
  set.Reps = {5, 5, 5, 5, 5};
  ClearUnusedSubsets(set, KeptSubsets(Form(true, 3, {}, {}, {})));
  // Reps cannot be negative, so a sum of 0 means that both are 0.
  EXPECT_EQ(0, set.Reps[3] + set.Reps[4]);
  EXPECT_EQ(0, set.Weights[3] + set.Weights[4]);
  EXPECT_FLOAT_EQ(105, set.Weights[2]);
  EXPECT_FLOAT_EQ(105, ComputeNewMaximum(set, 3, true, 100));
  EXPECT_FLOAT_EQ(105, ComputeNewMaximum(set, 3, false, 100));
  // With one sub-set only the 90 counts, although 100 and 105 are still in the set.
  EXPECT_FLOAT_EQ(90, ComputeNewMaximum(set, 1, false, 0));
  // The nearest float is about 102.449997. Scaled by ten in float it becomes 1024.5 and rounds to
  // 102.5; plain double arithmetic would give 102.4.
  set.Weights[2] = 102.45f;
  EXPECT_FLOAT_EQ(102.5f, ComputeNewMaximum(set, 3, true, 100));  // one decimal, halves away
  // Without separate sets only the first sub-set is kept, whatever the number of sets.
  ClearUnusedSubsets(set, KeptSubsets(Form(false, 3, {}, {}, {})));
  EXPECT_EQ(0, set.Reps[1] + set.Reps[2]);

  EXPECT_EQ("105 kg", FormatMaximumWeight(105, "kg"));
  EXPECT_EQ("102.5 kg", FormatMaximumWeight(102.5f, "kg"));
  // An empty unit leaves no trailing space.
  EXPECT_EQ("60", FormatMaximumWeight(60, ""));
  EXPECT_EQ("Congratulations! You reached a new maximum weight of 105 kg for the Bench Press exercise.\n\n"
            "The exercise was updated accordingly.",
            NewMaximumMessage("105 kg", "Bench Press", true));
  EXPECT_EQ("Congratulations! You reached a new maximum weight of 105 kg for the Bench Press exercise.",
            NewMaximumMessage("105 kg", "Bench Press", false));
}

TEST(ExerciseSetRules, EquipmentAndTiming) {
  // The new equipment replaces the old 0x40 with 0x80, while the unrelated 0x1 stays.
  EXPECT_EQ(0x80 | 0x1, SetSetEquipment(0x1 | 0x40, 32));  // "Band"
  EXPECT_EQ(32, GetSetEquipment(0x80 | 0x1));

  CWorkoutSet set;
  set.Field_Int_2 = 0x4000 | 0x1;
  // Fills the bits above 32 and the low 24 bits, to show which of them a timing change keeps.
  set.Duration = CTimeSpan((static_cast<std::int64_t>(7) << 32) | 0x12345678);
  ASSERT_TRUE(ApplyTiming(set, kTimingTempo, {3, 1, 2, 0}, 0));
  // One byte for each tempo part, the first in the highest byte.
  EXPECT_EQ(0x03010200, set.Field_Int_3);
  EXPECT_EQ(0x8 | 0x1, set.Field_Int_2);
  // The top byte becomes 3 + 1 + 2 + 0 = 6, the low 24 bits 0x345678 stay, and the 7 above bit 32
  // is gone.
  EXPECT_EQ(0x06345678, set.Duration.GetTotalSeconds());
  // A last part of 0 is left out of the text.
  EXPECT_EQ("3-1-2", set.GetRepTimingText());
  EXPECT_EQ(kTimingTempo, GetTimingMode(set));

  CWorkoutSet before = set;
  // A tempo of zeros only is refused, and the stored parts stay as they were.
  EXPECT_FALSE(ApplyTiming(set, kTimingTempo, {0, 0, 0, 0}, 0));
  EXPECT_EQ(before.Field_Int_3, set.Field_Int_3);

  ASSERT_TRUE(ApplyTiming(set, kTimingSeconds, {}, 5));
  EXPECT_EQ("5 sec/rep", set.GetRepTimingText());
  // Leaving tempo mode must clear its 0x8, or the set would carry two modes.
  EXPECT_EQ(0x1, set.Field_Int_2);
  ASSERT_TRUE(ApplyTiming(set, kTimingTimeBased, {}, 0));
  EXPECT_EQ(0x4000 | 0x1, set.Field_Int_2);
  EXPECT_EQ("Time-based", set.GetRepTimingText());
}

}  // namespace

namespace {

// The muscles argument is a mask with one bit for each muscle group, so an exercise can belong to
// several.
CTypedName Exercise(const char* name, LONG muscles, DWORD flags = kNameFlagInUse) {
  CTypedName item{kTypeExercise};
  item.Name = name;
  item.Name_Data_Ex = muscles;
  item.Name_Flags = flags;
  return item;
}

}  // namespace

TEST(ExerciseSetRules, ExercisesOfMuscleGroupInUseAndSortedWithoutCase) {
  const std::vector<CTypedName> all = {
      Exercise("squat", 1 << 3),
      Exercise("Deleted lunge", 1 << 3, 0),     // not in use
      Exercise("Bench Press", 1 << 2),          // another group
      Exercise("Leg Press", (1 << 3) | (1 << 5)),
      Exercise("box jump", (1 << 3) | (1 << 17), kNameFlagInUse | 0x20),
      Exercise("Top bit", static_cast<LONG>(0x80000000u)),
  };
  std::vector<std::string> names;
  for (const CTypedName& item : ExercisesOfMuscleGroup(all, 3)) names.push_back(item.Name);
  // Byte order would put "Leg Press" before "box jump", since capitals come first; this order
  // needs a comparison without case.
  EXPECT_EQ((std::vector<std::string>{"box jump", "Leg Press", "squat"}), names);
  EXPECT_TRUE(ExercisesOfMuscleGroup(all, 4).empty());
  // Bit 31 is the sign bit of a LONG, so the mask is negative and a test for greater than zero
  // would miss it.
  ASSERT_EQ(1u, ExercisesOfMuscleGroup(all, 31).size());
  // -1 and 32 are no valid shift counts for a 32-bit mask, so they must be turned away before any
  // shift.
  EXPECT_TRUE(ExercisesOfMuscleGroup(all, -1).empty());
  EXPECT_TRUE(ExercisesOfMuscleGroup(all, 32).empty());
}

TEST(ExerciseSetRules, NoExerciseForMuscleMessageAndUserExercises) {
  EXPECT_EQ("\"Calves\n\nThere is no exercise found for this muscle group.\"", NoExerciseForMuscleMessage("Calves"));
  // A name holding a format sign is shown as it stands.
  EXPECT_EQ("\"Abs %d\n\nThere is no exercise found for this muscle group.\"", NoExerciseForMuscleMessage("Abs %d"));
  EXPECT_EQ("Do you want to remove the picture from this exercise? The picture file will not be erased.",
            LoadResString(233));
  // Both ends of the range are tried from each side: 0 and 1, 20199 and 20200.
  for (auto [id, own] : {std::pair{0, false}, {1, true}, {10001, true}, {20199, true}, {20200, false}, {20240, false}})
    EXPECT_EQ(own, IsUserExerciseId(id)) << id;
}
