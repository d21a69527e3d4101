// "Add": what the New command adds (a meal, a workout of an activity, a
// health record or a profile of a name), with the custom activities' Add,
// Edit and Delete.
#pragma once

#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <array>
#include <string>

#include "controls/ButtonEx.h"
#include "controls/DialogEx.h"
#include "platform/WinTypes.h"

class CZynDoc;
class CTypedName;
class IActivityList;
struct SActivityEditFields;

// The choices of the Add dialog.
inline constexpr int kNewMeal = 0;
inline constexpr int kNewWorkout = 1;
inline constexpr int kNewHealth = 2;
inline constexpr int kNewProfile = 3;

// A new custom activity (Type 1) from the activity editor's fields: in the
// activity filter, the energy factor in tenths in the low word.
CTypedName MakeCustomActivity(const SActivityEditFields& fields);
// The editor's fields of a custom activity, and the edit applied back:
// bit 0 of Name_Flags, Name, Name_Data and the low word of Name_Data_Ex.
void FillActivityFields(const CTypedName& activity, SActivityEditFields& fields);
void ApplyActivityFields(const SActivityEditFields& fields, CTypedName& activity);

class CNewDlg : public CDialogEx {
 public:
  enum { IDD = 130 };
  static constexpr int kIdFirstRadio = 1003;  // Meal; Workout, Health record, Profile follow
  static constexpr int kIdActivities = 1085;
  static constexpr int kIdApplyFilter = 1069;
  static constexpr int kIdAddActivity = 1021;
  static constexpr int kIdEditActivity = 1109;
  static constexpr int kIdDeleteActivity = 1022;
  static constexpr int kIdNameLabel = 1068;
  static constexpr int kIdName = 1137;

  CNewDlg(wxWindow* parent, CZynDoc* document);

  // The choice's radio, the first activity selected, the icons and the
  // filter box; with Workout the list has the focus.
  bool OnInitDialog() override;
  // OK: Workout without a selected activity closes with IDCANCEL; Profile
  // needs a name the profile rule accepts.
  void OnOK();
  // A click on radio 0-3.
  void OnChoice(int choice);
  void OnApplyFilter();
  void OnAddActivity();
  void OnEditActivity();
  void OnDeleteActivity();
  // Edit and Delete follow the selected activity (custom ones only).
  void UpdateActivityButtons();

  int m_nChoice = kNewMeal;
  int m_nActivity = -1;  // the chosen row's item data after IDOK
  std::string m_strName;

  std::array<wxRadioButton*, 4> m_wndRadios{};
  IActivityList* m_pActivities = nullptr;
  wxCheckBox* m_wndApplyFilter = nullptr;
  CButtonEx* m_wndAdd = nullptr;
  CButtonEx* m_wndEdit = nullptr;
  CButtonEx* m_wndDelete = nullptr;
  wxStaticText* m_wndNameLabel = nullptr;
  wxTextCtrl* m_wndName = nullptr;

 private:
  // The controls a choice enables.
  void EnableForChoice(int choice);
  void FocusActivities();
  CZynDoc* m_pDoc;
};
