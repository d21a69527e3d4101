/*
 * Lets the user pick one activity, either for a new workout or for one at a known time. The
 * constructor used fixes the form, and Build adds the time text and the check box for following
 * workouts only to the second. Callers set m_nActivity and m_nUseForFollowing before ShowModal;
 * OnInitDialog moves them to the controls, and OnOK writes the result into the same fields. The
 * filter check is separate from that result: OnApplyFilter saves it at once, so it survives a
 * cancel.
 */
#include "workouts/activity/ChooseActivityDlg.h"

#include <wx/button.h>
#include <wx/listbase.h>
#include <wx/sizer.h>

#include <algorithm>
#include <cstdio>

#include "core/system/GlobalState.h"
#include "core/text/LocaleFormat.h"
#include "core/profile/UserProfile.h"
#include "core/gui/Drawing.h"
#include "platform/gui/WxText.h"
#include "resources/StringTable.h"
#include "workouts/WorkoutFeatures.h"

namespace {

constexpr unsigned kIdsWorkoutTime = 224;  // "%s, at %s"

}  // namespace

std::string FormatChooseActivityTime(const CTime& time) {
  const std::string format = LoadResString(kIdsWorkoutTime);
  const std::string date = FormatLongDate(time);
  const std::string clock = FormatTimeOfDayShort(time);
  // The two fields in their order; the format is ours, the texts are not
  // read as formats.
  std::string text;
  std::size_t field = 0;
  for (std::size_t i = 0; i < format.size(); ++i) {
    // The test on i + 1 keeps the look-ahead inside the text, so a '%' at the very end is copied
    // as it is. A third "%s" is copied too, since only two fields exist.
    if (format[i] == '%' && i + 1 < format.size() && format[i + 1] == 's' && field < 2) {
      text += field++ == 0 ? date : clock;
      ++i;
    } else {
      text += format[i];
    }
  }
  return text;
}

CChooseActivityDlg::CChooseActivityDlg(CZynDoc* doc, wxWindow* parent)
    : CResizableDialog(kNewWorkoutIDD, kPlacementKey, parent),
      m_pDoc(doc),
      m_nTemplateId(kNewWorkoutIDD) {
  // Build asks IsWorkoutForm, so it may run only after m_nTemplateId is set, which the initialiser
  // list has done by now.
  Build(parent);
}

CChooseActivityDlg::CChooseActivityDlg(const CTime& time, CZynDoc* doc, wxWindow* parent)
    : CResizableDialog(kWorkoutIDD, kPlacementKey, parent),
      m_timeWorkout(time),
      m_pDoc(doc),
      m_nTemplateId(kWorkoutIDD) {
  Build(parent);
}

void CChooseActivityDlg::Build(wxWindow*) {
  SetTitle("Choose Activity");
  auto* top = new wxBoxSizer(wxVERTICAL);
  m_wndTitle = new CTitleBar(this, kIdTitle,
                             IsWorkoutForm() ? "Choose an activity for the workout."
                                             : "Choose an activity for the new workout.",
                             wxDefaultPosition, wxSize(260, 24));
  // Wide enough for the whole caption, which the strip draws in bold.
  wxFont bold;
  // A caption 250 pixels wide gives a minimum of 280; one of 200 would give 230 and is raised to
  // 260. Without a bold font the strip keeps the size it was made with.
  if (CreateBoldWindowFont(bold, m_wndTitle)) {
    int width = 0;
    int height = 0;
    m_wndTitle->GetTextExtent(m_wndTitle->GetLabel(), &width, &height, nullptr, nullptr, &bold);
    m_wndTitle->SetMinSize(wxSize(std::max(width + 30, 260), 24));
  }
  top->Add(m_wndTitle, 0, wxEXPAND);
  if (IsWorkoutForm()) {
    m_wndTime = new wxStaticText(this, kIdTime, wxEmptyString);
    top->Add(m_wndTime, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 10);
  }

  m_wndList = new CActivityListCtrl(TRUE);
  m_wndList->m_pDoc = m_pDoc;
  // A stored 0 means the filter is off, so the list shows all activities. OnInitDialog compares
  // the profile with this value and reloads only when it differs.
  m_wndList->m_bShowAll = g_currentProfile.ApplyFilterOnNew == 0 ? TRUE : FALSE;
  m_wndList->Create(this, kIdList, wxDefaultPosition, wxSize(240, 260));
  top->Add(m_wndList, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 10);

  m_wndApplyFilter = new wxCheckBox(this, kIdApplyFilter, "&Apply activity filter");
  top->Add(m_wndApplyFilter, 0, wxLEFT | wxRIGHT | wxTOP, 10);
  if (IsWorkoutForm()) {
    m_wndUseForFollowing =
        new wxCheckBox(this, kIdUseForFollowing, "Use this activity for the following workouts");
    top->Add(m_wndUseForFollowing, 0, wxLEFT | wxRIGHT | wxTOP, 10);
  }
  top->Add(MakeOkCancelRow(), 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 10);
  SetSizerAndFit(top);

  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { CloseDialog(IDCANCEL); }, wxID_CANCEL);
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { CloseDialog(IDCANCEL); });
  Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnApplyFilter(); }, kIdApplyFilter);
  // A double click acts as OK only on a row (the list sends this only then).
  Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { OnOK(); }, kIdList);
  // OK takes the selected activity: it is offered only while one is selected,
  // so that it never closes the dialog without a choice.
  Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& event) { event.Enable(HasChosenActivity()); }, wxID_OK);
}

bool CChooseActivityDlg::HasChosenActivity() const {
  return m_wndList->GetNextItem(-1, LVNI_SELECTED) >= 0;
}

// Repeats the document and filter settings from Build, as either may have changed between
// construction and ShowModal.
bool CChooseActivityDlg::OnInitDialog() {
  m_wndList->m_pDoc = m_pDoc;
  const BOOL showAll = g_currentProfile.ApplyFilterOnNew == 0 ? TRUE : FALSE;
  if (showAll != m_wndList->m_bShowAll) {
    m_wndList->m_bShowAll = showAll;
    m_wndList->LoadActivities();
  }
  CResizableDialog::OnInitDialog();
  if (m_wndUseForFollowing) m_wndUseForFollowing->SetValue(m_nUseForFollowing != 0);

  AddAnchor(m_wndTitle, wxPoint(0, 0), wxPoint(100, 0));
  AddAnchor(m_wndList, wxPoint(0, 0), wxPoint(100, 100));
  AddAnchor(m_wndApplyFilter, wxPoint(0, 100));
  if (m_wndUseForFollowing) AddAnchor(m_wndUseForFollowing, wxPoint(0, 100));
  AddAnchor(wxID_OK, wxPoint(50, 100));
  AddAnchor(wxID_CANCEL, wxPoint(50, 100));

  // Zero means nothing to preselect. An activity missing from the list, for example because the
  // filter hides it, is not found and selects nothing.
  if (m_nActivity != 0) {
    const int row = m_wndList->FindActivityItem(m_nActivity);
    if (row >= 0) m_wndList->SelectItem(row);
  }
  m_wndApplyFilter->SetValue(g_currentProfile.ApplyFilterOnNew != 0);
  if (IsWorkoutForm()) {
    m_wndTime->SetLabel(ToWx(FormatChooseActivityTime(m_timeWorkout)));
    // On entry the field says whether the choice may be offered at all. It is cleared once the
    // check box has taken its value, so after a cancel it reads 0 and only OnOK can set it again.
    if (m_nUseForFollowing == 0) m_wndUseForFollowing->Disable();
    m_nUseForFollowing = 0;
  }
  m_wndList->SetFocus();
  return true;
}

// Refills the list under the new setting before storing it. The check box alone decides, so the
// list and the profile always get opposite values: filter on means show-all off.
void CChooseActivityDlg::OnApplyFilter() {
  const bool filtered = m_wndApplyFilter->GetValue();
  m_wndList->m_bShowAll = filtered ? FALSE : TRUE;
  m_wndList->LoadActivities();
  m_wndList->SetFocus();
  g_currentProfile.ApplyFilterOnNew = filtered ? 1 : 0;
  g_currentProfile.SaveSettings();
}

void CChooseActivityDlg::OnOK() {
  // Activating a row also leads here without passing the OK button, so the selection is tested
  // again instead of relying on the button's state.
  const int row = m_wndList->GetNextItem(-1, LVNI_SELECTED);
  if (row < 0) {
    CloseDialog(IDCANCEL);
    return;
  }
  m_nActivity = ActivityFromItemData(static_cast<DWORD>(m_wndList->GetItemData(row)));
  m_wndList->CacheItem(row);
  if (m_wndUseForFollowing) m_nUseForFollowing = m_wndUseForFollowing->GetValue() ? 1 : 0;
  CloseDialog(IDOK);
}

// The pointer is both input and output and may be null. It is written only on IDOK, and a choice
// of 0 counts as cancelled, so a caller never receives 0 together with IDOK.
int RunChooseActivityDlg(wxWindow* parent, CZynDoc* document, std::int16_t* activityId) {
  CChooseActivityDlg dlg(document, parent);
  if (activityId) dlg.m_nActivity = *activityId;
  if (dlg.ShowModal() != IDOK || dlg.m_nActivity == 0) return IDCANCEL;
  if (activityId) *activityId = dlg.m_nActivity;
  return IDOK;
}
