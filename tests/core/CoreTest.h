// The fixture of the core tests: the temporary home of ZolmTest, the
// application's key names set as the program sets them at start, and the
// trace log left closed afterwards.
#pragma once

#include <unistd.h>

#include <string>

#include "core/system/AppSettings.h"
#include "core/system/TraceLog.h"
#include "tests/support/TempHome.h"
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

  // Opens the trace log on a file of the temporary home (emptied first).
  void StartTrace() {
    tracePath_ = home().Root() + "/trace.txt";
    ::unlink(tracePath_.c_str());
    g_traceLog.Close();
    ASSERT_EQ(0, WriteRegistryString(tracePath_, kAppKey, HKEY_CURRENT_USER, "TraceFile"));
    g_traceLog.Open(true);
    ASSERT_TRUE(g_traceLog.IsOpen());
  }
  // What the trace log holds so far.
  std::string TraceText() const { return ReadWholeFile(tracePath_); }
  // Empties the trace file (the log keeps appending to it).
  void ClearTrace() { (void)::truncate(tracePath_.c_str(), 0); }

 private:
  std::string tracePath_;
};
