// The rules behind the profile's option dialogs, without a window: the
// personal values My Profile checks and converts, the nutrients and blood
// markers a profile can track (by their bits), the body figures of the
// health calculators and the small range checks of the other options.
#pragma once

#include <optional>
#include <string>
#include <string_view>

class CUserProfile;

// --- My Profile ---

// The years a birth year may take in `currentYear`: [currentYear - 100,
// currentYear].
inline constexpr int kBirthYearSpan = 100;

// Checks a typed birth year. 0 (or empty, read as 0) gives the message
// "Please enter your birth year."; a two-digit year is expanded
// (ExpandTwoDigitYear); a year outside the span gives "Please enter a valid
// year.". "" and the four-digit year in *year when it is accepted.
std::string CheckBirthYear(int typed, int currentYear, int* year);

// Checks a weight typed in the display unit (english: pounds): 75-500 lb or
// 35-225 kg, both ends included. "" when accepted, else the message with the
// bounds and the unit.
std::string CheckBodyWeight(double value, bool english);

// Checks the two parts of a height (feet and inches, or metres and
// centimetres) and gives the height in centimetres in *heightCm. "" when
// accepted, else the message of the unit system.
std::string CheckBodyHeight(int first, int second, bool english, float* heightCm);

// The weight text of the weight edit: kg shown in the display unit (pounds
// when english), with one decimal in the locale format or rounded to a whole
// number; "" for 0.
std::string FormatBodyWeightText(float kg, bool english, bool oneDecimal);
// The same for a value already in the display unit.
std::string FormatDisplayWeightText(double value, bool oneDecimal);

// The height in the two parts the dialog shows: metres and centimetres, or
// feet and inches (CmToInches). Both 0 for a height of 0.
void SplitBodyHeight(float heightCm, bool english, int* first, int* second);
// Converts the two height parts when the units change (toMetric: feet and
// inches to metres and centimetres, else back).
void ConvertHeightParts(int first, int second, bool toMetric, int* newFirst, int* newSecond);

// --- Nutrients and blood markers ---

struct STrackedItem {
  const char* name;
  int bit;
};
// The nutrients in list order with their bits in "PrefNutrients".
inline constexpr STrackedItem kTrackedNutrients[] = {
    {"Total Carbs", 0},  {"Protein", 1},       {"Total Fat", 2},  {"Calcium", 12},
    {"Cholesterol", 6},  {"Fiber", 9},         {"Iron", 13},      {"Phosphorus", 7},
    {"Potassium", 8},    {"Saturated Fat", 3}, {"Sodium", 11},    {"Sugars", 10},
    {"Water", 31},
};
// The built-in blood markers (by name) with their bits in "PrefMarkers".
inline constexpr STrackedItem kBuiltinMarkers[] = {
    {"Albumin", 17},     {"BUN", 14},           {"Calcium", 19},     {"Chloride", 12},
    {"Cholesterol", 1},  {"Cholesterol (HDL)", 2}, {"Cholesterol (LDL)", 3}, {"CO2", 13},
    {"Creatinine", 15},  {"Estradiol", 6},      {"Globulin", 18},    {"Glucose", 0},
    {"Hematocrit", 8},   {"Hemoglobin", 7},     {"Insulin", 5},      {"Iron", 21},
    {"Phosphorus", 20},  {"Potassium", 10},     {"Sodium", 11},      {"Triglyceride", 4},
    {"Uric Acid", 16},   {"White Blood Count", 9},
};

// Whether a bit is set in a bit set of the settings (bit 31 included).
bool IsTrackedBit(int bits, int bit);
// The bit set with the bit set or cleared.
int SetTrackedBit(int bits, int bit, bool on);

// A user marker's list data: its typed-name Id with the top bit set; a new
// item has the top bit alone.
inline constexpr unsigned kUserMarkerFlag = 0x80000000u;
inline bool IsUserMarkerData(long long data) { return (static_cast<unsigned>(data) & kUserMarkerFlag) != 0; }
inline unsigned MakeUserMarkerData(unsigned id) { return id | kUserMarkerFlag; }

// --- Health calculators ---

// The body mass index as every window, chart, report and printout shows it:
// the weight in kilograms over the square of the height in metres, rounded
// half away from zero to one decimal (83.6 kg at 178 cm, 26.385, is 26.4);
// 0 when the weight or the height is 0 or less.
double ComputeShownBmi(double weightKg, double heightCm);

// The BMI shown beside a weight typed or shown in the profile's unit (the
// health editor's figure, a stored weighing's): the shown BMI of the weight
// for the profile; none when the profile lacks a gender, height, weight or
// birth year, or the weight lies outside 35-225 kg (75-500 lb).
std::optional<float> ComputeWeightBmi(float shownWeight, bool metric, const CUserProfile& profile);

// The classes of a body mass index.
enum EBmiClass : int { kBmiUnderweight = 0, kBmiNormal = 1, kBmiOverweight = 2, kBmiObese = 3 };
// The class of a shown BMI (ComputeShownBmi): underweight below 18.5, normal
// below 25, overweight below 30, else obese.
EBmiClass GetBmiClass(double shownBmi);
// The class of a shown BMI with its leading blank: " (Underweight)",
// " (Normal)", " (Overweight)" or " (Obese)".
const char* GetBmiClassText(double shownBmi);

struct SLeanFigures {
  double lbm = 0;    // lean body mass, display unit
  double bf = 0;     // body fat, display unit
  int percent = 0;   // body fat in percent of the weight
};
struct SBodyFigures {
  bool valid = false;  // false when the weight or the height is 0
  double bmi = 0;      // the shown BMI (ComputeShownBmi)
  double weight = 0;   // in the display unit
  // A man's formula or a woman's: none without a gender.
  std::optional<SLeanFigures> lean;
};
// The figures for weightKg and heightCm; gender 1 a man, any other given
// value a woman (as the energy need takes it). Nothing is computed (valid
// false) when the weight or the height is 0 or less; no lean body mass and
// body fat without a gender.
SBodyFigures ComputeBodyFigures(float weightKg, float heightCm, std::optional<int> gender, bool english);

// The BMI result: "Based on your weight and height, your BMI is <b>22.9
// (Normal)</b>.", with "-" and no class when the figures are not valid.
std::string FormatBmiText(const SBodyFigures& figures);
// The lean body mass result, with one decimal or whole numbers; "-" for each
// figure when not valid or known, and a word that the gender is needed where
// only it is missing.
std::string FormatLbmText(const SBodyFigures& figures, bool english, bool oneDecimal);

// --- Other options ---

// A synchronisation period typed in its combo: 1-36 when the text (at most 7
// characters) is all digits, else 0.
int ParseSyncPeriod(const std::string& text);
// An energy adjustment percent: -100..100.
inline bool IsValidEnergyAdjustment(int percent) { return percent >= -100 && percent <= 100; }
