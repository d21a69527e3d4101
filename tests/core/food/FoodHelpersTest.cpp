// Food entries of both kinds, full names, the meal-item loader, the custom
// foods' group mask and the meal schedule.
#include "core/food/FoodHelpers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "core/records/ByteStream.h"
#include "core/db/DiaryAccess.h"
#include "core/food/FoodDB.h"
#include "core/system/GlobalState.h"
#include "core/records/Meal.h"
#include "core/records/MealItem.h"
#include "core/db/MealRS.h"
#include "core/text/NumberHelpers.h"
#include "core/db/TypedName.h"
#include "core/profile/UserProfile.h"
#include "core/db/ZynDatabase.h"
#include "tests/core/DiaryTest.h"
#include "tests/core/FoodFixture.h"

namespace {

std::vector<float> BlobValues(const BLOBEX& blob) {
  float v[kMealNutrientCount];
  EXPECT_TRUE(GetNutrientValues(blob, v));
  return {std::begin(v), std::end(v)};
}

// A custom food: serving `tenths` / 10 of `unit`, group, flags.
CTypedName CustomFood(WORD id, const std::string& name, int unit, int tenths, int group,
                      DWORD flags = kNewCustomFoodFlags, LONG nameDataEx = 0) {
  CTypedName food(kTypeCustomFood);
  food.Id = id;
  food.Name = name;
  food.Name_Flags = flags;
  // Name_Data packs three fields: the unit from bit 24, the group from bit 16, the tenths in the
  // low word. Unit 7, group 1 and 10 tenths give 0x0701000A. Tenths above 65535 would spill into
  // the group.
  food.Name_Data = static_cast<LONG>((static_cast<DWORD>(unit) << 24) |
                                     (static_cast<DWORD>(group) << 16) |
                                     static_cast<DWORD>(tenths));
  food.Name_Data_Ex = nameDataEx;
  return food;
}

// Positions follow the blob's order: carbohydrate, protein, fat and saturated fat first,
// cholesterol at 6, fiber at 9, sodium, calcium and iron at 11 to 13. The list may hold at most
// kMealNutrientCount values; a shorter one leaves the rest 0.
void SetBlob(CTypedName& food, const std::vector<float>& values) {
  float v[kMealNutrientCount] = {};
  for (std::size_t i = 0; i < values.size(); ++i) v[i] = values[i];
  food.Blob.clear();
  SetNutrientValues(food.Blob, v);
}

// Runs each test with a small food database under the temporary home and the test's diary set as
// the global one, because the helpers look the diary up themselves instead of taking it as an
// argument.
class FoodHelpersTest : public DiaryTest {
 protected:
  void SetUp() override {
    DiaryTest::SetUp();
    food_ = std::make_unique<CTinyFoodDb>(home().Root());
    ASSERT_TRUE(food_->ok());
    SetDiaryDatabase(&db());
  }
  // The global diary pointer is cleared before the base class cleans up. The profile and the
  // schedule record are globals that tests below change, so fresh values keep one test from
  // affecting the next.
  void TearDown() override {
    SetDiaryDatabase(nullptr);
    food_.reset();
    g_currentProfile = CUserProfile();
    g_mealScheduleRecord = CTypedName();
    DiaryTest::TearDown();
  }
  CTinyFoodDb& tiny() { return *food_; }

 private:
  std::unique_ptr<CTinyFoodDb> food_;
};

// 4 kcal per gram of carbohydrate and protein, 9 per gram of fat: 40 + 20 + 18 = 78. Halves round
// away from zero on both sides, so 4.5 gives 5 and -4.5 gives -5.
TEST(NutrientCalories, FourFourNine) {
  EXPECT_EQ(78, ComputeNutrientCalories(10, 5, 2));
  EXPECT_EQ(5, ComputeNutrientCalories(1.125f, 0, 0));  // 4.5 away from zero
  EXPECT_EQ(0, ComputeNutrientCalories(0, 0, 0));
  EXPECT_EQ(-5, ComputeNutrientCalories(-1.125f, 0, 0));
}

TEST_F(FoodHelpersTest, CustomFoodFromBuiltInFood) {
  SFOODENTRY food = tiny().food(tinyfood::kTestFood);
  food.SetServingSize(3000);  // 30 g
  CTypedName custom;
  // Id and Notes start with leftovers to show that the conversion clears what an earlier use left
  // in the record.
  custom.Id = 55;
  custom.Notes = "old";
  MakeCustomFoodFromFoodEntry(food, "test food", custom);
  EXPECT_EQ(0, custom.Id);
  EXPECT_EQ(kTypeCustomFood, custom.Type);
  EXPECT_EQ(0x34u, custom.Name_Flags);
  // Unit 1 in the top byte, group 3 below it and 300 tenths of a gram in the low word: the entry's
  // 3000 hundredths divided by 10.
  EXPECT_EQ(((3 | 0x100) << 16) | 300, custom.Name_Data);
  // The calories of the serving, not of 100 g: 250 x 0.3 = 75. The high word, the place of the
  // category, stays 0.
  EXPECT_EQ(75, custom.Name_Data_Ex);
  EXPECT_EQ("test food", custom.Name);
  EXPECT_TRUE(custom.Notes.empty());
  ASSERT_EQ(56u, custom.Blob.size());
  const std::vector<float> v = BlobValues(custom.Blob);
  EXPECT_FLOAT_EQ(7.5f, v[kNutrientCarbs]);  // 25 g per 100 g
  EXPECT_FLOAT_EQ(3.333f, v[kNutrientFat]);
  EXPECT_FLOAT_EQ(15.0f, v[6]);  // cholesterol 50 mg per 100 g
  EXPECT_FLOAT_EQ(0.45f, v[13]);  // iron 1.5 mg per 100 g

  // Whole-gram servings (flag 2) and the owned-name form.
  CFoodEntry beans{tiny().food(tinyfood::kBeans), "Beans"};
  MakeCustomFoodFromFoodEntry(beans, custom);
  // This serving is 1000 whole grams, so it is multiplied by 10 to reach tenths, where a serving
  // in hundredths is divided by 10.
  EXPECT_EQ(((4 | 0x100) << 16) | (10000 & 0xFFFF), custom.Name_Data);
  EXPECT_EQ(310, custom.Name_Data_Ex);
  EXPECT_EQ("Beans", custom.Name);

  // And back: the entry computes like the built-in food it came from.
  food.SetServingSize(3000);
  MakeCustomFoodFromFoodEntry(food, "test food", custom);
  custom.Id = 10001;
  CFoodEntry entry;
  MakeFoodEntryFromCustomFood(custom, entry);
  EXPECT_EQ(3000, entry.record.ServingSize());
  // 75 kcal in 30 g scale back up to 250 per 100 g. Fat goes 3.333 / 30 x 100 = 11.11, stored as
  // 1111 hundredths.
  EXPECT_NEAR(250.0f, entry.record.Energy(), 0.01f);
  EXPECT_EQ(2500, entry.record.Value(kFoodCarbs));
  EXPECT_EQ(1111, entry.record.Value(kFoodFat));
  EXPECT_EQ(50, entry.record.Value(kFoodCholesterol));
  EXPECT_EQ(150, entry.record.Value(kFoodIron));
  EXPECT_EQ(600, entry.record.Value(kFoodFiber));
}

TEST_F(FoodHelpersTest, FoodEntryFromCustomFood) {
  // 1 cup of 236.588 g holding 30 g carbohydrate, 10 g protein, 5 g fat.
  CTypedName custom = CustomFood(10007, "Muesli", kServingUnitCup, 10, 2,
                                 kNewCustomFoodFlags, (10008 << 16) | 205);
  // The last argument above puts category 10008 in the high word of Name_Data_Ex and the serving's
  // 205 kcal in the low word.
  SetBlob(custom, {30, 10, 5, 1, 2, 1.5f, 20, 100, 200, 4, 12, 150, 80, 2.5f});
  CFoodEntry entry;
  MakeFoodEntryFromCustomFood(custom, entry);
  const SFOODENTRY& r = entry.record;
  // The top bit marks the number of a custom food and makes it negative as an int32; CustomFoodId
  // strips it to get the Id back.
  EXPECT_EQ(static_cast<std::int32_t>(0x80000000u | 10007), r.Number());
  EXPECT_EQ(CustomFoodNumber(10007), r.Number());
  EXPECT_EQ(10007, CustomFoodId(r.Number()));
  EXPECT_EQ(2, r.FoodGroup());
  EXPECT_EQ(-1, r.CategoryIndex());
  EXPECT_EQ(0, r.Flags());
  EXPECT_EQ(0xFFFF, r.FirstMeasure());
  EXPECT_EQ(23659, r.ServingSize());  // 236.588 g in hundredths
  EXPECT_EQ("Muesli", entry.name);
  EXPECT_NEAR(100.0f * 205 / 236.588f, r.Energy(), 1e-3);
  // t = 120 + 40 + 45 = 205.
  EXPECT_EQ(5854, r.CarbShare());
  // Shares are ten-thousandths of t: 120 / 205 gives 5854, 40 / 205 gives 1951 and 45 / 205 gives
  // 2195.
  EXPECT_EQ(1951, r.ProteinShare());
  EXPECT_EQ(2195, r.FatShare());
  // Turns an amount per serving into the stored integer. Scale 10000 gives hundredths per 100 g
  // (30 g: 1268.03, so 1268), scale 100 whole units (20 mg: 8.45, so 8). Adding 0.5 before the cut
  // rounds positive values.
  const auto per100 = [](double v, double scale) {
    return static_cast<int>(scale * v / 236.588 + 0.5);
  };
  EXPECT_EQ(per100(30, 10000), r.Value(kFoodCarbs));
  EXPECT_EQ(per100(10, 10000), r.Value(kFoodProtein));
  EXPECT_EQ(per100(5, 10000), r.Value(kFoodFat));
  EXPECT_EQ(per100(1, 10000), r.Value(kFoodSatFat));
  EXPECT_EQ(per100(4, 10000), r.Value(kFoodFiber));
  EXPECT_EQ(per100(2.5, 10000), r.Value(kFoodIron));
  EXPECT_EQ(per100(20, 100), r.Value(kFoodCholesterol));
  EXPECT_EQ(per100(150, 100), r.Value(kFoodSodium));
  EXPECT_EQ(per100(80, 100), r.Value(kFoodCalcium));

  // 3 cups (709.764 g) do not fit in hundredths: whole grams, flag 2.
  custom = CustomFood(1, "Soup", kServingUnitCup, 30, 2);
  // 70976 hundredths exceed 65535, the most the size field holds. With the flag set the same field
  // counts grams, so a reader must look at the flag before using the size.
  MakeFoodEntryFromCustomFood(custom, entry);
  EXPECT_EQ(kFoodFlagWholeGrams, entry.record.Flags());
  EXPECT_EQ(710, entry.record.ServingSize());
  // Just below the switch (655.35 g) stays in hundredths; 655.36 g switches.
  custom = CustomFood(1, "Big", kServingUnitGram, 6553, 2);  // 655.3 g
  MakeFoodEntryFromCustomFood(custom, entry);
  EXPECT_EQ(0, entry.record.Flags());
  EXPECT_EQ(65530, entry.record.ServingSize());

  // Flag 0x10 without a Blob: no shares, no nutrients.
  custom = CustomFood(2, "Plain", kServingUnitGram, 1000, 1, kNewCustomFoodFlags, 150);
  MakeFoodEntryFromCustomFood(custom, entry);
  EXPECT_EQ(0, entry.record.CarbShare());
  EXPECT_EQ(0, entry.record.FatShare());
  EXPECT_FLOAT_EQ(150.0f, entry.record.Energy());
  for (const SFoodNutrientSource& s : kFoodNutrientSources) EXPECT_EQ(0, entry.record.Value(s.field));

  // An older food (no 0x10): macro grams in bytes 0-2 of Name_Data_Ex.
  custom = CustomFood(3, "Old", kServingUnitGram, 1000, 1, 0x24, 0x00020510);
  // 0x00020510 reads as 0x10 = 16 g carbohydrate, 5 g protein and 2 g fat. This layout has no
  // calorie word, so the energy is computed: 64 + 20 + 18 = 102 kcal, which is also the base of
  // the shares (64 / 102 gives 6275).
  MakeFoodEntryFromCustomFood(custom, entry);
  EXPECT_FLOAT_EQ(100.0f * ComputeNutrientCalories(16, 5, 2) / 100.0f, entry.record.Energy());
  EXPECT_EQ(1600, entry.record.Value(kFoodCarbs));
  EXPECT_EQ(500, entry.record.Value(kFoodProtein));
  EXPECT_EQ(200, entry.record.Value(kFoodFat));
  EXPECT_EQ(RoundToInt(10000.0 * 64 / 102), entry.record.CarbShare());
  EXPECT_EQ(RoundToInt(10000.0 * 18 / 102), entry.record.FatShare());

  // Without 0x20 the unit byte 0 means ounces, anything else grams; a unit
  // outside 1-8 is grams.
  custom = CustomFood(4, "Oz", 0, 10, 1, 0x14);
  // 0x14 has 0x10 but not 0x20. One ounce is 28.35 g, stored as 2835; unit byte 7 in the next case
  // falls to grams and gives 1 g, stored as 100.
  MakeFoodEntryFromCustomFood(custom, entry);
  EXPECT_EQ(2835, entry.record.ServingSize());
  custom = CustomFood(4, "G", 7, 10, 1, 0x14);
  MakeFoodEntryFromCustomFood(custom, entry);
  EXPECT_EQ(100, entry.record.ServingSize());
  custom = CustomFood(4, "Bad unit", 12, 10, 1);
  MakeFoodEntryFromCustomFood(custom, entry);
  EXPECT_EQ(100, entry.record.ServingSize());
}

TEST_F(FoodHelpersTest, FoodEntryEdgeValues) {
  CFoodEntry entry;
  // The energy per 100 g is 100 x e / c, or e itself for a serving of 0 g;
  // the nutrients of a 0 g serving are 0 instead of a division by 0.
  const struct {
    int tenthsOfGrams;
    float energy;
  } servings[] = {{0, 90}, {1000, 90}, {500, 180}};
  CTypedName custom;
  // A 50 g serving doubles the energy: 100 x 90 / 50 = 180.
  for (const auto& c : servings) {
    SCOPED_TRACE(c.tenthsOfGrams);
    custom = CustomFood(5, "Nothing", kServingUnitGram, c.tenthsOfGrams, 1, kNewCustomFoodFlags, 90);
    SetBlob(custom, {10, 5, 2, 1, 1, 1, 30, 40, 50, 3, 4, 60, 70, 1});
    MakeFoodEntryFromCustomFood(custom, entry);
    EXPECT_EQ(c.tenthsOfGrams * 10, entry.record.ServingSize());
    EXPECT_FLOAT_EQ(c.energy, entry.record.Energy());
  }
  custom = CustomFood(5, "Nothing", kServingUnitGram, 0, 1, kNewCustomFoodFlags, 90);
  SetBlob(custom, {10, 5, 2, 1, 1, 1, 30, 40, 50, 3, 4, 60, 70, 1});
  MakeFoodEntryFromCustomFood(custom, entry);
  for (const SFoodNutrientSource& s : kFoodNutrientSources) EXPECT_EQ(0, entry.record.Value(s.field));

  // A dense food in a small serving: per-100 g values stop at 65535.
  custom = CustomFood(6, "Sugar cube", kServingUnitGram, 50, 1, kNewCustomFoodFlags, 200);
  // 50 g of carbohydrate in a 5 g serving would be 100000 hundredths per 100 g. Clamping matters,
  // as the low 16 bits of 100000 are 34464, a wrong value that looks plausible.
  SetBlob(custom, {50, 0, 0, 0, 0, 0, 900});
  MakeFoodEntryFromCustomFood(custom, entry);
  EXPECT_EQ(65535, entry.record.Value(kFoodCarbs));       // 100000
  EXPECT_EQ(18000, entry.record.Value(kFoodCholesterol));  // 900 mg in 5 g
  custom.Blob.clear();
  SetBlob(custom, {0, 0, 0, 0, 0, 0, 5000});
  MakeFoodEntryFromCustomFood(custom, entry);
  EXPECT_EQ(65535, entry.record.Value(kFoodCholesterol));

  // Names are cut to 63 characters, between characters.
  custom = CustomFood(7, std::string(70, 'x'), kServingUnitGram, 10, 1);
  MakeFoodEntryFromCustomFood(custom, entry);
  EXPECT_EQ(std::string(63, 'x'), entry.name);
  std::string accents;
  // Each of these letters takes two bytes in UTF-8, so 63 characters are 126 bytes. A cut at 63
  // bytes would keep 31 letters and half of the next.
  for (int i = 0; i < 70; ++i) accents += "é";
  custom.Name = accents;
  MakeFoodEntryFromCustomFood(custom, entry);
  EXPECT_EQ(accents.substr(0, 126), entry.name);
}

TEST_F(FoodHelpersTest, EntriesAndNames) {
  CFoodEntry entry;
  ASSERT_TRUE(GetFoodEntry(tinyfood::kButter, entry));
  EXPECT_EQ(tinyfood::kButter, entry.record.Number());
  EXPECT_EQ("salted", entry.name);
  EXPECT_EQ(0, std::memcmp(entry.record.raw, tiny().food(tinyfood::kButter).raw, 60));
  EXPECT_FALSE(GetFoodEntry(4242, entry));

  CTypedName custom = CustomFood(10001, "Granola", kServingUnitGram, 500, 1, kNewCustomFoodFlags,
                                 static_cast<LONG>(0xFFFF0000u | 200));
  ASSERT_TRUE(db().AddCustomFood(custom));
  ASSERT_TRUE(GetFoodEntry(CustomFoodNumber(10001), entry));
  EXPECT_EQ("Granola", entry.name);
  EXPECT_EQ(CustomFoodNumber(10001), entry.record.Number());
  EXPECT_FLOAT_EQ(400.0f, entry.record.Energy());
  EXPECT_FALSE(GetFoodEntry(CustomFoodNumber(10009), entry));
  // A typed name of another Type with that Id is no custom food.
  CTypedName category(kTypeCustomFoodCategory);
  category.Id = 10002;
  category.Name = "Snacks";
  // The category is stored through the same call as the foods, so its Id does belong to a record;
  // GetFoodEntry has to refuse it by its Type.
  ASSERT_TRUE(db().AddCustomFood(category));
  EXPECT_FALSE(GetFoodEntry(CustomFoodNumber(10002), entry));

  // A full name is the category, a comma and the food's own name. For a custom food the category
  // is the typed name whose Id is in the high word of Name_Data_Ex, such as 10002 for "Snacks";
  // 0xFFFF there reads "My Food".
  EXPECT_EQ("Butter, salted", GetFoodFullName(tinyfood::kButter));
  EXPECT_EQ("Test foods, test food", GetFoodFullName(tinyfood::kTestFood));
  EXPECT_EQ("My Food, Granola", GetFoodFullName(CustomFoodNumber(10001)));
  CTypedName bar = CustomFood(10003, "Bars", kServingUnitGram, 500, 1, kNewCustomFoodFlags,
                              static_cast<LONG>(10002u << 16 | 90));
  ASSERT_TRUE(db().AddCustomFood(bar));
  EXPECT_EQ("Snacks, Bars", GetFoodFullName(CustomFoodNumber(10003)));
  CTypedName snacks = CustomFood(10004, "Snacks", kServingUnitGram, 500, 1, kNewCustomFoodFlags,
                                 static_cast<LONG>(10002u << 16 | 90));
  ASSERT_TRUE(db().AddCustomFood(snacks));
  EXPECT_EQ("Snacks", GetFoodFullName(CustomFoodNumber(10004)));  // category = name
  EXPECT_EQ("(Unknown)", GetFoodFullName(4242));
  EXPECT_EQ("(Unknown)", GetFoodFullName(CustomFoodNumber(10009)));

  // Nothing open: nothing found.
  SetDiaryDatabase(nullptr);
  SetFoodDatabase(nullptr);
  EXPECT_FALSE(GetFoodEntry(tinyfood::kButter, entry));
  EXPECT_FALSE(GetFoodEntry(CustomFoodNumber(10001), entry));
  EXPECT_EQ("(Unknown)", GetFoodFullName(CustomFoodNumber(10001)));
}

TEST_F(FoodHelpersTest, MealItemSummary) {
  CMealItem item;
  item.DBN_No = tinyfood::kTestFood;
  item.SetFromFood(kServingUnitGram, tiny().food(tinyfood::kTestFood), 150);
  EXPECT_EQ("Test foods, test food", item.GetFoodText());
  EXPECT_EQ("150 g", item.GetAmountText());
  EXPECT_EQ("Test foods, test food - 150 g - 375 cal", FormatMealItemSummary(item));
  // The profile's unit changes the displayed energy: 375 x 4.184 = 1569 kJ.
  g_currentProfile.EnergyUnit = 1;
  EXPECT_EQ("Test foods, test food - 150 g - 1569 kJ", FormatMealItemSummary(item));

  // A negative Serv_Unit is the negated key of one of the food's own measures. Writing the two
  // fields directly leaves the item's stored energy alone, hence the unchanged 1569 kJ below.
  item.Serv_Unit = -tinyfood::kTestFoodTbspKey;
  item.Serv_Qty = 2;
  EXPECT_EQ("2 tbsp", item.GetAmountText());
  item.DBN_No = 4242;  // gone after a data revision
  // Without the food the measure key has no name, so the quantity stands alone; the energy still
  // shows because the item carries it.
  EXPECT_EQ("(Unknown) - 2 - 1569 kJ", FormatMealItemSummary(item));
}

TEST_F(FoodHelpersTest, LoadMealItems) {
  CMeal meal;
  meal.Date = CTime(2009, 4, 5, 12, 0, 0);
  for (std::int16_t index : {2, 0, 1}) {
    CMealItem item;
    item.Date = meal.Date;
    item.Item_Index = index;
    ASSERT_TRUE(db().AddMealItem(item));
  }
  CMealItem other;
  other.Date = meal.Date + CTimeSpan(1);
  ASSERT_TRUE(db().AddMealItem(other));
  std::vector<std::int16_t> expected = {-1};  // what the array held before
  CMealItemRS rs(db());
  CMealItem read;
  // FindMealItemsOnDate already reads the first item, so the body runs before ReadMealItemNext is
  // called; a false result from either ends the loop.
  for (BOOL ok = rs.FindMealItemsOnDate(meal.Date, read); ok; ok = rs.ReadMealItemNext(read))
    expected.push_back(read.Item_Index);
  std::vector<CMealItem> items(1);
  // LoadMealItems appends, unlike GetMealSchedule, which replaces what the vector held. A caller
  // that reuses a vector for another meal must empty it first.
  LoadMealItems(items, meal);
  std::vector<std::int16_t> indexes;
  for (const CMealItem& item : items) indexes.push_back(item.Item_Index);
  EXPECT_EQ(expected, indexes);  // appended in the order read
  ASSERT_EQ(4u, items.size());
  for (std::size_t i = 1; i < items.size(); ++i) EXPECT_EQ(meal.Date, items[i].Date);
}

TEST_F(FoodHelpersTest, CustomFoodGroupMask) {
  EXPECT_EQ(0, GetCustomFoodGroupMask());
  const auto add = [this](WORD id, int group, DWORD flags, DWORD nameDataEx) {
    CTypedName food = CustomFood(id, "f", kServingUnitGram, 10, group, flags,
                                 static_cast<LONG>(nameDataEx));
    ASSERT_TRUE(db().AddCustomFood(food));
  };
  // Category 0xFFFF sets bit 0x100 instead of the bit of the food's group, so 1 << 3 is missing
  // from the mask.
  add(10001, 3, 0x34, 0xFFFF0000u | 100);  // category 0xFFFF
  EXPECT_EQ(0x100, GetCustomFoodGroupMask());
  add(10002, 5, 0x34, 120);        // no category
  // This 0xFFFF is in the low word, the calories. The high word is 0, so the food counts as one
  // without a category.
  add(10003, 33, 0x34, 0xFFFF);    // no category, group 33 & 31 = 1
  add(10004, 6, 0x34, 0x00050000); // another category
  add(10005, 7, 0x34, 120);
  // Group 7 would add 0x80. Without it the mask is 0x100 + 0x20 + 0x02 = 0x122.
  ASSERT_TRUE(db().DeleteCustomFood(10005));  // no longer in use
  EXPECT_EQ(0x100 | (1 << 5) | (1 << 1), GetCustomFoodGroupMask());
  CTypedName category(kTypeCustomFoodCategory);  // not a food
  category.Id = 10006;
  category.Name_Flags = 0x04;
  ASSERT_TRUE(db().AddCustomFood(category));
  EXPECT_EQ(0x100 | (1 << 5) | (1 << 1), GetCustomFoodGroupMask());
}

TEST_F(FoodHelpersTest, MealSchedule) {
  // Two entries to start with show that the vector is emptied even when there is no schedule to
  // read.
  std::vector<SMEALSCHEDULEENTRY> entries(2);
  GetMealSchedule(entries);
  EXPECT_TRUE(entries.empty());
  CMeal meal;
  // Without a schedule the type is -1, as opposed to the 4 given below for a time that no entry
  // covers.
  SetMealTypeFromSchedule(CTime(2009, 4, 5, 12, 0, 0), meal);
  EXPECT_EQ(-1, meal.Type);

  // An entry is three 32-bit integers, 12 bytes, so 11 bytes hold none.
  g_mealScheduleRecord.Blob = BLOBEX(std::vector<BYTE>(11, 0));
  GetMealSchedule(entries);
  EXPECT_TRUE(entries.empty());

  std::vector<BYTE> blob;
  CByteWriter out(blob);
  for (const auto& [type, minutes, percent] :
       {std::tuple{0, 360, 40}, std::tuple{1, 720, 30}, std::tuple{2, 1080, 30}}) {
    out.WriteI32(type);
    out.WriteI32(minutes);
    out.WriteI32(percent);
  }
  out.WriteU16(7);  // a trailing partial entry is ignored
  g_mealScheduleRecord.Blob = BLOBEX(blob);
  GetMealSchedule(entries);
  ASSERT_EQ(3u, entries.size());
  EXPECT_EQ(1, entries[1].nMealType);
  EXPECT_EQ(720, entries[1].nMinutes);
  EXPECT_EQ(30, entries[1].nPercent);

  // Each entry covers the hour before its time and the hour after, start included and end
  // excluded: 360 minutes (6:00) takes 5:00 to 6:59:59, and 7:00 is already outside. Type 4 stands
  // for the gaps.
  const std::pair<CTime, int> cases[] = {
      {CTime(2009, 4, 5, 4, 59, 0), 4},  {CTime(2009, 4, 5, 5, 0, 0), 0},
      {CTime(2009, 4, 5, 6, 59, 59), 0}, {CTime(2009, 4, 5, 7, 0, 0), 4},
      {CTime(2009, 4, 5, 11, 0, 0), 1},  {CTime(2009, 4, 5, 12, 59, 0), 1},
      {CTime(2009, 4, 5, 13, 0, 0), 4},  {CTime(2009, 4, 5, 17, 0, 0), 2},
      {CTime(2009, 4, 5, 23, 59, 0), 4}, {CTime(2009, 4, 5, 0, 0, 0), 4}};
  for (const auto& [time, type] : cases) {
    SetMealTypeFromSchedule(time, meal);
    EXPECT_EQ(type, meal.Type) << time.GetHour() << ":" << time.GetMinute();
  }
}

}  // namespace
