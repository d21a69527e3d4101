#include "views/CatalogueRow.h"

#include <wx/settings.h>

#include "core/text/Colors.h"
#include "core/gui/Drawing.h"
#include "core/gui/GdiCompat.h"
#include "platform/gui/WxText.h"
#include "views/ViewDrawing.h"

namespace {

constexpr int kFadeWidth = 40;
constexpr int kThemeColorButton = 3029;

COLORREF System(wxSystemColour which) { return FromWxColour(wxSystemSettings::GetColour(which)); }

void Line(wxDC& dc, COLORREF color, int x1, int y1, int x2, int y2) {
  dc.SetPen(wxPen(ToWxColour(color)));
  dc.DrawLine(x1, y1, x2, y2);
}

}  // namespace

void DrawCatalogueButton(wxDC& dc, const SCatalogueButton& button, const wxFont& font) {
  const wxRect& r = button.rect;
  if (r.width <= 2 || r.height <= 2) return;
  const COLORREF face = GetThemeColor(kThemeColorButton);
  FillSolidRect(dc, r, face);
  COLORREF light = 0, dark = 0;
  GetBevelColors(face, &light, &dark);
  if (button.pressed) std::swap(light, dark);
  const int right = r.x + r.width - 1, bottom = r.y + r.height - 1;
  Line(dc, light, r.x, r.y, right, r.y);
  Line(dc, light, r.x, r.y, r.x, bottom);
  Line(dc, dark, r.x, bottom, right + 1, bottom);
  Line(dc, dark, right, r.y, right, bottom);
  FillSolidRect(dc, wxRect(r).Deflate(1), face);
  dc.SetFont(font);
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  dc.SetTextForeground(ToWxColour(GetThemeColor(1031)));
  const wxString text = ToWx(button.text);
  const wxSize size = dc.GetTextExtent(text);
  const int shift = button.pressed ? 1 : 0;
  dc.DrawText(text, r.x + (r.width - size.x) / 2 + shift, r.y + (r.height - size.y) / 2 + shift);
}

void DrawCatalogueRow(wxDC& dc, const SCatalogueRowLook& row, wxImageList* images,
                      const wxFont& font, const wxFont& boldFont, COLORREF separator) {
  const wxRect& r = row.rect;
  const COLORREF window = System(wxSYS_COLOUR_WINDOW);
  COLORREF text = System(wxSYS_COLOUR_WINDOWTEXT);
  if (row.focused) {
    FillSolidRect(dc, r, System(wxSYS_COLOUR_HIGHLIGHT));
    text = System(wxSYS_COLOUR_HIGHLIGHTTEXT);
  } else {
    const wxRect fade(r.x, r.y, std::min(kFadeWidth, r.width), r.height);
    FillGradientRect(window, row.color, fade, dc, GRADIENT_FILL_RECT_H);
    if (r.width > kFadeWidth)
      FillSolidRect(dc, wxRect(r.x + kFadeWidth, r.y, r.width - kFadeWidth, r.height), window);
  }
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  if (images && row.image >= 0 && row.image < images->GetImageCount())
    images->Draw(row.image, dc, r.x + 12, r.y + 8, wxIMAGELIST_DRAW_TRANSPARENT);
  dc.SetTextForeground(ToWxColour(text));
  dc.SetFont(boldFont);
  dc.DrawText(ToWx(row.title), r.x + 40, r.y + 2);
  dc.SetFont(font);
  dc.DrawText(ToWx(row.description), r.x + 40, r.y + 16);
  Line(dc, separator, r.x, r.y + r.height - 1, r.x + r.width, r.y + r.height - 1);
  if (!row.focused) return;
  for (const SCatalogueButton& button : row.buttons) DrawCatalogueButton(dc, button, boldFont);
  DrawDottedRect(dc, r);
}
