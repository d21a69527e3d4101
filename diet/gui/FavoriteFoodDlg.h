// "Favorite Food": the favourites grouped by first letter. Mode 1 (from the
// meal editor) adds the chosen food and stays open; mode 0 (from the food
// browser) ends with IDOK and the chosen food number. "Favorite List
// Options" sets the list's maximum.
#pragma once

#include <wx/imaglist.h>
#include <wx/spinbutt.h>
#include <wx/vlbox.h>

#include <array>
#include <string>
#include <vector>

#include "controls/DialogEx.h"
#include "controls/ResizableDialog.h"
#include "diet/foods/FavoriteList.h"

class CButtonEx;
class CNumEdit;
class IMealEditorSink;

// The two-level list, drawn by us: group rows with their box, navy bold
// caption and blue line; food rows with the pin, the food-group image and
// the name (navy for custom foods) in the list's font. A name the list's
// width cuts ends in "...", two foods cut alike showing where their names
// part (FitFoodNames); the pointer over it shows the whole name. The list
// is kept in its window (controls/TreeFit.h): names never widen it.
class CFavoriteListCtrl : public wxVListBox {
 public:
  struct SRow {
    int group;  // 0-26
    int item;   // -1 for the group's own row
  };
  CFavoriteListCtrl(wxWindow* parent, wxWindowID id);

  // Fills the groups; empty groups are left out and the others expanded.
  void SetGroups(std::array<std::vector<SFavoriteRow>, kFavoriteGroupCount> groups);
  void SetAllExpanded(bool expanded);
  void ToggleGroup(int group);
  bool IsGroupShown(int group) const { return !m_groups[static_cast<std::size_t>(group)].empty(); }
  bool IsExpanded(int group) const { return m_expanded[static_cast<std::size_t>(group)]; }
  // The row's favourite, or null for a group row or no row.
  SFavoriteRow* GetFood(int row);
  SFavoriteRow* GetSelectedFood() { return GetFood(GetSelection()); }
  const std::vector<SRow>& GetRows() const { return m_rows; }
  // Removes the food row; its group goes when it is left empty.
  void RemoveFood(int row);
  void Rebuild();
  // The whole name of a food row the list's width cuts; empty for one
  // shown whole, a group row or no row.
  std::string CutNameAt(int row) const;
  // The name a food row shows at the list's width; "" for a group row or
  // no row.
  std::string ShownNameAt(int row) const;

 protected:
  void OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const override;
  void OnDrawBackground(wxDC& dc, const wxRect& rect, size_t n) const override;
  wxCoord OnMeasureItem(size_t n) const override;

 private:
  // Where a food row's name and a group row's caption are drawn.
  wxRect NameRect(const wxRect& row) const;
  wxRect CaptionRect(const wxRect& row) const;
  // The names as the rows show them, by group and item, fitted again when
  // the names or the list's width changed.
  const std::string& ShownName(const SRow& row) const;

  std::array<std::vector<SFavoriteRow>, kFavoriteGroupCount> m_groups;
  std::array<bool, kFavoriteGroupCount> m_expanded{};
  std::vector<SRow> m_rows;
  mutable wxImageList m_foodImages{16, 16};
  wxFont m_bold;
  mutable std::array<std::vector<std::string>, kFavoriteGroupCount> m_shown;
  mutable int m_shownWidth = -1;
};

class CFavoriteFoodDlg : public CResizableDialog {
 public:
  enum { IDD = 1271 };
  enum : int {
    kIdList = 2142,
    kIdExpand = 1341,
    kIdCollapse = 1342,
    kIdOptions = 1343,
    kCmdPin = 119,
    kCmdRemove = 118,
    kCmdOneServing = 10095,
  };
  static constexpr char kPlacementKey[] = "{4F33B0BB-8AE1-493F-98DF-884B2AB12DF7}";

  CFavoriteFoodDlg(int mode, wxWindow* parent);

  bool OnInitDialog() override;
  void FillList();
  void OnOK();
  void OnClose();
  void OnPin();
  void OnOneServing();
  void OnRemove();
  void OnOptions();
  // The "Favorites" popup for the selected food row, as it would open.
  void BuildMenu(wxMenu& menu);

  int m_nMode = 0;
  DWORD m_nFoodNumber = 0;  // the chosen food, flag bits cleared
  bool m_bChanged = false;
  IMealEditorSink* m_pSink = nullptr;  // mode 1: where "Add" sends the food
  CFavoriteListCtrl* m_wndList = nullptr;
  CButtonEx* m_wndOK = nullptr;

 private:
  // Sets or clears `bit` on every list entry of the row's food.
  void ToggleEntryBit(SFavoriteRow& row, DWORD bit);
};

class CFavoriteListOptionsDlg : public CDialogEx {
 public:
  enum { IDD = 1297 };
  enum : int { kIdMaximum = 1141, kIdSpin = 1240 };

  CFavoriteListOptionsDlg(int maximum, wxWindow* parent);
  bool OnInitDialog() override;
  void OnOK();

  int m_nMaximum;
  CNumEdit* m_wndMaximum = nullptr;
  wxSpinButton* m_wndSpin = nullptr;
};
