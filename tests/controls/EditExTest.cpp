/*
 * Shows a frame with an edit control, plays mouse input to it and checks that click and
 * double-click notices reach the frame, and that a read-only edit turns grey on white until it can
 * be edited again. The frame's handlers write to clicks_ and doubleClicks_, and the mouse test
 * pumps events until those records change or three seconds pass. The clicks are spaced out in time
 * so that two of them are not taken for a double-click.
 */
#include "controls/EditEx.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

#include <chrono>
#include <vector>

#include "controls/ControlEvents.h"
#include "core/gui/GdiCompat.h"
#include "tests/support/GuiPump.h"
#include "tests/support/TestEnv.h"
#include "tests/support/TestInput.h"

namespace {

constexpr int kEditId = 1420;

// Past the toolkit's double-click interval, so that the next click is one
// of its own: here the time passing is what the case needs.
void PastDoubleClickTime() {
  // The two-second limit lies well beyond these 600 ms, so the clock ends the wait and not the
  // limit.
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(600);
  PumpUntil([end] { return std::chrono::steady_clock::now() >= end; }, std::chrono::seconds(2));
}

}  // namespace

class EditEx : public ZolmTest {
 protected:
  void SetUp() override {
    ZolmTest::SetUp();
    frame_ = new wxFrame(nullptr, wxID_ANY, "Schedule", wxPoint(60, 60), wxSize(360, 120));
    edit_ = new CEditEx(frame_, kEditId, "breakfast lunch dinner", wxPoint(10, 10), wxSize(300, -1));
    other_ = new wxTextCtrl(frame_, wxID_ANY, "", wxPoint(10, 50), wxSize(100, -1));
    frame_->Bind(EVT_ZOLM_EDIT_CLICK, [this](wxCommandEvent& e) {
      EXPECT_EQ(e.GetId(), kEditId);
      // The caret is read inside the handler: a notice sent before the caret moved would record
      // the old position.
      clicks_.push_back(edit_->GetInsertionPoint());
    });
    frame_->Bind(EVT_ZOLM_EDIT_DBLCLICK, [this](wxCommandEvent& e) {
      EXPECT_EQ(e.GetId(), kEditId);
      ++doubleClicks_;
    });
    frame_->Show();
    PumpIdle();
  }
  void TearDown() override {
    frame_->Destroy();
    wxYield();
    ZolmTest::TearDown();
  }

  // The client x of the gap before character `index`.
  int XOf(long index) {
    wxMemoryDC dc;
    dc.SetFont(edit_->GetFont());
    // Takes a quarter of the client height as the left margin, so the result is an estimate that
    // can be off by a few pixels.
    return edit_->GetClientSize().y / 4 + dc.GetTextExtent(edit_->GetValue().Left(index)).x;
  }

  wxFrame* frame_ = nullptr;
  CEditEx* edit_ = nullptr;
  wxTextCtrl* other_ = nullptr;
  std::vector<long> clicks_;
  int doubleClicks_ = 0;
};

TEST_F(EditEx, ClicksReachTheParentAfterTheCaretMoved) {
  CTestInput sim;
  const int y = edit_->GetClientSize().y / 2;
  auto clickAt = [&](int x) {
    const size_t before = clicks_.size();
    sim.MouseMove(edit_->ClientToScreen(wxPoint(x, y)));
    PumpIdle();
    sim.MouseClick();
    // A notice that does not come ends the wait after 3 s and fails the size check instead of
    // hanging.
    wxStopWatch watch;
    while (clicks_.size() == before && watch.Time() < 3000) PumpIdle();
    PumpIdle();
  };

  // From 0 the caret has to travel to reach the end, 22, so the check below proves that it moved.
  edit_->SetInsertionPoint(0);
  clickAt(200);  // right of the text
  ASSERT_EQ(clicks_.size(), 1u);
  EXPECT_EQ(clicks_[0], edit_->GetLastPosition());  // the handler saw the caret moved
  EXPECT_EQ(doubleClicks_, 0);

  // A click into selected text places the caret at once as well.
  edit_->SelectAll();
  PastDoubleClickTime();
  clickAt(XOf(3));
  ASSERT_EQ(clicks_.size(), 2u);
  // The click aims at index 3; 1 to 5 allows for the estimated x but excludes both ends of the
  // former selection.
  EXPECT_GT(clicks_[1], 0);
  EXPECT_LT(clicks_[1], 6);
  EXPECT_EQ(clicks_[1], edit_->GetInsertionPoint());

  PastDoubleClickTime();
  sim.MouseDblClick();
  wxStopWatch watch;
  while (doubleClicks_ == 0 && watch.Time() < 3000) PumpIdle();
  EXPECT_EQ(doubleClicks_, 1);
}

TEST_F(EditEx, ReadOnlyTextIsGreyOnWhite) {
  edit_->SetEditable(false);
  EXPECT_EQ(FromWxColour(edit_->GetForegroundColour()), RGB(128, 128, 128));
  EXPECT_EQ(FromWxColour(edit_->GetBackgroundColour()), RGB(255, 255, 255));
  auto* readOnly = new CEditEx(frame_, wxID_ANY, "fixed", wxPoint(150, 50), wxSize(100, -1), wxTE_READONLY);
  EXPECT_EQ(FromWxColour(readOnly->GetForegroundColour()), RGB(128, 128, 128));
  EXPECT_EQ(FromWxColour(readOnly->GetBackgroundColour()), RGB(255, 255, 255));
  // Editable again: the toolkit's colours, as any edit.
  edit_->SetEditable(true);
  // A plain text control supplies the expected colours, so the theme in use does not matter.
  EXPECT_EQ(edit_->GetForegroundColour(), other_->GetForegroundColour());
  EXPECT_EQ(edit_->GetBackgroundColour(), other_->GetBackgroundColour());
}
