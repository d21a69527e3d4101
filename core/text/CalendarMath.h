// Day and week arithmetic on local times, and the round axis bounds and grid
// steps of the charts. Weekdays are numbered 1 = Sunday .. 7 = Saturday; the
// first day of the week is the current profile's PrefFirstWeekday (0
// Saturday, 1 Sunday, 2 Monday).
#pragma once

#include "platform/SystemTime.h"
#include "platform/Time.h"

// --- Days and weeks ---

// Moves the time by whole calendar days, keeping the time of day across a
// daylight-saving change. Changes date in place and returns it.
CTime& AddDays(CTime& date, int days);
// Whole days from first to second as local dates-and-times (26 hours is 1),
// negative when second is earlier.
int DaysBetween(const CTime& first, const CTime& second);
// The first day of the date's week at the date's time of day; the zero CTime
// for a first-weekday setting other than 0, 1 or 2.
CTime GetStartOfWeek(const CTime& date);
CTime GetStartOfWeek(const CTime& date, int firstWeekday);
// Renumbers a weekday so that sorting follows the user's week: Monday-first
// weeks turn Sunday into 8, Saturday-first weeks Saturday into 0.
void AdjustWeekdayForFirstDay(int& weekday);
void AdjustWeekdayForFirstDay(int& weekday, int firstWeekday);
// The first column of a month calendar for the first-weekday setting, in the
// calendar's numbering (0 Monday .. 6 Sunday): (setting + 5) modulo 7. The
// second form reads the current profile's setting.
int GetCalendarFirstWeekday(int firstWeekday);
int GetCalendarFirstWeekday();
bool IsLeapYear(int year);
// 0 for a month outside 1..12.
int GetDaysInMonth(int month, int year);
// 0-24 become 2000-2024, 25-99 1925-1999; 100 and above stay.
int ExpandTwoDigitYear(int year);
// The calendar date of date with the hour, minute and second of time; also
// stored in result.
CTime CombineDateAndTime(const CTime& date, CTime& result, const CTime& time);
// 00:00:00 local time on the first day of the month. Throws
// std::invalid_argument for a year before 1900 or a month outside 1..12, and
// std::out_of_range when the system cannot represent that moment.
CTime GetMonthStart(int year, int month);
// Year, else month, else day difference (second - first); time of day ignored.
int CompareDates(const SYSTEMTIME& first, const SYSTEMTIME& second);

// --- Axis scales ---

// Axis 0..maximum and grid step for a data maximum, from the fine or the
// coarse table (scaled by powers of ten above 5000).
void GetAxisScale(double maxValue, double& axisMin, double& axisMax, double& step, bool coarse);
// Round integer bounds and a grid step for data between two integers, for
// five or ten divisions. Data of one value below zero get the range of its
// magnitude mirrored (-5: -5..0), never an empty one.
void CalcAxisRange(int minimum, int maximum, int& axisMin, int& axisMax, double& step,
                   bool fiveDivisions);
// The smallest of 0.1, 0.2, 0.5, 1, 2, 5, 10, ... strictly above value.
double GetNextNiceStep(double value);

// --- Largest entries ---

// Index of the largest of 64 values above 0, the first on ties; -1 if none.
int FindMaxIndexOf64(const int* values);
// Index of the largest of count values above 0, the last on ties; -1 if none.
int FindMaxIndex(int count, const int* values);
