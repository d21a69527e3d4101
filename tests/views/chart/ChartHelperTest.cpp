// The chart series builder over small diaries the tests make: period
// alignment, buckets and labels, the walks, the collectors and the mended
// cases. TZ is Europe/Berlin (clocks forward on 29 March 2026, back on
// 25 October 2026), the locale answers are US ones, weeks start on Sunday.
#include "views/chart/ChartHelper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "charts/ChartModel.h"
#include "core/text/CalendarMath.h"
#include "core/food/EnergyNeed.h"
#include "core/text/LocaleFormat.h"
#include "core/text/Units.h"
#include "core/profile/UserProfile.h"
#include "platform/Clock.h"
#include "platform/LocaleProvider.h"
#include "tests/core/DocDataFixture.h"
#include "tests/views/chart/ChartTestTimes.h"

namespace {

// Takes the texts in axis order, so that a test can compare a whole axis with one list, closing
// label included.
std::vector<std::string> Labels(const CChartModel& chart) {
  std::vector<std::string> texts;
  for (const CLabel& label : chart.m_labels) texts.push_back(label.GetText());
  return texts;
}

}  // namespace

// Fixture with a test diary, US formats, a fixed clock and one chart model. The helpers of a test
// write into the same chart_, so a second walk within a test has to clear or replace what the
// first one left there.
class ChartHelperTest : public DocDataTest {
 protected:
  void SetUp() override {
    DocDataTest::SetUp();
    locale_.answers = SLocaleAnswers::UnitedStates();
    // The provider is handed over by address and lives in the fixture, so TearDown has to withdraw
    // it before the fixture goes. The formats are built after this call, so that they come from
    // the US answers.
    SetLocaleProvider(&locale_);
    InitLocaleFormats();
    // Noon on Tuesday 31 March 2026 is "now" for the periods counted from today: this week starts
    // on Sunday 29 March. Tests that need another day set the clock again themselves.
    SetClockForTest(Local(2026, 3, 31, 12).GetTime());
    g_currentProfile.PrefFirstWeekday = 1;  // Sunday
    g_currentProfile.PrefUnits = 1;
    g_currentProfile.PaceGraphUnit = -1;
    // Three rows are the largest number a collector here fills (zone, exertion and energy level);
    // blood pressure takes two and the others one.
    chart_.m_series.SetSize(3);
  }
  // Undoes the global settings in the program's hands, the clock and the locale, before the base
  // class closes the diary.
  void TearDown() override {
    ResetClock();
    SetLocaleProvider(nullptr);
    ResetLocaleFormats();
    DocDataTest::TearDown();
  }

  // Passes no filter, which gives the default one: values required, no conditions, the activity
  // filter respected. The helper keeps a pointer to chart_, so its results are read from the
  // fixture and not from the helper.
  CChartHelper Helper(const CPeriod& period) {
    return CChartHelper(&doc(), &chart_, period, nullptr);
  }
  // A failed ASSERT in here ends this method and not the calling test, although the test is still
  // marked as failed. The defaults make a workout of activity 1 without energy.
  void AddWorkout(const CTime& date, int seconds, int calories = 0, int activity = 1) {
    CWorkout workout;
    workout.Date = date;
    workout.Duration = CTimeSpan(seconds);
    workout.Calories = static_cast<std::int16_t>(calories);
    workout.Activity = static_cast<std::int16_t>(activity);
    ASSERT_TRUE(db().AddWorkout(workout));
  }
  // Puts the energy into Extra and adds no items, so that the meal's whole energy is this one
  // number.
  void AddMeal(const CTime& date, float energy) {
    CMeal meal;
    meal.Date = date;
    meal.Extra = energy;
    ASSERT_TRUE(db().AddMeal(meal));
  }
  void AddHealth(CHealth record) { ASSERT_TRUE(db().AddHealth(record)); }
  // The bucket comes first and the row second, since a chart of one series needs the bucket alone.
  // The reference points into the chart's own array and must not be kept across a call that
  // resizes or clears the series.
  const CDataPoint& Point(int bucket, int row = 0) { return chart_.m_series[row].m_points[bucket]; }
  double Value(int bucket, int row = 0) { return Point(bucket, row).m_value; }
  // Tells an empty bucket from one whose value is 0; m_value alone cannot show the difference.
  bool Missing(int bucket, int row = 0) { return Point(bucket, row).IsMissing(); }

  CFixedLocaleProvider locale_;
  CChartModel chart_;
};

TEST_F(ChartHelperTest, ConstructorsAndClearSeries) {
  CChartHelper plain(&doc());
  CChartHelper withChart(&doc(), &chart_);
  CChartHelper withPeriod(&doc(), &chart_, Custom(Local(2026, 3, 1), Local(2026, 3, 10)), nullptr);
  // The three constructors must agree on their defaults, whether or not they get a chart and a
  // period. The limit of 15 buckets is the one the period tests below build on.
  for (const CChartHelper* helper : {&plain, &withChart, &withPeriod}) {
    EXPECT_EQ(15, helper->m_nMaxBuckets);
    EXPECT_EQ(1, helper->m_bCustomFieldNumeric);
    EXPECT_EQ(1, helper->m_filter.bOnlyWithValues);
    EXPECT_EQ(0, helper->m_filter.nConditions);
    EXPECT_EQ(0, helper->m_filter.bIgnoreActivityFilter);
  }
  EXPECT_EQ(nullptr, plain.m_pChart);
  EXPECT_EQ(kPeriodCustom, withPeriod.m_period.type);

  // The filter's settings are taken over by the constructor. A later SetPeriodAndFilter with a
  // null filter goes back to the defaults instead of keeping the old condition, so the count falls
  // from 1 to 0.
  SADVFILTER filter;
  filter.bIgnoreActivityFilter = 1;
  filter.nConditions = 1;
  CChartHelper filtered(&doc(), &chart_, CPeriod(), &filter);
  EXPECT_EQ(1, filtered.m_filter.nConditions);
  filtered.SetPeriodAndFilter(Custom(Local(2026, 3, 1), Local(2026, 3, 2)), nullptr);
  EXPECT_EQ(0, filtered.m_filter.nConditions);
  EXPECT_EQ(1, filtered.m_filter.bOnlyWithValues);

  CPeriod week;
  week.type = 1;  // this week: computed by SetPeriodAndFilter
  withChart.SetPeriodAndFilter(week, nullptr);
  EXPECT_EQ(Local(2026, 3, 29), withChart.m_period.from);

  // Dirties the chart and the counters by hand, across two rows, so that ClearSeries has something
  // to reset: points in row 0, the average line of row 1, and the helper's records, days and sums.
  chart_.m_series[0].m_points.SetSize(4);
  chart_.m_series[1].m_showAverage = 1;
  withChart.m_nRecords = 3;
  withChart.m_fTotal = 7;
  withChart.m_fFirst = withChart.m_fLast = 2;
  withChart.m_nDays = 2;
  withChart.ClearSeries();
  EXPECT_EQ(0, withChart.m_nRecords + withChart.m_nDays);
  EXPECT_EQ(0, withChart.m_fTotal + withChart.m_fFirst + withChart.m_fLast);
  EXPECT_EQ(0, chart_.m_series[0].m_points.GetSize());
  EXPECT_EQ(0, chart_.m_series[1].m_showAverage);
}

// The finest unit that fits the maximum is chosen, then the period is widened to whole units. The
// count is judged before the widening: 52 days are 7.4 weeks and pass as 7, although 28 December
// to 21 February then holds 8 weeks; 53 days are 7.6 weeks and go on to months. A year is 12
// months, too many for 7, so it goes to quarters.
TEST_F(ChartHelperTest, AlignPeriodToUnit) {
  struct Case {
    const char* what;
    int maximum;
    CPeriod period;
    int unit;
    CTime from, to;
  } cases[] = {
      {"7 days stay days", 7, Custom(Local(2026, 3, 4), Local(2026, 3, 10, 23, 59, 59)), kBucketDay,
       Local(2026, 3, 4), Local(2026, 3, 10, 23, 59, 59)},
      {"8 days become weeks", 7, Custom(Local(2026, 3, 4), Local(2026, 3, 11, 23, 59, 59)),
       kBucketWeek, Local(2026, 3, 1), Local(2026, 3, 14, 23, 59, 59)},
      {"52 days are 7 weeks", 7, Custom(Local(2026, 1, 1), Local(2026, 2, 21, 23, 59, 59)),
       kBucketWeek, Local(2025, 12, 28), Local(2026, 2, 21, 23, 59, 59)},
      {"53 days become months", 7, Custom(Local(2026, 1, 1), Local(2026, 2, 22, 23, 59, 59)),
       kBucketMonth, Local(2026, 1, 1), Local(2026, 2, 28, 23, 59, 59)},
      {"365 days become quarters", 7, Custom(Local(2025, 2, 10), Local(2026, 2, 9, 23, 59, 59)),
       kBucketQuarter, Local(2025, 1, 1), Local(2026, 3, 31, 23, 59, 59)},
      {"200 days by month", 15, Custom(Local(2025, 1, 10), Local(2025, 7, 28, 23, 59, 59)),
       kBucketMonth, Local(2025, 1, 1), Local(2025, 7, 31, 23, 59, 59)},
  };
  // The cases are taken by non-const reference because AlignPeriodToUnit writes the widened dates
  // back into the period it is given.
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    const SAlignedUnit aligned = AlignPeriodToUnit(c.period, c.maximum);
    EXPECT_EQ(c.unit, aligned.unit);
    EXPECT_EQ(c.from, c.period.from);
    EXPECT_EQ(c.to, c.period.to);
    EXPECT_FALSE(aligned.weeksAgain);
  }

  CPeriod byWeek;
  byWeek.type = 14;  // past 12 months by week
  // Compute() turns the period's type into dates and has to come first, since the alignment works
  // on from and to.
  ASSERT_EQ(1, byWeek.Compute());
  // A period of this type is widened twice: to whole months for the labels, then to whole weeks
  // for the buckets. The unit returned is the month, and weeksAgain tells the caller that the
  // buckets are weeks. labelStart keeps the first of the month, which would otherwise be lost when
  // from moves back to a Sunday.
  const SAlignedUnit aligned = AlignPeriodToUnit(byWeek, 15);
  EXPECT_EQ(kBucketMonth, aligned.unit);
  EXPECT_TRUE(aligned.weeksAgain);
  EXPECT_EQ(1, aligned.labelStart.GetDay());
  EXPECT_EQ(1, byWeek.from.GetDayOfWeek());  // widened again to Sunday
  EXPECT_LT(byWeek.from, aligned.labelStart);
}

// PrepareSeries lays out buckets and labels without any record in the diary. The blocks share
// chart_, and each call replaces the labels of the one before.
TEST_F(ChartHelperTest, BucketsAndLabels) {
  {
    SCOPED_TRACE("10 days");
    CChartHelper helper = Helper(Custom(Local(2026, 3, 1), Local(2026, 3, 10, 23, 59, 59)));
    ASSERT_TRUE(helper.PrepareSeries(0, 0));
    // Days have one label each, so 10 buckets give 10 labels; the coarser layouts below add a
    // closing label at the end of the last bucket.
    EXPECT_EQ(10, helper.m_nBuckets);
    EXPECT_EQ(kBucketDay, helper.m_nBucketUnit);
    const auto labels = Labels(chart_);
    ASSERT_EQ(10u, labels.size());
    EXPECT_EQ("3/1", labels.front());
    EXPECT_EQ("3/10", labels.back());
    EXPECT_EQ(0.0f, chart_.m_xAxis.m_startOffset);
  }
  {
    SCOPED_TRACE("200 days");
    // 200 days are about 29 weeks, more than 15, so months are used. 10 January to 28 July is
    // widened to 1 January to 31 July: 7 buckets, and 8 labels with the closing "8/25".
    CChartHelper helper = Helper(Custom(Local(2025, 1, 10), Local(2025, 7, 28, 23, 59, 59)));
    ASSERT_TRUE(helper.PrepareSeries(0, 0));
    EXPECT_EQ(7, helper.m_nBuckets);
    EXPECT_EQ(kBucketMonth, helper.m_nBucketUnit);
    EXPECT_EQ((std::vector<std::string>{"1/25", "2/25", "3/25", "4/25", "5/25", "6/25", "7/25", "8/25"}),
              Labels(chart_));
    // The date asked for is kept beside the widened one. The bucket starts on 1 January, but
    // records count from the 10th, as CustomPeriodReadsOnlyItsOwnDays checks.
    EXPECT_EQ(Local(2025, 1, 10), helper.m_effectiveFrom);
  }
  {
    SCOPED_TRACE("past 30 days");
    CPeriod past30;
    past30.type = kPeriodPast30Days;
    CChartHelper helper(&doc(), &chart_);
    helper.SetPeriodAndFilter(past30, nullptr);
    ASSERT_TRUE(helper.PrepareSeries(0, 0));
    // This period keeps its days although they exceed the limit of 15. It is widened to whole
    // weeks, Sunday 1 March to Saturday 4 April, which makes 31 + 4 = 35 buckets; the labels stand
    // on the Sundays, with 4/5 as the closing one.
    EXPECT_EQ(35, helper.m_nBuckets);
    EXPECT_EQ(kBucketDay, helper.m_nBucketUnit);
    EXPECT_EQ(Local(2026, 3, 1), helper.m_alignedPeriod.from);
    EXPECT_EQ((std::vector<std::string>{"3/1", "3/8", "3/15", "3/22", "3/29", "4/5"}), Labels(chart_));
    EXPECT_EQ(0.0f, chart_.m_xAxis.m_startOffset);
  }
  {
    SCOPED_TRACE("past 12 months by week");
    CPeriod byWeek;
    byWeek.type = 14;
    CChartHelper helper(&doc(), &chart_);
    helper.SetPeriodAndFilter(byWeek, nullptr);
    ASSERT_TRUE(helper.PrepareSeries(0, 0));
    EXPECT_EQ(kBucketWeek, helper.m_nBucketUnit);
    EXPECT_GE(helper.m_nBuckets, 52);
    // Twelve months and the closing label make 13, while the buckets are weeks. The first week
    // starts before the first of the month, so the labels are shifted right by a start offset
    // above 0.
    EXPECT_EQ(13u, Labels(chart_).size());
    EXPECT_GT(chart_.m_xAxis.m_startOffset, 0.0f);
  }
  {
    SCOPED_TRACE("one day by the hour");
    CPeriod today;
    today.type = kPeriodToday;
    CChartHelper helper(&doc(), &chart_);
    helper.SetPeriodAndFilter(today, nullptr);
    // The hourly flag splits the single day into 24 buckets. A label stands at every sixth hour,
    // and "24" closes the axis.
    ASSERT_TRUE(helper.PrepareSeries(0, kChartFlagHourly));
    EXPECT_EQ(24, helper.m_nBuckets);
    EXPECT_EQ(kBucketHour, helper.m_nBucketUnit);
    EXPECT_EQ((std::vector<std::string>{"0", "6", "12", "18", "24"}), Labels(chart_));
    EXPECT_EQ("Hours", chart_.m_xAxis.m_title.GetText());
  }
  {
    SCOPED_TRACE("years and rolling months");
    // Six years are 72 months or 24 quarters, both above 15, so the buckets are years. Index 5
    // counts from 2020 and is 2025.
    CChartHelper years = Helper(Custom(Local(2020, 1, 1), Local(2025, 12, 31, 23, 59, 59)));
    ASSERT_TRUE(years.PrepareSeries(0, 0));
    EXPECT_EQ(kBucketYear, years.m_nBucketUnit);
    EXPECT_EQ("2025", Labels(chart_)[5]);
    // October 1999 to March 2000 is about 26 weeks and therefore goes by month. The labels run
    // across the turn of the century, where the year must keep its two digits: "1/00", not "1/0".
    CChartHelper months = Helper(Custom(Local(1999, 10, 1), Local(2000, 3, 31, 23, 59, 59)));
    ASSERT_TRUE(months.PrepareSeries(0, 0));
    const auto labels = Labels(chart_);
    ASSERT_GE(labels.size(), 4u);
    EXPECT_EQ("12/99", labels[2]);
    EXPECT_EQ("1/00", labels[3]);
  }
}

TEST_F(ChartHelperTest, CustomPeriodReadsOnlyItsOwnDays) {
  // The first and last workouts lie one day outside the period but inside the widened buckets of
  // January and July. They must not count, while the one in the very last second of 28 July must.
  AddWorkout(Local(2025, 1, 9, 10), 3600);
  AddWorkout(Local(2025, 1, 10, 10), 3600);
  AddWorkout(Local(2025, 7, 28, 23, 59, 59), 7200);
  AddWorkout(Local(2025, 7, 29, 10), 3600);
  CChartHelper helper = Helper(Custom(Local(2025, 1, 10), Local(2025, 7, 28, 23, 59, 59)));
  helper.BuildWorkoutSeries(0, &CChartHelper::CollectWorkoutHours, 0);
  EXPECT_EQ(2, helper.m_nRecords);
  EXPECT_DOUBLE_EQ(1.0, Value(0));
  EXPECT_DOUBLE_EQ(2.0, Value(6));
  // The points are in hours, but the total stays in seconds: 3600 + 7200 = 3 x 3600.
  EXPECT_FLOAT_EQ(3 * 3600.0f, helper.m_fTotal);
}

TEST_F(ChartHelperTest, BucketEnds) {
  // Monthly buckets end at 00:00:00 on the first of the next month.
  AddWorkout(Local(2025, 1, 31, 23, 59, 59), 3600);
  // One second after the workout above, and already in February: a bucket contains its start and
  // excludes its end.
  AddWorkout(Local(2025, 2, 1, 0, 0, 0), 7200);
  CChartHelper months = Helper(Custom(Local(2025, 1, 1), Local(2025, 7, 31, 23, 59, 59)));
  months.BuildWorkoutSeries(0, &CChartHelper::CollectWorkoutHours, 0);
  EXPECT_DOUBLE_EQ(1.0, Value(0));
  EXPECT_DOUBLE_EQ(2.0, Value(1));
  // The ranges are pairs of start and excluded end, so the end of one bucket is the start of the
  // next and no second falls between them.
  const auto ranges = months.GetBucketRanges();
  ASSERT_EQ(7u, ranges.size());
  EXPECT_EQ(Local(2025, 2, 1), ranges[0].second);
  EXPECT_EQ(Local(2025, 2, 1), ranges[1].first);
  EXPECT_EQ(Local(2025, 8, 1), ranges[6].second);  // the aligned end + 1 second

  // Daily buckets across the autumn change: 23:30 on the 25-hour day stays
  // in that day's bucket.
  chart_.m_series.SetSize(3);
  // The next helper writes into the same row 0, so the monthly points and sums are cleared first.
  months.ClearSeries();
  AddWorkout(Local(2026, 10, 25, 23, 30), 3600);
  AddWorkout(Local(2026, 10, 26, 0, 30), 7200);
  CChartHelper days = Helper(Custom(Local(2026, 10, 24), Local(2026, 10, 30, 23, 59, 59)));
  days.BuildWorkoutSeries(0, &CChartHelper::CollectWorkoutHours, 0);
  // Bucket 1 is 25 October. 23:30 on that day is 24.5 hours after its midnight, so buckets cut in
  // steps of 86400 seconds would put the workout into the 26th.
  EXPECT_DOUBLE_EQ(1.0, Value(1));
  EXPECT_DOUBLE_EQ(2.0, Value(2));
  EXPECT_TRUE(Missing(0));
}

// Two years of workouts (none, one or several a day, at midnight, just
// before it and across both clock changes): the hours and the energy per
// day of every bucket are what a plain recount of the stored rows gives,
// with the days told apart by their local calendar date.
TEST_F(ChartHelperTest, LongPeriodMatchesAPlainRecount) {
  // A copy in memory of what is stored, from which the expected values are summed without the
  // chart builder.
  struct SRow {
    CTime date;
    int seconds, calories;
  };
  std::vector<SRow> rows;
  // Midnight and 23:59:59 test both edges of a day. 2:30 lies in the hour that Berlin skips in
  // spring and repeats in autumn.
  const int hours[][3] = {{0, 0, 0}, {23, 59, 59}, {2, 30, 0}, {7, 15, 30}};
  ASSERT_EQ(SQLITE_OK, Exec("BEGIN"));  // one write for the whole diary
  for (int day = 0; day < 730; ++day) {
    // The count runs 0, 3, 2, 1 from day to day, six workouts in four days and 1095 over the 730
    // days.
    for (int k = 0; k < (day * 7) % 4; ++k) {
      const int* at = hours[(day + k) % 4];
      CTime date = Local(2025, 1, 1, at[0], at[1], at[2]);
      AddDays(date, day);
      // Durations of 0 count neither as hours nor as a record.
      rows.push_back({date, (day * 37 + k * 911) % 5400, (day * 13 + k * 7) % 900});
      AddWorkout(date, rows.back().seconds, rows.back().calories);
    }
  }
  ASSERT_EQ(SQLITE_OK, Exec("COMMIT"));
  ASSERT_GT(rows.size(), 1000u);
  // Two years are 24 months, more than 15, so the recount below has 8 quarters to compare.
  const CPeriod period = Custom(Local(2025, 1, 1), Local(2026, 12, 31, 23, 59, 59));

  CChartHelper hoursChart = Helper(period);
  hoursChart.BuildWorkoutSeries(0, &CChartHelper::CollectWorkoutHours, 0);
  const auto ranges = hoursChart.GetBucketRanges();
  ASSERT_EQ(8u, ranges.size());  // quarters
  std::vector<double> hourPoints;
  // The hours are copied out now because the energy walk below reuses the same row of the chart.
  for (std::size_t j = 0; j < ranges.size(); ++j) hourPoints.push_back(Value(static_cast<int>(j)));

  chart_.m_series.SetSize(3);
  CChartHelper energy = Helper(period);
  energy.ClearSeries();
  energy.BuildWorkoutSeries(0, &CChartHelper::CollectWorkoutEnergy, kChartFlagPerDay);
  for (std::size_t j = 0; j < ranges.size(); ++j) {
    double seconds = 0, kcal = 0;
    std::vector<std::string> days;
    for (const SRow& row : rows) {
      // The same rule as in the buckets: the start belongs to the range, the end does not.
      if (row.date < ranges[j].first || !(row.date < ranges[j].second)) continue;
      if (row.seconds > 0) seconds += row.seconds;
      // A workout without energy adds nothing and does not make its day count, which matters for
      // the divisor below.
      if (KcalToEnergyUnit(static_cast<float>(row.calories)) > 0) {
        kcal += KcalToEnergyUnit(static_cast<float>(row.calories));
        const std::string day = row.date.Format("%Y-%m-%d");
        // The rows were stored day by day, so comparing with the last day in the list is enough to
        // count each date once, even where its workouts are not in order of time.
        if (days.empty() || days.back() != day) days.push_back(day);
      }
    }
    SCOPED_TRACE("bucket " + std::to_string(j));
    EXPECT_NEAR(seconds / 3600.0, hourPoints[j], 1e-9);
    ASSERT_FALSE(days.empty());
    // The mean is taken over the days that had energy, not over the quarter's 90 or so days. The
    // tolerance is wider than for the hours because the energies pass through float.
    EXPECT_NEAR(kcal / static_cast<double>(days.size()), Value(static_cast<int>(j)), 1e-3);
  }
}

TEST_F(ChartHelperTest, PerDayMealEnergy) {
  AddMeal(Local(2026, 3, 2, 8), 600);
  AddMeal(Local(2026, 3, 2, 19), 800);
  AddMeal(Local(2026, 3, 4, 12), 400);
  AddMeal(Local(2026, 3, 5, 12), 0);  // energy 0: neither adds nor counts
  // 61 days are 8.7 weeks and fit the limit, so the buckets are weeks; 2, 4 and 5 March all fall
  // into the first one.
  CChartHelper helper = Helper(Custom(Local(2026, 3, 1), Local(2026, 4, 30, 23, 59, 59)));
  helper.BuildMealSeries(0, &CChartHelper::CollectMealEnergy, kChartFlagPerDay, 0);
  ASSERT_EQ(kBucketWeek, helper.m_nBucketUnit);
  // 600 + 800 + 400 = 1800, divided by 2 and 4 March. The meal of energy 0 on the 5th would make
  // it 600 if its day counted.
  EXPECT_DOUBLE_EQ(900.0, Value(0));  // 1800 over 2 days
  EXPECT_EQ(2, helper.m_nDays);
  EXPECT_EQ(3, helper.m_nRecords);
  EXPECT_TRUE(Missing(1));
  EXPECT_EQ(kMissingPointFlags, Point(1).m_flags);
}

TEST_F(ChartHelperTest, EnergyNeedOfTheDaysSoFar) {
  // Moves today into the middle of the week of 1 to 7 March: buckets 0 to 2 are past, 3 is today,
  // and 4 to 6 are still to come.
  SetClockForTest(Local(2026, 3, 4, 12).GetTime());  // a Wednesday
  g_currentProfile.Gender = 1;
  g_currentProfile.Height = 180;
  g_currentProfile.Weight = 80;
  g_currentProfile.Year = 1980;
  g_currentProfile.ActivityLevel = 1;
  // The need for activity level 1 and 80 kg, matching the profile set above. It is the unit in
  // which the blocks below count days.
  const int need = CalcDailyEnergyNeed(1, 80.0f);
  ASSERT_GT(need, 0);
  CPeriod week;
  week.type = 1;
  const int flags = kChartFlagClearWhenEmpty | kChartFlagEnergyNeed | kChartFlagPerDay;
  {
    SCOPED_TRACE("a diary made today");
    // With an empty diary the need starts today, so Wednesday is the only filled bucket, and the
    // count of days and the total cover that one day.
    CChartHelper helper(&doc(), &chart_);
    helper.SetPeriodAndFilter(week, nullptr);
    helper.BuildWorkoutSeries(0, &CChartHelper::CollectWorkoutEnergy, flags);
    ASSERT_EQ(7, helper.m_nBuckets);
    for (int day : {0, 1, 2, 4, 5, 6}) EXPECT_TRUE(Missing(day)) << day;
    EXPECT_DOUBLE_EQ(need, Value(3));
    EXPECT_EQ(1, helper.m_nDays);
    EXPECT_FLOAT_EQ(need, helper.m_fTotal);
  }
  {
    SCOPED_TRACE("no workouts, the first record on Monday");
    // This meal moves the start of the diary to Monday. The need is then drawn for Monday, Tuesday
    // and Wednesday, but not for the days ahead. The meal stays stored for the blocks that follow.
    AddMeal(Local(2026, 3, 2, 8), 500);
    CChartHelper helper(&doc(), &chart_);
    helper.SetPeriodAndFilter(week, nullptr);
    helper.ClearSeries();
    helper.BuildWorkoutSeries(0, &CChartHelper::CollectWorkoutEnergy, flags);
    EXPECT_TRUE(Missing(0));  // Sunday, before the diary began
    for (int day = 1; day < 4; ++day) EXPECT_DOUBLE_EQ(need, Value(day)) << day;
    for (int day = 4; day < 7; ++day) EXPECT_TRUE(Missing(day)) << day;
    EXPECT_EQ(3, helper.m_nDays);
    // No workout is stored, yet there are three records: the days that got the need count as
    // records here.
    EXPECT_EQ(3, helper.m_nRecords);
    EXPECT_FLOAT_EQ(3.0f * need, helper.m_fTotal);
  }
  {
    SCOPED_TRACE("a workout on Monday and a heavier Tuesday");
    AddWorkout(Local(2026, 3, 2, 18), 3600, 500);
    // A health record changes the need from its own day: Tuesday is worked out with 100 kg and
    // level 3, while Monday still uses the profile and adds the workout's 500.
    CHealth heavy;
    heavy.Date = Local(2026, 3, 3, 7);
    heavy.Weight = 100;
    heavy.Activity_Level = 3;
    AddHealth(heavy);
    CChartHelper helper(&doc(), &chart_);
    helper.SetPeriodAndFilter(week, nullptr);
    helper.ClearSeries();
    helper.BuildWorkoutSeries(0, &CChartHelper::CollectWorkoutEnergy, flags);
    EXPECT_DOUBLE_EQ(need + 500.0, Value(1));
    EXPECT_DOUBLE_EQ(CalcDailyEnergyNeed(3, 100.0f), Value(2));
  }
  {
    SCOPED_TRACE("weekly buckets add the need once per day from the first one");
    // Now the diary begins on 4 February, inside the first weekly bucket, so that bucket gets the
    // need for 4 days and not for 7.
    AddMeal(Local(2026, 2, 4, 8), 500);  // a Wednesday
    CPeriod byWeek;
    byWeek.type = 11;  // past 30 days by week
    CChartHelper helper(&doc(), &chart_);
    helper.SetPeriodAndFilter(byWeek, nullptr);
    helper.ClearSeries();
    // Without the per-day flag the bucket holds the sum of its days, 4 or 7 times the need; with
    // it the result would be a daily mean.
    helper.BuildWorkoutSeries(0, &CChartHelper::CollectWorkoutEnergy,
                              kChartFlagEnergyNeed | kChartFlagClearWhenEmpty);
    ASSERT_EQ(kBucketWeek, helper.m_nBucketUnit);
    ASSERT_EQ(Local(2026, 2, 1), helper.GetBucketRanges().at(0).first);
    EXPECT_DOUBLE_EQ(4.0 * need, Value(0));  // Wednesday 4 to Saturday 7 February
    EXPECT_DOUBLE_EQ(7.0 * need, Value(1));
  }
}

TEST_F(ChartHelperTest, WorkoutCollectors) {
  CChartHelper helper = Helper(Custom(Local(2026, 3, 1), Local(2026, 3, 3, 23, 59, 59)));
  // Walks over a list in memory instead of the diary, so a case needs no stored rows. The list is
  // taken by value because workouts without a date are given 1 March, 10:00, which is bucket 0.
  auto run = [&](CChartHelper::Collector collector, std::vector<CWorkout> workouts, int flags = 0) {
    helper.ClearSeries();
    for (CWorkout& w : workouts)
      if (w.Date.GetTime() == 0) w.Date = Local(2026, 3, 1, 10);
    // The flags come first and the row second here, whereas BuildWorkoutSeries takes the row, the
    // collector and then the flags. Both are ints, so the compiler does not notice a swap.
    helper.BuildWorkoutSeriesFrom(flags, 0, workouts, collector);
  };
  auto workout = [](auto&& edit) {
    CWorkout w;
    w.Activity = 1;
    edit(w);
    return w;
  };
  // Two workouts with nothing but an activity still count; the collectors below skip workouts that
  // lack their value.
  run(&CChartHelper::CountWorkouts, {workout([](CWorkout&) {}), workout([](CWorkout&) {})});
  EXPECT_DOUBLE_EQ(2, Value(0));
  EXPECT_TRUE(Missing(1));

  run(&CChartHelper::CollectWorkoutHours, {workout([](CWorkout& w) { w.Duration = CTimeSpan(5400); })});
  EXPECT_DOUBLE_EQ(1.5, Value(0));

  // Bucket 0 and bucket 2 get a workout and 2 March stays empty, to show what a running total does
  // on a day without one.
  auto twoDays = [&](int first, int second) {
    return std::vector<CWorkout>{workout([&](CWorkout& w) { w.Duration = CTimeSpan(first); }),
                                 workout([&](CWorkout& w) {
                                   w.Duration = CTimeSpan(second);
                                   w.Date = Local(2026, 3, 3, 10);
                                 })};
  };
  // The duration is a running total: 1 h, still 1 h on the empty day, then 1 + 0.5 = 1.5 h. First
  // and last are readings of that total, so last equals the sum. Without the hours flag the same
  // walk gives 5400 / 60 = 90 minutes.
  run(&CChartHelper::CollectWorkoutDuration, twoDays(3600, 1800), kChartFlagHours);
  EXPECT_DOUBLE_EQ(1.0, Value(0));
  EXPECT_DOUBLE_EQ(1.0, Value(1));  // the running total
  EXPECT_DOUBLE_EQ(1.5, Value(2));
  EXPECT_FLOAT_EQ(1.0f, helper.m_fFirst);
  EXPECT_FLOAT_EQ(1.5f, helper.m_fLast);
  EXPECT_FLOAT_EQ(1.5f, helper.m_fTotal);
  run(&CChartHelper::CollectWorkoutDuration, twoDays(3600, 1800));
  EXPECT_DOUBLE_EQ(90.0, Value(2));  // minutes

  run(&CChartHelper::CollectWorkoutIntensity, {workout([](CWorkout& w) { w.Zone = 3; })});
  EXPECT_DOUBLE_EQ(3, Value(0));
  // An exertion that is set wins over the zone, and 0 counts as set. The stored scale runs the
  // other way round: 0 is charted as 5 and, in the next case, 1 as 4. Zone 2 has no effect here.
  run(&CChartHelper::CollectWorkoutIntensity, {workout([](CWorkout& w) { w.Exertion = 0; w.Zone = 2; })});
  EXPECT_DOUBLE_EQ(5, Value(0));

  run(&CChartHelper::CollectZoneExertionEnergy,
      {workout([](CWorkout& w) { w.Zone = 4; w.Exertion = 1; w.Energy_Level = 2; }),
       workout([](CWorkout& w) { w.Zone = 2; }), workout([](CWorkout&) {})});
  // Each row has its own mean. The zones give (4 + 2) / 2 = 3, while the second workout has no
  // exertion or energy level and so does not pull down rows 1 and 2.
  EXPECT_DOUBLE_EQ(3, Value(0, 0));
  EXPECT_DOUBLE_EQ(4, Value(0, 1));
  EXPECT_DOUBLE_EQ(4, Value(0, 2));
  EXPECT_EQ(2, helper.m_nRecords);  // the workout with none of the three is skipped

  run(&CChartHelper::CollectWorkoutHeartRate,
      {workout([](CWorkout& w) { w.HR = 120; }), workout([](CWorkout& w) { w.HR = 140; }),
       workout([](CWorkout& w) { w.HR = 0; })});
  // (120 + 140) / 2 = 130. A heart rate of 0 means none was taken; counted, it would lower the
  // mean to about 87.
  EXPECT_DOUBLE_EQ(130, Value(0));

  run(&CChartHelper::CollectWorkoutDistance,
      {workout([](CWorkout& w) { w.Distance = 10; w.Distance_Unit = kDistanceMiles; })});
  // The profile is metric here, so the miles are converted: 10 x 1.609 = 16.09 km.
  EXPECT_NEAR(16.09, Value(0), 0.01);

  // This distance is a running total, 5 and then 5 + 3 = 8, and its unit comes in through the
  // flags and not from the profile.
  run(&CChartHelper::CollectCumulativeDistance,
      {workout([](CWorkout& w) { w.Distance = 5; w.Distance_Unit = kDistanceKm; }),
       workout([](CWorkout& w) { w.Distance = 3; w.Distance_Unit = kDistanceKm; w.Date = Local(2026, 3, 2, 9); })},
      MakeChartDistanceFlags(kDistanceKm));
  EXPECT_NEAR(5.0, Value(0), 1e-4);
  EXPECT_NEAR(8.0, Value(1), 1e-4);

  g_currentProfile.PaceGraphUnit = 5;  // per km
  // The pace is stored in metres per second: 1000 m in 300 s are shown as 5 minutes per kilometre.
  // The profile's unit decides here, and with -1 below the workout's own.
  run(&CChartHelper::CollectWorkoutPace, {workout([](CWorkout& w) { w.Pace = 1000.0f / 300.0f; })});
  EXPECT_NEAR(5.0, Value(0), 1e-3);
  g_currentProfile.PaceGraphUnit = -1;  // the workout's own unit
  run(&CChartHelper::CollectWorkoutPace,
      {workout([](CWorkout& w) { w.Pace = 1000.0f / 300.0f; w.Pace_Unit = 5; })});
  EXPECT_NEAR(5.0, Value(0), 1e-3);

  run(&CChartHelper::CollectWorkoutAscent,
      {workout([](CWorkout& w) { w.Ascent = 120; }), workout([](CWorkout& w) { w.Ascent = 80; })});
  EXPECT_DOUBLE_EQ(200, Value(0));

  run(&CChartHelper::CollectWorkoutTemperature,
      {workout([](CWorkout& w) { w.Weather = 0xFB000001u; })});  // top byte -5
  EXPECT_DOUBLE_EQ(-5, Value(0));

  // In English units the ascents are added as typed and rounded once: 11
  // runs of 45 m are 495 m, 1624 ft (each alone 147.6 ft, shown 148); two
  // of 100 ft typed are 200 ft. Freezing is a temperature: 32 F and 0 F
  // average 16 F.
  g_currentProfile.PrefUnits = 0;
  std::vector<CWorkout> hills(11, workout([](CWorkout& w) { w.Ascent = 45; }));
  // Rounding each ascent first would give 11 x 148 = 1628 ft instead of 1624.
  run(&CChartHelper::CollectWorkoutAscent, hills);
  EXPECT_EQ(1624, std::lround(Value(0)));
  const CWorkout typed = workout([](CWorkout& w) { w.SetKeptAscent(HeightFromFeet(100)); });
  // Whole metres would not be enough here: 100 ft are 30.48 m, and 30 m twice would come back as
  // 197 ft.
  run(&CChartHelper::CollectWorkoutAscent, {typed, typed});
  EXPECT_EQ(200, std::lround(Value(0)));
  // 32 F is 0 in Celsius and must not be taken for a temperature that was not entered. If it were
  // left out, the mean would be 0 and not (32 + 0) / 2 = 16.
  run(&CChartHelper::CollectWorkoutTemperature,
      {workout([](CWorkout& w) { w.SetKeptTemperature(TemperatureFromFahrenheit(32)); }),
       workout([](CWorkout& w) { w.SetKeptTemperature(TemperatureFromFahrenheit(0)); })});
  EXPECT_DOUBLE_EQ(16, Value(0));
  g_currentProfile.PrefUnits = 1;
}

TEST_F(ChartHelperTest, WeightLifted) {
  // Stores a strength workout and then its sets. The sets belong to the workout through the same
  // date and are numbered from 0 in the order given.
  auto strength = [&](const CTime& date, std::vector<CWorkoutSet> sets) {
    CWorkout w;
    w.Date = date;
    w.Activity = 1;
    w.Workout_Data = 1;
    w.Workout_Set_Count = static_cast<std::int16_t>(sets.size());
    ASSERT_TRUE(db().AddWorkout(w));
    std::int16_t index = 0;
    for (CWorkoutSet& set : sets) {
      set.Date = date;
      set.Set_Index = index++;
      ASSERT_TRUE(db().AddWorkoutSet(set));
    }
  };
  // Builds a set from pairs of repetitions and weight. The last argument goes into Field_Int_2,
  // where 1 marks a set as scratched.
  auto set = [](int sets, std::vector<std::pair<int, float>> subsets, int unit, int flags = 0) {
    CWorkoutSet s;
    s.Sets = static_cast<WORD>(sets);
    for (std::size_t i = 0; i < subsets.size(); ++i) {
      s.Reps[i] = static_cast<BYTE>(subsets[i].first);
      s.Weights[i] = subsets[i].second;
    }
    s.Weight_Unit = static_cast<std::int16_t>(unit);
    s.Field_Int_2 = flags;
    return s;
  };
  // A set stores its unit as the exercise editor writes it: 0 lb, 1 kg.
  constexpr int kStoredLb = 0, kStoredKg = 1;
  // 3 x 10 x 50 = 1500 kg, charted as 1.5 tonnes.
  strength(Local(2026, 3, 1, 10), {set(3, {{10, 50}}, kStoredKg)});
  // With a set count of 0 the pairs are added once: 500 + 480 + 420 = 1400 kg, or 1.4 t. The
  // scratched set would add another 3000 kg and must be left out.
  strength(Local(2026, 3, 2, 10),
           {set(0, {{10, 50}, {8, 60}, {6, 70}}, kStoredKg),
            set(3, {{10, 100}}, kStoredKg, 1)});  // scratched
  // 3 x 10 x 266 = 7980 lb, which are about 3620 kg. The day before has no workout, so bucket 2
  // stays empty.
  strength(Local(2026, 3, 4, 10), {set(3, {{10, 266}}, kStoredLb)});  // 7,980 lb
  CChartHelper helper = Helper(Custom(Local(2026, 3, 1), Local(2026, 3, 4, 23, 59, 59)));
  helper.BuildWorkoutSeries(0, &CChartHelper::CollectWeightLifted, 0);
  EXPECT_NEAR(1.5, Value(0), 1e-6);
  EXPECT_NEAR(1.4, Value(1), 1e-6);
  EXPECT_TRUE(Missing(2));
  EXPECT_NEAR(7980 / 2.20462 / 1000.0, Value(3), 1e-3) << "pounds are 3.6 t, not 8";

  g_currentProfile.PrefUnits = 0;  // lb: short tons of 2000 lb
  helper.ClearSeries();
  helper.BuildWorkoutSeries(0, &CChartHelper::CollectWeightLifted, 0);
  // 1500 kg are about 3307 lb, or 1.65 short tons. The set in pounds needs no conversion: 7980 /
  // 2000 = 3.99.
  EXPECT_NEAR(1500 * 2.20462 / 2000.0, Value(0), 1e-3);
  EXPECT_NEAR(7980 / 2000.0, Value(3), 1e-6);
}

TEST_F(ChartHelperTest, HealthCollectors) {
  CHealth first;
  first.Date = Local(2026, 3, 1, 7);
  first.Weight = 80;
  first.Body_Fat = 20;
  first.BPM = 60;
  first.Sleep = 1;
  first.Sleep_Hours = 480;
  first.BP_Diastolic = 80;
  first.BP_Systolic = 120;
  AddHealth(first);
  // A second record on the same evening, copied from the morning's. The values set to 0 below mean
  // "not measured" and must stay out of the means, while weight and blood pressure are averaged
  // over both.
  CHealth second = first;
  second.Date = Local(2026, 3, 1, 21);
  second.Weight = 82;
  second.Body_Fat = 0;
  second.BPM = 0;
  second.Sleep_Hours = 1440;  // not a sleep of a day
  second.BP_Diastolic = 90;
  second.BP_Systolic = 140;
  AddHealth(second);
  g_currentProfile.Height = 200;
  CChartHelper helper = Helper(Custom(Local(2026, 3, 1), Local(2026, 3, 2, 23, 59, 59)));
  auto run = [&](CChartHelper::Collector collector) {
    helper.ClearSeries();
    helper.BuildHealthSeries(0, collector, 0);
  };
  run(&CChartHelper::CollectBodyWeight);
  EXPECT_DOUBLE_EQ(81, Value(0));
  // First and last follow the order of time within the bucket, 80 in the morning and 82 in the
  // evening, while the point is their mean, 81.
  EXPECT_FLOAT_EQ(80, helper.m_fFirst);
  EXPECT_FLOAT_EQ(82, helper.m_fLast);
  g_currentProfile.PrefUnits = 0;
  run(&CChartHelper::CollectBodyWeight);
  // Body weight is converted with 2.20459 and lifted weight above with 2.20462. At 81 kg the two
  // differ by 0.0024, more than the tolerance here, so they cannot be exchanged.
  EXPECT_NEAR(81 * 2.20459, Value(0), 1e-3);
  run(&CChartHelper::CollectBodyFat);
  EXPECT_DOUBLE_EQ(20, Value(0));
  run(&CChartHelper::CollectRestingHeartRate);
  EXPECT_DOUBLE_EQ(60, Value(0));
  run(&CChartHelper::CollectSleep);
  // 480 minutes are 8 hours. The evening's 1440 would be a full day and is dropped, which leaves
  // one record.
  EXPECT_DOUBLE_EQ(8, Value(0));
  EXPECT_EQ(1, helper.m_nRecords);
  run(&CChartHelper::CollectBloodPressure);
  // Row 0 is the diastolic pressure, (80 + 90) / 2, and row 1 the systolic, (120 + 140) / 2.
  EXPECT_DOUBLE_EQ(85, Value(0, 0));
  EXPECT_DOUBLE_EQ(130, Value(0, 1));
  run(&CChartHelper::CollectBMI);
  // The index is worked out in metres and kilograms although the profile is set to pounds at this
  // point: 200 cm give 2 x 2 = 4, and 81 / 4 = 20.25.
  EXPECT_NEAR(81 / 4.0, Value(0), 1e-4);

  // Without a height the index is not a number: nothing counts.
  g_currentProfile.Height = 0;
  run(&CChartHelper::CollectBMI);
  EXPECT_EQ(0, helper.m_nRecords);
  EXPECT_TRUE(Missing(0));
}

TEST_F(ChartHelperTest, MealCollectors) {
  CMeal meal;
  meal.Date = Local(2026, 3, 1, 12);
  meal.Water = 3;
  ASSERT_TRUE(db().AddMeal(meal));
  CMealItem item;
  // The item belongs to the meal through the same date, so the meal has to be stored with exactly
  // this moment.
  item.Date = meal.Date;
  item.Item_Index = 0;
  item.DBN_No = 1;
  item.Serv_Qty = 1;
  item.Calories = 300;
  float nutrients[kMealNutrientCount] = {};
  nutrients[9] = 6;  // fiber
  SetNutrientValues(item.Nutrients, nutrients);
  ASSERT_TRUE(db().AddMealItem(item));
  CChartHelper helper = Helper(Custom(Local(2026, 3, 1), Local(2026, 3, 2, 23, 59, 59)));
  // The last argument picks the nutrient by its index in the array, 9 as filled above; the calls
  // for water and energy pass 0.
  helper.BuildMealSeries(0, &CChartHelper::CollectMealNutrient, 0, 9);
  EXPECT_DOUBLE_EQ(6, Value(0));
  helper.ClearSeries();
  helper.BuildMealSeries(0, &CChartHelper::CollectMealWater, 0, 0);
  EXPECT_DOUBLE_EQ(3, Value(0));
  helper.ClearSeries();
  helper.BuildMealSeries(0, &CChartHelper::CollectMealEnergy, 0, 0);
  EXPECT_GE(Value(0), 300);
}

TEST_F(ChartHelperTest, CustomFields) {
  CChartHelper helper = Helper(Custom(Local(2026, 3, 1), Local(2026, 3, 2, 23, 59, 59)));
  helper.m_nCustomFieldId = 7;
  auto workouts = [](std::vector<float> values) {
    // Each workout has another field in slot 1, the wanted one in slot 2 and the wanted id again
    // in slot 3. If the 99 there were read, the results below would be far too high.
    std::vector<CWorkout> list;
    for (float v : values) {
      CWorkout w;
      w.Date = Local(2026, 3, 1, 10);
      w.Field_Int_1 = 3;
      w.Field_Int_2 = 7;  // the first slot with the field's id counts
      w.Field_Double_2 = v;
      w.Field_Int_3 = 7;
      w.Field_Double_3 = 99;
      list.push_back(w);
    }
    return list;
  };
  auto run = [&](std::vector<float> values) {
    helper.ClearSeries();
    helper.BuildWorkoutSeriesFrom(0, 0, workouts(values), &CChartHelper::CollectWorkoutCustomField);
  };
  // The mean is (4 + 8) / 2 = 6. With zero values included, the same list gives (4 + 8 + 0 + 0) /
  // 4 = 3.
  run({4, 8, -2, 0});  // -2 counts as 0, and 0 does not count
  EXPECT_DOUBLE_EQ(6, Value(0));
  helper.m_bIncludeZeroValues = 1;
  run({4, 8, -2, 0});
  EXPECT_DOUBLE_EQ(3, Value(0));

  // A field that is not numeric is charted by its most frequent value and not by a mean, which
  // would be 3 for 2, 2, 5. In the second list 2 and 5 come twice each, and 2 came first.
  helper.m_bCustomFieldNumeric = 0;
  run({2, 2, 5});
  EXPECT_DOUBLE_EQ(2, Value(0));
  run({2, 5, 5, 2});  // the first on ties
  EXPECT_DOUBLE_EQ(2, Value(0));
  EXPECT_TRUE(Missing(1));

  // Meals and health records each have their collector.
  CMeal meal;
  meal.Date = Local(2026, 3, 1, 12);
  // The meal has the field in its last slot, so the search must go through all four.
  meal.Custom_Field_4 = 7;
  meal.Custom_Value_4 = 3;
  ASSERT_TRUE(db().AddMeal(meal));
  helper.m_bCustomFieldNumeric = 1;
  helper.ClearSeries();
  helper.BuildMealSeries(0, &CChartHelper::CollectMealCustomField, 0, 0);
  EXPECT_DOUBLE_EQ(3, Value(0));
  CHealth health;
  health.Date = Local(2026, 3, 2, 7);
  health.Mood = 1;
  health.Field_Int_1 = 7;
  health.Field_Double_1 = 4;
  AddHealth(health);
  helper.ClearSeries();
  helper.BuildHealthSeries(0, &CChartHelper::CollectHealthCustomField, 0);
  // The health record is dated 2 March, hence bucket 1.
  EXPECT_DOUBLE_EQ(4, Value(1));
}

// Checks the helper's readings after a walk, its count, first, last and not the points, for three
// kinds of goal in the month around the 20th.
TEST_F(ChartHelperTest, GoalDialogReadings) {
  SetClockForTest(Local(2026, 3, 20, 12).GetTime());
  CPeriod month;
  month.type = 2;  // this month
  CHealth weight;
  weight.Date = Local(2026, 3, 3, 7);
  weight.Weight = 84;
  AddHealth(weight);
  weight.Date = Local(2026, 3, 17, 7);
  weight.Weight = 82;
  AddHealth(weight);
  AddWorkout(Local(2026, 3, 4, 18), 1800);
  AddWorkout(Local(2026, 3, 11, 18), 3600);
  // The run has a distance and no duration, and the two workouts above the reverse. The duration
  // walk therefore counts 2 records and the distance walk 1.
  CWorkout run;
  run.Date = Local(2026, 3, 12, 18);
  run.Activity = 1;
  run.Distance = 10;
  run.Distance_Unit = kDistanceKm;
  ASSERT_TRUE(db().AddWorkout(run));

  CChartHelper helper(&doc(), &chart_);
  helper.SetPeriodAndFilter(month, nullptr);
  helper.ClearSeries();
  helper.BuildHealthSeries(0, &CChartHelper::CollectBodyWeight, 0);
  EXPECT_EQ(2, helper.m_nRecords);
  EXPECT_FLOAT_EQ(84, helper.m_fFirst);
  EXPECT_FLOAT_EQ(82, helper.m_fLast);

  helper.ClearSeries();
  helper.BuildWorkoutSeries(0, &CChartHelper::CollectWorkoutDuration, kChartFlagHours);
  EXPECT_EQ(2, helper.m_nRecords);
  // First and last are values of the running total: half an hour after the first workout, 0.5 + 1
  // = 1.5 hours after the second.
  EXPECT_FLOAT_EQ(0.5f, helper.m_fFirst);
  EXPECT_FLOAT_EQ(1.5f, helper.m_fLast);

  helper.ClearSeries();
  helper.BuildWorkoutSeries(0, &CChartHelper::CollectCumulativeDistance,
                            MakeChartDistanceFlags(kDistanceMetres));
  // The unit in the flags is metres, so the run's 10 km are read as 10000.
  EXPECT_EQ(1, helper.m_nRecords);
  EXPECT_NEAR(10000, helper.m_fLast, 0.5);
}

TEST_F(ChartHelperTest, WorkoutsOutsideTheActivityFilterAndTemplates) {
  AddWorkout(Local(2026, 3, 1, 10), 3600, 0, 1);
  AddWorkout(Local(2026, 3, 1, 12), 3600, 0, 2);
  // The template has the allowed activity and a date in the period, so its mark alone keeps it
  // out.
  CWorkout tmpl;
  tmpl.Date = Local(2026, 3, 1, 14);
  tmpl.Activity = 1;
  tmpl.Duration = CTimeSpan(3600);
  tmpl.Workout_Data = kWorkoutTemplate;
  ASSERT_TRUE(db().AddWorkout(tmpl));
  // Activity 2 is switched off in the document's filter, which leaves one of the three rows for
  // the default filter.
  doc().SetActivityInFilter(FALSE, 2, FALSE);

  CChartHelper helper = Helper(Custom(Local(2026, 3, 1), Local(2026, 3, 2, 23, 59, 59)));
  helper.BuildWorkoutSeries(0, &CChartHelper::CountWorkouts, 0);
  EXPECT_EQ(1, helper.m_nRecords);

  SADVFILTER ignore;
  ignore.bIgnoreActivityFilter = 1;
  CChartHelper all(&doc(), &chart_, Custom(Local(2026, 3, 1), Local(2026, 3, 2, 23, 59, 59)), &ignore);
  all.ClearSeries();
  all.BuildWorkoutSeries(0, &CChartHelper::CountWorkouts, 0);
  // Ignoring the activity filter brings activity 2 back, but not the template.
  EXPECT_EQ(2, all.m_nRecords);
  doc().SetActivityInFilter(FALSE, 2, TRUE);
}

TEST_F(ChartHelperTest, ScaleValueAxis) {
  CChartHelper helper(&doc(), &chart_);
  // Replaces the whole chart by one row with these values. ScaleValueAxis works from the points
  // already in the chart and reads no records.
  auto points = [&](std::vector<double> values) {
    chart_.m_series.SetSize(1);
    chart_.m_series[0].m_points.RemoveAll();
    for (double v : values) {
      CDataPoint p;
      p.m_value = v;
      chart_.m_series[0].m_points.Add(p);
    }
  };
  // "ZoomGraphs" fits a line to its points; bars keep 0 on their axis.
  g_currentProfile.ZoomGraphs = 1;
  chart_.m_chartType = kChartLines;
  points({12, 30, 48});
  // The axis need not start at 0 for a zoomed line: 12 to 48 get 10 to 50 in steps of 5, and
  // m_originLabel is set as the lowest label is not 0.
  helper.ScaleValueAxis();
  EXPECT_EQ(10, chart_.m_yAxis.m_min);
  EXPECT_EQ(50, chart_.m_yAxis.m_max);
  EXPECT_EQ(5, chart_.m_yAxis.m_step);
  EXPECT_EQ(1, chart_.m_yAxis.m_originLabel);
  EXPECT_EQ(0, chart_.m_yAxis.m_auto);
  // The same points as for the line, with only the chart type changed. A bar's length stands for
  // its value, so cutting its axis at 10 would distort the comparison.
  for (int bars : {kChartGroupedBars, kChartStackedBars}) {
    chart_.m_chartType = bars;
    helper.ScaleValueAxis();
    EXPECT_EQ(0, chart_.m_yAxis.m_min) << bars;
    EXPECT_GE(chart_.m_yAxis.m_max, 48) << bars;
    EXPECT_EQ(0, chart_.m_yAxis.m_originLabel) << bars;
  }

  g_currentProfile.ZoomGraphs = 0;
  // Without zoom the line's axis also starts at 0, and 12 gets a top of 20 in steps of 5.
  points({3, 12});
  helper.ScaleValueAxis();
  EXPECT_EQ(0, chart_.m_yAxis.m_min);
  EXPECT_EQ(20, chart_.m_yAxis.m_max);
  EXPECT_EQ(5, chart_.m_yAxis.m_step);
  EXPECT_EQ(0, chart_.m_yAxis.m_originLabel);

  // Values below 0 move the lower end down with them, so that both -30 and 40 lie inside the axis.
  points({-30, 40});
  helper.ScaleValueAxis();
  EXPECT_LE(chart_.m_yAxis.m_min, -30);
  EXPECT_GE(chart_.m_yAxis.m_max, 40);
  EXPECT_GE(chart_.m_yAxis.m_step, 1);

  // Even for values this close together the step does not fall below 1.
  points({0.2, 0.4});
  helper.ScaleValueAxis();
  EXPECT_GE(chart_.m_yAxis.m_step, 1);
}

TEST_F(ChartHelperTest, MendedCases) {
  {
    SCOPED_TRACE("20 years by year");
    // 20 years exceed the limit of 15, but the year is the coarsest unit, so the limit gives way
    // and all 20 buckets are made.
    CChartHelper helper = Helper(Custom(Local(2000, 1, 1), Local(2019, 12, 31, 23, 59, 59)));
    ASSERT_TRUE(helper.PrepareSeries(0, 0));
    EXPECT_EQ(kBucketYear, helper.m_nBucketUnit);
    EXPECT_EQ(20, helper.m_nBuckets);
  }
  {
    SCOPED_TRACE("a period from 1850");
    AddWorkout(Local(2026, 3, 1, 10), 3600);
    // 120 x 365 x 86400 is about 3.78 thousand million seconds, too much for a 32-bit int, so the
    // product is made in 64 bits.
    const CTime from1850 = Local(1970, 1, 1) - CTimeSpan(std::int64_t{120} * 365 * 86400);
    ASSERT_LT(from1850.GetYear(), 1900);
    CChartHelper helper = Helper(Custom(from1850, Local(2026, 3, 2)));
    EXPECT_NO_THROW(helper.BuildWorkoutSeries(0, &CChartHelper::CollectWorkoutHours, 0));
    // The stored workout lies within the period, so 0 records shows that the builder stops at such
    // an early start instead of reading on, and does so without throwing.
    EXPECT_EQ(0, helper.m_nRecords);
  }
  {
    SCOPED_TRACE("a wider array");
    chart_.m_series.SetSize(3);
    // The list reaches beyond the period on purpose. The walk has to drop the workout of 1 January
    // by itself, since no query has narrowed the rows, and keep the 15th and 20th.
    std::vector<CWorkout> wide;
    for (int day : {1, 15, 20}) {
      CWorkout w;
      w.Date = Local(2026, 1, day, 10);
      w.Duration = CTimeSpan(3600);
      wide.push_back(w);
    }
    CChartHelper helper = Helper(Custom(Local(2026, 1, 10), Local(2026, 1, 23, 23, 59, 59)));
    helper.ClearSeries();
    helper.BuildWorkoutSeriesFrom(0, 0, wide, &CChartHelper::CollectWorkoutHours);
    EXPECT_EQ(2, helper.m_nRecords);
  }
}

// The workout charts read only the columns their collector needs: over a
// diary of many activities, units, custom fields, templates, strength
// workouts and another profile's rows, in zones whose clocks move
// differently, every workout chart gives the same points, totals and counts
// as the same walk over the rows read whole; the charts by activity sum the
// whole rows' durations and distances.
TEST_F(ChartHelperTest, WorkoutChartsOfSomeColumnsEqualWholeRows) {
  // A failed ASSERT leaves the test at once, so the zone is put back by a destructor. The old
  // value is copied into a string because the pointer from getenv need not survive a later setenv.
  struct SZoneBack {  // the tests' zone again, however the case ends
    std::string zone = std::getenv("TZ") ? std::getenv("TZ") : "";
    ~SZoneBack() {
      ::setenv("TZ", zone.c_str(), 1);
      ::tzset();
    }
  } zoneBack;
  constexpr int kFieldId = 10020;
  ASSERT_EQ(SQLITE_OK, Exec("BEGIN"));
  const int activities[] = {1, 2, 3, -10005};
  const int hours[][2] = {{0, 30}, {2, 30}, {7, 15}, {12, 0}, {18, 45}, {23, 30}};
  for (int i = 0; i < 400; ++i) {
    CWorkout w;
    w.Date = Local(2025, 9, 20, hours[i % 6][0], hours[i % 6][1]);
    // Six workouts go into five days, so now and then two share a day, at 0:30 and 2:30. The 400
    // rows reach 332 days, past both of Berlin's clock changes.
    AddDays(w.Date, i * 5 / 6);
    w.Activity = static_cast<std::int16_t>(activities[i % 4]);
    w.Duration = CTimeSpan((i * 611) % 7200);
    w.Calories = static_cast<std::int16_t>((i * 37) % 900);
    // The fields from here on repeat with different lengths, so that zeros, units and values meet
    // in changing combinations, and a column that was not read shows up in some sum.
    w.Distance = i % 5 == 0 ? 0.0f : static_cast<float>((i * 137) % 2000) / 100.0f;
    w.Distance_Unit = static_cast<std::int16_t>(i % 5);
    w.Pace = i % 4 == 0 ? 0.0f : static_cast<float>(i % 17) + 0.25f;
    w.Pace_Unit = static_cast<std::int16_t>(i % 9);
    w.Ascent = static_cast<std::int16_t>((i * 13) % 400);
    w.HR = static_cast<std::int16_t>(i % 3 == 0 ? 0 : 100 + i % 80);
    w.Zone = static_cast<std::int16_t>(i % 6);
    w.Exertion = static_cast<std::int16_t>(i % 7 - 2);
    w.Rating = static_cast<std::int8_t>(i % 5);
    w.Energy_Level = static_cast<BYTE>(i % 6);
    w.Weather = static_cast<DWORD>(static_cast<std::uint8_t>(i % 50 - 20)) << 24;
    // The wanted field moves through the four slots with values from -2 to 8, and the slot after
    // it holds another field with 99. A walk that read too few slots, or the wrong id, would give
    // other points.
    std::int16_t* ids[] = {&w.Field_Int_1, &w.Field_Int_2, &w.Field_Int_3, &w.Field_Int_4};
    float* values[] = {&w.Field_Double_1, &w.Field_Double_2, &w.Field_Double_3, &w.Field_Double_4};
    *ids[i % 4] = kFieldId;
    *values[i % 4] = static_cast<float>(i % 11) - 2.0f;
    *ids[(i + 1) % 4] = 10021;
    *values[(i + 1) % 4] = 99.0f;
    w.Notes = "note " + std::to_string(i);
    if (i % 9 == 0) w.Workout_Data = kWorkoutTemplate;
    std::vector<CWorkoutSet> sets;
    // A multiple of 9 never leaves 1 when divided by 6, so no template is turned into a strength
    // workout here.
    if (i % 6 == 1) {
      w.Workout_Data = 1;
      for (std::int16_t index = 0; index < 2; ++index) {
        CWorkoutSet set;
        set.Date = w.Date;
        set.Set_Index = index;
        set.Sets = static_cast<WORD>(1 + i % 3);
        set.Reps[0] = static_cast<BYTE>(5 + index);
        set.Weights[0] = static_cast<float>(40 + i % 30);
        // One set in kilograms and one in pounds, so that the weight chart needs each set's own
        // unit.
        set.Weight_Unit = static_cast<std::int16_t>(index == 0 ? kWeightKilograms : kWeightPounds);
        sets.push_back(set);
      }
      w.Workout_Set_Count = static_cast<std::int16_t>(sets.size());
    }
    ASSERT_TRUE(db().AddWorkout(w));
    for (CWorkoutSet& set : sets) ASSERT_TRUE(db().AddWorkoutSet(set));
    if (i % 10 == 3) {  // another profile's workout at a moment of its own
      // The row is stored under the profile that is current, so the id is switched for this one
      // write and put back before the next workout.
      g_currentProfileId = static_cast<std::int16_t>(kProfile + 1);
      w.Date = w.Date + CTimeSpan(60);
      ASSERT_TRUE(db().AddWorkout(w));
      g_currentProfileId = kProfile;
    }
  }
  ASSERT_EQ(SQLITE_OK, Exec("COMMIT"));
  // Switches off an activity that a quarter of the rows have, which makes the plain filter and the
  // one for all activities give different charts.
  doc().SetActivityInFilter(FALSE, 3, FALSE);

  struct SCollector {
    const char* name;
    CChartHelper::Collector collector;
    int row, flags;
  };
  // Row -1 goes with the collector that fills three rows by itself. The names are also the keys by
  // which the end of the test checks that no collector was compared on empty charts alone.
  const SCollector collectors[] = {
      {"count", &CChartHelper::CountWorkouts, 0, kChartFlagClearWhenEmpty},
      {"hours", &CChartHelper::CollectWorkoutHours, 0, kChartFlagClearWhenEmpty},
      {"duration in hours", &CChartHelper::CollectWorkoutDuration, 1, kChartFlagHours},
      {"duration in minutes", &CChartHelper::CollectWorkoutDuration, 1, 0},
      {"energy per day", &CChartHelper::CollectWorkoutEnergy, 1, kChartFlagPerDay},
      {"intensity", &CChartHelper::CollectWorkoutIntensity, 1, 0},
      {"zone, exertion and energy", &CChartHelper::CollectZoneExertionEnergy, -1, kChartFlagClearWhenEmpty},
      {"heart rate", &CChartHelper::CollectWorkoutHeartRate, 0, kChartFlagClearWhenEmpty},
      {"distance", &CChartHelper::CollectWorkoutDistance, 0, kChartFlagClearWhenEmpty},
      {"distance so far", &CChartHelper::CollectCumulativeDistance, 1, MakeChartDistanceFlags(kDistanceMiles)},
      {"pace", &CChartHelper::CollectWorkoutPace, 0, kChartFlagClearWhenEmpty},
      {"ascent", &CChartHelper::CollectWorkoutAscent, 0, kChartFlagClearWhenEmpty},
      {"temperature", &CChartHelper::CollectWorkoutTemperature, 0, kChartFlagClearWhenEmpty},
      {"weight lifted", &CChartHelper::CollectWeightLifted, 0, kChartFlagClearWhenEmpty},
      {"custom field", &CChartHelper::CollectWorkoutCustomField, 0, kChartFlagClearWhenEmpty},
  };
  SADVFILTER plain;
  SADVFILTER everyActivity;
  everyActivity.bIgnoreActivityFilter = 1;
  SADVFILTER withCondition;  // a field no collector reads
  // The condition needs the average heart rate even in charts that do not draw it, such as ascent,
  // so a read of some columns has to include those of the filter.
  withCondition.nConditions = 1;
  withCondition.aCond[0].bEmpty = 0;
  withCondition.aCond[0].nField = kAdvFieldAverageHR;
  withCondition.aCond[0].nCriteria = kAdvCriteriaMore;
  withCondition.aCond[0].dValue = 130;
  const SADVFILTER* filters[] = {&plain, &everyActivity, &withCondition};
  std::set<std::string> counted;  // the collectors that counted a record somewhere

  // What a chart shows and counts.
  auto outcome = [&](const CChartHelper& helper) {
    std::vector<double> values;
    for (const CDataSeries& series : chart_.m_series)
      for (const CDataPoint& point : series.m_points) {
        values.push_back(point.m_value);
        values.push_back(point.m_flags);
      }
    for (double figure : {double{helper.m_fTotal}, double{helper.m_fFirst}, double{helper.m_fLast},
                          double(helper.m_nRecords), double(helper.m_nDays)})
      values.push_back(figure);
    return values;
  };
  // The rows of the period read whole, as every find reads them.
  auto wholeRows = [&](const CPeriod& period, const SADVFILTER& filter) {
    std::vector<CWorkout> rows;
    CWorkout w;
    // The period ends at its last second, so one second more gives an end that can be compared
    // with "less than".
    const CTime to = period.to + CTimeSpan(1);
    for (BOOL found = doc().m_WorkoutRS.FindFirstWorkoutFromDay(period.from, w); found && w.Date < to;
         found = doc().m_WorkoutRS.ReadWorkoutByDateNext(w))
      if (!(w.Workout_Data & kWorkoutTemplate) && MatchWorkoutFilter(&doc(), w, filter)) rows.push_back(w);
    // Closes the find here, so that the walks that follow start on a record set that is not left
    // open halfway.
    doc().m_WorkoutRS.Close();
    return rows;
  };

  // Each zone with a long period (monthly buckets) and a fortnight (daily
  // ones) around a clock change, in metric or imperial units, under each filter.
  struct SSetting {
    const char* zone;
    bool longPeriod, metric;
    std::size_t filter;
  };
  // Havana changes its clocks at midnight, so a day there can lack its 0:00, and Lord Howe moves
  // by half an hour. Each zone gets both periods, and each filter one long and one short period,
  // without running all combinations.
  const SSetting settings[] = {
      {"Europe/Berlin", true, true, 0},        {"Europe/Berlin", false, false, 2},
      {"America/Havana", true, false, 1},      {"America/Havana", false, true, 0},
      {"Australia/Lord_Howe", true, true, 2},  {"Australia/Lord_Howe", false, false, 1},
  };
  for (const SSetting& setting : settings) {
    ::setenv("TZ", setting.zone, 1);
    ::tzset();
    const char* zone = setting.zone;
    const bool metric = setting.metric;
    const std::size_t f = setting.filter;
    const SADVFILTER* filter = filters[f];
    // Made after the zone is switched, since the same calendar date is a different moment in each
    // zone.
    const CPeriod period = setting.longPeriod
                               ? Custom(Local(2025, 9, 1), Local(2026, 12, 31, 23, 59, 59))
                               : Custom(Local(2026, 3, 22), Local(2026, 4, 4, 23, 59, 59));
    g_currentProfile.PrefUnits = metric ? 1 : 0;
    g_currentProfile.EnergyUnit = metric ? 1 : 0;
    g_currentProfile.PaceGraphUnit = metric ? -1 : 5;
    const std::vector<CWorkout> rows = wholeRows(period, *filter);
    // Two empty charts would be equal, so a setting without rows must not pass unnoticed.
    ASSERT_FALSE(rows.empty());
    for (const SCollector& c : collectors) {
      SCOPED_TRACE(std::string(zone) + ", " + c.name + (metric ? ", metric" : ", imperial") +
                   ", filter " + std::to_string(f) + ", period from " +
                   period.from.Format("%Y-%m-%d"));
      chart_.m_series.SetSize(3);
      CChartHelper old(&doc(), &chart_, period, filter);
      old.m_nCustomFieldId = kFieldId;
      old.ClearSeries();
      // The expected result: the same collector, flags and row over rows read whole.
      old.BuildWorkoutSeriesFrom(c.flags, c.row, rows, c.collector);
      const std::vector<double> expected = outcome(old);

      CChartHelper narrow(&doc(), &chart_, period, filter);
      narrow.m_nCustomFieldId = kFieldId;
      narrow.ClearSeries();
      narrow.BuildWorkoutSeries(c.row, c.collector, c.flags);
      // Compared exactly and without a tolerance, as both walks add the same numbers in the same
      // order.
      EXPECT_EQ(expected, outcome(narrow));
      if (narrow.m_nRecords > 0) counted.insert(c.name);
    }

    // By activity: each activity's hours and distance in the profile's
    // unit, the largest first.
    for (const bool distance : {false, true}) {
      // Keeps the activities in the order they first appear, so that the stable sort below leaves
      // equal sums in that order.
      std::vector<std::pair<int, double>> sums;
      for (const CWorkout& w : rows) {
        const double value = distance ? ConvertDistanceToPreferredUnit(w.Distance_Unit, w.Distance)
                                      : static_cast<double>(w.Duration.GetTotalSeconds());
        auto it = std::find_if(sums.begin(), sums.end(), [&](const auto& s) { return s.first == w.Activity; });
        if (it == sums.end()) {
          // An activity is not listed for distance until a workout has one, while for duration a
          // workout of 0 seconds is enough to list it.
          if (distance && !(value > 0)) continue;
          sums.emplace_back(w.Activity, 0.0);
          it = sums.end() - 1;
        }
        it->second += value;
      }
      std::stable_sort(sums.begin(), sums.end(),
                       [](const auto& a, const auto& b) { return a.second > b.second; });
      chart_.m_series.SetSize(1);
      CChartHelper byActivity(&doc(), &chart_, period, filter);
      if (distance) byActivity.BuildActivityDistanceSeries();
      else byActivity.BuildActivityDurationSeries();
      ASSERT_EQ(static_cast<int>(sums.size()), chart_.m_series[0].m_points.GetSize());
      for (std::size_t k = 0; k < sums.size(); ++k) {
        // The label carries the activity's id in m_hIcon, negative ids included, which ties each
        // point to its activity.
        EXPECT_EQ(sums[k].first, chart_.m_labels[static_cast<int>(k)].m_hIcon);
        // The sums are in seconds and the chart is in hours; distances are already in the
        // profile's unit.
        EXPECT_DOUBLE_EQ(distance ? sums[k].second : sums[k].second / 3600.0,
                         chart_.m_series[0].m_points[static_cast<int>(k)].m_value);
      }
    }
  }
  doc().SetActivityInFilter(FALSE, 3, TRUE);
  // Each collector must have counted a record in at least one setting; otherwise its comparisons
  // proved nothing.
  EXPECT_EQ(std::size(collectors), counted.size());
}
