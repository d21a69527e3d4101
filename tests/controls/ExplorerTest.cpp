// The web browser host: a page written by the test shows in the web view
// where a backend exists; without one it opens in the user's browser.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>
#include <wx/webview.h>
#include <wx/weakref.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "controls/Explorer.h"
#include "controls/WebViewModule.h"
#include "platform/Launcher.h"
#include "platform/gui/WxText.h"
#include "tests/support/TestEnv.h"

namespace {

// Runs events until done answers true or the time is up. It asks done once more at the end, so a
// condition met by the last yield still counts.
bool RunEventsUntil(const std::function<bool()>& done, long timeoutMs) {
  wxStopWatch watch;
  while (!done() && watch.Time() < timeoutMs) {
    wxYield();
    wxMilliSleep(5);
  }
  return done();
}

struct Launch {
  std::string program;
  std::vector<std::string> args;
};

}  // namespace

class ExplorerTest : public ZolmTest {
 protected:
  void SetUp() override {
    ZolmTest::SetUp();
    // Answering true lets the launching code go on as after a successful start, while the test
    // keeps the program and its arguments to compare.
    SetLaunchHookForTest([this](const std::string& program, const std::vector<std::string>& args,
                                int*) {
      launches_.push_back({program, args});
      return true;
    });
    frame_ = new wxFrame(nullptr, wxID_ANY, "Route map", wxPoint(50, 50), wxSize(640, 480));
    frame_->Show();
    // A page whose path needs encoding in an address.
    page_ = home().Root() + "/route map #1.html";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before a test navigates to it.
    std::ofstream(page_) << "<html><head><title>Route of Run 12</title></head>"
                            "<body><p>Map</p></body></html>";
  }
  void TearDown() override {
    // The switch and the hook outlive the fixture. Left as they are, the next test could start
    // without a web view, or call a hook whose captured fixture is gone.
    CExplorer::SetWebViewEnabledForTest(true);
    SetLaunchHookForTest(nullptr);
    if (frame_) frame_->Destroy();
    // A destroyed top-level window is deleted in idle time, so an idle pass is run here.
    wxTheApp->ProcessIdle();
    ZolmTest::TearDown();
  }

  // The frame is the parent and deletes the explorer with itself, so tests must not delete it.
  // EXPECT is used because ASSERT cannot stand in a function that returns a value.
  CExplorer* MakeExplorer() {
    auto* explorer = new CExplorer;
    EXPECT_TRUE(explorer->Create("Map", 0, wxRect(0, 0, 600, 400), frame_, 1001));
    return explorer;
  }

  // Turns null when the frame is deleted, which lets TearDown skip a frame that has already gone.
  wxWeakRef<wxFrame> frame_;
  std::string page_;
  std::vector<Launch> launches_;
};

TEST_F(ExplorerTest, APathBecomesAFileAddress) {
  // A bare # would begin a fragment and cut the path short, so it becomes %23, and the space %20.
  // Text that already has a scheme passes unchanged.
  EXPECT_EQ(CExplorer::ToUrl("/tmp/route map #1.html"), "file:///tmp/route%20map%20%231.html");
  EXPECT_EQ(CExplorer::ToUrl("https://example.org/a"), "https://example.org/a");
}

TEST_F(ExplorerTest, NavigateShowsThePageInTheWebView) {
  if (!wxWebView::IsBackendAvailable(wxWebViewBackendDefault)) {
    GTEST_SKIP() << "no web view backend";
  }
  CExplorer* explorer = MakeExplorer();
  ASSERT_NE(explorer->GetWebView(), nullptr);
  EXPECT_EQ(explorer->GetId(), 1001);
  wxWebView* view = explorer->GetWebView();
  bool loaded = false;
  // Bound before Navigate, so the event cannot be missed. The title is awaited as well, so a load
  // event of some other page does not end the wait.
  view->Bind(wxEVT_WEBVIEW_LOADED, [&](wxWebViewEvent&) { loaded = true; });
  ASSERT_TRUE(explorer->Navigate(page_));
  ASSERT_TRUE(RunEventsUntil([&] { return loaded && view->GetCurrentTitle() == "Route of Run 12"; },
                             30000))
      << "title: " << FromWx(view->GetCurrentTitle());
  EXPECT_EQ(view->GetSize(), explorer->GetClientSize());
  EXPECT_TRUE(launches_.empty());
}

// The web view comes from its module, found beside the program and loaded
// once for the run; the view it makes is the toolkit's web view, sized with
// its host.
TEST_F(ExplorerTest, TheWebViewComesFromItsModuleLoadedOnce) {
  const SWebViewModule* module = LoadWebViewModule();
  ASSERT_NE(module, nullptr) << "no " << kWebViewModuleFile << " beside the test program";
  EXPECT_EQ(LoadWebViewModule(), module);
  if (!wxWebView::IsBackendAvailable(wxWebViewBackendDefault)) GTEST_SKIP() << "no web view backend";
  CExplorer* explorer = MakeExplorer();
  wxWebView* view = explorer->GetWebView();
  ASSERT_NE(view, nullptr);
  // The module's conversion must give the same address as the cast made here.
  EXPECT_EQ(module->asWindow(view), static_cast<wxWindow*>(view));
  EXPECT_EQ(view->GetParent(), explorer);
  explorer->SetSize(wxSize(420, 300));
  // Lets the size event reach the host, which then has to fit the view to its new client area.
  wxYield();
  EXPECT_EQ(view->GetSize(), explorer->GetClientSize());
}

TEST_F(ExplorerTest, WithoutABackendThePageOpensInTheUsersBrowser) {
  // Set before the host is created, since Create is where the view would be made.
  CExplorer::SetWebViewEnabledForTest(false);
  CExplorer* explorer = MakeExplorer();
  EXPECT_EQ(explorer->GetWebView(), nullptr);
  ASSERT_TRUE(explorer->Navigate(page_));
  ASSERT_EQ(launches_.size(), 1u);
  EXPECT_EQ(launches_[0].program, "xdg-open");
  EXPECT_EQ(launches_[0].args, std::vector<std::string>{CExplorer::ToUrl(page_)});
  EXPECT_EQ(launches_[0].args[0].rfind("file:///", 0), 0u);
  explorer->Print();  // nothing to print here; must not fail
}
