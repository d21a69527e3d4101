// A period's workouts summed per activity: the records in first-seen order
// with their colours, the totals, the order of two records and the energy
// number in the user's unit.
#include <gtest/gtest.h>

#include <vector>

#include "core/records/Workout.h"
#include "tests/core/DocDataFixture.h"
#include "workouts/items/ActivitySummaryRows.h"

namespace {

// Feeds small hand-made workouts through the per-activity summing and checks the rows and totals
// it fills, then compares hand-made rows directly, without summing. The document supplies the
// activity names, which is why the document fixture is needed. The same row vector and totals are
// passed to successive calls, so the tests also show that each call replaces earlier results.
class ActivitySummaryRows : public DocDataTest {};

CWorkout Workout(int activity, int seconds, int kcal) {
  CWorkout w;
  w.Activity = static_cast<std::int16_t>(activity);
  w.Duration = CTimeSpan(seconds);
  w.Calories = static_cast<std::int16_t>(kcal);
  return w;
}

}  // namespace

TEST_F(ActivitySummaryRows, SumsPerActivityInFirstSeenOrderWithThePaletteInTurn) {
  std::vector<SACTIVITYINFO> rows;
  SACTIVITYINFO totals;
  SumWorkoutsByActivity(&doc(), {}, rows, totals);
  EXPECT_TRUE(rows.empty());
  EXPECT_EQ(0, totals.nCount);

  // Activity 4 appears twice around activity 7, so its row gets 1800 + 1200 seconds and 300 + 200
  // kcal and keeps first place.
  SumWorkoutsByActivity(&doc(), {Workout(4, 1800, 300), Workout(7, 600, 50), Workout(4, 1200, 200)},
                        rows, totals);
  ASSERT_EQ(2u, rows.size());
  EXPECT_EQ("Running", rows[0].strName);
  EXPECT_EQ(2, rows[0].nCount);
  EXPECT_EQ(3000, rows[0].nDuration);
  EXPECT_EQ(500, rows[0].nCalories);
  EXPECT_EQ(0x4C4CFFu, rows[0].clr);
  EXPECT_EQ("Walking", rows[1].strName);
  EXPECT_EQ(0x10E0F0u, rows[1].clr);
  EXPECT_EQ(3, totals.nCount);
  EXPECT_EQ(3600, totals.nDuration);
  EXPECT_EQ(550, totals.nCalories);

  // The 25th activity takes the first colour again.
  std::vector<CWorkout> many;
  // Distinct identifiers give one row each. The colour goes by row position, not by activity: 24
  // colours serve rows 0 to 23, and row 24 starts over with the colour activity 4 had above.
  for (int activity = 1; activity <= 25; ++activity) many.push_back(Workout(activity, 60, 0));
  SumWorkoutsByActivity(&doc(), many, rows, totals);
  ASSERT_EQ(25u, rows.size());
  EXPECT_EQ(0xA028A0u, rows[23].clr);
  EXPECT_EQ(0x4C4CFFu, rows[24].clr);
}

TEST_F(ActivitySummaryRows, OrderByColumnTotalLastAndEnergyUnit) {
  SACTIVITYINFO a, b, empty;
  a.strName = "aerobics";
  a.nCount = 3;
  a.nDuration = 100;
  b.strName = "Running";
  b.nCount = 1;
  b.nDuration = 900;
  // A plain byte comparison would put "Running" first, since capitals sort before small letters.
  EXPECT_LT(CompareActivitySummaryRows(&a, &b, 0, true), 0);  // case-blind A to Z
  EXPECT_LT(CompareActivitySummaryRows(&empty, &a, 0, true), 0);
  EXPECT_GT(CompareActivitySummaryRows(&a, &b, 1, true), 0);
  EXPECT_GT(CompareActivitySummaryRows(&a, &b, 2, false), 0);  // longest first
  EXPECT_EQ(0, CompareActivitySummaryRows(&a, &b, 5, true));
  for (bool ascending : {true, false}) {
    // A null record stands for the total, which stays last in both directions, so the sort
    // direction must not flip this result.
    EXPECT_GT(CompareActivitySummaryRows(nullptr, &a, 2, ascending), 0);
    EXPECT_LT(CompareActivitySummaryRows(&a, nullptr, 2, ascending), 0);
  }
  EXPECT_EQ(100u, GetActivitySummaryEnergy(100, false));
  // 100 kcal is about 418.4 kJ, given as a whole number.
  EXPECT_EQ(418u, GetActivitySummaryEnergy(100, true));
}
