// The meal record: comparisons, totals, the packed form and "MEAL" through
// the in-memory clipboard.
#include "core/records/Meal.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/records/ByteStream.h"
#include "core/records/ClipboardHelpers.h"
#include "core/db/DiaryAccess.h"
#include "core/records/MealItem.h"
#include "core/db/MealRS.h"
#include "core/text/NumberHelpers.h"
#include "core/db/ZynDatabase.h"
#include "platform/Clipboard.h"
#include "tests/core/DiaryTest.h"

namespace {

// The meals and their stored items share this moment. Totals find items by date and profile, so an
// item has to carry exactly this value to count.
const CTime kMealTime(2009, 4, 5, 12, 30, 0);

// Builds an item that matches kMealTime. The given nutrients fill the front of the array and the
// rest stay zero, so {1, 2, 3} becomes 1, 2, 3 and eleven zeros. An empty list leaves the item
// without nutrient data at all, which differs from storing zeros. The list must not be longer than
// kMealNutrientCount, as it is copied into a fixed array.
CMealItem StoredItem(std::int16_t index, WORD kcal, WORD carbs, WORD prot, WORD fat,
                     const std::vector<float>& nutrients) {
  CMealItem item;
  item.Date = kMealTime;
  item.Item_Index = index;
  item.DBN_No = 1001;
  item.Calories = kcal;
  item.Cals_From_Carbs = carbs;
  item.Cals_From_Prot = prot;
  item.Cals_From_Fat = fat;
  if (!nutrients.empty()) {
    float v[kMealNutrientCount] = {};
    for (std::size_t i = 0; i < nutrients.size(); ++i) v[i] = nutrients[i];
    SetNutrientValues(item.Nutrients, v);
  }
  return item;
}

// Asking for totals can compute them and store them in the meal, so the meal is not const here. A
// vector lets a test compare the whole set in one expectation.
std::vector<float> Totals(CMeal& meal) {
  float v[kMealNutrientCount];
  meal.GetTotalNutrients(v);
  return {std::begin(v), std::end(v)};
}

// Gives the meal tests an open diary. Meals reach it, like the clipboard, through a global service
// pointer, so TearDown clears both and no later test inherits objects of this one.
class MealTest : public DiaryTest {
 protected:
  void SetUp() override {
    DiaryTest::SetUp();
    // The base fixture is set up first because its db() becomes the diary in which meals look up
    // their stored items.
    SetDiaryDatabase(&db());
  }
  void TearDown() override {
    SetDiaryDatabase(nullptr);
    SetClipboardService(nullptr);
    DiaryTest::TearDown();
  }

  struct SBreakdown {
    int energy, carbs, prot, fat, points;
  };
  // Collects the out parameters in one struct and checks in passing that the return value equals
  // the points written through the pointer. Unit 0 gives kcal and 1 gives kJ.
  static SBreakdown Breakdown(CMeal& meal, int unit = 0) {
    SBreakdown b{};
    const int points = meal.GetEnergyBreakdown(&b.energy, &b.carbs, &b.prot, &b.fat, &b.points, unit);
    EXPECT_EQ(points, b.points);
    return b;
  }
};

// Covers three different notions of content: Reset keeps the name, IsEqual skips the name but
// looks at Extra, and IsEmpty skips Extra. A field added to the record needs a decision for each
// of them.
TEST_F(MealTest, ResetCompareAndEmpty) {
  CMeal meal;
  EXPECT_EQ(-1, meal.Type);
  EXPECT_TRUE(meal.IsEmpty());
  meal.Meal_Name = "Brunch";
  meal.Starch = 1;
  meal.Notes = "n";
  meal.Reset();
  EXPECT_EQ("Brunch", meal.Meal_Name);  // kept
  EXPECT_EQ(0.0f, meal.Starch);
  EXPECT_TRUE(meal.Notes.empty());

  meal.Extra = 200;  // not looked at
  EXPECT_TRUE(meal.IsEmpty());
  CMeal other = meal;
  other.Meal_Name = "Lunch";
  other.Extra = 0;
  // Both name and Extra differ here. Making Extra equal again in the next step, with the names
  // still apart, shows which of the two matters.
  EXPECT_FALSE(meal.IsEqual(other));
  other.Extra = 200;
  EXPECT_TRUE(meal.IsEqual(other));  // the name is not compared

  // A custom value counts only where its id is set.
  other.Custom_Value_2 = 5;
  // Custom_Field_2 is still 0, so the 5 stored beside it is ignored. Setting the id below makes
  // the same value count in IsEqual and IsEmpty.
  EXPECT_TRUE(meal.IsEqual(other));
  other.Custom_Field_2 = 10001;
  EXPECT_FALSE(meal.IsEqual(other));
  EXPECT_FALSE(other.IsEmpty());
  EXPECT_FALSE(other.AreCustomFieldsEmpty());

  // Sets one group at a time through a member pointer, so that a group left out of
  // HasFoodGroupServings or IsEmpty cannot hide behind another.
  for (float CMeal::*field : {&CMeal::Starch, &CMeal::Protein, &CMeal::Fruit, &CMeal::Vegetable,
                              &CMeal::Dairy, &CMeal::Fats, &CMeal::Water, &CMeal::Other}) {
    CMeal m;
    m.*field = 0.5f;
    EXPECT_TRUE(m.HasFoodGroupServings());
    EXPECT_FALSE(m.IsEmpty());
  }
  CMeal withItems;
  withItems.Meal_Item_Count = 1;
  EXPECT_FALSE(withItems.IsEmpty());
  CMeal withNutrients = meal;
  withNutrients.Nutrients = BLOBEX(std::vector<BYTE>{1});
  EXPECT_FALSE(withNutrients.IsEqual(meal));
}

// Two servings of starch and nothing else.
TEST_F(MealTest, ServingTotals) {
  CMeal meal;
  meal.Date = kMealTime;
  meal.Starch = 2;
  const SBreakdown b = Breakdown(meal);
  // The energy is rounded once at the end. The three shares, 137 + 16 + 28, add up to the same
  // 181.
  EXPECT_EQ(181, b.energy);  // 180.5538
  EXPECT_EQ(137, b.carbs);
  EXPECT_EQ(16, b.prot);
  EXPECT_EQ(28, b.fat);
  EXPECT_EQ(0, b.points);
  const std::vector<float> totals = Totals(meal);
  EXPECT_EQ(34.0f, totals[kNutrientCarbs]);
  EXPECT_EQ(4.0f, totals[kNutrientProtein]);
  EXPECT_EQ(3.0f, totals[kNutrientFat]);
  // Computing the totals also writes them to the meal: 14 floats of 4 bytes are 56 bytes.
  EXPECT_EQ(56u, meal.Nutrients.size());
  float servings[kMealFoodGroupCount];
  meal.GetTotalFoodGroupServings(servings);
  EXPECT_EQ(2.0f, servings[0]);
  // The totals replace a longer nutrient array as a whole.
  meal.Nutrients = BLOBEX(std::vector<BYTE>(60, 0x41));
  // The 60 filler bytes must vanish completely. If only the first 56 were overwritten, the size
  // would stay 60.
  meal.ComputeTotals();
  EXPECT_EQ(56u, meal.Nutrients.size());
  EXPECT_EQ(34.0f, Totals(meal)[kNutrientCarbs]);

  // Drinks add no energy.
  float s[kMealFoodGroupCount] = {2, 0, 0, 0, 0, 0, 5, 0};
  // Index 6 is the drinks group, so its five servings leave the 181 of the two starch servings
  // unchanged. The call also drops the totals computed before.
  meal.SetFoodGroupServings(s, 0);
  EXPECT_EQ(181, Breakdown(meal).energy);
  // Each group by its table row.
  for (int g = 0; g < kMealFoodGroupCount; ++g) {
    // A single serving at index g must give the energy of row g, rounded. This ties the order of
    // the servings array to the order of the table.
    float one[kMealFoodGroupCount] = {};
    one[g] = 1;
    meal.SetFoodGroupServings(one, 0);
    EXPECT_EQ(RoundFloatToInt(g_mealFoodGroups[g].Energy), Breakdown(meal).energy) << g;
  }
  EXPECT_STREQ("Drinks", g_mealFoodGroups[6].Name);
  EXPECT_STREQ("Fats, Oils, Sweets", g_mealFoodGroups[5].Name);
}

// Stored items add their energies, points and (56 bytes or more) nutrients.
TEST_F(MealTest, StoredItemTotals) {
  CMeal meal;
  meal.Date = kMealTime;
  meal.Extra = 50;
  // The meal is stored as well, with its Extra of 50, for the part below that reads it back
  // through a recordset.
  ASSERT_TRUE(db().AddMeal(meal));
  CMealItem first = StoredItem(0, 60, 20, 10, 30, {1, 2, 3});
  CMealItem second = StoredItem(1, 40, 5, 5, 30, {});
  // 40 bytes fall short of the 56 needed. Only the nutrients are skipped; the 40 kcal of this item
  // still count.
  second.Nutrients = BLOBEX(std::vector<BYTE>(40, 0x41));  // too short: ignored
  ASSERT_TRUE(db().AddMealItem(first));
  ASSERT_TRUE(db().AddMealItem(second));
  // Items of another moment and of another profile do not count.
  CMealItem later = StoredItem(0, 500, 0, 0, 0, {9});
  // The smallest step away from kMealTime is enough to keep this item out of the totals.
  later.Date = kMealTime + CTimeSpan(1);
  ASSERT_TRUE(db().AddMealItem(later));
  // The other profile is current only while this item is built and stored. It has to be switched
  // back before the totals are requested, because they are those of the current profile.
  g_currentProfileId = 2;
  CMealItem other = StoredItem(5, 700, 0, 0, 0, {9});
  ASSERT_TRUE(db().AddMealItem(other));
  g_currentProfileId = kProfile;

  SBreakdown b = Breakdown(meal);
  EXPECT_EQ(150, b.energy);  // 100 + Extra 50
  EXPECT_EQ(25, b.carbs);
  EXPECT_EQ(15, b.prot);
  EXPECT_EQ(60, b.fat);
  // The expected points come from the first item alone. The second, which has no usable nutrients,
  // and the Extra energy add none.
  const int points = ComputeFoodPoints(first.Nutrients, 60);
  EXPECT_EQ(points, b.points);
  EXPECT_EQ(std::vector<float>({1, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}), Totals(meal));

  // kJ: 100 kcal x 4.184 + 50.
  b = Breakdown(meal, 1);
  // Extra is added without conversion: 418.4 + 50 = 468.4, which rounds to 468.
  EXPECT_EQ(468, b.energy);
  EXPECT_EQ(105, b.carbs);  // 25 x 4.184

  // A stored item changed afterwards counts once the totals are invalid.
  ASSERT_TRUE(db().DeleteMealItems(kMealTime));
  // The items are gone from the diary, but the meal still answers from its computed totals. After
  // InvalidateTotals only the Extra of 50 is left.
  EXPECT_EQ(150, Breakdown(meal).energy);
  meal.InvalidateTotals();
  EXPECT_EQ(50, Breakdown(meal).energy);
  ASSERT_TRUE(db().AddMealItem(first));
  float s[kMealFoodGroupCount] = {};
  // The second argument replaces Extra, here by 0. With no servings either, only the stored first
  // item remains, which gives 60 below.
  meal.SetFoodGroupServings(s, 0);  // recomputes on the next request
  EXPECT_EQ(60, Breakdown(meal).energy);

  // A meal read from the file has invalid totals.
  CMealRS rs(db());
  CMeal read;
  ASSERT_TRUE(rs.FindMealAtTime(kMealTime, read));
  EXPECT_FALSE(read.AreTotalsValid());
  // The stored row still has the Extra of 50, since the change above was made only in memory: 60 +
  // 50 = 110.
  EXPECT_EQ(110, Breakdown(read).energy);

  // Totals through a recordset the caller gives, which is left closed.
  CMealItemRS items(db());
  // The recordset is passed in unopened; ComputeTotals opens it for its query and closes it again.
  meal.ComputeTotals(items);
  EXPECT_TRUE(meal.AreTotalsValid());
  EXPECT_FALSE(items.IsOpen());

  // Without an open diary only the servings count.
  SetDiaryDatabase(nullptr);
  CMeal alone;
  alone.Date = kMealTime;
  alone.Starch = 2;
  EXPECT_EQ(181, Breakdown(alone).energy);
}

// Fills the packed fields with distinct values, so that swapped fields show up. The fractions are
// exact in a float and compare equal after a round trip. Custom slots 1 and 4 are used and 2 and 3
// left empty, which would reveal a shift between slots. The notes have characters of two bytes, so
// their length in bytes differs from the number of letters.
CMeal SampleMeal() {
  CMeal meal;
  meal.Date = CTime(2009, 4, 5, 12, 30, 0);
  meal.Meal_Name = "not packed";
  meal.Type = 2;
  meal.Starch = 1;
  meal.Protein = 2;
  meal.Fruit = 3;
  meal.Vegetable = 4;
  meal.Dairy = 0.5f;
  meal.Fats = 1.5f;
  meal.Water = 6;
  meal.Other = 7;
  meal.Extra = 120;
  meal.Custom_Field_1 = 10001;
  meal.Custom_Value_1 = 1.25f;
  meal.Custom_Field_4 = 10004;
  meal.Custom_Value_4 = -4;
  meal.Notes = "Grüße";
  float n[kMealNutrientCount] = {10, 20, 30};
  SetNutrientValues(meal.Nutrients, n);
  meal.Meal_Item_Count = 2;
  return meal;
}

// One item has nutrients and one has none, so both packed sizes occur: 108 and 52 bytes, 56 apart.
// The negative unit and the fractional quantity check sign and float handling.
std::vector<CMealItem> SampleItems() {
  std::vector<CMealItem> items = {StoredItem(0, 100, 40, 20, 40, {5, 6, 7}),
                                  StoredItem(1, 50, 10, 10, 30, {})};
  items[1].Serv_Unit = -2;
  items[1].Serv_Qty = 1.5f;
  return items;
}

// The size assertion leaves this helper before a shorter list could be indexed past its end. It
// does not end the calling test.
void ExpectSameItems(const std::vector<CMealItem>& a, const std::vector<CMealItem>& b) {
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].Date, b[i].Date);
    EXPECT_EQ(a[i].Item_Index, b[i].Item_Index);
    EXPECT_EQ(a[i].DBN_No, b[i].DBN_No);
    EXPECT_EQ(a[i].Serv_Qty, b[i].Serv_Qty);
    EXPECT_EQ(a[i].Serv_Unit, b[i].Serv_Unit);
    EXPECT_EQ(a[i].Calories, b[i].Calories);
    EXPECT_EQ(a[i].Cals_From_Fat, b[i].Cals_From_Fat);
    EXPECT_EQ(a[i].Nutrients, b[i].Nutrients);
  }
}

TEST_F(MealTest, PackedMeal) {
  CMeal empty;
  // An empty meal is its 80-byte header, a 4-byte nutrient length of zero and a 4-byte notes
  // length of zero.
  EXPECT_EQ(88u, empty.Pack({}).size());
  EXPECT_EQ(88u, empty.GetPackedSize({}));

  g_currentProfileId = 4;
  const CMeal meal = SampleMeal();
  const std::vector<CMealItem> items = SampleItems();
  const std::vector<BYTE> bytes = meal.Pack(items);
  // 88 + 56 nutrients + 8 ("Grüße" is 7 bytes) + 108 + 52.
  EXPECT_EQ(312u, bytes.size());
  EXPECT_EQ(bytes.size(), meal.GetPackedSize(items));
  EXPECT_EQ(80, bytes[0]);
  EXPECT_EQ(2, bytes[10]);  // item count
  // The flags are a little-endian 32-bit value at offset 52, so 0x10000 puts its 1 in the third
  // byte, at 54.
  EXPECT_EQ(0x01, bytes[54]);  // flags 0x10000

  CMeal back;
  back.Meal_Name = "mine";
  std::vector<CMealItem> backItems;
  CByteReader in(bytes.data(), bytes.size());
  ASSERT_TRUE(back.Unpack(in, backItems));
  EXPECT_TRUE(in.AtEnd());
  EXPECT_TRUE(back.IsEqual(meal));
  EXPECT_EQ("mine", back.Meal_Name);  // the name is not packed
  EXPECT_EQ(4, back.ProfileId);
  EXPECT_EQ(2, back.Meal_Item_Count);
  EXPECT_FALSE(back.AreTotalsValid());
  ExpectSameItems(items, backItems);
  EXPECT_EQ(4, backItems[0].ProfileId);

  // A 56-byte header: flags, but no custom fields.
  std::vector<BYTE> shorter(bytes.begin(), bytes.begin() + 56);
  // The first four bytes hold the header size, and the low byte is enough for sizes below 256. The
  // variable part is appended from offset 80, where the full header ended.
  shorter[0] = 56;
  shorter.insert(shorter.end(), bytes.begin() + 80, bytes.end());
  ASSERT_TRUE(back.Unpack(shorter.data(), shorter.size(), backItems));
  EXPECT_EQ(0, back.Custom_Field_1);
  EXPECT_EQ(0.0f, back.Custom_Value_4);
  EXPECT_EQ(meal.Nutrients, back.Nutrients);
  EXPECT_EQ(120.0f, back.Extra);
  EXPECT_EQ("Grüße", back.Notes);
  ExpectSameItems(items, backItems);

  // A 52-byte header: no flags, so no nutrients follow; the notes come next.
  std::vector<BYTE> noFlags(bytes.begin(), bytes.begin() + 52);
  noFlags[0] = 52;
  // Skips the 80-byte header and the 60 bytes of nutrients, 4 for the length and 56 for the data.
  // Without flags the reader expects the notes directly after the header.
  noFlags.insert(noFlags.end(), bytes.begin() + 80 + 60, bytes.end());
  ASSERT_TRUE(back.Unpack(noFlags.data(), noFlags.size(), backItems));
  EXPECT_TRUE(back.Nutrients.empty());
  EXPECT_EQ("Grüße", back.Notes);
  EXPECT_EQ(2u, backItems.size());
}

// Fields beyond a short header keep their reset values.
TEST_F(MealTest, ShortMealHeaders) {
  // Packed without items, so the count in the header is 0 even though SampleMeal sets
  // Meal_Item_Count to 2.
  const std::vector<BYTE> full = SampleMeal().Pack({});
  struct Case {
    std::uint32_t size;
    bool date;
    std::int16_t type;
    float starch, protein;
  };
  // A field is read only if the header holds it whole. The date lies at 4 to 7, the type at 8 and
  // 9, starch at 12 to 15 and protein at 16 to 19. Sizes 6, 9 and 18 therefore cut the date, the
  // type and the protein in half, and those keep their reset values.
  for (const Case& c : {Case{4, false, -1, 0, 0}, Case{6, false, -1, 0, 0},
                        Case{9, true, -1, 0, 0}, Case{10, true, 2, 0, 0},
                        Case{18, true, 2, 1, 0}, Case{20, true, 2, 1, 2}}) {
    std::vector<BYTE> bytes(full.begin(), full.begin() + c.size);
    bytes[0] = static_cast<BYTE>(c.size);
    bytes.insert(bytes.end(), 4, 0);  // empty notes
    CMeal back;
    // Starts with one item, so that the check below proves Unpack emptied the list.
    std::vector<CMealItem> items(1);
    ASSERT_TRUE(back.Unpack(bytes.data(), bytes.size(), items)) << c.size;
    EXPECT_EQ(c.date, back.Date == SampleMeal().Date) << c.size;
    EXPECT_EQ(c.type, back.Type) << c.size;
    EXPECT_EQ(c.starch, back.Starch) << c.size;
    EXPECT_EQ(c.protein, back.Protein) << c.size;
    EXPECT_TRUE(back.Nutrients.empty());
    EXPECT_TRUE(items.empty());
  }
}

TEST_F(MealTest, MalformedMealsChangeNothing) {
  const CMeal meal = SampleMeal();
  const std::vector<CMealItem> items = SampleItems();
  const std::vector<BYTE> good = meal.Pack(items);

  CMeal kept;
  kept.Type = 3;
  kept.Notes = "kept";
  const std::vector<CMealItem> keptItems = {StoredItem(7, 1, 0, 0, 0, {})};
  // Unpacks into copies and checks that a refusal has no effect: the reader is back at 0, and the
  // meal and the item list are as before.
  const auto expectRefused = [&](const std::vector<BYTE>& bytes, const char* what) {
    CMeal target = kept;
    std::vector<CMealItem> targetItems = keptItems;
    CByteReader in(bytes.data(), bytes.size());
    EXPECT_FALSE(target.Unpack(in, targetItems)) << what;
    EXPECT_EQ(0u, in.Position()) << what;
    EXPECT_TRUE(target.IsEqual(kept)) << what;
    ExpectSameItems(targetItems, keptItems);
  };
  std::vector<BYTE> bytes = good;
  bytes[0] = 0xF0;
  expectRefused(bytes, "header past the end");
  bytes = good;
  // A header cannot be smaller than its own 4-byte size field.
  bytes[0] = 2;
  expectRefused(bytes, "header below 4");
  bytes = good;
  // The length becomes 255 instead of 56. Starting at offset 84 it would end at 339, beyond the
  // 312 bytes.
  bytes[80] = 0xFF;  // nutrient length
  expectRefused(bytes, "nutrients past the end");
  bytes = good;
  bytes[80 + 60] = 0xF0;  // notes length
  expectRefused(bytes, "notes past the end");
  bytes = good;
  bytes[10] = 0xFF;  // 255 items
  // Together the two bytes make 0x7FFF, or 32767 items. The 160 bytes after the notes could hold
  // at most 40 of the smallest, 4-byte items.
  bytes[11] = 0x7F;
  expectRefused(bytes, "count the bytes cannot hold");
  bytes = good;
  bytes[10] = 3;  // one item more than there are
  expectRefused(bytes, "one item too many");
  expectRefused(std::vector<BYTE>(good.begin(), good.end() - 4), "last item cut");
  expectRefused({}, "empty");
  // More items than Meal_Item_Count can number, each as small as an item
  // can be (a header of its size field alone).
  bytes = meal.Pack({});
  bytes[10] = 0x00;
  bytes[11] = 0x80;
  // Supplies the bytes for 32768 minimal items, so that the block is long enough and the count
  // alone is the reason for the refusal.
  for (int i = 0; i < 0x8000; ++i) bytes.insert(bytes.end(), {4, 0, 0, 0});
  expectRefused(bytes, "count beyond 16 signed bits");
}

TEST_F(MealTest, ClipboardRoundTrip) {
  CMemoryClipboard clipboard;
  SetClipboardService(&clipboard);
  g_currentProfileId = 6;
  CMeal meal = SampleMeal();
  // Differs from the current profile 6 on purpose. The pasted meal must belong to the current
  // profile, not to the one it was copied from.
  meal.ProfileId = 1;
  CMeal unused;
  std::vector<CMealItem> pastedItems;
  EXPECT_FALSE(unused.PasteFromClipboard(pastedItems));  // nothing there

  const std::vector<CMealItem> items = SampleItems();
  // Makes the totals of the source valid, so that the invalid totals of the pasted meal show that
  // this state is not carried over.
  meal.ComputeTotals();
  ASSERT_TRUE(meal.CopyToClipboard(items));
  std::vector<BYTE> block;
  ASSERT_TRUE(ReadClipboardBytes(CMeal::GetClipboardFormat(), block));
  EXPECT_EQ(meal.GetPackedSize(items), block.size());
  EXPECT_EQ("MEAL", IClipboardService::FormatName(CMeal::GetClipboardFormat()));

  CMeal pasted;
  ASSERT_TRUE(pasted.PasteFromClipboard(pastedItems));
  EXPECT_EQ(6, pasted.ProfileId);
  EXPECT_EQ(meal.Date, pasted.Date);
  EXPECT_TRUE(pasted.IsEqual(meal));
  EXPECT_FALSE(pasted.AreTotalsValid());
  ExpectSameItems(items, pastedItems);

  const CMeal kept = pasted;
  // Announces an 80-byte header but has only 7 bytes. The paste fails and leaves the meal and the
  // two items pasted earlier.
  const std::vector<BYTE> garbage = {80, 0, 0, 0, 1, 2, 3};
  ASSERT_TRUE(CopyBytesToClipboard(garbage.size(), garbage.data(), CMeal::GetClipboardFormat()));
  EXPECT_FALSE(pasted.PasteFromClipboard(pastedItems));
  EXPECT_TRUE(pasted.IsEqual(kept));
  EXPECT_EQ(2u, pastedItems.size());
}

}  // namespace
