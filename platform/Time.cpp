#include "platform/Time.h"

#include <ctime>
#include <vector>

#include "platform/Clock.h"

namespace {

bool InRange(int v, int lo, int hi) { return v >= lo && v <= hi; }

// The local calendar components of a moment; false when the C library cannot
// split it (a moment beyond the years a struct tm holds).
bool SplitLocal(std::int64_t t, std::tm& out) {
  const std::time_t tt = static_cast<std::time_t>(t);
  if (static_cast<std::int64_t>(tt) != t) return false;
  return ::localtime_r(&tt, &out) != nullptr;
}

}  // namespace

// One local component plus its offset; -1 for an invalid moment.
int CTime::LocalField(int std::tm::*field, int offset) const {
  std::tm tm{};
  if (!m_valid || !SplitLocal(m_time, tm)) return -1;
  return tm.*field + offset;
}

CTimeSpan::CTimeSpan(long days, int hours, int minutes, int seconds)
    : m_span(static_cast<std::int64_t>(days) * 86400 + static_cast<std::int64_t>(hours) * 3600 +
             static_cast<std::int64_t>(minutes) * 60 + seconds) {}

CTime::CTime(int year, int month, int day, int hour, int minute, int second) {
  if (!InRange(year, 1900, 3000) || !InRange(month, 1, 12) || !InRange(day, 1, 31) ||
      !InRange(hour, 0, 23) || !InRange(minute, 0, 59) || !InRange(second, 0, 59)) {
    *this = Invalid();
    return;
  }
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = second;
  tm.tm_isdst = -1;  // the system decides, also inside the spring gap
  // mktime answers -1 both for failure and for 1969-12-31 23:59:59 UTC; a
  // successful call always fills in the weekday.
  tm.tm_wday = -1;
  const std::time_t t = std::mktime(&tm);
  if (t == static_cast<std::time_t>(-1) && tm.tm_wday == -1) {
    *this = Invalid();
    return;
  }
  m_time = static_cast<std::int64_t>(t);
}

CTime CTime::GetCurrentTime() { return CTime(ClockNow()); }

CTime CTime::Invalid() {
  CTime t;
  t.m_time = -1;
  t.m_valid = false;
  return t;
}

int CTime::GetYear() const { return LocalField(&std::tm::tm_year, 1900); }
int CTime::GetMonth() const { return LocalField(&std::tm::tm_mon, 1); }
int CTime::GetDay() const { return LocalField(&std::tm::tm_mday, 0); }
int CTime::GetHour() const { return LocalField(&std::tm::tm_hour, 0); }
int CTime::GetMinute() const { return LocalField(&std::tm::tm_min, 0); }
int CTime::GetSecond() const { return LocalField(&std::tm::tm_sec, 0); }
int CTime::GetDayOfWeek() const { return LocalField(&std::tm::tm_wday, 1); }
int CTime::GetDayOfYear() const { return LocalField(&std::tm::tm_yday, 1); }

std::string CTime::Format(const char* format) const {
  std::tm tm{};
  if (!m_valid || !SplitLocal(m_time, tm)) return {};
  return FormatCalendarTime(format, tm);
}

// strftime into a buffer that grows: strftime answers 0 both for a result
// that does not fit and for an empty one, so the size is capped.
std::string FormatCalendarTime(const char* format, const std::tm& tm) {
  if (format == nullptr || *format == '\0') return {};
  for (std::size_t size = 128; size <= 65536; size *= 4) {
    std::vector<char> buf(size);
    const std::size_t n = std::strftime(buf.data(), buf.size(), format, &tm);
    if (n > 0) return std::string(buf.data(), n);
  }
  return {};
}

CTime CTime::operator+(CTimeSpan s) const {
  std::int64_t r = 0;
  if (!m_valid || __builtin_add_overflow(m_time, s.GetTimeSpan(), &r)) return Invalid();
  return CTime(r);
}

CTime CTime::operator-(CTimeSpan s) const {
  std::int64_t r = 0;
  if (!m_valid || __builtin_sub_overflow(m_time, s.GetTimeSpan(), &r)) return Invalid();
  return CTime(r);
}
