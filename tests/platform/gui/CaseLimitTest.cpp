// The GUI test programs' main (tests/support/gui_main.cpp) ends a case that
// runs past its limit: the program ends, failed, with the case's name and
// the main thread's stack, however the main thread is blocked.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <future>
#include <string>

#include "tests/support/ChildProgram.h"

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
