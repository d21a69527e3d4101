#include "controls/TitleBar.h"

#include <wx/dcbuffer.h>

#include "core/gui/Drawing.h"
#include "core/gui/GdiCompat.h"
#include "platform/gui/WxText.h"

namespace {
// The text keeps this distance from both ends of the strip.
constexpr int kTextMargin = 10;
}  // namespace

CTitleBar::CTitleBar()
    : m_clrBack(GetStartupSysColors().window),
      m_clrText(GetStartupSysColors().windowText),
      m_clrLine(GetStartupSysColors().activeCaption) {}

CTitleBar::CTitleBar(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos,
                     const wxSize& size)
    : CTitleBar() {
  Create(parent, id, label, pos, size);
}

bool CTitleBar::Create(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos,
                       const wxSize& size) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  if (!wxControl::Create(parent, id, pos, size, wxBORDER_NONE | wxFULL_REPAINT_ON_RESIZE)) {
    return false;
  }
  SetLabel(label);
  Bind(wxEVT_PAINT, &CTitleBar::OnPaint, this);
  return true;
}

void CTitleBar::SetLabel(const wxString& label) {
  wxControl::SetLabel(label);
  Refresh();
}

void CTitleBar::Draw(wxDC& dc) {
  CAliasingOff aliasingOff(dc);
  const wxRect client(GetClientSize());
  FillStyledBackground(m_nStyle, client, dc, m_clrBack);
  LineTo(dc, wxPen(ToWxColour(m_clrLine), 1), wxPoint(client.x, RectBottom(client) - 1),
         wxPoint(RectRight(client), RectBottom(client) - 1));

  wxFont bold;
  if (!CreateBoldWindowFont(bold, this)) bold = GetFont();
  dc.SetFont(bold);
  dc.SetTextForeground(*wxBLACK);
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  wxRect text = client;
  text.Deflate(kTextMargin, 0);
  if (text.width > 0) {
    DrawText(dc, FromWx(GetLabel()), text, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
  }
}

void CTitleBar::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  Draw(dc);
}
