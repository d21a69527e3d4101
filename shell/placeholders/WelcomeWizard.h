// The welcome wizard as one page: it asks for the profile's name (the
// current profile's name to start with) and puts it into g_currentProfile
// on Finish. Personal values are left to the profile dialog.
#pragma once

#include <string>

#include "controls/DialogEx.h"

class wxButton;
class wxTextCtrl;

class CWelcomeWizard : public CDialogEx {
 public:
  explicit CWelcomeWizard(wxWindow* parent);

  bool OnInitDialog() override;

  // Finish: the name checked, then stored; the dialog ends with
  // kWizardFinish. A name that cannot be a profile's is explained and the
  // page stays.
  void OnFinish();
  void OnCancel();

  // Why a name cannot be a profile's, or "" when it can.
  static std::string CheckName(const std::string& name);

  wxTextCtrl* GetNameEdit() const { return m_name; }
  wxButton* GetFinishButton() const { return m_finish; }

  bool m_bFirstRun = true;        // set by the caller: the program's first profile
  bool m_bHandheldSync = false;   // the profile becomes the handheld-sync profile

 private:
  wxTextCtrl* m_name = nullptr;
  wxButton* m_finish = nullptr;
};
