/*
 * Checks how a CWorkoutSet judges itself empty, works out the volume of one subset, words its rep
 * timing and packs its five counts into two integer columns. The tests set plain fields on a set
 * of their own, then ask the getters. Several walk a table of cases and name the running row with
 * SCOPED_TRACE, so a failure points at its row.
 */
#include "core/records/WorkoutSet.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/core/WorkoutSamples.h"
#include "tests/support/TestEnv.h"

namespace {

// CTime values need the pinned time zone.
class WorkoutSetModelTest : public ZolmTest {};

TEST_F(WorkoutSetModelTest, ResetAndIsEmpty) {
  CWorkoutSet s = SampleSet(2);
  s.Reset();
  EXPECT_EQ(s.Set_Index, -1);
  EXPECT_EQ(s.Weight_Unit, -1);
  EXPECT_TRUE(s.IsEmpty());

  // The index, the flags, the tempo bytes and this double are not content: a set that holds
  // nothing else still counts as empty.
  CWorkoutSet flagged;
  flagged.Set_Index = 4;
  flagged.Field_Int_2 = kSetFlagTempo;
  flagged.Field_Int_3 = 0x01020304;
  flagged.Field_Double_5 = 3;
  EXPECT_TRUE(flagged.IsEmpty());

  // One edit per row on a fresh set, each enough to end emptiness. Reps and weights are tried in
  // the last slot, so a loop that stops early would fail. Weight_Unit 0 counts because the reset
  // value is -1.
  const std::vector<std::pair<const char*, std::function<void(CWorkoutSet&)>>> edits = {
      {"count 5", [](CWorkoutSet& x) { x.Reps[4] = 1; }},
      {"weight 5", [](CWorkoutSet& x) { x.Weights[4] = 1; }},
      {"ID", [](CWorkoutSet& x) { x.ID = 1; }},
      {"Sets", [](CWorkoutSet& x) { x.Sets = 1; }},
      {"Weight_Unit", [](CWorkoutSet& x) { x.Weight_Unit = 0; }},
      {"Duration", [](CWorkoutSet& x) { x.Duration = CTimeSpan(1); }},
      {"Recovery", [](CWorkoutSet& x) { x.Recovery = CTimeSpan(1); }},
      {"Custom_Field_2", [](CWorkoutSet& x) { x.Custom_Field_2 = 1; }},
      {"Notes", [](CWorkoutSet& x) { x.Notes = "x"; }},
  };
  for (const auto& [name, edit] : edits) {
    SCOPED_TRACE(name);
    CWorkoutSet changed;
    edit(changed);
    EXPECT_FALSE(changed.IsEmpty());
  }
  CWorkoutSet custom;
  custom.Custom_Field_1 = 8;
  EXPECT_FALSE(custom.AreCustomFieldsEmpty());
}

// Volume is reps times weight, 10 * 50 = 500, but a zero factor drops out instead of giving zero:
// 0 reps at 20 yields 20, and 12 reps at 0 yields 12.
TEST_F(WorkoutSetModelTest, SubsetVolume) {
  CWorkoutSet s;
  s.Reps = {10, 8, 6, 0, 12};
  s.Weights = {50, 55, 60, 20, 0};
  const double expected[] = {500, 440, 360, 20, 12};
  for (int i = 0; i < CWorkoutSet::kSubsetCount; ++i) EXPECT_EQ(s.GetSubsetVolume(i), expected[i]) << i;
  s.Weights[0] = -5;  // a negative weight is not a weight
  EXPECT_EQ(s.GetSubsetVolume(0), 10);
  // Indexes outside 0 to 4 answer 0 rather than reading past the arrays.
  EXPECT_EQ(s.GetSubsetVolume(5), 0);
  EXPECT_EQ(s.GetSubsetVolume(-1), 0);
}

TEST_F(WorkoutSetModelTest, RepTimingText) {
  const struct {
    LONG flags;
    LONG tempo;
    std::int64_t duration;
    const char* text;
  } cases[] = {
      {kSetFlagTempo, 0x03010200, 0, "3-1-2"},
      {kSetFlagTempo, 0x00000000, 0x05000000, ""},
      {kSetFlagTempo, 0x0A00000B, 0, "10-11"},
      {kSetFlagTempo, static_cast<LONG>(0xFF010101), 0, "255-1-1-1"},
      {0, 0x03010200, 0x05000000, "5 sec/rep"},
      {0, 0, 0x85000000LL, "133 sec/rep"},
      {0, 0, 0x00FFFFFF, ""},
      {0, 0, 0x1F0000000LL, "240 sec/rep"},  // only the low 32 bits count
      {kSetFlagTimeBased, 0x03010200, 0x05000000, "Time-based"},
      {kSetFlagTimeBased | kSetFlagTempo, 0x03010200, 0, "Time-based"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    CWorkoutSet s;
    s.Field_Int_2 = c.flags;
    s.Field_Int_3 = c.tempo;
    s.Duration = CTimeSpan(c.duration);
    EXPECT_EQ(s.GetRepTimingText(), c.text);
  }
}

TEST_F(WorkoutSetModelTest, RepetitionColumns) {
  CWorkoutSet s;
  s.Reps = {10, 8, 6, 0, 0};
  // The first count sits in the lowest byte: 10 and 8 become 0x080A. Counts three to five fill the
  // other column the same way.
  EXPECT_EQ(s.GetRepsColumn(), 0x080A);
  EXPECT_EQ(s.GetFieldInt1Column(), 6);
  s.Reps = {255, 254, 253, 252, 251};
  EXPECT_EQ(s.GetRepsColumn(), 0xFEFF);
  EXPECT_EQ(s.GetFieldInt1Column(), 0xFBFCFD);

  CWorkoutSet back;
  back.SetRepsFromColumns(0x7F0A080A, 0x7F030201);  // bytes above the counts are ignored
  EXPECT_EQ(back.Reps, (std::array<BYTE, 5>{10, 8, 1, 2, 3}));
}

}  // namespace
