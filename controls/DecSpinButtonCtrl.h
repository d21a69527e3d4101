// The up-down control that steps the decimal number of its buddy edit by
// tenths, ones or tens, faster the longer it is held, clamped to its range
// and written in the user's decimal notation. The buddy's text is the only
// state: the control's own position never changes.
//
// GTK's spin button has no acceleration table, so the control keeps the
// table (seconds held, increment) and computes the increment from the time
// since the press began; the step is the increment / 10 (tenths), and from
// an increment of 10 the value first goes to a whole number in the step's
// direction.
#pragma once

#include <wx/spinbutt.h>
#include <wx/weakref.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/WinTypes.h"

class wxTextCtrl;

struct SpinAccel {
  UINT seconds;    // held at least this long
  UINT increment;  // delta of one step
};

// One step of `delta` on a number text with `decimals` decimals and the
// decimal character `decimal`, clamped to lower..upper; without decimals
// a delta below 10 steps one whole. True and the new text when the value
// changes; false when it stays (at a limit, say).
bool StepSpinText(std::string_view text, int delta, int decimals, char32_t decimal, int lower,
                  int upper, std::string& result);
// The increment of the table for a press held `heldMs` milliseconds: that of
// the last entry whose time has passed (1 for an empty table).
int SpinIncrement(const std::vector<SpinAccel>& accel, std::int64_t heldMs);

// How long a spin button has been held: from the press of its arrow, or
// from the first of a run of spins that follow each other closely (the
// toolkit's repeat, a held arrow key). The spin buttons with acceleration
// tables share it.
class CSpinHold {
 public:
  // A spin now: the milliseconds its hold has lasted.
  std::int64_t Spin();
  void Press();
  void Release();

  // Milliseconds of a steady clock; tests set their own (an empty function
  // restores the real one).
  static void SetClockForTest(std::function<std::int64_t()> clock);

 private:
  std::int64_t m_holdStart = -1;  // the press (or run of repeated spins) began
  std::int64_t m_lastSpin = -1;
  bool m_mouseDown = false;
};

class CDecSpinButtonCtrl : public wxSpinButton {
 public:
  CDecSpinButtonCtrl();
  CDecSpinButtonCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                     const wxSize& size = wxDefaultSize, long style = wxSP_VERTICAL);
  bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
              const wxSize& size = wxDefaultSize, long style = wxSP_VERTICAL);

  // The box beside it takes the typing: an arrow pair with a box is no Tab
  // stop of its own (a digit typed on it would be lost, or step the value),
  // and stays for the mouse.
  void SetBuddy(wxTextCtrl* buddy) {
    m_buddy = buddy;
    if (buddy != nullptr) SetCanFocus(false);
  }
  wxTextCtrl* GetBuddy() const { return m_buddy.get(); }

  // The range of the buddy's value (0..100 until set).
  void SetRange32(int lower, int upper);
  void GetRange32(int& lower, int& upper) const;
  // The same range through wxSpinButton's calls. The native position stays
  // mid-range whatever is set (the toolkit greys an arrow at the end of its
  // range), so a position set here is ignored: the buddy holds the value.
  void SetRange(int minVal, int maxVal) override { SetRange32(minVal, maxVal); }
  int GetMin() const override { return m_lower; }
  int GetMax() const override { return m_upper; }
  void SetValue(int) override {}

  // Decimals shown in the buddy; 0 makes the table {0 s: 10}, {2 s: 100},
  // any other count {0 s: 1}, {2 s: 10}, {5 s: 100}.
  void SetDecimalPlaces(int decimals);
  void SetAccel(std::vector<SpinAccel> accel) { m_accel = std::move(accel); }

  // One step of delta on the buddy's text, as a spin of that delta does.
  void Step(int delta);

  // Milliseconds of a steady clock; tests set their own (an empty function
  // restores the real one).
  static void SetClockForTest(std::function<std::int64_t()> clock) {
    CSpinHold::SetClockForTest(std::move(clock));
  }

  int m_nDecimals = 1;
  std::vector<SpinAccel> m_accel;
  char32_t m_chDecimal;

 private:
  void OnSpin(wxSpinEvent& event);
  void OnLeftDown(wxMouseEvent& event);
  void OnLeftUp(wxMouseEvent& event);

  wxWeakRef<wxTextCtrl> m_buddy;
  int m_lower = 0;
  int m_upper = 100;
  CSpinHold m_hold;
};
