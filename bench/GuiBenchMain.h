// The main of a benchmark that draws: it needs a display and the toolkit
// started, with the temporary home of the tests. Without a display it says
// so and measures nothing (status 0, so `make bench` goes on).
#pragma once

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/init.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "bench/RatioMain.h"
#include "tests/support/TempHome.h"

// Runs the benchmarks of this program; `setUp` runs once the toolkit has
// started and `tearDown` before it stops (either may be empty). The ratios
// are printed after the table as RunBenchmarksWithRatios does.
inline int RunGuiBenchmarks(int argc, char** argv, const char* name,
                            const std::function<void()>& setUp = {},
                            const std::function<void()>& tearDown = {},
                            std::vector<SBenchRatio> ratios = {}) {
  benchmark::Initialize(&argc, argv);
  if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
    std::printf("%s: no display, nothing measured (run it under xvfb-run -a)\n", name);
    return 0;
  }
  CTempHome home;  // the toolkit's own files go here, not to the real home
  ::setenv("NO_AT_BRIDGE", "1", 1);
  wxApp::SetInstance(new wxApp());
  int wxArgc = 1;
  char* wxArgv[] = {argv[0], nullptr};
  if (!wxEntryStart(wxArgc, wxArgv)) {
    std::printf("%s: the toolkit did not start, nothing measured\n", name);
    return 0;
  }
  wxTheApp->CallOnInit();
  std::setlocale(LC_NUMERIC, "C");
  if (setUp) setUp();
  CRatioReporter reporter(std::move(ratios));
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  if (tearDown) tearDown();
  wxTheApp->OnExit();
  wxEntryCleanup();
  return 0;
}
