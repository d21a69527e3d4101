// The monitor's exercise sets in text ("Exercises.ini" in the profile's data
// folder), their one-line description, and the checks of their values.
#pragma once

#include <functional>
#include <string>

#include "platform/HrmCom.h"

// Zeroes the sets (sizes set), then reads the file; false when it cannot be
// opened. Sections of a number outside 1-5 are skipped, names cut to 7
// characters.
bool ReadExerciseSetsFile(const std::string& path, SHRMEXERCISESET (&sets)[SHRMEXERCISESET::kCount]);
// "[Exercises]", "SetInUse=count", then sets 1..count; replaced atomically.
bool WriteExerciseSetsFile(const std::string& path,
                           const SHRMEXERCISESET (&sets)[SHRMEXERCISESET::kCount], int count);

// "Exercises.ini" in the current profile's data folder, over g_hrmState.
std::string GetExercisesIniPath();
bool LoadExercisesIni();
bool SaveExercisesIni(int count);

// The name the lists show for set `number` (1-5): its own, or "Set 3" for a
// set without one (a monitor's or a mirror's empty slot), so that no row
// or choice is blank.
std::string ExerciseSetShownName(const SHRMEXERCISESET& set, int number);

// The list's description of a set.
std::string FormatExerciseSetSummary(const SHRMEXERCISESET& set);

// The control a check puts the focus on; selectText: also select its text
// and scroll it into view.
using HrmFocusControl = std::function<void(bool selectText)>;

// Each answers true for an acceptable value; otherwise it shows its message
// (OK button), focuses the control and answers false.
bool ValidateExerciseDuration(int seconds, const HrmFocusControl& control);
bool ValidateHeartRateLimit(int bpm, const HrmFocusControl& control);
bool ValidateHeartRateLimits(int lower, int upper, const HrmFocusControl& lowerControl,
                             const HrmFocusControl& upperControl);
bool ValidateTimer(int timer, int seconds, const HrmFocusControl& control);
bool ValidateDistance(int tenths, const HrmFocusControl& control);
bool ValidateIntervalCount(int count, const HrmFocusControl& control);
