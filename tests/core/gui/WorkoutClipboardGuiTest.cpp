// "WORKOUT" and "WORKOUT_SET" through the toolkit's real clipboard.
#include <gtest/gtest.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>

#include <vector>

#include "core/records/ClipboardHelpers.h"
#include "core/records/Workout.h"
#include "core/records/WorkoutSet.h"
#include "core/db/ZynDatabase.h"
#include "platform/gui/WxClipboard.h"
#include "tests/core/WorkoutSamples.h"
#include "tests/support/TestEnv.h"

namespace {

// Sets up what both tests need: profile 7 as the current one, clipboard_ behind the clipboard
// helpers, and both record formats registered. TearDown unhooks clipboard_ before the fixture is
// destroyed.
class WorkoutClipboardGuiTest : public ZolmTest {
 protected:
  void SetUp() override {
    ZolmTest::SetUp();
    g_currentProfileId = 7;
    SetClipboardService(&clipboard_);
    CWorkout::RegisterClipboardFormat();
    CWorkoutSet::RegisterClipboardFormat();
  }
  void TearDown() override {
    SetClipboardService(nullptr);
    g_currentProfileId = -1;
    ZolmTest::TearDown();
  }

  CWxClipboard clipboard_;
};

TEST_F(WorkoutClipboardGuiTest, WorkoutRoundTripsThroughTheClipboard) {
  CWorkout copied = SampleWorkout();
  // The stored count has to agree with the two sets handed to CopyToClipboard.
  copied.Workout_Set_Count = 2;
  const std::vector<CWorkoutSet> sets = {SampleSet(0), SampleSet(1)};
  ASSERT_TRUE(copied.CopyToClipboard(sets));
  ASSERT_TRUE(wxTheClipboard->Open());
  EXPECT_TRUE(wxTheClipboard->IsSupported(wxDataFormat("WORKOUT")));
  wxTheClipboard->Close();

  CWorkout pasted;
  std::vector<CWorkoutSet> pastedSets;
  ASSERT_TRUE(pasted.PasteFromClipboard(pastedSets));
  CWorkout expected = copied;
  // A pasted workout is expected without bits 2, 4, 8 to 15 and 24 of Workout_Data, which this
  // mask clears: 0x00100014, for example, would become 0x00100000.
  expected.Workout_Data &= 0xFEFF00EB;
  EXPECT_TRUE(pasted.IsEqual(expected));
  EXPECT_EQ(pasted.Workout_Data, expected.Workout_Data);
  EXPECT_EQ(pasted.ProfileId, 7);
  ExpectSameSets(pastedSets, sets);

  // A set copied now replaces the workout.
  ASSERT_TRUE(SampleSet(3).CopyToClipboard());
  const CWorkout kept = pasted;
  // The clipboard now holds a set and no workout, so the paste fails and must leave the workout
  // and its two sets untouched.
  EXPECT_FALSE(pasted.PasteFromClipboard(pastedSets));
  EXPECT_TRUE(pasted.IsEqual(kept));
  EXPECT_EQ(pastedSets.size(), 2u);

  // Nine meaningless bytes under the workout's own format: the format is found, so the refusal has
  // to come from reading the content.
  const std::vector<BYTE> garbage = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  ASSERT_TRUE(CopyBytesToClipboard(garbage.size(), garbage.data(), CWorkout::GetClipboardFormat()));
  EXPECT_FALSE(pasted.PasteFromClipboard(pastedSets));
  EXPECT_TRUE(pasted.IsEqual(kept));
}

TEST_F(WorkoutClipboardGuiTest, SetRoundTripsThroughTheClipboard) {
  const CWorkoutSet copied = SampleSet(2);
  ASSERT_TRUE(copied.CopyToClipboard());
  CWorkoutSet pasted;
  // For a set the paste is a static function that fills its argument; when it returns false, the
  // argument must keep its old value, as the two later checks show.
  ASSERT_TRUE(CWorkoutSet::PasteFromClipboard(pasted));
  ExpectSameSet(pasted, copied);
  EXPECT_EQ(pasted.ProfileID, 7);

  // Text from another program holds no set.
  ASSERT_TRUE(wxTheClipboard->Open());
  wxTheClipboard->SetData(new wxTextDataObject("10 x 50 kg"));
  wxTheClipboard->Close();
  CWorkoutSet kept = pasted;
  EXPECT_FALSE(CWorkoutSet::PasteFromClipboard(pasted));
  ExpectSameSet(pasted, kept);

  // As for the workout, the format is right and the content is not.
  const std::vector<BYTE> garbage(12, 0xEE);
  ASSERT_TRUE(CopyBytesToClipboard(garbage.size(), garbage.data(), CWorkoutSet::GetClipboardFormat()));
  EXPECT_FALSE(CWorkoutSet::PasteFromClipboard(pasted));
  ExpectSameSet(pasted, kept);
}

}  // namespace
