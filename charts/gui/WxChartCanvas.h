// The chart's drawing surface over a device context (window, bitmap or
// printer), and the conversions between the chart's own rectangles and
// points and the toolkit's.
#pragma once

#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/pen.h>

#include <wx/hashmap.h>
#include <wx/window.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "charts/ChartCanvas.h"
#include "charts/ChartGeometry.h"

inline wxRect ToWxRect(const SChartRect& rect) {
  return wxRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}
inline wxPoint ToWxPoint(const SChartPoint& point) { return wxPoint(point.x, point.y); }

// A pen of the chart: colour, width and one of its five styles.
wxPen MakeChartPen(COLORREF color, int width, EChartPenStyle style);

// What a label's icon handle stands for. The views keep an activity id in
// the handle; until a resolver is set, icons draw nothing. An empty
// function restores that.
using ChartIconResolver = std::function<wxBitmap(std::intptr_t handle)>;
void SetChartIconResolver(ChartIconResolver resolver);
wxBitmap ResolveChartIcon(std::intptr_t handle);

class CTextExtentCache;

// Sizes of texts as a DC or a window measures them (GetTextExtent), kept per
// font (the same font object or one of the same description) and text: a
// chart measures the same labels in the same fonts at every draw. What is
// kept is dropped when the measuring surface changes (another kind of DC, a
// resolution, a scale), so one cache serves one surface at a time. At most
// kFonts fonts of at most kTexts texts each are kept.
class CTextSizeCache {
 public:
  static constexpr std::size_t kFonts = 8;
  static constexpr std::size_t kTexts = 512;

  // What dc.GetTextExtent(text, ..., font) gives (null: the DC's font).
  wxSize Extent(wxDC& dc, const wxString& text, const wxFont* font = nullptr);
  // What window.GetTextExtent(text, ..., font) gives (null: the window's).
  wxSize Extent(const wxWindow& window, const wxString& text, const wxFont* font = nullptr);

 private:
  struct SFont {
    wxFont font;
    wxString description;
    std::unordered_map<wxString, wxSize, wxStringHash, wxStringEqual> sizes;
  };
  struct SSurface {
    const std::type_info* kind = nullptr;
    wxSize ppi;
    double userX = 0, userY = 0, logicalX = 0, logicalY = 0, content = 0;
    bool operator==(const SSurface&) const = default;
  };
  // The entry of the font on the surface, made when missing.
  SFont& Entry(const SSurface& surface, const wxFont& font);

  SSurface m_surface;
  std::vector<std::unique_ptr<SFont>> m_fonts;  // the last used first
};

class CWxChartCanvas : public IChartCanvas {
 public:
  // A null font is the DC's current font. Texts are laid out and measured
  // through the caches when given (they must outlive the canvas).
  explicit CWxChartCanvas(wxDC& dc, CTextExtentCache* textExtents = nullptr,
                          CTextSizeCache* textSizes = nullptr);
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
  CTextSizeCache* m_textSizes;
  wxPen m_pen;
  // The clip box before each PushClip; empty when there was no clipping.
  std::vector<std::optional<wxRect>> m_clips;
};
