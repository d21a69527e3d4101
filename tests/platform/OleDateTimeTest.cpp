/*
 * Checks an OLE date class that keeps a moment as a double: whole days from 1899-12-30, with the
 * time of day as the fraction. Tables and loops build dates from local components, compare the raw
 * value, then read the components back, so both directions are held to the same numbers. Further
 * tests cover arithmetic, status, spans, text and conversion to and from CTime. The expected CTime
 * results need a local time zone that is one hour ahead of UTC in December and moves its clocks
 * forward on 2026-03-29.
 */
#include "platform/OleDateTime.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/Clock.h"
#include "tests/platform/DateStamp.h"
#include "tests/support/TestEnv.h"

namespace {

class OleDateTimeTest : public ZolmTest {};

// "%f" gives six decimals, so 46110.5 becomes "46110.500000". A text too long for the buffer would
// be cut to 63 characters, still terminated.
std::string PrintF(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%f", v);
  return buf;
}

}  // namespace

// Local components to the OLE value and back, across day 0 and the whole
// range of years; before day 0 the fraction still counts forward.
TEST_F(OleDateTimeTest, ComponentsAndValuesMatchBothWays) {
  const struct {
    Stamp stamp;
    // The sign belongs to the day alone: -1.25 is day -1 (29 December) plus 0.25 of a day, so
    // 06:00, and -2.75 is 28 December at 18:00.
    double value;
  } cases[] = {
      {{1899, 12, 30, 0, 0, 0}, 0.0},       {{1900, 1, 1, 0, 0, 0}, 2.0},
      {{2000, 1, 1, 0, 0, 0}, 36526.0},     {{2026, 3, 29, 0, 0, 0}, 46110.0},
      {{2026, 3, 29, 12, 0, 0}, 46110.5},   {{1899, 12, 29, 6, 0, 0}, -1.25},
      {{1899, 12, 28, 18, 0, 0}, -2.75},    {{1600, 2, 29, 0, 0, 0}, -109512.0},
      {{1582, 10, 15, 0, 0, 0}, -115858.0}, {{100, 1, 1, 0, 0, 0}, -657434.0},
      {{9999, 12, 31, 0, 0, 0}, 2958465.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    const Stamp& s = c.stamp;
    const COleDateTime built(s.year, s.month, s.day, s.hour, s.minute, s.second);
    EXPECT_EQ(built.GetStatus(), COleDateTime::valid);
    // Exact comparison of doubles is fine here because the fractions in the table are halves and
    // quarters, which binary holds without rounding.
    EXPECT_EQ(built.m_dt, c.value);
    ExpectStamp(COleDateTime(c.value), s);
  }
  // -0.5 is not a day before day 0: its integer part is 0, so 12:00 of day 0.
  ExpectStamp(COleDateTime(-0.5), {1899, 12, 30, 12, 0, 0});
}

// Every day of one full 400-year cycle: the next value is the next calendar
// day, and building from the components gives the value back.
TEST_F(OleDateTimeTest, CalendarWalksOneFullCycle) {
  COleDateTime prev(1600, 1, 1, 0, 0, 0);
  // From 1600-01-01 (-109571) to 2000-01-01 (36526) is 146097 steps. Whole numbers of this size
  // are exact in a double, so adding 1.0 gathers no error, and the walk passes through day 0.
  for (double v = prev.m_dt + 1; v <= COleDateTime(2000, 1, 1, 0, 0, 0).m_dt; v += 1.0) {
    const COleDateTime d(v);
    const int y = d.GetYear(), m = d.GetMonth(), day = d.GetDay();
    const bool nextInMonth = y == prev.GetYear() && m == prev.GetMonth() && day == prev.GetDay() + 1;
    const bool nextMonth = day == 1 && ((y == prev.GetYear() && m == prev.GetMonth() + 1) ||
                                        (y == prev.GetYear() + 1 && m == 1 && prev.GetMonth() == 12));
    // ASSERT ends the walk at the first wrong day; otherwise one slip could be reported again for
    // every day after it.
    ASSERT_TRUE(nextInMonth || nextMonth) << y << "-" << m << "-" << day << " at " << v;
    ASSERT_EQ(COleDateTime(y, m, day, 0, 0, 0).m_dt, v);
    // Weekdays run from 1 (Sunday) to 7 (Saturday): 7 % 7 + 1 wraps to 1, while 3 % 7 + 1 gives 4.
    ASSERT_EQ(d.GetDayOfWeek(), prev.GetDayOfWeek() % 7 + 1);
    prev = d;
  }
  EXPECT_EQ(prev.GetDay(), 1);  // 2000-01-01 reached
}

TEST_F(OleDateTimeTest, DayOfWeekAndDayOfYear) {
  const struct {
    Stamp stamp;
    // Both count from 1. 13 December 2026 is 334 days of the earlier months plus 13, so 347; 31
    // December of the leap year 2024 is 366.
    int dayOfWeek, dayOfYear;
  } cases[] = {
      {{2026, 12, 13, 0, 0, 0}, 1, 347},  // Sunday
      {{1899, 12, 30, 0, 0, 0}, 7, 364},  // Saturday
      {{1900, 1, 1, 0, 0, 0}, 2, 1},
      {{1899, 12, 29, 6, 0, 0}, 6, 363},
      {{2024, 12, 31, 23, 59, 59}, 3, 366},
      {{100, 1, 1, 0, 0, 0}, 6, 1},
  };
  for (const auto& c : cases) {
    const Stamp& s = c.stamp;
    const COleDateTime d(s.year, s.month, s.day, s.hour, s.minute, s.second);
    EXPECT_EQ(d.GetDayOfWeek(), c.dayOfWeek) << s.year << "-" << s.month << "-" << s.day;
    EXPECT_EQ(d.GetDayOfYear(), c.dayOfYear) << s.year << "-" << s.month << "-" << s.day;
  }
}

// A date written with "%f" keeps six decimals (0.0864 s); reading rounds to
// the nearest second, carrying into minute, hour and day.
TEST_F(OleDateTimeTest, ReadBackRoundsToTheNearestSecond) {
  const COleDateTime d(2026, 3, 29, 10, 0, 1);
  const std::string text = PrintF(d.m_dt);
  // 10:00:01 is 36001 / 86400 = 0.41667824 of a day. The text drops the last digits and stands for
  // 36000.98 seconds, so cutting off instead of rounding would read 10:00:00.
  EXPECT_EQ(text, "46110.416678");
  ExpectStamp(COleDateTime(std::strtod(text.c_str(), nullptr)), {2026, 3, 29, 10, 0, 1});

  // The value is about 0.004 s short of midnight, so rounding must carry through to the date. The
  // next line does the same from day -1 into day 0.
  ExpectStamp(COleDateTime(46110.99999995), {2026, 3, 30, 0, 0, 0});
  ExpectStamp(COleDateTime(-1.99999995), {1899, 12, 30, 0, 0, 0});
  EXPECT_EQ(COleDateTime(46110.99999995).GetDayOfWeek(), 2);  // Monday 30 March
  EXPECT_EQ(COleDateTime(46110.99999995).Format("%Y-%m-%d %H:%M:%S"), "2026-03-30 00:00:00");

  CTime t;
  ASSERT_TRUE(COleDateTime(std::strtod(text.c_str(), nullptr)).GetAsCTime(t));
  EXPECT_EQ(t, CTime(2026, 3, 29, 10, 0, 1));
}

TEST_F(OleDateTimeTest, EverySecondOfADaySurvivesPrintfAndBack) {
  // Six decimals are off by at most 0.0432 s, far below the half second at which rounding would
  // pick a neighbour. As an example, s = 36001 splits into 10, 0 and 1.
  for (int s = 0; s < 86400; ++s) {
    const COleDateTime d(2026, 3, 29, s / 3600, s / 60 % 60, s % 60);
    const COleDateTime back(std::strtod(PrintF(d.m_dt).c_str(), nullptr));
    const int got = back.GetHour() * 3600 + back.GetMinute() * 60 + back.GetSecond();
    ASSERT_EQ(got, s) << PrintF(d.m_dt);
    // Guards the end of the day: 23:59:59 must not round up into the 30th.
    ASSERT_EQ(back.GetDay(), 29);
  }
}

// Differences, sums and order go through the linear value, so they hold
// across 1899-12-30 where the raw doubles run the other way.
TEST_F(OleDateTimeTest, ArithmeticAndOrderAcrossDayZero) {
  const COleDateTime early(-1.25);  // 1899-12-29 06:00
  const COleDateTime late(-1.75);   // 1899-12-29 18:00
  // On the linear scale -1.25 is -1 + 0.25 = -0.75, and -1.75 is -0.25. That gives the differences
  // 0.75 and 0.5, and makes -1.75 the later moment although its raw double is smaller.
  EXPECT_EQ((COleDateTime(0.0) - early).GetTotalDays(), 0.75);
  EXPECT_EQ((late - early).GetTotalDays(), 0.5);
  EXPECT_TRUE(early < late);
  EXPECT_FALSE(late < early);
  EXPECT_EQ(COleDateTime(-0.5), COleDateTime(0.5));  // the same moment

  EXPECT_EQ((early + COleDateTimeSpan(0.75)).m_dt, 0.0);
  EXPECT_EQ((early + COleDateTimeSpan(1.0)).m_dt, 0.25);
  // 0.25 - 0.5 is -0.25 on the linear scale, which is stored as day -1 plus 0.75, hence -1.75.
  EXPECT_EQ((COleDateTime(0.25) - COleDateTimeSpan(0.5)).m_dt, -1.75);
  EXPECT_EQ((COleDateTime(0.0) - COleDateTimeSpan(2.0)).m_dt, -2.0);
  COleDateTime d(2026, 3, 28, 12, 0, 0);
  d += COleDateTimeSpan(1, 0, 0, 0);
  EXPECT_EQ(d, COleDateTime(2026, 3, 29, 12, 0, 0));
}

TEST_F(OleDateTimeTest, OutOfRangeComponentsGiveAnInvalidDate) {
  // Each entry breaks one limit, just past its edge. 1900 has no 29 February because a century
  // year is a leap year only when divisible by 400, which is why 2000 is accepted below.
  const Stamp bad[] = {
      {2026, 13, 1, 0, 0, 0}, {2026, 0, 1, 0, 0, 0},   {2026, 4, 31, 0, 0, 0},
      {2026, 2, 29, 0, 0, 0}, {1900, 2, 29, 0, 0, 0},  {2026, 1, 0, 0, 0, 0},
      {99, 12, 31, 0, 0, 0},  {10000, 1, 1, 0, 0, 0},  {2026, 1, 1, 24, 0, 0},
      {2026, 1, 1, 0, 60, 0}, {2026, 1, 1, 0, 0, 60},  {2026, 1, 1, -1, 0, 0},
  };
  for (const Stamp& s : bad) {
    const COleDateTime d(s.year, s.month, s.day, s.hour, s.minute, s.second);
    SCOPED_TRACE(testing::Message() << s.year << "-" << s.month << "-" << s.day << " " << s.hour
                                    << ":" << s.minute << ":" << s.second);
    EXPECT_EQ(d.GetStatus(), COleDateTime::invalid);
    EXPECT_FALSE(d.IsValid());
    ExpectStamp(d, {-1, -1, -1, -1, -1, -1});
    EXPECT_EQ(d.GetDayOfWeek(), -1);
    EXPECT_EQ(d.Format("%Y"), "");
    EXPECT_FALSE(d.GetAsCTime().IsValid());
  }
  EXPECT_TRUE(COleDateTime(2024, 2, 29, 0, 0, 0).IsValid());
  EXPECT_TRUE(COleDateTime(2000, 2, 29, 0, 0, 0).IsValid());

  // A refused date does not stick: the next good SetDate makes the same object valid again, with
  // midnight as its time.
  COleDateTime d;
  EXPECT_EQ(d.SetDate(2026, 2, 30), COleDateTime::invalid);
  EXPECT_EQ(d.SetDate(2026, 3, 29), COleDateTime::valid);
  EXPECT_EQ(d.m_dt, 46110.0);

  // A value beyond years 100-9999 reads as nothing, and a sum that leaves
  // the range is invalid.
  EXPECT_EQ(COleDateTime(-657435.0).GetYear(), -1);
  // No integer type holds this value, so the range has to be tested on the double before it is
  // converted to a day number.
  EXPECT_EQ(COleDateTime(1.0e300).GetYear(), -1);
  EXPECT_EQ((COleDateTime(9999, 12, 31, 23, 0, 0) + COleDateTimeSpan(1.0)).GetStatus(),
            COleDateTime::invalid);
}

TEST_F(OleDateTimeTest, NullAndInvalidStatusCarryThroughArithmetic) {
  COleDateTime null(46110.0);
  null.SetStatus(COleDateTime::null);
  const COleDateTime invalid(2026, 13, 1, 0, 0, 0);
  const COleDateTime ok(46110.0);

  EXPECT_EQ(null.GetStatus(), COleDateTime::null);
  EXPECT_EQ(null.GetYear(), -1);
  EXPECT_EQ(null.Format("%Y"), "");
  EXPECT_EQ((null + COleDateTimeSpan(1.0)).GetStatus(), COleDateTime::null);
  EXPECT_EQ((invalid + COleDateTimeSpan(1.0)).GetStatus(), COleDateTime::invalid);
  // A difference takes its status from whichever operand is not valid, on the right here and on
  // the left in the next line.
  EXPECT_EQ((ok - null).GetStatus(), COleDateTimeSpan::null);
  EXPECT_EQ((invalid - ok).GetStatus(), COleDateTimeSpan::invalid);

  COleDateTimeSpan badSpan(1.0);
  badSpan.SetStatus(COleDateTimeSpan::invalid);
  EXPECT_EQ((ok + badSpan).GetStatus(), COleDateTime::invalid);
  EXPECT_EQ((ok - badSpan).GetStatus(), COleDateTime::invalid);
  // Both were built from 46110.0, so equality has to look at the status as well as the value.
  EXPECT_FALSE(ok == null);
}

TEST_F(OleDateTimeTest, SpanComponentsRoundToTheSecond) {
  // The whole span is rounded to seconds before it is split: 0.99999995 becomes 86400 s, so one
  // day and not 23:59:59. A negative span gives its sign to the parts, so -1.5 is -1 day and -12
  // hours.
  const struct {
    double days;
    long d;
    int h, m, s;
  } cases[] = {
      {COleDateTimeSpan(1, 2, 3, 4).m_span, 1, 2, 3, 4},
      {0.416678, 0, 10, 0, 1},
      {0.99999995, 1, 0, 0, 0},
      {-1.5, -1, -12, 0, 0},
  };
  for (const auto& c : cases) {
    const COleDateTimeSpan span(c.days);
    EXPECT_EQ(span.GetDays(), c.d) << c.days;
    EXPECT_EQ(span.GetHours(), c.h) << c.days;
    EXPECT_EQ(span.GetMinutes(), c.m) << c.days;
    EXPECT_EQ(span.GetSeconds(), c.s) << c.days;
  }
}

// A CTime becomes the OLE date of its local components: across the spring
// change a calendar day is 1.0 although it lasted 23 hours.
TEST_F(OleDateTimeTest, ConvertsToAndFromCTimeThroughLocalComponents) {
  const CTime before(2026, 3, 28, 12, 0, 0), after(2026, 3, 29, 12, 0, 0);
  // 82800 s is 23 hours, the time that really passed between the two noons.
  EXPECT_EQ((after - before).GetTotalSeconds(), 82800);
  EXPECT_EQ(COleDateTime(after).m_dt, 46110.5);
  EXPECT_EQ((COleDateTime(after) - COleDateTime(before)).GetTotalDays(), 1.0);

  EXPECT_EQ(COleDateTime(CTime::Invalid()).GetStatus(), COleDateTime::invalid);
  // The number is 09:00 UTC that day, so 10:00 has to be taken as local winter time.
  EXPECT_EQ(COleDateTime(2026, 12, 13, 10, 0, 0).GetAsCTime().GetTime(), 1797152400);
  // In the spring gap the system moves the time forward.
  const CTime gap = COleDateTime(2026, 3, 29, 2, 30, 0).GetAsCTime();
  EXPECT_EQ(gap.GetHour(), 3);
  EXPECT_EQ(gap.GetMinute(), 30);
  // Outside CTime's years there is no CTime.
  CTime out(5);
  // The variable starts with a valid time, which shows that a failed conversion overwrites it
  // instead of leaving the old time in place.
  EXPECT_FALSE(COleDateTime(1899, 12, 31, 0, 0, 0).GetAsCTime(out));
  EXPECT_FALSE(out.IsValid());
}

TEST_F(OleDateTimeTest, FormatShowsTheRoundedComponents) {
  EXPECT_EQ(COleDateTime(2026, 12, 13, 9, 5, 7).Format("%Y-%m-%d %H:%M:%S %A"),
            "2026-12-13 09:05:07 Sunday");
  // A date before day 0 must print its forward-counting time, 06:00, and its day of the year in
  // its own year.
  EXPECT_EQ(COleDateTime(-1.25).Format("%d.%m.%Y %H:%M, day %j"), "29.12.1899 06:00, day 363");
  EXPECT_EQ(COleDateTime(46110.0).Format(""), "");
}

TEST_F(OleDateTimeTest, CurrentTimeComesFromTheClock) {
  // The clock takes seconds since 1970, so the local components pass through CTime first and must
  // come back unchanged.
  SetClockForTest(CTime(2026, 12, 13, 9, 5, 7).GetTime());
  EXPECT_EQ(COleDateTime::GetCurrentTime(), COleDateTime(2026, 12, 13, 9, 5, 7));
  EXPECT_EQ(COleDateTime::GetCurrentTime().GetStatus(), COleDateTime::valid);
}
