/*
 * Checks the heart-rate chart by painting it and reading single pixels back against known colours.
 * Most tests share a fixture that sets up a chart without a window, change a few of its settings,
 * then call Draw(), which updates the chart and paints it on a pixel canvas. The expected
 * coordinates follow from the fixture's fixed size and axis, so changing either one shifts the
 * probes. The last test puts a chart in a real frame and reads its back buffer instead.
 */
#include "charts/gui/HRChartCtrl.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

#include <memory>
#include <vector>

#include "tests/core/gui/PixelCanvas.h"
#include "tests/support/TestEnv.h"

namespace {

constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kLow = 0xE0FFE0, kMiddle = 0xC0F0FF, kTitleBack = 0x00FFFF;

// Both limits belong to the zone, which is why neighbours are written as 119 and 120 without a
// gap.
STRAININGZONE Zone(int low, int high, COLORREF color) {
  STRAININGZONE zone;
  zone.nLow = low;
  zone.nHigh = high;
  zone.clrZone = color;
  return zone;
}

// The download pages' set-up on a window-less chart of 474 x 310: the plot
// is (48, 34, 448, 284), the value axis 0 to 250 by 50, the heart rate a
// flat 60 (y 224).
class HRChartPaint : public ZolmTest {
 protected:
  void SetUp() override {
    ZolmTest::SetUp();
    chart = std::make_unique<diary::CHRChartCtrl>();
    chart->m_backColor = kWhite;
    chart->m_title.m_backColor = kTitleBack;
    chart->m_chartType = kChartLines;
    chart->m_lineWidth = 1;
    // With no point markers and a line one pixel wide, the curve stays near y 224 and leaves the
    // band probes alone.
    chart->m_markerSize = 0;
    chart->m_yAxis.m_auto = 0;
    chart->m_yAxis.m_min = 0;
    chart->m_yAxis.m_max = 250;
    chart->m_yAxis.m_step = 50;
    chart->m_series.SetSize(1);
    chart->m_series[0].m_points.SetSize(20);
    for (int i = 0; i < 20; ++i) chart->m_series[0].m_points[i].m_value = 60;
    // There is no window to take a size from, so the layout is given its size here.
    chart->RecalcLayout(474, 310);
    chart->SetTrainingZones(&zones);
    chart->m_markerTotal = 3600;
    // Positions out of m_markerTotal: 900 of 3600 over the 400 pixel plot is 48 + 100 = 148. The
    // last one, 4000, lies past the total.
    chart->m_markers = {900, 1800, 3600, 4000};
    chart->m_showMarkers = 1;
  }
  CPixelCanvas Draw() {
    // Settings changed by a test, such as the zoom or the series size, are taken in here before
    // anything is painted.
    chart->UpdateChart(FALSE);
    CPixelCanvas canvas(474, 310);
    chart->DrawBackground(canvas.dc());
    chart->DrawChart(canvas.dc());
    return canvas;
  }

  // The chart gets a pointer to this vector, so a test can assign new zones without setting them
  // again. Declared before the chart, it is also destroyed after it.
  std::vector<STRAININGZONE> zones = {Zone(0, 119, kLow), Zone(120, 139, kMiddle)};
  std::unique_ptr<diary::CHRChartCtrl> chart;
};

TEST_F(HRChartPaint, BandsLieUnderTheGridAndTheCurve) {
  chart->m_yAxis.m_showGrid = 0;
  CPixelCanvas canvas = Draw();
  EXPECT_EQ(chart->m_yAxis.m_showGrid, 1);
  // One unit is one pixel here, so y is 284 minus the value. Zone 120 to 139 runs from 284 - 140 =
  // 144 down to 284 - 120 = 164, the bottom row excluded.
  EXPECT_EQ(chart->GetZoneBandRect(1), (SChartRect{48, 144, 448, 164}));
  EXPECT_EQ(chart->GetZoneBandRect(0), (SChartRect{48, 164, 448, 283}));
  // An index past the last zone gives an empty rectangle.
  EXPECT_EQ(chart->GetZoneBandRect(2), SChartRect{});
  EXPECT_EQ(canvas.At(300, 150), kMiddle);
  EXPECT_EQ(canvas.At(300, 163), kMiddle);
  EXPECT_EQ(canvas.At(300, 143), kWhite);  // above the top zone
  EXPECT_EQ(canvas.At(300, 250), kLow);
  EXPECT_EQ(canvas.At(300, 200), kLow);
  // The grid line of 100 (the axis' own rounding puts it a pixel either
  // side of 184) shows over the band.
  bool grid = false;
  for (int y = 182; y <= 186; ++y) grid = grid || canvas.At(300, y) == COLORREF(0xC0C0C0);
  EXPECT_TRUE(grid);
  EXPECT_NE(canvas.At(300, 224), kLow);  // the curve over the band
}

TEST_F(HRChartPaint, LaterZonesCoverEarlierOnes) {
  // The first zone spans y 123 to 184 and the second 144 to 164, so row 150 lies in both and row
  // 170 only in the first.
  zones = {Zone(100, 160, kLow), Zone(120, 139, kMiddle)};
  CPixelCanvas canvas = Draw();
  EXPECT_EQ(canvas.At(300, 150), kMiddle);
  EXPECT_EQ(canvas.At(300, 170), kLow);
}

TEST_F(HRChartPaint, MarkersWithTheirNumbersAboveThePlot) {
  CPixelCanvas canvas = Draw();
  // 3600 of 3600 works out at x 448, just outside the plot, and is expected in the last column,
  // 447.
  for (int x : {148, 248, 447}) {
    EXPECT_EQ(canvas.At(x, 150), kHRMarkerColor) << x;
    EXPECT_EQ(canvas.At(x, 100), kHRMarkerColor) << x;
    EXPECT_EQ(canvas.At(x, 33), kWhite) << x;  // the line starts at the plot top
  }
  EXPECT_EQ(canvas.At(198, 150), kMiddle);
  // The numbers stand in the eight rows above the plot, around their x.
  for (int x : {148, 248}) {
    bool ink = false;
    for (int y = 24; y < 34 && !ink; ++y)
      for (int dx = -4; dx <= 4 && !ink; ++dx) ink = canvas.At(x + dx, y) != kWhite;
    // One pixel that is not white is enough, so the test does not depend on the font's shapes.
    EXPECT_TRUE(ink) << x;
  }
  EXPECT_EQ(canvas.At(46, 30), kWhite);  // unzoomed: no corner squares
}

TEST_F(HRChartPaint, ZoomedMarkersFollowZoomAndScrollUnderTitleColouredCorners) {
  chart->SetZoom(200, 100, FALSE);
  // At 200 percent the plot is 800 pixels wide; scrolled by 400, the marker of 900 falls at 48 +
  // 200 - 400 = -152, out of view, and that of 3600 stays at the right end.
  chart->SetScrollX(400, FALSE);
  CPixelCanvas canvas = Draw();
  EXPECT_EQ(canvas.At(46, 30), kTitleBack);
  EXPECT_EQ(canvas.At(449, 27), kTitleBack);
  EXPECT_EQ(canvas.At(447, 150), kHRMarkerColor);  // 3600 of 3600 at the end
  EXPECT_NE(canvas.At(148, 150), kHRMarkerColor);
  EXPECT_NE(canvas.At(248, 150), kHRMarkerColor);
}

TEST_F(HRChartPaint, NoBandsOrMarkersWithoutDataOrWithAZeroTotal) {
  chart->m_markerTotal = 0;
  CPixelCanvas zeroTotal = Draw();
  EXPECT_EQ(zeroTotal.At(300, 150), kMiddle);
  for (int x = 49; x < 448; ++x) ASSERT_NE(zeroTotal.At(x, 150), kHRMarkerColor) << x;

  // The total is restored so that the missing series alone accounts for the empty picture.
  chart->m_markerTotal = 3600;
  chart->m_series.SetSize(0);
  CPixelCanvas empty = Draw();
  EXPECT_FALSE(chart->m_hasData);
  EXPECT_EQ(empty.At(300, 150), kWhite);
  EXPECT_EQ(empty.At(148, 100), kWhite);
}

TEST_F(HRChartPaint, SingleMarkerDrawsNone) {
  // 1800 would stand at x 248, where the band's colour must show instead.
  chart->m_markers = {1800};
  CPixelCanvas canvas = Draw();
  EXPECT_EQ(canvas.At(248, 150), kMiddle);
}

TEST_F(HRChartPaint, ChartInAWindowPaintsThroughItsBackBuffer) {
  auto* frame = new wxFrame(nullptr, wxID_ANY, "hr", wxPoint(0, 0), wxSize(600, 400));
  auto* windowed = new diary::CHRChartCtrl(frame, wxID_ANY, wxPoint(0, 0), wxSize(474, 310),
                                           kChartStyleBackBuffer);
  windowed->m_backColor = kWhite;
  windowed->m_chartType = kChartLines;
  windowed->m_series.SetSize(1);
  windowed->m_series[0].m_points.SetSize(3);
  windowed->m_yAxis.m_auto = 0;
  windowed->m_yAxis.m_max = 250;
  windowed->m_yAxis.m_step = 50;
  windowed->SetTrainingZones(&zones);
  windowed->UpdateChart(TRUE);
  ASSERT_TRUE(windowed->HasBackBuffer());
  const wxImage image = windowed->GetBackBuffer().ConvertToImage();
  const SChartRect band = windowed->GetZoneBandRect(1);
  // The probe sits a little off the band's centre.
  const int x = (band.left + band.right) / 2 + 3, y = (band.top + band.bottom) / 2 + 1;
  EXPECT_EQ(RGB(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)), kMiddle);
  frame->Destroy();
}

}  // namespace
