// One row of the Meal_Item table: a quantity of one food eaten in a meal,
// hung under the meal by profile and Date and numbered by Item_Index; and
// the arithmetic that turns a food, a unit and a quantity into grams,
// energy, macro energies, fourteen nutrient amounts, food-group servings
// and diet points.
//
// Serving units (Serv_Unit): -k measure k of the built-in food; 1 g, 2 oz,
// 3 tsp, 4 tbsp, 5 l, 6 fl oz, 7 cup, 8 pint; 0 and 9-65536 servings of the
// food. Volumes count as grams (1 ml = 1 g). A unit that the caller
// describes itself (SSERVINGUNITRECORD) is never stored in Serv_Unit.
//
// The packed form (inside dish typed names and "MEAL" clipboard data),
// little-endian: 0 header size (48 when written), 4 Date (32-bit time),
// 8 Item_Index, 12 DBN_No, 16 Serv_Qty, 20 Serv_Unit (16 bits, signed),
// 24 Food_Grp_Serv, 28 Calories, 30 Food_Grp, 32 Cals_From_Carbs,
// 34 Cals_From_Prot, 36 Cals_From_Fat, 44 flags (0x10000: the nutrients
// follow; read only from headers of 48 bytes or more); then, at the header
// size and when flagged, a 32-bit length and the nutrient bytes padded to a
// multiple of 4. Bytes not named are reserved, written 0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/db/TypedName.h"
#include "platform/Time.h"
#include "platform/WinTypes.h"

class CByteReader;
class CByteWriter;
class CFoodDB;
struct SFOODENTRY;

// The 14 nutrient amounts of meal items and meals, 56 bytes as a blob.
inline constexpr int kMealNutrientCount = 14;
inline constexpr std::size_t kMealNutrientBytes = 4 * kMealNutrientCount;
enum : int {
  kNutrientCarbs = 0,
  kNutrientProtein = 1,
  kNutrientFat = 2,
  kNutrientFiber = 9,
};

// Serving unit codes.
enum : int {
  kServingUnitServing = 0,
  kServingUnitGram = 1,
  kServingUnitOunce = 2,
  kServingUnitTeaspoon = 3,
  kServingUnitTablespoon = 4,
  kServingUnitLiter = 5,
  kServingUnitFluidOunce = 6,
  kServingUnitCup = 7,
  kServingUnitPint = 8,
  kServingUnitLastServing = 65536,  // 9-65536 count as servings too
};

// Food_Grp of an item without a food group.
inline constexpr BYTE kNoFoodGroup = 255;

// A unit that the caller describes: its weight in grams x 10 and its name.
struct SSERVINGUNITRECORD {
  std::uint16_t Weight = 0;
  std::string Name;
};

class CMealItem {
 public:
  static constexpr std::uint32_t kHeaderSize = 48;    // as written
  static constexpr std::uint32_t kMinHeaderSize = 4;  // below: rejected
  static constexpr DWORD kFlagNutrients = 0x10000;

  CMealItem() = default;
  // Item_Index -1, Food_Grp 255, everything else 0 or empty.
  void Reset();

  // Fills the amounts from a food: Serv_Unit, Serv_Qty, Calories, the macro
  // energies, the 56 nutrient bytes, Points and Food_Grp_Serv. The caller
  // sets DBN_No, Food_Grp and the keys.
  void SetFromFood(int unit, const SFOODENTRY& food, float quantity);
  // Every amount times the factor (Points stays); nothing for 1.
  void Scale(float factor);
  // 1 when the item's built-in food is in the food database with another
  // group, which Food_Grp then takes. The second form uses the open diary's.
  BOOL UpdateFoodGroup(const CFoodDB& foodDb);
  BOOL UpdateFoodGroup();

  // The food's full name and the amount text (core/food/FoodHelpers.cpp).
  std::string GetFoodText() const;
  std::string GetAmountText() const;

  // Packed form: GetPackedSize is what Pack appends (52 + the nutrient
  // bytes rounded up to 4).
  std::size_t GetPackedSize() const;
  void Pack(CByteWriter& out) const;
  std::vector<BYTE> Pack() const;
  // Reads one packed item at the reader's position. On success the item is
  // replaced (ProfileId = the current profile, Points computed) and the
  // reader stands after it. A header below 4 bytes or past the block, or a
  // nutrient length past the block, gives false and changes neither the
  // item nor the reader. Fields beyond a shorter header keep their reset
  // values.
  bool Unpack(CByteReader& in);
  // The same over a block; `next` (optional) gets the offset after the item.
  BOOL Unpack(const BYTE* data, std::size_t size, std::size_t* next = nullptr);

  std::int16_t ProfileId = 0;
  CTime Date;
  std::int16_t Item_Index = -1;
  LONG DBN_No = 0;  // >= 0 built-in food, < 0 custom food
  float Serv_Qty = 0.0f;
  LONG Serv_Unit = 0;
  float Food_Grp_Serv = 0.0f;
  WORD Calories = 0;
  std::int16_t Points = 0;  // not stored: computed when read or unpacked
  BYTE Food_Grp = kNoFoodGroup;
  WORD Cals_From_Carbs = 0;
  WORD Cals_From_Prot = 0;
  WORD Cals_From_Fat = 0;
  BLOBEX Nutrients;  // empty, or 14 little-endian floats
  CTime Last_Modified;
  DWORD Palm_Rec_ID = 0;
  DWORD Palm_Rec_Attrib = 0;
};

// A nutrient blob as floats: the first 14 values when it holds 56 bytes or
// more, else false and zeros. Writing replaces the first 56 bytes (a shorter
// blob grows to 56).
bool GetNutrientValues(const BLOBEX& blob, float (&values)[kMealNutrientCount]);
void SetNutrientValues(BLOBEX& blob, const float (&values)[kMealNutrientCount]);

// Diet points: fat / 12 + kcal / 50 - min(fiber, 4) / 5 in single
// precision, rounded half away from zero; 0 without nutrients.
std::int16_t ComputeFoodPoints(const float* nutrients, float kcal);
// The blob form: no nutrients when it holds fewer than 56 bytes.
std::int16_t ComputeFoodPoints(const BLOBEX& nutrients, float kcal);

// The whole part plus 0, 0.5 or 1 by the fraction (below 0.25, below 0.75,
// else); the fraction keeps the sign, so negative values go toward zero.
float RoundToHalf(float value);

// The food's serving size in grams.
float GetFoodServingSize(const SFOODENTRY& food);

// Grams of `quantity` units. A measure the food lacks, a unit that names a
// serving without a food, or a food not in the food database (measures) give
// 0. The measures are looked up in `foodDb`, or in the open diary's.
float ConvertServingToGrams(const SFOODENTRY* food, int unit, float quantity);
float ConvertServingToGrams(const CFoodDB* foodDb, const SFOODENTRY* food, int unit,
                            float quantity);
float ConvertServingToGrams(const SSERVINGUNITRECORD& unit, float quantity);

// The 14 nutrient amounts of `grams` of the food.
void GetFoodNutrients(float (&values)[kMealNutrientCount], const SFOODENTRY& food, float grams);
// The energy of `grams` of the food in the profile's unit: the kcal, or in
// kJ the whole kJ of the kcal rounded (KcalToEnergyRounded), as a meal item
// of that weight reads; `points` (optional) gets the diet points of that
// weight.
float GetFoodEnergy(const SFOODENTRY& food, std::int16_t* points, float grams);
float GetServingEnergy(int unit, std::int16_t* points, const SFOODENTRY* food, float quantity);

// "2 cups", "1 pint", "1½ servings", "3 g", "2 tbsp" (a measure of the
// food); a measure that cannot be found shows the quantity alone.
std::string FormatServingText(const SFOODENTRY* food, float quantity, int unit);
std::string FormatServingText(const SSERVINGUNITRECORD& unit, float quantity);
// The same for a food number: the built-in food is looked up for a measure.
std::string FormatServingTextForFood(LONG foodNumber, int unit, float quantity);
