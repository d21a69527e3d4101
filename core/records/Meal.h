// One row of the Meal table: a meal of a profile at a date and time. A meal
// counts food as items (CMealItem rows stored under its Date) and as plain
// food-group servings plus an extra energy amount; it computes and caches
// its totals from both. The totals read the items stored in the diary file,
// not items held in memory: editors store the items before asking.
//
// The packed form ("MEAL" clipboard data), little-endian: 0 header size
// (80 when written), 4 Date (32-bit time), 8 Type, 10 number of packed
// items, 12 Starch, Protein, Fruit, Vegetable, Dairy, Fats, Water, Other,
// Extra (floats), 52 flags (0x10000: the nutrients follow; read only from
// headers of 56 bytes or more), 56 Custom_Field_1..4, 64 Custom_Value_1..4
// (read only from headers of 80 bytes); then, at the header size, the
// nutrients when flagged (a 32-bit length and the bytes padded to 4), Notes
// (core/records/PackedText.h) and the packed items (core/records/MealItem.h). Meal_Name is
// not packed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/records/MealItem.h"
#include "core/db/TypedName.h"
#include "platform/Time.h"
#include "platform/WinTypes.h"

class CByteReader;
class CByteWriter;
class CMealItemRS;
class CZynDatabase;

// The eight food groups, in the order of the serving fields; the group
// numbers 1-8 are also the Food_Grp values of meal items.
inline constexpr int kMealFoodGroupCount = 8;
struct SMEALFOODGROUP {
  const char* Name;
  float Energy;     // kcal per serving
  float FromCarbs;  // of which from carbohydrate, protein, fat
  float FromProt;
  float FromFat;
};
extern const SMEALFOODGROUP g_mealFoodGroups[kMealFoodGroupCount];

class CMeal {
 public:
  static constexpr std::uint32_t kHeaderSize = 80;     // as written
  static constexpr std::uint32_t kMinHeaderSize = 4;   // below: rejected
  static constexpr std::uint32_t kFlagsHeaderSize = 56;
  static constexpr DWORD kFlagNutrients = 0x10000;

  CMeal() = default;
  // Type -1, the rest 0 or empty, totals invalid; Meal_Name is kept.
  void Reset();

  // 1 when Date, Type, Meal_Item_Count, the servings and Extra, the custom
  // fields (a value only where its id is set), the Nutrients bytes and Notes
  // are equal. Meal_Name is not compared.
  BOOL IsEqual(const CMeal& other) const;
  // 1 without items, servings, custom fields and notes (Extra is ignored).
  BOOL IsEmpty() const;
  BOOL HasFoodGroupServings() const;
  BOOL AreCustomFieldsEmpty() const;

  // Copies the eight servings; returns Extra.
  float GetFoodGroupServings(float (&servings)[kMealFoodGroupCount]) const;
  // Sets them and invalidates the totals.
  void SetFoodGroupServings(const float (&servings)[kMealFoodGroupCount], float extra);
  void InvalidateTotals() { m_totalsValid = false; }
  bool AreTotalsValid() const { return m_totalsValid; }

  // Recomputes the totals and Nutrients from the servings and the items
  // stored in the file at the meal's Date, read through `items` (left
  // closed). The second form reads through a recordset of its own on
  // `database`; the third on the open diary's connection (servings alone
  // when no diary is open).
  void ComputeTotals(CMealItemRS& items);
  void ComputeTotals(CZynDatabase& database);
  void ComputeTotals();
  // The same from the servings and the given items (a meal as an editor
  // holds it, before its items are stored).
  void ComputeTotals(const std::vector<CMealItem>& items);
  // ComputeTotals(items) of every meal of a period at once: their items
  // read in one walk from the first meal's moment to the last's, each item
  // added to the meal of its Date. The same totals, one query instead of
  // one a meal.
  static void ComputeTotalsOfMeals(std::vector<CMeal>& meals, CMealItemRS& items);

  // The getters compute when the totals are invalid.
  void GetTotalFoodGroupServings(float (&servings)[kMealFoodGroupCount]);
  // Energy, energy from carbohydrate, protein and fat, rounded; with energy
  // unit 1 (kJ) each times 4.184 (Extra is added as it is). Returns the
  // items' points, also given through `points`. Outputs may be null.
  int GetEnergyBreakdown(int* energy, int* fromCarbs, int* fromProt, int* fromFat, int* points,
                         int energyUnit);
  // The same figures unrounded: a total over meals adds these and rounds
  // once, as the meal editor rounds the sum of its items, so that it agrees
  // with the meal's own figure. Outputs may be null.
  void GetEnergyValues(float* energy, float* fromCarbs, float* fromProt, float* fromFat,
                       int energyUnit);
  void GetTotalNutrients(float (&nutrients)[kMealNutrientCount]);

  // Packed form with the item array (at most 32767 items are packed, their
  // number written as the count).
  std::size_t GetPackedSize(const std::vector<CMealItem>& items) const;
  void Pack(const std::vector<CMealItem>& items, CByteWriter& out) const;
  std::vector<BYTE> Pack(const std::vector<CMealItem>& items) const;
  // Reads one packed meal and its items. On success the meal is replaced
  // (ProfileId = the current profile, Meal_Name kept, totals invalid),
  // `items` holds the items and the reader stands after them. A header below
  // 4 bytes or past the block, a length past the block, or an item count the
  // remaining bytes cannot hold (or above 32767) gives false and changes
  // neither the meal, nor `items`, nor the reader.
  bool Unpack(CByteReader& in, std::vector<CMealItem>& items);
  BOOL Unpack(const BYTE* data, std::size_t size, std::vector<CMealItem>& items);

  // The "MEAL" clipboard format, registered once for the process (the
  // clipboard operations register it when nobody did).
  static void RegisterClipboardFormat();
  static UINT GetClipboardFormat();
  // 1 when the packed meal and its items were placed on the clipboard.
  BOOL CopyToClipboard(const std::vector<CMealItem>& items) const;
  // 0, with the meal and `items` untouched, when the clipboard holds no
  // valid "MEAL" data; else the pasted meal and items, and 1.
  BOOL PasteFromClipboard(std::vector<CMealItem>& items);

  std::int16_t ProfileId = 0;
  CTime Date;
  std::string Meal_Name;
  std::int16_t Meal_Item_Count = 0;
  std::int16_t Type = -1;
  float Starch = 0.0f;
  float Protein = 0.0f;
  float Fruit = 0.0f;
  float Vegetable = 0.0f;
  float Dairy = 0.0f;
  float Fats = 0.0f;
  float Water = 0.0f;
  float Other = 0.0f;
  float Extra = 0.0f;
  std::int16_t Custom_Field_1 = 0;  // custom-field ids, 0 = unused slot
  std::int16_t Custom_Field_2 = 0;
  std::int16_t Custom_Field_3 = 0;
  std::int16_t Custom_Field_4 = 0;
  float Custom_Value_1 = 0.0f;
  float Custom_Value_2 = 0.0f;
  float Custom_Value_3 = 0.0f;
  float Custom_Value_4 = 0.0f;
  BLOBEX Nutrients;  // the 14 totals, written by ComputeTotals
  std::string Notes;
  CTime Last_Modified;
  DWORD Palm_Rec_Id = 0;
  DWORD Palm_Rec_Attrib = 0;

 private:
  void StartTotals();
  void AddStoredItem(const CMealItem& item);
  void ComputeTotalsIfInvalid();

  // The totals cache.
  bool m_totalsValid = false;
  int m_points = 0;
  float m_servings[kMealFoodGroupCount] = {};
  float m_extra = 0.0f;
  float m_energy = 0.0f;
  float m_fromCarbs = 0.0f;
  float m_fromProt = 0.0f;
  float m_fromFat = 0.0f;
};

// The energy of several meals (a day's, a period's) wherever a total of them
// shows: their unrounded energies (CMeal::GetEnergyValues) added and the sum
// rounded once, half away from zero. A day of one meal reads the meal's own
// figure, and two meals of 100 kcal read 837 kJ, not 418 + 418.
class CMealEnergyTotal {
 public:
  // Adds the meal's energy in the energy unit (1: kJ); returns the meal's
  // own figure, rounded.
  int Add(CMeal& meal, int energyUnit);
  float Exact() const { return m_sum; }
  int Rounded() const;

 private:
  float m_sum = 0;
};
