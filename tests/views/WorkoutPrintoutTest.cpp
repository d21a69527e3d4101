// The workout's printed body on the recording canvas: the description,
// comment, route or location and heart-rate blocks, weather lines, gears
// and custom fields, the interval and exercise tables and their page breaks.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/text/LocaleFormat.h"
#include "core/text/Units.h"
#include "core/records/Workout.h"
#include "core/records/WorkoutSet.h"
#include "tests/views/RecordBodyFixture.h"

namespace {

constexpr std::int16_t kRunning = 4;
constexpr std::int16_t kStrengthTraining = 8;

DWORD WeatherBytes(int weather, int wind, int humidity, int temperature) {
  return static_cast<DWORD>(weather & 0xFF) | static_cast<DWORD>(wind & 0xFF) << 8 |
         static_cast<DWORD>(humidity & 0xFF) << 16 | static_cast<DWORD>(temperature & 0xFF) << 24;
}

CWorkoutSet Interval(std::int16_t id, int sets, int duration, int recovery, const std::string& notes) {
  CWorkoutSet set;
  set.ID = id;
  set.Sets = static_cast<WORD>(sets);
  set.Duration = CTimeSpan(duration);
  set.Recovery = CTimeSpan(recovery);
  set.Notes = notes;
  return set;
}

CWorkoutSet Exercise(std::int16_t id, int sets, std::vector<std::pair<int, float>> slots) {
  CWorkoutSet set;
  set.ID = id;
  set.Sets = static_cast<WORD>(sets);
  for (std::size_t i = 0; i < slots.size() && i < 5; ++i) {
    set.Reps[i] = static_cast<BYTE>(slots[i].first);
    set.Weights[i] = slots[i].second;
  }
  return set;
}

}  // namespace

class WorkoutPrintoutTest : public RecordBodyTest {
 protected:
  void SetUp() override {
    RecordBodyTest::SetUp();
    date_ = CTime(2026, 3, 14, 7, 0, 15);
  }

  // The cardio workout of the layout checks: Running with a course, weather
  // and heart rates.
  CWorkout Cardio() {
    CWorkout w;
    w.Date = date_;
    w.Activity = kRunning;
    w.Duration = CTimeSpan(2730);
    w.Calories = 400;
    w.Fat = 0.05f;
    w.Energy_Level = 2;
    w.Exertion = 2;
    w.Rating = 1;
    w.Course = static_cast<std::int16_t>(AddName(kTypeCourse, "River loop"));
    w.Distance = 10;
    w.Distance_Unit = 1;
    w.Pace = 3.333f;
    w.Pace_Unit = 5;
    w.Ascent = 120;
    w.Weather = WeatherBytes(1, 4, 3, 20);
    w.HR = 150;
    w.HR_Max = 175;
    w.HR_Min = 90;
    w.Zone = 3;
    w.Pct = 45.5f;
    return w;
  }
  CWorkout Strength() {
    CWorkout w;
    w.Date = date_;
    w.Activity = kStrengthTraining;
    w.Workout_Data = 0x01;
    w.Duration = CTimeSpan(3600);
    w.Course = static_cast<std::int16_t>(AddName(5, "Town gym"));
    w.HR = 120;
    return w;
  }

  void Print(const CWorkout& workout, const std::vector<CWorkoutSet>* sets = nullptr) {
    CWorkoutPrintHelper helper(&doc());
    if (sets) {
      helper.PrintRecordWithDetails(workout, *sets);
    } else {
      helper.PrintRecord(workout);
    }
  }

  CTime date_;
};

TEST_F(WorkoutPrintoutTest, CardioWorkoutPrintsEveryBlockAtItsPlace) {
  Print(Cardio());

  struct {
    const char* text;
    int x, y;
  } const expected[] = {
      {"Description", 102, -200}, {"Comments", 1002, -200},      {"Activity:", 100, -250},
      {"Running", 280, -250},     {"Date:", 100, -300},          {"Time:", 500, -300},
      {"7:00", 675, -300},     {"Duration:", 100, -350},      {"0:46", 280, -350},
      {"Calories:", 100, -400},   {"400", 280, -400},            {"Fat:", 500, -400},
      {"0.05 kg", 675, -400},     {"Energy Level:", 1000, -250}, {"Lively", 1252, -250},
      {"Exertion:", 1000, -300},  {"Sustained", 1252, -300},     {"Rating:", 1000, -350},
      {"Very good", 1252, -350},  {"Route", 102, -500},          {"Course:", 100, -550},
      {"River loop", 280, -550},  {"Distance:", 100, -600},      {"10 km", 280, -600},
      {"Pace:", 500, -600},       {"5:00 per km", 675, -600},    {"Weather:", 100, -650},
      {"Clear, 20 \u00B0C", 280, -650}, {"Humid, Strong wind", 280, -700}, {"Ascent:", 500, -650},
      {"120 m", 675, -650},       {"Heart Rate", 1002, -500},    {"Average:", 1000, -550},
      {"150 (79% of MHR)", 1165, -550}, {"Max:", 1000, -600},     {"175 (92% of MHR)", 1165, -600},
      {"Min:", 1000, -650},       {"90 (47% of MHR)", 1165, -650}, {"Zone:", 1500, -550},
      {"3", 1665, -550},          {"Pct:", 1500, -600},          {"45.5", 1665, -600},
      // Wind and humidity move the next block down by a row.
      {"Notes", 102, -800},
  };
  for (const auto& e : expected) EXPECT_TRUE(Drawn(e.text, e.x, e.y)) << e.text;
  EXPECT_TRUE(Drawn(FormatShortDate(date_), 280, -300));

  const auto activity = All("Running");
  ASSERT_EQ(1u, activity.size());
  EXPECT_EQ(700, activity[0]->weight);
  // The text font is selected again after the activity's name.
  EXPECT_NE(700, All("Date:")[0]->weight);
  EXPECT_TRUE(All("Location").empty());
  EXPECT_TRUE(All("Gears").empty());
  EXPECT_TRUE(All("Intervals").empty());
}

// On a page narrow for its font the heart rates with their shares of the
// maximum reach past three quarters of the width: the zone's labels move
// right of them, and no text of the block's rows runs into the next.
TEST_F(WorkoutPrintoutTest, TheZoneColumnStartsAfterTheHeartRates) {
  canvas_ = std::make_unique<CRecordingPrintCanvas>(PrintSize{210, 297},
                                                    PrintRect{0, 0, 1600, kBottom});
  CWorkout w = Cardio();
  w.HR_Max = 199;
  Print(w);
  // The canvas measures half the font's height a character.
  const auto right = [](const CRecordingPrintCanvas::Text& t) {
    return t.pageX + static_cast<int>(t.text.size()) * t.height / 2;
  };
  const auto rate = All("199 (105% of MHR)");
  ASSERT_EQ(1u, rate.size());
  ASSERT_GT(right(*rate[0]), 1200);  // past three quarters of the page
  for (const int y : {-550, -600}) {
    SCOPED_TRACE(y);
    std::vector<const CRecordingPrintCanvas::Text*> row;
    for (const auto& t : canvas_->texts)
      if (t.pageY == y && t.pageX >= 800 && !t.text.empty()) row.push_back(&t);
    std::sort(row.begin(), row.end(), [](const auto* a, const auto* b) { return a->pageX < b->pageX; });
    ASSERT_EQ(4u, row.size());  // label, rate, zone label, zone value
    for (std::size_t i = 0; i + 1 < row.size(); ++i)
      EXPECT_LT(right(*row[i]), row[i + 1]->pageX) << row[i]->text << " / " << row[i + 1]->text;
  }
}

TEST_F(WorkoutPrintoutTest, ValuesFollowTheProfileAndWhatIsSet) {
  struct Case {
    const char* name;
    void (*setUp)(CWorkout& w);
    const char* text;
    int x, y;
  } const cases[] = {
      {"fat in pounds", [](CWorkout&) { g_currentProfile.PrefUnits = 0; }, "0.11 lb", 675, -400},
      {"1.5 kg in pounds",
       [](CWorkout& w) {
         g_currentProfile.PrefUnits = 0;
         w.Fat = 1.5f;
       },
       "3.31 lb", 675, -400},
      {"1.5 kg", [](CWorkout& w) { w.Fat = 1.5f; }, "1.50 kg", 675, -400},
      {"no maximum heart rate", [](CWorkout&) { g_currentProfile.MaxHR = 0; }, "150", 1165, -550},
      {"course without a name", [](CWorkout& w) { w.Course = 4321; }, "(Unknown)", 280, -550},
      {"duration with seconds", [](CWorkout&) { g_currentProfile.UseSeconds = 1; }, "0:45:30", 280,
       -350},
      {"no wind, no humidity", [](CWorkout& w) { w.Weather = WeatherBytes(1, 1, 0, 0); }, "no wind",
       280, -700},
      {"no wind moves the notes", [](CWorkout& w) { w.Weather = WeatherBytes(1, 1, 0, 0); }, "Notes",
       102, -800},
      {"calm and dry keeps them", [](CWorkout& w) { w.Weather = WeatherBytes(2, 0, 0, -5); }, "Notes",
       102, -750},
      {"temperature alone", [](CWorkout& w) { w.Weather = WeatherBytes(0, 0, 0, -5); }, "-5 \u00B0C",
       280, -650},
      // The stored 20 C in English units: 68 F.
      {"Fahrenheit", [](CWorkout&) { g_currentProfile.PrefUnits = 0; }, "Clear, 68 \u00B0F", 280, -650},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewCanvas();
    g_currentProfile.PrefUnits = 1;
    g_currentProfile.MaxHR = 190;
    g_currentProfile.UseSeconds = 0;
    CWorkout w = Cardio();
    c.setUp(w);
    Print(w);
    EXPECT_TRUE(Drawn(c.text, c.x, c.y));
  }
}

// The energy is printed in the profile's unit under its label, as the editor
// and the Journal show it: 285 kcal are 285 x 4.184 = 1192.44, 1192 kJ;
// 400 kcal are 1673.6, 1674 kJ.
TEST_F(WorkoutPrintoutTest, EnergyIsPrintedInTheProfilesUnit) {
  const struct {
    int energyUnit;
    int kcal;
    Cells row;
  } cases[] = {
      {0, 285, {{100, "Calories:"}, {280, "285"}, {500, "Fat:"}, {675, "0.05 kg"}}},
      {1, 285, {{100, "kJ:"}, {280, "1192"}, {500, "Fat:"}, {675, "0.05 kg"}}},
      {1, 400, {{100, "kJ:"}, {280, "1674"}, {500, "Fat:"}, {675, "0.05 kg"}}},
      {1, 0, {{100, "kJ:"}, {280, "0"}, {500, "Fat:"}, {675, "0.05 kg"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.kcal) + (c.energyUnit ? " kcal in kJ" : " kcal"));
    NewCanvas();
    g_currentProfile.EnergyUnit = c.energyUnit;
    CWorkout w = Cardio();
    w.Calories = c.kcal;
    Print(w);
    EXPECT_EQ(c.row, Row(-400));
    if (c.energyUnit == 1) {
      EXPECT_TRUE(All("Calories:").empty());
    }
  }
}

TEST_F(WorkoutPrintoutTest, UnsetValuesLeaveTheirLabelsAlone) {
  CWorkout w;
  w.Date = date_;
  w.Activity = kRunning;
  Print(w);

  EXPECT_EQ(Cells({{100, "Activity:"}, {280, "Running"}, {1000, "Energy Level:"}}), Row(-250));
  EXPECT_EQ(Cells({{100, "Duration:"}, {280, "0:00"}, {1000, "Rating:"}}), Row(-350));
  EXPECT_EQ(5u, Row(-300).size());
  EXPECT_TRUE(TextsAt(1165, -550).empty());
  EXPECT_TRUE(TextsAt(1665, -550).empty());
  EXPECT_TRUE(TextsAt(1665, -600).empty());
  EXPECT_TRUE(TextsAt(675, -650).empty());  // no ascent
  // No distance and no pace: the labels alone, never "0 km" or a pace unit
  // without a pace.
  EXPECT_EQ(Cells({{100, "Distance:"}, {500, "Pace:"}, {1000, "Max:"}, {1500, "Pct:"}}), Row(-600));
  // Empty weather lines are still drawn, and both first values too.
  EXPECT_TRUE(Drawn("", 280, -650));
  EXPECT_TRUE(Drawn("", 280, -700));
  EXPECT_TRUE(Drawn("0", 280, -400));
  EXPECT_TRUE(Drawn("0.00 kg", 675, -400));
  EXPECT_TRUE(Drawn("Notes", 102, -750));
}

TEST_F(WorkoutPrintoutTest, IntervalTableListsTheSetsBelowTheHeartRate) {
  const WORD warmUp = AddName(kTypeWorkoutType, "Warm-up");
  const std::string longLine(80, 'x');
  const std::vector<CWorkoutSet> sets = {
      Interval(static_cast<std::int16_t>(warmUp), 1, 600, 0, ""),
      Interval(4321, 2, 300, 60, "hard\nsecond line"),
      Interval(static_cast<std::int16_t>(warmUp), 3, 3700, 5, longLine),
  };
  Print(Cardio(), &sets);

  EXPECT_EQ(-800, BandY("Intervals", 100));
  EXPECT_EQ(Cells({{102, "Intervals"}, {500, "Set"}, {600, "Duration"}, {800, "Recovery"},
                   {1000, "Notes"}}),
            Row(-800));
  EXPECT_EQ(Cells({{100, "Warm-up"}, {500, "1"}, {600, "10:00"}, {800, "0:00"}}), Row(-850));
  EXPECT_EQ(Cells({{100, "(Unknown)"}, {500, "2"}, {600, "5:00"}, {800, "1:00"}, {1000, "hard..."}}),
            Row(-900));
  // A first line too long for the cell from 1000 to 1900 ends in "...".
  const Cells third = Row(-950);
  ASSERT_EQ(5u, third.size());
  EXPECT_EQ("1:01:40", third[2].second);
  EXPECT_EQ(1000, third[4].first);
  const std::string& cut = third[4].second;
  ASSERT_GE(cut.size(), 3u);
  EXPECT_EQ("...", cut.substr(cut.size() - 3));
  EXPECT_LT(canvas().GetTextExtent(cut).cx, 900 + 1);
  EXPECT_EQ(-1050, BandY("Notes", 100));
}

TEST_F(WorkoutPrintoutTest, ExerciseTableTakesALinePerDifferentSet) {
  const WORD squat = AddName(kTypeExercise, "Squat");
  const WORD bench = AddName(kTypeExercise, "Bench press");
  const WORD row = AddName(kTypeExercise, "Row");
  // The name column runs from 100 to the set count at 500, less a letter
  // (18 units a character): 21 letters fit, 22 end in "..." after 18.
  const WORD fitting = AddName(kTypeExercise, std::string(21, 'a'));
  const WORD tooLong = AddName(kTypeExercise, std::string(22, 'b'));
  std::vector<CWorkoutSet> sets = {
      Exercise(static_cast<std::int16_t>(squat), 3, {{10, 50.0f}}),
      Exercise(static_cast<std::int16_t>(bench), 3, {{10, 60.0f}, {8, 70.0f}, {6, 80.0f}}),
      Exercise(static_cast<std::int16_t>(row), 9,
               {{12, 20.0f}, {10, 22.5f}, {8, 25.0f}, {6, 27.5f}, {0, 30.0f}}),
      Exercise(static_cast<std::int16_t>(fitting), 1, {{5, 0.0f}}),
      Exercise(static_cast<std::int16_t>(tooLong), 1, {}),
  };
  // Each weight carries its unit: the set's (0 lb, 1 kg), else its
  // exercise's (Name_Data bits 0-1), else none.
  sets[1].Weight_Unit = 1;
  sets[2].Weight_Unit = 0;
  CTypedName squatName;
  ASSERT_TRUE(doc().m_TypedNameRS.FindExactTypedName(squat, kTypeExercise, squatName));
  squatName.Name_Data = kWeightKilograms;
  ASSERT_TRUE(doc().m_Database.StampAndUpdateTypedName(squatName, -1));
  Print(Strength(), &sets);

  // Location in place of the route, the heart-rate band still.
  EXPECT_TRUE(Drawn("Place:", 100, -550));
  EXPECT_TRUE(Drawn("Town gym", 280, -550));
  for (const char* absent : {"Route", "Course:", "Distance:", "Pace:", "Weather:", "Ascent:"})
    EXPECT_TRUE(All(absent).empty()) << absent;
  EXPECT_EQ(-500, BandY("Location", 100));
  EXPECT_EQ(-500, BandY("Heart Rate", 1000));
  EXPECT_TRUE(Drawn("Average:", 1000, -550));

  EXPECT_EQ(Cells({{102, "Exercises"}, {500, "Set"}, {625, "Rep"}, {750, "Weight"}, {1000, "Notes"}}),
            Row(-750));
  const struct {
    int y;
    Cells cells;
  } lines[] = {
      {-800, {{100, "Squat"}, {500, "3"}, {625, "10"}, {750, "50 kg"}}},
      {-850, {{100, "Bench press"}, {500, "3"}, {625, "10"}, {750, "60 kg"}}},
      {-900, {{625, "8"}, {750, "70 kg"}}},
      {-950, {{625, "6"}, {750, "80 kg"}}},
      {-1000, {{100, "Row"}, {500, "9"}, {625, "12"}, {750, "20 lb"}}},
      {-1050, {{625, "10"}, {750, "22.5 lb"}}},
      {-1100, {{625, "8"}, {750, "25 lb"}}},
      {-1150, {{625, "6"}, {750, "27.5 lb"}}},
      {-1200, {{750, "30 lb"}}},
      {-1250, {{100, std::string(21, 'a')}, {500, "1"}, {625, "5"}}},
      {-1300, {{100, std::string(18, 'b') + "..."}, {500, "1"}}},
  };
  for (const auto& line : lines) EXPECT_EQ(line.cells, Row(line.y)) << line.y;
  EXPECT_EQ(-1400, BandY("Notes", 100));
}

// A strength workout's place and a run's course: its name, nothing after the
// label where the workout has none, "(Unknown)" where its name is gone.
TEST_F(WorkoutPrintoutTest, APlaceIsPrintedOnlyWhereTheWorkoutHasOne) {
  const struct {
    const char* name;
    bool strength;
    std::int16_t place;  // -1: the workout's own
    Cells row;
  } cases[] = {
      {"with its place", true, -1, {{100, "Place:"}, {280, "Town gym"}, {1000, "Average:"}}},
      {"without a place", true, 0, {{100, "Place:"}, {1000, "Average:"}}},
      {"a place since deleted", true, 4321, {{100, "Place:"}, {280, "(Unknown)"}, {1000, "Average:"}}},
      {"with its course", false, -1, {{100, "Course:"}, {280, "River loop"}, {1000, "Average:"}}},
      {"without a course", false, 0, {{100, "Course:"}, {1000, "Average:"}}},
      {"a course since deleted", false, 4321, {{100, "Course:"}, {280, "(Unknown)"}, {1000, "Average:"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NewCanvas();
    CWorkout w = c.strength ? Strength() : Cardio();
    if (c.place >= 0) w.Course = c.place;
    Print(w);
    Cells row = Row(-550);
    row.erase(std::remove_if(row.begin(), row.end(), [](const auto& cell) { return cell.first > 1000; }),
              row.end());
    EXPECT_EQ(c.row, row);
  }
}

TEST_F(WorkoutPrintoutTest, GearsAndCustomFieldsMoveTheNextBlockByTheLargerCount) {
  const WORD shoes = AddName(kTypeGear, "Trail shoes");
  CTypedName steps(kTypeCustomField);
  steps.Name = "Steps";
  steps.Name_Flags = kNameFlagInUse;
  ASSERT_TRUE(doc().AddNewTypedName(steps));

  CWorkout w = Strength();
  w.Gear_ID_2 = static_cast<std::int16_t>(shoes);
  w.Gear_ID_3 = 4321;  // no such gear: counted, not printed
  w.Gear_ID_4 = static_cast<std::int16_t>(shoes);
  w.Field_Int_3 = static_cast<std::int16_t>(steps.Id);
  w.Field_Double_3 = 8000;
  const std::vector<CWorkoutSet> sets = {Exercise(static_cast<std::int16_t>(AddName(kTypeExercise, "Squat")), 1, {{5, 40.0f}})};
  Print(w, &sets);

  EXPECT_EQ(-750, BandY("Gears", 100));
  EXPECT_EQ(-750, BandY("Custom Fields", 1000));
  EXPECT_TRUE(Drawn("Trail shoes", 100, -800));
  EXPECT_TRUE(Drawn("Trail shoes", 100, -850));
  EXPECT_TRUE(Drawn("Steps: 8000", 1000, -800));
  // Three gear ids are set: 100 + 50 x 3 lower.
  EXPECT_EQ(-1000, BandY("Exercises", 100));
  EXPECT_EQ(-1150, BandY("Notes", 100));
}

TEST_F(WorkoutPrintoutTest, LongSetListsContinueOnNewPagesWithoutTheHeadings) {
  const WORD squat = AddName(kTypeExercise, "Squat");
  std::vector<CWorkoutSet> sets(100, Exercise(static_cast<std::int16_t>(squat), 2, {{10, 50.0f}}));
  Print(Strength(), &sets);

  // Rows from -800: the 36th at -2550 stays, the 37th starts page 2 at -200.
  EXPECT_TRUE(Drawn("Squat", 100, -2550, 1));
  EXPECT_TRUE(TextsAt(100, -2600, 1).empty());
  EXPECT_TRUE(Drawn("Squat", 100, -200, 2));
  EXPECT_TRUE(Drawn("Squat", 100, -2550, 2));
  EXPECT_TRUE(Drawn("Squat", 100, -200, 3));
  EXPECT_EQ(3, canvas().pagesStarted);
  int onPages[4] = {};
  for (const auto* t : All("Squat")) ++onPages[t->page];
  EXPECT_EQ(36, onPages[1]);
  EXPECT_EQ(48, onPages[2]);
  EXPECT_EQ(16, onPages[3]);
  // Each page has its header and footer; the headings only the first.
  for (int page = 1; page <= 3; ++page) {
    EXPECT_TRUE(Drawn("Halvetra - Ann", 100, -100, page)) << page;
    int footers = 0;
    for (const auto* t : All("Page " + std::to_string(page)))
      if (t->page == page && t->pageY < -2600) ++footers;
    EXPECT_EQ(1, footers) << page;
  }
  EXPECT_EQ(1u, All("Exercises").size());
  EXPECT_EQ(1u, All("Rep").size());
  EXPECT_EQ(-200 - 50 * 16 - 50, BandY("Notes", 100, 3));
}

TEST_F(WorkoutPrintoutTest, APageThePrinterRefusesStopsTheTable) {
  const WORD squat = AddName(kTypeExercise, "Squat");
  std::vector<CWorkoutSet> sets(100, Exercise(static_cast<std::int16_t>(squat), 2, {{10, 50.0f}}));
  canvas().refuse = "StartPage";
  canvas().refuseAt = 2;
  ui().QueueAnswer(IDOK);
  Print(Strength(), &sets);

  // Page 1 is drawn to its last row; nothing reaches the canvas afterwards.
  EXPECT_TRUE(Drawn("Squat", 100, -2550, 1));
  for (const auto& t : canvas().texts) EXPECT_EQ(1, t.page) << t.text;
  EXPECT_EQ(36u, All("Squat").size());
  EXPECT_EQ((std::vector<std::string>{"StartDoc Halvetra Workout", "StartPage", "EndPage", "StartPage",
                                      "AbortDoc"}),
            canvas().events);
  ASSERT_EQ(1u, ui().boxes.size());
  EXPECT_EQ("The record could not be printed.", ui().boxes[0].text);
  EXPECT_TRUE(ui().boxes[0].flags & MB_ICONERROR);
}

TEST_F(WorkoutPrintoutTest, PrintsToAFileThroughTheToolkitsPrinter) {
  const std::vector<CWorkoutSet> sets = {
      Exercise(static_cast<std::int16_t>(AddName(kTypeExercise, "Goblet squat")), 3, {{10, 20.0f}}),
      Exercise(static_cast<std::int16_t>(AddName(kTypeExercise, "Bench press")), 3,
               {{10, 60.0f}, {8, 70.0f}, {6, 80.0f}}),
      Exercise(static_cast<std::int16_t>(AddName(kTypeExercise, "Seated row")), 2, {{12, 40.0f}}),
  };
  CWorkout w = Strength();
  w.Notes = "Felt strong";
  const std::string pdf = PrintToPdf([&] { CWorkoutPrintHelper(&doc()).PrintRecordWithDetails(w, sets); },
                                     "workout");
  EXPECT_EQ(1, PdfPages(pdf));
  const std::string text = PdfText(pdf, 1);
  for (const char* expected :
       {"Halvetra", "Ann", "Description", "Activity:", "Strength Training", "Location", "Place:",
        "Town gym", "Heart Rate", "Exercises", "Set", "Rep", "Weight", "Notes", "Goblet squat",
        "Bench press", "Seated row", "Felt strong",
        // The footer's web address whole, apart from the page number.
        "www.quorvel.example"})
    EXPECT_NE(std::string::npos, text.find(expected)) << expected << "\n" << text;
  // The printer's fonts are wider than the layout's numbers: each value
  // still stands apart from its label.
  for (const char* runIn : {"Activity:S", "Duration:1", "Date:3", "2026Time", "Time:7", "Place:T", "Calories:0"})
    EXPECT_EQ(std::string::npos, text.find(runIn)) << runIn << "\n" << text;
  EXPECT_TRUE(ui().boxes.empty());
}
