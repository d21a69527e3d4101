// What the two-line workout list shows, without a window: a row's own data,
// the totals of the listed workouts, the texts of every cell and the order
// of two rows by a column. The list control paints these texts.
#pragma once

#include <cstdint>
#include <string>

#include "core/records/Workout.h"

class CZynDoc;

// One workout row: the list's own copy of the workout and the names it shows.
struct SWorkoutRow {
  CWorkout workout;
  std::string place;     // the course or location; "" without one
  std::string activity;  // the activity's name
  int image = -1;        // the activity's image; -1 draws no icon
};

// The totals row's sums over the listed workouts.
struct SWorkoutTotals {
  int count = 0;
  std::int64_t duration = 0;  // seconds
  int energy = 0;             // kcal
  float distance = 0;         // in the preferred unit (km or mi)

  // Adds (sign 1) or takes away (sign -1) one workout.
  void Add(const CWorkout& workout, int sign = 1);
};

// A cardio workout's distance as its row shows it (FormatShownDistance: the
// profile's unit system and decimals); "" for a strength workout or none.
std::string FormatWorkoutDistance(const CWorkout& workout);
// The totals' distance in the profile's unit (km or mi), named, as the
// Distance chart totals it; "" without distance.
std::string FormatWorkoutTotalDistance(const SWorkoutTotals& totals);

// The two lines of a cell; image: the weather picture of column 4 (-1 none).
struct SWorkoutCellText {
  std::string line1;
  std::string line2;
  int image = -1;
};

// Column count and the first custom-field column.
inline constexpr int kWorkoutListColumns = 12;
inline constexpr int kWorkoutListFirstCustomColumn = 8;
// Columns above this one are not sorted.
inline constexpr int kWorkoutListLastSortableColumn = 6;

// The headings and widths of the twelve columns.
const char* GetWorkoutListHeading(int column);
int GetWorkoutListColumnWidth(int column);

// The place name: "" when the workout has no course, the typed name's Name
// (type 5 for a strength workout, else 2) when it exists, else
// `missing` (the list adds "" and shows "(Unknown)" after a refresh).
std::string GetWorkoutPlaceName(CZynDoc& doc, const CWorkout& workout, const std::string& missing);
// Fills the activity name, image and place name of a row from its workout.
void FillWorkoutRowNames(CZynDoc& doc, SWorkoutRow& row, const std::string& missingPlace);

// The texts of a workout row's cell (columns 1-11; column 0's line 1 is the
// activity name). energyUnit: "cal" or "kJ".
SWorkoutCellText GetWorkoutCellText(CZynDoc& doc, const SWorkoutRow& row, int column,
                                    const std::string& energyUnit);
// The totals row's texts by column ("Total" in column 0).
SWorkoutCellText GetWorkoutTotalsText(const SWorkoutTotals& totals, int column,
                                      const std::string& energyUnit);
// "%d workout" below 2, else "%d workouts".
std::string FormatWorkoutCount(int count);

// Two rows by a sortable column (0-6): below 0 when a comes first in the
// direction; a row without data (the totals row) always sorts last.
int CompareWorkoutRows(const SWorkoutRow* a, const SWorkoutRow* b, int column, bool ascending);
