// The meals report: one view for the four layouts of the meals section of
// the report catalogue (the descriptor's kind, views/MealReport.h), a
// report list of the period's meals that the view fills, sorts by day and
// prints. It has no record commands.
#pragma once

#include <wx/bitmap.h>
#include <wx/font.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "controls/ListCtrlEx.h"
#include "shell/frame/QVReportWnd.h"

class CMealList : public CListCtrlEx {
 public:
  CMealList(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size);

  // Column 0 only: the same column again reverses the direction, a new one
  // starts ascending; the header arrow follows and the rows are sorted by
  // their item data (the day). Other columns do nothing.
  void SortByColumn(int column);

  int m_nLayout = -1;
  BOOL m_bSortAscending = FALSE;
  int m_nSortColumn = 0;  // the arrow's column; -1 none

  // A marked cell keeps room for its mark beside the text; a day's total
  // is measured in its bold font.
  int MeasureCell(int nItem, int nColumn) const override;
  // "All Meals": a day's "Daily Total" row is bold and closes its day with a
  // line under it, so that it does not read as part of the next day's date.
  bool IsDayTotalRow(int nItem) const;
  wxFont GetRowFont(int nItem) const;
  // "All Meals": the whole text of an Items cell its column cuts, "" else.
  std::string GetCutItemText(int nItem, int nColumn) const;

 protected:
  // Layout 3 marks column 1 of a row whose average lies outside the plan.
  void DrawSubItem(wxDC& dc, int nItem, int nColumn, UINT itemState) override;

 private:
  wxBitmap m_iconAbove;  // 360: above the plan's maximum
  wxBitmap m_iconBelow;  // 361: below the plan's minimum
};

class CQVMealListWnd : public CQVReportWnd {
 public:
  CQVMealListWnd(CZynDoc* document, const SREPORTINFO& report, const CPeriod& period,
                 const void* filterBlock);

  void Refresh() override;
  CReportList* GetListCtrl() override;
  bool CreateList() override;
  void ClearList() override;
  void PrintColumnHeaders(CPrintCanvas* pDC, int x, int* y) override;
  void PrintRow(CPrintCanvas* pDC, int x, int* y, LVITEM* item) override;
  void PrintTotals(CPrintCanvas*, int, int*) override {}
  void OnBeginPrinting(CPrintCanvas* pDC, CPrintInfo* pInfo) override;

  CMealList* GetMealList() const { return m_list; }
  int GetLayout() const { return m_report.nReport; }

  // The list's notifications, public so that tests can replay them.
  void OnListClick(int item);
  // True when the change may happen: selecting the last row is refused.
  bool AllowItemChange(int item, UINT oldState, UINT newState) const;
  void OnHeaderClick(int column);

 protected:
  // Asks the main frame to show the day in the journal once the click is
  // handled. Tests replace it.
  virtual void RequestJournalDay(std::int64_t day);

 private:
  void InsertColumns();
  // Layout 2: every nutrient column to the profile's width when it changed.
  void CheckNutrientColumnWidth();
  // "All Meals": the Items column holds its food names whole where the list
  // has the room, else what the list leaves beside its other columns (at
  // least its title and a dozen letters), so that amounts, energies and
  // nutrients show on the first screen; the names it cuts end in "...",
  // whole under the pointer.
  void FitItemsColumn();
  // "All Meals": where each nutrient column starts on the printed nutrient
  // line, after the previous column's widest title (bold) or value (italic).
  void LayOutNutrientPrintColumns(CPrintCanvas& canvas);
  // The i-th shown nutrient's x from the row's left.
  int NutrientPrintX(std::size_t i) const;
  void LayOutIntakePrintColumns(CPrintCanvas& canvas);
  std::string NutrientPrintTitle(int nutrient, bool units) const;
  int IntakePrintX(std::size_t i) const;

  CMealList* m_list = nullptr;
  int m_nNutrientWidth = 0;
  std::vector<int> m_nutrientPrintX;  // from the row's left, by shown nutrient
  std::vector<int> m_intakePrintX;    // from the row's left, by column of the energy report
  bool m_bNutrientPrintUnits = true;   // the nutrient line's titles name their units
};
