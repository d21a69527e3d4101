// The history chart's points over a diary the test makes: the newest ten
// sets of an exercise, the skipped ones, units, and an interval's minutes.
#include <gtest/gtest.h>

#include "core/db/TypedName.h"
#include "core/records/WorkoutSet.h"
#include "tests/core/DocDataFixture.h"
#include "workouts/items/SetHistory.h"

namespace {

// The squat is in the diary before a test body runs; a fatal failure in SetUp skips the body.
// Set() builds a set of it without storing it, Store() writes one.
class SetHistory : public DocDataTest {
 protected:
  void SetUp() override {
    DocDataTest::SetUp();
    squat_.Name = "Squat";
    squat_.Name_Data = 2;  // kg
    ASSERT_TRUE(doc().AddNewTypedName(squat_));
  }
  // One reps and weight pair with Sets at 3 stands for three equal rounds. A unit of 1 is
  // kilograms here, 0 pounds.
  CWorkoutSet Set(int day, float weight, int reps, int unit = 1, LONG flags = 0) {
    CWorkoutSet set;
    set.Date = CTime(2024, 3, day, 18, 0, 0);
    set.ID = static_cast<std::int16_t>(squat_.Id);
    set.Sets = 3;
    set.Reps[0] = static_cast<BYTE>(reps);
    set.Weights[0] = weight;
    set.Weight_Unit = static_cast<std::int16_t>(unit);
    set.Field_Int_2 = flags;
    return set;
  }
  void Store(CWorkoutSet set) { ASSERT_TRUE(db().AddWorkoutSet(set)); }

  CTypedName squat_{kTypeExercise};
};

TEST_F(SetHistory, NewestTenPointsOfTheExercise) {
  for (int day = 1; day <= 15; ++day) Store(Set(day, 50.0f + day, 10));
  Store(Set(16, 200, 10, 1, 0x1));  // scratched
  Store(Set(17, 0, 0));             // no point
  // Passed in, not stored: it becomes the first point, and nine stored days, 15 down to 7, fill
  // the rest.
  CWorkoutSet now = Set(20, 100, 5);
  const std::vector<SSETDATA> points = CollectSetHistory(doc(), {now}, true);
  ASSERT_EQ(10u, points.size());
  EXPECT_DOUBLE_EQ(100, points[0].value2);
  EXPECT_DOUBLE_EQ(1500, points[0].value3);  // 5 x 100 x 3 sets
  EXPECT_EQ(CTime(2024, 3, 15, 18, 0, 0).GetTime(), points[1].date.GetTime());
  EXPECT_DOUBLE_EQ(65, points[1].value1);
  EXPECT_EQ(CTime(2024, 3, 7, 18, 0, 0).GetTime(), points[9].date.GetTime());
}

TEST_F(SetHistory, PointsOfOneSet) {
  SSETDATA point;
  // Without a weight the reps are charted: 12, and 12 x 3 = 36 in total.
  CWorkoutSet bodyweight = Set(1, 0, 12);
  ASSERT_TRUE(GetSetPoint(doc(), bodyweight, true, point));
  EXPECT_DOUBLE_EQ(12, point.value1);
  EXPECT_DOUBLE_EQ(36, point.value3);

  // With a weight per round, value1 is their plain mean, 55, not weighted by reps (1300 / 24 =
  // 54.17), and the total is not multiplied by Sets.
  CWorkoutSet each = Set(1, 50, 10);
  each.Reps = {10, 8, 6, 0, 0};
  each.Weights = {50, 55, 60, 0, 0};
  ASSERT_TRUE(GetSetPoint(doc(), each, true, point));
  EXPECT_DOUBLE_EQ(55, point.value1);
  EXPECT_DOUBLE_EQ(60, point.value2);
  EXPECT_DOUBLE_EQ(500 + 440 + 360, point.value3);

  CWorkoutSet pounds = Set(1, 100, 10, 0);
  ASSERT_TRUE(GetSetPoint(doc(), pounds, true, point));
  EXPECT_NEAR(45.36, point.value2, 0.01);

  CWorkoutSet gone = Set(1, 50, 10);
  gone.ID = 9999;
  EXPECT_FALSE(GetSetPoint(doc(), gone, true, point));

  // Seconds become minutes: 150 is 2.5, and 4 x 2.5 = 10. Recovery is kept apart as 1 and 4 x 1 =
  // 4.
  CWorkoutSet interval;
  interval.Sets = 4;
  interval.Duration = CTimeSpan(150);
  interval.Recovery = CTimeSpan(60);
  ASSERT_TRUE(GetSetPoint(doc(), interval, false, point));
  EXPECT_DOUBLE_EQ(2.5, point.value1);
  EXPECT_DOUBLE_EQ(1.0, point.value2);
  EXPECT_DOUBLE_EQ(10.0, point.value3);
  EXPECT_DOUBLE_EQ(4.0, point.value4);
  interval.Duration = interval.Recovery = CTimeSpan(0);
  EXPECT_FALSE(GetSetPoint(doc(), interval, false, point));
}

}  // namespace
