/*
 * Asks, before several workouts are imported, whether they all get one activity and whether each
 * is to be reviewed. Each page copies its controls into m_nChoice, and the first also fills
 * m_nActivity, in OnKillActive; RunImportWizard reads those members after the sheet has finished,
 * so the pages must have been left by then. The filter setting is shared with the user profile: it
 * sets how the list starts and is saved at once when the box changes.
 */
#include "devices/gui/ImportWizard.h"

#include <wx/sizer.h>

#include "core/profile/UserProfile.h"
#include "devices/gui/DeviceFeatures.h"
#include "platform/UiService.h"
#include "workouts/activity/ActivityListCtrl.h"

namespace {

wxStaticText* BoldTitle(wxWindow* page, int id, const char* text) {
  auto* title = new wxStaticText(page, id, text);
  wxFont bold = title->GetFont();
  bold.SetWeight(wxFONTWEIGHT_BOLD);
  title->SetFont(bold);
  // Sized for the bold text: the toolkit measures the label in its new font
  // only once it is shown, after the page has been laid out (and rounds the
  // text's width up, a pixel more than the extent).
  title->SetMinSize(title->GetTextExtent(title->GetLabelText()) + wxSize(1, 0));
  return title;
}

}  // namespace

CImportActivityPage::CImportActivityPage(CWizardSheet* sheet, CZynDoc* document)
    : CWizardPage(IDD, sheet), m_pDoc(document) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  m_wndTitle = BoldTitle(this, kIdTitle, "Do you want to assign the same activity to all workouts?");
  top->Add(m_wndTitle, 0, wxBOTTOM, 10);
  // wxRB_GROUP starts the group that the No button, created later without the flag, joins, so
  // choosing one clears the other.
  m_wndYes = new wxRadioButton(this, kIdYes, "Yes, use the following activity:", wxDefaultPosition,
                               wxDefaultSize, wxRB_GROUP);
  top->Add(m_wndYes, 0, wxBOTTOM, 4);
  m_wndList = new CActivityListCtrl(TRUE);
  m_wndList->m_pDoc = m_pDoc;
  // m_bShowAll is the filter setting turned round: a stored 0 gives TRUE. It is set before Create
  // so that the control starts with it.
  m_wndList->m_bShowAll = g_currentProfile.ApplyFilterOnNew == 0 ? TRUE : FALSE;
  m_wndList->Create(this, kIdList, wxDefaultPosition, wxSize(260, 200));
  top->Add(m_wndList, 1, wxEXPAND | wxLEFT, 20);
  m_wndApplyFilter = new wxCheckBox(this, kIdApplyFilter, "&Apply activity filter");
  top->Add(m_wndApplyFilter, 0, wxLEFT | wxTOP, 20);
  m_wndNo = new wxRadioButton(this, kIdNo, "No, I will choose an activity for each workout");
  top->Add(m_wndNo, 0, wxTOP, 10);
  SetSizer(top);

  Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnChoice(); }, kIdYes);
  Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnChoice(); }, kIdNo);
  Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnApplyFilter(); }, kIdApplyFilter);
}

bool CImportActivityPage::OnInitDialog() {
  CWizardPage::OnInitDialog();
  m_wndApplyFilter->SetValue(g_currentProfile.ApplyFilterOnNew != 0);
  m_wndYes->SetValue(m_nChoice == 0);
  m_wndNo->SetValue(m_nChoice != 0);
  // With a row selected from the start, the page can be left by Next at once; an empty list has no
  // row to select.
  if (m_wndList->GetItemCount() > 0) m_wndList->SelectItem(0);
  // SetValue on a radio button sends no event, so the enabling is brought into line by hand.
  OnChoice();
  m_wndList->SetFocus();
  return true;
}

void CImportActivityPage::OnSetActive() {
  if (!IsInitialised()) OnInitDialog();
  GetSheet()->SetWizardButtons(kWizardNext);
}

void CImportActivityPage::OnChoice() {
  m_nChoice = m_wndNo->GetValue() ? 1 : 0;
  m_wndList->Enable(m_nChoice == 0);
  m_wndApplyFilter->Enable(m_nChoice == 0);
}

void CImportActivityPage::OnApplyFilter() {
  const bool filtered = m_wndApplyFilter->GetValue();
  m_wndList->SetShowAll(filtered ? FALSE : TRUE);
  m_wndList->LoadActivities();
  m_wndList->SetFocus();
  // Saved here and not at Finish, so the setting stays changed even when the wizard is cancelled.
  g_currentProfile.ApplyFilterOnNew = filtered ? 1 : 0;
  g_currentProfile.SaveSettings();
}

bool CImportActivityPage::OnKillActive() {
  OnChoice();
  if (m_nChoice != 0) {
    // 0 stands for no common activity; storing it drops a choice made on an earlier pass through
    // the page.
    m_nActivity = 0;
    return true;
  }
  const int row = m_wndList->GetSelectedRow();
  if (row < 0) {
    UiMessageBox("Please select an activity.", MB_OK | MB_ICONEXCLAMATION, "", this);
    // Returning false holds the wizard on this page until a row is selected or No is chosen.
    return false;
  }
  m_nActivity = ActivityFromItemData(m_wndList->GetRowData(row));
  m_wndList->CacheItem(row);
  return true;
}

CImportEditPage::CImportEditPage(CWizardSheet* sheet) : CWizardPage(IDD, sheet) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  m_wndTitle = BoldTitle(this, kIdTitle, "Do you want to review each workout as they are imported?");
  top->Add(m_wndTitle, 0, wxBOTTOM, 10);
  m_wndYes = new wxRadioButton(this, kIdYes, "Yes, I want to review and edit each workout.",
                               wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
  top->Add(m_wndYes, 0, wxBOTTOM, 4);
  m_wndNo = new wxRadioButton(this, kIdNo, "No, I will review the workouts later.");
  top->Add(m_wndNo);
  SetSizer(top);
}

bool CImportEditPage::OnInitDialog() {
  CWizardPage::OnInitDialog();
  m_wndYes->SetValue(m_nChoice == 0);
  m_wndNo->SetValue(m_nChoice != 0);
  return true;
}

void CImportEditPage::OnSetActive() {
  if (!IsInitialised()) OnInitDialog();
  GetSheet()->SetWizardButtons(kWizardBack | kWizardFinishButton);
}

bool CImportEditPage::OnKillActive() {
  m_nChoice = m_wndYes->GetValue() ? 0 : 1;
  return true;
}

CImportWizard::CImportWizard(wxWindow* parent, CZynDoc* document)
    : CWizardSheet(parent, "Import Multiple Files") {
  m_pActivityPage = new CImportActivityPage(this, document);
  m_pEditPage = new CImportEditPage(this);
  AddPage(m_pActivityPage);
  AddPage(m_pEditPage);
}

int RunImportWizard(wxWindow* parent, CZynDoc* document, std::int16_t* activityId,
                    int* reviewOption) {
  CImportWizard wizard(parent, document);
  // Any other result leaves both outputs untouched, so the caller must look at the return value
  // first.
  if (wizard.Run() != kWizardSheetFinish) return IDCANCEL;
  if (activityId) *activityId = wizard.m_pActivityPage->m_nActivity;
  // The page counts the other way round: its 0, the Yes button, becomes 1 here.
  if (reviewOption) *reviewOption = wizard.m_pEditPage->m_nChoice == 0 ? 1 : 0;
  return kWizardSheetFinish;
}
