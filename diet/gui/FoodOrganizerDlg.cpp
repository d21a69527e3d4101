/*
 * Shows a dialog in which the user picks the built-in foods to use and manages custom foods and
 * their categories. Selecting a tree node rebuilds m_rows from the food table or the diary
 * database, and list row i stands for m_rows[i]. Check boxes act on the food table's hidden state
 * at once; that filter is backed up on opening, saved on OK and restored on Cancel. Edits to
 * custom foods and categories are stored as they are made, outside that backup. m_bFilling and
 * m_bSelectNotify keep the dialog's own changes to the controls from being handled as the user's.
 */
#include "diet/gui/FoodOrganizerDlg.h"

#include <wx/button.h>
#include <wx/menu.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/wupdlock.h>

#include <algorithm>

#include "controls/ControlEvents.h"
#include "controls/DrawnTexts.h"
#include "controls/MsgBox.h"
#include "controls/TreeFit.h"
#include "core/db/DiaryAccess.h"
#include "core/food/FoodFilter.h"
#include "core/food/FoodHelpers.h"
#include "core/text/TextHelpers.h"
#include "core/db/TypedNameRS.h"
#include "core/db/ZynDatabase.h"
#include "core/doc/ZynDoc.h"
#include "core/gui/ControlHelpers.h"
#include "core/gui/Drawing.h"
#include "core/gui/DrawnBitmaps.h"
#include "core/gui/ResourceImages.h"
#include "diet/foods/AddNewCustomFood.h"
#include "diet/foods/CustomFoodRecord.h"
#include "diet/foods/FoodBrowserRules.h"
#include "diet/gui/DailyMealDlg.h"
#include "diet/gui/DietFeatures.h"
#include "diet/gui/FoodNameWidth.h"
#include "diet/gui/NewFoodItemDlg.h"
#include "platform/UiService.h"
#include "platform/gui/WxText.h"
#include "resources/Resource.h"
#include "resources/StringTable.h"
#include "shell/dialogs/EnterNameDlg.h"
#include "shell/frame/FeatureTable.h"

namespace {

// What a name needs beside its text in the list: the check box and the
// margins.
constexpr int kNameMargins = 44;

// The tree's image list holds the group images first and the folder images after them, so the
// first folder's index equals the number of group images. Build must append the two strips in that
// order.
constexpr int kImageFolder = kFoodGroupImageCount;
constexpr int kImageOpenFolder = kFoodGroupImageCount + 1;
const char kIntro[] =
    "You can customize the food database by selecting the food you consume, and un-selecting the "
    "items you never consume. Only the selected items will be used.";

// The number a tree node carries. Its meaning depends on the parent: under the root it is a group
// index or kMyFoodNode, under a group it is a category index in the food table, and under My Food
// it is an index into m_categories with kCustomCategoryBit set, kNoCategoryNode, or a group number
// from 0 to 7. Test the parent before using the value, since 3 can be a group or a category. The
// tree owns the object and deletes it with its node.
class CNodeValue : public wxTreeItemData {
 public:
  explicit CNodeValue(std::uint32_t value) : value(value) {}
  std::uint32_t value;
};

// Raises the first byte only, so "milk, whole" becomes "Milk, whole"; empty text comes back
// unchanged. The cast to unsigned char is needed because toupper is undefined for negative values,
// which bytes above 127 can be where char is signed.
std::string Capitalised(std::string text) {
  if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  return text;
}

}  // namespace

int RunFoodOrganizerDlg(wxWindow* parent) {
  CFoodOrganizerDlg organizer(parent);
  return organizer.ShowModal();
}

// Creates the controls; the nodes are added later, in OnInitDialog. Either pointer may be null:
// the methods test for that or work on rows that could not exist without the object.
CFoodOrganizerDlg::CFoodOrganizerDlg(wxWindow* parent) : CResizableDialog(IDD, kPlacementKey, parent) {
  m_pDoc = FindDiaryDocument();
  m_pFoodDb = GetFoodDatabase();
  Build();
}

// The tree only borrows m_treeImages, which is a member and is destroyed before the base class
// destroys the child windows. Detaching it here keeps the tree from holding a pointer to a dead
// image list.
CFoodOrganizerDlg::~CFoodOrganizerDlg() {
  if (m_wndTree) m_wndTree->SetImageList(nullptr);
}

void CFoodOrganizerDlg::Build() {
  SetTitle("Food Organizer");
  if (!CreateBoldWindowFont(m_bold, this)) m_bold = GetFont().Bold();
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* intro = new wxStaticText(this, kIdText, kIntro);
  // Without the wrap the intro would ask for the width of its whole text on one line, and
  // SetSizerAndFit would make the dialog that wide.
  intro->Wrap(560);
  top->Add(intro, 0, wxEXPAND | wxALL, 8);
  auto* middle = new wxBoxSizer(wxHORIZONTAL);
  m_wndTree = new CTreeCtrlEx(this, kIdTree, wxDefaultPosition, wxSize(260, 320),
                              wxTR_HAS_BUTTONS | wxTR_HIDE_ROOT | wxTR_LINES_AT_ROOT | wxTR_EDIT_LABELS |
                                  wxTR_SINGLE | wxBORDER_SUNKEN,
                              TVS_CHECKBOXES);
  // Adds the folder images behind the group images, which is what kImageFolder and
  // kImageOpenFolder count on. The list stays a member because SetImageList does not take
  // ownership.
  if (CreateImageListFromBitmap(m_treeImages, 16, 16, LoadBitmapResource(IDB_FOOD_GROUPS))) {
    wxImageList folders(16, 16);
    if (CreateImageListFromBitmap(folders, 16, 16, LoadBitmapResource(IDB_FOOD_FOLDERS)))
      for (int i = 0; i < folders.GetImageCount(); ++i) m_treeImages.Add(folders.GetBitmap(i));
    m_wndTree->SetImageList(&m_treeImages);
  }
  m_wndList = new wxListCtrl(this, kIdList, wxDefaultPosition, wxSize(260, 320),
                             wxLC_REPORT | wxLC_NO_HEADER | wxLC_SINGLE_SEL | wxLC_EDIT_LABELS | wxBORDER_SUNKEN);
  m_wndList->InsertColumn(0, "Item", wxLIST_FORMAT_LEFT, 240);
  middle->Add(m_wndTree, 1, wxEXPAND | wxRIGHT, 6);
  middle->Add(m_wndList, 1, wxEXPAND | wxRIGHT, 6);
  auto* side = new wxBoxSizer(wxVERTICAL);
  auto* ok = new wxButton(this, wxID_OK, "OK");
  ok->SetDefault();
  side->Add(ok, 0, wxEXPAND | wxBOTTOM, 4);
  side->Add(new wxButton(this, wxID_CANCEL, "Cancel"), 0, wxEXPAND | wxBOTTOM, 12);
  auto* newFood = new wxButton(this, kIdNewFood, "New Food");
  newFood->SetToolTip("Create a custom food.");
  auto* copyFood = new wxButton(this, kIdCopyFood, "&Copy Food");
  copyFood->SetToolTip("Copy the selected food into acustom food.");
  m_wndImport = new wxButton(this, kIdImport, "&Import");
  m_wndImport->SetToolTip("Import food from a QXE file");
  m_wndExport = new wxButton(this, kIdExport, "&Export");
  m_wndExport->SetToolTip("Export a food category to a QXE file");
  for (wxWindow* b : std::initializer_list<wxWindow*>{newFood, copyFood, m_wndImport, m_wndExport})
    side->Add(b, 0, wxEXPAND | wxBOTTOM, 4);
  middle->Add(side, 0);
  top->Add(middle, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
  SetSizerAndFit(top);
  // The popups set their own states.
  m_bUpdateMenuUI = false;

  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCancel(); }, wxID_CANCEL);
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { OnCancel(); });
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnNewFood(); }, kIdNewFood);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCopyFood(); }, kIdCopyFood);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnExport(); }, kIdExport);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnImport(); }, kIdImport);
  // The popup commands share ids with the main frame's: handled here, they
  // never reach it.
  BindCommand(kCmdNewFoodItem, [this](wxCommandEvent&) { OnNewFood(); });
  // m_nContextRow is the row found when the popup opened, or -1 if it opened beside the rows;
  // OnEditFood and OnDeleteFood check the range themselves, while the rename command has to test
  // it before it opens the label.
  BindCommand(kCmdEditFood, [this](wxCommandEvent&) { OnEditFood(m_nContextRow); });
  BindCommand(kCmdRenameFood, [this](wxCommandEvent&) {
    if (m_nContextRow < 0) return;
    m_wndList->SetFocus();
    m_wndList->EditLabel(m_nContextRow);
  });
  BindCommand(kCmdDeleteFood, [this](wxCommandEvent&) { OnDeleteFood(m_nContextRow); });
  BindCommand(kCmdNewCategory, [this](wxCommandEvent&) { OnNewCategory(); });
  BindCommand(kCmdRenameCategory, [this](wxCommandEvent&) {
    if (!m_contextNode.IsOk()) return;
    m_wndTree->SetFocus();
    m_wndTree->EditLabel(m_contextNode);
  });
  BindCommand(kCmdDeleteCategory, [this](wxCommandEvent&) { OnDeleteCategory(m_contextNode); });
  BindCommand(kCmdExportCategory, [this](wxCommandEvent&) { OnExport(); });

  // Branches are filled the first time they open. FillNode returns at once for a node that already
  // has children, so opening a branch again costs nothing and keeps its check marks.
  m_wndTree->Bind(wxEVT_TREE_ITEM_EXPANDING, [this](wxTreeEvent& event) { FillNode(event.GetItem()); });
  m_wndTree->Bind(wxEVT_TREE_SEL_CHANGED, [this](wxTreeEvent& event) {
    if (m_bSelectNotify) OnTreeSelection(event.GetItem());
  });
  Bind(EVT_ZOLM_TREE_CHECK, [this](wxTreeEvent& event) { OnTreeCheck(event.GetItem()); });
  // Only the user's own categories can be renamed in the tree; groups, table categories, My Food
  // and its fixed children refuse the edit.
  m_wndTree->Bind(wxEVT_TREE_BEGIN_LABEL_EDIT, [this](wxTreeEvent& event) {
    if (!IsCustomCategoryNode(event.GetItem())) event.Veto();
  });
  // Vetoing after a failed store makes the tree keep the old label, in step with the old name that
  // RenameCategory puts back in m_categories.
  m_wndTree->Bind(wxEVT_TREE_END_LABEL_EDIT, [this](wxTreeEvent& event) {
    if (event.IsEditCancelled()) return;
    if (!RenameCategory(event.GetItem(), FromWx(event.GetLabel()))) event.Veto();
  });
  m_wndList->Bind(wxEVT_LIST_ITEM_CHECKED, [this](wxListEvent& event) { OnListCheck(static_cast<int>(event.GetIndex()), true); });
  m_wndList->Bind(wxEVT_LIST_ITEM_UNCHECKED, [this](wxListEvent& event) { OnListCheck(static_cast<int>(event.GetIndex()), false); });
  m_wndList->Bind(wxEVT_LIST_BEGIN_LABEL_EDIT, [this](wxListEvent& event) {
    const long row = event.GetIndex();
    if (!m_bCustomList || row < 0 || row >= static_cast<long>(m_rows.size())) {
      event.Veto();
      return;
    }
    // The whole name is what is renamed, not the row's cut text.
    m_wndList->SetItemText(row, wxString::FromUTF8(m_rows[static_cast<std::size_t>(row)].text));
  });
  // The refit is queued before the test for a cancelled edit because the begin handler has put the
  // whole name in the row, and a cancelled edit must return to the fitted text too. A veto drops
  // the typed label when the store fails.
  m_wndList->Bind(wxEVT_LIST_END_LABEL_EDIT, [this](wxListEvent& event) {
    // The list sets the label it keeps after this: the rows are fitted again then.
    CallAfter([this] { FitShownNames(true); });
    if (event.IsEditCancelled()) return;
    if (!RenameFood(static_cast<int>(event.GetIndex()), FromWx(event.GetLabel()))) event.Veto();
  });
  m_wndList->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent& event) {
    if (m_bCustomList) OnEditFood(static_cast<int>(event.GetIndex()));
  });
  m_wndTree->Bind(wxEVT_CONTEXT_MENU, [this](wxContextMenuEvent& event) {
    wxPoint at = event.GetPosition();
    // A menu opened from the keyboard has no pointer position and reports wxDefaultPosition; a
    // point near the tree's top left corner stands in for it.
    at = at == wxDefaultPosition ? wxPoint(4, 4) : m_wndTree->ScreenToClient(at);
    int flags = 0;
    const wxTreeItemId node = m_wndTree->HitTest(at, flags);
    // Selecting comes before the menu is built: the selection handler runs UpdateExport, and
    // BuildCategoryMenu reads the Export button's state to set its own Export item.
    if (node.IsOk()) m_wndTree->SelectItem(node);
    // Left empty for a node that is not a custom category, so the menu still offers New Category
    // but disables the commands that need one.
    m_contextNode = IsCustomCategoryNode(node) ? node : wxTreeItemId();
    wxMenu menu;
    BuildCategoryMenu(menu);
    m_wndTree->PopupMenu(&menu, at);
  });
  m_wndList->Bind(wxEVT_CONTEXT_MENU, [this](wxContextMenuEvent& event) {
    if (!m_bCustomList) return;
    wxPoint at = event.GetPosition();
    at = at == wxDefaultPosition ? wxPoint(4, 4) : m_wndList->ScreenToClient(at);
    int flags = 0;
    // HitTest gives -1 where there is no row; BuildFoodMenu then leaves only New Food Item
    // enabled.
    m_nContextRow = static_cast<int>(m_wndList->HitTest(at, flags));
    if (m_nContextRow >= 0) SelectRow(m_nContextRow);
    wxMenu menu;
    BuildFoodMenu(menu);
    m_wndList->PopupMenu(&menu, at);
  });
  // Moving a custom food onto a category by dragging it to the tree.
  m_wndList->Bind(wxEVT_LIST_BEGIN_DRAG, [this](wxListEvent& event) {
    const wxTreeItemId source = m_wndTree->GetSelection();
    // A drag starts only from a custom food list under My Food. Foods of the built-in table cannot
    // be moved.
    if (!m_bCustomList || !source.IsOk() || m_wndTree->GetItemParent(source) != GetMyFoodNode()) return;
    m_nDragRow = static_cast<int>(event.GetIndex());
    m_bDragging = true;
    // The dialog takes the mouse itself, so the motion and button-up events reach its handlers
    // below although the pointer is over the list or the tree.
    CaptureMouse();
  });
  Bind(wxEVT_MOTION, [this](wxMouseEvent& event) {
    event.Skip();
    if (!m_bDragging) return;
    const wxPoint inTree = m_wndTree->ScreenToClient(ClientToScreen(event.GetPosition()));
    int flags = 0;
    const wxTreeItemId node = m_wndTree->HitTest(inTree, flags);
    // The old highlight goes before the new target is set, so at most one node is lit. Nodes that
    // are not custom categories give an empty target and the no-entry cursor.
    if (m_dropTarget.IsOk()) m_wndTree->SetItemDropHighlight(m_dropTarget, false);
    m_dropTarget = IsCustomCategoryNode(node) ? node : wxTreeItemId();
    if (m_dropTarget.IsOk()) m_wndTree->SetItemDropHighlight(m_dropTarget, true);
    SetCursor(wxCursor(m_dropTarget.IsOk() ? wxCURSOR_ARROW : wxCURSOR_NO_ENTRY));
  });
  // Ends a drag for both the drop and the lost capture. m_bDragging is cleared first, so a second
  // call arriving meanwhile returns at once. The target is copied before m_dropTarget is reset,
  // and MoveFood comes last because it can show a message box, which must not open while the mouse
  // is captured.
  auto endDrag = [this](bool drop) {
    if (!m_bDragging) return;
    m_bDragging = false;
    SetCursor(wxNullCursor);
    if (HasCapture()) ReleaseMouse();
    const wxTreeItemId target = m_dropTarget;
    if (target.IsOk()) m_wndTree->SetItemDropHighlight(target, false);
    m_dropTarget = wxTreeItemId();
    if (drop && target.IsOk()) MoveFood(m_nDragRow, target);
  };
  Bind(wxEVT_LEFT_UP, [endDrag](wxMouseEvent& event) {
    event.Skip();
    endDrag(true);
  });
  // wxWidgets requires a window that captures the mouse to handle losing it. The drag is then
  // dropped without moving the food.
  Bind(wxEVT_MOUSE_CAPTURE_LOST, [endDrag](wxMouseCaptureLostEvent&) { endDrag(false); });
}

// Fills the root level only, then sizes the window, and backs up the food filter last, before the
// user can change a check box. The size handlers are bound after the window has been widened, so
// the resizing done here does not run through them.
bool CFoodOrganizerDlg::OnInitDialog() {
  CResizableDialog::OnInitDialog();
  m_wndExport->Disable();
  const wxTreeItemId root = m_wndTree->AddRoot("");
  m_groupNodes.clear();
  // My Food must be added first: it takes index 0 of m_groupNodes, and group g takes index g + 1,
  // which GetGroupNode relies on.
  const wxTreeItemId myFood = m_wndTree->AppendItem(root, wxString::FromUTF8(LoadResString(IDS_MY_FOOD)), 0, 0,
                                                    new CNodeValue(kMyFoodNode));
  // Takes the check box off this node; the hidden state belongs to the built-in table, and custom
  // foods are not part of it.
  m_wndTree->SetItemState(myFood, wxTREE_ITEMSTATE_NONE);
  m_wndTree->SetItemBold(myFood);
  // Shows the expander although there are no children yet. Without it the branch could not be
  // opened, and FillNode would not be called for it.
  m_wndTree->SetItemHasChildren(myFood);
  m_groupNodes.push_back(myFood);
  if (m_pFoodDb) {
    for (std::uint32_t g = 0; g < m_pFoodDb->GetGroupCount(); ++g) {
      // Image 0 is My Food's, so group g uses image g + 1 while there is one. If
      // kFoodGroupImageCount were 10, groups 0 to 8 would get images 1 to 9 and group 9 the plain
      // folder.
      const int image = g + 1 < static_cast<std::uint32_t>(kFoodGroupImageCount) ? static_cast<int>(g) + 1 : kImageFolder;
      const wxTreeItemId node = m_wndTree->AppendItem(
          root, wxString::FromUTF8(GetFoodGroupName(*m_pFoodDb, m_pFoodDb->GetGroup(g))), image, image,
          new CNodeValue(g));
      m_wndTree->SetCheck(node, !IsFoodGroupHidden(*m_pFoodDb, g));
      m_wndTree->SetItemHasChildren(node);
      m_groupNodes.push_back(node);
    }
  }
  m_wndTree->SelectItem(myFood);
  // The groups' names whole beside the list. From here on the window keeps
  // the width it opens at or the user gives it: the opened branches scroll
  // in the tree, and the list ends the names it cuts in "...", the whole
  // name under the pointer.
  WidenTreeToItems(*m_wndTree);
  // The list as wide as the food table's names, as far as the screen lets
  // the window grow: the list gets the width its names need, the tree a
  // share.
  OpenWideForPane(*m_wndList, WidestFoodNameExtent(m_pFoodDb, *m_wndList, EFoodNameForm::kName) + kNameMargins + 4 +
                                  wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, m_wndList));
  KeepPaneInItsWindow(*m_wndTree);
  KeepPaneInItsWindow(*m_wndList);
  // IsNameCut is false for a row outside the list, so m_rows is indexed only with a valid row, and
  // a name shown whole gets no tip.
  ShowRowTips(m_wndList, [this](int row) { return IsNameCut(row) ? m_rows[static_cast<std::size_t>(row)].text : std::string(); });
  // The column follows the list's width, and the room its rows leave
  // beside a vertical scroll bar (the rows' own window inside the list
  // narrows as the bar comes).
  const auto follow = [this](wxSizeEvent& event) {
    // Skipping lets the control go on to do its own layout for the new size.
    event.Skip();
    FitNameColumnToList();
  };
  m_wndList->Bind(wxEVT_SIZE, follow);
  for (wxWindow* rows : m_wndList->GetChildren()) rows->Bind(wxEVT_SIZE, follow);
  BackupFoodFilter();
  return true;
}

// Returns 0xFFFFFFFF for an invalid node or one without a value, such as the root. That number has
// every bit set, so a bare test of kCustomCategoryBit would accept it; IsCustomCategoryNode
// therefore checks the parent as well.
std::uint32_t CFoodOrganizerDlg::GetNodeValue(const wxTreeItemId& node) const {
  auto* data = node.IsOk() ? dynamic_cast<CNodeValue*>(m_wndTree->GetItemData(node)) : nullptr;
  return data ? data->value : 0xFFFFFFFFu;
}

// The guard to pass before GetNodeValue(node) without its bit is used as an index into
// m_categories. It rejects an invalid node, so results of HitTest and GetSelection can be passed
// straight in.
bool CFoodOrganizerDlg::IsCustomCategoryNode(const wxTreeItemId& node) const {
  return node.IsOk() && m_wndTree->GetItemParent(node) == GetMyFoodNode() &&
         (GetNodeValue(node) & kCustomCategoryBit) != 0;
}

// Group 0 is at index 1, behind My Food. An unknown group gives an invalid id, except that
// 0xFFFFFFFF wraps to index 0 and gives My Food.
wxTreeItemId CFoodOrganizerDlg::GetGroupNode(std::uint32_t group) const {
  return group + 1 < m_groupNodes.size() ? m_groupNodes[group + 1] : wxTreeItemId();
}

// Looks at direct children only, and only at those already added: a branch that has not been
// filled finds nothing.
wxTreeItemId CFoodOrganizerDlg::FindChild(const wxTreeItemId& parent, std::uint32_t value) const {
  wxTreeItemIdValue cookie;
  for (wxTreeItemId child = m_wndTree->GetFirstChild(parent, cookie); child.IsOk();
       child = m_wndTree->GetNextChild(parent, cookie))
    if (GetNodeValue(child) == value) return child;
  return wxTreeItemId();
}

// Turns a record id into its index in m_categories and looks for the node carrying that index. The
// result is invalid if the id is unknown or has no node under My Food.
wxTreeItemId CFoodOrganizerDlg::FindCategoryNode(WORD id) const {
  for (std::size_t i = 0; i < m_categories.size(); ++i)
    if (m_categories[i].Id == id) return FindChild(GetMyFoodNode(), static_cast<std::uint32_t>(i) | kCustomCategoryBit);
  return wxTreeItemId();
}

// --- The tree ------------------------------------------------------------------

void CFoodOrganizerDlg::FillMyFood() {
  const wxTreeItemId myFood = GetMyFoodNode();
  wxWindowUpdateLocker freeze(m_wndTree);
  // Deleting the selected child moves the selection, which would run OnTreeSelection in the middle
  // of the rebuild, with nodes and m_categories out of step.
  m_bSelectNotify = false;
  m_wndTree->DeleteChildren(myFood);
  // The nodes carry indexes into this vector, so it is emptied only after they are gone.
  m_categories.clear();
  if (CZynDatabase* database = GetDiaryDatabase()) {
    CCustomFoodRS rs(*database);
    CTypedName record;
    for (BOOL ok = rs.FindFirstTypedNameByType(kTypeCustomFoodCategory, nullptr, record); ok;
         ok = rs.FindNextTypedName(record))
      if (record.Name_Flags & kNameFlagInUse) m_categories.push_back(record);
  }
  // Sorts a list of indexes rather than m_categories itself, and each node keeps its record's own
  // index. With "Soups" at 0 and "Breads" at 1, the order is 1, 0: Breads is shown first and
  // carries 1 with kCustomCategoryBit.
  std::vector<std::size_t> order(m_categories.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) {
    return CompareNoCase(m_categories[a].Name, m_categories[b].Name) < 0;
  });
  // This value must lack kCustomCategoryBit and be 8 or more; otherwise OnNewFood would read it as
  // a category index or a group number.
  const wxTreeItemId none = m_wndTree->AppendItem(myFood, wxString::FromUTF8(LoadResString(560)), kImageFolder,
                                                  kImageOpenFolder, new CNodeValue(kNoCategoryNode));
  m_wndTree->SetItemTextColour(none, wxColour(128, 128, 128));
  m_wndTree->SetItemState(none, wxTREE_ITEMSTATE_NONE);
  for (std::size_t i : order) {
    const wxTreeItemId node =
        m_wndTree->AppendItem(myFood, wxString::FromUTF8(m_categories[i].Name), kImageFolder, kImageOpenFolder,
                              new CNodeValue(static_cast<std::uint32_t>(i) | kCustomCategoryBit));
    m_wndTree->SetItemBold(node);
    m_wndTree->SetItemState(node, wxTREE_ITEMSTATE_NONE);
  }
  // Bit g of the mask decides whether group g gets a node here: a mask of 5 adds groups 0 and 2.
  // These nodes carry the bare group number, below 8.
  const int mask = GetCustomFoodGroupMask();
  for (std::uint32_t g = 0; g < 8; ++g) {
    if (!(mask & (1 << g))) continue;
    const wxTreeItemId node = m_wndTree->AppendItem(myFood, g_foodGroupShortNames[g], kImageFolder,
                                                    kImageOpenFolder, new CNodeValue(g));
    m_wndTree->SetItemState(node, wxTREE_ITEMSTATE_NONE);
  }
  // Expanding raises the expanding event again, but FillNode finds the children just added and
  // returns, so this does not recurse.
  m_wndTree->Expand(myFood);
  m_bSelectNotify = true;
}

// Fills a branch once, on first opening. Category nodes have a parent other than the root and are
// turned away, so their values are not mistaken for group numbers.
void CFoodOrganizerDlg::FillNode(const wxTreeItemId& node) {
  if (!node.IsOk() || m_wndTree->GetChildrenCount(node, false) > 0) return;
  const std::uint32_t value = GetNodeValue(node);
  if (node == GetMyFoodNode()) {
    FillMyFood();
    return;
  }
  if (m_wndTree->GetItemParent(node) != m_wndTree->GetRootItem() || !m_pFoodDb) return;
  const SFOODGROUP* group = m_pFoodDb->GetGroup(value);
  if (!group) return;
  wxWindowUpdateLocker freeze(m_wndTree);
  // The loop relies on the categories of a group standing together in the table: it starts at the
  // group's first and stops at the first one belonging to another group.
  for (std::uint32_t c = group->FirstCategory(); c < m_pFoodDb->GetCategoryCount(); ++c) {
    const SFOODCATEGORY* category = m_pFoodDb->GetCategory(c);
    if (!category || category->Group() != value) break;
    const wxTreeItemId child = m_wndTree->AppendItem(node, wxString::FromUTF8(m_pFoodDb->GetString(category->NameOffset())),
                                                     kImageFolder, kImageOpenFolder, new CNodeValue(c));
    // The mark is read from the table now, so a branch first opened after its whole group was
    // unchecked shows the state as it stands.
    m_wndTree->SetCheck(child, !IsFoodCategoryHidden(*m_pFoodDb, c));
  }
}

// Rebuilds the list for a node. Root-level nodes leave it empty; a child of My Food lists custom
// foods without check boxes and selects the first; a table category lists built-in foods with
// check boxes. It can be called again for the same node, which callers use to refresh the list
// after a change.
void CFoodOrganizerDlg::OnTreeSelection(const wxTreeItemId& node) {
  ClearList();
  if (!node.IsOk()) return;
  const wxTreeItemId parent = m_wndTree->GetItemParent(node);
  if (parent == m_wndTree->GetRootItem()) {
    UpdateExport();
    return;
  }
  const std::uint32_t value = GetNodeValue(node);
  std::vector<SRow> rows;
  if (parent == GetMyFoodNode()) {
    if (CZynDatabase* database = GetDiaryDatabase()) {
      CCustomFoodRS rs(*database);
      CTypedName food;
      for (BOOL ok = rs.FindFirstTypedNameByType(kTypeCustomFood, nullptr, food); ok; ok = rs.FindNextTypedName(food))
        if (IsCustomFoodInNode(food, value, m_categories)) rows.push_back({food.Name, nullptr, food});
    }
    m_bCustomList = true;
    SetRows(std::move(rows), false);
    if (!m_rows.empty()) SelectRow(0);
  } else if (m_pFoodDb) {
    const SFOODCATEGORY* category = m_pFoodDb->GetCategory(value);
    // A missing category starts the loop at the food count, so it adds no rows. Otherwise the
    // foods of a category stand together, and the loop ends at the first one of another category.
    for (std::uint32_t i = category ? category->FirstFood() : m_pFoodDb->GetFoodCount(); i < m_pFoodDb->GetFoodCount(); ++i) {
      const SFOODENTRY* food = m_pFoodDb->GetFood(i);
      if (!food || food->CategoryIndex() != static_cast<std::int32_t>(value)) break;
      // A table row has a food pointer and an empty custom record; a custom row has a null pointer
      // and a filled record. m_bCustomList tells which kind m_rows holds.
      rows.push_back({Capitalised(m_pFoodDb->GetFoodName(food)), food, CTypedName()});
    }
    m_bCustomList = false;
    SetRows(std::move(rows), true);
  }
  UpdateExport();
}

void CFoodOrganizerDlg::UpdateExport() {
  // Only a custom category has a record to export.
  const bool enable = IsCustomCategoryNode(m_wndTree->GetSelection());
  m_wndExport->Enable(enable);
}

// Carries a check mark down to what the node contains and, when a category is checked, up to its
// group. Unchecking a category leaves its group checked, since other categories in it may still be
// in use.
void CFoodOrganizerDlg::OnTreeCheck(const wxTreeItemId& node) {
  if (!node.IsOk() || !m_pFoodDb) return;
  const bool checked = m_wndTree->GetCheck(node);
  const std::uint32_t value = GetNodeValue(node);
  const wxTreeItemId parent = m_wndTree->GetItemParent(node);
  if (parent == m_wndTree->GetRootItem()) {
    if (node == GetMyFoodNode()) return;
    // Only unchecking a group asks first. The box has already changed by the time this runs, so
    // any answer but yes has to put the mark back.
    if (!checked && ShowMsgBox("Do you want to unselect all categories and food items under that group?",
                               MB_YESNO | MB_ICONQUESTION, kUnselectGroupKey, IDYES) != IDYES) {
      m_wndTree->SetCheck(node, true);
      return;
    }
    SetFoodGroupHidden(*m_pFoodDb, checked ? FALSE : TRUE, value);
    wxTreeItemIdValue cookie;
    // Only branches already filled have children to update; FillNode reads the state for the
    // others when they open.
    for (wxTreeItemId child = m_wndTree->GetFirstChild(node, cookie); child.IsOk();
         child = m_wndTree->GetNextChild(node, cookie)) {
      m_wndTree->SetCheck(child, checked);
      if (child == m_wndTree->GetSelection()) {
        // CheckItem raises the same events as a click. The flag makes OnListCheck ignore them;
        // otherwise each row would be written to the table again and would check its category and
        // group.
        m_bFilling = true;
        for (int row = 0; row < m_wndList->GetItemCount(); ++row) m_wndList->CheckItem(row, checked);
        m_bFilling = false;
      }
    }
    return;
  }
  if (parent == GetMyFoodNode()) return;
  m_bFilling = true;
  SetFoodCategoryHidden(*m_pFoodDb, value, checked ? FALSE : TRUE);
  if (node == m_wndTree->GetSelection())
    for (int row = 0; row < m_wndList->GetItemCount(); ++row) m_wndList->CheckItem(row, checked);
  // A category in use under an unchecked group would contradict the tree, so the group is checked
  // with it.
  if (checked) m_wndTree->SetCheck(parent, true);
  m_bFilling = false;
}

// --- The list ------------------------------------------------------------------

void CFoodOrganizerDlg::ClearList() {
  m_bFilling = true;
  m_wndList->DeleteAllItems();
  m_bFilling = false;
  m_rows.clear();
  m_bCustomList = false;
}

// Sorts the rows without regard to case and shows them, row i being m_rows[i]. Call ClearList
// first, because rows are inserted and old ones are not removed. With check boxes on, each row
// must have its food pointer.
void CFoodOrganizerDlg::SetRows(std::vector<SRow> rows, bool checkBoxes) {
  std::stable_sort(rows.begin(), rows.end(),
                   [](const SRow& a, const SRow& b) { return CompareNoCase(a.text, b.text) < 0; });
  m_rows = std::move(rows);
  m_bFilling = true;
  m_wndList->EnableCheckBoxes(checkBoxes);
  for (std::size_t i = 0; i < m_rows.size(); ++i) {
    m_wndList->InsertItem(static_cast<long>(i), wxString::FromUTF8(m_rows[i].text));
    if (checkBoxes && m_pFoodDb)
      m_wndList->CheckItem(static_cast<long>(i), !IsFoodHidden(*m_pFoodDb, m_rows[i].food->Number()));
  }
  FitNameColumnToList();
  // The fit must be forced: the width is often the same as for the previous list, and
  // FitShownNames would then leave the new names untouched.
  FitShownNames(true);
  m_bFilling = false;
}

// Runs on each size event of the list. The column is set only when its width differs, so a size
// event caused by the change itself finds nothing more to do.
void CFoodOrganizerDlg::FitNameColumnToList() {
  const int width = m_wndList->GetClientSize().x;
  if (width > 0 && m_wndList->GetColumnWidth(0) != width) m_wndList->SetColumnWidth(0, width);
  FitShownNames();
}

// Puts the fitted text in the rows; m_rows keeps the whole names. It does nothing for an unchanged
// width unless again is true, which is needed when names or row texts have changed.
void CFoodOrganizerDlg::FitShownNames(bool again) {
  const int width = m_wndList->GetColumnWidth(0) - kNameMargins;
  // While a label is being edited the rows stay as they are, as new text would overwrite the whole
  // name put there for the edit. m_nShownWidth is not updated either, so a width change is still
  // noticed later.
  if ((width == m_nShownWidth && !again) || m_wndList->GetEditControl() != nullptr) return;
  m_nShownWidth = width;
  std::vector<std::string> names;
  for (const SRow& row : m_rows) names.push_back(row.text);
  const std::vector<std::string> shown = FitFoodNames(names, width, [this](std::string_view text) {
    return m_wndList->GetTextExtent(wxString::FromUTF8(text.data(), text.size())).x;
  });
  // List and m_rows can differ in length for a moment: SetRows inserts row by row, and a scroll
  // bar appearing midway brings a size event here. Writing only changed texts spares needless
  // repainting.
  for (long i = 0; i < static_cast<long>(shown.size()) && i < m_wndList->GetItemCount(); ++i) {
    const wxString text = wxString::FromUTF8(shown[static_cast<std::size_t>(i)]);
    if (m_wndList->GetItemText(i) != text) m_wndList->SetItemText(i, text);
  }
}

bool CFoodOrganizerDlg::IsNameCut(int row) const {
  if (row < 0 || row >= static_cast<int>(m_rows.size()) || row >= m_wndList->GetItemCount()) return false;
  return FromWx(m_wndList->GetItemText(row)) != m_rows[static_cast<std::size_t>(row)].text;
}

int CFoodOrganizerDlg::GetSelectedRow() const {
  return static_cast<int>(m_wndList->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED));
}

void CFoodOrganizerDlg::SelectRow(int row) {
  if (row < 0 || row >= m_wndList->GetItemCount()) return;
  m_wndList->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                          wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
  m_wndList->EnsureVisible(row);
}

// Stores one food's state from its check box. Checking a food also checks its category and group,
// so the tree shows them in use; unchecking leaves both alone.
void CFoodOrganizerDlg::OnListCheck(int row, bool checked) {
  if (m_bFilling || m_bCustomList || row < 0 || row >= static_cast<int>(m_rows.size()) || !m_pFoodDb) return;
  if (checked) {
    const wxTreeItemId category = m_wndTree->GetSelection();
    if (category.IsOk()) {
      m_wndTree->SetCheck(category, true);
      m_wndTree->SetCheck(m_wndTree->GetItemParent(category), true);
    }
  }
  SetFoodHidden(*m_pFoodDb, m_rows[static_cast<std::size_t>(row)].food->Number(), checked ? FALSE : TRUE);
}

// --- Custom foods ----------------------------------------------------------------

void CFoodOrganizerDlg::ShowCustomFood(const CTypedName& food) {
  FillMyFood();
  // The word selects the node: 0xFFFF is no category, 0 means the food belongs to a built-in
  // group, and anything else is a custom category's record id. A food with word 0 and group 2 goes
  // to the node carrying 2.
  const WORD word = GetCustomFoodCategory(food);
  wxTreeItemId node;
  if (word == 0xFFFF)
    node = FindChild(GetMyFoodNode(), kNoCategoryNode);
  else if (word != 0)
    node = FindCategoryNode(word);
  else
    node = FindChild(GetMyFoodNode(), static_cast<std::uint32_t>(GetCustomFoodGroup(food)));
  if (!node.IsOk()) return;
  m_wndTree->SelectItem(node);
  // Called directly as well, because SelectItem reports no change when the node is already
  // selected, and the list would keep its old rows.
  OnTreeSelection(node);
  // Rows are sorted by name, so the food is found by its id; this replaces the selection of the
  // first row made by OnTreeSelection.
  for (std::size_t i = 0; i < m_rows.size(); ++i)
    if (m_rows[i].custom.Id == food.Id) SelectRow(static_cast<int>(i));
}

// Opens the editor with the place the selected node stands for. A custom category passes its
// record id, a group node such as 3 passes group 3 with category 0, and anything else passes
// 0xFFFF for no category.
void CFoodOrganizerDlg::OnNewFood() {
  UINT group = 0;
  UINT category = 0xFFFF;
  const wxTreeItemId node = m_wndTree->GetSelection();
  if (node.IsOk() && m_wndTree->GetItemParent(node) == GetMyFoodNode()) {
    const std::uint32_t value = GetNodeValue(node);
    if (value & kCustomCategoryBit) {
      category = m_categories[value & ~kCustomCategoryBit].Id;
    } else if (value < 8) {
      group = value;
      category = 0;
    }
  }
  CNewFoodItemDlg editor(group, category, this);
  if (m_pDoc) editor.m_pDoc = m_pDoc;
  if (editor.ShowModal() == IDOK) ShowCustomFood(editor.m_food);
}

// Works from the selected row, which may be a built-in or a custom food. The copy is finished
// before the editor opens, so the source row is not needed after that.
void CFoodOrganizerDlg::OnCopyFood() {
  const int row = GetSelectedRow();
  if (row < 0) {
    UiMessageBox("Please select a food item.", MB_OK, "", this);
    return;
  }
  const SRow& source = m_rows[static_cast<std::size_t>(row)];
  CTypedName copy(kTypeCustomFood);
  if (m_bCustomList) {
    copy = source.custom;
    // The copied record brings the original's id along; it is cleared so the copy does not stand
    // for the original record.
    copy.Id = 0;
  } else {
    // Rows that are not custom come from the food table, so both the entry and m_pFoodDb are set
    // here. The new food starts without a category.
    MakeCustomFoodFromFoodEntry(*source.food, m_pFoodDb->GetFoodName(source.food), copy);
    SetCustomFoodCategory(copy, 0, 0xFFFF);
  }
  copy.Name += " - Copy";
  CNewFoodItemDlg editor(static_cast<UINT>(GetCustomFoodGroup(copy)), GetCustomFoodCategory(copy), this);
  if (m_pDoc) editor.m_pDoc = m_pDoc;
  editor.m_food = copy;
  if (editor.ShowModal() == IDOK) ShowCustomFood(editor.m_food);
}

// The editor gets the address of the row's own record, which is valid only until the list is
// refilled. ShowCustomFood refills it, so it is given the editor's m_food instead.
void CFoodOrganizerDlg::OnEditFood(int row) {
  if (!m_bCustomList || row < 0 || row >= static_cast<int>(m_rows.size())) return;
  CNewFoodItemDlg editor(&m_rows[static_cast<std::size_t>(row)].custom, this);
  if (m_pDoc) editor.m_pDoc = m_pDoc;
  if (editor.ShowModal() == IDOK) ShowCustomFood(editor.m_food);
}

// Stores a changed copy and updates the row only when that succeeds, so a failure leaves m_rows as
// the database has it. The row keeps its place; the names are sorted again when the list is next
// filled.
bool CFoodOrganizerDlg::RenameFood(int row, const std::string& name) {
  if (!m_bCustomList || row < 0 || row >= static_cast<int>(m_rows.size())) return false;
  CTypedName food = m_rows[static_cast<std::size_t>(row)].custom;
  food.Name = name;
  CZynDatabase* database = GetDiaryDatabase();
  if (!database || !database->UpdateCustomFood(food)) {
    UiMessageBox("The custom food item could not be updated due to an exepected database error.",
                 MB_OK | MB_ICONERROR, "", this);
    return false;
  }
  m_rows[static_cast<std::size_t>(row)].custom = food;
  m_rows[static_cast<std::size_t>(row)].text = name;
  return true;
}

void CFoodOrganizerDlg::OnDeleteFood(int row) {
  if (!m_bCustomList || row < 0 || row >= static_cast<int>(m_rows.size())) return;
  if (UiMessageBox("Do you want to delete this food item?", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, "",
                   this) != IDYES)
    return;
  CTypedName food = m_rows[static_cast<std::size_t>(row)].custom;
  // A food is deleted by clearing its in-use flag and storing the record; the record itself is not
  // removed.
  food.Name_Flags &= ~kNameFlagInUse;
  CZynDatabase* database = GetDiaryDatabase();
  // A failed store keeps the row: the food is still in the file.
  if (!database || !database->UpdateCustomFood(food)) {
    UiMessageBox("The food item could not be deleted due to an unexpected database error.",
                 MB_OK | MB_ICONERROR, "", this);
    return;
  }
  m_wndList->DeleteItem(row);
  m_rows.erase(m_rows.begin() + row);
  m_nContextRow = -1;
}

// --- Custom categories -------------------------------------------------------------

void CFoodOrganizerDlg::OnNewCategory() {
  CEnterNameDlg prompt(this);
  prompt.m_strKind = "Category";
  if (prompt.ShowModal() != IDOK) return;
  const std::string name = TrimName(prompt.m_strName);
  if (name.empty()) return;
  CTypedName category(kTypeCustomFoodCategory);
  category.Name = name;
  if (!m_pDoc || !AddNewCustomFood(*m_pDoc, category)) {
    UiMessageBox("The category could not be added due to an expected database error.", MB_OK | MB_ICONERROR,
                 "", this);
    return;
  }
  FillMyFood();
  // The lookup relies on AddNewCustomFood having set the id of the new record in category.
  const wxTreeItemId node = FindCategoryNode(category.Id);
  if (node.IsOk()) m_wndTree->SelectItem(node);
}

// Changes the record in m_categories directly and puts the old name back if the store fails. The
// node is not moved; the sort order is renewed by the next FillMyFood.
bool CFoodOrganizerDlg::RenameCategory(const wxTreeItemId& node, const std::string& name) {
  if (!IsCustomCategoryNode(node)) return false;
  CTypedName& category = m_categories[GetNodeValue(node) & ~kCustomCategoryBit];
  const std::string old = category.Name;
  category.Name = name;
  CZynDatabase* database = GetDiaryDatabase();
  if (!database || !database->UpdateCustomFood(category)) {
    category.Name = old;
    UiMessageBox("The category could not be updated due to an exepected database error.", MB_OK | MB_ICONERROR,
                 "", this);
    return false;
  }
  return true;
}

void CFoodOrganizerDlg::OnDeleteCategory(const wxTreeItemId& node) {
  if (!IsCustomCategoryNode(node)) return;
  // The foods to delete are taken from m_rows, which holds those of the selected node, so this
  // category must be selected and listed before the question is asked.
  if (m_wndTree->GetSelection() != node) {
    m_wndTree->SelectItem(node);
    OnTreeSelection(node);
  }
  const bool withFoods = !m_rows.empty();
  if (UiMessageBox(withFoods ? "Do you want to delete this category and all its food items?"
                             : "Do you want to delete this category?",
                   MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, "", this) != IDYES)
    return;
  CTypedName category = m_categories[GetNodeValue(node) & ~kCustomCategoryBit];
  category.Name_Flags &= ~kNameFlagInUse;
  CZynDatabase* database = GetDiaryDatabase();
  bool ok = database != nullptr;
  if (ok) {
    // The category and its foods go together or not at all.
    CDiaryChange change(*database, "DeleteFoodCategory");
    ok = change.IsStarted();
    // After the first failure ok stays false, so the remaining updates and the commit are skipped.
    // The copies are changed and m_rows is not, which leaves the list right if the change fails.
    for (const SRow& row : m_rows) {
      CTypedName food = row.custom;
      food.Name_Flags &= ~kNameFlagInUse;
      ok = ok && database->UpdateCustomFood(food);
    }
    ok = ok && database->UpdateCustomFood(category);
    ok = ok && change.Commit();
  }
  if (!ok) {
    UiMessageBox("The category could not be deleted due to an unexpected database error.", MB_OK | MB_ICONERROR,
                 "", this);
    return;
  }
  // The record is replaced and not erased: the other nodes hold indexes into m_categories, and
  // removing an element would make those behind it name the wrong category.
  m_categories[GetNodeValue(node) & ~kCustomCategoryBit] = category;
  ClearList();
  m_contextNode = wxTreeItemId();
  m_wndTree->Delete(node);
}

// Refuses the category the food is already shown in. The stored copy is not written back to
// m_rows, because selecting the target reads its foods from the database again.
bool CFoodOrganizerDlg::MoveFood(int row, const wxTreeItemId& target) {
  if (!m_bCustomList || row < 0 || row >= static_cast<int>(m_rows.size()) || !IsCustomCategoryNode(target) ||
      target == m_wndTree->GetSelection())
    return false;
  CTypedName food = m_rows[static_cast<std::size_t>(row)].custom;
  SetCustomFoodCategory(food, 0, m_categories[GetNodeValue(target) & ~kCustomCategoryBit].Id);
  CZynDatabase* database = GetDiaryDatabase();
  if (!database || !database->UpdateCustomFood(food)) {
    UiMessageBox("The custom food item could not be updated due to an exepected database error.",
                 MB_OK | MB_ICONERROR, "", this);
    return false;
  }
  m_wndTree->SelectItem(target);
  OnTreeSelection(target);
  return true;
}

// --- Exchange files ------------------------------------------------------------------

void CFoodOrganizerDlg::OnExport() {
  const wxTreeItemId node = m_wndTree->GetSelection();
  if (!IsCustomCategoryNode(node) || !m_pDoc) return;
  if (m_rows.empty()) {
    UiMessageBox("There is no food item in this category. Please select another category.", MB_OK, "", this);
    return;
  }
  std::vector<CTypedName> foods;
  // The export button follows the selected custom category, so m_rows holds exactly that
  // category's foods.
  for (const SRow& row : m_rows) foods.push_back(row.custom);
  // A positive result means success and a negative one failure; 0 ends without a message.
  const int result = Features().ExportFoodCategory(*m_pDoc, m_categories[GetNodeValue(node) & ~kCustomCategoryBit], this, foods);
  if (result > 0)
    UiMessageBox("The food category was successfully exported.", MB_OK | MB_ICONINFORMATION, "", this);
  else if (result < 0)
    UiMessageBox("The food category could not be exported due to an unexpected error.", MB_OK | MB_ICONERROR, "",
                 this);
}

void CFoodOrganizerDlg::OnImport() {
  if (!m_pDoc) return;
  CTypedName category(kTypeCustomFoodCategory);
  const int result = Features().ImportFoodCategory(*m_pDoc, category, this);
  if (result > 0) {
    FillMyFood();
    const wxTreeItemId node = FindCategoryNode(category.Id);
    if (node.IsOk()) {
      m_wndTree->SelectItem(node);
      OnTreeSelection(node);
    }
  } else if (result == -2) {
    UiMessageBox("The food category could not be imported due to some invalid data in the file.",
                 MB_OK | MB_ICONERROR, "", this);
  } else if (result < 0) {
    UiMessageBox("The food category could not be imported due to an unexpected error.", MB_OK | MB_ICONERROR, "",
                 this);
  }
}

// --- Popups, OK and Cancel -------------------------------------------------------------

void CFoodOrganizerDlg::BuildCategoryMenu(wxMenu& menu) {
  menu.Append(kCmdNewCategory, "&New Category");
  menu.AppendSeparator();
  menu.Append(kCmdRenameCategory, "&Rename");
  menu.Append(kCmdDeleteCategory, "&Delete");
  menu.AppendSeparator();
  menu.Append(kCmdExportCategory, "&Export");
  const bool category = m_contextNode.IsOk();
  menu.Enable(kCmdRenameCategory, category);
  menu.Enable(kCmdDeleteCategory, category);
  // Follows the button, so the menu and the side panel agree on when a category can be exported.
  menu.Enable(kCmdExportCategory, category && m_wndExport->IsEnabled());
}

void CFoodOrganizerDlg::BuildFoodMenu(wxMenu& menu) {
  menu.Append(kCmdNewFoodItem, "&New Food Item");
  menu.AppendSeparator();
  menu.Append(kCmdEditFood, "&Edit");
  menu.Append(kCmdRenameFood, "&Rename");
  menu.Append(kCmdDeleteFood, "&Delete");
  const bool row = m_nContextRow >= 0;
  for (int id : {static_cast<int>(kCmdEditFood), static_cast<int>(kCmdRenameFood), static_cast<int>(kCmdDeleteFood)})
    menu.Enable(id, row);
}

// The check boxes have changed the filter already, as they were clicked; what is left is to save
// it.
void CFoodOrganizerDlg::OnOK() {
  if (!SaveFoodFilter())
    UiMessageBox("The food selection could not be saved due to an unexpected database error.",
                 MB_OK | MB_ICONERROR, "", this);
  ClearList();
  CloseDialog(IDOK);
}

// Goes back to the filter backed up in OnInitDialog. Custom foods and categories that were added,
// renamed, moved or deleted meanwhile were stored at the time and stay as they are.
void CFoodOrganizerDlg::OnCancel() {
  RestoreFoodFilter();
  ClearList();
  CloseDialog(IDCANCEL);
}
