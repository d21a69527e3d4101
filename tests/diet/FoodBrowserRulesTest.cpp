// The food browser's rules without a window: "My Food" membership, the
// units offered for a food, and the meal item made from a food.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/food/FoodHelpers.h"
#include "diet/foods/FoodBrowserRules.h"
#include "tests/core/FoodFixture.h"

namespace {

// Checks the browser's rules on data built in code. Custom foods are packed into typed names and
// tested against tree nodes. Unit choices need a real database, so a small model is extended,
// written to the test's home directory and opened again. Meal items are made from the fixture's
// butter record.
class FoodBrowserRulesTest : public FoodDbTest {};

// The group and the category each sit in the high 16 bits of their field, above fixed filler. The
// unsigned casts matter for category 0xFFFF, whose shift would overflow a signed int.
CTypedName CustomFood(WORD id, DWORD flags, int group, WORD category) {
  CTypedName food(kTypeCustomFood);
  food.Id = id;
  food.Name_Flags = flags;
  food.Name_Data = static_cast<LONG>(static_cast<std::uint32_t>(group) << 16 | 10);
  food.Name_Data_Ex = static_cast<LONG>(static_cast<std::uint32_t>(category) << 16 | 100);
  return food;
}

TEST_F(FoodBrowserRulesTest, ACustomFoodBelongsToOneMyFoodChild) {
  CTypedName snacks(kTypeCustomFoodCategory);
  snacks.Id = 40;
  const std::vector<CTypedName> categories{CTypedName(kTypeCustomFoodCategory), snacks};
  // A category node holds the position in the list, not the Id: category 40 is at position 1, so
  // its node is 1 with the category bit. A food with category 0 is found under its group instead.
  // The deleted food differs from its live twin only in flag 0x04.
  struct Case {
    const char* name;
    CTypedName food;
    std::uint32_t node;
    bool member;
  } cases[] = {
      {"in its category", CustomFood(1, 0x34, 2, 40), 1 | kCustomCategoryBit, true},
      {"not in another category", CustomFood(1, 0x34, 2, 40), 0 | kCustomCategoryBit, false},
      {"no category", CustomFood(2, 0x34, 3, 0xFFFF), kNoCategoryNode, true},
      {"its group without category", CustomFood(3, 0x34, 2, 0), 2, true},
      {"a categorised food is not in its group", CustomFood(1, 0x34, 2, 40), 2, false},
      {"another group", CustomFood(3, 0x34, 2, 0), 3, false},
      {"deleted", CustomFood(3, 0x30, 2, 0), 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.member, IsCustomFoodInNode(c.food, c.node, categories));
  }
}

// Joins text and unit into one string, so a single comparison covers wording, unit and order.
std::vector<std::string> Texts(const std::vector<SFoodUnitChoice>& choices) {
  std::vector<std::string> texts;
  for (const SFoodUnitChoice& c : choices) texts.push_back(c.text + "=" + std::to_string(c.unit));
  return texts;
}

TEST_F(FoodBrowserRulesTest, UnitsFollowTheFoodsMeasures) {
  // A food of its own with an "oz" measure and one with bit 27 set.
  fooddb::Model model = tinyfood::MakeModel();
  fooddb::Food ounces;
  ounces.number = 5000;
  ounces.foodGroup = 1;
  ounces.serving = 2835;
  ounces.name = "ounces";
  ounces.measures = {tinyfood::M(1, 1000, 283, "oz"), tinyfood::M(2, 1000, 1000, "slice")};
  fooddb::Food flagged;
  flagged.number = 0x08000001;
  flagged.foodGroup = 1;
  flagged.serving = 10000;
  flagged.name = "flagged";
  model.groups[0].categories[1].foods.push_back(ounces);
  model.groups[2].categories[1].foods.push_back(flagged);
  const std::string path = home().Root() + "/Units.dat";
  std::string error;
  ASSERT_TRUE(fooddb::WriteFoodDbFile(model, path, &error)) << error;
  CFoodDB db;
  ASSERT_EQ(1, db.Open(path));

  CFoodEntry entry;
  entry.record = *db.FindFood(5000);
  // Starts as true so that the false expected below must come from the call.
  bool standard = true;
  // The "oz" measure is offered as the standard unit 2, while "slice" is offered as its measure
  // key 2 negated.
  EXPECT_EQ((std::vector<std::string>{"serving=0", "g or ml=1", "oz=2", "slice=-2"}),
            Texts(GetFoodUnitChoices(db, entry, &standard)));
  EXPECT_FALSE(standard);

  entry.record = *db.FindFood(tinyfood::kSalt);  // no measures
  EXPECT_EQ(std::vector<std::string>{"serving=0"}, Texts(GetFoodUnitChoices(db, entry, &standard)));
  EXPECT_TRUE(standard);
  // This food has no measures either, just like salt, so bit 27 alone makes the result differ.
  entry.record = *db.FindFood(0x08000001);
  GetFoodUnitChoices(db, entry, &standard);
  EXPECT_FALSE(standard);
}

TEST_F(FoodBrowserRulesTest, TheMealItemTakesTheFoodAmountAndUnit) {
  CFoodEntry butter;
  butter.record = tiny().food(tinyfood::kButter);
  CMealItem item;
  // A zero amount is refused and the item keeps its initial food number.
  EXPECT_FALSE(MakeMealItemFromFood(butter, 0.0f, 1, item));
  EXPECT_EQ(0, item.DBN_No);
  ASSERT_TRUE(MakeMealItemFromFood(butter, 1.0f, -tinyfood::kButterCupKey, item));
  EXPECT_EQ(tinyfood::kButter, item.DBN_No);
  EXPECT_EQ(6, item.Food_Grp);
  EXPECT_EQ(1.0f, item.Serv_Qty);
  EXPECT_EQ(-1, item.Serv_Unit);
  EXPECT_EQ(1628, item.Calories);
  // The same item is reused, so the earlier cup unit must be overwritten.
  ASSERT_TRUE(MakeMealItemFromFood(butter, 1.5f, kServingUnitGram, item));
  EXPECT_EQ(1.5f, item.Serv_Qty);
  EXPECT_EQ(1, item.Serv_Unit);
}

}  // namespace
