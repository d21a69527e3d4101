/*
 * Shows the activities in a modal dialog as a list with check boxes, where the checks are an
 * edited copy of the activity filter and the selected row is the target of the edit, delete and
 * export commands. The constructor builds the controls and bindings; the opener then sets m_pDoc,
 * and OnInitDialog fills the list from it. A row's item data yields the activity number, which is
 * positive for a built-in activity and the negated record id for a custom one. Record commands go
 * to the store first and change the list only when that succeeded. OnClose writes the checks
 * through the document and saves them.
 */
#include "workouts/activity/ActivityOrganizerDlg.h"

#include <wx/button.h>
#include <wx/listbase.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <algorithm>
#include <cstdio>

#include "controls/ControlEvents.h"
#include "controls/MsgBox.h"
#include "controls/StaticEx.h"
#include "core/system/GlobalState.h"
#include "core/profile/ProfileSettings.h"
#include "core/system/TraceLog.h"
#include "core/db/TypedNameRS.h"
#include "core/db/WorkoutRS.h"
#include "core/doc/ZynDoc.h"
#include "core/gui/ActivityImageList.h"
#include "core/gui/Drawing.h"
#include "core/gui/ResourceImages.h"
#include "platform/UiService.h"
#include "resources/Resource.h"
#include "resources/StringTable.h"
#include "shell/dialogs/NewDlg.h"
#include "workouts/WorkoutFeatures.h"
#include "workouts/items/ActivityRules.h"

namespace {

constexpr unsigned kIdsSelectOne = 150;
constexpr unsigned kIdsCustomFilterSaved = 2099;
// Name_Flags of a custom activity: a routine is stored in its Blob.
constexpr DWORD kRoutineStored = 0x10;
// One of these bits is enough: OnExport tests for a non-zero overlap and wants kRoutineStored
// besides. Flags 0x30 pass, while 0x10 alone does not.
constexpr DWORD kRoutineKinds = 0x20 | 0x40;

// Custom activities carry their negated record id, so record 12 appears as -12. Zero falls on the
// custom side too.
bool IsCustomRow(DWORD data) { return ActivityFromItemData(data) < 1; }

}  // namespace

CActivityOrganizerDlg::CActivityOrganizerDlg(wxWindow* parent)
    : CDialogEx(IDD, parent, "Activity Organizer") {
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* body = new wxBoxSizer(wxHORIZONTAL);
  m_wndList = new CActivityListCtrl(FALSE);
  auto* side = new wxBoxSizer(wxVERTICAL);
  m_wndAdd = new CButtonEx(this, kIdAdd, "&Add");
  m_wndEdit = new CButtonEx(this, kIdEdit, "&Edit");
  m_wndDelete = new CButtonEx(this, kIdDelete, "&Delete");
  m_wndExport = new CButtonEx(this, kIdExport, "E&xport");
  m_wndImport = new CButtonEx(this, kIdImport, "&Import");
  for (CButtonEx* button : {m_wndAdd, m_wndEdit, m_wndDelete, m_wndExport, m_wndImport}) {
    button->SetMinSize(wxSize(90, 26));
    side->Add(button, 0, wxEXPAND | wxBOTTOM, 6);
  }
  m_wndList->Create(this, kIdList, wxDefaultPosition, wxSize(240, 260));
  // Made after its buttons; Tab takes it first, as it stands left of them.
  m_wndList->MoveBeforeInTabOrder(m_wndAdd);
  body->Add(m_wndList, 1, wxEXPAND | wxRIGHT, 8);
  body->Add(side);
  top->Add(body, 1, wxEXPAND | wxALL, 10);

  // The filter controls are children of the static box, not of the dialog; their button events
  // still reach the dialog's bindings because command events travel up through the parents.
  auto* filter = new wxStaticBoxSizer(wxVERTICAL, this, "Filter");
  auto* filterText = new wxStaticText(filter->GetStaticBox(), wxID_ANY,
                                      "Select the activities to display. Only the selected activities will be shown.");
  filterText->Wrap(330);
  filter->Add(filterText, 0, wxEXPAND | wxALL, 6);
  m_wndSaveCustom = new CIExploreCtrl(filter->GetStaticBox(), kIdSaveCustom, "Save as custom filter");
  m_wndSaveCustom->m_bNotifyOnly = TRUE;
  m_wndSaveCustom->SetOwner(this);
  filter->Add(m_wndSaveCustom, 0, wxLEFT | wxRIGHT | wxBOTTOM, 6);
  auto* filterButtons = new wxBoxSizer(wxHORIZONTAL);
  m_wndAll = new wxButton(filter->GetStaticBox(), kIdAll, "A&ll");
  m_wndCustom = new wxButton(filter->GetStaticBox(), kIdCustom, "Cu&stom");
  m_wndMine = new wxButton(filter->GetStaticBox(), kIdMine, "My &Activities");
  m_wndClear = new wxButton(filter->GetStaticBox(), kIdClear, "&Clear");
  for (wxButton* button : {m_wndAll, m_wndCustom, m_wndMine, m_wndClear})
    filterButtons->Add(button, 0, wxRIGHT, 4);
  filter->Add(filterButtons, 0, wxALL, 6);
  top->Add(filter, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);
  auto* close = new wxButton(this, wxID_OK, "Close");
  close->SetDefault();
  top->Add(close, 0, wxALIGN_RIGHT | wxALL, 10);
  SetSizerAndFit(top);

  // Wraps a command so that it runs inside RunTracingExceptions under the given name. The work is
  // copied into the handler, which outlives this constructor. The name is kept as a bare pointer,
  // so pass a string literal.
  auto guarded = [](const char* where, auto work) {
    return [where, work](wxCommandEvent&) { RunTracingExceptions(where, work); };
  };
  BindCommand(kIdAdd, guarded("CActivityOrganizerDlg::OnAdd", [this] { OnAdd(); }));
  BindCommand(kIdEdit, guarded("CActivityOrganizerDlg::OnEdit", [this] { OnEdit(); }));
  BindCommand(kIdDelete, guarded("CActivityOrganizerDlg::OnDelete", [this] { OnDelete(); }));
  BindCommand(kIdImport, guarded("CActivityOrganizerDlg::OnImport", [this] { OnImport(); }));
  BindCommand(kIdExport, guarded("CActivityOrganizerDlg::OnExport", [this] { OnExport(); }));
  BindCommand(kIdAll, [this](wxCommandEvent&) { OnAll(); });
  BindCommand(kIdClear, [this](wxCommandEvent&) { OnClear(); });
  BindCommand(kIdMine, [this](wxCommandEvent&) { OnMine(); });
  BindCommand(kIdCustom, [this](wxCommandEvent&) { OnCustom(); });
  // Bound without an id for the whole dialog, so the handler has to compare the id itself.
  Bind(EVT_ZOLM_LINK_CLICKED, [this](wxCommandEvent& event) {
    if (event.GetId() == kIdSaveCustom) RunTracingExceptions("CActivityOrganizerDlg::OnSaveCustom", [this] { OnSaveCustom(); });
  });
  Bind(wxEVT_BUTTON, guarded("CActivityOrganizerDlg::OnClose", [this] { OnClose(); }), wxID_OK);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { CloseDialog(IDCANCEL); }, wxID_CANCEL);
  // Closing the window drops the edited checks, but activities and the custom filter already
  // stored by their commands stay stored.
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { CloseDialog(IDCANCEL); });
  // Escape cancels: "Close" is the only button and must not run for it.
  Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
    if (event.GetKeyCode() == WXK_ESCAPE) CloseDialog(IDCANCEL);
    else event.Skip();
  });
  Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent&) { OnSelectionChanged(); }, kIdList);
  Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) {
    // Activating a built-in row does nothing, in line with the Edit button, which
    // OnSelectionChanged disables for such a row.
    const int row = m_wndList->GetSelectedRow();
    if (row >= 0 && IsCustomRow(m_wndList->GetRowData(row)))
      RunTracingExceptions("CActivityOrganizerDlg::OnEdit", [this] { OnEdit(); });
  }, kIdList);
}

bool CActivityOrganizerDlg::OnInitDialog() {
  // The opener gives the document after construction: the list fills now.
  m_wndList->m_pDoc = m_pDoc;
  // With no document, or an image list of another class, the list is left without icons and the
  // dialog still opens.
  if (auto* images = m_pDoc ? dynamic_cast<CActivityImageList*>(m_pDoc->m_activityImages.GetList()) : nullptr)
    m_wndList->SetImageList(&images->GetList(), LVSIL_SMALL);
  m_wndList->LoadActivities();
  CDialogEx::OnInitDialog();
  m_wndList->SetExtendedStyle(m_wndList->GetExtendedStyle() | LVS_EX_CHECKBOXES);
  m_wndList->SelectItem(0);
  // Needs the rows that LoadActivities made above, since it walks the list and sets each check by
  // row.
  ResetChecks();
  // The icons go on before the buttons are measured below, because they count towards the best
  // size.
  m_wndAdd->SetIconResource(IDI_ADD);
  m_wndEdit->SetIconResource(IDI_EDIT);
  m_wndDelete->SetIconResource(IDI_DELETE);
  // The buttons are 90 x 26 pixels at least, wider where their icon and text
  // need it.
  for (CButtonEx* button : {m_wndAdd, m_wndEdit, m_wndDelete, m_wndExport, m_wndImport}) {
    wxSize least(90, 26);
    // The constructor's minimum is lifted first so that the best size reflects icon and text
    // alone. IncTo then takes the larger value in each direction: a best size of 104 x 24 gives
    // 104 x 26.
    button->SetMinSize(wxDefaultSize);
    least.IncTo(button->GetBestSize());
    button->SetMinSize(least);
  }
  m_wndToolTip.Create(this);
  m_wndToolTip.AddTool(m_wndAdd, "Add an activity");
  m_wndToolTip.AddTool(m_wndEdit, "Edit an activity");
  m_wndToolTip.AddTool(m_wndDelete, "Delete an activity");
  m_wndToolTip.AddTool(m_wndImport, "Import a routine from a QXE file");
  m_wndToolTip.AddTool(m_wndExport, "Export a routine to a QXE file");
  m_wndToolTip.AddTool(m_wndAll, "Select all activities");
  m_wndToolTip.AddTool(m_wndCustom, "Select my custom filter");
  m_wndToolTip.AddTool(m_wndMine, "Select my custom activities only");
  m_wndToolTip.AddTool(m_wndClear, "Clear all selection");
  wxFont bold;
  // If no bold font can be made, the link keeps its normal one.
  if (CreateBoldWindowFont(bold, m_wndSaveCustom)) m_wndSaveCustom->SetFont(bold);
  // An Id of 0 is taken as no stored record, which leaves Custom nothing to restore. OnSaveCustom
  // repeats this test after saving.
  m_wndCustom->Enable(g_activityFilterRecord.Id != 0);
  OnSelectionChanged();
  return true;
}

// Reads the document's filter, not the earlier checks, so it also serves after the rows have been
// refilled. Without a document every row ends up unchecked.
void CActivityOrganizerDlg::ResetChecks() {
  for (int row = 0; row < m_wndList->GetRowCount(); ++row)
    m_wndList->SetCheck(row, m_pDoc && m_pDoc->IsActivityInFilter(ActivityFromItemData(m_wndList->GetRowData(row))));
  m_wndList->Refresh();
}

// Besides answering the list's selection event, this is called directly by the commands that add,
// remove or reload rows. With no row selected the index is negative and the three buttons go off.
void CActivityOrganizerDlg::OnSelectionChanged() {
  const int row = m_wndList->GetSelectedRow();
  const bool custom = row >= 0 && IsCustomRow(m_wndList->GetRowData(row));
  m_wndEdit->Enable(custom);
  m_wndDelete->Enable(custom);
  m_wndExport->Enable(custom);
}

int CActivityOrganizerDlg::RunActivityEditor(SActivityEditFields& fields) { return RunNewActivityDlg(this, fields); }

// Needs a document, as m_pDoc is dereferenced for the call. On success the record comes back in
// the argument, and OnImport takes the new activity's id from it.
int CActivityOrganizerDlg::ImportRoutineFile(CTypedName& activity) {
  return Features().ImportActivityRoutine(*m_pDoc, activity, this);
}

int CActivityOrganizerDlg::ExportRoutineFile(const CWorkout& routine, const std::vector<CWorkoutSet>& sets) {
  return Features().ExportActivityRoutine(*m_pDoc, routine, this, sets);
}

// The record is stored before the list gets its row, so a refused record never shows up as an
// activity.
void CActivityOrganizerDlg::OnAdd() {
  SActivityEditFields fields;
  fields.document = m_pDoc;
  if (RunActivityEditor(fields) != IDOK) return;
  CTypedName activity = MakeCustomActivity(fields);
  if (!m_pDoc->AddNewTypedName(activity)) return;  // the store said why
  const int row = m_wndList->AddCustomActivity(activity);
  if (row < 0) return;
  // A new activity starts checked, so Close puts it into the filter unless the user clears it.
  // After a cancel the activity exists, but the filter has not been written.
  m_wndList->SetCheck(row, true);
  m_wndList->SelectItem(row);
  m_wndList->SetFocus();
  OnSelectionChanged();
}

// Fetches the stored record behind the selected row and reports false for no selection, a built-in
// row or a missing record. The row index is set even when it returns false, so callers must test
// the result before using either output.
bool CActivityOrganizerDlg::ReadSelectedActivity(CTypedName& record, int& row) {
  row = m_wndList->GetSelectedRow();
  if (row < 0 || !IsCustomRow(m_wndList->GetRowData(row))) return false;
  // Turns the activity number back into the record id: -12 gives 12. The minus is applied as an
  // int, so the lowest 16-bit number, -32768, gives 32768, which still fits a WORD.
  const auto id = static_cast<WORD>(-ActivityFromItemData(m_wndList->GetRowData(row)));
  return m_pDoc->m_TypedNameRS.FindExactTypedName(id, kTypeActivity, record) != 0;
}

// Works on a fresh copy of the stored record: its values go into the fields, the editor changes
// the fields, and they are merged back into the same record. Cancelling the editor leaves both
// store and list as they were.
void CActivityOrganizerDlg::OnEdit() {
  CTypedName activity;
  int row = -1;
  if (!ReadSelectedActivity(activity, row)) return;
  SActivityEditFields fields;
  fields.document = m_pDoc;
  FillActivityFields(activity, fields);
  if (RunActivityEditor(fields) != IDOK) return;
  ApplyActivityFields(fields, activity);
  if (!m_pDoc->m_Database.StampAndUpdateTypedName(activity, 0xB8)) return;
  // The check may be a choice that Close has not applied yet, so it exists only in this row. It is
  // read before the update and set again on the index the update returns, which need not be the
  // old one.
  const bool checked = m_wndList->GetCheck(row);
  const int updated = m_wndList->UpdateActivityItem(activity, row);
  if (updated >= 0) m_wndList->SetCheck(updated, checked);
}

void CActivityOrganizerDlg::OnDelete() {
  const int row = m_wndList->GetSelectedRow();
  if (row < 0 || !IsCustomRow(m_wndList->GetRowData(row))) return;
  // The name is inserted into the loaded text; snprintf cuts a longer result at 511 characters and
  // still ends it with a null.
  char question[512];
  std::snprintf(question, sizeof question, LoadResString(IDS_CONFIRM_DELETE_NAMED).c_str(),
                m_wndList->GetRowText(row).c_str());
  // No is the default button, so pressing Enter at once does not delete.
  if (UiMessageBox(question, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, "", this) != IDYES) return;
  // The id comes from the row, so it is read while the row still exists; the row goes only after
  // the store has deleted the record.
  const auto id = static_cast<WORD>(-ActivityFromItemData(m_wndList->GetRowData(row)));
  if (!m_pDoc->m_Database.DeleteTypedName(id)) return;
  m_wndList->DeleteRow(row);
  OnSelectionChanged();
}

// A cancelled import ends silently and an invalid file gets its own message; other negative
// results share the general one.
void CActivityOrganizerDlg::OnImport() {
  CTypedName activity(kTypeActivity);
  const int result = ImportRoutineFile(activity);
  if (result == 0) return;
  if (result == -2) {
    UiMessageBox(LoadResString(IDS_ROUTINE_IMPORT_INVALID), MB_OK | MB_ICONERROR, "", this);
    return;
  }
  if (result < 0) {
    UiMessageBox(LoadResString(IDS_ROUTINE_IMPORT_FAILED), MB_OK | MB_ICONERROR, "", this);
    return;
  }
  // The list finds a custom activity by its negated id, so record 12 is looked up as -12. An id of
  // 0 names no activity, and the command stops there.
  const auto number = static_cast<std::int16_t>(-static_cast<int>(activity.Id));
  if (number == 0) return;
  m_wndList->LoadActivities();
  // Reloading replaces the rows, so their checks have to be set again from the document's filter.
  ResetChecks();
  const int row = m_wndList->FindActivityItem(number);
  if (row >= 0) {
    m_wndList->SelectItem(row);
    m_wndList->SetFocus();
  }
  OnSelectionChanged();
  UiMessageBox(LoadResString(IDS_ROUTINE_IMPORTED), MB_OK | MB_ICONINFORMATION, "", this);
}

// Looks for a routine in two places: first the one packed in the activity's own record, then the
// last workout stored for that activity, with its sets. Only when both fail does it report an
// error without asking for a file.
void CActivityOrganizerDlg::OnExport() {
  CTypedName activity;
  int row = -1;
  if (!ReadSelectedActivity(activity, row)) return;
  CWorkout routine;
  std::vector<CWorkoutSet> sets;
  bool found = false;
  if ((activity.Name_Flags & kRoutineStored) != 0 && (activity.Name_Flags & kRoutineKinds) != 0 &&
      !activity.Blob.empty())
    found = routine.UnpackW(activity.Blob.data(), activity.Blob.size(), sets) != 0;
  if (!found) {
    // A failed unpack can leave sets behind, which must not mix with those of the workout.
    sets.clear();
    // Workouts are searched by the signed activity number, here zero or negative, and not by the
    // record id.
    const int activityId = ActivityFromItemData(m_wndList->GetRowData(row));
    found = m_pDoc->m_WorkoutRS.FindLastWorkoutByActivity(activityId, routine) != 0 &&
            m_pDoc->ReloadWorkoutSets(routine, sets) != 0;
  }
  if (!found) {
    UiMessageBox(LoadResString(IDS_ROUTINE_EXPORT_FAILED), MB_OK | MB_ICONERROR, "", this);
    return;
  }
  // A result of 0 means the user cancelled, so neither message appears.
  const int result = ExportRoutineFile(routine, sets);
  if (result > 0)
    UiMessageBox(LoadResString(IDS_ROUTINE_EXPORTED), MB_OK | MB_ICONINFORMATION, "", this);
  else if (result < 0)
    UiMessageBox(LoadResString(IDS_ROUTINE_EXPORT_FAILED), MB_OK | MB_ICONERROR, "", this);
}

void CActivityOrganizerDlg::OnAll() {
  for (int row = 0; row < m_wndList->GetRowCount(); ++row) m_wndList->SetCheck(row, true);
  m_wndList->Refresh();
}

void CActivityOrganizerDlg::OnClear() {
  for (int row = 0; row < m_wndList->GetRowCount(); ++row) m_wndList->SetCheck(row, false);
  m_wndList->Refresh();
}

void CActivityOrganizerDlg::OnMine() {
  // In a 16-bit number 0x8000 is the sign bit: -12 is 0xFFF4 and has it, 12 is 0x000C and does
  // not.
  for (int row = 0; row < m_wndList->GetRowCount(); ++row)
    m_wndList->SetCheck(row, (m_wndList->GetRowData(row) & 0x8000) != 0);
  m_wndList->Refresh();
}

// Visits the rows rather than the saved entries, so a saved activity that is no longer listed is
// passed over, and one added since the save ends up unchecked.
void CActivityOrganizerDlg::OnCustom() {
  SCustomActivityFilter saved;
  ReadCustomActivityFilter(g_activityFilterRecord.Blob, saved);
  for (int row = 0; row < m_wndList->GetRowCount(); ++row) {
    const std::int16_t activity = ActivityFromItemData(m_wndList->GetRowData(row));
    bool checked = false;
    // Custom activities are looked up by number, built-in ones by bit: activity 3 tests 1 << 3,
    // which is 8. The & 31 keeps the shift within the mask's 32 bits, so numbers 1 to 32 have a
    // bit each, with 32 on bit 0.
    if (activity < 1)
      checked = std::find(saved.activities.begin(), saved.activities.end(), activity) != saved.activities.end();
    else
      checked = (saved.builtInMask & (1u << (activity & 31))) != 0;
    m_wndList->SetCheck(row, checked);
  }
  m_wndList->Refresh();
}

// Starts from an empty filter, so the earlier custom filter is replaced and not added to. The bit
// rule must match the one in OnCustom, which reads this back.
void CActivityOrganizerDlg::OnSaveCustom() {
  SCustomActivityFilter saved;
  for (int row = 0; row < m_wndList->GetRowCount(); ++row) {
    if (!m_wndList->GetCheck(row)) continue;
    const std::int16_t activity = ActivityFromItemData(m_wndList->GetRowData(row));
    if (activity < 1) saved.activities.push_back(activity);
    else saved.builtInMask |= 1u << (activity & 31);
  }
  WriteCustomActivityFilter(saved, g_activityFilterRecord.Blob);
  SaveActivityFilter(g_activityFilterRecord);
  // If the save gave the record an id, Custom becomes available without reopening the dialog.
  m_wndCustom->Enable(g_activityFilterRecord.Id != 0);
  ShowMsgBox(kIdsCustomFilterSaved, MB_OK | MB_ICONINFORMATION, kSavedFilterKey, -1);
}

// Tests for at least one check before touching the document, so a refused Close changes nothing
// and the dialog stays open.
void CActivityOrganizerDlg::OnClose() {
  bool any = false;
  for (int row = 0; row < m_wndList->GetRowCount() && !any; ++row) any = m_wndList->GetCheck(row);
  if (!any) {
    UiMessageBox(LoadResString(kIdsSelectOne), MB_OK | MB_ICONEXCLAMATION, "", this);
    return;
  }
  // Unchecked rows are written as well; otherwise an activity switched off here would remain in
  // the filter.
  for (int row = 0; row < m_wndList->GetRowCount(); ++row)
    m_pDoc->SetActivityInFilter(FALSE, ActivityFromItemData(m_wndList->GetRowData(row)),
                                m_wndList->GetCheck(row) ? TRUE : FALSE);
  if (!SaveActivityFilter(g_activityFilterRecord)) return;  // the store showed why
  CloseDialog(IDOK);
}

// The document has to be set between construction and ShowModal, because OnInitDialog reads it.
// Close and the record commands dereference it, so it must not be null.
int RunActivityOrganizerDlg(wxWindow* parent, CZynDoc* document) {
  CActivityOrganizerDlg dlg(parent);
  dlg.m_pDoc = document;
  return dlg.ShowModal();
}
