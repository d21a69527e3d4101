// Runs the toolkit's events in GUI tests until a condition holds.
#pragma once

#include <wx/app.h>
#include <wx/utils.h>

#include <chrono>
#include <functional>

// Runs the event loop until done() holds (true) or the limit has passed
// (false). The limit only bounds a failing wait: a passing one returns as
// soon as the condition holds.
inline bool PumpUntil(const std::function<bool()>& done,
                      std::chrono::milliseconds limit = std::chrono::seconds(5)) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    wxYield();
    wxMilliSleep(10);
  }
  return true;
}
