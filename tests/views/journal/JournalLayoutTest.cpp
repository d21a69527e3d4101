// The journal's box layout and band texts, without a window.
#include "views/journal/JournalLayout.h"

#include <gtest/gtest.h>

#include "core/profile/UserProfile.h"
#include "tests/support/TestEnv.h"

namespace {

// The rectangles are left, top, right, bottom. The body is 584 wide and 356 high.
const SJournalRect kHeader{0, 0, 600, 28};
const SJournalRect kBody{8, 36, 592, 392};
// A box that is not shown is expected as the zero rectangle.
const SJournalRect kNone{};

struct SLayoutCase {
  // One bit for each box: 1 meals, 2 workouts, 4 health, 8 summary.
  int flags;
  SJournalRect meals, workouts, health, summary;
};

}  // namespace

TEST(JournalLayoutTest, BoxesForEachChoiceOfBoxes) {
  // Boxes stand 6 apart. With a summary below them, the others share 36 to 262: two rows are (226
  // - 6) / 2 = 110 high each. Without one they share the full body: (356 - 6) / 2 = 175. Workouts
  // and health split a row into halves of (584 - 6) / 2 = 289, and either one alone takes the full
  // width. Unknown bits are ignored: 16 acts like 0 and 31 like 15.
  const SLayoutCase cases[] = {
      {8, kNone, kNone, kNone, {8, 36, 592, 392}},
      {9, {8, 36, 592, 262}, kNone, kNone, {8, 268, 592, 392}},
      {11, {8, 36, 592, 146}, {8, 152, 592, 262}, kNone, {8, 268, 592, 392}},
      {14, kNone, {8, 36, 297, 262}, {303, 36, 592, 262}, {8, 268, 592, 392}},
      {15, {8, 36, 592, 146}, {8, 152, 297, 262}, {303, 152, 592, 262}, {8, 268, 592, 392}},
      {7, {8, 36, 592, 211}, {8, 217, 297, 392}, {303, 217, 592, 392}, kNone},
      {5, {8, 36, 592, 211}, kNone, {8, 217, 592, 392}, kNone},
      {0, kNone, kNone, kNone, kNone},
      {16, kNone, kNone, kNone, kNone},
      {31, {8, 36, 592, 146}, {8, 152, 297, 262}, {303, 152, 592, 262}, {8, 268, 592, 392}},
  };
  for (const SLayoutCase& c : cases) {
    SCOPED_TRACE(c.flags);
    const SJournalLayout l = ComputeJournalLayout(kHeader, kBody, c.flags);
    EXPECT_EQ(c.meals, l.meals);
    EXPECT_EQ(c.workouts, l.workouts);
    EXPECT_EQ(c.health, l.health);
    EXPECT_EQ(c.summary, l.summary);
    EXPECT_EQ((c.flags & 1) != 0, l.showMeals);
    EXPECT_EQ((c.flags & 8) != 0, l.showSummary);
    // The tab area is checked only with a summary, whose lower part it fills beneath a band of 20
    // by default.
    if (l.showSummary) {
      EXPECT_EQ(l.summary.top + 20, l.tabArea.top);
      EXPECT_EQ(l.summary.bottom, l.tabArea.bottom);
    }
  }
  EXPECT_EQ(56, ComputeJournalLayout(kHeader, kBody, 8).tabArea.top);
  // A band grown for a larger font's text puts the tabs that much lower; the
  // boxes stay where they are.
  const SJournalLayout grown = ComputeJournalLayout(kHeader, kBody, 15, 25);
  EXPECT_EQ(25, grown.band);
  EXPECT_EQ(grown.summary.top + 25, grown.tabArea.top);
  EXPECT_EQ(ComputeJournalLayout(kHeader, kBody, 15).summary, grown.summary);
}

TEST(JournalLayoutTest, HeaderButtonsAndCaption) {
  const SJournalLayout l = ComputeJournalLayout(kHeader, kBody, 15);
  // The three buttons are 24 wide and 25 high, with 2 between them; the caption starts well to
  // their right.
  EXPECT_EQ((SJournalRect{1, 2, 25, 27}), l.previous);
  EXPECT_EQ((SJournalRect{27, 2, 51, 27}), l.next);
  EXPECT_EQ((SJournalRect{53, 2, 77, 27}), l.today);
  EXPECT_EQ((SJournalRect{140, 2, 459, 27}), l.caption);
}

class JournalBandTest : public ZolmTest {
 protected:
  // Puts the unit back before the base class cleans up, as the tests write to the global profile.
  void TearDown() override {
    g_currentProfile.EnergyUnit = savedUnit_;
    ZolmTest::TearDown();
  }
  // Read when the fixture is constructed, thus before a test body can change the unit.
  int savedUnit_ = g_currentProfile.EnergyUnit;
};

TEST_F(JournalBandTest, TitlesAndEnergies) {
  struct SCase {
    std::string actual, expected;
  };
  // Must come before the table, because the texts are formatted while it is being built and take
  // the unit from the profile.
  g_currentProfile.EnergyUnit = 0;
  const SCase kcal[] = {
      {GetMealsBandTitle(0), "No Meal"},
      {GetMealsBandTitle(1), "Meal"},
      {GetMealsBandTitle(3), "Meals (3)"},
      {GetMealsBandEnergy(1850, false, 0), "+1850 Calories"},
      {GetMealsBandEnergy(1850, true, 0), "+1850 Calories / 0 No Point"},
      {GetMealsBandEnergy(1850, true, 1), "+1850 Calories / 1 Point"},
      {GetMealsBandEnergy(1850, true, 3), "+1850 Calories / 3 Points"},
      {GetMealsBandEnergy(0, true, 3), ""},
      {GetWorkoutsBandTitle(0), "No Workout"},
      {GetWorkoutsBandTitle(1), "Workout"},
      {GetWorkoutsBandTitle(2), "Workouts (2)"},
      {GetWorkoutsBandEnergy(400), "-400 Calories"},
      {GetWorkoutsBandEnergy(0), ""},
      {GetHealthBandTitle(0), "No Health Record"},
      {GetHealthBandTitle(1), "Health Record"},
      {GetHealthBandTitle(2), "Health Records (2)"},
      {GetHealthBandEnergy(2000, true), "BMR: -2000 Calories"},
      {GetHealthBandEnergy(2000, false), ""},
  };
  // Covers the wording for none, one and several, and the empty text for an energy of 0, which
  // hides the points as well.
  for (const SCase& c : kcal) EXPECT_EQ(c.expected, c.actual);
  g_currentProfile.EnergyUnit = 1;
  // Workouts arrive in kcal and are converted: 400 * 4.184 = 1673.6, shown as 1674.
  EXPECT_EQ("-1674 kJ", GetWorkoutsBandEnergy(400));
  EXPECT_EQ("BMR: -8368 kJ", GetHealthBandEnergy(8368, true));  // the need is in kJ already
  EXPECT_EQ("+5021 kJ", GetMealsBandEnergy(5021, false, 0));
}
