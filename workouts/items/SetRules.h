// The set editors' rules that need no window: the effort scale shared by the
// exercise and interval editors and where a set keeps its effort, and the
// time fields' spans (a span shown as a time of day, read back).
#pragma once

#include <cstdint>
#include <string>

#include "platform/WinTypes.h"

struct SEffortLevel {
  const char* text;
  int value;
};
// "" 0, "Maximum" 18 ... "Nothing at all" 6, in list order.
inline constexpr SEffortLevel kEffortScale[] = {
    {"", 0},         {"Maximum", 18},         {"Very, very strong", 17}, {"Very strong", 14},
    {"Strong", 12},  {"Somewhat strong", 11}, {"Moderate", 10},          {"Weak", 9},
    {"Very weak", 8}, {"Nothing at all", 6},
};
inline constexpr int kEffortLevelCount = sizeof kEffortScale / sizeof kEffortScale[0];

// Bits 16-20 of Field_Int_2.
int GetSetEffort(LONG fieldInt2);
LONG SetSetEffort(LONG fieldInt2, int effort);
// The list index of an effort value (0, the empty entry, when none matches).
int EffortIndexOf(int effort);

// A time field holds a time of day: a span shows as h:mm:ss of
// (span / 3600) mod 24, (span / 60) mod 60, span mod 60.
std::int64_t SpanAsTimeOfDay(std::int64_t seconds);
