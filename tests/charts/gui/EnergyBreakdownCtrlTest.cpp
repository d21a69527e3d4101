#include "charts/gui/EnergyBreakdownCtrl.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

#include <memory>

#include "tests/core/gui/PixelCanvas.h"
#include "tests/support/TestEnv.h"

namespace {

constexpr COLORREF kCarbs = 0xFF9900, kProtein = 0x99CC33, kFat = 0x3333CC;

// A window-less control drawn on 300 x 100, pie left: the pie square is
// (29, 4, 121, 96) about (75, 50), the legend rows start at x 150.
class EnergyBreakdownPaint : public ZolmTest {
 protected:
  CPixelCanvas Draw(int width = 300, int height = 100) {
    CPixelCanvas canvas(width, height);
    control.DrawChart(canvas.dc());
    return canvas;
  }
  static bool Has(CPixelCanvas& canvas, COLORREF color, const wxRect& area) {
    for (int y = area.y; y < area.y + area.height; ++y)
      for (int x = area.x; x < area.x + area.width; ++x)
        if (canvas.At(x, y) == color) return true;
    return false;
  }
  // The pie 30 pixels out from the centre at a clock angle.
  static wxPoint OnPie(double degrees, wxPoint centre = {75, 50}) {
    const double t = degrees * 3.14159265358979 / 180;
    return {centre.x + static_cast<int>(30 * std::sin(t)),
            centre.y - static_cast<int>(30 * std::cos(t))};
  }

  CEnergyBreakdownCtrl control;
};

TEST_F(EnergyBreakdownPaint, SquaresOverTheirShadowsAndSlicesInTheNutrientColours) {
  control.SetNutrientGrams(-1, 1, 500, 50, 25, 10);  // slices 185, 92 and 83 degrees
  CPixelCanvas canvas = Draw();
  EXPECT_EQ(canvas.At(10, 2), kBreakdownBackColor);
  const COLORREF colors[] = {kCarbs, kProtein, kFat};
  // Each row's square: its top where its colour starts in the square's
  // column (the rows stand at least 16 apart, a line of the font and a gap).
  int previous = -16;
  for (int i = 0; i < 3; ++i) {
    int y = 0;
    while (y < 100 && canvas.At(156, y) != colors[i]) ++y;
    ASSERT_LT(y, 100) << i;
    EXPECT_GE(y - previous, 16) << i;
    previous = y;
    EXPECT_EQ(canvas.At(156, y + 6), colors[i]) << i;
    EXPECT_EQ(canvas.At(150, y), colors[i]) << i;
    EXPECT_EQ(canvas.At(162, y + 6), kBreakdownShadowColor) << i;   // right of the square
    EXPECT_EQ(canvas.At(156, y + 12), kBreakdownShadowColor) << i;  // below it
    EXPECT_EQ(canvas.At(162, y), kBreakdownBackColor) << i;         // the shadow's corner
  }
  const struct {
    double degrees;
    COLORREF color;
  } probes[] = {{30, kCarbs},    {90, kCarbs}, {175, kCarbs}, {200, kProtein},
                {265, kProtein}, {290, kFat},  {350, kFat}};
  for (const auto& probe : probes) {
    const wxPoint p = OnPie(probe.degrees);
    EXPECT_EQ(canvas.At(p.x, p.y), probe.color) << probe.degrees;
  }
  EXPECT_EQ(canvas.At(75, 2), kBreakdownBackColor);  // above the pie
}

TEST_F(EnergyBreakdownPaint, WholeShareIsAFullCircle) {
  control.SetNutrientPercents(1, -1, 0, 0, 100, 0);
  CPixelCanvas canvas = Draw();
  for (double degrees : {10.0, 100.0, 190.0, 280.0, 355.0}) {
    const wxPoint p = OnPie(degrees);
    EXPECT_EQ(canvas.At(p.x, p.y), kProtein) << degrees;
  }
  EXPECT_FALSE(Has(canvas, kCarbs, {0, 0, 140, 100}));
}

TEST_F(EnergyBreakdownPaint, NoDataShowsItsTextAndTheHeaderOnly) {
  control.m_caption = "Low carbs!";
  control.SetNutrientGrams(12, 1, 500, 0, 0, 0);
  CPixelCanvas canvas = Draw();
  EXPECT_TRUE(Has(canvas, kBreakdownNoDataColor, {20, 35, 260, 30}));
  EXPECT_TRUE(Has(canvas, kBreakdownTextColor, {152, 0, 146, 30}));  // energy and points
  for (COLORREF color : {kCarbs, kProtein, kFat, kBreakdownShadowColor, kBreakdownCaptionColor})
    EXPECT_FALSE(Has(canvas, color, {0, 0, 300, 100})) << std::hex << color;
}

TEST_F(EnergyBreakdownPaint, CaptionBandAlongTheLegendColumnsBottom) {
  control.m_caption = "High fat";
  control.SetNutrientGrams(-1, 1, 500, 20, 10, 30);
  CPixelCanvas canvas = Draw();
  EXPECT_EQ(canvas.At(151, 96), kBreakdownCaptionColor);
  EXPECT_EQ(canvas.At(296, 96), kBreakdownCaptionColor);
  EXPECT_EQ(canvas.At(149, 96), kBreakdownBackColor);
  EXPECT_TRUE(Has(canvas, 0xFFFFFF, {180, 84, 90, 14}));  // the caption's white text
}

TEST_F(EnergyBreakdownPaint, FrameAndPieRight) {
  control.m_framed = 1;
  control.m_pieRight = 1;
  control.SetNutrientGrams(-1, 1, 0, 50, 25, 10);
  CPixelCanvas canvas = Draw();
  for (wxPoint p : {wxPoint(0, 50), wxPoint(299, 50), wxPoint(150, 0), wxPoint(150, 99)})
    EXPECT_EQ(canvas.At(p.x, p.y), kBreakdownFrameColor) << p.x << "," << p.y;
  EXPECT_EQ(canvas.At(1, 50), kBreakdownBackColor);
  // The pie on the right (about (225, 50)), the legend squares from x 3.
  EXPECT_EQ(canvas.At(OnPie(90, {225, 50}).x, 50), kCarbs);
  EXPECT_EQ(canvas.At(OnPie(300, {225, 50}).x, OnPie(300, {225, 50}).y), kFat);
  EXPECT_EQ(canvas.At(8, 34), kCarbs);
}

TEST_F(EnergyBreakdownPaint, TheDcKeepsItsFontAndColours) {
  CPixelCanvas canvas(300, 100);
  const wxFont font = canvas.dc().GetFont();
  canvas.dc().SetTextForeground(*wxRED);
  control.SetNutrientGrams(3, 0, 500, 50, 25, 10);
  control.DrawChart(canvas.dc());
  EXPECT_EQ(canvas.dc().GetFont(), font);
  EXPECT_EQ(canvas.dc().GetTextForeground(), *wxRED);
}

// The control in a frame: its off-screen picture follows the client size.
class EnergyBreakdownWindow : public ZolmTest {
 protected:
  void SetUp() override {
    ZolmTest::SetUp();
    frame = new wxFrame(nullptr, wxID_ANY, "breakdown", wxPoint(0, 0), wxSize(400, 200));
    control = new CEnergyBreakdownCtrl(frame, wxID_ANY, wxPoint(0, 0), wxSize(300, 100));
  }
  void TearDown() override {
    frame->Destroy();
    ZolmTest::TearDown();
  }
  COLORREF PictureAt(int x, int y) {
    const wxBitmap bitmap = control->m_memDC.GetSelectedBitmap();
    control->m_memDC.SelectObject(wxNullBitmap);
    const wxImage image = bitmap.ConvertToImage();
    control->m_memDC.SelectObject(const_cast<wxBitmap&>(bitmap));
    return RGB(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
  }

  wxFrame* frame = nullptr;
  CEnergyBreakdownCtrl* control = nullptr;
};

TEST_F(EnergyBreakdownWindow, PictureIsMadeRedrawnAndDroppedWithTheSize) {
  ASSERT_TRUE(control->HasPicture());
  EXPECT_EQ(control->m_pFont, &CEnergyBreakdownCtrl::GetSharedFont());
  EXPECT_EQ(PictureAt(10, 10), GetSysColor(COLOR_WINDOW));  // nothing drawn yet
  control->SetNutrientGrams(-1, 1, 500, 50, 25, 10);
  control->Redraw();
  EXPECT_EQ(PictureAt(156, 34), kCarbs);

  control->SetSize(0, 0);
  EXPECT_FALSE(control->HasPicture());
  control->Refresh();
  control->Update();  // paints nothing, and does not fail

  control->SetSize(300, 100);
  ASSERT_TRUE(control->HasPicture());
  EXPECT_EQ(PictureAt(156, 34), kCarbs);  // drawn again at the new size
  EXPECT_EQ(PictureAt(10, 10), kBreakdownBackColor);
}

}  // namespace
