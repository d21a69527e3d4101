// The current profile's favourite foods: the foods most recently added to
// meals through the food browser, newest first, up to a maximum, with pinned
// entries that are never pushed out. Kept in memory for the whole run
// (g_favoriteFoods), reloaded at every profile load, and stored in the
// settings row g_favoriteFoodRecord (Id 25001, Type 22, "Favorite Food"):
// the low 16 bits of Name_Flags hold the maximum (1 to 200; 0 or more than
// 200 reads as 50), Notes the entries as "%u" numbers joined by ",".
//
// An entry is a food number with flag bits: 0x80000000 a custom food (its
// id in the low 16 bits), 0x40000000 pinned, 0x10000000 ask for the amount
// when added. Two entries are the same favourite when their food numbers
// (entry & 0x8FFFFFFF) are equal.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/WinTypes.h"

inline constexpr DWORD kFavoriteCustomBit = 0x80000000u;
inline constexpr DWORD kFavoritePinned = 0x40000000u;
inline constexpr DWORD kFavoriteAskAmount = 0x10000000u;
inline constexpr DWORD kFavoriteFlagBits = 0x70000000u;
inline constexpr int kFavoriteDefaultMax = 50;
inline constexpr int kFavoriteMaxLimit = 200;

// The food number of an entry: its flag bits cleared.
inline DWORD FavoriteFoodNumber(DWORD entry) { return entry & ~kFavoriteFlagBits; }

class CFavoriteFoodArray : public std::vector<DWORD> {
 public:
  // Refills the list from the current profile's row (see above). Entries
  // whose food no longer exists are dropped: a custom food exists while its
  // Type 11 row is in Custom_Food (deleted or not), a built-in food while
  // the food database holds its number.
  void Load();
  // Writes the first min(maximum, count) entries and the maximum into the
  // row: added as 25001 the first time, updated afterwards. FALSE when no
  // diary is open on the current profile or the write failed.
  BOOL Save();
  // Puts the food at the top: an entry of the same food is taken out first
  // and its flags kept; oneServing false sets 0x10000000. Beyond the maximum
  // the lowest unpinned entry from position maximum upwards goes (the new one
  // included); when all are pinned, the entry at position maximum goes.
  void UseFood(DWORD food, BOOL oneServing);
  // Takes out the entry with entry's food number; entry receives the stored
  // entry with its flags. FALSE when the list has no such food.
  BOOL RemoveFood(DWORD& entry);
  // Trims the list to a smaller maximum: unpinned entries go from the
  // bottom up, then the list is cut to the maximum.
  void SetMaxCount(int maximum);

  // The maximum as stored in the row (its low 16 bits; 50 when out of range).
  static int GetMaxCount();
  // Replaces the low 16 bits of the row's Name_Flags.
  static void SetStoredMaxCount(int maximum);

  // The Notes text of the first `limit` entries.
  std::string FormatEntries(std::size_t limit) const;
};

extern CFavoriteFoodArray g_favoriteFoods;
