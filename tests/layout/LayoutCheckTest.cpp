// The layout check itself, on small windows built to show one fault each.
#include <gtest/gtest.h>
#include <wx/dc.h>
#include <wx/frame.h>
#include <wx/button.h>
#include <wx/panel.h>
#include <wx/statbox.h>
#include <wx/vlbox.h>

#include <string>
#include <vector>

#include "controls/DrawnTexts.h"
#include "controls/MonthGrid.h"
#include "controls/SeparatorCtrl.h"
#include "tests/support/GuiPump.h"
#include "tests/support/LayoutCheck.h"
#include "tests/support/TestEnv.h"

namespace {

class LayoutCheckTest : public ZolmTest {
 protected:
  void SetUp() override {
    ZolmTest::SetUp();
    frame_ = new wxFrame(nullptr, wxID_ANY, "Owner", wxPoint(100, 80), wxSize(400, 200));
  }
  void TearDown() override {
    if (frame_) frame_->Destroy();
    PumpIdle();
    ZolmTest::TearDown();
  }
  wxWeakRef<wxFrame> frame_;
};

TEST_F(LayoutCheckTest, NamesASeparatorWhoseCaptionIsCut) {
  // On a panel: a frame's only child would be sized to its client area.
  auto* panel = new wxPanel(frame_);
  auto* separator = new CSeparatorCtrl(panel, wxID_ANY, "Custom Fields ", wxPoint(0, 0), wxSize(200, 16));
  frame_->Show();
  ASSERT_TRUE(PumpShown(frame_));
  const wxSize best = separator->GetBestSize();
  struct Case {
    wxSize size;
    bool cut;
  } const cases[] = {
      {separator->GetSize(), false},      // as created: grown to its caption
      {wxSize(best.x, best.y), false},    // exactly its caption
      {wxSize(200, best.y - 4), true},    // lower than its caption
      {wxSize(best.x - 10, best.y), true},  // narrower than its caption
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.size.x) + "x" + std::to_string(c.size.y));
    separator->SetSize(c.size);
    const std::vector<std::string> faults = FindLayoutFaults(frame_);
    if (!c.cut) {
      EXPECT_TRUE(faults.empty()) << JoinLayoutFaults(faults);
      continue;
    }
    ASSERT_EQ(1u, faults.size()) << JoinLayoutFaults(faults);
    EXPECT_NE(std::string::npos, faults[0].find("CSeparatorCtrl \"Custom Fields \"")) << faults[0];
    EXPECT_NE(std::string::npos, faults[0].find("cuts its caption")) << faults[0];
  }
}

// A window's own painted text, through its hook: whole only in the part of
// its box within the client area.
TEST_F(LayoutCheckTest, NamesAPaintedTextItsBoxCuts) {
  auto* panel = new wxPanel(frame_);
  auto* chart = new wxWindow(panel, wxID_ANY, wxPoint(0, 0), wxSize(200, 100));
  wxRect box;
  SetDrawnTextHook(chart, [&box] { return std::vector<SDrawnText>{{"Laps", box, wxSize(30, 14)}}; });
  frame_->Show();
  ASSERT_TRUE(PumpShown(frame_));
  struct Case {
    wxRect box;
    bool cut;
  } const cases[] = {
      {wxRect(10, 10, 40, 14), false},   // room to spare
      {wxRect(170, 0, 30, 13), false},   // exactly, to the right edge (a pixel less high)
      {wxRect(180, 0, 40, 14), true},    // runs past the right edge
      {wxRect(10, -4, 40, 14), true},    // starts above the top
      {wxRect(10, 10, 20, 14), true},    // narrower than its text
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.box.x) + "," + std::to_string(c.box.y));
    box = c.box;
    const std::vector<std::string> faults = FindLayoutFaults(frame_);
    if (!c.cut) {
      EXPECT_TRUE(faults.empty()) << JoinLayoutFaults(faults);
      continue;
    }
    ASSERT_EQ(1u, faults.size()) << JoinLayoutFaults(faults);
    EXPECT_NE(std::string::npos, faults[0].find("its text \"Laps\"")) << faults[0];
  }
}

// A control in a group box is placed and clipped in the box's inner area,
// inside its frame and below its caption, not in the whole box.
TEST_F(LayoutCheckTest, NamesAControlPastAGroupBoxsInnerArea) {
  auto* panel = new wxPanel(frame_);
  auto* group = new wxStaticBox(panel, wxID_ANY, "Colors", wxPoint(0, 0), wxSize(200, 120));
  auto* button = new wxButton(group, wxID_ANY, "Color", wxPoint(4, 4), wxDefaultSize, wxBU_EXACTFIT);
  frame_->Show();
  ASSERT_TRUE(PumpShown(frame_));
  EXPECT_EQ("", JoinLayoutFaults(FindLayoutFaults(frame_)));
  // Its right edge on the box's own right edge: past the inner area, which
  // the frame's border narrows.
  button->Move(group->GetSize().x - button->GetSize().x, 4);
  PumpIdle();
  const std::vector<std::string> faults = FindLayoutFaults(frame_);
  ASSERT_EQ(1u, faults.size()) << JoinLayoutFaults(faults);
  EXPECT_NE(std::string::npos, faults[0].find("partly outside its parent wxStaticBox")) << faults[0];
}

// A month grid narrower than its own size narrows its days; only a column
// too narrow for them is named.
TEST_F(LayoutCheckTest, NamesAMonthGridThatCutsItsDays) {
  auto* panel = new wxPanel(frame_);
  auto* grid = new CMonthGrid(panel, wxID_ANY, wxPoint(0, 0), wxDefaultSize);
  frame_->SetClientSize(2 * grid->GetBestSize() + wxSize(20, 20));  // room for a month at any font
  frame_->Show();
  ASSERT_TRUE(PumpShown(frame_));
  const wxSize best = grid->GetBestSize();
  struct Case {
    int width;
    bool cut;
  } const cases[] = {
      {best.x, false},       // its own size
      {best.x - 12, false},  // a little narrower: the days narrow with it
      {60, true},            // too narrow for seven days
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width));
    grid->SetSize(wxSize(c.width, best.y));
    PumpIdle();
    ASSERT_EQ(c.width, grid->GetClientSize().x);
    const std::vector<std::string> faults = FindLayoutFaults(frame_);
    if (!c.cut) {
      EXPECT_TRUE(faults.empty()) << JoinLayoutFaults(faults);
      continue;
    }
    ASSERT_EQ(1u, faults.size()) << JoinLayoutFaults(faults);
    EXPECT_NE(std::string::npos, faults[0].find("CMonthGrid")) << faults[0];
    EXPECT_NE(std::string::npos, faults[0].find("cuts its days")) << faults[0];
  }
}

// An owner-drawn list of three rows of a height it is given.
class CRowsOfHeight : public wxVListBox {
 public:
  CRowsOfHeight(wxWindow* parent, int height) : wxVListBox(parent, wxID_ANY, wxPoint(0, 0), wxSize(200, 120)), height_(height) {
    SetItemCount(3);
  }

 protected:
  void OnDrawItem(wxDC& dc, const wxRect& rect, size_t) const override { dc.DrawText("Workouts", rect.GetTopLeft()); }
  wxCoord OnMeasureItem(size_t) const override { return height_; }

 private:
  int height_;
};

TEST_F(LayoutCheckTest, NamesAnOwnerDrawnListWhoseRowsAreLowerThanItsFont) {
  auto* panel = new wxPanel(frame_);
  const int line = panel->GetCharHeight();
  struct Case {
    int height;
    bool cut;
  } const cases[] = {{line, false}, {line + 6, false}, {line - 3, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.height) + " px rows, a line of " + std::to_string(line));
    auto* list = new CRowsOfHeight(panel, c.height);
    frame_->Show();
    ASSERT_TRUE(PumpShown(frame_));
    const std::vector<std::string> faults = FindLayoutFaults(frame_);
    if (!c.cut) {
      EXPECT_TRUE(faults.empty()) << JoinLayoutFaults(faults);
    } else {
      ASSERT_EQ(1u, faults.size()) << JoinLayoutFaults(faults);
      EXPECT_NE(std::string::npos, faults[0].find("row 0 is " + std::to_string(c.height) + " px high")) << faults[0];
    }
    list->Destroy();
  }
}

}  // namespace
