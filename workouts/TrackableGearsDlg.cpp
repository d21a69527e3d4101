/*
 * Runs the dialog that lists the document's gears with their usage and what remains of each, and
 * that adds, edits and deletes them. FillList reads the gears into m_gears and sorts them; a row
 * then holds an index into that array as its item data, and the list's m_remaining runs parallel
 * to it for the colours. Add and Edit leave the storing to the editor and then update the array
 * and the row, while Delete writes to the database itself. Entries are not erased from the array
 * when a row goes, so the other rows' indexes hold until the next fill.
 */
#include "workouts/TrackableGearsDlg.h"

#include <wx/button.h>
#include <wx/menu.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>
#include <cstdio>

#include "controls/ReportListExtents.h"
#include "core/profile/GearUsage.h"
#include "core/system/TraceLog.h"
#include "core/doc/ZynDoc.h"
#include "core/gui/ResourceImages.h"
#include "platform/UiService.h"
#include "resources/Resource.h"
#include "resources/StringTable.h"
#include "workouts/TrackableGearDlg.h"
#include "workouts/WorkoutFeatures.h"
#include "workouts/items/GearUsageText.h"

namespace {

constexpr int kMaskNameFlags = 0x010;
constexpr char kSelectGear[] = "Please select a gear.";
constexpr char kNoGearHint[] = "No gear yet: click Add to track the shoes, bike or other gear you use.";

// OnDelete clears the in-use flag but keeps the record, so the flag keeps deleted gears out of a
// later fill. A Blob of any other size is left out before usage and texts are worked out from it.
bool IsListedGear(const CTypedName& record) {
  return (record.Name_Flags & kNameFlagInUse) != 0 && record.Blob.size() == kGearDataSize;
}

}  // namespace

COLORREF CGearListCtrl::GetCellTextColor(int nItem, int nColumn) {
  if (nColumn == 2) {
    const auto index = static_cast<std::size_t>(GetItemData(nItem));
    // Zero already counts as used up: 1 gives the remaining colour, 0 and -5 the other. An index
    // past the end falls through to the row's own colour, which covers a row just inserted by
    // OnAdd before SetRowValues has grown m_remaining.
    if (index < m_remaining.size()) return m_remaining[index] > 0 ? kRemainingColor : kUsedUpColor;
  }
  return GetItemTextColor(nItem);
}

// The base class still draws the cell; only the dc's text foreground is changed around its call.
void CGearListCtrl::DrawSubItem(wxDC& dc, int nItem, int nColumn, UINT itemState) {
  if (nColumn != 2) {
    CListCtrlEx::DrawSubItem(dc, nItem, nColumn, itemState);
    return;
  }
  const wxColour saved = dc.GetTextForeground();
  dc.SetTextForeground(ToWxColour(GetCellTextColor(nItem, nColumn)));
  CListCtrlEx::DrawSubItem(dc, nItem, nColumn, itemState);
  // Put back so that the colour does not carry over to what is drawn next with the same dc.
  dc.SetTextForeground(saved);
}

CTrackableGearsDlg::CTrackableGearsDlg(CZynDoc* doc, wxWindow* parent)
    : CResizableDialog(IDD, kPlacementKey, parent), m_pDoc(doc) {
  SetTitle("Gears");
  // Sizers and controls are made with new and not deleted here: wxWidgets destroys child windows
  // with their parent, and SetSizerAndFit hands the sizer tree to the dialog.
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(new wxStaticText(this, wxID_ANY,
                            "Add, edit and delete gears to track in workouts and calculate their usage."),
           0, wxALL, 10);
  // Room for the hint is kept while gears are listed: the anchored list
  // does not move when it comes and goes.
  m_wndHint = new wxStaticText(this, wxID_ANY, kNoGearHint, wxDefaultPosition, wxDefaultSize, wxST_NO_AUTORESIZE);
  top->Add(m_wndHint, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  m_wndList = new CGearListCtrl(this, kIdList, wxDefaultPosition, wxSize(340, 200),
                                LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_OWNERDRAWFIXED);
  row->Add(m_wndList, 1, wxEXPAND | wxRIGHT, 8);
  auto* side = new wxBoxSizer(wxVERTICAL);
  m_wndAdd = new CButtonEx(this, kIdAdd, "");
  m_wndEdit = new CButtonEx(this, kIdEdit, "");
  m_wndDelete = new CButtonEx(this, kIdDelete, "");
  m_wndAdd->SetIconResource(IDI_ADD);
  m_wndEdit->SetIconResource(IDI_EDIT);
  m_wndDelete->SetIconResource(IDI_DELETE);
  m_wndAdd->SetToolTip("Add");
  m_wndEdit->SetToolTip("Edit");
  m_wndDelete->SetToolTip("Delete");
  for (CButtonEx* button : {m_wndAdd, m_wndEdit, m_wndDelete}) side->Add(button, 0, wxBOTTOM, 6);
  row->Add(side);
  top->Add(row, 1, wxEXPAND | wxLEFT | wxRIGHT, 10);
  auto* close = new wxButton(this, wxID_CANCEL, "Close");
  top->Add(close, 0, wxALIGN_RIGHT | wxALL, 10);
  SetSizerAndFit(top);

  // Wraps a handler so that it runs inside RunTracingExceptions under the given name. The name is
  // captured as a bare pointer, so it must outlive the dialog, as the string literals below do.
  auto guarded = [](const char* where, auto work) {
    return [where, work](wxCommandEvent&) { RunTracingExceptions(where, work); };
  };
  BindCommand(kIdAdd, guarded("CTrackableGearsDlg::OnAdd", [this] { OnAdd(); }));
  BindCommand(kIdEdit, guarded("CTrackableGearsDlg::OnEdit", [this] { OnEdit(); }));
  BindCommand(kIdDelete, guarded("CTrackableGearsDlg::OnDelete", [this] { OnDelete(); }));
  // Both ways out end with IDCANCEL: changes are stored as they are made, so there is nothing left
  // to confirm.
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { CloseDialog(IDCANCEL); }, wxID_CANCEL);
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { CloseDialog(IDCANCEL); });
  Bind(EVT_ZOLM_LIST_DBLCLK, [this](CListViewEvent&) {
    RunTracingExceptions("CTrackableGearsDlg::OnEdit", [this] { OnEdit(); });
  });
  Bind(EVT_ZOLM_LIST_RCLICK, &CTrackableGearsDlg::OnRightClick, this);
}

// The columns must exist before FillList sets texts in them, and the rows before FitColumns can
// measure them.
bool CTrackableGearsDlg::OnInitDialog() {
  CResizableDialog::OnInitDialog();
  AddAnchor(m_wndList, wxPoint(0, 0), wxPoint(100, 100));
  AddAnchor(m_wndAdd, wxPoint(100, 0));
  AddAnchor(m_wndEdit, wxPoint(100, 0));
  AddAnchor(m_wndDelete, wxPoint(100, 0));
  AddAnchor(wxID_CANCEL, wxPoint(100, 100));
  if (m_wndList->GetColumnCount() == 0) {
    // 141 is the two 70-wide value columns and 1 to spare. A client width of 340 with a 17-wide
    // scroll bar leaves 340 - 17 - 141 = 182 for the names.
    const int width = m_wndList->GetClientSize().x - wxSystemSettings::GetMetric(wxSYS_VSCROLL_X) - 141;
    m_wndList->InsertColumn(0, "Name", LVCFMT_LEFT, std::max(width, 60));
    m_wndList->InsertColumn(1, "Current", LVCFMT_LEFT, 70);
    m_wndList->InsertColumn(2, "Remaining", LVCFMT_LEFT, 70);
  }
  FillList();
  FitColumns();
  return true;
}

void CTrackableGearsDlg::FitColumns() {
  // The values' columns as wide as their titles and texts at the dialog's
  // font; the names take the rest, and the list widens to show them whole.
  FitReportColumns(*m_wndList, 0, 60);
  WidenReportColumn(*m_wndList, 0);
  WidenListToColumns(*m_wndList);
}

// Rebuilds the array, the rows and m_remaining together, since the rows refer to the other two by
// index. Without a document the list ends up empty and the hint shows.
void CTrackableGearsDlg::FillList() {
  CWaitCursorGuard wait;
  m_gears.clear();
  m_wndList->DeleteAllItems();
  if (m_pDoc) {
    CTypedName record;
    for (BOOL found = m_pDoc->m_TypedNameRS.FindFirstTypedNameByType(kTypeGear, nullptr, record); found;
         found = m_pDoc->m_TypedNameRS.FindNextTypedName(record)) {
      if (IsListedGear(record)) m_gears.push_back(record);
    }
    // The recordset is a member of the document and outlives this call, so the query is closed
    // explicitly.
    m_pDoc->m_TypedNameRS.Close();
  }
  // Sorting has to come before the rows are inserted, because their item data is the index in the
  // sorted array. Gears that compare equal keep the order in which they were read.
  std::stable_sort(m_gears.begin(), m_gears.end(), [](const CTypedName& a, const CTypedName& b) {
    return CompareTypedNamesByName(a, b) < 0;
  });
  m_wndList->m_remaining.assign(m_gears.size(), 0);
  for (std::size_t i = 0; i < m_gears.size(); ++i) {
    const int item = m_wndList->InsertItem(LVIF_TEXT | LVIF_PARAM, m_wndList->GetItemCount(),
                                           m_gears[i].Name, 0, 0, 0, static_cast<LPARAM>(i));
    SetRowValues(item);
  }
  ShowGearCount();
}

// Call this after any change in the number of rows. It counts rows rather than m_gears, which
// still holds deleted gears.
void CTrackableGearsDlg::ShowGearCount() {
  // The headings stay to show what a gear's row will hold; without a gear
  // there is nothing to edit or delete.
  const bool any = m_wndList->GetItemCount() > 0;
  m_wndHint->SetLabel(any ? wxString() : wxString(kNoGearHint));
  m_wndEdit->Enable(any);
  m_wndDelete->Enable(any);
}

void CTrackableGearsDlg::SetRowValues(int item) {
  const auto index = static_cast<std::size_t>(m_wndList->GetItemData(item));
  if (index >= m_gears.size()) return;
  const CTypedName& gear = m_gears[index];
  float usage = 0;
  // The usage from the diary this dialog shows, as the workout editor counts it.
  if (m_pDoc)
    ComputeGearUsage(m_pDoc->m_Database, usage, gear, CTime::GetCurrentTime());
  else
    ComputeGearUsage(usage, gear, CTime::GetCurrentTime());
  // One call yields both texts and the bare remaining value, so the colour is decided from the
  // number and not parsed back from the text.
  const SGearRowTexts texts = MakeGearRowTexts(gear, usage);
  m_wndList->SetItemText(item, 0, gear.Name);
  m_wndList->SetItemText(item, 1, texts.current);
  m_wndList->SetItemText(item, 2, texts.remaining);
  // Needed after OnAdd: with three gears listed the new one has index 3, and the vector grows from
  // 3 to 4. FillList has already sized it for its own rows.
  if (m_wndList->m_remaining.size() <= index) m_wndList->m_remaining.resize(index + 1, 0);
  m_wndList->m_remaining[index] = texts.remainingValue;
  m_wndList->RedrawItems(item, item);
}

// Gives -1 when nothing is selected; the list is single-selection, so the first hit is the only
// one.
int CTrackableGearsDlg::GetSelectedItem() const { return m_wndList->GetNextItem(-1, LVNI_SELECTED); }

// The caller's record is overwritten only on IDOK when the dialog runs. For a new gear the passed
// record is not given to the dialog and merely receives the result.
int CTrackableGearsDlg::RunEditor(CTypedName& gear, bool isNew) {
  if (m_runEditor) return m_runEditor(gear, isNew);
  std::unique_ptr<CTrackableGearDlg> dlg =
      isNew ? std::make_unique<CTrackableGearDlg>(m_pDoc, this)
            : std::make_unique<CTrackableGearDlg>(m_pDoc, gear, this);
  const int result = dlg->ShowModal();
  if (result == IDOK) gear = dlg->m_gear;
  return result;
}

void CTrackableGearsDlg::OnAdd() {
  CTypedName gear(kTypeGear);
  if (RunEditor(gear, true) != IDOK) return;
  // The new gear goes to the end of both array and list, whatever its name; it takes its sorted
  // place at the next fill.
  m_gears.push_back(gear);
  const std::size_t index = m_gears.size() - 1;
  const int item = m_wndList->InsertItem(LVIF_TEXT | LVIF_PARAM, m_wndList->GetItemCount(), gear.Name,
                                         0, 0, 0, static_cast<LPARAM>(index));
  SetRowValues(item);
  // The new row's texts may be wider than any before.
  FitColumns();
  ShowGearCount();
}

void CTrackableGearsDlg::OnEdit() {
  const int item = GetSelectedItem();
  if (item < 0) {
    UiMessageBox(kSelectGear, MB_OK | MB_ICONEXCLAMATION, "", this);
    return;
  }
  const auto index = static_cast<std::size_t>(m_wndList->GetItemData(item));
  if (index >= m_gears.size()) return;
  // The editor works on a copy, so cancelling leaves the listed gear as it was.
  CTypedName gear = m_gears[index];
  if (RunEditor(gear, false) != IDOK) return;
  m_gears[index] = gear;
  SetRowValues(item);
  FitColumns();
}

void CTrackableGearsDlg::OnDelete() {
  const int item = GetSelectedItem();
  if (item < 0) {
    UiMessageBox(kSelectGear, MB_OK | MB_ICONEXCLAMATION, "", this);
    return;
  }
  const auto index = static_cast<std::size_t>(m_wndList->GetItemData(item));
  if (index >= m_gears.size() || !m_pDoc) return;
  char question[512];
  // A long name is cut so that the question and its ending zero fit the buffer.
  std::snprintf(question, sizeof question, LoadResString(IDS_CONFIRM_DELETE_NAMED).c_str(),
                m_gears[index].Name.c_str());
  // No is the default button, so pressing Enter at once does not delete.
  if (UiMessageBox(question, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, "", this) != IDYES) return;
  // Deleting means clearing the in-use flag in the stored record. It is done on a copy so that the
  // array and the row stay unchanged if the update fails.
  CTypedName gear = m_gears[index];
  gear.Name_Flags &= ~kNameFlagInUse;
  if (!m_pDoc->m_Database.StampAndUpdateTypedName(gear, kMaskNameFlags)) {
    UiMessageBox(LoadResString(IDS_ERR_DELETE_FAILED), MB_OK | MB_ICONERROR, "", this);
    return;
  }
  // Only the row is removed; erasing the entry would shift the indexes behind it. With gears 0, 1
  // and 2, deleting gear 1 leaves the row of gear 2 with item data 2, which still finds it.
  m_gears[index] = gear;
  m_wndList->DeleteItem(item);
  ShowGearCount();
}

wxMenu* CTrackableGearsDlg::CreateGearsMenu() {
  auto* menu = new wxMenu;
  menu->Append(kIdAdd, "&New");
  menu->Append(kIdEdit, "&Edit");
  menu->Append(kIdDelete, "&Delete");
  // Runs before the two Enable calls so that the selection has the last word on Edit and Delete.
  OnInitMenuPopup(*menu);
  const bool selected = GetSelectedItem() >= 0;
  menu->Enable(kIdEdit, selected);
  menu->Enable(kIdDelete, selected);
  return menu;
}

void CTrackableGearsDlg::OnRightClick(CListViewEvent& event) {
  if (GetSelectedItem() < 0) return;
  // Takes over the menu the caller must free; PopupMenu returns only once the menu is closed, so
  // it lives long enough.
  std::unique_ptr<wxMenu> menu(CreateGearsMenu());
  const wxPoint at = ScreenToClient(wxGetMousePosition());
  (void)event;
  PopupMenu(menu.get(), at);
}

int RunTrackableGearsDlg(wxWindow* parent, CZynDoc* document) {
  CTrackableGearsDlg dlg(document, parent);
  return dlg.ShowModal();
}
