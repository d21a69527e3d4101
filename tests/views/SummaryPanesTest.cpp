// The summary panes in a small host that holds the record arrays and the
// two periods as the dashboard does, over a diary the tests make: the
// factory, each pane's refresh from the arrays, the workout summary's clicks
// and the series panes' charts, titles and axes.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>

#include <string>
#include <vector>

#include "charts/gui/BaseChart.h"
#include "charts/gui/DietChart.h"
#include "charts/gui/EnergyBreakdownCtrl.h"
#include "charts/gui/PieCtrl.h"
#include "controls/StaticEx.h"
#include "core/food/EnergyNeed.h"
#include "core/system/GlobalState.h"
#include "core/records/Health.h"
#include "core/records/Meal.h"
#include "core/records/MealItem.h"
#include "core/text/Period.h"
#include "core/profile/ProfileSettings.h"
#include "core/text/Units.h"
#include "core/profile/UserProfile.h"
#include "core/records/Workout.h"
#include "platform/Clock.h"
#include "tests/core/DocDataFixture.h"
#include "tests/support/GuiPump.h"
#include "views/ChartCtrlEx.h"
#include "views/QVSummaryPanes.h"
#include "workouts/tracking/ActivitySummaryList.h"

namespace {

CTime Local(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
  return CTime(year, month, day, hour, minute, second);
}

CPeriod Custom(const CTime& from, const CTime& to) {
  CPeriod period;
  period.type = kPeriodCustom;
  period.from = from;
  period.to = to;
  period.caption = "Custom";
  return period;
}

// What the dashboard gives its panes.
class CPaneHost : public wxWindow, public ISummaryHost {
 public:
  explicit CPaneHost(wxWindow* parent) : wxWindow(parent, wxID_ANY, wxPoint(0, 0), wxSize(640, 480)) {}
  const CPeriod& GetUserPeriod() const override { return period; }
  const CPeriod& GetLoadPeriod() const override { return loadPeriod; }
  const std::vector<CMeal>& GetMeals() const override { return meals; }
  const std::vector<CWorkout>& GetWorkouts() const override { return workouts; }
  const std::vector<CHealth>& GetHealthRecords() const override { return health; }

  CPeriod period;
  CPeriod loadPeriod;
  std::vector<CMeal> meals;
  std::vector<CWorkout> workouts;
  std::vector<CHealth> health;
};

}  // namespace

class SummaryPanesTest : public DocDataTest {
 protected:
  void SetUp() override {
    DocDataTest::SetUp();
    SetClockForTest(Local(2026, 3, 15, 12).GetTime());
    g_currentProfile.PrefUnits = 1;
    g_currentProfile.EnergyUnit = 0;
    g_currentProfile.Gender = 1;
    g_currentProfile.Height = 170;
    g_currentProfile.Weight = 70;
    g_currentProfile.Year = 1980;
    g_currentProfile.UsePoints = 1;
    g_currentProfile.ZoomGraphs = 0;
    g_currentProfile.Use3DEffect = 0;
    frame_ = new wxFrame(nullptr, wxID_ANY, "Panes", wxPoint(20, 20), wxSize(680, 520));
    host_ = new CPaneHost(frame_);
    SetPeriods(Custom(Local(2026, 3, 9), Local(2026, 3, 15, 23, 59, 59)));
    frame_->Show();
  }
  void TearDown() override {
    frame_->Destroy();
    wxTheApp->ProcessIdle();
    g_dietGoalsRecord = CTypedName();
    ResetClock();
    DocDataTest::TearDown();
  }

  void SetPeriods(const CPeriod& period) { host_->period = host_->loadPeriod = period; }

  // A pane of the chart id in a 400 x 300 slot.
  template <class Pane>
  Pane* Make(int chartId) {
    CQVSummaryChartWnd* pane = CreatePane(chartId, host_, 300);
    EXPECT_NE(nullptr, pane);
    auto* typed = dynamic_cast<Pane*>(pane);
    EXPECT_NE(nullptr, typed) << chartId;
    if (!typed) return nullptr;
    typed->SetSize(0, 0, 400, 300);
    typed->SizeContent(400, 300);
    return typed;
  }

  // A meal with one stored item of the energies (kcal) and the grams that
  // give them (4, 4 and 9 kcal a gram); its points come from the item's
  // energy (an item with nutrients: kcal / 50).
  void AddMeal(const CTime& date, int kcal, int carbs = 0, int prot = 0, int fat = 0) {
    CMeal meal;
    meal.Date = date;
    ASSERT_TRUE(db().AddMeal(meal));
    CMealItem item;
    item.Date = date;
    item.Item_Index = 0;
    item.DBN_No = 1;
    item.Serv_Qty = 1;
    item.Calories = static_cast<WORD>(kcal);
    item.Cals_From_Carbs = static_cast<WORD>(carbs);
    item.Cals_From_Prot = static_cast<WORD>(prot);
    item.Cals_From_Fat = static_cast<WORD>(fat);
    float nutrients[kMealNutrientCount] = {};
    nutrients[kNutrientCarbs] = carbs / 4.0f;
    nutrients[kNutrientProtein] = prot / 4.0f;
    nutrients[kNutrientFat] = fat / 9.0f;
    SetNutrientValues(item.Nutrients, nutrients);
    ASSERT_TRUE(db().AddMealItem(item));
    host_->meals.push_back(meal);
  }
  void AddWorkout(const CTime& date, int seconds, int kcal, int activity = 1) {
    CWorkout workout;
    workout.Date = date;
    workout.Duration = CTimeSpan(seconds);
    workout.Calories = static_cast<std::int16_t>(kcal);
    workout.Activity = static_cast<std::int16_t>(activity);
    host_->workouts.push_back(workout);
  }
  void AddWeight(const CTime& date, float kg) {
    CHealth record;
    record.Date = date;
    record.Weight = kg;
    ASSERT_TRUE(db().AddHealth(record));
    host_->health.push_back(record);
  }
  void SetGoals(const SDIETGOALS& goals) { WriteDietGoals(goals, g_dietGoalsRecord.Blob); }

  wxFrame* frame_ = nullptr;
  CPaneHost* host_ = nullptr;
};

TEST_F(SummaryPanesTest, FactoryMakesThePaneOfEachChartId) {
  struct Case {
    int chartId;
    const char* title;
    const char* kJTitle;
    bool fills;
  } cases[] = {
      {0, "Diet Summary", "Diet Summary", false},
      {1, "Calories (Net)", "Calories (Net)", false},
      {2, "Workout Summary", "Workout Summary", false},
      {3, "Duration", "Duration", false},
      {4, "Weight", "Weight", false},
      {5, "Points", "Points", false},
      {6, "Daily Calorie Summary", "Daily kJ Summary", false},
      {7, "Daily Calorie Breakdown", "Daily kJ Breakdown", true},
      {8, "Calorie Balance", "kJ Balance", false},
      {9, "Workout Summary", "Workout Summary", false},
      {10, "Workout Summary", "Workout Summary", false},
      {11, "Workout Summary", "Workout Summary", false},
      {12, "Workout Count", "Workout Count", false},
      {13, "Distance", "Distance", false},
      {14, "Weight Lifted", "Weight Lifted", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chartId);
    CQVSummaryChartWnd* pane = CreatePane(c.chartId, host_, 300 + c.chartId % 6);
    ASSERT_NE(nullptr, pane);
    EXPECT_EQ(host_, pane->GetParent());
    EXPECT_EQ(300 + c.chartId % 6, pane->GetId());
    EXPECT_TRUE(pane->IsShown());
    EXPECT_EQ(c.fills, pane->FillsFrame());
    g_currentProfile.EnergyUnit = 0;
    EXPECT_EQ(c.title, pane->GetTitle());
    g_currentProfile.EnergyUnit = 1;
    EXPECT_EQ(c.kJTitle, pane->GetTitle());
    g_currentProfile.EnergyUnit = 0;
    pane->Destroy();
  }
  // No pane for an empty slot, nor for numbers of an edited settings store.
  for (int id : {-1, 15, -7, 1000}) EXPECT_EQ(nullptr, CreatePane(id, host_, 300)) << id;
  // A parent that is no dashboard gets none either.
  EXPECT_EQ(nullptr, CreatePane(4, frame_, 300));
}

TEST_F(SummaryPanesTest, EnergySummaryAveragesTheDaysAndConverts) {
  auto* pane = Make<CQVSummaryEnergySummary>(kSummaryChartEnergySummary);
  ASSERT_NE(nullptr, pane);
  CDailyChart* chart = pane->GetChart();
  pane->Refresh();
  // A profile with body data has a need: the chart shows it alone.
  const int need = CalcDailyEnergyNeedOnDate(host_->loadPeriod.to);
  ASSERT_GT(need, 0);
  EXPECT_TRUE(chart->IsShown());
  EXPECT_EQ(need, chart->m_need);

  AddMeal(Local(2026, 3, 10, 8), 1800);
  AddMeal(Local(2026, 3, 11, 8), 2101);
  AddWorkout(Local(2026, 3, 10, 7), 1800, 301);
  pane->Refresh();
  EXPECT_EQ(1950, chart->m_eaten);
  // One set of days, those with a meal or a workout: 301 kcal over 2 days.
  EXPECT_EQ(150, chart->m_workouts);
  // The axis names the unit of its figures.
  EXPECT_EQ("Calories", chart->m_valueUnit);

  // kJ: the meals in kJ, the workouts converted, the need (which the
  // profile gives in kJ already) converted once.
  g_currentProfile.EnergyUnit = 1;
  for (CMeal& meal : host_->meals) meal.InvalidateTotals();
  pane->Refresh();
  EXPECT_EQ(628, chart->m_workouts);  // the day's 150 kcal, 627.6 kJ
  EXPECT_NEAR(KcalToEnergyUnitRounded(need), chart->m_need, 4);
  EXPECT_EQ((7531 + 8791) / 2, chart->m_eaten);
  EXPECT_EQ("kJ", chart->m_valueUnit);
  EXPECT_EQ("There is no calorie data.\nClick Home > Add, and\nenter some meals and/or workouts.",
            pane->GetNoDataText());

  // A profile without a gender has no need, as the Journal shows none (not
  // a woman's); the meals and workouts stay.
  g_currentProfile.Gender = -1;
  pane->Refresh();
  EXPECT_EQ(0, chart->m_need);
  EXPECT_EQ(628, chart->m_workouts);
}

TEST_F(SummaryPanesTest, EnergyBreakdownGivesTheControlKcalShares) {
  auto* pane = Make<CQVSummaryEnergyBreakdown>(kSummaryChartEnergyBreakdown);
  ASSERT_NE(nullptr, pane);
  CEnergyBreakdownCtrl* control = pane->GetControl();
  // It charts meals alone: workouts give it nothing, and its text says
  // what is missing.
  AddWorkout(Local(2026, 3, 10, 7), 1800, 301);
  pane->Refresh();
  EXPECT_FALSE(control->IsShown());
  EXPECT_EQ("There is no meal data.\nThis chart shows where the calories of your meals\ncome from: to add a meal, "
            "click Home > Add.",
            pane->GetNoDataText());
  AddMeal(Local(2026, 3, 9, 8), 250);  // energy without carbs, protein or fat
  pane->Refresh();
  EXPECT_FALSE(control->IsShown());
  EXPECT_EQ("The meals of this period have no carbs, protein or fat.\nTo see where their calories come "
            "from,\nadd foods to the meals.",
            pane->GetNoDataText());

  AddMeal(Local(2026, 3, 10, 8), 900, 400, 200, 300);
  AddMeal(Local(2026, 3, 11, 8), 300, 200, 100, 0);
  g_currentProfile.EnergyUnit = 1;
  pane->Refresh();
  EXPECT_TRUE(control->IsShown());
  EXPECT_FALSE(control->m_kcal);
  EXPECT_FLOAT_EQ(600, control->m_totalEnergy);
  EXPECT_FLOAT_EQ(50, control->m_carbsPct);
  EXPECT_FLOAT_EQ(25, control->m_proteinPct);
  EXPECT_FLOAT_EQ(25, control->m_fatPct);
  // (21 + 6) points over two days: 18 and 6 for the energy, 2.8 more for
  // the first meal's 33.3 g of fat; 13.5 rounds to 14.
  EXPECT_EQ(14, control->m_points);
}

TEST_F(SummaryPanesTest, WeightShowsTheLoadPeriodsWeights) {
  auto* pane = Make<CQVSummaryWeight>(kSummaryChartWeight);
  ASSERT_NE(nullptr, pane);
  // No health record with a weight: the text names the profile's weight
  // (the welcome wizard's, to the profile's decimals) where there is one,
  // and says what is missing.
  struct {
    float profileKg;
    int oneDecimal;
    const char* text;
  } cases[] = {
      {68.5f, 1,
       "No health record of this period has a weight.\nYour profile's weight is 68.5 kg.\nTo chart your "
       "weight, click Home > Add, and\nenter a health record with your weight."},
      {68.5f, 0,
       "No health record of this period has a weight.\nYour profile's weight is 69 kg.\nTo chart your "
       "weight, click Home > Add, and\nenter a health record with your weight."},
      {0, 1,
       "There is no weight data.\nTo enter your weight, click Home > Add, and\nenter a health record with "
       "your weight."},
  };
  const int oneDecimalBefore = g_currentProfile.Use1DecWithBodyWeight;
  for (const auto& c : cases) {
    g_currentProfile.Weight = c.profileKg;
    g_currentProfile.Use1DecWithBodyWeight = c.oneDecimal;
    pane->Refresh();
    EXPECT_FALSE(pane->GetChart()->IsShown());
    EXPECT_EQ(c.text, pane->GetNoDataText());
  }
  g_currentProfile.Use1DecWithBodyWeight = oneDecimalBefore;
  AddWeight(Local(2026, 3, 12, 7), 69.5f);
  pane->Refresh();
  EXPECT_TRUE(pane->GetChart()->IsShown());
  EXPECT_EQ(host_->loadPeriod.from, pane->GetChart()->m_start);
  EXPECT_FALSE(pane->GetChart()->m_weights.empty());
  // The weights' axis names their unit (65 to 75 alone read as anything).
  EXPECT_EQ("kg", pane->GetChart()->m_valueUnit);
}

TEST_F(SummaryPanesTest, DietFollowsTheActiveGoal) {
  auto* pane = Make<CQVSummaryDiet>(kSummaryChartDiet);
  ASSERT_NE(nullptr, pane);
  const CTime now = CTime::GetCurrentTime();
  // 80 to 70 kg over 100 days, started 50 days ago: 75 kg today.
  SDIETGOALS goals;
  goals.nMode = 0;
  goals.fStartWeight = 80;
  goals.fGoalWeight = 70;
  goals.nDailyEnergy = -500;
  goals.nStartDate = static_cast<std::int32_t>(now.GetTime() - 50 * 86400LL);
  goals.nEndDate = static_cast<std::int32_t>(now.GetTime() + 50 * 86400LL);
  auto shows = [&](const SDIETGOALS& g) {
    SetGoals(g);
    pane->Refresh();
    EXPECT_EQ(pane->GetMessageLine()->IsShown(), pane->GetChart()->IsShown());
    return pane->GetChart()->IsShown();
  };

  // Without health records the start weight counts: above the band.
  ASSERT_TRUE(shows(goals));
  EXPECT_EQ("You are not losing weight fast enough. You need to eat less and exercise more.",
            pane->GetMessageLine()->GetLabel().utf8_string());
  AddWeight(now - CTimeSpan(2 * 86400), 74.0f);
  ASSERT_TRUE(shows(goals));
  EXPECT_EQ("You are losing weight faster than expected. You need to eat more.",
            pane->GetMessageLine()->GetLabel().utf8_string());
  EXPECT_FLOAT_EQ(80, pane->GetChart()->m_startWeight);
  EXPECT_EQ("kg", pane->GetChart()->m_valueUnit);

  // A US profile's plan in pounds.
  g_currentProfile.PrefUnits = 0;
  ASSERT_TRUE(shows(goals));
  EXPECT_NEAR(80 * 2.20459, pane->GetChart()->m_startWeight, 1e-3);
  EXPECT_EQ("lb", pane->GetChart()->m_valueUnit);
  g_currentProfile.PrefUnits = 1;

  struct Case {
    const char* what;
    SDIETGOALS goals;
  } hidden[] = {
      {"starts tomorrow", goals},
      {"ended yesterday", goals},
      {"switched off", goals},
      {"no daily change", goals},
  };
  hidden[0].goals.nStartDate = static_cast<std::int32_t>(now.GetTime() + 86400);
  hidden[1].goals.nEndDate = static_cast<std::int32_t>(now.GetTime() - 86400);
  hidden[2].goals.nMode = 1;
  hidden[3].goals.nDailyEnergy = 0;
  for (const Case& c : hidden) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(shows(c.goals));
  }
  EXPECT_EQ("There is no active diet goal set.\nTo set an active diet goal, click Diet > Diet Goals.",
            pane->GetNoDataText());
}

TEST_F(SummaryPanesTest, WorkoutSummaryPieListAndClicks) {
  auto* pane = Make<CQVSummaryWorkout>(kSummaryChartWorkout);
  ASSERT_NE(nullptr, pane);
  std::vector<std::pair<int, CPeriod>> opened;
  pane->SetReportOpener([&](int activity, const CPeriod& period) { opened.emplace_back(activity, period); });
  pane->Refresh();
  EXPECT_TRUE(pane->HasNoData());
  EXPECT_FALSE(pane->GetPie()->IsShown());
  EXPECT_FALSE(pane->GetList()->IsShown());
  EXPECT_EQ("There is no workout data.\nTo add a workout, click Home > Add, and\nenter a workout.",
            pane->GetNoDataText());

  AddWorkout(Local(2026, 3, 10, 7), 1800, 300, 1);
  AddWorkout(Local(2026, 3, 11, 7), 600, 100, 2);
  AddWorkout(Local(2026, 3, 12, 7), 600, 200, 2);
  pane->SetDocument(&doc());
  pane->Refresh();
  EXPECT_FALSE(pane->HasNoData());
  EXPECT_EQ("", pane->GetNoDataText());
  CActivitySummaryList* list = pane->GetList();
  CPieCtrl* pie = pane->GetPie();
  ASSERT_EQ(3, list->GetItemCount());  // two activities and "Total"
  auto pieMatchesList = [&] {
    ASSERT_EQ(2u, pie->m_items.size());
    for (int i = 0; i < 2; ++i) {
      const SACTIVITYINFO* row = list->GetRowInfo(i);
      ASSERT_NE(nullptr, row);
      EXPECT_EQ(row->strName, pie->m_items[i].m_label);
      EXPECT_FLOAT_EQ(static_cast<float>(row->nDuration), pie->m_items[i].m_value);
      EXPECT_EQ(row->clr, pie->m_items[i].m_color);
    }
    EXPECT_FLOAT_EQ(3000, pie->m_total);
  };
  pieMatchesList();

  // A header click sorts at once; the next refresh fills the pie anew.
  const std::int16_t first = list->GetRowInfo(0)->nActivity;
  pane->OnHeaderClick(list->GetSortColumn());
  EXPECT_NE(first, list->GetRowInfo(0)->nActivity);
  pane->Refresh();
  pieMatchesList();

  // Slices and activity rows open the report over the user period.
  host_->loadPeriod = Custom(Local(2026, 3, 1), Local(2026, 3, 31, 23, 59, 59));
  pane->OnPieClick(1);
  list->SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
  pane->OnListClick();
  ASSERT_EQ(2u, opened.size());
  EXPECT_EQ(list->GetRowInfo(1)->nActivity, opened[0].first);
  EXPECT_EQ(list->GetRowInfo(0)->nActivity, opened[1].first);
  EXPECT_EQ(host_->period.from, opened[0].second.from);
  EXPECT_EQ(host_->period.to, opened[1].second.to);
  // "Total" and slices past the rows do nothing.
  list->SetItemState(0, 0, LVIS_SELECTED);
  list->SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
  pane->OnListClick();
  pane->OnPieClick(2);
  pane->OnPieClick(-1);
  EXPECT_EQ(2u, opened.size());

  // The list's place and its grey frame.
  EXPECT_EQ(wxRect(300, 1, 99, 298), list->GetRect());
  EXPECT_EQ(wxRect(10, 10, 280, 280), pie->GetRect());
  wxBitmap bitmap(400, 300);
  {
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    pane->DrawPane(dc);
  }
  wxImage image = bitmap.ConvertToImage();
  EXPECT_EQ(224, image.GetRed(299, 150));
  EXPECT_EQ(224, image.GetGreen(399, 150));
  EXPECT_EQ(255, image.GetRed(298, 150));
}

TEST_F(SummaryPanesTest, PointsAverageLeavesWithTheDays) {
  auto* pane = Make<CQVSummaryPoints>(kSummaryChartPoints);
  ASSERT_NE(nullptr, pane);
  CChartCtrlEx* chart = pane->GetChart();
  EXPECT_EQ(26, chart->m_margins.left);
  EXPECT_EQ(14, chart->m_margins.bottom);
  pane->Refresh();
  EXPECT_FALSE(chart->IsShown());

  AddMeal(Local(2026, 3, 10, 8), 500);  // 10 points
  AddMeal(Local(2026, 3, 11, 8), 750);  // 15 points
  pane->Refresh();
  EXPECT_TRUE(chart->IsShown());
  EXPECT_EQ("Avg: 13 per day", chart->m_title.m_label.GetText());
  EXPECT_FLOAT_EQ(12.5f, chart->m_fAverageLine);
  EXPECT_EQ(RGB(0, 0, 96), chart->m_series[0].m_color);

  // One day of meals: neither the title nor the line of the last refresh.
  SetPeriods(Custom(Local(2026, 3, 10), Local(2026, 3, 10, 23, 59, 59)));
  pane->Refresh();
  EXPECT_TRUE(chart->IsShown());
  EXPECT_EQ("", chart->m_title.m_label.GetText());
  EXPECT_FLOAT_EQ(0, chart->m_fAverageLine);
}

TEST_F(SummaryPanesTest, BalanceAndNetCharts) {
  auto* balance = Make<CQVSummaryEnergyBalance>(kSummaryChartEnergyBalance);
  auto* net = Make<CQVSummaryCaloriesNet>(kSummaryChartCaloriesNet);
  ASSERT_TRUE(balance && net);
  // A profile without body data: no need, the bars are the records alone.
  g_currentProfile.Gender = -1;
  SetPeriods(Custom(Local(2026, 3, 10), Local(2026, 3, 10, 23, 59, 59)));
  AddMeal(Local(2026, 3, 10, 8), 1800);
  AddWorkout(Local(2026, 3, 10, 7), 1800, 2100);
  balance->Refresh();
  CChartCtrlEx* chart = balance->GetChart();
  EXPECT_TRUE(chart->IsShown());
  EXPECT_EQ(48, chart->m_margins.left);
  // Room above the plot for the value axis' title, its unit.
  EXPECT_EQ(20, chart->m_margins.top);
  EXPECT_EQ("Calories", chart->m_yAxis.m_title.GetText());
  EXPECT_EQ(120, chart->m_maxBarWidth);
  EXPECT_EQ(RGB(228, 80, 8), chart->m_series[0].m_color);
  EXPECT_EQ(RGB(0, 0, 128), chart->m_series[1].m_color);
  EXPECT_DOUBLE_EQ(0, chart->m_yAxis.m_min);
  EXPECT_DOUBLE_EQ(2500, chart->m_yAxis.m_max);
  EXPECT_DOUBLE_EQ(500, chart->m_yAxis.m_step);

  net->Refresh();
  CChartCtrlEx* netChart = net->GetChart();
  ASSERT_EQ(1, netChart->m_series.GetSize());
  EXPECT_DOUBLE_EQ(-300, netChart->m_series[0].m_points[0].m_value);
  EXPECT_EQ(RGB(0, 0, 128), netChart->m_series[0].m_color);
  EXPECT_EQ(kOverlayBalanceBars, netChart->m_nOverlay);
  EXPECT_DOUBLE_EQ(-400, netChart->m_yAxis.m_min);
  EXPECT_DOUBLE_EQ(400, netChart->m_yAxis.m_max);
  EXPECT_DOUBLE_EQ(200, netChart->m_yAxis.m_step);
  EXPECT_EQ("Calories", netChart->m_yAxis.m_title.GetText());

  // A day without workouts still carries the need; a day without meals
  // nets minus it.
  g_currentProfile.Gender = 1;
  const int need = CalcDailyEnergyNeedOnDate(Local(2026, 3, 11));
  SetPeriods(Custom(Local(2026, 3, 10), Local(2026, 3, 11, 23, 59, 59)));
  balance->Refresh();
  net->Refresh();
  EXPECT_NEAR(need, chart->m_series[1].m_points[1].m_value, 1);
  EXPECT_NEAR(-need, netChart->m_series[0].m_points[1].m_value, 1);
  // In kJ both axes say so.
  g_currentProfile.EnergyUnit = 1;
  balance->Refresh();
  net->Refresh();
  EXPECT_EQ("kJ", chart->m_yAxis.m_title.GetText());
  EXPECT_EQ("kJ", netChart->m_yAxis.m_title.GetText());
  g_currentProfile.EnergyUnit = 0;
}

TEST_F(SummaryPanesTest, WorkoutChartBucketsTheUserPeriod) {
  // "Past 12 months" on 15 March 2026: 13 monthly bars from March 2025,
  // while the arrays were read by quarters from 1 January 2025.
  CPeriod year;
  year.type = 10;
  year.Compute();
  host_->period = year;
  host_->loadPeriod = Custom(Local(2025, 1, 1), Local(2026, 3, 31, 23, 59, 59));
  AddWorkout(Local(2025, 1, 20, 7), 36000, 100);  // before the first bar
  AddWorkout(Local(2025, 3, 20, 7), 3600, 100);
  AddWorkout(Local(2026, 3, 2, 7), 12 * 3600, 100);

  struct Case {
    int chartId;
    const char* axisTitle;
    COLORREF color;
  } cases[] = {
      {3, "Hours", RGB(0, 80, 160)},
      {12, "Workouts", RGB(31, 73, 125)},
      {13, "km", RGB(0, 128, 32)},
      {14, "Tons", RGB(128, 128, 128)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chartId);
    auto* pane = Make<CQVSummaryWorkoutChart>(c.chartId);
    ASSERT_NE(nullptr, pane);
    pane->Refresh();
    CChartCtrl* chart = pane->GetChart();
    EXPECT_EQ(c.axisTitle, chart->m_yAxis.m_title.GetText());
    EXPECT_EQ(c.chartId == 3 ? 1 : 0, chart->m_yAxis.m_hmLabels);
    EXPECT_EQ(c.color, chart->m_series[0].m_color);
    EXPECT_EQ(13, chart->m_series[0].m_points.GetSize());
    if (c.chartId == 3) {
      EXPECT_TRUE(chart->IsShown());
      EXPECT_DOUBLE_EQ(1, chart->m_series[0].m_points[0].m_value);  // March 2025 alone
      EXPECT_DOUBLE_EQ(0, chart->m_yAxis.m_min);
      EXPECT_DOUBLE_EQ(20, chart->m_yAxis.m_max);
      EXPECT_DOUBLE_EQ(10, chart->m_yAxis.m_step);
    }
    pane->Destroy();
  }
  g_currentProfile.PrefUnits = 0;
  auto* distance = Make<CQVSummaryWorkoutChart>(13);
  ASSERT_NE(nullptr, distance);
  distance->Refresh();
  EXPECT_EQ("mi", distance->GetChart()->m_yAxis.m_title.GetText());
}
