/*
 * Turns training zones and lap markers into pixel positions over a chart's plot and paints them
 * beneath the curve. DrawBackdrop does the painting: it fills the zone bands, places the markers,
 * measures their numbers, lets SpreadLapNumbers part them and draws lines and numbers under one
 * clip. The other methods only compute rectangles and positions. The chart's layout has to be
 * ready beforehand, because m_plotRect is read as it stands.
 */
#include "charts/HRChartGeometry.h"

#include <algorithm>
#include <string>

#include "charts/LapNumbers.h"
#include "core/text/DrawTextFlags.h"

SChartRect CHRChartLayer::ZoneBandRect(const SChartRect& plot, const STRAININGZONE& zone) const {
  const float height = static_cast<float>(plot.Height());
  const float base = m_zoneScale100 ? 100.0f : 0.0f;
  const float scale = m_zoneScale100 ? 100.0f : 250.0f;
  SChartRect band = plot;
  // A zone includes its high value, so the band reaches up to nHigh + 1 and meets a following zone
  // without a gap. In a plot 250 pixels high on the 0 to 250 scale, a zone of 100 to 119 runs from
  // 120 down to 100 pixels above the bottom.
  band.top = plot.bottom - RoundPixel(height * ((zone.nHigh + 1 - base) / scale));
  if (band.top < plot.top) band.top = plot.top;
  band.bottom = plot.bottom - RoundPixel(height * ((zone.nLow - base) / scale));
  if (band.bottom >= plot.bottom) band.bottom = plot.bottom - 1;
  return band;
}

std::vector<SHRMarker> CHRChartLayer::PlaceMarkers(const SChartRect& plot, int xZoom,
                                                   int scrollX) const {
  std::vector<SHRMarker> out;
  // A total of 0 would put every marker at an infinite x.
  if (m_markers.size() < 2 || m_markerTotal <= 0) return out;
  const double scale = xZoom > 100 ? xZoom / 100.0 : 1.0;
  // The - 1 keeps the last marker inside the plot: unzoomed, a width of 201 gives a span of 200,
  // so half the total lands at left + 100 and the total itself at right - 1.
  const double span = plot.Width() * scale - 1;
  for (size_t i = 0; i < m_markers.size(); ++i) {
    const double value = std::min<double>(m_markers[i], m_markerTotal);
    const int x = plot.left - scrollX + RoundPixel(value / m_markerTotal * span);
    if (x <= plot.left - 2 || x >= plot.right + 2) continue;
    // The index in m_markers travels along, so the numbering stays right when earlier markers are
    // scrolled out of view.
    out.push_back({static_cast<int>(i), x, plot.left < x && x < plot.right});
  }
  return out;
}

SChartRect CHRChartLayer::MarkerClipRect(const SChartRect& plot, int xZoom) {
  if (xZoom == 100) return {plot.left - 2, plot.top - 8, plot.right + 2, plot.bottom};
  return {plot.left + 1, plot.top - 8, plot.right, plot.bottom};
}

std::vector<SChartRect> CHRChartLayer::ZoomCornerSquares(const SChartRect& plot) {
  return {{plot.left - 2, plot.top - 8, plot.left, plot.top},
          {plot.right, plot.top - 8, plot.right + 2, plot.top}};
}

void CHRChartLayer::DrawBackdrop(IChartCanvas& canvas, CChartModel& chart,
                                 const wxFont* markerFont) const {
  // Set before the data check, so the grid is on for a chart without data too.
  chart.m_yAxis.m_showGrid = 1;
  if (!chart.m_hasData) return;
  const SChartRect& plot = chart.m_plotRect;
  if (m_pZones != nullptr) {
    for (const STRAININGZONE& zone : *m_pZones) {
      const SChartRect band = ZoneBandRect(plot, zone);
      if (!band.IsEmpty()) canvas.FillRect(band, zone.clrZone);
    }
  }
  if (!m_showMarkers) return;
  const std::vector<SHRMarker> markers = PlaceMarkers(plot, chart.m_xZoom, chart.m_scrollX);
  if (markers.empty()) return;
  if (chart.m_xZoom != 100) {
    for (const SChartRect& square : ZoomCornerSquares(plot))
      canvas.FillRect(square, chart.m_title.m_backColor);
  }
  // Each number ends a pixel above the plot, centred on its marker; numbers
  // of markers too close to read apart are moved left of the next one, or
  // left out, by the viewer's rule (charts/LapNumbers.h). The clip reaches up
  // to the numbers' top.
  std::vector<std::string> texts;
  std::vector<SLapNumber> numbers;
  SChartRect clip = MarkerClipRect(plot, chart.m_xZoom);
  int height = 0;
  for (const SHRMarker& marker : markers) {
    texts.push_back(std::to_string(marker.index + 1));
    const SChartPoint size = canvas.TextExtent(texts.back(), markerFont);
    // A number at the plot's ends stays whole inside the clip.
    const int left = std::max(clip.left, std::min(marker.x - size.x / 2, clip.right - size.x));
    // The centre comes from the clamped left edge by the same integer halving that is undone when
    // drawing, so an unmoved number lands exactly on `left`. One entry per marker keeps markers,
    // texts and numbers parallel.
    numbers.push_back({marker.x, left + size.x / 2, size.x});
    height = std::max(height, size.y);
  }
  SpreadLapNumbers(numbers, plot.left, kHRMarkerNumberGap);
  clip.top = std::min(clip.top, plot.top - 1 - height);
  canvas.PushClip(clip);
  canvas.SetPen(kHRMarkerColor, 1, EChartPenStyle::Solid);
  for (size_t i = 0; i < markers.size(); ++i) {
    if (markers[i].line) canvas.Line({markers[i].x, plot.top}, {markers[i].x, plot.bottom});
    if (!numbers[i].numbered) continue;
    const int left = numbers[i].centre - numbers[i].width / 2;
    const SChartRect box{left, plot.top - 1 - height, left + numbers[i].width, plot.top - 1};
    canvas.Text(texts[i], box, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOCLIP, 0, markerFont);
  }
  canvas.PopClip();
}
