// Meal-item maths, serving texts and the packed item.
#include "core/records/MealItem.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/records/ByteStream.h"
#include "core/food/FoodDB.h"
#include "core/profile/UserProfile.h"
#include "core/db/ZynDatabase.h"
#include "tests/core/FoodFixture.h"

namespace {

// Unpacks a nutrient blob into a vector so that tests can index it. The blob must hold the full
// array of floats. If it doesn't, the expectation fails here and the returned numbers mean
// nothing.
std::vector<float> Values(const BLOBEX& blob) {
  float v[kMealNutrientCount];
  EXPECT_TRUE(GetNutrientValues(blob, v));
  return {std::begin(v), std::end(v)};
}

// Runs on the small food table of the base fixture. Some tests change the global profile or its
// id, so both go back to their defaults after each test. Otherwise a switch to kJ in one test
// would change the energies the next one reads.
class MealItemTest : public FoodDbTest {
 protected:
  void TearDown() override {
    g_currentProfile = CUserProfile();
    g_currentProfileId = -1;
    FoodDbTest::TearDown();
  }
};

TEST(MealItemMaths, FoodPoints) {
  struct Case {
    float fat, fiber, kcal;
    int points;
  };
  // Fat adds a twelfth of a point per gram and energy a fiftieth per kcal, fiber takes some off,
  // and the sum is rounded. For 24 g fat and 100 kcal that is 2 + 2 less a little fiber, so 4. The
  // third case has fiber alone and gives -1, so the result is not held at zero.
  for (const Case& c : {Case{10, 6, 200, 4}, Case{0, 2, 20, 0}, Case{0, 4, 0, -1},
                        Case{24, 1, 100, 4}}) {
    float n[kMealNutrientCount] = {};
    n[kNutrientFat] = c.fat;
    n[kNutrientFiber] = c.fiber;
    EXPECT_EQ(c.points, ComputeFoodPoints(n, c.kcal)) << c.fat << " " << c.fiber << " " << c.kcal;
    // The same numbers go through the packed form, so the array and blob overloads have to agree.
    BLOBEX blob;
    SetNutrientValues(blob, n);
    EXPECT_EQ(c.points, ComputeFoodPoints(blob, c.kcal));
  }
  // Without a complete nutrient array there are no points at all, although 500 kcal alone would
  // give 10. The last blob has 52 bytes, 13 floats instead of 14, and its bytes are not zero, so
  // the 0 comes from the length and not from the contents.
  EXPECT_EQ(0, ComputeFoodPoints(nullptr, 500));
  EXPECT_EQ(0, ComputeFoodPoints(BLOBEX(), 500));
  EXPECT_EQ(0, ComputeFoodPoints(BLOBEX(std::vector<BYTE>(52, 0x40)), 500));  // short array
}

TEST(MealItemMaths, RoundToHalf) {
  // For positive values a fraction from 0.25 up to below 0.75 becomes a half, and from 0.75 on the
  // next whole number. 1.75 is exact in binary, so it tests the border itself. Negative values
  // behave differently: -1.3 and -1.8 both become -1.0.
  const std::pair<float, float> cases[] = {{1.2f, 1.0f},  {1.3f, 1.5f}, {1.74f, 1.5f},
                                           {1.75f, 2.0f}, {-1.3f, -1.0f}, {-1.8f, -1.0f},
                                           {0.0f, 0.0f},  {2.5f, 2.5f}};
  for (const auto& [in, out] : cases) EXPECT_FLOAT_EQ(out, RoundToHalf(in)) << in;
}

// The sign and size of the unit choose the path. Units 1 to 8 have a fixed weight and need no
// food, negative units name one of the food's own measures by its key, and units such as 0 or 12
// mean the food's serving.
TEST_F(MealItemTest, ConvertServingToGrams) {
  const SFOODENTRY& testFood = tiny().food(tinyfood::kTestFood);
  const SFOODENTRY& thirtyGrams = tiny().food(tinyfood::kMinusTwelve);
  EXPECT_FLOAT_EQ(473.176f, ConvertServingToGrams(nullptr, kServingUnitCup, 2));
  EXPECT_FLOAT_EQ(90.0f, ConvertServingToGrams(&thirtyGrams, kServingUnitServing, 3));
  // A positive unit above the fixed ones counts as a serving when a food is given: 3 servings of
  // 30 g are 90 g. The next line shows that the same unit without a food weighs nothing.
  EXPECT_FLOAT_EQ(90.0f, ConvertServingToGrams(&thirtyGrams, 12, 3));
  EXPECT_FLOAT_EQ(0.0f, ConvertServingToGrams(nullptr, 12, 3));
  // Measure 3 "pieces": 2 pieces weigh 60 g.
  EXPECT_FLOAT_EQ(4 * 60.0f / 2, ConvertServingToGrams(&testFood, -tinyfood::kTestFoodPiecesKey, 4));
  EXPECT_FLOAT_EQ(1.5f * 240.0f, ConvertServingToGrams(&testFood, -tinyfood::kTestFoodCupKey, 1.5f));
  // Whole-gram serving (flag 2).
  EXPECT_FLOAT_EQ(2000.0f, ConvertServingToGrams(&tiny().food(tinyfood::kBeans), 0, 2));
  // The index is the unit less one, so the order of this table must follow the unit numbers. The
  // food is null in the loop because fixed units never look at it.
  const float fixed[] = {1, 28.3495f, 5, 15, 1000, 29.5735f, 236.588f, 473.176f};
  for (int unit = 1; unit <= 8; ++unit)
    EXPECT_FLOAT_EQ(2 * fixed[unit - 1], ConvertServingToGrams(nullptr, unit, 2)) << unit;

  // A measure the food lacks, a food the table lacks, no food at all: 0 g.
  EXPECT_EQ(0.0f, ConvertServingToGrams(&testFood, -9, 2));
  // Everything but the number is copied from a real food. The result is still 0 g, because
  // measures are looked up by food number.
  SFOODENTRY gone = testFood;
  gone.SetNumber(777);
  EXPECT_EQ(0.0f, ConvertServingToGrams(&gone, -1, 2));
  EXPECT_EQ(0.0f, ConvertServingToGrams(nullptr, -1, 2));
  EXPECT_EQ(0.0f, ConvertServingToGrams(&tiny().food(tinyfood::kSalt), -1, 2));
  // Units outside 16 bits must not be cut down to a valid one. The low 16 bits of 65537 are 1,
  // which would read as grams and give 2 g.
  EXPECT_EQ(0.0f, ConvertServingToGrams(&testFood, -100000, 2));
  EXPECT_EQ(0.0f, ConvertServingToGrams(&testFood, 65537, 2));
  // Without an open food table no measure is found.
  SetFoodDatabase(nullptr);
  EXPECT_EQ(0.0f, ConvertServingToGrams(&testFood, -1, 2));
  // This overload gets the table as an argument, so it still finds the cup while the global table
  // is unset: 1.25 * 240 g = 300 g.
  EXPECT_FLOAT_EQ(300.0f, ConvertServingToGrams(&tiny().db(), &testFood, -tinyfood::kTestFoodCupKey, 1.25f));

  // The weight in the record is in tenths of a gram: 425 is 42.5 g, and two scoops are 85 g. The
  // text uses the measure's name as stored and adds no plural.
  const SSERVINGUNITRECORD scoop{425, "scoop"};
  EXPECT_FLOAT_EQ(85.0f, ConvertServingToGrams(scoop, 2));
  EXPECT_EQ("2 scoop", FormatServingText(scoop, 2));
}

TEST_F(MealItemTest, SetFromFood) {
  const SFOODENTRY& food = tiny().food(tinyfood::kTestFood);
  CMealItem item;
  item.SetFromFood(kServingUnitGram, food, 150);
  EXPECT_EQ(kServingUnitGram, item.Serv_Unit);
  EXPECT_EQ(150.0f, item.Serv_Qty);
  // The food has 250 kcal per 100 g, so 150 g give 375.
  EXPECT_EQ(375, item.Calories);
  // Energy by source comes from the scaled grams: 37.5 g carbohydrate * 4 = 150, 18.75 g protein *
  // 4 = 75, and 16.665 g fat * 9 = 149.985, rounded to 150.
  EXPECT_EQ(150, item.Cals_From_Carbs);
  EXPECT_EQ(75, item.Cals_From_Prot);
  EXPECT_EQ(150, item.Cals_From_Fat);
  // Fourteen floats of four bytes. This is an assertion that stops the test, because the values
  // are read from the blob right after it.
  ASSERT_EQ(56u, item.Nutrients.size());
  const std::vector<float> expected = {37.5f, 18.75f, 16.665f, 7.5f,  4.5f,  3.0f, 75.0f,
                                       300.0f, 450.0f, 9.0f,   15.0f, 600.0f, 150.0f, 2.25f};
  const std::vector<float> got = Values(item.Nutrients);
  for (int i = 0; i < kMealNutrientCount; ++i) EXPECT_NEAR(expected[i], got[i], 1e-3) << i;
  EXPECT_EQ(8, item.Points);  // 16.665 / 12 + 7.5 - 0.8
  EXPECT_FLOAT_EQ(3.0f, item.Food_Grp_Serv);  // 150 g of a 50 g serving
  EXPECT_EQ(kNoFoodGroup, item.Food_Grp);      // the caller's

  item.SetFromFood(kServingUnitGram, food, 85);  // 1.7 servings
  // Food-group servings are rounded to halves as in RoundToHalf: 85 / 50 = 1.7 has a fraction
  // below 0.75 and gives 1.5.
  EXPECT_FLOAT_EQ(1.5f, item.Food_Grp_Serv);
  item.SetFromFood(-tinyfood::kTestFoodCupKey, food, 1);  // 240 g
  EXPECT_EQ(600, item.Calories);
  // 240 / 50 = 4.8 servings, rounded up to 5.
  EXPECT_FLOAT_EQ(5.0f, item.Food_Grp_Serv);

  // Flag 1: no food-group servings.
  item.SetFromFood(kServingUnitGram, tiny().food(tinyfood::kBasil), 30);
  EXPECT_EQ(0.0f, item.Food_Grp_Serv);
  EXPECT_EQ(70, item.Calories);  // 69.9
  // A serving size of 0 counts no servings instead of dividing by zero.
  SFOODENTRY noServing = food;
  noServing.SetServingSize(0);
  item.SetFromFood(kServingUnitGram, noServing, 100);
  EXPECT_EQ(0.0f, item.Food_Grp_Serv);
  // The serving size matters only for the food-group servings. Energy comes from the weight, so
  // 100 g still give the full 250 kcal.
  EXPECT_EQ(250, item.Calories);
  // A measure that is gone gives 0 g.
  item.SetFromFood(-9, food, 3);
  // The item held 250 kcal from the call before, so this also shows that an unknown measure
  // overwrites the old values instead of leaving them.
  EXPECT_EQ(0, item.Calories);
  EXPECT_EQ(0, item.Points);
}

TEST_F(MealItemTest, FoodEnergy) {
  const SFOODENTRY& food = tiny().food(tinyfood::kTestFood);
  // A value no food here yields, so the check below proves that the call wrote the points.
  std::int16_t points = -99;
  EXPECT_FLOAT_EQ(375.0f, GetFoodEnergy(food, &points, 150));
  EXPECT_EQ(8, points);
  // In kcal the energy is not rounded: 39.84 g * 2.5 = 99.6. Null is allowed for the points when
  // the caller doesn't want them.
  EXPECT_NEAR(99.6f, GetFoodEnergy(food, nullptr, 39.84f), 1e-4);
  // The unit is read from the global profile, so it applies to the calls that follow in this test.
  // TearDown puts it back.
  g_currentProfile.EnergyUnit = 1;
  // In kJ the whole kJ of the whole kcal, as an item of that weight reads:
  // 99.6 kcal are 100, 418.4 kJ read 418; 300 kcal 1255.2, 1255; 15769 kcal
  // 65977.496, 65977 (a single-precision product gives 65978).
  EXPECT_EQ(418.0f, GetFoodEnergy(food, nullptr, 39.84f));
  // 375 kcal * 4.184 = 1569 kJ.
  EXPECT_EQ(1569.0f, GetServingEnergy(kServingUnitGram, &points, &food, 150));
  // Four pieces at 30 g each weigh 120 g, which is 300 kcal. The measure is turned into grams
  // before the energy is worked out.
  EXPECT_EQ(1255.0f, GetServingEnergy(-tinyfood::kTestFoodPiecesKey, nullptr, &food, 4));
  EXPECT_EQ(65977.0f, GetFoodEnergy(food, nullptr, 6307.6f));
  // Starts from a stale value, because a null food must clear the points as well as return 0.
  points = 5;
  EXPECT_EQ(0.0f, GetServingEnergy(kServingUnitGram, &points, nullptr, 150));
  EXPECT_EQ(0, points);
}

TEST_F(MealItemTest, ScaleAndFoodGroup) {
  CMealItem item;
  item.SetFromFood(kServingUnitGram, tiny().food(tinyfood::kTestFood), 150);
  // Kept for the comparison after scaling. Scale changes amounts, energies and nutrients but
  // leaves the points as they were, so they stay 8 for half the food.
  const std::int16_t points = item.Points;
  const float fat = Values(item.Nutrients)[kNutrientFat];
  item.Scale(0.5f);
  EXPECT_EQ(75.0f, item.Serv_Qty);
  EXPECT_EQ(188, item.Calories);  // 187.5 away from zero
  EXPECT_EQ(75, item.Cals_From_Carbs);
  EXPECT_EQ(38, item.Cals_From_Prot);
  EXPECT_FLOAT_EQ(1.5f, item.Food_Grp_Serv);
  EXPECT_FLOAT_EQ(fat / 2, Values(item.Nutrients)[kNutrientFat]);
  EXPECT_EQ(points, item.Points);
  const CMealItem before = item;
  item.Scale(1.0f);
  EXPECT_EQ(before.Calories, item.Calories);
  // An item without nutrients can still be scaled. Its calories change, and no nutrient array is
  // created for it.
  CMealItem empty;
  empty.Calories = 10;
  empty.Scale(3);
  EXPECT_EQ(30, empty.Calories);
  EXPECT_TRUE(empty.Nutrients.empty());

  CMealItem stored;
  stored.DBN_No = tinyfood::kTestFood;
  stored.Food_Grp = 3;
  // The result says whether the group changed, not whether the food was found. The food is in
  // group 3 already, so the first call returns false, and only the wrong group 5 is corrected with
  // true.
  EXPECT_FALSE(stored.UpdateFoodGroup());
  stored.Food_Grp = 5;
  EXPECT_TRUE(stored.UpdateFoodGroup());
  EXPECT_EQ(3, stored.Food_Grp);
  stored.DBN_No = 4242;  // not in the table
  stored.Food_Grp = 5;
  EXPECT_FALSE(stored.UpdateFoodGroup(tiny().db()));
  stored.DBN_No = -12;  // a custom food, though the table has a -12
  EXPECT_FALSE(stored.UpdateFoodGroup(tiny().db()));
  // Neither refused call touched the group, so an item whose food can't be looked up keeps the
  // group it was stored with.
  EXPECT_EQ(5, stored.Food_Grp);
}

TEST_F(MealItemTest, ServingTexts) {
  const SFOODENTRY& food = tiny().food(tinyfood::kTestFood);
  struct Case {
    int unit;
    float quantity;
    const char* text;
  };
  // Cup, pint and serving take a plural above 1, so 1½ is "servings" and ½ is "serving".
  // Abbreviations and the food's own measure names never change. Halves are written as ½ without a
  // leading zero, other fractions with up to two decimals, and a missing measure leaves just the
  // number.
  for (const Case& c : {Case{kServingUnitCup, 2, "2 cups"}, Case{kServingUnitCup, 1, "1 cup"},
                        Case{kServingUnitPint, 1, "1 pint"}, Case{kServingUnitPint, 3, "3 pints"},
                        Case{kServingUnitServing, 1.5f, "1½ servings"},
                        Case{kServingUnitServing, 1, "1 serving"}, Case{20, 0.5f, "½ serving"},
                        Case{kServingUnitGram, 3, "3 g"}, Case{kServingUnitOunce, 4, "4 oz"},
                        Case{kServingUnitTeaspoon, 1, "1 tsp"},
                        Case{kServingUnitTablespoon, 2, "2 tbp"}, Case{kServingUnitLiter, 1, "1 l"},
                        Case{kServingUnitFluidOunce, 8, "8 fl oz"},
                        Case{-tinyfood::kTestFoodTbspKey, 2, "2 tbsp"},
                        Case{-tinyfood::kTestFoodPiecesKey, 2.5f, "2½ pieces"},
                        Case{-9, 2, "2"}, Case{kServingUnitGram, 2.345f, "2.35 g"}})
    EXPECT_EQ(c.text, FormatServingText(&food, c.quantity, c.unit)) << c.unit << " " << c.quantity;

  EXPECT_EQ("2", FormatServingText(nullptr, 2, -1));
  EXPECT_EQ("2 tbsp", FormatServingTextForFood(tinyfood::kTestFood, -1, 2));
  EXPECT_EQ("2", FormatServingTextForFood(4242, -1, 2));  // gone after a data revision
  // A fixed unit has its own name, so the text is complete even when the food is gone.
  EXPECT_EQ("2 cups", FormatServingTextForFood(4242, kServingUnitCup, 2));
  EXPECT_EQ("2", FormatServingTextForFood(-5, -1, 2));
}

// Packing: a 48-byte header, a length, the nutrients padded to 4.
TEST_F(MealItemTest, PackedItem) {
  // Set before the items are made. The packed item has to come back with this profile id.
  g_currentProfileId = 3;
  CMealItem item;
  item.Date = CTime(1234567890);
  item.Item_Index = 2;
  // A number close to the 32-bit limit, so cutting it to fewer bits or losing its sign would show.
  item.DBN_No = -0x7FFFFFF0;
  item.Serv_Qty = 1.5f;
  item.Serv_Unit = -3;
  item.Food_Grp_Serv = 0.5f;
  item.Calories = 410;
  item.Food_Grp = 4;
  item.Cals_From_Carbs = 200;
  item.Cals_From_Prot = 60;
  item.Cals_From_Fat = 150;
  item.Palm_Rec_ID = 99;

  std::vector<BYTE> bytes = item.Pack();
  EXPECT_EQ(52u, bytes.size());
  EXPECT_EQ(bytes.size(), item.GetPackedSize());
  // The header starts with its own size, then the date in seconds and the index, low byte first:
  // 1234567890 is 0x499602D2 and is stored as D2 02 96 49.
  const std::vector<BYTE> header = {48, 0, 0, 0, 0xD2, 0x02, 0x96, 0x49, 2, 0, 0, 0};
  EXPECT_EQ(header, std::vector<BYTE>(bytes.begin(), bytes.begin() + 12));
  EXPECT_EQ(0xFD, bytes[20]);  // -3 in 16 bits
  EXPECT_EQ(0xFF, bytes[21]);
  EXPECT_EQ(0x01, bytes[46]);  // flags 0x10000
  CMealItem back;
  // The flags are a 32-bit value at offset 44, low byte first, so bit 16 lies in the third byte,
  // at offset 46.
  std::size_t next = 0;
  ASSERT_TRUE(back.Unpack(bytes.data(), bytes.size(), &next));
  EXPECT_EQ(52u, next);
  EXPECT_EQ(0, back.Points);
  EXPECT_EQ(3, back.ProfileId);
  EXPECT_EQ(item.Date, back.Date);
  EXPECT_EQ(2, back.Item_Index);
  EXPECT_EQ(item.DBN_No, back.DBN_No);
  EXPECT_EQ(1.5f, back.Serv_Qty);
  EXPECT_EQ(-3, back.Serv_Unit);
  EXPECT_EQ(0.5f, back.Food_Grp_Serv);
  EXPECT_EQ(410, back.Calories);
  EXPECT_EQ(4, back.Food_Grp);
  EXPECT_EQ(200, back.Cals_From_Carbs);
  EXPECT_EQ(60, back.Cals_From_Prot);
  EXPECT_EQ(150, back.Cals_From_Fat);
  EXPECT_EQ(0u, back.Palm_Rec_ID);  // not packed

  item.SetFromFood(kServingUnitGram, tiny().food(tinyfood::kTestFood), 150);
  bytes = item.Pack();
  // 48 bytes of header, 4 of length and 56 of nutrients.
  EXPECT_EQ(108u, bytes.size());
  EXPECT_EQ(bytes.size(), item.GetPackedSize());
  ASSERT_TRUE(back.Unpack(bytes.data(), bytes.size()));
  EXPECT_EQ(item.Nutrients, back.Nutrients);
  EXPECT_EQ(item.Points, back.Points);
  EXPECT_EQ(8, back.Points);

  // An odd nutrient length is padded, and the padding read past.
  item.Nutrients = BLOBEX(std::vector<BYTE>{1, 2, 3, 4, 5});
  // 48 + 4 + 5 bytes are 57, and three bytes of padding make 60.
  bytes = item.Pack();
  EXPECT_EQ(60u, bytes.size());
  // One foreign byte behind the item stands for whatever follows in a stream. The reported end
  // must stay at 60, where the next item would begin.
  bytes.push_back(0xAA);
  ASSERT_TRUE(back.Unpack(bytes.data(), bytes.size(), &next));
  EXPECT_EQ(60u, next);
  EXPECT_EQ(item.Nutrients, back.Nutrients);
}

// Shorter headers keep the reset values of what they lack; a header below
// 48 bytes has no flags, so no nutrients follow.
TEST_F(MealItemTest, ShortHeaders) {
  CMealItem item;
  item.SetFromFood(kServingUnitGram, tiny().food(tinyfood::kTestFood), 150);
  item.Item_Index = 7;
  item.Food_Grp = 3;
  const std::vector<BYTE> full = item.Pack();

  struct Case {
    std::uint32_t size;
    std::int16_t index;
    WORD calories;
    BYTE group;
    WORD fat;
  };
  // Each size cuts the header at another point. With 4 bytes there is only the size, so the index
  // stays -1 and the group 255. With 10 the index is there. At 29 the calories don't fit whole and
  // stay 0, at 31 calories and group are read, and at 44 only the flags are absent.
  for (const Case& c : {Case{4, -1, 0, 255, 0}, Case{10, 7, 0, 255, 0}, Case{29, 7, 0, 255, 0},
                        Case{31, 7, 375, 3, 0}, Case{44, 7, 375, 3, 150}}) {
    std::vector<BYTE> bytes(full.begin(), full.begin() + c.size);
    // The size field must match the cut, or the header would claim more bytes than the block has.
    // The sizes all fit into the lowest byte.
    bytes[0] = static_cast<BYTE>(c.size);
    // A new item for each case, so the fields beyond the cut show reset values and not those of
    // the case before.
    CMealItem back;
    std::size_t next = 0;
    ASSERT_TRUE(back.Unpack(bytes.data(), bytes.size(), &next)) << c.size;
    EXPECT_EQ(c.size, next);
    EXPECT_EQ(c.index, back.Item_Index) << c.size;
    EXPECT_EQ(c.calories, back.Calories) << c.size;
    EXPECT_EQ(c.group, back.Food_Grp) << c.size;
    EXPECT_EQ(c.fat, back.Cals_From_Fat) << c.size;
    EXPECT_TRUE(back.Nutrients.empty());
    EXPECT_EQ(0, back.Points);
  }
}

TEST_F(MealItemTest, MalformedItemsChangeNothing) {
  CMealItem item;
  item.SetFromFood(kServingUnitGram, tiny().food(tinyfood::kTestFood), 150);
  const std::vector<BYTE> good = item.Pack();

  CMealItem kept;
  kept.Calories = 1234;
  kept.Item_Index = 9;
  // Each attempt starts from a copy with marker values. A refused item must leave the target as it
  // was and the reader at the start, so a caller never sees a half-filled item or a stream
  // position in the middle of one.
  const auto expectRefused = [&](std::vector<BYTE> bytes, const char* what) {
    CMealItem target = kept;
    CByteReader in(bytes.data(), bytes.size());
    EXPECT_FALSE(target.Unpack(in)) << what;
    EXPECT_EQ(0u, in.Position()) << what;
    EXPECT_EQ(1234, target.Calories) << what;
    EXPECT_EQ(9, target.Item_Index) << what;
  };
  std::vector<BYTE> bytes = good;
  bytes[0] = 200;  // header beyond the block
  expectRefused(bytes, "header past the end");
  bytes = good;
  bytes[0] = 3;
  expectRefused(bytes, "header below 4");
  bytes = good;
  // Offset 48 is the low byte of the nutrient length, so this changes 56 to 57.
  bytes[48] = 57;  // one more nutrient byte than the block holds
  expectRefused(bytes, "length past the end");
  bytes = good;
  // The top byte of the length. A value this large must not slip past the bounds check by turning
  // negative or wrapping around when offsets or padding are added.
  bytes[51] = 0x80;  // a length of 2 GB
  expectRefused(bytes, "huge length");
  expectRefused(std::vector<BYTE>(good.begin(), good.end() - 1), "cut nutrients");
  // The flags still announce nutrients, but the block ends before their length.
  expectRefused(std::vector<BYTE>(good.begin(), good.begin() + 48), "no length");
  expectRefused({}, "empty");
  // All 55 announced bytes are there, and only the one padding byte is missing. The item is
  // refused all the same, since the padding counts as part of it.
  bytes.assign(good.begin(), good.end() - 1);
  bytes[48] = 55;  // 55 bytes, their padding missing at the end
  expectRefused(bytes, "padding missing");
}

}  // namespace
