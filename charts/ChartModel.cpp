/*
 * Turns series values into pixel positions and derives bars, fill polygons, marker boxes and
 * average lines from them. ComputeChart sets up the ticks of both axes, fits the plot rectangle to
 * the labels and then places every series, in that order. The bar and polygon getters read the
 * positions, bar width and plot rectangle left behind, so they describe the last computed state.
 * Margin and layout calls place no points, whereas SetZoom computes the chart again. When plot
 * values are kept, copies of the values and their pixel rows let a repeated computation skip work
 * whose result would be the same.
 */
#include "charts/ChartModel.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <utility>

#include "charts/PolylineColumns.h"
#include "core/text/Colors.h"
#include "core/text/NumberHelpers.h"

namespace {

constexpr COLORREF kPalette[8] = {0x0000FF, 0xFF0000, 0x00CC00, 0x80FFFF,
                                  0x000080, 0x800000, 0x008000, 0x008080};

constexpr EChartPenStyle kMonochromeStyles[5] = {EChartPenStyle::Solid, EChartPenStyle::Dash,
                                                 EChartPenStyle::Dot, EChartPenStyle::DashDot,
                                                 EChartPenStyle::DashDotDot};

// Zoom works in whole multiples: 250 percent gives 2. SetSlotAndBarWidths cuts it the same way, so
// slots and average line agree on the zoomed width.
int ZoomFactor(int percent) { return percent > 100 ? percent / 100 : 1; }

}  // namespace

// Black, in place of the dark grey a label starts with.
CChartTitle::CChartTitle() { m_label.m_color = 0; }

CChartModel::CChartModel() = default;

void CChartModel::SetMargins(int left, int top, int right, int bottom) {
  m_margins = {left, top, right, bottom};
  RecalcLayout();
}

// Starts from the margins each time, which undoes any narrowing by FitPlotToLabels. The positions
// are not touched and fit the new rectangle only after the next ComputeChart.
void CChartModel::RecalcLayout() {
  m_plotRect = {m_clientRect.left + m_margins.left, m_clientRect.top + m_margins.top,
                m_clientRect.right - m_margins.right, m_clientRect.bottom - m_margins.bottom};
  m_title.m_rect = {m_clientRect.left, m_clientRect.top, m_clientRect.right, m_plotRect.top};
  m_xAxis.Layout(m_plotRect, m_clientRect);
  m_yAxis.Layout(m_plotRect, m_clientRect);
}

// Moves the plot's edges inwards where the labels need more room than the margins give, never
// outwards. It needs the finished tick labels and must run before the points are placed. The
// layout is reset first; otherwise a plot once narrowed for long labels would stay narrow after
// they became short.
void CChartModel::FitPlotToLabels() {
  if (!m_measureText) return;
  RecalcLayout();
  SChartRect plot = m_plotRect;
  if (m_yAxis.m_showTickLabels) {
    int widest = 0;
    for (const CLabel& label : m_yAxis.m_ownLabels)
      if (label.m_kind == 1 && !label.GetText().empty())
        widest = std::max(widest, m_measureText(label.GetText(), m_yAxis.m_pFont).x);
    // With the client area at 0, a left margin of 48, a widest label of 60 and a gap of 5, the
    // plot's left edge moves to 2 + 60 + 5 + 3 = 70. A label of 30 needs only 40, so 48 stands.
    if (widest > 0) plot.left = std::max(plot.left, m_clientRect.left + 2 + widest + m_yAxis.m_tickLabelGap + 3);
  }
  if (m_xAxis.m_showTickLabels && m_xAxis.m_pTickLabels != nullptr) {
    int tallest = 0;
    // Text labels count with the height of "0" whatever they hold, so even an empty one reserves a
    // line.
    for (const CLabel& label : *m_xAxis.m_pTickLabels)
      tallest = std::max(tallest, label.m_kind == 1 ? m_measureText("0", m_xAxis.m_pFont).y
                                                    : label.m_iconHeight);
    if (tallest > 0) plot.bottom = std::min(plot.bottom, m_clientRect.bottom - 3 - tallest);
  }
  if (const int room = RightLabelsRoom(); room > 0)
    plot.right = std::min(plot.right, m_clientRect.right - room);
  // Labels that would leave no plot at all are not given their room: the rectangle from the
  // margins stays, and the axes are already laid out for it.
  if (plot == m_plotRect || plot.IsEmpty()) return;
  m_plotRect = plot;
  m_xAxis.Layout(m_plotRect, m_clientRect);
  m_yAxis.Layout(m_plotRect, m_clientRect);
}

void CChartModel::RecalcLayout(int width, int height) {
  m_clientRect = {0, 0, width, height};
  RecalcLayout();
}

void CChartModel::UpdateChart(BOOL /*redraw*/) { ComputeChart(); }

// Returns whether at least one point was placed. Without any points it leaves the axes and the
// layout as they were; with only missing points the axes are still computed, but the result is 0.
BOOL CChartModel::ComputeChart() {
  if (GetTotalPointCount() == 0) {
    m_positions.clear();
    m_hasData = 0;
    return m_hasData;
  }

  if (m_xAxis.m_auto) {
    m_xAxis.m_tickCount = m_labels.GetSize();
    m_xAxis.m_pTickLabels = &m_labels;
  } else {
    m_xAxis.CalcTickCount();
    if (m_xAxis.m_showTickLabels) m_xAxis.MakeTickLabels();
  }
  m_xAxis.m_spreadLabels = m_series.GetSize() > 0 &&
                           m_series[0].m_points.GetSize() != m_xAxis.m_tickCount;

  if (m_yAxis.m_auto) {
    AutoScaleValueAxis();
    if (m_yAxis.m_min > m_yAxis.m_max) {
      m_yAxis.m_tickCount = 0;  // every point is missing: nothing to scale
    } else {
      // An all-equal range would put every value nowhere; widen it so the
      // points sit in the middle and the labels differ.
      if (m_yAxis.m_max == m_yAxis.m_min) {
        // If every value is 5, the axis runs from 4 to 6 in steps of 0.5.
        m_yAxis.m_min -= 1;
        m_yAxis.m_max += 1;
      }
      // Four quarters give five ticks, so the top tick reads the maximum.
      m_yAxis.m_step = (m_yAxis.m_max - m_yAxis.m_min) * 0.25;
      m_yAxis.CalcTickCount();
    }
  } else if (!m_yAxis.m_textLabels.empty()) {
    m_yAxis.m_tickCount = static_cast<int>(m_yAxis.m_textLabels.size());
  } else {
    m_yAxis.CalcTickCount();
  }
  if (m_yAxis.m_showTickLabels) m_yAxis.MakeTickLabels();
  FitPlotToLabels();

  m_hasData = ComputePositions() > 0;
  return m_hasData;
}

// The seeds are inverted so that the first value replaces both. If no series has a value, min
// stays above max, which ComputeChart takes as the sign that there is nothing to scale. Series
// with m_visible off count as well.
void CChartModel::AutoScaleValueAxis() {
  double min = DBL_MAX;
  double max = -DBL_MAX;
  for (const CDataSeries& series : m_series) series.m_points.GetMinMax(min, max);
  m_yAxis.m_min = min;
  m_yAxis.m_max = max;
}

// Switching either way drops the copies, so the next placing reads the points afresh.
void CChartModel::KeepPlotValues(bool keep) {
  m_keepPlotValues = keep;
  m_plotValues.clear();
}

// Needed after values are edited in place while they are kept: ComputePositions itself notices
// only a changed number of series or points.
void CChartModel::PlotValuesChanged() {
  // Read again at the next placing, into the memory they have; the rows
  // placed stay only if the values read are the same.
  for (SKeptSeries& kept : m_plotValues) kept.current = false;
}

// Entry i of m_positions belongs to series i. Missing points are left out, so an index within an
// entry is not always the point's index in the series.
int CChartModel::ComputePositions() {
  const auto seriesCount = static_cast<std::size_t>(m_series.GetSize());
  m_positions.resize(seriesCount);
  if (!m_keepPlotValues) {
    int total = 0;
    for (int i = 0; i < m_series.GetSize(); ++i)
      total += ComputeSeriesPositions(m_series[i], m_positions[static_cast<std::size_t>(i)]);
    return total;
  }
  // Copies are matched to series by index alone, so a changed number of series discards them all.
  if (m_plotValues.size() != seriesCount) {
    m_plotValues.clear();
    m_plotValues.resize(seriesCount);
  }
  int total = 0;
  for (std::size_t i = 0; i < seriesCount; ++i) {
    CDataSeries& series = m_series[static_cast<int>(i)];
    SKeptSeries& kept = m_plotValues[i];
    const auto count = static_cast<std::size_t>(series.m_points.GetSize());
    if (!kept.current || kept.values.size() != count) {
      // Values read again that are all the same keep the rows placed from them.
      bool same = kept.values.size() == count;
      if (!same) {
        kept.values.clear();
        kept.values.reserve(count);
      }
      std::size_t k = 0;
      for (const CDataPoint& point : std::as_const(series.m_points)) {
        const SPlotValue value{point.m_value, point.HasMissingBits()};
        // Equal values are only compared; at the first difference the equal head stays and the
        // rest is appended. Old 1, 2, 3 against new 1, 5, 3 differs when k is 2, so the copy is
        // cut to one value and 5 and 3 follow.
        if (same) {
          SPlotValue& old = kept.values[k++];
          if (old.m_value == value.m_value && old.m_missing == value.m_missing) continue;
          same = false;
          kept.values.resize(k - 1);
          kept.values.reserve(count);
        }
        kept.values.push_back(value);
      }
      kept.current = true;
      if (!same) kept.placed = false;
    }
    total += PlaceKeptSeries(series, kept, m_positions[i]);
  }
  return total;
}

int CChartModel::PlaceKeptSeries(CDataSeries& series, SKeptSeries& kept,
                                 std::vector<SChartPoint>& positions) {
  // These are all the inputs a row depends on. The plot's left edge, its width and the x zoom move
  // only columns, so they are checked separately below.
  const bool same = kept.placed && kept.min == m_yAxis.m_min && kept.max == m_yAxis.m_max &&
                    kept.height == m_plotRect.Height() && kept.bottom == m_plotRect.bottom &&
                    kept.smoothing == m_smoothing;
  // An empty series takes this way too, because the slot width below is a division by the number
  // of values.
  if (!same || kept.values.empty()) {
    const int made = PlaceSeries(series, kept.values, positions);
    kept.rows.clear();
    kept.rows.reserve(positions.size());
    for (const SChartPoint& p : positions) kept.rows.push_back(p.y);
    kept.averageY = series.m_averageY;
    kept.min = m_yAxis.m_min;
    kept.max = m_yAxis.m_max;
    kept.height = m_plotRect.Height();
    kept.bottom = m_plotRect.bottom;
    kept.smoothing = m_smoothing;
    kept.placed = true;
    kept.left = m_plotRect.left;
    kept.slot = m_slotWidth;
    return made;
  }
  // The rows stand: only the columns move, placed as PlaceSeries places them.
  SetSlotAndBarWidths(static_cast<int>(kept.values.size()));
  series.m_averageY = kept.averageY;
  const float slot = m_slotWidth;
  // Nor the columns (a redraw at the same size and zoom): the positions stand.
  if (kept.left == m_plotRect.left && kept.slot == slot && positions.size() == kept.rows.size())
    return static_cast<int>(positions.size());
  kept.left = m_plotRect.left;
  kept.slot = slot;
  ++m_placings;
  // Written in place: a long recording places hundreds of thousands.
  positions.resize(kept.rows.size());
  SChartPoint* out = positions.data();
  const int* row = kept.rows.data();
  // The sum runs in float, slot by slot, exactly as in PlaceSeries; another way of computing x
  // could round some columns to a neighbouring pixel.
  float x = static_cast<float>(m_plotRect.left) + slot / 2;
  for (const SPlotValue& value : kept.values) {
    // The kept rows hold placed points only, so row moves along with out, while x moves on for
    // missing values too and leaves their slot free.
    if (!value.HasMissingBits()) *out++ = {TruncatePixel(static_cast<double>(x) + 0.5), *row++};
    x += slot;
  }
  return static_cast<int>(positions.size());
}

int CChartModel::ComputeSeriesPositions(CDataSeries& series,
                                        std::vector<SChartPoint>& positions) {
  return PlaceSeries(series, std::as_const(series.m_points), positions);
}

// count must not be 0. The widths are shared by the whole model, so each series placed overwrites
// them and the bar getters see those of the last one that had points.
void CChartModel::SetSlotAndBarWidths(int count) {
  float slot = static_cast<float>(m_plotRect.Width()) / static_cast<float>(count);
  if (m_xZoom > 100) slot *= static_cast<float>(m_xZoom / 100);
  int bar = TruncatePixel(slot);
  if (m_maxBarWidth != -1) bar = std::min(bar, m_maxBarWidth);
  // Leaves a gap between neighbouring bars. A plot 600 wide with 20 points at 250 percent has
  // slots of 30 * 2 = 60, so the bar shrinks to 54 and then, being even, to 53.
  if (bar > 10) {
    bar -= bar / 10;
  } else if (bar > 4) {
    bar -= 1;
  }
  if (bar > 0 && bar % 2 == 0) bar -= 1;  // odd widths centre on the point
  m_slotWidth = slot;
  m_barWidth = bar;
}

// Points may be the series' own collection or the kept copies; both offer m_value and
// HasMissingBits. The result replaces whatever positions held.
template <class Points>
int CChartModel::PlaceSeries(CDataSeries& series, const Points& points,
                             std::vector<SChartPoint>& positions) {
  positions.clear();
  series.m_averageY = 0;
  const int count = static_cast<int>(std::distance(points.begin(), points.end()));
  if (count == 0) return 0;
  ++m_placings;

  SetSlotAndBarWidths(count);
  const float slot = m_slotWidth;

  const double min = m_yAxis.m_min;
  const double max = m_yAxis.m_max;
  const double height = m_plotRect.Height();
  const double range = max - min;
  const bool empty = max == min;
  const int bottom = m_plotRect.bottom;
  // Written in place, then cut to the points placed: a long recording
  // places hundreds of thousands.
  positions.resize(static_cast<std::size_t>(count));
  SChartPoint* out = positions.data();
  float x = static_cast<float>(m_plotRect.left) + slot / 2;
  // With a height of 200, a bottom of 230 and a range of 0 to 50, the value 25 has the offset 100
  // and lands on row 130, 0 on row 230 and 50 on row 30. Values outside the range land outside the
  // plot.
  for (const auto& point : points) {
    if (!point.HasMissingBits()) {
      // An empty value range puts every point at mid-height.
      const double offset = empty ? height / 2 : height * (point.m_value - min) / range;
      *out++ = {TruncatePixel(static_cast<double>(x) + 0.5), bottom - TruncatePixel(offset + 0.5)};
    }
    x += slot;
  }
  positions.resize(static_cast<std::size_t>(out - positions.data()));

  const int made = static_cast<int>(positions.size());
  // The average is a pixel row, taken before smoothing changes the rows. A single point gets none
  // and leaves m_averageY at 0.
  if (made >= 2) {
    double sum = 0;
    for (const SChartPoint& p : positions) sum += p.y;
    series.m_averageY = RoundToInt(sum / made);
  }
  if (made > 1 && m_smoothing > 0) SmoothPositions(positions);
  return made;
}

// Centred moving mean over the rows, in place, so points to the left enter already smoothed. With
// a window of 3, the rows 10, 20, 60 become 15 (from 10, 20), 32 (from 15, 20, 60) and 46 (from
// 32, 60). An even window is made one smaller, and one wider than the series changes nothing.
void CChartModel::SmoothPositions(std::vector<SChartPoint>& positions) const {
  int window = m_smoothing;
  if (window <= 0) return;
  if (window % 2 == 0) window -= 1;
  const int count = static_cast<int>(positions.size());
  if (window <= 0 || window > count) return;
  const int half = window / 2;
  // The window's sum slides along: a point leaves it on the left as it
  // stands then (already smoothed), one enters on the right as read, and
  // the point smoothed replaces its own value in it. Whole numbers, so the
  // sum is the one a fresh count of the window gives.
  auto y = [&](int k) -> int& { return positions[static_cast<std::size_t>(k)].y; };
  // Windows wider than the table's (none the program sets) take the exact
  // quotient.
  const CPixelMeans means(window);
  const bool tabled = window <= CPixelMeans::kLargest;
  std::int64_t sum = 0;
  int used = 0;
  // Rows of 0 or less take no part in a mean, and used counts those that do. The same test applies
  // on entering and leaving, so sum and used stay in step.
  auto add = [&](int value, int sign) {
    if (value <= 0) return;
    sum += sign * static_cast<std::int64_t>(value);
    used += sign;
  };
  for (int k = 0; k <= std::min(count - 1, half); ++k) add(y(k), 1);
  for (int i = 0; i < count; ++i) {
    const int smoothed =
        used == 0 ? 0 : tabled ? means(sum, used) : RoundToInt(static_cast<double>(sum) / used);
    add(y(i), -1);
    add(smoothed, 1);
    y(i) = smoothed;
    // The smoothed row must be stored before this: with a window of 1, half is 0 and the point
    // leaving is the one just smoothed.
    if (i - half >= 0) add(y(i - half), -1);
    if (i + 1 + half < count) add(y(i + 1 + half), 1);
  }
}

// Missing points count as well.
int CChartModel::GetTotalPointCount() const {
  int total = 0;
  for (const CDataSeries& series : m_series) total += series.m_points.GetSize();
  return total;
}

// A percentage below 100 is refused before anything changes. The axes hold their own copies of the
// zoom, which must be set before the chart is computed again.
bool CChartModel::SetZoom(int xPercent, int yPercent, BOOL redraw) {
  if (xPercent < 100 || yPercent < 100) return false;
  m_xZoom = xPercent;
  m_xAxis.m_zoom = xPercent;
  m_yZoom = yPercent;
  m_yAxis.m_zoom = yPercent;
  UpdateChart(redraw);
  return true;
}

// Placing does not read the scroll offset, so the positions stay valid and nothing is computed
// again.
void CChartModel::SetScrollX(int pixels, BOOL /*redraw*/) {
  m_scrollX = pixels;
  m_xAxis.m_scroll = pixels;
}

COLORREF CChartModel::GetPaletteColor(int index) {
  // The second remainder brings negative indexes into range: -1 gives -1 + 8 = 7, and 10 gives 2.
  const int slot = ((index % 8) + 8) % 8;
  return kPalette[slot];
}

COLORREF CChartModel::ToGrayColor(COLORREF color) {
  // The fraction is cut off: pure red gives 0.3 * 255 = 76.5 and so 76.
  const int grey = static_cast<int>(0.3 * GetRValue(color) + 0.59 * GetGValue(color) +
                                    0.11 * GetBValue(color));
  return RGB(grey, grey, grey);
}

// An index without a series still gets a palette colour. Grey conversion comes last, so it also
// covers colours set on the series.
COLORREF CChartModel::GetSeriesColor(int index) const {
  COLORREF color = kChartAutoColor;
  if (index >= 0 && index < m_series.GetSize()) color = m_series[index].m_color;
  if (color == kChartAutoColor) color = GetPaletteColor(index);
  return m_monochrome ? ToGrayColor(color) : color;
}

std::vector<COLORREF> CChartModel::ChooseSeriesColors(int count) const {
  std::vector<COLORREF> colors;
  for (int i = 0; i < count; ++i) colors.push_back(GetSeriesColor(i));
  return colors;
}

EChartPenStyle CChartModel::GetSeriesPenStyle(int index) const {
  if (!m_monochrome) return EChartPenStyle::Solid;
  return kMonochromeStyles[((index % 5) + 5) % 5];
}

// Bars of one slot stand side by side, each an equal share of the bar width. With a width of 53
// and three series, a point at x 100 gets bars starting at 74, 91 and 108, each 17 wide.
std::vector<SChartBar> CChartModel::GetGroupedBars() const {
  std::vector<SChartBar> bars;
  const int count = static_cast<int>(m_positions.size());
  if (count == 0) return bars;
  const int width = m_barWidth;
  const int sub = width / count;
  for (int i = 0; i < count; ++i) {
    for (const SChartPoint& p : m_positions[static_cast<std::size_t>(i)]) {
      const int left = p.x - width / 2 + i * sub;
      bars.push_back({i, {left, p.y, left + sub, m_plotRect.bottom}});
    }
  }
  return bars;
}

// Nothing is summed here: each bar reaches from its own row down to the previous series' row, so
// the values must already be running totals. Rows 200 and 150 over a plot bottom of 230 give bars
// from 200 to 230 and from 150 to 200.
std::vector<SChartBar> CChartModel::GetStackedBars() const {
  std::vector<SChartBar> bars;
  if (m_positions.empty()) return bars;
  const int half = m_barWidth / 2;
  const std::size_t count = m_positions.front().size();
  for (std::size_t j = 0; j < count; ++j) {
    const int x = m_positions.front()[j].x;
    int bottom = m_plotRect.bottom;
    for (std::size_t k = 0; k < m_positions.size(); ++k) {
      // A shorter series (missing points) ends the stack at this position.
      if (j >= m_positions[k].size()) break;
      const int y = m_positions[k][j].y;
      bars.push_back({static_cast<int>(k), {x - half, y, x + half, bottom}});
      bottom = y;
    }
  }
  return bars;
}

std::vector<SChartBar> CChartModel::GetRangeBars() const {
  std::vector<SChartBar> bars;
  const int half = m_barWidth / 2;
  // Series are taken in pairs, low then high; an unpaired last one is left out.
  for (std::size_t first = 0; first + 1 < m_positions.size(); first += 2) {
    const std::vector<SChartPoint>& low = m_positions[first];
    const std::vector<SChartPoint>& high = m_positions[first + 1];
    const std::size_t count = std::min(low.size(), high.size());
    for (std::size_t j = 0; j < count; ++j) {
      const int y1 = low[j].y;
      const int y2 = high[j].y;
      const int x = low[j].x;
      // Rows grow downwards, so the low value has the larger y. A pair whose high lies below its
      // low gets no bar.
      if (y1 >= y2) bars.push_back({static_cast<int>(first), {x - half, y2, x + half, y1}});
    }
  }
  return bars;
}

int CChartModel::GetAverageLineRight() const {
  // The product is formed in 64 bits, since a large zoom could overflow an int. A left edge of 48,
  // a width of 500 and 250 percent give 48 + 1000 = 1048.
  const std::int64_t right =
      m_plotRect.left + static_cast<std::int64_t>(m_plotRect.Width()) * ZoomFactor(m_xZoom);
  return static_cast<int>(std::min<std::int64_t>(right, INT32_MAX));
}

// An index outside the placed series gives an empty polygon.
std::vector<SChartPoint> CChartModel::GetFillPolygon(int series) const {
  if (series < 0 || static_cast<std::size_t>(series) >= m_positions.size()) return {};
  return CloseToBottom(m_positions[static_cast<std::size_t>(series)], m_plotRect.bottom);
}

// Right and bottom are exclusive, so an odd size centres exactly: 7 at x 100 covers 97 to 103. An
// even size reaches one pixel further to the left and top.
SChartRect CChartModel::GetMarkerRect(SChartPoint position) const {
  const int size = m_markerSize;
  const int left = position.x - size / 2;
  const int top = position.y - size / 2;
  return {left, top, left + size, top + size};
}

// The order is left, top, right, bottom.
void CChartModel::ResetMargins() { SetMargins(48, 34, 26, 26); }
