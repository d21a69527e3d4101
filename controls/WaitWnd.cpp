#include "controls/WaitWnd.h"

#include <wx/dcbuffer.h>
#include <wx/sizer.h>

#include <algorithm>

#include "controls/DrawnTexts.h"
#include "core/gui/Drawing.h"
#include "core/gui/GdiCompat.h"

namespace {
constexpr int kBorder = 1;  // the window's border around its client area
}  // namespace

CWaitWnd::CWaitWnd() : m_timer(this) {}

CWaitWnd::~CWaitWnd() { m_timer.Stop(); }

bool CWaitWnd::CreateWaitWindow(wxWindow* parent, const wxRect& rect) {
  // GTK draws no border around an undecorated window: the frame's own
  // background shows as the border around the client window.
  const long style = wxBORDER_NONE | wxSTAY_ON_TOP | wxFRAME_NO_TASKBAR |
                     (parent != nullptr ? wxFRAME_FLOAT_ON_PARENT : 0);
  if (!Create(parent, wxID_ANY, wxString(), rect.GetPosition(), rect.GetSize(), style)) {
    return false;
  }
  // The toolkit's window-frame colour is the plain background; the dark
  // shadow colour is what a bordered popup's line looks like.
  SetBackgroundColour(GetSysWxColour(COLOR_3DDKSHADOW));
  const wxSize client(std::max(0, rect.width - 2 * kBorder),
                      std::max(0, rect.height - 2 * kBorder));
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
  const wxCursor wait(wxCURSOR_WAIT);
  SetCursor(wait);
  m_client->SetCursor(wait);
  SetSize(rect);
  Bind(wxEVT_TIMER, &CWaitWnd::OnTimer, this, m_timer.GetId());
  m_timer.StartOnce(kShowDelayMs);
  m_createdMs = wxGetLocalTimeMillis();
  return true;
}

bool CWaitWnd::Destroy() {
  // The toolkit deletes the window later; it must not appear meanwhile.
  m_timer.Stop();
  return wxFrame::Destroy();
}

void CWaitWnd::OnTimer(wxTimerEvent&) {
  m_timer.Stop();
  if (IsBeingDeleted()) return;
  CentreOnParent();
  Show();
  Update();
}

bool CWaitWnd::ShowIfDue(wxLongLong nowMs) {
  if (m_client == nullptr || IsBeingDeleted()) return false;
  if (!IsShown()) {
    if (nowMs - m_createdMs < kShowDelayMs) return false;
    wxTimerEvent due(m_timer);
    OnTimer(due);
  }
  m_client->Refresh();
  m_client->Update();
  return IsShown();
}

void CWaitWnd::Draw(wxDC& dc) {
  CAliasingOff aliasingOff(dc);
  const wxRect client(m_client != nullptr ? m_client->GetClientSize() : GetClientSize());
  FillGradientRect(GetThemeColor(kThemeColorWindow), GetThemeColor(kThemeColorLightCaption),
                   client, dc, GRADIENT_FILL_RECT_V);
  dc.SetFont(GetDefaultGuiFont());
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  dc.SetTextForeground(ToWxColour(GetThemeColor(kThemeColorWindowText)));
  wxRect measured = client;
  const int textHeight = DrawText(dc, m_strText, measured, DT_CALCRECT | DT_CENTER);
  wxRect text = client;
  text.y += (client.height - textHeight) / 2;
  DrawText(dc, m_strText, text, DT_CENTER);
}
