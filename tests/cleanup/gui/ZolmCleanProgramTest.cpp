// The built ZOLMClean under a display: quiet, with everything it removes
// present, it shows no box (a box would wait for an answer and the run
// would be killed), removes it all and ends with 0. Asking, it holds its
// question open while the built diary and viewer are started.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "cleanup/CleanupTool.h"
#include "platform/gui/SingleInstance.h"
#include "shell/frame/ProgramInfo.h"
#include "tests/cleanup/CleanupFixture.h"
#include "tests/support/ChildProgram.h"
#include "tests/support/GuiPump.h"
#include "tests/support/OtherProcessWindows.h"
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

namespace {

// Every file and folder below the home, with its size: what a program
// writes shows here.
std::vector<std::string> HomeListing(const std::string& root) {
  std::vector<std::string> listing;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    std::error_code ec;
    const auto size = entry.is_regular_file(ec) ? entry.file_size(ec) : 0;
    listing.push_back(entry.path().string() + " " + std::to_string(size));
  }
  std::sort(listing.begin(), listing.end());
  return listing;
}

}  // namespace

// While the built tool holds its question open, the built viewer and diary
// say that the clean-up tool runs (in a box and on standard error), start
// no window and write nothing; a second run of the tool says the same of
// itself. Return on the question then keeps everything.
TEST_F(ZolmCleanProgramTest, ProgramsStartedWhileTheQuestionIsOpenSayTheCleanUpRuns) {
  using namespace std::chrono_literals;
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
  EXPECT_STREQ(kCleanupToolLockName, kCleanupLockName);
  const CCleanupFixture f = BuildCleanupFixture(home());
  COtherProcessWindows windows;
  CChildProgram clean({.program = ZOLM_CLEAN_PROGRAM, .captureErrors = true});
  ASSERT_TRUE(clean.Started());
  unsigned long question = 0;
  ASSERT_TRUE(PumpUntil([&] { return (question = windows.MessageBoxOf(clean.Pid())) != 0 || !clean.Running(); },
                        60s));
  ASSERT_NE(0ul, question) << clean.Errors();
  const std::string userHive = ReadWholeFile(home().UserHive());
  const std::string machineHive = ReadWholeFile(home().MachineHive());
  const std::vector<std::string> listing = HomeListing(home().Root());

  const struct {
    const char* name;
    const char* program;
    const char* says;
  } starts[] = {
      {"viewer", ZOLM_VIEWER_PROGRAM,
       "ZOLMviewer: Halvetra's clean-up tool (ZOLMClean) is running: it removes the viewer's settings"},
      {"diary", ZOLM_PROGRAM,
       "zolm: the start ended without a window: Halvetra's clean-up tool (ZOLMClean) is running: it "
       "removes Halvetra's diary, its backups and its settings, so Halvetra does not start now."},
  };
  for (const auto& s : starts) {
    SCOPED_TRACE(s.name);
    CChildProgram program({.program = s.program, .captureErrors = true});
    ASSERT_TRUE(program.Started());
    unsigned long box = 0;
    EXPECT_TRUE(PumpUntil([&] { return (box = windows.MessageBoxOf(program.Pid())) != 0 || !program.Running(); },
                          60s));
    ASSERT_NE(0ul, box) << "no box: " << program.Errors();
    ASSERT_TRUE(windows.PressReturn(box));
    // A start refused ends with a failure status.
    EXPECT_EQ(1, program.Wait(60s)) << "still running after the box, or no failure status";
    EXPECT_NE(std::string::npos, program.Errors().find(s.says)) << program.Errors();
  }
  const ProcessResult second = RunCleanProgram({"-q"}, false);
  EXPECT_EQ(1, second.exitCode);
  EXPECT_EQ(std::string("Halvetra: ") + kCleanupAlreadyRunning + "\n", second.errors);

  EXPECT_EQ(userHive, ReadWholeFile(home().UserHive()));
  EXPECT_EQ(machineHive, ReadWholeFile(home().MachineHive()));
  EXPECT_EQ(listing, HomeListing(home().Root()));

  // Return answers the question No: everything stays.
  ASSERT_TRUE(windows.PressReturn(question));
  EXPECT_EQ(0, clean.Wait(60s)) << clean.Errors();
  EXPECT_TRUE(Exists(f.diaryFile));
  EXPECT_TRUE(Exists(f.backupFile));
  EXPECT_EQ(userHive, ReadWholeFile(home().UserHive()));
}
