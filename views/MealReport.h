// The meals report's rows without a window: its four layouts ("All Meals",
// "Calorie Intake and Expenditure", "Daily Nutrients", "Nutrient Summary")
// read the current profile's meals of a period and give their rows as texts
// by column with each row's item data, grouped by day so that the list can
// put the days oldest or newest first while a day's rows keep their order.
// Energies are in the profile's unit (kJ: x 4.184, rounded).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/records/MealItem.h"
#include "platform/Time.h"
#include "platform/WinTypes.h"

class BLOBEX;
class CZynDatabase;

// The layouts (the report descriptor's kind).
inline constexpr int kMealReportAllMeals = 0;
inline constexpr int kMealReportIntake = 1;
inline constexpr int kMealReportDailyNutrients = 2;
inline constexpr int kMealReportNutrientSummary = 3;
inline constexpr int kMealReportLayoutCount = 4;

// Item data of the "All Meals" rows.
inline constexpr std::int64_t kMealRowMeal = 0;
inline constexpr std::int64_t kMealRowItem = 1;  // a food item or an extra row
inline constexpr std::int64_t kMealRowTotal = 2;
inline constexpr std::int64_t kMealRowDailyTotal = 3;

// Marks of the "Nutrient Summary" rows (item data: mark << 16 | nutrient).
inline constexpr int kNutrientMarkNone = 0;
inline constexpr int kNutrientMarkBelowMinimum = 1;
inline constexpr int kNutrientMarkAboveMaximum = 2;

// The nutrients the reports show, in their display order (carbohydrates,
// protein, fat, calcium, cholesterol, fiber, iron, phosphorus, potassium,
// saturated fat, sodium, sugars), kept when their bit is set in the mask.
std::vector<int> GetShownMealNutrients(std::int32_t prefNutrients);

// A heading with the unit of the figures under it: "Total Carbs (g)",
// "Carbs (g)" (short), "BMR (kJ)"; the title alone without a unit.
std::string HeadingWithUnit(const std::string& title, const std::string& unit);
// A nutrient's heading: its long or short name with its unit.
std::string MealNutrientHeading(int nutrient, bool shortName);

struct SMealReportColumn {
  std::string title;
  int format;  // LVCFMT_LEFT or LVCFMT_CENTER
  int width;
};
// The layout's columns for the current profile's shown nutrients (an
// unknown layout has none).
std::vector<SMealReportColumn> GetMealReportColumns(int layout);
// The width of the nutrient columns of "Daily Nutrients": 110 when the
// profile shows percentages of daily values, else 70.
int GetDailyNutrientColumnWidth();

struct SMealReportRow {
  std::vector<std::string> cells;  // by column; missing ones are empty
  std::int64_t data = 0;           // the item data
};
using SMealReportDay = std::vector<SMealReportRow>;

// The layout's rows over the current profile's meals from the start of
// from's day up to `to` (a meal at exactly `to` counts). "Nutrient Summary"
// gives one group; without meals every layout gives none.
std::vector<SMealReportDay> BuildMealReport(CZynDatabase& database, int layout, const CTime& from,
                                            const CTime& to);

// One day of "Calorie Intake and Expenditure", in the display unit.
struct SIntakeFigures {
  int bmr = 0;
  int workouts = 0;
  int allowed = 0;
  int meals = 0;
  int net = 0;
};
// meals and need in the display unit, the workouts' and the diet goal's
// daily change in kcal (converted here for a kJ profile).
SIntakeFigures ComputeIntakeFigures(int meals, int need, int workoutKcal, int goalKcal,
                                    bool kilojoules);

// The "Nutrient Summary" rows from the period's nutrient sums and its number
// of days with meals, measured against a diet-plan blob (empty: no plan).
// Without a plan (or with a plan index outside the plan table, or an energy
// target of 0) the macronutrients have no Required; a Required of 0 leaves
// Required and Actual empty.
std::vector<SMealReportRow> BuildNutrientSummaryRows(const float (&sums)[kMealNutrientCount],
                                                     int days, const BLOBEX& plan);
