#include "devices/gui/HrmExerciseSettingsPage.h"

#include <wx/settings.h>
#include <wx/sizer.h>

#include <algorithm>

#include "controls/ControlEvents.h"
#include "controls/HtmlStatic.h"
#include "controls/HtmlStaticFit.h"
#include "controls/ReportListExtents.h"
#include "core/profile/ProfileSettings.h"
#include "core/profile/TrainingZones.h"
#include "core/gui/ControlHelpers.h"
#include "core/gui/DrawnBitmaps.h"
#include "core/gui/GdiCompat.h"
#include "core/gui/ResourceImages.h"
#include "devices/HrmComFactory.h"
#include "devices/HrmExerciseSets.h"
#include "devices/HrmIniFile.h"
#include "devices/HrmModelTable.h"
#include "devices/HrmMonitorState.h"
#include "devices/gui/HrmConnection.h"
#include "devices/gui/HrmExerciseSetPages.h"
#include "devices/gui/HrmPropertySheet.h"
#include "devices/gui/PolarConnectDlg.h"
#include "platform/UiService.h"
#include "platform/WinTypes.h"
#include "platform/gui/WxText.h"

namespace {

constexpr int kIdList = 1048;
constexpr int kIdEdit = 1141;
constexpr int kNameWidth = 80;

// Image 0 an interval set, 1 a continuous one.
int SetImage(const SHRMEXERCISESET& set) { return set.IntervalsEnabled ? 0 : 1; }

}  // namespace

CHrmExerciseSettingsPage::CHrmExerciseSettingsPage(CHrmPropertySheet* sheet)
    : CWizardPage(kHrmExerciseSettingsPageId, sheet), m_sheet(sheet), m_images(16, 16, true, 1) {
  m_strCaption = "Exercise List";
  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(new wxStaticText(this, 1099, "The exercise sets of your heart rate monitor"), 0,
              wxBOTTOM, 8);
  column->Add(new wxStaticText(this, wxID_ANY,
                               "Select an exercise set and click Edit to change it."),
              0, wxBOTTOM, 6);
  m_list = new CReportList(this, kIdList, wxDefaultPosition, wxSize(460, 130));
  m_list->ModifyListStyle(0, LVS_SINGLESEL | LVS_SHOWSELALWAYS);
  column->Add(m_list, 1, wxEXPAND);
  m_edit = new wxButton(this, kIdEdit, "&Edit");
  column->Add(m_edit, 0, wxALIGN_RIGHT | wxTOP | wxBOTTOM, 6);
  // One paragraph with the two button names in bold, wrapped in the list's
  // width by the label itself (bold words included) and as tall as its lines.
  m_doneText = new CHtmlStatic(this, 1356,
                               "When you are done, click <b>Apply</b> to save the exercise sets, or "
                               "<b>Cancel</b> to terminate without saving them.",
                               wxDefaultPosition, wxSize(m_list->GetSize().GetWidth(), 20));
  FitHtmlHeightToText(*m_doneText);
  column->Add(m_doneText, 0, wxEXPAND | wxBOTTOM, 2);
  m_doneText->Hide();
  SetSizer(column);

  if (CreateImageListFromBitmap(m_images, 16, 16, LoadBitmapResource(IDB_EXERCISE_SETS)))
    m_list->SetImageList(&m_images, LVSIL_SMALL);
  m_list->SetBkColor(GetSysColor(COLOR_WINDOW));

  m_edit->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    EditExerciseSet(m_list->GetNextItem(-1, LVNI_SELECTED));
  });
  m_list->Bind(EVT_ZOLM_LIST_DBLCLK, [this](CListViewEvent&) {
    EditExerciseSet(m_list->GetNextItem(-1, LVNI_SELECTED));
  });
}

CHrmExerciseSettingsPage::~CHrmExerciseSettingsPage() { m_list->SetImageList(nullptr, LVSIL_SMALL); }

bool CHrmExerciseSettingsPage::OnInitDialog() {
  CWizardPage::OnInitDialog();
  if (m_fontBold.IsOk()) {
    FindWindow(1099)->SetFont(m_fontBold);
  }
  // Without a cable or infrared link the sets come from the mirror; with one
  // they were read from the monitor when the link opened.
  if (g_hrmState.Link.Cable == 0 && !LoadExercisesIni())
    UiMessageBox(kExerciseSetsExplanation, MB_OK | MB_ICONINFORMATION);
  const int width = m_list->GetClientSize().GetWidth();
  m_list->InsertColumn(0, "Name", LVCFMT_LEFT, kNameWidth);
  m_list->InsertColumn(1, "Description", LVCFMT_LEFT, std::max(kNameWidth, width - kNameWidth));
  for (int row = 0; row < SHRMEXERCISESET::kCount; ++row) {
    m_list->InsertItem(row, "", SetImage(g_hrmState.Sets[row]));
    m_list->SetItemData(row, 0);
    FillRow(row);
  }
  // The list is not laid out yet (its client width can be short of the
  // designed one): each column at least as wide as its title and its texts.
  WidenReportColumn(*m_list, 0);
  WidenReportColumn(*m_list, 1);
  m_list->SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  m_list->SetFocus();
  return true;
}

void CHrmExerciseSettingsPage::FitColumnsToTexts() {
  // The page has its size by now, but its list may not have been laid out
  // in it yet.
  Layout();
  WidenReportColumn(*m_list, 0);
  // The description first as wide as its title and its longest text, the
  // list widened with its sheet where that needs more room than it has (a
  // list whose texts fit keeps its size); then over the rest of the list.
  m_list->SetColumnWidth(1, 0);
  WidenReportColumn(*m_list, 1);
  WidenListToColumns(*m_list);
  const int rest = m_list->GetClientSize().x - wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, m_list) -
                   m_list->GetColumnWidth(0);
  if (rest > m_list->GetColumnWidth(1)) m_list->SetColumnWidth(1, rest);
}

void CHrmExerciseSettingsPage::FillRow(int row) {
  const SHRMEXERCISESET& set = g_hrmState.Sets[row];
  m_list->SetItemText(row, 0, ExerciseSetShownName(set, row + 1));
  m_list->SetItemImage(row, SetImage(set));
  m_list->SetItemText(row, 1, FormatExerciseSetSummary(set));
}

void CHrmExerciseSettingsPage::OnSetActive() {
  if (!IsInitialised()) InitDialog();
  // A set's description reads whole at the font in use.
  FitColumnsToTexts();
  m_sheet->SetWizardButtons(kWizardFinishButton);
  if (!m_filled) {
    m_filled = true;
    // The connection's progress window lives until this page has filled itself.
    if (m_sheet->m_pProgress) {
      m_sheet->m_pProgress->SetPosition(4);
      HrmSleep(50);
      HideConnectProgress(m_sheet);
    }
  }
}

void CHrmExerciseSettingsPage::EditExerciseSet(int row) {
  if (row < 0 || row >= SHRMEXERCISESET::kCount) return;
  // The zone menus of the set's pages read the profile's zones.
  GetTrainingZones(g_trainingZones);
  g_hrmState.EditedSet = row + 1;
  const SHRMEXERCISESET copy = g_hrmState.Sets[row];

  auto* wizard = new CWizardSheet(this, "Exercise Set");
  AddExerciseSetPages(wizard);
  const int result = wizard->Run();
  wizard->Destroy();

  if (result != kWizardSheetFinish) {
    g_hrmState.Sets[row] = copy;
  } else {
    MarkSetEdited(row);
  }
  m_list->SetFocus();
}

void CHrmExerciseSettingsPage::MarkSetEdited(int row) {
  if (row < 0 || row >= SHRMEXERCISESET::kCount) return;
  m_list->SetItemData(row, 1);
  m_changed = true;
  m_sheet->SetFinishText("Apply");
  m_doneText->Show();
  FillRow(row);
  // The edited set's description may be longer than any before it.
  FitColumnsToTexts();
  Layout();
}

void CHrmExerciseSettingsPage::UploadExerciseSets() {
  if (!RunHrmUploadPrelude(this)) return;
  IHrmCom& com = GetHrmCom();
  const int family = g_hrmState.Family();
  const int count = family == 13 ? 1 : SHRMEXERCISESET::kCount;
  const int flag = (family == 22 || family == 23) ? 1 : 0;
  for (int n = 1; n <= count; ++n) {
    if (m_list->GetItemData(n - 1) != 1) continue;
    SHRMEXERCISESET& set = g_hrmState.Sets[n - 1];
    // A set read from the mirror carries no number of its own.
    if (set.Number == 0) set.Number = n;
    com.SendExerciseSet(&g_hrmState.Link, &set, flag);
    m_list->SetItemData(n - 1, 0);
  }
  com.ResetComTexts();
  SaveExercisesIni(count);
}

bool CHrmExerciseSettingsPage::OnWizardFinish() {
  if (m_changed) UploadExerciseSets();
  CloseMonitorConnection();
  return true;
}

bool CHrmExerciseSettingsPage::OnQueryCancel() {
  if (!m_changed) return true;
  return UiMessageBox(kExerciseSetsCancelQuestion, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

void CHrmExerciseSettingsPage::OnCancel() {
  if (g_hrmState.Link.Cable != 0) CloseMonitorConnection();
}
