// What the summary dashboard's panes compute from the records the dashboard
// read for its period, without a window: the day's average energy in and
// out, the shares of the day's energy, the diet goal's progress sentence,
// the points title and the value axes of the series panes. The panes feed
// these with the arrays and show the results.
#pragma once

#include <string>
#include <vector>

#include "platform/Time.h"

class CMeal;
class CWorkout;

// One meal's energy (and its shares from carbohydrate, protein and fat)
// in one energy unit, its grams of the three, and its points.
// Unrounded (CMeal::GetEnergyValues): a total rounds once, after the sum.
struct SMealEnergy {
  CTime date;
  float energy = 0;
  float fromCarbs = 0;
  float fromProt = 0;
  float fromFat = 0;
  float carbGrams = 0;
  float protGrams = 0;
  float fatGrams = 0;
  int points = 0;
};

// The meal's figures in the energy unit (0 kcal, 1 kJ). Computes the meal's
// totals when they are not cached yet (a cache: the record is unchanged).
SMealEnergy GetMealEnergy(CMeal& meal, int energyUnit);
// The figures of every meal, in order.
std::vector<SMealEnergy> GetMealEnergies(std::vector<CMeal>& meals, int energyUnit);

// The daily energy summary: meals, workouts and need, all in the profile's
// energy unit.
struct SDailyEnergySummary {
  int meals = 0;
  int workouts = 0;
  int need = 0;
  bool IsEmpty() const { return meals + workouts + need == 0; }
};

// Meals (energies in the profile's unit) and workouts (kcal) summed, each
// averaged over the days it was counted on when more than one (integer
// division); records of energy 0 neither add nor count their day. The
// workouts are converted to the profile's energy unit; the need is given in
// it already (CalcShownEnergyNeedOnDate answers in the profile's unit).
SDailyEnergySummary CalcDailyEnergySummary(const std::vector<SMealEnergy>& meals,
                                           const std::vector<CWorkout>& workouts, int need);

// The daily energy breakdown: shares in percent, the energy per day (kcal)
// and the points per day (-1 when the profile does not use points).
struct SDailyEnergyBreakdown {
  bool shown = false;  // false: nothing counted, the control is hidden
  float carbsPercent = 0;
  float protPercent = 0;
  float fatPercent = 0;
  float energyPerDay = 0;
  int pointsPerDay = -1;
};

// Over meals in kcal; meals without grams of carbohydrate, protein and fat
// are skipped. The shares are those of the summed grams (CalcMacroShares,
// as the meal editor shows a meal's); the energy per day is the meals'
// energy, rounded only when shown.
SDailyEnergyBreakdown CalcDailyEnergyBreakdown(const std::vector<SMealEnergy>& kcalMeals, bool usePoints);

// The breakdown pane's text when CalcDailyEnergyBreakdown shows nothing:
// it charts meals alone, so it says so, and whether the period has meals
// whose foods lack carbohydrate, protein and fat.
std::string GetBreakdownNoDataText(const std::vector<SMealEnergy>& meals);

// The weight pane's text when no health record of its period has a weight:
// the profile's own weight (the welcome wizard's, My Profile's) is named,
// so the pane never says there is none when the diary holds one.
std::string GetWeightNoDataText(float profileWeightKg);

// The sentence of the diet pane for the smoothed weight against the target
// of the day: on track within target +/- 1 % (inclusive), else by the side
// and the goal's direction (loss when its daily energy change is negative).
std::string GetDietProgressMessage(float currentWeight, float targetWeight, bool lossGoal);

// The points pane's title for a run's total and counted days: "Avg: %d per
// day" with the average rounded half away from zero when the total is above
// 0 and more than one day counted, else empty.
std::string GetPointsAverageTitle(float total, int days);

// A value axis the series panes set by hand.
struct SSummaryAxis {
  double min = 0;
  double max = 0;
  double step = 1;
};

// Calorie balance: 0 to the largest value rounded up to a whole number of
// steps: steps of 500 where it rounds up to less than 3000 by 500s, else of
// 1000.
SSummaryAxis CalcBalanceAxis(double largest);
// Net calories: symmetric around 0 from the largest magnitude (rounded up
// to a multiple of 100), the grid twice the rounded range's step.
SSummaryAxis CalcNetAxis(double minimum, double maximum);
// Workout measures: with zoom a rounded range of the values, else 0 to a
// rounded maximum; the grid twice the computed step, the maximum lifted to
// a multiple of it.
SSummaryAxis CalcWorkoutAxis(double minimum, double maximum, bool zoom);
