// The favourites as the "Favorite Food" dialog lists them: 27 groups ("0-9",
// then "A" to "Z") of foods sorted by their display names.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/WinTypes.h"

inline constexpr int kFavoriteGroupCount = 27;

// 0 ("0-9") for a name that does not start with a letter A-Z or a-z, else
// 1 + the letter's place.
int FavoriteGroupOf(const std::string& displayName);
// "0-9", "A" ... "Z".
std::string FavoriteGroupCaption(int group);

struct SFavoriteRow {
  DWORD entry = 0;  // with its flag bits
  std::string text;
  int image = 0;  // 0 custom food, food group + 1 otherwise
  bool custom = false;
};

// The favourites by group, each sorted by text without regard to case. Foods
// that `lookup` cannot find (it returns false) are left out. `lookup` gives
// a food's display name, image and whether it is a custom food.
using FavoriteLookup = std::function<bool(DWORD foodNumber, SFavoriteRow& row)>;
std::array<std::vector<SFavoriteRow>, kFavoriteGroupCount> GroupFavorites(
    const std::vector<DWORD>& entries, const FavoriteLookup& lookup);
// The lookup over the open diary: GetFoodEntry and the food database's
// display name.
bool LookUpFavorite(DWORD foodNumber, SFavoriteRow& row);

// The options' check of a typed maximum: 0 when it lies in 1 to 200.
// Otherwise the message to show.
std::string CheckFavoriteMaximum(int maximum);
// The question asked when the maximum is below the list's size; empty when
// it is not.
std::string FavoriteTrimQuestion(int maximum, std::size_t count);
