// Dates, times, spans and decimal numbers in the user's regional format, and
// the strict parsers for numbers the user types. The conventions come from
// the locale provider (platform/LocaleProvider.h), which reads the user's
// locale explicitly: the process itself keeps LC_NUMERIC at "C", so plain
// printf and strtod work with a point, and only these helpers put in the
// user's separator.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/text/NumberHelpers.h"
#include "platform/SystemTime.h"
#include "platform/Time.h"
#include "platform/WinTypes.h"

// --- Names and patterns ---------------------------------------------------

// Caches the time and date separators (g_timeSeparator, g_dateSeparator) and
// the day, month and hour leading-zero flags. Start-up calls it once.
void InitLocaleFormats();
// Forgets the cache: separators empty, flags off (tests).
void ResetLocaleFormats();
std::string GetLocaleTimeSeparator();  // ":" when the locale cannot tell
std::string GetLocaleDateSeparator();  // "/" when the locale cannot tell
// month 1-12; English when the locale cannot answer.
std::string GetMonthName(int month, bool full);
// day 1 = Sunday .. 7 = Saturday; English when the locale cannot answer.
std::string GetDayName(int day, bool full);
// Date-time-picker formats: "HH:mm:ss" / "H:mm:ss" (by the hour leading-zero
// flag), without seconds "HH:mm" / "H:mm", with the time separator.
std::string GetTimeFieldPattern(bool withSeconds);
// "H:mm" for a 24-hour locale, else "h:mmt".
std::string GetTimeOfDayPattern();
// The short-date picture with a four-letter year ("d/M/yy" -> "d/M/yyyy").
std::string GetShortDatePatternFullYear();

// --- Dates and times ------------------------------------------------------

std::string FormatShortDate(const CTime& time);
std::string FormatSystemTimeShortDate(const SYSTEMTIME& st);
std::string FormatLongDate(const CTime& time);
std::string FormatSystemTimeLongDate(const SYSTEMTIME& st);
// A time of day in the locale's clock; on a 12-hour clock the hour has no
// leading zero, as the editors' time field shows it ("5:02 PM").
std::string FormatTimeOfDay(const CTime& time, bool withSeconds);
// Without seconds: a record's time of day wherever the diary shows or
// prints one, as its editor's time field (which has no seconds) shows it.
std::string FormatTimeOfDayShort(const CTime& time);
std::string FormatDayMonth(int day, int month);        // "05.03", "03/05"
std::string FormatDayMonthName(int day, int month);    // "5 Mar", "Mar 5"
std::string FormatMonthYear(int month, int twoDigitYear);
std::string FormatMonthNameYear(int month, int year);  // "Mar 2010"
// "2010-04-09 10:00:00" in local time.
std::string FormatTimestamp(const CTime& time);
// Local hour, minute and second of the time (each out pointer may be null);
// false when the time cannot be converted.
bool GetTimeOfDayParts(const CTime& time, int* hour, int* minute, int* second);
// The date of `date` at the given local clock time; CTime(0) when the date
// cannot be converted.
CTime MakeDateTime(const CTime& date, int hour, int minute, int second);
// h:mm:ss, or h:mm rounded to the nearest minute (RoundedToMinute); the
// locale's separator and hour leading-zero rule.
std::string FormatTimeSpan(std::int64_t seconds, bool withSeconds);
// A duration shown without its seconds: the nearest whole minute, halves up
// (59:30 is 1:00, 59:29 is 0:59); 0 or more.
std::int64_t RoundedToMinute(std::int64_t seconds);
// m:ss below one hour, h:mm:ss from one hour (hours without leading zero).
std::string FormatTimeSpanCompact(std::int64_t seconds);

// --- Numbers --------------------------------------------------------------

// precision 0: "%g"; above 0: that many decimals; below 0: whole numbers
// (at -precision decimals) without decimals, others with -precision
// decimals. Then the locale's decimal separator. The buffer holds
// kNumberTextSize bytes (core/text/NumberHelpers.h); returns the length.
int FormatLocaleNumberToBuffer(double value, int precision, char* buffer);
std::string FormatLocaleNumber(double value, int precision);
// "%d" of the value, or the empty text for 0 (an export's unset field).
std::string FormatIntOrEmpty(int value);
// FormatLocaleNumber with that precision, or the empty text for 0.
std::string FormatDecimalOrEmpty(float value, int precision);
// Replaces the first '.' of a number text by the locale's decimal separator.
void ApplyLocaleDecimalPoint(std::string& text);
// The text with its first locale decimal separator turned into '.'.
std::string LocaleDecimalToPoint(std::string_view text);
// A number with the locale's (or a plain '.') decimal separator, followed by
// nothing but blanks and tabs. The empty text gives true and 0.
bool ParseLocaleDouble(std::string_view text, double& value);
// decimals 0: the value has no fraction; else value x 10^decimals, rounded
// half away from zero, is a multiple of 10^decimals.
bool IsWholeAtPrecision(int decimals, double value);
// Every character a decimal digit (true for "").
bool IsAllDigits(std::string_view text);

// --- Strict parsers -------------------------------------------------------
// The whole text is one base-10 number with only blanks and tabs around it.
// A result of 0 counts only when the first non-blank character is '0'.
// A value outside the destination type fails. On failure the output is left
// unchanged.

bool ParseInteger(std::string_view text, int& value);
bool ParseFloat(std::string_view text, float& value);  // also fails if not finite as a float
bool ParseUInt(std::string_view text, unsigned& value);
bool ParseShort(std::string_view text, short& value);
bool ParseUShort(std::string_view text, unsigned short& value);
// The type comes from a printf-style format: "%d", "%u" or "%f", with an
// optional size letter after '%': 'b' for a byte (-128..127 or 0..255),
// 'h' for 16 bits, 'l' for 32 bits. The value is stored as one byte, so
// whatever the size letter it must lie within -128..255.
bool ParseByFormat(const char* format, std::string_view text, BYTE& value);

// --- Fractions and quantities ---------------------------------------------
// The serving fractions are the characters U+00BC, U+00BD, U+00BE.

// When the text holds ¼, ½ or ¾ (tested in that order): the whole number
// before it plus the fraction, and true.
bool ParseFraction(std::string_view text, float& value);
// A value with a fraction of exactly .25, .5 or .75: "¾", or "2½" with a
// whole part; false (text untouched) otherwise.
bool FormatFraction(std::string& text, double value);
// A fraction, else a number with the locale's decimal separator parsed
// strictly; on failure the default, and false.
bool ParseQuantity(std::string_view text, float& value, float defaultValue);
// "" for the no-value marker; a fraction; "%g" for whole values; else the
// given decimals; the locale's decimal separator.
std::string FormatQuantity(double value, int decimals, double noValue);
