// Stand-ins for the dialogs of later folders that the shell runs: the
// welcome wizard is a one-page name prompt, every other dialog is cancelled
// at once and leaves its out-parameters alone.
#include "platform/WinTypes.h"
#include "shell/BuiltInViews.h"
#include "shell/placeholders/WelcomeWizard.h"

int RunWelcomeWizard(wxWindow* parent, bool firstRun, bool* handheldSync) {
  CWelcomeWizard wizard(parent);
  wizard.m_bFirstRun = firstRun;
  const int result = wizard.ShowModal();
  if (handheldSync) *handheldSync = result == kWizardFinish && wizard.m_bHandheldSync;
  return result;
}


// Workouts.
int RunNewActivityDlg(wxWindow*, SActivityEditFields&) { return IDCANCEL; }
int RunChooseActivityDlg(wxWindow*, CZynDoc*, std::int16_t*) { return IDCANCEL; }
int RunActivityOrganizerDlg(wxWindow*, CZynDoc*) { return IDCANCEL; }
int RunDailyWorkoutDlg(wxWindow*, const CTime&, std::int16_t, std::int16_t*) { return IDCANCEL; }
int RunDailyWorkoutDlg(wxWindow*, const CWorkout&, BOOL) { return IDCANCEL; }
int RunDailyWorkoutDlg(wxWindow*, const CWorkout&, std::vector<CWorkoutSet>*, BOOL) {
  return IDCANCEL;
}
int RunDeleteWorkoutDlg(wxWindow*, CZynDoc*, const CWorkout*, BOOL*) { return IDCANCEL; }
int RunTrainingZonesDlg(wxWindow*, CZynDoc*) { return IDCANCEL; }
int RunGoalsDlg(wxWindow*, CZynDoc*) { return IDCANCEL; }
int RunTrackableGearsDlg(wxWindow*, CZynDoc*) { return IDCANCEL; }
int RunPersonalBestDlg(wxWindow*) { return IDCANCEL; }

// Diet, food and health.
int RunDailyMealDlg(wxWindow*, const CTime&) { return IDCANCEL; }
int RunDailyMealDlg(wxWindow*, const CMeal&) { return IDCANCEL; }
int RunDailyHealthDlg(wxWindow*, const CTime&) { return IDCANCEL; }
int RunDailyHealthDlg(wxWindow*, const CHealth&) { return IDCANCEL; }
int RunDietDlg(wxWindow*) { return IDCANCEL; }
int RunDietWizard(wxWindow*) { return IDCANCEL; }
int RunResultsDlg(wxWindow*) { return IDCANCEL; }
int RunFoodOrganizerDlg(wxWindow*) { return IDCANCEL; }

// Devices and file exchange.
int RunHrmPropertySheet(wxWindow*, int, const std::vector<HrmPage>&, CZynDoc*) { return IDCANCEL; }
int RunGarminPropertySheet(wxWindow*) { return IDCANCEL; }
int RunExportDlg(wxWindow*, CZynDoc*) { return IDCANCEL; }
int RunImportWizard(wxWindow*, CZynDoc*, std::int16_t*, int*) { return IDCANCEL; }
int RunHrb2HrmDialog(wxWindow*, std::string&, BOOL*, std::vector<std::string>*) {
  return IDCANCEL;
}
