#include "charts/HRChartGeometry.h"

#include <gtest/gtest.h>

#include "tests/charts/ChartTestSupport.h"

namespace {

// A chart laid out as the download pages' heart-rate chart: client 474 x
// 310 with the default margins gives the plot (48, 34, 448, 284).
class HRChartGeometry : public ChartTest {
 protected:
  void SetUp() override {
    ChartTest::SetUp();
    chart.RecalcLayout(474, 310);
    chart.m_hasData = 1;
    layer.m_markerTotal = 3600;
  }
  static STRAININGZONE Zone(int low, int high, COLORREF color = 0x00FF00) {
    STRAININGZONE zone;
    zone.nLow = low;
    zone.nHigh = high;
    zone.clrZone = color;
    return zone;
  }
  std::vector<int> MarkerXs() const {
    std::vector<int> xs;
    for (const SHRMarker& marker :
         layer.PlaceMarkers(chart.m_plotRect, chart.m_xZoom, chart.m_scrollX))
      xs.push_back(marker.x);
    return xs;
  }

  CChartModel chart;
  CHRChartLayer layer;
};

TEST_F(HRChartGeometry, PlotOfTheTestLayout) {
  EXPECT_EQ(chart.m_plotRect, (SChartRect{48, 34, 448, 284}));
}

TEST_F(HRChartGeometry, ZoneBandsOnBothScales) {
  const SChartRect& plot = chart.m_plotRect;
  const struct {
    int low, high;
    BOOL scale100;
    int top, bottom;
  } cases[] = {
      {120, 139, 0, 144, 164},   {120, 139, 1, 184, 234},
      {0, 99, 0, 184, 283},       // from 0: one pixel above the plot bottom
      {180, 300, 0, 34, 104},     // above the scale: cut at the plot top
      {50, 99, 1, 284 - 0, 283},  // below 100 on the fine scale: nothing left
      {150, 220, 1, 34, 159},
  };
  for (const auto& c : cases) {
    layer.m_zoneScale100 = c.scale100;
    const SChartRect band = layer.ZoneBandRect(plot, Zone(c.low, c.high));
    EXPECT_EQ(band, (SChartRect{48, c.top, 448, c.bottom})) << c.low << "-" << c.high;
  }
}

TEST_F(HRChartGeometry, MarkersStandAtTheirShareOfThePlot) {
  layer.m_markers = {900, 1800, 3600, 4000};
  const std::vector<SHRMarker> markers = layer.PlaceMarkers(chart.m_plotRect, 100, 0);
  EXPECT_EQ(markers, (std::vector<SHRMarker>{
                         {0, 148, true}, {1, 248, true}, {2, 447, true}, {3, 447, true}}));
  // Zoomed to 200 %: span 799; scrolled to the end, and not scrolled.
  EXPECT_EQ(layer.PlaceMarkers(chart.m_plotRect, 200, 400),
            (std::vector<SHRMarker>{{1, 48, false}, {2, 447, true}, {3, 447, true}}));
  EXPECT_EQ(layer.PlaceMarkers(chart.m_plotRect, 200, 0),
            (std::vector<SHRMarker>{{0, 248, true}, {1, 448, false}}));
  // At the plot's edge: a number, but no line.
  layer.m_markers = {0, 3600};
  EXPECT_EQ(layer.PlaceMarkers(chart.m_plotRect, 100, 0),
            (std::vector<SHRMarker>{{0, 48, false}, {1, 447, true}}));
}

TEST_F(HRChartGeometry, NoMarkersWithOneMarkerOrATotalThatIsNotPositive) {
  layer.m_markers = {900};
  EXPECT_TRUE(MarkerXs().empty());
  layer.m_markers = {900, 1800};
  for (int total : {0, -5}) {
    layer.m_markerTotal = total;
    EXPECT_TRUE(MarkerXs().empty()) << total;
  }
}

TEST_F(HRChartGeometry, ClipAndCornerSquares) {
  const SChartRect& plot = chart.m_plotRect;
  EXPECT_EQ(CHRChartLayer::MarkerClipRect(plot, 100), (SChartRect{46, 26, 450, 284}));
  EXPECT_EQ(CHRChartLayer::MarkerClipRect(plot, 150), (SChartRect{49, 26, 448, 284}));
  EXPECT_EQ(CHRChartLayer::ZoomCornerSquares(plot),
            (std::vector<SChartRect>{{46, 26, 48, 34}, {448, 26, 450, 34}}));
}

TEST_F(HRChartGeometry, BackdropDrawsBandsInOrderThenNumberedMarkers) {
  const std::vector<STRAININGZONE> zones = {Zone(120, 139, 0x0000AA), Zone(0, 250, 0x00BB00),
                                            Zone(140, 159, 0xCC0000)};
  layer.m_pZones = &zones;
  layer.m_showMarkers = 1;
  layer.m_markers = {900, 1800, 3600, 4000};
  CRecordingCanvas canvas;
  layer.DrawBackdrop(canvas, chart, nullptr);

  EXPECT_EQ(chart.m_yAxis.m_showGrid, 1);
  ASSERT_EQ(canvas.fills.size(), 3u);  // unzoomed: no corner squares
  EXPECT_EQ(canvas.fills[0], layer.ZoneBandRect(chart.m_plotRect, zones[0]));
  EXPECT_EQ(canvas.fills[1], layer.ZoneBandRect(chart.m_plotRect, zones[1]));
  EXPECT_EQ(canvas.fills[2], layer.ZoneBandRect(chart.m_plotRect, zones[2]));

  const std::vector<SRecordedLine> lines = canvas.LinesOf(kHRMarkerColor);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].from, (SChartPoint{148, 34}));
  EXPECT_EQ(lines[0].to, (SChartPoint{148, 284}));
  EXPECT_EQ(lines[0].clipDepth, 1);
  // 6 px wide, each centred on its line. The third's line is the fourth's
  // (lap 4 ends past the total): moved left of the fourth's number it would
  // stand beside no line of its own, so it is not written.
  ASSERT_EQ(canvas.texts.size(), 3u);
  const int numbered[] = {0, 1, 3};
  for (int i = 0; i < 3; ++i) {
    const SRecordedText& text = canvas.texts[static_cast<size_t>(i)];
    const auto lap = static_cast<size_t>(numbered[i]);
    EXPECT_EQ(text.text, std::to_string(lap + 1));
    EXPECT_EQ(text.rect.top, 20);                                         // 13 high, ends at 33
    EXPECT_EQ(text.rect.left, lines[lap].from.x - 3) << i;
    EXPECT_EQ(text.clipDepth, 1);
  }
  EXPECT_TRUE(canvas.clips.empty());  // the clip was restored
}

TEST_F(HRChartGeometry, NumbersOfCloseMarkersStandApartAndInsideTheClip) {
  // Laps ending a minute or less apart near the end: lines at 436, 441 and
  // 447. The numbers are 6 px wide, 3 px apart at the least: "4" over 447
  // (444-450, inside the clip); "3" would have to move to 435-441, its
  // centre 2 px from lap 2's line and 3 px from its own, where it reads as
  // lap 2's: it is left out, its line stays. "2" stands 433-439 over its own
  // line, 5 px from "4".
  layer.m_showMarkers = 1;
  layer.m_markers = {900, 3500, 3550, 3600};
  CRecordingCanvas canvas;
  layer.DrawBackdrop(canvas, chart, nullptr);
  // The numbers (13 high, ending a pixel above the plot's top at 34) inside
  // the clip: from their top at 20.
  ASSERT_EQ(canvas.pushedClips.size(), 1u);
  EXPECT_EQ(canvas.pushedClips[0], (SChartRect{46, 20, 450, 284}));
  const std::vector<SRecordedLine> lines = canvas.LinesOf(kHRMarkerColor);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[1].from.x, 436);
  EXPECT_EQ(lines[3].from.x, 447);
  ASSERT_EQ(canvas.texts.size(), 3u);
  const struct {
    const char* text;
    int left;
  } written[] = {{"1", 145}, {"2", 433}, {"4", 444}};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(written[i].text);
    EXPECT_EQ(canvas.texts[i].text, written[i].text);
    EXPECT_EQ(canvas.texts[i].rect.left, written[i].left);
    EXPECT_EQ(canvas.texts[i].rect.right, written[i].left + 6);
  }
}

TEST_F(HRChartGeometry, ZoomedBackdropPaintsTheCornersWithTheTitleBackground) {
  chart.m_title.m_backColor = 0x123456;
  chart.m_xZoom = 200;
  layer.m_showMarkers = 1;
  layer.m_markers = {900, 1800};
  CRecordingCanvas canvas;
  layer.DrawBackdrop(canvas, chart, nullptr);
  EXPECT_EQ(canvas.fills, CHRChartLayer::ZoomCornerSquares(chart.m_plotRect));
  EXPECT_EQ(canvas.LinesOf(kHRMarkerColor).size(), 1u);  // x 248; 448 is the plot's edge
  ASSERT_EQ(canvas.texts.size(), 2u);
  // The second number, at the plot's right edge (448), kept whole inside
  // the zoomed clip, which ends there.
  EXPECT_EQ(canvas.texts[1].rect.left, 442);
  EXPECT_EQ(canvas.texts[1].rect.right, 448);
}

TEST_F(HRChartGeometry, NothingWithoutDataOrWithASingleMarker) {
  const std::vector<STRAININGZONE> zones = {Zone(120, 139)};
  layer.m_pZones = &zones;
  layer.m_showMarkers = 1;
  layer.m_markers = {900, 1800};
  chart.m_hasData = 0;
  CRecordingCanvas empty;
  layer.DrawBackdrop(empty, chart, nullptr);
  EXPECT_TRUE(empty.fills.empty());
  EXPECT_TRUE(empty.lines.empty());
  EXPECT_TRUE(empty.texts.empty());
  EXPECT_EQ(chart.m_yAxis.m_showGrid, 1);  // on at every paint all the same

  chart.m_hasData = 1;
  layer.m_markers = {900};
  CRecordingCanvas single;
  layer.DrawBackdrop(single, chart, nullptr);
  EXPECT_EQ(single.fills.size(), 1u);  // the band only
  EXPECT_TRUE(single.lines.empty());
  EXPECT_TRUE(single.texts.empty());
}

}  // namespace
