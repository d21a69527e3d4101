#include "controls/WizardSheet.h"

#include <wx/button.h>
#include <wx/sizer.h>

CWizardSheet::CWizardSheet(wxWindow* parent, const wxString& title)
    : wxWizard(parent, wxID_ANY, title) {
  Bind(wxEVT_WIZARD_PAGE_CHANGED, &CWizardSheet::OnPageShown, this);
  Bind(wxEVT_WIZARD_PAGE_CHANGING, &CWizardSheet::OnPageChanging, this);
}

void CWizardSheet::AddPage(CPropertyPageExt* page) {
  if (!m_pages.empty()) wxWizardPageSimple::Chain(m_pages.back(), page);
  m_pages.push_back(page);
  GetPageAreaSizer()->Add(page);
}

CPropertyPageExt* CWizardSheet::GetActivePage() const {
  return dynamic_cast<CPropertyPageExt*>(GetCurrentPage());
}

wxButton* CWizardSheet::GetBackButton() const { return dynamic_cast<wxButton*>(FindWindow(wxID_BACKWARD)); }
wxButton* CWizardSheet::GetForwardButton() const { return dynamic_cast<wxButton*>(FindWindow(wxID_FORWARD)); }
wxButton* CWizardSheet::GetCancelButton() const { return dynamic_cast<wxButton*>(FindWindow(wxID_CANCEL)); }

void CWizardSheet::SetWizardButtons(int flags) {
  if (wxButton* back = GetBackButton()) back->Enable((flags & PSWIZB_BACK) != 0);
  if (wxButton* forward = GetForwardButton()) {
    forward->Enable((flags & (PSWIZB_NEXT | PSWIZB_FINISH)) != 0);
    forward->SetLabel((flags & PSWIZB_FINISH) ? _("&Finish") : _("&Next >"));
  }
}

void CWizardSheet::CancelToClose() {
  if (wxButton* cancel = GetCancelButton()) cancel->SetLabel(_("Close"));
}

bool CWizardSheet::Run() {
  if (m_pages.empty()) return false;
  return RunWizard(m_pages.front());
}

bool CWizardSheet::PressNext() {
  wxWizardPage* current = GetCurrentPage();
  if (!current) return false;
  wxWizardEvent changing(wxEVT_WIZARD_PAGE_CHANGING, GetId(), true, current);
  changing.SetEventObject(current);
  if (current->GetEventHandler()->ProcessEvent(changing) && !changing.IsAllowed()) return false;
  if (!changing.IsAllowed()) return false;
  wxWizardPage* next = current->GetNext();
  if (!next) return true;  // "Finish"
  return ShowPage(next, true);
}

void CWizardSheet::OnPageShown(wxWizardEvent& event) {
  event.Skip();
  if (auto* hooks = dynamic_cast<CWizardPageHooks*>(event.GetPage())) hooks->OnSetActive();
}

void CWizardSheet::OnPageChanging(wxWizardEvent& event) {
  event.Skip();
  if (!event.GetDirection()) return;
  if (auto* hooks = dynamic_cast<CWizardPageHooks*>(event.GetPage())) {
    if (!hooks->OnWizardNext()) event.Veto();
  }
}
