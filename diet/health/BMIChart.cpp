#include "diet/health/BMIChart.h"

#include <algorithm>

#include <wx/dcbuffer.h>
#include <wx/dcclient.h>

#include "controls/DrawnTexts.h"
#include "core/profile/UserProfile.h"
#include "core/gui/Drawing.h"
#include "core/gui/GdiCompat.h"
#include "core/gui/TextOut.h"
#include "diet/health/HealthFeatures.h"
#include "platform/gui/WxText.h"

namespace {

constexpr double kLimits[] = {18.5, 25.0, 30.0};
const char* const kCategories[] = {"Underweight", "Normal", "Overweight", "Obese"};

}  // namespace

CBMIChart::CBMIChart(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : wxWindow(parent, id, pos, size, wxFULL_REPAINT_ON_RESIZE) {
  LogFont normal;
  normal.height = -11;  // 8 points
  normal.faceName = "Arial";
  m_font = CreateFontIndirect(normal);
  LogFont bold = GetLogFont(m_font);
  bold.weight = FW_BOLD;
  m_fontBold = CreateFontIndirect(bold);
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  SetMinSize(size);
  Bind(wxEVT_PAINT, &CBMIChart::OnPaint, this);
  SetPaintedTextHook(this, [this](wxDC& dc) { Draw(dc, GetClientSize()); });
}

void CBMIChart::SetWeightAndHeight(float /*weight*/, float heightMetres) {
  m_scale.SetHeight(heightMetres, m_bMetric);
}

void CBMIChart::GetNormalWeightRange(float& low, float& high) const {
  double l = 0, h = 0;
  m_scale.GetNormalWeightRange(l, h);
  low = static_cast<float>(l);
  high = static_cast<float>(h);
}

void CBMIChart::SetMarkerWeight(float weight) {
  m_fMarkerWeight = weight;
  Refresh(true);
}

void CBMIChart::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  Draw(dc, GetClientSize());
}

void CBMIChart::Draw(wxDC& dc, const wxSize& client) {
  CAliasingOff aliasing(dc);
  const wxPen oldPen = dc.GetPen();
  const wxBrush oldBrush = dc.GetBrush();
  const wxFont oldFont = dc.GetFont();
  const int top = 0, bottom = client.y, left = 0, right = client.x;
  const int mid = (bottom - top) / 2;
  const int w = client.x - 1;
  const wxColour bar = ToWxColour(m_clrBar);

  // 1. Frame and fill.
  dc.SetPen(wxPen(bar, 1));
  dc.SetBrush(wxBrush(ToWxColour(m_clrFill)));
  dc.DrawRectangle(left, top, client.x, client.y);

  // A height of 0 gives no scale: the frame and fill alone.
  if (m_scale.HasScale() && w > 0) {
    // 2. The category limits and names.
    int limitX[3];
    for (int i = 0; i < 3; ++i) {
      limitX[i] = left + SBmiScale::BmiToX(kLimits[i], w);
      dc.DrawLine(limitX[i], top, limitX[i], bottom);
    }
    dc.SetFont(m_font);
    dc.SetTextForeground(ToWxColour(m_clrText));
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    // Each name centred under its part of the scale; a name wider than its
    // part (the underweight one is narrow) reaches over its neighbours' but
    // stays inside the chart and right of the name before it.
    int previousEnd = left;
    for (int i = 0; i < 4; ++i) {
      const int from = i == 0 ? left : limitX[i - 1];
      const int to = i == 3 ? right : limitX[i];
      const int width = dc.GetTextExtent(wxString::FromUTF8(kCategories[i])).x;
      int x = std::max((from + to - width) / 2, previousEnd + (i > 0 ? 2 : 0));
      x = std::max(left, std::min(x, right - width));
      DrawText(dc, kCategories[i], RectLTRB(x, mid + 6, x + width, bottom),
               DT_CENTER | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
      previousEnd = x + width;
    }

    // 3. The bar.
    const wxRect barRect(left, mid - 6, client.x, 12);
    if (g_currentProfile.Use3DEffect) {
      const int normalFrom = left + SBmiScale::BmiToX(18.5, w);
      const int normalTo = left + SBmiScale::BmiToX(25.0, w);
      FillGradientRect(m_clrBar, RGB(255, 0, 0), wxRect(left, mid - 6, normalFrom - left, 12), dc,
                       GRADIENT_FILL_RECT_H);
      dc.SetPen(*wxTRANSPARENT_PEN);
      dc.SetBrush(wxBrush(bar));
      dc.DrawRectangle(normalFrom, mid - 6, normalTo - normalFrom, 12);
      FillGradientRect(RGB(255, 0, 0), m_clrBar, wxRect(normalTo, mid - 6, right - normalTo, 12), dc,
                       GRADIENT_FILL_RECT_H);
    } else {
      dc.SetPen(*wxTRANSPARENT_PEN);
      dc.SetBrush(wxBrush(bar));
      dc.DrawRectangle(barRect);
    }

    // 4. Ticks above the bar: half units long, whole units short.
    dc.SetPen(wxPen(ToWxColour(m_clrText), 1));
    const int span = mid - 6 - top;
    for (int half = 29; half <= 71; ++half) {
      const int x = left + SBmiScale::BmiToX(half / 2.0, w);
      const int from = top + (half % 2 ? span * 2 / 3 : span / 3);
      dc.DrawLine(x, from, x, mid - 6);
    }

    // 5. The marker: a yellow triangle above and one below the bar.
    const int x = left + m_scale.WeightToX(m_fMarkerWeight, w);
    const wxColour yellow(255, 255, 0);
    dc.SetPen(wxPen(yellow, 1));
    dc.SetBrush(wxBrush(yellow));
    const wxPoint down[] = {{x, mid - 7}, {x - 4, mid - 11}, {x + 4, mid - 11}};
    const wxPoint up[] = {{x, mid + 6}, {x - 4, mid + 10}, {x + 4, mid + 10}};
    dc.DrawPolygon(3, down);
    dc.DrawPolygon(3, up);

    // 6. The weights at the limits, on the bar.
    dc.SetFont(m_fontBold);
    for (int i = 0; i < 3; ++i) {
      // The decimals of the ideal-weight range the limits mark.
      const wxString label =
          ToWx(m_scale.LimitLabel(kLimits[i], g_currentProfile.Use1DecWithBodyWeight != 0));
      const wxSize extent = dc.GetTextExtent(label);
      TextOutString(dc, limitX[i] - extent.x / 2, mid - extent.y / 2, FromWx(label));
    }
  }

  // 7. The previous drawing objects.
  dc.SetPen(oldPen);
  dc.SetBrush(oldBrush);
  dc.SetFont(oldFont);
}

IBMIChart* CreateBMIChart(wxWindow* parent, int id, bool metric) {
  auto* chart = new CBMIChart(parent, id);
  chart->SetMetric(metric);
  return chart;
}
