// Simulated pointer and keyboard input for GUI tests, as a user's: through
// the X server's test extension, with the methods and meaning of
// wxUIActionSimulator (the same X key for a key code, the modifiers pressed
// around the key, Shift for a capital in Text()). Making one gives the
// keyboard focus to the active top-level window, as wxUIActionSimulator
// does. Unlike it, nothing sleeps: a call returns once the server has
// delivered what it produced and the program has handled it (PumpIdle in
// tests/support/GuiPump.h); as with wxUIActionSimulator, a press is handled
// together with the release that ends it (a click, a key stroke with its
// modifiers). Calls return false when the server has no test extension or
// no key for the code.
#pragma once

#include <wx/defs.h>
#include <wx/gdicmn.h>
#include <wx/mousestate.h>

class CTestInput {
 public:
  CTestInput();

  bool MouseMove(long x, long y);
  bool MouseMove(const wxPoint& point) { return MouseMove(point.x, point.y); }
  bool MouseDown(int button = wxMOUSE_BTN_LEFT);
  bool MouseUp(int button = wxMOUSE_BTN_LEFT);
  bool MouseClick(int button = wxMOUSE_BTN_LEFT);
  bool MouseDblClick(int button = wxMOUSE_BTN_LEFT);

  bool KeyDown(int keycode, int modifiers = wxMOD_NONE);
  bool KeyUp(int keycode, int modifiers = wxMOD_NONE);
  bool Char(int keycode, int modifiers = wxMOD_NONE);
  bool Text(const char* text);

 private:
  bool Key(int keycode, bool down);
  void Modifiers(int modifiers, bool down);
  bool Button(int button, bool down);
};

class wxSpinButton;
class wxWindow;

// The X window of a realised top-level window; 0 when it has none or the
// toolkit's calls cannot be found.
unsigned long XWindowOf(const wxWindow* window);
// Where a shown top-level window lies among the screen's, counted from the
// bottom: without a window manager the top-level windows are the root
// window's children, in the order they are stacked. -1 when it is not one.
int StackingPlace(const wxWindow* window);

// One click of a spin button's "+" (up) or "-" arrow as the toolkit takes
// it: the native spin by one step, which does nothing at the end of the
// button's own range, where the toolkit greys that arrow. False when the
// toolkit's call cannot be found.
bool SpinArrowClick(wxSpinButton* spin, bool up);
