// The summary pages' rules without a window: the energy balance against the
// diet goal, the nutrient advice against the diet plan, and the nutrients
// list's columns and total-row flags.
#include <gtest/gtest.h>

#include "core/system/GlobalState.h"
#include "core/text/LocaleFormat.h"
#include "core/profile/ProfileSettings.h"
#include "core/text/Units.h"
#include "core/profile/UserProfile.h"
#include "platform/LocaleProvider.h"
#include "tests/support/TestEnv.h"
#include "views/journal/JournalTabFigures.h"

namespace {

// Puts the global profile, diet records, locale and daily values into a known state for each test
// and restores them afterwards, so that tests can overwrite globals freely.
class JournalTabFigures : public ZolmTest {
 protected:
  void SetUp() override {
    ZolmTest::SetUp();
    savedProfile_ = g_currentProfile;
    savedGoals_ = g_dietGoalsRecord;
    savedPlan_ = g_dietPlanRecord;
    locale_.answers = SLocaleAnswers::UnitedStates();
    // The provider has to be in place before the formats are initialised, so that they are built
    // from the fixed United States answers and not from the machine's settings.
    SetLocaleProvider(&locale_);
    InitLocaleFormats();
    g_currentProfile.EnergyUnit = 0;
    g_currentProfile.AdjustBMR = 0;
    g_currentProfile.UsePctDV = 0;
    g_currentProfile.Gender = 1;
    // Body data must be present, since without it no diet goal applies.
    g_currentProfile.Height = 180;
    g_currentProfile.Weight = 80;
    g_currentProfile.Year = 1980;
    // An empty blob stands for no goal and no plan; a test that needs one writes it through
    // SetGoal or SetPlan.
    g_dietGoalsRecord.Blob.clear();
    g_dietPlanRecord.Blob.clear();
    // The daily values sit in a shared table, so they are set to the 2000 basis before each test
    // and again after it.
    UpdateNutrientDailyValues(2000);
  }
  void TearDown() override {
    g_currentProfile = savedProfile_;
    g_dietGoalsRecord = savedGoals_;
    g_dietPlanRecord = savedPlan_;
    UpdateNutrientDailyValues(2000);
    // The provider is a member of this fixture and dies with it, so the global pointer must be
    // cleared first.
    SetLocaleProvider(nullptr);
    ResetLocaleFormats();
    ZolmTest::TearDown();
  }
  // A goal of `energy` kcal a day over March 2026, in use unless switched off.
  static void SetGoal(int energy, bool inUse = true) {
    SDIETGOALS goals;
    goals.nMode = inUse ? 0 : 1;
    goals.fStartWeight = 80;
    // The goal weight lies on the side the sign of the energy asks for: 75 for a loss and 85 for a
    // gain, from a start of 80.
    goals.fGoalWeight = energy < 0 ? 75 : 85;
    goals.nDailyEnergy = energy;
    goals.nStartDate = static_cast<std::int32_t>(CTime(2026, 3, 1, 0, 0, 0).GetTime());
    goals.nEndDate = static_cast<std::int32_t>(CTime(2026, 3, 31, 0, 0, 0).GetTime());
    WriteDietGoals(goals, g_dietGoalsRecord.Blob);
  }
  // Carbohydrate 130-300 g, fat up to 65 g, water at least 8 glasses.
  static void SetPlan() {
    SDIETPLAN plan;
    // The first array holds minimums and the second maximums, both by nutrient index: 0 is
    // carbohydrate and 2 is fat. Entries left alone set no limit.
    plan.afValues1[0] = 130;
    plan.afValues2[0] = 300;
    plan.afValues2[2] = 65;
    plan.afValues3[17] = 8;  // water minimum, byte 200
    WriteDietPlan(plan, g_dietPlanRecord.Blob);
  }

  CUserProfile savedProfile_;
  CTypedName savedGoals_, savedPlan_;
  CFixedLocaleProvider locale_;
};

TEST_F(JournalTabFigures, EnergySentences) {
  struct Case {
    // Energy eaten less energy burnt, so a negative figure is a loss; the goal has the same sign
    // rule.
    int goal, net;
    const char* text;
  };
  // The rows fix how near counts as met: 40 off a goal of 500 is met and 50 is not, while for a
  // goal of 300, 10 off is met and 30 is not. The advice gives the distance to the goal: from a
  // gain of 200 to a loss of 500 it is 700. Without a goal, a net of 0 reads as a gain.
  const Case cases[] = {
      {0, -500, "You lost 500 cal."},
      {0, 500, "You gained 500 cal."},
      {0, 0, "You gained 0 cal."},
      {-500, -540, "The goal is to lose 500 cal and you lost 540. The goal is met at this moment."},
      {-500, -460, "The goal is to lose 500 cal and you lost 460. The goal is met at this moment."},
      {-500, -550, "The goal is to lose 500 cal and you lost 550. You need to eat 50 more cal."},
      {-500, -300,
       "The goal is to lose 500 cal and you lost 300. You need to exercise and lose 200 more cal."},
      {-500, -450,
       "The goal is to lose 500 cal and you lost 450. You need to exercise and lose 50 more cal."},
      {-500, 200,
       "The goal is to lose 500 cal but you gained 200. You need to exercise and lose 700 more "
       "cal."},
      {-500, 0,
       "The goal is to lose 500 cal. There is no actual loss. You need to exercise and lose 500 "
       "cal."},
      {300, 310, "The goal is to gain 300 cal and you gained 310. The goal is met at this moment."},
      {300, 400,
       "The goal is to gain 300 cal but you gained 400. You need to exercise and lose 100 more "
       "cal."},
      {300, 330,
       "The goal is to gain 300 cal but you gained 330. You need to exercise and lose 30 more cal."},
      {300, -100, "The goal is to gain 300 cal but you lost 100. You need to eat 400 more cal."},
      {300, 100, "The goal is to gain 300 cal and you gained 100. You need to eat 200 more cal."},
      {300, 0,
       "The goal is to gain 300 cal. There is no actual gain. You need to eat 300 more cal."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.text, FormatEnergyBalanceSentence(c.goal, c.net, "cal"));
  }
  EXPECT_EQ("There is no energy data to display.", GetEnergyBalanceNoDataText());
}

TEST_F(JournalTabFigures, EnergyFiguresFollowGoalUnitAndClock) {
  // Lies inside the goal's days. The other day serves as the current time, so that the proration
  // for today stays out of the way.
  const CTime day(2026, 3, 10, 9, 0, 0);
  const CTime otherDay(2026, 3, 11, 12, 0, 0);

  // No goal: the figures as given, in kcal.
  SEnergyBalanceFigures f = ComputeEnergyBalance(day, 1800, 300, 2000, otherDay);
  EXPECT_EQ(0, f.goal);
  // 1800 eaten less 300 exercised less a need of 2000.
  EXPECT_EQ(-500, f.Net());
  EXPECT_EQ("cal", f.unit);
  EXPECT_EQ("You lost 500 cal.", FormatEnergyBalanceSentence(f.goal, f.Net(), f.unit));

  SetGoal(-500);
  EXPECT_EQ(-500, ComputeEnergyBalance(day, 1800, 300, 2000, otherDay).goal);
  // Outside the goal's days, and a goal switched off: no goal.
  EXPECT_EQ(0, ComputeEnergyBalance(CTime(2026, 4, 1, 9, 0, 0), 1800, 300, 2000, otherDay).goal);
  SetGoal(-500, false);
  EXPECT_EQ(0, ComputeEnergyBalance(day, 1800, 300, 2000, otherDay).goal);
  // A profile without body data has no goal either.
  SetGoal(-500);
  // Height alone is enough to lose the goal; it is restored below because the kJ figures need the
  // goal again.
  g_currentProfile.Height = 0;
  EXPECT_EQ(0, ComputeEnergyBalance(day, 1800, 300, 2000, otherDay).goal);
  g_currentProfile.Height = 180;

  // kJ: goal and workouts converted, the meals and the need (the energy
  // need is in the profile's unit) as given.
  g_currentProfile.EnergyUnit = 1;
  f = ComputeEnergyBalance(day, 7000, 300, 8368, otherDay);
  // -500 * 4.184 = -2092, and 300 * 4.184 = 1255.2 gives 1255. The net is 7000 - 1255 - 8368 =
  // -2623, which is 531 beyond the goal.
  EXPECT_EQ(-2092, f.goal);
  EXPECT_EQ(1255, f.workouts);
  EXPECT_EQ(8368, f.need);
  EXPECT_EQ(7000, f.meals);
  EXPECT_EQ("kJ", f.unit);
  EXPECT_EQ("The goal is to lose 2092 kJ and you lost 2623. You need to eat 531 more kJ.",
            FormatEnergyBalanceSentence(f.goal, f.Net(), f.unit));
  g_currentProfile.EnergyUnit = 0;

  // "AdjustBMR": today's need follows the clock; another day keeps it whole.
  g_currentProfile.AdjustBMR = 1;
  // The current time is the last argument. At noon 12 / 24 of 2000 has been needed, at 18:00 18 /
  // 24, which is 1500.
  EXPECT_EQ(1000, ComputeEnergyBalance(day, 0, 0, 2000, CTime(2026, 3, 10, 12, 0, 0)).need);
  EXPECT_EQ(1500, ComputeEnergyBalance(day, 0, 0, 2000, CTime(2026, 3, 10, 18, 0, 0)).need);
  EXPECT_EQ(2000, ComputeEnergyBalance(day, 0, 0, 2000, otherDay).need);
  g_currentProfile.AdjustBMR = 0;
  EXPECT_EQ(2000, ComputeEnergyBalance(day, 0, 0, 2000, CTime(2026, 3, 10, 12, 0, 0)).need);

  // Takes the need, the hour and the minute: 1 * 12 / 24 = 0.5.
  EXPECT_EQ(1, ProrateEnergyNeed(1, 12, 0));   // 0.5 rounds away from zero
  EXPECT_EQ(-1, ProrateEnergyNeed(-1, 12, 0));
  EXPECT_TRUE(ComputeEnergyBalance(day, 0, 0, 0, otherDay).IsEmpty());
}

TEST_F(JournalTabFigures, NutrientAdvice) {
  struct Case {
    // The row number of the nutrients list: 2 is total carbohydrate, 11 saturated fat and 14
    // water.
    int row;
    // A limit of 0 means that there is none, so the sentence leaves that advice out.
    float amount, minimum, maximum;
    const char* text;
  };
  // Reaching the maximum exactly has its own wording, apart from staying below it (300 - 250 = 50
  // left) and exceeding it (320 - 300 = 20 over). Water is counted in glasses and the other rows
  // here in grams.
  const Case cases[] = {
      {2, 250, 130, 300,
       "You consumed 250 g of total carbs. You can consume 50 g and stay below the max."},
      {2, 300, 130, 300, "You consumed 300 g of total carbs. You have reached the max."},
      {2, 320, 130, 300, "You consumed 320 g of total carbs,\nwhich exceeds the max by 20 g."},
      // Below the minimum the maximum is not looked at.
      {2, 100, 130, 50, "You consumed 100 g of total carbs. You need an extra 30 g to reach the min."},
      {2, 250, 130, 0, "You consumed 250 g of total carbs."},
      {11, 12.5f, 0, 20,
       "You consumed 12.5 g of saturated fat. You can consume 7.5 g and stay below the max."},
      {14, 3, 8, 0,
       "You consumed 3 glasses of water. You need an extra 5 glasses to reach the min."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The final 0 is the daily value, so no percentage appears in these sentences.
    EXPECT_EQ(c.text, FormatNutrientTrackingSentence(c.row, c.amount, c.minimum, c.maximum, 0));
  }
  EXPECT_EQ("There is no total carbs data to display.", GetNutrientTrackingNoDataText(2));
  EXPECT_EQ("There is no water data to display.", GetNutrientTrackingNoDataText(14));
  EXPECT_EQ(RGB(166, 202, 240), GetTrackedNutrientColor(14));
  EXPECT_EQ(RGB(0, 210, 105), GetTrackedNutrientColor(2));
  // Row 1 is no trackable nutrient, so the text is empty.
  EXPECT_EQ("", FormatNutrientTrackingSentence(1, 5, 0, 0, 0));
}

TEST_F(JournalTabFigures, TrackedRowAmountLimitsAndDailyValue) {
  // Stored rows from 2 to 14 are valid; anything outside falls back to row 2, total carbohydrate.
  for (int stored : {0, 1, 15, 99, -3}) EXPECT_EQ(2, GetTrackedNutrientRow(stored)) << stored;
  for (int stored : {2, 5, 14}) EXPECT_EQ(stored, GetTrackedNutrientRow(stored));

  // Row numbers are not array indexes: row 2 reads nutrient 0 and row 5 reads nutrient 12, whereas
  // row 14 reads the food groups, where water is entry 6.
  float nutrients[14] = {};
  nutrients[0] = 250;   // carbs
  nutrients[12] = 900;  // calcium, row 5
  float groups[8] = {};
  groups[6] = 3;  // water
  EXPECT_FLOAT_EQ(250, GetTrackedNutrientAmount(2, nutrients, groups));
  EXPECT_FLOAT_EQ(900, GetTrackedNutrientAmount(5, nutrients, groups));
  EXPECT_FLOAT_EQ(3, GetTrackedNutrientAmount(14, nutrients, groups));
  // A row without a nutrient and null arrays both give 0.
  EXPECT_FLOAT_EQ(0, GetTrackedNutrientAmount(1, nutrients, groups));
  EXPECT_FLOAT_EQ(0, GetTrackedNutrientAmount(2, nullptr, nullptr));

  // Without a plan record, no limits.
  EXPECT_FLOAT_EQ(0, GetTrackedNutrientMinimum(2));
  EXPECT_FLOAT_EQ(0, GetTrackedNutrientMaximum(2));
  SetPlan();
  EXPECT_FLOAT_EQ(130, GetTrackedNutrientMinimum(2));
  EXPECT_FLOAT_EQ(300, GetTrackedNutrientMaximum(2));
  // The water minimum comes from the plan's third array, unlike the nutrient limits. SetPlan gives
  // water no maximum, hence the 0 below.
  EXPECT_FLOAT_EQ(8, GetTrackedNutrientMinimum(14));
  EXPECT_FLOAT_EQ(0, GetTrackedNutrientMaximum(14));

  // The daily value: only with "UsePctDV", for a nutrient that has one.
  EXPECT_EQ(0, GetTrackedNutrientDailyValue(2));
  g_currentProfile.UsePctDV = 1;
  EXPECT_EQ(g_nutrientTable[0].dailyValue, GetTrackedNutrientDailyValue(2));
  // Makes sure the comparison above did not pass on two zeros.
  EXPECT_GT(GetTrackedNutrientDailyValue(2), 0);
  EXPECT_EQ(0, GetTrackedNutrientDailyValue(13));  // sugars: none
  EXPECT_EQ(0, GetTrackedNutrientDailyValue(14));  // water
  // 150 of a daily value of 300 is 50 percent, and 150 more reach the maximum of 300.
  EXPECT_EQ("You consumed 150 g (50% DV) of total carbs. You can consume 150 g and stay below "
            "the max.",
            FormatNutrientTrackingSentence(2, 150, 130, 300, 300));
}

TEST_F(JournalTabFigures, NutrientListColumnsAndTotalFlags) {
  // Bit n of the mask selects nutrient n, so 15 selects 0 to 3.
  EXPECT_EQ((std::vector<int>{0, 1, 2, 3}), GetNutrientListColumns(15));
  EXPECT_EQ((std::vector<int>{0, 1, 2, 12}), GetNutrientListColumns(0x1007));
  // The result follows a fixed display order rather than the bit order: 12 comes before 6, and 3
  // near the end. Of the 14 bits set, 12 give a column.
  EXPECT_EQ((std::vector<int>{0, 1, 2, 12, 6, 9, 13, 7, 8, 3, 11, 10}),
            GetNutrientListColumns(0x3FFF));
  EXPECT_TRUE(GetNutrientListColumns(0).empty());
  EXPECT_TRUE(GetNutrientListColumns(0x30).empty());  // mono and poly fat are never listed

  float day[14] = {};
  day[0] = 100;  // carbs below 130
  day[2] = 80;   // fat above 65
  const std::vector<int> columns = GetNutrientListColumns(15);
  EXPECT_EQ(0, GetNutrientTotalFlags(columns, day));  // no plan record
  SetPlan();
  // The low 16 bits flag amounts below the minimum and the high ones amounts above the maximum,
  // each at the column's position plus one. Carbohydrate in column 0 sets bit 1, and fat in column
  // 2 sets bit 16 + 3.
  EXPECT_EQ((1 << 1) | (1 << (16 + 3)), GetNutrientTotalFlags(columns, day));
  day[0] = 130;
  day[2] = 65;
  EXPECT_EQ(0, GetNutrientTotalFlags(columns, day));  // on the limits: nothing flagged
  EXPECT_EQ(0, GetNutrientTotalFlags(columns, nullptr));
  // A short blob is no plan.
  g_dietPlanRecord.Blob.resize(20);
  // Far below the former minimum of 130, so a plan that was still being read would set a flag.
  day[0] = 10;
  EXPECT_EQ(0, GetNutrientTotalFlags(columns, day));
}

}  // namespace
