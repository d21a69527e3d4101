#include "platform/Time.h"

#include <cstdlib>
#include <ctime>
#include <limits>
#include <string>
#include <vector>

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

// Conversions both ways equal the C library's own, moment by moment, over a
// year with both clock changes, in zones whose clocks move by an hour at 2:00
// or 3:00 (Berlin), at midnight (Havana), by half an hour (Lord Howe), in the
// southern summer (Sydney) and never (UTC); the zone changing between calls
// is noticed.
TEST_F(TimeTest, LocalConversionsEqualTheCLibrarysAcrossClockChanges) {
  const std::string saved = std::getenv("TZ") ? std::getenv("TZ") : "";
  const char* zones[] = {"Europe/Berlin", "America/Havana", "Australia/Lord_Howe",
                         "Australia/Sydney", "UTC", "Europe/Berlin"};
  for (const char* zone : zones) {
    SCOPED_TRACE(zone);
    ::setenv("TZ", zone, 1);
    ::tzset();
    int mismatches = 0;
    // Readings: every day of 2026 and its neighbours, each hour at three
    // minutes, asked forwards and then backwards (the way across a clock
    // change matters to a conversion that remembers where it was).
    std::vector<Stamp> readings;
    for (int day = -5; day < 370; ++day) {
      for (int hour = 0; hour < 24; ++hour) {
        for (int minute : {0, 30, 59}) {
          std::tm tm{};
          tm.tm_year = 2026 - 1900;
          tm.tm_mday = 1 + day;
          tm.tm_hour = 12;
          tm.tm_isdst = -1;
          std::mktime(&tm);  // the date of the day (days past a month's end roll over)
          readings.push_back({tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, hour, minute,
                              (day + 60 + hour) % 60});
        }
      }
    }
    for (int pass = 0; pass < 2; ++pass) {
      for (std::size_t i = 0; i < readings.size() && mismatches < 5; ++i) {
        const Stamp& r = readings[pass == 0 ? i : readings.size() - 1 - i];
        std::tm tm{};
        tm.tm_year = r.year - 1900;
        tm.tm_mon = r.month - 1;
        tm.tm_mday = r.day;
        tm.tm_hour = r.hour;
        tm.tm_min = r.minute;
        tm.tm_sec = r.second;
        tm.tm_isdst = -1;
        const std::time_t expected = std::mktime(&tm);
        const CTime t = Make(r);
        if (t.GetTime() != static_cast<std::int64_t>(expected)) {
          ++mismatches;
          ADD_FAILURE() << "pass " << pass << " reading " << r.year << "-" << r.month << "-" << r.day
                        << " " << r.hour << ":" << r.minute << " gave " << t.GetTime()
                        << ", mktime " << expected;
        }
      }
    }
    // Moments: every 37 minutes 13 seconds over the same days, split both ways.
    const std::int64_t from = CTime(2025, 12, 27, 0, 0, 0).GetTime();
    const std::int64_t to = CTime(2027, 1, 5, 0, 0, 0).GetTime();
    for (std::int64_t m = from; m < to && mismatches < 5; m += 2233) {
      const std::time_t moment = static_cast<std::time_t>(m);
      std::tm local{};
      ASSERT_NE(::localtime_r(&moment, &local), nullptr);
      const CTime t(m);
      int year = 0, month = 0, day = 0;
      ASSERT_TRUE(SplitLocalDate(m, year, month, day));
      const bool same = t.GetYear() == local.tm_year + 1900 && t.GetMonth() == local.tm_mon + 1 &&
                        t.GetDay() == local.tm_mday && t.GetHour() == local.tm_hour &&
                        t.GetMinute() == local.tm_min && t.GetSecond() == local.tm_sec &&
                        t.GetDayOfWeek() == local.tm_wday + 1 &&
                        t.GetDayOfYear() == local.tm_yday + 1 && year == local.tm_year + 1900 &&
                        month == local.tm_mon + 1 && day == local.tm_mday;
      if (!same) {
        ++mismatches;
        ADD_FAILURE() << "moment " << m << " split as " << t.Format("%Y-%m-%d %H:%M:%S");
      }
    }
  }
  ::setenv("TZ", saved.c_str(), 1);
  ::tzset();
}
