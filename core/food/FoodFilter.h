// The food filter: which foods of the built-in food table the user has in
// use. One bit per food, by its position in the table's index sorted by
// number (CFoodDB::FindFoodIndex); a set bit hides the food from the food
// browser and the food search. Kept in memory for the whole run, refilled at
// every profile load (LoadFoodFilter) and stored as the current profile's
// settings row Id 25008, Type 23, "Food Filter", Name_Flags 5.
//
// The blob, 1238 bytes: 4 bytes unused (zero), then the bit array, bit n in
// byte 4 + n / 8 at bit n mod 8 (least significant first). It has room for
// 9872 foods: a food at a later position counts as in use and cannot be
// hidden.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/db/TypedName.h"
#include "platform/WinTypes.h"

struct SFOODENTRY;
class CFoodDB;

inline constexpr std::size_t kFoodFilterSize = 1238;
inline constexpr int kFoodFilterCapacity = 9872;
inline constexpr DWORD kFoodFilterNameFlags = 5;

// The filter and the organizer's backup of it (process-wide state).
extern BLOBEX g_foodFilterBlob;
extern BLOBEX g_foodFilterBackup;

// Program start: both empty (nothing hidden).
void InitFoodFilterBlobs();
// Reads the current profile's filter row from the open diary; a missing row,
// one with Name_Flags 4 or less, or a blob shorter than 1238 bytes gives a
// filter that hides nothing (1238 zero bytes).
void LoadFoodFilter();
// Writes the row (updated when it exists, else added); FALSE when neither
// write ran or no diary is open on the current profile.
BOOL SaveFoodFilter();
// The organizer's Cancel: the backup is taken when it opens and put back
// when it is cancelled; a restore without a backup changes nothing.
void BackupFoodFilter();
void RestoreFoodFilter();

// Whether the food is hidden: the bit of its index position in the open
// diary's food table (or `foodDb`). A food that is not in the index, or lies
// beyond the filter's room, counts as in use.
BOOL IsFoodHidden(const SFOODENTRY& food);
BOOL IsFoodHidden(const CFoodDB& foodDb, std::int32_t foodNumber);
// Sets or clears the food's bit; a number not in the index, or beyond the
// filter's room, changes nothing.
void SetFoodHidden(std::int32_t foodNumber, BOOL hidden);
void SetFoodHidden(const CFoodDB& foodDb, std::int32_t foodNumber, BOOL hidden);
// 1 when every food of the category (index into the category table) is
// hidden; a category without foods counts as hidden.
BOOL IsFoodCategoryHidden(const CFoodDB& foodDb, std::uint32_t category);
// 1 when every category of the food group is hidden.
BOOL IsFoodGroupHidden(const CFoodDB& foodDb, std::uint32_t group);
// Hides or shows every food of a category, or of a group.
void SetFoodCategoryHidden(const CFoodDB& foodDb, std::uint32_t category, BOOL hidden);
void SetFoodGroupHidden(const CFoodDB& foodDb, BOOL hidden, std::uint32_t group);
