/*
 * Checks TextOutString by the pixels it leaves on a CPixelCanvas: ink keeps right of and below the
 * given point, takes the DC's text colour, and opaque mode also fills the text background.
 */
#include "core/gui/TextOut.h"

#include <gtest/gtest.h>

#include "tests/core/gui/PixelCanvas.h"
#include "tests/support/TestEnv.h"

namespace {

class TextOut : public ZolmTest {};

TEST_F(TextOut, TopLeftCornerAtThePointInTheDcColours) {
  CPixelCanvas canvas(120, 40);
  wxDC& dc = canvas.dc();
  dc.SetTextForeground(wxColour(200, 0, 0));
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  TextOutString(dc, 30, 10, "Wgt");
  const int height = dc.GetCharHeight();  // reading the pixels releases the DC
  const auto [top, bottom] = canvas.InkRows();
  ASSERT_GE(top, 10);
  EXPECT_LT(bottom, 10 + height);
  bool red = false;
  for (int y = top; y <= bottom; ++y)
    for (int x : canvas.InkColumns(y)) {
      EXPECT_GE(x, 30);
      red = red || canvas.At(x, y) == RGB(200, 0, 0);
    }
  EXPECT_TRUE(red);
}

TEST_F(TextOut, OpaqueModeFillsTheTextBackground) {
  CPixelCanvas canvas(120, 40);
  wxDC& dc = canvas.dc();
  dc.SetBackgroundMode(wxBRUSHSTYLE_SOLID);
  dc.SetTextBackground(wxColour(0, 0, 255));
  TextOutString(dc, 5, 5, "a b");
  TextOutString(dc, 60, 5, "");  // nothing, and no failure
  // Pixel (6, 6) lies one in from the text's corner at (5, 5); pixel (62, 8) lies where the empty
  // string at (60, 5) would have drawn.
  EXPECT_EQ(canvas.At(6, 6), RGB(0, 0, 255));
  EXPECT_EQ(canvas.At(62, 8), CPixelCanvas::kPaper);
}

}  // namespace
