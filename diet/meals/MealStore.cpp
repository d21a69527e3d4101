#include "diet/meals/MealStore.h"

#include <algorithm>

#include "core/db/MealRS.h"
#include "core/db/ZynDatabase.h"
#include "core/doc/ZynDoc.h"

bool MealHasContent(const CMeal& meal, std::size_t itemCount) {
  return itemCount > 0 || meal.HasFoodGroupServings() || meal.Extra > 0.0f ||
         !meal.Notes.empty() || meal.Custom_Field_1 != 0 || meal.Custom_Field_2 != 0 ||
         meal.Custom_Field_3 != 0 || meal.Custom_Field_4 != 0;
}

bool IsMealChanged(const CMeal& edited, const CMeal& original, bool isNew) {
  if (isNew) return !edited.IsEmpty();
  CMeal copy = original;
  copy.Date = edited.Date;
  return !copy.IsEqual(edited);
}

namespace {

bool IsSameMealItem(const CMealItem& a, const CMealItem& b) {
  return a.DBN_No == b.DBN_No && a.Serv_Qty == b.Serv_Qty && a.Serv_Unit == b.Serv_Unit &&
         a.Food_Grp_Serv == b.Food_Grp_Serv && a.Calories == b.Calories && a.Food_Grp == b.Food_Grp &&
         a.Cals_From_Carbs == b.Cals_From_Carbs && a.Cals_From_Prot == b.Cals_From_Prot &&
         a.Cals_From_Fat == b.Cals_From_Fat && a.Nutrients == b.Nutrients;
}

}  // namespace

bool IsMealChanged(const CMeal& edited, const std::vector<CMealItem>& editedItems,
                   const CMeal& original, const std::vector<CMealItem>& originalItems, bool isNew) {
  if (IsMealChanged(edited, original, isNew)) return true;
  if (isNew) return false;
  return !std::equal(editedItems.begin(), editedItems.end(), originalItems.begin(),
                     originalItems.end(), IsSameMealItem);
}

const char* GetMealStoreMessage(EMealStore result) {
  switch (result) {
    case EMealStore::kDuplicate:
      return "A meal already exists on the same time. Please enter a different time.";
    case EMealStore::kAddFailed:
      return "The meal could not be added due to an unexpected system error.";
    case EMealStore::kUpdateFailed:
      return "The meal could not be updated due to an unexpected system error.";
    case EMealStore::kDeleteFailed:
      return "The meal could not be deleted due to an unexpected system error.";
    default:
      return "";
  }
}

namespace {

bool IsDateTaken(CZynDoc& doc, const CTime& date) {
  CMeal other;
  const BOOL found = doc.m_MealRS.FindMealAtTime(date, other);
  doc.m_MealRS.Close();
  return found != 0;
}

}  // namespace

EMealStore StoreMeal(CZynDoc& doc, CMeal& meal, std::vector<CMealItem>& items, bool isNew,
                     const CTime& keyDate, std::vector<DWORD>& palmIds) {
  const bool content = MealHasContent(meal, items.size());
  if (isNew && !content) return EMealStore::kNothing;
  const bool moved = !isNew && meal.Date != keyDate;
  if ((isNew || moved) && content && IsDateTaken(doc, meal.Date)) return EMealStore::kDuplicate;

  CZynDatabase& database = doc.m_Database;
  const CMeal saved = meal;
  const std::vector<CMealItem> savedItems = items;
  meal.Meal_Item_Count = static_cast<std::int16_t>(items.size());
  CDiaryChange change(database, "StoreMeal");
  EMealStore failure = isNew ? EMealStore::kAddFailed
                             : (content ? EMealStore::kUpdateFailed : EMealStore::kDeleteFailed);
  bool ok = change.IsStarted();
  if (ok && isNew) {
    ok = database.StampAndAddMeal(meal) != 0;
  } else if (ok) {
    ok = (g_hotSyncEnabled ? database.DeleteMealItemsAndLog(keyDate, palmIds)
                           : database.DeleteMealItems(keyDate)) != 0;
    if (ok && !content) {
      CMeal stored = meal;
      stored.Date = keyDate;
      ok = database.DeleteMealAndJournal(stored) != 0;
    } else if (ok && !moved) {
      ok = database.StampAndUpdateMeal(meal) != 0;
    } else if (ok) {
      const CTime newDate = meal.Date;
      meal.Date = keyDate;
      ok = doc.ChangeMealDate(meal, newDate) != 0;
    }
  }
  if (ok && content) {
    for (std::size_t i = 0; ok && i < items.size(); ++i) {
      items[i].Date = meal.Date;
      items[i].Item_Index = static_cast<std::int16_t>(i);
      ok = database.StampAndAddMealItem(items[i]) != 0;
    }
  }
  if (ok && change.Commit()) {
    if (!isNew) palmIds.clear();
    return EMealStore::kStored;
  }
  change.Rollback();
  meal = saved;
  items = savedItems;
  return failure;
}
