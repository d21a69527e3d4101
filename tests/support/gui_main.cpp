// main() of the GUI test programs: a temporary home is set before the
// toolkit starts, the toolkit starts once, LC_NUMERIC goes back to "C".
// The X server may have served another program before this one (see
// own-display.sh): pointer, keys, buttons, lock modifiers and focus are put
// back the way a fresh server has them before the toolkit connects.
// ZOLM_GUI_TRACE=1 writes a timestamped line for each step to standard error.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <clocale>
#include <cstdio>
#include <cstdlib>

#include "platform/gui/WxAsserts.h"
#include "tests/support/TempHome.h"

namespace {

// The cases' result, for the shutdown watchdog.
volatile std::sig_atomic_t g_result = 1;

// Once the cases have run, the toolkit and the leak check shut down. Under
// heavy load that has been seen to hang now and then after every case had
// passed; the cases' result must not become a timeout then. The watchdog says
// so on standard error and ends the program with that result.
void OnShutdownHung(int) {
  static const char kMessage[] =
      "gui_main: shutdown did not finish within 30 s; ending with the cases' result\n";
  [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, kMessage, sizeof kMessage - 1);
  ::_exit(g_result);
}

bool Tracing() {
  static const bool on = [] {
    const char* value = std::getenv("ZOLM_GUI_TRACE");
    return value != nullptr && value[0] == '1';
  }();
  return on;
}

void Trace(const char* what, const char* detail = "") {
  if (!Tracing()) return;
  const double now = std::chrono::duration<double>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
  std::fprintf(stderr, "gui-trace %.6f gui_main: %s%s\n", now, what, detail);
}

// Each case's start and end in the trace.
class CTraceCases : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo& info) override { Trace("case start ", info.name()); }
  void OnTestEnd(const ::testing::TestInfo& info) override { Trace("case end ", info.name()); }
};

// What a program before this one may have left on the server: keys or
// buttons held down (a case that failed between press and release), Caps or
// Num Lock on, the pointer somewhere over the screen, the focus on a window
// of its own. A fresh server has none of it: nothing pressed, no lock, the
// pointer in the middle of the screen, the focus following the pointer.
void ResetDisplay() {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return;  // the toolkit reports it
  const Window root = DefaultRootWindow(display);
  int unused = 0;
  if (XTestQueryExtension(display, &unused, &unused, &unused, &unused)) {
    char keys[32] = {};
    XQueryKeymap(display, keys);
    for (int code = 8; code < 256; ++code)
      if (keys[code / 8] & (1 << (code % 8))) XTestFakeKeyEvent(display, code, False, CurrentTime);
    Window rootReturn = 0, child = 0;
    int x = 0, y = 0, wx = 0, wy = 0;
    unsigned int mask = 0;
    XQueryPointer(display, root, &rootReturn, &child, &x, &y, &wx, &wy, &mask);
    const unsigned int buttonMasks[] = {Button1Mask, Button2Mask, Button3Mask, Button4Mask, Button5Mask};
    for (unsigned int button = 1; button <= 5; ++button)
      if (mask & buttonMasks[button - 1]) XTestFakeButtonEvent(display, button, False, CurrentTime);
  }
  int major = XkbMajorVersion, minor = XkbMinorVersion;
  if (XkbQueryExtension(display, &unused, &unused, &unused, &major, &minor)) {
    XkbLockModifiers(display, XkbUseCoreKbd, 0xff, 0);
    XkbLatchModifiers(display, XkbUseCoreKbd, 0xff, 0);
    XkbLockGroup(display, XkbUseCoreKbd, 0);
  }
  const Screen* screen = DefaultScreenOfDisplay(display);
  XWarpPointer(display, None, root, 0, 0, 0, 0, WidthOfScreen(screen) / 2, HeightOfScreen(screen) / 2);
  XSetInputFocus(display, PointerRoot, RevertToPointerRoot, CurrentTime);
  XSync(display, False);
  XCloseDisplay(display);
}

}  // namespace

int main(int argc, char** argv) {
  Trace("main");
  ::testing::InitGoogleTest(&argc, argv);
  ::setenv("NO_AT_BRIDGE", "1", 1);
  if (::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();  // no display needed
  if (Tracing()) ::testing::UnitTest::GetInstance()->listeners().Append(new CTraceCases);
  CTempHome home;  // the toolkit's own files go here, not to the real home
  AllowWideWindowIds();  // the program's command ids, as the programs allow them
  ResetDisplay();
  Trace("display reset");
  wxApp::SetInstance(new wxApp());
  int wxArgc = 1;
  char* wxArgv[] = {argv[0], nullptr};
  if (!wxEntryStart(wxArgc, wxArgv)) return 2;
  wxTheApp->CallOnInit();
  std::setlocale(LC_NUMERIC, "C");
  Trace("toolkit started");
  int result = RUN_ALL_TESTS();
  Trace("cases ran");
  g_result = result;
  std::signal(SIGALRM, OnShutdownHung);
  ::alarm(30);
  wxTheApp->OnExit();
  wxEntryCleanup();
  Trace("toolkit ended");
  return result;
}
