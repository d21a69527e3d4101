/*
 * Reads and writes the packed fields of a custom food record. The Blob holds one 4-byte float per
 * nutrient; Name_Data holds the serving in tenths (low 16 bits), the food group (next byte) and
 * the unit (top byte); Name_Data_Ex holds the kcal (low half) and the category (high half).
 * ConvertOlderCustomFood brings older records to this layout and should run before the other
 * functions read them. The grid functions turn a label row into a nutrient and switch between
 * amounts and percentages of the daily value.
 */
#include "diet/foods/CustomFoodRecord.h"

#include <cmath>
#include <cstring>

#include "core/food/FoodHelpers.h"
#include "core/text/NumberHelpers.h"
#include "core/text/Units.h"
#include "diet/foods/NutritionLabel.h"

const char* const g_foodGroupShortNames[8] = {
    "Starch", "Protein", "Fruit", "Vegetables", "Dairy", "Fats,oils,etc.", "Drinks", "Other",
};

namespace {

// Grows a short Blob with zero bytes and leaves a longer one as it is.
void EnsureBlob(CTypedName& food) {
  if (food.Blob.size() < kCustomFoodBlobSize) food.Blob.resize(kCustomFoodBlobSize, 0);
}

}  // namespace

// A Blob too short for the nutrient reads as 0: nutrient 3 needs 16 bytes. The bytes are copied
// because they need not be aligned for a float.
float GetCustomFoodNutrient(const CTypedName& food, int nutrient) {
  const std::size_t at = static_cast<std::size_t>(nutrient) * 4;
  if (nutrient < 0 || at + 4 > food.Blob.size()) return 0.0f;
  float value = 0.0f;
  std::memcpy(&value, food.Blob.data() + at, 4);
  return value;
}

void SetCustomFoodNutrient(CTypedName& food, int nutrient, float value) {
  if (nutrient < 0 || nutrient >= kNutrientCount) return;
  EnsureBlob(food);
  std::memcpy(food.Blob.data() + static_cast<std::size_t>(nutrient) * 4, &value, 4);
}

// Goes by bytes, not values, so a stored -0.0 counts as a nutrient.
bool HasNutrients(const CTypedName& food) {
  for (BYTE b : food.Blob)
    if (b != 0) return true;
  return false;
}

// An empty Blob still reads as zeros, and SetCustomFoodNutrient grows it again when needed.
void DropEmptyNutrients(CTypedName& food) {
  if (!HasNutrients(food)) food.Blob.clear();
}

// Each half has its own flag, so a converted record is not converted again.
void ConvertOlderCustomFood(CTypedName& food, const std::function<bool(WORD)>& categoryExists) {
  if (food.Blob.empty()) food.Blob.assign(kCustomFoodBlobSize, 0);
  const auto ex = static_cast<DWORD>(food.Name_Data_Ex);
  if (!(food.Name_Flags & kCustomFoodNutrientsFlag) && ex != 0) {
    // The old layout keeps whole grams in three bytes: 0x00050A14 is 20 carbs, 10 protein and 5
    // fat. Its high half, 5, is then kept as the category if that one exists, else replaced by 0.
    const float carbs = static_cast<float>(ex & 0xFF);
    const float protein = static_cast<float>((ex >> 8) & 0xFF);
    const float fat = static_cast<float>((ex >> 16) & 0xFF);
    SetCustomFoodNutrient(food, 0, carbs);
    SetCustomFoodNutrient(food, 1, protein);
    SetCustomFoodNutrient(food, 2, fat);
    const auto kcal = static_cast<DWORD>(ComputeNutrientCalories(carbs, protein, fat)) & 0xFFFF;
    DWORD word = ex >> 16;
    // The old bytes are no category: file the food under its group.
    if (word != 0xFFFF && !(categoryExists && categoryExists(static_cast<WORD>(word)))) word = 0;
    food.Name_Data_Ex = static_cast<LONG>(word << 16 | kcal);
    food.Name_Flags |= kCustomFoodNutrientsFlag;
  }
  if (!(food.Name_Flags & kCustomFoodUnitFlag)) {
    auto data = static_cast<DWORD>(food.Name_Data);
    // An old top byte other than 0 becomes unit 1, and 0 becomes unit 2. Without the flag a second
    // run would turn 2 into 1.
    const DWORD unit = ((data >> 24) & 0xFF) != 0 ? 1 : 2;
    data = (data & 0x00FFFFFFu) | unit << 24;
    food.Name_Data = static_cast<LONG>(data);
    food.Name_Flags |= kCustomFoodUnitFlag;
  }
}

std::string FormatServingQuantity(unsigned tenths) {
  if (tenths % 10 == 0) return std::to_string(tenths / 10);
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

// 2.5 of unit 1 gives 0x01000019, 25 tenths in the low half, which holds up to 6553.5. The group
// byte comes out 0, so set the group after storing this value.
LONG EncodeServing(float quantity, int unit) {
  const auto tenths = static_cast<DWORD>(RoundFloatToInt(quantity * 10.0f)) & 0xFFFF;
  return static_cast<LONG>((static_cast<DWORD>(unit) & 0xFF) << 24 | tenths);
}

void SetCustomFoodEnergy(CTypedName& food, int kcal) {
  const auto ex = static_cast<DWORD>(food.Name_Data_Ex);
  food.Name_Data_Ex = static_cast<LONG>((ex & 0xFFFF0000u) | (static_cast<DWORD>(kcal) & 0xFFFF));
}

// Serving, unit and kcal are kept. Category 10001 (0x2711) on a food of 250 kcal (0xFA) gives a
// Name_Data_Ex of 0x271100FA.
void SetCustomFoodCategory(CTypedName& food, int group, WORD category) {
  const auto data = static_cast<DWORD>(food.Name_Data);
  food.Name_Data = static_cast<LONG>((data & 0xFF00FFFFu) | (static_cast<DWORD>(group) & 0xFF) << 16);
  const auto ex = static_cast<DWORD>(food.Name_Data_Ex);
  food.Name_Data_Ex = static_cast<LONG>((ex & 0xFFFF) | static_cast<DWORD>(category) << 16);
}

namespace {

// The nutrient must be a valid table index, as the callers' label rows supply. One without a daily
// value keeps its own unit even in percent mode.
bool PercentApplies(int nutrient, bool percent) {
  const SNUTRIENTINFO& row = g_nutrientTable[nutrient];
  return percent && (row.flags & kNutrientScalesWithEnergy) && row.dailyValue > 0;
}

}  // namespace

std::string GetFoodGridCaption(int row, bool percent) {
  if (row < 0 || row >= kNutritionLabelCount) return std::string();
  const SNutritionLabelPair& pair = g_nutritionLabelOrder[row];
  const SNUTRIENTINFO& info = g_nutrientTable[pair.nutrient];
  std::string text = (pair.level & 2) ? "    " : "";
  text += std::string(info.longName) + " (" + (PercentApplies(pair.nutrient, percent) ? "%" : info.unit) + ")";
  return text;
}

// Percentages come back as whole numbers. If no share can be worked out, the amount itself is
// returned, rounded to a tenth: 2.34 gives 2.3.
float GetFoodGridValue(const CTypedName& food, int row, bool percent) {
  if (row < 0 || row >= kNutritionLabelCount || food.Blob.empty()) return 0.0f;
  const int nutrient = g_nutritionLabelOrder[row].nutrient;
  const float amount = GetCustomFoodNutrient(food, nutrient);
  int share = 0;
  if (PercentApplies(nutrient, percent) && PercentOfDailyValue(amount, g_nutrientTable[nutrient].dailyValue, share))
    return static_cast<float>(share);
  return static_cast<float>(RoundFloatToInt(amount * 10.0f)) / 10.0f;
}

// The reverse of GetFoodGridValue: with a daily value of 50, an entered 20 percent is stored as
// 10. The amount is stored unrounded.
void SetFoodGridValue(CTypedName& food, int row, bool percent, float value) {
  if (row < 0 || row >= kNutritionLabelCount) return;
  const int nutrient = g_nutritionLabelOrder[row].nutrient;
  if (PercentApplies(nutrient, percent))
    value = value * static_cast<float>(g_nutrientTable[nutrient].dailyValue) / 100.0f;
  SetCustomFoodNutrient(food, nutrient, value);
}

// The energy range is tested before the weight, so one result is reported at a time. With 200
// expected, 160 to 240 passes; then 20, 10 and 5 grams of nutrients need a serving of at least 35
// grams.
EEnergyCheck CheckCustomFoodEnergy(bool hasNutrients, int energy, int expected, float carbs,
                                   float protein, float fat, float servingGrams) {
  if (hasNutrients && energy != 0) {
    if (energy < RoundFloatToInt(0.8f * static_cast<float>(expected)) ||
        energy > RoundFloatToInt(1.2f * static_cast<float>(expected)))
      return EEnergyCheck::kAskAround;
    if (servingGrams < carbs + protein + fat) return EEnergyCheck::kTooHeavy;
    return EEnergyCheck::kPass;
  }
  if (hasNutrients) return EEnergyCheck::kAskZeroEnergy;
  if (energy != 0) return EEnergyCheck::kAskNoNutrients;
  return EEnergyCheck::kAskNothing;
}

// Folds the letters A to Z alone, so accented capitals differ from their small forms. The first
// match wins; -1 means none.
int FindNameNoCase(const std::vector<std::string>& names, const std::string& name) {
  auto lower = [](std::string s) {
    for (char& c : s)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
  };
  const std::string wanted = lower(name);
  for (std::size_t i = 0; i < names.size(); ++i)
    if (lower(names[i]) == wanted) return static_cast<int>(i);
  return -1;
}

std::string TrimName(const std::string& name) {
  const char* blanks = " \t\r\n";
  const std::size_t first = name.find_first_not_of(blanks);
  if (first == std::string::npos) return std::string();
  // A non-blank character exists here, so the last search succeeds. "  Oat bran " has its first at
  // 2 and last at 9: 8 characters, inner blank included.
  return name.substr(first, name.find_last_not_of(blanks) - first + 1);
}

// Counts UTF-8 code points by skipping continuation bytes (10xxxxxx), so a two-byte "é" counts
// once.
std::size_t CountCharacters(const std::string& text) {
  std::size_t count = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++count;
  return count;
}
