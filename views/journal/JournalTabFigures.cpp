/*
 * Computes the figures and sentences behind the journal's summary tabs: energy balance, nutrient
 * tracking and the nutrients list. The profile, the diet plan and the nutrient table are read from
 * global state, so results change with the current profile and plan even for equal arguments.
 * Nutrients are addressed in two ways: the tracking functions take a row of kNutrientChoices,
 * while the list functions work with nutrient indexes. Limits and daily values that do not apply
 * are reported as 0, which the tracking sentence reads as absent.
 */
#include "views/journal/JournalTabFigures.h"

#include <cmath>
#include <cstdio>
#include <optional>

#include "core/food/DietPlanValues.h"
#include "core/system/GlobalState.h"
#include "core/profile/ProfileSettings.h"
#include "core/text/Units.h"
#include "core/profile/UserProfile.h"
#include "core/text/ViewHelpers.h"
#include "resources/Resource.h"
#include "resources/StringTable.h"
#include "views/chart/NutrientChoices.h"

namespace {

// Rows 0 and 1 have nutrient index -1, which must not reach an array; IsTrackedRow keeps them out.
constexpr int kFirstTrackedRow = 2;
constexpr int kWaterRow = 14;
constexpr int kWaterServingsIndex = 6;  // the seventh food-group value
constexpr unsigned kNoDataFormatId = 225;

bool UsesKilojoulesHere() { return g_currentProfile.EnergyUnit == 1; }

// printf into a string; the formats are the program's own.
template <typename... Args>
std::string Printf(const char* format, Args... args) {
  // The first call only measures. The string gets one extra character for the terminating null
  // that the second call writes, and the resize then removes it.
  const int size = std::snprintf(nullptr, 0, format, args...);
  if (size <= 0) return {};
  std::string text(static_cast<std::size_t>(size) + 1, '\0');
  std::snprintf(text.data(), text.size(), format, args...);
  text.resize(static_cast<std::size_t>(size));
  return text;
}

std::string NoDataText(const char* subject) {
  const std::string format = LoadResString(kNoDataFormatId);
  // The table's text has exactly one %s; anything else would not be ours.
  if (format.find("%s") == std::string::npos) return format;
  return Printf(format.c_str(), subject);
}

bool IsTrackedRow(int row) { return row >= kFirstTrackedRow && row <= kWaterRow; }

// An empty result means an untracked row or a plan without this limit. Water is looked up like the
// others, by its index 31.
std::optional<float> PlanLimit(int row, bool minimum) {
  if (!IsTrackedRow(row)) return std::nullopt;
  const int nutrient = kNutrientChoices[row].nutrient;
  return minimum ? GetNutrientMinimum(g_dietPlanRecord.Blob, nutrient)
                 : GetNutrientMaximum(g_dietPlanRecord.Blob, nutrient);
}

}  // namespace

// --- Energy balance ---------------------------------------------------------

int ProrateEnergyNeed(int need, int hour, int minute) {
  // Takes the part of the day that has passed, out of 1440 minutes: a need of 2400 at 6:00 is 2400
  // * 360 / 1440 = 600. At midnight it is 0.
  const double minutes = static_cast<double>(hour) * 60.0 + static_cast<double>(minute);
  return static_cast<int>(std::lround(static_cast<double>(need) * minutes / 1440.0));
}

// The meal energy and the need arrive in the profile's unit and are copied as they are; the goal
// and the workouts are in kcal and are converted for kilojoules.
SEnergyBalanceFigures ComputeEnergyBalance(const CTime& day, int mealEnergy, int workoutEnergy,
                                           int need, const CTime& now) {
  SEnergyBalanceFigures figures;
  // Prorating applies just to today, and just when the profile asks for it; other days keep the
  // full need. Both times are checked for validity before their dates are compared.
  if (g_currentProfile.AdjustBMR && now.IsValid() && day.IsValid() &&
      CompareTimeDates(day, now) == 0) {
    need = ProrateEnergyNeed(need, now.GetHour(), now.GetMinute());
  }
  // A day without an active diet goal gets 0, which FormatEnergyBalanceSentence words as a plain
  // gain or loss.
  int goal = IsDietGoalActiveOn(day) ? GetDietGoals().nDailyEnergy : 0;
  figures.meals = mealEnergy;
  if (UsesKilojoulesHere()) {
    figures.goal = KcalToEnergyUnitRounded(goal);
    figures.workouts = KcalToEnergyUnitRounded(workoutEnergy);
    figures.need = need;
    figures.unit = LoadResString(IDS_ENERGY_KJ);
  } else {
    figures.goal = goal;
    figures.workouts = workoutEnergy;
    figures.need = need;
    figures.unit = LoadResString(IDS_ENERGY_CAL);
  }
  return figures;
}

// Goal and net are signed, negative for a loss, and must be in the same unit. Values are negated
// where the sentence already says "lose" or "lost".
std::string FormatEnergyBalanceSentence(int goal, int net, const std::string& unit) {
  const char* u = unit.c_str();
  if (goal == 0) {
    if (net >= 0) return Printf("You gained %d %s.", net, u);
    return Printf("You lost %d %s.", -net, u);
  }
  const int tenth = goal / 10;  // truncated towards 0
  if (goal < 0) {
    // The tenth has the goal's sign, so adding it gives the lower bound here: a goal of -500 is
    // met strictly between -550 and -450.
    if (goal + tenth < net && net < goal - tenth)
      return Printf("The goal is to lose %d %s and you lost %d. The goal is met at this moment.",
                    -goal, u, -net);
    if (net < goal)
      return Printf("The goal is to lose %d %s and you lost %d. You need to eat %d more %s.",
                    -goal, u, -net, goal - net, u);
    // Short of the goal: with -500 wanted and -200 reached, 300 more must be lost.
    if (net < 0)
      return Printf("The goal is to lose %d %s and you lost %d. You need to exercise and lose %d "
                    "more %s.",
                    -goal, u, -net, net - goal, u);
    if (net > 0)
      return Printf("The goal is to lose %d %s but you gained %d. You need to exercise and lose "
                    "%d more %s.",
                    -goal, u, net, net - goal, u);
    // Only a net of 0 is left here, so the whole goal is still to be lost.
    return Printf("The goal is to lose %d %s. There is no actual loss. You need to exercise and "
                  "lose %d %s.",
                  -goal, u, -goal, u);
  }
  // For a gain the bounds change places: a goal of 500 is met strictly between 450 and 550.
  if (goal - tenth < net && net < goal + tenth)
    return Printf("The goal is to gain %d %s and you gained %d. The goal is met at this moment.",
                  goal, u, net);
  if (net > goal)
    return Printf("The goal is to gain %d %s but you gained %d. You need to exercise and lose %d "
                  "more %s.",
                  goal, u, net, net - goal, u);
  // The loss has to be made up as well: a goal of 500 with a net of -100 asks for 600 more.
  if (net < 0)
    return Printf("The goal is to gain %d %s but you lost %d. You need to eat %d more %s.", goal,
                  u, -net, goal - net, u);
  if (net > 0)
    return Printf("The goal is to gain %d %s and you gained %d. You need to eat %d more %s.", goal,
                  u, net, goal - net, u);
  return Printf("The goal is to gain %d %s. There is no actual gain. You need to eat %d more %s.",
                goal, u, goal, u);
}

std::string GetEnergyBalanceNoDataText() { return NoDataText("energy"); }

// --- Nutrient tracking -----------------------------------------------------

int GetTrackedNutrientRow(int stored) {
  // A stored row outside 2 to 14 falls back to row 2, Total Carbs.
  return IsTrackedRow(stored) ? stored : kFirstTrackedRow;
}

float GetTrackedNutrientAmount(int row, const float* dayNutrients, const float* dayFoodGroups) {
  // Water is tested first because its amount comes from the food groups, not from dayNutrients at
  // index 31.
  if (row == kWaterRow) return dayFoodGroups ? dayFoodGroups[kWaterServingsIndex] : 0.0f;
  if (!IsTrackedRow(row) || !dayNutrients) return 0.0f;
  return dayNutrients[kNutrientChoices[row].nutrient];
}

// A missing limit becomes 0, so a plan limit of 0 and no limit look the same to the caller.
float GetTrackedNutrientMinimum(int row) { return PlanLimit(row, true).value_or(0.0f); }

float GetTrackedNutrientMaximum(int row) { return PlanLimit(row, false).value_or(0.0f); }

int GetTrackedNutrientDailyValue(int row) {
  // Water leaves before its index 31 can be used on the nutrient table.
  if (!IsTrackedRow(row) || row == kWaterRow || !g_currentProfile.UsePctDV) return 0;
  const SNUTRIENTINFO& info = g_nutrientTable[kNutrientChoices[row].nutrient];
  if ((info.flags & kNutrientScalesWithEnergy) == 0 || info.dailyValue <= 0) return 0;
  return info.dailyValue;
}

std::string FormatNutrientTrackingSentence(int row, float amount, float minimum, float maximum,
                                           int dailyValue) {
  if (!IsTrackedRow(row)) return {};
  const SNutrientChoice& choice = kNutrientChoices[row];
  // Without a daily value no percentage is shown, whatever the table holds.
  const std::string amountText =
      FormatNutrientAmount(choice.nutrient, amount, dailyValue > 0 ? dailyValue : -1);
  std::string text = "You consumed " + amountText + " of " + choice.lowerName;
  // The minimum is checked first, so an amount below it never reaches the maximum's wording: 30 g
  // against a minimum of 50 g asks for an extra 20 g.
  if (minimum > 0.0f && amount < minimum)
    return text + ". You need an extra " + FormatServingCount(minimum - amount) + " " +
           choice.unit + " to reach the min.";
  // From here on a maximum is set, and the amount is above, at or below it.
  if (maximum <= 0.0f) return text + ".";
  if (amount > maximum)
    return text + ",\nwhich exceeds the max by " + FormatServingCount(amount - maximum) + " " +
           choice.unit + ".";
  if (amount == maximum) return text + ". You have reached the max.";
  return text + ". You can consume " + FormatServingCount(maximum - amount) + " " + choice.unit +
         " and stay below the max.";
}

std::string GetNutrientTrackingNoDataText(int row) {
  return NoDataText(IsTrackedRow(row) ? kNutrientChoices[row].lowerName : "");
}

COLORREF GetTrackedNutrientColor(int row) {
  return row == kWaterRow ? kWaterBarColor : kNutrientBarColor;
}

// --- Nutrients list --------------------------------------------------------

std::vector<int> GetNutrientListColumns(DWORD prefNutrients) {
  std::vector<int> columns;
  // Stops before water. The columns follow the display order of the rows, not the order of the
  // bits: Calcium, index 12, comes before Cholesterol, index 6.
  for (int row = kFirstTrackedRow; row < kWaterRow; ++row) {
    const int nutrient = kNutrientChoices[row].nutrient;
    if (prefNutrients & (DWORD{1} << nutrient)) columns.push_back(nutrient);
  }
  return columns;
}

// Packs two marks per column: bit 1 to 15 for an amount below the minimum, bit 17 to 31 for one
// above the maximum. If the second column is too low, bit 2 is set; if too high, bit 18.
std::intptr_t GetNutrientTotalFlags(const std::vector<int>& columns, const float* dayNutrients) {
  if (!dayNutrients) return 0;
  std::intptr_t flags = 0;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    // Columns count from 1, which leaves bits 0 and 16 unused.
    const int column = static_cast<int>(i) + 1;
    if (column > 15) break;  // bits 16 and up are the maxima's
    const int nutrient = columns[i];
    const float amount = dayNutrients[nutrient];
    const std::optional<float> minimum = GetNutrientMinimum(g_dietPlanRecord.Blob, nutrient);
    const std::optional<float> maximum = GetNutrientMaximum(g_dietPlanRecord.Blob, nutrient);
    // A limit the plan does not have sets nothing. The minimum is tested first, so a column gets
    // at most one of its two bits.
    if (minimum && *minimum > amount)
      flags |= std::intptr_t{1} << column;
    else if (maximum && *maximum < amount)
      flags |= std::intptr_t{1} << (16 + column);
  }
  return flags;
}
