/*
 * Asks what to add: a meal, a workout, a health record or a profile. The choice decides which
 * controls are enabled: the activity list with its filter and buttons for a workout, the name box
 * for a profile. Custom activities can be added, edited and deleted in place; these changes go to
 * the database first and then to the list, and Cancel does not take them back. OnOK leaves the
 * choice, activity and name in members for the caller. The free functions at the top convert
 * between a stored activity and the fields of its editor.
 */
#include "shell/dialogs/NewDlg.h"

#include <algorithm>

#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>

#include <cstdio>

#include "core/profile/ProfileSecurity.h"
#include "core/system/TraceLog.h"
#include "core/db/TypedName.h"
#include "core/db/TypedNameRS.h"
#include "core/profile/UserProfile.h"
#include "core/doc/ZynDoc.h"
#include "core/gui/ResourceImages.h"
#include "platform/UiService.h"
#include "platform/gui/WxText.h"
#include "resources/Resource.h"
#include "resources/StringTable.h"
#include "shell/frame/FeatureTable.h"

namespace {

// Indexed by the choice value, like the icons below and the radio buttons, so the tables must keep
// the same order.
constexpr const char* kChoiceLabels[4] = {"&Meal", "&Workout", "&Health record", "&Profile"};
constexpr int kChoiceIcons[4] = {351, 162, IDI_HEALTH, 164};
constexpr DWORD kActivityInFilter = 2;
// The typed-name columns an activity edit stores: Name, Name_Flags,
// Name_Data and Name_Data_Ex.
constexpr int kMaskActivityEdit = 0x008 | 0x010 | 0x020 | 0x080;

// Custom activities are kept in the list as negative 16-bit ids, so bit 15 tells them from the
// others. Id 3 is stored as 0xFFFD, which reads as -3 and is turned back into 3 by
// CustomActivityId.
bool IsCustomActivity(DWORD itemData) { return (itemData & 0x8000) != 0; }
WORD CustomActivityId(DWORD itemData) {
  return static_cast<WORD>(-static_cast<int>(static_cast<std::int16_t>(itemData & 0xFFFF)));
}
LONG FactorTenths(float factor) { return static_cast<LONG>(factor * 10.0f) & 0xFFFF; }

}  // namespace

CTypedName MakeCustomActivity(const SActivityEditFields& fields) {
  CTypedName activity(kTypeActivity);
  activity.Name = fields.name;
  // A new activity gets the filter bit at once; a later edit leaves that bit as it is.
  activity.Name_Flags = fields.flags | kActivityInFilter;
  activity.Name_Data = static_cast<LONG>(fields.iconColor);
  activity.Name_Data_Ex = FactorTenths(fields.energyFactor);
  return activity;
}

// Hands the editor only what it can change: bit 0 of the flags and the low 16 bits of the extra
// data, where 75 becomes 7.5.
void FillActivityFields(const CTypedName& activity, SActivityEditFields& fields) {
  fields.name = activity.Name;
  fields.iconColor = static_cast<COLORREF>(activity.Name_Data);
  fields.typedNameId = static_cast<std::int16_t>(activity.Id);
  fields.energyFactor = static_cast<float>(activity.Name_Data_Ex & 0xFFFF) / 10.0f;
  fields.flags = activity.Name_Flags & 1;
}

// Merges the edited fields into the record and keeps the bits the editor never saw. Flags 2 with
// an edited bit 1 become 3, and extra data 0x00020046 with a factor of 7.5 becomes 0x0002004B.
void ApplyActivityFields(const SActivityEditFields& fields, CTypedName& activity) {
  activity.Name_Flags = (activity.Name_Flags & ~DWORD{1}) | (fields.flags & 1);
  activity.Name = fields.name;
  activity.Name_Data = static_cast<LONG>(fields.iconColor);
  activity.Name_Data_Ex =
      static_cast<LONG>((static_cast<DWORD>(activity.Name_Data_Ex) & 0xFFFF0000u) |
                        static_cast<DWORD>(FactorTenths(fields.energyFactor)));
}

CNewDlg::CNewDlg(wxWindow* parent, CZynDoc* document)
    : CDialogEx(IDD, parent, "Add"), m_pDoc(document) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* body = new wxBoxSizer(wxHORIZONTAL);

  // The four choices, each with its icon 20 pixels to the left.
  auto* radios = new wxBoxSizer(wxVERTICAL);
  for (int i = 0; i < 4; ++i) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticBitmap(this, wxID_ANY, LoadIconResource(kChoiceIcons[i], wxSize(16, 16))),
             0, wxALIGN_TOP | wxRIGHT, 4);
    // Only the first button carries wxRB_GROUP, so the four form a single group although they sit
    // in separate rows.
    m_wndRadios[i] = new wxRadioButton(this, kIdFirstRadio + i, kChoiceLabels[i],
                                       wxDefaultPosition, wxDefaultSize, i == 0 ? wxRB_GROUP : 0);
    row->Add(m_wndRadios[i], 0, wxALIGN_TOP);
    radios->Add(row, 0, wxBOTTOM, 8);
    Bind(wxEVT_RADIOBUTTON, [this, i](wxCommandEvent&) { OnChoice(i); }, kIdFirstRadio + i);
  }
  body->Add(radios, 0, wxALL, 10);

  // The activities with their filter box and buttons.
  auto* activities = new wxBoxSizer(wxVERTICAL);
  // The last argument is the reverse of the filter setting, as in OnApplyFilter, so the list
  // starts out in line with the check box that OnInitDialog sets.
  m_pActivities = Features().CreateActivityListCtrl(this, kIdActivities, m_pDoc, TRUE,
                                         g_currentProfile.ApplyFilterOnNew ? FALSE : TRUE);
  m_pActivities->GetWindow()->SetMinSize(wxSize(240, 180));
  activities->Add(m_pActivities->GetWindow(), 1, wxEXPAND);
  auto* tools = new wxBoxSizer(wxHORIZONTAL);
  m_wndApplyFilter = new wxCheckBox(this, kIdApplyFilter, "&Apply activity filter");
  tools->Add(m_wndApplyFilter, 1, wxALIGN_CENTER_VERTICAL);
  // Holds the addresses of the member pointers, so the loop below both creates the buttons and
  // fills the members.
  const struct {
    CButtonEx** button;
    int id;
    const char* label;
    int icon;
    const char* tip;
  } buttons[] = {
      {&m_wndAdd, kIdAddActivity, "Add", IDI_ADD, "Add Activity"},
      {&m_wndEdit, kIdEditActivity, "Edit", IDI_EDIT, "Edit Activity"},
      {&m_wndDelete, kIdDeleteActivity, "Delete", IDI_DELETE, "Delete Activity"},
  };
  for (const auto& b : buttons) {
    *b.button = new CButtonEx(this, b.id, b.label, wxDefaultPosition, wxSize(72, 26));
    (*b.button)->SetIconResource(b.icon);
    // At least 72 x 26, wider where the icon and caption need it.
    (*b.button)->SetMinSize(wxSize(std::max(72, (*b.button)->GetBestSize().x), 26));
    (*b.button)->SetToolTip(b.tip);
    tools->Add(*b.button, 0, wxLEFT, 4);
  }
  activities->Add(tools, 0, wxEXPAND | wxTOP, 6);
  body->Add(activities, 1, wxEXPAND | wxTOP | wxRIGHT | wxBOTTOM, 10);
  top->Add(body, 1, wxEXPAND);

  m_wndNameLabel = new wxStaticText(this, kIdNameLabel, "Enter the &name of the new profile:");
  top->Add(m_wndNameLabel, 0, wxLEFT | wxRIGHT, 10);
  m_wndName = new wxTextCtrl(this, kIdName, wxEmptyString);
  top->Add(m_wndName, 0, wxEXPAND | wxALL, 10);
  top->Add(MakeOkCancelRow(), 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 10);
  SetSizerAndFit(top);

  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { CloseDialog(IDCANCEL); }, wxID_CANCEL);
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { CloseDialog(IDCANCEL); });
  Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnApplyFilter(); }, kIdApplyFilter);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnAddActivity(); }, kIdAddActivity);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnEditActivity(); }, kIdEditActivity);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnDeleteActivity(); }, kIdDeleteActivity);
  // Edit and Delete depend on the selected row, so losing a selection has to update them as well
  // as gaining one.
  Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent&) { UpdateActivityButtons(); }, kIdActivities);
  Bind(wxEVT_LIST_ITEM_DESELECTED, [this](wxListEvent&) { UpdateActivityButtons(); },
       kIdActivities);
  // A double click on an activity acts as OK.
  Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { OnOK(); }, kIdActivities);
}

bool CNewDlg::OnInitDialog() {
  CDialogEx::OnInitDialog();
  // Corrected before it serves as an index into the radio buttons; a value out of range falls back
  // to Meal.
  if (m_nChoice < kNewMeal || m_nChoice > kNewProfile) m_nChoice = kNewMeal;
  m_wndRadios[m_nChoice]->SetValue(true);
  if (m_pActivities->GetRowCount() > 0) m_pActivities->SelectItem(0);
  m_wndApplyFilter->SetValue(g_currentProfile.ApplyFilterOnNew != 0);
  m_wndName->ChangeValue(wxString::FromUTF8(m_strName));
  // SetValue on a radio button sends no event, so OnChoice does not run and the controls are set
  // here.
  EnableForChoice(m_nChoice);
  if (m_nChoice == kNewWorkout) FocusActivities();
  // As in MFC, false says that the focus has already been set, here to the activity list.
  return m_nChoice != kNewWorkout;
}

void CNewDlg::EnableForChoice(int choice) {
  const bool workout = choice == kNewWorkout;
  const bool profile = choice == kNewProfile;
  m_pActivities->GetWindow()->Enable(workout);
  m_wndApplyFilter->Enable(workout);
  m_wndAdd->Enable(workout);
  m_wndEdit->Enable(workout);
  m_wndDelete->Enable(workout);
  // Edit and Delete were just enabled for any workout; this narrows them to a custom activity. It
  // reads m_nChoice, which must be set before this method is called.
  if (workout) UpdateActivityButtons();
  m_wndNameLabel->Enable(profile);
  m_wndName->Enable(profile);
}

void CNewDlg::FocusActivities() { m_pActivities->GetWindow()->SetFocus(); }

void CNewDlg::UpdateActivityButtons() {
  const int row = m_pActivities->GetSelectedRow();
  const bool custom = row >= 0 && IsCustomActivity(m_pActivities->GetRowData(row));
  // Checked here too, because selection events can arrive while another choice is active and must
  // not enable the buttons.
  const bool workout = m_nChoice == kNewWorkout;
  m_wndEdit->Enable(workout && custom);
  m_wndDelete->Enable(workout && custom);
}

void CNewDlg::OnChoice(int choice) {
  // A refused profile is treated as a click on Workout: the radio button is moved by hand, and the
  // steps below then enable the activity list.
  if (choice == kNewProfile && !CheckProfileAccess(-1)) {
    // Refused: back to Workout.
    choice = kNewWorkout;
    m_wndRadios[kNewWorkout]->SetValue(true);
  }
  m_nChoice = choice;
  if (choice == kNewWorkout && m_pActivities->GetSelectedRow() < 0 &&
      m_pActivities->GetRowCount() > 0)
    m_pActivities->SelectItem(0);
  EnableForChoice(choice);
  if (choice == kNewWorkout) FocusActivities();
  if (choice == kNewProfile) m_wndName->SetFocus();
}

void CNewDlg::OnApplyFilter() {
  const bool filtered = m_wndApplyFilter->GetValue();
  // The mode is set before the reload that uses it. The reload may change the selection, hence the
  // button update afterwards.
  m_pActivities->SetShowAll(filtered ? FALSE : TRUE);
  m_pActivities->LoadActivities();
  FocusActivities();
  UpdateActivityButtons();
  g_currentProfile.ApplyFilterOnNew = filtered ? 1 : 0;
  // Saved at once, so the filter setting stays even if the dialog is cancelled.
  g_currentProfile.SaveSettings();
}

void CNewDlg::OnAddActivity() {
  SActivityEditFields fields;
  fields.document = m_pDoc;
  if (Features().RunNewActivityDlg(this, fields) != IDOK) return;
  CTypedName activity = MakeCustomActivity(fields);
  if (!m_pDoc->AddNewTypedName(activity)) return;  // the store said why
  // The row is added only after the record is stored. If the list returns a negative row, the
  // record remains and the selection is left alone.
  const int row = m_pActivities->AddCustomActivity(activity);
  if (row < 0) return;
  m_pActivities->SelectItem(row);
  FocusActivities();
  UpdateActivityButtons();
}

void CNewDlg::OnEditActivity() {
  const int row = m_pActivities->GetSelectedRow();
  if (row < 0 || !IsCustomActivity(m_pActivities->GetRowData(row))) return;
  CTypedName activity;
  CTypedNameRS rs(m_pDoc->m_Database);
  // The full record is read again by its id, since ApplyActivityFields needs the stored bits that
  // the editor does not carry.
  if (!rs.FindExactTypedName(CustomActivityId(m_pActivities->GetRowData(row)), kTypeActivity,
                             activity))
    return;
  SActivityEditFields fields;
  fields.document = m_pDoc;
  FillActivityFields(activity, fields);
  if (Features().RunNewActivityDlg(this, fields) != IDOK) return;
  ApplyActivityFields(fields, activity);
  // The mask limits the write to the four columns an edit can change, and the row is refreshed
  // only if the write succeeds.
  if (!m_pDoc->m_Database.StampAndUpdateTypedName(activity, kMaskActivityEdit)) return;
  m_pActivities->UpdateActivityItem(activity, row);
}

void CNewDlg::OnDeleteActivity() {
  const int row = m_pActivities->GetSelectedRow();
  if (row < 0 || !IsCustomActivity(m_pActivities->GetRowData(row))) return;
  char question[512];
  std::snprintf(question, sizeof question, LoadResString(IDS_CONFIRM_DELETE_NAMED).c_str(),
                m_pActivities->GetRowText(row).c_str());
  // No is the default button, so pressing Enter by habit deletes nothing.
  if (UiMessageBox(question, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, "", this) != IDYES) return;
  // The id comes from the row's data, so the row has to stay until the database has deleted the
  // record; if that fails, the row is kept.
  if (!m_pDoc->m_Database.DeleteTypedName(CustomActivityId(m_pActivities->GetRowData(row))))
    return;
  m_pActivities->DeleteRow(row);
  UpdateActivityButtons();
}

void CNewDlg::OnOK() {
  m_strName = FromWx(m_wndName->GetValue());
  if (m_nChoice == kNewWorkout) {
    const int row = m_pActivities->GetSelectedRow();
    // With no activity selected there is nothing to return, so the dialog closes as if cancelled
    // and the caller gets no IDOK without an activity.
    if (row < 0) {
      CloseDialog(IDCANCEL);
      return;
    }
    // This is the row's raw data, so a custom activity arrives with bit 15 set and not as its
    // positive id.
    m_nActivity = static_cast<int>(m_pActivities->GetRowData(row));
    m_pActivities->CacheItem(row);
  } else if (m_nChoice == kNewProfile) {
    // Stays empty when the name is acceptable. Otherwise the text is shown and the dialog remains
    // open with the focus in the name box.
    std::string problem;
    if (m_strName.empty())
      problem = "Please enter a profile in order to use Halvetra";
    else
      problem = DescribeProfileNameProblem(m_strName);
    if (!problem.empty()) {
      UiMessageBox(problem, MB_OK | MB_ICONEXCLAMATION, "", this);
      m_wndName->SetFocus();
      return;
    }
  }
  CloseDialog(IDOK);
}
