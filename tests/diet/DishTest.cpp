// The dish's stored form: the blob's byte layout, reading blobs that are
// short, truncated or overstate their count, the older forms' date and
// servings text, the factor's parts and the dish menu's states.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/records/MealItem.h"
#include "core/text/NumberHelpers.h"
#include "diet/meals/Dish.h"
#include "tests/support/TestEnv.h"

namespace {

// Checks the stored dish against bytes put together by hand, so writer and reader cannot drift
// together unnoticed. I32, F32 and Join build the expected blob, while each item's own bytes come
// from its Pack, whose format is taken as given. Blobs go through BuildDishBlob and back through
// ReadDishBlob, then damaged ones are read alone. The last test covers values kept outside the
// blob and the rules for menu and input.
class DishTest : public ZolmTest {};

// Low byte first whatever the host's order: -5 becomes FB FF FF FF.
std::vector<BYTE> I32(std::int32_t v) {
  return {BYTE(v & 0xFF), BYTE((v >> 8) & 0xFF), BYTE((v >> 16) & 0xFF), BYTE((v >> 24) & 0xFF)};
}
// Takes the float's bit pattern, not its rounded value: 2.0 is 0x40000000, stored as 00 00 00 40.
std::vector<BYTE> F32(float f) {
  std::uint32_t bits;
  std::memcpy(&bits, &f, 4);
  return I32(static_cast<std::int32_t>(bits));
}
std::vector<BYTE> Join(std::initializer_list<std::vector<BYTE>> parts) {
  std::vector<BYTE> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// The date and index 7 are set on purpose, so that a blob which kept them instead of clearing the
// date and renumbering would fail the comparison.
CMealItem Item(int food, float quantity) {
  CMealItem item;
  item.Reset();
  item.DBN_No = food;
  item.Serv_Qty = quantity;
  item.Date = CTime(2026, 6, 1, 12, 0, 0);
  item.Item_Index = 7;
  return item;
}

TEST_F(DishTest, BlobLayout) {
  // No items and 2 Starch servings: 40 bytes.
  std::vector<BYTE> blob;
  ASSERT_TRUE(BuildDishBlob({}, {2, 0, 0, 0, 0, 0, 0, 0}, blob));
  // The first zero is the item count. The second opens the 36-byte servings block, ahead of its
  // eight floats: 4 + 4 + 32 = 40.
  EXPECT_EQ(Join({I32(0), I32(0), F32(2), F32(0), F32(0), F32(0), F32(0), F32(0), F32(0), F32(0)}), blob);

  // Two items: 4 + the packed items (date 0, Item_Index 0 and 1) + 36.
  const std::vector<CMealItem> items = {Item(1001, 1.0f), Item(1002, 0.5f)};
  ASSERT_TRUE(BuildDishBlob(items, {0, 1, 0, 0, 0, 0, 0, 0.5f}, blob));
  CMealItem first = items[0], second = items[1];
  first.Date = CTime(0);
  first.Item_Index = 0;
  second.Date = CTime(0);
  second.Item_Index = 1;
  EXPECT_EQ(Join({I32(2), first.Pack(), second.Pack(), I32(0), F32(0), F32(1), F32(0), F32(0), F32(0), F32(0),
                  F32(0), F32(0.5f)}),
            blob);
  EXPECT_EQ(4 + items[0].GetPackedSize() + items[1].GetPackedSize() + 36, blob.size());

  const SDishBlob read = ReadDishBlob(BLOBEX(blob), true);
  ASSERT_EQ(2u, read.items.size());
  EXPECT_EQ(1002, read.items[1].DBN_No);
  EXPECT_FLOAT_EQ(0.5f, read.items[1].Serv_Qty);
  EXPECT_EQ(1, read.items[1].Item_Index);
  EXPECT_TRUE(read.hasServings);
  EXPECT_FLOAT_EQ(1.0f, read.servings[1]);
  EXPECT_FLOAT_EQ(0.5f, read.servings[7]);

  // Too many items for the largest blob: refused, nothing written.
  std::vector<CMealItem> many(65536 / items[0].GetPackedSize() + 1, items[0]);
  // Filled beforehand to show that a refusal leaves the caller's vector alone. The item count is
  // one more than fits in 65536 bytes, so the items alone are too large.
  std::vector<BYTE> untouched = {1, 2, 3};
  EXPECT_FALSE(BuildDishBlob(many, {}, untouched));
  EXPECT_EQ((std::vector<BYTE>{1, 2, 3}), untouched);
}

TEST_F(DishTest, BlobsFromTheFileAreReadOnlyAsFarAsTheyGo) {
  const CMealItem item = Item(1001, 1.0f);
  const std::vector<BYTE> packed = item.Pack();
  const std::vector<BYTE> servings = Join({I32(0), F32(3), F32(0), F32(0), F32(0), F32(0), F32(0), F32(0), F32(0)});
  // Whole items are taken while the bytes last, so a count of 1000 over two items yields two. The
  // servings block is accepted only when all 36 bytes follow the counted items. A negative count
  // acts as zero, which puts the block straight after the count.
  struct Case {
    const char* name;
    std::vector<BYTE> blob;
    std::size_t items;
    bool servings;
  } const cases[] = {
      {"shorter than 4 bytes", {1, 0, 0}, 0, false},
      {"truncated second item", Join({I32(2), packed, std::vector<BYTE>(packed.begin(), packed.begin() + 20)}), 1,
       false},
      {"count beyond the blob", Join({I32(1000), packed, packed}), 2, false},
      {"servings block complete", Join({I32(1), packed, servings}), 1, true},
      {"servings block short", Join({I32(1), packed, std::vector<BYTE>(servings.begin(), servings.end() - 1)}), 1,
       false},
      {"negative count", Join({I32(-5), servings}), 0, true},
  };
  for (const Case& c : cases) {
    const SDishBlob read = ReadDishBlob(BLOBEX(c.blob), true);
    EXPECT_EQ(c.items, read.items.size()) << c.name;
    EXPECT_EQ(c.servings, read.hasServings) << c.name;
    if (c.servings) { EXPECT_FLOAT_EQ(3.0f, read.servings[0]) << c.name; }
  }
  DishServings block{};
  // Here the block stands alone, with no item count before it; 35 bytes are one too few.
  EXPECT_TRUE(ReadDishServingsBlock(BLOBEX(servings), block));
  EXPECT_FLOAT_EQ(3.0f, block[0]);
  EXPECT_FALSE(ReadDishServingsBlock(BLOBEX(std::vector<BYTE>(35, 0)), block));
}

TEST_F(DishTest, OlderFormsFactorAndMenuStates) {
  const CTime date(2020, 3, 4, 5, 6, 7);
  const auto seconds = static_cast<LONG>(date.GetTime());
  EXPECT_EQ(date, GetOldDishItemDate(seconds));
  // Plain seconds and seconds raised by the offset must both give the same date. The sum passes
  // through 32 unsigned bits on its way to a LONG.
  EXPECT_EQ(date, GetOldDishItemDate(static_cast<LONG>(static_cast<std::uint32_t>(seconds + kOldDishDateOffset))));
  const DishServings old =
      ParseOldDishServings("1.000000,0.500000,0.000000,0.000000,0.000000,0.000000,0.000000,0.000000");
  EXPECT_EQ((DishServings{1, 0.5f, 0, 0, 0, 0, 0, 0}), old);
  // Missing entries stay zero, and text that holds no number gives all zeros.
  EXPECT_EQ((DishServings{2, 0, 0, 0, 0, 0, 0, 0}), ParseOldDishServings("2"));
  EXPECT_EQ(DishServings{}, ParseOldDishServings("Toast"));

  CTypedName dish(10);
  EXPECT_FLOAT_EQ(1.0f, GetDishServingCount(dish));
  // With the flags set, the count is held in hundredths (400 is 4.0) and the extra in tenths (123
  // is 12.3). Without them the count falls back to 1.
  dish.Name_Flags = kDishServingCount | kDishExtra;
  dish.Name_Data = 400;
  dish.Name_Data_Ex = 123;
  EXPECT_FLOAT_EQ(4.0f, GetDishServingCount(dish));
  EXPECT_FLOAT_EQ(12.3f, GetDishExtra(dish));
  EXPECT_EQ(250, DishServingCountData(2.5f));
  EXPECT_EQ(123, RoundFloatToInt(12.34f * 10.0f));

  const SDishMenuState none = GetDishMenuState(false, false);
  EXPECT_FALSE(none.add || none.create || none.update || none.edit || none.remove);
  // The second flag alone offers only create; the first alone offers add, edit and remove, but not
  // update.
  const SDishMenuState blank = GetDishMenuState(false, true);
  EXPECT_TRUE(blank.create);
  EXPECT_FALSE(blank.add || blank.update || blank.edit || blank.remove);
  const SDishMenuState empty = GetDishMenuState(true, false);
  EXPECT_TRUE(empty.add && empty.edit && empty.remove);
  EXPECT_FALSE(empty.create || empty.update);
  EXPECT_TRUE(HasDishContent(0, {}, 0.5f));
  EXPECT_FALSE(HasDishContent(0, {}, 0.0f));
  EXPECT_TRUE(HasDishContent(0, {0, 0, 0, 0, 0, 0, 0, 1}, 0.0f));
  // 0.25 and 10 are themselves accepted. Zero passes only when the second argument allows it.
  for (float v : {0.25f, 1.0f, 10.0f}) EXPECT_TRUE(IsDishServingValid(v, false)) << v;
  for (float v : {0.2f, 11.0f, 0.0f}) EXPECT_FALSE(IsDishServingValid(v, false)) << v;
  EXPECT_TRUE(IsDishServingValid(0.0f, true));
}

}  // namespace
