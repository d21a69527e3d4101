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
  // The page's text: what to connect, what the download does, then the
  // line that starts it.
  static constexpr char kConnectText[] =
      "Connect the GPS device to the computer with its USB cable and turn it on.<br><br>"
      "The download reads the runs the device recorded; the next page lists them, and you choose "
      "which to save as workouts in the diary.<br><br>"
      "Click <b>Next</b> to start the download.";

  CGarminConnectPage(CWizardSheet* sheet, CGarminData* data);

  void OnSetActive() override;
  int OnWizardNext() override;

  CHtmlStatic* m_wndText = nullptr;
  // Bound to the current profile's quick-download flag.
  wxCheckBox* m_wndDoNotShow = nullptr;

 private:
  CGarminData* m_pData;
};
