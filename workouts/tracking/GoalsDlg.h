// The goal dialog (dialog 235 "Goal"): a weight to lose down to or gain up
// to, a total duration or a total distance for a period; "&Update" charts
// the period against a straight goal line and says in one sentence whether
// the goal is met. Close keeps the choices in the profile's "Goal" values.
#pragma once

#include <wx/choice.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <string>

#include "controls/ButtonEx.h"
#include "controls/DateField.h"
#include "controls/DialogEx.h"
#include "workouts/items/GoalOutcome.h"

class CChartCtrl;
class CZynDoc;

// The goal value as the dialog shows it: a weight to lose or gain with one
// decimal where the profile shows body weights so ("63.0"), any other as
// its number ("62.5", "63", "120").
std::string GoalValueText(int type, double value);

class CGoalsDlg : public CDialogEx {
 public:
  enum { IDD = 235 };
  static constexpr int kIdType = 1375;
  static constexpr int kIdValue = 1237;
  static constexpr int kIdWeightUnit = 1379;
  static constexpr int kIdUnit = 1381;
  static constexpr int kIdPeriod = 1382;
  static constexpr int kIdFrom = 1377;
  static constexpr int kIdTo = 1378;
  static constexpr int kIdUpdate = 1180;
  static constexpr int kIdNeutral = 1384;
  static constexpr int kIdSuccess = 1383;
  static constexpr int kIdNotYet = 1385;
  static constexpr int kIdOutcome = 1376;
  static constexpr int kIdChart = 1000;
  static constexpr int kOtherPeriod = 6;  // "Other..." in the period list

  explicit CGoalsDlg(CZynDoc* doc, wxWindow* parent = nullptr);

  bool OnInitDialog() override;
  void OnTypeChanged();
  void OnPeriodChanged();
  void OnUpdate();
  // Close: the choices go to the profile's "Goal" values; IDOK.
  void OnClose();

  // Which outcome icon shows: 0 neutral, 1 success, 2 not yet.
  int GetOutcomeIcon() const;

  CZynDoc* m_pDoc;
  CChartCtrl* m_wndChart = nullptr;
  std::string m_strWeightUnit;
  wxChoice* m_wndType = nullptr;
  wxStaticText* m_wndValueLabel = nullptr;  // what the value is, by the goal's type
  wxTextCtrl* m_wndValue = nullptr;
  wxStaticText* m_wndWeightUnit = nullptr;
  wxChoice* m_wndUnit = nullptr;
  wxChoice* m_wndPeriod = nullptr;
  CDateField* m_wndFrom = nullptr;
  CDateField* m_wndTo = nullptr;
  CButtonEx* m_wndUpdate = nullptr;
  wxStaticBitmap* m_wndNeutral = nullptr;
  wxStaticBitmap* m_wndSuccess = nullptr;
  wxStaticBitmap* m_wndNotYet = nullptr;
  wxStaticText* m_wndOutcome = nullptr;

 private:
  // Update; tell false: a period without records is left blank silently.
  void Update(bool tell);
  void ShowOutcome(int icon, const std::string& text);
  // The dates of "Other...", kept while another period shows its own.
  CTime m_customFrom;
  CTime m_customTo;
  float ReadGoal() const;
};
