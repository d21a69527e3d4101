// The download pages of the monitor wizard: the single-exercise page when
// the monitor holds one exercise, the exercise list otherwise. Each shows the
// exercise's date, time, duration and heart-rate curve, marks exercises that
// are already workouts with their activity's image, opens an exercise in the
// workout-file viewer, saves it as a workout and deletes exercises from the
// monitor.
#pragma once

#include <wx/imaglist.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "charts/gui/HRChartCtrl.h"
#include "controls/ReportList.h"
#include "controls/WizardSheet.h"
#include "core/profile/TrainingZones.h"
#include "core/records/Workout.h"
#include "devices/HrmExerciseData.h"
#include "devices/gui/HrmImport.h"

class CHrmPropertySheet;
class CZynDoc;
class CHtmlStatic;
class wxButton;

// The list page's count text for `count` exercises.
std::string FormatExerciseCount(int count);
// Whether the list page enables "&Delete" and "Delete &All" for the model.
bool CanDeleteExercise(int family, int variant);
bool CanDeleteAllExercises(int family, int variant, int count);
// Families whose exercises the list shows newest first (each row inserted
// at the top).
bool ListsExercisesReversed(int family);
// The file that holds a downloaded exercise for the viewer or the import:
// "ZYN....hrm" in the temporary folder ($TMPDIR, else /tmp), created
// exclusively with mode 0600 and listed in the temporary exercises' note
// before it is made; "" when it could not be made.
std::string MakeTemporaryExerciseFile();

class CHrmExercisePage : public CWizardPage {
 public:
  static constexpr int kIdHeader = 1099;
  static constexpr int kIdFrame = 1287;
  static constexpr int kIdView = 1170;
  static constexpr int kIdSave = 1171;

  CHrmExercisePage(UINT templateId, CHrmPropertySheet* sheet, CZynDoc* document);

  // Cancel becomes Close and Finish is the only button; the first time the
  // page fills itself and closes the connection progress.
  void OnSetActive() override;
  bool OnWizardFinish() override;
  void OnCancel() override;

  // Loads the summaries and fills the page (once).
  virtual void FillPage() = 0;

  CHrmPropertySheet* m_pSheet;
  CZynDoc* m_pDoc;
  wxFont m_fontSmall;  // 8-point "Arial"
  wxStaticBox* m_wndFrame = nullptr;
  diary::CHRChartCtrl* m_wndChart = nullptr;
  wxButton* m_wndView = nullptr;
  wxButton* m_wndSave = nullptr;
  CTrainingZones m_zones;
  SHrmImportOptions m_options;  // the activity kept for following workouts
  int m_nLoaded = -1;           // the list position whose file the monitor holds loaded
  // The activity images, with the merge image at the end.
  wxImageList m_images{16, 16, true};
  int m_nMergeImage = -1;

 protected:
  // The chart placed in the frame, created below the other controls.
  void CreateChart();
  // The summary's curve, or an empty chart.
  void ClearChart();

 private:
  bool m_filled = false;
};

// Draws the summary's heart-rate curve (samples read and cleaned the first
// time) over the zone bands with the laps as markers; an exercise without
// samples empties the chart and says so.
void ShowExerciseCurve(CHrmExercisePage& page, SHrmExerciseSummary& summary);
// File-transfer models: the analysed exercise as a workout, new or over the
// workout already at its time; an `energy` (kcal, as analysed) beyond the
// workout's Calories field is told first, as the file imports tell it.
// False when nothing was stored.
bool SaveSummaryAsWorkout(CHrmExercisePage& page, CWorkout& workout, std::int64_t energy);
// Asks the activity (unless one is kept) and adds the workout. `replace`, when
// given, is the workout that goes with its files once the new one is stored.
bool SaveAsNewWorkout(CHrmExercisePage& page, CWorkout& workout, const CWorkout* replace = nullptr);
// Other models: the exercise written to a temporary file and imported;
// 0 failed, 1 merged, 2 saved.
int SaveExerciseFileAsWorkout(CHrmExercisePage& page, SHrmExerciseSummary& summary,
                              CWorkout& workout);
// The exercise in the workout-file viewer, through a temporary file.
bool ViewExercise(SHrmExerciseSummary& summary);
// Row n selected.
void SelectListItem(CReportList& list, int n);

class CHrmSingleExercisePage : public CHrmExercisePage {
 public:
  static constexpr UINT IDD = 1029;
  static constexpr int kIdActivity = 1281;
  static constexpr int kIdDate = 1074;
  static constexpr int kIdTime = 1081;
  static constexpr int kIdDuration = 1285;
  static constexpr int kIdSaved = 1349;
  static constexpr int kIdIcon = 1082;
  static constexpr int kIdSaveWord = 1173;

  CHrmSingleExercisePage(CHrmPropertySheet* sheet, CZynDoc* document);

  void FillPage() override;
  void OnSave();
  void OnView();
  // The labels from the workout at the exercise's start, else the exercise's.
  void ShowTexts();

  SHrmExerciseSummary m_summary;
  CWorkout m_workout;  // file-transfer models: the analysed exercise
  std::int64_t m_nEnergy = 0;  // and its energy as analysed (kcal)
  int m_nImage = -1;
  int m_nPicture = 0;  // the model's picture id, 0 none
  wxStaticText* m_wndActivity = nullptr;
  wxStaticText* m_wndDate = nullptr;
  wxStaticText* m_wndTime = nullptr;
  wxStaticText* m_wndDuration = nullptr;
  wxStaticText* m_wndSaved = nullptr;
  // "To make it a workout, click Save": shown only while the file is not a
  // workout yet (the line above says it is one).
  wxStaticText* m_wndSavePrompt = nullptr;
  wxStaticText* m_wndSaveWord = nullptr;
  wxWindow* m_wndIcon = nullptr;

 private:
  void OnPaint();
};

class CHrmMultiExercisePage : public CHrmExercisePage {
 public:
  static constexpr UINT IDD = 1012;
  static constexpr int kIdList = 1054;
  static constexpr int kIdDelete = 1062;
  static constexpr int kIdDeleteAll = 1063;
  static constexpr int kIdCount = 1350;
  static constexpr int kIdHint1 = 1351;
  static constexpr int kIdHint2 = 1352;
  // The "Wait..." message after a deletion.
  static constexpr const char* kDeletedKey = "{18ACCCDE-0D12-4377-923F-A983E2FDDB6F}";

  CHrmMultiExercisePage(CHrmPropertySheet* sheet, CZynDoc* document);

  void FillPage() override;
  bool OnWizardFinish() override;

  // The selection changed: curve and buttons.
  void OnItemChanged();
  void OnView();
  void OnSave();
  void OnDelete();
  void OnDeleteAll();
  // Focuses the list and selects and focuses row n.
  void SelectAndFocus(int n);
  // The count text and the buttons for the rows now listed.
  void UpdateTexts();
  SHrmExerciseSummary* GetSummary(int row) const;

  CReportList* m_wndList = nullptr;
  CHtmlStatic* m_wndCount = nullptr;
  CHtmlStatic* m_wndHint1 = nullptr;
  CHtmlStatic* m_wndHint2 = nullptr;
  wxButton* m_wndDelete = nullptr;
  wxButton* m_wndDeleteAll = nullptr;
  std::vector<std::unique_ptr<SHrmExerciseSummary>> m_summaries;
  bool m_bDeleted = false;  // a single exercise was deleted
};
