// The layout check itself, on small windows built to show one fault each.
#include <gtest/gtest.h>
#include <wx/dc.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/vlbox.h>

#include <string>
#include <vector>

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
