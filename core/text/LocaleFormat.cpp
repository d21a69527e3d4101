/*
 * Formats dates, times, spans and numbers in the user's locale and parses typed numbers back.
 * InitLocaleFormats stores the separators in the global strings and the leading-zero flags in
 * g_cache; until it runs, or after ResetLocaleFormats, the formatters use ":" and "/" and no
 * leading zeros. Names, date order, clock type and decimal separator are asked from the locale
 * provider on each call instead. Numbers are built with a point that is swapped for the locale's
 * separator last, and parsing swaps it back first. The parsers return false on bad text and, apart
 * from ParseQuantity with its default, leave the output untouched.
 */
#include "core/text/LocaleFormat.h"

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/system/GlobalState.h"
#include "core/text/NumberHelpers.h"
#include "platform/LocaleProvider.h"
#include "platform/TextConv.h"

namespace {

// The leading-zero flags InitLocaleFormats caches beside the separators.
struct SLocaleCache {
  bool dayLeadingZero = false;
  bool monthLeadingZero = false;
  bool hourLeadingZero = false;
};
// Written only by InitLocaleFormats and ResetLocaleFormats.
SLocaleCache g_cache;

// Entries pair up by index with kFractionValues. They are strings, not chars, because each sign
// takes more than one byte in UTF-8.
constexpr std::string_view kFractionChars[3] = {"\u00BC", "\u00BD", "\u00BE"};
constexpr float kFractionValues[3] = {0.25f, 0.5f, 0.75f};

// The cached separators, with the usual ones before start-up has filled them.
const std::string& TimeSep() {
  // Static because the function returns a reference, which must outlive the call.
  static const std::string colon = ":";
  return g_timeSeparator.empty() ? colon : g_timeSeparator;
}
const std::string& DateSep() {
  static const std::string slash = "/";
  return g_dateSeparator.empty() ? slash : g_dateSeparator;
}

EDateOrder DateOrder() {
  EDateOrder order = EDateOrder::MonthDayYear;
  return Locale().DateOrder(order) ? order : EDateOrder::MonthDayYear;
}

std::string DecimalSeparator() {
  std::string sep;
  // The result is never empty. LocaleDecimalToPoint relies on this: an empty separator would be
  // found at position 0 and put a point in front of the number.
  return Locale().DecimalSeparator(sep) && !sep.empty() ? sep : std::string(".");
}

std::string TwoOrOne(int value, bool twoDigits) {
  return FormatNumberText(twoDigits ? "%02d" : "%d", value);
}

// The text without the blanks and tabs around it.
std::string_view TrimBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  // Blank text gives an empty view, which the parsers then refuse.
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A base-10 whole number ([+-]digits, '-' only when allowed) with blanks and
// tabs around it, within [min, max]; zero only when written with a leading
// '0' digit.
bool ParseWhole(std::string_view text, long long min, long long max, bool allowMinus,
                long long& value) {
  // The copy supplies the terminating NUL that strtoll needs.
  const std::string number(TrimBlanks(text));
  if (number.empty()) return false;
  std::size_t i = 0;
  // A '-' that is not allowed is not skipped here, so the digit check below rejects it.
  if (number[0] == '+' || (allowMinus && number[0] == '-')) i = 1;
  if (i >= number.size()) return false;
  for (std::size_t k = i; k < number.size(); ++k)
    if (!IsDigit(number[k])) return false;
  // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would
  // otherwise make a good number fail.
  errno = 0;
  char* end = nullptr;
  const long long parsed = std::strtoll(number.c_str(), &end, 10);
  if (errno == ERANGE || end != number.c_str() + number.size()) return false;
  if (parsed < min || parsed > max) return false;
  // "0" and "00" pass, "+0" and "-0" do not.
  if (parsed == 0 && number[0] != '0') return false;
  value = parsed;
  return true;
}

// A decimal number (digits, point, exponent; no hexadecimal, infinity or
// NaN) filling the whole text; `text` is NUL-terminated.
bool ParseDecimal(const std::string& text, double& value) {
  if (text.empty()) return false;
  for (char c : text)
    if (!IsDigit(c) && c != '.' && c != '+' && c != '-' && c != 'e' && c != 'E') return false;
  char* end = nullptr;
  errno = 0;
  const double parsed = std::strtod(text.c_str(), &end);
  // The character check still lets through malformed mixes such as "1.2.3" or "1e"; strtod stops
  // early on those, so end falls short of the text.
  if (end != text.c_str() + text.size()) return false;
  // A number too large for a double, such as "1e999", comes back as infinity and is refused here.
  if (!std::isfinite(parsed)) return false;
  value = parsed;
  return true;
}

}  // namespace

// --- Names and patterns ------------------------------------------------------

void InitLocaleFormats() {
  // These two getters ask the provider, not the cached strings, so calling this again picks up
  // changed settings.
  g_timeSeparator = GetLocaleTimeSeparator();
  g_dateSeparator = GetLocaleDateSeparator();
  const ILocaleProvider& locale = Locale();
  bool flag = false;
  // The flag is read only when the query succeeds, so a value left by an earlier query cannot slip
  // in.
  g_cache.dayLeadingZero = locale.DayLeadingZero(flag) && flag;
  g_cache.monthLeadingZero = locale.MonthLeadingZero(flag) && flag;
  g_cache.hourLeadingZero = locale.HourLeadingZero(flag) && flag;
}

// Empty separators make TimeSep and DateSep fall back to ":" and "/".
void ResetLocaleFormats() {
  g_timeSeparator.clear();
  g_dateSeparator.clear();
  g_cache = SLocaleCache{};
}

// Separators are at most 8 characters, as the cache always held them.
std::string GetLocaleTimeSeparator() {
  std::string sep;
  if (!Locale().TimeSeparator(sep) || sep.empty()) return ":";
  return Utf8Left(sep, 7);
}

std::string GetLocaleDateSeparator() {
  std::string sep;
  if (!Locale().DateSeparator(sep) || sep.empty()) return "/";
  return Utf8Left(sep, 7);
}

std::string GetMonthName(int month, bool full) {
  std::string name;
  if (Locale().MonthName(month, full, name) && !name.empty()) return Utf8Left(name, 63);
  return EnglishMonthName(month, full);
}

// Days count from 1 here, but the provider and the English fallback take an index from 0, hence
// day - 1.
std::string GetDayName(int day, bool full) {
  std::string name;
  if (Locale().DayName(day - 1, full, name) && !name.empty()) return Utf8Left(name, 63);
  return EnglishDayName(day - 1, full);
}

// With a leading-zero hour and ":" this gives "HH:mm" or "HH:mm:ss".
std::string GetTimeFieldPattern(bool withSeconds) {
  std::string pattern = g_cache.hourLeadingZero ? "HH" : "H";
  pattern += TimeSep() + "mm";
  if (withSeconds) pattern += TimeSep() + "ss";
  return pattern;
}

// A failed clock query counts as a 12-hour clock. FormatTimeOfDay recognises that clock by the 't'
// in this pattern, so the letter must stay if the pattern is changed.
std::string GetTimeOfDayPattern() {
  bool h24 = false;
  if (Locale().Uses24Hour(h24) && h24) return "H" + TimeSep() + "mm";
  return "h" + TimeSep() + "mmt";
}

// The year part widened to four letters. A part that already has more than
// two letters becomes four letters as well, so the picker always shows the
// whole year.
std::string GetShortDatePatternFullYear() {
  std::string picture;
  if (!Locale().ShortDatePicture(picture)) return "";
  picture = Utf8Left(picture, 63);
  bool quoted = false;
  for (std::size_t i = 0; i < picture.size(); ++i) {
    // Text between apostrophes is literal, so a 'y' inside it is not the year. A doubled
    // apostrophe toggles twice and changes nothing.
    if (picture[i] == '\'') quoted = !quoted;
    if (quoted || picture[i] != 'y') continue;
    std::size_t end = i;
    while (end < picture.size() && picture[end] == 'y') ++end;
    // Only the first run of 'y' is replaced: for "dd.MM.yy" it spans positions 6 to 8, giving
    // "dd.MM.yyyy". A picture without a year part is returned unchanged.
    return picture.substr(0, i) + "yyyy" + picture.substr(end);
  }
  return picture;
}

// --- Dates and times ---------------------------------------------------------

std::string FormatSystemTimeShortDate(const SYSTEMTIME& st) {
  std::string text;
  return Locale().FormatShortDate(st, text) ? Utf8Left(text, 31) : std::string();
}

std::string FormatShortDate(const CTime& time) {
  SYSTEMTIME st;
  // A time that cannot be converted gives an empty text, as in the other CTime formatters.
  return GetAsSystemTime(time, st) ? FormatSystemTimeShortDate(st) : std::string();
}

std::string FormatSystemTimeLongDate(const SYSTEMTIME& st) {
  std::string text;
  return Locale().FormatLongDate(st, text) ? Utf8Left(text, 127) : std::string();
}

std::string FormatLongDate(const CTime& time) {
  SYSTEMTIME st;
  return GetAsSystemTime(time, st) ? FormatSystemTimeLongDate(st) : std::string();
}

// The provider writes the time and only a leading zero of the hour is then removed on a 12-hour
// clock. The second character must be a digit too, so "05:02 PM" loses its zero but an hour
// written as a single "0" keeps it.
std::string FormatTimeOfDay(const CTime& time, bool withSeconds) {
  SYSTEMTIME st;
  std::string text;
  if (!GetAsSystemTime(time, st) || !Locale().FormatTimeOfDay(st, withSeconds, text)) return "";
  // A 12-hour clock writes its hour as the editors' time field shows it,
  // without a leading zero ("5:02 PM", never "05:02 PM" beside it).
  if (GetTimeOfDayPattern().find('t') != std::string::npos && text.size() > 1 && text[0] == '0' &&
      text[1] >= '0' && text[1] <= '9')
    text.erase(0, 1);
  return Utf8Left(text, 127);
}

std::string FormatTimeOfDayShort(const CTime& time) { return FormatTimeOfDay(time, false); }

std::string FormatDayMonth(int day, int month) {
  const std::string d = TwoOrOne(day, g_cache.dayLeadingZero);
  const std::string m = TwoOrOne(month, g_cache.monthLeadingZero);
  // Only the day-month-year order puts the day first; year-first locales get the month first, as
  // month-day-year ones do. 5 March is "5/3" or "3/5".
  return DateOrder() == EDateOrder::DayMonthYear ? d + DateSep() + m : m + DateSep() + d;
}

std::string FormatDayMonthName(int day, int month) {
  const std::string name = GetMonthName(month, false);
  // The day has no leading zero beside a month name, whatever the cached flag says.
  const std::string d = std::to_string(day);
  return DateOrder() == EDateOrder::DayMonthYear ? d + " " + name : name + " " + d;
}

std::string FormatMonthYear(int month, int twoDigitYear) {
  const std::string m = TwoOrOne(month, g_cache.monthLeadingZero);
  // Two digits are a minimum, so 5 becomes "05" but a four-digit year would not be shortened; the
  // caller passes the year already reduced.
  const std::string y = TwoOrOne(twoDigitYear, true);
  return DateOrder() == EDateOrder::YearMonthDay ? y + DateSep() + m : m + DateSep() + y;
}

std::string FormatMonthNameYear(int month, int year) {
  return GetMonthName(month, false) + " " + std::to_string(year);
}

std::string FormatTimestamp(const CTime& time) {
  SYSTEMTIME st;
  if (!GetAsSystemTime(time, st)) return "";
  char buffer[64];
  // The layout is fixed and ignores the locale and the cached separators. The buffer would hold
  // even six five-digit WORD values with their separators.
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", st.wYear, st.wMonth,
                st.wDay, st.wHour, st.wMinute, st.wSecond);
  return buffer;
}

// Each output pointer may be null, and none is written when the conversion fails.
bool GetTimeOfDayParts(const CTime& time, int* hour, int* minute, int* second) {
  SYSTEMTIME st;
  if (!GetAsSystemTime(time, st)) return false;
  if (hour) *hour = st.wHour;
  if (minute) *minute = st.wMinute;
  if (second) *second = st.wSecond;
  return true;
}

CTime MakeDateTime(const CTime& date, int hour, int minute, int second) {
  SYSTEMTIME st;
  if (!GetAsSystemTime(date, st)) return CTime(0);
  // Built from the local date parts, so the result has the requested clock time even on a day when
  // the clocks change.
  const CTime result(st.wYear, st.wMonth, st.wDay, hour, minute, second);
  return result.IsValid() ? result : CTime(0);
}

// A negative span shows as its size with a minus sign in front.
std::string FormatTimeSpan(std::int64_t seconds, bool withSeconds) {
  if (seconds < 0) {
    // INT64_MIN has no positive counterpart, so it is shown one second smaller instead of
    // overflowing.
    const std::int64_t size = seconds == INT64_MIN ? INT64_MAX : -seconds;
    return "-" + FormatTimeSpan(size, withSeconds);
  }
  char buffer[64];
  const char* hourFormat = g_cache.hourLeadingZero ? "%02lld" : "%lld";
  // Rounding comes before the split into hours and minutes so that a carry reaches the hours: 3599
  // seconds become 3600 and show as "1:00".
  if (!withSeconds) seconds = RoundedToMinute(seconds);
  // Hours do not wrap at a day: 90000 seconds give 25 hours.
  std::snprintf(buffer, sizeof buffer, hourFormat, static_cast<long long>(seconds / 3600));
  std::string text = buffer;
  text += TimeSep() + TwoOrOne(static_cast<int>(seconds / 60 % 60), true);
  if (withSeconds) text += TimeSep() + TwoOrOne(static_cast<int>(seconds % 60), true);
  return text;
}

std::int64_t RoundedToMinute(std::int64_t seconds) {
  if (seconds <= 0) return 0;
  // Half a minute rounds up: 89 gives 60 and 90 gives 120. Within 30 of the largest value the
  // addition would overflow, so such a value is only cut down to the full minute.
  const std::int64_t up = seconds > INT64_MAX - 30 ? seconds : seconds + 30;
  return up - up % 60;
}

std::string FormatTimeSpanCompact(std::int64_t seconds) {
  if (seconds < 0) {
    const std::int64_t size = seconds == INT64_MIN ? INT64_MAX : -seconds;
    return "-" + FormatTimeSpanCompact(size);
  }
  const std::string sep = TimeSep();
  const std::string ss = TwoOrOne(static_cast<int>(seconds % 60), true);
  // Below an hour the text is minutes and seconds, 125 giving "2:05"; from an hour on the hours
  // come in front, 3725 giving "1:02:05". The first part is never padded.
  if (seconds < 3600) return std::to_string(seconds / 60) + sep + ss;
  return std::to_string(seconds / 3600) + sep + TwoOrOne(static_cast<int>(seconds / 60 % 60), true) +
         sep + ss;
}

// --- Numbers -----------------------------------------------------------------

std::string FormatIntOrEmpty(int value) {
  return value == 0 ? std::string() : std::to_string(value);
}

std::string FormatDecimalOrEmpty(float value, int precision) {
  return value == 0 ? std::string() : FormatLocaleNumber(value, precision);
}

std::string FormatLocaleNumber(double value, int precision) {
  std::string text;
  if (precision == 0) {
    text = FormatNumberText("%g", value);
  } else if (precision > 0) {
    text = FormatFixedDecimals(value, precision);
  } else if (IsWholeAtPrecision(-precision, value)) {
    text = FormatNumberText("%d", RoundToInt(value));
  } else {
    text = FormatFixedDecimals(value, -precision);
  }
  ApplyLocaleDecimalPoint(text);
  // The cut leaves one byte of kNumberTextSize free for the NUL that FormatLocaleNumberToBuffer
  // adds.
  return std::string(Utf8CutBytes(text, kNumberTextSize - 1));
}

// The buffer must have room for kNumberTextSize bytes. The returned length does not count the NUL,
// which is added by hand because string::copy writes none.
int FormatLocaleNumberToBuffer(double value, int precision, char* buffer) {
  const std::string text = FormatLocaleNumber(value, precision);
  text.copy(buffer, text.size());
  buffer[text.size()] = '\0';
  return static_cast<int>(text.size());
}

std::string LocaleDecimalToPoint(std::string_view text) {
  std::string copy(text);
  const std::string sep = DecimalSeparator();
  if (sep != ".") {
    // Only the first separator is replaced: with a comma locale "3,5" becomes "3.5", while "1,2,3"
    // becomes "1.2,3", which the parsers refuse. A number typed with a point still works.
    const auto at = copy.find(sep);
    if (at != std::string::npos) copy.replace(at, sep.size(), ".");
  }
  return copy;
}

void ApplyLocaleDecimalPoint(std::string& text) {
  const std::string sep = DecimalSeparator();
  if (sep == ".") return;
  const auto at = text.find('.');
  if (at != std::string::npos) text.replace(at, 1, sep);
}

// The rule is strtod's: leading blanks, a number, then only blanks
// and tabs. Infinity, NaN and hexadecimal texts are refused: they are no
// number a user means to store.
bool ParseLocaleDouble(std::string_view text, double& value) {
  const std::string copy = LocaleDecimalToPoint(text);
  std::size_t start = copy.find_first_not_of(" \t");
  // Blank text is a successful 0 here, whereas ParseFloat refuses it.
  if (start == std::string::npos) {
    value = 0.0;
    return true;
  }
  std::size_t end = copy.find_last_not_of(" \t") + 1;
  double parsed = 0.0;
  if (!ParseDecimal(copy.substr(start, end - start), parsed)) return false;
  value = parsed;
  return true;
}

bool IsWholeAtPrecision(int decimals, double value) {
  if (!std::isfinite(value)) return false;
  // Without decimals the test is exact: 2.999 is not whole.
  if (decimals <= 0) return value == std::trunc(value);
  // Rounded on the decimal digits, as the text shows them: 2.995 at two
  // decimals is 3, not the 2.99 of its binary value.
  const double rounded = RoundToDecimals(value, decimals);
  return rounded == std::trunc(rounded);
}

// Empty text also gives true, since no character fails the test.
bool IsAllDigits(std::string_view text) {
  for (char c : text)
    if (!IsDigit(c)) return false;
  return true;
}

// --- Strict parsers ----------------------------------------------------------

bool ParseInteger(std::string_view text, int& value) {
  long long v = 0;
  if (!ParseWhole(text, INT_MIN, INT_MAX, true, v)) return false;
  value = static_cast<int>(v);
  return true;
}

bool ParseFloat(std::string_view text, float& value) {
  const std::string number(TrimBlanks(text));
  double parsed = 0.0;
  if (!ParseDecimal(number, parsed)) return false;
  // Checked while still a double, because converting a value outside the float range is undefined.
  if (std::fabs(parsed) > static_cast<double>(FLT_MAX)) return false;
  // "1e-60" becomes 0 here and is then refused, while "0.0" passes because it starts with '0'.
  const float f = static_cast<float>(parsed);
  // The zero test on the float: a tiny value that a float cannot hold is
  // no zero the user wrote.
  if (f == 0.0f && number[0] != '0') return false;
  value = f;
  return true;
}

bool ParseUInt(std::string_view text, unsigned& value) {
  long long v = 0;
  if (!ParseWhole(text, 0, UINT_MAX, false, v)) return false;
  value = static_cast<unsigned>(v);
  return true;
}

bool ParseShort(std::string_view text, short& value) {
  long long v = 0;
  if (!ParseWhole(text, SHRT_MIN, SHRT_MAX, true, v)) return false;
  value = static_cast<short>(v);
  return true;
}

bool ParseUShort(std::string_view text, unsigned short& value) {
  long long v = 0;
  if (!ParseWhole(text, 0, USHRT_MAX, false, v)) return false;
  value = static_cast<unsigned short>(v);
  return true;
}

// The value lands in one byte, so only -128..255 can be stored whatever the
// size letter says; a larger value fails rather than keep its low byte
// (300 would read back as 44).
bool ParseByFormat(const char* format, std::string_view text, BYTE& value) {
  if (!format) return false;
  // Only the first conversion counts, with at most one size letter. A width as in "%3d" reaches
  // the default case and fails.
  const char* p = std::strchr(format, '%');
  if (!p) return false;
  ++p;
  char size = 0;
  if (*p == 'h' || *p == 'l' || *p == 'b') size = *p++;
  long long min = -128, max = 255;
  switch (*p) {
    case 'd':
    case 'i':
      // Without 'b' a signed format also takes 128..255, so "-1" and "255" both store the byte
      // 255.
      if (size == 'b') max = 127;
      break;
    case 'u':
      min = 0;
      break;
    case 'f': {
      float f = 0.0f;
      // The open bounds match the truncation that follows: -128.9 becomes -128 and 255.9 becomes
      // 255, both of which fit.
      if (!ParseFloat(text, f) || f <= -129.0f || f >= 256.0f) return false;
      value = static_cast<BYTE>(static_cast<int>(f));  // truncated, as a C conversion does
      return true;
    }
    default:
      return false;
  }
  long long v = 0;
  if (!ParseWhole(text, min, max, min < 0, v)) return false;
  value = static_cast<BYTE>(v & 0xFF);
  return true;
}

// --- Fractions and quantities ------------------------------------------------

bool ParseFraction(std::string_view text, float& value) {
  for (int i = 0; i < 3; ++i) {
    if (text.find(kFractionChars[i]) == std::string_view::npos) continue;
    const std::string copy(text);
    errno = 0;
    // strtol reads the whole number in front of the sign, so "2½" gives 2.5. With no digits it
    // returns 0, which makes "½" alone 0.5.
    long whole = std::strtol(copy.c_str(), nullptr, 10);
    if (errno == ERANGE) return false;
    value = static_cast<float>(whole) + kFractionValues[i];
    return true;
  }
  return false;
}

bool FormatFraction(std::string& text, double value) {
  double whole = 0.0;
  // modf gives the fraction the sign of the value, so negative values match none of the three and
  // return false.
  const double fraction = std::modf(value, &whole);
  for (int i = 0; i < 3; ++i) {
    // Exact comparison works because quarters and halves have exact binary values.
    if (fraction != static_cast<double>(kFractionValues[i])) continue;
    if (whole == 0.0) {
      text = std::string(kFractionChars[i]);
    } else {
      // The conversion to int below is defined only within this range; a larger value leaves text
      // untouched.
      if (std::fabs(whole) > INT_MAX) return false;
      text = std::to_string(static_cast<int>(whole)) + std::string(kFractionChars[i]);
    }
    return true;
  }
  return false;
}

bool ParseQuantity(std::string_view text, float& value, float defaultValue) {
  // The fraction signs must be tried first, since ParseFloat refuses any text that contains one.
  // Blank text fails both attempts and ends with the default.
  if (ParseFraction(text, value)) return true;
  if (ParseFloat(LocaleDecimalToPoint(text), value)) return true;
  value = defaultValue;
  return false;
}

std::string FormatQuantity(double value, int decimals, double noValue) {
  // An exact comparison, so noValue must be the very value the caller uses as its marker.
  if (value == noValue) return "";
  std::string text;
  // A fraction sign takes precedence over decimals: 2.5 becomes "2½" for any decimals value, a
  // form ParseQuantity reads back.
  if (FormatFraction(text, value)) return text;
  if (IsWholeAtPrecision(0, value))
    text = FormatNumberText("%g", value);
  else
    text = FormatFixedDecimals(value, decimals);
  ApplyLocaleDecimalPoint(text);
  return text;
}
