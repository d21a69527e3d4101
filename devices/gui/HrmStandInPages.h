// Stand-ins for the mode pages of the monitor wizard until the real
// download, settings and exercise-set pages arrive: each shows its title
// and, for the exercise pages, how many exercises were read; closes the
// progress window after its first showing; offers Finish only; and closes
// the link on Finish and on Cancel.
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

class CHrmSingleExercisePage : public CHrmStandInPage {
 public:
  CHrmSingleExercisePage(CHrmPropertySheet* sheet, CZynDoc* document);
};
class CHrmMultiExercisePage : public CHrmStandInPage {
 public:
  CHrmMultiExercisePage(CHrmPropertySheet* sheet, CZynDoc* document);
};
class CHrmGeneralSettingsPage : public CHrmStandInPage {
 public:
  CHrmGeneralSettingsPage(CHrmPropertySheet* sheet, CZynDoc* document);
};
