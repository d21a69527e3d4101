// Waits for GUI tests and galleries: every wait ends on what it waits for,
// never after a fixed time; a limit only bounds a failing wait.
//
//   PumpIdle()     what the program has to do now is done: the X server has
//                  answered a round trip (so every event caused by what was
//                  sent before has arrived), those events, the queued events
//                  and the idle handlers have run, and a second look finds
//                  nothing new.
//   PumpUntil(c)   the condition holds: a window shown, a value changed, a
//                  notification logged. Between looks the thread sleeps on
//                  the X connection, so an event wakes it at once.
//   PumpShown(w)   the window is on screen and painted.
//
// Simulated input that waits for its events: tests/support/TestInput.h.
// Header only, so that galleries (programs of their own) use it too.
#pragma once

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/toplevel.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <poll.h>

#include <chrono>
#include <functional>

// Of Xlib, only these two calls: its header defines macros (None, Status,
// Bool) that clash with names in the code under test.
extern "C" int XSync(struct _XDisplay* display, int discard);
extern "C" int XConnectionNumber(struct _XDisplay* display);

namespace gui_pump {

using Clock = std::chrono::steady_clock;

// Whether the toolkit has native events or due sources waiting.
inline bool NativePending() {
  if (wxEventLoopBase* active = wxEventLoopBase::GetActive()) return active->Pending();
  // Outside a running loop (a test's body) this one answers; it lives as
  // long as the program.
  static wxGUIEventLoop* const own = new wxGUIEventLoop;
  wxEventLoopActivator activate(own);
  return own->Pending();
}

// The X server's answer to a request sent now comes after every event that
// what was sent before caused; once it is read, those events are queued.
inline void RoundTrip() {
  if (_XDisplay* display = wxGetX11Display()) XSync(display, 0);
}

// Sleeps until the X connection has something to read, at most `ms`.
inline void WaitForX(int ms) {
  _XDisplay* display = wxGetX11Display();
  if (display == nullptr) {
    wxMilliSleep(ms);
    return;
  }
  pollfd p{XConnectionNumber(display), POLLIN, 0};
  ::poll(&p, 1, ms);
}

// One round: the native events, the queued events, one round of idle
// handlers. Returns whether there was anything besides the idle round.
inline bool PumpOnce() {
  const bool busy = NativePending() || (wxTheApp != nullptr && wxTheApp->HasPendingEvents());
  wxYield();
  return busy;
}

}  // namespace gui_pump

inline bool PumpIdle(std::chrono::milliseconds limit = std::chrono::seconds(5)) {
  const auto end = gui_pump::Clock::now() + limit;
  for (int quiet = 0; quiet < 2;) {
    if (gui_pump::Clock::now() > end) return false;
    gui_pump::RoundTrip();
    quiet = gui_pump::PumpOnce() ? 0 : quiet + 1;
  }
  return true;
}

// Runs the event loop until done() holds (true) or the limit has passed
// (false). The limit only bounds a failing wait: a passing one returns as
// soon as the condition holds.
inline bool PumpUntil(const std::function<bool()>& done,
                      std::chrono::milliseconds limit = std::chrono::seconds(5)) {
  const auto end = gui_pump::Clock::now() + limit;
  while (!done()) {
    if (gui_pump::Clock::now() > end) return false;
    if (!gui_pump::PumpOnce() && !done()) gui_pump::WaitForX(2);
  }
  return true;
}

// Until the window is shown on screen; then its paint is done at once
// rather than at the toolkit's next frame, and what that caused runs.
inline bool PumpShown(wxWindow* window, std::chrono::milliseconds limit = std::chrono::seconds(5)) {
  if (!PumpUntil([window] { return window->IsShownOnScreen(); }, limit)) return false;
  PumpIdle(limit);
  wxGetTopLevelParent(window)->Update();
  return PumpIdle(limit);
}
