// The summary dashboard's layout chooser picture: the six layouts side by
// side in two rows, each a small page with its slots, on the mask colour
// RGB(0, 128, 128).
#include <wx/dcmemory.h>

#include <algorithm>

#include "core/gui/DrawnBitmaps.h"
#include "core/gui/GdiCompat.h"

namespace {

const wxColour kMask(0, 128, 128);
const wxColour kPage(255, 255, 255);
const wxColour kPageEdge(96, 96, 96);
const wxColour kSlot(196, 218, 250);
const wxColour kSlotEdge(60, 100, 170);
const wxColour kBand(101, 147, 207);

constexpr int kCell = 60;
constexpr int kGap = 2;

// One slot: its title band over a light body.
void Slot(wxDC& dc, int left, int top, int right, int bottom) {
  DrawRectangle(dc, RectLTRB(left, top, right, bottom), wxPen(kSlotEdge, 1), wxBrush(kSlot));
  FillSolidRect(dc, RectLTRB(left + 1, top + 1, right - 1, std::min(top + 5, bottom - 1)), kBand);
}

// Layout n (1 to 6) in the cell at (x, y), split as the dashboard splits
// its body.
void Layout(wxDC& dc, int n, int x, int y) {
  DrawRectangle(dc, wxRect(x, y, kCell, kCell), wxPen(kPageEdge, 1), wxBrush(kPage));
  const int left = x + 4, top = y + 4, right = x + kCell - 4, bottom = y + kCell - 4;
  const int height = bottom - top;
  const int middle = left + (right - left) / 2;
  const int rowTop[3] = {top, top + height / 3 + kGap / 2, top + (2 * height) / 3 + kGap / 2};
  const int rowBottom[3] = {top + height / 3 - kGap / 2, top + (2 * height) / 3 - kGap / 2, bottom};
  auto band = [&](int row) { Slot(dc, left, rowTop[row], right, rowBottom[row]); };
  auto half = [&](int row, int column) {
    if (column == 0)
      Slot(dc, left, rowTop[row], middle - kGap / 2, rowBottom[row]);
    else
      Slot(dc, middle + kGap / 2, rowTop[row], right, rowBottom[row]);
  };
  switch (n) {
    case 1:
      Slot(dc, left, top, right, bottom);
      break;
    case 2:
      Slot(dc, left, top, right, top + height / 2 - kGap / 2);
      Slot(dc, left, top + height / 2 + kGap / 2, right, bottom);
      break;
    case 3:
      for (int row = 0; row < 3; ++row) band(row);
      break;
    case 4:
      half(0, 0);
      half(0, 1);
      band(1);
      band(2);
      break;
    case 5:
      half(0, 0);
      half(0, 1);
      half(1, 0);
      half(1, 1);
      band(2);
      break;
    default:
      for (int slot = 0; slot < 6; ++slot) half(slot / 2, slot % 2);
      break;
  }
}

}  // namespace

wxBitmap DrawSummaryLayoutsBitmap() {
  wxBitmap bitmap(kSummaryLayoutsWidth, kSummaryLayoutsHeight, 24);
  wxMemoryDC dc(bitmap);
  dc.SetBackground(wxBrush(kMask));
  dc.Clear();
  {
    CAliasingOff aliasing(dc);
    for (int n = 1; n <= 6; ++n) Layout(dc, n, 10 + ((n - 1) % 3) * 70, n <= 3 ? 10 : 80);
  }
  dc.SelectObject(wxNullBitmap);
  return bitmap;
}
