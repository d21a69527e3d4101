// One figure, one text: a run, a strength workout and a gear entered in a
// diary, each figure read in every place that shows it (the Journal, the
// workout report and its totals, the charts, the printout, the CSV export,
// the workout editor and the gear manager), in metric and in English units,
// and compared with one expected text per figure and unit system. The
// expected texts are what a person reads off the entries: 240 m are 787 ft,
// 10 km are 6.2 mi, 5:00 per km is 8:03 per mi, 3 x 10 x 266 lb are
// 7,980 lb (3.62 t, 3.99 short tons).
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
#include "controls/StaticEx.h"
#include "core/profile/GearUsage.h"
#include "core/records/Health.h"
#include "core/records/HealthBlobs.h"
#include "core/records/Meal.h"
#include "core/records/MealItem.h"
#include "core/records/Workout.h"
#include "core/records/WorkoutSet.h"
#include "core/text/Period.h"
#include "core/text/Units.h"
#include "core/text/ViewDescriptors.h"
#include "devices/CsvExportWriter.h"
#include "diet/health/DailyHealthDlg.h"
#include "platform/gui/WxText.h"
#include "shell/dialogs/CalculatorsDlg.h"
#include "tests/core/StoredRows.h"
#include "tests/support/GuiPump.h"
#include "tests/support/TestInput.h"
#include "tests/views/RecordBodyFixture.h"
#include "views/chart/ChartHelper.h"
#include "views/chart/ChartKinds.h"
#include "views/chart/SummaryFigures.h"
#include "views/journal/JournalTexts.h"
#include "views/report/HealthListRows.h"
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
    ASSERT_TRUE(db().AddWorkout(run_));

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

  // The Journal's line of the run that begins with `label`.
  std::string JournalLine(const std::string& label) {
    CRecordingTreeSink tree;
    AddWorkoutToTree(doc(), tree, run_, false);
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
  std::string ReportTotal() {
    SWorkoutTotals totals;
    totals.Add(run_);
    totals.Add(strength_);
    return GetWorkoutTotalsText(totals, 3, "cal").line1;
  }
  // The printed run's text right of a label, on the label's line.
  std::string PrintedAfter(const std::string& label) {
    NewCanvas();
    CWorkoutPrintHelper helper(&doc());
    helper.PrintRecord(run_);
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
  // The title of a chart kind over March 2026.
  std::string ChartTitle(int kind) {
    CChartModel chart;
    SChartDecor decor;
    CPeriod period;
    period.type = kPeriodCustom;
    period.from = CTime(2026, 3, 1, 0, 0, 0);
    period.to = CTime(2026, 3, 31, 23, 59, 59);
    CChartHelper helper(&doc(), &chart, period, nullptr);
    SCHARTINFO info;
    info.nChart = kind;
    if (!BuildChartKind(helper, info, nullptr, decor, {})) return "(empty chart)";
    return chart.m_title.m_label.GetText();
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
    PumpIdle();
  }
  void CloseEditor() {
    if (editor_) editor_->Destroy();
    editor_ = nullptr;
    wxYield();
  }
  std::string EditorAscent() {
    const CWorkoutGeneralDlg& page = *editor_->GetGeneralPage();
    return FromWx(page.m_wndAscent->GetValue()) + " " + FromWx(page.m_wndAscentUnit->GetLabel());
  }
  std::string EditorGearLine() { return FromWx(editor_->GetDetailsPage()->GetGearUsage(0)->GetLabel()); }

  CTypedName shoes_{kTypeGear};
  CWorkout run_, strength_;
  CWorkoutSet squats_;
  CDailyWorkoutDlg* editor_ = nullptr;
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
      // 110.5 km before the run and its 10 km; in English units the gear's
      // own numbers are miles: 110.5 + 6.21 = 116.71 of 800 mi.
      {"gear usage", "workout editor", used + "120.5 km" + left + "679.5 km</font>",
       used + "116.7 mi" + left + "683.3 mi</font>", [&] { return EditorGearLine(); }},
      {"gear usage", "gear manager", "120.5 km", "116.7 mi", [&] { return ManagerCells().current; }},
      {"gear left", "gear manager", "679.5 km", "683.3 mi", [&] { return ManagerCells().remaining; }},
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
  CHealth health;
  health.Reset();
  health.ProfileId = static_cast<std::int16_t>(g_currentProfile.Id);
  health.Date = CTime(2026, 3, 14, 8, 0, 0);
  health.Weight = 70;
  health.SetEnteredWeight(70, TRUE);
  health.BP_Systolic = 120;
  health.BP_Diastolic = 80;
  EnsureBlobFixedPart(health.Blood_Markers, kBloodMarkersFixedSize);
  WriteBuiltinMarker(health.Blood_Markers, 1, 190);    // Cholesterol
  WriteBuiltinMarker(health.Blood_Markers, 10, 4.2f);  // Potassium
  WriteUserMarkers(health.Blood_Markers, {{vitaminD, 30}});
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
// digits are typed, the Journal's line, the calculators' text and the BMI
// chart's point of the day, in metric and in English units. Worked out by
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
