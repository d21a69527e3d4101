// Small helpers the report lists share: clearing the selection, the sort
// arrows of the header, and an item record that reads an item whole.
#pragma once

#include "controls/ReportList.h"

// An item record for reading an item whole and inserting it again: text (at
// most 63 characters), image and item data. Its state mask is empty, so a
// read carries no state bits (check marks and selection stay behind).
struct LVITEMEX : LVITEM {
  LVITEMEX() {
    mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM | LVIF_STATE;
    cchTextMax = 64;
  }
};

// Clears the selected state of every item (each change with its events).
void ClearListSelection(CReportList& list);
// Removes both sort arrows from the column's heading.
void ClearHeaderSortArrow(CReportList& list, int column);
// Shows the ascending or descending arrow on the column's heading; other
// columns keep theirs.
void SetHeaderSortArrow(CReportList& list, bool ascending, int column);
