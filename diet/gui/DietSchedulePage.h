// The Diet Plan sheet's Schedule page: the meals of a usual day with their
// time and share of the day's energy, edited one at a time in the "Meal
// Schedule" dialog. The page keeps its own list (CMealScheduleList) and
// stores it into the meal-schedule settings row only when its data is
// saved (leaving the page or OK) after a change.
#pragma once

#include <wx/choice.h>
#include <wx/panel.h>
#include <wx/spinbutt.h>

#include "controls/DialogEx.h"
#include "core/food/MealSchedule.h"
#include "diet/plan/MealScheduleEdits.h"

class CButtonEx;
class CEditEx;
class CEGridTimeEdit;
class CListCtrlEx;

// One entry: the meal type (in the meal lists' order), the time of day and
// the share of energy.
class CMealScheduleDlg : public CDialogEx {
 public:
  enum : int { kIdType = 1658, kIdTime = 1659, kIdPercent = 1660, kIdSpin = 1661 };
  CMealScheduleDlg(SMEALSCHEDULEENTRY& entry, wxWindow* parent);
  // Checks the controls and writes them back into the entry; closes with
  // IDOK only then.
  void OnOK();

  wxChoice* m_wndType = nullptr;
  CEGridTimeEdit* m_wndTime = nullptr;
  CEditEx* m_wndPercent = nullptr;
  wxSpinButton* m_wndSpin = nullptr;

 private:
  SMEALSCHEDULEENTRY& m_entry;
};

class CDietScheduleDlg : public wxPanel {
 public:
  enum : int { kIdList = 1048, kIdAdd = 1068, kIdEdit = 1141, kIdDelete = 1062 };
  explicit CDietScheduleDlg(wxWindow* parent);
  // Reads the schedule and fills the list.
  void Load();
  void OnAdd();
  void OnEdit();
  void OnDelete();
  // Leaving the page or OK: false (the page keeps the focus) when the list
  // holds too many meals or the user chose to go on editing.
  bool Save();

  CListCtrlEx* m_wndList = nullptr;
  CButtonEx* m_wndAdd = nullptr;
  CButtonEx* m_wndEdit = nullptr;
  CButtonEx* m_wndDelete = nullptr;
  CMealScheduleList m_schedule;

 private:
  void FillList(int select);
  int Selected() const;
};
