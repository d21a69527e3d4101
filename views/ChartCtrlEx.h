// The diary's chart window: the library's XY chart with a one-line legend
// above the plot, up to three reference lines ("Avg", "Min", "Max") and one
// of five overlays: activity bars with icons, the energy breakdown and the
// meal schedule against the diet plan, the BMI bands and energy-balance
// bars. The owner sets the public state, fills the series (the chart series
// builder) and calls UpdateChart.
#pragma once

#include <wx/font.h>

#include <string>
#include <vector>

#include "charts/gui/ChartCtrl.h"
#include "platform/WinTypes.h"

class CZynDoc;

// Overlay kinds.
inline constexpr int kOverlayNone = 0;
inline constexpr int kOverlayActivityBars = 1;
inline constexpr int kOverlayEnergyBreakdown = 2;
inline constexpr int kOverlayMealSchedule = 3;
inline constexpr int kOverlayBmiBands = 4;
inline constexpr int kOverlayBalanceBars = 5;

struct SLEGENDITEM {
  SLEGENDITEM() = default;
  SLEGENDITEM(COLORREF color, std::string text) : color(color), text(std::move(text)) {}
  COLORREF color = 0;
  std::string text;
};

// Colours of the reference lines and overlays.
inline constexpr COLORREF kAverageLineColor = RGB(128, 128, 128);
inline constexpr COLORREF kMinimumLineColor = RGB(0, 128, 255);
inline constexpr COLORREF kMaximumLineColor = RGB(255, 0, 64);
inline constexpr COLORREF kBalanceAboveColor = RGB(224, 0, 128);
inline constexpr COLORREF kBalanceBelowColor = RGB(128, 0, 96);

class CChartCtrlEx : public CChartCtrl {
 public:
  CChartCtrlEx() = default;
  CChartCtrlEx(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
               const wxSize& size = wxDefaultSize, long style = 0)
      : CChartCtrl(parent, id, pos, size, style) {}

  // The line values; a line widens the value axis so that it stays inside
  // the plot.
  void SetMinMaxLines(float minimum, float maximum);
  // Taken only when the first series has more than one point that is
  // neither 0 nor missing; otherwise the line stays as it was.
  void SetAverageLine(float value);
  // The y pixel of a value on the value axis: the plot top at or above the
  // maximum, the bottom at or below the minimum, else
  // bottom - round((value - min) / (max - min) x height).
  int ValueToY(double value) const;

  void DrawChart(wxDC& dc) override;
  void DrawBackground(wxDC& dc) override;
  void DrawUserSeries(wxDC& dc) override;
  void DrawUserChart(wxDC& dc) override;
  // The names of the lines shown ("Avg", "Min", "Max"), 8 pixels right of
  // the plot, in the legend font.
  int RightLabelsRoom() override;

  // The legend font ("MS Sans Serif", 9 points) and its bold copy, made on
  // first use.
  const wxFont& GetLegendFont();
  const wxFont& GetBoldLegendFont();

  // The value text of an activity bar: with hours shown as h:mm, the
  // duration of value hours with the hours forced; else one decimal.
  static std::string FormatActivityValue(double value, bool hoursAsClock);

  // The painters, public for the views and the tests.
  void DrawReferenceLine(wxDC& dc, float value, COLORREF color, const char* text, bool dashed);
  void DrawLegend(wxDC& dc);
  void DrawBmiBands(wxDC& dc);
  void DrawBalanceBars(wxDC& dc);
  void DrawActivityBars(wxDC& dc);
  void DrawEnergyBreakdown(wxDC& dc);
  void DrawMealSchedule(wxDC& dc);

  CZynDoc* m_pDoc = nullptr;
  float m_fAverageLine = 0;
  float m_fMinimumLine = 0;
  float m_fMaximumLine = 0;
  int m_nOverlay = kOverlayNone;
  std::vector<SLEGENDITEM> m_legend;

 private:
  COLORREF SeriesColor(int index) const;

  wxFont m_legendFont;
  wxFont m_boldLegendFont;
};
