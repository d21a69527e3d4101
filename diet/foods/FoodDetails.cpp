/*
 * Builds the texts of the details area from values that are handed in, without touching a window.
 * The serving line combines energy, weight and measure and can then be wrapped in markup; the
 * nutrient cells and the diet warning are worked out independently of it. The nutrient table gives
 * the cells their names and daily values, and the plan table gives the warning its limits.
 */
#include "diet/foods/FoodDetails.h"

#include <cstdio>

#include "core/food/DietPlanTable.h"
#include "core/food/FoodDB.h"
#include "core/text/NumberHelpers.h"
#include "core/text/Units.h"
#include "resources/StringTable.h"

namespace {

constexpr std::uint32_t kServingOnlyBit = 0x08000000u;

}  // namespace

int g_nutrientsInPercent = 0;

std::string FormatServingLine(const SFOODENTRY& food, const std::string& measureText, int energy,
                              const std::string& unitLabel, bool metric) {
  char text[256];
  if (static_cast<std::uint32_t>(food.Number()) & kServingOnlyBit) {
    std::snprintf(text, sizeof text, "%d %s per serving", energy, unitLabel.c_str());
    return text;
  }
  std::snprintf(text, sizeof text, "%d %s per serving of ", energy, unitLabel.c_str());
  // Flag 2 marks a serving size in whole grams; without it the size is in hundredths, so 3000
  // means 30 g.
  const float grams = (food.Flags() & 2) ? static_cast<float>(food.ServingSize())
                                         : static_cast<float>(food.ServingSize()) / 100.0f;
  char gramText[32];
  std::snprintf(gramText, sizeof gramText, "%d g", RoundFloatToInt(grams));
  return text + FormatAmountWithMeasure(gramText, measureText, metric);
}

std::string FormatAmountWithMeasure(const std::string& gramText, const std::string& measureText, bool metric) {
  // Without this test a food measured by weight would read "30 g (30 g)".
  if (measureText.empty() || measureText == gramText) return gramText;
  return metric ? gramText + " (" + measureText + ")" : measureText + " (" + gramText + ")";
}

std::string FormatFoodInfoMarkup(const std::string& header, const std::string& servingLine) {
  char font[40];
  std::snprintf(font, sizeof font, "<font color=\"#%02X%02X%02X\">", 64, 64, 64);
  std::string markup = font;
  if (!header.empty()) markup += header + "<br>";
  return markup + servingLine + "</font>";
}

std::array<std::string, kNutrientCellCount> MakeNutrientCells(const float (&values)[14],
                                                              int prefNutrients, bool percent) {
  std::array<std::string, kNutrientCellCount> cells;
  std::size_t cell = 0;
  // The walk ends at the eighth chosen nutrient; later bits of prefNutrients are then ignored.
  for (int j = 0; j < kNutrientCount && cell < cells.size(); ++j) {
    if (!(prefNutrients & (1 << j))) continue;
    const SNUTRIENTINFO& row = g_nutrientTable[j];
    char text[96];
    int share = 0;
    // When no percentage can be formed, the cell falls back to the amount, even in percent mode.
    if (percent && (row.flags & kNutrientScalesWithEnergy) && PercentOfDailyValue(values[j], row.dailyValue, share))
      std::snprintf(text, sizeof text, "%s: %d%%", row.shortName, share);
    else
      std::snprintf(text, sizeof text, "%s: %s", row.shortName,
                    FormatNutrientAmount(j, values[j], -1).c_str());
    cells[cell++] = text;
  }
  return cells;
}

std::string GetFoodDietWarning(int planType, const SFOODENTRY& food) {
  // Plans 0 and 1 set no limits here. The test also keeps planType inside the table before it is
  // used as an index.
  if (planType < 2 || planType >= kDietPlanCount) return std::string();
  const SDIETPLANROW& plan = g_dietPlanTable[planType];
  // The shares are kept in hundredths of the plan table's unit: 4550 is compared as 45.5.
  const float carbs = food.CarbShare() / 100.0f;
  const float protein = food.ProteinShare() / 100.0f;
  const float fat = food.FatShare() / 100.0f;
  switch (planType) {
    case kPlanHighCarb:
      // The comparisons are strict, so a share that equals the plan's value gives no warning.
      return carbs < static_cast<float>(plan.Carbs) ? LoadResString(403) : std::string();
    case kPlanLowCarb:
      return carbs > static_cast<float>(plan.Carbs) ? LoadResString(400) : std::string();
    case kPlanHighProtein:
      return protein < static_cast<float>(plan.Protein) ? LoadResString(404) : std::string();
    case kPlanLowProtein:
      return protein > static_cast<float>(plan.Protein) ? LoadResString(401) : std::string();
    case kPlanLowFat:
      return fat > static_cast<float>(plan.Fat) ? LoadResString(402) : std::string();
    default:
      return std::string();
  }
}
