#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "cleanup/CleanupTool.h"
#include "platform/Folders.h"
#include "platform/Registry.h"
#include "tests/cleanup/CleanupFixture.h"
#include "tests/support/TestEnv.h"
#include "tests/support/Unprivileged.h"

using namespace cleanup_test;

namespace {

const char* const kGpsError =
    "HKCU\\Software\\Quorvel\\Quorvel GPS\n\nFile could not be removed (error 00000002)";
const char* const kInvalidFolder = "\n\nFolder could not be removed (error 00000016: Invalid argument)";

std::vector<std::string> Texts(const std::vector<CTestUi::Box>& boxes) {
  std::vector<std::string> texts;
  for (const CTestUi::Box& b : boxes) texts.push_back(b.text);
  return texts;
}

class CleanupTest : public ZolmTest {
 protected:
  // The question as the fixture's home reads: a first line that names what
  // goes (the user's own files stay), then where it is and what stays.
  std::string Question(const CCleanupFixture& f) {
    return "Do you want to remove Halvetra's diary, its settings and the backups in its own "
           "backup folder?\n\nThis removes the "
           "diary with everything the program keeps in " + home().DataHome() +
           "/Quorvel/ZOLM, its backups in " + home().StateHome() +
           "/Quorvel/ZOLM/Backup, its settings in " + home().UserHive() + " and " + home().MachineHive() +
           ", and what its web pages stored in " +
           home().DataHome() + "/zolm and " + home().CacheHome() +
           "/zolm.\n\nYour own files (workout files and what you saved for your profiles) "
           "stay in:\n" + f.ownFiles + "\n\nBackups you saved in other folders stay there.";
  }
  // Runs the steps over the test responder, answering each error box; the
  // exit code is 1 exactly when something was reported.
  void Run(const std::string& commandLine, int errorBoxes) {
    for (int i = 0; i < errorBoxes; ++i) ui().QueueAnswer(IDOK);
    CUiCleanupReporter reporter;
    EXPECT_EQ(errorBoxes ? 1 : 0, RunCleanup(commandLine, reporter));
  }
  void RunQuiet(int errorBoxes) { Run("-q", errorBoxes); }
};

}  // namespace

TEST(CleanupCommandLine, QuietOnlyWithSlashOrDashThenQ) {
  const struct {
    const char* line;
    bool quiet;
  } cases[] = {
      {"/q", true},  {"-q", true},  {"/Q", true},   {"-Q", true},    {"/quiet", true},
      {"-Quiet", true}, {"/q extra", true},
      {"q", false},  {"/x", false}, {"-", false},   {"--q", false},  {"/ q", false},
      {"x -q", false}, {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(c.quiet, IsQuietCommandLine(c.line)) << '"' << c.line << '"';

  EXPECT_EQ("/q extra", JoinCommandLine({"/q", "extra"}));
  EXPECT_EQ("", JoinCommandLine({}));
  EXPECT_FALSE(IsQuietCommandLine(JoinCommandLine({"", "-q"})));  // " -q"
}

TEST(CleanupMessage, NameThenLowerCaseHexCodeWholeAtAnyLength) {
  EXPECT_EQ(kGpsError, FormatCleanupMessage("HKCU\\Software\\Quorvel\\Quorvel GPS", 2));
  EXPECT_EQ("x\n\nFile could not be removed (error 0000000d)", FormatCleanupMessage("x", EACCES));
  EXPECT_EQ("\n\nFile could not be removed (error ffffffff)", FormatCleanupMessage("", 0xffffffffu));
  EXPECT_EQ("/a/zolmdb.mdb\n\nFile could not be removed (error 0000000d: Permission denied)",
            FormatCleanupFailure("/a/zolmdb.mdb", EACCES));
  // A folder and a settings key are named for what they are.
  EXPECT_EQ("/a/ZOLM\n\nFolder could not be removed (error 00000027: Directory not empty)",
            FormatCleanupFailure("/a/ZOLM", ENOTEMPTY, ECleanupItem::Folder));
  EXPECT_EQ("k\n\nSettings key could not be removed (error 00000002)",
            FormatCleanupMessage("k", 2, {}, ECleanupItem::SettingsKey));
  // Far past the 256 characters a fixed buffer would hold.
  const std::string name = "/" + std::string(5000, 'a') + "/zolmdb.mdb";
  EXPECT_EQ(name + "\n\nFile could not be removed (error 00000015)",
            FormatCleanupMessage(name, EISDIR));
}

// Only a path that names the program's folder below its base is removed;
// any other is refused with EINVAL and left alone.
TEST_F(CleanupTest, PathCheckRefusesAnythingButTheProgramsFolders) {
  const std::string root = home().Root();
  const std::string data = home().DataHome();
  const struct {
    std::string path;
    std::string_view tail;
    bool allowed;
  } cases[] = {
      {data + "/Quorvel/ZOLM", kDataFolderTail, true},
      {"/Quorvel/ZOLM", kDataFolderTail, true},
      {home().StateHome() + "/Quorvel/ZOLM/Backup", kBackupFolderTail, true},
      {home().StateHome() + "/Quorvel/ZOLM", kBackupFolderTail, false},
      {"Quorvel/ZOLM", kDataFolderTail, false},
      {"./Quorvel/ZOLM", kDataFolderTail, false},
      {root + "/x/Quorvel/ZOLM/../../Quorvel/ZOLM", kDataFolderTail, false},
      {root + "/x/./Quorvel/ZOLM", kDataFolderTail, false},
      {root + "/x/../Quorvel/ZOLM", kDataFolderTail, false},
      {data + "/Quorvel/ZOLM/", kDataFolderTail, false},
      {data + "/XQuorvel/ZOLM", kDataFolderTail, false},
      {data + "/Quorvel/zolm", kDataFolderTail, false},
      {"/home/u/Documents", kDataFolderTail, false},
      {"", kDataFolderTail, false},
  };
  for (const auto& c : cases) EXPECT_EQ(c.allowed, IsCleanupFolderPath(c.path, c.tail)) << c.path;

  // A refused folder that exists stays whole.
  WriteTextFile(root + "/x/Quorvel/ZOLM/ZOLMDB.db", "keep");
  std::string failedPath;
  bool failedIsFolder = false;
  EXPECT_EQ(EINVAL, RemoveCleanupFolder(root + "/x/./Quorvel/ZOLM", kDataFolderTail, failedPath,
                                        failedIsFolder));
  EXPECT_EQ(EINVAL, RemoveCleanupFolder(root + "/x/Quorvel/ZOLM", kBackupFolderTail, failedPath,
                                        failedIsFolder));
  char cwd[4096];
  ASSERT_NE(nullptr, ::getcwd(cwd, sizeof cwd));
  ASSERT_EQ(0, ::chdir((root + "/x").c_str()));
  EXPECT_EQ(EINVAL, RemoveCleanupFolder("Quorvel/ZOLM", kDataFolderTail, failedPath, failedIsFolder));
  ASSERT_EQ(0, ::chdir(cwd));
  EXPECT_TRUE(Exists(root + "/x/Quorvel/ZOLM/ZOLMDB.db"));

  // A data folder with a "." component is refused by the run as well.
  const std::string dotted = root + "/x/./y";
  ASSERT_EQ(0, MakeFolders(dotted, 0700));
  ::setenv("XDG_DATA_HOME", dotted.c_str(), 1);
  WriteTextFile(root + "/x/y/Quorvel/ZOLM/zolmdb.mdb", "keep");
  RunQuiet(1);
  EXPECT_EQ(dotted + "/Quorvel/ZOLM" + kInvalidFolder, ui().boxes.at(0).text);
  EXPECT_TRUE(Exists(root + "/x/y/Quorvel/ZOLM/zolmdb.mdb"));
}

TEST_F(CleanupTest, AnsweredNoAsksOnceAndChangesNothing) {
  const CCleanupFixture f = BuildCleanupFixture(home());
  const std::string userHive = ReadWholeFile(home().UserHive());
  const std::string machineHive = ReadWholeFile(home().MachineHive());

  for (const char* line : {"", "q", "/x"}) {
    ui().boxes.clear();
    ui().QueueAnswer(IDNO);
    CUiCleanupReporter reporter;
    EXPECT_EQ(0, RunCleanup(line, reporter));
    ASSERT_EQ(1u, ui().boxes.size()) << line;
    EXPECT_EQ(Question(f), ui().boxes[0].text);
    EXPECT_EQ("Halvetra", ui().boxes[0].caption);
    EXPECT_EQ(MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, ui().boxes[0].flags);
  }
  EXPECT_EQ(userHive, ReadWholeFile(home().UserHive()));
  EXPECT_EQ(machineHive, ReadWholeFile(home().MachineHive()));
  EXPECT_TRUE(Exists(f.legacyFile));
  EXPECT_TRUE(Exists(f.diaryFile));
  EXPECT_TRUE(Exists(f.backupFile));
  for (const std::string& file : f.webViewFiles) EXPECT_TRUE(Exists(file)) << file;
}

// Answered Yes, or quiet: the diary's data folder with everything in it
// (the diary, the legacy file, the trace log, a restore's leftover), the
// default backup folder, the program's folders above them that are left
// empty, and the five keys that exist go (the profile-password switch among
// them); the two older viewers' keys,
// which never existed, are already gone and show nothing; everything else
// stays as it was. A run that asked ends with a note naming the backup
// folder and the folder of the user's own files, which stays.
class CleanupRemovesTest : public CleanupTest, public ::testing::WithParamInterface<bool> {};

TEST_P(CleanupRemovesTest, TheProgramsFoldersAndTheSevenKeys) {
  const bool quiet = GetParam();
  const CCleanupFixture f = BuildCleanupFixture(home());
  // A diary killed while the viewer showed an exercise: the files its note
  // (and a temporary of the note) list in the temporary folder, beside
  // files of the user's named like them; its single-instance lock.
  const std::string tmp = home().Root() + "/tmp";
  const std::string data = f.appData + "/Quorvel/ZOLM";
  const std::vector<std::string> listed{tmp + "/ZYNa1B2c3.hrm", tmp + "/ZYNd4E5f6.hrm"};
  const std::vector<std::string> usersOwn{tmp + "/ZYNmine01.hrm", tmp + "/exercise.hrm",
                                          tmp + "/ZYNlink01.hrm"};
  for (const std::string& file : listed) WriteTextFile(file, "exercise");
  for (const std::string& file : usersOwn) WriteTextFile(file, "the user's");
  WriteTextFile(data + "/TemporaryExercises", listed[0] + "\n" + tmp + "/exercise.hrm\n");
  WriteTextFile(data + "/TemporaryExercises.Ab12Cd", listed[1] + "\n" + tmp + "/ZYNlink02.hrm\n");
  ASSERT_EQ(0, ::symlink(usersOwn[2].c_str(), (tmp + "/ZYNlink02.hrm").c_str()));
  const std::string run = home().CacheHome() + "/Quorvel/zolm-run";
  WriteTextFile(run + "/zolm-user.lock", "12345\n");
  const std::vector<std::string> user = DumpRoot(HKEY_CURRENT_USER);
  const std::vector<std::string> machine = DumpRoot(HKEY_LOCAL_MACHINE);

  if (!quiet) ui().QueueAnswer(IDYES);
  if (!quiet) ui().QueueAnswer(IDOK);
  Run(quiet ? "/Q" : "", 0);

  std::vector<std::string> expected;
  const std::string backupFolder = home().StateHome() + "/Quorvel/ZOLM/Backup";
  for (const std::string& file : listed) EXPECT_FALSE(Exists(file)) << file;
  for (const std::string& file : usersOwn) EXPECT_EQ("the user's", ReadWholeFile(file)) << file;
  EXPECT_TRUE(Exists(tmp + "/ZYNlink02.hrm"));
  EXPECT_FALSE(Exists(run));
  EXPECT_FALSE(Exists(home().CacheHome() + "/Quorvel"));
  if (!quiet)
    expected = {Question(f),
                "Halvetra's diary with everything the program keeps in " + data + ", its backups in " +
                    backupFolder + ", its settings in " + home().UserHive() + " and " + home().MachineHive() +
                    ", and what its web pages stored in " + home().DataHome() + "/zolm and " +
                    home().CacheHome() + "/zolm were removed.\n\nYour own files (workout files and what "
                    "you saved for your profiles) were left in:\n" +
                    f.ownFiles + "\n\nBackups you saved in other folders were left there."};
  EXPECT_EQ(expected, Texts(ui().boxes));
  if (!quiet) {
    EXPECT_EQ(MB_OK | MB_ICONINFORMATION, ui().boxes.at(1).flags);
  }

  for (const std::string& file : {f.legacyFile, f.diaryFile, f.backupFile}) EXPECT_FALSE(Exists(file)) << file;
  for (const std::string& file : f.dataFiles) EXPECT_FALSE(Exists(file)) << file;
  for (const std::string& file : f.webViewFiles) EXPECT_FALSE(Exists(file)) << file;
  EXPECT_FALSE(Exists(home().DataHome() + "/zolm"));
  EXPECT_FALSE(Exists(home().CacheHome() + "/zolm"));
  EXPECT_FALSE(Exists(home().DataHome() + "/Quorvel"));
  EXPECT_FALSE(Exists(home().StateHome() + "/Quorvel"));
  EXPECT_TRUE(Exists(home().DataHome()));
  EXPECT_TRUE(Exists(home().StateHome()));
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, "Software\\Quorvel\\ZOLM"));
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, "Software\\Quorvel\\Settings"));
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, "Software\\Quorvel\\Quorvel Viewer"));
  EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, "Software\\Quorvel\\ZOLM"));
  const char* const securityKey = "Software\\Classes\\CLSID\\{962F9D94-A1CC-4554-8C52-171109EBF67E}";
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, securityKey));
  EXPECT_EQ(WithoutSubtree(WithoutSubtree(WithoutSubtree(WithoutSubtree(user, "Software\\Quorvel\\ZOLM"),
                                                         "Software\\Quorvel\\Settings"),
                                          "Software\\Quorvel\\Quorvel Viewer"),
                           securityKey),
            DumpRoot(HKEY_CURRENT_USER));
  EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, "Software\\Classes\\CLSID\\{00000000-0000}"));
  EXPECT_EQ(WithoutSubtree(machine, "Software\\Quorvel\\ZOLM"), DumpRoot(HKEY_LOCAL_MACHINE));
  EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, "Software\\Quorvel\\ZOLM2"));
  EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, "Software\\Other\\ZOLM"));
  for (const std::string& file : f.namedFiles) EXPECT_TRUE(Exists(file)) << file;
}

INSTANTIATE_TEST_SUITE_P(AnsweredYesOrQuiet, CleanupRemovesTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Quiet" : "AnsweredYes"; });

// Keys stored in another spelling are the same keys; the missing file and
// keys are no failure.
TEST_F(CleanupTest, KeysMatchWithoutRegardToCase) {
  CreateKey(HKEY_CURRENT_USER, "SOFTWARE\\quorvel\\zolm\\Runtime");
  CreateKey(HKEY_CURRENT_USER, "software\\QUORVEL\\quorvel gps");
  CreateKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\QUORVEL\\ZOLM");
  ASSERT_EQ(0, MakeFolders(home().DataHome(), 0700));
  RunQuiet(0);
  EXPECT_EQ(std::vector<std::string>{}, Texts(ui().boxes));
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, "Software\\Quorvel\\ZOLM"));
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, "Software\\Quorvel\\Quorvel GPS"));
  EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, "Software\\Quorvel\\ZOLM"));
  // Emptied by the removals, the maker's key goes with them.
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, "Software\\Quorvel"));
}

TEST_F(CleanupTest, DataFolderCasesAndTheKeysStillGo) {
  {  // Missing, or its base missing: already gone, and the keys are deleted.
    const CCleanupFixture f = BuildCleanupFixture(home());
    ASSERT_EQ(0, ::rename((f.appData + "/Quorvel").c_str(), (home().Root() + "/moved").c_str()));
    RunQuiet(0);
    EXPECT_EQ(std::vector<std::string>{}, Texts(ui().boxes));
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, "Software\\Quorvel\\ZOLM"));
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, "Software\\Quorvel\\ZOLM"));
    ASSERT_EQ(0, MakeFolders(f.appData + "/Quorvel", 0700));
    WriteTextFile(f.appData + "/Quorvel/ZOLM", "a file where the folder was");
    RunQuiet(0);
    EXPECT_EQ(std::vector<std::string>{}, Texts(ui().boxes));
    EXPECT_EQ("a file where the folder was", ReadWholeFile(f.appData + "/Quorvel/ZOLM"));
    ASSERT_EQ(0, ::unlink((f.appData + "/Quorvel/ZOLM").c_str()));
  }
  {  // Links go themselves, inside the folder or as the folder; what they
     // point to stays, and so does a maker folder holding something else.
    const CCleanupFixture f = BuildCleanupFixture(home());
    const std::string target = home().Root() + "/elsewhere/precious.mdb";
    WriteTextFile(target, "keep");
    ASSERT_EQ(0, ::symlink(target.c_str(), (f.appData + "/Quorvel/ZOLM/linked.mdb").c_str()));
    ASSERT_EQ(0, ::symlink((home().Root() + "/elsewhere").c_str(),
                           (f.appData + "/Quorvel/ZOLM/kept/linked-folder").c_str()));
    WriteTextFile(f.appData + "/Quorvel/Other/notes.txt", "keep");
    RunQuiet(0);
    EXPECT_EQ(std::vector<std::string>{}, Texts(ui().boxes));
    EXPECT_FALSE(Exists(f.appData + "/Quorvel/ZOLM"));
    EXPECT_EQ("keep", ReadWholeFile(f.appData + "/Quorvel/Other/notes.txt"));
    EXPECT_EQ("keep", ReadWholeFile(target));

    const std::string elsewhereData = home().Root() + "/elsewhere/ZOLM";
    WriteTextFile(elsewhereData + "/ZOLMDB.db", "keep");
    ASSERT_EQ(0, ::symlink(elsewhereData.c_str(), (f.appData + "/Quorvel/ZOLM").c_str()));
    RunQuiet(0);
    EXPECT_FALSE(Exists(f.appData + "/Quorvel/ZOLM"));
    EXPECT_EQ("keep", ReadWholeFile(elsewhereData + "/ZOLMDB.db"));
  }
  {  // No application-data folder: the folder step is skipped without a box.
    ui().boxes.clear();
    BuildCleanupFixture(home());
    ::unsetenv("XDG_DATA_HOME");
    ::setenv("HOME", (home().Root() + "/no-such-home").c_str(), 1);
    RunQuiet(0);
    EXPECT_EQ(std::vector<std::string>{}, Texts(ui().boxes));
    EXPECT_FALSE(Exists(home().Root() + "/no-such-home"));
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, "Software\\Quorvel\\ZOLM"));
  }
}

TEST_F(CleanupTest, LongDataFolderPathIsReportedWhole) {
  std::string folder = home().Root() + "/.";
  while (folder.size() < 400) folder += "/" + std::string(std::min<std::size_t>(90, 399 - folder.size()), 'd');
  ASSERT_EQ(400u, folder.size());
  ASSERT_EQ(0, MakeFolders(folder, 0700));
  ::setenv("XDG_DATA_HOME", folder.c_str(), 1);
  RunQuiet(1);
  ASSERT_EQ(1u, ui().boxes.size());
  EXPECT_EQ(folder + "/Quorvel/ZOLM" + kInvalidFolder, ui().boxes[0].text);
}

namespace {

// Records what the steps report, for a run in a child process.
class CRecordingReporter : public ICleanupReporter {
 public:
  bool Confirm(const std::string&) override { return false; }
  void ReportError(const std::string& text) override { texts.push_back(text); }
  void ReportDone(const std::string& text) override { texts.push_back(text); }
  std::vector<std::string> texts;
};

}  // namespace

// The machine key needs write access to the machine hive; without it its
// failure is shown with EACCES, named as a settings key that only an
// administrator can remove, and the other deletions are done.
TEST_F(CleanupTest, UnwritableMachineHiveIsReportedAndTheRestIsDone) {
  // The key is named as the settings store holds it, with the store's file.
  const auto machineError = [] {
    return "Software\\Quorvel\\ZOLM in " + RegHivePath(RegRoot::LocalMachine) +
           "\n\nSettings key could not be removed (error 0000000d: Permission denied)\n\nThese are "
           "the settings of all users: only an administrator can remove them.";
  };
  EXPECT_EQ(home().MachineHive(), RegHivePath(RegRoot::LocalMachine));
  const std::string machineFolder = home().Root() + "/machine";
  BuildCleanupFixture(home(), true);
  const std::string machineText = ReadWholeFile(home().MachineHive());

  const int code = RunUnprivileged(home().Root(), [&] {
    if (::chmod(machineFolder.c_str(), 0555) != 0 || ::chmod(home().MachineHive().c_str(), 0444) != 0)
      return 2;
    CRecordingReporter reporter;
    if (RunCleanup("-q", reporter) != 1) return 7;
    if (reporter.texts != std::vector<std::string>{machineError()}) {
      for (const std::string& t : reporter.texts) std::fprintf(stderr, "reported: %s\n", t.c_str());
      return 3;
    }
    HKEY key;
    if (RegOpenKey(HKEY_CURRENT_USER, "Software\\Quorvel\\ZOLM", key) != ENOENT) return 4;
    if (RegOpenKey(HKEY_CURRENT_USER, "Software\\Quorvel\\Quorvel Polar", key) != ENOENT) return 5;
    if (RegOpenKey(HKEY_LOCAL_MACHINE, "Software\\Quorvel\\ZOLM", key) != 0) return 6;
    return 0;
  });
  if (code != 77) {
    EXPECT_EQ(0, code);
    EXPECT_EQ(machineText, ReadWholeFile(home().MachineHive()));
    EXPECT_FALSE(Exists(home().DataHome() + "/Quorvel/ZOLM"));
  }

  // A machine hive whose folder cannot exist cannot be written either; this
  // holds for root too.
  ::chmod(machineFolder.c_str(), 0755);
  const std::string blocked = home().Root() + "/blocked";
  WriteTextFile(blocked, "a file, not a folder");
  ::setenv("ZOLM_MACHINE_HIVE", (blocked + "/machine.reg").c_str(), 1);
  for (const CleanupKey& key : CleanupKeys())
    if (key.root == RegRoot::CurrentUser) CreateKey(HKEY_CURRENT_USER, key.key);
  WriteTextFile(home().DataHome() + "/Quorvel/ZOLM/zolmdb.mdb", "legacy");
  ui().boxes.clear();
  RunQuiet(1);
  EXPECT_EQ(std::vector<std::string>{machineError()}, Texts(ui().boxes));
  EXPECT_EQ(blocked + "/machine.reg", RegHivePath(RegRoot::LocalMachine));
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, "Software\\Quorvel\\Settings"));
  EXPECT_FALSE(Exists(home().DataHome() + "/Quorvel/ZOLM/zolmdb.mdb"));
  if (code == 77) GTEST_SKIP() << "cannot drop root's privilege here; the read-only hive was not tried";
}

// What cannot be removed inside the data folder is named, as a file or a
// folder, and the rest of the folder still goes.
TEST_F(CleanupTest, AnEntryThatCannotBeRemovedIsNamedAndTheRestGoes) {
  const CCleanupFixture f = BuildCleanupFixture(home());
  const std::string locked = f.appData + "/Quorvel/ZOLM/kept";
  std::vector<std::string> texts;
  const int code = RunUnprivileged(home().Root(), [&] {
    if (::chmod(locked.c_str(), 0555) != 0) return 2;
    CRecordingReporter reporter;
    if (RunCleanup("-q", reporter) != 1) return 3;
    const std::vector<std::string> expected = {
        locked + "/ZOLMDB.db\n\nFile could not be removed (error 0000000d: Permission denied)"};
    if (reporter.texts != expected) {
      for (const std::string& t : reporter.texts) std::fprintf(stderr, "reported: %s\n", t.c_str());
      return 4;
    }
    return 0;
  });
  ::chmod(locked.c_str(), 0755);
  if (code == 77) GTEST_SKIP() << "cannot drop root's privilege here";
  EXPECT_EQ(0, code);
  EXPECT_TRUE(Exists(locked + "/ZOLMDB.db"));
  EXPECT_FALSE(Exists(f.diaryFile));
  EXPECT_FALSE(Exists(f.legacyFile));
  EXPECT_FALSE(Exists(f.backupFile));
}

// The built program, started as a user would start it, without a display.
TEST_F(CleanupTest, ProgramWithoutDisplayReportsOnStandardError) {
  const CCleanupFixture f = BuildCleanupFixture(home());
  const std::string userHive = ReadWholeFile(home().UserHive());

  // Not quiet: it cannot ask, so nothing goes.
  ProcessResult asked = RunCleanProgram({}, false);
  EXPECT_TRUE(asked.ended);
  EXPECT_EQ(0, asked.exitCode) << asked.errors;
  EXPECT_NE(std::string::npos, asked.errors.find("could not ask")) << asked.errors;
  EXPECT_EQ(userHive, ReadWholeFile(home().UserHive()));
  EXPECT_TRUE(Exists(f.legacyFile));

  ProcessResult quiet = RunCleanProgram({"-q"}, false);
  EXPECT_TRUE(quiet.ended);
  EXPECT_EQ(0, quiet.exitCode) << quiet.errors;
  EXPECT_EQ("", quiet.errors);
  EXPECT_FALSE(Exists(f.legacyFile));
  EXPECT_FALSE(Exists(f.diaryFile));
  EXPECT_FALSE(Exists(f.backupFile));
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, "Software\\Quorvel\\ZOLM"));
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, "Software\\Quorvel\\Settings"));
  EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, "Software\\Quorvel\\ZOLM"));
  EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, "Software\\Quorvel\\ZOLM2"));
  for (const std::string& file : f.namedFiles) EXPECT_TRUE(Exists(file)) << file;

  // Something that could not be removed: one line naming it, and exit 1.
  const std::string dotted = home().Root() + "/./data";
  ASSERT_EQ(0, MakeFolders(dotted, 0700));
  ::setenv("XDG_DATA_HOME", dotted.c_str(), 1);
  ProcessResult failed = RunCleanProgram({"-q"}, false);
  EXPECT_TRUE(failed.ended);
  EXPECT_EQ(1, failed.exitCode);
  EXPECT_EQ("Halvetra: " + dotted + "/Quorvel/ZOLM: Folder could not be removed (error 00000016: Invalid argument)\n",
            failed.errors);
}

// Run again on the home it cleaned, the built tool finds nothing of the
// program's: its note says there was nothing to remove rather than that
// everything was removed, and the run is a success. A run that would ask
// asks nothing and says the same in its closing box at once.
TEST_F(CleanupTest, ASecondRunSaysThereWasNothingToRemove) {
  const CCleanupFixture f = BuildCleanupFixture(home());
  const std::string backups = home().StateHome() + "/Quorvel/ZOLM/Backup";
  const std::string left = "Your own files (workout files and what you saved for your profiles) "
                           "were left in:\n" + f.ownFiles +
                           "\n\nBackups you saved in other folders were left there.";
  const std::string nothing = "There was nothing to remove: Halvetra's diary, its backups in " +
                              backups + " and its settings are not there.";
  const struct {
    const char* run;
    std::string note;
  } runs[] = {
      {"first", "Halvetra's diary with everything the program keeps in " + home().DataHome() +
                    "/Quorvel/ZOLM, its backups in " + backups + ", its settings in " + home().UserHive() +
                    " and " + home().MachineHive() + ", and what its web pages stored in " + home().DataHome() +
                    "/zolm and " + home().CacheHome() + "/zolm were removed."},
      {"second", nothing},
      {"third", nothing},
  };
  const std::string output = home().Root() + "/note.txt";
  for (const auto& r : runs) {
    SCOPED_TRACE(r.run);
    const ProcessResult run = RunCleanProgram({"-q"}, false, output);
    EXPECT_TRUE(run.ended);
    EXPECT_EQ(0, run.exitCode) << run.errors;
    EXPECT_EQ("", run.errors);
    // One line: each paragraph break and line break a blank.
    EXPECT_EQ("Halvetra: " + r.note +
                  " Your own files (workout files and what you saved for your profiles) were "
                  "left in: " + f.ownFiles + " Backups you saved in other folders were left there.\n",
              run.output);
  }

  // Asking, it asks nothing: the note comes at once.
  ui().QueueAnswer(IDOK);
  Run("", 0);
  ASSERT_EQ(1u, ui().boxes.size());
  EXPECT_EQ(nothing + "\n\n" + left, ui().boxes[0].text);
  EXPECT_EQ(MB_OK | MB_ICONINFORMATION, ui().boxes[0].flags);
}

// A quiet run under a display writes each failure on its stream as well as
// in its box.
TEST_F(CleanupTest, QuietRunEchoesEachFailureAsOneLine) {
  const std::string dotted = home().Root() + "/./data";
  ASSERT_EQ(0, MakeFolders(dotted, 0700));
  ::setenv("XDG_DATA_HOME", dotted.c_str(), 1);
  std::FILE* echo = std::tmpfile();
  ASSERT_NE(nullptr, echo);
  ui().QueueAnswer(IDOK);
  CUiCleanupReporter reporter(echo);
  EXPECT_EQ(1, RunCleanup("-q", reporter));
  std::rewind(echo);
  char line[8192] = {};
  ASSERT_NE(nullptr, std::fgets(line, sizeof line, echo));
  std::fclose(echo);
  EXPECT_EQ("Halvetra: " + dotted + "/Quorvel/ZOLM: Folder could not be removed (error 00000016: Invalid argument)\n",
            std::string(line));
  EXPECT_EQ(std::vector<std::string>{dotted + "/Quorvel/ZOLM" + kInvalidFolder}, Texts(ui().boxes));
}

// Asked to run while the viewer runs: no question, one error box that says
// which program to close, nothing removed, and the locks it took (its own
// and the diary's) held until the run's end. While another run of the tool
// holds its own lock, the box says that the clean-up tool runs already.
TEST_F(CleanupTest, WhileAProgramRunsNothingIsAskedOrRemoved) {
  struct CFakeLocks : IProgramLocks {
    std::vector<std::string> taken;
    bool Take(const std::string& lockName) override {
      if (lockName == "FileViewER") return false;
      taken.push_back(lockName);
      return true;
    }
  } locks;
  const CCleanupFixture f = BuildCleanupFixture(home());
  const std::string userHive = ReadWholeFile(home().UserHive());
  ui().QueueAnswer(IDOK);
  CUiCleanupReporter reporter;
  EXPECT_EQ(1, RunCleanup("", reporter, &locks));
  ASSERT_EQ(1u, ui().boxes.size());
  EXPECT_EQ("Quorvel Viewer is running. Close it first, then run the clean-up again: nothing was "
            "removed.",
            ui().boxes[0].text);
  EXPECT_EQ(static_cast<UINT>(MB_OK | MB_ICONERROR), ui().boxes[0].flags);
  EXPECT_EQ((std::vector<std::string>{"ZOLMClean", "ZOLM_Class"}), locks.taken);
  EXPECT_TRUE(Exists(f.diaryFile));
  EXPECT_TRUE(Exists(f.backupFile));
  EXPECT_EQ(userHive, ReadWholeFile(home().UserHive()));

  struct CCleanupRunning : IProgramLocks {
    bool Take(const std::string& lockName) override { return lockName != "ZOLMClean"; }
  } second;
  ui().boxes.clear();
  ui().QueueAnswer(IDOK);
  EXPECT_EQ(1, RunCleanup("", reporter, &second));
  ASSERT_EQ(1u, ui().boxes.size());
  EXPECT_EQ("Halvetra's clean-up tool is running already: answer its question, or wait until it has "
            "ended. This one removed nothing.",
            ui().boxes[0].text);
  EXPECT_TRUE(Exists(f.diaryFile));
}

// A diary that never made a backup and whose web view never showed a page:
// the question and the closing note name neither a backup folder nor a web
// view folder, only the diary's folder and the settings files that held its
// keys. The keys removed leave no empty key above them in either store,
// while a key holding something of another program's stays; the user's
// settings file, left holding nothing, goes with its lock file and its
// folder, and the next write makes them anew.
TEST_F(CleanupTest, NamesOnlyWhatExistsAndLeavesNoEmptyKeys) {
  WriteTextFile(home().DataHome() + "/Quorvel/ZOLM/ZOLMDB.db", "diary");
  EXPECT_EQ(0, RegSetDword(CreateKey(HKEY_CURRENT_USER, "Software\\Quorvel\\ZOLM"), "Version", 841));
  EXPECT_EQ(0, RegSetDword(CreateKey(HKEY_CURRENT_USER, "Software\\Quorvel\\Quorvel Viewer"), "Zoom", 2));
  EXPECT_EQ(0, RegSetDword(CreateKey(HKEY_CURRENT_USER,
                                     "Software\\Classes\\CLSID\\{962F9D94-A1CC-4554-8C52-171109EBF67E}"),
                           "", 1));
  EXPECT_EQ(0, RegSetString(CreateKey(HKEY_LOCAL_MACHINE, "Software\\Quorvel\\ZOLM"), "InstallDir", "/opt"));
  EXPECT_EQ(0, RegSetDword(CreateKey(HKEY_LOCAL_MACHINE, "Software\\Other"), "Keep", 1));
  const std::vector<std::string> emptyUser = {DumpRoot(HKEY_CURRENT_USER).front()};

  ui().QueueAnswer(IDYES);
  ui().QueueAnswer(IDOK);  // the closing note
  CUiCleanupReporter reporter;
  EXPECT_EQ(0, RunCleanup("", reporter));
  ASSERT_EQ(2u, ui().boxes.size());
  EXPECT_EQ(std::string::npos, ui().boxes[0].text.find("web pages")) << ui().boxes[0].text;
  for (const std::string& web : {home().DataHome() + "/zolm", home().CacheHome() + "/zolm"})
    EXPECT_EQ(std::string::npos, ui().boxes[0].text.find(web)) << ui().boxes[0].text;
  const std::string data = home().DataHome() + "/Quorvel/ZOLM";
  const std::string settings = home().UserHive() + " and " + home().MachineHive();
  EXPECT_EQ(std::string(kCleanupQuestion) + "\n\nThis removes the diary with everything the program keeps in " +
                data + " and its settings in " + settings +
                ".\n\nBackups you saved in other folders stay there.",
            ui().boxes[0].text);
  EXPECT_EQ("Halvetra's diary with everything the program keeps in " + data + " and its settings in " + settings +
                " were removed.\n\nBackups you saved in other folders were left there.",
            ui().boxes[1].text);
  EXPECT_EQ(emptyUser, DumpRoot(HKEY_CURRENT_USER));
  for (const std::string& gone : {home().UserHive(), home().UserHive() + ".lock", home().ConfigHome() + "/Quorvel"})
    EXPECT_FALSE(Exists(gone)) << gone;
  EXPECT_TRUE(Exists(home().ConfigHome()));
  EXPECT_EQ(0, RegSetDword(CreateKey(HKEY_CURRENT_USER, "Software\\Quorvel\\ZOLM"), "Version", 842));
  EXPECT_NE(std::string::npos, ReadWholeFile(home().UserHive()).find("Version")) << ReadWholeFile(home().UserHive());
  EXPECT_TRUE(Exists(home().UserHive() + ".lock"));
  const std::vector<std::string> machine = DumpRoot(HKEY_LOCAL_MACHINE);
  EXPECT_EQ(machine.end(), std::find_if(machine.begin(), machine.end(), [](const std::string& line) {
              return line.find("Quorvel") != std::string::npos;
            }));
  EXPECT_TRUE(KeyExists(HKEY_LOCAL_MACHINE, "Software\\Other"));
}

// The sync commands register the sync program to start with the session, a
// value in a key that holds other programs' values too: the clean-up takes
// the value, and the keys above it only where nothing else is left in them.
TEST_F(CleanupTest, TheSyncProgramsStartValueGoesAndOtherProgramsValuesStay) {
  const char* const run = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
  for (const bool other : {false, true}) {
    SCOPED_TRACE(other ? "beside another program's value" : "alone");
    EXPECT_EQ(0, RegSetDword(CreateKey(HKEY_CURRENT_USER, "Software\\Quorvel\\ZOLM"), "Version", 841));
    EXPECT_EQ(0, RegSetString(CreateKey(HKEY_CURRENT_USER, run), "Quorvel Tandrel", "\"/opt/ZOLMTandrel\""));
    if (other) {
      EXPECT_EQ(0, RegSetString(CreateKey(HKEY_CURRENT_USER, run), "Other", "/usr/bin/other"));
    }
    const std::vector<std::string> emptyUser = {DumpRoot(HKEY_CURRENT_USER).front()};
    ui().boxes.clear();
    RunQuiet(0);
    EXPECT_TRUE(ui().boxes.empty());
    HKEY key;
    if (other) {
      ASSERT_EQ(0, RegOpenKey(HKEY_CURRENT_USER, run, key));
      std::string value;
      EXPECT_EQ(RegRead::Ok, RegGetString(key, "Other", value));
      EXPECT_NE(RegRead::Ok, RegGetString(key, "Quorvel Tandrel", value));
    } else {
      EXPECT_EQ(emptyUser, DumpRoot(HKEY_CURRENT_USER));
      EXPECT_EQ(std::string::npos, ReadWholeFile(home().UserHive()).find("Software"))
          << ReadWholeFile(home().UserHive());
    }
  }
}
