/*
 * Sends mouse and keyboard input through the X server's XTest extension, so that it reaches the
 * program as real events do. The constructor puts the X focus on the program's window; Button and
 * Key send a single press or release, and clicks, characters and text are built from these two.
 * Both end in Delivered, which pumps the program's events only once nothing is held. That count is
 * shared by the whole process, so each press needs its release, whichever object sends it. The
 * stacking query and the spin arrow go around XTest and ask Xlib and GTK directly.
 */
#include "tests/support/TestInput.h"

#include <wx/app.h>
#include <wx/spinbutt.h>
#include <wx/toplevel.h>
#include <wx/window.h>

#include <dlfcn.h>

#include <cctype>

#include "tests/support/GuiPump.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

Display* XDisplay() { return reinterpret_cast<Display*>(wxGetX11Display()); }

// The server is asked on the first call only; later calls reuse that answer.
bool HasTestExtension(Display* display) {
  int unused = 0;
  static const bool has = display != nullptr &&
                          XTestQueryExtension(display, &unused, &unused, &unused, &unused);
  return has;
}

// The X key symbol wxWidgets sends for a key code.
KeySym SymbolOf(int keycode) {
  switch (keycode) {
    case WXK_BACK: return XK_BackSpace;
    case WXK_TAB: return XK_Tab;
    case WXK_RETURN: return XK_Return;
    case WXK_ESCAPE: return XK_Escape;
    case WXK_DELETE: return XK_Delete;
    case WXK_CLEAR: return XK_Clear;
    case WXK_SHIFT: return XK_Shift_L;
    case WXK_CONTROL: return XK_Control_L;
    case WXK_ALT: return XK_Meta_L;
    case WXK_CAPITAL: return XK_Caps_Lock;
    case WXK_MENU: return XK_Menu;
    case WXK_PAUSE: return XK_Pause;
    case WXK_PAGEUP: return XK_Prior;
    case WXK_PAGEDOWN: return XK_Next;
    case WXK_END: return XK_End;
    case WXK_HOME: return XK_Home;
    case WXK_LEFT: return XK_Left;
    case WXK_UP: return XK_Up;
    case WXK_RIGHT: return XK_Right;
    case WXK_DOWN: return XK_Down;
    case WXK_INSERT: return XK_Insert;
    case WXK_HELP: return XK_Help;
    case WXK_NUMLOCK: return XK_Num_Lock;
    case WXK_SCROLL: return XK_Scroll_Lock;
    case WXK_NUMPAD_MULTIPLY: return XK_KP_Multiply;
    case WXK_NUMPAD_ADD: return XK_KP_Add;
    case WXK_NUMPAD_SUBTRACT: return XK_KP_Subtract;
    case WXK_NUMPAD_DECIMAL: return XK_KP_Decimal;
    case WXK_NUMPAD_DIVIDE: return XK_KP_Divide;
    case WXK_NUMPAD_ENTER: return XK_KP_Enter;
    default: break;
  }
  // Both sets number these keys in sequence, so the offset carries over: WXK_F1 + 4 becomes XK_F5.
  if (keycode >= WXK_F1 && keycode <= WXK_F24) return XK_F1 + (keycode - WXK_F1);
  if (keycode >= WXK_NUMPAD0 && keycode <= WXK_NUMPAD9) return XK_KP_0 + (keycode - WXK_NUMPAD0);
  // X symbols for printable Latin-1 characters equal their codes, so 'A' (65) passes unchanged.
  // NoSymbol makes Key return false.
  return keycode > 0 && keycode <= 255 ? static_cast<KeySym>(keycode) : NoSymbol;
}

// The X window of the active top-level window, or of the application's
// top window, or of the first one: where wxUIActionSimulator sends keys.
Window FocusWindow() {
  wxWindow* window = wxGetActiveWindow();
  if (window != nullptr) window = wxGetTopLevelParent(window);
  if (window == nullptr && wxTheApp != nullptr) window = wxTheApp->GetTopWindow();
  if (window == nullptr && !wxTopLevelWindows.empty()) window = wxTopLevelWindows.front();
  return window != nullptr ? static_cast<Window>(XWindowOf(window)) : None;
}

// Keys and buttons held down by the simulation. As with a user's quick
// click or key stroke, the program handles a press together with the
// release that ends it: while something is held, a call only makes sure
// the server has it.
int g_held = 0;

// Shift with a letter counts 1, 2, 1, 0 over its four events: the first three only sync with the
// server, and the last release pumps, so the program handles the whole stroke at once.
void Delivered(Display* display, bool down) {
  g_held += down ? 1 : -1;
  // A release without a press must not leave -1 behind: the next press would then count as 0 and
  // be pumped before its release.
  if (g_held < 0) g_held = 0;
  if (g_held > 0)
    XSync(display, False);
  else
    PumpIdle();
}

// X button numbers; 0 stands for a button not handled here, which Button refuses.
int XButton(int button) {
  switch (button) {
    case wxMOUSE_BTN_LEFT: return 1;
    case wxMOUSE_BTN_MIDDLE: return 2;
    case wxMOUSE_BTN_RIGHT: return 3;
    default: return 0;
  }
}

}  // namespace

CTestInput::CTestInput() {
  Display* display = XDisplay();
  if (display == nullptr) return;
  // Pending events go first, because X reports an error when focus is set to a window that is not
  // yet viewable. The pump after it lets the program take in the focus change.
  PumpIdle();
  if (const Window focus = FocusWindow(); focus != None)
    XSetInputFocus(display, focus, RevertToPointerRoot, CurrentTime);
  PumpIdle();
}

bool CTestInput::MouseMove(long x, long y) {
  Display* display = XDisplay();
  if (!HasTestExtension(display)) return false;
  // Screen -1 is the one the pointer is on; x and y count from its root window's corner.
  const bool sent = XTestFakeMotionEvent(display, -1, static_cast<int>(x), static_cast<int>(y),
                                         CurrentTime) != 0;
  // Pumped even while a button is held, so a drag handles its press and each move as it goes.
  PumpIdle();
  return sent;
}

bool CTestInput::Button(int button, bool down) {
  Display* display = XDisplay();
  const int xbutton = XButton(button);
  // Refused before anything is sent or counted, so the held count stays as it was.
  if (!HasTestExtension(display) || xbutton == 0) return false;
  const bool sent = XTestFakeButtonEvent(display, xbutton, down ? True : False, CurrentTime) != 0;
  Delivered(display, down);
  return sent;
}

bool CTestInput::MouseDown(int button) { return Button(button, true); }
bool CTestInput::MouseUp(int button) { return Button(button, false); }

bool CTestInput::MouseClick(int button) {
  // A refused press ends the click, and no release is sent for it.
  return Button(button, true) && Button(button, false);
}

bool CTestInput::MouseDblClick(int button) {
  // Each click is pumped at its release; the toolkit joins the two by its own time and distance
  // limits.
  return MouseClick(button) && MouseClick(button);
}

bool CTestInput::Key(int keycode, bool down) {
  Display* display = XDisplay();
  if (!HasTestExtension(display)) return false;
  const KeySym symbol = SymbolOf(keycode);
  // A key code names a key, not a character: 'a' and 'A' share one, and Shift has to be pressed
  // separately. It is 0 where the keyboard mapping has no key for the symbol.
  const KeyCode code = symbol != NoSymbol ? XKeysymToKeycode(display, symbol) : 0;
  if (code == 0) return false;
  const bool sent = XTestFakeKeyEvent(display, code, down ? True : False, CurrentTime) != 0;
  Delivered(display, down);
  return sent;
}

// Modifiers go through Key and so count as held, which delays the pump until they are released
// too.
void CTestInput::Modifiers(int modifiers, bool down) {
  if (modifiers & wxMOD_SHIFT) Key(WXK_SHIFT, down);
  if (modifiers & wxMOD_ALT) Key(WXK_ALT, down);
  if (modifiers & wxMOD_CONTROL) Key(WXK_CONTROL, down);
}

bool CTestInput::KeyDown(int keycode, int modifiers) {
  Modifiers(modifiers, true);
  return Key(keycode, true);
}

// The key goes up before its modifiers, so that its release still carries them, and the last
// modifier's release sets off the pump.
bool CTestInput::KeyUp(int keycode, int modifiers) {
  const bool sent = Key(keycode, false);
  Modifiers(modifiers, false);
  return sent;
}

bool CTestInput::Char(int keycode, int modifiers) {
  const bool down = KeyDown(keycode, modifiers);
  // Sent even when the press failed, since KeyDown may already have pressed modifiers that would
  // otherwise stay down.
  const bool up = KeyUp(keycode, modifiers);
  return down && up;
}

// Stops at the first character that cannot be sent, with those before it already typed. An empty
// string gives true.
bool CTestInput::Text(const char* text) {
  for (; *text != '\0'; ++text) {
    // std::isupper is undefined for negative values, which a plain char above 127 can have.
    const unsigned char c = static_cast<unsigned char>(*text);
    if (!Char(c, std::isupper(c) ? wxMOD_SHIFT : wxMOD_NONE)) return false;
  }
  return true;
}

unsigned long XWindowOf(const wxWindow* window) {
  if (window->GetHandle() == nullptr) return None;
  // The toolkit's own calls, found in the running program so that the
  // tests need not build against its headers.
  using WidgetWindow = void* (*)(void*);
  using WindowXid = unsigned long (*)(void*);
  static const auto widgetWindow =
      reinterpret_cast<WidgetWindow>(dlsym(RTLD_DEFAULT, "gtk_widget_get_window"));
  static const auto windowXid =
      reinterpret_cast<WindowXid>(dlsym(RTLD_DEFAULT, "gdk_x11_window_get_xid"));
  if (widgetWindow == nullptr || windowXid == nullptr) return None;
  // Null until the widget is realized. A widget without a window of its own gives its parent's, so
  // several can share one id.
  void* gdkWindow = widgetWindow(window->GetHandle());
  return gdkWindow != nullptr ? windowXid(gdkWindow) : None;
}

// XQueryTree lists the root's children from bottom to top, so a higher place means nearer the
// front. A window that is not a direct child of the root, such as one a window manager has put in
// a frame, gives -1.
int StackingPlace(const wxWindow* window) {
  Display* display = XDisplay();
  const Window xid = static_cast<Window>(XWindowOf(window));
  if (display == nullptr || xid == None) return -1;
  // What the program asked for is done before the server is asked.
  XSync(display, False);
  Window root = None, parent = None, *children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) return -1;
  int place = -1;
  for (unsigned i = 0; i < count; ++i)
    if (children[i] == xid) place = static_cast<int>(i);
  // Xlib allocates the list, and the caller has to free it.
  if (children != nullptr) XFree(children);
  return place;
}

bool SpinArrowClick(wxSpinButton* spin, bool up) {
  // gtk_spin_button_spin(button, GTK_SPIN_STEP_FORWARD (0) or
  // GTK_SPIN_STEP_BACKWARD (1), increment), found in the running program.
  using Spin = void (*)(void*, int, double);
  static const auto spinButtonSpin = reinterpret_cast<Spin>(dlsym(RTLD_DEFAULT, "gtk_spin_button_spin"));
  if (spinButtonSpin == nullptr || spin == nullptr || spin->GetHandle() == nullptr) return false;
  // An increment of 0.0 makes GTK use the button's own step. True says that the call was made, not
  // that the value changed: it may already be at its limit.
  spinButtonSpin(spin->GetHandle(), up ? 0 : 1, 0.0);
  return true;
}
