// "Choose Activity": which activity a workout is for. The new-workout form
// (for the add commands) lists the activities in recently used order; the
// form for a stored workout at a known time (the editor's activity command,
// the heart-rate import) also shows that time and can apply the choice to
// the following imported workouts. Both can restrict the list to the
// activity filter, a choice kept in the profile at once.
#pragma once

#include <wx/checkbox.h>
#include <wx/stattext.h>

#include <cstdint>

#include "controls/ResizableDialog.h"
#include "controls/TitleBar.h"
#include "platform/Time.h"
#include "workouts/activity/ActivityListCtrl.h"

class CZynDoc;

// Label 1074 of the stored-workout form: "<long date>, at <time without
// seconds>".
std::string FormatChooseActivityTime(const CTime& time);

class CChooseActivityDlg : public CResizableDialog {
 public:
  static constexpr UINT kNewWorkoutIDD = 1013;
  static constexpr UINT kWorkoutIDD = 2157;
  static constexpr int kIdTitle = 1099;
  static constexpr int kIdTime = 1074;
  static constexpr int kIdList = 1085;
  static constexpr int kIdApplyFilter = 1069;
  static constexpr int kIdUseForFollowing = 1497;
  static constexpr char kPlacementKey[] = "{8C38F418-EF25-435C-AD5F-C8E7C7FCDF1E}";

  // For a new workout (dialog 1013).
  CChooseActivityDlg(CZynDoc* doc, wxWindow* parent);
  // For a stored workout at `time` (dialog 2157), centred over its owner.
  CChooseActivityDlg(const CTime& time, CZynDoc* doc, wxWindow* parent);

  bool OnInitDialog() override;

  // OK: the first selected row's activity, which heads the recently used
  // block; IDCANCEL when no row is selected.
  void OnOK();
  // "&Apply activity filter": refills the list and stores the choice.
  void OnApplyFilter();
  // A row is selected: OK is enabled only then.
  bool HasChosenActivity() const;

  bool IsWorkoutForm() const { return m_nTemplateId == kWorkoutIDD; }

  CTime m_timeWorkout;
  CZynDoc* m_pDoc;
  CTitleBar* m_wndTitle = nullptr;
  wxStaticText* m_wndTime = nullptr;  // dialog 2157 only
  CActivityListCtrl* m_wndList = nullptr;
  wxCheckBox* m_wndApplyFilter = nullptr;
  wxCheckBox* m_wndUseForFollowing = nullptr;  // dialog 2157 only
  // In: non-zero enables check 1497 (dialog 2157); out after IDOK: its state.
  int m_nUseForFollowing = 0;
  // In: the activity to preselect (0 = none); out after IDOK: the choice.
  std::int16_t m_nActivity = 0;

 private:
  void Build(wxWindow* parent);

  UINT m_nTemplateId;
};
