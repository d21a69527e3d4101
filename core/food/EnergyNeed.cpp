/*
 * Works out daily energy needs and body weights for the current profile. A need is the basal rate
 * times an activity factor, with weight and level taken from the profile or from the newest
 * weighed health record up to the day. The weight lookups share one backward walk over the health
 * records and differ in its lower bound and in what they fall back on. The functions that follow a
 * weighing change the profile in memory, and the stored BMR has to be compared with the old weight
 * before that weight is replaced.
 */
#include "core/food/EnergyNeed.h"

#include <array>
#include <cmath>

#include "core/text/CalendarMath.h"
#include "core/db/DiaryAccess.h"
#include "core/db/MealRS.h"
#include "core/db/WorkoutRS.h"
#include "core/records/Meal.h"
#include "core/records/Workout.h"
#include "core/records/Health.h"
#include "core/text/NumberHelpers.h"
#include "core/profile/ProfileSettings.h"
#include "core/profile/UserProfile.h"
#include "core/db/ZynDatabase.h"

namespace {

struct ActivityLevel {
  const char* name;
  double factor;
};
// The position in the array is the level number held in profiles and health records, so reordering
// the rows would change what stored levels mean.
constexpr std::array<ActivityLevel, kActivityLevelCount> kActivityLevels = {{
    {"Light (mostly seated)", 1.2},
    {"Moderate (mostly standing)", 1.3},
    {"Active (mostly walking)", 1.5},
    {"Intense (manual labor)", 1.7},
}};

// A birth year after the given year would reach the formula as a huge
// unsigned age.
unsigned AgeInYear(int year, int birthYear) {
  // Only calendar years count, so a birth year 30 years back gives 30 from January on.
  return year > birthYear ? static_cast<unsigned>(year - birthYear) : 0u;
}

// Level -1 stands for the profile's own level. At 80 kg, 180 cm, age 30, gender 1, no adjustment
// and no unit conversion, the basal 1863.79 times 1.2 rounds to 2237.
int EnergyForDay(unsigned age, float weightKg, int activityLevel) {
  const CUserProfile& profile = g_currentProfile;
  const int level = activityLevel == -1 ? profile.ActivityLevel : activityLevel;
  const float basal = CalcBasalEnergy(age, profile.Gender, weightKg, profile.Height);
  return RoundToInt(basal * GetActivityLevelFactor(level));
}

CTime StartOfDay(const CTime& time) {
  if (!time.IsValid()) return CTime::Invalid();
  return CTime(time.GetYear(), time.GetMonth(), time.GetDay(), 0, 0, 0);
}

// Walks the current profile's health records newest first from the end of
// the date's day; stops at the first weighed record, or with false at one
// before notBefore (when valid).
bool FindWeighedRecordBackFrom(const CTime& date, CHealth& record, const CTime& notBefore) {
  // On false, record may still hold the last unweighed or too old record the walk read, so callers
  // must not use it.
  CZynDatabase* database = GetDiaryDatabase();
  if (!database || !date.IsValid()) return false;
  CHealthRS rs(*database);
  bool found = false;
  for (BOOL ok = rs.FindHealthUpToDate(date, record); ok; ok = rs.FindPrevHealthByDate(record)) {
    if (notBefore.IsValid() && record.Date < notBefore) break;
    if (record.Weight > 0.0f) {
      found = true;
      break;
    }
  }
  rs.Close();
  return found;
}

}  // namespace

const char* GetActivityLevelName(int level) {
  if (level < 0 || level >= kActivityLevelCount) return "";
  return kActivityLevels[static_cast<std::size_t>(level)].name;
}

double GetActivityLevelFactor(int level) {
  if (level < 0 || level >= kActivityLevelCount) level = 0;
  return kActivityLevels[static_cast<std::size_t>(level)].factor;
}

float CalcBasalEnergy(unsigned age, int gender, float weightKg, float heightCm) {
  double energy = gender == 1 ? 66.5 + 13.75 * weightKg + 5.003 * heightCm - 6.775 * age
                              : 655.1 + 9.563 * weightKg + 1.85 * heightCm - 4.676 * age;
  // The formula gives kilocalories. The adjustment is a percentage, so 10 turns 1863.79 into about
  // 2050.17, and unit 1 then converts to kilojoules.
  energy = energy * (100 + g_currentProfile.BMRAdjustment) / 100.0;
  if (g_currentProfile.EnergyUnit == 1) energy *= 4.184;
  return static_cast<float>(energy);
}

int CalcDailyEnergyNeed(int activityLevel, float weightKg) {
  const CUserProfile& profile = g_currentProfile;
  // The profile's weight is tested, not weightKg, so the result 0 also serves GetProfileBmr as a
  // sign of incomplete body data.
  if (profile.Gender == -1 || profile.Height == 0.0f || profile.Weight == 0.0f || profile.Year == 0)
    return 0;
  const unsigned age = AgeInYear(CTime::GetCurrentTime().GetYear(), profile.Year);
  return EnergyForDay(age, weightKg, activityLevel);
}

CTime GetProfileFirstDay() {
  CZynDatabase* database = GetDiaryDatabase();
  if (!database) return CTime::Invalid();
  // Starting from now means a record dated in the future cannot move the first day forward.
  CTime first = CTime::GetCurrentTime();
  auto take = [&first](BOOL found, const CTime& date) {
    if (found && date.IsValid() && date < first) first = date;
  };
  {
    CMealRS rs(*database);
    CMeal meal;
    take(rs.FindFirstMeal(meal), meal.Date);
    rs.Close();
  }
  {
    CWorkoutRS rs(*database);
    CWorkout workout;
    take(rs.FindFirstWorkout(workout), workout.Date);
    rs.Close();
  }
  {
    CHealthRS rs(*database);
    CHealth record;
    take(rs.FindFirstHealth(record), record.Date);
    rs.Close();
  }
  return StartOfDay(first);
}

int CalcDailyEnergyNeedOnDate(const CTime& date) {
  const CUserProfile& profile = g_currentProfile;
  float weight = profile.Weight;
  int level = profile.ActivityLevel;
  CHealth record;
  if (FindWeightRecordUpToDate(record, date)) {
    weight = record.Weight;
    // A weighing without a level of its own keeps the profile's level, though its weight is used.
    if (record.Activity_Level != -1) level = record.Activity_Level;
  }
  const unsigned age = AgeInYear(date.GetYear(), profile.Year);
  return EnergyForDay(age, weight, level);
}

int CalcShownEnergyNeedOnDate(const CTime& date) {
  return g_currentProfile.HasBodyData() ? CalcDailyEnergyNeedOnDate(date) : 0;
}

int GetProfileBmr() {
  const CUserProfile& profile = g_currentProfile;
  if (profile.BMR > 0) return profile.BMR;
  if (CalcDailyEnergyNeed(profile.ActivityLevel, profile.Weight) == 0) return 0;
  return CalcDailyEnergyNeedOnDate(CTime::GetCurrentTime());
}

void SetProfileWeightFromWeighing(float weightKg, std::int32_t date, int activityLevel) {
  CUserProfile& profile = g_currentProfile;
  // The need the Journal used with the weight replaced: worked out at the
  // profile's level, or at the level of the weighing it came from.
  bool worked = false;
  // Must run before the weight is replaced, since the test repeats the old calculation at each
  // level. In the example at EnergyForDay, a BMR of 2237 matches 80 kg at level 0, and a weighing
  // of 78 kg at that level makes it 2204. A figure that matches no level is left alone.
  if (profile.BMR > 0)
    for (int level = 0; level < kActivityLevelCount && !worked; ++level)
      worked = profile.BMR == CalcDailyEnergyNeed(level, profile.Weight);
  profile.Weight = weightKg;
  profile.WeightDate = date;
  if (worked) profile.BMR = CalcDailyEnergyNeed(activityLevel == -1 ? profile.ActivityLevel : activityLevel, weightKg);
}

void FollowTypedWeighing(const CHealth& record) {
  if (record.Weight == 0.0f) return;
  const std::int64_t date = record.Date.GetTime();
  // An equal date passes, so further typing in the same weighing keeps updating the profile.
  if (date < g_currentProfile.WeightDate) return;
  SetProfileWeightFromWeighing(record.Weight, static_cast<std::int32_t>(date), record.Activity_Level);
}

void FollowNewestWeighing(std::initializer_list<CTime> touched) {
  CZynDatabase* database = GetDiaryDatabase();
  if (!database) return;
  const CUserProfile& profile = g_currentProfile;
  bool fromTouched = false;
  // A match means the profile's weight came from a record just changed or deleted, which lets an
  // older weighing replace it below.
  for (const CTime& date : touched)
    if (date.IsValid() && date.GetTime() == profile.WeightDate) fromTouched = true;
  CHealth newest;
  bool found = false;
  {
    CHealthRS rs(*database);
    for (BOOL ok = rs.FindLastHealthByDate(newest); ok; ok = rs.FindPrevHealthByDate(newest)) {
      if (newest.Weight > 0.0f) {
        found = true;
        break;
      }
    }
    rs.Close();
  }
  if (!found) return;
  const std::int64_t date = newest.Date.GetTime();
  if (date < profile.WeightDate && !fromTouched) return;
  SetProfileWeightFromWeighing(newest.Weight, static_cast<std::int32_t>(date), newest.Activity_Level);
}

float GetDietGoalWeightOnDate(const CTime& date) {
  const SDIETGOALS goals = GetDietGoals();
  const CTime start(static_cast<std::int64_t>(goals.nStartDate));
  const CTime end(static_cast<std::int64_t>(goals.nEndDate));
  if (date < start) return goals.fStartWeight;
  if (date > end) return goals.fGoalWeight;
  const int span = DaysBetween(start, end);
  // Start and end on the same day would otherwise divide by zero. From 80 to 70 over 100 days, day
  // 25 gives 80 - 10 / 100 * 25 = 77.5.
  if (span <= 0) return goals.fStartWeight;
  const int day = DaysBetween(start, date);
  return goals.fStartWeight + (goals.fGoalWeight - goals.fStartWeight) / static_cast<float>(span) *
                                  static_cast<float>(day);
}

bool CalcWeightTrend(const CTime& endDate, const CTime& startDate, float& trend) {
  CZynDatabase* database = GetDiaryDatabase();
  if (!database || !endDate.IsValid() || !startDate.IsValid()) return false;
  // The loop's bound is exclusive, so midnight after the end day lets in that day's records at
  // whatever hour.
  CTime stop = StartOfDay(endDate);
  AddDays(stop, 1);

  constexpr float kNewWeight = 0.6f;
  bool any = false;
  float value = 0.0f;
  CHealthRS rs(*database);
  CHealth record;
  for (BOOL ok = rs.FindFirstHealthFromDay(startDate, record); ok && record.Date < stop;
       ok = rs.ReadHealthByDateNext(record)) {
    if (record.Weight <= 0.0f) continue;
    // The first weight seeds the average unsmoothed. Weights 80, 78 and 79 give 80, then 78.8,
    // then 78.92.
    value = any ? kNewWeight * record.Weight + (1.0f - kNewWeight) * value : record.Weight;
    any = true;
  }
  rs.Close();
  if (any) trend = value;
  return any;
}

float GetWeightOnDate(const CTime& date) {
  CHealth record;
  if (FindWeightRecordUpToDate(record, date)) return record.Weight;
  const SDIETGOALS goals = GetDietGoals();
  if (goals.fStartWeight != 0.0f) return goals.fStartWeight;
  return g_currentProfile.Weight;
}

float GetWeightForPeriod(const CTime& start, const CTime& end) {
  CHealth record;
  if (FindWeightRecordInPeriod(start, record, end)) return record.Weight;
  const SDIETGOALS goals = GetDietGoals();
  const CTime goalStart(static_cast<std::int64_t>(goals.nStartDate));
  // The two negated comparisons include both ends, as exact moments rather than whole days.
  if (goals.fStartWeight != 0.0f && !(goalStart < start) && !(end < goalStart))
    return goals.fStartWeight;
  return g_currentProfile.Weight;
}

bool FindWeightRecordUpToDate(CHealth& record, const CTime& date) {
  return FindWeighedRecordBackFrom(date, record, CTime::Invalid());
}

bool FindWeightRecordInPeriod(const CTime& start, CHealth& record, const CTime& end) {
  const CTime first = StartOfDay(start);
  // An invalid bound means no bound to the walk, so without this return a bad start would search
  // through earlier records without limit.
  if (!first.IsValid()) return false;
  return FindWeighedRecordBackFrom(end, record, first);
}

bool FindWeightRecordOnDay(CHealth& record, const CTime& date) {
  const CTime first = StartOfDay(date);
  if (!first.IsValid()) return false;
  return FindWeighedRecordBackFrom(date, record, first);
}
