// The summary dashboard's list of a period's workouts per activity: one row
// per activity (its colour band, icon and name as a link, count, duration,
// energy) and a closing "Total" row. Only the names answer the mouse: a
// press there selects the row and tells the owner; elsewhere it does nothing.
#pragma once

#include <wx/cursor.h>
#include <wx/font.h>
#include <wx/imaglist.h>

#include <vector>

#include "controls/ListCtrlEx.h"
#include "workouts/items/ActivitySummaryRows.h"

class CZynDoc;

class CActivitySummaryList : public CListCtrlEx {
 public:
  static constexpr COLORREF kTotalColor = 0xCCFFFF;
  static constexpr COLORREF kTotalLabelColor = 0x404040;
  static constexpr COLORREF kLinkColor = 0xFF0000;

  CActivitySummaryList();

  // Makes the list with its four columns ("Activity", "Workouts",
  // "Duration", "Calories") and the 16-pixel rows.
  bool Create(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size);

  // Refills the rows from the workouts, sorted by the current column, with
  // "Total" last; the energy header follows the user's unit.
  void LoadWorkouts(const std::vector<CWorkout>& workouts);
  // A header click: sorts by the column (the same one again turns the
  // direction); "Total" stays last.
  void SortByColumn(int column);

  // The record of a list row; null for "Total" or out of range.
  const SACTIVITYINFO* GetRowInfo(int row) const;
  const std::vector<SACTIVITYINFO>& GetRows() const { return m_arrInfo; }
  const SACTIVITYINFO& GetTotals() const { return m_totals; }
  int GetSortColumn() const { return m_nSortColumn; }
  bool IsSortAscending() const { return m_nSortAscending != 0; }
  // Whether a point of the list lies on an activity's name (column 0 of a
  // row other than "Total"): the hand cursor shows and presses count there.
  bool IsOverName(const wxPoint& point) const;

  void OnLButtonDown(wxMouseEvent& event) override;
  void OnLButtonDblClk(wxMouseEvent& event) override;

  CZynDoc* m_pDoc = nullptr;

 protected:
  void DrawItem(DRAWITEMSTRUCT* lpDrawItemStruct) override;
  void OnSize(wxSizeEvent& event) override;

 private:
  void OnMouseMove(wxMouseEvent& event);
  void SetActivityColumnWidth();
  static int CompareItems(LPARAM a, LPARAM b, LPARAM list);

  SACTIVITYINFO m_totals;
  std::vector<SACTIVITYINFO> m_arrInfo;
  wxFont m_fontBold;
  wxFont m_fontNormal;
  wxFont m_fontUnderline;
  wxCursor m_hHandCursor;
  wxImageList m_imlRowHeight;
  int m_nSortAscending = 0;
  int m_nSortColumn = 2;
};
