// The nutrients and the blood markers the profile tracks. Markers also adds,
// renames and deletes the user's own markers in the diary at once.
#pragma once

#include <wx/checkbox.h>

#include "controls/ButtonEx.h"
#include "controls/DialogEx.h"
#include "controls/ReportList.h"
#include "controls/TitleBar.h"

class CZynDoc;

class CNutrientsDlg : public CDialogEx {
 public:
  enum { IDD = 2172 };
  static constexpr int kIdList = 1357;
  static constexpr int kIdPctDV = 1476;

  explicit CNutrientsDlg(wxWindow* parent);
  bool OnInitDialog() override;
  // Stores the checked nutrients and the %DV box; closes with IDOK.
  void OnOK();

  CTitleBar* m_wndTitle = nullptr;
  CReportList* m_wndList = nullptr;
  wxCheckBox* m_wndPctDV = nullptr;
};

// The markers list: user markers are drawn bold, and measured so.
class CMarkersList : public CReportList {
 public:
  using CReportList::CReportList;
  int GetLabelExtent(int nItem) const override;

 protected:
  void DrawItem(DRAWITEMSTRUCT* dis) override;
};

class CMarkersDlg : public CDialogEx {
 public:
  enum { IDD = 2173 };
  static constexpr int kIdList = 1592;
  static constexpr int kIdAdd = 1068;
  static constexpr int kIdEdit = 1141;
  static constexpr int kIdDelete = 1062;

  CMarkersDlg(CZynDoc* doc, wxWindow* parent);
  bool OnInitDialog() override;

  // Add: a new empty item whose label is edited at once.
  void OnAdd();
  // Edit: the selected user marker's label.
  void OnEdit();
  // Delete: the selected user marker, after asking.
  void OnDelete();
  // Close: the checked built-in markers go to "PrefMarkers".
  void OnOK();
  // Edit and Delete follow the selection.
  void UpdateButtons();
  // The selected item, -1 when none.
  int GetSelectedItem() const;
  // Makes the list wide enough for two columns of names.
  void FitTwoColumns();

  CTitleBar* m_wndTitle = nullptr;
  CMarkersList* m_wndList = nullptr;
  CButtonEx* m_wndAdd = nullptr;
  CButtonEx* m_wndEdit = nullptr;
  CButtonEx* m_wndDelete = nullptr;
  bool m_bNewItem = false;

 private:
  void OnBeginLabelEdit(CListViewEvent& event);
  void OnEndLabelEdit(CListViewEvent& event);

  CZynDoc* m_pDoc;
};
