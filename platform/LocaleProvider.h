// The user's regional conventions: separators, leading zeros, date order,
// 12/24-hour clock, decimal separator, date and time texts, names and the
// measurement system. The real provider reads the user's locale (the LANG /
// LC_* environment) explicitly, never through the process locale, whose
// LC_NUMERIC stays "C". Tests install a provider with fixed answers.
//
// Every query answers false when the locale cannot tell; the caller then
// keeps its own default.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "platform/SystemTime.h"

enum class EDateOrder { MonthDayYear = 0, DayMonthYear = 1, YearMonthDay = 2 };
enum class EMeasurement { Metric = 0, US = 1 };

class ILocaleProvider {
 public:
  virtual ~ILocaleProvider() = default;

  virtual bool TimeSeparator(std::string& out) const = 0;
  virtual bool DateSeparator(std::string& out) const = 0;
  virtual bool DayLeadingZero(bool& out) const = 0;
  virtual bool MonthLeadingZero(bool& out) const = 0;
  virtual bool HourLeadingZero(bool& out) const = 0;
  virtual bool DateOrder(EDateOrder& out) const = 0;
  virtual bool Uses24Hour(bool& out) const = 0;
  virtual bool DecimalSeparator(std::string& out) const = 0;
  // The short date as a picture: d, dd, M, MM, yy, yyyy and literal text.
  virtual bool ShortDatePicture(std::string& out) const = 0;
  // month 1-12.
  virtual bool MonthName(int month, bool full, std::string& out) const = 0;
  // day 0 = Sunday .. 6 = Saturday.
  virtual bool DayName(int day, bool full, std::string& out) const = 0;
  virtual bool FormatShortDate(const SYSTEMTIME& st, std::string& out) const = 0;
  virtual bool FormatLongDate(const SYSTEMTIME& st, std::string& out) const = 0;
  virtual bool FormatTimeOfDay(const SYSTEMTIME& st, bool withSeconds, std::string& out) const = 0;
  virtual bool Measurement(EMeasurement& out) const = 0;
};

// The provider in use: the installed one, else the user's locale (read once,
// on first use).
const ILocaleProvider& Locale();
// Installs a provider (not owned); nullptr goes back to the user's locale.
void SetLocaleProvider(const ILocaleProvider* provider);

// The user's locale through newlocale/nl_langinfo_l/strftime_l. `name` ""
// means the environment's choice (LC_ALL, LC_TIME/LC_NUMERIC/..., LANG),
// or the "C" conventions when the system does not have the locale it names.
// Any other name the system does not have answers every query with false.
class CSystemLocaleProvider : public ILocaleProvider {
 public:
  explicit CSystemLocaleProvider(const char* name = "");
  ~CSystemLocaleProvider() override;
  CSystemLocaleProvider(const CSystemLocaleProvider&) = delete;
  CSystemLocaleProvider& operator=(const CSystemLocaleProvider&) = delete;

  bool IsOpen() const { return m_locale != nullptr; }

  bool TimeSeparator(std::string& out) const override;
  bool DateSeparator(std::string& out) const override;
  bool DayLeadingZero(bool& out) const override;
  bool MonthLeadingZero(bool& out) const override;
  bool HourLeadingZero(bool& out) const override;
  bool DateOrder(EDateOrder& out) const override;
  bool Uses24Hour(bool& out) const override;
  bool DecimalSeparator(std::string& out) const override;
  bool ShortDatePicture(std::string& out) const override;
  bool MonthName(int month, bool full, std::string& out) const override;
  bool DayName(int day, bool full, std::string& out) const override;
  bool FormatShortDate(const SYSTEMTIME& st, std::string& out) const override;
  bool FormatLongDate(const SYSTEMTIME& st, std::string& out) const override;
  bool FormatTimeOfDay(const SYSTEMTIME& st, bool withSeconds, std::string& out) const override;
  bool Measurement(EMeasurement& out) const override;

 private:
  std::string LangInfo(int item) const;
  std::string Strftime(const std::string& format, const SYSTEMTIME& st) const;
  std::string DateFormat() const;  // D_FMT with %D, %F, %x expanded
  std::string TimeFormat() const;  // T_FMT with %T, %R, %r expanded

  void* m_locale = nullptr;  // locale_t
};

// Fixed answers, for tests and for a program that wants set conventions.
// A field left empty makes its query fail.
struct SLocaleAnswers {
  std::optional<std::string> timeSeparator, dateSeparator, decimalSeparator, shortDatePicture;
  std::optional<bool> dayLeadingZero, monthLeadingZero, hourLeadingZero, uses24Hour;
  std::optional<EDateOrder> dateOrder;
  std::optional<EMeasurement> measurement;
  std::optional<std::array<std::string, 12>> monthNames, abbrevMonthNames;
  std::optional<std::array<std::string, 7>> dayNames, abbrevDayNames;  // from Sunday
  std::string am = "AM", pm = "PM";

  // Typical answers: English names, ":" and "." separators; US month-first
  // "/" dates on a 12-hour clock, or German day-first "." dates on a
  // 24-hour clock with a "," decimal separator.
  static SLocaleAnswers UnitedStates();
  static SLocaleAnswers Germany();
};

// Answers from SLocaleAnswers. Date and time texts are composed from the
// answers: the short date by order, separator and leading zeros with a
// four-digit year; the time by the clock, the hour leading zero and the
// separator ("h:mm:ss AM" on a 12-hour clock); the long date from the names.
class CFixedLocaleProvider : public ILocaleProvider {
 public:
  CFixedLocaleProvider() = default;
  explicit CFixedLocaleProvider(SLocaleAnswers answers) : answers(std::move(answers)) {}

  SLocaleAnswers answers;

  bool TimeSeparator(std::string& out) const override;
  bool DateSeparator(std::string& out) const override;
  bool DayLeadingZero(bool& out) const override;
  bool MonthLeadingZero(bool& out) const override;
  bool HourLeadingZero(bool& out) const override;
  bool DateOrder(EDateOrder& out) const override;
  bool Uses24Hour(bool& out) const override;
  bool DecimalSeparator(std::string& out) const override;
  bool ShortDatePicture(std::string& out) const override;
  bool MonthName(int month, bool full, std::string& out) const override;
  bool DayName(int day, bool full, std::string& out) const override;
  bool FormatShortDate(const SYSTEMTIME& st, std::string& out) const override;
  bool FormatLongDate(const SYSTEMTIME& st, std::string& out) const override;
  bool FormatTimeOfDay(const SYSTEMTIME& st, bool withSeconds, std::string& out) const override;
  bool Measurement(EMeasurement& out) const override;
};

// Installs a provider for the lifetime of the guard (tests).
class CLocaleProviderGuard {
 public:
  explicit CLocaleProviderGuard(const ILocaleProvider& provider) { SetLocaleProvider(&provider); }
  ~CLocaleProviderGuard() { SetLocaleProvider(nullptr); }
  CLocaleProviderGuard(const CLocaleProviderGuard&) = delete;
  CLocaleProviderGuard& operator=(const CLocaleProviderGuard&) = delete;
};

// The English names, used when the locale cannot answer. month 1-12,
// day 0 = Sunday .. 6 = Saturday.
const char* EnglishMonthName(int month, bool full);
const char* EnglishDayName(int day, bool full);

// --- Pieces of the real provider, exposed for their tests ----------------

// A strftime date format as a picture: "%d.%m.%Y" -> "dd.MM.yyyy",
// "%e/%m/%y" -> "d/MM/yy", "%-m/%-d/%Y" -> "M/d/yyyy"; other conversions are
// dropped and literal text is kept.
std::string DateFormatToPicture(const std::string& format);
// What a strftime date format tells: the separator (the text between the
// first two fields), the leading-zero flags, the order. False for a format
// without day, month and year.
struct SDateFormatInfo {
  std::string separator;
  bool dayLeadingZero = false, monthLeadingZero = false;
  EDateOrder order = EDateOrder::MonthDayYear;
};
bool AnalyseDateFormat(const std::string& format, SDateFormatInfo& info);
// What a strftime time format tells: the separator after the hour, the hour
// leading zero ("%H", "%I" padded; "%k", "%l", "%-H" not), 24-hour clock.
struct STimeFormatInfo {
  std::string separator;
  bool hourLeadingZero = false, uses24Hour = false;
};
bool AnalyseTimeFormat(const std::string& format, STimeFormatInfo& info);
// The time format without its seconds field and the separator before it.
std::string TimeFormatWithoutSeconds(const std::string& format);
