// The two-line workout list of the workouts report: one row per workout
// (activity, date, duration and energy, place and distance, weather,
// exertion and rating, heart rate, sets, four custom fields) and a last row
// with the totals. The host fills it and calls its add, update, delete,
// select and sort operations; Enter, Insert, Delete and the row's popup
// menu send their commands to the notify target (the parent by default).
#pragma once

#include <wx/bitmap.h>
#include <wx/font.h>
#include <wx/imaglist.h>

#include <memory>
#include <string>

#include "controls/ListCtrlEx.h"
#include "platform/Time.h"
#include "workouts/items/WorkoutListRows.h"

class CZynDoc;
class wxMenu;

class CWorkoutList : public CListCtrlEx {
 public:
  static constexpr COLORREF kAltRowColor = RGB(204, 204, 255);
  static constexpr COLORREF kSecondLineColor = RGB(0, 0, 128);
  static constexpr COLORREF kTotalsColor = RGB(255, 255, 204);
  static constexpr COLORREF kTotalLabelColor = RGB(64, 64, 64);
  static constexpr int kRowFillStyle = 5;
  static constexpr int kLineSpacing = 17;
  static constexpr int kRowHeight = 34;

  CWorkoutList();
  ~CWorkoutList() override;

  // Makes the list: report style with fixed owner-drawn rows, the row
  // colours, the images, the twelve columns and the energy unit text.
  bool Create(long style, const wxRect& rect, wxWindow* parent, int id, CZynDoc* doc);

  // Inserts the workout at the top (and the totals row after the first);
  // select: selected without a selection notification. The row or -1.
  int AddWorkout(const CWorkout& workout, BOOL select);
  void UpdateWorkout(int row, const CWorkout& workout);
  void DeleteWorkout(int row);
  // Deletes every row, sets the totals to 0 and the columns to their
  // designed widths. Rows added later widen the columns they do not fit.
  void ResetItems();
  // Reads the activity and place names and images of every row again
  // ("(Unknown)" for a place that no longer exists).
  void RefreshNames();
  // Selects, without a notification, the first row not earlier than time.
  void SelectWorkoutAt(const CTime& time);
  // A header click: columns 0-6 sort (the same one again turns the
  // direction); others only lose the current column's arrow.
  void SortByColumn(int column);

  // The workout of a row; null for the totals row or out of range.
  const SWorkoutRow* GetRow(int row) const;
  // The step of a row's two lines in the list's font (kLineSpacing the
  // least); rows are two of them.
  int GetLineSpacing() const { return m_nLineSpacing; }
  const SWorkoutTotals& GetTotals() const { return m_totals; }
  int GetSortColumn() const { return m_nSortColumn; }
  bool IsSortAscending() const { return m_bAscending; }
  const std::string& GetEnergyUnitText() const { return m_strEnergyUnit; }
  // Where commands go (the parent when not set).
  void SetNotifyTarget(wxWindow* target) { m_pNotifyTarget = target; }
  wxWindow* GetNotifyTarget() const;
  // The selected workout row's popup menu, shaped for its workout; null on
  // the totals row or without a selection.
  std::unique_ptr<wxMenu> CreateContextMenu() const;

  void OnKeyDown(wxKeyEvent& event) override;
  void OnRButtonUp(wxMouseEvent& event) override;
  // A new font sets the lines' step, the rows' height and the bold font again.
  bool SetFont(const wxFont& font) override;
  // The width a cell needs to show all it draws (icons, both lines and the
  // margins the painter keeps); the totals row in the bold font.
  int MeasureCell(int row, int column) const override;

 protected:
  void DrawItem(DRAWITEMSTRUCT* lpDrawItemStruct) override;
  void DrawSubItem(wxDC& dc, int nItem, int nColumn, UINT itemState) override;
  COLORREF GetItemBkColor(int nItem, int* pnFillStyle) override;

 private:
  void DrawTotalsRow(DRAWITEMSTRUCT* dis);
  // Widens the columns to the cells of a row and of the totals row.
  void WidenColumnsFor(int row);
  void FitRowsToFont();
  void SelectQuietly(int row);
  void LoadEnergyUnitText();
  static int CompareItems(LPARAM a, LPARAM b, LPARAM list);

  CZynDoc* m_pDoc = nullptr;
  wxWindow* m_pNotifyTarget = nullptr;
  std::string m_strEnergyUnit;
  wxFont m_fontBold;
  wxImageList m_imlRowHeight;
  wxImageList m_imlWeather;
  wxBitmap m_bmpHeartRate;  // icon 110
  wxBitmap m_bmpGps;        // icon 322
  wxBitmap m_bmpNotes;      // icon 111
  SWorkoutTotals m_totals;
  int m_nLineSpacing = kLineSpacing;
  bool m_bAscending = false;
  int m_nSortColumn = 1;
};
