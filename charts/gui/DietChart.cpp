/*
 * Paints body weights over time against a plan: a goal area and plan line, a marker for today, the
 * weight points and a trend line. Loading weights only prepares the model and asks for a repaint.
 * Draw then lets the base class paint, has the layout computed, and adds the layers from the axes
 * up to the trend, so later layers cover earlier ones. The positions come from the model's
 * functions; the code here turns them into strokes and fills.
 */
#include "charts/gui/DietChart.h"

#include <vector>

#include "charts/gui/MaskPen.h"
#include "core/text/LocaleFormat.h"
#include "core/gui/GdiCompat.h"
#include "platform/gui/WxText.h"

namespace {

wxPoint ToWxPoint(SChartPoint p) { return wxPoint(p.x, p.y); }

// A polyline of 1-pixel segments, each leaving out its end point, as the
// classic Polyline does with the last one.
void Polyline(wxDC& dc, const wxPen& pen, const std::vector<SChartPoint>& points) {
  for (size_t i = 1; i < points.size(); ++i)
    LineTo(dc, pen, ToWxPoint(points[i - 1]), ToWxPoint(points[i]));
}

}  // namespace

CDietChart::CDietChart(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                       long style)
    : CBaseChart(parent, id, pos, size, style) {}

void CDietChart::MakeDrawingObjects() {
  // The plan pen stands for the whole set: once it is valid the others count as made too, so a new
  // pen or brush belongs in this same pass.
  if (m_planPen.IsOk()) return;
  m_planPen = wxPen(ToWxColour(kPlanLineColor), 1);
  m_goalBrush = wxBrush(ToWxColour(kGoalAreaColor));
  m_weightPen = wxPen(ToWxColour(kWeightLineColor), 1);
  m_todayPen = wxPen(ToWxColour(kTodayColor), 1);
  m_todayBrush = wxBrush(ToWxColour(kTodayColor));
}

BOOL CDietChart::LoadWeights(const CTime& upTo) {
  // When preparation fails the caller gets FALSE and no repaint is requested.
  if (!PrepareWeights(upTo)) return FALSE;
  Refresh(true);
  return TRUE;
}

BOOL CDietChart::LoadWeights(const CTime& upTo, const std::vector<SDAILYWEIGHT>& weights) {
  if (!PrepareWeights(upTo, weights)) return FALSE;
  Refresh(true);
  return TRUE;
}

void CDietChart::Draw(wxDC& dc) {
  CBaseChart::Draw(dc);
  // Without a layout, only what the base class painted remains.
  if (!PrepareLayout()) return;
  MakeDrawingObjects();
  CAliasingOff aliasing(dc);

  dc.SetFont(GetAxisFont());
  // The alternate layout draws a finer grid, for this paint only.
  const int step = m_step;
  m_step = GridStep();
  DrawValueAxis(dc, TRUE);
  m_step = step;

  DrawDateAxis(dc);
  if (m_showPlan) DrawPlan(dc);
  DrawWeights(dc);
  DrawTrend(dc);
}

void CDietChart::DrawDateAxis(wxDC& dc) {
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  dc.SetTextForeground(ToWxColour(kDateLabelColor));
  const wxPen black(*wxBLACK, 1);
  for (const SDateLabel& label : PlanDateAxis()) {
    if (!label.drawn) continue;
    LineTo(dc, black, wxPoint(label.x, m_plotRect.bottom), wxPoint(label.x, m_plotRect.bottom + 4));
    const SChartRect& r = label.textRect;
    DrawText(dc, label.text, RectLTRB(r.left, r.top, r.right, r.bottom), DT_CENTER | DT_SINGLELINE);
  }
}

void CDietChart::DrawPlan(wxDC& dc) {
  int x = 0;
  if (TodayX(x)) {
    LineTo(dc, m_todayPen, wxPoint(x, m_plotRect.top), wxPoint(x, m_plotRect.bottom));
    // The arrowhead points down at the line: with x 100 and plot top 20 its corners are (96,15),
    // (100,19) and (104,15).
    const wxPoint head[3] = {{x - 4, m_plotRect.top - 5}, {x, m_plotRect.top - 1},
                             {x + 4, m_plotRect.top - 5}};
    dc.SetPen(m_todayPen);
    dc.SetBrush(m_todayBrush);
    dc.DrawPolygon(3, head);
    if (m_alternateLayout) {
      const std::string date = FormatShortDate(m_lastDay);
      const int w = dc.GetTextExtent(ToWx(date)).x;
      int left = x - w / 2;
      // Centred on the line unless it would pass the right edge: x 290, width 60 and edge 300 give
      // left 260, moved to 240.
      if (left + w > m_clientRect.right) left = m_clientRect.right - w;
      dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
      dc.SetTextForeground(ToWxColour(kTodayColor));
      DrawText(dc, date, RectLTRB(left, m_plotRect.top - 16, left + w, m_plotRect.top - 1),
               DT_CENTER | DT_SINGLELINE | DT_NOCLIP);
    }
  }

  // The goal area darkens what lies below it, so the grid stays visible.
  std::vector<wxPoint> area;
  for (SChartPoint p : GoalArea()) area.push_back(ToWxPoint(p));
  MaskPenPolygon(dc, area, kGoalAreaColor);

  // Drawn after the goal area so that the fill cannot cover the line.
  SChartPoint from, to;
  PlanLine(from, to);
  LineTo(dc, m_planPen, ToWxPoint(from), ToWxPoint(to));
}

void CDietChart::DrawWeights(wxDC& dc) {
  const std::vector<SChartPoint> points = WeightPoints();
  // A single weight has no line, only its square below.
  if (points.size() > 1) Polyline(dc, m_weightPen, points);
  for (SChartPoint p : points)
    FillSolidRect(dc, RectLTRB(p.x - 3, p.y - 3, p.x + 2, p.y + 2), kWeightLineColor);
}

void CDietChart::DrawTrend(wxDC& dc) {
  const std::vector<SChartPoint> points = TrendPoints();
  if (points.size() < 2) return;
  Polyline(dc, wxPen(ToWxColour(kTrendColor), m_alternateLayout ? 3 : 2), points);
}
