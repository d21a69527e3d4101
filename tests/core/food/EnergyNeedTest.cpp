/*
 * Checks the daily energy need, the weight trend and the weight lookups against numbers worked out
 * by hand. The code under test reads globals, so the fixture gives the diary pointer, the clock
 * and the current profile known values before each test. A test then adds weight records to the
 * diary, or writes a goal into the global goal record, and asks for a day or a period. Where no
 * record with a weight applies, the lookups fall back to the goal and then to the profile's 80 kg.
 */
#include "core/food/EnergyNeed.h"

#include <gtest/gtest.h>

#include "core/db/DiaryAccess.h"
#include "core/system/GlobalState.h"
#include "core/records/Health.h"
#include "core/text/NumberHelpers.h"
#include "core/profile/ProfileSettings.h"
#include "core/profile/UserProfile.h"
#include "platform/Clock.h"
#include "tests/core/DiaryTest.h"

namespace {

CTime Local(int year, int month, int day, int hour = 0) {
  return CTime(year, month, day, hour, 0, 0);
}

// The globals outlive the fixture object that gtest builds for each test. What a test changes in
// the profile or the goal record has to be reset here, or it would reach the next test.
class EnergyNeedTest : public DiaryTest {
 protected:
  void SetUp() override {
    DiaryTest::SetUp();
    SetDiaryDatabase(&db());
    // The undated need takes the age from the clock: 2010 - 1970 = 40, whatever the real date is.
    SetClockForTest(Local(2010, 6, 15, 12).GetTime());
    // A man of 180 cm and 80 kg born 40 years ago, moderately active.
    g_currentProfile = CUserProfile();
    g_currentProfile.Gender = 1;
    g_currentProfile.Height = 180.0f;
    g_currentProfile.Weight = 80.0f;
    g_currentProfile.Year = 1970;
    g_currentProfile.ActivityLevel = 1;
  }
  void TearDown() override {
    g_currentProfile = CUserProfile();
    // A goal left behind by SetGoal would take the place of the profile's weight in later tests.
    g_dietGoalsRecord = CTypedName(kTypeDietGoals);
    // Cleared before the base class tears down, so the global does not outlive the database it
    // points to.
    SetDiaryDatabase(nullptr);
    DiaryTest::TearDown();
  }

  // A weight of 0 stands for a record without a weighing. A failed ASSERT here ends only this
  // helper, not the calling test.
  void AddWeight(const CTime& date, float weight, int activityLevel = -1) {
    CHealth record;
    record.Date = date;
    record.Weight = weight;
    record.Activity_Level = static_cast<std::int16_t>(activityLevel);
    record.Mood = 2;  // something entered even when the weight is 0
    ASSERT_TRUE(db().AddHealth(record));
  }

  // The goal goes only into the global record's blob, so no diary row is involved, and a second
  // call replaces the first goal.
  static void SetGoal(float start, float goal, const CTime& from, const CTime& to) {
    SDIETGOALS goals;
    goals.nMode = 0;
    goals.fStartWeight = start;
    goals.fGoalWeight = goal;
    goals.nDailyEnergy = -500;
    goals.nStartDate = static_cast<std::int32_t>(from.GetTime());
    goals.nEndDate = static_cast<std::int32_t>(to.GetTime());
    WriteDietGoals(goals, g_dietGoalsRecord.Blob);
  }
};

}  // namespace

TEST_F(EnergyNeedTest, DailyNeedOfTheProfile) {
  EXPECT_EQ(2335, CalcDailyEnergyNeed(1, 80.0f));   // 1796.04 x 1.3
  EXPECT_EQ(2335, CalcDailyEnergyNeed(-1, 80.0f));  // the profile's level
  EXPECT_EQ(2155, CalcDailyEnergyNeed(7, 80.0f));   // unknown level: 1.2
  EXPECT_EQ(2155, CalcDailyEnergyNeed(0, 80.0f));
  EXPECT_EQ(2694, CalcDailyEnergyNeed(2, 80.0f));
  EXPECT_EQ(3053, CalcDailyEnergyNeed(3, 80.0f));
  g_currentProfile.BMRAdjustment = 10;
  // The adjustment is a percentage of the unrounded need: 2334.85 x 1.1 = 2568.3. Scaling the
  // rounded 2335 would give 2568.5 and so 2569.
  EXPECT_EQ(2568, CalcDailyEnergyNeed(1, 80.0f));
  g_currentProfile.BMRAdjustment = 0;
  g_currentProfile.EnergyUnit = 1;
  // Kilojoules also come from the unrounded need: 2334.852 x 4.184 = 9769.02, while 2335 x 4.184
  // would round to 9770.
  EXPECT_EQ(9769, CalcDailyEnergyNeed(1, 80.0f));
  g_currentProfile.EnergyUnit = 0;
  g_currentProfile.Gender = 2;  // the female formula
  EXPECT_EQ(RoundToInt((655.1 + 9.563 * 80 + 1.85 * 180 - 4.676 * 40) * 1.3),
            CalcDailyEnergyNeed(1, 80.0f));
}

TEST_F(EnergyNeedTest, MissingBodyDataGivesNoNeedButTheDatedNeedComputes) {
  const struct {
    int gender;
    float height, weight;
    int year;
  } cases[] = {{-1, 180, 80, 1970}, {1, 0, 80, 1970}, {1, 180, 0, 1970}, {1, 180, 80, 0}};
  // Each case spoils one profile field. The third shows that a profile weight of 0 gives no need
  // even though 80 kg is passed in.
  for (const auto& c : cases) {
    g_currentProfile.Gender = c.gender;
    g_currentProfile.Height = c.height;
    g_currentProfile.Weight = c.weight;
    g_currentProfile.Year = c.year;
    EXPECT_EQ(0, CalcDailyEnergyNeed(1, 80.0f)) << c.gender << " " << c.height << " " << c.year;
  }
  // Gender -1 is taken as female; the date's year gives the age.
  g_currentProfile.Gender = -1;
  g_currentProfile.Height = 180;
  g_currentProfile.Weight = 80;
  g_currentProfile.Year = 1970;
  // The age is 2000 - 1970 = 30, not the clock's 40, so the sum is 1612.86 and the need 2097.
  EXPECT_EQ(RoundToInt((655.1 + 9.563 * 80 + 1.85 * 180 - 4.676 * 30) * 1.3),
            CalcDailyEnergyNeedOnDate(Local(2000, 3, 1)));
}

TEST_F(EnergyNeedTest, BirthYearInTheFutureCountsAsAgeZero) {
  g_currentProfile.Year = 2030;
  // An age of 2010 - 2030 = -20 would add 135.5 to the sum; at age 0 the age term drops out.
  EXPECT_EQ(2687, CalcDailyEnergyNeed(1, 80.0f));  // (66.5 + 1100 + 900.54) x 1.3
  EXPECT_EQ(2687, CalcDailyEnergyNeedOnDate(Local(2010, 6, 1)));
}

TEST_F(EnergyNeedTest, DatedNeedUsesTheNewestWeighedRecord) {
  AddWeight(Local(2010, 5, 1, 8), 90.0f, 3);
  AddWeight(Local(2010, 5, 20, 8), 70.0f, 2);
  AddWeight(Local(2010, 5, 21, 8), 0.0f, 0);  // no weight: skipped
  // 66.5 + 13.75 x 70 + 900.54 - 6.775 x 40 = 1658.54; level 2: x 1.5
  EXPECT_EQ(2488, CalcDailyEnergyNeedOnDate(Local(2010, 5, 25)));
  // Before every record: the profile's weight and level.
  EXPECT_EQ(2335, CalcDailyEnergyNeedOnDate(Local(2010, 4, 1)));
}

TEST_F(EnergyNeedTest, WeightTrend) {
  AddWeight(Local(2010, 3, 1, 7), 80.0f);
  AddWeight(Local(2010, 3, 2, 7), 0.0f);
  AddWeight(Local(2010, 3, 3, 7), 79.0f);
  AddWeight(Local(2010, 3, 4, 23), 78.0f);
  AddWeight(Local(2010, 3, 5, 0), 50.0f);  // the day after the end
  float trend = 0;
  // The end comes first, then the start. Both count as whole days: the 07:00 record lies before
  // the start's noon and the 23:00 one after the end's 09:00, yet both are used.
  ASSERT_TRUE(CalcWeightTrend(Local(2010, 3, 4, 9), Local(2010, 3, 1, 12), trend));
  // Matches a running average that moves 0.6 of the way to each next weight: 80, then 79.4, then
  // 79.4 - 0.6 x 1.4 = 78.56.
  EXPECT_NEAR(78.56f, trend, 1e-4f);
  trend = -1;
  EXPECT_FALSE(CalcWeightTrend(Local(2010, 4, 30), Local(2010, 4, 1), trend));
  // Without a usable weight the output argument keeps the caller's value.
  EXPECT_EQ(-1, trend);
  // The only record of that day has weight 0, which counts as no record.
  EXPECT_FALSE(CalcWeightTrend(Local(2010, 3, 2, 20), Local(2010, 3, 2), trend));
}

TEST_F(EnergyNeedTest, DietGoalWeightAlongTheGoal) {
  SetGoal(80.0f, 75.0f, Local(2010, 3, 1), Local(2010, 3, 11));
  EXPECT_EQ(80.0f, GetDietGoalWeightOnDate(Local(2010, 2, 28)));
  EXPECT_EQ(80.0f, GetDietGoalWeightOnDate(Local(2010, 3, 1)));
  // Five of the ten days have passed, so half of the 5 kg is gone.
  EXPECT_EQ(77.5f, GetDietGoalWeightOnDate(Local(2010, 3, 6)));
  EXPECT_EQ(75.0f, GetDietGoalWeightOnDate(Local(2010, 3, 11)));
  EXPECT_EQ(75.0f, GetDietGoalWeightOnDate(Local(2010, 4, 1)));
  // A goal that spans no days.
  SetGoal(80.0f, 75.0f, Local(2010, 3, 1), Local(2010, 3, 1, 12));
  // Start and end fall on one day, so there are no days to divide by and the start weight is
  // returned. Counting hours would give 77.5 here.
  EXPECT_EQ(80.0f, GetDietGoalWeightOnDate(Local(2010, 3, 1, 6)));
}

TEST_F(EnergyNeedTest, WeightOnDateFallsBackToGoalThenProfile) {
  EXPECT_EQ(80.0f, GetWeightOnDate(Local(2010, 5, 1)));  // the profile's
  SetGoal(85.0f, 75.0f, Local(2010, 3, 1), Local(2010, 9, 1));
  // The start weight is used as it stands, not the weight along the goal line, which would be
  // below 85 by May.
  EXPECT_EQ(85.0f, GetWeightOnDate(Local(2010, 5, 1)));  // the goal's start
  AddWeight(Local(2010, 5, 1, 22), 83.0f);
  AddWeight(Local(2010, 5, 2, 7), 0.0f);
  EXPECT_EQ(83.0f, GetWeightOnDate(Local(2010, 5, 1, 6)));  // later the same day
  // The search goes back past the empty record of 2 May to the one of 1 May.
  EXPECT_EQ(83.0f, GetWeightOnDate(Local(2010, 5, 3)));
  EXPECT_EQ(85.0f, GetWeightOnDate(Local(2010, 4, 30)));
}

TEST_F(EnergyNeedTest, WeightForPeriodStopsAtTheStartDay) {
  AddWeight(Local(2010, 5, 1, 8), 83.0f);
  AddWeight(Local(2010, 5, 10, 8), 0.0f);
  CHealth record;
  EXPECT_FALSE(FindWeightRecordInPeriod(Local(2010, 5, 2), record, Local(2010, 5, 20)));
  // A start at 20:00 still finds the record of 08:00, because the start day counts from its
  // beginning.
  ASSERT_TRUE(FindWeightRecordInPeriod(Local(2010, 5, 1, 20), record, Local(2010, 5, 20)));
  EXPECT_EQ(83.0f, record.Weight);
  EXPECT_TRUE(FindWeightRecordOnDay(record, Local(2010, 5, 1, 1)));
  EXPECT_FALSE(FindWeightRecordOnDay(record, Local(2010, 5, 10)));
  // This search has no lower limit, so it passes the empty record of 10 May and reaches 1 May.
  EXPECT_TRUE(FindWeightRecordUpToDate(record, Local(2010, 5, 10)));

  EXPECT_EQ(83.0f, GetWeightForPeriod(Local(2010, 5, 1), Local(2010, 5, 31)));
  EXPECT_EQ(80.0f, GetWeightForPeriod(Local(2010, 5, 2), Local(2010, 5, 31)));
  // The goal's start weight only when the goal starts within the period.
  SetGoal(85.0f, 75.0f, Local(2010, 5, 15), Local(2010, 9, 1));
  EXPECT_EQ(85.0f, GetWeightForPeriod(Local(2010, 5, 2), Local(2010, 5, 31)));
  // The goal starts on 15 May, one day after this period ends, so the profile's weight is used.
  EXPECT_EQ(80.0f, GetWeightForPeriod(Local(2010, 5, 2), Local(2010, 5, 14)));
}

TEST_F(EnergyNeedTest, ActivityLevelTable) {
  EXPECT_STREQ("Light (mostly seated)", GetActivityLevelName(0));
  EXPECT_STREQ("Intense (manual labor)", GetActivityLevelName(3));
  // Names exist for levels 0 to 3; beyond them the result is an empty string, not null.
  EXPECT_STREQ("", GetActivityLevelName(4));
  EXPECT_EQ(1.5, GetActivityLevelFactor(2));
  EXPECT_EQ(1.2, GetActivityLevelFactor(-1));
}
