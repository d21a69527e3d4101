#include "shell/frame/FeatureTable.h"

#include <wx/debug.h>
#include <wx/string.h>

#include <cstdio>
#include <iterator>
#include <utility>

#include "core/system/TraceLog.h"

namespace {

// Every slot is a function pointer of the same size: the list below names
// each one, and this fails to compile when a slot is added without it.
constexpr std::size_t kSlotCount = 55;
static_assert(sizeof(SFeatureSlots) == kSlotCount * sizeof(void (*)()),
              "every slot of the feature table is listed in EmptySlots");

}  // namespace

CFeatureTable& Features() {
  static CFeatureTable table;
  return table;
}

std::vector<std::string> CFeatureTable::EmptySlots() const {
  const std::pair<const char*, bool> slots[] = {
      {"CreateQVSummary", createQVSummary != nullptr},
      {"CreateQVJournal", createQVJournal != nullptr},
      {"CreateQVCalendar", createQVCalendar != nullptr},
      {"CreateQVReportListWnd", createQVReportListWnd != nullptr},
      {"CreateQVGraphListWnd", createQVGraphListWnd != nullptr},
      {"CreateQVActivityWnd", createQVActivityWnd != nullptr},
      {"CreateQVHealthListWnd", createQVHealthListWnd != nullptr},
      {"CreateQVMealListWnd", createQVMealListWnd != nullptr},
      {"CreateQVGraphWnd", createQVGraphWnd != nullptr},
      {"SelectWorkoutAt", selectWorkoutAt != nullptr},
      {"RefreshWorkoutNames", refreshWorkoutNames != nullptr},
      {"JournalGetDate", journalGetDate != nullptr},
      {"JournalSetDate", journalSetDate != nullptr},
      {"CalendarGetSelectedDate", calendarGetSelectedDate != nullptr},
      {"RunNewActivityDlg", runNewActivityDlg != nullptr},
      {"RunChooseActivityDlg", runChooseActivityDlg != nullptr},
      {"RunActivityOrganizerDlg", runActivityOrganizerDlg != nullptr},
      {"RunDailyWorkoutDlg (runNewWorkoutDlg)", runNewWorkoutDlg != nullptr},
      {"RunDailyWorkoutDlg (runWorkoutDlg)", runWorkoutDlg != nullptr},
      {"RunDailyWorkoutDlg (runWorkoutWithSetsDlg)", runWorkoutWithSetsDlg != nullptr},
      {"RunDeleteWorkoutDlg", runDeleteWorkoutDlg != nullptr},
      {"RunTrainingZonesDlg", runTrainingZonesDlg != nullptr},
      {"RunGoalsDlg", runGoalsDlg != nullptr},
      {"RunTrackableGearsDlg", runTrackableGearsDlg != nullptr},
      {"RunPersonalBestDlg", runPersonalBestDlg != nullptr},
      {"CreateActivityListCtrl", createActivityListCtrl != nullptr},
      {"RunDailyMealDlg (runNewMealDlg)", runNewMealDlg != nullptr},
      {"RunDailyMealDlg (runMealDlg)", runMealDlg != nullptr},
      {"RunDietDlg", runDietDlg != nullptr},
      {"RunResultsDlg", runResultsDlg != nullptr},
      {"RunFoodOrganizerDlg", runFoodOrganizerDlg != nullptr},
      {"RunDailyHealthDlg (runNewHealthDlg)", runNewHealthDlg != nullptr},
      {"RunDailyHealthDlg (runHealthDlg)", runHealthDlg != nullptr},
      {"RunDietWizard", runDietWizard != nullptr},
      {"RunWelcomeWizard", runWelcomeWizard != nullptr},
      {"CreateBMIChart", createBMIChart != nullptr},
      {"RunHrmPropertySheet", runHrmPropertySheet != nullptr},
      {"CloseMonitorConnection", closeMonitorConnection != nullptr},
      {"WaitForSonicLinkData", waitForSonicLinkData != nullptr},
      {"RunGarminPropertySheet", runGarminPropertySheet != nullptr},
      {"RunExportDlg", runExportDlg != nullptr},
      {"RunImportWizard", runImportWizard != nullptr},
      {"RunHrb2HrmDialog", runHrb2HrmDialog != nullptr},
      {"ExportFoodCategory", exportFoodCategory != nullptr},
      {"ImportFoodCategory", importFoodCategory != nullptr},
      {"ExportActivityRoutine", exportActivityRoutine != nullptr},
      {"ImportActivityRoutine", importActivityRoutine != nullptr},
      {"ImportHrmFileAsWorkout", importHrmFileAsWorkout != nullptr},
      {"SaveGarminRunAsWorkout", saveGarminRunAsWorkout != nullptr},
      {"RemoveInterruptedImportFiles", removeInterruptedImportFiles != nullptr},
      {"ShowWorkoutGpsMap", showWorkoutGpsMap != nullptr},
      {"RunGarminViewDlg", runGarminViewDlg != nullptr},
      {"WriteRouteMapHtml", writeRouteMapHtml != nullptr},
      {"WriteRouteGpxFile", writeRouteGpxFile != nullptr},
      {"ExportWorkoutRoutine", exportWorkoutRoutine != nullptr},
  };
  static_assert(std::size(slots) == kSlotCount);
  std::vector<std::string> empty;
  for (const auto& [name, filled] : slots) {
    if (!filled) empty.emplace_back(name);
  }
  return empty;
}

void CFeatureTable::ReportEmptySlot(const char* entry) {
  g_traceLog.Trace("No feature registered for %s\r\n", entry);
  std::fprintf(stderr, "zolm: no feature registered for %s\n", entry);
  wxFAIL_MSG(wxString::Format("no feature registered for %s", entry));
}
