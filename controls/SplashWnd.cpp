#include "controls/SplashWnd.h"

#include <wx/dcbuffer.h>
#include <wx/sizer.h>

#include "controls/DrawnTexts.h"
#include "core/gui/GdiCompat.h"
#include "platform/gui/WxText.h"

namespace {

constexpr int kBorder = 1;       // the window's border around its client area
constexpr int kFrameWidth = 4;   // frames between the client edge and the picture
constexpr int kTextMargin = 10;  // text distance from the picture's lower right corner

// The frames from the client edge inwards.
constexpr COLORREF kFrameColors[kFrameWidth] = {RGB(128, 128, 128), RGB(96, 96, 255),
                                                RGB(192, 192, 192), RGB(192, 192, 192)};

}  // namespace

CSplashWnd::CSplashWnd(const std::string& path, const std::string& text)
    : m_strText(text), m_clrText(RGB(255, 255, 255)) {
  LoadPictureFromFile(m_pPicture, path);
}

wxSize CSplashWnd::FrameSize() const {
  const wxSize picture = m_pPicture ? m_pPicture->GetSize() : wxSize(0, 0);
  return picture + wxSize(2 * kFrameWidth, 2 * kFrameWidth);
}

bool CSplashWnd::CreateSplash(wxWindow* parent) {
  // GTK draws no border around an undecorated window: the frame's own
  // background shows as the border around the client window.
  const long style = wxBORDER_NONE | wxSTAY_ON_TOP | wxFRAME_NO_TASKBAR |
                     (parent != nullptr ? wxFRAME_FLOAT_ON_PARENT : 0);
  const wxSize client = FrameSize();
  const wxSize size = client + wxSize(2 * kBorder, 2 * kBorder);
  if (!Create(parent, wxID_ANY, "Welcome!", wxDefaultPosition, size, style)) return false;
  // The toolkit's window-frame colour is the plain background; the dark
  // shadow colour is what a bordered popup's line looks like.
  SetBackgroundColour(GetSysWxColour(COLOR_3DDKSHADOW));
  m_client = new wxWindow(this, wxID_ANY, wxPoint(kBorder, kBorder), client, wxBORDER_NONE);
  m_client->SetBackgroundStyle(wxBG_STYLE_PAINT);
  // A frame would stretch its only child over the border; the sizer keeps it.
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(m_client, 1, wxEXPAND | wxALL, kBorder);
  SetSizer(sizer);
  m_client->Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(m_client);
    Draw(dc);
  });
  SetPaintedTextHook(m_client, [this](wxDC& dc) { Draw(dc); });
  SetSize(size);
  CentreOnParent();
  Show();
  Update();
  return true;
}

void CSplashWnd::Draw(wxDC& dc) {
  CAliasingOff aliasingOff(dc);
  wxRect rect(FrameSize());
  for (COLORREF clr : kFrameColors) {
    DrawRectangle(dc, rect, wxPen(ToWxColour(clr), 1), *wxTRANSPARENT_BRUSH);
    rect.Deflate(1);
  }
  if (rect.IsEmpty()) return;
  if (m_pPicture) DrawPicture(dc, rect, m_pPicture.get());
  if (m_strText.empty()) return;
  const wxString text = ToWx(m_strText);
  dc.SetFont(GetDefaultGuiFont());
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  dc.SetTextForeground(ToWxColour(m_clrText));
  // Right and bottom aligned inside the frame, through the drawing helper
  // the layout check reads.
  DrawText(dc, m_strText, RectLTRB(rect.x, rect.y, RectRight(rect) - kTextMargin, RectBottom(rect) - kTextMargin),
           DT_RIGHT | DT_BOTTOM | DT_SINGLELINE | DT_NOPREFIX);
}
