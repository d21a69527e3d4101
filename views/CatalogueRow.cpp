#include "views/CatalogueRow.h"

#include <wx/settings.h>
#include <wx/vlbox.h>

#include <algorithm>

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
// row's right edge or its first button; the title 2 pixels below the top,
// the description from the title's last pixel line to the separator.
struct SCatalogueTextRects {
  wxRect title;
  wxRect description;
};

SCatalogueTextRects CatalogueTextRects(const SCatalogueRowLook& row, int titleLine) {
  const wxRect& r = row.rect;
  int right = r.x + r.width;
  if (row.focused)
    for (const SCatalogueButton& button : row.buttons) right = std::min(right, button.rect.x - 4);
  const int left = r.x + 40, descriptionTop = r.y + 1 + titleLine;
  return {wxRect(left, r.y + 2, std::max(0, right - left), descriptionTop - (r.y + 2)),
          wxRect(left, descriptionTop, std::max(0, right - left), r.y + r.height - 1 - descriptionTop)};
}

}  // namespace

int CatalogueRowHeight(const wxWindow& window, const wxFont& font, const wxFont& boldFont) {
  return std::max(kCatalogueRowHeight, 2 + LineHeight(window, boldFont) + LineHeight(window, font));
}

void ReportCatalogueTexts(wxVListBox& list, std::function<SCatalogueRowLook(int row, const wxRect& rect)> look,
                          const wxFont& font, const wxFont& boldFont) {
  SetDrawnTextHook(&list, [&list, look = std::move(look), font, boldFont] {
    std::vector<SDrawnText> texts;
    const int height = list.GetClientSize().y;
    const int titleLine = LineHeight(list, boldFont);
    for (size_t n = list.GetVisibleRowsBegin(); n < std::min(list.GetVisibleRowsEnd(), list.GetItemCount()); ++n) {
      const wxRect rect = list.GetItemRect(n);
      if (rect.GetBottom() >= height) break;
      const SCatalogueRowLook row = look(static_cast<int>(n), rect);
      const SCatalogueTextRects where = CatalogueTextRects(row, titleLine);
      auto extent = [&list](const std::string& text, const wxFont& in) {
        int width = 0, textHeight = 0;
        list.GetTextExtent(ToWx(text), &width, &textHeight, nullptr, nullptr, &in);
        return wxSize(width, textHeight);
      };
      if (!row.title.empty()) texts.push_back({row.title, where.title, extent(row.title, boldFont)});
      if (!row.description.empty())
        texts.push_back({row.description, where.description, extent(row.description, font)});
    }
    return texts;
  });
}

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
    images->Draw(row.image, dc, r.x + 12, r.y + (r.height - images->GetSize().y) / 2, wxIMAGELIST_DRAW_TRANSPARENT);
  dc.SetTextForeground(ToWxColour(text));
  const SCatalogueTextRects where = CatalogueTextRects(row, LineHeight(dc, boldFont));
  dc.SetFont(boldFont);
  dc.DrawText(ToWx(row.title), where.title.GetTopLeft());
  dc.SetFont(font);
  dc.DrawText(ToWx(row.description), where.description.GetTopLeft());
  Line(dc, separator, r.x, r.y + r.height - 1, r.x + r.width, r.y + r.height - 1);
  if (!row.focused) return;
  for (const SCatalogueButton& button : row.buttons) DrawCatalogueButton(dc, button, boldFont);
  DrawDottedRect(dc, r);
}
