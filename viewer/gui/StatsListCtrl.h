// The statistics list at the top of the pane: one row per curve of the
// active view with its minimum, maximum, average and current value, each
// with a check box that shows or hides the curve. A row's item data is the
// view's curve record; the curve's colour writes its row.
#pragma once

#include <wx/font.h>

#include <functional>

#include "controls/ReportList.h"

class wxEvtHandler;

namespace viewer {

class CStatsListCtrl : public CReportList {
 public:
  CStatsListCtrl(wxWindow* parent, wxWindowID id);

  // "Item" 80 wide, "Min", "Max", "Avg", "Cur" 35 each (or their titles'
  // width, when more), all centred.
  void InsertColumns();
  // The value columns as wide as the values of the rows (the current value
  // in bold as wide as the widest minimum or maximum, which bound it); the
  // first column takes the client width left of them.
  void FitColumns();
  // The first column takes the client width minus the four value columns.
  // Where that is short of its item names, the list tells its owner how
  // much wider it needs to be (onNeedsWidth), once per width.
  void FitFirstColumn();
  // The list's width that shows every column's cells whole.
  int NeededWidth() const;
  std::function<void(int width)> onNeedsWidth;

  // Where the curve-checked notice goes: the owner (the main frame), else
  // the list's top-level window.
  void SetOwner(wxEvtHandler* owner) { m_owner = owner; }

  // A click on a row's check box: the check flips and the owner is told
  // (queued) the curve's kind and the new state. Other clicks select nothing.
  void OnLButtonDown(wxMouseEvent& event) override;
  void OnLButtonDblClk(wxMouseEvent& event) override;
  void DrawItem(DRAWITEMSTRUCT* dis) override;

  const wxFont& GetBoldFont() const { return m_boldFont; }

 private:
  // The width a cell needs as DrawItem paints it: the item's name after the
  // check box, a value after its 2-pixel inset, the current value in bold.
  int CellExtent(int row, int column) const;

  wxFont m_boldFont;
  wxEvtHandler* m_owner = nullptr;
  int m_askedWidth = 0;  // the last width asked of the owner
};

}  // namespace viewer
