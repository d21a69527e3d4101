// The custom activity's calorie factor from an energy statement and back,
// its 16-bit stored form, and the saved custom activity filter in the
// filter row's Blob.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/system/GlobalState.h"
#include "core/db/TypedName.h"
#include "core/profile/UserProfile.h"
#include "tests/support/TestEnv.h"
#include "workouts/items/ActivityRules.h"

namespace {

// Follows one calorie factor through its whole trip: an energy statement becomes a factor, the
// factor becomes tenths in 16 bits, and the stored value turns back into the energy shown. The
// custom filter is checked separately as raw bytes, written and then read. The tests share the
// global profile, so the fixture fixes its weight and adjustment and puts the old values back
// afterwards.
class ActivityRules : public ZolmTest {
 protected:
  void SetUp() override {
    ZolmTest::SetUp();
    // The copy has to be taken before the two fields change, or TearDown would restore the test's
    // values.
    saved_ = g_currentProfile;
    g_currentProfile.Weight = 80;
    g_currentProfile.WorkoutAdjustment = 0;
  }
  void TearDown() override {
    g_currentProfile = saved_;
    ZolmTest::TearDown();
  }

 private:
  CUserProfile saved_;
};

}  // namespace

TEST_F(ActivityRules, FactorOfAnEnergyStatement) {
  const struct {
    const char* name;
    long energy, minutes;
    int intensity;
    bool kilojoules;
    float weight;
    float factor;
  } cases[] = {
      {"medium", 300, 30, kIntensityMedium, false, 80, 476.28f},
      {"low", 300, 30, kIntensityLow, false, 80, 552.49f},
      {"high", 300, 30, kIntensityHigh, false, 80, 410.59f},
      {"kilojoules", 1255, 30, kIntensityMedium, true, 80, 476.20f},
      {"no weight", 300, 30, kIntensityMedium, false, 0, 0.0f},
  };
  // For the same 300 kcal in 30 minutes a lower intensity gives a higher factor. 1255 kJ is about
  // 299.95 kcal, hence 476.20 instead of 476.28, and a zero weight gives 0 rather than a division
  // by zero.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(c.factor, ComputeActivityFactor(c.energy, c.minutes, c.intensity, c.kilojoules, c.weight),
                0.01f);
  }
  // Stored as 4762 in the low word and read back as 476.2.
  const float medium = ComputeActivityFactor(300, 30, kIntensityMedium, false, 80);
  // 476.28 times ten is 4762.8, and the fraction is cut, not rounded.
  EXPECT_EQ(4762, ActivityFactorTenths(medium));
  // The 5 in the high word must not leak into the factor.
  EXPECT_FLOAT_EQ(476.2f, ActivityFactorFromData(0x00050000 | 4762));
}

TEST_F(ActivityRules, AFactorWhoseTenfoldPassesSixteenBitsIsRefused) {
  // 6553.5 becomes 65535, the largest 16-bit value; 6553.6 would need 65536.
  EXPECT_TRUE(IsStorableActivityFactor(6553.5f));
  EXPECT_TRUE(IsStorableActivityFactor(0.0f));
  const float extreme = ComputeActivityFactor(99999, 1, kIntensityLow, false, 80);
  EXPECT_GT(extreme, 6553.6f);
  EXPECT_FALSE(IsStorableActivityFactor(extreme));
  EXPECT_FALSE(IsStorableActivityFactor(6553.6f));
}

TEST_F(ActivityRules, TheEditorShowsThirtyMinutesOfTheStoredFactor) {
  // The result depends on the profile weight of 80 set in SetUp, the same weight the 300 kcal
  // statement used.
  EXPECT_EQ(300, ComputeActivityEnergyShown(476.2f, false));
  EXPECT_EQ(1255, ComputeActivityEnergyShown(476.2f, true));
}

TEST_F(ActivityRules, CustomFilterKeepsTheCurrentFilterAndReadsOnlyWhatIsThere) {
  BLOBEX blob(std::vector<BYTE>{0x10, 0, 0, 0, 9, 9, 9, 9, 7, 0, 0, 0, 1, 1, 1, 1});
  SCustomActivityFilter saved;
  saved.builtInMask = 0x22;
  saved.activities = {-10001, -10003};
  WriteCustomActivityFilter(saved, blob);
  // Bytes 0 to 3 stay, then come the mask, the count and two bytes per identifier, low byte first:
  // -10001 is 0xD8EF, stored as EF D8. The old count of 7 is overwritten.
  EXPECT_EQ((std::vector<BYTE>{0x10, 0, 0, 0, 0x22, 0, 0, 0, 2, 0, 0, 0, 0xEF, 0xD8, 0xED, 0xD8}),
            static_cast<const std::vector<BYTE>&>(blob));
  SCustomActivityFilter read;
  ASSERT_TRUE(ReadCustomActivityFilter(blob, read));
  EXPECT_EQ(0x22u, read.builtInMask);
  EXPECT_EQ(saved.activities, read.activities);

  // A count beyond the Blob reads the identifiers that are there; a negative
  // one none; a Blob under 12 bytes is refused.
  const struct {
    const char* name;
    std::vector<BYTE> bytes;
    bool ok;
    std::vector<std::int16_t> activities;
  } cases[] = {
      {"count past the end", {0, 0, 0, 0, 1, 0, 0, 0, 50, 0, 0, 0, 0xEF, 0xD8, 0xED}, true, {-10001}},
      {"negative count", {0, 0, 0, 0, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xEF, 0xD8}, true, {}},
      {"short", {0, 0, 0, 0, 1, 0, 0, 0, 2, 0}, false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SCustomActivityFilter filter;
    // In the first case three bytes follow the count of 50, so one identifier is read and the odd
    // last byte is dropped.
    EXPECT_EQ(c.ok, ReadCustomActivityFilter(BLOBEX(c.bytes), filter));
    EXPECT_EQ(c.activities, filter.activities);
  }
  // A Blob shorter than 4 bytes is padded.
  BLOBEX empty;
  WriteCustomActivityFilter(SCustomActivityFilter{}, empty);
  // Four bytes of padding, four of mask and four of a zero count.
  EXPECT_EQ(12u, empty.size());
}
