// main() of the GUI test programs: a temporary home is set before the
// toolkit starts, the toolkit starts once, LC_NUMERIC goes back to "C".
// The X server may have served another program before this one (see
// own-display.sh): pointer, keys, buttons, lock modifiers and focus are put
// back the way a fresh server has them before the toolkit connects.
// ZOLM_GUI_TRACE=1 writes a timestamped line for each step to standard error.
// A warning or critical of the toolkit (GTK, GDK, GLib) fails the running
// case: it means a widget was laid out or used wrongly.
#include <glib.h>
#include <gtk/gtk.h>
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

#include "platform/Folders.h"
#include "platform/gui/ToolkitGL.h"
#include "platform/gui/WxAsserts.h"
#include "tests/support/MainThreadStack.h"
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

// Several cases run in one process (tests/support/GuiShards.cmake), so the
// test's own time limit no longer points at a case. A case that runs past
// two minutes (ZOLM_CASE_LIMIT_SECONDS gives another limit) ends the
// program, failed, with its name and the main thread's stack on standard
// error: whatever the main thread waits in, the watchdog's thread ends the
// process itself. One that stops the program (a sanitizer's report, an
// abort) is named the same way.
class CCaseWatchdog : public ::testing::EmptyTestEventListener {
 public:
  static constexpr std::chrono::seconds kLimit{120};
  // How long the main thread's stack may take to come; then the program
  // ends without it.
  static constexpr std::chrono::seconds kStackLimit{30};

  CCaseWatchdog() : m_limit(LimitFromEnvironment()), m_thread([this] { Watch(); }) {}
  ~CCaseWatchdog() override {
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_stop = true;
    }
    m_changed.notify_all();
    m_thread.join();
  }

  void OnTestStart(const ::testing::TestInfo& info) override {
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      SetRunning(info);
      m_deadline = std::chrono::steady_clock::now() + m_limit;
      m_armed = true;
    }
    m_changed.notify_all();
  }
  void OnTestEnd(const ::testing::TestInfo&) override {
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_armed = false;
      s_running[0] = '\0';
    }
    m_changed.notify_all();
  }

  // Says which case was running, if one was; safe in a signal handler.
  static void SayRunning() {
    if (s_running[0] == '\0') return;
    static const char kBefore[] = "gui_main: the program stopped during ";
    Write(kBefore, sizeof kBefore - 1);
    Write(s_running, std::strlen(s_running));
    Write("\n", 1);
  }

 private:
  static std::chrono::seconds LimitFromEnvironment() {
    const char* value = std::getenv("ZOLM_CASE_LIMIT_SECONDS");
    const long seconds = value != nullptr ? std::strtol(value, nullptr, 10) : 0;
    return seconds > 0 ? std::chrono::seconds(seconds) : kLimit;
  }
  static void Write(const char* text, size_t size) {
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, text, size);
  }
  static void SetRunning(const ::testing::TestInfo& info) {
    const std::string name = std::string(info.test_suite_name()) + "." + info.name();
    std::strncpy(s_running, name.c_str(), sizeof s_running - 1);
    s_running[sizeof s_running - 1] = '\0';
  }
  // Should naming the stack itself hang (the main thread stopped holding a
  // lock the naming needs), the program still ends, failed.
  static void OnStackHung(int) {
    static const char kMessage[] = "gui_main: the main thread's stack did not come in time\n";
    Write(kMessage, sizeof kMessage - 1);
    ::_exit(1);
  }
  void Watch() {
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_stop) {
      if (!m_armed) {
        m_changed.wait(lock);
      } else if (m_changed.wait_until(lock, m_deadline) == std::cv_status::timeout && m_armed &&
                 std::chrono::steady_clock::now() >= m_deadline) {
        const std::string hung = "gui_main: a case ran past its limit of " + std::to_string(m_limit.count()) +
                                 " s: " + s_running + "\n";
        Write(hung.data(), hung.size());
        std::signal(SIGALRM, OnStackHung);
        ::alarm(static_cast<unsigned>(kStackLimit.count() + 5));
        WriteMainThreadStack(kStackLimit);
        ::_exit(1);
      }
    }
  }

  static char s_running[512];
  const std::chrono::seconds m_limit;
  std::mutex m_mutex;
  std::condition_variable m_changed;
  std::chrono::steady_clock::time_point m_deadline;
  bool m_armed = false;
  bool m_stop = false;
  std::thread m_thread;
};
char CCaseWatchdog::s_running[512] = {};

void OnAbort(int signal) {
  CCaseWatchdog::SayRunning();
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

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

// What the desktop's absence makes the toolkit say under Xvfb: no session
// bus, no settings service, no accessibility bus, no OpenGL (the servers run
// without GLX, so the web view draws without it). Not the program's doing;
// nothing of the program's own is let through.
bool AboutTheDesktop(const char* domain, const char* message) {
  static const char* const kDesktop[] = {"D-Bus", "DBus", "dbus", "dconf", "accessibility bus",
                                         "AT-SPI", "atk-bridge", "org.a11y",
                                         "failed to initialize GL"};
  for (const char* text : {domain, message}) {
    if (text == nullptr) continue;
    for (const char* desktop : kDesktop)
      if (std::strstr(text, desktop) != nullptr) return true;
  }
  return false;
}

// Every log record of the toolkit and its libraries comes here: a warning or
// a critical fails the running case (or the program, between cases), then
// the record goes on to the standard writer.
GLogWriterOutput FailOnToolkitWarning(GLogLevelFlags level, const GLogField* fields,
                                      gsize count, gpointer data) {
  if ((level & (G_LOG_LEVEL_ERROR | G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING)) != 0) {
    const char* domain = nullptr;
    const char* message = nullptr;
    for (gsize i = 0; i < count; ++i) {
      if (std::strcmp(fields[i].key, "GLIB_DOMAIN") == 0 && fields[i].length < 0)
        domain = static_cast<const char*>(fields[i].value);
      else if (std::strcmp(fields[i].key, "MESSAGE") == 0 && fields[i].length < 0)
        message = static_cast<const char*>(fields[i].value);
    }
    if (!AboutTheDesktop(domain, message)) {
      ADD_FAILURE() << "toolkit " << ((level & G_LOG_LEVEL_WARNING) != 0 ? "warning" : "critical")
                    << (domain != nullptr ? " of " : "") << (domain != nullptr ? domain : "")
                    << ": " << (message != nullptr ? message : "(no message)");
    }
  }
  return g_log_writer_default(level, fields, count, data);
}

}  // namespace

// Present in a sanitized build: called before a sanitizer ends the program.
extern "C" void __sanitizer_set_death_callback(void (*callback)(void)) __attribute__((weak));

// A failed toolkit check: reported as a failure of the running case.
static void ReportToolkitCheck(const wxString& file, int line, const wxString& func,
                               const wxString& cond, const wxString& msg) {
  ADD_FAILURE() << "toolkit check failed at " << file.utf8_str() << ":" << line << " in "
                << func.utf8_str() << ": " << cond.utf8_str() << " " << msg.utf8_str();
}

int main(int argc, char** argv) {
  Trace("main");
  ::testing::InitGoogleTest(&argc, argv);
  ::setenv("NO_AT_BRIDGE", "1", 1);
  if (::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();  // no display needed
  if (Tracing()) ::testing::UnitTest::GetInstance()->listeners().Append(new CTraceCases);
  PrepareMainThreadStack();  // before the watchdog's thread may ask for it
  auto* watchdog = new CCaseWatchdog;
  ::testing::UnitTest::GetInstance()->listeners().Append(watchdog);
  if (__sanitizer_set_death_callback != nullptr)
    __sanitizer_set_death_callback(&CCaseWatchdog::SayRunning);
  std::signal(SIGABRT, OnAbort);
  CTempHome home;  // the toolkit's own files go here, not to the real home
  // GLib takes the data folder once, from this home, for the whole process:
  // the toolkit's list of recently used files (which the programs' recent
  // file lists add to) is written there after a case has ended, and a
  // folder that is missing gives a toolkit warning in whichever case runs next.
  MakeFolders(home.DataHome(), 0700);
  ::g_get_user_data_dir();
  // A failed toolkit check fails the case that made it, instead of opening the
  // toolkit's modal report, which would hold the case until the watchdog.
  wxSetAssertHandler(ReportToolkitCheck);
  AllowWideWindowIds();  // the program's command ids, as the programs allow them
  g_log_set_writer_func(FailOnToolkitWarning, nullptr, nullptr);
  ResetDisplay();
  Trace("display reset");
  wxApp::SetInstance(new wxApp());
  int wxArgc = 1;
  char* wxArgv[] = {argv[0], nullptr};
  {
    CToolkitStartWithoutGL noGL;  // as the programs start it
    if (!wxEntryStart(wxArgc, wxArgv)) return 2;
  }
  wxTheApp->CallOnInit();
  std::setlocale(LC_NUMERIC, "C");
  // The toolkit's list of recent files keeps the path it first takes: the
  // program's home, which lives as long as the program, not the home of the
  // case that first opens a file.
  gtk_recent_manager_get_default();
  // No style transitions: a button fading in its focus ring repaints on
  // every frame for a while after a window opens, which the idle checks
  // would take for a window that never stops painting.
  g_object_set(gtk_settings_get_default(), "gtk-enable-animations", FALSE, nullptr);
  Trace("toolkit started");
  int result = RUN_ALL_TESTS();
  Trace("cases ran");
  delete ::testing::UnitTest::GetInstance()->listeners().Release(watchdog);
  g_result = result;
  std::signal(SIGALRM, OnShutdownHung);
  ::alarm(30);
  wxTheApp->OnExit();
  wxEntryCleanup();
  Trace("toolkit ended");
  return result;
}
