// "Existing Workout": an exercise starts at the time of a workout already in
// the diary; the dialog shows that workout and asks what to do with the
// exercise. It only collects the answer; the caller carries it out.
#pragma once

#include <wx/radiobut.h>
#include <wx/stattext.h>

#include <array>
#include <string>

#include "controls/DialogEx.h"
#include "core/records/Workout.h"

class CZynDoc;

class CHrmExistingWorkoutDlg : public CDialogEx {
 public:
  static constexpr UINT IDD = 190;
  static constexpr int kIdHeader = 1099;
  static constexpr int kIdActivity = 1281;
  static constexpr int kIdStart = 1284;
  static constexpr int kIdDuration = 1285;
  static constexpr int kIdEnd = 1286;
  static constexpr int kIdIcon = 1082;
  static constexpr int kIdView = 1170;
  // The radios in choice order 0-4.
  static constexpr std::array<int, 5> kIdChoices = {1068, 1177, 1180, 1178, 1179};
  // The help context of the monitor download.
  static constexpr int kDownloadHelpContext = 2175;

  CHrmExistingWorkoutDlg(CZynDoc* document, const CWorkout& workout, wxWindow* parent = nullptr);

  bool OnInitDialog() override;
  // Reads the choice and ends: OK, or Cancel for "Nothing" and (in the
  // download) for "attach only".
  void OnOK();
  // The workout editor on the copy (not as a new workout).
  void OnView();

  std::string m_strHeader = "A workout already exists for this exercise:";
  int m_nChoice = -1;
  int m_nHelpContext = 0;

  CZynDoc* m_pDoc;
  CWorkout m_workout;
  int m_nImage = -1;
  wxStaticText* m_wndHeader = nullptr;
  wxStaticText* m_wndActivity = nullptr;
  wxStaticText* m_wndStart = nullptr;
  wxStaticText* m_wndEnd = nullptr;
  wxStaticText* m_wndDuration = nullptr;
  wxWindow* m_wndIcon = nullptr;
  std::array<wxRadioButton*, 5> m_wndChoices{};

 private:
  void OnPaintIcon();
};
