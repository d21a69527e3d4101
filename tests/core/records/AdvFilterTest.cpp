// The advanced workout filter: the block's layout and the test the views
// apply to every workout.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "core/records/AdvFilter.h"
#include "core/system/GlobalState.h"
#include "core/db/TypedName.h"
#include "core/records/Workout.h"
#include "core/doc/ZynDoc.h"
#include "tests/core/DocTest.h"

namespace {

// Pins the size and field offsets of the block, then checks that comparison looks at fields rather
// than raw bytes, and that custom field ids survive encoding and decoding. A field that is added,
// reordered or resized shows up here first.
TEST(AdvFilterBlock, LayoutIsTheRawBlockTheViewsCopy) {
  // Four 4-byte header fields take 16 bytes and three 24-byte condition rows take 72, which makes
  // 88.
  EXPECT_EQ(88u, sizeof(SADVFILTER));
  EXPECT_EQ(0u, offsetof(SADVFILTER, bMatchAll));
  EXPECT_EQ(4u, offsetof(SADVFILTER, bOnlyWithValues));
  EXPECT_EQ(8u, offsetof(SADVFILTER, bIgnoreActivityFilter));
  EXPECT_EQ(12u, offsetof(SADVFILTER, nConditions));
  // The rows must follow each other without a gap, at offsets 16, 40 and 64.
  for (std::size_t i = 0; i < 3; ++i) {
    const std::size_t row = offsetof(SADVFILTER, aCond) + i * sizeof(SADVFILTERCOND);
    EXPECT_EQ(16 + 24 * i, row);
    EXPECT_EQ(0u, offsetof(SADVFILTERCOND, bEmpty));
    EXPECT_EQ(4u, offsetof(SADVFILTERCOND, nField));
    EXPECT_EQ(8u, offsetof(SADVFILTERCOND, nCriteria));
    // nCriteria ends at byte 12, but the double is aligned to 8, so bytes 12 to 15 of each row are
    // padding that no field owns.
    EXPECT_EQ(16u, offsetof(SADVFILTERCOND, dValue));
  }

  // Blocks compare by their fields, whatever their padding holds.
  SADVFILTER a;
  SADVFILTER b;
  // Fills the whole object, padding included, with a non-zero pattern. The assignment that follows
  // resets the fields but need not touch the padding, so a byte-by-byte comparison could call
  // equal blocks different.
  std::memset(static_cast<void*>(&b), 0xA5, sizeof b);
  b = SADVFILTER();
  b.aCond[1] = a.aCond[1];
  EXPECT_TRUE(IsSameAdvFilter(a, b));
  // One value in the last row is enough to make the blocks differ, even though the rest of that
  // row still holds its defaults.
  b.aCond[2].dValue = 1;
  EXPECT_FALSE(IsSameAdvFilter(a, b));
  // The id is stored with the top bit set: 10005 is 0x2715, so the code is 0x80002715, a negative
  // int. GetAdvCustomFieldId gives the plain id back.
  EXPECT_EQ(static_cast<int>(0x80002715u), MakeAdvCustomField(10005));
  EXPECT_EQ(10005, GetAdvCustomFieldId(MakeAdvCustomField(10005)));
}

// Gives each test a document whose activity filter admits just two activities, and builds filters,
// conditions and workouts in one line each. The filter record is a global, so it is saved and put
// back around each test.
class AdvFilterMatch : public DocTest {
 protected:
  void SetUp() override {
    DocTest::SetUp();
    // Must come after the base set-up and before the loop: the copy has to hold the state from
    // before the activities are changed.
    savedFilter_ = g_activityFilterRecord;
    // Running (4) and Cycling (2) in the activity filter, nothing else.
    for (int activity = 1; activity < 32; ++activity)
      doc().SetActivityInFilter(FALSE, activity, activity == 4 || activity == 2);
  }
  void TearDown() override {
    // Put back before the base class tears down, so the two-activity filter does not leak into
    // later tests.
    g_activityFilterRecord = savedFilter_;
    DocTest::TearDown();
  }

  // Fills the rows from the front and leaves the others as the constructor made them. The block
  // has three rows and the copy loop does not check this, so pass at most three conditions.
  static SADVFILTER Filter(bool all, bool onlyWithValues, std::vector<SADVFILTERCOND> conds,
                           bool ignoreActivities = false) {
    SADVFILTER f;
    f.bMatchAll = all;
    f.bOnlyWithValues = onlyWithValues;
    f.bIgnoreActivityFilter = ignoreActivities;
    f.nConditions = static_cast<int>(conds.size());
    for (std::size_t i = 0; i < conds.size(); ++i) f.aCond[i] = conds[i];
    return f;
  }
  static SADVFILTERCOND Cond(int field, int criteria, double value) {
    SADVFILTERCOND c;
    // Marks the row as in use; a row flagged empty is skipped by the match.
    c.bEmpty = 0;
    c.nField = field;
    c.nCriteria = criteria;
    c.dValue = value;
    return c;
  }
  // Activity 4 is in the fixture's filter, so a workout built from this one passes the activity
  // test and the outcome rests on the conditions, unless a case changes the activity.
  static CWorkout Running() {
    CWorkout w;
    w.Activity = 4;
    return w;
  }

  CTypedName savedFilter_;
};

// Runs a table of filter and workout pairs through MatchWorkoutFilter. Most workouts differ from
// the plain running one in a single respect, so a wrong result points at one rule.
TEST_F(AdvFilterMatch, ConditionsAgainstWorkouts) {
  auto with = [](auto change) {
    CWorkout w = Running();
    change(w);
    return w;
  };
  const CWorkout plain = Running();
  const CWorkout cycling = with([](CWorkout& w) { w.Activity = 2; });
  const CWorkout swimming = with([](CWorkout& w) { w.Activity = 5; });
  const CWorkout hr150 = with([](CWorkout& w) { w.HR = 150; });
  const CWorkout hr151 = with([](CWorkout& w) { w.HR = 151; });
  const CWorkout exertionLight = with([](CWorkout& w) { w.Exertion = 4; });
  const CWorkout exertionSustained = with([](CWorkout& w) { w.Exertion = 2; });
  // Bit 7 is set as well as bit 0, so comparing the whole value with 1 would not recognise
  // strength training; the bit has to be masked out.
  const CWorkout strength = with([](CWorkout& w) { w.Workout_Data = 0x81; });
  // 7.46 miles is about 12 km, the same distance as the next workout. With a limit of 10 this one
  // matches and the other does not, which shows that no conversion takes place.
  const CWorkout miles = with([](CWorkout& w) {
    w.Distance = 7.46f;
    w.Distance_Unit = 0;
  });
  const CWorkout km12 = with([](CWorkout& w) {
    w.Distance = 12;
    w.Distance_Unit = 1;
  });
  const CWorkout customActivity = with([](CWorkout& w) { w.Activity = -10001; });
  const CWorkout noActivity = with([](CWorkout& w) { w.Activity = 0; });
  // A rating of 0 is an entered value, distinct from the unset rating of a new workout, which does
  // not match 0.
  const CWorkout rating0 = with([](CWorkout& w) { w.Rating = 0; });
  const CWorkout energy2 = with([](CWorkout& w) { w.Energy_Level = 2; });
  // The wanted id sits in slot 3 behind another id in slot 1, so the match has to search the slots
  // by id.
  const CWorkout mood2 = with([](CWorkout& w) {
    w.Field_Int_1 = 10004;
    w.Field_Double_1 = 2;
    w.Field_Int_3 = 10005;
    w.Field_Double_3 = 2;
  });
  // Carries 10004 but not 10005. Conditions on 10005 fail here whatever the criteria, even "is
  // not" and even when workouts without values are let through.
  const CWorkout otherFields = with([](CWorkout& w) {
    w.Field_Int_1 = 10004;
    w.Field_Double_1 = 2;
  });
  const CWorkout hardAndShort = with([](CWorkout& w) {
    w.HR = 160;
    w.Duration = CTimeSpan(1800);
  });
  // 4000 seconds is over the hour, so this workout meets the heart rate condition but not the
  // duration one, which separates "all" from "any".
  const CWorkout hardAndLong = with([](CWorkout& w) {
    w.HR = 160;
    w.Duration = CTimeSpan(4000);
  });

  // Meets the heart rate condition with 170, but swimming is outside the activity filter, so it
  // must still be rejected.
  const CWorkout hardSwim = with([](CWorkout& w) {
    w.Activity = 5;
    w.HR = 170;
  });
  const CWorkout onCourse = with([](CWorkout& w) { w.Course = 10002; });

  const int custom = MakeAdvCustomField(10005);
  const auto hrOver150 = Cond(kAdvFieldAverageHR, kAdvCriteriaMore, 150);
  // Durations are compared in seconds, so 3600 is one hour: 1800 passes and 4000 fails.
  const auto underHour = Cond(kAdvFieldDuration, kAdvCriteriaLess, 3600);
  const auto notLight = Cond(kAdvFieldExertion, kAdvCriteriaIsNot, 4);
  const auto under10 = Cond(kAdvFieldDistance, kAdvCriteriaLess, 10);

  // The workout is held by pointer, so it must outlive the table; the filter is held by value.
  struct Case {
    const char* what;
    SADVFILTER filter;
    const CWorkout* workout;
    int expected;
  } cases[] = {
      // Three empty rows: only the activity filter counts.
      {"no condition, in filter", Filter(false, true, {}), &plain, 1},
      {"no condition, in filter too", Filter(false, true, {}), &cycling, 1},
      {"no condition, outside the filter", Filter(false, true, {}), &swimming, 0},
      {"no condition, filter ignored", Filter(false, true, {}, true), &swimming, 1},
      {"a condition does not bypass the filter", Filter(false, false, {hrOver150}), &hardSwim, 0},

      // A missing heart rate fails the numeric test anyway.
      {"HR 0 > 150", Filter(false, false, {hrOver150}), &plain, 0},
      {"HR 150 > 150", Filter(false, false, {hrOver150}), &hr150, 0},
      {"HR 151 > 150", Filter(false, false, {hrOver150}), &hr151, 1},

      {"exertion unset, values wanted", Filter(true, true, {notLight}), &plain, 0},
      {"exertion unset, values not wanted", Filter(true, false, {notLight}), &plain, 1},
      {"exertion light is light", Filter(true, false, {notLight}), &exertionLight, 0},
      {"exertion sustained", Filter(true, false, {notLight}), &exertionSustained, 1},

      // Workout type: bit 0 of Workout_Data is strength training.
      {"is not cardio, strength", Filter(true, true, {Cond(kAdvFieldWorkoutType, kAdvCriteriaIsNot, 0)}), &strength, 1},
      {"is not cardio, cardio", Filter(true, true, {Cond(kAdvFieldWorkoutType, kAdvCriteriaIsNot, 0)}), &plain, 0},
      {"is cardio, cardio", Filter(true, true, {Cond(kAdvFieldWorkoutType, kAdvCriteriaIs, 0)}), &plain, 1},
      {"is cardio, strength", Filter(true, true, {Cond(kAdvFieldWorkoutType, kAdvCriteriaIs, 0)}), &strength, 0},
      {"is strength, strength", Filter(true, true, {Cond(kAdvFieldWorkoutType, kAdvCriteriaIs, 1)}), &strength, 1},
      {"is strength, cardio", Filter(true, true, {Cond(kAdvFieldWorkoutType, kAdvCriteriaIs, 1)}), &plain, 0},
      {"is not strength, cardio", Filter(true, true, {Cond(kAdvFieldWorkoutType, kAdvCriteriaIsNot, 1)}), &plain, 1},
      {"is not strength, strength", Filter(true, true, {Cond(kAdvFieldWorkoutType, kAdvCriteriaIsNot, 1)}), &strength, 0},

      // The raw distance is compared, whatever its unit.
      {"7.46 mi < 10", Filter(true, true, {under10}), &miles, 1},
      {"12 km < 10", Filter(true, true, {under10}), &km12, 0},
      {"no distance, values wanted", Filter(true, true, {under10}), &plain, 0},
      {"no distance, values not wanted", Filter(true, false, {under10}), &plain, 1},

      // Activity: the stored value is minus the workout's.
      {"custom activity is", Filter(true, true, {Cond(kAdvFieldActivity, kAdvCriteriaIs, 10001)}, true), &customActivity, 1},
      {"custom activity is not", Filter(true, true, {Cond(kAdvFieldActivity, kAdvCriteriaIsNot, 10001)}, true), &customActivity, 0},
      {"built-in activity is", Filter(true, true, {Cond(kAdvFieldActivity, kAdvCriteriaIs, -4)}), &plain, 1},
      {"built-in activity is not", Filter(true, true, {Cond(kAdvFieldActivity, kAdvCriteriaIsNot, -4)}), &plain, 0},
      {"other built-in activity", Filter(true, true, {Cond(kAdvFieldActivity, kAdvCriteriaIs, -2)}), &plain, 0},
      {"no activity, values wanted", Filter(true, true, {Cond(kAdvFieldActivity, kAdvCriteriaIsNot, -4)}, true), &noActivity, 0},

      {"rating 0 is 0", Filter(true, true, {Cond(kAdvFieldRating, kAdvCriteriaIs, 0)}), &rating0, 1},
      {"rating unset is 0", Filter(true, true, {Cond(kAdvFieldRating, kAdvCriteriaIs, 0)}), &plain, 0},
      {"energy level 2 is index 1", Filter(true, true, {Cond(kAdvFieldEnergy, kAdvCriteriaIs, 1)}), &energy2, 1},
      {"energy level 2 is not index 2", Filter(true, true, {Cond(kAdvFieldEnergy, kAdvCriteriaIs, 2)}), &energy2, 0},
      {"course is", Filter(true, false, {Cond(kAdvFieldCourse, kAdvCriteriaIs, 10002)}), &onCourse, 1},

      // Custom field: the slot that carries the id; none carries it: fails.
      {"custom 10005 is 2", Filter(true, true, {Cond(custom, kAdvCriteriaIs, 2)}), &mood2, 1},
      {"custom 10005 is 3", Filter(true, true, {Cond(custom, kAdvCriteriaIs, 3)}), &mood2, 0},
      {"custom absent, is", Filter(true, false, {Cond(custom, kAdvCriteriaIs, 2)}), &otherFields, 0},
      {"custom absent, is not", Filter(true, false, {Cond(custom, kAdvCriteriaIsNot, 2)}), &otherFields, 0},
      {"custom absent, less", Filter(true, false, {Cond(custom, kAdvCriteriaLess, 2)}), &otherFields, 0},
      {"custom absent, more or equal", Filter(true, false, {Cond(custom, kAdvCriteriaMoreOrEqual, 0)}), &otherFields, 0},
      {"custom absent, unknown criteria", Filter(true, false, {Cond(custom, 9, 0)}), &otherFields, 0},

      // All or any.
      {"all: both", Filter(true, true, {hrOver150, underHour}), &hardAndShort, 1},
      {"all: one", Filter(true, true, {hrOver150, underHour}), &hardAndLong, 0},
      {"any: one", Filter(false, true, {hrOver150, underHour}), &hardAndLong, 1},
      {"any: none", Filter(false, true, {hrOver150, underHour}), &hr150, 0},
      {"all: empty rows skipped", [&] {
         SADVFILTER f = Filter(true, true, {hrOver150});
         // 151 is not below 0, so under "all" this row would turn the result to 0 if it were read.
         // The empty flag alone keeps it out, and the result stays 1.
         f.aCond[2] = Cond(kAdvFieldAverageHR, kAdvCriteriaLess, 0);  // would fail
         f.aCond[2].bEmpty = 1;
         return f;
       }(),
       &hr151, 1},

      {"unknown criteria on a number passes", Filter(true, true, {Cond(kAdvFieldAverageHR, 9, 500)}), &hr151, 1},
      {"field code 2 fails", Filter(false, false, {Cond(2, kAdvCriteriaIs, 0)}), &hr151, 0},
  };
  // EXPECT_EQ lets the loop go on after a mismatch, and the case name identifies the failing row.
  for (const Case& c : cases)
    EXPECT_EQ(c.expected, MatchWorkoutFilter(&doc(), *c.workout, c.filter)) << c.what;
}

}  // namespace
