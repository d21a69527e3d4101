// The workout calendar's month without a window, over a diary the test
// fills: the first day shown, the 42 days and their contents, the selection
// across loads, the diet marks, the autumn range, and the geometry and hit
// test of the cells. The home pins TZ to Europe/Berlin.
#include <gtest/gtest.h>

#include <string>

#include "core/text/CalendarMath.h"
#include "core/text/LocaleFormat.h"
#include "core/records/Health.h"
#include "core/records/Meal.h"
#include "core/profile/ProfileSettings.h"
#include "core/text/Units.h"
#include "core/profile/UserProfile.h"
#include "platform/Clock.h"
#include "tests/core/DocDataFixture.h"
#include "workouts/items/CalendarMonth.h"

namespace {

// A day with a diet, a health record, meals and three workouts (activities
// 1 to 3), each of its rows to be found by a click.
void FillEveryRow(SCALENDARDAY& day) {
  day.nFlagsA = kDayHasHealth;
  day.nFlagsB = kDayInDiet | kDayHasMeals;
  for (int i = 0; i < 3; ++i) {
    day.workouts.push_back(std::make_unique<CWorkout>());
    day.workouts.back()->Activity = static_cast<std::int16_t>(i + 1);
  }
}

class CalendarMonthTest : public DocDataTest {
 protected:
  void SetUp() override {
    DocDataTest::SetUp();
    saved_ = g_currentProfile;
    savedGoals_ = g_dietGoalsRecord.Blob;
    g_currentProfile.PrefFirstWeekday = 1;
    g_currentProfile.EnergyUnit = 0;
    SetClockForTest(CTime(2026, 3, 20, 12, 0, 0).GetTime());
  }
  void TearDown() override {
    g_currentProfile = saved_;
    g_dietGoalsRecord.Blob = savedGoals_;
    ResetClock();
    DocDataTest::TearDown();
  }
  CWorkout& AddWorkout(const CTime& date, int activity, int seconds, int exertion = -1) {
    CWorkout w;
    w.Date = date;
    w.Activity = static_cast<std::int16_t>(activity);
    w.Duration = CTimeSpan(seconds);
    w.Exertion = static_cast<std::int16_t>(exertion);
    EXPECT_TRUE(db().AddWorkout(w));
    last_ = w;
    return last_;
  }
  void AddHealth(const CTime& date, float weight, int mood = -1) {
    CHealth h;
    h.Date = date;
    h.Weight = weight;
    h.Mood = static_cast<std::int16_t>(mood);
    ASSERT_TRUE(db().AddHealth(h));
  }
  // The index of a date among the loaded days, -1 outside.
  static int IndexOf(const CCalendarMonth& month, const CTime& day) {
    for (int i = 0; i < kCalendarDays; ++i)
      if (month.Day(i).date == day) return i;
    return -1;
  }
  void SetDiet(float start, float goal, int dailyEnergy) {
    g_currentProfile.Gender = 1;
    g_currentProfile.Height = 170.0f;
    g_currentProfile.Weight = 80.0f;
    g_currentProfile.Year = 1980;
    SDIETGOALS goals;
    goals.nMode = 0;
    goals.fStartWeight = start;
    goals.fGoalWeight = goal;
    goals.nDailyEnergy = dailyEnergy;
    goals.nStartDate = static_cast<std::int32_t>(CTime(2026, 3, 1, 0, 0, 0).GetTime());
    goals.nEndDate = static_cast<std::int32_t>(CTime(2026, 3, 31, 0, 0, 0).GetTime());
    WriteDietGoals(goals, g_dietGoalsRecord.Blob);
  }

  CUserProfile saved_;
  BLOBEX savedGoals_;
  CWorkout last_;
  CCalendarMonth month_;
};

TEST_F(CalendarMonthTest, FirstDayFollowsTheFirstWeekday) {
  // March 2026 begins on a Sunday.
  const struct {
    int firstWeekday;
    CTime first;
  } cases[] = {
      {2, CTime(2026, 2, 23, 0, 0, 0)},  // Monday: 1 March in the last column
      {1, CTime(2026, 3, 1, 0, 0, 0)},   // Sunday
      {0, CTime(2026, 2, 28, 0, 0, 0)},  // Saturday
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.firstWeekday);
    g_currentProfile.PrefFirstWeekday = c.firstWeekday;
    month_.Load(doc(), CTime(2026, 3, 15, 9, 0, 0));
    EXPECT_EQ(c.first, month_.Day(0).date);
    EXPECT_EQ(c.first, month_.GetRangeStart());
    const int march1 = IndexOf(month_, CTime(2026, 3, 1, 0, 0, 0));
    EXPECT_EQ(c.firstWeekday == 2 ? 6 : c.firstWeekday == 1 ? 0 : 1, march1);
    EXPECT_EQ(0, month_.Day(march1).nRow);
    // 42 days, each at 00:00 of its own day.
    CTime last = c.first;
    AddDays(last, 41);
    EXPECT_EQ(last, month_.Day(41).date);
    EXPECT_EQ(5, month_.Day(41).nRow);
    EXPECT_EQ(6, month_.Day(41).nColumn);
    EXPECT_EQ(kDayInMonth, month_.Day(march1).nFlagsA & kDayInMonth);
    EXPECT_EQ(0, month_.Day(41).nFlagsA & kDayInMonth);
  }
}

TEST_F(CalendarMonthTest, AutumnRangeKeepsItsLastDay) {
  // 27 September to 7 November 2026 holds the end of summer time.
  AddWorkout(CTime(2026, 11, 7, 10, 0, 0), 1, 1800);
  AddWorkout(CTime(2026, 11, 8, 0, 30, 0), 1, 1800);  // the day after the range
  month_.Load(doc(), CTime(2026, 10, 1, 0, 0, 0));
  EXPECT_EQ(CTime(2026, 9, 27, 0, 0, 0), month_.Day(0).date);
  EXPECT_EQ(CTime(2026, 11, 7, 0, 0, 0), month_.Day(41).date);
  EXPECT_EQ(CTime(2026, 11, 8, 0, 0, 0), month_.GetRangeEnd());
  ASSERT_EQ(1u, month_.Day(41).workouts.size());
  EXPECT_EQ(CTime(2026, 11, 7, 10, 0, 0), month_.Day(41).workouts[0]->Date);
}

TEST_F(CalendarMonthTest, DaysCollectTheirRecords) {
  const CTime day(2026, 3, 10, 0, 0, 0);
  AddWorkout(CTime(2026, 3, 10, 7, 0, 0), 1, 1200, 3);
  AddWorkout(CTime(2026, 3, 10, 12, 0, 0), 4, 3600, 1);
  AddWorkout(CTime(2026, 3, 10, 18, 0, 0), 5, 3600, 2);  // as long: not the longest
  AddWorkout(CTime(2026, 3, 10, 20, 0, 0), 6, 600);      // filtered out below
  SACTIVITYFILTER filter;
  filter.nMask = ~(1 << 6);
  WriteActivityFilter(filter, g_activityFilterRecord.Blob);
  AddHealth(CTime(2026, 3, 10, 8, 0, 0), 71.5f, kMoodSick);
  CHealth intakeOnly;
  intakeOnly.Date = CTime(2026, 3, 11, 8, 0, 0);
  intakeOnly.Calorie_Intake = 2000;
  ASSERT_TRUE(db().AddHealth(intakeOnly));
  CMeal meal;
  meal.Date = CTime(2026, 3, 10, 13, 0, 0);
  meal.Type = 1;
  meal.Extra = 300;
  ASSERT_TRUE(db().AddMeal(meal));
  meal.Date = CTime(2026, 3, 10, 19, 0, 0);
  meal.Extra = 450;
  ASSERT_TRUE(db().AddMeal(meal));

  month_.Load(doc(), CTime(2026, 3, 1, 0, 0, 0));
  const SCALENDARDAY& d = month_.Day(IndexOf(month_, day));
  ASSERT_EQ(3u, d.workouts.size());
  EXPECT_EQ(4, d.pLongest->Activity);
  EXPECT_EQ(4, d.pHardest->Activity);
  EXPECT_EQ(1200 + 3600 + 3600, d.nDuration);
  EXPECT_EQ(kDayHasHealth, d.nFlagsA & kDayHasHealth);
  EXPECT_FLOAT_EQ(71.5f, d.fWeight);
  EXPECT_EQ(kMoodSick, d.nMood);
  EXPECT_EQ(kDaySick | kDayHasMeals, d.nFlagsB & (kDaySick | kDayHasMeals));
  EXPECT_EQ(750, d.nMealEnergy);
  // Only a calorie intake: no health record.
  const SCALENDARDAY& next = month_.Day(IndexOf(month_, CTime(2026, 3, 11, 0, 0, 0)));
  EXPECT_EQ(0, next.nFlagsA & kDayHasHealth);
  // Today's flag; no workout without a positive duration is left without a longest.
  EXPECT_EQ(kDayToday, month_.Day(IndexOf(month_, CTime(2026, 3, 20, 0, 0, 0))).nFlagsA & kDayToday);

  g_currentProfile.EnergyUnit = 1;
  month_.Load(doc(), CTime(2026, 3, 1, 0, 0, 0));
  EXPECT_EQ(750, month_.Day(IndexOf(month_, day)).nMealEnergy);  // the extra stays as entered
}

TEST_F(CalendarMonthTest, SelectionStaysWithinTheMonth) {
  month_.Load(doc(), CTime(2026, 3, 1, 0, 0, 0));
  month_.Select(12);
  month_.Load(doc(), CTime(2026, 3, 25, 0, 0, 0));
  EXPECT_EQ(12, month_.GetSelected());
  EXPECT_EQ(kDaySelected, month_.Day(12).nFlagsA & kDaySelected);
  month_.Load(doc(), CTime(2026, 4, 1, 0, 0, 0));
  EXPECT_EQ(-1, month_.GetSelected());
  for (int i = 0; i < kCalendarDays; ++i) EXPECT_EQ(0, month_.Day(i).nFlagsA & kDaySelected) << i;
}

TEST_F(CalendarMonthTest, DietMarks) {
  const struct {
    float weight, target;
    int energy, state;
  } cases[] = {
      {70.7f, 70.0f, -500, kDietOnTarget},  // exactly 1 % above
      {69.3f, 70.0f, -500, kDietOnTarget},
      {68.0f, 70.0f, -500, kDietPast},  // a losing diet below the band
      {72.0f, 70.0f, -500, kDietShort},
      {72.0f, 70.0f, 300, kDietPast},  // a gaining diet above it
      {68.0f, 70.0f, 300, kDietShort},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.weight);
    EXPECT_EQ(c.state, GetDietState(c.weight, c.target, c.energy));
  }
  EXPECT_EQ(RGB(51, 204, 153), GetDietStateColor(kDietOnTarget));
  EXPECT_EQ(RGB(255, 255, 128), GetDietStateColor(kDietPast));
  EXPECT_EQ(RGB(204, 51, 51), GetDietStateColor(kDietShort));

  // 80 kg to 70 kg over March; today is 20 March.
  SetDiet(80.0f, 70.0f, -500);
  AddHealth(CTime(2026, 3, 1, 8, 0, 0), 80.0f);
  month_.Load(doc(), CTime(2026, 3, 1, 0, 0, 0));
  const SCALENDARDAY& first = month_.Day(IndexOf(month_, CTime(2026, 3, 1, 0, 0, 0)));
  EXPECT_EQ(kDayInDiet, first.nFlagsB & kDayInDiet);
  EXPECT_EQ(kDietOnTarget, first.nDietState);
  EXPECT_EQ(0u, first.clrDietText);
  // Without a weight: the trend, in blue.
  const SCALENDARDAY& later = month_.Day(IndexOf(month_, CTime(2026, 3, 15, 0, 0, 0)));
  EXPECT_EQ(kDayInDiet, later.nFlagsB & kDayInDiet);
  EXPECT_FLOAT_EQ(80.0f, later.fDietWeight);
  EXPECT_EQ(kDietEstimateTextColor, later.clrDietText);
  EXPECT_EQ(kDietShort, later.nDietState);
  // Days after today and before the diet are not marked.
  EXPECT_EQ(0, month_.Day(IndexOf(month_, CTime(2026, 3, 21, 0, 0, 0))).nFlagsB & kDayInDiet);
  EXPECT_EQ(0, month_.Day(IndexOf(month_, CTime(2026, 4, 1, 0, 0, 0))).nFlagsB & kDayInDiet);
}

// A plan to lose weight from 72.4 kg to 66.5 kg over March (30 days, 0.19667
// kg a day), weighed on days of it: the day's plan and its band of 1 %
// worked out by hand. Below the band is ahead of the plan (past it in the
// diet's direction: a yellow row), above it behind (a red row); past the
// goal weight is ahead too. Today is 20 March.
TEST_F(CalendarMonthTest, DietStateOfAWeighingAgainstThePlan) {
  SetDiet(72.4f, 66.5f, -500);
  const struct {
    int day;  // of March
    float weight;
    const char* against;  // the plan that day, its band
    int state;
  } cases[] = {
      {1, 71.5f, "ahead: 72.4, 71.676 to 73.124", kDietPast},
      {2, 72.2f, "on: 72.2033, 71.4813 to 72.9253", kDietOnTarget},
      {4, 72.6f, "behind: 71.81, 71.0919 to 72.5281", kDietShort},
      {16, 68.5f, "ahead: 69.45, 68.7555 to 70.1445", kDietPast},
      {17, 70.5f, "behind: 69.2533, 68.5608 to 69.9459", kDietShort},
      {20, 66.0f, "past the goal: 68.6633, 67.977 to 69.350", kDietPast},
  };
  for (const auto& c : cases) AddHealth(CTime(2026, 3, c.day, 8, 0, 0), c.weight);
  month_.Load(doc(), CTime(2026, 3, 1, 0, 0, 0));
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.day) + " March, " + std::to_string(c.weight) + " kg " + c.against);
    const SCALENDARDAY& day = month_.Day(IndexOf(month_, CTime(2026, 3, c.day, 0, 0, 0)));
    ASSERT_EQ(kDayInDiet, day.nFlagsB & kDayInDiet);
    EXPECT_FLOAT_EQ(c.weight, day.fDietWeight);
    EXPECT_EQ(0u, day.clrDietText);  // weighed, not estimated
    EXPECT_EQ(c.state, day.nDietState);
    EXPECT_EQ(c.state == kDietPast       ? RGB(255, 255, 128)
              : c.state == kDietShort    ? RGB(204, 51, 51)
                                         : RGB(51, 204, 153),
              day.clrDiet);
  }
}

TEST_F(CalendarMonthTest, WeeklySummaryText) {
  g_currentProfile.PrefUnits = 1;
  g_currentProfile.Use1DecWithBodyWeight = 1;
  g_currentProfile.UseSeconds = 0;
  EXPECT_EQ("+" + FormatBodyWeight(1.5f), FormatWeekSummary(kCalWeightChange, 1.5f, 3600));
  EXPECT_EQ(FormatBodyWeight(-0.5f), FormatWeekSummary(kCalWeightChange, -0.5f, 3600));
  EXPECT_EQ('-', FormatWeekSummary(kCalWeightChange, -0.5f, 0)[0]);
  EXPECT_EQ("", FormatWeekSummary(kCalWeightChange, 0.0f, 3600));
  // The duration as a clock, even below an hour, with its seconds when the
  // profile shows seconds ("Use seconds"), rounded to the minute without.
  const struct {
    int useSeconds;
    std::int64_t seconds;
    std::string text;
  } durations[] = {{0, 1800, FormatTimeSpan(1800, false)}, {0, 1805, FormatTimeSpan(1800, false)},
                   {1, 1805, FormatTimeSpan(1805, true)},  {1, 4532, FormatTimeSpan(4532, true)}};
  for (const auto& d : durations) {
    SCOPED_TRACE(d.text);
    g_currentProfile.UseSeconds = d.useSeconds;
    EXPECT_EQ(d.text, FormatWeekSummary(kCalWorkoutDuration, 1.5f, d.seconds));
  }
  EXPECT_EQ("", FormatWeekSummary(kCalWorkoutDuration, 1.5f, 0));
}

TEST_F(CalendarMonthTest, GeometryAndHitTest) {
  // 700 x 514 with a 14-pixel header: cells of 100 x 100 in five rows.
  const SCalendarLayout five(700, 514, 14, kCalendarDefaultOptions & ~kCalWeeklySummary);
  EXPECT_EQ(5, five.nRows);
  const SCalRect cell = five.GetCellRect(1, 0);
  EXPECT_EQ(101, cell.left);
  EXPECT_EQ(14, cell.top);
  EXPECT_EQ(200, cell.right);
  EXPECT_EQ(114, cell.bottom);
  EXPECT_EQ(0, five.GetCellRect(0, 0).left);
  EXPECT_EQ(-1, five.HitCell(50, 10));          // the header
  EXPECT_EQ(8, five.HitCell(150, 120));         // row 1, column 1
  EXPECT_EQ(-1, five.HitCell(150, 520));        // the undrawn sixth week
  const SCalendarLayout six(716, 614, 14, kCalSixWeeks | kCalWeeklySummary);
  EXPECT_EQ(700, six.nWidth);
  EXPECT_EQ(6, six.nRows);
  EXPECT_EQ(41, six.HitCell(650, 600));
  EXPECT_EQ(-1, six.HitCell(705, 100));  // the summary strip

  // Inside a cell: diet, health and meals rows, then 18-pixel workout rows
  // every 19 pixels. In a cell of 140 they fit a line apart; in one of 133
  // the last workout's line would fall outside, so the rows close up, lines
  // and all, and all three show; in one of 110 they close up to 16 pixels
  // (an icon's height) and the third workout goes behind the arrow.
  SCALENDARDAY day;
  FillEveryRow(day);
  // A point's y and what lies there: a kind, and a workout's activity.
  struct Point {
    int y, kind, activity;
  };
  constexpr int N = kHitNothing, D = kHitDiet, H = kHitHealth, M = kHitMeals, W = kHitWorkout;
  const struct {
    int bottom;
    bool closedUp, hidden;
    std::vector<Point> points;
  } cells[] = {
      {140, false, false, {{10, N, 0}, {16, D, 0}, {34, D, 0}, {35, N, 0}, {36, H, 0}, {56, M, 0}, {76, W, 1},
                           {93, W, 1}, {94, N, 0}, {95, W, 2}, {114, W, 3}, {131, W, 3}, {132, N, 0}, {139, N, 0}}},
      {133, true, false, {{16, D, 0}, {34, D, 0}, {35, H, 0}, {53, H, 0}, {54, M, 0}, {72, M, 0}, {73, W, 1},
                          {91, W, 1}, {92, W, 2}, {110, W, 2}, {111, W, 3}, {129, W, 3}, {130, N, 0}}},
      {110, true, true, {{16, D, 0}, {32, H, 0}, {48, M, 0}, {64, W, 1}, {79, W, 1}, {80, W, 2}, {95, W, 2},
                         {96, N, 0}, {109, N, 0}}},
  };
  for (const auto& cell : cells) {
    SCOPED_TRACE(cell.bottom);
    const SCalRect inner{0, 0, 100, cell.bottom};
    const SCalendarDayRows rows = LayoutDayRows(day, inner);
    EXPECT_EQ(cell.closedUp, rows.bClosedUp);
    EXPECT_EQ(cell.hidden, rows.bHidden);
    for (const Point& point : cell.points) {
      SCOPED_TRACE(point.y);
      const SCalendarHit hit = HitTestDay(day, inner, 50, point.y);
      EXPECT_EQ(point.kind, hit.nKind);
      EXPECT_EQ(point.activity, hit.pWorkout ? hit.pWorkout->Activity : 0);
    }
  }
  const SCalRect inner{0, 0, 100, 133};
  EXPECT_EQ(kHitNothing, HitTestDay(day, inner, 100, 20).nKind);
  // Without the diet and meals, the health row comes first.
  day.nFlagsB = 0;
  EXPECT_EQ(kHitHealth, HitTestDay(day, inner, 50, 16).nKind);
  EXPECT_EQ(kHitWorkout, HitTestDay(day, inner, 50, 36).nKind);
}

// At a larger font the band and rows are as high as their texts: a click
// finds each row where it is drawn, a band of 19 and rows of 21 (workouts 20)
// a pixel apart where the cell has room for them so.
TEST_F(CalendarMonthTest, HitTestFollowsRowsGrownForTheirFont) {
  SCALENDARDAY day;
  FillEveryRow(day);
  day.workouts.pop_back();
  const SCalendarMetrics grown{19, 21, 18};
  const SCalRect inner{0, 0, 100, 148};  // room for the two workout rows a line apart
  const struct {
    int y, kind, activity;
  } cases[] = {
      {18, kHitNothing, 0},  {19, kHitDiet, 0},     {39, kHitDiet, 0},     {40, kHitNothing, 0},
      {41, kHitHealth, 0},   {61, kHitHealth, 0},   {62, kHitNothing, 0},  {63, kHitMeals, 0},
      {85, kHitWorkout, 1},  {104, kHitWorkout, 1}, {105, kHitNothing, 0}, {106, kHitWorkout, 2},
      {125, kHitWorkout, 2}, {127, kHitNothing, 0}, {140, kHitNothing, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.y);
    const SCalendarHit hit = HitTestDay(day, inner, 50, c.y, grown);
    EXPECT_EQ(c.kind, hit.nKind);
    EXPECT_EQ(c.activity, hit.pWorkout ? hit.pWorkout->Activity : 0);
  }
  // A wider summary strip narrows the grid.
  EXPECT_EQ(698, SCalendarLayout(716, 614, 14, kCalWeeklySummary, grown).nWidth);
}

}  // namespace
