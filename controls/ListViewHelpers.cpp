/*
 * Changes selection and heading state through the list's own calls, touching no more than the bits
 * concerned.
 */
#include "controls/ListViewHelpers.h"

void ClearListSelection(CReportList& list) {
  // The search goes on from the item just cleared, so clearing it does not disturb the walk.
  for (int i = list.GetNextItem(-1, LVNI_SELECTED); i >= 0;
       i = list.GetNextItem(i, LVNI_SELECTED)) {
    list.SetItemState(i, 0, LVIS_SELECTED);
  }
}

void ClearHeaderSortArrow(CReportList& list, int column) {
  const int format = list.GetHeaderItemFormat(column);
  if (format < 0) return;
  list.SetHeaderItemFormat(column, format & ~(HDF_SORTUP | HDF_SORTDOWN));
}

void SetHeaderSortArrow(CReportList& list, bool ascending, int column) {
  const int format = list.GetHeaderItemFormat(column);
  if (format < 0) return;
  // Clears both arrow bits first, so a heading cannot show two; the other format bits stay.
  list.SetHeaderItemFormat(column,
                           (format & ~(HDF_SORTUP | HDF_SORTDOWN)) |
                               (ascending ? HDF_SORTUP : HDF_SORTDOWN));
}
