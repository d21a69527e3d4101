// The workout editor ("Workout"): a new workout or a stored one, on two
// pages of a notebook, "General" (CWorkoutGeneralDlg) and "Details" (the
// set lists). The editor exchanges every control with the workout, handles
// the pages' events and, on OK, stores the row with its sets as one change
// (workouts/items/WorkoutEditModel.h); IDOK means they are stored.
//
// The editor's commands (CDailyWorkoutDlg's command handlers, in
// DailyWorkoutCommands.cpp) change the activity, edit the places, courses,
// gears and custom fields they name, run the zone and percentage
// calculators, print and export; the attached files' actions are in
// DailyWorkoutFiles.cpp. None stores the workout: only OK does. The live
// recording button stays hidden.
#pragma once

#include <wx/button.h>
#include <wx/notebook.h>

#include <memory>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "controls/ResizableDialog.h"
#include "core/system/Mail.h"
#include "core/db/TypedName.h"
#include "core/records/Workout.h"
#include "core/records/WorkoutFileActions.h"
#include "core/records/WorkoutSet.h"
#include "platform/Time.h"
#include "workouts/WorkoutFeatures.h"
#include "workouts/WorkoutServices.h"
#include "workouts/items/WorkoutEditModel.h"

class CNewValueDlg;

class CButtonEx;
class CCustomFieldRows;
class CDataExchange;
class CFilesListCtrl;
class CWorkoutDetailsDlg;
class CWorkoutGeneralDlg;
class CZynDoc;
class wxMenu;

// What the editor calls outside its folder; tests replace them.
struct SWorkoutEditorCalls {
  std::function<int(wxWindow*, SActivityEditFields&)> editActivity = RunNewActivityDlg;
  std::function<int(wxWindow*, CZynDoc*)> trainingZones = RunTrainingZonesDlg;
  // The route commands and the routine export live in devices/gui: through
  // the shell's feature table.
  std::function<void(wxWindow*, CZynDoc&, const CWorkout&)> showGpsMap =
      [](wxWindow* parent, CZynDoc& document, const CWorkout& workout) {
        Features().ShowWorkoutGpsMap(parent, document, workout);
      };
  std::function<void(wxWindow*, const SGpbxRoute&)> routeDialog =
      [](wxWindow* parent, const SGpbxRoute& route) { Features().RunGarminViewDlg(parent, route); };
  std::function<BOOL(const SGpbxRoute&, const std::string&)> writeGpx =
      [](const SGpbxRoute& route, const std::string& path) {
        return Features().WriteRouteGpxFile(route, path);
      };
  std::function<BOOL(const SGpbxRoute&, const std::string&)> writeMapPage =
      [](const SGpbxRoute& route, const std::string& path) {
        return Features().WriteRouteMapHtml(route, path);
      };
  std::function<int(CZynDoc&, const CWorkout&, wxWindow*, const std::vector<CWorkoutSet>&)> exportRoutine =
      [](CZynDoc& document, const CWorkout& workout, wxWindow* parent,
         const std::vector<CWorkoutSet>& sets) {
        return Features().ExportWorkoutRoutine(document, workout, parent, sets);
      };
  std::function<void(const std::string&, const std::string&, const std::vector<std::string>&)> sendMail =
      SendMailWithAttachments;
  std::function<void(const CWorkout&)> viewHrmFile = ViewWorkoutHrmFile;
  std::function<void(const CWorkout&)> mailHrmFile = MailWorkoutHrmFile;
  std::function<void(const std::string&)> runHrmViewer = RunHrmViewer;
  std::function<void(const std::string&)> runGpsViewer = RunGpsViewer;
};

class CDailyWorkoutDlg : public CResizableDialog {
 public:
  enum { IDD = 134 };
  enum : int {
    kIdTabs = 1569,
    kIdPrint = 1241,
    kIdExport = 1511,
    kIdLive = 1242,
    // Menus of the General page's buttons and of the Details page's rows.
    kCmdAddPlace = 108,
    kCmdEditPlace = 109,
    kCmdDeletePlace = 110,
    kCmdAddCourse = 111,
    kCmdEditCourse = 112,
    kCmdDeleteCourse = 113,
    kCmdClearGear = 119,
    kCmdAddGear = 120,
    kCmdEditGear = 121,
    kCmdDeleteGear = 122,
    kCmdFirstGear = 5000,
    kCmdLastGear = 5099,
    // The attached files' actions.
    kCmdViewGps = 116,
    kCmdGpsMap = 117,
    kCmdRouteMap = 124,
    kCmdExportGpx = 125,
    kCmdExportHtml = 126,
    kCmdMailGps = 127,
    kCmdMailGpbx = 128,
    kCmdViewGpbxHeartRate = 129,
    kCmdViewHrm = 1062,
    kCmdMailHrm = 1063,
    kCmdOpenFolder = 1072,
  };
  static constexpr char kPlacementKey[] = "{C56A896B-CB4E-4E91-9D68-065F1BF9C55E}";

  // A new workout of the current profile at `time` with the activity.
  CDailyWorkoutDlg(const CTime& time, std::int16_t activity, wxWindow* parent = nullptr,
                   CZynDoc* doc = nullptr);
  // A stored workout to edit.
  explicit CDailyWorkoutDlg(const CWorkout& workout, wxWindow* parent = nullptr, CZynDoc* doc = nullptr);
  // A filled workout: isNew stores it as a new one.
  CDailyWorkoutDlg(const CWorkout& workout, BOOL isNew, wxWindow* parent = nullptr, CZynDoc* doc = nullptr);
  // The same with the laps of an imported exercise (the caller's; copied
  // into the list).
  CDailyWorkoutDlg(const CWorkout& workout, std::vector<CWorkoutSet>* sets, BOOL isNew,
                   wxWindow* parent = nullptr, CZynDoc* doc = nullptr);
  ~CDailyWorkoutDlg() override;

  bool OnInitDialog() override;
  // Only the height follows the user's resizing.
  void AdjustMinMaxInfo(MINMAXINFO* info) override;
  void OnOK();
  void OnCancel();
  // Live Recording (1242): the player, given the current list's sets in row
  // order.
  void OnLiveRecording();

  // The controls <-> the workout; false when a check failed (its message
  // shown, the focus on the control).
  bool UpdateData(bool save);
  // 1 strength and 2 cardio: the Details page; 3 strength and 4 cardio: the
  // General page.
  void ShowControlsForKind(int kind);
  // Load: the list gets the starting sets. Store: the list's sets, for OK.
  void FillSetList(bool store);
  // The sets on the Details page, in row order.
  std::vector<CWorkoutSet> GetSets() const;
  void SetSets(const std::vector<CWorkoutSet>& sets);

  // The General page's computations.
  void RecomputeEnergy(std::int64_t durationSeconds);
  void ShowEnergyAndFat();
  void CalculatePace();
  void ShowPace(float pace, int unit);
  void OnDistanceSpin(int step);
  void OnCourseChanged();
  // A click on the energy (1004) or fat (1012) value: the value dialog.
  void OnValueOverride(int id);
  // The value dialog that click opens: the value named, with its unit and
  // the number shown.
  std::unique_ptr<CNewValueDlg> MakeValueOverrideDlg(int id);
  // The duration text typed: the duration, energy and pace follow.
  void OnDurationChanged();
  void SelectPage(int page);
  // Live Recording is offered on a strength workout's Details page.
  void ShowLiveButton();

  // --- Commands ---
  void OnChooseActivity();                // 1516
  void OnEditActivity();                  // 1110
  void OnPlaceOrCourseMenu(int buttonId);  // 1122, 1052: the menu at the button
  void OnNamedItemCommand(int id);        // 108-113
  void OnShowZone();                      // 1064
  void OnCalculator();                    // 1053
  void OnPrint();                         // 1241
  void OnExport();                        // 1511
  // Whether a command of the editor's menus is enabled now.
  bool IsCommandEnabled(int id) const;
  // Enables a menu's items by IsCommandEnabled as it opens.
  void UpdateMenu(wxMenu& menu) const;

  // --- Gear rows ---
  void UpdateGearSlot(int slot);
  void UpdateGearSlots();
  // The menu of a gear button (1576-1579), built for its row.
  std::unique_ptr<wxMenu> BuildGearMenu(int slot);
  void OnGearMenu(int buttonId);
  void OnGearCommand(int id);  // 5000-5099, 119-122
  const CTypedName& GetGearSlot(int slot) const { return m_gearSlots.at(static_cast<std::size_t>(slot)); }

  // --- Custom-field rows (the menu's ids 6000 + position, 104-107) ---
  CCustomFieldRows& GetFieldRows() const { return *m_fieldRows; }

  // --- Attached files ---
  CFilesListCtrl* GetFilesList() const { return m_wndFiles; }
  // Inserts a row at `row` (then advances it) with the file's name.
  void AddFileRow(int& row, const std::string& path, int picture, DWORD data);
  // The workout's .gpbx file read and checked; false after a message.
  bool ReadGpbxFile(SGpbxRoute& route);
  void OnFileCommand(int id);
  // The files list's popup for its selected row (null: none).
  std::unique_ptr<wxMenu> BuildFileMenu();

  // Shows a popup menu under a button (or at a point of the files list);
  // its command comes back to the editor. Tests replace it.
  std::function<void(wxMenu&, wxWindow* below)> m_showMenu;
  SWorkoutEditorCalls m_calls;

  CWorkoutEditModel& GetModel() { return m_model; }
  const CWorkout& GetWorkout() const { return m_model.workout; }
  CWorkoutGeneralDlg* GetGeneralPage() const { return m_pGeneral; }
  CWorkoutDetailsDlg* GetDetailsPage() const { return m_pDetails; }
  wxNotebook* GetTabs() const { return m_wndTabs; }

  // The duration the field stands for: the workout's own seconds while the
  // field is as it was shown.
  std::int64_t GetShownDuration() const;

 private:
  void Build();
  void BindEvents();
  void PrepareCombos();
  void FillCourseOrPlaceCombo();
  void FinishGeneralPage();
  void Exchange(CDataExchange& dx);
  void ExchangeCourseOrPlace(CDataExchange& dx);
  void ExchangeDate(bool save);
  void ShowDuration(std::int64_t seconds);
  // The distance field in the exchange: shown with the profile's decimals,
  // and read back as the distance it was shown for while its text is as
  // shown (6.42 km shown "6.4" stays 6.42 through an untouched OK). A text
  // that is no number fails the exchange with "Please enter a number." where
  // report is set (OK), and reads as no distance where not (the pace as the
  // user types).
  void ExchangeDistance(CDataExchange& dx, float& distance, int decimals, bool report);
  void SaveCachedItems();
  void EndWith(int result);
  void BindCommands();
  void InitGearRows();
  void InitFieldRows();
  void InitFilesList();
  void ClearGearSlot(int slot);
  void PutGearInSlot(int slot, const CTypedName& gear);
  std::int16_t& GearIdOf(int slot);
  bool FindFileOf(int kind, std::string& path) const;
  void ExportRoute(bool gpx);
  void OpenFileFolder();

  CZynDoc* m_pDoc;
  CWorkoutEditModel m_model;
  CWorkoutGeneralDlg* m_pGeneral = nullptr;
  CWorkoutDetailsDlg* m_pDetails = nullptr;
  wxNotebook* m_wndTabs = nullptr;
  CButtonEx* m_wndLive = nullptr;
  wxButton* m_wndPrint = nullptr;
  wxButton* m_wndExport = nullptr;
  std::vector<int> m_ratingData;  // item data of the rating list in use
  std::array<CTypedName, 4> m_gearSlots;
  std::array<float, 4> m_gearUsage{};
  int m_nCurrentSlot = 0;
  std::vector<CTypedName> m_menuChoices;  // the names a row menu offers
  CFilesListCtrl* m_wndFiles = nullptr;
  std::unique_ptr<CCustomFieldRows> m_fieldRows;
  bool m_bFieldsLoaded = false;  // the rows take part in the exchange once loaded
  bool m_bReady = true;
  std::int64_t m_durationShown = 0;  // the duration field's value as last shown
  std::int64_t m_durationHeld = 0;   // the duration it stood for
  wxString m_distanceShown;          // the distance field's text as last shown
  float m_distanceHeld = 0.0f;       // the distance it stood for
  bool m_bCacheSaved = false;
};

// The diary the shell's entry points (RunDailyWorkoutDlg) edit: the main
// frame's document, or, in a program without a main frame, the one named
// here (null: none).
void SetWorkoutEditorDocument(CZynDoc* doc);
