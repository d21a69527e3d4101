// The percentage calculator of the workout editor (dialog 157): the total
// workout time and the time spent in the training zone, each in a time field
// in the profile's pattern. "Close" refuses a zone time above the total.
#pragma once

#include <cstdint>

#include "controls/DialogEx.h"
#include "controls/EGridTimeEdit.h"

class CPctCalculatorDlg : public CDialogEx {
 public:
  enum { IDD = 157 };
  static constexpr int kIdTotal = 1058;
  static constexpr int kIdZone = 1091;
  static constexpr int kIdPattern = 1018;

  explicit CPctCalculatorDlg(wxWindow* parent);

  bool OnInitDialog() override;
  // Takes both times; IDOK unless the zone time is above the total (its
  // message shown, the focus on the field).
  void OnClose();

  // In seconds; the caller sets the total before running the dialog.
  std::int64_t m_nTotalSeconds = 0;
  std::int64_t m_nZoneSeconds = 0;

  CEGridTimeEdit* m_wndTotal = nullptr;
  CEGridTimeEdit* m_wndZone = nullptr;

  // The zone time in percent of the total, rounded; 0 for no total.
  static int ComputePercent(std::int64_t zoneSeconds, std::int64_t totalSeconds);
};
