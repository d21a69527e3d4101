// The food filter: its bits by index position, its row in the diary, its
// backup, the category and group walks, and its bound.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/food/FoodFilter.h"
#include "core/profile/ProfileSettings.h"
#include "core/db/TypedNameRS.h"
#include "tests/core/DocDataFixture.h"

namespace {

// Checks the filter that hides foods, one bit per food, placed by the food's position in the
// number-ordered index. Changes go to a blob in memory shared by the whole program; saving and
// loading carry it to and from one row of the diary, and the backup is a second copy in memory.
// Categories and groups have no bits of their own: their state is worked out from their foods.
// Since the blobs outlive a test, they are cleared before and after it.
class FoodFilterTest : public DocDataTest {
 protected:
  void SetUp() override {
    DocDataTest::SetUp();
    food_ = std::make_unique<CTinyFoodDb>(home().Root());
    InitFoodFilterBlobs();
    LoadFoodFilter();
  }
  void TearDown() override {
    InitFoodFilterBlobs();
    food_.reset();
    DocDataTest::TearDown();
  }
  CFoodDB& foods() { return food_->db(); }
  std::unique_ptr<CTinyFoodDb> food_;
  // Writes the row directly instead of through SaveFoodFilter, so a test can give it flags and
  // sizes that saving does not produce.
  void WriteRow(DWORD flags, std::size_t size, BYTE fill) {
    CTypedName row(kTypeFoodFilter);
    row.Id = kFoodFilterRowId;
    row.Name = "Food Filter";
    row.Name_Flags = flags;
    row.Blob.assign(size, fill);
    ASSERT_TRUE(db().StampAndAddTypedName(row));
  }
};

TEST_F(FoodFilterTest, BitsFollowTheIndexPosition) {
  const std::int32_t number = foods().GetIndex().at(9).number;  // the tiny table has 10 foods
  ASSERT_EQ(9, foods().FindFoodIndex(number));
  SetFoodHidden(number, TRUE);
  // The blob must have its full size before the line below indexes into it.
  ASSERT_EQ(kFoodFilterSize, g_foodFilterBlob.size());
  EXPECT_EQ(0x02, g_foodFilterBlob[5]);  // position 9: byte 4 + 1, bit 1
  EXPECT_TRUE(IsFoodHidden(foods(), number));
  EXPECT_TRUE(IsFoodHidden(*foods().FindFood(number)));
  SetFoodHidden(number, FALSE);
  EXPECT_EQ(0, g_foodFilterBlob[5]);

  // A number not in the index changes nothing and counts as in use.
  const BLOBEX before = g_foodFilterBlob;
  SetFoodHidden(123456, TRUE);
  EXPECT_EQ(before, g_foodFilterBlob);
  EXPECT_FALSE(IsFoodHidden(foods(), 123456));
}

TEST_F(FoodFilterTest, LoadTakesOnlyAWholeRowInUse) {
  struct Case {
    const char* name;
    DWORD flags;
    std::size_t size;
    bool taken;
  } cases[] = {{"flags 4", 4, kFoodFilterSize, false},
               {"short blob", 5, kFoodFilterSize - 1, false},
               {"whole row", 5, kFoodFilterSize, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The row has a fixed Id, so the one from the case before has to go first.
    ASSERT_EQ(SQLITE_OK, Exec("DELETE FROM Typed_Name WHERE Id=25008"));
    WriteRow(c.flags, c.size, 0xFF);
    LoadFoodFilter();
    ASSERT_EQ(kFoodFilterSize, g_foodFilterBlob.size());
    // The two refused rows are full of 0xFF as well, so a zero here means that nothing of them was
    // taken. Flags 4 and 5 differ only in the lowest bit, which a row needs to be loaded.
    EXPECT_EQ(c.taken ? 0xFF : 0x00, g_foodFilterBlob[100]);
  }
  ASSERT_EQ(SQLITE_OK, Exec("DELETE FROM Typed_Name WHERE Id=25008"));
  // The filter still holds the 0xFF bytes of the last case. Loading without a row must clear them,
  // or one profile's hidden foods would stay on in the next.
  LoadFoodFilter();
  EXPECT_EQ(BLOBEX(std::vector<BYTE>(kFoodFilterSize, 0)), g_foodFilterBlob);
}

TEST_F(FoodFilterTest, SaveAddsTheRowOnceThenUpdatesIt) {
  SetFoodHidden(tinyfood::kButter, TRUE);
  ASSERT_TRUE(SaveFoodFilter());
  // 1238 bytes are 4 leading bytes and 1234 bytes of bits, room for 9872 foods.
  EXPECT_EQ(1, QueryInt("SELECT COUNT(*) FROM Typed_Name WHERE Id=25008 AND Type=23 AND "
                        "Name='Food Filter' AND Name_Flags=5 AND length(Blob)=1238"));
  SetFoodHidden(tinyfood::kCheddar, TRUE);
  ASSERT_TRUE(SaveFoodFilter());
  EXPECT_EQ(1, QueryInt("SELECT COUNT(*) FROM Typed_Name WHERE Id=25008"));
  // Memory is emptied first, so the bits found below can only have come from the diary.
  InitFoodFilterBlobs();
  LoadFoodFilter();
  EXPECT_TRUE(IsFoodHidden(foods(), tinyfood::kButter));
  EXPECT_TRUE(IsFoodHidden(foods(), tinyfood::kCheddar));
}

TEST_F(FoodFilterTest, CategoriesGroupsAndTheBackupAgreeWithTheFoods) {
  // Group 1 "Spices and Herbs" has one category, 2 "Spices", of basil and salt.
  EXPECT_FALSE(IsFoodCategoryHidden(foods(), 2));
  SetFoodHidden(tinyfood::kBasil, TRUE);
  // One food in use keeps its category in use; it counts as hidden once both basil and salt are.
  EXPECT_FALSE(IsFoodCategoryHidden(foods(), 2));
  SetFoodHidden(tinyfood::kSalt, TRUE);
  EXPECT_TRUE(IsFoodCategoryHidden(foods(), 2));
  EXPECT_TRUE(IsFoodGroupHidden(foods(), 1));
  EXPECT_FALSE(IsFoodGroupHidden(foods(), 0));

  RestoreFoodFilter();  // no backup yet: nothing changes
  EXPECT_TRUE(IsFoodHidden(foods(), tinyfood::kSalt));
  BackupFoodFilter();
  // Mind the order of arguments: here the flag comes before the group, while SetFoodCategoryHidden
  // takes the category first and the flag last.
  SetFoodGroupHidden(foods(), FALSE, 1);
  EXPECT_FALSE(IsFoodHidden(foods(), tinyfood::kBasil));
  SetFoodCategoryHidden(foods(), 0, TRUE);
  EXPECT_TRUE(IsFoodHidden(foods(), tinyfood::kButter));
  // Cheddar is in the same group as butter but in another category, so it is left alone.
  EXPECT_FALSE(IsFoodHidden(foods(), tinyfood::kCheddar));
  RestoreFoodFilter();
  // Basil was hidden when the backup was made and butter was not, so both later changes are
  // undone.
  EXPECT_TRUE(IsFoodHidden(foods(), tinyfood::kBasil));
  EXPECT_FALSE(IsFoodHidden(foods(), tinyfood::kButter));
}

TEST_F(FoodFilterTest, ReloadingTheProfileLoadsItsFilter) {
  SetFoodHidden(tinyfood::kButter, TRUE);
  ASSERT_TRUE(SaveFoodFilter());
  InitFoodFilterBlobs();
  ReloadProfileSettings();
  EXPECT_TRUE(IsFoodHidden(foods(), tinyfood::kButter));
}

// A food table with more foods than the filter has room for.
class FoodFilterBoundTest : public CoreTest {};

TEST_F(FoodFilterBoundTest, FoodsPastTheRoomStayInUse) {
  fooddb::Model model;
  fooddb::Category category{"Many", {}};
  for (int i = 0; i < kFoodFilterCapacity + 10; ++i) {
    fooddb::Food food;
    // Numbers rise with i, so food 100000 + i sits at index position i.
    food.number = 100000 + i;
    food.foodGroup = 1;
    food.serving = 10000;
    food.name = "food " + std::to_string(i);
    category.foods.push_back(food);
  }
  model.groups = {fooddb::Group{"All", {category}}};
  const std::string path = home().Root() + "/Many.dat";
  std::string error;
  ASSERT_TRUE(fooddb::WriteFoodDbFile(model, path, &error)) << error;
  CFoodDB foods;
  ASSERT_EQ(1, foods.Open(path));
  InitFoodFilterBlobs();
  SetFoodHidden(foods, 100000 + kFoodFilterCapacity - 1, TRUE);
  const BLOBEX before = g_foodFilterBlob;
  // The last position with room, 9871, falls in the last byte: 4 + 9871 / 8 = 1237, bit 7, which
  // is 0x80.
  EXPECT_EQ(0x80, before[kFoodFilterSize - 1]);
  // One position further has no bit. The call must neither lengthen the blob nor touch another
  // food's bit.
  SetFoodHidden(foods, 100000 + kFoodFilterCapacity, TRUE);
  EXPECT_EQ(before, g_foodFilterBlob);
  EXPECT_FALSE(IsFoodHidden(foods, 100000 + kFoodFilterCapacity));
  EXPECT_TRUE(IsFoodHidden(foods, 100000 + kFoodFilterCapacity - 1));
  // This fixture has no TearDown of its own to clear the shared blobs.
  InitFoodFilterBlobs();
}

}  // namespace
