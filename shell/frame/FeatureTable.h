// How the shell reaches the windowed feature folders (views, workouts,
// diet/gui, diet/health, devices/gui) without linking them: a table with one
// slot per entry point the frame and the shell's dialogs use. Each feature
// folder fills its own slots in its Register*Features function; the program
// (app/) fills every slot before the main window is made, and so do the
// tests and tools that make views or the frame without the program.
//
// A view's entry makes the view (its window not yet created) and returns it
// as a CQVBaseWnd the caller owns through its CQuickView; a dialog's entry
// runs the dialog modally and returns its result (IDOK, IDCANCEL, or
// kWizardFinish for a wizard). Calling an entry whose slot is empty reports
// it (a toolkit check and the trace log) and returns a safe result: no
// window, IDCANCEL, FALSE or an empty date; the exchange entries, whose
// results count above 0 as written and 0 as cancelled, give -1, "failed",
// which their callers report.
//
// Also here are the types that the shell and the feature folders share
// through those entries (the BMI chart's and the activity list's
// interfaces, the activity editor's fields, the import options).
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/WinTypes.h"
#include "platform/Time.h"

class CQVBaseWnd;
class CZynDoc;
class CTypedName;
class CPNDatePickerWnd;
class CPNJournalCurViewDlg;
class CPNCalendarCurViewDlg;
class CPNReportCurViewDlg;
class CPNGraphCurViewDlg;
struct SREPORTINFO;
struct SCHARTINFO;
class CPeriod;
class CWorkout;
class CWorkoutSet;
class CMeal;
class CHealth;
class CHrmFile;
class CGarminData;
struct SGpbxRoute;
class wxWindow;

// The result of a wizard that ended with Finish.
inline constexpr int kWizardFinish = 12325;

// The BMI chart of the calculators dialog and the diet wizard: a child
// window showing the weight categories for a height, with a marker.
class IBMIChart {
 public:
  virtual ~IBMIChart() = default;
  // The window itself (owned by its parent window).
  virtual wxWindow* GetWindow() = 0;
  // 1: the weights are in kilograms, 0: in pounds. Set before the values.
  virtual void SetMetric(bool metric) = 0;
  // The weight in the display unit and the height in metres.
  virtual void SetWeightAndHeight(float weight, float heightMetres) = 0;
  // The marked weight, in the display unit; repaints.
  virtual void SetMarkerWeight(float weight) = 0;
};

// The activity editor's fields, which its openers fill before it runs and
// read after IDOK.
struct SActivityEditFields {
  CZynDoc* document = nullptr;
  std::string name;
  DWORD flags = 0;                 // bit 0: the activity kind
  COLORREF iconColor = 0xFF0000;
  std::int16_t typedNameId = 0;    // 0 for a new activity
  float energyFactor = 0.0f;
};

// The activity list of the Add dialog (the workouts folder's list): one
// row per activity, item data = the activity id in the low word (negative
// for a custom activity, so bit 15 marks one) and in the high word 1 for
// "Strength Training" or a custom activity's Name_Flags. A double click on
// a row sends wxEVT_LIST_ITEM_ACTIVATED from the window.
class IActivityList {
 public:
  virtual ~IActivityList() = default;
  // The window itself (owned by its parent window).
  virtual wxWindow* GetWindow() = 0;
  // TRUE lists every activity, FALSE only those in the activity filter;
  // LoadActivities applies it.
  virtual void SetShowAll(BOOL showAll) = 0;
  // Refills the whole list.
  virtual void LoadActivities() = 0;
  // Inserts a custom activity in its sorted place; its row, -1 when not shown.
  virtual int AddCustomActivity(const CTypedName& activity) = 0;
  // Rewrites a row from the edited custom activity; the row.
  virtual int UpdateActivityItem(const CTypedName& activity, int row) = 0;
  // Selects and focuses the row alone.
  virtual void SelectItem(int row) = 0;
  // Moves the row to the top of the recently-used block.
  virtual int CacheItem(int row) = 0;
  virtual int GetSelectedRow() const = 0;
  virtual int GetRowCount() const = 0;
  virtual DWORD GetRowData(int row) const = 0;
  virtual std::string GetRowText(int row) const = 0;
  virtual void DeleteRow(int row) = 0;
};

// The heart-rate monitor wizard's modes and pages.
inline constexpr int kHrmModeGeneralSettings = 1;
inline constexpr int kHrmModeExerciseSets = 2;
inline constexpr int kHrmModeDownload = 4;
enum class HrmPage { SingleExercise, MultiExercise, GeneralSettings, ExerciseSettings };

// The options every imported exercise file is handed with.
struct SImportOptions {
  int several = 0;            // 1: one of several files
  std::int16_t activity = 0;  // the wizard's activity; 0 asks per workout
  int noReview = 1;           // 1: the workouts are stored without review
};

// The slots. Dialog entries take their class's constructor arguments after
// the parent window, and out-parameters (may be null) for what the caller
// reads afterwards; an out-parameter is left as it was unless the dialog
// ends with IDOK (Finish for a wizard). Every slot is a plain function
// pointer, so that the table can tell which are empty.
struct SFeatureSlots {
  // --- Views (views/). ---
  // The summary dashboard (view kind 0).
  CQVBaseWnd* (*createQVSummary)(CZynDoc* document) = nullptr;
  // The day journal (kind 9), with its option panel and the navigator's date
  // picker.
  CQVBaseWnd* (*createQVJournal)(CZynDoc* document, CPNJournalCurViewDlg* panel,
                                 CPNDatePickerWnd* datePicker) = nullptr;
  // The calendar (kind 3), with its option panel.
  CQVBaseWnd* (*createQVCalendar)(CZynDoc* document, CPNCalendarCurViewDlg* panel) = nullptr;
  // The report catalogue "Report" (kind 7), with the report tree's panel.
  CQVBaseWnd* (*createQVReportListWnd)(CPNReportCurViewDlg* panel, CZynDoc* document) = nullptr;
  // The chart catalogue "Charts" (kind 7), with the chart tree's panel.
  CQVBaseWnd* (*createQVGraphListWnd)(CPNGraphCurViewDlg* panel, CZynDoc* document) = nullptr;
  // Report and chart windows, made with their descriptor, period and filter
  // block (null: the defaults). The workouts report (kind 4).
  CQVBaseWnd* (*createQVActivityWnd)(CZynDoc* document, const SREPORTINFO& report,
                                     const CPeriod& period, const void* filterBlock) = nullptr;
  // The health records report (kind 4).
  CQVBaseWnd* (*createQVHealthListWnd)(CZynDoc* document, const SREPORTINFO& report,
                                       const CPeriod& period, const void* filterBlock) = nullptr;
  // The meals report (kind 5).
  CQVBaseWnd* (*createQVMealListWnd)(CZynDoc* document, const SREPORTINFO& report,
                                     const CPeriod& period, const void* filterBlock) = nullptr;
  // One chart (kind 8); the window implements IChartView (shell/frame/ReportInfo.h).
  CQVBaseWnd* (*createQVGraphWnd)(CZynDoc* document, const SCHARTINFO& chart,
                                  const CPeriod& period, const void* filter) = nullptr;
  // The workouts report's list: selects the first workout not earlier than
  // time, without notifications; re-reads the activity and location names.
  void (*selectWorkoutAt)(CQVBaseWnd* activityReport, const CTime& time) = nullptr;
  void (*refreshWorkoutNames)(CQVBaseWnd* activityReport) = nullptr;
  // The Journal (kind 9): the day it shows, and SetDate, which shows the
  // day of time.
  CTime (*journalGetDate)(CQVBaseWnd* journal) = nullptr;
  void (*journalSetDate)(CQVBaseWnd* journal, const CTime& time) = nullptr;
  // The Calendar (kind 3): its selected day.
  CTime (*calendarGetSelectedDate)(CQVBaseWnd* calendar) = nullptr;

  // --- Workouts (workouts/). ---
  int (*runNewActivityDlg)(wxWindow* parent, SActivityEditFields& fields) = nullptr;
  // *activityId: the chosen activity (0 = none chosen).
  int (*runChooseActivityDlg)(wxWindow* parent, CZynDoc* document,
                              std::int16_t* activityId) = nullptr;
  // Any result but IDCANCEL: the activities may have changed.
  int (*runActivityOrganizerDlg)(wxWindow* parent, CZynDoc* document) = nullptr;
  // A new workout at time with activity; IDOK: the editor stored it, and
  // *storedActivity is the stored workout's activity.
  int (*runNewWorkoutDlg)(wxWindow* parent, const CTime& time, std::int16_t activity,
                          std::int16_t* storedActivity) = nullptr;
  // The editor on a filled workout; isNew: added when the user confirms.
  int (*runWorkoutDlg)(wxWindow* parent, const CWorkout& workout, BOOL isNew) = nullptr;
  // The same with sets or laps the editor takes over.
  int (*runWorkoutWithSetsDlg)(wxWindow* parent, const CWorkout& workout,
                               std::vector<CWorkoutSet>* sets, BOOL isNew) = nullptr;
  // "Delete Workout Confirmation": IDOK is Yes; *deleteFiles: "Also delete the
  // related exercise files." It deletes nothing itself.
  int (*runDeleteWorkoutDlg)(wxWindow* parent, CZynDoc* document, const CWorkout* workout,
                             BOOL* deleteFiles) = nullptr;
  int (*runTrainingZonesDlg)(wxWindow* parent, CZynDoc* document) = nullptr;
  int (*runGoalsDlg)(wxWindow* parent, CZynDoc* document) = nullptr;
  int (*runTrackableGearsDlg)(wxWindow* parent, CZynDoc* document) = nullptr;
  int (*runPersonalBestDlg)(wxWindow* parent) = nullptr;
  // The Add dialog's activity list as a child of parent with that id, filled
  // for the document; the returned object lives as long as its window.
  IActivityList* (*createActivityListCtrl)(wxWindow* parent, int id, CZynDoc* document,
                                           BOOL recentFirst, BOOL showAll) = nullptr;

  // --- Diet and food (diet/gui). ---
  int (*runNewMealDlg)(wxWindow* parent, const CTime& time) = nullptr;
  int (*runMealDlg)(wxWindow* parent, const CMeal& meal) = nullptr;
  int (*runDietDlg)(wxWindow* parent) = nullptr;  // edits the diet-plan row in memory
  int (*runResultsDlg)(wxWindow* parent) = nullptr;
  int (*runFoodOrganizerDlg)(wxWindow* parent) = nullptr;

  // --- Health, the BMI chart and the wizards (diet/health). ---
  int (*runNewHealthDlg)(wxWindow* parent, const CTime& time) = nullptr;
  int (*runHealthDlg)(wxWindow* parent, const CHealth& health) = nullptr;
  int (*runDietWizard)(wxWindow* parent) = nullptr;  // edits the diet-goals row in memory
  // The welcome wizard. firstRun: the program's first profile (else a profile
  // added later). It fills the current profile's name and personal values;
  // on Finish *handheldSync tells whether the profile is to become the
  // handheld-sync profile (may be null).
  int (*runWelcomeWizard)(wxWindow* parent, bool firstRun, bool* handheldSync) = nullptr;
  // The BMI chart as a child of parent with that id; the returned object
  // lives as long as its window.
  IBMIChart* (*createBMIChart)(wxWindow* parent, int id, bool metric) = nullptr;

  // --- Devices and file exchange (devices/gui). ---
  // The heart-rate monitor wizard; the pages that take a document get
  // `document`.
  int (*runHrmPropertySheet)(wxWindow* parent, int modeMask, const std::vector<HrmPage>& pages,
                             CZynDoc* document) = nullptr;
  // The monitor link, for the connection options' test (opening it is
  // devices/HrmMonitorLink.h): ending it, and waiting for a sound transfer
  // of the family.
  void (*closeMonitorConnection)() = nullptr;
  bool (*waitForSonicLinkData)(int family, wxWindow* window) = nullptr;
  int (*runGarminPropertySheet)(wxWindow* parent) = nullptr;
  int (*runExportDlg)(wxWindow* parent, CZynDoc* document) = nullptr;
  // *activityId: the activity page's choice (0 = none); *reviewOption: the
  // review page's option.
  int (*runImportWizard)(wxWindow* parent, CZynDoc* document, std::int16_t* activityId,
                         int* reviewOption) = nullptr;
  // outputFolder is shown and read back; *paths: the chosen .hrb files.
  int (*runHrb2HrmDialog)(wxWindow* parent, std::string& outputFolder, BOOL* stopOnError,
                          std::vector<std::string>* paths) = nullptr;
  // The food organizer's export and import of a custom category through the
  // exchange files: the results of ExportFood and ImportFood (above 0 done,
  // 0 cancelled, below 0 failed).
  int (*exportFoodCategory)(CZynDoc& document, const CTypedName& category, wxWindow* parent,
                            const std::vector<CTypedName>& foods) = nullptr;
  int (*importFoodCategory)(CZynDoc& document, CTypedName& category, wxWindow* parent) = nullptr;
  // The Activity Organizer's routine exchange, the same way: the results of
  // ExportRoutine and ImportRoutine.
  int (*exportActivityRoutine)(CZynDoc& document, const CWorkout& routine, wxWindow* parent,
                               const std::vector<CWorkoutSet>& sets) = nullptr;
  int (*importActivityRoutine)(CZynDoc& document, CTypedName& activity,
                               wxWindow* parent) = nullptr;
  // Stores the exercise read into file as a workout; TRUE when stored. The
  // activity chosen "for the following workouts" is kept in options.
  BOOL (*importHrmFileAsWorkout)(SImportOptions& options, CZynDoc* document,
                                 CHrmFile& file) = nullptr;
  // Stores run `run` of the container as a workout; TRUE when stored. The
  // activity chosen "for the following files" is kept in options.
  BOOL (*saveGarminRunAsWorkout)(CGarminData& data, int run, SImportOptions& options,
                                 CZynDoc* document) = nullptr;
  // Removes what imports cut short left in the current profile's heart-rate
  // and GPS folders (devices/gui/ImportedFile.h); run once a profile is
  // current, at the start and after a switch.
  void (*removeInterruptedImportFiles)(CZynDoc& document) = nullptr;
  // The workout editor's route and map commands. The map page of the
  // workout's .gpb track, opened in the browser.
  void (*showWorkoutGpsMap)(wxWindow* parent, CZynDoc& document, const CWorkout& workout) = nullptr;
  // The route dialog over a checked .gpbx file: its run, laps and points.
  void (*runGarminViewDlg)(wxWindow* parent, const SGpbxRoute& route) = nullptr;
  // The route written as a map page or as a GPX file; TRUE when written.
  BOOL (*writeRouteMapHtml)(const SGpbxRoute& route, const std::string& path) = nullptr;
  BOOL (*writeRouteGpxFile)(const SGpbxRoute& route, const std::string& path) = nullptr;
  // The workout with its sets written as a routine to a file the user picks:
  // above 0 written, 0 cancelled, below 0 failed.
  int (*exportWorkoutRoutine)(CZynDoc& document, const CWorkout& workout, wxWindow* parent,
                              const std::vector<CWorkoutSet>& sets) = nullptr;
};

// The table: the slots, and one call per entry named after the entry, which
// reports an empty slot and returns the safe result.
class CFeatureTable : public SFeatureSlots {
 public:
  // The entries whose slot is empty, by name (none once every feature
  // folder has registered).
  std::vector<std::string> EmptySlots() const;

  CQVBaseWnd* CreateQVSummary(CZynDoc* document) const {
    return Call(createQVSummary, "CreateQVSummary", nullptr, document);
  }
  CQVBaseWnd* CreateQVJournal(CZynDoc* document, CPNJournalCurViewDlg* panel,
                              CPNDatePickerWnd* datePicker) const {
    return Call(createQVJournal, "CreateQVJournal", nullptr, document, panel, datePicker);
  }
  CQVBaseWnd* CreateQVCalendar(CZynDoc* document, CPNCalendarCurViewDlg* panel) const {
    return Call(createQVCalendar, "CreateQVCalendar", nullptr, document, panel);
  }
  CQVBaseWnd* CreateQVReportListWnd(CPNReportCurViewDlg* panel, CZynDoc* document) const {
    return Call(createQVReportListWnd, "CreateQVReportListWnd", nullptr, panel, document);
  }
  CQVBaseWnd* CreateQVGraphListWnd(CPNGraphCurViewDlg* panel, CZynDoc* document) const {
    return Call(createQVGraphListWnd, "CreateQVGraphListWnd", nullptr, panel, document);
  }
  CQVBaseWnd* CreateQVActivityWnd(CZynDoc* document, const SREPORTINFO& report,
                                  const CPeriod& period, const void* filterBlock) const {
    return Call(createQVActivityWnd, "CreateQVActivityWnd", nullptr, document, report, period,
                filterBlock);
  }
  CQVBaseWnd* CreateQVHealthListWnd(CZynDoc* document, const SREPORTINFO& report,
                                    const CPeriod& period, const void* filterBlock) const {
    return Call(createQVHealthListWnd, "CreateQVHealthListWnd", nullptr, document, report,
                period, filterBlock);
  }
  CQVBaseWnd* CreateQVMealListWnd(CZynDoc* document, const SREPORTINFO& report,
                                  const CPeriod& period, const void* filterBlock) const {
    return Call(createQVMealListWnd, "CreateQVMealListWnd", nullptr, document, report, period,
                filterBlock);
  }
  CQVBaseWnd* CreateQVGraphWnd(CZynDoc* document, const SCHARTINFO& chart, const CPeriod& period,
                               const void* filter) const {
    return Call(createQVGraphWnd, "CreateQVGraphWnd", nullptr, document, chart, period, filter);
  }
  void SelectWorkoutAt(CQVBaseWnd* activityReport, const CTime& time) const {
    CallVoid(selectWorkoutAt, "SelectWorkoutAt", activityReport, time);
  }
  void RefreshWorkoutNames(CQVBaseWnd* activityReport) const {
    CallVoid(refreshWorkoutNames, "RefreshWorkoutNames", activityReport);
  }
  CTime JournalGetDate(CQVBaseWnd* journal) const {
    return Call(journalGetDate, "JournalGetDate", CTime(), journal);
  }
  void JournalSetDate(CQVBaseWnd* journal, const CTime& time) const {
    CallVoid(journalSetDate, "JournalSetDate", journal, time);
  }
  CTime CalendarGetSelectedDate(CQVBaseWnd* calendar) const {
    return Call(calendarGetSelectedDate, "CalendarGetSelectedDate", CTime(), calendar);
  }

  int RunNewActivityDlg(wxWindow* parent, SActivityEditFields& fields) const {
    return Call(runNewActivityDlg, "RunNewActivityDlg", IDCANCEL, parent, fields);
  }
  int RunChooseActivityDlg(wxWindow* parent, CZynDoc* document, std::int16_t* activityId) const {
    return Call(runChooseActivityDlg, "RunChooseActivityDlg", IDCANCEL, parent, document,
                activityId);
  }
  int RunActivityOrganizerDlg(wxWindow* parent, CZynDoc* document) const {
    return Call(runActivityOrganizerDlg, "RunActivityOrganizerDlg", IDCANCEL, parent, document);
  }
  int RunDailyWorkoutDlg(wxWindow* parent, const CTime& time, std::int16_t activity,
                         std::int16_t* storedActivity) const {
    return Call(runNewWorkoutDlg, "RunDailyWorkoutDlg", IDCANCEL, parent, time, activity,
                storedActivity);
  }
  int RunDailyWorkoutDlg(wxWindow* parent, const CWorkout& workout, BOOL isNew) const {
    return Call(runWorkoutDlg, "RunDailyWorkoutDlg", IDCANCEL, parent, workout, isNew);
  }
  int RunDailyWorkoutDlg(wxWindow* parent, const CWorkout& workout, std::vector<CWorkoutSet>* sets,
                         BOOL isNew) const {
    return Call(runWorkoutWithSetsDlg, "RunDailyWorkoutDlg", IDCANCEL, parent, workout, sets,
                isNew);
  }
  int RunDeleteWorkoutDlg(wxWindow* parent, CZynDoc* document, const CWorkout* workout,
                          BOOL* deleteFiles) const {
    return Call(runDeleteWorkoutDlg, "RunDeleteWorkoutDlg", IDCANCEL, parent, document, workout,
                deleteFiles);
  }
  int RunTrainingZonesDlg(wxWindow* parent, CZynDoc* document) const {
    return Call(runTrainingZonesDlg, "RunTrainingZonesDlg", IDCANCEL, parent, document);
  }
  int RunGoalsDlg(wxWindow* parent, CZynDoc* document) const {
    return Call(runGoalsDlg, "RunGoalsDlg", IDCANCEL, parent, document);
  }
  int RunTrackableGearsDlg(wxWindow* parent, CZynDoc* document) const {
    return Call(runTrackableGearsDlg, "RunTrackableGearsDlg", IDCANCEL, parent, document);
  }
  int RunPersonalBestDlg(wxWindow* parent) const {
    return Call(runPersonalBestDlg, "RunPersonalBestDlg", IDCANCEL, parent);
  }
  IActivityList* CreateActivityListCtrl(wxWindow* parent, int id, CZynDoc* document,
                                        BOOL recentFirst, BOOL showAll) const {
    return Call(createActivityListCtrl, "CreateActivityListCtrl", nullptr, parent, id, document,
                recentFirst, showAll);
  }

  int RunDailyMealDlg(wxWindow* parent, const CTime& time) const {
    return Call(runNewMealDlg, "RunDailyMealDlg", IDCANCEL, parent, time);
  }
  int RunDailyMealDlg(wxWindow* parent, const CMeal& meal) const {
    return Call(runMealDlg, "RunDailyMealDlg", IDCANCEL, parent, meal);
  }
  int RunDietDlg(wxWindow* parent) const {
    return Call(runDietDlg, "RunDietDlg", IDCANCEL, parent);
  }
  int RunResultsDlg(wxWindow* parent) const {
    return Call(runResultsDlg, "RunResultsDlg", IDCANCEL, parent);
  }
  int RunFoodOrganizerDlg(wxWindow* parent) const {
    return Call(runFoodOrganizerDlg, "RunFoodOrganizerDlg", IDCANCEL, parent);
  }

  int RunDailyHealthDlg(wxWindow* parent, const CTime& time) const {
    return Call(runNewHealthDlg, "RunDailyHealthDlg", IDCANCEL, parent, time);
  }
  int RunDailyHealthDlg(wxWindow* parent, const CHealth& health) const {
    return Call(runHealthDlg, "RunDailyHealthDlg", IDCANCEL, parent, health);
  }
  int RunDietWizard(wxWindow* parent) const {
    return Call(runDietWizard, "RunDietWizard", IDCANCEL, parent);
  }
  int RunWelcomeWizard(wxWindow* parent, bool firstRun, bool* handheldSync) const {
    return Call(runWelcomeWizard, "RunWelcomeWizard", IDCANCEL, parent, firstRun, handheldSync);
  }
  IBMIChart* CreateBMIChart(wxWindow* parent, int id, bool metric) const {
    return Call(createBMIChart, "CreateBMIChart", nullptr, parent, id, metric);
  }

  int RunHrmPropertySheet(wxWindow* parent, int modeMask, const std::vector<HrmPage>& pages,
                          CZynDoc* document) const {
    return Call(runHrmPropertySheet, "RunHrmPropertySheet", IDCANCEL, parent, modeMask, pages,
                document);
  }
  void RemoveInterruptedImportFiles(CZynDoc& document) const {
    CallVoid(removeInterruptedImportFiles, "RemoveInterruptedImportFiles", document);
  }
  void CloseMonitorConnection() const {
    CallVoid(closeMonitorConnection, "CloseMonitorConnection");
  }
  bool WaitForSonicLinkData(int family, wxWindow* window) const {
    return Call(waitForSonicLinkData, "WaitForSonicLinkData", false, family, window);
  }
  int RunGarminPropertySheet(wxWindow* parent) const {
    return Call(runGarminPropertySheet, "RunGarminPropertySheet", IDCANCEL, parent);
  }
  int RunExportDlg(wxWindow* parent, CZynDoc* document) const {
    return Call(runExportDlg, "RunExportDlg", IDCANCEL, parent, document);
  }
  int RunImportWizard(wxWindow* parent, CZynDoc* document, std::int16_t* activityId,
                      int* reviewOption) const {
    return Call(runImportWizard, "RunImportWizard", IDCANCEL, parent, document, activityId,
                reviewOption);
  }
  int RunHrb2HrmDialog(wxWindow* parent, std::string& outputFolder, BOOL* stopOnError,
                       std::vector<std::string>* paths) const {
    return Call(runHrb2HrmDialog, "RunHrb2HrmDialog", IDCANCEL, parent, outputFolder,
                stopOnError, paths);
  }
  int ExportFoodCategory(CZynDoc& document, const CTypedName& category, wxWindow* parent,
                         const std::vector<CTypedName>& foods) const {
    return Call(exportFoodCategory, "ExportFoodCategory", -1, document, category, parent,
                foods);
  }
  int ImportFoodCategory(CZynDoc& document, CTypedName& category, wxWindow* parent) const {
    return Call(importFoodCategory, "ImportFoodCategory", -1, document, category, parent);
  }
  int ExportActivityRoutine(CZynDoc& document, const CWorkout& routine, wxWindow* parent,
                            const std::vector<CWorkoutSet>& sets) const {
    return Call(exportActivityRoutine, "ExportActivityRoutine", -1, document, routine, parent,
                sets);
  }
  int ImportActivityRoutine(CZynDoc& document, CTypedName& activity, wxWindow* parent) const {
    return Call(importActivityRoutine, "ImportActivityRoutine", -1, document, activity,
                parent);
  }
  BOOL ImportHrmFileAsWorkout(SImportOptions& options, CZynDoc* document, CHrmFile& file) const {
    return Call(importHrmFileAsWorkout, "ImportHrmFileAsWorkout", FALSE, options, document, file);
  }
  BOOL SaveGarminRunAsWorkout(CGarminData& data, int run, SImportOptions& options,
                              CZynDoc* document) const {
    return Call(saveGarminRunAsWorkout, "SaveGarminRunAsWorkout", FALSE, data, run, options,
                document);
  }
  void ShowWorkoutGpsMap(wxWindow* parent, CZynDoc& document, const CWorkout& workout) const {
    CallVoid(showWorkoutGpsMap, "ShowWorkoutGpsMap", parent, document, workout);
  }
  void RunGarminViewDlg(wxWindow* parent, const SGpbxRoute& route) const {
    CallVoid(runGarminViewDlg, "RunGarminViewDlg", parent, route);
  }
  BOOL WriteRouteMapHtml(const SGpbxRoute& route, const std::string& path) const {
    return Call(writeRouteMapHtml, "WriteRouteMapHtml", FALSE, route, path);
  }
  BOOL WriteRouteGpxFile(const SGpbxRoute& route, const std::string& path) const {
    return Call(writeRouteGpxFile, "WriteRouteGpxFile", FALSE, route, path);
  }
  int ExportWorkoutRoutine(CZynDoc& document, const CWorkout& workout, wxWindow* parent,
                           const std::vector<CWorkoutSet>& sets) const {
    return Call(exportWorkoutRoutine, "ExportWorkoutRoutine", -1, document, workout, parent,
                sets);
  }

 private:
  // Reports a call of an entry whose slot is empty.
  static void ReportEmptySlot(const char* entry);

  template <class R, class... P, class... A>
  static R Call(R (*slot)(P...), const char* entry, std::type_identity_t<R> emptyResult,
                A&&... args) {
    if (slot == nullptr) {
      ReportEmptySlot(entry);
      return emptyResult;
    }
    return slot(std::forward<A>(args)...);
  }
  template <class... P, class... A>
  static void CallVoid(void (*slot)(P...), const char* entry, A&&... args) {
    if (slot == nullptr) {
      ReportEmptySlot(entry);
      return;
    }
    slot(std::forward<A>(args)...);
  }
};

// The program's one table.
CFeatureTable& Features();
