/*
 * Checks, converts and formats personal values, tracked bits and body figures, and keeps no state
 * between calls. The checks return an empty string for an accepted value and a message otherwise,
 * and fill an output only on acceptance. Body figures are worked out from kilograms and
 * centimetres, with pounds applied for display; ComputeBodyFigures fills the record that
 * FormatBmiText and FormatLbmText turn into sentences.
 */
#include "core/profile/ProfileOptions.h"

#include <cstdio>

#include "core/text/CalendarMath.h"
#include "core/text/LocaleFormat.h"
#include "core/text/NumberHelpers.h"
#include "core/text/Units.h"
#include "core/profile/UserProfile.h"
#include "resources/Resource.h"
#include "resources/StringTable.h"

std::string CheckBirthYear(int typed, int currentYear, int* year) {
  // Tested before the expansion, which would otherwise take 0 for a two-digit year.
  if (typed == 0) return "Please enter your birth year.";
  const int expanded = ExpandTwoDigitYear(typed);
  if (expanded < currentYear - kBirthYearSpan || expanded > currentYear)
    return LoadResString(IDS_INVALID_YEAR);
  if (year) *year = expanded;
  return {};
}

std::string CheckBodyWeight(double value, bool english) {
  const int lower = english ? 75 : 35;
  const int upper = english ? 500 : 225;
  // Asks for acceptance rather than rejection, so a value that is not a number fails both
  // comparisons and gets the message.
  if (value >= lower && value <= upper) return {};
  char text[160];
  std::snprintf(text, sizeof text, LoadResString(IDS_WEIGHT_RANGE).c_str(), lower, upper,
                LoadResString(english ? IDS_WEIGHT_LB : IDS_WEIGHT_KG).c_str());
  return text;
}

std::string CheckBodyHeight(int first, int second, bool english, float* heightCm) {
  if (english) {
    // The total is checked as well as the parts: 8 feet 1 inch has both parts in range, but its 97
    // inches are over 96.
    const int inches = 12 * first + second;
    if (first < 4 || first > 8 || second < 0 || second > 11 || inches < 48 || inches > 96)
      return "Please specify your height (between 4' and 8')";
    if (heightCm) *heightCm = static_cast<float>(inches * 2.54);
    return {};
  }
  // Here too the parts alone are not enough: 1 m 20 cm passes them and fails as 120 cm.
  const int cm = 100 * first + second;
  if (first < 1 || first > 2 || second < 0 || second > 99 || cm < 130 || cm > 260)
    return "Please specify your height (between 1m 30cm and 2m 60cm)";
  if (heightCm) *heightCm = static_cast<float>(cm);
  return {};
}

std::string FormatDisplayWeightText(double value, bool oneDecimal) {
  // Only an exact 0 leaves the text blank; 0.3 without decimals reads "0".
  if (value == 0) return {};
  if (oneDecimal) return FormatLocaleNumber(value, 1);
  return std::to_string(RoundToInt(value));
}

std::string FormatBodyWeightText(float kg, bool english, bool oneDecimal) {
  const double shown = english ? static_cast<double>(kg) * kPoundsPerKilogram : kg;
  return FormatDisplayWeightText(shown, oneDecimal);
}

void SplitBodyHeight(float heightCm, bool english, int* first, int* second) {
  int f = 0, s = 0;
  if (heightCm != 0) {
    if (english) {
      const int inches = CmToInches(heightCm);
      f = inches / 12;
      s = inches % 12;
    } else {
      // Rounds the whole height before splitting it, so the carry reaches the metres: 199.7 cm
      // gives 2 and 0, not 1 and 100.
      const int cm = RoundToInt(heightCm);
      f = cm / 100;
      s = cm % 100;
    }
  }
  *first = f;
  *second = s;
}

void ConvertHeightParts(int first, int second, bool toMetric, int* newFirst, int* newSecond) {
  if (toMetric) {
    // Adding 0.5 before the cut rounds a positive height: 5 feet 10 inches is 177.8 cm, so 178,
    // shown as 1 and 78.
    const int cm = static_cast<int>((12 * first + second) * 2.54 + 0.5);
    *newFirst = cm / 100;
    *newSecond = cm % 100;
  } else {
    // The way back from 1 and 78 is 70.08 inches, cut to 70 after the 0.5, so 5 and 10 return.
    const int inches = static_cast<int>((100 * first + second) * 0.3937 + 0.5);
    *newFirst = inches / 12;
    *newSecond = inches % 12;
  }
}

bool IsTrackedBit(int bits, int bit) {
  return (static_cast<unsigned>(bits) >> bit & 1u) != 0;
}

int SetTrackedBit(int bits, int bit, bool on) {
  // Works on an unsigned value so that bit 31, used for Water, can be set and cleared like the
  // others. The bit must lie in 0 to 31, as a wider shift is undefined.
  unsigned value = static_cast<unsigned>(bits);
  if (on)
    value |= 1u << bit;
  else
    value &= ~(1u << bit);
  return static_cast<int>(value);
}

double ComputeShownBmi(double weightKg, double heightCm) {
  // The negated comparisons also catch values that are not numbers, and keep the division below
  // from a zero height.
  if (!(weightKg > 0) || !(heightCm > 0)) return 0;
  const double metres = heightCm / 100.0;
  return RoundToInt(weightKg / (metres * metres) * 10.0) / 10.0;
}

std::optional<float> ComputeWeightBmi(float shownWeight, bool metric, const CUserProfile& profile) {
  // The Journal's rule: a gender (female or male), a height, a weight and a
  // birth year.
  if (!profile.HasBodyData() || !(profile.Height > 0.0f) || !(profile.Weight > 0.0f))
    return std::nullopt;
  float kg = shownWeight;
  if (metric) {
    if (kg < 35.0f || kg > 225.0f) return std::nullopt;
  } else {
    // The limits apply in the typed unit, before the conversion, and match those of
    // CheckBodyWeight.
    if (kg < 75.0f || kg > 500.0f) return std::nullopt;
    kg /= kPoundsPerKilogram;
  }
  // The profile's own weight only has to be present; the figure comes from the weight passed in
  // and the profile's height.
  return static_cast<float>(ComputeShownBmi(kg, profile.Height));
}

// Expects the rounded figure, so that class and number agree: 24.96 is shown as 25.0 and counts as
// overweight.
EBmiClass GetBmiClass(double shownBmi) {
  if (shownBmi < 18.5) return kBmiUnderweight;
  if (shownBmi < 25) return kBmiNormal;
  if (shownBmi < 30) return kBmiOverweight;
  return kBmiObese;
}

const char* GetBmiClassText(double shownBmi) {
  static const char* const kTexts[] = {" (Underweight)", " (Normal)", " (Overweight)", " (Obese)"};
  // The class is the index, so the texts must keep the order of EBmiClass.
  return kTexts[GetBmiClass(shownBmi)];
}

SBodyFigures ComputeBodyFigures(float weightKg, float heightCm, std::optional<int> gender, bool english) {
  SBodyFigures figures;
  // Without a weight or a height the quotients below have no value.
  if (!(weightKg > 0) || !(heightCm > 0)) return figures;
  const double w = weightKg;
  const double hh = static_cast<double>(heightCm) * heightCm;
  figures.bmi = ComputeShownBmi(w, heightCm);
  figures.weight = english ? w * kPoundsPerKilogram : w;
  figures.valid = true;
  // Valid figures without lean ones are how FormatLbmText knows that only the gender is lacking.
  if (!gender) return figures;
  // Takes kilograms and squared centimetres, so pounds are applied afterwards. A man of 80 kg and
  // 180 cm gets 88 - 128 * 6400 / 32400, about 62.7 kg.
  double lbm = *gender == 1 ? 1.1 * w - 128 * w * w / hh : 1.07 * w - 148 * w * w / hh;
  if (english) lbm *= kPoundsPerKilogram;
  SLeanFigures lean;
  lean.lbm = lbm;
  // Both operands are in the display unit by now; the man above is left with about 17.3 kg.
  lean.bf = figures.weight - lbm;
  lean.percent = RoundToInt(lean.bf * 100 / figures.weight);
  figures.lean = lean;
  return figures;
}

std::string FormatBmiText(const SBodyFigures& figures) {
  std::string text = "Based on your weight and height, your BMI is <b>";
  if (figures.valid) {
    text += FormatLocaleNumber(figures.bmi, 1);
    text += GetBmiClassText(figures.bmi);
  } else {
    text += "-";
  }
  return text + "</b>.";
}

std::string FormatLbmText(const SBodyFigures& figures, bool english, bool oneDecimal) {
  const std::string unit = LoadResString(english ? IDS_WEIGHT_LB : IDS_WEIGHT_KG);
  if (!figures.valid || !figures.lean) {
    std::string text = "Based on your gender, weight and height, your LBM is <b>-</b> " + unit +
                       " and your BF is <b>-</b> " + unit + ", which is <b>-</b> of your body weight.";
    if (figures.valid) text += " Enter your gender in My Profile to see them.";
    return text;
  }
  const SLeanFigures& lean = *figures.lean;
  char text[400];
  // The percentage is the one of the figures the text shows: the shown LBM
  // and BF add up to the shown weight, and 19 kg of 68 kg read 28 %, not the
  // 29 % of the unrounded figures.
  auto percentOf = [](double bf, double lbm) {
    return lbm + bf > 0 ? RoundToInt(bf * 100 / (lbm + bf)) : 0;
  };
  if (oneDecimal) {
    const double lbm = RoundToInt(lean.lbm * 10) / 10.0;
    const double bf = RoundToInt(lean.bf * 10) / 10.0;
    // The resource text must take its arguments in this order, with doubles for the two amounts;
    // the whole-number text below takes ints there.
    std::snprintf(text, sizeof text, LoadResString(IDS_LBM_ONE_DECIMAL).c_str(), lbm, unit.c_str(),
                  bf, unit.c_str(), percentOf(bf, lbm));
  } else {
    const int lbm = RoundToInt(lean.lbm);
    // Taken as the remainder so that the two whole numbers add up to the rounded weight. LBM 62.7
    // of 80 kg shows as 63 and 17, and 17 of 80 as 21 %, where the unrounded figures give 22 %.
    const int bf = RoundToInt(figures.weight) - lbm;
    std::snprintf(text, sizeof text, LoadResString(IDS_LBM_WHOLE).c_str(), lbm, unit.c_str(), bf,
                  unit.c_str(), percentOf(bf, lbm));
  }
  return text;
}

int ParseSyncPeriod(const std::string& text) {
  // Seven digits reach at most 9999999, so the sum below cannot overflow an int. Leading zeros are
  // accepted: "007" gives 7.
  if (text.empty() || text.size() > 7) return 0;
  int value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return 0;
    value = value * 10 + (c - '0');
  }
  return value >= 1 && value <= 36 ? value : 0;
}
