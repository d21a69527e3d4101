// The main frame's view pane re-places the active quick view once after a
// burst of size changes, and not at all while the frame starts up.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include <functional>
#include <memory>

#include "controls/ChildView.h"
#include "tests/support/TestEnv.h"

namespace {

bool RunEventsUntil(const std::function<bool()>& done, long timeoutMs) {
  wxStopWatch watch;
  while (!done() && watch.Time() < timeoutMs) {
    wxYield();
    wxMilliSleep(5);
  }
  return done();
}

// The main frame as the pane sees it: it counts how often the pane asked
// for the quick view (once per re-placement).
class CTestHostFrame : public wxFrame, public IChildViewHost {
 public:
  CTestHostFrame() : wxFrame(nullptr, wxID_ANY, "Main", wxPoint(50, 50), wxSize(700, 500)) {}
  bool IsStartingUp() const override { return starting; }
  wxWindow* GetActiveQuickViewWindow() const override {
    ++asked;
    return quickView;
  }

  bool starting = false;
  wxWindow* quickView = nullptr;
  mutable int asked = 0;
};

}  // namespace

class ChildViewTest : public ZolmTest {
 protected:
  void SetUp() override {
    ZolmTest::SetUp();
    host_ = new CTestHostFrame;
    host_->Show();
    // Made from its class name, as the frame makes it.
    view_ = dynamic_cast<CChildView*>(wxCreateDynamicObject("CChildView"));
    ASSERT_TRUE(view_);
    ASSERT_TRUE(view_->Create(host_, wxID_ANY, wxPoint(0, 0), wxSize(200, 150)));
    quick_ = new wxWindow(view_, wxID_ANY, wxPoint(0, 0), wxSize(10, 10));
    RunEventsUntil([] { return false; }, 2 * CChildView::kRelayoutDelayMs);
    host_->asked = 0;
  }
  void TearDown() override {
    if (host_) host_->Destroy();
    wxTheApp->ProcessIdle();
    ZolmTest::TearDown();
  }

  // Ten size changes without events in between, as a drag delivers them.
  void Burst() {
    for (int i = 1; i <= 10; ++i) view_->SetSize(wxSize(200 + 20 * i, 150 + 10 * i));
  }

  wxWeakRef<CTestHostFrame> host_;
  CChildView* view_ = nullptr;
  wxWindow* quick_ = nullptr;
};

TEST_F(ChildViewTest, ABurstOfSizeChangesMovesTheQuickViewOnce) {
  host_->quickView = quick_;
  Burst();
  EXPECT_EQ(quick_->GetRect(), wxRect(0, 0, 10, 10));  // not before the delay
  ASSERT_TRUE(RunEventsUntil([&] { return host_->asked > 0; }, 5000));
  RunEventsUntil([] { return false; }, 4 * CChildView::kRelayoutDelayMs);
  EXPECT_EQ(host_->asked, 1);
  EXPECT_EQ(view_->m_rcClient, wxRect(0, 0, 400, 250));
  EXPECT_EQ(quick_->GetRect(), view_->m_rcClient);
}

TEST_F(ChildViewTest, DuringStartUpSizeChangesMoveNothing) {
  host_->quickView = quick_;
  host_->starting = true;
  Burst();
  RunEventsUntil([] { return false; }, 6 * CChildView::kRelayoutDelayMs);
  EXPECT_EQ(host_->asked, 0);
  EXPECT_EQ(quick_->GetRect(), wxRect(0, 0, 10, 10));
  EXPECT_EQ(view_->m_rcClient, wxRect(0, 0, 400, 250));  // still kept up to date
}

TEST_F(ChildViewTest, WithoutAQuickViewNothingMoves) {
  Burst();
  ASSERT_TRUE(RunEventsUntil([&] { return host_->asked > 0; }, 5000));
  EXPECT_EQ(quick_->GetRect(), wxRect(0, 0, 10, 10));
}

TEST_F(ChildViewTest, AnExplicitHostIsAskedInsteadOfTheFrame) {
  struct COtherHost : IChildViewHost {
    bool IsStartingUp() const override { return false; }
    wxWindow* GetActiveQuickViewWindow() const override {
      ++asked;
      return quickView;
    }
    wxWindow* quickView = nullptr;
    mutable int asked = 0;
  } other;
  other.quickView = quick_;
  view_->SetHost(&other);
  Burst();
  ASSERT_TRUE(RunEventsUntil([&] { return other.asked > 0; }, 5000));
  EXPECT_EQ(host_->asked, 0);
  EXPECT_EQ(quick_->GetRect(), view_->m_rcClient);
  view_->SetHost(nullptr);
}
