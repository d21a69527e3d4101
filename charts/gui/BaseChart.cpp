/*
 * Paints the summary charts and passes their data on to the layout code. A setter stores its
 * values and asks for a repaint; the paint handler then has Draw fill the background, compute the
 * layout with PrepareLayout and draw the axis, bars, markers and labels from it. CBaseChart holds
 * the shared fonts, the window handling and the drawing of axis, bars and markers, while
 * CDailyChart and CDietDurationChart add their own pictures. Positions come from the layout
 * methods, so the code here mostly turns them into wx calls.
 */
#include "charts/gui/BaseChart.h"

#include <wx/bitmap.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>

#include <algorithm>
#include <vector>

#include "charts/gui/MaskPen.h"
#include "controls/DrawnTexts.h"
#include "core/system/TraceLog.h"
#include "core/profile/UserProfile.h"
#include "core/text/NumberHelpers.h"
#include "core/gui/Drawing.h"
#include "core/gui/GdiCompat.h"
#include "platform/gui/WxText.h"

namespace {

// Character height in pixels of a point size on a 96-dpi screen.
int PointsToHeight(int points) { return -RoundToInt(points * 96 / 72.0); }

wxPoint ToWx(SChartPoint p) { return wxPoint(p.x, p.y); }
wxRect ToWx(const SChartRect& r) { return RectLTRB(r.left, r.top, r.right, r.bottom); }

void FillTriangle(wxDC& dc, const SChartPoint (&points)[3], COLORREF color) {
  const wxPoint corners[3] = {ToWx(points[0]), ToWx(points[1]), ToWx(points[2])};
  // The outline takes the fill colour too, so the triangle's edge pixels belong to it.
  dc.SetPen(wxPen(ToWxColour(color), 1));
  dc.SetBrush(wxBrush(ToWxColour(color)));
  dc.DrawPolygon(3, corners);
}

}  // namespace

// --- CBaseChart ----------------------------------------------------------------

CBaseChart::CBaseChart(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                       long style) {
  // The paint handler draws every pixel; a size change repaints all of it.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  // The window is created in a second step, so that the background style is already set when the
  // native window comes into being.
  wxWindow::Create(parent, id, pos, size, style | wxFULL_REPAINT_ON_RESIZE);
  SetClientFromWindow();
  Bind(wxEVT_PAINT, &CBaseChart::OnPaint, this);
  Bind(wxEVT_SIZE, &CBaseChart::OnSize, this);
  // Hands out the same drawing the paint handler uses, for any device context. The lambda holds
  // `this`, so it must not be called after the chart is gone.
  SetPaintedTextHook(this, [this](wxDC& dc) { Draw(dc); });
  // The plot makes room for the axis labels in the font they are drawn in.
  m_measureLabel = [this](const std::string& text) {
    int width = 0, height = 0;
    GetTextExtent(ToWx(text), &width, &height, nullptr, nullptr, &GetAxisFont());
    return SLabelExtent{width, height};
  };
}

const wxPen& CBaseChart::GetGridPen() {
  if (!m_gridPen.IsOk()) m_gridPen = wxPen(ToWxColour(0xC0C0C0), 1);
  return m_gridPen;
}

const wxFont& CBaseChart::GetLabelFont() {
  // Made on first use and kept. 9 points are 9 * 96 / 72 = 12 pixels, passed as -12 because a
  // negative height means the character height in GDI's convention.
  if (!m_labelFont.IsOk())
    m_labelFont = CreateFontIndirect({PointsToHeight(9), FW_NORMAL, false, false, "MS Sans Serif"});
  return m_labelFont;
}

const wxFont& CBaseChart::GetAxisFont() {
  if (!m_axisFont.IsOk())
    m_axisFont = CreateFontIndirect({PointsToHeight(8), FW_NORMAL, false, false, "Arial"});
  return m_axisFont;
}

void CBaseChart::SetClientFromWindow() {
  const wxSize size = GetClientSize();
  m_clientRect = {0, 0, size.x, size.y};
}

// Callers select GetAxisFont() into `dc` first: m_measureLabel measures the labels in that font,
// and another one would not fit the room made for them. The black text colour and the transparent
// background mode stay set on `dc` afterwards.
void CBaseChart::DrawValueAxis(wxDC& dc, BOOL bottomLabel) {
  CAliasingOff aliasing(dc);
  const wxPen black(*wxBLACK, 1);
  LineTo(dc, black, wxPoint(m_plotRect.left, m_plotRect.top),
         wxPoint(m_plotRect.left, m_plotRect.bottom));
  LineTo(dc, black, wxPoint(m_plotRect.left, m_plotRect.bottom),
         wxPoint(m_plotRect.right, m_plotRect.bottom));
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  dc.SetTextForeground(*wxBLACK);
  for (const SValueTick& tick : PlanValueAxis(bottomLabel))
    DrawValueTick(dc, tick.value, tick.grid, tick.y);
  if (!m_valueUnit.empty()) DrawText(dc, m_valueUnit, ToWx(ValueUnitRect()), DT_LEFT);
}

void CBaseChart::SetValueUnit(const std::string& unit) {
  // An unchanged unit causes no repaint.
  if (unit == m_valueUnit) return;
  m_valueUnit = unit;
  Refresh(true);
}

void CBaseChart::DrawValueTick(wxDC& dc, int value, BOOL grid, int y) {
  LineTo(dc, wxPen(*wxBLACK, 1), wxPoint(m_plotRect.left - 2, y), wxPoint(m_plotRect.left + 1, y));
  // Starts one column right of the axis, so the grid colour does not paint over the black axis
  // line.
  if (grid) LineTo(dc, GetGridPen(), wxPoint(m_plotRect.left + 1, y), wxPoint(m_plotRect.right, y));
  // Built again from the value to get the label's text and rectangle.
  const SValueTick tick = MakeValueTick(value, grid != 0, y);
  DrawText(dc, tick.text, ToWx(tick.labelRect), DT_RIGHT);
}

void CBaseChart::DrawBar(wxDC& dc, const SChartRect& rect, COLORREF color) {
  if (rect.IsEmpty()) return;
  if (g_currentProfile.Use3DEffect)
    DrawShadedBar(ToWx(rect), dc, color, 2);
  else
    FillSolidRect(dc, ToWx(rect), color);
}

void CBaseChart::DrawMarker(wxDC& dc, const SValueMarker& marker) {
  CAliasingOff aliasing(dc);
  LineTo(dc, wxPen(ToWxColour(marker.color), 1), ToWx(marker.lineFrom), ToWx(marker.lineTo));
  FillTriangle(dc, marker.leftTriangle, marker.color);
  FillTriangle(dc, marker.rightTriangle, marker.color);
  if (marker.text.empty()) return;
  dc.SetTextForeground(ToWxColour(marker.color));
  DrawText(dc, marker.text, ToWx(marker.textRect), DT_LEFT);
}

void CBaseChart::Draw(wxDC& dc) {
  SetClientFromWindow();
  FillSolidRect(dc, ToWx(m_clientRect), GetSysColor(COLOR_WINDOW));
}

void CBaseChart::OnPaint(wxPaintEvent&) {
  // Created before the size check, because Windows keeps sending paint messages until a paint DC
  // has validated the window.
  wxPaintDC dc(this);
  const wxSize size = GetClientSize();
  // A bitmap cannot be made with a side of 0.
  if (size.x <= 0 || size.y <= 0) return;
  // Through a bitmap of our own, so that the masked fills can read what lies
  // below them; what was drawn before a failure is kept.
  wxBitmap bitmap(size.x, size.y, 24);
  {
    // The block ends the memory DC before the bitmap is drawn, since a bitmap should not be used
    // while it is still selected into a DC.
    wxMemoryDC memory(bitmap);
    RunTracingExceptions("Summary chart: drawing failed", [&] { Draw(memory); });
  }
  dc.DrawBitmap(bitmap, 0, 0);
}

void CBaseChart::OnSize(wxSizeEvent& event) {
  // Lets the event go on to the other size handlers.
  event.Skip();
  SetClientFromWindow();
  Refresh(true);
}

// --- CDailyChart -----------------------------------------------------------

CDailyChart::CDailyChart(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                         long style)
    : CBaseChart(parent, id, pos, size, style) {}

void CDailyChart::SetEnergyBalance(int goal, int eaten, int need, int workouts) {
  // Nothing is laid out here; Draw calls PrepareLayout for each repaint, so several setters in a
  // row need no particular order among themselves.
  StoreEnergyBalance(goal, eaten, need, workouts);
  Refresh(true);
}

void CDailyChart::SetNutrientData(const char* name, float amount, float min, float max,
                                  int dailyValue, COLORREF color) {
  StoreNutrientData(name, amount, min, max, dailyValue, color);
  Refresh(true);
}

void CDailyChart::DrawBarLabel(wxDC& dc, const SDailyBar& bar) {
  constexpr UINT kFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  const wxSize text = dc.GetTextExtent(wxString::FromUTF8(bar.label));
  bool inside = true;
  // Sets `inside` to tell whether the label goes into the bar. If so, it is centred in the bar's
  // own rectangle and `place` is not used.
  const SChartRect place = PlaceBarLabel(bar.rect, text.x, text.y, inside);
  if (!inside) {
    // Over the bar, on the chart's own background.
    dc.SetTextForeground(GetForegroundColour());
    DrawText(dc, bar.label, ToWx(place), kFormat);
    return;
  }
  if (m_shadowLabels) {
    // All four sides move by 1, so the rectangle keeps its size and the centred text shifts one
    // pixel right and down. The white text has to follow, or the shadow would cover it.
    SChartRect shadow = bar.rect;
    shadow.left += 1;
    shadow.right += 1;
    shadow.top += 1;
    shadow.bottom += 1;
    dc.SetTextForeground(*wxBLACK);
    DrawText(dc, bar.label, ToWx(shadow), kFormat);
  }
  dc.SetTextForeground(*wxWHITE);
  DrawText(dc, bar.label, ToWx(bar.rect), kFormat);
}

void CDailyChart::Draw(wxDC& dc) {
  CBaseChart::Draw(dc);
  // Without a layout only the filled background is left.
  if (!PrepareLayout()) return;
  CAliasingOff aliasing(dc);
  dc.SetFont(GetAxisFont());
  DrawValueAxis(dc, FALSE);
  if (m_mode == 1) {
    const std::vector<SDailyBar> bars = EnergyBars();
    // The first bar is drawn ahead of the allowance marker and the others after it, so the marker
    // lies over the first bar and under the rest where they meet. The list must not be empty here.
    DrawBar(dc, bars[0].rect, bars[0].color);
    DrawBarLabel(dc, bars[0]);
    SValueMarker allowance;
    if (AllowanceMarker(allowance)) DrawMarker(dc, allowance);
    for (size_t i = 1; i < bars.size(); ++i) {
      DrawBar(dc, bars[i].rect, bars[i].color);
      DrawBarLabel(dc, bars[i]);
    }
  } else if (m_mode == 2) {
    const SDailyBar bar = NutrientBar();
    // An amount of 0 draws no bar, but its label still appears. The label comes after the markers
    // so that they do not cover it.
    if (m_amount != 0) DrawBar(dc, bar.rect, bar.color);
    for (const SValueMarker& marker : NutrientMarkers()) DrawMarker(dc, marker);
    DrawBarLabel(dc, bar);
  }
}

// --- CDietDurationChart ----------------------------------------------------

CDietDurationChart::CDietDurationChart(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                       const wxSize& size, long style)
    : CBaseChart(parent, id, pos, size, style) {}

void CDietDurationChart::SetValueRange(int bottom, int top) {
  StoreValueRange(bottom, top);
  Refresh(true);
}

void CDietDurationChart::SetWeightRange(float from, float to) {
  // Weights are stored as whole tenths: 72.5 becomes 725. Rounding keeps a product just below a
  // whole number from losing a tenth.
  StoreWeightRange(RoundFloatToInt(from * 10.0f), RoundFloatToInt(to * 10.0f),
                   g_currentProfile.Use1DecWithBodyWeight != 0);
  Refresh(true);
}

void CDietDurationChart::SetAxisTitles(const std::string& weightUnit, const std::string& durationUnit) {
  m_valueTitle = weightUnit;
  m_durationTitle = durationUnit;
  Refresh(true);
}

void CDietDurationChart::SetDurationRange(int shortest, int longest) {
  StoreDurationRange(shortest, longest);
  Refresh(true);
}

void CDietDurationChart::SetChoice(double choice) {
  StoreChoice(choice);
  Refresh(true);
}

void CDietDurationChart::Draw(wxDC& dc) {
  // CBaseChart::Draw is not called, because this chart stands on the button face colour; the
  // client rectangle therefore has to be refreshed here.
  SetClientFromWindow();
  FillSolidRect(dc, ToWx(m_clientRect), GetSysColor(COLOR_BTNFACE));
  if (!PrepareLayout()) return;
  CAliasingOff aliasing(dc);

  const std::vector<SChartPoint> triangle = Triangle();
  const wxPoint corners[3] = {ToWx(triangle[0]), ToWx(triangle[1]), ToWx(triangle[2])};
  dc.SetPen(wxPen(ToWxColour(kDurationOutlineColor), 1));
  dc.SetBrush(wxBrush(ToWxColour(kDurationFillColor)));
  dc.DrawPolygon(3, corners);

  // The weight axis is ANDed over the triangle, so that grid lines and
  // labels show through it in a darker shade.
  dc.SetFont(GetAxisFont());
  DrawMaskPen(dc, [&](wxDC& layer) {
    // The layer is a device context of its own, so the font selected into `dc` has to be selected
    // again.
    layer.SetFont(GetAxisFont());
    DrawValueAxis(layer, TRUE);
  });

  // DrawValueAxis set its text colour and background mode on the layer, so `dc` needs them set
  // before the duration labels.
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  dc.SetTextForeground(*wxBLACK);
  const wxPen black(*wxBLACK, 1);
  for (const SDurationTick& tick : PlanDurationAxis()) {
    LineTo(dc, black, wxPoint(tick.x, m_plotRect.bottom), wxPoint(tick.x, m_plotRect.bottom + 3));
    DrawText(dc, tick.text, ToWx(tick.labelRect), DT_CENTER);
  }

  if (!m_valueTitle.empty()) DrawText(dc, m_valueTitle, ToWx(ValueTitleRect()), DT_LEFT);
  if (!m_durationTitle.empty()) DrawText(dc, m_durationTitle, ToWx(DurationTitleRect()), DT_RIGHT);

  SChartPoint from, to;
  // Drawn last, so the choice stays visible over the triangle and the axes; when ChoiceLine
  // returns false there is no line.
  if (ChoiceLine(from, to))
    LineTo(dc, wxPen(ToWxColour(kDurationChoiceColor), 1), ToWx(from), ToWx(to));
}
