// The chart's drawing surface over a device context (window, bitmap or
// printer), and the conversions between the chart's own rectangles and
// points and the toolkit's.
#pragma once

#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/pen.h>


#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "charts/ChartCanvas.h"
#include "charts/ChartGeometry.h"

inline wxRect ToWxRect(const SChartRect& rect) {
  return wxRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}
inline wxPoint ToWxPoint(const SChartPoint& point) { return wxPoint(point.x, point.y); }

// A pen of the chart: colour, width and one of its five styles.
wxPen MakeChartPen(COLORREF color, int width, EChartPenStyle style);

// The pen, widened where the DC draws shrunk (a print preview's page) to a
// device pixel at least: the charts draw without antialiasing, where a
// thinner stroke falls between the pixels' centres and breaks up or is lost.
// At full size and larger the pen is as it was. The canvas's pens (axes,
// tick marks, grid lines) are made so.
wxPen AtLeastADevicePixel(const wxDC& dc, wxPen pen);

// What a label's icon handle stands for. The views keep an activity id in
// the handle; until a resolver is set, icons draw nothing. An empty
// function restores that.
using ChartIconResolver = std::function<wxBitmap(std::intptr_t handle)>;
void SetChartIconResolver(ChartIconResolver resolver);
wxBitmap ResolveChartIcon(std::intptr_t handle);

class CTextExtentCache;

class CWxChartCanvas : public IChartCanvas {
 public:
  // A null font is the DC's current font. Texts are laid out and measured
  // through the cache when given (it must outlive the canvas).
  explicit CWxChartCanvas(wxDC& dc, CTextExtentCache* textExtents = nullptr);
  ~CWxChartCanvas() override;
  CWxChartCanvas(const CWxChartCanvas&) = delete;
  CWxChartCanvas& operator=(const CWxChartCanvas&) = delete;

  void SetPen(COLORREF color, int width, EChartPenStyle style) override;
  void Line(SChartPoint from, SChartPoint to) override;
  void SetPixel(SChartPoint point, COLORREF color) override;
  void FillRect(const SChartRect& rect, COLORREF color) override;
  void Text(std::string_view text, const SChartRect& rect, UINT format, COLORREF color,
            const wxFont* font, bool bold = false) override;
  void Icon(std::intptr_t handle, SChartPoint at, int width, int height) override;
  void PushClip(const SChartRect& rect) override;
  void PopClip() override;
  SChartPoint TextExtent(std::string_view text, const wxFont* font) override;

  wxDC& dc() { return m_dc; }

 private:
  // The font a text is drawn in: the given one (bold when asked), else the DC's.
  wxFont ChooseFont(const wxFont* font, bool bold) const;

  wxDC& m_dc;
  CTextExtentCache* m_textExtents;
  wxPen m_pen;
  // The clip box before each PushClip; empty when there was no clipping.
  std::vector<std::optional<wxRect>> m_clips;
};
