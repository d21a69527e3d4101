/*
 * Builds the option dialogs for meals, workouts, health, charts, energy calculation and pace. Each
 * constructor creates its controls and hands them to LayOutOptionDialog, OnInitDialog fills them,
 * and OnOK reads them back and closes with IDOK. The first five exchange their values with
 * g_currentProfile; the pace dialog uses m_nSelected instead, which its user sets before the
 * dialog is initialised and reads afterwards. OnOK may return without closing in the meals and
 * energy dialogs, to let the user correct a number.
 */
#include "shell/options/DisplayOptionsDlgs.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statline.h>

#include <algorithm>

#include "core/text/LocaleFormat.h"
#include "core/profile/ProfileOptions.h"
#include "core/profile/UserProfile.h"
#include "core/gui/ResourceImages.h"
#include "platform/UiService.h"
#include "platform/gui/WxText.h"
#include "resources/Resource.h"
#include "resources/StringTable.h"

namespace {

constexpr int kIconEmoticons = 256;

// The title strip, the body and OK/Cancel; binds Cancel and the close box.
void LayOutOptionDialog(CDialogEx* dialog, const char* title, wxSizer* body) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  // Null leaves the strip out, as the energy and pace dialogs do.
  if (title) {
    // 340 pixels wide, or as wide as its caption.
    auto* bar = new CTitleBar(dialog, 1099, title, wxDefaultPosition, wxSize(340, 24));
    const wxSize best = bar->GetBestSize();
    // A caption whose best width is 400 makes the strip 400 wide, while one of 200 leaves it at
    // 340. Set as a minimum, the width also reaches the dialog through the fit below.
    bar->SetMinSize(wxSize(std::max(340, best.x), best.y));
    top->Add(bar, 0, wxEXPAND);
  }
  top->Add(body, 1, wxEXPAND | wxALL, 10);
  top->Add(MakeStdButtonRow(dialog), 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 10);
  dialog->SetSizerAndFit(top);
  dialog->Bind(wxEVT_BUTTON, [dialog](wxCommandEvent&) { dialog->CloseDialog(IDCANCEL); }, wxID_CANCEL);
  // The close box takes the same way out as Cancel, so the dialog ends with IDCANCEL in both cases
  // and OnOK doesn't run.
  dialog->Bind(wxEVT_CLOSE_WINDOW, [dialog](wxCloseEvent&) { dialog->CloseDialog(IDCANCEL); });
}

// The parent window owns the box and the sizer only places it. An ampersand in the text marks the
// keyboard shortcut.
wxCheckBox* AddCheck(wxWindow* parent, wxSizer* sizer, int id, const char* text) {
  auto* box = new wxCheckBox(parent, id, text);
  sizer->Add(box, 0, wxBOTTOM, 6);
  return box;
}

}  // namespace

// --- Meals ----------------------------------------------------------------------

CMealOptionsDlg::CMealOptionsDlg(wxWindow* parent) : CDialogEx(IDD, parent, "Meals Options") {
  auto* body = new wxBoxSizer(wxVERTICAL);
  m_wndUsePoints = AddCheck(this, body, kIdUsePoints, "Track points with food");
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  m_wndTargetLabel = new wxStaticText(this, kIdTargetLabel, "Daily points target:");
  m_wndTarget = new CNumEdit(FALSE, this, kIdTarget, wxEmptyString, wxDefaultPosition, wxSize(50, -1));
  // The spin is tied to the edit field, so the field has to exist first.
  m_wndTargetSpin = new CIntSpin(this, kIdTargetSpin, m_wndTarget, 0, 100);
  row->Add(m_wndTargetLabel, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  row->Add(m_wndTarget, 0, wxALIGN_CENTER_VERTICAL);
  row->Add(m_wndTargetSpin, 0, wxALIGN_CENTER_VERTICAL);
  // The indent sets the row beneath the check box that enables it.
  body->Add(row, 0, wxLEFT, 18);
  LayOutOptionDialog(this, "Choose how to display meals.", body);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
  Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnUsePointsClicked(); }, kIdUsePoints);
}

bool CMealOptionsDlg::OnInitDialog() {
  CDialogEx::OnInitDialog();
  // Three characters are enough for the spin's upper end, 100.
  m_wndTarget->SetMaxLength(3);
  m_wndTargetSpin->SetRange(0, 100);
  m_wndUsePoints->SetValue(g_currentProfile.UsePoints != 0);
  // ChangeValue sets the text without sending a text event, so filling the field doesn't look like
  // typing.
  m_wndTarget->ChangeValue(wxString::Format("%u", static_cast<unsigned>(g_currentProfile.DailyPoints)));
  // The click handler runs only for the user's clicks; SetValue sends no event, so the first state
  // of the row has to be set here.
  EnableTarget(m_wndUsePoints->GetValue());
  return true;
}

void CMealOptionsDlg::EnableTarget(bool enable) {
  m_wndTargetLabel->Enable(enable);
  m_wndTarget->Enable(enable);
  m_wndTargetSpin->Enable(enable);
}

void CMealOptionsDlg::OnUsePointsClicked() {
  const bool on = m_wndUsePoints->GetValue();
  EnableTarget(on);
  // The focus moves only after the row is enabled, since a disabled field can't take it.
  if (on) m_wndTarget->SetFocus();
}

void CMealOptionsDlg::OnOK() {
  const bool usePoints = m_wndUsePoints->GetValue();
  // A negative entry counts as 0, so it leads to the same question as an empty target.
  const int target = std::max(m_wndTarget->GetIntValue(), 0);
  // Asked only when points are tracked without a target. Yes goes back to the field with nothing
  // stored; any other answer accepts the 0.
  if (usePoints && target == 0 &&
      UiMessageBox(LoadResString(IDS_ASK_DAILY_POINTS), MB_YESNO | MB_ICONQUESTION, "", this) == IDYES) {
    m_wndTarget->SetFocus();
    return;
  }
  g_currentProfile.UsePoints = usePoints ? 1 : 0;
  // Stored even with tracking switched off, so the number is there again when the user turns it
  // back on.
  g_currentProfile.DailyPoints = target;
  CloseDialog(IDOK);
}

// --- Workouts -------------------------------------------------------------------

CWktOptionsDlg::CWktOptionsDlg(wxWindow* parent) : CDialogEx(IDD, parent, "Workouts Options") {
  auto* body = new wxBoxSizer(wxVERTICAL);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(new wxStaticText(this, wxID_ANY, "&Weeks start on: "), 0, wxALIGN_CENTER_VERTICAL);
  m_wndFirstWeekday = new wxChoice(this, kIdFirstWeekday);
  row->Add(m_wndFirstWeekday, 0, wxALIGN_CENTER_VERTICAL);
  body->Add(row, 0, wxBOTTOM, 10);
  m_wndUseSeconds = AddCheck(this, body, 1019, "Use &seconds with workout duration");
  m_wndUsePrevSets = AddCheck(this, body, 1020,
                              "Copy the exercises/intervals of the previous workout when adding a workout.");
  // The example in the user's own decimal mark, both numbers alike.
  const std::string twoDecimals = "Use 2 &decimals with distance (e.g. " + FormatLocaleNumber(1.75, 2) + " mi - " +
                                  FormatLocaleNumber(2.25, 2) + " km)";
  // The check box makes its own copy of the label, so the local string may go when the constructor
  // ends.
  m_wndUse2Dec = AddCheck(this, body, 1021, twoDecimals.c_str());
  m_wndShowNames = AddCheck(this, body, 1129, "Show &activity names on activity lists");
  LayOutOptionDialog(this, "Choose how to display workouts.", body);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
}

bool CWktOptionsDlg::OnInitDialog() {
  CDialogEx::OnInitDialog();
  // Emptied first so that the three entries always start at position 0, which the stored value
  // relies on.
  m_wndFirstWeekday->Clear();
  // Saturday, Sunday, Monday (day 7, 1, 2).
  for (int day : {7, 1, 2}) m_wndFirstWeekday->Append(ToWx(GetDayName(day, true)));
  const CUserProfile& p = g_currentProfile;
  // A stored value outside 0 to 2 selects nothing instead of passing a bad index to the control.
  m_wndFirstWeekday->SetSelection(p.PrefFirstWeekday >= 0 && p.PrefFirstWeekday <= 2 ? p.PrefFirstWeekday
                                                                                      : wxNOT_FOUND);
  m_wndUseSeconds->SetValue(p.UseSeconds != 0);
  m_wndUsePrevSets->SetValue(p.UsePrevSets != 0);
  m_wndUse2Dec->SetValue(p.Use2DecWithDist != 0);
  m_wndShowNames->SetValue(p.ShowNamesDaily != 0);
  return true;
}

void CWktOptionsDlg::OnOK() {
  CUserProfile& p = g_currentProfile;
  // With nothing selected the stored weekday stays as it was; otherwise wxNOT_FOUND, which is -1,
  // would be written over it.
  if (m_wndFirstWeekday->GetSelection() != wxNOT_FOUND) p.PrefFirstWeekday = m_wndFirstWeekday->GetSelection();
  // The check boxes give true or false, which the profile keeps as 1 or 0; OnInitDialog takes any
  // value other than 0 as checked.
  p.UseSeconds = m_wndUseSeconds->GetValue();
  p.UsePrevSets = m_wndUsePrevSets->GetValue();
  p.Use2DecWithDist = m_wndUse2Dec->GetValue();
  p.ShowNamesDaily = m_wndShowNames->GetValue();
  CloseDialog(IDOK);
}

// --- Health ---------------------------------------------------------------------

CHltOptionsDlg::CHltOptionsDlg(wxWindow* parent) : CDialogEx(IDD, parent, "Health Options") {
  auto* body = new wxBoxSizer(wxVERTICAL);
  m_wndShowBMI = AddCheck(this, body, 2200, "Show Body Mass Index (BMI) next to weight.");
  m_wndShowBpClass = AddCheck(this, body, 2201, "Show blood pressure assessment.");
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  // Made without AddCheck, which would put the box into the column by itself; here it shares a row
  // with the icon.
  m_wndEmoticons = new wxCheckBox(this, 1475, "Show &emoticons");
  row->Add(m_wndEmoticons, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  row->Add(new wxStaticBitmap(this, wxID_ANY, LoadIconResource(kIconEmoticons, wxSize(16, 16))), 0,
           wxALIGN_CENTER_VERTICAL);
  body->Add(row);
  LayOutOptionDialog(this, "Choose how to display health records.", body);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
}

bool CHltOptionsDlg::OnInitDialog() {
  CDialogEx::OnInitDialog();
  // The boxes show the profile as it is when the dialog opens, not when it was constructed.
  m_wndShowBMI->SetValue(g_currentProfile.ShowBMI != 0);
  m_wndShowBpClass->SetValue(g_currentProfile.ShowBpClass != 0);
  m_wndEmoticons->SetValue(g_currentProfile.UseEmoticons != 0);
  return true;
}

void CHltOptionsDlg::OnOK() {
  // Each flag is written whether or not it changed, so the profile matches the boxes after OK.
  g_currentProfile.ShowBMI = m_wndShowBMI->GetValue();
  g_currentProfile.ShowBpClass = m_wndShowBpClass->GetValue();
  g_currentProfile.UseEmoticons = m_wndEmoticons->GetValue();
  CloseDialog(IDOK);
}

// --- Charts ---------------------------------------------------------------------

CDisplayOptionsDlg::CDisplayOptionsDlg(wxWindow* parent) : CDialogEx(IDD, parent, "Charts") {
  auto* body = new wxBoxSizer(wxVERTICAL);
  m_wnd3DEffect = AddCheck(this, body, 1124, "Use enhanced &graphics");
  m_wndZoom = AddCheck(this, body, 1128, "&Zoom graphics");
  m_wndShowAvg = AddCheck(this, body, 1524, "Show average when applicable");
  m_wndNote = new wxStaticText(this, 1342, "Some options do not apply to all charts.");
  // The grey marks the line as a remark, apart from the options above it.
  SetStaticColour(m_wndNote, kDarkGreyText);
  body->Add(m_wndNote, 0, wxTOP, 6);
  LayOutOptionDialog(this, "Choose how to display the various charts.", body);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
}

bool CDisplayOptionsDlg::OnInitDialog() {
  CDialogEx::OnInitDialog();
  // As in the other dialogs, any value other than 0 checks the box, and OnOK writes back 1 or 0.
  m_wnd3DEffect->SetValue(g_currentProfile.Use3DEffect != 0);
  m_wndZoom->SetValue(g_currentProfile.ZoomGraphs != 0);
  m_wndShowAvg->SetValue(g_currentProfile.ShowAvg != 0);
  return true;
}

void CDisplayOptionsDlg::OnOK() {
  g_currentProfile.Use3DEffect = m_wnd3DEffect->GetValue();
  g_currentProfile.ZoomGraphs = m_wndZoom->GetValue();
  g_currentProfile.ShowAvg = m_wndShowAvg->GetValue();
  CloseDialog(IDOK);
}

// --- Energy calculation ---------------------------------------------------------

CEnergyCalcOptionsDlg::CEnergyCalcOptionsDlg(wxWindow* parent)
    : CDialogEx(IDD, parent, "Energy Calculation") {
  auto* body = new wxBoxSizer(wxVERTICAL);
  auto* intro = new wxStaticText(
      this, wxID_ANY,
      "You can increase or decrease the energy calculated for your BMR and workouts. For instance, "
      "if the calculated BMR is too low, you can increase the calculation by 10% by entering 10 "
      "below. You can also enter a negative value to reduce it if it is too high.");
  // Without the wrap the paragraph would be one long line, and the fit at the end would stretch
  // the dialog to its width.
  intro->Wrap(360);
  body->Add(intro, 0, wxBOTTOM, 8);
  // Four columns, one for each item addRow adds: label, field, spin and percent sign. Dropping or
  // adding an item there shifts every cell after it.
  auto* grid = new wxFlexGridSizer(4, 4, 6);
  // The last two parameters are references to pointers, so a call both creates the controls and
  // sets the dialog's members. The field is created before the spin that is tied to it.
  auto addRow = [&](const char* label, int editId, int spinId, CNumEdit*& edit, CIntSpin*& spin) {
    grid->Add(new wxStaticText(this, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
    edit = new CNumEdit(FALSE, this, editId, wxEmptyString, wxDefaultPosition, wxSize(50, -1));
    spin = new CIntSpin(this, spinId, edit, -100, 100);
    grid->Add(edit, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(spin, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(new wxStaticText(this, wxID_ANY, "%"), 0, wxALIGN_CENTER_VERTICAL);
  };
  addRow("BMR:", kIdBmr, kIdBmrSpin, m_wndBmr, m_wndBmrSpin);
  addRow("Workouts:", kIdWorkouts, kIdWorkoutsSpin, m_wndWorkouts, m_wndWorkoutsSpin);
  body->Add(grid, 0, wxBOTTOM, 8);
  body->Add(new wxStaticLine(this), 0, wxEXPAND | wxBOTTOM, 8);
  auto* note = new wxStaticText(this, wxID_ANY,
                                "When used for calculation and charts, you can choose to adjust your "
                                "BMR based on the current time of the day or for the whole day.");
  note->Wrap(360);
  body->Add(note, 0, wxBOTTOM, 6);
  m_wndAdjustBmr = AddCheck(this, body, kIdAdjustBmr, "Adjust BMR based on the time of day");
  LayOutOptionDialog(this, nullptr, body);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
}

bool CEnergyCalcOptionsDlg::OnInitDialog() {
  CDialogEx::OnInitDialog();
  // Both ends are needed, as a negative percentage lowers the calculated energy: 10 raises it by
  // 10%, -10 reduces it by as much.
  m_wndBmrSpin->SetRange(-100, 100);
  m_wndWorkoutsSpin->SetRange(-100, 100);
  m_wndBmr->SetIntValue(g_currentProfile.BMRAdjustment);
  m_wndWorkouts->SetIntValue(g_currentProfile.WorkoutAdjustment);
  m_wndAdjustBmr->SetValue(g_currentProfile.AdjustBMR != 0);
  return true;
}

void CEnergyCalcOptionsDlg::OnOK() {
  const int bmr = m_wndBmr->GetIntValue();
  // A refused number keeps the dialog open with the focus on its field. BMR is tested first, so
  // with both fields out of range only its message appears, and the workout one follows at the
  // next OK.
  if (!IsValidEnergyAdjustment(bmr)) {
    UiMessageBox("The BMR adjustment must be between -100 and 100", MB_OK | MB_ICONERROR, "", this);
    m_wndBmr->SetFocus();
    return;
  }
  g_currentProfile.BMRAdjustment = bmr;
  const int workouts = m_wndWorkouts->GetIntValue();
  if (!IsValidEnergyAdjustment(workouts)) {
    UiMessageBox("The workout adjustment must be between -100 and 100", MB_OK | MB_ICONERROR, "", this);
    m_wndWorkouts->SetFocus();
    return;
  }
  g_currentProfile.WorkoutAdjustment = workouts;
  // Reached only after both numbers have passed their tests.
  g_currentProfile.AdjustBMR = m_wndAdjustBmr->GetValue();
  CloseDialog(IDOK);
}

// --- Pace -----------------------------------------------------------------------

CPaceOptionsDlg::CPaceOptionsDlg(const std::vector<std::string>& unitNames, wxWindow* parent)
    : CDialogEx(IDD, parent, "Pace Options"), m_unitNames(unitNames) {
  auto* body = new wxBoxSizer(wxVERTICAL);
  body->Add(new wxStaticText(this, wxID_ANY, "Select the unit for the Pace chart"), 0, wxBOTTOM, 8);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(new wxStaticText(this, wxID_ANY, "Unit:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  // Left empty here; the names are added in OnInitDialog, which then fits the dialog again.
  m_wndUnit = new wxChoice(this, kIdUnit);
  row->Add(m_wndUnit, 1, wxALIGN_CENTER_VERTICAL);
  body->Add(row, 0, wxEXPAND);
  LayOutOptionDialog(this, nullptr, body);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
}

bool CPaceOptionsDlg::OnInitDialog() {
  CDialogEx::OnInitDialog();
  m_wndUnit->Clear();
  for (const std::string& name : m_unitNames) m_wndUnit->Append(ToWx(name));
  // A position outside the list, such as -1 for no choice yet, selects nothing. With 3 names the
  // valid positions are 0 to 2.
  m_wndUnit->SetSelection(m_nSelected >= 0 && m_nSelected < static_cast<int>(m_unitNames.size())
                              ? m_nSelected
                              : wxNOT_FOUND);
  // The constructor sized the dialog around an empty list, so it is fitted again now that the
  // names set the list's width.
  GetSizer()->Fit(this);
  return true;
}

void CPaceOptionsDlg::OnOK() {
  // This is wxNOT_FOUND, or -1, if OK is pressed with no unit selected, so whoever reads
  // m_nSelected has to allow for it.
  m_nSelected = m_wndUnit->GetSelection();
  CloseDialog(IDOK);
}
