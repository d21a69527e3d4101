// The heart-rate chart's additions without a window: training-zone bands
// behind the curve and numbered lap markers along the time axis, computed
// from the chart's layout and drawn on a chart canvas before the chart.
#pragma once

#include <vector>

#include "charts/ChartCanvas.h"
#include "charts/ChartGeometry.h"
#include "charts/ChartModel.h"
#include "core/profile/TrainingZones.h"

class wxFont;

// Colour of the marker lines and numbers' pen and brush.
inline constexpr COLORREF kHRMarkerColor = 0x8000E0;
// The least room between two marker numbers, in pixels.
inline constexpr int kHRMarkerNumberGap = 3;

// One lap marker: its number's index (shown as index + 1), its x and
// whether its line falls inside the plot.
struct SHRMarker {
  int index = 0;
  int x = 0;
  bool line = false;

  friend bool operator==(const SHRMarker&, const SHRMarker&) = default;
};

class CHRChartLayer {
 public:
  // The band of a zone over the plot. The value axis runs from 0 to 250,
  // or from 100 to 200 with m_zoneScale100; a band above the plot is cut
  // at its top, and one reaching the bottom ends a pixel above it.
  SChartRect ZoneBandRect(const SChartRect& plot, const STRAININGZONE& zone) const;

  // The markers that stand within two pixels of the plot at the zoom
  // (percent) and scroll position. None with fewer than two markers or a
  // marker total that is not positive.
  std::vector<SHRMarker> PlaceMarkers(const SChartRect& plot, int xZoom, int scrollX) const;
  // The clip of the markers: unzoomed two pixels wider than the plot and
  // eight above it; zoomed from the plot's first inner column.
  static SChartRect MarkerClipRect(const SChartRect& plot, int xZoom);
  // The two 2 x 8 squares above the plot's corners that the zoomed chart
  // paints over with the title's background.
  static std::vector<SChartRect> ZoomCornerSquares(const SChartRect& plot);

  // The bands (in array order) and the markers, under the chart's lines, of
  // a chart that has data; the value axis' grid is switched on. A marker's
  // number ends a pixel above the plot, centred on its line (kept whole
  // inside the clip at the plot's ends), or moved left to stay
  // kHRMarkerNumberGap clear of the next number while it still reads as its
  // own line's, else left out (SpreadLapNumbers); every line is drawn.
  void DrawBackdrop(IChartCanvas& canvas, CChartModel& chart, const wxFont* markerFont) const;

  const std::vector<STRAININGZONE>* m_pZones = nullptr;  // the caller's; none: no bands
  BOOL m_showMarkers = 0;
  BOOL m_zoneScale100 = 0;
  int m_markerTotal = 0;        // the marker value at the plot's right end
  std::vector<UINT> m_markers;  // in the unit of m_markerTotal
};
