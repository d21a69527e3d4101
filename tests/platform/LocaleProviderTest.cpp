#include "platform/LocaleProvider.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "tests/support/TestEnv.h"

namespace {

SYSTEMTIME Evening() {  // Friday 9 April 2010, 22:05:03
  SYSTEMTIME st;
  st.wYear = 2010;
  st.wMonth = 4;
  st.wDay = 9;
  st.wHour = 22;
  st.wMinute = 5;
  st.wSecond = 3;
  return st;
}

}  // namespace

TEST(LocaleFormatAnalysis, DateFormatBecomesAPicture) {
  struct Case {
    const char* format;
    const char* picture;
  };
  for (const Case& c : std::vector<Case>{{"%d.%m.%Y", "dd.MM.yyyy"},
                                         {"%e/%m/%y", "d/MM/yy"},
                                         {"%-m/%-d/%Y", "M/d/yyyy"},
                                         {"%m/%d/%y", "MM/dd/yy"},
                                         {"%D", "MM/dd/yy"},
                                         {"%F", "yyyy-MM-dd"},
                                         {"%Od.%Om.%EY", "dd.MM.yyyy"},
                                         {"%Y\u5E74%m\u6708%d\u65E5", "yyyy\u5E74MM\u6708dd\u65E5"},
                                         {"%d de %B de %Y", "dd' de 'MMMM' de 'yyyy"},
                                         {"%a %d %b %Y", "ddd dd MMM yyyy"},
                                         {"%d/%m/%Y %%", "dd/MM/yyyy %"}})
    EXPECT_EQ(DateFormatToPicture(c.format), c.picture) << c.format;
}

TEST(LocaleFormatAnalysis, DateFormatTellsSeparatorZerosAndOrder) {
  struct Case {
    const char* format;
    const char* separator;
    bool dayZero, monthZero;
    EDateOrder order;
  };
  for (const Case& c : std::vector<Case>{
           {"%d.%m.%Y", ".", true, true, EDateOrder::DayMonthYear},
           {"%m/%d/%Y", "/", true, true, EDateOrder::MonthDayYear},
           {"%e/%-m/%y", "/", false, false, EDateOrder::DayMonthYear},
           {"%-m/%-d/%y", "/", false, false, EDateOrder::MonthDayYear},
           {"%Y-%m-%d", "-", true, true, EDateOrder::YearMonthDay},
           {"%F", "-", true, true, EDateOrder::YearMonthDay},
           {"%a %d.%m.%Y", ".", true, true, EDateOrder::DayMonthYear}}) {
    SDateFormatInfo info;
    ASSERT_TRUE(AnalyseDateFormat(c.format, info)) << c.format;
    EXPECT_EQ(info.separator, c.separator) << c.format;
    EXPECT_EQ(info.dayLeadingZero, c.dayZero) << c.format;
    EXPECT_EQ(info.monthLeadingZero, c.monthZero) << c.format;
    EXPECT_EQ(info.order, c.order) << c.format;
  }
  SDateFormatInfo info;
  EXPECT_FALSE(AnalyseDateFormat("%d.%m", info));
  EXPECT_FALSE(AnalyseDateFormat("", info));
}

TEST(LocaleFormatAnalysis, TimeFormatTellsSeparatorZeroAndClock) {
  struct Case {
    const char* format;
    const char* separator;
    bool hourZero, h24;
    const char* withoutSeconds;
  };
  for (const Case& c : std::vector<Case>{{"%H:%M:%S", ":", true, true, "%H:%M"},
                                         {"%T", ":", true, true, "%H:%M"},
                                         {"%I:%M:%S %p", ":", true, false, "%I:%M %p"},
                                         {"%r", ":", true, false, "%I:%M %p"},
                                         {"%l:%M:%S %p", ":", false, false, "%l:%M %p"},
                                         {"%k.%M.%S", ".", false, true, "%k.%M"},
                                         {"%-H:%M", ":", false, true, "%-H:%M"},
                                         {"%Hh%Mm%Ss", "h", true, true, "%Hh%Mm"},
                                         {"%p %I\uC2DC %M\uBD84 %S\uCD08", "\uC2DC ", true, false,
                                          "%p %I\uC2DC %M\uBD84"}}) {
    STimeFormatInfo info;
    ASSERT_TRUE(AnalyseTimeFormat(c.format, info)) << c.format;
    EXPECT_EQ(info.separator, c.separator) << c.format;
    EXPECT_EQ(info.hourLeadingZero, c.hourZero) << c.format;
    EXPECT_EQ(info.uses24Hour, c.h24) << c.format;
    EXPECT_EQ(TimeFormatWithoutSeconds(c.format), c.withoutSeconds) << c.format;
  }
  STimeFormatInfo info;
  EXPECT_FALSE(AnalyseTimeFormat("%M:%S", info));
}

// The real provider on the locales a system may have; a missing one is
// skipped, never replaced by the machine's own.
class SystemLocaleTest : public ZolmTest {
 protected:
  void Open(const char* name) {
    provider_ = std::make_unique<CSystemLocaleProvider>(name);
    if (!provider_->IsOpen()) GTEST_SKIP() << name << " is not installed";
  }
  std::unique_ptr<CSystemLocaleProvider> provider_;
};

TEST_F(SystemLocaleTest, German) {
  Open("de_DE.UTF-8");
  const ILocaleProvider& p = *provider_;
  std::string s;
  bool b = false;
  EDateOrder order{};
  EXPECT_TRUE(p.DecimalSeparator(s));
  EXPECT_EQ(s, ",");
  EXPECT_TRUE(p.DateSeparator(s));
  EXPECT_EQ(s, ".");
  EXPECT_TRUE(p.TimeSeparator(s));
  EXPECT_EQ(s, ":");
  EXPECT_TRUE(p.DateOrder(order));
  EXPECT_EQ(order, EDateOrder::DayMonthYear);
  EXPECT_TRUE(p.DayLeadingZero(b) && b);
  EXPECT_TRUE(p.MonthLeadingZero(b) && b);
  EXPECT_TRUE(p.HourLeadingZero(b) && b);
  EXPECT_TRUE(p.Uses24Hour(b) && b);
  EXPECT_TRUE(p.ShortDatePicture(s));
  EXPECT_EQ(s, "dd.MM.yyyy");
  EXPECT_TRUE(p.MonthName(3, true, s));
  EXPECT_EQ(s, "M\u00E4rz");
  EXPECT_TRUE(p.DayName(0, true, s));  // Sunday
  EXPECT_EQ(s, "Sonntag");
  EXPECT_TRUE(p.FormatShortDate(Evening(), s));
  EXPECT_EQ(s, "09.04.2010");
  EXPECT_TRUE(p.FormatLongDate(Evening(), s));
  EXPECT_EQ(s, "Freitag, 9. April 2010");
  EXPECT_TRUE(p.FormatTimeOfDay(Evening(), true, s));
  EXPECT_EQ(s, "22:05:03");
  EXPECT_TRUE(p.FormatTimeOfDay(Evening(), false, s));
  EXPECT_EQ(s, "22:05");
  EMeasurement m{};
  EXPECT_TRUE(p.Measurement(m));
  EXPECT_EQ(m, EMeasurement::Metric);
}

TEST_F(SystemLocaleTest, UnitedStates) {
  Open("en_US.UTF-8");
  const ILocaleProvider& p = *provider_;
  std::string s;
  bool b = true;
  EDateOrder order{};
  EXPECT_TRUE(p.DecimalSeparator(s));
  EXPECT_EQ(s, ".");
  EXPECT_TRUE(p.DateOrder(order));
  EXPECT_EQ(order, EDateOrder::MonthDayYear);
  EXPECT_TRUE(p.Uses24Hour(b));
  EXPECT_FALSE(b);
  EXPECT_TRUE(p.ShortDatePicture(s));
  EXPECT_EQ(s, "MM/dd/yyyy");
  EXPECT_TRUE(p.FormatShortDate(Evening(), s));
  EXPECT_EQ(s, "04/09/2010");
  EXPECT_TRUE(p.FormatLongDate(Evening(), s));
  EXPECT_EQ(s, "Friday, April 9, 2010");
  EXPECT_TRUE(p.FormatTimeOfDay(Evening(), true, s));
  EXPECT_EQ(s, "10:05:03 PM");
  EXPECT_TRUE(p.FormatTimeOfDay(Evening(), false, s));
  EXPECT_EQ(s, "10:05 PM");
  EMeasurement m{};
  EXPECT_TRUE(p.Measurement(m));
  EXPECT_EQ(m, EMeasurement::US);
}

TEST_F(SystemLocaleTest, PlainCLocale) {
  Open("C.UTF-8");
  std::string s;
  EXPECT_TRUE(provider_->ShortDatePicture(s));
  EXPECT_EQ(s, "MM/dd/yy");
  EXPECT_TRUE(provider_->MonthName(12, false, s));
  EXPECT_EQ(s, "Dec");
}

// Reading the user's locale never touches the process locale.
TEST_F(SystemLocaleTest, TheProcessLocaleStaysAsItWas) {
  Open("de_DE.UTF-8");
  std::string s;
  ASSERT_TRUE(provider_->DecimalSeparator(s));
  EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%.1f", 2.5);
  EXPECT_STREQ(buffer, "2.5");
}

TEST_F(SystemLocaleTest, AnUnknownLocaleAnswersNothing) {
  CSystemLocaleProvider p("xx_NOWHERE.UTF-8");
  EXPECT_FALSE(p.IsOpen());
  std::string s;
  bool b = false;
  EDateOrder order{};
  EMeasurement m{};
  EXPECT_FALSE(p.DecimalSeparator(s));
  EXPECT_FALSE(p.TimeSeparator(s));
  EXPECT_FALSE(p.DateOrder(order));
  EXPECT_FALSE(p.Uses24Hour(b));
  EXPECT_FALSE(p.MonthName(1, true, s));
  EXPECT_FALSE(p.FormatShortDate(Evening(), s));
  EXPECT_FALSE(p.Measurement(m));
}

// The environment naming a locale the system lacks (LANG copied from another
// machine) still gives dates and times: the "C" conventions.
TEST_F(SystemLocaleTest, AMissingEnvironmentLocaleFallsBackToC) {
  const char* before = std::getenv("LC_ALL");
  const std::string saved = before != nullptr ? before : "";
  ::setenv("LC_ALL", "xx_NOWHERE.UTF-8", 1);
  CSystemLocaleProvider p;
  if (before != nullptr)
    ::setenv("LC_ALL", saved.c_str(), 1);
  else
    ::unsetenv("LC_ALL");
  ASSERT_TRUE(p.IsOpen());
  std::string s;
  EXPECT_TRUE(p.FormatShortDate(Evening(), s));
  EXPECT_EQ(s, "04/09/10");
  EXPECT_TRUE(p.FormatTimeOfDay(Evening(), false, s));
  EXPECT_EQ(s, "22:05");
}

TEST_F(SystemLocaleTest, InvalidDatesAndTimesAreRefused) {
  CFixedLocaleProvider fixed(SLocaleAnswers::UnitedStates());
  SYSTEMTIME st = Evening();
  st.wMonth = 2;
  st.wDay = 29;  // 2010 is no leap year
  std::string s;
  EXPECT_FALSE(fixed.FormatShortDate(st, s));
  st.wYear = 2012;
  EXPECT_TRUE(fixed.FormatShortDate(st, s));
  EXPECT_EQ(s, "2/29/2012");
  st.wHour = 24;
  EXPECT_FALSE(fixed.FormatTimeOfDay(st, true, s));
}

TEST_F(SystemLocaleTest, TheInstalledProviderAnswersUntilRemoved) {
  CFixedLocaleProvider fixed(SLocaleAnswers::Germany());
  {
    CLocaleProviderGuard guard(fixed);
    EXPECT_EQ(&Locale(), &fixed);
  }
  EXPECT_NE(&Locale(), &fixed);
  EXPECT_STREQ(EnglishMonthName(2, true), "February");
  EXPECT_STREQ(EnglishDayName(6, false), "Sat");
  EXPECT_STREQ(EnglishMonthName(13, true), "");
}
