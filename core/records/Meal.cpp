/*
 * Adds up what a meal contains, and packs the meal with its items into one block of bytes that can
 * go through the clipboard. Totals start from the food-group servings, each item is added on top,
 * and a flag then marks them valid; the functions that return totals compute them when that flag
 * is not set. Computing also rewrites Nutrients, so asking for a total can change the record.
 * Packing and unpacking follow the same fixed order, and unpacking builds a separate meal that
 * replaces this one only after everything has been read.
 */
#include "core/records/Meal.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <unordered_map>
#include <utility>

#include "core/records/ByteStream.h"
#include "core/records/ClipboardHelpers.h"
#include "core/db/DiaryAccess.h"
#include "core/db/MealRS.h"
#include "core/text/NumberHelpers.h"
#include "core/records/PackedText.h"
#include "core/db/ZynDatabase.h"
#include "platform/Clipboard.h"

// Energies for one serving of each group; the first number is the sum of the other three, as in
// 68.4382 + 7.8723 + 13.9665 = 90.277 for starch. The rows have to stay in the order in which
// GetFoodGroupServings fills its array. Drinks add nothing to the totals.
const SMEALFOODGROUP g_mealFoodGroups[kMealFoodGroupCount] = {
    {"Starch", 90.2769f, 68.4382f, 7.8723f, 13.9665f},
    {"Protein", 178.5313f, 28.7733f, 55.8129f, 93.9451f},
    {"Fruit", 97.7803f, 89.5627f, 3.4009f, 4.8167f},
    {"Vegetables", 69.3691f, 52.2968f, 8.4031f, 8.6691f},
    {"Dairy", 101.5877f, 15.9634f, 26.7327f, 58.8916f},
    {"Fats, Oils, Sweets", 107.9947f, 31.053f, 4.1718f, 72.77f},
    {"Drinks", 0.0f, 0.0f, 0.0f, 0.0f},
    {"Other", 72.3458f, 29.0934f, 9.7121f, 12.9902f},
};

namespace {

// 0 means not registered yet.
std::atomic<UINT> g_mealFormat{0};

constexpr std::size_t kMaxPackedItems = 0x7FFF;  // the count is Meal_Item_Count
// The smallest packed item: a header of its own size field alone.
constexpr std::size_t kMinPackedItemSize = CMealItem::kMinHeaderSize;


// Used by both GetPackedSize and Pack, so the size and the bytes agree when a longer list is cut
// off at the limit.
std::size_t PackedItemCount(const std::vector<CMealItem>& items) {
  return std::min(items.size(), kMaxPackedItems);
}

// Nine floats, bytes 12 to 47 of the header, in the same order as the loop in ReadMealHeader.
void WriteServings(const CMeal& m, CByteWriter& out) {
  for (float v : {m.Starch, m.Protein, m.Fruit, m.Vegetable, m.Dairy, m.Fats, m.Water, m.Other,
                  m.Extra})
    out.WriteF32(v);
}

// Reads the header fields present in `header` (exactly the header's bytes):
// a field is read only when the header reaches its end.
void ReadMealHeader(CByteReader header, CMeal& m, std::uint16_t& itemCount, DWORD& flags) {
  const std::size_t size = header.Size();
  const auto at = [&header](std::size_t offset) -> CByteReader& {
    // A failed seek leaves the position at the end: the read then fails too.
    if (!header.Seek(offset)) header.Seek(header.Size());
    return header;
  };
  std::uint32_t time = 0;
  // The 32-bit time is read as unsigned and then widened, so large values do not turn negative.
  if (at(4).ReadU32(time)) m.Date = CTime(static_cast<std::int64_t>(time));
  at(8).ReadI16(m.Type);
  at(10).ReadU16(itemCount);
  std::size_t offset = 12;
  for (float* v : {&m.Starch, &m.Protein, &m.Fruit, &m.Vegetable, &m.Dairy, &m.Fats, &m.Water,
                   &m.Other, &m.Extra}) {
    at(offset).ReadF32(*v);
    offset += 4;
  }
  // For a shorter header the flags stay 0, which tells Unpack that no nutrient block follows.
  if (size >= CMeal::kFlagsHeaderSize) at(52).ReadU32(flags);
  // The custom fields are taken together or not at all: a header shorter than the full size leaves
  // all eight as they were.
  if (size >= CMeal::kHeaderSize) {
    at(56).ReadI16(m.Custom_Field_1);
    at(58).ReadI16(m.Custom_Field_2);
    at(60).ReadI16(m.Custom_Field_3);
    at(62).ReadI16(m.Custom_Field_4);
    at(64).ReadF32(m.Custom_Value_1);
    at(68).ReadF32(m.Custom_Value_2);
    at(72).ReadF32(m.Custom_Value_3);
    at(76).ReadF32(m.Custom_Value_4);
  }
}

}  // namespace

void CMeal::Reset() {
  // The name is moved out first because the assignment below overwrites every member; it is the
  // one thing a reset keeps.
  std::string name = std::move(Meal_Name);
  *this = CMeal();
  Meal_Name = std::move(name);
}

BOOL CMeal::IsEqual(const CMeal& o) const {
  // A value left behind in a slot whose id is 0 makes no difference.
  const auto customEqual = [](std::int16_t id, std::int16_t otherId, float value, float otherValue) {
    return id == otherId && (id == 0 || value == otherValue);
  };
  // Nutrients takes part, and computing totals rewrites it, so two meals alike in everything else
  // can differ when only one has had its totals computed. The name and the profile are not
  // compared.
  return Date == o.Date && Type == o.Type && Meal_Item_Count == o.Meal_Item_Count &&
         Starch == o.Starch && Protein == o.Protein && Fruit == o.Fruit &&
         Vegetable == o.Vegetable && Dairy == o.Dairy && Fats == o.Fats && Water == o.Water &&
         Other == o.Other && Extra == o.Extra &&
         customEqual(Custom_Field_1, o.Custom_Field_1, Custom_Value_1, o.Custom_Value_1) &&
         customEqual(Custom_Field_2, o.Custom_Field_2, Custom_Value_2, o.Custom_Value_2) &&
         customEqual(Custom_Field_3, o.Custom_Field_3, Custom_Value_3, o.Custom_Value_3) &&
         customEqual(Custom_Field_4, o.Custom_Field_4, Custom_Value_4, o.Custom_Value_4) &&
         Nutrients == o.Nutrients && Notes == o.Notes;
}

BOOL CMeal::IsEmpty() const {
  return Meal_Item_Count == 0 && !HasFoodGroupServings() && AreCustomFieldsEmpty() &&
         Notes.empty();
}

BOOL CMeal::HasFoodGroupServings() const {
  return Starch != 0 || Protein != 0 || Fruit != 0 || Vegetable != 0 || Dairy != 0 ||
         Fats != 0 || Water != 0 || Other != 0;
}

// Looks at the ids alone; a slot without an id is unused whatever its value.
BOOL CMeal::AreCustomFieldsEmpty() const {
  return Custom_Field_1 == 0 && Custom_Field_2 == 0 && Custom_Field_3 == 0 &&
         Custom_Field_4 == 0;
}

// Fills the array in the row order of g_mealFoodGroups. Extra belongs to no group and is returned
// separately.
float CMeal::GetFoodGroupServings(float (&s)[kMealFoodGroupCount]) const {
  const float values[kMealFoodGroupCount] = {Starch, Protein, Fruit, Vegetable,
                                             Dairy,  Fats,    Water, Other};
  std::copy(std::begin(values), std::end(values), s);
  return Extra;
}

void CMeal::SetFoodGroupServings(const float (&s)[kMealFoodGroupCount], float extra) {
  Starch = s[0];
  Protein = s[1];
  Fruit = s[2];
  Vegetable = s[3];
  Dairy = s[4];
  Fats = s[5];
  Water = s[6];
  Other = s[7];
  Extra = extra;
  // The kept totals were built from the old servings. Code that assigns a serving member directly
  // does not get this reset.
  m_totalsValid = false;
}

// ---------------------------------------------------------------------------
// Totals

void CMeal::StartTotals() {
  // Clears every sum, so this has to run before the first AddStoredItem, which only adds. Servings
  // contribute no points.
  m_energy = m_fromCarbs = m_fromProt = m_fromFat = 0.0f;
  m_points = 0;
  m_extra = GetFoodGroupServings(m_servings);

  for (int g = 0; g < kMealFoodGroupCount; ++g) {
    const float s = m_servings[g];
    if (s == 0) continue;
    m_energy += s * g_mealFoodGroups[g].Energy;
    m_fromCarbs += s * g_mealFoodGroups[g].FromCarbs;
    m_fromProt += s * g_mealFoodGroups[g].FromProt;
    m_fromFat += s * g_mealFoodGroups[g].FromFat;
  }
  // The servings' macro energies as whole grams.
  float totals[kMealNutrientCount] = {};
  // Carbohydrate and protein count 4 kcal a gram, fat 9. Two starch servings give 136.88 kcal from
  // carbohydrate, x 0.25 = 34.2, kept as 34 g, and 27.93 kcal from fat, / 9 = 3.1, kept as 3 g.
  totals[kNutrientCarbs] = static_cast<float>(RoundFloatToInt(m_fromCarbs * 0.25f));
  totals[kNutrientProtein] = static_cast<float>(RoundFloatToInt(m_fromProt * 0.25f));
  totals[kNutrientFat] = static_cast<float>(RoundFloatToInt(m_fromFat / 9.0f));
  Nutrients.clear();  // the totals are the whole array, whatever it held
  SetNutrientValues(Nutrients, totals);
}

void CMeal::AddStoredItem(const CMealItem& item) {
  m_energy += item.Calories;
  m_fromCarbs += item.Cals_From_Carbs;
  m_fromProt += item.Cals_From_Prot;
  m_fromFat += item.Cals_From_Fat;
  m_points += item.Points;
  float amounts[kMealNutrientCount];
  // An item whose nutrients cannot be read still counts with the energy and points added above.
  if (!GetNutrientValues(item.Nutrients, amounts)) return;
  float totals[kMealNutrientCount];
  // Nutrients itself holds the running sum, so it is read, raised and written back for each item.
  // StartTotals has already stored a full array there.
  GetNutrientValues(Nutrients, totals);
  for (int i = 0; i < kMealNutrientCount; ++i) totals[i] += amounts[i];
  SetNutrientValues(Nutrients, totals);
}

void CMeal::ComputeTotals(CMealItemRS& items) {
  StartTotals();
  CMealItem item;
  for (BOOL found = items.FindMealItemsOnDate(Date, item); found;
       found = items.ReadMealItemNext(item)) {
    // Only items at the meal's exact moment belong to it; any others the find returns are passed
    // over.
    if (item.Date == Date) AddStoredItem(item);
  }
  items.Close();
  m_totalsValid = true;
}

// Serves a whole list with one walk over the items instead of one query per meal. The map points
// into the vector, so it must not grow or be reordered during the walk.
void CMeal::ComputeTotalsOfMeals(std::vector<CMeal>& meals, CMealItemRS& items) {
  if (meals.empty()) return;
  // The meals by moment (one meal a moment: the table's key).
  std::unordered_map<std::int64_t, CMeal*> byMoment;
  byMoment.reserve(meals.size());
  CTime first = meals.front().Date, last = meals.front().Date;
  for (CMeal& meal : meals) {
    meal.StartTotals();
    // emplace keeps the first meal of a moment; another with the same Date would get the totals of
    // its servings alone.
    byMoment.emplace(meal.Date.GetTime(), &meal);
    if (meal.Date < first) first = meal.Date;
    if (last < meal.Date) last = meal.Date;
  }
  CMealItem item;
  for (BOOL found = items.FindMealItemsOfMeals(first, last, item); found;
       found = items.ReadMealItemNext(item)) {
    const auto it = byMoment.find(item.Date.GetTime());
    // The range from first to last can include items of meals that are not in the list; these find
    // no entry and are skipped.
    if (it != byMoment.end() && item.Date == it->second->Date) it->second->AddStoredItem(item);
  }
  items.Close();
  for (CMeal& meal : meals) meal.m_totalsValid = true;
}

void CMeal::ComputeTotals(CZynDatabase& database) {
  CMealItemRS items(database);
  ComputeTotals(items);
}

void CMeal::ComputeTotals() {
  if (CZynDatabase* database = GetDiaryDatabase()) {
    ComputeTotals(*database);
    return;
  }
  // Without a diary database the servings are all there is to add. The result is still marked
  // valid, so it stays until something clears the flag or totals are computed again.
  StartTotals();
  m_totalsValid = true;
}

// Takes every item given, without comparing dates, so it also works for items not stored yet.
void CMeal::ComputeTotals(const std::vector<CMealItem>& items) {
  StartTotals();
  for (const CMealItem& item : items) AddStoredItem(item);
  m_totalsValid = true;
}

// Tests nothing but the flag: a change to the stored items goes unnoticed, and the caller then has
// to run ComputeTotals itself.
void CMeal::ComputeTotalsIfInvalid() {
  if (!m_totalsValid) ComputeTotals();
}

void CMeal::GetTotalFoodGroupServings(float (&servings)[kMealFoodGroupCount]) {
  ComputeTotalsIfInvalid();
  std::copy(std::begin(m_servings), std::end(m_servings), servings);
}

void CMeal::GetEnergyValues(float* energy, float* fromCarbs, float* fromProt, float* fromFat,
                            int energyUnit) {
  ComputeTotalsIfInvalid();
  // Sums are kept in kilocalories; unit 1 asks for kilojoules, so 500 becomes 2092.
  const float factor = energyUnit == 1 ? 4.184f : 1.0f;
  // Extra joins the energy alone, so the three parts need not add up to it. Null outputs are
  // skipped.
  if (energy) *energy = m_energy * factor + Extra;
  if (fromCarbs) *fromCarbs = m_fromCarbs * factor;
  if (fromProt) *fromProt = m_fromProt * factor;
  if (fromFat) *fromFat = m_fromFat * factor;
}

int CMeal::GetEnergyBreakdown(int* energy, int* fromCarbs, int* fromProt, int* fromFat,
                              int* points, int energyUnit) {
  float values[4] = {};
  GetEnergyValues(&values[0], &values[1], &values[2], &values[3], energyUnit);
  int* outputs[4] = {energy, fromCarbs, fromProt, fromFat};
  // Each number is rounded on its own: parts of 10.4, 10.4 and 10.4 show as 10 each beside an
  // energy of 31.
  for (int i = 0; i < 4; ++i)
    if (outputs[i]) *outputs[i] = RoundFloatToInt(values[i]);
  if (points) *points = m_points;
  return m_points;
}

int CMealEnergyTotal::Add(CMeal& meal, int energyUnit) {
  float energy = 0;
  meal.GetEnergyValues(&energy, nullptr, nullptr, nullptr, energyUnit);
  m_sum += energy;
  return RoundFloatToInt(energy);
}

int CMealEnergyTotal::Rounded() const { return RoundFloatToInt(m_sum); }

void CMeal::GetTotalNutrients(float (&nutrients)[kMealNutrientCount]) {
  ComputeTotalsIfInvalid();
  GetNutrientValues(Nutrients, nutrients);
}

// ---------------------------------------------------------------------------
// Packed form

std::size_t CMeal::GetPackedSize(const std::vector<CMealItem>& items) const {
  // Has to mirror what Pack writes; the 4 is the length in front of the nutrient bytes, which are
  // padded to a multiple of 4.
  std::size_t size = kHeaderSize + 4 + RoundUp4(Nutrients.size()) + GetPackedStringSize(Notes);
  for (std::size_t i = 0, n = PackedItemCount(items); i < n; ++i) size += items[i].GetPackedSize();
  return size;
}

void CMeal::Pack(const std::vector<CMealItem>& items, CByteWriter& out) const {
  const std::size_t itemCount = PackedItemCount(items);
  out.WriteU32(kHeaderSize);
  out.WriteU32(static_cast<std::uint32_t>(Date.GetTime()));
  out.WriteI16(Type);
  // The count comes from the items passed in, not from Meal_Item_Count, so it matches the items
  // written below.
  out.WriteU16(static_cast<std::uint16_t>(itemCount));
  WriteServings(*this, out);
  out.WriteZeros(4);
  // Set even when Nutrients is empty, because the nutrient block is written in any case and Unpack
  // reads it only with this flag.
  out.WriteU32(kFlagNutrients);  // 52
  out.WriteI16(Custom_Field_1);  // 56
  out.WriteI16(Custom_Field_2);
  out.WriteI16(Custom_Field_3);
  out.WriteI16(Custom_Field_4);
  out.WriteF32(Custom_Value_1);  // 64
  out.WriteF32(Custom_Value_2);
  out.WriteF32(Custom_Value_3);
  out.WriteF32(Custom_Value_4);
  // Nutrients, notes, items: Unpack reads them in this order, and nothing in the data marks where
  // one ends and the next begins except their own lengths.
  WritePackedBytes(out, Nutrients);
  WritePackedString(out, Notes);
  for (std::size_t i = 0; i < itemCount; ++i) items[i].Pack(out);
}

std::vector<BYTE> CMeal::Pack(const std::vector<CMealItem>& items) const {
  std::vector<BYTE> bytes;
  CByteWriter out(bytes);
  Pack(items, out);
  return bytes;
}

bool CMeal::Unpack(CByteReader& in, std::vector<CMealItem>& items) {
  // All reading is done on a copy, so a failure leaves the caller's reader, this meal and the item
  // list as they were.
  CByteReader probe = in;
  CByteReader header(nullptr, 0);
  if (!probe.ReadSizedHeader(kMinHeaderSize, header)) return false;

  CMeal meal;
  // The packed form has no profile; the meal joins the current one.
  meal.ProfileId = g_currentProfileId;
  std::uint16_t itemCount = 0;
  DWORD flags = 0;
  ReadMealHeader(header, meal, itemCount, flags);
  // Data without the flag goes straight on to the notes, and reading a block here would consume
  // them.
  if (flags & kFlagNutrients) {
    std::vector<BYTE> bytes;
    if (!ReadPackedBytes(probe, bytes)) return false;
    meal.Nutrients = BLOBEX(bytes);
  }
  if (!ReadPackedString(probe, meal.Notes)) return false;

  // A count the remaining bytes cannot hold is refused before any item is
  // made, so a forged count costs nothing; so is one that Meal_Item_Count
  // (16 bits, signed) cannot number.
  if (itemCount > kMaxPackedItems || itemCount > probe.Remaining() / kMinPackedItemSize)
    return false;
  std::vector<CMealItem> unpacked;
  unpacked.reserve(itemCount);
  for (std::size_t i = 0; i < itemCount; ++i) {
    CMealItem item;
    if (!item.Unpack(probe)) return false;
    unpacked.push_back(std::move(item));
  }
  meal.Meal_Item_Count = static_cast<std::int16_t>(itemCount);
  // The packed form has no name either, so the present one is carried over. It is moved only here,
  // after the last return that can fail.
  meal.Meal_Name = std::move(Meal_Name);
  *this = std::move(meal);
  // The reader then moves past this meal, so meals packed one after another can be read in turn.
  items = std::move(unpacked);
  in = probe;
  return true;
}

// Bytes left over after the meal are ignored.
BOOL CMeal::Unpack(const BYTE* data, std::size_t size, std::vector<CMealItem>& items) {
  CByteReader in(data, size);
  return Unpack(in, items) ? TRUE : FALSE;
}

// ---------------------------------------------------------------------------
// Clipboard

void CMeal::RegisterClipboardFormat() { g_mealFormat = Clipboard().RegisterFormat("MEAL"); }

UINT CMeal::GetClipboardFormat() {
  // Registers on first use, so copying and pasting work without an earlier call to
  // RegisterClipboardFormat.
  if (g_mealFormat == 0) RegisterClipboardFormat();
  return g_mealFormat;
}

BOOL CMeal::CopyToClipboard(const std::vector<CMealItem>& items) const {
  const std::vector<BYTE> bytes = Pack(items);
  return CopyBytesToClipboard(bytes.size(), bytes.data(), GetClipboardFormat());
}

// Returns FALSE, with the meal and the items unchanged, when there is no such data or it does not
// unpack.
BOOL CMeal::PasteFromClipboard(std::vector<CMealItem>& items) {
  std::vector<BYTE> block;
  if (!ReadClipboardBytes(GetClipboardFormat(), block)) return FALSE;
  return Unpack(block.data(), block.size(), items);
}
