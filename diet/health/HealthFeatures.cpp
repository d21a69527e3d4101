#include "diet/health/HealthFeatures.h"

void RegisterHealthFeatures(CFeatureTable& table) {
  // The health record editor's two forms, picked by the slots' types.
  table.runNewHealthDlg = &RunDailyHealthDlg;
  table.runHealthDlg = &RunDailyHealthDlg;
  table.runDietWizard = &RunDietWizard;
  table.runWelcomeWizard = &RunWelcomeWizard;
  table.createBMIChart = &CreateBMIChart;
}
