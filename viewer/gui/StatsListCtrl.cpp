#include "viewer/gui/StatsListCtrl.h"

#include <algorithm>

namespace viewer {

CStatsListCtrl::CStatsListCtrl(wxWindow* parent, wxWindowID id) : CReportList(parent, id) {}

void CStatsListCtrl::InsertColumns() {
  InsertColumn(0, "Item", LVCFMT_CENTER, 80);
  int column = 1;
  for (const char* heading : {"Min", "Max", "Avg", "Cur"})
    InsertColumn(column++, heading, LVCFMT_CENTER, 35);
}

void CStatsListCtrl::FitFirstColumn() {
  SetColumnWidth(0, std::max(0, GetClientSize().GetWidth() - 140));
}

}  // namespace viewer
