#include "core/profile/UserProfile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/Clock.h"
#include "platform/Folders.h"
#include "platform/Registry.h"
#include "tests/core/CoreTest.h"

// The current profile set to id 7, "Anna"; restored afterwards.
class UserProfile : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    saved_ = g_currentProfile;
    g_currentProfile = CUserProfile();
    g_currentProfile.Id = 7;
    g_currentProfile.Name = "Anna";
  }
  void TearDown() override {
    g_currentProfile = saved_;
    CoreTest::TearDown();
  }

  CUserProfile saved_;
};

TEST_F(UserProfile, KeyPathHoldsTheIdInFourDigits) {
  EXPECT_EQ("Software\\Quorvel\\ZOLM\\Profiles\\0001", GetProfileKeyPath(1));
  EXPECT_EQ("Software\\Quorvel\\ZOLM\\Profiles\\12345", GetProfileKeyPath(12345));
  EXPECT_EQ("Software\\Quorvel\\ZOLM\\Profiles\\-001", GetProfileKeyPath(-1));
}

TEST_F(UserProfile, DataFolderIsUnderTheDocumentsFolderAndNotCreated) {
  const std::string expected = home().DocumentsDir() + "/Quorvel/Anna";
  EXPECT_EQ(expected, g_currentProfile.GetDataFolder());
  EXPECT_FALSE(PathExists(expected));
  EXPECT_FALSE(PathExists(home().DocumentsDir() + "/Quorvel"));

  ::unsetenv("XDG_DOCUMENTS_DIR");
  EXPECT_EQ(home().Home() + "/Documents/Quorvel/Anna", g_currentProfile.GetDataFolder());
}

TEST_F(UserProfile, GetStringReadsOnlyStringsOfTheProfilesOwnKey) {
  HKEY key;
  ASSERT_EQ(0, RegCreateKey(HKEY_CURRENT_USER, GetProfileKeyPath(7) + "\\HRM", key));
  ASSERT_EQ(0, RegSetString(key, "HRM Files", "/data/hrm"));
  ASSERT_EQ(0, RegSetDword(key, "Model", 3));
  HKEY other;
  ASSERT_EQ(0, RegCreateKey(HKEY_CURRENT_USER, GetProfileKeyPath(8) + "\\HRM", other));
  ASSERT_EQ(0, RegSetString(other, "Port", "COM1"));

  struct Case {
    const char* value;
    const char* section;
    const char* expected;
  } const cases[] = {
      {"HRM Files", "HRM", "/data/hrm"},
      {"hrm files", "hrm", "/data/hrm"},  // names match without regard to case
      {"Model", "HRM", ""},               // a DWORD is no string
      {"Port", "HRM", ""},                // only in another profile's key
      {"HRM Files", "Profile", ""},       // section missing
      {"Missing", "HRM", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.expected, g_currentProfile.GetString(c.value, c.section))
        << c.section << "\\" << c.value;

  g_currentProfile.Id = -1;
  EXPECT_EQ("", g_currentProfile.GetString("HRM Files", "HRM"));
}

// One rule for the stored maximum heart rate, the birth year and the year now;
// the profile's member reads the clock for the current year.
TEST_F(UserProfile, MaxHeartRateRule) {
  const struct {
    int stored, birthYear, currentYear, expected;
  } cases[] = {{0, 1970, 2010, 180},  {0, 0, 2010, 185},      {0, 1900, 2010, 185},
               {0, 2010, 2010, 185},  {200, 1970, 2010, 200}, {30, 1970, 2010, 30},
               {240, 1970, 2010, 240}, {29, 1970, 2010, 180},  {250, 1970, 2010, 180}};
  SetClockForTest(1277985600);  // 2010-07-01
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.stored << " " << c.birthYear << " " << c.currentYear);
    EXPECT_EQ(c.expected, ComputeMaxHeartRate(c.stored, c.birthYear, c.currentYear));
    CUserProfile profile;
    profile.MaxHR = c.stored;
    profile.Year = c.birthYear;
    EXPECT_EQ(c.expected, profile.GetMaxHeartRate());
  }
  ResetClock();
}
