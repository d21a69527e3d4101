// The dish dialogs of the meal editor: "Dish Name" (CMealNameDlg) names a
// dish with its serving size, the servings it makes and whether adding it
// asks; "Add Dish" / "Add Meal" (CMealAddDlg) asks how many servings of a
// dish to add.
#pragma once

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/textctrl.h>

#include <string>

#include "controls/DialogEx.h"
#include "core/db/TypedName.h"

class CMealNameDlg : public CDialogEx {
 public:
  enum { IDD = 2180 };
  static constexpr int kIdName = 1301;
  static constexpr int kIdServingSize = 1302;
  static constexpr int kIdServings = 1320;
  static constexpr int kIdOneServing = 1052;

  explicit CMealNameDlg(wxWindow* parent = nullptr);
  bool OnInitDialog() override;
  // Reads the controls; an empty name closes without a message, otherwise
  // the servings must lie from 0.25 to 10.
  void OnOK();

  std::string m_strName;
  std::string m_strServingSize;
  float m_fServings = 1.0f;
  bool m_bOneServing = false;

  wxTextCtrl* m_wndName = nullptr;
  wxTextCtrl* m_wndServingSize = nullptr;
  wxComboBox* m_wndServings = nullptr;
  wxCheckBox* m_wndOneServing = nullptr;
};

class CMealAddDlg : public CDialogEx {
 public:
  enum { IDD_DISH = 1468, IDD_MEAL = 2181 };
  static constexpr int kIdServings = 1320;
  static constexpr int kIdServingSize = 1624;

  // "Add Meal" with the serving size for a dish with its servings stored
  // (0x100) and a serving-size text; "Add Dish" otherwise.
  explicit CMealAddDlg(const CTypedName& dish, wxWindow* parent = nullptr);
  bool OnInitDialog() override;
  // 0 is accepted (nothing is added); other values must lie from 0.25 to 10.
  void OnOK();

  float m_fServings = 1.0f;
  std::string m_strServingSize;
  wxComboBox* m_wndServings = nullptr;
};
