// COleDateTime and COleDateTimeSpan: moments as OLE automation dates (days
// since 1899-12-30, the time of day as the fraction). Before 1899-12-30 the
// integer part counts days back while the fraction still counts the time of
// day forward (-1.25 is 1899-12-29 06:00), so arithmetic goes through a
// linear value.
#pragma once

#include <cstdint>
#include <string>

#include "platform/Time.h"

using DATE = double;

// A date of the proleptic Gregorian calendar and its day number counted
// from 1970-01-01, both ways (valid for any year).
struct SCivilDate {
  int year;
  int month;
  int day;
};
std::int64_t DaysFromCivil(std::int64_t year, int month, int day);
SCivilDate CivilFromDays(std::int64_t days);

class COleDateTimeSpan {
 public:
  enum DateTimeSpanStatus { valid = 0, invalid = 1, null = 2 };

  constexpr COleDateTimeSpan() = default;
  constexpr COleDateTimeSpan(double days) : m_span(days) {}
  COleDateTimeSpan(long days, int hours, int minutes, int seconds);

  double GetTotalDays() const { return m_span; }
  double GetTotalHours() const { return m_span * 24.0; }
  double GetTotalMinutes() const { return m_span * 24.0 * 60.0; }
  double GetTotalSeconds() const { return m_span * 24.0 * 3600.0; }
  // Components, rounded to the nearest second first.
  long GetDays() const;
  int GetHours() const;
  int GetMinutes() const;
  int GetSeconds() const;

  DateTimeSpanStatus GetStatus() const { return m_status; }
  void SetStatus(DateTimeSpanStatus s) { m_status = s; }

  COleDateTimeSpan operator+(const COleDateTimeSpan& o) const { return m_span + o.m_span; }
  COleDateTimeSpan operator-(const COleDateTimeSpan& o) const { return m_span - o.m_span; }
  COleDateTimeSpan operator-() const { return -m_span; }
  bool operator==(const COleDateTimeSpan& o) const { return m_span == o.m_span; }
  auto operator<=>(const COleDateTimeSpan& o) const { return m_span <=> o.m_span; }

  double m_span = 0.0;
  DateTimeSpanStatus m_status = valid;
};

class COleDateTime {
 public:
  enum DateTimeStatus { valid = 0, invalid = 1, null = 2 };

  constexpr COleDateTime() = default;
  constexpr COleDateTime(DATE value) : m_dt(value) {}
  // The local calendar components of the CTime; invalid for an invalid CTime.
  COleDateTime(const CTime& time);
  // Years 100-9999, month 1-12, day 1 to the month's length, hour 0-23,
  // minute and second 0-59; otherwise the date is invalid.
  COleDateTime(int year, int month, int day, int hour, int minute, int second);

  static COleDateTime GetCurrentTime();

  int SetDateTime(int year, int month, int day, int hour, int minute, int second);
  int SetDate(int year, int month, int day) { return SetDateTime(year, month, day, 0, 0, 0); }
  int SetTime(int hour, int minute, int second) { return SetDateTime(1899, 12, 30, hour, minute, second); }

  DateTimeStatus GetStatus() const { return m_status; }
  void SetStatus(DateTimeStatus s) { m_status = s; }
  bool IsValid() const { return m_status == valid; }

  // Components, read with the value rounded to the nearest second (so a
  // value written with "%f" reads back as the second it was made from);
  // -1 when the date is not valid.
  int GetYear() const;
  int GetMonth() const;
  int GetDay() const;
  int GetHour() const;
  int GetMinute() const;
  int GetSecond() const;
  int GetDayOfWeek() const;  // 1 = Sunday
  int GetDayOfYear() const;  // 1 = 1 January
  // The same local moment as a CTime (rounded to the nearest second); an
  // invalid CTime when the date is not valid or outside CTime's years.
  CTime GetAsCTime() const;
  bool GetAsCTime(CTime& out) const;
  std::string Format(const char* format) const;

  operator DATE() const { return m_dt; }

  COleDateTime operator+(const COleDateTimeSpan& s) const;
  COleDateTime operator-(const COleDateTimeSpan& s) const;
  COleDateTimeSpan operator-(const COleDateTime& o) const;
  COleDateTime& operator+=(const COleDateTimeSpan& s) { return *this = *this + s; }
  COleDateTime& operator-=(const COleDateTimeSpan& s) { return *this = *this - s; }
  bool operator==(const COleDateTime& o) const;
  bool operator<(const COleDateTime& o) const;
  bool operator>(const COleDateTime& o) const { return o < *this; }
  bool operator<=(const COleDateTime& o) const { return !(o < *this); }
  bool operator>=(const COleDateTime& o) const { return !(*this < o); }

  DATE m_dt = 0.0;
  DateTimeStatus m_status = valid;
};

// OLE date value <-> a linear count of days (continuous across 1899-12-30).
double OleDateToLinear(DATE value);
DATE LinearToOleDate(double linear);
