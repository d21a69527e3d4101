// The exercise history chart's points without a window: the point of one
// set (an exercise's average, maximum and volume in the exercise's unit, or
// an interval's time and recovery in minutes) and the walk over the sets
// stored before the given ones, newest first, up to ten points.
#pragma once

#include <vector>

#include "core/records/WorkoutSet.h"
#include "platform/Time.h"

class CZynDoc;

struct SSETDATA {
  CTime date;
  double value1 = 0, value2 = 0, value3 = 0, value4 = 0;
};

inline constexpr int kMaxHistoryPoints = 10;

// The point of a set; false for none (an exercise that is gone, a maximum
// of 0, an interval without time or recovery).
bool GetSetPoint(CZynDoc& doc, const CWorkoutSet& set, bool strength, SSETDATA& point);
// The points of the given sets (in their order), then those of the earlier
// sets of the same item that are not scratched, newest first, up to ten.
std::vector<SSETDATA> CollectSetHistory(CZynDoc& doc, const std::vector<CWorkoutSet>& templates, bool strength);
