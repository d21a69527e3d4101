/*
 * Measures and draws the rows of the catalogue lists. The row height, the text rectangles and the
 * button spots rest on the same few pixel distances, so a change to one must be carried to the
 * others. Drawing goes from the back to the front: background, icon, texts, separator, and on a
 * focused row the buttons and the outline. The text report runs the same drawing code, so it sees
 * the texts exactly where the list puts them.
 */
#include "views/CatalogueRow.h"

#include <wx/settings.h>
#include <wx/vlbox.h>

#include <algorithm>

#include "controls/HotSpotListBox.h"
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

// A line of text in `font`, as high as the toolkit lays it out.
int LineHeight(const wxWindow& window, const wxFont& font) {
  int width = 0, height = 0;
  window.GetTextExtent("Ag", &width, &height, nullptr, nullptr, &font);
  return height;
}

int LineHeight(wxDC& dc, const wxFont& font) {
  int width = 0, height = 0;
  dc.GetTextExtent("Ag", &width, &height, nullptr, nullptr, &font);
  return height;
}

// Where the title and the description are written: 40 pixels in, to the
// row's right edge or its first button; the title a line high from 2 pixels
// below the top, the description from the title's last pixel line to the
// separator.
struct SCatalogueTextRects {
  wxRect title;
  wxRect description;
};

// With a row at y 0, 32 high, and a title line of 15, the title covers 2 to 17 and the description
// starts at 16 with 15 pixels, leaving the last pixel line to the separator.
SCatalogueTextRects CatalogueTextRects(const SCatalogueRowLook& row, int titleLine) {
  const wxRect& r = row.rect;
  int right = r.x + r.width;
  // The leftmost button sets the limit whatever their order, with 4 pixels between text and
  // button. Rows without focus draw no buttons and keep the full width.
  if (row.focused)
    for (const SCatalogueButton& button : row.buttons) right = std::min(right, button.rect.x - 4);
  const int left = r.x + 40, descriptionTop = r.y + 1 + titleLine;
  return {wxRect(left, r.y + 2, std::max(0, right - left), titleLine),
          wxRect(left, descriptionTop, std::max(0, right - left), r.y + r.height - 1 - descriptionTop)};
}

}  // namespace

// Two lines of 15 give 2 + 15 + 15 = 32, just the least height; larger fonts make the row grow.
// This must agree with the places CatalogueTextRects gives.
int CatalogueRowHeight(const wxWindow& window, const wxFont& font, const wxFont& boldFont) {
  return std::max(kCatalogueRowHeight, 2 + LineHeight(window, boldFont) + LineHeight(window, font));
}

std::vector<wxRect> CatalogueButtonSpots(const wxWindow& window, const wxFont& boldFont,
                                         const std::vector<SCatalogueButtonSpec>& buttons) {
  std::vector<wxRect> spots(buttons.size());
  // Negative positions count from the row's right edge, so the spots hold for any row width. Two
  // buttons 60 wide get -64 to -4 and, before it, -128 to -68.
  int right = -4;
  // Runs from the last button to the first, as each one's right edge depends on its right
  // neighbour; the test before the decrement keeps the unsigned index from wrapping.
  for (size_t i = buttons.size(); i-- > 0;) {
    int width = 0, height = 0;
    window.GetTextExtent(ToWx(buttons[i].caption), &width, &height, nullptr, nullptr, &boldFont);
    const int left = right - std::max(buttons[i].designedWidth, width + 16);
    spots[i] = HotSpot(left, 4, right, -4);
    right = left - 4;
  }
  return spots;
}

void ReportCatalogueTexts(wxVListBox& list, std::function<SCatalogueRowLook(int row, const wxRect& rect)> look,
                          const wxFont& font, const wxFont& boldFont) {
  // The hook outlives this call, so it holds its own look function and fonts. It passes no images
  // and a separator colour of 0, as only the texts count here.
  SetPaintedRowsHook(&list, [look = std::move(look), font, boldFont](wxDC& dc, const wxRect& rect, size_t n) {
    DrawCatalogueRow(dc, look(static_cast<int>(n), rect), nullptr, font, boldFont, 0);
  });
}

void DrawCatalogueButton(wxDC& dc, const SCatalogueButton& button, const wxFont& font) {
  const wxRect& r = button.rect;
  if (r.width <= 2 || r.height <= 2) return;
  const COLORREF face = GetThemeColor(kThemeColorButton);
  FillSolidRect(dc, r, face);
  COLORREF light = 0, dark = 0;
  GetBevelColors(face, &light, &dark);
  // Swapping the edge colours makes the raised button look sunken.
  if (button.pressed) std::swap(light, dark);
  const int right = r.x + r.width - 1, bottom = r.y + r.height - 1;
  // DrawLine leaves out its end point, so the bottom line runs to right + 1 to reach the corner
  // pixel.
  Line(dc, light, r.x, r.y, right, r.y);
  Line(dc, light, r.x, r.y, r.x, bottom);
  Line(dc, dark, r.x, bottom, right + 1, bottom);
  Line(dc, dark, right, r.y, right, bottom);
  FillSolidRect(dc, wxRect(r).Deflate(1), face);
  dc.SetFont(font);
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  dc.SetTextForeground(ToWxColour(GetThemeColor(1031)));
  // Centred on the face, a pixel down and right while pressed.
  const int shift = button.pressed ? 1 : 0;
  DrawText(dc, button.text, wxRect(r.x + shift, r.y + shift, r.width, r.height),
           DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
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
    // A row narrower than the fade gets a shortened one, and then there is no plain part to fill.
    const wxRect fade(r.x, r.y, std::min(kFadeWidth, r.width), r.height);
    FillGradientRect(window, row.color, fade, dc, GRADIENT_FILL_RECT_H);
    if (r.width > kFadeWidth)
      FillSolidRect(dc, wxRect(r.x + kFadeWidth, r.y, r.width - kFadeWidth, r.height), window);
  }
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  // The default image of -1, an index past the list and a missing list all leave the icon out; the
  // texts do not move.
  if (images && row.image >= 0 && row.image < images->GetImageCount())
    images->Draw(row.image, dc, r.x + 12, r.y + (r.height - images->GetSize().y) / 2, wxIMAGELIST_DRAW_TRANSPARENT);
  dc.SetTextForeground(ToWxColour(text));
  // The title line is measured on the DC that draws it, so the description follows the real font
  // height there.
  const SCatalogueTextRects where = CatalogueTextRects(row, LineHeight(dc, boldFont));
  // Each line in its place, through the drawing helper the layout check
  // reads: a line its place is too small for is found.
  dc.SetFont(boldFont);
  DrawText(dc, row.title, where.title, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
  dc.SetFont(font);
  DrawText(dc, row.description, where.description, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
  Line(dc, separator, r.x, r.y + r.height - 1, r.x + r.width, r.y + r.height - 1);
  // Buttons and outline come last, so that the highlight and the texts cannot cover them.
  if (!row.focused) return;
  for (const SCatalogueButton& button : row.buttons) DrawCatalogueButton(dc, button, boldFont);
  DrawDottedRect(dc, r);
}
