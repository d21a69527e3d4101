#include "platform/gui/KeyState.h"

#include <wx/app.h>
#include <wx/utils.h>

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <cstdlib>
#include <mutex>
#include <utility>

namespace {
std::mutex g_mutex;
std::function<bool(CtrlKey)> g_reader;

bool IsKeyDownOn(Display* display, CtrlKey key) {
  const KeyCode code =
      XKeysymToKeycode(display, key == CtrlKey::Left ? XK_Control_L : XK_Control_R);
  if (code == 0) return false;
  char keys[32] = {};
  XQueryKeymap(display, keys);
  return (keys[code / 8] & (1 << (code % 8))) != 0;
}

bool ReadX11Key(CtrlKey key) {
  // The toolkit's own connection when it runs on X11. Under another backend
  // left and right cannot be told apart: not held.
  if (wxTheApp) {
    const wxDisplayInfo info = wxGetDisplayInfo();
    if (info.type == wxDisplayX11 && info.dpy)
      return IsKeyDownOn(static_cast<Display*>(info.dpy), key);
    if (info.type != wxDisplayNone) return false;
  }
  // Before (or without) the toolkit: a short connection of our own.
  const char* name = std::getenv("DISPLAY");
  if (!name || !*name) return false;
  Display* display = XOpenDisplay(name);
  if (!display) return false;
  const bool down = IsKeyDownOn(display, key);
  XCloseDisplay(display);
  return down;
}
}  // namespace

bool IsCtrlKeyDown(CtrlKey key) {
  std::function<bool(CtrlKey)> reader;
  {
    std::lock_guard lock(g_mutex);
    reader = g_reader;
  }
  if (reader) return reader(key);
  return ReadX11Key(key);
}

void SetKeyStateForTest(std::function<bool(CtrlKey)> reader) {
  std::lock_guard lock(g_mutex);
  g_reader = std::move(reader);
}
