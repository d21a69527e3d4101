// What the stand-ins of the report and chart windows remember, for tests.
#pragma once

#include <cstdint>
#include <vector>

class CQVBaseWnd;

// The times the workout-list hook was given for this report window, and how
// often its names were re-read.
const std::vector<std::int64_t>* GetPlaceholderWorkoutSelections(CQVBaseWnd* window);
int GetPlaceholderNameRefreshes(CQVBaseWnd* window);
