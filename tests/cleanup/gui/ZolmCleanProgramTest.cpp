// The built ZOLMClean under a display: quiet, with everything it removes
// present, it shows no box (a box would wait for an answer and the run
// would be killed), removes it all and ends with 0.
#include <gtest/gtest.h>

#include <cstdlib>

#include "cleanup/CleanupTool.h"
#include "tests/cleanup/CleanupFixture.h"
#include "tests/support/TestEnv.h"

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
