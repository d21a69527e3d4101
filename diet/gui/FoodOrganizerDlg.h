// "Food Organizer": which built-in food groups, categories and foods are in
// use (the food filter, stored on OK and restored on Cancel), and the custom
// foods and categories under "My Food" (created, copied, edited, renamed,
// deleted, exported and imported at once).
#pragma once

#include <wx/listctrl.h>
#include <wx/stattext.h>

#include <vector>

#include "controls/ResizableDialog.h"
#include "controls/TreeCtrlEx.h"
#include "core/food/FoodDB.h"
#include "core/db/TypedName.h"

class CZynDoc;
class wxButton;
class wxMenu;

class CFoodOrganizerDlg : public CResizableDialog {
 public:
  enum { IDD = 381 };
  enum : int {
    kIdText = 1099,
    kIdTree = 2142,
    kIdList = 1048,
    kIdNewFood = 1313,
    kIdCopyFood = 1314,
    kIdExport = 1511,
    kIdImport = 1674,
    kCmdRenameFood = 10079,
    kCmdDeleteFood = 10080,
    kCmdRenameCategory = 10082,
    kCmdDeleteCategory = 10083,
    kCmdNewCategory = 10084,
    kCmdNewFoodItem = 10085,
    kCmdEditFood = 10086,
    kCmdExportCategory = 10088,
  };
  static constexpr char kPlacementKey[] = "{BC079739-7FF8-46B5-9F6E-1690B46A886C}";
  static constexpr char kUnselectGroupKey[] = "{ADAF7BAE-7186-4eb1-A14A-FDFC34F6573C}";

  explicit CFoodOrganizerDlg(wxWindow* parent);
  ~CFoodOrganizerDlg() override;

  bool OnInitDialog() override;
  void OnOK();
  void OnCancel();

  // The tree.
  void FillNode(const wxTreeItemId& node);
  void FillMyFood();
  void OnTreeSelection(const wxTreeItemId& node);
  void OnTreeCheck(const wxTreeItemId& node);
  // The list.
  void ClearList();
  void OnListCheck(int row, bool checked);
  // Custom foods and categories.
  void OnNewFood();
  void OnCopyFood();
  void OnEditFood(int row);
  void OnDeleteFood(int row);
  bool RenameFood(int row, const std::string& name);
  void OnNewCategory();
  void OnDeleteCategory(const wxTreeItemId& node);
  bool RenameCategory(const wxTreeItemId& node, const std::string& name);
  // Moves a custom food onto a custom category node; false when nothing
  // changed or the store failed (message shown).
  bool MoveFood(int row, const wxTreeItemId& target);
  void OnExport();
  void OnImport();
  // The popups, as they would open.
  void BuildCategoryMenu(wxMenu& menu);
  void BuildFoodMenu(wxMenu& menu);

  std::uint32_t GetNodeValue(const wxTreeItemId& node) const;
  bool IsCustomCategoryNode(const wxTreeItemId& node) const;
  wxTreeItemId GetMyFoodNode() const { return m_groupNodes.empty() ? wxTreeItemId() : m_groupNodes[0]; }
  wxTreeItemId GetGroupNode(std::uint32_t group) const;
  wxTreeItemId FindChild(const wxTreeItemId& parent, std::uint32_t value) const;
  wxTreeItemId FindCategoryNode(WORD id) const;
  // Fills "My Food" again and selects the node of the food and its row.
  void ShowCustomFood(const CTypedName& food);

  struct SRow {
    std::string text;
    const SFOODENTRY* food = nullptr;  // a built-in food
    CTypedName custom;                 // a custom food's copy
  };
  const std::vector<SRow>& GetRows() const { return m_rows; }
  // The names' column as wide as the list, which is kept in its window:
  // a name it cuts ends in "...", the whole name as the row's tooltip.
  void FitNameColumnToList();
  // The rows' texts at the column's width: two foods cut alike show where
  // their names part (FitFoodNames); the whole name is the row's tooltip,
  // and the text being renamed.
  void FitShownNames(bool again = false);
  bool IsNameCut(int row) const;
  int GetSelectedRow() const;
  void SelectRow(int row);

  CZynDoc* m_pDoc = nullptr;
  CTreeCtrlEx* m_wndTree = nullptr;
  wxListCtrl* m_wndList = nullptr;
  wxButton* m_wndExport = nullptr;
  wxButton* m_wndImport = nullptr;
  bool m_bCustomList = false;
  wxTreeItemId m_contextNode;
  int m_nContextRow = -1;

 private:
  void Build();
  void SetRows(std::vector<SRow> rows, bool checkBoxes);
  void UpdateExport();

  CFoodDB* m_pFoodDb = nullptr;
  bool m_bFilling = false;
  bool m_bSelectNotify = true;
  std::vector<wxTreeItemId> m_groupNodes;  // 0 "My Food", g + 1 group g
  std::vector<CTypedName> m_categories;    // by tree value
  std::vector<SRow> m_rows;
  int m_nShownWidth = -1;  // the width the rows' texts were fitted to
  wxImageList m_treeImages{16, 16};
  wxFont m_bold;
  // Drag and drop of a custom food onto a category.
  bool m_bDragging = false;
  int m_nDragRow = -1;
  wxTreeItemId m_dropTarget;
};
