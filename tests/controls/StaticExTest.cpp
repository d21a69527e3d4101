/*
 * Checks a static control mainly by the pixels it paints. The tests build controls through the
 * fixture, which fixes font, background and text colour, then set public fields and render to an
 * image. They look at single pixels, count a colour, or take the box around everything that is not
 * background. Fields take effect at the next render, so one control is often changed and rendered
 * again for comparison. The last test shows the frame instead and counts paint events.
 */
#include "controls/StaticEx.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/time.h>
#include <wx/utils.h>

#include "core/gui/ResourceImages.h"
#include "tests/controls/RenderControl.h"
#include "tests/support/TestEnv.h"

namespace {

constexpr COLORREF kBack = RGB(200, 220, 240);

wxFont TestFont() {
  LogFont font;
  font.height = -11;
  font.faceName = "MS Sans Serif";
  return CreateFontIndirect(font);
}

// The pixels that differ from the background colour.
wxRect InkBounds(const wxImage& image, COLORREF background) {
  // The box starts inside out, so the first differing pixel sets all four edges. If none differs,
  // right is still -1 and the result is an empty rectangle, which callers test with IsEmpty().
  int left = image.GetWidth(), top = image.GetHeight(), right = -1, bottom = -1;
  for (int y = 0; y < image.GetHeight(); ++y)
    for (int x = 0; x < image.GetWidth(); ++x)
      if (Pixel(image, x, y) != background) {
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x);
        bottom = std::max(bottom, y);
      }
  // right and bottom are the last inked pixels; adding 1 turns them into exclusive edges. Ink in
  // columns 10 to 29 gives a right edge of 30 and a width of 20.
  return right < 0 ? wxRect() : RectLTRB(left, top, right + 1, bottom + 1);
}

int CountPixels(const wxImage& image, COLORREF colour) {
  int count = 0;
  for (int y = 0; y < image.GetHeight(); ++y)
    for (int x = 0; x < image.GetWidth(); ++x) count += Pixel(image, x, y) == colour;
  return count;
}

wxBitmap SolidBitmap(int size, COLORREF colour) {
  wxBitmap bitmap(size, size, 24);
  wxMemoryDC dc(bitmap);
  dc.SetBackground(wxBrush(ToWxColour(colour)));
  dc.Clear();
  // The bitmap has to be deselected from the DC before it is used elsewhere.
  dc.SelectObject(wxNullBitmap);
  return bitmap;
}

}  // namespace

class StaticEx : public ZolmTest {
 protected:
  void SetUp() override {
    ZolmTest::SetUp();
    frame_ = new wxFrame(nullptr, wxID_ANY, "Statics", wxPoint(30, 30), wxSize(400, 300));
  }
  void TearDown() override {
    frame_->Destroy();
    wxYield();
    ZolmTest::TearDown();
  }

  // The frame is the parent and owns the control, so tests never delete what they get. All
  // controls sit at (0, 0) and overlap, which does not matter while tests look at the image of one
  // control at a time.
  CStaticEx* Make(const wxString& text, wxSize size, DWORD style = SS_LEFT) {
    auto* control = new CStaticEx(frame_, wxID_ANY, text, wxPoint(0, 0), size, style);
    control->SetFont(TestFont());
    control->m_backColor = kBack;
    control->m_textColor = RGB(0, 0, 0);
    return control;
  }

  wxFrame* frame_ = nullptr;
};

TEST_F(StaticEx, BackgroundByTypeOrStyleAndTheCornerTriangle) {
  // The three rectangle types bring their own colour although m_backColor is set; the other two
  // fall back to it. Opposite corners are sampled to show that the fill reaches both ends.
  const std::pair<DWORD, COLORREF> cases[] = {{SS_BLACKRECT, RGB(0, 0, 0)},
                                              {SS_GRAYRECT, RGB(128, 128, 128)},
                                              {SS_WHITERECT, RGB(255, 255, 255)},
                                              {SS_LEFT, kBack},
                                              {SS_OWNERDRAW, kBack}};
  for (const auto& [type, colour] : cases) {
    CStaticEx* control = Make("", wxSize(100, 20), type);
    const wxImage image = Render(*control);
    EXPECT_EQ(Pixel(image, 0, 0), colour) << type;
    EXPECT_EQ(Pixel(image, 99, 19), colour) << type;
  }
  // Other styles come from the styled backgrounds: style 3 runs from the
  // colour at the top to a darker shade at the bottom.
  CStaticEx* styled = Make("", wxSize(100, 20));
  styled->m_backStyle = 3;
  wxImage image = Render(*styled);
  EXPECT_EQ(Pixel(image, 50, 0), kBack);
  EXPECT_NE(Pixel(image, 50, 19), kBack);

  CStaticEx* corner = Make("", wxSize(100, 20));
  corner->m_showCorner = TRUE;
  corner->m_cornerColor = RGB(255, 0, 0);
  image = Render(*corner);
  // The triangle lies against the right edge, a little above the bottom. (99, 13) is inside while
  // (95, 14) is beyond its slanted side: x + y is 112 for the first and 109 for the second. Row 19
  // below it keeps the background.
  EXPECT_EQ(Pixel(image, 98, 17), RGB(255, 0, 0));
  EXPECT_EQ(Pixel(image, 99, 13), RGB(255, 0, 0));
  EXPECT_EQ(Pixel(image, 95, 14), kBack);
  EXPECT_EQ(Pixel(image, 98, 19), kBack);

  // Switched off, the background is left to the parent.
  corner->m_drawBackground = false;
  image = Render(*corner);
  EXPECT_EQ(Pixel(image, 10, 10), FromWxColour(kUnpainted));
}

TEST_F(StaticEx, ShadowIsTheTextOnePixelDownRightInTheInverseColour) {
  // White text, so the inverse colour of the shadow is black and easy to tell from both text and
  // background.
  CStaticEx* shadowed = Make("Shadow", wxSize(100, 20));
  shadowed->m_textColor = RGB(255, 255, 255);
  shadowed->m_flags = kStaticShadow;
  const wxImage withShadow = Render(*shadowed);

  // The same text in black, moved one pixel, marks where the shadow lies.
  CStaticEx* moved = Make("Shadow", wxSize(100, 20));
  moved->m_textOffsetX = 1;
  moved->m_textOffsetY = 1;
  const wxImage shadowOnly = Render(*moved);

  int shadowPixels = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 100; ++x) {
      // Only fully black pixels serve as the mask; blended glyph edges would not match either
      // colour exactly.
      if (Pixel(shadowOnly, x, y) != RGB(0, 0, 0)) continue;
      ++shadowPixels;
      const COLORREF c = Pixel(withShadow, x, y);
      // A shadow pixel is either still black or covered by the white text drawn over it.
      // Background showing here would mean that the shadow is missing or displaced.
      EXPECT_TRUE(c == RGB(0, 0, 0) || c == RGB(255, 255, 255)) << x << "," << y;
    }
  // Keeps the loop from passing on an empty mask, when no pixel would have been compared.
  EXPECT_GT(shadowPixels, 10);
  EXPECT_GT(CountPixels(withShadow, RGB(0, 0, 0)), 0);

  // With the flag off no black is left, so the black counted before came from the shadow and not
  // from the text.
  shadowed->m_flags = 0;
  EXPECT_EQ(CountPixels(Render(*shadowed), RGB(0, 0, 0)), 0);
}

TEST_F(StaticEx, TextPlacementOffsetsCentringEllipsisAndDisabledGrey) {
  CStaticEx* plain = Make("Text", wxSize(100, 40));
  const wxRect ink = InkBounds(Render(*plain), kBack);
  ASSERT_FALSE(ink.IsEmpty());
  // Without a centring flag the text starts near the top; centred in a height of 40 it would begin
  // clearly lower.
  EXPECT_LT(ink.y, 6);

  plain->m_textOffsetX = 5;
  plain->m_textOffsetY = 3;
  const wxRect moved = InkBounds(Render(*plain), kBack);
  EXPECT_EQ(moved.x, ink.x + 5);
  EXPECT_EQ(moved.y, ink.y + 3);
  // The same control is used for the centring checks, which an offset left in place would shift.
  plain->m_textOffsetX = plain->m_textOffsetY = 0;

  // One line centred vertically, by the flag or by SS_CENTERIMAGE.
  plain->m_flags = kStaticSingleLine;
  const wxRect single = InkBounds(Render(*plain), kBack);
  // 20 is half the control's height. The tolerance is needed because the ink of the letters need
  // not lie exactly in the middle of the text line.
  EXPECT_NEAR(single.y + single.height / 2, 20, 3);
  plain->m_flags = 0;
  plain->SetStaticStyle(SS_LEFT | SS_CENTERIMAGE);
  const wxRect centred = InkBounds(Render(*plain), kBack);
  EXPECT_NEAR(centred.y + centred.height / 2, 20, 3);

  // Right alignment.
  CStaticEx* right = Make("Text", wxSize(100, 20), SS_RIGHT);
  EXPECT_GT(InkBounds(Render(*right), kBack).x, 60);

  // A text too long for the control ends in "...": dots sit low on the line.
  CStaticEx* longText = Make("Wwwwwwwwwwwwwwwwwwwwwwwwwwwwww", wxSize(80, 20));
  longText->m_flags = kStaticEllipsis;
  const wxImage ellipsis = Render(*longText);
  const wxRect dots = InkBounds(ellipsis, kBack);
  ASSERT_FALSE(dots.IsEmpty());
  EXPECT_LT(RectRight(dots), 80);
  // RectRight is one past the ink, so the last inked column is one less. A letter cut off there
  // would have ink in the upper half of the box, a dot has none.
  const int last = RectRight(dots) - 1;
  for (int y = dots.y; y < dots.y + dots.height / 2; ++y)
    EXPECT_EQ(Pixel(ellipsis, last, y), kBack) << "ink high up in the last column, row " << y;

  // Disabled: grey text.
  CStaticEx* disabled = Make("Disabled", wxSize(100, 20));
  disabled->Disable();
  const wxImage grey = Render(*disabled);
  EXPECT_GT(CountPixels(grey, RGB(128, 128, 128)), 0);
  EXPECT_EQ(CountPixels(grey, RGB(0, 0, 0)), 0);

  // The owner's colour answer applies for the paint.
  CStaticEx* coloured = Make("Owner", wxSize(100, 20));
  // The handler gets the DC during the paint, and its colour wins over m_textColor: red appears
  // and no black remains.
  coloured->SetCtlColorHandler([](CStaticEx&, wxDC& dc) { dc.SetTextForeground(*wxRED); });
  const wxImage red = Render(*coloured);
  EXPECT_GT(CountPixels(red, RGB(255, 0, 0)), 0);
  EXPECT_EQ(CountPixels(red, RGB(0, 0, 0)), 0);
}

TEST_F(StaticEx, IconCentredAtItsGivenSizeOrAtTheCornerAtItsOwn) {
  CStaticEx* icon = Make("", wxSize(40, 40), SS_ICON);
  icon->m_hIcon = SolidBitmap(10, RGB(255, 0, 0));
  icon->m_iconWidth = 20;
  icon->m_iconHeight = 20;
  wxImage image = Render(*icon);
  // The 10 pixel bitmap is stretched to the given 20, and (40 - 20) / 2 puts it at 10 on both
  // axes.
  EXPECT_EQ(InkBounds(image, kBack), wxRect(10, 10, 20, 20));
  EXPECT_EQ(Pixel(image, 10, 10), RGB(255, 0, 0));

  // A size of 0 means the bitmap's own size, and the icon then moves from the centre to the top
  // left corner.
  icon->m_iconWidth = icon->m_iconHeight = 0;
  image = Render(*icon);
  EXPECT_EQ(InkBounds(image, kBack), wxRect(0, 0, 10, 10));

  // An owner-drawn static shows its icon too, a text static does not.
  icon->SetStaticStyle(SS_OWNERDRAW);
  EXPECT_EQ(InkBounds(Render(*icon), kBack), wxRect(0, 0, 10, 10));
}

TEST_F(StaticEx, TipIconReplacesTheIconAndResetsTheOffsets) {
  CStaticEx* tip = Make("", wxSize(30, 30), SS_ICON);
  const wxBitmap first = SolidBitmap(8, RGB(0, 255, 0));
  tip->m_hIcon = first;
  // Set to non-zero values first, so that the reset by LoadTipIcon can be seen.
  tip->m_textOffsetX = 20;
  tip->m_textOffsetY = 4;
  const wxBitmap previous = tip->LoadTipIcon();
  EXPECT_TRUE(previous.IsSameAs(first));
  EXPECT_EQ(tip->m_textOffsetX, 0);
  EXPECT_EQ(tip->m_textOffsetY, 0);
  ASSERT_TRUE(tip->m_hIcon.IsOk());
  EXPECT_EQ(tip->m_hIcon.GetSize(), wxSize(16, 16));

  const wxImage image = Render(*tip);
  const wxRect ink = InkBounds(image, kBack);
  // At its own size in the corner (no icon size set).
  EXPECT_TRUE(wxRect(0, 0, 16, 16).Contains(ink)) << ink.x << "," << ink.y << " " << ink.width;
  // The replaced bitmap was 8 pixels wide, so wider ink can only come from the new icon.
  EXPECT_GT(ink.width, 8);
  EXPECT_GT(ink.height, 12);

  // The second call hands back the tip icon itself.
  const wxBitmap again = tip->LoadTipIcon();
  EXPECT_EQ(again.GetSize(), wxSize(16, 16));
}

TEST_F(StaticEx, NewTextIsPaintedAtOnce) {
  CStaticEx* label = Make("Before", wxSize(120, 20));
  int paints = 0;
  label->Bind(wxEVT_PAINT, [&](wxPaintEvent& event) {
    ++paints;
    // Skipping passes the event on, so the control's own paint handler still runs after the count.
    event.Skip();
  });
  frame_->Show();
  frame_->Layout();
  // Painting at once needs a window the X server has mapped: wait for the
  // first paint, then let nothing else be pending.
  const wxLongLong end = wxGetLocalTimeMillis() + 5000;
  while (paints == 0 && wxGetLocalTimeMillis() < end) {
    wxYield();
    wxMilliSleep(10);
  }
  ASSERT_GE(paints, 1);
  wxYield();
  // Counting restarts once pending paints are done, so what is counted from here comes from
  // SetLabel itself.
  paints = 0;
  label->SetLabel("After");
  EXPECT_GE(paints, 1);  // no event loop ran in between
  EXPECT_EQ(label->GetLabel(), "After");
}
