// The journal's tree texts and day totals, built into a recording tree over
// small diaries the tests make. TZ is Europe/Berlin; the locale answers use
// ":" between hours and minutes without a leading hour zero and "." as the
// decimal separator.
#include "views/journal/JournalTexts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "core/food/EnergyNeed.h"
#include "core/food/FoodHelpers.h"
#include "core/records/HealthBlobs.h"
#include "core/text/LocaleFormat.h"
#include "core/profile/ProfileSettings.h"
#include "core/text/Units.h"
#include "core/profile/UserProfile.h"
#include "platform/Clock.h"
#include "platform/LocaleProvider.h"
#include "tests/core/DocDataFixture.h"
#include "views/journal/JournalLayout.h"
#include "views/journal/JournalTabFigures.h"
#include "tests/core/FixedLocale.h"

namespace {

using Lines = std::vector<std::string>;

// The time of day defaults to midnight, so a bare date names the first second of that local day.
CTime Local(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
  return CTime(year, month, day, hour, minute, second);
}

// Writes the value low byte first and grows the blob only when the four bytes would not fit. A
// write inside the blob keeps its length, so a test can set the length first and then overwrite a
// count.
void PutU32(BLOBEX& blob, std::size_t offset, std::uint32_t value) {
  if (blob.size() < offset + 4) blob.resize(offset + 4);
  for (int i = 0; i < 4; ++i) blob[offset + i] = static_cast<BYTE>(value >> (8 * i));
}

// Copies the float's bit pattern into an integer, because reading it through a cast pointer would
// break the aliasing rules. The bytes then go out in the same order as a count.
void PutFloat(BLOBEX& blob, std::size_t offset, float value) {
  std::uint32_t bits = 0;
  std::memcpy(&bits, &value, 4);
  PutU32(blob, offset, bits);
}

}  // namespace

// The builders read their units and settings from the global g_currentProfile, so each test sets
// the fields it depends on before it builds a tree. Metric units and calories are the starting
// point.
class JournalTextsTest : public DocDataTest {
 protected:
  void SetUp() override {
    DocDataTest::SetUp();
    locale_.emplace(CFixedLocale::UnitedStates24Hour());
    g_currentProfile.PrefUnits = 1;
    g_currentProfile.EnergyUnit = 0;
  }
  // Undoes SetUp in reverse: the fixed locale goes first, while the base fixture is still up.
  void TearDown() override {
    locale_.reset();
    DocDataTest::TearDown();
  }

  // Stores a name of the given type and returns the id that other records refer to it by. The id
  // is read from the record after the insert. EXPECT is used since the fatal ASSERT macros only
  // compile in functions that return void.
  WORD AddName(WORD type, const std::string& name, DWORD flags = kNameFlagInUse) {
    CTypedName record(type);
    record.Name = name;
    record.Name_Flags = flags;
    EXPECT_TRUE(doc().AddNewTypedName(record));
    return record.Id;
  }
  // Expects exactly one root, but hands back an empty item when there is none, so the caller's
  // comparisons fail with a message instead of reading past the vector.
  CRecordingTreeSink::SItem Root(const CRecordingTreeSink& tree) {
    const auto roots = tree.Roots();
    EXPECT_EQ(1u, roots.size());
    return roots.empty() ? CRecordingTreeSink::SItem() : *roots[0];
  }
  // Gives the texts below the first root, nested levels included. A deeper level shows as two
  // leading spaces, as in "  Tempo" under "Intervals (2)".
  Lines LinesOf(const CRecordingTreeSink& tree) {
    const auto roots = tree.Roots();
    return roots.empty() ? Lines() : tree.Lines(tree.HandleOf(roots[0]));
  }
  // Collects images from the root's direct children only, unlike LinesOf. A workout with a sets
  // group therefore has fewer images than lines: the cardio test has 22 lines and 20 images.
  std::vector<int> ImagesOf(const CRecordingTreeSink& tree) {
    std::vector<int> images;
    const auto roots = tree.Roots();
    if (roots.empty()) return images;
    for (const auto* item : tree.Children(tree.HandleOf(roots[0]))) images.push_back(item->image);
    return images;
  }

  // Optional so that the locale can be put in place after the base SetUp and taken away before the
  // base TearDown, not at construction and destruction.
  std::optional<CFixedLocale> locale_;
  // The totals argument that AddMealToTree requires. No test reads it back; the sums are checked
  // through ReadJournalDay, which fills the totals of its own day structure.
  SJournalDayTotals totals_;
};

// ---- meals ------------------------------------------------------------------------

TEST_F(JournalTextsTest, MealLinesInOrderWithTheirImages) {
  // Bits 0, 1, 2 and 12 are set, and each bit number is also the index into the nutrient array.
  // Protein and fat are selected but stay at zero in the items, so they get no line.
  g_currentProfile.PrefNutrients = 0x1007;  // carbs, protein, fat, calcium
  g_currentProfile.UsePoints = 1;
  const WORD field = AddName(kTypeCustomField, "Mood");
  // No name is stored under this id, and the expected lines have nothing for the custom field that
  // uses it.
  const WORD missingField = 999;
  CMeal meal;
  meal.Date = Local(2026, 5, 4, 7, 30);
  meal.Type = 0;
  meal.Water = 2;
  meal.Custom_Field_1 = static_cast<std::int16_t>(missingField);
  meal.Custom_Field_2 = static_cast<std::int16_t>(field);
  meal.Custom_Value_2 = 3;
  meal.Notes = "First line of the notes\nsecond line";
  float nutrients[kMealNutrientCount] = {};
  nutrients[0] = 17.1f;
  nutrients[12] = 250;
  // Both items carry the same amounts, so each expected total is twice the item's figure: 2 x 256
  // = 512 cal, 2 x 17.1 = 34.2 carbs and 2 x 250 = 500 calcium. They differ in DBN_No, negative
  // for one and positive for the other, and their lines carry the images 7 and 10.
  StoreWithItems(db(), meal, 2, [&](CMealItem& item) {
    item.Calories = 256;
    item.DBN_No = item.Item_Index == 0 ? -3 : 5;
    item.Food_Grp = 2;
    SetNutrientValues(item.Nutrients, nutrients);
  });
  // The items went into the database after the meal object was made. Dropping the totals it holds
  // makes the builder work from the stored items.
  meal.InvalidateTotals();

  CRecordingTreeSink tree;
  AddMealToTree(doc(), tree, meal, false, totals_);
  const auto root = Root(tree);
  EXPECT_EQ(FormatTimeOfDayShort(meal.Date) + " - Breakfast", root.text);
  EXPECT_EQ("7:30 - Breakfast", root.text);
  EXPECT_EQ(meal.Date.GetTime(), root.data);
  EXPECT_TRUE(root.expanded);

  // The items are read back because their points are not set by the test. The first call starts
  // the read, ReadMealItemNext continues it, and Close must end it before the record set is used
  // again.
  std::vector<CMealItem> items(1);
  ASSERT_TRUE(doc().m_MealItemRS.FindMealItemsOnDate(meal.Date, items[0]));
  items.emplace_back();
  ASSERT_TRUE(doc().m_MealItemRS.ReadMealItemNext(items[1]));
  doc().m_MealItemRS.Close();
  // The word is singular for both 0 and 1, so the expected text has to choose it from the sum of
  // the points.
  const std::string points = std::to_string(items[0].Points + items[1].Points);
  const Lines expected = {"512 cal",
                          points + (points == "0" || points == "1" ? " point" : " points"),
                          FormatMealItemSummary(items[0]),
                          FormatMealItemSummary(items[1]),
                          "Water: 2 servings",
                          "Total Carbs: " + FormatNutrientAmount(0, 34.2f),
                          "Calcium: " + FormatNutrientAmount(12, 500),
                          "Mood: 3",
                          "First line of the notes..."};
  EXPECT_EQ(expected, LinesOf(tree));
  // One image for each line: energy 1, points 6, the two items 7 and 10, water 4, both nutrients
  // 5, the custom field 3 and the notes 2.
  EXPECT_EQ((std::vector<int>{1, 6, 7, 10, 4, 5, 5, 3, 2}), ImagesOf(tree));

  // Compact: the energy and points lines only.
  CRecordingTreeSink compact;
  meal.InvalidateTotals();
  AddMealToTree(doc(), compact, meal, true, totals_);
  EXPECT_EQ((Lines{"512 cal", expected[1]}), LinesOf(compact));

  // kJ.
  g_currentProfile.EnergyUnit = 1;
  // The totals are not invalidated here, so the change of unit has to take effect on a meal that
  // was already summed: 512 x 4.184 = 2142.2, shown as 2142.
  CRecordingTreeSink kj;
  AddMealToTree(doc(), kj, meal, true, totals_);
  EXPECT_EQ("2142 kJ", LinesOf(kj).at(0));
}

TEST_F(JournalTextsTest, MealRootByTypeAndPointWords) {
  g_currentProfile.UsePoints = 1;
  struct SCase {
    int type;
    std::string root;
  };
  // Type 0 has a name of its own and 15 is a numbered meal. For 20 and -1, outside the known
  // types, the root shows the time alone, without the dash.
  for (const SCase& c : {SCase{0, "12:05 - Breakfast"}, SCase{15, "12:05 - Meal 6"}, SCase{20, "12:05"},
                         SCase{-1, "12:05"}}) {
    CMeal meal;
    meal.Date = Local(2026, 5, 4, 12, 5);
    meal.Type = static_cast<std::int16_t>(c.type);
    CRecordingTreeSink tree;
    AddMealToTree(doc(), tree, meal, false, totals_);
    EXPECT_EQ(c.root, Root(tree).text);
    // These meals are never stored and have no items. Energy and points are still listed at zero,
    // while empty water, nutrients and notes leave no line.
    EXPECT_EQ((Lines{"0 cal", "0 point"}), LinesOf(tree));
  }
}

TEST_F(JournalTextsTest, DayTotalsAddEveryMeal) {
  const CTime day = Local(2026, 5, 4);
  float nutrients[kMealNutrientCount] = {};
  nutrients[0] = 50;
  nutrients[2] = 10;
  // The two meals need different times, so the calorie figure also picks the hour: 500 goes to
  // 8:00 and 700 to 19:00.
  for (int kcal : {500, 700}) {
    CMeal meal;
    meal.Date = Local(2026, 5, 4, kcal == 500 ? 8 : 19);
    meal.Type = 1;
    StoreWithItems(db(), meal, 1, [&](CMealItem& item) {
      item.Calories = static_cast<WORD>(kcal);
      item.Food_Grp = 1;
      item.Food_Grp_Serv = 1;
      SetNutrientValues(item.Nutrients, nutrients);
    });
  }
  // Reads the same stored meals in both units. In kJ, 500 gives 2092 and 700 gives 2928.8, so the
  // day has 5021 whether each meal or only the sum is rounded. The nutrient sums do not depend on
  // the unit.
  for (int unit : {0, 1}) {
    g_currentProfile.EnergyUnit = unit;
    CRecordingTreeSink meals, workouts, health;
    SJournalDay journalDay;
    journalDay.totals.dayMealEnergy = 99;  // reset by the read
    ReadJournalDay(doc(), day, false, meals, workouts, health, journalDay);
    EXPECT_EQ(2, journalDay.mealCount);
    EXPECT_EQ(unit ? 2092 + 2929 : 1200, journalDay.totals.dayMealEnergy);
    EXPECT_NEAR(100.0, journalDay.totals.dayNutrients[0], 1e-4);
    EXPECT_NEAR(20.0, journalDay.totals.dayNutrients[2], 1e-4);
    EXPECT_EQ(2u, journalDay.meals.size());
  }
  // The food groups: the meals' servings (fruit is the third group).
  ASSERT_EQ(SQLITE_OK, Exec("UPDATE Meal SET Fruit = 1.5"));
  CRecordingTreeSink meals, workouts, health;
  SJournalDay journalDay;
  ReadJournalDay(doc(), day, true, meals, workouts, health, journalDay);
  // The update gives both meals 1.5 servings, so index 2 holds 2 x 1.5 = 3. Index 0 stays at zero
  // even though the items have a food group and a serving set: the figures come from the meal
  // rows.
  EXPECT_NEAR(3.0, journalDay.totals.dayFoodGroups[2], 1e-4);
  EXPECT_NEAR(0.0, journalDay.totals.dayFoodGroups[0], 1e-4);
}

// ---- the day read ----------------------------------------------------------------

TEST_F(JournalTextsTest, TheDayReadIsTheLocalCalendarDay) {
  // The ASSERT inside this lambda leaves only the lambda, which is why it must return void. The
  // test itself goes on after a failed store.
  auto storeMeal = [&](const CTime& time) {
    CMeal meal;
    meal.Date = time;
    meal.Type = 2;
    ASSERT_TRUE(db().AddMeal(meal));
  };
  // The first and the last second of 4 May belong to that day, and the next midnight already
  // belongs to 5 May.
  storeMeal(Local(2026, 5, 4, 0, 0, 0));
  storeMeal(Local(2026, 5, 4, 23, 59, 59));
  storeMeal(Local(2026, 5, 5, 0, 0, 0));
  // Clocks go back on 25 October and forward on 29 March. A day end taken as midnight plus 24
  // hours would be 23:00 on 25 October, losing the 23:30 meal, and 1:00 on 30 March, which would
  // count the 0:30 meal for the 29th.
  storeMeal(Local(2026, 10, 25, 23, 30));  // a 25-hour day
  storeMeal(Local(2026, 3, 30, 0, 30));    // after a 23-hour day
  struct SCase {
    CTime day;
    int meals;
  };
  // The moments asked for lie at various hours, so the read has to go back to the start of the day
  // by itself. At 15:00 on 4 May it must still find the meal of midnight.
  for (const SCase& c : {SCase{Local(2026, 5, 4, 15), 2}, SCase{Local(2026, 5, 5), 1},
                         SCase{Local(2026, 10, 25, 12), 1}, SCase{Local(2026, 3, 29, 12), 0},
                         SCase{Local(2026, 3, 30, 23), 1}}) {
    CRecordingTreeSink meals, workouts, health;
    SJournalDay day;
    ReadJournalDay(doc(), c.day, true, meals, workouts, health, day);
    EXPECT_EQ(c.meals, day.mealCount) << c.day.GetTime();
    // Each meal read becomes one root of the meals tree, so the roots must agree with the count.
    EXPECT_EQ(static_cast<std::size_t>(c.meals), meals.Roots().size());
  }
}

TEST_F(JournalTextsTest, FilteredTemplateAndOtherProfilesWorkoutsAreNotListed) {
  LoadActivityFilter();
  // Takes activity 2 out of the filter and leaves 4 in. The later workouts use 4 wherever the
  // filter must not be the reason for their absence.
  for (int activity : {2, 4}) doc().SetActivityInFilter(FALSE, activity, activity == 4);
  auto storeWorkout = [&](int hour, int activity, DWORD data, int calories) {
    CWorkout w;
    w.Date = Local(2026, 5, 4, hour);
    w.Activity = static_cast<std::int16_t>(activity);
    w.Workout_Data = data;
    w.Calories = static_cast<std::int16_t>(calories);
    ASSERT_TRUE(db().AddWorkout(w));
  };
  // Each of the three workouts breaks a single rule: the first has a filtered activity, the second
  // is a template, and the third belongs to profile 2. The third takes its date from the first,
  // moved by a small step, so it lies on the day that is read.
  storeWorkout(9, 2, 0, 300);                 // filtered out
  storeWorkout(10, 4, kWorkoutTemplate, 200);  // a template
  ASSERT_EQ(SQLITE_OK, Exec("INSERT INTO Workout (ProfileID, Date, Activity, Calories, Workout_Data) "
                            "SELECT 2, Date + 0.01, 4, 50, 0 FROM Workout WHERE Calories = 300"));
  CRecordingTreeSink meals, workouts, health;
  SJournalDay day;
  ReadJournalDay(doc(), Local(2026, 5, 4), false, meals, workouts, health, day);
  EXPECT_EQ(0, day.workoutCount);
  EXPECT_EQ(0, day.totals.dayWorkoutEnergy);
  EXPECT_TRUE(workouts.Roots().empty());

  // The counterpart that breaks none of the rules. It shows that the zeros above came from the
  // rules and not from a read that finds nothing.
  storeWorkout(11, 4, 0, 400);
  ReadJournalDay(doc(), Local(2026, 5, 4), false, meals, workouts, health, day);
  EXPECT_EQ(1, day.workoutCount);
  EXPECT_EQ(400, day.totals.dayWorkoutEnergy);
  // The fixture's profile has no body data: no need (the formula would give
  // a negative figure).
  EXPECT_EQ(0, day.totals.dayNeed);
}

// The energy need is in the profile's unit: a kJ profile's journal shows it
// as computed, in the health band and on the Energy Balance tab alike.
TEST_F(JournalTextsTest, AKilojouleProfilesNeedReachesTheBandAndTheEnergyTabUnconverted) {
  // A reference to the global profile, so every change below acts on the next read without a call
  // in between.
  CUserProfile& p = g_currentProfile;
  p.Gender = 1;
  p.Year = 1980;
  p.Height = 180;
  p.Weight = 80;
  p.ActivityLevel = 1;
  p.AdjustBMR = 0;
  const CTime date = Local(2026, 5, 4);
  // Passed as the balance's last argument, on another date than the day shown. With it the day's
  // need comes back whole in the figures.
  const CTime otherDay = Local(2026, 5, 6, 12);
  CRecordingTreeSink meals, workouts, health;
  SJournalDay day;
  struct Case {
    int unit;
    const char* label;
  };
  // Kept outside the loop because the kJ pass compares against it, so the calorie case has to run
  // first.
  int kcal = 0;
  for (const Case& c : {Case{0, "Calories"}, Case{1, "kJ"}}) {
    SCOPED_TRACE(c.label);
    p.EnergyUnit = c.unit;
    ReadJournalDay(doc(), date, false, meals, workouts, health, day);
    const int need = day.totals.dayNeed;
    if (c.unit == 0) kcal = need;
    // A need of zero would satisfy the comparisons below in both units. This stops the test before
    // they could pass without meaning.
    ASSERT_GT(kcal, 1000);
    // The same person's need in kJ is 4.184 times the kcal.
    EXPECT_NEAR(c.unit == 1 ? kcal * 4.184 : kcal, need, 2.0);
    EXPECT_EQ("BMR: -" + std::to_string(need) + " " + c.label, GetHealthBandEnergy(need, true));
    // The other two energy amounts are zero, so the net figure is just the need with its sign
    // turned. A second unit conversion on the way would show up in either check.
    const SEnergyBalanceFigures figures = ComputeEnergyBalance(date, 0, 0, need, otherDay);
    EXPECT_EQ(need, figures.need);
    EXPECT_EQ(-need, figures.Net());
  }
  // Without a gender there is no need (not a woman's): none in the band,
  // none on the Energy Balance tab.
  p.Gender = -1;
  // Reuses the day structure that still holds the last need, so the zero also shows that the read
  // replaces the old figure.
  ReadJournalDay(doc(), date, false, meals, workouts, health, day);
  EXPECT_EQ(0, day.totals.dayNeed);
  EXPECT_EQ("", GetHealthBandEnergy(day.totals.dayNeed, false));
  EXPECT_EQ(0, ComputeEnergyBalance(date, 0, 0, day.totals.dayNeed, otherDay).need);
}

// ---- workouts ---------------------------------------------------------------------

TEST_F(JournalTextsTest, CardioWorkoutLines) {
  g_currentProfile.PrefNutrients = 0;
  const WORD course = AddName(kTypeCourse, "River loop");
  const WORD gear = AddName(kTypeGear, "Red shoes");
  const WORD intervalKind = AddName(kTypeWorkoutType, "Tempo");
  CWorkout w;
  w.Date = Local(2026, 5, 4, 18, 15);
  w.Activity = 1;
  // The time span counts seconds: 45 x 60 = 2700 is printed as 0:45.
  w.Duration = CTimeSpan(45 * 60);
  w.Calories = 400;
  w.Fat = 0.05f;
  w.Course = static_cast<std::int16_t>(course);
  w.Distance = 8.5f;
  w.Distance_Unit = 1;
  w.Ascent = 120;
  w.HR = 150;
  w.HR_Max = 175;
  w.HR_Min = 90;
  w.Zone = 3;
  w.Pct = 45.5f;
  w.Exertion = 1;
  w.Energy_Level = 2;
  w.Rating = 0;
  // One value packs four bytes, from the low end: 1 for the sky (Clear), 4 for the wind (Strong),
  // 3 for the humidity and 20 for the temperature in degrees Celsius.
  w.Weather = 1u | (4u << 8) | (3u << 16) | (20u << 24);
  w.Gear_ID_1 = static_cast<std::int16_t>(gear);
  w.Gear_ID_2 = 777;  // no such gear: no line
  w.Notes = "Easy run";
  w.Workout_Data = kWorkoutGpsFile;
  // Only the first set's id has a name. An interval without one still gets its line, as
  // "(Unknown)", because the group counts it, whereas a gear id without a name is left out.
  StoreWithSets(db(), w, 2, [&](CWorkoutSet& s) {
    s.ID = static_cast<std::int16_t>(s.Set_Index == 0 ? intervalKind : 555);
  });

  CRecordingTreeSink tree;
  AddWorkoutToTree(doc(), tree, w, false);
  const auto root = Root(tree);
  EXPECT_EQ(FormatTimeOfDayShort(w.Date) + " - " + doc().GetActivityName(1) + "     ", root.text);
  EXPECT_EQ(1, root.image);
  EXPECT_TRUE(root.expanded && root.visible);
  const Lines expected = {"Duration: 0:45",
                          "Calories: 400",
                          "Fat: 0.05 kg",
                          "Course: River loop",
                          "Distance: " + FormatDistance(-1, 8.5f, 1),
                          "Ascent: 120 m",
                          "Avg: 150",
                          "Max: 175",
                          "Min: 90",
                          "Zone: 3 (45.5%)",
                          "Exertion: " + doc().GetEffortName(1),
                          "Energy: " + doc().GetEnergyLevelText(2),
                          "Rating: " + doc().GetWorkoutRatingText(w),
                          "Weather: Clear",
                          "Temp: 20 \u00B0C",
                          "Humidity: " + doc().GetHumidityText(3),
                          "Wind: Strong",
                          "Red shoes",
                          "Easy run",
                          "Intervals (2)",
                          "  Tempo",
                          "  (Unknown)"};
  EXPECT_EQ(expected, LinesOf(tree));
  // The image marks the first line of a group and the following ones have 0: Course has 13,
  // Distance and Ascent 0, then Avg has 11 and Max, Min and Zone 0.
  EXPECT_EQ((std::vector<int>{4, 1, 5, 13, 0, 0, 11, 0, 0, 0, 6, 0, 0, 15, 0, 0, 0, 14, 2, 9}),
            ImagesOf(tree));

  // Without a GPS track the course group's icon is 7; US units and kJ.
  w.Workout_Data = 0x40;  // laps
  g_currentProfile.PrefUnits = 0;
  g_currentProfile.EnergyUnit = 1;
  // A zero duration has no line, so everything moves up by one compared with the first tree. That
  // is why the course group is looked up at 2 and the temperature at 13.
  w.Duration = CTimeSpan(0);
  CRecordingTreeSink other;
  AddWorkoutToTree(doc(), other, w, false);
  const Lines lines = LinesOf(other);
  // 400 x 4.184 = 1673.6, rounded to 1674. The fat on the next line is 0.05 kg x 2.2046 = 0.11 lb.
  EXPECT_EQ("kJ: 1674", lines.at(0));
  EXPECT_EQ("Fat: 0.11 lb", lines.at(1));
  EXPECT_EQ(7, ImagesOf(other).at(2));
  EXPECT_EQ("Temp: 68 \u00B0F", lines.at(13));  // the stored 20 C
  // The group and its two laps are the last three lines. Laps are listed by their time, not by a
  // name, and these sets have none, so each reads 0:00.
  EXPECT_EQ("Laps (2)", lines.at(lines.size() - 3));
  EXPECT_EQ("  " + FormatTimeSpanCompact(0), lines.back());

  // Compact: duration, energy and the sets group.
  w.Duration = CTimeSpan(45 * 60);
  CRecordingTreeSink compact;
  AddWorkoutToTree(doc(), compact, w, true);
  EXPECT_EQ((Lines{"Duration: 0:45", "kJ: 1674", "Laps (2)", "  0:00", "  0:00"}), LinesOf(compact));
}

TEST_F(JournalTextsTest, StrengthWorkoutLinesAndScratchedSets) {
  const WORD press = AddName(kTypeExercise, "Bench press");
  CWorkout w;
  w.Date = Local(2026, 5, 4, 6, 0);
  w.Activity = 2;
  w.Workout_Data = 0x01;
  // An id without a name still gives a line, labelled "Location" here and not "Course" as in the
  // cardio workout.
  w.Course = 321;  // no such location
  w.Duration_Warmup = 10;
  w.Duration_Cooldown = 5;
  w.Weather = 1u | (20u << 24);  // never shown for strength workouts
  // Four sets are stored and the one with index 1 is scratched, so both the count in the group's
  // title and the lines under it come to three.
  StoreWithSets(db(), w, 4, [&](CWorkoutSet& s) {
    s.ID = static_cast<std::int16_t>(press);
    if (s.Set_Index == 1) s.Field_Int_2 = 1;  // scratched
  });
  CRecordingTreeSink tree;
  AddWorkoutToTree(doc(), tree, w, false);
  EXPECT_EQ((Lines{"Location: (Unknown)", "Warmup: 10 Min", "Cooldown: 5 Min", "Exercises (3)",
                   "  Bench press", "  Bench press", "  Bench press"}),
            LinesOf(tree));
  EXPECT_EQ((std::vector<int>{8, 0, 0, 10}), ImagesOf(tree));

  // Every set scratched: no sets group.
  ASSERT_EQ(SQLITE_OK, Exec("UPDATE Workout_Set SET Field_Int_2 = 1"));
  CRecordingTreeSink scratched;
  // The workout object is unchanged since the last tree. The different result shows that the
  // builder reads the sets from the database each time.
  AddWorkoutToTree(doc(), scratched, w, false);
  EXPECT_EQ((Lines{"Location: (Unknown)", "Warmup: 10 Min", "Cooldown: 5 Min"}), LinesOf(scratched));
}

// ---- health records ---------------------------------------------------------------

TEST_F(JournalTextsTest, HealthRecordLines) {
  g_currentProfile.ShowBMI = 1;
  g_currentProfile.ShowBpClass = 1;
  g_currentProfile.Gender = 1;
  // The BMI takes the record's weight over the squared height in metres: 100 / (2.0 x 2.0) = 25,
  // which already counts as overweight. The profile's 90 kg would give 22.5.
  g_currentProfile.Height = 200;
  g_currentProfile.Weight = 90;
  g_currentProfile.Year = 1980;
  const WORD marker = AddName(kTypeBloodMarker, "Vitamin D");
  CHealth h;
  h.Date = Local(2026, 5, 4, 7, 0);
  h.Weight = 100;
  // In this form the quality and the time are separate fields, and Sleep_Hours holds minutes: 7 x
  // 60 = 420 reads as 7:00.
  h.Health_Data = kHealthSleepCurrentForm;
  h.Body_Fat = 21.5f;
  h.Polar_OwnIndex = 45;
  h.BPM = 58;
  h.BP_Systolic = 145;
  h.BP_Diastolic = 85;
  h.Activity_Level = 1;
  // Zero is a real mood with its own line, not the mark for a missing one.
  h.Mood = 0;
  h.Sleep = 3;
  h.Sleep_Hours = 7 * 60;
  // Brings the blob to its fixed size before a single slot is written. Slot 5 is the waist.
  EnsureBlobFixedPart(h.Body_Measurements, kBodyMeasurementsSize);
  WriteBodyMeasurement(h.Body_Measurements, 5, 81.5f);
  EnsureBlobFixedPart(h.Blood_Markers, kBloodMarkersFixedSize);
  WriteBuiltinMarker(h.Blood_Markers, 0, 5.5f);  // Glucose, typed in mmol/L
  WriteBuiltinMarkerUnit(h.Blood_Markers, 0, 1);
  WriteBuiltinMarker(h.Blood_Markers, 17, 4);   // Albumin, no unit kept: its usual one
  WriteUserMarkers(h.Blood_Markers, {{marker, 30}});
  h.Notes = "Slept well";

  CRecordingTreeSink tree;
  AddHealthToTree(doc(), tree, h, false);
  EXPECT_EQ("7:00", Root(tree).text);
  // The markers do not come in the order they were written: the user's own is first, then Albumin,
  // slot 17, before Glucose, slot 0.
  const Lines expected = {"Weight: " + FormatHealthWeight(h, true) + " - BMI: 25 (overweight)",
                          "Body Fat: 21.5 %",
                          "OwnIndex: 45",
                          "HR rest: 58 bpm",
                          "BP: 145/85 mmHg (high)",
                          "Activity level: " + doc().GetActivityLevelText(1),
                          "Mood: " + doc().GetMoodText(0),
                          "Sleep Quality: Not enough",
                          "Sleep Hours: 7:00",
                          "Waist: " + FormatLocaleNumber(81.5, 0) + " cm",
                          "Vitamin D: 30",  // the user's own marker has no unit
                          "Albumin: 4 g/dL",
                          "Glucose: " + FormatLocaleNumber(5.5, 0) + " mmol/L",
                          "Slept well"};
  EXPECT_EQ(expected, LinesOf(tree));
  EXPECT_EQ((std::vector<int>{4, 5, 10, 7, 0, 0, 0, 0, 0, 11, 6, 0, 0, 2}), ImagesOf(tree));

  // Measurements kept in centimetres read in the profile's unit: a waist
  // of 74 cm is 29.13 in (74 / 2.54), not "74 in".
  {
    // Starts from an empty blob, without EnsureBlobFixedPart, and the last argument says that the
    // 74 is in centimetres.
    CHealth m;
    m.Date = h.Date;
    ASSERT_TRUE(WriteBodyMeasurementIn(m.Body_Measurements, 5, 74.0f, true));
    for (const int metric : {1, 0}) {
      g_currentProfile.PrefUnits = metric;
      CRecordingTreeSink measured;
      AddHealthToTree(doc(), measured, m, false);
      const Lines lines = LinesOf(measured);
      const std::string waist = metric ? "Waist: 74 cm" : "Waist: " + FormatLocaleNumber(29.13, 0) + " in";
      EXPECT_NE(lines.end(), std::find(lines.begin(), lines.end(), waist)) << waist;
    }
    // The trees below expect kilograms again, so the metric setting is put back.
    g_currentProfile.PrefUnits = 1;
  }

  // BMI classes; no body data, no BMI; no class without the setting.
  h.Weight = 98;
  g_currentProfile.ShowBpClass = 0;
  CRecordingTreeSink normal;
  AddHealthToTree(doc(), normal, h, false);
  EXPECT_EQ("Weight: " + FormatHealthWeight(h, true) + " - BMI: 24.5 (normal)", LinesOf(normal).at(0));
  EXPECT_EQ("BP: 145/85 mmHg", LinesOf(normal).at(4));
  // Without a height there is nothing to divide by, so the weight stands alone. The compact form
  // then keeps only weight and body fat.
  g_currentProfile.Height = 0;
  CRecordingTreeSink noBody;
  AddHealthToTree(doc(), noBody, h, true);
  EXPECT_EQ((Lines{"Weight: " + FormatHealthWeight(h, true), "Body Fat: 21.5 %"}), LinesOf(noBody));
}

TEST_F(JournalTextsTest, OlderSleepFormAsStored) {
  CHealth h;
  h.Date = Local(2026, 5, 4, 7, 0);
  h.Health_Data = 0;  // the older form: quality in the low byte, hours in the high one
  // (7 << 8) | 3 = 1795. The low byte 3 is the quality "Not enough" and the high byte 7 is whole
  // hours, not minutes, so the result reads like the newer form with 3 and 420.
  h.Sleep = static_cast<std::int16_t>((7 << 8) | 3);
  h.Sleep_Hours = 0;
  CRecordingTreeSink tree;
  AddHealthToTree(doc(), tree, h, false);
  EXPECT_EQ((Lines{"Sleep Quality: Not enough", "Sleep Hours: 7:00"}), LinesOf(tree));
}

TEST_F(JournalTextsTest, DamagedBlobsListOnlyWhatTheyHold) {
  struct SCase {
    const char* name;
    BLOBEX measurements, markers;
    Lines expected;
  };
  std::vector<SCase> cases;
  {
    SCase c{"measurements of 20 bytes", {}, {}, {"Neck: 1 cm", "Biceps: 2 cm", "Forearm: 3 cm", "Wrist: 4 cm"}};
    // The floats start after four leading bytes, at 4, 8, 12 and 16, so the fourth ends exactly at
    // byte 20. A fifth would begin past the end.
    for (int i = 0; i < 4; ++i) PutFloat(c.measurements, 4 + 4 * i, static_cast<float>(i + 1));
    cases.push_back(c);
  }
  {
    SCase c{"3 user markers claimed in 140 bytes", {}, {}, {"Glucose: 5 mg/dL"}};
    // The count stands in the first four bytes and the user's entries follow the fixed 132, each
    // an id and a float of four bytes. Three of them need 132 + 3 x 8 = 156 bytes, but the blob
    // has 140.
    PutU32(c.markers, 0, 3);
    PutFloat(c.markers, 4, 5);
    c.markers.resize(140);
    PutU32(c.markers, 132, 1);
    PutFloat(c.markers, 136, 9);
    cases.push_back(c);
  }
  {
    SCase c{"a huge user-marker count", {}, {}, {"Glucose: 5 mg/dL"}};
    // 0x20000000 entries of 8 bytes make 2 to the power of 32, which wraps to 0 in 32-bit
    // arithmetic. A length check that multiplies in that width would let this count through.
    PutU32(c.markers, 0, 0x20000000u);
    PutFloat(c.markers, 4, 5);
    c.markers.resize(148);
    cases.push_back(c);
  }
  {
    SCase c{"markers shorter than 132 bytes", {}, {}, {"Cholesterol: 180 mg/dL", "Glucose: 5 mg/dL"}};
    PutU32(c.markers, 0, 0);
    PutFloat(c.markers, 4, 5);
    PutFloat(c.markers, 8, 180);
    PutFloat(c.markers, 12 + 4 * 20, 7);  // Phosphorus, past the end once cut
    // Leaves the count and two floats. Glucose and Cholesterol still fit and must be listed, in
    // their usual unit since no unit bytes are left.
    c.markers.resize(12);
    cases.push_back(c);
  }
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    CHealth h;
    h.Date = Local(2026, 5, 4, 7, 0);
    h.Body_Measurements = c.measurements;
    h.Blood_Markers = c.markers;
    CRecordingTreeSink tree;
    AddHealthToTree(doc(), tree, h, false);
    EXPECT_EQ(c.expected, LinesOf(tree));
  }
}

// Random blobs of every length, in a bounded number of runs with a fixed
// seed: the health builder reads only what they hold (the sanitizers watch).
TEST_F(JournalTextsTest, RandomBlobsNeverReadPastTheirEnd) {
  std::uint32_t state = 12345;
  // A linear congruential generator, so a failing run can be repeated exactly. The low bits of
  // such a generator repeat after few steps, so they are shifted away.
  auto next = [&state] {
    state = state * 1664525u + 1013904223u;
    return state >> 8;
  };
  for (int run = 0; run < 600; ++run) {
    CHealth h;
    h.Date = Local(2026, 5, 4, 7, 0);
    for (BLOBEX* blob : {&h.Body_Measurements, &h.Blood_Markers}) {
      // Lengths run from 0 to 199, on both sides of the markers' fixed 132 bytes.
      blob->resize(next() % 200);
      for (BYTE& byte : *blob) byte = static_cast<BYTE>(next());
      // Now and then a count that claims more than the blob holds.
      if (blob->size() >= 4 && run % 3 == 0) PutU32(*blob, 0, next() % 40);
    }
    CRecordingTreeSink tree;
    AddHealthToTree(doc(), tree, h, false);
    // Even a record whose blobs give no lines has its root. The limit on the next line, 72, keeps
    // a false count from turning into a long list.
    ASSERT_EQ(1u, tree.Roots().size());
    ASSERT_LE(LinesOf(tree).size(), 10u + 22u + 40u);
  }
}
