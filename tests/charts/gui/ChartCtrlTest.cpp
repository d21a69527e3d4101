#include "charts/gui/ChartCtrl.h"

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <memory>
#include <vector>

#include "charts/gui/MaskPen.h"
#include "charts/gui/WxChartCanvas.h"
#include "core/gui/GdiCompat.h"
#include "tests/support/TestEnv.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// A drawing read back: the bitmap is released before it is read.
class CPicture {
 public:
  explicit CPicture(const wxImage& image) : m_image(image) {}
  COLORREF At(int x, int y) const {
    return RGB(m_image.GetRed(x, y), m_image.GetGreen(x, y), m_image.GetBlue(x, y));
  }
  COLORREF At(SChartPoint p) const { return At(p.x, p.y); }
  // Columns of row y, between from and to, that are not white.
  std::vector<int> InkColumns(int y, int from, int to) const {
    std::vector<int> columns;
    for (int x = from; x <= to; ++x)
      if (At(x, y) != kWhite) columns.push_back(x);
    return columns;
  }
  bool Contains(COLORREF color, const SChartRect& area) const {
    for (int y = area.top; y < area.bottom; ++y)
      for (int x = area.left; x < area.right; ++x)
        if (At(x, y) == color) return true;
    return false;
  }

 private:
  wxImage m_image;
};

// Draws the chart into a white bitmap; `prepare` may set the DC's scale or
// origin first.
CPicture Render(CChartCtrl& chart, int width, int height,
                const std::function<void(wxDC&)>& prepare = {}) {
  wxBitmap bitmap(width, height, 24);
  {
    wxMemoryDC dc(bitmap);
    FillSolidRect(dc, wxRect(0, 0, width, height), kWhite);
    if (prepare) prepare(dc);
    chart.DrawChart(dc);
  }
  return CPicture(bitmap.ConvertToImage());
}

// A chart without a window, laid out to 500 x 300 on white, value axis 0 to
// 100 by 25.
class ChartPaint : public ZolmTest {
 protected:
  void SetUp() override {
    ZolmTest::SetUp();
    chart = std::make_unique<CChartCtrl>();
    chart->m_backColor = kWhite;
    chart->RecalcLayout(500, 300);
    chart->m_yAxis.m_auto = 0;
    chart->m_yAxis.m_min = 0;
    chart->m_yAxis.m_max = 100;
    chart->m_yAxis.m_step = 25;
  }
  void Series(int index, const std::vector<double>& values, COLORREF color = kChartAutoColor) {
    if (chart->m_series.GetSize() <= index) chart->m_series.SetSize(index + 1);
    CDataSeries& series = chart->m_series[index];
    series.m_color = color;
    series.m_points.SetSize(static_cast<int>(values.size()));
    for (int i = 0; i < series.m_points.GetSize(); ++i) {
      if (values[static_cast<size_t>(i)] < 0)
        series.m_points[i].m_flags = kMissingPointFlags;
      else
        series.m_points[i].m_value = values[static_cast<size_t>(i)];
    }
  }
  CPicture Draw() {
    chart->UpdateChart(FALSE);
    return Render(*chart, 500, 300);
  }
  std::unique_ptr<CChartCtrl> chart;
};

TEST_F(ChartPaint, WithoutPointsOnlyTitleAndNoDataTextAreDrawn) {
  chart->m_title.m_label.SetText("Weekly totals");
  chart->m_noDataLabel.SetText("No data");
  chart->m_series.SetSize(2);
  const CPicture picture = Draw();
  EXPECT_FALSE(chart->m_hasData);
  // The no-data text in its colour around the middle, the title in black above.
  EXPECT_TRUE(picture.Contains(0x404040, {200, 135, 300, 165}));
  EXPECT_TRUE(picture.Contains(kBlack, {180, 0, 320, 34}));
  // No axis line: the plot's left and bottom edges stay white.
  EXPECT_EQ(picture.At(48, 200), kWhite);
  EXPECT_EQ(picture.At(300, 274), kWhite);
}

TEST_F(ChartPaint, GroupedBarsSplitTheBarWidthBetweenTheSeries) {
  chart->m_chartType = kChartGroupedBars;
  Series(0, {40, 80, 60, 20});
  Series(1, {70, 30, 90, 50}, RGB(0, 128, 0));
  const CPicture picture = Draw();
  const int width = chart->m_barWidth, sub = width / 2;
  ASSERT_GT(sub, 4);
  const COLORREF colors[] = {0x0000FF, RGB(0, 128, 0)};
  for (int i = 0; i < 2; ++i) {
    for (const SChartPoint& p : chart->m_positions[static_cast<size_t>(i)]) {
      const int left = p.x - width / 2 + i * sub;
      EXPECT_EQ(picture.At(left + sub / 2, (p.y + 274) / 2), colors[i]) << "series " << i;
      EXPECT_EQ(picture.At(left + sub / 2, p.y - 3), kWhite) << "series " << i;
    }
  }
}

TEST_F(ChartPaint, StackedBarsStackFromThePlotBottom) {
  chart->m_chartType = kChartStackedBars;
  Series(0, {20, 30, 10});
  Series(1, {50, 40, 60});  // cumulative
  Series(2, {90, 70, 80});
  const CPicture picture = Draw();
  const COLORREF colors[] = {0x0000FF, 0xFF0000, 0x00CC00};
  for (size_t j = 0; j < 3; ++j) {
    int bottom = 274;
    for (size_t k = 0; k < 3; ++k) {
      const SChartPoint p = chart->m_positions[k][j];
      EXPECT_EQ(picture.At(p.x, (p.y + bottom) / 2), colors[k]) << j << "/" << k;
      bottom = p.y;
    }
    EXPECT_EQ(picture.At(chart->m_positions[0][j].x, bottom - 3), kWhite);
  }
}

TEST_F(ChartPaint, RangeBarsRunFromTheFirstValueUpToTheSecondOnly) {
  chart->m_chartType = kChartRangeBars;
  Series(0, {20, 70, 30});
  Series(1, {60, 40, 90});  // the middle pair runs downwards: nothing drawn
  const CPicture picture = Draw();
  const auto& low = chart->m_positions[0];
  const auto& high = chart->m_positions[1];
  EXPECT_EQ(picture.At(low[0].x, (low[0].y + high[0].y) / 2), 0x0000FF);
  EXPECT_EQ(picture.At(low[2].x, (low[2].y + high[2].y) / 2), 0x0000FF);
  EXPECT_EQ(picture.At(low[1].x, (low[1].y + high[1].y) / 2), kWhite);
  EXPECT_EQ(picture.At(low[0].x, low[0].y + 5), kWhite);  // below the first value
}

TEST_F(ChartPaint, StackedAndRangeBarsOverAShorterSeriesDrawWhatTheyCan) {
  for (int type : {kChartStackedBars, kChartRangeBars}) {
    chart->m_chartType = type;
    Series(0, {20, 30, 10});
    Series(1, {50, -1, -1});  // two missing points: one position only
    chart->UpdateChart(FALSE);
    ASSERT_EQ(chart->m_positions[1].size(), 1u);
    std::unique_ptr<CPicture> picture;
    EXPECT_NO_THROW(picture = std::make_unique<CPicture>(Render(*chart, 500, 300)));
    const SChartPoint first = chart->m_positions[0][0];
    const SChartPoint second = chart->m_positions[1][0];
    const COLORREF expected = type == kChartStackedBars ? 0xFF0000 : 0x0000FF;
    EXPECT_EQ(picture->At(first.x, (first.y + second.y) / 2), expected) << "type " << type;
  }
}

TEST_F(ChartPaint, ShadedBarsAreFramedInTheSeriesColour) {
  chart->m_chartType = kChartGroupedBars;
  chart->m_barStyle = 1;
  Series(0, {50, 80}, RGB(0, 0, 200));
  const CPicture picture = Draw();
  const SChartPoint p = chart->m_positions[0][0];
  const int left = p.x - chart->m_barWidth / 2;
  const int middle = (p.y + 274) / 2;
  EXPECT_EQ(picture.At(left, middle), RGB(0, 0, 200));  // the frame
  EXPECT_EQ(picture.At(p.x, p.y), RGB(0, 0, 200));      // its top edge
  // Inside, the highlight at a third of the width is lighter than the colour.
  const COLORREF inside = picture.At(left + chart->m_barWidth / 3, middle);
  EXPECT_NE(inside, RGB(0, 0, 200));
  EXPECT_GT(GetRValue(inside), 0);
}

// Line charts: each series a level line at its own height.
class ChartLines : public ChartPaint {
 protected:
  void SetUp() override {
    ChartPaint::SetUp();
    chart->m_chartType = kChartLines;
    chart->m_markerSize = 1;
  }
};

TEST_F(ChartLines, AutomaticColoursFollowThePaletteAndLinesAreTwoPixelsWide) {
  chart->m_yAxis.m_max = 110;
  chart->m_yAxis.m_step = 10;
  for (int i = 0; i < 10; ++i) Series(i, {10.0 * (i + 1), 10.0 * (i + 1)});
  const CPicture picture = Draw();
  const COLORREF palette[] = {0x0000FF, 0xFF0000, 0x00CC00, 0x80FFFF, 0x000080,
                              0x800000, 0x008000, 0x008080, 0x0000FF, 0xFF0000};
  for (int i = 0; i < 10; ++i) {
    const SChartPoint a = chart->m_positions[static_cast<size_t>(i)][0];
    const SChartPoint b = chart->m_positions[static_cast<size_t>(i)][1];
    const int x = (a.x + b.x) / 2;
    int rows = 0;
    for (int y = a.y - 4; y <= a.y + 4; ++y)
      if (picture.At(x, y) == palette[i]) ++rows;
    EXPECT_EQ(rows, 2) << "series " << i;
  }
}

TEST_F(ChartLines, MarkersAreEightPixelsAcrossByDefaultAndNoneAtSizeOne) {
  Series(0, {50, 50, 50}, RGB(0, 0, 200));
  chart->m_lineWidth = 0;  // a hair line under the markers
  chart->m_markerSize = 8;
  CPicture withMarkers = Draw();
  const SChartPoint p = chart->m_positions[0][1];
  EXPECT_EQ(withMarkers.At(p.x, p.y - 2), RGB(0, 0, 200));
  const std::vector<int> column = [&] {
    std::vector<int> rows;
    for (int y = p.y - 8; y <= p.y + 8; ++y)
      if (withMarkers.At(p.x, y) != kWhite) rows.push_back(y);
    return rows;
  }();
  ASSERT_FALSE(column.empty());
  EXPECT_EQ(column.back() - column.front() + 1, 8);
  chart->m_markerSize = 1;
  const CPicture without = Draw();
  EXPECT_EQ(without.At(p.x, p.y - 3), kWhite);
}

TEST_F(ChartLines, FillUnderTheLineIsAndedIntoBackgroundAndGrid) {
  chart->m_yAxis.m_showGrid = 1;
  Series(0, {90, 90, 90, 90});
  chart->m_series[0].m_fillColor = 0x80FFFF;
  const CPicture picture = Draw();
  const SAxisYTickGeometry ticks = chart->m_yAxis.ComputeTickGeometry();
  ASSERT_GE(ticks.ticks.size(), 2u);
  const int gridY = ticks.ticks[0].pos;  // the 25 line, inside the fill
  const int x = chart->m_positions[0][1].x + 10;
  EXPECT_EQ(picture.At(x, gridY), COLORREF(0x80C0C0));
  EXPECT_EQ(picture.At(x, gridY + 5), COLORREF(0x80FFFF));
  EXPECT_EQ(picture.At(x, chart->m_positions[0][1].y - 6), kWhite);  // above the line
}

TEST_F(ChartLines, AverageLineRunsFromThePlotLeftAcrossTheZoomedWidth) {
  Series(0, {20, 60, 40, 80});
  chart->m_series[0].m_showAverage = 1;
  const CPicture picture = Draw();
  const int y = chart->m_series[0].m_averageY;
  ASSERT_GT(y, 0);
  const std::vector<int> ink = picture.InkColumns(y, 49, 473);
  ASSERT_FALSE(ink.empty());
  EXPECT_LE(ink.front(), 52);
  EXPECT_GE(ink.back(), 468);
  EXPECT_LT(ink.size(), 425u * 3 / 4);  // dotted, not solid
}

// A series of many more points than the plot has columns (a long
// recording), whole or zoomed and scrolled along with most of its points
// outside the plot, with and without the fill under it, draws the pixels of
// its whole polyline and fill drawn the plain way, for a hair line and wide
// ones.
TEST_F(ChartLines, DenseSeriesDrawsThePixelsOfItsWholePolyline) {
  std::vector<double> values;
  for (int i = 0; i < 6000; ++i)
    values.push_back(50 + 30 * std::sin(i * 0.013) + ((i * 7919) % 23) - 11);
  struct Case {
    int width, zoom, scroll;
    COLORREF fill;
  };
  const Case cases[] = {{0, 100, 0, kChartAutoColor}, {1, 100, 0, kChartAutoColor},
                        {2, 100, 0, RGB(255, 200, 200)}, {3, 100, 0, kChartAutoColor},
                        {2, 1000, 1700, RGB(255, 200, 200)}, {1, 1000, 3200, kChartAutoColor},
                        {3, 1000, 0, RGB(200, 255, 200)}};
  for (const Case& c : cases) {
    SCOPED_TRACE("line width " + std::to_string(c.width) + ", zoom " + std::to_string(c.zoom) +
                 ", scroll " + std::to_string(c.scroll));
    chart->m_lineWidth = c.width;
    Series(0, values, RGB(0, 0, 200));
    chart->m_series[0].m_visible = 1;
    chart->m_series[0].m_fillColor = c.fill;
    chart->SetZoom(c.zoom, 100, FALSE);
    chart->SetScrollX(c.scroll, FALSE);
    const CPicture drawn = Draw();
    const std::vector<SChartPoint> positions = chart->m_positions[0];
    ASSERT_EQ(values.size(), positions.size());
    const std::vector<SChartPoint> fill = chart->GetFillPolygon(0);

    // The chart without the series, then the polyline through every point
    // and the fill under all of it.
    chart->m_series[0].m_visible = 0;
    chart->UpdateChart(FALSE);
    wxBitmap bitmap(500, 300, 24);
    {
      wxMemoryDC dc(bitmap);
      FillSolidRect(dc, wxRect(0, 0, 500, 300), kWhite);
      chart->DrawChart(dc);
      dc.SetClippingRegion(ToWxRect(chart->m_plotRect));
      dc.SetLogicalOrigin(c.scroll, 0);
      CAliasingOff aliasing(dc);
      auto wx = [](const std::vector<SChartPoint>& from) {
        std::vector<wxPoint> points;
        for (const SChartPoint& p : from) points.emplace_back(p.x, p.y);
        return points;
      };
      const std::vector<wxPoint> points = wx(positions);
      dc.SetPen(chart->CreateSeriesPen(0));
      dc.DrawLines(static_cast<int>(points.size()), points.data());
      if (c.fill != kChartAutoColor) {
        ASSERT_TRUE(MaskPenPolygon(dc, wx(fill), c.fill));
      }
    }
    const CPicture plain(bitmap.ConvertToImage());
    int differing = 0;
    for (int y = 0; y < 300; ++y)
      for (int x = 0; x < 500; ++x)
        if (drawn.At(x, y) != plain.At(x, y)) ++differing;
    // The toolkit's rasteriser may place a pixel of a steep segment at the
    // plot's edge otherwise when the path starts elsewhere: a few at most.
    EXPECT_LE(differing, 8);
  }
}

TEST_F(ChartLines, HiddenSeriesDrawsNoLine) {
  Series(0, {50, 50, 50}, RGB(0, 0, 200));
  chart->m_series[0].m_visible = 0;
  const CPicture picture = Draw();
  const SChartPoint a = chart->m_positions[0][0], b = chart->m_positions[0][1];
  EXPECT_FALSE(picture.Contains(RGB(0, 0, 200), {a.x, a.y - 3, b.x, a.y + 3}));
}

TEST_F(ChartLines, MonochromeDeviceGetsGreyPensStyledByIndex) {
  chart->m_monochrome = 1;
  for (int i = 0; i < 6; ++i) Series(i, {10, 20});
  const wxPenStyle styles[] = {wxPENSTYLE_SOLID,    wxPENSTYLE_SHORT_DASH, wxPENSTYLE_DOT,
                               wxPENSTYLE_DOT_DASH, wxPENSTYLE_USER_DASH,  wxPENSTYLE_SOLID};
  for (int i = 0; i < 6; ++i) {
    const wxPen pen = chart->CreateSeriesPen(i);
    EXPECT_EQ(pen.GetStyle(), styles[i]) << i;
    EXPECT_EQ(pen.GetWidth(), 2);
  }
  EXPECT_EQ(FromWxColour(chart->CreateSeriesPen(0).GetColour()), RGB(76, 76, 76));
}

// Zoom and scroll, and drawing under a caller's scale.
TEST_F(ChartLines, ScrollMovesPointsAndTicksLeftAndClipsThemToThePlot) {
  chart->m_markerSize = 8;
  chart->m_xAxis.m_auto = 0;
  chart->m_xAxis.m_min = 0;
  chart->m_xAxis.m_max = 2;
  chart->m_xAxis.m_step = 0.5;
  chart->m_xAxis.m_hmLabels = 1;
  Series(0, {30, 50, 70, 50, 30}, RGB(0, 0, 200));
  chart->SetZoom(200, 100, FALSE);
  const CPicture still = Render(*chart, 500, 300);
  const SChartPoint first = chart->m_positions[0][0];
  const SChartPoint second = chart->m_positions[0][1];
  ASSERT_LT(first.x - 100, 48);  // scrolled out of the plot
  chart->SetScrollX(100, FALSE);
  const CPicture scrolled = Render(*chart, 500, 300);
  EXPECT_EQ(still.At(second.x, second.y), RGB(0, 0, 200));
  EXPECT_EQ(scrolled.At(second.x - 100, second.y), RGB(0, 0, 200));
  EXPECT_EQ(scrolled.At(second.x, second.y), still.At(second.x + 100, second.y));
  // The first marker lies left of the plot now: not drawn over the labels.
  EXPECT_NE(scrolled.At(first.x - 100, first.y), RGB(0, 0, 200));
  // The X ticks (3 pixels below the axis) moved with the points.
  int tick = -1;
  for (const SChartTick& t : chart->m_xAxis.ComputeTickGeometry().ticks)
    if (t.pos >= 60 && t.pos + 100 <= 460) tick = t.pos;
  ASSERT_GE(tick, 0);
  EXPECT_EQ(scrolled.At(tick, 276), kBlack);
  EXPECT_EQ(still.At(tick + 100, 276), kBlack);
}

// Drawn shrunk (a print preview's page at 70 %), a line a pixel wide is
// widened to a device pixel at least: drawn without antialiasing, a thinner
// stroke falls between the pixels' centres and the curve breaks up. Every
// device column the curve crosses has some of its ink.
TEST_F(ChartLines, AThinLineStaysUnbrokenOnAShrunkenPage) {
  chart->m_lineWidth = 1;
  std::vector<double> values;
  for (int i = 0; i < 240; ++i) values.push_back(50 + 30 * std::sin(i / 20.0) + 8 * std::sin(i / 3.0));
  const COLORREF green = RGB(0, 128, 0);
  Series(0, values, green);
  chart->UpdateChart(FALSE);
  const auto& positions = chart->m_positions[0];
  for (const double scale : {1.0, 0.7, 0.5, 0.37}) {
    SCOPED_TRACE(scale);
    const CPicture picture = Render(*chart, static_cast<int>(500 * scale) + 1,
                                    static_cast<int>(300 * scale) + 1,
                                    [scale](wxDC& dc) { dc.SetUserScale(scale, scale); });
    const int top = static_cast<int>(chart->m_plotRect.top * scale);
    const int bottom = static_cast<int>(chart->m_plotRect.bottom * scale);
    // The columns whose centres the curve spans.
    const int first = static_cast<int>(std::ceil(positions.front().x * scale - 0.5));
    const int last = static_cast<int>(std::floor(positions.back().x * scale - 0.5));
    int broken = 0;
    for (int x = first; x <= last; ++x) {
      bool ink = false;
      for (int y = top; y <= bottom && !ink; ++y) ink = picture.At(x, y) == green;
      if (!ink) ++broken;
    }
    EXPECT_EQ(broken, 0);
  }
}

// On the same shrunk pages the value axis keeps every grid line across the
// plot and every tick mark beside the axis, and the dotted average line
// shows: each was a line a pixel wide.
TEST_F(ChartLines, GridLinesTicksAndTheAverageShowOnAShrunkenPage) {
  chart->m_lineWidth = 1;
  chart->m_yAxis.m_showGrid = 1;
  Series(0, {20, 30, 40, 30, 20}, RGB(0, 0, 255));
  chart->m_series[0].m_showAverage = TRUE;
  chart->UpdateChart(FALSE);
  const SAxisYTickGeometry ticks = chart->m_yAxis.ComputeTickGeometry();
  ASSERT_GE(ticks.ticks.size(), 3u);
  const int averageY = chart->m_series[0].m_averageY;
  ASSERT_GT(averageY, 0);
  const SChartRect plot = chart->m_plotRect;
  const int axisX = chart->m_yAxis.m_lineStart.x;
  for (const double scale : {1.0, 0.7, 0.5, 0.37}) {
    SCOPED_TRACE(scale);
    const CPicture picture = Render(*chart, static_cast<int>(500 * scale) + 1,
                                    static_cast<int>(300 * scale) + 1,
                                    [scale](wxDC& dc) { dc.SetUserScale(scale, scale); });
    // The rows a line at logical y may land on.
    const auto inkNear = [&](int y, int fromX, int toX, COLORREF colour) {
      int most = 0;
      for (int row = static_cast<int>(y * scale) - 1; row <= static_cast<int>(y * scale) + 1; ++row) {
        int count = 0;
        for (int x = static_cast<int>(fromX * scale); x < static_cast<int>(toX * scale); ++x)
          if (picture.At(x, row) == colour) ++count;
        most = std::max(most, count);
      }
      return most;
    };
    const int plotColumns = static_cast<int>(plot.right * scale) - static_cast<int>(plot.left * scale);
    for (const SChartTick& tick : ticks.ticks) {
      SCOPED_TRACE(tick.pos);
      // A grid line crosses the plot, but where the curve covers it.
      EXPECT_GE(inkNear(tick.pos, plot.left, plot.right, kChartGridColor), plotColumns * 9 / 10);
      // A tick mark three pixels long, left of the axis: on a page shrunk
      // below half it is about a pixel, and the axis line's own.
      if (scale >= 0.5) {
        EXPECT_GE(inkNear(tick.pos, axisX - 3, axisX, kBlack), 1);
      }
    }
    EXPECT_GE(inkNear(averageY, plot.left, plot.right, RGB(0, 0, 255)), plotColumns / 4);
  }
}

TEST_F(ChartLines, ZoomOfTheWindowUpdatesTheTimeLabels) {
  chart->m_xAxis.m_auto = 0;
  chart->m_xAxis.m_min = 0;
  chart->m_xAxis.m_max = 2;
  chart->m_xAxis.m_step = 0.5;
  chart->m_xAxis.m_hmLabels = 1;
  Series(0, {30, 50, 70});
  auto texts = [&] {
    std::vector<std::string> out;
    for (const CLabel& label : chart->m_xAxis.m_ownLabels) out.push_back(label.GetText());
    return out;
  };
  chart->UpdateChart(FALSE);
  EXPECT_EQ(texts(), (std::vector<std::string>{"0:00", "0:30", "1:00", "1:30", "2:00"}));
  EXPECT_TRUE(chart->SetZoom(200, 100, FALSE));
  EXPECT_EQ(texts().size(), 9u);
  EXPECT_EQ(texts()[1], "0:15");
  EXPECT_FALSE(chart->SetZoom(50, 100, FALSE));
  EXPECT_EQ(chart->m_xZoom, 200);
}

TEST_F(ChartPaint, UserScaleDrawsTheLaidOutChartAtTheScaledPlaces) {
  chart->RecalcLayout(800, 400);
  chart->m_chartType = kChartGroupedBars;
  Series(0, {40, 80, 60, 20, 70});
  chart->UpdateChart(FALSE);
  const auto positions = chart->m_positions[0];
  const CPicture picture = Render(*chart, 400, 200, [](wxDC& dc) { dc.SetUserScale(0.5, 0.5); });
  for (const SChartPoint& p : positions)
    EXPECT_EQ(picture.At(p.x / 2, (p.y + chart->m_plotRect.bottom) / 4), 0x0000FF);

  // Scrolled under the scale by half a slot: the first bar straddles the
  // plot's left edge; the part left of it is clipped away.
  const int scroll = (positions[1].x - positions[0].x) / 2;
  chart->SetScrollX(scroll, FALSE);
  const CPicture scrolled = Render(*chart, 400, 200, [](wxDC& dc) { dc.SetUserScale(0.5, 0.5); });
  const int plotLeft = chart->m_plotRect.left, half = chart->m_barWidth / 2;
  const int first = positions[0].x - scroll;
  ASSERT_LT(first - half, plotLeft - 8);
  ASSERT_GT(first + half, plotLeft + 8);
  const int middle = (positions[0].y + chart->m_plotRect.bottom) / 4;
  EXPECT_EQ(scrolled.At((plotLeft + first + half) / 4, middle), 0x0000FF);  // inside the plot
  EXPECT_EQ(scrolled.At((first - half + plotLeft) / 4, middle), kWhite);    // clipped
  EXPECT_EQ(scrolled.At((positions[2].x - scroll) / 2, (positions[2].y + chart->m_plotRect.bottom) / 4),
            0x0000FF);
}

// The window: font, back buffer, size and paint handling.
class CCountingChart : public CChartCtrl {
 public:
  using CChartCtrl::CChartCtrl;
  void DrawChart(wxDC& dc) override {
    ++m_draws;
    CChartCtrl::DrawChart(dc);
  }
  int m_draws = 0;
};

class ChartWindow : public ZolmTest {
 protected:
  void SetUp() override {
    ZolmTest::SetUp();
    frame = new wxFrame(nullptr, wxID_ANY, "chart", wxPoint(0, 0), wxSize(600, 400));
  }
  void TearDown() override {
    frame->Destroy();
    ZolmTest::TearDown();
  }
  CCountingChart* MakeChart(long style) {
    auto* chart = new CCountingChart(frame, wxID_ANY, wxPoint(0, 0), wxSize(300, 200), style);
    chart->m_backColor = kWhite;
    chart->m_chartType = kChartGroupedBars;
    chart->m_series.SetSize(1);
    chart->m_series[0].m_points.SetSize(3);
    for (int i = 0; i < 3; ++i) chart->m_series[0].m_points[i].m_value = 10.0 * (i + 1);
    chart->m_yAxis.m_auto = 0;
    chart->m_yAxis.m_min = 0;
    chart->m_yAxis.m_max = 40;
    chart->m_yAxis.m_step = 10;
    return chart;
  }
  static CPicture Paint(CChartCtrl& chart) {
    const wxSize size = chart.GetClientSize();
    wxBitmap bitmap(size.x, size.y, 24);
    {
      wxMemoryDC dc(bitmap);
      FillSolidRect(dc, wxRect(size), kBlack);
      chart.PaintTo(dc);
    }
    return CPicture(bitmap.ConvertToImage());
  }
  wxFrame* frame = nullptr;
};

TEST_F(ChartWindow, TakesTheParentsFontAndLaysOutToItsClientSize) {
  frame->SetFont(CreateFontIndirect({-15, FW_BOLD, false, false, "Arial"}));
  CCountingChart* chart = MakeChart(0);
  EXPECT_EQ(chart->GetFont(), frame->GetFont());
  EXPECT_EQ(chart->m_clientRect, (SChartRect{0, 0, 300, 200}));
  EXPECT_EQ(chart->m_plotRect, (SChartRect{48, 34, 274, 174}));
  EXPECT_FALSE(chart->HasBackBuffer());
}

TEST_F(ChartWindow, BackBufferIsDrawnOnceByUpdateAndOnlyCopiedByPaints) {
  CCountingChart* chart = MakeChart(kChartStyleBackBuffer);
  ASSERT_TRUE(chart->HasBackBuffer());
  chart->UpdateChart(FALSE);
  EXPECT_EQ(chart->m_draws, 1);
  const CPicture first = Paint(*chart);
  Paint(*chart);
  EXPECT_EQ(chart->m_draws, 1);
  const SChartPoint p = chart->m_positions[0][0];
  EXPECT_EQ(first.At(p.x, (p.y + 174) / 2), 0x0000FF);
  EXPECT_EQ(first.At(290, 190), kWhite);
}

TEST_F(ChartWindow, WithoutTheStyleEveryPaintDraws) {
  CCountingChart* chart = MakeChart(0);
  chart->UpdateChart(FALSE);
  const int before = chart->m_draws;
  Paint(*chart);
  const CPicture picture = Paint(*chart);
  EXPECT_EQ(chart->m_draws, before + 2);
  const SChartPoint p = chart->m_positions[0][0];
  EXPECT_EQ(picture.At(p.x, (p.y + 174) / 2), 0x0000FF);
}

TEST_F(ChartWindow, GrownWindowShowsTheChartOverItsWholeNewArea) {
  CCountingChart* chart = MakeChart(kChartStyleBackBuffer);
  chart->UpdateChart(FALSE);
  chart->SetSize(500, 350);
  chart->HandleSize();
  ASSERT_EQ(chart->GetBackBuffer().GetSize(), wxSize(500, 350));
  const CPicture picture = Paint(*chart);
  EXPECT_EQ(picture.At(490, 340), kWhite);  // background, not unpainted black
  const SChartPoint p = chart->m_positions[0].back();
  EXPECT_GT(p.x, 300);
  EXPECT_EQ(picture.At(p.x, (p.y + chart->m_plotRect.bottom) / 2), 0x0000FF);
}

// A resize within the largest size the window had draws into the buffer it
// has (no new bitmap on every step of a drag); one past it gets a buffer
// that covers both. Each shows the chart over its own area alone.
TEST_F(ChartWindow, ResizesWithinTheLargestSizeKeepTheBackBuffer) {
  CCountingChart* chart = MakeChart(kChartStyleBackBuffer);
  chart->UpdateChart(FALSE);
  const struct {
    wxSize size;
    bool kept;
    wxSize buffer;
  } cases[] = {
      {{250, 150}, true, {300, 200}},   // smaller
      {{280, 200}, true, {300, 200}},   // larger again, within the first
      {{340, 120}, false, {340, 200}},  // wider than ever, lower
      {{300, 230}, false, {340, 230}},  // higher than ever, narrower
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.size.x << " x " << c.size.y);
    const wxBitmap before = chart->GetBackBuffer();
    chart->SetSize(c.size);
    chart->HandleSize();
    EXPECT_EQ(chart->GetBackBuffer().IsSameAs(before), c.kept);
    EXPECT_EQ(chart->GetBackBuffer().GetSize(), c.buffer);
    const CPicture picture = Paint(*chart);
    EXPECT_EQ(picture.At(c.size.x - 1, c.size.y - 1), kWhite);  // the background to the corner
    const SChartPoint p = chart->m_positions[0].back();
    EXPECT_EQ(picture.At(p.x, (p.y + chart->m_plotRect.bottom) / 2), 0x0000FF);
  }
}

TEST_F(ChartWindow, ScrollWithRedrawRepaintsTheBackBuffer) {
  CCountingChart* chart = MakeChart(kChartStyleBackBuffer);
  chart->UpdateChart(FALSE);
  const SChartPoint low = chart->m_positions[0][0], high = chart->m_positions[0][1];
  // Between the first bar's top and the second's, over the first bar.
  const wxPoint probe(low.x, (low.y + high.y) / 2);
  EXPECT_EQ(Paint(*chart).At(probe.x, probe.y), kWhite);
  chart->SetScrollX(high.x - low.x, TRUE);
  EXPECT_EQ(chart->m_draws, 2);
  EXPECT_EQ(Paint(*chart).At(probe.x, probe.y), 0x0000FF);  // the second bar moved there
}

TEST_F(ChartWindow, ExceptionInAPainterStaysInThePaintHandler) {
  class CFailingChart : public CChartCtrl {
   public:
    using CChartCtrl::CChartCtrl;
    void DrawUserSeries(wxDC&) override { throw std::out_of_range("series index"); }
  };
  auto* chart = new CFailingChart(frame, wxID_ANY, wxPoint(0, 0), wxSize(300, 200), 0);
  chart->m_backColor = kWhite;
  chart->m_chartType = kChartUserSeries;
  chart->m_series.SetSize(1);
  chart->m_series[0].m_points.SetSize(2);
  chart->UpdateChart(FALSE);
  std::unique_ptr<CPicture> picture;
  EXPECT_NO_THROW(picture = std::make_unique<CPicture>(Paint(*chart)));
  // What was drawn before the failure stays: the background and the axes.
  EXPECT_EQ(picture->At(290, 190), kWhite);
  EXPECT_EQ(picture->At(48, 100), kBlack);
}

TEST_F(ChartWindow, LabelIconsResolveThroughTheReplaceableFunction) {
  SetChartIconResolver([](std::intptr_t handle) {
    wxBitmap bitmap(16, 16, 24);
    wxMemoryDC dc(bitmap);
    FillSolidRect(dc, wxRect(0, 0, 16, 16), handle == 42 ? RGB(0, 200, 0) : RGB(200, 0, 0));
    return bitmap;
  });
  CLabel label;
  label.m_kind = 0;
  label.m_hIcon = 42;
  label.m_iconWidth = 16;
  label.m_iconHeight = 16;
  wxBitmap bitmap(40, 40, 24);
  {
    wxMemoryDC dc(bitmap);
    FillSolidRect(dc, wxRect(0, 0, 40, 40), kWhite);
    CWxChartCanvas canvas(dc);
    label.Draw(canvas, {0, 0, 21, 21}, DT_CENTER | DT_VCENTER);
  }
  SetChartIconResolver({});
  const CPicture picture(bitmap.ConvertToImage());
  EXPECT_EQ(picture.At(10, 10), RGB(0, 200, 0));  // the box starts at (2, 2)
  EXPECT_EQ(picture.At(1, 1), kWhite);
  EXPECT_EQ(picture.At(18, 18), kWhite);
}

}  // namespace
