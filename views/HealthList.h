// The list of the health records report: one row per record, newest first,
// each cell in two lines of the list's font (16 pixels the least, so rows of
// 32 pixels the least; views/report/HealthListRows.h
// says what they hold). Every row owns a copy of its record. Enter, Insert,
// Delete and the row's "Health" popup send their commands to the parent.
#pragma once

#include <wx/bitmap.h>
#include <wx/font.h>
#include <wx/imaglist.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/ListCtrlEx.h"
#include "platform/Time.h"

class CHealth;
class CZynDoc;
class wxMenu;

class CHealthList : public CListCtrlEx {
 public:
  static constexpr COLORREF kListColor = RGB(255, 204, 204);
  static constexpr int kLineHeight = 16;
  static constexpr int kRowHeight = 32;
  static constexpr int kColumnWidth = 90;
  static constexpr int kIconMeasurements = 370;
  static constexpr int kIconMarkers = 369;

  CHealthList();
  ~CHealthList() override;

  // Makes the list: report style with fixed owner-drawn rows in the window
  // colour, every other one in the list colour, the bold font, the icons,
  // rows of two text lines and the five columns; the Note column takes the
  // client width left of the others and of a vertical scroll bar (never
  // below 0). False when it cannot be made.
  bool Create(long style, const wxRect& rect, wxWindow* parent, int id, CZynDoc* document);

  // Inserts a row with the record's short date and a copy of the record at
  // position, or at its place by date (newest first) for -1. The row or -1.
  int AddRecord(const CHealth& record, int position);
  // The row of the record dated exactly date, -1 when none.
  int FindRowByDate(const CTime& date) const;
  // Deletes the row and its copy of the record.
  void DeleteRow(int row);
  void DeleteAllRows();
  // A header click: the same column again turns the direction, another one
  // sorts ascending; the arrow follows the column.
  void SortByColumn(int column);

  // The step of a cell's lines (kLineHeight the least); rows are two of them.
  int GetLineHeight() const { return m_nLineHeight; }
  // The record of a row; null out of range.
  const CHealth* GetRecord(int row) const;
  int GetSortColumn() const { return m_nSortColumn; }
  bool IsSortAscending() const { return m_bAscending; }
  // The "Health" popup for the selected row; null without a selection.
  std::unique_ptr<wxMenu> CreateContextMenu() const;

  void OnKeyDown(wxKeyEvent& event) override;
  void OnRButtonUp(wxMouseEvent& event) override;
  void OnSize(wxSizeEvent& event) override;
  // A new font sets the lines' step and the rows' height again.
  bool SetFont(const wxFont& font) override;

  // The width a cell of columns Date to HR needs for all it draws.
  int MeasureCell(int row, int column) const override;
  // The lines of a row's note as the Note column shows them, and whether
  // they are cut (the whole note is then the cell's tooltip).
  std::vector<std::string> GetNoteLines(int row, bool* cut = nullptr) const;
  // The tooltip shown over a point of the list: a cut note whole, else "".
  std::string GetToolTipAt(const wxPoint& point) const;

 protected:
  void DrawSubItem(wxDC& dc, int nItem, int nColumn, UINT itemState) override;

 private:
  static int CompareItems(LPARAM a, LPARAM b, LPARAM list);
  // Columns Date to HR as wide as their headers and cells (90 pixels the
  // least); the Note column takes the rest of the client width.
  void WidenColumnsFor(int row);
  void FitRowsToFont();
  void FitNoteColumn();
  void OnMotion(wxMouseEvent& event);

  CZynDoc* m_pDoc = nullptr;
  wxFont m_fontBold;
  wxImageList m_imlRowHeight;
  wxBitmap m_bmpMeasurements;
  wxBitmap m_bmpMarkers;
  int m_nLineHeight = kLineHeight;
  int m_nSortColumn = 0;
  bool m_bAscending = false;
};
