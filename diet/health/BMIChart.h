// The BMI chart: a horizontal weight scale for the user's height from BMI
// 14 to 36, with the category limits, their weights and a marker. Shown on
// the diet wizard's weight-goal page and in the health calculators.
#pragma once

#include <wx/font.h>
#include <wx/window.h>

#include "core/text/Colors.h"
#include "diet/plan/DietGoalMath.h"
#include "platform/WinTypes.h"
#include "shell/frame/FeatureTable.h"

class wxDC;

class CBMIChart : public wxWindow, public IBMIChart {
 public:
  CBMIChart(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
            const wxSize& size = wxSize(300, 60));

  // IBMIChart
  wxWindow* GetWindow() override { return this; }
  void SetMetric(bool metric) override { m_bMetric = metric; }
  // weight in kg (not drawn), height in metres; does not repaint.
  void SetWeightAndHeight(float weight, float heightMetres) override;
  // The marked weight, in the chart's unit; repaints.
  void SetMarkerWeight(float weight) override;

  // The normal weights (BMI 18.5 to 25) in the chart's unit.
  void GetNormalWeightRange(float& low, float& high) const;

  // Paints the chart on dc over a client area of that size.
  void Draw(wxDC& dc, const wxSize& client);

  wxFont m_fontBold;
  wxFont m_font;
  SBmiScale m_scale;
  float m_fMarkerWeight = 0;
  bool m_bMetric = false;
  COLORREF m_clrFill = RGB(128, 160, 208);
  COLORREF m_clrBar = RGB(0, 51, 102);
  COLORREF m_clrText = RGB(255, 255, 255);

 private:
  void OnPaint(wxPaintEvent& event);
};
