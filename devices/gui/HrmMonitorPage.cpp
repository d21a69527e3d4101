/*
 * Lets the user pick a heart rate monitor and turns that pick into the shared g_hrmState and the
 * id of the next wizard page. The list is filled once, when the page is initialised, from the
 * models offered for the page's mode, and the picture follows the selected row. Next settles the
 * connection kind and resets the monitor's identity before it names the page to go to; the model
 * code itself is stored when the page is left.
 */
#include "devices/gui/HrmMonitorPage.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

#include "devices/HrmMonitorState.h"
#include "devices/gui/HrmMonitorPicture.h"
#include "devices/gui/HrmPropertySheet.h"
#include "platform/UiService.h"
#include "platform/gui/WxText.h"

namespace {

// Every mode other than 1 and 2 is a download, the same split OnWizardNext makes when it picks a
// page.
const char* TitleOf(int mode) {
  switch (mode) {
    case 1: return "Heart Rate Monitor - Update General Settings";
    case 2: return "Heart Rate Monitor - Update Exercise Settings";
    default: return "Heart Rate Monitor - Download Exercise Files";
  }
}

}  // namespace

CHrmMonitorPage::CHrmMonitorPage(CHrmPropertySheet* sheet, int mode)
    : CWizardPage(kHrmMonitorPageId, sheet), m_sheet(sheet), m_mode(mode) {
  m_strCaption = TitleOf(mode);
  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(new wxStaticText(this, 1167, "Select your heart rate monitor:"), 0, wxBOTTOM, 8);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  m_list = new wxListBox(this, 1048, wxDefaultPosition, wxSize(200, 260), 0, nullptr, wxLB_SINGLE);
  row->Add(m_list, 0, wxEXPAND | wxRIGHT, 12);
  m_picture = new wxStaticBitmap(this, 1287, DrawHrmPicture(0, ""), wxDefaultPosition,
                                 wxSize(kHrmPictureWidth, kHrmPictureHeight));
  row->Add(m_picture, 0, wxALIGN_CENTER_VERTICAL);
  column->Add(row, 1, wxEXPAND);
  SetSizer(column);
  m_list->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { ShowPicture(); });
}

bool CHrmMonitorPage::OnInitDialog() {
  CWizardPage::OnInitDialog();
  if (m_fontBold.IsOk()) FindWindow(1167)->SetFont(m_fontBold);
  // List row i stands for m_models[i], which GetSelectedModel relies on, so the rows must stay in
  // this order: a sorted list would return the wrong model.
  m_models = GetHrmModelsForMode(m_mode);
  int selection = 0;
  for (std::size_t i = 0; i < m_models.size(); ++i) {
    m_list->Append(ToWx(m_models[i]->name));
    // Preselects the monitor stored in g_hrmState; when this mode does not offer it, row 0 stays
    // chosen.
    if (m_models[i]->Code() == g_hrmState.Model()) selection = static_cast<int>(i);
  }
  if (!m_models.empty()) m_list->SetSelection(selection);
  ShowPicture();
  return true;
}

void CHrmMonitorPage::OnSetActive() {
  // The list has to be filled before the deferred call below reads its selection.
  if (!IsInitialised()) InitDialog();
  m_sheet->SetWizardButtons(kWizardNext);
  // The chosen monitor in sight beside its picture, once the list has its
  // size on the screen.
  CallAfter([this] {
    const int selection = m_list->GetSelection();
    if (selection != wxNOT_FOUND) m_list->EnsureVisible(selection);
  });
}

// Null when nothing is selected or the row has no model, which callers must check.
const SHrmModel* CHrmMonitorPage::GetSelectedModel() const {
  const int i = m_list->GetSelection();
  return i == wxNOT_FOUND || i >= static_cast<int>(m_models.size()) ? nullptr : m_models[i];
}

void CHrmMonitorPage::ShowPicture() {
  const SHrmModel* model = GetSelectedModel();
  // The picture sits centred on white in its frame.
  m_picture->SetBitmap(model ? DrawHrmPicture(model->picture, model->name) : DrawHrmPicture(0, ""));
}

int CHrmMonitorPage::OnWizardNext() {
  const SHrmModel* model = GetSelectedModel();
  if (!model) {
    UiMessageBox("Please select a heart rate monitor form the list.", MB_OK | MB_ICONEXCLAMATION, "", this);
    return kWizardStay;
  }
  // The kind in use so far goes in along with the model's family and variant; a non-empty `via` in
  // the answer is what triggers the message to the user.
  const SHrmConnectionChoice choice =
      ChooseHrmConnection(model->family, model->variant, g_hrmState.Kind());
  if (!choice.via.empty()) {
    char text[256];
    std::snprintf(text, sizeof text, "The model you selected must be downloaded via %s.", choice.via.c_str());
    UiMessageBox(text, MB_OK | MB_ICONINFORMATION, "", this);
  }
  g_hrmState.SetKind(choice.kind);
  // Cleared as a whole first, so nothing from a previously identified monitor survives beside the
  // new family.
  g_hrmState.Ident = SHRMIDENT{};
  g_hrmState.Ident.Family = HrmCodeFamily(model->Code());
  m_sheet->m_chosenFamily = g_hrmState.Ident.Family;
  // For this kind the page follows from the mode, and choice.page is not used: mode 1 goes to
  // general settings, mode 2 to exercise settings, the rest to the connect page.
  if (choice.kind == kHrmKindSonicLink) {
    g_hrmState.PrepareSoundLink(this);
    if (m_mode == 1) return kHrmGeneralSettingsPageId;
    if (m_mode == 2) return kHrmExerciseSettingsPageId;
    return kHrmConnectSonicLinkPageId;
  }
  return choice.page;
}

// Without a selection the stored model is kept, and leaving the page is never refused.
bool CHrmMonitorPage::OnKillActive() {
  if (const SHrmModel* model = GetSelectedModel()) g_hrmState.SetModel(model->Code());
  return true;
}
