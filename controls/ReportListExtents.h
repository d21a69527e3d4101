// The room the cells of a report list (CReportList) need, as its painter
// draws them: the layout check of the GUI tests asks here whether a column
// shows its title and its texts whole. The plain painter's cell is its text
// between 6-pixel margins, after the check box and image in column 0; a
// list whose painter draws other texts or pictures installs a hook that
// answers for its cells, and a column meant to cut its texts (ending them in
// "..." with the whole text as tooltip) says so, as does a list whose cells
// show a tooltip.
#pragma once

#include <functional>
#include <string>

class CReportList;

struct SReportCellHook {
  // The width a cell needs; null, or below 0 for a cell: the plain painter's.
  std::function<int(int row, int column)> extent;
  // The text a cell shows; null: the item's text.
  std::function<std::string(int row, int column)> text;
  // Whether a column cuts its texts on purpose; null: none does.
  std::function<bool(int column)> cuts;
  // What the pointer over a cell shows: the whole text of one its column
  // cuts, or of one that ends in "..."; null, or "": no tooltip.
  std::function<std::string(int row, int column)> tip{};
};

// Installs (or with an empty hook removes) the list's hook; it goes with
// the list's window.
void SetReportCellHook(CReportList* list, SReportCellHook hook);

// The width the column's header item needs to show its title (and picture).
int ReportHeadingExtent(const CReportList& list, int column);
// The width the cell needs, and the text it shows.
int ReportCellExtent(const CReportList& list, int row, int column);
std::string ReportCellText(const CReportList& list, int row, int column);
bool ReportColumnCutsText(const CReportList& list, int column);
std::string ReportCellTip(const CReportList& list, int row, int column);
// Widens the column to its title and its widest cell (every row, not only
// those that show); never narrows it. True when it grew.
bool WidenReportColumn(CReportList& list, int column);
// Widens every column but `rest` (WidenReportColumn); when one grew, `rest`
// takes what is left of the client width beside a vertical scroll bar, at
// least `least` pixels. True when a column grew.
bool FitReportColumns(CReportList& list, int rest, int least);
// Widens the list, growing its window as far as its screen lets it
// (controls/TreeFit.h), to show its columns whole beside a vertical scroll
// bar; never narrows it. True when it grew.
bool WidenListToColumns(CReportList& list);
// The rows that show: [first, last); in list mode the items of the columns
// of items that show.
void ReportShownRows(const CReportList& list, int& first, int& last);
