// The body-weight chart: the daily weights of a period from the diary's
// health records, their smoothed trend and, for a diet plan, the plan line
// over its goal area with a marker for the current day. Callers set the
// period or the plan, then LoadWeights.
#pragma once

#include "charts/DietChartModel.h"
#include "charts/gui/BaseChart.h"

class CDietChart : public CBaseChart, public CDietChartModel {
 public:
  CDietChart(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
             const wxSize& size = wxDefaultSize, long style = 0);

  // Reads the weights up to the day of upTo and repaints; FALSE (and no
  // repaint, the previous picture stays) when there is nothing to show.
  BOOL LoadWeights(const CTime& upTo);
  // The same over weights given in the display unit.
  BOOL LoadWeights(const CTime& upTo, const std::vector<SDAILYWEIGHT>& weights);

  void Draw(wxDC& dc) override;

 private:
  void DrawDateAxis(wxDC& dc);
  void DrawPlan(wxDC& dc);
  void DrawWeights(wxDC& dc);
  void DrawTrend(wxDC& dc);
  void MakeDrawingObjects();

  wxPen m_planPen;
  wxBrush m_goalBrush;
  wxPen m_weightPen;
  wxPen m_todayPen;
  wxBrush m_todayBrush;
};
