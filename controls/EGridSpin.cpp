/*
 * Draws a pair of up and down arrow buttons and turns mouse presses on them into steps of a
 * bounded integer. A press steps once and starts a one-shot timer, which repeats the step until
 * the button is released or the capture is lost. Press and repeat both go through the same step
 * routine, which asks the event handlers before it changes the value.
 */
#include "controls/EGridSpin.h"

#include <wx/dcbuffer.h>
#include <wx/renderer.h>
#include <wx/spinbutt.h>

#include <algorithm>

#include "core/gui/GdiCompat.h"

namespace {

constexpr int kFirstRepeatMs = 400;
constexpr int kRepeatMs = 80;

}  // namespace

void DrawSpinArrows(wxWindow* window, wxDC& dc, const wxRect& rect, bool enabled) {
  // An odd height gives its spare pixel to the lower button: 21 splits into 10 and 11.
  const int half = rect.height / 2;
  wxRendererNative& renderer = wxRendererNative::Get();
  const int flags = enabled ? 0 : static_cast<int>(wxCONTROL_DISABLED);
  renderer.DrawPushButton(window, dc, wxRect(rect.x, rect.y, rect.width, half), flags);
  renderer.DrawPushButton(window, dc, wxRect(rect.x, rect.y + half, rect.width, rect.height - half), flags);
  CAliasingOff aliasing(dc);
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(GetSysWxColour(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT)));
  const int cx = rect.x + rect.width / 2;
  const int upMid = rect.y + half / 2;
  const int downMid = rect.y + half + (rect.height - half) / 2;
  const wxPoint up[3] = {{cx - 3, upMid + 2}, {cx + 3, upMid + 2}, {cx, upMid - 1}};
  const wxPoint down[3] = {{cx - 3, downMid - 1}, {cx + 3, downMid - 1}, {cx, downMid + 2}};
  dc.DrawPolygon(3, up);
  dc.DrawPolygon(3, down);
}

CEGridSpin::CEGridSpin(wxWindow* parent, wxWindowID id, const wxRect& rect) : m_repeat(this) {
  // Must precede Create, hence the two-step construction.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Create(parent, id, rect.GetPosition(), rect.GetSize(), wxBORDER_NONE);
  // A click must leave the focus in the number editor, which closes when it loses it.
  SetCanFocus(false);
  Bind(wxEVT_PAINT, &CEGridSpin::OnPaint, this);
  Bind(wxEVT_LEFT_DOWN, &CEGridSpin::OnLeftDown, this);
  // The second press of a quick pair arrives as a double click and would otherwise not step.
  Bind(wxEVT_LEFT_DCLICK, &CEGridSpin::OnLeftDown, this);
  Bind(wxEVT_LEFT_UP, &CEGridSpin::OnLeftUp, this);
  Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) {
    m_repeat.Stop();
    m_heldDelta = 0;
  });
  Bind(wxEVT_TIMER, &CEGridSpin::OnTimer, this);
}

void CEGridSpin::SetRange(int lower, int upper) {
  m_lower = std::min(lower, upper);
  m_upper = std::max(lower, upper);
  m_value = std::clamp(m_value, m_lower, m_upper);
}

void CEGridSpin::SetValue(int value) { m_value = std::clamp(value, m_lower, m_upper); }

bool CEGridSpin::Step(int delta) {
  const int next = std::clamp(m_value + delta, m_lower, m_upper);
  // At a limit nothing is sent: 1000 plus 1 in a range of 0 to 1000 clamps back to 1000.
  if (next == m_value) return false;
  wxSpinEvent arrow(delta > 0 ? wxEVT_SPIN_UP : wxEVT_SPIN_DOWN, GetId());
  arrow.SetEventObject(this);
  arrow.SetPosition(next);
  // A veto keeps the old value; an event nobody handles counts as consent.
  if (GetEventHandler()->ProcessEvent(arrow) && !arrow.IsAllowed()) return false;
  m_value = next;
  wxSpinEvent spin(wxEVT_SPIN, GetId());
  spin.SetEventObject(this);
  spin.SetPosition(next);
  GetEventHandler()->ProcessEvent(spin);
  return true;
}

void CEGridSpin::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  DrawSpinArrows(this, dc, wxRect(GetClientSize()), IsEnabled());
}

void CEGridSpin::OnLeftDown(wxMouseEvent& event) {
  if (!IsEnabled()) return;
  m_heldDelta = event.GetPosition().y < GetClientSize().y / 2 ? 1 : -1;
  if (!HasCapture()) CaptureMouse();
  m_repeat.StartOnce(kFirstRepeatMs);
  Step(m_heldDelta);
}

void CEGridSpin::OnLeftUp(wxMouseEvent&) {
  m_repeat.Stop();
  m_heldDelta = 0;
  if (HasCapture()) ReleaseMouse();
}

void CEGridSpin::OnTimer(wxTimerEvent&) {
  // A tick that arrives after the release finds zero here and ends the repeat.
  if (m_heldDelta == 0) return;
  Step(m_heldDelta);
  m_repeat.StartOnce(kRepeatMs);
}
