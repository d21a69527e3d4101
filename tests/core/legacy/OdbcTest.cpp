// The ODBC layer against unixODBC and the SQLite ODBC driver.
#include "platform/Odbc.h"

#include <gtest/gtest.h>

#include "tests/core/CoreTest.h"
#include "tests/core/LegacyFixture.h"

namespace {

// Every test starts from one table with two rows, the first with a value in each column and the
// second with NULLs and zero-length values. The tests bring their own connection and pass it to
// Connect().
class OdbcTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    ASSERT_FALSE(FindSqliteOdbcDriver().empty()) << "libsqliteodbc is not installed";
    file_ = home().Root() + "/legacy.mdb";
    {
      // The inner block destroys the builder, so the file is no longer held by it when a test
      // opens it through the driver.
      CLegacyDbBuilder builder(file_);
      builder.Exec(
          "CREATE TABLE Sample ([Small] SMALLINT, [Big] INTEGER, [Tiny] BYTE, [Real] DOUBLE, "
          "[When] DATETIME, [Memo] MEMO, [Name] TEXT(50), [Data] LONGBINARY)");
      builder.Insert("Sample", {{"Small", -7LL},
                                {"Big", 123456789LL},
                                {"Tiny", 200LL},
                                {"Real", 2.5},
                                {"When", LegacyDateText(2020, 2, 29, 23, 59, 58)},
                                {"Memo", std::string("Caf\xE9")},
                                {"Name", std::string("plain")},
                                {"Data", SLegacyBlob{{0x00, 0xFF, 0x10}}}});
      // Small is an explicit NULL, Memo and Data have zero length, and the remaining columns are
      // left out. The reader test relies on these staying distinct.
      builder.Insert("Sample", {{"Small", LegacyValue{}},
                                {"Memo", std::string()},
                                {"Data", SLegacyBlob{}}});
    }
    PointLegacyDataSourceAt(file_);
    WriteLegacyOdbcIni(true);
  }
  void TearDown() override {
    SetOdbcTestSeam({});
    WriteLegacyOdbcIni(false);
    CoreTest::TearDown();
  }

  void Connect(COdbcConnection& connection) {
    COdbcError error;
    // The connect string is spelled out and not taken from the legacy settings, so these tests do
    // not depend on the registry.
    ASSERT_TRUE(connection.Connect("DSN=ZOLM;UID=admin;PWD=;", &error)) << error.StateText()
                                                                          << error.message;
  }

  std::string file_;
};

TEST_F(OdbcTest, DefinedDataSourceConnectsAndUndefinedIsNotListed) {
  EXPECT_TRUE(IsOdbcDataSourceDefined("ZOLM"));
  // Data source names are matched without regard to case.
  EXPECT_TRUE(IsOdbcDataSourceDefined("zolm"));
  EXPECT_FALSE(IsOdbcDataSourceDefined("OTHER"));
  COdbcConnection connection;
  Connect(connection);
  EXPECT_TRUE(connection.IsOpen());
  EXPECT_NE(std::string::npos, connection.GetConnectString().find("ZOLM"));

  WriteLegacyOdbcIni(false);
  // The removed definition is noticed at once, even though a connection through it is still open.
  EXPECT_FALSE(IsOdbcDataSourceDefined("ZOLM"));
}

TEST_F(OdbcTest, FailedConnectGivesTheDiagnostics) {
  COdbcConnection connection;
  COdbcError error;
  // The driver library is missing.
  EXPECT_FALSE(connection.Connect(std::string("DSN=") + kLegacyNoDriverDataSource + ";", &error));
  EXPECT_FALSE(connection.IsOpen());
  // An SQLSTATE has five characters. Which one appears for a missing library is left open here,
  // unlike in the last case below.
  EXPECT_EQ(5u, error.state.size());
  EXPECT_EQ("State:" + error.state + ",Native:" + std::to_string(error.native) + ",Origin:" +
                error.origin,
            error.StateText());
  EXPECT_EQ(0u, error.message.rfind(error.origin, 0));
  // Needed beside the check above: with an empty origin and an empty message, the prefix test
  // would pass too.
  EXPECT_FALSE(error.message.empty());
  // The database cannot be reached.
  PointLegacyDataSourceAt(home().Root() + "/no-such-folder/legacy.mdb");
  // The same connection and error objects serve all three attempts, so a failed connect has to
  // leave the connection usable and overwrite the earlier diagnostics.
  EXPECT_FALSE(connection.Connect("DSN=ZOLM;UID=admin;PWD=;", &error));
  EXPECT_FALSE(connection.IsOpen());
  EXPECT_EQ(5u, error.state.size());
  // The name is not defined.
  EXPECT_FALSE(connection.Connect("DSN=NOT_THERE;", &error));
  // The driver manager itself reports an unknown name, before any driver is loaded, so both the
  // state and the origin can be checked exactly.
  EXPECT_EQ("IM002", error.state);
  EXPECT_EQ("[unixODBC][Driver Manager]", error.origin);
}

TEST_F(OdbcTest, BracesAndMasksConnectStrings) {
  // A semicolon, a leading brace or a leading space calls for braces, and a closing brace inside
  // is doubled: a}b becomes {a}}b}. An equals sign alone does not, nor does an empty value.
  struct Case {
    const char* value;
    const char* braced;
  } cases[] = {{"", ""},           {"admin", "admin"},     {"s3;cret", "{s3;cret}"},
               {"a}b", "{a}}b}"},  {"{x", "{{x}"},         {" lead", "{ lead}"},
               {"x=y", "x=y"}};
  for (const Case& c : cases) EXPECT_EQ(c.braced, OdbcBraceValue(c.value)) << c.value;

  // In the third case the doubled brace is an escaped one, so the value runs on through ;PWD=b up
  // to the single brace before ;UID, and all of it is masked once. Keys match in any case, parts
  // without an equals sign pass through, and a missing final semicolon is not added.
  struct Mask {
    const char* in;
    const char* out;
  } masks[] = {{"DSN=ZOLM;UID=admin;PWD=;", "DSN=ZOLM;UID=admin;PWD=***;"},
               {"DSN=ZOLM;UID=admin;PWD={s3;cret};", "DSN=ZOLM;UID=admin;PWD=***;"},
               {"DSN=ZOLM;PWD={a}};PWD=b};UID=u", "DSN=ZOLM;PWD=***;UID=u"},
               {"pwd=abc;Database=/x", "pwd=***;Database=/x"},
               {"DSN=ZOLM;Password=abc", "DSN=ZOLM;Password=***"},
               {"DSN=ZOLM", "DSN=ZOLM"},
               {"DSN=ZOLM;Flag;PWD=x;", "DSN=ZOLM;Flag;PWD=***;"},
               {"DSN=ZOLM;;PWD=x", "DSN=ZOLM;;PWD=***"}};
  for (const Mask& m : masks) EXPECT_EQ(m.out, MaskConnectStringPassword(m.in)) << m.in;
}

// Works on plain buffers and needs no driver or data source, hence no fixture.
TEST(OdbcTextPieceTest, CountsOnlyTheBytesTheDriverWrote) {
  // Buffers of 8 bytes, as SQLGetData leaves them: drivers that end a piece
  // with a terminator, and one that fills the buffer and writes none.
  struct Case {
    const char* name;
    // The texts with a zero byte are built with an explicit length, since a bare literal would end
    // at the first zero.
    std::string buffer;
    // An indicator of 20 exceeds the 8-byte buffer, so the piece was cut: a zero in the last byte
    // leaves 7 bytes of text, any other byte there means all 8 count. An indicator of 3 fits, so
    // exactly 3 bytes count and the rest is left over from an earlier piece.
    long long indicator;
    std::size_t expected;
  } cases[] = {
      {"cut, terminated", std::string("abcdefg\0", 8), 20, 7},
      {"cut, total unknown", std::string("abcdefg\0", 8), -1, 7},
      {"cut, buffer filled", "abcdefgh", 8, 8},
      {"last, stale bytes after", "xyzdefgh", 3, 3},
      {"last, terminated", std::string("ab\0defgh", 8), 2, 2},
      {"empty", std::string("\0bcdefgh", 8), 0, 0},
  };
  for (const Case& c : cases) {
    // A std::string keeps a zero behind its text, which would hide a scan running past the buffer;
    // the vector holds exactly the 8 bytes.
    const std::vector<char> buffer(c.buffer.begin(), c.buffer.end());  // no terminator after it
    EXPECT_EQ(c.expected, OdbcTextPieceLength(buffer.data(), buffer.size(), c.indicator)) << c.name;
  }
}

TEST_F(OdbcTest, ExecutesAndLooksUpTablesAndColumns) {
  COdbcConnection connection;
  Connect(connection);
  EXPECT_EQ(1, connection.TableExists("Sample"));
  EXPECT_EQ(1, connection.TableExists("SAMPLE"));
  // A mere prefix of a table name does not count as a match.
  EXPECT_EQ(0, connection.TableExists("Sampl"));
  std::vector<std::string> missing;
  // The call succeeds even though a column is missing; false is left for a lookup that fails.
  // Names are compared without regard to case, so memo finds Memo.
  ASSERT_TRUE(connection.FindMissingColumns("Sample", {"Small", "memo", "Gone", "When"}, missing));
  EXPECT_EQ(std::vector<std::string>{"Gone"}, missing);
  ASSERT_TRUE(connection.FindMissingColumns("Nothing", {"A", "B"}, missing));
  // An unknown table is no error: every column asked for is missing, in the order asked. The
  // vector is replaced and not extended, as Gone from the call before is no longer in it.
  EXPECT_EQ((std::vector<std::string>{"A", "B"}), missing);

  EXPECT_TRUE(connection.Execute("ALTER TABLE Sample ADD COLUMN Gone INTEGER"));
  ASSERT_TRUE(connection.FindMissingColumns("Sample", {"Gone"}, missing));
  EXPECT_TRUE(missing.empty());
  // ODBC may answer an update that touches no row with SQL_NO_DATA instead of success, and
  // Execute() has to count that as done.
  EXPECT_TRUE(connection.Execute("UPDATE Sample SET Gone = 1 WHERE 0"));  // no row: still done
  COdbcError error;
  // The column exists by now, so adding it again is a real failure from the database.
  EXPECT_FALSE(connection.Execute("ALTER TABLE Sample ADD COLUMN Gone INTEGER", &error));
  EXPECT_EQ(0u, error.StateText().rfind("State:", 0));
}

TEST_F(OdbcTest, ReaderInterpretsEachColumnByItsType) {
  COdbcConnection connection;
  Connect(connection);
  EXPECT_EQ("SELECT \"Small\",\"When\" FROM \"Sample\"", BuildOdbcSelect("Sample", {"Small", "When"}));
  // A quote inside a name is doubled, so a"b stays a single identifier.
  EXPECT_EQ("SELECT \"a\"\"b\" FROM \"t\"", BuildOdbcSelect("t", {"a\"b"}));
  COdbcReader reader;
  COdbcError error;
  // The SQLite driver describes "LONGBINARY" as text: the column is asked for
  // as bytes.
  ASSERT_TRUE(reader.Open(connection, "Sample",
                          {"Small", "Big", "Tiny", "Real", "When", "Memo", "Name", "Data"}, &error,
                          {false, false, false, false, false, false, false, true}))
      << error.message;
  // The checks below index the columns up to 7, so a wrong count has to stop the test here.
  ASSERT_EQ(8u, reader.ColumnCount());
  ASSERT_TRUE(reader.Fetch(&error)) << error.message;
  EXPECT_EQ(COdbcValue::Integer, reader.Value(0).kind);
  EXPECT_EQ(-7, reader.Value(0).integer);
  EXPECT_EQ(123456789, reader.Value(1).integer);
  // "BYTE" is no type the driver knows: it comes as text.
  EXPECT_EQ("200", reader.Value(2).bytes);
  EXPECT_EQ(COdbcValue::Real, reader.Value(3).kind);
  EXPECT_DOUBLE_EQ(2.5, reader.Value(3).real);
  // The stamp has meaning only for this kind, so the test stops if the kind is wrong.
  ASSERT_EQ(COdbcValue::Timestamp, reader.Value(4).kind);
  const COdbcValue::Stamp& s = reader.Value(4).stamp;
  EXPECT_EQ((std::vector<int>{2020, 2, 29, 23, 59, 58}),
            (std::vector<int>{s.year, s.month, s.day, s.hour, s.minute, s.second}));
  EXPECT_EQ(COdbcValue::Text, reader.Value(5).kind);
  // The reader passes the stored byte on as it is; the change to UTF-8 seen in the recordsets
  // takes place above this layer.
  EXPECT_EQ("Caf\xE9", reader.Value(5).bytes);
  EXPECT_EQ("plain", reader.Value(6).bytes);
  EXPECT_EQ(COdbcValue::Binary, reader.Value(7).kind);
  // The value begins with a zero byte, so the length 3 must be given for the comparison to cover
  // it all.
  EXPECT_EQ(std::string("\x00\xFF\x10", 3), reader.Value(7).bytes);

  ASSERT_TRUE(reader.Fetch(&error)) << error.message;
  EXPECT_EQ(COdbcValue::Null, reader.Value(0).kind);
  EXPECT_EQ(COdbcValue::Null, reader.Value(4).kind);
  EXPECT_EQ(COdbcValue::Text, reader.Value(5).kind);
  // A zero-length text or blob keeps its own kind with empty bytes, and so stays distinct from
  // NULL.
  EXPECT_EQ("", reader.Value(5).bytes);
  EXPECT_EQ(COdbcValue::Binary, reader.Value(7).kind);
  EXPECT_EQ("", reader.Value(7).bytes);
  EXPECT_FALSE(reader.Fetch(&error));
  // Fetch() returns false both at the end and on an error; Failed() tells which of the two it was.
  EXPECT_FALSE(reader.Failed());
}

TEST_F(OdbcTest, LongValuesAreReadWhole) {
  COdbcConnection connection;
  Connect(connection);
  std::string text(10000, 'x');
  // The different last character shows that the tail arrived in its place, which a run of equal
  // letters could not.
  text[9999] = 'y';
  // Without a WHERE clause both rows are changed, so it does not matter which one is fetched
  // first.
  ASSERT_TRUE(connection.Execute("UPDATE Sample SET Memo = '" + text + "', Data = zeroblob(9000)"));
  COdbcReader reader;
  ASSERT_TRUE(reader.Open(connection, "Sample", {"Memo", "Data"}, nullptr, {false, true}));
  ASSERT_TRUE(reader.Fetch());
  // Compared inside EXPECT_TRUE so that a failure prints the length read and not 10000 characters.
  EXPECT_TRUE(text == reader.Value(0).bytes) << reader.Value(0).bytes.size();
  EXPECT_TRUE(std::string(9000, '\0') == reader.Value(1).bytes) << reader.Value(1).bytes.size();
}

TEST_F(OdbcTest, SeamRefusesValuesAndForcesFailures) {
  COdbcConnection connection;
  Connect(connection);
  std::vector<std::string> seen;
  OdbcTestSeam seam;
  seam.fail = [&](OdbcOperation op, const std::string& text) -> std::optional<COdbcError> {
    // Recorded before the operation is looked at, so the list also holds statements that are let
    // through.
    seen.push_back(text);
    if (op != OdbcOperation::Execute) return std::nullopt;
    COdbcError e;
    e.state = "42000";
    e.native = 1;
    e.origin = "[test]";
    e.message = "[test]SELECT only";
    return e;
  };
  seam.refuseValue = [](const std::string& table, const std::string& column) {
    return table == "Sample" && column == "Data";
  };
  // Set after Connect(), so the first recorded text is the DELETE and the second the SELECT.
  SetOdbcTestSeam(seam);

  COdbcError error;
  EXPECT_FALSE(connection.Execute("DELETE FROM Sample", &error));
  EXPECT_EQ("State:42000,Native:1,Origin:[test]", error.StateText());
  COdbcReader reader;
  ASSERT_TRUE(reader.Open(connection, "Sample", {"Small", "Data"}));
  ASSERT_TRUE(reader.Fetch());
  // The first row is still there, which shows that the refused DELETE never reached the table.
  EXPECT_EQ(-7, reader.Value(0).integer);
  // A refused value has a kind of its own and is not passed off as NULL, while the other column of
  // the row stays readable.
  EXPECT_EQ(COdbcValue::Unreadable, reader.Value(1).kind);
  EXPECT_EQ("DELETE FROM Sample", seen.at(0));
  EXPECT_EQ("SELECT \"Small\",\"Data\" FROM \"Sample\"", seen.at(1));

  SetOdbcTestSeam({});
  EXPECT_TRUE(connection.Execute("DELETE FROM Sample"));  // the write was refused, not made
}

}  // namespace
