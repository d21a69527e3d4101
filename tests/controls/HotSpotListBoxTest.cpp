/*
 * Checks a list box whose selected row carries small clickable rectangles: where they lie, and how
 * press, drag and release decide whether a command goes out. The fixture hands made-up mouse
 * events to the list and records what follows: the pressed state at each drawing of a selected
 * row, and the command ids that reach the frame or a separate owner panel. Pending events are run
 * before those ids are compared, so a posted command is counted as well.
 */
#include "controls/HotSpotListBox.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

#include <vector>

#include "controls/ControlEvents.h"
#include "core/gui/GdiCompat.h"
#include "tests/support/GuiPump.h"
#include "tests/support/TestEnv.h"

namespace {

constexpr int kListId = 1310;

}  // namespace

class HotSpotListBox : public ZolmTest {
 protected:
  void SetUp() override {
    ZolmTest::SetUp();
    frame_ = new wxFrame(nullptr, wxID_ANY, "Charts", wxPoint(40, 40), wxSize(320, 240));
    // Without a border the client area is the full 200 pixels wide, on which the expected
    // rectangles rest.
    list_ = new CHotSpotListBox(frame_, kListId, wxPoint(0, 0), wxSize(200, 140), wxBORDER_NONE);
    other_ = new wxPanel(frame_, wxID_ANY, wxPoint(210, 0), wxSize(50, 50));
    // Row n covers y from 20n up to 20n + 20, so the clicks at y 25 fall on row 1 and the one at
    // 65 on row 3.
    list_->SetItemHeight(20);
    for (const char* name : {"Weight", "Energy", "Pulse", "Sleep", "Mood"}) list_->AddString(name);
    // Negative edges count from the row's right or bottom edge. In a row 200 wide and 20 high, -40
    // and -24 become 160 and 176, and -2 becomes 18; on row 2 the first spot is therefore (160,
    // 42, 176, 58).
    list_->m_hotSpots = {HotSpot(-40, 2, -24, -2), HotSpot(-20, 2, -4, -2)};
    list_->SetDrawItemHandler([this](const SListBoxDrawItem& item) {
      if (item.itemState & ODS_SELECTED) selectedDraws_.push_back(item.control->m_pressedInside);
      EXPECT_EQ(item.ctlId, kListId);
      EXPECT_EQ(item.rcItem.height, 20);
    });
    frame_->Bind(EVT_ZOLM_HOTSPOT, [this](wxCommandEvent& e) { parentNotes_.push_back(e.GetId()); });
    other_->Bind(EVT_ZOLM_HOTSPOT, [this](wxCommandEvent& e) { ownerNotes_.push_back(e.GetId()); });
  }
  void TearDown() override {
    frame_->Destroy();
    wxYield();
    ZolmTest::TearDown();
  }

  // Passes the event to the list directly, without moving the pointer, then pumps so that a
  // repaint it asked for is recorded before the next check.
  void Mouse(wxEventType type, wxPoint point) {
    wxMouseEvent event(type);
    event.SetPosition(point);
    event.SetEventObject(list_);
    list_->ProcessWindowEvent(event);
    PumpIdle();
  }

  wxFrame* frame_ = nullptr;
  CHotSpotListBox* list_ = nullptr;
  wxPanel* other_ = nullptr;
  std::vector<BOOL> selectedDraws_;
  std::vector<int> parentNotes_, ownerNotes_;
};

TEST_F(HotSpotListBox, HotSpotRectangleLiesOnTheSelectedRow) {
  wxRect rect;
  EXPECT_FALSE(list_->GetHotSpotRect(1, &rect));  // nothing selected
  list_->SetSelection(0);
  ASSERT_TRUE(list_->GetHotSpotRect(1, &rect));
  EXPECT_EQ(rect, RectLTRB(180, 2, 196, 18));
  // The call also leaves the selected row's own rectangle in the list.
  EXPECT_EQ(list_->m_itemRect, RectLTRB(0, 0, 200, 20));
  EXPECT_FALSE(list_->GetHotSpotRect(2, &rect));  // not below the number of hot spots
  EXPECT_FALSE(list_->GetHotSpotRect(-1, &rect));
  list_->SetSelection(2);
  ASSERT_TRUE(list_->GetHotSpotRect(0, &rect));
  EXPECT_EQ(rect, RectLTRB(160, 42, 176, 58));
}

TEST_F(HotSpotListBox, PressDragAndReleaseDecideTheCommand) {
  // A hidden window is not painted, and the draw records below would stay empty.
  frame_->Show();
  PumpIdle();

  // A press outside every hot spot only selects.
  Mouse(wxEVT_LEFT_DOWN, {50, 25});
  Mouse(wxEVT_LEFT_UP, {50, 25});
  EXPECT_EQ(list_->GetSelection(), 1);
  EXPECT_FALSE(list_->m_tracking);
  EXPECT_EQ(list_->m_pressedHotSpot, -1);
  EXPECT_FALSE(list_->HasCapture());

  // Pressed, dragged out, released outside: no command.
  selectedDraws_.clear();
  // x 185 lies in the second spot, 180 to 196, which on row 1 spans y 22 to 38.
  Mouse(wxEVT_LEFT_DOWN, {185, 25});
  EXPECT_EQ(list_->m_pressedHotSpot, 1);
  EXPECT_TRUE(list_->m_tracking);
  EXPECT_TRUE(list_->m_pressedInside);
  // With the capture the list keeps receiving the mouse when it is dragged outside.
  EXPECT_TRUE(list_->HasCapture());
  EXPECT_EQ(list_->m_hotSpotRect, RectLTRB(180, 22, 196, 38));
  ASSERT_FALSE(selectedDraws_.empty());
  EXPECT_TRUE(selectedDraws_.back());
  Mouse(wxEVT_MOTION, {100, 25});
  EXPECT_FALSE(list_->m_pressedInside);
  EXPECT_FALSE(selectedDraws_.back());  // drawn again as not pressed
  const size_t draws = selectedDraws_.size();
  Mouse(wxEVT_MOTION, {90, 26});  // no change, no drawing asked for
  EXPECT_EQ(selectedDraws_.size(), draws);
  Mouse(wxEVT_LEFT_UP, {100, 25});
  // Run first, so that no note means no command, not one still waiting.
  wxTheApp->ProcessPendingEvents();
  EXPECT_TRUE(parentNotes_.empty());
  EXPECT_FALSE(list_->m_tracking);
  EXPECT_FALSE(list_->HasCapture());

  // Dragged back in before the release: one command to the parent.
  Mouse(wxEVT_LEFT_DOWN, {185, 25});
  Mouse(wxEVT_MOTION, {100, 25});
  Mouse(wxEVT_MOTION, {190, 30});
  EXPECT_TRUE(list_->m_pressedInside);
  EXPECT_TRUE(selectedDraws_.back());
  Mouse(wxEVT_LEFT_UP, {190, 30});
  EXPECT_FALSE(selectedDraws_.back());  // released: drawn up again
  wxTheApp->ProcessPendingEvents();
  EXPECT_EQ(parentNotes_, std::vector<int>{kListId});
  EXPECT_EQ(list_->m_pressedHotSpot, 1);  // kept for the owner to read

  // With an owner, the owner is told instead; the first hot spot is index 0.
  list_->SetOwner(other_);
  Mouse(wxEVT_LEFT_DOWN, {165, 25});
  Mouse(wxEVT_LEFT_UP, {165, 25});
  wxTheApp->ProcessPendingEvents();
  EXPECT_EQ(ownerNotes_, std::vector<int>{kListId});
  // Still the one note from the gesture before: the parent is not told as well.
  EXPECT_EQ(parentNotes_.size(), 1u);
  EXPECT_EQ(list_->m_pressedHotSpot, 0);

  // Pressing a hot spot of another row selects that row and presses there.
  Mouse(wxEVT_LEFT_DOWN, {185, 65});
  EXPECT_EQ(list_->GetSelection(), 3);
  EXPECT_EQ(list_->m_hotSpotRect, RectLTRB(180, 62, 196, 78));
  Mouse(wxEVT_LEFT_UP, {185, 65});
  wxTheApp->ProcessPendingEvents();
  // One more than before, so the press that changed the row sent its command too.
  EXPECT_EQ(ownerNotes_.size(), 2u);
}
