// The workout editor ("Workout"): a new workout or a stored one, on two
// pages of a notebook, "General" (CWorkoutGeneralDlg) and "Details" (the
// set lists). The editor exchanges every control with the workout, handles
// the pages' events and, on OK, stores the row with its sets as one change
// (workouts/items/WorkoutEditModel.h); IDOK means they are stored.
//
// Waiting for their own parts of the program: the activity, course, place,
// zone and calculator commands, printing, export, the gear and custom-field
// rows and the attached files; those controls are shown disabled (the files
// hidden), and the live recording button stays hidden.
#pragma once

#include <wx/button.h>
#include <wx/notebook.h>

#include <cstdint>
#include <vector>

#include "controls/ResizableDialog.h"
#include "core/Workout.h"
#include "core/WorkoutSet.h"
#include "platform/Time.h"
#include "workouts/items/WorkoutEditModel.h"

class CButtonEx;
class CDataExchange;
class CWorkoutDetailsDlg;
class CWorkoutGeneralDlg;
class CZynDoc;

class CDailyWorkoutDlg : public CResizableDialog {
 public:
  enum { IDD = 134 };
  enum : int {
    kIdTabs = 1569,
    kIdPrint = 1241,
    kIdExport = 1511,
    kIdLive = 1242,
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
  // The duration text typed: the duration, energy and pace follow.
  void OnDurationChanged();
  void SelectPage(int page);

  CWorkoutEditModel& GetModel() { return m_model; }
  const CWorkout& GetWorkout() const { return m_model.workout; }
  CWorkoutGeneralDlg* GetGeneralPage() const { return m_pGeneral; }
  CWorkoutDetailsDlg* GetDetailsPage() const { return m_pDetails; }
  wxNotebook* GetTabs() const { return m_wndTabs; }

  // The duration field's text for a span and back (the profile's pattern,
  // with or without seconds); false for text that is no duration.
  static std::string FormatDuration(std::int64_t seconds);
  static bool ParseDuration(const std::string& text, std::int64_t& seconds);

 private:
  void Build();
  void BindEvents();
  void PrepareCombos();
  void FillCourseOrPlaceCombo();
  void FinishGeneralPage();
  void Exchange(CDataExchange& dx);
  void ExchangeCourseOrPlace(CDataExchange& dx);
  void ExchangeDate(bool save);
  void SaveCachedItems();
  void EndWith(int result);

  CZynDoc* m_pDoc;
  CWorkoutEditModel m_model;
  CWorkoutGeneralDlg* m_pGeneral = nullptr;
  CWorkoutDetailsDlg* m_pDetails = nullptr;
  wxNotebook* m_wndTabs = nullptr;
  CButtonEx* m_wndLive = nullptr;
  wxButton* m_wndPrint = nullptr;
  wxButton* m_wndExport = nullptr;
  std::vector<int> m_ratingData;  // item data of the rating list in use
  bool m_bReady = true;
  bool m_bCacheSaved = false;
};

// The diary the shell's entry points (RunDailyWorkoutDlg) edit: the main
// frame's document, or, in a program without a main frame, the one named
// here (null: none).
void SetWorkoutEditorDocument(CZynDoc* doc);
