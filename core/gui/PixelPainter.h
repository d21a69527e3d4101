// Drawing straight into a wxImage's pixels: filled shapes, thick lines and
// gradients for pictures made where no display may exist (the build step
// that draws the start-up picture, the drawn "IMAGE" pictures).
#pragma once

#include <wx/colour.h>
#include <wx/image.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

class CPixelPainter {
 public:
  // Paints the image's own pixels: an image that shares them with another is
  // given a copy of its own first, as the toolkit's pixel setters would.
  explicit CPixelPainter(wxImage& image) {
    if (!image.IsOk()) return;
    if (image.GetRefData()->GetRefCount() > 1) image = image.Copy();
    m_width = image.GetWidth();
    m_height = image.GetHeight();
    m_pixels = image.GetData();
  }

  int Width() const { return m_width; }
  int Height() const { return m_height; }

  // Blends colour over the pixel with the given opacity (0-1); outside
  // pixels are ignored.
  void Plot(int x, int y, const wxColour& colour, double opacity = 1.0) {
    if (x < 0 || y < 0 || x >= Width() || y >= Height()) return;
    const double a = std::clamp(opacity, 0.0, 1.0);
    auto mix = [a](unsigned char under, unsigned char over) {
      return static_cast<unsigned char>(std::lround(under * (1.0 - a) + over * a));
    };
    // Straight into the RGB bytes: a picture is some hundred thousand plots,
    // and the image's checked accessors took most of the start's drawing.
    unsigned char* pixel = m_pixels + 3 * (static_cast<std::size_t>(y) * m_width + x);
    // Opaque, the blend gives the colour itself (under x 0 + over x 1): most
    // plots are, and three roundings a pixel were half the picture's work.
    if (a == 1.0) {
      pixel[0] = colour.Red();
      pixel[1] = colour.Green();
      pixel[2] = colour.Blue();
      return;
    }
    pixel[0] = mix(pixel[0], colour.Red());
    pixel[1] = mix(pixel[1], colour.Green());
    pixel[2] = mix(pixel[2], colour.Blue());
  }

  void FillRect(int x, int y, int w, int h, const wxColour& colour, double opacity = 1.0) {
    for (int row = std::max(0, y); row < std::min(Height(), y + h); ++row)
      for (int col = std::max(0, x); col < std::min(Width(), x + w); ++col)
        Plot(col, row, colour, opacity);
  }

  // A vertical gradient from top to bottom over rows [y, y + h).
  void VerticalGradient(int y, int h, const wxColour& top, const wxColour& bottom) {
    for (int row = 0; row < h; ++row) {
      const double t = h > 1 ? static_cast<double>(row) / (h - 1) : 0.0;
      const wxColour c(Lerp(top.Red(), bottom.Red(), t), Lerp(top.Green(), bottom.Green(), t),
                       Lerp(top.Blue(), bottom.Blue(), t));
      FillRect(0, y + row, Width(), 1, c);
    }
  }

  // A disc with a softened rim.
  void FillCircle(double cx, double cy, double r, const wxColour& colour, double opacity = 1.0) {
    const int x0 = static_cast<int>(std::floor(cx - r - 1)), x1 = static_cast<int>(std::ceil(cx + r + 1));
    const int y0 = static_cast<int>(std::floor(cy - r - 1)), y1 = static_cast<int>(std::ceil(cy + r + 1));
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
        const double cover = std::clamp(r + 0.5 - d, 0.0, 1.0);
        if (cover > 0) Plot(x, y, colour, cover * opacity);
      }
  }

  // A polygon filled by the even-odd rule, sampled at pixel centres.
  void FillPolygon(const std::vector<wxRealPoint>& points, const wxColour& colour,
                   double opacity = 1.0) {
    if (points.size() < 3) return;
    for (int y = 0; y < Height(); ++y) {
      const double sy = y + 0.5;
      std::vector<double> xs;
      for (size_t i = 0; i < points.size(); ++i) {
        const wxRealPoint& a = points[i];
        const wxRealPoint& b = points[(i + 1) % points.size()];
        if ((a.y <= sy && b.y > sy) || (b.y <= sy && a.y > sy))
          xs.push_back(a.x + (sy - a.y) * (b.x - a.x) / (b.y - a.y));
      }
      std::sort(xs.begin(), xs.end());
      for (size_t i = 0; i + 1 < xs.size(); i += 2)
        for (int x = static_cast<int>(std::ceil(xs[i] - 0.5)); x + 0.5 < xs[i + 1]; ++x)
          Plot(x, y, colour, opacity);
    }
  }

  // A thick line with round ends.
  void Line(wxRealPoint a, wxRealPoint b, double width, const wxColour& colour) {
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    const int steps = std::max(1, static_cast<int>(std::ceil(length * 2)));
    for (int i = 0; i <= steps; ++i) {
      const double t = static_cast<double>(i) / steps;
      StampDisc(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, width / 2, colour);
    }
  }

  void Polyline(const std::vector<wxRealPoint>& points, double width, const wxColour& colour) {
    for (size_t i = 0; i + 1 < points.size(); ++i) Line(points[i], points[i + 1], width, colour);
  }

 private:
  static unsigned char Lerp(int from, int to, double t) {
    return static_cast<unsigned char>(std::lround(from + (to - from) * t));
  }

  // A disc drawn opaque where it covers a pixel's centre, so that
  // overlapping stamps do not darken.
  void StampDisc(double cx, double cy, double r, const wxColour& colour) {
    for (int y = static_cast<int>(std::floor(cy - r)); y <= static_cast<int>(std::ceil(cy + r)); ++y)
      for (int x = static_cast<int>(std::floor(cx - r)); x <= static_cast<int>(std::ceil(cx + r)); ++x)
        if (std::hypot(x + 0.5 - cx, y + 0.5 - cy) <= r) Plot(x, y, colour);
  }

  int m_width = 0, m_height = 0;
  unsigned char* m_pixels = nullptr;
};
