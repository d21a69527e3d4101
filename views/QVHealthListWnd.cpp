/*
 * Fills a list with a period's health records and runs the new, edit, delete and print commands on
 * it. CreateList makes the control and binds its events; Refresh then reads the records from the
 * document's record set into rows. Commands find their record through the selected row, and a
 * delete removes that one row without reading the period again. m_nRowCount is shared state:
 * loading, clearing and deleting update it, and the printed totals line reads it.
 */
#include "views/QVHealthListWnd.h"

#include <wx/event.h>

#include "controls/NoBorderButton.h"
#include "core/food/EnergyNeed.h"
#include "core/records/Health.h"
#include "core/system/TraceLog.h"
#include "core/db/ZynDatabase.h"
#include "core/doc/ZynDoc.h"
#include "platform/Time.h"
#include "platform/UiService.h"
#include "platform/gui/WxText.h"
#include "resources/Resource.h"
#include "resources/StringTable.h"
#include "shell/frame/MainFrame.h"
#include "views/HealthList.h"
#include "views/ViewFeatures.h"
#include "views/report/HealthListRows.h"

CQVBaseWnd* CreateQVHealthListWnd(CZynDoc* document, const SREPORTINFO& report,
                                  const CPeriod& period, const void* filterBlock) {
  return new CQVHealthListWnd(document, report, period, filterBlock);
}

CQVHealthListWnd::CQVHealthListWnd(CZynDoc* document, const SREPORTINFO& report,
                                   const CPeriod& period, const void* filterBlock)
    : CQVReportWnd(document, period, kQVKindWorkoutList, report, filterBlock) {}

CReportList* CQVHealthListWnd::GetListCtrl() { return m_wndList; }

// m_wndList is set after Create succeeds, so a failed creation leaves it null and the null checks
// in the other methods hold.
bool CQVHealthListWnd::CreateList() {
  auto* list = new CHealthList;
  if (!list->Create(wxBORDER_NONE, ListRect(), this, kIdHealthList, m_pDoc)) {
    delete list;
    return false;
  }
  m_wndList = list;
  Bind(EVT_ZOLM_LIST_DBLCLK, [this](CListViewEvent& event) {
    RunTracingExceptions("CQVHealthListWnd::OnDblClk", [&] { OnDoubleClick(event.iItem); });
  }, kIdHealthList);
  Bind(EVT_ZOLM_LIST_HEADER_CLICK, [this](CListViewEvent& event) {
    RunTracingExceptions("CQVHealthListWnd::OnHeaderClick",
                         [&] { m_wndList->SortByColumn(event.iSubItem); });
  }, kIdHealthList);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) {
    RunTracingExceptions("CQVHealthListWnd::OnNew", [this] { DoNew(); });
  }, ID_FILE_NEW);
  // Edit and delete test their condition again when the command runs, because the enabled state
  // set by the update handlers below may be out of date by then.
  Bind(wxEVT_MENU, [this](wxCommandEvent&) {
    RunTracingExceptions("CQVHealthListWnd::OnEdit", [this] { if (CanEdit()) DoEdit(); });
  }, ID_RECORD_EDIT);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) {
    RunTracingExceptions("CQVHealthListWnd::OnDelete", [this] { if (CanDelete()) DoDelete(); });
  }, ID_RECORD_DELETE);
  Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent& event) { event.Enable(true); }, ID_FILE_NEW);
  Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& event) { event.Enable(CanEdit() != FALSE); },
       ID_RECORD_EDIT);
  Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& event) { event.Enable(CanDelete() != FALSE); },
       ID_RECORD_DELETE);
  for (const int id : {ID_FILE_NEW, ID_RECORD_EDIT, ID_RECORD_DELETE}) RecordCommandId(id);
  return true;
}

// The count is reset even without a list, so a totals line printed afterwards does not show the
// old number.
void CQVHealthListWnd::ClearList() {
  if (m_wndList) m_wndList->DeleteAllRows();
  m_nRowCount = 0;
}

// The period label is updated even when there is no list or document to read. Redrawing is off
// while rows are replaced and must be turned on again before the list is shown.
void CQVHealthListWnd::Refresh() {
  if (m_wndPeriod) m_wndPeriod->SetLabel(ToWx(m_period.caption));
  if (m_wndList == nullptr || m_pDoc == nullptr) return;
  m_wndList->SetRedraw(false);
  m_wndList->DeleteAllRows();
  {
    CWaitCursorGuard wait;
    CHealthRS& rs = m_pDoc->m_HealthRS;
    // Starts at the first record from the period's first day and relies on date order to stop at
    // the first one past the end. With an end of 10, dates 9, 10 and 11 add two rows and the loop
    // ends at 11.
    CHealth record;
    for (BOOL found = rs.FindFirstHealthFromDay(m_period.from, record);
         found && !(m_period.to < record.Date); found = rs.ReadHealthByDateNext(record)) {
      m_wndList->AddRecord(record, 0);
    }
    rs.Close();
  }
  m_wndList->SetRedraw(true);
  // Taken from the control, so the count matches the rows it really holds.
  m_nRowCount = m_wndList->GetItemCount();
  m_wndList->Show(m_nRowCount > 0);
  Repaint();
}

// Gives -1 without a list or a selection. Callers pass that on to GetRecord and test the record
// for null.
int CQVHealthListWnd::SelectedRow() const {
  return m_wndList ? m_wndList->GetNextItem(-1, LVNI_SELECTED) : -1;
}

void CQVHealthListWnd::DoNew() { AddHealth(CTime::GetCurrentTime(), this); }

BOOL CQVHealthListWnd::CanEdit() {
  return m_wndList && m_wndList->GetRecord(SelectedRow()) != nullptr;
}

void CQVHealthListWnd::DoEdit() {
  const CHealth* record = m_wndList ? m_wndList->GetRecord(SelectedRow()) : nullptr;
  if (record == nullptr) return;
  const CHealth copy = *record;  // the refresh frees the row's record
  EditHealth(copy, this);
}

// Tests just for a selected row, while CanEdit wants a record behind it; DeleteSelectedRecord
// checks the record itself.
BOOL CQVHealthListWnd::CanDelete() { return SelectedRow() >= 0; }

BOOL CQVHealthListWnd::DeleteSelectedRecord() {
  const int row = SelectedRow();
  const CHealth* record = m_wndList ? m_wndList->GetRecord(row) : nullptr;
  if (record == nullptr || m_pDoc == nullptr) return FALSE;
  // The second button, No, is the default, so pressing Enter straight away keeps the record.
  if (UiMessageBox("Are you sure you want to delete this health record?",
                   MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, "", this) != IDYES) {
    return FALSE;
  }
  // The copy's date is still needed after the database delete. The row goes last, so a failed
  // delete leaves list and count as they were.
  CHealth copy = *record;
  if (!m_pDoc->m_Database.DeleteHealthAndJournal(copy)) {
    UiMessageBox(LoadResString(IDS_ERR_DELETE_FAILED), MB_OK | MB_ICONERROR, "", this);
    return FALSE;
  }
  FollowNewestWeighing({copy.Date});
  m_wndList->DeleteRow(row);
  m_nRowCount = m_wndList->GetItemCount();
  return TRUE;
}

// Uses the row from the event, not the selection; a double click that yields no record ends at the
// null check. The record is copied for the same reason as in DoEdit, and the list is tested again
// after the editor closes before it takes the focus.
void CQVHealthListWnd::OnDoubleClick(int row) {
  const CHealth* record = m_wndList ? m_wndList->GetRecord(row) : nullptr;
  if (record == nullptr) return;
  const CHealth copy = *record;
  EditHealth(copy, this);
  if (m_wndList) m_wndList->SetFocus();
}

void CQVHealthListWnd::PrintColumnHeaders(CPrintCanvas* pDC, int x, int* y) {
  for (const SHealthPrintCell& cell : GetHealthPrintHeadings()) pDC->TextOut(x + cell.x, *y, cell.text);
}

// The item's lParam is read as a pointer to the row's CHealth, so it must still be alive while
// printing. Cell offsets are relative to x, as in the headings: with x at 100, a cell at 250
// prints at 350. *y is left for the caller to advance.
void CQVHealthListWnd::PrintRow(CPrintCanvas* pDC, int x, int* y, LVITEM* item) {
  const CHealth* record = item ? reinterpret_cast<const CHealth*>(item->lParam) : nullptr;
  if (record == nullptr || m_pDoc == nullptr) return;
  for (const SHealthPrintCell& cell : GetHealthPrintRow(*m_pDoc, *record)) {
    pDC->TextOut(x + cell.x, *y, cell.text);
  }
}

void CQVHealthListWnd::PrintTotals(CPrintCanvas* pDC, int x, int* y) {
  pDC->TextOut(x, *y, FormatHealthRecordCount(m_nRowCount));
}
