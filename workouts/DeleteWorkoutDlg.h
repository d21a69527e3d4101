// "Delete Workout Confirmation": before a workout is deleted, shows its
// activity with its icon, start time and duration, asks whether to delete
// it (warning when heart-rate data goes with it) and offers to delete its
// exercise files too. The dialog deletes nothing: the caller deletes the
// workout on "Yes" with the check box's state.
#pragma once

#include <wx/font.h>

#include <string>

#include "controls/DialogEx.h"
#include "core/records/Workout.h"

class CZynDoc;
class wxCheckBox;
class wxImageList;
class wxStaticText;
class wxWindow;

// The activity name the workout dialogs show: the document's name of the
// activity, "(Unknown)" for a custom activity whose record is gone or with
// no document.
std::string GetWorkoutActivityLabel(CZynDoc* doc, const CWorkout& workout);

// Draws the activity's coloured icon of the document's image list at the
// top-left corner of the window (nothing without a document or a list).
void PaintActivityIcon(wxWindow& window, CZynDoc* doc, int image);

class CDeleteWorkoutDlg : public CDialogEx {
 public:
  enum { IDD = 1018 };
  static constexpr int kIdQuestionIcon = 1324;
  static constexpr int kIdActivityIcon = 1082;
  static constexpr int kIdActivityName = 1281;
  static constexpr int kIdDeleteFiles = 1242;
  static constexpr int kIdStartTime = 1284;
  static constexpr int kIdDuration = 1285;
  static constexpr int kIdQuestion = 1325;

  // Neither is owned; the workout outlives the dialog.
  CDeleteWorkoutDlg(CZynDoc* doc, const CWorkout* workout, wxWindow* parent = nullptr);

  bool OnInitDialog() override;
  // "Yes": keeps the check box's state and ends with IDOK.
  void OnYes();

  // TRUE when the exercise files are to be deleted too; FALSE at the start.
  BOOL m_bDeleteFiles = FALSE;
  std::string m_strStartTime;
  std::string m_strDuration;
  std::string m_strQuestion;
  int m_nImage = 0;

  wxStaticText* m_wndActivityName = nullptr;
  wxStaticText* m_wndStartTime = nullptr;
  wxStaticText* m_wndDuration = nullptr;
  wxStaticText* m_wndQuestion = nullptr;
  wxCheckBox* m_wndDeleteFiles = nullptr;
  wxWindow* m_wndActivityIcon = nullptr;

 private:
  CZynDoc* m_pDoc;
  const CWorkout* m_pWorkout;
  wxFont m_fontBold;
};
