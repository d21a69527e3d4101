#include "charts/DietChartModel.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/text/CalendarMath.h"
#include "core/db/DiaryAccess.h"
#include "core/records/Health.h"
#include "core/text/LocaleFormat.h"
#include "core/profile/UserProfile.h"
#include "platform/LocaleProvider.h"
#include "tests/charts/ChartTestSupport.h"
#include "tests/core/DiaryTest.h"

namespace {

using Points = std::vector<SDAILYWEIGHT>;

// Pinned date formats and a metric profile with Monday-first weeks; the
// profile is restored afterwards.
class DietChartTest : public DiaryTest {
 protected:
  void SetUp() override {
    DiaryTest::SetUp();
    settings_.emplace();
    g_currentProfile.Weight = 82;
  }
  void TearDown() override {
    settings_.reset();
    DiaryTest::TearDown();
  }

 private:
  std::optional<CSummaryChartSettings> settings_;
};

// Weights written through the data layer into the temporary diary.
class DietChartLoading : public DietChartTest {
 protected:
  void SetUp() override {
    DietChartTest::SetUp();
    SetDiaryDatabase(&db());
  }
  void TearDown() override {
    SetDiaryDatabase(nullptr);
    DietChartTest::TearDown();
  }
  void AddWeight(const CTime& when, float kilograms) {
    CHealth record;
    record.Date = when;
    record.Weight = kilograms;
    ASSERT_TRUE(db().AddHealth(record));
  }
};

class DietChartTrend : public DietChartTest {};
class DietChartAxes : public DietChartTest {};

CTime Day(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
  return CTime(year, month, day, hour, minute, second);
}
CTime Jan2024(int day) { return Day(2024, 1, day); }

TEST_F(DietChartLoading, PeriodWeightsOnePerDayLaterRecordWinsZeroSkipped) {
  AddWeight(Day(2024, 1, 2, 8), 80.0f);
  AddWeight(Day(2024, 1, 2, 20), 80.6f);  // the later record of the day
  AddWeight(Day(2024, 1, 4, 9), 0.0f);    // no weight entered
  AddWeight(Day(2024, 1, 5, 23, 59, 59), 79.4f);  // last second of the day read up to
  AddWeight(Day(2024, 1, 6, 0, 0, 0), 78.2f);     // the next day: not read
  AddWeight(Day(2023, 12, 31, 12), 90.0f);        // before the period

  CDietChartModel chart;
  chart.SetPeriod(Jan2024(1), Jan2024(31));
  EXPECT_EQ(chart.m_showPlan, 0);
  EXPECT_EQ(chart.m_days, 30);
  ASSERT_TRUE(chart.PrepareWeights(Day(2024, 1, 5, 10)));
  ASSERT_EQ(chart.m_weights.size(), 2u);
  EXPECT_EQ(chart.m_weights[0].m_day, 1);
  EXPECT_FLOAT_EQ(chart.m_weights[0].m_weight, 80.6f);
  EXPECT_EQ(chart.m_weights[1].m_day, 4);
  EXPECT_FLOAT_EQ(chart.m_weights[1].m_weight, 79.4f);
  EXPECT_EQ(chart.m_trend, chart.m_weights);  // two points: the trend is them
  EXPECT_TRUE(chart.HasScale());

  // Pounds for a US user.
  g_currentProfile.PrefUnits = 0;
  ASSERT_TRUE(chart.PrepareWeights(Jan2024(5)));
  EXPECT_FLOAT_EQ(chart.m_weights[0].m_weight, 80.6f * 2.20459f);
}

TEST_F(DietChartLoading, PlanIsCompletedToItsStartAndToTheCurrentDay) {
  CDietChartModel chart;
  chart.SetDietPlan(Jan2024(1), Jan2024(31), 80, 75);
  EXPECT_EQ(chart.m_showPlan, 1);
  EXPECT_EQ(chart.m_days, 30);

  // Without records: the profile's weight at day 0 and at the current day.
  ASSERT_TRUE(chart.PrepareWeights(Jan2024(11)));
  EXPECT_EQ(chart.m_weights, (Points{{0, 82}, {10, 82}}));
  EXPECT_EQ(chart.m_lastDay, Jan2024(11));

  AddWeight(Day(2024, 1, 3, 7), 79.5f);
  AddWeight(Day(2024, 1, 6, 7), 79.0f);
  ASSERT_TRUE(chart.PrepareWeights(Jan2024(11)));
  EXPECT_EQ(chart.m_weights, (Points{{0, 80}, {2, 79.5f}, {5, 79.0f}, {10, 79.0f}}));
  // The axis covers the plan.
  EXPECT_EQ(chart.m_bottom, 70);
  EXPECT_EQ(chart.m_top, 80);
  EXPECT_EQ(chart.m_step, 2);
}

TEST_F(DietChartLoading, NothingToShowWithoutPlanOrWeights) {
  CDietChartModel chart;
  chart.SetPeriod(Jan2024(1), Jan2024(8));
  EXPECT_FALSE(chart.PrepareWeights(Jan2024(8)));
  // Painted now, it has no scale and shows only its background.
  chart.m_clientRect = {0, 0, 300, 200};
  EXPECT_FALSE(chart.PrepareLayout());

  SetDiaryDatabase(nullptr);  // no diary open: nothing read, nothing fails
  EXPECT_FALSE(chart.PrepareWeights(Jan2024(8)));
}

TEST_F(DietChartTrend, MovingMeanOverOneOrThreeDays) {
  EXPECT_EQ(CDietChartModel::BuildTrend(Points{{0, 80}, {5, 78}}, 5), (Points{{0, 80}, {5, 78}}));
  EXPECT_EQ(CDietChartModel::BuildTrend(Points{{0, 80}, {1, 79}, {2, 78}}, 2),
            (Points{{0, 79.5f}, {1, 79}, {2, 78.5f}}));
  // Days 2 and 6 have no weight within a day of them.
  const Points spread = CDietChartModel::BuildTrend(Points{{0, 80}, {4, 79}, {8, 78}}, 8);
  std::vector<int> days;
  for (const SDAILYWEIGHT& p : spread) days.push_back(p.m_day);
  EXPECT_EQ(days, (std::vector<int>{0, 1, 3, 4, 5, 7, 8}));

  // Eight points: three days either side.
  Points eight;
  for (int d = 0; d < 8; ++d) eight.push_back({d, 80.0f - d});
  const Points wide = CDietChartModel::BuildTrend(eight, 7);
  ASSERT_EQ(wide.size(), 8u);
  EXPECT_FLOAT_EQ(wide[0].m_weight, (80 + 79 + 78 + 77) / 4.0f);  // days 0..3
  EXPECT_FLOAT_EQ(wide[4].m_weight, (79 + 78 + 77 + 76 + 75 + 74 + 73) / 7.0f);  // days 1..7
  // Seven points: still one day either side.
  eight.pop_back();
  EXPECT_FLOAT_EQ(CDietChartModel::BuildTrend(eight, 6)[0].m_weight, 79.5f);
}

TEST_F(DietChartAxes, ValueAxisFromTheRangeWithWholeSteps) {
  const struct {
    float low, high;
    int bottom, top, step;
  } cases[] = {
      {75, 80, 70, 80, 2},       // a plan from 80 to 75 kg
      {78.2f, 80.6f, 75, 85, 2},  // weights without a plan
  };
  for (const auto& c : cases) {
    int bottom = 0, top = 0, step = 0;
    CDietChartModel::CalcWeightAxis(c.low, c.high, bottom, top, step);
    EXPECT_EQ(bottom, c.bottom) << c.low;
    EXPECT_EQ(top, c.top) << c.low;
    EXPECT_EQ(step, c.step) << c.low;
  }
  // Small spans give steps below 1 and a plan of 0 kg an empty range: the
  // axis keeps a whole step and a top above its bottom.
  for (const auto& [low, high] : {std::pair{2.0f, 2.0f}, {0.0f, 0.0f}, {1.0f, 3.0f}}) {
    int bottom = 0, top = 0, step = 0;
    CDietChartModel::CalcWeightAxis(low, high, bottom, top, step);
    EXPECT_GE(step, 1) << low << ".." << high;
    EXPECT_GT(top, bottom) << low << ".." << high;
  }
}

TEST_F(DietChartAxes, DayCountIsAtLeastOne) {
  CDietChartModel chart;
  chart.SetPeriod(Jan2024(10), Jan2024(10));
  EXPECT_EQ(chart.m_days, 1);
  chart.SetDietPlan(Jan2024(10), Jan2024(1), 80, 75);  // end before start
  EXPECT_EQ(chart.m_days, 1);
  chart.m_clientRect = {0, 0, 300, 200};
  ASSERT_TRUE(chart.PrepareWeights(Jan2024(10), {}));
  ASSERT_TRUE(chart.PrepareLayout());
  EXPECT_GT(chart.PixelsPerDay(), 0);
}

TEST_F(DietChartAxes, DateUnitFollowsThePeriodLength) {
  const std::pair<int, EDateUnit> cases[] = {
      {7, EDateUnit::Days},     {14, EDateUnit::Weeks},  {49, EDateUnit::Weeks},
      {90, EDateUnit::Months},  {365, EDateUnit::Quarters}, {1000, EDateUnit::Years}};
  for (const auto& [days, unit] : cases) {
    double interval = 0;
    EXPECT_EQ(PickDateUnit(days, interval), unit) << days;
  }
}

// The texts of the labels that are drawn.
std::vector<std::string> DrawnTexts(const CDietChartModel& chart) {
  std::vector<std::string> texts;
  for (const SDateLabel& label : chart.PlanDateAxis())
    if (label.drawn) texts.push_back(label.text);
  return texts;
}

TEST_F(DietChartAxes, DateLabelsStartAtTheUnitThatHoldsTheStart) {
  CDietChartModel chart;
  chart.m_clientRect = {0, 0, 400, 200};
  chart.m_top = 80, chart.m_bottom = 70, chart.m_step = 2;

  // 90 days from 10 January: January's label lies left of the plot.
  chart.SetPeriod(Jan2024(10), Day(2024, 4, 9));
  ASSERT_EQ(chart.m_days, 90);
  ASSERT_TRUE(chart.PrepareLayout());
  EXPECT_EQ(chart.m_plotRect, (SChartRect{40, 8, 378, 184}));
  EXPECT_EQ(DrawnTexts(chart), (std::vector<std::string>{"Feb", "Mar", "Apr"}));
  const std::vector<SDateLabel> months = chart.PlanDateAxis();
  ASSERT_FALSE(months.empty());
  EXPECT_FALSE(months.front().drawn);
  const double px = (378 - 40 - 1) / 90.0;
  EXPECT_EQ(months[1].x, RoundPixel(40 + (-9 + 30.4375) * px));
  EXPECT_EQ(months[1].textRect, (SChartRect{months[1].x - 30, 187, months[1].x + 30, 200}));
  // Measured 21 pixels high, the labels 3 pixels under the plot get their
  // height: the plot ends higher; it starts half the top value label lower.
  chart.m_measureLabel = [](const std::string& text) {
    return SLabelExtent{7 * static_cast<int>(text.size()), 21};
  };
  ASSERT_TRUE(chart.PrepareLayout());
  EXPECT_EQ(chart.m_plotRect, (SChartRect{40, 10, 378, 176}));
  for (const SDateLabel& label : chart.PlanDateAxis())
    EXPECT_EQ(label.textRect.Height(), 21) << label.text;
  chart.m_measureLabel = nullptr;

  // 14 days from Wednesday 10 January, Monday-first weeks.
  chart.SetPeriod(Jan2024(10), Jan2024(24));
  ASSERT_TRUE(chart.PrepareLayout());
  EXPECT_EQ(DrawnTexts(chart),
            (std::vector<std::string>{FormatDayMonthName(15, 1), FormatDayMonthName(22, 1)}));

  // 7 days by days, from the start itself.
  chart.SetPeriod(Jan2024(10), Jan2024(17));
  ASSERT_TRUE(chart.PrepareLayout());
  const std::vector<std::string> days = DrawnTexts(chart);
  ASSERT_EQ(days.size(), 8u);
  EXPECT_EQ(days.front(), FormatDayMonth(10, 1));
  EXPECT_EQ(days.back(), FormatDayMonth(17, 1));

  // Quarters and years.
  chart.SetPeriod(Day(2024, 2, 15), Day(2025, 2, 14));
  ASSERT_TRUE(chart.PrepareLayout());
  const std::vector<std::string> quarters = DrawnTexts(chart);
  ASSERT_FALSE(quarters.empty());
  EXPECT_EQ(quarters.front(), FormatMonthNameYear(4, 2024));
  chart.SetPeriod(Day(2022, 3, 1), Day(2024, 11, 26));
  ASSERT_TRUE(chart.PrepareLayout());
  EXPECT_EQ(DrawnTexts(chart), (std::vector<std::string>{"2023", "2024"}));

  // One day: a single label in the middle of the plot.
  chart.SetPeriod(Jan2024(10), Jan2024(10));
  ASSERT_TRUE(chart.PrepareLayout());
  const std::vector<SDateLabel> one = chart.PlanDateAxis();
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0].x, (40 + 378) / 2);
  EXPECT_EQ(one[0].text, FormatDayMonth(10, 1));
}

TEST_F(DietChartAxes, PositionsOfWeightsPlanAndCurrentDay) {
  CDietChartModel chart;
  chart.m_clientRect = {0, 0, 400, 200};
  chart.SetDietPlan(Jan2024(1), Jan2024(31), 80, 75);
  ASSERT_TRUE(chart.PrepareWeights(Jan2024(11), Points{{2, 79.5f}, {5, 79}}));
  ASSERT_TRUE(chart.PrepareLayout());
  const double px = (378 - 40 - 1) / 30.0;
  int x = 0;
  ASSERT_TRUE(chart.TodayX(x));
  EXPECT_EQ(x, 40 + RoundPixel(10 * px));
  const std::vector<SChartPoint> weights = chart.WeightPoints();
  ASSERT_EQ(weights.size(), 4u);
  EXPECT_EQ(weights[0], (SChartPoint{40, chart.FloatValueToY(80)}));
  EXPECT_EQ(weights[1].x, 40 + RoundPixel(2 * px));
  EXPECT_EQ(chart.GoalArea(), (std::vector<SChartPoint>{{40, chart.FloatValueToY(80)},
                                                         {378, chart.FloatValueToY(75)},
                                                         {378, 184},
                                                         {40, 184}}));
  // The plot's top stands below the axis's unit ("kg", a 12-pixel row without a measure)
  // and half the top value label: 12 + 16 / 2.
  EXPECT_EQ(chart.FloatValueToY(80), 20);
  EXPECT_EQ(chart.FloatValueToY(70), 184);

  // A current day past the plan lies right of the plot: no marker.
  ASSERT_TRUE(chart.PrepareWeights(Day(2024, 3, 1), {}));
  EXPECT_FALSE(chart.TodayX(x));

  // One point of a one-day period without a plan: the middle of the plot.
  chart.SetPeriod(Jan2024(10), Jan2024(10));
  ASSERT_TRUE(chart.PrepareWeights(Jan2024(10), Points{{0, 79}}));
  ASSERT_TRUE(chart.PrepareLayout());
  ASSERT_EQ(chart.WeightPoints().size(), 1u);
  EXPECT_EQ(chart.WeightPoints()[0].x, (40 + 378) / 2);

  // The alternate layout halves a grid step of 2 or more only.
  chart.m_alternateLayout = 1;
  chart.m_step = 2;
  EXPECT_EQ(chart.GridStep(), 1);
  chart.m_step = 1;
  EXPECT_EQ(chart.GridStep(), 1);
}

}  // namespace
