// "Value Override": shows a value and takes a replacement, as a whole
// number or as a decimal number in the user's locale.
#pragma once

#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <string>

#include "controls/DialogEx.h"

class CNewValueDlg : public CDialogEx {
 public:
  enum { IDD = 162 };
  static constexpr int kIdActual = 1020;
  static constexpr int kIdNewValue = 1052;

  explicit CNewValueDlg(wxWindow* parent);

  // Names the value and its unit: "Actual energy:" and the unit after both
  // the actual and the new value ("Calories", "kg").
  void SetValueName(const std::string& name, const std::string& unit);
  // Integer mode: the actual value shows as "%d".
  void SetIntValue(int value);
  // Decimal mode: the actual value in the locale's format with that many
  // decimals.
  void SetDecimalValue(float value, int decimals);

  // Close: an empty value ends with IDCANCEL; a value that parses ends with
  // IDOK; any other text beeps and keeps the dialog.
  void OnOK();

  bool m_bIntegerMode = true;
  int m_nNewValue = 0;       // integer mode, after IDOK
  float m_fNewValue = 0.0f;  // decimal mode, after IDOK
  wxStaticText* m_wndActualLabel = nullptr;
  wxStaticText* m_wndActual = nullptr;
  wxStaticText* m_wndActualUnit = nullptr;
  wxStaticText* m_wndNewUnit = nullptr;
  wxTextCtrl* m_wndNewValue = nullptr;
};
