#include "diet/plan/DietPlanEdits.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/text/NumberHelpers.h"
#include "core/profile/ProfileSettings.h"
#include "core/db/TypedName.h"
#include "core/text/Units.h"
#include "core/profile/UserProfile.h"

const SNUTRIENTLIMITROW g_nutrientLimitRows[kNutrientLimitRowCount] = {
    {"Total Carbs", "g", 0, "total carbs"},  {"Protein", "g", 1, "protein"},
    {"Total Fat", "g", 2, "total fat"},      {"Calcium", "mg", 12, "calcium"},
    {"Cholesterol", "mg", 6, "cholesterol"}, {"Fiber", "g", 9, "fiber"},
    {"Iron", "mg", 13, "iron"},              {"Phosphorus", "mg", 7, "phosphorus"},
    {"Potassium", "mg", 8, "potassium"},     {"Saturated Fat", "g", 3, "saturated fat"},
    {"Sodium", "mg", 11, "sodium"},          {"Sugars", "g", 10, "sugars"},
    {"Water", "glasses", 31, "water"},
};

const SENERGYCHOICE g_energyChoices[kEnergyChoiceCount] = {
    {1430, 1600, "1600 calories", "6.7 Mj", 537},  {1431, 2000, "2000 calories", "8.4 Mj", 538},
    {1432, 2200, "2200 calories", "9.2 Mj", 539},  {1433, 2800, "2800 calories", "11.7 Mj", 540},
    {1434, 3400, "3400 calories", "14.2 Mj", 541},
};

namespace {

SDIETPLAN Read(const CTypedName& record) {
  SDIETPLAN plan;
  ReadDietPlan(record.Blob, plan);
  return plan;
}

void Write(CTypedName& record, const SDIETPLAN& plan) { WriteDietPlan(plan, record.Blob); }

float& Limit(SDIETPLAN& plan, int nutrient, bool maximum) {
  if (nutrient < 14) return maximum ? plan.afValues2[nutrient] : plan.afValues1[nutrient];
  return maximum ? plan.afValues4[nutrient - 14] : plan.afValues3[nutrient - 14];
}

}  // namespace

void SetDietPlanType(CTypedName& record, int planType) {
  SDIETPLAN plan = Read(record);
  plan.nDietType = planType;
  Write(record, plan);
}

bool SetCustomShares(CTypedName& record, int carbs, int protein, int fat) {
  if (carbs + protein + fat != 100) return false;
  SDIETPLAN plan = Read(record);
  plan.nCarbPercent = carbs;
  plan.nProteinPercent = protein;
  plan.nFatPercent = fat;
  Write(record, plan);
  return true;
}

std::string GetNutrientRowText(int row) {
  if (row < 0 || row >= kNutrientLimitRowCount) return "";
  return std::string(g_nutrientLimitRows[row].Name) + " (" + g_nutrientLimitRows[row].Unit + ")";
}

float GetNutrientLimit(const CTypedName& record, int row, bool maximum) {
  if (row < 0 || row >= kNutrientLimitRowCount || record.Blob.empty()) return 0.0f;
  SDIETPLAN plan = Read(record);
  return Limit(plan, g_nutrientLimitRows[row].Nutrient, maximum);
}

void SetNutrientLimit(CTypedName& record, int row, bool maximum, float value) {
  if (row < 0 || row >= kNutrientLimitRowCount) return;
  const int nutrient = g_nutrientLimitRows[row].Nutrient;
  SDIETPLAN plan = Read(record);
  Limit(plan, nutrient, maximum) = value;
  Write(record, plan);
  if (value != 0.0f)
    g_currentProfile.PrefNutrients = static_cast<std::int32_t>(
        static_cast<std::uint32_t>(g_currentProfile.PrefNutrients) | (1u << nutrient));
}

std::string FormatOtherEnergy(int kcal, bool kj, const std::string& decimal) {
  if (!kj) return std::to_string(kcal);
  const int tenths = RoundToInt(kcal * 4.184 / 100.0);
  return std::to_string(tenths / 10) + decimal + std::to_string(std::abs(tenths % 10));
}

bool ParseOtherEnergy(const std::string& text, bool kj, const std::string& decimal, int& kcal,
                      std::string& message) {
  if (kj) {
    std::string plain = text;
    const std::size_t at = decimal.empty() ? std::string::npos : plain.find(decimal);
    if (at != std::string::npos) plain.replace(at, decimal.size(), ".");
    char* end = nullptr;
    const double mj = std::strtod(plain.c_str(), &end);
    const bool parsed = !plain.empty() && end && *end == '\0';
    if (!parsed || mj < 1.6 || mj > 20.0) {
      message = "Please enter a value between 1" + decimal + "6 and 20" + decimal + "0.";
      return false;
    }
    kcal = RoundToInt(mj * 1000.0 * 0.239);
    return true;
  }
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || !end || *end != '\0' || value < 400 || value > 5000) {
    message = "Please enter a value between 400 and 5000.";
    return false;
  }
  kcal = static_cast<int>(value);
  return true;
}

void SetDailyEnergy(CTypedName& record, int kcal) {
  SDIETPLAN plan = Read(record);
  plan.nDailyEnergy = kcal;
  Write(record, plan);
  UpdateNutrientDailyValues();
}
