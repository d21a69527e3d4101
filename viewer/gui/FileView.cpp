#include "viewer/gui/FileView.h"

#include <wx/sizer.h>

#include <algorithm>

#include "charts/gui/ChartCtrl.h"
#include "viewer/FileDoc.h"
#include "viewer/ViewerState.h"
#include "viewer/gui/StatsListCtrl.h"

namespace viewer {

namespace {

// Heart rates outside these bounds are not drawn.
constexpr int kLowestDrawnHR = 30;
constexpr int kHighestDrawnHR = 250;

}  // namespace

CFileView::CFileView(wxWindow* parent, CFileDoc* document) : CFileView(parent, document, true) {}

CFileView::CFileView(wxWindow* parent, CFileDoc* document, bool withChart)
    : wxPanel(parent, wxID_ANY), m_document(document) {
  SetMinSize(wxSize(kMinWidth, kMinHeight));
  if (withChart) BuildChart();
}

CFileView::~CFileView() = default;

void CFileView::BuildChart() {
  m_chart = new CChartCtrl(this, wxID_ANY);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(m_chart, 1, wxEXPAND);
  SetSizer(sizer);

  CChartCtrl& chart = *m_chart;
  chart.m_chartType = kChartLines;
  chart.m_markerSize = 0;
  chart.m_lineWidth = 1;
  chart.m_series.SetSize(1);
  chart.m_series[0].m_color = ViewerState().Profile().m_clrHR;
  const int count = m_document ? m_document->GetSampleCount() : 0;
  chart.m_series[0].m_points.SetSize(count);
  for (int i = 0; i < count; ++i) {
    SSAMPLE sample;
    m_document->GetSample(i, sample);
    CDataPoint& point = chart.m_series[0].m_points[i];
    if (sample.HR < kLowestDrawnHR || sample.HR > kHighestDrawnHR)
      point.m_flags = kMissingPointFlags;
    else
      point.m_value = sample.HR;
  }
  // The time axis in hours with h:mm labels, the value axis 0-250 bpm.
  const double hours = m_document ? std::max<double>(m_document->GetDuration(), 60) / 3600.0 : 1;
  chart.m_xAxis.m_auto = 0;
  chart.m_xAxis.m_min = 0;
  chart.m_xAxis.m_max = hours;
  chart.m_xAxis.m_step = hours / 4;
  chart.m_xAxis.m_hmLabels = 1;
  chart.m_yAxis.m_auto = 0;
  chart.m_yAxis.m_min = 0;
  chart.m_yAxis.m_max = 250;
  chart.m_yAxis.m_step = 50;
  chart.UpdateChart(TRUE);
}

CPropertyStore* CFileView::GetPropertyStore() {
  if (!m_store) {
    m_store = std::make_unique<CPropertyStore>();
    if (m_document) m_store->m_name = m_document->GetTitle();
  }
  return m_store.get();
}

void CFileView::UpdateStatsPane(bool show, CStatsListCtrl* list) {
  if (list && !show) list->DeleteAllItems();
}

void CFileView::OnUpdate(int) {
  if (!m_chart) return;
  m_chart->m_series[0].m_color = ViewerState().Profile().m_clrHR;
  m_chart->UpdateChart(TRUE);
}

void CFileView::OnCurveChecked(int, int) {}

bool CFileView::HandlesCommand(int) const { return false; }

}  // namespace viewer
