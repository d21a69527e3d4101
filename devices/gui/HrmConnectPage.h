// The connection pages of the monitor wizard: how to put the monitor in
// contact, a link to the connection settings, and Next that opens the link
// and reads what the mode needs. One page each for the serial or USB
// adapter (1009), infrared (1019) and SonicLink (1027).
#pragma once

#include <wx/hyperlink.h>

#include "controls/HtmlStatic.h"
#include "controls/WizardSheet.h"

class CHrmPropertySheet;

class CHrmConnectPage : public CWizardPage {
 public:
  CHrmConnectPage(UINT templateId, CHrmPropertySheet* sheet, int mode, const char* instructions);

  void OnSetActive() override;
  int OnWizardNext() override;
  int OnWizardBack() override;

  // "connection settings": the options dialog; a changed kind moves the
  // sheet to the page of the new kind.
  void OnConnectionSettings();

  CHtmlStatic* GetLabel1168() const { return m_label; }

 protected:
  CHrmPropertySheet* m_sheet;
  int m_mode;
  CHtmlStatic* m_label = nullptr;
  wxBoxSizer* m_column = nullptr;
};

class CHrmConnectInterfacePage : public CHrmConnectPage {
 public:
  CHrmConnectInterfacePage(CHrmPropertySheet* sheet, int mode);
};

class CHrmConnectIrDAPage : public CHrmConnectPage {
 public:
  CHrmConnectIrDAPage(CHrmPropertySheet* sheet, int mode);
};

class CHrmConnectSonicLinkPage : public CHrmConnectPage {
 public:
  CHrmConnectSonicLinkPage(CHrmPropertySheet* sheet, int mode);
  void OnSetActive() override;
  CHtmlStatic* GetLabel1353() const { return m_label1353; }

 private:
  CHtmlStatic* m_label1353 = nullptr;
};
