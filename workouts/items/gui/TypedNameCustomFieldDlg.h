// The custom-field editor (dialog 1008 "Edit Custom Field", Type 8): the
// field's name, whether its value is a number or a choice among listed
// values, whether a zero shows, and how charts draw it, with a live sample.
// Editors of other folders reach it through RunCustomFieldDlg
// (workouts/CustomFieldEditor.h).
#pragma once

#include <wx/checkbox.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>

#include "controls/ButtonEx.h"
#include "workouts/items/NamedItemRules.h"
#include "workouts/items/gui/SampleGraph.h"
#include "workouts/items/gui/TypedNameDlg.h"

class wxStaticText;

class CTypedNameCustomFieldDlg : public CTypedNameDlg {
 public:
  enum { IDD = 1008 };
  static constexpr int kIdNumber = 1126;
  static constexpr int kIdSelection = 1128;
  static constexpr int kIdHideZero = 1130;
  static constexpr int kIdValues = 1121;
  static constexpr int kIdNew = 1122;
  static constexpr int kIdDelete = 1062;
  static constexpr int kIdUp = 1063;
  static constexpr int kIdDown = 1064;
  static constexpr int kIdColumns = 1132;
  static constexpr int kIdLine = 1133;
  static constexpr int kIdColor = 1065;
  static constexpr int kIdSwatch = 1134;
  static constexpr int kIdSample = 1135;

  CTypedNameCustomFieldDlg(CZynDoc* doc, WORD id, wxWindow* parent);

  bool OnInitDialog() override;
  void ShowData() override;
  bool SaveData() override;

  // The kind radio buttons' effect on the other controls.
  void UpdateTypeControls();
  // Delete, Up and Down as the selection allows.
  void UpdateButtons();
  void OnNewValue();
  void OnDeleteValue();
  void OnMoveValue(int by);
  // The end of a label edit on row `index`: false refuses the text (the
  // old one stays). A cancelled edit of an empty last row removes it.
  bool OnEndLabelEdit(long index, const wxString& text, bool cancelled);
  // The colour chosen (the colour dialog's answer).
  void SetColor(COLORREF color);
  std::vector<std::string> GetValues() const;
  long GetSelectedValue() const;
  // Selects one value (none for -1) and sets the buttons.
  void SelectValue(long index);

  CSampleGraph* m_wndSample = nullptr;
  CButtonEx* m_wndColor = nullptr;
  wxWindow* m_wndSwatch = nullptr;
  wxRadioButton* m_wndLine = nullptr;
  wxRadioButton* m_wndColumns = nullptr;
  wxCheckBox* m_wndHideZero = nullptr;
  wxListCtrl* m_wndValues = nullptr;
  CButtonEx* m_wndNew = nullptr;
  CButtonEx* m_wndDelete = nullptr;
  CButtonEx* m_wndUp = nullptr;
  CButtonEx* m_wndDown = nullptr;
  wxRadioButton* m_wndNumber = nullptr;
  wxRadioButton* m_wndSelection = nullptr;
  bool m_bWasSelection = false;
  COLORREF m_crColor = 0xFF0000;

 private:
  void OnColorButton();
};
