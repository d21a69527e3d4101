// Foods of both kinds handled alike: the built-in foods of the food table
// (numbers 0 and up) and the user's custom foods (typed names of Type 11 in
// Custom_Food, numbered by their Id with bit 31 set). Food entries, full
// names, the meal-item loader, the custom foods' group mask and the meal
// type chosen from the meal schedule. The open diary's connection and food
// table are reached through core/db/DiaryAccess.h.
//
// A custom food (Type 11):
//   Name_Flags   0x04 in use, 0x10 nutrients in Blob and energy in
//                Name_Data_Ex, 0x20 serving unit in Name_Data (new: 0x34);
//   Name_Data    bits 0-15 serving quantity x 10, 16-23 food group, 24-31
//                serving unit (1-8);
//   Name_Data_Ex with 0x10: bits 0-15 kcal of one serving, 16-31 the Id of
//                its category (Type 25), 0 none; without 0x10 (older foods)
//                bytes 0-2 the grams of carbohydrate, protein and fat;
//   Blob         the 14 nutrient amounts of one serving (floats).
#pragma once

#include <string>
#include <vector>

#include "core/food/MealSchedule.h"
#include "platform/Time.h"
#include "platform/WinTypes.h"

class CMeal;
class CMealItem;
class CTypedName;
struct CFoodEntry;
struct SFOODENTRY;

// Name_Flags of custom foods.
inline constexpr DWORD kCustomFoodNutrients = 0x10;
inline constexpr DWORD kCustomFoodUnitStored = 0x20;
inline constexpr DWORD kNewCustomFoodFlags = 0x34;

// A custom food's number from its Id, and back.
inline LONG CustomFoodNumber(WORD id) { return static_cast<LONG>(0x80000000u | id); }
inline WORD CustomFoodId(LONG number) { return static_cast<WORD>(number & 0xFFFF); }

// 4 x carbohydrate + 4 x protein + 9 x fat kcal, rounded half away from
// zero.
int ComputeNutrientCalories(float carbs, float protein, float fat);

// A built-in food copied into a new custom food (Id 0, Type 11, flags 0x34,
// serving in grams, the nutrients of one serving).
void MakeCustomFoodFromFoodEntry(const SFOODENTRY& food, const std::string& name,
                                 CTypedName& custom);
void MakeCustomFoodFromFoodEntry(const CFoodEntry& food, CTypedName& custom);
// A custom food as a food entry that owns its name (cut to 63 characters),
// so it can be shown and computed like a built-in food. A serving of 0 grams
// gives 0 for every per-100 g value; per-100 g values are kept within
// 0-65535; a serving whose hundredths would exceed 65535 is kept in whole
// grams (flag 2).
void MakeFoodEntryFromCustomFood(const CTypedName& custom, CFoodEntry& entry);

// A copy of the built-in food, or the converted custom food read from
// Custom_Food; false when there is no such food (or nothing is open).
bool GetFoodEntry(LONG foodNumber, CFoodEntry& entry);
// "<category>, <name>" (the name alone when both are equal): a built-in
// food's category record, a custom food's Type 25 category or "My Food";
// "(Unknown)" for a food that cannot be found.
std::string GetFoodFullName(LONG foodNumber);
// "<full name> - <amount> - <energy> <cal or kJ>", the energy in the
// profile's unit.
std::string FormatMealItemSummary(const CMealItem& item);

// Appends the items stored for the current profile at the meal's Date, in
// the order read, through a recordset of its own on the open diary.
void LoadMealItems(std::vector<CMealItem>& items, const CMeal& meal);

// Over the custom foods in use: 0x100 for one in category 0xFFFF or above,
// bit (group & 31) for one without category; other categories set nothing.
int GetCustomFoodGroupMask();

// The entries of the meal-schedule settings row (g_mealScheduleRecord); none
// when its Blob holds fewer than 12 bytes.
void GetMealSchedule(std::vector<SMEALSCHEDULEENTRY>& entries);
// The meal's Type from the schedule and a time of day: -1 without entries;
// the first entry whose window (its time +/- 60 minutes) holds the time,
// scanning in stored order until an entry starts more than 60 minutes
// later; 4 ("Other") when none does.
void SetMealTypeFromSchedule(const CTime& timeOfDay, CMeal& meal);
