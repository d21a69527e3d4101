// The diet windows' drawn bitmaps: the Diet Plan sheet's tab images and the
// food browser's tree images (the "My Food" basket, one image per food
// group, and the folders of the categories), on the transparent colour.
#include <wx/dcmemory.h>

#include <cmath>

#include "core/text/Colors.h"
#include "core/gui/DrawnBitmaps.h"
#include "core/gui/GdiCompat.h"
#include "core/gui/ResourceImages.h"

namespace {

constexpr int kImage = 16;

wxBitmap BlankStrip(int count) {
  wxBitmap bitmap(kImage * count, kImage, 24);
  wxMemoryDC dc(bitmap);
  dc.SetBackground(wxBrush(ToWxColour(kTransparentColor)));
  dc.Clear();
  return bitmap;
}

// A food group: a round token in the group's colour with a lighter shine.
void DrawFoodToken(wxDC& dc, int x, const wxColour& colour) {
  dc.SetPen(wxPen(colour.ChangeLightness(60), 1));
  dc.SetBrush(wxBrush(colour));
  dc.DrawEllipse(x + 2, 2, 12, 12);
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(colour.ChangeLightness(150)));
  dc.DrawEllipse(x + 5, 4, 4, 3);
}

void DrawBasket(wxDC& dc, int x) {
  dc.SetPen(wxPen(wxColour(110, 70, 20), 1));
  dc.SetBrush(wxBrush(wxColour(200, 150, 70)));
  const wxPoint body[] = {{x + 1, 7}, {x + 14, 7}, {x + 12, 14}, {x + 3, 14}};
  dc.DrawPolygon(4, body);
  dc.SetBrush(*wxTRANSPARENT_BRUSH);
  dc.DrawArc(x + 12, 7, x + 3, 7, x + 7, 7);
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(wxColour(210, 40, 40)));
  dc.DrawEllipse(x + 4, 4, 5, 5);
  dc.SetBrush(wxBrush(wxColour(40, 160, 60)));
  dc.DrawEllipse(x + 8, 4, 5, 5);
}

void DrawFolder(wxDC& dc, int x, bool open) {
  const wxColour body(230, 180, 40);
  dc.SetPen(wxPen(body.ChangeLightness(60), 1));
  dc.SetBrush(wxBrush(body));
  const wxPoint tab[] = {{x + 1, 3}, {x + 6, 3}, {x + 8, 5}, {x + 14, 5}, {x + 14, 14}, {x + 1, 14}};
  dc.DrawPolygon(6, tab);
  dc.SetBrush(wxBrush(body.ChangeLightness(130)));
  if (open) {
    const wxPoint flap[] = {{x + 3, 8}, {x + 15, 8}, {x + 13, 14}, {x + 1, 14}};
    dc.DrawPolygon(4, flap);
  } else {
    dc.DrawRectangle(x + 1, 7, 14, 7);
  }
}

}  // namespace

wxBitmap DrawDietTabStrip() {
  wxBitmap strip = BlankStrip(kDietTabImageCount);
  wxMemoryDC dc(strip);
  const int icons[kDietTabImageCount] = {377, 378, 379, 410};  // plan, nutrients, energy, schedule
  for (int i = 0; i < kDietTabImageCount; ++i) {
    const wxBitmap icon = LoadIconResource(icons[i], wxSize(kImage, kImage));
    if (icon.IsOk()) dc.DrawBitmap(icon, i * kImage, 0, true);
  }
  dc.SelectObject(wxNullBitmap);
  return strip;
}

wxBitmap DrawFoodGroupStrip() {
  wxBitmap strip = BlankStrip(kFoodGroupImageCount);
  wxMemoryDC dc(strip);
  CAliasingOff aliasing(dc);
  DrawBasket(dc, 0);
  for (int group = 1; group < kFoodGroupImageCount; ++group) {
    // Hues spread round the colour wheel so that neighbouring groups differ.
    const double hue = std::fmod(group * 0.381966, 1.0);
    wxImage::HSVValue hsv(hue, 0.75, 0.85);
    const wxImage::RGBValue rgb = wxImage::HSVtoRGB(hsv);
    DrawFoodToken(dc, group * kImage, wxColour(rgb.red, rgb.green, rgb.blue));
  }
  dc.SelectObject(wxNullBitmap);
  return strip;
}

wxBitmap DrawFoodFolderStrip() {
  wxBitmap strip = BlankStrip(kFoodFolderImageCount);
  wxMemoryDC dc(strip);
  CAliasingOff aliasing(dc);
  DrawFolder(dc, 0, false);
  DrawFolder(dc, kImage, true);
  dc.SelectObject(wxNullBitmap);
  return strip;
}
