// Printing a workout, which the workout editor and the workouts report ask
// of the views folder (workouts/ may not include it): the views register the
// printer. The route maps, the GPX file and the routine export, which live in
// devices/gui, the editor reaches through the shell's feature table.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/WinTypes.h"
#include "workouts/items/GpbxRoute.h"

class CWorkout;
class CWorkoutSet;
class CZynDoc;
class wxWindow;

// Printing a workout: the printer the program registers at start-up prints
// the record as edited and, when given, its sets in row order. While none is
// registered the editor's "&Print" stays disabled. An empty printer clears.
using WorkoutPrinter = std::function<void(wxWindow* parent, CZynDoc& document, const CWorkout& workout,
                                          const std::vector<CWorkoutSet>* sets)>;
void RegisterWorkoutPrinter(WorkoutPrinter printer);
const WorkoutPrinter& GetWorkoutPrinter();
