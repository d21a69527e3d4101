#include "views/ViewDrawing.h"

#include <wx/graphics.h>

#include <memory>

#include "controls/NoBorderButton.h"
#include "core/gui/GdiCompat.h"
#include "core/gui/ResourceImages.h"

namespace {

constexpr int kShadowSize = 3;

// A band darkened to `brightness` (0-1) of what lies under it.
void Darken(wxGraphicsContext& gc, const wxRect& band, double brightness) {
  const auto alpha = static_cast<unsigned char>((1.0 - brightness) * 255.0 + 0.5);
  gc.SetBrush(wxBrush(wxColour(0, 0, 0, alpha)));
  gc.DrawRectangle(band.x, band.y, band.width, band.height);
}

}  // namespace

void DrawViewFrame(wxDC& dc, const wxRect& rect) {
  const wxRect frame = wxRect(rect).Inflate(1);
  const wxPen previousPen = dc.GetPen();
  const wxBrush previousBrush = dc.GetBrush();
  dc.SetPen(wxPen(ToWxColour(GetThemeColor(1032)), 1));
  dc.SetBrush(*wxTRANSPARENT_BRUSH);
  dc.DrawRoundedRectangle(frame, 2);
  dc.SetPen(previousPen.IsOk() ? previousPen : *wxBLACK_PEN);
  dc.SetBrush(previousBrush.IsOk() ? previousBrush : *wxTRANSPARENT_BRUSH);

  std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::CreateFromUnknownDC(dc));
  if (!gc) return;
  gc->SetAntialiasMode(wxANTIALIAS_NONE);
  gc->SetPen(*wxTRANSPARENT_PEN);
  const int right = frame.GetRight() + 1;    // first column right of the frame
  const int bottom = frame.GetBottom() + 1;  // first row below it
  for (int k = 0; k < kShadowSize; ++k) {
    // 75 % next to the frame, rising towards 100 % beyond the band.
    const double brightness = 0.75 + 0.25 * k / kShadowSize;
    Darken(*gc, wxRect(right + k, frame.y + kShadowSize, 1, bottom - frame.y - kShadowSize + k + 1), brightness);
    Darken(*gc, wxRect(frame.x + kShadowSize, bottom + k, right - frame.x - kShadowSize + k, 1), brightness);
  }
}

void ApplyViewHeaderColors(CNoBorderButton& button) {
  button.SetGradientColors(GetThemeColor(kThemeColorLightCaption), GetThemeColor(3029),
                           GetThemeColor(3006), GetThemeColor(3007));
  button.m_textColor = GetThemeColor(kThemeColorWindowText);
  button.Refresh();
}

void DrawDottedRect(wxDC& dc, const wxRect& rect) {
  if (rect.width <= 0 || rect.height <= 0) return;
  const wxPen previous = dc.GetPen();
  dc.SetPen(*wxBLACK_PEN);
  const int left = rect.x, top = rect.y;
  const int right = rect.GetRight(), bottom = rect.GetBottom();
  // One phase for the whole outline, as a focus rectangle has.
  auto dot = [&](int x, int y) {
    if (((x + y) & 1) == 0) dc.DrawPoint(x, y);
  };
  for (int x = left; x <= right; ++x) {
    dot(x, top);
    dot(x, bottom);
  }
  for (int y = top + 1; y < bottom; ++y) {
    dot(left, y);
    dot(right, y);
  }
  dc.SetPen(previous.IsOk() ? previous : *wxBLACK_PEN);
}

wxBitmap LoadSmallIcon(int id) { return LoadIconResource(id, wxSize(16, 16)); }

void DrawSmallIcon(const wxBitmap& icon, int x, int y, wxDC& dc) {
  if (!icon.IsOk()) return;
  if (icon.GetWidth() == 16 && icon.GetHeight() == 16) {
    dc.DrawBitmap(icon, x, y, true);
    return;
  }
  wxImage image = icon.ConvertToImage();
  image.Rescale(16, 16, wxIMAGE_QUALITY_HIGH);
  dc.DrawBitmap(wxBitmap(image), x, y, true);
}
