/*
 * Keeps one hide bit per built-in food in memory and reads or changes it for a single food, a
 * category or a group. A food number is turned into its position in the food table's sorted index,
 * then into a byte and mask; category and group calls walk the tables and go through the same
 * single-food calls. Edits stay in memory until SaveFoodFilter writes them, and LoadFoodFilter
 * overwrites them with the stored row or zeros.
 */
#include "core/food/FoodFilter.h"

#include "core/db/DiaryAccess.h"
#include "core/food/FoodDB.h"
#include "core/profile/ProfileSettings.h"
#include "core/db/TypedNameRS.h"
#include "core/db/ZynDatabase.h"

BLOBEX g_foodFilterBlob;
BLOBEX g_foodFilterBackup;

namespace {

constexpr std::size_t kBitsAt = 4;
constexpr int kAllColumns = -1;

// The byte and mask of an index position, or false past the filter's room.
bool BitOf(int position, std::size_t& byte, BYTE& mask) {
  // The lower bound also catches the -1 that FindFoodIndex gives for an unknown number. The last
  // accepted position, 9871, lands in byte 4 + 1233 = 1237 with mask 128, the final bit of the
  // blob.
  if (position < 0 || position >= kFoodFilterCapacity) return false;
  byte = kBitsAt + static_cast<std::size_t>(position) / 8;
  mask = static_cast<BYTE>(1u << (position % 8));
  return true;
}

void EnsureFilterSize() {
  if (g_foodFilterBlob.size() != kFoodFilterSize) g_foodFilterBlob.SetSize(kFoodFilterSize);
}

bool IsPositionHidden(int position) {
  std::size_t byte = 0;
  BYTE mask = 0;
  // The blob can still be empty after InitFoodFilterBlobs, so the byte is checked against its real
  // size; a read never resizes it.
  if (!BitOf(position, byte, mask) || byte >= g_foodFilterBlob.size()) return false;
  return (g_foodFilterBlob[byte] & mask) != 0;
}

void SetPositionHidden(int position, BOOL hidden) {
  std::size_t byte = 0;
  BYTE mask = 0;
  if (!BitOf(position, byte, mask)) return;
  EnsureFilterSize();
  if (hidden)
    g_foodFilterBlob[byte] = static_cast<BYTE>(g_foodFilterBlob[byte] | mask);
  else
    g_foodFilterBlob[byte] = static_cast<BYTE>(g_foodFilterBlob[byte] & ~mask);
}

// Calls f(food) for the run of foods of a category.
template <typename F>
void ForEachFoodOfCategory(const CFoodDB& foodDb, std::uint32_t category, F f) {
  const SFOODCATEGORY* record = foodDb.GetCategory(category);
  if (!record) return;
  // Relies on a category's foods lying side by side from FirstFood on: the walk ends at the first
  // food of another category. The callback returns false to stop early.
  for (std::uint32_t i = record->FirstFood(); i < foodDb.GetFoodCount(); ++i) {
    const SFOODENTRY* food = foodDb.GetFood(i);
    if (!food || food->CategoryIndex() != static_cast<std::int32_t>(category)) break;
    if (!f(*food)) return;
  }
}

// Calls f(category index) for the run of categories of a group.
template <typename F>
void ForEachCategoryOfGroup(const CFoodDB& foodDb, std::uint32_t group, F f) {
  const SFOODGROUP* record = foodDb.GetGroup(group);
  if (!record) return;
  // A group without categories ends here at once, because the category found at FirstCategory then
  // carries another group's number.
  for (std::uint32_t c = record->FirstCategory(); c < foodDb.GetCategoryCount(); ++c) {
    const SFOODCATEGORY* category = foodDb.GetCategory(c);
    if (!category || category->Group() != group) break;
    if (!f(c)) return;
  }
}

}  // namespace

void InitFoodFilterBlobs() {
  g_foodFilterBlob.RemoveAll();
  g_foodFilterBackup.RemoveAll();
}

void LoadFoodFilter() {
  CTypedName row(kTypeFoodFilter);
  CZynDatabase* database = GetSettingsRowsDiary();
  bool found = false;
  if (database) {
    CTypedNameRS rs(*database);
    found = rs.FindExactTypedName(kFoodFilterRowId, kTypeFoodFilter, row) != 0;
  }
  // A longer blob is accepted too, but just its first 1238 bytes are kept.
  if (found && row.Name_Flags > 4 && row.Blob.size() >= kFoodFilterSize) {
    g_foodFilterBlob.assign(row.Blob.begin(), row.Blob.begin() + kFoodFilterSize);
    return;
  }
  g_foodFilterBlob.assign(kFoodFilterSize, 0);
}

BOOL SaveFoodFilter() {
  CZynDatabase* database = GetSettingsRowsDiary();
  if (!database) return FALSE;
  EnsureFilterSize();
  CTypedName row(kTypeFoodFilter);
  row.Id = kFoodFilterRowId;
  row.Name = "Food Filter";
  row.Name_Flags = kFoodFilterNameFlags;
  row.Blob = g_foodFilterBlob;
  // The row Id is fixed, so the update is tried first and the add runs only when it reports
  // failure.
  if (database->StampAndUpdateTypedName(row, kAllColumns)) return TRUE;
  return database->StampAndAddTypedName(row);
}

void BackupFoodFilter() { g_foodFilterBackup = g_foodFilterBlob; }

void RestoreFoodFilter() {
  // The backup is kept after a restore, so restoring again puts back the same bytes.
  if (!g_foodFilterBackup.empty()) g_foodFilterBlob = g_foodFilterBackup;
}

BOOL IsFoodHidden(const CFoodDB& foodDb, std::int32_t foodNumber) {
  return IsPositionHidden(foodDb.FindFoodIndex(foodNumber)) ? TRUE : FALSE;
}

BOOL IsFoodHidden(const SFOODENTRY& food) {
  const CFoodDB* foodDb = GetFoodDatabase();
  return foodDb ? IsFoodHidden(*foodDb, food.Number()) : FALSE;
}

void SetFoodHidden(const CFoodDB& foodDb, std::int32_t foodNumber, BOOL hidden) {
  SetPositionHidden(foodDb.FindFoodIndex(foodNumber), hidden);
}

void SetFoodHidden(std::int32_t foodNumber, BOOL hidden) {
  if (const CFoodDB* foodDb = GetFoodDatabase()) SetFoodHidden(*foodDb, foodNumber, hidden);
}

BOOL IsFoodCategoryHidden(const CFoodDB& foodDb, std::uint32_t category) {
  bool all = true;
  ForEachFoodOfCategory(foodDb, category, [&](const SFOODENTRY& food) {
    if (!IsFoodHidden(foodDb, food.Number())) all = false;
    // Ends the walk at the first food in use. If no food is visited, all stays true and the result
    // is TRUE.
    return all;
  });
  return all ? TRUE : FALSE;
}

BOOL IsFoodGroupHidden(const CFoodDB& foodDb, std::uint32_t group) {
  bool all = true;
  ForEachCategoryOfGroup(foodDb, group, [&](std::uint32_t c) {
    if (!IsFoodCategoryHidden(foodDb, c)) all = false;
    return all;
  });
  return all ? TRUE : FALSE;
}

void SetFoodCategoryHidden(const CFoodDB& foodDb, std::uint32_t category, BOOL hidden) {
  ForEachFoodOfCategory(foodDb, category, [&](const SFOODENTRY& food) {
    SetFoodHidden(foodDb, food.Number(), hidden);
    return true;
  });
}

// Here hidden comes before group, the reverse of SetFoodCategoryHidden; both are integers, so
// swapped arguments would still compile.
void SetFoodGroupHidden(const CFoodDB& foodDb, BOOL hidden, std::uint32_t group) {
  ForEachCategoryOfGroup(foodDb, group, [&](std::uint32_t c) {
    SetFoodCategoryHidden(foodDb, c, hidden);
    return true;
  });
}
