#include "tests/support/OtherProcessWindows.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {
Display* AsDisplay(void* display) { return static_cast<Display*>(display); }
}  // namespace

COtherProcessWindows::COtherProcessWindows() : m_display(XOpenDisplay(nullptr)) {}

COtherProcessWindows::~COtherProcessWindows() {
  if (m_display) XCloseDisplay(AsDisplay(m_display));
}

unsigned long COtherProcessWindows::MessageBoxOf(pid_t pid) {
  if (!m_display) return 0;
  return Find(DefaultRootWindow(AsDisplay(m_display)), pid, 2);
}

bool COtherProcessWindows::PressReturn(unsigned long window) {
  Display* display = AsDisplay(m_display);
  int unused = 0;
  if (!display || !XTestQueryExtension(display, &unused, &unused, &unused, &unused)) return false;
  XSetInputFocus(display, window, RevertToPointerRoot, CurrentTime);
  const KeyCode code = XKeysymToKeycode(display, XK_Return);
  XTestFakeKeyEvent(display, code, True, CurrentTime);
  XTestFakeKeyEvent(display, code, False, CurrentTime);
  XSync(display, False);
  return true;
}

// A window that stands over another: transient for it, or of the dialog type.
bool COtherProcessWindows::IsDialog(unsigned long window) {
  Display* display = AsDisplay(m_display);
  Window owner = None;
  if (XGetTransientForHint(display, window, &owner) && owner != None) return true;
  const Atom typeAtom = XInternAtom(display, "_NET_WM_WINDOW_TYPE", False);
  const Atom dialog = XInternAtom(display, "_NET_WM_WINDOW_TYPE_DIALOG", False);
  Atom type = None;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  bool is = false;
  if (XGetWindowProperty(display, window, typeAtom, 0, 8, False, XA_ATOM, &type, &format, &items,
                         &after, &data) == Success && data && format == 32) {
    const unsigned long* types = reinterpret_cast<const unsigned long*>(data);
    for (unsigned long i = 0; i < items; ++i) is = is || types[i] == dialog;
  }
  if (data) XFree(data);
  return is;
}

// Top-level windows are the root's children, or their children under a
// window manager's frames.
unsigned long COtherProcessWindows::Find(unsigned long parent, pid_t pid, int depth) {
  Display* display = AsDisplay(m_display);
  Window root = None, up = None, *children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display, parent, &root, &up, &children, &count)) return 0;
  const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
  Window found = None;
  for (unsigned i = 0; i < count && found == None; ++i) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, children[i], &attributes) || attributes.map_state != IsViewable)
      continue;
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type, &format,
                           &items, &after, &data) == Success &&
        data && items == 1 && format == 32 &&
        static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data)) == pid && IsDialog(children[i]))
      found = children[i];
    if (data) XFree(data);
    if (found == None && depth > 1) found = Find(children[i], pid, depth - 1);
  }
  if (children) XFree(children);
  return found;
}
