/*
 * Lets the user find a food in a two-level tree and a list, give an amount and a unit, and turn
 * them into a meal item. A tree selection fills m_rows and the list, which run parallel row by
 * row; a row selection rebuilds the units and ends in UpdateAmount, which refreshes the cells and
 * the chart. MakeMealItem builds m_item, which add mode sends to m_pSink while the dialog stays
 * open, and edit mode leaves for the caller with IDOK. A negative food number is a custom food in
 * the diary database; other numbers are looked up in the food table.
 */
#include "diet/gui/FoodBrowserDlg.h"

#include <wx/busyinfo.h>
#include <wx/button.h>
#include <wx/menu.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/wupdlock.h>
#include <wx/utils.h>

#include <algorithm>
#include <cctype>

#include "charts/gui/EnergyBreakdownCtrl.h"
#include "controls/ButtonEx.h"
#include "controls/HtmlStatic.h"
#include "controls/HtmlStaticFit.h"
#include "controls/ControlEvents.h"
#include "controls/ListCtrlEx.h"
#include "controls/ReportListExtents.h"
#include "core/system/AppSettings.h"
#include "controls/SeparatorCtrl.h"
#include "controls/TreeFit.h"
#include "core/text/Colors.h"
#include "core/db/DiaryAccess.h"
#include "core/text/NumberHelpers.h"
#include "core/profile/ProfileSettings.h"
#include "core/food/FavoriteFoods.h"
#include "core/food/FoodFilter.h"
#include "core/food/FoodHelpers.h"
#include "core/text/LocaleFormat.h"
#include "core/text/TextHelpers.h"
#include "core/text/Units.h"
#include "core/db/TypedNameRS.h"
#include "core/profile/UserProfile.h"
#include "core/db/ZynDatabase.h"
#include "core/doc/ZynDoc.h"
#include "core/gui/ControlHelpers.h"
#include "core/gui/DataExchange.h"
#include "core/gui/DrawnBitmaps.h"
#include "core/gui/FoodCombos.h"
#include "core/gui/GdiCompat.h"
#include "core/gui/ResourceImages.h"
#include "diet/foods/FoodBrowserRules.h"
#include "diet/foods/FoodDetails.h"
#include "diet/gui/DailyMealDlg.h"
#include "diet/gui/FoodAmountDlg.h"
#include "diet/gui/FoodNameWidth.h"
#include "diet/gui/NewFoodItemDlg.h"
#include "diet/gui/NutrientCellsCtrl.h"
#include "diet/gui/NutritionFactsDlg.h"
#include "diet/gui/FavoriteFoodDlg.h"
#include "diet/gui/SearchFoodDlg.h"
#include "diet/meals/MealEditorSink.h"
#include "platform/UiService.h"
#include "platform/gui/WxText.h"
#include "resources/Resource.h"
#include "resources/StringTable.h"

// The number goes on as a DWORD, so a custom food's negative number arrives with its top bit set.
// Saving is a separate step: the dialog calls SaveFavoriteFoods once, when it closes, if an item
// was built.
void RecordFavoriteFood(LONG foodNumber, bool oneServing) {
  g_favoriteFoods.UseFood(static_cast<DWORD>(foodNumber), oneServing ? TRUE : FALSE);
}

void SaveFavoriteFoods() { g_favoriteFoods.Save(); }

namespace {

// The tree's images: "My Food", one per built-in food group, then the
// folders of the second level.
constexpr int kImageMyFood = 0;
// Build appends the folder bitmaps after the group images, so their indexes start where the group
// images end. This holds as long as the group bitmap yields exactly kFoodGroupImageCount images.
constexpr int kImageFolder = kFoodGroupImageCount;
constexpr int kImageOpenFolder = kFoodGroupImageCount + 1;
// Image 0 belongs to "My Food", so group 0 takes image 1, group 1 image 2 and so on. With N group
// images the last group with its own image is N - 2; group N - 1 and those after it get the folder
// image.
int GroupImage(std::uint32_t group) {
  return group + 1 < static_cast<std::uint32_t>(kFoodGroupImageCount) ? static_cast<int>(group) + 1
                                                                      : kImageFolder;
}

const char kSelectFood[] = "Please select a food item.";
const char kSelectItem[] = "Please select an item.";
const char kSpecifyAmount[] = "Please specify the amount you consumed.";
const char kApplyChanges[] = "Do you want to apply the changes made to this item?";
const char kDeleteFood[] = "%s\n\nAre you sure you want to delete this food item?";
const char kDeleteFoodFailed[] =
    "The food item could not be deleted due to an unexpected database error.";
const char kDeleteCategoryWithFoods[] = "Do you want to delete this category and all its food items?";
const char kDeleteCategory[] = "Do you want to delete this category?";
const char kDeleteCategoryFailed[] =
    "The category could not be deleted due to an unexpected database error.";
const char kRenameCategoryFailed[] =
    "The category could not be updated due to an exepected database error.";

// A tree node's value and its name whole: the item's text may be the name
// cut to the tree's width.
class CNodeValue : public wxTreeItemData {
 public:
  // What value means depends on where the node stands. At the top level it is kMyFoodNode or a
  // group index, under a built-in group a category index. Under "My Food" it is kNoCategoryNode, a
  // custom food group, or an index into m_categories with kCustomCategoryBit set. Code that reads
  // it therefore has to look at the parent node too. The tree owns the object and deletes it with
  // its item.
  CNodeValue(std::uint32_t value, const wxString& name) : value(value), name(FromWx(name)) {}
  std::uint32_t value;
  std::string name;
};

// A built-in food's name as the list shows it: the first letter upper-cased.
std::string ListName(const std::string& name) {
  std::string text = name;
  // The cast to unsigned char is needed because toupper is undefined for a negative char, which
  // bytes above 127 may be.
  if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  return text;
}

// Replaces the first "%s" by plain text substitution, so a percent sign in a food's name is not
// read as a format directive. A pattern without "%s" comes back unchanged.
std::string Format(const char* pattern, const std::string& text) {
  std::string out = pattern;
  const std::size_t at = out.find("%s");
  if (at != std::string::npos) out.replace(at, 2, text);
  return out;
}

// The caption colour of the browser's sections: the theme's mid-tone made
// darker by 128/256.
wxColour SectionColour() {
  COLORREF lighter = 0, darker = 0;
  GetColorShades(&lighter, &darker, GetThemeColor(3029), 128);
  return wxColour(GetRValue(darker), GetGValue(darker), GetBValue(darker));
}

}  // namespace

// Build comes last because it reads m_nMode for the caption of the add button. A food number of 0
// in m_item means that no item is being edited; to open on an item, m_item has to be filled before
// OnInitDialog runs, which tests that number.
CFoodBrowserDlg::CFoodBrowserDlg(int mode, wxWindow* parent)
    : CResizableDialog(IDD, kPlacementKey, parent), m_nMode(mode) {
  m_pDoc = FindDiaryDocument();
  m_pFoodDb = GetFoodDatabase();
  m_item.Reset();
  m_item.DBN_No = 0;
  Build();
}

CFoodBrowserDlg::~CFoodBrowserDlg() {
  // Written under the key and value name that BuildDetailsArea reads, so the next browser opens
  // with the details area as this one left it.
  WriteRegistryDword(OpenAppUserKey(), std::string("Settings\\") + kPlacementKey, "Settings",
                     m_dwDetailsFlags);
  ClearFoodList();
  // The tree outlives the image list member.
  if (m_wndTree != nullptr) m_wndTree->SetImageList(nullptr);
}

void CFoodBrowserDlg::Build() {
  SetTitle("Food Browser");
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* upper = new wxBoxSizer(wxHORIZONTAL);
  m_wndTree = new wxTreeCtrl(this, kIdTree, wxDefaultPosition, wxSize(250, 300),
                             wxTR_HAS_BUTTONS | wxTR_HIDE_ROOT | wxTR_LINES_AT_ROOT |
                                 wxTR_EDIT_LABELS | wxTR_SINGLE | wxBORDER_SUNKEN);
  if (CreateImageListFromBitmap(m_treeImages, 16, 16, LoadBitmapResource(IDB_FOOD_GROUPS))) {
    wxImageList folders(16, 16);
    if (CreateImageListFromBitmap(folders, 16, 16, LoadBitmapResource(IDB_FOOD_FOLDERS)))
      for (int i = 0; i < folders.GetImageCount(); ++i) m_treeImages.Add(folders.GetBitmap(i));
    // SetImageList leaves the ownership with m_treeImages, which is why the destructor has to take
    // the list away from the tree again.
    m_wndTree->SetImageList(&m_treeImages);
  }
  m_wndList = new CListCtrlEx(this, kIdList, wxDefaultPosition, wxSize(250, 300),
                              LVS_REPORT | LVS_OWNERDRAWFIXED | LVS_NOCOLUMNHEADER |
                                  LVS_SINGLESEL | LVS_SHOWSELALWAYS);
  // The 230 pixels are a starting value; FitNameColumnToList replaces them once the list has its
  // names or its size.
  m_wndList->InsertColumn(0, "Item", LVCFMT_LEFT, 230);
  upper->Add(m_wndTree, 1, wxEXPAND | wxRIGHT, 6);
  upper->Add(m_wndList, 1, wxEXPAND | wxRIGHT, 6);
  auto* side = new wxBoxSizer(wxVERTICAL);
  // The button carries wxID_OK but is bound to OnClose, which may first ask what to do with a
  // changed edit.
  side->Add(new wxButton(this, wxID_OK, "Close"), 0, wxEXPAND | wxBOTTOM, 12);
  auto* search = new CButtonEx(this, kIdSearch, "&Search");
  search->SetIconResource(614);
  auto* favorites = new CButtonEx(this, kIdFavorites, "&Favorites");
  favorites->SetIconResource(620);
  side->Add(search, 0, wxEXPAND | wxBOTTOM, 4);
  side->Add(favorites, 0, wxEXPAND | wxBOTTOM, 12);
  auto* newFood = new wxButton(this, kIdNewFood, "&New Food");
  auto* copyFood = new wxButton(this, kIdCopyFood, "&Copy Food");
  m_wndEditFood = new wxButton(this, kIdEditFood, "&Edit Food");
  m_wndDeleteFood = new wxButton(this, kIdDeleteFood, "&Delete Food");
  for (wxWindow* b : std::initializer_list<wxWindow*>{newFood, copyFood, m_wndEditFood, m_wndDeleteFood})
    side->Add(b, 0, wxEXPAND | wxBOTTOM, 4);
  upper->Add(side, 0);
  top->Add(upper, 1, wxEXPAND | wxALL, 8);

  auto* amountLine = new CSeparatorCtrl(this, 1650, "Amount ", wxDefaultPosition, wxSize(200, 16));
  amountLine->SetForegroundColour(SectionColour());
  const wxColour shade = SectionColour();
  amountLine->m_clrLine = RGB(shade.Red(), shade.Green(), shade.Blue());
  top->Add(amountLine, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
  auto* amountRow = new wxBoxSizer(wxHORIZONTAL);
  // The "+" button shows its icon alone (the details area's state).
  auto* details = new CButtonEx(this, kIdDetails, "+", wxDefaultPosition, wxSize(26, 24),
                                BS_ICON | BS_CENTER | BS_VCENTER);
  m_wndDetails = details;
  amountRow->Add(details, 0, wxRIGHT, 4);
  // In the dialog's own text colour: the toolkit's caption colour is a pale
  // grey on GTK, which reads as a disabled label.
  auto* info = new wxStaticText(this, kIdFoodInfo, "Food Information");
  amountRow->Add(info, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 20);
  amountRow->AddStretchSpacer();
  m_wndAmount = new wxComboBox(this, kIdAmount, wxEmptyString, wxDefaultPosition, wxSize(80, -1));
  m_wndUnit = new wxChoice(this, kIdUnit, wxDefaultPosition, wxSize(180, -1));
  // Editing an item of the meal, the button applies the edit and says so.
  m_wndAddToMeal = new CButtonEx(this, kIdAddToMeal, m_nMode == kModeEdit ? "&Update Item" : "&Add to Meal");
  m_wndAddToMeal->SetIcon(LoadIconResource(121, wxSize(22, 22)));
  amountRow->Add(m_wndAmount, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
  amountRow->Add(m_wndUnit, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
  amountRow->Add(m_wndAddToMeal, 0, wxALIGN_CENTER_VERTICAL);
  top->Add(amountRow, 0, wxEXPAND | wxALL, 8);
  // This has to come before the lines below: it reads m_dwDetailsFlags, which the icon and
  // ShowDetailsArea depend on, and creates m_wndNutrientMode, which is bound further down. The
  // sizer is set next because ShowDetailsArea adjusts the window's size only when there is one.
  BuildDetailsArea(top);
  SetSizerAndFit(top);

  // Edit Food and Delete Food serve the custom foods only: the list of a
  // custom-food category turns them on when it has rows.
  copyFood->SetToolTip("Copy the selected food into acustom food.");
  m_wndEditFood->Disable();
  details->SetIconResource(IsDetailsAreaShown() ? 373 : 2136);
  ShowDetailsArea();
  m_wndDeleteFood->Disable();

  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnClose(); }, wxID_OK);
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { OnCancel(); });
  // Escape closes the browser, except while a category's name is being edited. Then the key is
  // passed on, so that it can end the edit instead of the dialog.
  Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
    if (event.GetKeyCode() == WXK_ESCAPE && !m_wndTree->GetEditControl())
      OnCancel();
    else
      event.Skip();
  });
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnAddToMeal(); }, kIdAddToMeal);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnDeleteFood(); }, kIdDeleteFood);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnNewFood(); }, kIdNewFood);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCopyFood(); }, kIdCopyFood);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnEditFood(); }, kIdEditFood);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnDetailsToggle(); }, kIdDetails);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnFacts(); }, kIdFacts);
  m_wndNutrientMode->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnNutrientModeChange(); });
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnSearch(); }, kIdSearch);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnFavorites(); }, kIdFavorites);
  m_wndTree->Bind(wxEVT_TREE_SEL_CHANGED, [this](wxTreeEvent& event) {
    // The flag is tested when the event arrives, not when the deferred call runs, so a selection
    // made by SelectTreeItemQuietly schedules nothing. The work itself waits for CallAfter, since
    // it collapses, fills and selects nodes, which is better done after the tree has finished with
    // its own event.
    if (!m_bTreeNotify) return;
    const wxTreeItemId node = event.GetItem();
    CallAfter([this, node] { OnTreeSelection(node); });
  });
  // Children are created when a branch is first opened. Until then SetItemHasChildren gives the
  // empty node its expand button.
  m_wndTree->Bind(wxEVT_TREE_ITEM_EXPANDING, [this](wxTreeEvent& event) {
    FillTreeNode(event.GetItem(), false);
  });
  // The names are fitted after the opening rather than during it, because FitTreeNames passes over
  // a parent that is not expanded yet.
  m_wndTree->Bind(wxEVT_TREE_ITEM_EXPANDED, [this](wxTreeEvent& event) { FitTreeNames(event.GetItem()); });
  m_wndTree->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
    event.Skip();
    FitOpenTreeNames();
  });
  // The pointer over a name the tree's width cuts shows the whole name.
  m_wndTree->Bind(wxEVT_TREE_ITEM_GETTOOLTIP, [this](wxTreeEvent& event) {
    const wxTreeItemId node = event.GetItem();
    // A text that differs from the name kept in the node's data was cut to the tree's width. For a
    // name shown whole the tip is vetoed.
    if (node.IsOk() && FromWx(m_wndTree->GetItemText(node)) != GetNodeName(node))
      event.SetToolTip(wxString::FromUTF8(GetNodeName(node)));
    else
      event.Veto();
  });
  m_wndTree->Bind(wxEVT_TREE_ITEM_COLLAPSING, [this](wxTreeEvent& event) { OnTreeCollapsing(event.GetItem()); });
  m_wndTree->Bind(wxEVT_TREE_KEY_DOWN, [this](wxTreeEvent& event) {
    if (!OnTreeKey(event.GetKeyCode())) event.Skip();
  });
  // A click on the name of the group that holds the selection (left there
  // by closing the group) chooses the group as a click on another does; the
  // tree itself ignores a click on its selected item.
  m_wndTree->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& event) {
    // Skipped first, so that the tree still does its own handling of the press, such as selecting
    // and opening.
    event.Skip();
    int flags = 0;
    const wxTreeItemId node = m_wndTree->HitTest(event.GetPosition(), flags);
    // The flags limit this to the name and the image, so a press on the expand button does not
    // count. The parent test limits it to top-level nodes: a selected category already has its
    // foods in the list.
    if (node.IsOk() && (flags & (wxTREE_HITTEST_ONITEMLABEL | wxTREE_HITTEST_ONITEMICON)) &&
        node == m_wndTree->GetSelection() && m_wndTree->GetItemParent(node) == m_wndTree->GetRootItem())
      CallAfter([this, node] { OnTreeSelection(node); });
  });
  m_wndTree->Bind(wxEVT_TREE_BEGIN_LABEL_EDIT, [this](wxTreeEvent& event) {
    if (!OnBeginLabelEdit(event.GetItem())) event.Veto();
  });
  m_wndTree->Bind(wxEVT_TREE_END_LABEL_EDIT, [this](wxTreeEvent& event) {
    if (!OnEndLabelEdit(event.GetItem(), event.GetLabel(), event.IsEditCancelled())) event.Veto();
  });
  // A name the list's width cuts ends in "..." (the row's text is as
  // FitShownNames made it, the name whole is what the cell holds); the
  // pointer over it shows the whole name.
  SetReportCellHook(m_wndList, {[this](int row, int) {
                                  // The first of four callbacks: the width a row needs to show its
                                  // name whole, which is the text plus the two 6-pixel margins, or
                                  // -1 for a row out of range. The others give the whole name,
                                  // whether the column is narrower than the names need, and the
                                  // text for a cut name's tip.
                                  return row >= 0 && row < GetRowCount()
                                             ? 12 + m_wndList->TextWidth(m_rows[static_cast<std::size_t>(row)].name)
                                             : -1;
                                },
                                [this](int row, int) {
                                  return row >= 0 && row < GetRowCount() ? m_rows[static_cast<std::size_t>(row)].name
                                                                         : std::string();
                                },
                                [this](int) { return m_wndList->GetColumnWidth(0) < m_nNamesWidth; },
                                [this](int row, int) { return IsNameCut(row) ? m_rows[static_cast<std::size_t>(row)].name : std::string(); }});
  m_wndList->Bind(wxEVT_MOTION, [this](wxMouseEvent& event) {
    event.Skip();
    const int row = m_wndList->HitTest(event.GetPosition());
    const wxString tip = IsNameCut(row) ? wxString::FromUTF8(m_rows[static_cast<std::size_t>(row)].name) : wxString();
    // The event comes with each small movement; leaving early when the tip is unchanged avoids
    // setting the same tip again and again.
    if (tip == m_wndList->GetToolTipText()) return;
    if (tip.empty())
      m_wndList->UnsetToolTip();
    else
      m_wndList->SetToolTip(tip);
  });
  m_wndList->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
    event.Skip();
    FitNameColumnToList();
  });
  m_wndList->Bind(EVT_ZOLM_LIST_ITEMSELECTED, [this](CListViewEvent& event) {
    // Reached when the user selects a row. SelectRow switches this notification off and calls
    // ShowFoodInfo itself.
    if (event.iItem >= 0) ShowFoodInfo(event.iItem);
  });
  m_wndList->Bind(EVT_ZOLM_LIST_DBLCLK, [this](CListViewEvent& event) {
    if (event.iItem < 0) return;  // empty space adds nothing
    // The order of the tests matters: MakeMealItem has to succeed before m_item is sent, so a
    // refused amount adds nothing.
    if (m_nMode == kModeAdd && MakeMealItem() && m_pSink) m_pSink->AddMealItem(m_item);
  });
  // Picking an amount from the drop-down and typing one are different events, and both have to
  // bring the cells and the chart up to date. UpdateAmount reads the controls afresh, so it does
  // not matter which of the three called it.
  m_wndAmount->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) { UpdateAmount(); });
  m_wndAmount->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { UpdateAmount(); });
  m_wndUnit->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { UpdateAmount(); });
  Bind(wxEVT_CONTEXT_MENU, &CFoodBrowserDlg::OnContextMenu, this);
  // The menu's commands find their target by the keyboard focus. OnContextMenu sets the focus to
  // the tree or the list before it opens the menu for this reason.
  BindCommand(kCmdEdit, [this](wxCommandEvent&) {
    if (FindFocus() == m_wndTree && m_wndTree->GetSelection().IsOk())
      m_wndTree->EditLabel(m_wndTree->GetSelection());
    else if (FindFocus() == m_wndList)
      OnEditFood();
  });
  // Unlike Edit, this command goes to the category whenever the list does not have the focus.
  // OnDeleteCategory checks for itself that a custom category is selected and otherwise does
  // nothing.
  BindCommand(kCmdDelete, [this](wxCommandEvent&) {
    if (FindFocus() == m_wndList)
      OnDeleteFood();
    else
      OnDeleteCategory();
  });
}

void CFoodBrowserDlg::RunInitDialog() {
  CResizableDialog::RunInitDialog();
  // Wholly on the work area, also where the placement stored at an earlier
  // closing reaches past its edge (the details area once grew the window
  // down past the screen's foot, and it was stored there).
  const wxRect rect = GetRect();
  // The base class has run by now, so the rectangle is the one the window would open at; it is
  // moved only if the work area requires another position.
  const wxPoint at = OntoWorkArea(rect.GetPosition(), rect.GetSize(), WorkAreaOfWindow(*this));
  if (at != rect.GetPosition()) Move(at);
}

// Builds the top level of the tree, sizes the two panes, fills the amount and unit boxes and then
// chooses what to show first: the food of m_item if it has one, else the profile's last food, else
// the first branch of "My Food".
bool CFoodBrowserDlg::OnInitDialog() {
  CResizableDialog::OnInitDialog();

  // The top level: "My Food", then the groups of the food table.
  const wxTreeItemId root = m_wndTree->AddRoot("");
  m_groupNodes.clear();
  const wxString myFoodName = wxString::FromUTF8(LoadResString(IDS_MY_FOOD));
  // "My Food" has to be the first entry of m_groupNodes and the groups have to follow in table
  // order. GetGroupNode finds group g at index g + 1, and many tests compare a parent with
  // m_groupNodes[0].
  m_groupNodes.push_back(m_wndTree->AppendItem(root, myFoodName, kImageMyFood, kImageMyFood,
                                               new CNodeValue(kMyFoodNode, myFoodName)));
  m_wndTree->SetItemBold(m_groupNodes[0]);
  m_wndTree->SetItemHasChildren(m_groupNodes[0]);
  if (m_pFoodDb) {
    // Only the groups themselves are created here; their categories follow when a group is opened
    // or a food in it is selected.
    for (std::uint32_t g = 0; g < m_pFoodDb->GetGroupCount(); ++g) {
      const wxString name = wxString::FromUTF8(GetFoodGroupName(*m_pFoodDb, m_pFoodDb->GetGroup(g)));
      const wxTreeItemId node =
          m_wndTree->AppendItem(root, name, GroupImage(g), GroupImage(g), new CNodeValue(g, name));
      m_wndTree->SetItemHasChildren(node);
      m_groupNodes.push_back(node);
    }
  }
  // The groups' names whole beside the list, and the list as wide as the
  // food table's names (with the room a row takes beside its name, the
  // list's border and its scroll bar), as far as the screen lets the window
  // grow: the list gets the width its names need, the tree a share. From
  // here on the window keeps the width it opens at or the user gives it:
  // the opened branches scroll in the tree, and the list ends the names it
  // cuts in "...".
  WidenTreeToItems(*m_wndTree);
  // The 20 pixels are the same allowance that FitListToNames adds to the widest name, so a list
  // opened at this width has room for its column.
  OpenWideForPane(*m_wndList, WidestFoodNameExtent(m_pFoodDb, *m_wndList, EFoodNameForm::kName) + 20 + 4 +
                                  wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, m_wndList));
  KeepPaneInItsWindow(*m_wndTree);
  KeepPaneInItsWindow(*m_wndList);

  FillServingQuantityCombo(*m_wndAmount);
  FitAmountBox(*m_wndAmount);
  m_wndUnit->Append("serving");
  SetComboItemData(*m_wndUnit, 0, kServingUnitServing);
  FillServingUnitCombo(false, *m_wndUnit);

  if (m_item.DBN_No != 0) {
    // SelectFood comes first because showing the food rebuilds the unit list. The item's own unit
    // can be looked up only in that new list.
    SelectFood(m_item.DBN_No);
    RunDataExchange(this, false, [&](CDataExchange& dx) {
      float quantity = m_item.Serv_Qty;
      DDX_QuantityFloat(quantity, dx, kIdAmount, 0.0f);
    });
    const int unit = FindComboItemData(0, *m_wndUnit, m_item.Serv_Unit);
    // A unit the food does not offer leaves the choice that RebuildUnits made.
    if (unit != wxNOT_FOUND) m_wndUnit->SetSelection(unit);
    // Taken after the quantity has been written to the box. Taken earlier, it would differ from
    // the box's text and an untouched item would count as changed in IsEditChanged.
    m_openedAmount = m_wndAmount->GetValue();
    UpdateAmount();
  } else {
    // The amount and the unit are chosen before SelectFood, which reads both when it shows the
    // food's values.
    m_wndAmount->SetSelection(3);
    m_wndUnit->SetSelection(0);
    const std::int32_t last = g_currentProfile.LastFoodItem;
    // A last food of 0, or one that SelectFood cannot show, falls back to "My Food" opened on its
    // first child.
    if (last == 0 || !SelectFood(last)) FillTreeNode(m_groupNodes[0], true);
  }
  m_wndList->SetFocus();
  return false;
}

// Returns an invalid id for an unknown group, which the caller has to test. With "My Food" and
// three groups the vector holds four nodes: group 2 is at index 3, and group 3 is out of range.
wxTreeItemId CFoodBrowserDlg::GetGroupNode(std::uint32_t group) const {
  return group + 1 < m_groupNodes.size() ? m_groupNodes[group + 1] : wxTreeItemId();
}

// A node without data gives 0, which is also the value of the first group and the first category.
// A result of 0 is therefore no proof that the node exists.
std::uint32_t CFoodBrowserDlg::GetNodeValue(const wxTreeItemId& node) const {
  auto* data = node.IsOk() ? dynamic_cast<CNodeValue*>(m_wndTree->GetItemData(node)) : nullptr;
  return data ? data->value : 0;
}

// Selects a node without the list being refilled by the notification; a caller that wants the
// node's foods calls FillFoodList itself. The flag goes back to its earlier value rather than to
// true, so a call made while notifications are off leaves them off.
void CFoodBrowserDlg::SelectTreeItemQuietly(const wxTreeItemId& node) {
  const bool notify = m_bTreeNotify;
  m_bTreeNotify = false;
  m_wndTree->SelectItem(node);
  m_wndTree->EnsureVisible(node);
  m_bTreeNotify = notify;
}

// --- The tree -----------------------------------------------------------------

wxTreeItemId CFoodBrowserDlg::InsertCategoryNode(const wxTreeItemId& after,
                                                 const CTypedName& category) {
  // The record is stored first and its index taken afterwards: with three categories already
  // there, the new one gets index 3 and the node value 3 | kCustomCategoryBit. Deleting a
  // category's node does not remove its entry from m_categories, so the indexes held by the other
  // nodes stay right.
  m_categories.push_back(category);
  const auto value = static_cast<std::uint32_t>(m_categories.size() - 1) | kCustomCategoryBit;
  const wxTreeItemId myFood = m_groupNodes[0];
  const wxString text = wxString::FromUTF8(category.Name);
  // An invalid "after" means that no child comes before the new category, so it goes to the front
  // of the branch.
  const wxTreeItemId node =
      after.IsOk() ? m_wndTree->InsertItem(myFood, after, text, kImageFolder, kImageOpenFolder, new CNodeValue(value, text))
                   : m_wndTree->PrependItem(myFood, text, kImageFolder, kImageOpenFolder, new CNodeValue(value, text));
  m_wndTree->SetItemBold(node);
  return node;
}

// Creates a node's children the first time it is needed; a branch that has children is not read
// again. With selectFirstChild it also closes the other groups, opens this one and selects its
// first child, whose notification fills the list. If there is no child, the list is emptied and
// the food controls are disabled.
void CFoodBrowserDlg::FillTreeNode(const wxTreeItemId& node, bool selectFirstChild) {
  if (!node.IsOk()) return;
  const std::uint32_t value = GetNodeValue(node);
  bool created = false;
  if (m_wndTree->GetChildrenCount(node, false) == 0) {
    wxWindowUpdateLocker freeze(m_wndTree);
    if (value == kMyFoodNode) {
      wxBusyCursor wait;
      CZynDatabase* database = GetDiaryDatabase();
      if (database) {
        CCustomFoodRS rs(*database);
        CTypedName category(kTypeCustomFoodCategory);
        for (BOOL found = rs.FindFirstTypedNameByType(kTypeCustomFoodCategory, nullptr, category); found;
             found = rs.FindNextTypedName(category)) {
          // A deleted category keeps its record with this flag cleared, as OnDeleteCategory writes
          // it, so such records have to be passed over.
          if ((category.Name_Flags & kNameFlagInUse) == 0) continue;
          // Alphabetical among the categories.
          wxTreeItemId after;
          wxTreeItemIdValue cookie;
          // At this point the branch holds custom categories and nothing else, already in order.
          // The loop leaves "after" at the last name that does not sort behind the new one. With
          // Apple and Soup present, Bread stops at Soup and goes behind Apple, while a name before
          // Apple leaves "after" invalid and goes first.
          for (wxTreeItemId child = m_wndTree->GetFirstChild(node, cookie); child.IsOk();
               child = m_wndTree->GetNextChild(node, cookie)) {
            if (CompareNoCase(GetNodeName(child), category.Name) > 0) break;
            after = child;
          }
          InsertCategoryNode(after, category);
        }
        rs.Close();
      }
      // Bits 0 to 7 of the mask stand for the groups 0 to 7 and bit 8 for the node of foods
      // without a category. A mask of 0x105 gives that node first, then groups 0 and 2.
      // SelectCustomFood relies on the groups coming in ascending order behind the custom
      // categories.
      const int mask = GetCustomFoodGroupMask();
      if (mask & 0x100) {
        const wxString noneName = wxString::FromUTF8(LoadResString(560));
        const wxTreeItemId none = m_wndTree->AppendItem(node, noneName, kImageFolder, kImageOpenFolder,
                                                        new CNodeValue(kNoCategoryNode, noneName));
        m_wndTree->SetItemTextColour(none, wxColour(128, 128, 128));
      }
      for (std::uint32_t g = 0; g < 8; ++g)
        if (mask & (1 << g))
          m_wndTree->AppendItem(node, g_customFoodGroupNames[g], kImageFolder, kImageOpenFolder,
                                new CNodeValue(g, g_customFoodGroupNames[g]));
    } else if (m_pFoodDb) {
      const SFOODGROUP* group = m_pFoodDb->GetGroup(value);
      // A group's categories lie together in the table, so the loop starts at the group's first
      // and ends at the first that belongs to another group. A missing group starts the loop at
      // the category count, and nothing is added.
      for (std::uint32_t c = group ? group->FirstCategory() : m_pFoodDb->GetCategoryCount();
           c < m_pFoodDb->GetCategoryCount(); ++c) {
        const SFOODCATEGORY* category = m_pFoodDb->GetCategory(c);
        if (!category || category->Group() != value) break;
        // Hidden categories are skipped, not taken as the end: visible ones of the same group may
        // follow.
        if (IsFoodCategoryHidden(*m_pFoodDb, c)) continue;
        const wxString name = wxString::FromUTF8(GetFoodGroupName(*m_pFoodDb, category));
        m_wndTree->AppendItem(node, name, kImageFolder, kImageOpenFolder, new CNodeValue(c, name));
      }
    }
    created = true;
    // A branch that is still empty after the reading loses its expand button, as there is nothing
    // to open.
    if (m_wndTree->GetChildrenCount(node, false) == 0) m_wndTree->SetItemHasChildren(node, false);
  }
  if (selectFirstChild) {
    wxTreeItemIdValue cookie;
    const wxTreeItemId first = m_wndTree->GetFirstChild(node, cookie);
    if (first.IsOk()) {
      CollapseTreeRoots(*m_wndTree);
      // Expanding calls this method again through the tree's expanding event. The children exist
      // by then, so that inner call adds nothing.
      m_wndTree->Expand(node);
      m_wndTree->SelectItem(first);  // notified: fills the list
    } else {
      ClearFoodList();
      ShowFoodPanes(false);
    }
  }
  if (created || selectFirstChild) m_wndTree->Refresh();
}

// Gives the name whole. Comparing and sorting have to use it instead of the item's text, which may
// have been shortened.
std::string CFoodBrowserDlg::GetNodeName(const wxTreeItemId& node) const {
  auto* data = node.IsOk() ? dynamic_cast<CNodeValue*>(m_wndTree->GetItemData(node)) : nullptr;
  return data ? data->name : std::string();
}

void CFoodBrowserDlg::FitTreeNames(const wxTreeItemId& parent) {
  // The children's positions are measured below, so the branch has to be open. While a name is
  // being edited the texts are left alone; OnEndLabelEdit asks for the fitting again when the edit
  // is over.
  if (!parent.IsOk() || !m_wndTree->IsExpanded(parent) || m_wndTree->GetEditControl() != nullptr) return;
  std::vector<wxTreeItemId> nodes;
  wxTreeItemIdValue cookie;
  for (wxTreeItemId child = m_wndTree->GetFirstChild(parent, cookie); child.IsOk();
       child = m_wndTree->GetNextChild(parent, cookie))
    nodes.push_back(child);
  if (nodes.empty()) return;
  // The tree places its items when idle; asking its best size places them now.
  m_wndTree->InvalidateBestSize();
  m_wndTree->GetBestSize();
  const wxSize client = m_wndTree->GetClientSize();
  // The room for the names: the tree's width, less the scroll bar the
  // branch will bring where its items run past the tree's foot.
  int right = client.x - 4;
  wxRect last;
  // The positions are converted to unscrolled ones, so the result does not depend on how far the
  // tree happens to be scrolled.
  if (m_wndTree->GetBoundingRect(nodes.back(), last) &&
      m_wndTree->CalcUnscrolledPosition(last.GetBottomLeft()).y > client.y)
    right -= wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, m_wndTree);
  // A bold item's name is wider: a branch with one is measured bold.
  bool bold = false;
  std::vector<std::string> names;
  std::vector<int> widths;
  for (const wxTreeItemId& node : nodes) {
    names.push_back(GetNodeName(node));
    wxRect text;
    const int left = m_wndTree->GetBoundingRect(node, text, true)
                         ? m_wndTree->CalcUnscrolledPosition(text.GetTopLeft()).x
                         : 0;
    // A name may start beyond the right edge in a very narrow tree; the width then is 1 instead of
    // a negative number. In a tree 250 pixels wide without a scroll bar, right is 246, and a name
    // starting at 40 gets 206.
    widths.push_back(std::max(1, right - left));
    bold = bold || m_wndTree->IsBold(node);
  }
  wxFont font = m_wndTree->GetFont();
  if (bold) font.MakeBold();
  // The branch's names are fitted together, each with its own width, because how one name is cut
  // depends on the others that would look the same. The text is measured in the same font for all,
  // bold if the branch has a bold item.
  const std::vector<std::string> shown = FitFoodNames(names, widths, [this, &font](std::string_view text) {
    int width = 0;
    m_wndTree->GetTextExtent(wxString::FromUTF8(std::string(text)), &width, nullptr, nullptr, nullptr, &font);
    return width;
  });
  // Only texts that differ are set, which spares the tree needless drawing. The whole names stay
  // in the nodes' data, so a tree made wider later can show them again.
  for (std::size_t i = 0; i < nodes.size() && i < shown.size(); ++i)
    if (FromWx(m_wndTree->GetItemText(nodes[i])) != shown[i])
      m_wndTree->SetItemText(nodes[i], wxString::FromUTF8(shown[i]));
}

void CFoodBrowserDlg::FitOpenTreeNames() {
  for (const wxTreeItemId& group : m_groupNodes) FitTreeNames(group);
}

// A node with a parent other than the root is a category, and its foods go into the list with the
// first one selected. A group has no foods of its own: it is opened on its first category, whose
// selection then comes back here.
void CFoodBrowserDlg::OnTreeSelection(const wxTreeItemId& node) {
  if (!node.IsOk()) return;
  const wxTreeItemId parent = m_wndTree->GetItemParent(node);
  if (parent.IsOk() && parent != m_wndTree->GetRootItem()) {
    FillFoodList(node, true);
  } else {
    CollapseTreeRoots(*m_wndTree);
    FillTreeNode(node, true);
  }
}

void CFoodBrowserDlg::OnTreeCollapsing(const wxTreeItemId& node) {
  // The tree moves a selection hidden by the closing onto the closed node,
  // later, when it is idle, and notified as though the user had chosen it:
  // the group would open again on its first category, and that category's
  // first food would replace the food shown (and the item being edited).
  // The selection goes there now, quietly; the list keeps its foods.
  const wxTreeItemId selected = m_wndTree->GetSelection();
  if (!node.IsOk() || !selected.IsOk() || selected == node) return;
  // Walks up from the selected item. The selection is moved only if the closing node is among its
  // ancestors; closing another branch leaves it where it is.
  for (wxTreeItemId up = m_wndTree->GetItemParent(selected); up.IsOk(); up = m_wndTree->GetItemParent(up)) {
    if (up == node) {
      SelectTreeItemQuietly(node);
      return;
    }
  }
}

// Returns true if the key is used up; the caller passes the event on only for false. Left is used
// up in all cases, even with nothing selected or on a closed group, so that the tree's own
// handling of it does not run. Going up to the group is done quietly, and the list keeps its
// foods.
bool CFoodBrowserDlg::OnTreeKey(int keyCode) {
  if (keyCode != WXK_LEFT && keyCode != WXK_NUMPAD_LEFT) return false;
  // Left closes an open group and goes from a category to its group, as in
  // other trees; the tree's own Left would choose the group before it,
  // which opens that one.
  const wxTreeItemId node = m_wndTree->GetSelection();
  if (!node.IsOk()) return true;
  const wxTreeItemId parent = m_wndTree->GetItemParent(node);
  if (parent.IsOk() && parent != m_wndTree->GetRootItem())
    SelectTreeItemQuietly(parent);
  else if (m_wndTree->IsExpanded(node))
    m_wndTree->Collapse(node);
  return true;
}

// --- The food list ------------------------------------------------------------

void CFoodBrowserDlg::ClearFoodList() {
  // The control and m_rows are emptied together, because a row number is used as an index into
  // both.
  if (m_wndList) m_wndList->DeleteAllItems();
  m_rows.clear();
}

// Puts the entries into m_rows and the list in the same sorted order, so that list row i is
// m_rows[i]; the row lookups in this class depend on that. The sort ignores case, and being stable
// it keeps foods of equal name in the order they were read.
void CFoodBrowserDlg::SetRows(std::vector<CFoodEntry> rows) {
  wxWindowUpdateLocker freeze(m_wndList);
  ClearFoodList();
  std::stable_sort(rows.begin(), rows.end(), [](const CFoodEntry& a, const CFoodEntry& b) {
    return CompareNoCase(a.name, b.name) < 0;
  });
  m_rows = std::move(rows);
  for (std::size_t i = 0; i < m_rows.size(); ++i) m_wndList->InsertItem(static_cast<int>(i), m_rows[i].name);
  // Makes FitShownNames run even if the column keeps its width. Otherwise it would take the new
  // names for already fitted and leave them uncut.
  m_nShownWidth = -1;
  if (!m_rows.empty()) FitListToNames();
}

void CFoodBrowserDlg::FitListToNames() {
  int widest = 0;
  for (const CFoodEntry& row : m_rows)
    widest = std::max(widest, m_wndList->GetTextExtent(wxString::FromUTF8(row.name)).x);
  // The column width at which no name is cut: a widest name of 180 pixels gives 200. The size
  // handler compares against it later without measuring the names again.
  m_nNamesWidth = widest + 20;
  FitNameColumnToList();
}

void CFoodBrowserDlg::FitNameColumnToList() {
  const int pane = m_wndList->GetRowAreaRect().width;
  // The column takes the smaller of the list's width and the names' width. If the names need 200
  // pixels, a list of 150 gives a column of 150 and a list of 300 one of 200. A list that has no
  // width yet gets the names' width.
  const int width = pane > 0 && pane < m_nNamesWidth ? pane : m_nNamesWidth;
  if (width > 0 && width != m_wndList->GetColumnWidth(0)) m_wndList->SetColumnWidth(0, width);
  // Called even when the column has not changed, since the rows may be new.
  FitShownNames();
}

void CFoodBrowserDlg::FitShownNames() {
  // The cell's text lies between 6-pixel margins (CListCtrlEx).
  const int width = m_wndList->GetColumnWidth(0) - 12;
  // The same width means that the texts are fitted already, which keeps repeated size events
  // cheap. Code that changes the rows has to set m_nShownWidth to -1 first.
  if (width == m_nShownWidth || m_rows.empty()) return;
  m_nShownWidth = width;
  std::vector<std::string> names;
  for (const CFoodEntry& row : m_rows) names.push_back(row.name);
  const std::vector<std::string> shown =
      FitFoodNames(names, width, [this](std::string_view text) { return m_wndList->TextWidth(std::string(text)); });
  // The shortened text goes into the list's cell and not into m_rows. The whole names are
  // therefore still there when the column gets wider, and IsNameCut can compare the two.
  for (int i = 0; i < static_cast<int>(shown.size()) && i < m_wndList->GetItemCount(); ++i)
    if (m_wndList->GetItemText(i, 0) != shown[static_cast<std::size_t>(i)])
      m_wndList->SetItemText(i, 0, shown[static_cast<std::size_t>(i)]);
}

// A row out of range counts as not cut, so the result of a hit test can be passed in without a
// check, also when it is -1 for empty space.
bool CFoodBrowserDlg::IsNameCut(int row) const {
  return row >= 0 && row < GetRowCount() &&
         m_wndList->GetItemText(row, 0) != m_rows[static_cast<std::size_t>(row)].name;
}

// Reads the custom foods of the diary and keeps those that belong to the node's value;
// m_categories is passed along because such a value may be an index into it. Without a database
// the list is simply emptied and the result is 0.
int CFoodBrowserDlg::FillCustomFoodList(std::uint32_t value) {
  std::vector<CFoodEntry> rows;
  CZynDatabase* database = GetDiaryDatabase();
  if (database) {
    wxBusyCursor wait;
    CCustomFoodRS rs(*database);
    CTypedName food(kTypeCustomFood);
    for (BOOL found = rs.FindFirstTypedNameByType(kTypeCustomFood, nullptr, food); found;
         found = rs.FindNextTypedName(food)) {
      if (!IsCustomFoodInNode(food, value, m_categories)) continue;
      CFoodEntry entry;
      MakeFoodEntryFromCustomFood(food, entry);
      rows.push_back(std::move(entry));
    }
    rs.Close();
  }
  SetRows(std::move(rows));
  // Counted from m_rows, as the local vector has been moved from.
  return static_cast<int>(m_rows.size());
}

// Fills the list for a category node and returns the number of rows. The parent decides how the
// node's value is read: under "My Food" it selects custom foods, elsewhere it is an index into the
// table's categories. Edit and Delete are enabled only in the first case, and only if there are
// rows.
int CFoodBrowserDlg::FillFoodList(const wxTreeItemId& node, bool selectFirstRow) {
  const wxTreeItemId parent = m_wndTree->GetItemParent(node);
  const std::uint32_t value = GetNodeValue(node);
  ClearFoodList();
  if (GetNodeValue(parent) == kMyFoodNode && parent == m_groupNodes[0]) {
    const int rows = FillCustomFoodList(value);
    m_wndDeleteFood->Enable(rows > 0);
    m_wndEditFood->Enable(rows > 0);
    ShowFoodPanes(rows > 0);
    if (rows > 0 && selectFirstRow) SelectRow(0);
    return rows;
  }
  std::vector<CFoodEntry> rows;
  if (m_pFoodDb) {
    const SFOODCATEGORY* category = m_pFoodDb->GetCategory(value);
    // As with the categories of a group, a category's foods lie together in the table, so the
    // first food of another category ends the loop. If the category is missing, the loop starts at
    // the food count and the list stays empty.
    for (std::uint32_t i = category ? category->FirstFood() : m_pFoodDb->GetFoodCount();
         i < m_pFoodDb->GetFoodCount(); ++i) {
      const SFOODENTRY* food = m_pFoodDb->GetFood(i);
      if (!food || food->CategoryIndex() != static_cast<std::int32_t>(value)) break;
      if (IsFoodHidden(*m_pFoodDb, food->Number())) continue;
      CFoodEntry entry;
      entry.record = *food;
      // The entry's name is the capitalised form for the list. DisplayName goes back to the table
      // when the name is wanted elsewhere.
      entry.name = ListName(m_pFoodDb->GetFoodName(food));
      rows.push_back(std::move(entry));
    }
  }
  SetRows(std::move(rows));
  m_wndDeleteFood->Disable();
  m_wndEditFood->Disable();
  ShowFoodPanes(!m_rows.empty());
  if (!m_rows.empty() && selectFirstRow) SelectRow(0);
  return static_cast<int>(m_rows.size());
}

// Gives -1 when no row is selected, which callers test before they use the result as an index into
// m_rows.
int CFoodBrowserDlg::GetSelectedRow() const {
  return m_wndList->GetNextItem(-1, LVNI_SELECTED);
}

void CFoodBrowserDlg::SelectRow(int row) {
  // Shown once, here, whether or not the row was selected before.
  m_wndList->m_bNotifySelect = FALSE;
  m_wndList->SelectSingleItem(row);
  m_wndList->m_bNotifySelect = TRUE;
  m_wndList->EnsureVisible(row, false);
  ShowFoodInfo(row);
}

// Shows a food by its number: opens its branch, fills the list and selects its row. FALSE means
// that the food could not be shown, and OnInitDialog then falls back to "My Food". The tree may
// already have been changed by that time, as groups are closed and filled on the way.
BOOL CFoodBrowserDlg::SelectFood(std::int32_t foodNumber) {
  if (foodNumber < 0) {
    CZynDatabase* database = GetDiaryDatabase();
    if (!database) return FALSE;
    CCustomFoodRS rs(*database);
    CTypedName food(kTypeCustomFood);
    if (!rs.FindExactTypedName(CustomFoodId(foodNumber), kTypeCustomFood, food)) return FALSE;
    CTypedName category(kTypeCustomFoodCategory);
    category.Id = GetCustomFoodCategory(food);
    // Neither value names a category record: 0 files the food under one of the fixed groups and
    // 0xFFFF under no category. The group is then kept in the upper half of Name_Data; group 3
    // gives 0x00030000.
    if (category.Id == 0 || category.Id == 0xFFFF) {
      category.Name_Data = static_cast<LONG>(static_cast<std::uint32_t>(GetCustomFoodGroup(food)) << 16);
    } else if (!rs.FindExactTypedName(category.Id, kTypeCustomFoodCategory, category)) {
      category.Id = 0;
    }
    rs.Close();
    SelectCustomFood(food, category);
    return TRUE;
  }
  if (!m_pFoodDb) return FALSE;
  const SFOODENTRY* food = m_pFoodDb->FindFood(foodNumber);
  if (!food) return FALSE;
  // Asking for a hidden food makes it visible again. If it stayed hidden, FillFoodList would leave
  // it out and the search for its row below would fail.
  if (IsFoodHidden(*m_pFoodDb, foodNumber)) SetFoodHidden(*m_pFoodDb, foodNumber, FALSE);
  const SFOODCATEGORY* category = m_pFoodDb->GetCategory(static_cast<std::uint32_t>(food->CategoryIndex()));
  if (!category) return FALSE;
  const wxTreeItemId group = GetGroupNode(category->Group());
  if (!group.IsOk()) return FALSE;
  CollapseTreeRoots(*m_wndTree);
  // The branch is filled without choosing its first child, as the wanted category is looked up
  // next. A hidden category has no node, and the method then returns FALSE.
  FillTreeNode(group, false);
  wxTreeItemIdValue cookie;
  wxTreeItemId node;
  for (wxTreeItemId child = m_wndTree->GetFirstChild(group, cookie); child.IsOk();
       child = m_wndTree->GetNextChild(group, cookie))
    if (GetNodeValue(child) == static_cast<std::uint32_t>(food->CategoryIndex())) node = child;
  if (!node.IsOk()) return FALSE;
  m_wndTree->Expand(group);
  // Selected quietly and filled here at once, with no row chosen. A notified selection would fill
  // the list later and put the category's first food in place of the wanted one.
  SelectTreeItemQuietly(node);
  FillFoodList(node, false);
  for (int row = 0; row < GetRowCount(); ++row) {
    if (m_rows[static_cast<std::size_t>(row)].record.Number() == foodNumber) {
      SelectRow(row);
      return TRUE;
    }
  }
  return FALSE;
}

// Finds the node a custom food belongs under, or creates it, then selects the node and the food's
// row. There are three cases by the food's category: 0xFFFF is the node for foods without one,
// another value but 0 is a custom category, and 0 is one of the fixed groups.
void CFoodBrowserDlg::SelectCustomFood(const CTypedName& food, const CTypedName& category) {
  const wxTreeItemId myFood = m_groupNodes[0];
  // A selected category is raised to its group, so top is a top-level node; with nothing selected
  // it is "My Food".
  wxTreeItemId top = m_wndTree->GetSelection();
  if (top.IsOk() && m_wndTree->GetItemParent(top) != m_wndTree->GetRootItem())
    top = m_wndTree->GetItemParent(top);
  if (!top.IsOk()) top = myFood;
  if (top != myFood || m_wndTree->GetChildrenCount(myFood, false) == 0) FillTreeNode(myFood, false);

  const WORD k = GetCustomFoodCategory(food);
  wxTreeItemId node;
  wxTreeItemId last;  // the last child passed
  wxTreeItemIdValue cookie;
  if (k == 0xFFFF) {
    for (wxTreeItemId child = m_wndTree->GetFirstChild(myFood, cookie); child.IsOk();
         child = m_wndTree->GetNextChild(myFood, cookie))
      if (GetNodeValue(child) == kNoCategoryNode) node = child;
    // The node is created on filling only when the mask asks for it, so a food filed there since
    // then may need it now. It may stand at the front of the branch, which is why both loops below
    // step over it.
    if (!node.IsOk()) {
      const wxString noneName = wxString::FromUTF8(LoadResString(560));
      node = m_wndTree->PrependItem(myFood, noneName, kImageFolder, kImageOpenFolder,
                                    new CNodeValue(kNoCategoryNode, noneName));
      m_wndTree->SetItemTextColour(node, wxColour(128, 128, 128));
    }
  } else if (k != 0) {
    // Looks for the category's node and also for the place of a new one. The walk ends at the
    // matching id, at the first name that sorts later, or at the first fixed group. With Apple and
    // Soup in the branch, a new Bread makes Apple the last child passed, stops at Soup and is
    // inserted behind Apple.
    for (wxTreeItemId child = m_wndTree->GetFirstChild(myFood, cookie); child.IsOk();
         child = m_wndTree->GetNextChild(myFood, cookie)) {
      const std::uint32_t value = GetNodeValue(child);
      // Tested before the category bit, so that this node neither ends the walk nor has its value
      // used as an index.
      if (value == kNoCategoryNode) {
        last = child;
        continue;
      }
      if (!(value & kCustomCategoryBit)) break;
      const CTypedName& shown = m_categories[value & ~kCustomCategoryBit];
      if (shown.Id == k) {
        node = child;
        break;
      }
      if (CompareNoCase(shown.Name, category.Name) > 0) break;
      last = child;
    }
    if (!node.IsOk()) node = InsertCategoryNode(last, category);
  } else {
    const auto group = static_cast<std::uint32_t>(GetCustomFoodGroup(food));
    // The fixed groups stand in ascending order behind the categories. With groups 1 and 5
    // present, a food of group 3 passes 1, stops at 5 and gets its new node between them.
    for (wxTreeItemId child = m_wndTree->GetFirstChild(myFood, cookie); child.IsOk();
         child = m_wndTree->GetNextChild(myFood, cookie)) {
      const std::uint32_t value = GetNodeValue(child);
      if (value == kNoCategoryNode || (value & kCustomCategoryBit)) {
        last = child;
        continue;
      }
      if (value == group) {
        node = child;
        break;
      }
      if (value > group) break;
      last = child;
    }
    if (!node.IsOk()) {
      // Names exist for the groups 0 to 7; a higher number gets an empty text instead of reading
      // past the array.
      const wxString text = group < 8 ? g_customFoodGroupNames[group] : "";
      node = last.IsOk()
                 ? m_wndTree->InsertItem(myFood, last, text, kImageFolder, kImageOpenFolder, new CNodeValue(group, text))
                 : m_wndTree->PrependItem(myFood, text, kImageFolder, kImageOpenFolder, new CNodeValue(group, text));
    }
  }
  m_wndTree->Expand(myFood);
  // Needed beside the expanded event: a branch that was already open does not send one, yet a node
  // with an uncut name may just have been inserted.
  FitTreeNames(myFood);
  SelectTreeItemQuietly(node);
  FillFoodList(node, false);
  const LONG number = CustomFoodNumber(food.Id);
  for (int row = 0; row < GetRowCount(); ++row) {
    if (m_rows[static_cast<std::size_t>(row)].record.Number() == number) {
      SelectRow(row);
      return;
    }
  }
  // A food the list did not take (not in use): shown all the same.
  CFoodEntry entry;
  MakeFoodEntryFromCustomFood(food, entry);
  m_rows.push_back(entry);
  m_wndList->InsertItem(static_cast<int>(m_rows.size() - 1), entry.name);
  m_nShownWidth = -1;
  FitListToNames();
  // FillFoodList has disabled the controls if it found no food at all, and now there is a row. The
  // added entry stands at the end, after the sorted names, in m_rows as in the list.
  ShowFoodPanes(true);
  SelectRow(static_cast<int>(m_rows.size() - 1));
}

// --- Details: the unit list and the amount -------------------------------------

void CFoodBrowserDlg::ShowFoodPanes(bool show) {
  // These three controls are of use only with a food, so callers pass whether the list has rows.
  m_wndAmount->Enable(show);
  m_wndUnit->Enable(show);
  m_wndAddToMeal->Enable(show);
  // The details show only while their area is open; without a food they
  // stay in place, empty, so the layout does not jump.
  const bool details = IsDetailsAreaShown();
  for (wxWindow* w : std::initializer_list<wxWindow*>{m_wndInfo, m_wndNutrients, m_wndNutrientMode,
                                                       m_wndEnergy})
    w->Show(details);
  if (!show) {
    m_wndInfo->SetLabel(wxEmptyString);
    m_wndNutrients->SetCells({});
  }
  if (GetSizer() != nullptr) Layout();
}

// Bit 0 alone holds the state. OnDetailsToggle flips just this bit, so other bits read from the
// registry are written back as they were.
bool CFoodBrowserDlg::IsDetailsAreaShown() const { return (m_dwDetailsFlags & 1) != 0; }

void CFoodBrowserDlg::ShowDetailsArea() {
  const bool show = IsDetailsAreaShown();
  wxSizer* sizer = GetSizer();
  const wxSize before = sizer != nullptr ? sizer->GetMinSize() : wxDefaultSize;
  for (wxWindow* w : m_detailsArea) w->Show(show);
  if (sizer == nullptr) return;
  // The window keeps its width, and its least width unless the area needs
  // more; its height follows the area. Neither grows past the work area of
  // its screen: the sizer's least width holds the panes' shares of the
  // width, the list's by the width its names need (OpenWideForPane), which
  // can be more than the screen has; the window that grew to it hid its
  // buttons past the screen's right edge. Grown at the foot of the screen,
  // the window moves up onto it.
  const wxSize need = sizer->GetMinSize();
  // The frame and the title bar are taken off the work area, because the sizes below are those of
  // the client area.
  const wxSize room = WorkAreaOfWindow(*this).GetSize() - (GetSize() - GetClientSize());
  wxSize least = GetMinClientSize();
  // Compares the sizer's need before and after the change. If the least width is 600 and the need
  // grows from 580 to 640, the new least width is 660; if the need shrinks, the 600 stay. A
  // negative value means that no least width was set yet.
  least.x = least.x < 0 ? need.x : least.x + std::max(0, need.x - before.x);
  least.y = need.y;
  least.DecTo(room);
  SetMinClientSize(least);
  // The width is the current one, raised to the least width and limited to the screen. The height
  // is set outright, so closing the area makes the window lower again.
  SetClientSize(wxSize(std::min(std::max(GetClientSize().x, least.x), room.x), least.y));
  Layout();
  KeepOnWorkArea(*this);
}

void CFoodBrowserDlg::BuildDetailsArea(wxSizer* top) {
  // The default of 0 leaves the area closed until the user opens it for the first time.
  m_dwDetailsFlags = ReadRegistryDword(OpenAppUserKey(), std::string("Settings\\") + kPlacementKey,
                                       "Settings", 0);
  const wxColour shade = SectionColour();
  // Makes a section heading and enters it in m_detailsArea, so that ShowDetailsArea shows and
  // hides it with the controls added at the end of this method.
  auto caption = [this, &shade](int id, const char* text) {
    auto* line = new CSeparatorCtrl(this, id, text, wxDefaultPosition, wxSize(200, 16));
    line->SetForegroundColour(shade);
    line->m_clrLine = RGB(shade.Red(), shade.Green(), shade.Blue());
    m_detailsArea.push_back(line);
    return line;
  };
  auto* area = new wxBoxSizer(wxHORIZONTAL);
  auto* left = new wxBoxSizer(wxVERTICAL);
  left->Add(caption(1651, "Food Item "), 0, wxEXPAND | wxBOTTOM, 4);
  m_wndInfo = new CHtmlStatic(this, kIdInfoText, wxEmptyString, wxDefaultPosition, wxSize(250, 70));
  m_wndInfo->SetBackgroundColour(wxColour(255, 255, 192));
  m_wndInfo->m_clrBack = RGB(255, 255, 192);
  // Four lines of its font at least: a food's name wraps to up to three at
  // the window's least width, above its serving line.
  m_wndInfo->SetMinSize(wxSize(250, std::max(70, GetHtmlLinesHeight(*m_wndInfo, 4))));
  left->Add(m_wndInfo, 0, wxEXPAND | wxBOTTOM, 6);
  left->Add(caption(1653, "Nutrients "), 0, wxEXPAND | wxBOTTOM, 4);
  m_wndNutrients = new CNutrientCellsCtrl(this, kIdNutrientList, wxSize(250, 76));
  left->Add(m_wndNutrients, 0, wxEXPAND);
  area->Add(left, 1, wxEXPAND | wxRIGHT, 8);

  auto* right = new wxBoxSizer(wxVERTICAL);
  right->Add(caption(1652, "Energy Summary "), 0, wxEXPAND | wxBOTTOM, 4);
  m_wndEnergy = new CEnergyBreakdownCtrl(this, kIdEnergyChart, wxDefaultPosition, wxSize(250, 110));
  m_wndEnergy->SetLabel("Energy Breakdown");
  right->Add(m_wndEnergy, 1, wxEXPAND | wxBOTTOM, 6);
  auto* modeRow = new wxBoxSizer(wxHORIZONTAL);
  m_wndNutrientMode = new wxChoice(this, kIdNutrientMode);
  m_wndNutrientMode->Append("mg/g");
  m_wndNutrientMode->Append("%");
  // The mode is also the index in the choice: 0 for "mg/g" and 1 for "%". FillNutrientCells and
  // RunFoodEditor depend on this order of the two entries.
  m_nNutrientMode = g_nutrientsInPercent != 0 ? 1 : 0;
  m_wndNutrientMode->SetSelection(m_nNutrientMode);
  modeRow->Add(m_wndNutrientMode, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
  m_wndFacts = new CButtonEx(this, kIdFacts, "Facts");
  m_wndFacts->SetIconResource(452);
  modeRow->Add(m_wndFacts, 0, wxALIGN_CENTER_VERTICAL);
  right->Add(modeRow, 0);
  area->Add(right, 1, wxEXPAND);
  top->Add(area, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
  for (wxWindow* w : std::initializer_list<wxWindow*>{m_wndInfo, m_wndNutrients, m_wndEnergy,
                                                       m_wndNutrientMode})
    m_detailsArea.push_back(w);
}

// Fills the unit list for a food and keeps the user's unit where it can. The unit is remembered by
// its data value and not by its index, since the lists of two foods may differ. If the new list
// lacks it, the first entry is chosen.
void CFoodBrowserDlg::RebuildUnits(const CFoodEntry& food) {
  int remembered = 0;
  const int selection = m_wndUnit->GetSelection();
  if (selection != wxNOT_FOUND)
    remembered = static_cast<int>(GetComboItemData(*m_wndUnit, static_cast<unsigned>(selection)));
  if (remembered < 0) remembered = 0;  // a measure of the previous food
  m_wndUnit->Clear();
  bool standard = false;
  // Without the food table the list still offers servings, so that an amount can be given.
  const std::vector<SFoodUnitChoice> choices =
      m_pFoodDb ? GetFoodUnitChoices(*m_pFoodDb, food, &standard)
                : std::vector<SFoodUnitChoice>{{"serving", 0}};
  for (const SFoodUnitChoice& choice : choices) {
    const int index = m_wndUnit->Append(wxString::FromUTF8(choice.text));
    SetComboItemData(*m_wndUnit, static_cast<unsigned>(index), choice.unit);
  }
  if (standard) FillServingUnitCombo(false, *m_wndUnit);
  const int found = FindComboItemData(0, *m_wndUnit, remembered);
  m_wndUnit->SetSelection(found == wxNOT_FOUND ? 0 : found);
}

// A food that the table does not contain, such as a custom one, keeps the name of its row.
std::string CFoodBrowserDlg::DisplayName(const CFoodEntry& food) const {
  // The list shows built-in names capitalised: the name comes from the table.
  const SFOODENTRY* inTable = m_pFoodDb ? m_pFoodDb->FindFood(food.record.Number()) : nullptr;
  return inTable ? m_pFoodDb->GetFoodDisplayName(inTable) : food.name;
}

// Shows a row's food in all parts of the details; a negative row means the selected one. The food
// also becomes the profile's last food, on which the browser opens next time. The units have to be
// rebuilt before the amount is worked out, because UpdateAmount reads the chosen unit.
void CFoodBrowserDlg::ShowFoodInfo(int row) {
  if (row < 0) row = GetSelectedRow();
  if (row < 0 || row >= GetRowCount()) return;
  const CFoodEntry& food = m_rows[static_cast<std::size_t>(row)];
  g_currentProfile.LastFoodItem = food.record.Number();

  std::string header;
  // The top bit is the sign of the number, so this picks the custom foods. Their header is the
  // text of their notes, with the white space collapsed; if the record is not found, the header
  // stays empty.
  if (static_cast<std::uint32_t>(food.record.Number()) & 0x80000000u) {
    CZynDatabase* database = GetDiaryDatabase();
    CTypedName custom(kTypeCustomFood);
    if (database) {
      CCustomFoodRS rs(*database);
      if (rs.FindExactTypedName(CustomFoodId(food.record.Number()), kTypeCustomFood, custom))
        header = CollapseWhitespace(custom.Notes);
    }
  } else {
    header = DisplayName(food);
  }
  const bool kilojoules = g_currentProfile.EnergyUnit == 1;
  // The serving line is always about one serving. The amount and the unit the user chose affect
  // the cells and the chart, which UpdateAmount fills.
  const int energy = RoundFloatToInt(GetServingEnergy(kServingUnitServing, nullptr, &food.record, 1.0f));
  const std::string measure = m_pFoodDb ? m_pFoodDb->GetServingMeasureText(&food.record) : "";
  const std::string line = FormatServingLine(food.record, measure, energy, kilojoules ? "kJ" : "cal",
                                             g_currentProfile.PrefUnits == 1);
  m_wndInfo->SetLabel(wxString::FromUTF8(FormatFoodInfoMarkup(header, line)));

  RebuildUnits(food);
  float shownEnergy = 0.0f;
  // The value itself is not used. Passing the pointer makes UpdateAmount leave out its redraw, so
  // that the chart is drawn once, below, with its new caption.
  UpdateAmount(&shownEnergy, nullptr);
  m_wndEnergy->m_caption = GetFoodDietWarning(GetDietPlan().nDietType, food.record);
  m_wndEnergy->Redraw();
}

// Works out the values for the amount and the unit now in the controls. It runs while the user is
// still typing, so it shows no message. With no row selected it takes the first; with an empty
// list it returns and leaves the outputs as they were.
void CFoodBrowserDlg::UpdateAmount(float* energyOut, float* gramsOut) {
  int row = GetSelectedRow();
  if (row < 0) row = 0;
  if (row >= GetRowCount()) return;
  float amount = 0.0f;
  RunDataExchange(this, true,
                  [&](CDataExchange& dx) { DDX_QuantityFloat(amount, dx, kIdAmount, 0.0f); });
  const int selection = m_wndUnit->GetSelection();
  const int unit = selection == wxNOT_FOUND
                       ? -1
                       : static_cast<int>(GetComboItemData(*m_wndUnit, static_cast<unsigned>(selection)));
  // A copy: the row may go when the list is refilled.
  m_currentFood = m_rows[static_cast<std::size_t>(row)];
  // These fields are what OnFacts shows, so the label agrees with the amount last worked out here,
  // even after the list has been refilled.
  m_currentName = DisplayName(m_currentFood);
  m_currentAmount = amount;
  m_currentUnit = unit;
  m_bHasCurrent = true;

  const SFOODENTRY& food = m_currentFood.record;
  // Grams are the common basis for the cells and the shares, whatever unit was chosen.
  const float grams = ConvertServingToGrams(&food, unit, amount);
  if (energyOut) *energyOut = GetServingEnergy(unit, nullptr, &food, amount);
  if (gramsOut) *gramsOut = grams;
  FillNutrientCells(food, grams);

  // The chart shows the item "Add to Meal" makes of this amount as the meal
  // editor shows it: its whole kcal (the chart converts them to the unit),
  // its points, and the shares of the grams in the cells at 4, 4 and 9 kcal
  // a gram, not the food table's own factors.
  CMealItem item;
  item.SetFromFood(unit, food, amount);
  float values[kMealNutrientCount] = {};
  GetFoodNutrients(values, food, grams);
  // For 10 g of carbohydrate, 5 g of protein and 4 g of fat the energies are 40, 20 and 36 kcal,
  // so fat has 36 parts of 96.
  const SMacroShares shares =
      CalcMacroShares(values[kNutrientCarbs], values[kNutrientProtein], values[kNutrientFat]);
  const BOOL kcal = g_currentProfile.EnergyUnit == 0 ? TRUE : FALSE;
  // With points turned off in the profile, -1 is passed in place of a number.
  const int shownPoints = g_currentProfile.UsePoints ? item.Points : -1;
  m_wndEnergy->SetNutrientPercents(kcal, shownPoints, static_cast<float>(item.Calories), shares.carbs,
                                   shares.protein, shares.fat);
  // A caller that asked for a value does its own redraw, as ShowFoodInfo does.
  if (!energyOut && !gramsOut) m_wndEnergy->Redraw();
}

// The nutrient values are taken for the given grams, so the cells follow the amount. The profile's
// preference is handed on together with the display mode, where 1 stands for percent.
void CFoodBrowserDlg::FillNutrientCells(const SFOODENTRY& food, float grams) {
  float values[kMealNutrientCount] = {};
  GetFoodNutrients(values, food, grams);
  m_wndNutrients->SetCells(MakeNutrientCells(values, g_currentProfile.PrefNutrients, m_nNutrientMode == 1));
}

// Choosing the mode already shown does nothing. The global value is changed along with the member
// because RunFoodEditor compares the two and the next browser starts from it.
void CFoodBrowserDlg::OnNutrientModeChange() {
  const int selection = m_wndNutrientMode->GetSelection();
  if (selection == wxNOT_FOUND || selection == m_nNutrientMode) return;
  m_nNutrientMode = selection;
  g_nutrientsInPercent = selection == 1 ? 1 : 0;
  UpdateAmount();
}

void CFoodBrowserDlg::OnDetailsToggle() {
  // Flipped first, as the icon and both calls below read the new state.
  m_dwDetailsFlags ^= 1;
  m_wndDetails->SetIconResource(IsDetailsAreaShown() ? 373 : 2136);
  ShowFoodPanes(GetRowCount() > 0);
  ShowDetailsArea();
}

void CFoodBrowserDlg::OnFacts() {
  // Set by UpdateAmount when it first meets a food; before that there is nothing to put on the
  // label.
  if (!m_bHasCurrent) return;
  // The label works on its own copy of the food: the row may be gone.
  CNutritionFactsDlg facts(m_currentName, m_currentFood.record, m_currentAmount, m_currentUnit, this);
  facts.ShowModal();
}

// --- Adding and closing ---------------------------------------------------------

BOOL CFoodBrowserDlg::MakeMealItem() {
  // Builds m_item from the selected row, the amount and the unit. On a refusal the user gets a
  // message and m_item stays as it was, so callers may use the item only after TRUE.
  const int row = GetSelectedRow();
  if (row < 0) {
    UiMessageBox(kSelectFood, MB_OK, "", this);
    return FALSE;
  }
  float amount = 0.0f;
  RunDataExchange(this, true,
                  [&](CDataExchange& dx) { DDX_QuantityFloat(amount, dx, kIdAmount, 0.0f); });
  // The negated test refuses 0, negative amounts and NaN.
  if (!(amount > 0.0f)) {
    UiMessageBox(kSpecifyAmount, MB_OK, "", this);
    return FALSE;
  }
  const int selection = m_wndUnit->GetSelection();
  const int unit = selection == wxNOT_FOUND
                       ? -1
                       : static_cast<int>(GetComboItemData(*m_wndUnit, static_cast<unsigned>(selection)));
  const CFoodEntry& food = m_rows[static_cast<std::size_t>(row)];
  MakeMealItemFromFood(food, amount, unit, m_item);
  // The second argument is true only for exactly one serving, unit 0 being servings. Two servings,
  // or 1 in another unit, are recorded as not being one serving.
  RecordFavoriteFood(food.record.Number(), amount == 1.0f && unit == 0);
  // Remembered so that ApplyEdit or OnCancel saves the favourites once at the end instead of after
  // each food.
  m_bItemAdded = true;
  return TRUE;
}

// In edit mode the button applies the edit and closes. In add mode the item goes to the meal
// editor and the browser stays open for more foods. In other modes the button does nothing.
void CFoodBrowserDlg::OnAddToMeal() {
  if (m_nMode == kModeEdit) {
    ApplyEdit();  // the edited item applied, as the button says
    return;
  }
  if (m_nMode != kModeAdd) return;
  // Tested here before MakeMealItem does it, so this button asks for an item in its own words.
  if (GetSelectedRow() < 0) {
    UiMessageBox(kSelectItem, MB_OK, "", this);
    return;
  }
  if (MakeMealItem() && m_pSink) m_pSink->AddMealItem(m_item);
}

// Tells OnClose whether something would be lost: another food, another unit or another text in the
// amount box. With no row selected the answer is true, as the item's food is then no longer the
// one shown. Outside edit mode it is always false.
bool CFoodBrowserDlg::IsEditChanged() const {
  if (m_nMode != kModeEdit) return false;
  const int row = GetSelectedRow();
  if (row < 0) return true;
  const int selection = m_wndUnit->GetSelection();
  const int unit = selection == wxNOT_FOUND
                       ? -1
                       : static_cast<int>(GetComboItemData(*m_wndUnit, static_cast<unsigned>(selection)));
  // The amount as the box showed it on opening: what the user typed since
  // is compared, not a value read back from it.
  return m_rows[static_cast<std::size_t>(row)].record.Number() != m_item.DBN_No || unit != m_item.Serv_Unit ||
         m_wndAmount->GetValue() != m_openedAmount;
}

// The ordinary way out with IDOK. Only edit mode builds the item here, and if that is refused the
// dialog stays open with the user's input. In the other modes it just saves the favourites, if an
// item was added, and closes.
void CFoodBrowserDlg::ApplyEdit() {
  if (m_nMode == kModeEdit && !MakeMealItem()) return;
  if (m_bItemAdded) SaveFavoriteFoods();
  CloseDialog(IDOK);
}

void CFoodBrowserDlg::OnClose() {
  // Editing an item, "Update Item" applies the edit; "Close" backs out of
  // it unless the user says to keep it.
  if (IsEditChanged()) {
    // Cancel matches neither answer, so the dialog stays open and the edit goes on.
    const int answer = UiMessageBox(kApplyChanges, MB_YESNOCANCEL | MB_ICONQUESTION, "", this);
    if (answer == IDYES) ApplyEdit();
    if (answer == IDNO) OnCancel();
    return;
  }
  // Reached outside edit mode and for an item left unchanged, which is built once more from the
  // same controls.
  ApplyEdit();
}

void CFoodBrowserDlg::OnCancel() {
  // Items added before the closing are already in the meal and are not taken back, so their use is
  // saved here too.
  if (m_bItemAdded) SaveFavoriteFoods();
  CloseDialog(IDCANCEL);
}

// --- Search and favourites ----------------------------------------------------------

void CFoodBrowserDlg::OnSearch() {
  CSearchFoodDlg search(0, this);
  // A number of 0 means that no food was chosen.
  if (search.ShowModal() == IDOK && search.m_nFoodNumber != 0) SelectFood(search.m_nFoodNumber);
}

// Opened in mode 0, the dialog returns the chosen number as a DWORD. The cast back to a signed
// number makes one with the top bit set negative again, which is how SelectFood knows a custom
// food.
void CFoodBrowserDlg::OnFavorites() {
  CFavoriteFoodDlg favorites(0, this);
  if (favorites.ShowModal() == IDOK && favorites.m_nFoodNumber != 0)
    SelectFood(static_cast<std::int32_t>(favorites.m_nFoodNumber));
}

// --- The custom food editor ---------------------------------------------------------

void CFoodBrowserDlg::RunFoodEditor(CNewFoodItemDlg& editor) {
  // The common end of creating, copying and editing a food: runs the editor, takes over what it
  // changed and shows the result.
  if (m_pDoc) editor.m_pDoc = m_pDoc;
  const int stored = editor.ShowModal();
  // The editor may have changed the display mode.
  if ((g_nutrientsInPercent != 0 ? 1 : 0) != m_nNutrientMode) {
    m_nNutrientMode = g_nutrientsInPercent != 0 ? 1 : 0;
    m_wndNutrientMode->SetSelection(m_nNutrientMode);
    UpdateAmount();
  }
  // Uses the id in the editor's record after it was stored. Selecting the food reads the branch's
  // foods from the database again, so a new name or another category shows at once.
  if (stored == IDOK) SelectFood(CustomFoodNumber(editor.m_food.Id));
}

// Prepares the editor with the place chosen in the tree. A custom category passes its id; a fixed
// group passes its number and category 0. Anywhere else the start values stay: group 0 and 0xFFFF
// for no category.
void CFoodBrowserDlg::OnNewFood() {
  UINT group = 0;
  UINT category = 0xFFFF;
  const wxTreeItemId node = m_wndTree->GetSelection();
  if (node.IsOk() && m_wndTree->GetItemParent(node) == m_groupNodes[0]) {
    const std::uint32_t value = GetNodeValue(node);
    if (value & kCustomCategoryBit)
      category = m_categories[value & ~kCustomCategoryBit].Id;
    else if (value < 8) {
      group = value;
      category = 0;
    }
  }
  CNewFoodItemDlg editor(group, category, this);
  RunFoodEditor(editor);
}

// Opens the editor on a copy of the selected food. A custom food is copied from its database
// record, with all that the record holds; a food of the table is converted into a custom food
// first. Nothing is stored here; that is left to the editor.
void CFoodBrowserDlg::OnCopyFood() {
  const int row = GetSelectedRow();
  if (row < 0) {
    UiMessageBox(kSelectFood, MB_OK, "", this);
    return;
  }
  const CFoodEntry& food = m_rows[static_cast<std::size_t>(row)];
  CNewFoodItemDlg editor(0, 0xFFFF, this);
  if (food.record.Number() < 0 && !m_pFoodDb->FindFood(food.record.Number())) {
    CZynDatabase* database = GetDiaryDatabase();
    CCustomFoodRS rs(*database);
    if (!database || !rs.FindExactTypedName(CustomFoodId(food.record.Number()), kTypeCustomFood, editor.m_food))
      return;
    rs.Close();
    // The copy must not keep the id of the food it was read from, or it would still be tied to
    // that record.
    editor.m_food.Id = 0;
    editor.m_food.Name += " - Copy";
  } else {
    const SFOODENTRY* inTable = m_pFoodDb ? m_pFoodDb->FindFood(food.record.Number()) : nullptr;
    MakeCustomFoodFromFoodEntry(food.record, (inTable ? m_pFoodDb->GetFoodName(inTable) : food.name) + " - Copy",
                                editor.m_food);
    // Keeps the lower 16 bits and sets the upper 16 to 0xFFFF: 0x00030012 becomes 0xFFFF0012.
    editor.m_food.Name_Data_Ex = static_cast<LONG>((static_cast<DWORD>(editor.m_food.Name_Data_Ex) & 0xFFFF) |
                                                   0xFFFF0000u);
  }
  RunFoodEditor(editor);
}

// Only custom foods can be edited; a food found in the table is left alone without a message. The
// editor gets the record as the database holds it now, not the entry in the list.
void CFoodBrowserDlg::OnEditFood() {
  const int row = GetSelectedRow();
  if (row < 0) return;
  const LONG number = m_rows[static_cast<std::size_t>(row)].record.Number();
  CZynDatabase* database = GetDiaryDatabase();
  if (!database || (m_pFoodDb && m_pFoodDb->FindFood(number))) return;
  CTypedName food(kTypeCustomFood);
  {
    // The block ends the life of the record set before the editor opens and works with the
    // database itself.
    CCustomFoodRS rs(*database);
    if (!rs.FindExactTypedName(CustomFoodId(number), kTypeCustomFood, food)) return;
  }
  CNewFoodItemDlg editor(&food, this);
  RunFoodEditor(editor);
}

// --- Custom foods and categories --------------------------------------------------

void CFoodBrowserDlg::OnDeleteFood() {
  const int row = GetSelectedRow();
  // The menu's Delete command comes here as well, so the state of the button is checked too and
  // not just the selection.
  if (row < 0 || !m_wndDeleteFood->IsEnabled()) return;
  // A copy, so that the food stays the same while the question is on the screen.
  const CFoodEntry food = m_rows[static_cast<std::size_t>(row)];
  if (food.record.Number() >= 0) return;
  if (UiMessageBox(Format(kDeleteFood, food.name), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, "", this) != IDYES)
    return;
  CZynDatabase* database = GetDiaryDatabase();
  if (!database || !database->DeleteCustomFood(CustomFoodId(food.record.Number()))) {
    UiMessageBox(kDeleteFoodFailed, MB_OK | MB_ICONERROR, "", this);
    return;
  }
  // The row goes from the list and from m_rows together, and only after the database has deleted
  // the food, so the two keep matching and a failure changes nothing on the screen.
  m_wndList->DeleteItem(row);
  m_rows.erase(m_rows.begin() + row);
  if (m_rows.empty()) {
    m_wndEditFood->Disable();
    m_wndDeleteFood->Disable();
    ShowFoodPanes(false);
  } else {
    SelectRow(0);
  }
}

void CFoodBrowserDlg::OnDeleteCategory() {
  const wxTreeItemId node = m_wndTree->GetSelection();
  const std::uint32_t value = GetNodeValue(node);
  // The value of a node is meaningful as an index only under "My Food" and with the bit set, so
  // all of this is checked before m_categories is read.
  if (!node.IsOk() || !(value & kCustomCategoryBit) ||
      m_wndTree->GetItemParent(node) != m_groupNodes[0])
    return;
  // The list shows the foods of the selected category, so m_rows decides which question is asked
  // and which foods are deleted below.
  const bool withFoods = !m_rows.empty();
  if (UiMessageBox(withFoods ? kDeleteCategoryWithFoods : kDeleteCategory,
                   MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, "", this) != IDYES)
    return;
  CZynDatabase* database = GetDiaryDatabase();
  // Works on a copy with the flag cleared. The entry in m_categories is replaced only when the
  // database has taken the change.
  CTypedName category = m_categories[value & ~kCustomCategoryBit];
  category.Name_Flags &= ~kNameFlagInUse;
  bool ok = database != nullptr;
  if (ok) {
    // The category and its foods go together or not at all.
    CDiaryChange change(*database, "DeleteFoodCategory");
    ok = change.IsStarted();
    // Once a step fails, ok stays false: the remaining deletions and the update are skipped and
    // Commit is not reached.
    for (const CFoodEntry& food : m_rows)
      ok = ok && database->DeleteCustomFood(CustomFoodId(food.record.Number()));
    ok = ok && database->UpdateCustomFood(category);
    ok = ok && change.Commit();
  }
  if (!ok) {
    UiMessageBox(kDeleteCategoryFailed, MB_OK | MB_ICONERROR, "", this);
    return;
  }
  // The entry stays in the vector, marked as not in use, because removing it would shift the
  // indexes held by the other category nodes.
  m_categories[value & ~kCustomCategoryBit] = category;
  ClearFoodList();
  // Deleting the selected node can make the tree select another one. Without the flag that would
  // fill the list again right after it was cleared.
  m_bTreeNotify = false;
  m_wndTree->Delete(node);
  m_bTreeNotify = true;
  ShowFoodPanes(false);
}

bool CFoodBrowserDlg::OnBeginLabelEdit(const wxTreeItemId& node) {
  const std::uint32_t value = GetNodeValue(node);
  const bool editable = node.IsOk() && m_wndTree->GetItemParent(node) == m_groupNodes[0] &&
                        (value & kCustomCategoryBit) && value != kCustomCategoryBit;
  // The edit box starts from the item's text: the name whole, not as the
  // tree's width cut it. The branch is fitted again when the edit ends.
  if (editable) m_wndTree->SetItemText(node, wxString::FromUTF8(GetNodeName(node)));
  return editable;
}

// Stores a category's new name; false makes the tree keep the old text. The name has to be put
// into the record before the update, so the old one is kept and restored if the database refuses
// it.
bool CFoodBrowserDlg::OnEndLabelEdit(const wxTreeItemId& node, const wxString& label,
                                     bool cancelled) {
  // The tree sets the item's text after this answer: fitted after it.
  const wxTreeItemId parent = node.IsOk() ? m_wndTree->GetItemParent(node) : wxTreeItemId();
  // Scheduled before the cancelled edit is dealt with, since that edit too leaves the name uncut,
  // as OnBeginLabelEdit set it.
  CallAfter([this, parent] { FitTreeNames(parent); });
  if (cancelled) return true;
  const std::uint32_t value = GetNodeValue(node);
  if (!(value & kCustomCategoryBit)) return false;
  CTypedName& category = m_categories[value & ~kCustomCategoryBit];
  const std::string old = category.Name;
  category.Name = FromWx(label);
  CZynDatabase* database = GetDiaryDatabase();
  if (!database || !database->UpdateCustomFood(category)) {
    category.Name = old;
    UiMessageBox(kRenameCategoryFailed, MB_OK | MB_ICONERROR, "", this);
    return false;
  }
  // Fitting, tips and sorting take the name from the node's data, so it has to follow the record.
  if (auto* data = dynamic_cast<CNodeValue*>(m_wndTree->GetItemData(node))) data->name = category.Name;
  return true;
}

void CFoodBrowserDlg::OnContextMenu(wxContextMenuEvent& event) {
  wxPoint screen = event.GetPosition();
  // A menu opened from the keyboard comes without a position; the pointer's is used instead.
  if (screen == wxDefaultPosition) screen = wxGetMousePosition();
  if (event.GetEventObject() == m_wndTree || FindFocus() == m_wndTree) {
    int flags = 0;
    const wxTreeItemId node = m_wndTree->HitTest(m_wndTree->ScreenToClient(screen), flags);
    if (!node.IsOk()) return;
    // The item under the pointer is selected first, so the command acts on the node that was
    // clicked. The selection is notified and its foods go into the list. A menu follows only for a
    // custom category.
    m_wndTree->SelectItem(node);
    if (!(GetNodeValue(node) & kCustomCategoryBit) || m_wndTree->GetItemParent(node) != m_groupNodes[0])
      return;
    m_wndTree->SetFocus();
  } else {
    const int row = GetSelectedRow();
    // Foods of the table have numbers of 0 or more and can be neither edited nor deleted, so they
    // get no menu.
    if (row < 0 || m_rows[static_cast<std::size_t>(row)].record.Number() >= 0) return;
    m_wndList->SetFocus();
  }
  wxMenu menu;
  menu.Append(kCmdEdit, "Edit");
  menu.Append(kCmdDelete, "Delete");
  // PopupMenu returns after the menu has closed, so the menu can be a local object. It expects a
  // position relative to the dialog.
  PopupMenu(&menu, ScreenToClient(screen));
}
