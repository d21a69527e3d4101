/*
 * Turns meals, workouts and weights into the numbers, sentences and axes that the summary panes
 * show. Meals are first flattened into SMealEnergy records, and the summary and the breakdown then
 * sum those without going back to the meals. The two count days differently: the summary collects
 * distinct dates in a set, while the breakdown compares neighbouring dates and so needs its meals
 * in date order. The axis functions accept a reversed or NaN range where they take a minimum and a
 * maximum, and treat it as 0 to 0.
 */
#include "views/chart/SummaryFigures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <tuple>

#include "core/text/CalendarMath.h"
#include "core/records/Meal.h"
#include "core/text/NumberHelpers.h"
#include "core/text/Units.h"
#include "core/text/ViewHelpers.h"
#include "core/records/Workout.h"

namespace {

// Counts a record's day when it differs from the last one counted (the
// records come in date order).
class CDayCounter {
 public:
  // Compares with the previous date alone: Monday, Monday, Tuesday gives 2, but Monday, Tuesday,
  // Monday would give 3. The test for 0 days lets the first record count before m_last holds a
  // date.
  void Count(const CTime& date) {
    if (m_days == 0 || CompareTimeDates(date, m_last) != 0) {
      ++m_days;
      m_last = date;
    }
  }
  int Days() const { return m_days; }

 private:
  int m_days = 0;
  CTime m_last;
};

// Days of 0 or 1 return the sum itself, which also keeps the division away from 0. The division
// truncates: 1001 over 2 days is 500.
int AverageOverDays(int sum, int days) { return days > 1 ? sum / days : sum; }

}  // namespace

// Takes the meal by non-const reference because its getters may fill the cached totals. The
// energies depend on energyUnit, the grams do not.
SMealEnergy GetMealEnergy(CMeal& meal, int energyUnit) {
  SMealEnergy figures;
  figures.date = meal.Date;
  meal.GetEnergyValues(&figures.energy, &figures.fromCarbs, &figures.fromProt, &figures.fromFat,
                       energyUnit);
  // The five outputs are passed as null because just the returned points are wanted here.
  figures.points = meal.GetEnergyBreakdown(nullptr, nullptr, nullptr, nullptr, nullptr, energyUnit);
  float nutrients[kMealNutrientCount];
  meal.GetTotalNutrients(nutrients);
  figures.carbGrams = nutrients[kNutrientCarbs];
  figures.protGrams = nutrients[kNutrientProtein];
  figures.fatGrams = nutrients[kNutrientFat];
  return figures;
}

std::vector<SMealEnergy> GetMealEnergies(std::vector<CMeal>& meals, int energyUnit) {
  std::vector<SMealEnergy> figures;
  figures.reserve(meals.size());
  for (CMeal& meal : meals) figures.push_back(GetMealEnergy(meal, energyUnit));
  return figures;
}

// Both sums share one divisor. With meals of 2000 on Monday and 2200 on Tuesday and a workout of
// 300 on Tuesday, there are 2 days, so meals give 2100 and workouts 150 before conversion. The
// need is passed through without averaging.
SDailyEnergySummary CalcDailyEnergySummary(const std::vector<SMealEnergy>& meals,
                                           const std::vector<CWorkout>& workouts, int need) {
  // Meals and workouts are averaged over one set of days, the days with
  // either: a day of a workout without a meal eats nothing, and a day of
  // meals without a workout burns nothing, so the bars compare one day's
  // eating with one day's burning.
  std::set<std::tuple<int, int, int>> days;
  // The set drops repeated dates, so neither list has to be sorted and a day with both a meal and
  // a workout counts once.
  const auto count = [&days](const CTime& date) { days.insert({date.GetYear(), date.GetMonth(), date.GetDay()}); };
  float mealSum = 0;
  for (const SMealEnergy& meal : meals) {
    // Tests the rounded energy, so a meal of 0.4 neither adds to the sum nor counts its day.
    if (RoundFloatToInt(meal.energy) == 0) continue;
    mealSum += meal.energy;
    count(meal.date);
  }
  int workoutSum = 0;
  for (const CWorkout& workout : workouts) {
    if (workout.Calories == 0) continue;
    workoutSum += workout.Calories;
    count(workout.Date);
  }
  const int dayCount = static_cast<int>(days.size());
  SDailyEnergySummary summary;
  summary.meals = AverageOverDays(RoundFloatToInt(mealSum), dayCount);
  // The average is taken in kcal and converted afterwards; the meals above are already in the
  // profile's unit.
  summary.workouts = KcalToEnergyUnitRounded(AverageOverDays(workoutSum, dayCount));
  summary.need = need;
  return summary;
}

// Sums the grams over the period and takes the shares from the totals, so a large meal weighs more
// than a small one. The meals must come in date order for CDayCounter.
SDailyEnergyBreakdown CalcDailyEnergyBreakdown(const std::vector<SMealEnergy>& kcalMeals, bool usePoints) {
  double carbs = 0, prot = 0, fat = 0, energy = 0;
  int points = 0;
  CDayCounter days;
  for (const SMealEnergy& meal : kcalMeals) {
    // Such a meal is left out completely: its energy and points are not summed, and its day does
    // not enlarge the divisor unless another meal counts it.
    if (meal.carbGrams == 0 && meal.protGrams == 0 && meal.fatGrams == 0) continue;
    carbs += meal.carbGrams;
    prot += meal.protGrams;
    fat += meal.fatGrams;
    energy += meal.energy;
    points += meal.points;
    days.Count(meal.date);
  }
  SDailyEnergyBreakdown breakdown;
  const SMacroShares shares =
      CalcMacroShares(static_cast<float>(carbs), static_cast<float>(prot), static_cast<float>(fat));
  // The default result has shown false, and leaving here also keeps the divisions below away from
  // 0 days.
  if (shares.kcal == 0 || days.Days() == 0) return breakdown;
  breakdown.shown = true;
  breakdown.carbsPercent = shares.carbs;
  breakdown.protPercent = shares.protein;
  breakdown.fatPercent = shares.fat;
  // The meals' own energy, as their editor shows it: the macro energies of
  // a food need not add up to its energy.
  breakdown.energyPerDay = static_cast<float>(energy / days.Days());
  breakdown.pointsPerDay =
      usePoints ? RoundFloatToInt(static_cast<float>(points) / static_cast<float>(days.Days())) : -1;
  return breakdown;
}

std::string GetBreakdownNoDataText(const std::vector<SMealEnergy>& meals) {
  if (meals.empty())
    return "There is no meal data.\nThis chart shows where the calories of your meals\ncome from: to add a meal, "
           "click Home > Add.";
  return "The meals of this period have no carbs, protein or fat.\nTo see where their calories come from,\nadd "
         "foods to the meals.";
}

std::string GetWeightNoDataText(float profileWeightKg) {
  const std::string howTo = "To chart your weight, click Home > Add, and\nenter a health record with your weight.";
  // Written as a negated comparison so that NaN, like 0 and negative weights, counts as no profile
  // weight.
  if (!(profileWeightKg > 0))
    return "There is no weight data.\nTo enter your weight, click Home > Add, and\nenter a health record with "
           "your weight.";
  return "No health record of this period has a weight.\nYour profile's weight is " +
         FormatBodyWeight(profileWeightKg) + ".\n" + howTo;
}

// The band is 1 % of the target on either side: for 80 kg it runs from 79.2 to 80.8. Outside it
// the side alone decides between eating more and eating less; lossGoal changes just the wording of
// the reason.
std::string GetDietProgressMessage(float currentWeight, float targetWeight, bool lossGoal) {
  const double target = targetWeight;
  const double band = 0.01 * target;
  const double current = currentWeight;
  if (current >= target - band && current <= target + band)
    return "Congratulations! You are on track with your goal.";
  if (current < target - band)
    return lossGoal ? "You are losing weight faster than expected. You need to eat more."
                    : "You are not gaining weight fast enough. You need to eat more.";
  return lossGoal ? "You are not losing weight fast enough. You need to eat less and exercise more."
                  : "You are gaining weight faster than expect. You need to eat less and exercise more.";
}

std::string GetPointsAverageTitle(float total, int days) {
  // A single day needs no average, and this test also rules out division by 0. A total of 100 over
  // 3 days reads 33.
  if (!(total > 0) || days <= 1) return {};
  char text[64];
  std::snprintf(text, sizeof text, "Avg: %d per day", RoundFloatToInt(total / static_cast<float>(days)));
  return text;
}

// A largest value of 2400 rounds to 2500 and keeps steps of 500; 2600 rounds to 3000, so the step
// becomes 1000 and the top 3000. Negative input gives a top of 0.
SSummaryAxis CalcBalanceAxis(double largest) {
  const int top = std::max(0, static_cast<int>(largest));
  SSummaryAxis axis;
  // Steps of 500 up to 2,500, of 1,000 above; the top is a whole number of
  // steps, so that the top tick reads it.
  const int rounded = (top + 499) / 500 * 500;
  axis.step = rounded < 6 * 500 ? 500 : 1000;
  const int step = static_cast<int>(axis.step);
  axis.max = (top + step - 1) / step * step;
  return axis;
}

SSummaryAxis CalcNetAxis(double minimum, double maximum) {
  if (!(minimum <= maximum)) minimum = maximum = 0;
  const int largest = std::max(std::abs(static_cast<int>(minimum)), std::abs(static_cast<int>(maximum)));
  // All zero (intake that matches the need exactly) still gets an axis.
  const int extent = std::max(100, (largest + 99) / 100 * 100);
  int low = 0, high = 0;
  double step = 1;
  CalcAxisRange(-extent, extent, low, high, step, false);
  double grid = 2 * step;
  if (grid < 1) {
    grid = 1;
    high = low + 1;
  }
  int half = (high - low) / 2;
  const int gridStep = static_cast<int>(grid);
  // Lifts the half range to a whole number of grid steps, so that grid lines fall on 0 and on both
  // ends: a half of 500 with a grid of 200 becomes 600.
  if (gridStep > 0 && half % gridStep != 0) half = (half / gridStep + 1) * gridStep;
  SSummaryAxis axis;
  axis.min = -half;
  axis.max = half;
  axis.step = grid;
  return axis;
}

SSummaryAxis CalcWorkoutAxis(double minimum, double maximum, bool zoom) {
  if (!(minimum <= maximum)) minimum = maximum = 0;
  SSummaryAxis axis;
  double step = 1;
  if (zoom) {
    int low = 0, high = 0;
    // The bounds are widened outward to whole numbers, floor below and ceil above, so that no
    // value is cut off before the range is rounded.
    CalcAxisRange(static_cast<int>(std::floor(minimum)), static_cast<int>(std::ceil(maximum)), low, high,
                  step, false);
    axis.min = low;
    axis.max = high;
  } else {
    double ignored = 0;
    GetAxisScale(std::ceil(maximum), ignored, axis.max, step, false);
    axis.min = 0;
  }
  axis.step = 2 * step;
  // A grid below 1 would truncate to 0 and make the remainder below divide by 0.
  if (axis.step >= 1) {
    const long long top = static_cast<long long>(axis.max);
    const long long grid = static_cast<long long>(axis.step);
    // The grid is two steps, so a maximum of an odd number of steps leaves one step over, and
    // adding it completes the grid: with a step of 10, 50 leaves 10 and becomes 60.
    axis.max = static_cast<double>(top + top % grid);
  }
  return axis;
}
