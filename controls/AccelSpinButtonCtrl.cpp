/*
 * Turns the native arrows' events into signed deltas: mouse presses and releases feed the hold
 * tracker, and each spin event is vetoed and handed to Spin, which picks the increment for that
 * hold and passes it to onDelta.
 */
#include "controls/AccelSpinButtonCtrl.h"

#include <wx/textctrl.h>

CAccelSpinButtonCtrl::CAccelSpinButtonCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                           const wxSize& size, long style)
    : wxSpinButton(parent, id, pos, size, style) {
  // The native position sits mid-range so that both arrows always work;
  // every spin is vetoed, so it never moves.
  wxSpinButton::SetRange(-1000, 1000);
  // Qualified, because this class's own SetValue does nothing.
  wxSpinButton::SetValue(0);
  Bind(wxEVT_SPIN_UP, &CAccelSpinButtonCtrl::OnSpin, this);
  Bind(wxEVT_SPIN_DOWN, &CAccelSpinButtonCtrl::OnSpin, this);
  Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& event) {
    m_hold.Press();
    // Skipped so that the native button still gets the press and spins.
    event.Skip();
  });
  Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& event) {
    m_hold.Release();
    event.Skip();
  });
}

void CAccelSpinButtonCtrl::SetRange(int minVal, int maxVal) {
  m_min = minVal;
  m_max = maxVal;
}

int CAccelSpinButtonCtrl::Spin(bool up) {
  const int increment = SpinIncrement(m_accel, m_hold.Spin());
  const int delta = up ? increment : -increment;
  if (onDelta) onDelta(delta);
  return delta;
}

void CAccelSpinButtonCtrl::OnSpin(wxSpinEvent& event) {
  event.Veto();
  Spin(event.GetEventType() == wxEVT_SPIN_UP);
}
