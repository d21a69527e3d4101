#include "core/db/ZynRecordset.h"

#include <cstdint>
#include <string>
#include <vector>

#include "platform/OleDateTime.h"
#include "tests/core/DiaryTest.h"

namespace {

// The base with a chosen column count, as each derived recordset sets it.
class CTestRS : public CZynRecordset {
 public:
  CTestRS(CZynDatabase& db, int columns) : CZynRecordset(db) { SetExpectedColumnCount(columns); }
};

BOOL OpenSql(CZynRecordset& rs, const std::string& sql) {
  return rs.Open(static_cast<int>(sql.size()), sql.c_str());
}

}  // namespace

class ZynRecordsetTest : public DiaryTest {};

// The names come from the library's column metadata; without it every field
// would silently read column 0.
TEST_F(ZynRecordsetTest, OpenChecksTheColumnCountAndLearnsTheOriginNames) {
  CTestRS rs(db(), 13);
  ASSERT_EQ(1, OpenSql(rs, "SELECT * FROM Typed_Name"));
  ASSERT_EQ(13u, rs.GetColumnNames().size());
  EXPECT_EQ("Id", rs.GetColumnNames()[0]);
  EXPECT_EQ("Palm_Rec_Attrib", rs.GetColumnNames()[12]);
  EXPECT_EQ(2, rs.GetColumnIndex("NAME"));
  EXPECT_EQ(0, rs.GetColumnIndex("NoSuchColumn"));
  EXPECT_EQ(0, rs.MoveNext());  // empty table: the end closes it
  EXPECT_FALSE(rs.IsOpen());
  EXPECT_EQ(0, rs.Close());

  // Another count, or a statement that cannot be prepared: 0 and closed.
  for (const char* sql : {"SELECT * FROM Typed_Name_Local", "SELECT * FROM NoSuchTable", ""}) {
    SCOPED_TRACE(sql);
    EXPECT_EQ(0, OpenSql(rs, sql));
    EXPECT_FALSE(rs.IsOpen());
  }

  // An older file whose Typed_Name has 12 columns is not read at all.
  ASSERT_EQ(SQLITE_OK, Exec("DROP TABLE Typed_Name"));
  ASSERT_EQ(SQLITE_OK, Exec("CREATE TABLE Typed_Name (Id INTEGER, Name TEXT, Type INTEGER, "
                            "Name_Flags INTEGER, Name_Data INTEGER, Name_Data_Ex INTEGER, "
                            "Notes TEXT, Local TEXT, Blob BLOB, Last_Modified INTEGER, "
                            "Palm_Rec_Id INTEGER, Palm_Rec_Attrib INTEGER)"));
  Exec("INSERT INTO Typed_Name (Id,Name) VALUES (1,'a')");
  EXPECT_EQ(0, OpenSql(rs, "SELECT * FROM Typed_Name"));
  EXPECT_FALSE(rs.IsOpen());
}

// Upgraded files have their columns in another order; reading by name
// fills the same fields.
TEST_F(ZynRecordsetTest, ColumnsAreReadByNameWhateverTheirOrder) {
  const std::string insert =
      "INSERT INTO Typed_Name (Id,In_Use,Name,Type,Name_Flags,Name_Data,Name_Data_Ex,Notes,Local,"
      "Blob,Last_Modified,Palm_Rec_Id,Palm_Rec_Attrib) VALUES (10001,0,'Rowing',1,4,-7,70000,"
      "'n','l',X'0A0B',1270800000,33,12)";
  std::vector<std::string> readings;
  for (bool shuffled : {false, true}) {
    if (shuffled) {
      Exec("DROP TABLE Typed_Name");
      Exec("CREATE TABLE Typed_Name (Palm_Rec_Attrib INTEGER, Blob BLOB, Name TEXT, "
           "Last_Modified INTEGER, Id INTEGER, Local TEXT, Type INTEGER, Notes TEXT, "
           "Name_Data_Ex INTEGER, In_Use INTEGER, Name_Flags INTEGER, Palm_Rec_Id INTEGER, "
           "Name_Data INTEGER, PRIMARY KEY (Id))");
    }
    ASSERT_EQ(SQLITE_OK, Exec(insert));
    CTestRS rs(db(), 13);
    ASSERT_EQ(1, OpenSql(rs, "SELECT * FROM Typed_Name"));
    ASSERT_EQ(1, rs.MoveNext());
    WORD id = 0;
    LONG data = 0;
    std::int16_t narrow = 0;
    std::vector<BYTE> blob;
    rs.ReadIntColumn("Id", id);
    rs.ReadIntColumn("Name_Data", data);
    rs.ReadIntColumn("Name_Data_Ex", narrow);  // 70000 narrowed to 16 bits
    rs.ReadBlobColumn("Blob", blob);
    std::string reading = std::to_string(id) + "|" + std::to_string(data) + "|" +
                          std::to_string(narrow) + "|" + rs.ReadTextColumn("Name") + "|" +
                          rs.ReadTextColumn("notes") + "|" + rs.ReadTextColumn("Local") + "|" +
                          std::to_string(blob.size()) + "|" +
                          std::to_string(rs.ReadLastModified().GetTime()) + "|" +
                          std::to_string(rs.ReadIntColumn("Palm_Rec_Attrib"));
    readings.push_back(reading);
  }
  EXPECT_EQ("10001|-7|4464|Rowing|n|l|2|1270800000|12", readings[0]);
  EXPECT_EQ(readings[0], readings[1]);
}

TEST_F(ZynRecordsetTest, TextsAndBlobsReadBack) {
  const std::string creme = "Cr\xC3\xA8me br\xC3\xBBl\xC3\xA9" "e";
  db().AddTextParameter(creme, kSqlTypeName);
  ASSERT_EQ(1, db().ExecuteSQL("t", "INSERT INTO Typed_Name (Id,Name) VALUES (1,?)"));
  // Written by the Windows era: Windows-1252 bytes.
  Exec("INSERT INTO Typed_Name (Id,Name) VALUES (2,CAST(X'4372E86D65' AS TEXT))");
  Exec("INSERT INTO Typed_Name (Id,Name,Notes,Blob) VALUES (3,NULL,NULL,NULL)");
  EXPECT_EQ(creme, QueryText("SELECT Name FROM Typed_Name WHERE Id=1"));  // stored as is

  const struct {
    int id;
    std::string name;
  } cases[] = {{1, creme}, {2, "Cr\xC3\xA8me"}, {3, ""}};
  CTestRS rs(db(), 13);
  ASSERT_EQ(1, OpenSql(rs, "SELECT * FROM Typed_Name ORDER BY Id"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    ASSERT_EQ(1, rs.MoveNext());
    EXPECT_EQ(c.id, rs.ReadIntColumn("Id"));
    EXPECT_EQ(c.name, rs.ReadTextColumn("Name"));
    std::vector<BYTE> blob{1, 2, 3};
    rs.ReadBlobColumn("Blob", blob);
    EXPECT_TRUE(blob.empty());
  }
  EXPECT_EQ(0, rs.MoveNext());
}

TEST_F(ZynRecordsetTest, DatesRoundToTheNearestSecondAndStampsRoundTrip) {
  // 40277.416678 is 10:00:00.95: the nearest second, not the one cut to.
  Exec("INSERT INTO Health (ProfileId,Date,Last_Modified) VALUES (1,40277.416678,1270800001)");
  // Formatted the way the writes format them, from CTime values.
  const CTime stamp(2010, 4, 9, 10, 0, 0);
  const CTime late(std::int64_t{3000000000});  // after 2038: still unsigned
  for (const CTime& t : {stamp, late}) {
    char sql[kStatementSize];
    FormatStatement(sql, "INSERT INTO Health (ProfileId,Date,Last_Modified) VALUES (2,%f,%u)",
                    static_cast<double>(COleDateTime(t)), static_cast<DWORD>(t.GetTime()));
    ASSERT_EQ(1, db().ExecuteSQL("t", sql));
  }

  CTestRS rs(db(), 29);
  ASSERT_EQ(1, OpenSql(rs, "SELECT * FROM Health ORDER BY ProfileId, Date"));
  ASSERT_EQ(1, rs.MoveNext());
  EXPECT_EQ(CTime(2010, 4, 9, 10, 0, 1), rs.ReadDateColumn("Date"));
  for (const CTime& t : {stamp, late}) {
    ASSERT_EQ(1, rs.MoveNext());
    EXPECT_EQ(t, rs.ReadDateColumn("Date"));
    EXPECT_EQ(t, rs.ReadLastModified());
  }
  EXPECT_EQ(0, rs.MoveNext());
}

// A find binds its own copy of the parameters, so the caller's text may be
// a temporary; a walk left open is finalised by the next Open (the diary
// file could not be closed cleanly otherwise).
TEST_F(ZynRecordsetTest, ParametersStayBoundWhileTheWalkSteps) {
  Exec("INSERT INTO Typed_Name (Id,Type,Name) VALUES (1,1,'run'),(2,1,'run'),(3,1,'walk'),(4,2,'run')");
  CTestRS rs(db(), 13);
  for (int round = 0; round < 2; ++round) {
    rs.AddTextParameter(std::string("ru") + "n");
    const std::string sql = "SELECT * FROM Typed_Name WHERE Type=1 AND Name=? ORDER BY Id";
    ASSERT_EQ(1, OpenSql(rs, sql));
    ASSERT_EQ(1, rs.MoveNext());
    EXPECT_EQ(1, rs.ReadIntColumn("Id"));
    if (round == 0) continue;  // left open
    ASSERT_EQ(1, rs.MoveNext());
    EXPECT_EQ(2, rs.ReadIntColumn("Id"));
    EXPECT_EQ(0, rs.MoveNext());
  }
  // A blob parameter, and an empty one that matches nothing (NULL).
  const BYTE key[] = {0xAB};
  Exec("UPDATE Typed_Name SET Blob=X'AB' WHERE Id=3");
  rs.AddBlobParameter(key, sizeof key);
  ASSERT_EQ(1, OpenSql(rs, "SELECT * FROM Typed_Name WHERE Blob=?"));
  ASSERT_EQ(1, rs.MoveNext());
  EXPECT_EQ(3, rs.ReadIntColumn("Id"));
  rs.AddBlobParameter(nullptr, 0);
  ASSERT_EQ(1, OpenSql(rs, "SELECT * FROM Typed_Name WHERE Blob=?"));
  EXPECT_EQ(0, rs.MoveNext());
  ASSERT_EQ(1, OpenSql(rs, "SELECT * FROM Typed_Name"));  // left open at the end
}

// Closing the diary while a walk is still open neither leaks the connection
// nor breaks the walk's later finalisation.
TEST_F(ZynRecordsetTest, DiaryClosedUnderAnOpenWalk) {
  Exec("INSERT INTO Typed_Name (Id) VALUES (1),(2)");
  CTestRS rs(db(), 13);
  ASSERT_EQ(1, OpenSql(rs, "SELECT * FROM Typed_Name"));
  ASSERT_EQ(1, rs.MoveNext());
  EXPECT_EQ(1, db().Close());
  EXPECT_FALSE(db().IsOpen());
  EXPECT_EQ(0, rs.Close());
  EXPECT_FALSE(rs.IsOpen());
}
