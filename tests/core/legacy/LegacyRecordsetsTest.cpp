// The legacy recordsets and settings, read through unixODBC and the SQLite
// ODBC driver from legacy-shaped files.
#include "core/legacy/LegacyRecordsets.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "core/legacy/LegacyConversion.h"
#include "core/legacy/LegacySettings.h"
#include "platform/Registry.h"
#include "tests/core/CoreTest.h"
#include "tests/core/LegacyFixture.h"

namespace {

using Factory = std::function<std::unique_ptr<CLegacyRecordset>(COdbcConnection&)>;

// Wraps the constructor of one recordset class in a callable, so that classes of different types
// fit in one array. Each call makes a new recordset on the given connection, and the caller owns
// it.
template <class T>
Factory Make() {
  return [](COdbcConnection& c) { return std::make_unique<T>(c); };
}

// The field count is a literal, checked both against GetFieldCount() and against the number of
// members the exchange visits. A column added to a recordset class therefore needs a change here
// as well as in the fixture's column list.
struct STableCase {
  const char* table;
  int fields;
  Factory make;
};

// Two tests walk this array, and the second also inserts a row into every table named here, so
// each name must be one that the full layout creates.
const STableCase kTables[] = {
    {"Workout", 41, Make<CODBC_Workout>()},
    {"Workout_Set", 26, Make<CODBC_Workout_Set>()},
    {"Meal", 19, Make<CODBC_Meal>()},
    {"Meal_Item", 16, Make<CODBC_Meal_Item>()},
    {"Health", 29, Make<CODBC_Health>()},
    {"Typed_Name", 13, Make<CODBC_Typed_Name>()},
    {"Typed_Name_Local", 14, Make<CODBC_Typed_Name_Local>()},
    {"Custom_Food", 13, Make<CODBC_Custom_Food>()},
};

// A test fills the file through builder(), calls Connect(), and only then opens recordsets on db_.
// SetUp() does not connect, because the layout differs from test to test.
class LegacyDbTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    // A failed assertion here ends SetUp() and skips the test body, but TearDown() still runs. It
    // then meets a null builder_, for which reset() does nothing.
    ASSERT_FALSE(FindSqliteOdbcDriver().empty()) << "libsqliteodbc is not installed";
    file_ = home().Root() + "/legacy.mdb";
    builder_ = std::make_unique<CLegacyDbBuilder>(file_);
    PointLegacyDataSourceAt(file_);
    WriteLegacyOdbcIni(true);
  }
  void TearDown() override {
    builder_.reset();
    // The seam is set through a free function and not held by the fixture, so a refusal or forced
    // failure that a test installed has to be cleared here before the next test.
    SetOdbcTestSeam({});
    WriteLegacyOdbcIni(false);
    CoreTest::TearDown();
  }
  void Connect() {
    // The builder lets go of the file before the driver opens it, so the layout and all rows have
    // to be in place before this call.
    builder_->Close();
    COdbcError error;
    ASSERT_TRUE(db_.Connect(GetLegacyConnectString(), &error)) << error.message;
  }

  CLegacyDbBuilder& builder() { return *builder_; }
  std::string file_;
  std::unique_ptr<CLegacyDbBuilder> builder_;
  COdbcConnection db_;
};

// The kind letter of the fixture for a bound member ('T' any text: the
// bound length shows in the cut tests).
char KindOf(const CLegacyFieldExchange::FieldRef& member) {
  // The letters rest on the order of the alternatives in FieldRef: moving one there changes the
  // result here without a compile error. Any index above 5 gives 'B'.
  switch (member.index()) {
    case 0: return 's';
    case 1: return 'l';
    case 2: return 'b';
    case 3: return 'd';
    case 4: return 't';
    case 5: return 'T';
    default: return 'B';
  }
}

// Neither a layout nor a connection is made here. The names, counts and bindings come from the
// classes alone, so db_ stays closed throughout.
TEST_F(LegacyDbTest, EachRecordsetBindsTheTablesColumnsInOrder) {
  for (const STableCase& c : kTables) {
    SCOPED_TRACE(c.table);
    auto recordset = c.make(db_);
    EXPECT_EQ(std::string("[") + c.table + "]", recordset->GetDefaultSQL());
    EXPECT_EQ(c.table, recordset->GetTableName());
    EXPECT_EQ(c.fields, recordset->GetFieldCount());
    const auto& expected = LegacyTableColumns(c.table);
    std::vector<std::string> names;
    std::string kinds, expectedKinds;
    // The fixture tells two sorts of text apart, 'm' and 'x', but both are bound to a std::string
    // member. Folding them to 'T' makes the two strings comparable: "lmx" becomes "lTT".
    for (const auto& column : expected)
      expectedKinds += (column.kind == 'm' || column.kind == 'x') ? 'T' : column.kind;
    CLegacyFieldExchange visit([&](const char* column, CLegacyFieldExchange::FieldRef member) {
      names.emplace_back(column);
      kinds += KindOf(member);
    });
    recordset->DoFieldExchange(visit);
    // The sizes must agree before the loop, which uses the positions of names to index expected
    // and would otherwise run past its end.
    ASSERT_EQ(expected.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) EXPECT_EQ(expected[i].name, names[i]);
    EXPECT_EQ(expectedKinds, kinds);
    EXPECT_EQ(recordset->GetDefaultConnect(), "DSN=ZOLM;UID=admin;PWD=;");
  }
}

TEST_F(LegacyDbTest, EachRecordsetReadsARowOfDistinctValues) {
  builder().CreateLayout(ELegacyLayout::Full);
  // Each value depends on the table and the column's position, so two columns bound in the wrong
  // order show up as wrong values.
  for (const STableCase& c : kTables) builder().Insert(c.table, DistinctLegacyRow(c.table));
  Connect();
  for (const STableCase& c : kTables) {
    SCOPED_TRACE(c.table);
    auto recordset = c.make(db_);
    COdbcError error;
    ASSERT_TRUE(recordset->Open(&error)) << error.message;
    ASSERT_FALSE(recordset->IsEOF());
    EXPECT_TRUE(recordset->GetRowProblems().empty());
    std::size_t i = 0;
    CLegacyFieldExchange visit([&](const char* column, CLegacyFieldExchange::FieldRef member) {
      SCOPED_TRACE(column);
      // The expected value is computed again from the position i. For a date column that is day 1
      // + i of March 2021 at 10:i:05, so position 2 expects 3 March, 10:02:05.
      const LegacyValue stored = DistinctLegacyValue(c.table, i);
      // The variant holds pointers to the members, so get_if yields a pointer to a pointer, hence
      // the double dereference. Integers are stored as long long whatever the width of the member.
      if (auto* p = std::get_if<std::int16_t*>(&member)) {
        EXPECT_EQ(std::get<long long>(stored), **p);
      } else if (auto* p = std::get_if<LONG*>(&member)) {
        EXPECT_EQ(std::get<long long>(stored), **p);
      } else if (auto* p = std::get_if<BYTE*>(&member)) {
        EXPECT_EQ(std::get<long long>(stored), **p);
      } else if (auto* p = std::get_if<double*>(&member)) {
        EXPECT_DOUBLE_EQ(std::get<double>(stored), **p);
      } else if (auto* p = std::get_if<CTime*>(&member)) {
        // The local time of the stored calendar time.
        EXPECT_EQ(CTime(2021, 3, static_cast<int>(1 + i), 10, static_cast<int>(i), 5), **p);
      } else if (auto* p = std::get_if<std::string*>(&member)) {
        const std::string text = std::get<std::string>(stored);
        // The file holds the accented letter as the single byte E9, and the recordset hands it
        // over as the UTF-8 pair C3 A9. Other texts must arrive unchanged.
        EXPECT_EQ(text == "Caf\xE9" ? std::string("Caf\xC3\xA9") : text, **p);
      } else if (auto* p = std::get_if<std::vector<BYTE>*>(&member)) {
        EXPECT_EQ(std::get<SLegacyBlob>(stored).bytes, **p);
      }
      // Counts every column, whichever branch took it; a skipped step would compare all later
      // columns with the wrong value.
      ++i;
    });
    recordset->DoFieldExchange(visit);
    // Without this count, an exchange that visited no member at all would pass.
    EXPECT_EQ(static_cast<std::size_t>(c.fields), i);
    recordset->MoveNext();
    EXPECT_TRUE(recordset->IsEOF());
    // Tells the regular end after one row from a fetch that broke off.
    EXPECT_FALSE(recordset->FetchFailed());
  }
}

TEST_F(LegacyDbTest, ByteArraysAndTextsFollowTheOldBinding) {
  builder().CreateLayout(ELegacyLayout::Full);
  // 300 characters exceed the 255 that the recordset keeps for Meal_Name.
  const std::string longName(300, 'n');
  builder().Insert("Meal", {{"ProfileID", 1LL},
                            {"Date", LegacyDateText(2020, 1, 1, 8, 0, 0)},
                            {"Meal_Name", std::string("breakfast")},
                            {"Notes", std::string()},
                            {"Nutrients", SLegacyBlob{}}});
  builder().Insert("Meal", {{"ProfileID", 1LL},
                            {"Date", LegacyDateText(2020, 1, 2, 8, 0, 0)},
                            {"Meal_Name", longName},
                            {"Nutrients", LegacyValue{}}});
  builder().Insert("Meal", {{"ProfileID", 1LL},
                            {"Date", LegacyDateText(2020, 1, 3, 8, 0, 0)},
                            {"Nutrients", SLegacyBlob{std::vector<std::uint8_t>(5000, 7)}}});
  Connect();
  CODBC_Meal meal(db_);
  ASSERT_TRUE(meal.Open());
  // A zero-length value becomes the one byte 0xFF; an empty text stays empty.
  EXPECT_EQ(std::vector<BYTE>{0xFF}, meal.m_Nutrients);
  EXPECT_EQ("", meal.m_Notes);
  EXPECT_TRUE(meal.GetRowProblems().empty());
  meal.MoveNext();
  // A NULL blob is an empty array; a long text is cut and reported.
  EXPECT_TRUE(meal.m_Nutrients.empty());
  EXPECT_EQ(std::string(255, 'n'), meal.m_Meal_Name);
  // The first 255 characters stay, 45 are lost, and the column is named in the problem list.
  EXPECT_EQ(std::vector<std::string>{"Meal_Name"}, meal.GetRowProblems());
  // Notes was left out of this insert, yet reads the same as the empty text of the first row: the
  // member cannot tell the two apart.
  EXPECT_EQ("", meal.m_Notes);
  meal.MoveNext();
  EXPECT_EQ(std::vector<BYTE>(4096, 7), meal.m_Nutrients);
  // Of 5000 bytes 4096 are kept. The list names only Nutrients, so the Meal_Name entry of the row
  // before is gone: problems belong to the current row.
  EXPECT_EQ(std::vector<std::string>{"Nutrients"}, meal.GetRowProblems());
  EXPECT_EQ("", meal.m_Meal_Name);  // NULL text
  meal.MoveNext();
  EXPECT_TRUE(meal.IsEOF());
  // Open() reads the first row and two of the three MoveNext() calls read the others; the call
  // that meets the end is not counted.
  EXPECT_EQ(3, meal.GetRowsRead());
}

TEST_F(LegacyDbTest, AValueTheDriverCannotHandOverIsEmptyAndReported) {
  builder().CreateLayout(ELegacyLayout::Full);
  builder().Insert("Typed_Name", {{"Id", 10001LL}, {"Name", std::string("Oats")},
                                  {"Blob", SLegacyBlob{{1, 2, 3}}}});
  Connect();
  OdbcTestSeam seam;
  seam.refuseValue = [](const std::string& table, const std::string& column) {
    return table == "Typed_Name" && column == "Blob";
  };
  // Open() already reads the first row, so the seam has to be in place before it.
  SetOdbcTestSeam(seam);
  CODBC_Typed_Name name(db_);
  ASSERT_TRUE(name.Open());
  EXPECT_EQ(10001, name.m_Id);
  EXPECT_EQ("Oats", name.m_Name);
  EXPECT_TRUE(name.m_Blob.empty());
  // An empty array is also what a NULL gives, so this list is the only sign that a value was there
  // and could not be read.
  EXPECT_EQ(std::vector<std::string>{"Blob"}, name.GetRowProblems());
}

TEST_F(LegacyDbTest, LegacyTestOpenMatchesTheStatesOfOldLayouts) {
  builder().CreateLayout(ELegacyLayout::Full);
  // Workout now lacks one column, Meal is gone altogether and Health stays whole, which gives one
  // table for each outcome below.
  builder().Exec("ALTER TABLE Workout DROP COLUMN Gear_ID_4");
  builder().Exec("DROP TABLE Meal");
  Connect();

  // A result of 1 with matched 1 means the open failed with the given state, 1 with 0 that it
  // succeeded, and 0 with 0 that it failed with some other state.
  struct Case {
    std::function<std::unique_ptr<CLegacyRecordset>()> make;
    const char* state;
    int result, matched;
  } cases[] = {
      {[&] { return std::make_unique<CODBC_Workout>(db_); }, "State:07001,Native:-3010", 1, 1},
      {[&] { return std::make_unique<CODBC_Meal>(db_); }, "State:S0002,Native:-1305", 1, 1},
      {[&] { return std::make_unique<CODBC_Health>(db_); }, "State:07001,Native:-3010", 1, 0},
      {[&] { return std::make_unique<CODBC_Workout>(db_); }, "state:s0002", 0, 0},
  };
  for (const Case& c : cases) {
    auto recordset = c.make();
    SCOPED_TRACE(recordset->GetDefaultSQL() + " " + c.state);
    // Starts at a value the function does not return, so an output left unwritten is noticed.
    int matched = -1;
    EXPECT_EQ(c.result, LegacyTestOpen(*recordset, c.state, matched));
    EXPECT_EQ(c.matched, matched);
    // Only the successful open, result 1 and matched 0, leaves the recordset open; both kinds of
    // failure leave it closed.
    EXPECT_EQ(c.result == 1 && c.matched == 0, recordset->IsOpen());
  }
  // The state texts themselves.
  COdbcError error;
  CODBC_Workout workout(db_);
  EXPECT_FALSE(workout.Open(&error));
  // Searching backwards from position 0 can only match at the start, so this is a prefix test. The
  // origin that follows the native number is left free.
  EXPECT_EQ(0u, error.StateText().rfind("State:07001,Native:-3010", 0)) << error.StateText();
  CODBC_Meal meal(db_);
  EXPECT_FALSE(meal.Open(&error));
  EXPECT_EQ(0u, error.StateText().rfind("State:S0002,Native:-1305", 0)) << error.StateText();

  // Any other failure does not match.
  OdbcTestSeam seam;
  // Only the select is made to fail; nullopt lets other operations go on. Health is intact, so the
  // forced error is the sole cause of the failure.
  seam.fail = [](OdbcOperation op, const std::string&) -> std::optional<COdbcError> {
    if (op != OdbcOperation::Select) return std::nullopt;
    COdbcError e;
    e.state = "HY000";
    e.message = "forced";
    return e;
  };
  SetOdbcTestSeam(seam);
  CODBC_Health health(db_);
  int matched = -1;
  EXPECT_EQ(0, LegacyTestOpen(health, "State:07001,Native:-3010", matched));
  EXPECT_EQ(0, matched);
}

TEST_F(LegacyDbTest, SettingsGiveTheConnectStringBracedAndMasked) {
  EXPECT_EQ("DSN=ZOLM;UID=admin;PWD=;", GetLegacyConnectString());
  // The mask appears even for an empty password, so the masked text does not tell whether one is
  // set.
  EXPECT_EQ("DSN=ZOLM;UID=admin;PWD=***;", GetMaskedLegacyConnectString());
  ASSERT_EQ(0, WriteRegistryString("s3;cret", kLegacySettingsKey, HKEY_CURRENT_USER, "Password"));
  EXPECT_EQ("DSN=ZOLM;UID=admin;PWD={s3;cret};", GetLegacyConnectString());
  EXPECT_EQ("DSN=ZOLM;UID=admin;PWD=***;", GetMaskedLegacyConnectString());
  // Unbraced, the semicolon would end the UID value and the rest would read as a DRIVER attribute
  // of its own.
  ASSERT_EQ(0, WriteRegistryString("x;DRIVER=evil", kLegacySettingsKey, HKEY_CURRENT_USER, "User"));
  ASSERT_EQ(0, WriteRegistryString("", kLegacySettingsKey, HKEY_CURRENT_USER, "DataSource"));
  // The emptied DataSource falls back to ZOLM. Each call also sees the values just written, so
  // nothing needs to be reloaded between the steps.
  EXPECT_EQ("DSN=ZOLM;UID={x;DRIVER=evil};PWD={s3;cret};", GetLegacyConnectString());
  ASSERT_EQ(0, WriteRegistryDword(HKEY_CURRENT_USER, kLegacySettingsKey, "DataSource", 7));
  EXPECT_EQ("ZOLM", ReadLegacySettings().dataSource);  // wrong type: the default
}

}  // namespace
