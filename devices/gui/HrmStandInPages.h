// The stand-in for the exercise-set page of the monitor wizard until the
// real one arrives: it shows its title; closes the progress window after its
// first showing; offers Finish only; and closes the link on Finish and on
// Cancel.
#pragma once

#include <wx/stattext.h>

#include "controls/WizardSheet.h"

class CHrmPropertySheet;
class CZynDoc;

class CHrmStandInPage : public CWizardPage {
 public:
  CHrmStandInPage(UINT templateId, CHrmPropertySheet* sheet, const char* title, bool exercises);

  void OnSetActive() override;
  bool OnWizardFinish() override;
  void OnCancel() override;

  std::string GetText() const;

 private:
  CHrmPropertySheet* m_sheet;
  bool m_exercises;
  bool m_shown = false;
  wxStaticText* m_text = nullptr;
};

class CHrmExerciseSettingsPage : public CHrmStandInPage {
 public:
  explicit CHrmExerciseSettingsPage(CHrmPropertySheet* sheet);
};
