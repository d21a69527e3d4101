/*
 * Runs the connection step of the monitor wizard: a page tells how to place the monitor, and Next
 * hands the work to RunHrmConnectNext, whose answer picks the following page. CPageConnectUi lends
 * that flow its windows, using the progress window held by the sheet. The base class has all the
 * behaviour; the derived pages bring a template id and instructions, and the SonicLink page adds a
 * line that depends on the model.
 */
#include "devices/gui/HrmConnectPage.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

#include "devices/HrmConnectFlow.h"
#include "devices/HrmModelTable.h"
#include "devices/HrmMonitorState.h"
#include "devices/gui/HrmConnection.h"
#include "devices/gui/HrmPropertySheet.h"
#include "devices/gui/PolarConnectDlg.h"

namespace {

// The page's windows for the link's steps.
class CPageConnectUi : public IHrmConnectUi {
 public:
  // Both pointers are borrowed; the object lives on the stack of OnWizardNext for one run of the
  // flow.
  CPageConnectUi(CHrmPropertySheet* sheet, wxWindow* page) : m_sheet(sheet), m_page(page) {}
  void ShowProgress() override { ShowConnectProgress(m_sheet); }
  void SetProgress(int position) override {
    // There is no window before ShowProgress or after HideProgress, so a position reported then is
    // dropped.
    if (m_sheet->m_pProgress) m_sheet->m_pProgress->SetPosition(position);
  }
  void HideProgress() override { HideConnectProgress(m_sheet); }
  bool WaitForSonicLink(int family) override { return WaitForSonicLinkData(family, m_page); }
  void CloseConnection() override { CloseMonitorConnection(); }

 private:
  CHrmPropertySheet* m_sheet;
  wxWindow* m_page;
};

}  // namespace

CHrmConnectPage::CHrmConnectPage(UINT templateId, CHrmPropertySheet* sheet, int mode,
                                 const char* instructions)
    : CWizardPage(templateId, sheet), m_sheet(sheet), m_mode(mode) {
  // Kept in a member because the SonicLink page inserts its own line after this constructor has
  // run.
  m_column = new wxBoxSizer(wxVERTICAL);
  m_column->Add(new wxStaticText(this, wxID_ANY, instructions), 0, wxBOTTOM, 12);
  m_label = new CHtmlStatic(this, 1168, "Click <b>Next</b> to start the download.");
  m_label->SetMinSize(wxSize(420, 22));
  m_column->Add(m_label, 0, wxEXPAND | wxBOTTOM, 12);
  auto* settings = new wxHyperlinkCtrl(this, 1166, "connection settings", "");
  settings->Bind(wxEVT_HYPERLINK, [this](wxHyperlinkEvent&) { OnConnectionSettings(); });
  m_column->Add(settings, 0, wxBOTTOM, 4);
  auto* troubleshooter = new wxHyperlinkCtrl(this, 1162, "Connection Troubleshooter", "");
  troubleshooter->Hide();
  m_column->Add(troubleshooter);
  SetSizer(m_column);
}

void CHrmConnectPage::OnSetActive() {
  // A page can become active many times, but it is initialised only the first time.
  if (!IsInitialised()) InitDialog();
  m_sheet->SetWizardButtons(kWizardBack | kWizardNext);
}

int CHrmConnectPage::OnWizardBack() { return kHrmMonitorPageId; }

int CHrmConnectPage::OnWizardNext() {
  CPageConnectUi ui(m_sheet, this);
  const int page = RunHrmConnectNext(m_mode, m_sheet->m_chosenFamily, this, ui);
  // A negative answer keeps the wizard on this page; any other value is the page to show.
  return page < 0 ? kWizardStay : page;
}

void CHrmConnectPage::OnConnectionSettings() {
  // The kind is noted before the dialog runs, since reloading the profile overwrites it and the
  // comparison below needs the old one.
  const int before = g_hrmState.Kind();
  RunConnectionOptions(this);
  // The options dialog writes the profile's connection; take it up.
  g_hrmState.LoadFromProfile();
  const int kind = g_hrmState.Kind();
  if (kind == before) return;
  // Infrared has its own page; every other kind leads to the interface page.
  m_sheet->SetActivePage(kind == kHrmKindIrDA ? m_sheet->FindPage(kHrmConnectIrDAPageId)
                                              : m_sheet->FindPage(kHrmConnectInterfacePageId));
}

CHrmConnectInterfacePage::CHrmConnectInterfacePage(CHrmPropertySheet* sheet, int mode)
    : CHrmConnectPage(kHrmConnectInterfacePageId, sheet, mode,
                      "Connect the Polar IR Interface to your computer and place the wristwatch\n"
                      "in front of it. On the wristwatch, start the connection mode.") {}

CHrmConnectIrDAPage::CHrmConnectIrDAPage(CHrmPropertySheet* sheet, int mode)
    : CHrmConnectPage(kHrmConnectIrDAPageId, sheet, mode,
                      "Place the wristwatch in front of the computer's infrared window.\n"
                      "On the wristwatch, start the connection mode.") {}

CHrmConnectSonicLinkPage::CHrmConnectSonicLinkPage(CHrmPropertySheet* sheet, int mode)
    : CHrmConnectPage(kHrmConnectSonicLinkPageId, sheet, mode,
                      "Hold the wristwatch close to the computer's microphone.") {
  m_label1353 = new CHtmlStatic(this, 1353, "");
  m_label1353->SetMinSize(wxSize(420, 22));
  // Position 1 puts the line between the instructions at 0 and the "Click Next" label, which moves
  // to 2.
  m_column->Insert(1, m_label1353, 0, wxEXPAND | wxBOTTOM, 12);
}

void CHrmConnectSonicLinkPage::OnSetActive() {
  CHrmConnectPage::OnSetActive();
  const int family = g_hrmState.Family();
  // Only these two families have a step of their own: 26, for example, gives "On your Polar F11,
  // select the File mode and select SEND". For the others the label is emptied, as the family may
  // have changed since the last visit.
  if (family == 25 || family == 26) {
    char text[160];
    std::snprintf(text, sizeof text, "On your Polar %s, select the <b>File</b> mode and select <b>SEND</b>",
                  family == 25 ? "F6" : "F11");
    m_label1353->SetLabel(text);
  } else {
    m_label1353->SetLabel("");
  }
  // Without a step of its own for the monitor, no empty band under the
  // instruction.
  m_label1353->Show(!m_label1353->GetLabel().empty());
  // Showing or hiding a window does not move its neighbours; the sizer must run again.
  Layout();
}
