// Storing a meal with its items: added, updated, moved, deleted, refused as
// a duplicate, and never half stored when a write fails.
#include <gtest/gtest.h>

#include <vector>

#include "core/food/FoodHelpers.h"
#include "diet/meals/MealStore.h"
#include "tests/core/DocDataFixture.h"

namespace {

class MealStoreTest : public DocDataTest {
 protected:
  static CMealItem Item(LONG food, WORD calories) {
    CMealItem item;
    item.DBN_No = food;
    item.Serv_Qty = 1;
    item.Calories = calories;
    return item;
  }
  std::vector<CMealItem> LoadItems(const CTime& date) {
    std::vector<CMealItem> items;
    CMeal meal;
    meal.Date = date;
    LoadMealItems(items, meal);
    return items;
  }
  const CTime noon_{2026, 6, 1, 12, 30, 17};
  const CTime later_{2026, 6, 1, 13, 0, 17};
  std::vector<DWORD> palmIds_;
};

TEST_F(MealStoreTest, ANewMealIsStoredWithItsItemsInOrder) {
  CMeal meal;
  meal.Date = noon_;
  meal.Type = 1;
  std::vector<CMealItem> items{Item(1001, 100), Item(1009, 50)};
  EXPECT_EQ(EMealStore::kStored, ::StoreMeal(doc(), meal, items, true, CTime(), palmIds_));
  EXPECT_EQ(1, CountAt("Meal", noon_));
  const std::vector<CMealItem> stored = LoadItems(noon_);
  ASSERT_EQ(2u, stored.size());
  EXPECT_EQ(1001, stored[0].DBN_No);
  EXPECT_EQ(0, stored[0].Item_Index);
  EXPECT_EQ(1, stored[1].Item_Index);
  EXPECT_EQ(2, QueryInt("SELECT Meal_Item_Count FROM Meal"));
}

TEST_F(MealStoreTest, ContentDecidesWhetherAnythingIsStored) {
  CMeal empty;
  empty.Date = noon_;
  std::vector<CMealItem> none;
  EXPECT_EQ(EMealStore::kNothing, ::StoreMeal(doc(), empty, none, true, CTime(), palmIds_));
  EXPECT_EQ(0, RowCount("Meal"));
  EXPECT_TRUE(empty.IsEmpty());  // Cancel's test ignores Extra...
  empty.Extra = 100;
  EXPECT_FALSE(IsMealChanged(empty, CMeal(), true));
  EXPECT_TRUE(MealHasContent(empty, 0));  // ...OK's counts it
  EXPECT_EQ(EMealStore::kStored, ::StoreMeal(doc(), empty, none, true, CTime(), palmIds_));
  EXPECT_EQ(1, RowCount("Meal"));
}

TEST_F(MealStoreTest, AChangedTimeMovesTheMealWithItsItems) {
  StoreMeal(noon_, 0, 2);
  CMeal meal;
  ASSERT_TRUE(doc().m_MealRS.FindMealAtTime(noon_, meal));
  doc().m_MealRS.Close();
  std::vector<CMealItem> items = LoadItems(noon_);
  CMeal original = meal;
  meal.Date = later_;
  EXPECT_FALSE(IsMealChanged(meal, original, false));  // a new time alone asks nothing
  EXPECT_EQ(EMealStore::kStored, ::StoreMeal(doc(), meal, items, false, noon_, palmIds_));
  EXPECT_EQ(0, CountAt("Meal", noon_));
  EXPECT_EQ(0, CountAt("Meal_Item", noon_));
  EXPECT_EQ(1, CountAt("Meal", later_));
  const std::vector<CMealItem> moved = LoadItems(later_);
  ASSERT_EQ(2u, moved.size());
  EXPECT_EQ(0, moved[0].Item_Index);
  EXPECT_EQ(1, moved[1].Item_Index);
}

TEST_F(MealStoreTest, ADuplicateTimeIsRefusedButTheMealsOwnTimeIsNot) {
  StoreMeal(noon_);
  StoreMeal(later_);
  CMeal meal;
  meal.Date = noon_;
  meal.Extra = 10;
  std::vector<CMealItem> none;
  EXPECT_EQ(EMealStore::kDuplicate, ::StoreMeal(doc(), meal, none, true, CTime(), palmIds_));
  EXPECT_EQ(EMealStore::kStored, ::StoreMeal(doc(), meal, none, false, noon_, palmIds_));
  meal.Date = later_;
  EXPECT_EQ(EMealStore::kDuplicate, ::StoreMeal(doc(), meal, none, false, noon_, palmIds_));
  EXPECT_STREQ("A meal already exists on the same time. Please enter a different time.",
               GetMealStoreMessage(EMealStore::kDuplicate));
}

TEST_F(MealStoreTest, AnEmptiedMealIsDeletedWithItsItems) {
  StoreMeal(noon_, 0, 2);
  CMeal meal;
  meal.Date = noon_;
  std::vector<CMealItem> none;
  EXPECT_EQ(EMealStore::kStored, ::StoreMeal(doc(), meal, none, false, noon_, palmIds_));
  EXPECT_EQ(0, CountAt("Meal", noon_));
  EXPECT_EQ(0, CountAt("Meal_Item", noon_));
}

TEST_F(MealStoreTest, TheHandheldLearnsOfTheReplacedItems) {
  EnableHotSync();
  StoreMeal(noon_, 0, 2);
  CMeal meal;
  ASSERT_TRUE(doc().m_MealRS.FindMealAtTime(noon_, meal));
  doc().m_MealRS.Close();
  std::vector<CMealItem> items = LoadItems(noon_);
  palmIds_ = {17, 42};
  EXPECT_EQ(EMealStore::kStored, ::StoreMeal(doc(), meal, items, false, noon_, palmIds_));
  EXPECT_EQ(LogBytes({{5, 17}, {5, 42}}), HotSyncLog());
  EXPECT_TRUE(palmIds_.empty());
}

// A failing write anywhere leaves the file as it was and writes no log.
TEST_F(MealStoreTest, AFailureLeavesTheFileAsItWas) {
  EnableHotSync();
  StoreMeal(noon_, 0, 2);
  CMeal stored;
  ASSERT_TRUE(doc().m_MealRS.FindMealAtTime(noon_, stored));
  doc().m_MealRS.Close();
  const std::vector<CMealItem> storedItems = LoadItems(noon_);
  const std::string before = DumpDiary();
  FailOn("INSERT", "Meal_Item", "NEW.Item_Index = 1");

  struct Case {
    const char* name;
    bool isNew;
    CTime date;
    EMealStore result;
  } cases[] = {
      {"update", false, noon_, EMealStore::kUpdateFailed},
      {"move", false, later_, EMealStore::kUpdateFailed},
      {"new meal", true, CTime(2026, 6, 2, 8, 0, 0), EMealStore::kAddFailed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CMeal meal = stored;
    meal.Date = c.date;
    meal.Starch = 2;
    std::vector<CMealItem> items = storedItems;
    palmIds_ = {17, 42};
    EXPECT_EQ(c.result, ::StoreMeal(doc(), meal, items, c.isNew, noon_, palmIds_));
    EXPECT_EQ(before, DumpDiary());
    EXPECT_EQ(c.date, meal.Date);
    EXPECT_EQ(2u, palmIds_.size());
  }
  EXPECT_EQ("", HotSyncLog());
  EXPECT_STREQ("The meal could not be updated due to an unexpected system error.",
               GetMealStoreMessage(EMealStore::kUpdateFailed));
}

}  // namespace
