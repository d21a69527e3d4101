// The workout editor's drawn bitmaps: the weather list's seven pictures
// (clear, variable, cloudy, foggy, drizzle, rain, snow) on the mask colour
// RGB(0, 128, 128).
#include <wx/dcmemory.h>

#include "core/gui/DrawnBitmaps.h"

namespace {

constexpr int kImage = 16;
const wxColour kMask(0, 128, 128);
const wxColour kSun(250, 200, 30);
const wxColour kSunEdge(200, 130, 0);
const wxColour kCloud(235, 235, 240);
const wxColour kCloudDark(150, 150, 160);
const wxColour kWater(40, 110, 220);

void Sun(wxDC& dc, int x, int cx, int cy, int r) {
  dc.SetPen(wxPen(kSunEdge, 1));
  for (int i = -1; i <= 1; i += 2) {
    dc.DrawLine(x + cx - r - 2, cy, x + cx + r + 3, cy);
    dc.DrawLine(x + cx, cy + i * (r + 2), x + cx, cy);
  }
  dc.SetBrush(wxBrush(kSun));
  dc.DrawCircle(x + cx, cy, r);
}

void Cloud(wxDC& dc, int x, int y, const wxColour& fill) {
  dc.SetPen(wxPen(kCloudDark, 1));
  dc.SetBrush(wxBrush(fill));
  dc.DrawEllipse(x + 1, y + 3, 7, 6);
  dc.DrawEllipse(x + 5, y, 8, 8);
  dc.DrawEllipse(x + 8, y + 3, 7, 6);
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.DrawRectangle(x + 3, y + 4, 10, 4);
}

}  // namespace

wxBitmap DrawWeatherStrip() {
  wxBitmap strip(kImage * kWeatherImageCount, kImage, 24);
  wxMemoryDC dc(strip);
  dc.SetBackground(wxBrush(kMask));
  dc.Clear();
  // 0 clear.
  Sun(dc, 0, 8, 8, 4);
  // 1 variable: sun behind a cloud.
  Sun(dc, kImage, 5, 5, 3);
  Cloud(dc, kImage, 6, kCloud);
  // 2 cloudy.
  Cloud(dc, 2 * kImage, 1, kCloudDark);
  Cloud(dc, 2 * kImage, 6, kCloud);
  // 3 foggy: grey bands.
  dc.SetPen(wxPen(kCloudDark, 2));
  for (int y = 4; y <= 13; y += 3) dc.DrawLine(3 * kImage + 1 + (y % 2), y, 3 * kImage + 15, y);
  // 4 drizzle, 5 rain: a cloud with drops.
  for (int image = 4; image <= 5; ++image) {
    const int x = image * kImage;
    Cloud(dc, x, 1, kCloud);
    dc.SetPen(wxPen(kWater, 1));
    const int drops = image == 4 ? 2 : 4;
    for (int i = 0; i < drops; ++i) {
      const int dx = x + 3 + i * (image == 4 ? 6 : 3);
      dc.DrawLine(dx, 11, dx - 1, image == 4 ? 13 : 15);
    }
  }
  // 6 snow: a cloud with flakes.
  Cloud(dc, 6 * kImage, 1, kCloud);
  dc.SetPen(wxPen(kWater, 1));
  for (int i = 0; i < 3; ++i) {
    const int cx = 6 * kImage + 4 + i * 4, cy = 12 + (i % 2) * 2;
    dc.DrawLine(cx - 1, cy, cx + 2, cy);
    dc.DrawLine(cx, cy - 1, cx, cy + 2);
  }
  dc.SelectObject(wxNullBitmap);
  return strip;
}
