// The health calculators: the daily energy need ("BMR") the energy charts
// may add, and the body mass index, lean body mass and body fat of the
// current profile, with the BMI chart.
#pragma once

#include <wx/checkbox.h>
#include <wx/stattext.h>

#include "controls/ButtonEx.h"
#include "controls/DialogEx.h"
#include "controls/HtmlStatic.h"
#include "controls/NumEdit.h"
#include "controls/TitleBar.h"
#include "shell/options/OptionControls.h"

class CZynDoc;
class IBMIChart;

class CCalculatorsDlg : public CDialogEx {
 public:
  enum { IDD = 1017 };
  static constexpr int kIdBmr = 1237;
  static constexpr int kIdBmrSpin = 1238;
  static constexpr int kIdUpdateBmr = 1666;
  static constexpr int kIdUseBmr = 1316;
  static constexpr int kIdBmiResult = 1406;
  static constexpr int kIdLbmResult = 1400;
  static constexpr int kIdChart = 1031;

  // The document of the current profile.
  CCalculatorsDlg(CZynDoc* doc, wxWindow* parent);
  bool OnInitDialog() override;

  // Update BMR: the energy need computed now, after asking when the profile
  // lacks body data (Yes opens My Profile instead).
  void OnUpdateBmr();
  // Close: stores "BMR" and "UseBMR".
  void OnOK();
  // The BMR edit changed: 1316 follows whether it holds a positive number.
  void OnBmrChanged();
  // Computes and shows the BMI and LBM texts and feeds the chart.
  void ShowResults();

  CTitleBar* m_wndTitle = nullptr;
  CNumEdit* m_wndBmr = nullptr;
  CIntSpin* m_wndBmrSpin = nullptr;
  CButtonEx* m_wndUpdateBmr = nullptr;
  wxCheckBox* m_wndUseBmr = nullptr;
  CHtmlStatic* m_wndBmiResult = nullptr;
  CHtmlStatic* m_wndLbmResult = nullptr;
  IBMIChart* m_pChart = nullptr;

 protected:
  // My Profile, when the user wants to enter the missing data.
  virtual int RunMyProfile();

 private:
  CZynDoc* m_pDoc;
};
