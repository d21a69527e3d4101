// The Options dialog's states: made from the viewer's settings, and the
// settings made from them, through the profile's store.
#include <gtest/gtest.h>

#include "tests/viewer/ViewerTestSupport.h"
#include "viewer/OptionsModel.h"
#include "viewer/ViewerProfile.h"

namespace viewer {
namespace {

// Checks that the dialog's state and the stored settings agree in both directions. SetUp loads
// profile 3 into the shared ViewerState, and a state is made from it. Tests that change the state
// pass it through StoreAndReopen, then compare the raw numbers under "HRM" with the state a new
// dialog would start from. Scale entries are indexes into a table, so the tests look up the scale
// behind them.
class OptionsModelTest : public ViewerTest {
 protected:
  void SetUp() override {
    ViewerTest::SetUp();
    MakeAnn();
    ViewerState().LoadProfile();
  }
  // OK: the states into the settings, saved, then read back as a new
  // dialog would.
  SOptionsState StoreAndReopen(const SOptionsState& state) {
    ApplyOptions(state, ViewerState().Profile());
    ViewerState().Profile().SaveSettings();
    // Wipes the values held in memory, so what ReadSettings brings back must come from the store.
    // Without this a value that was never saved would still look right.
    ViewerState().Profile().SetDefaults();
    ViewerState().Profile().ReadSettings();
    return OptionsFromProfile(ViewerState().Profile());
  }
};

TEST_F(OptionsModelTest, DefaultSettings) {
  const SOptionsState s = OptionsFromProfile(ViewerState().Profile());
  EXPECT_FALSE(s.smooth);
  EXPECT_TRUE(s.showLaps);
  EXPECT_EQ(s.background, 0);
  EXPECT_FALSE(s.magnifySpeed);
  EXPECT_EQ(s.speedFactor, 2);
  EXPECT_TRUE(s.altitudeScale);
  EXPECT_EQ(AltitudeScales()[static_cast<size_t>(s.altitudeEntry)], 1000);
  EXPECT_TRUE(s.powerScale);
  EXPECT_EQ(PowerScales()[static_cast<size_t>(s.powerEntry)], 1000);
  EXPECT_FALSE(s.thickLines);
  EXPECT_EQ(s.colors, kDefaultCurveColors);
}

TEST_F(OptionsModelTest, SpeedFactorStoredAsScale) {
  struct Case {
    bool on;
    int factor;
    // 2500 divided by the factor, fraction dropped: 2500 / 3 is stored as 833. Unticked stores the
    // plain 2500 whatever the factor.
    long long stored;
  } cases[] = {{true, 3, 833}, {true, 2, 1250}, {true, 4, 625}, {true, 5, 500}, {false, 4, 2500},
               // Out of the control's range: held to 2-5, never a division by 0.
               {true, 0, 1250}, {true, 9, 500}};
  for (const Case& c : cases) {
    SOptionsState s = OptionsFromProfile(ViewerState().Profile());
    s.magnifySpeed = c.on;
    s.speedFactor = c.factor;
    const SOptionsState again = StoreAndReopen(s);
    EXPECT_EQ(StoredValue(3, "HRM", "SpeedScaleMax"), c.stored) << c.factor;
    EXPECT_EQ(again.magnifySpeed, c.on);
    // A stored 2500 holds no factor, so the unticked case cannot get its 4 back, and 0 and 9 come
    // back as the held value.
    if (c.on && c.factor >= 2 && c.factor <= 5) {
      EXPECT_EQ(again.speedFactor, c.factor);
    }
  }
}

TEST_F(OptionsModelTest, ScalesUntickedStoreOneToOne) {
  SOptionsState s = OptionsFromProfile(ViewerState().Profile());
  s.altitudeScale = false;
  s.powerScale = false;
  SOptionsState again = StoreAndReopen(s);
  EXPECT_EQ(StoredValue(3, "HRM", "AltScaleMax"), 250);
  EXPECT_EQ(StoredValue(3, "HRM", "PowerScaleMax"), 250);
  EXPECT_FALSE(again.altitudeScale);
  EXPECT_EQ(again.altitudeEntry, -1);
  EXPECT_FALSE(again.powerScale);
  EXPECT_EQ(again.powerEntry, -1);
  // Unticking lost the entry (-1, no valid index), so ticking again has to choose one: the scale
  // of 500, not the default 1000.
  SetAltitudeScale(again, true);
  SetPowerScale(again, true);
  EXPECT_EQ(AltitudeScales()[static_cast<size_t>(again.altitudeEntry)], 500);
  EXPECT_EQ(PowerScales()[static_cast<size_t>(again.powerEntry)], 500);
}

TEST_F(OptionsModelTest, EveryValueRoundTripsAndResetRestoresColors) {
  SOptionsState s = OptionsFromProfile(ViewerState().Profile());
  s.smooth = true;
  s.showLaps = false;
  s.background = 2;
  s.altitudeEntry = 4;
  s.thickLines = true;
  for (COLORREF& c : s.colors) c = 0x123456;
  const SOptionsState again = StoreAndReopen(s);
  EXPECT_TRUE(again.smooth);
  EXPECT_FALSE(again.showLaps);
  EXPECT_EQ(again.background, 2);
  EXPECT_EQ(StoredValue(3, "HRM", "AltScaleMax"), 10000);
  EXPECT_TRUE(again.thickLines);
  EXPECT_EQ(StoredValue(3, "HRM", "LRBalColor"), 0x123456);
  EXPECT_EQ(again.colors[0], 0x123456u);

  SOptionsState reset = again;
  // Works on the state alone; the store would change only through ApplyOptions and a save.
  ResetColors(reset);
  EXPECT_EQ(reset.colors, kDefaultCurveColors);
  // Reset without OK: nothing stored changes.
  EXPECT_EQ(StoredValue(3, "HRM", "SpeedColor"), 0x123456);
}

}  // namespace
}  // namespace viewer
