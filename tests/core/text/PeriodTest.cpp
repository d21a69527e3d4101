/*
 * Checks how a period type is turned into a start, an end and a caption relative to the current
 * time, and when a diet goal counts as active. The inputs are global: the clock, the first weekday
 * in the current profile, and the diet goal record. A test therefore pins the clock first, sets up
 * the profile or goal, and only then creates a period and computes it. The fixture clears these
 * globals before and after each test.
 */
#include "core/text/Period.h"

#include <gtest/gtest.h>

#include "core/system/GlobalState.h"
#include "core/text/LocaleFormat.h"
#include "core/profile/ProfileSettings.h"
#include "core/db/TypedName.h"
#include "core/profile/UserProfile.h"
#include "platform/Clock.h"
#include "tests/support/TestEnv.h"

namespace {

CTime Local(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
  return CTime(y, mo, d, h, mi, s);
}

class PeriodTest : public ZolmTest {
 protected:
  void SetUp() override {
    ZolmTest::SetUp();
    g_currentProfile = CUserProfile();
    g_dietGoalsRecord = CTypedName(kTypeDietGoals);
  }
  // The pinned clock and the profile are global, so without this they would carry over into the
  // next test.
  void TearDown() override {
    g_currentProfile = CUserProfile();
    g_dietGoalsRecord = CTypedName(kTypeDietGoals);
    ResetClock();
    ZolmTest::TearDown();
  }
  // A complete diet goal from one day to another, in use unless mode is 1.
  static void SetGoal(const CTime& start, const CTime& end, int mode = 0) {
    // A goal counts as set only if the profile has its body data too; with a height of 0 it does
    // not.
    g_currentProfile.Gender = 1;
    g_currentProfile.Height = 170.0f;
    g_currentProfile.Weight = 70.0f;
    g_currentProfile.Year = 1980;
    SDIETGOALS goals;
    goals.nMode = mode;
    goals.fStartWeight = 80.0f;
    goals.fGoalWeight = 70.0f;
    goals.nDailyEnergy = -500;
    // The goal keeps its dates as 32-bit seconds since 1970, so test dates must stay before
    // January 2038.
    goals.nStartDate = static_cast<std::int32_t>(start.GetTime());
    goals.nEndDate = static_cast<std::int32_t>(end.GetTime());
    WriteDietGoals(goals, g_dietGoalsRecord.Blob);
  }
};

struct SPeriodCase {
  const char* name;
  CTime now;
  // As the rows show, 0 is Saturday, 1 is Sunday and 2 is Monday.
  int firstWeekday;
  int type;
  CTime from;
  CTime to;  // the end day; its end is 23:59:59
  const char* caption;
};

TEST_F(PeriodTest, EveryTypeRelativeToToday) {
  // Day counts include today: 7 days back from 15 March start on the 9th. The 30-day and 12-month
  // types go back one month or one year and add a day, and a date that does not exist rolls over:
  // 31 March becomes 31 February, that is 3 March, plus one day is 4 March; 29 February 2028
  // becomes 1 March 2027, then 2 March. The 3-month and 6-month types cover whole calendar months
  // including the current one, so 6 months in May begin on 1 December.
  const SPeriodCase cases[] = {
      {"today", Local(2026, 3, 15, 10), 2, 0, Local(2026, 3, 15), Local(2026, 3, 15), "Today"},
      {"week from Monday on a Sunday", Local(2026, 3, 15, 10), 2, 1, Local(2026, 3, 9),
       Local(2026, 3, 15), "This week"},
      {"week from Sunday on a Sunday", Local(2026, 3, 15, 10), 1, 1, Local(2026, 3, 15),
       Local(2026, 3, 21), "This week"},
      {"week from Saturday on a Saturday", Local(2026, 3, 14, 10), 0, 1, Local(2026, 3, 14),
       Local(2026, 3, 20), "This week"},
      {"last week from Monday", Local(2026, 3, 15, 10), 2, 4, Local(2026, 3, 2),
       Local(2026, 3, 8), "Last week"},
      {"last week from Sunday", Local(2026, 3, 15, 10), 1, 4, Local(2026, 3, 8),
       Local(2026, 3, 14), "Last week"},
      {"last week from Saturday", Local(2026, 3, 14, 10), 0, 4, Local(2026, 3, 7),
       Local(2026, 3, 13), "Last week"},
      {"this month of a leap February", Local(2028, 2, 10, 10), 1, 2, Local(2028, 2, 1),
       Local(2028, 2, 29), "This month"},
      {"this year", Local(2026, 6, 10, 10), 1, 3, Local(2026, 1, 1), Local(2026, 12, 31),
       "This year"},
      {"last month in January", Local(2026, 1, 10, 10), 1, 5, Local(2025, 12, 1),
       Local(2025, 12, 31), "Last month"},
      {"last year", Local(2026, 6, 10, 10), 1, 6, Local(2025, 1, 1), Local(2025, 12, 31),
       "Last year"},
      {"past 7 days", Local(2026, 3, 15, 10), 1, 7, Local(2026, 3, 9), Local(2026, 3, 15),
       "Past 7 days"},
      {"past 30 days rolls over February", Local(2026, 3, 31, 10), 1, 8, Local(2026, 3, 4),
       Local(2026, 3, 31), "Past 30 days"},
      {"past 6 months in May", Local(2026, 5, 20, 10), 1, 9, Local(2025, 12, 1),
       Local(2026, 5, 31), "Past 6 months"},
      {"past 12 months from a leap day", Local(2028, 2, 29, 10), 1, 10, Local(2027, 3, 2),
       Local(2028, 2, 29), "Past 12 months"},
      {"past 30 days by week", Local(2026, 3, 31, 10), 1, 11, Local(2026, 3, 4),
       Local(2026, 3, 31), "Past 30 days (by week)"},
      {"past 3 months by week", Local(2026, 2, 10, 10), 1, 12, Local(2025, 12, 1),
       Local(2026, 2, 28), "Past 3 months (by week)"},
      {"past 6 months by week", Local(2026, 5, 20, 10), 1, 13, Local(2025, 12, 1),
       Local(2026, 5, 31), "Past 6 months (by week)"},
      {"past 12 months by week", Local(2028, 2, 29, 10), 1, 14, Local(2027, 3, 2),
       Local(2028, 2, 29), "Past 12 months (by week)"},
      // Daylight saving ends (25 hours) and begins (23 hours).
      {"today of 25 hours", Local(2026, 10, 25, 12), 1, 0, Local(2026, 10, 25),
       Local(2026, 10, 25), "Today"},
      {"today of 23 hours", Local(2026, 3, 29, 12), 1, 0, Local(2026, 3, 29),
       Local(2026, 3, 29), "Today"},
  };
  for (const SPeriodCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The clock is set before the period is created, since a new period already takes its start
    // and end from it.
    SetClockForTest(c.now.GetTime());
    g_currentProfile.PrefFirstWeekday = c.firstWeekday;
    CPeriod period;
    period.type = c.type;
    EXPECT_EQ(1, period.Compute());
    EXPECT_EQ(FormatTimestamp(c.from), FormatTimestamp(period.from));
    // The end is built from calendar fields and not by adding 24 hours, which would miss 23:59:59
    // on the days of 23 and 25 hours.
    const CTime end(c.to.GetYear(), c.to.GetMonth(), c.to.GetDay(), 23, 59, 59);
    EXPECT_EQ(FormatTimestamp(end), FormatTimestamp(period.to));
    EXPECT_EQ(c.caption, period.caption);
  }
}

TEST_F(PeriodTest, DefaultNoneAndCustom) {
  SetClockForTest(Local(2026, 3, 15, 10, 20, 30).GetTime());
  CPeriod period;
  // A new period is of type 0 with the caption in place, but both ends are the current moment;
  // only Compute widens them to the whole day.
  EXPECT_EQ(0, period.type);
  EXPECT_EQ(Local(2026, 3, 15, 10, 20, 30), period.from);
  EXPECT_EQ(period.from, period.to);
  EXPECT_EQ("Today", period.caption);

  // Type -1 leaves everything as it was.
  period.type = kPeriodNone;
  period.caption = "kept";
  // The result is 0 when nothing was computed and 1 otherwise.
  EXPECT_EQ(0, period.Compute());
  EXPECT_EQ(Local(2026, 3, 15, 10, 20, 30), period.from);
  EXPECT_EQ("kept", period.caption);

  // Custom keeps from and to, also when from is after to.
  period.type = kPeriodCustom;
  period.from = Local(2026, 2, 3, 8);
  period.to = Local(2026, 1, 5, 9);
  EXPECT_EQ(1, period.Compute());
  EXPECT_EQ(Local(2026, 2, 3, 8), period.from);
  EXPECT_EQ(Local(2026, 1, 5, 9), period.to);
  // The caption names the dates in the order given, without swapping them. Building the expected
  // text with FormatShortDate keeps the test independent of the date format in force.
  EXPECT_EQ(FormatShortDate(Local(2026, 2, 3)) + " - " + FormatShortDate(Local(2026, 1, 5)),
            period.caption);
}

TEST_F(PeriodTest, FromStartOfDietNeedsAGoalInUseToday) {
  const CTime now = Local(2026, 3, 15, 10, 20, 30);
  SetClockForTest(now.GetTime());
  // A past range is set beforehand, so that falling back to it can be told from a computed result.
  const CTime keptFrom = Local(2026, 1, 1, 0);
  const CTime keptTo = Local(2026, 1, 31, 23, 59, 59);
  const std::string custom = FormatShortDate(keptFrom) + " - " + FormatShortDate(keptTo);
  struct {
    const char* name;
    bool goal;
    int mode;
    CTime start, end;
    bool active;
  } cases[] = {
      {"active", true, 0, Local(2026, 3, 1, 12), Local(2026, 4, 1), true},
      {"switched off", true, 1, Local(2026, 3, 1, 12), Local(2026, 4, 1), false},
      {"ended yesterday", true, 0, Local(2026, 3, 1), Local(2026, 3, 14, 23), false},
      {"not set", false, 0, {}, {}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Goals are written to globals, so each row starts afresh; otherwise the "not set" row would
    // find the goal of the row before it.
    g_currentProfile = CUserProfile();
    g_dietGoalsRecord = CTypedName(kTypeDietGoals);
    if (c.goal) SetGoal(c.start, c.end, c.mode);
    CPeriod period;
    period.type = kPeriodFromDietStart;
    period.from = keptFrom;
    period.to = keptTo;
    EXPECT_EQ(1, period.Compute());
    if (c.active) {
      // An active goal gives its exact start, noon included, and the end is the current moment,
      // not the end of the day.
      EXPECT_EQ(c.start, period.from);
      EXPECT_EQ(now, period.to);
      EXPECT_EQ("From start of diet", period.caption);
    } else {
      // Without a goal in use the period behaves like a custom one: both ends stay, the caption is
      // made from them, and Compute still returns 1.
      EXPECT_EQ(keptFrom, period.from);
      EXPECT_EQ(keptTo, period.to);
      EXPECT_EQ(custom, period.caption);
    }
  }
}

TEST_F(PeriodTest, DietGoalIsActiveFromItsStartDayToItsEndDay) {
  // The goal starts at 15:00 and ends at 9:00, but only the days count: it is active from midnight
  // on the 10th until 23:59:59 on the 20th.
  SetGoal(Local(2026, 3, 10, 15), Local(2026, 3, 20, 9));
  struct {
    CTime time;
    bool active;
  } cases[] = {
      {Local(2026, 3, 9, 23, 59, 59), false}, {Local(2026, 3, 10, 0), true},
      {Local(2026, 3, 15, 12), true},         {Local(2026, 3, 20, 23, 59, 59), true},
      {Local(2026, 3, 21, 0), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(FormatTimestamp(c.time));
    EXPECT_EQ(c.active, IsDietGoalActiveOn(c.time));
  }
  // The day lies inside the range, so it is mode 1 alone that makes the goal inactive.
  SetGoal(Local(2026, 3, 10), Local(2026, 3, 20), 1);
  EXPECT_FALSE(IsDietGoalActiveOn(Local(2026, 3, 15)));
  // The goal's values are there but the profile lacks its body data.
  SetGoal(Local(2026, 3, 10), Local(2026, 3, 20));
  g_currentProfile.Height = 0.0f;
  EXPECT_FALSE(IsDietGoalSet());
  EXPECT_FALSE(IsDietGoalActiveOn(Local(2026, 3, 15)));
}

}  // namespace
