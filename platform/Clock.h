// The clock behind "now". Tests set it; the program reads the system clock.
#pragma once

#include <cstdint>

// Seconds since 1970 (UTC): the set time when one is set, else the system's.
std::int64_t ClockNow();
// Sets the time "now" answers; it stands still until set again or reset.
void SetClockForTest(std::int64_t secondsSince1970);
void ResetClock();
