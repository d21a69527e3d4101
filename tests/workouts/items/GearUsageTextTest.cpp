// The usage texts of a gear: the workout editor's line and the manager's
// cells, with the lifespans that overflow 32 bits once made seconds.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/profile/GearUsage.h"
#include "core/system/GlobalState.h"
#include "core/db/TypedName.h"
#include "core/text/Units.h"
#include "core/profile/UserProfile.h"
#include "core/records/Workout.h"
#include "tests/support/TestEnv.h"
#include "workouts/items/GearUsageText.h"

namespace {

// Checks how a gear's use is added up and shown in two places. FormatGearUsageHtml adds the edited
// workout to the stored usage and the initial amount, while MakeGearRowTexts takes only the last
// two. Usage is in seconds for duration gears, but their initial amount and lifespan are in hours,
// so both are multiplied by 3600. Units and decimals come from the global profile, which the
// fixture saves and restores around each test.
class GearUsageText : public ZolmTest {
 protected:
  void SetUp() override {
    ZolmTest::SetUp();
    saved_ = g_currentProfile;
    g_currentProfile.PrefUnits = 1;  // metric
  }
  void TearDown() override {
    g_currentProfile = saved_;
    ZolmTest::TearDown();
  }

  static CTypedName Gear(bool duration, float initial, std::int32_t lifespan, const CTime& start) {
    // The gear's figures travel as a packed blob, so each case also runs the unpacking.
    SGEARDATA data;
    data.Flags = duration ? kGearTracksDuration : 0;
    data.Start = static_cast<std::uint32_t>(start.GetTime());
    data.BaseAmount = initial;
    data.Lifespan = lifespan;
    CTypedName gear(kTypeGear);
    gear.Name = "Road shoes";
    gear.Blob = BLOBEX(data.Pack());
    return gear;
  }
  // 10 km in 1800 s, a day after the gears' start.
  static CWorkout Workout() {
    CWorkout w;
    w.Date = CTime(2024, 5, 2, 7, 0, 0);
    w.Distance = 10;
    w.Distance_Unit = 1;  // km
    w.Duration = CTimeSpan(1800);
    return w;
  }
  // Uses the program's own formatter, so the expectations fix the seconds and not the wording of a
  // duration.
  static std::string Hours(std::int64_t seconds) { return FormatDurationHours(CTimeSpan(seconds)); }

  const CTime start_{2024, 5, 1, 0, 0, 0};
  CUserProfile saved_;
};

TEST_F(GearUsageText, EditorLineByModeAndLifespan) {
  // For distance the total is 30 + 100 + 10 = 140 km. For duration it is 3600 + 1 x 3600 + 1800 =
  // 9000 s, which leaves 36000 - 9000 = 27000 s of a 10 hour lifespan.
  const std::string navy = "<font color=\"#000080\">Current: ";
  struct Case {
    const char* what;
    bool duration;
    float usage, initial;
    std::int32_t lifespan;
    std::string expected;
  } cases[] = {
      {"distance, no lifespan", false, 30, 100, 0, navy + "140 km</font>"},
      {"distance, 5 left", false, 30, 100, 145,
       navy + "140 km</font><br><font color=\"green\">Remaining: 5 km</font>"},
      {"distance, used up", false, 30, 100, 140,
       navy + "140 km</font><br><font color=\"red\">Remaining: 0</font>"},
      // 120.5 km of 800: what is left is 679.5 km, not 800 less a rounded 121.
      {"distance, a half km", false, 10.5f, 100, 800,
       navy + "120.5 km</font><br><font color=\"green\">Remaining: 679.5 km</font>"},
      {"duration, no lifespan", true, 3600, 1, 0, navy + Hours(9000) + "</font>"},
      {"duration, overdue", true, 3600, 1, 2,
       navy + Hours(9000) + "</font><br><font color=\"red\">Remaining: " + Hours(0) + "</font>"},
      {"duration, 27000 s left", true, 3600, 1, 10,
       navy + Hours(9000) + "</font><br><font color=\"green\">Remaining: " + Hours(27000) + "</font>"},
      // 2,000,000 hours are 7.2e9 seconds: beyond 32 bits.
      {"duration, lifespan past 32 bits", true, 0, 0.5f, 2000000,
       navy + Hours(3600) + "</font><br><font color=\"green\">Remaining: " + Hours(7199996400LL) +
           "</font>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The old text must be replaced, not added to.
    std::string text = "old";
    FormatGearUsageHtml(Workout(), text, Gear(c.duration, c.initial, c.lifespan, start_), c.usage);
    EXPECT_EQ(c.expected, text);
  }

  std::string text;
  // The setting applies to both figures: 10.5 + 100 + 10 = 120.50 and 800 - 120.5 = 679.50.
  g_currentProfile.Use2DecWithDist = 1;  // the profile's two decimals
  FormatGearUsageHtml(Workout(), text, Gear(false, 100, 800, start_), 10.5f);
  EXPECT_EQ(navy + "120.50 km</font><br><font color=\"green\">Remaining: 679.50 km</font>", text);
  g_currentProfile.Use2DecWithDist = 0;
  // Only the workout's distance is converted; the gear's 30 and 100 already count as miles, so 130
  // + 6.21 shows as 136.2.
  g_currentProfile.PrefUnits = 0;  // miles: 10 km are 6.21 mi
  FormatGearUsageHtml(Workout(), text, Gear(false, 100, 0, start_), 30);
  EXPECT_EQ(navy + "136.2 mi</font>", text);

  // Puts text back in, so that the empty result shows the function clears it when the gear does
  // not apply.
  text = "old";
  FormatGearUsageHtml(Workout(), text, Gear(false, 100, 0, CTime(2024, 5, 3, 0, 0, 0)), 30);
  EXPECT_EQ("", text) << "a gear that starts after the workout";
  CTypedName notAGear = Gear(false, 100, 0, start_);
  // A blob of this size is not accepted as gear data, so no line is made.
  notAGear.Blob.resize(36);
  FormatGearUsageHtml(Workout(), text, notAGear, 30);
  EXPECT_EQ("", text);
}

TEST_F(GearUsageText, ManagerCells) {
  struct Case {
    const char* what;
    bool duration;
    float usage, initial;
    std::int32_t lifespan;
    // A used-up gear shows "0 km", while one without a lifespan shows nothing; the value is 0 for
    // both, so only the text tells them apart.
    std::string current, remaining;
    // Distances are expected as the next whole unit, so 69.6 gives 70 and 0.4 gives 1, which keeps
    // a nearly used gear apart from a used-up one. Seconds need 64 bits: 2,000,000 x 3600 - 3600 =
    // 7199996400.
    std::int64_t remainingValue;
  } cases[] = {
      {"distance used up", false, 0, 120, 100, "120 km", "0 km", 0},
      {"distance left", false, 10.4f, 120, 200, "130.4 km", "69.6 km", 70},
      {"a half km of 800", false, 0.5f, 120, 800, "120.5 km", "679.5 km", 680},
      {"less than a km left", false, 99.6f, 0, 100, "99.6 km", "0.4 km", 1},
      {"duration left", true, 0, 2, 10, Hours(7200), Hours(28800), 28800},
      {"no lifespan", true, 0, 2, 0, Hours(7200), "", 0},
      {"lifespan past 32 bits", true, 3600, 0, 2000000, Hours(3600), Hours(7199996400LL),
       7199996400LL},
      {"largest lifespan", false, 0, 0, 0x7FFFFFFF, "0 km", "2147483647 km", 0x7FFFFFFF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The largest lifespan, 2147483647, has no exact float, so a remainder worked out in float
    // would be off by one.
    const SGearRowTexts row = MakeGearRowTexts(Gear(c.duration, c.initial, c.lifespan, start_), c.usage);
    EXPECT_EQ(c.current, row.current);
    EXPECT_EQ(c.remaining, row.remaining);
    EXPECT_EQ(c.remainingValue, row.remainingValue);
  }
}

}  // namespace
