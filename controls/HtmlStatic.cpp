/*
 * Paints a label's tagged text and computes the size that text needs. Both paths take the label's
 * public colours and m_font as defaults, run LayoutHtml with a measurer over a device context, and
 * work on the returned pieces, so measuring and painting wrap alike at the same width. Painting
 * also replaces the link records.
 */
#include "controls/HtmlStatic.h"
#include "controls/HtmlStaticFit.h"

#include <wx/dcclient.h>

#include <algorithm>
#include <string>

#include <wx/dcbuffer.h>

#include <utility>

#include "core/gui/Drawing.h"
#include "core/gui/GdiCompat.h"
#include "platform/gui/WxText.h"

namespace {

// Measures on the paint's device context; fonts are made once per paint.
class CDcMeasurer : public IHtmlMeasurer {
 public:
  explicit CDcMeasurer(wxDC& dc) : m_dc(dc) {}

  int TextWidth(std::string_view text, const HtmlFont& font) override {
    return Extent(text, font).x;
  }
  int TextHeight(std::string_view text, const HtmlFont& font) override {
    return Extent(text, font).y;
  }
  // Looks the font up by its whole description and makes it on first use. The reference points
  // into a vector that may reallocate, so use it before asking for another font.
  const wxFont& Font(const HtmlFont& font) {
    for (const auto& [description, made] : m_fonts)
      if (description == font) return made;
    m_fonts.emplace_back(font, CHtmlStatic::MakeFont(font));
    return m_fonts.back().second;
  }

 private:
  wxSize Extent(std::string_view text, const HtmlFont& font) {
    wxCoord width = 0, height = 0;
    // An empty text still has the font's height.
    m_dc.GetTextExtent(text.empty() ? wxString(" ") : ToWx(text), &width, &height, nullptr,
                       nullptr, &Font(font));
    return wxSize(text.empty() ? 0 : width, height);
  }

  wxDC& m_dc;
  std::vector<std::pair<HtmlFont, wxFont>> m_fonts;
};

}  // namespace

CHtmlStatic::CHtmlStatic()
    : m_clrBack(GetSysColor(COLOR_BTNFACE)), m_clrText(GetSysColor(COLOR_WINDOWTEXT)) {}

CHtmlStatic::CHtmlStatic(wxWindow* parent, wxWindowID id, const wxString& text, const wxPoint& pos,
                         const wxSize& size)
    : CHtmlStatic() {
  Create(parent, id, text, pos, size);
}

bool CHtmlStatic::Create(wxWindow* parent, wxWindowID id, const wxString& text, const wxPoint& pos,
                         const wxSize& size) {
  // wxAutoBufferedPaintDC needs this style. The system then erases nothing, so Draw must fill the
  // whole client area.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  // A new width can move every line break, so a resize must repaint everything.
  if (!wxControl::Create(parent, id, pos, size, wxBORDER_NONE | wxFULL_REPAINT_ON_RESIZE))
    return false;
  m_font = GetFont().IsOk() ? GetFont() : GetDefaultGuiFont();
  // The qualified call stores the text without the immediate repaint of the override.
  wxControl::SetLabel(text);
  Bind(wxEVT_PAINT, &CHtmlStatic::OnPaint, this);
  return true;
}

void CHtmlStatic::SetLabel(const wxString& text) {
  wxControl::SetLabel(text);
  Refresh();
  Update();
}

bool CHtmlStatic::SetFont(const wxFont& font) {
  const bool changed = wxControl::SetFont(font);
  // An invalid font is replaced here, so painting has a usable one.
  m_font = font.IsOk() ? font : GetDefaultGuiFont();
  Refresh();
  return changed;
}

wxFont CHtmlStatic::MakeFont(const HtmlFont& font) {
  LogFont logFont;
  logFont.height = font.height;
  logFont.weight = font.weight;
  logFont.italic = font.italic;
  logFont.underline = font.underline;
  logFont.faceName = font.faceName;
  wxFont made = CreateFontIndirect(logFont);
  if (font.strike) made.SetStrikethrough(true);
  return made;
}

// Strike-through is not carried over. LayoutHtml sets weight, italic, underline and strike of each
// run from the tags, so height and face are what a run inherits.
HtmlFont CHtmlStatic::DescribeFont(const wxFont& font) {
  const LogFont logFont = GetLogFont(font.IsOk() ? font : GetDefaultGuiFont());
  HtmlFont description;
  description.height = logFont.height;
  description.weight = logFont.weight;
  description.italic = logFont.italic;
  description.underline = logFont.underline;
  description.faceName = logFont.faceName;
  return description;
}

namespace {

// `text` laid out as the label lays its own out in `width`.
wxSize LaidOutSize(const CHtmlStatic& label, const std::string& text, int width) {
  wxClientDC dc(const_cast<CHtmlStatic*>(&label));
  HtmlDefaults defaults;
  defaults.text = label.m_clrText;
  defaults.back = label.m_clrBack;
  defaults.font = CHtmlStatic::DescribeFont(label.m_font);
  CDcMeasurer measurer(dc);
  // The huge height keeps lines from being dropped at the bottom. Blank lines yield no pieces, so
  // trailing ones add nothing to the size.
  const HtmlLayout layout = LayoutHtml(text, defaults, HtmlRect{0, 0, width, 100000}, measurer);
  wxSize size(0, 0);
  for (const HtmlTextOut& piece : layout.pieces) {
    size.x = std::max(size.x, piece.x + measurer.TextWidth(piece.text, piece.font));
    size.y = std::max(size.y, piece.y + measurer.TextHeight(piece.text, piece.font));
  }
  if (size.x > 0) size.x += kHtmlRightMargin;
  return size;
}

}  // namespace

wxSize GetHtmlLaidOutSize(const CHtmlStatic& label, int width) {
  return LaidOutSize(label, FromWx(label.GetLabel()), width);
}

// Three lines are measured as "Ag<br>Ag<br>Ag"; at a line height of 20 the last piece starts at 40
// and the result is 60. A count below 1 still gives one line.
int GetHtmlLinesHeight(const CHtmlStatic& label, int lines) {
  std::string text = "Ag";
  for (int line = 1; line < lines; ++line) text += "<br>Ag";
  return LaidOutSize(label, text, 100000).y;
}

// Needs the label to have its final width already. The minimum height only grows: with 40 set and
// 32 needed, it stays 40.
void FitHtmlHeightToText(CHtmlStatic& label) {
  const int width = label.GetSize().x;
  label.SetMinSize(wxSize(width, std::max(label.GetMinSize().y, GetHtmlLaidOutSize(label, width).y)));
}

void CHtmlStatic::Draw(wxDC& dc) {
  const wxSize size = GetClientSize();
  {
    // The inner block ends this object's lifetime before any text is drawn.
    CAliasingOff aliasing(dc);
    FillSolidRect(dc, wxRect(size), m_clrBack);
  }
  HtmlDefaults defaults;
  defaults.text = m_clrText;
  defaults.back = m_clrBack;
  defaults.font = DescribeFont(m_font);
  CDcMeasurer measurer(dc);
  const HtmlLayout layout =
      LayoutHtml(FromWx(GetLabel()), defaults, HtmlRect{0, 0, size.x, size.y}, measurer);

  // The records describe this paint alone.
  m_arrLinkRects.clear();
  m_arrLinkTargets.clear();
  for (const HtmlRect& rect : layout.linkRects)
    m_arrLinkRects.push_back(RectLTRB(rect.left, rect.top, rect.right, rect.bottom));
  m_arrLinkTargets = layout.linkTargets;

  const wxFont previous = dc.GetFont();
  // Solid mode fills the cells behind each piece with its own back colour, which shows bgcolor.
  dc.SetBackgroundMode(wxBRUSHSTYLE_SOLID);
  for (const HtmlTextOut& piece : layout.pieces) {
    dc.SetFont(measurer.Font(piece.font));
    dc.SetTextForeground(ToWxColour(piece.text_color));
    dc.SetTextBackground(ToWxColour(piece.back_color));
    dc.DrawText(ToWx(piece.text), piece.x, piece.y);
  }
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  // A device context may have had no valid font to put back.
  if (previous.IsOk()) dc.SetFont(previous);
}

void CHtmlStatic::OnPaint(wxPaintEvent&) {
  // Drawing through a buffer shows the fill and the text together, without flicker.
  wxAutoBufferedPaintDC dc(this);
  Draw(dc);
}
