/*
 * Measures how wide the headings and cells of a report list must be and widens columns, or the
 * list itself, to match. One hook table, keyed by the list's address, is shared here: the cell
 * functions ask a list's hook first and fall back on the plain measure. The widening functions
 * build on those answers, so a hook has to be installed before the columns are fitted.
 */
#include "controls/ReportListExtents.h"

#include <wx/settings.h>

#include <algorithm>

#include "controls/ReportList.h"
#include "controls/TreeFit.h"
#include "controls/WindowHooks.h"

namespace {

CWindowHooks<CReportList, SReportCellHook>& Hooks() {
  static CWindowHooks<CReportList, SReportCellHook> hooks;
  return hooks;
}

const SReportCellHook* HookOf(const CReportList& list) { return Hooks().Find(&list); }

constexpr int kCellMargin = 6;    // each side of a cell's text, as the painter leaves it
constexpr int kHeaderMargin = 6;  // each side of a header item's title

}  // namespace

void SetReportCellHook(CReportList* list, SReportCellHook hook) {
  // Worked out before the move below, since a moved-from std::function need not still tell whether
  // it was set.
  const bool empty = !hook.extent && !hook.text && !hook.cuts && !hook.tip;
  Hooks().Set(list, std::move(hook), empty);
}

int ReportHeadingExtent(const CReportList& list, int column) {
  if (column < 0 || column >= list.GetColumnCount()) return 0;
  const wxWindow* header = list.GetHeaderCtrl();
  // Text width depends on the window's font, so the header measures its own titles when there is
  // one.
  const wxWindow* measurer = header != nullptr ? header : &list;
  const std::string title = list.GetColumnText(column);
  int extent = title.empty() ? 0 : measurer->GetTextExtent(wxString::FromUTF8(title)).x;
  const wxBitmap bitmap = list.GetColumnBitmap(column);
  // The 4-pixel gap counts only between a picture and a title: a 50-pixel title with a 16-pixel
  // picture needs 50 + 16 + 4 + 12 = 82.
  if (bitmap.IsOk()) extent += bitmap.GetWidth() + (title.empty() ? 0 : 4);
  return extent + 2 * kHeaderMargin;
}

std::string ReportCellText(const CReportList& list, int row, int column) {
  const SReportCellHook* hook = HookOf(list);
  if (hook != nullptr && hook->text) return hook->text(row, column);
  return list.GetItemText(row, column);
}

int ReportCellExtent(const CReportList& list, int row, int column) {
  const SReportCellHook* hook = HookOf(list);
  if (hook != nullptr && hook->extent) {
    const int own = hook->extent(row, column);
    // Zero is a valid answer; a negative one falls through to the measure below, which still uses
    // the hook's text.
    if (own >= 0) return own;
  }
  // Column 0 as the list lays its label out (check box, image, font).
  if (column == 0 && (hook == nullptr || !hook->text)) return list.GetLabelExtent(row);
  int extent =
      list.GetTextExtent(wxString::FromUTF8(ReportCellText(list, row, column))).x + 2 * kCellMargin;
  // Column 0 gets here only with a text hook, so the check box and image are added by hand to the
  // hooked text's width.
  if (column == 0) {
    if ((list.GetExtendedStyle() & LVS_EX_CHECKBOXES) != 0) extent += kStateIconWidth;
    if (const wxImageList* images = list.GetImageList(LVSIL_SMALL)) extent += images->GetSize().x;
  }
  return extent;
}

bool ReportColumnCutsText(const CReportList& list, int column) {
  const SReportCellHook* hook = HookOf(list);
  return hook != nullptr && hook->cuts && hook->cuts(column);
}

std::string ReportCellTip(const CReportList& list, int row, int column) {
  const SReportCellHook* hook = HookOf(list);
  return hook != nullptr && hook->tip ? hook->tip(row, column) : std::string();
}

void ReportShownRows(const CReportList& list, int& first, int& last) {
  if (list.IsListMode()) {
    // The items of the columns of items that show, whole or in part.
    const int rows = list.GetItemsPerColumn();
    // At least 1, as it divides below.
    const int width = std::max(list.GetColumnWidth(0), 1);
    const int offset = list.GetScrollOffsetX();
    first = std::min(offset / width * rows, list.GetItemCount());
    // With columns 100 wide, 10 items each, offset 150 and client width 300, first is 10 and last
    // is (449 / 100 + 1) * 10 = 50, if there are that many items.
    last = std::min(list.GetItemCount(), ((offset + list.GetClientSize().x - 1) / width + 1) * rows);
    return;
  }
  first = list.GetTopIndex();
  last = std::min(list.GetItemCount(), first + list.GetCountPerPage() + 1);
}

bool WidenReportColumn(CReportList& list, int column) {
  if (column < 0 || column >= list.GetColumnCount()) return false;
  const int width = list.GetColumnWidth(column);
  int need = ReportHeadingExtent(list, column);
  for (int row = 0; row < list.GetItemCount(); ++row)
    need = std::max(need, ReportCellExtent(list, row, column));
  if (need <= width) return false;
  list.SetColumnWidth(column, need);
  return true;
}

bool FitReportColumns(CReportList& list, int rest, int least) {
  bool widened = false;
  int used = 0;
  for (int column = 0; column < list.GetColumnCount(); ++column) {
    // A `rest` outside the columns matches none, so each is widened and the function returns
    // before sharing out space.
    if (column == rest) continue;
    if (WidenReportColumn(list, column)) widened = true;
    used += list.GetColumnWidth(column);
  }
  if (!widened || rest < 0 || rest >= list.GetColumnCount()) return widened;
  const int left =
      list.GetClientSize().x - wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, &list) - used;
  // Unlike the others, `rest` may shrink: client 400, scroll bar 16 and 300 used leave 84, which a
  // `least` of 100 raises to 100.
  list.SetColumnWidth(rest, std::max(left, least));
  return true;
}

bool WidenListToColumns(CReportList& list) {
  // The frame and a vertical scroll bar, shown or to come.
  const int beside = list.GetWindowBorderSize().x + wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, &list);
  return WidenPaneWithItsWindow(list, list.GetTotalColumnWidth() + beside);
}
