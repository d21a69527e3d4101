// The rules of the profile's option dialogs: the personal values' checks and
// conversions, the tracked bits and the calculators' body figures.
#include "core/profile/ProfileOptions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "core/text/LocaleFormat.h"
#include "core/text/Units.h"
#include "platform/LocaleProvider.h"
#include "tests/support/TestEnv.h"

namespace {

// Runs each test under a fixed United States locale with a decimal point, so that expected texts
// do not depend on the machine's settings.
class ProfileOptions : public ZolmTest {
 protected:
  void SetUp() override {
    ZolmTest::SetUp();
    UseDecimalSeparator(".");
  }
  void TearDown() override {
    // The provider was registered by address and dies with the fixture, so it has to be withdrawn
    // before the formats are reset and the object goes away.
    SetLocaleProvider(nullptr);
    ResetLocaleFormats();
    ZolmTest::TearDown();
  }
  // The answers are changed first, then the provider is registered and the formats are initialised
  // again from it. A test may therefore call this a second time to switch the separator halfway.
  void UseDecimalSeparator(const char* separator) {
    provider_.answers = SLocaleAnswers::UnitedStates();
    provider_.answers.decimalSeparator = separator;
    SetLocaleProvider(&provider_);
    InitLocaleFormats();
  }
  CFixedLocaleProvider provider_;
};

constexpr char kNoYear[] = "Please enter your birth year.";
constexpr char kBadYear[] = "Please enter a valid year.";
constexpr char kLbRange[] = "Please enter a weight between 75 and 500 lb.";
constexpr char kKgRange[] = "Please enter a weight between 35 and 225 kg.";
constexpr char kFeetRange[] = "Please specify your height (between 4' and 8')";
constexpr char kMetreRange[] = "Please specify your height (between 1m 30cm and 2m 60cm)";

}  // namespace

// With 2026 as the current year the span is 1926 to 2026, both included. Short years are expanded
// first: 24 becomes 2024 and 26 becomes 1926. 25 is refused, which fits 1925, one year too early,
// and not 2025, which would pass. A typed 0 counts as nothing entered and has its own message; 100
// is not expanded.
TEST_F(ProfileOptions, BirthYearsAreExpandedAndKeptWithinAHundredYears) {
  const struct {
    int typed;
    const char* message;
    int year;
  } cases[] = {
      {0, kNoYear, -1},   {85, "", 1985},      {5, "", 2005},      {24, "", 2024},
      {25, kBadYear, -1}, {26, "", 1926},     {1926, "", 1926},    {2026, "", 2026},   {1925, kBadYear, -1},
      {2027, kBadYear, -1}, {100, kBadYear, -1}, {-5, kBadYear, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    // Refused years expect -1 again, so the check must not leave a rejected year in the output.
    int year = -1;
    EXPECT_EQ(c.message, CheckBirthYear(c.typed, 2026, &year));
    EXPECT_EQ(c.year, year);
  }
  // The span follows the current year.
  int year = 0;
  // The same 1925 that was refused for 2026 is accepted here, because 2025 - 100 = 1925.
  EXPECT_EQ("", CheckBirthYear(1925, 2025, &year));
}

TEST_F(ProfileOptions, BodyWeightBoundsIncludeBothEnds) {
  const struct {
    // Given in the unit chosen by the next field, not always in kilograms. The NAN case matters
    // because comparisons such as NAN < 35 and NAN > 225 are both false: a check that only looks
    // for values outside the range would let it through.
    double value;
    bool english;
    const char* message;
  } cases[] = {
      {75, true, ""},        {500, true, ""},       {74.9, true, kLbRange}, {500.1, true, kLbRange},
      {0, true, kLbRange},   {35, false, ""},       {225, false, ""},       {34, false, kKgRange},
      {225.5, false, kKgRange}, {NAN, false, kKgRange},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(c.message, CheckBodyWeight(c.value, c.english));
  }
}

// The second part has its own limit besides the total: 5 feet 12 inches and 1 m 100 cm are
// refused, although 6 feet and 2 m lie within the range. 0 m 175 cm is refused likewise. An
// accepted height is returned in centimetres: 5 feet 10 inches give 5 * 30.48 + 10 * 2.54 = 177.8.
TEST_F(ProfileOptions, BodyHeightPartsAndTheirCentimetres) {
  const struct {
    int first, second;
    bool english;
    const char* message;
    float cm;
  } cases[] = {
      {4, 0, true, "", 121.92f},        {8, 0, true, "", 243.84f},        {5, 10, true, "", 177.8f},
      {8, 1, true, kFeetRange, 0},      {3, 11, true, kFeetRange, 0},     {5, 12, true, kFeetRange, 0},
      {5, -1, true, kFeetRange, 0},     {0, 0, true, kFeetRange, 0},      {1, 30, false, "", 130},
      {2, 60, false, "", 260},          {1, 75, false, "", 175},          {2, 61, false, kMetreRange, 0},
      {1, 29, false, kMetreRange, 0},   {0, 175, false, kMetreRange, 0},  {1, 100, false, kMetreRange, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.first) + " " + std::to_string(c.second));
    // Starts at 0, and the refused cases expect 0, so a rejected height must not reach the caller.
    float cm = 0;
    EXPECT_EQ(c.message, CheckBodyHeight(c.first, c.second, c.english, &cm));
    EXPECT_NEAR(c.cm, cm, 0.001);
  }
}

// The flags after the kilograms choose pounds and one decimal: 70 kg are 154.32 lb, shown as 154
// or 154.3. A weight of 0 means none is known and gives an empty text instead of a zero.
TEST_F(ProfileOptions, WeightAndHeightAsTheDialogShowsThem) {
  EXPECT_EQ("70", FormatBodyWeightText(70, false, false));
  EXPECT_EQ("70.0", FormatBodyWeightText(70, false, true));
  EXPECT_EQ("154", FormatBodyWeightText(70, true, false));
  EXPECT_EQ("154.3", FormatBodyWeightText(70, true, true));
  EXPECT_EQ("", FormatBodyWeightText(0, true, true));
  // Switches the locale within the test to show that the text follows the separator in force at
  // the time of the call.
  UseDecimalSeparator(",");
  EXPECT_EQ("154,3", FormatBodyWeightText(70, true, true));

  // Rounded to the nearest inch: 175 / 2.54 = 68.9 gives 69, where cutting off would give 68.
  EXPECT_EQ(69, CmToInches(175));
  EXPECT_EQ(0, CmToInches(0));
  EXPECT_EQ(70, CmToInches(177.8f));
  // The height is rounded to whole units before it is split: 174.6 cm become 175 and so 1 m 75,
  // and 175 cm become 69 inches and so 5 feet 9. Rounding after the split could yield a second
  // part of 12 inches or 100 cm.
  const struct {
    float cm;
    bool english;
    int first, second;
  } cases[] = {{175, false, 1, 75}, {175, true, 5, 9}, {0, false, 0, 0}, {0, true, 0, 0},
               {174.6f, false, 1, 75}, {200, false, 2, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cm);
    // Started at -1, so the zeros expected for an unknown height must really be written.
    int first = -1, second = -1;
    SplitBodyHeight(c.cm, c.english, &first, &second);
    EXPECT_EQ(c.first, first);
    EXPECT_EQ(c.second, second);
  }
}

// Goes through whole centimetres or inches: 5 feet 10 are 177.8 cm, rounded to 178; back again,
// 178 / 2.54 = 70.08 gives 70 inches. Nothing is clamped: 2 m 60 become 102 inches, or 8 feet 6,
// which is more than CheckBodyHeight accepts in feet.
TEST_F(ProfileOptions, HeightPartsFollowTheUnits) {
  const struct {
    int first, second;
    bool toMetric;
    int newFirst, newSecond;
  } cases[] = {{5, 10, true, 1, 78}, {1, 78, false, 5, 10}, {0, 0, true, 0, 0},
               {0, 0, false, 0, 0},  {8, 0, true, 2, 44},   {2, 60, false, 8, 6}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.first) + " " + std::to_string(c.second));
    int f = -1, s = -1;
    ConvertHeightParts(c.first, c.second, c.toMetric, &f, &s);
    EXPECT_EQ(c.newFirst, f);
    EXPECT_EQ(c.newSecond, s);
  }
}

// The value 15 has bits 0 to 3 set. Bit 31 is the sign bit of the int that holds the bits, so a
// tracked bit 31 makes the value negative; code that uses it must not take a negative number for
// an error or for "none".
TEST_F(ProfileOptions, TrackedBitsReachBitThirtyOne) {
  EXPECT_TRUE(IsTrackedBit(15, 3));
  EXPECT_FALSE(IsTrackedBit(15, 4));
  const int water = SetTrackedBit(15, 31, true);
  EXPECT_TRUE(IsTrackedBit(water, 31));
  EXPECT_LT(water, 0);
  EXPECT_EQ(15, SetTrackedBit(water, 31, false));
  EXPECT_EQ(14, SetTrackedBit(15, 0, false));
  // Every nutrient and marker has a bit of its own.
  unsigned nutrients = 0, markers = 0;
  // Two items that shared a bit would merge in the OR, and the count would fall below 13. The
  // shift uses an unsigned 1 so that bit 31 is well defined.
  for (const auto& item : kTrackedNutrients) nutrients |= 1u << item.bit;
  for (const auto& item : kBuiltinMarkers) markers |= 1u << item.bit;
  EXPECT_EQ(13, __builtin_popcount(nutrients));
  // Bits 0 to 21 without a gap, 22 in all.
  EXPECT_EQ(0x3FFFFFu, markers);
  // User markers have data values apart from the built-in bits; 21 is the highest built-in one and
  // must not be taken for a user marker.
  EXPECT_TRUE(IsUserMarkerData(static_cast<int>(MakeUserMarkerData(10000))));
  EXPECT_FALSE(IsUserMarkerData(21));
}

// A class includes its lower bound: 18.5, 25.0 and 30.0 each belong to the higher class. The text
// carries its own leading space, so that it can follow the number directly.
TEST_F(ProfileOptions, BmiClassesStartAtTheirBounds) {
  const struct {
    double bmi;
    const char* text;
  } cases[] = {{18.4, " (Underweight)"}, {18.5, " (Normal)"}, {24.9, " (Normal)"},
               {25.0, " (Overweight)"},  {29.9, " (Overweight)"}, {30.0, " (Obese)"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bmi);
    EXPECT_STREQ(c.text, GetBmiClassText(c.bmi));
  }
}

// The shown BMI and its class, worked out by hand: 83.6 / 1.78^2 = 26.385;
// 79.1 / 3.1684 = 24.965, which shows 25.0 and so is overweight;
// 73.8 / 2^2 = 18.45 exactly, a half that goes up; 100 / 2^2 = 25.
TEST_F(ProfileOptions, ShownBmiIsRoundedToOneDecimalAndClassedFromThatValue) {
  // The class comes from the rounded value, so it cannot contradict the number beside it: 119.84 /
  // 4 = 29.96 is below 30 but shows 30.0 and counts as obese.
  const struct {
    double kg, cm;
    double bmi;
    EBmiClass bmiClass;
    const char* text;
  } cases[] = {
      {83.6, 178, 26.4, kBmiOverweight, "Based on your weight and height, your BMI is <b>26.4 (Overweight)</b>."},
      {79.1, 178, 25.0, kBmiOverweight, "Based on your weight and height, your BMI is <b>25.0 (Overweight)</b>."},
      {73.8, 200, 18.5, kBmiNormal, "Based on your weight and height, your BMI is <b>18.5 (Normal)</b>."},
      {73.7, 200, 18.4, kBmiUnderweight, "Based on your weight and height, your BMI is <b>18.4 (Underweight)</b>."},
      {100, 200, 25.0, kBmiOverweight, "Based on your weight and height, your BMI is <b>25.0 (Overweight)</b>."},
      {119.84, 200, 30.0, kBmiObese, "Based on your weight and height, your BMI is <b>30.0 (Obese)</b>."},
      {70, 175, 22.9, kBmiNormal, "Based on your weight and height, your BMI is <b>22.9 (Normal)</b>."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.kg) + " kg at " + std::to_string(c.cm) + " cm");
    const double bmi = ComputeShownBmi(c.kg, c.cm);
    EXPECT_NEAR(c.bmi, bmi, 1e-9);
    EXPECT_EQ(c.bmiClass, GetBmiClass(bmi));
    // Takes the other route, through floats and the body figures, and must arrive at the same
    // decimal and class as the direct calculation in doubles.
    EXPECT_EQ(c.text, FormatBmiText(ComputeBodyFigures(static_cast<float>(c.kg), static_cast<float>(c.cm), 1, false)));
  }
  // A missing weight or height gives 0 instead of a division by zero.
  EXPECT_EQ(0, ComputeShownBmi(0, 178));
  EXPECT_EQ(0, ComputeShownBmi(80, 0));
}

// Fat is the shown weight less the shown lean mass, so the two always add up in these rows: 57 +
// 13 = 70, 51.2 + 18.8 = 70 and, in pounds, 124.6 + 29.7 = 154.3. Gender 1 and gender 0 lead to
// different lean masses for the same body.
TEST_F(ProfileOptions, BodyFiguresOfSeventyKilogramsAndOneSeventyFive) {
  const char kPrefix[] = "Based on your gender, weight and height, your LBM is <b>";
  // Without a gender neither formula holds: the BMI alone, and the LBM
  // says what it needs.
  const struct {
    std::optional<int> gender;
    bool english, oneDecimal;
    // Only the part of the sentence that varies; the test puts the common beginning and end around
    // it. The hint about the gender is expected only where none is given.
    const char* lbm;
  } cases[] = {
      {1, false, true, "56.5</b> kg and your BF is <b>13.5</b> kg, which is <b>19%</b>"},
      {1, false, false, "57</b> kg and your BF is <b>13</b> kg, which is <b>19%</b>"},
      {0, false, true, "51.2</b> kg and your BF is <b>18.8</b> kg, which is <b>27%</b>"},
      {0, false, false, "51</b> kg and your BF is <b>19</b> kg, which is <b>27%</b>"},
      {std::nullopt, false, false, "-</b> kg and your BF is <b>-</b> kg, which is <b>-</b>"},
      {std::nullopt, true, true, "-</b> lb and your BF is <b>-</b> lb, which is <b>-</b>"},
      {1, true, true, "124.6</b> lb and your BF is <b>29.7</b> lb, which is <b>19%</b>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lbm);
    const SBodyFigures figures = ComputeBodyFigures(70, 175, c.gender, c.english);
    EXPECT_EQ("Based on your weight and height, your BMI is <b>22.9 (Normal)</b>.",
              FormatBmiText(figures));
    EXPECT_EQ(std::string(kPrefix) + c.lbm + " of your body weight." +
                  (c.gender ? "" : " Enter your gender in My Profile to see them."),
              FormatLbmText(figures, c.english, c.oneDecimal));
  }
  // A second weight shows that the BMI is computed and not fixed: 72 / 1.75^2 = 23.51.
  EXPECT_EQ("Based on your weight and height, your BMI is <b>23.5 (Normal)</b>.",
            FormatBmiText(ComputeBodyFigures(72, 175, 1, false)));
}

// The percentage is that of the figures shown: a woman of 68.2 kg and 168 cm
// has 48.58 kg LBM and 19.62 kg BF, 28.8 %; shown whole, 19 kg of 68 kg are
// 28 %, and with one decimal 19.6 kg of 68.2 kg 29 %.
TEST_F(ProfileOptions, TheBodyFatPercentageIsThatOfTheShownFigures) {
  const char kPrefix[] = "Based on your gender, weight and height, your LBM is <b>";
  const struct {
    float kg;
    bool oneDecimal;
    const char* text;
  } cases[] = {
      {68.2f, false, "49</b> kg and your BF is <b>19</b> kg, which is <b>28%</b>"},
      {68.2f, true, "48.6</b> kg and your BF is <b>19.6</b> kg, which is <b>29%</b>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(std::string(kPrefix) + c.text + " of your body weight.",
              FormatLbmText(ComputeBodyFigures(c.kg, 168, 0, false), false, c.oneDecimal));
  }
}

// A zero or negative weight and a zero height all mark the figures invalid. A gender is given
// here, so the dashes come without the hint to enter one.
TEST_F(ProfileOptions, NoWeightOrHeightGivesDashesAndNoQuotient) {
  for (auto [w, h] : {std::pair{0.0f, 175.0f}, {70.0f, 0.0f}, {0.0f, 0.0f}, {-1.0f, 175.0f}}) {
    SCOPED_TRACE(std::to_string(w) + " " + std::to_string(h));
    const SBodyFigures figures = ComputeBodyFigures(w, h, 1, false);
    EXPECT_FALSE(figures.valid);
    EXPECT_EQ("Based on your weight and height, your BMI is <b>-</b>.", FormatBmiText(figures));
    EXPECT_EQ(
        "Based on your gender, weight and height, your LBM is <b>-</b> kg and your BF is <b>-</b> "
        "kg, which is <b>-</b> of your body weight.",
        FormatLbmText(figures, false, false));
  }
}

// The result 0 means refused. Leading zeros are allowed up to seven characters in all: 0000036 is
// 36, but with one more zero it is refused. Blanks, signs and trailing letters are refused as
// well, not skipped.
TEST_F(ProfileOptions, SyncPeriodsAreOneToThirtySixMonths) {
  const struct {
    const char* text;
    int months;
  } cases[] = {{"1", 1}, {"36", 36}, {"06", 6}, {"0", 0}, {"37", 0}, {"1a", 0},
               {"", 0},  {" 6", 0},  {"-1", 0}, {"00000036", 0}, {"0000036", 36}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.months, ParseSyncPeriod(c.text));
  }
  // Both ends of the range from -100 to 100 are allowed.
  EXPECT_TRUE(IsValidEnergyAdjustment(-100));
  EXPECT_TRUE(IsValidEnergyAdjustment(100));
  EXPECT_FALSE(IsValidEnergyAdjustment(101));
  EXPECT_FALSE(IsValidEnergyAdjustment(-101));
}
