#include "app/Features.h"

#include "devices/gui/DeviceFeatures.h"
#include "diet/gui/DietFeatures.h"
#include "diet/health/HealthFeatures.h"
#include "views/ViewFeatures.h"
#include "workouts/WorkoutFeatures.h"

void RegisterAllFeatures(CFeatureTable& table) {
  RegisterViewFeatures(table);
  RegisterWorkoutFeatures(table);
  RegisterDietFeatures(table);
  RegisterHealthFeatures(table);
  RegisterDeviceFeatures(table);
}
