// The CSV export's lines over a real diary, with fixed locale conventions:
// headers, meal days, workouts with their set lines, health records and the
// quoting of values that would split a column.
#include "devices/CsvExportWriter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/text/LocaleFormat.h"
#include "core/records/HealthBlobs.h"
#include "core/db/MealRS.h"
#include "core/db/TypedNameRS.h"
#include "core/db/WorkoutRS.h"
#include "platform/LocaleProvider.h"
#include "tests/core/DocDataFixture.h"

namespace {

class CsvExportTest : public DocDataTest {
 protected:
  void SetUp() override {
    DocDataTest::SetUp();
    UseLocale(SLocaleAnswers::UnitedStates());
    g_currentProfile.EnergyUnit = 0;
    g_currentProfile.UsePoints = 0;
    g_currentProfile.PrefNutrients = 0;
    g_currentProfile.PrefUnits = 1;
    g_currentProfile.UseSeconds = 1;
  }
  void TearDown() override {
    SetLocaleProvider(nullptr);
    ResetLocaleFormats();
    DocDataTest::TearDown();
  }
  void UseLocale(const SLocaleAnswers& answers) {
    provider_.answers = answers;
    SetLocaleProvider(&provider_);
    InitLocaleFormats();
  }
  // The lines of a text, without their "\r\n".
  static std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    while (from < text.size()) {
      const std::size_t end = text.find("\r\n", from);
      EXPECT_NE(end, std::string::npos) << "a line without CR LF";
      if (end == std::string::npos) break;
      lines.push_back(text.substr(from, end - from));
      from = end + 2;
    }
    return lines;
  }
  CMeal AddMeal(const CTime& date, int type, const std::string& notes = "") {
    CMeal meal;
    meal.Reset();
    meal.ProfileId = kProfile;
    meal.Date = date;
    meal.Type = static_cast<std::int16_t>(type);
    meal.Notes = notes;
    EXPECT_TRUE(db().AddMeal(meal));
    return meal;
  }
  void AddItem(const CTime& date, int index, WORD kcal) {
    CMealItem item;
    item.ProfileId = kProfile;
    item.Date = date;
    item.Item_Index = static_cast<std::int16_t>(index);
    item.DBN_No = 1;
    item.Serv_Qty = 1;
    item.Calories = kcal;
    EXPECT_TRUE(db().AddMealItem(item));
  }
  WORD AddNamed(WORD type, const std::string& name) {
    CTypedName item(type);
    item.Name = name;
    EXPECT_TRUE(doc().AddNewTypedName(item));
    return item.Id;
  }

  CFixedLocaleProvider provider_;
};

// Fields of one CSV line: commas outside quotes split, "" inside quotes is one quote.
std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
        fields.back() += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        fields.back() += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

}  // namespace

TEST_F(CsvExportTest, SectionHeaders) {
  CExportWriter writer(&doc());
  g_currentProfile.PrefNutrients = 15;
  writer.WriteMealsHeader();
  EXPECT_EQ(writer.m_strOutput,
            "\r\nMeals\r\nDate,Time,Food Items,Amount,Calories,Total Carbs (g),Protein (g),Total Fat (g),"
            "Sat. Fat (g),Notes\r\n");
  writer.m_strOutput.clear();
  g_currentProfile.EnergyUnit = 1;
  g_currentProfile.UsePoints = 1;
  g_currentProfile.PrefNutrients = 0x3FFF;
  writer.WriteMealsHeader();
  EXPECT_EQ(writer.m_strOutput,
            "\r\nMeals\r\nDate,Time,Food Items,Amount,Kilojoules,Points,Total Carbs (g),Protein (g),"
            "Total Fat (g),Calcium (mg),Cholesterol (mg),Fiber (g),Iron (mg),Phosphorus (mg),"
            "Potassium (mg),Sat. Fat (g),Sodium (mg),Sugars (g),Notes\r\n");
  writer.m_strOutput.clear();
  writer.WriteWorkoutsHeader();
  EXPECT_EQ(writer.m_strOutput,
            "\r\nWorkouts\r\nDate,Activity,Duration,kJ,Fat,Exertion,Energy,Rating,Course/Location,"
            "Distance,Unit,Pace,Unit,Ascent,Warmup,Cooldown,Avg HR,Max HR,Reco HR,Zone,Pct,Notes,"
            "Custom Field 1,Value 1,Custom Field 2,Value 2,Custom Field 3,Value 3,Custom Field 4,"
            "Value 4\r\n");
  writer.m_strOutput.clear();
  g_currentProfile.EnergyUnit = 0;
  writer.WriteHealthHeader();
  EXPECT_EQ(writer.m_strOutput,
            "\r\nHealth Records\r\nDate,Sleep,Mood,Calories,Weight,Body Fat,HR rest,BP (Systolic),"
            "BP (Diastolic),Markers,Notes,Custom Field 1,Value 1,Custom Field 2,Value 2,Custom Field 3,"
            "Value 3,Custom Field 4,Value 4\r\n");
  writer.m_strOutput.clear();
  writer.WriteFileHeader(CTime(2026, 12, 14, 9, 0, 0));
  EXPECT_EQ(writer.m_strOutput, "Halvetra 3.7.3\r\n" + FormatShortDate(CTime(2026, 12, 14, 9, 0, 0)) + "\r\n");
}

TEST_F(CsvExportTest, MealDaysWithTotals) {
  const CTime day1(2026, 3, 2, 8, 0, 0), day1b(2026, 3, 2, 12, 30, 0), day2(2026, 3, 3, 8, 0, 0);
  AddMeal(day1, 0, "Said \"hi\"\rsecond line");
  AddItem(day1, 0, 100);
  AddItem(day1, 1, 50);
  CMeal lunch = AddMeal(day1b, 99);
  AddItem(day1b, 0, 200);
  AddMeal(day2, 1);
  AddItem(day2, 0, 70);

  CExportWriter writer(&doc());
  EXPECT_EQ(writer.WriteMealsSection(CTime(2026, 3, 1, 0, 0, 0), CTime(2026, 3, 31, 23, 59, 59)), 3);
  const std::vector<std::string> lines = Lines(writer.m_strOutput);
  ASSERT_GE(lines.size(), 17u);
  EXPECT_EQ(lines[3], "");
  EXPECT_EQ(Fields(lines[4]).at(0), FormatShortDate(day1));
  EXPECT_EQ(lines[4].substr(lines[4].find(',')), "," + FormatTimeOfDayShort(day1) + " (Breakfast),\"Said \"\"hi\"\"...\"");
  EXPECT_EQ(Fields(lines[5]).size(), 5u);  // no nutrients, no points
  EXPECT_EQ(Fields(lines[5])[4], "100");
  EXPECT_EQ(lines[7], ",,Total,,150");
  EXPECT_EQ(lines[8], "," + FormatTimeOfDayShort(day1b));  // no type name for 99
  EXPECT_EQ(lines[10], ",,Total,,200");
  EXPECT_EQ(lines[11], ",Daily Total,,,350");
  EXPECT_EQ(lines[12], "");
  EXPECT_EQ(Fields(lines[13]).at(0), FormatShortDate(day2));
  EXPECT_EQ(lines.back(), ",Daily Total,,,70");

  // Food groups and the extra line of a meal.
  writer.m_strOutput.clear();
  float servings[kMealFoodGroupCount] = {};
  servings[2] = 1.5f;  // fruit
  servings[0] = 1.0f;
  lunch.SetFoodGroupServings(servings, 120.0f);
  writer.WriteMealTotals(lunch);
  const std::vector<std::string> groups = Lines(writer.m_strOutput);
  ASSERT_EQ(groups.size(), 4u);
  EXPECT_NE(groups[0].find(" serving, "), std::string::npos);
  EXPECT_EQ(groups[1].substr(0, groups[1].find(" servings")), ",,\"Extra Fruit\",1\xC2\xBD");
  EXPECT_EQ(groups[2], ",,Extra cal,,120");
  g_currentProfile.EnergyUnit = 1;
  g_currentProfile.UsePoints = 1;
  g_currentProfile.PrefNutrients = 7;
  writer.m_strOutput.clear();
  writer.WriteMealTotals(lunch);
  const std::vector<std::string> kj = Lines(writer.m_strOutput);
  EXPECT_EQ(kj[2], ",,Extra kJ,,120");
  // Food-group lines keep the points column, so nutrients stay under their headers.
  EXPECT_EQ(Fields(kj[1]).size(), 9u);
  EXPECT_EQ(Fields(kj[1])[5], "");
}

TEST_F(CsvExportTest, WorkoutsAndTheirSetLines) {
  const WORD bench = AddNamed(kTypeExercise, "Bench, flat");
  const WORD track = AddNamed(kTypeWorkoutType, "400 m");
  CWorkout strength;
  strength.Reset();
  strength.ProfileId = kProfile;
  strength.Date = CTime(2026, 3, 2, 18, 0, 0);
  strength.Activity = 8;
  strength.Workout_Data = 1;
  strength.Duration = CTimeSpan(3600);
  strength.Fat = 0.0389f;
  strength.Duration_Warmup = 10;
  strength.Duration_Cooldown = 5;
  strength.HR = 120;
  strength.Workout_Set_Count = 2;
  ASSERT_TRUE(db().AddWorkout(strength));
  std::vector<CWorkoutSet> sets(2);
  for (std::size_t i = 0; i < sets.size(); ++i) {
    sets[i].ProfileID = kProfile;
    sets[i].Date = strength.Date;
    sets[i].Set_Index = static_cast<std::int16_t>(i);
    sets[i].ID = static_cast<std::int16_t>(bench);
    sets[i].Weight_Unit = 1;
  }
  sets[0].Sets = 3;
  sets[0].Reps[0] = 10;
  sets[0].Weights[0] = 50;
  sets[0].Recovery = CTimeSpan(90);
  sets[1].Sets = 2;
  sets[1].Reps = {10, 8};
  sets[1].Weights = {50, 55.5f};
  sets[1].Recovery = CTimeSpan(45);
  for (CWorkoutSet& set : sets) ASSERT_TRUE(db().AddWorkoutSet(set));

  CWorkout intervals = strength;
  intervals.Date = CTime(2026, 3, 3, 18, 0, 0);
  intervals.Activity = 1;
  intervals.Workout_Data = 0;
  intervals.Distance = 5.25f;
  intervals.Distance_Unit = 1;
  intervals.Workout_Set_Count = 1;
  ASSERT_TRUE(db().AddWorkout(intervals));
  CWorkoutSet row;
  row.ProfileID = kProfile;
  row.Date = intervals.Date;
  row.Set_Index = 0;
  row.ID = static_cast<std::int16_t>(track);
  row.Sets = 8;
  row.Duration = CTimeSpan(90);
  row.Recovery = CTimeSpan(60);
  ASSERT_TRUE(db().AddWorkoutSet(row));

  CExportWriter writer(&doc());
  EXPECT_EQ(writer.WriteWorkoutsSection(CTime(2026, 3, 1, 0, 0, 0), CTime(2026, 3, 31, 23, 59, 59), true), 2);
  const std::vector<std::string> lines = Lines(writer.m_strOutput);
  ASSERT_EQ(lines.size(), 8u) << writer.m_strOutput;
  const std::vector<std::string> s = Fields(lines[3]);
  ASSERT_EQ(s.size(), 30u);  // 22 columns and four empty custom-field slots
  EXPECT_EQ(s[4], "0.04");
  EXPECT_EQ(s[9] + s[10] + s[11] + s[12] + s[13], "");
  EXPECT_EQ(s[14], "10");
  EXPECT_EQ(s[15], "5");
  EXPECT_EQ(lines[4], ",Exercises:,\"Bench, flat\",3 sets,10x50 kg,1 min 30 sec");
  EXPECT_EQ(lines[5], ",,\"Bench, flat\",2 sets,10x50 kg,8x55.5 kg,45 sec");
  const std::vector<std::string> cardio = Fields(lines[6]);
  ASSERT_EQ(cardio.size(), 30u);
  EXPECT_EQ(cardio[9], "5.3");  // 5.25 km, its half rounded up
  EXPECT_EQ(cardio[10], "km");
  EXPECT_EQ(cardio[14] + cardio[15], "");
  EXPECT_EQ(Fields(lines[7]).size(), 7u);
  EXPECT_EQ(lines[7], ",Intervals:,400 m,8,1:30,1:00,\"\"");

  // Laps: a lap's heights follow its notes whole (1913 m after 312 m of
  // climbing, which its bytes hold as 255 and 255), those of a row stored
  // before the whole values were kept from its bytes; a lap without heights
  // keeps the line it always had.
  CWorkout laps = intervals;
  laps.Workout_Data = 0x40;
  std::vector<CWorkoutSet> lapSets(3);
  lapSets[0].Duration = CTimeSpan(300);
  lapSets[0].Reps[0] = 150;
  SetLapHeights(lapSets[0], 1913, 312);
  lapSets[1].Duration = CTimeSpan(60);
  lapSets[1].Reps[2] = 200;
  lapSets[1].Reps[3] = 12;
  lapSets[2].Duration = CTimeSpan(60);
  writer.m_strOutput.clear();
  writer.WriteWorkoutSetLines(laps, lapSets);
  EXPECT_EQ(Lines(writer.m_strOutput),
            (std::vector<std::string>{",Laps:,1,0:05:00,0:05:00,150,\"\",1913,312",
                                      ",,2,0:01:00,0:06:00,,\"\",200,12", ",,3,0:01:00,0:07:00,,\"\""}));
  // Laps from a file add their lengths as the file has them, rounded once:
  // three of 10:00.4 total 30:01 (30:01.2), not 30:00; a lap of 100 ft from
  // a file in US units reads 100 ft.
  std::vector<CWorkoutSet> fileLaps(3);
  for (CWorkoutSet& lap : fileLaps) {
    lap.Duration = CTimeSpan(600);
    SetLapHundredths(lap, 60040);
  }
  SetLapHeights(fileLaps[2], 100 * 0.3048, 1 * 0.3048);
  g_currentProfile.PrefUnits = 0;
  writer.m_strOutput.clear();
  writer.WriteWorkoutSetLines(laps, fileLaps);
  g_currentProfile.PrefUnits = 1;
  EXPECT_EQ(Lines(writer.m_strOutput),
            (std::vector<std::string>{",Laps:,1,0:10:00,0:10:00,,\"\"", ",,2,0:10:00,0:20:01,,\"\"",
                                      ",,3,0:10:00,0:30:01,,\"\",100,1"}));

  // Under German conventions the decimals are quoted, and every line still
  // has its number of fields.
  UseLocale(SLocaleAnswers::Germany());
  writer.m_strOutput.clear();
  writer.WriteWorkoutsSection(CTime(2026, 3, 1, 0, 0, 0), CTime(2026, 3, 31, 23, 59, 59), true);
  const std::vector<std::string> de = Lines(writer.m_strOutput);
  EXPECT_EQ(Fields(de[3]).size(), 30u);
  EXPECT_EQ(Fields(de[3])[4], "0,04");
  EXPECT_EQ(de[5], ",,\"Bench, flat\",2 sets,10x50 kg,\"8x55,5 kg\",45 sec");
}

// A workout without a distance (an imported heart-rate file without speed
// stores 0 and no unit; a run typed without one stores 0 with the profile's
// unit) writes its distance and unit empty, as its pace: "0.00" would be a
// distance of nothing to a spreadsheet summing or averaging the column.
TEST_F(CsvExportTest, WorkoutsWithoutADistanceWriteNone) {
  const struct {
    float distance;
    std::int16_t unit;
    int decimals;
    const char* text;
    const char* unitText;
  } cases[] = {{0.0f, -1, 2, "", ""},     {0.0f, 1, 2, "", ""},       {0.0f, 1, 1, "", ""},
               {8.35f, 1, 2, "8.35", "km"}, {0.05f, 1, 2, "0.05", "km"}, {29.9f, 1, 1, "29.9", "km"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.distance) + " unit " + std::to_string(c.unit));
    g_currentProfile.Use2DecWithDist = c.decimals == 2;
    CWorkout w;
    w.Reset();
    w.Date = CTime(2004, 4, 26, 11, 9, 37);
    w.Activity = 4;
    w.Duration = CTimeSpan(3265);
    w.Distance = c.distance;
    w.Distance_Unit = c.unit;
    w.HR = 147;
    CExportWriter writer(&doc());
    writer.WriteWorkoutLine(w, false);
    const std::vector<std::string> fields = Fields(Lines(writer.m_strOutput)[0]);
    ASSERT_EQ(fields.size(), 30u);
    EXPECT_EQ(fields[9], c.text);
    EXPECT_EQ(fields[10], c.unitText);
    EXPECT_EQ(fields[16], "147");
  }
}

// A workout's duration is written as stored, whether the profile shows
// seconds or not (rounded to minutes it would read otherwise than the
// editor shows it).
TEST_F(CsvExportTest, WorkoutDurationsAreWrittenToTheSecond) {
  const struct {
    int seconds;
    const char* text;
  } cases[] = {{1785, "0:29:45"}, {1815, "0:30:15"}, {3600, "1:00:00"}, {59, "0:00:59"}};
  for (int useSeconds : {0, 1}) {
    g_currentProfile.UseSeconds = useSeconds;
    for (const auto& c : cases) {
      SCOPED_TRACE(c.text);
      CWorkout w;
      w.Reset();
      w.Date = CTime(2026, 3, 2, 18, 0, 0);
      w.Activity = 1;
      w.Duration = CTimeSpan(c.seconds);
      CExportWriter writer(&doc());
      writer.WriteWorkoutLine(w, false);
      const std::vector<std::string> fields = Fields(Lines(writer.m_strOutput)[0]);
      ASSERT_EQ(fields.size(), 30u);
      EXPECT_EQ(fields[2], c.text);
    }
  }
}

TEST_F(CsvExportTest, HealthMarkersAndSleep) {
  CExportWriter writer(&doc());
  BLOBEX markers;
  markers.SetSize(132);
  const float glucose = 95, hdl = 60;
  std::memcpy(markers.data() + 4 + 0 * 4, &glucose, 4);
  std::memcpy(markers.data() + 4 + 2 * 4, &hdl, 4);
  // Each value with its unit; the user's own markers have none.
  EXPECT_EQ(writer.FormatMarkers(markers), "Cholesterol (HDL):60 mg/dL;Glucose:95 mg/dL");

  // User markers first, unknown ids skipped.
  const WORD ketones = AddNamed(kTypeBloodMarker, "Ketones");
  BLOBEX withUser = markers;
  const std::uint32_t count = 2;
  std::memcpy(withUser.data(), &count, 4);
  withUser.SetSize(132 + 16);
  const std::uint16_t ids[2] = {9999, ketones};
  const float values[2] = {1, 0.5f};
  for (int i = 0; i < 2; ++i) {
    std::memcpy(withUser.data() + 132 + 8 * i, &ids[i], 2);
    std::memcpy(withUser.data() + 132 + 8 * i + 4, &values[i], 4);
  }
  EXPECT_EQ(writer.FormatMarkers(withUser), "Ketones:0.5;Cholesterol (HDL):60 mg/dL;Glucose:95 mg/dL");
  // Short blobs and a huge count read nothing past their end: 10 bytes
  // hold the glucose, not the HDL cholesterol at bytes 12 to 15.
  BLOBEX shortBlob(markers.data(), 10);
  EXPECT_EQ(writer.FormatMarkers(shortBlob), "Glucose:95 mg/dL");
  BLOBEX huge = markers;
  const std::uint32_t hugeCount = 0xFFFFFFFF;
  std::memcpy(huge.data(), &hugeCount, 4);
  EXPECT_EQ(writer.FormatMarkers(huge), "Cholesterol (HDL):60 mg/dL;Glucose:95 mg/dL");
  // Each with the unit it was typed in: byte 92 + 2 says mmol/L for the HDL
  // cholesterol, the glucose keeps its usual unit.
  BLOBEX typedIn = markers;
  const float hdlMmol = 1.55f;
  std::memcpy(typedIn.data() + 4 + 2 * 4, &hdlMmol, 4);
  typedIn[92 + 2] = 1;
  EXPECT_EQ(writer.FormatMarkers(typedIn), "Cholesterol (HDL):1.55 mmol/L;Glucose:95 mg/dL");

  CHealth health;
  health.Reset();
  health.Date = CTime(2026, 3, 2, 7, 0, 0);
  health.Sleep = static_cast<std::int16_t>((7 << 8) | 1);
  health.Health_Data = 0;
  health.Notes = "Tired, a bit";
  writer.m_strOutput.clear();
  writer.WriteHealthLine(health);
  std::vector<std::string> f = Fields(Lines(writer.m_strOutput).at(0));
  ASSERT_EQ(f.size(), 19u);
  EXPECT_EQ(f[1], doc().FormatSleep(1));
  EXPECT_EQ(f[10], "Tired, a bit");
  health.Health_Data = 1;
  writer.m_strOutput.clear();
  writer.WriteHealthLine(health);
  f = Fields(Lines(writer.m_strOutput).at(0));
  EXPECT_EQ(f[1], doc().FormatSleep((7 << 8) | 1));
}

TEST_F(CsvExportTest, FileIsWrittenWholeOrReportedAsFailed) {
  CExportWriter writer(&doc());
  const std::string path = home().Root() + "/out.csv";
  ASSERT_TRUE(writer.OpenOutput(path));
  writer.WriteFileHeader(CTime(2026, 3, 2, 7, 0, 0));
  EXPECT_TRUE(writer.CloseOutput());
  ASSERT_TRUE(writer.OpenOutput("/dev/full"));
  for (int i = 0; i < 20000; ++i) writer.Write("a line of text that fills the buffer\n");
  EXPECT_FALSE(writer.CloseOutput());

  // The progress callback stops a section.
  for (int d = 1; d <= 5; ++d) AddMeal(CTime(2026, 4, d, 8, 0, 0), 0);
  writer.m_onRecord = [](int written) { return written < 2; };
  writer.m_nRecordsWritten = 0;
  EXPECT_EQ(writer.WriteMealsSection(CTime(2026, 4, 1, 0, 0, 0), CTime(2026, 4, 30, 0, 0, 0)), -1);
  EXPECT_EQ(writer.m_nRecordsWritten, 2);
}

namespace {

// Six weeks of records whose lines name the same typed names over and over:
// strength workouts with exercises (one id unknown, one naming a course
// instead), interval and lap workouts, courses and locations, custom fields
// (one deleted), health records with user markers, and meals with items.
class SeededExportTest : public CsvExportTest {
 protected:
  static constexpr int kDays = 42;
  static constexpr WORD kLocation = 5;  // a strength workout's place

  void SetUp() override {
    CsvExportTest::SetUp();
    g_currentProfile.PrefNutrients = 0x3FFF;
    g_currentProfile.UsePoints = 1;
    squat_ = AddNamed(kTypeExercise, "Squat");
    const WORD squat = squat_;
    const WORD row = AddNamed(kTypeExercise, "Row, bent");
    const WORD sprint = AddNamed(kTypeWorkoutType, "200 m");
    const WORD course = AddNamed(kTypeCourse, "River loop");
    const WORD gym = AddNamed(kLocation, "Gym \"North\"");
    const WORD marker = AddNamed(kTypeBloodMarker, "Ketones");
    const WORD field = AddNamed(kTypeCustomField, "Shoes");
    const WORD gone = AddNamed(kTypeCustomField, "Old field");
    ASSERT_TRUE(db().DeleteTypedName(gone));
    const std::int16_t exercises[] = {static_cast<std::int16_t>(squat), static_cast<std::int16_t>(row), 9999,
                                      static_cast<std::int16_t>(course)};
    for (int d = 0; d < kDays; ++d) {
      const CTime day(2026, 1, 1 + d % 28, 0, 0, 0);
      const CTime date = d < 28 ? day : CTime(2026, 2, 1 + d - 28, 0, 0, 0);
      const int y = date.GetYear(), m = date.GetMonth(), dd = date.GetDay();
      CWorkout w;
      w.Reset();
      w.ProfileId = kProfile;
      w.Date = CTime(y, m, dd, 18, 0, 0);
      w.Activity = static_cast<decltype(w.Activity)>(1 + d % 3);
      w.Workout_Data = d % 3 == 0 ? 1 : d % 3 == 1 ? 0 : 0x40;
      w.Duration = CTimeSpan(1800 + 60 * d);
      w.Calories = static_cast<decltype(w.Calories)>(300 + d);
      w.Distance = 5.0f + static_cast<float>(d) / 10;
      w.Distance_Unit = 1;
      w.Course = d % 4 == 3 ? 0 : static_cast<decltype(w.Course)>(d % 3 == 0 ? gym : course);
      w.HR = static_cast<decltype(w.HR)>(120 + d % 20);
      w.Field_Int_1 = static_cast<std::int16_t>(field);
      w.Field_Double_1 = static_cast<float>(d);
      w.Field_Int_2 = static_cast<std::int16_t>(gone);
      w.Field_Double_2 = 1;
      w.Notes = d % 5 == 0 ? "Windy, cold\nsecond line" : "";
      w.Workout_Set_Count = 4;
      ASSERT_TRUE(db().AddWorkout(w));
      for (int s = 0; s < 4; ++s) {
        CWorkoutSet set;
        set.ProfileID = kProfile;
        set.Date = w.Date;
        set.Set_Index = static_cast<std::int16_t>(s);
        set.ID = w.Workout_Data == 1 ? exercises[(d + s) % 4] : static_cast<std::int16_t>(sprint);
        set.Sets = static_cast<decltype(set.Sets)>(1 + s % 3);
        set.Reps[0] = static_cast<unsigned char>(8 + s);
        set.Weights[0] = 40.0f + static_cast<float>(s) * 2.5f;
        set.Weight_Unit = 1;
        set.Duration = CTimeSpan(60 + s * 15);
        set.Recovery = CTimeSpan(30 * s);
        set.Notes = s == 3 ? "last, \"hard\"" : "";
        ASSERT_TRUE(db().AddWorkoutSet(set));
      }
      CHealth h;
      h.Reset();
      h.Date = CTime(y, m, dd, 7, 0, 0);
      h.Health_Data = 1;
      h.Sleep = static_cast<std::int16_t>(1 + d % 4);
      h.Sleep_Hours = static_cast<std::int16_t>(400 + d);
      h.Mood = static_cast<decltype(h.Mood)>(d % 5);
      h.BPM = static_cast<decltype(h.BPM)>(55 + d % 7);
      h.Weight = 80.0f - static_cast<float>(d) / 7;
      h.Body_Fat = 20.5f;
      h.Calorie_Intake = static_cast<decltype(h.Calorie_Intake)>(2000 + d);
      h.Field_Int_1 = static_cast<std::int16_t>(field);
      h.Field_Double_1 = static_cast<float>(d % 3);
      WriteUserMarkers(h.Blood_Markers, {{marker, 0.5f + static_cast<float>(d % 3)}, {9999, 2.0f}});
      h.Notes = d % 6 == 0 ? "Slept, badly" : "";
      ASSERT_TRUE(db().AddHealth(h));
      for (int k = 0; k < 2; ++k) {
        const CTime at(y, m, dd, 8 + 5 * k, 0, 0);
        AddMeal(at, k, k == 1 && d % 4 == 0 ? "With \"friends\"" : "");
        for (int i = 0; i < 3; ++i) AddItem(at, i, static_cast<WORD>(100 + 10 * i + d));
      }
    }
  }

  // The file header and the three sections, the set lines included.
  std::string ExportAll() {
    CExportWriter writer(&doc());
    writer.WriteFileHeader(CTime(2026, 3, 1, 9, 0, 0));
    const CTime from(2025, 12, 31, 0, 0, 0), to(2026, 2, 28, 23, 59, 59);
    EXPECT_EQ(writer.WriteMealsSection(from, to), 2 * kDays);
    EXPECT_EQ(writer.WriteWorkoutsSection(from, to, true), kDays);
    EXPECT_EQ(writer.WriteHealthSection(from, to), kDays);
    return writer.m_strOutput;
  }

  WORD squat_ = 0;
};

}  // namespace

// The whole export of the seeded diary, byte for byte as it was written
// before its sections kept their looked-up names: the same names, the same
// "(Unknown)" for an id of another kind, the same empty slots for a deleted
// custom field.
TEST_F(SeededExportTest, ExportOfASeededDiaryKeepsItsBytes) {
  const std::string golden = std::string(ZOLM_SOURCE_DIR) + "/tests/data/csv/seeded-export.csv";
  const std::string text = ExportAll();
  std::ifstream in(golden, std::ios::binary);
  ASSERT_TRUE(in) << golden;
  std::ostringstream expected;
  expected << in.rdbuf();
  EXPECT_EQ(expected.str(), text);
}

// Every workout and health row has as many fields as its header names
// (fields read as a spreadsheet reads them: a comma or line break inside
// quotes belongs to the field).
TEST_F(SeededExportTest, RowsHaveTheirHeadersFields) {
  const std::string text = ExportAll();
  const struct {
    const char* section;
    std::size_t fields;
  } sections[] = {{"Workouts", 30}, {"Health Records", 19}};
  for (const auto& c : sections) {
    SCOPED_TRACE(c.section);
    const std::string title = std::string("\r\n") + c.section + "\r\n";
    const std::size_t begin = text.find(title);
    ASSERT_NE(begin, std::string::npos);
    // The section's records up to its empty line, each with its field count.
    std::vector<std::pair<std::string, std::size_t>> records;
    std::string record;
    std::size_t count = 1;
    bool quoted = false;
    for (std::size_t i = begin + title.size(); i < text.size(); ++i) {
      const char ch = text[i];
      if (ch == '"') quoted = !quoted;
      if (ch == ',' && !quoted) ++count;
      if (ch == '\n' && !quoted) {
        if (record == "\r" || record.empty()) break;
        records.emplace_back(record, count);
        record.clear();
        count = 1;
        continue;
      }
      record += ch;
    }
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(c.fields, records[0].second) << records[0].first;
    int rows = 0;
    for (std::size_t i = 1; i < records.size(); ++i) {
      if (records[i].first[0] == ',') continue;  // the sets under a workout
      EXPECT_EQ(records[0].second, records[i].second) << records[i].first;
      ++rows;
    }
    EXPECT_EQ(kDays, rows);
  }
}

// A section's lines equal the lines its records give one at a time outside
// a section, where every name is looked up anew; a name renamed between two
// sections shows its new name in the second.
TEST_F(SeededExportTest, SectionLinesEqualLinesWrittenOneRecordAtATime) {
  const CTime from(2025, 12, 31, 0, 0, 0), to(2026, 2, 28, 23, 59, 59);
  CExportWriter section(&doc());
  section.WriteWorkoutsSection(from, to, true);
  section.WriteHealthSection(from, to);

  CExportWriter single(&doc());
  single.WriteWorkoutsHeader();
  const std::vector<CWorkout> workouts =
      ReadPeriodRecords(doc().m_WorkoutRS, &CWorkoutRS::FindFirstWorkoutFromDay,
                        &CWorkoutRS::ReadWorkoutByDateNext, from, to);
  for (const CWorkout& workout : workouts) single.WriteWorkoutLine(workout, true);
  single.WriteHealthHeader();
  const std::vector<CHealth> records =
      ReadPeriodRecords(doc().m_HealthRS, &CHealthRS::FindFirstHealthFromDay,
                        &CHealthRS::ReadHealthByDateNext, from, to);
  for (const CHealth& record : records) single.WriteHealthLine(record);
  ASSERT_EQ(workouts.size() + records.size(), 2u * kDays);
  EXPECT_EQ(single.m_strOutput, section.m_strOutput);

  CTypedName squat;
  ASSERT_TRUE(doc().m_TypedNameRS.FindExactTypedName(squat_, kTypeExercise, squat));
  ASSERT_EQ(squat.Name, "Squat");
  squat.Name = "Front squat";
  ASSERT_TRUE(db().UpdateTypedName(0x008, "Typed_Name", squat));
  section.m_strOutput.clear();
  section.WriteWorkoutsSection(from, to, true);
  EXPECT_EQ(section.m_strOutput.find("\"Squat\""), std::string::npos);
  EXPECT_EQ(section.m_strOutput.find(",Squat,"), std::string::npos);
  EXPECT_NE(section.m_strOutput.find("Front squat"), std::string::npos);
}
