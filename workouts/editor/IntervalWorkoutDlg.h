// The interval editor (dialog 117 "Intervals") and the lap editor (dialog
// 2162 "Lap"): each edits a set record the workout editor hands it and
// writes its values into it on OK; neither stores anything itself.
#pragma once

#include <wx/choice.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "controls/DecSpinButtonCtrl.h"
#include "controls/DialogEx.h"
#include "controls/EGridTimeEdit.h"
#include "controls/NumEdit.h"
#include "core/records/WorkoutSet.h"
#include "workouts/editor/WorkoutSetDlg.h"

class CZynDoc;

class CIntervalWorkoutDlg : public CWorkoutSetDlg {
 public:
  enum { IDD = 117 };
  static constexpr int kIdEffort = 1135;
  static constexpr int kIdDuration = 1059;
  static constexpr int kIdRecovery = 1060;
  static constexpr int kIdNotes = 1006;
  static constexpr int kIdSets = 1057;
  static constexpr int kIdSetsSpin = 1058;
  static constexpr int kIdDurationLabel = 1062;
  static constexpr int kIdRecoveryLabel = 1063;

  CIntervalWorkoutDlg(CZynDoc* doc, CWorkoutSet* set, wxWindow* parent = nullptr);

  bool OnInitDialog() override;
  // Writes the controls into the record and ends with IDOK; a time that
  // cannot be read keeps the dialog open.
  void OnOK();

  CWorkoutSet* m_pSet;
  wxChoice* m_wndEffort = nullptr;
  CEGridTimeEdit* m_wndDuration = nullptr;
  CEGridTimeEdit* m_wndRecovery = nullptr;
  wxTextCtrl* m_wndNotes = nullptr;
  CNumEdit* m_wndSets = nullptr;
  CDecSpinButtonCtrl* m_wndSetsSpin = nullptr;
  wxStaticText* m_wndDurationLabel = nullptr;
  wxStaticText* m_wndRecoveryLabel = nullptr;
};

class CLapWorkoutDlg : public CDialogEx {
 public:
  enum { IDD = 2162 };
  static constexpr int kIdTime = 1059;
  static constexpr int kIdHeartRate = 1057;
  static constexpr int kIdHeartRateSpin = 1058;
  static constexpr int kIdNotes = 1006;
  static constexpr int kIdTimeLabel = 1062;

  CLapWorkoutDlg(CZynDoc* doc, CWorkoutSet* set, wxWindow* parent = nullptr);

  bool OnInitDialog() override;
  void OnOK();

  CZynDoc* m_pDoc;
  CWorkoutSet* m_pSet;
  CEGridTimeEdit* m_wndTime = nullptr;
  CNumEdit* m_wndHeartRate = nullptr;
  CDecSpinButtonCtrl* m_wndHeartRateSpin = nullptr;
  wxTextCtrl* m_wndNotes = nullptr;
  wxStaticText* m_wndTimeLabel = nullptr;
};

// A time field for a span of a set (h:mm:ss, at most 23:59:59).
CEGridTimeEdit* MakeSpanField(wxWindow* parent, int id);
// Makes a spin step the whole number in its box by ones, within the
// spin's range, from the number the box shows; the spin is no Tab stop.
void BindBoxSpin(CDecSpinButtonCtrl* spin, CNumEdit* box);
