// The views and dialogs of the later subsystems that the shell creates or
// runs, one function each, named after the class. A view's function makes
// the view (its window not yet created) and returns it as a CQVBaseWnd the
// caller owns through its CQuickView; a dialog's function runs the dialog
// and returns its result. Until a subsystem brings the real class, the
// functions are defined by stand-ins in shell/placeholders.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/WinTypes.h"

class CQVBaseWnd;
class CZynDoc;
class CTypedName;
class CPNDatePickerWnd;
class CPNJournalCurViewDlg;
class CPNCalendarCurViewDlg;
class CPNReportCurViewDlg;
class CPNGraphCurViewDlg;

// The summary dashboard (view kind 0).
CQVBaseWnd* CreateQVSummary(CZynDoc* document);
// The day journal (kind 9), with its option panel and the navigator's date
// picker.
CQVBaseWnd* CreateQVJournal(CZynDoc* document, CPNJournalCurViewDlg* panel,
                            CPNDatePickerWnd* datePicker);
// The calendar (kind 3), with its option panel.
CQVBaseWnd* CreateQVCalendar(CZynDoc* document, CPNCalendarCurViewDlg* panel);
// The report catalogue "Report" (kind 7), with the report tree's panel.
CQVBaseWnd* CreateQVReportListWnd(CPNReportCurViewDlg* panel, CZynDoc* document);
// The chart catalogue "Charts" (kind 7), with the chart tree's panel.
CQVBaseWnd* CreateQVGraphListWnd(CPNGraphCurViewDlg* panel, CZynDoc* document);

// Report and chart windows, made with their descriptor, period and filter
// block (null: the defaults).
struct SREPORTINFO;
struct SCHARTINFO;
class CPeriod;
class CTime;
// The workouts report (kind 4).
CQVBaseWnd* CreateQVActivityWnd(CZynDoc* document, const SREPORTINFO& report,
                                const CPeriod& period, const void* filterBlock);
// The health records report (kind 4).
CQVBaseWnd* CreateQVHealthListWnd(CZynDoc* document, const SREPORTINFO& report,
                                  const CPeriod& period, const void* filterBlock);
// The meals report (kind 5).
CQVBaseWnd* CreateQVMealListWnd(CZynDoc* document, const SREPORTINFO& report,
                                const CPeriod& period, const void* filterBlock);
// One chart (kind 8); the window implements IChartView (shell/frame/ReportInfo.h).
CQVBaseWnd* CreateQVGraphWnd(CZynDoc* document, const SCHARTINFO& chart, const CPeriod& period,
                             const void* filter);
// The workouts report's list: selects the first workout not earlier than
// time, without notifications; re-reads the activity and location names.
void SelectWorkoutAt(CQVBaseWnd* activityReport, const CTime& time);
void RefreshWorkoutNames(CQVBaseWnd* activityReport);
// The Journal (kind 9): the day it shows, and SetDate, which shows the
// day of time.
CTime JournalGetDate(CQVBaseWnd* journal);
void JournalSetDate(CQVBaseWnd* journal, const CTime& time);
// The Calendar (kind 3): its selected day.
CTime CalendarGetSelectedDate(CQVBaseWnd* calendar);

// --- Dialogs. Each runs its dialog modally and returns its result (IDOK,
// IDCANCEL, or kWizardFinish for a wizard). ---

class wxWindow;

// The result of a wizard that ended with Finish.
inline constexpr int kWizardFinish = 12325;

// The welcome wizard. firstRun: the program's first profile (else a profile
// added later). It fills the current profile's name and personal values;
// on Finish *handheldSync tells whether the profile is to become the
// handheld-sync profile (may be null).
int RunWelcomeWizard(wxWindow* parent, bool firstRun, bool* handheldSync);
// The profile's personal data (height, weight, birth year, units...).
int RunMyProfileDlg(wxWindow* parent);
// The heart-rate monitor's connection options (interface, port, test).
int RunOptionsPolarConnectionDlg(wxWindow* parent);

// --- The BMI chart of the calculators dialog and the diet wizard: a child
// window showing the weight categories for a height, with a marker. ---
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
// Makes the chart as a child of parent with that id; the returned object
// lives as long as its window.
IBMIChart* CreateBMIChart(wxWindow* parent, int id, bool metric);

// --- Editors, wizards and dialogs of the workouts, diet and devices
// folders that the shell runs. Each takes its class's constructor arguments
// after the parent window, and out-parameters (may be null) for what the
// caller reads afterwards; an out-parameter is left as it was unless the
// dialog ends with IDOK (Finish for a wizard). ---

class CTime;
class CWorkout;
class CWorkoutSet;
class CMeal;
class CHealth;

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

// Workouts.
int RunNewActivityDlg(wxWindow* parent, SActivityEditFields& fields);
// *activityId: the chosen activity (0 = none chosen).
int RunChooseActivityDlg(wxWindow* parent, CZynDoc* document, std::int16_t* activityId);
// Any result but IDCANCEL: the activities may have changed.
int RunActivityOrganizerDlg(wxWindow* parent, CZynDoc* document);
// A new workout at time with activity; IDOK: the editor stored it, and
// *storedActivity is the stored workout's activity.
int RunDailyWorkoutDlg(wxWindow* parent, const CTime& time, std::int16_t activity,
                       std::int16_t* storedActivity);
// The editor on a filled workout; isNew: added when the user confirms.
int RunDailyWorkoutDlg(wxWindow* parent, const CWorkout& workout, BOOL isNew);
// The same with sets or laps the editor takes over.
int RunDailyWorkoutDlg(wxWindow* parent, const CWorkout& workout, std::vector<CWorkoutSet>* sets,
                       BOOL isNew);
// Asks whether an imported heart-rate file continues `workout`; *answer is 0
// (merge) or 1 (a different workout), set by the caller before and read
// after IDOK.
int RunBackToBackWorkoutDlg(wxWindow* parent, CZynDoc* document, const CWorkout& workout,
                            int* answer);
// "Delete Workout Confirmation": IDOK is Yes; *deleteFiles: "Also delete the
// related exercise files." It deletes nothing itself.
int RunDeleteWorkoutDlg(wxWindow* parent, CZynDoc* document, const CWorkout* workout,
                        BOOL* deleteFiles);
int RunTrainingZonesDlg(wxWindow* parent, CZynDoc* document);
int RunGoalsDlg(wxWindow* parent, CZynDoc* document);
int RunTrackableGearsDlg(wxWindow* parent, CZynDoc* document);
int RunPersonalBestDlg(wxWindow* parent);

// Diet, food and health.
int RunDailyMealDlg(wxWindow* parent, const CTime& time);  // a new meal
int RunDailyMealDlg(wxWindow* parent, const CMeal& meal);
int RunDailyHealthDlg(wxWindow* parent, const CTime& time);  // a new health record
int RunDailyHealthDlg(wxWindow* parent, const CHealth& health);
int RunDietDlg(wxWindow* parent);     // edits the diet-plan row in memory
int RunDietWizard(wxWindow* parent);  // edits the diet-goals row in memory
int RunResultsDlg(wxWindow* parent);
int RunFoodOrganizerDlg(wxWindow* parent);
// The food organizer's export and import of a custom category through the
// exchange files (defined beside the exchange code, devices/gui): the
// results of ExportFood and ImportFood.
int ExportFoodCategory(CZynDoc& document, const CTypedName& category, wxWindow* parent,
                       const std::vector<CTypedName>& foods);
int ImportFoodCategory(CZynDoc& document, CTypedName& category, wxWindow* parent);
// The Activity Organizer's routine exchange, the same way: the results of
// ExportRoutine and ImportRoutine.
int ExportActivityRoutine(CZynDoc& document, const CWorkout& routine, wxWindow* parent,
                          const std::vector<CWorkoutSet>& sets);
int ImportActivityRoutine(CZynDoc& document, CTypedName& activity, wxWindow* parent);

// Devices and file exchange.
// The heart-rate monitor wizard's modes and pages.
inline constexpr int kHrmModeGeneralSettings = 1;
inline constexpr int kHrmModeExerciseSets = 2;
inline constexpr int kHrmModeDownload = 4;
enum class HrmPage { SingleExercise, MultiExercise, GeneralSettings, ExerciseSettings };
// The pages that take a document get `document`.
int RunHrmPropertySheet(wxWindow* parent, int modeMask, const std::vector<HrmPage>& pages,
                        CZynDoc* document);
// The monitor link, for the connection options' test: opening it (true when
// the monitor answered and is supported), ending it, and waiting for a sound
// transfer of the family.
bool OpenMonitorConnection(const std::string& port, void* window, int kind);
void CloseMonitorConnection();
bool WaitForSonicLinkData(int family, wxWindow* window);
int RunGarminPropertySheet(wxWindow* parent);
int RunExportDlg(wxWindow* parent, CZynDoc* document);
// *activityId: the activity page's choice (0 = none); *reviewOption: the
// review page's option.
int RunImportWizard(wxWindow* parent, CZynDoc* document, std::int16_t* activityId,
                    int* reviewOption);
// outputFolder is shown and read back; *paths: the chosen .hrb files.
int RunHrb2HrmDialog(wxWindow* parent, std::string& outputFolder, BOOL* stopOnError,
                     std::vector<std::string>* paths);

// --- The activity list of the Add dialog (the workouts folder's list): one
// row per activity, item data = the activity id in the low word (negative
// for a custom activity, so bit 15 marks one) and in the high word 1 for
// "Strength Training" or a custom activity's Name_Flags. A double click on
// a row sends wxEVT_LIST_ITEM_ACTIVATED from the window. ---
class CTypedName;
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
// The list as a child of parent with that id, filled for the document; the
// returned object lives as long as its window.
IActivityList* CreateActivityListCtrl(wxWindow* parent, int id, CZynDoc* document,
                                      BOOL recentFirst, BOOL showAll);

// --- The importers of exercise files (the devices folder). ---
// The options every imported file is handed with.
struct SImportOptions {
  int several = 0;            // 1: one of several files
  std::int16_t activity = 0;  // the wizard's activity; 0 asks per workout
  int noReview = 1;           // 1: the workouts are stored without review
};
class CHrmFile;
class CGarminData;
// Stores the exercise read into file as a workout; TRUE when stored. The
// activity chosen "for the following workouts" is kept in options.
BOOL ImportHrmFileAsWorkout(SImportOptions& options, CZynDoc* document, CHrmFile& file);
// Stores run `run` of the container as a workout; TRUE when stored. The
// activity chosen "for the following files" is kept in options.
BOOL SaveGarminRunAsWorkout(CGarminData& data, int run, SImportOptions& options,
                            CZynDoc* document);
