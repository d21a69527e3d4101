#include "charts/ChartModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/text/Colors.h"
#include "core/text/NumberHelpers.h"
#include "tests/charts/ChartTestSupport.h"

namespace {

using Points = std::vector<SChartPoint>;
using Strings = std::vector<std::string>;

std::vector<int> Ys(const Points& points) {
  std::vector<int> out;
  for (const SChartPoint& p : points) out.push_back(p.y);
  return out;
}

}  // namespace

class ChartModelTest : public ChartTest {
 protected:
  // A 500 x 300 chart with the default margins and a manual value axis.
  void LayOut() {
    model_.RecalcLayout(500, 300);
    model_.m_yAxis.m_auto = 0;
    model_.m_yAxis.m_min = 10;
    model_.m_yAxis.m_max = 50;
    model_.m_yAxis.m_step = 10;
  }
  void SetSeries(std::initializer_list<CDataSeries> series) {
    model_.m_series.RemoveAll();
    for (const CDataSeries& s : series) model_.m_series.Add(s);
  }

  CChartModel model_;
};

TEST_F(ChartModelTest, DefaultsAfterConstruction) {
  EXPECT_EQ(model_.m_margins, (SChartRect{48, 34, 26, 26}));
  EXPECT_EQ(model_.m_xZoom, 100);
  EXPECT_EQ(model_.m_yZoom, 100);
  EXPECT_EQ(model_.m_scrollX, 0);
  EXPECT_EQ(model_.m_hasData, 0);
  EXPECT_EQ(model_.m_chartType, 0);
  EXPECT_EQ(model_.m_backStyle, 1);
  EXPECT_EQ(model_.m_maxBarWidth, -1);
  EXPECT_EQ(model_.m_lineWidth, 2);
  EXPECT_EQ(model_.m_markerSize, 8);
  EXPECT_EQ(model_.m_monochrome, 0);
  EXPECT_EQ(model_.m_noDataLabel.m_color, 0x404040u);
  EXPECT_EQ(model_.m_title.m_label.m_color, 0u);
  EXPECT_EQ(model_.m_title.m_backStyle, 0);
  EXPECT_EQ(model_.m_xAxis.m_orientation, 0);
  EXPECT_EQ(model_.m_yAxis.m_orientation, 1);
  EXPECT_EQ(model_.m_xAxis.m_spreadLabels, 1);
  EXPECT_EQ(model_.m_yAxis.m_tickCount, 4);
  EXPECT_EQ(model_.m_yAxis.m_auto, 1);
  EXPECT_EQ(model_.m_yAxis.m_zoom, 100);
  EXPECT_EQ(model_.m_yAxis.m_originLabel, 1);
  EXPECT_EQ(model_.m_yAxis.m_title.m_color, 0x404040u);
  EXPECT_EQ(model_.m_yAxis.m_max, 100);
  EXPECT_EQ(model_.m_yAxis.m_step, 25);
}

TEST_F(ChartModelTest, LayoutFromClientAndMargins) {
  model_.RecalcLayout(500, 300);
  EXPECT_EQ(model_.m_clientRect, (SChartRect{0, 0, 500, 300}));
  EXPECT_EQ(model_.m_plotRect, (SChartRect{48, 34, 474, 274}));
  EXPECT_EQ(model_.m_title.m_rect, (SChartRect{0, 0, 500, 34}));
  EXPECT_EQ(model_.m_xAxis.m_lineStart, (SChartPoint{48, 274}));
  EXPECT_EQ(model_.m_xAxis.m_lineEnd, (SChartPoint{473, 274}));
  EXPECT_EQ(model_.m_xAxis.m_titleRect, (SChartRect{48, 278, 496, 298}));  // 2 px above the frame, 4 left of it
  EXPECT_EQ(model_.m_yAxis.m_lineStart, (SChartPoint{48, 34}));
  EXPECT_EQ(model_.m_yAxis.m_lineEnd, (SChartPoint{48, 273}));
  EXPECT_EQ(model_.m_yAxis.m_titleRect, (SChartRect{2, 14, 474, 34}));

  model_.SetMargins(10, 20, 30, 40);
  EXPECT_EQ(model_.m_plotRect, (SChartRect{10, 20, 470, 260}));
  EXPECT_EQ(model_.m_xAxis.m_rect, model_.m_plotRect);
  EXPECT_EQ(model_.m_title.m_rect.bottom, 20);
}

TEST_F(ChartModelTest, BarWidthsAreOddAndLimited) {
  struct Case {
    int plotWidth, points, maxBarWidth, barWidth;
  };
  const Case cases[] = {
      {100, 4, -1, 23}, {100, 7, -1, 13}, {100, 40, -1, 1}, {1000, 5, 30, 27},
      {100, 20, -1, 3},  // 5 less 1 is even: 3
      {100, 300, -1, 0},  // narrower than a pixel: no negative width
  };
  for (const Case& c : cases) {
    CChartModel model;
    model.m_plotRect = {0, 0, c.plotWidth, 100};
    model.m_maxBarWidth = c.maxBarWidth;
    CDataSeries series;
    series.m_points.SetSize(c.points);
    std::vector<SChartPoint> positions;
    model.ComputeSeriesPositions(series, positions);
    EXPECT_EQ(model.m_barWidth, c.barWidth) << c.points << " points on " << c.plotWidth;
    EXPECT_FLOAT_EQ(model.m_slotWidth, static_cast<float>(c.plotWidth) / c.points);
  }
}

TEST_F(ChartModelTest, PositionsKeepTheSlotsOfMissingPoints) {
  LayOut();
  CDataSeries series = MakeSeries({10, 30, kMissing, 50});
  Points positions;
  EXPECT_EQ(model_.ComputeSeriesPositions(series, positions), 3);
  EXPECT_EQ(positions, (Points{{101, 274}, {208, 154}, {421, 34}}));
  EXPECT_EQ(series.m_averageY, 154);

  model_.m_xZoom = 200;
  model_.ComputeSeriesPositions(series, positions);
  EXPECT_EQ(positions, (Points{{155, 274}, {368, 154}, {794, 34}}));

  // Only bits 31 and 0 mark a missing point for positions.
  series.m_points[1].m_flags = 0x80000003;
  EXPECT_EQ(model_.ComputeSeriesPositions(series, positions), 2);

  // One position: no average.
  CDataSeries one = MakeSeries({kMissing, 20});
  EXPECT_EQ(model_.ComputeSeriesPositions(one, positions), 1);
  EXPECT_EQ(one.m_averageY, 0);

  // No points: no positions, no division by zero.
  CDataSeries none;
  EXPECT_EQ(model_.ComputeSeriesPositions(none, positions), 0);
  EXPECT_TRUE(positions.empty());

  // A value far off the range still gives a defined pixel above the plot.
  CDataSeries far = MakeSeries({1e300, -1e200});
  ASSERT_EQ(model_.ComputeSeriesPositions(far, positions), 2);
  EXPECT_LT(positions[0].y, model_.m_plotRect.top);
  EXPECT_GT(positions[1].y, model_.m_plotRect.bottom);
}

TEST_F(ChartModelTest, EmptyValueRangePutsPointsAtMidHeight) {
  LayOut();
  model_.m_yAxis.m_min = model_.m_yAxis.m_max = 7;
  CDataSeries series = MakeSeries({7, 7});
  Points positions;
  model_.ComputeSeriesPositions(series, positions);
  EXPECT_EQ(Ys(positions), (std::vector<int>{154, 154}));
}

TEST_F(ChartModelTest, SmoothingIsAnInPlaceMovingAverageOfPositiveValues) {
  struct Case {
    int smoothing;
    std::vector<int> in, out;
  };
  const Case cases[] = {
      {4, {10, 20, 30, 40}, {15, 22, 31, 36}},  // window 3, already smoothed values to the left
      {3, {10, 20, 30, 40}, {15, 22, 31, 36}},
      {2, {10, 20, 30, 40}, {10, 20, 30, 40}},  // window 1
      {3, {0, 10, 20}, {10, 13, 17}},           // zeros take no part
      {3, {0, 0, 0}, {0, 0, 0}},
      {5, {10, 20, 30, 40}, {10, 20, 30, 40}},  // window wider than the series
      {0, {10, 20}, {10, 20}},
      {INT_MIN, {10, 20}, {10, 20}},  // no even-window step below the int range
  };
  for (const Case& c : cases) {
    model_.m_smoothing = c.smoothing;
    Points positions;
    for (int y : c.in) positions.push_back({0, y});
    model_.SmoothPositions(positions);
    EXPECT_EQ(Ys(positions), c.out) << "smoothing " << c.smoothing;
  }

  // A long series with gaps and values off the plot's top, against each
  // window counted afresh over the values as they stand.
  Points positions;
  for (int i = 0; i < 5000; ++i)
    positions.push_back({i, i % 97 == 0 ? 0 : (i * 7919) % 613 - 40});
  for (const int smoothing : {3, 11, 60}) {
    Points expected = positions;
    const int half = (smoothing % 2 == 0 ? smoothing - 1 : smoothing) / 2;
    const int count = static_cast<int>(expected.size());
    for (int i = 0; i < count; ++i) {
      double sum = 0;
      int used = 0;
      for (int k = std::max(0, i - half); k <= std::min(count - 1, i + half); ++k)
        if (expected[static_cast<std::size_t>(k)].y > 0) {
          sum += expected[static_cast<std::size_t>(k)].y;
          ++used;
        }
      expected[static_cast<std::size_t>(i)].y = used ? RoundToInt(sum / used) : 0;
    }
    Points smoothed = positions;
    model_.m_smoothing = smoothing;
    model_.SmoothPositions(smoothed);
    EXPECT_EQ(Ys(smoothed), Ys(expected)) << "smoothing " << smoothing;
  }
}

// Kept plot values place every point where the points themselves do, on a
// long seeded series with gaps (flags with other bits besides), values off
// the scale, zoom and smoothing; after PlotValuesChanged the new values,
// and a series whose number of points changed is read afresh unasked.
TEST_F(ChartModelTest, KeptPlotValuesPlaceThePointsAsThePointsThemselves) {
  auto configure = [](CChartModel& model) {
    model.RecalcLayout(900, 300);
    model.m_yAxis.m_auto = 0;
    model.m_yAxis.m_min = 0;
    model.m_yAxis.m_max = 250;
    model.m_yAxis.m_step = 10;
    model.m_smoothing = 11;
    model.m_xZoom = model.m_xAxis.m_zoom = 300;
  };
  auto fill = [](CChartModel& model, int count, int seed) {
    model.m_series.SetSize(3);
    for (int s = 0; s < 3; ++s) {
      CDataPointColl& points = model.m_series[s].m_points;
      points.SetSize(count);
      for (int i = 0; i < count; ++i) {
        CDataPoint& point = points[i];
        const int r = (i * 7919 + s * 104729 + seed) % 1013;
        point.m_value = r - 200 + 0.5 * (i % 3);
        point.m_flags = r % 37 == 0 ? kMissingPointFlags : r % 41 == 0 ? 0x80000003u : r % 43 == 0 ? 0x80000000u : 0;
      }
    }
  };
  auto expectSame = [](CChartModel& kept, CChartModel& plain, const char* when) {
    EXPECT_EQ(kept.ComputePositions(), plain.ComputePositions()) << when;
    ASSERT_EQ(kept.m_positions.size(), plain.m_positions.size()) << when;
    for (std::size_t s = 0; s < kept.m_positions.size(); ++s) {
      EXPECT_EQ(kept.m_positions[s], plain.m_positions[s]) << when << ", series " << s;
      EXPECT_EQ(kept.m_series[static_cast<int>(s)].m_averageY, plain.m_series[static_cast<int>(s)].m_averageY);
    }
    EXPECT_EQ(kept.m_slotWidth, plain.m_slotWidth);
    EXPECT_EQ(kept.m_barWidth, plain.m_barWidth);
  };
  CChartModel plain;
  configure(model_);
  configure(plain);
  model_.KeepPlotValues(true);
  fill(model_, 20000, 1);
  fill(plain, 20000, 1);
  expectSame(model_, plain, "first");
  ASSERT_GT(plain.m_positions[0].size(), 15000u);
  expectSame(model_, plain, "again");

  // What the kept rows stand on changes; or only the columns do.
  const std::pair<const char*, std::function<void(CChartModel&)>> changes[] = {
      {"zoom", [](CChartModel& m) { m.m_xZoom = m.m_xAxis.m_zoom = 500; }},
      {"width", [](CChartModel& m) { m.RecalcLayout(700, 300); }},
      {"height", [](CChartModel& m) { m.RecalcLayout(700, 240); }},
      {"top margin", [](CChartModel& m) { m.SetMargins(48, 50, 26, 10); }},
      {"value range", [](CChartModel& m) { m.m_yAxis.m_max = 180; }},
      {"value minimum", [](CChartModel& m) { m.m_yAxis.m_min = -20; }},
      {"smoothing", [](CChartModel& m) { m.m_smoothing = 5; }},
      {"no smoothing", [](CChartModel& m) { m.m_smoothing = 0; }},
  };
  for (const auto& [what, change] : changes) {
    change(model_);
    change(plain);
    expectSame(model_, plain, what);
  }

  fill(model_, 20000, 2);
  fill(plain, 20000, 2);
  model_.PlotValuesChanged();
  expectSame(model_, plain, "after a change");

  fill(model_, 5001, 3);
  fill(plain, 5001, 3);
  expectSame(model_, plain, "another number of points");

  model_.KeepPlotValues(false);
  fill(model_, 5001, 4);
  fill(plain, 5001, 4);
  expectSame(model_, plain, "no longer kept");
}

// The smoothing's means without division give RoundToInt's integer: for
// every sum with a mean of at most 2000 pixels in every window of up to 101
// points (every half among them), and near the top of the range, where
// the quotient keeps the fewest bits below its point and the counts are
// largest.
TEST(PixelMeans, RoundAsRoundToIntOverTheSmoothingRange) {
  const CPixelMeans small(101);
  int mismatches = 0;
  for (int count = 1; count <= 101; ++count)
    for (std::int64_t sum = 0; sum <= 2000LL * count; ++sum)
      if (small(sum, count) != RoundToInt(static_cast<double>(sum) / count)) ++mismatches;
  EXPECT_EQ(mismatches, 0);

  const CPixelMeans large(CPixelMeans::kLargest);
  const std::int64_t top = std::int64_t{1} << 51;
  for (const int count : {1, 2, 11, 101, 4096, 4097, 65535, CPixelMeans::kLargest}) {
    const std::int64_t last = std::min(top, std::int64_t{INT_MAX} * count);
    for (std::int64_t sum = last - 3000; sum <= last; ++sum)
      ASSERT_EQ(large(sum, count), RoundToInt(static_cast<double>(sum) / count)) << sum << " / " << count;
    // Exact halves and the sums either side of them, high in the range.
    if (count % 2 != 0) continue;
    for (std::int64_t k = last / count - 1000; k < last / count; ++k) {
      const std::int64_t half = k * count + count / 2;
      for (const std::int64_t sum : {half - 1, half, half + 1})
        ASSERT_EQ(large(sum, count), RoundToInt(static_cast<double>(sum) / count)) << sum << " / " << count;
    }
  }

  // Where the exact integer means give way to the reciprocals: the sums
  // either side, and the exact halves among them, for the counts whose
  // means there lie within the int range.
  for (const int count : {16385, 40001, 65535, CPixelMeans::kLargest}) {
    for (std::int64_t sum = CPixelMeans::kExactSums - 2000; sum <= CPixelMeans::kExactSums + 2000; ++sum)
      ASSERT_EQ(large(sum, count), RoundToInt(static_cast<double>(sum) / count)) << sum << " / " << count;
    const std::int64_t k = CPixelMeans::kExactSums / count;
    for (std::int64_t mean = k - 2; mean <= k + 2; ++mean) {
      const std::int64_t half = mean * count + count / 2;
      for (const std::int64_t sum : {half - 1, half, half + 1})
        ASSERT_EQ(large(sum, count), RoundToInt(static_cast<double>(sum) / count)) << sum << " / " << count;
    }
  }
}

TEST_F(ChartModelTest, AutomaticScaleLabelsEveryTickWithItsValue) {
  model_.RecalcLayout(500, 300);
  SetSeries({MakeSeries({10, 30, kMissing, 50})});
  EXPECT_EQ(model_.ComputeChart(), 1);
  EXPECT_EQ(model_.m_yAxis.m_min, 10);
  EXPECT_EQ(model_.m_yAxis.m_max, 50);
  EXPECT_EQ(model_.m_yAxis.m_tickCount, 5);
  EXPECT_EQ(Texts(model_.m_yAxis.m_ownLabels), (Strings{"10", "20", "30", "40", "50"}));
  const SAxisYTickGeometry g = model_.m_yAxis.ComputeTickGeometry();
  ASSERT_FALSE(g.ticks.empty());
  EXPECT_EQ(g.ticks.back(), (SChartTick{4, model_.m_plotRect.top}));  // "50" at the top
  EXPECT_EQ(model_.m_positions[0].back(), (SChartPoint{421, 34}));

  // All-equal values: widened by 1 each side, points in the middle.
  SetSeries({MakeSeries({7, 7})});
  model_.ComputeChart();
  EXPECT_EQ(model_.m_yAxis.m_min, 6);
  EXPECT_EQ(model_.m_yAxis.m_max, 8);
  EXPECT_EQ(Texts(model_.m_yAxis.m_ownLabels), (Strings{"6", "6.5", "7", "7.5", "8"}));
  EXPECT_EQ(Ys(model_.m_positions[0]), (std::vector<int>{154, 154}));

  // AutoScaleValueAxis itself keeps the plain range for callers.
  model_.AutoScaleValueAxis();
  EXPECT_EQ(model_.m_yAxis.m_min, 7);
  EXPECT_EQ(model_.m_yAxis.m_max, 7);
}

TEST_F(ChartModelTest, NothingToChartHasNoData) {
  model_.RecalcLayout(500, 300);
  struct Case {
    const char* name;
    std::vector<CDataSeries> series;
  };
  const Case cases[] = {
      {"no series", {}},
      {"series without points", {CDataSeries(), CDataSeries()}},
      {"every point missing", {MakeSeries({kMissing, kMissing}), MakeSeries({kMissing})}},
  };
  for (const Case& c : cases) {
    model_.m_series.RemoveAll();
    for (const CDataSeries& s : c.series) model_.m_series.Add(s);
    model_.m_hasData = 1;
    EXPECT_EQ(model_.ComputeChart(), 0) << c.name;
    EXPECT_EQ(model_.m_hasData, 0) << c.name;
    EXPECT_TRUE(model_.GetGroupedBars().empty()) << c.name;
  }
}

TEST_F(ChartModelTest, CategoryLabelsDriveTheXAxis) {
  model_.RecalcLayout(500, 300);
  for (const char* text : {"Mo", "Tu", "We", "Th", "Fr"}) {
    CLabel label;
    label.SetText(text);
    model_.m_labels.Add(label);
  }
  SetSeries({MakeSeries({1, 2, 3, 4, 5})});
  model_.ComputeChart();
  EXPECT_EQ(model_.m_xAxis.m_tickCount, 5);
  EXPECT_EQ(model_.m_xAxis.m_pTickLabels, &model_.m_labels);
  EXPECT_EQ(model_.m_xAxis.m_spreadLabels, 0);

  SetSeries({MakeSeries({1, 2, 3, 4, 5, 6})});
  model_.ComputeChart();
  EXPECT_EQ(model_.m_xAxis.m_spreadLabels, 1);
  EXPECT_EQ(model_.GetTotalPointCount(), 6);
}

namespace {

// Counts the updates that the zoom asks for, as the window does.
class CCountingModel : public CChartModel {
 public:
  void UpdateChart(BOOL redraw) override {
    ++updates;
    lastRedraw = redraw;
    CChartModel::UpdateChart(redraw);
  }
  int updates = 0;
  BOOL lastRedraw = 0;
};

}  // namespace

TEST_F(ChartModelTest, ZoomAndScroll) {
  CCountingModel model;
  model.RecalcLayout(500, 300);
  model.m_yAxis.m_auto = 0;
  model.m_yAxis.m_min = 10;
  model.m_yAxis.m_max = 50;
  model.m_yAxis.m_step = 10;
  model.m_xAxis.m_auto = 0;
  model.m_xAxis.m_min = 0;
  model.m_xAxis.m_max = 2;
  model.m_xAxis.m_step = 0.5;
  model.m_xAxis.m_hmLabels = 1;
  model.m_series.Add(MakeSeries({10, 30, kMissing, 50}));
  model.UpdateChart(FALSE);
  EXPECT_EQ(Texts(model.m_xAxis.m_ownLabels), (Strings{"0:00", "0:30", "1:00", "1:30", "2:00"}));

  EXPECT_TRUE(model.SetZoom(200, 100, TRUE));
  EXPECT_EQ(model.updates, 2);
  EXPECT_EQ(model.lastRedraw, TRUE);
  EXPECT_EQ(model.m_xZoom, 200);
  EXPECT_EQ(model.m_xAxis.m_zoom, 200);
  EXPECT_EQ(model.m_positions[0], (Points{{155, 274}, {368, 154}, {794, 34}}));
  EXPECT_EQ(Texts(model.m_xAxis.m_ownLabels),
            (Strings{"0:00", "0:15", "0:30", "0:45", "1:00", "1:15", "1:30", "1:45", "2:00"}));
  EXPECT_EQ(model.GetAverageLineRight(), 48 + 426 * 2);

  // A zoom far beyond any screen: the slot and bar widths stay defined.
  EXPECT_TRUE(model.SetZoom(INT_MAX, 100, FALSE));
  EXPECT_GT(model.m_barWidth, 0);
  EXPECT_EQ(model.m_positions[0].size(), 3u);
  EXPECT_TRUE(model.SetZoom(200, 100, TRUE));
  model.updates = 2;

  // Below 100 either way: refused, nothing changes.
  EXPECT_FALSE(model.SetZoom(50, 100, TRUE));
  EXPECT_FALSE(model.SetZoom(100, 99, TRUE));
  EXPECT_EQ(model.updates, 2);
  EXPECT_EQ(model.m_xZoom, 200);
  EXPECT_EQ(model.m_yZoom, 100);
  EXPECT_EQ(model.m_xAxis.m_zoom, 200);

  EXPECT_TRUE(model.SetZoom(100, 200, FALSE));
  EXPECT_EQ(model.m_yZoom, 200);
  EXPECT_EQ(model.m_yAxis.m_zoom, 200);
  EXPECT_EQ(model.m_yAxis.m_tickCount, 9);

  const SAxisXTickGeometry before = model.m_xAxis.ComputeTickGeometry();
  model.SetScrollX(100, FALSE);
  EXPECT_EQ(model.m_scrollX, 100);
  EXPECT_EQ(model.m_xAxis.m_scroll, 100);
  const SAxisXTickGeometry after = model.m_xAxis.ComputeTickGeometry();
  ASSERT_FALSE(after.ticks.empty());
  for (const SChartTick& tick : after.ticks) {
    const int index = tick.index;
    EXPECT_EQ(tick.pos, before.ticks.at(static_cast<std::size_t>(index)).pos - 100);
  }
}

TEST_F(ChartModelTest, BarGeometry) {
  LayOut();
  model_.m_maxBarWidth = 21;
  SetSeries({MakeSeries({20, 30}), MakeSeries({40, 50})});
  model_.ComputeChart();
  const int w = model_.m_barWidth;
  ASSERT_EQ(w, 19);
  const int x0 = model_.m_positions[0][0].x;

  const std::vector<SChartBar> grouped = model_.GetGroupedBars();
  ASSERT_EQ(grouped.size(), 4u);
  EXPECT_EQ(grouped[0], (SChartBar{0, {x0 - 9, model_.m_positions[0][0].y, x0 - 9 + 9, 274}}));
  EXPECT_EQ(grouped[2].series, 1);
  EXPECT_EQ(grouped[2].rect.left, x0 - 9 + 9);
  EXPECT_EQ(grouped[2].rect.Width(), w / 2);

  const std::vector<SChartBar> stacked = model_.GetStackedBars();
  ASSERT_EQ(stacked.size(), 4u);
  EXPECT_EQ(stacked[0].rect.bottom, 274);
  EXPECT_EQ(stacked[1].rect.bottom, stacked[0].rect.top);  // series 1 on top of series 0
  EXPECT_EQ(stacked[1].rect.top, model_.m_positions[1][0].y);

  // Range pairs: first above second draws nothing at that position.
  SetSeries({MakeSeries({20, 40}), MakeSeries({30, 35}), MakeSeries({10})});  // odd last: ignored
  model_.ComputeChart();
  const std::vector<SChartBar> range = model_.GetRangeBars();
  ASSERT_EQ(range.size(), 1u);
  EXPECT_EQ(range[0].series, 0);
  EXPECT_EQ(range[0].rect.top, model_.m_positions[1][0].y);
  EXPECT_EQ(range[0].rect.bottom, model_.m_positions[0][0].y);
}

// A bar read against the value axis as a person reads the drawn chart: its
// top between the two tick labels around it, in proportion. The labels'
// numbers and the bar's value are all the test knows; the scale is the
// chart's. Ranges whose top is not a whole number of steps (the Summary's
// balance of 0 to 3,500 by 1,000) put the bar where the ticks say, as do
// whole ones, negative ones and an automatic scale, in bars and lines alike.
TEST_F(ChartModelTest, ABarReadsItsValueAgainstTheDrawnTicks) {
  struct Case {
    const char* name;
    bool automatic;
    double min, max, step;
    std::initializer_list<double> values;  // the first is read
    int chartType;
  };
  const Case cases[] = {
      {"top not a whole number of steps", false, 0, 3500, 1000, {786, 1500}, kChartGroupedBars},
      {"top a whole number of steps", false, 0, 4000, 1000, {786, 1500}, kChartGroupedBars},
      {"stacked, top between steps", false, 0, 2500, 1000, {1850, 200}, kChartStackedBars},
      {"around zero", false, -1200, 1000, 400, {-530, 600}, kChartGroupedBars},
      {"line, top between steps", false, 0, 35, 10, {12.5, 30}, kChartLines},
      {"automatic scale", true, 0, 0, 0, {786, 3100, 1500}, kChartGroupedBars},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CChartModel model;
    model.RecalcLayout(500, 300);
    model.m_chartType = c.chartType;
    if (!c.automatic) model.m_yAxis.SetRange(c.min, c.max, c.step);
    model.m_yAxis.m_originLabel = 1;
    model.m_series.Add(MakeSeries(c.values));
    ASSERT_EQ(model.ComputeChart(), 1);
    const double value = *c.values.begin();
    int top = model.m_positions[0][0].y;
    if (c.chartType == kChartGroupedBars || c.chartType == kChartStackedBars) {
      const std::vector<SChartBar> bars =
          c.chartType == kChartGroupedBars ? model.GetGroupedBars() : model.GetStackedBars();
      ASSERT_FALSE(bars.empty());
      top = bars[0].rect.top;
    }
    // The drawn labels: each number at the middle of its box.
    CRecordingCanvas canvas;
    model.m_yAxis.Draw(canvas);
    std::vector<std::pair<double, double>> labels;  // value, y
    for (const SRecordedText& text : canvas.texts) {
      char* end = nullptr;
      const double number = std::strtod(text.text.c_str(), &end);
      if (end != text.text.c_str() && *end == '\0') labels.emplace_back(number, (text.rect.top + text.rect.bottom) / 2.0);
    }
    std::sort(labels.begin(), labels.end());
    ASSERT_GE(labels.size(), 2u);
    // Every label above the plot's top would stand for a value it does not reach.
    for (const auto& [number, y] : labels) EXPECT_GE(y, model.m_plotRect.top) << number;
    std::size_t upper = 1;
    while (upper + 1 < labels.size() && labels[upper].first < value) ++upper;
    const auto [lowValue, lowY] = labels[upper - 1];
    const auto [highValue, highY] = labels[upper];
    ASSERT_NE(lowY, highY);
    const double read = lowValue + (lowY - top) / (lowY - highY) * (highValue - lowValue);
    // Within a pixel and a half of the scale.
    const double perPixel = (highValue - lowValue) / (lowY - highY);
    EXPECT_NEAR(value, read, 1.5 * perPixel) << "read between " << lowValue << " and " << highValue;
  }
}

TEST_F(ChartModelTest, StackedAndRangeBarsStopAtAShorterSeries) {
  LayOut();
  SetSeries({MakeSeries({20, 30, 40}), MakeSeries({25, kMissing, 45})});
  model_.ComputeChart();
  ASSERT_EQ(model_.m_positions[1].size(), 2u);
  std::vector<SChartBar> bars;
  ASSERT_NO_THROW(bars = model_.GetStackedBars());
  EXPECT_EQ(bars.size(), 5u);
  ASSERT_NO_THROW(bars = model_.GetRangeBars());
  EXPECT_EQ(bars.size(), 2u);
}

TEST_F(ChartModelTest, LineGeometry) {
  LayOut();
  SetSeries({MakeSeries({10, 30, kMissing, 50})});
  model_.ComputeChart();
  EXPECT_EQ(model_.GetFillPolygon(0),
            (Points{{101, 274}, {208, 154}, {421, 34}, {421, 274}, {101, 274}}));
  EXPECT_TRUE(model_.GetFillPolygon(1).empty());
  EXPECT_EQ(model_.GetMarkerRect({100, 50}), (SChartRect{96, 46, 104, 54}));
  model_.m_markerSize = 5;
  EXPECT_EQ(model_.GetMarkerRect({100, 50}), (SChartRect{98, 48, 103, 53}));
  EXPECT_EQ(model_.GetAverageLineRight(), 474);
}

TEST_F(ChartModelTest, SeriesColoursAndPens) {
  const COLORREF palette[] = {0x0000FF, 0xFF0000, 0x00CC00, 0x80FFFF,
                              0x000080, 0x800000, 0x008000, 0x008080};
  model_.m_series.SetSize(10);
  model_.m_series[8].m_color = 0x123456;
  const std::vector<COLORREF> colors = model_.ChooseSeriesColors(10);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(colors[static_cast<std::size_t>(i)], palette[i]) << i;
  EXPECT_EQ(colors[8], 0x123456u);
  EXPECT_EQ(colors[9], 0xFF0000u);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(model_.GetSeriesPenStyle(i), EChartPenStyle::Solid);

  EXPECT_EQ(CChartModel::ToGrayColor(0x0000FF), RGB(76, 76, 76));
  EXPECT_EQ(CChartModel::ToGrayColor(0xFFFFFF), RGB(255, 255, 255));
  model_.m_monochrome = 1;
  EXPECT_EQ(model_.GetSeriesColor(0), RGB(76, 76, 76));
  const EChartPenStyle styles[] = {EChartPenStyle::Solid, EChartPenStyle::Dash,
                                   EChartPenStyle::Dot,   EChartPenStyle::DashDot,
                                   EChartPenStyle::DashDotDot, EChartPenStyle::Solid};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(model_.GetSeriesPenStyle(i), styles[i]) << i;
}

TEST_F(ChartModelTest, SetRangeAndResetMargins) {
  model_.m_yAxis.SetTextLabels({"a", "b", "c"});
  ASSERT_EQ(1, model_.m_yAxis.m_originLabel);
  model_.m_yAxis.m_auto = 1;
  model_.m_yAxis.SetRange(0, 10, 2);
  EXPECT_EQ(0, model_.m_yAxis.m_min);
  EXPECT_EQ(10, model_.m_yAxis.m_max);
  EXPECT_EQ(2, model_.m_yAxis.m_step);
  EXPECT_EQ(0, model_.m_yAxis.m_auto);
  EXPECT_TRUE(model_.m_yAxis.m_textLabels.empty());
  EXPECT_EQ(0, model_.m_yAxis.m_originLabel);

  model_.RecalcLayout(500, 300);
  model_.SetMargins(10, 10, 10, 10);
  model_.ResetMargins();
  EXPECT_EQ((SChartRect{48, 34, 26, 26}), model_.m_margins);
  EXPECT_EQ((SChartRect{48, 34, 474, 274}), model_.m_plotRect);
}
