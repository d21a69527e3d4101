/*
 * Checks what the database writes and deletes for health rows, workouts and sets. The column tests
 * store a record with known values, read each column back as SQL text and repeat this after an
 * update where there is one. The delete tests place neighbours at close times and in a second
 * profile, then count what is left, and use triggers to make a delete fail. The clock is fixed, so
 * stamped times and the journal bytes can be predicted. The current profile is a global that tests
 * switch and must set back.
 */
#include <cstdint>
#include <iterator>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/system/AppFolders.h"
#include "core/records/Health.h"
#include "core/db/SyncJournal.h"
#include "core/records/Workout.h"
#include "core/records/WorkoutSet.h"
#include "core/db/ZynDatabase.h"
#include "platform/Clock.h"
#include "platform/OleDateTime.h"
#include "platform/Registry.h"
#include "tests/core/DiaryTest.h"
#include "tests/core/StoredRows.h"

namespace {

constexpr std::int64_t kNow = 1700000000;  // 2023-11-14 23:13:20 CET

class RecordWritesTest : public DiaryTest {
 protected:
  void SetUp() override {
    DiaryTest::SetUp();
    // Methods that stamp a record take this time, which lets the tests expect kNow exactly.
    SetClockForTest(kNow);
  }
  void TearDown() override {
    SetSyncJournalProfile(-1);  // no key kept for the next test
    DiaryTest::TearDown();
  }

  // Each column of the only row of a table, as SQL text (quote()).
  void ExpectColumns(const std::string& table, const std::map<std::string, std::string>& columns) {
    // There is no WHERE, so the table must hold a single row. quote() keeps types apart: text
    // comes in single quotes, a blob as X'0100' and a missing value as NULL, so '' and NULL cannot
    // be confused.
    for (const auto& [column, text] : columns)
      EXPECT_EQ(text, QueryText("SELECT quote(" + column + ") FROM " + table)) << column;
  }

  // std::to_string rounds to six decimals, so 10:00 on 5 April 2009 becomes 39908.416667. Passing
  // that through quote() gives it the same text form as the column it is compared with.
  std::string DateText(const CTime& t) {
    return QueryText("SELECT quote(" + std::to_string(COleDateTime(t).m_dt) + ")");
  }

  // Partnership subkeys of the fixture's profile, then the journal selected.
  void AddPartnerships(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
      HKEY key;
      // The 0001 in the path stands for profile 1 and has to agree with kProfile, which is
      // selected below.
      ASSERT_EQ(0, RegCreateKey(HKEY_CURRENT_USER,
                                "Software\\Quorvel\\ZOLM\\Profiles\\0001\\Partnerships\\" + name, key));
    }
    ASSERT_TRUE(SetSyncJournalProfile(kProfile));
  }

  // Shifting gives the low byte first on any host: 1700000000 is 0x6553F100 and becomes 00 F1 53
  // 65.
  static std::string Le32(std::uint32_t v) {
    std::string s;
    for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
    return s;
  }

  // A workout of the current profile with `sets` sets stored.
  CWorkout StoreWorkout(const CTime& date, int sets) {
    CWorkout w;
    w.Date = date;
    StoreWithSets(db(), w, sets);
    return w;
  }
};

// Each value lands in its own column: the long format lists and the
// parameter order are checked one column at a time.
TEST_F(RecordWritesTest, HealthColumns) {
  CHealth r;
  r.Date = CTime(2009, 4, 5, 10, 0, 0);
  // The top bit is set, so the column holds the value as signed: 2321285123 - 4294967296 =
  // -1973682173.
  r.Health_Data = 0x8A5C0003;
  r.Sleep = 4;
  r.Sleep_Hours = 455;
  r.Activity_Level = 2;
  r.Mood = 3;
  r.Polar_OwnIndex = 47;
  r.BPM = 58;
  r.Weight = 81.5f;
  r.Body_Fat = 21.25f;
  r.Calorie_Intake = 2100;
  r.BP_Systolic = 121;
  r.BP_Diastolic = 79;
  r.Field_Int_1 = 10001;
  r.Field_Double_1 = 1.5f;
  r.Field_Int_2 = 10002;
  r.Field_Double_2 = 2.5f;
  r.Field_Int_3 = 10003;
  r.Field_Double_3 = 3.5f;
  r.Field_Int_4 = 10004;
  r.Field_Double_4 = -2.25f;
  // The apostrophe would end an SQL literal if it were pasted in unescaped. quote() doubles it,
  // hence 'it''s' in the expected text.
  r.Notes = "it's";
  // The zero byte shows that the blob is stored by length and not cut off as text would be.
  r.Blood_Markers = BLOBEX(std::vector<BYTE>{1, 0});
  r.Body_Measurements = BLOBEX(std::vector<BYTE>{9, 8});
  // This differs from kNow, so finding it in the row proves that AddHealth keeps the caller's time
  // and does not stamp its own.
  r.Last_Modified = CTime(1234567890);
  ASSERT_TRUE(db().AddHealth(r));
  ExpectColumns("Health", {{"ProfileId", "1"},           {"Date", DateText(r.Date)},
                           {"Health_Data", "-1973682173"}, {"Sleep", "4"},
                           {"Sleep_Hours", "455"},       {"Activity_Level", "2"},
                           {"Mood", "3"},                {"Polar_OwnIndex", "47"},
                           {"BPM", "58"},                {"Weight", "81.5"},
                           {"Body_Fat", "21.25"},        {"Calorie_Intake", "2100"},
                           {"BP_Systolic", "121"},       {"BP_Diastolic", "79"},
                           {"Field_Int_1", "10001"},     {"Field_Double_1", "1.5"},
                           {"Field_Int_2", "10002"},     {"Field_Double_2", "2.5"},
                           {"Field_Int_3", "10003"},     {"Field_Double_3", "3.5"},
                           {"Field_Int_4", "10004"},     {"Field_Double_4", "-2.25"},
                           {"Notes", "'it''s'"},         {"Blood_Markers", "X'0100'"},
                           {"Body_Measurements", "X'0908'"}, {"Palm_Rec_Id", "0"},
                           {"Palm_Rec_Attrib", "8"},     {"Last_Modified", "1234567890"},
                           {"Height", "NULL"}});

  // The update writes the same columns, and empty blobs as NULL.
  r.Blood_Markers.clear();
  // Empty notes are stored as an empty string, unlike the empty blob, which becomes NULL.
  r.Notes.clear();
  r.Mood = -1;
  r.Field_Double_3 = 7.0f;
  ASSERT_TRUE(db().UpdateHealth(r));
  // Columns that were not changed are listed too, to show that the update leaves their values
  // intact. Palm_Rec_Attrib goes from 8 after the insert to 12 after the update.
  ExpectColumns("Health", {{"Mood", "-1"}, {"Field_Double_3", "7.0"}, {"Notes", "''"},
                           {"Blood_Markers", "NULL"}, {"Body_Measurements", "X'0908'"},
                           {"Palm_Rec_Attrib", "12"}, {"Health_Data", "-1973682173"}});
}

// A figure is stored as the decimal typed, not as the float that holds it
// widened to a double (69.6 kg would be 69.599998), in every record kind,
// added or updated.
TEST_F(RecordWritesTest, FractionsAreStoredAsTyped) {
  // None of these has an exact binary form, unlike the 81.5 or 21.25 of the column tests, which
  // would pass even if the float were simply widened.
  const float typed[] = {69.6f, 0.1f, 155.3f, 21.7f, 1234.56f, -3.3f};
  const char* texts[] = {"69.6", "0.1", "155.3", "21.7", "1234.56", "-3.3"};
  for (std::size_t i = 0; i < std::size(typed); ++i) {
    SCOPED_TRACE(texts[i]);
    // Each value gets a day of its own, because Health allows one row per profile and date.
    const CTime when(2010, 3, 1 + static_cast<int>(i), 7, 0, 0);
    // The six-decimal text matches because the row's date was written with the same rounding. 7:00
    // is 0.29166666... of a day, so an unrounded value would not equal the stored one.
    const std::string at = " WHERE Date=" + std::to_string(COleDateTime(when).m_dt);
    CHealth h;
    h.Date = when;
    h.Weight = typed[i];
    h.Body_Fat = typed[i];
    ASSERT_TRUE(db().AddHealth(h));
    // The cast shows up to 15 significant digits, so a widened 69.6f would appear as
    // 69.5999984741211.
    EXPECT_EQ(texts[i], QueryText("SELECT CAST(Weight AS TEXT) FROM Health" + at));
    // This field was not set before the insert, so the value found below can only have come from
    // the update.
    h.Field_Double_2 = typed[i];
    ASSERT_TRUE(db().UpdateHealth(h));
    EXPECT_EQ(texts[i], QueryText("SELECT CAST(Field_Double_2 AS TEXT) FROM Health" + at));
    EXPECT_EQ(texts[i], QueryText("SELECT CAST(Body_Fat AS TEXT) FROM Health" + at));
    CWorkout w;
    w.Date = when;
    w.Distance = typed[i];
    ASSERT_TRUE(db().AddWorkout(w));
    EXPECT_EQ(texts[i], QueryText("SELECT CAST(Distance AS TEXT) FROM Workout" + at));
    CWorkoutSet set;
    set.Date = when;
    // The third weight is the one kept in Field_Double_2; the first two go to Weight and
    // Field_Double_1.
    set.Weights[2] = typed[i];
    ASSERT_TRUE(db().StampAndAddWorkoutSet(set));
    EXPECT_EQ(texts[i], QueryText("SELECT CAST(Field_Double_2 AS TEXT) FROM Workout_Set" + at));
  }
}

TEST_F(RecordWritesTest, WorkoutColumns) {
  CWorkout w;
  w.Date = CTime(2009, 4, 5, 10, 0, 0);
  // 0x00100300 is 1049344. The Template column has no field of its own here: it is 1 with this
  // value and 0 once the update drops the 0x00100000 bit.
  w.Workout_Data = 0x00100300;
  w.Activity = -10005;
  w.Duration = CTimeSpan(3601);
  w.Calories = 700;
  w.Fat = 11.5f;
  w.Distance = 12.25f;
  w.Distance_Unit = 1;
  w.Ascent = 321;
  w.Pace = 4.75f;
  w.Pace_Unit = 5;
  w.Course = 10009;
  w.Duration_Warmup = 600;
  w.Duration_Cooldown = 420;
  w.HR = 150;
  w.HR_Min = 90;
  w.HR_Max = 185;
  w.Zone = 3;
  w.Pct = 66.5f;
  w.Workout_Set_Count = 2;
  w.Exertion = 4;
  w.Rating = 3;
  // Rating and Energy_Level share the Rating column, with the energy level in the second byte: 2 *
  // 256 + 3 = 515.
  w.Energy_Level = 2;
  // Stored as one number: 0x00050102 is 5 * 65536 + 258 = 327938.
  w.Weather = 0x00050102;
  w.Gear_ID_1 = 10011;
  w.Gear_ID_2 = 10012;
  w.Gear_ID_3 = 10013;
  w.Gear_ID_4 = 10014;
  w.Field_Int_1 = 10021;
  w.Field_Double_1 = 0.5f;
  w.Field_Int_2 = 10022;
  w.Field_Double_2 = 1.5f;
  w.Field_Int_3 = 10023;
  w.Field_Double_3 = 2.5f;
  w.Field_Int_4 = 10024;
  w.Field_Double_4 = 3.5f;
  w.Notes = "n";
  w.Last_Modified = CTime(1234567890);
  ASSERT_TRUE(db().AddWorkout(w));
  std::map<std::string, std::string> expected = {
      {"ProfileId", "1"},        {"Date", DateText(w.Date)},   {"Workout_Data", "1049344"},
      {"Template", "1"},         {"Activity", "-10005"},       {"Duration", "3601"},
      {"Calories", "700"},       {"Fat", "11.5"},              {"Distance", "12.25"},
      {"Distance_Unit", "1"},    {"Ascent", "321"},            {"Pace", "4.75"},
      {"Pace_Unit", "5"},        {"Course", "10009"},          {"Duration_Warmup", "600"},
      {"Duration_Cooldown", "420"}, {"HR", "150"},             {"HR_Min", "90"},
      {"HR_Max", "185"},         {"Zone", "3"},                {"Pct", "66.5"},
      {"Workout_Set_Count", "2"}, {"Exertion", "4"},           {"Rating", "515"},
      {"Weather", "327938"},     {"Gear_ID_1", "10011"},       {"Gear_ID_2", "10012"},
      {"Gear_ID_3", "10013"},    {"Gear_ID_4", "10014"},       {"Field_Int_1", "10021"},
      {"Field_Double_1", "0.5"}, {"Field_Int_2", "10022"},     {"Field_Double_2", "1.5"},
      {"Field_Int_3", "10023"},  {"Field_Double_3", "2.5"},    {"Field_Int_4", "10024"},
      {"Field_Double_4", "3.5"}, {"Notes", "'n'"},             {"Palm_Rec_Id", "0"},
      {"Palm_Rec_Attrib", "8"},  {"Last_Modified", "1234567890"}};
  ExpectColumns("Workout", expected);

  // The update sets the same columns (all but the key and the profile).
  w.Workout_Data = 0x300;
  w.Notes = "m";
  w.Gear_ID_2 = 10015;
  w.Field_Double_4 = 4.5f;
  // Unlike AddWorkout, which kept 1234567890, this method replaces Last_Modified with the current
  // time, so the map expects kNow below.
  ASSERT_TRUE(db().StampAndUpdateWorkout(w));
  expected["Workout_Data"] = "768";
  expected["Template"] = "0";
  expected["Notes"] = "'m'";
  expected["Gear_ID_2"] = "10015";
  expected["Field_Double_4"] = "4.5";
  expected["Palm_Rec_Attrib"] = "12";
  expected["Last_Modified"] = std::to_string(kNow);
  // The full map is compared again, so a value put in the wrong place by the update's own column
  // list would show even in a column whose value did not change.
  ExpectColumns("Workout", expected);
}

TEST_F(RecordWritesTest, WorkoutSetColumns) {
  CWorkoutSet s;
  s.Date = CTime(2009, 4, 5, 10, 0, 0);
  s.Set_Index = 3;
  s.ID = 20205;
  // The two flags together are 0x4008, stored as 16392.
  s.Field_Int_2 = kSetFlagTempo | kSetFlagTimeBased;
  s.Field_Int_3 = 0x04030201;
  // Sets is 4, yet five reps and five weights are given and all of them must be stored: the count
  // does not limit what is written.
  s.Sets = 4;
  // Reps are packed one per byte over two columns: 1 and 2 give 2 * 256 + 1 = 513 in Reps, and 3,
  // 4 and 5 give 5 * 65536 + 4 * 256 + 3 = 328707 in Field_Int_1.
  s.Reps = {1, 2, 3, 4, 5};
  s.Weights = {10.5f, 20.5f, 30.5f, 40.5f, 50.5f};
  s.Weight_Unit = 1;
  s.Duration = CTimeSpan(90);
  s.Recovery = CTimeSpan(45);
  s.Custom_Field_1 = 10041;
  s.Field_Double_5 = 6.5f;
  s.Custom_Field_2 = 10042;
  s.Field_Double_6 = 7.5f;
  s.Notes = "x";
  // Both this profile and the handheld id below are wrong on purpose: the row must get the current
  // profile and id 0 instead.
  s.ProfileID = 5;
  s.Palm_Rec_ID = 9;
  ASSERT_TRUE(db().StampAndAddWorkoutSet(s));
  // The profile and the time are written back into the caller's object, not just into the row.
  EXPECT_EQ(kProfile, s.ProfileID);
  EXPECT_EQ(kNow, s.Last_Modified.GetTime());
  ExpectColumns("Workout_Set",
                {{"ProfileId", "1"},           {"Date", DateText(s.Date)},
                 {"Set_Index", "3"},           {"ID", "20205"},
                 {"Field_Int_2", "16392"},     {"Field_Int_3", "67305985"},
                 {"Sets", "4"},                {"Reps", "513"},
                 {"Field_Int_1", "328707"},    {"Weight", "10.5"},
                 {"Field_Double_1", "20.5"},   {"Field_Double_2", "30.5"},
                 {"Field_Double_3", "40.5"},   {"Field_Double_4", "50.5"},
                 {"Weight_Unit", "1"},         {"Duration", "90"},
                 {"Recovery", "45"},           {"Custom_Field_1", "10041"},
                 {"Field_Double_5", "6.5"},    {"Custom_Field_2", "10042"},
                 {"Field_Double_6", "7.5"},    {"Notes", "'x'"},
                 {"Palm_Rec_Id", "0"},         {"Palm_Rec_Attrib", "8"},
                 {"Last_Modified", std::to_string(kNow)}, {"Field_Double_7", "NULL"},
                 {"Field_Double_8", "NULL"},   {"Field_Int_4", "NULL"}});
}

// The sets go first (under their own label), then the row.
TEST_F(RecordWritesTest, DeleteWorkoutTakesItsSets) {
  const CTime t(2009, 4, 5, 10, 0, 0);
  CWorkout w = StoreWorkout(t, 2);
  // Two neighbours must survive: a workout a minute later in the same profile, and one at the very
  // same time in profile 2.
  StoreWorkout(t + CTimeSpan(60), 1);
  g_currentProfileId = 2;
  StoreWorkout(t, 1);
  g_currentProfileId = kProfile;

  StartTrace();
  ASSERT_TRUE(db().DeleteWorkout(w));
  const std::string trace = TraceText();
  const auto sets = trace.find("CZynDatabase::DeleteWorkout (set): SQL=[DELETE FROM Workout_Set");
  const auto row = trace.find("CZynDatabase::DeleteWorkout: SQL=[DELETE FROM Workout WHERE");
  // Both positions must be checked before they are compared. npos is the largest value, so a
  // missing row delete would otherwise pass the order test.
  ASSERT_NE(std::string::npos, sets);
  ASSERT_NE(std::string::npos, row);
  EXPECT_LT(sets, row);
  EXPECT_EQ(0, RowCount("Workout", "ProfileId=1 AND Date=" + std::to_string(COleDateTime(t).m_dt)));
  EXPECT_EQ(1, RowCount("Workout", "ProfileId=1"));
  EXPECT_EQ(1, RowCount("Workout_Set", "ProfileId=1"));
  EXPECT_EQ(1, RowCount("Workout", "ProfileId=2"));
  EXPECT_EQ(1, RowCount("Workout_Set", "ProfileId=2"));
}

// When the row cannot be deleted, its sets stay with it; inside a caller's
// transaction that transaction stays open with its own changes.
TEST_F(RecordWritesTest, FailedWorkoutDeleteKeepsTheSets) {
  const CTime t(2009, 4, 5, 10, 0, 0);
  CWorkout w = StoreWorkout(t, 3);
  // Only the Workout delete is blocked. The sets are deleted first and successfully, and ABORT
  // undoes just the failing statement, so the sets survive only if DeleteWorkout takes back its
  // own earlier step.
  ASSERT_EQ(SQLITE_OK, Exec("CREATE TEMP TRIGGER keep BEFORE DELETE ON Workout "
                            "BEGIN SELECT RAISE(ABORT, 'kept'); END"));
  EXPECT_FALSE(db().DeleteWorkout(w));
  EXPECT_EQ(1, RowCount("Workout"));
  EXPECT_EQ(3, RowCount("Workout_Set"));
  // Nonzero means that no transaction is open, so the failed delete has not left one behind.
  EXPECT_NE(0, sqlite3_get_autocommit(db().GetHandle()));

  ASSERT_TRUE(db().BeginTransaction());
  StoreWorkout(t + CTimeSpan(60), 1);
  EXPECT_FALSE(db().DeleteWorkout(w));
  // Zero means that the caller's transaction is still open. The failure may undo the work of the
  // delete alone, not the workout stored just before it.
  EXPECT_EQ(0, sqlite3_get_autocommit(db().GetHandle()));
  ASSERT_TRUE(db().CommitTransaction());
  // The three sets of the first workout and the one added in the transaction make four.
  EXPECT_EQ(2, RowCount("Workout"));
  EXPECT_EQ(4, RowCount("Workout_Set"));

  ASSERT_EQ(SQLITE_OK, Exec("DROP TRIGGER keep"));
  EXPECT_TRUE(db().DeleteWorkout(w));
  EXPECT_EQ(1, RowCount("Workout_Set"));
}

TEST_F(RecordWritesTest, DeleteWorkoutSetsOnlyThatWorkoutsOfThisProfile) {
  const CTime t(2009, 4, 5, 10, 0, 0);
  StoreWorkout(t, 2);
  // One second is the closest neighbour a CTime can express. It still differs after rounding to
  // six decimals: 39908.416667 against 39908.416678.
  StoreWorkout(t + CTimeSpan(1), 2);
  g_currentProfileId = 2;
  StoreWorkout(t, 2);
  g_currentProfileId = kProfile;
  ASSERT_TRUE(db().DeleteWorkoutSets(t));
  EXPECT_EQ(2, RowCount("Workout_Set", "ProfileId=1"));
  EXPECT_EQ(2, RowCount("Workout_Set", "ProfileId=2"));
  EXPECT_EQ(0, RowCount("Workout_Set", "ProfileId=1 AND Date=" + std::to_string(COleDateTime(t).m_dt)));
  EXPECT_EQ(2, RowCount("Workout", "ProfileId=1"));  // the rows stay
}

// A deletion goes to the journal of every partnership whose name reads as
// an id: the record's kind, its time and the time of the deletion.
TEST_F(RecordWritesTest, DeletesAreJournaled) {
  // Names are read as hexadecimal, so "1a" is id 0x1a and "0002" is id 2, while "xyz" is no number
  // and gets no journal.
  AddPartnerships({"1a", "0002", "xyz"});
  std::string dataFolder;
  ASSERT_TRUE(GetDataFolder(dataFolder));
  CHealth h;
  h.Date = CTime(2009, 4, 5, 10, 0, 0);
  ASSERT_TRUE(db().AddHealth(h));
  StartTrace();
  ASSERT_TRUE(db().DeleteHealthAndJournal(h));
  const auto recordTime = static_cast<std::uint32_t>(h.Date.GetTime());
  // The length 4 is needed because the literal starts with zero bytes and would otherwise give an
  // empty string. The whole entry is 12 bytes: these four, the record's time and the time of the
  // deletion.
  const std::string health = std::string("\0\0DH", 4) + Le32(recordTime) + Le32(kNow);
  const std::string first = dataFolder + "/zolmcl_0000001a.dat";
  const std::string second = dataFolder + "/zolmcl_00000002.dat";
  EXPECT_EQ(first, GetSyncJournalPath(0x1a));
  EXPECT_EQ(health, ReadWholeFile(first));
  EXPECT_EQ(health, ReadWholeFile(second));
  int journals = 0;
  // rfind with position 0 can match only at the start of the name, so each journal file adds one
  // and other files in the folder add nothing.
  for (const auto& entry : std::filesystem::directory_iterator(dataFolder))
    journals += entry.path().filename().string().rfind("zolmcl_", 0) == 0;
  EXPECT_EQ(2, journals);  // nothing for "xyz"
  const std::string trace = TraceText();
  for (const std::string& path : {first, second})
    EXPECT_NE(std::string::npos,
              trace.find("[" + path + "] [D] [H] [" + std::to_string(recordTime) + "]\r\n"))
        << path;

  CWorkout w = StoreWorkout(CTime(2009, 4, 6, 10, 0, 0), 1);
  // Moving the clock shows that the deletion time is taken at each delete and not once when the
  // journal is selected.
  SetClockForTest(kNow + 5);
  ASSERT_TRUE(db().DeleteWorkoutAndJournal(w));
  const std::string workout = std::string("\0\0DW", 4) +
                              Le32(static_cast<std::uint32_t>(w.Date.GetTime())) + Le32(kNow + 5);
  // The second entry follows the first in the same file. The workout had a set, but only the
  // workout itself is journaled.
  EXPECT_EQ(health + workout, ReadWholeFile(first));
  EXPECT_EQ(health + workout, ReadWholeFile(second));
  EXPECT_EQ(0, RowCount("Workout_Set"));
}

TEST_F(RecordWritesTest, FailedDeletesJournalNothing) {
  AddPartnerships({"1a"});
  CHealth h;
  h.Date = CTime(2009, 4, 5, 10, 0, 0);
  ASSERT_TRUE(db().AddHealth(h));
  CWorkout w = StoreWorkout(h.Date, 1);
  ASSERT_EQ(SQLITE_OK, Exec("CREATE TEMP TRIGGER keepH BEFORE DELETE ON Health "
                            "BEGIN SELECT RAISE(ABORT, 'kept'); END"));
  ASSERT_EQ(SQLITE_OK, Exec("CREATE TEMP TRIGGER keepW BEFORE DELETE ON Workout "
                            "BEGIN SELECT RAISE(ABORT, 'kept'); END"));
  EXPECT_FALSE(db().DeleteHealthAndJournal(h));
  EXPECT_FALSE(db().DeleteWorkoutAndJournal(w));
  // The path must not exist at all, so no journal file may be created before the delete has
  // succeeded.
  EXPECT_FALSE(std::filesystem::exists(GetSyncJournalPath(0x1a)));
  EXPECT_EQ(1, RowCount("Health"));
  // The set is still there although only the Workout table is blocked, so the journaling delete
  // also restores the sets when it fails.
  EXPECT_EQ(1, RowCount("Workout_Set"));
}

}  // namespace
