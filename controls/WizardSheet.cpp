/*
 * Runs a wizard whose pages decide, through their callbacks, where each button leads. The button
 * and close events go to the Press methods, which ask the active page, pick a target and either
 * switch through SetActivePage or finish through EndWizard. Button state lives in m_buttons and
 * m_finishText, and ApplyButtons copies it to the real buttons. Pages must be added before Run,
 * which returns IDCANCEL at once when there are none.
 */
#include "controls/WizardSheet.h"

#include <wx/button.h>
#include <wx/sizer.h>

#include "platform/WinTypes.h"
#include "platform/gui/WxText.h"

CWizardPage::CWizardPage(UINT templateId, CWizardSheet* sheet)
    : CPropertyPageExt(templateId, sheet), m_sheet(sheet) {}

// By default a page gets Next, and Back unless it is the first. No finish flag is set here, so a
// page that ends the wizard must ask for one itself.
void CWizardPage::OnSetActive() {
  const auto& pages = m_sheet->GetPages();
  unsigned flags = kWizardNext;
  if (!pages.empty() && pages.front() != this) flags |= kWizardBack;
  m_sheet->SetWizardButtons(flags);
}

CWizardSheet::CWizardSheet(wxWindow* parent, const std::string& title, long style)
    : wxWizard(parent, wxID_ANY, ToWx(title), wxNullBitmap, wxDefaultPosition, style) {
  // None of these handlers skips its event, so wxWizard's own button and close handling does not
  // run as well.
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { PressNext(); }, wxID_FORWARD);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { PressBack(); }, wxID_BACKWARD);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { PressCancel(); }, wxID_CANCEL);
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { PressClose(); });
}

void CWizardSheet::AddPage(CWizardPage* page) {
  m_pages.push_back(page);
  GetPageAreaSizer()->Add(page);
  // The toolkit's wizard makes Next, Cancel and then Back; Tab takes them in
  // the order they stand: Back, Next, Cancel.
  wxWindow* back = FindWindow(wxID_BACKWARD);
  wxWindow* next = FindWindow(wxID_FORWARD);
  if (back != nullptr && next != nullptr && back->GetParent() == next->GetParent())
    back->MoveBeforeInTabOrder(next);
}

CWizardPage* CWizardSheet::FindPage(UINT templateId) const {
  for (CWizardPage* p : m_pages)
    if (p->GetTemplateId() == templateId) return p;
  return nullptr;
}

CWizardPage* CWizardSheet::GetActivePage() const { return dynamic_cast<CWizardPage*>(GetCurrentPage()); }

CWizardPage* CWizardSheet::Neighbour(CWizardPage* page, int step) const {
  for (std::size_t i = 0; i < m_pages.size(); ++i)
    if (m_pages[i] == page) {
      // Signed arithmetic lets a step of -1 from page 0 give -1, which the range check turns into
      // null instead of a huge index.
      long j = static_cast<long>(i) + step;
      if (j < 0 || j >= static_cast<long>(m_pages.size())) return nullptr;
      return m_pages[j];
    }
  return nullptr;
}

void CWizardSheet::Start() {
  m_result = 0;
  if (!m_pages.empty()) SetActivePage(m_pages.front());
}

int CWizardSheet::Run() {
  if (m_pages.empty()) return IDCANCEL;
  m_firstpage = m_pages.front();
  Start();
  // A page may end the wizard from OnSetActive during Start, before the modal loop exists; opening
  // the dialog then would show a finished wizard.
  if (IsEnded()) return m_result;
  const int code = ShowModal();
  // A result still 0 means the modal loop ended without EndWizard, so the dialog's own code
  // decides.
  if (m_result == 0) m_result = code == kWizardSheetFinish ? kWizardSheetFinish : IDCANCEL;
  return m_result;
}

void CWizardSheet::SetActivePage(CWizardPage* page, bool forward) {
  if (!page) return;
  // The toolkit refuses to show the page it shows; activating it again
  // still refreshes it.
  if (page != GetCurrentPage()) ShowPage(page, forward);
  m_activating = true;
  page->OnSetActive();
  m_activating = false;
  // ShowPage sets the toolkit's own button labels and states, so ours are applied again after it.
  ApplyButtons();
  OnPageShown(page);
}

void CWizardSheet::PressNext() {
  CWizardPage* page = GetActivePage();
  if (!page || IsEnded()) return;
  if (m_buttons & (kWizardFinishButton | kWizardDisabledFinish)) {
    if (m_buttons & kWizardDisabledFinish) return;
    // Either callback can refuse and keep the page; OnWizardFinish is asked only once the page
    // agrees to be left.
    if (!page->OnKillActive() || !page->OnWizardFinish()) return;
    EndWizard(kWizardSheetFinish);
    return;
  }
  // The answer is kWizardStay, kWizardDefaultPage for the next page in the order added, or the
  // template ID of the page to jump to. The page may also end the wizard here, hence the second
  // IsEnded check.
  const int target = page->OnWizardNext();
  if (target == kWizardStay || IsEnded()) return;
  CWizardPage* next = target == kWizardDefaultPage ? Neighbour(page, 1) : FindPage(target);
  if (!next || !page->OnKillActive()) return;
  SetActivePage(next, true);
}

void CWizardSheet::PressBack() {
  CWizardPage* page = GetActivePage();
  if (!page || IsEnded() || !(m_buttons & kWizardBack)) return;
  const int target = page->OnWizardBack();
  if (target == kWizardStay) return;
  CWizardPage* prev = target == kWizardDefaultPage ? Neighbour(page, -1) : FindPage(target);
  if (!prev || !page->OnKillActive()) return;
  SetActivePage(prev, false);
}

// The page is asked first, then the sheet; the cancel notifications run only after both agree, so
// a refusal leaves everything as it was.
void CWizardSheet::PressCancel() {
  if (IsEnded() || m_cancelRefused) return;
  CWizardPage* page = GetActivePage();
  if (page && !page->OnQueryCancel()) return;
  if (!QueryCancel()) return;
  if (page) page->OnCancel();
  OnWizardCancelled();
  EndWizard(IDCANCEL);
}

void CWizardSheet::PressClose() {
  if (IsEnded()) return;
  if (!m_cancelRefused) {
    PressCancel();
    return;
  }
  // A window that cannot be left keeps its user: the wizard decides.
  if (!QueryQuit()) return;
  OnWizardCancelled();
  EndWizard(IDCANCEL);
}

void CWizardSheet::EndWizard(int result) {
  // Stored before the loop ends because Run reads it after ShowModal returns. Outside a modal loop
  // there is nothing to end, so the window is only hidden.
  m_result = result;
  if (IsModal()) EndModal(result);
  else Hide();
}

void CWizardSheet::SetWizardButtons(unsigned flags) {
  m_buttons = flags;
  ApplyButtons();
}

void CWizardSheet::SetFinishText(const std::string& text) {
  m_finishText = text;
  ApplyButtons();
}

void CWizardSheet::CancelToClose() {
  if (wxButton* cancel = GetCancelButton()) cancel->SetLabel("Close");
}

void CWizardSheet::RefuseCancel(bool hide) {
  // The flag also stops cancel requests that do not come from the button, and sends PressClose to
  // QueryQuit instead.
  m_cancelRefused = true;
  if (wxButton* cancel = GetCancelButton()) {
    cancel->Enable(false);
    if (hide) {
      cancel->Hide();
      Layout();
    }
  }
}

wxButton* CWizardSheet::GetForwardButton() const { return dynamic_cast<wxButton*>(FindWindow(wxID_FORWARD)); }
wxButton* CWizardSheet::GetBackButton() const { return dynamic_cast<wxButton*>(FindWindow(wxID_BACKWARD)); }
wxButton* CWizardSheet::GetCancelButton() const { return dynamic_cast<wxButton*>(FindWindow(wxID_CANCEL)); }

void CWizardSheet::ApplyButtons() {
  if (wxButton* back = GetBackButton()) back->Enable((m_buttons & kWizardBack) != 0);
  if (wxButton* forward = GetForwardButton()) {
    // One button serves as both Next and Finish. With kWizardBack and kWizardDisabledFinish set,
    // Back is enabled and the forward button shows the finish text greyed; either finish flag
    // overrides kWizardNext.
    const bool finish = (m_buttons & (kWizardFinishButton | kWizardDisabledFinish)) != 0;
    forward->SetLabel(finish ? ToWx(m_finishText) : wxString("&Next >"));
    forward->Enable(finish ? (m_buttons & kWizardDisabledFinish) == 0 : (m_buttons & kWizardNext) != 0);
  }
}
