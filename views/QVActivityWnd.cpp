/*
 * Shows the stored workouts of one period as a list, narrowed to one activity when m_report.nParam
 * is not 0, and lets the user add, edit, cut, copy, paste, delete, view and print them. Refresh
 * fills m_wndList from the document; afterwards the commands change the document, directly or
 * through a dialog, and then bring the list into line row by row instead of reading everything
 * again. The last list row holds the totals, not a workout. A list printout is measured once in
 * OnBeginPrinting, and the header and row drawing depend on the positions stored there.
 */
#include "views/QVActivityWnd.h"

#include <wx/event.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "controls/ControlEvents.h"
#include "controls/NoBorderButton.h"
#include "core/system/GlobalState.h"
#include "core/text/LocaleFormat.h"
#include "core/system/TraceLog.h"
#include "core/text/Units.h"
#include "core/profile/UserProfile.h"
#include "core/records/Workout.h"
#include "core/records/WorkoutFileActions.h"
#include "core/db/WorkoutRS.h"
#include "core/records/WorkoutSet.h"
#include "core/db/ZynDatabase.h"
#include "core/doc/ZynDoc.h"
#include "platform/Clipboard.h"
#include "platform/UiService.h"
#include "resources/Resource.h"
#include "resources/StringTable.h"
#include "shell/frame/MainFrame.h"
#include "shell/dialogs/PasteToDlg.h"
#include "shell/frame/QuickViewHost.h"
#include "shell/frame/RecordPopupMenus.h"
#include "views/ViewFeatures.h"
#include "workouts/WorkoutFeatures.h"
#include "workouts/WorkoutServices.h"
#include "workouts/editor/DailyWorkoutDlg.h"
#include "workouts/tracking/WorkoutList.h"

namespace {

// Ids for LoadResString: the first text follows a copy of a workout that has a heart rate file,
// the second is the yes/no question before a workout dated outside the period enters the list.
constexpr unsigned kHrmNotCopied = 251;
constexpr unsigned kOutsidePeriod = 282;
constexpr char kClipboardFailed[] = "The record could not be placed on the clipboard.";
// Must keep exactly two %s, since FormatPrintf passes two strings; PasteWorkout gives the
// activity's name for both.
constexpr char kOtherActivityPaste[] =
    "The workout about to be pasted is a %s workout and will be shown in the %s window.\n\n"
    "Do you want to continue?";

// The list's columns in print, in this order; the distance sits beside the
// energy, as the screen's second lines do. Each column is as wide as its
// widest text in the printout's fonts plus a gap; the gap also covers a
// printer whose text metrics come in coarse steps (a few millimetres). The
// activity's names are cut to at most kPrintActivityMax (tenths of a
// millimetre).
enum { kColDate, kColActivity, kColDuration, kColEnergy, kColDistance, kColExertion, kColHeartRate, kColZone };
constexpr int kPrintColumnGap = 40;
constexpr int kPrintActivityMax = 280;
// The list starts 100 from the page's left (the report's left origin) and
// keeps the page header's right margin: what is wider than the room between
// them first loses gap, down to kPrintColumnGapLeast, then its widest
// columns are cut with "...", never below their titles.
constexpr int kPrintListMargin = 100;
// With eight columns there are seven gaps, so going from 40 to 15 frees at most 175 units before
// any text is cut.
constexpr int kPrintColumnGapLeast = 15;
constexpr float kPoundsPerKg = 2.20459f;

// The sort callback gets the list itself as its third argument, so column and direction are read
// from the list at each comparison and need no copy here.
int CompareRows(LPARAM a, LPARAM b, LPARAM list) {
  const auto* self = reinterpret_cast<const CWorkoutList*>(list);
  return CompareWorkoutRows(reinterpret_cast<const SWorkoutRow*>(a),
                            reinterpret_cast<const SWorkoutRow*>(b), self->GetSortColumn(),
                            self->IsSortAscending());
}

// text cut at its end with "..." so that it is at most width wide on the
// canvas in its current font.
std::string FitToWidth(CPrintCanvas& canvas, const std::string& text, int width) {
  if (canvas.GetTextExtent(text).cx <= width) return text;
  std::string cut = text;
  // Shortens from the end until the text and its dots fit. If not even the dots fit, the loop ends
  // with cut empty and "..." is returned although it is wider than width.
  while (!cut.empty()) {
    // Drop one whole UTF-8 character.
    std::size_t end = cut.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(cut[end]) & 0xC0) == 0x80) --end;
    // end now stands on the character's first byte, so a two-byte character such as C3 A9 goes as
    // a whole and no broken UTF-8 reaches the canvas.
    cut.erase(end);
    if (canvas.GetTextExtent(cut + "...").cx <= width) break;
  }
  return cut + "...";
}

std::string FormatPrintf(const char* format, const std::string& a, const std::string& b) {
  // The first pass only measures and the second writes. The size + 1 there covers the terminating
  // null, which lands on the string's own terminator.
  const int size = std::snprintf(nullptr, 0, format, a.c_str(), b.c_str());
  std::string text(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
  std::snprintf(text.data(), text.size() + 1, format, a.c_str(), b.c_str());
  return text;
}

}  // namespace

CQVActivityWnd::CQVActivityWnd(CZynDoc* document, const SREPORTINFO& report, const CPeriod& period,
                               const void* filterBlock)
    : CQVReportWnd(document, period, kQVKindWorkoutList, report, filterBlock) {
  LoadUnitTexts();
}

// Has to run again whenever the profile's units change: PrintRowCells converts the numbers by the
// profile as it stands, but takes the unit names from these members.
void CQVActivityWnd::LoadUnitTexts() {
  m_strWeightUnit = LoadResString(g_currentProfile.PrefUnits == 1 ? IDS_WEIGHT_KG : IDS_WEIGHT_LB);
  m_strEnergyUnit = LoadResString(g_currentProfile.EnergyUnit == 1 ? IDS_ENERGY_KJ : IDS_ENERGY_CAL);
}

// Prefers the main window, then this window once it is created. Null is a possible result, so what
// is opened with it must cope without a parent.
wxWindow* CQVActivityWnd::DialogParent() {
  IQuickViewHost* host = GetQuickViewHost();
  if (host && host->GetMainWindow()) return host->GetMainWindow();
  return IsCreated() ? this : nullptr;
}

bool CQVActivityWnd::OnCreate() {
  if (!CQVReportWnd::OnCreate()) return false;
  BindCommands();
  return true;
}

bool CQVActivityWnd::CreateList() {
  m_wndList = new CWorkoutList;
  if (!m_wndList->Create(wxBORDER_SUNKEN, ListRect(), this, kIdList, m_pDoc)) {
    delete m_wndList;
    // Null marks "no list" for the tests on m_wndList in the other methods; a pointer to the
    // deleted list would pass them.
    m_wndList = nullptr;
    return false;
  }
  return true;
}

CReportList* CQVActivityWnd::GetListCtrl() { return m_wndList; }

void CQVActivityWnd::ClearList() {
  if (m_wndList) m_wndList->ResetItems();
  m_nRowCount = 0;
}

void CQVActivityWnd::BindCommands() {
  // The handler keeps name as a bare pointer for as long as it is bound, so pass a string literal
  // and no temporary text.
  auto command = [this](int id, const char* name, void (CQVActivityWnd::*handler)()) {
    Bind(wxEVT_MENU, [this, name, handler](wxCommandEvent&) {
      RunTracingExceptions(name, [this, handler] { (this->*handler)(); });
    }, id);
    RecordCommandId(id);
  };
  auto enable = [this](int id, auto predicate) {
    Bind(wxEVT_UPDATE_UI, [predicate](wxUpdateUIEvent& event) { event.Enable(predicate()); }, id);
  };
  auto selected = [this] { return GetSelectedWorkout() != nullptr; };
  command(ID_VIEW_HRM_DATA, "CQVActivityWnd::OnViewHrm", &CQVActivityWnd::ViewHrmFile);
  command(ID_VIEW_GPS_ROUTE, "CQVActivityWnd::OnViewGps", &CQVActivityWnd::ViewGpsFile);
  command(kIdPrintWorkout, "CQVActivityWnd::OnPrintWorkout", &CQVActivityWnd::PrintWorkout);
  command(ID_FILE_NEW, "CQVActivityWnd::OnNew", &CQVActivityWnd::NewWorkout);
  command(ID_FILE_NEW_ALT, "CQVActivityWnd::OnNew", &CQVActivityWnd::NewWorkout);
  command(ID_RECORD_EDIT, "CQVActivityWnd::OnEdit", &CQVActivityWnd::EditWorkout);
  // The two viewer commands stay enabled without a selection; ViewHrmFile and ViewGpsFile then do
  // nothing.
  enable(ID_VIEW_HRM_DATA, [] { return true; });
  enable(ID_VIEW_GPS_ROUTE, [] { return true; });
  // Mirrors the test at the start of PrintWorkout: without a registered printer the command is
  // greyed out even when a workout is selected.
  enable(kIdPrintWorkout, [selected] { return selected() && GetWorkoutPrinter() != nullptr; });
  enable(ID_FILE_NEW, [] { return true; });
  enable(ID_FILE_NEW_ALT, [] { return true; });
  enable(ID_RECORD_EDIT, selected);
  // Cut, Copy, Paste and Delete reach the view through the main frame's
  // record commands (CanCut/DoCut ...); the workout popup sends them here.
  const struct {
    int id;
    BOOL (CQVActivityWnd::*can)();
    BOOL (CQVActivityWnd::*run)();
  } records[] = {
      {ID_RECORD_CUT, &CQVActivityWnd::CanCut, &CQVActivityWnd::CutWorkout},
      {ID_RECORD_COPY, &CQVActivityWnd::CanCopy, &CQVActivityWnd::CopyWorkout},
      {ID_RECORD_PASTE, &CQVActivityWnd::CanPaste, &CQVActivityWnd::PasteWorkout},
      {ID_RECORD_DELETE, &CQVActivityWnd::CanDelete, &CQVActivityWnd::DeleteWorkout},
  };
  for (const auto& r : records) {
    // Copied out of r because the handlers outlive the records array, which is gone when
    // BindCommands returns.
    const auto can = r.can;
    const auto run = r.run;
    // The can test is repeated when the command runs: the enabled state dates from the last update
    // event, and the selection or the clipboard may have changed since.
    Bind(wxEVT_MENU, [this, can, run](wxCommandEvent&) {
      RunTracingExceptions("CQVActivityWnd record command", [this, can, run] {
        if ((this->*can)()) (this->*run)();
      });
    }, r.id);
    RecordCommandId(r.id);
    enable(r.id, [this, can] { return (this->*can)() != FALSE; });
  }

  Bind(EVT_ZOLM_LIST_DBLCLK, [this](CListViewEvent& event) {
    RunTracingExceptions("CQVActivityWnd::OnDblClk", [this, &event] { EditWorkoutAt(event.iItem); });
  }, kIdList);
  Bind(EVT_ZOLM_LIST_HEADER_CLICK, [this](CListViewEvent& event) {
    if (m_wndList) m_wndList->SortByColumn(event.iSubItem);
  }, kIdList);
  // The window hands the focus on to the list, so the keyboard works there at once, and selects
  // the first row if none is selected.
  Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent&) {
    if (!m_wndList) return;
    m_wndList->SetFocus();
    if (m_wndList->GetNextItem(-1, LVNI_SELECTED) < 0) SelectQuietly(0);
  });
}

// ---- reading ---------------------------------------------------------------------

void CQVActivityWnd::Refresh() {
  // Rebuilds the list and puts the selection back on the workout that had it, found again by its
  // date because row numbers can shift between two reads.
  if (!m_wndList || !m_pDoc) return;
  CWaitCursorGuard wait;
  // The profile's units may have changed in the options since the last read.
  LoadUnitTexts();
  const int count = m_wndList->GetItemCount();
  const int before = m_wndList->GetNextItem(-1, LVNI_SELECTED);
  bool remembered = false;
  CTime date;
  // Leaves out the totals row: with 5 items, rows 0 to 3 are workouts and row 4 is the totals. The
  // date is copied, since ResetItems below drops the rows.
  if (before >= 0 && before < count - 1) {
    if (const SWorkoutRow* row = m_wndList->GetRow(before)) {
      date = row->workout.Date;
      remembered = true;
    }
  }
  if (GetPeriodButton()) GetPeriodButton()->SetLabel(wxString::FromUTF8(m_period.caption));
  // No repainting until Thaw, so the list does not flicker while it is emptied and filled row by
  // row. Every path from here must reach Thaw.
  m_wndList->Freeze();
  m_wndList->ResetItems();
  const std::int16_t activity = m_report.nParam;
  CWorkout workout;
  // The loop ends at the first workout later than m_period.to, which works only because the
  // workouts are read in ascending date order. A workout exactly at m_period.to still belongs to
  // the period.
  for (BOOL found = m_pDoc->m_WorkoutRS.FindFirstWorkoutFromDay(m_period.from, workout);
       found && !(m_period.to < workout.Date);
       found = m_pDoc->m_WorkoutRS.ReadWorkoutByDateNext(workout)) {
    if (activity == 0 || workout.Activity == activity) m_wndList->AddWorkout(workout, FALSE);
  }
  // A negative sort column means no sorting is chosen, and the rows keep the order in which they
  // were read.
  if (m_wndList->GetSortColumn() >= 0) SortRows();
  m_pDoc->m_WorkoutRS.Close();
  m_wndList->Thaw();

  // Without an earlier selection the first row is taken. If the totals row was selected, or the
  // remembered workout is no longer listed, the old row number is used.
  int row = 0;
  if (before >= 0) {
    row = remembered ? FindRow(date) : -1;
    if (row < 0) row = before;
  }
  SelectQuietly(row);
  UpdateRowCount();
}

void CQVActivityWnd::SortRows() {
  m_wndList->SortItems(&CompareRows, reinterpret_cast<LPARAM>(m_wndList));
}

// Selects a row with the list's notification switched off. The flag gets back its earlier value
// and not simply TRUE, so a caller that had already switched it off keeps it off.
void CQVActivityWnd::SelectQuietly(int row) {
  if (!m_wndList) return;
  const BOOL notify = m_wndList->m_bNotifySelect;
  m_wndList->m_bNotifySelect = FALSE;
  m_wndList->SelectSingleItem(row);
  m_wndList->m_bNotifySelect = notify;
}

// To be called after rows were added or removed. The count includes the totals row, and the list
// is hidden while it has no items.
void CQVActivityWnd::UpdateRowCount() {
  m_nRowCount = m_wndList ? m_wndList->GetItemCount() : 0;
  if (m_wndList) m_wndList->Show(m_nRowCount > 0);
  Repaint();
}

// Workouts are told apart by their exact date and time; with two at the same moment the first row
// is returned, and -1 when none matches.
int CQVActivityWnd::FindRow(const CTime& date) const {
  if (!m_wndList) return -1;
  for (int i = 0; i < m_wndList->GetItemCount(); ++i) {
    const SWorkoutRow* row = m_wndList->GetRow(i);
    if (row && row->workout.Date == date) return i;
  }
  return -1;
}

// The pointer leads into the list's own row data and is good only while that row exists, so
// callers that remove the row or hand control elsewhere take a copy first. With nothing selected,
// -1 is passed on and GetRow has to answer with null.
const CWorkout* CQVActivityWnd::GetSelectedWorkout() const {
  if (!m_wndList) return nullptr;
  const SWorkoutRow* row = m_wndList->GetRow(m_wndList->GetNextItem(-1, LVNI_SELECTED));
  return row ? &row->workout : nullptr;
}

void CQVActivityWnd::SelectWorkoutAt(const CTime& time) {
  if (m_wndList) m_wndList->SelectWorkoutAt(time);
}

void CQVActivityWnd::RefreshNames() {
  if (m_wndList) m_wndList->RefreshNames();
}

// The workouts report's hooks of the main frame.
void SelectWorkoutAt(CQVBaseWnd* activityReport, const CTime& time) {
  // The cast gives null for a null pointer and for a report of another class, so both are ignored
  // here and in RefreshWorkoutNames.
  if (auto* report = dynamic_cast<CQVActivityWnd*>(activityReport)) report->SelectWorkoutAt(time);
}

void RefreshWorkoutNames(CQVBaseWnd* activityReport) {
  if (auto* report = dynamic_cast<CQVActivityWnd*>(activityReport)) report->RefreshNames();
}

CQVBaseWnd* CreateQVActivityWnd(CZynDoc* document, const SREPORTINFO& report,
                                const CPeriod& period, const void* filterBlock) {
  return new CQVActivityWnd(document, report, period, filterBlock);
}

// ---- new and edit ----------------------------------------------------------------

void CQVActivityWnd::ShowAddedWorkout(const CWorkout& workout) {
  // Decides where an added workout appears: in the main frame's report for its own activity, in
  // this list, or nowhere if the user declines. It changes no stored data.
  if (!m_wndList) return;
  if (m_report.nParam != 0 && workout.Activity != m_report.nParam) {
    if (CMainFrame* frame = FindMainFrame())
      frame->ShowWorkoutInActivityReport(workout.Activity, &workout);
    return;
  }
  // Both ends of the period are included, as in Refresh. Answering no only keeps the workout out
  // of this list.
  if (workout.Date < m_period.from || m_period.to < workout.Date) {
    if (UiMessageBox(LoadResString(kOutsidePeriod), MB_YESNO | MB_ICONQUESTION, "",
                     DialogParent()) != IDYES)
      return;
  }
  m_wndList->AddWorkout(workout, TRUE);
  SortRows();
  // Sorting can move the new row, so its number is looked up only now. A row of -1 means it was
  // not found, and there is nothing to scroll to.
  const int row = FindRow(workout.Date);
  SelectQuietly(row);
  if (row >= 0) m_wndList->EnsureVisible(row, false);
  UpdateRowCount();
}

void CQVActivityWnd::NewWorkout() {
  if (!m_pDoc) return;
  std::int16_t activity = m_report.nParam;
  // A report on all activities cannot tell which one the new workout should have, so the user
  // picks it. An OK without a choice leaves 0 and counts as a cancel.
  if (activity == 0) {
    std::int16_t chosen = 0;
    if (RunChooseActivityDlg(DialogParent(), m_pDoc, &chosen) != IDOK || chosen == 0) return;
    activity = chosen;
  }
  CDailyWorkoutDlg editor(CTime::GetCurrentTime(), activity, DialogParent(), m_pDoc);
  const int result = editor.ShowModal();
  // A custom activity may have been edited meanwhile.
  if (m_report.nParam < 0) RefreshNames();
  if (result == IDOK) ShowAddedWorkout(editor.GetWorkout());
}

void CQVActivityWnd::EditWorkout() {
  const CWorkout* selected = GetSelectedWorkout();
  if (!selected || !m_pDoc) return;
  const int row = m_wndList->GetNextItem(-1, LVNI_SELECTED);
  CDailyWorkoutDlg editor(*selected, FALSE, DialogParent(), m_pDoc);
  if (editor.ShowModal() == IDOK) {
    const CWorkout& edited = editor.GetWorkout();
    // A workout moved to another activity no longer belongs in this report. Only its list row is
    // removed here; the stored workout stays. In a report on all activities the row is always just
    // updated.
    if (m_report.nParam != 0 && edited.Activity != m_report.nParam) {
      m_wndList->DeleteWorkout(row);
      UpdateRowCount();
    } else {
      m_wndList->UpdateWorkout(row, edited);
    }
  }
  if (m_report.nParam < 0) RefreshNames();
}

void CQVActivityWnd::EditWorkoutAt(int row) {
  if (!m_wndList) return;
  const SWorkoutRow* data = m_wndList->GetRow(row);
  if (!data) return;
  // A copy, because the editor may lead to changes in the list, and data would then point to a row
  // that is gone.
  const CWorkout workout = data->workout;
  // The class name is needed: this class's own EditWorkout without parameters hides the base
  // class's version.
  CQVBaseWnd::EditWorkout(workout, this);
  if (m_wndList) m_wndList->SetFocus();
}

// ---- clipboard and delete ----------------------------------------------------------

BOOL CQVActivityWnd::CanCut() { return GetSelectedWorkout() ? TRUE : FALSE; }
BOOL CQVActivityWnd::CanCopy() { return GetSelectedWorkout() ? TRUE : FALSE; }
BOOL CQVActivityWnd::CanDelete() { return GetSelectedWorkout() ? TRUE : FALSE; }

// Asks only whether the format is present, without reading the data, which keeps it cheap enough
// for update events. PasteWorkout still has to cope with content that cannot be read.
BOOL CQVActivityWnd::CanPaste() {
  return Clipboard().HasFormat(CWorkout::GetClipboardFormat()) ? TRUE : FALSE;
}

BOOL CQVActivityWnd::CopyWorkout() {
  const CWorkout* selected = GetSelectedWorkout();
  if (!selected || !m_pDoc) return FALSE;
  std::vector<CWorkoutSet> sets;
  m_pDoc->LoadWorkoutSets(*selected, sets);
  if (!selected->CopyToClipboard(sets)) {
    UiMessageBox(kClipboardFailed, MB_OK | MB_ICONERROR, "", DialogParent());
    return FALSE;
  }
  // Only a notice: the copy has succeeded by now and the result stays TRUE.
  if (selected->HasHeartRateFile())
    UiMessageBox(LoadResString(kHrmNotCopied), MB_OK | MB_ICONINFORMATION, "", DialogParent());
  return TRUE;
}

// The order is clipboard, question, document, list. Each step that fails or is declined leaves the
// diary as it was, though the workout may by then be on the clipboard.
BOOL CQVActivityWnd::CutWorkout() {
  const CWorkout* selected = GetSelectedWorkout();
  if (!selected || !m_pDoc) return FALSE;
  const int row = m_wndList->GetNextItem(-1, LVNI_SELECTED);
  // A copy, since the workout is still needed while message boxes are open and while it is being
  // deleted.
  CWorkout workout = *selected;
  std::vector<CWorkoutSet> sets;
  m_pDoc->LoadWorkoutSets(workout, sets);
  // A workout that is not on the clipboard must not be deleted: it would be lost.
  if (!workout.CopyToClipboard(sets)) {
    UiMessageBox(kClipboardFailed, MB_OK | MB_ICONERROR, "", DialogParent());
    return FALSE;
  }
  // The second button is the default, so pressing Enter without reading does not give up the heart
  // rate file.
  if (workout.HasHeartRateFile() &&
      UiMessageBox(LoadResString(IDS_CUT_HRM_LOST), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, "",
                   DialogParent()) != IDYES)
    return FALSE;
  // TRUE stands where DeleteWorkout passes the user's choice about the files; a cut does not offer
  // that choice.
  if (!m_pDoc->DeleteWorkout(workout, TRUE)) {
    UiMessageBox(LoadResString(IDS_ERR_DELETE_FAILED), MB_OK | MB_ICONERROR, "", DialogParent());
    return FALSE;
  }
  m_wndList->DeleteWorkout(row);
  UpdateRowCount();
  return TRUE;
}

BOOL CQVActivityWnd::DeleteWorkout() {
  const CWorkout* selected = GetSelectedWorkout();
  if (!selected || !m_pDoc) return FALSE;
  const int row = m_wndList->GetNextItem(-1, LVNI_SELECTED);
  CWorkout workout = *selected;
  BOOL deleteFiles = FALSE;
  if (RunDeleteWorkoutDlg(DialogParent(), m_pDoc, &workout, &deleteFiles) != IDOK) return FALSE;
  if (!m_pDoc->DeleteWorkout(workout, deleteFiles)) {
    UiMessageBox(LoadResString(IDS_ERR_DELETE_FAILED), MB_OK | MB_ICONERROR, "", DialogParent());
    return FALSE;
  }
  // The row goes only after the document has deleted the workout, so a failed deletion leaves it
  // visible.
  m_wndList->DeleteWorkout(row);
  UpdateRowCount();
  return TRUE;
}

BOOL CQVActivityWnd::PasteWorkout() {
  if (!m_pDoc) return FALSE;
  CWorkout pasted;
  std::vector<CWorkoutSet> sets;
  // Clipboard content that cannot be read ends the paste without a message, before any dialog
  // opens.
  if (!pasted.PasteFromClipboard(sets)) return FALSE;
  CPasteToDlg dlg(m_pDoc, DialogParent());
  dlg.m_nSelection = 0;
  dlg.SetPastedRecord(pasted.Date, CPasteToDlg::EKind::kWorkout);
  if (dlg.ShowModal() != IDOK) return FALSE;
  const CTime time = dlg.m_time;
  // Asked before anything is written, so declining leaves the diary unchanged. In a report on all
  // activities the question does not arise.
  if (m_report.nParam != 0 && pasted.Activity != m_report.nParam) {
    const std::string name = m_pDoc->GetActivityName(pasted.Activity);
    if (UiMessageBox(FormatPrintf(kOtherActivityPaste, name, name), MB_YESNO | MB_ICONQUESTION, "",
                     DialogParent()) != IDYES)
      return FALSE;
  }
  pasted.Date = time;
  // The sets and the workout together or nothing: sets left behind would
  // belong to any workout stored later at that moment.
  CDiaryChange change(m_pDoc->m_Database, "paste_report_workout");
  bool ok = change.IsStarted();
  // Sets belong to a workout by their date, so each one gets the new time too; with the old date
  // they would not be found with the pasted workout. The first failure stops the loop.
  for (CWorkoutSet& set : sets) {
    if (!ok) break;
    set.Date = time;
    ok = m_pDoc->m_Database.StampAndAddWorkoutSet(set) != 0;
  }
  // The chain stops at the first failure, so Commit is reached only when the change has started
  // and all sets and the workout were added. Everything else ends in the Rollback below.
  ok = ok && m_pDoc->AddWorkout(pasted) && change.Commit();
  if (!ok) {
    change.Rollback();
    UiMessageBox(LoadResString(IDS_ERR_ADD_FAILED), MB_OK | MB_ICONERROR, "", DialogParent());
    return FALSE;
  }
  // Comes after the commit: the workout is stored whatever the user answers about the period, and
  // the paste counts as done.
  ShowAddedWorkout(pasted);
  return TRUE;
}

// ---- viewers and printing of one workout -------------------------------------------

void CQVActivityWnd::ViewHrmFile() {
  if (const CWorkout* selected = GetSelectedWorkout()) ViewWorkoutHrmFile(*selected);
}

void CQVActivityWnd::ViewGpsFile() {
  if (const CWorkout* selected = GetSelectedWorkout()) ViewWorkoutGpsFile(*selected);
}

void CQVActivityWnd::PrintWorkout() {
  const CWorkout* selected = GetSelectedWorkout();
  const WorkoutPrinter& printer = GetWorkoutPrinter();
  if (!selected || !m_pDoc || !printer) return;
  // A copy, so the printer does not depend on a list row that may change while its dialog is open.
  const CWorkout workout = *selected;
  if (workout.Workout_Set_Count != 0) {
    std::vector<CWorkoutSet> sets;
    m_pDoc->LoadWorkoutSets(workout, sets);
    printer(DialogParent(), *m_pDoc, workout, &sets);
  } else {
    // A workout without sets is passed with null and not with an empty vector, which spares the
    // query as well.
    printer(DialogParent(), *m_pDoc, workout, nullptr);
  }
}

// ---- printing the list ---------------------------------------------------------------

CQVActivityWnd::PrintCells CQVActivityWnd::PrintHeaderCells() const {
  // The texts must stand in the order of the kCol constants, because PrintRowCells fills its cells
  // by those indexes.
  const bool kj = g_currentProfile.EnergyUnit == 1;
  return {"Date",     "Workouts", "Duration", LoadResString(kj ? IDS_KILOJOULES : IDS_CALORIES),
          "Distance", "Exertion", "HR",       "Zone"};
}

// Fills the texts of one row, empty where there is no value, and returns false for a workout row
// without data. m_wndList must not be null; both callers make sure of that. The cells are cleared
// first, so a reused array keeps nothing from an earlier row.
bool CQVActivityWnd::PrintRowCells(int index, LPARAM param, PrintCells& cells) const {
  cells = PrintCells{};
  if (index == m_wndList->GetItemCount() - 1) {
    const SWorkoutTotals& totals = m_wndList->GetTotals();
    cells[kColDate] = FormatWorkoutCount(totals.count);
    cells[kColDuration] = FormatTimeSpan(totals.duration, g_currentProfile.UseSeconds != 0);
    cells[kColEnergy] = std::to_string(KcalToEnergyUnitRounded(totals.energy)) + " " + m_strEnergyUnit;
    cells[kColDistance] = FormatWorkoutTotalDistance(totals);
    return true;
  }
  const auto* row = reinterpret_cast<const SWorkoutRow*>(param);
  if (!row) return false;
  const CWorkout& w = row->workout;
  const int day = w.Date.GetDayOfWeek();
  const std::string dayName =
      day >= 0 && day < static_cast<int>(g_dayNames.size()) ? g_dayNames[day] : std::string();
  cells[kColDate] = dayName + " " + FormatShortDate(w.Date) + " " + FormatTimeOfDayShort(w.Date);
  cells[kColActivity] = row->activity;
  cells[kColDuration] = FormatWorkoutDuration(w.Duration);
  // Fat is shown only in brackets behind the energy, so a workout without energy shows neither. In
  // pounds, a fat value of 0.5 becomes 1.102295 before it is formatted.
  if (w.Calories != 0) {
    std::string energy = std::to_string(KcalToEnergyUnitRounded(w.Calories)) + " " + m_strEnergyUnit;
    if (w.Fat != 0) {
      const float fat = g_currentProfile.PrefUnits == 1 ? w.Fat : w.Fat * kPoundsPerKg;
      energy += " (" + FormatLocaleNumber(fat, 2) + " " + m_strWeightUnit + ")";
    }
    cells[kColEnergy] = energy;
  }
  cells[kColDistance] = FormatWorkoutDistance(w);
  // -1 means no exertion was entered; 0 is an ordinary value and gets its name looked up.
  if (w.Exertion != -1 && m_pDoc) cells[kColExertion] = m_pDoc->GetEffortName(w.Exertion);
  // A heart rate of 140 with a maximum of 165 gives "140/165", without a maximum just "140". The
  // zone depends on the rate: with HR at 0 both cells stay empty.
  if (w.HR != 0) {
    std::string rate = std::to_string(w.HR);
    if (w.HR_Max != 0) rate += "/" + std::to_string(w.HR_Max);
    cells[kColHeartRate] = rate;
    if (w.Zone != 0) {
      std::string zone = "Zone " + std::to_string(w.Zone);
      if (w.Pct != 0) zone += " (" + FormatLocaleNumber(w.Pct, 1) + "%)";
      cells[kColZone] = zone;
    }
  }
  return true;
}

void CQVActivityWnd::OnBeginPrinting(CPrintCanvas* pDC, CPrintInfo* pInfo) {
  CQVReportWnd::OnBeginPrinting(pDC, pInfo);
  // The header and the rows read the column positions from here on, so they have to be set before
  // the first page is drawn. Without a canvas there is nothing to measure with.
  if (pDC) LayOutPrintColumns(*pDC);
}

// Measured in the fonts the texts are printed in: the titles and the totals
// in bold, the workouts' rows in the regular font.
void CQVActivityWnd::LayOutPrintColumns(CPrintCanvas& canvas) {
  std::array<int, kPrintColumns> widest{};
  auto measure = [&](const PrintCells& cells) {
    for (std::size_t c = 0; c < kPrintColumns; ++c) {
      if (cells[c].empty()) continue;
      int width = canvas.GetTextExtent(cells[c]).cx;
      // Capped while measuring, so one long activity name cannot take the room of the other
      // columns; PrintRow cuts the name to match.
      if (c == kColActivity) width = std::min(width, kPrintActivityMax);
      widest[c] = std::max(widest[c], width);
    }
  };
  const CPrintFont* old = canvas.SelectFont(GetPrintFontBold());
  measure(PrintHeaderCells());
  const int count = m_wndList ? m_wndList->GetItemCount() : 0;
  for (int i = 0; i < count; ++i) {
    // Must pick the same font as PrintRow does for this row, or the measured widths would not fit
    // the printed text.
    canvas.SelectFont(i == count - 1 ? GetPrintFontBold() : GetPrintFont());
    LVITEM item;
    PrintCells cells;
    if (ReadPrintItem(i, item) && PrintRowCells(i, item.lParam, cells))
      measure(cells);
  }
  // The titles' widths: a column is never cut below its title.
  std::array<int, kPrintColumns> least{};
  canvas.SelectFont(GetPrintFontBold());
  const PrintCells titles = PrintHeaderCells();
  // The titles were measured into widest as well, so the minimum matters only where the activity
  // column was capped. It keeps least from exceeding widest.
  for (std::size_t c = 0; c < kPrintColumns; ++c)
    least[c] = std::min(widest[c], canvas.GetTextExtent(titles[c]).cx);
  canvas.SelectFont(old);

  constexpr int kGaps = static_cast<int>(kPrintColumns) - 1;
  // On a page 1900 wide the room is 1700. With texts of 1500 and gaps of 40 the list needs 1780,
  // so the gap shrinks to 200 / 7 = 28 and the list takes 1696. With texts of 1650 the division
  // gives 7, the gap stops at 15, and 55 units are still missing.
  const int room = canvas.GetDrawRect().right - 2 * kPrintListMargin;
  int texts = 0;
  for (int width : widest) texts += width;
  int gap = kPrintColumnGap;
  if (room > 0 && texts + kGaps * gap > room)
    gap = std::max(kPrintColumnGapLeast, (room - texts) / kGaps);
  // Still too wide: the widest column that can give gives what is missing.
  while (room > 0 && texts + kGaps * gap > room) {
    std::size_t cut = kPrintColumns;
    for (std::size_t c = 0; c < kPrintColumns; ++c)
      if (widest[c] > least[c] && (cut == kPrintColumns || widest[c] > widest[cut])) cut = c;
    // No column can give any more: the list stays wider than the room, since titles are not cut.
    if (cut == kPrintColumns) break;
    const int give = std::min(widest[cut] - least[cut], texts + kGaps * gap - room);
    widest[cut] -= give;
    texts -= give;
  }
  // Positions count from the list's left edge, and x is added when drawing. Widths of 300 and 200
  // with a gap of 28 put the first three columns at 0, 328 and 556.
  int left = 0;
  for (std::size_t c = 0; c < kPrintColumns; ++c) {
    m_printColumn[c] = left;
    m_printWidth[c] = widest[c];
    left += widest[c] + gap;
  }
}

void CQVActivityWnd::PrintColumnHeaders(CPrintCanvas* pDC, int x, int* y) {
  // Draws in the font the caller has selected, which should be the bold one the titles were
  // measured in. *y is read but not advanced, here and in PrintRow.
  if (!pDC || !y) return;
  const PrintCells titles = PrintHeaderCells();
  for (std::size_t c = 0; c < kPrintColumns; ++c) pDC->TextOut(x + m_printColumn[c], *y, titles[c]);
}

void CQVActivityWnd::PrintRow(CPrintCanvas* pDC, int x, int* y, LVITEM* item) {
  if (!pDC || !y || !item || !m_wndList) return;
  PrintCells cells;
  if (!PrintRowCells(item->iItem, item->lParam, cells)) return;
  const bool totals = item->iItem == m_wndList->GetItemCount() - 1;
  // Only the totals row changes the font, so only that row puts the old one back; for the others
  // old stays null and must not be selected.
  const CPrintFont* old = totals ? pDC->SelectFont(GetPrintFontBold()) : nullptr;
  // Every text on the row's own line, cut to its cell (the activity's name
  // at most kPrintActivityMax, any column on a page too narrow for all).
  for (std::size_t c = 0; c < kPrintColumns; ++c)
    if (!cells[c].empty())
      pDC->TextOut(x + m_printColumn[c], *y,
                   m_printWidth[c] > 0 ? FitToWidth(*pDC, cells[c], m_printWidth[c]) : cells[c]);
  if (totals) pDC->SelectFont(old);
}
