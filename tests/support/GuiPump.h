// Waits for GUI tests and galleries: every wait ends on what it waits for,
// never after a fixed time; a limit only bounds a failing wait.
//
//   PumpIdle()     what the program has to do now is done: the X server has
//                  answered a round trip (so every event caused by what was
//                  sent before has arrived), those events, the queued events
//                  and the idle handlers have run, no window is inside a
//                  frame (see InsideFrame below), and a second look finds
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

#include <dlfcn.h>
#include <poll.h>

#include <chrono>
#include <cstdint>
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

// GTK holds back the events it reads from the moment a window's frame
// starts (its frame clock's "flush-events") until that frame has been
// painted ("resume-events"), and the paint waits for the frame interval:
// a key typed just after a paint is handled up to one frame (17 ms) later,
// while the toolkit reports nothing pending. Whether some window is inside
// such a frame now, begun less than kFrameLimit ago: a frame that takes
// longer is one that cannot end while the caller waits (a wait from inside
// the paint itself), and is not waited for. The toolkit's calls are found
// in the running program, so that nothing here builds against its headers.
inline long long NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch())
      .count();
}
constexpr long long kFrameLimit = 100;  // ms
inline bool InsideFrame() {
  struct SList {
    void* data;
    SList* next;
    SList* prev;
  };
  struct SGtk {
    void* (*defaultScreen)();
    SList* (*toplevels)(void*);
    void* (*frameClock)(void*);
    void (*freeList)(SList*);
    void* (*getData)(void*, const char*);
    void (*setData)(void*, const char*, void*);
    unsigned long (*connect)(void*, const char*, void (*)(), void*, void*, int);
  };
  static const SGtk gtk = [] {
    SGtk g{};
    g.defaultScreen = reinterpret_cast<decltype(g.defaultScreen)>(dlsym(RTLD_DEFAULT, "gdk_screen_get_default"));
    g.toplevels = reinterpret_cast<decltype(g.toplevels)>(dlsym(RTLD_DEFAULT, "gdk_screen_get_toplevel_windows"));
    g.frameClock = reinterpret_cast<decltype(g.frameClock)>(dlsym(RTLD_DEFAULT, "gdk_window_get_frame_clock"));
    g.freeList = reinterpret_cast<decltype(g.freeList)>(dlsym(RTLD_DEFAULT, "g_list_free"));
    g.getData = reinterpret_cast<decltype(g.getData)>(dlsym(RTLD_DEFAULT, "g_object_get_data"));
    g.setData = reinterpret_cast<decltype(g.setData)>(dlsym(RTLD_DEFAULT, "g_object_set_data"));
    g.connect = reinterpret_cast<decltype(g.connect)>(dlsym(RTLD_DEFAULT, "g_signal_connect_data"));
    return g;
  }();
  if (!gtk.defaultScreen || !gtk.toplevels || !gtk.frameClock || !gtk.freeList || !gtk.getData ||
      !gtk.setData || !gtk.connect)
    return false;
  static const char kWatched[] = "zolm-test-frame-watched";
  static const char kInside[] = "zolm-test-inside-frame";
  void* screen = gtk.defaultScreen();
  if (screen == nullptr) return false;
  bool inside = false;
  SList* windows = gtk.toplevels(screen);
  for (SList* item = windows; item != nullptr; item = item->next) {
    void* clock = gtk.frameClock(item->data);
    if (clock == nullptr) continue;
    if (gtk.getData(clock, kWatched) == nullptr) {
      // Signal handlers: (clock, user data). The start of a frame is kept
      // as its time in ms (never 0), its end clears it.
      using Handler = void (*)(void*, void*);
      static const auto setData = reinterpret_cast<void (*)(void*, const char*, void*)>(
          dlsym(RTLD_DEFAULT, "g_object_set_data"));
      static const Handler started = [](void* frameClock, void*) {
        setData(frameClock, kInside, reinterpret_cast<void*>(static_cast<uintptr_t>(NowMs() | 1)));
      };
      static const Handler ended = [](void* frameClock, void*) {
        setData(frameClock, kInside, nullptr);
      };
      gtk.connect(clock, "flush-events", reinterpret_cast<void (*)()>(started), nullptr, nullptr, 0);
      gtk.connect(clock, "resume-events", reinterpret_cast<void (*)()>(ended), nullptr, nullptr, 0);
      gtk.setData(clock, kWatched, reinterpret_cast<void*>(1));
    }
    const auto since = reinterpret_cast<uintptr_t>(gtk.getData(clock, kInside));
    if (since != 0 && NowMs() - static_cast<long long>(since) < kFrameLimit) inside = true;
  }
  gtk.freeList(windows);
  return inside;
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
    if (gui_pump::PumpOnce()) {
      quiet = 0;
    } else if (gui_pump::InsideFrame()) {
      quiet = 0;  // its paint is due within a frame; the events come after
      gui_pump::WaitForX(1);
    } else {
      ++quiet;
    }
  }
  return true;
}

// The limit of a wait on work done beside the UI thread: a worker's notice
// or end, a folder the toolkit reads on threads of its own. On a busy
// machine such work takes many times its usual time, far past the default
// five seconds, so only a wait that fails should reach this; it is well
// below a case's own limit (gui_main.cpp), so that such a wait still fails
// with its own message rather than the case's.
inline constexpr std::chrono::seconds kWorkLimit{60};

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
