/*
 * Checks locale-dependent formatting of dates, times, spans and numbers, and the parsers that read
 * them back, against scripted locale answers. The fixture owns a provider and installs it by
 * pointer; the code under test asks it for names, pictures and separators, while the time and date
 * separators also sit in a global cache. A test swaps the whole set of answers or edits the live
 * one in place, and refills the cache when it changes something the cache holds. The parser tables
 * run each row with a marker value in the output, so a failed parse that still writes something is
 * caught.
 */
#include "core/text/LocaleFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/system/GlobalState.h"
#include "core/text/NumberHelpers.h"
#include "platform/LocaleProvider.h"
#include "tests/support/TestEnv.h"

// Every test runs with fixed locale answers (never the machine's locale) and
// leaves the cache as start-up found it.
class LocaleFormatTest : public ZolmTest {
 protected:
  // German answers are the starting point: day before month, a point in dates, a colon in times, a
  // decimal comma and a 24-hour clock with a leading zero. Expectations in the tests rest on these
  // unless the answers are changed.
  void SetUp() override {
    ZolmTest::SetUp();
    Use(SLocaleAnswers::Germany());
  }
  // The provider is a member of this fixture, so its pointer has to be withdrawn before the object
  // is destroyed. The cache is cleared as well, or separators from this test would reach the next
  // one.
  void TearDown() override {
    SetLocaleProvider(nullptr);
    ResetLocaleFormats();
    ZolmTest::TearDown();
  }
  // Assigns the answers to the fixture's own provider, so a test that goes on editing its struct
  // must call this again. The provider goes in before the cache is filled, because the filling
  // asks the provider.
  void Use(const SLocaleAnswers& answers) {
    provider_.answers = answers;
    SetLocaleProvider(&provider_);
    InitLocaleFormats();
  }
  // Gives the live answers for editing in place. The decimal separator, the names and the short
  // date picture are picked up at the next call; after a new time separator InitLocaleFormats must
  // run too, since that one is cached.
  SLocaleAnswers& answers() { return provider_.answers; }

  CFixedLocaleProvider provider_;
};

TEST_F(LocaleFormatTest, InitFillsTheSeparatorCache) {
  // SetUp has already filled the cache, so it is emptied first; otherwise the checks after
  // InitLocaleFormats would pass even if that call did nothing.
  ResetLocaleFormats();
  EXPECT_EQ(g_timeSeparator, "");
  EXPECT_EQ(g_dateSeparator, "");
  InitLocaleFormats();
  EXPECT_EQ(g_timeSeparator, ":");
  EXPECT_EQ(g_dateSeparator, ".");
}

TEST_F(LocaleFormatTest, DayMonthFollowsOrderSeparatorAndLeadingZeros) {
  EXPECT_EQ(FormatDayMonth(5, 3), "05.03");
  // The named form keeps the locale's order but neither its separator nor its leading zero: 5, not
  // 05.
  EXPECT_EQ(FormatDayMonthName(5, 3), "5 Mar");
  EXPECT_EQ(FormatMonthYear(3, 9), "03.09");

  SLocaleAnswers us = SLocaleAnswers::UnitedStates();
  // Leading zeros are turned on here so that order and padding are tested together: month first,
  // both parts padded, 03/05. The named form still writes a bare 5.
  us.dayLeadingZero = us.monthLeadingZero = true;
  Use(us);
  EXPECT_EQ(FormatDayMonth(5, 3), "03/05");
  EXPECT_EQ(FormatDayMonthName(5, 3), "Mar 5");
  EXPECT_EQ(FormatMonthNameYear(3, 2010), "Mar 2010");

  // With the year first, the month still comes before the day, so 5 March is 3-5. In the month and
  // year form the year leads and keeps its two digits, 09, although the month has lost its zero.
  us.dayLeadingZero = us.monthLeadingZero = false;
  us.dateOrder = EDateOrder::YearMonthDay;
  us.dateSeparator = "-";
  Use(us);
  EXPECT_EQ(FormatDayMonth(5, 3), "3-5");
  EXPECT_EQ(FormatMonthYear(3, 9), "09-3");
}

TEST_F(LocaleFormatTest, Patterns) {
  // The picture is asked for at each call, so these edits need no new cache. A year of two letters
  // is widened to four and the rest of the picture stays as it is.
  answers().shortDatePicture = "d/M/yy";
  EXPECT_EQ(GetShortDatePatternFullYear(), "d/M/yyyy");
  answers().shortDatePicture = "yyyy-MM-dd";  // already four letters: stays four
  EXPECT_EQ(GetShortDatePatternFullYear(), "yyyy-MM-dd");
  answers().shortDatePicture = "dd.MM.'year' yy";  // quoted text is no year part
  EXPECT_EQ(GetShortDatePatternFullYear(), "dd.MM.'year' yyyy");
  // A picture without a year gets none added.
  answers().shortDatePicture = "dd.MM";
  EXPECT_EQ(GetShortDatePatternFullYear(), "dd.MM");

  // The time-of-day pattern has a single H although the German answers ask for a leading zero; the
  // time field pattern follows that setting and has HH. The argument adds the seconds.
  EXPECT_EQ(GetTimeOfDayPattern(), "H:mm");
  EXPECT_EQ(GetTimeFieldPattern(true), "HH:mm:ss");
  EXPECT_EQ(GetTimeFieldPattern(false), "HH:mm");

  // On a 12-hour clock the time-of-day pattern changes to h with a t for the AM/PM mark. The time
  // field pattern keeps the 24-hour H and loses only its leading zero.
  answers().uses24Hour = false;
  answers().hourLeadingZero = false;
  answers().timeSeparator = ".";
  InitLocaleFormats();
  EXPECT_EQ(GetTimeOfDayPattern(), "h.mmt");
  EXPECT_EQ(GetTimeFieldPattern(true), "H.mm.ss");
  EXPECT_EQ(GetTimeFieldPattern(false), "H.mm");
}

TEST_F(LocaleFormatTest, NamesComeFromTheLocale) {
  // The name lists count from 0 and the functions from 1, so entry 2 is month 3 and entry 1 is day
  // 2. Changing the full month name leaves the abbreviated one alone, which is why Mar is still
  // expected.
  answers().monthNames->at(2) = "März";
  answers().abbrevDayNames->at(1) = "Mo";
  EXPECT_EQ(GetMonthName(3, true), "März");
  EXPECT_EQ(GetMonthName(3, false), "Mar");
  EXPECT_EQ(GetDayName(1, true), "Sunday");  // day 1 is Sunday
  EXPECT_EQ(GetDayName(2, false), "Mo");
  EXPECT_EQ(GetDayName(7, true), "Saturday");
}

TEST_F(LocaleFormatTest, AFailingLocaleLeavesTheDefaults) {
  Use(SLocaleAnswers{});  // every query fails
  EXPECT_EQ(GetMonthName(3, true), "March");
  EXPECT_EQ(GetMonthName(3, false), "Mar");
  EXPECT_EQ(GetDayName(1, true), "Sunday");
  EXPECT_EQ(GetDayName(1, false), "Sun");
  // When the locale gives no answer, built-in values step in: a decimal point, month before day,
  // no leading zeros, a 12-hour clock, and a colon and slash as separators.
  EXPECT_EQ(FormatLocaleNumber(2.5, 1), "2.5");
  EXPECT_EQ(FormatDayMonthName(5, 3), "Mar 5");
  EXPECT_EQ(FormatDayMonth(5, 3), "3/5");
  EXPECT_EQ(GetTimeOfDayPattern(), "h:mmt");
  EXPECT_EQ(g_timeSeparator, ":");
  EXPECT_EQ(g_dateSeparator, "/");
  // There is no built-in date picture to fall back on, so whatever is drawn from the locale's
  // picture comes out empty and callers must expect that.
  EXPECT_EQ(GetShortDatePatternFullYear(), "");
  EXPECT_EQ(FormatShortDate(CTime(2010, 4, 9, 10, 0, 0)), "");
}

TEST_F(LocaleFormatTest, DatesAndTimesOfACTime) {
  const CTime t(2010, 4, 9, 22, 5, 3);
  // The timestamp has the same year-first form under the German answers as elsewhere, which lets
  // other tests compare times through it.
  EXPECT_EQ(FormatTimestamp(CTime(2010, 4, 9, 10, 0, 0)), "2010-04-09 10:00:00");
  EXPECT_EQ(FormatShortDate(t), "09.04.2010");
  EXPECT_EQ(FormatLongDate(t), "Friday, 9. April 2010");
  EXPECT_EQ(FormatTimeOfDay(t, true), "22:05:03");
  EXPECT_EQ(FormatTimeOfDayShort(t), "22:05");

  Use(SLocaleAnswers::UnitedStates());
  EXPECT_EQ(FormatShortDate(t), "4/9/2010");
  EXPECT_EQ(FormatLongDate(t), "Friday, April 9, 2010");
  EXPECT_EQ(FormatTimeOfDay(t, true), "10:05:03 PM");
  // Hour 0 is written as 12 on a 12-hour clock, so half past midnight is 12:30 AM and not 0:30 AM.
  EXPECT_EQ(FormatTimeOfDayShort(CTime(2010, 4, 9, 0, 30, 0)), "12:30 AM");
  // A 12-hour clock whose locale writes the hour with a leading zero shows
  // it as the editors' time field does, without it.
  SLocaleAnswers zero = SLocaleAnswers::UnitedStates();
  zero.hourLeadingZero = true;
  Use(zero);
  EXPECT_EQ(FormatTimeOfDayShort(CTime(2010, 4, 9, 17, 2, 30)), "5:02 PM");
  EXPECT_EQ(FormatTimeOfDay(CTime(2010, 4, 9, 17, 2, 30), true), "5:02:30 PM");
  EXPECT_EQ(FormatTimeOfDayShort(CTime(2010, 4, 9, 10, 5, 0)), "10:05 AM");
  Use(SLocaleAnswers::UnitedStates());

  // The weekday field is not set here, so the Friday in the long date has to be worked out from
  // year, month and day.
  SYSTEMTIME st;
  st.wYear = 2010;
  st.wMonth = 12;
  st.wDay = 31;
  EXPECT_EQ(FormatSystemTimeShortDate(st), "12/31/2010");
  EXPECT_EQ(FormatSystemTimeLongDate(st), "Friday, December 31, 2010");
  // A day that does not exist gives an empty text; it does not roll over to 1 January.
  st.wDay = 32;
  EXPECT_EQ(FormatSystemTimeShortDate(st), "");

  EXPECT_EQ(FormatTimestamp(CTime::Invalid()), "");
  EXPECT_EQ(FormatShortDate(CTime::Invalid()), "");
}

// Europe/Berlin moves its clocks at 2:00 on 28 March 2010.
TEST_F(LocaleFormatTest, TimeOfDayPartsAndMakeDateTimeAcrossDaylightSaving) {
  int h = -1, m = -1, s = -1;
  EXPECT_TRUE(GetTimeOfDayParts(CTime(2010, 3, 28, 13, 4, 5), &h, &m, &s));
  EXPECT_EQ(h, 13);
  EXPECT_EQ(m, 4);
  EXPECT_EQ(s, 5);
  // A caller passes null for the parts it does not want.
  EXPECT_TRUE(GetTimeOfDayParts(CTime(2010, 3, 28, 13, 4, 5), nullptr, &m, nullptr));
  EXPECT_FALSE(GetTimeOfDayParts(CTime::Invalid(), &h, &m, &s));

  // The night time is 1:00 at UTC+1, which is 0:00 UTC; noon is at UTC+2, which is 10:00 UTC. The
  // difference is therefore 10 hours and not 11. Adding 11 hours of seconds to the night time
  // would land on 13:00, so the clock time has to be set through the calendar fields.
  const CTime night(2010, 3, 28, 1, 0, 0);
  const CTime noon = MakeDateTime(night, 12, 0, 0);
  EXPECT_EQ(FormatTimestamp(noon), "2010-03-28 12:00:00");
  EXPECT_EQ((noon - night).GetTimeSpan(), 10 * 3600);  // one hour went missing
  // Failure is reported as a time of 0, both for an invalid day and for an hour outside the day.
  EXPECT_EQ(MakeDateTime(CTime::Invalid(), 12, 0, 0).GetTime(), 0);
  EXPECT_EQ(MakeDateTime(night, 25, 0, 0).GetTime(), 0);
}

TEST_F(LocaleFormatTest, TimeSpans) {
  answers().hourLeadingZero = false;
  InitLocaleFormats();
  struct Case {
    std::int64_t seconds;
    bool withSeconds;
    const char* text;
  };
  // Without seconds the span is rounded to the nearest minute, half a minute upwards: 3599 s is
  // 59:59 and becomes 1:00, 29 s gives 0:00 and 30 s gives 0:01. With seconds nothing is rounded:
  // 3725 = 3600 + 2 * 60 + 5. Hours do not wrap at 24, so 360000 s is 100 hours, and a negative
  // span has one minus in front of the whole text.
  for (const Case& c : std::vector<Case>{{3599, false, "1:00"},
                                         {3725, true, "1:02:05"},
                                         {29, false, "0:00"},
                                         {30, false, "0:01"},
                                         {0, true, "0:00:00"},
                                         {360000, true, "100:00:00"},
                                         {-90, true, "-0:01:30"}})
    EXPECT_EQ(FormatTimeSpan(c.seconds, c.withSeconds), c.text) << c.seconds;

  // The leading zero for hours also applies to spans, so the same 3599 s now reads 01:00.
  answers().hourLeadingZero = true;
  InitLocaleFormats();
  EXPECT_EQ(FormatTimeSpan(3599, false), "01:00");
  answers().timeSeparator = ".";
  InitLocaleFormats();
  EXPECT_EQ(FormatTimeSpan(3599, false), "01.00");
  EXPECT_EQ(FormatTimeSpan(3725, true), "01.02.05");
  // The compact form never pads the first field.
  EXPECT_EQ(FormatTimeSpanCompact(750), "12.30");
  // 5430 s is 1 h 30 min 30 s, so an hour field appears; 750 s is 12 min 30 s and has none. Below
  // one minute the minutes stay as 0 and the seconds keep two digits.
  EXPECT_EQ(FormatTimeSpanCompact(5430), "1.30.30");
  EXPECT_EQ(FormatTimeSpanCompact(5), "0.05");
}

TEST_F(LocaleFormatTest, LocaleNumbers) {
  // A negative precision means at most that many decimals, dropped when the rounded number is
  // whole: 154.32 gives 154,3, while 69.96 rounds to 70.0 and is written as 70.
  EXPECT_EQ(FormatLocaleNumber(70.0, -1), "70");
  EXPECT_EQ(FormatLocaleNumber(154.32, -1), "154,3");
  EXPECT_EQ(FormatLocaleNumber(69.96, -1), "70");  // whole at one decimal
  EXPECT_EQ(FormatLocaleNumber(-2.5, -1), "-2,5");
  EXPECT_EQ(FormatLocaleNumber(2.5, 1), "2,5");
  // Precision 0 does not round to a whole number; 0.25 keeps its own decimals. A positive
  // precision is fixed and pads with zeros, as in 2,00.
  EXPECT_EQ(FormatLocaleNumber(0.25, 0), "0,25");
  EXPECT_EQ(FormatLocaleNumber(2.0, 2), "2,00");
  // Ties round away from zero on the decimal digits, in every precision.
  EXPECT_EQ(FormatLocaleNumber(0.25, -1), "0,3");
  EXPECT_EQ(FormatLocaleNumber(1.005, 2), "1,01");
  EXPECT_EQ(FormatLocaleNumber(1.005, -2), "1,01");  // 100.4999... hundredths in binary
  // One eighth has no fraction character here, so the quantity falls back to two decimals, where
  // the tie in 1.125 goes up to 1,13.
  EXPECT_EQ(FormatQuantity(1.125, 2, 0.0), "1,13");

  char buffer[kNumberTextSize];
  // The count returned leaves out the terminating null.
  EXPECT_EQ(FormatLocaleNumberToBuffer(1.5, 1, buffer), 3);
  EXPECT_STREQ(buffer, "1,5");
  // A huge value stays within the buffer.
  EXPECT_EQ(FormatLocaleNumberToBuffer(1e300, 2, buffer), 31);

  // A separator of more than one byte is put in whole.
  answers().decimalSeparator = "\u066B";
  // U+066B takes two bytes in UTF-8, so replacing the point byte for byte would not be enough; the
  // parser has to recognise the same two bytes on the way back.
  EXPECT_EQ(FormatLocaleNumber(2.5, 1), "2\u066B5");
  double v = 0;
  EXPECT_TRUE(ParseLocaleDouble("2\u066B5", v));
  EXPECT_EQ(v, 2.5);

  answers().decimalSeparator = ".";
  std::string text = "1.5";
  // The text is changed in place. With a point as separator there is nothing to change, and with a
  // comma the same string becomes 1,5.
  ApplyLocaleDecimalPoint(text);
  EXPECT_EQ(text, "1.5");
  answers().decimalSeparator = ",";
  ApplyLocaleDecimalPoint(text);
  EXPECT_EQ(text, "1,5");
}

TEST_F(LocaleFormatTest, NumbersOrEmpty) {
  // Zero stands for "no value" and gives an empty text; a negative number is a value and is
  // written with its sign.
  EXPECT_EQ(FormatIntOrEmpty(0), "");
  EXPECT_EQ(FormatIntOrEmpty(12), "12");
  EXPECT_EQ(FormatIntOrEmpty(-3), "-3");
  EXPECT_EQ(FormatDecimalOrEmpty(0.0f, 2), "");
  EXPECT_EQ(FormatDecimalOrEmpty(2.5f, 1), "2,5");
}

TEST_F(LocaleFormatTest, WholeAtPrecision) {
  // The precision comes first here, the other way round from FormatLocaleNumber. The value is
  // rounded before the test, so 67.96 at one decimal is 68.0 and counts as whole.
  EXPECT_TRUE(IsWholeAtPrecision(1, 68.0));
  EXPECT_FALSE(IsWholeAtPrecision(1, 154.32));
  EXPECT_TRUE(IsWholeAtPrecision(1, 67.96));
  EXPECT_TRUE(IsWholeAtPrecision(0, -3.0));
  // At precision 0 the value itself must be whole: 0.5 is not, although it would round to 1. This
  // agrees with FormatLocaleNumber, which writes out the decimals of 0.25 at precision 0.
  EXPECT_FALSE(IsWholeAtPrecision(0, 0.5));
  EXPECT_FALSE(IsWholeAtPrecision(2, 1.005 + 0.01));
  // By its decimal digits 1.005 rounds to 1.01 and is not whole. Rounding the binary value, which
  // lies just below, would give 1.00 and the wrong answer.
  EXPECT_FALSE(IsWholeAtPrecision(2, 1.005));
}

TEST_F(LocaleFormatTest, ParseLocaleDouble) {
  struct Case {
    const char* text;
    bool ok;
    double value;
  };
  // Blank text is a success with value 0, unlike in the strict parsers below. The locale's comma
  // and a plain point are both accepted, and spaces and tabs around the number are ignored.
  // Anything left over fails, and so do inf, nan and hex, which strtod would take, and an overflow
  // such as 1e999.
  for (const Case& c : std::vector<Case>{{"2,5", true, 2.5},
                                         {"", true, 0.0},
                                         {" \t", true, 0.0},
                                         {"2.5", true, 2.5},
                                         {" -3,25\t ", true, -3.25},
                                         {"2,5 x", false, 0},
                                         {"abc", false, 0},
                                         {"inf", false, 0},
                                         {"nan", false, 0},
                                         {"0x10", false, 0},
                                         {"1e999", false, 0}}) {
    // The marker shows that a failed parse leaves the output untouched.
    double v = -99.0;
    EXPECT_EQ(ParseLocaleDouble(c.text, v), c.ok) << c.text;
    EXPECT_EQ(v, c.ok ? c.value : -99.0) << c.text;
  }
}

TEST_F(LocaleFormatTest, IsAllDigits) {
  EXPECT_TRUE(IsAllDigits("0123"));
  // Empty text passes, so a caller that needs a number must check for it separately.
  EXPECT_TRUE(IsAllDigits(""));
  EXPECT_FALSE(IsAllDigits("12a"));
  EXPECT_FALSE(IsAllDigits("-1"));
  EXPECT_FALSE(IsAllDigits("\u0661"));  // a digit of another script is no decimal digit here
}

// One table for all strict parsers: ok and the value stored, or a failure
// that leaves the output alone.
TEST_F(LocaleFormatTest, StrictParsers) {
  enum Kind { Int, Float, UInt, Short, UShort };
  struct Case {
    Kind kind;
    const char* text;
    bool ok;
    // A double holds each int, unsigned, short and float exactly, so one column serves all five
    // parsers.
    double value;
  };
  // Blanks and tabs at the ends are dropped, but a line break fails. Zero is taken from 0, 00 or
  // 0.0 only; -0, +0 and .0 are refused, and so is 1e-60, which would turn into 0 as a float. The
  // decimal sign is a point whatever the locale, so 3,5 fails.
  const std::vector<Case> cases = {
      // the common rules, for every parser
      {Int, " 12\t", true, 12},    {Float, " 12\t", true, 12},   {UInt, " 12\t", true, 12},
      {Short, " 12\t", true, 12},  {UShort, " 12\t", true, 12},  {Int, "12a", false, 0},
      {Float, "12a", false, 0},    {UInt, "12a", false, 0},      {Short, "12a", false, 0},
      {UShort, "12a", false, 0},   {Int, "", false, 0},          {Float, "", false, 0},
      {UInt, "", false, 0},        {Short, "", false, 0},        {UShort, "", false, 0},
      {Int, "-", false, 0},        {Float, "-", false, 0},       {Short, "-", false, 0},
      {Int, "abc", false, 0},      {Float, "abc", false, 0},     {UShort, "abc", false, 0},
      {Int, "0", true, 0},         {Float, "0", true, 0},        {UInt, "0", true, 0},
      {Short, "0", true, 0},       {UShort, "0", true, 0},       {Int, "00", true, 0},
      {Int, "1 2", false, 0},      {Int, "\n12", false, 0},      {Int, "12\n", false, 0},
      // integers
      {Int, "-7", true, -7},       {Int, "+7", true, 7},         {Int, "-0", false, 0},
      {Int, "+0", false, 0},       {Int, "0x10", false, 0},      {Int, "3000000000", false, 0},
      {Int, "-2147483648", true, -2147483648.0},                 {Int, "2147483648", false, 0},
      {Int, "99999999999999999999", false, 0},
      // floats
      {Float, "0.5", true, 0.5},   {Float, "-2.25 ", true, -2.25}, {Float, ".0", false, 0},
      {Float, "0.0", true, 0},     {Float, "1e-60", false, 0},   {Float, "3,5", false, 0},
      {Float, ".5", true, 0.5},    {Float, "1e3", true, 1000},   {Float, "1e39", false, 0},
      {Float, "inf", false, 0},    {Float, "nan", false, 0},     {Float, "0x10", false, 0},
      {Float, "-0", false, 0},
      // unsigned and 16-bit
      {UInt, "-1", false, 0},      {UInt, "4294967295", true, 4294967295.0},
      {UInt, "4294967296", false, 0},                            {Short, "40000", false, 0},
      {Short, "-32768", true, -32768},                           {Short, "32767", true, 32767},
      {Short, "-32769", false, 0}, {UShort, "65535", true, 65535}, {UShort, "65536", false, 0},
      {UShort, "-1", false, 0},
  };
  for (const Case& c : cases) {
    bool ok = false;
    double got = 0;
    switch (c.kind) {
      case Int: {
        int v = 42;
        ok = ParseInteger(c.text, v);
        // Folds both failure outcomes into one number. A failure with 42 still in place gives 0,
        // the value in each failing row; a failure that wrote something gives 1e9, which no row
        // expects. If "12a" stored 12 and then failed, the row would not match.
        got = ok ? v : (v == 42 ? 0 : 1e9);
        break;
      }
      case Float: {
        float v = 42;
        ok = ParseFloat(c.text, v);
        got = ok ? v : (v == 42 ? 0 : 1e9);
        break;
      }
      case UInt: {
        unsigned v = 42;
        ok = ParseUInt(c.text, v);
        got = ok ? v : (v == 42 ? 0 : 1e9);
        break;
      }
      case Short: {
        short v = 42;
        ok = ParseShort(c.text, v);
        got = ok ? v : (v == 42 ? 0 : 1e9);
        break;
      }
      case UShort: {
        unsigned short v = 42;
        ok = ParseUShort(c.text, v);
        got = ok ? v : (v == 42 ? 0 : 1e9);
        break;
      }
    }
    EXPECT_EQ(ok, c.ok) << "kind " << c.kind << " \"" << c.text << "\"";
    EXPECT_EQ(got, c.value) << "kind " << c.kind << " \"" << c.text << "\"";
  }
}

// The value is stored in one byte: a value that does not fit a byte fails
// whatever the size letter, so 300 never comes back as 44.
TEST_F(LocaleFormatTest, ParseByFormatStoresOnlyWhatFitsAByte) {
  struct Case {
    const char* format;
    const char* text;
    bool ok;
    // The stored byte seen as unsigned: -128 is expected as 0x80 and -1 as 0xFF.
    int byte;
  };
  // The final letter chooses the reading. Unsigned formats take 0 to 255; %bd takes -128 to 127;
  // %d is wider and takes both 200 and -1, but not -129. %f drops the fraction, so 12.7 is stored
  // as 12. A letter such as s, or a format without a percent sign, fails.
  for (const Case& c : std::vector<Case>{{"%bu", "255", true, 0xFF},
                                         {"%bu", "256", false, 0},
                                         {"%bu", "-1", false, 0},
                                         {"%bd", "-128", true, 0x80},
                                         {"%bd", "127", true, 0x7F},
                                         {"%bd", "128", false, 0},
                                         {"%bd", "-129", false, 0},
                                         {"%hu", "300", false, 0},
                                         {"%hu", "200", true, 200},
                                         {"%u", "300", false, 0},
                                         {"%u", " 42 ", true, 42},
                                         {"%d", "200", true, 200},
                                         {"%d", "-1", true, 0xFF},
                                         {"%d", "-129", false, 0},
                                         {"%ld", "70000", false, 0},
                                         {"%d", "-0", false, 0},
                                         {"%d", "0", true, 0},
                                         {"%f", "12.7", true, 12},
                                         {"%f", "300.5", false, 0},
                                         {"%d", "x", false, 0},
                                         {"%s", "12", false, 0},
                                         {"12", "12", false, 0}}) {
    // No successful row expects 0x5A, so a byte that was never written cannot pass for a result.
    BYTE b = 0x5A;
    EXPECT_EQ(ParseByFormat(c.format, c.text, b), c.ok) << c.format << " " << c.text;
    EXPECT_EQ(b, c.ok ? c.byte : 0x5A) << c.format << " " << c.text;
  }
  BYTE b = 0;
  EXPECT_FALSE(ParseByFormat(nullptr, "1", b));
}

TEST_F(LocaleFormatTest, FractionsAndQuantities) {
  float v = 0;
  // A fraction character is added to the number before it, 1 + 0.5, or stands alone. The results
  // are exact in a float, so comparing with equality works.
  EXPECT_TRUE(ParseQuantity("1\u00BD", v, -1));
  EXPECT_EQ(v, 1.5f);
  EXPECT_TRUE(ParseQuantity("\u00BD", v, -1));
  EXPECT_EQ(v, 0.5f);
  EXPECT_TRUE(ParseQuantity("3\u00BC", v, -1));
  EXPECT_EQ(v, 3.25f);
  EXPECT_TRUE(ParseQuantity("\u00BE", v, -1));
  EXPECT_EQ(v, 0.75f);
  EXPECT_TRUE(ParseQuantity("2,25", v, -1));
  EXPECT_EQ(v, 2.25f);
  // On failure the third argument is stored in the output, unlike in the strict parsers, which
  // leave it alone. Empty text counts as a failure too.
  EXPECT_FALSE(ParseQuantity("abc", v, -1));
  EXPECT_EQ(v, -1.0f);
  EXPECT_FALSE(ParseQuantity("", v, 7));
  EXPECT_EQ(v, 7.0f);

  std::string text = "unchanged";
  // The whole part is left out when it is 0, so 0.75 is the fraction character alone. Values
  // without such a character, and whole numbers, return false and leave the text as it was.
  EXPECT_TRUE(FormatFraction(text, 0.75));
  EXPECT_EQ(text, "\u00BE");
  EXPECT_TRUE(FormatFraction(text, 2.5));
  EXPECT_EQ(text, "2\u00BD");
  text = "unchanged";
  EXPECT_FALSE(FormatFraction(text, 2.3));
  EXPECT_FALSE(FormatFraction(text, 3.0));
  EXPECT_EQ(text, "unchanged");

  EXPECT_EQ(FormatQuantity(2.3, 2, 0), "2,30");
  EXPECT_EQ(FormatQuantity(3, 2, 0), "3");
  EXPECT_EQ(FormatQuantity(1.25, 2, 0), "1\u00BC");
  // The third argument is the value that stands for "nothing entered" and gives an empty text.
  // With -1 in that role, 0 is an ordinary quantity and is written.
  EXPECT_EQ(FormatQuantity(0, 2, 0), "");
  EXPECT_EQ(FormatQuantity(-1, 2, -1), "");
  EXPECT_EQ(FormatQuantity(0, 2, -1), "0");
}
