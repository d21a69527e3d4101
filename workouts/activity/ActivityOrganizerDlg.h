// "Activity Organizer": adds, edits and deletes custom activities,
// exchanges a custom activity's routine with a file, and chooses which
// activities the views show. The check boxes are the edited activity
// filter; they reach the diary only at Close. The saved custom filter and
// the activity records are stored as their commands run.
#pragma once

#include <vector>

#include "controls/ButtonEx.h"
#include "controls/DialogEx.h"
#include "controls/IExploreCtrl.h"
#include "core/records/Workout.h"
#include "core/records/WorkoutSet.h"
#include "workouts/activity/ActivityListCtrl.h"

class CTypedName;
class CZynDoc;
class wxBoxSizer;
class wxButton;

class CActivityOrganizerDlg : public CDialogEx {
 public:
  enum { IDD = 2179 };
  static constexpr int kIdList = 1085;
  static constexpr int kIdAdd = 1021;
  static constexpr int kIdEdit = 1109;
  static constexpr int kIdDelete = 1022;
  static constexpr int kIdExport = 2213;
  static constexpr int kIdImport = 2214;
  static constexpr int kIdSaveCustom = 1622;
  static constexpr int kIdAll = 1086;
  static constexpr int kIdCustom = 1623;
  static constexpr int kIdClear = 1046;
  static constexpr int kIdMine = 1417;
  static constexpr char kSavedFilterKey[] = "{FED5505E-B293-4781-A2F0-0509FCFF34F6}";

  explicit CActivityOrganizerDlg(wxWindow* parent = nullptr);

  bool OnInitDialog() override;
  void OnSelectionChanged();
  void OnAdd();
  void OnEdit();
  void OnDelete();
  void OnImport();
  void OnExport();
  // The filter buttons: they only change the check boxes.
  void OnAll();
  void OnClear();
  void OnMine();
  void OnCustom();
  // "Save as custom filter".
  void OnSaveCustom();
  // "Close": applies and saves the checked activities as the filter.
  void OnClose();

  // Every row's check from the stored filter.
  void ResetChecks();

  CZynDoc* m_pDoc = nullptr;
  CActivityListCtrl* m_wndList = nullptr;
  CButtonEx* m_wndAdd = nullptr;
  CButtonEx* m_wndEdit = nullptr;
  CButtonEx* m_wndDelete = nullptr;
  CButtonEx* m_wndImport = nullptr;
  CButtonEx* m_wndExport = nullptr;
  CIExploreCtrl* m_wndSaveCustom = nullptr;
  wxButton* m_wndAll = nullptr;
  wxButton* m_wndCustom = nullptr;
  wxButton* m_wndMine = nullptr;
  wxButton* m_wndClear = nullptr;

 protected:
  // The activity editor on the fields; its result.
  virtual int RunActivityEditor(SActivityEditFields& fields);
  // The routine exchange with a file the user picks (1 done, 0 cancelled,
  // negative failed; -2 an invalid file).
  virtual int ImportRoutineFile(CTypedName& activity);
  virtual int ExportRoutineFile(const CWorkout& routine, const std::vector<CWorkoutSet>& sets);

 private:
  bool ReadSelectedActivity(CTypedName& record, int& row);
};
