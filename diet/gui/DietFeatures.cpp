#include "diet/gui/DietFeatures.h"

void RegisterDietFeatures(CFeatureTable& table) {
  // The meal editor's two forms, picked by the slots' types.
  table.runNewMealDlg = &RunDailyMealDlg;
  table.runMealDlg = &RunDailyMealDlg;
  table.runDietDlg = &RunDietDlg;
  table.runResultsDlg = &RunResultsDlg;
  table.runFoodOrganizerDlg = &RunFoodOrganizerDlg;
}
