// Times and periods of the chart tests: local times (the tests' TZ) and a
// custom period between two of them.
#pragma once

#include "core/text/Period.h"
#include "platform/Time.h"

inline CTime Local(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
  return CTime(year, month, day, hour, minute, second);
}

inline CPeriod Custom(const CTime& from, const CTime& to) {
  CPeriod period;
  period.type = kPeriodCustom;
  period.from = from;
  period.to = to;
  return period;
}
