// CTime (local moments in whole seconds) and CTimeSpan.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

class CTimeSpan {
 public:
  constexpr CTimeSpan() = default;
  constexpr explicit CTimeSpan(std::int64_t seconds) : m_span(seconds) {}
  CTimeSpan(long days, int hours, int minutes, int seconds);

  std::int64_t GetTimeSpan() const { return m_span; }
  // Components: whole days; hours 0-23, minutes and seconds 0-59 of the rest
  // (negative spans give negative components).
  std::int64_t GetDays() const { return m_span / 86400; }
  int GetHours() const { return static_cast<int>(m_span / 3600 % 24); }
  int GetMinutes() const { return static_cast<int>(m_span / 60 % 60); }
  int GetSeconds() const { return static_cast<int>(m_span % 60); }
  std::int64_t GetTotalHours() const { return m_span / 3600; }
  std::int64_t GetTotalMinutes() const { return m_span / 60; }
  std::int64_t GetTotalSeconds() const { return m_span; }

  CTimeSpan operator+(CTimeSpan o) const { return CTimeSpan(m_span + o.m_span); }
  CTimeSpan operator-(CTimeSpan o) const { return CTimeSpan(m_span - o.m_span); }
  CTimeSpan& operator+=(CTimeSpan o) { m_span += o.m_span; return *this; }
  CTimeSpan& operator-=(CTimeSpan o) { m_span -= o.m_span; return *this; }
  auto operator<=>(const CTimeSpan&) const = default;

 private:
  std::int64_t m_span = 0;
};

// A moment: 64-bit seconds since 1970 (UTC), split into local calendar
// components with the system's time zone. Built from out-of-range components
// it is invalid (GetTime() == -1 and IsValid() false), never undefined.
class CTime {
 public:
  constexpr CTime() = default;
  constexpr explicit CTime(std::int64_t secondsSince1970) : m_time(secondsSince1970) {}
  // Local components; daylight saving is decided by the system (a time in the
  // spring gap moves forward as mktime does). Year 1900-3000, month 1-12,
  // day 1-31 (a day past the month's end rolls over), hour 0-23, minute and
  // second 0-59.
  CTime(int year, int month, int day, int hour, int minute, int second);

  static CTime GetCurrentTime();
  static CTime Invalid();

  bool IsValid() const { return m_valid; }
  std::int64_t GetTime() const { return m_valid ? m_time : -1; }

  int GetYear() const;
  int GetMonth() const;
  int GetDay() const;
  int GetHour() const;
  int GetMinute() const;
  int GetSecond() const;
  int GetDayOfWeek() const;  // 1 = Sunday
  int GetDayOfYear() const;  // 1 = 1 January
  // (Components are -1 when invalid.)
  // strftime of the local components; "" when invalid.
  std::string Format(const char* format) const;

  CTime operator+(CTimeSpan s) const;
  CTime operator-(CTimeSpan s) const;
  CTimeSpan operator-(const CTime& o) const { return CTimeSpan(GetTime() - o.GetTime()); }
  CTime& operator+=(CTimeSpan s) { return *this = *this + s; }
  CTime& operator-=(CTimeSpan s) { return *this = *this - s; }
  bool operator==(const CTime& o) const { return GetTime() == o.GetTime(); }
  auto operator<=>(const CTime& o) const { return GetTime() <=> o.GetTime(); }

 private:
  int LocalField(int std::tm::*field, int offset) const;

  std::int64_t m_time = 0;
  bool m_valid = true;
};

// strftime of calendar components, for CTime and COleDateTime; "" for an
// empty format or a result that is empty or absurdly long.
std::string FormatCalendarTime(const char* format, const std::tm& tm);

// The local calendar date of a moment (seconds since 1970), as localtime_r
// splits it; false when it cannot be split.
bool SplitLocalDate(std::int64_t t, int& year, int& month, int& day);
