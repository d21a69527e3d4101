#include "controls/ScrollbarRoom.h"

#include <algorithm>

#include <wx/scrolbar.h>
#include <wx/settings.h>
#include <wx/window.h>

namespace {

int LengthAlong(const wxSize& size, int orientation) {
  return orientation == wxVERTICAL ? size.y : size.x;
}

}  // namespace

int GetScrollbarLeastRoom(wxWindow& parent, int orientation) {
  // Measured once per direction on a hidden bar of the theme in use; the
  // bar across takes its thickness off the length when both show.
  static int lengths[2] = {-1, -1};
  int& length = lengths[orientation == wxVERTICAL ? 1 : 0];
  if (length < 0) {
    auto* bar = new wxScrollBar(&parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                orientation == wxVERTICAL ? wxSB_VERTICAL : wxSB_HORIZONTAL);
    bar->Hide();
    const int across = wxSystemSettings::GetMetric(
        orientation == wxVERTICAL ? wxSYS_HSCROLL_Y : wxSYS_VSCROLL_X, &parent);
    length = LengthAlong(bar->GetBestSize(), orientation) + std::max(across, 0);
    bar->Destroy();
  }
  return length;
}

int ScrollRangeForRoom(wxWindow& window, int orientation, int range) {
  return LengthAlong(window.GetSize(), orientation) >= GetScrollbarLeastRoom(window, orientation)
             ? range
             : 0;
}

void HideScrollbarsWithoutRoom(wxWindow& window, const wxSize& size) {
  for (int orientation : {wxHORIZONTAL, wxVERTICAL}) {
    const int length = LengthAlong(size, orientation);
    if (length == wxDefaultCoord || length >= GetScrollbarLeastRoom(window, orientation)) continue;
    if (window.GetScrollRange(orientation) > window.GetScrollThumb(orientation))
      window.SetScrollbar(orientation, 0, 0, 0);
  }
}
