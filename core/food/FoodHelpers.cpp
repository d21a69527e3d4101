/*
 * Converts between built-in foods, whose values are per 100 g, and custom foods, whose values are
 * per serving, and answers questions about either kind by its number. The sign of that number
 * picks the path: 0 and up is looked up in the food table, a negative one is reduced to its Id and
 * read from the diary's Custom_Food rows. Functions that read rows open a recordset of their own
 * on the diary's connection and return an empty or failing result when no diary is open. The
 * choice of a meal type uses no database, only the global schedule record and the time passed in.
 */
#include "core/food/FoodHelpers.h"

#include <algorithm>
#include <cstdint>

#include "core/records/ByteStream.h"
#include "core/db/DiaryAccess.h"
#include "core/food/FoodDB.h"
#include "core/system/GlobalState.h"
#include "core/records/Meal.h"
#include "core/records/MealItem.h"
#include "core/db/MealRS.h"
#include "core/text/NumberHelpers.h"
#include "core/db/TypedName.h"
#include "core/db/TypedNameRS.h"
#include "core/text/Units.h"
#include "core/profile/UserProfile.h"
#include "platform/TextConv.h"
#include "resources/Resource.h"
#include "resources/StringTable.h"

namespace {

constexpr std::size_t kEntryNameChars = 63;  // the entry's 64-byte name buffer
constexpr int kMealTypeOther = 4;
constexpr int kScheduleWindow = 60;  // minutes either side of an entry

// A per-100 g or per-serving value as the 16-bit fields hold it: rounded and
// kept within 0-65535 rather than wrapped.
std::uint16_t ToU16(double value) {
  // The clamp comes before the narrowing cast: 70000 becomes 65535, where the cast alone would
  // give 4464, and a negative value becomes 0.
  return static_cast<std::uint16_t>(std::clamp(RoundToInt(value), 0, 0xFFFF));
}

// Value i of a custom food's Blob; 0 when the Blob does not reach it.
float BlobValue(const BLOBEX& blob, int index) {
  float value = 0.0f;
  CByteReader in(blob.data(), blob.size());
  // The values are 4-byte floats, so index 3 starts at byte 12. A failed Seek skips the read and
  // leaves the 0 set above.
  if (in.Seek(4 * static_cast<std::size_t>(index))) in.ReadF32(value);
  return value;
}

// Reads a row of Custom_Food through a recordset of its own.
bool FindCustomFood(WORD id, WORD type, CTypedName& record) {
  CZynDatabase* database = GetDiaryDatabase();
  // A closed diary gives the same false as a missing row, so callers cannot tell the two apart.
  if (!database) return false;
  CCustomFoodRS rs(*database);
  return rs.FindExactTypedName(id, type, record) != 0;
}

std::string JoinCategory(const std::string& category, const std::string& name) {
  return category == name ? name : category + ", " + name;
}

}  // namespace

int ComputeNutrientCalories(float carbs, float protein, float fat) {
  // For example 10 g of carbohydrate, 5 g of protein and 2 g of fat give 40 + 20 + 18 = 78.
  return RoundFloatToInt(4.0f * carbs + 4.0f * protein + 9.0f * fat);
}

// ---------------------------------------------------------------------------
// Food entries

void MakeCustomFoodFromFoodEntry(const SFOODENTRY& food, const std::string& name,
                                 CTypedName& custom) {
  const float grams = GetFoodServingSize(food);
  custom.Reset();
  custom.Id = 0;
  custom.Type = kTypeCustomFood;
  // These flags tell readers that Name_Data_Ex holds energy and the Blob holds nutrients. Without
  // 0x10 the energy stored below would be unpacked as macro grams.
  custom.Name_Flags = kNewCustomFoodFlags;
  // Serving unit 1 (grams) in bits 24-31, the group in 16-23, the serving
  // in tenths of a gram below.
  custom.Name_Data = static_cast<LONG>(
      ((static_cast<DWORD>(food.FoodGroup()) | 0x100u) << 16) |
      (static_cast<DWORD>(RoundFloatToInt(grams * 10.0f)) & 0xFFFFu));
  // The entry's energy is per 100 g: 250 kcal with a 30 g serving is stored as 75. The upper 16
  // bits hold the category Id, so a result below 65536 means no category.
  custom.Name_Data_Ex = RoundFloatToInt(food.Energy() * grams / 100.0f);
  custom.Name = name;
  float serving[kMealNutrientCount];
  GetFoodNutrients(serving, food, grams);
  custom.Blob.clear();
  SetNutrientValues(custom.Blob, serving);
}

void MakeCustomFoodFromFoodEntry(const CFoodEntry& food, CTypedName& custom) {
  MakeCustomFoodFromFoodEntry(food.record, food.name, custom);
}

// Works in three steps: the serving's weight in grams, then the energy and macros of one serving
// from whichever layout the flags name, then the scaling to 100 g. The record is reset first, so
// fields that have no source keep their defaults.
void MakeFoodEntryFromCustomFood(const CTypedName& custom, CFoodEntry& entry) {
  SFOODENTRY& r = entry.record;
  r = SFOODENTRY{};
  const auto nameData = static_cast<DWORD>(custom.Name_Data);
  const auto nameDataEx = static_cast<DWORD>(custom.Name_Data_Ex);
  r.SetNumber(CustomFoodNumber(custom.Id));
  r.SetFoodGroup(static_cast<std::uint8_t>((nameData >> 16) & 0xFF));
  r.SetCategoryIndex(-1);
  r.SetFlags(0);
  r.SetFirstMeasure(kNoFirstMeasure);

  // The serving in grams; whole grams when its hundredths do not fit.
  const float quantity = static_cast<float>(nameData & 0xFFFF) / 10.0f;
  int unit = static_cast<int>((nameData >> 24) & 0xFF);
  // Without the stored-unit flag this byte is only a two-way choice: 0 means ounces, anything else
  // grams.
  if (!(custom.Name_Flags & kCustomFoodUnitStored)) unit = unit == 0 ? kServingUnitOunce : kServingUnitGram;
  // A unit outside the known range is read as grams, so the conversion is not handed a unit it has
  // no case for.
  if (unit < kServingUnitGram || unit > kServingUnitPint) unit = kServingUnitGram;
  const double grams = ConvertServingToGrams(nullptr, nullptr, unit, quantity);
  // Hundredths reach up to 655.35 g in 16 bits. A 30 g serving is stored as 3000; one of 700 g
  // would need 70000, so it is stored as 700 with the flag that tells readers the scale.
  if (RoundToInt(grams * 100.0) > 0xFFFF) {
    r.SetFlags(kFoodFlagWholeGrams);
    r.SetServingSize(ToU16(grams));
  } else {
    r.SetServingSize(ToU16(grams * 100.0));
  }

  entry.name = Utf8Left(custom.Name, kEntryNameChars);

  // Energy of one serving and its macro grams.
  float carbs = 0.0f, protein = 0.0f, fat = 0.0f;
  int energy = 0;
  const bool hasBlob = !custom.Blob.empty();
  // Newer rows carry their own energy, which need not agree with the macros. Older rows carry only
  // macro bytes, and the energy is worked out from them.
  if (custom.Name_Flags & kCustomFoodNutrients) {
    energy = static_cast<int>(nameDataEx & 0xFFFF);
    carbs = BlobValue(custom.Blob, kNutrientCarbs);
    protein = BlobValue(custom.Blob, kNutrientProtein);
    fat = BlobValue(custom.Blob, kNutrientFat);
  } else if (nameDataEx != 0) {
    // For example 0x00020A14 unpacks to 20 g of carbohydrate, 10 g of protein and 2 g of fat,
    // which makes 80 + 40 + 18 = 138 kcal.
    carbs = static_cast<float>(nameDataEx & 0xFF);
    protein = static_cast<float>((nameDataEx >> 8) & 0xFF);
    fat = static_cast<float>((nameDataEx >> 16) & 0xFF);
    energy = ComputeNutrientCalories(carbs, protein, fat);
  }
  // The shares are taken from the macros' own calories, not from the stored energy, so they add up
  // to about 10000 even when the two differ. With the 138 kcal above they are 5797, 2899 and 1304.
  // Without macros the shares stay unset, which also avoids a division by zero.
  const int macroEnergy = ComputeNutrientCalories(carbs, protein, fat);
  if (macroEnergy > 0) {
    r.SetCarbShare(ToU16(10000.0 * 4 * carbs / macroEnergy));
    r.SetProteinShare(ToU16(10000.0 * 4 * protein / macroEnergy));
    r.SetFatShare(ToU16(10000.0 * 9 * fat / macroEnergy));
  }

  // Per-100 g values. A serving that weighs nothing keeps its energy as
  // given (a food entered by its energy alone); the nutrients stay 0 rather
  // than dividing by zero.
  if (grams <= 0) {
    r.SetEnergy(static_cast<float>(energy));
    return;
  }
  r.SetEnergy(static_cast<float>(100.0 * energy / grams));
  // The scale is 100 times the field's units per gram. With 10000, 6 g in a 30 g serving gives
  // 2000, that is 20.00 g per 100 g.
  const auto per100 = [&](double value, double scale) { return ToU16(scale * value / grams); };
  r.SetValue(kFoodCarbs, per100(carbs, 10000));
  r.SetValue(kFoodProtein, per100(protein, 10000));
  r.SetValue(kFoodFat, per100(fat, 10000));
  if (!hasBlob) return;
  for (int i = 0; i < kMealNutrientCount; ++i) {
    const SFoodNutrientSource& source = kFoodNutrientSources[i];
    // The macros are already set, and for a row without the nutrients flag they came from
    // Name_Data_Ex, so the Blob must not replace them.
    if (i == kNutrientCarbs || i == kNutrientProtein || i == kNutrientFat) continue;
    r.SetValue(source.field, per100(BlobValue(custom.Blob, i), source.divisor));
  }
}

// The entry is written only after the food is found, so on false it keeps its earlier contents.
bool GetFoodEntry(LONG foodNumber, CFoodEntry& entry) {
  if (foodNumber >= 0) {
    const CFoodDB* foodDb = GetFoodDatabase();
    const SFOODENTRY* food = foodDb ? foodDb->FindFood(foodNumber) : nullptr;
    if (!food) return false;
    entry.record = *food;
    entry.name = foodDb->GetFoodName(food);
    return true;
  }
  CTypedName custom;
  if (!FindCustomFood(CustomFoodId(foodNumber), kTypeCustomFood, custom)) return false;
  MakeFoodEntryFromCustomFood(custom, entry);
  return true;
}

std::string GetFoodFullName(LONG foodNumber) {
  if (foodNumber >= 0) {
    const CFoodDB* foodDb = GetFoodDatabase();
    const SFOODENTRY* food = foodDb ? foodDb->FindFood(foodNumber) : nullptr;
    if (!food) return LoadResString(IDS_UNKNOWN_FOOD);
    return foodDb->GetFoodDisplayName(food);
  }
  CTypedName custom;
  if (!FindCustomFood(CustomFoodId(foodNumber), kTypeCustomFood, custom))
    return LoadResString(IDS_UNKNOWN_FOOD);
  // Older foods (without 0x10) keep macro grams where newer ones keep the
  // category: they have none.
  const WORD categoryId = (custom.Name_Flags & kCustomFoodNutrients)
                              ? static_cast<WORD>(static_cast<DWORD>(custom.Name_Data_Ex) >> 16)
                              : 0;
  CTypedName category;
  // Categories are rows of the same table under another type. An Id of 0 and an Id whose row
  // cannot be found both fall back to the "My Food" text.
  const std::string categoryName =
      categoryId != 0 && FindCustomFood(categoryId, kTypeCustomFoodCategory, category)
          ? category.Name
          : LoadResString(IDS_MY_FOOD);
  return JoinCategory(categoryName, custom.Name);
}

std::string CMealItem::GetFoodText() const { return GetFoodFullName(DBN_No); }

std::string CMealItem::GetAmountText() const {
  return FormatServingTextForFood(DBN_No, Serv_Unit, Serv_Qty);
}

std::string FormatMealItemSummary(const CMealItem& item) {
  const bool kilojoules = g_currentProfile.EnergyUnit == 1;
  return item.GetFoodText() + " - " + item.GetAmountText() + " - " +
         std::to_string(KcalToEnergyUnitRounded(item.Calories)) + " " +
         LoadResString(kilojoules ? IDS_ENERGY_KJ : IDS_ENERGY_CAL);
}

// ---------------------------------------------------------------------------
// Meal items and custom foods of the open diary

void LoadMealItems(std::vector<CMealItem>& items, const CMeal& meal) {
  CZynDatabase* database = GetDiaryDatabase();
  if (!database) return;
  CMealItemRS rs(*database);
  CMealItem item;
  // The loop ends at the first row with another date, so it relies on the rows of one date being
  // read one after the other.
  for (BOOL found = rs.FindMealItemsOnDate(meal.Date, item); found && item.Date == meal.Date;
       found = rs.ReadMealItemNext(item))
    items.push_back(item);
  rs.Close();
}

int GetCustomFoodGroupMask() {
  CZynDatabase* database = GetDiaryDatabase();
  if (!database) return 0;
  CCustomFoodRS rs(*database);
  DWORD mask = 0;
  CTypedName food;
  for (BOOL found = rs.FindFirstTypedNameByType(kTypeCustomFood, nullptr, food); found;
       found = rs.FindNextTypedName(food)) {
    // Rows not marked in use still come up in the scan by type and must not add their group.
    if (!(food.Name_Flags & kNameFlagInUse)) continue;
    const auto nameDataEx = static_cast<DWORD>(food.Name_Data_Ex);
    // Comparing the whole value tests the category in its upper 16 bits. Below 0x10000 there is
    // none, and a food of group 3, for example, then sets 0x8.
    if (nameDataEx >= 0xFFFF0000u)
      mask |= 0x100;
    else if (nameDataEx < 0x10000u)
      mask |= 1u << ((static_cast<DWORD>(food.Name_Data) >> 16) & 31);
  }
  rs.Close();
  return static_cast<int>(mask);
}

// ---------------------------------------------------------------------------
// Meal schedule

void GetMealSchedule(std::vector<SMEALSCHEDULEENTRY>& entries) {
  entries.clear();
  const BLOBEX& blob = g_mealScheduleRecord.Blob;
  CByteReader in(blob.data(), blob.size());
  // Only whole entries count: a Blob of 30 bytes gives two, and the last 6 bytes are ignored. The
  // reads therefore stay inside the Blob and need no check of their own.
  for (std::size_t n = blob.size() / kMealScheduleEntrySize; n > 0; --n) {
    SMEALSCHEDULEENTRY entry;
    in.ReadI32(entry.nMealType);
    in.ReadI32(entry.nMinutes);
    in.ReadI32(entry.nPercent);
    entries.push_back(entry);
  }
}

void SetMealTypeFromSchedule(const CTime& timeOfDay, CMeal& meal) {
  std::vector<SMEALSCHEDULEENTRY> entries;
  GetMealSchedule(entries);
  if (entries.empty()) {
    meal.Type = -1;
    return;
  }
  const int minutes = timeOfDay.GetHour() * 60 + timeOfDay.GetMinute();
  meal.Type = kMealTypeOther;
  for (const SMEALSCHEDULEENTRY& entry : entries) {
    // Stopping here relies on the entries being stored by rising time. With entries at 480 and
    // 720, 10:00 (600) is past the first window and before 660, so the scan ends and the type
    // stays "Other".
    if (minutes < entry.nMinutes - kScheduleWindow) break;
    // The window includes its start but not its end: for an entry at 480 it runs from 420 to 539.
    // Where two windows overlap, the entry stored first wins.
    if (minutes < entry.nMinutes + kScheduleWindow) {
      meal.Type = static_cast<std::int16_t>(entry.nMealType);
      break;
    }
  }
}
