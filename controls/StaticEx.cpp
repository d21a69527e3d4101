#include "controls/StaticEx.h"

#include <wx/dcbuffer.h>
#include <wx/dcscreen.h>

#include <algorithm>
#include <string>

#include "core/gui/Drawing.h"
#include "core/gui/ResourceImages.h"
#include "platform/gui/WxText.h"

namespace {

constexpr COLORREF kDisabledText = RGB(128, 128, 128);

COLORREF Inverse(COLORREF clr) {
  return RGB(255 - GetRValue(clr), 255 - GetGValue(clr), 255 - GetBValue(clr));
}

}  // namespace

CStaticEx::CStaticEx() { Init(); }

CStaticEx::CStaticEx(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos,
                     const wxSize& size, DWORD staticStyle) {
  Init();
  Create(parent, id, label, pos, size, staticStyle);
}

void CStaticEx::Init() {
  m_textColor = GetSysColor(COLOR_WINDOWTEXT);
  m_backColor = GetSysColor(COLOR_BTNFACE);
}

bool CStaticEx::Create(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos,
                       const wxSize& size, DWORD staticStyle) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  if (!wxControl::Create(parent, id, pos, size, wxBORDER_NONE | wxFULL_REPAINT_ON_RESIZE,
                         wxDefaultValidator, "CStaticEx"))
    return false;
  m_dwStyle = staticStyle;
  wxControl::SetLabel(label);
  SetInitialSize(size);
  Bind(wxEVT_PAINT, &CStaticEx::OnPaint, this);
  return true;
}

void CStaticEx::SetLabel(const wxString& label) {
  wxControl::SetLabel(label);
  InvalidateBestSize();
  Redraw();
}

void CStaticEx::SetStaticStyle(DWORD style) {
  m_dwStyle = style;
  Redraw();
}

wxBitmap CStaticEx::LoadTipIcon() {
  wxBitmap previous = m_hIcon;
  m_hIcon = LoadIconResource(IDI_TIP, wxSize(16, 16));
  m_textOffsetX = 0;
  m_textOffsetY = 0;
  if (GetHandle() != nullptr) Redraw();
  return previous;
}

void CStaticEx::Redraw() {
  if (GetHandle() == nullptr) return;
  Refresh(true);
  // Painting at once only works on a window that is on the screen.
  if (IsShownOnScreen()) Update();
}

// --- Painting ---------------------------------------------------------------

void CStaticEx::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  if (!m_drawBackground) {
    // The parent's background colour stands in for what lies behind.
    const wxWindow* parent = GetParent();
    FillSolidRect(dc, wxRect(GetClientSize()),
                  parent != nullptr ? parent->GetBackgroundColour() : GetSysWxColour(COLOR_BTNFACE));
  }
  Draw(dc);
}

void CStaticEx::Draw(wxDC& dc) {
  CAliasingOff aliasing(dc);
  const wxRect rect(GetClientSize());
  if (m_drawBackground) DrawBackground(dc, rect);
  DrawContent(dc, rect);
}

void CStaticEx::DrawBackground(wxDC& dc, const wxRect& rect) {
  switch (m_dwStyle & SS_TYPEMASK) {
    case SS_BLACKRECT: FillStyledBackground(1, rect, dc, RGB(0, 0, 0)); break;
    case SS_GRAYRECT: FillStyledBackground(1, rect, dc, RGB(128, 128, 128)); break;
    case SS_WHITERECT: FillStyledBackground(1, rect, dc, RGB(255, 255, 255)); break;
    default: FillStyledBackground(m_backStyle, rect, dc, m_backColor); break;
  }
  if (m_showCorner) {
    const int right = RectRight(rect), bottom = RectBottom(rect);
    const wxPoint points[] = {{right - 6, bottom - 2}, {right - 1, bottom - 2}, {right - 1, bottom - 7}};
    dc.SetPen(wxPen(ToWxColour(m_cornerColor), 1));
    dc.SetBrush(wxBrush(ToWxColour(m_cornerColor)));
    dc.DrawPolygon(3, points);
    dc.SetPen(wxNullPen);
    dc.SetBrush(wxNullBrush);
  }
}

void CStaticEx::DrawContent(wxDC& dc, const wxRect& rect) {
  const DWORD type = m_dwStyle & SS_TYPEMASK;
  switch (type) {
    case SS_BLACKFRAME:
      DrawRectangle(dc, rect, wxPen(GetSysWxColour(COLOR_WINDOWFRAME), 1), *wxTRANSPARENT_BRUSH);
      break;
    case SS_BITMAP:
      if (m_hIcon.IsOk()) dc.DrawBitmap(m_hIcon, rect.x, rect.y, true);
      break;
    case SS_ICON:
      DrawIcon(dc, rect);
      break;
    case SS_OWNERDRAW:
      if (m_hIcon.IsOk()) DrawIcon(dc, rect);
      break;
    case SS_LEFT:
    case SS_CENTER:
    case SS_RIGHT:
    case SS_LEFTNOWORDWRAP:
      DrawLabel(dc, rect, type);
      break;
    default:
      break;
  }
}

void CStaticEx::DrawIcon(wxDC& dc, const wxRect& rect) {
  if (!m_hIcon.IsOk()) return;
  const int x = m_iconWidth > 0 ? (rect.width - m_iconWidth) / 2 : 0;
  const int y = m_iconHeight > 0 ? (rect.height - m_iconHeight) / 2 : 0;
  wxBitmap icon = m_hIcon;
  const int width = m_iconWidth > 0 ? m_iconWidth : icon.GetWidth();
  const int height = m_iconHeight > 0 ? m_iconHeight : icon.GetHeight();
  if (width != icon.GetWidth() || height != icon.GetHeight())
    icon = wxBitmap(icon.ConvertToImage().Scale(width, height, wxIMAGE_QUALITY_HIGH));
  dc.DrawBitmap(icon, rect.x + x, rect.y + y, true);
}

void CStaticEx::DrawLabel(wxDC& dc, const wxRect& client, DWORD type) {
  const std::string text = FromWx(GetLabel());
  if (text.empty()) return;

  const wxFont font = GetFont();
  dc.SetFont(font.IsOk() ? font : GetDefaultGuiFont());
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  dc.SetTextForeground(ToWxColour(IsEnabled() ? m_textColor : kDisabledText));
  if (m_ctlColor) m_ctlColor(*this, dc);

  UINT format = DT_LEFT | DT_WORDBREAK;
  if (type == SS_CENTER) format = DT_CENTER | DT_WORDBREAK;
  if (type == SS_RIGHT) format = DT_RIGHT | DT_WORDBREAK;
  if (type == SS_LEFTNOWORDWRAP) format = DT_LEFT;
  if (m_dwStyle & SS_NOPREFIX) format |= DT_NOPREFIX;

  wxRect rect = RectLTRB(client.x + m_textOffsetX, client.y + m_textOffsetY, RectRight(client),
                         RectBottom(client));
  if (m_dwStyle & SS_CENTERIMAGE) {
    // Centred by hand so that a wrapped text stays centred as a block.
    wxRect measure = rect;
    DrawText(dc, text, measure, format | DT_CALCRECT);
    rect.y += std::max(0, rect.height - measure.height) / 2;
  } else if (m_flags & kStaticSingleLine) {
    format |= DT_VCENTER | DT_SINGLELINE;
  }

  auto draw = [&](const wxRect& where) {
    if (m_flags & kStaticEllipsis)
      DrawTextEllipsis(dc, text, where, format);
    else
      DrawText(dc, text, where, format);
  };
  if (m_flags & kStaticShadow) {
    const wxColour textColour = dc.GetTextForeground();
    dc.SetTextForeground(ToWxColour(Inverse(FromWxColour(textColour))));
    wxRect shadow = rect;
    shadow.Offset(1, 1);
    draw(shadow);
    dc.SetTextForeground(textColour);
  }
  draw(rect);
}

void CStaticEx::FitHeightToText(int width) {
  wxScreenDC dc;
  const wxFont font = GetFont();
  dc.SetFont(font.IsOk() ? font : GetDefaultGuiFont());
  wxRect rect(0, 0, std::max(0, width - m_textOffsetX), 0);
  UINT format = DT_LEFT | DT_WORDBREAK | DT_CALCRECT;
  if (m_dwStyle & SS_NOPREFIX) format |= DT_NOPREFIX;
  DrawText(dc, FromWx(GetLabel()), rect, format);
  SetMinSize(wxSize(width, rect.height + m_textOffsetY));
  InvalidateBestSize();
}

wxSize CStaticEx::DoGetBestClientSize() const {
  const DWORD type = m_dwStyle & SS_TYPEMASK;
  if (type == SS_ICON || type == SS_BITMAP) {
    if (m_iconWidth > 0 && m_iconHeight > 0) return wxSize(m_iconWidth, m_iconHeight);
    return m_hIcon.IsOk() ? m_hIcon.GetSize() : wxSize(16, 16);
  }
  const wxFont font = GetFont().IsOk() ? GetFont() : GetDefaultGuiFont();
  int width = 0, height = 0;
  GetTextExtent(GetLabel().empty() ? wxString("M") : GetLabel(), &width, &height, nullptr, nullptr,
                &font);
  return wxSize(width + m_textOffsetX, height + m_textOffsetY);
}
