// Storing a dish: its row and the deletion of the meal items an older dish
// kept land together, or nothing changes and the caller hears of it.
#include <gtest/gtest.h>

#include <string>

#include "diet/meals/Dish.h"
#include "tests/core/DocDataFixture.h"

namespace {

class DishStoreTest : public DocDataTest {
 protected:
  void SetUp() override {
    DocDataTest::SetUp();
    dish_ = CTypedName(kTypeDish);
    dish_.Id = 26001;
    dish_.Name = "Porridge";
    ASSERT_TRUE(db().StampAndAddTypedName(dish_));
    StoreMeal(rowsDate_, 0, 2);  // the older dish's item rows
    ASSERT_EQ(2, CountAt("Meal_Item", rowsDate_));
  }
  CTypedName dish_;
  const CTime rowsDate_{2001, 1, 1, 0, 0, 0};
};

TEST_F(DishStoreTest, TheDishAndTheOlderRowsChangeTogether) {
  dish_.Name = "Oat porridge";
  EXPECT_TRUE(StoreDish(db(), dish_, kDishAllColumns, &rowsDate_));
  EXPECT_EQ("Oat porridge", QueryText("SELECT Name FROM Typed_Name WHERE Id=26001"));
  EXPECT_EQ(0, CountAt("Meal_Item", rowsDate_));
}

// A write that fails, or a commit that fails at its end, leaves the diary as
// it was, reports the failure and leaves no transaction open behind it.
TEST_F(DishStoreTest, AFailureAnywhereLeavesTheDiaryAsItWas) {
  const std::string before = DumpDiary();
  struct Case {
    const char* name;
    const char* setup;
  } cases[] = {
      {"the dish's update fails",
       "CREATE TRIGGER fail_dish BEFORE UPDATE ON Typed_Name BEGIN SELECT RAISE(ABORT, 'x'); END"},
      // A deferred key checked only when the change is committed: the
      // commit itself fails.
      {"the commit fails",
       "PRAGMA foreign_keys=ON; CREATE TABLE Parent (Id INTEGER PRIMARY KEY);"
       "CREATE TABLE Child (ParentId REFERENCES Parent(Id) DEFERRABLE INITIALLY DEFERRED);"
       "CREATE TRIGGER fail_dish AFTER UPDATE ON Typed_Name BEGIN INSERT INTO Child VALUES (9);"
       "END"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(SQLITE_OK, Exec(c.setup));
    CTypedName changed = dish_;
    changed.Name = "Oat porridge";
    EXPECT_FALSE(StoreDish(db(), changed, kDishAllColumns, &rowsDate_));
    EXPECT_TRUE(sqlite3_get_autocommit(db().GetHandle()));
    EXPECT_EQ(before, DumpDiary());
    ASSERT_EQ(SQLITE_OK, Exec("DROP TRIGGER fail_dish"));
  }
}

}  // namespace
