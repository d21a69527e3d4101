#include <gtest/gtest.h>

#include <stdexcept>

#include "core/text/CalendarMath.h"
#include "tests/support/TestEnv.h"

namespace {

class MonthStart : public ZolmTest {};

TEST_F(MonthStart, MidnightOfTheFirstInLocalTime) {
  // Winter and summer time in the pinned zone (Europe/Berlin).
  for (int month : {1, 3, 4, 7, 10, 11, 12}) {
    const CTime start = GetMonthStart(2024, month);
    EXPECT_EQ(start.GetYear(), 2024);
    EXPECT_EQ(start.GetMonth(), month);
    EXPECT_EQ(start.GetDay(), 1);
    EXPECT_EQ(start.GetHour(), 0);
    EXPECT_EQ(start.GetMinute(), 0);
    EXPECT_EQ(start.GetSecond(), 0);
  }
  // 1 January 1970 00:00 in Berlin is an hour before the epoch.
  EXPECT_EQ(GetMonthStart(1970, 1).GetTime(), -3600);
}

TEST_F(MonthStart, RejectsWhatIsNoMonth) {
  EXPECT_THROW(GetMonthStart(1899, 5), std::invalid_argument);
  EXPECT_THROW(GetMonthStart(2024, 0), std::invalid_argument);
  EXPECT_THROW(GetMonthStart(2024, 13), std::invalid_argument);
  EXPECT_THROW(GetMonthStart(3001, 1), std::out_of_range);  // past what a CTime holds
}

}  // namespace
