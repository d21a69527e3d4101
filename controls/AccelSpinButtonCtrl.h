// A spin button that steps nothing itself: each spin is reported to its
// owner as a delta taken from an acceleration table by how long the arrow
// has been held (the table's increments are the owner's units, hundredths of
// a distance for the course editor). Down spins report the negative delta.
// The owner applies the delta to its own value.
#pragma once

#include <wx/spinbutt.h>

#include <functional>
#include <vector>

#include "controls/DecSpinButtonCtrl.h"

class CAccelSpinButtonCtrl : public wxSpinButton {
 public:
  CAccelSpinButtonCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                       const wxSize& size = wxDefaultSize, long style = wxSP_VERTICAL);

  void SetAccel(std::vector<SpinAccel> accel) { m_accel = std::move(accel); }
  const std::vector<SpinAccel>& GetAccel() const { return m_accel; }

  // One spin up or down, as the arrows give it: the delta for the time held
  // goes to onDelta. Returns the delta.
  int Spin(bool up);

  // Receives each step's delta (signed).
  std::function<void(int delta)> onDelta;

  // The range of the owner's value, for the owner to read; the native
  // position stays mid-range whatever is set, as the toolkit greys an arrow
  // at the end of its range (a range of 0-32767 at position 0 would grey
  // "-" on a distance of 6.50).
  void SetRange(int minVal, int maxVal) override;
  int GetMin() const override { return m_min; }
  int GetMax() const override { return m_max; }
  void SetValue(int) override {}

 private:
  void OnSpin(wxSpinEvent& event);

  std::vector<SpinAccel> m_accel{{0, 1}};
  CSpinHold m_hold;
  int m_min = 0;
  int m_max = 100;
};
