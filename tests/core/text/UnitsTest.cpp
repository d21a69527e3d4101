#include "core/text/Units.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "core/text/LocaleFormat.h"
#include "core/db/TypedName.h"
#include "core/records/Health.h"
#include "core/records/HealthBlobs.h"
#include "core/profile/UserProfile.h"
#include "platform/LocaleProvider.h"
#include "tests/support/TestEnv.h"

// A fixture profile (US units, every display flag off) and fixed locale
// answers with a point; each test leaves the profile, the daily values and
// the locale cache as it found them.
class Units : public ZolmTest {
 protected:
  void SetUp() override {
    ZolmTest::SetUp();
    saved_ = g_currentProfile;
    g_currentProfile = CUserProfile();
    g_currentProfile.Id = 1;
    UseDecimalSeparator(".");
  }
  void TearDown() override {
    g_currentProfile = saved_;
    UpdateNutrientDailyValues(2000);
    SetLocaleProvider(nullptr);
    ResetLocaleFormats();
    ZolmTest::TearDown();
  }
  void UseDecimalSeparator(const char* separator) {
    provider_.answers = SLocaleAnswers::UnitedStates();
    provider_.answers.decimalSeparator = separator;
    SetLocaleProvider(&provider_);
    InitLocaleFormats();
  }
  static CUserProfile& profile() { return g_currentProfile; }

  CFixedLocaleProvider provider_;
  CUserProfile saved_;
};

TEST_F(Units, NutrientTableHoldsTheFourteenRows) {
  struct Row {
    int index;
    const char* longName;
    const char* shortName;
    const char* key;
    const char* unit;
    int dailyValue, flags;
  };
  const Row rows[] = {
      {0, "Total Carbs", "Carbs", "Carb", "g", 300, 3},   {2, "Total Fat", "Fat", "Fat", "g", 65, 3},
      {4, "Mono. Fat", "Mono. Fat", "MonoFat", "g", -1, 1}, {6, "Cholesterol", "Chol.", "Chol", "mg", 300, 2},
      {8, "Potassium", "Potas.", "Potas", "mg", 3500, 2}, {10, "Sugars", "Sugars", "Sugar", "g", -1, 1},
      {11, "Sodium", "Sodium", "Sodium", "mg", 2400, 2},  {13, "Iron", "Iron", "Iron", "mg", 18, 2},
  };
  for (const Row& r : rows) {
    const SNUTRIENTINFO& n = g_nutrientTable[r.index];
    EXPECT_STREQ(n.longName, r.longName);
    EXPECT_STREQ(n.shortName, r.shortName);
    EXPECT_STREQ(n.key, r.key);
    EXPECT_STREQ(n.unit, r.unit);
    EXPECT_EQ(n.baseDailyValue, r.dailyValue) << r.longName;
    EXPECT_EQ(n.dailyValue, r.dailyValue) << r.longName;
    EXPECT_EQ(n.flags, r.flags) << r.longName;
  }
}

TEST_F(Units, NutrientAmountTexts) {
  struct Case {
    int nutrient;
    float value;
    const char* expected;
  };
  const Case cases[] = {
      {2, 1.3f, "1.3 g"},   {2, 2.0f, "2 g"},        {11, 150.4f, "150 mg"}, {11, 45.5f, "45.5 mg"},
      {31, 1.0f, "1 glass"}, {31, 1.5f, "1.5 glasses"}, {0, 120.3f, "120.3 g"}, {13, 0.0f, "0 mg"},
      {14, 1.0f, ""},       {-1, 1.0f, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FormatNutrientAmount(c.nutrient, c.value, 0), c.expected) << c.nutrient << " " << c.value;
  EXPECT_EQ(FormatNutrientValue(11, 45.5f), "46");
  EXPECT_EQ(FormatNutrientValue(2, 1.3f), "1.3");
  EXPECT_EQ(FormatNutrientValue(2, 2.0f), "2");
  // The short form writes the number and unit as the long one does ("0.3 g",
  // "344 mg"), only the share shorter.
  EXPECT_EQ(FormatNutrientAmountShort(2, 1.3f), "1.3 g");
  EXPECT_EQ(FormatNutrientAmountShort(2, 0.3f), "0.3 g");
  EXPECT_EQ(FormatNutrientAmountShort(11, 344.0f), "344 mg");
  EXPECT_EQ(FormatNutrientAmountShort(11, 45.5f), "46 mg");
  EXPECT_EQ(FormatNutrientAmountShort(11, 4.5f), "4.5 mg");
  EXPECT_EQ(FormatNutrientAmountShort(31, 1.5f), "1.5 glasses");

  UseDecimalSeparator(",");
  EXPECT_EQ(FormatNutrientAmount(2, 1.3f, 0), "1,3 g");
}

TEST_F(Units, PercentOfDailyValue) {
  profile().UsePctDV = 1;
  EXPECT_EQ(FormatNutrientAmount(2, 13.0f, 0), "13 g (20% DV)");
  EXPECT_EQ(FormatNutrientAmount(2, 13.0f, -1), "13 g");
  EXPECT_EQ(FormatNutrientAmount(2, 13.0f, 130), "13 g (10% DV)");
  EXPECT_EQ(FormatNutrientAmount(4, 13.0f, 0), "13 g");  // Mono. Fat has no daily value
  EXPECT_EQ(FormatNutrientAmountShort(2, 1.3f), "1.3 g/2%");
  EXPECT_EQ(FormatNutrientAmountShort(4, 1.3f), "1.3 g");

  UpdateNutrientDailyValues(1500);
  EXPECT_EQ(g_nutrientTable[2].dailyValue, 49);  // 65 x 0.75 = 48.75
  EXPECT_EQ(g_nutrientTable[11].dailyValue, 1800);
  EXPECT_EQ(g_nutrientTable[4].dailyValue, -1);
  EXPECT_EQ(g_nutrientTable[2].baseDailyValue, 65);
  EXPECT_EQ(FormatNutrientAmount(2, 49.0f, 0), "49 g (100% DV)");

  // A plan without an energy target: the daily values become 0 and no
  // percentage is shown (nothing divides by zero).
  UpdateNutrientDailyValues(0);
  EXPECT_EQ(g_nutrientTable[2].dailyValue, 0);
  EXPECT_EQ(FormatNutrientAmount(2, 13.0f, 0), "13 g");
  EXPECT_EQ(FormatNutrientAmountShort(2, 1.3f), "1.3 g");

  UpdateNutrientDailyValues();  // the diet plan's target
  EXPECT_EQ(g_nutrientTable[2].dailyValue, 65);
}

TEST_F(Units, Energy) {
  EXPECT_EQ(CalcEnergyFromMacros(10, 10, 10), 170);
  EXPECT_EQ(KcalToEnergyUnitRounded(500), 500);
  EXPECT_FLOAT_EQ(KcalToEnergyUnit(100.0f), 100.0f);
  EXPECT_EQ(GetEnergyUnitLabel(), "Calories");
  profile().EnergyUnit = 1;
  EXPECT_EQ(CalcEnergyFromMacros(10, 10, 10), 711);
  EXPECT_EQ(KcalToEnergyUnitRounded(500), 2092);
  EXPECT_FLOAT_EQ(KcalToEnergyUnit(100.0f), 418.4f);
  EXPECT_EQ(GetEnergyUnitLabel(), "kJ");
}

TEST_F(Units, DistanceConversions) {
  EXPECT_NEAR(ConvertDistanceToMeters(1, kDistanceMiles), 1609.344f, 1e-3f);
  EXPECT_FLOAT_EQ(ConvertDistanceToMeters(2, kDistanceKm), 2000.0f);
  EXPECT_FLOAT_EQ(ConvertDistanceToMeters(328.084f, kDistanceFeet), 100.0f);
  EXPECT_FLOAT_EQ(ConvertDistanceToMeters(5, 9), 5.0f);  // US profile: metres
  EXPECT_FLOAT_EQ(ConvertDistanceToPreferredUnit(kDistanceFeet, 5280), 1.0f);
  EXPECT_FLOAT_EQ(ConvertDistanceToPreferredUnit(kDistanceYards, 1760), 1.0f);
  EXPECT_NEAR(ConvertDistanceToPreferredUnit(kDistanceMetres, 1000), 0.6213712f, 1e-6f);
  profile().PrefUnits = 1;
  EXPECT_FLOAT_EQ(ConvertDistanceToMeters(5, 9), 5000.0f);  // metric profile: km
  EXPECT_NEAR(ConvertDistanceToPreferredUnit(kDistanceMiles, 1), 1.609344f, 1e-5f);
  EXPECT_FLOAT_EQ(ConvertDistanceToPreferredUnit(kDistanceMetres, 1500), 1.5f);
  EXPECT_NEAR(ConvertDistanceToPreferredUnit(kDistanceYards, 1093.61328125f), 1.0f, 1e-6f);
  EXPECT_FLOAT_EQ(ConvertDistanceToPreferredUnit(7, 3.5f), 3.5f);

  EXPECT_EQ(GetDistanceTotalInUnit(kDistanceKm), 0.0);
  g_distanceTotalMetres = 10000.0;
  EXPECT_DOUBLE_EQ(GetDistanceTotalInUnit(kDistanceKm), 10.0);
  EXPECT_DOUBLE_EQ(GetDistanceTotalInUnit(kDistanceMiles), 6.21371);
  EXPECT_DOUBLE_EQ(GetDistanceTotalInUnit(kDistanceMetres), 10000.0);
  g_distanceTotalMetres = 0.0;
}

TEST_F(Units, DistanceTexts) {
  EXPECT_EQ(GetDistanceUnitText(), "mi");
  EXPECT_EQ(FormatDistance(-1, 10.5f, kDistanceKm), "10.5 km");
  EXPECT_EQ(FormatDistance(-1, 10.0f, kDistanceMiles), "10 mi");
  EXPECT_EQ(FormatDistance(0, 10.5f, -1), "11");
  EXPECT_EQ(FormatDistance(2, 3.0f, kDistanceYards), "3.00 yd");
  EXPECT_EQ(FormatDistance(-1, 10.0f, kDistanceFeet), "10 f");
  EXPECT_EQ(GetDistanceUnitNames(), (std::vector<std::string>{"mi", "km", "m", "f", "yd"}));
  EXPECT_EQ(GetDistanceUnitName(5), "");
  EXPECT_EQ(GetDistanceUnitName(-1), "");
  profile().Use2DecWithDist = 1;
  EXPECT_EQ(FormatDistance(-1, 10.25f, kDistanceKm), "10.25 km");
  profile().PrefUnits = 1;
  EXPECT_EQ(GetDistanceUnitText(), "km");
  UseDecimalSeparator(",");
  profile().Use2DecWithDist = 0;
  EXPECT_EQ(FormatDistance(-1, 10.5f, kDistanceKm), "10,5 km");
}

TEST_F(Units, SpeedsAndPaces) {
  for (int unit = 0; unit <= 8; ++unit) {
    EXPECT_EQ(FormatSpeed(unit, 0.0f, true), "") << unit;
    EXPECT_EQ(ConvertSpeed(unit, 0.0f), 0.0f) << unit;
  }
  EXPECT_EQ(FormatSpeed(5, 1000.0f / 299.6f, true), "5:00 /km");
  EXPECT_EQ(FormatSpeed(5, 1000.0f / 299.6f, false), "5:00");
  EXPECT_EQ(FormatSpeed(1, 10.0f, true), "36.0 km/h");
  EXPECT_EQ(FormatSpeed(4, 1.0f, true), "26:49 /mi");
  EXPECT_EQ(FormatSpeed(8, 0.1f, true), "1:23:20 /500m");
  EXPECT_FLOAT_EQ(ConvertSpeed(0, 1609.344f / 3600.0f), 1.0f);
  EXPECT_FLOAT_EQ(ConvertSpeed(9, 4.0f), 4.0f);
  EXPECT_EQ(GetSpeedUnitName(8), "/500m");
  EXPECT_EQ(GetSpeedUnitName(0), "mi/h");
  EXPECT_EQ(GetSpeedUnitName(9), "");
  EXPECT_EQ(GetSpeedUnitName(-1), "");
  // A speed near zero gives a huge pace, never an undefined conversion.
  EXPECT_FALSE(FormatSpeed(5, 1e-38f, false).empty());
  UseDecimalSeparator(",");
  EXPECT_EQ(FormatSpeed(1, 10.0f, false), "36,0");
}

TEST_F(Units, Durations) {
  EXPECT_EQ(FormatDuration(CTimeSpan(5400)), "1:30");
  EXPECT_EQ(FormatDuration(CTimeSpan(600)), "10 min.");
  // One rounding to the minute, the editor's: 59:40 is "1:00", 10:29 "10 min.",
  // 10:30 "11 min.".
  EXPECT_EQ(FormatDuration(CTimeSpan(3580)), "1:00");
  EXPECT_EQ(FormatDuration(CTimeSpan(629)), "10 min.");
  EXPECT_EQ(FormatDuration(CTimeSpan(630)), "11 min.");
  EXPECT_EQ(FormatDuration(CTimeSpan(600), true), "0:10");
  profile().UseSeconds = 1;
  EXPECT_EQ(FormatDuration(CTimeSpan(600)), "0:10:00");
  EXPECT_EQ(FormatDuration(CTimeSpan(600), true), "0:10");
  EXPECT_EQ(FormatDurationHours(CTimeSpan(10 * 3600)), "10 Hrs");
  EXPECT_EQ(FormatDurationHours(CTimeSpan(2 * 3600)), "2:00");
  EXPECT_EQ(FormatShortDuration(CTimeSpan(0)), "");
  EXPECT_EQ(FormatShortDuration(CTimeSpan(59)), "59 sec");
  EXPECT_EQ(FormatShortDuration(CTimeSpan(60)), "1 min");
  // A rest keeps its seconds past the minute: 90 s is not "1 min".
  EXPECT_EQ(FormatShortDuration(CTimeSpan(90)), "1 min 30 sec");
  EXPECT_EQ(FormatShortDuration(CTimeSpan(150)), "2 min 30 sec");
  EXPECT_EQ(FormatShortDuration(CTimeSpan(120)), "2 min");
}

// A workout's duration in one form in every list: the editor's clock,
// "0:42" beside "1:32", never "42 min." beside it; inside a sentence each
// part says its unit.
TEST_F(Units, OneDurationFormPerView) {
  const struct {
    bool seconds;
    long long span;
    const char* clock;
    const char* words;
  } cases[] = {
      {false, 2520, "0:42", "42 min"},
      {false, 5520, "1:32", "1 h 32 min"},
      {false, 8910, "2:29", "2 h 29 min"},  // 2:28:30 rounds to the minute
      {false, 7200, "2:00", "2 h"},
      {false, 0, "0:00", "0 min"},
      {true, 2520, "0:42:00", "42 min"},
      {true, 8910, "2:28:30", "2 h 28 min 30 sec"},
      {true, 45, "0:00:45", "45 sec"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.span);
    profile().UseSeconds = c.seconds ? 1 : 0;
    EXPECT_EQ(c.clock, FormatWorkoutDuration(CTimeSpan(c.span)));
    EXPECT_EQ(c.words, FormatDurationInWords(CTimeSpan(c.span)));
  }
  EXPECT_EQ("120/80 mmHg", FormatBloodPressure(120, 80));
}

// The values every window shows with their unit: an ascent (stored in
// metres) in the profile's height unit, a heart rate in bpm, a body fat share
// to its tenth, and a distance stored without a unit in the profile's
// distance unit.
TEST_F(Units, ValuesWithTheirUnits) {
  struct Case {
    int prefUnits;
    std::string ascent, heartRate, bodyFat, unitless, inMetres;
  };
  const Case cases[] = {
      {1, "240 m", "62 bpm", "21.5 %", "16.25 km", "400 m"},
      {0, "787 ft", "62 bpm", "21.5 %", "16.25 mi", "437.45 yd"},  // 240 m are 787.4 ft
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prefUnits);
    profile().PrefUnits = c.prefUnits;
    profile().Use2DecWithDist = 1;
    EXPECT_EQ(FormatAscent({240, 0}), c.ascent);
    EXPECT_EQ(FormatHeartRate(62), c.heartRate);
    EXPECT_EQ(FormatBodyFat(21.5f), c.bodyFat);
    EXPECT_EQ(FormatShownDistance(16.25f, -1), c.unitless);
    EXPECT_EQ(FormatShownDistance(400.0f, kDistanceMetres), c.inMetres);
  }
}

// Each built-in blood marker reads in the one unit it is entered in, the
// number in its shortest form with the user's separator; a marker of the
// user's own (no unit) is the bare number. The units do not follow the
// profile's unit system.
TEST_F(Units, BloodMarkersWithTheirUnits) {
  struct Case {
    int marker;  // blob index; -1 the user's own
    float value;
    const char* text;
  };
  const Case cases[] = {
      {1, 190.0f, "190 mg/dL"},    // Cholesterol
      {0, 95.0f, "95 mg/dL"},      // Glucose
      {15, 0.9f, "0.9 mg/dL"},     // Creatinine
      {10, 4.2f, "4.2 mmol/L"},    // Potassium
      {13, 24.0f, "24 mmol/L"},    // CO2
      {7, 14.5f, "14.5 g/dL"},     // Hemoglobin
      {8, 42.0f, "42 %"},          // Hematocrit
      {21, 80.0f, "80 \u00B5g/dL"},  // Iron
      {-1, 30.0f, "30"},
  };
  for (const int units : {1, 0}) {
    profile().PrefUnits = units;
    for (const Case& c : cases) {
      SCOPED_TRACE(c.text);
      EXPECT_EQ(c.text, FormatBloodMarker(c.value, c.marker < 0 ? "" : GetBuiltinMarkerUnit(c.marker)));
    }
  }
  EXPECT_STREQ("", GetBuiltinMarkerUnit(22));
  UseDecimalSeparator(",");
  EXPECT_EQ("4,2 mmol/L", FormatBloodMarker(4.2f, GetBuiltinMarkerUnit(10)));
}

// A workout keeps the unit it was entered in and reads in the profile's
// unit system: the other system's unit becomes its counterpart (two
// decimals on; 8.5 km are 5.28 mi, 1500 m are 1640.42 yd, 1000 yd 914.4 m).
TEST_F(Units, WorkoutDistancesInTheProfilesUnitSystem) {
  const struct {
    float value;
    int unit;
    const char* metric;
    const char* english;
  } cases[] = {
      {8.5f, kDistanceKm, "8.50 km", "5.28 mi"},     {10.0f, kDistanceMiles, "16.09 km", "10 mi"},
      {1500.0f, kDistanceMetres, "1500 m", "1640.42 yd"}, {1000.0f, kDistanceYards, "914.40 m", "1000 yd"},
      {328.084f, kDistanceFeet, "100 m", "328.08 f"}, {16.25f, -1, "16.25 km", "16.25 mi"},
  };
  profile().Use2DecWithDist = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.english);
    profile().PrefUnits = 1;
    EXPECT_EQ(c.metric, FormatShownDistance(c.value, c.unit));
    profile().PrefUnits = 0;
    EXPECT_EQ(c.english, FormatShownDistance(c.value, c.unit));
  }
  EXPECT_EQ("5.28", FormatShownDistance(8.5f, kDistanceKm, false));

  // Paces and speeds: mi/h, km/h, m/s, yd/s, per mi, per km, per m, per yd,
  // per 500 m by code; none stays none.
  const char* const metric[] = {"km/h", "km/h", "m/s", "m/s", "/km", "/km", "/m", "/m", "/500m"};
  const char* const english[] = {"mi/h", "mi/h", "yd/s", "yd/s", "/mi", "/mi", "/yd", "/yd", "/500m"};
  for (int unit = 0; unit <= 8; ++unit) {
    SCOPED_TRACE(unit);
    profile().PrefUnits = 1;
    EXPECT_EQ(metric[unit], GetSpeedUnitName(ShownPaceUnit(unit)));
    profile().PrefUnits = 0;
    EXPECT_EQ(english[unit], GetSpeedUnitName(ShownPaceUnit(unit)));
  }
  EXPECT_EQ(-1, ShownPaceUnit(-1));
}

TEST_F(Units, Weights) {
  // One rule for every body weight shown or printed: the profile's decimal
  // setting gives exactly one decimal ("69.0 kg" for 69.0, as the editor
  // shows it), else the whole number rounded half away from zero. The
  // Calendar (FormatBodyWeight), the Journal, lists and printouts
  // (FormatHealthWeight) and the Summary (FormatBodyWeight) agree.
  const DWORD typed69kg = 0x80000000u | (690u << 16), typed151lb = 1510u << 16,
              typed72_5kg = 0x80000000u | (725u << 16) | 0x1234u;  // low bits do not matter
  struct {
    int units, oneDecimal;
    DWORD entered;  // Health_Data (0: nothing entered, the kg column counts)
    float kg;
    const char* text;
  } bodyWeights[] = {
      {1, 1, typed69kg, 69.0f, "69.0 kg"},      {1, 0, typed69kg, 69.0f, "69 kg"},
      {0, 1, typed151lb, 68.4918f, "151.0 lb"}, {0, 0, typed151lb, 68.4918f, "151 lb"},
      {1, 1, typed151lb, 68.4918f, "68.5 kg"},  {1, 0, typed151lb, 68.4918f, "68 kg"},
      {0, 1, typed69kg, 69.0f, "152.1 lb"},     {0, 0, typed69kg, 69.0f, "152 lb"},
      {1, 1, typed72_5kg, 72.5f, "72.5 kg"},    {1, 0, typed72_5kg, 72.5f, "73 kg"},
      {1, 1, 0, 70.0f, "70.0 kg"},              {1, 0, 0, 67.46f, "67 kg"},
      {1, 1, 0, 67.46f, "67.5 kg"},             {0, 1, 0, 68.0389f, "150.0 lb"},  // 150 lb kept in kg
      {0, 0, 0, 70.0f, "154 lb"},               {0, 1, 0, 70.0f, "154.3 lb"},
  };
  for (const auto& c : bodyWeights) {
    SCOPED_TRACE(std::string(c.text) + (c.oneDecimal ? " one decimal" : " whole"));
    profile().PrefUnits = c.units;
    profile().Use1DecWithBodyWeight = c.oneDecimal;
    EXPECT_EQ(c.text, FormatHealthWeight(c.entered, c.kg, true));
    const std::string number = std::string(c.text).substr(0, std::string(c.text).find(' '));
    EXPECT_EQ(number, FormatHealthWeight(c.entered, c.kg, false));
    if (c.entered == 0 || c.entered == typed69kg) {  // what the profile and the Calendar keep: kg
      EXPECT_EQ(c.text, FormatBodyWeight(c.kg));
      EXPECT_EQ(c.text, FormatBodyWeightNonZero(c.kg));
    }
  }
  // The weekly change and a weight of 0.
  profile().PrefUnits = 1;
  profile().Use1DecWithBodyWeight = 1;
  EXPECT_EQ(FormatBodyWeight(-0.5f), "-0.5 kg");
  EXPECT_EQ(FormatBodyWeight(2.0f), "2.0 kg");
  EXPECT_EQ(FormatBodyWeightNonZero(0), "");
  profile().Use1DecWithBodyWeight = 0;
  EXPECT_EQ(FormatBodyWeight(-0.5f), "-1 kg");
  EXPECT_EQ(FormatBodyWeightNonZero(0), "");
  // The CSV export keeps the weight as typed, to its tenth, whatever the
  // display setting.
  CHealth typed;
  typed.Health_Data = typed72_5kg;
  typed.Weight = 72.5f;
  EXPECT_EQ(FormatHealthWeightExact(typed), FormatLocaleNumber(72.5, 1));
  typed.Health_Data = typed69kg;
  typed.Weight = 69.0f;
  EXPECT_EQ(FormatHealthWeightExact(typed), "69");
  profile().PrefUnits = 0;
  EXPECT_EQ(FormatHealthWeightExact(typed), FormatLocaleNumber(152.1, 1));
  // Body measurements are kept as typed, in the profile's length unit.
  // Every decimal they hold: 74 cm read in inches is 29.13 (74 / 2.54 =
  // 29.134, kept to the hundredth), never the 29.1 of one decimal.
  profile().PrefUnits = 1;
  EXPECT_EQ(FormatBodyMeasurement(81.5f), FormatLocaleNumber(81.5, -1) + " cm");
  EXPECT_EQ(FormatBodyMeasurement(74.25f), FormatLocaleNumber(74.25, 2) + " cm");
  profile().PrefUnits = 0;
  EXPECT_EQ(FormatBodyMeasurement(32), "32 in");
  EXPECT_EQ(FormatBodyMeasurement(29.13f), FormatLocaleNumber(29.13, 2) + " in");

  EXPECT_EQ(GetWeightUnitText(1), "lb");
  EXPECT_EQ(GetWeightUnitText(2), "kg");
  EXPECT_EQ(GetWeightUnitText(3), "");
  EXPECT_EQ(GetExerciseWeightUnitText(0x102), "kg");
  EXPECT_FLOAT_EQ(ConvertWeight(kWeightKilograms, kWeightPounds, 10), 22.0459f);
  EXPECT_FLOAT_EQ(ConvertWeight(kWeightPounds, kWeightKilograms, 22.0459f), 10.0f);
  EXPECT_FLOAT_EQ(ConvertWeight(kWeightPounds, kWeightPounds, 5), 5.0f);
  EXPECT_FLOAT_EQ(ConvertWeightToExerciseUnit(kWeightKilograms, 0x101, 10), 22.0459f);
}

TEST_F(Units, ServingCountsAndCustomFields) {
  EXPECT_EQ(FormatServingCount(2.5f), "2.5");
  EXPECT_EQ(FormatServingCount(2.0f), "2");
  EXPECT_EQ(FormatServingCount(12.4f), "12");
  EXPECT_EQ(FormatServingCount(0.0f), "0");

  struct Case {
    DWORD flags;
    const char* notes;
    float value;
    const char* expected;
  };
  const Case cases[] = {
      {0x10, "a\nb\nc", 2, "b"}, {0x10, "a\nb\nc", 3, "c"}, {0x10, "a\nb\nc", 1, "a"},
      {0x10, "a\nb\nc", 0, ""},  {0x10, "a\nb\nc", 4, ""},  {0x10, "a\n\nc", 2, "c"},
      {0x10, "a\nb", -1, ""},    {0x10, "a\nb", NAN, ""},   {0x10, "a\nb", 3e9f, ""},
      {0x00, "", 1.5f, "1.5"},   {0x00, "", 0, ""},          {0x20, "", 0, "0"},
      {0x00, "", 1e6f, "1e+06"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FormatCustomFieldText(c.flags, c.notes, c.value), c.expected) << c.notes << " " << c.value;
  // "%g" keeps its point whatever the user's separator.
  UseDecimalSeparator(",");
  EXPECT_EQ(FormatCustomFieldText(0, "", 1.5f), "1.5");
  // A long list line is cut to 127 characters, between characters.
  std::string line;
  for (int i = 0; i < 200; ++i) line += "ö";
  const std::string cut = FormatCustomFieldText(0x10, "x\n" + line, 2);
  EXPECT_EQ(cut, line.substr(0, 254));

  // The record forms read the same fields, and a list value means the same
  // choice as in the record's own list.
  CTypedName field(kTypeCustomField);
  field.Name_Flags = 0x14;
  field.Notes = "Low\n\nHigh";
  EXPECT_EQ(FormatCustomFieldText(field, 2), "High");
  EXPECT_EQ(FormatCustomFieldText(field, 2), field.FormatCustomFieldValue(2));
  CTypedName exercise(kTypeExercise);
  exercise.Name_Data = 0x102;
  EXPECT_EQ(GetExerciseWeightUnitText(exercise), "kg");
  EXPECT_FLOAT_EQ(ConvertWeightToExerciseUnit(kWeightPounds, exercise, 22.0459f), 10.0f);
}

// A height field as a person uses it: the stored metres shown in the
// profile's unit, a value typed in feet kept as the metres nearest and the
// step back to the feet typed, and a value left as shown keeping what was
// stored however often the editor is opened, in either unit. By hand:
// 240 m are 787.4 ft; 1000 ft are 304.8 m, 305 m are 1000.7 ft; 100 ft are
// 30.48 m, 30 m are 98.4 ft; 1 ft is 0.3 m.
TEST_F(Units, HeightsShownAndTyped) {
  struct Case {
    const char* what;
    int prefUnits;
    SKeptHeight stored;
    int shown;         // what the field shows for `stored`
    int typed;         // what the user leaves in it
    SKeptHeight kept;  // and what is kept
  };
  const Case cases[] = {
      {"metric, untouched", 1, {240, 0}, 240, 240, {240, 0}},
      {"metric, retyped", 1, {240, 0}, 240, 250, {250, 0}},
      {"English, untouched", 0, {240, 0}, 787, 787, {240, 0}},
      {"English, 1000 ft typed", 0, {240, 0}, 787, 1000, {305, -1}},
      {"English, emptied", 0, {240, 0}, 787, 0, {0, 0}},
      {"English, beyond the record", 0, {0, 0}, 0, 999999, {32767, 0}},
      {"English, 100 ft typed over nothing", 0, {0, 0}, 0, 100, {30, 2}},
      {"English, 1 ft typed", 0, {0, 0}, 0, 1, {0, 1}},
      {"metric, 100 ft left alone", 1, {30, 2}, 30, 30, {30, 2}},
      {"metric, 100 ft retyped as 31 m", 1, {30, 2}, 30, 31, {31, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    profile().PrefUnits = c.prefUnits;
    EXPECT_EQ(c.shown, ShownHeight(c.stored));
    const SKeptHeight kept = HeightFromShown(c.typed, c.stored);
    EXPECT_EQ(c.kept.metres, kept.metres);
    EXPECT_EQ(c.kept.feetStep, kept.feetStep);
    // Opened again and left alone: the same record.
    EXPECT_TRUE(kept == HeightFromShown(ShownHeight(kept), kept));
  }
}

// Totals add the heights as typed, unrounded: 11 x 45 m are 495 m, 1624 ft
// (where 11 x 148 ft, each 45 m rounded, are 1628); 100 ft typed are 100 ft
// in a total of feet and 30.48 m in one of metres.
TEST_F(Units, HeightsAddedBeforeRounding) {
  profile().PrefUnits = 0;
  double feet = 0;
  for (int i = 0; i < 11; ++i) feet += ExactShownHeight({45, 0});
  EXPECT_EQ(1624, std::lround(feet));
  EXPECT_DOUBLE_EQ(100.0, ExactShownHeight(HeightFromFeet(100)));
  profile().PrefUnits = 1;
  EXPECT_NEAR(30.48, ExactShownHeight(HeightFromFeet(100)), 1e-6);
  EXPECT_DOUBLE_EQ(45.0, ExactShownHeight({45, 0}));
}

// A temperature field as a person uses it: the stored degrees Celsius shown
// in the profile's unit with that unit's text, a value typed in Fahrenheit
// kept as the whole degrees Celsius nearest and the step back to the
// Fahrenheit typed, and a value left as shown keeping what was stored
// however often the editor is opened. An empty field is none; 0 is a
// temperature in either unit. By hand: 18 C are 64.4 F, 64; -5 C are 23 F;
// 70 F are 21.1 C, 21, which are 69.8 F, 70; 65 F are 18.3 C, 18, which
// are 64 F; 0 F are -17.8 C, -18, which are -0.4 F, 0.
TEST_F(Units, TemperaturesShownAndTyped) {
  struct Case {
    const char* what;
    int prefUnits;
    SKeptTemperature stored;
    const char* text;             // what every place shows for `stored`
    std::optional<int> typed;     // what the user leaves in the field
    SKeptTemperature kept;        // and what is kept
    const char* keptText;
  };
  const SKeptTemperature none{};
  const Case cases[] = {
      {"metric, untouched", 1, {true, 18, 0}, "18 \u00B0C", 18, {true, 18, 0}, "18 \u00B0C"},
      {"metric, below zero", 1, {true, -5, 0}, "-5 \u00B0C", -5, {true, -5, 0}, "-5 \u00B0C"},
      {"metric, freezing typed", 1, none, "", 0, {true, 0, 0}, "0 \u00B0C"},
      {"English, untouched", 0, {true, 18, 0}, "64 \u00B0F", 64, {true, 18, 0}, "64 \u00B0F"},
      {"English, 65 typed over 64", 0, {true, 18, 0}, "64 \u00B0F", 65, {true, 18, 1}, "65 \u00B0F"},
      {"English, below freezing", 0, {true, -5, 0}, "23 \u00B0F", 23, {true, -5, 0}, "23 \u00B0F"},
      {"English, 70 F typed", 0, {true, 18, 0}, "64 \u00B0F", 70, {true, 21, 0}, "70 \u00B0F"},
      {"English, freezing typed", 0, none, "", 32, {true, 0, 0}, "32 \u00B0F"},
      {"English, 0 F typed", 0, none, "", 0, {true, -18, 0}, "0 \u00B0F"},
      {"English, emptied", 0, {true, 18, 0}, "64 \u00B0F", std::nullopt, none, ""},
      {"metric, emptied", 1, {true, 0, 0}, "0 \u00B0C", std::nullopt, none, ""},
      {"metric, 65 F left alone", 1, {true, 18, 1}, "18 \u00B0C", 18, {true, 18, 1}, "18 \u00B0C"},
      {"English, beyond the byte", 0, none, "", 999, {true, 127, 0}, "261 \u00B0F"},
      {"English, below the byte", 0, none, "", -999, {true, -128, 0}, "-198 \u00B0F"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    profile().PrefUnits = c.prefUnits;
    EXPECT_EQ(c.text, FormatTemperature(c.stored));
    const SKeptTemperature kept = TemperatureFromShown(c.typed, c.stored);
    EXPECT_TRUE(c.kept == kept) << kept.present << " " << kept.celsius << " " << kept.fahrenheitStep;
    EXPECT_EQ(c.keptText, FormatTemperature(kept));
    // Opened again and left alone: the same record.
    const std::optional<int> shown = kept.present ? std::optional<int>(ShownTemperature(kept)) : std::nullopt;
    EXPECT_TRUE(kept == TemperatureFromShown(shown, kept));
  }
  // A file's or a monitor's Fahrenheit in whole degrees Celsius, rounded
  // half away from zero.
  const std::pair<int, int> fahrenheit[] = {{64, 18}, {23, -5}, {41, 5}, {-4, -20}, {33, 1}, {31, -1}, {32, 0}};
  for (const auto& [f, c] : fahrenheit) EXPECT_EQ(c, TemperatureFromFahrenheit(f).celsius) << f << " F";
}
