// The surface the chart's window-less parts (labels, axes) draw on. The
// window part implements it over a device context; tests record the calls.
#pragma once

#include <cstdint>
#include <string_view>

#include "charts/ChartGeometry.h"
#include "platform/WinTypes.h"

class wxFont;

// Pen styles of the series and grid pens; dash-dot-dot has no stock style in
// every toolkit, so the canvas makes it as it can.
enum class EChartPenStyle { Solid, Dash, Dot, DashDot, DashDotDot };

class IChartCanvas {
 public:
  virtual ~IChartCanvas() = default;

  // The pen of the following Line calls.
  virtual void SetPen(COLORREF color, int width, EChartPenStyle style) = 0;
  // A line with the current pen; the end point is left out.
  virtual void Line(SChartPoint from, SChartPoint to) = 0;
  // One pixel (the end pixel an axis line leaves out).
  virtual void SetPixel(SChartPoint point, COLORREF color) = 0;
  // A solid fill of exactly [left, right) x [top, bottom).
  virtual void FillRect(const SChartRect& rect, COLORREF color) = 0;
  // Text in a rectangle with DT_ flags and a transparent background. A null
  // font is the canvas's current font; `bold` asks for a bold copy of a
  // given font (a null font stays as it is).
  virtual void Text(std::string_view text, const SChartRect& rect, UINT format, COLORREF color,
                    const wxFont* font, bool bold = false) = 0;
  // The icon behind a label's handle, with its top left corner at `at`.
  virtual void Icon(std::intptr_t handle, SChartPoint at, int width, int height) = 0;
  // Intersects the clip region with the rectangle; PopClip restores the
  // region that was in force before the matching PushClip.
  virtual void PushClip(const SChartRect& rect) = 0;
  virtual void PopClip() = 0;
  // Width (x) and height (y) of a single-line text.
  virtual SChartPoint TextExtent(std::string_view text, const wxFont* font) = 0;
};
