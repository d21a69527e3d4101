// One figure, one text: a run, a strength workout and a gear entered in a
// diary, each figure read in every place that shows it (the Journal, the
// workout report and its totals, the charts, the printout, the CSV export,
// the workout editor and the gear manager), in metric and in English units,
// and compared with one expected text per figure and unit system. The
// expected texts are what a person reads off the entries: 240 m are 787 ft,
// 10 km are 6.2 mi, 5:00 per km is 8:03 per mi, 3 x 10 x 266 lb are
// 7,980 lb (3.62 t, 3.99 short tons), 18 C are 64 F (64.4) and -5 C 23 F.
// A figure of another kind joins as rows of the table. A health record and a
// meal are read the same way in their own table: the Journal, the Calendar,
// the Summary, the health list, the printout, the CSV export and the health
// editor.
#include <gtest/gtest.h>
#include <wx/statbmp.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "charts/ChartModel.h"
#include "controls/HtmlStatic.h"
#include "controls/EGridCtrl.h"
#include "controls/NumEdit.h"
#include "controls/MsgBox.h"
#include "controls/StaticEx.h"
#include "charts/gui/EnergyBreakdownCtrl.h"
#include "core/food/FoodFilter.h"
#include "core/profile/ProfileSettings.h"
#include "core/profile/GearUsage.h"
#include "core/records/Health.h"
#include "core/records/HealthBlobs.h"
#include "core/records/Meal.h"
#include "core/records/MealItem.h"
#include "core/records/Workout.h"
#include "core/records/WorkoutSet.h"
#include "core/text/NumberHelpers.h"
#include "core/text/Period.h"
#include "core/text/Units.h"
#include "core/text/ViewDescriptors.h"
#include "core/text/ViewHelpers.h"
#include "devices/CsvExportWriter.h"
#include "diet/foods/CustomFoodRecord.h"
#include "diet/foods/FoodDetails.h"
#include "diet/foods/NutritionLabel.h"
#include "diet/gui/DailyMealDlg.h"
#include "diet/gui/FoodBrowserDlg.h"
#include "diet/health/DailyHealthDlg.h"
#include "platform/gui/WxText.h"
#include "shell/dialogs/CalculatorsDlg.h"
#include "tests/core/FoodFixture.h"
#include "tests/core/StoredRows.h"
#include "tests/support/GuiPump.h"
#include "tests/support/TestInput.h"
#include "tests/views/RecordBodyFixture.h"
#include "views/chart/ChartHelper.h"
#include "views/chart/ChartKinds.h"
#include "views/chart/SummaryFigures.h"
#include "views/journal/JournalLayout.h"
#include "views/journal/JournalTexts.h"
#include "views/MealReport.h"
#include "views/report/HealthListRows.h"
#include "workouts/items/ActivitySummaryRows.h"
#include "workouts/items/CalendarMonth.h"
#include "workouts/editor/DailyWorkoutDlg.h"
#include "workouts/editor/WorkoutDetailsDlg.h"
#include "workouts/editor/WorkoutGeneralDlg.h"
#include "workouts/editor/WorkoutSetList.h"
#include "workouts/items/CalendarMonth.h"
#include "workouts/items/GearUsageText.h"
#include "workouts/items/WorkoutListRows.h"

namespace {

constexpr std::int16_t kRunningActivity = 4;
constexpr std::int16_t kStrengthActivity = 8;

// The field of a CSV line (no quoted commas in the lines read here).
std::string CsvFieldOf(const std::string& line, int index) {
  std::size_t from = 0;
  for (int i = 0; i < index; ++i) {
    from = line.find(',', from);
    if (from == std::string::npos) return "(no field " + std::to_string(index) + ")";
    ++from;
  }
  return line.substr(from, line.find_first_of(",\r\n", from) - from);
}

// What an energy breakdown shows of its figures: the header (energy, unit,
// points) and the shares of its legend, "Calories 193 | 1% 25% 74%".
std::string BreakdownFigures(const CEnergyBreakdownModel& model) {
  const SEnergyBreakdownPicture picture = model.LayoutPicture(
      320, 120, [](std::string_view text, bool) { return SChartPoint{7 * static_cast<int>(text.size()), 13}; });
  std::string text;
  const auto add = [&](std::string part) {
    while (!part.empty() && part.back() == ' ') part.pop_back();
    text += (text.empty() ? "" : " ") + part;
  };
  for (const SBreakdownText& header : picture.header) add(header.text);
  add("|");
  for (const SBreakdownText& legend : picture.legend)
    if (legend.color == kBreakdownShareColor) add(legend.text);
  return text;
}

}  // namespace

class FiguresTableTest : public RecordBodyTest {
 protected:
  void SetUp() override {
    RecordBodyTest::SetUp();
    g_currentProfile.PaceGraphUnit = -1;
    g_currentProfile.UseEmoticons = 0;
    g_currentProfile.Weight = 68;
    const CTime start(2026, 3, 1, 0, 0, 0);
    // A pair of shoes bought with 110.5 km on them, good for 800.
    SGEARDATA data;
    data.Start = static_cast<std::uint32_t>(start.GetTime());
    data.BaseAmount = 110.5f;
    data.Lifespan = 800;
    data.SetAmountUnit(kDistanceKm);  // typed in kilometres, as the gear editor stores them
    shoes_.Name = "Road shoes";
    shoes_.Name_Flags = kNameFlagInUse;
    shoes_.Blob = BLOBEX(data.Pack());
    ASSERT_TRUE(doc().AddNewTypedName(shoes_));

    // A run of 10 km in 50 minutes (5:00 per km) with 240 m of ascent in
    // those shoes.
    run_.Date = CTime(2026, 3, 14, 7, 0, 0);
    run_.Activity = kRunningActivity;
    run_.Duration = CTimeSpan(3000);
    run_.Distance = 10;
    run_.Distance_Unit = kDistanceKm;
    run_.Pace = 10000.0f / 3000.0f;
    run_.Pace_Unit = 5;
    run_.Ascent = 240;
    run_.Gear_ID_1 = static_cast<std::int16_t>(shoes_.Id);
    run_.SetTemperature(18);
    ASSERT_TRUE(db().AddWorkout(run_));
    // A run in February's cold, at -5 C.
    cold_.Date = CTime(2026, 2, 10, 7, 0, 0);
    cold_.Activity = kRunningActivity;
    cold_.Duration = CTimeSpan(1800);
    cold_.SetTemperature(-5);
    ASSERT_TRUE(db().AddWorkout(cold_));

    // Squats, 3 sets of 10 at 266 lb: 7,980 lb lifted.
    const WORD squat = AddName(kTypeExercise, "Squat");
    strength_.Date = CTime(2026, 3, 14, 18, 0, 0);
    strength_.Activity = kStrengthActivity;
    strength_.Workout_Data = 0x01;
    strength_.Duration = CTimeSpan(3600);
    strength_.Workout_Set_Count = 1;
    ASSERT_TRUE(db().AddWorkout(strength_));
    squats_.Date = strength_.Date;
    squats_.Set_Index = 0;
    squats_.ID = static_cast<std::int16_t>(squat);
    squats_.Sets = 3;
    squats_.Reps[0] = 10;
    squats_.Weights[0] = 266;
    squats_.Weight_Unit = 0;  // lb, as the exercise editor stores it
    ASSERT_TRUE(db().AddWorkoutSet(squats_));
  }
  void TearDown() override {
    CloseEditor();
    RecordBodyTest::TearDown();
  }

  // The Journal's line of the run (or another workout) that begins with `label`.
  std::string JournalLine(const std::string& label) { return JournalLineOf(run_, label); }
  std::string JournalLineOf(const CWorkout& workout, const std::string& label) {
    CRecordingTreeSink tree;
    AddWorkoutToTree(doc(), tree, workout, false);
    for (const std::string& line : tree.Lines(1))
      if (line.rfind(label, 0) == 0) return line;
    return "(no line " + label + ")";
  }
  // The report's cell of the run (row, column, line).
  std::string ReportCell(int column) {
    SWorkoutRow row;
    row.workout = run_;
    FillWorkoutRowNames(doc(), row, "");
    return GetWorkoutCellText(doc(), row, column, "cal").line2;
  }
  // The report's weather cell's first line: the temperature.
  std::string ReportTemperature(const CWorkout& workout) {
    SWorkoutRow row;
    row.workout = workout;
    FillWorkoutRowNames(doc(), row, "");
    return GetWorkoutCellText(doc(), row, 4, "cal").line1;
  }
  std::string ReportTotal() {
    SWorkoutTotals totals;
    totals.Add(run_);
    totals.Add(strength_);
    return GetWorkoutTotalsText(totals, 3, "cal").line1;
  }
  // The printed run's (or another workout's) text right of a label, on the
  // label's line.
  std::string PrintedAfter(const std::string& label) { return PrintedAfterOf(run_, label); }
  std::string PrintedAfterOf(const CWorkout& workout, const std::string& label) {
    NewCanvas();
    CWorkoutPrintHelper helper(&doc());
    helper.PrintRecord(workout);
    for (const auto* at : All(label)) {
      const Cells cells = Row(at->pageY, at->page);
      for (std::size_t i = 0; i + 1 < cells.size(); ++i)
        if (cells[i].second == label && cells[i].first == at->pageX) return cells[i + 1].second;
    }
    return "(not printed: " + label + ")";
  }
  std::string PrintedSetWeight() {
    NewCanvas();
    CWorkoutPrintHelper helper(&doc());
    helper.PrintRecordWithDetails(strength_, {squats_});
    for (const auto& t : canvas().texts)
      if (t.text.find("266") == 0) return t.text;
    return "(no weight printed)";
  }
  // Chart kind `kind` over [from, to], and its buckets' ranges when asked.
  bool BuildChartOver(int kind, const CTime& from, const CTime& to, CChartModel& chart,
                      std::vector<std::pair<CTime, CTime>>* buckets = nullptr) {
    SChartDecor decor;
    CPeriod period;
    period.type = kPeriodCustom;
    period.from = from;
    period.to = to;
    CChartHelper helper(&doc(), &chart, period, nullptr);
    SCHARTINFO info;
    info.nChart = kind;
    const bool built = BuildChartKind(helper, info, nullptr, decor, {});
    if (buckets) *buckets = helper.GetBucketRanges();
    return built;
  }
  // The title of a chart kind over March 2026.
  std::string ChartTitle(int kind) {
    CChartModel chart;
    if (!BuildChartOver(kind, CTime(2026, 3, 1, 0, 0, 0), CTime(2026, 3, 31, 23, 59, 59), chart))
      return "(empty chart)";
    return chart.m_title.m_label.GetText();
  }
  // The points of a chart kind over the month of `day`, to whole numbers.
  std::string ChartPoints(int kind, const CTime& day) {
    CChartModel chart;
    const CTime from(day.GetYear(), day.GetMonth(), 1, 0, 0, 0);
    const CTime to(day.GetYear(), day.GetMonth(), day.GetMonth() == 2 ? 28 : 31, 23, 59, 59);
    if (!BuildChartOver(kind, from, to, chart) || chart.m_series.IsEmpty()) return "(empty chart)";
    std::string points;
    const CDataPointColl& values = chart.m_series[0].m_points;
    for (int i = 0; i < values.GetSize(); ++i)
      if (!values[i].IsMissing())
        points += (points.empty() ? "" : " ") + std::to_string(RoundToInt(values[i].m_value));
    return points;
  }

  // A health record of the current profile weighing `kg`, typed in kg.
  static CHealth Weighing(const CTime& when, float kg) {
    CHealth health;
    health.Reset();
    health.ProfileId = static_cast<std::int16_t>(g_currentProfile.Id);
    health.Date = when;
    health.Weight = kg;
    health.SetEnteredWeight(kg, TRUE);
    return health;
  }

  // An energy figure read in each place in kcal, in kJ and in kcal again
  // (a switch changes no stored value).
  struct SEnergyRow {
    std::string place;
    std::string kcal, kj;
    std::function<std::string()> read;
  };
  void ExpectInEnergyUnits(const std::string& figure, const std::vector<SEnergyRow>& rows) {
    for (const int unit : {0, 1, 0}) {
      g_currentProfile.EnergyUnit = unit;
      for (const SEnergyRow& row : rows) {
        SCOPED_TRACE(figure + " in the " + row.place + (unit ? ", kJ" : ", kcal"));
        EXPECT_EQ(unit ? row.kj : row.kcal, row.read());
      }
    }
  }
  std::string CsvRunField(int index) {
    CExportWriter writer(&doc());
    writer.WriteWorkoutLine(run_, false);
    return CsvFieldOf(writer.m_strOutput, index);
  }
  // The manager's cells of the shoes, as of the day after the run.
  SGearRowTexts ManagerCells() {
    float usage = 0;
    EXPECT_TRUE(ComputeGearUsage(db(), usage, shoes_, CTime(2026, 3, 15, 0, 0, 0)));
    return MakeGearRowTexts(shoes_, usage);
  }

  // The run's editor, opened once for every check of one unit system.
  void OpenEditor() {
    CloseEditor();
    editor_ = new CDailyWorkoutDlg(run_, nullptr, &doc());
    editor_->Show();
    coldEditor_ = new CDailyWorkoutDlg(cold_, nullptr, &doc());
    coldEditor_->Show();
    PumpIdle();
  }
  void CloseEditor() {
    for (CDailyWorkoutDlg** editor : {&editor_, &coldEditor_}) {
      if (*editor) (*editor)->Destroy();
      *editor = nullptr;
    }
    wxYield();
  }
  std::string EditorAscent() {
    const CWorkoutGeneralDlg& page = *editor_->GetGeneralPage();
    return FromWx(page.m_wndAscent->GetValue()) + " " + FromWx(page.m_wndAscentUnit->GetLabel());
  }
  static std::string EditorTemperature(const CDailyWorkoutDlg* editor) {
    const CWorkoutGeneralDlg& page = *editor->GetGeneralPage();
    return FromWx(page.m_wndTemperature->GetValue()) + " " + FromWx(page.m_wndTemperatureUnit->GetLabel());
  }
  std::string EditorGearLine() { return FromWx(editor_->GetDetailsPage()->GetGearUsage(0)->GetLabel()); }

  CTypedName shoes_{kTypeGear};
  CWorkout run_, strength_, cold_;
  CWorkoutSet squats_;
  CDailyWorkoutDlg* editor_ = nullptr;
  CDailyWorkoutDlg* coldEditor_ = nullptr;
};

TEST_F(FiguresTableTest, EachFigureReadsAlikeEverywhereInBothUnitSystems) {
  struct SRow {
    const char* figure;
    const char* place;
    std::string metric, english;
    std::function<std::string()> read;
  };
  const std::string used = "<font color=\"#000080\">Current: ";
  const std::string left = "</font><br><font color=\"green\">Remaining: ";
  const std::vector<SRow> rows = {
      {"ascent", "Journal", "Ascent: 240 m", "Ascent: 787 ft", [&] { return JournalLine("Ascent: "); }},
      {"distance, pace, ascent", "workout report", "10 km, 5:00 /km, 240 m", "6.2 mi, 8:03 /mi, 787 ft",
       [&] { return ReportCell(3); }},
      {"ascent", "printout", "240 m", "787 ft", [&] { return PrintedAfter("Ascent:"); }},
      {"ascent", "workout editor", "240 m", "787 ft", [&] { return EditorAscent(); }},
      {"total ascent", "Ascent chart", "Total: 240 m", "Total: 787 ft", [&] { return ChartTitle(18); }},
      {"ascent", "CSV export", "240", "787", [&] { return CsvRunField(13); }},
      // A workout keeps the unit it was entered in and reads in the
      // profile's, as its total does.
      {"distance", "Journal", "Distance: 10 km", "Distance: 6.2 mi", [&] { return JournalLine("Distance: "); }},
      {"distance", "printout", "10 km", "6.2 mi", [&] { return PrintedAfter("Distance:"); }},
      {"distance", "Calendar", "10 km", "6.2 mi", [&] { return GetCalendarWorkoutText(run_, kCalShowDistance); }},
      {"distance", "activity list", "10 km", "6.2 mi", [&] { return FormatWorkoutDistance(run_); }},
      {"distance", "CSV export", "\"10.0\"", "\"6.2\"", [&] { return CsvRunField(9); }},
      {"distance unit", "CSV export", "km", "mi", [&] { return CsvRunField(10); }},
      {"pace", "Journal", "Pace: 5:00 /km", "Pace: 8:03 /mi", [&] { return JournalLine("Pace: "); }},
      {"pace", "printout", "5:00 per km", "8:03 per mi", [&] { return PrintedAfter("Pace:"); }},
      {"pace", "CSV export", "\"5:00\"", "\"8:03\"", [&] { return CsvRunField(11); }},
      {"pace unit", "CSV export", "per km", "per mi", [&] { return CsvRunField(12); }},
      {"total distance", "workout report", "10 km", "6.2 mi", [&] { return ReportTotal(); }},
      {"total distance", "Distance chart", "Total: 10 km", "Total: 6.2 mi", [&] { return ChartTitle(11); }},
      // The set's own unit, whatever the profile's.
      {"set weight", "exercise list", "266 lb", "266 lb", [&] { return FormatSetWeights(squats_); }},
      {"set weight", "printout", "266 lb", "266 lb", [&] { return PrintedSetWeight(); }},
      {"weight lifted", "Weight Lifted chart", "Total: 3.62 Tons", "Total: 3.99 Tons",
       [&] { return ChartTitle(16); }},
      // 110.5 km before the run and its 10 km, of a life of 800 km; in
      // English units 74.9 mi of 497.1 mi.
      {"gear usage", "workout editor", used + "120.5 km" + left + "679.5 km</font>",
       used + "74.9 mi" + left + "422.2 mi</font>", [&] { return EditorGearLine(); }},
      {"gear usage", "gear manager", "120.5 km", "74.9 mi", [&] { return ManagerCells().current; }},
      {"gear left", "gear manager", "679.5 km", "422.2 mi", [&] { return ManagerCells().remaining; }},
      // Stored in degrees Celsius, shown in the profile's unit.
      {"temperature", "Journal", "Temp: 18 \u00B0C", "Temp: 64 \u00B0F", [&] { return JournalLine("Temp: "); }},
      {"temperature", "workout report", "18 \u00B0C", "64 \u00B0F", [&] { return ReportTemperature(run_); }},
      {"temperature", "printout", "18 \u00B0C", "64 \u00B0F", [&] { return PrintedAfter("Weather:"); }},
      {"temperature", "workout editor", "18 \u00B0C", "64 \u00B0F", [&] { return EditorTemperature(editor_); }},
      {"temperature", "Temperature chart", "18", "64", [&] { return ChartPoints(19, run_.Date); }},
      {"cold", "Journal", "Temp: -5 \u00B0C", "Temp: 23 \u00B0F", [&] { return JournalLineOf(cold_, "Temp: "); }},
      {"cold", "workout report", "-5 \u00B0C", "23 \u00B0F", [&] { return ReportTemperature(cold_); }},
      {"cold", "printout", "-5 \u00B0C", "23 \u00B0F", [&] { return PrintedAfterOf(cold_, "Weather:"); }},
      {"cold", "workout editor", "-5 \u00B0C", "23 \u00B0F", [&] { return EditorTemperature(coldEditor_); }},
      {"cold", "Temperature chart", "-5", "23", [&] { return ChartPoints(19, cold_.Date); }},
  };
  // Metric, English, and metric again: a switch changes no stored value.
  for (const int units : {1, 0, 1}) {
    g_currentProfile.PrefUnits = units;
    OpenEditor();
    for (const SRow& row : rows) {
      SCOPED_TRACE(std::string(row.figure) + " in the " + row.place + (units ? ", metric" : ", English"));
      EXPECT_EQ(units ? row.metric : row.english, row.read());
    }
    CloseEditor();
  }
}

// A health record (70 kg typed in kg, 120/80 mmHg, cholesterol 190 mg/dL,
// potassium 4.2 mmol/L and a marker of the user's own, which has no unit)
// and a meal of 520 cal, each figure read in every place that shows it. By
// hand: 70 kg are 154.32 lb, 154.3 to the tenth the CSV and the editor's
// field keep, 154 whole.
// Markers and blood pressure have one unit in either unit system.
TEST_F(FiguresTableTest, HealthAndMealFiguresReadAlikeEverywhere) {
  g_currentProfile.Use1DecWithBodyWeight = 0;
  g_currentProfile.ShowBMI = 0;
  g_currentProfile.ShowBpClass = 0;
  g_currentProfile.PrefMarkers = (1 << 1) | (1 << 10);  // cholesterol and potassium tracked
  const WORD vitaminD = AddName(kTypeBloodMarker, "Vitamin D");
  CHealth health = Weighing(CTime(2026, 3, 14, 8, 0, 0), 70);
  health.BP_Systolic = 120;
  health.BP_Diastolic = 80;
  EnsureBlobFixedPart(health.Blood_Markers, kBloodMarkersFixedSize);
  WriteBuiltinMarker(health.Blood_Markers, 1, 190);    // Cholesterol
  WriteBuiltinMarker(health.Blood_Markers, 10, 4.2f);  // Potassium
  WriteUserMarkers(health.Blood_Markers, {{vitaminD, 30}});
  // A waist of 74 cm: 29.134 in, kept to the hundredth, 29.13.
  ASSERT_TRUE(WriteBodyMeasurementIn(health.Body_Measurements, 5, 74.0f, true));
  ASSERT_TRUE(db().StampAndAddHealth(health));
  CMeal meal;
  meal.Date = CTime(2026, 3, 14, 12, 0, 0);
  meal.Type = 1;
  StoreWithItems(db(), meal, 1, [](CMealItem& item) {
    item.Calories = 520;
    item.DBN_No = 5;
  });
  CMealItem item;
  ASSERT_TRUE(doc().m_MealItemRS.FindMealItemsOnDate(meal.Date, item));
  doc().m_MealItemRS.Close();

  const auto lineOf = [](const std::vector<std::string>& lines, const std::string& label) {
    for (const std::string& line : lines)
      if (line.rfind(label, 0) == 0) return line;
    return "(no line " + label + ")";
  };
  const auto journal = [&](const std::string& label) {
    CRecordingTreeSink tree;
    AddHealthToTree(doc(), tree, health, false);
    return lineOf(tree.Lines(1), label);
  };
  const auto journalMeal = [&] {
    CRecordingTreeSink tree;
    SJournalDayTotals totals;
    meal.InvalidateTotals();
    AddMealToTree(doc(), tree, meal, true, totals);
    return lineOf(tree.Lines(1), "520");
  };
  const auto listCell = [&](int column) { return GetHealthCellText(doc(), health, column).line1; };
  const auto printed = [&](const std::string& label) {
    NewCanvas();
    CHealthPrintHelper(&doc()).PrintRecord(health);
    for (const auto* at : All(label)) {
      const Cells cells = Row(at->pageY, at->page);
      for (std::size_t i = 0; i + 1 < cells.size(); ++i)
        if (cells[i].second == label && cells[i].first == at->pageX) return cells[i + 1].second;
    }
    return "(not printed: " + label + ")";
  };
  const auto csv = [&](int index) {
    CExportWriter writer(&doc());
    writer.WriteHealthLine(health);
    return CsvFieldOf(writer.m_strOutput, index);
  };
  const auto csvMeal = [&] {
    CExportWriter writer(&doc());
    writer.WriteMealItemLine(item);
    return CsvFieldOf(writer.m_strOutput, 4);
  };
  // The day of the Calendar's month that holds the records.
  const auto calendar = [&](const std::function<std::string(const SCALENDARDAY&)>& read) {
    CCalendarMonth month;
    month.Load(doc(), health.Date);
    std::string text = "(no day)";
    for (int i = 0; i < kCalendarDays; ++i) {
      if (month.Day(i).nDay == 14 && month.Day(i).fWeight != 0.0f) text = read(month.Day(i));
      CCalendarMonth::FreeDayItems(month.Day(i));
    }
    return text;
  };
  const auto summaryMeals = [&] {
    std::vector<CMeal> meals{meal};
    return std::to_string(CalcDailyEnergySummary(GetMealEnergies(meals, 0), {}, 0).meals);
  };
  CDailyHealthDlg* editor = nullptr;
  const auto markerCell = [&](const std::string& name) {
    CEGridCtrl* grid = editor->m_Details.m_wndMarkers;
    for (int row = 0; row < grid->GetItemCount(); ++row)
      if (grid->GetItemText(row, 0) == name) {
        const std::string unit = grid->GetCellText(row, 2);
        return grid->GetCellText(row, 1) + (unit.empty() ? "" : " " + unit);
      }
    return "(no row " + name + ")";
  };
  const auto editorWeight = [&] {
    const CHealthGeneralDlg& g = editor->m_General;
    return FromWx(g.m_wndWeight->GetValue()) + " " + FromWx(g.m_wndWeightUnit->GetLabel());
  };
  const auto editorPressure = [&] {
    const CHealthGeneralDlg& g = editor->m_General;
    return FromWx(g.m_wndSystolic->GetValue()) + "/" + FromWx(g.m_wndDiastolic->GetValue());
  };

  struct SRow {
    const char* figure;
    const char* place;
    std::string metric, english;
    std::function<std::string()> read;
  };
  const std::vector<SRow> rows = {
      {"weight", "Journal", "Weight: 70 kg", "Weight: 154 lb", [&] { return journal("Weight: "); }},
      {"weight", "health list", "70 kg", "154 lb", [&] { return listCell(kHealthColumnWeight); }},
      {"weight", "printout", "70 kg", "154 lb", [&] { return printed("Weight:"); }},
      {"weight", "CSV export", "\"70\"", "\"154.3\"", [&] { return csv(4); }},
      // The field to type in keeps the tenth, as the CSV does.
      {"weight", "health editor", "70 kg", "154.3 lb", [&] { return editorWeight(); }},
      {"weight", "Calendar", "70 kg", "154 lb",
       [&] { return calendar([](const SCALENDARDAY& day) { return FormatBodyWeight(day.fWeight); }); }},
      {"blood pressure", "Journal", "BP: 120/80 mmHg", "BP: 120/80 mmHg", [&] { return journal("BP: "); }},
      {"blood pressure", "health list", "BP: 120/80 mmHg", "BP: 120/80 mmHg",
       [&] { return listCell(kHealthColumnHR); }},
      {"blood pressure", "printout", "120/80 mmHg", "120/80 mmHg", [&] { return printed("Blood pressure:"); }},
      {"blood pressure", "CSV export", "120/80", "120/80", [&] { return csv(7) + "/" + csv(8); }},
      {"blood pressure", "health editor", "120/80", "120/80", [&] { return editorPressure(); }},
      {"cholesterol", "Journal", "Cholesterol: 190 mg/dL", "Cholesterol: 190 mg/dL",
       [&] { return journal("Cholesterol: "); }},
      {"cholesterol", "printout", "190 mg/dL", "190 mg/dL", [&] { return printed("Cholesterol:"); }},
      {"cholesterol", "health editor", "190 mg/dL", "190 mg/dL", [&] { return markerCell("Cholesterol"); }},
      {"potassium", "Journal", "Potassium: 4.2 mmol/L", "Potassium: 4.2 mmol/L",
       [&] { return journal("Potassium: "); }},
      {"potassium", "printout", "4.2 mmol/L", "4.2 mmol/L", [&] { return printed("Potassium:"); }},
      {"potassium", "health editor", "4.2 mmol/L", "4.2 mmol/L", [&] { return markerCell("Potassium"); }},
      {"waist", "Journal", "Waist: 74 cm", "Waist: 29.13 in", [&] { return journal("Waist: "); }},
      {"waist", "printout", "74 cm", "29.13 in", [&] { return printed("Waist:"); }},
      {"waist", "health editor", "74", "29.13",
       [&] { return editor->m_Details.m_wndMeasures->GetCellText(5, 1); }},
      {"own marker", "Journal", "Vitamin D: 30", "Vitamin D: 30", [&] { return journal("Vitamin D: "); }},
      {"own marker", "printout", "30", "30", [&] { return printed("Vitamin D:"); }},
      {"own marker", "health editor", "30", "30", [&] { return markerCell("Vitamin D"); }},
      {"markers", "CSV export", "\"Vitamin D:30;Cholesterol:190 mg/dL;Potassium:4.2 mmol/L\"",
       "\"Vitamin D:30;Cholesterol:190 mg/dL;Potassium:4.2 mmol/L\"", [&] { return csv(9); }},
      {"markers", "Calendar", "marked", "marked",
       [&] { return calendar([](const SCALENDARDAY& day) { return day.bMarkers ? "marked" : "not marked"; }); }},
      {"markers", "health list", "marked", "marked",
       [&] { return GetHealthCellText(doc(), health, kHealthColumnDate).markers ? "marked" : "not marked"; }},
      {"meal energy", "Journal", "520 cal", "520 cal", [&] { return journalMeal(); }},
      {"meal energy", "Calendar", "520", "520",
       [&] { return calendar([](const SCALENDARDAY& day) { return std::to_string(day.nMealEnergy); }); }},
      {"meal energy", "Summary", "520", "520", [&] { return summaryMeals(); }},
      {"meal energy", "CSV export", "520", "520", [&] { return csvMeal(); }},
  };
  // Metric, English, and metric again: a switch changes no stored value.
  for (const int units : {1, 0, 1}) {
    g_currentProfile.PrefUnits = units;
    editor = new CDailyHealthDlg(health, nullptr, &doc());
    editor->Show();
    PumpIdle();
    for (const SRow& row : rows) {
      SCOPED_TRACE(std::string(row.figure) + " in the " + row.place + (units ? ", metric" : ", English"));
      EXPECT_EQ(units ? row.metric : row.english, row.read());
    }
    editor->Destroy();
    wxYield();
  }
}

// A weight typed into the health editor and stored by its OK, read as a BMI
// in every place that shows one: the editor's figure and class icon as the
// digits are typed, the Journal's line, the record's printout, the
// calculators' text and the BMI chart's point of the day, in metric and in
// English units. Worked out by
// hand at 178 cm (3.1684 m2): 83.6 kg give 26.386 and 79.1 kg 24.965;
// 184.3 lb are 83.598 kg, 26.385, and 174.4 lb are 79.108 kg, 24.968. Each
// shows as 26.4 or 25.0 (25 where a place drops a zero tenth), and 25.0 is
// overweight everywhere.
TEST_F(FiguresTableTest, BmiReadsAlikeEverywhereInBothUnitSystems) {
  g_currentProfile.Gender = 1;
  g_currentProfile.Height = 178;
  g_currentProfile.Year = 1980;
  g_currentProfile.ShowBMI = 1;
  g_currentProfile.Use1DecWithBodyWeight = 1;
  const struct {
    int units;
    const char* typed;
    const char* editor;      // the figure beside the weight
    const char* icon;        // its class: 360 overweight
    const char* journal;     // the end of the weight line
    const char* calculators; // between <b> and </b>
    double chart;
  } cases[] = {
      {1, "83.6", "26.4", "icon 360", " - BMI: 26.4 (overweight)", "26.4 (Overweight)", 26.4},
      {1, "79.1", "25", "icon 360", " - BMI: 25 (overweight)", "25.0 (Overweight)", 25.0},
      {0, "184.3", "26.4", "icon 360", " - BMI: 26.4 (overweight)", "26.4 (Overweight)", 26.4},
      {0, "174.4", "25", "icon 360", " - BMI: 25 (overweight)", "25.0 (Overweight)", 25.0},
  };
  int day = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + (c.units ? " kg" : " lb"));
    g_currentProfile.PrefUnits = c.units;
    // Each record a day after the last: the calculators take the latest.
    const CTime when(2026, 4, day++, 8, 0, 0);
    auto* editor = new CDailyHealthDlg(when, nullptr, &doc());
    editor->Show();
    ASSERT_TRUE(PumpShown(editor));
    editor->Raise();
    CHealthGeneralDlg& g = editor->m_General;
    g.m_wndWeight->SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == g.m_wndWeight; }));
    CTestInput input;
    input.Char('A', wxMOD_CONTROL);
    ASSERT_TRUE(input.Text(c.typed));
    PumpIdle();
    EXPECT_EQ(c.typed, FromWx(g.m_wndWeight->GetValue()));
    EXPECT_EQ(c.editor, FromWx(g.m_wndBmiValue->GetLabel()));
    EXPECT_EQ(c.icon, FromWx(g.m_wndBmiIcon->GetName()));
    editor->OnOK();
    EXPECT_EQ(IDOK, editor->GetResult());
    editor->Destroy();
    wxYield();

    CHealth stored;
    ASSERT_TRUE(doc().m_HealthRS.FindHealthAtTime(when, stored));
    doc().m_HealthRS.Close();
    CRecordingTreeSink tree;
    AddHealthToTree(doc(), tree, stored, false);
    const std::string weightLine = tree.Lines(1).at(0);
    const std::size_t at = weightLine.find(" - BMI: ");
    EXPECT_EQ(c.journal, at == std::string::npos ? weightLine : weightLine.substr(at));

    NewCanvas();
    CHealthPrintHelper(&doc()).PrintRecord(stored);
    std::string printed = "(not printed)";
    for (const auto* label : All("BMI:")) {
      const Cells cells = Row(label->pageY, label->page);
      for (std::size_t i = 0; i + 1 < cells.size(); ++i)
        if (cells[i].second == "BMI:") printed = cells[i + 1].second;
    }
    EXPECT_EQ(c.editor, printed);

    auto* calculators = new CCalculatorsDlg(&doc(), nullptr);
    calculators->Show();
    EXPECT_EQ(std::string("Based on your weight and height, your BMI is <b>") + c.calculators + "</b>.",
              FromWx(calculators->m_wndBmiResult->GetLabel()));
    calculators->Destroy();
    wxYield();

    CChartModel chart;
    SChartDecor decor;
    CPeriod period;
    period.type = kPeriodCustom;
    period.from = CTime(when.GetYear(), when.GetMonth(), when.GetDay(), 0, 0, 0);
    period.to = CTime(when.GetYear(), when.GetMonth(), when.GetDay(), 23, 59, 59);
    CChartHelper helper(&doc(), &chart, period, nullptr);
    SCHARTINFO info;
    info.nChart = 28;  // BMI
    ASSERT_TRUE(BuildChartKind(helper, info, nullptr, decor, {}));
    ASSERT_FALSE(chart.m_series.IsEmpty());
    std::vector<double> points;
    const CDataPointColl& values = chart.m_series[0].m_points;
    for (int i = 0; i < values.GetSize(); ++i)
      if (!values[i].IsMissing()) points.push_back(values[i].m_value);
    ASSERT_EQ(1u, points.size());
    EXPECT_NEAR(c.chart, points[0], 1e-4);
  }
}

// A day of two meals of 1.5 starch servings each, its energy read in every
// place that shows a day's meals: the Journal's band, the Calendar's day, the
// meals report's daily total, the CSV export's daily total, the Calories
// chart's bar of the day and the Summary. By hand: a serving is 90.2769 kcal,
// a meal 135.415 (135 on its own line) and the day 270.831, 271; in kJ a
// meal is 566.578 (567) and the day 1133.156, 1133, where the meals' own
// figures would add up to 270 and 1134.
TEST_F(FiguresTableTest, DayMealEnergyReadsAlikeEverywhere) {
  g_currentProfile.UsePoints = 0;
  const CTime day(2026, 3, 20, 0, 0, 0);
  for (const int hour : {8, 13}) {
    CMeal meal;
    meal.Date = CTime(2026, 3, 20, hour, 0, 0);
    meal.Type = 0;
    meal.Starch = 1.5f;
    StoreWithItems(db(), meal, 0);
  }
  const auto journalBand = [&] {
    CRecordingTreeSink meals, workouts, health;
    SJournalDay journal;
    ReadJournalDay(doc(), day, true, meals, workouts, health, journal);
    return GetMealsBandEnergy(journal.totals.dayMealEnergy, false, 0);
  };
  const auto calendar = [&] {
    CCalendarMonth month;
    month.Load(doc(), day);
    std::string text = "(no day)";
    for (int i = 0; i < kCalendarDays; ++i) {
      if (month.Day(i).nDay == 20 && month.Day(i).nMealEnergy != 0) text = std::to_string(month.Day(i).nMealEnergy);
      CCalendarMonth::FreeDayItems(month.Day(i));
    }
    return text;
  };
  const auto report = [&] {
    for (const SMealReportDay& rows : BuildMealReport(db(), kMealReportAllMeals, day, CTime(2026, 3, 20, 23, 59, 59)))
      for (const SMealReportRow& row : rows)
        if (row.cells.size() > 4 && row.cells[1] == "Daily Total") return row.cells[4];
    return std::string("(no daily total)");
  };
  const auto csv = [&] {
    CExportWriter writer(&doc());
    writer.WriteMealsSection(day, CTime(2026, 3, 20, 23, 59, 59));
    const std::size_t at = writer.m_strOutput.find(",Daily Total,");
    return at == std::string::npos ? std::string("(no daily total)") : CsvFieldOf(writer.m_strOutput.substr(at), 4);
  };
  const auto chartBar = [&] {
    CChartModel chart;  // Energy Intake and Expenditure
    if (!BuildChartOver(0, CTime(2026, 3, 1, 0, 0, 0), CTime(2026, 3, 31, 23, 59, 59), chart) ||
        chart.m_series.IsEmpty())
      return std::string("(no chart)");
    std::string bars;
    const CDataPointColl& consumed = chart.m_series[0].m_points;
    for (int i = 0; i < consumed.GetSize(); ++i)
      if (!consumed[i].IsMissing()) bars += (bars.empty() ? "" : " ") + std::to_string(RoundFloatToInt(static_cast<float>(consumed[i].m_value)));
    return bars;
  };
  const auto summary = [&] {
    std::vector<CMeal> meals;
    CMeal meal;
    for (BOOL ok = doc().m_MealRS.FindFirstMealFromDay(day, meal); ok; ok = doc().m_MealRS.ReadMealByDateNext(meal))
      meals.push_back(meal);
    doc().m_MealRS.Close();
    return std::to_string(CalcDailyEnergySummary(GetMealEnergies(meals, g_currentProfile.EnergyUnit), {}, 0).meals);
  };

  ExpectInEnergyUnits("the day's meals", {
      {"Journal", "+271 Calories", "+1133 kJ", journalBand},
      {"Calendar", "271", "1133", calendar},
      {"meals report", "271", "1133", report},
      {"CSV export", "271", "1133", csv},
      {"Calories chart", "271", "1133", chartBar},
      {"Summary", "271", "1133", summary},
  });
}

// A day's energy need read in every place that shows it: the Journal's band,
// the meals report's "Calorie Intake and Expenditure" and the Calories
// chart's "Burnt" bar of a day without workouts. A man of 180 cm born in
// 1985, light activity (x 1.2) in his profile, 80 kg, weighed on 10 March
// 2026 with an active day's level (x 1.5) that holds from then on. By hand
// (Harris-Benedict, 66.5 + 13.75 x 80 + 5.003 x 180 - 6.775 x age): on 12
// March 2026, aged 41, 1789.265 x 1.5 = 2683.9, 2684 kcal (7486.285 kJ x
// 1.5 = 11229); on 30 December 2025, aged 40, 1796.04 x 1.2 = 2155.2, 2155
// kcal (7514.631 x 1.2 = 9018 kJ).
TEST_F(FiguresTableTest, DayEnergyNeedReadsAlikeEverywhere) {
  g_currentProfile.Gender = 1;
  g_currentProfile.Height = 180;
  g_currentProfile.Year = 1985;
  g_currentProfile.Weight = 80;
  g_currentProfile.ActivityLevel = 0;
  g_currentProfile.BMRAdjustment = 0;
  CHealth weighing = Weighing(CTime(2026, 3, 10, 8, 0, 0), 80);
  weighing.Activity_Level = 2;
  ASSERT_TRUE(db().StampAndAddHealth(weighing));
  // A meal on each day, so that the report lists it and the diary has begun.
  for (const CTime& when : {CTime(2025, 12, 30, 12, 0, 0), CTime(2026, 3, 12, 12, 0, 0)}) {
    CMeal meal;
    meal.Date = when;
    meal.Type = 1;
    meal.Starch = 1;
    StoreWithItems(db(), meal, 0);
  }

  const auto journalBand = [&](const CTime& day) {
    CRecordingTreeSink meals, workouts, health;
    SJournalDay journal;
    ReadJournalDay(doc(), day, true, meals, workouts, health, journal);
    return GetHealthBandEnergy(journal.totals.dayNeed, g_currentProfile.HasBodyData() != 0);
  };
  const auto intakeReport = [&](const CTime& day) {
    const CTime end(day.GetYear(), day.GetMonth(), day.GetDay(), 23, 59, 59);
    for (const SMealReportDay& rows : BuildMealReport(db(), kMealReportIntake, day, end))
      for (const SMealReportRow& row : rows)
        if (row.cells.size() > 1) return row.cells[1];
    return std::string("(no row)");
  };
  const auto burntBar = [&](const CTime& day) {
    // The day's bar: a week charts a bar a day.
    CChartModel chart;  // Energy Intake and Expenditure
    std::vector<std::pair<CTime, CTime>> buckets;
    if (!BuildChartOver(0, TimeMinusDays(day, 3), TimeMinusDays(day, -3) + CTimeSpan(86399), chart, &buckets) ||
        chart.m_series.GetSize() < 2)
      return std::string("(no chart)");
    const CDataPointColl& burnt = chart.m_series[1].m_points;
    for (std::size_t i = 0; i < buckets.size() && static_cast<int>(i) < burnt.GetSize(); ++i) {
      if (buckets[i].first != day || buckets[i].second != TimeMinusDays(day, -1)) continue;
      const CDataPoint& bar = burnt[static_cast<int>(i)];
      return bar.IsMissing() ? std::string("(no bar)") : std::to_string(RoundFloatToInt(static_cast<float>(bar.m_value)));
    }
    return "(no bar of the day among " + std::to_string(buckets.size()) + ")";
  };

  const CTime carried(2026, 3, 12, 0, 0, 0), lastYear(2025, 12, 30, 0, 0, 0);
  ExpectInEnergyUnits("the day's need", {
      {"Journal on 12 March", "BMR: -2684 Calories", "BMR: -11229 kJ", [&] { return journalBand(carried); }},
      {"meals report on 12 March", "2684", "11229", [&] { return intakeReport(carried); }},
      {"Calories chart on 12 March", "2684", "11229", [&] { return burntBar(carried); }},
      {"Journal on 30 December", "BMR: -2155 Calories", "BMR: -9018 kJ", [&] { return journalBand(lastYear); }},
      {"meals report on 30 December", "2155", "9018", [&] { return intakeReport(lastYear); }},
      {"Calories chart on 30 December", "2155", "9018", [&] { return burntBar(lastYear); }},
  });
}

// A period's workout energy read where a total of it shows: the workout
// report's totals row and the Summary's activity list. Three workouts of
// 5000, 5000 and 5769 kcal: by hand 15769 x 4.184 = 65977.496, 65977 kJ (a
// single-precision product reads 65977.5 and rounds to 65978).
TEST_F(FiguresTableTest, WorkoutEnergyTotalsReadAlikeInKilojoules) {
  std::vector<CWorkout> workouts;
  for (const auto& [day, kcal] : {std::pair{20, 5000}, std::pair{21, 5000}, std::pair{22, 5769}}) {
    CWorkout workout = run_;
    workout.Date = CTime(2026, 3, day, 7, 0, 0);
    workout.Calories = static_cast<std::int16_t>(kcal);
    ASSERT_TRUE(db().AddWorkout(workout));
    workouts.push_back(workout);
  }
  const auto reportTotal = [&] {
    SWorkoutTotals totals;
    for (const CWorkout& workout : workouts) totals.Add(workout);
    return GetWorkoutTotalsText(totals, 2, GetEnergyUnitLabel()).line2;
  };
  const auto summaryTotal = [&] {
    std::vector<SACTIVITYINFO> rows;
    SACTIVITYINFO totals;
    SumWorkoutsByActivity(&doc(), workouts, rows, totals);
    return std::to_string(GetActivitySummaryEnergy(totals.nCalories, g_currentProfile.EnergyUnit == 1));
  };
  ExpectInEnergyUnits("the workouts' energy", {
      {"workout report's total", "15769 Calories", "65977 kJ", reportTotal},
      {"Summary's activity list", "15769", "65977", summaryTotal},
  });
}

// A nutrient amount's share of its daily value read in every place that
// shows one: the Journal's meal line and nutrients tab, the meals report's
// "Daily Nutrients" and "Nutrient Summary", and, for a food of the same
// amounts, the food browser's details, the nutrition label and the custom
// food editor's grid. By hand, with the daily values of a 2000-calorie
// diet: 79.5 g of carbohydrate of 300 g are 26.5 %, 27 %; 2.1 g of
// saturated fat of 20 g are 10.5 %, 11 %.
TEST_F(FiguresTableTest, NutrientShareOfDailyValueReadsAlikeEverywhere) {
  g_currentProfile.UsePctDV = 1;
  g_currentProfile.PrefNutrients = (1 << kNutrientCarbs) | (1 << 3);  // carbohydrate, saturated fat
  UpdateNutrientDailyValues(2000);
  float amounts[kMealNutrientCount] = {};
  amounts[kNutrientCarbs] = 79.5f;
  amounts[3] = 2.1f;
  CMeal meal;
  meal.Date = CTime(2026, 3, 20, 12, 0, 0);
  meal.Type = 1;
  StoreWithItems(db(), meal, 1, [&](CMealItem& item) {
    item.Calories = 337;
    item.DBN_No = 5;
    SetNutrientValues(item.Nutrients, amounts);
  });
  const CTime day(2026, 3, 20, 0, 0, 0), dayEnd(2026, 3, 20, 23, 59, 59);
  CTypedName food(kTypeCustomFood);
  for (const int n : {int{kNutrientCarbs}, 3}) SetCustomFoodNutrient(food, n, amounts[n]);

  const auto journalLine = [&](const std::string& label) {
    CRecordingTreeSink tree;
    SJournalDayTotals totals;
    meal.InvalidateTotals();
    AddMealToTree(doc(), tree, meal, false, totals);
    for (const std::string& line : tree.Lines(1))
      if (line.rfind(label, 0) == 0) return line.substr(label.size());
    return "(no line " + label + ")";
  };
  const auto journalTab = [&](int n) {
    CRecordingTreeSink meals, workouts, health;
    SJournalDay journal;
    ReadJournalDay(doc(), day, true, meals, workouts, health, journal);
    return FormatNutrientAmountShort(n, journal.totals.dayNutrients[n]);
  };
  // The report's row of the day (or of the nutrient), its cells from `from` on.
  const auto reportCells = [&](int layout, const std::string& first, std::size_t from) {
    for (const SMealReportDay& rows : BuildMealReport(db(), layout, day, dayEnd))
      for (const SMealReportRow& row : rows)
        if (!row.cells.empty() && (first.empty() || row.cells[0] == first)) {
          std::string text;
          for (std::size_t i = from; i < row.cells.size(); ++i) text += (text.empty() ? "" : " | ") + row.cells[i];
          return text;
        }
    return std::string("(no row)");
  };
  const auto gridValue = [&](int n) {
    for (int row = 0; row < kNutritionLabelCount; ++row)
      if (g_nutritionLabelOrder[row].nutrient == n) return std::to_string(RoundFloatToInt(GetFoodGridValue(food, row, true)));
    return std::string("(no row)");
  };
  const std::array<std::string, kNutrientCellCount> details = MakeNutrientCells(amounts, g_currentProfile.PrefNutrients, true);

  const struct {
    const char* place;
    std::string expected, read;
  } rows[] = {
      {"Journal's meal line", "79.5 g (27% DV)", journalLine("Total Carbs: ")},
      {"Journal's meal line", "2.1 g (11% DV)", journalLine("Sat. Fat: ")},
      {"Journal's nutrients tab", "79.5 g/27%", journalTab(kNutrientCarbs)},
      {"Journal's nutrients tab", "2.1 g/11%", journalTab(3)},
      {"Daily Nutrients", "79.5 g (27% DV) | 2.1 g (11% DV)", reportCells(kMealReportDailyNutrients, "", 1)},
      {"Nutrient Summary", "2.1 | 20 | 11%", reportCells(kMealReportNutrientSummary, "Sat. Fat (g)", 1)},
      {"food details", "Carbs: 27%", details[0]},
      {"food details", "Sat. Fat: 11%", details[1]},
      {"nutrition label", "27", std::to_string(GetDailyValuePercent(kNutrientCarbs, amounts[kNutrientCarbs]))},
      {"nutrition label", "11", std::to_string(GetDailyValuePercent(3, amounts[3]))},
      {"custom food grid", "27", gridValue(kNutrientCarbs)},
      {"custom food grid", "11", gridValue(3)},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.place);
    EXPECT_EQ(row.expected, row.read);
  }
}


// A food item's energy and its carbohydrate, protein and fat shares, added
// through the food browser as a user adds it (2 slices of cheddar, 48 g) and
// read in every place that shows them: the browser's energy summary and
// serving line, the meal editor's list and pie, the Journal, the meals
// report, the CSV export, the printout and the Summary's breakdown. By hand:
// 403 kcal per 100 g make 193.44 kcal, stored and shown as 193; in kJ 193 x
// 4.184 = 807.512, 808 (the browser read 193.44 x 4.184 x 4.184, 3379). One
// slice, 24 g, is 96.72 kcal, 97, 405.848 kJ, 406. The grams 0.6144, 11.952
// and 15.9072 give 2.4576, 47.808 and 143.1648 kcal at 4, 4 and 9 a gram,
// of 193.4304: 1.27, 24.72 and 74.01 %, read 1, 25 and 74 % (the food
// table's own shares, 1.23, 26.41 and 72.36 %, read 1, 26 and 72).
TEST_F(FiguresTableTest, FoodItemEnergyAndSharesReadAlikeEverywhere) {
  CTinyFoodDb foods(home().Root());
  InitFoodFilterBlobs();
  LoadDietPlan();
  LoadMealSchedule();
  std::vector<std::string> boxes;
  CMsgBox::SetAnswererForTest([&](CMsgBox& box) { boxes.push_back(box.m_strText); });
  const CTime when(2026, 3, 21, 12, 0, 0);
  const char* kLine = "Cheese, cheddar - 2 slice (1 oz) - ";

  // The browser over a new meal's editor, in each energy unit; the first
  // meal is stored with OK, the second cancelled.
  struct SShown {
    std::string browserChart, browserServing, editorLine, editorChart;
  };
  const auto addCheddar = [&](bool store) {
    auto* editor = new CDailyMealDlg(when, nullptr, &doc());
    editor->Show();
    PumpIdle();
    auto* browser = new CFoodBrowserDlg(CFoodBrowserDlg::kModeAdd, editor);
    browser->m_pSink = editor;
    browser->Show();
    PumpIdle();
    SShown shown;
    EXPECT_TRUE(browser->SelectFood(tinyfood::kCheddar));
    browser->m_wndAmount->SetValue("2");
    browser->m_wndUnit->SetStringSelection("slice (1 oz)");
    browser->UpdateAmount();
    shown.browserChart = BreakdownFigures(*browser->m_wndEnergy);
    const std::string info = FromWx(browser->m_wndInfo->GetLabel());
    const std::size_t from = info.find("<br>") == std::string::npos ? 0 : info.find("<br>") + 4;
    shown.browserServing = info.substr(from, info.find("</font>") - from);
    browser->OnAddToMeal();
    shown.editorLine = editor->m_wndItems->GetCount() == 1 ? FromWx(editor->m_wndItems->GetString(0)) : "(no item)";
    shown.editorChart = BreakdownFigures(*editor->m_wndSummary);
    browser->Destroy();
    if (store) editor->OnOK();
    editor->Destroy();
    wxYield();
    return shown;
  };
  g_currentProfile.EnergyUnit = 0;
  const SShown kcal = addCheddar(true);
  g_currentProfile.EnergyUnit = 1;
  const SShown kj = addCheddar(false);
  CMsgBox::SetAnswererForTest({});
  const struct {
    const char* place;
    std::string kcal, kj, kcalRead, kjRead;
  } windows[] = {
      {"browser's energy summary", "Calories 193 | 1% 25% 74%", "Kilojoules 808 | 1% 25% 74%", kcal.browserChart,
       kj.browserChart},
      {"browser's serving line", "97 cal per serving of 24 g (1 slice (1 oz))",
       "406 kJ per serving of 24 g (1 slice (1 oz))", kcal.browserServing, kj.browserServing},
      {"meal editor's list", std::string(kLine) + "193 cal", std::string(kLine) + "808 kJ", kcal.editorLine,
       kj.editorLine},
      {"meal editor's pie", "Calories 193 | 1% 25% 74%", "Kilojoules 808 | 1% 25% 74%", kcal.editorChart,
       kj.editorChart},
  };
  for (const auto& row : windows) {
    SCOPED_TRACE(row.place);
    EXPECT_EQ(row.kcal, row.kcalRead);
    EXPECT_EQ(row.kj, row.kjRead);
  }

  CMeal meal;
  ASSERT_TRUE(doc().m_MealRS.FindFirstMealFromDay(CTime(2026, 3, 21, 0, 0, 0), meal));
  doc().m_MealRS.Close();
  std::vector<CMealItem> items;
  CMealItem item;
  for (BOOL ok = doc().m_MealItemRS.FindMealItemsOnDate(meal.Date, item); ok && item.Date == meal.Date;
       ok = doc().m_MealItemRS.ReadMealItemNext(item))
    items.push_back(item);
  doc().m_MealItemRS.Close();
  ASSERT_EQ(1u, items.size());

  const auto journal = [&](bool itemLine) {
    CRecordingTreeSink tree;
    SJournalDayTotals totals;
    meal.InvalidateTotals();
    AddMealToTree(doc(), tree, meal, false, totals);
    const std::vector<std::string> lines = tree.Lines(1);
    for (const std::string& line : lines)
      if (!itemLine || line.rfind("Cheese", 0) == 0) return line;
    return std::string("(no line)");
  };
  const auto report = [&] {
    for (const SMealReportDay& rows : BuildMealReport(db(), kMealReportAllMeals, meal.Date, CTime(2026, 3, 21, 23, 59, 59)))
      for (const SMealReportRow& row : rows)
        if (row.cells.size() > 4 && row.cells[2] == "Cheese, cheddar") return row.cells[4];
    return std::string("(no item row)");
  };
  const auto csv = [&] {
    CExportWriter writer(&doc());
    writer.WriteMealItemLine(items[0]);
    // The fields after the quoted name (it holds a comma): amount, energy.
    const std::size_t name = writer.m_strOutput.find("\",");
    return name == std::string::npos ? "(no name)" : CsvFieldOf(writer.m_strOutput.substr(name + 2), 1);
  };
  // The printout's item line, and the share beside each nutrient's bar.
  const auto printed = [&](bool shares) {
    NewCanvas();
    CMealPrintHelper(&doc()).PrintRecordWithDetails(meal, items);
    std::string text;
    for (const char* label : {"Carbs", "Proteins", "Fat"})
      for (const auto* at : All(label)) text += (text.empty() ? "" : " ") + Row(at->pageY, at->page).back().second;
    if (shares) return text;
    for (const auto& t : canvas().texts)
      if (t.text.rfind("Cheese", 0) == 0) return t.text;
    return std::string("(no item printed)");
  };
  const auto summary = [&] {
    std::vector<CMeal> meals{meal};
    const SDailyEnergyBreakdown breakdown = CalcDailyEnergyBreakdown(GetMealEnergies(meals, 0), false);
    CEnergyBreakdownModel pane;  // the Summary's pane sets its control so
    pane.SetNutrientPercents(g_currentProfile.EnergyUnit == 1 ? 0 : 1, breakdown.pointsPerDay, breakdown.energyPerDay,
                             breakdown.carbsPercent, breakdown.protPercent, breakdown.fatPercent);
    return BreakdownFigures(pane);
  };
  ExpectInEnergyUnits("2 slices of cheddar", {
      {"Journal's item line", std::string(kLine) + "193 cal", std::string(kLine) + "808 kJ", [&] { return journal(true); }},
      {"Journal's meal energy", "193 cal", "808 kJ", [&] { return journal(false); }},
      {"meals report", "193", "808", report},
      {"CSV export", "193", "808", csv},
      {"printout's item line", std::string(kLine) + "193 cal", std::string(kLine) + "808 kJ", [&] { return printed(false); }},
      {"printout's shares", "1% 25% 74%", "1% 25% 74%", [&] { return printed(true); }},
      {"Summary's breakdown", "Calories 193 | 1% 25% 74%", "Kilojoules 808 | 1% 25% 74%", summary},
  });
}
