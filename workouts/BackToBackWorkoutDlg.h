// "Back-to-back Workout": when a heart-rate file is imported for a day that
// already has a workout with heart-rate data, asks whether the new exercise
// continues that workout (merge) or is a different one. Shows the existing
// workout and can open it in the workout editor for a look; stores nothing.
#pragma once

#include <wx/font.h>

#include <string>

#include "controls/DialogEx.h"
#include "core/records/Workout.h"

class CZynDoc;
class wxRadioButton;
class wxStaticText;
class wxWindow;

class CBackToBackWorkoutDlg : public CDialogEx {
 public:
  enum { IDD = 1015 };
  static constexpr int kIdIntro = 1099;
  static constexpr int kIdActivityIcon = 1082;
  static constexpr int kIdActivityName = 1281;
  static constexpr int kIdStartTime = 1284;
  static constexpr int kIdDuration = 1285;
  static constexpr int kIdEndTime = 1286;
  static constexpr int kIdView = 1170;
  static constexpr int kIdExplanation = 1100;
  static constexpr int kIdMerge = 1282;
  static constexpr int kIdDifferent = 1283;
  static constexpr int kIdCannotMerge = 1287;
  static constexpr const char* kCannotMergeText =
      "This HR file cannot be merged with that workout: the two were recorded differently "
      "(another interval or other units).";
  static constexpr int kAnswerMerge = 0;
  static constexpr int kAnswerDifferent = 1;

  // Copies the workout.
  CBackToBackWorkoutDlg(CZynDoc* doc, const CWorkout& workout, wxWindow* parent = nullptr);

  bool OnInitDialog() override;
  // "&View": the workout editor on the copy, not as a new workout; its
  // result is ignored and nothing is stored from here.
  void OnView();
  // OK: the chosen radio becomes the answer; ends with IDOK.
  void OnOK();

  // 0 merge, 1 a different workout; -1 until the caller sets it.
  int m_nAnswer = -1;
  // False: the files cannot be merged; the merge is greyed, the reason shown
  // under it, and the answer is a different workout.
  bool m_bCanMerge = true;
  std::string m_strActivity;
  std::string m_strStartTime;
  std::string m_strDuration;
  std::string m_strEndTime;

  wxStaticText* m_wndActivityName = nullptr;
  wxStaticText* m_wndStartTime = nullptr;
  wxStaticText* m_wndDuration = nullptr;
  wxStaticText* m_wndEndTime = nullptr;
  wxRadioButton* m_wndMerge = nullptr;
  wxRadioButton* m_wndDifferent = nullptr;
  wxStaticText* m_wndCannotMerge = nullptr;
  wxWindow* m_wndActivityIcon = nullptr;

 private:
  CZynDoc* m_pDoc;
  CWorkout m_workout;
  int m_nImage = 0;
  wxFont m_fontBold;
};
