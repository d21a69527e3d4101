#include "core/system/GlobalState.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "tests/support/TestEnv.h"

namespace {

// What the process-wide objects held before main, taken while the test
// program is initialised. The profile, the lists and the separators are
// constant-initialised, so reading them here is well defined whatever the
// order of initialisation between files.
struct SStartState {
  int profileId = g_currentProfile.Id;
  bool profileNameEmpty = g_currentProfile.Name.empty();
  int displaySettings[6] = {g_currentProfile.PrefUnits,  g_currentProfile.EnergyUnit,
                            g_currentProfile.Use1DecWithBodyWeight,
                            g_currentProfile.Use2DecWithDist, g_currentProfile.UseSeconds,
                            g_currentProfile.UsePctDV};
  bool separatorsEmpty = g_timeSeparator.empty() && g_dateSeparator.empty();
  bool listsEmpty = g_bpClassNames.empty() && g_dayNames.empty() && g_monthNames.empty();
  // The time zone the program started in (the fixture pins another).
  std::optional<std::string> tz = std::getenv("TZ") ? std::optional<std::string>(std::getenv("TZ"))
                                                    : std::nullopt;
};
const SStartState kStart;

// Sets TZ for the lifetime of the guard.
class CTimeZoneGuard {
 public:
  explicit CTimeZoneGuard(const std::optional<std::string>& tz) {
    if (const char* now = std::getenv("TZ")) saved_ = now;
    Set(tz);
  }
  ~CTimeZoneGuard() { Set(saved_); }
  CTimeZoneGuard(const CTimeZoneGuard&) = delete;
  CTimeZoneGuard& operator=(const CTimeZoneGuard&) = delete;

 private:
  static void Set(const std::optional<std::string>& tz) {
    if (tz) ::setenv("TZ", tz->c_str(), 1);
    else ::unsetenv("TZ");
    ::tzset();
  }
  std::optional<std::string> saved_;
};

}  // namespace

class GlobalState : public ZolmTest {};

TEST_F(GlobalState, StartsWithNoProfileAndEmptyListsAndSeparators) {
  EXPECT_EQ(kStart.profileId, -1);
  EXPECT_TRUE(kStart.profileNameEmpty);
  for (int setting : kStart.displaySettings) EXPECT_EQ(setting, 0);
  EXPECT_TRUE(kStart.separatorsEmpty);
  EXPECT_TRUE(kStart.listsEmpty);
  // A fresh record is what the current profile starts as.
  const CUserProfile fresh;
  EXPECT_EQ(fresh.Id, -1);
  EXPECT_EQ(fresh.PrefUnits + fresh.EnergyUnit + fresh.Use1DecWithBodyWeight +
                fresh.Use2DecWithDist + fresh.UseSeconds + fresh.UsePctDV,
            0);
}

TEST_F(GlobalState, ConstantsHaveTheirValues) {
  EXPECT_EQ(g_defaultCustomColor1, 0xE0D0C0u);  // RGB(192,208,224)
  EXPECT_EQ(g_defaultCustomColor2, 0x3898FFu);  // RGB(255,152,56)
  EXPECT_EQ(g_syncBeginRequest, "WM_ZOLM_SYNC_BEGIN");
  EXPECT_EQ(g_syncEndRequest, "WM_ZOLM_SYNC_END");
  EXPECT_EQ(g_tandrelBeginRequest, "WM_TANDREL_BEGIN");
  EXPECT_EQ(g_tandrelEndRequest, "WM_TANDREL_END");
}

// The origin is midnight of 1 January 2000 in the zone the program runs in.
TEST_F(GlobalState, DateOriginIsMidnightOfNewYear2000LocalTime) {
  ASSERT_TRUE(g_dateOrigin.IsValid());
  CTimeZoneGuard zone(kStart.tz);
  EXPECT_EQ(g_dateOrigin, CTime(2000, 1, 1, 0, 0, 0));
  EXPECT_EQ(g_dateOrigin.Format("%Y-%m-%d %H:%M:%S"), "2000-01-01 00:00:00");
}
