/*
 * Draws a one-line bold caption strip and keeps its tooltip in step with whether the caption fits.
 * Create makes the window first, then sets the label and binds the paint and size handlers.
 * SetLabel and resizing both lead to UpdateCutTip, which compares the client width with the best
 * size. Measuring, painting and the text hook share GetCaptionFont and kTextMargin, so they agree
 * on what fits.
 */
#include "controls/TitleBar.h"

#include <wx/dcbuffer.h>

#include "controls/DrawnTexts.h"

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
  // wxAutoBufferedPaintDC in OnPaint requires this style, which also keeps the background from
  // being erased before each paint.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  if (!wxControl::Create(parent, id, pos, size, wxBORDER_NONE | wxFULL_REPAINT_ON_RESIZE)) {
    return false;
  }
  SetCanFocus(false);
  SetLabel(label);
  Bind(wxEVT_PAINT, &CTitleBar::OnPaint, this);
  Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
    event.Skip();
    UpdateCutTip();
  });
  // The hook deflates the rectangle as Draw does and measures in the same bold font, so a change
  // to the margins or font there must be made here too.
  SetDrawnTextHook(this, [this] {
    wxRect text(GetClientSize());
    text.Deflate(kTextMargin, 0);
    const wxFont font = GetCaptionFont();
    int width = 0, height = 0;
    GetTextExtent(GetLabel(), &width, &height, nullptr, nullptr, &font);
    return std::vector<SDrawnText>{{FromWx(GetLabel()), text, wxSize(width, height), true,
                                    FromWx(GetToolTipText())}};
  });
  return true;
}

wxFont CTitleBar::GetCaptionFont() const {
  wxFont bold;
  if (!CreateBoldWindowFont(bold, this)) bold = GetFont();
  return bold;
}

// A caption of 100 by 15 pixels gives 120 by 24, since 15 + 6 is below the minimum; one 20 pixels
// high gives 26.
wxSize CTitleBar::DoGetBestSize() const {
  const wxFont font = GetCaptionFont();
  int width = 0, height = 0;
  GetTextExtent(GetLabel(), &width, &height, nullptr, nullptr, &font);
  return wxSize(width + 2 * kTextMargin, std::max(24, height + 6));
}

void CTitleBar::SetLabel(const wxString& label) {
  wxControl::SetLabel(label);
  UpdateCutTip();
  Refresh();
}

void CTitleBar::UpdateCutTip() {
  // A caption the strip cuts ends in "...": the pointer over it shows it whole.
  const bool cut = GetClientSize().x < GetBestSize().x;
  // A tip that already matches is left alone, so resizing a cut strip does not set it again.
  if (cut && GetToolTipText() != GetLabel())
    SetToolTip(GetLabel());
  else if (!cut && GetToolTip() != nullptr)
    UnsetToolTip();
}

void CTitleBar::Draw(wxDC& dc) {
  CAliasingOff aliasingOff(dc);
  const wxRect client(GetClientSize());
  FillStyledBackground(m_nStyle, client, dc, m_clrBack);
  LineTo(dc, wxPen(ToWxColour(m_clrLine), 1), wxPoint(client.x, RectBottom(client) - 1),
         wxPoint(RectRight(client), RectBottom(client) - 1));

  dc.SetFont(GetCaptionFont());
  dc.SetTextForeground(*wxBLACK);
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  wxRect text = client;
  text.Deflate(kTextMargin, 0);
  // A strip 20 pixels wide or less has no room between the margins.
  if (text.width > 0) {
    DrawText(dc, FromWx(GetLabel()), text, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
  }
}

void CTitleBar::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  Draw(dc);
}
