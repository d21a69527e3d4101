/*
 * Looks up the energy shares of a diet plan by its type: fixed rows come straight from a constant
 * table, while the custom plan's row is a copy filled from the profile's record.
 */
#include "core/food/DietPlanTable.h"

#include "core/profile/ProfileSettings.h"

// Indexed by plan type, so the row order must match the kPlan constants; the shares of each fixed
// row add up to 100.
const SDIETPLANROW g_dietPlanTable[kDietPlanCount] = {
    {"Custom Plan", 0, 0, 0, "A diet you can customize to your needs."},
    {"USDA Food Pyramid", 60, 10, 30, "A balanced diet as proposed by the USDA."},
    {"High Carb", 65, 15, 20, "A diet for aerobic endurance training."},
    {"Low Carb", 40, 30, 30, "A diet low in carbs with more proteins and fat."},
    {"High Protein", 45, 30, 25, "A diet high in proteins with moderate carbs."},
    {"Low Protein", 65, 10, 25, "A diet low in proteins, with more carbs and fat."},
    {"Low Fat", 60, 25, 15, "A diet low in fat, with more carbs."},
};

SDIETPLANROW GetDietPlanRow(const SDIETPLAN& plan) {
  if (plan.nDietType < 0 || plan.nDietType >= kDietPlanCount) return g_dietPlanTable[kPlanFoodPyramid];
  SDIETPLANROW row = g_dietPlanTable[plan.nDietType];
  if (plan.nDietType == kPlanCustom) {
    row.Carbs = plan.nCarbPercent;
    row.Protein = plan.nProteinPercent;
    row.Fat = plan.nFatPercent;
  }
  return row;
}
