// The diary's heart-rate chart of the monitor and GPS download pages: the
// line chart of heart rate over time, drawn over coloured bands of the
// training zones, with numbered lap markers. The caller sets it up as a line
// chart with a fixed 0-250 value axis, gives it the zones (which it keeps
// owning) and the markers.
#pragma once

#include <wx/font.h>

#include <vector>

#include "charts/HRChartGeometry.h"
#include "charts/gui/ChartCtrl.h"

namespace diary {

class CHRChartCtrl : public CChartCtrl, public CHRChartLayer {
 public:
  CHRChartCtrl() = default;
  CHRChartCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
               const wxSize& size = wxDefaultSize, long style = 0);

  // Keeps the pointer: the zones must outlive the chart's painting.
  void SetTrainingZones(const std::vector<STRAININGZONE>* zones) { m_pZones = zones; }
  // The band of zone `zone` (an index into the zones) over the current plot;
  // an empty rectangle without zones or for an index out of range.
  SChartRect GetZoneBandRect(int zone) const;

  // Grid on, bands and markers, then the chart itself.
  void DrawChart(wxDC& dc) override;

  // The 7-point marker font, made on first use.
  const wxFont& GetMarkerFont();

 private:
  wxFont m_markerFont;
};

// Copies the positions (the lap ends of the download pages) into the chart's
// marker list; the last one becomes the marker total, and the markers show
// when there are any.
void SetChartMarkers(CHRChartCtrl& chart, const std::vector<int>& positions);

}  // namespace diary
