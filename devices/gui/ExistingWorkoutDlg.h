// "Existing Workout" for a run saved as a workout: the workouts already on
// the run's day, and whether to add a new workout or attach the run to one
// of them. It only collects the answer; the caller carries it out.
#pragma once

#include <string>

#include <wx/radiobut.h>
#include <wx/stattext.h>

#include <array>

#include "controls/DialogEx.h"
#include "controls/ListCtrlEx.h"
#include "core/records/Workout.h"
#include "platform/Time.h"

class CZynDoc;

// Whether the day of `start` (local midnight to midnight) holds a workout.
bool HasWorkoutOnDay(CZynDoc& document, const CTime& start);
// Whether a workout starts at exactly `start`: the run cannot be added as a
// new workout then (two workouts never share a start), only update or be
// attached to that one.
bool HasWorkoutAtSameTime(CZynDoc& document, const CTime& start);
// What the import says when a new workout is asked for at such a time.
extern const char kRunSameTimeMessage[];
// The label above the list: how many workouts the day holds, then what the
// choices do and that Cancel changes nothing, in the same words for one
// workout as for several.
std::string SameDayWorkoutsText(int count);

class CExistingWorkoutDlg : public CDialogEx {
 public:
  enum { IDD = 2185 };
  static constexpr int kIdList = 1048;
  static constexpr int kIdLabel = 1099;
  // The radios in choice order: add, update, attach only.
  static constexpr std::array<int, 3> kIdChoices = {1068, 1180, 1178};
  // A workout this close to the start is taken for the run's.
  static constexpr std::int64_t kSameTimeWindow = 300;

  CExistingWorkoutDlg(const CTime& start, CZynDoc* document, wxWindow* parent = nullptr);
  ~CExistingWorkoutDlg() override;

  // Lists the day's workouts; false (nothing listed) when the day has none.
  bool FillList();
  bool OnInitDialog() override;
  // Reads the choice and the selected row; stays open with a message when
  // one is missing.
  void OnOK();
  // The workout editor on the row's workout; the row follows its changes.
  void OnDblClkList(int item);

  CZynDoc* m_pDoc;
  CTime m_start;
  int m_nChoice = 0;  // 0 add, 1 update, 2 attach only; -1 none chosen
  // A workout of the list starts at exactly the run's start: "Add a new
  // workout." is not offered.
  bool m_bSameTime = false;
  CWorkout m_resultWorkout;

  CListCtrlEx* m_wndList = nullptr;
  wxStaticText* m_wndLabel = nullptr;
  std::array<wxRadioButton*, 3> m_wndChoices{};
  // Under the first choice while it is greyed: why it is.
  wxStaticText* m_wndNoNewReason = nullptr;

 private:
  void SetRow(int item, const CWorkout& workout);
  void FreeRows();
  int m_nMarked = -1;
};

// Runs the question for a run starting at `start`: IDOK with the choice
// (and for 1 and 2 the chosen workout), or IDCANCEL. A day without
// workouts answers IDOK with choice 0 and shows nothing.
int RunExistingWorkoutDlg(wxWindow* parent, CZynDoc& document, const CTime& start, int& choice,
                          CWorkout& chosen);
