// The heart-rate monitor wizard: the monitor page, the three connection
// pages and the pages of its mode (1 general settings, 2 exercise sets,
// 4 download).
#pragma once

#include <functional>
#include <vector>

#include "controls/WizardSheet.h"

class CPolarConnectDlg;
class CHrmMonitorPage;
class CHrmConnectInterfacePage;
class CHrmConnectIrDAPage;
class CHrmConnectSonicLinkPage;

class CHrmPropertySheet : public CWizardSheet {
 public:
  CHrmPropertySheet(wxWindow* parent, int mode);
  ~CHrmPropertySheet() override;

  int GetMode() const { return m_mode; }

  CHrmMonitorPage* m_monitorPage;
  CHrmConnectInterfacePage* m_interfacePage;
  CHrmConnectIrDAPage* m_irdaPage;
  CHrmConnectSonicLinkPage* m_sonicLinkPage;
  // The connection progress window while it shows.
  CPolarConnectDlg* m_pProgress = nullptr;
  // The family chosen on the monitor page.
  int m_chosenFamily = 0;

 private:
  int m_mode;
};

// Tests: the connection options dialog in place of the shell's (an empty
// function restores it).
void SetConnectionOptionsRunnerForTesting(std::function<int(wxWindow*)> runner);
int RunConnectionOptions(wxWindow* parent);
