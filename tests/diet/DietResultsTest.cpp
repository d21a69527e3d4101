// The diet results' four texts and two ratings, one table of cases over
// their inputs: the weight change and position, the energy balance in cal
// and kJ, the exercise frequency and the recommendation.
#include <gtest/gtest.h>

#include <string>

#include "core/records/Workout.h"
#include "core/system/GlobalState.h"
#include "core/text/Units.h"
#include "core/profile/UserProfile.h"
#include "diet/plan/DietResults.h"
#include "tests/core/DocDataFixture.h"
#include "tests/support/TestEnv.h"

namespace {

class DietResultsTest : public ZolmTest {
 protected:
  void SetUp() override {
    ZolmTest::SetUp();
    saved_ = g_currentProfile;
    g_currentProfile.UseSeconds = 0;
  }
  void TearDown() override {
    g_currentProfile = saved_;
    ZolmTest::TearDown();
  }
  CUserProfile saved_;
};

constexpr float kLbPerKg = 2.20459f;

// A losing diet from 80 to 75 kg started on 1 June 2026 at 10:00; `days`
// whole days later at noon.
SDietResultsInput Input(int days, float currentKg, int dailyEnergy = -551) {
  SDietResultsInput in;
  const CTime start(2026, 6, 1, 10, 0, 0);
  in.goals.nMode = 0;
  in.goals.fStartWeight = 80.0f;
  in.goals.fGoalWeight = 75.0f;
  in.goals.nDailyEnergy = dailyEnergy;
  in.goals.nStartDate = static_cast<std::int32_t>(start.GetTime());
  in.goals.nEndDate = static_cast<std::int32_t>(CTime(2026, 8, 10, 23, 59, 59).GetTime());
  in.now = CTime(2026, 6, 1 + days, days == 0 ? 10 : 12, 0, 0);
  in.currentKg = currentKg;
  in.plannedKg = currentKg;
  return in;
}

TEST_F(DietResultsTest, TextsAndRatings) {
  const std::string general =
      "Exercising promotes healthy lifestyle. Aim to exercise weekly for 3 or more hours, over 3 or more days.";
  struct Case {
    const char* name;
    SDietResultsInput in;
    std::string weight, eating, exercising, whatToDo;  // "" : not checked
    int e, x;                                           // -1: not checked
  };
  auto with = [](SDietResultsInput in, auto change) {
    change(in);
    return in;
  };
  const Case cases[] = {
      {"day 0 of a losing diet, no weight record, no workout", Input(0, 80.0f),
       "There is no weight change since you started your diet. ", "To reach your goal, you must lose 551 cal daily.",
       general, "There is not enough data to make any recommendation at the moment.", 0, 0},
      {"21 days in, -3 kg, metric, no decimal", Input(21, 77.0f),
       "You have lost 3 kg since you started your diet. Congratulations! You are on track with your goal.",
       "To reach your goal, you must lose 551 cal daily. On average, you lost 1102 cal (143 g) per day which is "
       "good (you can even consume a little more food).",
       "", "", 2, -1},
      {"12 workouts of 30 minutes in 28 days", with(Input(28, 80.0f), [](SDietResultsInput& in) {
         in.workouts = 12;
         in.workoutSeconds = 12 * 1800;
       }),
       "", "",
       "You exercise about 3 times per week for 1 h 30 min"
           ", which is good but consider longer workouts.",
       "", -1, 2},
      {"kJ, -500", with(Input(0, 80.0f, -500), [](SDietResultsInput& in) { in.energyUnit = 1; }), "",
       "To reach your goal, you must lose 2092 kJ daily.", "", "", 0, -1},
      {"losing, one decimal, planned 180.0 lb, current 180.6 lb", with(Input(10, 0), [](SDietResultsInput& in) {
         in.prefUnits = 0;
         in.oneDecimal = true;
         in.currentKg = 180.6f / kLbPerKg;  // 180.5 would sit on the float rounding edge
         in.plannedKg = 180.0f / kLbPerKg;
       }),
       "", "", "", "", -1, -1},
      {"the same without the decimal", with(Input(10, 0), [](SDietResultsInput& in) {
         in.prefUnits = 0;
         in.currentKg = 180.6f / kLbPerKg;  // 180.5 would sit on the float rounding edge
         in.plannedKg = 180.0f / kLbPerKg;
       }),
       "", "", "", "", -1, -1},
      {"no goal set", Input(10, 78.0f, 0), "", "There is no goal set.", "", "", 2, -1},
      {"losing with D -1330, twice a week", with(Input(29, 75.0f), [](SDietResultsInput& in) { in.workouts = 8; }), "",
       "To reach your goal, you must lose 551 cal daily. On average, you lost 1330 cal (172 g) per day which may "
       "not be healthy (you should eat more).",
       "", "Consider eating more and exercising more. You should also review your goal.", 1, 1},
      {"losing with D -1330, 3 times a week", with(Input(28, 75.0f), [](SDietResultsInput& in) { in.workouts = 12; }),
       "", "", "", "Your exercising habits are ok, but consider eating more.", 1, 2},
      // Advised to exercise more often, the user is not told the habits are ok.
      {"eating very well, twice a week over 4 weeks", with(Input(28, 77.0f), [](SDietResultsInput& in) {
         in.workouts = 8;
         in.workoutSeconds = 8 * 2400;
       }),
       "",
       "To reach your goal, you must lose 551 cal daily. On average, you lost 827 cal (107 g) per day which is very "
       "good.",
       "You exercise about twice a week for 1 h 20 min"
           ". Consider exercising more often (3 or more times per week).",
       "Your eating habits are ok, but consider exercising more.", 3, 1},
      {"twice in the first 5 days: too soon to advise", with(Input(5, 80.0f), [](SDietResultsInput& in) {
         in.workouts = 2;
         in.workoutSeconds = 3600;
       }),
       "", "", "You exercise about twice a week for 1 h.",
       "Your exercising habits are ok, but consider eating less.", 1, 2},
      {"gaining with D 1102", Input(21, 83.0f, 551), "",
       "To reach your goal, you must gain 551 cal daily. On average, you gained 1102 cal (143 g) per day which is "
       "good (you can consume a little less food).",
       "", "", 2, -1},
      {"one workout in the first 10 days", with(Input(10, 80.0f), [](SDietResultsInput& in) {
         in.workouts = 1;
         in.workoutSeconds = 3600;
       }),
       "", "",
       "You exercise about once a week for 42 min"
           ". Consider exercising more often (3 or more times per week)",
       "Consider eating less and exercising more. You should also review your goal.", 1, 1},
      // 3 kg in 21 days is 143 g or 0.31 lb a day: never "0 kg" nor "0 lb".
      {"21 days in, -3 kg, US units", with(Input(21, 77.0f), [](SDietResultsInput& in) { in.prefUnits = 0; }), "",
       "To reach your goal, you must lose 551 cal daily. On average, you lost 1102 cal (0.31 lb) per day which is "
       "good (you can even consume a little more food).",
       "", "", 2, -1},
  };
  for (const Case& c : cases) {
    const SDietResults r = ComputeResults(c.in);
    if (!c.weight.empty()) { EXPECT_EQ(c.weight, r.weight) << c.name; }
    if (!c.eating.empty()) { EXPECT_EQ(c.eating, r.eating) << c.name; }
    if (!c.exercising.empty()) { EXPECT_EQ(c.exercising, r.exercising) << c.name; }
    if (!c.whatToDo.empty()) { EXPECT_EQ(c.whatToDo, r.whatToDo) << c.name; }
    if (c.e >= 0) { EXPECT_EQ(c.e, r.eatingRating) << c.name; }
    if (c.x >= 0) { EXPECT_EQ(c.x, r.exerciseRating) << c.name; }
  }
  // The weight position in American units: pounds compared, the change in kg.
  const SDietResults decimal = ComputeResults(cases[4].in);
  EXPECT_NE(std::string::npos, decimal.weight.find("Congratulations! You are on track with your goal."))
      << decimal.weight;
  const SDietResults whole = ComputeResults(cases[5].in);
  EXPECT_NE(std::string::npos,
            whole.weight.find("You are just a little over your target weight, but not by much."))
      << whole.weight;
}

}  // namespace

namespace {

// The results read from a diary: a losing diet from 1 June 2026 09:15,
// opened on 1 July at noon (30 days).
class DietResultsDiaryTest : public DocDataTest {
 protected:
  void SetUp() override {
    DocDataTest::SetUp();
    g_currentProfile.UseSeconds = 0;
    g_currentProfile.PrefUnits = 1;
    SDIETGOALS goals;
    goals.nMode = 0;
    goals.fStartWeight = 80.0f;
    goals.fGoalWeight = 75.0f;
    goals.nDailyEnergy = -551;
    goals.nStartDate = static_cast<std::int32_t>(CTime(2026, 6, 1, 9, 15, 0).GetTime());
    goals.nEndDate = static_cast<std::int32_t>(CTime(2026, 8, 9, 23, 59, 59).GetTime());
    WriteDietGoals(goals, g_dietGoalsRecord.Blob);
  }
  void TearDown() override {
    g_dietGoalsRecord = CTypedName();
    DocDataTest::TearDown();
  }
  void StoreWorkout(const CTime& date, int minutes) {
    CWorkout workout;
    workout.Date = date;
    workout.Activity = 4;
    workout.Duration = CTimeSpan(std::int64_t{minutes} * 60);
    ASSERT_TRUE(db().StampAndAddWorkout(workout));
  }
};

}  // namespace

// Only workouts that happened count: ten in the 30 days to now, 10 h 35 min
// in all (2.3 a week, 38100 s x 7 / 30 = 8890 s, 2 h 28 min a week); a run
// planned for later today, one for a later day and one before the diet's
// first day are left out.
TEST_F(DietResultsDiaryTest, OnlyWorkoutsThatHappenedCountOverTheDaysToNow) {
  StoreWorkout(CTime(2026, 5, 31, 18, 0, 0), 60);  // before the diet
  StoreWorkout(CTime(2026, 6, 1, 7, 0, 0), 60);    // its first day, before the start time
  for (int day = 4; day <= 25; day += 3) StoreWorkout(CTime(2026, 6, day, 18, 0, 0), 60);  // eight
  StoreWorkout(CTime(2026, 7, 1, 7, 0, 0), 95);     // this morning
  StoreWorkout(CTime(2026, 7, 1, 18, 0, 0), 45);    // planned for tonight
  StoreWorkout(CTime(2026, 7, 3, 7, 0, 0), 45);     // planned for Friday
  const CTime now(2026, 7, 1, 12, 0, 0);

  const SDietResultsInput in = ReadDietResultsInput(doc(), now);
  EXPECT_EQ(10, in.workouts);
  EXPECT_EQ(38100, in.workoutSeconds);
  EXPECT_EQ("You exercise about twice a week for 2 h 28 min. Consider exercising more often (3 or more "
            "times per week).",
            ComputeResults(in).exercising);
}
