/*
 * Converts grid cell values to and from text in the user's regional format, around a tagged value
 * that keeps its payload in an integer, a real or a string member according to its type.
 * FormatGridValue and ParseGridValue switch on the type and hand the work to the helpers above
 * them. The parsing helpers report failure by returning false, and ParseGridValue then leaves the
 * type's zero value in place. Separators, date order and time style come from the locale functions
 * at each call, so nothing is cached here.
 */
#include "controls/GridValue.h"

#include <cctype>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <vector>

#include "core/text/LocaleFormat.h"
#include "platform/LocaleProvider.h"
#include "platform/SystemTime.h"
#include "platform/TextConv.h"

namespace {

constexpr std::size_t kMaxInputChars = 127;
constexpr std::int64_t kCyScale = 10000;

// "%.*G" of the value with the user's decimal separator; "" when not finite.
std::string FormatReal(double value, int digits) {
  if (!std::isfinite(value)) return "";
  if (value == 0.0) return "0";  // never "-0"
  char buffer[64];
  // %G drops trailing zeros and turns to an exponent once the number has more whole digits than
  // asked for: with 7 digits, 1234567 prints in full but 12345678 gives "1.234568E+07".
  std::snprintf(buffer, sizeof buffer, "%.*G", digits, value);
  std::string text = buffer;
  ApplyLocaleDecimalPoint(text);
  return text;
}

// Works in integers throughout, so no binary rounding enters: -125000 has the magnitude 125000,
// which splits into 12 and 5000, giving "-12" and ".5000", and trimmed zeros leave "-12.5" before
// the decimal separator is localised.
std::string FormatCurrency(std::int64_t tenThousandths) {
  // The sign is kept apart because the whole part may be 0: -5000 must read "-0.5", and a division
  // alone would lose the minus.
  const bool negative = tenThousandths < 0;
  // The magnitude as unsigned, so the most negative value has one too.
  const std::uint64_t magnitude =
      negative ? 0 - static_cast<std::uint64_t>(tenThousandths) : static_cast<std::uint64_t>(tenThousandths);
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%s%llu", negative ? "-" : "",
                static_cast<unsigned long long>(magnitude / kCyScale));
  std::string text = buffer;
  std::uint64_t fraction = magnitude % kCyScale;
  // The test also bounds the trimming loop: a fraction other than 0 has a digit at which it stops,
  // before the point is reached.
  if (fraction != 0) {
    std::snprintf(buffer, sizeof buffer, ".%04llu", static_cast<unsigned long long>(fraction));
    std::string decimals = buffer;
    while (decimals.back() == '0') decimals.pop_back();
    text += decimals;
    ApplyLocaleDecimalPoint(text);
  }
  return text;
}

std::string FormatDate(DATE value) {
  const COleDateTime date(value);
  const int year = date.GetYear();
  if (year < 0) return "";
  SYSTEMTIME st;
  st.wYear = static_cast<WORD>(year);
  st.wMonth = static_cast<WORD>(date.GetMonth());
  st.wDay = static_cast<WORD>(date.GetDay());
  // COleDateTime counts weekdays from 1 for Sunday, SYSTEMTIME from 0.
  st.wDayOfWeek = static_cast<WORD>(date.GetDayOfWeek() - 1);
  st.wHour = static_cast<WORD>(date.GetHour());
  st.wMinute = static_cast<WORD>(date.GetMinute());
  st.wSecond = static_cast<WORD>(date.GetSecond());
  const bool noDate = st.wYear == 1899 && st.wMonth == 12 && st.wDay == 30;
  const bool noTime = st.wHour == 0 && st.wMinute == 0 && st.wSecond == 0;

  std::string time;
  // When the locale cannot format the time, a plain 24-hour form with two digits per field stands
  // in.
  if (!Locale().FormatTimeOfDay(st, true, time)) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", st.wHour, st.wMinute, st.wSecond);
    time = buffer;
  }
  // Tested before noTime, so the value 0.0, midnight on 1899-12-30, still shows a time instead of
  // an empty cell.
  if (noDate) return time;
  const std::string day = FormatSystemTimeShortDate(st);
  return noTime ? day : day + " " + time;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigitChar(char c) { return c >= '0' && c <= '9'; }

// The result is a view into the caller's characters and must not outlive them.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// Fields of digits (at most 4 each) joined by one of the separators, and
// nothing else; false for any other text.
bool SplitFields(std::string_view text, std::initializer_list<std::string_view> separators,
                 std::vector<int>& numbers, std::vector<std::size_t>* widths = nullptr) {
  numbers.clear();
  if (widths != nullptr) widths->clear();
  std::size_t i = 0;
  while (true) {
    std::size_t end = i;
    while (end < text.size() && IsDigitChar(text[end])) ++end;
    // An empty field fails, which rejects a leading, doubled or trailing separator such as "1//2"
    // or "1/2/". The cap of four digits also keeps atoi within range.
    if (end == i || end - i > 4) return false;
    numbers.push_back(std::atoi(std::string(text.substr(i, end - i)).c_str()));
    if (widths != nullptr) widths->push_back(end - i);
    if (end == text.size()) return true;
    std::size_t skip = 0;
    // The first separator in the list that matches wins. An empty one is passed over because it
    // would match anywhere without moving forward; skip staying 0 therefore means that no
    // separator was found.
    for (std::string_view sep : separators)
      if (!sep.empty() && text.substr(end).starts_with(sep)) {
        skip = sep.size();
        break;
      }
    if (skip == 0) return false;
    i = end + skip;
  }
}

// A date in the locale's order, its fields joined by the locale's date
// separator, '/', '.' or '-', optionally followed by a time "h:mm[:ss]" with
// an optional AM/PM mark; or a time alone (on 1899-12-30).
bool ParseDate(std::string_view text, DATE& out) {
  // Works in three stages: blanks split the text into at most one date, one time and one mark;
  // each part is then turned into numbers; COleDateTime finally judges the whole. The output is
  // written only on success.
  const std::string timeSep = GetLocaleTimeSeparator();
  const std::string dateSep = GetLocaleDateSeparator();
  std::string_view datePart, timePart, mark;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && IsBlank(text[i])) ++i;
    std::size_t end = i;
    while (end < text.size() && !IsBlank(text[end])) ++end;
    std::string_view token = text.substr(i, end - i);
    i = end;
    if (token.empty()) continue;
    // Letters at the end of a token are the AM/PM mark ("10:00PM").
    std::size_t letters = token.size();
    while (letters > 0 && std::isalpha(static_cast<unsigned char>(token[letters - 1]))) --letters;
    // A mark may be attached or stand alone: "10:00PM" leaves "10:00" as the token, while "PM"
    // leaves nothing and the loop moves on. A second mark fails.
    if (letters < token.size()) {
      if (!mark.empty()) return false;
      mark = token.substr(letters);
      token = token.substr(0, letters);
      if (token.empty()) continue;
    }
    // A time carries ':' or the locale's time separator (when that differs
    // from the date separator); otherwise the first field is the date and a
    // second one the time.
    const bool isTime = token.find(':') != std::string_view::npos ||
                        (timeSep != dateSep && token.find(timeSep) != std::string_view::npos) ||
                        !datePart.empty();
    std::string_view& slot = isTime ? timePart : datePart;
    // A part given twice fails. In "1/2/2024 10:00 11:00" the last token counts as a time, and
    // that slot is already taken.
    if (!slot.empty()) return false;
    slot = token;
  }

  int hour = 0, minute = 0, second = 0;
  std::vector<int> numbers;
  if (!timePart.empty()) {
    if (!SplitFields(timePart, {":", timeSep}, numbers) || numbers.size() < 2 || numbers.size() > 3)
      return false;
    hour = numbers[0];
    minute = numbers[1];
    second = numbers.size() == 3 ? numbers[2] : 0;
  }
  if (!mark.empty()) {
    const bool am = EqualsNoCase(mark, "AM") || EqualsNoCase(mark, "A");
    const bool pm = EqualsNoCase(mark, "PM") || EqualsNoCase(mark, "P");
    // A mark needs a time with an hour from 1 to 12, so "13:00 PM" and "0:30 AM" are rejected.
    if ((!am && !pm) || timePart.empty() || hour < 1 || hour > 12) return false;
    // Twelve is the odd hour of the 12-hour clock: "12:30 AM" becomes 0:30, "12:30 PM" stays 12:30
    // and "3:00 PM" becomes 15:00.
    if (am && hour == 12) hour = 0;
    if (pm && hour < 12) hour += 12;
  }

  int year = 1899, month = 12, day = 30;
  if (!datePart.empty()) {
    std::vector<std::size_t> widths;
    if (!SplitFields(datePart, {dateSep, "/", ".", "-"}, numbers, &widths) || numbers.size() != 3)
      return false;
    // Month, day, year stands unless the locale call stores another order.
    EDateOrder order = EDateOrder::MonthDayYear;
    Locale().DateOrder(order);
    std::size_t yearAt = 2;
    switch (order) {
      case EDateOrder::DayMonthYear:
        day = numbers[0], month = numbers[1], year = numbers[2];
        break;
      case EDateOrder::YearMonthDay:
        year = numbers[0], month = numbers[1], day = numbers[2];
        yearAt = 0;
        break;
      default:
        month = numbers[0], day = numbers[1], year = numbers[2];
        break;
    }
    // A two-digit year: 00-29 this century, 30-99 the last one.
    const bool shortYear = widths[yearAt] <= 2;
    // The typed width decides, not the number: "24" becomes 2024 and "85" becomes 1985, while
    // "0024" has four digits and is left as the year 24.
    if (shortYear) year += year < 30 ? 2000 : 1900;
  } else if (timePart.empty()) {
    return false;
  }

  const COleDateTime value(year, month, day, hour, minute, second);
  // Apart from the hour beside a mark, no field has been range-checked so far; month 13 or minute
  // 75 gets this far and depends on this test.
  if (!value.IsValid()) return false;
  out = value.m_dt;
  return true;
}

// A number in the user's notation; false for no number or an empty text.
bool ParseNumber(std::string_view text, double& value) {
  if (Trim(text).empty()) return false;
  return ParseLocaleDouble(text, value);
}

// The number rounded half away from zero when it lies within [low, high].
bool ParseWhole(std::string_view text, double low, double high, std::int64_t& value) {
  double parsed = 0.0;
  if (!ParseNumber(text, parsed)) return false;
  // Adding or subtracting a half before cutting gives 2.5 as 3 and -2.5 as -3.
  const double rounded = parsed < 0 ? std::ceil(parsed - 0.5) : std::floor(parsed + 0.5);
  // The limits apply to the rounded number, so for a 16-bit cell 32767.4 is accepted as 32767 and
  // 32767.5 fails as 32768. The test must precede the cast, since converting a double outside the
  // integer's range is undefined.
  if (rounded < low || rounded > high) return false;
  value = static_cast<std::int64_t>(rounded);
  return true;
}

const char* LanguageOfMessages() {
  // The order follows the precedence of the POSIX locale variables; one that is set but empty is
  // passed over like an unset one.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return value;
  }
  return "";
}

}  // namespace

// --- CGridValue --------------------------------------------------------------

CGridValue CGridValue::Null() { return OfInt(VT_NULL, 0); }
CGridValue CGridValue::I2(short value) { return OfInt(VT_I2, value); }
CGridValue CGridValue::I4(LONG value) { return OfInt(VT_I4, value); }
CGridValue CGridValue::R4(float value) { return OfReal(VT_R4, value); }
CGridValue CGridValue::R8(double value) { return OfReal(VT_R8, value); }
CGridValue CGridValue::Cy(std::int64_t tenThousandths) { return OfInt(VT_CY, tenThousandths); }
CGridValue CGridValue::Date(DATE value) { return OfReal(VT_DATE, value); }
CGridValue CGridValue::Bool(bool value) {
  // Stored as -1 for true, so AsDouble and ChoiceIndex return -1, not 1.
  return OfInt(VT_BOOL, value ? VARIANT_TRUE : VARIANT_FALSE);
}
CGridValue CGridValue::UI1(BYTE value) { return OfInt(VT_UI1, value); }

// Only the integer payload is filled; the other members keep their defaults. The type must be one
// whose getter reads m_int, or the value is out of reach.
CGridValue CGridValue::OfInt(VARTYPE type, std::int64_t value) {
  CGridValue v;
  v.m_vt = type;
  v.m_int = value;
  return v;
}

CGridValue CGridValue::OfReal(VARTYPE type, double value) {
  CGridValue v;
  v.m_vt = type;
  v.m_real = value;
  return v;
}

CGridValue CGridValue::Text(std::string value) {
  CGridValue v;
  v.m_vt = VT_BSTR;
  v.m_text = std::move(value);
  return v;
}

// ParseGridValue puts this value in its output before it parses, so it is also what a failed
// conversion leaves behind.
CGridValue CGridValue::Zero(VARTYPE type) {
  switch (type) {
    case VT_I2: return I2(0);
    case VT_I4: return I4(0);
    case VT_R4: return R4(0.0f);
    case VT_R8: return R8(0.0);
    case VT_CY: return Cy(0);
    case VT_DATE: return Date(0.0);
    case VT_BOOL: return Bool(false);
    case VT_UI1: return UI1(0);
    case VT_BSTR: return Text("");
    case VT_NULL: return Null();
    default: return CGridValue();
  }
}

double CGridValue::AsDouble() const {
  switch (m_vt) {
    case VT_I2:
    case VT_I4:
    case VT_BOOL:
    case VT_UI1:
      return static_cast<double>(m_int);
    case VT_CY:
      // Amounts beyond 2^53 units may lose their last digits here; GetCy gives the exact count.
      return static_cast<double>(m_int) / kCyScale;
    case VT_R4:
    case VT_R8:
    case VT_DATE:
      return m_real;
    default:
      return 0.0;
  }
}

LONG CGridValue::ChoiceIndex() const {
  switch (m_vt) {
    case VT_I2:
    case VT_I4:
    case VT_BOOL:
    case VT_UI1:
      return static_cast<LONG>(m_int);
    case VT_R4:
    case VT_R8: {
      // NaN needs its own test because both range comparisons below are false for it, and the cast
      // would then be undefined.
      if (!std::isfinite(m_real)) return -1;
      // Cutting comes before the range test, so 2147483647.9 still yields 2147483647; 2.9 gives 2
      // and -0.5 gives 0.
      const double whole = std::trunc(m_real);
      if (whole < INT32_MIN || whole > INT32_MAX) return -1;
      return static_cast<LONG>(whole);
    }
    default:
      return -1;
  }
}

bool CGridValue::IsZero() const {
  switch (m_vt) {
    case VT_I2:
    case VT_I4:
    case VT_UI1:
      return m_int == 0;
    case VT_R4:
    case VT_R8:
      return m_real == 0.0;
    default:
      return false;
  }
}

// The type counts even when the numbers agree, so a 16-bit 5 differs from a 32-bit 5. Two empty or
// two null values are equal through the default case, and a NaN real is unequal even to itself.
bool CGridValue::operator==(const CGridValue& other) const {
  if (m_vt != other.m_vt) return false;
  switch (m_vt) {
    case VT_I2:
    case VT_I4:
    case VT_CY:
    case VT_BOOL:
    case VT_UI1:
      return m_int == other.m_int;
    case VT_R4:
    case VT_R8:
    case VT_DATE:
      return m_real == other.m_real;
    case VT_BSTR:
      return m_text == other.m_text;
    default:
      return true;
  }
}

// --- Conversions -------------------------------------------------------------

std::string FormatGridValue(const CGridValue& value) {
  switch (value.Type()) {
    case VT_I2: return std::to_string(value.GetI2());
    case VT_I4: return std::to_string(value.GetI4());
    case VT_UI1: return std::to_string(value.GetUI1());
    // Seven digits hide what widening a float to double exposes: 0.1f becomes about 0.10000000149,
    // which would show at 15 digits.
    case VT_R4: return FormatReal(value.GetR4(), 7);
    case VT_R8: return FormatReal(value.GetR8(), 15);
    case VT_CY: return FormatCurrency(value.GetCy());
    case VT_DATE: return FormatDate(value.GetDate());
    case VT_BOOL: return value.GetBool() != 0 ? "True" : "False";
    case VT_BSTR: return value.GetText();
    default: return "";
  }
}

bool ParseGridValue(std::string_view text, VARTYPE type, CGridValue& out) {
  // The copy is taken before the output is overwritten, so the text may be a view of the output's
  // own string. It also stays alive for the views that Trim makes of it.
  const std::string input = Utf8Left(text, kMaxInputChars);
  out = CGridValue::Zero(type);
  std::int64_t whole = 0;
  double real = 0.0;
  switch (type) {
    case VT_I2:
      if (!ParseWhole(input, SHRT_MIN, SHRT_MAX, whole)) return false;
      out = CGridValue::I2(static_cast<short>(whole));
      return true;
    case VT_I4:
      if (!ParseWhole(input, INT32_MIN, INT32_MAX, whole)) return false;
      out = CGridValue::I4(static_cast<LONG>(whole));
      return true;
    case VT_UI1:
      if (!ParseWhole(input, 0, UCHAR_MAX, whole)) return false;
      out = CGridValue::UI1(static_cast<BYTE>(whole));
      return true;
    case VT_R4:
      // The magnitude is checked as a double, before narrowing: 1E39 fails here instead of being
      // stored as a float.
      if (!ParseNumber(input, real) || std::fabs(real) > FLT_MAX) return false;
      out = CGridValue::R4(static_cast<float>(real));
      return true;
    case VT_R8:
      if (!ParseNumber(input, real)) return false;
      out = CGridValue::R8(real);
      return true;
    case VT_CY: {
      // The largest currency is 922337203685477.5807; beyond it the
      // conversion to 1/10000 units overflows.
      if (!ParseNumber(input, real) || std::fabs(real) >= 922337203685477.0) return false;
      const double scaled = real * kCyScale;
      // Rounds to the nearest 1/10000 unit, halves away from zero: 0.00012 scales to 1.2 and is
      // stored as 1, 0.00018 scales to 1.8 and is stored as 2.
      out = CGridValue::Cy(static_cast<std::int64_t>(scaled < 0 ? std::ceil(scaled - 0.5) : std::floor(scaled + 0.5)));
      return true;
    }
    case VT_DATE: {
      DATE date = 0.0;
      if (!ParseDate(Trim(input), date)) return false;
      out = CGridValue::Date(date);
      return true;
    }
    case VT_BOOL: {
      const std::string_view word = Trim(input);
      if (EqualsNoCase(word, "True")) {
        out = CGridValue::Bool(true);
        return true;
      }
      // The output already holds false from the zero value set at the top.
      if (EqualsNoCase(word, "False")) return true;
      if (!ParseNumber(word, real)) return false;
      out = CGridValue::Bool(real != 0.0);
      return true;
    }
    case VT_BSTR:
      out = CGridValue::Text(input);
      return true;
    default:
      // Empty, null and unknown types cannot be typed in, whatever the text.
      return false;
  }
}

bool IsUserLanguageEnglish() {
  const std::string_view language = LanguageOfMessages();
  // "C" must stand alone or be followed by '.' or '@', as in "C.UTF-8", so that longer names
  // starting with the same letter are not taken for it.
  if (language.empty() || language == "POSIX" || language == "C" || language.starts_with("C.") ||
      language.starts_with("C@"))
    return true;
  // Only the first two letters count, so "en_GB.UTF-8" and "EN" both match; the length test guards
  // the indexing.
  return language.size() >= 2 && std::tolower(static_cast<unsigned char>(language[0])) == 'e' &&
         std::tolower(static_cast<unsigned char>(language[1])) == 'n';
}
