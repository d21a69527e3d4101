/*
 * Builds a one-page dialog that asks for a profile name and hands it over through the global
 * g_currentProfile. The constructor lays out the controls and routes both buttons to the handlers;
 * OnInitDialog then fills the field from the current profile. OnFinish stores the name only if
 * CheckName finds no problem, and otherwise the page stays open. Cancelling leaves the profile's
 * name untouched.
 */
#include "shell/placeholders/WelcomeWizard.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "core/UserProfile.h"
#include "platform/UiService.h"
#include "platform/gui/WxText.h"
#include "shell/BuiltInViews.h"

CWelcomeWizard::CWelcomeWizard(wxWindow* parent) : CDialogEx(0, parent, "Welcome") {
  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(new wxStaticText(this, wxID_ANY,
                               "Welcome! Type the name of the person whose diary this is.\n"
                               "The diary keeps the records and settings under this name."),
              0, wxALL, 12);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(new wxStaticText(this, wxID_ANY, "&Name:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
  m_name = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(240, -1));
  // Characters, not bytes: the name rule refuses a longer name of UTF-8.
  m_name->SetMaxLength(kMaxProfileNameBytes);
  row->Add(m_name, 1, wxALIGN_CENTER_VERTICAL);
  column->Add(row, 0, wxEXPAND | wxLEFT | wxRIGHT, 12);

  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  m_finish = new wxButton(this, wxID_OK, "&Finish");
  m_finish->SetDefault();
  buttons->Add(m_finish, 0, wxRIGHT, 8);
  buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"));
  column->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 12);
  SetSizerAndFit(column);

  // Enter finishes, Esc and the close box cancel; both through our handlers,
  // which end with the wizard's own results.
  SetAffirmativeId(wxID_OK);
  SetEscapeId(wxID_CANCEL);
  BindCommand(wxID_OK, [this](wxCommandEvent&) { OnFinish(); });
  BindCommand(wxID_CANCEL, [this](wxCommandEvent&) { OnCancel(); });
}

bool CWelcomeWizard::OnInitDialog() {
  CDialogEx::OnInitDialog();
  // Cleared at each start of the dialog, so a value set before then does not survive.
  m_bHandheldSync = false;
  // ChangeValue, unlike SetValue, sends no text event. Selecting the whole name lets the first key
  // typed replace it.
  m_name->ChangeValue(ToWx(g_currentProfile.Name));
  m_name->SelectAll();
  m_name->SetFocus();
  return true;
}

std::string CWelcomeWizard::CheckName(const std::string& name) {
  return DescribeProfileNameProblem(name);
}

void CWelcomeWizard::OnFinish() {
  const std::string name = FromWx(m_name->GetValue());
  const std::string problem = CheckName(name);
  if (!problem.empty()) {
    UiMessageBox(problem, MB_OK | MB_ICONEXCLAMATION, "", this);
    // The rejected text stays in the field for correction.
    m_name->SetFocus();
    return;
  }
  // Stored before the dialog closes, so whoever receives kWizardFinish already finds the new name
  // in the profile.
  g_currentProfile.Name = name;
  CloseDialog(kWizardFinish);
}

void CWelcomeWizard::OnCancel() { CloseDialog(IDCANCEL); }
