// The meal and meal-item writes and finds.
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/system/AppFolders.h"
#include "core/records/Meal.h"
#include "core/records/MealItem.h"
#include "core/db/MealRS.h"
#include "core/db/SyncJournal.h"
#include "core/db/ZynDatabase.h"
#include "platform/Clock.h"
#include "platform/OleDateTime.h"
#include "platform/Registry.h"
#include "tests/core/DiaryTest.h"
#include "tests/core/StoredRows.h"

namespace {

// The fixed time the clock shows in these tests, so a stamped Last_Modified can be compared
// exactly.
constexpr std::int64_t kNow = 1700000000;
const CTime kMealTime(2009, 4, 5, 12, 30, 0);

// Tests the writes and finds against a real database with a fixed clock. The HotSync switch, its
// log path and the journal's profile are globals, so TearDown clears them. Otherwise a later test
// would log its deletions too.
class MealRecordsTest : public DiaryTest {
 protected:
  void SetUp() override {
    DiaryTest::SetUp();
    SetClockForTest(kNow);
  }
  void TearDown() override {
    g_hotSyncEnabled = FALSE;
    g_hotSyncLogPath.clear();
    SetSyncJournalProfile(-1);
    DiaryTest::TearDown();
  }

  // Compares columns as SQL literals. quote() shows the type along with the value: 'x' for text,
  // X'AB' for a blob, NULL, and 2.0 for a real against 2 for an integer. A key may also be an
  // expression such as length(Nutrients). The condition should match a single row.
  void ExpectColumns(const std::string& table, const std::string& where,
                     const std::map<std::string, std::string>& columns) {
    for (const auto& [column, text] : columns)
      EXPECT_EQ(text, QueryText("SELECT quote(" + column + ") FROM " + table + " WHERE " + where))
          << column;
  }
  // SQLite itself formats the expected number, so it has the same form as the quoted column.
  std::string DateText(const CTime& t) {
    return QueryText("SELECT quote(" + std::to_string(COleDateTime(t).m_dt) + ")");
  }
  // Matches on the six decimals that std::to_string writes. One second is about 0.0000116 days, so
  // meals a second apart stay distinct.
  std::string AtDate(const CTime& t) { return "Date=" + std::to_string(COleDateTime(t).m_dt); }

  // The HotSync log in a folder of the temporary home.
  std::string EnableHotSync() {
    const std::string folder = home().Root() + "/hotsync";
    ::mkdir(folder.c_str(), 0700);
    // The log folder is read from the registry, so the key must be there before the database
    // object below is made.
    HKEY key;
    EXPECT_EQ(0, RegCreateKey(HKEY_LOCAL_MACHINE, "Software\\Quorvel\\ZOLM", key));
    EXPECT_EQ(0, RegSetString(key, "HotSyncCorePath", folder));
    // Constructing a database object picks up the setting and turns the global switch on. The
    // object is not used for anything else. The log file itself appears only with the first logged
    // deletion.
    const CZynDatabase reader;
    EXPECT_TRUE(g_hotSyncEnabled);
    return folder + "/ZOLMHS.dat";
  }

  // Stores a meal for the current profile with the given number of items. To store one for another
  // profile, change g_currentProfileId around the call. The calories are 100 plus the index, so
  // items can be told apart.
  CMeal StoreMeal(const CTime& date, int items) {
    CMeal meal;
    meal.Date = date;
    StoreWithItems(db(), meal, items,
                   [](CMealItem& item) { item.Calories = static_cast<WORD>(100 + item.Item_Index); });
    return meal;
  }

  // Builds the string byte by byte because the expected log contains zero bytes, which would end a
  // C string early.
  static std::string Bytes(std::initializer_list<int> bytes) {
    std::string s;
    for (int b : bytes) s += static_cast<char>(b);
    return s;
  }
};

TEST_F(MealRecordsTest, MealColumnsAndUpdate) {
  CMeal meal;
  meal.Date = kMealTime;
  // The apostrophe has to be doubled in the SQL text, or the statement would break.
  meal.Meal_Name = "it's lunch";
  meal.Meal_Item_Count = 2;
  meal.Type = 1;
  // The amounts are all different, so two columns swapped in the statement would show.
  meal.Starch = 1.5f;
  meal.Protein = 2;
  meal.Fruit = 3;
  meal.Vegetable = 4;
  meal.Dairy = 5;
  meal.Fats = 6;
  meal.Water = 7;
  meal.Other = 8;
  meal.Extra = 99.5f;
  meal.Custom_Field_1 = 10001;
  meal.Custom_Value_1 = 1.25f;
  meal.Custom_Field_2 = 10002;
  meal.Custom_Value_2 = 2.5f;
  meal.Custom_Field_3 = 10003;
  meal.Custom_Value_3 = 3.75f;
  meal.Custom_Field_4 = 10004;
  meal.Custom_Value_4 = -1;
  meal.Notes = "notes";
  meal.Nutrients = BLOBEX(std::vector<BYTE>{0xAB, 0xCD});
  meal.Last_Modified = CTime(1234567890);
  // Adding doesn't keep this id: the meal comes back with id 0 and attribute 8, in the object as
  // well as in the row.
  meal.Palm_Rec_Id = 77;
  ASSERT_TRUE(db().AddMeal(meal));
  EXPECT_EQ(kProfile, meal.ProfileId);
  EXPECT_EQ(0u, meal.Palm_Rec_Id);
  EXPECT_EQ(8u, meal.Palm_Rec_Attrib);
  ExpectColumns("Meal", "1", {{"ProfileId", "1"},       {"Date", DateText(kMealTime)},
                              {"Meal_Name", "'it''s lunch'"}, {"Meal_Item_Count", "2"},
                              {"Type", "1"},            {"Starch", "1.5"},
                              {"Protein", "2.0"},       {"Fruit", "3.0"},
                              {"Vegetable", "4.0"},     {"Dairy", "5.0"},
                              {"Fats", "6.0"},          {"Water", "7.0"},
                              {"Other", "8.0"},         {"Extra", "99.5"},
                              {"Custom_Field_1", "10001"}, {"Custom_Value_1", "1.25"},
                              {"Custom_Field_2", "10002"}, {"Custom_Value_2", "2.5"},
                              {"Custom_Field_3", "10003"}, {"Custom_Value_3", "3.75"},
                              {"Custom_Field_4", "10004"}, {"Custom_Value_4", "-1.0"},
                              {"Notes", "'notes'"},     {"Nutrients", "X'ABCD'"},
                              {"Palm_Rec_Id", "0"},     {"Palm_Rec_Attrib", "8"},
                              {"Last_Modified", "1234567890"}});
  // The same profile and moment once more: the key is taken.
  CMeal again = meal;
  EXPECT_FALSE(db().AddMeal(again));
  EXPECT_EQ(1, RowCount("Meal"));

  meal.Meal_Name = "dinner";
  // Empty text is stored as an empty string, while an empty blob becomes NULL.
  meal.Notes = "";
  meal.Nutrients.clear();
  meal.Extra = 0;
  // The stamping variant replaces Last_Modified with the current time, whereas AddMeal above
  // stored the meal's own value. The attribute goes from 8 to 12, so bit 4 is added and bit 8
  // stays.
  ASSERT_TRUE(db().StampAndUpdateMeal(meal));
  EXPECT_EQ(12u, meal.Palm_Rec_Attrib);
  ExpectColumns("Meal", "1", {{"Meal_Name", "'dinner'"}, {"Notes", "''"}, {"Nutrients", "NULL"},
                              {"Extra", "0.0"}, {"Palm_Rec_Attrib", "12"},
                              {"Last_Modified", std::to_string(kNow)}});

  // An update of a moment not in the file changes nothing and inserts nothing.
  CMeal missing = meal;
  missing.Date = kMealTime + CTimeSpan(60);
  EXPECT_FALSE(db().UpdateMeal(missing));
  EXPECT_EQ(1, RowCount("Meal"));

  CMeal stamped;
  stamped.Date = kMealTime + CTimeSpan(3600);
  ASSERT_TRUE(db().StampAndAddMeal(stamped));
  EXPECT_EQ(std::to_string(kNow), QueryText("SELECT quote(Last_Modified) FROM Meal WHERE " +
                                            AtDate(stamped.Date)));
}

TEST_F(MealRecordsTest, MealItemColumnsAndFinds) {
  CMealItem item;
  item.Date = kMealTime;
  item.Item_Index = 3;
  item.DBN_No = -0x7FFFD8EF;
  item.Serv_Qty = 2.5f;
  item.Serv_Unit = -3;
  item.Food_Grp_Serv = 1.5f;
  // Above the signed 16-bit range, so the value must be written and read as unsigned.
  item.Calories = 60000;
  item.Food_Grp = 255;
  item.Cals_From_Carbs = 100;
  item.Cals_From_Prot = 200;
  item.Cals_From_Fat = 300;
  float n[kMealNutrientCount] = {};
  n[kNutrientFat] = 12;
  n[kNutrientFiber] = 5;
  SetNutrientValues(item.Nutrients, n);
  ASSERT_TRUE(db().StampAndAddMealItem(item));
  ExpectColumns("Meal_Item", "1",
                {{"ProfileId", "1"}, {"Date", DateText(kMealTime)}, {"Item_Index", "3"},
                 {"DBN_No", "-2147473647"}, {"Serv_Qty", "2.5"}, {"Serv_Unit", "-3"},
                 {"Food_Grp_Serv", "1.5"}, {"Calories", "60000"}, {"Food_Grp", "255"},
                 {"Cals_From_Carbs", "100"}, {"Cals_From_Prot", "200"},
                 {"Cals_From_Fat", "300"}, {"Palm_Rec_Id", "0"}, {"Palm_Rec_Attrib", "8"},
                 {"Last_Modified", std::to_string(kNow)}, {"length(Nutrients)", "56"}});

  // A unit beyond 16 bits keeps its low 16 bits, sign-extended.
  CMealItem wide;
  wide.Date = kMealTime;
  wide.Item_Index = 4;
  // The low 16 bits are 0xFFFE, which is -2 as a signed number.
  wide.Serv_Unit = 0x1FFFE;
  ASSERT_TRUE(db().AddMealItem(wide));
  EXPECT_EQ(-2, QueryInt("SELECT Serv_Unit FROM Meal_Item WHERE Item_Index=4"));

  // Another profile's item at the same moment, and another moment.
  g_currentProfileId = 2;
  CMealItem foreign;
  foreign.Date = kMealTime;
  foreign.Item_Index = 0;
  ASSERT_TRUE(db().AddMealItem(foreign));
  g_currentProfileId = kProfile;
  CMealItem later;
  later.Date = kMealTime + CTimeSpan(1);
  later.Item_Index = 0;
  ASSERT_TRUE(db().AddMealItem(later));

  CMealItemRS rs(db());
  CMealItem read;
  std::vector<CMealItem> found;
  // The find reads the first row and each further call the next, until one returns false. Only
  // items 3 and 4 may come back, not the other profile's item and not the one a second later.
  for (BOOL ok = rs.FindMealItemsOnDate(kMealTime, read); ok; ok = rs.ReadMealItemNext(read))
    found.push_back(read);
  ASSERT_EQ(2u, found.size());
  // Picks the item by its index, so the check doesn't depend on the order of the two rows.
  const CMealItem& r = found[0].Item_Index == 3 ? found[0] : found[1];
  EXPECT_EQ(kProfile, r.ProfileId);
  EXPECT_EQ(kMealTime, r.Date);
  EXPECT_EQ(item.DBN_No, r.DBN_No);
  EXPECT_EQ(2.5f, r.Serv_Qty);
  EXPECT_EQ(-3, r.Serv_Unit);
  EXPECT_EQ(1.5f, r.Food_Grp_Serv);
  EXPECT_EQ(60000, r.Calories);
  EXPECT_EQ(255, r.Food_Grp);
  EXPECT_EQ(300, r.Cals_From_Fat);
  EXPECT_EQ(item.Nutrients, r.Nutrients);
  EXPECT_EQ(CTime(kNow), r.Last_Modified);
  EXPECT_EQ(8u, r.Palm_Rec_Attrib);
  EXPECT_EQ(ComputeFoodPoints(n, 60000), r.Points);  // computed from the row
  // Reading past the last row closes the recordset, so the same object can be used for the next
  // find.
  EXPECT_FALSE(rs.IsOpen());

  // All items of every profile, by profile, Date and index.
  std::vector<std::int16_t> profiles;
  for (BOOL ok = rs.FindAllMealItems(read); ok; ok = rs.ReadMealItemNext(read))
    profiles.push_back(read.ProfileId);
  EXPECT_EQ(std::vector<std::int16_t>({1, 1, 1, 2}), profiles);

  // Deletes by exact moment and current profile. Of the four items, the later one and the other
  // profile's remain.
  ASSERT_TRUE(db().DeleteMealItems(kMealTime));
  EXPECT_EQ(2, RowCount("Meal_Item"));
  EXPECT_EQ(1, RowCount("Meal_Item", "ProfileId=2"));
}

// Deleting a meal takes its items in one savepoint, then logs the meal.
TEST_F(MealRecordsTest, DeleteMealTakesItsItems) {
  const std::string log = EnableHotSync();
  CMeal meal = StoreMeal(kMealTime, 2);
  StoreMeal(kMealTime + CTimeSpan(60), 1);
  g_currentProfileId = 2;
  StoreMeal(kMealTime, 1);
  g_currentProfileId = kProfile;

  // Started after the meals are stored, so the positions searched below belong to the deletion.
  StartTrace();
  // The row was stored with id 0. The logged id therefore comes from the object passed in, not
  // from the database.
  meal.Palm_Rec_Id = 0x0A0B0C0D;
  ASSERT_TRUE(db().DeleteMeal(meal));
  const std::string trace = TraceText();
  const std::string date = std::to_string(COleDateTime(kMealTime).m_dt);
  const auto savepoint = trace.find("SAVEPOINT DeleteMeal");
  const auto row = trace.find("CZynDatabase::DeleteMeal(): SQL=[DELETE FROM Meal WHERE ProfileID=1 AND Date=" + date);
  const auto items = trace.find(
      "CZynDatabase::DeleteAllMealItems(): SQL=[DELETE FROM Meal_Item WHERE ProfileID=1 AND Date=" + date);
  const auto release = trace.find("RELEASE DeleteMeal");
  ASSERT_NE(std::string::npos, savepoint);
  ASSERT_NE(std::string::npos, row);
  ASSERT_NE(std::string::npos, items);
  ASSERT_NE(std::string::npos, release);
  // The order matters: both deletions must lie between the savepoint and its release, so that they
  // can be undone together.
  EXPECT_LT(savepoint, row);
  EXPECT_LT(row, items);
  EXPECT_LT(items, release);
  EXPECT_EQ(1, RowCount("Meal", "ProfileId=1"));
  EXPECT_EQ(1, RowCount("Meal_Item", "ProfileId=1"));
  EXPECT_EQ(1, RowCount("Meal", "ProfileId=2"));
  EXPECT_EQ(1, RowCount("Meal_Item", "ProfileId=2"));
  // Four leading bytes, then one record of six: the 16-bit code 4 for a meal and its 32-bit id,
  // both low byte first. 0x0A0B0C0D therefore ends the file as 0D 0C 0B 0A.
  EXPECT_EQ(Bytes({0x00, 0x01, 0x00, 0x00, 0x04, 0x00, 0x0D, 0x0C, 0x0B, 0x0A}), ReadWholeFile(log));

  // A meal made here (id 0) is not logged.
  CMeal local = StoreMeal(kMealTime + CTimeSpan(120), 0);
  ASSERT_TRUE(db().DeleteMeal(local));
  // Still 4 + 6 bytes, so nothing was appended.
  EXPECT_EQ(10u, ReadWholeFile(log).size());
}

// When the items cannot be deleted the meal row stays with them: nothing is
// changed, logged or journaled.
TEST_F(MealRecordsTest, FailedItemDeleteKeepsTheMeal) {
  const std::string log = EnableHotSync();
  CMeal meal = StoreMeal(kMealTime, 3);
  // An id other than 0, so a successful deletion would have been logged. Only then does the absent
  // log file below prove anything.
  meal.Palm_Rec_Id = 5;
  // Makes each deletion of an item fail, while the meal row before it can still be deleted. The
  // failure thus comes in the middle of the work.
  ASSERT_EQ(SQLITE_OK, Exec("CREATE TEMP TRIGGER keep BEFORE DELETE ON Meal_Item "
                            "BEGIN SELECT RAISE(ABORT, 'kept'); END"));
  EXPECT_FALSE(db().DeleteMeal(meal));
  EXPECT_FALSE(db().DeleteMealAndJournal(meal));
  EXPECT_EQ(1, RowCount("Meal"));
  EXPECT_EQ(3, RowCount("Meal_Item"));
  // Nonzero means that no transaction is open, so the failed deletions left no savepoint behind.
  EXPECT_NE(0, sqlite3_get_autocommit(db().GetHandle()));
  EXPECT_FALSE(db().DeleteMealItemsAndLog(kMealTime, {1, 2}));
  EXPECT_FALSE(std::filesystem::exists(log));

  // Inside a caller's transaction, that transaction stays open.
  ASSERT_TRUE(db().BeginTransaction());
  StoreMeal(kMealTime + CTimeSpan(60), 0);
  EXPECT_FALSE(db().DeleteMeal(meal));
  // Zero means that the caller's transaction is still open. The failed deletion undid only its own
  // part, so the meal added before it survives the commit.
  EXPECT_EQ(0, sqlite3_get_autocommit(db().GetHandle()));
  ASSERT_TRUE(db().CommitTransaction());
  EXPECT_EQ(2, RowCount("Meal"));

  // The same call succeeds once the trigger is gone, so the trigger was the only cause of the
  // failures.
  ASSERT_EQ(SQLITE_OK, Exec("DROP TRIGGER keep"));
  EXPECT_TRUE(db().DeleteMeal(meal));
  EXPECT_EQ(0, RowCount("Meal_Item"));
}

TEST_F(MealRecordsTest, ItemDeletionsAreLogged) {
  const std::string log = EnableHotSync();
  StoreMeal(kMealTime, 4);
  // The items are deleted by moment, all four of them. The list only supplies the ids to log, and
  // zeros in it are skipped, so 17 and 42 are written. Each record has code 5, and the four
  // leading bytes appear only once.
  ASSERT_TRUE(db().DeleteMealItemsAndLog(kMealTime, {0, 17, 0, 42}));
  EXPECT_EQ(0, RowCount("Meal_Item"));
  EXPECT_EQ(Bytes({0x00, 0x01, 0x00, 0x00, 0x05, 0x00, 0x11, 0x00, 0x00, 0x00, 0x05, 0x00, 0x2A,
                   0x00, 0x00, 0x00}),
            ReadWholeFile(log));
}

TEST_F(MealRecordsTest, DeletedMealsAreJournaled) {
  HKEY key;
  ASSERT_EQ(0, RegCreateKey(HKEY_CURRENT_USER,
                            "Software\\Quorvel\\ZOLM\\Profiles\\0001\\Partnerships\\1a", key));
  ASSERT_EQ(0, RegCreateKey(HKEY_CURRENT_USER,
                            "Software\\Quorvel\\ZOLM\\Profiles\\0001\\Partnerships\\2", key));
  // Comes after the partnership keys are created, since the journal files belong to these
  // partnerships. The key names are hexadecimal: "1a" is the journal of 0x1a.
  ASSERT_TRUE(SetSyncJournalProfile(kProfile));
  CMeal meal = StoreMeal(kMealTime, 1);
  ASSERT_TRUE(db().DeleteMealAndJournal(meal));
  // The length is given because the text begins with zero bytes and would otherwise be taken as
  // empty. The meal's time and the time of deletion follow, each as four bytes, low byte first.
  std::string record = std::string("\0\0DM", 4);
  for (std::uint32_t v : {static_cast<std::uint32_t>(kMealTime.GetTime()),
                          static_cast<std::uint32_t>(kNow)})
    for (int i = 0; i < 4; ++i) record += static_cast<char>((v >> (8 * i)) & 0xFF);
  // Each partnership has its own file, and the same record goes into both.
  EXPECT_EQ(record, ReadWholeFile(GetSyncJournalPath(0x1a)));
  EXPECT_EQ(record, ReadWholeFile(GetSyncJournalPath(2)));
  EXPECT_EQ(0, RowCount("Meal_Item"));
}

TEST_F(MealRecordsTest, MealFinds) {
  const CTime day(2009, 4, 5, 0, 0, 0);
  // Stored out of order, with the last second before the day, its first and last seconds and the
  // next morning. The finds must sort them and get the borders right.
  const CTime times[] = {CTime(2009, 4, 4, 23, 59, 59), CTime(2009, 4, 5, 18, 0, 0), day,
                         CTime(2009, 4, 5, 23, 59, 59), CTime(2009, 4, 6, 7, 0, 0)};
  for (const CTime& t : times) {
    CMeal meal;
    meal.Date = t;
    meal.Meal_Name = "m";
    meal.Custom_Field_3 = 3;
    meal.Custom_Value_3 = 0.5f;
    meal.Nutrients = BLOBEX(std::vector<BYTE>{1, 2});
    // AddMeal overrides this, and the meal reads back with 8.
    meal.Palm_Rec_Attrib = 0;
    ASSERT_TRUE(db().AddMeal(meal));
  }
  // Another profile's meal on the same day, which must not turn up in the finds below.
  g_currentProfileId = 2;
  StoreMeal(CTime(2009, 4, 5, 9, 0, 0), 0);
  g_currentProfileId = kProfile;

  CMealRS rs(db());
  CMeal meal;
  StartTrace();
  std::vector<CTime> read;
  // The time of day is ignored: asking for 15:00 starts at midnight of that day. There is no end
  // to the range, so the meal of the next morning is read too.
  for (BOOL ok = rs.FindFirstMealFromDay(CTime(2009, 4, 5, 15, 0, 0), meal); ok;
       ok = rs.ReadMealByDateNext(meal))
    read.push_back(meal.Date);
  EXPECT_EQ(std::vector<CTime>({day, CTime(2009, 4, 5, 18, 0, 0), CTime(2009, 4, 5, 23, 59, 59),
                                CTime(2009, 4, 6, 7, 0, 0)}),
            read);
  const std::string trace = TraceText();
  // The day find goes through the date find, which is why the trace shows that name.
  EXPECT_NE(std::string::npos, trace.find("CMealRS::FindFirstMealFromDate\r\n"));
  EXPECT_NE(std::string::npos, trace.find("CMealRS::ReadMealByDateNext\r\n"));

  // This find leaves the recordset open for reading on, so the test closes it before the next one.
  ASSERT_TRUE(rs.FindFirstMeal(meal));
  EXPECT_EQ(times[0], meal.Date);
  EXPECT_TRUE(rs.IsOpen());
  rs.Close();

  ClearTrace();
  ASSERT_TRUE(rs.FindMealAtTime(CTime(2009, 4, 5, 18, 0, 0), meal));
  EXPECT_FALSE(rs.IsOpen());  // a single-row find closes
  // With the recordset closed there is no next row. The call returns false and leaves the meal
  // alone, so the checks below still see the one just found.
  EXPECT_FALSE(rs.ReadMealByDateNext(meal));
  EXPECT_NE(std::string::npos, TraceText().find("CMealRS::FindExactMeal\r\n"));
  EXPECT_EQ(kProfile, meal.ProfileId);
  EXPECT_EQ("m", meal.Meal_Name);
  EXPECT_EQ(3, meal.Custom_Field_3);
  EXPECT_EQ(0.5f, meal.Custom_Value_3);
  EXPECT_EQ(BLOBEX(std::vector<BYTE>{1, 2}), meal.Nutrients);
  EXPECT_EQ(8u, meal.Palm_Rec_Attrib);
  EXPECT_EQ(-1, meal.Type);
  EXPECT_FALSE(meal.AreTotalsValid());

  // The moment has to match to the second. A failed find closes the recordset as well.
  EXPECT_FALSE(rs.FindMealAtTime(CTime(2009, 4, 5, 18, 0, 1), meal));
  EXPECT_FALSE(rs.IsOpen());
}

}  // namespace
