// The GUI test programs' main (tests/support/gui_main.cpp) ends a case that
// runs past its limit: the program ends, failed, with the case's name and
// the main thread's stack, however the main thread is blocked. The script
// that runs them (tests/support/own-display.sh) runs a group that hung no
// second time.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <future>
#include <sstream>
#include <string>

#include "tests/support/ChildProgram.h"
#include "tests/support/TestEnv.h"

// Waits for an answer nobody gives, as a case does that joins a worker
// waiting on a question the case never answers. Out of line, so that the
// stack names it.
__attribute__((noinline)) void WaitForAnAnswerThatNeverComes() {
  std::promise<int> answer;
  answer.get_future().wait();
}

// Run only by the case below, in a program of its own given a limit of one
// second; never in the suite (a disabled case), and even when asked for,
// not without that limit.
TEST(CaseLimit, DISABLED_WaitsForAnAnswerThatNeverComes) {
  if (std::getenv("ZOLM_CASE_LIMIT_SECONDS") == nullptr) GTEST_SKIP() << "hangs until its limit";
  WaitForAnAnswerThatNeverComes();
}

TEST(CaseLimit, EndsACaseRunningPastItWithItsNameAndTheMainThreadsStack) {
  char program[PATH_MAX] = {};
  ASSERT_GT(::readlink("/proc/self/exe", program, sizeof program - 1), 0);
  SChildLaunch launch;
  launch.program = program;
  launch.args = {"--gtest_also_run_disabled_tests",
                 "--gtest_filter=CaseLimit.DISABLED_WaitsForAnAnswerThatNeverComes"};
  launch.env = {"ZOLM_CASE_LIMIT_SECONDS=1", "GTEST_TOTAL_SHARDS", "GTEST_SHARD_INDEX", "ZOLM_GUI_TRACE"};
  launch.captureErrors = true;
  CChildProgram child(launch);
  ASSERT_TRUE(child.Started()) << child.StartError();
  // The program's start, one second of the case, and the stack: far less
  // than a minute, even on a busy machine.
  const int status = child.Wait(std::chrono::seconds(60));
  if (status < 0) child.Kill();
  EXPECT_EQ(1, status);
  const std::string& errors = child.Errors();
  const size_t named =
      errors.find("gui_main: a case ran past its limit of 1 s: CaseLimit.DISABLED_WaitsForAnAnswerThatNeverComes\n");
  const size_t stack = errors.find("gui_main: the main thread's stack:\n");
  EXPECT_NE(std::string::npos, named) << errors;
  ASSERT_NE(std::string::npos, stack) << errors;
  EXPECT_LT(named, stack);
  // The wait the case is blocked in, then the case that called it.
  const size_t wait = errors.find(" WaitForAnAnswerThatNeverComes() at ", stack);
  const size_t body = errors.find(" CaseLimit_DISABLED_WaitsForAnAnswerThatNeverComes_Test::TestBody() at ", stack);
  ASSERT_NE(std::string::npos, wait) << errors;
  ASSERT_NE(std::string::npos, body) << errors;
  EXPECT_LT(wait, body);
  // Named with its own file and line, from the program's debug information.
  EXPECT_NE(std::string::npos, errors.find("CaseLimitTest.cpp:", wait)) << errors;
}

// A group whose run without names ended with a leak report runs once more
// with names; a leak there is looked for case by case, each case run alone.
// A case past its limit in that second run is no leak: the group ends there,
// failed, instead of running each case again (the hanging one too, each for
// up to its limit, their output unseen) until the test's own time ran out.
using OwnDisplayTest = ZolmTest;
TEST_F(OwnDisplayTest, LooksForLeaksCaseByCaseOnlyAfterALeak) {
  struct SRow {
    const char* second;          // how the run with names ends
    int status;                  // the script's exit status
    const char* runs;            // the program's runs, one line each
    const char* named;           // a line the script writes, or ""
  };
  const SRow rows[] = {
      {"hang", 1,
       "--gtest_filter=Fake.Hangs:Fake.Leaks\n--gtest_filter=Fake.Hangs:Fake.Leaks\n", ""},
      {"leak", 86,
       "--gtest_filter=Fake.Hangs:Fake.Leaks\n--gtest_filter=Fake.Hangs:Fake.Leaks\n"
       "--gtest_filter=Fake.Hangs\n--gtest_filter=Fake.Leaks\n",
       "own-display: Fake.Leaks leaks (alone, it ends with a leak report)\n"},
  };
  for (const SRow& row : rows) {
    SCOPED_TRACE(row.second);
    const std::string runs = home().Root() + "/runs-" + row.second;
    SChildLaunch launch;
    launch.program = std::string(ZOLM_SOURCE_DIR) + "/tests/support/own-display.sh";
    launch.args = {std::string(ZOLM_SOURCE_DIR) + "/tests/data/support/leaks-then-hangs.sh",
                   "--gtest_filter=Fake.Hangs:Fake.Leaks"};
    // A server of its own: not one of the pool's, which this program's
    // group may hold.
    launch.env = {"ZOLM_DISPLAY_POOL", "ZOLM_XVFB_SCREEN", "ZOLM_GUI_TRACE", "LSAN_OPTIONS",
                  "ASAN_OPTIONS=detect_leaks=1", "FAKE_RUNS=" + runs, std::string("FAKE_SECOND=") + row.second};
    launch.captureErrors = true;
    CChildProgram script(launch);
    ASSERT_TRUE(script.Started()) << script.StartError();
    EXPECT_EQ(row.status, script.Wait(std::chrono::seconds(60))) << script.Errors();
    std::ifstream file(runs);
    std::stringstream ran;
    ran << file.rdbuf();
    EXPECT_EQ(row.runs, ran.str());
    EXPECT_NE(std::string::npos, script.Errors().find(row.named)) << script.Errors();
  }
}
