// The current profile's daily energy need and body weight: the basal rate,
// the need by activity level, the weight on a day, over a period, along the
// diet goal and as a smoothed trend. Weights are kg, read from the Weight
// column of the health records (records with weight 0 are skipped).
#pragma once

#include <cstdint>
#include <initializer_list>

#include "platform/Time.h"

class CHealth;

// The activity levels 0..3 of the profile pages.
inline constexpr int kActivityLevelCount = 4;
// "Light (mostly seated)", ... ; "" outside 0..3.
const char* GetActivityLevelName(int level);
// 1.2, 1.3, 1.5, 1.7; a level outside 0..3 takes 1.2.
double GetActivityLevelFactor(int level);

// Harris-Benedict basal energy (gender 1 male, else female), raised by the
// profile's BMRAdjustment percent, in the profile's energy unit.
float CalcBasalEnergy(unsigned age, int gender, float weightKg, float heightCm);
// The need for a day at an activity level (-1: the profile's) and weight,
// rounded; 0 unless the profile's gender, height, weight and birth year are
// given. A birth year after this year counts as age 0.
int CalcDailyEnergyNeed(int activityLevel, float weightKg);
// The need on a date, with the weight and activity level of the newest
// weighed health record up to that day (else the profile's), computed with
// whatever the profile holds.
int CalcDailyEnergyNeedOnDate(const CTime& date);
// The need on a date as every window shows it (the Journal, the charts, the
// meals report, the Summary): 0, none to show, unless the profile's gender,
// height, weight and birth year are given; else CalcDailyEnergyNeedOnDate.
int CalcShownEnergyNeedOnDate(const CTime& date);
// The profile's BMR as a window shows it: the figure the user stored
// ("BMR"), else (none stored, 0) the need the Journal uses for today, so
// that no window shows 0 beside the Journal's figure; 0 without the
// profile's gender, height, weight and birth year.
int GetProfileBmr();
// A newer weighing becomes the profile's weight (in memory, as the health
// editor sets it). A stored BMR that is the need worked out from the weight
// it replaces (the figure the welcome wizard and My Profile store) is worked
// out again from the new one, with the weighing's activity level where it
// has one (-1: the profile's), so the calculators keep the need the Journal
// uses; a figure of the user's own stays as it is.
void SetProfileWeightFromWeighing(float weightKg, std::int32_t date, int activityLevel);
// The weighing being typed in the health editor, not yet stored: a weight
// not older than the profile's becomes the profile's weight (in memory) as
// SetProfileWeightFromWeighing sets it; a record without a weight or an
// older one changes nothing. FollowNewestWeighing puts the stored state back
// when the editor closes.
void FollowTypedWeighing(const CHealth& record);
// After any change to the health records, whichever way it came (the health
// editor's add, edit, date change or delete, a paste or Paste To, a cut, a
// delete from the Journal, the Calendar or the health list): the profile's
// weight and its date become the newest stored weighing's, as
// SetProfileWeightFromWeighing sets them, when that weighing is not older
// than the profile's weight, or when the profile's weight came from a
// record at one of the moments the change touched (`touched`: the record's
// date before and after it; invalid dates are skipped). So a deleted or
// moved newest weighing hands the weight to the one before it, while a
// weight typed in My Profile after the newest weighing stays; with no
// weighing left the profile keeps the weight it has.
void FollowNewestWeighing(std::initializer_list<CTime> touched);

// The current profile's first day: midnight of its oldest meal, workout or
// health record, or today when it has none before (a profile made today);
// invalid when no diary is open. The energy it burnt is counted from this
// day on: the diary knows nothing before it.
CTime GetProfileFirstDay();

// The diet goal's target weight on a date: the start weight before the
// start date, the goal weight after the end date, the straight line between.
float GetDietGoalWeightOnDate(const CTime& date);
// Exponentially smoothed weight (0.6 of each new weight) of the records from
// startDate's day to endDate's day, oldest first; false when none is weighed.
bool CalcWeightTrend(const CTime& endDate, const CTime& startDate, float& trend);
// The newest weight up to the end of the date's day; else the diet goal's
// start weight when set; else the profile's weight.
float GetWeightOnDate(const CTime& date);
// The newest weight within the days start..end; else the diet goal's start
// weight when set and its start date lies within [start, end]; else the
// profile's weight.
float GetWeightForPeriod(const CTime& start, const CTime& end);

// Newest health records with a weight above 0: up to the end of the date's
// day; within the days start..end; on the date's own day.
bool FindWeightRecordUpToDate(CHealth& record, const CTime& date);
bool FindWeightRecordInPeriod(const CTime& start, CHealth& record, const CTime& end);
bool FindWeightRecordOnDay(CHealth& record, const CTime& date);
