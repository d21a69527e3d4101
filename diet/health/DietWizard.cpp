/*
 * Leads the user through setting diet goals: follow a diet or just track food, then weights,
 * dates, a summary and the plan. The pages share the goals struct, which a page copies out,
 * changes in its own fields and writes back into g_dietGoalsRecord, and two weight globals, which
 * the weight page fills and the duration and summary pages read; the weight page therefore has to
 * run before those two. As goals are written page by page, the wizard copies the record before it
 * creates its pages and puts that copy back on cancel.
 */
#include "diet/health/DietWizard.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "charts/gui/BaseChart.h"
#include "controls/ButtonEx.h"
#include "controls/DateField.h"
#include "controls/HtmlStatic.h"
#include "core/text/CalendarMath.h"
#include "core/system/GlobalState.h"
#include "core/text/LocaleFormat.h"
#include "core/text/NumberHelpers.h"
#include "core/profile/ProfileSettings.h"
#include "core/db/TypedName.h"
#include "core/text/Units.h"
#include "core/profile/UserProfile.h"
#include "diet/gui/DietFeatures.h"
#include "diet/health/BMIChart.h"
#include "diet/health/HealthFeatures.h"
#include "diet/plan/DietGoalMath.h"
#include "platform/UiService.h"
#include "platform/gui/WxText.h"
#include "resources/Resource.h"
#include "resources/StringTable.h"

// Both weights are in the profile's unit, pounds or kilograms, while the goals struct and the
// profile hold kilograms. Code that needs kilograms has to take them from the goals.
float g_initialWeight = 0;
float g_targetWeight = 0;

namespace {

bool IsMetric() { return g_currentProfile.PrefUnits == 1; }
bool OneDecimal() { return g_currentProfile.Use1DecWithBodyWeight != 0; }

std::string WeightUnitText() { return LoadResString(IsMetric() ? IDS_WEIGHT_KG : IDS_BODY_WEIGHT_LB); }

// A page reads the whole struct anew before changing it and writes all of it back, so the fields
// set by other pages survive. A struct kept across pages would overwrite their later changes.
SDIETGOALS Goals() { return GetDietGoals(); }
void StoreGoals(const SDIETGOALS& goals) { WriteDietGoals(goals, g_dietGoalsRecord.Blob); }

// The local midnight of a time's day.
CTime Midnight(const CTime& time) { return CTime(time.GetYear(), time.GetMonth(), time.GetDay(), 0, 0, 0); }

// A body weight as the weight fields show it: one decimal or a rounded
// whole number; empty for 0.
wxString WeightText(float weight) {
  // Zero stands for no weight yet, so the field starts empty and not with "0".
  if (weight == 0) return wxString();
  if (OneDecimal()) return ToWx(FormatLocaleNumber(weight, 1));
  return wxString::Format("%u", static_cast<unsigned>(RoundFloatToInt(weight)));
}

// A typed weight: true with the value (0 for an empty field), false for
// text that is not a number.
bool ReadWeight(wxTextCtrl* field, double& value) {
  value = 0;
  if (ParseLocaleDouble(FromWx(field->GetValue()), value)) return true;
  UiMessageBox("Please enter a number.", MB_ICONEXCLAMATION);
  field->SetFocus();
  return false;
}

constexpr char kLeaveGoalsQuestion[] =
    "Close the Diet Goals wizard? The goals you entered are not kept; your diet goals stay as they were.";

wxBoxSizer* PageSizer(CWizPage* page) {
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  page->SetSizer(sizer);
  return sizer;
}

}  // namespace

// Takes the typed weight in the profile's unit and delivers kilograms in kg. The message is shown
// here, but the focus is left to the caller, which knows the field.
bool ValidateBodyWeight(float& kg, float typed, unsigned emptyMessageId) {
  std::string error;
  if (CheckBodyWeight(typed, IsMetric(), emptyMessageId, kg, error)) return true;
  UiMessageBox(error, MB_ICONEXCLAMATION);
  return false;
}

// --- Diet usage ---

CDietUsage::CDietUsage(CWizardSheet* sheet, int mode) : CWizPage(IDD, sheet), m_nMode(mode) {
  wxBoxSizer* sizer = PageSizer(this);
  AddTitle(sizer, "Diet and Food");
  AddText(sizer,
          "Halvetra can help you reach a target weight with a diet, or simply keep track of the food you eat.");
  m_wndFollow = new wxRadioButton(this, IDC_FOLLOW, "I want to follow a diet and enter my goals",
                                  wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
  m_wndTrackOnly = new wxRadioButton(this, IDC_TRACK_ONLY, "I want to track food without any diet goals");
  sizer->Add(m_wndFollow, 0, wxALL, 8);
  sizer->Add(m_wndTrackOnly, 0, wxLEFT | wxRIGHT | wxBOTTOM, 8);
  // A mode other than 1 counts as following a diet, so one of the two buttons is set from the
  // start.
  const bool trackOnly = Goals().nMode == 1;
  m_wndTrackOnly->SetValue(trackOnly);
  m_wndFollow->SetValue(!trackOnly);
}

// CDietWizard passes mode 1 and puts this page first, so there is no page to go back to and Next
// stands alone.
void CDietUsage::OnSetActive() {
  CWizPage::OnSetActive();
  if (m_nMode == 1) GetSheet()->SetWizardButtons(kWizardNext);
}

// Tracking needs no weights, dates or summary, so Next jumps straight to the plan page;
// CDietPlan::OnWizardBack makes the matching jump back.
int CDietUsage::OnWizardNext() {
  if (!m_wndFollow->GetValue() && !m_wndTrackOnly->GetValue()) return kWizardDefaultPage;  // Validate says so
  return m_wndTrackOnly->GetValue() ? static_cast<int>(CDietPlan::IDD) : kWizardDefaultPage;
}

bool CDietUsage::Validate() {
  if (!m_wndFollow->GetValue() && !m_wndTrackOnly->GetValue()) {
    UiMessageBox("Please make a selection.", MB_ICONEXCLAMATION);
    return false;
  }
  // Only nMode changes here: weights and dates already in the goals stay there even when the user
  // picks tracking.
  SDIETGOALS goals = Goals();
  goals.nMode = m_wndTrackOnly->GetValue() ? 1 : 0;
  StoreGoals(goals);
  return true;
}

// --- Weight goal ---

CDietWeightGoal::CDietWeightGoal(CWizardSheet* sheet) : CWizPage(IDD, sheet) {
  wxBoxSizer* sizer = PageSizer(this);
  AddTitle(sizer, "Weight Goal");
  auto* grid = new wxFlexGridSizer(3, 6, 6);
  m_wndInitial = new wxTextCtrl(this, IDC_INITIAL, wxEmptyString, wxDefaultPosition, wxSize(70, -1));
  m_wndTarget = new wxTextCtrl(this, IDC_TARGET, wxEmptyString, wxDefaultPosition, wxSize(70, -1));
  m_wndInitial->SetMaxLength(5);
  m_wndTarget->SetMaxLength(5);
  m_wndInitialUnit = new wxStaticText(this, IDC_INITIAL_UNIT, "kg");
  m_wndTargetUnit = new wxStaticText(this, IDC_TARGET_UNIT, "kg");
  grid->Add(new wxStaticText(this, wxID_ANY, "Initial weight:"), 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(m_wndInitial);
  grid->Add(m_wndInitialUnit, 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(new wxStaticText(this, wxID_ANY, "Target weight:"), 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(m_wndTarget);
  grid->Add(m_wndTargetUnit, 0, wxALIGN_CENTER_VERTICAL);
  sizer->Add(grid, 0, wxALL, 8);
  m_wndIdeal = new wxStaticText(this, IDC_IDEAL_TEXT, wxEmptyString);
  sizer->Add(m_wndIdeal, 0, wxALL | wxEXPAND, 8);
  m_pChart = new CBMIChart(this, IDC_CHART, wxDefaultPosition, wxSize(360, 60));
  sizer->Add(m_pChart, 0, wxALL | wxEXPAND, 8);
}

// Starts from the stored start weight, or from the profile's weight when none is stored (0). The
// kilograms and the shown text are both remembered so that Validate can tell an untouched field
// from a changed one. ChangeValue, unlike SetValue, sends no text event.
void CDietWeightGoal::OnFirstActivation() {
  const SDIETGOALS goals = Goals();
  const float factor = IsMetric() ? 1.0f : kPoundsPerKilogram;
  m_shownInitialKg = goals.fStartWeight != 0 ? goals.fStartWeight : g_currentProfile.Weight;
  m_shownTargetKg = goals.fGoalWeight;
  g_initialWeight = m_shownInitialKg * factor;
  g_targetWeight = m_shownTargetKg * factor;
  m_shownInitial = WeightText(g_initialWeight);
  m_shownTarget = WeightText(g_targetWeight);
  m_wndInitial->ChangeValue(m_shownInitial);
  m_wndTarget->ChangeValue(m_shownTarget);
}

void CDietWeightGoal::OnSetActive() {
  CWizPage::OnSetActive();
  GetSheet()->SetWizardButtons(kWizardBack | kWizardNext);
  m_pChart->SetMetric(IsMetric());
  // The profile's weight goes in as kilograms; the marker weight on the next line is in the
  // profile's unit.
  m_pChart->SetWeightAndHeight(g_currentProfile.Weight, g_currentProfile.Height / 100.0f);
  m_pChart->SetMarkerWeight(g_initialWeight);
  float low = 0, high = 0;
  m_pChart->GetNormalWeightRange(low, high);
  const wxString unit = ToWx(WeightUnitText());
  m_wndInitialUnit->SetLabel(unit);
  m_wndTargetUnit->SetLabel(unit);
  m_wndIdeal->SetLabel(ToWx(DescribeIdealWeight(low, high, OneDecimal(), IsMetric())));
  // Wrap puts line breaks into the label, so it has to follow each SetLabel, and Layout comes
  // later to fit the new height.
  m_wndIdeal->Wrap(360);
  Layout();
  m_wndTarget->SetFocus();
}

// Works on a local copy of the goals and stores it only when both weights and their difference
// pass. A failed check leaves the stored goals and the two globals as they were.
bool CDietWeightGoal::Validate() {
  double initial = 0, target = 0;
  if (!ReadWeight(m_wndInitial, initial)) return false;
  SDIETGOALS goals = Goals();
  if (!ValidateBodyWeight(goals.fStartWeight, static_cast<float>(initial), IDS_ENTER_CURRENT_WEIGHT)) {
    m_wndInitial->SetFocus();
    return false;
  }
  if (!ReadWeight(m_wndTarget, target)) return false;
  if (!ValidateBodyWeight(goals.fGoalWeight, static_cast<float>(target), IDS_ENTER_TARGET_WEIGHT)) {
    m_wndTarget->SetFocus();
    return false;
  }
  const std::string difference = CheckWeightDifference(initial, target, IsMetric());
  if (!difference.empty()) {
    UiMessageBox(difference, MB_ICONEXCLAMATION);
    m_wndTarget->SetFocus();
    return false;
  }
  g_initialWeight = static_cast<float>(initial);
  g_targetWeight = static_cast<float>(target);
  // A weight left as shown stays as stored: going through the page
  // untouched changes no goal.
  const float factor = IsMetric() ? 1.0f : kPoundsPerKilogram;
  // With 70 kg stored and a profile in whole pounds, the field shows "154" (70 x 2.2046 = 154.3).
  // Read back, 154 would give about 69.85 kg, so the remembered 70 goes into the goals and 154.3
  // into the global. The remembered text dates from the first activation, so typing it again also
  // brings that weight back.
  if (m_wndInitial->GetValue() == m_shownInitial && m_shownInitialKg != 0) {
    goals.fStartWeight = m_shownInitialKg;
    g_initialWeight = m_shownInitialKg * factor;
  }
  if (m_wndTarget->GetValue() == m_shownTarget && m_shownTargetKg != 0) {
    goals.fGoalWeight = m_shownTargetKg;
    g_targetWeight = m_shownTargetKg * factor;
  }
  StoreGoals(goals);
  return true;
}

// --- Duration ---

CDietDuration::CDietDuration(CWizardSheet* sheet) : CWizPage(IDD, sheet) {
  wxBoxSizer* sizer = PageSizer(this);
  AddTitle(sizer, "Diet Duration");
  m_wndRange = new wxStaticText(this, IDC_RANGE_TEXT, wxEmptyString);
  sizer->Add(m_wndRange, 0, wxALL | wxEXPAND, 8);
  auto* grid = new wxFlexGridSizer(2, 6, 6);
  m_wndStart = new CDateField(this, IDC_START);
  m_wndEnd = new CDateField(this, IDC_END);
  // wxRB_GROUP opens a new group and m_wndIn, created next without it, joins; choosing one clears
  // the other.
  m_wndOnDate = new wxRadioButton(this, IDC_ON_DATE, "On this date:", wxDefaultPosition, wxDefaultSize,
                                  wxRB_GROUP);
  m_wndIn = new wxRadioButton(this, IDC_IN, "In");
  m_wndDuration = new wxComboBox(this, IDC_DURATION, wxEmptyString, wxDefaultPosition, wxSize(70, -1));
  m_wndPeriod = new wxStaticText(this, IDC_PERIOD, "weeks");
  // Tab takes "On this date:" before its date field, as it stands left of it.
  m_wndOnDate->MoveBeforeInTabOrder(m_wndEnd);
  grid->Add(new wxStaticText(this, wxID_ANY, "Start date:"), 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(m_wndStart);
  grid->Add(m_wndOnDate, 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(m_wndEnd);
  grid->Add(m_wndIn, 0, wxALIGN_CENTER_VERTICAL);
  // The period's unit right after the box, not after the wider date fields.
  auto* duration = new wxBoxSizer(wxHORIZONTAL);
  duration->Add(m_wndDuration);
  duration->Add(m_wndPeriod, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 4);
  grid->Add(duration);
  sizer->Add(grid, 0, wxALL, 8);
  m_pChart = new CDietDurationChart(this, IDC_CHART, wxDefaultPosition, wxSize(360, 150));
  sizer->Add(m_pChart, 1, wxALL | wxEXPAND, 8);

  // 86399 seconds is one short of a day: from midnight it reaches 23:59:59, so a date with a time
  // of day can still fall on the last day.
  const CTime last = CTime(GetLastGoalDay().GetTime() + 86399);
  m_wndStart->SetLastDate(last);
  m_wndEnd->SetLastDate(last);
  // SetValue on a radio button sends no event, so OnRadio does not run and the duration box has to
  // be disabled by hand.
  m_wndOnDate->SetValue(true);
  m_wndDuration->Enable(false);
  m_wndOnDate->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnRadio(); });
  m_wndIn->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnRadio(); });
  m_wndDuration->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) { UpdateDurationChoice(IDC_DURATION); });
  // Each handler passes the ID of the control that changed, which tells UpdateDurationChoice
  // whether it may move the end date.
  m_wndStart->onChanged = [this] { UpdateDurationChoice(IDC_START); };
  m_wndEnd->onChanged = [this] { UpdateDurationChoice(IDC_END); };
}

void CDietDuration::OnFirstActivation() {
  const SDIETGOALS goals = Goals();
  const CTime now = CTime::GetCurrentTime();
  // A stored date of 0 means none yet. With both fields on today, PreselectedDietEnd then moves
  // the end on when the page is activated.
  m_wndStart->SetDate(goals.nStartDate != 0 ? CTime(goals.nStartDate) : now);
  m_wndEnd->SetDate(goals.nEndDate != 0 ? CTime(goals.nEndDate) : now);
}

// Keeps an end that is at least one day after the start; otherwise proposes the shortest duration
// of the range, at least 1. For a start and end on 1 March and a shortest duration of 6 weeks, 42
// days are added, giving 12 April.
CTime PreselectedDietEnd(const CTime& start, const CTime& end, const SDietDurationRange& range,
                         const CTime& lastDay) {
  if (DaysBetween(Midnight(start), Midnight(end)) >= 1) return end;
  CTime preselected = start;
  AddDays(preselected, std::max(1, range.shortest) * (range.weeks ? 7 : 1));
  // The cap applies only if the last day is itself at least a day after the start, as it would
  // otherwise yield an end that Validate rejects.
  if (preselected > lastDay && DaysBetween(Midnight(start), Midnight(lastDay)) >= 1) return lastDay;
  return preselected;
}

void CDietDuration::OnSetActive() {
  CWizPage::OnSetActive();
  GetSheet()->SetWizardButtons(kWizardBack | kWizardNext);
  // Computed on every activation, because the user may have gone back and changed the weights,
  // which can change the unit of the period as well as its limits.
  const SDietDurationRange range = GetDietDurationRange(g_initialWeight, g_targetWeight, IsMetric());
  m_bWeeks = range.weeks;
  m_wndRange->SetLabel(ToWx(DescribeDietDuration(range, g_targetWeight, IsMetric(), OneDecimal())));
  m_wndRange->Wrap(360);
  const int selected = m_wndDuration->GetSelection();
  m_wndDuration->Clear();
  for (int n = range.shortest; n <= range.longest; ++n) m_wndDuration->Append(wxString::Format("%d", n));
  // Clear dropped the selection. It is put back by position, and only while the new list is long
  // enough to have that position.
  if (selected != wxNOT_FOUND && selected < static_cast<int>(m_wndDuration->GetCount()))
    m_wndDuration->SetSelection(selected);
  const wxString period = ToWx(LoadResString(range.weeks ? IDS_PERIOD_WEEKS : IDS_PERIOD_DAYS));
  m_wndPeriod->SetLabel(period);
  m_wndEnd->SetDate(PreselectedDietEnd(m_wndStart->GetDate(), m_wndEnd->GetDate(), range, GetLastGoalDay()));

  const SDIETGOALS goals = Goals();
  const float factor = IsMetric() ? 1.0f : kPoundsPerKilogram;
  m_pChart->SetWeightRange(goals.fStartWeight * factor, goals.fGoalWeight * factor);
  m_pChart->SetAxisTitles(WeightUnitText(), FromWx(period));
  m_pChart->SetDurationRange(range.shortest, range.longest);
  ShowPlanOnChart();
  Layout();
}

// Less than one day is passed as 0. Weeks keep their fraction here, so 45 days are drawn at about
// 6.43 weeks.
void CDietDuration::ShowPlanOnChart() {
  const int days = DaysBetween(Midnight(m_wndStart->GetDate()), Midnight(m_wndEnd->GetDate()));
  m_pChart->SetChoice(days < 1 ? 0.0 : m_bWeeks ? days / 7.0 : days);
}

// Just one of the two inputs is enabled at a time. Switching to "In" applies the selected duration
// to the end date at once; switching back leaves the end date as it stands.
void CDietDuration::OnRadio() {
  const bool onDate = m_wndOnDate->GetValue();
  m_wndEnd->Enable(onDate);
  m_wndDuration->Enable(!onDate);
  if (!onDate) UpdateDurationChoice(IDC_IN);
}

// Brings the end date and the chart in line after a change; trigger is the ID of the control that
// caused it. An end date the user has just picked is not moved, while a new start date or duration
// sets the end anew from the start.
void CDietDuration::UpdateDurationChoice(int trigger) {
  int n = 0;
  const CTime start = Midnight(m_wndStart->GetDate());
  if (m_wndOnDate->GetValue()) {
    n = DaysBetween(start, Midnight(m_wndEnd->GetDate()));
    // Whole weeks only: 45 days give 6, so after a change of the start date the end lands 42 days
    // after it.
    if (m_bWeeks) n /= 7;
  } else {
    const int selected = m_wndDuration->GetSelection();
    // With nothing picked from the list there is no duration to apply, so the end date and chart
    // stay as they are.
    if (selected == wxNOT_FOUND) return;
    n = ParseDietDuration(FromWx(m_wndDuration->GetString(selected)));
    if (n < 0) return;
  }
  if (trigger != IDC_END) {
    // Takes the day from the start but keeps the end field's own time of day.
    CTime end = m_wndEnd->GetDate();
    end = CTime(start.GetYear(), start.GetMonth(), start.GetDay(), end.GetHour(), end.GetMinute(), end.GetSecond());
    AddDays(end, m_bWeeks ? n * 7 : n);
    m_wndEnd->SetDate(end);
  }
  ShowPlanOnChart();
}

bool CDietDuration::Validate() {
  const CTime start = Midnight(m_wndStart->GetDate());
  CTime end;
  if (m_wndOnDate->GetValue()) {
    end = Midnight(m_wndEnd->GetDate());
  } else {
    // Reads the box's text and not its selection, so a number typed by hand counts too, even one
    // outside the listed range.
    const int n = ParseDietDuration(FromWx(m_wndDuration->GetValue()));
    end = start;
    if (n > 0) AddDays(end, m_bWeeks ? n * 7 : n);
    // Zero, text without a usable number, a date that is no longer valid and an end past the last
    // goal day all get the same message.
    if (n <= 0 || !end.IsValid() || end > GetLastGoalDay()) {
      UiMessageBox(LoadResString(IDS_ENTER_DURATION), MB_ICONERROR);
      m_wndDuration->SetFocus();
      return false;
    }
  }
  // Both dates are at midnight, so this counts calendar days: an end on the start day gives 0 and
  // is refused.
  if (DaysBetween(start, end) < 1) {
    UiMessageBox(LoadResString(IDS_DATE_AFTER_START), MB_ICONEXCLAMATION);
    m_wndEnd->SetFocus();
    return false;
  }
  // A diet ending today passes without a question; an earlier end needs a Yes.
  if (end < Midnight(CTime::GetCurrentTime()) &&
      UiMessageBox(LoadResString(IDS_DIET_ENDED), MB_YESNO | MB_ICONQUESTION) != IDYES) {
    m_wndEnd->SetFocus();
    return false;
  }
  SDIETGOALS goals = Goals();
  // The start may already be set in the local copy when the end fails, but nothing reaches the
  // record, because StoreGoals comes after both.
  if (!SetDayStart(goals, start) || !SetDayEnd(goals, end)) {
    UiMessageBox(LoadResString(IDS_ENTER_DURATION), MB_ICONERROR);
    return false;
  }
  StoreGoals(goals);
  return true;
}

// --- Summary ---

CDietSummary::CDietSummary(CWizardSheet* sheet, int mode) : CWizPage(IDD, sheet), m_nMode(mode) {
  wxBoxSizer* sizer = PageSizer(this);
  AddTitle(sizer, "Diet Summary");
  m_wndSummary = new CHtmlStatic(this, IDC_SUMMARY, wxEmptyString, wxDefaultPosition, wxSize(360, 110));
  sizer->Add(m_wndSummary, 0, wxALL | wxEXPAND, 8);
  AddText(sizer,
          "Before starting a diet, talk it over with your doctor, especially if you have a medical condition "
          "or take medication.",
          0, 1446);
}

// CDietWizard passes mode 1, so a user who follows a diet finishes here; in that wizard the plan
// page is reached by the jump from the usage page.
void CDietSummary::OnSetActive() {
  CWizPage::OnSetActive();
  GetSheet()->SetWizardButtons(kWizardBack | (m_nMode == 1 ? kWizardFinishButton : kWizardNext));
  SDIETGOALS goals = Goals();
  // Uses the stored dates, so the duration page's Validate must have stored them before this page
  // is shown.
  const int days = DaysBetween(CTime(goals.nStartDate), CTime(goals.nEndDate));
  const SDietSummary summary = ComputeDietSummary(g_initialWeight, g_targetWeight, days, IsMetric(),
                                                  g_currentProfile.EnergyUnit == 1, OneDecimal());
  // Showing the page is what stores the daily energy. It is worked out anew on each activation, so
  // it follows changes made on earlier pages.
  goals.nDailyEnergy = summary.dailyEnergyChange;
  StoreGoals(goals);
  m_wndSummary->SetLabel(ToWx(summary.text));
}

// --- Plan ---

CDietPlan::CDietPlan(CWizardSheet* sheet, int mode) : CWizPage(IDD, sheet), m_nMode(mode) {
  wxBoxSizer* sizer = PageSizer(this);
  AddTitle(sizer, "Diet Plan");
  AddText(sizer,
          "Choose Diet to pick the diet plan that suits you: the shares of carbohydrates, protein and fat you "
          "aim for, and the nutrients you want to follow.");
  auto* button = new CButtonEx(this, IDC_DIET, "Diet");
  button->SetIconResource(380);
  m_wndDiet = button;
  sizer->Add(m_wndDiet, 0, wxALL, 8);
  m_wndDiet->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnDiet(); });
}

void CDietPlan::OnSetActive() {
  CWizPage::OnSetActive();
  GetSheet()->SetWizardButtons(kWizardBack | (m_nMode == 1 ? kWizardFinishButton : kWizardNext));
  // Diet is the page's only control: holding the focus it would take Return
  // as a click, open the diet plan again each time the page came back, and
  // the wizard could not be gone through from the keyboard. Return goes on;
  // Tab reaches Diet.
  if (wxButton* forward = GetSheet()->GetForwardButton()) forward->SetFocus();
}

// Mirrors the jump in CDietUsage::OnWizardNext: in tracking mode the weight, duration and summary
// pages were skipped, so Back skips them too.
int CDietPlan::OnWizardBack() {
  CWizPage::OnWizardBack();
  return Goals().nMode == 1 ? static_cast<int>(CDietUsage::IDD) : kWizardDefaultPage;
}

int CDietPlan::RunDietPlanSheet() { return RunDietDlg(this); }

// The plan is saved only when its dialog ends with OK.
void CDietPlan::OnDiet() {
  if (RunDietPlanSheet() == IDOK) SaveDietPlan();
}

// --- The wizard ---

CDietWizard::CDietWizard(wxWindow* parent)
    : CWizardSheet(parent, "Diet Goals"), m_goalsBefore(g_dietGoalsRecord) {
  m_pUsage = new CDietUsage(this, 1);
  m_pWeightGoal = new CDietWeightGoal(this);
  m_pDuration = new CDietDuration(this);
  m_pSummary = new CDietSummary(this, 1);
  m_pPlan = new CDietPlan(this, 1);
  // The order of this list is the order of the pages. Its type is spelled out because the five
  // pointers have different classes and share only their base.
  for (CWizardPage* page :
       std::initializer_list<CWizardPage*>{m_pUsage, m_pWeightGoal, m_pDuration, m_pSummary, m_pPlan})
    AddPage(page);
}

// emplace does nothing for a page already in the map, so the entries of its first showing remain
// the yardstick and edits still count after paging back and forth. The page must have filled its
// fields by then, or its own defaults would look like edits.
void CDietWizard::OnPageShown(CWizardPage* page) { m_shownEntries.emplace(page, Entries(page)); }

// Turns a page's input into one text that can be compared. The line breaks keep neighbouring
// fields apart: without them "15" and "160" would equal "151" and "60". The summary and plan pages
// give an empty text and so never count as changed.
std::string CDietWizard::Entries(CWizardPage* page) const {
  if (page == m_pUsage) {
    if (m_pUsage->m_wndFollow->GetValue()) return "follow";
    return m_pUsage->m_wndTrackOnly->GetValue() ? "track" : "";
  }
  if (page == m_pWeightGoal)
    return FromWx(m_pWeightGoal->m_wndInitial->GetValue()) + '\n' + FromWx(m_pWeightGoal->m_wndTarget->GetValue());
  if (page == m_pDuration) {
    const CDietDuration* d = m_pDuration;
    return std::to_string(d->m_wndStart->GetDate().GetTime()) + '\n' + (d->m_wndOnDate->GetValue() ? "on" : "in") +
           '\n' + std::to_string(d->m_wndEnd->GetDate().GetTime()) + '\n' + FromWx(d->m_wndDuration->GetValue());
  }
  return std::string();
}

// Compares current values, so an entry typed and then undone is no change. Pages not yet shown are
// not in the map and are not looked at.
bool CDietWizard::HasChanges() const {
  for (const auto& [page, shown] : m_shownEntries)
    if (Entries(page) != shown) return true;
  return false;
}

bool CDietWizard::QueryCancel() {
  // Nothing changed, nothing to lose: the question speaks of goals entered.
  if (!HasChanges()) return true;
  // MB_DEFBUTTON2 makes No the default, so a stray Return keeps the wizard open.
  return UiMessageBox(kLeaveGoalsQuestion, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, "", this) == IDYES;
}

// The pages have been writing into the global record all along, so cancelling has to put the whole
// copy back.
void CDietWizard::OnWizardCancelled() { g_dietGoalsRecord = m_goalsBefore; }

int RunDietWizard(wxWindow* parent) {
  CDietWizard wizard(parent);
  return wizard.Run();
}
