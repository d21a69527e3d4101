// The diet goals' numbers: weight checks, duration range, summary, goal
// days and the BMI chart's scale.
#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <string>

#include "core/profile/ProfileSettings.h"
#include "core/db/TypedName.h"
#include "diet/plan/DietGoalMath.h"
#include "resources/Resource.h"
#include "tests/support/TestEnv.h"

namespace {

class DietGoalMathTest : public ZolmTest {};

}  // namespace

// The limits are inclusive and apply to the weight as typed, in its own unit; the result is in
// kilograms with two decimals. 500 lb / 2.20459 = 226.799 becomes 226.80, and 178 lb becomes
// 80.74.
TEST_F(DietGoalMathTest, BodyWeightChecksBoundsUnitsAndRounding) {
  const struct {
    double typed;
    bool metric;
    bool ok;
    float kg;
    const char* error;
  } cases[] = {
      {0, true, false, 0, "Please enter your current weight."},
      {34, true, false, 0, "Please enter a weight between 35 and 225 kg."},
      {225.1, true, false, 0, "Please enter a weight between 35 and 225 kg."},
      {35, true, true, 35, ""},
      {80.456, true, true, 80.46f, ""},
      {74.9, false, false, 0, "Please enter a weight between 75 and 500 lb."},
      {500.1, false, false, 0, "Please enter a weight between 75 and 500 lb."},
      {500, false, true, 226.80f, ""},
      {178, false, true, 80.74f, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    // An impossible start value, so a check that succeeds without writing kg fails the comparison
    // below.
    float kg = -1;
    std::string error;
    EXPECT_EQ(c.ok, CheckBodyWeight(c.typed, c.metric, IDS_ENTER_CURRENT_WEIGHT, kg, error));
    EXPECT_EQ(c.error, error);
    if (c.ok) {
      EXPECT_FLOAT_EQ(c.kg, kg);
    }
  }
  float kg = 0;
  std::string error;
  // The resource id chooses the message for a missing weight, which lets one check serve both the
  // current and the target weight.
  EXPECT_FALSE(CheckBodyWeight(0, true, IDS_ENTER_TARGET_WEIGHT, kg, error));
  EXPECT_EQ("Please enter your target weight.", error);
}

// An empty string means the target is accepted. The difference is taken in the typed unit and in
// either direction, and exactly 1 kg or 2 lb is enough, while 0.5 kg and 1.5 lb are not.
TEST_F(DietGoalMathTest, TargetMustDifferByOneKilogramOrTwoPounds) {
  EXPECT_EQ("Please enter a target weight that is at least 1 kg different than the initial weight.",
            CheckWeightDifference(80, 79.5, true));
  EXPECT_EQ("", CheckWeightDifference(80, 79, true));
  EXPECT_EQ("", CheckWeightDifference(79, 80, true));  // a gain as well
  EXPECT_EQ("Please enter a target weight that is at least 2 lb different than the initial weight.",
            CheckWeightDifference(180, 178.5, false));
  EXPECT_EQ("", CheckWeightDifference(180, 178, false));
  EXPECT_EQ("", CheckWeightDifference(180.2, 178.2, false));  // no rounding slip at exactly 2
}

TEST_F(DietGoalMathTest, IdealWeightTextRoundsOrKeepsOneDecimal) {
  SBmiScale scale;
  scale.SetHeight(1.75, true);
  double low = 0, high = 0;
  scale.GetNormalWeightRange(low, high);
  EXPECT_NEAR(56.66, low, 0.01);
  EXPECT_NEAR(76.56, high, 0.01);
  EXPECT_EQ("Based on your personal profile, your ideal weight is between 56.7 and 76.6 kg.",
            DescribeIdealWeight(low, high, true, true));
  EXPECT_EQ("Based on your personal profile, your ideal weight is between 57 and 77 kg.",
            DescribeIdealWeight(low, high, false, true));
  // In pounds (the range the chart gives in lb).
  EXPECT_EQ("Based on your personal profile, your ideal weight is between 124.9 and 168.8 lb.",
            DescribeIdealWeight(124.91, 168.77, true, false));
  // low and high are plain copies, so they have to be read again after the height changes.
  scale.SetHeight(1.80, true);
  scale.GetNormalWeightRange(low, high);
  EXPECT_EQ("Based on your personal profile, your ideal weight is between 60 and 81 kg.",
            DescribeIdealWeight(low, high, false, true));
}

// The range runs from 2 lb to 1 lb a week, rounded to the nearest whole number. 20 lb gives 10 to
// 20 weeks; 5 kg is 11.02 lb, so 5.51 and 11.02 weeks become 6 and 11. A change of 1 kg is counted
// in days instead: 2.20459 lb gives 7.7 and 15.4 days, hence 8 and 15.
TEST_F(DietGoalMathTest, DurationRangeCountsDaysOrWeeks) {
  const struct {
    double initial, target;
    bool metric;
    int shortest, longest;
    bool weeks;
    const char* text;
  } cases[] = {
      {200, 180, false, 10, 20, true, "It will take between 10 and 20 weeks to achieve your target weight (180 lb)."},
      {80, 79, true, 8, 15, false, "It will take between 8 and 15 days to achieve your target weight (79 kg)."},
      {80, 75, true, 6, 11, true, "It will take between 6 and 11 weeks to achieve your target weight (75 kg)."},
      {75, 80, true, 6, 11, true, "It will take between 6 and 11 weeks to achieve your target weight (80 kg)."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const SDietDurationRange range = GetDietDurationRange(c.initial, c.target, c.metric);
    EXPECT_EQ(c.shortest, range.shortest);
    EXPECT_EQ(c.longest, range.longest);
    EXPECT_EQ(c.weeks, range.weeks);
    EXPECT_EQ(c.text, DescribeDietDuration(range, c.target, c.metric, false));
  }
  EXPECT_EQ("It will take between 5 and 10 weeks to achieve your target weight (75.5 kg).",
            DescribeDietDuration(GetDietDurationRange(80, 75.5, true), 75.5, true, true));
  // One decimal rounds its tie up, as every other figure does.
  EXPECT_NE(std::string::npos, DescribeDietDuration(GetDietDurationRange(80, 75.25, true), 75.25, true, true)
                                   .find("(75.3 kg)"));
}

// Only plain digits with a value of at least 1 are accepted, so -1 can't be mistaken for a
// duration. Signs, inner spaces and decimals are refused, as is the 20-digit number, which is too
// large even for 64 bits.
TEST_F(DietGoalMathTest, DurationTextIsParsedStrictly) {
  EXPECT_EQ(10, ParseDietDuration("10"));
  EXPECT_EQ(1, ParseDietDuration("1"));
  for (const char* bad : {"", "0", "abc", "1 0", "-3", "+4", "1.5", "99999999999999999999"})
    EXPECT_EQ(-1, ParseDietDuration(bad)) << bad;
}

TEST_F(DietGoalMathTest, SummaryNumbersAndTexts) {
  // A pound counts as 3500 kcal: 5 kg is 11.02 lb, and 11.02 x 3500 / 70 days gives 551, negative
  // because weight is lost.
  SDietSummary s = ComputeDietSummary(80, 75, 70, true, false, false);
  EXPECT_EQ(-551, s.dailyEnergyChange);
  EXPECT_TRUE(s.healthy);
  EXPECT_EQ(
      "To lose 5 kg in 70 days, you need to eat <font color=\"#FF0000\">551 fewer calories per day</font> than "
      "your body needs. With commitment, better eating habits and physical activity, you will successfully "
      "reach your target weight.",
      s.text);

  // 20 lb x 3500 / 70 = 1000 kcal a day, which already counts as unhealthy; one day more, below,
  // gives 986 and passes.
  s = ComputeDietSummary(200, 180, 70, false, false, false);
  EXPECT_EQ(-1000, s.dailyEnergyChange);
  EXPECT_FALSE(s.healthy);
  EXPECT_NE(std::string::npos,
            s.text.find(" This is not considered healthy. Choose Back (below) and aim at a different weight "
                        "and/or duration."));

  // The fifth argument changes only the text to kilojoules: 986 x 4.184 is about 4125, while
  // dailyEnergyChange stays in kcal.
  s = ComputeDietSummary(200, 180, 71, false, true, false);
  EXPECT_EQ(-986, s.dailyEnergyChange);  // stored in kcal
  EXPECT_TRUE(s.healthy);
  EXPECT_NE(std::string::npos, s.text.find("eat <font color=\"#FF0000\">4125 fewer kilojoules per day"));

  // The last argument keeps the decimal of 2.5 kg in the text. Finding the phrase at position 0
  // also proves that the text begins with it.
  s = ComputeDietSummary(60, 62.5, 30, true, false, true);
  EXPECT_EQ(643, s.dailyEnergyChange);
  EXPECT_TRUE(s.healthy);
  EXPECT_EQ(0u, s.text.find("To gain 2.5 kg in 30 days, you need to eat <font color=#FF0000>643 more calories "
                            "per day</font> than your body needs."));
  // The 1000 kcal limit holds for a gain as well as for a loss.
  s = ComputeDietSummary(120, 140, 70, false, false, false);
  EXPECT_EQ(1000, s.dailyEnergyChange);
  EXPECT_FALSE(s.healthy);
  EXPECT_EQ(0u, s.text.find("To gain 20 lb in 70 days, you need to eat <font color=#FF0000>1000 more calories "
                            "per day</font> than you body needs. This is not"));
}

// SetDayStart and SetDayEnd drop the time of day and store the first and last second of that local
// day. The two dates lie on either side of the clock change, so applying one UTC offset to both
// would put one of them an hour off.
TEST_F(DietGoalMathTest, GoalDaysAreLocalBoundsAndStayWithin32Bits) {
  SDIETGOALS goals;
  // Across the spring change of the pinned zone (29 March 2026).
  ASSERT_TRUE(SetDayStart(goals, CTime(2026, 3, 20, 14, 30, 0)));
  ASSERT_TRUE(SetDayEnd(goals, CTime(2026, 4, 5, 9, 0, 0)));
  // Turns a stored 32-bit time into local wall-clock text; it is widened first because localtime_r
  // needs a pointer to time_t.
  auto local = [](int32_t t) {
    const std::time_t tt = t;
    std::tm tm{};
    localtime_r(&tt, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &tm);
    return std::string(text);
  };
  EXPECT_EQ("2026-03-20 00:00:00", local(goals.nStartDate));
  EXPECT_EQ("2026-04-05 23:59:59", local(goals.nEndDate));

  BLOBEX blob;
  WriteDietGoals(goals, blob);
  // The dates are the last two 32-bit fields of the 24-byte blob, at offsets 16 and 20, and moving
  // them would break this layout.
  ASSERT_EQ(24u, blob.size());
  int32_t start = 0, end = 0;
  std::memcpy(&start, blob.data() + 16, 4);
  std::memcpy(&end, blob.data() + 20, 4);
  EXPECT_EQ(goals.nStartDate, start);
  EXPECT_EQ(goals.nEndDate, end);

  // The last day that fits, and one past it: refused, the goal untouched.
  EXPECT_TRUE(SetDayEnd(goals, GetLastGoalDay()));
  // A signed 32-bit time ends on 19 January 2038 at 03:14:07 UTC, so the 19th has no storable last
  // second and the 18th is the last whole day.
  EXPECT_EQ("2038-01-18 23:59:59", local(goals.nEndDate));
  const int32_t kept = goals.nEndDate;
  EXPECT_FALSE(SetDayEnd(goals, CTime(2038, 1, 19, 12, 0, 0)));
  EXPECT_FALSE(SetDayStart(goals, CTime(2040, 1, 1, 0, 0, 0)));
  EXPECT_EQ(kept, goals.nEndDate);
}

// The scale spans BMI 14 to 36: at 1.75 m the ends are 14 x 3.0625 = 42.875 kg and 36 x 3.0625 =
// 110.25 kg.
TEST_F(DietGoalMathTest, BmiScaleGeometry) {
  SBmiScale metric;
  metric.SetHeight(1.75, true);
  EXPECT_NEAR(42.875, metric.minWeight, 1e-4);
  EXPECT_NEAR(110.25, metric.maxWeight, 1e-4);
  // The limits in whole numbers, or with the decimal the ideal-weight text
  // writes: 18.5, 25 and 30 x 1.75^2 are 56.656, 76.563 and 91.875 kg,
  // and x 2.20459 124.904, 168.789 and 202.547 lb.
  EXPECT_EQ("57", metric.LimitLabel(18.5, false));
  EXPECT_EQ("77", metric.LimitLabel(25, false));
  EXPECT_EQ("92", metric.LimitLabel(30, false));
  EXPECT_EQ("56.7", metric.LimitLabel(18.5, true));
  EXPECT_EQ("76.6", metric.LimitLabel(25, true));
  EXPECT_EQ("91.9", metric.LimitLabel(30, true));

  // The height stays in metres; the false flag only turns the weights into pounds, so 42.875 kg
  // becomes 94.52 lb.
  SBmiScale us;
  us.SetHeight(1.75, false);
  EXPECT_NEAR(94.52, us.minWeight, 0.01);
  EXPECT_EQ("125", us.LimitLabel(18.5, false));
  EXPECT_EQ("169", us.LimitLabel(25, false));
  EXPECT_EQ("203", us.LimitLabel(30, false));
  EXPECT_EQ("124.9", us.LimitLabel(18.5, true));
  EXPECT_EQ("168.8", us.LimitLabel(25, true));
  EXPECT_EQ("202.5", us.LimitLabel(30, true));
  double low = 0, high = 0;
  us.GetNormalWeightRange(low, high);
  EXPECT_NEAR(56.66 * 2.20459, low, 0.05);

  // 22 BMI units over 220 pixels make 10 pixels each, so 18.5 lands at (18.5 - 14) x 10 = 45.
  // BmiToX is static and needs no height, whereas WeightToX relies on the limits SetHeight has
  // worked out.
  EXPECT_EQ(45, SBmiScale::BmiToX(18.5, 220));
  EXPECT_EQ(110, SBmiScale::BmiToX(25, 220));
  EXPECT_EQ(160, SBmiScale::BmiToX(30, 220));
  EXPECT_EQ(0, metric.WeightToX(metric.minWeight, 220));
  EXPECT_EQ(220, metric.WeightToX(metric.maxWeight, 220));

  // Without a height there is no weight span to divide by, so HasScale reports false and WeightToX
  // answers 0 for a weight.
  SBmiScale none;
  none.SetHeight(0, true);
  EXPECT_FALSE(none.HasScale());
  EXPECT_EQ(0, none.WeightToX(80, 220));  // no division by zero
}
