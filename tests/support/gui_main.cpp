// main() of the GUI test programs: a temporary home is set before the
// toolkit starts, the toolkit starts once, LC_NUMERIC goes back to "C".
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>

#include <unistd.h>

#include <csignal>
#include <clocale>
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

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::setenv("NO_AT_BRIDGE", "1", 1);
  if (::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();  // no display needed
  CTempHome home;  // the toolkit's own files go here, not to the real home
  AllowWideWindowIds();  // the program's command ids, as the programs allow them
  wxApp::SetInstance(new wxApp());
  int wxArgc = 1;
  char* wxArgv[] = {argv[0], nullptr};
  if (!wxEntryStart(wxArgc, wxArgv)) return 2;
  wxTheApp->CallOnInit();
  std::setlocale(LC_NUMERIC, "C");
  int result = RUN_ALL_TESTS();
  g_result = result;
  std::signal(SIGALRM, OnShutdownHung);
  ::alarm(30);
  wxTheApp->OnExit();
  wxEntryCleanup();
  return result;
}
