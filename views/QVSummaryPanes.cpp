/*
 * Builds the panes of a summary dashboard: charts, a pie with a list, and a diet message, each
 * over the host's meals, workouts and health records. CreatePane turns a chart id into a pane and
 * creates its window; the base class then wires painting and sizing and calls CreateContent once.
 * Refresh, which creation does not call, computes the figures and shows or hides the child
 * windows. While none is visible, the base DrawPane writes the no-data text instead. The series
 * panes are also chart helpers: StartRun resets them, the Build calls fill the series, then the
 * axis is set and the chart updated.
 */
#include "views/QVSummaryPanes.h"

#include <wx/app.h>
#include <wx/dcclient.h>

#include "charts/gui/BaseChart.h"
#include "charts/gui/DietChart.h"
#include "charts/gui/EnergyBreakdownCtrl.h"
#include "charts/gui/PieCtrl.h"
#include "controls/ControlEvents.h"
#include "controls/DrawnTexts.h"
#include "controls/StaticEx.h"
#include "core/text/DrawTextFlags.h"
#include "core/food/EnergyNeed.h"
#include "core/system/GlobalState.h"
#include "core/records/Health.h"
#include "core/records/Meal.h"
#include "core/text/Period.h"
#include "core/text/Units.h"
#include "core/profile/ProfileSettings.h"
#include "core/profile/UserProfile.h"
#include "core/records/Workout.h"
#include "core/gui/Drawing.h"
#include "core/gui/GdiCompat.h"
#include "shell/frame/MainFrame.h"
#include "shell/frame/QVBaseWnd.h"
#include "shell/frame/QuickViewHost.h"
#include "views/ChartCtrlEx.h"
#include "views/chart/SummaryFigures.h"
#include "workouts/tracking/ActivitySummaryList.h"

namespace {

constexpr COLORREF kNoDataTextColor = RGB(128, 128, 128);
constexpr COLORREF kListFrameColor = RGB(224, 224, 224);
// Shared by the balance, net and workout measure charts; the points chart does not set a maximum.
constexpr int kMaxBarWidth = 120;
// Pounds per kilogram, as the diet plan chart shows them.
constexpr float kPoundsPerKg = 2.20459f;

constexpr const char* kNoCalorieData =
    "There is no calorie data.\nClick Home > Add, and\nenter some meals and/or workouts.";
constexpr const char* kNoWorkoutData =
    "There is no workout data.\nTo add a workout, click Home > Add, and\nenter a workout.";

// The static lets the period getters return a reference even when there is no host to own the
// period.
const CPeriod& DefaultPeriod() {
  static const CPeriod period;
  return period;
}

// Only the value 1 means kilojoules; any other setting counts as calories.
bool IsKilojoules() { return g_currentProfile.EnergyUnit == 1; }

// The meals' totals are a cache the first reader fills: the panes fill the
// dashboard's copies once, and the records' stored values stay as read.
std::vector<CMeal>& MealsForTotals(const std::vector<CMeal>* meals) {
  // Nothing is copied: totals written through this reference land in the host's own vector, which
  // its panes share. The pointer must not be null.
  return const_cast<std::vector<CMeal>&>(*meals);
}

// The builder's run over the user period into the chart: the period as the
// dashboard holds it (not computed again) and no points, statistics or
// average flags of the last run.
void StartRun(CChartHelper& helper, CZynDoc* document, CChartModel* chart, const CPeriod& period) {
  // The helper is the series pane itself and lives from one refresh to the next, so each series
  // Refresh calls this before its Build calls; otherwise the last run's state would still be in
  // it.
  helper.m_pDoc = document;
  helper.m_pChart = chart;
  helper.m_period = period;
  helper.ClearSeries();
}

// Fresh series in these colours.
void SetSeriesColors(CChartModel& chart, std::initializer_list<COLORREF> colors) {
  // Emptied before it is sized, so that no series of the last run, nor its points, is carried
  // over.
  chart.m_series.RemoveAll();
  chart.m_series.SetSize(static_cast<int>(colors.size()));
  int i = 0;
  for (COLORREF color : colors) chart.m_series[i++].m_color = color;
}

// The settings every series pane's chart starts from: the profile's 3D
// effect, the chart type, value-axis ticks and grid, and the margins laid
// out again from the control's defaults.
void ConfigureChart(CChartCtrl& chart, int chartType, bool ticksAndGrid, int left, int top, int right,
                    int bottom) {
  chart.m_barStyle = g_currentProfile.Use3DEffect ? 1 : 0;
  chart.m_chartType = chartType;
  // False leaves the axis' own tick and grid settings untouched; it does not switch them off.
  if (ticksAndGrid) {
    chart.m_yAxis.m_showTicks = 1;
    chart.m_yAxis.m_showGrid = 1;
  }
  chart.ResetMargins();
  chart.SetMargins(left, top, right, bottom);
}

void Place(wxWindow* window, int x, int y, int cx, int cy) {
  // Null is allowed because the size handler is bound before CreateContent has made the children.
  if (window) window->SetSize(x, y, cx, cy);
}

}  // namespace

// --- The pane base ---------------------------------------------------------------

CQVSummaryChartWnd::CQVSummaryChartWnd(const std::vector<CMeal>* meals,
                                       const std::vector<CWorkout>* workouts,
                                       const std::vector<CHealth>* healthRecords)
    : m_meals(meals), m_workouts(workouts), m_healthRecords(healthRecords) {
  m_font = wxFont(wxFontInfo(8).FaceName(MapFaceName("Arial")));
  m_fontBold = m_font.Bold();
  // A first choice of document: Create replaces it when the parent view has one of its own.
  if (CMainFrame* frame = FindMainFrame()) m_document = &frame->GetDocument();
}

// Left to wxWindow's own destructor, the children would be destroyed only after this class's font
// members are gone.
CQVSummaryChartWnd::~CQVSummaryChartWnd() {
  // The charts keep pointers to the fonts: they go first.
  DestroyChildren();
}

// Creation is a separate step from construction because CreateContent is virtual: called from the
// base constructor it would not reach the derived pane. False means the window itself could not be
// made, and no content exists then.
bool CQVSummaryChartWnd::Create(wxWindow* parent, int id) {
  // The window starts at zero size and gets its real size later. The no-data text is centred in
  // the client area, so every resize moves it and needs a full repaint.
  if (!wxWindow::Create(parent, id, wxPoint(0, 0), wxSize(0, 0), wxBORDER_NONE | wxFULL_REPAINT_ON_RESIZE))
    return false;
  // A parent view that has a document wins over the main frame's; without one, the document found
  // by the constructor stays.
  if (auto* view = dynamic_cast<CQVBaseWnd*>(parent); view && view->GetDocument())
    m_document = view->GetDocument();
  SetBackgroundColour(ToWxColour(GetSysColor(COLOR_WINDOW)));
  Bind(wxEVT_PAINT, &CQVSummaryChartWnd::OnPaintEvent, this);
  Bind(wxEVT_SIZE, &CQVSummaryChartWnd::OnSizeEvent, this);
  SetPaintedTextHook(this, [this](wxDC& dc) { DrawPane(dc); });
  // Must follow the choice of document above, since the series panes and the activity list copy
  // m_document while they build their content.
  CreateContent();
  Show();
  return true;
}

// The parent is asked on each call, so a period changed by the host takes effect at the next
// Refresh without being handed to the pane.
const CPeriod& CQVSummaryChartWnd::GetUserPeriod() const {
  auto* host = dynamic_cast<const ISummaryHost*>(GetParent());
  return host ? host->GetUserPeriod() : DefaultPeriod();
}

// The same lookup for the host's other period. The weight chart takes its range from it and the
// daily energy summary the date of its energy need, while the series panes work on the user
// period.
const CPeriod& CQVSummaryChartWnd::GetLoadPeriod() const {
  auto* host = dynamic_cast<const ISummaryHost*>(GetParent());
  return host ? host->GetLoadPeriod() : DefaultPeriod();
}

// A pane switches to its no-data text simply by hiding its children: one visible child is enough
// to suppress the text, and an empty text draws nothing.
void CQVSummaryChartWnd::DrawPane(wxDC& dc) {
  if (m_noDataText.empty()) return;
  // The pane's content, while it shows, covers the whole pane.
  for (const wxWindow* child : GetChildren())
    if (child->IsShown()) return;
  dc.SetFont(m_font);
  dc.SetTextForeground(ToWxColour(kNoDataTextColor));
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  const wxSize size = GetClientSize();
  DrawTextVCentered(m_noDataText, wxRect(0, 0, size.x, size.y), DT_CENTER | DT_VCENTER, dc);
}

void CQVSummaryChartWnd::OnPaintEvent(wxPaintEvent&) {
  wxPaintDC dc(this);
  DrawPane(dc);
}

void CQVSummaryChartWnd::OnSizeEvent(wxSizeEvent& event) {
  event.Skip();
  const wxSize size = GetClientSize();
  SizeContent(size.x, size.y);
}

// Returns null when the parent is not a summary host, when the id has no pane, or when the window
// cannot be created. Otherwise the pane is a child window of the parent, which destroys it. Only
// the addresses of the host's record vectors are passed on, so the vectors must outlive the pane
// and stay where they are.
CQVSummaryChartWnd* CreatePane(int chartId, wxWindow* parent, int controlId) {
  auto* host = dynamic_cast<ISummaryHost*>(parent);
  if (!host || !parent) return nullptr;
  const std::vector<CMeal>* meals = &host->GetMeals();
  const std::vector<CWorkout>* workouts = &host->GetWorkouts();
  const std::vector<CHealth>* health = &host->GetHealthRecords();
  CQVSummaryChartWnd* pane = nullptr;
  switch (chartId) {
    case kSummaryChartDiet:
      pane = new CQVSummaryDiet(meals, workouts, health);
      break;
    case kSummaryChartCaloriesNet:
      pane = new CQVSummaryCaloriesNet(meals, workouts, health);
      break;
    // The ids 9 to 11 open the same workout summary pane, and the pane is not told which of them
    // was asked for.
    case kSummaryChartWorkout:
    case 9:
    case 10:
    case 11:
      pane = new CQVSummaryWorkout(meals, workouts, health);
      break;
    case kSummaryChartDuration:
    case kSummaryChartWorkoutCount:
    case kSummaryChartDistance:
    case kSummaryChartWeightLifted:
      // One class serves four ids, so this is the only pane that is given the chart id, to look up
      // its measure.
      pane = new CQVSummaryWorkoutChart(meals, workouts, health, chartId);
      break;
    case kSummaryChartWeight:
      pane = new CQVSummaryWeight(meals, workouts, health);
      break;
    case kSummaryChartPoints:
      pane = new CQVSummaryPoints(meals, workouts, health);
      break;
    case kSummaryChartEnergySummary:
      pane = new CQVSummaryEnergySummary(meals, workouts, health);
      break;
    case kSummaryChartEnergyBreakdown:
      pane = new CQVSummaryEnergyBreakdown(meals, workouts, health);
      break;
    case kSummaryChartEnergyBalance:
      pane = new CQVSummaryEnergyBalance(meals, workouts, health);
      break;
    default:  // -1 and ids no pane answers to (an edited settings store)
      return nullptr;
  }
  if (!pane->Create(parent, controlId)) {
    // Creation failed before there was a window for the parent to own, so the pane is deleted
    // here.
    delete pane;
    return nullptr;
  }
  return pane;
}

// --- Weight ------------------------------------------------------------------------

CQVSummaryWeight::CQVSummaryWeight(const std::vector<CMeal>* meals, const std::vector<CWorkout>* workouts,
                                   const std::vector<CHealth>* healthRecords)
    : CQVSummaryChartWnd(meals, workouts, healthRecords) {
  m_noDataText = GetWeightNoDataText(g_currentProfile.Weight);
}

std::string CQVSummaryWeight::GetTitle() const { return "Weight"; }

void CQVSummaryWeight::CreateContent() { m_chart = new CDietChart(this, kIdChart); }

void CQVSummaryWeight::SizeContent(int cx, int cy) {
  // Zero sizes, such as the size the pane is created with, leave the chart where it is.
  if (cx && cy) Place(m_chart, 0, 0, cx, cy);
}

void CQVSummaryWeight::Refresh() {
  if (!m_chart) return;
  const CPeriod& load = GetLoadPeriod();
  m_chart->SetPeriod(load.from, load.to);
  // The result decides what the pane shows: FALSE hides the chart, and DrawPane then writes the
  // no-data text.
  const bool shown = m_chart->LoadWeights(CTime::GetCurrentTime()) != FALSE;
  m_chart->Show(shown);
  // Asked again on each refresh because the text depends on the profile's weight, which may have
  // changed since the constructor ran.
  m_noDataText = GetWeightNoDataText(g_currentProfile.Weight);
  Repaint();
}

// --- Diet ----------------------------------------------------------------------------

CQVSummaryDiet::CQVSummaryDiet(const std::vector<CMeal>* meals, const std::vector<CWorkout>* workouts,
                               const std::vector<CHealth>* healthRecords)
    : CQVSummaryChartWnd(meals, workouts, healthRecords) {
  m_noDataText =
      "There is no active diet goal set.\nTo set an active diet goal, click Diet > Diet Goals.";
}

std::string CQVSummaryDiet::GetTitle() const { return "Diet Summary"; }

void CQVSummaryDiet::CreateContent() {
  m_message = new CStaticEx(this, kIdMessage, wxString());
  m_message->SetFont(m_font);
  m_message->m_backColor = GetSysColor(COLOR_WINDOW);
  m_message->m_drawBackground = true;
  m_message->Redraw();
  m_chart = new CDietChart(this, kIdChart);
}

void CQVSummaryDiet::SizeContent(int cx, int cy) {
  if (!cx || !cy) return;
  // The message keeps a fixed strip of 30 pixels and the chart gets the rest: a pane 200 high
  // leaves the chart 170.
  Place(m_message, 0, 0, cx, 30);
  Place(m_chart, 0, 30, cx, cy - 30);
}

void CQVSummaryDiet::Refresh() {
  if (!m_message || !m_chart) return;
  const CTime now = CTime::GetCurrentTime();
  // Without a running goal both children are hidden, which is what brings up the text about
  // setting one.
  if (!IsDietGoalRunningAt(now)) {
    m_message->Hide();
    m_chart->Hide();
    return;
  }
  m_message->Show();
  m_chart->Show();
  const SDIETGOALS goals = GetDietGoals();
  const CTime start(static_cast<std::int64_t>(goals.nStartDate));
  const CTime end(static_cast<std::int64_t>(goals.nEndDate));
  float current = 0;
  // If no trend can be worked out since the goal's start, the goal's start weight stands in for
  // the current one, so the progress message still has a figure to compare with the target.
  if (!CalcWeightTrend(now, start, current)) current = goals.fStartWeight;
  // PrefUnits 1 keeps the plan's weights as stored, anything else turns them into pounds: 80
  // becomes about 176.4. The factor applies to the plan line only; the message further down gets
  // its current and target weights without it.
  const float factor = g_currentProfile.PrefUnits == 1 ? 1.0f : kPoundsPerKg;
  m_chart->SetDietPlan(start, end, goals.fStartWeight * factor, goals.fGoalWeight * factor);
  m_chart->LoadWeights(now);
  const float target = GetDietGoalWeightOnDate(now);
  m_message->SetLabel(wxString::FromUTF8(GetDietProgressMessage(current, target, goals.nDailyEnergy < 0)));
}

// --- Daily energy summary ----------------------------------------------------------

CQVSummaryEnergySummary::CQVSummaryEnergySummary(const std::vector<CMeal>* meals,
                                                 const std::vector<CWorkout>* workouts,
                                                 const std::vector<CHealth>* healthRecords)
    : CQVSummaryChartWnd(meals, workouts, healthRecords) {
  m_noDataText = kNoCalorieData;
}

std::string CQVSummaryEnergySummary::GetTitle() const {
  return IsKilojoules() ? "Daily kJ Summary" : "Daily Calorie Summary";
}

void CQVSummaryEnergySummary::CreateContent() { m_chart = new CDailyChart(this, kIdChart); }

void CQVSummaryEnergySummary::SizeContent(int cx, int cy) {
  if (cx && cy) Place(m_chart, 0, 0, cx, cy);
}

void CQVSummaryEnergySummary::Refresh() {
  if (!m_chart) return;
  // The unit flag follows the profile here because the figures go straight on to the chart. The
  // breakdown pane passes 0 instead and leaves the conversion to its control.
  const std::vector<SMealEnergy> meals =
      GetMealEnergies(MealsForTotals(m_meals), IsKilojoules() ? 1 : 0);
  // The energy need is taken for one day, the last of the load period, and not summed or averaged
  // over the period.
  const SDailyEnergySummary summary =
      CalcDailyEnergySummary(meals, *m_workouts, CalcShownEnergyNeedOnDate(GetLoadPeriod().to));
  if (summary.IsEmpty()) {
    m_chart->Hide();
    return;
  }
  m_chart->SetEnergyBalance(0, summary.meals, summary.need, summary.workouts);
  m_chart->Show();
}

// --- Daily energy breakdown --------------------------------------------------------

CQVSummaryEnergyBreakdown::CQVSummaryEnergyBreakdown(const std::vector<CMeal>* meals,
                                                     const std::vector<CWorkout>* workouts,
                                                     const std::vector<CHealth>* healthRecords)
    : CQVSummaryChartWnd(meals, workouts, healthRecords) {
  // Refresh has not seen any meals yet, so the first text is the one for an empty list; Refresh
  // replaces it when there is no breakdown to show.
  m_noDataText = GetBreakdownNoDataText({});
}

std::string CQVSummaryEnergyBreakdown::GetTitle() const {
  return IsKilojoules() ? "Daily kJ Breakdown" : "Daily Calorie Breakdown";
}

void CQVSummaryEnergyBreakdown::CreateContent() { m_control = new CEnergyBreakdownCtrl(this, kIdControl); }

void CQVSummaryEnergyBreakdown::SizeContent(int cx, int cy) {
  if (cx && cy) Place(m_control, 0, 0, cx, cy);
}

void CQVSummaryEnergyBreakdown::Refresh() {
  if (!m_control) return;
  const std::vector<SMealEnergy> meals = GetMealEnergies(MealsForTotals(m_meals), 0);
  const SDailyEnergyBreakdown breakdown = CalcDailyEnergyBreakdown(meals, g_currentProfile.UsePoints != 0);
  if (!breakdown.shown) {
    // The text depends on the meals at hand, so it is chosen anew each time the breakdown cannot
    // be shown.
    m_noDataText = GetBreakdownNoDataText(meals);
    m_control->Hide();
    // Needed even after Hide: a control that was hidden already causes no repaint, although the
    // text may have changed.
    Repaint();
    return;
  }
  // The control takes kcal and converts for display.
  m_control->SetNutrientPercents(IsKilojoules() ? 0 : 1, breakdown.pointsPerDay, breakdown.energyPerDay,
                                 breakdown.carbsPercent, breakdown.protPercent, breakdown.fatPercent);
  m_control->Show();
  m_control->Redraw();
}

// --- Workout summary -----------------------------------------------------------------

CQVSummaryWorkout::CQVSummaryWorkout(const std::vector<CMeal>* meals, const std::vector<CWorkout>* workouts,
                                     const std::vector<CHealth>* healthRecords)
    : CQVSummaryChartWnd(meals, workouts, healthRecords) {
  m_noDataText = kNoWorkoutData;
  // The main frame is looked up at the click and not captured, so a request made while there is
  // none is dropped quietly.
  m_openReport = [](int activity, const CPeriod& period) {
    if (CMainFrame* frame = FindMainFrame()) frame->OpenActivityReport(activity, period);
  };
}

std::string CQVSummaryWorkout::GetTitle() const { return "Workout Summary"; }

void CQVSummaryWorkout::CreateContent() {
  m_pie = new CPieCtrl(this, kIdPie);
  m_pie->SetName("Pie");
  m_list = new CActivitySummaryList();
  m_list->Create(this, kIdList, wxPoint(0, 0), wxSize(0, 0));
  m_list->m_pDoc = m_document;
  // These handlers sit on the pane and are filtered by child id, so clicks reach them as events
  // passed up from the pie and the list.
  Bind(EVT_PIE_CLICK, [this](CPieClickEvent& event) { OnPieClick(event.GetItem()); }, kIdPie);
  Bind(EVT_ZOLM_LIST_CLICK, [this](CListViewEvent&) { OnListClick(); }, kIdList);
  Bind(EVT_ZOLM_LIST_HEADER_CLICK, [this](CListViewEvent& event) { OnHeaderClick(event.iItem); }, kIdList);
}

void CQVSummaryWorkout::SizeContent(int cx, int cy) {
  if (!cx || !cy) return;
  // The pie is a square as high as the pane less a margin of 10 on each side, and the list takes
  // the width that is left. In a 400 by 150 pane the pie is 130 by 130 at (10, 10), and the list
  // is 249 by 148 at (150, 1). The free pixel around the list is where DrawPane puts its frame.
  Place(m_pie, 10, 10, cy - 20, cy - 20);
  Place(m_list, cy, 1, cx - cy - 1, cy - 2);
}

void CQVSummaryWorkout::Refresh() {
  if (!m_list || !m_pie) return;
  m_list->m_pDoc = m_document;
  // Loaded before anything else is decided: the resulting rows tell whether there is data, and
  // FillPie reads its slices from them.
  m_list->LoadWorkouts(*m_workouts);
  if (!m_list->GetRows().empty()) {
    m_noData = false;
    m_noDataText.clear();
    FillPie();
    m_pie->Show();
    m_list->Show();
  } else {
    // DrawPane tests this flag to choose between the no-data text and the frame around the list,
    // so it has to change together with the children's visibility.
    m_noData = true;
    m_noDataText = kNoWorkoutData;
    m_pie->Hide();
    m_list->Hide();
  }
  // The frame and the text are drawn by the pane and not by a child, so the pane has to be
  // repainted in both cases.
  Repaint();
}

void CQVSummaryWorkout::FillPie() {
  m_pie->m_total = 0;
  // The old slices go first, so an activity that is no longer in the list does not linger in the
  // pie.
  m_pie->m_items.clear();
  m_pie->Refresh();
  const int rows = static_cast<int>(m_list->GetRows().size());
  for (int i = 0; i < rows; ++i) {
    const SACTIVITYINFO* info = m_list->GetRowInfo(i);
    if (!info) continue;
    // Slices are weighted by nDuration, so the pie compares time spent and not the number of
    // workouts.
    m_pie->SetItem(info->strName.c_str(), i, static_cast<float>(info->nDuration), info->clr);
  }
}

void CQVSummaryWorkout::DrawPane(wxDC& dc) {
  if (m_noData || !m_list) {
    CQVSummaryChartWnd::DrawPane(dc);
    return;
  }
  // The frame lies one pixel outside the list, since anything inside its rectangle would be
  // covered by the child window. For a list of 249 by 148 at (150, 1) it is 251 by 150 at (149,
  // 0).
  const wxRect list = m_list->GetRect();
  dc.SetPen(wxPen(ToWxColour(kListFrameColor), 1));
  dc.SetBrush(*wxTRANSPARENT_BRUSH);
  dc.DrawRectangle(list.x - 1, list.y - 1, list.width + 2, list.height + 2);
}

// Pie and list clicks both end here. The range check also covers the -1 that GetNextItem returns
// when no row is selected, and the report opens for the user period in force at the time of the
// click.
void CQVSummaryWorkout::OpenRow(int row) {
  if (!m_list || row < 0 || row >= static_cast<int>(m_list->GetRows().size())) return;
  const SACTIVITYINFO* info = m_list->GetRowInfo(row);
  if (!info || !m_openReport) return;
  m_openReport(info->nActivity, GetUserPeriod());
}

void CQVSummaryWorkout::OnPieClick(int slice) { OpenRow(slice); }

void CQVSummaryWorkout::OnListClick() {
  if (m_list) OpenRow(m_list->GetNextItem(-1, LVNI_SELECTED));
}

void CQVSummaryWorkout::OnHeaderClick(int column) {
  if (m_list) m_list->SortByColumn(column);
}

// --- Points ---------------------------------------------------------------------------

CQVSummaryPoints::CQVSummaryPoints(const std::vector<CMeal>* meals, const std::vector<CWorkout>* workouts,
                                   const std::vector<CHealth>* healthRecords)
    : CQVSummaryChartWnd(meals, workouts, healthRecords), CChartHelper(m_document) {
  m_nMaxBuckets = 7;
  m_noDataText = "There is no point data.\nClick Home > Add, and enter some meals.";
}

std::string CQVSummaryPoints::GetTitle() const { return "Points"; }

void CQVSummaryPoints::CreateContent() {
  // The helper got its document in the constructor, but Create may have switched m_document to the
  // view's since then, so it is handed over again.
  m_pDoc = m_document;
  m_chart = new CChartCtrlEx(this, kIdChart, wxPoint(0, 0), wxSize(0, 0));
  m_chart->m_pDoc = m_document;
  ConfigureChart(*m_chart, kChartGroupedBars, true, 26, 20, 26, 14);
  SetSeriesColors(*m_chart, {RGB(0, 0, 96)});
}

void CQVSummaryPoints::SizeContent(int cx, int cy) {
  if (cx && cy) Place(m_chart, 0, 0, cx, cy);
}

void CQVSummaryPoints::Refresh() {
  if (!m_chart) return;
  StartRun(*this, m_document, m_chart, GetUserPeriod());
  // A refresh without an average shows none: not the last period's.
  m_chart->m_title.m_label.SetText("");
  m_chart->m_fAverageLine = 0;
  BuildMealSeriesFrom(MealsForTotals(m_meals), &CChartHelper::CollectMealPoints);
  // Checked before the average and the axis are worked out: without records the chart is only
  // hidden and the rest of the run is skipped.
  if (m_nRecords == 0) {
    m_chart->Hide();
    return;
  }
  const std::string title = GetPointsAverageTitle(m_fTotal, m_nDays);
  if (!title.empty()) {
    // The line marks the mean per day: a total of 140 over 7 days puts it at 20. An empty title
    // leaves the chart with neither title nor line.
    m_chart->SetAverageLine(m_fTotal / static_cast<float>(m_nDays));
    m_chart->m_title.m_label.SetText(title);
  }
  ScaleValueAxis();
  m_chart->UpdateChart(TRUE);
  // Meals without points leave every day missing: the chart would stay
  // blank, the pane says there is no point data instead.
  m_chart->Show(m_chart->m_hasData != 0);
}

// --- Calorie balance ----------------------------------------------------------------

CQVSummaryEnergyBalance::CQVSummaryEnergyBalance(const std::vector<CMeal>* meals,
                                                 const std::vector<CWorkout>* workouts,
                                                 const std::vector<CHealth>* healthRecords)
    : CQVSummaryChartWnd(meals, workouts, healthRecords), CChartHelper(m_document) {
  m_nMaxBuckets = 7;
  m_noDataText = kNoCalorieData;
}

std::string CQVSummaryEnergyBalance::GetTitle() const {
  return IsKilojoules() ? "kJ Balance" : "Calorie Balance";
}

void CQVSummaryEnergyBalance::CreateContent() {
  m_pDoc = m_document;
  m_chart = new CChartCtrlEx(this, kIdChart, wxPoint(0, 0), wxSize(0, 0));
  m_chart->m_pDoc = m_document;
  // Room above the plot for the value axis' unit, as the workout charts keep.
  ConfigureChart(*m_chart, kChartGroupedBars, true, 48, 20, 26, 14);
  m_chart->m_maxBarWidth = kMaxBarWidth;
  SetSeriesColors(*m_chart, {RGB(228, 80, 8), RGB(0, 0, 128)});
  // The axes keep the address of this pane's font, not a copy, so the font has to outlive the
  // chart. The base destructor sees to that by destroying the children first.
  m_chart->m_xAxis.m_pFont = &m_font;
  m_chart->m_yAxis.m_pFont = &m_font;
}

void CQVSummaryEnergyBalance::SizeContent(int cx, int cy) {
  if (cx && cy) Place(m_chart, 0, 0, cx, cy);
}

void CQVSummaryEnergyBalance::Refresh() {
  if (!m_chart) return;
  StartRun(*this, m_document, m_chart, GetUserPeriod());
  m_chart->m_yAxis.m_title.SetText(GetEnergyUnitLabel());
  // Both series have to exist before the builds: meals fill series 0, and workouts go into series
  // 1 through the index passed below.
  SetSeriesColors(*m_chart, {RGB(228, 80, 8), RGB(0, 0, 128)});
  // The flags add the energy need to the workouts, so series 1 stands for all energy spent and not
  // for exercise alone.
  BuildWorkoutSeriesFrom(kChartFlagClearWhenEmpty | kChartFlagEnergyNeed | kChartFlagPerDay, 1, *m_workouts,
                         &CChartHelper::CollectWorkoutEnergy);
  BuildMealSeriesFrom(MealsForTotals(m_meals), &CChartHelper::CollectMealEnergy);
  if (m_nRecords == 0) {
    m_chart->Hide();
    return;
  }
  // The automatic scaling runs first for the maximum it leaves in the axis; CalcBalanceAxis
  // derives the final range from that. The net pane passes the minimum as well, as its values can
  // fall below zero.
  m_chart->AutoScaleValueAxis();
  const SSummaryAxis axis = CalcBalanceAxis(m_chart->m_yAxis.m_max);
  m_chart->m_yAxis.SetRange(axis.min, axis.max, axis.step);
  m_chart->UpdateChart(TRUE);
  m_chart->Show();
}

// --- Net calories ---------------------------------------------------------------------

CQVSummaryCaloriesNet::CQVSummaryCaloriesNet(const std::vector<CMeal>* meals,
                                             const std::vector<CWorkout>* workouts,
                                             const std::vector<CHealth>* healthRecords)
    : CQVSummaryChartWnd(meals, workouts, healthRecords), CChartHelper(m_document) {
  m_nMaxBuckets = 7;
  m_noDataText = kNoCalorieData;
}

std::string CQVSummaryCaloriesNet::GetTitle() const { return "Calories (Net)"; }

void CQVSummaryCaloriesNet::CreateContent() {
  m_pDoc = m_document;
  m_chart = new CChartCtrlEx(this, kIdChart, wxPoint(0, 0), wxSize(0, 0));
  m_chart->m_pDoc = m_document;
  ConfigureChart(*m_chart, kChartUserSeries, false, 48, 20, 26, 14);
  m_chart->m_nOverlay = kOverlayBalanceBars;
  m_chart->m_maxBarWidth = kMaxBarWidth;
  m_chart->m_xAxis.m_pFont = &m_font;
  m_chart->m_yAxis.m_pFont = &m_font;
  m_chart->m_title.m_pFont = &m_fontBold;
}

void CQVSummaryCaloriesNet::SizeContent(int cx, int cy) {
  if (cx && cy) Place(m_chart, 0, 0, cx, cy);
}

void CQVSummaryCaloriesNet::Refresh() {
  if (!m_chart) return;
  StartRun(*this, m_document, m_chart, GetUserPeriod());
  m_chart->m_yAxis.m_title.SetText(GetEnergyUnitLabel());
  // The second series is a helper: it holds the energy spent until the loop below has subtracted
  // it, and is then removed.
  SetSeriesColors(*m_chart, {RGB(0, 0, 128), RGB(0, 0, 128)});
  BuildWorkoutSeriesFrom(kChartFlagClearWhenEmpty | kChartFlagEnergyNeed | kChartFlagPerDay, 1, *m_workouts,
                         &CChartHelper::CollectWorkoutEnergy);
  BuildMealSeriesFrom(MealsForTotals(m_meals), &CChartHelper::CollectMealEnergy);
  // Intake less workouts and need per bucket; a bucket without meals nets
  // minus its need.
  CDataPointColl& net = m_chart->m_series[0].m_points;
  const CDataPointColl& out = m_chart->m_series[1].m_points;
  for (int i = 0; i < net.GetSize(); ++i) {
    CDataPoint& point = net[i];
    // A bucket without meals is turned into a real zero before the subtraction, or it would stay
    // marked as missing. With 2300 spent it ends at -2300, while a bucket with 2000 eaten ends at
    // -300.
    if (point.IsMissing()) {
      point.m_value = 0;
      point.m_flags = 0;
    }
    // The two series need not be equally long, and a bucket with no energy spent on record leaves
    // the intake as it is.
    if (i < out.GetSize() && !out[i].IsMissing()) point.m_value -= out[i].m_value;
  }
  // Leaves the net values as the only series. The references net and out point into m_series, so
  // neither may be used after this line.
  m_chart->m_series.RemoveAt(1);
  if (m_nRecords > 0) {
    m_chart->AutoScaleValueAxis();
    const SSummaryAxis axis = CalcNetAxis(m_chart->m_yAxis.m_min, m_chart->m_yAxis.m_max);
    m_chart->m_yAxis.SetRange(axis.min, axis.max, axis.step);
  } else {
    // Nothing counted: no axis of an earlier period.
    m_chart->m_yAxis.m_auto = 1;
  }
  m_chart->UpdateChart(TRUE);
  // Shown even when nothing was counted, whereas the balance and workout measure panes hide their
  // chart in that case.
  m_chart->Show();
}

// --- Workout measures ---------------------------------------------------------------

namespace {

// One row per workout measure. A new measure needs a row in the table below, a case in
// WorkoutAxisTitle and a case in CreatePane.
struct SWorkoutMeasure {
  int chartId;
  const char* title;
  COLORREF color;
  CChartHelper::Collector collector;
};

constexpr SWorkoutMeasure kWorkoutMeasures[] = {
    {kSummaryChartDuration, "Duration", RGB(0, 80, 160), &CChartHelper::CollectWorkoutHours},
    {kSummaryChartWorkoutCount, "Workout Count", RGB(31, 73, 125), &CChartHelper::CountWorkouts},
    {kSummaryChartDistance, "Distance", RGB(0, 128, 32), &CChartHelper::CollectWorkoutDistance},
    {kSummaryChartWeightLifted, "Weight Lifted", RGB(128, 128, 128), &CChartHelper::CollectWeightLifted},
};

// Null for an id that is not in the table; GetTitle then returns an empty title and Refresh hides
// the chart.
const SWorkoutMeasure* FindMeasure(int chartId) {
  for (const SWorkoutMeasure& measure : kWorkoutMeasures)
    if (measure.chartId == chartId) return &measure;
  return nullptr;
}

// Gives the label only and converts no values. Refresh asks for it each time, as the distance unit
// follows the profile.
std::string WorkoutAxisTitle(int chartId) {
  switch (chartId) {
    case kSummaryChartDuration:
      return "Hours";
    case kSummaryChartWorkoutCount:
      return "Workouts";
    case kSummaryChartDistance:
      return g_currentProfile.PrefUnits == 1 ? "km" : "mi";
    case kSummaryChartWeightLifted:
      return "Tons";
    default:
      return {};
  }
}

}  // namespace

CQVSummaryWorkoutChart::CQVSummaryWorkoutChart(const std::vector<CMeal>* meals,
                                               const std::vector<CWorkout>* workouts,
                                               const std::vector<CHealth>* healthRecords, int chartId)
    : CQVSummaryChartWnd(meals, workouts, healthRecords), CChartHelper(m_document), m_chartId(chartId) {
  // Unlike the other series panes, this one leaves m_nMaxBuckets at the helper's own setting.
  m_noDataText = kNoWorkoutData;
}

std::string CQVSummaryWorkoutChart::GetTitle() const {
  const SWorkoutMeasure* measure = FindMeasure(m_chartId);
  return measure ? measure->title : "";
}

void CQVSummaryWorkoutChart::CreateContent() {
  m_pDoc = m_document;
  m_chart = new CChartCtrl(this, kIdChart, wxPoint(0, 0), wxSize(0, 0));
  ConfigureChart(*m_chart, kChartGroupedBars, true, 48, 20, 26, 14);
  m_chart->m_maxBarWidth = kMaxBarWidth;
  // The colour, axis title and label style set here are those of the duration measure; Refresh
  // replaces all three to suit the pane's chart id.
  SetSeriesColors(*m_chart, {RGB(0, 80, 160)});
  m_chart->m_title.m_pFont = &m_fontBold;
  m_chart->m_noDataLabel.SetText("There is no data to display for that period.");
  m_chart->m_xAxis.m_pFont = &m_font;
  m_chart->m_yAxis.m_pFont = &m_font;
  m_chart->m_yAxis.m_title.SetText("Hours");
  m_chart->m_yAxis.m_hmLabels = 1;
}

void CQVSummaryWorkoutChart::SizeContent(int cx, int cy) {
  if (cx && cy) Place(m_chart, 0, 0, cx, cy);
}

void CQVSummaryWorkoutChart::Refresh() {
  if (!m_chart) return;
  const SWorkoutMeasure* measure = FindMeasure(m_chartId);
  if (!measure) {
    m_chart->Hide();
    return;
  }
  m_chart->m_yAxis.m_title.SetText(WorkoutAxisTitle(m_chartId));
  // CreateContent turned this on for every measure, so it has to be cleared again for those that
  // are not durations.
  m_chart->m_yAxis.m_hmLabels = m_chartId == kSummaryChartDuration ? 1 : 0;
  StartRun(*this, m_document, m_chart, GetUserPeriod());
  SetSeriesColors(*m_chart, {measure->color});
  // The measure's collector is the only thing that differs between the four charts' data. Neither
  // the energy need nor the per-day flag is passed, so the bars hold the collected amounts alone.
  BuildWorkoutSeriesFrom(kChartFlagClearWhenEmpty, 0, *m_workouts, measure->collector);
  if (m_nRecords > 0) {
    m_chart->AutoScaleValueAxis();
    const SSummaryAxis axis =
        CalcWorkoutAxis(m_chart->m_yAxis.m_min, m_chart->m_yAxis.m_max, ZoomsValueAxis(m_chart->m_chartType));
    m_chart->m_yAxis.SetRange(axis.min, axis.max, axis.step);
    // The origin is labelled only when the axis does not start at zero: a minimum of 5 sets the
    // flag, a minimum of 0 clears it.
    m_chart->m_yAxis.m_originLabel = axis.min != 0 ? 1 : 0;
  }
  m_chart->UpdateChart(TRUE);
  // With no records the chart is updated but hidden, which leaves the pane to write its no-data
  // text.
  m_chart->Show(m_nRecords > 0);
}
