/*
 * Two dialogs that choose which nutrients and which blood markers the current profile tracks. Both
 * fill a check list whose rows carry their meaning as item data, and OnOK turns the ticks back
 * into a bit mask in g_currentProfile. The marker list mixes built-in markers, identified by a
 * bit, with the user's own, identified by a flag and a record id. Only the built-in ticks wait for
 * OnOK: adding, renaming or deleting a user's marker goes to the database at once and is not
 * undone by closing the dialog. OnInitDialog must run before OnOK, which would otherwise read an
 * empty list and store an empty mask.
 */
#include "shell/options/TrackedItemsDlgs.h"

#include <wx/button.h>
#include <wx/settings.h>
#include <wx/sizer.h>

#include <algorithm>
#include <iterator>
#include <vector>

#include "core/profile/ProfileOptions.h"
#include "core/system/TraceLog.h"
#include "core/db/TypedName.h"
#include "core/profile/UserProfile.h"
#include "core/doc/ZynDoc.h"
#include "core/gui/ResourceImages.h"
#include "platform/UiService.h"
#include "resources/Resource.h"
#include "resources/StringTable.h"

namespace {

constexpr int kMaskName = 0x008;  // the Name column of a typed-name update

wxSizer* MakeButtonRow(wxWindow* parent, const char* okLabel, bool withCancel) {
  return MakeStdButtonRow(parent, okLabel, withCancel ? "Cancel" : "");
}

}  // namespace

// --- Nutrients ------------------------------------------------------------------

CNutrientsDlg::CNutrientsDlg(wxWindow* parent) : CDialogEx(IDD, parent, "Nutrients") {
  auto* top = new wxBoxSizer(wxVERTICAL);
  m_wndTitle = new CTitleBar(this, 1099, "Choose the nutrients that you want to track.",
                             wxDefaultPosition, wxSize(360, 24));
  top->Add(m_wndTitle, 0, wxEXPAND);
  m_wndList = new CReportList(this, kIdList, wxDefaultPosition, wxSize(340, 270),
                              LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS);
  m_wndList->SetExtendedStyle(LVS_EX_CHECKBOXES);
  top->Add(m_wndList, 1, wxEXPAND | wxALL, 10);
  m_wndPctDV = new wxCheckBox(this, kIdPctDV,
                              "Show &percent daily values (%DV) when displaying nutrients.");
  top->Add(m_wndPctDV, 0, wxLEFT | wxRIGHT, 10);
  top->Add(MakeButtonRow(this, "OK", true), 0, wxALIGN_RIGHT | wxALL, 10);
  SetSizerAndFit(top);

  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { CloseDialog(IDCANCEL); }, wxID_CANCEL);
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { CloseDialog(IDCANCEL); });
}

bool CNutrientsDlg::OnInitDialog() {
  CDialogEx::OnInitDialog();
  m_wndList->DeleteAllItems();
  // DeleteAllItems removes rows but not columns, so this keeps a second initialisation from adding
  // another column. Room for a vertical scroll bar is taken off: a client width of 336 with a bar
  // of 16 gives a column of 320.
  if (m_wndList->GetColumnCount() == 0) {
    const int width = m_wndList->GetClientSize().x - wxSystemSettings::GetMetric(wxSYS_VSCROLL_X);
    m_wndList->InsertColumn(0, "Nutrients", LVCFMT_LEFT, std::max(width, 100));
  }
  const int bits = g_currentProfile.PrefNutrients;
  int index = 0;
  for (const STrackedItem& nutrient : kTrackedNutrients) {
    // The nutrient's bit travels with the row as its item data, so OnOK does not depend on the
    // order of the rows or on their text.
    m_wndList->InsertItem(LVIF_TEXT | LVIF_PARAM, index, nutrient.name, 0, 0, 0, nutrient.bit);
    m_wndList->SetCheck(index, IsTrackedBit(bits, nutrient.bit));
    ++index;
  }
  m_wndPctDV->SetValue(g_currentProfile.UsePctDV != 0);
  // Every nutrient shown at the dialog's font: at a larger font the rows grow,
  // and the list's first height would cut the last one in half.
  const int frame = m_wndList->GetSize().y - m_wndList->GetClientSize().y;
  // After the loop, index is the number of rows. With a header of 22, 15 rows of 20 and a frame of
  // 4, for instance, the list needs 22 + 300 + 4 = 326 pixels, so a minimum of 270 is raised to
  // 326 and the dialog fitted again. A list that is already tall enough is left alone.
  const int allRows = m_wndList->GetHeaderHeight() + index * m_wndList->GetRowHeight() + frame;
  const wxSize least = m_wndList->GetMinSize();
  if (allRows > least.y) {
    m_wndList->SetMinSize(wxSize(least.x, allRows));
    Fit();
  }
  return true;
}

void CNutrientsDlg::OnOK() {
  // Starts from zero instead of the old mask, so an unticked nutrient drops out. A bit that
  // belongs to no row would be dropped too.
  int bits = 0;
  for (int i = 0; i < m_wndList->GetItemCount(); ++i)
    if (m_wndList->GetCheck(i)) bits = SetTrackedBit(bits, static_cast<int>(m_wndList->GetItemData(i)), true);
  g_currentProfile.PrefNutrients = bits;
  g_currentProfile.UsePctDV = m_wndPctDV->GetValue() ? 1 : 0;
  CloseDialog(IDOK);
}

// --- Markers --------------------------------------------------------------------

namespace {

wxFont BoldOf(const wxFont& font) {
  // Works on a copy, so the font the list keeps for its other rows does not turn bold.
  wxFont bold = font;
  bold.SetWeight(wxFONTWEIGHT_BOLD);
  return bold;
}

}  // namespace

void CMarkersList::DrawItem(DRAWITEMSTRUCT* dis) {
  // The font is set before the base class paints, as the text is drawn there. Bold marks the
  // user's own markers; GetLabelExtent must use the same test and the same font, or the measured
  // label would not match the drawn one.
  if (dis->hDC && IsUserMarkerData(dis->itemData)) dis->hDC->SetFont(BoldOf(GetFont()));
  CReportList::DrawItem(dis);
}

int CMarkersList::GetLabelExtent(int nItem) const {
  const int plain = CReportList::GetLabelExtent(nItem);
  if (!IsUserMarkerData(GetItemData(nItem))) return plain;
  const wxFont bold = BoldOf(GetFont());
  const wxString text = wxString::FromUTF8(GetItemText(nItem, 0));
  int boldWidth = 0;
  GetTextExtent(text, &boldWidth, nullptr, nullptr, nullptr, &bold);
  // The base width includes more than the text, so only the text part is exchanged. A label of 90
  // whose text measures 70 plain and 78 bold becomes 90 - 70 + 78 = 98.
  return plain - GetTextExtent(text).x + boldWidth;
}

CMarkersDlg::CMarkersDlg(CZynDoc* doc, wxWindow* parent)
    : CDialogEx(IDD, parent, "Markers"), m_pDoc(doc) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  m_wndTitle = new CTitleBar(this, 1099, "Choose the blood markers that you want to track.",
                             wxDefaultPosition, wxSize(420, 24));
  top->Add(m_wndTitle, 0, wxEXPAND);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  m_wndList = new CMarkersList(this, kIdList, wxDefaultPosition, wxSize(260, 280),
                               LVS_LIST | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOCOLUMNHEADER);
  m_wndList->SetExtendedStyle(LVS_EX_CHECKBOXES);
  row->Add(m_wndList, 1, wxEXPAND | wxRIGHT, 8);
  auto* side = new wxBoxSizer(wxVERTICAL);
  m_wndAdd = new CButtonEx(this, kIdAdd, "Add");
  m_wndEdit = new CButtonEx(this, kIdEdit, "Edit");
  m_wndDelete = new CButtonEx(this, kIdDelete, "Delete");
  m_wndAdd->SetIconResource(IDI_ADD);
  m_wndEdit->SetIconResource(IDI_EDIT);
  m_wndDelete->SetIconResource(IDI_DELETE);
  for (CButtonEx* button : {m_wndAdd, m_wndEdit, m_wndDelete}) side->Add(button, 0, wxEXPAND | wxBOTTOM, 6);
  row->Add(side);
  top->Add(row, 1, wxEXPAND | wxALL, 10);
  top->Add(MakeButtonRow(this, "Close", false), 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 10);
  SetSizerAndFit(top);

  // Wraps a handler in RunTracingExceptions under the given name. The generic parameter accepts
  // whichever event class is bound, and the event itself is ignored. The name is kept as a
  // pointer, so pass a string literal.
  auto guarded = [](const char* where, auto work) {
    return [where, work](auto&) { RunTracingExceptions(where, work); };
  };
  Bind(wxEVT_BUTTON, guarded("CMarkersDlg::OnAdd", [this] { OnAdd(); }), kIdAdd);
  Bind(wxEVT_BUTTON, guarded("CMarkersDlg::OnEdit", [this] { OnEdit(); }), kIdEdit);
  Bind(wxEVT_BUTTON, guarded("CMarkersDlg::OnDelete", [this] { OnDelete(); }), kIdDelete);
  // The single button is labelled Close but carries wxID_OK, so it stores the ticks. The window's
  // close box below returns IDCANCEL and leaves the tracked built-in markers as they were.
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { CloseDialog(IDCANCEL); });
  // The selection decides whether Edit and Delete make sense, so each item change updates them.
  // Skip lets other handlers of the event run too.
  Bind(EVT_ZOLM_LIST_ITEMCHANGED, [this](CListViewEvent& event) {
    event.Skip();
    UpdateButtons();
  });
  Bind(EVT_ZOLM_LIST_BEGINLABELEDIT, &CMarkersDlg::OnBeginLabelEdit, this);
  Bind(EVT_ZOLM_LIST_ENDLABELEDIT, &CMarkersDlg::OnEndLabelEdit, this);
}

bool CMarkersDlg::OnInitDialog() {
  CDialogEx::OnInitDialog();
  m_wndList->DeleteAllItems();
  if (m_wndList->GetColumnCount() == 0) {
    // Two columns of names: each half the width beside a scroll bar, and 6.
    const int width =
        (m_wndList->GetClientSize().x - wxSystemSettings::GetMetric(wxSYS_VSCROLL_X)) / 2 + 6;
    m_wndList->InsertColumn(0, "Markers", LVCFMT_LEFT, std::max(width, 50));
  }
  struct Entry {
    std::string name;
    LPARAM data;
  };
  std::vector<Entry> entries;
  // Built-in markers go in first, which matters for the stable sort below.
  for (const STrackedItem& marker : kBuiltinMarkers) entries.push_back({marker.name, marker.bit});
  // Without a document the dialog still works, but with the built-in markers alone.
  if (m_pDoc) {
    CTypedName record;
    for (BOOL found = m_pDoc->m_TypedNameRS.FindFirstTypedNameByType(kTypeBloodMarker, "Name", record);
         found; found = m_pDoc->m_TypedNameRS.FindNextTypedName(record)) {
      // Names of this type that are not flagged as in use are left out. The record id is packed
      // into the item data, and later renames and deletions find the record by it.
      if (record.Name_Flags & kNameFlagInUse)
        entries.push_back({record.Name, static_cast<LPARAM>(MakeUserMarkerData(record.Id))});
    }
    m_pDoc->m_TypedNameRS.Close();
  }
  // Sorting through CTypedName uses the same name comparison as other typed names instead of a
  // plain byte order. Where two names compare equal, the stable sort keeps the built-in marker
  // ahead of the user's.
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    CTypedName x, y;
    x.Name = a.name;
    y.Name = b.name;
    return CompareTypedNamesByName(x, y) < 0;
  });
  const int bits = g_currentProfile.PrefMarkers;
  for (const Entry& entry : entries) {
    const int index = m_wndList->InsertItem(LVIF_TEXT | LVIF_PARAM, m_wndList->GetItemCount(),
                                            entry.name, 0, 0, 0, entry.data);
    // A user's marker is ticked simply because it is in use; only the built-in ones consult the
    // profile's mask. OnOK follows the same split and ignores the ticks of user markers.
    m_wndList->SetCheck(index, IsUserMarkerData(entry.data) ||
                                   IsTrackedBit(bits, static_cast<int>(entry.data)));
  }
  FitTwoColumns();
  UpdateButtons();
  return true;
}

void CMarkersDlg::FitTwoColumns() {
  // The built-in markers in two columns of the widest name, under a
  // horizontal bar for the user's markers past them; never below the
  // list's first size.
  const wxSize frame = m_wndList->GetSize() - m_wndList->GetClientSize();
  // Adding 1 before halving rounds up, so an odd marker gets its own row: 15 markers need 8 rows,
  // 14 need 7.
  const int rows = (static_cast<int>(std::size(kBuiltinMarkers)) + 1) / 2;
  const int bar = wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y, m_wndList);
  // Two columns across; down, the rows plus the scroll bar and frame. GetMetric returns -1 for a
  // size the platform does not know, which is counted as 0.
  const wxSize need(2 * m_wndList->GetColumnWidth(0) + frame.x,
                    rows * m_wndList->GetRowHeight() + std::max(bar, 0) + frame.y);
  const wxSize least = m_wndList->GetMinSize();
  m_wndList->SetMinSize(wxSize(std::max(least.x, need.x), std::max(least.y, need.y)));
}

int CMarkersDlg::GetSelectedItem() const { return m_wndList->GetNextItem(-1, LVNI_SELECTED); }

void CMarkersDlg::UpdateButtons() {
  const int item = GetSelectedItem();
  // With nothing selected the item is -1, so the index is tested before its data is read. Built-in
  // markers can be neither renamed nor deleted.
  const bool user = item >= 0 && IsUserMarkerData(m_wndList->GetItemData(item));
  m_wndEdit->Enable(user);
  m_wndDelete->Enable(user);
}

void CMarkersDlg::OnAdd() {
  // Set before the edit starts, because OnEndLabelEdit uses it to tell a new row from a renamed
  // one.
  m_bNewItem = true;
  // The row has no record yet, so it carries the bare user flag with no id. The flag lets it pass
  // the test in OnBeginLabelEdit; the real id replaces it once the name is stored.
  const int index = m_wndList->InsertItem(LVIF_TEXT | LVIF_PARAM, m_wndList->GetItemCount(), "", 0,
                                          0, 0, static_cast<LPARAM>(kUserMarkerFlag));
  m_wndList->SetItemState(index, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  // If no editor opens, no end event can tidy up, so the empty row and the mark are removed here.
  if (!m_wndList->EditLabel(index)) {
    m_wndList->DeleteItem(index);
    m_bNewItem = false;
  }
  UpdateButtons();
}

void CMarkersDlg::OnEdit() {
  const int item = GetSelectedItem();
  if (item >= 0 && IsUserMarkerData(m_wndList->GetItemData(item))) m_wndList->EditLabel(item);
}

void CMarkersDlg::OnBeginLabelEdit(CListViewEvent& event) {
  // The built-in markers keep their names.
  if (!IsUserMarkerData(event.lParam)) event.Veto();
}

void CMarkersDlg::OnEndLabelEdit(CListViewEvent& event) {
  const int item = event.iItem;
  const bool isNew = m_bNewItem;
  // Cleared before any return below, so that a later rename is not taken for a new marker.
  m_bNewItem = false;
  // An empty name is treated like a cancelled edit. A new row disappears, as nothing was stored
  // for it; an existing one keeps its old name through the veto.
  if (event.bEditCancelled || event.pszText.empty()) {
    if (isNew) m_wndList->DeleteItem(item);
    event.Veto();
    UpdateButtons();
    return;
  }
  bool stored = false;
  CTypedName record(kTypeBloodMarker);
  if (m_pDoc) {
    if (isNew) {
      record.Name = event.pszText;
      // The id is read from the record after the call, so the order matters: only now can the row
      // point to its record for a later rename or deletion.
      stored = m_pDoc->AddNewTypedName(record) != 0;
      if (stored) m_wndList->SetItemData(item, static_cast<LPARAM>(MakeUserMarkerData(record.Id)));
    } else {
      // The low 16 bits of the item data are the record id, the user flag lying above them. The
      // stored record is read first, and then only its name is changed and written, as kMaskName
      // says.
      const WORD id = static_cast<WORD>(event.lParam & 0xFFFF);
      if (m_pDoc->m_TypedNameRS.FindExactTypedName(id, kTypeBloodMarker, record)) {
        record.Name = event.pszText;
        stored = m_pDoc->m_Database.StampAndUpdateTypedName(record, kMaskName) != 0;
      }
    }
  }
  // Also reached without a document, or when the record to rename is no longer found. The veto
  // keeps the list from showing a name that the database does not have.
  if (!stored) {
    UiMessageBox(LoadResString(IDS_ERR_STORE_FAILED), MB_OK | MB_ICONERROR, "", this);
    if (isNew) m_wndList->DeleteItem(item);
    event.Veto();
  } else {
    m_wndList->SetCheck(item, true);
  }
  UpdateButtons();
}

void CMarkersDlg::OnDelete() {
  const int item = GetSelectedItem();
  // The buttons already prevent most of this, but the handler checks again before it touches the
  // database. No is the default button of the question, so a stray Enter deletes nothing.
  if (item < 0 || !IsUserMarkerData(m_wndList->GetItemData(item)) || !m_pDoc) return;
  if (UiMessageBox("Are you sure you want to delete this marker?", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, "",
                   this) != IDYES)
    return;
  const WORD id = static_cast<WORD>(m_wndList->GetItemData(item) & 0xFFFF);
  // The database comes first and the row goes only after it succeeds, so on failure the marker
  // stays visible.
  if (!m_pDoc->m_Database.DeleteTypedName(id)) {
    UiMessageBox(LoadResString(IDS_ERR_DELETE_FAILED), MB_OK | MB_ICONERROR, "", this);
    return;
  }
  m_wndList->DeleteItem(item);
  UpdateButtons();
}

void CMarkersDlg::OnOK() {
  // Ending an open edit can remove or change a row in OnEndLabelEdit, so it has to happen before
  // the loop reads the list.
  if (m_wndList->GetEditControl()) m_wndList->EndEditLabel(false);
  int bits = 0;
  for (int i = 0; i < m_wndList->GetItemCount(); ++i) {
    const LPARAM data = m_wndList->GetItemData(i);
    // User markers must stay out of the mask: their data is a flag and an id, not a tracking bit,
    // and would set unrelated bits.
    if (!IsUserMarkerData(data) && m_wndList->GetCheck(i))
      bits = SetTrackedBit(bits, static_cast<int>(data), true);
  }
  g_currentProfile.PrefMarkers = bits;
  CloseDialog(IDOK);
}
