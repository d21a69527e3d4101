// The owner-drawn report list the program's lists derive from: rows in their
// own colours (alternate rows, selection, disabled), column 0 with the
// row's image, columns kept in proportion when the list's width changes,
// and the news to the owner that a row has just become selected
// (EVT_ZOLM_LIST_ITEMSELECTED, code -200, sent before the item-changed event
// and never for a deselection).
//
// Subclasses replace the cell painter or the colour queries, or call
// CListCtrlEx::DrawItem first and then paint over the row.
#pragma once

#include "controls/ReportList.h"

class CListCtrlEx : public CReportList {
 public:
  CListCtrlEx();
  CListCtrlEx(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
              const wxSize& size = wxDefaultSize,
              DWORD listStyle = LVS_REPORT | LVS_OWNERDRAWFIXED, long style = wxBORDER_SUNKEN);

  // The cell rectangle of an area code (LVIR_BOUNDS, LVIR_ICON, LVIR_LABEL):
  // column 0's bounds end at column 1's left edge, a label is narrowed by 6
  // pixels on both sides. FALSE for an item or column out of range.
  BOOL GetCellRect(int nItem, int nColumn, int nArea, wxRect& rect) const;
  // Leaves only nItem selected and focused (nothing when out of range);
  // returns the first item that was selected before, -1 when none. The
  // keyboard focus stays where it is.
  int SelectSingleItem(int nItem);

  // Widens every column to its header's title and to the cells of the rows
  // (all rows, or first..last); the designed widths are the least.
  void WidenColumnsToContent(int first = 0, int last = -1);
  // The width a cell needs to show what the row painter draws in it: the
  // plain painter's text between its margins, after the image in column 0.
  // Lists that paint their cells themselves measure them themselves.
  virtual int MeasureCell(int nItem, int nColumn) const;
  // The room a column's header item needs for its title (text, margins and
  // a sort arrow), and a column widened to at least `width` (never
  // narrowed).
  int HeadingWidth(int nColumn) const;
  void WidenColumn(int nColumn, int width);
  // A text's width in the list's font (or in `font` when given).
  int TextWidth(const std::string& text, const wxFont* font = nullptr) const;

  // Client width at the last proportional re-sizing of the columns.
  int m_cxLastWidth = 0;
  // Background of odd rows; 0 means none.
  COLORREF m_clrAltRow = 0;
  // Background style of rows for FillStyledBackground (1 = solid).
  int m_nFillStyle = 1;
  // Tell the owner when a row becomes selected.
  BOOL m_bNotifySelect = TRUE;
  // Keep the columns' share of the width when the width changes.
  BOOL m_bProportional = FALSE;

 protected:
  // One whole row: backgrounds, the focus rectangle, then every cell.
  void DrawItem(DRAWITEMSTRUCT* lpDrawItemStruct) override;
  // One cell: column 0 with the item's image, the others aligned by their
  // column's format; the text 6 pixels in from the left.
  virtual void DrawSubItem(wxDC& dc, int nItem, int nColumn, UINT itemState);
  // The row's background; stores the fill style through pnFillStyle.
  virtual COLORREF GetItemBkColor(int nItem, int* pnFillStyle);
  virtual COLORREF GetItemTextColor(int nItem);

  void OnSize(wxSizeEvent& event) override;

 private:
  void OnItemChanged(CListViewEvent& event);
};
