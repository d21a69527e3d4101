// The meal editor's energy summary and the diet plan's warnings.
#include <gtest/gtest.h>

#include <vector>

#include "core/profile/ProfileSettings.h"
#include "diet/meals/MealSummary.h"
#include "core/food/DietPlanTable.h"
#include "tests/support/TestEnv.h"

namespace {

class MealSummaryTest : public ZolmTest {};

// An item of 100 kcal whose carbohydrate, protein and fat make the given
// kcal, with the 14 nutrients (grams = kcal / 4 or 9) unless cut short.
CMealItem Item(int carbs, int prot, int fat, bool nutrients = true) {
  CMealItem item;
  item.Calories = static_cast<WORD>(carbs + prot + fat);
  item.Cals_From_Carbs = static_cast<WORD>(carbs);
  item.Cals_From_Prot = static_cast<WORD>(prot);
  item.Cals_From_Fat = static_cast<WORD>(fat);
  item.Points = 2;
  if (nutrients) {
    float values[kMealNutrientCount] = {carbs / 4.0f, prot / 4.0f, fat / 9.0f};
    SetNutrientValues(item.Nutrients, values);
  } else {
    item.Nutrients.assign(40, 0);
  }
  return item;
}

SDIETPLAN Plan(int type) {
  SDIETPLAN plan;
  plan.nDietType = type;
  return plan;
}

TEST_F(MealSummaryTest, ServingsCountWithoutExtraAndWithoutACaption) {
  CMeal meal;
  meal.Starch = 2;
  meal.Extra = 500;
  for (int type = 0; type < kDietPlanCount; ++type) {
    const SMealSummary s = ComputeMealSummary(meal, {}, Plan(type), true);
    EXPECT_NEAR(180.5538, s.energy, 1e-3);
    EXPECT_EQ(34.0f, s.carbGrams);  // 2 x 68.4382 kcal / 4, in whole grams
    EXPECT_EQ("", s.caption);
    EXPECT_EQ(0, s.points);  // the items' sum, shown since there is energy
  }
}

TEST_F(MealSummaryTest, ThePlanWarnsOnlyBeyondItsShares) {
  struct Case {
    int plan;
    CMealItem item;
    const char* caption;
  } cases[] = {
      {kPlanLowCarb, Item(50, 25, 25), "High carbs!"},
      {kPlanHighCarb, Item(50, 25, 25), "Low carbs!"},
      {kPlanLowFat, Item(50, 30, 20), "High fat"},
      {kPlanHighProtein, Item(50, 25, 25), "Low protein!"},
      {kPlanLowProtein, Item(50, 25, 25), "High protein!"},
      {kPlanLowCarb, Item(40, 30, 30), ""},  // equal shares do not warn
      {kPlanCustom, Item(90, 5, 5), ""},
      {kPlanFoodPyramid, Item(90, 5, 5), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.plan);
    EXPECT_EQ(c.caption, ComputeMealSummary(CMeal(), {c.item}, Plan(c.plan), false).caption);
  }
}

TEST_F(MealSummaryTest, GramsNeedTheNutrientsAndPointsTheSetting) {
  const std::vector<CMealItem> items{Item(40, 40, 18), Item(20, 0, 0, false)};
  SMealSummary s = ComputeMealSummary(CMeal(), items, Plan(1), true);
  EXPECT_EQ(118.0f, s.energy);
  EXPECT_FLOAT_EQ(10.0f, s.carbGrams);
  EXPECT_FLOAT_EQ(10.0f, s.protGrams);
  EXPECT_FLOAT_EQ(2.0f, s.fatGrams);
  EXPECT_EQ(4, s.points);
  EXPECT_NEAR(60.0f / 118.0f * 100.0f, s.carbShare, 1e-4);
  EXPECT_EQ(-1, ComputeMealSummary(CMeal(), items, Plan(1), false).points);
  EXPECT_EQ(-1, ComputeMealSummary(CMeal(), {Item(0, 0, 0)}, Plan(1), true).points);
}

}  // namespace
