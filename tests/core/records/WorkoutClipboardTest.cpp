// "WORKOUT" and "WORKOUT_SET" through the in-memory clipboard.
#include <gtest/gtest.h>

#include <vector>

#include "core/records/ClipboardHelpers.h"
#include "core/records/Workout.h"
#include "core/records/WorkoutSet.h"
#include "core/db/ZynDatabase.h"
#include "platform/Clipboard.h"
#include "tests/core/CoreTest.h"
#include "tests/core/WorkoutSamples.h"

namespace {

// Installs an in-memory clipboard and makes profile 7 current. The clipboard is a member, so it
// outlives the test body, and TearDown unregisters it before it is destroyed.
class WorkoutClipboardTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    g_currentProfileId = 7;
    SetClipboardService(&clipboard_);
  }
  void TearDown() override {
    SetClipboardService(nullptr);
    g_currentProfileId = -1;
    CoreTest::TearDown();
  }

  CMemoryClipboard clipboard_;
};

// Registering a name again must return the same id, as other code finds the format by its name
// alone.
TEST_F(WorkoutClipboardTest, FormatsAreRegisteredOncePerName) {
  CWorkout::RegisterClipboardFormat();
  CWorkoutSet::RegisterClipboardFormat();
  const UINT workout = CWorkout::GetClipboardFormat();
  const UINT set = CWorkoutSet::GetClipboardFormat();
  EXPECT_NE(workout, 0u);
  EXPECT_NE(workout, set);
  EXPECT_EQ(Clipboard().RegisterFormat("WORKOUT"), workout);
  EXPECT_EQ(IClipboardService::FormatName(set), "WORKOUT_SET");
}

TEST_F(WorkoutClipboardTest, WorkoutWithSetsRoundTrips) {
  CWorkout copied = SampleWorkout();
  // Keeps the count in the record in step with the two sets passed beside it.
  copied.Workout_Set_Count = 2;
  const std::vector<CWorkoutSet> sets = {SampleSet(0), SampleSet(1)};
  ASSERT_TRUE(copied.CopyToClipboard(sets));

  std::vector<BYTE> block;
  ASSERT_TRUE(ReadClipboardBytes(CWorkout::GetClipboardFormat(), block));
  EXPECT_EQ(block.size(), copied.GetPackedSize(sets));

  CWorkout pasted;
  std::vector<CWorkoutSet> pastedSets;
  ASSERT_TRUE(pasted.PasteFromClipboard(pastedSets));
  // The mask clears the bits 0x0100FF14, which refer to attached files. The files themselves do
  // not travel with the clipboard, so a pasted workout must not claim them.
  EXPECT_EQ(pasted.Workout_Data, copied.Workout_Data & 0xFEFF00EB);
  EXPECT_FALSE(pasted.HasAttachedFiles());
  EXPECT_EQ(pasted.ProfileId, 7);
  CWorkout expected = copied;
  expected.Workout_Data &= 0xFEFF00EB;
  EXPECT_TRUE(pasted.IsEqual(expected));
  ExpectSameSets(pastedSets, sets);
}

// The clipboard may hand back a block larger than the record.
TEST_F(WorkoutClipboardTest, BlockLargerThanTheRecordIsRead) {
  CWorkout copied = SampleWorkout();
  std::vector<BYTE> bytes = copied.Pack({});
  // The filler after the record must be neither read as sets nor make the paste fail: the reader
  // goes by the sizes and counts inside the record.
  bytes.resize(bytes.size() + 64, 0xCD);
  ASSERT_TRUE(CopyBytesToClipboard(bytes.size(), bytes.data(), CWorkout::GetClipboardFormat()));
  CWorkout pasted;
  std::vector<CWorkoutSet> sets;
  ASSERT_TRUE(pasted.PasteFromClipboard(sets));
  EXPECT_EQ(pasted.Notes, "abc");
  EXPECT_TRUE(sets.empty());
}

TEST_F(WorkoutClipboardTest, PasteWithoutDataLeavesTheRecord) {
  const CWorkout kept = SampleWorkout();
  CWorkout w = kept;
  // Begins with a known set, so that a failed paste that cleared or refilled the list would be
  // noticed.
  std::vector<CWorkoutSet> sets = {SampleSet(1)};
  EXPECT_FALSE(w.PasteFromClipboard(sets));  // empty clipboard

  // A set on the clipboard replaced the workout copied before.
  ASSERT_TRUE(kept.CopyToClipboard({}));
  // The clipboard now holds data, but under the other format name, which counts as no workout at
  // all.
  ASSERT_TRUE(SampleSet(2).CopyToClipboard());
  EXPECT_FALSE(w.PasteFromClipboard(sets));
  EXPECT_TRUE(w.IsEqual(kept));
  EXPECT_EQ(w.Workout_Data, kept.Workout_Data);
  EXPECT_EQ(w.ProfileId, kept.ProfileId);
  ASSERT_EQ(sets.size(), 1u);
  EXPECT_EQ(sets[0].Set_Index, 1);

  // These bytes are stored under the right format, so they are found but cannot be unpacked. The
  // result is the same as with no data.
  const std::vector<BYTE> garbage = {0xDE, 0xAD, 0xBE, 0xEF, 0x01, 0x02, 0x03};
  ASSERT_TRUE(CopyBytesToClipboard(garbage.size(), garbage.data(), CWorkout::GetClipboardFormat()));
  EXPECT_FALSE(w.PasteFromClipboard(sets));
  EXPECT_TRUE(w.IsEqual(kept));
}

TEST_F(WorkoutClipboardTest, OneSetRoundTrips) {
  const CWorkoutSet copied = SampleSet(3);
  ASSERT_TRUE(copied.CopyToClipboard());
  CWorkoutSet pasted;
  ASSERT_TRUE(CWorkoutSet::PasteFromClipboard(pasted));
  ExpectSameSet(pasted, copied);
  // The set is assigned to the profile current at the time of pasting, which SetUp made 7.
  EXPECT_EQ(pasted.ProfileID, 7);

  // Without "WORKOUT_SET" data, or with garbage, the set stays as it was.
  ASSERT_TRUE(SampleWorkout().CopyToClipboard({}));
  const CWorkoutSet kept = SampleSet(4);
  CWorkoutSet s = kept;
  EXPECT_FALSE(CWorkoutSet::PasteFromClipboard(s));
  // Data of the right format that does not unpack must also leave the profile id alone, hence the
  // separate check at the end.
  const std::vector<BYTE> garbage(40, 0xFF);
  ASSERT_TRUE(CopyBytesToClipboard(garbage.size(), garbage.data(), CWorkoutSet::GetClipboardFormat()));
  EXPECT_FALSE(CWorkoutSet::PasteFromClipboard(s));
  ExpectSameSet(s, kept);
  EXPECT_EQ(s.ProfileID, kept.ProfileID);
}

}  // namespace
