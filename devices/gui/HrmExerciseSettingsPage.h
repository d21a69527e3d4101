// The monitor wizard's last page in exercise-set mode (199): the monitor's
// five exercise sets, each edited in the exercise-set wizard, and on Finish
// the changed ones sent to the monitor and mirrored in "Exercises.ini".
#pragma once

#include <wx/button.h>
#include <wx/imaglist.h>
#include <wx/stattext.h>

#include "controls/ReportList.h"
#include "controls/WizardSheet.h"

class CHrmPropertySheet;
class CHtmlStatic;

inline constexpr const char* kExerciseSetsExplanation =
    "In the following screens, you can define exercise sets that will be loaded into your heart "
    "rate monitor. When you come back to this option, all the exercise sets you entered will be "
    "shown.\n\nNote that when you are finished, all the exercise sets you entered will override "
    "those on your monitor if you choose to save them.";
inline constexpr const char* kExerciseSetsCancelQuestion =
    "Any change you made will not be updated on the monitor. Are you sure you want to cancel?";

class CHrmExerciseSettingsPage : public CWizardPage {
 public:
  explicit CHrmExerciseSettingsPage(CHrmPropertySheet* sheet);
  ~CHrmExerciseSettingsPage() override;

  bool OnInitDialog() override;
  void OnSetActive() override;
  bool OnWizardFinish() override;
  bool OnQueryCancel() override;
  void OnCancel() override;

  // Runs the exercise-set wizard on the set of the row (row 0 = set 1).
  void EditExerciseSet(int row);
  // After a set was edited: the row marked to send, the sheet's Finish
  // button renamed "Apply" and the hint that names Apply and Cancel shown,
  // so that the hint speaks of the buttons under it.
  void MarkSetEdited(int row);
  // Sends the rows marked as changed and rewrites the mirror.
  void UploadExerciseSets();

  CReportList* GetList() const { return m_list; }
  bool IsChanged() const { return m_changed; }

 private:
  void FillRow(int row);
  // Widens the columns to their titles and texts, and the list with its
  // sheet where they need more room than it has.
  void FitColumnsToTexts();

  CHrmPropertySheet* m_sheet;
  CReportList* m_list;
  wxImageList m_images;
  wxButton* m_edit;
  CHtmlStatic* m_doneText;
  bool m_changed = false;
  bool m_filled = false;
};
