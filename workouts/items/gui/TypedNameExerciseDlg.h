// The exercise editor (dialog 177 "Exercise", Type 3): name, weight unit,
// maximum weight, the muscle groups it trains (18 check boxes and a muscle
// chart to click) and notes.
#pragma once

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/popupwin.h>

#include <array>
#include <string>

#include "controls/ImageCtrl.h"
#include "controls/NumEdit.h"
#include "workouts/items/gui/TypedNameDlg.h"

class wxStaticText;

inline constexpr char kAskWeightUnitKey[] = "{517C622C-2DE1-4cc4-9653-FC428FC65A81}";

class CTypedNameExerciseDlg : public CTypedNameDlg {
 public:
  enum { IDD = 177 };
  static constexpr int kIdUnit = 1133;
  static constexpr int kIdMaxWeight = 1237;
  static constexpr int kIdFirstMuscle = 1160;
  static constexpr int kMuscleCount = 18;
  static constexpr int kIdChart = 1506;

  CTypedNameExerciseDlg(CZynDoc* doc, WORD id, wxWindow* parent);
  ~CTypedNameExerciseDlg() override;

  bool OnInitDialog() override;
  void ShowData() override;
  bool SaveData() override;

  // A press at a point of the picture (its own coordinates): checks the
  // group there, never unchecks.
  void OnChartPress(const wxPoint& point);
  // The pointer over the picture (or off it, with -1, -1): the group's name
  // shows at once in a small tip, which goes when the group changes.
  void OnChartMotion(const wxPoint& point);
  // The tip's text ("" when none shows).
  std::string GetChartTip() const { return m_tipText; }

  wxChoice* m_wndUnit = nullptr;
  CNumEdit* m_wndMaxWeight = nullptr;
  std::array<wxCheckBox*, kMuscleCount> m_wndMuscles{};
  CImageCtrl* m_wndChart = nullptr;
  int m_nChartImage = 0;

 private:
  void HideTip();

  LONG m_loadedData = 0;
  LONG m_loadedMask = 0;
  float m_loadedWeight = 0;
  int m_tipGroup = -1;
  std::string m_tipText;
  wxPopupWindow* m_tip = nullptr;
  wxStaticText* m_tipLabel = nullptr;
};
