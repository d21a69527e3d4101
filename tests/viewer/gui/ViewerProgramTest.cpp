// The built ZOLMviewer in processes of its own: one viewer per user, the
// hand-over of a second start's file, a stale lock after a killed viewer,
// and two starts at the same moment. A message the viewer shows is answered
// through the display, as a user would. The running viewer's recent-file list
// in the settings store shows what it opened.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "platform/Folders.h"
#include "platform/gui/SingleInstance.h"
#include "tests/support/ChildProgram.h"
#include "tests/support/GuiPump.h"
#include "tests/support/OtherProcessWindows.h"
#include "tests/support/TestEnv.h"
#include "viewer/gui/ViewerApp.h"

namespace {

using namespace std::chrono_literals;

class ViewerProgramTest : public ZolmTest {
 protected:
  std::unique_ptr<CChildProgram> Start(const std::vector<std::string>& args,
                                       const std::string& name) {
    auto child = std::make_unique<CChildProgram>(
        SChildLaunch{.program = ZOLM_VIEWER_PROGRAM,
                     .args = args,
                     .outputFile = home().Root() + "/" + name + ".txt"});
    EXPECT_TRUE(child->Started());
    return child;
  }
  // A sample copied under a name (blanks allowed).
  std::string Copy(const std::string& sample, const std::string& name) {
    const std::string path = home().Root() + "/" + name;
    std::filesystem::copy_file(std::string(ZOLM_SOURCE_DIR) + "/tests/data/hrm/" + sample, path);
    return path;
  }
  bool Listening() {
    CSingleInstance probe(viewer::kViewerWindowClass);
    return std::filesystem::exists(probe.SocketPath());
  }
  // The running viewer keeps every file it opened in its recent list.
  bool Opened(const std::string& path) {
    return ReadWholeFile(home().UserHive()).find("=\"" + path + "\"") != std::string::npos;
  }
  static void End(CChildProgram& child) {
    child.Terminate();
    child.Wait(30s);
  }
};

TEST_F(ViewerProgramTest, ASecondStartHandsItsFileOverAndEnds) {
  auto a = Start({}, "a");
  ASSERT_TRUE(PumpUntil([&] { return Listening() || !a->Running(); }, 60s));
  ASSERT_TRUE(a->Running());

  // A path with blanks, as one argument element.
  const std::string file = Copy("s410-sample.hrm", "my run.hrm");
  auto b = Start({file}, "b");
  EXPECT_EQ(0, b->Wait(60s));
  // The second start ends once the file is handed over; the viewer opens
  // it and records it as it gets to the request.
  EXPECT_TRUE(PumpUntil([&] { return Opened(file); }, 60s));

  // Without a file the second start only asks the viewer to come forward.
  const std::string hiveBefore = ReadWholeFile(home().UserHive());
  auto c = Start({}, "c");
  EXPECT_EQ(0, c->Wait(60s));
  EXPECT_EQ(hiveBefore, ReadWholeFile(home().UserHive()));
  EXPECT_TRUE(a->Running());

  // A relative path arrives made absolute against the second start's folder.
  const std::filesystem::path saved = std::filesystem::current_path();
  std::filesystem::current_path(home().Root());
  Copy("s710-cycling-metric.hrm", "rel.hrm");
  auto d = Start({"rel.hrm"}, "d");
  std::filesystem::current_path(saved);
  EXPECT_EQ(0, d->Wait(60s));
  EXPECT_TRUE(PumpUntil([&] { return Opened(home().Root() + "/rel.hrm"); }, 60s));
  End(*a);
}

TEST_F(ViewerProgramTest, ASecondStartWithAnUnreadableFileEndsAndTheViewerStays) {
  auto a = Start({}, "a");
  ASSERT_TRUE(PumpUntil([&] { return Listening() || !a->Running(); }, 60s));
  ASSERT_TRUE(a->Running());
  const std::string empty = home().Root() + "/empty.hrm";
  std::ofstream{empty};
  // The running viewer says the file cannot be opened; the second start
  // does not wait for that message to be answered, and has ended while it
  // is still shown.
  auto b = Start({empty}, "b");
  EXPECT_EQ(0, b->Wait(60s));
  // The viewer goes on taking requests with the message open.
  auto c = Start({}, "c");
  EXPECT_EQ(0, c->Wait(60s));
  EXPECT_TRUE(a->Running());

  // The message answered after the sender has gone: the viewer lives on and
  // still takes a file handed over.
  COtherProcessWindows windows;
  unsigned long message = 0;
  ASSERT_TRUE(PumpUntil([&] { return (message = windows.MessageBoxOf(a->Pid())) != 0 || !a->Running(); }, 60s));
  ASSERT_NE(0u, message) << "the viewer ended with its message shown";
  ASSERT_TRUE(windows.PressReturn(message));
  ASSERT_TRUE(PumpUntil([&] { return windows.MessageBoxOf(a->Pid()) == 0 || !a->Running(); }, 60s));
  const std::string file = Copy("s410-sample.hrm", "after the message.hrm");
  auto d = Start({file}, "d");
  EXPECT_EQ(0, d->Wait(60s));
  EXPECT_TRUE(PumpUntil([&] { return Opened(file) || !a->Running(); }, 60s));
  EXPECT_TRUE(Opened(file));
  EXPECT_TRUE(a->Running());
  End(*a);
}

TEST_F(ViewerProgramTest, AKilledViewerLeavesNoLockBehind) {
  auto a = Start({}, "a");
  ASSERT_TRUE(PumpUntil([&] { return Listening() || !a->Running(); }, 60s));
  a->Kill();
  const std::string file = Copy("s410-sample.hrm", "after.hrm");
  auto b = Start({file}, "b");
  // B becomes the running viewer: it opens the file itself and stays.
  ASSERT_TRUE(PumpUntil([&] { return Opened(file) || !b->Running(); }, 60s));
  EXPECT_TRUE(b->Running());
  End(*b);
}

TEST_F(ViewerProgramTest, TwoStartsAtOnceEndWithOneViewerHoldingBoth) {
  const std::string one = Copy("s410-sample.hrm", "one.hrm");
  const std::string two = Copy("s710-cycling-metric.hrm", "two.hrm");
  auto a = Start({one}, "a");
  auto b = Start({two}, "b");
  ASSERT_TRUE(PumpUntil([&] { return Opened(one) && Opened(two); }, 90s));
  ASSERT_TRUE(PumpUntil([&] { return !a->Running() || !b->Running(); }, 60s));
  EXPECT_NE(a->Running(), b->Running());
  End(a->Running() ? *a : *b);
}

// A start for one file it cannot read tells the user, then ends with a
// failure status.
TEST_F(ViewerProgramTest, AFirstStartWithAnUnreadableFileEndsWithAFailureStatus) {
  const std::string empty = home().Root() + "/empty.hrm";
  std::ofstream{empty};
  auto a = Start({empty}, "a");
  COtherProcessWindows windows;
  unsigned long message = 0;
  ASSERT_TRUE(PumpUntil([&] { return (message = windows.MessageBoxOf(a->Pid())) != 0 || !a->Running(); }, 60s));
  ASSERT_NE(0u, message) << "the viewer ended without its message";
  ASSERT_TRUE(windows.PressReturn(message));
  EXPECT_EQ(1, a->Wait(60s));
}

}  // namespace
