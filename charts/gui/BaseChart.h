// The small summary charts as windows: CBaseChart (value axis, grid, fonts,
// bars), CDailyChart (the day's energy balance or one nutrient against its
// limits) and CDietDurationChart (the diet wizard's choice of durations).
// Each draws itself completely at every paint; callers set the data through
// the operations below, which repaint. The geometry is CBaseChartModel's and
// its kin's (charts/BaseChartGeometry.h).
#pragma once

#include <wx/brush.h>
#include <wx/dc.h>
#include <wx/font.h>
#include <wx/pen.h>
#include <wx/window.h>

#include <string>

#include "charts/BaseChartGeometry.h"

class CBaseChart : public wxWindow, public virtual CBaseChartModel {
 public:
  CBaseChart(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
             const wxSize& size = wxDefaultSize, long style = 0);

  // The look every summary chart shares, made on first use.
  const wxPen& GetGridPen();
  const wxFont& GetLabelFont();
  const wxFont& GetAxisFont();

  // The axes, and the ticks of the value axis with their grid lines and
  // labels (nothing but the axes without a scale). Draws in the DC's font.
  void DrawValueAxis(wxDC& dc, BOOL bottomLabel);
  void DrawValueTick(wxDC& dc, int value, BOOL grid, int y);
  // The unit written over the value axis ("" none), repainted.
  void SetValueUnit(const std::string& unit);
  // Shaded with the user's 3-D effect option, else a solid fill.
  void DrawBar(wxDC& dc, const SChartRect& rect, COLORREF color);

  // The whole chart at the DC's origin over the current client size (a
  // memory DC lets the masked fills combine with what lies below).
  virtual void Draw(wxDC& dc);

 protected:
  void SetClientFromWindow();
  void DrawMarker(wxDC& dc, const SValueMarker& marker);

 private:
  void OnPaint(wxPaintEvent& event);
  void OnSize(wxSizeEvent& event);

  wxPen m_gridPen;
  wxFont m_labelFont;
  wxFont m_axisFont;
};

class CDailyChart : public CBaseChart, public CDailyChartModel {
 public:
  CDailyChart(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
              const wxSize& size = wxDefaultSize, long style = 0);

  void SetEnergyBalance(int goal, int eaten, int need, int workouts);
  void SetNutrientData(const char* name, float amount, float min, float max, int dailyValue,
                       COLORREF color);

  void Draw(wxDC& dc) override;

 private:
  void DrawBarLabel(wxDC& dc, const SDailyBar& bar);
};

class CDietDurationChart : public CBaseChart, public CDurationChartModel {
 public:
  CDietDurationChart(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                     const wxSize& size = wxDefaultSize, long style = 0);

  void SetValueRange(int bottom, int top);
  // The weight axis from one body weight to the other, both in the
  // preferred unit: its scale in tenths, so that a weight typed with a
  // decimal stands at its place, each label the value at its line with the
  // decimal the profile's setting asks for, or that the line needs
  // (StoreWeightRange). A gain (to above from) rises.
  void SetWeightRange(float from, float to);
  // The units the two axes are read in: the weight's ("kg", "lb") and the
  // duration's ("weeks", "days").
  void SetAxisTitles(const std::string& weightUnit, const std::string& durationUnit);
  void SetDurationRange(int shortest, int longest);
  // The chosen plan's length in the axis' unit (0: none), repainted.
  void SetChoice(double choice);

  void Draw(wxDC& dc) override;
};
