/*
 * Builds the wizard, runs it and turns its outcome into a dialog result. The constructor adds the
 * monitor page and the three connection pages, then RunHrmPropertySheet appends the caller's pages
 * in the order given. The pages and the runner work on the shared g_hrmState, which is loaded from
 * the profile before the sheet exists.
 */
#include "devices/gui/HrmPropertySheet.h"

#include "devices/HrmComFactory.h"
#include "devices/HrmMonitorState.h"
#include "devices/gui/DeviceFeatures.h"
#include "devices/gui/HrmConnectPage.h"
#include "devices/gui/HrmConnection.h"
#include "devices/gui/HrmExercisePages.h"
#include "devices/gui/HrmExerciseSettingsPage.h"
#include "devices/gui/HrmGeneralSettingsPage.h"
#include "devices/gui/HrmMonitorPage.h"
#include "platform/WinTypes.h"
#include "shell/options/OptionsPolarConnectionDlg.h"

namespace {

std::function<int(wxWindow*)> g_optionsRunner;

}  // namespace

void SetConnectionOptionsRunnerForTesting(std::function<int(wxWindow*)> runner) {
  g_optionsRunner = std::move(runner);
}

int RunConnectionOptions(wxWindow* parent) {
  // An empty function converts to false, so without a test runner the shell's dialog runs.
  return g_optionsRunner ? g_optionsRunner(parent) : RunOptionsPolarConnectionDlg(parent);
}

CHrmPropertySheet::CHrmPropertySheet(wxWindow* parent, int mode)
    : CWizardSheet(parent, "Heart Rate Monitor"), m_mode(mode) {
  m_monitorPage = new CHrmMonitorPage(this, mode);
  m_interfacePage = new CHrmConnectInterfacePage(this, mode);
  m_irdaPage = new CHrmConnectIrDAPage(this, mode);
  m_sonicLinkPage = new CHrmConnectSonicLinkPage(this, mode);
  AddPage(m_monitorPage);
  AddPage(m_interfacePage);
  AddPage(m_irdaPage);
  AddPage(m_sonicLinkPage);
}

// The progress window may still show when the wizard goes, so it is taken down with it.
CHrmPropertySheet::~CHrmPropertySheet() { HideConnectProgress(this); }

int RunHrmPropertySheet(wxWindow* parent, int modeMask, const std::vector<HrmPage>& pages,
                        CZynDoc* document) {
  g_hrmState.LoadFromProfile();
  auto* sheet = new CHrmPropertySheet(parent, modeMask);
  for (HrmPage page : pages) {
    switch (page) {
      case HrmPage::SingleExercise: sheet->AddPage(new CHrmSingleExercisePage(sheet, document)); break;
      case HrmPage::MultiExercise: sheet->AddPage(new CHrmMultiExercisePage(sheet, document)); break;
      case HrmPage::GeneralSettings: sheet->AddPage(new CHrmGeneralSettingsPage(sheet, document)); break;
      case HrmPage::ExerciseSettings: sheet->AddPage(new CHrmExerciseSettingsPage(sheet)); break;
    }
  }
  const int result = sheet->Run();
  // The sheet is a window made with new, so it is ended through Destroy, after Run has given its
  // result.
  sheet->Destroy();
  // Any result other than finish counts as a cancel for the caller.
  return result == kWizardSheetFinish ? kWizardFinish : IDCANCEL;
}
