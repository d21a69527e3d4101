#include "charts/gui/HRChartCtrl.h"

#include "charts/gui/WxChartCanvas.h"
#include "core/gui/GdiCompat.h"

namespace diary {

namespace {

// The marker numbers' "Arial" of 7 points, in pixels at 96 dots per inch.
constexpr int kMarkerFontPixels = 9;

}  // namespace

CHRChartCtrl::CHRChartCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                           long style)
    : CChartCtrl(parent, id, pos, size, style) {}

SChartRect CHRChartCtrl::GetZoneBandRect(int zone) const {
  if (m_pZones == nullptr || zone < 0 || zone >= static_cast<int>(m_pZones->size())) return {};
  return ZoneBandRect(m_plotRect, (*m_pZones)[static_cast<size_t>(zone)]);
}

const wxFont& CHRChartCtrl::GetMarkerFont() {
  if (!m_markerFont.IsOk()) {
    LogFont logFont;
    logFont.height = -kMarkerFontPixels;
    logFont.faceName = "Arial";
    m_markerFont = CreateFontIndirect(logFont);
  }
  return m_markerFont;
}

void CHRChartCtrl::DrawChart(wxDC& dc) {
  {
    CAliasingOff aliasing(dc);
    CWxChartCanvas canvas(dc);
    DrawBackdrop(canvas, *this, &GetMarkerFont());
    // The lap numbers stand right above the plot: the value axis's title
    // rises above them rather than run into the first.
    const bool numbers = m_showMarkers && m_markers.size() >= 2 && m_markerTotal > 0;
    m_yAxis.m_titleClearance = numbers ? canvas.TextExtent("1", &GetMarkerFont()).y + 1 + kHRMarkerNumberGap : 0;
  }
  CChartCtrl::DrawChart(dc);
}

void SetChartMarkers(CHRChartCtrl& chart, const std::vector<int>& positions) {
  chart.m_markers.assign(positions.begin(), positions.end());
  chart.m_markerTotal = positions.empty() ? 0 : positions.back();
  chart.m_showMarkers = positions.empty() ? 0 : 1;
}

}  // namespace diary
