#include "diet/health/WizPage.h"

#include <wx/sizer.h>

#include <algorithm>
#include <wx/stattext.h>

#include "core/gui/Drawing.h"

wxFont g_wizardTitleFont;

CWizPage::CWizPage(UINT templateId, CWizardSheet* sheet) : CWizardPage(templateId, sheet) {}

void CWizPage::OnSetActive() {
  m_bValidate = true;
  if (!m_activated) {
    m_activated = true;
    OnFirstActivation();
  }
  CWizardPage::OnSetActive();
}

int CWizPage::OnWizardBack() {
  m_bValidate = false;
  return kWizardDefaultPage;
}

bool CWizPage::OnKillActive() {
  if (!m_bValidate) return true;
  return Validate();
}

bool CWizPage::OnInitDialog() {
  const bool result = CWizardPage::OnInitDialog();
  if (wxWindow* title = FindWindow(IDC_WIZARD_TITLE)) {
    if (!g_wizardTitleFont.IsOk()) CreateBoldWindowFont(g_wizardTitleFont, this);
    if (g_wizardTitleFont.IsOk()) title->SetFont(g_wizardTitleFont);
    title->SetInitialSize();
    Layout();
  }
  return result;
}

wxStaticText* CWizPage::AddTitle(wxSizer* sizer, const wxString& title) {
  auto* text = new wxStaticText(this, IDC_WIZARD_TITLE, title);
  if (!g_wizardTitleFont.IsOk()) CreateBoldWindowFont(g_wizardTitleFont, this);
  if (g_wizardTitleFont.IsOk()) text->SetFont(g_wizardTitleFont);
  // The toolkit measures a font given before the wizard is drawn only once it
  // draws: with the bold in the text as well, the title's size is that of
  // its bold text from the start.
  wxString quoted = title;
  quoted.Replace("&", "&amp;");
  quoted.Replace("<", "&lt;");
  quoted.Replace(">", "&gt;");
  text->SetLabelMarkup("<b>" + quoted + "</b>");
  // Its least size measured again in the title's font.
  text->SetInitialSize();
  sizer->Add(text, 0, wxALL, 8);
  return text;
}

wxStaticText* CWizPage::AddText(wxSizer* sizer, const wxString& text, int beside, int id) {
  static constexpr int kFirstWrap = 380;
  auto* label = new wxStaticText(this, id, text);
  label->Wrap(kFirstWrap);
  sizer->Add(label, 0, wxALL, 8);
  // A text left on one line would make the whole wizard as wide as it is;
  // wrapped in a narrow column it would leave the page's width unused.
  Bind(wxEVT_SIZE, [this, label, text, beside, wrapped = kFirstWrap](wxSizeEvent& event) mutable {
    event.Skip();
    const int width = std::max(kFirstWrap, event.GetSize().x - beside - 16);
    if (width == wrapped) return;
    wrapped = width;
    label->SetLabel(text);
    label->Wrap(width);
    CallAfter([this] { Layout(); });
  });
  return label;
}
