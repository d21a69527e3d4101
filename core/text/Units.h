// Units and amount texts: conversions between the units the records store
// (metres, metres per second, kilograms, kcal, seconds) and the units the
// current profile prefers, and the texts the diary shows for them. They read
// the display settings of g_currentProfile; numbers get the user's decimal
// separator through FormatLocaleNumber.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Time.h"
#include "platform/WinTypes.h"

class BLOBEX;
class CHealth;
class CTypedName;
class CWorkoutSet;

// --- Conversion constants (single precision unless noted) ---

inline constexpr float kPoundsPerKilogram = 2.20459f;
inline constexpr float kKilojoulesPerKcal = 4.184f;
inline constexpr float kMilesPerKilometre = 0.6213712f;
inline constexpr double kMilesPerMetreTotal = 0.000621371;  // the running total
inline constexpr float kMetresPerMile = 1609.344f;          // speeds and paces
inline constexpr float kFeetPerMetre = 3.28084f;
inline constexpr float kYardsPerMetre = 1.0936133f;
inline constexpr double kYardsPerMetreTotal = 1.09361;  // the running total
inline constexpr float kMetresPerYard = 0.9144f;        // pace per yard
inline constexpr float kFeetPerMile = 5280.0f;
inline constexpr float kYardsPerMile = 1760.0f;
inline constexpr float kYardsPerKilometre = 1093.61328125f;

// Distance unit codes.
enum : int { kDistanceMiles = 0, kDistanceKm = 1, kDistanceMetres = 2, kDistanceFeet = 3, kDistanceYards = 4 };
// Weight unit codes (an exercise keeps its unit in bits 0-1 of Name_Data).
enum : int { kWeightPounds = 1, kWeightKilograms = 2 };

// --- Nutrients ---

struct SNUTRIENTINFO {
  const char* longName;
  const char* shortName;
  const char* key;
  const char* unit;
  int baseDailyValue;  // -1: none
  int dailyValue;      // the base scaled to the diet plan's energy target
  int flags;           // kNutrientDecimals, kNutrientScalesWithEnergy
};

inline constexpr int kNutrientDecimals = 1;          // amounts may have decimals
inline constexpr int kNutrientScalesWithEnergy = 2;  // daily value scales with the energy target
inline constexpr int kNutrientCount = 14;
inline constexpr int kNutrientWater = 31;  // counted in glasses; no table row

// Indexed by nutrient number; every 14-float nutrient array uses this order.
extern SNUTRIENTINFO g_nutrientTable[kNutrientCount];

// True when x shows no tenth (x x 10, rounded, is a multiple of 10).
bool HasNoTenths(float x);

// --- Energy ---

// 4 x carbs + 4 x protein + 9 x fat kcal, in the profile's energy unit,
// rounded.
int CalcEnergyFromMacros(float carbs, float protein, float fat);

// The shares in percent of the energy from carbohydrate, protein and fat,
// from their grams at 4, 4 and 9 kcal a gram: the one rule of the meal
// editor's pie, the meal's printout, the Summary and the shares chart, so a
// meal shows the same shares everywhere. All 0 when the grams give no energy.
struct SMacroShares {
  float carbs = 0;
  float protein = 0;
  float fat = 0;
  float kcal = 0;  // the energy the shares are of
};
SMacroShares CalcMacroShares(float carbs, float protein, float fat);
float KcalToEnergyUnit(float kcal);
int KcalToEnergyUnitRounded(int kcal);
// Whole kcal as shown in kcal, or in kJ (kilojoules): x 4.184 worked out
// exactly and rounded half away from zero, so 15769 kcal (65977.496 kJ) read
// 65977 in every place, never 65978 as a single-precision product gives it.
int KcalToEnergyRounded(int kcal, bool kilojoules);
std::string GetEnergyUnitLabel();  // "kJ" or "Calories"

// The diet plan's daily energy target in kcal (word 32 of the diet-plan
// settings row); the default plan's 2000 before the plan is loaded.
int GetDietPlanEnergyTarget();
// Scales the daily values of the rows that follow the energy target to the
// diet plan's target, or to the given one.
void UpdateNutrientDailyValues();
void UpdateNutrientDailyValues(int energyTarget);

// A nutrient amount's share of its daily value in percent, as every place
// shows it: the amount to the thousandth times 100 over the daily value,
// rounded half away from zero (79.5 g of 300 g are 27 %, 2.1 g of 20 g 11 %),
// worked out in whole numbers so that no binary fraction tips a half. False
// when the daily value is not positive.
bool PercentOfDailyValue(float value, int dailyValue, int& percent);
// "1.3 g", "150 mg", "1.5 glasses"; with the profile's %DV setting and a
// row with a daily value " (20% DV)" follows. dailyValueOverride: 0 the
// row's daily value, -1 no percentage, else the daily value to use. An
// unknown nutrient gives "".
std::string FormatNutrientAmount(int nutrient, float value, int dailyValueOverride = 0);
// "1.3 g/2%": the number and unit as FormatNutrientAmount writes them, the
// share of the daily value short.
std::string FormatNutrientAmountShort(int nutrient, float value);
// The number alone: "1.3", "46".
std::string FormatNutrientValue(int nutrient, float value);

// --- Distances ---

float ConvertDistanceToMeters(float value, int unit);
// The value in km for a metric profile, else in miles.
float ConvertDistanceToPreferredUnit(int unit, float value);
// The running distance total of the workout totals pass, in metres (0 until
// the views fill it), and that total in a unit.
extern double g_distanceTotalMetres;
double GetDistanceTotalInUnit(int unit);
// The preferred distance unit: "km" or "mi".
std::string GetDistanceUnitText();
// The distance-unit names by unit code: "mi", "km", "m", "f", "yd".
const std::vector<std::string>& GetDistanceUnitNames();
// The name of a unit code; "" outside the list.
std::string GetDistanceUnitName(int index);
// decimals: -1 by the profile (two with Use2DecWithDist, else one, whole
// values without), 0 a rounded whole number, else FormatLocaleNumber's
// precision. unitNameIndex -1: no unit name.
std::string FormatDistance(int decimals, double value, int unitNameIndex);
// The precision FormatDistance gives a distance by a profile's "two
// decimals with distance" setting: -2 with it ("8.35", "29.90"), else -1
// ("8.3", "29.9"), whole values without decimals. The viewer, which reads
// the setting from the diary's profile, formats its distances with it.
int DistanceDecimals(bool twoDecimals);
// A workout keeps the distance unit it was entered in; every window, list,
// printout and export shows it in the profile's unit system. The unit code
// it is shown in: its own when that is of the profile's system, else the
// counterpart there (km and mi for each other, m and yd for each other, ft
// as m); for a record stored without one (-1) the profile's
// (GetProfileDistanceUnit), the unit ConvertDistanceToPreferredUnit takes it
// to be in.
int ShownDistanceUnit(int distanceUnit);
// The distance in that unit: 8.5 km are 5.28 mi in English units.
double ShownDistance(float distance, int distanceUnit);
// The one text of a workout's distance, in that unit with the profile's
// decimals: "8.5 km", "5.28 mi", "1500 m", "1640.4 yd". withUnit false:
// the number alone.
std::string FormatShownDistance(float distance, int distanceUnit, bool withUnit = true);
// The pace or speed unit a workout's pace is shown in, by the same rule:
// its own in the profile's system, else the counterpart (mi/h and km/h,
// yd/s and m/s, per mi and per km, per yd and per m); per 500 m, the
// rower's measure, in both; -1 stays -1.
int ShownPaceUnit(int paceUnit);

// --- Heights, temperatures and heart rates ---

// A workout's ascent and a lap's altitude and ascent are stored in metres
// whatever the profile's units, and shown and typed in the profile's height
// unit: "m" for a metric profile, else "ft".
std::string GetHeightUnitText();
// A height with its unit: "240 m", "787 ft".
std::string FormatHeight(int value, bool metric);
// A workout's ascent as the record keeps it: whole metres, and for an ascent
// typed in feet the step (-2 to 2) from the feet those metres show to the
// feet typed. 100 ft are kept as 30 m and step 2 (30 m show as 98 ft), and
// come back as 100 ft; a reader that knows only the metres reads 30 m. No
// metres and no step: no ascent.
struct SKeptHeight {
  int metres = 0;
  int feetStep = 0;
  bool operator==(const SKeptHeight&) const = default;
};
// A height in the profile's height unit: the metres, or the feet they make,
// rounded, and the step: 240 m are 787 ft; 30 m with step 2 are 100 ft.
int ShownHeight(const SKeptHeight& height);
// Metres with their fraction (a lap's, from a file) in the profile's height
// unit, rounded: 30.48 m are 30 m or 100 ft.
int ShownHeight(double metres);
// What a height field holds after the user left it with `shown` in it:
// `stored` itself while it still shows that value, else the typed value:
// metres as typed, feet as the whole metres nearest and the step back to the
// feet typed. Beyond the record's 16 bits it is held at the end it passed.
SKeptHeight HeightFromShown(int shown, const SKeptHeight& stored);
// Whole feet (typed, or a file's) as kept: the whole metres nearest, held
// within the record's 16 bits, and the step back to those feet.
SKeptHeight HeightFromFeet(int feet);
// The same height in the profile's height unit before any rounding, for
// totals: feet typed are those feet, metres are metres x 3.28084 feet.
double ExactShownHeight(const SKeptHeight& height);
// A workout's ascent in the profile's height unit with that unit: "240 m",
// "787 ft", "100 ft".
std::string FormatAscent(const SKeptHeight& ascent);
// A workout's temperature is stored in whole degrees Celsius whatever the
// profile's units (the signed top byte of Weather), and shown and typed in
// the profile's unit: "°C" (string 530) for a metric profile, else "°F"
// (string 531).
std::string GetTemperatureUnitText();
// A workout's temperature as the record keeps it: whether it has one (0 °C
// is a temperature: freezing), the whole degrees Celsius, and for one typed
// in Fahrenheit the step (-1 to 1) from the Fahrenheit those degrees show to
// the one typed: 65 °F are kept as 18 °C and step 1 (18 °C show as 64 °F).
struct SKeptTemperature {
  bool present = false;
  int celsius = 0;
  int fahrenheitStep = 0;
  bool operator==(const SKeptTemperature&) const = default;
};
// A kept temperature in the profile's unit: the degrees Celsius, or the
// Fahrenheit they make, rounded half away from zero, and the step: 18 °C
// are 64 °F; -5 °C are 23 °F; 18 °C with step 1 are 65 °F.
int ShownTemperature(const SKeptTemperature& temperature);
// A temperature typed, or read from a file, in Fahrenheit: the whole
// degrees Celsius nearest, held within the stored byte, and the step back.
SKeptTemperature TemperatureFromFahrenheit(int fahrenheit);
// One in whole degrees Celsius, held within the stored byte.
SKeptTemperature TemperatureFromCelsius(int celsius);
// What a temperature field holds after the user left it: none for an empty
// field, `stored` itself while it still shows that value, else the value
// typed in the profile's unit.
SKeptTemperature TemperatureFromShown(std::optional<int> shown, const SKeptTemperature& stored);
// A kept temperature in the profile's unit with that unit: "18 °C", "65 °F",
// "32 °F"; "" for none.
std::string FormatTemperature(const SKeptTemperature& temperature);
// A body fat share to its tenth, as typed: "21.5 %".
std::string FormatBodyFat(float percent);
// A heart rate with its unit: "62 bpm".
std::string FormatHeartRate(int bpm);
// A blood pressure with its unit: "120/80 mmHg".
std::string FormatBloodPressure(int systolic, int diastolic);
// A blood marker's value with its unit, the number in its shortest form
// (FormatLocaleNumber's precision 0): "190 mg/dL", "4.2 mmol/L"; a marker
// without a unit (the user's own: they are named, never given a unit) is
// the bare number.
std::string FormatBloodMarker(float value, const char* unit);
// The blood markers of a record as the Journal, the printout and the CSV
// export list them, each with its value's text (FormatBloodMarker): first
// the user's own in stored order, those whose name `userName` finds (a
// definition gone leaves its value out), then the built-in markers with a
// value, in the marker table's order, each with the unit it was typed in.
// Values that are not numbers are left out.
struct SShownMarker {
  std::string name;
  std::string value;
};
std::vector<SShownMarker> ListBloodMarkers(
    const BLOBEX& blob, const std::function<bool(std::uint16_t id, std::string& name)>& userName);

// --- Speeds and paces (codes 0-3 speeds, 4-8 paces in seconds) ---

float ConvertSpeed(int unit, float metresPerSecond);
std::string FormatSpeed(int unit, float metresPerSecond, bool withUnitName);
std::string GetSpeedUnitName(int unit);  // "mi/h" ... "/500m"; "" for others

// --- Durations ---

std::string FormatDuration(const CTimeSpan& span, bool forceClock = false);
// A workout's duration in one form wherever a list, the Journal or the
// Calendar shows it, the form its editor's field shows: h:mm, rounded to
// the minute ("0:42", "1:32"), or h:mm:ss with the profile's seconds.
std::string FormatWorkoutDuration(const CTimeSpan& span);
std::string FormatDurationHours(const CTimeSpan& span);
// A rest or recovery: "" for 0, "45 sec", "2 min", and "1 min 30 sec" for
// one that is not whole minutes.
std::string FormatShortDuration(const CTimeSpan& span);
// A duration inside a sentence, each part with its unit: "2 h 28 min",
// "3 h", "42 min", "0 min"; rounded to the minute as the clock shows it
// without seconds, "2 h 28 min 5 sec" with the profile's seconds.
std::string FormatDurationInWords(const CTimeSpan& span);

// --- Lengths ---

// Whole inches of a length in centimetres: the whole part of
// (cm x 0.3937 + 0.5).
int CmToInches(float cm);

// --- The units a new record starts with ---
// A new workout's distance unit: km for a metric profile, else miles.
int GetProfileDistanceUnit();
// A new workout's pace unit: the profile's pace unit for charts
// ("PaceGraphUnit") when it chose one (0-8), else km/h for a metric profile
// and mi/h for the others.
int GetProfilePaceUnit();
// A new exercise set's Weight_Unit: 1 (kg) for a metric profile, else 0 (lb).
int GetProfileSetWeightUnit();

// --- Weights ---

float ConvertWeight(int fromUnit, int toUnit, float value);
// The unit code of a set's weights (kWeightPounds, kWeightKilograms), 0 for a
// set stored without one. A set stores its unit one below the code
// (Weight_Unit 0 lb, 1 kg, -1 none): every reader of it goes through here.
int GetSetWeightUnit(const CWorkoutSet& set);
// The same, or for a set without one the unit of its exercise (bits 0-1 of
// the exercise's Name_Data; 0 when it has none either, or no exercise given).
int GetSetWeightUnit(const CWorkoutSet& set, const CTypedName* exercise);
// Into an exercise's unit (bits 0-1 of its Name_Data).
float ConvertWeightToExerciseUnit(int fromUnit, LONG exerciseNameData, float value);
std::string GetWeightUnitText(int unit);  // "lb", "kg", ""
std::string GetExerciseWeightUnitText(LONG exerciseNameData);
float ConvertWeightToExerciseUnit(int fromUnit, const CTypedName& exercise, float value);
std::string GetExerciseWeightUnitText(const CTypedName& exercise);
// Every body weight the diary shows or prints (the Calendar, the Journal,
// the lists, the Summary, the printouts) follows one rule, the profile's
// Use1DecWithBodyWeight: with it exactly one decimal ("69.0", "68.5"),
// without it rounded half away from zero to a whole ("69"). The number of
// a weight already in the preferred unit, without a unit:
std::string FormatBodyWeightNumber(float value);
// A weight in kg (inKg) or lb, converted to the preferred unit and shown by
// FormatBodyWeightNumber (one rounding).
std::string FormatWeight(float value, bool inKg, bool withUnit);
// A health record's weight: as entered (Health_Data bits 16-30 = value x 10,
// bit 31 = entered in kg), else its Weight column (kg).
std::string FormatHealthWeight(DWORD healthData, float weightKg, bool withUnit);
std::string FormatHealthWeight(const CHealth& record, bool withUnit);
// The same weight to its tenth whatever the display setting ("68.4",
// "69"), without a unit: the CSV export's column, where a file keeps what
// was typed.
std::string FormatHealthWeightExact(const CHealth& record);
// The BMI shown beside a stored weighing wherever it is shown (the health
// editor on opening it, the Journal's weight line, the printout): that of
// the weight as the editor shows it, to the tenth in the profile's unit
// (ComputeWeightBmi); none without a weight, without the profile's body
// data, or when the profile does not show BMIs.
std::optional<float> ComputeHealthBmi(const CHealth& record);
// A body weight in kg in the preferred unit (the Calendar's, the weekly
// change's, the Summary's): "68.5 kg", "70.0 kg", "154.3 lb" with one
// decimal; "69 kg", "154 lb" without.
std::string FormatBodyWeight(float kg);
// "" for 0, else as FormatBodyWeight.
std::string FormatBodyWeightNonZero(float kg);
// The unit body measurements are entered and shown in: "cm" with metric
// units, else "in".
const char* GetBodyMeasurementUnit();
// A body measurement (ReadShownBodyMeasurement's) with its unit, as the
// health editor, the Journal and the printout show it: every decimal it
// holds ("81.5 cm", "29.13 in", "32 in").
std::string FormatBodyMeasurement(float value);
// Measurement 0-9 of a record's blob in that unit (ReadBodyMeasurementIn).
std::optional<float> ReadShownBodyMeasurement(const BLOBEX& blob, int measurement);
// Writes measurement 0-9 typed in that unit (WriteBodyMeasurementIn).
bool WriteShownBodyMeasurement(BLOBEX& blob, int measurement, float value);

// --- Other amounts ---

std::string FormatServingCount(float value);
// A custom field's value: a list field (Name_Flags 0x10) shows choice number
// value of its Notes (its non-empty lines, counted from 1, as the field's
// drop list offers them), others "%g" (or "" for 0 unless Name_Flags has
// 0x20). At most 127 characters.
std::string FormatCustomFieldText(DWORD nameFlags, const std::string& notes, float value);
std::string FormatCustomFieldText(const CTypedName& field, float value);
