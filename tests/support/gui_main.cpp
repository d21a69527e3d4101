// main() of the GUI test programs: a temporary home is set before the
// toolkit starts, the toolkit starts once, LC_NUMERIC goes back to "C".
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>

#include <clocale>
#include <cstdlib>

#include "tests/support/TempHome.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::setenv("NO_AT_BRIDGE", "1", 1);
  if (::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();  // no display needed
  CTempHome home;  // the toolkit's own files go here, not to the real home
  wxApp::SetInstance(new wxApp());
  int wxArgc = 1;
  char* wxArgv[] = {argv[0], nullptr};
  if (!wxEntryStart(wxArgc, wxArgv)) return 2;
  wxTheApp->CallOnInit();
  std::setlocale(LC_NUMERIC, "C");
  int result = RUN_ALL_TESTS();
  wxTheApp->OnExit();
  wxEntryCleanup();
  return result;
}
