#include "core/text/ViewHelpers.h"

#include <cstdint>

#include "core/text/CalendarMath.h"
#include "core/records/Health.h"

int GetSleepQuality(const CHealth& record) {
  if (record.Health_Data & kHealthSleepCurrentForm) return record.Sleep < 0 ? -1 : record.Sleep;
  // A low byte of 0xFF is the quality -1 of the older form.
  const unsigned quality = static_cast<std::uint16_t>(record.Sleep) & 0xFFu;
  return quality == 0xFFu ? -1 : static_cast<int>(quality);
}

int GetSleepMinutes(const CHealth& record) {
  if (record.Health_Data & kHealthSleepCurrentForm) return record.Sleep_Hours;
  if (record.Sleep == -1) return 0;
  const unsigned packed = static_cast<std::uint16_t>(record.Sleep);
  return static_cast<int>((packed >> 8) & 0xFF) * 60;
}

CTime TimePlusDays(const CTime& time, int days) {
  CTime copy = time;
  return AddDays(copy, days);
}

CTime TimeMinusDays(const CTime& time, int days) {
  CTime copy = time;
  return AddDays(copy, -days);
}

void MakeDayRange(const CTime& time, std::pair<CTime, CTime>& range) {
  const CTime start = time.IsValid()
                          ? CTime(time.GetYear(), time.GetMonth(), time.GetDay(), 0, 0, 0)
                          : CTime::Invalid();
  if (!start.IsValid()) {
    range = {CTime(0), CTime(86400)};
    return;
  }
  // The next calendar day's midnight: a day is 23 or 25 hours long when the
  // clocks change, and its records must all fall inside exactly one day.
  CTime end(time.GetYear(), time.GetMonth(), time.GetDay() + 1, 0, 0, 0);
  if (!end.IsValid()) end = start + CTimeSpan(86400);
  range = {start, end};
}

int CompareTimeDates(const CTime& a, const CTime& b) {
  if (a.GetYear() != b.GetYear()) return a.GetYear() - b.GetYear();
  if (a.GetMonth() != b.GetMonth()) return a.GetMonth() - b.GetMonth();
  return a.GetDay() - b.GetDay();
}
