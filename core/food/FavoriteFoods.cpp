/*
 * Keeps the favourite foods as a vector of packed numbers, newest first, and moves it to and from
 * one settings row. Load fills both the list and the in-memory row, whose flags then supply the
 * maximum that Save and UseFood apply, so Load has to run before them. Entries are matched by food
 * number alone, which lets their flags survive when a food moves to the top.
 */
#include "core/food/FavoriteFoods.h"

#include <cstdlib>

#include "core/db/DiaryAccess.h"
#include "core/food/FoodDB.h"
#include "core/system/GlobalState.h"
#include "core/profile/ProfileSettings.h"
#include "core/db/TypedNameRS.h"
#include "core/db/ZynDatabase.h"

namespace {

constexpr char kRowName[] = "Favorite Food";

int ReadMax(DWORD flags) {
  const int maximum = static_cast<int>(flags & 0xFFFFu);
  return maximum == 0 || maximum > kFavoriteMaxLimit ? kFavoriteDefaultMax : maximum;
}

bool FoodExists(DWORD entry) {
  if (entry & kFavoriteCustomBit) {
    CZynDatabase* database = GetDiaryDatabase();
    if (!database) return false;
    CCustomFoodRS rs(*database);
    CTypedName custom;
    return rs.FindExactTypedName(static_cast<WORD>(entry & 0xFFFFu), kTypeCustomFood, custom) != 0;
  }
  const CFoodDB* foods = GetFoodDatabase();
  return foods && foods->FindFood(static_cast<std::int32_t>(FavoriteFoodNumber(entry))) != nullptr;
}

}  // namespace

int CFavoriteFoodArray::GetMaxCount() { return ReadMax(g_favoriteFoodRecord.Name_Flags); }

void CFavoriteFoodArray::SetStoredMaxCount(int maximum) {
  g_favoriteFoodRecord.Name_Flags =
      (g_favoriteFoodRecord.Name_Flags & 0xFFFF0000u) | (static_cast<DWORD>(maximum) & 0xFFFFu);
}

void CFavoriteFoodArray::Load() {
  clear();
  CTypedName row(kTypeFavouriteFoods);
  CZynDatabase* database = GetSettingsRowsDiary();
  bool found = false;
  if (database) {
    CTypedNameRS rs(*database);
    found = rs.FindExactTypedName(kFavoriteFoodRowId, kTypeFavouriteFoods, row) != 0;
  }
  if (!found) {
    g_favoriteFoodRecord.Reset();
    g_favoriteFoodRecord.Type = kTypeFavouriteFoods;
    g_favoriteFoodRecord.Name = kRowName;
    g_favoriteFoodRecord.Name_Flags = kFavoriteDefaultMax;
    return;
  }
  g_favoriteFoodRecord = row;
  const int maximum = ReadMax(row.Name_Flags);
  SetStoredMaxCount(maximum);
  // Allows 16 characters an entry less the last comma, 799 for a maximum of 50; a 32-bit number
  // with its comma takes at most 11.
  const std::string text = row.Notes.substr(0, static_cast<std::size_t>(maximum) * 16 - 1);
  std::size_t start = 0;
  // Pieces are counted even when their food no longer exists, so later ones do not make up for
  // dropped entries.
  for (int piece = 0; piece < maximum && start <= text.size() && !text.empty(); ++piece) {
    std::size_t end = text.find(',', start);
    if (end == std::string::npos) end = text.size();
    const std::string number = text.substr(start, end - start);
    start = end + 1;
    const DWORD entry = static_cast<DWORD>(std::strtoul(number.c_str(), nullptr, 10));
    if (FoodExists(entry)) push_back(entry);
    if (end == text.size()) break;
  }
}

std::string CFavoriteFoodArray::FormatEntries(std::size_t limit) const {
  std::string notes;
  for (std::size_t i = 0; i < size() && i < limit; ++i) {
    if (i) notes += ',';
    notes += std::to_string((*this)[i]);
  }
  return notes;
}

BOOL CFavoriteFoodArray::Save() {
  g_favoriteFoodRecord.Type = kTypeFavouriteFoods;
  g_favoriteFoodRecord.Notes = FormatEntries(static_cast<std::size_t>(GetMaxCount()));
  if (g_favoriteFoodRecord.Id != 0)
    return StoreSettingsRow(g_favoriteFoodRecord, kFavoriteFoodRowId, kTypeFavouriteFoods, kRowName);
  // The first save adds the row. The usual stamped add would also set the
  // in-use bit 0x04 of Name_Flags, whose low 16 bits hold the maximum here
  // (50 would read back as 54), so the row is added with its flags as they
  // are.
  CZynDatabase* database = GetSettingsRowsDiary();
  if (!database) return FALSE;
  g_favoriteFoodRecord.Id = kFavoriteFoodRowId;
  g_favoriteFoodRecord.Name = kRowName;
  g_favoriteFoodRecord.Last_Modified = CTime::GetCurrentTime();
  const BOOL ok = database->AddTypedName(g_favoriteFoodRecord, "Typed_Name");
  // Back to 0 so that the next save tries the add again instead of updating a row that was never
  // stored.
  if (!ok) g_favoriteFoodRecord.Id = 0;
  return ok;
}

BOOL CFavoriteFoodArray::RemoveFood(DWORD& entry) {
  const DWORD number = FavoriteFoodNumber(entry);
  for (std::size_t i = 0; i < size(); ++i) {
    if (FavoriteFoodNumber((*this)[i]) != number) continue;
    entry = (*this)[i];
    erase(begin() + static_cast<std::ptrdiff_t>(i));
    return TRUE;
  }
  return FALSE;
}

void CFavoriteFoodArray::UseFood(DWORD food, BOOL oneServing) {
  // RemoveFood writes the stored entry back into food, so a pin or ask bit set earlier returns
  // with it to the top; a food not yet listed stays as passed.
  RemoveFood(food);
  if (!oneServing) food |= kFavoriteAskAmount;
  insert(begin(), food);
  const auto maximum = static_cast<std::size_t>(GetMaxCount());
  if (size() <= maximum) return;
  // With a maximum of 3 and the entries new, pinned, plain, pinned, the plain one at position 2
  // goes; were it pinned too, the new entry at 0 would go.
  for (std::size_t i = maximum + 1; i-- > 0;) {
    if (!((*this)[i] & kFavoritePinned)) {
      erase(begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
  }
  erase(begin() + static_cast<std::ptrdiff_t>(maximum));
}

void CFavoriteFoodArray::SetMaxCount(int maximum) {
  const auto limit = static_cast<std::size_t>(maximum < 0 ? 0 : maximum);
  if (limit >= size()) return;
  std::size_t excess = size() - limit;
  // Working from the back removes the oldest first and keeps the lower positions valid after each
  // erase. For a limit of 2, the list plain, pinned, plain, pinned, plain loses its three plain
  // entries.
  for (std::size_t i = size(); i-- > 0 && excess > 0;) {
    if ((*this)[i] & kFavoritePinned) continue;
    erase(begin() + static_cast<std::ptrdiff_t>(i));
    --excess;
  }
  // Still too long when more entries are pinned than the limit allows; the oldest pinned ones then
  // go too.
  if (size() > limit) resize(limit);
}
