// A custom food's record as the custom food editor reads and writes it:
// Name_Data = unit << 24 | group << 16 | round(quantity x 10), Name_Data_Ex
// = category word << 16 | kcal, Blob = 14 floats per serving (empty when
// all are 0), Name_Flags bits 0x10 (nutrients in the Blob) and 0x20 (unit
// in byte 3) set.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/db/TypedName.h"

inline constexpr DWORD kCustomFoodNutrientsFlag = 0x10;
inline constexpr DWORD kCustomFoodUnitFlag = 0x20;
inline constexpr float kMaxServingQuantity = 1000.0f;
inline constexpr std::size_t kCustomFoodBlobSize = 56;

// The eight short group names the editor and the organizer show.
extern const char* const g_foodGroupShortNames[8];

// Opens an older record: without flag 0x10 and with Name_Data_Ex not 0, its
// bytes 0-2 become carbohydrate, protein and fat and the energy is computed
// from them; without flag 0x20 byte 3 of Name_Data (an old metric flag)
// becomes unit 1 or 2. The old high word of Name_Data_Ex is then kept as
// the category word only when `categoryExists` knows it (or it is 0xFFFF);
// otherwise it becomes 0, so the food is filed under its group.
void ConvertOlderCustomFood(CTypedName& food, const std::function<bool(WORD)>& categoryExists);

float GetCustomFoodNutrient(const CTypedName& food, int nutrient);
void SetCustomFoodNutrient(CTypedName& food, int nutrient, float value);
// Empties a Blob whose bytes are all 0.
void DropEmptyNutrients(CTypedName& food);
bool HasNutrients(const CTypedName& food);

// "2.5" for 25, "3" for 30.
std::string FormatServingQuantity(unsigned tenths);
// Name_Data from a serving; the group byte is cleared.
LONG EncodeServing(float quantity, int unit);
void SetCustomFoodEnergy(CTypedName& food, int kcal);
void SetCustomFoodCategory(CTypedName& food, int group, WORD category);

// The nutrient grid: row i shows nutrient g_nutritionLabelOrder[i]. Its
// caption ("    Sat. Fat (g)", "Total Fat (%)"), its shown value and the
// store of a typed value, in percent mode for nutrients with a daily value.
std::string GetFoodGridCaption(int row, bool percent);
float GetFoodGridValue(const CTypedName& food, int row, bool percent);
void SetFoodGridValue(CTypedName& food, int row, bool percent, float value);

// The energy check of OK.
enum class EEnergyCheck {
  kPass,
  kAskAround,      // the energy is outside 80-120 % of the expected value
  kTooHeavy,       // the nutrients weigh more than the serving
  kAskZeroEnergy,  // nutrients but no energy
  kAskNoNutrients, // energy but no nutrients
  kAskNothing,     // neither
};
// `energy` and `expected` in the profile's unit; grams the serving's weight.
EEnergyCheck CheckCustomFoodEnergy(bool hasNutrients, int energy, int expected, float carbs,
                                   float protein, float fat, float servingGrams);

// The index of the name among `names` compared without regard to ASCII
// case, or -1.
int FindNameNoCase(const std::vector<std::string>& names, const std::string& name);
// The name trimmed of leading and trailing white space.
std::string TrimName(const std::string& name);
// Characters (UTF-8 code points) of a text.
std::size_t CountCharacters(const std::string& text);
