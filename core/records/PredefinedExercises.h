// The catalogue a new diary file starts with: 41 strength exercises (typed
// names of Type 3, Ids 20200-20240, with the muscles they train) and 20
// workout kinds (Type 4, Ids 20500-20519), and the hit rectangles of the
// muscle chart picture. CZynDoc::AddDefaultExercises and
// AddDefaultWorkoutTypes insert the rows (core/records/PredefinedExercises.cpp).
#pragma once

#include <cstdint>

#include "platform/WinTypes.h"

// One row of the built-in exercise table.
struct SEXERCISEDEF {
  const char* Name;
  std::int32_t Picture;     // resource id of the exercise's picture
  std::int32_t GroupCode;   // 0, 4, 8 or 12
  std::uint32_t MuscleMask; // bit i = g_muscleNames[i]
};

inline constexpr WORD kFirstPredefinedExerciseId = 20200;
inline constexpr int kPredefinedExerciseCount = 41;
inline constexpr WORD kFirstPredefinedWorkoutTypeId = 20500;
inline constexpr int kPredefinedWorkoutTypeCount = 20;

// Row i is the exercise with Id 20200 + i.
extern const SEXERCISEDEF g_predefinedExercises[kPredefinedExerciseCount];
// Entry i is the workout kind with Id 20500 + i.
extern const char* const g_predefinedWorkoutTypes[kPredefinedWorkoutTypeCount];

// 1 for Ids 20200-20240, else 0.
BOOL IsPredefinedExerciseId(int id);
// 1 and a copy of the row for a predefined Id; else 0 with row untouched.
BOOL GetPredefinedExercise(int id, SEXERCISEDEF& row);
// The muscle index of the first rectangle containing the point (left and
// top inclusive, right and bottom exclusive), in the chart's coordinates;
// -1 when none does.
int HitTestMuscleChart(int x, int y);
