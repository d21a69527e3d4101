// Opening a file with the desktop's program: a real xdg-open stand-in on
// PATH that waits for the test's word through a FIFO, so the test sees the
// busy cursor while it works and the report once it has ended.
#include "controls/DefaultOpener.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/GuiPump.h"
#include "tests/support/TestEnv.h"

namespace {

class DefaultOpenerTest : public ZolmTest {
 protected:
  void SetUp() override {
    ZolmTest::SetUp();
    const char* path = std::getenv("PATH");
    savedPath_ = path ? path : "";
    bin_ = home().Root() + "/bin";
    ::mkdir(bin_.c_str(), 0700);
    fifo_ = home().Root() + "/go";
    ASSERT_EQ(0, ::mkfifo(fifo_.c_str(), 0600));
    // Ends with the status the test writes into the FIFO.
    std::ofstream script(bin_ + "/xdg-open");
    script << "#!/bin/sh\nread status < '" << fifo_ << "'\nexit \"$status\"\n";
    script.close();
    ::chmod((bin_ + "/xdg-open").c_str(), 0700);
    ::setenv("PATH", (bin_ + ":" + savedPath_).c_str(), 1);
  }
  void TearDown() override {
    ::setenv("PATH", savedPath_.c_str(), 1);
    ZolmTest::TearDown();
  }
  void Finish(int status) {
    std::ofstream go(fifo_);
    go << status << "\n";
  }

  std::string savedPath_, bin_, fifo_;
};

TEST_F(DefaultOpenerTest, BusyWhileTheOpenerLooksThenReportsItsFailure) {
  for (int status : {3, 0, 4}) {
    SCOPED_TRACE(status);
    std::vector<int> failures;
    ASSERT_TRUE(OpenWithDefaultProgram(home().Root() + "/file.csv", [&](int s) { failures.push_back(s); }));
    EXPECT_EQ(1, ui().waitCursorDepth);  // still looking
    EXPECT_TRUE(failures.empty());
    Finish(status);
    ASSERT_TRUE(PumpUntil([&] { return ui().waitCursorDepth == 0; }, std::chrono::seconds(10)));
    PumpIdle();
    EXPECT_EQ(status == 0 ? std::vector<int>{} : std::vector<int>{status}, failures);
  }
}

TEST_F(DefaultOpenerTest, NoOpenerIsToldAtOnce) {
  ::setenv("PATH", (home().Root() + "/nothing").c_str(), 1);
  int error = 0;
  EXPECT_FALSE(OpenWithDefaultProgram(home().Root() + "/file.csv", [](int) { ADD_FAILURE(); }, &error));
  EXPECT_EQ(ENOENT, error);
  EXPECT_EQ(0, ui().waitCursorDepth);
}

}  // namespace
