#include "platform/Launcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <thread>

#include <dirent.h>
#include <sys/stat.h>
#include <fcntl.h>
#include <unistd.h>

#include "platform/Folders.h"
#include "tests/support/TestEnv.h"

namespace {

// Polls until done() holds; gives up after a generous bound so that a fault
// fails the test instead of hanging it.
bool WaitUntil(const std::function<bool()>& done) {
  for (int i = 0; i < 2000; ++i) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return done();
}

std::set<std::string> FolderEntries(const std::string& dir) {
  std::set<std::string> names;
  if (DIR* d = ::opendir(dir.c_str())) {
    while (dirent* e = ::readdir(d)) {
      const std::string n = e->d_name;
      if (n != "." && n != "..") names.insert(n);
    }
    ::closedir(d);
  }
  return names;
}

// Children of this process, running or zombie, from /proc/<pid>/stat
// ("pid (comm) state ppid ...").
int ChildCount() {
  int count = 0;
  for (const std::string& name : FolderEntries("/proc")) {
    if (!std::all_of(name.begin(), name.end(), ::isdigit)) continue;
    // A process may end while it is read; plain read() just fails then.
    const int fd = ::open(("/proc/" + name + "/stat").c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) continue;
    char buf[1024];
    const ssize_t n = ::read(fd, buf, sizeof buf);
    ::close(fd);
    if (n <= 0) continue;
    const std::string stat(buf, static_cast<std::size_t>(n));
    const std::size_t paren = stat.rfind(')');
    if (paren == std::string::npos) continue;
    std::istringstream rest(stat.substr(paren + 1));
    std::string state;
    long ppid = 0;
    rest >> state >> ppid;
    if (ppid == ::getpid()) ++count;
  }
  return count;
}

class Launcher : public ZolmTest {
 protected:
  void SetUp() override {
    ZolmTest::SetUp();
    work_ = home().Root() + "/work";
    ASSERT_TRUE(EnsureDirectory(work_));
    // A command read by a shell would leave its files in the working folder.
    char cwd[4096];
    ASSERT_NE(::getcwd(cwd, sizeof cwd), nullptr);
    savedCwd_ = cwd;
    ASSERT_EQ(::chdir(work_.c_str()), 0);
  }
  void TearDown() override {
    EXPECT_TRUE(WaitUntil([] { return ChildCount() == 0; })) << "a child was left behind";
    EXPECT_EQ(::chdir(savedCwd_.c_str()), 0);
    ZolmTest::TearDown();
  }

  std::string work_;
  std::string savedCwd_;
};

}  // namespace

TEST_F(Launcher, ArgumentReachesTheProgramWhole) {
  int error = -1;
  ASSERT_TRUE(LaunchProgram("/usr/bin/touch", {"a b; touch c"}, &error));
  EXPECT_EQ(error, 0);
  // The child has ended and been reaped: no zombie stays behind.
  EXPECT_TRUE(WaitUntil([] { return ChildCount() == 0; }));
  EXPECT_EQ(FolderEntries(work_), std::set<std::string>{"a b; touch c"});
}

TEST_F(Launcher, ProgramWithoutSlashIsSearchedInPath) {
  ASSERT_TRUE(LaunchProgram("touch", {work_ + "/found"}));
  EXPECT_TRUE(WaitUntil([this] { return PathExists(work_ + "/found"); }));
}

TEST_F(Launcher, ManyLaunchesLeaveNoZombie) {
  for (int i = 0; i < 20; ++i) ASSERT_TRUE(LaunchProgram("/bin/true", {}));
  EXPECT_TRUE(WaitUntil([] { return ChildCount() == 0; }));
}

TEST_F(Launcher, ProgramThatCannotStartFails) {
  std::ofstream(work_ + "/data.txt") << "not a program";
  struct Case {
    std::string program;
    int errnum;
  } cases[] = {
      {"/usr/bin/no-such-program-of-zolm", ENOENT},
      {"no-such-program-of-zolm", ENOENT},
      {"", ENOENT},
      {work_, EACCES},
      {work_ + "/data.txt", EACCES},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    int error = 0;
    EXPECT_FALSE(LaunchProgram(c.program, {"x"}, &error));
    EXPECT_EQ(error, c.errnum);
  }
  EXPECT_EQ(ChildCount(), 0);
}

TEST_F(Launcher, ChildInheritsNoDescriptorOfOurs) {
  const int fd = ::open((work_ + "/held").c_str(), O_RDWR | O_CREAT, 0600);  // no O_CLOEXEC
  ASSERT_GE(fd, 3);
  ASSERT_TRUE(LaunchProgram("/bin/sh", {"-c", "ls -l /proc/$$/fd > fds.txt"}));
  EXPECT_TRUE(WaitUntil([] { return ChildCount() == 0; }));
  ::close(fd);
  const std::string listing = ReadWholeFile(work_ + "/fds.txt");
  EXPECT_NE(listing.find("fds.txt"), std::string::npos) << listing;
  EXPECT_EQ(listing.find("/held"), std::string::npos) << listing;
}

TEST_F(Launcher, HookReceivesEveryLaunch) {
  struct Call {
    std::string program;
    std::vector<std::string> args;
  };
  std::vector<Call> calls;
  SetLaunchHookForTest([&calls](const std::string& program, const std::vector<std::string>& args,
                                int* error) {
    calls.push_back({program, args});
    if (program == "fail") {
      *error = EPERM;
      return false;
    }
    return true;
  });

  int error = -1;
  EXPECT_TRUE(LaunchDefault("/home/u/My Report; rm -rf.pdf", &error));
  EXPECT_EQ(error, 0);
  EXPECT_TRUE(LaunchDefault("-odd name.txt"));
  EXPECT_TRUE(LaunchProgram("/usr/bin/touch", {"never made"}));
  EXPECT_FALSE(LaunchProgram("fail", {}, &error));
  EXPECT_EQ(error, EPERM);
  EXPECT_FALSE(LaunchDefault("", &error));
  EXPECT_EQ(error, EINVAL);

  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[0].program, "xdg-open");
  EXPECT_EQ(calls[0].args, std::vector<std::string>{"/home/u/My Report; rm -rf.pdf"});
  EXPECT_EQ(calls[1].args, std::vector<std::string>{"./-odd name.txt"});
  EXPECT_EQ(calls[2].program, "/usr/bin/touch");
  EXPECT_FALSE(PathExists(work_ + "/never made"));

  // An empty hook restores the real launcher.
  SetLaunchHookForTest({});
  ASSERT_TRUE(LaunchProgram("/usr/bin/touch", {"made"}));
  EXPECT_TRUE(WaitUntil([this] { return PathExists(work_ + "/made"); }));
  EXPECT_EQ(calls.size(), 4u);
}

// The desktop's opener is watched without waiting for it: its exit status
// comes once it ends (at once on most desktops; on a bare one only when the
// viewer it ran closes), and a watch given up leaves no zombie.
TEST_F(Launcher, TheDefaultOpenerIsWatchedUntilItEnds) {
  const std::string bin = work_ + "/bin";
  ASSERT_TRUE(EnsureDirectory(bin));
  {
    std::ofstream script(bin + "/xdg-open");
    // Ends as the file named after its argument says: "3" for no viewer;
    // a viewer that stays open waits for its file "closed".
    script << "#!/bin/sh\n"
              "case \"$1\" in\n"
              "  *none.pdf) exit 3 ;;\n"
              "  *open.pdf) while [ ! -e closed ]; do sleep 0.01; done; exit 0 ;;\n"
              "esac\n"
              "exit 4\n";
  }
  ASSERT_EQ(::chmod((bin + "/xdg-open").c_str(), 0755), 0);
  const char* path = std::getenv("PATH");
  const std::string savedPath = path ? path : "";
  ::setenv("PATH", (bin + ":" + savedPath).c_str(), 1);

  const struct {
    const char* file;
    int status;
  } cases[] = {{"none.pdf", 3}, {"other.pdf", 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    long watch = 0;
    int error = -1;
    ASSERT_TRUE(LaunchDefaultWatched(c.file, &watch, &error));
    EXPECT_EQ(error, 0);
    int status = -2;
    EXPECT_TRUE(WaitUntil([&] { return PollWatchedProgram(watch, &status); }));
    EXPECT_EQ(status, c.status);
  }

  // A viewer that stays open: the watch answers "running" until it closes.
  long watch = 0;
  ASSERT_TRUE(LaunchDefaultWatched("open.pdf", &watch));
  int status = -2;
  EXPECT_FALSE(PollWatchedProgram(watch, &status));
  std::ofstream(work_ + "/closed") << "";
  EXPECT_TRUE(WaitUntil([&] { return PollWatchedProgram(watch, &status); }));
  EXPECT_EQ(status, 0);

  // Given up while it runs: reaped in the background all the same.
  ::unlink((work_ + "/closed").c_str());
  ASSERT_TRUE(LaunchDefaultWatched("open.pdf", &watch));
  ReleaseWatchedProgram(watch);
  std::ofstream(work_ + "/closed") << "";
  ::setenv("PATH", savedPath.c_str(), 1);
  EXPECT_TRUE(WaitUntil([] { return ChildCount() == 0; }));

  // The hooks answer a watch at once: the run hook with its status, a
  // launch hook alone as a success.
  SetRunHookForTest([](const std::string& program, const std::vector<std::string>& args,
                       int* exitStatus, int*) {
    EXPECT_EQ(program, "xdg-open");
    EXPECT_EQ(args, std::vector<std::string>{"./-manual.pdf"});
    *exitStatus = 3;
    return true;
  });
  ASSERT_TRUE(LaunchDefaultWatched("-manual.pdf", &watch));
  EXPECT_TRUE(PollWatchedProgram(watch, &status));
  EXPECT_EQ(status, 3);
  SetRunHookForTest({});
  int error = 0;
  EXPECT_FALSE(LaunchDefaultWatched("", &watch, &error));
  EXPECT_EQ(error, EINVAL);
}
