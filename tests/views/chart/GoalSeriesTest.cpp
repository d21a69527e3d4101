// The goal dialog's series over small diaries: a month's running totals of
// duration and distance and the weights of its health records.
#include <gtest/gtest.h>

#include "charts/ChartModel.h"
#include "core/text/Colors.h"
#include "core/text/Period.h"
#include "core/profile/UserProfile.h"
#include "platform/Clock.h"
#include "tests/core/DocDataFixture.h"
#include "workouts/items/GoalOutcome.h"

namespace {

class GoalSeries : public DocDataTest {
 protected:
  void SetUp() override {
    DocDataTest::SetUp();
    // The periods are computed from the clock, so it is fixed on 20 March 2026, after the last
    // record the test makes.
    SetClockForTest(CTime(2026, 3, 20, 12, 0, 0).GetTime());
    g_currentProfile.PrefUnits = 1;
  }
  void TearDown() override {
    ResetClock();
    DocDataTest::TearDown();
  }
  void AddWorkout(int day, int seconds, float distance = 0, int unit = 1) {
    CWorkout workout;
    workout.Date = CTime(2026, 3, day, 9, 0, 0);
    workout.Duration = CTimeSpan(seconds);
    workout.Distance = distance;
    workout.Distance_Unit = static_cast<std::int16_t>(unit);
    workout.Activity = 1;
    ASSERT_TRUE(db().AddWorkout(workout));
  }
  // Type 2 is the current month; Compute fills in its bounds from the fixed clock, so it must run
  // before the period is used.
  static CPeriod ThisMonth() {
    CPeriod period;
    period.type = 2;
    period.Compute();
    return period;
  }
  CChartModel chart_;
};

TEST_F(GoalSeries, RunningTotalsAndWeights) {
  // Three hours each give running totals of 3, 6 and 9. The first value is therefore 3, the total
  // after the first workout, and not 0.
  AddWorkout(2, 3 * 3600, 40);
  AddWorkout(9, 3 * 3600, 50);
  AddWorkout(16, 3 * 3600, 33.5);
  SGoalSeries hours = BuildGoalSeries(&doc(), chart_, ThisMonth(), kGoalDuration, 0);
  EXPECT_EQ(3, hours.records);
  EXPECT_FLOAT_EQ(3, hours.first);
  EXPECT_FLOAT_EQ(9, hours.last);
  ASSERT_EQ(2, chart_.m_series.GetSize());
  EXPECT_EQ(RGB(208, 224, 224), chart_.m_series[0].m_color);
  EXPECT_EQ(RGB(0, 0, 255), chart_.m_series[1].m_color);
  EXPECT_GT(chart_.m_series[1].m_points.GetSize(), 1);

  // The last argument picks the unit: for durations 0 means hours and 1 minutes, so 9 hours become
  // 540.
  EXPECT_FLOAT_EQ(540, BuildGoalSeries(&doc(), chart_, ThisMonth(), kGoalDuration, 1).last);
  const SGoalSeries km = BuildGoalSeries(&doc(), chart_, ThisMonth(), kGoalDistance, 1);
  // 40 + 50 + 33.5 = 123.5 km.
  EXPECT_NEAR(123.5, km.last, 1e-3);
  EXPECT_EQ(RGB(0, 128, 32), chart_.m_series[1].m_color);

  CHealth health;
  health.Date = CTime(2026, 3, 3, 8, 0, 0);
  health.Weight = 76;
  ASSERT_TRUE(db().AddHealth(health));
  health.Date = CTime(2026, 3, 18, 8, 0, 0);
  health.Weight = 75.05f;
  ASSERT_TRUE(db().AddHealth(health));
  // Weights are not added up: first and last are the readings of 3 and 18 March themselves.
  const SGoalSeries weight = BuildGoalSeries(&doc(), chart_, ThisMonth(), kGoalWeightLoss, 0);
  EXPECT_EQ(2, weight.records);
  EXPECT_FLOAT_EQ(76, weight.first);
  EXPECT_FLOAT_EQ(75.05f, weight.last);
  EXPECT_EQ(RGB(224, 92, 0), chart_.m_series[1].m_color);

  // Type 6 is the previous year, which holds none of these workouts, so the count must be 0
  // although chart_ was filled before.
  CPeriod lastYear;
  lastYear.type = 6;
  lastYear.Compute();
  EXPECT_EQ(0, BuildGoalSeries(&doc(), chart_, lastYear, kGoalDuration, 0).records);
}

}  // namespace
