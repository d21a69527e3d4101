// The fixture of the core tests: the temporary home of ZolmTest, the
// application's key names set as the program sets them at start, and the
// trace log left closed afterwards.
#pragma once

#include "core/AppSettings.h"
#include "core/TraceLog.h"
#include "tests/support/TestEnv.h"

// The application's user key below HKEY_CURRENT_USER.
inline constexpr char kAppKey[] = "SOFTWARE\\Quorvel\\ZOLM";

class CoreTest : public ZolmTest {
 protected:
  void SetUp() override {
    ZolmTest::SetUp();
    SetAppRegistryNames("Quorvel", "ZOLM");
  }
  void TearDown() override {
    g_traceLog.Close();
    SetAppRegistryNames("", "");
    ZolmTest::TearDown();
  }
};
