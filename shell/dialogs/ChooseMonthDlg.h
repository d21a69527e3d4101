// "Choose Month": a month and a year 1990-2030 for the calendar.
#pragma once

#include <wx/choice.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>

#include "controls/DialogEx.h"

class CChooseMonthDlg : public CDialogEx {
 public:
  enum { IDD = 159 };
  static constexpr int kIdYear = 1051;
  static constexpr int kIdSpin = 1007;
  static constexpr int kIdMonth = 1090;
  static constexpr int kFirstYear = 1990;
  static constexpr int kLastYear = 2030;

  // No parent window.
  explicit CChooseMonthDlg(wxWindow* parent);

  // The twelve month names, the caller's month and year.
  bool OnInitDialog() override;
  // OK: the year must be a whole number in 1990-2030; then IDOK.
  void OnOK();

  int m_nMonth = -1;  // 0-11
  int m_nYear = 0;
  wxTextCtrl* m_wndYear = nullptr;
  wxSpinButton* m_wndSpin = nullptr;
  wxChoice* m_wndMonth = nullptr;
};
