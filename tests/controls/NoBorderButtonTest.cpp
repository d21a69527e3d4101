/*
 * Checks a flat button's derived colours, painted pixels and mouse handling. The painting tests
 * set the button's public fields directly, render it to an image and compare single pixels or the
 * columns a colour covers. The mouse tests feed events to the button, or move the real pointer,
 * and watch the click ids that reach the parent frame. The sample points rely on the fixture's
 * button size of 80 by 24, so changing that size means changing the coordinates too.
 */
#include "controls/NoBorderButton.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <cstdlib>
#include <wx/frame.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <chrono>
#include <functional>

#include "tests/controls/RenderControl.h"
#include "tests/support/GuiPump.h"
#include "tests/support/TestEnv.h"
#include "tests/support/TestInput.h"

namespace {

wxBitmap SolidBitmap(int size, COLORREF colour) {
  wxBitmap bitmap(size, size, 24);
  wxMemoryDC dc(bitmap);
  dc.SetBackground(wxBrush(ToWxColour(colour)));
  dc.Clear();
  // Takes the bitmap out of the DC, so that the drawing is complete and the bitmap is free for use
  // elsewhere.
  dc.SelectObject(wxNullBitmap);
  return bitmap;
}

// Within one gradient step (a 24-row gradient moves a channel by at most 12).
bool Near(COLORREF a, COLORREF b) {
  // The channels are bytes promoted to int, so a difference can go negative before abs. The limit
  // covers the steepest case: 255 spread over 23 steps is about 11.1 per row.
  return std::abs(GetRValue(a) - GetRValue(b)) <= 12 && std::abs(GetGValue(a) - GetGValue(b)) <= 12 &&
         std::abs(GetBValue(a) - GetBValue(b)) <= 12;
}

// Columns holding a colour, leftmost and rightmost (-1 when none).
std::pair<int, int> ColumnsOf(const wxImage& image, COLORREF colour) {
  // The match is exact, so blended pixels at the edge of a glyph do not count. One hit is enough
  // for a column, and scanning from left to right makes the last hit the rightmost.
  int first = -1, last = -1;
  for (int x = 0; x < image.GetWidth(); ++x)
    for (int y = 0; y < image.GetHeight(); ++y)
      if (Pixel(image, x, y) == colour) {
        if (first < 0) first = x;
        last = x;
        break;
      }
  return {first, last};
}

}  // namespace

// Fixture with a button of id 1500 on a frame that stays hidden unless a test shows it. The frame
// owns the button and deletes it along with itself.
class NoBorderButton : public ZolmTest {
 protected:
  void SetUp() override {
    ZolmTest::SetUp();
    frame_ = new wxFrame(nullptr, wxID_ANY, "Buttons", wxPoint(30, 30), wxSize(300, 200));
    button_ = new CNoBorderButton("Week", 0, wxRect(10, 10, 80, 24), frame_, 1500);
    // Button events are command events and travel up to the parent, so the frame sees the clicks
    // without the button knowing about it.
    frame_->Bind(wxEVT_BUTTON, [this](wxCommandEvent& e) { clicks_.push_back(e.GetId()); });
  }
  void TearDown() override {
    // Destroying a frame only schedules its deletion; the yield lets that happen before the base
    // class cleans up.
    frame_->Destroy();
    wxYield();
    ZolmTest::TearDown();
  }

  // Runs the button's handler synchronously with a point in the button's own coordinates. Points
  // outside 80 by 24, negative ones included, stand for a pointer that has left the button.
  void Mouse(wxEventType type, wxPoint point) {
    wxMouseEvent event(type);
    event.SetPosition(point);
    event.SetEventObject(button_);
    button_->ProcessWindowEvent(event);
  }

  wxFrame* frame_ = nullptr;
  CNoBorderButton* button_ = nullptr;
  std::vector<int> clicks_;
};

// Two base colours yield all the others. The dark frame comes from the second colour and not the
// base: it is darkened by 64 and then by 128 again.
TEST_F(NoBorderButton, ColourSettersDeriveTheShadesAndFrames) {
  const COLORREF normal = RGB(70, 130, 180), hot = RGB(250, 200, 90);
  button_->SetBaseColors(normal, hot);
  EXPECT_EQ(button_->m_backStyle, 16);
  EXPECT_EQ(button_->m_normalColor1, normal);
  EXPECT_EQ(button_->m_hotColor1, hot);
  EXPECT_EQ(button_->m_normalColor2, GetDarkerShade(normal, 64));
  EXPECT_EQ(button_->m_hotColor2, GetDarkerShade(hot, 64));
  EXPECT_EQ(button_->m_normalLight, GetLighterShade(normal, 128));
  EXPECT_EQ(button_->m_hotLight, GetLighterShade(hot, 128));
  EXPECT_EQ(button_->m_normalDark, GetDarkerShade(GetDarkerShade(normal, 64), 128));
  EXPECT_EQ(button_->m_hotDark, GetDarkerShade(GetDarkerShade(hot, 64), 128));

  // Before any owner colours it, the button is the face colour, hot colours unset.
  CNoBorderButton fresh("Fresh", 0, wxRect(0, 40, 60, 20), frame_, 1501);
  EXPECT_EQ(fresh.m_normalColor1, GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(fresh.m_textColor, GetSysColor(COLOR_BTNTEXT));
  // Zero is the unset value for the hot colour, which the styled background relies on to fall back
  // to the normal one.
  EXPECT_EQ(fresh.m_hotColor1, 0u);
  EXPECT_EQ(fresh.GetLabel(), "Fresh");
  EXPECT_EQ(fresh.GetRect(), wxRect(0, 40, 60, 20));
}

// Paints the normal, hot and pushed states in turn. Pushing swaps the light and dark edges and
// turns the gradient upside down, so that the button looks sunken.
TEST_F(NoBorderButton, GradientStatesAndTheirFrames) {
  const COLORREF n1 = RGB(240, 240, 250), n2 = RGB(180, 190, 220), h1 = RGB(255, 240, 180),
                 h2 = RGB(240, 190, 80);
  button_->SetGradientColors(n1, n2, h1, h2);
  // Without a caption no glyph can cover the sampled pixels.
  button_->SetLabel("");
  EXPECT_EQ(button_->m_backStyle, 0);

  wxImage image = Render(*button_);
  EXPECT_EQ(Pixel(image, 0, 0), n1);  // no frame
  EXPECT_EQ(Pixel(image, 40, 0), n1);
  EXPECT_EQ(Pixel(image, 40, 23), n2);
  EXPECT_EQ(Pixel(image, 79, 23), n2);

  button_->m_hot = TRUE;
  image = Render(*button_);
  EXPECT_EQ(Pixel(image, 40, 0), button_->m_hotLight);   // top edge
  EXPECT_EQ(Pixel(image, 0, 12), button_->m_hotLight);   // left edge
  EXPECT_EQ(Pixel(image, 40, 23), button_->m_hotDark);   // bottom edge
  EXPECT_EQ(Pixel(image, 79, 12), button_->m_hotDark);   // right edge
  // The frame covers rows 0 and 23, so the gradient's ends are read one row further in, where the
  // colour may already be a step off.
  EXPECT_TRUE(Near(Pixel(image, 40, 1), h1));  // the gradient under the frame
  EXPECT_TRUE(Near(Pixel(image, 40, 22), h2));

  button_->SetState(true);
  image = Render(*button_);
  EXPECT_EQ(Pixel(image, 40, 0), button_->m_hotDark);
  EXPECT_EQ(Pixel(image, 0, 12), button_->m_hotDark);
  EXPECT_EQ(Pixel(image, 40, 23), button_->m_hotLight);
  EXPECT_EQ(Pixel(image, 79, 12), button_->m_hotLight);
  EXPECT_TRUE(Near(Pixel(image, 40, 1), h2));
  EXPECT_TRUE(Near(Pixel(image, 40, 22), h1));
}

// Style 1 fills with one flat colour. While m_hotColor1 is 0 a hot button keeps the normal fill
// and the normal light edge; once it is set, both come from the hot fields.
TEST_F(NoBorderButton, StyledBackgroundUsesTheNormalColoursWhileNoHotColourIsSet) {
  button_->SetLabel("");
  button_->m_backStyle = 1;
  button_->m_normalColor1 = RGB(10, 100, 200);
  button_->m_hot = TRUE;
  wxImage image = Render(*button_);
  EXPECT_EQ(Pixel(image, 40, 12), RGB(10, 100, 200));
  EXPECT_EQ(Pixel(image, 40, 0), button_->m_normalLight);
  button_->m_hotColor1 = RGB(200, 30, 30);
  button_->m_hotLight = RGB(255, 255, 255);
  image = Render(*button_);
  EXPECT_EQ(Pixel(image, 40, 12), RGB(200, 30, 30));
  EXPECT_EQ(Pixel(image, 40, 0), RGB(255, 255, 255));
}

TEST_F(NoBorderButton, IconAndCaptionAreCentredAsOneBlock) {
  const COLORREF back = RGB(255, 255, 255);
  button_->SetSize(160, 24);
  button_->m_backStyle = 1;
  button_->m_normalColor1 = back;
  button_->m_textColor = RGB(0, 0, 0);
  button_->m_hIcon = SolidBitmap(16, RGB(255, 0, 0));
  // The size fields are set by hand here because the icon is assigned directly to its field.
  button_->m_iconWidth = button_->m_iconHeight = 16;

  const auto [iconLeft, iconRight] = ColumnsOf(Render(*button_), RGB(255, 0, 0));
  const auto [textLeft, textRight] = ColumnsOf(Render(*button_), RGB(0, 0, 0));
  ASSERT_GE(iconLeft, 0);
  ASSERT_GE(textLeft, 0);
  EXPECT_EQ(iconRight - iconLeft + 1, 16);
  EXPECT_GE(textLeft, iconRight + 1 + CNoBorderButton::kIconGap);
  // Up to two pixels of slack, since a glyph's ink need not begin at the very start of its text
  // cell.
  EXPECT_LE(textLeft, iconRight + 1 + CNoBorderButton::kIconGap + 2);
  // The block's middle is the button's.
  EXPECT_NEAR((iconLeft + textRight) / 2, 80, 3);

  button_->m_iconPos = CNoBorderButton::kIconRight;
  const auto [iconLeft2, iconRight2] = ColumnsOf(Render(*button_), RGB(255, 0, 0));
  const auto [textLeft2, textRight2] = ColumnsOf(Render(*button_), RGB(0, 0, 0));
  EXPECT_GT(iconLeft2, textRight2);
  // Icon, gap and text are as wide in either order, so the block keeps its place and the text now
  // starts where the icon did.
  EXPECT_EQ(textLeft2, iconLeft);
  EXPECT_NEAR((textLeft2 + iconRight2) / 2, 80, 3);

  // An icon without text sits in the middle.
  button_->SetLabel("");
  const auto [alone, aloneRight] = ColumnsOf(Render(*button_), RGB(255, 0, 0));
  // (160 - 16) / 2 = 72, and 16 columns from there end at 87. No gap is counted when there is no
  // text.
  EXPECT_EQ(alone, 72);
  EXPECT_EQ(aloneRight, 87);
}

// Follows the state through hover, press and release with synthetic events: a click needs both
// press and release inside, and it arrives through the event queue.
TEST_F(NoBorderButton, PressAndReleaseInsideClickOnceAndTakeNoFocus) {
  auto* edit = new wxTextCtrl(frame_, wxID_ANY, "", wxPoint(10, 60), wxSize(100, -1));
  frame_->Show();  // two children: the frame does not stretch the button
  edit->SetFocus();
  wxYield();
  // Whichever window has the focus now is the one that must still have it after the click.
  wxWindow* focus = wxWindow::FindFocus();

  Mouse(wxEVT_MOTION, {5, 5});
  EXPECT_TRUE(button_->m_hot);
  EXPECT_TRUE(button_->m_tracking);
  Mouse(wxEVT_LEFT_DOWN, {5, 5});
  EXPECT_TRUE(button_->IsPushed());
  // x = 200 is far outside the 80-pixel width, but a pushed button does not give up its hot state
  // when the pointer leaves.
  Mouse(wxEVT_MOTION, {200, 5});  // pushed: stays hot
  EXPECT_TRUE(button_->m_hot);
  Mouse(wxEVT_LEFT_UP, {6, 6});
  EXPECT_FALSE(button_->IsPushed());
  // The release ends the hot state even though the pointer is still inside; the next motion brings
  // it back.
  EXPECT_FALSE(button_->m_hot);
  EXPECT_TRUE(clicks_.empty());  // queued
  wxTheApp->ProcessPendingEvents();
  EXPECT_EQ(clicks_, std::vector<int>{1500});
  EXPECT_EQ(wxWindow::FindFocus(), focus);

  // Released outside: no click.
  Mouse(wxEVT_MOTION, {5, 5});
  Mouse(wxEVT_LEFT_DOWN, {5, 5});
  // Outside in both directions. The press alone posts nothing, so the count stays at the one
  // earlier click.
  Mouse(wxEVT_LEFT_UP, {120, 40});
  wxTheApp->ProcessPendingEvents();
  EXPECT_EQ(clicks_.size(), 1u);

  // Leaving without a press ends the hot state and the capture.
  Mouse(wxEVT_MOTION, {5, 5});
  Mouse(wxEVT_MOTION, {-3, 5});
  EXPECT_FALSE(button_->m_hot);
  EXPECT_FALSE(button_->m_tracking);
  // A capture kept after leaving would go on sending the mouse to this button and away from other
  // windows.
  EXPECT_FALSE(button_->HasCapture());
}

// Through the toolkit: a real click must not move the focus, which only
// the button's own handling of the press can prevent.
TEST_F(NoBorderButton, ARealClickLeavesTheFocusWhereItWas) {
  auto* edit = new wxTextCtrl(frame_, wxID_ANY, "", wxPoint(10, 60), wxSize(100, -1));
  frame_->Show();
  ASSERT_TRUE(PumpUntil([&] { return frame_->IsShownOnScreen(); }));
  CTestInput sim;
  ASSERT_TRUE(sim.MouseMove(edit->ClientToScreen(wxPoint(5, 5))));
  // Asks for the focus again on each round, since a request made to a newly shown window may not
  // take effect at once.
  ASSERT_TRUE(PumpUntil([&] {
    if (wxWindow::FindFocus() == edit) return true;
    edit->SetFocus();
    return false;
  }));
  // Onto the button, then within it: the server reports a jump onto a
  // window as an entry, the button lights up on the motion over it.
  ASSERT_TRUE(sim.MouseMove(button_->ClientToScreen(wxPoint(20, 12))));
  ASSERT_TRUE(sim.MouseMove(button_->ClientToScreen(wxPoint(21, 12))));
  // The click waits until the button is hot, which proves that the motion has arrived and the
  // pointer is over it.
  ASSERT_TRUE(PumpUntil([&] { return button_->m_hot != FALSE; }));
  ASSERT_TRUE(sim.MouseClick());
  ASSERT_TRUE(PumpUntil([&] { return !clicks_.empty(); }));
  EXPECT_EQ(clicks_, std::vector<int>{1500});
  EXPECT_EQ(wxWindow::FindFocus(), edit);
}
