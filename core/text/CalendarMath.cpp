/*
 * Works out calendar dates, week starts and chart axis scales, and finds the largest entry of a
 * list. Week functions number weekdays from 1 for Sunday to 7 for Saturday and take a first-day
 * code of 0 for Saturday, 1 for Sunday or 2 for Monday; their shorter overloads read that code
 * from the current profile at each call. Day shifts go through AddDays, which changes its argument
 * in place. Nothing here keeps state between calls.
 */
#include "core/text/CalendarMath.h"

#include <array>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "core/profile/UserProfile.h"
#include "platform/OleDateTime.h"

namespace {

// Before 1 January 1970 CTime cannot hold a date; an invalid time stays
// invalid.
CTime FromOleDate(const COleDateTime& date) { return date.GetAsCTime(); }

struct AxisRow {
  double maximum;
  double fineStep;
  double coarseStep;
};

// Rows must stay in ascending order of maximum, because GetAxisScale takes the first one that is
// large enough.
constexpr std::array<AxisRow, 16> kAxisRows = {{
    {1, 0.25, 0.25},
    {2, 0.5, 0.5},
    {5, 1, 1},
    {10, 1, 2},
    {20, 5, 5},
    {50, 10, 10},
    {100, 10, 20},
    {200, 20, 50},
    {500, 50, 100},
    {1000, 100, 200},
    {1500, 150, 300},
    {2000, 200, 500},
    {2500, 250, 500},
    {3000, 250, 1000},
    {4000, 250, 1000},
    {5000, 500, 1000},
}};
// Above the table, rows 10 to 16 repeat scaled by powers of ten.
constexpr std::size_t kFirstScaledRow = 9;

}  // namespace

// --- Days and weeks ---

CTime& AddDays(CTime& date, int days) {
  // Through the local calendar date, so the time of day survives a
  // daylight-saving change.
  const COleDateTime moved = COleDateTime(date) + COleDateTimeSpan(static_cast<double>(days));
  date = FromOleDate(moved);
  return date;
}

// Partial days are dropped toward zero, so 2.5 gives 2 and -2.5 gives -2. The half second added
// away from zero first keeps a floating-point 2.9999999 from becoming 2.
int DaysBetween(const CTime& first, const CTime& second) {
  const double days = (COleDateTime(second) - COleDateTime(first)).GetTotalDays();
  const double halfSecond = 0.5 / 86400.0;
  return static_cast<int>(days < 0 ? days - halfSecond : days + halfSecond);
}

// Counts how many days to step back, keeping the time of day of the input. With Monday first, a
// Sunday (1) goes back 6 days and a Wednesday (4) goes back 2. An unknown code returns a default
// CTime.
CTime GetStartOfWeek(const CTime& date, int firstWeekday) {
  const int weekday = date.GetDayOfWeek();
  int back = 0;
  switch (firstWeekday) {
    case 0:  // Saturday
      back = weekday == 7 ? 0 : weekday;
      break;
    case 1:  // Sunday
      back = weekday - 1;
      break;
    case 2:  // Monday
      back = weekday == 1 ? 6 : weekday - 2;
      break;
    default:
      return CTime();
  }
  // Calendar days, not periods of 24 hours: across a daylight-saving change
  // the latter would land on 23:00 of the day before.
  CTime start = date;
  return AddDays(start, -back);
}

CTime GetStartOfWeek(const CTime& date) {
  return GetStartOfWeek(date, g_currentProfile.PrefFirstWeekday);
}

// Makes weekday numbers ascend through the week: Monday first gives 2 to 8 with Sunday as 8, and
// Saturday first gives 0 to 6 with Saturday as 0.
void AdjustWeekdayForFirstDay(int& weekday, int firstWeekday) {
  if (firstWeekday == 2 && weekday == 1)
    weekday = 8;
  else if (firstWeekday == 0 && weekday == 7)
    weekday = 0;
}

void AdjustWeekdayForFirstDay(int& weekday) {
  AdjustWeekdayForFirstDay(weekday, g_currentProfile.PrefFirstWeekday);
}

// Converts to numbering that starts at Monday = 0: Saturday 0 becomes 5, Sunday 1 becomes 6,
// Monday 2 becomes 0. Adding 7 keeps the result non-negative for a negative code.
int GetCalendarFirstWeekday(int firstWeekday) { return ((firstWeekday % 7) + 7 + 5) % 7; }

int GetCalendarFirstWeekday() { return GetCalendarFirstWeekday(g_currentProfile.PrefFirstWeekday); }

bool IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int GetDaysInMonth(int month, int year) {
  static constexpr std::array<int, 13> kDays = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return kDays[static_cast<std::size_t>(month)] + (month == 2 && IsLeapYear(year) ? 1 : 0);
}

// The pivot is 25: 25 becomes 1925 and 24 becomes 2024. Negative years and those from 100 up pass
// through unchanged.
int ExpandTwoDigitYear(int year) {
  if (year >= 100) return year;
  if (year >= 25) return 1900 + year;
  if (year >= 0) return 2000 + year;
  return year;
}

CTime CombineDateAndTime(const CTime& date, CTime& result, const CTime& time) {
  if (!date.IsValid() || !time.IsValid()) {
    result = CTime::Invalid();
    return result;
  }
  result = CTime(date.GetYear(), date.GetMonth(), date.GetDay(), time.GetHour(), time.GetMinute(),
                 time.GetSecond());
  return result;
}

CTime GetMonthStart(int year, int month) {
  if (year < 1900 || month < 1 || month > 12)
    throw std::invalid_argument("GetMonthStart: year before 1900 or month outside 1..12");
  const CTime start(year, month, 1, 0, 0, 0);
  // Arguments can pass the first check and still give a date CTime cannot hold; throwing here
  // keeps an invalid start from reaching the caller.
  if (!start.IsValid()) throw std::out_of_range("GetMonthStart: date not representable");
  return start;
}

// The sign is the reverse of the usual comparison: positive when second is the later date. The
// time of day is ignored.
int CompareDates(const SYSTEMTIME& first, const SYSTEMTIME& second) {
  if (first.wYear != second.wYear) return second.wYear - first.wYear;
  if (first.wMonth != second.wMonth) return second.wMonth - first.wMonth;
  return second.wDay - first.wDay;
}

// --- Axis scales ---

void GetAxisScale(double maxValue, double& axisMin, double& axisMax, double& step, bool coarse) {
  axisMin = 0.0;
  for (const AxisRow& row : kAxisRows) {
    if (row.maximum >= maxValue) {
      axisMax = row.maximum;
      step = coarse ? row.coarseStep : row.fineStep;
      return;
    }
  }
  // The multiplier stops growing once the row values can no longer exceed
  // any finite double; an infinite or NaN value gets the last scale tried.
  for (double scale = 10.0; scale < 1e300; scale *= 10.0) {
    // For 7000 the table is exhausted, and the first scaled row gives a maximum of 10000 with a
    // step of 1000, or 2000 when coarse.
    for (std::size_t i = kFirstScaledRow; i < kAxisRows.size(); ++i) {
      const AxisRow& row = kAxisRows[i];
      axisMax = row.maximum * scale;
      step = (coarse ? row.coarseStep : row.fineStep) * scale;
      if (axisMax >= maxValue) return;
    }
  }
}

void CalcAxisRange(int minimum, int maximum, int& axisMin, int& axisMax, double& step,
                   bool fiveDivisions) {
  // One value below zero (every point the same): the shift below would
  // leave an empty range; the range of its magnitude, mirrored, holds it.
  if (minimum == maximum && maximum < 0 && maximum > std::numeric_limits<int>::min()) {
    // For -12 alone, the call with 12 yields 10 to 20, mirrored to -20 to -10. The smallest int is
    // excluded because it cannot be negated.
    CalcAxisRange(-maximum, -minimum, axisMin, axisMax, step, fiveDivisions);
    const int top = axisMax;
    axisMax = -axisMin;
    axisMin = -top;
    return;
  }
  // A negative minimum is moved to 0 for the calculation and the shift is taken off at the end.
  // The wider type holds the sums that would overflow int.
  const long long shift = minimum < 0 ? -static_cast<long long>(minimum) : 0;
  const long long lo = minimum + shift;
  const long long hi = maximum + shift;
  long long bottom = 0;
  long long top = 0;
  if (hi <= 10) {
    bottom = 0;
    top = hi;
  } else {
    // The midpoint is rounded up to a multiple of 5 and the range widened around it. For 12 to 47
    // it is 30, and 25 to 35 grows to 10 to 50.
    const long long middle = 5 * ((lo + (hi - lo) / 2 + 4) / 5);
    if (lo == hi || middle < hi) {
      bottom = middle - 5;
      top = middle + 5;
      while (bottom > lo || top < hi) {
        bottom -= 5;
        top += 5;
      }
    } else {
      top = middle;
      bottom = middle - 10;
      while (bottom > lo) bottom -= 10;
    }
    // Slides the range up without narrowing it: 0 to 11 first gives -5 to 15, then 0 to 20.
    if (bottom < 0) {
      top -= bottom;
      bottom = 0;
    }
  }
  if (top < bottom) top = bottom;  // maximum below minimum: an empty range

  const long long span = top - bottom;
  // The step is the smallest of 0.25, 0.5, 1, 2, 5, 10 and so on that needs no more than 10 (or 5)
  // divisions. A span of 40 has target 4 and gets step 5.
  const double target = static_cast<double>(span) / (fiveDivisions ? 5.0 : 10.0);
  step = 0.25;
  if (step < target) step = 0.5;
  if (step < target) {
    static constexpr std::array<double, 3> kMantissas = {1, 2, 5};
    double decade = 1.0;
    for (bool found = false; !found; decade *= 10.0) {
      for (double m : kMantissas) {
        step = m * decade;
        if (step >= target) {
          found = true;
          break;
        }
      }
    }
  }
  // Rounding up to whole steps can raise the top: 0 to 7 in five divisions gets step 2 and ends at
  // 8.
  const double divisions = std::ceil(static_cast<double>(span) / step);
  axisMin = static_cast<int>(bottom - shift);
  axisMax = static_cast<int>(static_cast<long long>(divisions * step) + bottom - shift);
}

double GetNextNiceStep(double value) {
  static constexpr std::array<double, 3> kMantissas = {1, 2, 5};
  for (double m : kMantissas)
    if (m / 10.0 > value) return m / 10.0;
  for (double decade = 1.0; decade < 1e300; decade *= 10.0)
    for (double m : kMantissas)
      if (m * decade > value) return m * decade;
  return value;  // beyond every step (infinite or NaN)
}

// --- Largest entries ---

int FindMaxIndexOf64(const int* values) {
  int best = -1;
  int bestValue = 0;
  for (int i = 0; i < 64; ++i) {
    if (values[i] > bestValue) {
      bestValue = values[i];
      best = i;
    }
  }
  return best;
}

// Scans from the end, so among equal maxima the highest index wins, unlike FindMaxIndexOf64. A
// count of zero gives -1.
int FindMaxIndex(int count, const int* values) {
  int best = -1;
  int bestValue = 0;
  for (int i = count - 1; i >= 0; --i) {
    if (values[i] > bestValue) {
      bestValue = values[i];
      best = i;
    }
  }
  return best;
}
