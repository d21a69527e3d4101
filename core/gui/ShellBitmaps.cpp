// The main window's drawn bitmaps: the navigator trees' image strip and the
// ribbon's file button. Both are drawn on the transparent colour.
#include "core/gui/DrawnBitmaps.h"

#include <wx/dcmemory.h>

#include "core/Colors.h"
#include "core/gui/GdiCompat.h"

namespace {

constexpr int kTreeImage = 16;
constexpr int kTreeImageCount = 9;  // 0-6 report sections, 7 chart, 8 report
constexpr int kFileButton = 24;

wxBitmap BlankBitmap(int width, int height) {
  wxBitmap bitmap(width, height, 24);
  wxMemoryDC dc(bitmap);
  dc.SetBackground(wxBrush(ToWxColour(kTransparentColor)));
  dc.Clear();
  return bitmap;
}

// A section heading: a folder in the section's colour.
void DrawSection(wxDC& dc, int x, const wxColour& colour) {
  dc.SetPen(wxPen(colour.ChangeLightness(60), 1));
  dc.SetBrush(wxBrush(colour));
  const wxPoint tab[] = {{x + 1, 3}, {x + 6, 3}, {x + 8, 5}, {x + 14, 5}, {x + 14, 14}, {x + 1, 14}};
  dc.DrawPolygon(6, tab);
  dc.SetBrush(wxBrush(colour.ChangeLightness(130)));
  dc.DrawRectangle(x + 1, 7, 14, 7);
}

void DrawChartImage(wxDC& dc, int x) {
  dc.SetPen(wxPen(wxColour(90, 90, 90), 1));
  dc.SetBrush(*wxWHITE_BRUSH);
  dc.DrawRectangle(x + 1, 1, 14, 14);
  const wxColour bars[] = {{40, 100, 200}, {40, 160, 60}, {240, 140, 30}};
  const int heights[] = {6, 10, 8};
  for (int i = 0; i < 3; ++i) {
    dc.SetPen(wxPen(bars[i], 1));
    dc.SetBrush(wxBrush(bars[i]));
    dc.DrawRectangle(x + 3 + i * 4, 14 - heights[i], 3, heights[i]);
  }
}

void DrawReportImage(wxDC& dc, int x) {
  dc.SetPen(wxPen(wxColour(90, 90, 90), 1));
  dc.SetBrush(*wxWHITE_BRUSH);
  dc.DrawRectangle(x + 3, 1, 11, 14);
  dc.SetPen(wxPen(wxColour(40, 100, 200), 1));
  for (int row = 0; row < 4; ++row) dc.DrawLine(x + 5, 4 + row * 3, x + 12, 4 + row * 3);
}

}  // namespace

wxBitmap DrawTreeImageStrip() {
  wxBitmap strip = BlankBitmap(kTreeImage * kTreeImageCount, kTreeImage);
  wxMemoryDC dc(strip);
  CAliasingOff aliasing(dc);
  const wxColour sections[] = {{230, 180, 40}, {40, 160, 60}, {40, 100, 200}, {210, 40, 40},
                               {130, 60, 170}, {240, 120, 30}, {0, 150, 190}};
  for (int i = 0; i < 7; ++i) DrawSection(dc, i * kTreeImage, sections[i]);
  DrawChartImage(dc, 7 * kTreeImage);
  DrawReportImage(dc, 8 * kTreeImage);
  dc.SelectObject(wxNullBitmap);
  return strip;
}

wxBitmap DrawFileButtonBitmap() {
  // A round button holding the program's green tile with a white heart.
  wxBitmap bitmap = BlankBitmap(kFileButton, kFileButton);
  wxMemoryDC dc(bitmap);
  CAliasingOff aliasing(dc);
  dc.SetPen(wxPen(wxColour(16, 90, 50), 1));
  dc.SetBrush(wxBrush(wxColour(34, 139, 84)));
  dc.DrawEllipse(0, 0, kFileButton, kFileButton);
  dc.SetPen(*wxWHITE_PEN);
  dc.SetBrush(*wxWHITE_BRUSH);
  dc.DrawEllipse(6, 7, 7, 7);
  dc.DrawEllipse(11, 7, 7, 7);
  const wxPoint heart[] = {{6, 11}, {18, 11}, {12, 18}};
  dc.DrawPolygon(3, heart);
  dc.SelectObject(wxNullBitmap);
  return bitmap;
}
