// The main window's drawn bitmaps: the navigator trees' image strip, the
// ribbon's file button, the sync symbol and its animation, all drawn on the
// transparent colour; the Summary pane's default picture, the welcome
// wizard's picture and its device synchronisation picture.
#include "core/gui/DrawnBitmaps.h"
#include "core/gui/WizardPictures.h"

#include <wx/dcmemory.h>

#include <cmath>

#include "core/text/Colors.h"
#include "core/gui/GdiCompat.h"
#include "core/gui/PixelPainter.h"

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

// Two arrows chasing each other round a circle, turned by angle (radians):
// the symbol of synchronisation.
void DrawSyncArrows(wxDC& dc, int x, double angle, const wxColour& first,
                    const wxColour& second) {
  const double cx = x + 7.5, cy = 7.5, r = 5.0;
  const double span = 0.62 * M_PI;
  for (int arrow = 0; arrow < 2; ++arrow) {
    const wxColour& colour = arrow == 0 ? first : second;
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(colour));
    const double start = angle + arrow * M_PI;
    constexpr int kSteps = 12;
    for (int s = 0; s <= kSteps; ++s) {
      const double a = start + span * s / kSteps;
      dc.DrawRectangle(static_cast<int>(std::lround(cx + r * std::cos(a) - 1)),
                       static_cast<int>(std::lround(cy + r * std::sin(a) - 1)), 2, 2);
    }
    // The head: a triangle across the circle, pointing along it.
    const double end = start + span;
    auto at = [&](double radius, double a) {
      return wxPoint(static_cast<int>(std::lround(cx + radius * std::cos(a))),
                     static_cast<int>(std::lround(cy + radius * std::sin(a))));
    };
    const wxPoint head[] = {at(r - 3.2, end), at(r + 3.2, end), at(r, end + 0.75)};
    dc.SetPen(wxPen(colour, 1));
    dc.DrawPolygon(3, head);
  }
}

// A morning landscape filling the picture: a sky from `sky` down to a pale
// blue, a sun, two green hills and a sandy path that widens towards the
// bottom edge, centred.
struct SLandscape {
  wxColour sky;
  wxRealPoint sun;
  double sunRadius;
  struct Hill {
    double base, amplitude, phase;
  } far, near;
  double pathTop;                     // where the path starts
  double pathTopHalf, pathBottomHalf;  // its half widths there and at the bottom
};

void PaintLandscape(CPixelPainter& painter, const SLandscape& scene) {
  const int w = painter.Width(), h = painter.Height();
  painter.VerticalGradient(0, h, scene.sky, wxColour(228, 242, 251));
  painter.FillCircle(scene.sun.x, scene.sun.y, scene.sunRadius + 4, wxColour(255, 240, 150), 0.35);
  painter.FillCircle(scene.sun.x, scene.sun.y, scene.sunRadius, wxColour(255, 215, 70));
  auto hill = [&](const SLandscape::Hill& shape, const wxColour& colour) {
    const auto top = [&](int x) {
      return wxRealPoint(x, shape.base + shape.amplitude * std::sin(x * 2 * M_PI / w + shape.phase));
    };
    std::vector<wxRealPoint> outline{{0.0, static_cast<double>(h)}};
    for (int x = 0; x < w; x += 4) outline.push_back(top(x));
    outline.push_back(top(w));  // the right edge, whatever the width
    outline.emplace_back(static_cast<double>(w), static_cast<double>(h));
    painter.FillPolygon(outline, colour);
  };
  hill(scene.far, wxColour(120, 180, 90));
  hill(scene.near, wxColour(60, 145, 70));
  const double mid = w / 2.0;
  painter.FillPolygon({{mid - scene.pathTopHalf, scene.pathTop}, {mid + scene.pathTopHalf, scene.pathTop},
                       {mid + scene.pathBottomHalf, static_cast<double>(h)},
                       {mid - scene.pathBottomHalf, static_cast<double>(h)}},
                      wxColour(215, 190, 140));
}

}  // namespace

wxBitmap DrawSyncProfileBitmap() {
  wxBitmap bitmap = BlankBitmap(kTreeImage, kTreeImage);
  wxMemoryDC dc(bitmap);
  CAliasingOff aliasing(dc);
  DrawSyncArrows(dc, 0, -M_PI / 2, wxColour(30, 140, 60), wxColour(40, 100, 200));
  dc.SelectObject(wxNullBitmap);
  return bitmap;
}

wxBitmap DrawSyncAnimationStrip() {
  wxBitmap strip =
      BlankBitmap(kSyncAnimationFrameSize * kSyncAnimationFrames, kSyncAnimationFrameSize);
  wxMemoryDC dc(strip);
  CAliasingOff aliasing(dc);
  for (int frame = 0; frame < kSyncAnimationFrames; ++frame)
    DrawSyncArrows(dc, frame * kSyncAnimationFrameSize,
                   -M_PI / 2 + 2 * M_PI * frame / kSyncAnimationFrames, wxColour(30, 140, 60),
                   wxColour(40, 100, 200));
  dc.SelectObject(wxNullBitmap);
  return strip;
}

wxImage DrawSummaryPicture() {
  // A morning landscape with a path over green hills and a pulse line in
  // the sky.
  const int w = kSummaryPictureWidth, h = kSummaryPictureHeight;
  wxImage image(w, h);
  CPixelPainter painter(image);
  PaintLandscape(painter, {wxColour(110, 170, 235), {w * 0.78, h * 0.26}, 11, {h * 0.62, 9, 0.4},
                           {h * 0.74, 7, 2.6}, h * 0.76, w * 0.05, w * 0.25});
  painter.Polyline({{8.0, 48.0}, {60.0, 48.0}, {70.0, 30.0}, {82.0, 66.0}, {92.0, 40.0},
                    {100.0, 48.0}, {138.0, 48.0}},
                   2.5, wxColour(215, 40, 50));
  return image;
}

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

wxImage DrawWelcomePicture() {
  // A path over green hills into the morning, a heart with a pulse line in
  // the sky: the welcome page's tall picture.
  const int w = kWelcomePictureWidth, h = kWelcomePictureHeight;
  wxImage image(w, h);
  CPixelPainter painter(image);
  PaintLandscape(painter, {wxColour(90, 150, 225), {w * 0.72, h * 0.56}, 12, {h * 0.66, 8, 0.9},
                           {h * 0.78, 6, 3.0}, h * 0.78, w * 0.04, w * 0.35});
  // The heart: two discs over a triangle, white, with the pulse across it.
  // A colour of its own, not the toolkit's shared white: the picture may be
  // painted on a worker (PaintImageResourceAhead).
  const wxColour white(255, 255, 255);
  const double cx = w * 0.5, cy = h * 0.25, r = w * 0.17;
  painter.FillCircle(cx - r * 0.95, cy, r, white);
  painter.FillCircle(cx + r * 0.95, cy, r, white);
  painter.FillPolygon({{cx - r * 1.9, cy + r * 0.35}, {cx + r * 1.9, cy + r * 0.35}, {cx, cy + r * 2.6}},
                      white);
  painter.Polyline({{cx - r * 2.4, cy + r * 0.4}, {cx - r * 0.8, cy + r * 0.4}, {cx - r * 0.4, cy - r * 0.5},
                    {cx + r * 0.2, cy + r * 1.5}, {cx + r * 0.7, cy}, {cx + r * 1.0, cy + r * 0.4},
                    {cx + r * 2.4, cy + r * 0.4}},
                   3.0, wxColour(215, 40, 50));
  return image;
}

wxBitmap DrawDeviceSyncBitmap() {
  // A computer and a handheld with two arrows between them, on the
  // transparent colour.
  wxBitmap bitmap = BlankBitmap(kDeviceSyncWidth, kDeviceSyncHeight);
  wxMemoryDC dc(bitmap);
  CAliasingOff aliasing(dc);
  const wxColour ink(40, 40, 40), screen(190, 215, 240), arrow(40, 160, 60);
  dc.SetPen(wxPen(ink, 1));
  dc.SetBrush(wxBrush(wxColour(150, 150, 150)));
  dc.DrawRectangle(1, 3, 20, 16);  // the monitor
  dc.SetBrush(wxBrush(screen));
  dc.DrawRectangle(3, 5, 16, 12);
  dc.SetBrush(wxBrush(wxColour(150, 150, 150)));
  dc.DrawRectangle(8, 19, 6, 3);
  dc.DrawRectangle(4, 22, 14, 3);
  dc.DrawRoundedRectangle(36, 2, 11, 24, 2);  // the handheld
  dc.SetBrush(wxBrush(screen));
  dc.DrawRectangle(38, 5, 7, 11);
  dc.SetPen(wxPen(arrow, 2));
  dc.DrawLine(24, 9, 33, 9);
  dc.DrawLine(24, 17, 33, 17);
  dc.SetBrush(wxBrush(arrow));
  dc.SetPen(wxPen(arrow, 1));
  const wxPoint right[] = {{31, 5}, {35, 9}, {31, 13}};
  const wxPoint left[] = {{26, 13}, {22, 17}, {26, 21}};
  dc.DrawPolygon(3, right);
  dc.DrawPolygon(3, left);
  dc.SelectObject(wxNullBitmap);
  return bitmap;
}
