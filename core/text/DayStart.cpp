#include "core/text/DayStart.h"

CTime GetDayStart(const CTime& time) {
  if (!time.IsValid()) return CTime::Invalid();
  // Built from the components, not by subtracting seconds: on the days the
  // clocks change a day is not 24 hours long.
  return CTime(time.GetYear(), time.GetMonth(), time.GetDay(), 0, 0, 0);
}
