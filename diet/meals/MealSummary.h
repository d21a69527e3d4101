// The meal editor's energy summary: the energy of the meal's servings and
// listed items, its carbohydrate, protein and fat shares, grams and points,
// and the warning of the profile's diet plan.
#pragma once

#include <string>
#include <vector>

#include "core/records/Meal.h"
#include "core/records/MealItem.h"

struct SDIETPLAN;

struct SMealSummary {
  float energy = 0.0f;  // kcal
  float fromCarbs = 0.0f, fromProt = 0.0f, fromFat = 0.0f;
  float carbShare = 0.0f, protShare = 0.0f, fatShare = 0.0f;  // percent of the energy
  float carbGrams = 0.0f, protGrams = 0.0f, fatGrams = 0.0f;
  int points = -1;  // -1: no points shown
  std::string caption;  // the plan's warning, "" for none
};

// The servings count by g_mealFoodGroups; each item adds its Calories, macro
// energies and points. The grams are the meal's totals (CMeal::ComputeTotals:
// the servings' in whole grams, the items' that carry the 14 nutrients), the
// grams the pie's shares come from. Extra is not counted. Points show when usePoints is set and the energy is
// not 0. The caption stays empty without items; otherwise a share strictly
// below or above the plan's (plan types 2 to 6) gives its warning.
SMealSummary ComputeMealSummary(const CMeal& meal, const std::vector<CMealItem>& items,
                                const SDIETPLAN& plan, bool usePoints);
