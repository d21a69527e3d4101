/*
 * Supplies the content of the nutrition facts label: its rows in display order and the figures
 * derived from amounts. Each row carries its kind in the low word of its data, which tells the
 * rows apart without reading their text.
 */
#include "diet/foods/NutritionLabel.h"

#include <cstdio>

#include "core/text/NumberHelpers.h"
#include "core/text/Units.h"

const SNutritionLabelPair g_nutritionLabelOrder[kNutritionLabelCount] = {
    {2, 1}, {3, 2}, {5, 2}, {4, 2}, {6, 1}, {11, 1}, {8, 1},
    {0, 1}, {9, 2}, {10, 2}, {1, 1}, {12, 0}, {13, 0}, {7, 0},
};

std::vector<SNutritionLabelRow> MakeNutritionLabelRows(int dailyEnergy) {
  std::vector<SNutritionLabelRow> rows;
  rows.push_back({"Calories\tCalories from Fat", kLabelEnergy});
  rows.push_back({"% Daily Value *", kLabelHeader});
  // Nutrient 5 gets the data 0x00050004, its number above the kind kLabelNutrient.
  for (const SNutritionLabelPair& pair : g_nutritionLabelOrder)
    rows.push_back({g_nutrientTable[pair.nutrient].longName,
                    static_cast<unsigned>(pair.nutrient) << 16 | kLabelNutrient});
  char footnote[64];
  std::snprintf(footnote, sizeof footnote, "* Based on a %d calorie diet.", dailyEnergy);
  rows.push_back({footnote, kLabelFootnote});
  rows.push_back({"", kLabelLegend});
  return rows;
}

int GetDailyValuePercent(int nutrient, float amount) {
  if (nutrient < 0 || nutrient >= kNutrientCount) return -1;
  const SNUTRIENTINFO& row = g_nutrientTable[nutrient];
  int percent = 0;
  // The flag is tested first; a refused percentage also gives -1, so 0 remains a real result.
  if (!(row.flags & kNutrientScalesWithEnergy) || !PercentOfDailyValue(amount, row.dailyValue, percent)) return -1;
  return percent;
}

// Fat counts 9 kcal per gram: 3.3 g gives 29.7, shown as 30.
int GetEnergyFromFat(float fatGrams) { return RoundFloatToInt(fatGrams * 9.0f); }
