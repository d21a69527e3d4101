// "Custom Food Item": creates or changes one custom food (Type 11 of
// Custom_Food) with its name, category, serving, energy, note and fourteen
// nutrients per serving. OK checks the values and stores the record itself;
// IDOK means it was stored.
#pragma once

#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <vector>

#include "controls/DialogEx.h"
#include "controls/EGridCtrl.h"
#include "core/db/TypedName.h"

class CButtonEx;
class CNumEdit;
class CZynDoc;

// The nutrient grid's rows over the edited record, in label order.
class CFoodGridData : public CEGridDataSource {
 public:
  void GetCellValue(CGridValue* value, int column, int row) override;
  void SetCellValue(int column, int row, const CGridValue& value) override;
  CTypedName* m_pFood = nullptr;
  int m_nMode = 0;  // 1: percentages of the daily values
};

class CNewFoodItemDlg : public CDialogEx {
 public:
  enum { IDD = 1270 };
  enum : int {
    kIdCalculate = 1435,
    kIdCategory = 1318,
    kIdEnergy = 1010,
    kIdEnergySpin = 1379,
    kIdServing = 1325,
    kIdServingSpin = 1334,
    kIdUnit = 1333,
    kIdName = 1611,
    kIdNote = 1006,
    kIdTip = 1362,
    kIdMode = 1052,
    kIdGrid = 1357,
    kIdEnergyLabel = 1340,
  };

  // A new food of the group and category word.
  CNewFoodItemDlg(UINT group, UINT category, wxWindow* parent);
  // A stored food; the record is copied.
  CNewFoodItemDlg(const CTypedName* food, wxWindow* parent);
  ~CNewFoodItemDlg() override;

  bool OnInitDialog() override;
  void OnOK();
  void OnCancel();
  void OnCalculate();
  void OnModeChange();

  CTypedName m_food{kTypeCustomFood};
  CTypedName m_category{kTypeCustomFoodCategory};  // a category typed in and stored
  bool m_bNew = true;
  int m_nMode = 0;
  CZynDoc* m_pDoc = nullptr;  // the main frame's document unless the caller sets it

  wxTextCtrl* m_wndName = nullptr;
  wxComboBox* m_wndCategory = nullptr;
  CNumEdit* m_wndServing = nullptr;
  wxChoice* m_wndUnit = nullptr;
  CNumEdit* m_wndEnergy = nullptr;
  wxStaticText* m_wndEnergyLabel = nullptr;
  wxTextCtrl* m_wndNote = nullptr;
  wxChoice* m_wndMode = nullptr;
  CEGridCtrl* m_wndGrid = nullptr;

 private:
  void Build();
  void FillCategories();
  void LoadControls();
  bool SaveControls();
  // The category of OK; false when it failed (message shown).
  bool ResolveCategory();

  CFoodGridData m_data;
  std::vector<CTypedName> m_categories;  // the custom categories listed, by name
  std::vector<std::intptr_t> m_itemData;  // per category box item
  wxImageList m_rowImages{16, 16};
  wxFont m_bold;
  SEGRIDFORMAT m_formats[2];
  SEGRIDEDITOR m_editors[2];
  CEGridCell m_boldRows[14];
  SEGRIDFORMAT m_boldFormat;
};
