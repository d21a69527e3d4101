#include "diet/meals/MealSummary.h"

#include "core/profile/ProfileSettings.h"
#include "core/food/DietPlanTable.h"
#include "resources/StringTable.h"

SMealSummary ComputeMealSummary(const CMeal& meal, const std::vector<CMealItem>& items,
                                const SDIETPLAN& plan, bool usePoints) {
  SMealSummary s;
  float servings[kMealFoodGroupCount] = {};
  meal.GetFoodGroupServings(servings);
  for (int g = 0; g < kMealFoodGroupCount; ++g) {
    s.energy += servings[g] * g_mealFoodGroups[g].Energy;
    s.fromCarbs += servings[g] * g_mealFoodGroups[g].FromCarbs;
    s.fromProt += servings[g] * g_mealFoodGroups[g].FromProt;
    s.fromFat += servings[g] * g_mealFoodGroups[g].FromFat;
  }
  int points = 0;
  for (const CMealItem& item : items) {
    s.energy += item.Calories;
    s.fromCarbs += item.Cals_From_Carbs;
    s.fromProt += item.Cals_From_Prot;
    s.fromFat += item.Cals_From_Fat;
    points += item.Points;
  }
  // The grams of the meal's totals (its servings' and its items'), as its
  // printout, the Summary and the shares chart count them.
  CMeal totals = meal;
  totals.ComputeTotals(items);
  float grams[kMealNutrientCount];
  totals.GetTotalNutrients(grams);
  s.carbGrams = grams[kNutrientCarbs];
  s.protGrams = grams[kNutrientProtein];
  s.fatGrams = grams[kNutrientFat];
  if (s.energy != 0.0f) {
    s.carbShare = s.fromCarbs / s.energy * 100.0f;
    s.protShare = s.fromProt / s.energy * 100.0f;
    s.fatShare = s.fromFat / s.energy * 100.0f;
  }
  s.points = usePoints && s.energy != 0.0f ? points : -1;
  if (items.empty()) return s;
  const SDIETPLANROW row = GetDietPlanRow(plan);
  switch (plan.nDietType) {
    case kPlanHighCarb:
      if (s.carbShare < row.Carbs) s.caption = LoadResString(403);
      break;
    case kPlanLowCarb:
      if (s.carbShare > row.Carbs) s.caption = LoadResString(400);
      break;
    case kPlanHighProtein:
      if (s.protShare < row.Protein) s.caption = LoadResString(404);
      break;
    case kPlanLowProtein:
      if (s.protShare > row.Protein) s.caption = LoadResString(401);
      break;
    case kPlanLowFat:
      if (s.fatShare > row.Fat) s.caption = LoadResString(402);
      break;
    default:
      break;
  }
  return s;
}
