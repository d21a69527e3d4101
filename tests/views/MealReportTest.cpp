// The meals report: the rows of its four layouts over a diary the tests make
// (meals, items, servings, extra energy, workouts on daylight-saving days,
// the diet plan's targets and limits, and the plan faults), and the view
// around them: columns, the day order and sorting, the last row that cannot
// be selected, the click that shows a day in the journal, the marks drawn in
// the summary, and the printed columns on the recording canvas.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/cmndata.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/food/DietPlanTable.h"
#include "core/food/EnergyNeed.h"
#include "core/food/FoodHelpers.h"
#include "core/db/TypedName.h"
#include "controls/ReportListExtents.h"
#include "core/system/GlobalState.h"
#include "core/text/LocaleFormat.h"
#include "core/db/MealRS.h"
#include "core/text/NumberHelpers.h"
#include "core/profile/ProfileSettings.h"
#include "core/text/Units.h"
#include "core/profile/UserProfile.h"
#include "core/gui/ResourceImages.h"
#include "diet/meals/MealSummary.h"
#include "platform/Clock.h"
#include "platform/LocaleProvider.h"
#include "shell/frame/FeatureTable.h"
#include "shell/frame/QuickView.h"
#include "tests/core/DocDataFixture.h"
#include "tests/support/FilePrint.h"
#include "tests/support/GuiPump.h"
#include "tests/support/QuickViewHostFrame.h"
#include "tests/support/RecordingPrintCanvas.h"
#include "views/MealReport.h"
#include "views/QVMealListWnd.h"
#include "views/chart/SummaryFigures.h"
#include "views/journal/JournalTexts.h"

namespace {

CTime Local(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
  return CTime(year, month, day, hour, minute, second);
}

using Rows = std::vector<std::vector<std::string>>;

// The days' rows as text, each row's cells up to the last non-empty one.
Rows Texts(const std::vector<SMealReportDay>& days) {
  Rows rows;
  for (const SMealReportDay& day : days)
    for (const SMealReportRow& row : day) {
      std::vector<std::string> cells = row.cells;
      while (!cells.empty() && cells.back().empty()) cells.pop_back();
      rows.push_back(cells);
    }
  return rows;
}

std::vector<std::int64_t> Data(const std::vector<SMealReportDay>& days) {
  std::vector<std::int64_t> data;
  for (const SMealReportDay& day : days)
    for (const SMealReportRow& row : day) data.push_back(row.data);
  return data;
}

// A view whose journal requests are recorded.
class CTestMealListWnd : public CQVMealListWnd {
 public:
  using CQVMealListWnd::CQVMealListWnd;
  std::vector<std::int64_t> journalDays;

 protected:
  void RequestJournalDay(std::int64_t day) override { journalDays.push_back(day); }
};

}  // namespace

class MealReportTest : public DocDataTest {
 protected:
  void SetUp() override {
    DocDataTest::SetUp();
    savedGoals_ = g_dietGoalsRecord;
    savedPlan_ = g_dietPlanRecord;
    g_dietGoalsRecord.Blob.clear();
    g_dietPlanRecord.Blob.clear();
    locale_.answers = SLocaleAnswers::UnitedStates();
    SetLocaleProvider(&locale_);
    InitLocaleFormats();
    SetClockForTest(Local(2026, 6, 20, 12).GetTime());
    g_currentProfile.PrefNutrients = 7;
    g_currentProfile.EnergyUnit = 0;
    g_currentProfile.UsePctDV = 0;
    UpdateNutrientDailyValues(2000);
  }
  void TearDown() override {
    view_.reset();
    if (host_) {
      host_->Destroy();
      wxTheApp->ProcessIdle();
    }
    ResetClock();
    SetLocaleProvider(nullptr);
    ResetLocaleFormats();
    g_dietGoalsRecord = savedGoals_;
    g_dietPlanRecord = savedPlan_;
    UpdateNutrientDailyValues(2000);
    DocDataTest::TearDown();
  }

  // A meal with `items` items of 100 kcal, 10 g carbohydrate, 2 g protein,
  // 1.5 g fat each, and the given servings of starch and extra energy.
  void StoreMeal(const CTime& date, int type, int items, float starch = 0.0f, float extra = 0.0f,
                 std::int32_t food = tinyfood::kCheddar) {
    CMeal meal;
    meal.Date = date;
    meal.Type = static_cast<std::int16_t>(type);
    meal.Starch = starch;
    meal.Extra = extra;
    StoreWithItems(db(), meal, items, [food](CMealItem& item) {
      item.DBN_No = food;
      item.Serv_Qty = 1.0f;
      item.Calories = 100;
      float values[kMealNutrientCount] = {10.0f, 2.0f, 1.5f};
      SetNutrientValues(item.Nutrients, values);
    });
  }
  // A meal whose one item holds carbs grams of carbohydrate.
  void StoreCarbs(const CTime& date, float carbs) {
    CMeal meal;
    meal.Date = date;
    meal.Type = 0;
    StoreWithItems(db(), meal, 1, [carbs](CMealItem& item) {
      item.DBN_No = tinyfood::kCheddar;
      item.Calories = static_cast<WORD>(carbs * 4);
      float values[kMealNutrientCount] = {carbs, 40.0f, 50.0f};
      values[12] = 800.0f;  // calcium
      values[10] = 25.0f;   // sugars
      SetNutrientValues(item.Nutrients, values);
    });
  }
  void StoreWorkout(const CTime& date, int calories) {
    CWorkout workout;
    workout.Date = date;
    workout.Activity = 1;
    workout.Calories = static_cast<std::int16_t>(calories);
    StoreWithSets(db(), workout, 0);
  }
  static void SetPlan(int type, int target, int minNutrient = -1, float minimum = 0.0f,
                      int maxNutrient = -1, float maximum = 0.0f) {
    SDIETPLAN plan;
    plan.nDietType = type;
    plan.nDailyEnergy = target;
    if (minNutrient >= 0) plan.afValues1[static_cast<std::size_t>(minNutrient)] = minimum;
    if (maxNutrient >= 0) plan.afValues2[static_cast<std::size_t>(maxNutrient)] = maximum;
    WriteDietPlan(plan, g_dietPlanRecord.Blob);
  }
  std::vector<SMealReportDay> Build(int layout, const CTime& from = Local(2026, 6, 1),
                                    const CTime& to = Local(2026, 6, 30, 23, 59, 59)) {
    return BuildMealReport(db(), layout, from, to);
  }

  CTestMealListWnd* Show(int layout, COLORREF colour = 0) {
    if (!host_) {
      host_ = new CQuickViewHostFrame("Meals", wxPoint(20, 20), wxSize(900, 520), wxSize(860, 480));
      host_->Show();
    }
    SREPORTINFO info;
    info.nSection = kSectionDiet;
    info.nReport = layout;
    info.strTitle = "All Meals";
    info.color = colour;
    CPeriod period;
    period.type = kPeriodCustom;
    period.from = Local(2026, 6, 1);
    period.to = Local(2026, 6, 30, 23, 59, 59);
    period.Compute();
    view_.reset();
    auto* window = new CTestMealListWnd(&doc(), info, period, nullptr);
    view_ = std::make_unique<CQuickView>(window, "Meals", FALSE);
    view_->Activate();
    EXPECT_TRUE(window->IsCreated());
    return window;
  }
  static std::vector<std::string> Column(CReportList& list, int column) {
    std::vector<std::string> texts;
    for (int i = 0; i < list.GetItemCount(); ++i) texts.push_back(list.GetItemText(i, column));
    return texts;
  }
  static std::vector<std::string> Titles(CReportList& list) {
    std::vector<std::string> titles;
    for (int i = 0; i < list.GetColumnCount(); ++i) titles.push_back(list.GetColumnText(i));
    return titles;
  }
  // What printing the whole report draws, by text.
  std::vector<CRecordingPrintCanvas::Text> Print() {
    CRecordingPrintCanvas canvas;
    CPrintInfo info;
    info.m_rectDraw = canvas.GetDrawRect();
    EXPECT_GE(RunPrintLoop(*view_, canvas, info), 1);
    return canvas.texts;
  }
  static const CRecordingPrintCanvas::Text* Find(const std::vector<CRecordingPrintCanvas::Text>& texts,
                                                const std::string& text) {
    for (const auto& t : texts)
      if (t.text == text) return &t;
    return nullptr;
  }

  CFixedLocaleProvider locale_;
  CTypedName savedGoals_, savedPlan_;
  CQuickViewHostFrame* host_ = nullptr;
  std::unique_ptr<CQuickView> view_;
};

// ---- "All Meals" ----------------------------------------------------------------------------

TEST_F(MealReportTest, AllMealsListsMealsItemsServingsExtraAndTotalsPerDay) {
  // Day 1: breakfast with two items, one starch serving and 150 kcal extra;
  // lunch without items. Day 2: a meal of an unknown type with 1.5 starch
  // servings and an item of a food the food table lacks.
  StoreMeal(Local(2026, 6, 3, 8, 15, 40), 0, 2, 1.0f, 150.0f);
  StoreMeal(Local(2026, 6, 3, 12, 30), 1, 0);
  StoreMeal(Local(2026, 6, 4, 19, 0), 16, 1, 1.5f, 0.0f, 777777);
  const std::vector<SMealReportDay> days = Build(kMealReportAllMeals);
  ASSERT_EQ(2u, days.size());
  CMealItem cheddar;
  cheddar.DBN_No = tinyfood::kCheddar;
  cheddar.Serv_Qty = 1.0f;
  const std::string food = cheddar.GetFoodText();
  const std::string amount = cheddar.GetAmountText();
  const Rows expected = {
      {"6/3/2026", "8:15 AM", "Breakfast"},
      {"", "", food, amount, "100", "10", "2", "1.5"},
      {"", "", food, amount, "100", "10", "2", "1.5"},
      {"", "", "Extra Starch", "1 serving", "90", "17.1", "2", "1.6"},
      {"", "", "Extra cal", "", "150"},
      // 200 from the items, 90 from the serving, 150 extra; the serving's
      // grams are whole in the meal's totals.
      {"", "", "Total", "", "440", "37", "6", "5"},
      {"", "12:30 PM", "Lunch"},
      {"", "", "Total", "", "0", "0", "0", "0"},
      {"", "Daily Total", "", "", "440", "37", "6", "5"},
      {"6/4/2026", "7:00 PM"},
      {"", "", "(Unknown)", "", "100", "10", "2", "1.5"},
      {"", "", "Extra Starch", "1\u00BD servings", "135", "25.7", "3", "2.3"},
      {"", "", "Total", "", "235", "36", "5", "3.5"},
      {"", "Daily Total", "", "", "235", "36", "5", "3.5"},
  };
  Rows actual = Texts(days);
  // The unknown food's amount text is whatever the amount helper gives.
  ASSERT_EQ(expected.size(), actual.size());
  actual[10][3] = "";
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE("row " + std::to_string(i));
    EXPECT_EQ(expected[i], actual[i]);
  }
  EXPECT_EQ((std::vector<std::int64_t>{0, 1, 1, 1, 1, 2, 0, 2, 3, 0, 1, 1, 2, 3}), Data(days));
}

TEST_F(MealReportTest, ExtraRowsFollowTheShownNutrientsAndTheEnergyUnit) {
  StoreMeal(Local(2026, 6, 3, 8), 0, 0, 1.0f, 150.0f);
  struct {
    const char* name;
    std::int32_t pref;
    int unit;
    Rows extraRows;
  } cases[] = {
      // Carbohydrate hidden: the protein grams stand in the protein column,
      // the first nutrient column.
      {"protein only", 2, 0, {{"", "", "Extra Starch", "1 serving", "90", "2"}, {"", "", "Extra cal", "", "150"}}},
      // kJ: the serving converted, the extra energy as stored.
      {"kJ", 0, 1, {{"", "", "Extra Starch", "1 serving", "378"}, {"", "", "Extra kJ", "", "150"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    g_currentProfile.PrefNutrients = c.pref;
    g_currentProfile.EnergyUnit = c.unit;
    const Rows rows = Texts(Build(kMealReportAllMeals));
    ASSERT_EQ(5u, rows.size());
    EXPECT_EQ(c.extraRows[0], rows[1]);
    EXPECT_EQ(c.extraRows[1], rows[2]);
  }
  // The total adds what the rows show: 378 + 150.
  EXPECT_EQ("528", Texts(Build(kMealReportAllMeals))[3][4]);
}

// The meal editor rounds the sum of unrounded energies; the meals report,
// the journal's day total and the Summary's daily energy panes do the same,
// so one meal shows one figure everywhere, and a day's total is its meals'
// sum rounded once.
TEST_F(MealReportTest, EditorReportJournalAndSummaryAgreeOnFractionalEnergies) {
  // 1.5 starch servings (135.415 kcal: 153.657 / 28.808 / 37.950 with the
  // item) and an item of 85 kcal: 220.415 kcal, whose three macro energies
  // rounded one by one add up to 221.
  CMeal breakfast;
  breakfast.Date = Local(2026, 6, 3, 8);
  breakfast.Starch = 1.5f;
  std::vector<CMealItem> items;
  StoreWithItems(db(), breakfast, 1, [&](CMealItem& item) {
    item.DBN_No = tinyfood::kCheddar;
    item.Serv_Qty = 1.0f;
    item.Calories = 85;
    item.Cals_From_Carbs = 51;
    item.Cals_From_Prot = 17;
    item.Cals_From_Fat = 17;
    items.push_back(item);
  });
  // A second meal the same day: half a starch serving, 45.138 kcal.
  CMeal lunch;
  lunch.Date = Local(2026, 6, 3, 12);
  lunch.Starch = 0.5f;
  StoreWithItems(db(), lunch, 0);

  const SMealSummary editor = ComputeMealSummary(breakfast, items, SDIETPLAN{}, false);
  EXPECT_EQ(220, RoundFloatToInt(editor.energy));

  const Rows report = Texts(Build(kMealReportAllMeals));
  std::vector<std::string> totals;
  for (const auto& row : report)
    if (row.size() > 4 && (row[2] == "Total" || row[1] == "Daily Total")) totals.push_back(row[4]);
  // Breakfast, lunch, and the day: 265.553 rounded once.
  EXPECT_EQ((std::vector<std::string>{"220", "45", "266"}), totals);

  CRecordingTreeSink mealTree, workoutTree, healthTree;
  SJournalDay day;
  ReadJournalDay(doc(), Local(2026, 6, 3), true, mealTree, workoutTree, healthTree, day);
  EXPECT_EQ(266, day.totals.dayMealEnergy);

  std::vector<CMeal> meals;
  CMealRS rs(db());
  CMeal meal;
  for (BOOL ok = rs.FindFirstMealFromDay(Local(2026, 6, 3), meal); ok; ok = rs.ReadMealByDateNext(meal))
    meals.push_back(meal);
  rs.Close();
  ASSERT_EQ(2u, meals.size());
  const std::vector<SMealEnergy> figures = GetMealEnergies(meals, 0);
  EXPECT_EQ(266, CalcDailyEnergySummary(figures, {}, 0).meals);
  const SDailyEnergyBreakdown daily = CalcDailyEnergyBreakdown(figures, false);
  EXPECT_EQ(266, RoundFloatToInt(daily.energyPerDay));
  // Breakfast alone: the editor's figure and the shares of its pie (the
  // servings' 26, 3 and 2 g: the item carries no grams).
  const SDailyEnergyBreakdown alone = CalcDailyEnergyBreakdown({figures[0]}, false);
  EXPECT_EQ(220, RoundFloatToInt(alone.energyPerDay));
  const SMacroShares pie = CalcMacroShares(editor.carbGrams, editor.protGrams, editor.fatGrams);
  EXPECT_FLOAT_EQ(26, editor.carbGrams);
  EXPECT_EQ(RoundFloatToInt(pie.carbs), RoundFloatToInt(alone.carbsPercent));
  EXPECT_EQ(RoundFloatToInt(pie.protein), RoundFloatToInt(alone.protPercent));
  EXPECT_EQ(RoundFloatToInt(pie.fat), RoundFloatToInt(alone.fatPercent));
}

// ---- per day --------------------------------------------------------------------------------

TEST_F(MealReportTest, IntakeFiguresAgainstNeedWorkoutsAndGoal) {
  struct {
    const char* name;
    int meals, need, workouts, goal;
    bool kilojoules;
    SIntakeFigures expected;
  } cases[] = {
      {"goal", 1800, 2000, 300, -500, false, {2000, 300, 1800, 1800, 0}},
      {"no goal", 1800, 2000, 300, 0, false, {2000, 300, 2300, 1800, -500}},
      // The meals and the need come in kJ already.
      {"kJ", 7531, 8368, 300, -500, true, {8368, 1255, 7531, 7531, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const SIntakeFigures f = ComputeIntakeFigures(c.meals, c.need, c.workouts, c.goal, c.kilojoules);
    EXPECT_EQ(c.expected.bmr, f.bmr);
    EXPECT_EQ(c.expected.workouts, f.workouts);
    EXPECT_EQ(c.expected.allowed, f.allowed);
    EXPECT_EQ(c.expected.meals, f.meals);
    EXPECT_EQ(c.expected.net, f.net);
  }
}

TEST_F(MealReportTest, IntakeAndDailyNutrientsGiveOneRowPerDayWithItsWorkouts) {
  // Both daylight-saving change days of 2026 in Berlin, and a plain day.
  const CTime from = Local(2026, 3, 1), to = Local(2026, 10, 31, 23, 59, 59);
  StoreMeal(Local(2026, 3, 29, 8), 0, 1);
  StoreMeal(Local(2026, 3, 29, 20), 2, 1);
  StoreMeal(Local(2026, 6, 10, 12), 1, 2);
  StoreMeal(Local(2026, 10, 25, 9), 0, 1);
  StoreWorkout(Local(2026, 3, 29, 23, 30), 300);   // the 23-hour day's last hour
  StoreWorkout(Local(2026, 3, 30, 0, 0), 77);      // the next day
  StoreWorkout(Local(2026, 10, 25, 23, 30), 250);  // the 25-hour day's last hour
  StoreWorkout(Local(2026, 10, 25, 0, 30), 50);
  g_currentProfile.Gender = 1;
  g_currentProfile.Height = 180.0f;
  g_currentProfile.Weight = 80.0f;
  g_currentProfile.Year = 1980;
  const int need = CalcDailyEnergyNeedOnDate(Local(2026, 6, 10, 12));
  ASSERT_GT(need, 1000);
  const std::vector<SMealReportDay> intake = BuildMealReport(db(), kMealReportIntake, from, to);
  auto row = [need](const char* date, int workouts, int meals) {
    return std::vector<std::string>{date, std::to_string(need), std::to_string(workouts),
                                    std::to_string(need + workouts), std::to_string(meals),
                                    std::to_string(meals - need - workouts)};
  };
  // A day with a workout and no meal is listed too: nothing eaten.
  EXPECT_EQ((Rows{row("3/29/2026", 300, 200), row("3/30/2026", 77, 0), row("6/10/2026", 0, 200),
                  row("10/25/2026", 300, 100)}),
            Texts(intake));
  // The day's item data is its first meal's time, else its first workout's.
  EXPECT_EQ((std::vector<std::int64_t>{Local(2026, 3, 29, 8).GetTime(), Local(2026, 3, 30, 0, 0).GetTime(),
                                       Local(2026, 6, 10, 12).GetTime(), Local(2026, 10, 25, 9).GetTime()}),
            Data(intake));
  // Without a gender there is no need, as the Journal shows none (not a
  // woman's): its cell and the figures made from it are blank (the blank
  // Net last, which Texts drops).
  g_currentProfile.Gender = -1;
  EXPECT_EQ((Rows{{"3/29/2026", "", "300", "", "200"}, {"3/30/2026", "", "77", "", "0"},
                  {"6/10/2026", "", "0", "", "200"}, {"10/25/2026", "", "300", "", "100"}}),
            Texts(BuildMealReport(db(), kMealReportIntake, from, to)));
  g_currentProfile.Gender = 1;

  g_currentProfile.PrefNutrients = 1 | 4;
  const Rows nutrients = Texts(BuildMealReport(db(), kMealReportDailyNutrients, from, to));
  EXPECT_EQ((Rows{{"3/29/2026", "20 g", "3 g"}, {"6/10/2026", "20 g", "3 g"}, {"10/25/2026", "10 g", "1.5 g"}}),
            nutrients);
  g_currentProfile.UsePctDV = 1;
  EXPECT_EQ("10 g (3% DV)", Texts(BuildMealReport(db(), kMealReportDailyNutrients, from, to))[2][1]);
}

// ---- "Nutrient Summary" -----------------------------------------------------------------------

TEST_F(MealReportTest, NutrientSummaryAveragesAgainstThePlan) {
  g_currentProfile.PrefNutrients = 1 | 2 | 4 | (1 << 12) | (1 << 10);
  EXPECT_TRUE(Build(kMealReportNutrientSummary).empty());
  StoreCarbs(Local(2026, 6, 3, 8), 150);
  StoreCarbs(Local(2026, 6, 3, 20), 0);  // a second meal on the same day counts no day
  StoreCarbs(Local(2026, 6, 4, 8), 300);
  StoreCarbs(Local(2026, 6, 5, 8), 450);
  SetPlan(kPlanFoodPyramid, 2000);
  std::vector<SMealReportDay> days = Build(kMealReportNutrientSummary);
  ASSERT_EQ(1u, days.size());
  EXPECT_EQ((Rows{{"Total Carbs (g)", "300.0", "300", "100%"},
                  {"Protein (g)", "53.3", "50", "107%"},
                  {"Total Fat (g)", "66.7", "67", "100%"},
                  {"Calcium (mg)", "1066.7", "1000", "107%"},
                  {"Sugars (g)", "33.3"}}),
            Texts(days));
  EXPECT_EQ((std::vector<std::int64_t>{0, 1, 2, 12, 10}), Data(days));

  // A minimum above the average marks 1, a maximum below it 2.
  SetPlan(kPlanFoodPyramid, 2000, 0, 350.0f, 2, 60.0f);
  days = Build(kMealReportNutrientSummary);
  EXPECT_EQ((std::vector<std::int64_t>{(1 << 16) | 0, 1, (2 << 16) | 2, 12, 10}), Data(days));
}

TEST_F(MealReportTest, NutrientSummaryWithoutAUsablePlanLeavesRequiredEmpty) {
  g_currentProfile.PrefNutrients = 1 | 2 | 4 | (1 << 12);
  StoreCarbs(Local(2026, 6, 3, 8), 150);
  struct {
    const char* name;
    int type, target;
    bool record;
  } cases[] = {
      {"no plan record", kPlanFoodPyramid, 2000, false},
      {"target 0", kPlanFoodPyramid, 0, true},
      {"plan index past the table", kDietPlanCount + 2, 2000, true},
      {"negative plan index", -1, 2000, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    g_dietPlanRecord.Blob.clear();
    if (c.record) SetPlan(c.type, c.target);
    UpdateNutrientDailyValues(c.record ? c.target : 2000);
    const std::vector<SMealReportDay> days = Build(kMealReportNutrientSummary);
    ASSERT_EQ(1u, days.size());
    const Rows rows = Texts(days);
    ASSERT_EQ(4u, rows.size());
    for (int i = 0; i < 3; ++i) EXPECT_EQ(2u, rows[static_cast<std::size_t>(i)].size()) << i;
    // Calcium's daily value follows the target: none at a target of 0.
    EXPECT_EQ(c.target == 0 ? 2u : 4u, rows[3].size());
    for (std::int64_t data : Data(days)) EXPECT_EQ(0, data >> 16);
  }
}

namespace {

// Every column at least as wide as its title and its cells' texts between
// the painter's 6-pixel margins: nothing is cut while the width is there.
void ExpectColumnsFitTheirTexts(CMealList& list) {
  for (int c = 0; c < list.GetColumnCount(); ++c) {
    const wxString title = wxString::FromUTF8(list.GetColumnText(c));
    EXPECT_GE(list.GetColumnWidth(c), list.GetTextExtent(title).x + 12) << title;
    for (int row = 0; row < list.GetItemCount(); ++row) {
      const wxString text = wxString::FromUTF8(list.GetItemText(row, c));
      EXPECT_GE(list.GetColumnWidth(c), list.GetTextExtent(text).x + 12) << text;
    }
  }
}

}  // namespace

// ---- the view -------------------------------------------------------------------------------

TEST_F(MealReportTest, ViewColumnsDayOrderAndTheLastRow) {
  StoreMeal(Local(2026, 6, 3, 8), 0, 1);
  StoreMeal(Local(2026, 6, 5, 8), 1, 0);
  CTestMealListWnd* view = Show(kMealReportAllMeals, RGB(255, 255, 204));
  CMealList& list = *view->GetMealList();
  // The nutrients' figures are numbers alone: their heads name the unit.
  EXPECT_EQ((std::vector<std::string>{"Date", "Time", "Items", "Amount", "Calories", "Total Carbs (g)",
                                      "Protein (g)", "Total Fat (g)"}),
            Titles(list));
  EXPECT_GE(list.GetColumnWidth(4), 70);
  EXPECT_GE(list.GetColumnWidth(5), 80);
  ExpectColumnsFitTheirTexts(list);
  EXPECT_EQ(LVCFMT_CENTER, list.GetColumnFormat(5));
  EXPECT_EQ(7, view->GetRowCount());
  EXPECT_TRUE(list.IsShown());
  const std::vector<std::string> oldestFirst = Column(list, 0);
  EXPECT_EQ("6/3/2026", oldestFirst[0]);

  // A click on "Date" puts the newer day first, its rows in their order; a
  // second click returns.
  view->OnHeaderClick(0);
  EXPECT_EQ((std::vector<std::string>{"6/5/2026", "", "", "6/3/2026", "", "", ""}), Column(list, 0));
  EXPECT_EQ("Daily Total", list.GetItemText(2, 1));
  EXPECT_NE(0, list.GetHeaderItemFormat(0) & HDF_SORTDOWN);
  view->OnHeaderClick(0);
  EXPECT_EQ(oldestFirst, Column(list, 0));
  view->OnHeaderClick(2);  // other columns do nothing
  EXPECT_EQ(oldestFirst, Column(list, 0));

  // The last row cannot be selected, by program or keys.
  const int last = list.GetItemCount() - 1;
  EXPECT_FALSE(list.SetItemState(last, LVIS_SELECTED, LVIS_SELECTED));
  EXPECT_TRUE(list.SetItemState(last - 1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED));
  wxKeyEvent end(wxEVT_KEY_DOWN);
  end.m_keyCode = WXK_END;
  list.OnKeyDown(end);
  EXPECT_EQ(0u, list.GetItemState(last, LVIS_SELECTED));

  // Layout 0 asks the journal for nothing.
  view->OnListClick(0);
  EXPECT_TRUE(view->journalDays.empty());
}

// A food of a long name: the Items column leaves the amounts, energies and
// nutrients on the view's first screen, ends the name in "..." and shows it whole under
// the pointer; a short name stays whole. Each "Daily Total" is bold, the
// day's last row, and the other rows are not.
TEST_F(MealReportTest, AllMealsShowsAmountsAndEnergiesBesideALongName) {
  const std::string name =
      "Milk, reduced fat, fluid, 2% milkfat, with added nonfat milk solids and vitamin A and vitamin D, "
      "as the user named her own, poured over cereal at breakfast";
  CTypedName food(kTypeCustomFood);
  food.Id = 10001;
  food.Name = name;
  food.Name_Flags = 0x34;
  food.Name_Data_Ex = 100;
  ASSERT_TRUE(db().AddCustomFood(food));
  CTypedName oats = food;
  oats.Id = 10002;
  oats.Name = "Oats";
  ASSERT_TRUE(db().AddCustomFood(oats));
  StoreMeal(Local(2026, 6, 3, 8), 0, 1, 0.0f, 0.0f, CustomFoodNumber(food.Id));
  StoreMeal(Local(2026, 6, 4, 8), 1, 1, 0.0f, 0.0f, CustomFoodNumber(oats.Id));
  CTestMealListWnd* view = Show(kMealReportAllMeals);
  CMealList& list = *view->GetMealList();
  PumpIdle();
  ASSERT_EQ("My Food, " + name, list.GetItemText(1, 2));
  const int pane = list.GetRowAreaRect().width;
  const int last = list.GetColumnCount() - 1;
  EXPECT_LE(list.GetColumnLeft(last) + list.GetColumnWidth(last), pane) << "amounts and energies past the view's edge";
  EXPECT_LT(list.GetColumnWidth(2), ReportCellExtent(list, 1, 2));
  EXPECT_EQ("My Food, " + name, ReportCellTip(list, 1, 2));
  EXPECT_EQ("My Food, Oats", list.GetItemText(5, 2));
  EXPECT_EQ("", ReportCellTip(list, 5, 2));
  EXPECT_GE(list.GetColumnWidth(2), ReportCellExtent(list, 5, 2));
  for (int row = 0; row < list.GetItemCount(); ++row) {
    const bool total = list.GetItemText(row, 1) == "Daily Total";
    EXPECT_EQ(total, list.IsDayTotalRow(row)) << row;
    EXPECT_EQ(total ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL, list.GetRowFont(row).GetWeight()) << row;
    if (total && row + 1 < list.GetItemCount()) {
      EXPECT_NE("", list.GetItemText(row + 1, 0)) << row;  // the next day begins under it
    }
  }
  EXPECT_TRUE(list.IsDayTotalRow(list.GetItemCount() - 1));
}

TEST_F(MealReportTest, ViewSortsDaysAndShowsTheClickedDayInTheJournal) {
  StoreMeal(Local(2026, 6, 3, 8), 0, 1);
  StoreMeal(Local(2026, 6, 4, 8), 0, 1);
  StoreMeal(Local(2026, 6, 5, 8), 0, 1);
  for (int layout : {kMealReportIntake, kMealReportDailyNutrients}) {
    SCOPED_TRACE(layout);
    CTestMealListWnd* view = Show(layout);
    CMealList& list = *view->GetMealList();
    ASSERT_EQ(3, list.GetItemCount());
    EXPECT_GE(list.GetColumnWidth(0), 80);
    view->OnListClick(1);
    EXPECT_EQ((std::vector<std::int64_t>{Local(2026, 6, 4, 8).GetTime()}), view->journalDays);
    view->OnHeaderClick(0);
    EXPECT_EQ((std::vector<std::string>{"6/5/2026", "6/4/2026", "6/3/2026"}), Column(list, 0));
    EXPECT_EQ(Local(2026, 6, 5, 8).GetTime(), static_cast<std::int64_t>(list.GetItemData(0)));
    view->OnHeaderClick(0);
    EXPECT_EQ("6/3/2026", list.GetItemText(0, 0));
  }
  // The energy report's heads name the unit its figures are in, in either
  // unit, and show it whole.
  for (const auto& [energyUnit, unit] : {std::pair{0, "Calories"}, std::pair{1, "kJ"}}) {
    SCOPED_TRACE(unit);
    g_currentProfile.EnergyUnit = energyUnit;
    CMealList& intake = *Show(kMealReportIntake)->GetMealList();
    const std::string u = std::string(" (") + unit + ")";
    EXPECT_EQ((std::vector<std::string>{"Date", "BMR" + u, "Workouts" + u, "Allowed" + u, "Meals" + u, "Net" + u}),
              Titles(intake));
    ExpectColumnsFitTheirTexts(intake);
  }
  g_currentProfile.EnergyUnit = 0;
  // Daily Nutrients: the columns take the new width once "UsePctDV" changed.
  CTestMealListWnd* view = Show(kMealReportDailyNutrients);
  CMealList& list = *view->GetMealList();
  EXPECT_GE(list.GetColumnWidth(1), 70);
  g_currentProfile.UsePctDV = 1;
  view->Refresh();
  for (int c = 1; c < list.GetColumnCount(); ++c) EXPECT_GE(list.GetColumnWidth(c), 110);
  EXPECT_GE(list.GetColumnWidth(0), 80);
  ExpectColumnsFitTheirTexts(list);
}

TEST_F(MealReportTest, EmptyPeriodHidesTheList) {
  CTestMealListWnd* view = Show(kMealReportNutrientSummary);
  EXPECT_EQ(0, view->GetRowCount());
  EXPECT_FALSE(view->GetMealList()->IsShown());
  EXPECT_FALSE(view->CanPrint());
  EXPECT_EQ((std::vector<std::string>{"Nutrient", "Daily Avg", "Required", "Actual"}),
            Titles(*view->GetMealList()));
}

TEST_F(MealReportTest, SummaryDrawsTheMarkBesideTheAverage) {
  g_currentProfile.PrefNutrients = 1 | 4;
  StoreCarbs(Local(2026, 6, 3, 8), 150);
  SetPlan(kPlanFoodPyramid, 2000, 0, 350.0f, 2, 20.0f);
  CTestMealListWnd* view = Show(kMealReportNutrientSummary);
  CMealList& list = *view->GetMealList();
  ASSERT_EQ(2, list.GetItemCount());
  const wxBitmap below = LoadIconResource(361, wxSize(8, 8));
  ASSERT_TRUE(below.IsOk());
  wxBitmap bitmap(list.GetClientSize());
  {
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    list.Draw(dc);
  }
  const wxImage image = bitmap.ConvertToImage();
  // Row 0's cell 1: something other than the row's background right of the
  // centred text, where the mark stands (2 right of the text, 4 down).
  wxRect cell;
  ASSERT_TRUE(list.GetSubItemRect(0, 1, LVIR_BOUNDS, cell));
  wxMemoryDC measure;
  measure.SetFont(list.GetFont());
  const int textWidth = measure.GetTextExtent("150.0").x;
  const int iconLeft = cell.x + (cell.width - 9 - textWidth) / 2 + textWidth + 2;
  const wxImage icon = below.ConvertToImage();
  int matching = 0, opaque = 0;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      if (icon.HasAlpha() && icon.GetAlpha(x, y) < 255) continue;
      ++opaque;
      if (image.GetRed(iconLeft + x, cell.y + 4 + y) == icon.GetRed(x, y) &&
          image.GetGreen(iconLeft + x, cell.y + 4 + y) == icon.GetGreen(x, y) &&
          image.GetBlue(iconLeft + x, cell.y + 4 + y) == icon.GetBlue(x, y))
        ++matching;
    }
  ASSERT_GT(opaque, 0);
  EXPECT_EQ(opaque, matching);
}

TEST_F(MealReportTest, AllMealsEnergyColumnNamesTheUnitOfItsFigures) {
  // One item of 100 kcal: 418 kJ.
  StoreMeal(Local(2026, 6, 3, 8), 0, 1);
  g_currentProfile.EnergyUnit = 1;
  CTestMealListWnd* view = Show(kMealReportAllMeals);
  CMealList& list = *view->GetMealList();
  EXPECT_EQ("kJ", list.GetColumnText(4));
  EXPECT_EQ("418", list.GetItemText(1, 4));
  // Printed as shown, where "Calories" stood.
  const auto texts = Print();
  const auto* unit = Find(texts, "kJ");
  ASSERT_NE(nullptr, unit);
  EXPECT_EQ(Find(texts, "Date")->x + 1600, unit->x);
  EXPECT_EQ(nullptr, Find(texts, "Calories"));
  // The unit changed back: the next reading names the column again.
  g_currentProfile.EnergyUnit = 0;
  view->Refresh();
  EXPECT_EQ("Calories", list.GetColumnText(4));
  EXPECT_EQ("100", list.GetItemText(1, 4));
}

// ---- printing ----------------------------------------------------------------------------------

TEST_F(MealReportTest, PrintsEachLayoutsColumnsAtTheirPositions) {
  StoreMeal(Local(2026, 6, 3, 8), 0, 1);
  StoreMeal(Local(2026, 6, 4, 8), 1, 1);
  constexpr int kLeft = 100;
  {
    SCOPED_TRACE("All Meals");
    CTestMealListWnd* window = Show(kMealReportAllMeals);
    const auto texts = Print();
    const std::pair<const char*, int> titles[] = {{"Date", 0}, {"Time", 200}, {"Items", 400},
                                                  {"Amount", 1400}, {"Calories", 1600}};
    const auto* date = Find(texts, "Date");
    ASSERT_NE(nullptr, date);
    for (const auto& [title, x] : titles) {
      const auto* t = Find(texts, title);
      ASSERT_NE(nullptr, t) << title;
      EXPECT_EQ(kLeft + x, t->x) << title;
      EXPECT_EQ(date->y, t->y) << title;
    }
    // A nutrient column every 120 from 400, further where the one before
    // needs more; each title names its unit. In bold 9 point (the recording
    // canvas: 18 a letter) "Carbs (g)" is 162 wide, and with an "M" after it
    // puts Protein at 400 + 180; "Protein (g)" is 198, Fat at 580 + 216.
    const std::pair<const char*, int> shortNames[] = {{"Carbs (g)", 400}, {"Protein (g)", 580}, {"Fat (g)", 796}};
    for (const auto& [name, x] : shortNames) {
      const auto* t = Find(texts, name);
      ASSERT_NE(nullptr, t) << name;
      EXPECT_EQ(kLeft + x, t->x) << name;
      EXPECT_LT(t->y, date->y);
    }
    // The meal row: date, time and type at 0, 200, 400.
    const auto* breakfast = Find(texts, "Breakfast");
    ASSERT_NE(nullptr, breakfast);
    EXPECT_EQ(kLeft + 400, breakfast->x);
    ASSERT_NE(nullptr, Find(texts, "8:00 AM"));
    EXPECT_EQ(kLeft + 200, Find(texts, "8:00 AM")->x);
    // The daily total: its label in column 1, the energy at 1600, the
    // nutrients a line lower in italics from 400.
    const auto* daily = Find(texts, "Daily Total");
    ASSERT_NE(nullptr, daily);
    EXPECT_EQ(kLeft + 200, daily->x);
    bool energy = false, nutrientLine = false;
    for (const auto& t : texts) {
      if (t.text == "100" && t.x == kLeft + 1600 && t.y == daily->y) energy = true;
      if (t.text == "1.5" && t.x == kLeft + 796 && t.y == daily->y - window->GetLineHeight())
        nutrientLine = true;
    }
    EXPECT_TRUE(energy);
    EXPECT_TRUE(nutrientLine);
  }
  {
    SCOPED_TRACE("Calorie Intake and Expenditure");
    Show(kMealReportIntake);
    const auto texts = Print();
    // Every energy column names its unit; a column every 200, further
    // where the title before needs more with an "M" after it (18 a letter):
    // "BMR (Calories)" 252 + 18, "Workouts (Calories)" 342 + 18, "Allowed
    // (Calories)" 324 + 18, "Meals (Calories)" 288 + 18.
    const std::pair<const char*, int> titles[] = {{"Date", 0},
                                                  {"BMR (Calories)", 200},
                                                  {"Workouts (Calories)", 470},
                                                  {"Allowed (Calories)", 830},
                                                  {"Meals (Calories)", 1172},
                                                  {"Net (Calories)", 1478}};
    for (const auto& [title, x] : titles) {
      const auto* t = Find(texts, title);
      ASSERT_NE(nullptr, t) << title;
      EXPECT_EQ(kLeft + x, t->x) << title;
    }
    const auto* day = Find(texts, "6/3/2026");
    ASSERT_NE(nullptr, day);
    EXPECT_EQ(kLeft, day->x);
  }
  {
    SCOPED_TRACE("Daily Nutrients");
    Show(kMealReportDailyNutrients);
    const auto texts = Print();
    EXPECT_EQ(kLeft, Find(texts, "Date")->x);
    const char* shortNames[] = {"Carbs", "Protein", "Fat"};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(kLeft + 200 + 150 * i, Find(texts, shortNames[i])->x);
    EXPECT_EQ(kLeft + 200, Find(texts, "10 g")->x);
  }
  {
    SCOPED_TRACE("Nutrient Summary");
    SetPlan(kPlanFoodPyramid, 2000, 0, 350.0f, 2, 1.0f);
    Show(kMealReportNutrientSummary);
    const auto texts = Print();
    const std::pair<const char*, int> titles[] = {{"Nutrient", 0}, {"Daily Avg", 300},
                                                  {"Required", 500}, {"Actual", 700}};
    for (const auto& [title, x] : titles) {
      const auto* t = Find(texts, title);
      ASSERT_NE(nullptr, t) << title;
      EXPECT_EQ(kLeft + x, t->x);
    }
    ASSERT_NE(nullptr, Find(texts, "10.0-"));
    EXPECT_EQ(kLeft + 300, Find(texts, "10.0-")->x);
    EXPECT_NE(nullptr, Find(texts, "1.5+"));
    EXPECT_EQ(kLeft + 500, Find(texts, "300")->x);
    EXPECT_EQ(kLeft + 700, Find(texts, "3%")->x);
  }
}

// Every printed line of "All Meals" (the titles, the nutrient titles, each
// row and its nutrient line) keeps its texts apart and on the page: no text
// reaches into the next one, whether the profile shows the three main
// nutrients (the step of 120 too short for "Protein") or all of them with
// wide amounts (the columns then closer together to stay on the paper).
TEST_F(MealReportTest, AllMealsPrintsNoTextIntoTheNextColumn) {
  const struct {
    const char* name;
    std::int32_t nutrients;
    float amount;  // of every nutrient in the day's one item
    int day;
    const char* lastTitle;
  } cases[] = {{"carbs, protein and fat", 7, 2.0f, 3, "Fat (g)"},
               // Twelve titles with their units run past the paper even a
               // space apart: the short names alone.
               {"every nutrient, wide amounts", 0x3FFF, 2345.6f, 4, "Sugars"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    g_currentProfile.PrefNutrients = c.nutrients;
    CMeal meal;
    meal.Date = Local(2026, 6, c.day, 8);
    StoreWithItems(db(), meal, 1, [&](CMealItem& item) {
      item.DBN_No = tinyfood::kCheddar;
      item.Serv_Qty = 1.0f;
      item.Calories = 100;
      float values[kMealNutrientCount];
      for (float& v : values) v = c.amount;
      SetNutrientValues(item.Nutrients, values);
    });
    Show(kMealReportAllMeals);
    const auto texts = Print();
    ASSERT_NE(nullptr, Find(texts, c.lastTitle));
    std::map<std::pair<int, int>, std::vector<const CRecordingPrintCanvas::Text*>> lines;
    for (const auto& t : texts) lines[{t.page, t.pageY}].push_back(&t);
    const int right = CRecordingPrintCanvas().GetDrawRect().right;
    for (auto& [at, line] : lines) {
      std::sort(line.begin(), line.end(), [](auto* a, auto* b) { return a->pageX < b->pageX; });
      for (std::size_t i = 0; i < line.size(); ++i) {
        // The recording canvas's letters: a fifth of the point size in tenths.
        const int end = line[i]->pageX + static_cast<int>(line[i]->text.size()) * line[i]->pointSize10 / 5;
        EXPECT_LE(end, right) << line[i]->text << " at " << line[i]->pageX;
        if (i + 1 < line.size()) {
          EXPECT_LT(end, line[i + 1]->pageX) << "\"" << line[i]->text << "\" into \"" << line[i + 1]->text << "\"";
        }
      }
    }
  }
}

TEST_F(MealReportTest, PrintsToAFileOnOnePage) {
  StoreMeal(Local(2026, 6, 3, 8), 0, 1, 1.0f, 150.0f);
  StoreMeal(Local(2026, 6, 4, 8), 1, 1);
  Show(kMealReportAllMeals);
  const wxString path = wxFileName(wxString::FromUTF8(home().Root()), "meals.ps").GetFullPath();
  const SFilePrint file = PrintThroughFilePrinter([&] { return view_->FilePrint(false); }, path, 1, 3);
  ASSERT_TRUE(file.printed);
  ASSERT_FALSE(file.text.empty()) << path;
  const wxString& text = file.text;
  EXPECT_EQ(1u, file.pages);
  EXPECT_NE(wxString::npos, text.find("Daily Total"));
  EXPECT_NE(wxString::npos, text.find("Extra Starch"));
}

// A month of meals printed through the file printer: several pages, each
// with the header and its own page number, every day's total printed once,
// and the last page closing on a day's total.
TEST_F(MealReportTest, AMonthPrintsOnSeveralPagesWithEveryDayOnce) {
  g_currentProfile.Name = "Ann";
  for (int day = 1; day <= 30; ++day)
    for (int type = 0; type < 3; ++type) StoreMeal(Local(2026, 6, day, 7 + 5 * type), type, 2);
  Show(kMealReportAllMeals);
  const std::string pdf =
      PrintThroughFilePrinterToPdf([&] { return view_->FilePrint(false); }, home().Root(), "meals");
  ASSERT_FALSE(pdf.empty());
  const int pages = PdfPageCount(pdf);
  ASSERT_GE(pages, 3);
  ASSERT_LT(pages, 40);
  int totals = 0;
  std::string last;
  for (int page = 1; page <= pages; ++page) {
    SCOPED_TRACE(page);
    const std::string text = PdfPageText(pdf, page);
    EXPECT_NE(std::string::npos, text.find("Halvetra - Ann")) << text.substr(0, 400);
    EXPECT_NE(std::string::npos, text.find("Page " + std::to_string(page)));
    for (std::size_t at = text.find("Daily Total"); at != std::string::npos; at = text.find("Daily Total", at + 1))
      ++totals;
    last = text;
  }
  EXPECT_EQ(30, totals);
  EXPECT_NE(std::string::npos, last.find("Daily Total"));
}
