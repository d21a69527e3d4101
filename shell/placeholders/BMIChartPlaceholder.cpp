// Stand-in for the BMI chart: keeps the values it is given and paints an
// empty framed box.
#include <wx/dcclient.h>
#include <wx/window.h>

#include "shell/BuiltInViews.h"
#include "shell/placeholders/PlaceholderBMIChart.h"

CPlaceholderBMIChart::CPlaceholderBMIChart(wxWindow* parent, int id, bool metric)
    : wxWindow(parent, id, wxDefaultPosition, wxSize(260, 60)), m_bMetric(metric) {
  SetBackgroundColour(*wxWHITE);
  // The wxPaintDC must be created even for this plain box: on Windows it validates the area, and
  // without it paint events would keep coming.
  Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
    wxPaintDC dc(this);
    dc.SetPen(*wxGREY_PEN);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(wxPoint(0, 0), GetClientSize());
  });
}

// No Refresh here: the painted box does not depend on the values.
void CPlaceholderBMIChart::SetWeightAndHeight(float weight, float heightMetres) {
  m_fWeight = weight;
  m_fHeight = heightMetres;
  m_bHasValues = true;
}

// The flag tells a marker of 0 from none given.
void CPlaceholderBMIChart::SetMarkerWeight(float weight) {
  m_fMarker = weight;
  m_bHasMarker = true;
  Refresh();
}

IBMIChart* CreateBMIChart(wxWindow* parent, int id, bool metric) {
  return new CPlaceholderBMIChart(parent, id, metric);
}
