// The chart kinds over small diaries the tests make, without a window: each
// kind's set-up, its builders, summary texts, reference lines and value
// axis; and the chart catalogue's rows. TZ is Europe/Berlin, the locale
// answers are US ones unless a case says otherwise.
#include "views/chart/ChartKinds.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "charts/ChartModel.h"
#include "core/system/GlobalState.h"
#include "core/records/HealthBlobs.h"
#include "core/text/LocaleFormat.h"
#include "core/records/MealItem.h"
#include "core/profile/UserProfile.h"
#include "platform/Clock.h"
#include "platform/LocaleProvider.h"
#include "tests/core/DocDataFixture.h"
#include "tests/views/chart/ChartTestTimes.h"
#include "views/chart/ChartHelper.h"

namespace {

// Sets section, kind and id; the remaining SCHARTINFO fields keep their defaults. Kinds 7, 25, 26
// and 27 use the id to pick one nutrient, body site, marker or custom field.
SCHARTINFO Chart(int kind, int id = 0, int section = 0) {
  SCHARTINFO chart;
  chart.nSection = section;
  chart.nChart = kind;
  chart.nCustomFieldId = id;
  return chart;
}

// Keeps the second half of each legend pair, so a comparison covers the wording and order of the
// entries and nothing else about them.
std::vector<std::string> Legend(const SChartDecor& decor) {
  std::vector<std::string> texts;
  for (const auto& item : decor.legend) texts.push_back(item.second);
  return texts;
}

// Replaces the global schedule with one packed record per entry: type, minutes since midnight and
// percent, as three 32-bit integers in the machine's byte order. {0, 420, 40} is type 0 at 7:00
// with 40 percent. An empty list leaves the blob empty.
void PutSchedule(const std::vector<SMEALSCHEDULEENTRY>& entries) {
  g_mealScheduleRecord.Blob.clear();
  for (const SMEALSCHEDULEENTRY& entry : entries) {
    const std::int32_t words[3] = {entry.nMealType, entry.nMinutes, entry.nPercent};
    const BYTE* bytes = reinterpret_cast<const BYTE*>(words);
    // 12 is the size of words, three times four bytes; it has to change along with the array.
    g_mealScheduleRecord.Blob.insert(g_mealScheduleRecord.Blob.end(), bytes, bytes + 12);
  }
}

}  // namespace

class ChartKindsTest : public DocDataTest {
 protected:
  // The base fixture comes first, as the diary behind doc() and db() belongs to it. The provider
  // must be installed before InitLocaleFormats, which takes the formats from it. The clock stands
  // at noon on 31 March 2026, so the default period of 1 to 14 March lies wholly in the past.
  void SetUp() override {
    DocDataTest::SetUp();
    locale_.answers = SLocaleAnswers::UnitedStates();
    SetLocaleProvider(&locale_);
    InitLocaleFormats();
    SetClockForTest(Local(2026, 3, 31, 12).GetTime());
    // g_currentProfile is a global that the tests change freely, so the settings the charts depend
    // on are put back to known values before each test.
    g_currentProfile.PrefFirstWeekday = 1;
    g_currentProfile.PrefUnits = 1;
    g_currentProfile.EnergyUnit = 0;
    g_currentProfile.PaceGraphUnit = -1;
    g_currentProfile.ShowAvg = 1;
    g_currentProfile.Use3DEffect = 1;
    g_currentProfile.ZoomGraphs = 0;
    g_currentProfile.UsePoints = 0;
    g_currentProfile.Use1DecWithBodyWeight = 1;
    g_mealScheduleRecord.Blob.clear();
    g_dietPlanRecord.Blob.clear();
  }
  // The provider pointer refers to locale_, a member that dies with the fixture, so it is taken
  // out before the formats are reset. The base fixture is torn down last.
  void TearDown() override {
    g_mealScheduleRecord.Blob.clear();
    ResetClock();
    SetLocaleProvider(nullptr);
    ResetLocaleFormats();
    DocDataTest::TearDown();
  }

  // Builds a kind over March 2026 (or the period given).
  bool Build(const SCHARTINFO& chart, const CPeriod& period = Custom(Local(2026, 3, 1), Local(2026, 3, 14, 23, 59)),
             const CTypedName* field = nullptr, ChoosePaceUnit choose = {}) {
    // Each call makes a new helper, but chart_ and decor_ live on for the whole test. A second
    // Build therefore also shows whether a kind clears what the previous one left in them.
    helper_ = std::make_unique<CChartHelper>(&doc(), &chart_, period, nullptr);
    return BuildChartKind(*helper_, chart, field, decor_, choose);
  }
  // Needs an earlier Build, since helper_ is null until then. Keeping the same helper imitates a
  // refresh with another period.
  bool Rebuild(const SCHARTINFO& chart, const CPeriod& period) {
    helper_->SetPeriodAndFilter(period, nullptr);
    return BuildChartKind(*helper_, chart, nullptr, decor_, {});
  }
  std::string Title() const { return chart_.m_title.m_label.GetText(); }
  // The bucket counts from 0 at the start of the period, so over the default period bucket 2 is 3
  // March. In charts by the hour it is the hour, in charts per activity the rank. Nothing checks
  // the range: the caller must know that the row and bucket exist.
  double Value(int bucket, int row = 0) const { return chart_.m_series[row].m_points[bucket].m_value; }

  // A failed ASSERT_TRUE inside this helper leaves the helper alone; the test goes on, already
  // marked as failed. The same holds for AddMeal and AddHealth.
  void AddWorkout(const CTime& date, int seconds, float distance = 0, int activity = 1) {
    CWorkout workout;
    workout.Date = date;
    workout.Duration = CTimeSpan(seconds);
    workout.Activity = static_cast<std::int16_t>(activity);
    workout.Distance = distance;
    workout.Distance_Unit = 1;  // km
    ASSERT_TRUE(db().AddWorkout(workout));
  }
  // The energy goes into Extra, with no carbohydrate, protein or fat set. That is why kind 6,
  // which charts their shares, finds nothing in meals made here.
  void AddMeal(const CTime& date, float energy, int type = 0, int water = 0) {
    CMeal meal;
    meal.Date = date;
    meal.Extra = energy;
    meal.Type = static_cast<std::int16_t>(type);
    meal.Water = static_cast<float>(water);
    ASSERT_TRUE(db().AddMeal(meal));
  }
  // Takes the record by value, so a test can change the date and weight of its own copy and add it
  // again as another record.
  void AddHealth(CHealth record) { ASSERT_TRUE(db().AddHealth(record)); }

  CFixedLocaleProvider locale_;
  CChartModel chart_;
  SChartDecor decor_;
  std::unique_ptr<CChartHelper> helper_;
};

TEST_F(ChartKindsTest, EachKindSetsItsChartUp) {
  // What each kind must set up even with nothing to draw. Kinds 7, 25 and 27 are checked after the
  // loop because they need an id, and kind 17 has a test of its own because it may ask for a unit.
  struct Case {
    int kind;
    int type, overlay;
    const char* x;
    const char* y;
    std::vector<std::string> legend;
  } cases[] = {
      {0, 0, 0, "Date", "Calories", {"Consumed", "Burnt"}},
      {1, 5, 5, "Date", "Calories", {}},
      {2, 0, 0, "Hours", "Calories", {}},
      {3, 4, 3, "", "", {}},
      {4, 0, 0, "Date", "Points", {}},
      {5, 0, 0, "Date", "", {}},
      {6, 4, 2, "", "", {}},
      {8, 0, 0, "Date", "Workouts", {}},
      {9, 0, 0, "Date", "Hours", {}},
      {10, 4, 1, "Activities", "Hours", {}},
      {11, 0, 0, "Date", "km", {}},
      {12, 4, 1, "Activities", "km", {}},
      {13, 0, 0, "Date", "", {"Volume", "Intensity"}},
      {14, 0, 0, "Date", "", {"Zone", "Exertion", "Energy"}},
      {15, 3, 0, "Date", "HR", {}},
      {16, 0, 0, "Date", "Tons", {}},
      {18, 0, 0, "Date", "m", {}},
      {19, 3, 0, "Date", "Temp. (\u00B0C)", {}},
      {20, 3, 0, "Date", "kg", {}},
      {21, 3, 0, "Date", "%", {}},
      {22, 0, 0, "Date", "Hours", {}},
      {23, 2, 0, "Date", "BP", {}},
      {24, 3, 0, "Date", "HR", {}},
      {26, 3, 0, "Date", "g/dL", {}},  // row 0 of the marker table: Albumin, in its unit
      {28, 3, 4, "Date", "BMI", {}},
  };
  // Kind 3 answers an unsuitable number of entries with a message box. One entry is enough for it
  // to set its chart up quietly.
  PutSchedule({{0, 420, 40}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // An empty diary counts nothing: before its first day (today) no
    // energy was burnt either.
    EXPECT_FALSE(Build(Chart(c.kind)));
    EXPECT_EQ(c.type, chart_.m_chartType);
    EXPECT_EQ(c.overlay, decor_.overlay);
    EXPECT_EQ(c.x, chart_.m_xAxis.m_title.GetText());
    EXPECT_EQ(c.y, chart_.m_yAxis.m_title.GetText());
    EXPECT_EQ(c.legend, Legend(decor_));
    // Kinds 0 and 1 are left out of these two checks; for them the loop pins the set-up and the
    // false result.
    if (c.kind > 1) {
      EXPECT_EQ(0, chart_.m_series.GetSize());
      EXPECT_EQ("", Title());
    }
  }
  // Kinds with an id, and the units by the settings.
  Build(Chart(7, 7));
  EXPECT_EQ("g", chart_.m_yAxis.m_title.GetText());  // Fiber
  // The results of these calls are ignored: the diary is still empty, so nothing counts, yet the
  // axis titles must be in place.
  Build(Chart(25, 1));
  EXPECT_EQ("Biceps", chart_.m_yAxis.m_title.GetText());
  // Kind 27 has no fixed look: its axis title comes from strTitle and its chart type from nParam,
  // here 3.
  SCHARTINFO custom = Chart(27, 9, 6);
  custom.strTitle = "Mood score";
  custom.nParam = 3;
  Build(custom);
  EXPECT_EQ("Mood score", chart_.m_yAxis.m_title.GetText());
  EXPECT_EQ(3, chart_.m_chartType);
  // The two settings are independent: PrefUnits switches distance, height, temperature and weight,
  // EnergyUnit switches calories to kilojoules. The titles are worked out during a build, so each
  // kind is built again.
  g_currentProfile.PrefUnits = 0;
  g_currentProfile.EnergyUnit = 1;
  for (auto [kind, y] : {std::pair{0, "Kilojoules"}, {11, "mi"}, {18, "ft"}, {19, "Temp. (\u00B0F)"}, {20, "lb"}}) {
    Build(Chart(kind));
    EXPECT_EQ(y, chart_.m_yAxis.m_title.GetText()) << kind;
  }
}

TEST_F(ChartKindsTest, EnergyKinds) {
  // 3 March eats 400 + 2000 = 2400 and has a workout of 2300; 2 March has a single meal and no
  // workout.
  AddMeal(Local(2026, 3, 2, 7, 30), 600);
  AddMeal(Local(2026, 3, 3, 7, 10), 400);
  AddMeal(Local(2026, 3, 3, 12, 0), 2000);
  CWorkout workout;
  workout.Date = Local(2026, 3, 3, 18);
  workout.Duration = CTimeSpan(3600);
  workout.Calories = 2300;
  workout.Activity = 1;
  ASSERT_TRUE(db().AddWorkout(workout));

  ASSERT_TRUE(Build(Chart(0)));
  EXPECT_EQ("Avg per day", Title());
  ASSERT_EQ(2, chart_.m_series.GetSize());
  EXPECT_EQ(RGB(228, 80, 8), chart_.m_series[0].m_color);
  EXPECT_EQ(RGB(0, 0, 128), chart_.m_series[1].m_color);
  // Copied now because the next Build overwrites chart_. Burnt energy is not compared with a fixed
  // number, as a day's figure also holds the need that is burnt without a workout.
  const double consumed = Value(2), burnt = Value(2, 1);
  EXPECT_DOUBLE_EQ(2400, consumed);

  ASSERT_TRUE(Build(Chart(1)));
  ASSERT_EQ(1, chart_.m_series.GetSize());
  EXPECT_EQ(RGB(128, 1, 96), chart_.m_series[0].m_color);
  // Ties the two kinds together: for the same day the net bar must equal the first bar of kind 0
  // minus its second, whatever the burnt figure is.
  EXPECT_DOUBLE_EQ(consumed - burnt, Value(2));
  EXPECT_EQ(-chart_.m_yAxis.m_min, chart_.m_yAxis.m_max);  // symmetric
  // 1 March is before the diary's first record: nothing was eaten or burnt
  // there. 4 March, after it, has no meal: 0 eaten, its need burnt.
  EXPECT_TRUE(chart_.m_series[0].m_points[0].IsMissing());
  // Back to kind 0, because the net chart has a single series and cannot tell whether the gap
  // comes from the eaten or the burnt side.
  ASSERT_TRUE(Build(Chart(0)));
  EXPECT_TRUE(chart_.m_series[1].m_points[0].IsMissing());
  const double burntOnTheFourth = Value(3, 1);
  ASSERT_TRUE(Build(Chart(1)));
  EXPECT_FALSE(chart_.m_series[0].m_points[3].IsMissing());
  EXPECT_DOUBLE_EQ(-burntOnTheFourth, Value(3));

  // One day by the hour: 500 at 7 from two mornings.
  ASSERT_TRUE(Build(Chart(2)));
  ASSERT_EQ(24, chart_.m_series[0].m_points.GetSize());
  // The meals at 7:30 and 7:10 both fall in hour 7: (600 + 400) / 2 = 500. The divisor is not the
  // 14 days of the period.
  EXPECT_DOUBLE_EQ(500, Value(7));
  EXPECT_TRUE(chart_.m_series[0].m_points[8].IsMissing());
  // Labels mark every second hour and include both ends, 0, 2 and so on up to 24, which makes 13
  // labels for 24 buckets.
  ASSERT_EQ(13, chart_.m_labels.GetSize());
  EXPECT_EQ("0", chart_.m_labels[0].GetText());
  EXPECT_EQ("2", chart_.m_labels[1].GetText());
  EXPECT_EQ("24", chart_.m_labels[12].GetText());
}

TEST_F(ChartKindsTest, NetEnergyAxisIsSymmetric) {
  // -257 and +130 widen to -300..300 before the scale, symmetric after it.
  AddMeal(Local(2026, 3, 2, 12), 130);
  // This helper is local and covers three days, so helper_ stays null in this test; the results
  // still land in chart_ and decor_.
  CChartHelper helper(&doc(), &chart_, Custom(Local(2026, 3, 1), Local(2026, 3, 3, 23, 59)), nullptr);
  ASSERT_TRUE(BuildChartKind(helper, Chart(1), nullptr, decor_, {}));
  EXPECT_EQ(-chart_.m_yAxis.m_min, chart_.m_yAxis.m_max);
  EXPECT_GE(chart_.m_yAxis.m_max, 130);
}

// A bar's length is read from 0: with "ZoomGraphs" on, the value axis of the
// kinds drawn as bars still starts at 0 (a 220 kcal day is not a sliver
// above an axis starting at 215), while a weight curve keeps its zoom.
TEST_F(ChartKindsTest, BarKindsKeepZeroOnTheirAxisWhenGraphsZoom) {
  // The two values of each kind lie close together and well above zero, such as 220 and 260, so an
  // axis fitted to the points would visibly leave 0.
  AddMeal(Local(2026, 3, 2, 7, 30), 220, 0, 900);
  AddMeal(Local(2026, 3, 3, 7, 30), 260, 0, 1100);
  AddWorkout(Local(2026, 3, 2, 18), 3600, 12);
  AddWorkout(Local(2026, 3, 3, 18), 3600, 20);
  CHealth weight;
  weight.Date = Local(2026, 3, 2, 8);
  weight.Weight = 80.4f;
  AddHealth(weight);
  weight.Date = Local(2026, 3, 6, 8);
  weight.Weight = 82.1f;
  AddHealth(weight);

  // The largest value is what the kind draws, not what was typed: by the hour, the two breakfasts
  // at 7:30 average (220 + 260) / 2 = 240.
  struct Case {
    int kind;
    const char* name;
    bool bars;
    double largest;  // the axis reaches it
  } cases[] = {
      {0, "Energy Intake and Expenditure", true, 260},
      {2, "energy by the hour", true, 240},
      {5, "water", true, 1100},
      {11, "distance", true, 20},
      {20, "weight (a line)", false, 82.1},
  };
  for (int zoom : {0, 1}) {
    g_currentProfile.ZoomGraphs = zoom;
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (zoom ? ", zoomed" : ""));
      ASSERT_TRUE(Build(Chart(c.kind)));
      EXPECT_EQ(c.bars ? kChartGroupedBars : kChartLines, chart_.m_chartType);
      // Of the combinations tested, just the weight line with zoom on may leave 0; without zoom it
      // starts there like the bars.
      if (c.bars || !zoom) {
        EXPECT_EQ(0, chart_.m_yAxis.m_min);
      } else {
        // A loose bound on purpose: the lowest weight is 80.4, and where exactly the scale rounds
        // below it does not matter here.
        EXPECT_GT(chart_.m_yAxis.m_min, 50);  // zoomed to the points
      }
      EXPECT_GE(chart_.m_yAxis.m_max, c.largest);
    }
  }
}

TEST_F(ChartKindsTest, MealSchedule) {
  PutSchedule({{0, 420, 40}, {1, 720, 30}, {2, 1080, 30}});
  // The day adds up to 1000, so the shares are 50, 30 and 20 percent. Type 3 is not in the
  // schedule, and its 200 goes to the extra series "Other".
  AddMeal(Local(2026, 3, 2, 7), 500, 0);
  AddMeal(Local(2026, 3, 2, 12), 300, 1);
  AddMeal(Local(2026, 3, 2, 16), 200, 3);
  ASSERT_TRUE(Build(Chart(3)));
  ASSERT_EQ(4, chart_.m_series.GetSize());
  const char* names[] = {"Breakfast", "Lunch", "Dinner", "Other"};
  const COLORREF colors[] = {RGB(255, 76, 76), RGB(240, 224, 16), RGB(64, 240, 16), RGB(128, 128, 128)};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(names[i], chart_.m_series[i].m_name.GetText());
    EXPECT_EQ(colors[i], chart_.m_series[i].m_color);
  }
  EXPECT_DOUBLE_EQ(50, Value(0));
  // m_value holds the share eaten and m_flags the share planned, so breakfast reads 50 against 40.
  // "Other" has no plan and carries 0.
  EXPECT_EQ(40u, chart_.m_series[0].m_points[0].m_flags);
  EXPECT_EQ(30u, chart_.m_series[1].m_points[0].m_flags);
  EXPECT_TRUE(chart_.m_series[2].m_points[0].IsMissing());  // no dinner
  EXPECT_DOUBLE_EQ(20, Value(0, 3));
  EXPECT_EQ(0u, chart_.m_series[3].m_points[0].m_flags);

  // A stored type outside the list names nothing and reads nothing beyond it.
  PutSchedule({{0, 420, 40}, {20, 720, 60}});
  ASSERT_TRUE(Build(Chart(3)));
  // The series itself remains, with an empty name, so the positions still match the schedule
  // entries.
  EXPECT_EQ("", chart_.m_series[1].m_name.GetText());

  // Ten entries are too many.
  std::vector<SMEALSCHEDULEENTRY> ten(10, SMEALSCHEDULEENTRY{0, 420, 10});
  PutSchedule(ten);
  // The answer has to be queued before the build, because the box opens during it. The count of
  // one box below also shows that the builds before this one opened none.
  ui().QueueAnswer(IDOK);
  EXPECT_FALSE(Build(Chart(3)));
  ASSERT_EQ(1u, ui().boxes.size());
  EXPECT_EQ("Not enough/too many scheduled meals.", ui().boxes[0].text);
}

TEST_F(ChartKindsTest, FoodKindsAndTheirLines) {
  g_currentProfile.UsePoints = 1;
  g_currentProfile.DailyPoints = 30;
  // The last argument is water, so kind 5 averages 7 and 6 to 6.5. Days without an entry do not
  // pull the average down: the period has 14 days.
  AddMeal(Local(2026, 3, 2, 12), 500, 0, 7);
  AddMeal(Local(2026, 3, 3, 12), 500, 0, 6);
  ASSERT_TRUE(Build(Chart(5)));
  // The half is written as a fraction sign in the text, while averageLine keeps the plain number
  // 6.5.
  EXPECT_EQ("Avg: 6\u00BD per day", Title());
  EXPECT_FLOAT_EQ(6.5f, decor_.averageLine);
  ASSERT_TRUE(Build(Chart(4)));
  // While points are in use, DailyPoints becomes the maximum line of kind 4, and the value axis
  // must reach it even if the bars stay lower.
  EXPECT_FLOAT_EQ(30, decor_.maximumLine);
  EXPECT_FLOAT_EQ(0, decor_.minimumLine);
  EXPECT_GE(chart_.m_yAxis.m_max, 30);

  // Three days: one decimal.
  AddMeal(Local(2026, 3, 4, 12), 500, 0, 6);
  ASSERT_TRUE(Build(Chart(5)));
  // 7 + 6 + 6 is 19, and 19 / 3 = 6.33 reads as 6.3.
  EXPECT_EQ("Avg: 6.3 per day", Title());

  // One day left: no average and no line from the refresh before.
  ASSERT_TRUE(Rebuild(Chart(5), Custom(Local(2026, 3, 2), Local(2026, 3, 2, 23, 59))));
  EXPECT_EQ("", Title());
  EXPECT_FLOAT_EQ(0, decor_.averageLine);
  g_currentProfile.UsePoints = 0;
  // decor_ still comes from earlier builds, so this shows that the maximum line is taken back to 0
  // once points are switched off.
  Build(Chart(4));
  EXPECT_FLOAT_EQ(0, decor_.maximumLine);

  // Energy without carbohydrate, protein or fat has no shares.
  EXPECT_FALSE(Build(Chart(6)));
}

TEST_F(ChartKindsTest, WorkoutKinds) {
  // The durations add up to 2700 + 2700 + 600 = 6000 seconds, or 100 minutes, and the distances to
  // 12.5 km. The third workout has no distance, which matters for kind 12.
  AddWorkout(Local(2026, 3, 2, 9), 2700, 8.0f, 1);
  AddWorkout(Local(2026, 3, 4, 9), 2700, 4.5f, 2);
  AddWorkout(Local(2026, 3, 5, 9), 600, 0, 3);
  ASSERT_TRUE(Build(Chart(9)));
  EXPECT_EQ("Total: 1:40 (100 min.)", Title());
  EXPECT_EQ(1, chart_.m_yAxis.m_hmLabels);
  EXPECT_EQ(RGB(0, 80, 160), chart_.m_series[0].m_color);
  EXPECT_EQ(1, chart_.m_series[0].m_showAverage);

  ASSERT_TRUE(Build(Chart(11)));
  EXPECT_EQ("Total: 12.5 km", Title());
  // Changing the answers is not enough: the formats are read once by InitLocaleFormats, so it has
  // to run again, here and when the US answers return.
  locale_.answers = SLocaleAnswers::Germany();
  InitLocaleFormats();
  ASSERT_TRUE(Build(Chart(11)));
  EXPECT_EQ("Total: 12,5 km", Title());
  locale_.answers = SLocaleAnswers::UnitedStates();
  InitLocaleFormats();
  // With two decimals for distances, as the lists and the Summary read it.
  g_currentProfile.Use2DecWithDist = 1;
  ASSERT_TRUE(Build(Chart(11)));
  EXPECT_EQ("Total: 12.50 km", Title());
  g_currentProfile.Use2DecWithDist = 0;

  // Per activity, largest first, the ids in the labels.
  ASSERT_TRUE(Build(Chart(10)));
  ASSERT_EQ(3, chart_.m_labels.GetSize());
  // A roundabout way to require exactly three points, one for each activity: 3 * 200 = 600.
  EXPECT_EQ(600, chart_.m_series[0].m_points.GetSize() * 200);
  // Values are in hours: 2700 / 3600 = 0.75. Activities 1 and 2 tie at that, so the order is
  // pinned through activity 3, the shortest.
  EXPECT_DOUBLE_EQ(0.75, Value(0));
  EXPECT_DOUBLE_EQ(600 / 3600.0, Value(2));
  // m_hIcon carries the activity's id, not an icon handle, so a label can be traced back to its
  // activity after sorting.
  EXPECT_EQ(3, chart_.m_labels[2].m_hIcon);
  ASSERT_TRUE(Build(Chart(12)));
  ASSERT_EQ(2, chart_.m_labels.GetSize());  // only activities with a distance
  EXPECT_EQ(1, chart_.m_labels[0].m_hIcon);
  EXPECT_DOUBLE_EQ(8, Value(0));
  EXPECT_EQ("Total: 12.5 km", Title());

  // Volume below 1 hour a bucket keeps a fine step; the maximum is at least 5.
  ASSERT_TRUE(Build(Chart(13)));
  // The longest bucket is 0.75 hours. A step of at least 1, as the distance chart has, would be
  // too coarse for it, so this kind is allowed a smaller one.
  EXPECT_LT(chart_.m_yAxis.m_step, 1);
  EXPECT_EQ(5, chart_.m_yAxis.m_max);
}

TEST_F(ChartKindsTest, PaceAsksForItsUnit) {
  CWorkout workout;
  workout.Date = Local(2026, 3, 2, 9);
  workout.Duration = CTimeSpan(3000);
  workout.Distance = 10;
  workout.Distance_Unit = 1;
  workout.Pace = 12;
  workout.Pace_Unit = 1;
  workout.Activity = 1;
  ASSERT_TRUE(db().AddWorkout(workout));

  // Answering no leaves the unit at -1, so the question can come up again, and the chart is still
  // built with the plain title "Pace". The chooser is empty here and must not be called.
  ui().QueueAnswer(IDNO);
  ASSERT_TRUE(Build(Chart(17)));
  EXPECT_EQ("Pace", chart_.m_yAxis.m_title.GetText());
  EXPECT_EQ(-1, g_currentProfile.PaceGraphUnit);

  // -2 differs from the unset unit -1, so the later check proves that the chooser was really
  // called and was given the current setting.
  int offered = -2;
  ui().QueueAnswer(IDYES);
  ASSERT_TRUE(Build(Chart(17), Custom(Local(2026, 3, 1), Local(2026, 3, 14, 23, 59)), nullptr,
                    [&](int& unit) {
                      offered = unit;
                      unit = 5;
                      return true;
                    }));
  EXPECT_EQ(-1, offered);
  EXPECT_EQ(5, g_currentProfile.PaceGraphUnit);
  EXPECT_EQ("per km", chart_.m_yAxis.m_title.GetText());
  // Minutes per km are durations, so the axis labels are written as times; km/h further down must
  // switch this off again in the same model.
  EXPECT_EQ(1, chart_.m_yAxis.m_durationLabels);
  // The caption takes strTitle and adds the unit in brackets, which it finds in the profile, not
  // in SCHARTINFO.
  SCHARTINFO pace = Chart(17);
  pace.strTitle = "Pace";
  EXPECT_EQ("Pace (per km)", MakeChartCaption(&doc(), pace, helper_->m_filter));

  g_currentProfile.PaceGraphUnit = 1;  // no question while a unit is set
  ASSERT_TRUE(Build(Chart(17)));
  EXPECT_EQ("km/h", chart_.m_yAxis.m_title.GetText());
  EXPECT_EQ(0, chart_.m_yAxis.m_durationLabels);
  // Works on a copy of the helper's filter; a condition count above 0 is enough for the
  // "(Filtered)" ending.
  SADVFILTER filter = helper_->m_filter;
  filter.nConditions = 1;
  EXPECT_EQ("Pace (km/h) (Filtered)", MakeChartCaption(&doc(), pace, filter));
}

TEST_F(ChartKindsTest, HealthKinds) {
  // The two records fall in buckets 1 and 5 of the default period, 2 and 6 March.
  CHealth first;
  first.Date = Local(2026, 3, 2, 8);
  first.Weight = 80.4f;
  first.Body_Fat = 20.0f;
  first.BP_Systolic = 130;
  first.BP_Diastolic = 80;
  EnsureBlobFixedPart(first.Body_Measurements, kBodyMeasurementsSize);
  ASSERT_TRUE(WriteBodyMeasurement(first.Body_Measurements, 1, 30.0f));
  EnsureBlobFixedPart(first.Blood_Markers, kBloodMarkersFixedSize);
  ASSERT_TRUE(WriteBuiltinMarker(first.Blood_Markers, 1, 190.0f));
  WriteUserMarkers(first.Blood_Markers, {{77, 42.0f}});
  AddHealth(first);
  CHealth last;
  last.Date = Local(2026, 3, 6, 8);
  last.Weight = 79.1f;
  last.Body_Fat = 20.5f;
  // Eight zero bytes end before the slot of measurement 1, so reading it must yield no value, not
  // a zero or bytes beyond the end.
  last.Body_Measurements.assign(8, 0);  // too short for measurement 1
  AddHealth(last);

  ASSERT_TRUE(Build(Chart(20)));
  // The title is the change from the first to the last record, 79.1 - 80.4 = -1.3. A gain gets a
  // plus sign, as body fat shows with 20.5 - 20.0.
  EXPECT_EQ("-1.3 kg", Title());
  g_currentProfile.Use1DecWithBodyWeight = 0;
  ASSERT_TRUE(Build(Chart(20)));
  EXPECT_EQ("-1 kg", Title());
  ASSERT_TRUE(Build(Chart(21)));
  EXPECT_EQ("+0.5 %", Title());
  ASSERT_TRUE(Build(Chart(23)));
  EXPECT_EQ(2, chart_.m_series.GetSize());
  ASSERT_TRUE(Build(Chart(25, 1)));
  EXPECT_EQ(1, helper_->m_nRecords);  // the short blob gives no value
  EXPECT_DOUBLE_EQ(30, Value(1));
  // Kept in centimetres, charted in the profile's unit: 76.2 cm is 30 in.
  first.Body_Measurements.clear();
  // The last argument stores the value as centimetres. 76.2 / 2.54 = 30, so the same stored value
  // reads 30 or 76.2 depending on PrefUnits, and the record stays untouched.
  ASSERT_TRUE(WriteBodyMeasurementIn(first.Body_Measurements, 1, 76.2f, true));
  ASSERT_TRUE(db().StampAndUpdateHealth(first));
  g_currentProfile.PrefUnits = 0;
  ASSERT_TRUE(Build(Chart(25, 1)));
  EXPECT_FLOAT_EQ(30.0f, static_cast<float>(Value(1)));
  g_currentProfile.PrefUnits = 1;
  ASSERT_TRUE(Build(Chart(25, 1)));
  EXPECT_FLOAT_EQ(76.2f, static_cast<float>(Value(1)));
  // The id is a row of the marker table, not a marker number: row 4 stands for marker 1.
  ASSERT_TRUE(Build(Chart(26, 4)));  // "Cholesterol": marker 1
  EXPECT_DOUBLE_EQ(190, Value(1));
  EXPECT_EQ("mg/dL", chart_.m_yAxis.m_title.GetText());  // its unit
  // The newest value typed in mmol/L draws the series in mmol/L, the older
  // one converted into it (190 mg/dL is 4.91 mmol/L).
  EnsureBlobFixedPart(last.Blood_Markers, kBloodMarkersFixedSize);
  ASSERT_TRUE(WriteBuiltinMarker(last.Blood_Markers, 1, 5.2f));
  // The unit is kept beside the value, for this record alone; the record of 2 March keeps its 190
  // in mg/dL.
  ASSERT_TRUE(WriteBuiltinMarkerUnit(last.Blood_Markers, 1, 1));
  ASSERT_TRUE(db().StampAndUpdateHealth(last));
  ASSERT_TRUE(Build(Chart(26, 4)));
  EXPECT_EQ("mmol/L", chart_.m_yAxis.m_title.GetText());
  EXPECT_NEAR(190 / 38.67, Value(1), 1e-3);
  EXPECT_NEAR(5.2, Value(5), 1e-5);
  // The top bit separates the user's own markers from rows of the built-in table, so the user's id
  // 77 cannot be taken for a row.
  ASSERT_TRUE(Build(Chart(26, static_cast<int>(kUserMarkerIdBit | 77))));
  EXPECT_DOUBLE_EQ(42, Value(1));
  EXPECT_EQ("", chart_.m_yAxis.m_title.GetText());  // the user's own: no unit
  // One day is charted by the hour.
  ASSERT_TRUE(Build(Chart(26, 4), Custom(Local(2026, 3, 2), Local(2026, 3, 2, 23, 59))));
  // The record at 8:00 lands in bucket 8. It reads 190 again because the value in mmol/L is from 6
  // March, outside this period, and so has no say in the unit.
  EXPECT_EQ(24, chart_.m_series[0].m_points.GetSize());
  EXPECT_DOUBLE_EQ(190, Value(8));
}

TEST_F(ChartKindsTest, CustomFieldSumsItsThreeSeries) {
  CTypedName field(8);
  field.Id = 9;
  field.Name = "Feeling";
  field.Name_Flags = 4 | kCustomFieldList;
  // Each line that is not empty is a choice, numbered from 1. The blank line is skipped, so High
  // is 3 and not 4, and 0 keeps an empty label.
  field.Notes = "Low\nMedium\n\nHigh";
  CWorkout workout;
  workout.Date = Local(2026, 3, 2, 9);
  workout.Duration = CTimeSpan(600);
  workout.Activity = 1;
  // Field_Int_1 names the field by its id and Field_Double_1 holds the value. Workout and health
  // record use the same pair, which lets one chart collect both.
  workout.Field_Int_1 = 9;
  workout.Field_Double_1 = 2;
  ASSERT_TRUE(db().AddWorkout(workout));
  CHealth health;
  health.Date = Local(2026, 3, 2, 20);
  health.Weight = 70;
  health.Field_Int_1 = 9;
  health.Field_Double_1 = 3;
  AddHealth(health);

  SCHARTINFO chart = Chart(27, 9, 6);
  chart.strTitle = "Feeling";
  chart.colorSeries = 0x3366CC;
  helper_ = std::make_unique<CChartHelper>(&doc(), &chart_,
                                           Custom(Local(2026, 3, 1), Local(2026, 3, 7, 23, 59)), nullptr);
  // The helper gathers values for this field id, so it must be set before the build; that is why
  // this test does not go through Build.
  helper_->m_nCustomFieldId = 9;
  ASSERT_TRUE(BuildChartKind(*helper_, chart, &field, decor_, {}));
  ASSERT_EQ(1, chart_.m_series.GetSize());
  EXPECT_EQ(0x3366CCu, chart_.m_series[0].m_color);
  EXPECT_EQ((std::vector<std::string>{"", "Low", "Medium", "High"}), chart_.m_yAxis.m_textLabels);
  EXPECT_EQ(0, chart_.m_yAxis.m_min);
  EXPECT_EQ(3, chart_.m_yAxis.m_max);
  EXPECT_EQ(0, chart_.m_series[0].m_showAverage);

  // A numeric field: the sum of the three; an empty day stays missing.
  field.Name_Flags = 4;
  // The helper's flag has to follow the field's own flags. Then 2 from the workout and 3 from the
  // health record give 5 on 2 March.
  helper_->m_bCustomFieldNumeric = 1;
  ASSERT_TRUE(BuildChartKind(*helper_, chart, &field, decor_, {}));
  EXPECT_DOUBLE_EQ(5, Value(1));
  EXPECT_TRUE(chart_.m_series[0].m_points[0].IsMissing());
  EXPECT_TRUE(chart_.m_yAxis.m_textLabels.empty());

  // The field is gone: nothing counts.
  EXPECT_FALSE(BuildChartKind(*helper_, chart, nullptr, decor_, {}));
}

TEST_F(ChartKindsTest, CommonRules) {
  AddWorkout(Local(2026, 3, 2, 9), 2700, 8.0f);
  AddWorkout(Local(2026, 3, 3, 9), 2700, 8.0f);
  ASSERT_TRUE(Build(Chart(11)));
  EXPECT_EQ(1, chart_.m_series[0].m_showAverage);
  EXPECT_EQ(1, chart_.m_barStyle);
  COLORREF lighter = 0, darker = 0;
  // The background is the lighter shade of the colour passed in; darker is there because the
  // function fills both.
  GetColorShades(&lighter, &darker, RGB(0, 128, 32), 144);
  EXPECT_EQ(lighter, chart_.m_backColor);
  EXPECT_EQ(0, chart_.m_yAxis.m_min);
  EXPECT_EQ(0, chart_.m_yAxis.m_originLabel);
  EXPECT_GE(chart_.m_yAxis.m_step, 1);
  g_currentProfile.ShowAvg = 0;
  g_currentProfile.Use3DEffect = 0;
  ASSERT_TRUE(Build(Chart(11)));
  EXPECT_EQ(0, chart_.m_series[0].m_showAverage);
  EXPECT_EQ(0, chart_.m_barStyle);
  // Kind 14 reaches at least 5.
  g_currentProfile.ShowAvg = 1;
  // The one rating is 2, so an axis fitted to it would end far below 5. ShowAvg is on again, which
  // leaves the several series as the reason for the missing average.
  CWorkout rated;
  rated.Date = Local(2026, 3, 4, 9);
  rated.Duration = CTimeSpan(600);
  rated.Activity = 1;
  rated.Zone = 2;
  ASSERT_TRUE(db().AddWorkout(rated));
  ASSERT_TRUE(Build(Chart(14)));
  EXPECT_GE(chart_.m_yAxis.m_max, 5);
  EXPECT_EQ(0, chart_.m_series[0].m_showAverage);  // three series
}

TEST_F(ChartKindsTest, CatalogueRows) {
  g_currentProfile.EnergyUnit = 0;
  g_currentProfile.UsePoints = 0;
  // Both are bit masks: 15 has four bits set and gives the rows Total Carbs to Saturated Fat, 3
  // has two and gives Cholesterol and Glucose.
  g_currentProfile.PrefNutrients = 15;
  g_currentProfile.PrefMarkers = 3;
  // Stores a user-defined row. Flag 4 marks it as in use: Zinc is stored without it and must not
  // show up in the catalogue.
  auto typed = [&](WORD type, WORD id, const char* name, DWORD flags, LONG colour = 0) {
    CTypedName row(type);
    row.Id = id;
    row.Name = name;
    row.Name_Flags = flags;
    row.Name_Data_Ex = colour;
    ASSERT_TRUE(db().AddTypedName(row, "Typed_Name"));
  };
  typed(32, 21, "Vitamin D", 4);
  typed(32, 22, "Zinc", 0);  // not in use
  typed(8, 31, "Mood score", 4 | 0x40, 0x3366CC);
  typed(8, 32, "Feeling", 4 | 0x10);

  // -1 has all bits set and so selects every section.
  const std::vector<SCHARTINFO> rows = BuildChartCatalogue(&doc(), -1);
  std::vector<std::string> titles;
  for (const SCHARTINFO& row : rows) titles.push_back(row.strTitle);
  // The order is part of the contract, as the checks below go by index. Feeling comes before Mood
  // score although it was stored after it.
  const std::vector<std::string> expected = {
      "Energy Intake and Expenditure", "Net Energy Consumption", "Energy per Hour", "Meal Schedule",
      "Water", "Total Carbs-Prot-Fat %", "Total Carbs", "Protein", "Total Fat", "Saturated Fat",
      "Workout Count", "Duration", "Duration per Activity", "Distance", "Distance per Activity",
      "Volume and Intensity", "Intensity, Exertion and Energy", "Training Heart Rate", "Weight Lifted",
      "Pace", "Ascent", "Weather", "Body Weight", "Body Fat", "Sleep Hours", "Blood Pressure",
      "Resting Heart Rate", "BMI", "Neck", "Biceps", "Forearm", "Wrist", "Chest", "Waist", "Hip",
      "Thigh", "Calf", "Ankle", "Vitamin D", "Cholesterol", "Glucose", "Feeling", "Mood score"};
  ASSERT_EQ(expected, titles);
  EXPECT_EQ("Comparison between the calories you consumed vs burned.", rows[0].strDesc);
  EXPECT_EQ("Source of calories among carbs, proteins and fat (in %)", rows[5].strDesc);
  EXPECT_EQ(RGB(255, 255, 204), rows[0].colorBkgnd);
  EXPECT_EQ(11, rows[9].nCustomFieldId);  // Saturated Fat
  EXPECT_EQ("", rows[9].strDesc);
  EXPECT_EQ(RGB(196, 255, 228), rows[9].colorBkgnd);
  EXPECT_EQ(9, rows[11].nChart);
  EXPECT_EQ(RGB(204, 204, 255), rows[11].colorBkgnd);
  EXPECT_EQ(28, rows[27].nChart);
  EXPECT_EQ(9, rows[37].nCustomFieldId);
  // A user's nutrient has the top bit added to its id, so it cannot clash with a built-in one. In
  // the signed field, 21 becomes -2147483627.
  EXPECT_EQ(static_cast<std::int32_t>(0x80000000u + 21), rows[38].nCustomFieldId);
  EXPECT_EQ(4, rows[39].nCustomFieldId);
  EXPECT_EQ(11, rows[40].nCustomFieldId);
  EXPECT_EQ(RGB(240, 205, 200), rows[40].colorBkgnd);
  // nParam follows from the field's flags: Feeling, stored with 0x10, gets 3, and Mood score with
  // 0x40 gets 0.
  EXPECT_EQ(3, rows[41].nParam);
  EXPECT_EQ(32, rows[41].nCustomFieldId);
  EXPECT_EQ(0, rows[42].nParam);
  EXPECT_EQ(0x3366CCu, rows[42].colorSeries);
  EXPECT_EQ(RGB(224, 224, 224), rows[42].colorBkgnd);

  g_currentProfile.EnergyUnit = 1;
  g_currentProfile.UsePoints = 1;
  const std::vector<SCHARTINFO> diet = BuildChartCatalogue(&doc(), 1);
  // Bit 0 is the diet section without the single nutrients. With points on, a Points row is
  // inserted at index 4, which moves the row of energy sources from 5 to 6.
  ASSERT_EQ(7u, diet.size());
  EXPECT_EQ("Comparison between the kilojoules you consumed vs burned.", diet[0].strDesc);
  EXPECT_EQ("Points", diet[4].strTitle);
  EXPECT_EQ("Source of kilojoules among carbs, proteins and fat (in %)", diet[6].strDesc);
  EXPECT_TRUE(BuildChartCatalogue(&doc(), 0).empty());
  // Bit 3 covers Body Weight to BMI, six rows; body sites and markers belong to other sections.
  const std::vector<SCHARTINFO> health = BuildChartCatalogue(&doc(), 1 << 3);
  ASSERT_EQ(6u, health.size());
  EXPECT_EQ(RGB(255, 204, 204), health[0].colorBkgnd);
}
