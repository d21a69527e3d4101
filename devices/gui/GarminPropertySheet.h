// The download wizard: a connection page that runs the download dialog, and
// a runs page that lists what came from the device. With the profile's
// quick-download flag set, the download runs before the wizard shows and the
// connection page is added only when it did not end with IDOK.
#pragma once

#include <memory>

#include "controls/WizardSheet.h"
#include "devices/GarminData.h"

class CZynDoc;
class CGarminConnectPage;
class CGarminExercisePage;

// Runs the download dialog modally over `data`; its result (IDOK, IDCANCEL).
// Tests replace it, as they never wait on a modal loop.
using GarminDownloadRunner = int (*)(CGarminData& data, wxWindow* parent);
int RunGarminDownloadDlg(CGarminData& data, wxWindow* parent);
void SetGarminDownloadRunnerForTest(GarminDownloadRunner runner);  // null: the real one

class CGarminPropertySheet : public CWizardSheet {
 public:
  // doc may be null (no activity images, no workout look-up).
  CGarminPropertySheet(wxWindow* parent, CZynDoc* doc);
  ~CGarminPropertySheet() override;

  CGarminData& GetData() { return *m_pData; }
  CGarminConnectPage* GetConnectPage() const { return m_pConnectPage; }
  CGarminExercisePage* GetExercisePage() const { return m_pExercisePage; }

 private:
  std::unique_ptr<CGarminData> m_pData;
  CGarminConnectPage* m_pConnectPage = nullptr;
  CGarminExercisePage* m_pExercisePage = nullptr;
};
