// What the journal's summary pages decide, without a window: the energy
// balance of a day against the active diet goal and its sentence, the advice
// on one tracked nutrient against the diet plan, and the columns and flags of
// the nutrients list. The pages (views/JournalTabs.h) are thin over these.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/text/Colors.h"
#include "platform/Time.h"
#include "platform/WinTypes.h"

// --- Colours ----------------------------------------------------------------

inline constexpr COLORREF kJournalMealsColor = RGB(228, 80, 8);
inline constexpr COLORREF kJournalWorkoutsColor = RGB(48, 76, 224);
inline constexpr COLORREF kJournalNeedColor = RGB(0, 0, 128);
inline constexpr COLORREF kNutrientBarColor = RGB(0, 210, 105);
inline constexpr COLORREF kWaterBarColor = RGB(166, 202, 240);

// --- Energy balance ---------------------------------------------------------

// The figures of one day in the profile's energy unit, as the page charts
// them: the goal's daily change (0 without an active goal), meals, workouts
// and the need, and the unit word ("kJ" or "cal").
struct SEnergyBalanceFigures {
  int goal = 0;
  int meals = 0;
  int workouts = 0;
  int need = 0;
  std::string unit;
  int Net() const { return meals - workouts - need; }
  bool IsEmpty() const { return meals == 0 && workouts == 0 && need == 0; }
};

// The need prorated to a time of day: need x (hour x 60 + minute) / 1440,
// rounded half away from zero.
int ProrateEnergyNeed(int need, int hour, int minute);
// The day's figures: the diet goal's daily change when the goal is active on
// `day` (IsDietGoalActiveOn), the need prorated to `now` when `day` is now's
// calendar day and the profile's "AdjustBMR" is on, and the goal and
// workouts (kcal) converted to kJ for a kJ profile; mealEnergy and need (the
// energy need, CalcShownEnergyNeedOnDate) are already in the profile's unit.
SEnergyBalanceFigures ComputeEnergyBalance(const CTime& day, int mealEnergy, int workoutEnergy,
                                           int need, const CTime& now);
// The sentence on the net value measured against the goal (0: no goal): a
// loss goal is met within a tenth of it either way (bounds excluded), a gain
// goal likewise.
std::string FormatEnergyBalanceSentence(int goal, int net, const std::string& unit);
// The page's line for a day without energy figures (string 225 with
// "energy").
std::string GetEnergyBalanceNoDataText();

// --- Nutrient tracking -----------------------------------------------------

// The row the tracking page starts on for a stored "DailyNutrient": itself
// when it is one of rows 2-14 of the nutrient choice list, else 2 ("Total
// Carbs").
int GetTrackedNutrientRow(int stored);
// The day's amount of a row: dayNutrients at the row's nutrient index for
// rows 2-13, the water servings (dayFoodGroups[6]) for row 14; 0 for other
// rows or null arrays.
float GetTrackedNutrientAmount(int row, const float* dayNutrients, const float* dayFoodGroups);
// The current diet plan's limits of a row (water: glasses); 0 where the plan
// sets none or there is no plan record.
float GetTrackedNutrientMinimum(int row);
float GetTrackedNutrientMaximum(int row);
// The daily value charted for a row: the nutrient table's current one for
// rows 2-13 when "UsePctDV" is on and the nutrient has a daily value, else 0.
int GetTrackedNutrientDailyValue(int row);
// The advice: "You consumed <amount> of <name>" measured against the minimum
// and the maximum (0: none); a positive minimum that is not reached is the
// only thing said then. The amount shows its percentage of dailyValue when
// that is above 0 and the profile shows percentages.
std::string FormatNutrientTrackingSentence(int row, float amount, float minimum, float maximum,
                                           int dailyValue);
// The line for an amount of 0 (string 225 with the row's lower-case name).
std::string GetNutrientTrackingNoDataText(int row);
// The bar colour of a row: light blue for water, green for the others.
COLORREF GetTrackedNutrientColor(int row);

// --- Nutrients list --------------------------------------------------------

// The nutrient indexes of the list's columns after "Time": those of the
// display order (rows 2-13 of the choice list) whose bit (1 << index) is set
// in the mask.
std::vector<int> GetNutrientListColumns(DWORD prefNutrients);
// The total row's flags for the day's amounts (14 floats): for column c
// (counted from 1, column 0 being "Time") bit c when the current plan's
// minimum is above 0 and above the amount, else bit 16 + c when its maximum
// is above 0 and below the amount. 0 without a plan record; columns past 15
// carry no flag.
std::intptr_t GetNutrientTotalFlags(const std::vector<int>& columns, const float* dayNutrients);
