// Stand-ins for the dialogs of later folders that the shell runs: every
// dialog is cancelled at once and leaves its out-parameters alone.
#include "platform/WinTypes.h"
#include "shell/BuiltInViews.h"
#include "shell/placeholders/DialogScripts.h"

SPlaceholderDialogScripts& PlaceholderDialogScripts() {
  static SPlaceholderDialogScripts scripts;
  return scripts;
}

void ClearPlaceholderDialogScripts() { PlaceholderDialogScripts() = SPlaceholderDialogScripts(); }

// Workouts.
int RunNewActivityDlg(wxWindow*, SActivityEditFields& fields) {
  auto& script = PlaceholderDialogScripts().newActivity;
  return script ? script(fields) : IDCANCEL;
}
int RunActivityOrganizerDlg(wxWindow*, CZynDoc*) { return IDCANCEL; }
int RunDeleteWorkoutDlg(wxWindow*, CZynDoc*, const CWorkout* workout, BOOL* deleteFiles) {
  auto& script = PlaceholderDialogScripts().deleteWorkout;
  return script ? script(workout, deleteFiles) : IDCANCEL;
}
int RunTrainingZonesDlg(wxWindow*, CZynDoc*) { return IDCANCEL; }
int RunBackToBackWorkoutDlg(wxWindow*, CZynDoc*, const CWorkout&, int*) { return IDCANCEL; }

// Diet, food and health.
int RunResultsDlg(wxWindow*) { return IDCANCEL; }

// Devices and file exchange.

// The importers store nothing and fail until the devices folder brings them.
BOOL LoadTcxFile(CGarminData& data, const std::string& path) {
  auto& script = PlaceholderDialogScripts().loadRuns;
  return script ? script(data, path, false) : FALSE;
}
BOOL LoadPolarXmlFile(CGarminData& data, const std::string& path) {
  auto& script = PlaceholderDialogScripts().loadRuns;
  return script ? script(data, path, true) : FALSE;
}
BOOL SaveGarminRunAsWorkout(CGarminData& data, int run, const SImportOptions& options,
                            CZynDoc*) {
  auto& script = PlaceholderDialogScripts().saveRun;
  return script ? script(data, run, options) : FALSE;
}
