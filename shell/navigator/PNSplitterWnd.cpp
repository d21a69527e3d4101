/*
 * Lays out two child panes with a draggable bar between them. The left column's width, m_width, is
 * the one number that layout, painting and hit testing start from. SetColumnInfo or a drag changes
 * it, and RecalcLayout then moves the panes and repaints the bar. A drag runs from a press on the
 * bar to the release or the loss of the mouse capture, with m_dragOffset as its state.
 */
#include "shell/navigator/PNSplitterWnd.h"

#include <wx/dcclient.h>

#include <algorithm>

#include "core/gui/GdiCompat.h"
#include "shell/frame/Themes.h"

CPNSplitterWnd::CPNSplitterWnd(wxWindow* parent, wxWindowID id)
    : wxWindow(parent, id, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE | wxCLIP_CHILDREN) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Bind(wxEVT_SIZE, &CPNSplitterWnd::OnSize, this);
  Bind(wxEVT_PAINT, &CPNSplitterWnd::OnPaint, this);
  Bind(wxEVT_LEFT_DOWN, &CPNSplitterWnd::OnMouse, this);
  Bind(wxEVT_LEFT_UP, &CPNSplitterWnd::OnMouse, this);
  Bind(wxEVT_MOTION, &CPNSplitterWnd::OnMouse, this);
  Bind(wxEVT_MOUSE_CAPTURE_LOST, &CPNSplitterWnd::OnCaptureLost, this);
}

void CPNSplitterWnd::SetPanes(wxWindow* left, wxWindow* right) {
  m_left = left;
  m_right = right;
  RecalcLayout();
}

void CPNSplitterWnd::SetColumnInfo(int width, int minWidth) {
  // A negative minimum counts as 0, and a width below the minimum is raised to it. The client size
  // plays no part, so this works before the window has its final size.
  m_minWidth = std::max(0, minWidth);
  m_width = std::max(m_minWidth, width);
  RecalcLayout();
}

int CPNSplitterWnd::ClampWidth(int width) const {
  const int room = std::max(0, GetClientSize().x - kBarWidth);
  // With a client width of 300 and a minimum of 100, room is 296 and the width stays within 100 to
  // 296. The inner min and max keep the lower bound from passing the upper one, which std::clamp
  // requires.
  return std::clamp(width, std::min(m_minWidth, room), std::max(room, m_minWidth));
}

wxRect CPNSplitterWnd::GetBarRect() const {
  const wxSize client = GetClientSize();
  // The bar stays where the column ends even when the window is narrower,
  // so the left pane keeps its width until the window grows again.
  return wxRect(m_width, 0, kBarWidth, client.y);
}

void CPNSplitterWnd::RecalcLayout() {
  const wxSize client = GetClientSize();
  if (m_left) m_left->SetSize(0, 0, m_width, client.y);
  if (m_right) {
    const int x = m_width + kBarWidth;
    m_right->SetSize(x, 0, std::max(0, client.x - x), client.y);
  }
  const wxRect bar = GetBarRect();
  Refresh(false, &bar);
}

void CPNSplitterWnd::DrawBar(wxDC& dc) const {
  const wxColour face = ToWxColour(GetThemeColor(kThemeColorFace));
  FillSolidRect(dc, GetBarRect(), face);
  // Without a right pane its column shows the face colour too.
  if (!m_right) {
    const wxSize client = GetClientSize();
    const int x = m_width + kBarWidth;
    if (x < client.x) FillSolidRect(dc, wxRect(x, 0, client.x - x, client.y), face);
  }
}

void CPNSplitterWnd::OnSize(wxSizeEvent& event) {
  RecalcLayout();
  event.Skip();
}

void CPNSplitterWnd::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  DrawBar(dc);
}

void CPNSplitterWnd::OnMouse(wxMouseEvent& event) {
  const wxPoint pt = event.GetPosition();
  const wxRect bar = GetBarRect();
  if (event.LeftDown() && bar.Contains(pt)) {
    // Pressed at x = 102 with the bar at 100, the offset is 2, so moving to 152 gives a width of
    // 150 and the bar doesn't jump to the pointer.
    m_dragOffset = pt.x - bar.x;
    CaptureMouse();
    return;
  }
  if (m_dragOffset >= 0 && (event.Dragging() || event.LeftUp())) {
    const int width = ClampWidth(pt.x - m_dragOffset);
    if (width != m_width) {
      m_width = width;
      RecalcLayout();
      Refresh(false);
    }
    if (event.LeftUp()) {
      m_dragOffset = -1;
      // wxWidgets asserts when a window releases a capture it doesn't hold.
      if (HasCapture()) ReleaseMouse();
    }
    return;
  }
  SetCursor(bar.Contains(pt) ? wxCursor(wxCURSOR_SIZEWE) : wxNullCursor);
  event.Skip();
}

void CPNSplitterWnd::OnCaptureLost(wxMouseCaptureLostEvent&) { m_dragOffset = -1; }
