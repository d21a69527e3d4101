// The food browser's rules that need no window: which "My Food" child a
// custom food belongs to, the units offered for a food, and the meal item
// made from a food, an amount and a unit.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/food/FoodDB.h"
#include "core/records/MealItem.h"
#include "core/db/TypedName.h"

// Tree values of the browser's nodes.
inline constexpr std::uint32_t kMyFoodNode = 255;
inline constexpr std::uint32_t kNoCategoryNode = 0xFFFF;
inline constexpr std::uint32_t kCustomCategoryBit = 0x80000000u;

// A custom food's category word: the high word of Name_Data_Ex (0: none,
// the food belongs to its food group; 0xFFFF: "No category").
WORD GetCustomFoodCategory(const CTypedName& food);
// Its food group: byte 2 of Name_Data.
int GetCustomFoodGroup(const CTypedName& food);
// Whether a custom food in use belongs to the "My Food" child of that value:
// 0xFFFF holds the foods of category word 0xFFFF; a custom category's value
// (index into `categories`, bit 31 set) those whose word is that category's
// Id; a group value g those of word 0 and group g.
bool IsCustomFoodInNode(const CTypedName& food, std::uint32_t nodeValue,
                        const std::vector<CTypedName>& categories);

// The long names of the custom food groups 0-7, as "My Food" shows them.
extern const char* const g_customFoodGroupNames[8];

// A unit of the unit box: its text and its item data (a Serv_Unit).
struct SFoodUnitChoice {
  std::string text;
  int unit = 0;
};
// The units of a food: "serving" (0); for a food with measures "g or ml"
// (1), "oz" (2) and each measure (minus its key) in the table's order,
// leaving out a measure whose name an earlier entry begins with (compared
// without case). `standardUnits` tells whether the eight standard units
// follow: a food without measures whose number has bit 27 clear.
std::vector<SFoodUnitChoice> GetFoodUnitChoices(CFoodDB& foodDb, const CFoodEntry& food,
                                                bool* standardUnits);

// The meal item for `amount` units of the food; false (item untouched) for
// an amount of 0 or less.
bool MakeMealItemFromFood(const CFoodEntry& food, float amount, int unit, CMealItem& item);
