// Statements kept prepared between runs, the recordsets' column lookups, and
// the trace of a run of statements, which must not change with either.
#include <sqlite3.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <regex>
#include <string>
#include <vector>

#include "core/records/Health.h"
#include "core/records/Meal.h"
#include "core/records/Workout.h"
#include "core/db/TypedName.h"
#include "core/db/ZynDatabase.h"
#include "platform/OleDateTime.h"
#include "tests/core/DiaryTest.h"

namespace {

CHealth HealthRow(int day, int bpm, float weight) {
  CHealth r;
  r.Date = CTime(2010, 3, day, 7, 0, 0);
  r.Health_Data = 1;  // the current sleep form
  r.BPM = static_cast<decltype(r.BPM)>(bpm);
  r.Weight = weight;
  r.Notes = "day " + std::to_string(day);
  return r;
}

// The rows of one walk from 1 March 2010: "BPM/Weight" each.
std::vector<std::string> Walk(CHealthRS& rs) {
  std::vector<std::string> rows;
  CHealth row;
  for (BOOL ok = rs.FindFirstHealthFromDate(COleDateTime(2010, 3, 1, 0, 0, 0), row); ok;
       ok = rs.ReadHealthByDateNext(row))
    rows.push_back(std::to_string(row.BPM) + "/" + std::to_string(static_cast<int>(row.Weight)));
  return rows;
}

// The trace without its "[hh:mm:ss] " stamps.
std::string Unstamped(const std::string& trace) {
  static const std::regex stamp(R"(\[[0-9]{2}:[0-9]{2}:[0-9]{2}\] )");
  return std::regex_replace(trace, stamp, "");
}

}  // namespace

class StatementCacheTest : public DiaryTest {
 protected:
  void AddRows() {
    for (int day : {2, 3, 4}) {
      CHealth r = HealthRow(day, 50 + day, 70.0f + static_cast<float>(day));
      ASSERT_TRUE(db().AddHealth(r));
    }
  }
};

TEST_F(StatementCacheTest, RepeatedFindsReuseOneStatementAndReadTheSameRows) {
  AddRows();
  const std::vector<std::string> expected = {"52/72", "53/73", "54/74"};
  CHealthRS first(db());
  EXPECT_EQ(expected, Walk(first));
  const std::size_t cached = db().GetCachedStatementCount();
  EXPECT_GE(cached, 1u);
  EXPECT_EQ(expected, Walk(first));
  EXPECT_EQ(cached, db().GetCachedStatementCount());

  // Two walks of the same text at once each have a statement of their own,
  // and one copy goes back to the cache.
  CHealth a, b;
  CHealthRS second(db());
  ASSERT_TRUE(first.FindFirstHealthFromDate(COleDateTime(2010, 3, 1, 0, 0, 0), a));
  ASSERT_TRUE(second.FindFirstHealthFromDate(COleDateTime(2010, 3, 1, 0, 0, 0), b));
  ASSERT_TRUE(first.ReadHealthByDateNext(a));
  EXPECT_EQ(53, a.BPM);
  EXPECT_EQ(52, b.BPM);
  first.Close();
  second.Close();
  EXPECT_EQ(cached, db().GetCachedStatementCount());

  // Closing the diary finalises them: nothing keeps the file open.
  db().Close();
  EXPECT_EQ(0u, db().GetCachedStatementCount());
}

TEST_F(StatementCacheTest, ASchemaChangeEmptiesTheCacheAndKeptStatementsReadTheNewColumns) {
  AddRows();
  CHealthRS rs(db());
  ASSERT_EQ(3u, Walk(rs).size());
  ASSERT_GE(db().GetCachedStatementCount(), 1u);
  // Through the data layer: the cache is emptied.
  EXPECT_TRUE(db().ExecuteSQL("Index", "CREATE INDEX HealthByDate ON Health (Date)"));
  EXPECT_EQ(0u, db().GetCachedStatementCount());

  // Behind its back (another program on the same file): the table comes back
  // with its columns in another order. The statement kept from before is
  // prepared again by SQLite and its columns are read by their new places.
  ASSERT_EQ(3u, Walk(rs).size());
  sqlite3* other = nullptr;
  ASSERT_EQ(SQLITE_OK, sqlite3_open(db().GetPath().c_str(), &other));
  std::string columns;
  {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(other, "SELECT name FROM pragma_table_info('Health') ORDER BY cid DESC",
                       -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) {
      if (!columns.empty()) columns += ",";
      columns += reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    }
    sqlite3_finalize(st);
  }
  const std::string sql = "CREATE TABLE Health2 AS SELECT " + columns +
                          " FROM Health; DROP TABLE Health; ALTER TABLE Health2 RENAME TO Health;";
  ASSERT_EQ(SQLITE_OK, sqlite3_exec(other, sql.c_str(), nullptr, nullptr, nullptr));
  sqlite3_close(other);
  EXPECT_EQ((std::vector<std::string>{"52/72", "53/73", "54/74"}), Walk(rs));
}

TEST_F(StatementCacheTest, ColumnLookupsFollowTheNameNotItsAddress) {
  AddRows();
  CHealthRS rs(db());
  CHealth row;
  ASSERT_TRUE(rs.FindFirstHealthFromDate(COleDateTime(2010, 3, 1, 0, 0, 0), row));
  // One buffer, other names: each read answers for the name it holds now.
  char name[16];
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass);
    std::strcpy(name, "BPM");
    EXPECT_EQ(52, rs.ReadIntColumn(name));
    std::strcpy(name, "Weight");
    EXPECT_FLOAT_EQ(72.0f, rs.ReadFloatColumn(name));
    std::strcpy(name, "nothing");
    EXPECT_EQ(0, rs.GetColumnIndex(name));
    EXPECT_EQ(52, rs.ReadIntColumn("bpm"));  // case does not matter
  }
  rs.Close();
}

// The trace of a run of writes, an error and a find, byte for byte: keeping
// statements prepared must not change what is traced.
TEST_F(StatementCacheTest, TraceOfStatementsIsUnchanged) {
  StartTrace();
  ClearTrace();
  CHealth r = HealthRow(2, 60, 80.0f);
  r.Last_Modified = CTime(std::int64_t{1270800000});
  ASSERT_TRUE(db().AddHealth(r));
  EXPECT_FALSE(db().AddHealth(r));  // the same day again
  CHealthRS rs(db());
  CHealth row;
  EXPECT_TRUE(rs.FindFirstHealthFromDate(COleDateTime(2010, 3, 1, 0, 0, 0), row));
  rs.Close();
  EXPECT_TRUE(db().DeleteHealth(r));
  const std::string insert =
      "CZynDatabase::AddHealth: SQL=[INSERT INTO Health (ProfileID,Date,Health_Data,Sleep,"
      "Sleep_Hours,Activity_Level,Mood,Polar_OwnIndex,BPM,Weight,Body_Fat,Calorie_Intake,"
      "BP_Systolic,BP_Diastolic,Field_Int_1,Field_Double_1,Field_Int_2,Field_Double_2,"
      "Field_Int_3,Field_Double_3,Field_Int_4,Field_Double_4,Notes,Blood_Markers,"
      "Body_Measurements,Palm_Rec_ID,Palm_Rec_Attrib,Last_Modified) VALUES "
      "(1,40239.291667,1,-1,0,-1,-1,0,60,80.000000,0.000000,0,0,0,0,0.000000,0,0.000000,0,"
      "0.000000,0,0.000000,?,?,?,0,8,1270800000)]";
  EXPECT_EQ(insert + "OK\r\n" + insert +
                "CZynDatabase::AddHealth: ExecuteSQL() error: UNIQUE constraint failed: "
                "Health.ProfileId, Health.Date\r\n"
                "CHealthRS::FindFirstHealthFromDate()\r\n"
                "CZynDatabase::DeleteHealth: SQL=[DELETE FROM Health WHERE ProfileID=1 AND "
                "Date=40239.291667]OK\r\n",
            Unstamped(TraceText()));
}

// Writes and finds that repeat with other numbers run one prepared
// statement: the numbers are bound, the text stays the same.
TEST_F(StatementCacheTest, WritesWithOtherNumbersReuseTheirStatement) {
  // The statements the connection holds, kept or in use.
  auto statements = [this] {
    int count = 0;
    for (sqlite3_stmt* st = sqlite3_next_stmt(db().GetHandle(), nullptr); st;
         st = sqlite3_next_stmt(db().GetHandle(), st))
      ++count;
    return count;
  };
  std::size_t held = 0;
  for (int day = 2; day <= 9; ++day) {
    SCOPED_TRACE(day);
    CHealth r = HealthRow(day, 50 + day, 70.0f + static_cast<float>(day) / 3);
    ASSERT_TRUE(db().AddHealth(r));
    r.BPM = static_cast<decltype(r.BPM)>(100 + day);
    ASSERT_TRUE(db().UpdateHealth(r));
    CHealthRS rs(db());
    CHealth found;
    ASSERT_TRUE(rs.FindHealthAtTime(r.Date, found));
    EXPECT_EQ(100 + day, found.BPM);
    EXPECT_EQ(r.Notes, found.Notes);
    rs.Close();
    if (day == 2) held = static_cast<std::size_t>(statements());
    EXPECT_EQ(held, static_cast<std::size_t>(statements()));
  }
}

// A bound number is the text the format gave it: SQLite converts it by the
// column's affinity as it reads a literal, so the rows stored and found are
// those of the formatted statement, to the last bit (SQLite's conversion of
// some of these texts is not the nearest double, which binding the value
// of strtod would store instead) and of the same storage class.
TEST_F(StatementCacheTest, BoundNumbersStoreAndFindWhatTheirLiteralsDo) {
  const double values[] = {93.981541, 70.632714, 115.211036, 40239.291667, 0.0, -2.5, 1e20, 3.0};
  int profile = 1;
  for (const double value : values) {
    SCOPED_TRACE(value);
    ++profile;
    const char* insert = "INSERT INTO Health (ProfileID,Date,Weight,BPM,Notes) VALUES (%d,%f,%f,%d,?)";
    const std::string literalNote = "literal", boundNote = "bound";
    char literal[kStatementSize];
    ASSERT_GT(FormatStatement(literal, insert, profile, value, value, -7), 0);
    db().AddTextParameter(literalNote);
    ASSERT_TRUE(db().ExecuteSQL("t", literal));
    CStatementText bound;
    ASSERT_GT(FormatStatement(bound, insert, profile + 100, value, value, -7), 0);
    char same[kStatementSize];
    FormatStatement(same, insert, profile + 100, value, value, -7);
    EXPECT_EQ(same, bound.Traced());
    db().AddTextParameter(boundNote);
    ASSERT_TRUE(db().ExecuteSQL("t", bound));
    const std::string compare = "SELECT a.Date=b.Date AND a.Weight=b.Weight AND typeof(a.Weight)=typeof(b.Weight) "
                                "AND a.BPM=b.BPM AND typeof(a.BPM)=typeof(b.BPM) AND b.Notes='bound' "
                                "FROM Health a, Health b WHERE a.ProfileID=" +
                                std::to_string(profile) + " AND b.ProfileID=" + std::to_string(profile + 100);
    EXPECT_EQ(1, QueryInt(compare));

    // A bound find of the literal row's date finds it.
    CStatementText find;
    FormatStatement(find, "DELETE FROM Health WHERE ProfileID=%d AND Date=%f", profile, value);
    ASSERT_TRUE(db().ExecuteSQL("t", find));
    EXPECT_EQ(1, db().GetChanges());
  }
}

// What stays in the text: conversions in quotes, texts, hexadecimal and
// percent signs; the caller's '?' texts take their places among the
// numbers; a text that does not fit is refused as the buffer form refuses.
TEST_F(StatementCacheTest, BoundStatementKeepsQuotedAndTextConversionsAndMergesTheCallersTexts) {
  CStatementText statement;
  ASSERT_GT(FormatStatement(statement,
                            "INSERT INTO %s (Id,Type,Name,Notes,Local) VALUES (%u,%d,?,'%d%%',?)",
                            "Typed_Name", 12u, 3, 45),
            0);
  EXPECT_STREQ("INSERT INTO Typed_Name (Id,Type,Name,Notes,Local) VALUES (?,?,?,'45%',?)",
               statement.Sql());
  EXPECT_EQ("INSERT INTO Typed_Name (Id,Type,Name,Notes,Local) VALUES (12,3,?,'45%',?)",
            statement.Traced());
  const std::string name = "Walk", local = "local";
  db().AddTextParameter(name);
  db().AddTextParameter(local);
  ASSERT_TRUE(db().ExecuteSQL("t", statement));
  EXPECT_EQ("12|3|Walk|45%|local", QueryText("SELECT Id||'|'||Type||'|'||Name||'|'||Notes||'|'||Local "
                                            "FROM Typed_Name"));
  EXPECT_TRUE(db().GetParameters().empty());

  const std::string tooLong(kStatementSize, 'x');
  EXPECT_EQ(-1, FormatStatement(statement, "SELECT %d, '%s'", 1, tooLong.c_str()));
  EXPECT_STREQ("", statement.Sql());
  EXPECT_FALSE(db().ExecuteSQL("t", statement));
}

// Whole numbers are bound as the integers their literals read as: the same
// value and storage class as the literal in every kind of column, the one
// without affinity included, and in a comparison with an expression.
TEST_F(StatementCacheTest, WholeNumbersStoreAndCompareAsTheirLiterals) {
  struct SCase {
    const char* format;
    long long value;
  };
  const SCase cases[] = {
      {"%d", -7},          {"%d", 0},         {"%d", -2147483647 - 1}, {"%u", 4294967295LL},
      {"%02d", 5},         {"%+d", 12},       {"%5u", 42},             {"%lld", 9007199254740993LL},
      {"%llu", 1LL << 62}, {"%i", 2147483647},
  };
  int id = 0;
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.format);
    // Id, Type (integer), Name (text), Name_Data_Ex (integer), Blob (no affinity).
    const std::string insert = std::string("INSERT INTO Typed_Name (Id,Type,Name,Name_Data,Blob) VALUES (%d,") +
                               c.format + "," + c.format + "," + c.format + "," + c.format + ")";
    for (const bool bound : {false, true}) {
      ++id;
      const long long v = c.value;
      char literal[kStatementSize];
      CStatementText statement;
      const bool wide = std::strchr(c.format, 'l') != nullptr;
      if (wide) {
        ASSERT_GT(FormatStatement(literal, insert.c_str(), id, v, v, v, v), 0);
        ASSERT_GT(FormatStatement(statement, insert.c_str(), id, v, v, v, v), 0);
      } else {
        const int n = static_cast<int>(v);
        ASSERT_GT(FormatStatement(literal, insert.c_str(), id, n, n, n, n), 0);
        ASSERT_GT(FormatStatement(statement, insert.c_str(), id, n, n, n, n), 0);
      }
      EXPECT_EQ(literal, statement.Traced());
      ASSERT_TRUE(bound ? db().ExecuteSQL("t", statement) : db().ExecuteSQL("t", literal));
    }
    const std::string pair = " FROM Typed_Name a, Typed_Name b WHERE a.Id=" + std::to_string(id - 1) +
                             " AND b.Id=" + std::to_string(id);
    EXPECT_EQ(1, QueryInt("SELECT a.Type IS b.Type AND typeof(a.Type)=typeof(b.Type) AND a.Name IS b.Name AND "
                          "typeof(a.Name)=typeof(b.Name) AND a.Name_Data IS b.Name_Data AND "
                          "a.Blob IS b.Blob AND typeof(a.Blob)=typeof(b.Blob)" + pair));

    // A comparison with an expression, which gives the bound value no
    // affinity to be converted by.
    CStatementText erase;
    const std::string condition = std::string("DELETE FROM Typed_Name WHERE Id=%d AND Blob+0=") + c.format;
    if (std::strchr(c.format, 'l')) {
      ASSERT_GT(FormatStatement(erase, condition.c_str(), id, c.value), 0);
    } else {
      ASSERT_GT(FormatStatement(erase, condition.c_str(), id, static_cast<int>(c.value)), 0);
    }
    ASSERT_TRUE(db().ExecuteSQL("t", erase));
    EXPECT_EQ(1, db().GetChanges());
  }
}

// The traced text of every number is printf's, the plain conversions
// included: ties at the sixth decimal, negative zero, long and non-finite
// values, and many others.
TEST_F(StatementCacheTest, TracedNumbersAreThoseOfPrintf) {
  std::vector<double> values = {0.0078125, 0.0234375, -0.0078125, 2.5e-7, -0.0, 0.0, 1e300, -1e-300,
                                40239.291667, 70.1f, 1.0 / 3, std::numeric_limits<double>::infinity(),
                                -std::numeric_limits<double>::infinity(), std::nan("")};
  std::uint64_t state = 88172645463325252ull;
  for (int i = 0; i < 20000; ++i) {
    state ^= state << 13, state ^= state >> 7, state ^= state << 17;
    values.push_back(static_cast<double>(state % 400000000) / 4096.0);
    values.push_back(static_cast<float>(static_cast<double>(state % 10000000) / 7.0));
  }
  for (const double value : values) {
    const int whole = std::isfinite(value) ? static_cast<int>(std::fmod(value, 1e9)) : 0;
    char expected[kStatementSize];
    ASSERT_GT(FormatStatement(expected, "UPDATE Health SET Weight=%f,BPM=%d,Mood=%u WHERE Date=%f", value,
                              whole, static_cast<unsigned>(whole), -value),
              0);
    CStatementText statement;
    ASSERT_GT(FormatStatement(statement, "UPDATE Health SET Weight=%f,BPM=%d,Mood=%u WHERE Date=%f", value,
                              whole, static_cast<unsigned>(whole), -value),
              0);
    ASSERT_EQ(expected, statement.Traced()) << value;
  }
}

// Statements share no storage: one formatted again, one alive beside others
// and one made after others are gone each keep their own text, values and
// traced text; the length (and the refusal of a text that does not fit)
// counts the numbers as written.
TEST_F(StatementCacheTest, StatementsKeepTheirOwnTextsWhileOthersComeAndGo) {
  const char* format = "UPDATE Health SET Weight=%f,BPM=%d WHERE ProfileID=%u AND Date=%f";
  CStatementText first;
  ASSERT_GT(FormatStatement(first, format, 81.25, 60, 1u, 40239.5), 0);
  EXPECT_EQ("UPDATE Health SET Weight=81.250000,BPM=60 WHERE ProfileID=1 AND Date=40239.500000", first.Traced());
  {
    CStatementText second;
    ASSERT_GT(FormatStatement(second, format, -3.0, 123456, 7u, 0.125), 0);
    std::vector<CStatementText> gone(3);
    for (CStatementText& other : gone) FormatStatement(other, "SELECT %d, '%s', %f", 9, "text", 1e15);
    gone.clear();
    CStatementText third;
    ASSERT_GT(FormatStatement(third, "DELETE FROM Health WHERE Date=%f", 2.5), 0);
    EXPECT_EQ("DELETE FROM Health WHERE Date=2.500000", third.Traced());
    EXPECT_STREQ("DELETE FROM Health WHERE Date=?", third.Sql());
    EXPECT_EQ("UPDATE Health SET Weight=-3.000000,BPM=123456 WHERE ProfileID=7 AND Date=0.125000", second.Traced());
    EXPECT_STREQ("UPDATE Health SET Weight=?,BPM=? WHERE ProfileID=? AND Date=?", second.Sql());
    const SPARAMLIST parameters = second.MergeParameters({});
    ASSERT_EQ(4u, parameters.size());
    EXPECT_EQ("-3.000000", std::string(static_cast<const char*>(parameters[0].Data),
                                       static_cast<std::size_t>(parameters[0].Length)));
    std::int64_t bpm = 0;
    std::memcpy(&bpm, parameters[1].Data, sizeof bpm);
    EXPECT_EQ(123456, bpm);
  }
  // The traced text of a statement formatted again is that of its new values.
  ASSERT_GT(FormatStatement(first, format, 1.5, 61, 2u, 40240.0), 0);
  EXPECT_EQ("UPDATE Health SET Weight=1.500000,BPM=61 WHERE ProfileID=2 AND Date=40240.000000", first.Traced());

  // "SELECT '" + text + "'," + "0.500000": 4095 bytes fit; one digit more
  // in the number does not.
  const std::string text(kStatementSize - 1 - 8 - 2 - 8, 'x');
  CStatementText fits;
  EXPECT_EQ(4095, FormatStatement(fits, "SELECT '%s',%f", text.c_str(), 0.5));
  EXPECT_EQ(4095u, fits.Traced().size());
  EXPECT_EQ(-1, FormatStatement(fits, "SELECT '%s',%f", text.c_str(), 10.5));
  EXPECT_STREQ("", fits.Sql());
  EXPECT_EQ("", fits.Traced());
}

// A write kept prepared still writes its values into the right columns
// after another program rebuilt the table with its columns in another
// order.
TEST_F(StatementCacheTest, AKeptWriteFollowsATableRebuiltBehindItsBack) {
  auto add = [this](WORD id, const char* name) {
    CTypedName r(kTypeExercise);
    r.Id = id;
    r.Name = name;
    r.Name_Data = static_cast<std::int16_t>(id * 2);
    r.Last_Modified = CTime(std::int64_t{1270800000});
    return db().AddTypedName(r, "Typed_Name");
  };
  ASSERT_TRUE(add(301, "first"));
  sqlite3* other = nullptr;
  ASSERT_EQ(SQLITE_OK, sqlite3_open(db().GetPath().c_str(), &other));
  ASSERT_EQ(SQLITE_OK,
            sqlite3_exec(other,
                         "CREATE TABLE T2 AS SELECT Palm_Rec_Attrib,Palm_Rec_Id,Last_Modified,Blob,Local,Notes,"
                         "Name_Data_Ex,Name_Data,Name_Flags,Type,Name,In_Use,Id FROM Typed_Name; DROP TABLE "
                         "Typed_Name; ALTER TABLE T2 RENAME TO Typed_Name;",
                         nullptr, nullptr, nullptr));
  sqlite3_close(other);
  ASSERT_TRUE(add(302, "second"));
  EXPECT_EQ("second|3|604|8|1270800000",
            QueryText("SELECT Name||'|'||Type||'|'||Name_Data||'|'||Palm_Rec_Attrib||'|'||Last_Modified FROM "
                      "Typed_Name WHERE Id=302"));
}

namespace {

// The text of every DELETE and UPDATE the diary connection runs, as it was
// prepared: a bound number shows as '?'.
int RecordWrite(unsigned, void* context, void*, void* text) {
  const std::string sql = static_cast<const char*>(text);
  if (sql.rfind("DELETE", 0) == 0 || sql.rfind("UPDATE", 0) == 0)
    static_cast<std::vector<std::string>*>(context)->push_back(sql);
  return 0;
}

}  // namespace

// The deletes of a record, of a purge and of a named item bind their numbers
// as the writes do, and still remove what they name.
TEST_F(StatementCacheTest, DeletesBindTheirNumbersAndStillDelete) {
  const CTime day(2010, 3, 2, 7, 0, 0);
  CMeal meal;
  meal.Date = day;
  ASSERT_TRUE(db().AddMeal(meal));
  CWorkout workout;
  workout.Date = day;
  workout.Workout_Set_Count = 1;
  ASSERT_TRUE(db().AddWorkout(workout));
  CTypedName name(kTypeExercise);
  name.Id = 25100;
  name.Name = "Row";
  name.Name_Flags = kNameFlagInUse;
  ASSERT_TRUE(db().AddTypedName(name, "Typed_Name"));
  CHealth health = HealthRow(3, 60, 70.0f);
  ASSERT_TRUE(db().AddHealth(health));

  const char* const kPurged = " WHERE ProfileID=? AND Date < ?";
  const struct {
    const char* what;
    std::function<BOOL()> run;
    std::vector<std::string> writes;
    const char* left;  // counts what must be gone
  } kCases[] = {
      {"a meal", [&] { return db().DeleteMeal(meal); },
       {"DELETE FROM Meal WHERE ProfileID=? AND Date=?",
        "DELETE FROM Meal_Item WHERE ProfileID=? AND Date=?"},
       "SELECT COUNT(*) FROM Meal"},
      {"a workout with sets", [&] { return db().DeleteWorkout(workout); },
       {"DELETE FROM Workout_Set WHERE ProfileID=? AND Date=?",
        "DELETE FROM Workout WHERE ProfileID=? AND Date=?"},
       "SELECT COUNT(*) FROM Workout"},
      {"a named item", [&] { return db().DeleteTypedName(25100); },
       {"UPDATE Typed_Name SET Name_Flags = Name_Flags & ~?, Last_Modified=? WHERE Id=?"},
       "SELECT COUNT(*) FROM Typed_Name WHERE Id=25100 AND (Name_Flags & 4) <> 0"},
      {"a purge", [&] { return db().Purge(CTime(2010, 4, 1, 0, 0, 0)); },
       {std::string("DELETE FROM [Health]") + kPurged, std::string("DELETE FROM [Workout]") + kPurged,
        std::string("DELETE FROM [Workout_Set]") + kPurged, std::string("DELETE FROM [Meal]") + kPurged,
        std::string("DELETE FROM [Meal_Item]") + kPurged},
       "SELECT COUNT(*) FROM Health"},
  };
  std::vector<std::string> writes;
  sqlite3_trace_v2(db().GetHandle(), SQLITE_TRACE_STMT, RecordWrite, &writes);
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    writes.clear();
    EXPECT_TRUE(c.run());
    EXPECT_EQ(c.writes, writes);
    EXPECT_EQ(0, QueryInt(c.left));
  }
  sqlite3_trace_v2(db().GetHandle(), 0, nullptr, nullptr);
}
