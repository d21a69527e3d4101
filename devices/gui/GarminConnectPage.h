// "Connecting to Garmin": explains the download and offers to skip itself
// next time; "Next" runs the download dialog and moves on only when the
// download ended with IDOK.
#pragma once

#include <wx/checkbox.h>

#include "controls/HtmlStatic.h"
#include "controls/WizardSheet.h"
#include "devices/GarminData.h"

class CGarminConnectPage : public CWizardPage {
 public:
  enum { IDD = 399 };
  static constexpr int kIdText = 1168;
  static constexpr int kIdDoNotShow = 1676;

  CGarminConnectPage(CWizardSheet* sheet, CGarminData* data);

  void OnSetActive() override;
  int OnWizardNext() override;

  CHtmlStatic* m_wndText = nullptr;
  // Bound to the current profile's quick-download flag.
  wxCheckBox* m_wndDoNotShow = nullptr;

 private:
  CGarminData* m_pData;
};
