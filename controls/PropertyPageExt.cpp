/*
 * Opens a wizard page once, on an init-dialog event or its first showing, and gives the wizard the
 * page's label as title at each showing.
 */
#include "controls/PropertyPageExt.h"

#include <wx/menu.h>

#include "core/gui/Drawing.h"

CPropertyPageExt::CPropertyPageExt(UINT templateId, wxWizard* parent)
    : wxWizardPageSimple(parent), m_nIDTemplate(templateId) {
  Bind(wxEVT_INIT_DIALOG, &CPropertyPageExt::OnInitDialogEvent, this);
  Bind(wxEVT_WIZARD_PAGE_CHANGED, &CPropertyPageExt::OnPageChanged, this);
  Bind(wxEVT_MENU_OPEN, &CPropertyPageExt::OnMenuOpen, this);
}

bool CPropertyPageExt::OnInitDialog() {
  TransferDataToWindow();
  UpdateWindowUI(wxUPDATE_UI_RECURSE);
  CreateBoldWindowFont(m_fontBold, this);
  if (!m_strCaption.empty()) SetLabel(m_strCaption);
  return true;
}

void CPropertyPageExt::OnInitDialogEvent(wxInitDialogEvent&) {
  if (m_initialised) return;
  // Set before the call, so that an init event raised during the opening work does not start it
  // again.
  m_initialised = true;
  OnInitDialog();
}

void CPropertyPageExt::OnPageChanged(wxWizardEvent& event) {
  // The first showing is the page's opening; its caption titles the wizard
  // while it shows.
  if (event.GetPage() == this) {
    // InitDialog sends its event synchronously, so OnInitDialog has already set the label read
    // next.
    if (!m_initialised) InitDialog();
    if (!GetLabel().empty()) {
      if (auto* wizard = dynamic_cast<wxWizard*>(wxGetTopLevelParent(this)))
        wizard->SetTitle(GetLabel());
    }
  }
  event.Skip();
}

void CPropertyPageExt::OnMenuOpen(wxMenuEvent& event) {
  if (event.GetMenu() != nullptr) OnInitMenuPopup(*event.GetMenu());
  event.Skip();
}
