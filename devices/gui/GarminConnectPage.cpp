/*
 * Builds a wizard page whose checkbox mirrors a flag of the current profile, and makes the step to
 * the next page depend on the download dialog's result. A click on the checkbox writes the flag at
 * once, and activating the page reads it back.
 */
#include "devices/gui/GarminConnectPage.h"

#include <wx/sizer.h>

#include "controls/HtmlStaticFit.h"
#include "core/profile/UserProfile.h"
#include "devices/gui/GarminPropertySheet.h"
#include "platform/WinTypes.h"

CGarminConnectPage::CGarminConnectPage(CWizardSheet* sheet, CGarminData* data)
    : CWizardPage(IDD, sheet), m_pData(data) {
  m_strCaption = "Connecting to Garmin";
  auto* top = new wxBoxSizer(wxVERTICAL);
  // What the download does and what it needs, before the page's own line.
  m_wndText = new CHtmlStatic(this, kIdText, kConnectText, wxDefaultPosition, wxSize(360, 40));
  FitHtmlHeightToText(*m_wndText);
  top->Add(m_wndText, 0, wxEXPAND | wxALL, 10);
  top->AddStretchSpacer();
  m_wndDoNotShow = new wxCheckBox(this, kIdDoNotShow, "Do not show this screen anymore");
  m_wndDoNotShow->SetValue(g_currentProfile.QuickGarminDownload != 0);
  top->Add(m_wndDoNotShow, 0, wxALL, 10);
  SetSizer(top);

  // The flag is the profile's, stored with its next save.
  m_wndDoNotShow->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
    g_currentProfile.QuickGarminDownload = m_wndDoNotShow->GetValue() ? 1 : 0;
  });
}

void CGarminConnectPage::OnSetActive() {
  m_wndDoNotShow->SetValue(g_currentProfile.QuickGarminDownload != 0);
  GetSheet()->SetWizardButtons(kWizardNext);
}

// Any result but IDOK, such as IDCANCEL after "Cancel", keeps the wizard on this page, so the next
// page is reached only after a finished download.
int CGarminConnectPage::OnWizardNext() {
  return RunGarminDownloadDlg(*m_pData, GetSheet()) == IDOK ? kWizardDefaultPage : kWizardStay;
}
