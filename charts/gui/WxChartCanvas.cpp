/*
 * Carries out the chart code's drawing calls on a toolkit DC: lines, filled areas, texts, icons
 * and nested clips. Lines use the pen last set, while each text call brings its own font and
 * colour and puts the DC's state back. Icons are numeric handles that a program-wide resolver
 * turns into bitmaps. Clips form a stack that the destructor empties, so the DC must outlive the
 * canvas.
 */
#include "charts/gui/WxChartCanvas.h"

#include <wx/dcclient.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

#include "core/gui/Drawing.h"
#include "core/gui/GdiCompat.h"

namespace {

// Made on first use, so a resolver can be set even while other static objects are still being
// constructed.
ChartIconResolver& IconResolver() {
  static ChartIconResolver resolver;
  return resolver;
}

// The toolkit keeps a pointer to a pen's dashes: they must outlive it.
const wxDash kDashDotDot[] = {6, 2, 1, 2, 1, 2};

}  // namespace

wxPen MakeChartPen(COLORREF color, int width, EChartPenStyle style) {
  wxPen pen(ToWxColour(color), width < 1 ? 1 : width, wxPENSTYLE_SOLID);
  switch (style) {
    case EChartPenStyle::Solid: break;
    case EChartPenStyle::Dash: pen.SetStyle(wxPENSTYLE_SHORT_DASH); break;
    case EChartPenStyle::Dot: pen.SetStyle(wxPENSTYLE_DOT); break;
    case EChartPenStyle::DashDot: pen.SetStyle(wxPENSTYLE_DOT_DASH); break;
    case EChartPenStyle::DashDotDot:
      pen.SetStyle(wxPENSTYLE_USER_DASH);
      // The lengths alternate between dash and gap: 6 drawn, 2 free, then twice 1 drawn and 2
      // free.
      pen.SetDashes(static_cast<int>(std::size(kDashDotDot)), kDashDotDot);
      break;
  }
  return pen;
}

void SetChartIconResolver(ChartIconResolver resolver) { IconResolver() = std::move(resolver); }

wxBitmap ResolveChartIcon(std::intptr_t handle) {
  const ChartIconResolver& resolver = IconResolver();
  // Without a resolver the result is an invalid bitmap, which Icon takes as nothing to draw.
  return resolver ? resolver(handle) : wxNullBitmap;
}

wxPen AtLeastADevicePixel(const wxDC& dc, wxPen pen) {
  double userX = 1.0, userY = 1.0, logicalX = 1.0, logicalY = 1.0;
  dc.GetUserScale(&userX, &userY);
  dc.GetLogicalScale(&logicalX, &logicalY);
  // The smaller of the two axis scales counts, so that lines hold in both directions; the absolute
  // value allows for mirrored axes. At a scale of 0.25 a pen of width 1 becomes ceil(1 / 0.25) = 4
  // logical units, one device pixel, while one of width 6 stays as it is. A scale of 0 is left
  // out, as it would divide by zero.
  const double toDevice = std::min(std::abs(userX * logicalX), std::abs(userY * logicalY));
  if (toDevice > 0.0 && toDevice < 1.0)
    pen.SetWidth(std::max(pen.GetWidth(), static_cast<int>(std::ceil(1.0 / toDevice))));
  return pen;
}

// The extent cache may be null, and texts are then measured directly. The black pen serves lines
// drawn before the first SetPen.
CWxChartCanvas::CWxChartCanvas(wxDC& dc, CTextExtentCache* textExtents)
    : m_dc(dc), m_textExtents(textExtents), m_pen(*wxBLACK_PEN) {}

CWxChartCanvas::~CWxChartCanvas() {
  while (!m_clips.empty()) PopClip();
}

// The DC's scale is read at this moment, so after a change of scale the pen has to be set again.
void CWxChartCanvas::SetPen(COLORREF color, int width, EChartPenStyle style) {
  // Axes, tick marks and grid lines stay whole on a shrunk page.
  m_pen = AtLeastADevicePixel(m_dc, MakeChartPen(color, width, style));
}

void CWxChartCanvas::Line(SChartPoint from, SChartPoint to) {
  LineTo(m_dc, m_pen, ToWxPoint(from), ToWxPoint(to));
}

void CWxChartCanvas::SetPixel(SChartPoint point, COLORREF color) {
  FillSolidRect(m_dc, wxRect(point.x, point.y, 1, 1), color);
}

void CWxChartCanvas::FillRect(const SChartRect& rect, COLORREF color) {
  FillSolidRect(m_dc, ToWxRect(rect), color);
}

wxFont CWxChartCanvas::ChooseFont(const wxFont* font, bool bold) const {
  // With no usable font the DC's current one is taken and the bold request is dropped. That font
  // can itself be invalid, which is why callers test the result.
  if (font == nullptr || !font->IsOk()) return m_dc.GetFont();
  wxFont chosen = *font;
  if (bold) {
    wxFont boldFont;
    if (CreateBoldFont(boldFont, *font)) chosen = boldFont;
  }
  return chosen;
}

void CWxChartCanvas::Text(std::string_view text, const SChartRect& rect, UINT format,
                          COLORREF color, const wxFont* font, bool bold) {
  const wxFont previousFont = m_dc.GetFont();
  const wxColour previousColour = m_dc.GetTextForeground();
  const int previousMode = m_dc.GetBackgroundMode();
  const wxFont chosen = ChooseFont(font, bold);
  if (chosen.IsOk()) m_dc.SetFont(chosen);
  m_dc.SetTextForeground(ToWxColour(color));
  m_dc.SetBackgroundMode(wxTRANSPARENT);
  DrawText(m_dc, text, ToWxRect(rect), format, m_textExtents);
  m_dc.SetBackgroundMode(previousMode);
  m_dc.SetTextForeground(previousColour);
  // A DC that had no valid font before keeps the chosen one, as there is nothing to put back.
  if (previousFont.IsOk()) m_dc.SetFont(previousFont);
}

void CWxChartCanvas::Icon(std::intptr_t handle, SChartPoint at, int width, int height) {
  wxBitmap bitmap = ResolveChartIcon(handle);
  if (!bitmap.IsOk()) return;
  // A width or height of 0 or less means the bitmap's own size. Scaling to the nearest pixel
  // blends no colours, so the icon's edges stay sharp.
  if (width > 0 && height > 0 && (bitmap.GetWidth() != width || bitmap.GetHeight() != height)) {
    wxImage image = bitmap.ConvertToImage();
    image.Rescale(width, height, wxIMAGE_QUALITY_NEAREST);
    bitmap = wxBitmap(image);
  }
  m_dc.DrawBitmap(bitmap, at.x, at.y, true);
}

void CWxChartCanvas::PushClip(const SChartRect& rect) {
  // Keeps what PushDcClip returns, which PopClip needs to bring back the clip that was in force
  // before.
  m_clips.push_back(CDcClipper::PushDcClip(m_dc, ToWxRect(rect)));
}

void CWxChartCanvas::PopClip() {
  if (m_clips.empty()) return;
  // Copied out, because pop_back destroys the stored entry. Clips must be popped in the reverse
  // order of pushing.
  const std::optional<wxRect> previous = m_clips.back();
  m_clips.pop_back();
  CDcClipper::PopDcClip(m_dc, previous);
}

SChartPoint CWxChartCanvas::TextExtent(std::string_view text, const wxFont* font) {
  wxCoord w = 0, h = 0;
  // Measured in the regular weight, so a text drawn bold can come out wider than the extent given
  // here.
  const wxFont chosen = ChooseFont(font, false);
  // The length is passed along because a string_view need not end in a null character.
  const wxString wxText = wxString::FromUTF8(text.data(), text.size());
  if (m_textExtents != nullptr) {
    const wxSize size = m_textExtents->Size(m_dc, wxText, chosen.IsOk() ? &chosen : nullptr);
    return {size.x, size.y};
  }
  // The font goes in as an argument, so the DC's own font is left unchanged; null means measuring
  // with that one.
  m_dc.GetTextExtent(wxText, &w, &h, nullptr, nullptr, chosen.IsOk() ? &chosen : nullptr);
  return {w, h};
}
