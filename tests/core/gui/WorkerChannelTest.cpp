// The worker channel: notices in order on the UI thread, the end notice
// after the work, questions answered by the UI thread, and a shutdown that
// frees a worker waiting for an answer.
#include <gtest/gtest.h>
#include <wx/thread.h>

#include <atomic>
#include <string>
#include <vector>

#include "core/gui/WorkerChannel.h"
#include "tests/support/GuiPump.h"
#include "tests/support/TestEnv.h"

namespace {

// The start failure is a static switch shared by all channels, so it is put back after every test;
// left on, it would make Start fail in the tests that follow.
class WorkerChannelTest : public ZolmTest {
 protected:
  void TearDown() override {
    CWorkerChannel::SetStartFailureForTest(false);
    ZolmTest::TearDown();
  }
};

TEST_F(WorkerChannelTest, NoticesRunInOrderOnTheUiThreadAndTheEndComesLast) {
  CWorkerChannel channel;
  std::vector<std::string> seen;  // written on the UI thread only
  bool allOnUiThread = true;
  auto note = [&](std::string what) {
    allOnUiThread = allOnUiThread && wxIsMainThread();
    seen.push_back(std::move(what));
  };
  ASSERT_TRUE(channel.Start(
      [&](CWorkerChannel& c) {
        // The counter is captured by value because a notice runs later on the UI thread, when the
        // loop has moved on.
        for (int i = 0; i < 3; ++i) c.Post([&note, i] { note("file " + std::to_string(i)); });
      },
      [&] { note("end"); }));
  // Four entries are due, three notices and the end. They run on this thread, so it has to pump
  // its queue while it waits.
  ASSERT_TRUE(PumpUntil([&] { return seen.size() == 4; }, kWorkLimit));
  channel.Join();
  EXPECT_EQ((std::vector<std::string>{"file 0", "file 1", "file 2", "end"}), seen);
  EXPECT_TRUE(allOnUiThread);
}

TEST_F(WorkerChannelTest, OneWorkerAtATime) {
  CWorkerChannel channel;
  std::atomic<bool> go{false};
  // The worker spins until go is set, which guarantees that the second Start meets a running one.
  ASSERT_TRUE(channel.Start([&](CWorkerChannel&) {
    while (!go) wxMilliSleep(1);
  }));
  bool secondRan = false;
  EXPECT_FALSE(channel.Start([&](CWorkerChannel&) { secondRan = true; }));
  go = true;
  channel.Join();
  EXPECT_FALSE(secondRan);
}

TEST_F(WorkerChannelTest, QuestionsAreAnsweredByTheUiThread) {
  CWorkerChannel channel;
  std::vector<std::string> asked;
  channel.SetQuestionHandler([&](const std::string& text, UINT type) {
    EXPECT_TRUE(wxIsMainThread());
    asked.push_back(text);
    // The answer depends on the question's type, so the two results differ and a mix-up between
    // them would show.
    return type == MB_YESNO ? IDNO : IDRETRY;
  });
  std::atomic<int> first{0}, second{0};
  std::atomic<bool> done{false};
  ASSERT_TRUE(channel.Start([&](CWorkerChannel& c) {
    first = c.Ask("Overwrite?", MB_YESNO);
    second = c.Ask("Retry?", MB_RETRYCANCEL);
    done = true;
  }));
  // Ask holds the worker until this thread has answered, hence the pumping before the Join.
  ASSERT_TRUE(PumpUntil([&] { return done.load(); }, kWorkLimit));
  channel.Join();
  EXPECT_EQ(IDNO, first.load());
  EXPECT_EQ(IDRETRY, second.load());
  EXPECT_EQ((std::vector<std::string>{"Overwrite?", "Retry?"}), asked);
}

TEST_F(WorkerChannelTest, ShutdownAnswersAWaitingQuestionAndDropsLaterNotices) {
  // These live outside the block so that they outlast the channel and can still be checked after
  // it is gone.
  std::atomic<int> answer{0};
  std::atomic<bool> asking{false};
  int handled = 0;
  int notices = 0;
  {
    CWorkerChannel channel;
    channel.SetQuestionHandler([&](const std::string&, UINT) { return ++handled, IDYES; });
    ASSERT_TRUE(channel.Start([&](CWorkerChannel& c) {
      // Set just before Ask, so Shutdown may come slightly ahead of the question; IDCANCEL is
      // expected either way.
      asking = true;
      answer = c.Ask("Anyone?", MB_YESNO);
      c.Post([&] { ++notices; });
      EXPECT_EQ(IDCANCEL, c.Ask("Still there?", MB_YESNO));
    }));
    while (!asking) wxMilliSleep(1);
    channel.Shutdown();  // without running the UI's queue: would hang if unanswered
    EXPECT_EQ(IDCANCEL, answer.load());
  }
  // Gives a notice left in the queue the chance to run, so that the zero counts mean something.
  for (int i = 0; i < 5; ++i) wxYield();
  EXPECT_EQ(0, handled);
  EXPECT_EQ(0, notices);
}

TEST_F(WorkerChannelTest, AStartFailureRunsNothing) {
  CWorkerChannel::SetStartFailureForTest(true);
  CWorkerChannel channel;
  bool ran = false;
  // The work and the end notice set the same flag, so neither may run.
  EXPECT_FALSE(channel.Start([&](CWorkerChannel&) { ran = true; }, [&] { ran = true; }));
  for (int i = 0; i < 3; ++i) wxYield();
  EXPECT_FALSE(ran);
}

}  // namespace
