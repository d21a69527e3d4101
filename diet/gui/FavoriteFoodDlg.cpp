/*
 * Shows the favourite foods in groups that open and close, and lets the user pick, pin or remove
 * them. The list keeps the foods by group and flattens them into rows, a caption row and then its
 * foods, rebuilt whenever a group or its open state changes. The dialog changes g_favoriteFoods
 * and the list's copy together and notes it in m_bChanged; the array is saved when the dialog
 * closes, by Close too, so closing undoes nothing. In mode 1 the dialog stays open and passes each
 * food to the sink; otherwise a choice ends it.
 */
#include "diet/gui/FavoriteFoodDlg.h"

#include <algorithm>
#include <wx/button.h>
#include <wx/dc.h>
#include <wx/menu.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/wupdlock.h>

#include "controls/ButtonEx.h"
#include "controls/DecSpinButtonCtrl.h"
#include "controls/DrawnTexts.h"
#include "controls/NumEdit.h"
#include "controls/TreeFit.h"
#include "core/food/FavoriteFoods.h"
#include "core/gui/ControlHelpers.h"
#include "core/gui/Drawing.h"
#include "core/gui/DrawnBitmaps.h"
#include "core/gui/GdiCompat.h"
#include "core/gui/ResourceImages.h"
#include "diet/gui/FoodNameWidth.h"
#include "diet/meals/MealEditorSink.h"
#include "platform/UiService.h"

namespace {

const char kSelectFood[] = "Please select a food item.";
const char kRemovePinned[] = "Are you sure you want to remove this favorite?";
// A food row from its left edge: pin at 21, image from 38 to 54, highlight from 56, name at 60.
// Moving one of these means checking the offsets in OnDrawItem as well.
constexpr int kIndent = 20;
// A food row's name starts past the pin and the food-group image; a group
// row's caption past its box.
constexpr int kNameLeft = kIndent + 40;
constexpr int kCaptionLeft = 20;
constexpr UINT kTextFormat = DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX;
const wxColour kNavy(0, 0, 128);

// The group box: an 11 x 11 square with "+" (collapsed) or "-" (expanded).
void DrawGroupBox(wxDC& dc, int x, int y, bool expanded) {
  dc.SetPen(wxPen(wxColour(128, 128, 128)));
  dc.SetBrush(*wxWHITE_BRUSH);
  dc.DrawRectangle(x, y, 11, 11);
  dc.SetPen(*wxBLACK_PEN);
  // DrawLine leaves out its end point, so the bar covers 7 pixels, x + 2 to x + 8, with 2 free on
  // either side of the 11. The upright bar is drawn the same way and makes the "+".
  dc.DrawLine(x + 2, y + 5, x + 9, y + 5);
  if (!expanded) dc.DrawLine(x + 5, y + 2, x + 5, y + 9);
}

// The pin of a pinned favourite, 16 x 16.
void DrawPin(wxDC& dc, int x, int y) {
  // The needle is drawn first, so the head covers its upper end.
  dc.SetPen(wxPen(wxColour(96, 96, 96)));
  dc.DrawLine(x + 7, y + 8, x + 7, y + 15);
  dc.SetPen(wxPen(wxColour(128, 0, 0)));
  dc.SetBrush(wxBrush(wxColour(220, 40, 40)));
  dc.DrawCircle(x + 7, y + 5, 4);
}

}  // namespace

// --- The list --------------------------------------------------------------------

CFavoriteListCtrl::CFavoriteListCtrl(wxWindow* parent, wxWindowID id)
    : wxVListBox(parent, id, wxDefaultPosition, wxSize(300, 320), wxBORDER_SUNKEN) {
  SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
  CreateImageListFromBitmap(m_foodImages, 16, 16, LoadBitmapResource(IDB_FOOD_GROUPS));
  // Falls back to the toolkit's own bold version of the list's font, so captions are bold either
  // way.
  if (!CreateBoldWindowFont(m_bold, this)) m_bold = GetFont().Bold();
  ShowRowTips(this, [this](int row) { return CutNameAt(row); });
  // The list's width is its window's, as the user sizes it: long names
  // never widen it.
  KeepPaneInItsWindow(*this);
  // The rows that show, as they are drawn, each cut name with its tooltip.
  SetPaintedRowsHook(
      this, [this](wxDC& dc, const wxRect& row, size_t n) { OnDrawItem(dc, row, n); },
      [this](size_t n) { return CutNameAt(static_cast<int>(n)); });
}

// The one place that says how wide a name may be: ShownName fits to this rectangle and OnDrawItem
// draws into it. In a very narrow window the right edge stops at the left one instead of passing
// it.
wxRect CFavoriteListCtrl::NameRect(const wxRect& row) const {
  const int left = row.GetLeft() + kNameLeft;
  return RectLTRB(left, row.GetTop() + 1, std::max(left, row.GetRight() - 1), row.GetBottom() + 1);
}

// Ends a pixel higher than NameRect, because the lowest line of a group row is used for its
// divider.
wxRect CFavoriteListCtrl::CaptionRect(const wxRect& row) const {
  const int left = row.GetLeft() + kCaptionLeft;
  return RectLTRB(left, row.GetTop() + 1, std::max(left, row.GetRight() - 1), row.GetBottom());
}

// Gives the full name only where the row shows a shortened one. A name that fits, a group row and
// a row out of range all give an empty string.
std::string CFavoriteListCtrl::CutNameAt(int row) const {
  if (row < 0 || row >= static_cast<int>(m_rows.size())) return std::string();
  const SRow& r = m_rows[static_cast<std::size_t>(row)];
  if (r.item < 0) return std::string();
  const std::string& name = m_groups[static_cast<std::size_t>(r.group)][static_cast<std::size_t>(r.item)].text;
  return ShownName(r) != name ? name : std::string();
}

std::string CFavoriteListCtrl::ShownNameAt(int row) const {
  if (row < 0 || row >= static_cast<int>(m_rows.size())) return std::string();
  const SRow& r = m_rows[static_cast<std::size_t>(row)];
  return r.item < 0 ? std::string() : ShownName(r);
}

// Fits the names only when the width differs from the last one used, and otherwise answers from
// m_shown, since it is called for every painted row. Rebuild sets the kept width to -1 to force a
// new fit. The returned reference holds only until the next fit.
const std::string& CFavoriteListCtrl::ShownName(const SRow& row) const {
  const int width = NameRect(wxRect(GetClientSize())).GetWidth();
  if (width != m_shownWidth) {
    // Every favourite counts, shown or in a closed group: a row reads the
    // same whichever groups are open.
    std::vector<std::string> names;
    for (const auto& group : m_groups)
      for (const SFavoriteRow& food : group) names.push_back(food.text);
    const std::vector<std::string> shown = FitFoodNames(names, width, [this](std::string_view text) {
      return GetTextExtent(wxString::FromUTF8(text.data(), text.size())).x;
    });
    // The fitted names come back as one run in the order they were collected, and `at` marks where
    // each group starts. With groups of 2, 0 and 3 foods the starts are 0, 2 and 2, so the third
    // group takes names 2 to 4. This needs exactly one fitted name for each name passed in.
    std::size_t at = 0;
    for (std::size_t g = 0; g < m_groups.size(); ++g) {
      m_shown[g].assign(shown.begin() + static_cast<std::ptrdiff_t>(at),
                        shown.begin() + static_cast<std::ptrdiff_t>(at + m_groups[g].size()));
      at += m_groups[g].size();
    }
    m_shownWidth = width;
  }
  return m_shown[static_cast<std::size_t>(row.group)][static_cast<std::size_t>(row.item)];
}


// Replaces all foods and opens every group. Pointers from an earlier GetFood are no longer valid
// afterwards.
void CFavoriteListCtrl::SetGroups(std::array<std::vector<SFavoriteRow>, kFavoriteGroupCount> groups) {
  m_groups = std::move(groups);
  m_expanded.fill(true);
  Rebuild();
}

// Must run after each change to m_groups or m_expanded, or the rows would point at foods that have
// moved or gone. An item of -1 marks a caption row, and an empty group gets no row at all. With 2
// foods in a closed group 0 and 3 in an open group 1, the rows are {0,-1}, {1,-1}, {1,0}, {1,1},
// {1,2}.
void CFavoriteListCtrl::Rebuild() {
  wxWindowUpdateLocker freeze(this);
  m_rows.clear();
  m_shownWidth = -1;
  for (int g = 0; g < kFavoriteGroupCount; ++g) {
    const auto& group = m_groups[static_cast<std::size_t>(g)];
    if (group.empty()) continue;
    m_rows.push_back({g, -1});
    if (!m_expanded[static_cast<std::size_t>(g)]) continue;
    for (std::size_t i = 0; i < group.size(); ++i) m_rows.push_back({g, static_cast<int>(i)});
  }
  // The selection is a row number, not a food: one past the new end is dropped, while a smaller
  // one stays and may now mean another row. That is why the callers that shift rows clear it or
  // set it themselves.
  const int selection = GetSelection();
  SetItemCount(m_rows.size());
  if (selection >= static_cast<int>(m_rows.size())) SetSelection(wxNOT_FOUND);
  Refresh();
}

void CFavoriteListCtrl::SetAllExpanded(bool expanded) {
  m_expanded.fill(expanded);
  SetSelection(wxNOT_FOUND);
  Rebuild();
}

// The caption's row is searched for after the rebuild, because it depends on which earlier groups
// are empty or closed. Selecting it keeps the selection on the group just toggled.
void CFavoriteListCtrl::ToggleGroup(int group) {
  auto& expanded = m_expanded[static_cast<std::size_t>(group)];
  expanded = !expanded;
  Rebuild();
  for (std::size_t r = 0; r < m_rows.size(); ++r)
    if (m_rows[r].group == group && m_rows[r].item < 0) SetSelection(static_cast<int>(r));
}

// Null for a caption row and for a number out of range, wxNOT_FOUND included. The pointer leads
// into m_groups, so it ends with the next SetGroups or RemoveFood.
SFavoriteRow* CFavoriteListCtrl::GetFood(int row) {
  if (row < 0 || row >= static_cast<int>(m_rows.size())) return nullptr;
  const SRow& r = m_rows[static_cast<std::size_t>(row)];
  if (r.item < 0) return nullptr;
  return &m_groups[static_cast<std::size_t>(r.group)][static_cast<std::size_t>(r.item)];
}

// Takes the food out of the list's copy only; OnRemove removes it from the favourites. When the
// last food of a group goes, its caption goes too, as Rebuild skips empty groups.
void CFavoriteListCtrl::RemoveFood(int row) {
  if (!GetFood(row)) return;
  const SRow r = m_rows[static_cast<std::size_t>(row)];
  auto& group = m_groups[static_cast<std::size_t>(r.group)];
  group.erase(group.begin() + r.item);
  SetSelection(wxNOT_FOUND);
  Rebuild();
}

// At least 19 pixels: the 16 pixel image starts 2 below the row's top and must fit in a small font
// too.
wxCoord CFavoriteListCtrl::OnMeasureItem(size_t) const { return std::max(GetCharHeight() + 4, 19); }

// Paints selected rows in the plain window colour as well. OnDrawItem adds the highlight from the
// name on, so the pin and the image keep their normal background.
void CFavoriteListCtrl::OnDrawBackground(wxDC& dc, const wxRect& rect, size_t) const {
  dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW)));
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.DrawRectangle(rect);
}

void CFavoriteListCtrl::OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const {
  if (n >= m_rows.size()) return;
  const SRow& r = m_rows[n];
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  const int left = rect.GetLeft();
  const int top = rect.GetTop();
  if (r.item < 0) {
    DrawGroupBox(dc, left + 2, top + 2, m_expanded[static_cast<std::size_t>(r.group)]);
    dc.SetFont(m_bold);
    dc.SetTextForeground(kNavy);
    DrawText(dc, FavoriteGroupCaption(r.group), CaptionRect(rect), kTextFormat);
    dc.SetPen(wxPen(wxColour(128, 164, 255)));
    dc.DrawLine(left, rect.GetBottom(), rect.GetRight() + 1, rect.GetBottom());
    return;
  }
  const SFavoriteRow& food = m_groups[static_cast<std::size_t>(r.group)][static_cast<std::size_t>(r.item)];
  const int x = left + kIndent;
  const bool selected = IsSelected(n);
  // Custom foods are navy, but the highlight's text colour replaces that on a selected row to stay
  // readable.
  wxColour text = food.custom ? kNavy : wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT);
  if (selected) {
    dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT)));
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.DrawRectangle(x + 36, top, rect.GetRight() - (x + 36) + 1, rect.GetHeight());
    text = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT);
  }
  if (food.entry & kFavoritePinned) DrawPin(dc, x + 1, top + 1);
  // An image number past the end of the list shows image 0, and with no images loaded nothing is
  // drawn.
  const int image = food.image < m_foodImages.GetImageCount() ? food.image : 0;
  if (m_foodImages.GetImageCount() > 0)
    m_foodImages.Draw(image, dc, x + 18, top + 2, wxIMAGELIST_DRAW_TRANSPARENT);
  dc.SetFont(GetFont());
  dc.SetTextForeground(text);
  DrawText(dc, ShownName(r), NameRect(rect), kTextFormat | DT_END_ELLIPSIS);
}

// --- The dialog -------------------------------------------------------------------

CFavoriteFoodDlg::CFavoriteFoodDlg(int mode, wxWindow* parent)
    : CResizableDialog(IDD, kPlacementKey, parent), m_nMode(mode) {
  SetTitle("Favorite Food");
  // The popup sets its own texts and check mark.
  m_bUpdateMenuUI = false;
  auto* top = new wxBoxSizer(wxHORIZONTAL);
  m_wndList = new CFavoriteListCtrl(this, kIdList);
  top->Add(m_wndList, 1, wxEXPAND | wxALL, 8);
  auto* side = new wxBoxSizer(wxVERTICAL);
  // Mode 1 is the adding mode, where the button can be used again and again; OnOK tests the same
  // value.
  m_wndOK = new CButtonEx(this, wxID_OK, mode == 1 ? "Add" : "Select");
  if (mode == 1) m_wndOK->SetIconResource(121);
  auto* close = new wxButton(this, wxID_CANCEL, "Close");
  // Select (or Add) and Close as one row of buttons: the same height, though
  // the toolkit's button and the drawn one measure their captions apart.
  const int buttonHeight = std::max(m_wndOK->GetBestSize().y, close->GetBestSize().y);
  m_wndOK->SetMinSize(wxSize(-1, buttonHeight));
  close->SetMinSize(wxSize(-1, buttonHeight));
  side->Add(m_wndOK, 0, wxEXPAND | wxBOTTOM, 4);
  side->Add(close, 0, wxEXPAND | wxBOTTOM, 12);
  auto* expand = new CButtonEx(this, kIdExpand, "&Expand");
  expand->SetIconResource(2131);
  auto* collapse = new CButtonEx(this, kIdCollapse, "&Collapse");
  collapse->SetIconResource(2132);
  auto* options = new CButtonEx(this, kIdOptions, "&Options");
  options->SetIconResource(656);
  for (wxWindow* b : {static_cast<wxWindow*>(expand), static_cast<wxWindow*>(collapse),
                      static_cast<wxWindow*>(options)})
    side->Add(b, 0, wxEXPAND | wxBOTTOM, 4);
  top->Add(side, 0, wxTOP | wxRIGHT | wxBOTTOM, 8);
  SetSizerAndFit(top);

  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnClose(); }, wxID_CANCEL);
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { OnClose(); });
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_wndList->SetAllExpanded(true); }, kIdExpand);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_wndList->SetAllExpanded(false); }, kIdCollapse);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOptions(); }, kIdOptions);
  BindCommand(kCmdPin, [this](wxCommandEvent&) { OnPin(); });
  BindCommand(kCmdOneServing, [this](wxCommandEvent&) { OnOneServing(); });
  BindCommand(kCmdRemove, [this](wxCommandEvent&) { OnRemove(); });
  m_wndList->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& event) {
    // Skip leaves the click to the list too, for its selection. The toggle waits in CallAfter
    // until that is done, as it rebuilds the rows, and it carries the group number because a row
    // number could be out of date by then.
    event.Skip();
    const int row = m_wndList->VirtualHitTest(event.GetPosition().y);
    if (row == wxNOT_FOUND || m_wndList->GetFood(row)) return;
    const int group = m_wndList->GetRows()[static_cast<std::size_t>(row)].group;
    CallAfter([this, group] { m_wndList->ToggleGroup(group); });
  });
  m_wndList->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) {
    if (m_wndList->GetSelectedFood()) OnOK();
  });
  // Return on a food takes it, as a double click does; on a group's row it
  // does nothing.
  m_wndList->Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
    const int key = event.GetKeyCode();
    // Other keys, and Return with a modifier, go on to their usual handling. A plain Return is not
    // skipped, so the dialog's default button does not act on it a second time.
    if ((key != WXK_RETURN && key != WXK_NUMPAD_ENTER) || event.HasAnyModifiers()) {
      event.Skip();
      return;
    }
    if (m_wndList->GetSelectedFood()) OnOK();
  });
  m_wndList->Bind(wxEVT_CONTEXT_MENU, [this](wxContextMenuEvent& event) {
    // A menu called up from the keyboard may come without a position; it then opens near the
    // list's top left corner.
    wxPoint at = event.GetPosition();
    at = at == wxDefaultPosition ? wxPoint(4, 4) : m_wndList->ScreenToClient(at);
    const int row = m_wndList->VirtualHitTest(at.y);
    if (row == wxNOT_FOUND) return;
    // The row is selected before the menu is built, because BuildMenu and the menu's commands all
    // work on the selected food. A caption row is selected too but has no menu.
    m_wndList->SetSelection(row);
    if (!m_wndList->GetFood(row)) return;
    wxMenu menu;
    BuildMenu(menu);
    m_wndList->PopupMenu(&menu, at);
  });
}

bool CFavoriteFoodDlg::OnInitDialog() {
  CResizableDialog::OnInitDialog();
  FillList();
  // The anchors are percentages of the dialog's size: the list grows with both edges, while the
  // buttons keep their size and follow the right edge.
  AddAnchor(m_wndList, wxPoint(0, 0), wxPoint(100, 100));
  for (int id : {static_cast<int>(wxID_OK), static_cast<int>(wxID_CANCEL), static_cast<int>(kIdExpand),
                 static_cast<int>(kIdCollapse), static_cast<int>(kIdOptions)})
    AddAnchor(id, wxPoint(100, 0));
  m_wndList->SetFocus();
  return false;
}

// Starts again from g_favoriteFoods, which also opens all groups and goes back to the top. Smaller
// changes therefore update the list in place instead of calling this.
void CFavoriteFoodDlg::FillList() {
  m_wndList->SetGroups(GroupFavorites(g_favoriteFoods, LookUpFavorite));
  if (m_wndList->GetItemCount() > 0) m_wndList->ScrollToRow(0);
}

void CFavoriteFoodDlg::BuildMenu(wxMenu& menu) {
  const SFavoriteRow* food = m_wndList->GetSelectedFood();
  const bool pinned = food && (food->entry & kFavoritePinned);
  menu.Append(kCmdPin, pinned ? "Unpin" : "&Pin");
  menu.Append(kCmdRemove, "&Remove");
  menu.AppendSeparator();
  menu.AppendCheckItem(kCmdOneServing, "&Use 1 serving");
  // The mark is the reverse of the stored bit: kFavoriteAskAmount set means the amount is asked
  // for, so the item is unchecked.
  menu.Check(kCmdOneServing, food && !(food->entry & kFavoriteAskAmount));
}

void CFavoriteFoodDlg::OnOK() {
  SFavoriteRow* food = m_wndList->GetSelectedFood();
  if (!food) {
    UiMessageBox(kSelectFood, MB_OK, "", this);
    return;
  }
  m_nFoodNumber = FavoriteFoodNumber(food->entry);
  // Outside mode 1 the dialog ends here with the number in m_nFoodNumber, and pins or removals
  // made before the choice are saved first.
  if (m_nMode != 1) {
    if (m_bChanged) g_favoriteFoods.Save();
    CloseDialog(IDOK);
    return;
  }
  // The sink gets the one-serving choice as 0 or 1 and may change it. With the ask bit set it
  // starts at 0; if it comes back as 1, the bit is flipped off and the food no longer asks. `food`
  // points into the list, so the sink must not refill the list during the call.
  int oneServing = (food->entry & kFavoriteAskAmount) ? 0 : 1;
  const int before = oneServing;
  if (m_pSink) m_pSink->AddFoodByNumber(static_cast<int>(m_nFoodNumber), &oneServing);
  if (oneServing != before) ToggleEntryBit(*food, kFavoriteAskAmount);
}

void CFavoriteFoodDlg::OnClose() {
  if (m_bChanged) g_favoriteFoods.Save();
  CloseDialog(IDCANCEL);
}

// Flips the bit in the array and in the list's row, which must agree beforehand or they would stay
// opposite. Entries are matched by food number, since the flag bits are part of the entry and
// would spoil a comparison of whole values. The row keeps its place; only its drawing changes.
void CFavoriteFoodDlg::ToggleEntryBit(SFavoriteRow& row, DWORD bit) {
  const DWORD number = FavoriteFoodNumber(row.entry);
  for (DWORD& entry : g_favoriteFoods)
    if (FavoriteFoodNumber(entry) == number) entry ^= bit;
  row.entry ^= bit;
  m_bChanged = true;
  m_wndList->RefreshAll();
}

void CFavoriteFoodDlg::OnPin() {
  if (SFavoriteRow* food = m_wndList->GetSelectedFood()) ToggleEntryBit(*food, kFavoritePinned);
}

void CFavoriteFoodDlg::OnOneServing() {
  if (SFavoriteRow* food = m_wndList->GetSelectedFood()) ToggleEntryBit(*food, kFavoriteAskAmount);
}

void CFavoriteFoodDlg::OnRemove() {
  const int row = m_wndList->GetSelection();
  SFavoriteRow* food = m_wndList->GetFood(row);
  if (!food) return;
  // Only a pinned food asks first; any other is removed at once.
  if ((food->entry & kFavoritePinned) &&
      UiMessageBox(kRemovePinned, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, "", this) != IDYES)
    return;
  DWORD entry = food->entry;
  g_favoriteFoods.RemoveFood(entry);
  m_bChanged = true;
  // Removing the single row instead of refilling keeps closed groups closed.
  m_wndList->RemoveFood(row);
}

void CFavoriteFoodDlg::OnOptions() {
  const int old = CFavoriteFoodArray::GetMaxCount();
  CFavoriteListOptionsDlg options(old, this);
  // Cancel or an unchanged number leaves everything alone.
  if (options.ShowModal() != IDOK || options.m_nMaximum == old) return;
  g_favoriteFoods.SetMaxCount(options.m_nMaximum);
  CFavoriteFoodArray::SetStoredMaxCount(options.m_nMaximum);
  // Only a smaller maximum can drop foods, so only then is the list filled again and the array
  // marked for saving. Going from 50 to 20 does both; going from 20 to 50 just stores the new
  // limit.
  if (options.m_nMaximum < old) {
    FillList();
    m_bChanged = true;
  }
}

// --- Options ---------------------------------------------------------------------

CFavoriteListOptionsDlg::CFavoriteListOptionsDlg(int maximum, wxWindow* parent)
    : CDialogEx(IDD, parent, "Favorite List Options"), m_nMaximum(maximum) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(new wxStaticText(this, wxID_ANY, "Maximum number of items in the list:"), 0,
           wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  m_wndMaximum = new CNumEdit(FALSE, this, kIdMaximum, wxEmptyString, wxDefaultPosition, wxSize(50, -1));
  auto* spin = new CDecSpinButtonCtrl(this, kIdSpin);
  spin->SetBuddy(m_wndMaximum);  // steps the whole number shown by ones
  spin->SetDecimalPlaces(0);
  m_wndSpin = spin;
  row->Add(m_wndMaximum, 0, wxALIGN_CENTER_VERTICAL);
  row->Add(m_wndSpin, 0, wxALIGN_CENTER_VERTICAL);
  top->Add(row, 0, wxALL, 10);
  top->Add(MakeOkCancelRow(), 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 10);
  SetSizerAndFit(top);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { CloseDialog(IDCANCEL); }, wxID_CANCEL);
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { CloseDialog(IDCANCEL); });
}

bool CFavoriteListOptionsDlg::OnInitDialog() {
  CDialogEx::OnInitDialog();
  m_wndMaximum->SetMaxLength(3);
  // The spin button starts at 1, so it cannot step to an empty list. Typed numbers are not bound
  // by it and are checked in OnOK.
  m_wndSpin->SetRange(1, kFavoriteMaxLimit);
  m_wndMaximum->ChangeValue(wxString::Format("%d", m_nMaximum));
  return true;
}

// Two steps guard the new maximum: a number outside the limits is refused with an error, and one
// that would trim the present list has to be confirmed. Either way out keeps the dialog open and
// m_nMaximum as it was. Nothing is trimmed here; CFavoriteFoodDlg::OnOptions applies the number
// after IDOK.
void CFavoriteListOptionsDlg::OnOK() {
  const int maximum = m_wndMaximum->GetIntValue();
  const std::string error = CheckFavoriteMaximum(maximum);
  if (!error.empty()) {
    UiMessageBox(error, MB_OK | MB_ICONERROR, "", this);
    m_wndMaximum->SetFocus();
    return;
  }
  const std::string question = FavoriteTrimQuestion(maximum, g_favoriteFoods.size());
  if (!question.empty() && UiMessageBox(question, MB_OKCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2, "", this) != IDOK)
    return;
  m_nMaximum = maximum;
  CloseDialog(IDOK);
}
