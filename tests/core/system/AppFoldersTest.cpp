/*
 * Checks where the program finds its folders and files, whether sync software counts as installed,
 * and what the file pickers and the system error box show. The fixture supplies a home directory
 * and registry hives, which the tests fill with real folders, files and keys before calling the
 * functions. The user interface is a recorder: answers are queued first, the call consumes them,
 * and the recorded pickers and boxes are inspected afterwards. Table tests clear the state left by
 * the previous row before they prepare the next.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "core/system/AppFolders.h"
#include "core/system/AppSettings.h"
#include "platform/Folders.h"
#include "platform/Registry.h"
#include "tests/core/CoreTest.h"

namespace {

class AppFoldersTest : public CoreTest {
 protected:
  // Creates the key when it is absent and opens it otherwise, so a test can call this repeatedly
  // for one path. EXPECT is used because ASSERT cannot stand in a function that returns a value.
  static HKEY MachineKey(const std::string& path) {
    HKEY key;
    EXPECT_EQ(0, RegCreateKey(HKEY_LOCAL_MACHINE, path, key));
    return key;
  }

  // The parent folder must exist, as the stream creates only the file. The check catches a failed
  // write, which the stream itself would swallow.
  static void WriteFile(const std::string& path) {
    std::ofstream(path) << "not a folder";
    EXPECT_TRUE(PathExists(path)) << path;
  }

  // Masks off the file type and keeps the permission and special bits. A path that cannot be read
  // gives 0, which matches no expected mode.
  static unsigned Mode(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
  }
};

TEST_F(AppFoldersTest, DataFolderCreatesBothLevels) {
  // The data home must be missing at the start, or the test would not show that the missing levels
  // above the folder are created too.
  ASSERT_FALSE(PathExists(home().DataHome()));
  std::string folder;
  ASSERT_TRUE(GetDataFolder(folder));
  EXPECT_EQ(home().DataHome() + "/Quorvel/ZOLM", folder);
  EXPECT_TRUE(IsDirectory(home().DataHome() + "/Quorvel"));
  EXPECT_TRUE(IsDirectory(folder));
  // The diary is the user's alone.
  EXPECT_EQ(0700u, Mode(folder));

  // Asked again, the folders that exist serve.
  std::string again;
  EXPECT_TRUE(GetDataFolder(again));
  EXPECT_EQ(folder, again);
}

TEST_F(AppFoldersTest, DataFolderFailsWhenALevelCannotBeAFolder) {
  struct Case {
    const char* what;
    std::function<void(const std::string& dataHome)> prepare;
    // Permission bits do not stop root, so the read-only row proves nothing there and is skipped.
    bool needsNonRoot;
  };
  const Case cases[] = {
      {"Quorvel is a file",
       [](const std::string& d) {
         ::mkdir(d.c_str(), 0700);
         WriteFile(d + "/Quorvel");
       },
       false},
      {"ZOLM is a file",
       [](const std::string& d) {
         ::mkdir(d.c_str(), 0700);
         ::mkdir((d + "/Quorvel").c_str(), 0700);
         WriteFile(d + "/Quorvel/ZOLM");
       },
       false},
      {"data home read-only",
       [](const std::string& d) { ::mkdir(d.c_str(), 0500); },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.needsNonRoot && ::geteuid() == 0) continue;  // root writes anyway
    // Each row starts without a data home, since the previous one may have left a file where a
    // folder belongs. The .local folder is made first because mkdir creates one level only.
    RemoveTree(home().DataHome());
    ::mkdir((home().Home() + "/.local").c_str(), 0700);
    c.prepare(home().DataHome());
    std::string folder = "unchanged";
    EXPECT_FALSE(GetDataFolder(folder));
    // On failure the caller's string keeps its old value, so nobody picks up a half-built path.
    EXPECT_EQ("unchanged", folder);
    ::chmod(home().DataHome().c_str(), 0700);
  }
}

// Asking for the default is a plain lookup: it must not leave an empty folder behind on a machine
// where no backup was ever made.
TEST_F(AppFoldersTest, DefaultBackupFolderFollowsStateHomeAndIsNotCreated) {
  std::string folder;
  ASSERT_TRUE(GetDefaultBackupFolder(folder));
  EXPECT_EQ(home().StateHome() + "/Quorvel/ZOLM/Backup", folder);
  EXPECT_FALSE(PathExists(home().StateHome() + "/Quorvel"));
}

TEST_F(AppFoldersTest, InstallDirComesFromTheMachineKeyWithoutTrailingSeparator) {
  struct Case {
    const char* stored;
    bool ok;
    const char* folder;
  };
  const Case cases[] = {
      {"/opt/zolm/", true, "/opt/zolm"},
      {"/opt/zolm", true, "/opt/zolm"},
      {"", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    // An empty value is stored here, not removed, and must count as no install folder.
    RegSetString(MachineKey(kAppKey), "InstallDir", c.stored);
    std::string folder;
    EXPECT_EQ(c.ok, ReadInstallDir(folder));
    EXPECT_EQ(c.folder, folder);
  }

  RegSetString(MachineKey(kAppKey), "InstallDir", "/opt/zolm/");
  std::string folder;
  GetInstallFolder(folder);
  EXPECT_EQ("/opt/zolm", folder);
  EXPECT_EQ("/opt/zolm/ZOLMsplash.jpg", GetSplashImagePath());
}

TEST_F(AppFoldersTest, WithoutInstallDirTheProgramFolderServes) {
  std::string folder;
  EXPECT_FALSE(ReadInstallDir(folder));  // no machine key at all

  // A value of the wrong type is treated like a missing one, not turned into the text "1".
  RegSetDword(MachineKey(kAppKey), "InstallDir", 1);
  EXPECT_FALSE(ReadInstallDir(folder));

  GetInstallFolder(folder);
  // An empty program folder would make the comparisons below agree on a path at the file system
  // root, so it is ruled out first.
  ASSERT_FALSE(GetProgramFolder().empty());
  EXPECT_EQ(GetProgramFolder(), folder);
  EXPECT_EQ(GetProgramFolder() + "/ZOLMsplash.jpg", GetSplashImagePath());
  EXPECT_NE("/ZOLMsplash.jpg", GetSplashImagePath());
}

// "InstallDir" is tried first but never trusted alone: a folder that does not
// exist, or a relative one, leaves the program's own places.
TEST_F(AppFoldersTest, TheFoodTableIsLookedForInInstallDirThenBesideTheProgram) {
  const std::string root = home().Root() + "/inst";
  const std::string program = root + "/bin";
  const std::string shared = root + "/share/zolm";
  // This folder stands for an install location away from the program. The shared one is not passed
  // to the search: it must be derived from the program folder, from /inst/bin to /inst/share/zolm.
  const std::string other = root + "/other";
  for (const std::string& folder : {program, shared, other}) ASSERT_EQ(0, MakeFolders(folder, 0700));
  const std::string name = "Food.dat";
  struct Case {
    const char* what;
    const char* installDir;  // null: no value
    std::vector<std::string> files;
    std::string found;
    // The candidates in search order, listed in full even when the first one already has the file.
    // An absolute InstallDir that does not exist is still listed, a relative one is left out.
    std::vector<std::string> places;
  };
  const Case cases[] = {
      {"in InstallDir", "/other", {other, program}, other + "/Food.dat",
       {other + "/Food.dat", program + "/Food.dat", shared + "/Food.dat"}},
      {"InstallDir names nothing", "/no/such/folder", {program}, program + "/Food.dat",
       {root + "/no/such/folder/Food.dat", program + "/Food.dat", shared + "/Food.dat"}},
      {"InstallDir is relative", "relative/dir", {shared}, shared + "/Food.dat",
       {program + "/Food.dat", shared + "/Food.dat"}},
      {"no InstallDir", nullptr, {program}, program + "/Food.dat",
       {program + "/Food.dat", shared + "/Food.dat"}},
      {"nowhere", "/other", {}, "",
       {other + "/Food.dat", program + "/Food.dat", shared + "/Food.dat"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Files and the registry value from the previous row would change the search, so both are
    // removed before the row sets its own.
    for (const std::string& folder : {program, shared, other}) ::unlink((folder + "/Food.dat").c_str());
    for (const std::string& folder : c.files) WriteFile(folder + "/Food.dat");
    HKEY key = MachineKey(kAppKey);
    RegDeleteValue(key, "InstallDir");
    // Absolute entries are moved below the test's root, so "/other" becomes its own folder there.
    // A relative one is stored as it is.
    if (c.installDir)
      RegSetString(key, "InstallDir",
                   c.installDir[0] == '/' ? root + c.installDir : std::string(c.installDir));
    // The old entry must be gone afterwards: the list is replaced, not appended to.
    std::vector<std::string> places{"left over"};
    EXPECT_EQ(c.found, FindFoodTableFile(name, program, places));
    EXPECT_EQ(c.places, places);
  }
}

TEST_F(AppFoldersTest, HotSyncNeedsANonEmptyPathInTheMachineHive) {
  struct Case {
    const char* what;
    std::function<void()> store;
    bool installed;
  };
  const Case cases[] = {
      {"no key", [] {}, false},
      {"no value", [] { MachineKey(kAppKey); }, false},
      {"empty", [] { RegSetString(MachineKey(kAppKey), "HotSyncCorePath", ""); }, false},
      {"DWORD", [] { RegSetDword(MachineKey(kAppKey), "HotSyncCorePath", 1); }, false},
      {"in the user hive",
       [] {
         // The user hive is the wrong place for this path, so the same value there must not count.
         HKEY user;
         RegCreateKey(HKEY_CURRENT_USER, kAppKey, user);
         RegSetString(user, "HotSyncCorePath", "/opt/hotsync");
       },
       false},
      {"path", [] { RegSetString(MachineKey(kAppKey), "HotSyncCorePath", "/opt/hotsync"); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both hives are cleared, because a key or path stored by an earlier row would answer for the
    // later ones. The last row leaves its path in place for the check after the loop.
    RegDeleteTree(HKEY_LOCAL_MACHINE, "SOFTWARE");
    RegDeleteTree(HKEY_CURRENT_USER, kAppKey);
    c.store();
    EXPECT_EQ(c.installed, IsHotSyncInstalled());
  }

  // The fixed path counts, not the names the program was given.
  SetAppRegistryNames("Other", "App");
  EXPECT_TRUE(IsHotSyncInstalled());
}

TEST_F(AppFoldersTest, ActiveSyncNeedsItsMachineKey) {
  EXPECT_FALSE(IsActiveSyncInstalled());
  // The parent key alone is not enough, nor is the full key in the user's hive. The steps build on
  // each other, so the final key is what turns the answer.
  MachineKey("Software\\Microsoft");
  EXPECT_FALSE(IsActiveSyncInstalled());
  HKEY user;
  RegCreateKey(HKEY_CURRENT_USER, "Software\\Microsoft\\Windows CE Services", user);
  EXPECT_FALSE(IsActiveSyncInstalled());
  MachineKey("Software\\Microsoft\\Windows CE Services");
  EXPECT_TRUE(IsActiveSyncInstalled());
}

TEST_F(AppFoldersTest, NoBriefcaseAndAFixedControlsVersion) {
  ::mkdir(home().DocumentsDir().c_str(), 0700);
  // The file really exists in the documents folder, and still the lookup reports nothing and
  // leaves the path alone.
  WriteFile(home().DocumentsDir() + "/workout.hrm");
  std::string path = "unchanged";
  EXPECT_FALSE(FindBriefcaseFile("workout.hrm", path));
  EXPECT_FALSE(FindBriefcaseFile("workout.hrm", path, "Pocket PC"));
  EXPECT_EQ("unchanged", path);
  EXPECT_EQ(0x00060000u, GetComCtlVersion());
}

TEST_F(AppFoldersTest, ImportPickerAppendsTheChosenFiles) {
  const std::string filter = "Polar HRM Files (*.hrm)|*.hrm|All Files (*.*)|*.*||";
  // A file chosen earlier shows that the picker appends and keeps the order.
  std::vector<std::string> files = {"/earlier/one.hrm"};

  ui().QueueFiles({"/data/a.hrm", "/data/b.HRM"});
  EXPECT_TRUE(BrowseForImportFiles(nullptr, ".hrm", files, "Import HRM Polar File(s)", filter,
                                   "/data"));
  EXPECT_EQ((std::vector<std::string>{"/earlier/one.hrm", "/data/a.hrm", "/data/b.HRM"}), files);

  ASSERT_EQ(1u, ui().pickers.size());
  const CTestUi::Picker& p = ui().pickers[0];
  EXPECT_EQ("files", p.kind);
  EXPECT_EQ("Import HRM Polar File(s)", p.title);
  // The closing bars are dropped, "*.hrm" gains an upper-case twin because file names are
  // case-sensitive here, and "*.*" becomes "*" so that names without a dot match as well.
  EXPECT_EQ("Polar HRM Files (*.hrm)|*.hrm;*.HRM|All Files (*.*)|*", p.filter);
  EXPECT_EQ(".hrm", p.defaultExtension);
  EXPECT_EQ("/data", p.initialFolder);
  EXPECT_TRUE(p.multiple);
  EXPECT_TRUE(p.mustExist);

  ui().QueuePickerCancel();
  EXPECT_FALSE(BrowseForImportFiles(nullptr, ".hrm", files, "Import HRM Polar File(s)", filter,
                                    "/data"));
  EXPECT_EQ(3u, files.size());
}

TEST_F(AppFoldersTest, OutputFolderPickerKeepsThePathOnCancel) {
  std::string path = "/previous";
  ui().QueuePickerCancel();
  // Cancelling also returns true. A caller cannot tell it from a choice by the result, only by the
  // unchanged path.
  EXPECT_TRUE(BrowseForOutputFolder(path, nullptr));
  EXPECT_EQ("/previous", path);

  ui().QueueFolder("/home/someone/Reports");
  EXPECT_TRUE(BrowseForOutputFolder(path, nullptr));
  EXPECT_EQ("/home/someone/Reports", path);

  ASSERT_EQ(2u, ui().pickers.size());
  for (const CTestUi::Picker& p : ui().pickers) {
    EXPECT_EQ("folder", p.kind);
    EXPECT_EQ("Output Folder", p.title);
  }
}

TEST_F(AppFoldersTest, SystemErrorBoxShowsTheSystemText) {
  struct Case {
    std::string message;
    int code;
    // Used when the code is 0: EACCES in errno then gives "Permission denied". A nonzero code wins
    // over errno.
    int errnoAtCall;
    std::string text;
  };
  const Case cases[] = {
      {"The backup failed because of the following error:", ENOENT, 0,
       "The backup failed because of the following error:\n\nNo such file or directory"},
      {"", ENOENT, 0, "No such file or directory"},
      {"", 0, EACCES, "Permission denied"},
      {"Restore:", 0, ENOSPC, "Restore:\n\nNo space left on device"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ui().boxes.clear();
    ui().QueueAnswer(IDOK);
    // Set last, directly before the call, because the preparing calls above may change errno
    // themselves.
    errno = c.errnoAtCall;
    ShowSystemErrorMessage(c.message, c.code);
    ASSERT_EQ(1u, ui().boxes.size());
    // The message and the system text are joined by a blank line; an empty message leaves the
    // system text alone, without leading line breaks.
    EXPECT_EQ(c.text, ui().boxes[0].text);
    EXPECT_EQ("System Error", ui().boxes[0].caption);
    EXPECT_EQ(MB_OK | MB_ICONHAND, ui().boxes[0].flags);
    EXPECT_EQ(nullptr, ui().boxes[0].owner);
  }
}

}  // namespace
