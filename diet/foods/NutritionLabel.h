// The rows of the nutrition facts label: the energy line, the header, the
// fourteen nutrients in label order, the footnote and the legend.
#pragma once

#include <string>
#include <vector>

struct SNutritionLabelPair {
  int nutrient;
  int level;  // 1 main line (bold in the editor's grid), 2 indented, 0 minerals
};
inline constexpr int kNutritionLabelCount = 14;
extern const SNutritionLabelPair g_nutritionLabelOrder[kNutritionLabelCount];

enum : int {
  kLabelEnergy = 2,
  kLabelHeader = 3,
  kLabelNutrient = 4,
  kLabelFootnote = 5,
  kLabelLegend = 6,
};

struct SNutritionLabelRow {
  std::string text;
  unsigned data;  // the kind; a nutrient row has its number in the high word
};

// The eighteen rows, with the footnote for `dailyEnergy` kcal.
std::vector<SNutritionLabelRow> MakeNutritionLabelRows(int dailyEnergy);
// The percent of the daily value of an amount, rounded; -1 for a nutrient
// without one.
int GetDailyValuePercent(int nutrient, float amount);
// The energy from fat: fat grams x 9, rounded (always kcal).
int GetEnergyFromFat(float fatGrams);
