// The diet plan's edits: custom shares, nutrient limits with the tracked
// nutrients, and the daily energy in kcal and megajoules.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/profile/ProfileSettings.h"
#include "core/db/TypedName.h"
#include "core/profile/UserProfile.h"
#include "diet/plan/DietPlanEdits.h"
#include "tests/support/TestEnv.h"

namespace {

// Checks edits to a diet plan by making them on a record and reading the record's blob at fixed
// byte offsets, so a moved field fails here. Each test begins with a default plan in the blob.
// Limit edits also set bits in the global profile, so that profile is saved before each test and
// put back afterwards.
class DietPlanEditsTest : public ZolmTest {
 protected:
  void SetUp() override {
    ZolmTest::SetUp();
    saved_ = g_currentProfile;
    WriteDietPlan(SDIETPLAN{}, record_.Blob);
  }
  void TearDown() override {
    g_currentProfile = saved_;
    ZolmTest::TearDown();
  }
  // Copies the bytes out because a byte buffer promises no float alignment. The offset plus 4 must
  // lie within the blob.
  float FloatAt(std::size_t offset) const {
    float value = 0;
    std::memcpy(&value, record_.Blob.data() + offset, sizeof value);
    return value;
  }
  CTypedName record_{kTypeDietPlan};
  CUserProfile saved_;
};

TEST_F(DietPlanEditsTest, CustomSharesMustMakeAHundred) {
  SetDietPlanType(record_, 3);
  EXPECT_EQ(3, record_.Blob[0]);
  // 50 + 30 + 19 is 99, so the edit is refused as a whole.
  EXPECT_FALSE(SetCustomShares(record_, 50, 30, 19));
  EXPECT_EQ(60, record_.Blob[4]);  // the earlier shares stay
  EXPECT_TRUE(SetCustomShares(record_, 50, 30, 20));
  EXPECT_EQ(50, record_.Blob[4]);
  EXPECT_EQ(30, record_.Blob[8]);
  EXPECT_EQ(20, record_.Blob[12]);
}

TEST_F(DietPlanEditsTest, LimitsLandAtTheirNutrientsAndMarkThemTracked) {
  g_currentProfile.PrefNutrients = 0;
  EXPECT_EQ("Total Carbs (g)", GetNutrientRowText(0));
  EXPECT_EQ("Water (glasses)", GetNutrientRowText(12));
  SetNutrientLimit(record_, 5, false, 25.0f);  // Fiber minimum
  EXPECT_EQ(25.0f, FloatAt(52));
  // Row 5 sets bit 9, so a row's position is not its nutrient's bit number.
  EXPECT_EQ(1 << 9, g_currentProfile.PrefNutrients);
  SetNutrientLimit(record_, 12, true, 8.0f);  // Water maximum
  EXPECT_EQ(8.0f, FloatAt(272));
  EXPECT_TRUE(static_cast<std::uint32_t>(g_currentProfile.PrefNutrients) & 0x80000000u);
  // A limit of zero reads back as no limit, but does not untrack the nutrient.
  SetNutrientLimit(record_, 5, false, 0.0f);
  EXPECT_EQ(0.0f, GetNutrientLimit(record_, 5, false));
  EXPECT_TRUE(g_currentProfile.PrefNutrients & (1 << 9));  // the mark stays
}

TEST_F(DietPlanEditsTest, OtherEnergyInKcalAndMegajoules) {
  EXPECT_EQ("2100", FormatOtherEnergy(2100, false, "."));
  // 2100 x 4.184 is 8786 kJ, shown as 8.8 MJ.
  EXPECT_EQ("8.8", FormatOtherEnergy(2100, true, "."));
  EXPECT_EQ("8,8", FormatOtherEnergy(2100, true, ","));
  // Megajoules go back to whole kcal: 8,4 MJ is 8400 / 4.184 = 2007.6, so 2008. The lower bound
  // 1,6 MJ gives 382, below the 400 asked of kcal input, so each unit has its own range.
  struct Case {
    const char* text;
    bool kj;
    const char* decimal;
    int kcal;  // -1 refused
  } cases[] = {
      {"8,4", true, ",", 2008}, {"1,5", true, ",", -1}, {"21", true, ",", -1},
      {"1,6", true, ",", 382},  {"399", false, ".", -1}, {"5001", false, ".", -1},
      {"400", false, ".", 400}, {"5000", false, ".", 5000}, {"abc", false, ".", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    int kcal = 0;
    std::string message;
    EXPECT_EQ(c.kcal >= 0, ParseOtherEnergy(c.text, c.kj, c.decimal, kcal, message));
    if (c.kcal >= 0) {
      EXPECT_EQ(c.kcal, kcal);
    } else {
      // Text that is no number gets the same range message. The literal commas hold because each
      // megajoule case passes a comma as its decimal sign.
      EXPECT_EQ(c.kj ? "Please enter a value between 1,6 and 20,0."
                     : "Please enter a value between 400 and 5000.",
                message);
    }
  }
}

}  // namespace
