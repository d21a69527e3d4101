/*
 * Checks how CTreeCtrlEx ticks its boxes, reports the change and leaves selection alone. Most
 * tests hand made-up mouse and key events to the tree's event handler; the last one uses simulated
 * real input. Each test calls MakeTree first, because the tree and its items do not exist before
 * that. The tree's parent panel records each EVT_ZOLM_TREE_CHECK in notices_, so a test can
 * compare the box's state with what the parent was told.
 */
#include "controls/TreeCtrlEx.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/utils.h>

#include <chrono>
#include <functional>
#include <vector>

#include "controls/ControlEvents.h"
#include "tests/support/GuiPump.h"
#include "tests/support/TestEnv.h"
#include "tests/support/TestInput.h"

namespace {

// The handlers have run by the time this returns. The point is in the window's client coordinates,
// and the real pointer does not move.
void SendMouse(wxWindow& window, wxEventType type, const wxPoint& point) {
  wxMouseEvent event(type);
  event.SetPosition(point);
  event.SetEventObject(&window);
  event.SetId(window.GetId());
  window.GetEventHandler()->ProcessEvent(event);
}
// Sends the character event alone, with no key down or up around it. Both key fields are set so
// that a handler reading either one sees the same key.
void SendChar(wxWindow& window, int keyCode) {
  wxKeyEvent event(wxEVT_CHAR);
  event.m_keyCode = keyCode;
  event.m_uniChar = keyCode;
  event.SetEventObject(&window);
  event.SetId(window.GetId());
  window.GetEventHandler()->ProcessEvent(event);
}

// Values copied out of the event, which is gone once its handler returns.
struct Notice {
  wxTreeItemId item;
  wxPoint point;
  int code;
  bool checkedThen;  // the box's state when the parent handled it
};

class TreeCtrlExTest : public ZolmTest {
 protected:
  void SetUp() override {
    ZolmTest::SetUp();
    frame_ = new wxFrame(nullptr, wxID_ANY, "Tree", wxPoint(0, 0), wxSize(400, 300));
    panel_ = new wxPanel(frame_);
    frame_->Show();
    PumpUntil([this] { return frame_->IsShownOnScreen(); });
  }
  // Destroy only schedules the frame for deletion. Pumping to idle lets it go, with its panel and
  // tree, before the base class cleans up.
  void TearDown() override {
    frame_->Destroy();
    PumpIdle();
    ZolmTest::TearDown();
  }

  // Groups and categories of the food organizer.
  void MakeTree(DWORD treeStyle) {
    tree_ = new CTreeCtrlEx(panel_, 1500, wxPoint(10, 10), wxSize(300, 220),
                            wxTR_DEFAULT_STYLE | wxTR_HIDE_ROOT, treeStyle);
    const wxTreeItemId root = tree_->AddRoot("Foods");
    fruit_ = tree_->AppendItem(root, "Fruit");
    apples_ = tree_->AppendItem(fruit_, "Apples");
    pears_ = tree_->AppendItem(fruit_, "Pears");
    // Children of a collapsed item have no rectangle on screen, so BoxOf and LabelOf need the
    // group open.
    tree_->Expand(fruit_);
    // Reads the box inside the handler, which shows whether the tree changed its state before
    // telling the parent.
    panel_->Bind(EVT_ZOLM_TREE_CHECK, [this](wxTreeEvent& e) {
      notices_.push_back({e.GetItem(), e.GetPoint(), e.GetInt(), tree_->GetCheck(e.GetItem())});
    });
    PumpIdle();
  }
  // The middle of an item's box (16 pixels wide, just left of the label)
  // and of its label, in tree coordinates.
  wxPoint BoxOf(const wxTreeItemId& item) {
    wxRect rect;
    // With true the rectangle covers the label alone. If it starts at x = 60, y = 20 and is 18
    // high, the point is (48, 29).
    tree_->GetBoundingRect(item, rect, true);
    return wxPoint(rect.x - 12, rect.y + rect.height / 2);
  }
  wxPoint LabelOf(const wxTreeItemId& item) {
    wxRect rect;
    tree_->GetBoundingRect(item, rect, true);
    return wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2);
  }
  // Press and release are given apart so that a test can let go somewhere else than it pressed.
  void Click(const wxPoint& down, const wxPoint& up) {
    SendMouse(*tree_, wxEVT_LEFT_DOWN, down);
    SendMouse(*tree_, wxEVT_LEFT_UP, up);
    PumpIdle();
  }

  wxFrame* frame_ = nullptr;
  wxPanel* panel_ = nullptr;
  CTreeCtrlEx* tree_ = nullptr;
  wxTreeItemId fruit_, apples_, pears_;
  std::vector<Notice> notices_;
};

TEST_F(TreeCtrlExTest, EveryItemHasAnUncheckedBoxOnItsStateIcon) {
  MakeTree(TVS_CHECKBOXES);
  for (const wxTreeItemId& item : {fruit_, apples_, pears_}) {
    EXPECT_FALSE(tree_->GetCheck(item));
    // State 0 is an unchecked box; a tree without boxes reports wxTREE_ITEMSTATE_NONE instead.
    EXPECT_EQ(tree_->GetItemState(item), 0);
    int flags = 0;
    EXPECT_EQ(tree_->HitTest(BoxOf(item), flags), item);
    EXPECT_TRUE(flags & wxTREE_HITTEST_ONITEMSTATEICON);
  }
  // Items put in by position must get a box just as appended ones do.
  const wxTreeItemId inserted = tree_->InsertItem(fruit_, 0, "Cherries");
  EXPECT_EQ(tree_->GetItemState(inserted), 0);
}

TEST_F(TreeCtrlExTest, OnlyAPressAndReleaseOnTheSameBoxToggleAndNotify) {
  MakeTree(TVS_CHECKBOXES);

  Click(BoxOf(apples_), BoxOf(pears_));  // from one box to another
  EXPECT_FALSE(tree_->GetCheck(apples_));
  EXPECT_FALSE(tree_->GetCheck(pears_));
  EXPECT_TRUE(notices_.empty());

  Click(LabelOf(apples_), LabelOf(apples_));  // the label selects, never toggles
  EXPECT_FALSE(tree_->GetCheck(apples_));
  EXPECT_EQ(tree_->GetSelection(), apples_);
  EXPECT_TRUE(notices_.empty());

  // Apples is still selected from the step before, so a selection wrongly moved by this click
  // would show below.
  Click(BoxOf(pears_), BoxOf(pears_));
  EXPECT_TRUE(tree_->GetCheck(pears_));
  // Stops the test here if nothing arrived, since the next lines index the first notice.
  ASSERT_EQ(notices_.size(), 1u);
  EXPECT_EQ(notices_[0].item, pears_);
  EXPECT_EQ(notices_[0].point, BoxOf(pears_));
  EXPECT_EQ(notices_[0].code, kNotifyTreeCheck);
  EXPECT_TRUE(notices_[0].checkedThen);
  EXPECT_EQ(tree_->GetSelection(), apples_);  // a box press selects nothing

  Click(BoxOf(pears_), BoxOf(pears_));
  EXPECT_FALSE(tree_->GetCheck(pears_));
  EXPECT_EQ(notices_.size(), 2u);
  // The release clears the remembered press, whichever way the box was turned.
  EXPECT_FALSE(tree_->GetPressedItem().IsOk());
}

TEST_F(TreeCtrlExTest, SpaceTogglesTheCurrentItemAndNotifiesOnceWithItsNewState) {
  MakeTree(TVS_CHECKBOXES);
  int activations = 0;
  // The toolkit's generic tree activates the current item on Space, so a count above 0 would mean
  // the key got through to it.
  tree_->Bind(wxEVT_TREE_ITEM_ACTIVATED, [&](wxTreeEvent&) { ++activations; });
  tree_->SelectItem(apples_);
  SendChar(*tree_, WXK_SPACE);
  PumpIdle();
  EXPECT_EQ(activations, 0);  // the box's key opens nothing
  EXPECT_TRUE(tree_->GetCheck(apples_));
  ASSERT_EQ(notices_.size(), 1u);
  EXPECT_EQ(notices_[0].item, apples_);
  // A toggle by key has no click position, so the point stays at the origin.
  EXPECT_EQ(notices_[0].point, wxPoint(0, 0));
  EXPECT_TRUE(notices_[0].checkedThen);

  SendChar(*tree_, 'a');  // other keys toggle nothing
  PumpIdle();
  EXPECT_EQ(notices_.size(), 1u);
  EXPECT_TRUE(tree_->GetCheck(apples_));
}

TEST_F(TreeCtrlExTest, WithoutCheckBoxesItIsAPlainTree) {
  MakeTree(0);
  EXPECT_EQ(tree_->GetItemState(apples_), wxTREE_ITEMSTATE_NONE);
  // Where the box would be if the tree had any. The click and the Space below are the ones that
  // toggle in the other tests.
  const wxPoint left = BoxOf(apples_);
  Click(left, left);
  tree_->SelectItem(pears_);
  SendChar(*tree_, WXK_SPACE);
  PumpIdle();
  EXPECT_TRUE(notices_.empty());
  EXPECT_FALSE(tree_->GetCheck(apples_));
  EXPECT_FALSE(tree_->GetCheck(pears_));
}

// Real input through the toolkit: the tree itself must not toggle or
// select anything when its box is clicked, nor swallow Space.
TEST_F(TreeCtrlExTest, ARealClickOrSpaceTogglesABoxOnce) {
  MakeTree(TVS_CHECKBOXES);
  // Apples stays selected throughout: the click on Pears must not move the selection, and Space
  // later needs it as its target.
  tree_->SelectItem(apples_);
  CTestInput sim;
  sim.MouseMove(tree_->ClientToScreen(BoxOf(pears_)));
  PumpIdle();
  sim.MouseClick();
  ASSERT_TRUE(PumpUntil([this] { return !notices_.empty(); }));
  // Keeps pumping after the first notice so that a second, unwanted one would be counted.
  PumpIdle();
  EXPECT_TRUE(tree_->GetCheck(pears_));
  EXPECT_EQ(notices_.size(), 1u);
  EXPECT_EQ(tree_->GetSelection(), apples_);

  // A real Space reaches the box of the current item once.
  sim.MouseMove(tree_->ClientToScreen(wxPoint(250, 150)));
  // Focus may arrive only after some events are handled, so it is asked for again until the tree
  // has it; the key would otherwise go elsewhere.
  ASSERT_TRUE(PumpUntil([this] {
    if (wxWindow::FindFocus() == tree_) return true;
    tree_->SetFocus();
    return false;
  }));
  sim.Char(' ');
  // Waits for at least two, so that a doubled notice ends the wait too and fails the exact count
  // below.
  ASSERT_TRUE(PumpUntil([this] { return notices_.size() >= 2; }));
  PumpIdle();
  EXPECT_EQ(notices_.size(), 2u);
  EXPECT_TRUE(tree_->GetCheck(apples_));
  EXPECT_TRUE(notices_.back().checkedThen);
}

}  // namespace
