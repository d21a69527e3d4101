// The summary panes' figures over arrays the tests build: the daily energy
// summary and breakdown, the diet goal's sentence, the points title and the
// series panes' value axes.
#include "views/chart/SummaryFigures.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/records/Meal.h"
#include "core/profile/UserProfile.h"
#include "core/records/Workout.h"
#include "tests/support/TestEnv.h"
#include "tests/views/chart/ChartTestTimes.h"

namespace {

// A meal of the macro energies (kcal) and the grams that give them.
SMealEnergy Meal(const CTime& date, int energy, int carbs = 0, int prot = 0, int fat = 0, int points = 0) {
  // The grams follow from the energies at 4 kcal a gram for carbohydrate and protein and 9 for
  // fat, so 400 kcal of carbohydrate become 100 g. The total energy is taken as given and is not
  // checked against the three parts; a call with just an energy leaves the parts and grams at 0.
  SMealEnergy meal;
  meal.date = date;
  meal.energy = energy;
  meal.fromCarbs = carbs;
  meal.fromProt = prot;
  meal.fromFat = fat;
  meal.carbGrams = carbs / 4.0f;
  meal.protGrams = prot / 4.0f;
  meal.fatGrams = fat / 9.0f;
  meal.points = points;
  return meal;
}

// Sets the date and the calories alone; the remaining fields keep what the CWorkout constructor
// gives them.
CWorkout Workout(const CTime& date, int kcal) {
  CWorkout workout;
  workout.Date = date;
  // The field is 16 bits wide, so a test value has to stay within 32767.
  workout.Calories = static_cast<std::int16_t>(kcal);
  return workout;
}

}  // namespace

class SummaryFiguresTest : public ZolmTest {};

// Pins the averaging rule: sums are divided by the number of distinct days that have a meal or
// workout of non-zero energy, with one day count shared by meals and workouts. The quotient is
// cut, not rounded: 1800 + 2101 = 3901 over two days gives 1950.
TEST_F(SummaryFiguresTest, DailyEnergySummary) {
  struct Case {
    const char* what;
    std::vector<SMealEnergy> meals;
    std::vector<CWorkout> workouts;
    // In the profile's energy unit already, so the kJ row expects its 8368 back unchanged.
    int need;
    int energyUnit;
    // The expected daily figures. In the kJ row the 301 kcal of the workout become 301 * 4.184 =
    // 1259.4, expected as 1259.
    int meal, workout, needOut;
  } cases[] = {
      {"one day of meals is not divided",
       {Meal(Local(2026, 3, 2, 8), 800), Meal(Local(2026, 3, 2, 19), 1000)}, {}, 0, 0, 1800, 0, 0},
      {"two days give the integer average",
       {Meal(Local(2026, 3, 2, 8), 1800), Meal(Local(2026, 3, 3, 8), 2101)}, {}, 0, 0, 1950, 0, 0},
      {"a meal of energy 0 neither adds nor counts its day",
       {Meal(Local(2026, 3, 2, 8), 1800), Meal(Local(2026, 3, 3, 8), 0)}, {}, 0, 0, 1800, 0, 0},
      {"workouts on two days",
       {}, {Workout(Local(2026, 3, 2, 8), 300), Workout(Local(2026, 3, 3, 8), 500),
            Workout(Local(2026, 3, 4, 8), 0)}, 2000, 0, 0, 400, 2000},
      {"kJ: meals and need as given, workouts converted",
       {Meal(Local(2026, 3, 2, 8), 7531)}, {Workout(Local(2026, 3, 2, 9), 301)}, 8368, 1, 7531, 1259, 8368},
      // One set of days: meals on three days and a workout on one of them
      // burn 600 / 3 a day, not 600 on each of the three.
      {"meals and workouts over the same days",
       {Meal(Local(2026, 3, 2, 8), 2000), Meal(Local(2026, 3, 3, 8), 2100), Meal(Local(2026, 3, 4, 8), 2200)},
       {Workout(Local(2026, 3, 3, 18), 600)}, 2000, 0, 2100, 200, 2000},
      {"a day of a workout alone counts for the meals",
       {Meal(Local(2026, 3, 2, 8), 1800)}, {Workout(Local(2026, 3, 3, 18), 400)}, 0, 0, 900, 200, 0},
      {"nothing at all", {}, {}, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The unit is no parameter of the calculation, which takes it from the global profile, so it
    // has to be set before the call.
    g_currentProfile.EnergyUnit = c.energyUnit;
    const SDailyEnergySummary summary = CalcDailyEnergySummary(c.meals, c.workouts, c.need);
    EXPECT_EQ(c.meal, summary.meals);
    EXPECT_EQ(c.workout, summary.workouts);
    EXPECT_EQ(c.needOut, summary.need);
    // The sum binds tighter than the comparison: the summary must be empty exactly when the three
    // expected figures add up to 0, which here is the last row alone.
    EXPECT_EQ(c.meal + c.workout + c.needOut == 0, summary.IsEmpty());
  }
}

TEST_F(SummaryFiguresTest, DailyEnergyBreakdown) {
  // The two meals that count give 600 carbohydrate, 300 protein and 300 fat kcal, 1200 in total
  // over two days. That makes 50, 25 and 25 percent and 600 kcal a day.
  const std::vector<SMealEnergy> meals = {
      Meal(Local(2026, 3, 2, 8), 900, 400, 200, 300, 5),
      Meal(Local(2026, 3, 2, 20), 0, 0, 0, 0, 40),  // all three 0: skipped, points too
      Meal(Local(2026, 3, 3, 8), 300, 200, 100, 0, 4),
  };
  // The second argument asks for the points. The skipped meal's 40 points must stay out: with them
  // the average would be 49 / 2 instead of 9 / 2.
  SDailyEnergyBreakdown breakdown = CalcDailyEnergyBreakdown(meals, true);
  ASSERT_TRUE(breakdown.shown);
  EXPECT_FLOAT_EQ(50, breakdown.carbsPercent);
  EXPECT_FLOAT_EQ(25, breakdown.protPercent);
  EXPECT_FLOAT_EQ(25, breakdown.fatPercent);
  EXPECT_FLOAT_EQ(600, breakdown.energyPerDay);
  EXPECT_EQ(5, breakdown.pointsPerDay);  // 9 / 2 = 4.5, half away from zero

  // -1 marks points that were not asked for, which keeps them apart from a real average of 0.
  EXPECT_EQ(-1, CalcDailyEnergyBreakdown(meals, false).pointsPerDay);
  // A list whose one meal is skipped has to behave like an empty list: nothing is shown, and there
  // is no division by a zero sum or day count.
  EXPECT_FALSE(CalcDailyEnergyBreakdown({meals[1]}, true).shown);
  EXPECT_FALSE(CalcDailyEnergyBreakdown({}, true).shown);
}

TEST_F(SummaryFiguresTest, MealEnergyComesFromTheMealsTotals) {
  CMeal meal;  // no diary open: the servings and the extra energy alone
  meal.Date = Local(2026, 3, 2, 8);
  // With no servings set, the extra energy is the whole of the expected 500.
  meal.Extra = 500;
  std::vector<CMeal> meals{meal};
  const std::vector<SMealEnergy> figures = GetMealEnergies(meals, 0);
  // An assertion rather than an expectation, because the lines below index the first element.
  ASSERT_EQ(1u, figures.size());
  EXPECT_EQ(500, figures[0].energy);
  EXPECT_EQ(meal.Date, figures[0].date);
  // The vector holds a copy of the meal, so the element is checked and not the local variable.
  EXPECT_TRUE(meals[0].AreTotalsValid());  // the array's copy keeps its totals
}

TEST_F(SummaryFiguresTest, DietProgressMessage) {
  // Shared by the rows on either side of the goal, since being on track reads the same for losing
  // and gaining.
  const char* onTrack = "Congratulations! You are on track with your goal.";
  struct Case {
    float current;
    // The direction of the goal decides how a deviation reads: 74 against 75 is too fast for a
    // loss but too slow for a gain.
    bool loss;
    const char* message;
  } cases[] = {
      {75.75f, true, onTrack},
      {74.25f, true, onTrack},
      {75.0f, false, onTrack},
      {74.0f, true, "You are losing weight faster than expected. You need to eat more."},
      {76.0f, true, "You are not losing weight fast enough. You need to eat less and exercise more."},
      {74.0f, false, "You are not gaining weight fast enough. You need to eat more."},
      {76.0f, false, "You are gaining weight faster than expect. You need to eat less and exercise more."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.current << (c.loss ? " loss" : " gain"));
    // The goal is fixed at 75. A distance of 0.75 either way still counts as on track, while a
    // distance of 1 does not.
    EXPECT_EQ(c.message, GetDietProgressMessage(c.current, 75.0f, c.loss));
  }
}

TEST_F(SummaryFiguresTest, PointsAverageTitle) {
  // 9 points over 2 days are 4.5, which rounds up to 5; 10 over 3 are 3.33, which rounds down to
  // 3.
  EXPECT_EQ("Avg: 5 per day", GetPointsAverageTitle(9, 2));
  EXPECT_EQ("Avg: 3 per day", GetPointsAverageTitle(10, 3));
  // A single day has no average worth a title, and neither has a total of 0 points; both give an
  // empty text.
  EXPECT_EQ("", GetPointsAverageTitle(9, 1));
  EXPECT_EQ("", GetPointsAverageTitle(0, 4));
}

TEST_F(SummaryFiguresTest, ValueAxes) {
  struct Case {
    const char* what;
    // Computed while the table is being built, so a row holds the finished axis and the loop
    // merely compares it.
    SSummaryAxis axis;
    // The balance rows pin the change of step: up to 2500 the grid is 500, and from 3000 it is
    // 1000, so 3100 ends on 4000. The net rows mirror the larger magnitude around 0: -150 and 920
    // give 1200 on both sides.
    double min, max, step;
  } cases[] = {
      {"balance 2400", CalcBalanceAxis(2400), 0, 2500, 500},
      {"balance 3100", CalcBalanceAxis(3100), 0, 4000, 1000},
      {"balance 3000", CalcBalanceAxis(3000), 0, 3000, 1000},
      {"balance 2500 stays", CalcBalanceAxis(2500), 0, 2500, 500},
      {"net -300 alone", CalcNetAxis(-300, -300), -400, 400, 200},
      {"net is symmetric", CalcNetAxis(-150, 920), -1200, 1200, 400},
      {"net of zeros", CalcNetAxis(0, 0), -120, 120, 40},
      {"hours up to 12", CalcWorkoutAxis(0, 12, false), 0, 20, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_DOUBLE_EQ(c.min, c.axis.min);
    EXPECT_DOUBLE_EQ(c.max, c.axis.max);
    EXPECT_DOUBLE_EQ(c.step, c.axis.step);
  }
  // Every axis ends on its grid.
  for (double largest : {1.0, 499.0, 2999.0, 3001.0, 3499.0, 7250.0}) {
    const SSummaryAxis axis = CalcBalanceAxis(largest);
    SCOPED_TRACE(testing::Message() << "balance " << largest << ": " << axis.max << " / " << axis.step);
    EXPECT_GE(axis.max, largest);
    // Whole-number remainder, which works because the balance steps are whole and not 0.
    EXPECT_EQ(0, static_cast<long long>(axis.max) % static_cast<long long>(axis.step));
  }
  for (double top : {0.4, 3.0, 7.0, 12.0, 37.0, 140.0, 9000.0}) {
    for (bool zoom : {false, true}) {
      // Zoomed, the range handed in starts at half the top value instead of 0.
      const SSummaryAxis axis = CalcWorkoutAxis(zoom ? top / 2 : 0, top, zoom);
      SCOPED_TRACE(testing::Message() << top << " zoom " << zoom << ": " << axis.min << ".." << axis.max
                                      << " / " << axis.step);
      EXPECT_GE(axis.max, top);
      // A step below 1 would be cut to 0 by the cast and the remainder would divide by zero, so
      // small ranges such as 0.4 hours may skip the grid check.
      if (axis.step >= 1) {
        EXPECT_EQ(0, static_cast<long long>(axis.max) % static_cast<long long>(axis.step));
      }
    }
  }
}
