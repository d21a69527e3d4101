// The built diary program in its own processes: the number format it runs
// with, and a second start while the first runs.
#include <gtest/gtest.h>

#include <cerrno>
#include <clocale>
#include <locale.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/Folders.h"
#include "platform/Registry.h"
#include "tests/support/TestEnv.h"

extern char** environ;

namespace {

// A started zolm with its standard output in a file.
class CZolmProcess {
 public:
  CZolmProcess(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv,
               const std::string& outputPath) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
      const std::string entry = *e;
      bool replaced = false;
      for (const std::string& x : extraEnv)
        replaced = replaced || entry.rfind(x.substr(0, x.find('=') + 1), 0) == 0;
      if (!replaced) env.push_back(entry);
    }
    env.insert(env.end(), extraEnv.begin(), extraEnv.end());
    env.push_back(std::string("LSAN_OPTIONS=suppressions=") + ZOLM_LSAN_SUPPRESSIONS);
    env.push_back("NO_AT_BRIDGE=1");
    std::vector<std::string> argvText = {ZOLM_PROGRAM};
    argvText.insert(argvText.end(), args.begin(), args.end());
    std::vector<char*> argv, envp;
    for (std::string& a : argvText) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outputPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int rc = ::posix_spawn(&pid_, ZOLM_PROGRAM, &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) pid_ = -1;
  }
  ~CZolmProcess() {
    if (Running()) {
      ::kill(pid_, SIGKILL);
      int status = 0;
      while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
      }
    }
  }

  bool Started() const { return pid_ > 0; }
  bool Running() {
    if (pid_ <= 0 || ended_) return false;
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
      ended_ = true;
      status_ = status;
    }
    return !ended_;
  }
  // The exit status once it ended within the limit; -1 otherwise.
  int Wait(std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (Running() && std::chrono::steady_clock::now() < end)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (!ended_) return -1;
    return WIFEXITED(status_) ? WEXITSTATUS(status_) : 128 + WTERMSIG(status_);
  }
  void Terminate() {
    if (Running()) ::kill(pid_, SIGTERM);
  }

 private:
  pid_t pid_ = -1;
  bool ended_ = false;
  int status_ = 0;
};

bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

class ZolmProgramTest : public ZolmTest {};

TEST_F(ZolmProgramTest, NumbersKeepThePointUnderAGermanLocale) {
  // Without the locale the toolkit could not switch to a comma: no proof.
  const locale_t german = ::newlocale(LC_ALL_MASK, "de_DE.UTF-8", locale_t(0));
  if (!german) GTEST_SKIP() << "de_DE.UTF-8 is not installed";
  ::freelocale(german);
  const std::string out = home().Root() + "/out.txt";
  CZolmProcess zolm({"--print-decimal"}, {"LANG=de_DE.UTF-8", "LC_ALL=de_DE.UTF-8"}, out);
  ASSERT_TRUE(zolm.Started());
  ASSERT_EQ(zolm.Wait(std::chrono::seconds(60)), 0);
  EXPECT_EQ(ReadWholeFile(out), "1.500000\n");
}

TEST_F(ZolmProgramTest, SecondStartHandsOverAndLeavesNoTrace) {
  // A profile that ran before, so the first start goes straight to the
  // main window; its trace log is on.
  HKEY key;
  ASSERT_EQ(0, RegCreateKey(HKEY_CURRENT_USER, "Software\\Quorvel\\ZOLM\\Profiles\\0001", key));
  ASSERT_EQ(0, RegSetString(key, "Name", "Ann"));
  ASSERT_EQ(0, RegCreateKey(HKEY_CURRENT_USER, "Software\\Quorvel\\ZOLM\\Profiles", key));
  ASSERT_EQ(0, RegSetDword(key, "ProfileID", 1));
  ASSERT_EQ(0, RegSetDword(key, "NextID", 2));
  ASSERT_EQ(0, RegCreateKey(HKEY_CURRENT_USER, "Software\\Quorvel\\ZOLM\\RunTime", key));
  ASSERT_EQ(0, RegSetDword(key, "LastRun", 1000));
  ASSERT_EQ(0, RegCreateKey(HKEY_CURRENT_USER, "Software\\Quorvel\\ZOLM", key));
  ASSERT_EQ(0, RegSetDword(key, "Trace", 1));
  const std::string log = home().DataHome() + "/Quorvel/ZOLM/ZOLMLogPC.txt";

  CZolmProcess first({}, {}, home().Root() + "/first.txt");
  ASSERT_TRUE(first.Started());
  ASSERT_TRUE(WaitFor(
      [&] {
        return !first.Running() ||
               ReadWholeFile(log).find("InitInstance(): Display data") != std::string::npos;
      },
      std::chrono::seconds(60)));
  ASSERT_TRUE(first.Running());
  // Let the first settle: its start-up writes settings as it goes, until it
  // waits on the incomplete-profile message.
  std::string hiveBefore = ReadWholeFile(home().UserHive());
  ASSERT_TRUE(WaitFor(
      [&] {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        std::string now = ReadWholeFile(home().UserHive());
        const bool steady = now == hiveBefore;
        hiveBefore = std::move(now);
        return steady;
      },
      std::chrono::seconds(60)));
  const std::string logBefore = ReadWholeFile(log);
  ASSERT_EQ(Count(logBefore, "Log Started on"), 1);

  CZolmProcess second({"--trace"}, {}, home().Root() + "/second.txt");
  ASSERT_TRUE(second.Started());
  EXPECT_EQ(second.Wait(std::chrono::seconds(60)), 0);

  EXPECT_TRUE(first.Running());
  EXPECT_EQ(Count(ReadWholeFile(log), "Log Started on"), 1);
  EXPECT_EQ(ReadWholeFile(home().UserHive()), hiveBefore);
  first.Terminate();
  first.Wait(std::chrono::seconds(30));
}

}  // namespace
