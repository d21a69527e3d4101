// The workouts report: "All Workouts" (parameter 0) or the list of one
// activity's workouts, read for the report's period into the two-line
// workout list with its totals row. The view keeps the list in step with the
// record commands it carries (new, edit, cut, copy, paste, delete), starts
// the viewers on a workout's files, prints the selected workout through the
// registered workout printer and prints the list through the report base.
#pragma once

#include <array>
#include <string>

#include "shell/frame/QVReportWnd.h"

class CWorkout;
class CWorkoutList;

class CQVActivityWnd : public CQVReportWnd {
 public:
  // The command that prints the selected workout ("&Print..." of the
  // workout popup).
  static constexpr int kIdPrintWorkout = 10035;

  CQVActivityWnd(CZynDoc* document, const SREPORTINFO& report, const CPeriod& period,
                 const void* filterBlock);

  // Reads the period's workouts again, keeping the selection where it can.
  void Refresh() override;
  BOOL CanCut() override;
  BOOL CanCopy() override;
  BOOL CanDelete() override;
  void DoCut() override { CutWorkout(); }
  void DoCopy() override { CopyWorkout(); }
  BOOL CanPaste() override;
  void DoPaste() override { PasteWorkout(); }
  void DoDelete() override { DeleteWorkout(); }

  CReportList* GetListCtrl() override;
  bool CreateList() override;
  void ClearList() override;
  void PrintColumnHeaders(CPrintCanvas* pDC, int x, int* y) override;
  void PrintRow(CPrintCanvas* pDC, int x, int* y, LVITEM* item) override;
  void PrintTotals(CPrintCanvas*, int, int*) override {}
  // Lays the printed columns out from the widths of their texts.
  void OnBeginPrinting(CPrintCanvas* pDC, CPrintInfo* pInfo) override;

  // The record commands on the selected row; TRUE when the diary changed
  // (or, for Copy, the clipboard took the workout).
  BOOL CutWorkout();
  BOOL CopyWorkout();
  BOOL PasteWorkout();
  BOOL DeleteWorkout();
  // New: the activity (asked in "All Workouts"), then the editor.
  void NewWorkout();
  // Edit of the selected workout row in the editor; nothing on the totals row.
  void EditWorkout();
  // The double click on a row: the shared edit command on a workout row.
  void EditWorkoutAt(int row);
  // Prints the selected workout, with its sets when it has any.
  void PrintWorkout();
  void ViewHrmFile();
  void ViewGpsFile();
  // A workout just stored by New or Paste: shown in its own activity's
  // report when this one lists another activity, asked about when outside
  // the period, else added selected in its sorted place.
  void ShowAddedWorkout(const CWorkout& workout);
  // Selects, without notifications, the first workout not earlier than time.
  void SelectWorkoutAt(const CTime& time);
  // Reads the activity and place names of the rows again.
  void RefreshNames();

  CWorkoutList* GetWorkoutList() const { return m_wndList; }
  // The selected row's workout; null without a selection or on the totals row.
  const CWorkout* GetSelectedWorkout() const;
  const std::string& GetWeightUnitText() const { return m_strWeightUnit; }
  const std::string& GetEnergyUnitText() const { return m_strEnergyUnit; }

 protected:
  bool OnCreate() override;

 private:
  void BindCommands();
  void LoadUnitTexts();
  void SortRows();
  void SelectQuietly(int row);
  // The row count of the base and the list's visibility from its rows.
  void UpdateRowCount();
  int FindRow(const CTime& date) const;
  wxWindow* DialogParent();
  // The printed cells of a list row (the totals row too), in column order;
  // empty where the row has nothing.
  static constexpr std::size_t kPrintColumns = 8;
  using PrintCells = std::array<std::string, kPrintColumns>;
  PrintCells PrintHeaderCells() const;
  bool PrintRowCells(int index, LPARAM param, PrintCells& cells) const;
  void LayOutPrintColumns(CPrintCanvas& canvas);

  CWorkoutList* m_wndList = nullptr;
  std::string m_strWeightUnit;
  std::string m_strEnergyUnit;
  // The printed columns' left edges from the left origin, in page units,
  // and the width each column's texts are cut to (with "...").
  std::array<int, kPrintColumns> m_printColumn{};
  std::array<int, kPrintColumns> m_printWidth{};
};
