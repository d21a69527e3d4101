// The workout filter the chart series builder applies: the advanced workout
// filter of the workouts subsystem (core/AdvFilter.h).
//
// SEAM (until the advanced filter lands on this branch): without
// core/AdvFilter.h, a stand-in with the same names keeps only the activity
// filter, so the builder builds and its tests run; the real filter replaces
// it unchanged when core/AdvFilter.h is there.
#pragma once

#if __has_include("core/AdvFilter.h")
#include "core/AdvFilter.h"
#else
#include "core/Workout.h"
#include "core/ZynDoc.h"

struct SADVFILTER {
  int bMatchAll = 1;
  int bOnlyWithValues = 1;
  int bIgnoreActivityFilter = 0;
  int nConditions = 0;
};

inline int MatchWorkoutFilter(CZynDoc* doc, const CWorkout& workout, const SADVFILTER& filter) {
  if (filter.bIgnoreActivityFilter || !doc) return 1;
  return doc->IsActivityInFilter(workout.Activity) ? 1 : 0;
}
#endif
