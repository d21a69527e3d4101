// The exercise history chart (dialog 126 "Workout Chart"): how an exercise
// (average or maximum weight, or volume) or an interval kind (time per set
// or in total, with recovery) developed over its last ten workouts.
#pragma once

#include <wx/choice.h>

#include <vector>

#include "controls/DialogEx.h"
#include "core/records/WorkoutSet.h"
#include "workouts/items/SetHistory.h"

class CChartCtrl;
class CZynDoc;

class CWorkoutChartDlg : public CDialogEx {
 public:
  enum { IDD = 126 };
  static constexpr int kIdDisplay = 2226;
  static constexpr int kIdChart = 1;

  // templates: at least one set of the item; strength for an exercise.
  CWorkoutChartDlg(const std::vector<CWorkoutSet>& templates, bool strength, CZynDoc* doc,
                   wxWindow* parent = nullptr);

  bool OnInitDialog() override;
  // Puts the chosen values into the series and scales the value axis.
  void FillChart();

  wxChoice* m_wndDisplay = nullptr;
  CChartCtrl* m_wndChart = nullptr;
  short m_nId = 0;
  bool m_bStrength;
  std::vector<CWorkoutSet> m_templates;
  std::vector<SSETDATA> m_points;  // newest first
  CZynDoc* m_pDoc;
};
