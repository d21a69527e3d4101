/*
 * Turns the stored meals and workouts of a period into text rows for the four report layouts, with
 * no window involved. BuildMealReport picks a builder, which reads records in date order and
 * gathers them by calendar day into one group per day; the summary folds its days into a single
 * group. "All Meals" walks the meals itself, while the other three start from the per-day sums of
 * SumDays. Units, shown nutrients and the diet plan come from global profile state, so
 * GetMealReportColumns must run under the same profile for its heads to line up with the cells.
 */
#include "views/MealReport.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <limits>
#include <optional>
#include <utility>

#include "controls/ReportList.h"
#include "core/food/DietPlanValues.h"
#include "core/system/GlobalState.h"
#include "core/food/EnergyNeed.h"
#include "core/text/LocaleFormat.h"
#include "core/records/Meal.h"
#include "core/db/MealRS.h"
#include "core/text/NumberHelpers.h"
#include "core/profile/ProfileSettings.h"
#include "core/db/TypedName.h"
#include "core/text/Units.h"
#include "core/profile/UserProfile.h"
#include "core/text/ViewHelpers.h"
#include "core/records/Workout.h"
#include "core/db/WorkoutRS.h"
#include "core/doc/ZynDoc.h"
#include "diet/foods/CustomFoodRecord.h"
#include "resources/Resource.h"
#include "resources/StringTable.h"

namespace {

// Each entry is both a bit position in the preference mask and an index into arrays of
// kMealNutrientCount values, so it must stay below that count. Indices 4 and 5 are absent, so
// those two bits of the mask have no effect.
constexpr std::array<int, 12> kDisplayOrder = {0, 1, 2, 12, 6, 9, 13, 7, 8, 3, 11, 10};

bool UsesKilojoules() { return g_currentProfile.EnergyUnit == 1; }

// Converts first and rounds once: 100.4 kcal becomes 420.07 and then 420 kJ, whereas rounding to
// 100 first would give 418.
int ToDisplayUnit(float kcal) {
  return RoundFloatToInt(UsesKilojoules() ? kcal * kKilojoulesPerKcal : kcal);
}

std::string IntText(int value) { return std::to_string(value); }

// The energy unit of the meals' figures (1: kJ).
int EnergyUnit() { return UsesKilojoules() ? 1 : 0; }

// Reads the current profile's meals from the start of from's day up to and
// including `to`, one call each, the read closed at the end.
template <typename OnMeal>
void ForEachMeal(CZynDatabase& database, const CTime& from, const CTime& to, OnMeal onMeal) {
  CMealRS rs(database);
  CMeal meal;
  // Stopping at the first meal after `to` relies on the records coming in date order. The same
  // CMeal is refilled for each call, so onMeal must copy whatever it wants to keep.
  for (BOOL ok = rs.FindFirstMealFromDay(from, meal); ok && !(to < meal.Date);
       ok = rs.ReadMealByDateNext(meal)) {
    onMeal(meal);
  }
  rs.Close();
}

// Columns 0..first-1 empty, then one cell per shown nutrient.
class CRowBuilder {
 public:
  // The preference mask is read once here, so the rows of one builder all have the same width.
  explicit CRowBuilder(int nutrientColumn)
      : m_shown(GetShownMealNutrients(g_currentProfile.PrefNutrients)),
        m_first(nutrientColumn) {}

  // With nutrientColumn 5 and three shown nutrients a row gets 8 cells, and entry i of the shown
  // list sits in cell 5 + i. Sizing the row up front lets callers assign cells by index and leave
  // the others blank.
  SMealReportRow Make(std::int64_t data) const {
    SMealReportRow row;
    row.data = data;
    row.cells.resize(static_cast<std::size_t>(m_first) + m_shown.size());
    return row;
  }
  // values is indexed by nutrient, not by column; m_shown maps one to the other.
  void SetNutrients(SMealReportRow& row, const float (&values)[kMealNutrientCount],
                    bool withUnit) const {
    for (std::size_t i = 0; i < m_shown.size(); ++i) {
      const int n = m_shown[i];
      row.cells[m_first + i] = withUnit ? FormatNutrientAmount(n, values[n])
                                        : FormatNutrientValue(n, values[n]);
    }
  }
  // The cell of nutrient n, or null when it is not shown.
  std::string* Cell(SMealReportRow& row, int n) const {
    // The pointer leads into row.cells, so it holds only until that vector is resized or the row
    // goes away.
    for (std::size_t i = 0; i < m_shown.size(); ++i)
      if (m_shown[i] == n) return &row.cells[m_first + i];
    return nullptr;
  }

 private:
  std::vector<int> m_shown;
  std::size_t m_first;
};

// ---- "All Meals" ------------------------------------------------------------------------

constexpr int kAllMealsNutrientColumn = 5;

// Appends one meal's rows in a fixed order: the meal itself, its food items, a row for each food
// group with servings, then the extra energy. The caller adds the meal's Total row afterwards.
void AddMealRows(CZynDatabase& database, CMeal& meal, bool firstOfDay, const CRowBuilder& rows,
                 SMealReportDay& day) {
  SMealReportRow mealRow = rows.Make(kMealRowMeal);
  // Later meals of the day leave this cell blank, so the date heads its group once.
  if (firstOfDay) mealRow.cells[0] = FormatShortDate(meal.Date);
  mealRow.cells[1] = FormatTimeOfDayShort(meal.Date);
  // An unknown type leaves the Items cell empty instead of indexing past the name table.
  if (meal.Type >= 0 && meal.Type <= 15 &&
      static_cast<std::size_t>(meal.Type) < g_mealTypeNames.size())
    mealRow.cells[2] = g_mealTypeNames[static_cast<std::size_t>(meal.Type)];
  day.push_back(std::move(mealRow));

  if (meal.Meal_Item_Count != 0) {
    CMealItemRS items(database);
    CMealItem item;
    // Items are tied to their meal by carrying exactly its date and time, so the read ends at the
    // first item with a different one.
    for (BOOL ok = items.FindMealItemsOnDate(meal.Date, item); ok && item.Date == meal.Date;
         ok = items.ReadMealItemNext(item)) {
      SMealReportRow row = rows.Make(kMealRowItem);
      row.cells[2] = item.GetFoodText();
      row.cells[3] = item.GetAmountText();
      row.cells[4] = IntText(KcalToEnergyUnitRounded(item.Calories));
      float values[kMealNutrientCount];
      // values is used only when GetNutrientValues succeeds; otherwise the nutrient cells stay
      // empty rather than showing zeros.
      if (GetNutrientValues(item.Nutrients, values)) rows.SetNutrients(row, values, false);
      day.push_back(std::move(row));
    }
    items.Close();
  }

  float servings[kMealFoodGroupCount];
  // One call gives both kinds of extras: the servings by food group in the array, and the extra
  // energy as the return value, used after the loop.
  const float extra = meal.GetFoodGroupServings(servings);
  for (int g = 0; g < kMealFoodGroupCount; ++g) {
    const float count = servings[g];
    if (count == 0.0f) continue;
    const SMEALFOODGROUP& group = g_mealFoodGroups[g];
    SMealReportRow row = rows.Make(kMealRowItem);
    char text[128];
    std::snprintf(text, sizeof text, "Extra %s", g_foodGroupShortNames[g]);
    row.cells[2] = text;
    // Every count is a value here: no marker stands for "none".
    row.cells[3] = FormatQuantity(count, 1, std::numeric_limits<double>::quiet_NaN()) + " " +
                   (count > 1.0f ? "servings" : "serving");
    // The group's energy is for one serving in kcal, so it is multiplied by the count before the
    // conversion and the rounding.
    row.cells[4] = IntText(ToDisplayUnit(group.Energy * count));
    // The group holds its energy split by source, so grams follow from 4 kcal per gram for
    // carbohydrates and protein and 9 for fat: 60 kcal from carbs at 2 servings is 120 / 4 = 30 g.
    const std::pair<int, float> grams[] = {{kNutrientCarbs, group.FromCarbs * count / 4.0f},
                                           {kNutrientProtein, group.FromProt * count / 4.0f},
                                           {kNutrientFat, group.FromFat * count / 9.0f}};
    // A macronutrient that is not shown has no cell, and its grams are simply dropped.
    for (const auto& [n, value] : grams)
      if (std::string* cell = rows.Cell(row, n)) *cell = FormatNutrientValue(n, value);
    day.push_back(std::move(row));
  }

  if (extra != 0.0f) {
    // Kept in the unit the user typed it in, as the meal's total adds it.
    SMealReportRow row = rows.Make(kMealRowItem);
    char text[64];
    std::snprintf(text, sizeof text, "Extra %s",
                  LoadResString(UsesKilojoules() ? IDS_ENERGY_KJ : IDS_ENERGY_CAL).c_str());
    row.cells[2] = text;
    row.cells[4] = IntText(RoundFloatToInt(extra));
    day.push_back(std::move(row));
  }
}

std::vector<SMealReportDay> BuildAllMeals(CZynDatabase& database, const CTime& from,
                                          const CTime& to) {
  std::vector<SMealReportDay> days;
  const CRowBuilder rows(kAllMealsNutrientColumn);
  CTime dayDate;
  CMealEnergyTotal dayEnergy;
  float dayNutrients[kMealNutrientCount] = {};
  // Appends to the last group, so it must run before a new group is added and before the running
  // sums are cleared.
  auto closeDay = [&] {
    SMealReportRow total = rows.Make(kMealRowDailyTotal);
    total.cells[1] = "Daily Total";
    total.cells[4] = IntText(dayEnergy.Rounded());
    rows.SetNutrients(total, dayNutrients, false);
    days.back().push_back(std::move(total));
  };
  ForEachMeal(database, from, to, [&](CMeal& meal) {
    // dayDate is the time of the day's first meal. The empty test comes first because dayDate
    // means nothing before the first meal.
    const bool newDay = days.empty() || CompareTimeDates(meal.Date, dayDate) != 0;
    if (newDay) {
      if (!days.empty()) closeDay();
      days.emplace_back();
      dayDate = meal.Date;
      dayEnergy = CMealEnergyTotal();
      for (float& v : dayNutrients) v = 0.0f;
    }
    meal.ComputeTotals(database);
    AddMealRows(database, meal, newDay, rows, days.back());

    SMealReportRow total = rows.Make(kMealRowTotal);
    total.cells[2] = "Total";
    // Add does two jobs: it returns the figure shown for this meal and adds the meal to the day's
    // energy that closeDay prints.
    total.cells[4] = IntText(dayEnergy.Add(meal, EnergyUnit()));
    float nutrients[kMealNutrientCount];
    meal.GetTotalNutrients(nutrients);
    rows.SetNutrients(total, nutrients, false);
    days.back().push_back(std::move(total));
    for (int n = 0; n < kMealNutrientCount; ++n) dayNutrients[n] += nutrients[n];
  });
  // No later meal arrives to close the last day, so it is closed here; a period without meals gets
  // no total.
  if (!days.empty()) closeDay();
  return days;
}

// ---- per day ------------------------------------------------------------------------------

struct SDaySums {
  CTime date;  // the time of the day's first meal
  CMealEnergyTotal energy;
  float nutrients[kMealNutrientCount] = {};
};

std::vector<SDaySums> SumDays(CZynDatabase& database, const CTime& from, const CTime& to) {
  std::vector<SDaySums> days;
  ForEachMeal(database, from, to, [&](CMeal& meal) {
    // Comparing with the last entry alone is enough because meals arrive in date order; out of
    // order, one day would split into several entries.
    if (days.empty() || CompareTimeDates(meal.Date, days.back().date) != 0) {
      days.emplace_back();
      days.back().date = meal.Date;
    }
    SDaySums& day = days.back();
    meal.ComputeTotals(database);
    // The unit is applied here, so energy.Rounded() is already in the profile's unit and must not
    // be converted again.
    day.energy.Add(meal, EnergyUnit());
    float nutrients[kMealNutrientCount];
    meal.GetTotalNutrients(nutrients);
    for (int n = 0; n < kMealNutrientCount; ++n) day.nutrients[n] += nutrients[n];
  });
  return days;
}

// The calories of the current profile's workouts on the day's calendar date.
int DayWorkoutKcal(CZynDatabase& database, const CTime& day) {
  std::pair<CTime, CTime> range;
  MakeDayRange(day, range);
  CWorkoutRS rs(database);
  CWorkout workout;
  int calories = 0;
  // The range is half-open: a workout at exactly range.second is left out.
  for (BOOL ok = rs.FindFirstWorkoutFromDay(range.first, workout); ok && workout.Date < range.second;
       ok = rs.ReadWorkoutByDateNext(workout)) {
    calories += workout.Calories;
  }
  rs.Close();
  return calories;
}

// The days with a meal, and the days with a workout but no meal (at their
// first workout, nothing eaten), by date.
std::vector<SDaySums> SumIntakeDays(CZynDatabase& database, const CTime& from, const CTime& to) {
  std::vector<SDaySums> days = SumDays(database, from, to);
  // Only the meal days need searching below, since lastDay already catches repeats among the days
  // being appended.
  const std::size_t mealDays = days.size();
  CWorkoutRS rs(database);
  CWorkout workout;
  CTime lastDay;
  for (BOOL ok = rs.FindFirstWorkoutFromDay(from, workout); ok && !(to < workout.Date);
       ok = rs.ReadWorkoutByDateNext(workout)) {
    // Workouts come in date order, so further ones on the same day follow directly and are
    // skipped; their calories are added up later by DayWorkoutKcal.
    if (lastDay.IsValid() && CompareTimeDates(workout.Date, lastDay) == 0) continue;
    lastDay = workout.Date;
    const bool hasMeal = std::any_of(days.begin(), days.begin() + static_cast<std::ptrdiff_t>(mealDays),
                                     [&](const SDaySums& day) { return CompareTimeDates(day.date, workout.Date) == 0; });
    if (!hasMeal) {
      days.emplace_back();
      days.back().date = workout.Date;
    }
  }
  rs.Close();
  // Workout-only days were appended at the end: with meals on Monday and Wednesday and a workout
  // on Tuesday, the list reads Monday, Wednesday, Tuesday until this sort.
  std::stable_sort(days.begin(), days.end(), [](const SDaySums& a, const SDaySums& b) { return a.date < b.date; });
  return days;
}

std::vector<SMealReportDay> BuildIntake(CZynDatabase& database, const CTime& from,
                                        const CTime& to) {
  std::vector<SMealReportDay> days;
  for (const SDaySums& sums : SumIntakeDays(database, from, to)) {
    const int goal = IsDietGoalActiveOn(sums.date) ? GetDietGoals().nDailyEnergy : 0;
    // The need comes in the profile's unit already; without the body data
    // there is none, and the figures made from it are left blank as the
    // Journal leaves its energy.
    const int need = CalcShownEnergyNeedOnDate(sums.date);
    const SIntakeFigures figures = ComputeIntakeFigures(sums.energy.Rounded(), need,
                                                        DayWorkoutKcal(database, sums.date), goal, UsesKilojoules());
    // BMR, Allowed and Net rest on the need, so all three go blank when it is 0 or less; Workouts
    // and Meals stand without it.
    const auto fromNeed = [need](int value) { return need > 0 ? IntText(value) : std::string(); };
    SMealReportRow row;
    row.data = sums.date.GetTime();
    // The cells must keep the order of the intake columns in GetMealReportColumns, as nothing else
    // ties a figure to its head.
    row.cells = {FormatShortDate(sums.date), fromNeed(figures.bmr), IntText(figures.workouts),
                 fromNeed(figures.allowed),  IntText(figures.meals), fromNeed(figures.net)};
    days.push_back({std::move(row)});
  }
  return days;
}

std::vector<SMealReportDay> BuildDailyNutrients(CZynDatabase& database, const CTime& from,
                                                const CTime& to) {
  std::vector<SMealReportDay> days;
  const CRowBuilder rows(1);
  for (const SDaySums& sums : SumDays(database, from, to)) {
    // The item data here is the time of the day's first meal, not one of the kMealRow values.
    SMealReportRow row = rows.Make(sums.date.GetTime());
    row.cells[0] = FormatShortDate(sums.date);
    // The amounts carry their units because this layout's column heads are bare names.
    rows.SetNutrients(row, sums.nutrients, true);
    days.push_back({std::move(row)});
  }
  return days;
}

std::vector<SMealReportDay> BuildNutrientSummary(CZynDatabase& database, const CTime& from,
                                                 const CTime& to) {
  const std::vector<SDaySums> days = SumDays(database, from, to);
  if (days.empty()) return {};
  float sums[kMealNutrientCount] = {};
  for (const SDaySums& day : days)
    for (int n = 0; n < kMealNutrientCount; ++n) sums[n] += day.nutrients[n];
  // The divisor is the number of days with a meal, not the length of the period: five such days in
  // a week divide by 5.
  return {BuildNutrientSummaryRows(sums, static_cast<int>(days.size()), g_dietPlanRecord.Blob)};
}

}  // namespace

// The order comes from kDisplayOrder, not from the bits: mask 72 has bits 3 and 6 set and gives 6,
// then 3.
std::vector<int> GetShownMealNutrients(std::int32_t prefNutrients) {
  std::vector<int> shown;
  for (int n : kDisplayOrder)
    if (prefNutrients & (1 << n)) shown.push_back(n);
  return shown;
}

int GetDailyNutrientColumnWidth() { return g_currentProfile.UsePctDV ? 110 : 70; }

std::string HeadingWithUnit(const std::string& title, const std::string& unit) {
  return unit.empty() ? title : title + " (" + unit + ")";
}

// nutrient indexes the table directly, so it must be a valid index such as those
// GetShownMealNutrients returns.
std::string MealNutrientHeading(int nutrient, bool shortName) {
  const SNUTRIENTINFO& info = g_nutrientTable[nutrient];
  return HeadingWithUnit(shortName ? info.shortName : info.longName, info.unit);
}

std::vector<SMealReportColumn> GetMealReportColumns(int layout) {
  const std::vector<int> shown = GetShownMealNutrients(g_currentProfile.PrefNutrients);
  std::vector<SMealReportColumn> columns;
  switch (layout) {
    case kMealReportAllMeals:
      // These four and the energy column are the five that kAllMealsNutrientColumn counts; a
      // column added here has to be matched there and in the cell indices of the rows.
      for (const char* title : {"Date", "Time", "Items", "Amount"}) columns.push_back({title, LVCFMT_LEFT, 70});
      // The energy column names the unit its figures are in: "kJ" or "Calories".
      columns.push_back({GetEnergyUnitLabel(), LVCFMT_LEFT, 70});
      // The nutrients' figures are numbers alone: their heads name the unit.
      for (int n : shown) columns.push_back({MealNutrientHeading(n, false), LVCFMT_CENTER, 80});
      break;
    case kMealReportIntake: {
      // Every figure but the date is an energy in the profile's unit.
      const std::string unit = GetEnergyUnitLabel();
      columns = {{"Date", LVCFMT_LEFT, 80},
                 {HeadingWithUnit("BMR", unit), LVCFMT_CENTER, 60},
                 {HeadingWithUnit("Workouts", unit), LVCFMT_CENTER, 70},
                 {HeadingWithUnit("Allowed", unit), LVCFMT_CENTER, 60},
                 {HeadingWithUnit("Meals", unit), LVCFMT_CENTER, 60},
                 {HeadingWithUnit("Net", unit), LVCFMT_CENTER, 60}};
      break;
    }
    case kMealReportDailyNutrients:
      columns.push_back({"Date", LVCFMT_LEFT, 80});
      for (int n : shown)
        columns.push_back({g_nutrientTable[n].longName, LVCFMT_CENTER, GetDailyNutrientColumnWidth()});
      break;
    case kMealReportNutrientSummary:
      columns = {{"Nutrient", LVCFMT_LEFT, 80},
                 {"Daily Avg", LVCFMT_CENTER, 80},
                 {"Required", LVCFMT_CENTER, 60},
                 {"Actual", LVCFMT_CENTER, 50}};
      break;
    default:
      break;
  }
  return columns;
}

std::vector<SMealReportDay> BuildMealReport(CZynDatabase& database, int layout, const CTime& from,
                                            const CTime& to) {
  switch (layout) {
    case kMealReportAllMeals: return BuildAllMeals(database, from, to);
    case kMealReportIntake: return BuildIntake(database, from, to);
    case kMealReportDailyNutrients: return BuildDailyNutrients(database, from, to);
    case kMealReportNutrientSummary: return BuildNutrientSummary(database, from, to);
    default: return {};
  }
}

// For a kJ profile with meals 7950, need 8368, 300 kcal of workouts and a goal of -500 kcal, the
// conversions give 1255 and -2092, so allowed is 7531 and net is 419. A positive net means more
// was eaten than allowed. Each part is rounded before adding, so the shown figures add up.
SIntakeFigures ComputeIntakeFigures(int meals, int need, int workoutKcal, int goalKcal,
                                    bool kilojoules) {
  auto convert = [kilojoules](int kcal) { return KcalToEnergyRounded(kcal, kilojoules); };
  SIntakeFigures figures;
  figures.meals = meals;
  figures.bmr = need;
  figures.workouts = convert(workoutKcal);
  figures.allowed = figures.bmr + figures.workouts + convert(goalKcal);
  figures.net = figures.meals - figures.allowed;
  return figures;
}

std::vector<SMealReportRow> BuildNutrientSummaryRows(const float (&sums)[kMealNutrientCount],
                                                     int days, const BLOBEX& plan) {
  std::vector<SMealReportRow> rows;
  if (days <= 0) return rows;
  // A plan index outside the table, or no plan record, is no plan.
  const std::optional<SPlannedShares> shares = GetPlannedShares(plan);
  SDIETPLAN values;
  // values is read only after ReadDietPlan has filled it. In the other cases the target is 0,
  // which makes the macronutrients' Required 0 as well.
  const int target = shares && ReadDietPlan(plan, values) ? values.nDailyEnergy : 0;
  for (int n : GetShownMealNutrients(g_currentProfile.PrefNutrients)) {
    const SNUTRIENTINFO& info = g_nutrientTable[n];
    const float average = sums[n] / static_cast<float>(days);
    SMealReportRow row;
    row.cells.resize(4);
    row.cells[0] = MealNutrientHeading(n, false);
    row.cells[1] = FormatLocaleNumber(average, 1);

    int mark = kNutrientMarkNone;
    const std::optional<float> minimum = GetNutrientMinimum(plan, n);
    const std::optional<float> maximum = GetNutrientMaximum(plan, n);
    // Either limit may be absent, and both comparisons are strict: an average exactly on a limit
    // gets no mark.
    if (minimum && average < *minimum)
      mark = kNutrientMarkBelowMinimum;
    else if (maximum && average > *maximum)
      mark = kNutrientMarkAboveMaximum;
    // Mark 2 on nutrient 3 gives 2 * 65536 + 3 = 131075; the nutrient index has to fit in the low
    // 16 bits.
    row.data = (static_cast<std::int64_t>(mark) << 16) | n;

    // Nutrients without this flag still show their average and mark, but their Required and Actual
    // stay empty.
    if (info.flags & kNutrientScalesWithEnergy) {
      double required = 0.0;
      if (n == kNutrientCarbs || n == kNutrientProtein || n == kNutrientFat) {
        if (shares) {
          const int percent = n == kNutrientCarbs     ? shares->carbs
                              : n == kNutrientProtein ? shares->protein
                                                      : shares->fat;
          // The planned share of the energy target, turned into grams: 50% carbs of 2000 is 1000 /
          // 4 = 250 g, and 30% fat is 600 / 9 = 66.7 g, shown as 67.
          required = percent / 100.0 * target / (n == kNutrientFat ? 9.0 : 4.0);
        }
      } else {
        required = info.dailyValue;
      }
      const int rounded = RoundToInt(required);
      // A Required of 0 measures nothing: both cells stay empty.
      int percent = 0;
      // The percentage is taken against the rounded figure, so it agrees with the Required printed
      // beside it.
      if (rounded > 0 && PercentOfDailyValue(average, rounded, percent)) {
        row.cells[2] = IntText(rounded);
        row.cells[3] = IntText(percent) + "%";
      }
    }
    rows.push_back(std::move(row));
  }
  return rows;
}
