// Values the application object reads at start and the main window uses
// later: one instance for the whole run.
#pragma once

#include <cstdint>

#include "platform/WinTypes.h"

struct SAppValues {
  // Version of the common-controls library (major << 16 | minor).
  DWORD comCtlVersion = 0;
  // Program version under which the diary last ran: 256 when unknown, 0
  // when no profile was stored (the document then treats the file as new).
  DWORD previousVersion = 256;
  // End of the previous run (seconds since 1970, UTC); 0 when the program
  // never ran for this user.
  std::int32_t lastRunTime = 0;
  // --exit-when-shown: close the diary normally once the main window shows
  // the Summary view (start-up timing).
  bool exitWhenShown = false;
};

// The values of this run.
SAppValues& GetAppValues();
