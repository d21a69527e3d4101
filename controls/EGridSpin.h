// The spin arrows of the grid's in-place editors. GTK's spin button needs
// two icon buttons and an entry stacked (about 48 pixels) and cannot be made
// as small as a grid row, so the arrows are painted here: an up and a down
// half, a position within a range, repeating while held. The control never
// takes the focus, so the editor beside it keeps it. Each step sends
// wxEVT_SPIN_UP or wxEVT_SPIN_DOWN and then wxEVT_SPIN with the new
// position, as the toolkit's spin button does.
#pragma once

#include <wx/control.h>
#include <wx/timer.h>

// The two arrow buttons in rect (up in the upper half), as the spin and the
// duration editor draw them.
void DrawSpinArrows(wxWindow* window, wxDC& dc, const wxRect& rect, bool enabled);

class CEGridSpin : public wxControl {
 public:
  CEGridSpin(wxWindow* parent, wxWindowID id, const wxRect& rect);

  void SetRange(int lower, int upper);
  int GetMin() const { return m_lower; }
  int GetMax() const { return m_upper; }
  // Clamped to the range; sends nothing.
  void SetValue(int value);
  int GetValue() const { return m_value; }
  // One step up (+1) or down (-1), clamped, with its events; false when the
  // position stays (at a limit).
  bool Step(int delta);

  bool AcceptsFocus() const override { return false; }
  bool AcceptsFocusFromKeyboard() const override { return false; }

 private:
  void OnPaint(wxPaintEvent& event);
  void OnLeftDown(wxMouseEvent& event);
  void OnLeftUp(wxMouseEvent& event);
  void OnTimer(wxTimerEvent& event);

  int m_lower = 0;
  int m_upper = 100;
  int m_value = 0;
  int m_heldDelta = 0;  // the step repeated while the button is held
  wxTimer m_repeat;
};
