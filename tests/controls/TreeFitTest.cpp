#include "controls/TreeFit.h"

#include <gtest/gtest.h>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/treectrl.h>
#include <wx/weakref.h>

#include "platform/gui/ScrollBars.h"
#include "tests/support/GuiPump.h"
#include "tests/support/TestEnv.h"

namespace {

// Two panes of 200 pixels side by side sharing a frame's width equally, as
// the food dialogs' tree and list do, with a fixed column of 100 beside.
class WidenPaneTest : public ZolmTest {
 protected:
  void SetUp() override {
    ZolmTest::SetUp();
    frame_ = new wxFrame(nullptr, wxID_ANY, "Panes", wxPoint(0, 0));
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    left_ = new wxPanel(frame_, wxID_ANY, wxDefaultPosition, wxSize(200, 100));
    right_ = new wxPanel(frame_, wxID_ANY, wxDefaultPosition, wxSize(200, 100));
    row->Add(left_, 1, wxEXPAND | wxRIGHT, 6);
    row->Add(right_, 1, wxEXPAND | wxRIGHT, 6);
    row->Add(new wxPanel(frame_, wxID_ANY, wxDefaultPosition, wxSize(100, 100)), 0);
    frame_->SetSizerAndFit(row);
    frame_->Show();
    ASSERT_TRUE(PumpShown(frame_));
  }
  void TearDown() override {
    if (frame_) frame_->Destroy();
    PumpIdle();
    ZolmTest::TearDown();
  }
  int Screen() const { return wxDisplay(0u).GetClientArea().width; }

  wxWeakRef<wxFrame> frame_;
  wxPanel* left_ = nullptr;
  wxPanel* right_ = nullptr;
};

// The window grows by what the pane lacks, and the pane beside keeps its
// width: shared equally, the pane beside would take as much and the window
// twice the growth.
TEST_F(WidenPaneTest, GrowsTheWindowByWhatThePaneLacks) {
  const int before = frame_->GetSize().x;
  ASSERT_TRUE(WidenPaneWithItsWindow(*right_, 500));
  PumpIdle();
  EXPECT_EQ(before + 300, frame_->GetSize().x);
  EXPECT_EQ(500, right_->GetSize().x);
  EXPECT_EQ(200, left_->GetSize().x);
  // Then the other pane: each keeps what it was given.
  ASSERT_TRUE(WidenPaneWithItsWindow(*left_, 260));
  PumpIdle();
  EXPECT_EQ(before + 360, frame_->GetSize().x);
  EXPECT_EQ(260, left_->GetSize().x);
  EXPECT_EQ(500, right_->GetSize().x);
  // Already as wide: nothing changes.
  EXPECT_FALSE(WidenPaneWithItsWindow(*left_, 240));
}

// A pane kept in its window widens neither itself nor the window, nor takes
// from the pane beside: the window's width is the user's.
TEST_F(WidenPaneTest, LeavesAPaneKeptInItsWindowAlone) {
  const int before = frame_->GetSize().x;
  KeepPaneInItsWindow(*right_);
  EXPECT_TRUE(IsPaneKeptInItsWindow(*right_));
  EXPECT_FALSE(IsPaneKeptInItsWindow(*left_));
  EXPECT_FALSE(WidenPaneWithItsWindow(*right_, 500));
  EXPECT_FALSE(WidenPaneWithItsWindow(*right_, 2 * Screen()));
  PumpIdle();
  EXPECT_EQ(before, frame_->GetSize().x);
  EXPECT_EQ(200, right_->GetSize().x);
  EXPECT_EQ(200, left_->GetSize().x);
}

// Never past the screen: the pane gets what room is left, and nothing more
// once the window is as wide as the screen.
TEST_F(WidenPaneTest, StopsAtTheScreensWidth) {
  ASSERT_TRUE(WidenPaneWithItsWindow(*right_, 2 * Screen()));
  PumpIdle();
  EXPECT_EQ(Screen(), frame_->GetSize().x);
  EXPECT_EQ(200, left_->GetSize().x);
  EXPECT_FALSE(WidenPaneWithItsWindow(*left_, 400));
  EXPECT_EQ(Screen(), frame_->GetSize().x);
}

// A window already as wide as the screen (a stored placement): the pane
// takes what it lacks from the pane beside, which keeps its least width.
TEST_F(WidenPaneTest, TakesFromThePaneBesideInAWindowAsWideAsTheScreen) {
  frame_->SetSize(wxSize(Screen(), frame_->GetSize().y));
  frame_->Layout();
  PumpIdle();
  const int left = left_->GetSize().x;
  const int right = right_->GetSize().x;
  ASSERT_GT(right, 300);
  ASSERT_TRUE(WidenPaneWithItsWindow(*left_, left + 100));
  PumpIdle();
  EXPECT_EQ(Screen(), frame_->GetSize().x);
  EXPECT_EQ(left + 100, left_->GetSize().x);
  EXPECT_EQ(right - 100, right_->GetSize().x);
  // No further than the least width of the pane beside.
  ASSERT_TRUE(WidenPaneWithItsWindow(*left_, 2 * Screen()));
  PumpIdle();
  EXPECT_EQ(200, right_->GetSize().x);
  EXPECT_EQ(left + right - 200, left_->GetSize().x);
  EXPECT_FALSE(WidenPaneWithItsWindow(*left_, 2 * Screen()));
}

// A tree kept in its window that cuts a long name shows that it does: its
// scroll bar in sight, not the toolkit's indicator, which shows only under a
// moving pointer. The pointer over the item shows the whole name, over a
// name shown whole nothing.
TEST_F(WidenPaneTest, AKeptTreeShowsTheNamesItCuts) {
  auto* tree = new wxTreeCtrl(frame_, wxID_ANY, wxDefaultPosition, wxSize(120, 100),
                              wxTR_HIDE_ROOT | wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT);
  frame_->GetSizer()->Add(tree, 0);
  frame_->Layout();
  const wxTreeItemId root = tree->AddRoot("");
  const wxString longName = "KRAFT BREAKSTONE'S Reduced Fat Sour Cream";
  const wxTreeItemId cut = tree->AppendItem(root, longName);
  const wxTreeItemId whole = tree->AppendItem(root, "Milk");
  PumpIdle();
  EXPECT_FALSE(AreScrollBarsInSight(*tree));

  KeepPaneInItsWindow(*tree);
  EXPECT_TRUE(AreScrollBarsInSight(*tree));
  const auto tip = [&](const wxTreeItemId& item) {
    wxTreeEvent ask(wxEVT_TREE_ITEM_GETTOOLTIP, tree, item);
    tree->GetEventHandler()->ProcessEvent(ask);
    return ask.IsAllowed() ? ask.GetToolTip() : wxString();
  };
  EXPECT_EQ(longName, tip(cut));
  EXPECT_EQ("", tip(whole));
}

}  // namespace
