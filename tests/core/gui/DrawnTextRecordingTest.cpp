/*
 * Draws text through the drawing helpers while a recording object is in scope, then compares what
 * the recording noted with boxes worked out from the font's own measurements. The first test runs
 * a table of draw calls, each on a new canvas with its own recording; the second checks which
 * recording, if any, receives a text. A recording takes effect by being constructed and ends with
 * its scope, so it has to exist before the draw call under test.
 */
#include "core/gui/DrawnTextRecording.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/gui/Drawing.h"
#include "core/gui/GdiCompat.h"
#include "core/gui/TextOut.h"
#include "tests/core/gui/PixelCanvas.h"
#include "tests/support/TestEnv.h"

namespace {

class DrawnTextRecording : public ZolmTest {};

// Boxes are compared as strings so that a failed expectation prints the numbers, as "10,5 42x13"
// for x, y, width and height.
std::string BoxText(const wxRect& r) {
  return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
         std::to_string(r.height);
}

// Each drawing helper notes where its text shows: the text's own box as
// placed, cut by its rectangle (unless drawn unclipped) and by the DC's
// clipping, in device pixels; an end ellipsis notes its rectangle and the
// whole text's extent.
TEST_F(DrawnTextRecording, NotesWhereEachTextShowsAndWhatItNeeds) {
  // Only supplies measurements, so its size does not matter. The expected boxes are built from w
  // and h and hold for whatever font a new canvas starts with.
  CPixelCanvas sizes(10, 10);
  const int w = sizes.dc().GetTextExtent("Weight").x;
  const int h = sizes.dc().GetFontMetrics().height;
  const std::string two = "Weight\nWeight";
  struct Case {
    const char* name;
    std::function<void(wxDC&)> draw;
    wxRect box;
    wxSize need;
    bool ellipsis;
  } const cases[] = {
      {"left, room to spare",
       [](wxDC& dc) { DrawText(dc, "Weight", wxRect(10, 5, 100, 30), DT_LEFT | DT_SINGLELINE); },
       wxRect(10, 5, w, h), wxSize(w, h), false},
      {"right, in a rectangle 6 pixels short: cut at its left",
       [w](wxDC& dc) { DrawText(dc, "Weight", wxRect(10, 5, w - 6, 30), DT_RIGHT | DT_SINGLELINE); },
       wxRect(10, 5, w - 6, h), wxSize(w, h), false},
      {"the same unclipped: whole, left of the rectangle",
       [w](wxDC& dc) {
         // Right-aligned text ends at 10 + w - 6, so its left edge is 10 + (w - 6) - w = 4;
         // DT_NOCLIP keeps the 6 pixels that stick out.
         DrawText(dc, "Weight", wxRect(10, 5, w - 6, 30), DT_RIGHT | DT_SINGLELINE | DT_NOCLIP);
       },
       wxRect(4, 5, w, h), wxSize(w, h), false},
      {"centred on a rectangle 4 pixels low: cut top and bottom",
       [h](wxDC& dc) {
         // Centring h pixels in h - 4 puts the text 2 pixels over at each end, from y 3; the cut
         // brings the top back to 5.
         DrawText(dc, "Weight", wxRect(10, 5, 100, h - 4), DT_VCENTER | DT_SINGLELINE);
       },
       wxRect(10, 5, w, h - 4), wxSize(w, h), false},
      {"two lines",
       [two, h](wxDC& dc) { DrawText(dc, two, wxRect(10, 5, 100, 3 * h), DT_LEFT); },
       wxRect(10, 5, w, 2 * h), wxSize(w, 2 * h), false},
      {"cut by the DC's clipping",
       [](wxDC& dc) {
         // The text starts at x 10 and the clipping ends at x 20, which leaves 10 columns; the
         // needed size stays whole.
         dc.SetClippingRegion(wxRect(0, 0, 20, 60));
         DrawText(dc, "Weight", wxRect(10, 5, 100, 30), DT_LEFT | DT_SINGLELINE);
       },
       wxRect(10, 5, 10, h), wxSize(w, h), false},
      {"moved by the device origin",
       [](wxDC& dc) {
         // Logical (10, 5) lands on device pixel (10 + 7, 5 + 3) = (17, 8).
         dc.SetDeviceOrigin(7, 3);
         DrawText(dc, "Weight", wxRect(10, 5, 100, 30), DT_LEFT | DT_SINGLELINE);
       },
       wxRect(17, 8, w, h), wxSize(w, h), false},
      {"an end ellipsis: the rectangle",
       [w](wxDC& dc) {
         DrawText(dc, "Weight", wxRect(10, 5, w - 6, 30), DT_SINGLELINE | DT_END_ELLIPSIS);
       },
       wxRect(10, 5, w - 6, 30), wxSize(w, h), true},
      {"shortened by DrawTextEllipsis: the whole text once",
       [w](wxDC& dc) { DrawTextEllipsis(dc, "Weight", wxRect(10, 5, w - 6, 30), DT_SINGLELINE); },
       wxRect(10, 5, w - 6, 30), sizes.dc().GetTextExtent("Weight"), true},
      {"at a point",
       [](wxDC& dc) { TextOutString(dc, 3, 4, "Weight"); },
       wxRect(wxPoint(3, 4), sizes.dc().GetTextExtent("Weight")), sizes.dc().GetTextExtent("Weight"),
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new canvas for each case, because some draws leave a clipping region or a device origin on
    // the DC that would change the next box.
    CPixelCanvas canvas(200, 80);
    const CDrawnTextRecording recording;
    c.draw(canvas.dc());
    // Must stop the test on failure, as the next line reads element 0. A count of 1 also shows
    // that a helper built on another does not note its text twice.
    ASSERT_EQ(1u, recording.Texts().size());
    const SRecordedText& text = recording.Texts()[0];
    // Searching backwards from position 0 can match only at the start, so this is a prefix test
    // that the two-line text passes too.
    EXPECT_EQ(0u, text.text.rfind("Weight", 0)) << text.text;  // as given, not shortened
    EXPECT_EQ(BoxText(c.box), BoxText(text.box));
    EXPECT_EQ(c.need, text.need);
    EXPECT_EQ(c.ellipsis, text.ellipsis);
  }
}

// Measuring notes nothing, nor does drawing with no recording in force; an
// inner recording takes the texts drawn while it lasts.
TEST_F(DrawnTextRecording, OnlyDrawnTextsWhileARecordingLasts) {
  CPixelCanvas canvas(200, 40);
  wxDC& dc = canvas.dc();
  DrawText(dc, "Before", wxRect(0, 0, 100, 20), DT_SINGLELINE);
  const CDrawnTextRecording outer;
  // DT_CALCRECT writes its result into the rectangle, so this call needs a variable.
  wxRect measured(0, 0, 100, 20);
  DrawText(dc, "Measured", measured, DT_SINGLELINE | DT_CALCRECT);
  {
    const CDrawnTextRecording inner;
    DrawText(dc, "Inner", wxRect(0, 0, 100, 20), DT_SINGLELINE);
    ASSERT_EQ(1u, inner.Texts().size());
    EXPECT_EQ("Inner", inner.Texts()[0].text);
  }
  // With inner gone, outer is in force again. Its count of 1 rules out "Before", "Measured" and
  // "Inner" at once.
  DrawText(dc, "Outer", wxRect(0, 0, 100, 20), DT_SINGLELINE);
  ASSERT_EQ(1u, outer.Texts().size());
  EXPECT_EQ("Outer", outer.Texts()[0].text);
}

}  // namespace
