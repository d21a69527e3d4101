#include "platform/Time.h"

#include <ctime>
#include <limits>

#include "platform/Clock.h"
#include "tests/platform/DateStamp.h"
#include "tests/support/TestEnv.h"

namespace {

class TimeTest : public ZolmTest {};

CTime Make(const Stamp& s) { return CTime(s.year, s.month, s.day, s.hour, s.minute, s.second); }

}  // namespace

// Seconds since 1970 of local components in Europe/Berlin (CET/CEST).
TEST_F(TimeTest, LocalComponentsGiveTheSystemsSeconds) {
  const struct {
    Stamp stamp;
    std::int64_t seconds;
  } cases[] = {
      {{2026, 12, 13, 10, 0, 0}, 1797152400},
      {{2040, 1, 1, 0, 0, 0}, 2208985200},  // beyond 2^31
      {{2026, 10, 25, 12, 0, 0}, 1792926000},
      {{1970, 1, 1, 0, 59, 59}, -1},  // a real moment, not mktime's failure
      {{1900, 1, 1, 0, 0, 0}, -2208992400},
  };
  for (const auto& c : cases) {
    const CTime t = Make(c.stamp);
    SCOPED_TRACE(c.seconds);
    EXPECT_TRUE(t.IsValid());
    EXPECT_EQ(t.GetTime(), c.seconds);
    ExpectStamp(t, c.stamp);
  }
}

TEST_F(TimeTest, DaylightSavingIsDecidedByTheSystem) {
  EXPECT_EQ((CTime(2026, 3, 29, 12, 0, 0) - CTime(2026, 3, 28, 12, 0, 0)).GetTotalSeconds(), 82800);
  EXPECT_EQ((CTime(2026, 10, 25, 12, 0, 0) - CTime(2026, 10, 24, 12, 0, 0)).GetTotalSeconds(),
            90000);
  // 02:30 does not exist on 29 March; the system moves it forward.
  ExpectStamp(CTime(2026, 3, 29, 2, 30, 0), {2026, 3, 29, 3, 30, 0});
  // A day of seconds across the change lands an hour later on the clock.
  ExpectStamp(CTime(2026, 3, 28, 12, 0, 0) + CTimeSpan(1, 0, 0, 0), {2026, 3, 29, 13, 0, 0});
}

TEST_F(TimeTest, OutOfRangeComponentsGiveAnInvalidTime) {
  const Stamp bad[] = {
      {1899, 12, 31, 0, 0, 0}, {3001, 1, 1, 0, 0, 0}, {2026, 13, 1, 0, 0, 0},
      {2026, 0, 1, 0, 0, 0},   {2026, 1, 0, 0, 0, 0}, {2026, 1, 32, 0, 0, 0},
      {2026, 1, 1, 24, 0, 0},  {2026, 1, 1, -1, 0, 0}, {2026, 1, 1, 0, 60, 0},
      {2026, 1, 1, 0, 0, 60},  {-2147483647 - 1, 1, 1, 0, 0, 0},
  };
  for (const Stamp& s : bad) {
    const CTime t = Make(s);
    SCOPED_TRACE(testing::Message() << s.year << "-" << s.month << "-" << s.day << " " << s.hour
                                    << ":" << s.minute << ":" << s.second);
    EXPECT_FALSE(t.IsValid());
    EXPECT_EQ(t.GetTime(), -1);
    ExpectStamp(t, {-1, -1, -1, -1, -1, -1});
    EXPECT_EQ(t.GetDayOfWeek(), -1);
    EXPECT_EQ(t.Format("%Y"), "");
    EXPECT_FALSE((t + CTimeSpan(1)).IsValid());
  }
  EXPECT_TRUE(CTime(3000, 12, 31, 23, 59, 59).IsValid());
}

TEST_F(TimeTest, DayPastTheMonthsEndRollsOver) {
  ExpectStamp(CTime(2026, 2, 31, 8, 0, 0), {2026, 3, 3, 8, 0, 0});
  ExpectStamp(CTime(2026, 4, 31, 0, 0, 0), {2026, 5, 1, 0, 0, 0});
  ExpectStamp(CTime(2024, 2, 30, 0, 0, 0), {2024, 3, 1, 0, 0, 0});
}

TEST_F(TimeTest, ComponentsDayOfWeekAndFormat) {
  const CTime t(2026, 12, 13, 9, 5, 7);
  EXPECT_EQ(t.GetDayOfWeek(), 1);  // Sunday
  EXPECT_EQ(t.GetDayOfYear(), 347);
  EXPECT_EQ(CTime(2026, 12, 14, 0, 0, 0).GetDayOfWeek(), 2);
  EXPECT_EQ(t.Format("Log Started on %Y-%m-%d at %H:%M:%S"), "Log Started on 2026-12-13 at 09:05:07");
  EXPECT_EQ(t.Format(""), "");
  EXPECT_EQ(t.Format(nullptr), "");
  EXPECT_EQ(CTime(2026, 7, 1, 0, 0, 0).Format("%Z"), "CEST");
}

TEST_F(TimeTest, ArithmeticAndSpans) {
  const CTime t(2026, 12, 13, 9, 5, 7);
  EXPECT_EQ((t + CTimeSpan(1, 2, 3, 4)) - t, CTimeSpan(93784));
  EXPECT_EQ(t + CTimeSpan(60) - CTimeSpan(60), t);
  EXPECT_LT(t, t + CTimeSpan(1));
  CTime u = t;
  u += CTimeSpan(0, 0, 0, 53);
  ExpectStamp(u, {2026, 12, 13, 9, 6, 0});

  const CTimeSpan s(1, 2, 3, 4);
  EXPECT_EQ(s.GetDays(), 1);
  EXPECT_EQ(s.GetHours(), 2);
  EXPECT_EQ(s.GetMinutes(), 3);
  EXPECT_EQ(s.GetSeconds(), 4);
  EXPECT_EQ(s.GetTotalHours(), 26);
  EXPECT_EQ(s.GetTotalMinutes(), 1563);
  const CTimeSpan neg(-93784);
  EXPECT_EQ(neg.GetDays(), -1);
  EXPECT_EQ(neg.GetHours(), -2);
  EXPECT_EQ(neg.GetSeconds(), -4);

  // An overflowing sum gives an invalid time, not undefined behaviour.
  const CTime far(std::numeric_limits<std::int64_t>::max());
  EXPECT_FALSE((far + CTimeSpan(1)).IsValid());
  EXPECT_FALSE((CTime(std::numeric_limits<std::int64_t>::min()) - CTimeSpan(1)).IsValid());
  EXPECT_EQ(far.GetYear(), -1);  // beyond what the C library can split
}

TEST_F(TimeTest, CurrentTimeComesFromTheClock) {
  const std::int64_t set = CTime(2026, 12, 13, 9, 5, 7).GetTime();
  SetClockForTest(set);
  EXPECT_EQ(ClockNow(), set);
  EXPECT_EQ(CTime::GetCurrentTime().GetTime(), set);
  EXPECT_EQ(CTime::GetCurrentTime().GetTime(), set);  // it stands still

  ResetClock();
  const std::int64_t before = std::time(nullptr);
  const std::int64_t now = CTime::GetCurrentTime().GetTime();
  EXPECT_GE(now, before);
  EXPECT_LE(now, static_cast<std::int64_t>(std::time(nullptr)));
}
