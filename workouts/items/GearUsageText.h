// The texts of a gear's usage: the workout editor's line beside a chosen
// gear (mini HTML) and the gear manager's "Current" and "Remaining" cells.
// The usage itself comes from ComputeGearUsage (core/profile/GearUsage.h); these
// only add the initial usage, the edited workout and the lifespan.
//
// Distances are in the profile's unit (km or mi); durations in seconds,
// the initial usage and the lifespan of a duration gear in hours. Every
// "x 3600" and "lifespan - current" is made in 64 bits, so that any
// lifespan the editor accepts (up to 0x7FFFFFFF) gives the right text.
#pragma once

#include <cstdint>
#include <string>

class CTypedName;
class CWorkout;

// The editor's text for the gear beside workout `workout`, with `usage` the
// gear's usage up to the workout's date: the current value in navy and,
// with a lifespan, the remaining one in green (or "0" in red when used up).
// Empty when the gear starts after the workout or its record is no 28-byte
// gear.
void FormatGearUsageHtml(const CWorkout& workout, std::string& text, const CTypedName& gear,
                         float usage);

// The manager's cells of one gear whose usage up to now is `usage`.
struct SGearRowTexts {
  std::string current;
  std::string remaining;       // empty without a lifespan
  // Seconds, or whole distance units rounded up (any distance left counts);
  // at least 0, and 0 without a lifespan.
  std::int64_t remainingValue = 0;
};
SGearRowTexts MakeGearRowTexts(const CTypedName& gear, float usage);
