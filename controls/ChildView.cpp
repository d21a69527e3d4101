/*
 * Keeps the host's active quick view as large as the pane. A size change stores the client
 * rectangle and restarts a one-shot timer; when that fires, the view is resized and the pane
 * repainted. The host and its view are looked up at that moment, so the view active then is the
 * one resized.
 */
#include "controls/ChildView.h"

#include <wx/dcclient.h>

#include "core/gui/GdiCompat.h"

wxIMPLEMENT_DYNAMIC_CLASS(CChildView, wxWindow);

CChildView::CChildView(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                       long style) {
  Create(parent, id, pos, size, style);
}

CChildView::~CChildView() { m_timer.Stop(); }

bool CChildView::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                        long style) {
  // The quick view covers the pane; only the background between changes shows.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  // Any border the caller asks for is dropped, as it would make the client rectangle smaller than
  // the pane.
  style &= ~wxBORDER_MASK;
  if (!wxWindow::Create(parent, id, pos, size, style | wxBORDER_NONE, "CChildView")) return false;
  SetCursor(wxCursor(wxCURSOR_ARROW));
  m_rcClient = GetClientRect();
  Bind(wxEVT_SIZE, &CChildView::OnSize, this);
  Bind(wxEVT_TIMER, &CChildView::OnTimer, this, m_timer.GetId());
  Bind(wxEVT_PAINT, &CChildView::OnPaint, this);
  return true;
}

IChildViewHost* CChildView::Host() const {
  if (m_host != nullptr) return m_host;
  // Null when the top-level window is no host, so callers check the result.
  return dynamic_cast<IChildViewHost*>(wxGetTopLevelParent(const_cast<CChildView*>(this)));
}

void CChildView::OnSize(wxSizeEvent& event) {
  event.Skip();
  m_rcClient = GetClientRect();
  const IChildViewHost* host = Host();
  // During start-up the rectangle is stored but no relayout is scheduled.
  if (host != nullptr && host->IsStartingUp()) return;
  m_timer.StartOnce(kRelayoutDelayMs);  // restarts a running timer
}

void CChildView::OnTimer(wxTimerEvent&) {
  m_timer.Stop();
  const IChildViewHost* host = Host();
  wxWindow* view = host != nullptr ? host->GetActiveQuickViewWindow() : nullptr;
  if (view != nullptr && !view->IsBeingDeleted()) view->SetSize(m_rcClient);
  Refresh(false);
}

void CChildView::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  CAliasingOff aliasingOff(dc);
  FillSolidRect(dc, GetClientRect(), GetThemeColor(kThemeColorClientBack));
}
