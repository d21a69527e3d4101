// What the meal editor decides and stores, without a window: whether a meal
// has content, whether Cancel should ask, and the storing of a meal with its
// items as one change of the diary.
#pragma once

#include <cstddef>
#include <vector>

#include "core/records/Meal.h"
#include "core/records/MealItem.h"
#include "platform/Time.h"
#include "platform/WinTypes.h"

class CZynDoc;

// A meal worth storing: items, a serving, Extra above 0, notes or a custom
// field.
bool MealHasContent(const CMeal& meal, std::size_t itemCount);

// Cancel's test: a new meal is changed when it is not empty (CMeal::IsEmpty
// ignores Extra); a stored meal when it differs from its untouched copy in
// anything but its date.
bool IsMealChanged(const CMeal& edited, const CMeal& original, bool isNew);
// The same with the meal's items: an item added or removed, or one whose
// food, amount, unit or figures differ from the item at its place when the
// editor opened, is a change too. The items' keys (date, index, profile,
// handheld ids, modification time) are the store's and are not compared.
bool IsMealChanged(const CMeal& edited, const std::vector<CMealItem>& editedItems,
                   const CMeal& original, const std::vector<CMealItem>& originalItems, bool isNew);

enum class EMealStore {
  kStored,        // added, updated, moved or deleted
  kNothing,       // a new meal without content: nothing to store
  kDuplicate,     // another meal has that date and time
  kAddFailed,     // nothing of the new meal is in the file
  kUpdateFailed,  // the stored meal is as it was
  kDeleteFailed,  // the stored meal is as it was
};

// Stores the edited meal and its items in one change of the diary:
// - a new meal: the meal row, then its items numbered in order;
// - a stored meal (keyDate = its date when read): its old items are deleted
//   (logged for the handheld when the HotSync log is on, with palmIds, which
//   is emptied once the change is kept), then the row is updated, moved to
//   the meal's new date (CZynDoc::ChangeMealDate), or deleted when the meal
//   has no content; then the items are added under the meal's date.
// Any failure rolls the whole change back, so the file holds the meal
// exactly as before. The items get the meal's Date and their Item_Index.
EMealStore StoreMeal(CZynDoc& doc, CMeal& meal, std::vector<CMealItem>& items, bool isNew,
                     const CTime& keyDate, std::vector<DWORD>& palmIds);

// The message of a failed store ("" for the other results).
const char* GetMealStoreMessage(EMealStore result);
