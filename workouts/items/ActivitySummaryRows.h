// A period's workouts summed per activity, without a window: one record per
// activity (in the order the activities first appear) with its count,
// duration, energy and a colour of its own, the totals of all of them, and
// the order of two records by a column of the summary list.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/records/Workout.h"
#include "platform/WinTypes.h"

class CZynDoc;

struct SACTIVITYINFO {
  std::int16_t nActivity = 0;
  std::string strName;
  int nCount = 0;
  int nDuration = 0;  // seconds
  int nCalories = 0;  // kcal
  COLORREF clr = 0;
};

inline constexpr int kActivityPaletteSize = 24;
// The rows' colours, used in turn.
COLORREF GetActivityPaletteColor(int index);

// Sums the workouts per activity into rows (cleared first) and totals; the
// names come from the document ("(Unknown)" without one).
void SumWorkoutsByActivity(CZynDoc* doc, const std::vector<CWorkout>& workouts,
                           std::vector<SACTIVITYINFO>& rows, SACTIVITYINFO& totals);

// Two records by column (0 name, 1 count, 2 duration, 3 energy; others
// equal); null (the "Total" row) sorts after any other in both directions.
// Below 0 when a comes first; reversed when not ascending.
int CompareActivitySummaryRows(const SACTIVITYINFO* a, const SACTIVITYINFO* b, int column,
                               bool ascending);

// The energy column's number: kcal, or kJ (x 4.184, rounded) with kJ.
unsigned GetActivitySummaryEnergy(int kcal, bool kilojoules);
