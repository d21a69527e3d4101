/*
 * Turns stored nutrient amounts, distances, heights, temperatures, weights, speeds and durations
 * into the units and texts the current profile asks for. The profile is read from g_currentProfile
 * at the time of the call, so the same stored value can give another text once a setting changes.
 * The nutrient table is shared state: UpdateNutrientDailyValues rescales its daily values, and the
 * nutrient formatters read them for their percentages. Heights and temperatures are kept in whole
 * metric units plus a small correction step, so that a number typed in feet or Fahrenheit comes
 * back as it was typed.
 */
#include "core/text/Units.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>

#include "core/records/Health.h"
#include "core/records/HealthBlobs.h"
#include "core/records/WorkoutSet.h"
#include "core/text/LocaleFormat.h"
#include "core/text/NumberHelpers.h"
#include "core/profile/ProfileOptions.h"
#include "core/profile/ProfileSettings.h"
#include "core/db/TypedName.h"
#include "core/profile/UserProfile.h"
#include "platform/TextConv.h"
#include "resources/Resource.h"
#include "resources/StringTable.h"

// NutrientRow indexes this table by nutrient code, so the rows must stay in the order of the
// codes. UpdateNutrientDailyValues rewrites dailyValue from baseDailyValue. A daily value of -1
// yields no percentage, since PercentOfDailyValue refuses anything below 1.
SNUTRIENTINFO g_nutrientTable[kNutrientCount] = {
    {"Total Carbs", "Carbs", "Carb", "g", 300, 300, 3},
    {"Protein", "Protein", "Protein", "g", 50, 50, 3},
    {"Total Fat", "Fat", "Fat", "g", 65, 65, 3},
    {"Sat. Fat", "Sat. Fat", "SatFat", "g", 20, 20, 3},
    {"Mono. Fat", "Mono. Fat", "MonoFat", "g", -1, -1, 1},
    {"Poly. Fat", "Poly. Fat", "PolyFat", "g", -1, -1, 1},
    {"Cholesterol", "Chol.", "Chol", "mg", 300, 300, 2},
    {"Phosphorus", "Phos.", "Phos", "mg", 1000, 1000, 2},
    {"Potassium", "Potas.", "Potas", "mg", 3500, 3500, 2},
    {"Fiber", "Fiber", "Fiber", "g", 25, 25, 3},
    {"Sugars", "Sugars", "Sugar", "g", -1, -1, 1},
    {"Sodium", "Sodium", "Sodium", "mg", 2400, 2400, 2},
    {"Calcium", "Calcium", "Calcium", "mg", 1000, 1000, 2},
    {"Iron", "Iron", "Iron", "mg", 18, 18, 2},
};

// Kept in metres whatever the profile's unit; GetDistanceTotalInUnit converts on reading, so a
// change of unit never touches the sum.
double g_distanceTotalMetres = 0.0;

namespace {

// Only the value 1 selects metric here; any other value is treated as English units.
bool IsMetric() { return g_currentProfile.PrefUnits == 1; }
bool UsesKilojoules() { return g_currentProfile.EnergyUnit == 1; }

std::string IntText(int value) { return std::to_string(value); }

// A string-table text with its one "%d" filled in (the texts are ours, but
// a loaded text is never used as a printf format).
std::string FillInt(unsigned id, int value) {
  std::string text = LoadResString(id);
  // Only the first "%d" is replaced, and a text without one is returned as loaded.
  const std::size_t at = text.find("%d");
  if (at != std::string::npos) text.replace(at, 2, IntText(value));
  return text;
}

const SNUTRIENTINFO* NutrientRow(int nutrient) {
  // Null for a code outside the table, so each caller tests the result before using the row.
  if (nutrient < 0 || nutrient >= kNutrientCount) return nullptr;
  return &g_nutrientTable[nutrient];
}

// Seconds of a pace for display: plus 0.5 and truncated, held inside the
// range a span can take.
std::int64_t PaceSeconds(float seconds) {
  const double s = static_cast<double>(seconds) + 0.5;
  // Converting a NaN, an infinity or an out-of-range double to an integer is undefined, so the
  // first two become 0 and huge values stop at the limit. A speed close to zero can produce such a
  // pace.
  if (!std::isfinite(s)) return 0;
  constexpr double kLimit = 1e15;  // about 30 million years
  if (s >= kLimit) return static_cast<std::int64_t>(kLimit);
  if (s <= -kLimit) return -static_cast<std::int64_t>(kLimit);
  return static_cast<std::int64_t>(s);
}

std::string PreferredWeightLabel() { return LoadResString(IsMetric() ? IDS_WEIGHT_KG : IDS_WEIGHT_LB); }

}  // namespace

// Nothing when the daily value is not positive (a diet plan with no energy
// target scales every daily value to 0).
bool PercentOfDailyValue(float value, int dailyValue, int& percent) {
  // percent is left unchanged on false, so a caller must look at the result before using it.
  if (dailyValue <= 0 || !std::isfinite(value)) return false;
  // Thousandths over ten times the daily value, halves away from zero.
  constexpr double kLimit = 1e15;
  const double thousandths = std::clamp(std::round(static_cast<double>(value) * 1000.0), -kLimit, kLimit);
  // The sign is taken off so that adding half the denominator rounds both directions alike; it is
  // put back when percent is set.
  const auto numerator = static_cast<std::int64_t>(std::fabs(thousandths));
  const std::int64_t denominator = std::int64_t{dailyValue} * 10;
  // For 1.625 g of a daily 65 g this is (1625 + 325) / 650 = 3, so the exact 2.5 % is rounded up.
  const std::int64_t share = (numerator + denominator / 2) / denominator;
  percent = static_cast<int>(std::min<std::int64_t>(share, std::numeric_limits<int>::max())) * (thousandths < 0 ? -1 : 1);
  return true;
}

// Tells whether one decimal would read ".0": 2.04 becomes 20 tenths and passes, 2.06 becomes 21
// and does not. The formatters use it to write "2 g" instead of "2.0 g".
bool HasNoTenths(float x) { return RoundFloatToInt(x * 10.0f) % 10 == 0; }

// --- Energy ---

int CalcEnergyFromMacros(float carbs, float protein, float fat) {
  // 4 kcal per gram of carbohydrate and protein, 9 per gram of fat: 10 g of each give 170 kcal.
  // The kilojoule factor is applied before the single rounding, so no error from a rounded kcal is
  // multiplied.
  float kcal = 4.0f * carbs + 4.0f * protein + 9.0f * fat;
  if (UsesKilojoules()) kcal *= kKilojoulesPerKcal;
  return RoundFloatToInt(kcal);
}

SMacroShares CalcMacroShares(float carbs, float protein, float fat) {
  SMacroShares shares;
  const float parts[3] = {carbs * 4.0f, protein * 4.0f, fat * 9.0f};
  shares.kcal = parts[0] + parts[1] + parts[2];
  // Leaves before the divisions when there is no energy to share out. Otherwise 50 g carbs, 30 g
  // protein and 20 g fat are 200 + 120 + 180 = 500 kcal, or 40, 24 and 36 percent.
  if (shares.kcal == 0) return shares;
  shares.carbs = parts[0] * 100 / shares.kcal;
  shares.protein = parts[1] * 100 / shares.kcal;
  shares.fat = parts[2] * 100 / shares.kcal;
  return shares;
}

float KcalToEnergyUnit(float kcal) { return UsesKilojoules() ? kcal * kKilojoulesPerKcal : kcal; }

int KcalToEnergyUnitRounded(int kcal) { return KcalToEnergyRounded(kcal, UsesKilojoules()); }

// Takes the unit from the caller instead of the profile. Kilocalories pass through untouched; 100
// kcal become 418 kJ.
int KcalToEnergyRounded(int kcal, bool kilojoules) {
  if (!kilojoules) return kcal;
  return RoundToInt(static_cast<double>(kcal) * 4.184);
}

std::string GetEnergyUnitLabel() { return LoadResString(UsesKilojoules() ? IDS_ENERGY_KJ : IDS_CALORIES); }

int GetDietPlanEnergyTarget() { return GetDietPlan().nDailyEnergy; }

void UpdateNutrientDailyValues() { UpdateNutrientDailyValues(GetDietPlanEnergyTarget()); }

void UpdateNutrientDailyValues(int energyTarget) {
  // The base values belong to a target of 2000, so a target of 2500 turns a base of 300 into 375.
  // Scaling starts from baseDailyValue each time, so repeated calls do not build on one another.
  const float scale = static_cast<float>(energyTarget) / 2000.0f;
  for (SNUTRIENTINFO& row : g_nutrientTable)
    if (row.flags & kNutrientScalesWithEnergy)
      row.dailyValue = RoundFloatToInt(static_cast<float>(row.baseDailyValue) * scale);
}

// --- Nutrient texts ---

std::string FormatNutrientAmount(int nutrient, float value, int dailyValueOverride) {
  // Handled before the lookup, because water has no row and would otherwise give the empty text.
  if (nutrient == kNutrientWater)
    return FormatLocaleNumber(value, -1) + " " + (value > 1.0f ? "glasses" : "glass");
  const SNUTRIENTINFO* row = NutrientRow(nutrient);
  if (!row) return {};
  std::string text;
  // Without the decimals flag the tenth is written only below 100, and in both cases only when it
  // is not zero: 12.34 g reads "12.3 g", 12.02 g reads "12 g".
  if (((row->flags & kNutrientDecimals) || value < 100.0f) && !HasNoTenths(value))
    text = FormatLocaleNumber(value, 1) + " " + row->unit;
  else
    text = IntText(RoundFloatToInt(value)) + " " + row->unit;
  // An override of -1 suppresses the percentage, 0 takes the table's current daily value, and any
  // other number replaces that value for this call.
  if (g_currentProfile.UsePctDV && (row->flags & kNutrientScalesWithEnergy) &&
      dailyValueOverride != -1) {
    const int dailyValue = dailyValueOverride != 0 ? dailyValueOverride : row->dailyValue;
    int percent = 0;
    if (PercentOfDailyValue(value, dailyValue, percent))
      text += " (" + IntText(percent) + "% DV)";
  }
  return text;
}

// Differs from FormatNutrientAmount in three ways: rows without the decimals flag lose their tenth
// from 10 on instead of 100, the share is written as "/50%", and it is taken from the table's
// daily value with no override.
std::string FormatNutrientAmountShort(int nutrient, float value) {
  if (nutrient == kNutrientWater)
    return FormatLocaleNumber(value, -1) + (value > 1.0f ? " glasses" : " glass");
  const SNUTRIENTINFO* row = NutrientRow(nutrient);
  if (!row) return {};
  // The number and its unit apart, as every other window writes an amount.
  std::string text;
  if (((row->flags & kNutrientDecimals) || value < 10.0f) && !HasNoTenths(value))
    text = FormatLocaleNumber(value, 1) + " " + row->unit;
  else
    text = IntText(RoundFloatToInt(value)) + " " + row->unit;
  int percent = 0;
  if (g_currentProfile.UsePctDV && (row->flags & kNutrientScalesWithEnergy) &&
      PercentOfDailyValue(value, row->dailyValue, percent))
    text += "/" + IntText(percent) + "%";
  return text;
}

std::string FormatNutrientValue(int nutrient, float value) {
  // Water has no row; its glasses may be halves.
  const bool decimals = nutrient == kNutrientWater ||
                        (NutrientRow(nutrient) && (NutrientRow(nutrient)->flags & kNutrientDecimals));
  // Gives the number without a unit. Here the size of the value plays no part: only water and rows
  // with the decimals flag show a tenth.
  if (decimals && !HasNoTenths(value)) return FormatLocaleNumber(value, 1);
  return IntText(RoundFloatToInt(value));
}

// --- Distances ---

float ConvertDistanceToMeters(float value, int unit) {
  if (unit < kDistanceMiles || unit > kDistanceYards) unit = IsMetric() ? kDistanceKm : kDistanceMetres;
  switch (unit) {
    // The division gives kilometres, the multiplication metres: 1 mile is about 1.609 km, or 1609
    // m.
    case kDistanceMiles: return value / kMilesPerKilometre * 1000.0f;
    case kDistanceKm: return value * 1000.0f;
    case kDistanceFeet: return value / kFeetPerMetre;
    case kDistanceYards: return value / kYardsPerMetre;
    default: return value;
  }
}

// The result is in kilometres or miles, never in a smaller unit. Metres are turned into kilometres
// and fall through to that case, and feet are turned into miles first. An unknown unit code
// returns the value unchanged.
float ConvertDistanceToPreferredUnit(int unit, float value) {
  const bool metric = IsMetric();
  switch (unit) {
    case kDistanceMiles: return metric ? value / kMilesPerKilometre : value;
    case kDistanceMetres: value /= 1000.0f; [[fallthrough]];
    case kDistanceKm: return metric ? value : value * kMilesPerKilometre;
    case kDistanceFeet: value /= kFeetPerMile; return metric ? value / kMilesPerKilometre : value;
    case kDistanceYards: return metric ? value / kYardsPerKilometre : value / kYardsPerMile;
    default: return value;
  }
}

// Works in double so that a long total does not lose digits to float. An unknown unit code gives
// metres.
double GetDistanceTotalInUnit(int unit) {
  switch (unit) {
    case kDistanceMiles: return g_distanceTotalMetres * kMilesPerMetreTotal;
    case kDistanceKm: return g_distanceTotalMetres / 1000.0;
    case kDistanceFeet: return g_distanceTotalMetres * static_cast<double>(kFeetPerMetre);
    case kDistanceYards: return g_distanceTotalMetres * kYardsPerMetreTotal;
    default: return g_distanceTotalMetres;
  }
}

std::string GetDistanceUnitText() {
  return LoadResString(g_currentProfile.PrefUnits != 0 ? IDS_PREF_DISTANCE_KM : IDS_PREF_DISTANCE_MI);
}

// Loaded once, on the first call, and kept until the program ends, so the returned reference stays
// valid. The order must follow the distance unit codes, because FormatShownDistance passes such a
// code as the index.
const std::vector<std::string>& GetDistanceUnitNames() {
  static const std::vector<std::string> names = {
      LoadResString(IDS_DISTANCE_MI), LoadResString(IDS_DISTANCE_KM), LoadResString(IDS_DISTANCE_M),
      LoadResString(IDS_DISTANCE_FT), LoadResString(IDS_DISTANCE_YD)};
  return names;
}

std::string GetDistanceUnitName(int index) {
  const std::vector<std::string>& names = GetDistanceUnitNames();
  if (index < 0 || static_cast<std::size_t>(index) >= names.size()) return {};
  return names[static_cast<std::size_t>(index)];
}

int DistanceDecimals(bool twoDecimals) { return twoDecimals ? -2 : -1; }

std::string FormatDistance(int decimals, double value, int unitNameIndex) {
  // A count of -1 asks for the profile's choice and is replaced by what DistanceDecimals returns.
  // 0 rounds to a whole number, and other counts go to FormatLocaleNumber as given.
  if (decimals == -1) decimals = DistanceDecimals(g_currentProfile.Use2DecWithDist != 0);
  std::string text = decimals == 0 ? IntText(RoundToInt(value)) : FormatLocaleNumber(value, decimals);
  if (unitNameIndex != -1) text += " " + GetDistanceUnitName(unitNameIndex);
  return text;
}

// Keeps the scale of the entry: long units stay long (miles or kilometres) and short ones stay
// short (metres, yards or feet). Feet remain feet in English units, while metres turn into yards
// there. An unknown code takes the profile's distance unit.
int ShownDistanceUnit(int distanceUnit) {
  const bool metric = IsMetric();
  switch (distanceUnit) {
    case kDistanceMiles:
    case kDistanceKm: return metric ? kDistanceKm : kDistanceMiles;
    case kDistanceMetres:
    case kDistanceYards: return metric ? kDistanceMetres : kDistanceYards;
    case kDistanceFeet: return metric ? kDistanceMetres : kDistanceFeet;
    default: return GetProfileDistanceUnit();
  }
}

double ShownDistance(float distance, int distanceUnit) {
  const int shown = ShownDistanceUnit(distanceUnit);
  // An entry already in its shown unit is returned as stored, so it picks up no rounding from a
  // conversion. A value with an unknown unit is not converted either.
  if (shown == distanceUnit || distanceUnit < kDistanceMiles || distanceUnit > kDistanceYards) return distance;
  switch (shown) {
    // The factor the totals and the charts take, so rows and totals agree.
    case kDistanceKm:
    case kDistanceMiles: return ConvertDistanceToPreferredUnit(distanceUnit, distance);
    case kDistanceMetres: return ConvertDistanceToMeters(distance, distanceUnit);
    // Only metres get this far, as yards have returned above. The inner call therefore hands the
    // value back unchanged, and a single factor is applied in double.
    case kDistanceYards: return double{ConvertDistanceToMeters(distance, distanceUnit)} * kYardsPerMetre;
    default: return distance;
  }
}

// The same unit code goes to ShownDistance and ShownDistanceUnit, which keeps the number and the
// unit name in step.
std::string FormatShownDistance(float distance, int distanceUnit, bool withUnit) {
  return FormatDistance(-1, ShownDistance(distance, distanceUnit),
                        withUnit ? ShownDistanceUnit(distanceUnit) : -1);
}

int ShownPaceUnit(int paceUnit) {
  // Codes 0-8: mi/h, km/h, m/s, yd/s, per mi, per km, per m, per yd, per 500 m.
  static constexpr int kMetric[] = {1, 1, 2, 2, 5, 5, 6, 6, 8};
  static constexpr int kEnglish[] = {0, 0, 3, 3, 4, 4, 7, 7, 8};
  // A code outside the tables is returned unchanged. Inside them the code is the index: 4 (per
  // mile) becomes 5 (per km) in metric, and 2 (m/s) becomes 3 (yd/s) in English units. 8 (per 500
  // m) stays itself in both.
  if (paceUnit < 0 || paceUnit >= static_cast<int>(std::size(kMetric))) return paceUnit;
  return IsMetric() ? kMetric[paceUnit] : kEnglish[paceUnit];
}

// --- Heights, temperatures and heart rates ---

std::string GetHeightUnitText() { return IsMetric() ? "m" : "ft"; }

std::string FormatHeight(int value, bool metric) {
  return std::to_string(value) + (metric ? " m" : " ft");
}

namespace {

// The foot is 0.3048 m exactly: a height typed in feet is kept by that
// factor, not by the rounded float of the distances (625 ft are 190.5 m,
// 191 m, where 3.28084 made them 190.49999 m, 190 m).
constexpr double kMetresPerFoot = 0.3048;
double FeetOf(double metres) { return metres / kMetresPerFoot; }
int FeetOfMetres(int metres) { return RoundToInt(FeetOf(metres)); }
int FahrenheitOfCelsius(int celsius) { return RoundToInt(celsius * 1.8 + 32.0); }
// Metres are clamped to a signed 16-bit range, -32768 to 32767, before they are rounded into a
// record.
constexpr double kLowestHeight = std::numeric_limits<std::int16_t>::min();
constexpr double kHighestHeight = std::numeric_limits<std::int16_t>::max();

}  // namespace

// The step corrects the feet only; metres are shown as stored.
int ShownHeight(const SKeptHeight& height) {
  return IsMetric() ? height.metres : FeetOfMetres(height.metres) + height.feetStep;
}

// For a height not yet rounded: it is converted first and rounded once.
int ShownHeight(double metres) {
  return RoundToInt(IsMetric() ? metres : FeetOf(metres));
}

SKeptHeight HeightFromFeet(int feet) {
  // 100 ft are 30.48 m, kept as 30 m. Those 30 m convert back to 98 ft, so the step becomes 2 and
  // ShownHeight gives 100 again.
  SKeptHeight kept{RoundToInt(std::clamp(feet * kMetresPerFoot, kLowestHeight, kHighestHeight)), 0};
  const int step = feet - FeetOfMetres(kept.metres);
  // Within the record's range the step is -2 to 2; beyond it the end stands.
  if (step >= -2 && step <= 2) kept.feetStep = step;
  return kept;
}

SKeptHeight HeightFromShown(int shown, const SKeptHeight& stored) {
  // A number equal to what the stored height already shows returns that height whole, step
  // included. Without this, 30 m with a step of 2 would lose its 100 ft when passed through
  // unchanged in metric.
  if (shown == ShownHeight(stored)) return stored;
  // The multiplication by double{1} only gives the int the type of the clamp's limits.
  if (IsMetric()) return {RoundToInt(std::clamp(double{1} * shown, kLowestHeight, kHighestHeight)), 0};
  return HeightFromFeet(shown);
}

double ExactShownHeight(const SKeptHeight& height) {
  // Without a step the stored metres are all that is known. With one, the feet as typed can be
  // rebuilt, so 30 m with a step of 2 gives 30.48 m in metric and not 30.
  if (height.feetStep == 0) return IsMetric() ? height.metres : FeetOf(height.metres);
  const double feet = FeetOfMetres(height.metres) + height.feetStep;
  return IsMetric() ? feet * kMetresPerFoot : feet;
}

std::string FormatAscent(const SKeptHeight& ascent) { return FormatHeight(ShownHeight(ascent), IsMetric()); }

std::string GetTemperatureUnitText() { return LoadResString(IsMetric() ? IDS_CELSIUS : IDS_FAHRENHEIT); }

// The step belongs to the Fahrenheit reading alone; Celsius is shown as stored.
int ShownTemperature(const SKeptTemperature& temperature) {
  return IsMetric() ? temperature.celsius : FahrenheitOfCelsius(temperature.celsius) + temperature.fahrenheitStep;
}

// Clamped to a signed byte, -128 to 127, and marked present.
SKeptTemperature TemperatureFromCelsius(int celsius) {
  return {true, std::clamp<int>(celsius, std::numeric_limits<std::int8_t>::min(), std::numeric_limits<std::int8_t>::max()),
          0};
}

SKeptTemperature TemperatureFromFahrenheit(int fahrenheit) {
  // 71 °F are 21.67 °C, kept as 22 °C. That converts back to 72 °F, so the step becomes -1 and the
  // shown value is 71 again.
  SKeptTemperature kept = TemperatureFromCelsius(RoundToInt((fahrenheit - 32.0) / 1.8));
  const int step = fahrenheit - FahrenheitOfCelsius(kept.celsius);
  // Within the byte's range the step is -1 to 1; beyond it the end stands.
  if (step >= -1 && step <= 1) kept.fahrenheitStep = step;
  return kept;
}

SKeptTemperature TemperatureFromShown(std::optional<int> shown, const SKeptTemperature& stored) {
  if (!shown) return {};
  // As with heights, a number that still matches the stored reading keeps it, with its Fahrenheit
  // step. The test for presence comes first, so that a missing reading is not matched by its
  // default number.
  if (stored.present && *shown == ShownTemperature(stored)) return stored;
  return IsMetric() ? TemperatureFromCelsius(*shown) : TemperatureFromFahrenheit(*shown);
}

std::string FormatTemperature(const SKeptTemperature& temperature) {
  // Absence is a flag of its own, so 0 degrees is still written out.
  if (!temperature.present) return {};
  return IntText(ShownTemperature(temperature)) + " " + GetTemperatureUnitText();
}

std::string FormatBodyFat(float percent) { return FormatLocaleNumber(percent, 1) + " %"; }

std::string FormatHeartRate(int bpm) { return std::to_string(bpm) + " bpm"; }

std::string FormatBloodPressure(int systolic, int diastolic) {
  return std::to_string(systolic) + "/" + std::to_string(diastolic) + " mmHg";
}

std::string FormatBloodMarker(float value, const char* unit) {
  std::string text = FormatLocaleNumber(value, 0);
  // A null or empty unit leaves the bare number, which is how ListBloodMarkers writes the user's
  // own markers.
  if (unit != nullptr && *unit != '\0') text += std::string(" ") + unit;
  return text;
}

// Lists the user's own markers first, then the built-in ones in the order of kMarkerTable. A user
// marker appears only if userName is set and returns true for its id, and a value of 0 counts. A
// built-in marker with the value 0 is left out. Values that are not finite are dropped from both
// groups.
std::vector<SShownMarker> ListBloodMarkers(
    const BLOBEX& blob, const std::function<bool(std::uint16_t id, std::string& name)>& userName) {
  std::vector<SShownMarker> shown;
  for (const SUserMarkerValue& marker : ReadUserMarkers(blob)) {
    std::string name;
    if (std::isfinite(marker.value) && userName && userName(marker.id, name))
      shown.push_back({name, FormatBloodMarker(marker.value, "")});
  }
  for (const STrackedItem& row : kMarkerTable) {
    const std::optional<float> value = ReadBuiltinMarker(blob, row.bit);
    if (value && *value != 0.0f && std::isfinite(*value))
      shown.push_back({row.name, FormatBloodMarker(*value, GetStoredMarkerUnit(blob, row.bit))});
  }
  return shown;
}

// --- Speeds and paces ---

float ConvertSpeed(int unit, float v) {
  // Returned early because codes 4 to 8 divide by the speed. Codes 0 to 3 are speeds and the rest
  // are seconds per distance: 2.5 m/s is 9 for code 1 (km/h) and 400 for code 5 (seconds per km).
  if (v == 0.0f) return 0.0f;
  switch (unit) {
    case 0: return v * 3600.0f / kMetresPerMile;
    case 1: return v * 3600.0f / 1000.0f;
    case 2: return v;
    case 3: return v * kYardsPerMetre;
    case 4: return kMetresPerMile / v;
    case 5: return 1000.0f / v;
    case 6: return 1.0f / v;
    case 7: return kMetresPerYard / v;
    case 8: return 500.0f / v;
    default: return v;
  }
}

std::string FormatSpeed(int unit, float metresPerSecond, bool withUnitName) {
  if (metresPerSecond == 0.0f) return {};
  const float shown = ConvertSpeed(unit, metresPerSecond);
  // Paces are written as a time span, speeds as a number with one decimal. A speed of 0 has
  // already returned the empty text, so no pace of zero is shown.
  std::string text = unit >= 4 && unit <= 8 ? FormatTimeSpanCompact(PaceSeconds(shown))
                                            : FormatLocaleNumber(shown, 1);
  if (withUnitName) text += " " + GetSpeedUnitName(unit);
  return text;
}

std::string GetSpeedUnitName(int unit) {
  // Indexed by the same codes as the switch in ConvertSpeed, so the two must change together.
  static const char* const kNames[] = {"mi/h", "km/h", "m/s", "yd/s", "/mi", "/km", "/m", "/yd", "/500m"};
  if (unit < 0 || unit >= static_cast<int>(std::size(kNames))) return {};
  return kNames[unit];
}

// --- Durations ---

std::string FormatDuration(const CTimeSpan& span, bool forceClock) {
  const std::int64_t seconds = span.GetTotalSeconds();
  if (g_currentProfile.UseSeconds) return FormatTimeSpan(seconds, !forceClock);
  // Without seconds a duration is rounded to its minute once, as the
  // editor's clock shows it: 59:40 reads "1:00" there and here, not "59 min.".
  const std::int64_t minutes = seconds < 0 ? -(RoundedToMinute(-seconds) / 60) : RoundedToMinute(seconds) / 60;
  if (minutes >= 60 || minutes <= -60 || forceClock) return FormatTimeSpan(seconds, false);
  return FillInt(IDS_DURATION_MINUTES, static_cast<int>(minutes));
}

std::string FormatWorkoutDuration(const CTimeSpan& span) {
  return FormatTimeSpan(span.GetTotalSeconds(), g_currentProfile.UseSeconds != 0);
}

std::string FormatDurationHours(const CTimeSpan& span) {
  const std::int64_t hours = span.GetTotalHours();
  // From 10 hours on the minutes are dropped: 10:45 reads "10 Hrs".
  if (hours > 9) return std::to_string(hours) + " Hrs";
  return FormatTimeSpan(span.GetTotalSeconds(), false);
}

std::string FormatShortDuration(const CTimeSpan& span) {
  const std::int64_t seconds = span.GetTotalSeconds();
  // An empty span gives no text. Below a minute only seconds are written, and full minutes omit
  // the seconds, so 60 reads "1 min".
  if (seconds == 0) return {};
  if (seconds < 60) return std::to_string(seconds) + " sec";
  // A rest of 90 seconds is "1 min 30 sec", never "1 min".
  std::string text = std::to_string(seconds / 60) + " min";
  if (seconds % 60 != 0) text += " " + std::to_string(seconds % 60) + " sec";
  return text;
}

std::string FormatDurationInWords(const CTimeSpan& span) {
  const bool seconds = g_currentProfile.UseSeconds != 0;
  // A negative span counts as 0.
  std::int64_t total = std::max<std::int64_t>(0, span.GetTotalSeconds());
  if (!seconds) total = RoundedToMinute(total);
  // The rounding comes before the split, so a carry reaches the hours. With seconds shown, 3725
  // splits into 1 h, 2 min and 5 sec.
  const std::int64_t hours = total / 3600, minutes = total / 60 % 60, rest = total % 60;
  std::string text;
  auto part = [&text](std::int64_t value, const char* unit) {
    if (!text.empty()) text += " ";
    text += std::to_string(value) + " " + unit;
  };
  if (hours != 0) part(hours, "h");
  // Zero minutes are written only when nothing else would be, so an empty span reads "0 min" while
  // 3600 seconds read "1 h" and 5 seconds read "5 sec".
  if (minutes != 0 || (hours == 0 && (!seconds || rest == 0))) part(minutes, "min");
  if (seconds && rest != 0) part(rest, "sec");
  return text;
}

// --- Weights ---

float ConvertWeight(int fromUnit, int toUnit, float value) {
  // Only the two pairs of pounds and kilograms convert. Equal units, or a unit code of 0 on either
  // side, return the value unchanged.
  if (fromUnit == kWeightPounds && toUnit == kWeightKilograms) return value / kPoundsPerKilogram;
  if (fromUnit == kWeightKilograms && toUnit == kWeightPounds) return value * kPoundsPerKilogram;
  return value;
}

// Weight_Unit is stored one below the unit code, so -1 means no unit and becomes 0. The clamp
// holds other stored values inside the known codes.
int GetSetWeightUnit(const CWorkoutSet& set) { return std::clamp<int>(set.Weight_Unit + 1, 0, kWeightKilograms); }

int GetSetWeightUnit(const CWorkoutSet& set, const CTypedName* exercise) {
  const int unit = GetSetWeightUnit(set);
  // The set's own unit wins. Only when it has none do the low two bits of the exercise's Name_Data
  // decide, and a value there other than pounds or kilograms also gives 0.
  if (unit != 0 || !exercise) return unit;
  const int own = static_cast<int>(exercise->Name_Data & 3);
  return own == kWeightPounds || own == kWeightKilograms ? own : 0;
}

float ConvertWeightToExerciseUnit(int fromUnit, LONG exerciseNameData, float value) {
  return ConvertWeight(fromUnit, static_cast<int>(exerciseNameData & 3), value);
}

int GetProfileDistanceUnit() {
  return g_currentProfile.PrefUnits == 1 ? kDistanceKm : kDistanceMiles;
}

int GetProfilePaceUnit() {
  const bool metric = g_currentProfile.PrefUnits == 1;
  const int chosen = g_currentProfile.PaceGraphUnit;
  // Metric units: km/h, m/s, per km, per m, per 500 m; the others miles and yards.
  const bool chosenMetric = chosen == 1 || chosen == 2 || chosen == 5 || chosen == 6 || chosen == 8;
  // The chosen unit is kept only if it fits the profile's system. With English units, 8 (per 500
  // m) counts as metric and gives way to 0 (mi/h).
  if (chosen >= 0 && chosen <= 8 && chosenMetric == metric) return chosen;
  return metric ? 1 : 0;  // km/h, mi/h
}

int GetProfileSetWeightUnit() {
  // One below the unit code, the form Weight_Unit has in a set; GetSetWeightUnit adds the 1 again.
  return (g_currentProfile.PrefUnits == 1 ? kWeightKilograms : kWeightPounds) - 1;
}

std::string GetWeightUnitText(int unit) {
  if (unit == kWeightPounds) return LoadResString(IDS_WEIGHT_UNIT_LB);
  if (unit == kWeightKilograms) return LoadResString(IDS_WEIGHT_UNIT_KG);
  return {};
}

std::string GetExerciseWeightUnitText(LONG exerciseNameData) {
  return GetWeightUnitText(static_cast<int>(exerciseNameData & 3));
}

std::string FormatBodyWeightNumber(float value) {
  // Rounded once, half away from zero, to the tenth or the whole the
  // setting asks for; a whole value keeps its ".0" with the decimal on, so
  // 69.0 kg reads the same in the editor, the Calendar and a printout.
  if (g_currentProfile.Use1DecWithBodyWeight)
    return FormatLocaleNumber(static_cast<float>(RoundFloatToInt(value * 10.0f)) / 10.0f, 1);
  return IntText(RoundFloatToInt(value));
}

namespace {

// A weight in kg (inKg) or lb in the preferred unit, unrounded: the text
// rounds once (151 lb is 68.49 kg: "68.5" or "68", never 68.5 rounded again
// to 69).
float PreferredWeightValue(float value, bool inKg) {
  if (inKg != IsMetric()) value = inKg ? value * kPoundsPerKilogram : value / kPoundsPerKilogram;
  return value;
}

// The health record's weight as entered (bits 16-30 of Health_Data, bit 31
// set for kg), else its Weight column, in the preferred unit.
float HealthWeightValue(DWORD healthData, float weightKg) {
  // The mask removes bit 31, the kilogram flag, which would otherwise be read as part of the
  // number. The 15 bits hold tenths: 1510 is 151.0, and the largest value is 3276.7. An entry of 0
  // falls back to the Weight column, which is in kilograms.
  const DWORD entered = (healthData >> 16) & 0x7FFF;
  if (entered != 0)
    return PreferredWeightValue(static_cast<float>(entered) / 10.0f, (healthData & 0x80000000u) != 0);
  return PreferredWeightValue(weightKg, true);
}

}  // namespace

std::string FormatWeight(float value, bool inKg, bool withUnit) {
  std::string text = FormatBodyWeightNumber(PreferredWeightValue(value, inKg));
  if (withUnit) text += " " + PreferredWeightLabel();
  return text;
}

std::string FormatHealthWeight(DWORD healthData, float weightKg, bool withUnit) {
  std::string text = FormatBodyWeightNumber(HealthWeightValue(healthData, weightKg));
  if (withUnit) text += " " + PreferredWeightLabel();
  return text;
}

std::string FormatHealthWeight(const CHealth& record, bool withUnit) {
  return FormatHealthWeight(record.Health_Data, record.Weight, withUnit);
}

// Rounds to the tenth without asking Use1DecWithBodyWeight, unlike FormatHealthWeight, and adds no
// unit.
std::string FormatHealthWeightExact(const CHealth& record) {
  const float value = HealthWeightValue(record.Health_Data, record.Weight);
  return FormatLocaleNumber(static_cast<float>(RoundFloatToInt(value * 10.0f)) / 10.0f, -1);
}

std::optional<float> ComputeHealthBmi(const CHealth& record) {
  // Written as a negated comparison so that a NaN weight is refused along with zero and negative
  // ones.
  if (!g_currentProfile.ShowBMI || !(record.Weight > 0.0f)) return std::nullopt;
  // The index is computed from the weight in the preferred unit after rounding to the tenth, the
  // same number FormatHealthWeightExact writes, and not from the raw kilograms.
  const float shown = static_cast<float>(RoundFloatToInt(HealthWeightValue(record.Health_Data, record.Weight) * 10.0f)) / 10.0f;
  return ComputeWeightBmi(shown, IsMetric(), g_currentProfile);
}

std::string FormatBodyWeight(float kg) {
  const bool metric = IsMetric();
  const float value = metric ? kg : kg * kPoundsPerKilogram;
  return FormatBodyWeightNumber(value) + " " + LoadResString(metric ? IDS_WEIGHT_KG : IDS_BODY_WEIGHT_LB);
}

const char* GetBodyMeasurementUnit() { return IsMetric() ? "cm" : "in"; }

std::string FormatBodyMeasurement(float value) {
  return FormatLocaleNumber(value, 0) + " " + GetBodyMeasurementUnit();
}

std::optional<float> ReadShownBodyMeasurement(const BLOBEX& blob, int measurement) {
  return ReadBodyMeasurementIn(blob, measurement, IsMetric());
}

// value is taken to be in the unit GetBodyMeasurementUnit names at the time of the call. A number
// read with ReadShownBodyMeasurement must therefore be written back under the same unit setting.
bool WriteShownBodyMeasurement(BLOBEX& blob, int measurement, float value) {
  return WriteBodyMeasurementIn(blob, measurement, value, IsMetric());
}

std::string FormatBodyWeightNonZero(float kg) {
  // Zero stands for no weight here and gives the empty text, where FormatBodyWeight would write it
  // out.
  if (kg == 0.0f) return {};
  return FormatBodyWeightNumber(IsMetric() ? kg : kg * kPoundsPerKilogram) + " " + PreferredWeightLabel();
}

// --- Other amounts ---

std::string FormatServingCount(float value) {
  // Only counts between 0 and 10 can show a fraction; 12.6 servings read "13".
  if (value > 0.0f && value < 10.0f) return FormatLocaleNumber(value, -1);
  return IntText(RoundFloatToInt(value));
}

std::string FormatCustomFieldText(DWORD nameFlags, const std::string& notes, float value) {
  constexpr std::size_t kMaxText = 127, kMaxList = 4095;
  if (nameFlags & 0x10) {
    // The value is the choice's number in the field's drop list, which
    // offers GetListItems. The range test also keeps a NaN or huge value
    // away from the integer conversion.
    CTypedName field;
    // A temporary field lends its GetListItems to the notes text, so the choices are split by the
    // same code as for a real field.
    field.Notes = Utf8Left(notes, kMaxList);
    std::vector<std::string> items;
    const int count = field.GetListItems(items);
    if (!(value >= 1.0f && value < static_cast<float>(count) + 1.0f)) return {};
    // Choices count from 1 and a fraction is dropped: with three items, 3.9 picks items[2], while
    // 4 has already returned the empty text.
    return Utf8Left(items[static_cast<std::size_t>(value) - 1], kMaxText);
  }
  // A zero is treated as not filled in unless flag 0x20 asks for it to be shown.
  if (value == 0.0f && !(nameFlags & 0x20)) return {};
  return Utf8Left(FormatNumberText("%g", static_cast<double>(value)), kMaxText);
}

std::string FormatCustomFieldText(const CTypedName& field, float value) {
  return FormatCustomFieldText(field.Name_Flags, field.Notes, value);
}

float ConvertWeightToExerciseUnit(int fromUnit, const CTypedName& exercise, float value) {
  return ConvertWeightToExerciseUnit(fromUnit, exercise.Name_Data, value);
}

std::string GetExerciseWeightUnitText(const CTypedName& exercise) {
  return GetExerciseWeightUnitText(exercise.Name_Data);
}

// Adding 0.5 makes the truncating cast round to the nearest inch for lengths of zero or more: 180
// cm give 70.87, then 71.37, then 71.
int CmToInches(float cm) { return static_cast<int>(cm * 0.3937 + 0.5); }
