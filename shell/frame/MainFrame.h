// The diary's main window: the frame base with the document, the five
// built-in quick views, the history of shown views with Back and Next, the
// start-up picture, the sync animation and the profile transitions (open
// another profile, the first profile, closing).
//
// The steps of the profile transitions and the dialogs the frame runs are
// virtual, so that tests can record their order and script their answers.
#pragma once

#include <wx/dataobj.h>
#include <wx/icon.h>
#include <wx/timer.h>
#include <wx/treebase.h>
#include <wx/weakref.h>

#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/doc/ZynDoc.h"
#include "platform/WinTypes.h"
#include "shell/frame/MainFramePN.h"

class wxCloseEvent;
class wxDialog;
class wxDataFormat;
class wxImageList;
class wxMenu;
class wxTimerEvent;
class wxTreeCtrl;
class CQVBaseWnd;
class CQuickView;
class CSplashWnd;
class CPeriod;
class CWorkout;
class CWorkoutSet;
class wxStaticBitmap;
class CImportProgressWnd;
struct SHrbConversion;
struct SImportOptions;
struct SREPORTINFO;
struct SCHARTINFO;

// Commands and private messages of the frame, with their old numbers.
inline constexpr int ID_FILE_OPEN_PROFILE = 57601;  // Open Profile
inline constexpr int ID_APP_PRINT_SETUP = 57606;
inline constexpr int ID_GARMIN_DOWNLOAD = 10092;  // "&Download Workouts..."
inline constexpr int ID_PERSONAL_BEST = 10096;    // "Personal &Best..."
inline constexpr int ID_GEARS = 10097;            // "Gears..."
inline constexpr int ID_GOAL = 10040;             // "&Goal..."
inline constexpr int ID_ACTIVITY_ORGANIZER = 10090;  // "&Activity Organizer..."
inline constexpr int ID_ACTIVITY_FILTER = 10011;     // the advanced filter's "activity filter" link
inline constexpr int ID_TRAINING_ZONES = 10009;      // "&Training Zones...\tCtrl+T"
inline constexpr int ID_VIEW_BACK = 10069;
inline constexpr int ID_VIEW_BACK_ALT = 10004;
inline constexpr int ID_VIEW_NEXT = 10070;
inline constexpr int ID_VIEW_NEXT_ALT = 10005;
inline constexpr int ID_HRM_DOWNLOAD = 10025;           // Download HRM Exercise Files (Ctrl+D)
inline constexpr int ID_HRM_GENERAL_SETTINGS = 10028;   // Update General Settings
inline constexpr int ID_HRM_EXERCISE_SETTINGS = 10029;  // Update Exercise Settings
inline constexpr int ID_TREE_REMOVE = 10065;       // Remove (tree item)
inline constexpr int ID_TREE_REMOVE_ALL = 10089;   // Remove All
// Record, edit and print commands (several have a second id from the ribbon).
inline constexpr int ID_FILE_NEW = 57600;      // New ("Add"), Ctrl+N
inline constexpr int ID_FILE_NEW_ALT = 10071;  // "&New\tCtrl+N"
inline constexpr int ID_ADD_MEAL = 10066;
inline constexpr int ID_ADD_WORKOUT = 10067;
inline constexpr int ID_ADD_HEALTH = 10068;
inline constexpr int ID_DIET_PLAN = 10078;  // Diet > Plan
inline constexpr int ID_FOOD_ORGANIZER = 10061;  // Diet > Food > Organizer
inline constexpr int ID_DIET_RESULTS = 10085;  // Diet > Results
inline constexpr int ID_DIET_GOALS = 10079;  // Diet > Goals, Ctrl+G
inline constexpr int ID_RECORD_EDIT = 10007;
inline constexpr int ID_RECORD_CUT = 57635;
inline constexpr int ID_RECORD_CUT_ALT = 10072;
inline constexpr int ID_RECORD_COPY = 57634;
inline constexpr int ID_RECORD_COPY_ALT = 10073;
inline constexpr int ID_RECORD_PASTE = 57637;
inline constexpr int ID_RECORD_PASTE_ALT = 10074;
inline constexpr int ID_RECORD_DELETE = 10014;
inline constexpr int ID_FILE_PRINT_CMD = 57607;
inline constexpr int ID_FILE_PRINT_ALT = 10075;
inline constexpr int ID_FILE_PRINT_PREVIEW_CMD = 57609;
inline constexpr int ID_FILE_BACKUP = 10022;   // "&Backup..."
inline constexpr int ID_FILE_RESTORE = 10023;  // "&Restore..."
inline constexpr int ID_FILE_EXPORT = 10044;   // "&Export..."
inline constexpr int ID_EDIT_FIND = 57636;     // "&Find...\tCtrl+F"
inline constexpr int ID_IMPORT_HRM = 10030;    // "Import HRM Files" (Ctrl+I)
inline constexpr int ID_IMPORT_XML = 10031;    // "Import XML Files"
inline constexpr int ID_IMPORT_TCX = 10105;    // "Import TCX Files"
inline constexpr int ID_CONVERT_HRB = 10046;   // "Convert HRB Files"
inline constexpr int ID_FILE_PURGE = 10103;    // "Pur&ge..."
inline constexpr int ID_SHOW_ALL_MESSAGES = 10139;  // Profile > "Show All Messages"
inline constexpr int ID_HELP_CONTENTS = 10077;      // "&Contents" (the ribbon's Help is 10021)
inline constexpr int ID_STATUS_SYNC = 103;          // status pane of the sync icon
inline constexpr unsigned WM_APP_POSTCREATE = 0x8068;
inline constexpr unsigned WM_APP_EDITWORKOUT = 0x8069;
inline constexpr unsigned WM_APP_EDITWORKOUTEX = 0x806A;
inline constexpr unsigned WM_APP_SHOWRECORD = 0x806D;
inline constexpr unsigned WM_APP_SHOWJOURNALDAY = 0x806F;
// The sync program's commands (ribbon "iPhone, iPad\niPod Touch", "Android",
// "BlackBerry").
inline constexpr int ID_SYNC_IPHONE = 10102;
inline constexpr int ID_SYNC_ANDROID = 10104;
inline constexpr int ID_SYNC_BLACKBERRY = 10106;
inline constexpr int kAnimationMilliseconds = 100;
// Record kinds of ShowRecord.
inline constexpr int kShowRecordMeal = 0;
inline constexpr int kShowRecordWorkout = 2;
inline constexpr int kShowRecordHealth = 3;
inline constexpr int kSplashTimer = 1;
inline constexpr int kAnimationTimer = 2;
inline constexpr int kSplashMilliseconds = 1500;

// The built-in views, by index (also their navigator pages).
enum BuiltinView { kViewSummary = 0, kViewJournal, kViewCalendar, kViewReports, kViewCharts };
inline constexpr int kBuiltinViewCount = 5;

// The data of a report or chart tree item that shows a quick view (the view
// is not owned: the frame deletes it).
class CQuickViewItemData : public wxTreeItemData {
 public:
  explicit CQuickViewItemData(CQuickView* view) : m_pView(view) {}
  CQuickView* GetView() const { return m_pView; }

 private:
  CQuickView* m_pView;
};
// The view an item of a report or chart tree shows; null for a category or
// an invalid item.
CQuickView* GetTreeItemView(const wxTreeCtrl& tree, const wxTreeItemId& item);
// The name of the trees' popup menu (Remove, Remove All).
inline constexpr const char* kTreePopupName = "MainFrameTreeCtrl";

class CMainFrame : public CMainFramePN {
 public:
  // Builds the document and registers the clipboard formats "MEAL",
  // "WORKOUT" and "WORKOUT_SET".
  CMainFrame();
  // Destroys the animation images, the history and the views, then the
  // document.
  ~CMainFrame() override;

  // Creates the window (hidden) with the program's title; OnCreate runs.
  // False when the creation failed.
  bool LoadFrame();

  // --- Start-up ---
  // The second start-up stage: opens the diary, loads the profile's settings,
  // builds the views, then either shows the diary, asks for the profile
  // (security on) or runs the welcome wizard (first run). False ends the
  // program (the quit is posted).
  virtual BOOL PostCreateWindow();
  // The first start's welcome wizard was left without a profile: the start
  // ends as the user chose, no failure.
  bool StartDeclined() const { return m_bStartDeclined; }
  // Private messages: WM_APP_POSTCREATE runs PostCreateWindow. Returns 0.
  long OnAppMessage(unsigned message);
  // WM_APP_SHOWRECORD: opens the record's editor (kind 0 a CMeal, 2 a
  // CWorkout, 3 a CHealth) on the active view's window and returns when the
  // editor is closed; the editor's result (TRUE after OK). Another kind, a
  // null record or no active view: 0. The record stays the caller's.
  long ShowRecord(int kind, const void* record);
  // WM_APP_EDITWORKOUT: the workout editor on workout (isNew: added on OK);
  // after OK the active view is refreshed. 1 after OK, else 0.
  long EditWorkoutMessage(const CWorkout& workout, BOOL isNew);
  // WM_APP_EDITWORKOUTEX: the same with the sets or laps the editor takes.
  struct SEditWorkoutEx {
    const CWorkout* workout = nullptr;
    std::vector<CWorkoutSet>* sets = nullptr;
    BOOL isNew = FALSE;
  };
  long EditWorkoutExMessage(const SEditWorkoutEx& request);
  // WM_APP_SHOWJOURNALDAY: the Journal (not refreshed) shows the day of a
  // time value (seconds since 1970, so days after January 2038 reach it).
  // Returns 0. The posted form runs once the current event is done.
  long ShowJournalDay(std::int64_t time);
  void PostShowJournalDay(std::int64_t time);

  // --- Sync signals and the sync program (MainFrameSync.cpp) ---
  // A request of the single-instance endpoint naming a sync signal
  // ("WM_ZOLM_SYNC_BEGIN", "WM_ZOLM_SYNC_END", "WM_TANDREL_BEGIN",
  // "WM_TANDREL_END"); false for any other request.
  bool HandleSyncRequest(const std::string& request);
  // Begin: the document's statements are released and the profile's height
  // and activity level kept aside; a handheld sync starts the animation.
  void OnSyncBegin(bool handheld);
  // End: a handheld sync stops the animation; then the profile is reloaded.
  void OnSyncEnd(bool handheld);
  // Timer 2: the next frame of the animation in the sync pane.
  void StepSyncAnimation();
  // The frame shown in the sync pane (-1: none) and whether timer 2 runs.
  int GetSyncAnimationFrame() const { return m_bSyncIconShown ? m_nAnimationIndex : -1; }
  bool IsSyncAnimationRunning() const { return m_animationTimer.IsRunning(); }
  int GetSyncAnimationInterval() const { return m_animationTimer.GetInterval(); }
  // Commands 10102, 10104, 10106: starts "ZOLMTandrel /show" from the
  // program folder and writes its Run entry.
  void StartSyncProgram();

  // Ends the start-up picture (timer 1 does it after 1500 ms).
  void CloseSplash();
  // The Summary pane's picture: picture 401, or the profile's own file.
  virtual void LoadSummaryPicture();
  // "Halvetra", and " - " + the profile's name when there is one.
  virtual void UpdateTitle();

  // --- Views ---
  virtual void CreateBuiltinViews();
  virtual void DestroyBuiltinViews();
  // index 0-4; refresh: refresh it when it is the active view already.
  void ShowBuiltinView(int index, BOOL refresh);
  // Any quick view: built-in, report or chart.
  void ShowView(CQuickView* view);
  // The low-level switch: activate, place, hide the previous, history.
  void SwitchToView(CQuickView* view);
  // Shows the active view (its window made when needed).
  virtual void ActivateActiveView();
  // Back and Next through the history.
  void GoBack();
  void GoNext();
  bool CanGoBack() const;
  bool CanGoNext() const;

  // --- Report and chart views (MainFrameReports.cpp) ---
  // Saves the open report and chart views under the profile's "Reports"
  // and "Charts" keys (rewritten in one batch of the store) and deletes
  // them; nothing without a current profile.
  virtual void SaveSavedViews();
  // The same, keeping the views open: each choice (a view opened or
  // removed, a view's period) is saved as it is made, so that a diary
  // killed before its close still brings it back.
  void StoreSavedViews();
  // Puts the profile's saved views back in the trees, their windows made
  // when first shown.
  virtual void LoadSavedViews();
  // Records child as a drill-down of parent.
  virtual void AddDrillDownChild(CQuickView* parent, CQuickView* child);
  // A report view and its tree item (sorted under its category), not shown;
  // null for a section without reports.
  CQuickView* CreateReportView(const void* filter, const CPeriod& period, const SREPORTINFO& report);
  // The same for a chart; createNow makes its window at once.
  CQuickView* CreateChartView(const SCHARTINFO& chart, const CPeriod& period, const void* filter,
                              BOOL createNow);
  // Shows the report, reusing an open one of the same section, kind and
  // parameter with the new period and filter.
  void OpenReportView(const SREPORTINFO& report, const CPeriod& period, const void* filter);
  // The same for charts (the custom field counts for kinds 7, 25, 26, 27);
  // the focus goes to the chart tree.
  void OpenChartView(const SCHARTINFO& chart, const CPeriod& period, const void* filter);
  // The workouts report of an activity (0: all activities), after the
  // Reports view.
  void OpenActivityReport(int activity, const CPeriod& period);
  // The activity's report around the workout's day (15 days either side)
  // with the workout selected; without a workout the past 30 days.
  void ShowWorkoutInActivityReport(int activity, const CWorkout* workout);
  // Remove (10065) and Remove All (10089) on the tree context.
  void OnTreeRemove();
  void OnTreeRemoveAll();
  // The category item of a section in a tree, made when missing (in section
  // order); invalid for a section outside 0-6.
  wxTreeItemId GetCategoryItem(wxTreeCtrl* tree, int section, bool create);

  // --- Record commands (MainFrameRecords.cpp) ---
  // Add Meal (10066), Add Workout (10067), Add Health Record (10068) on the
  // active view's window at now.
  void OnAddMeal();
  void OnAddWorkout();
  void OnAddHealth();
  // New (57600, 10071): the active window's own New when it has one, else
  // the Add dialog and what it chose (a meal, workout or health record on
  // the view's day at the current time of day, or a profile).
  void OnNew();
  // Diet Plan (10078): the sheet edits the profile's plan; a plan that
  // changed is saved and the active view refreshed.
  void OnDietPlan();
  // Diet > Goals: the diet wizard; the goals row is saved and the view
  // refreshed only when the wizard changed it.
  void OnDietGoals();

  // --- Purge, messages, help and the Summary picture (MainFrameTools.cpp) ---
  // Purge (10103): the purge dialog on the diary; the view is refreshed
  // after OK.
  void OnPurge();
  // Show All Messages (10139): the silenced information messages show
  // again, the Garmin connection page too (its flag is stored at the next
  // save of the profile); then the confirmation.
  void OnShowAllMessages();
  // Help contents (10021, 10077): the manual at the help-file path opens in
  // the desktop's viewer. A file that cannot be read, or a viewer that
  // cannot be started, is reported with its error number; xdg-open ending
  // with a failure (no program to show a PDF) with its exit status.
  void OnHelpContents();
  // Select Picture (1613): a picture file becomes the profile's Summary
  // picture; Cancel changes nothing.
  void OnSelectPicture();
  // Show Default Picture (1614): back to the built-in picture.
  void OnDefaultPicture();

  // --- Profiles ---
  // Asks for the missing personal data when the profile lacks any.
  virtual void CheckProfileComplete();
  // Makes a profile with that name current and returns its id (-1 when it
  // could not be made). firstRun: the program's first profile.
  virtual int CreateUserProfile(const std::string& name, BOOL firstRun);
  // The wizard of an added profile was left: its key, rows and new empty
  // folder go, and the profile left (id left, -1 for none) comes back.
  void AbandonAddedProfile(int left, bool folderExisted);
  // A profile added through New: the profile left saves its views and
  // loses them, CreateUserProfile (not first run) makes the new one current,
  // then the views are built again for the profile current afterwards (the
  // one left, when the new one could not be made). The new id, or -1.
  int AddUserProfile(const std::string& name);
  // Open Profile (57601): the profile chooser, then the switch.
  void OnOpenProfile();
  // The close of the window (also Exit): the weekly backup reminder, saves
  // the profile, closes the diary, the backup the user asked for, destroys
  // the views and the window; the main loop ends.
  void OnClose();

  // --- Backup and restore (MainFrameFile.cpp) ---
  // Backup (10022): the backup dialog; "LastBackup" becomes now after a
  // backup that succeeded or a Cancel, never after a failed backup.
  void OnBackup();
  // Restore (10023): a backup file, the question, the restore and the
  // restored profile's views. A failed restore ends the program.
  void OnRestore();

  // --- Exercise file imports and the .hrb conversion (MainFrameImport.cpp) ---
  // Import HRM (10030), Polar XML (10031) or TCX (10105) files: the files,
  // the import wizard for several, each file imported, the view refreshed.
  void OnImportFiles(int id);
  // One .hrm or .hrb file as a workout; 1 when stored. Failures are shown.
  int ImportHrmFile(const std::string& path, SImportOptions& options);
  // The runs of a Polar XML file (all) or a TCX file (the first); 1 when the
  // file was read.
  int ImportRunsFile(const std::string& path, bool polarXml, SImportOptions& options);
  // Convert HRB Files (10046): the chooser, then the conversion behind its
  // progress dialog.
  void OnConvertHrbFiles();
  // The progress window of a several-file import (null outside one).
  CImportProgressWnd* GetImportProgress() const { return m_pImportProgress; }

  // --- The frame base's operations ---
  void OnNavigatorSelChanging(int newPage, int oldPage) override;
  void OnNavigatorSelChanged(int newPage, int oldPage) override;
  void ApplyColorsToQuickViews() override;
  // The report and chart views of the navigator's two trees, in tree order.
  std::vector<CQuickView*> GetTreeViews();
  bool IsStartingUp() const override { return m_bStarting != 0; }

  // --- For the application object and tests ---
  CZynDoc& GetDocument() { return m_doc; }
  CQuickView* GetActiveView() const { return m_pActiveView; }
  CQuickView* GetBuiltinView(int index) const;
  const std::vector<CQuickView*>& GetHistory() const { return m_history; }
  int GetHistoryPos() const { return m_nHistoryPos; }
  CSplashWnd* GetSplash() const { return m_pSplash; }
  bool IsSplashTimerRunning() const { return m_splashTimer.IsRunning(); }
  // The sync animation's frames, drawn at the first call (the first sync).
  wxImageList* GetAnimationIcons();
  bool HasAnimationIcons() const { return m_pAnimationIcons != nullptr; }
  const std::vector<wxDataFormat>& GetClipboardFormats() const { return m_clipboardFormats; }
  bool IsDestroyingViews() const { return m_bDestroyingViews != 0; }
  void SetStarting(bool starting) { m_bStarting = starting ? 1 : 0; }

 protected:
  int OnCreate() override;

  // Steps of the profile transitions, one each, in the order creating,
  // adding and switching a profile call them.
  virtual void SaveProfileSettings();         // the current profile's settings
  virtual void CloseProfileKey();             // the current profile's key
  virtual BOOL SwitchDatabaseProfile(int id); // the diary's rows follow
  virtual BOOL LoadDatabaseProfile(int id);   // the rows follow, the current ones dropped
  virtual BOOL DeleteProfileKey(int id);      // the profile's key and settings
  virtual BOOL OpenUserProfile(int id);       // the profile record
  virtual void LoadProfileSettings();         // the profile's values
  virtual void ReloadSettingsRows();          // the profile's settings rows
  virtual void CloseDocument();               // the diary file

  // The dialogs the frame runs. RunProfileChooser returns IDOK with the
  // chosen id in chosenId; RunWelcome returns kWizardFinish on Finish.
  virtual int RunProfileChooser(int currentId, int& chosenId);
  // The backup reminder (IDOK: a backup is wanted) and the backup dialog
  // (IDOK after OK; succeeded: the backup's result).
  virtual int RunAutoBackupDlg();
  virtual int RunBackupDlg(BOOL& succeeded);
  virtual int RunWelcome(bool firstRun, bool& handheldSync);
  // The diet wizard of Diet > Goals.
  virtual int RunDietGoals();
  // The Add dialog: choice in and out; after IDOK the chosen activity's
  // item data (Workout) and the typed name (Profile).
  virtual int RunNewDlg(int& choice, int& activity, std::string& name);
  // The conversion's progress dialog with its worker; its result.
  virtual int RunConversionProgress(SHrbConversion& conversion);
  virtual void RunMyProfile();

  // The option dialogs of the Profile and Fitness tabs (MainFrameOptions.cpp).
  // The dialog a command opens, made but not run; null for another id.
  std::unique_ptr<wxDialog> CreateOptionDialog(int id);
  // Runs an option dialog modally and returns its result.
  virtual int RunOptionDialog(wxDialog& dialog);
  // An option command: runs its dialog; OK of My Profile saves the settings,
  // and OK of the dialogs that change what views show refreshes the view.
  void OnOptionCommand(int id);
  // The option commands, and those of them refreshing the view after OK.
  static const std::set<int>& GetOptionCommandIds();
  static const std::set<int>& GetRefreshingOptionCommandIds();

  // "Posting": the command or the quit runs once the current event is done.
  virtual void PostFrameCommand(int id);
  virtual void PostQuit();

  // Trees 1000 and 1001.
  void OnTreeSelChanged(wxTreeEvent& event) override;
  void OnTreeKeyDown(wxTreeEvent& event) override;
  void OnTreeRightClick(wxTreeEvent& event) override;

  // --- members, in the order of the original layout ---
  CZynDoc m_doc;
  wxWindow* m_pViewArea = nullptr;
  std::vector<CQuickView*> m_arrBuiltinViews;  // owned; sized 5 by CreateBuiltinViews
  std::vector<CQuickView*> m_history;          // not owned: the views shown, in order
  int m_nHistoryPos = -1;                      // the entry shown now; -1 none
  CQuickView* m_pActiveView = nullptr;
  int m_bTreeNotifications = 1;  // 0 while the frame selects a tree item itself
  int m_bDestroyingViews = 0;
  CSplashWnd* m_pSplash = nullptr;
  int m_bStarting = 1;
  std::unique_ptr<wxImageList> m_pAnimationIcons;
  int m_nAnimationIndex = -1;
  int m_nAnimationCount = -99;
  wxIcon m_animationIcon;
  int m_nStatusPane = 1;
  wxTreeCtrl* m_pContextTree = nullptr;  // target of Remove
  wxTreeItemId m_hContextItem;

  wxTimer m_splashTimer;
  wxTimer m_animationTimer;
  void ReportHelpFailure(const std::string& path, const wxString& text);
  std::vector<wxDataFormat> m_clipboardFormats;
  bool m_bJournalScrolled = false;  // the Journal's picker scrolled once this run

  // Views (MainFrameViews.cpp).
  // Makes the window of built-in view index 0-4 (not yet created); the
  // factories of the views get their panels. Tests give their own windows.
  virtual CQVBaseWnd* CreateBuiltinViewWindow(int index);
  // Shows the trees' popup menu (named kTreePopupName) at pos, in the
  // frame's client coordinates; its commands reach the frame.
  virtual void ShowTreePopup(wxMenu& menu, const char* name, const wxPoint& pos);
  // The navigator page of a view (its index), -1 when unknown.
  int GetViewPage(const CQuickView* view) const;
  // Selects a tree item, or none, without the selection handler acting.
  void SelectTreeItemQuietly(wxTreeCtrl* tree, const wxTreeItemId& item);
  // Gives the navigator's panels (and the date picker) their views as owners,
  // or takes them back (null).
  void SetPanelOwner(int index, wxWindow* owner);

 public:
  // Queues a private message (WM_APP_POSTCREATE) to the frame; it runs once
  // the current event is done.
  void PostAppMessage(unsigned message);
  int GetSplashTimerInterval() const { return m_splashTimer.GetInterval(); }

 protected:
  // The end of the start-up: the starting flag clears; with
  // --exit-when-shown the frame then closes as the user would close it.
  void FinishStarting();
  // What timer 1 does: the timer stops, the splash goes, the frame repaints.
  void StopSplash();
  // Ends the main loop unless this frame has ended it already.
  void EndMainLoop();
  // After a failed switch to another profile: back to the profile left, or,
  // when that cannot be opened either, no profile and the program ends.
  void RecoverFromFailedSwitch(int left);
  bool m_bClosing = false;      // OnClose has begun: it runs once
  bool m_bRestoreFailed = false;  // the program ends without the close's saves
  bool m_bStartDeclined = false;  // the welcome wizard ended without a profile
  int m_nProfileLeft = -1;  // the profile AddUserProfile left, while it runs
  // Step 1 of the close: whether the user wants a backup once the diary is
  // closed ("LastBackup" recorded when the reminder is declined).
  bool AskBackupOnClose();
  // Step 5 of the close: the backup dialog; "LastBackup" after a backup
  // that succeeded or a Cancel.
  void RunBackupAndRecord();
  bool m_bExitPosted = false;   // the close of --exit-when-shown is queued
  bool m_bLoopEnded = false;    // the main loop's end has been asked for
  wxWeakRef<wxWindow> m_splashAlive;  // null once the splash window is gone

 private:
  // Binds Back, Next and their update handlers (MainFrameViews.cpp); the
  // constructor calls it.
  void BindViewCommands();
  // Remove and Remove All (MainFrameReports.cpp).
  void BindReportCommands();
  // The record, edit and print commands (MainFrameRecords.cpp).
  void BindRecordCommands();
  // SaveSavedViews (closing: the views are deleted as they are written) and
  // StoreSavedViews.
  void WriteSavedViews(bool closing);
  // Takes a report or chart view out of the history and its parent's list,
  // and deletes it with its window (its tree item stays).
  void DeleteTreeView(CQuickView* view);
  // Deletes every view of a tree's categories and their items.
  void DeleteTreeViews(wxTreeCtrl* tree, std::array<wxTreeItemId, kTreeHeadingCount>& headings);
  // The sync commands (MainFrameSync.cpp).
  void BindSyncCommands();
  // Shows the animation frame in the sync pane, or none (index -1).
  void ShowSyncIcon(int index);
  // The reload after a sync: personal data, settings rows, the kept values,
  // the completeness check, the active view.
  void ReloadAfterSync();
  wxStaticBitmap* m_pSyncIconWnd = nullptr;
  bool m_bSyncIconShown = false;
  bool m_bSyncValuesKept = false;  // a begin kept them since the last end
  float m_fSyncKeptHeight = 0;
  std::int32_t m_nSyncKeptActivityLevel = 0;
  // Backup, Restore and the other file commands (MainFrameFile.cpp).
  void BindFileCommands();
  // The import commands (MainFrameImport.cpp).
  void BindImportCommands();
  std::array<bool, 3> m_importUsed{};  // each import command used in this run
  CImportProgressWnd* m_pImportProgress = nullptr;
  // Binds the option commands and their update handlers (MainFrameOptions.cpp).
  void BindOptionCommands();
  // Purge, Show All Messages, Help and the Summary picture (MainFrameTools.cpp).
  void BindToolCommands();
  bool m_bPictureBrowsed = false;  // the picture picker was opened in this run
  void OnTimer(wxTimerEvent& event);
  void OnCloseWindow(wxCloseEvent& event);
};

// The main frame the quick views are hosted in; null when the host is
// another window (the tests' frames) or there is none.
CMainFrame* FindMainFrame();
