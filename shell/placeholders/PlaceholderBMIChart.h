// The BMI chart's stand-in, visible to tests: what it was given.
#pragma once

#include <wx/window.h>

#include "shell/BuiltInViews.h"

class CPlaceholderBMIChart : public wxWindow, public IBMIChart {
 public:
  CPlaceholderBMIChart(wxWindow* parent, int id, bool metric);
  wxWindow* GetWindow() override { return this; }
  // Only the flag changes; stored weights and height are not converted.
  void SetMetric(bool metric) override { m_bMetric = metric; }
  void SetWeightAndHeight(float weight, float heightMetres) override;
  void SetMarkerWeight(float weight) override;

  bool m_bMetric = false;
  // The two flags tell a value of 0 that was given from the zeros the floats start with.
  bool m_bHasValues = false;
  bool m_bHasMarker = false;
  float m_fWeight = 0, m_fHeight = 0, m_fMarker = 0;
};
