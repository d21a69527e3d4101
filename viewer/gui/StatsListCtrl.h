// The statistics list at the top of the pane: one row per curve of the
// active view with its minimum, maximum, average and current value. Its
// drawing and check boxes come later; here it keeps the columns.
#pragma once

#include "controls/ReportList.h"

namespace viewer {

class CStatsListCtrl : public CReportList {
 public:
  CStatsListCtrl(wxWindow* parent, wxWindowID id);

  // "Item" 80 wide, "Min", "Max", "Avg", "Cur" 35 each, all centred.
  void InsertColumns();
  // The first column takes the client width minus the four value columns.
  void FitFirstColumn();
};

}  // namespace viewer
