// The exercise editor (dialog 165 "Exercise"): one set of a strength
// workout with its exercise, sets, repetitions and weights (the same for
// every set or set by set), unit, percent of the maximum weight, rest,
// effort, equipment, repetition timing and notes. It writes the set record
// it is handed; OK congratulates on a new maximum weight and updates the
// exercise. The timing is edited in CExerciseDurationDlg (dialog 456).
#pragma once

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/popupwin.h>
#include <wx/radiobut.h>
#include <wx/statbmp.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "controls/ImageCtrl.h"
#include "controls/NumEdit.h"
#include "controls/StaticEx.h"
#include "core/records/WorkoutSet.h"
#include "workouts/editor/WorkoutSetDlg.h"
#include "workouts/items/ExerciseSetRules.h"

class wxChoice;
class wxMenu;
class wxStaticText;
class CDecSpinButtonCtrl;
class wxTextCtrl;

inline constexpr char kNewMaximumKey[] = "{181F5B05-11F6-4d2c-858D-2A2F2E595E9C}";

class CExerciseWorkoutDlg : public CWorkoutSetDlg {
 public:
  enum { IDD = 165 };
  static constexpr int kIdShowEach = 1160;
  static constexpr int kIdNotes = 1006;
  static constexpr int kIdTip = 1362;
  static constexpr int kIdSets = 1057;
  static constexpr int kIdSetsSpin = 1058;
  static constexpr std::array<int, 5> kIdReps = {1059, 1060, 1061, 1063, 1064};
  static constexpr std::array<int, 5> kIdWeights = {1015, 1018, 1019, 1020, 1022};
  static constexpr int kIdUnit = 1133;
  static constexpr int kIdTiming = 1285;
  static constexpr int kIdEquipment = 1136;
  static constexpr int kIdRest = 1134;
  static constexpr int kIdEffort = 1135;
  static constexpr int kIdPercent = 1418;
  static constexpr int kIdPicture = 1501;
  static constexpr int kIdChart = 1145;
  static constexpr int kIdMuscleChartButton = 1505;
  static constexpr int kIdMuscleChart = 1506;
  static constexpr int kIdMuscleHint = 1507;
  static constexpr int kIdPix = 1610;
  static constexpr int kIdSelectPicture = 10071;
  static constexpr int kIdRemovePicture = 10072;
  // The muscle chart's menu: exercise i has command 100 + i.
  static constexpr int kFirstMuscleCommand = 100;
  static constexpr int kLastMuscleCommand = 200;

  CExerciseWorkoutDlg(CZynDoc* doc, CWorkoutSet* set, wxWindow* parent = nullptr);
  ~CExerciseWorkoutDlg() override;

  bool OnInitDialog() override;
  void OnItemChanged() override;
  // "Edit" and "Delete" as the base sets them; "Chart" with an exercise.
  void EnableItemButtons(BOOL enable) override;
  // "Chart": the history chart from the newest earlier set of the exercise.
  void OnChart();
  // Checks and writes the record; IDOK, IDCANCEL for a set that holds
  // nothing, or the dialog stays open on the box to mend.
  void OnOK();
  // Cancel, Escape or the window's close box: with entries made since the
  // dialog opened, asks whether to save them first (Yes saves as OK does,
  // Cancel keeps the dialog); the record is left as it was handed over.
  void OnCancel();
  // Whether the controls hold entries the record as handed over has not.
  bool HasChangedEntries();
  // The sets box or "Show each set" changed.
  void OnSetsChanged();
  // A click on the timing label: the timing dialog, then the label again.
  void OnTiming();

  // "Muscle Chart": shows or hides the chart and its hint.
  void OnMuscleChartButton();
  // A right click on the chart, in its own coordinates: the exercises of
  // the group under the point as a menu, or a message when there are none.
  void OnMuscleChartRightClick(const wxPoint& point);
  // The pointer over the chart (-1, -1 when it leaves): the group's name as
  // the chart's tip.
  void OnMuscleChartMotion(const wxPoint& point);
  // A command of the chart's menu: chooses that exercise.
  void OnMuscleCommand(int command);
  // "Pix": the picture menu below the button.
  void OnPix();
  void OnSelectPicture();
  void OnRemovePicture();

  // Writes the controls into the record; false when the rest is refused
  // (with a message when report is set).
  bool SaveToRecord(bool report = true);
  void ShowRecord();

  // Runs the timing dialog; tests replace it.
  std::function<int(class CExerciseDurationDlg&)> m_runTimingDlg;
  // Runs the history chart; tests replace it.
  std::function<int(class CWorkoutChartDlg&)> m_runChartDlg;
  // Shows a pop-up menu at a point of a window and answers the chosen
  // command, or wxID_NONE; tests replace it.
  std::function<int(wxWindow&, wxMenu&, const wxPoint&)> m_runPopupMenu;
  // Asks for a picture file starting in that folder; "" when cancelled.
  // Tests replace it.
  std::function<std::string(const std::string& folder)> m_choosePictureFile;

  CWorkoutSet* m_pSet;
  CWorkoutSet m_original;               // the record as handed over
  std::vector<BYTE> m_shownEntries;     // the record the controls wrote as first shown
  CImageCtrl* m_wndPicture = nullptr;
  CTypedName m_typedName;  // the chosen exercise
  BOOL m_bPercent = FALSE;
  float m_fStoredMax = 0;
  float m_fNewMax = 0;
  wxCheckBox* m_wndShowEach = nullptr;
  wxTextCtrl* m_wndNotes = nullptr;
  wxStaticBitmap* m_wndTip = nullptr;
  CNumEdit* m_wndSets = nullptr;
  CDecSpinButtonCtrl* m_wndSetsSpin = nullptr;
  std::array<wxComboBox*, 5> m_wndReps{};
  std::array<CNumEdit*, 5> m_wndWeights{};
  wxChoice* m_wndUnit = nullptr;
  CStaticEx* m_wndTiming = nullptr;
  wxChoice* m_wndEquipment = nullptr;
  wxComboBox* m_wndRest = nullptr;
  int m_storedRest = 0;  // the entry after the list's: a stored rest it lacks (90 s)
  wxChoice* m_wndEffort = nullptr;
  wxCheckBox* m_wndPercent = nullptr;
  CButtonEx* m_wndChart = nullptr;
  wxCheckBox* m_wndMuscleButton = nullptr;
  CImageCtrl* m_wndMuscleChart = nullptr;
  wxStaticText* m_wndMuscleHint = nullptr;
  CButtonEx* m_wndPix = nullptr;
  std::vector<CTypedName> m_muscleExercises;  // the chart menu's items
  int m_lastMuscleGroup = -1;                  // the group under the pointer
  std::string m_muscleTipText;                 // the chart's tip; "" when none
  // GTK has one tooltip delay for the whole program: the chart's tip is a
  // popup of its own that shows at once.
  wxPopupWindow* m_muscleTip = nullptr;
  wxStaticText* m_muscleTipLabel = nullptr;

 private:
  SExerciseForm ReadForm() const;
  void UpdateTiming();
  // Shows the repetition and weight boxes of the sets typed, each set's
  // own when "Show each set" is ticked, and grows the dialog to them.
  void ShowSubsetBoxes();
  // The rest box as wide as its widest entry at its font.
  void FitRestBox();
  // Grows the dialog where its controls now need more room (more sets
  // shown); never makes it smaller.
  void GrowToContent();
  void ShowMuscleChart(bool shown);
  bool StorePictureFile(const std::string& path);
};

class CExerciseDurationDlg : public CDialogEx {
 public:
  enum { IDD = 456 };
  static constexpr int kIdSecondsMode = 1669;
  static constexpr int kIdTempoMode = 1670;
  static constexpr int kIdTimeBasedMode = 1671;
  static constexpr std::array<int, 4> kIdPhases = {1116, 1117, 1121, 1123};
  static constexpr int kIdSeconds = 2209;
  static constexpr int kIdTip = 1362;

  explicit CExerciseDurationDlg(CWorkoutSet* set, wxWindow* parent = nullptr);
  bool OnInitDialog() override;
  void UpdateMode();
  // "Close": writes the timing; a tempo of four zeros keeps it open.
  void OnClose();

  CWorkoutSet* m_pSet;
  wxRadioButton* m_wndSecondsMode = nullptr;
  wxRadioButton* m_wndTempoMode = nullptr;
  wxRadioButton* m_wndTimeBasedMode = nullptr;
  std::array<CNumEdit*, 4> m_wndPhases{};
  std::array<CDecSpinButtonCtrl*, 4> m_wndPhaseSpins{};
  CNumEdit* m_wndSeconds = nullptr;
  CDecSpinButtonCtrl* m_wndSecondsSpin = nullptr;
  CStaticEx* m_wndTip = nullptr;
};
