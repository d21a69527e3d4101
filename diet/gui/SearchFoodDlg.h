// "Search Food": foods found by words. Mode 1 (from the meal editor) adds
// the chosen food to the editor and stays open; mode 0 (from the food
// browser) ends with IDOK and the chosen food number.
#pragma once

#include <wx/checkbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/vlbox.h>

#include <cstdint>
#include <string>
#include <vector>

#include "controls/ResizableDialog.h"
#include "diet/foods/FoodSearch.h"

class CButtonEx;
class IMealEditorSink;

// The results, drawn by us: custom foods in blue, the selection grey while
// the list has no focus. The list is kept in its window (controls/TreeFit.h):
// a name it cuts ends in "...", the whole name as tooltip.
class CFoodResultList : public wxVListBox {
 public:
  CFoodResultList(wxWindow* parent, wxWindowID id);
  void SetResults(std::vector<SFoodSearchResult> results);
  const std::vector<SFoodSearchResult>& GetResults() const { return m_results; }
  // Whether the list's width cuts item n's name (drawn ending in "...").
  bool IsNameCut(size_t n) const;
  // The name row n shows at the list's width; "" for no row.
  std::string ShownNameAt(size_t n) const;

 protected:
  void OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const override;
  void OnDrawBackground(wxDC& dc, const wxRect& rect, size_t n) const override;
  wxCoord OnMeasureItem(size_t n) const override;

 private:
  // Where a row's name is written.
  wxRect TextRect(const wxRect& row) const;

  std::vector<SFoodSearchResult> m_results;
  // The names as the rows show them, fitted again when the results or the
  // list's width changed.
  mutable std::vector<std::string> m_shown;
  mutable int m_shownWidth = -1;
};

class CSearchFoodDlg : public CResizableDialog {
 public:
  enum { IDD = 1269 };
  enum : int {
    kIdCount = 1329,
    kIdResults = 1002,
    kIdWords = 1323,
    kIdSearch = 1289,
    kIdFilter = 1675,
    kIdTip = 1362,
  };
  static constexpr char kPlacementKey[] = "{874FCC83-FC56-4E66-83E9-F855CBBD6223}";
  static constexpr char kTipText[] =
      "You can enter one or more words separated with spaces and use '-' to exclude words from "
      "the search.\n\nFor example, \"milk 1% -cheese\" will return all food items containing "
      "\"milk\", \"1%\" but not \"cheese\".";

  CSearchFoodDlg(int mode, wxWindow* parent);

  bool OnInitDialog() override;
  void OnSearch();
  void OnOK();
  void OnSelectionChanged();

  std::int32_t m_nFoodNumber = 0;  // the chosen food, 0 until one is chosen
  std::string m_strWords;          // the search words
  BOOL m_bApplyFilter = TRUE;
  int m_nMode = 0;
  IMealEditorSink* m_pSink = nullptr;  // mode 1: where "&Add" sends the food

  wxTextCtrl* m_wndWords = nullptr;
  wxCheckBox* m_wndFilter = nullptr;
  wxStaticText* m_wndCount = nullptr;
  CFoodResultList* m_wndResults = nullptr;
  CButtonEx* m_wndOK = nullptr;
  CButtonEx* m_wndSearch = nullptr;
  wxWindow* m_wndTip = nullptr;
};
