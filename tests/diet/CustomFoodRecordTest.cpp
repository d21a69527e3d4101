// The custom food editor's record without a window: the serving and
// category fields, the older-record conversion, the percent grid, the
// energy check, and the ids AddNewCustomFood gives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/food/FoodHelpers.h"
#include "core/text/Units.h"
#include "diet/foods/AddNewCustomFood.h"
#include "diet/foods/CustomFoodRecord.h"
#include "tests/core/DocDataFixture.h"

namespace {

// Name_Data packs the serving, Name_Data_Ex the category and energy. 40.0 is kept in tenths as 400
// (0x190) with unit 1 in the top byte; category 10001 (0x2711) fills the high word and energy 180
// (0xB4) the low word.
TEST(CustomFoodRecordTest, ServingEnergyAndCategoryFields) {
  CTypedName food(kTypeCustomFood);
  food.Name_Data = EncodeServing(40.0f, 1);
  SetCustomFoodCategory(food, 0, 10001);
  SetCustomFoodEnergy(food, 180);
  EXPECT_EQ(0x01000190, food.Name_Data);
  EXPECT_EQ(0x271100B4, food.Name_Data_Ex);
  EXPECT_EQ(25, EncodeServing(2.5f, 0));
  EXPECT_EQ("2.5", FormatServingQuantity(25));
  EXPECT_EQ("3", FormatServingQuantity(30));
  // The first category value goes to bits 16 to 23 of Name_Data and the second to the high word of
  // Name_Data_Ex. Serving, unit and energy share those two words and must survive the change.
  SetCustomFoodCategory(food, 5, 0);
  EXPECT_EQ(0x01050190, food.Name_Data);
  EXPECT_EQ(0x000000B4, food.Name_Data_Ex);

  // A Blob of zeros is stored empty.
  SetCustomFoodNutrient(food, 3, 0.0f);
  // Even a zero value creates the 56-byte Blob, so it takes DropEmptyNutrients to leave the record
  // without one.
  EXPECT_EQ(56u, food.Blob.size());
  DropEmptyNutrients(food);
  EXPECT_TRUE(food.Blob.empty());
}

// An older Name_Data_Ex holds grams in its low three bytes, so the fat byte is also the low byte
// of the high word, where a category may sit. The same bits are therefore read twice: 40 gives 40
// g of fat and category 40, 0xFFFF gives 255 g and stays 0xFFFF, and 4, which the predicate does
// not know, gives 4 g and category 0.
TEST(CustomFoodRecordTest, OlderRecordsAreConverted) {
  const auto known = [](WORD id) { return id == 40; };
  struct Case {
    const char* name;
    DWORD exHigh;  // the old high word
    WORD category;
  } cases[] = {{"no such category", 4, 0}, {"an existing category", 40, 40}, {"no category", 0xFFFF, 0xFFFF}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CTypedName food(kTypeCustomFood);
    food.Name_Flags = 0x04;
    food.Name_Data = static_cast<LONG>(0x01000000u | 10);  // old metric flag set
    food.Name_Data_Ex = static_cast<LONG>(c.exHigh << 16 | 3u << 8 | 12u);
    ConvertOlderCustomFood(food, known);
    EXPECT_EQ(12.0f, GetCustomFoodNutrient(food, 0));
    EXPECT_EQ(3.0f, GetCustomFoodNutrient(food, 1));
    EXPECT_EQ(static_cast<float>(c.exHigh & 0xFF), GetCustomFoodNutrient(food, 2));
    EXPECT_EQ(c.category, static_cast<WORD>(static_cast<DWORD>(food.Name_Data_Ex) >> 16));
    // Conversion adds 0x30 and keeps the 0x04 set above.
    EXPECT_EQ(0x34u, food.Name_Flags);
    EXPECT_EQ(1u, static_cast<DWORD>(food.Name_Data) >> 24);
  }
  // Bytes 12, 3, 4 (grams of carbohydrate, protein, fat) give 12 x 4 + 3 x 4 + 4 x 9 = 96 kcal.
  CTypedName food(kTypeCustomFood);
  food.Name_Data_Ex = static_cast<LONG>(4u << 16 | 3u << 8 | 12u);
  ConvertOlderCustomFood(food, known);
  EXPECT_EQ(4.0f, GetCustomFoodNutrient(food, 2));
  EXPECT_EQ(96, food.Name_Data_Ex & 0xFFFF);
  EXPECT_EQ(0, static_cast<DWORD>(food.Name_Data_Ex) >> 16);
  EXPECT_EQ(2u, static_cast<DWORD>(food.Name_Data) >> 24);  // no metric flag: oz
}

// Grid rows and nutrient numbers differ: row 0 is nutrient 2, row 3 is nutrient 4. The record
// holds grams, and percent is converted on the way in and out.
TEST(CustomFoodRecordTest, GridRowsAndPercentMode) {
  // The percent conversions below depend on these daily values, so they are set first.
  UpdateNutrientDailyValues(2000);
  EXPECT_EQ("Total Fat (g)", GetFoodGridCaption(0, false));
  EXPECT_EQ("Total Fat (%)", GetFoodGridCaption(0, true));
  EXPECT_EQ("    Sat. Fat (g)", GetFoodGridCaption(1, false));
  EXPECT_EQ("    Mono. Fat (g)", GetFoodGridCaption(3, true));
  EXPECT_EQ("Phosphorus (mg)", GetFoodGridCaption(13, false));
  CTypedName food(kTypeCustomFood);
  SetFoodGridValue(food, 0, true, 50.0f);  // Total Fat, 50 % of 65 g
  EXPECT_FLOAT_EQ(32.5f, GetCustomFoodNutrient(food, 2));
  EXPECT_FLOAT_EQ(50.0f, GetFoodGridValue(food, 0, true));
  EXPECT_FLOAT_EQ(32.5f, GetFoodGridValue(food, 0, false));
  SetFoodGridValue(food, 3, true, 7.0f);  // Mono. Fat stays in grams
  EXPECT_FLOAT_EQ(7.0f, GetCustomFoodNutrient(food, 4));
}

TEST(CustomFoodRecordTest, EnergyCheck) {
  struct Case {
    bool nutrients;
    // The pass band is 20 % either side of expected, rounded: 78 gives 62.4 to 93.6, so 62 and 94
    // pass while 61 and 95 ask. Zero energy has its own answer instead of the out-of-band one.
    int energy, expected;
    float grams;
    EEnergyCheck result;
  } cases[] = {
      {true, 62, 78, 100, EEnergyCheck::kPass},      {true, 94, 78, 100, EEnergyCheck::kPass},
      {true, 61, 78, 100, EEnergyCheck::kAskAround}, {true, 95, 78, 100, EEnergyCheck::kAskAround},
      {true, 261, 326, 100, EEnergyCheck::kPass},    {true, 391, 326, 100, EEnergyCheck::kPass},
      {true, 260, 326, 100, EEnergyCheck::kAskAround}, {true, 392, 326, 100, EEnergyCheck::kAskAround},
      {true, 78, 78, 10, EEnergyCheck::kTooHeavy},   {true, 0, 78, 100, EEnergyCheck::kAskZeroEnergy},
      {false, 50, 0, 100, EEnergyCheck::kAskNoNutrients}, {false, 0, 0, 100, EEnergyCheck::kAskNothing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.energy) + "/" + std::to_string(c.expected));
    // With 8 g, no single amount exceeds the 10 g serving; only the sum 8 + 2 + 1 = 11 does.
    const float carbs = c.grams == 10 ? 8.0f : 10.0f;
    EXPECT_EQ(c.result, CheckCustomFoodEnergy(c.nutrients, c.energy, c.expected, carbs, 2.0f, 1.0f, c.grams));
  }
  EXPECT_EQ(1, FindNameNoCase({"Treats", "Snacks"}, "snacks"));
  EXPECT_EQ(-1, FindNameNoCase({"Treats"}, "Snack"));
  EXPECT_EQ("Treats", TrimName("  Treats\t"));
  // Five bytes of UTF-8, two for each accented letter, count as three characters.
  EXPECT_EQ(3u, CountCharacters("\xC3\xA9t\xC3\xA9"));
}

class AddNewCustomFoodTest : public DocDataTest {};

// The category and the food draw on one id sequence, so the order of the calls decides the ids.
// AddNewCustomFood writes the id back into the record and adds 0x04 to its flags.
TEST_F(AddNewCustomFoodTest, IdsFollowTheCustomFoodTable) {
  CTypedName treats(kTypeCustomFoodCategory);
  treats.Name = "Treats";
  ASSERT_TRUE(AddNewCustomFood(doc(), treats));
  EXPECT_EQ(10001, treats.Id);
  CTypedName bar(kTypeCustomFood);
  bar.Name = "Zorbo bar";
  bar.Name_Flags = 0x30;
  ASSERT_TRUE(AddNewCustomFood(doc(), bar));
  EXPECT_EQ(10002, bar.Id);
  EXPECT_EQ(0x34u, bar.Name_Flags);
}

}  // namespace
