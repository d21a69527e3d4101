/*
 * Keeps the one workout printer in a function-local static, made at first use, for registering and
 * fetching.
 */
#include "workouts/WorkoutServices.h"

namespace {

WorkoutPrinter& Printer() {
  static WorkoutPrinter printer;
  return printer;
}

}  // namespace

void RegisterWorkoutPrinter(WorkoutPrinter printer) { Printer() = std::move(printer); }

const WorkoutPrinter& GetWorkoutPrinter() { return Printer(); }
