// Fonts at the desktop's text scale: this program runs at the default font
// and, as layout_tests_large_font, at GDK_DPI_SCALE=1.25; every case holds at
// both. Pixel fonts grow with the scale as point fonts do, and a printed
// page is measured the same at every scale.
#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/cmndata.h>
#include <wx/dcmemory.h>
#include <wx/font.h>

#include <memory>

#include "core/gui/GdiCompat.h"
#include "core/gui/PrintCanvas.h"
#include "core/gui/RecordedPrintPages.h"
#include "tests/support/TestEnv.h"

namespace {

using TextScale = ZolmTest;

int TextHeight(const wxFont& font) {
  wxBitmap bitmap(8, 8);
  wxMemoryDC dc(bitmap);
  dc.SetFont(font);
  return dc.GetTextExtent("Ag").y;
}

// A pixel is three quarters of a point at 96 pixels an inch: a font 16
// pixels high is as high as a 12-point one of its face, 20 as 15 points, at
// every scale (at 1.25 both are 1.25 times the default's, not the pixel one
// 1.25 times the point one).
TEST_F(TextScale, PixelFontsGrowAsPointFontsDo) {
  struct {
    int pixels;
    double points;
  } const cases[] = {{16, 12}, {20, 15}, {13, 9.75}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pixels);
    const wxFont pixels = CreateFontIndirect({-c.pixels, FW_NORMAL, false, false, "Tahoma"});
    const wxFont points(wxFontInfo(c.points).FaceName("DejaVu Sans"));
    EXPECT_NEAR(TextHeight(pixels), TextHeight(points), 1);
    // And back: the pixel height as given, whatever the scale.
    EXPECT_EQ(-c.pixels, GetLogFont(pixels).height);
  }
  // A cell height is the whole line at the scale: a 20-pixel cell at 1.25
  // holds 25 pixels of text, and a smaller font would leave most of it.
  const wxFont cell = CreateFontIndirect({20, FW_NORMAL, false, false, "Tahoma"});
  EXPECT_LE(TextHeight(cell), 20 * GetScreenTextScale() + 0.5);
  EXPECT_GE(TextHeight(cell), 20 * GetScreenTextScale() - 3);
}

// The editors' notes are 8 points: as high as 8-point text of the face, and
// below the dialog's own text, at every scale (scaled once more, they read
// as large as the dialog at 1.25).
TEST_F(TextScale, NotesStaySmallerThanTheDialogsText) {
  const int notes = TextHeight(GetNotesFont());
  EXPECT_NEAR(notes, TextHeight(wxFont(wxFontInfo(8).FaceName("DejaVu Sans"))), 1);
  EXPECT_LT(notes, TextHeight(GetDefaultGuiFont()));
}

// The page a printout is laid out on (the record printouts measure on it):
// 10-point Liberation Sans ("Arial") is 10 x (0.905 + 0.212) = 11.2 points
// a line (its ascent and descent in ems), 11.2 / 72 x 254 = 39 tenths of a
// millimetre, at every scale of the screen.
TEST_F(TextScale, APrintedLineIsAsHighAtEveryScale) {
  wxPrintData data;
  data.SetPaperId(wxPAPER_A4);
  const std::unique_ptr<CPrintCanvas> page = MakePrintMeasureCanvas(data);
  const std::unique_ptr<CPrintFont> font = page->CreatePointFont(100, "Arial");
  page->SelectFont(font.get());
  EXPECT_NEAR(40, page->GetTextExtent("Ag").cy, 3);
  page->SelectFont(nullptr);
}

}  // namespace
