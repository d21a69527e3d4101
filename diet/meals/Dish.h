// Dishes: named, reusable sets of meal items with extra food-group servings
// and extra energy, stored as typed names of Type 10. This is the dish's
// stored form without a window: the blob (item count, the packed items,
// int32 0, the eight servings), the older forms (items as meal-item rows
// under a date in Name_Data, servings as text in Notes), the factor a dish
// is added with, and the dish menu's states. The meal editor's commands
// (diet/gui/DailyMealDlg.h) store and read dishes through it.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "core/records/MealItem.h"
#include "core/db/TypedName.h"
#include "platform/Time.h"

// Name_Flags of a dish.
inline constexpr DWORD kDishExtra = 0x10;        // Name_Data_Ex holds the extra energy x 10
inline constexpr DWORD kDishItemsInBlob = 0x20;  // else the items are meal-item rows
inline constexpr DWORD kDishServingCount = 0x40; // Name_Data holds the servings it makes x 100
inline constexpr DWORD kDishAsk = 0x80;          // ask how many servings to add
inline constexpr DWORD kDishServingsInBlob = 0x100;  // servings in the blob, Notes the serving size
// The largest dish blob that is stored.
inline constexpr std::size_t kMaxDishBlob = 65536;
// Older dishes' item dates of 2082844800 or more count from 1904.
inline constexpr std::int64_t kOldDishDateOffset = 2082844800;

using DishServings = std::array<float, 8>;  // Starch ... Other

// The blob of a dish: 4 + the packed items (date 0, Item_Index 0..n-1) + 36
// bytes. False (out untouched) when it would exceed kMaxDishBlob.
bool BuildDishBlob(const std::vector<CMealItem>& items, const DishServings& servings,
                   std::vector<BYTE>& out);

// What a dish blob holds, read only as far as it goes: a blob shorter than
// 4 bytes holds nothing; the items are read while they fit (a count larger
// than the blob can hold gives the items that fit); the servings are taken
// from after the items' int32 0 when withServings and 36 bytes remain there.
struct SDishBlob {
  std::vector<CMealItem> items;
  bool hasServings = false;
  DishServings servings{};
};
SDishBlob ReadDishBlob(const BLOBEX& blob, bool withServings);
// The servings block alone (a dish with servings but without items in its
// blob): the 36-byte block at the start, when the blob holds it.
bool ReadDishServingsBlock(const BLOBEX& blob, DishServings& servings);

// The older dishes: the date of their meal-item rows, and their servings as
// "%f,%f,%f,%f,%f,%f,%f,%f" (missing values 0).
CTime GetOldDishItemDate(LONG nameData);
DishServings ParseOldDishServings(const std::string& notes);

// The servings a dish makes (Name_Data / 100 with 0x40, else 1).
float GetDishServingCount(const CTypedName& dish);
// Servings x 100, rounded half away from zero.
LONG DishServingCountData(float servings);
// The extra energy a dish adds per serving made (0 without 0x10).
float GetDishExtra(const CTypedName& dish);

// The dish menu's states: New and Update need dish content; Add, Update,
// Edit and Delete need a selected dish.
struct SDishMenuState {
  bool add = false, create = false, update = false, edit = false, remove = false;
};
SDishMenuState GetDishMenuState(bool dishSelected, bool hasContent);
// A meal has dish content with items, Extra above 0 or servings summing
// above 0.
bool HasDishContent(std::size_t itemCount, const DishServings& servings, float extra);
// The servings typed in the dish dialogs: 0 (the add dialog only) or
// 0.25 to 10.
bool IsDishServingValid(float servings, bool zeroAllowed);

class CZynDatabase;
// Every column of a typed name, for storing a dish whole.
inline constexpr int kDishAllColumns = 0x3FA;
// Stores the dish's columns of `mask`; with rowsDate, first deletes the
// meal-item rows an older dish kept under that date. Both in one diary change:
// on a failure the rows and the dish stay as they were.
bool StoreDish(CZynDatabase& database, CTypedName& dish, int mask, const CTime* rowsDate);
