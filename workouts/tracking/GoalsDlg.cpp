/*
 * Lets the user pick a goal type, value and period, compares the goal with the recorded workouts
 * or weights on a chart, and keeps the choices in g_currentProfile.Goal. OnInitDialog fills the
 * controls from that goal, and OnTypeChanged and OnPeriodChanged bring the dependent unit list and
 * date fields into line. Update reads the controls back, has BuildGoalSeries fill the chart, lays
 * the goal line over it and shows the outcome. The controls themselves hold the state between
 * these steps, so their filling order matters: changing the type empties the value and refills the
 * units. OnClose alone writes to the profile.
 */
#include "workouts/tracking/GoalsDlg.h"

#include <wx/button.h>
#include <wx/sizer.h>

#include <cmath>

#include "charts/gui/ChartCtrl.h"
#include "core/text/CalendarMath.h"
#include "core/text/LocaleFormat.h"
#include "core/text/Units.h"
#include "core/text/Period.h"
#include "core/system/TraceLog.h"
#include "core/profile/ProfileSettings.h"
#include "core/profile/UserProfile.h"
#include "core/doc/ZynDoc.h"
#include "core/gui/ControlHelpers.h"
#include "core/gui/GdiCompat.h"
#include "core/gui/ResourceImages.h"
#include "platform/UiService.h"
#include "platform/gui/WxText.h"
#include "resources/StringTable.h"
#include "workouts/WorkoutFeatures.h"

namespace {

constexpr int kIconUpdate = 139, kIconNeutral = 237, kIconSuccess = 238, kIconNotYet = 239;
constexpr unsigned kNoDataForPeriod = 259;
constexpr unsigned kStringHours = 264, kStringMinutes = 357;
constexpr unsigned kStringLb = 512, kStringKg = 513;
constexpr unsigned kStringOther = 154;
// Runs parallel to kPeriodTexts: entry i gives the code kept as item data and the text shown. The
// profile stores the list index, not the code, so reordering the entries would change what a
// stored goal means. "Other" must stay at index 6, which kOtherPeriod names.
constexpr int kPeriodCodes[] = {1, 2, 3, 4, 5, 6, 15};
constexpr unsigned kPeriodTexts[] = {193, 194, 195, 196, 197, 198, kStringOther};

// The fallback keeps a unit readable when the string table gives an empty text.
std::string TextOr(unsigned id, const char* fallback) {
  const std::string text = LoadResString(id);
  return text.empty() ? fallback : text;
}

}  // namespace

CGoalsDlg::CGoalsDlg(CZynDoc* doc, wxWindow* parent) : CDialogEx(IDD, parent, "Goal"), m_pDoc(doc) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* grid = new wxFlexGridSizer(4, 6, 8);
  auto label = [&](const char* text) { grid->Add(new wxStaticText(this, wxID_ANY, text), 0, wxALIGN_CENTER_VERTICAL); };

  label("Type: ");
  m_wndType = new wxChoice(this, kIdType);
  for (const char* type : {"Weight (loss)", "Weight (gain)", "Duration", "Distance"}) m_wndType->Append(type);
  grid->Add(m_wndType);
  label("Period:");
  m_wndPeriod = new wxChoice(this, kIdPeriod);
  grid->Add(m_wndPeriod);

  m_wndValueLabel = new wxStaticText(this, wxID_ANY, GetGoalValueLabel(kGoalWeightLoss));
  grid->Add(m_wndValueLabel, 0, wxALIGN_CENTER_VERTICAL);
  auto* value = new wxBoxSizer(wxHORIZONTAL);
  m_wndValue = new wxTextCtrl(this, kIdValue, wxEmptyString, wxDefaultPosition, wxSize(70, -1));
  m_wndWeightUnit = new wxStaticText(this, kIdWeightUnit, "", wxDefaultPosition, wxSize(30, -1));
  m_wndUnit = new wxChoice(this, kIdUnit);
  value->Add(m_wndValue, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
  value->Add(m_wndWeightUnit, 0, wxALIGN_CENTER_VERTICAL);
  value->Add(m_wndUnit, 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(value);
  auto* dates = new wxBoxSizer(wxHORIZONTAL);
  m_wndFrom = new CDateField(this, kIdFrom);
  m_wndTo = new CDateField(this, kIdTo);
  dates->Add(new wxStaticText(this, wxID_ANY, "From: "), 0, wxALIGN_CENTER_VERTICAL);
  dates->Add(m_wndFrom, 0, wxRIGHT, 6);
  dates->Add(new wxStaticText(this, wxID_ANY, "To: "), 0, wxALIGN_CENTER_VERTICAL);
  dates->Add(m_wndTo);
  // Fills the third cell of the second row, so that the dates land in the fourth column, under the
  // period list.
  grid->AddSpacer(0);
  grid->Add(dates);
  top->Add(grid, 0, wxALL, 10);

  auto* outcome = new wxBoxSizer(wxHORIZONTAL);
  m_wndUpdate = new CButtonEx(this, kIdUpdate, "&Update");
  m_wndUpdate->SetIconResource(kIconUpdate);
  m_wndNeutral = new wxStaticBitmap(this, kIdNeutral, LoadIconResource(kIconNeutral));
  m_wndSuccess = new wxStaticBitmap(this, kIdSuccess, LoadIconResource(kIconSuccess));
  m_wndNotYet = new wxStaticBitmap(this, kIdNotYet, LoadIconResource(kIconNotYet));
  m_wndOutcome = new wxStaticText(this, kIdOutcome, "", wxDefaultPosition, wxSize(360, -1));
  outcome->Add(m_wndUpdate, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 10);
  // The three icons sit side by side, but ShowOutcome leaves one of them visible, so they appear
  // to share one place.
  for (wxStaticBitmap* icon : {m_wndNeutral, m_wndSuccess, m_wndNotYet})
    outcome->Add(icon, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  outcome->Add(m_wndOutcome, 1, wxALIGN_CENTER_VERTICAL);
  top->Add(outcome, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);

  m_wndChart = new CChartCtrl(this, kIdChart, wxDefaultPosition, wxSize(520, 260), wxBORDER_SIMPLE);
  m_wndChart->SetMinSize(wxSize(520, 260));
  top->Add(m_wndChart, 1, wxEXPAND | wxALL, 10);
  auto* close = new wxButton(this, wxID_OK, "Close");
  top->Add(close, 0, wxALIGN_RIGHT | wxRIGHT | wxBOTTOM, 10);
  SetSizerAndFit(top);
  // Enter in the value field thus recalculates the chart instead of closing the dialog.
  m_wndUpdate->SetDefault();

  // Selections made by code send no wxEVT_CHOICE, which is why OnInitDialog calls both handlers
  // itself.
  m_wndType->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnTypeChanged(); });
  m_wndPeriod->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnPeriodChanged(); });
  BindCommand(kIdUpdate, [this](wxCommandEvent&) {
    RunTracingExceptions("CGoalsDlg::OnUpdate", [this] { OnUpdate(); });
  });
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { RunTracingExceptions("CGoalsDlg::OnClose", [this] { OnClose(); }); },
       wxID_OK);
  // Escape and the close box keep nothing.
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { CloseDialog(IDCANCEL); }, wxID_CANCEL);
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { CloseDialog(IDCANCEL); });
  // The dialog has no Cancel button for the toolkit to press on Escape.
  Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
    if (event.GetKeyCode() == WXK_ESCAPE && event.GetModifiers() == wxMOD_NONE)
      CloseDialog(IDCANCEL);
    else
      event.Skip();
  });
}

std::string GoalValueText(int type, double value) {
  // A weight with the decimal its profile shows every body weight with; the
  // goal keeps tenths, so nothing typed is lost either way.
  if ((type == kGoalWeightLoss || type == kGoalWeightGain) && g_currentProfile.Use1DecWithBodyWeight)
    return FormatBodyWeightNumber(static_cast<float>(value));
  return FormatLocaleNumber(value, 0);
}

// Restores the stored goal in a fixed order: unit text, type, value, unit, period and dates, then
// a first chart if there is a value to draw.
bool CGoalsDlg::OnInitDialog() {
  // Must be set before OnTypeChanged runs, since that puts it into the label beside a weight.
  m_strWeightUnit = g_currentProfile.PrefUnits == 0 ? TextOr(kStringLb, "lb") : TextOr(kStringKg, "kg");
  CDialogEx::OnInitDialog();
  const SPROFILEGOAL& goal = g_currentProfile.Goal;
  // A stored type outside 0 to 3 falls back to the first entry, the weight loss goal.
  int type = goal.Type >= 0 && goal.Type < 4 ? goal.Type : 0;
  // The profile keeps tenths: a stored 635 is shown as 63.5.
  double value = goal.Value / 10.0;
  // No weight goal kept yet: the diet's target weight, rather than 0.
  if (goal.Value == 0 && (type == kGoalWeightLoss || type == kGoalWeightGain)) {
    // Copies go into the call, so type and value keep the profile's settings when the diet offers
    // no goal. On success the diet may also switch between losing and gaining.
    int dietType = type;
    float dietValue = 0;
    if (GetGoalFromDiet(GetDietGoals(), IsDietGoalSet(), g_currentProfile.PrefUnits == 0, dietType, dietValue)) {
      type = dietType;
      value = dietValue;
    }
  }
  // The type comes first because OnTypeChanged empties the value and rebuilds the unit list; a
  // value or unit set earlier would be lost.
  m_wndType->SetSelection(type);
  OnTypeChanged();
  m_wndValue->ChangeValue(value != 0 ? ToWx(GoalValueText(type, value)) : wxString());
  // The stored unit is an index into the list just filled. For a weight goal the list is empty, so
  // this test fails and nothing is selected.
  if (goal.ValueType >= 0 && goal.ValueType < static_cast<int>(m_wndUnit->GetCount()))
    m_wndUnit->SetSelection(goal.ValueType);

  m_wndPeriod->Clear();
  for (size_t i = 0; i < std::size(kPeriodCodes); ++i) {
    m_wndPeriod->Append(ToWx(LoadResString(kPeriodTexts[i])));
    SetComboItemData(*m_wndPeriod, static_cast<unsigned>(i), kPeriodCodes[i]);
  }
  m_wndPeriod->SetSelection(goal.Period >= 0 && goal.Period < static_cast<int>(std::size(kPeriodCodes)) ? goal.Period
                                                                                                       : 0);
  const CTime now = CTime::GetCurrentTime();
  // A stored time of 0 means no date was kept, and today stands in for it.
  m_customFrom = goal.Start ? CTime(goal.Start) : now;
  m_customTo = goal.End ? CTime(goal.End) : now;
  // The kept dates must be in the fields before OnPeriodChanged: while the fields are enabled, it
  // copies their contents back into m_customFrom and m_customTo.
  m_wndFrom->SetDate(m_customFrom);
  m_wndTo->SetDate(m_customTo);
  OnPeriodChanged();

  m_wndChart->SetMargins(35, 10, 15, 20);
  static const wxFont chartFont(wxFontInfo(8).FaceName(MapFaceName("Arial")));
  m_wndChart->SetFont(chartFont);
  m_wndChart->m_chartType = kChartLines;
  ShowOutcome(0, "");
  // A goal to chart is charted at once; a period without records stays
  // blank without a message.
  if (value != 0) Update(false);
  return true;
}

// Durations and distances offer a list of units, weights a fixed unit label; the two share one
// place in the row and swap visibility. Anything typed for the former type is dropped.
void CGoalsDlg::OnTypeChanged() {
  const int type = m_wndType->GetSelection();
  m_wndUnit->Clear();
  if (type == kGoalDuration) {
    m_wndUnit->Append(ToWx(TextOr(kStringHours, "Hours")));
    m_wndUnit->Append(ToWx(TextOr(kStringMinutes, "Minutes")));
  } else if (type == kGoalDistance && m_pDoc) {
    FillComboStrings(*m_wndUnit, m_pDoc->m_astrDistanceUnitNames, false);
  }
  const bool units = type == kGoalDuration || type == kGoalDistance;
  if (units) m_wndUnit->SetSelection(0);
  m_wndUnit->Show(units);
  m_wndWeightUnit->SetLabel(units ? wxString() : ToWx(m_strWeightUnit));
  m_wndWeightUnit->Show(!units);
  m_wndValueLabel->SetLabel(GetGoalValueLabel(type));
  // ChangeValue, unlike SetValue, sends no text event.
  m_wndValue->ChangeValue(wxEmptyString);
  m_wndValue->SetFocus();
  // The unit list can widen the row: the dialog grows rather than cut the dates.
  if (GetSizer()) {
    // Each dimension takes the larger of the needed and the present size, so a dialog the user has
    // enlarged does not shrink on a change of type.
    const wxSize best = GetSizer()->ComputeFittingWindowSize(this);
    const wxSize now = GetSize();
    if (best.x > now.x || best.y > now.y) SetSize(wxSize(std::max(best.x, now.x), std::max(best.y, now.y)));
  }
  Layout();
}

void CGoalsDlg::OnPeriodChanged() {
  const bool other = m_wndPeriod->GetSelection() == kOtherPeriod;
  // Leaving "Other..." keeps its dates for a return; a computed period
  // shows its own first and last day.
  if (m_wndFrom->IsEnabled()) {
    // The fields are enabled just while "Other..." is chosen, so their state here still tells
    // which kind of period was shown before this change.
    m_customFrom = m_wndFrom->GetDate();
    m_customTo = m_wndTo->GetDate();
  }
  m_wndFrom->Enable(other);
  m_wndTo->Enable(other);
  if (other) {
    m_wndFrom->SetDate(m_customFrom);
    m_wndTo->SetDate(m_customTo);
    return;
  }
  const int selection = m_wndPeriod->GetSelection();
  if (selection < 0) return;
  CPeriod period;
  period.type = static_cast<int>(GetComboItemData(*m_wndPeriod, static_cast<unsigned>(selection)));
  // When no range can be computed, the fields keep the dates they show, though they are already
  // disabled.
  if (!period.Compute()) return;
  m_wndFrom->SetDate(period.from);
  m_wndTo->SetDate(period.to);
}

// Returns NAN for text that is not a number in the user's locale. Callers must test with
// std::isnan, since NAN compares unequal even to itself.
float CGoalsDlg::ReadGoal() const {
  double value = 0;
  if (!ParseLocaleDouble(FromWx(m_wndValue->GetValue()), value)) return NAN;
  return static_cast<float>(value);
}

// Takes the icon numbers GetOutcomeIcon returns. The visible icon is the sole record of the
// outcome; the new layout closes the gaps the hidden ones leave.
void CGoalsDlg::ShowOutcome(int icon, const std::string& text) {
  m_wndNeutral->Show(icon == 0);
  m_wndSuccess->Show(icon == 1);
  m_wndNotYet->Show(icon == 2);
  m_wndOutcome->SetLabel(ToWx(text));
  Layout();
}

int CGoalsDlg::GetOutcomeIcon() const {
  if (m_wndSuccess->IsShown()) return 1;
  if (m_wndNotYet->IsShown()) return 2;
  return 0;
}

void CGoalsDlg::OnUpdate() { Update(true); }

// Checks the input, builds the series, then sets the goal line, the axis and the outcome, in that
// order. Bad input returns early and leaves the previous chart standing.
void CGoalsDlg::Update(bool tell) {
  const int type = m_wndType->GetSelection();
  if (type < 0) return;
  const std::string text = FromWx(m_wndValue->GetValue());
  if (text.find_first_not_of(" \t") == std::string::npos) {
    UiMessageBox("Please enter a goal value.", MB_OK | MB_ICONEXCLAMATION, "", this);
    m_wndValue->SetFocus();
    return;
  }
  const float goal = ReadGoal();
  if (std::isnan(goal)) {
    // A number the user can read again, rather than a silent 0.
    UiMessageBox("Please enter a goal value.", MB_OK | MB_ICONEXCLAMATION, "", this);
    m_wndValue->SetFocus();
    m_wndValue->SelectAll();
    return;
  }
  // A weight goal has no selected unit, so -1 becomes 0 here and the weight unit's text is kept
  // below. A chosen "Hours" is lowered to "hours" to fit into the outcome sentence.
  const int unit = std::max(0, m_wndUnit->GetSelection());
  std::string unitText = m_strWeightUnit;
  if (m_wndUnit->GetSelection() >= 0) unitText = FromWx(m_wndUnit->GetStringSelection().Lower());

  CPeriod period;
  const int selection = std::max(0, m_wndPeriod->GetSelection());
  period.type = static_cast<int>(GetComboItemData(*m_wndPeriod, static_cast<unsigned>(selection)));
  // A custom period takes its range from the date fields, which must be filled in before Compute
  // is called.
  if (period.type == kPeriodCustom) {
    period.from = m_wndFrom->GetDate();
    period.to = m_wndTo->GetDate();
  }
  period.Compute();
  const SGoalSeries series = BuildGoalSeries(m_pDoc, *m_wndChart, period, type, unit);
  if (series.records == 0) {
    // Clears the former title, series and outcome, so that results of an earlier period do not
    // stay on view beside the new choice.
    ShowOutcome(0, "");
    m_wndChart->m_title.m_label.SetText("");
    m_wndChart->m_series.RemoveAll();
    m_wndChart->UpdateChart(TRUE);
    if (tell) UiMessageBox(LoadResString(kNoDataForPeriod), MB_OK | MB_ICONINFORMATION, "", this);
    return;
  }
  // Series 0 is the goal line and series 1 the records. Both get the same number of points, so
  // that index i means the same place along the period in each.
  CDataPointColl& line = m_wndChart->m_series[0].m_points;
  const int count = m_wndChart->m_series[1].m_points.GetSize();
  line.SetSize(count);
  // The line starts from the first value of the series and is worked out for the typed goal over
  // count points.
  const std::vector<double> points = GetGoalLine(series.first, goal, count);
  for (int i = 0; i < count; ++i) {
    line[i].m_value = points[i];
    line[i].m_flags = 0;
  }
  // Has to follow the filling of the goal line, because the axis limits read below should take in
  // the goal as well as the records.
  m_wndChart->AutoScaleValueAxis();
  CAxisY& axis = m_wndChart->m_yAxis;
  double minimum = 0, maximum = 0, step = 1;
  // A zoomed weight chart hugs its data: limits of 61.4 and 63.8 go in as 61 and 64. Other charts
  // start at 0, whatever minimum GetAxisScale returns.
  if ((type == kGoalWeightLoss || type == kGoalWeightGain) && g_currentProfile.ZoomGraphs) {
    int low = 0, high = 0;
    CalcAxisRange(static_cast<int>(std::floor(axis.m_min)), static_cast<int>(std::ceil(axis.m_max)), low, high,
                  step, false);
    minimum = low;
    maximum = high;
  } else {
    GetAxisScale(std::ceil(axis.m_max), minimum, maximum, step, false);
    minimum = 0;
  }
  // The lower bound keeps a zero or tiny step from reaching the axis.
  axis.SetRange(minimum, maximum, std::max(step, 0.1));
  m_wndChart->UpdateChart(TRUE);

  const SGoalOutcome outcome = GetGoalOutcome(type, goal, series.last, unitText, unit);
  ShowOutcome(outcome.success ? 1 : 2, outcome.text);
}

void CGoalsDlg::OnClose() {
  SPROFILEGOAL& goal = g_currentProfile.Goal;
  goal.Type = std::max(0, m_wndType->GetSelection());
  const float value = ReadGoal();
  // Stored in tenths with further decimals cut off: 62.5 becomes 625. Unreadable text is stored as
  // 0, which lets the diet's target fill a weight goal at the next opening.
  goal.Value = std::isnan(value) ? 0 : static_cast<std::int32_t>(value * 10.0f);
  goal.ValueType = std::max(0, m_wndUnit->GetSelection());
  goal.Period = std::max(0, m_wndPeriod->GetSelection());
  // The dates of "Other...", whichever period shows now.
  const bool other = m_wndPeriod->GetSelection() == kOtherPeriod;
  // While another period shows, the fields hold its computed days, so the kept custom dates are
  // written instead.
  goal.Start = (other ? m_wndFrom->GetDate() : m_customFrom).GetTime();
  goal.End = (other ? m_wndTo->GetDate() : m_customTo).GetTime();
  CloseDialog(IDOK);
}

int RunGoalsDlg(wxWindow* parent, CZynDoc* document) {
  CGoalsDlg dlg(document, parent);
  return dlg.ShowModal();
}
