/*
 * Turns stored favourite entries into alphabetical groups of display rows and words the messages
 * about the list's maximum size. GroupFavorites resolves each entry through the lookup it is
 * given, so the grouping itself needs no open diary; LookUpFavorite is the lookup that reads the
 * diary and the food database. The number taken from a name's first byte is both the index into
 * the returned array and the input of the caption.
 */
#include "diet/foods/FavoriteList.h"

#include <algorithm>
#include <cstdio>

#include "core/db/DiaryAccess.h"
#include "core/food/FavoriteFoods.h"
#include "core/food/FoodDB.h"
#include "core/food/FoodHelpers.h"
#include "core/text/TextHelpers.h"

int FavoriteGroupOf(const std::string& displayName) {
  if (displayName.empty()) return 0;
  const char c = displayName[0];
  if (c >= 'A' && c <= 'Z') return 1 + (c - 'A');
  if (c >= 'a' && c <= 'z') return 1 + (c - 'a');
  // Digits, punctuation and the first byte of a non-ASCII letter all end in group 0.
  return 0;
}

std::string FavoriteGroupCaption(int group) {
  if (group <= 0 || group >= kFavoriteGroupCount) return "0-9";
  return std::string(1, static_cast<char>('A' + group - 1));
}

std::array<std::vector<SFavoriteRow>, kFavoriteGroupCount> GroupFavorites(
    const std::vector<DWORD>& entries, const FavoriteLookup& lookup) {
  std::array<std::vector<SFavoriteRow>, kFavoriteGroupCount> groups;
  for (const DWORD entry : entries) {
    SFavoriteRow row;
    if (!lookup(FavoriteFoodNumber(entry), row)) continue;
    row.entry = entry;
    groups[static_cast<std::size_t>(FavoriteGroupOf(row.text))].push_back(row);
  }
  for (auto& group : groups)
    std::stable_sort(group.begin(), group.end(), [](const SFavoriteRow& a, const SFavoriteRow& b) {
      // With the stable sort, foods of equal name keep the order of the entries.
      return CompareNoCase(a.text, b.text) < 0;
    });
  return groups;
}

bool LookUpFavorite(DWORD foodNumber, SFavoriteRow& row) {
  CFoodEntry food;
  if (!GetFoodEntry(static_cast<LONG>(foodNumber), food)) return false;
  row.custom = (foodNumber & kFavoriteCustomBit) != 0;
  const CFoodDB* foods = GetFoodDatabase();
  row.text = row.custom || !foods ? food.name : foods->GetFoodDisplayName(food);
  // Image 0 is taken by custom foods, so food group 3 shows image 4.
  row.image = row.custom ? 0 : static_cast<int>(food.record.FoodGroup()) + 1;
  return true;
}

std::string CheckFavoriteMaximum(int maximum) {
  if (maximum >= 1 && maximum <= kFavoriteMaxLimit) return std::string();
  char text[80];
  std::snprintf(text, sizeof text, "Please enter a value between %d and %d.", 1, kFavoriteMaxLimit);
  return text;
}

std::string FavoriteTrimQuestion(int maximum, std::size_t count) {
  // A negative maximum is caught before the cast, which would make it a huge count.
  if (maximum < 0 || static_cast<std::size_t>(maximum) >= count) return std::string();
  char text[300];
  std::snprintf(text, sizeof text,
                "The list currently contains more items (%d) than the maximum you specified. "
                "Choose OK to keep this maximum or Cancel to change it.\n\nIf you choose OK, "
                "items will be removed from the list.",
                static_cast<int>(count));
  return text;
}
