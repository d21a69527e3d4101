/*
 * Sets up the home first and the responder second; the service pointer is cleared before the
 * responder is destroyed.
 */
#include "tests/support/TestEnv.h"

#include "platform/Clock.h"
#include "platform/Launcher.h"

void ZolmTest::SetUp() {
  home_ = std::make_unique<CTempHome>();
  ui_ = std::make_unique<CTestUi>();
  SetUiService(ui_.get());
  ResetClock();
}

void ZolmTest::TearDown() {
  SetUiService(nullptr);
  SetLaunchHookForTest({});
  ResetClock();
  ui_.reset();
  home_.reset();
}
