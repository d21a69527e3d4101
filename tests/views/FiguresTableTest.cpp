// One figure, one text: a run, a strength workout and a gear entered in a
// diary, each figure read in every place that shows it (the Journal, the
// workout report and its totals, the charts, the printout, the CSV export,
// the workout editor and the gear manager), in metric and in English units,
// and compared with one expected text per figure and unit system. The
// expected texts are what a person reads off the entries: 240 m are 787 ft,
// 10 km are 6.2 mi, 5:00 per km is 8:03 per mi, 3 x 10 x 266 lb are
// 7,980 lb (3.62 t, 3.99 short tons).
// A figure of another kind joins as rows of the table.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "charts/ChartModel.h"
#include "controls/HtmlStatic.h"
#include "controls/NumEdit.h"
#include "core/profile/GearUsage.h"
#include "core/records/Workout.h"
#include "core/records/WorkoutSet.h"
#include "core/text/Period.h"
#include "core/text/Units.h"
#include "core/text/ViewDescriptors.h"
#include "devices/CsvExportWriter.h"
#include "platform/gui/WxText.h"
#include "tests/support/GuiPump.h"
#include "tests/views/RecordBodyFixture.h"
#include "views/chart/ChartHelper.h"
#include "views/chart/ChartKinds.h"
#include "views/journal/JournalTexts.h"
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
  return line.substr(from, line.find(',', from) - from);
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
