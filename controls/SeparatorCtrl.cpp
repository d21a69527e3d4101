#include "controls/SeparatorCtrl.h"

#include <wx/dcbuffer.h>

#include <algorithm>

#include "controls/DrawnTexts.h"
#include "core/gui/GdiCompat.h"
#include "core/gui/TextOut.h"
#include "platform/gui/WxText.h"

CSeparatorCtrl::CSeparatorCtrl()
    : m_clrLine(GetSysColor(COLOR_WINDOWTEXT)), m_clrBack(GetSysColor(COLOR_BTNFACE)) {}

CSeparatorCtrl::CSeparatorCtrl(wxWindow* parent, wxWindowID id, const wxString& caption,
                               const wxPoint& pos, const wxSize& size)
    : CSeparatorCtrl() {
  Create(parent, id, caption, pos, size);
}

bool CSeparatorCtrl::Create(wxWindow* parent, wxWindowID id, const wxString& caption,
                            const wxPoint& pos, const wxSize& size) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  if (!wxControl::Create(parent, id, pos, size, wxBORDER_NONE | wxFULL_REPAINT_ON_RESIZE)) {
    return false;
  }
  PreSubclassWindow();
  wxControl::SetLabel(caption);
  // A given height grows to the caption's, so that a larger font is not cut.
  if (size.y != wxDefaultCoord) {
    const wxSize grown(size.x, std::max(size.y, GetBestSize().y));
    SetMinSize(grown);
    SetSize(grown);
  } else {
    SetInitialSize(size);
  }
  Bind(wxEVT_PAINT, &CSeparatorCtrl::OnPaint, this);
  SetPaintedTextHook(this, [this](wxDC& dc) { Draw(dc); });
  return true;
}

void CSeparatorCtrl::PreSubclassWindow() { SetFont(GetSeparatorFont()); }

void CSeparatorCtrl::SetLabel(const wxString& label) {
  wxControl::SetLabel(label);
  InvalidateBestSize();
  Refresh();
}

wxSize CSeparatorCtrl::DoGetBestClientSize() const {
  // An empty caption still keeps a line of text's height.
  const wxString caption = GetLabel().empty() ? wxString("Ag") : GetLabel();
  int width = 0, height = 0;
  GetTextExtent(caption, &width, &height);
  return wxSize(m_nIndent + (GetLabel().empty() ? 0 : width), std::max(kLeastHeight, height));
}

int CSeparatorCtrl::LineRow(int height) const {
  if (m_dwLineFlags & kLineBottom) return height - 1;
  if (m_dwLineFlags & kLineMiddle) return height / 2 + 1;
  return 0;
}

void CSeparatorCtrl::Draw(wxDC& dc) {
  CAliasingOff aliasingOff(dc);
  const wxSize size = GetClientSize();
  FillSolidRect(dc, wxRect(size), m_clrBack);
  const wxPen pen(ToWxColour(m_clrLine), 1);
  const int row = LineRow(size.y);
  const auto drawLine = [&] { LineTo(dc, pen, wxPoint(0, row), wxPoint(size.x, row)); };

  // Behind a middle line the caption's opaque cells interrupt it; the other
  // lines are drawn over the text.
  if (m_dwLineFlags & kLineMiddle) drawLine();
  dc.SetFont(GetFont());
  dc.SetTextForeground(ToWxColour(m_clrLine));
  dc.SetTextBackground(ToWxColour(m_clrBack));
  dc.SetBackgroundMode(wxBRUSHSTYLE_SOLID);
  TextOutString(dc, m_nIndent, 0, FromWx(GetLabel()));
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  if (!(m_dwLineFlags & kLineMiddle)) drawLine();
}

void CSeparatorCtrl::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  Draw(dc);
}
