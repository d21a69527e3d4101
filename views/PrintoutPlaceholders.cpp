// Stand-ins for the workout and meal printouts until they are built: the
// page furniture and the notes print, the body is empty.
#include "core/Meal.h"
#include "core/MealItem.h"
#include "core/Workout.h"
#include "core/WorkoutSet.h"
#include "views/PrintHelper.h"

CWorkoutPrintHelper::CWorkoutPrintHelper(CZynDoc* pDoc) : CPrintHelper(pDoc) {}

void CWorkoutPrintHelper::PrintBody() {
  if (const CWorkout* workout = GetWorkout()) PrintNotes(-200, workout->Notes);
}

void CWorkoutPrintHelper::PrintExerciseTable(const std::vector<CWorkoutSet>&, int&) {}

void CWorkoutPrintHelper::PrintIntervalTable(const std::vector<CWorkoutSet>&, int&) {}

CMealPrintHelper::CMealPrintHelper(CZynDoc* pDoc) : CPrintHelper(pDoc) {}

void CMealPrintHelper::PrintBody() {
  if (const CMeal* meal = GetMeal()) PrintNotes(-200, meal->Notes);
}

std::string CMealPrintHelper::FormatItemLine(const CMealItem&, CPrintCanvas&) const { return {}; }
