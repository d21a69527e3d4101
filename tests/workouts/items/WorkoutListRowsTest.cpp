// What the workout list shows without a window: the cells' texts by column,
// the totals row and its sums, and the order of two rows by a column.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text/LocaleFormat.h"
#include "core/db/TypedName.h"
#include "core/text/Units.h"
#include "core/profile/UserProfile.h"
#include "core/records/Workout.h"
#include "tests/core/DocDataFixture.h"
#include "workouts/items/WorkoutListRows.h"

namespace {

// Feeds hand-built workouts to the list's row functions and compares the results with literal
// texts or with texts made by the same locale formatters. Those functions read units from the
// global profile, so the fixture copies it, sets known units before each test and puts the copy
// back afterwards, which lets a test change units midway. Cell texts come straight from one row,
// while totals are built by adding workouts and then read by column. Comparisons are checked by
// sign alone.
class WorkoutListRows : public DocDataTest {
 protected:
  void SetUp() override {
    DocDataTest::SetUp();
    // Copied after the base set-up, so it holds the profile as that left it; TearDown restores it
    // before the base is torn down.
    saved_ = g_currentProfile;
    g_currentProfile.PrefUnits = 1;
    g_currentProfile.EnergyUnit = 0;
    g_currentProfile.UseSeconds = 0;
    g_currentProfile.Use2DecWithDist = 0;
  }
  void TearDown() override {
    g_currentProfile = saved_;
    DocDataTest::TearDown();
  }
  static SWorkoutRow Row(const CWorkout& w) {
    SWorkoutRow row;
    row.workout = w;
    return row;
  }
  // Packs four bytes, the condition lowest and the temperature highest: Weather(1, 2, 3, 20) is
  // 0x14030201. The temperature is a two's complement byte, so -5 becomes 0xFB. The other
  // arguments are not masked and must lie within 0 to 255, or they spill into the next byte.
  static DWORD Weather(int condition, int wind, int humidity, int temperature) {
    return static_cast<DWORD>(condition) | (static_cast<DWORD>(wind) << 8) |
           (static_cast<DWORD>(humidity) << 16) |
           (static_cast<DWORD>(static_cast<std::uint8_t>(temperature)) << 24);
  }
  CUserProfile saved_;
};

}  // namespace

TEST_F(WorkoutListRows, CellTextsByColumn) {
  CTypedName feeling(8);
  feeling.Name = "Feeling";
  feeling.Name_Flags = 0x14;
  feeling.Notes = "good\ngreat";
  ASSERT_TRUE(doc().AddNewTypedName(feeling));

  CWorkout cardio;
  cardio.Date = CTime(2026, 3, 4, 7, 30, 0);
  cardio.Distance = 10;
  cardio.Distance_Unit = 1;
  cardio.Pace = 1000.0f / 300.0f;  // 5:00 per km
  cardio.Pace_Unit = 5;
  cardio.Ascent = 120;
  cardio.Calories = 100;
  cardio.Fat = 0.01f;
  cardio.HR = 150;
  cardio.HR_Max = 170;
  cardio.Zone = 3;
  cardio.Pct = 45.5f;
  cardio.Workout_Set_Count = 2;
  cardio.Weather = Weather(1, 2, 3, 20);
  // The Id ties the workout's first custom field to the name added above, and the value 1 below
  // reads as the first line of its notes, "good". The second field stays unset, so column 9 is
  // expected empty.
  cardio.Field_Int_1 = static_cast<std::int16_t>(feeling.Id);
  cardio.Field_Double_1 = 1;
  CWorkout strength;
  strength.Workout_Data = 0x1;
  strength.Duration_Warmup = 10;
  strength.Duration_Cooldown = 5;
  strength.Workout_Set_Count = 3;
  // Strength gets a real weather value on purpose: the empty cell then shows that the kind of
  // workout hides it, not that data is lacking.
  strength.Weather = Weather(1, 0, 0, 20);
  CWorkout laps;
  laps.Workout_Data = 0x40;
  laps.Workout_Set_Count = 1;
  // Only the wind is set. With condition 0, the zero temperature byte must read as no temperature,
  // not as 0 degrees, and no image is chosen.
  laps.Weather = Weather(0, 1, 0, 0);

  // Built with the formatters the list uses, so the rows hold under any decimal separator; they
  // test how the parts are joined, not the number formats.
  const std::string distance = FormatDistance(-1, 10, 1);
  const std::string pace = FormatSpeed(5, cardio.Pace, true);
  const struct {
    const char* name;
    const CWorkout* workout;
    int column;
    std::string line1, line2;
    int image;
  } rows[] = {
      {"place and distance", &cardio, 3, "", distance + ", " + pace + ", 120 m", -1},
      {"warm-up and cool-down", &strength, 3, "", "10 min/5 min", -1},
      {"weather", &cardio, 4, "20 \u00B0C", doc().GetHumidityText(3) + ", Light wind", 0},
      {"no weather for strength", &strength, 4, "", "", -1},
      {"wind alone", &laps, 4, "", "No wind", -1},
      {"energy and fat", &cardio, 2, "0:00", "100 cal (" + FormatLocaleNumber(0.01, 2) + " kg)", -1},
      {"heart rate", &cardio, 6, "150/170", "Zone 3 (" + FormatLocaleNumber(45.5, 1) + "%)", -1},
      {"exercises", &strength, 7, "3 exercises", "", -1},
      {"laps", &laps, 7, "1 lap", "", -1},
      {"intervals", &cardio, 7, "2 intervals", "", -1},
      {"custom field", &cardio, 8, "Feeling:", "good", -1},
      {"empty custom field", &cardio, 9, "", "", -1},
  };
  // Pins the text itself, since the weather row above would also pass if the lookup returned an
  // empty string.
  EXPECT_EQ("Humid", doc().GetHumidityText(3));
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const SWorkoutCellText cell = GetWorkoutCellText(doc(), Row(*row.workout), row.column, "cal");
    EXPECT_EQ(row.line1, cell.line1);
    EXPECT_EQ(row.line2, cell.line2);
    EXPECT_EQ(row.image, cell.image);
  }

  // The profile's units: Fahrenheit and pounds, kJ. The stored 20 C are 68 F.
  g_currentProfile.PrefUnits = 0;
  // The energy setting and the label passed in change together: 100 cal become 418 kJ, and 0.01 kg
  // of fat 0.022 lb, shown as 0.02.
  g_currentProfile.EnergyUnit = 1;
  EXPECT_EQ("68 \u00B0F", GetWorkoutCellText(doc(), Row(cardio), 4, "kJ").line1);
  EXPECT_EQ("418 kJ (" + FormatLocaleNumber(0.01 * 2.20459, 2) + " lb)",
            GetWorkoutCellText(doc(), Row(cardio), 2, "kJ").line2);
}

TEST_F(WorkoutListRows, TotalsFollowTheWorkoutsAndReadAsTheRow) {
  CWorkout a, b;
  a.Duration = CTimeSpan(1800);
  a.Calories = 200;
  a.Distance = 5;
  a.Distance_Unit = 1;
  b.Duration = CTimeSpan(3600);
  b.Calories = 300;
  SWorkoutTotals totals;
  totals.Add(a);
  EXPECT_EQ("1 workout", GetWorkoutTotalsText(totals, 1, "cal").line1);
  totals.Add(b);
  EXPECT_EQ("2 workouts", GetWorkoutTotalsText(totals, 1, "cal").line1);
  EXPECT_EQ("Total", GetWorkoutTotalsText(totals, 0, "cal").line1);
  EXPECT_EQ(FormatTimeSpan(5400, false), GetWorkoutTotalsText(totals, 2, "cal").line1);
  EXPECT_EQ("500 cal", GetWorkoutTotalsText(totals, 2, "cal").line2);
  EXPECT_EQ(FormatLocaleNumber(5, -1) + " km", GetWorkoutTotalsText(totals, 3, "cal").line1);
  // A factor of -1 takes the workout out again: count 2 to 1, duration 5400 to 3600 s, energy 500
  // to 300. Only b remains, which has no distance, so the text must be empty and not a zero with a
  // unit.
  totals.Add(a, -1);
  EXPECT_EQ(1, totals.count);
  EXPECT_EQ(3600, totals.duration);
  EXPECT_EQ(300, totals.energy);
  EXPECT_EQ("", GetWorkoutTotalsText(totals, 3, "cal").line1);  // no distance left
}

// The total distance reads in the profile's unit, as the Distance chart
// totals it, whatever units its rows were entered in; the decimals follow
// the distance setting.
TEST_F(WorkoutListRows, TotalDistanceInTheProfilesUnit) {
  struct Distance {
    float value;
    std::int16_t unit;  // 0 mi, 1 km, 2 m
  };
  struct {
    const char* what;
    int metric, twoDecimals;
    std::vector<Distance> rows;
    std::string total;
  } cases[] = {
      // 6.5 km = 4.0389 mi; 9.75 km = 6.0584 mi; 3 mi = 4.828 km.
      {"km rows, English units", 0, 1, {{6.5f, 1}}, FormatLocaleNumber(4.04, 2) + " mi"},
      {"two km rows, English units", 0, 1, {{6.5f, 1}, {3.25f, 1}}, FormatLocaleNumber(6.06, 2) + " mi"},
      {"mi rows, metric", 1, 0, {{3, 0}}, FormatLocaleNumber(4.8, 1) + " km"},
      {"km rows, metric", 1, 1, {{6.5f, 1}, {3.25f, 1}}, FormatLocaleNumber(9.75, 2) + " km"},
      // 6.5 km = 4.0389 mi, with 2 mi: 6.04 mi.
      {"km and mi, English units", 0, 1, {{6.5f, 1}, {2, 0}}, FormatLocaleNumber(6.04, 2) + " mi"},
      // 2 mi = 3.2187 km, with 1000 m: 4.2 km.
      {"mi and m, metric", 1, 0, {{2, 0}, {1000, 2}}, FormatLocaleNumber(4.2, 1) + " km"},
      {"no distance", 1, 0, {{0, 1}}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    g_currentProfile.PrefUnits = c.metric;
    g_currentProfile.Use2DecWithDist = c.twoDecimals;
    SWorkoutTotals totals;
    for (const Distance& d : c.rows) {
      CWorkout w;
      w.Distance = d.value;
      w.Distance_Unit = d.unit;
      totals.Add(w);
    }
    EXPECT_EQ(c.total, GetWorkoutTotalsText(totals, 3, "cal").line1);
  }
  // A workout taken away leaves the others' distance: 5 km are 3.1 mi.
  g_currentProfile.PrefUnits = 0;
  g_currentProfile.Use2DecWithDist = 0;
  CWorkout km, mi;
  km.Distance = 5;
  km.Distance_Unit = 1;
  mi.Distance = 2;
  mi.Distance_Unit = 0;
  SWorkoutTotals totals;
  totals.Add(km);
  totals.Add(mi);
  // The removed workout is in miles and the remaining one in km, so removal has to undo the
  // addition whatever the unit: 5 / 1.609344 = 3.107, shown as 3.1.
  totals.Add(mi, -1);
  EXPECT_EQ(FormatLocaleNumber(3.1, 1) + " mi", GetWorkoutTotalsText(totals, 3, "cal").line1);
}

TEST_F(WorkoutListRows, OrderByColumnWithTheTotalsRowLast) {
  auto make = [](int temperature, const char* activity, int exertion) {
    SWorkoutRow row;
    row.workout.Weather = static_cast<DWORD>(static_cast<std::uint8_t>(temperature)) << 24;
    row.workout.Exertion = static_cast<std::int8_t>(exertion);
    row.activity = activity;
    return row;
  };
  const SWorkoutRow cold = make(-5, "running", 0), mild = make(0, "", -1), warm = make(20, "Aerobics", 4);
  // Needs the temperature byte read as signed: as an unsigned byte, -5 would be 251 and sort after
  // both 0 and 20.
  EXPECT_LT(CompareWorkoutRows(&cold, &mild, 4, true), 0);
  EXPECT_LT(CompareWorkoutRows(&mild, &warm, 4, true), 0);
  EXPECT_GT(CompareWorkoutRows(&cold, &warm, 4, false), 0);
  EXPECT_LT(CompareWorkoutRows(&mild, &warm, 0, true), 0);  // an empty name first
  EXPECT_LT(CompareWorkoutRows(&warm, &cold, 0, true), 0);  // case-blind
  // Exertion sorts as 4 - exertion, unset as -1.
  EXPECT_LT(CompareWorkoutRows(&mild, &warm, 5, true), 0);
  // The keys are -1 for mild, 4 - 4 = 0 for warm and 4 - 0 = 4 for cold, so the ascending order is
  // mild, warm, cold.
  EXPECT_LT(CompareWorkoutRows(&warm, &cold, 5, true), 0);
  for (bool ascending : {true, false}) {
    // A null row stands for the totals row. Its sign must not flip with the direction, or a
    // descending sort would move the totals to the top.
    EXPECT_GT(CompareWorkoutRows(nullptr, &cold, 1, ascending), 0);
    EXPECT_LT(CompareWorkoutRows(&cold, nullptr, 1, ascending), 0);
  }
}
