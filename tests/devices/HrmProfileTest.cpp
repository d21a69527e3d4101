/*
 * Checks what a written .hrm file takes from the current profile, namely weight and heart rate
 * zones, and how the next free file name for a day is found. Each test runs with a profile "Ann"
 * in a temporary home, and zones come either from a function set by the test or from the profile's
 * own training zones. WriteForProfile writes a model to disk and returns the text, from which
 * ZoneLines cuts the zone section. The global profile, the registry names and the zone function
 * are put back after each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/system/AppSettings.h"
#include "core/profile/ProfileSettings.h"
#include "core/profile/TrainingZones.h"
#include "core/profile/UserProfile.h"
#include "devices/HrmFile.h"
#include "devices/HrmProfile.h"
#include "platform/Folders.h"
#include "platform/Registry.h"
#include "tests/devices/HrmTestSupport.h"

namespace fs = std::filesystem;

namespace {

// Collects the lines between the [HRZones] heading and the next empty line. A missing section
// gives an empty list, which then fails the comparison.
std::vector<std::string> ZoneLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t pos = text.find("[HRZones]\r\n");
  if (pos == std::string::npos) return lines;
  // Skips the heading with its line end: 9 characters and 2 for CR LF.
  pos += 11;
  for (;;) {
    const std::size_t end = text.find("\r\n", pos);
    if (end == std::string::npos || end == pos) break;
    lines.push_back(text.substr(pos, end - pos));
    pos = end + 2;
  }
  return lines;
}

}  // namespace

// Profile 1 "Ann" weighing 72.5 kg, with its data folder.
class HrmProfile : public HrmTest {
 protected:
  // The registry names and the profile name have to be set before MakeFolders, as DataFolder is
  // composed of the same two parts, "Quorvel" and "Ann".
  void SetUp() override {
    HrmTest::SetUp();
    SetAppRegistryNames("Quorvel", "ZOLM");
    saved_ = g_currentProfile;
    g_currentProfile = CUserProfile();
    g_currentProfile.Id = 1;
    g_currentProfile.Name = "Ann";
    g_currentProfile.Weight = 72.5f;
    ASSERT_EQ(0, MakeFolders(DataFolder()));
  }
  // The zone function is a global hook; left in place, it would feed its zones to later tests.
  void TearDown() override {
    SetProfileHrmZonesSourceForTesting({});
    g_currentProfile = saved_;
    SetAppRegistryNames("", "");
    HrmTest::TearDown();
  }

  // Spelled out by hand, so that comparing it with GetNextHrmFileName also checks the path that
  // function builds.
  std::string DataFolder() { return home().DocumentsDir() + "/Quorvel/Ann"; }
  // Names another folder for the profile's files through the registry. A failing ASSERT leaves
  // only this helper, not the calling test.
  void SetHrmFiles(const std::string& folder) {
    ASSERT_EQ(0, MakeFolders(folder));
    HKEY key;
    ASSERT_EQ(0, RegCreateKey(HKEY_CURRENT_USER, GetProfileKeyPath(1) + "\\HRM", key));
    ASSERT_EQ(0, RegSetString(key, "HRM Files", folder));
  }
  static void SetZones(std::vector<SHrmZoneBounds> zones) {
    // Captures the zones by value, because the function is called after this parameter is gone.
    SetProfileHrmZonesSourceForTesting([zones] { return zones; });
  }
  // Gives an empty text on failure, so the caller's comparison fails. The model is not closed here
  // before the file is read back, so WriteHrmForProfile must already have passed its output on to
  // the file.
  std::string WriteForProfile(CHrmFile& model) {
    if (!model.OpenExerciseFile(CExerciseFile::modeCreateWrite, TempPath("p.hrm"))) return "";
    if (!model.WriteHrmForProfile()) return "";
    return ReadBytes(TempPath("p.hrm"));
  }

  CUserProfile saved_;
};

// 72.5 kg is rounded up to 73, and in US units it becomes 160 pounds (72.5 * 2.2046 = 159.8). Zone
// limits run downwards: the upper bounds from the highest zone to the lowest, then the lower bound
// of the lowest zone, then zeros up to eleven lines.
TEST_F(HrmProfile, WeightAndZonesFromTheProfile) {
  SetZones({{110, 129}, {130, 149}, {150, 169}, {170, 183}, {184, 200}});
  CHrmFile metric;
  const std::string text = WriteForProfile(metric);
  EXPECT_NE(std::string::npos, text.find("\r\nWeight=73\r\n"));
  EXPECT_EQ((std::vector<std::string>{"200", "183", "169", "149", "129", "110", "0", "0", "0", "0",
                                      "0"}),
            ZoneLines(text));

  CHrmFile us;
  us.m_bUSUnits = 1;
  EXPECT_NE(std::string::npos, WriteForProfile(us).find("\r\nWeight=160\r\n"));

  std::vector<SHrmZoneBounds> ten;
  // Zones 100-109 up to 190-199. Their ten upper bounds fill the ten limits, so the lowest bound,
  // 100, finds no place and the eleventh line stays 0.
  for (int i = 0; i < 10; ++i) ten.push_back({100 + i * 10, 109 + i * 10});
  SetZones(ten);
  CHrmFile tenZones;
  EXPECT_EQ((std::vector<std::string>{"199", "189", "179", "169", "159", "149", "139", "129", "119",
                                      "109", "0"}),
            ZoneLines(WriteForProfile(tenZones)));

  SetZones({});
  // BuildHrmZoneLimits returns ten values whatever the number of zones; a single zone 100-150
  // gives 150, 100 and eight zeros.
  EXPECT_EQ(std::vector<unsigned>(10, 0), BuildHrmZoneLimits({}));
  EXPECT_EQ((std::vector<unsigned>{150, 100, 0, 0, 0, 0, 0, 0, 0, 0}),
            BuildHrmZoneLimits({{100, 150}}));
}

// No zone function is set here, so the bounds must come from the training zones. The count and
// both outer ends are compared.
TEST_F(HrmProfile, ZonesComeFromTheProfilesTrainingZones) {
  g_currentProfile.MaxHR = 200;
  CTrainingZones zones;
  GetTrainingZones(zones);
  ASSERT_GT(zones.GetZoneCount(), 0);
  const std::vector<SHrmZoneBounds> bounds = GetProfileHrmZones();
  ASSERT_EQ(static_cast<std::size_t>(zones.GetZoneCount()), bounds.size());
  EXPECT_EQ(zones.m_zones.back().nHigh, bounds.back().High);
  EXPECT_EQ(zones.m_zones.front().nLow, bounds.front().Low);
}

TEST_F(HrmProfile, WriteFailureIsReported) {
  SetZones({{100, 150}});
  CHrmFile model;
  // On Linux /dev/full opens normally and refuses each write as if the disk were full, so the
  // error appears only while writing.
  ASSERT_TRUE(model.OpenExerciseFile(CExerciseFile::modeCreateWrite, "/dev/full"));
  EXPECT_FALSE(model.WriteHrmForProfile());
}

// A name is made of the two-digit year, month, day and a number, inside a folder for the year:
// 20091231 gives 2009/09123101.hrm. The call also creates that folder.
TEST_F(HrmProfile, NextFileName) {
  int number = 0;
  const std::string year = DataFolder() + "/2009";
  EXPECT_EQ(year + "/09123101.hrm", GetNextHrmFileName(20091231, number));
  EXPECT_EQ(1, number);
  EXPECT_TRUE(fs::is_directory(year));

  WriteBytes(year + "/09123101.hrm", "x");
  WriteBytes(year + "/09123102.hrm", "x");
  EXPECT_EQ(year + "/09123103.hrm", GetNextHrmFileName(20091231, number));
  EXPECT_EQ(3, number);

  // Occupies the rest of the two-digit numbers, 03 to 99.
  for (int n = 3; n <= 99; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "/091231%02d.hrm", n);
    WriteBytes(year + name, "x");
  }
  // With 99 names taken the path goes on with 100, but the number comes back as -1, so a caller
  // can tell that the two-digit range is used up.
  EXPECT_EQ(year + "/091231100.hrm", GetNextHrmFileName(20091231, number));
  EXPECT_EQ(-1, number);

  const std::string h = home().Root() + "/hrm";
  // With the folder from the registry the count starts again at 01, since the files in the data
  // folder no longer matter.
  SetHrmFiles(h);
  EXPECT_EQ(h + "/2009/09123101.hrm", GetNextHrmFileName(20091231, number));
  EXPECT_EQ(1, number);
  EXPECT_TRUE(fs::is_directory(h + "/2009"));
}
