#include "platform/LocaleProvider.h"

#include <langinfo.h>
#include <locale.h>

#include <atomic>
#include <string_view>
#include <cstdio>
#include <ctime>
#include <vector>

#include "platform/TextConv.h"

namespace {

constexpr const char* kMonths[12] = {"January", "February", "March",     "April",
                                     "May",     "June",     "July",      "August",
                                     "September", "October", "November", "December"};
constexpr const char* kAbbrevMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr const char* kDays[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                  "Thursday", "Friday", "Saturday"};
constexpr const char* kAbbrevDays[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

std::atomic<const ILocaleProvider*> g_installed{nullptr};

// One piece of a strftime format: literal text, or a conversion with its
// flag ('-', '_', '0', ... or 0) and the raw text it was written as.
struct SFormatToken {
  bool field = false;
  char conversion = 0;
  char flag = 0;
  std::string text;
};

std::vector<SFormatToken> Tokenize(const std::string& format) {
  std::vector<SFormatToken> tokens;
  auto literal = [&tokens](const std::string& text) {
    if (text.empty()) return;
    if (tokens.empty() || tokens.back().field) tokens.push_back({});
    tokens.back().text += text;
  };
  std::size_t i = 0;
  while (i < format.size()) {
    if (format[i] != '%') {
      literal(std::string(1, format[i++]));
      continue;
    }
    std::size_t j = i + 1;
    char flag = 0;
    while (j < format.size() && std::string_view("_-0^#").find(format[j]) != std::string_view::npos)
      flag = format[j++];
    while (j < format.size() && format[j] >= '0' && format[j] <= '9') ++j;
    if (j < format.size() && (format[j] == 'E' || format[j] == 'O')) ++j;
    if (j >= format.size()) {  // a lone '%' at the end stays text
      literal(format.substr(i));
      break;
    }
    if (format[j] == '%') {
      literal("%");
    } else {
      tokens.push_back({true, format[j], flag, format.substr(i, j + 1 - i)});
    }
    i = j + 1;
  }
  return tokens;
}

std::string Join(const std::vector<SFormatToken>& tokens) {
  std::string out;
  for (const auto& t : tokens) {
    if (t.field) {
      out += t.text;
    } else {
      for (char c : t.text) out += c == '%' ? "%%" : std::string(1, c);
    }
  }
  return out;
}

// Replaces the composite conversions (%D, %T, ...) by what they stand for.
std::string Expand(const std::string& format, const std::string& ampmFormat) {
  std::string out;
  for (const auto& t : Tokenize(format)) {
    if (!t.field) {
      out += Join({t});
      continue;
    }
    switch (t.conversion) {
      case 'D': out += "%m/%d/%y"; break;
      case 'F': out += "%Y-%m-%d"; break;
      case 'T': out += "%H:%M:%S"; break;
      case 'R': out += "%H:%M"; break;
      case 'r': {
        // T_FMT_AMPM itself must not lead back here.
        const std::string ampm = ampmFormat.empty() || ampmFormat.find("%r") != std::string::npos
                                     ? std::string("%I:%M:%S %p")
                                     : ampmFormat;
        out += ampm;
        break;
      }
      default: out += t.text; break;
    }
  }
  return out;
}

bool Padded(const SFormatToken& t, bool paddedByDefault) {
  if (t.flag == '-' || t.flag == '_') return false;
  if (t.flag == '0') return true;
  return paddedByDefault;
}

std::tm ToTm(const SYSTEMTIME& st) {
  std::tm tm{};
  tm.tm_year = st.wYear - 1900;
  tm.tm_mon = st.wMonth - 1;
  tm.tm_mday = st.wDay;
  tm.tm_hour = st.wHour;
  tm.tm_min = st.wMinute;
  tm.tm_sec = st.wSecond;
  // The weekday from the date itself (Sakamoto's method), not the caller's.
  static constexpr int kOffsets[12] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  int y = st.wYear - (st.wMonth < 3 ? 1 : 0);
  tm.tm_wday = (y + y / 4 - y / 100 + y / 400 + kOffsets[(st.wMonth + 11) % 12] + st.wDay) % 7;
  static constexpr int kDaysBefore[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
  const bool leap = (st.wYear % 4 == 0 && st.wYear % 100 != 0) || st.wYear % 400 == 0;
  tm.tm_yday = kDaysBefore[(st.wMonth + 11) % 12] + st.wDay - 1 + (leap && st.wMonth > 2 ? 1 : 0);
  tm.tm_isdst = -1;
  return tm;
}

bool ValidDate(const SYSTEMTIME& st) {
  static constexpr int kLength[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (st.wYear < 1601 || st.wYear > 30827 || st.wMonth < 1 || st.wMonth > 12 || st.wDay < 1)
    return false;
  if (st.wDay > kLength[st.wMonth - 1]) return false;
  const bool leap = (st.wYear % 4 == 0 && st.wYear % 100 != 0) || st.wYear % 400 == 0;
  return !(st.wMonth == 2 && st.wDay == 29 && !leap);
}

bool ValidTime(const SYSTEMTIME& st) { return st.wHour < 24 && st.wMinute < 60 && st.wSecond < 60; }

std::string Number(int value, bool twoDigits) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, twoDigits ? "%02d" : "%d", value);
  return buffer;
}

// The long date in the locale's order, e.g. "Friday, April 9, 2010",
// "Freitag, 9. April 2010" (a day-first locale with '.' dates keeps its
// point after the day), "2010 April 9, Friday".
std::string ComposeLongDate(EDateOrder order, const std::string& dateSeparator,
                            const std::string& dayName, const std::string& monthName,
                            const SYSTEMTIME& st) {
  const std::string day = std::to_string(st.wDay);
  const std::string year = std::to_string(st.wYear);
  switch (order) {
    case EDateOrder::DayMonthYear:
      return dayName + ", " + day + (dateSeparator == "." ? "." : "") + " " + monthName + " " + year;
    case EDateOrder::YearMonthDay:
      return year + " " + monthName + " " + day + ", " + dayName;
    case EDateOrder::MonthDayYear:
    default:
      return dayName + ", " + monthName + " " + day + ", " + year;
  }
}

int DayOfWeek(const SYSTEMTIME& st) { return ToTm(st).tm_wday; }

template <typename T>
bool Answer(const std::optional<T>& value, T& out) {
  if (!value) return false;
  out = *value;
  return true;
}

}  // namespace

// --- the provider in use ---------------------------------------------------

const ILocaleProvider& Locale() {
  if (const ILocaleProvider* p = g_installed.load()) return *p;
  static const CSystemLocaleProvider user;
  return user;
}

void SetLocaleProvider(const ILocaleProvider* provider) { g_installed.store(provider); }

const char* EnglishMonthName(int month, bool full) {
  if (month < 1 || month > 12) return "";
  return full ? kMonths[month - 1] : kAbbrevMonths[month - 1];
}

const char* EnglishDayName(int day, bool full) {
  if (day < 0 || day > 6) return "";
  return full ? kDays[day] : kAbbrevDays[day];
}

// --- format analysis ---------------------------------------------------------

std::string DateFormatToPicture(const std::string& format) {
  std::string picture;
  for (const auto& t : Tokenize(Expand(format, ""))) {
    if (!t.field) {
      // Letters are picture letters; literal text with letters is quoted.
      bool letters = false;
      for (unsigned char c : t.text) letters |= (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
      if (!letters && t.text.find('\'') == std::string::npos) {
        picture += t.text;
      } else {
        picture += '\'';
        for (char c : t.text) picture += c == '\'' ? std::string("''") : std::string(1, c);
        picture += '\'';
      }
      continue;
    }
    switch (t.conversion) {
      case 'd': picture += Padded(t, true) ? "dd" : "d"; break;
      case 'e': picture += Padded(t, false) ? "dd" : "d"; break;
      case 'm': picture += Padded(t, true) ? "MM" : "M"; break;
      case 'b':
      case 'h': picture += "MMM"; break;
      case 'B': picture += "MMMM"; break;
      case 'a': picture += "ddd"; break;
      case 'A': picture += "dddd"; break;
      case 'y': picture += "yy"; break;
      case 'Y':
      case 'G': picture += "yyyy"; break;
      default: break;
    }
  }
  return picture;
}

bool AnalyseDateFormat(const std::string& format, SDateFormatInfo& info) {
  const auto tokens = Tokenize(Expand(format, ""));
  int dayAt = -1, monthAt = -1, yearAt = -1, position = 0;
  bool dayZero = false, monthZero = false;
  std::string separator;
  int fieldsSeen = 0;
  for (const auto& t : tokens) {
    if (!t.field) {
      if (fieldsSeen == 1 && separator.empty()) separator = t.text;
      continue;
    }
    const char c = t.conversion;
    if ((c == 'd' || c == 'e') && dayAt < 0) {
      dayAt = position++;
      dayZero = Padded(t, c == 'd');
    } else if ((c == 'm' || c == 'b' || c == 'B' || c == 'h') && monthAt < 0) {
      monthAt = position++;
      monthZero = c == 'm' && Padded(t, true);
    } else if ((c == 'y' || c == 'Y' || c == 'C' || c == 'G') && yearAt < 0) {
      yearAt = position++;
    } else {
      continue;  // a weekday or other field does not count
    }
    ++fieldsSeen;
  }
  if (dayAt < 0 || monthAt < 0 || yearAt < 0) return false;
  info.separator = separator;
  info.dayLeadingZero = dayZero;
  info.monthLeadingZero = monthZero;
  if (yearAt < monthAt && monthAt < dayAt)
    info.order = EDateOrder::YearMonthDay;
  else if (dayAt < monthAt)
    info.order = EDateOrder::DayMonthYear;
  else
    info.order = EDateOrder::MonthDayYear;
  return true;
}

bool AnalyseTimeFormat(const std::string& format, STimeFormatInfo& info) {
  const auto tokens = Tokenize(Expand(format, ""));
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const auto& t = tokens[i];
    if (!t.field) continue;
    const char c = t.conversion;
    if (c != 'H' && c != 'k' && c != 'I' && c != 'l') continue;
    info.uses24Hour = c == 'H' || c == 'k';
    info.hourLeadingZero = Padded(t, c == 'H' || c == 'I');
    info.separator = i + 1 < tokens.size() && !tokens[i + 1].field ? tokens[i + 1].text : "";
    return true;
  }
  return false;
}

// The seconds go with the separator before them ("%H:%M:%S" -> "%H:%M");
// where the fields carry their own units instead ("%Hh%Mm%Ss"), the seconds
// go with the unit after them.
std::string TimeFormatWithoutSeconds(const std::string& format) {
  auto tokens = Tokenize(Expand(format, ""));
  STimeFormatInfo info;
  const bool hasHour = AnalyseTimeFormat(format, info);
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    if (!tokens[i].field || tokens[i].conversion != 'S') continue;
    const auto at = [&tokens](std::size_t k) { return tokens.begin() + static_cast<std::ptrdiff_t>(k); };
    if (i >= 2 && !tokens[i - 1].field && hasHour && tokens[i - 1].text == info.separator) {
      tokens.erase(at(i - 1), at(i + 1));
      break;
    }
    tokens.erase(at(i));
    if (i < tokens.size() && !tokens[i].field) tokens.erase(at(i));
    if (i > 0 && !tokens[i - 1].field && i == tokens.size()) {
      std::string& before = tokens[i - 1].text;
      while (!before.empty() && before.back() == ' ') before.pop_back();
      if (before.empty()) tokens.erase(at(i - 1));
    }
    break;
  }
  return Join(tokens);
}

// --- the user's locale -------------------------------------------------------

CSystemLocaleProvider::CSystemLocaleProvider(const char* name) {
  m_locale = ::newlocale(LC_ALL_MASK, name, static_cast<locale_t>(nullptr));
  // The environment may name a locale the system does not have: the
  // system's own conventions then, rather than no dates at all.
  if (m_locale == nullptr && *name == '\0')
    for (const char* fallback : {"C.UTF-8", "C"})
      if ((m_locale = ::newlocale(LC_ALL_MASK, fallback, static_cast<locale_t>(nullptr))) != nullptr) break;
}

CSystemLocaleProvider::~CSystemLocaleProvider() {
  if (m_locale) ::freelocale(static_cast<locale_t>(m_locale));
}

std::string CSystemLocaleProvider::LangInfo(int item) const {
  if (!m_locale) return "";
  const char* text = ::nl_langinfo_l(static_cast<nl_item>(item), static_cast<locale_t>(m_locale));
  // A locale of another character set gives its own bytes: keep the text.
  return text ? LegacyToUtf8(text) : std::string();
}

std::string CSystemLocaleProvider::Strftime(const std::string& format, const SYSTEMTIME& st) const {
  if (!m_locale || format.empty()) return "";
  const std::tm tm = ToTm(st);
  char buffer[256];
  const std::size_t n =
      ::strftime_l(buffer, sizeof buffer, format.c_str(), &tm, static_cast<locale_t>(m_locale));
  return LegacyToUtf8(std::string_view(buffer, n));
}

std::string CSystemLocaleProvider::DateFormat() const { return Expand(LangInfo(D_FMT), ""); }

std::string CSystemLocaleProvider::TimeFormat() const {
  return Expand(LangInfo(T_FMT), LangInfo(T_FMT_AMPM));
}

bool CSystemLocaleProvider::TimeSeparator(std::string& out) const {
  STimeFormatInfo info;
  if (!AnalyseTimeFormat(TimeFormat(), info) || info.separator.empty()) return false;
  out = info.separator;
  return true;
}

bool CSystemLocaleProvider::DateSeparator(std::string& out) const {
  SDateFormatInfo info;
  if (!AnalyseDateFormat(DateFormat(), info) || info.separator.empty()) return false;
  out = info.separator;
  return true;
}

bool CSystemLocaleProvider::DayLeadingZero(bool& out) const {
  SDateFormatInfo info;
  if (!AnalyseDateFormat(DateFormat(), info)) return false;
  out = info.dayLeadingZero;
  return true;
}

bool CSystemLocaleProvider::MonthLeadingZero(bool& out) const {
  SDateFormatInfo info;
  if (!AnalyseDateFormat(DateFormat(), info)) return false;
  out = info.monthLeadingZero;
  return true;
}

bool CSystemLocaleProvider::HourLeadingZero(bool& out) const {
  STimeFormatInfo info;
  if (!AnalyseTimeFormat(TimeFormat(), info)) return false;
  out = info.hourLeadingZero;
  return true;
}

bool CSystemLocaleProvider::DateOrder(EDateOrder& out) const {
  SDateFormatInfo info;
  if (!AnalyseDateFormat(DateFormat(), info)) return false;
  out = info.order;
  return true;
}

bool CSystemLocaleProvider::Uses24Hour(bool& out) const {
  STimeFormatInfo info;
  if (!AnalyseTimeFormat(TimeFormat(), info)) return false;
  out = info.uses24Hour;
  return true;
}

bool CSystemLocaleProvider::DecimalSeparator(std::string& out) const {
  std::string radix = LangInfo(RADIXCHAR);
  if (radix.empty()) return false;
  out = radix;
  return true;
}

bool CSystemLocaleProvider::ShortDatePicture(std::string& out) const {
  const std::string format = DateFormat();
  SDateFormatInfo info;
  if (!AnalyseDateFormat(format, info)) return false;
  out = DateFormatToPicture(format);
  return true;
}

bool CSystemLocaleProvider::MonthName(int month, bool full, std::string& out) const {
  if (month < 1 || month > 12) return false;
  // The form used when the month is named by itself (a few languages
  // decline the month inside a date).
  std::string name = LangInfo((full ? ALTMON_1 : _NL_ABALTMON_1) + month - 1);
  if (name.empty()) name = LangInfo((full ? MON_1 : ABMON_1) + month - 1);
  if (name.empty()) return false;
  out = name;
  return true;
}

bool CSystemLocaleProvider::DayName(int day, bool full, std::string& out) const {
  if (day < 0 || day > 6) return false;
  std::string name = LangInfo((full ? DAY_1 : ABDAY_1) + day);  // DAY_1 is Sunday
  if (name.empty()) return false;
  out = name;
  return true;
}

bool CSystemLocaleProvider::FormatShortDate(const SYSTEMTIME& st, std::string& out) const {
  if (!ValidDate(st)) return false;
  const std::string text = Strftime(DateFormat(), st);
  if (text.empty()) return false;
  out = text;
  return true;
}

bool CSystemLocaleProvider::FormatLongDate(const SYSTEMTIME& st, std::string& out) const {
  if (!ValidDate(st)) return false;
  SDateFormatInfo info;
  std::string dayName, monthName = LangInfo(MON_1 + st.wMonth - 1);  // the form inside a date
  if (!AnalyseDateFormat(DateFormat(), info) || !DayName(DayOfWeek(st), true, dayName) ||
      monthName.empty())
    return false;
  out = ComposeLongDate(info.order, info.separator, dayName, monthName, st);
  return true;
}

bool CSystemLocaleProvider::FormatTimeOfDay(const SYSTEMTIME& st, bool withSeconds,
                                            std::string& out) const {
  if (!ValidTime(st)) return false;
  std::string format = TimeFormat();
  if (!withSeconds) format = TimeFormatWithoutSeconds(format);
  const std::string text = Strftime(format, st);
  if (text.empty()) return false;
  out = text;
  return true;
}

bool CSystemLocaleProvider::Measurement(EMeasurement& out) const {
  if (!m_locale) return false;
  const char* value =
      ::nl_langinfo_l(_NL_MEASUREMENT_MEASUREMENT, static_cast<locale_t>(m_locale));
  if (!value) return false;
  switch (value[0]) {  // 1 metric, 2 US customary
    case 1: out = EMeasurement::Metric; return true;
    case 2: out = EMeasurement::US; return true;
    default: return false;
  }
}

// --- fixed answers -----------------------------------------------------------

SLocaleAnswers SLocaleAnswers::UnitedStates() {
  SLocaleAnswers a;
  a.timeSeparator = ":";
  a.dateSeparator = "/";
  a.decimalSeparator = ".";
  a.shortDatePicture = "M/d/yyyy";
  a.dayLeadingZero = false;
  a.monthLeadingZero = false;
  a.hourLeadingZero = false;
  a.uses24Hour = false;
  a.dateOrder = EDateOrder::MonthDayYear;
  a.measurement = EMeasurement::US;
  std::array<std::string, 12> months, abbrevMonths;
  for (int m = 0; m < 12; ++m) {
    months[m] = kMonths[m];
    abbrevMonths[m] = kAbbrevMonths[m];
  }
  std::array<std::string, 7> days, abbrevDays;
  for (int d = 0; d < 7; ++d) {
    days[d] = kDays[d];
    abbrevDays[d] = kAbbrevDays[d];
  }
  a.monthNames = months;
  a.abbrevMonthNames = abbrevMonths;
  a.dayNames = days;
  a.abbrevDayNames = abbrevDays;
  return a;
}

SLocaleAnswers SLocaleAnswers::Germany() {
  SLocaleAnswers a = UnitedStates();
  a.dateSeparator = ".";
  a.decimalSeparator = ",";
  a.shortDatePicture = "dd.MM.yyyy";
  a.dayLeadingZero = true;
  a.monthLeadingZero = true;
  a.hourLeadingZero = true;
  a.uses24Hour = true;
  a.dateOrder = EDateOrder::DayMonthYear;
  a.measurement = EMeasurement::Metric;
  return a;
}

bool CFixedLocaleProvider::TimeSeparator(std::string& out) const {
  return Answer(answers.timeSeparator, out);
}
bool CFixedLocaleProvider::DateSeparator(std::string& out) const {
  return Answer(answers.dateSeparator, out);
}
bool CFixedLocaleProvider::DayLeadingZero(bool& out) const {
  return Answer(answers.dayLeadingZero, out);
}
bool CFixedLocaleProvider::MonthLeadingZero(bool& out) const {
  return Answer(answers.monthLeadingZero, out);
}
bool CFixedLocaleProvider::HourLeadingZero(bool& out) const {
  return Answer(answers.hourLeadingZero, out);
}
bool CFixedLocaleProvider::DateOrder(EDateOrder& out) const { return Answer(answers.dateOrder, out); }
bool CFixedLocaleProvider::Uses24Hour(bool& out) const { return Answer(answers.uses24Hour, out); }
bool CFixedLocaleProvider::DecimalSeparator(std::string& out) const {
  return Answer(answers.decimalSeparator, out);
}
bool CFixedLocaleProvider::ShortDatePicture(std::string& out) const {
  return Answer(answers.shortDatePicture, out);
}
bool CFixedLocaleProvider::Measurement(EMeasurement& out) const {
  return Answer(answers.measurement, out);
}

bool CFixedLocaleProvider::MonthName(int month, bool full, std::string& out) const {
  const auto& names = full ? answers.monthNames : answers.abbrevMonthNames;
  if (!names || month < 1 || month > 12) return false;
  out = (*names)[month - 1];
  return true;
}

bool CFixedLocaleProvider::DayName(int day, bool full, std::string& out) const {
  const auto& names = full ? answers.dayNames : answers.abbrevDayNames;
  if (!names || day < 0 || day > 6) return false;
  out = (*names)[day];
  return true;
}

bool CFixedLocaleProvider::FormatShortDate(const SYSTEMTIME& st, std::string& out) const {
  if (!ValidDate(st) || !answers.dateOrder || !answers.dateSeparator || !answers.dayLeadingZero ||
      !answers.monthLeadingZero)
    return false;
  const std::string& sep = *answers.dateSeparator;
  const std::string day = Number(st.wDay, *answers.dayLeadingZero);
  const std::string month = Number(st.wMonth, *answers.monthLeadingZero);
  const std::string year = Number(st.wYear, false);
  switch (*answers.dateOrder) {
    case EDateOrder::DayMonthYear: out = day + sep + month + sep + year; break;
    case EDateOrder::YearMonthDay: out = year + sep + month + sep + day; break;
    case EDateOrder::MonthDayYear: out = month + sep + day + sep + year; break;
  }
  return true;
}

bool CFixedLocaleProvider::FormatLongDate(const SYSTEMTIME& st, std::string& out) const {
  std::string dayName, monthName;
  if (!ValidDate(st) || !answers.dateOrder || !answers.dateSeparator ||
      !DayName(DayOfWeek(st), true, dayName) || !MonthName(st.wMonth, true, monthName))
    return false;
  out = ComposeLongDate(*answers.dateOrder, *answers.dateSeparator, dayName, monthName, st);
  return true;
}

bool CFixedLocaleProvider::FormatTimeOfDay(const SYSTEMTIME& st, bool withSeconds,
                                           std::string& out) const {
  if (!ValidTime(st) || !answers.uses24Hour || !answers.hourLeadingZero || !answers.timeSeparator)
    return false;
  const std::string& sep = *answers.timeSeparator;
  int hour = st.wHour;
  if (!*answers.uses24Hour) hour = hour % 12 == 0 ? 12 : hour % 12;
  out = Number(hour, *answers.hourLeadingZero) + sep + Number(st.wMinute, true);
  if (withSeconds) out += sep + Number(st.wSecond, true);
  if (!*answers.uses24Hour) out += " " + (st.wHour < 12 ? answers.am : answers.pm);
  return true;
}
