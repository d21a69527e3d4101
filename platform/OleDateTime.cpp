#include "platform/OleDateTime.h"

#include <cmath>
#include <ctime>

// Counting years from March puts the leap day at the end of the year.
std::int64_t DaysFromCivil(std::int64_t year, int month, int day) {
  year -= month <= 2 ? 1 : 0;
  const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
  const std::int64_t yearOfEra = year - era * 400;                        // 0-399
  const std::int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

SCivilDate CivilFromDays(std::int64_t days) {
  days += 719468;
  const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const std::int64_t dayOfEra = days - era * 146097;  // 0-146096
  const std::int64_t yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const std::int64_t mp = (5 * dayOfYear + 2) / 153;  // 0 = March
  const int day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
  const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  const int year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
  return {year, month, day};
}

namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

bool IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int year, int month) {
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// OLE day 0 is 1899-12-30.
const std::int64_t kOleEpoch = DaysFromCivil(1899, 12, 30);
const std::int64_t kFirstDay = DaysFromCivil(100, 1, 1) - kOleEpoch;
const std::int64_t kLastDay = DaysFromCivil(9999, 12, 31) - kOleEpoch;

struct Components {
  int year, month, day, hour, minute, second;
  int dayOfWeek;  // 1 = Sunday
  int dayOfYear;  // 1 = 1 January
};

// The components of an OLE date rounded to the nearest second, so that a
// value written with "%f" (a microday, 0.0864 s) reads back as the second it
// was made from. The day and its fraction are taken apart first: the
// fraction then keeps its full precision, and a negative date's fraction
// counts forward from the start of its day. False when the rounded moment
// lies outside years 100-9999.
bool Split(DATE value, Components& out) {
  if (!std::isfinite(value) || std::fabs(value) > 3.0e6) return false;
  const double day = std::trunc(value);
  const double fraction = std::fabs(value - day);
  const std::int64_t total = static_cast<std::int64_t>(day) * kSecondsPerDay +
                             std::llround(fraction * static_cast<double>(kSecondsPerDay));
  if (total < kFirstDay * kSecondsPerDay || total >= (kLastDay + 1) * kSecondsPerDay) return false;
  std::int64_t oleDay = total / kSecondsPerDay;
  std::int64_t seconds = total % kSecondsPerDay;
  if (seconds < 0) {
    seconds += kSecondsPerDay;
    --oleDay;
  }
  const SCivilDate c = CivilFromDays(oleDay + kOleEpoch);
  out.year = c.year;
  out.month = c.month;
  out.day = c.day;
  out.hour = static_cast<int>(seconds / 3600);
  out.minute = static_cast<int>(seconds / 60 % 60);
  out.second = static_cast<int>(seconds % 60);
  out.dayOfWeek = static_cast<int>(((oleDay % 7) + 7 + 6) % 7) + 1;  // day 0 was a Saturday
  out.dayOfYear = static_cast<int>(oleDay + kOleEpoch - DaysFromCivil(c.year, 1, 1)) + 1;
  return true;
}

// Whole seconds of a span in days, rounded; 0 for a span beyond any date.
std::int64_t SpanSeconds(double days) {
  if (!std::isfinite(days) || std::fabs(days) > 1.0e9) return 0;
  return std::llround(days * static_cast<double>(kSecondsPerDay));
}

}  // namespace

double OleDateToLinear(DATE value) {
  if (!(value < 0.0)) return value;
  const double day = std::trunc(value);
  return day - (value - day);  // -1.25 (day -1 at 06:00) is -0.75
}

DATE LinearToOleDate(double linear) {
  if (!(linear < 0.0)) return linear;
  const double day = std::floor(linear);
  const double fraction = linear - day;
  return fraction == 0.0 ? day : day - fraction;
}

// ---- COleDateTimeSpan

COleDateTimeSpan::COleDateTimeSpan(long days, int hours, int minutes, int seconds)
    : m_span(static_cast<double>(days) +
             (hours * 3600.0 + minutes * 60.0 + static_cast<double>(seconds)) / 86400.0) {}

long COleDateTimeSpan::GetDays() const {
  return static_cast<long>(SpanSeconds(m_span) / kSecondsPerDay);
}
int COleDateTimeSpan::GetHours() const {
  return static_cast<int>(SpanSeconds(m_span) / 3600 % 24);
}
int COleDateTimeSpan::GetMinutes() const {
  return static_cast<int>(SpanSeconds(m_span) / 60 % 60);
}
int COleDateTimeSpan::GetSeconds() const {
  return static_cast<int>(SpanSeconds(m_span) % 60);
}

// ---- COleDateTime

COleDateTime::COleDateTime(const CTime& time) {
  const std::time_t t = static_cast<std::time_t>(time.GetTime());
  std::tm tm{};
  if (!time.IsValid() || ::localtime_r(&t, &tm) == nullptr) {
    m_status = invalid;
    return;
  }
  SetDateTime(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
}

COleDateTime::COleDateTime(int year, int month, int day, int hour, int minute, int second) {
  SetDateTime(year, month, day, hour, minute, second);
}

COleDateTime COleDateTime::GetCurrentTime() { return COleDateTime(CTime::GetCurrentTime()); }

int COleDateTime::SetDateTime(int year, int month, int day, int hour, int minute, int second) {
  const bool ok = year >= 100 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
                  day <= DaysInMonth(year, month) && hour >= 0 && hour <= 23 && minute >= 0 &&
                  minute <= 59 && second >= 0 && second <= 59;
  if (!ok) {
    m_dt = 0.0;
    m_status = invalid;
    return m_status;
  }
  const double days = static_cast<double>(DaysFromCivil(year, month, day) - kOleEpoch);
  const double fraction = (hour * 3600 + minute * 60 + second) / 86400.0;
  // Before day 0 the fraction still counts forward, so it is subtracted.
  m_dt = days < 0.0 ? days - fraction : days + fraction;
  m_status = valid;
  return m_status;
}

namespace {

bool SplitValid(const COleDateTime& d, Components& p) {
  return d.GetStatus() == COleDateTime::valid && Split(d.m_dt, p);
}

}  // namespace

namespace {

// One component of a valid date, -1 otherwise.
int Field(const COleDateTime& d, int Components::*field) {
  Components p;
  return SplitValid(d, p) ? p.*field : -1;
}

}  // namespace

int COleDateTime::GetYear() const { return Field(*this, &Components::year); }
int COleDateTime::GetMonth() const { return Field(*this, &Components::month); }
int COleDateTime::GetDay() const { return Field(*this, &Components::day); }
int COleDateTime::GetHour() const { return Field(*this, &Components::hour); }
int COleDateTime::GetMinute() const { return Field(*this, &Components::minute); }
int COleDateTime::GetSecond() const { return Field(*this, &Components::second); }
int COleDateTime::GetDayOfWeek() const { return Field(*this, &Components::dayOfWeek); }
int COleDateTime::GetDayOfYear() const { return Field(*this, &Components::dayOfYear); }

CTime COleDateTime::GetAsCTime() const {
  Components p;
  if (!SplitValid(*this, p)) return CTime::Invalid();
  return CTime(p.year, p.month, p.day, p.hour, p.minute, p.second);
}

bool COleDateTime::GetAsCTime(CTime& out) const {
  out = GetAsCTime();
  return out.IsValid();
}

std::string COleDateTime::Format(const char* format) const {
  Components p;
  if (!SplitValid(*this, p)) return {};
  std::tm tm{};
  tm.tm_year = p.year - 1900;
  tm.tm_mon = p.month - 1;
  tm.tm_mday = p.day;
  tm.tm_hour = p.hour;
  tm.tm_min = p.minute;
  tm.tm_sec = p.second;
  tm.tm_wday = p.dayOfWeek - 1;
  tm.tm_yday = p.dayOfYear - 1;
  tm.tm_isdst = -1;  // an OLE date carries no zone
  return FormatCalendarTime(format, tm);
}

// A null operand gives a null result, else an invalid one gives an invalid
// result; a sum outside years 100-9999 is invalid.
COleDateTime COleDateTime::operator+(const COleDateTimeSpan& s) const {
  COleDateTime r;
  if (m_status == null || s.GetStatus() == COleDateTimeSpan::null) {
    r.m_status = null;
  } else if (m_status == invalid || s.GetStatus() == COleDateTimeSpan::invalid) {
    r.m_status = invalid;
  } else {
    r.m_dt = LinearToOleDate(OleDateToLinear(m_dt) + s.m_span);
    Components p;
    if (!Split(r.m_dt, p)) {
      r.m_dt = 0.0;
      r.m_status = invalid;
    }
  }
  return r;
}

COleDateTime COleDateTime::operator-(const COleDateTimeSpan& s) const {
  COleDateTimeSpan negated(-s.m_span);
  negated.m_status = s.m_status;
  return *this + negated;
}

COleDateTimeSpan COleDateTime::operator-(const COleDateTime& o) const {
  COleDateTimeSpan r;
  if (m_status == null || o.m_status == null) {
    r.m_status = COleDateTimeSpan::null;
  } else if (m_status == invalid || o.m_status == invalid) {
    r.m_status = COleDateTimeSpan::invalid;
  } else {
    r.m_span = OleDateToLinear(m_dt) - OleDateToLinear(o.m_dt);
  }
  return r;
}

// Valid dates compare as moments (-0.5 and 0.5 are both 1899-12-30 12:00);
// others by status, then by value, so the order stays strict and weak.
bool COleDateTime::operator==(const COleDateTime& o) const {
  if (m_status != o.m_status) return false;
  if (m_status == valid) return OleDateToLinear(m_dt) == OleDateToLinear(o.m_dt);
  return m_dt == o.m_dt;
}

bool COleDateTime::operator<(const COleDateTime& o) const {
  if (m_status != o.m_status) return m_status < o.m_status;
  if (m_status == valid) return OleDateToLinear(m_dt) < OleDateToLinear(o.m_dt);
  return m_dt < o.m_dt;
}
