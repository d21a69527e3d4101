// The Activity Organizer's routine export and import (entries of the shell's
// feature table, since the workout dialogs cannot reach this folder).
#include "devices/gui/DeviceFeatures.h"
#include "devices/gui/ExchangeOperations.h"

int ExportActivityRoutine(CZynDoc& document, const CWorkout& routine, wxWindow* parent,
                          const std::vector<CWorkoutSet>& sets) {
  return ExportRoutine(document, routine, parent, sets);
}

int ImportActivityRoutine(CZynDoc& document, CTypedName& activity, wxWindow* parent) {
  return ImportRoutine(document, activity, parent);
}
