// The course's stored form and spin, a custom field's stored form, and the
// set editors' effort scale and time fields.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/db/TypedName.h"
#include "core/profile/ProfileSettings.h"
#include "core/profile/UserProfile.h"
#include "tests/support/TestEnv.h"
#include "workouts/items/NamedItemRules.h"
#include "workouts/items/GoalOutcome.h"
#include "workouts/items/SetRules.h"

namespace {

// The unit sits in the low four bits of Name_Data's high word, the pace in the next four. The old
// form keeps the distance as tenths in the low word; the new one keeps thousandths in
// Name_Data_Ex, and kCourseDistanceEx tells a reader which to use.
TEST(CourseForm, OldAndNewFormsReadAndTheNewOneIsWritten) {
  CTypedName course(kTypeCourse);
  // Without that flag the low word's 123 reads as 12.3; the high word is 0x81, so the unit is 1
  // and the pace 8.
  course.Name_Data = (1 | 8 << 4) << 16 | 123;  // km, per 500m, 12.3 in the old low word
  EXPECT_DOUBLE_EQ(12.3, GetCourseDistance(course));
  EXPECT_EQ(1, GetCourseUnit(course));
  EXPECT_EQ(8, GetCoursePace(course));

  // Set beforehand to show that SetCourseData adds its flag to those already there.
  course.Name_Flags = kNameFlagInUse;
  SetCourseData(course, 12.3, 1, 8);
  EXPECT_EQ(12300, course.Name_Data_Ex);
  EXPECT_EQ((1 | 8 << 4) << 16, course.Name_Data);
  EXPECT_EQ(kNameFlagInUse | kCourseDistanceEx, course.Name_Flags);
  EXPECT_DOUBLE_EQ(12.3, GetCourseDistance(course));

  SetCourseData(course, 0.0019, 4, 0);  // truncated, not rounded
  EXPECT_EQ(1, course.Name_Data_Ex);
  EXPECT_EQ(4 << 16, course.Name_Data);
}

// Deltas are hundredths. A step of 100 or more lands on a whole number, rounded in the step's
// direction: 12.34 + 1 = 13.34 gives 14, 12.34 - 1 = 11.34 gives 11. Smaller steps keep their
// decimals, and a result below 0 stops at 0.
TEST(CourseForm, SpinSteps) {
  struct Case {
    double distance;
    int delta;
    double expected;
  } const cases[] = {
      {12.34, 100, 14},  {12.34, -100, 11}, {12.34, 5, 12.39}, {3, -1000, 0},  {12.34, -5, 12.29},
      {13, 100, 14},     {13, -100, 12},    {0, -5, 0},        {0.5, 500, 6},  {2.96, 10, 3.06},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.distance) + " by " + std::to_string(c.delta));
    EXPECT_NEAR(c.expected, StepCourseDistance(c.distance, c.delta), 1e-9);
  }
}

// One field is written three times, so a write must also clear what the one before left, while the
// in-use flag, which the form does not hold, survives.
TEST(CustomFieldForm, StoredFlagsAndValues) {
  CTypedName field(kTypeCustomField);
  field.Name_Flags = kNameFlagInUse;
  SCustomFieldForm form;
  form.selection = true;
  form.values = {"a", "b"};
  form.columns = false;
  form.color = 0x00FF00;
  WriteCustomField(field, form);
  // The last value ends with a newline too; reading back must not make an empty third value of it.
  EXPECT_EQ("a\nb\n", field.Notes);
  EXPECT_EQ(kNameFlagInUse | kCustomFieldList | kCustomFieldLine, field.Name_Flags);
  EXPECT_EQ(0x00FF00, field.Name_Data_Ex);
  const SCustomFieldForm back = ReadCustomField(field);
  EXPECT_TRUE(back.selection);
  EXPECT_FALSE(back.columns);
  EXPECT_EQ((std::vector<std::string>{"a", "b"}), back.values);

  // A number: the values go, the zero rule follows the box, the style flips.
  form.selection = false;
  // The form still holds a and b here, so Notes comes out empty because selection is off.
  form.hideZero = true;
  form.columns = true;
  WriteCustomField(field, form);
  EXPECT_EQ("", field.Notes);
  EXPECT_EQ(kNameFlagInUse | kCustomFieldColumns, field.Name_Flags);
  EXPECT_TRUE(ReadCustomField(field).hideZero);
  form.hideZero = false;
  WriteCustomField(field, form);
  // The stored bit has the opposite sense to the form's: hideZero false sets kCustomFieldShowZero.
  EXPECT_EQ(kNameFlagInUse | kCustomFieldShowZero | kCustomFieldColumns, field.Name_Flags);
  EXPECT_FALSE(ReadCustomField(field).hideZero);
}

}  // namespace

namespace {

// The effort sits above the low 16 bits, and the old one must be cleared before the new one goes
// in: 0x1F | 18 would stay 31.
TEST(SetRules, EffortKeepsTheOtherBits) {
  EXPECT_EQ(static_cast<LONG>(0x80 | 0x1 | 18 << 16), SetSetEffort(0x80 | 0x1 | 0x1F << 16, 18));
  EXPECT_EQ(18, GetSetEffort(SetSetEffort(0x12345, 18)));
  EXPECT_EQ(0x4000, SetSetEffort(0x4000 | 14 << 16, 0));
  // The scale runs downwards, 18 at index 1 and 6 at index 9. An effort that is not on it, such as
  // 7, gives 0.
  EXPECT_EQ(1, EffortIndexOf(18));
  EXPECT_EQ(9, EffortIndexOf(6));
  EXPECT_EQ(0, EffortIndexOf(7));
  EXPECT_STREQ("Very strong", kEffortScale[EffortIndexOf(14)].text);
}

TEST(SetRules, ASpanShowsAsItsTimeOfDay) {
  EXPECT_EQ(90, SpanAsTimeOfDay(90));
  // 25 hours are 90000 s; less a day of 86400 that leaves 3600.
  EXPECT_EQ(3600, SpanAsTimeOfDay(25 * 3600));
  EXPECT_EQ(0, SpanAsTimeOfDay(-5));
}

}  // namespace

namespace {

// Without decimals a half rounds up: 77.5 to 75 is 2.5 and reads 3, where printf's %.0f would give
// 2. A remainder of 0.05 already counts as met. Distances show one decimal even with oneDecimal at
// 0.
TEST(GoalOutcome, Sentences) {
  // A weight's difference reads to the profile's decimals: 68.5 to 63 kg is
  // 5.5 kg to lose with one decimal, never "6 kg".
  struct Case {
    int oneDecimal, type;
    float goal, last;
    const char* unit;
    // With 0 a value's fraction becomes sixtieths, so 9.5 reads 9:30; with 1 the value itself is
    // in sixtieths, so 90 reads 1:30.
    int durationUnit;
    const char* text;
    bool success;
  } const cases[] = {
      {1, kGoalWeightLoss, 63, 68.5f, "kg", 0, "You need to lose 5.5 kg to achieve your goal.", false},
      {0, kGoalWeightLoss, 63, 68.5f, "kg", 0, "You need to lose 6 kg to achieve your goal.", false},
      {1, kGoalWeightLoss, 63, 68.4f, "kg", 0, "You need to lose 5.4 kg to achieve your goal.", false},
      {1, kGoalWeightLoss, 138.9f, 151.0f, "lb", 0, "You need to lose 12.1 lb to achieve your goal.", false},
      {1, kGoalWeightLoss, 75, 75.05f, "kg", 0, "Congratulations! You met your goal!", true},
      {1, kGoalWeightLoss, 75, 73, "kg", 0, "Congratulations! You exceeded your goal by 2.0 kg!", true},
      {0, kGoalWeightLoss, 75, 73, "kg", 0, "Congratulations! You exceeded your goal by 2 kg!", true},
      {0, kGoalWeightLoss, 75, 77.5f, "lb", 0, "You need to lose 3 lb to achieve your goal.", false},
      {1, kGoalWeightGain, 70, 68.6f, "kg", 0, "You need to gain 1.4 kg to achieve your goal.", false},
      {0, kGoalWeightGain, 70, 68.6f, "kg", 0, "You need to gain 1 kg to achieve your goal.", false},
      {1, kGoalWeightGain, 70, 72.5f, "kg", 0, "Congratulations! You exceeded your goal by 2.5 kg!", true},
      {0, kGoalDistance, 100, 123.5f, "mi", 0, "Congratulations! You exceeded your goal by 23.5 mi!", true},
      {0, kGoalDistance, 100, 80, "km", 0, "You need to add 20.0 km to achieve your goal.", false},
      {0, kGoalDuration, 10, 9.5f, "", 0, "You have completed 9:30 and need to add 0:30 to achieve your goal.", false},
      {0, kGoalDuration, 10, 9, "", 0, "You have completed 9:00 and need to add 1:00 to achieve your goal.", false},
      {0, kGoalDuration, 60, 90, "", 1,
       "Congratulations! You have completed 1:30 and exceeded your goal by 0:30!", true},
  };
  // The profile is a global. The checks in the loop are non-fatal, so the line that restores it is
  // reached even when a case fails.
  const int kept = g_currentProfile.Use1DecWithBodyWeight;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    g_currentProfile.Use1DecWithBodyWeight = c.oneDecimal;
    const SGoalOutcome outcome = GetGoalOutcome(c.type, c.goal, c.last, c.unit, c.durationUnit);
    EXPECT_EQ(c.text, outcome.text);
    EXPECT_EQ(c.success, outcome.success);
  }
  g_currentProfile.Use1DecWithBodyWeight = kept;
}

// Before a weight goal is kept, the goal dialog starts from the diet's
// target: 63 kg is 138.9 lb (63 x 2.20459 = 138.889).
TEST(GoalOutcome, TheDietsTargetWeightStartsTheGoal) {
  // The start weight decides the direction: 70 to 63 is a loss, 55 to 63 a gain. A target of 0
  // counts as none.
  SDIETGOALS diet;
  diet.fStartWeight = 70;
  diet.fGoalWeight = 63;
  SDIETGOALS gain = diet;
  gain.fStartWeight = 55;
  SDIETGOALS noTarget = diet;
  noTarget.fGoalWeight = 0;
  const struct {
    const char* name;
    SDIETGOALS diet;
    bool set, english;
    bool found;
    int type;
    float value;
  } cases[] = {
      {"metric loss", diet, true, false, true, kGoalWeightLoss, 63.0f},
      {"English loss", diet, true, true, true, kGoalWeightLoss, 138.9f},
      {"gain", gain, true, false, true, kGoalWeightGain, 63.0f},
      {"diet goal not set", diet, false, false, false, -1, 0.0f},
      {"no target", noTarget, true, false, false, -1, 0.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    int type = -1;
    float value = 0;
    EXPECT_EQ(c.found, GetGoalFromDiet(c.diet, c.set, c.english, type, value));
    EXPECT_EQ(c.type, type);
    EXPECT_FLOAT_EQ(c.value, value);
  }
}

TEST(GoalOutcome, GoalLineRunsFromTheFirstValueToTheGoal) {
  // Four points have three gaps of (10.5 - 3) / 3 = 2.5. One point has no gap to divide by, so the
  // line is just the first value.
  EXPECT_EQ((std::vector<double>{3, 5.5, 8, 10.5}), GetGoalLine(3, 10.5f, 4));
  EXPECT_EQ((std::vector<double>{3}), GetGoalLine(3, 10, 1));
  EXPECT_TRUE(GetGoalLine(3, 10, 0).empty());
}

}  // namespace
