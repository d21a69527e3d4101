// The report view "Health Records": the period's health records of the
// current profile, newest first, in a CHealthList that the user sorts by a
// header click and adds to, edits and deletes from; printed as one line per
// record with a totals line.
#pragma once

#include "shell/frame/QVReportWnd.h"

class CHealthList;

class CQVHealthListWnd : public CQVReportWnd {
 public:
  static constexpr int kIdHealthList = kIdList;  // 103

  CQVHealthListWnd(CZynDoc* document, const SREPORTINFO& report, const CPeriod& period,
                   const void* filterBlock);

  // Reads the period's records again (a record dated at the period's very
  // end included); the list shows only when it has rows.
  void Refresh() override;
  // New: the health editor on a new record at the current date and time.
  BOOL CanNew() override { return TRUE; }
  void DoNew() override;
  // Edit: the editor on the selected row's record.
  BOOL CanEdit() override;
  void DoEdit() override;
  BOOL CanDelete() override;
  void DoDelete() override { DeleteSelectedRecord(); }
  // Asks, then deletes the selected row's record and its row; TRUE when it
  // was deleted. A failed delete is shown and keeps the row.
  BOOL DeleteSelectedRecord();

  CReportList* GetListCtrl() override;
  bool CreateList() override;
  void ClearList() override;
  void PrintColumnHeaders(CPrintCanvas* pDC, int x, int* y) override;
  void PrintRow(CPrintCanvas* pDC, int x, int* y, LVITEM* item) override;
  void PrintTotals(CPrintCanvas* pDC, int x, int* y) override;

  CHealthList* GetHealthList() const { return m_wndList; }

 private:
  int SelectedRow() const;
  void OnDoubleClick(int row);

  CHealthList* m_wndList = nullptr;
};
