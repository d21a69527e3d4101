// The built diary program in its own processes: the number format it runs
// with, and a second start while the first runs.
#include <gtest/gtest.h>

#include <clocale>
#include <locale.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/Folders.h"
#include "platform/Registry.h"
#include "tests/support/ChildProgram.h"
#include "tests/support/TestEnv.h"

namespace {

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
  CChildProgram zolm({.program = ZOLM_PROGRAM,
                      .args = {"--print-decimal"},
                      .env = {"LANG=de_DE.UTF-8", "LC_ALL=de_DE.UTF-8"},
                      .outputFile = out});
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

  CChildProgram first({.program = ZOLM_PROGRAM, .outputFile = home().Root() + "/first.txt"});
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
  // The main window shows without the web engine: its libraries load with
  // the first map.
  const std::string maps = ReadWholeFile("/proc/" + std::to_string(first.Pid()) + "/maps");
  ASSERT_NE(maps.find("libwx_gtk3u_core"), std::string::npos);
  EXPECT_EQ(maps.find("webview"), std::string::npos);
  EXPECT_EQ(maps.find("webkit"), std::string::npos);

  CChildProgram second(
      {.program = ZOLM_PROGRAM, .args = {"--trace"}, .outputFile = home().Root() + "/second.txt"});
  ASSERT_TRUE(second.Started());
  EXPECT_EQ(second.Wait(std::chrono::seconds(60)), 0);

  EXPECT_TRUE(first.Running());
  EXPECT_EQ(Count(ReadWholeFile(log), "Log Started on"), 1);
  EXPECT_EQ(ReadWholeFile(home().UserHive()), hiveBefore);
  first.Terminate();
  first.Wait(std::chrono::seconds(30));
}

}  // namespace
