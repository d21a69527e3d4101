// "Food Amount": how much of a food was eaten, asked when a favourite that
// is not added as one serving goes to the meal editor.
#pragma once

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>

#include "controls/DialogEx.h"

// Widens a food's amount box, its amounts in, to hold a four-digit amount
// ("1000" grams) whole at the box's font; its designed 80 pixels stay its
// least width.
void FitAmountBox(wxComboBox& box);

class CFoodAmountDlg : public CDialogEx {
 public:
  enum { IDD = 1470 };
  enum : int { kIdAmount = 1320, kIdUnit = 1321, kIdOneServing = 1052 };

  explicit CFoodAmountDlg(wxWindow* parent = nullptr);

  bool OnInitDialog() override;
  // Reads the amount (fractions such as "1½" accepted); an amount of 0 or
  // less, or a text that does not parse, is refused and the dialog stays.
  void OnOK();

  float m_fAmount = 0.0f;
  int m_nUnit = 0;  // 0 servings, 1-8 the serving units, -1 none selected
  BOOL m_bOneServing = FALSE;

  wxComboBox* m_wndAmount = nullptr;
  wxChoice* m_wndUnit = nullptr;
  wxCheckBox* m_wndOneServing = nullptr;
};
