// What the Diet Plan sheet's pages do to the profile's diet-plan record
// (g_dietPlanRecord, SDIETPLAN in core/profile/ProfileSettings.h), without a window:
// the plan and its custom shares, the nutrient limits, and the daily energy
// with its kcal and megajoule forms. Every change is written into the
// record at once; saving it is the caller's.
#pragma once

#include <string>

struct SDIETPLAN;
class CTypedName;

// The plan's type; 0 the custom plan.
void SetDietPlanType(CTypedName& record, int planType);
// The custom shares: false (record unchanged) unless they add up to 100.
bool SetCustomShares(CTypedName& record, int carbs, int protein, int fat);

// The nutrient limits: thirteen rows of a display name, a unit, a nutrient
// number (0-31) and a lower-case name.
struct SNUTRIENTLIMITROW {
  const char* Name;
  const char* Unit;
  int Nutrient;
  const char* LowerName;
};
inline constexpr int kNutrientLimitRowCount = 13;
extern const SNUTRIENTLIMITROW g_nutrientLimitRows[kNutrientLimitRowCount];

// The grid's values: column 0 "Total Carbs (g)", 1 the minimum, 2 the
// maximum (0: no limit). A limit set to a value other than 0 marks the
// nutrient as tracked in the profile's "PrefNutrients"; clearing it leaves
// the mark.
std::string GetNutrientRowText(int row);
float GetNutrientLimit(const CTypedName& record, int row, bool maximum);
void SetNutrientLimit(CTypedName& record, int row, bool maximum, float value);

// The daily energy's fixed choices.
struct SENERGYCHOICE {
  int ButtonId;
  int Kcal;
  const char* KcalText;
  const char* KjText;
  int DescriptionId;
};
inline constexpr int kEnergyChoiceCount = 5;
extern const SENERGYCHOICE g_energyChoices[kEnergyChoiceCount];

// The "Other:" field's text of a daily energy: kcal as a whole number, or in
// kJ mode megajoules with one decimal (round(kcal x 4.184 / 100) / 10) and
// the locale's decimal separator.
std::string FormatOtherEnergy(int kcal, bool kj, const std::string& decimal);
// The kcal of an "Other:" text: 400-5000 kcal, or in kJ mode 1.6-20 Mj as
// round(Mj x 1000 x 0.239). False with the message to show otherwise.
bool ParseOtherEnergy(const std::string& text, bool kj, const std::string& decimal, int& kcal,
                      std::string& message);
// Sets DailyEnergy and rescales the nutrients' daily values.
void SetDailyEnergy(CTypedName& record, int kcal);
