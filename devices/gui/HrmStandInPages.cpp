/*
 * Ends the monitor wizard with a heading and one sentence about what was read, worded from
 * g_hrmState. The constructor only lays out an empty text; OnSetActive words it each time the page
 * comes up, so g_hrmState must be filled by then. The three derived classes differ just in the
 * page id, the title and the flag that picks the exercise count wording. Finish and Cancel both
 * end in CloseMonitorConnection.
 */
#include "devices/gui/HrmStandInPages.h"

#include <wx/sizer.h>

#include "devices/HrmComFactory.h"
#include "devices/HrmModelTable.h"
#include "devices/HrmMonitorState.h"
#include "devices/gui/HrmConnection.h"
#include "devices/gui/HrmPropertySheet.h"
#include "devices/gui/PolarConnectDlg.h"
#include "platform/gui/WxText.h"

CHrmStandInPage::CHrmStandInPage(UINT templateId, CHrmPropertySheet* sheet, const char* title,
                                 bool exercises)
    : CWizardPage(templateId, sheet), m_sheet(sheet), m_exercises(exercises) {
  m_strCaption = title;
  auto* column = new wxBoxSizer(wxVERTICAL);
  // OnSetActive finds the heading again by this id to make it bold, so the two numbers must stay
  // equal.
  auto* heading = new wxStaticText(this, 1099, title);
  column->Add(heading, 0, wxBOTTOM, 12);
  m_text = new wxStaticText(this, wxID_ANY, "");
  column->Add(m_text, 0, wxEXPAND);
  SetSizer(column);
}

std::string CHrmStandInPage::GetText() const { return FromWx(m_text->GetLabel()); }

void CHrmStandInPage::OnSetActive() {
  if (!IsInitialised()) InitDialog();
  if (m_fontBold.IsOk()) FindWindow(1099)->SetFont(m_fontBold);
  if (m_exercises) {
    // The plural and the verb go in together: 1 gives "1 exercise was read", 0 gives "0 exercises
    // were read".
    const int n = g_hrmState.Ident.ExerciseCount;
    m_text->SetLabel(wxString::Format("%d exercise%s read from the wrist monitor.", n,
                                      n == 1 ? " was" : "s were"));
  } else if (g_hrmState.Link.Cable == 0) {
    m_text->SetLabel("A monitor reached by sound sends nothing: its settings start from the\n"
                     "ones last uploaded.");
  } else {
    m_text->SetLabel(GetTemplateId() == kHrmExerciseSettingsPageId
                         ? "The five exercise sets were read from the wrist monitor."
                         : "The settings were read from the wrist monitor.");
  }
  // The label was empty when the page was built, so the sizer must measure it again.
  Layout();
  m_sheet->SetWizardButtons(kWizardFinishButton);
  if (!m_shown) {
    m_shown = true;
    // The progress window lives until the mode page has filled itself.
    if (m_sheet->m_pProgress) {
      m_sheet->m_pProgress->SetPosition(4);
      HrmSleep(50);
      HideConnectProgress(m_sheet);
    }
  }
}

bool CHrmStandInPage::OnWizardFinish() {
  CloseMonitorConnection();
  return true;
}

void CHrmStandInPage::OnCancel() { CloseMonitorConnection(); }

CHrmSingleExercisePage::CHrmSingleExercisePage(CHrmPropertySheet* sheet, CZynDoc*)
    : CHrmStandInPage(kHrmSingleExercisePageId, sheet, "Exercise File", true) {}
CHrmMultiExercisePage::CHrmMultiExercisePage(CHrmPropertySheet* sheet, CZynDoc*)
    : CHrmStandInPage(kHrmMultiExercisePageId, sheet, "Exercise Files", true) {}
CHrmGeneralSettingsPage::CHrmGeneralSettingsPage(CHrmPropertySheet* sheet, CZynDoc*)
    : CHrmStandInPage(kHrmGeneralSettingsPageId, sheet, "Heart Rate Monitor General Settings", false) {}
