#include "core/gui/Drawing.h"

#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/renderer.h>
#include <wx/window.h>

#include <algorithm>

#include "core/gui/DrawnTextRecording.h"
#include "core/text/NumberHelpers.h"
#include "platform/gui/WxText.h"

namespace {

// A vertical gradient from `top` to `bottom`.
void Vertical(wxDC& dc, const wxRect& rect, COLORREF top, COLORREF bottom) {
  FillGradientRect(bottom, top, rect, dc, GRADIENT_FILL_RECT_V);
}

}  // namespace

void SetBevelColor(CBevelSet& set, COLORREF clr) {
  COLORREF light = 0, dark = 0;
  GetBevelColors(clr, &light, &dark);
  set.m_clr = clr;
  set.m_penLight = wxPen(ToWxColour(light), 1, wxPENSTYLE_SOLID);
  set.m_penBase = wxPen(ToWxColour(clr), 1, wxPENSTYLE_SOLID);
  set.m_penDark = wxPen(ToWxColour(dark), 1, wxPENSTYLE_SOLID);
  set.m_brLight = wxBrush(ToWxColour(light));
  set.m_brBase = wxBrush(ToWxColour(clr));
  set.m_brDark = wxBrush(ToWxColour(dark));
  set.m_bSet = true;
}

void FillGradientRect(COLORREF end, COLORREF start, const wxRect& rect, wxDC& dc, int mode) {
  if (rect.width <= 0 || rect.height <= 0) return;
  // Stepped by hand rather than through the toolkit's gradient, which samples
  // pixel centres: this way the first row (or column) is exactly the start
  // colour and the last exactly the end colour, on every kind of DC.
  const bool vertical = mode == GRADIENT_FILL_RECT_V;
  const int steps = vertical ? rect.height : rect.width;
  auto mix = [&](BYTE from, BYTE to, int i) {
    return steps == 1 ? from
                      : RoundToInt(from + (to - from) * static_cast<double>(i) / (steps - 1));
  };
  for (int i = 0; i < steps; ++i) {
    const wxColour colour(mix(GetRValue(start), GetRValue(end), i),
                          mix(GetGValue(start), GetGValue(end), i),
                          mix(GetBValue(start), GetBValue(end), i));
    const wxRect band = vertical ? wxRect(rect.x, rect.y + i, rect.width, 1)
                                 : wxRect(rect.x + i, rect.y, 1, rect.height);
    FillSolidRect(dc, band, colour);
  }
}

void DrawShadedBar(const wxRect& rect, wxDC& dc, COLORREF clr, UINT flags) {
  if (rect.width <= 0 || rect.height <= 0) return;
  COLORREF light = GetLighterShade(clr, 96);
  if (flags & SHADEDBAR_BRIGHTER) light = GetLighterShade(light, 96);
  const COLORREF dark = GetDarkerShade(clr, 32);
  const bool vertical = flags & SHADEDBAR_VERTICAL;
  const int length = vertical ? rect.height : rect.width;
  const int split = RoundToInt(length * 33 / 100.0);
  wxRect first = rect, second = rect;
  if (vertical) {
    first.height = split;
    second.y = rect.y + split;
    second.height = rect.height - split;
  } else {
    first.width = split;
    second.x = rect.x + split;
    second.width = rect.width - split;
  }
  const int mode = vertical ? GRADIENT_FILL_RECT_V : GRADIENT_FILL_RECT_H;
  FillGradientRect(light, clr, first, dc, mode);
  FillGradientRect(dark, light, second, dc, mode);
  DrawRectangle(dc, rect, wxPen(ToWxColour(clr), 1, wxPENSTYLE_SOLID), *wxTRANSPARENT_BRUSH);
}

void FillStyledBackground(int style, const wxRect& rect, wxDC& dc, COLORREF clr) {
  if (rect.width <= 0 || rect.height <= 0) return;
  const COLORREF window = GetSysColor(COLOR_WINDOW);
  switch (style) {
    case 1: FillSolidRect(dc, rect, clr); break;
    case 2: Vertical(dc, rect, window, clr); break;
    case 3: Vertical(dc, rect, clr, GetDarkerShade(clr, 128)); break;
    case 4: Vertical(dc, rect, clr, GetLighterShade(clr, 128)); break;
    case 5: Vertical(dc, rect, clr, window); break;
    case 6: Vertical(dc, rect, GetDarkerShade(clr, 128), window); break;
    case 7: Vertical(dc, rect, GetDarkerShade(clr, 128), GetLighterShade(clr, 128)); break;
    case 8: Vertical(dc, rect, GetDarkerShade(clr, 128), clr); break;
    case 9: Vertical(dc, rect, GetLighterShade(clr, 128), clr); break;
    case 10: Vertical(dc, rect, GetLighterShade(clr, 128), GetDarkerShade(clr, 128)); break;
    case 11: {
      const COLORREF light = GetLighterShade(clr, 128);
      const int half = rect.height / 2;
      FillSolidRect(dc, wxRect(rect.x, rect.y, rect.width, half), light);
      Vertical(dc, wxRect(rect.x, rect.y + half, rect.width, rect.height - half), light, clr);
      break;
    }
    case 16: {
      const COLORREF light32 = GetLighterShade(clr, 32);
      const int upper = std::min(rect.height / 2 + 1, rect.height);
      Vertical(dc, wxRect(rect.x, rect.y, rect.width, upper), GetLighterShade(clr, 96), light32);
      Vertical(dc, wxRect(rect.x, rect.y + upper, rect.width, rect.height - upper), clr, light32);
      break;
    }
    case 17: {
      const COLORREF light = GetLighterShade(clr, 64);
      const int third = rect.height / 3;
      FillSolidRect(dc, wxRect(rect.x, rect.y, rect.width, third), light);
      Vertical(dc, wxRect(rect.x, rect.y + third, rect.width, rect.height - third), clr, light);
      break;
    }
    default: break;  // other styles leave the background alone
  }
}

void DrawBevelBox(COLORREF clr, wxDC& dc, const wxRect& rect) {
  CBevelSet set;
  SetBevelColor(set, clr);
  DrawBevel(set, rect, dc, 3, 3);
}

void DrawBevel(const CBevelSet& set, const wxRect& rect, wxDC& dc, int topDepth, int sideDepth) {
  if (!set.IsSet()) return;
  DrawRectangle(dc, rect, set.m_penBase, set.m_brBase);
  const int left = rect.x, top = rect.y, right = RectRight(rect), bottom = RectBottom(rect);
  // Each line leaves out its end point, as the box's edges count on.
  for (int i = 0; i < topDepth; ++i)
    LineTo(dc, set.m_penLight, wxPoint(left + i, top - i - 1), wxPoint(right + i, top - i - 1));
  for (int i = 0; i < sideDepth; ++i)
    LineTo(dc, set.m_penDark, wxPoint(right + i, top - i - 1), wxPoint(right + i, bottom - i));
}

void DrawBitmapAt(wxDC& dc, const wxBitmap& bitmap, int x, int y) {
  if (bitmap.IsOk()) dc.DrawBitmap(bitmap, x, y, false);
}

void DrawTransparentBitmap(const wxBitmap& bitmap, wxDC& dc, const wxPoint& point) {
  if (!bitmap.IsOk()) return;
  wxImage image = bitmap.ConvertToImage();
  if (!image.IsOk()) return;
  image.SetMaskColour(GetRValue(kTransparentColor), GetGValue(kTransparentColor),
                      GetBValue(kTransparentColor));
  CAliasingOff aliasing(dc);
  dc.DrawBitmap(wxBitmap(image), point, true);
}

bool DrawThemedCheckBox(wxWindow* window, wxDC& dc, const wxRect& rect, bool checked) {
  // The toolkit always has a renderer, so the check box is always themed.
  wxRendererNative::Get().DrawCheckBox(window, dc, rect, checked ? int{wxCONTROL_CHECKED} : 0);
  return true;
}

bool CreateBoldFont(wxFont& out, const wxFont& font) {
  if (!font.IsOk()) return false;
  out = font.Bold();
  return out.IsOk();
}

bool CreateBoldWindowFont(wxFont& out, const wxWindow* window) {
  wxFont font = window ? window->GetFont() : wxFont();
  if (!font.IsOk()) font = GetDefaultGuiFont();
  return CreateBoldFont(out, font);
}

int DrawTextVCentered(std::string_view text, const wxRect& rect, UINT format, wxDC& dc) {
  // The plain call ignores DT_VCENTER for wrapped text: centre it by hand.
  if (!(format & DT_VCENTER) || (format & DT_SINGLELINE)) return DrawText(dc, text, rect, format);
  // The drawing lays out the lines the measuring laid out: measured once.
  CTextExtentCache extents;
  wxRect measured = rect;
  DrawText(dc, text, measured, (format | DT_CALCRECT | DT_WORDBREAK) & ~DT_VCENTER, &extents);
  wxRect target = rect;
  const int shift = (rect.height - measured.height) / 2;
  target.y += shift;
  target.height -= shift;
  return DrawText(dc, text, target, (format & ~DT_VCENTER) | DT_WORDBREAK, &extents);
}

void DrawTextEllipsis(wxDC& dc, std::string_view text, const wxRect& rect, UINT format) {
  const wxString whole = ToWx(text);
  if (whole.empty() || dc.GetTextExtent(whole).x <= rect.width) {
    DrawText(dc, text, rect, format);
    return;
  }
  if (CDrawnTextRecording* recording = CDrawnTextRecording::Current())
    recording->NoteEllipsized(dc, text, rect, dc.GetTextExtent(whole));
  const CDrawnTextRecording::CPause shortenedTextAside;
  for (size_t n = whole.length(); n-- > 0;) {
    const wxString candidate = whole.Left(n) + "...";
    if (dc.GetTextExtent(candidate).x < rect.width || n == 0) {
      DrawText(dc, FromWx(candidate), rect, format);
      return;
    }
  }
}

void DrawTextUpward(wxDC& dc, std::string_view text, const wxRect& rect) {
  const wxString turned = ToWx(text);
  if (turned.empty()) return;
  // Turned, the text's width runs up the rectangle and its height across.
  const wxSize extent = dc.GetTextExtent(turned);
  const int left = rect.x + (rect.width - extent.y) / 2;
  const int bottom = rect.y + (rect.height + extent.x) / 2;
  if (CDrawnTextRecording* recording = CDrawnTextRecording::Current())
    recording->NoteInked(dc, text, wxRect(left, bottom - extent.x, extent.y, extent.x), &rect);
  dc.DrawRotatedText(turned, left, bottom, 90);
}

std::string FitTextToWidth(std::string_view text, wxDC& dc, int width) {
  return FitTextToWidth(
      text, [&dc](std::string_view part) { return dc.GetTextExtent(ToWx(part)).x; }, width);
}

std::string FitTextToWidth(std::string_view text, const std::function<int(std::string_view)>& measure,
                           int width) {
  auto widthOf = [&measure](const wxString& part) {
    const wxScopedCharBuffer utf8 = part.utf8_str();
    return measure(std::string_view(utf8.data(), utf8.length()));
  };
  // The text as a 512-byte buffer holds it: at most 511 characters.
  const wxString whole = ToWx(text).Left(511);
  if (whole.empty() || widthOf(whole) < width) return FromWx(whole);
  // The widths of "beginning + ..." grow with the beginning, so the longest
  // one below the width is found by halving.
  auto fits = [&](size_t n) { return widthOf(whole.Left(n) + "...") < width; };
  size_t low = 1, high = std::min<size_t>(whole.length(), 508);
  if (fits(high)) return FromWx(whole.Left(high) + "...");
  while (high - low > 1) {
    const size_t mid = (low + high) / 2;
    (fits(mid) ? low : high) = mid;
  }
  return FromWx(whole.Left(low) + "...");
}

void MoveWindowVert(wxWindow* window, int pixels) {
  if (!window) return;
  const wxPoint pos = window->GetPosition();
  window->Move(pos.x, pos.y + pixels);
  window->Refresh();
}

void MoveWindowHorz(int pixels, wxWindow* window) {
  if (!window) return;
  const wxPoint pos = window->GetPosition();
  window->Move(pos.x + pixels, pos.y);
  window->Refresh();
}
