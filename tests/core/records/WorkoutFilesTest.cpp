/*
 * Checks where a workout's attached files are expected, how they are looked up and how they are
 * deleted. Bits in Workout_Data say which files a workout has, its date gives their names, and the
 * profile's data folder, or a heart-rate folder set in the registry, gives their place. The
 * lookups rely on the global current profile, so the fixture replaces it and puts it back. The
 * tests then place real files in a temporary home and compare paths, return values and what is
 * left on disk.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/profile/HrmFolders.h"
#include "core/profile/UserProfile.h"
#include "core/records/Workout.h"
#include "platform/Folders.h"
#include "platform/Registry.h"
#include "tests/core/CoreTest.h"

namespace fs = std::filesystem;

// Profile 1 "Anna" with its data folder; a workout at 2009-04-05 10:00:00
// local time.
class WorkoutFiles : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    saved_ = g_currentProfile;
    g_currentProfile = CUserProfile();
    g_currentProfile.Id = 1;
    g_currentProfile.Name = "Anna";
    // The folder helpers only add a level below an existing data folder, so it has to be made
    // first.
    ASSERT_EQ(0, MakeFolders(DataFolder()));
    workout_.Date = CTime(2009, 4, 5, 10, 0, 0);
  }
  void TearDown() override {
    g_currentProfile = saved_;
    CoreTest::TearDown();
  }

  std::string DataFolder() { return home().DocumentsDir() + "/Quorvel/Anna"; }
  std::string HrmFolder() { return home().Root() + "/hrm"; }
  // Points the profile's heart-rate folder at HrmFolder().
  void SetHrmFiles() {
    ASSERT_EQ(0, MakeFolders(HrmFolder()));
    HKEY key;
    // The key path is built from profile id 1, which must match the Id given to g_currentProfile
    // in SetUp.
    ASSERT_EQ(0, RegCreateKey(HKEY_CURRENT_USER, GetProfileKeyPath(1) + "\\HRM", key));
    ASSERT_EQ(0, RegSetString(key, "HRM Files", HrmFolder()));
  }
  // Creates the parent folders too, so a test can place a file without a lookup having run before.
  static void Touch(const std::string& path) {
    ASSERT_EQ(0, MakeFolders(fs::path(path).parent_path().string()));
    std::ofstream(path) << "x";
    ASSERT_TRUE(PathExists(path));
  }

  CWorkout workout_;
  CUserProfile saved_;
};

TEST_F(WorkoutFiles, YearAndGpsFoldersAreMadeOneLevelDeep) {
  // Without a heart-rate folder in the registry, the year folder lies in the data folder.
  EXPECT_EQ(DataFolder() + "/2009", GetHrmYearFolder(2009));
  EXPECT_TRUE(IsDirectory(DataFolder() + "/2009"));
  EXPECT_EQ(DataFolder() + "/GPS", GetGpsFolder());
  EXPECT_TRUE(IsDirectory(DataFolder() + "/GPS"));

  SetHrmFiles();
  // The new setting takes effect on the next call.
  EXPECT_EQ(HrmFolder() + "/2009", GetHrmYearFolder(2009));
  EXPECT_TRUE(IsDirectory(HrmFolder() + "/2009"));

  // Without the data folder the path still comes back; nothing is made.
  g_currentProfile.Name = "Nobody";
  const std::string missing = home().DocumentsDir() + "/Quorvel/Nobody";
  EXPECT_EQ(missing + "/GPS", GetGpsFolder());
  EXPECT_FALSE(PathExists(missing));

  // FileExists also accepts a folder.
  EXPECT_TRUE(FileExists(DataFolder()));
  EXPECT_FALSE(FileExists(DataFolder() + "/none"));
  EXPECT_FALSE(FileExists(""));
}

TEST_F(WorkoutFiles, AttachedFileNamesByKind) {
  // The second byte is 3, which becomes the 03 at the end of the .hrm name.
  workout_.Workout_Data = 0x0300;
  const std::string year = DataFolder() + "/2009";
  const std::string gps = DataFolder() + "/GPS";
  struct Case {
    int kind;
    std::string expected;
  } const cases[] = {
      {0, year + "/09040503.hrm"},
      {1, year + "/ZYN20090405100000.hrb"},
      {2, gps + "/ZYN20090405100000.gpb"},
      {3, gps + "/2009-04-05_10-00-00.gpbx"},
      {4, ""},
      {-1, ""},
  };
  for (const Case& c : cases) {
    // The path is written in each case, even when the result is false: with the expected name for
    // a known kind, and with an empty string for an unknown one.
    std::string path = "stale";
    EXPECT_FALSE(workout_.BuildAttachedFilePath(c.kind, path)) << c.kind;
    EXPECT_EQ(c.expected, path) << c.kind;
    if (c.expected.empty()) continue;
    Touch(c.expected);
    EXPECT_TRUE(workout_.BuildAttachedFilePath(c.kind, path)) << c.kind;
  }

  SetHrmFiles();
  std::string path;
  // Only the path matters here; no file was made in the new folder.
  workout_.BuildAttachedFilePath(0, path);
  EXPECT_EQ(HrmFolder() + "/2009/09040503.hrm", path);
}

TEST_F(WorkoutFiles, KindsAndBits) {
  struct Case {
    DWORD data;
    // Kind 1 is a numbered .hrm and kind 2 the .hrb marked by bit 0x04. In 0x0304 both are present
    // and the number wins. Bit 0x10 belongs to GPS and gives no heart-rate file.
    int kind;
  } const kinds[] = {{0x0300, 1}, {0x0304, 1}, {0x0004, 2}, {0x0010, 0}, {0, 0}};
  for (const Case& c : kinds) {
    workout_.Workout_Data = c.data;
    EXPECT_EQ(c.kind, workout_.GetHeartRateFileKind()) << std::hex << c.data;
    EXPECT_EQ(c.kind != 0, workout_.HasHeartRateFile() != FALSE) << std::hex << c.data;
  }

  workout_.Workout_Data = 0x0110FF97;
  EXPECT_TRUE(workout_.HasAttachedFiles());
  workout_.ClearAttachedFiles();
  // Clearing removes 0x0100FF14 and keeps the other bits: 0x0110FF97 becomes 0x00100083.
  EXPECT_EQ(0x00100083u, workout_.Workout_Data);
  EXPECT_FALSE(workout_.HasAttachedFiles());
  // Each kind of attachment must be enough by itself.
  for (DWORD bit : {0x04u, 0x10u, 0x0100u, 0x01000000u}) {
    workout_.Workout_Data = bit;
    EXPECT_TRUE(workout_.HasAttachedFiles()) << std::hex << bit;
  }
}

TEST_F(WorkoutFiles, HeartRateLookupPrefersTheProfileFolderForHandheldRecords) {
  SetHrmFiles();
  workout_.Workout_Data = 0x0004;
  const std::string inProfile = DataFolder() + "/2009/ZYN20090405100000.hrb";
  const std::string inHrm = HrmFolder() + "/2009/ZYN20090405100000.hrb";

  std::string path;
  EXPECT_FALSE(workout_.GetHeartRateFilePath(path));
  // A failed .hrb lookup still hands back the name, without a folder. Callers must check the
  // result before using the path, or they would act on the working folder.
  EXPECT_EQ("ZYN20090405100000.hrb", path);

  Touch(inProfile);
  Touch(inHrm);
  // Both copies exist, so the returned path shows which folder is tried first: the profile folder
  // if Palm_Rec_ID is set, the heart-rate folder if it is 0.
  workout_.Palm_Rec_ID = 7;
  EXPECT_TRUE(workout_.GetHeartRateFilePath(path));
  EXPECT_EQ(inProfile, path);
  workout_.Palm_Rec_ID = 0;
  EXPECT_TRUE(workout_.GetHeartRateFilePath(path));
  EXPECT_EQ(inHrm, path);

  // An .hrm number wins; its path comes back also when the file is missing.
  workout_.Workout_Data = 0x0204;
  EXPECT_FALSE(workout_.GetHeartRateFilePath(path));
  EXPECT_EQ(HrmFolder() + "/2009/09040502.hrm", path);
  workout_.Workout_Data = 0;
  EXPECT_FALSE(workout_.GetHeartRateFilePath(path));
}

TEST_F(WorkoutFiles, ProfileFilePathMakesTheYearFolder) {
  std::string path;
  // True means that the path can be written to, not that the file exists. Kind 3 has no such path.
  EXPECT_TRUE(workout_.GetProfileFilePath(2, path));
  EXPECT_EQ(DataFolder() + "/2009/ZYN20090405100000.gpb", path);
  EXPECT_TRUE(IsDirectory(DataFolder() + "/2009"));
  EXPECT_FALSE(PathExists(path));
  EXPECT_FALSE(workout_.GetProfileFilePath(3, path));

  g_currentProfile.Name = "Nobody";  // no data folder: the year folder cannot be made
  EXPECT_FALSE(workout_.GetProfileFilePath(1, path));

  workout_.Date = CTime::Invalid();
  // Restores the valid profile, so that the invalid date alone causes the failure.
  g_currentProfile.Name = "Anna";
  EXPECT_FALSE(workout_.GetProfileFilePath(1, path));
}

TEST_F(WorkoutFiles, GpsLookupsNeedTheirBits) {
  const std::string gpb = DataFolder() + "/GPS/ZYN20090405100000.gpb";
  const std::string gpbx = DataFolder() + "/GPS/2009-04-05_10-00-00.gpbx";
  Touch(gpb);
  Touch(gpbx);
  std::string path;
  // Both files are on disk, but a lookup ignores them as long as the workout does not claim them.
  EXPECT_FALSE(workout_.GetGpsFilePath(path));
  EXPECT_FALSE(workout_.GetGpbxFilePath(path));

  // 0x10 stands for the .gpb and 0x01000000 for the .gpbx.
  workout_.Workout_Data = 0x01000010;
  EXPECT_TRUE(workout_.GetGpsFilePath(path));
  EXPECT_EQ(gpb, path);
  EXPECT_TRUE(workout_.GetGpbxFilePath(path));
  EXPECT_EQ(gpbx, path);

  // A handheld's track copied into the profile folder is found there too.
  fs::remove(gpb);
  workout_.Palm_Rec_ID = 3;
  const std::string inProfile = DataFolder() + "/2009/ZYN20090405100000.gpb";
  Touch(inProfile);
  EXPECT_TRUE(workout_.GetGpsFilePath(path));
  EXPECT_EQ(inProfile, path);
}

TEST_F(WorkoutFiles, DeleteRemovesOnlyFilesTheLookupsFound) {
  const std::string hrb = DataFolder() + "/2009/ZYN20090405100000.hrb";
  const std::string gpb = DataFolder() + "/GPS/ZYN20090405100000.gpb";
  const std::string gpbx = DataFolder() + "/GPS/2009-04-05_10-00-00.gpbx";
  // Its name is one second later, so it belongs to another workout and must survive.
  const std::string neighbour = DataFolder() + "/2009/ZYN20090405100001.hrb";
  for (const std::string& p : {hrb, gpb, neighbour}) Touch(p);

  // A missing .hrm and .gpbx are ignored. Bare names that a failed lookup
  // hands back must not reach the working folder.
  const std::string work = home().Root() + "/work";
  ASSERT_EQ(0, MakeFolders(work));
  for (const char* name : {"ZYN20090405100000.hrb", "ZYN20090405100000.gpb"})
    Touch(work + "/" + name);
  const std::string savedCwd = fs::current_path().string();
  // From here until the folder is changed back, results are only stored. A failing assertion in
  // between would leave the test and keep the wrong working folder for those that follow.
  ASSERT_EQ(0, ::chdir(work.c_str()));

  workout_.Workout_Data = 0x01000014;
  const BOOL first = workout_.DeleteAttachedFiles();
  // Sets the bits again for a second run. The files are gone now, so the lookups fail and return
  // the bare names that also exist in the working folder.
  workout_.Workout_Data = 0x01000014;
  const BOOL again = workout_.DeleteAttachedFiles();
  workout_.Workout_Data = 0x0004;
  const BOOL heartRate = workout_.DeleteHeartRateFile();
  ASSERT_EQ(0, ::chdir(savedCwd.c_str()));

  EXPECT_TRUE(first);
  EXPECT_TRUE(again);
  // Having nothing to delete counts as success.
  EXPECT_TRUE(heartRate);
  EXPECT_FALSE(PathExists(hrb));
  EXPECT_FALSE(PathExists(gpb));
  EXPECT_FALSE(PathExists(gpbx));
  EXPECT_TRUE(PathExists(neighbour));
  EXPECT_TRUE(PathExists(work + "/ZYN20090405100000.hrb"));
  EXPECT_TRUE(PathExists(work + "/ZYN20090405100000.gpb"));

  // The .gpbx too, and an .hrm by its number.
  const std::string hrm = DataFolder() + "/2009/09040501.hrm";
  Touch(gpbx);
  Touch(hrm);
  // Number 1 for the .hrm and the .gpbx bit.
  workout_.Workout_Data = 0x01000100;
  EXPECT_TRUE(workout_.DeleteAttachedFiles());
  EXPECT_FALSE(PathExists(gpbx));
  EXPECT_FALSE(PathExists(hrm));
}
