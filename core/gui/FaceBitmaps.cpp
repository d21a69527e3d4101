// The strip of small faces that the mood and rating pickers and the
// calendar show: the nine moods, the three diet states, the "Average"
// rating and the personal best, each 16 x 18 on the transparent colour.
// Painted pixel by pixel so that no display is needed.
#include <cmath>

#include "core/text/Colors.h"
#include "core/gui/DrawnBitmaps.h"
#include "core/gui/GdiCompat.h"
#include "core/gui/PixelPainter.h"

namespace {

constexpr double kCx = kFaceImageWidth / 2.0;
constexpr double kCy = 9.5;
constexpr double kRadius = 7.0;

const wxColour kOutline(90, 60, 0);
const wxColour kInk(50, 30, 10);

// A round face of the given colour with a darker rim. The rim is drawn
// without softening so that no pixel mixes with the transparent colour.
void Head(CPixelPainter& p, int left, const wxColour& colour) {
  for (int y = 0; y < kFaceImageHeight; ++y)
    for (int x = 0; x < kFaceImageWidth; ++x)
      if (std::hypot(x + 0.5 - kCx, y + 0.5 - kCy) <= kRadius) p.Plot(left + x, y, kOutline);
  p.FillCircle(left + kCx, kCy, kRadius - 1.0, colour);
  p.FillCircle(left + kCx - 2.0, kCy - 3.0, 1.5, colour.ChangeLightness(150), 0.7);  // shine
}

void Eyes(CPixelPainter& p, int left, bool closed = false) {
  if (closed) {
    p.Line({left + 4.5, 7.5}, {left + 6.5, 7.5}, 1.0, kInk);
    p.Line({left + 9.5, 7.5}, {left + 11.5, 7.5}, 1.0, kInk);
  } else {
    p.FillRect(left + 5, 6, 2, 3, kInk);
    p.FillRect(left + 9, 6, 2, 3, kInk);
  }
}

// A mouth from x 5 to 11 whose middle sits `curve` pixels below (smile) or
// above (frown) its corners.
void Mouth(CPixelPainter& p, int left, double curve, double y = 11.5) {
  p.Polyline({{left + 4.5, y - curve / 2}, {left + 8.0, y + curve / 2}, {left + 11.5, y - curve / 2}}, 1.0,
             kInk);
}

void Sparkle(CPixelPainter& p, int left, double x, double y) {
  const wxColour white(255, 255, 255);
  p.Line({left + x - 1.5, y}, {left + x + 1.5, y}, 1.0, white);
  p.Line({left + x, y - 1.5}, {left + x, y + 1.5}, 1.0, white);
}

void Star(CPixelPainter& p, int left, const wxColour& fill) {
  std::vector<wxRealPoint> points;
  for (int i = 0; i < 10; ++i) {
    const double angle = -M_PI / 2 + i * M_PI / 5;
    const double r = i % 2 == 0 ? 7.8 : 3.3;
    points.push_back({left + kCx + r * std::cos(angle), kCy + 0.5 + r * std::sin(angle)});
  }
  p.FillPolygon(points, kOutline);
  std::vector<wxRealPoint> inner;
  for (int i = 0; i < 10; ++i) {
    const double angle = -M_PI / 2 + i * M_PI / 5;
    const double r = i % 2 == 0 ? 6.3 : 2.5;
    inner.push_back({left + kCx + r * std::cos(angle), kCy + 0.5 + r * std::sin(angle)});
  }
  p.FillPolygon(inner, fill);
}

void PaintFace(CPixelPainter& p, int index) {
  const int left = index * kFaceImageWidth;
  const wxColour yellow(255, 214, 40);
  switch (index) {
    case 0:  // Sparkling
      Head(p, left, yellow);
      Eyes(p, left);
      Mouth(p, left, 3.0);
      Sparkle(p, left, 13.5, 3.5);
      break;
    case 1:  // Great
      Head(p, left, yellow);
      Eyes(p, left);
      Mouth(p, left, 2.5);
      break;
    case 2:  // Fine
      Head(p, left, yellow);
      Eyes(p, left);
      Mouth(p, left, 1.0);
      break;
    case 3:  // Miserable
      Head(p, left, wxColour(170, 190, 230));
      Eyes(p, left);
      Mouth(p, left, -2.5, 12.5);
      break;
    case 4:  // Sick
      Head(p, left, wxColour(170, 215, 110));
      Eyes(p, left, true);
      Mouth(p, left, -1.5, 12.5);
      break;
    case 5:  // Sore
      Head(p, left, wxColour(250, 170, 120));
      Eyes(p, left, true);
      p.Line({left + 5.0, 12.0}, {left + 11.0, 12.0}, 1.0, kInk);
      break;
    case 6:  // Stressed
      Head(p, left, wxColour(240, 120, 90));
      Eyes(p, left);
      p.Polyline({{left + 4.5, 12.5}, {left + 6.0, 11.5}, {left + 7.5, 12.5}, {left + 9.0, 11.5},
                  {left + 10.5, 12.5}, {left + 11.5, 11.5}},
                 1.0, kInk);
      break;
    case 7:  // Tired
      Head(p, left, yellow.ChangeLightness(85));
      Eyes(p, left, true);
      p.FillCircle(left + 8.0, 12.5, 1.5, kInk);  // a yawn
      break;
    case 8:  // Injured
      Head(p, left, yellow);
      Eyes(p, left);
      Mouth(p, left, -1.5, 12.5);
      p.FillRect(left + 3, 3, 10, 2, wxColour(255, 255, 255));  // a bandage
      p.FillRect(left + 7, 2, 2, 4, wxColour(220, 30, 30));
      break;
    // The diet's days in the Calendar, each in the colour of its row: on
    // the plan, past it in the diet's direction (ahead of the plan or past
    // the goal: a smile), short of it (behind the plan: a frown).
    case 9:  // diet: on the plan
      Head(p, left, wxColour(80, 200, 90));
      Eyes(p, left);
      Mouth(p, left, 2.5);
      break;
    case 10:  // diet: ahead of the plan
      Head(p, left, wxColour(255, 185, 30));
      Eyes(p, left);
      Mouth(p, left, 2.0);
      break;
    case 11:  // diet: behind the plan (lighter than its row)
      Head(p, left, wxColour(240, 105, 95));
      Eyes(p, left);
      Mouth(p, left, -2.5, 12.5);
      break;
    case 12:  // "Average" rating
      Head(p, left, yellow);
      Eyes(p, left);
      p.Line({left + 5.0, 11.5}, {left + 11.0, 11.5}, 1.0, kInk);
      break;
    case 13:  // personal best
      Star(p, left, wxColour(255, 200, 0));
      break;
    default:
      break;
  }
}

}  // namespace

wxBitmap DrawFaceStrip() {
  wxImage image(kFaceImageWidth * kFaceImageCount, kFaceImageHeight);
  const wxColour mask = ToWxColour(kTransparentColor);
  CPixelPainter painter(image);
  painter.FillRect(0, 0, image.GetWidth(), image.GetHeight(), mask);
  for (int i = 0; i < kFaceImageCount; ++i) PaintFace(painter, i);
  return wxBitmap(image, 24);
}
