// The favourite foods: their order and trimming rules, and their row in the
// diary (the stored text, the maximum, the foods that no longer exist).
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/food/FavoriteFoods.h"
#include "core/food/FoodHelpers.h"
#include "core/profile/ProfileSettings.h"
#include "core/db/TypedNameRS.h"
#include "tests/core/DocDataFixture.h"
#include "tests/core/FoodFixture.h"

namespace {

using Entries = std::vector<DWORD>;

// Five built-in foods standing for apple, bread, cheese, dates and eggs.
constexpr DWORD kApple = tinyfood::kButter, kBread = tinyfood::kCheddar,
                kCheese = tinyfood::kBasil, kDates = tinyfood::kSalt, kEggs = tinyfood::kBeans;

// Runs the global favourites list against a small food database and a diary. An entry is one
// DWORD: the food id, with 0x80000000 marking a custom food and further bits for pinned and for
// asking the amount. Expected lists therefore compare the order and the flags at once.
class FavoriteFoodsTest : public DocDataTest {
 protected:
  void SetUp() override {
    DocDataTest::SetUp();
    food_ = std::make_unique<CTinyFoodDb>(home().Root());
    // Load drops entries whose food cannot be found, so the food database has to exist first. With
    // no row in the diary yet, it leaves an empty list and the maximum 50.
    g_favoriteFoods.Load();
  }
  void TearDown() override {
    g_favoriteFoods.clear();
    g_favoriteFoodRecord.Reset();
    // The food database was created under the base fixture's home folder, so it is released before
    // the base tears down.
    food_.reset();
    DocDataTest::TearDown();
  }
  // Fills the list directly, without the reordering and trimming of UseFood, so a case can start
  // from any state.
  static void Set(const Entries& entries, int maximum) {
    g_favoriteFoods.assign(entries.begin(), entries.end());
    CFavoriteFoodArray::SetStoredMaxCount(maximum);
  }
  static Entries List() { return Entries(g_favoriteFoods.begin(), g_favoriteFoods.end()); }
  bool ReadRow(CTypedName& row) {
    CTypedNameRS rs(db());
    return rs.FindExactTypedName(kFavoriteFoodRowId, kTypeFavouriteFoods, row) != 0;
  }
  // Writes the row as a given diary would hold it, bypassing Save. The old row goes first because
  // the cases of one test reuse the same id.
  void WriteRow(DWORD flags, const std::string& notes) {
    Exec("DELETE FROM Typed_Name WHERE Id=25001");
    CTypedName row(kTypeFavouriteFoods);
    row.Id = kFavoriteFoodRowId;
    row.Name = "Favorite Food";
    row.Name_Flags = flags;
    row.Notes = notes;
    ASSERT_TRUE(db().StampAndAddTypedName(row));
    // The stamped add sets the in-use bit: put the flags back as given.
    ASSERT_EQ(SQLITE_OK, Exec("UPDATE Typed_Name SET Name_Flags=" + std::to_string(flags) +
                              " WHERE Id=25001"));
  }
  std::unique_ptr<CTinyFoodDb> food_;
};

TEST_F(FavoriteFoodsTest, UseFoodKeepsPinnedEntriesAndTheMaximum) {
  const DWORD pinned = kFavoritePinned;
  struct Case {
    const char* name;
    Entries before;
    DWORD food;
    BOOL oneServing;
    Entries after;
  } cases[] = {
      {"the last unpinned entry goes", {kApple, kBread | pinned, kCheese}, kDates, TRUE,
       {kDates, kApple, kBread | pinned}},
      {"all pinned: the new food goes again",
       {kApple | pinned, kBread | pinned, kCheese | pinned}, kDates, TRUE,
       {kApple | pinned, kBread | pinned, kCheese | pinned}},
      {"a pinned new food pushes out the last",
       {kApple | pinned, kBread | pinned, kCheese | pinned}, kDates | pinned, TRUE,
       {kDates | pinned, kApple | pinned, kBread | pinned}},
      {"re-use moves to the top with its flags",
       {kApple, kBread | pinned | kFavoriteAskAmount}, kBread, TRUE,
       {kBread | pinned | kFavoriteAskAmount, kApple}},
      {"not one serving sets the ask bit", {kApple}, kBread, FALSE,
       {kBread | kFavoriteAskAmount, kApple}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Set(c.before, 3);
    // The food is put on top first and the list is trimmed afterwards. In the first case dates,
    // apple, bread and cheese make four entries for a maximum of 3, and cheese is the lowest
    // unpinned one. In the second case the new food is itself the only unpinned entry, so it is
    // removed. With nothing unpinned, the last entry goes although it is pinned.
    g_favoriteFoods.UseFood(c.food, c.oneServing);
    EXPECT_EQ(c.after, List());
  }

  // RemoveFood gives back the stored entry with its flags.
  Set({kApple, kBread | pinned}, 3);
  // The search ignores the flags: plain bread matches the pinned entry, and the argument is
  // overwritten with what was stored.
  DWORD entry = kBread;
  EXPECT_TRUE(g_favoriteFoods.RemoveFood(entry));
  EXPECT_EQ(kBread | pinned, entry);
  EXPECT_EQ(Entries{kApple}, List());
  entry = kEggs;
  EXPECT_FALSE(g_favoriteFoods.RemoveFood(entry));
}

TEST_F(FavoriteFoodsTest, SetMaxCountTrimsUnpinnedFromTheBottom) {
  Set({kApple, kBread | kFavoritePinned, kCheese, kDates, kEggs}, 5);
  g_favoriteFoods.SetMaxCount(2);
  // Eggs, dates and cheese go in turn from the bottom until two entries are left.
  EXPECT_EQ((Entries{kApple, kBread | kFavoritePinned}), List());
  // Pinned entries beyond the maximum are cut too.
  Set({kApple | kFavoritePinned, kBread | kFavoritePinned, kCheese | kFavoritePinned}, 3);
  g_favoriteFoods.SetMaxCount(1);
  // With only pinned entries left, the maximum still wins and the list is cut from the end.
  EXPECT_EQ(Entries{kApple | kFavoritePinned}, List());
  // A larger maximum changes nothing.
  g_favoriteFoods.SetMaxCount(10);
  EXPECT_EQ(Entries{kApple | kFavoritePinned}, List());
}

TEST_F(FavoriteFoodsTest, SaveAddsTheRowOnceThenUpdatesIt) {
  CTypedName row;
  ASSERT_FALSE(ReadRow(row));
  g_favoriteFoodRecord.Name_Flags = 0x00050000u | 50;  // high bits are kept
  Set({0x80000000u | 10002, kApple | kFavoritePinned}, 50);
  ASSERT_TRUE(g_favoriteFoods.Save());
  ASSERT_TRUE(ReadRow(row));
  EXPECT_EQ("Favorite Food", row.Name);
  // Entries are written as unsigned decimals: 0x80000000 + 10002 = 2147493650, which does not fit
  // a signed 32-bit number, and 0x40000000 + 1001 = 1073742825 for the pinned apple.
  EXPECT_EQ("2147493650,1073742825", row.Notes);
  EXPECT_EQ(0x00050000u | 50, row.Name_Flags);
  EXPECT_EQ(kFavoriteFoodRowId, g_favoriteFoodRecord.Id);
  g_favoriteFoods.Load();
  EXPECT_EQ(50, CFavoriteFoodArray::GetMaxCount());  // the maximum reads back as saved

  g_favoriteFoods.assign({kBread});
  ASSERT_TRUE(g_favoriteFoods.Save());
  ASSERT_TRUE(ReadRow(row));
  EXPECT_EQ("1009", row.Notes);
  // The second save has to rewrite the existing row; the count would show a duplicate.
  EXPECT_EQ(1, db().GetRecordCount("Typed_Name", "Id=25001"));

  // Only the first `maximum` entries are written; an empty list writes "".
  Set({kApple, kBread, kCheese}, 2);
  ASSERT_TRUE(g_favoriteFoods.Save());
  ASSERT_TRUE(ReadRow(row));
  EXPECT_EQ("1001,1009", row.Notes);
  g_favoriteFoods.clear();
  ASSERT_TRUE(g_favoriteFoods.Save());
  // Saving an empty list keeps the row and empties its text, so the row can still be read.
  ASSERT_TRUE(ReadRow(row));
  EXPECT_EQ("", row.Notes);
}

TEST_F(FavoriteFoodsTest, LoadDropsFoodsThatAreGoneAndReadsTheMaximum) {
  // A custom food marked deleted still exists; 10009 was never stored.
  CTypedName custom(kTypeCustomFood);
  custom.Name = "Zorbo bar";
  custom.Name_Flags = 0x34;
  ASSERT_TRUE(db().AddCustomFood(custom));
  ASSERT_TRUE(db().DeleteCustomFood(custom.Id));
  // Built only after AddCustomFood, since the id used here is the one the added record carries.
  const DWORD customEntry = 0x80000000u | custom.Id;
  // Five pieces: the deleted custom food, custom food 10009, the pinned apple, built-in id 123456
  // and bread. Load finds no food for the second and the fourth and drops them.
  const std::string notes = std::to_string(customEntry | kFavoriteAskAmount) + ",2147493657," +
                            std::to_string(kApple | kFavoritePinned) + ",123456,1009";
  struct Case {
    const char* name;
    DWORD flags;
    int maximum;
    Entries entries;
  } cases[] = {
      {"maximum 0 reads as 50", 0, 50,
       {customEntry | kFavoriteAskAmount, kApple | kFavoritePinned, kBread}},
      {"maximum 300 reads as 50", 300, 50,
       {customEntry | kFavoriteAskAmount, kApple | kFavoritePinned, kBread}},
      {"only maximum pieces are read", 3, 3,
       {customEntry | kFavoriteAskAmount, kApple | kFavoritePinned}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteRow(c.flags, notes);
    // The maximum limits the pieces read, not the entries kept. With 3, Load reads the custom
    // food, 10009 and apple, drops 10009 and ends with two entries; bread is not reached. Values
    // of 0 and 300 are replaced by 50, so all five pieces are read and three remain.
    g_favoriteFoods.Load();
    EXPECT_EQ(c.entries, List());
    EXPECT_EQ(c.maximum, CFavoriteFoodArray::GetMaxCount());
  }

  // Without a row: an empty list, maximum 50, and the first save adds it.
  Exec("DELETE FROM Typed_Name WHERE Id=25001");
  g_favoriteFoods.Load();
  EXPECT_TRUE(g_favoriteFoods.empty());
  // The earlier cases loaded a real row, so this also shows that Load resets the global record
  // when the row is gone.
  EXPECT_EQ(0, g_favoriteFoodRecord.Id);
  EXPECT_EQ(50, CFavoriteFoodArray::GetMaxCount());
}

TEST_F(FavoriteFoodsTest, ProfileReloadReadsTheList) {
  WriteRow(50, "1001,1009");
  // Emptied first, so the entries found afterwards can only come from the row that the reload
  // reads.
  g_favoriteFoods.clear();
  ReloadProfileSettings();
  EXPECT_EQ((Entries{kApple, kBread}), List());
}

}  // namespace
