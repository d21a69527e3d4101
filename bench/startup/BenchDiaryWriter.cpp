/*
 * Fills a diary database with made-up records whose values follow from the day number, so two runs
 * over the same number of days differ only in their dates. The days are cut into blocks, each
 * written inside its own CDiaryChange and committed before the next begins. Within a day a workout
 * goes in before its sets and a meal before its items, and the children carry their parent's Date.
 * The first write that fails prints a line and ends the run with false.
 */
#include "bench/startup/BenchDiaryWriter.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "core/records/Health.h"
#include "core/records/Meal.h"
#include "core/records/MealItem.h"
#include "core/records/Workout.h"
#include "core/records/WorkoutSet.h"
#include "core/db/ZynDatabase.h"
#include "platform/Time.h"

namespace {

constexpr int kSetsPerWorkout = 3;
constexpr int kMealsPerDay = 3;
constexpr int kItemsPerMeal = 4;
constexpr int kDaysPerChange = 365;  // one savepoint per year of records

// The result is false in each case, so a caller can report and give up in one return statement.
bool Fail(const char* what) {
  std::fprintf(stderr, "bench diary: %s\n", what);
  return false;
}

CTime AtDay(const CTime& day, int hour, int minute) {
  return CTime(day.GetYear(), day.GetMonth(), day.GetDay(), hour, minute, 0);
}

// The day number n varies the values by remainders: day 10 gets 2700 + 3 * 60 = 2880 seconds, 310
// calories and a heart rate of 140. The rate stays within 130 to 159, between the fixed minimum
// and maximum.
bool AddDay(CZynDatabase& db, const CTime& day, int n) {
  CWorkout workout;
  workout.Date = AtDay(day, 18, 0);
  workout.Activity = 4;
  workout.Duration = CTimeSpan(2700 + (n % 7) * 60);
  workout.Calories = static_cast<std::int16_t>(300 + n % 200);
  workout.Distance = 5.0f + static_cast<float>(n % 10) * 0.5f;
  workout.Distance_Unit = 1;
  workout.HR = static_cast<std::int16_t>(130 + n % 30);
  workout.HR_Max = 175;
  workout.HR_Min = 90;
  workout.Workout_Set_Count = kSetsPerWorkout;
  workout.Notes = "Evening session " + std::to_string(n);
  if (!db.StampAndAddWorkout(workout)) return Fail("a workout could not be written");
  for (int s = 0; s < kSetsPerWorkout; ++s) {
    CWorkoutSet set;
    set.Date = workout.Date;
    set.Set_Index = static_cast<std::int16_t>(s);
    set.ID = static_cast<std::int16_t>(20201 + (n + s) % 40);
    set.Sets = 3;
    // Five slots, of which the first three are filled to agree with Sets.
    set.Reps = {12, 10, 8, 0, 0};
    set.Weights = {20.0f, 22.5f, 25.0f, 0.0f, 0.0f};
    set.Weight_Unit = 1;
    set.Duration = CTimeSpan(90);
    set.Recovery = CTimeSpan(60);
    if (!db.StampAndAddWorkoutSet(set)) return Fail("a workout set could not be written");
  }

  // Raising kMealsPerDay without adding an hour here would put the extra meals at 00:30.
  const int hours[kMealsPerDay] = {7, 12, 19};
  for (int m = 0; m < kMealsPerDay; ++m) {
    CMeal meal;
    meal.Date = AtDay(day, hours[m], 30);
    meal.Type = static_cast<std::int16_t>(m);
    meal.Meal_Item_Count = kItemsPerMeal;
    if (!db.StampAndAddMeal(meal)) return Fail("a meal could not be written");
    for (int i = 0; i < kItemsPerMeal; ++i) {
      CMealItem item;
      item.Date = meal.Date;
      item.Item_Index = static_cast<std::int16_t>(i);
      // Twelve consecutive numbers a day, wrapped into 0 to 99: day 14, meal 1, item 2 gives (98 +
      // 4 + 2) % 100 = 4.
      item.DBN_No = (n * 7 + m * 4 + i) % 100;
      item.Serv_Qty = 1.0f + static_cast<float>(i) * 0.5f;
      item.Serv_Unit = 1;
      item.Calories = static_cast<WORD>(80 + (n + i) % 150);
      item.Cals_From_Carbs = 40;
      item.Cals_From_Prot = 20;
      item.Cals_From_Fat = 20;
      if (!db.StampAndAddMealItem(item)) return Fail("a meal item could not be written");
    }
  }

  CHealth health;
  health.Date = AtDay(day, 6, 45);
  health.Sleep = 3;
  health.Sleep_Hours = 420;
  health.Mood = 4;
  health.Activity_Level = 2;
  health.BPM = static_cast<WORD>(55 + n % 10);
  health.Weight = 78.0f + static_cast<float>(n % 40) * 0.1f;
  health.BP_Systolic = 120;
  health.BP_Diastolic = 80;
  health.Notes = "Morning " + std::to_string(n);
  if (!db.StampAndAddHealth(health)) return Fail("a health record could not be written");
  return true;
}

}  // namespace

bool WriteBenchDiaryDays(CZynDatabase& db, int days) {
  // Noon plus whole days never leaves the day across a clock change.
  const CTime today = CTime::GetCurrentTime();
  const CTime noon(today.GetYear(), today.GetMonth(), today.GetDay(), 12, 0, 0);
  // Day n = days - 1 falls on yesterday. The product is 64-bit because 86400 seconds times more
  // than 24855 days overflows a 32-bit int.
  const CTime first = noon - CTimeSpan(std::int64_t{days} * 86400);
  for (int start = 0; start < days; start += kDaysPerChange) {
    CDiaryChange change(db, "startup_bench");
    if (!change.IsStarted()) return Fail("the diary could not be written");
    // The last block may be short: 800 days make blocks of 365, 365 and 70.
    for (int n = start; n < std::min(days, start + kDaysPerChange); ++n)
      if (!AddDay(db, first + CTimeSpan(std::int64_t{n} * 86400), n)) return false;
    if (!change.Commit()) return Fail("the records could not be kept");
  }
  return true;
}
