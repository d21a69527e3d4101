/*
 * Checks a pie chart control in two ways: by the pixels it paints and by how it answers the mouse.
 * The drawing tests lay a pie out by hand, fill it, paint it on a small canvas and read single
 * pixels back at known clock positions. The window tests put the control in a frame, feed it
 * made-up mouse events and look at the clicks that reach the frame and at the tooltip. Both rely
 * on the same geometry: slices run clockwise from noon, each as wide as its value's share of the
 * running total.
 */
#include "charts/gui/PieCtrl.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/tooltip.h>

#include <vector>

#include "tests/core/gui/PixelCanvas.h"
#include "tests/support/TestEnv.h"

namespace {

// COLORREF keeps red in the lowest byte (0xBBGGRR), so 0x0000FF is red and 0xFF0000 is blue.
constexpr COLORREF kRed = 0x0000FF, kBlue = 0xFF0000, kGreen = 0x00C000;
constexpr COLORREF kWhite = 0xFFFFFF;

// A pie without a window on 200 x 100: the circle (50, 0)-(150, 100) about
// (100, 50).
class PieDrawing : public ZolmTest {
 protected:
  void SetUp() override {
    ZolmTest::SetUp();
    pie.LayoutPie(200, 100);
  }
  CPixelCanvas Draw() {
    CPixelCanvas canvas(200, 100);
    pie.Draw(canvas.dc());
    return canvas;
  }
  // Matches exact colours only, so a blended shade of the colour does not count as a hit.
  static bool Has(CPixelCanvas& canvas, COLORREF color) {
    for (int y = 0; y < canvas.height(); ++y)
      for (int x = 0; x < canvas.width(); ++x)
        if (canvas.At(x, y) == color) return true;
    return false;
  }

  CPieCtrl pie;
};

// Probes at the clock positions, 35 pixels out from the centre.
const wxPoint kHalfPastOne(125, 25), kHalfPastTen(75, 25), kHalfPastFour(125, 75),
    kHalfPastSeven(75, 75);

// 30 of 40 is 270 degrees, so red runs from noon to 9 o'clock and blue fills the last quarter.
TEST_F(PieDrawing, FirstItemRunsClockwiseFromNoon) {
  pie.SetItem("Run", 0, 30, kRed);
  pie.SetItem("Swim", 1, 10, kBlue);
  CPixelCanvas canvas = Draw();
  EXPECT_EQ(canvas.At(kHalfPastOne.x, kHalfPastOne.y), kRed);
  EXPECT_EQ(canvas.At(kHalfPastFour.x, kHalfPastFour.y), kRed);
  EXPECT_EQ(canvas.At(kHalfPastSeven.x, kHalfPastSeven.y), kRed);
  EXPECT_EQ(canvas.At(kHalfPastTen.x, kHalfPastTen.y), kBlue);
  EXPECT_EQ(canvas.At(20, 50), CPixelCanvas::kPaper);  // outside the square: untouched
  EXPECT_EQ(canvas.At(70, 50), kWhite);                // the 9 o'clock radial: white outline
}

// Two slices meet at the 9 o'clock radial, so either colour may end up on top there; only white is
// ruled out.
TEST_F(PieDrawing, OutlinesInTheItemsOwnColoursWhenAsked) {
  pie.m_whiteOutline = 0;
  pie.SetItem("Run", 0, 30, kRed);
  pie.SetItem("Swim", 1, 10, kBlue);
  CPixelCanvas canvas = Draw();
  const COLORREF radial = canvas.At(70, 50);
  EXPECT_TRUE(radial == kRed || radial == kBlue) << std::hex << radial;
  EXPECT_FALSE(Has(canvas, kWhite));
}

// A lone item is 100% of the total whatever its size. The centre is probed too, since a white
// radial would end there.
TEST_F(PieDrawing, OneItemOfAnyValueFillsTheCircle) {
  for (float value : {0.01f, 1.0f, 5000.0f}) {
    CPieCtrl single;
    single.LayoutPie(200, 100);
    single.SetItem("Walk", 0, value, kGreen);
    CPixelCanvas canvas(200, 100);
    single.Draw(canvas.dc());
    for (wxPoint p : {kHalfPastOne, kHalfPastFour, kHalfPastSeven, kHalfPastTen, wxPoint(100, 50)})
      EXPECT_EQ(canvas.At(p.x, p.y), kGreen) << value << " at " << p.x << "," << p.y;
  }
}

TEST_F(PieDrawing, NoItemsOrNoTotalGiveAWhiteCircle) {
  {
    CPixelCanvas canvas = Draw();
    EXPECT_EQ(canvas.At(100, 50), kWhite);
    EXPECT_EQ(canvas.At(kHalfPastTen.x, kHalfPastTen.y), kWhite);
    EXPECT_EQ(canvas.At(20, 50), CPixelCanvas::kPaper);
  }
  pie.SetItem("Run", 0, 0, kRed);
  pie.SetItem("Swim", 1, 0, kBlue);
  CPixelCanvas canvas = Draw();
  EXPECT_EQ(canvas.At(kHalfPastOne.x, kHalfPastOne.y), kWhite);
  EXPECT_FALSE(Has(canvas, kRed));
  EXPECT_FALSE(Has(canvas, kBlue));
}

// An empty slice starts and ends on the same radial, which could be taken for a full turn, as with
// a single item, and paint the circle green.
TEST_F(PieDrawing, ItemOfValueZeroDrawsNothing) {
  pie.SetItem("Run", 0, 30, kRed);
  pie.SetItem("Rest", 1, 0, kGreen);
  pie.SetItem("Swim", 2, 10, kBlue);
  CPixelCanvas canvas = Draw();
  EXPECT_FALSE(Has(canvas, kGreen));
  EXPECT_EQ(canvas.At(kHalfPastOne.x, kHalfPastOne.y), kRed);
  EXPECT_EQ(canvas.At(kHalfPastTen.x, kHalfPastTen.y), kBlue);
}

TEST_F(PieDrawing, SkippedSliverLeavesTheWholeCircleToTheOtherItem) {
  // 1 of 1001 ends on the pixel it starts from: it is left out, and the
  // other item's wedge from noon round to noon is the whole circle.
  pie.SetItem("Run", 0, 1000, kRed);
  pie.SetItem("Stretch", 1, 1, kBlue);
  CPixelCanvas canvas = Draw();
  // (97, 8) lies just left of noon, beside the place where the sliver would have been.
  for (wxPoint p : {kHalfPastOne, kHalfPastFour, kHalfPastSeven, kHalfPastTen, wxPoint(97, 8)})
    EXPECT_EQ(canvas.At(p.x, p.y), kRed) << p.x << "," << p.y;
  EXPECT_FALSE(Has(canvas, kBlue));
}

TEST_F(PieDrawing, SetItemGrowsTheItemsAndAddsToTheTotal) {
  pie.SetItem("Bike", 2, 5, kGreen);
  ASSERT_EQ(pie.m_items.size(), 3u);
  EXPECT_EQ(pie.m_items[0].m_color, kWhite);  // unset items
  EXPECT_EQ(pie.m_items[0].m_label, "");
  EXPECT_EQ(pie.m_items[0].m_value, 0.0f);
  pie.SetItem("Bike", 2, 7, kGreen);  // a replaced value stays in the total
  EXPECT_EQ(pie.m_total, 12.0f);
  pie.SetItem("Nothing", -1, 3, kRed);  // refused
  EXPECT_EQ(pie.m_items.size(), 3u);
  EXPECT_EQ(pie.m_total, 12.0f);
}

// A pie in a frame, its clicks counted at the frame.
class PieWindow : public ZolmTest {
 protected:
  void SetUp() override {
    ZolmTest::SetUp();
    frame = new wxFrame(nullptr, wxID_ANY, "pie", wxPoint(0, 0), wxSize(300, 200));
    pie = new CPieCtrl(frame, 4711, wxPoint(0, 0), wxSize(200, 100));
    pie->SetItem("Run", 0, 30, kRed);
    pie->SetItem("Swim", 1, 10, kBlue);
    // Bound on the frame, not the pie, so a click is counted only if it travels up from the
    // control to its parent.
    frame->Bind(EVT_PIE_CLICK, [this](CPieClickEvent& event) {
      clicks.push_back({event.GetId(), event.GetItem()});
    });
  }
  void TearDown() override {
    // The pie is the frame's child and is deleted with it.
    frame->Destroy();
    ZolmTest::TearDown();
  }
  // ProcessEvent runs the handlers before it returns, so tests can check results on the next line.
  void Mouse(wxEventType type, wxPoint at) {
    wxMouseEvent event(type);
    event.SetPosition(at);
    event.SetEventObject(pie);
    pie->GetEventHandler()->ProcessEvent(event);
  }
  wxString Tip() const { return pie->GetToolTip() != nullptr ? pie->GetToolTipText() : wxString(); }

  wxFrame* frame = nullptr;
  CPieCtrl* pie = nullptr;
  std::vector<std::pair<int, int>> clicks;
};

// The square's side is the shorter edge, centred: (200 - 100) / 2 = 50, then (120 - 80) / 2 = 20.
TEST_F(PieWindow, LaysItselfOutToItsClientArea) {
  EXPECT_EQ(pie->m_pieRect, (SChartRect{50, 0, 150, 100}));
  EXPECT_EQ(pie->m_radius, 50);
  pie->SetSize(120, 80);
  EXPECT_EQ(pie->m_pieRect, (SChartRect{20, 0, 100, 80}));
}

TEST_F(PieWindow, ClickOnASliceReachesTheParentAtOnce) {
  Mouse(wxEVT_LEFT_DOWN, wxPoint(80, 30));
  ASSERT_EQ(clicks.size(), 1u);  // before any event loop ran
  EXPECT_EQ(clicks[0], std::make_pair(4711, 1));
  Mouse(wxEVT_LEFT_DOWN, wxPoint(120, 30));
  ASSERT_EQ(clicks.size(), 2u);
  EXPECT_EQ(clicks[1], std::make_pair(4711, 0));
}

// (145, 5) is inside the square but about 64 pixels from the centre, past the radius of 50. (120,
// 50) is inside the circle, yet on the centre's own row.
TEST_F(PieWindow, ClickOutsideTheCircleOrLevelWithItsCentreSendsNothing) {
  for (wxPoint p : {wxPoint(10, 50), wxPoint(145, 5), wxPoint(120, 50)}) Mouse(wxEVT_LEFT_DOWN, p);
  EXPECT_TRUE(clicks.empty());
}

TEST_F(PieWindow, TooltipFollowsTheSliceUnderTheMouse) {
  Mouse(wxEVT_MOTION, wxPoint(120, 30));
  EXPECT_EQ(Tip(), "Run (75%)");
  Mouse(wxEVT_MOTION, wxPoint(80, 30));
  EXPECT_EQ(Tip(), "Swim (25%)");
  Mouse(wxEVT_MOTION, wxPoint(10, 50));
  EXPECT_EQ(pie->GetToolTip(), nullptr);
  // Returning to the slice left before must set the text again, so leaving the circle has to
  // forget that slice.
  Mouse(wxEVT_MOTION, wxPoint(80, 30));
  EXPECT_EQ(Tip(), "Swim (25%)");
}

TEST_F(PieWindow, RefillUnderTheMouseLeavesNoStaleTooltip) {
  Mouse(wxEVT_MOTION, wxPoint(120, 30));
  ASSERT_EQ(Tip(), "Run (75%)");
  // SetItem only adds to the total, so a refill resets both. With the old 40 kept, Row would be 10
  // of 80, not 25%.
  pie->m_items.clear();
  pie->m_total = 0;
  pie->SetItem("Row", 0, 10, kGreen);
  pie->SetItem("Walk", 1, 30, kBlue);
  Mouse(wxEVT_MOTION, wxPoint(10, 50));  // off the circle
  EXPECT_EQ(pie->GetToolTip(), nullptr);
  Mouse(wxEVT_MOTION, wxPoint(120, 30));
  EXPECT_EQ(Tip(), "Row (25%)");
}

}  // namespace
