/*
 * Drives RunProgramAndWait with real /bin/sh children, then with a hook in place of the launcher.
 * The return value says whether the program started, while the exit status and errno come back
 * through pointers. The hook is shared state, so it has to be cleared before later calls reach the
 * real launcher again.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <string>
#include <vector>

#include "platform/Launcher.h"
#include "tests/support/TestEnv.h"

class RunProgram : public ZolmTest {};

TEST_F(RunProgram, WaitsAndReportsTheExitStatus) {
  struct Case {
    std::vector<std::string> args;
    int status;
  };
  // In the last row $$ is the shell's own pid, so the shell dies of SIGTERM, signal 15, and the
  // expected status is 128 + 15 = 143.
  const Case cases[] = {
      {{"-c", "exit 0"}, 0},
      {{"-c", "exit 3"}, 3},
      {{"-c", "exit 255"}, 255},
      {{"-c", "kill -TERM $$"}, 128 + 15},
  };
  for (const Case& c : cases) {
    // Neither start value is an expected result, so an output left unwritten fails the checks.
    int status = -1, error = -1;
    ASSERT_TRUE(RunProgramAndWait("/bin/sh", c.args, &status, &error)) << c.args[1];
    EXPECT_EQ(status, c.status) << c.args[1];
    EXPECT_EQ(error, 0);
  }
}

// With SIGCHLD ignored the kernel reaps the child itself, so its status is
// lost: that must not read as a success.
TEST_F(RunProgram, ALostExitStatusIsNotZero) {
  struct sigaction ignore {}, old {};
  ignore.sa_handler = SIG_IGN;
  ASSERT_EQ(0, sigaction(SIGCHLD, &ignore, &old));
  int status = 0;
  const bool started = RunProgramAndWait("/bin/sh", {"-c", "exit 0"}, &status);
  // The disposition is process-wide, so it is put back before the results are checked.
  sigaction(SIGCHLD, &old, nullptr);
  EXPECT_TRUE(started);
  EXPECT_EQ(status, -1);
}

TEST_F(RunProgram, AProgramThatCannotStartGivesFalseAndTheErrno) {
  int status = -1, error = 0;
  EXPECT_FALSE(RunProgramAndWait("/nonexistent/program", {}, &status, &error));
  EXPECT_EQ(error, ENOENT);
  EXPECT_FALSE(RunProgramAndWait("", {}, nullptr, &error));
  EXPECT_EQ(error, ENOENT);
}

TEST_F(RunProgram, TheFakeRecordsAndAnswersUntilTheLauncherIsRestored) {
  std::vector<std::string> seen;
  SetRunHookForTest([&seen](const std::string& program, const std::vector<std::string>& args,
                            int* exitStatus, int*) {
    seen.push_back(program);
    seen.insert(seen.end(), args.begin(), args.end());
    *exitStatus = 7;
    return true;
  });
  int status = 0;
  // This path does not exist, so true can only come from the hook.
  EXPECT_TRUE(RunProgramAndWait("/nonexistent/program", {"x"}, &status));
  EXPECT_EQ(status, 7);
  EXPECT_EQ(seen, (std::vector<std::string>{"/nonexistent/program", "x"}));
  // Restoring the real launcher (as every test's tear-down does) restores
  // both forms.
  SetLaunchHookForTest({});
  EXPECT_FALSE(RunProgramAndWait("/nonexistent/program", {}, &status));
}
