/*
 * Checks the value rules of CWorkout: what a reset leaves, when a workout counts as empty, when
 * two are equal, and how rating and energy level share one column. A single table of field edits
 * drives both the emptiness and the equality test, each edit applied to a fresh copy so that one
 * field at a time is responsible for the result. A field added to that table is therefore tested
 * in both places.
 */
#include "core/records/Workout.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/core/WorkoutSamples.h"
#include "tests/support/TestEnv.h"

namespace {

// CTime values need the pinned time zone.
class WorkoutModelTest : public ZolmTest {};

using Edit = std::function<void(CWorkout&)>;

// The name goes to SCOPED_TRACE, since a failing std::function could not tell which field it
// touched.
struct NamedEdit {
  const char* name;
  Edit edit;
};

// One edit per field the user fills.
const std::vector<NamedEdit>& UserFieldEdits() {
  // Some rows set 0 where the reset value is -1, as for the units, Exertion and Rating: there 0 is
  // a real entry. The equality test applies these edits to SampleWorkout(), so a value chosen here
  // must also differ from the sample's, or that test fails.
  static const std::vector<NamedEdit> edits = {
      {"Duration", [](CWorkout& w) { w.Duration = CTimeSpan(60); }},
      {"Calories", [](CWorkout& w) { w.Calories = 1; }},
      {"Fat", [](CWorkout& w) { w.Fat = 0.5f; }},
      {"Distance", [](CWorkout& w) { w.Distance = 1; }},
      {"Distance_Unit", [](CWorkout& w) { w.Distance_Unit = 0; }},
      {"Pace", [](CWorkout& w) { w.Pace = 1; }},
      {"Pace_Unit", [](CWorkout& w) { w.Pace_Unit = 0; }},
      {"Course", [](CWorkout& w) { w.Course = 1; }},
      {"Ascent", [](CWorkout& w) { w.Ascent = 1; }},
      {"Weather", [](CWorkout& w) { w.Weather = 1; }},
      {"Duration_Warmup", [](CWorkout& w) { w.Duration_Warmup = 1; }},
      {"Duration_Cooldown", [](CWorkout& w) { w.Duration_Cooldown = 1; }},
      {"HR", [](CWorkout& w) { w.HR = 1; }},
      {"HR_Max", [](CWorkout& w) { w.HR_Max = 1; }},
      {"HR_Min", [](CWorkout& w) { w.HR_Min = 1; }},
      {"Zone", [](CWorkout& w) { w.Zone = 1; }},
      {"Pct", [](CWorkout& w) { w.Pct = 1; }},
      {"Workout_Set_Count", [](CWorkout& w) { w.Workout_Set_Count = 1; }},
      {"Exertion", [](CWorkout& w) { w.Exertion = 0; }},
      {"Rating", [](CWorkout& w) { w.Rating = 0; }},
      {"Energy_Level", [](CWorkout& w) { w.Energy_Level = 1; }},
      {"Gear_ID_1", [](CWorkout& w) { w.Gear_ID_1 = 1; }},
      {"Gear_ID_4", [](CWorkout& w) { w.Gear_ID_4 = 1; }},
      {"Field_Int_1", [](CWorkout& w) { w.Field_Int_1 = 1; }},
      {"Field_Int_4", [](CWorkout& w) { w.Field_Int_4 = 1; }},
      {"Notes", [](CWorkout& w) { w.Notes = "x"; }},
  };
  return edits;
}

TEST_F(WorkoutModelTest, ResetValues) {
  CWorkout w = SampleWorkout();
  w.Reset();
  EXPECT_EQ(w.Distance_Unit, -1);
  EXPECT_EQ(w.Pace_Unit, -1);
  EXPECT_EQ(w.Exertion, -1);
  EXPECT_EQ(w.Rating, -1);
  EXPECT_EQ(w.ProfileId, 0);
  EXPECT_EQ(w.Date.GetTime(), 0);
  EXPECT_EQ(w.Workout_Data, 0u);
  EXPECT_TRUE(w.Notes.empty());
  EXPECT_TRUE(w.AreGearIdsEmpty());
  EXPECT_TRUE(w.AreCustomFieldsEmpty());
  // Comparing with a new object covers the compared fields not listed above, and ties Reset() to
  // the constructor: both must give the same defaults.
  EXPECT_TRUE(w.IsEqual(CWorkout()));
}

TEST_F(WorkoutModelTest, IsEmptyLooksAtTheFieldsTheUserFills) {
  CWorkout w;
  // Date, activity, the template mark and the Palm record id are filled in without the user's
  // data, so together they must still leave the workout empty. The loop below keeps them set while
  // it adds one field.
  w.Date = CTime(1300000000);
  w.Activity = 4;
  w.Workout_Data = kWorkoutTemplate;
  w.Field_Double_2 = 9;  // a value without its id
  w.Palm_Rec_ID = 5;
  EXPECT_TRUE(w.IsEmpty());
  for (const NamedEdit& e : UserFieldEdits()) {
    SCOPED_TRACE(e.name);
    CWorkout changed = w;
    e.edit(changed);
    EXPECT_FALSE(changed.IsEmpty());
  }
}

TEST_F(WorkoutModelTest, IsEqualComparesWhatIsStored) {
  const CWorkout base = SampleWorkout();
  CWorkout same = base;
  // The profile, the modification time and the Palm bookkeeping stay out of the comparison, so a
  // difference in them alone is no change to the workout.
  same.ProfileId = 9;
  same.Last_Modified = CTime(1400000000);
  same.Palm_Rec_ID = 77;
  same.Palm_Rec_Attrib = 8;
  EXPECT_TRUE(base.IsEqual(same));

  // This takes a copy, because the shared table is const and the extra rows would be wrong for the
  // emptiness test: a date or an activity does not end emptiness.
  std::vector<NamedEdit> edits = UserFieldEdits();
  edits.push_back({"Date", [](CWorkout& w) { w.Date += CTimeSpan(1); }});
  edits.push_back({"Activity", [](CWorkout& w) { w.Activity = 5; }});
  // Flipping one bit changes the value whatever the sample holds, which a plain assignment could
  // not promise.
  edits.push_back({"Workout_Data", [](CWorkout& w) { w.Workout_Data ^= 0x40; }});
  edits.push_back({"Notes case", [](CWorkout& w) { w.Notes = "ABC"; }});
  edits.push_back({"Field_Double_1", [](CWorkout& w) { w.Field_Double_1 += 1; }});
  edits.push_back({"Field_Double_4", [](CWorkout& w) { w.Field_Double_4 += 1; }});
  for (const NamedEdit& e : edits) {
    SCOPED_TRACE(e.name);
    CWorkout changed = base;
    e.edit(changed);
    // Both directions are asked, so a rule that looks at just one side's ids or values would show
    // up.
    EXPECT_FALSE(base.IsEqual(changed));
    EXPECT_FALSE(changed.IsEqual(base));
  }

  // A custom value counts only where its id is set.
  CWorkout a, b;
  a.Field_Double_3 = 1;
  b.Field_Double_3 = 2;
  EXPECT_TRUE(a.IsEqual(b));
  a.Field_Int_3 = b.Field_Int_3 = 3;
  EXPECT_FALSE(a.IsEqual(b));
}

TEST_F(WorkoutModelTest, RatingColumnHoldsRatingAndEnergyLevel) {
  const struct {
    int rating;
    int energy;
    LONG column;
  } cases[] = {{3, 2, 0x0203}, {-1, 0, 255}, {-1, 5, 0x05FF}, {0, 0, 0}, {-128, 1, 0x0180}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.column);
    CWorkout w;
    w.Rating = static_cast<std::int8_t>(c.rating);
    w.Energy_Level = static_cast<BYTE>(c.energy);
    EXPECT_EQ(w.GetRatingColumn(), c.column);
    CWorkout back;
    back.SetRatingFromColumn(c.column);
    EXPECT_EQ(back.Rating, c.rating);
    EXPECT_EQ(back.Energy_Level, c.energy);
  }
}

}  // namespace
