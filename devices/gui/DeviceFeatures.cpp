#include "devices/gui/DeviceFeatures.h"

#include "devices/gui/ImportedFile.h"
#include "devices/gui/TemporaryExercises.h"

namespace {

// Once a profile is current at the start: what imports cut short left in
// its folders, and the exercises a killed diary left for the viewer.
void RemoveLeftovers(CZynDoc& document) {
  RemoveInterruptedImportFiles(document);
  RemoveTemporaryExercisesLeftBehind();
}

}  // namespace

void RegisterDeviceFeatures(CFeatureTable& table) {
  table.runHrmPropertySheet = &RunHrmPropertySheet;
  table.closeMonitorConnection = &CloseMonitorConnection;
  table.waitForSonicLinkData = &WaitForSonicLinkData;
  table.runGarminPropertySheet = &RunGarminPropertySheet;
  table.runExportDlg = &RunExportDlg;
  table.runImportWizard = &RunImportWizard;
  table.runHrb2HrmDialog = &RunHrb2HrmDialog;
  table.exportFoodCategory = &ExportFoodCategory;
  table.importFoodCategory = &ImportFoodCategory;
  table.exportActivityRoutine = &ExportActivityRoutine;
  table.importActivityRoutine = &ImportActivityRoutine;
  table.importHrmFileAsWorkout = &ImportHrmFileAsWorkout;
  table.saveGarminRunAsWorkout = &SaveGarminRunAsWorkout;
  table.removeInterruptedImportFiles = &RemoveLeftovers;
  table.showWorkoutGpsMap = &ShowWorkoutGpsMap;
  table.runGarminViewDlg = &RunGarminViewDlg;
  // The route forms, not the overloads over a run's samples (devices/RouteMapPage.h).
  table.writeRouteMapHtml = &WriteRouteMapHtml;
  table.writeRouteGpxFile = &WriteRouteGpxFile;
  table.exportWorkoutRoutine = &ExportWorkoutRoutine;
}
