#include "platform/gui/SingleInstance.h"

#include <gtest/gtest.h>
#include <wx/evtloop.h>

#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "tests/support/ChildProgram.h"
#include "tests/support/GuiPump.h"
#include "tests/support/TestEnv.h"

namespace {

class SingleInstanceTest : public ZolmTest {
 protected:
  // The endpoint's socket events are dispatched while a client waits only
  // when an event loop is active, as in the program.
  wxEventLoop loop_;
  wxEventLoopActivator activate_{&loop_};

};

// A pid that no process has any more.
pid_t DeadPid() {
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(0);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return pid;
}

TEST_F(SingleInstanceTest, LockLeftByADeadProcessDoesNotStopAStart) {
  CSingleInstance first("ZOLM_Class", home().RuntimeDir());
  // The lock file as a crashed instance leaves it: its pid, mode 0600.
  const int fd = ::open(first.LockPath().c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
  ASSERT_GE(fd, 0);
  const std::string pid = std::to_string(DeadPid());
  ASSERT_EQ(::write(fd, pid.data(), pid.size()), static_cast<ssize_t>(pid.size()));
  ::close(fd);
  // A socket file left beside it does not stop listening either.
  std::FILE* stale = std::fopen(first.SocketPath().c_str(), "w");
  ASSERT_NE(stale, nullptr);
  std::fclose(stale);

  EXPECT_TRUE(first.Acquire());
  EXPECT_FALSE(first.IsAnotherRunning());
  EXPECT_TRUE(first.Listen([](const std::string&) {}));
}

TEST_F(SingleInstanceTest, LockOfALiveInstanceStopsAStart) {
  CSingleInstance second("ZOLM_Class", home().RuntimeDir());
  CLockHolder first(second.LockPath());
  ASSERT_TRUE(first.ok());
  EXPECT_FALSE(second.Acquire());
  EXPECT_TRUE(second.IsAnotherRunning());
  EXPECT_FALSE(second.Listen([](const std::string&) {}));  // the lock is not its own
}

TEST_F(SingleInstanceTest, RequestsReachTheFirstInstancesHandler) {
  CSingleInstance first("ZOLM_Class", home().RuntimeDir());
  ASSERT_TRUE(first.Acquire());
  std::vector<std::string> received;
  ASSERT_TRUE(first.Listen([&](const std::string& r) { received.push_back(r); }));

  // The second start's side (its lock check is the case above).
  CSingleInstance second("ZOLM_Class", home().RuntimeDir());
  // Names go through as they are; the listener decides what it knows.
  ASSERT_TRUE(second.SendRequest("no-such-request", 3, 10));
  ASSERT_TRUE(second.SendRequest(kShowRequest, 3, 10));
  EXPECT_EQ(second.LastAttempts(), 1);
  ASSERT_TRUE(PumpUntil([&] { return received.size() == 2; }));
  EXPECT_EQ(received, (std::vector<std::string>{"no-such-request", "show"}));
}

TEST_F(SingleInstanceTest, FirstInstanceNotYetListening) {
  CSingleInstance first("ZOLM_Class", home().RuntimeDir());
  ASSERT_TRUE(first.Acquire());
  CSingleInstance second("ZOLM_Class", home().RuntimeDir());

  // Never listening: a few brief tries, then the start gives up quietly.
  EXPECT_FALSE(second.SendRequest(kShowRequest, 3, 10));
  EXPECT_EQ(second.LastAttempts(), 3);

  // Listening from the second try on: the retry delivers the request.
  std::vector<std::string> received;
  second.SetRetryHookForTest([&](int attempt) {
    if (attempt == 1) first.Listen([&](const std::string& r) { received.push_back(r); });
  });
  EXPECT_TRUE(second.SendRequest(kShowRequest, 5, 10));
  EXPECT_EQ(second.LastAttempts(), 2);
  ASSERT_TRUE(PumpUntil([&] { return !received.empty(); }));
  EXPECT_EQ(received, std::vector<std::string>{"show"});
}

TEST_F(SingleInstanceTest, DataBlocksAreTakenAndHandledOnceEach) {
  // (That the sender is answered before the handler runs, so a window the
  // handler shows never holds a sender, is seen with two programs in
  // ViewerProgramTest: one process answers its own request while waiting.)
  CSingleInstance first("ZOLM_Class", home().RuntimeDir());
  ASSERT_TRUE(first.Acquire());
  std::vector<std::vector<std::uint8_t>> received;
  first.SetDataHandler([&](const std::vector<std::uint8_t>& bytes) { received.push_back(bytes); });
  ASSERT_TRUE(first.Listen([](const std::string&) {}));

  CSingleInstance second("ZOLM_Class", home().RuntimeDir());
  bool accepted = false;
  ASSERT_TRUE(second.SendData({'a', 'b', 0, 'c'}, accepted, 3, 10));
  EXPECT_TRUE(accepted);
  ASSERT_TRUE(PumpUntil([&] { return !received.empty(); }));
  EXPECT_EQ(received, (std::vector<std::vector<std::uint8_t>>{{'a', 'b', 0, 'c'}}));

  // Without a handler the block is refused.
  first.SetDataHandler(nullptr);
  ASSERT_TRUE(first.Listen([](const std::string&) {}));
  ASSERT_TRUE(second.SendData({'x'}, accepted, 3, 10));
  EXPECT_FALSE(accepted);
  EXPECT_EQ(1u, received.size());
}

TEST_F(SingleInstanceTest, FolderIsPrivateAndPerUser) {
  CSingleInstance inRuntime("ZOLM_Class");
  EXPECT_EQ(inRuntime.Folder(), home().RuntimeDir());
  EXPECT_NE(inRuntime.LockPath().find("ZOLM_Class-"), std::string::npos);

  // A runtime folder open to others is not used, and not changed either.
  ASSERT_EQ(::chmod(home().RuntimeDir().c_str(), 0755), 0);
  EXPECT_NE(CSingleInstance::DefaultFolder(), home().RuntimeDir());
  struct stat runtime {};
  ASSERT_EQ(::stat(home().RuntimeDir().c_str(), &runtime), 0);
  EXPECT_EQ(runtime.st_mode & 0777, 0755u);
  ::chmod(home().RuntimeDir().c_str(), 0700);

  // Without $XDG_RUNTIME_DIR: a 0700 folder of our own under the cache.
  ::unsetenv("XDG_RUNTIME_DIR");
  const std::string folder = CSingleInstance::DefaultFolder();
  ASSERT_EQ(folder.rfind(home().CacheHome() + "/", 0), 0u) << folder;
  struct stat st {};
  ASSERT_EQ(::stat(folder.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  CSingleInstance inCache("ZOLM_Class");
  EXPECT_TRUE(inCache.Acquire());
}

}  // namespace
