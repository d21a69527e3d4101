/*
 * Checks calendar arithmetic, axis scaling and the search for largest entries, mostly with tables
 * of inputs and exact results. Dates are local times, and many cases sit on the two clock changes
 * of 2024, where a day has 23 or 25 hours and counting in units of 24 hours would go wrong. The
 * week functions take the first weekday as an argument or read it from g_currentProfile, so the
 * fixture resets that shared field after each test.
 */
#include "core/text/CalendarMath.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "core/profile/UserProfile.h"
#include "platform/SystemTime.h"
#include "tests/support/TestEnv.h"

namespace {

// Local times in the tests' zone (Europe/Berlin): summer time began on
// 31 March 2024 and ended on 27 October 2024.
CTime Local(int year, int month, int day, int hour = 0, int minute = 0) {
  return CTime(year, month, day, hour, minute, 0);
}

std::string Text(const CTime& time) { return time.Format("%Y-%m-%d %H:%M"); }

class CalendarMathTest : public ZolmTest {
 protected:
  // The profile belongs to the whole process, so a first weekday set here would otherwise reach
  // tests that run later in the same program.
  void TearDown() override {
    g_currentProfile.PrefFirstWeekday = 0;
    ZolmTest::TearDown();
  }
};

}  // namespace

TEST_F(CalendarMathTest, DaysBetweenCountsWholeLocalDays) {
  // Two midnights lie between these times, yet just one whole day has passed, so the result is 1.
  // Swapping the arguments changes only the sign.
  EXPECT_EQ(1, DaysBetween(Local(2024, 5, 1, 23), Local(2024, 5, 3, 1)));  // 26 hours
  EXPECT_EQ(-1, DaysBetween(Local(2024, 5, 3, 1), Local(2024, 5, 1, 23)));
  EXPECT_EQ(0, DaysBetween(Local(2024, 5, 1, 8), Local(2024, 5, 1, 20)));
  // Days of 23 and 25 hours still count as one day.
  EXPECT_EQ(1, DaysBetween(Local(2024, 3, 30, 12), Local(2024, 3, 31, 12)));
  EXPECT_EQ(1, DaysBetween(Local(2024, 10, 27, 0), Local(2024, 10, 28, 0)));
  EXPECT_EQ(366, DaysBetween(Local(2024, 1, 1), Local(2025, 1, 1)));
}

TEST_F(CalendarMathTest, AddDaysKeepsTheTimeOfDayAcrossDaylightSaving) {
  CTime time = Local(2024, 3, 30, 12, 30);
  CTime& same = AddDays(time, 1);
  // AddDays changes its argument in place and returns a reference to that same object.
  EXPECT_EQ(&time, &same);
  EXPECT_EQ("2024-03-31 12:30", Text(time));
  // From 12:30 to 12:30 across the spring change is 23 hours, because the clock skips one.
  EXPECT_EQ(23 * 3600, (time - Local(2024, 3, 30, 12, 30)).GetTotalSeconds());
  AddDays(time, 210);
  EXPECT_EQ("2024-10-27 12:30", Text(time));
  // The steps of 1 and 210 days crossed both clock changes; this one takes them back together.
  AddDays(time, -211);
  EXPECT_EQ("2024-03-30 12:30", Text(time));
}

TEST_F(CalendarMathTest, StartOfWeekByFirstWeekday) {
  const struct {
    CTime date;
    // In these cases 0, 1 and 2 mean a week that starts on Saturday, Sunday and Monday. The result
    // keeps the time of day of the given date.
    int firstWeekday;
    const char* expected;
  } cases[] = {
      // Sunday 16 June 2024, Monday-first: the Monday six days earlier.
      {Local(2024, 6, 16, 10, 30), 2, "2024-06-10 10:30"},
      {Local(2024, 6, 17, 10, 30), 2, "2024-06-17 10:30"},
      {Local(2024, 6, 19, 10, 30), 1, "2024-06-16 10:30"},
      {Local(2024, 6, 15, 9), 0, "2024-06-15 09:00"},  // a Saturday stays
      {Local(2024, 6, 21, 9), 0, "2024-06-15 09:00"},  // Friday: back six days
      // Monday 00:00 just after the spring change: the Sunday at 00:00, not
      // Saturday 23:00; just after the autumn change not Sunday 01:00.
      {Local(2024, 4, 1), 1, "2024-03-31 00:00"},
      {Local(2024, 10, 28), 1, "2024-10-27 00:00"},
      {Local(2024, 4, 6), 2, "2024-04-01 00:00"},
      {Local(2024, 10, 29), 0, "2024-10-26 00:00"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.expected, Text(GetStartOfWeek(c.date, c.firstWeekday)))
        << Text(c.date) << " first weekday " << c.firstWeekday;

  // A first weekday such as 5 or -1 has no meaning here and gives the time 0 instead of a date.
  EXPECT_EQ(0, GetStartOfWeek(Local(2024, 6, 16), 5).GetTime());
  EXPECT_EQ(0, GetStartOfWeek(Local(2024, 6, 16), -1).GetTime());

  g_currentProfile.PrefFirstWeekday = 2;  // the one-argument form reads the profile
  EXPECT_EQ("2024-06-10 10:30", Text(GetStartOfWeek(Local(2024, 6, 16, 10, 30))));
}

TEST_F(CalendarMathTest, WeekdaysSortInTheUsersWeek) {
  // Weekdays run from 1 for Sunday to 7 for Saturday. In a Monday week Sunday becomes 8 and sorts
  // after Saturday; in a Saturday week Saturday becomes 0 and sorts before Sunday. A Sunday week
  // needs no change.
  const struct {
    int firstWeekday, weekday, expected;
  } cases[] = {
      {2, 1, 8}, {2, 2, 2}, {2, 7, 7}, {0, 7, 0}, {0, 1, 1}, {1, 1, 1}, {1, 7, 7},
  };
  for (const auto& c : cases) {
    int weekday = c.weekday;
    AdjustWeekdayForFirstDay(weekday, c.firstWeekday);
    EXPECT_EQ(c.expected, weekday) << c.firstWeekday << "/" << c.weekday;
  }
  g_currentProfile.PrefFirstWeekday = 2;
  int sunday = 1;
  AdjustWeekdayForFirstDay(sunday);
  EXPECT_EQ(8, sunday);
}

TEST_F(CalendarMathTest, YearsAndMonths) {
  // 1900 is divisible by 100 but not by 400, so it is no leap year; 2000 is divisible by 400 and
  // is one.
  EXPECT_EQ(28, GetDaysInMonth(2, 1900));
  EXPECT_EQ(29, GetDaysInMonth(2, 2000));
  EXPECT_EQ(29, GetDaysInMonth(2, 2024));
  EXPECT_EQ(28, GetDaysInMonth(2, 2023));
  EXPECT_EQ(31, GetDaysInMonth(1, 2023));
  EXPECT_EQ(30, GetDaysInMonth(11, 2023));
  // A month outside 1 to 12 has no length and gives 0.
  EXPECT_EQ(0, GetDaysInMonth(0, 2023));
  EXPECT_EQ(0, GetDaysInMonth(13, 2023));

  // The century changes between 24, which becomes 2024, and 25, which becomes 1925. The inputs
  // from 100 upwards come back unchanged.
  const std::array<std::array<int, 2>, 7> years = {{
      {0, 2000}, {24, 2024}, {25, 1925}, {99, 1999}, {100, 100}, {1987, 1987}, {2030, 2030},
  }};
  for (const auto& [in, out] : years) EXPECT_EQ(out, ExpandTwoDigitYear(in)) << in;
}

TEST_F(CalendarMathTest, CombineAndCompareDates) {
  CTime result;
  // The date comes from the first argument and the time from the third. 01:15 and 18:45 lie on
  // either side of the clock change, so adding the difference in seconds would miss by an hour.
  const CTime combined = CombineDateAndTime(Local(2024, 3, 31, 1, 15), result,
                                            Local(2001, 7, 4, 18, 45));
  EXPECT_EQ("2024-03-31 18:45", Text(combined));
  EXPECT_EQ(combined, result);

  SYSTEMTIME a{}, b{};
  a.wYear = 2024, a.wMonth = 3, a.wDay = 10, a.wHour = 23;
  b = a;
  b.wHour = 1;
  EXPECT_EQ(0, CompareDates(a, b));  // time of day ignored
  b.wDay = 12;
  // The largest field that differs decides, as b minus a: 12 - 10 days here, then 1 - 3 months,
  // then 2020 - 2024 years.
  EXPECT_EQ(2, CompareDates(a, b));
  b.wMonth = 1;
  EXPECT_EQ(-2, CompareDates(a, b));
  b.wYear = 2020;
  EXPECT_EQ(-4, CompareDates(a, b));
}

TEST_F(CalendarMathTest, AxisScaleFromTheTables) {
  const struct {
    // The maximum is the value rounded up to a table entry: 10 stays 10, but 11 goes to 20. For
    // 4001 the axis ends at 5000, in ten fine steps of 500 or five coarse ones of 1000.
    double value, maximum, fine, coarse;
  } cases[] = {
      {0, 1, 0.25, 0.25},        {1, 1, 0.25, 0.25},        {3, 5, 1, 1},
      {10, 10, 1, 2},            {11, 20, 5, 5},            {4001, 5000, 500, 1000},
      {5001, 10000, 1000, 2000}, {12000, 15000, 1500, 3000}, {50001, 100000, 10000, 20000},
      {2.4e6, 2.5e6, 2.5e5, 5e5},
  };
  for (const auto& c : cases) {
    double low = -1, high = 0, step = 0;
    GetAxisScale(c.value, low, high, step, false);
    EXPECT_EQ(0, low);
    EXPECT_EQ(c.maximum, high) << c.value;
    EXPECT_EQ(c.fine, step) << c.value;
    GetAxisScale(c.value, low, high, step, true);
    EXPECT_EQ(c.maximum, high) << c.value;
    EXPECT_EQ(c.coarse, step) << c.value;
  }
}

TEST_F(CalendarMathTest, AxisRangeFromData) {
  const struct {
    int minimum, maximum;
    // When set, fewer and larger steps are wanted: 12..48 widens to 10..50 either way, but the
    // step is 10 instead of 5.
    bool five;
    int low, high;
    double step;
  } cases[] = {
      {0, 7, false, 0, 7, 1},      {12, 48, false, 10, 50, 5},   {12, 48, true, 10, 50, 10},
      {-20, 30, false, -20, 30, 5}, {0, 0, false, 0, 0, 0.25},    {0, 2, false, 0, 2, 0.25},
      {40, 40, false, 35, 45, 1},  {0, 100, true, 0, 100, 20},   {95, 100, false, 90, 100, 1},
      // Every value the same and below zero (one workout at -5 degrees):
      // a range that holds it, not -5..-5.
      {-5, -5, false, -5, 0, 0.5}, {-18, -18, true, -25, -15, 2}, {-8, -3, false, -8, -3, 0.5},
  };
  for (const auto& c : cases) {
    int low = -999, high = -999;
    double step = 0;
    CalcAxisRange(c.minimum, c.maximum, low, high, step, c.five);
    EXPECT_EQ(c.low, low) << c.minimum << ".." << c.maximum;
    EXPECT_EQ(c.high, high) << c.minimum << ".." << c.maximum;
    EXPECT_EQ(c.step, step) << c.minimum << ".." << c.maximum;
  }
}

TEST_F(CalendarMathTest, NextNiceStepIsStrictlyGreater) {
  // A value that is a step itself moves on to the next one, so 1 gives 2 and 2 gives 5. Both 0 and
  // -3 give 0.1.
  const std::array<std::array<double, 2>, 8> cases = {{
      {0.5, 1}, {0.49, 0.5}, {0, 0.1}, {-3, 0.1}, {0.1, 0.2}, {1, 2}, {2, 5}, {4999, 5000},
  }};
  for (const auto& [value, expected] : cases) EXPECT_EQ(expected, GetNextNiceStep(value)) << value;
}

TEST_F(CalendarMathTest, LargestEntries) {
  std::array<int, 64> values{};
  EXPECT_EQ(-1, FindMaxIndexOf64(values.data()));
  EXPECT_EQ(-1, FindMaxIndex(64, values.data()));
  // A negative entry among zeros is still no maximum: only values above zero are found, and -1
  // means there is none.
  values[3] = -5;
  EXPECT_EQ(-1, FindMaxIndexOf64(values.data()));
  values[10] = 7;
  values[40] = 7;
  values[63] = 2;
  EXPECT_EQ(10, FindMaxIndexOf64(values.data()));  // first of equal maxima
  EXPECT_EQ(40, FindMaxIndex(64, values.data()));  // last of equal maxima
  EXPECT_EQ(10, FindMaxIndex(20, values.data()));  // only the first count
  EXPECT_EQ(-1, FindMaxIndex(0, values.data()));
}
