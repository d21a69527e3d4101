// The texts of the food browser's details and of the nutrition label: the
// serving line, the information markup, the nutrient cells, the diet
// warning, and the label's rows and percentages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/food/DietPlanTable.h"
#include "core/food/FoodDB.h"
#include "core/profile/UserProfile.h"
#include "core/text/Units.h"
#include "diet/foods/FoodDetails.h"
#include "diet/foods/NutritionLabel.h"

namespace {

// Checks the display texts on food entries and value arrays made in memory. Percentages depend on
// the daily values in the global nutrient table, which UpdateNutrientDailyValues rewrites for a
// given calorie diet. The fixture therefore sets 2000 before and after each test and restores the
// profile, so the tests do not affect each other.
SFOODENTRY Food(std::int32_t number, std::uint16_t serving, std::uint8_t flags = 0) {
  SFOODENTRY food{};
  food.SetNumber(number);
  food.SetServingSize(serving);
  food.SetFlags(flags);
  return food;
}

class FoodDetailsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedProfile_ = g_currentProfile;
    UpdateNutrientDailyValues(2000);
  }
  void TearDown() override {
    g_currentProfile = savedProfile_;
    // The label test leaves the table at 2500, which would shift percentages in whatever runs
    // next.
    UpdateNutrientDailyValues(2000);
  }
  CUserProfile savedProfile_;
};

TEST_F(FoodDetailsTest, ServingLineAndMarkup) {
  // The serving size is in hundredths of a gram, so 3000 reads as 30 g; with flag 2 it is whole
  // grams, so 1000 stays 1000 g. A measure that reads the same as the grams is not repeated in
  // brackets. Bit 27 in the number drops the amount and the measure altogether.
  struct Case {
    const char* name;
    SFOODENTRY food;
    const char* measure;
    int energy;
    const char* unit;
    bool metric;
    const char* line;
  } cases[] = {
      {"metric: grams first", Food(90001, 3000), "1 cup", 75, "cal", true,
       "75 cal per serving of 30 g (1 cup)"},
      {"US: the measure first", Food(90001, 3000), "1 cup", 75, "cal", false,
       "75 cal per serving of 1 cup (30 g)"},
      {"kJ", Food(90001, 3000), "1 cup", 314, "kJ", true, "314 kJ per serving of 30 g (1 cup)"},
      {"a measure reading as the grams", Food(90001, 3000), "30 g", 75, "cal", false,
       "75 cal per serving of 30 g"},
      {"no measure", Food(90001, 3000), "", 75, "cal", false, "75 cal per serving of 30 g"},
      {"whole grams", Food(90001, 1000, 2), "", 31, "cal", true, "31 cal per serving of 1000 g"},
      {"bit 27", Food(0x08000000 | 12, 3000), "1 cup", 120, "cal", true, "120 cal per serving"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.line, FormatServingLine(c.food, c.measure, c.energy, c.unit, c.metric));
  }
  EXPECT_EQ("<font color=\"#404040\">Butter, salted<br>1628 cal</font>",
            FormatFoodInfoMarkup("Butter, salted", "1628 cal"));
  // With no name, the line break goes too.
  EXPECT_EQ("<font color=\"#404040\">1628 cal</font>", FormatFoodInfoMarkup("", "1628 cal"));
}

TEST_F(FoodDetailsTest, NutrientCellsFollowTheChoiceAndTheMode) {
  g_currentProfile.UsePctDV = 1;  // the cells never take the suffix
  float values[14] = {};
  // Values run 10, 20 up to 140, so the number in a cell tells which nutrient it came from.
  for (int i = 0; i < 14; ++i) values[i] = 10.0f * (i + 1);
  // The choice is a bit mask: 15 picks nutrients 0 to 3, and the remaining cells stay empty.
  auto cells = MakeNutrientCells(values, 15, false);
  EXPECT_EQ("Carbs: 10 g", cells[0]);
  EXPECT_EQ("Protein: 20 g", cells[1]);
  EXPECT_EQ("Fat: 30 g", cells[2]);
  EXPECT_EQ("Sat. Fat: 40 g", cells[3]);
  for (int i = 4; i < 8; ++i) EXPECT_EQ("", cells[static_cast<std::size_t>(i)]);

  // All fourteen chosen: the first eight in table order.
  cells = MakeNutrientCells(values, 0x3FFF, false);
  EXPECT_EQ("Phos.: 80 mg", cells[7]);

  // Percent mode: a nutrient with a daily value shows its share; one
  // without shows its amount.
  cells = MakeNutrientCells(values, 1 << 0 | 1 << 4 | 1 << 13, true);
  EXPECT_EQ("Carbs: 3%", cells[0]);  // 10 / 300
  EXPECT_EQ("Mono. Fat: 50 g", cells[1]);
  EXPECT_EQ("Iron: 778%", cells[2]);  // 140 / 18
}

TEST_F(FoodDetailsTest, DietWarningByPlan) {
  // Shares are hundredths of a percent, making this food 30 % carbs, 10 % protein and 60 % fat.
  // The same 30 % of carbs is too low for the high-carb plan and raises nothing on the low-carb
  // one.
  SFOODENTRY fatty = Food(1, 100);
  fatty.SetCarbShare(3000);
  fatty.SetProteinShare(1000);
  fatty.SetFatShare(6000);
  EXPECT_EQ("High fat", GetFoodDietWarning(kPlanLowFat, fatty));
  EXPECT_EQ("Low carbs!", GetFoodDietWarning(kPlanHighCarb, fatty));
  EXPECT_EQ("", GetFoodDietWarning(kPlanLowCarb, fatty));
  EXPECT_EQ("Low protein!", GetFoodDietWarning(kPlanHighProtein, fatty));
  EXPECT_EQ("", GetFoodDietWarning(kPlanCustom, fatty));
  EXPECT_EQ("", GetFoodDietWarning(kPlanFoodPyramid, fatty));
  SFOODENTRY lean = fatty;
  lean.SetFatShare(1500);
  EXPECT_EQ("", GetFoodDietWarning(kPlanLowFat, lean));  // 15 % is not above
}

TEST_F(FoodDetailsTest, LabelRowsAndDailyValues) {
  const std::vector<SNutritionLabelRow> rows = MakeNutritionLabelRows(2500);
  // Two heading rows, fourteen nutrients and two closing rows. An assertion, because the checks
  // below index up to row 17.
  ASSERT_EQ(18u, rows.size());
  EXPECT_EQ("Calories\tCalories from Fat", rows[0].text);
  EXPECT_EQ(2u, rows[0].data);
  EXPECT_EQ("% Daily Value *", rows[1].text);
  EXPECT_EQ(3u, rows[1].data);
  // The label has its own order; these are indexes into the nutrient table.
  const int order[] = {2, 3, 5, 4, 6, 11, 8, 0, 9, 10, 1, 12, 13, 7};
  for (int i = 0; i < 14; ++i) {
    // The low 16 bits hold the row kind, 4 for a nutrient, and the high 16 its table index: fat,
    // index 2, gives 0x20004.
    EXPECT_EQ(static_cast<unsigned>(order[i]) << 16 | 4, rows[static_cast<std::size_t>(i + 2)].data);
    EXPECT_EQ(g_nutrientTable[order[i]].longName, rows[static_cast<std::size_t>(i + 2)].text);
  }
  EXPECT_EQ("* Based on a 2500 calorie diet.", rows[16].text);
  EXPECT_EQ(5u, rows[16].data);
  EXPECT_EQ("", rows[17].text);
  EXPECT_EQ(6u, rows[17].data);

  UpdateNutrientDailyValues(2500);
  EXPECT_EQ(81, g_nutrientTable[2].dailyValue);
  // Iron scales with the diet: 18 x 2500 / 2000 = 22.5, rounded to 23.
  EXPECT_EQ(23, g_nutrientTable[13].dailyValue);
  EXPECT_EQ(100, GetDailyValuePercent(2, 81.0f));
  // -1 marks a nutrient without a daily value, which keeps it apart from a true 0 %.
  EXPECT_EQ(-1, GetDailyValuePercent(4, 10.0f));  // Mono. Fat has none
  EXPECT_EQ(-1, GetDailyValuePercent(10, 10.0f));
  // Fat counts 9 kcal per gram.
  EXPECT_EQ(90, GetEnergyFromFat(10.0f));
  EXPECT_EQ(23, GetEnergyFromFat(2.5f));  // 22.5 rounds away from zero
}

}  // namespace
