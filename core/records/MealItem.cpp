/*
 * Turns a quantity of food into grams first and derives everything else from the grams: energy,
 * macro energies, nutrients, points and servings. SetFromFood runs that whole path for an item,
 * while GetFoodEnergy and GetServingEnergy give the energy and points without one. Overloads that
 * take no food database use the open diary's, and without one a measure counts as 0 grams or shows
 * as a bare quantity. Pack and Unpack mirror each other field by field, so a change of layout must
 * be made in both and in GetPackedSize. Points is not packed; Unpack computes it again from the
 * calories and nutrients.
 */
#include "core/records/MealItem.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "core/records/ByteStream.h"
#include "core/db/DiaryAccess.h"
#include "core/food/FoodDB.h"
#include "core/text/LocaleFormat.h"
#include "core/text/NumberHelpers.h"
#include "core/text/Units.h"
#include "core/profile/UserProfile.h"
#include "core/records/PackedText.h"
#include "core/db/ZynDatabase.h"

namespace {

// Whole kcal as the 16-bit fields hold them: rounded, kept within 0-65535
// rather than wrapped.
WORD RoundToWord(float value) {
  return static_cast<WORD>(std::clamp(RoundFloatToInt(value), 0, 0xFFFF));
}

// Grams (or millilitres) per unit of the fixed units 1-8.
constexpr float kGramsPerUnit[] = {0.0f,   1.0f,    28.3495f, 5.0f,     15.0f,
                                   1000.0f, 29.5735f, 236.588f, 473.176f};

bool IsServingUnit(int unit) {
  return unit == kServingUnitServing || (unit > kServingUnitPint && unit <= kServingUnitLastServing);
}

// The quantity as serving texts show it; NaN is a no-value marker that no
// quantity equals.
std::string QuantityText(float quantity) {
  return FormatQuantity(quantity, 2, std::numeric_limits<double>::quiet_NaN());
}

std::string Joined(const std::string& quantity, const char* unit) {
  return quantity + " " + unit;
}

}  // namespace

// ---------------------------------------------------------------------------
// Nutrient blobs and points

bool GetNutrientValues(const BLOBEX& blob, float (&values)[kMealNutrientCount]) {
  // Zeroed before the size test, so a caller that ignores the result still holds defined values.
  std::fill(std::begin(values), std::end(values), 0.0f);
  if (blob.size() < kMealNutrientBytes) return false;
  CByteReader in(blob.data(), blob.size());
  for (float& v : values) in.ReadF32(v);
  return true;
}

// Overwrites only the first 56 bytes, so whatever a longer blob holds after them survives. A
// caller that wants exactly 56 bytes clears the blob first, as SetFromFood does.
void SetNutrientValues(BLOBEX& blob, const float (&values)[kMealNutrientCount]) {
  std::vector<BYTE> bytes;
  CByteWriter out(bytes);
  for (float v : values) out.WriteF32(v);
  if (blob.size() < kMealNutrientBytes) blob.resize(kMealNutrientBytes);
  std::copy(bytes.begin(), bytes.end(), blob.begin());
}

std::int16_t ComputeFoodPoints(const float* nutrients, float kcal) {
  if (!nutrients) return 0;
  // Fiber counts up to 4 g, so it takes off at most 0.8. With 12 g fat, 250 kcal and 6 g fiber: 1
  // + 5 - 0.8 = 5.2, which gives 5 points.
  const float points = nutrients[kNutrientFat] / 12.0f + kcal / 50.0f -
                       std::min(nutrients[kNutrientFiber], 4.0f) / 5.0f;
  return static_cast<std::int16_t>(std::clamp(RoundFloatToInt(points), -32768, 32767));
}

std::int16_t ComputeFoodPoints(const BLOBEX& nutrients, float kcal) {
  float values[kMealNutrientCount];
  // Energy alone earns no points: 500 kcal with a short or empty blob gives 0, not 10.
  if (!GetNutrientValues(nutrients, values)) return 0;
  return ComputeFoodPoints(values, kcal);
}

float RoundToHalf(float value) {
  const float whole = std::trunc(value);
  const float fraction = value - whole;
  // 2.2 gives 2, 2.25 gives 2.5 and 2.75 gives 3. A negative fraction always passes this first
  // test, so -1.9 gives -1.
  if (fraction < 0.25f) return whole;
  if (fraction < 0.75f) return whole + 0.5f;
  return whole + 1.0f;
}

// ---------------------------------------------------------------------------
// Foods, units and grams

float GetFoodServingSize(const SFOODENTRY& food) {
  const float serving = food.ServingSize();
  // The size is in hundredths of a gram unless the flag marks whole grams: 3000 without the flag
  // and 30 with it are both 30 g.
  return (food.Flags() & kFoodFlagWholeGrams) ? serving : serving / 100.0f;
}

float ConvertServingToGrams(const CFoodDB* foodDb, const SFOODENTRY* food, int unit,
                            float quantity) {
  if (unit < 0) {
    // A measure of the food: a food or measure that no longer exists (a
    // stored item after a data revision) counts as 0 grams.
    if (!food || !foodDb || unit < std::numeric_limits<std::int16_t>::min()) return 0.0f;
    // Measures are numbered from the negated unit code, so unit -2 looks up measure 2.
    const SFOODMEASURE* measure = foodDb->FindMeasure(food, -unit);
    if (!measure || measure->Quantity() == 0) return 0.0f;
    // Weight is in tenths of a gram and belongs to Quantity thousandths of the measure. Weight
    // 1200 for Quantity 500 is 120 g per half, so a quantity of 2 gives 480 g. A Quantity of 0
    // must be turned away above, as it divides here.
    return static_cast<float>(quantity * (measure->Weight() / 10.0) /
                              (measure->Quantity() / 1000.0));
  }
  // The range test also keeps the table index valid. These units need no food: 3 oz is 85.0485 g
  // even when food is null.
  if (unit >= kServingUnitGram && unit <= kServingUnitPint) return quantity * kGramsPerUnit[unit];
  if (IsServingUnit(unit)) return food ? quantity * GetFoodServingSize(*food) : 0.0f;
  return 0.0f;  // a caller's unit record is never a code
}

float ConvertServingToGrams(const SFOODENTRY* food, int unit, float quantity) {
  return ConvertServingToGrams(GetFoodDatabase(), food, unit, quantity);
}

float ConvertServingToGrams(const SSERVINGUNITRECORD& unit, float quantity) {
  return quantity * (unit.Weight / 10.0f);
}

void GetFoodNutrients(float (&values)[kMealNutrientCount], const SFOODENTRY& food, float grams) {
  for (int i = 0; i < kMealNutrientCount; ++i) {
    const SFoodNutrientSource& source = kFoodNutrientSources[i];
    // Each nutrient has its own source field and divisor; the divisor brings the field to an
    // amount per gram.
    values[i] = static_cast<float>(grams * food.Value(source.field) / source.divisor);
  }
}

float GetFoodEnergy(const SFOODENTRY& food, std::int16_t* points, float grams) {
  // Energy() is kcal per 100 g: 150 g of a 200 kcal food is 300 kcal.
  const float kcal = grams * food.Energy() / 100.0f;
  // Points come from the kcal before any conversion, so they do not depend on the profile's energy
  // unit.
  if (points) {
    float nutrients[kMealNutrientCount];
    GetFoodNutrients(nutrients, food, grams);
    *points = ComputeFoodPoints(nutrients, kcal);
  }
  // In kJ the figure an item of this weight reads: its whole kcal converted.
  if (g_currentProfile.EnergyUnit == 1)
    return static_cast<float>(KcalToEnergyRounded(RoundFloatToInt(kcal), true));
  return kcal;
}

float GetServingEnergy(int unit, std::int16_t* points, const SFOODENTRY* food, float quantity) {
  const float grams = ConvertServingToGrams(food, unit, quantity);
  // Without a food the energy is 0 even where a fixed unit gave grams; points is still written so
  // that the caller never reads an unset value.
  if (!food) {
    if (points) *points = 0;
    return 0.0f;
  }
  return GetFoodEnergy(*food, points, grams);
}

// ---------------------------------------------------------------------------
// Serving texts

std::string FormatServingText(const SFOODENTRY* food, float quantity, int unit) {
  const std::string q = QuantityText(quantity);
  switch (unit) {
    case kServingUnitGram: return Joined(q, "g");
    case kServingUnitOunce: return Joined(q, "oz");
    case kServingUnitTeaspoon: return Joined(q, "tsp");
    case kServingUnitTablespoon: return Joined(q, "tbp");
    case kServingUnitLiter: return Joined(q, "l");
    case kServingUnitFluidOunce: return Joined(q, "fl oz");
    // The plural starts above 1, so half a cup reads "cup" and one and a half reads "cups".
    case kServingUnitCup: return Joined(q, quantity > 1 ? "cups" : "cup");
    case kServingUnitPint: return Joined(q, quantity > 1 ? "pints" : "pint");
    default: break;
  }
  if (unit < 0) {
    const CFoodDB* foodDb = GetFoodDatabase();
    if (!food || !foodDb || unit < std::numeric_limits<std::int16_t>::min()) return q;
    const std::string text = foodDb->FormatMeasureAmount(food, quantity, -unit);
    return text.empty() ? q : text;
  }
  if (IsServingUnit(unit)) return Joined(q, quantity > 1 ? "servings" : "serving");
  return q;
}

std::string FormatServingText(const SSERVINGUNITRECORD& unit, float quantity) {
  return QuantityText(quantity) + " " + unit.Name;
}

std::string FormatServingTextForFood(LONG foodNumber, int unit, float quantity) {
  const CFoodDB* foodDb = GetFoodDatabase();
  // Only a measure needs the food for its text, so other units skip the lookup. A custom food
  // (negative number) stays null and its measure shows the quantity alone.
  const SFOODENTRY* food = (unit < 0 && foodNumber >= 0 && foodDb) ? foodDb->FindFood(foodNumber)
                                                                   : nullptr;
  return FormatServingText(food, quantity, unit);
}

// ---------------------------------------------------------------------------
// CMealItem

void CMealItem::Reset() { *this = CMealItem(); }

void CMealItem::SetFromFood(int unit, const SFOODENTRY& food, float quantity) {
  Serv_Unit = unit;
  Serv_Qty = quantity;
  const float grams = ConvertServingToGrams(&food, unit, quantity);
  Calories = RoundToWord(grams * food.Energy() / 100.0f);
  // The macro energies and points start from the whole kcal, not the exact figure. 150 g at 89
  // kcal per 100 g is 133.5, stored as 134; a carbohydrate share of 9000 (ten-thousandths) then
  // gives 120.6, stored as 121. Unpack also computes points from Calories, so both agree.
  const float kcal = Calories;
  Cals_From_Carbs = RoundToWord(kcal * food.CarbShare() / 10000.0f);
  Cals_From_Prot = RoundToWord(kcal * food.ProteinShare() / 10000.0f);
  Cals_From_Fat = RoundToWord(kcal * food.FatShare() / 10000.0f);
  float nutrients[kMealNutrientCount];
  GetFoodNutrients(nutrients, food, grams);
  Nutrients.clear();
  SetNutrientValues(Nutrients, nutrients);
  Points = ComputeFoodPoints(nutrients, kcal);
  // A food without a serving size counts no servings rather than dividing
  // by zero.
  const float serving = GetFoodServingSize(food);
  // 100 g of a food with a 30 g serving is 3.33 servings, stored as 3.5.
  Food_Grp_Serv = ((food.Flags() & kFoodFlagNoServings) || serving <= 0)
                      ? 0.0f
                      : RoundToHalf(grams / serving);
}

void CMealItem::Scale(float factor) {
  if (factor == 1.0f) return;
  Serv_Qty *= factor;
  Food_Grp_Serv *= factor;
  // Scales the stored whole number and rounds again, so scaling back need not restore it: 5 kcal
  // times 0.5 is stored as 3, and times 2 that becomes 6.
  Calories = RoundToWord(Calories * factor);
  Cals_From_Carbs = RoundToWord(Cals_From_Carbs * factor);
  Cals_From_Prot = RoundToWord(Cals_From_Prot * factor);
  Cals_From_Fat = RoundToWord(Cals_From_Fat * factor);
  float nutrients[kMealNutrientCount];
  // An item without nutrients ends here with its other amounts already scaled; its blob is left as
  // it was rather than filled with zeros.
  if (!GetNutrientValues(Nutrients, nutrients)) return;
  for (float& v : nutrients) v *= factor;
  SetNutrientValues(Nutrients, nutrients);
}

BOOL CMealItem::UpdateFoodGroup(const CFoodDB& foodDb) {
  // Custom foods have negative numbers and are not in the built-in database, so their group stays.
  if (DBN_No < 0) return 0;
  const SFOODENTRY* food = foodDb.FindFood(DBN_No);
  if (!food || food->FoodGroup() == Food_Grp) return 0;
  Food_Grp = food->FoodGroup();
  return 1;
}

BOOL CMealItem::UpdateFoodGroup() {
  const CFoodDB* foodDb = GetFoodDatabase();
  return foodDb ? UpdateFoodGroup(*foodDb) : 0;
}

std::size_t CMealItem::GetPackedSize() const {
  // The 4 is the length word, which Pack writes even for an empty blob. With the usual 56 nutrient
  // bytes an item takes 108.
  return kHeaderSize + 4 + RoundUp4(Nutrients.size());
}

void CMealItem::Pack(CByteWriter& out) const {
  out.WriteU32(kHeaderSize);
  out.WriteU32(static_cast<std::uint32_t>(Date.GetTime()));
  out.WriteI16(Item_Index);
  out.WriteZeros(2);
  out.WriteI32(DBN_No);  // 12
  out.WriteF32(Serv_Qty);
  // Keeps the low 16 bits; a measure code such as -3 becomes 0xFFFD, which Unpack reads as signed
  // and gets -3 back.
  out.WriteU16(static_cast<std::uint16_t>(Serv_Unit & 0xFFFF));  // 20
  out.WriteZeros(2);
  out.WriteF32(Food_Grp_Serv);  // 24
  out.WriteU16(Calories);       // 28
  out.WriteU8(Food_Grp);
  out.WriteZeros(1);
  out.WriteU16(Cals_From_Carbs);  // 32
  out.WriteU16(Cals_From_Prot);
  out.WriteU16(Cals_From_Fat);
  out.WriteZeros(6);
  // Set even when Nutrients is empty, because the length word follows in any case and the reader
  // looks for it only under this flag.
  out.WriteU32(kFlagNutrients);  // 44
  out.WriteU32(static_cast<std::uint32_t>(Nutrients.size()));
  out.WriteBytes(Nutrients.data(), Nutrients.size());
  out.WriteZeros(RoundUp4(Nutrients.size()) - Nutrients.size());
}

std::vector<BYTE> CMealItem::Pack() const {
  std::vector<BYTE> bytes;
  CByteWriter out(bytes);
  Pack(out);
  return bytes;
}

bool CMealItem::Unpack(CByteReader& in) {
  // Reading goes through a copy of the reader and a fresh item; both are handed over only at the
  // end, so an early return leaves the caller's state untouched.
  CByteReader probe = in;
  CByteReader header(nullptr, 0);
  if (!probe.ReadSizedHeader(kMinHeaderSize, header)) return false;

  // Each field is read only when the header reaches its end; the reads of
  // the fields beyond a short header fail and leave the reset values.
  CMealItem item;
  item.ProfileId = g_currentProfileId;
  std::uint32_t time = 0;
  std::int16_t unit = 0;
  DWORD flags = 0;
  const auto at = [&header](std::size_t offset) -> CByteReader& {
    // A failed seek leaves the position at the end: the read then fails too.
    if (!header.Seek(offset)) header.Seek(header.Size());
    return header;
  };
  // The time is read unsigned and then widened, so values above 0x7FFFFFFF do not turn negative.
  if (at(4).ReadU32(time)) item.Date = CTime(static_cast<std::int64_t>(time));
  at(8).ReadI16(item.Item_Index);
  at(12).ReadI32(item.DBN_No);
  at(16).ReadF32(item.Serv_Qty);
  if (at(20).ReadI16(unit)) item.Serv_Unit = unit;
  at(24).ReadF32(item.Food_Grp_Serv);
  at(28).ReadU16(item.Calories);
  at(30).ReadU8(item.Food_Grp);
  at(32).ReadU16(item.Cals_From_Carbs);
  at(34).ReadU16(item.Cals_From_Prot);
  at(36).ReadU16(item.Cals_From_Fat);
  if (header.Size() >= kHeaderSize) at(44).ReadU32(flags);
  if (flags & kFlagNutrients) {
    std::uint32_t length = 0;
    // Checked against the remaining bytes before anything is read, so a corrupt length cannot ask
    // for a huge buffer.
    if (!probe.ReadU32(length) || length > probe.Remaining()) return false;
    std::vector<BYTE> bytes;
    // The padding must be present too: a length of 5 needs 8 bytes after the length word.
    if (!probe.ReadBytes(bytes, length) || !probe.Skip(RoundUp4(length) - length)) return false;
    item.Nutrients = BLOBEX(bytes);
  }
  item.Points = ComputeFoodPoints(item.Nutrients, item.Calories);
  *this = std::move(item);
  in = probe;
  return true;
}

BOOL CMealItem::Unpack(const BYTE* data, std::size_t size, std::size_t* next) {
  CByteReader in(data, size);
  if (!Unpack(in)) return FALSE;
  // Set only on success; passing the block from this offset on reads the item that follows.
  if (next) *next = in.Position();
  return TRUE;
}
