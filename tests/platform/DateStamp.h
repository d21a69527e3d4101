// Calendar components as one value, for tables of dates in tests.
#pragma once

#include <gtest/gtest.h>

struct Stamp {
  int year, month, day, hour, minute, second;
};

// Checks the components of a CTime or a COleDateTime.
template <typename Moment>
void ExpectStamp(const Moment& m, const Stamp& s) {
  EXPECT_EQ(m.GetYear(), s.year);
  EXPECT_EQ(m.GetMonth(), s.month);
  EXPECT_EQ(m.GetDay(), s.day);
  EXPECT_EQ(m.GetHour(), s.hour);
  EXPECT_EQ(m.GetMinute(), s.minute);
  EXPECT_EQ(m.GetSecond(), s.second);
}
