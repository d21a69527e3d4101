// The "Food Browser": a tree of the built-in food groups and categories and
// of the user's custom foods ("My Food"), the foods of the selected node, an
// amount and a unit. In add mode every food added goes to the meal editor at
// once (IMealEditorSink); in edit mode "Close" rebuilds the caller's item.
//
#pragma once

#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/imaglist.h>
#include <wx/stattext.h>
#include <wx/treectrl.h>

#include <cstdint>
#include <string>
#include <vector>

#include "controls/ResizableDialog.h"
#include "core/food/FoodDB.h"
#include "core/records/MealItem.h"
#include "core/db/TypedName.h"

class CButtonEx;
class CEnergyBreakdownCtrl;
class CHtmlStatic;
class CListCtrlEx;
class CNewFoodItemDlg;
class CNutrientCellsCtrl;
class CZynDoc;
class IMealEditorSink;
class wxButton;

// The food added goes to the top of the favourite foods; the list is saved
// when the browser closes after adding.
void RecordFavoriteFood(LONG foodNumber, bool oneServing);
void SaveFavoriteFoods();

class CFoodBrowserDlg : public CResizableDialog {
 public:
  enum { IDD = 1268 };
  static constexpr int kModeAdd = 1;
  static constexpr int kModeEdit = 2;
  enum : int {
    kIdTree = 2142,
    kIdList = 1048,
    kIdSearch = 1311,
    kIdFavorites = 1312,
    kIdNewFood = 1313,
    kIdEditFood = 1314,
    kIdDeleteFood = 1315,
    kIdCopyFood = 1316,
    kIdAmount = 1320,
    kIdUnit = 1321,
    kIdAddToMeal = 1068,
    kIdDetails = 1568,
    kIdFoodInfo = 1583,
    kIdInfoText = 1076,
    kIdEnergyChart = 1001,
    kIdNutrientList = 1357,
    kIdNutrientMode = 1052,
    kIdFacts = 2208,
    kCmdEdit = 10149,
    kCmdDelete = 10150,
  };
  static constexpr char kPlacementKey[] = "{C3108B10-32F4-4618-9EE7-59C9F2BC83CE}";

  CFoodBrowserDlg(int mode, wxWindow* parent);
  ~CFoodBrowserDlg() override;

  bool OnInitDialog() override;

  BOOL SelectFood(std::int32_t foodNumber);
  void SelectCustomFood(const CTypedName& food, const CTypedName& category);
  void FillTreeNode(const wxTreeItemId& node, bool selectFirstChild);
  int FillFoodList(const wxTreeItemId& node, bool selectFirstRow);
  int FillCustomFoodList(std::uint32_t value);
  void ClearFoodList();
  BOOL MakeMealItem();
  void SelectTreeItemQuietly(const wxTreeItemId& node);
  void ShowFoodPanes(bool show);
  void ShowFoodInfo(int row);
  // Computes the amount of the selected food (row 0 when none is selected):
  // its nutrient cells and its chart. With an output given, the energy and
  // the grams are handed back and the chart is not drawn.
  void UpdateAmount(float* energyOut = nullptr, float* gramsOut = nullptr);
  void FillNutrientCells(const SFOODENTRY& food, float grams);
  void OnDetailsToggle();
  void OnNutrientModeChange();
  void OnFacts();

  void OnAddToMeal();
  // "Close": editing an item whose food, amount or unit changed, asks
  // whether to apply the change (Yes), drop it (No) or stay (Cancel).
  void OnClose();
  // Whether the edited item's food, amount or unit differs from the one the
  // browser opened on (add mode: never).
  bool IsEditChanged() const;
  // Ends with the item rebuilt from the selection (edit mode), or stays
  // open when it cannot be built.
  void ApplyEdit();
  void OnCancel();
  void OnDeleteFood();
  // The food search and the favourites in their choosing mode: the food
  // chosen there is selected here.
  void OnSearch();
  void OnFavorites();
  // The custom food editor: a new food under the selected "My Food" node, a
  // copy of the selected food, or the selected custom food. A stored food
  // is selected afterwards.
  void OnNewFood();
  void OnCopyFood();
  void OnEditFood();
  void OnDeleteCategory();
  // A group or category chosen: a category shows its foods; a group opens
  // alone and shows its first category.
  void OnTreeSelection(const wxTreeItemId& node);
  // A node closing (its expander, "-", Left, or the tree's Collapse): only
  // the node closes; a selection inside it moves onto it without choosing
  // it, so the list and the food shown stay.
  void OnTreeCollapsing(const wxTreeItemId& node);
  // A key in the tree before the tree takes it; true when taken here.
  bool OnTreeKey(int keyCode);

  // The tree value of a node (255 "My Food", a group, a category...).
  std::uint32_t GetNodeValue(const wxTreeItemId& node) const;
  // The selected row, -1 for none.
  int GetSelectedRow() const;
  // The food entry of a row.
  const CFoodEntry& GetRowFood(int row) const { return m_rows[static_cast<std::size_t>(row)]; }
  int GetRowCount() const { return static_cast<int>(m_rows.size()); }
  const CFoodEntry& GetCurrentFood() const { return m_currentFood; }
  float GetCurrentAmount() const { return m_currentAmount; }
  int GetCurrentUnit() const { return m_currentUnit; }
  bool HasCurrentFood() const { return m_bHasCurrent; }
  const std::string& GetCurrentName() const { return m_currentName; }
  wxTreeItemId GetMyFoodNode() const { return m_groupNodes.empty() ? wxTreeItemId() : m_groupNodes[0]; }
  wxTreeItemId GetGroupNode(std::uint32_t group) const;
  // A tree node's name whole; the item's text is that name as the tree's
  // width shows it (FitTreeNames).
  std::string GetNodeName(const wxTreeItemId& node) const;

  int m_nMode = kModeAdd;
  CMealItem m_item;                    // the result; in edit mode the item to edit
  IMealEditorSink* m_pSink = nullptr;  // where add mode sends its items

  wxTreeCtrl* m_wndTree = nullptr;
  CListCtrlEx* m_wndList = nullptr;  // no header, one column, sorted by us
  wxComboBox* m_wndAmount = nullptr;
  wxChoice* m_wndUnit = nullptr;
  CButtonEx* m_wndAddToMeal = nullptr;
  wxButton* m_wndEditFood = nullptr;
  wxButton* m_wndDeleteFood = nullptr;
  wxStaticText* m_wndAmountInfo = nullptr;
  // The details area: the food's information, its energy and nutrients.
  CHtmlStatic* m_wndInfo = nullptr;
  CEnergyBreakdownCtrl* m_wndEnergy = nullptr;
  CNutrientCellsCtrl* m_wndNutrients = nullptr;
  wxChoice* m_wndNutrientMode = nullptr;
  CButtonEx* m_wndFacts = nullptr;
  DWORD m_dwDetailsFlags = 0;  // bit 0: the details area is shown
  CButtonEx* m_wndDetails = nullptr;
  int m_nNutrientMode = 0;      // 1: percentages of the daily values
  wxString m_openedAmount;      // edit mode: the amount box's text on opening

  // Whether the details area is open (bit 0 of the stored flags).
  bool IsDetailsAreaShown() const;
  // Shows or hides the captions and controls of the details area by the
  // flags; the window's height follows, within the work area of its screen
  // (it moves up onto it where it grew past its foot).
  void ShowDetailsArea();

 protected:
  // The opening, then the window moved wholly onto the work area.
  void RunInitDialog() override;

 private:
  void Build();
  void BuildDetailsArea(wxSizer* top);
  void RebuildUnits(const CFoodEntry& food);
  void RunFoodEditor(CNewFoodItemDlg& editor);
  // "<category>, <name>" of a built-in food; a custom food's name.
  std::string DisplayName(const CFoodEntry& food) const;
  void SetRows(std::vector<CFoodEntry> rows);
  // The names' column as wide as its widest name, or as the list where
  // that is less: the list keeps its width (the window's is the user's) and
  // ends the names it cuts in "...", the whole name as tooltip; two foods
  // cut alike show where their names part (FitFoodNames, the rows' texts).
  void FitListToNames();
  void FitNameColumnToList();
  void FitShownNames();
  bool IsNameCut(int row) const;
  void SelectRow(int row);
  // The names of the open branch's items in the tree's width: a name the
  // width cuts ends in "...", the whole name as tooltip, and two items never
  // read alike (FitFoodNames). Again when the tree's width changes.
  void FitTreeNames(const wxTreeItemId& parent);
  void FitOpenTreeNames();
  bool OnBeginLabelEdit(const wxTreeItemId& node);
  bool OnEndLabelEdit(const wxTreeItemId& node, const wxString& label, bool cancelled);
  void OnContextMenu(wxContextMenuEvent& event);
  wxTreeItemId InsertCategoryNode(const wxTreeItemId& after, const CTypedName& category);

  CZynDoc* m_pDoc = nullptr;
  CFoodDB* m_pFoodDb = nullptr;
  bool m_bItemAdded = false;
  bool m_bTreeNotify = true;
  std::vector<wxTreeItemId> m_groupNodes;  // 0 "My Food", g + 1 group g
  std::vector<CTypedName> m_categories;    // custom categories shown, by tree value
  std::vector<CFoodEntry> m_rows;          // the list's foods, row for row
  int m_nNamesWidth = 0;                   // the width the names' column needs
  int m_nShownWidth = -1;                  // the column's width the rows' texts were fitted to
  // The current food of the details: its own copy, never a row's.
  CFoodEntry m_currentFood;
  std::string m_currentName;
  float m_currentAmount = 0.0f;
  int m_currentUnit = 0;
  bool m_bHasCurrent = false;
  std::vector<wxWindow*> m_detailsArea;
  wxImageList m_treeImages{16, 16};  // what the details area shows or hides
};
