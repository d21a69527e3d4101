// The course editor (dialog 173 "Course", Type 2): name, distance with its
// unit, pace unit and notes. The distance spin steps by hundredths, faster
// the longer it is held; a step applies to the distance typed, and leaves
// the name and notes typed as they are.
#pragma once

#include <wx/choice.h>

#include <vector>

#include "controls/AccelSpinButtonCtrl.h"
#include "controls/NumEdit.h"
#include "workouts/items/gui/TypedNameDlg.h"

class CTypedNameCourseDlg : public CTypedNameDlg {
 public:
  enum { IDD = 173 };
  static constexpr int kIdDistance = 1003;
  static constexpr int kIdSpin = 1060;
  static constexpr int kIdUnit = 1007;
  static constexpr int kIdPace = 1035;

  CTypedNameCourseDlg(CZynDoc* doc, WORD id, wxWindow* parent);

  bool OnInitDialog() override;
  void ShowData() override;
  bool SaveData() override;
  // A spin step of delta hundredths.
  void OnSpinDelta(int delta);

  // The spin's acceleration tables (seconds held: hundredths).
  static std::vector<SpinAccel> SpinAccelTable(bool twoDecimals);

  CNumEdit* m_wndDistance = nullptr;
  CAccelSpinButtonCtrl* m_wndSpin = nullptr;
  wxChoice* m_wndUnit = nullptr;
  wxChoice* m_wndPace = nullptr;

 private:
  int Decimals() const;
};
