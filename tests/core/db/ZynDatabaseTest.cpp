/*
 * Runs the diary database object against real SQLite files and checks each outcome by return
 * value, by the rows or schema left behind, or by the text in the trace log. The opening tests
 * create their own databases in folders under the test home, while the later ones work on the
 * diary that the DiaryTest base supplies. The profile tests add seeded rows and a trigger that
 * makes inserts fail, so a half-done copy can be seen. State is shared through the parameter list,
 * which a statement uses up, and through globals for the trace log, current profile and HotSync
 * settings.
 */
#include "core/db/ZynDatabase.h"

#include <clocale>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "platform/OleDateTime.h"
#include "platform/Registry.h"
#include "tests/core/DiaryTest.h"

namespace {

// A directory of that name does not count, and a path that cannot be examined reads as missing.
bool FileExists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Position of `needle` in `text` at or after `from`; npos when missing.
std::size_t Find(const std::string& text, const std::string& needle, std::size_t from = 0) {
  return text.find(needle, from);
}

}  // namespace

// ---------------------------------------------------------------------------
// Opening

class ZynDatabaseOpenTest : public CoreTest {
 protected:
  // The base runs first because the path is built from home().Root(). The TraceFile value must be
  // in the registry before the log is opened, or the trace would not land in the file that Trace()
  // reads.
  void SetUp() override {
    CoreTest::SetUp();
    tracePath_ = home().Root() + "/trace.txt";
    ASSERT_EQ(0, WriteRegistryString(tracePath_, kAppKey, HKEY_CURRENT_USER, "TraceFile"));
    g_traceLog.Open(true);
  }
  std::string Trace() const { return ReadWholeFile(tracePath_); }
  std::string MakeFolder(const std::string& name) {
    // The result of mkdir is not looked at, so an existing folder is simply reused. A folder that
    // could not be made shows up in the caller as a failed Open, since Open does not create
    // folders itself.
    const std::string path = home().Root() + "/" + name;
    ::mkdir(path.c_str(), 0700);
    return path;
  }

 private:
  std::string tracePath_;
};

TEST_F(ZynDatabaseOpenTest, CreatesTheDiaryFileInTheFolderAndTraces) {
  // The second name holds a non-ASCII letter to check how the path is encoded. In UTF-8 the ü is
  // C3 BC; if those two bytes were taken for single characters and encoded again they would become
  // C3 83 C2 BC, which is the folder name looked for after the loop.
  for (const char* name : {"plain", "Müller"}) {
    SCOPED_TRACE(name);
    const std::string folder = MakeFolder(name);
    CZynDatabase db;
    EXPECT_EQ(1, db.Open(folder));
    EXPECT_TRUE(db.IsOpen());
    EXPECT_EQ(folder + "/ZOLMDB.db", db.GetPath());
    // The file of exactly that name, not a re-encoded one beside it.
    EXPECT_TRUE(FileExists(folder + "/ZOLMDB.db"));
    const std::string trace = Trace();
    // The folder is part of the searched text, so the second round cannot match the line of the
    // first. Searching for the closing "done" from this position ties it to this Open and not to
    // an earlier one.
    const std::size_t open = Find(trace, "CZynDatabase::Open(" + folder + ",0x6)...");
    ASSERT_NE(std::string::npos, open);
    EXPECT_NE(std::string::npos, Find(trace, "] done\r\n", open));
    EXPECT_EQ(1, db.Close());
    EXPECT_FALSE(db.IsOpen());
  }
  // Not a file under a name encoded twice.
  EXPECT_NE(0, ::access((home().Root() + "/M\xC3\x83\xC2\xBCller").c_str(), F_OK));
}

TEST_F(ZynDatabaseOpenTest, MissingFolderFailsAndLeavesTheObjectClosed) {
  CZynDatabase db;
  EXPECT_EQ(0, db.Open(home().Root() + "/no/such/folder"));
  EXPECT_FALSE(db.IsOpen());
  EXPECT_EQ(nullptr, db.GetHandle());
  EXPECT_NE(std::string::npos, Find(Trace(), "error: [unable to open database file]\r\n"));
  // Close reports success even though nothing was opened, so a caller may close without asking
  // IsOpen first.
  EXPECT_EQ(1, db.Close());
  // Statements on the closed object fail instead of crashing.
  EXPECT_EQ(0, db.ExecuteSQL("label", "SELECT 1"));
  EXPECT_EQ(0, db.TypedNameTableExists());
  EXPECT_EQ(0, db.GetRecordCount("Health"));
}

TEST_F(ZynDatabaseOpenTest, TypedNameTableExistsOnlyAfterCreateAllTables) {
  CZynDatabase db;
  ASSERT_EQ(1, db.Open(MakeFolder("new")));
  EXPECT_EQ(0, db.TypedNameTableExists());
  EXPECT_EQ(1, db.CreateAllTables());
  // Despite its name the method returns the number of columns, not a flag: 0 without the table and
  // 13 with it, the same count the schema test expects of Typed_Name.
  EXPECT_EQ(13, db.TypedNameTableExists());
  const std::string trace = Trace();
  const std::size_t start = Find(trace, "CZynDatabase::CreateAllTables()... ");
  ASSERT_NE(std::string::npos, start);
  // Each search starts where the one before it ended, which proves the order: the method's opening
  // line, then the Meal_Item statement, then "done".
  const std::size_t last = Find(trace, "CREATE TABLE Meal_Item", start);
  ASSERT_NE(std::string::npos, last);
  EXPECT_NE(std::string::npos, Find(trace, "] done\r\n", last));
  EXPECT_NE(std::string::npos, Find(trace, "...: SQL=[CREATE TABLE Typed_Name (", start));
  EXPECT_EQ(std::string::npos, Find(trace, "ExecuteSQL() error"));
}

// A file that already holds some tables gets the rest; one where a table
// cannot be made keeps nothing, so the next start still sees a new file.
TEST_F(ZynDatabaseOpenTest, CreateAllTablesKeepsAllEightTablesOrNone) {
  // In SQLite tables and views share one set of names, so the view called Meal blocks the table
  // Meal. The 0 columns expected there show that no Typed_Name table stayed behind, while the
  // small Health table of the first case does not stop the other tables from being made.
  struct Case {
    const char* before;
    BOOL result;
    int typedNameColumns;
  } const cases[] = {
      {"CREATE TABLE Health (ProfileID INTEGER, Date REAL)", 1, 13},
      {"CREATE VIEW Meal AS SELECT 1", 0, 0},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    CZynDatabase db;
    // The counter gives each case a folder of its own (partial0, partial1), so the tables made in
    // the first are not found by the second.
    ASSERT_EQ(1, db.Open(MakeFolder("partial" + std::to_string(n++))));
    ASSERT_EQ(SQLITE_OK, sqlite3_exec(db.GetHandle(), c.before, nullptr, nullptr, nullptr));
    EXPECT_EQ(c.result, db.CreateAllTables());
    EXPECT_EQ(c.typedNameColumns, db.TypedNameTableExists());
  }
}

// ---------------------------------------------------------------------------
// Schema

class ZynDatabaseTest : public DiaryTest {
 protected:
  // "name type[pk]" of every column, from PRAGMA table_info.
  std::string Columns(const std::string& table) {
    // Of each table_info row, field 1 is the name, field 2 the declared type and field 5 the place
    // in the primary key, counted from 1, or 0 for a column outside it. The type is cut to its
    // first letter, so an INTEGER column ProfileId that leads the key becomes "ProfileId I1". A
    // missing table gives no rows and hence an empty text.
    sqlite3_stmt* st = nullptr;
    std::string out;
    sqlite3_prepare_v2(db().GetHandle(), ("PRAGMA table_info(" + table + ")").c_str(), -1, &st,
                       nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) {
      if (!out.empty()) out += ",";
      out += reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
      out += " ";
      out += std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 2))).substr(0, 1);
      if (const int pk = sqlite3_column_int(st, 5)) out += std::to_string(pk);
    }
    sqlite3_finalize(st);
    return out;
  }
  // The column count is known once the statement is prepared, so nothing is stepped. If the table
  // is missing the handle stays null, for which SQLite reports 0 columns and finalises nothing.
  int SelectStarColumns(const std::string& table) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db().GetHandle(), ("SELECT * FROM " + table).c_str(), -1, &st, nullptr);
    const int n = sqlite3_column_count(st);
    sqlite3_finalize(st);
    return n;
  }
};

// Types: I INTEGER, R REAL, T TEXT, B BLOB; the digit is the position in
// the primary key.
TEST_F(ZynDatabaseTest, TablesHaveTheirColumnsTypesAndKeysInOrder) {
  // These 12 columns are common to three tables. Putting Id in front makes 13, and putting
  // ProfileID and Id in front makes the 14 of Typed_Name_Local.
  const std::string typedName =
      "In_Use I,Name T,Type I,Name_Flags I,Name_Data I,Name_Data_Ex I,Notes T,Local T,Blob B,"
      "Last_Modified I,Palm_Rec_Id I,Palm_Rec_Attrib I";
  const struct {
    const char* table;
    int count;
    std::string columns;
  } cases[] = {
      {"Typed_Name", 13, "Id I1," + typedName},
      {"Custom_Food", 13, "Id I1," + typedName},
      {"Typed_Name_Local", 14, "ProfileID I1,Id I2," + typedName},
      {"Health", 29,
       "ProfileId I1,Date R2,Sleep I,Sleep_Hours I,Mood I,BPM I,Weight R,Height R,Notes T,"
       "Body_Fat R,Calorie_Intake I,BP_Systolic I,BP_Diastolic I,Field_Double_1 R,"
       "Field_Double_2 R,Field_Int_1 I,Field_Int_2 I,Last_Modified I,Palm_Rec_Id I,"
       "Palm_Rec_Attrib I,Health_Data I,Activity_Level I,Polar_OwnIndex I,Field_Double_3 R,"
       "Field_Double_4 R,Field_Int_3 I,Field_Int_4 I,Blood_Markers B,Body_Measurements B"},
      {"Workout", 42,
       "ProfileId I1,Date R2,Activity I,Duration I,Duration_Warmup I,Duration_Cooldown I,"
       "Distance R,Distance_Unit I,Exertion I,Rating I,Calories I,Fat R,HR I,HR_Min I,HR_Max I,"
       "Zone I,Pct R,Notes T,Course I,Speed_Max R,Pace R,Pace_Unit I,Workout_Set_Count I,"
       "Workout_Data I,Template I,Weather I,Field_Double_1 R,Field_Double_2 R,Field_Int_1 I,"
       "Field_Int_2 I,Last_Modified I,Palm_Rec_Id I,Palm_Rec_Attrib I,Ascent I,"
       "Field_Double_3 R,Field_Double_4 R,Field_Int_3 I,Field_Int_4 I,Gear_ID_1 I,Gear_ID_2 I,"
       "Gear_ID_3 I,Gear_ID_4 I"},
      {"Workout_Set", 28,
       "ProfileId I1,Date R2,Set_Index I3,ID I,Sets I,Reps I,Weight R,Duration I,Recovery I,"
       "Notes T,Weight_Unit I,Field_Double_1 R,Field_Double_2 R,Field_Double_3 R,"
       "Field_Double_4 R,Field_Double_5 R,Field_Double_6 R,Field_Double_7 R,Field_Double_8 R,"
       "Field_Int_1 I,Field_Int_2 I,Field_Int_3 I,Field_Int_4 I,Custom_Field_1 I,"
       "Custom_Field_2 I,Last_Modified I,Palm_Rec_Id I,Palm_Rec_Attrib I"},
      {"Meal", 27,
       "ProfileId I1,Date R2,Meal_Name T,Meal_Item_Count I,Type I,Starch R,Protein R,Fruit R,"
       "Vegetable R,Dairy R,Fats R,Water R,Other R,Extra R,Custom_Field_1 I,Custom_Field_2 I,"
       "Custom_Field_3 I,Custom_Field_4 I,Custom_Value_1 R,Custom_Value_2 R,Custom_Value_3 R,"
       "Custom_Value_4 R,Notes T,Nutrients B,Last_Modified I,Palm_Rec_Id I,Palm_Rec_Attrib I"},
      {"Meal_Item", 16,
       "ProfileId I1,Date R2,Item_Index I3,DBN_No I,Serv_Qty R,Serv_Unit I,Food_Grp_Serv R,"
       "Calories I,Food_Grp I,Cals_From_Carbs I,Cals_From_Prot I,Cals_From_Fat I,Nutrients B,"
       "Last_Modified I,Palm_Rec_Id I,Palm_Rec_Attrib I"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.table);
    EXPECT_EQ(c.columns, Columns(c.table));
    EXPECT_EQ(c.count, SelectStarColumns(c.table));
  }
  // The loop proves that the listed tables exist; this count proves there is no other. An
  // AUTOINCREMENT key would already break it, because SQLite then adds its own sqlite_sequence
  // table.
  EXPECT_EQ(8, QueryInt("SELECT COUNT(*) FROM sqlite_master WHERE type='table'"));
  // Only the primary keys' own indexes (those have no SQL text).
  EXPECT_EQ(0, QueryInt("SELECT COUNT(*) FROM sqlite_master WHERE type='index' AND sql IS NOT NULL"));
  EXPECT_EQ(0, QueryInt("SELECT COUNT(*) FROM sqlite_master WHERE type NOT IN ('table','index')"));
}

// The key is the pair of profile and date. The same literal always parses to the same REAL, so the
// second insert collides exactly, while the third differs in its profile and goes in, leaving two
// rows.
TEST_F(ZynDatabaseTest, SecondHealthRowOfTheSameProfileAndDateFails) {
  EXPECT_EQ(1, db().ExecuteSQL("t", "INSERT INTO Health (ProfileId,Date) VALUES (1,40277.416667)"));
  EXPECT_EQ(0, db().ExecuteSQL("t", "INSERT INTO Health (ProfileId,Date) VALUES (1,40277.416667)"));
  EXPECT_EQ(1, db().ExecuteSQL("t", "INSERT INTO Health (ProfileId,Date) VALUES (2,40277.416667)"));
  EXPECT_EQ(2, RowCount("Health"));
}

// ---------------------------------------------------------------------------
// Statements

TEST_F(ZynDatabaseTest, ExecuteSqlTracesTheStatementAndItsOutcome) {
  StartTrace();
  EXPECT_EQ(1, db().ExecuteSQL("Label", "INSERT INTO Typed_Name (Id) VALUES (5)"));
  std::string trace = TraceText();
  const std::size_t at = Find(trace, "Label: SQL=[INSERT INTO Typed_Name (Id) VALUES (5)]");
  ASSERT_NE(std::string::npos, at);
  EXPECT_NE(std::string::npos, Find(trace, "] OK\r\n", at));

  // A syntax error, with and without parameters: 0, SQLite's message, and
  // the parameter list is empty for the next statement.
  const std::string name = "x";
  // The misspelt VALUS makes the statement fail before it can run. A parameter left over from it
  // would be offered to the next statement, which has no placeholder, so the insert of row 7 must
  // succeed. Row 7 is then deleted to let the second round insert it again.
  for (bool withParameter : {false, true}) {
    SCOPED_TRACE(withParameter);
    ClearTrace();
    if (withParameter) db().AddTextParameter(name);
    EXPECT_EQ(0, db().ExecuteSQL("Bad", "INSERT INTO Typed_Name (Id,Name) VALUS (6,?)"));
    EXPECT_TRUE(db().GetParameters().empty());
    EXPECT_NE(std::string::npos,
              Find(TraceText(), "Bad: ExecuteSQL() error: near \"VALUS\": syntax error\r\n"));
    EXPECT_EQ(1, db().ExecuteSQL("Next", "INSERT INTO Typed_Name (Id) VALUES (7)"));
    EXPECT_EQ(1, db().ExecuteSQL("Next", "DELETE FROM Typed_Name WHERE Id=7"));
  }

  // A constraint failure of a bound statement carries SQLite's message too.
  ClearTrace();
  db().AddTextParameter(name);
  EXPECT_EQ(0, db().ExecuteSQL("Dup", "INSERT INTO Typed_Name (Id,Name) VALUES (5,?)"));
  EXPECT_NE(std::string::npos, Find(TraceText(), "Dup: ExecuteSQL() error: UNIQUE constraint failed"));

  // An unknown parameter kind fails the statement with a code.
  ClearTrace();
  // The first member is the kind, and 7 is one that the binding does not know. The statement
  // itself is valid SQL, so SQLite has no message to give and the trace carries the bare code -1;
  // the row count shows that it was not run with the parameter unbound.
  db().AddParameter({7, -1, name.data(), 1});
  EXPECT_EQ(0, db().ExecuteSQL("Kind", "INSERT INTO Typed_Name (Id,Name) VALUES (8,?)"));
  EXPECT_NE(std::string::npos, Find(TraceText(), "Kind: ExecuteSQL() error: -1\r\n"));
  EXPECT_EQ(0, RowCount("Typed_Name", "Id=8"));
}

TEST_F(ZynDatabaseTest, ParametersBindInListOrderAndKeepEmptyTextApartFromNull) {
  const std::string name = "Name text", notes = "Notes text";
  // The zero in the middle would end the value early if it were handled as a C string, and 0xFF is
  // no valid UTF-8. The comparison below gives its length of 4 for the same reason.
  const unsigned char bytes[] = {1, 0, 2, 0xFF};
  db().AddTextParameter(name, kSqlTypeName);
  db().AddTextParameter(notes);
  db().AddBlobParameter(bytes, sizeof bytes);
  ASSERT_EQ(1, db().ExecuteSQL("t", "INSERT INTO Typed_Name (Id,Name,Notes,Blob) VALUES (1,?,?,?)"));
  EXPECT_EQ(name, QueryText("SELECT Name FROM Typed_Name WHERE Id=1"));
  EXPECT_EQ(notes, QueryText("SELECT Notes FROM Typed_Name WHERE Id=1"));
  EXPECT_EQ(std::string("\x01\x00\x02\xFF", 4), QueryText("SELECT Blob FROM Typed_Name WHERE Id=1"));

  const std::string empty;
  const std::vector<BYTE> noBytes;
  db().AddTextParameter(empty);
  // An empty vector may hand over a null pointer, and either way an empty blob must be stored as
  // NULL. Empty text differs: it stays a text of length zero.
  db().AddBlobParameter(noBytes.data(), noBytes.size());
  ASSERT_EQ(1, db().ExecuteSQL("t", "INSERT INTO Typed_Name (Id,Notes,Blob) VALUES (2,?,?)"));
  EXPECT_EQ("text", QueryText("SELECT typeof(Notes) FROM Typed_Name WHERE Id=2"));
  EXPECT_EQ("", QueryText("SELECT Notes FROM Typed_Name WHERE Id=2"));
  EXPECT_EQ("null", QueryText("SELECT typeof(Blob) FROM Typed_Name WHERE Id=2"));
}

// A statement that does not fit its buffer is refused, never cut and run.
TEST_F(ZynDatabaseTest, FormattersRefuseTextThatDoesNotFit) {
  StartTrace();
  char sql[kStatementSize];
  // One byte is kept for the terminator and 7 for "SELECT ", so the result fills the buffer
  // exactly. The next call adds a single x, making 4096 characters with no room for the
  // terminator: it returns -1 and empties the buffer.
  const std::string fits(kStatementSize - 1 - 7, 'x');  // "SELECT " + text = 4095 bytes
  EXPECT_EQ(4095, FormatStatement(sql, "SELECT %s", fits.c_str()));
  EXPECT_EQ(-1, FormatStatement(sql, "SELECT %sx", fits.c_str()));
  EXPECT_STREQ("", sql);

  char shortText[kShortTextSize];
  EXPECT_EQ(63, FormatShortText(shortText, "%s", std::string(63, 'a').c_str()));
  EXPECT_EQ(-1, FormatShortText(shortText, "%s", std::string(64, 'a').c_str()));
  EXPECT_STREQ("", shortText);

  // A DELETE whose condition would be cut off must not run at all.
  ASSERT_EQ(1, db().ExecuteSQL("t", "INSERT INTO Typed_Name (Id) VALUES (1)"));
  // The overlong part is only spaces, so a cut statement would still be valid SQL and would run
  // with result 1. The result of FormatStatement is ignored on purpose here: the emptied buffer
  // alone must make ExecuteSQL refuse, which protects callers that do not check.
  const std::string longCondition = "Id=2" + std::string(kStatementSize, ' ');
  FormatStatement(sql, "DELETE FROM Typed_Name WHERE %s", longCondition.c_str());
  EXPECT_EQ(0, db().ExecuteSQL("Delete", sql));
  EXPECT_EQ(1, RowCount("Typed_Name"));
  const std::string trace = TraceText();
  EXPECT_NE(std::string::npos, Find(trace, "does not fit 4095 bytes; refused"));
  EXPECT_NE(std::string::npos, Find(trace, "Delete: ExecuteSQL() error: empty statement\r\n"));
}

// Statement keys must format with a point whatever locale the process has.
TEST_F(ZynDatabaseTest, DatesFormatWithAPointUnderAGermanLocale) {
  if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) GTEST_SKIP() << "de_DE.UTF-8 is not installed";
  char sql[kStatementSize];
  // The date is a count of days with the time as a fraction: 40277 for the day and 10/24 =
  // 0.416667 for ten o'clock. With a decimal comma the two numbers would read as 40277,416667 and
  // 82,500000, giving five values for three columns.
  const double date = COleDateTime(CTime(2010, 4, 9, 10, 0, 0));
  FormatStatement(sql, "INSERT INTO Health (ProfileId,Date,Weight) VALUES (%d,%f,%f)", 1, date, 82.5);
  char probe[32];
  std::snprintf(probe, sizeof probe, "%.1f", 1.5);
  const std::string localeProbe = probe;
  // The locale belongs to the whole process, so it is put back before the first assertion; a
  // failing ASSERT returns at once and would leave the comma in force for later tests.
  std::setlocale(LC_NUMERIC, "C");
  ASSERT_EQ("1,5", localeProbe);  // the locale really was in effect
  EXPECT_STREQ("INSERT INTO Health (ProfileId,Date,Weight) VALUES (1,40277.416667,82.500000)", sql);
}

// ---------------------------------------------------------------------------
// One-value queries

TEST_F(ZynDatabaseTest, RecordCountsWithAndWithoutCondition) {
  // Rows 0 to 2 go to profile 1 and rows 3 and 4 to profile 2. The date rises by one each time to
  // keep the keys apart.
  for (int i = 0; i < 5; ++i)
    Exec("INSERT INTO Workout (ProfileId,Date) VALUES (" + std::to_string(i < 3 ? 1 : 2) + "," +
         std::to_string(40000 + i) + ")");
  EXPECT_EQ(5, db().GetRecordCount("Workout"));
  EXPECT_EQ(5, db().GetRecordCount("Workout", ""));
  EXPECT_EQ(2, db().GetRecordCount("Workout", "ProfileId=2"));
  EXPECT_EQ(0, db().GetRecordCount("NoSuchTable"));
  EXPECT_EQ(3, db().GetProfileRecordCount(1, "Workout"));
  EXPECT_EQ(2, db().GetProfileRecordCount(2, "Workout"));
  EXPECT_EQ(0, db().GetProfileRecordCount(3, "Workout"));
  EXPECT_EQ(0, db().GetProfileRecordCount(1, "NoSuchTable"));
}

TEST_F(ZynDatabaseTest, MaxUserTypedNameIdLooksOnlyAtTheUserRange) {
  // User ids run from 10001 to 14999, and 10000 is the answer when there are none. In the second
  // case 9999 lies below the range and 15000 above it, so the result stays 10000 although larger
  // ids exist; 14999 still counts.
  const struct {
    std::vector<int> ids;
    int max;
  } cases[] = {
      {{}, 10000},
      {{1, 9999, 15000, 20200, 25000}, 10000},
      {{10000}, 10000},
      {{10001, 10007, 20500}, 10007},
      {{14999}, 14999},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.max);
    Exec("DELETE FROM Typed_Name");
    for (int id : c.ids) Exec("INSERT INTO Typed_Name (Id) VALUES (" + std::to_string(id) + ")");
    EXPECT_EQ(c.max, db().GetMaxUserTypedNameId("Typed_Name"));
  }
  EXPECT_EQ(10000, db().GetMaxUserTypedNameId("Custom_Food"));
  EXPECT_EQ(10000, db().GetMaxUserTypedNameId("NoSuchTable"));
}

// ---------------------------------------------------------------------------
// Profile settings copies

class ZynDatabaseProfileTest : public ZynDatabaseTest {
 protected:
  static constexpr int kA = 1, kB = 2;

  // Id 25000 exists for both profiles, 25003 only among the current rows and 25006 and 25007 only
  // in b's saved copy, so rows that are not replaced, added or removed become visible. The saved
  // 'old zones A' differs from the current 'zones A' to show that a save overwrites it.
  void SetUp() override {
    ZynDatabaseTest::SetUp();
    // Profile a's current settings rows, one shared user item, and what was
    // saved of a earlier and of b.
    Exec("INSERT INTO Typed_Name (Id,Type,Name,Name_Flags,Blob,Last_Modified) VALUES "
         "(25000,12,'zones A',4,X'0102',100),(25003,13,'plan A',4,NULL,101),"
         "(10001,1,'Running',4,NULL,102)");
    Exec("INSERT INTO Typed_Name_Local (ProfileID,Id,Type,Name) VALUES "
         "(1,25000,12,'old zones A'),(2,25000,12,'zones B'),(2,25006,28,'schedule B'),"
         "(2,25007,7,'profile B')");
    g_currentProfileId = kA;
  }
  // Gives the rows as one text, so that two states of a table compare with a single check. quote()
  // turns a blob into readable hex such as X'0102' and a missing one into the word NULL, matching
  // what the loop writes for the other columns. A condition of "1" selects the whole table.
  std::string Rows(const std::string& table, const std::string& where) {
    sqlite3_stmt* st = nullptr;
    std::string out;
    sqlite3_prepare_v2(db().GetHandle(),
                       ("SELECT Id,Type,Name,Name_Flags,quote(Blob),Last_Modified FROM " + table +
                        " WHERE " + where + " ORDER BY Id")
                           .c_str(),
                       -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) {
      for (int i = 0; i < 6; ++i) {
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
        out += t ? t : "NULL";
        out += i < 5 ? "|" : ";";
      }
    }
    sqlite3_finalize(st);
    return out;
  }
  // RAISE(ABORT) undoes only the failing INSERT and leaves the transaction and its earlier
  // statements in place, so a DELETE before it survives unless the code under test rolls back.
  // Being TEMP, the trigger lives in this connection and is not written to the diary file.
  void FailInsertsInto(const std::string& table) {
    ASSERT_EQ(SQLITE_OK, Exec("CREATE TEMP TRIGGER fail BEFORE INSERT ON " + table +
                              " BEGIN SELECT RAISE(ABORT,'disk full'); END"));
  }
};

TEST_F(ZynDatabaseProfileTest, SwitchSavesTheOldRowsAndLoadsTheNewOnes) {
  const std::string aRows = Rows("Typed_Name", "Id>=25000 AND Id<=25099");
  EXPECT_EQ(1, db().SwitchUserProfile(kB));
  EXPECT_EQ(kB, g_currentProfileId);
  EXPECT_EQ(aRows, Rows("Typed_Name_Local", "ProfileID=1"));
  EXPECT_EQ("25000|12|zones B|NULL|NULL|NULL;25006|28|schedule B|NULL|NULL|NULL;25007|7|profile B|NULL|NULL|NULL;",
            Rows("Typed_Name", "Id>=25000 AND Id<=25099"));
  // Item 10001 lies outside the settings range of 25000 to 25099 and is untouched by a switch. The
  // load copies b's rows and does not move them, so all three remain saved.
  EXPECT_EQ(1, RowCount("Typed_Name", "Id=10001"));
  EXPECT_EQ(3, RowCount("Typed_Name_Local", "ProfileID=2"));

  // A profile that was never saved has no settings rows; switching back
  // brings a's rows back as they were.
  EXPECT_EQ(1, db().SwitchUserProfile(3));
  EXPECT_EQ(0, RowCount("Typed_Name", "Id>=25000 AND Id<=25099"));
  EXPECT_EQ(1, db().SwitchUserProfile(kA));
  EXPECT_EQ(aRows, Rows("Typed_Name", "Id>=25000 AND Id<=25099"));
  // Autocommit being on means that no transaction was left open by the switches.
  EXPECT_TRUE(sqlite3_get_autocommit(db().GetHandle()));
}

// A failed INSERT must not leave the DELETE before it standing.
TEST_F(ZynDatabaseProfileTest, FailedCopyKeepsBothTables) {
  const std::string typedName = Rows("Typed_Name", "1");
  const std::string local = Rows("Typed_Name_Local", "1");

  FailInsertsInto("Typed_Name_Local");
  EXPECT_EQ(0, db().SaveUserProfile());
  EXPECT_EQ(local, Rows("Typed_Name_Local", "1"));
  // A switch whose save failed loads nothing: a's current rows exist only
  // in Typed_Name, and the profile stays a.
  EXPECT_EQ(0, db().SwitchUserProfile(kB));
  EXPECT_EQ(local, Rows("Typed_Name_Local", "1"));
  EXPECT_EQ(typedName, Rows("Typed_Name", "1"));
  EXPECT_EQ(kA, g_currentProfileId);
  // The trigger has to go before the next one is made under the same name, and so that saving
  // works again and the switch below gets as far as its load.
  Exec("DROP TRIGGER fail");

  // A load that fails.
  FailInsertsInto("Typed_Name");
  EXPECT_EQ(0, db().SetUserProfileID(kB));
  EXPECT_EQ(kB, g_currentProfileId);  // set first, as before
  EXPECT_EQ(typedName, Rows("Typed_Name", "1"));
  // The failed load left the global at b while Typed_Name still holds a's rows. It is set back by
  // hand, since a switch saves the current rows under the current profile and would otherwise
  // store them as b's.
  g_currentProfileId = kA;
  EXPECT_EQ(0, db().SwitchUserProfile(kB));
  EXPECT_EQ(typedName, Rows("Typed_Name", "1"));
  EXPECT_TRUE(sqlite3_get_autocommit(db().GetHandle()));
}

// Inside a caller's transaction the copy undoes only its own part.
TEST_F(ZynDatabaseProfileTest, FailedCopyInsideATransactionKeepsTheCallersWork) {
  // SQLite does not allow a BEGIN inside a transaction, and a full ROLLBACK would throw away row
  // 10002 as well. The copy therefore has to undo its own DELETE and leave the transaction open
  // for the caller to commit.
  ASSERT_EQ(1, db().BeginTransaction());
  ASSERT_EQ(1, db().ExecuteSQL("t", "INSERT INTO Typed_Name (Id,Name) VALUES (10002,'mine')"));
  FailInsertsInto("Typed_Name_Local");
  const std::string local = Rows("Typed_Name_Local", "1");
  EXPECT_EQ(0, db().SaveUserProfile());
  EXPECT_FALSE(sqlite3_get_autocommit(db().GetHandle()));  // still the caller's
  EXPECT_EQ(local, Rows("Typed_Name_Local", "1"));
  EXPECT_EQ(1, db().CommitTransaction());
  EXPECT_EQ(1, RowCount("Typed_Name", "Id=10002"));
  EXPECT_EQ(local, Rows("Typed_Name_Local", "1"));
}

// ---------------------------------------------------------------------------
// HotSync settings

TEST_F(ZynDatabaseTest, HotSyncFlagFollowsANonEmptyCorePath) {
  const std::string folder = home().Root() + "/hotsync";
  enum class Kind { Missing, Text, Empty, Number };
  const struct {
    const char* name;
    Kind kind;
    BOOL enabled;
    std::string path;
  } cases[] = {
      {"folder", Kind::Text, 1, folder + "/ZOLMHS.dat"},
      {"missing", Kind::Missing, 0, ""},
      {"empty", Kind::Empty, 0, ""},
      {"dword", Kind::Number, 0, ""},
  };
  // The order of the cases matters: the first sets the flag and the path, so the later ones also
  // prove that both globals are cleared again when no usable text is found. A number under the
  // same name counts as no path.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HKEY key;
    ASSERT_EQ(0, RegCreateKey(HKEY_LOCAL_MACHINE, "Software\\Quorvel\\ZOLM", key));
    // Removes what the round before stored; in the first round there may be nothing to delete, so
    // the result is not checked.
    RegDeleteValue(key, "HotSyncCorePath");
    int err = 0;
    if (c.kind == Kind::Text) err = RegSetString(key, "HotSyncCorePath", folder);
    if (c.kind == Kind::Empty) err = RegSetString(key, "HotSyncCorePath", "");
    if (c.kind == Kind::Number) err = RegSetDword(key, "HotSyncCorePath", 1);
    ASSERT_EQ(0, err);
    // Constructing the object is enough to read the registry value into the two globals; no
    // database is opened here.
    CZynDatabase other;
    EXPECT_EQ(c.enabled, g_hotSyncEnabled);
    EXPECT_EQ(c.path, g_hotSyncLogPath);
  }
}
