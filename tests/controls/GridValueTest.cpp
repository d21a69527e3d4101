/*
 * Checks how typed grid values turn into text and back, and how they compare, count as zero or
 * serve as a choice index. The conversion tests install a locale provider of their own, so
 * separators and date order come from the test and not from the machine. In the number and date
 * tables a failed parse still has to leave a zero of the requested type. The last test changes the
 * language variables of the process and puts them back when it ends.
 */
#include "controls/GridValue.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/LocaleProvider.h"
#include "tests/support/TestEnv.h"

class GridValue : public ZolmTest {};

TEST_F(GridValue, ShowsEachTypeInTheUsersFormat) {
  struct Case {
    const char* decimal;
    CGridValue value;
    const char* text;
  };
  // Singles show 7 significant digits and doubles 15, so a third gives 0.3333333 or
  // 0.333333333333333. Currency is a whole count of ten-thousandths: 125000 is 12.5, and 30000 is
  // 3 because trailing zeros are dropped. Negative zero loses its sign, empty and null both give
  // no text, and a text value keeps its own comma in every locale.
  const Case cases[] = {
      {".", CGridValue::I4(12), "12"},
      {".", CGridValue::I4(-7), "-7"},
      {".", CGridValue::I2(-32768), "-32768"},
      {",", CGridValue::R8(2.5), "2,5"},
      {".", CGridValue::R8(2.5), "2.5"},
      {".", CGridValue::R4(0.1f), "0.1"},  // 7 digits, not the float's 0.100000001
      {".", CGridValue::R8(0.1), "0.1"},
      {".", CGridValue::R8(1.0 / 3.0), "0.333333333333333"},
      {".", CGridValue::R4(1.0f / 3.0f), "0.3333333"},
      {".", CGridValue::R4(-0.0f), "0"},
      {".", CGridValue::R8(1e20), "1E+20"},
      {".", CGridValue::UI1(200), "200"},
      {",", CGridValue::Cy(125000), "12,5"},
      {".", CGridValue::Cy(-12345), "-1.2345"},
      {".", CGridValue::Cy(30000), "3"},
      {".", CGridValue::Bool(true), "True"},
      {".", CGridValue::Bool(false), "False"},
      {".", CGridValue(), ""},
      {".", CGridValue::Null(), ""},
      {".", CGridValue::Text("Apple 1,5 g"), "Apple 1,5 g"},
  };
  for (const Case& c : cases) {
    SLocaleAnswers answers = SLocaleAnswers::UnitedStates();
    answers.decimalSeparator = c.decimal;
    CFixedLocaleProvider provider(answers);
    // Declared after the provider and so destroyed before it: the provider has to live as long as
    // it is installed.
    CLocaleProviderGuard guard(provider);
    EXPECT_EQ(FormatGridValue(c.value), c.text) << c.text;
  }
}

TEST_F(GridValue, ShowsDatesAsShortDateAndTimeOfDay) {
  CFixedLocaleProvider provider(SLocaleAnswers::Germany());
  CLocaleProviderGuard guard(provider);
  // A DATE counts days from 30 December 1899, with the time of day as the fraction. Midnight has
  // no fraction and shows the date alone; 0.25 has no whole days and shows only its six hours.
  const DATE evening = COleDateTime(2009, 12, 31, 18, 30, 0).m_dt;
  EXPECT_EQ(FormatGridValue(CGridValue::Date(evening)), "31.12.2009 18:30:00");
  EXPECT_EQ(FormatGridValue(CGridValue::Date(COleDateTime(2009, 12, 31, 0, 0, 0).m_dt)), "31.12.2009");
  EXPECT_EQ(FormatGridValue(CGridValue::Date(0.25)), "06:00:00");  // the time alone
}

TEST_F(GridValue, TextConvertsToTheEditedType) {
  struct Case {
    const char* decimal;
    const char* text;
    VARTYPE type;
    bool ok;
    CGridValue value;
  };
  // The whole text has to be a number of the type's range: 12abc fails, as do 40000 against 32767
  // and 1e39 against a single's limit of about 3.4e38. Currency is scaled by 10000 first, so
  // 0.00005 becomes 0.5 and rounds to 1, while 1e16 becomes 1e20 and no longer fits 64 bits. A
  // number other than zero reads as true, and inf is refused although the C library would read it.
  const Case cases[] = {
      {",", "3,5", VT_R4, true, CGridValue::R4(3.5f)},
      {",", "3.5", VT_R4, true, CGridValue::R4(3.5f)},  // a plain point is read too
      {".", " 12 ", VT_I4, true, CGridValue::I4(12)},
      {".", "12.5", VT_I4, true, CGridValue::I4(13)},  // half away from zero
      {".", "-12.5", VT_I2, true, CGridValue::I2(-13)},
      {".", "abc", VT_R4, false, CGridValue::R4(0.0f)},
      {".", "abc", VT_I4, false, CGridValue::I4(0)},
      {".", "12abc", VT_R8, false, CGridValue::R8(0.0)},
      {".", "", VT_I4, false, CGridValue::I4(0)},
      {".", "40000", VT_I2, false, CGridValue::I2(0)},  // beyond the type
      {".", "256", VT_UI1, false, CGridValue::UI1(0)},
      {".", "-1", VT_UI1, false, CGridValue::UI1(0)},
      {".", "255", VT_UI1, true, CGridValue::UI1(255)},
      {".", "1e39", VT_R4, false, CGridValue::R4(0.0f)},
      {".", "inf", VT_R8, false, CGridValue::R8(0.0)},
      {",", "12,5", VT_CY, true, CGridValue::Cy(125000)},
      {".", "0.00005", VT_CY, true, CGridValue::Cy(1)},
      {".", "1e16", VT_CY, false, CGridValue::Cy(0)},
      {".", "true", VT_BOOL, true, CGridValue::Bool(true)},
      {".", "FALSE", VT_BOOL, true, CGridValue::Bool(false)},
      {".", "2", VT_BOOL, true, CGridValue::Bool(true)},
      {".", "yes", VT_BOOL, false, CGridValue::Bool(false)},
      {".", "any text", VT_BSTR, true, CGridValue::Text("any text")},
      {".", "1", VT_EMPTY, false, CGridValue()},
  };
  for (const Case& c : cases) {
    SLocaleAnswers answers = SLocaleAnswers::UnitedStates();
    answers.decimalSeparator = c.decimal;
    CFixedLocaleProvider provider(answers);
    CLocaleProviderGuard guard(provider);
    // Starts as a text, so a failing parse that did not write its result would be noticed.
    CGridValue out = CGridValue::Text("left over");
    EXPECT_EQ(ParseGridValue(c.text, c.type, out), c.ok) << c.text;
    // Equality includes the type, so a zero of another type fails here too.
    EXPECT_TRUE(out == c.value) << c.text << " gave " << FormatGridValue(out);
  }
}

TEST_F(GridValue, TextIsReadUpTo127Characters) {
  const std::string digits(130, '1');
  CGridValue out;
  ASSERT_TRUE(ParseGridValue(digits, VT_BSTR, out));
  EXPECT_EQ(out.GetText().size(), 127u);
  // The limit counts characters and not bytes. A cut after 127 bytes would split the 64th of these
  // two-byte letters; 127 whole ones take 254 bytes.
  std::string wide;
  for (int i = 0; i < 130; ++i) wide += "\xC3\xBC";  // two bytes each
  ASSERT_TRUE(ParseGridValue(wide, VT_BSTR, out));
  EXPECT_EQ(out.GetText().size(), 254u);  // 127 characters, none cut in half
}

TEST_F(GridValue, DatesReadInTheLocalesOrder) {
  struct Case {
    bool german;
    const char* text;
    std::optional<COleDateTime> date;
  };
  // The locale decides whether day or month comes first. Two-digit years get a century: 09 is 2009
  // and 75 is 1975. A time alone falls on day zero, so 6:00 gives 0.25, and 12:00 AM is midnight.
  // A date without its year fails, and so does an hour of 13 with PM.
  const Case cases[] = {
      {true, "31.12.2009", COleDateTime(2009, 12, 31, 0, 0, 0)},
      {true, "31.12.2009 18:30", COleDateTime(2009, 12, 31, 18, 30, 0)},
      {true, "1.2.09", COleDateTime(2009, 2, 1, 0, 0, 0)},
      {true, "1.2.75", COleDateTime(1975, 2, 1, 0, 0, 0)},
      {false, "12/31/2009 6:30:15 PM", COleDateTime(2009, 12, 31, 18, 30, 15)},
      {false, "12/31/2009 12:00 AM", COleDateTime(2009, 12, 31, 0, 0, 0)},
      {false, "6:00", COleDateTime(1899, 12, 30, 6, 0, 0)},
      {true, "31.2.2009", std::nullopt},  // no such day
      {true, "31.12", std::nullopt},
      {true, "31x12x2009", std::nullopt},
      {false, "13:00 PM", std::nullopt},
      {false, "", std::nullopt},
  };
  for (const Case& c : cases) {
    CFixedLocaleProvider provider(c.german ? SLocaleAnswers::Germany() : SLocaleAnswers::UnitedStates());
    CLocaleProviderGuard guard(provider);
    CGridValue out;
    EXPECT_EQ(ParseGridValue(c.text, VT_DATE, out), c.date.has_value()) << c.text;
    // The result is a date even when the text is refused, and then holds 0.0.
    EXPECT_EQ(out.Type(), VT_DATE) << c.text;
    EXPECT_DOUBLE_EQ(out.GetDate(), c.date ? c.date->m_dt : 0.0) << c.text;
  }
}

TEST_F(GridValue, ZeroChoiceIndexAndAccessors) {
  EXPECT_TRUE(CGridValue::I4(0).IsZero());
  EXPECT_TRUE(CGridValue::R4(0.0f).IsZero());
  EXPECT_TRUE(CGridValue::UI1(0).IsZero());
  EXPECT_TRUE(CGridValue::I2(0).IsZero());
  EXPECT_TRUE(CGridValue::R8(0.0).IsZero());
  // Other types are never zero, whatever they hold.
  EXPECT_FALSE(CGridValue::Cy(0).IsZero());
  EXPECT_FALSE(CGridValue::Bool(false).IsZero());
  EXPECT_FALSE(CGridValue::Date(0.0).IsZero());
  EXPECT_FALSE(CGridValue().IsZero());
  EXPECT_FALSE(CGridValue::Text("").IsZero());

  EXPECT_EQ(CGridValue::I4(2).ChoiceIndex(), 2);
  EXPECT_EQ(CGridValue::I2(3).ChoiceIndex(), 3);
  // The fraction is cut off, not rounded: 2.9 gives 2. A number too large for an int, such as
  // 1e12, gives -1, as do empty and text values, even the text 2.
  EXPECT_EQ(CGridValue::R4(2.9f).ChoiceIndex(), 2);
  EXPECT_EQ(CGridValue::R8(1e12).ChoiceIndex(), -1);
  EXPECT_EQ(CGridValue().ChoiceIndex(), -1);
  EXPECT_EQ(CGridValue::Text("2").ChoiceIndex(), -1);

  // A getter of another type answers 0 rather than reinterpreting storage.
  EXPECT_EQ(CGridValue::R4(7.5f).GetI4(), 0);
  EXPECT_FLOAT_EQ(CGridValue::R4(7.5f).GetR4(), 7.5f);
  EXPECT_DOUBLE_EQ(CGridValue::Cy(125000).AsDouble(), 12.5);
  // The same number in two integer types is not equal.
  EXPECT_FALSE(CGridValue::I4(1) == CGridValue::I2(1));
}

// Puts the language variables back as they were.
class LanguageGuard {
 public:
  // Copies the values, because the pointers from getenv may not survive later changes to the
  // environment. A variable that is not set leaves its entry empty, which differs from one set to
  // an empty text.
  LanguageGuard() {
    for (int i = 0; i < 3; ++i)
      if (const char* v = std::getenv(kNames[i])) saved_[i] = v;
  }
  // Removes the variables that were not set before, so they do not come back as empty ones.
  ~LanguageGuard() {
    for (int i = 0; i < 3; ++i)
      if (saved_[i])
        setenv(kNames[i], saved_[i]->c_str(), 1);
      else
        unsetenv(kNames[i]);
  }

 private:
  static constexpr const char* kNames[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  std::optional<std::string> saved_[3];
};

TEST_F(GridValue, EnglishUnlessTheMessagesLanguageSaysOtherwise) {
  // Declared first, so it saves the variables before the loop changes them and restores them
  // however the test ends.
  LanguageGuard restore;
  struct Case {
    const char* all;
    const char* messages;
    const char* lang;
    bool english;
  };
  // The first variable that is not empty decides, in the order LC_ALL, LC_MESSAGES, LANG. In the
  // last row two are empty, so fr_FR decides and the answer is false. Upper or lower case does not
  // matter, and C, POSIX or nothing set count as English.
  const Case cases[] = {
      {nullptr, nullptr, nullptr, true},
      {nullptr, nullptr, "C", true},
      {nullptr, nullptr, "POSIX", true},
      {nullptr, nullptr, "C.UTF-8", true},
      {nullptr, nullptr, "en_US.UTF-8", true},
      {nullptr, nullptr, "EN_gb", true},
      {nullptr, nullptr, "de_DE.UTF-8", false},
      {nullptr, "en_GB.UTF-8", "de_DE.UTF-8", true},  // messages before LANG
      {nullptr, "de_DE.UTF-8", "en_US.UTF-8", false},
      {"de_DE.UTF-8", "en_GB.UTF-8", "en_US.UTF-8", false},  // LC_ALL above all
      {"", "", "fr_FR", false},                           // empty counts as unset
  };
  for (const Case& c : cases) {
    // Null has to unset the variable, as setenv needs a real string. All three are written for
    // every row, so nothing carries over from the row before.
    auto set = [](const char* name, const char* value) {
      if (value == nullptr)
        unsetenv(name);
      else
        setenv(name, value, 1);
    };
    set("LC_ALL", c.all);
    set("LC_MESSAGES", c.messages);
    set("LANG", c.lang);
    EXPECT_EQ(IsUserLanguageEnglish(), c.english)
        << (c.all ? c.all : "-") << " " << (c.messages ? c.messages : "-") << " " << (c.lang ? c.lang : "-");
  }
}
