// Statements kept prepared between runs, the recordsets' column lookups, and
// the trace of a run of statements, which must not change with either.
#include <sqlite3.h>

#include <cstring>
#include <regex>
#include <string>
#include <vector>

#include "core/Health.h"
#include "core/ZynDatabase.h"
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
