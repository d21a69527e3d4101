// The built ZOLMClean under a display: quiet, with everything it removes
// present, it shows no box (a box would wait for an answer and the run
// would be killed), removes it all and ends with 0.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "cleanup/CleanupTool.h"
#include "platform/gui/SingleInstance.h"
#include "shell/frame/ProgramInfo.h"
#include "tests/cleanup/CleanupFixture.h"
#include "tests/support/TestEnv.h"
#include "viewer/gui/ViewerApp.h"

using namespace cleanup_test;

class ZolmCleanProgramTest : public ZolmTest {};

TEST_F(ZolmCleanProgramTest, QuietRunUnderADisplayShowsNoBoxAndRemovesAll) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display";
  const CCleanupFixture f = BuildCleanupFixture(home(), true);
  for (const CleanupKey& key : CleanupKeys())
    ASSERT_TRUE(KeyExists(key.root == RegRoot::LocalMachine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER,
                          key.key))
        << key.messageName;

  const ProcessResult run = RunCleanProgram({"-q"}, true);
  EXPECT_TRUE(run.ended) << "still running: a box was left waiting";
  EXPECT_EQ(0, run.exitCode) << run.errors;
  EXPECT_EQ(std::string::npos, run.errors.find("File could not be removed")) << run.errors;

  EXPECT_FALSE(Exists(f.legacyFile));
  for (const CleanupKey& key : CleanupKeys())
    EXPECT_FALSE(KeyExists(key.root == RegRoot::LocalMachine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER,
                           key.key))
        << key.messageName;
  EXPECT_FALSE(Exists(f.diaryFile));
  EXPECT_FALSE(Exists(f.backupFile));
  for (const std::string& file : f.namedFiles) EXPECT_TRUE(Exists(file)) << file;
}

// Quiet, with something that cannot be removed: the failure and the closing
// note are printed, no box waits, and the run ends with 1.
TEST_F(ZolmCleanProgramTest, QuietRunThatFailsPrintsAndEndsWithoutABox) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display";
  BuildCleanupFixture(home());
  const std::string dotted = home().Root() + "/./data";
  ASSERT_EQ(0, MakeFolders(dotted, 0700));
  ::setenv("XDG_DATA_HOME", dotted.c_str(), 1);
  const ProcessResult run = RunCleanProgram({"-q"}, true);
  EXPECT_TRUE(run.ended) << "still running: a box was left waiting";
  EXPECT_EQ(1, run.exitCode);
  EXPECT_EQ("Halvetra: " + dotted +
                "/Quorvel/ZOLM: Folder could not be removed (error 00000016: Invalid argument)\n",
            run.errors);
}

// While the diary or the viewer runs (its own single-instance lock held by
// a live process), nothing goes: one line names the program to close and
// the run ends with 1. Once the program has ended, leaving its lock behind
// as a crash does, the same run removes everything.
TEST_F(ZolmCleanProgramTest, NothingGoesWhileTheDiaryOrTheViewerRuns) {
  const CCleanupFixture f = BuildCleanupFixture(home());
  const std::string userHive = ReadWholeFile(home().UserHive());
  const std::string diaryLock = CSingleInstance(kMainWindowClass).LockPath();
  const std::string viewerLock = CSingleInstance(viewer::kViewerWindowClass).LockPath();
  const struct {
    const char* name;
    std::vector<std::string> locks;
    const char* line;
  } cases[] = {
      {"the diary", {diaryLock},
       "Halvetra: Halvetra is running. Close it first, then run the clean-up again: nothing was "
       "removed.\n"},
      {"the viewer", {viewerLock},
       "Halvetra: Quorvel Viewer is running. Close it first, then run the clean-up again: nothing "
       "was removed.\n"},
      {"both", {diaryLock, viewerLock},
       "Halvetra: Halvetra and Quorvel Viewer are running. Close them first, then run the "
       "clean-up again: nothing was removed.\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::unique_ptr<CLockHolder>> running;
    for (const std::string& lock : c.locks) {
      running.push_back(std::make_unique<CLockHolder>(lock));
      ASSERT_TRUE(running.back()->ok()) << lock;
    }
    const ProcessResult run = RunCleanProgram({"-q"}, false);
    EXPECT_TRUE(run.ended);
    EXPECT_EQ(1, run.exitCode);
    EXPECT_EQ(c.line, run.errors);
    EXPECT_TRUE(Exists(f.diaryFile));
    EXPECT_TRUE(Exists(f.legacyFile));
    EXPECT_TRUE(Exists(f.backupFile));
    EXPECT_EQ(userHive, ReadWholeFile(home().UserHive()));
    // The last started first: each holder also keeps the pipes of those
    // started before it, whose ends would otherwise wait for it.
    while (!running.empty()) running.pop_back();
    for (const std::string& lock : c.locks) ::unlink(lock.c_str());
  }

  // The diary has ended, its lock still there.
  { CLockHolder ended(diaryLock); }
  ASSERT_TRUE(Exists(diaryLock));
  const ProcessResult run = RunCleanProgram({"-q"}, false);
  EXPECT_EQ(0, run.exitCode) << run.errors;
  EXPECT_EQ("", run.errors);
  EXPECT_FALSE(Exists(f.diaryFile));
  EXPECT_FALSE(Exists(f.backupFile));
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, "Software\\Quorvel\\ZOLM"));
}
