/*
 * Builds the download wizard around one CGarminData that the sheet owns and both pages reach by
 * plain pointer. The download dialog works on that same object, so a run fetched before the wizard
 * opens is there for the runs page. Both the dialog and the sheet reduce their outcome to one
 * success code or IDCANCEL.
 */
#include "devices/gui/GarminPropertySheet.h"

#include "core/profile/UserProfile.h"
#include "devices/gui/DeviceFeatures.h"
#include "devices/gui/GarminConnectPage.h"
#include "devices/gui/GarminDownloadDlg.h"
#include "devices/gui/GarminExercisePage.h"
#include "platform/WinTypes.h"
#include "shell/frame/MainFrame.h"

namespace {
GarminDownloadRunner g_runnerForTest = nullptr;
}  // namespace

int RunGarminDownloadDlg(CGarminData& data, wxWindow* parent) {
  if (g_runnerForTest) return g_runnerForTest(data, parent);
  CGarminDownloadDlg dialog(&data, parent);
  return dialog.ShowModal() == IDOK ? IDOK : IDCANCEL;
}

void SetGarminDownloadRunnerForTest(GarminDownloadRunner runner) { g_runnerForTest = runner; }

CGarminPropertySheet::CGarminPropertySheet(wxWindow* parent, CZynDoc* doc)
    : CWizardSheet(parent, "Garmin"), m_pData(std::make_unique<CGarminData>()) {
  m_pConnectPage = new CGarminConnectPage(this, m_pData.get());
  m_pExercisePage = new CGarminExercisePage(this, m_pData.get(), doc);
  bool connect = true;
  if (g_currentProfile.QuickGarminDownload != 0) {
    // The dialog's owner is the sheet's parent, since the sheet itself is not on screen yet.
    connect = RunGarminDownloadDlg(*m_pData, parent) != IDOK;
  }
  if (connect) {
    AddPage(m_pConnectPage);
  } else {
    // The page stays a child window of the sheet though it is no step of the wizard, so it is
    // hidden to keep it from showing there.
    m_pConnectPage->Hide();
  }
  AddPage(m_pExercisePage);
}

CGarminPropertySheet::~CGarminPropertySheet() {
  // The pages are children of the sheet; the data goes after them.
}

int RunGarminPropertySheet(wxWindow* parent) {
  CZynDoc* doc = nullptr;
  // With a parent other than the main frame, doc stays null, which the sheet accepts.
  if (auto* frame = dynamic_cast<CMainFrame*>(parent)) doc = &frame->GetDocument();
  CGarminPropertySheet sheet(parent, doc);
  return sheet.Run() == kWizardSheetFinish ? kWizardFinish : IDCANCEL;
}
