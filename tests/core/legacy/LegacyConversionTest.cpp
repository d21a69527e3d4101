// The one-time conversion of a legacy database into a new diary file, end to
// end through unixODBC and the SQLite ODBC driver.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>

#include "core/legacy/LegacyConversion.h"
#include "core/legacy/LegacyRecordsets.h"
#include "core/legacy/LegacySettings.h"
#include "platform/Odbc.h"
#include "resources/Resource.h"
#include "tests/core/DocTest.h"
#include "tests/core/LegacyFixture.h"

namespace {

// Picks the conversion's own wait windows out of those recorded; CheckingWindows compares with it.
const char kCheckingCaption[] = "Checking Database";

// Each test writes a legacy database at legacy_, which the ZOLM data source points to, then lets
// OnNewDocument look for it and convert it into the diary. Results are read from four places: the
// diary through queries, the message boxes and wait windows recorded by ui(), the trace, and the
// legacy file's own bytes.
class LegacyConversionTest : public DocTest {
 protected:
  void SetUp() override {
    DocTest::SetUp();
    // Without the driver no connection could be made, so the set-up stops here with a plain reason
    // instead of a failed conversion.
    ASSERT_FALSE(FindSqliteOdbcDriver().empty()) << "libsqliteodbc is not installed";
    MakeDataFolder();
    legacy_ = DataFolder() + "/zolmdb.mdb";
    PointLegacyDataSourceAt(legacy_);
    WriteLegacyOdbcIni(true);
    // Collects the waits the conversion asks for, in milliseconds, for a test to compare. The
    // lambda holds this fixture, so TearDown has to clear it.
    SetLegacyWaitForTest([this](int ms) { waits_.push_back(ms); });
    StartTrace();
  }
  void TearDown() override {
    SetLegacyWaitForTest({});
    // A test's seam may refer to locals of that test, which are gone by now; it is dropped before
    // the base class closes down.
    SetOdbcTestSeam({});
    WriteLegacyOdbcIni(false);
    DocTest::TearDown();
  }

  // The legacy file in the data folder, built by `fill`.
  template <class Fill>
  void BuildLegacy(ELegacyLayout layout, Fill fill) {
    // The builder goes out of scope on return, before the test lets the program open the same
    // file.
    CLegacyDbBuilder builder(legacy_);
    builder.CreateLayout(layout);
    fill(builder);
  }
  static std::string Date(int day, int hour) { return LegacyDateText(2020, 5, day, hour, 0, 0); }
  // The diary's key for a local time in May 2020, as days with the hour as a fraction: Ole(1, 18)
  // is 43952.75.
  static double Ole(int day, int hour) {
    return static_cast<double>(COleDateTime(CTime(2020, 5, day, hour, 0, 0)));
  }
  std::string Where(int day, int hour) {
    char text[64];
    // Prints six decimals, so Where(1, 8) asks for 43952.333333. The comparison is an exact one
    // and relies on the diary's keys having been written with the same six decimals.
    std::snprintf(text, sizeof text, " WHERE Date=%f", Ole(day, hour));
    return text;
  }
  // The message box text for a numbered error, built from the same resource string so that a
  // change of wording does not break the tests.
  std::string Unexpected(int code) {
    char text[512];
    std::snprintf(text, sizeof text, LoadResString(IDS_ERR_DB_UNEXPECTED).c_str(), code);
    return text;
  }
  // The ranges are inclusive, so 41 and 20 mean that no default name is missing: 20240 - 20200 + 1
  // and 20519 - 20500 + 1. The empty Workout table shows that nothing was copied.
  void ExpectDefaultsOnly() {
    EXPECT_EQ(41, QueryInt("SELECT COUNT(*) FROM Typed_Name WHERE Id BETWEEN 20200 AND 20240"));
    EXPECT_EQ(20, QueryInt("SELECT COUNT(*) FROM Typed_Name WHERE Id BETWEEN 20500 AND 20519"));
    EXPECT_EQ(0, QueryInt("SELECT COUNT(*) FROM Workout"));
  }
  std::string BlobHex(const std::string& sql) { return QueryText("SELECT hex((" + sql + "))"); }
  // Where each text first appears in the trace (npos when it does not).
  std::size_t At(const std::string& text) { return TraceText().find(text); }
  int Count(const std::string& text) {
    const std::string trace = TraceText();
    int n = 0;
    // The search goes on one character after the last hit, so overlapping hits count too.
    for (std::size_t at = trace.find(text); at != std::string::npos; at = trace.find(text, at + 1)) ++n;
    return n;
  }

  // The "Checking Database" windows shown (others may come from the upgrades).
  std::vector<CTestUi::WaitWindow> CheckingWindows() {
    std::vector<CTestUi::WaitWindow> found;
    for (const auto& w : ui().waitWindows)
      if (w.caption == kCheckingCaption) found.push_back(w);
    return found;
  }

  // The question after a failed conversion: it names the kept legacy file.
  void ExpectConversionQuestion(const CTestUi::Box& box) {
    // Position 0 means the box begins with this text; whatever follows it is left open.
    EXPECT_EQ(0u, box.text.find("The old database could not be converted. It was kept as it "
                                "is:\n" + legacy_ + "\n"))
        << box.text;
    // The mask leaves just the button bits, so callers can check the icon on their own.
    EXPECT_EQ(static_cast<UINT>(MB_YESNO), box.flags & MB_TYPEMASK);
  }

  std::string legacy_;
  std::vector<int> waits_;
};

TEST_F(LegacyConversionTest, WithoutTheDataSourceNothingIsConverted) {
  // A row worth converting is there, so the empty Workout table at the end shows that the file was
  // passed over and not merely empty.
  BuildLegacy(ELegacyLayout::Full, [](CLegacyDbBuilder& b) {
    b.Insert("Workout", {{"ProfileID", 1LL}, {"Date", Date(1, 18)}, {"Activity", 4LL}});
  });
  WriteLegacyOdbcIni(false);
  EXPECT_EQ(-1, doc().FindLegacyDatabase());
  ASSERT_TRUE(doc().OnNewDocument());
  // 0 stands for no conversion, as against 1 for a finished one and kConversionFailed.
  EXPECT_EQ(0, doc().GetLastConvertResult());
  EXPECT_TRUE(ui().boxes.empty());
  EXPECT_TRUE(CheckingWindows().empty());
  EXPECT_EQ(0, ui().closeSplashCalls);
  ExpectDefaultsOnly();
}

// Puts rows into all eight legacy tables, with values picked for what should become of them, then
// checks the messages, the order of the copy in the trace and, last, the rows in the diary.
TEST_F(LegacyConversionTest, TheFullLayoutIsCopiedInOneTransaction) {
  BuildLegacy(ELegacyLayout::Full, [](CLegacyDbBuilder& b) {
    // This one-byte Nutrients blob is expected to arrive as NULL, while the two bytes FF FF of the
    // meal item below arrive unchanged.
    b.Insert("Meal", {{"ProfileID", 1LL}, {"Date", Date(1, 8)}, {"Meal_Name", std::string("Breakfast")},
                      {"Meal_Item_Count", 1LL}, {"Nutrients", SLegacyBlob{{0xFF}}},
                      {"Palm_Rec_Id", 77LL}, {"Palm_Rec_Attrib", 3LL}, {"Last_Modified", 1234567LL}});
    // The legacy column Index is read back from the diary as Item_Index, and that of Workout_Set
    // as Set_Index.
    b.Insert("Meal_Item", {{"ProfileID", 1LL}, {"Date", Date(1, 8)}, {"Index", 2LL},
                           {"DBN_No", 1001LL}, {"Nutrients", SLegacyBlob{{0xFF, 0xFF}}}});
    // Workout_Data 0x00100010 is expected to give Template 1, the 0 of the next workout Template
    // 0. Speed_Max is expected to be NULL despite its 9.5, and the single byte E9 in the notes to
    // become the UTF-8 pair C3 A9.
    b.Insert("Workout", {{"ProfileID", 1LL}, {"Date", Date(1, 18)}, {"Activity", 4LL},
                         {"Workout_Data", 0x00100010LL}, {"Speed_Max", 9.5},
                         {"Notes", std::string("Caf\xE9")}, {"Palm_Rec_Id", 5LL},
                         {"Palm_Rec_Attrib", 2LL}, {"Last_Modified", 1000LL}});
    b.Insert("Workout", {{"ProfileID", 1LL}, {"Date", Date(2, 18)}, {"Activity", 8LL},
                         {"Workout_Data", 0LL}});
    // The last three fields have values here but must be NULL in the diary; the check adds up
    // three IS NULL results and expects 3.
    b.Insert("Workout_Set", {{"ProfileID", 1LL}, {"Date", Date(2, 18)}, {"Index", 3LL},
                             {"ID", 20201LL}, {"Field_Double_5", 1.5}, {"Field_Int_3", 4LL},
                             {"Field_Int_4", 5LL}});
    // Height is given and yet expected as NULL.
    b.Insert("Health", {{"ProfileID", 2LL}, {"Date", Date(3, 7)}, {"Height", 180.0},
                        {"Weight", 70.5}, {"Sleep", 3LL}, {"Health_Data", 0LL}});
    // In the spring gap of Europe/Berlin.
    b.Insert("Health", {{"ProfileID", 2LL}, {"Date", LegacyDateText(2020, 3, 29, 2, 30, 0)}});
    // Name_Data holds the version with the major number above the low byte: 0x20A is 2 and 10,
    // which the trace shows as DB 2.10.
    b.Insert("Typed_Name", {{"Id", 25100LL}, {"In_Use", 1LL}, {"Type", 31LL},
                            {"Name", std::string("ZOLM Config")}, {"Name_Data", 0x20ALL}});
    // The gear row is expected under a new key, 25005 instead of 10005, with In_Use NULL and its
    // blob unchanged.
    b.Insert("Typed_Name", {{"Id", 10005LL}, {"In_Use", 1LL}, {"Type", 27LL},
                            {"Name", std::string("Gear")}, {"Blob", SLegacyBlob{{1, 2}}}});
    b.Insert("Typed_Name_Local", {{"ProfileID", 1LL}, {"Id", 25001LL}, {"Type", 22LL},
                                  {"Name", std::string("Favourites")}});
    b.Insert("Custom_Food", {{"Id", 10002LL}, {"Type", 5LL}, {"Name", std::string("Porridge")},
                             {"Local", std::string("local")}});
  });
  // Compared again after the conversion, to show that the legacy file was read and not written.
  const std::string before = ReadFileBytes(legacy_);
  std::vector<std::string> executed;
  OdbcTestSeam seam;
  // Makes nothing fail, since it returns no error for any operation; it just notes the statements
  // executed on the legacy database. A layout that needs no repair must leave the list empty.
  seam.fail = [&](OdbcOperation op, const std::string& text) -> std::optional<COdbcError> {
    if (op == OdbcOperation::Execute) executed.push_back(text);
    return std::nullopt;
  };
  SetOdbcTestSeam(seam);

  ASSERT_TRUE(doc().OnNewDocument());
  EXPECT_EQ(1, doc().GetLastConvertResult());
  EXPECT_TRUE(ui().boxes.empty());
  EXPECT_EQ(1, ui().closeSplashCalls);
  const auto windows = CheckingWindows();
  ASSERT_EQ(1u, windows.size());
  EXPECT_EQ("Updating database...", windows[0].line1);
  EXPECT_EQ("This may take a few seconds.", windows[0].line2);
  EXPECT_FALSE(windows[0].open);
  EXPECT_TRUE(executed.empty());  // no repair
  EXPECT_TRUE(waits_.empty());
  EXPECT_EQ(before, ReadFileBytes(legacy_));

  const std::size_t openEx = At("Database.OpenEx(DSN=ZOLM;UID=admin;PWD=***;)... ");
  ASSERT_NE(std::string::npos, openEx);
  // The next entry, after its "[hh:mm:ss] " stamp, says the open is done.
  const std::string openExText = "Database.OpenEx(DSN=ZOLM;UID=admin;PWD=***;)... ";
  // The stamp "[hh:mm:ss] " is 11 characters long, and "done" with its line end is 6.
  EXPECT_EQ("done\r\n", TraceText().substr(openEx + openExText.size() + 11, 6));
  const std::size_t databaseString = At("Database string is \"DSN=ZOLM;");
  EXPECT_LT(openEx, databaseString);
  EXPECT_NE(std::string::npos, TraceText().find("PWD=***", databaseString));
  EXPECT_NE(std::string::npos, At("Opening record sets..."));
  EXPECT_EQ(1, Count("ODBC_ConvertDatabase: SQL=[BEGIN TRANSACTION]"));
  EXPECT_EQ(1, Count("ODBC_ConvertDatabase: SQL=[COMMIT]"));
  // The tables in the order in which they are to be copied. The loop below searches the trace for
  // the first INSERT under each label.
  const char* const labels[] = {
      "CZynDoc::ODBC_Add(CODBC_Meal& Meal)",
      "CZynDoc::ODBC_Add(CODBC_Meal_Item& Meal_Item)",
      "CZynDoc::ODBC_Add(CODBC_Workout& Workout)",
      "CODBC_Workout_Set& Workout_Set",
      "CZynDoc::ODBC_Add(CODBC_Health& Health)",
      "CZynDoc::ODBC_Add(CODBC_Typed_Name& Typed_Name)",
      "CZynDoc::ODBC_Add(CODBC_Typed_Name_Local& Typed_Name_Local)",
      "CZynDoc::ODBC_Add(CODBC_Custom_Food& Custom_Food)",
  };
  // Starts at BEGIN and moves on to each table's first INSERT, so every table has to come after
  // the one before it; the COMMIT is then compared with the last.
  std::size_t previous = At("ODBC_ConvertDatabase: SQL=[BEGIN TRANSACTION]");
  for (const char* label : labels) {
    SCOPED_TRACE(label);
    const std::size_t at = At(std::string(label) + ": SQL=[INSERT");
    ASSERT_NE(std::string::npos, at);
    EXPECT_LT(previous, at);
    previous = at;
  }
  EXPECT_LT(previous, At("ODBC_ConvertDatabase: SQL=[COMMIT]"));
  // The upgrades start from the legacy version row's 2.10.
  EXPECT_NE(std::string::npos, At("DB 2.10\r\n"));

  // A time in the gap gets the key the program computes for it later.
  char gap[64];
  // Computed instead of written out, because 02:30 does not exist on that day and the conversion
  // decides which real time it becomes.
  std::snprintf(gap, sizeof gap, " WHERE Date=%f",
                static_cast<double>(COleDateTime(CTime(2020, 3, 29, 2, 30, 0))));
  struct Check {
    std::string sql;
    std::string expected;
  } checks[] = {
      {std::string("SELECT COUNT(*) FROM Health") + gap, "1"},
      {"SELECT Template FROM Workout" + Where(1, 18), "1"},
      {"SELECT Workout_Data FROM Workout" + Where(1, 18), std::to_string(0x00100010)},
      {"SELECT Template FROM Workout" + Where(2, 18), "0"},
      {"SELECT Notes FROM Workout" + Where(1, 18), "Caf\xC3\xA9"},
      {"SELECT Speed_Max IS NULL FROM Workout" + Where(1, 18), "1"},
      {"SELECT ProfileID||','||Palm_Rec_ID||','||Palm_Rec_Attrib||','||Last_Modified FROM Workout" +
           Where(1, 18),
       "1,5,2,1000"},
      {"SELECT Nutrients IS NULL FROM Meal" + Where(1, 8), "1"},
      {"SELECT Palm_Rec_ID||','||Palm_Rec_Attrib||','||Last_Modified FROM Meal" + Where(1, 8),
       "77,3,1234567"},
      {"SELECT hex(Nutrients) FROM Meal_Item" + Where(1, 8), "FFFF"},
      {"SELECT Item_Index FROM Meal_Item" + Where(1, 8), "2"},
      {"SELECT Set_Index||','||Id FROM Workout_Set" + Where(2, 18), "3,20201"},
      {"SELECT (Field_Double_5 IS NULL)+(Field_Int_3 IS NULL)+(Field_Int_4 IS NULL) FROM Workout_Set" +
           Where(2, 18),
       "3"},
      {"SELECT ProfileID||','||(Height IS NULL) FROM Health" + Where(3, 7), "2,1"},
      {"SELECT In_Use IS NULL FROM Typed_Name WHERE Name='Gear'", "1"},
      {"SELECT Id FROM Typed_Name WHERE Type=27", "25005"},
      {"SELECT hex(Blob) FROM Typed_Name WHERE Type=27", "0102"},
      {"SELECT Name FROM Typed_Name_Local WHERE ProfileID=1 AND Id=25001", "Favourites"},
      {"SELECT Local FROM Custom_Food WHERE Id=10002", "local"},
  };
  for (const Check& c : checks) EXPECT_EQ(c.expected, QueryText(c.sql)) << c.sql;
  // The legacy rows, not the defaults.
  EXPECT_EQ(0, QueryInt("SELECT COUNT(*) FROM Typed_Name WHERE Id BETWEEN 20200 AND 20240"));
}

TEST_F(LegacyConversionTest, TheOldestLayoutIsRepairedThenCopied) {
  BuildLegacy(ELegacyLayout::Oldest, [](CLegacyDbBuilder& b) {
    // The oldest layout keeps the ascent in Field_Int_2: the 321 has to end up in Ascent, with
    // Field_Int_2 back at 0.
    b.Insert("Workout", {{"ProfileID", 1LL}, {"Date", Date(1, 18)}, {"Activity", 4LL},
                         {"Field_Int_2", 321LL}});
    b.Insert("Health", {{"ProfileID", 1LL}, {"Date", Date(2, 7)}, {"Weight", 70.0}});
    // The blob goes in as Food_Nutrients and is expected in the diary's Blob column, as 010203.
    b.Insert("Typed_Name", {{"Id", 10001LL}, {"Type", 5LL}, {"Name", std::string("Oats")},
                            {"Food_Nutrients", SLegacyBlob{{1, 2, 3}}}});
  });
  ASSERT_TRUE(doc().OnNewDocument());
  EXPECT_EQ(1, doc().GetLastConvertResult());
  EXPECT_TRUE(ui().boxes.empty());
  // The repair asks for one wait of five seconds; the full layout above asks for none.
  EXPECT_EQ(std::vector<int>{5000}, waits_);
  // In SQL, joining with || gives NULL as soon as one part is NULL. The results "0000" and "-1,0"
  // therefore also show that the columns the old layout lacked were filled with values.
  struct Check {
    std::string sql;
    std::string expected;
  } checks[] = {
      {"SELECT Ascent||','||Field_Int_2 FROM Workout" + Where(1, 18), "321,0"},
      {"SELECT Gear_ID_1||Gear_ID_2||Gear_ID_3||Gear_ID_4 FROM Workout" + Where(1, 18), "0000"},
      {"SELECT Activity_Level||','||Health_Data FROM Health" + Where(2, 7), "-1,0"},
      {"SELECT hex(Blob) FROM Typed_Name WHERE Id=10001", "010203"},
  };
  for (const Check& c : checks) EXPECT_EQ(c.expected, QueryText(c.sql)) << c.sql;
}

TEST_F(LegacyConversionTest, AConnectionThatFailsShowsError1001AndSeedsTheDefaults) {
  struct Case {
    const char* name;
    std::function<void()> arrange;
  } cases[] = {
      {"database unreachable",
       [&] { PointLegacyDataSourceAt(home().Root() + "/no-such-folder/zolmdb.mdb"); }},
      {"driver missing", [&] {
         ASSERT_EQ(0, WriteRegistryString(kLegacyNoDriverDataSource, kLegacySettingsKey,
                                          HKEY_CURRENT_USER, "DataSource"));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case begins with a fresh document and no diary file, so the defaults found at the end
    // were seeded in this round.
    ResetDoc();
    ::unlink(DbPath().c_str());
    ui().boxes.clear();
    ui().waitWindows.clear();
    // The legacy file itself is sound and in place; the case then breaks the way to it.
    BuildLegacy(ELegacyLayout::Full, [](CLegacyDbBuilder&) {});
    c.arrange();
    // Answers are used up in the order of the boxes: this one closes the error message, the next
    // replies to the question.
    ui().QueueAnswer(IDOK);
    ui().QueueAnswer(IDYES);  // start without the old diary
    ASSERT_TRUE(doc().OnNewDocument());
    EXPECT_EQ(kConversionFailed, doc().GetLastConvertResult());
    ASSERT_EQ(2u, ui().boxes.size());
    EXPECT_EQ(Unexpected(1001), ui().boxes[0].text);
    EXPECT_EQ(MB_ICONHAND, ui().boxes[0].flags & MB_ICONMASK);
    // The numbered error comes first, then the question whether to go on without the old diary.
    ExpectConversionQuestion(ui().boxes[1]);
    const auto windows = CheckingWindows();
    ASSERT_EQ(1u, windows.size());
    EXPECT_FALSE(windows[0].open);
    ExpectDefaultsOnly();
  }
}

// Fails the query on one table per round. Each table has its own error number, which tells the
// user's report apart: 1002, 1003 or 1004.
TEST_F(LegacyConversionTest, ASchemaTestThatFailsOtherwiseStopsTheConversion) {
  struct Case {
    const char* table;
    int code;
  } cases[] = {{"Workout", 1002}, {"Meal", 1003}, {"Typed_Name_Local", 1004}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    ResetDoc();
    ::unlink(DbPath().c_str());
    ui().boxes.clear();
    BuildLegacy(ELegacyLayout::Full, [](CLegacyDbBuilder& b) {
      b.Insert("Workout", {{"ProfileID", 1LL}, {"Date", Date(1, 18)}});
    });
    OdbcTestSeam seam;
    const std::string table = c.table;
    seam.fail = [table](OdbcOperation op, const std::string& text) -> std::optional<COdbcError> {
      // The closing quote belongs to the search text: without it, a search for Meal would also hit
      // Meal_Item.
      if (op != OdbcOperation::Select || text.find("FROM \"" + table + "\"") == std::string::npos)
        return std::nullopt;
      COdbcError e;
      // HY001 is ODBC's memory allocation error, so the failure says nothing about which columns
      // the table has.
      e.state = "HY001";
      e.native = -1;
      e.message = "forced";
      return e;
    };
    SetOdbcTestSeam(seam);
    ui().QueueAnswer(IDOK);
    ui().QueueAnswer(IDYES);
    ASSERT_TRUE(doc().OnNewDocument());
    // Removed within the loop so that the next round starts without a forced error.
    SetOdbcTestSeam({});
    EXPECT_EQ(kConversionFailed, doc().GetLastConvertResult());
    ASSERT_EQ(2u, ui().boxes.size());
    EXPECT_EQ(Unexpected(c.code), ui().boxes[0].text);
    EXPECT_EQ(MB_ICONHAND, ui().boxes[0].flags & MB_ICONMASK);
    ExpectConversionQuestion(ui().boxes[1]);
    ExpectDefaultsOnly();
  }
}

// The copy is one transaction: when its COMMIT fails, none of the copied
// rows stays and the legacy file is left as it was. The user is told, and
// either starts on a new diary or has the conversion tried again at the next
// start.
TEST_F(LegacyConversionTest, ACommitThatFailsKeepsNoConvertedRowAndIsTriedAgain) {
  BuildLegacy(ELegacyLayout::Full, [](CLegacyDbBuilder& b) {
    b.Insert("Workout", {{"ProfileID", 1LL}, {"Date", Date(1, 18)}, {"Activity", 4LL}});
    b.Insert("Health", {{"ProfileID", 1LL}, {"Date", Date(2, 7)}, {"Weight", 70.0}});
    b.Insert("Typed_Name", {{"Id", 10005LL}, {"In_Use", 1LL}, {"Type", 27LL},
                            {"Name", std::string("Gear")}});
  });
  const std::string legacyBytes = ReadWholeFile(legacy_);
  // Refuses the COMMIT that follows the copied workout, as a disk that fills
  // up at the last moment would.
  struct SState {
    // Set once an INSERT into Workout has been seen, which tells the COMMIT of the copy from
    // earlier ones.
    bool copied = false;
    int refused = 0;
  } state;
  SetDiaryOpenedHookForTest([&state](CZynDatabase& database) {
    // SQLite consults the authorizer while it prepares a statement; a denied COMMIT is never run
    // and the transaction stays open for the program to deal with. The callback is a plain
    // function pointer and captures nothing, so the state travels as its user data.
    sqlite3_set_authorizer(
        database.GetHandle(),
        [](void* data, int action, const char* what, const char*, const char*, const char*) {
          auto& st = *static_cast<SState*>(data);
          if (action == SQLITE_INSERT && what && std::strcmp(what, "Workout") == 0)
            st.copied = true;
          // For a transaction statement SQLite passes the operation's name in this argument. The
          // count lets one refusal through per state, so the COMMITs that come later, such as that
          // of a second attempt, succeed.
          if (action == SQLITE_TRANSACTION && what && std::strcmp(what, "COMMIT") == 0 &&
              st.copied && st.refused == 0) {
            ++st.refused;
            return SQLITE_DENY;
          }
          return SQLITE_OK;
        },
        &state);
  });
  {
    SCOPED_TRACE("closed to try again");
    // With No the start is given up: OnNewDocument returns false and the conversion is left for
    // another time.
    ui().QueueAnswer(IDNO);
    EXPECT_FALSE(doc().OnNewDocument());
    EXPECT_EQ(1, state.refused);
    // Unlike a failed connection, this failure shows no numbered error first; the question is the
    // only box.
    ASSERT_EQ(1u, ui().boxes.size());
    ExpectConversionQuestion(ui().boxes[0]);
    EXPECT_EQ(MB_ICONEXCLAMATION, ui().boxes[0].flags & MB_ICONMASK);
    EXPECT_TRUE(legacyBytes == ReadWholeFile(legacy_));
    // Not even a table may be left in the diary file, or the next start could take it for a diary
    // already in use.
    EXPECT_EQ(0, QueryFileInt(DbPath(), "SELECT COUNT(*) FROM sqlite_master"));
  }
  {
    SCOPED_TRACE("the next start converts");
    // The state is kept on purpose: its one refusal is spent, so this time the COMMIT goes
    // through.
    ResetDoc();
    ui().boxes.clear();
    ASSERT_TRUE(doc().OnNewDocument());
    EXPECT_EQ(1, doc().GetLastConvertResult());
    EXPECT_TRUE(ui().boxes.empty());
    EXPECT_EQ(1, QueryInt("SELECT COUNT(*) FROM Health"));
    EXPECT_EQ(1, QueryInt("SELECT COUNT(*) FROM Workout"));
  }
  {
    SCOPED_TRACE("started without it");
    // The diary made by the round before is closed and then deleted, so that the legacy database
    // is converted once more.
    doc().OnCloseDocument();
    ::unlink(DbPath().c_str());
    // Arms the refusal again; the hook refers to this same object.
    state = SState();
    ResetDoc();
    ui().boxes.clear();
    ui().QueueAnswer(IDYES);
    ASSERT_TRUE(doc().OnNewDocument());
    EXPECT_EQ(1, state.refused);
    EXPECT_EQ(kConversionFailed, doc().GetLastConvertResult());
    // Neither the health row nor the gear name may survive, since they were part of the
    // transaction that failed. The defaults are there because the user chose to start without the
    // old diary.
    EXPECT_EQ(0, QueryInt("SELECT COUNT(*) FROM Health"));
    EXPECT_EQ(0, QueryInt("SELECT COUNT(*) FROM Typed_Name WHERE Id=10005"));
    ExpectDefaultsOnly();
    EXPECT_EQ(1u, ui().boxes.size());
    EXPECT_TRUE(legacyBytes == ReadWholeFile(legacy_));
  }
  // The hook refers to the local state and must not outlive it.
  SetDiaryOpenedHookForTest(nullptr);
}

// Brings four kinds of trouble into one conversion: a table that cannot be read, a duplicate key,
// a text that is too long and a value the driver refuses. The copy must still be committed, and
// one message gives the number of rows affected.
TEST_F(LegacyConversionTest, RowsThatCouldNotBeCopiedAreCountedAndReported) {
  BuildLegacy(ELegacyLayout::Full, [](CLegacyDbBuilder& b) {
    // Meal_Item without Cals_From_Fat, which no schema test looks at.
    b.Exec("ALTER TABLE Meal_Item DROP COLUMN Cals_From_Fat");
    for (int i = 0; i < 3; ++i)
      b.Insert("Meal_Item", {{"ProfileID", 1LL}, {"Date", Date(1, 8)}, {"Index", static_cast<long long>(i)}});
    // Two health rows under one key: the second insert fails.
    b.Insert("Health", {{"ProfileID", 1LL}, {"Date", Date(2, 7)}, {"Weight", 70.0}});
    b.Insert("Health", {{"ProfileID", 1LL}, {"Date", Date(2, 7)}, {"Weight", 71.0}});
    // A value that is cut, and one the driver cannot hand over.
    b.Insert("Meal", {{"ProfileID", 1LL}, {"Date", Date(1, 8)}, {"Meal_Name", std::string(300, 'm')}});
    b.Insert("Typed_Name", {{"Id", 10001LL}, {"Type", 5LL}, {"Name", std::string("Oats")},
                            {"Blob", SLegacyBlob{{9}}}});
    b.Insert("Workout", {{"ProfileID", 1LL}, {"Date", Date(3, 18)}, {"Activity", 4LL}});
  });
  const std::string before = ReadFileBytes(legacy_);
  OdbcTestSeam seam;
  // Refuses the Blob of Typed_Name alone; the row itself can still be read.
  seam.refuseValue = [](const std::string& table, const std::string& column) {
    return table == "Typed_Name" && column == "Blob";
  };
  SetOdbcTestSeam(seam);
  ui().QueueAnswer(IDOK);
  ASSERT_TRUE(doc().OnNewDocument());
  EXPECT_EQ(1, doc().GetLastConvertResult());

  // Error 1006 appears in the trace and not in a box, as the summary is the single box shown.
  EXPECT_NE(std::string::npos, At("*** Unexpected error 1006 ***\r\n"));
  EXPECT_NE(std::string::npos, At("CZynDoc::ODBC_Add(CODBC_Health& Health): ExecuteSQL() error"));
  EXPECT_EQ(1, Count("ODBC_ConvertDatabase: SQL=[COMMIT]"));
  ASSERT_EQ(1u, ui().boxes.size());
  char expected[1024];
  // Six in all: three meal items, the second health row, the meal with the cut name and the typed
  // name without its blob. A row that arrives incomplete counts like one that is lost.
  std::snprintf(expected, sizeof expected, LoadResString(IDS_ERR_ROWS_NOT_CONVERTED).c_str(),
                3 + 1 + 1 + 1, legacy_.c_str());
  EXPECT_EQ(expected, ui().boxes[0].text);
  EXPECT_EQ(MB_ICONEXCLAMATION, ui().boxes[0].flags & MB_ICONMASK);
  // The other tables were copied; the rows with cut values too.
  EXPECT_EQ(1, QueryInt("SELECT COUNT(*) FROM Workout"));
  EXPECT_EQ(1, QueryInt("SELECT COUNT(*) FROM Health"));
  // Of the 300 characters the first 255 arrive.
  EXPECT_EQ(std::string(255, 'm'), QueryText("SELECT Meal_Name FROM Meal"));
  // QueryText shows a NULL as "<null>"; the refused blob becomes NULL while its row stays.
  EXPECT_EQ("<null>", QueryText("SELECT Blob FROM Typed_Name WHERE Id=10001"));
  EXPECT_EQ(0, QueryInt("SELECT COUNT(*) FROM Meal_Item"));
  // The legacy file stays where it was, as it was.
  EXPECT_EQ(before, ReadFileBytes(legacy_));
}

TEST_F(LegacyConversionTest, ARowThatCannotBeFetchedIsReportedEvenUncounted) {
  BuildLegacy(ELegacyLayout::Full, [](CLegacyDbBuilder& b) {
    b.Insert("Workout", {{"ProfileID", 1LL}, {"Date", Date(1, 18)}, {"Activity", 4LL}});
    b.Insert("Workout", {{"ProfileID", 1LL}, {"Date", Date(2, 18)}, {"Activity", 4LL}});
  });
  // The second workout cannot be fetched, and the table's rows cannot be
  // counted afterwards.
  int fetches = 0;
  OdbcTestSeam seam;
  seam.fail = [&fetches](OdbcOperation op, const std::string& text) -> std::optional<COdbcError> {
    // The && chain raises the count just for fetches from Workout, so the second workout is hit
    // whatever is fetched from other tables.
    const bool fail = (op == OdbcOperation::Fetch && text == "Workout" && ++fetches == 2) ||
                      (op == OdbcOperation::Select && text == "SELECT COUNT(*) FROM \"Workout\"");
    if (!fail) return std::nullopt;
    COdbcError e;
    e.state = "HY000";
    e.message = "forced";
    return e;
  };
  SetOdbcTestSeam(seam);
  ui().QueueAnswer(IDOK);
  ASSERT_TRUE(doc().OnNewDocument());
  EXPECT_EQ(1, doc().GetLastConvertResult());
  // The workout fetched before the failure stays in the diary.
  EXPECT_EQ(1, QueryInt("SELECT COUNT(*) FROM Workout"));
  ASSERT_EQ(1u, ui().boxes.size());
  char expected[1024];
  // With no row count to compare against, the failed fetch still has to be reported as one row.
  std::snprintf(expected, sizeof expected, LoadResString(IDS_ERR_ROWS_NOT_CONVERTED).c_str(), 1,
                legacy_.c_str());
  EXPECT_EQ(expected, ui().boxes[0].text);
  EXPECT_NE(std::string::npos, At("the rows of Workout could not be counted"));
}

TEST_F(LegacyConversionTest, NoTraceShowsThePassword) {
  // This password contains a semicolon, which also separates the parts of a connection string, so
  // masking has to cover more than the text up to the next separator. The last check looks for its
  // opening characters alone.
  ASSERT_EQ(0, WriteRegistryString("s3;cret", kLegacySettingsKey, HKEY_CURRENT_USER, "Password"));
  BuildLegacy(ELegacyLayout::Full, [](CLegacyDbBuilder& b) {
    b.Insert("Workout", {{"ProfileID", 1LL}, {"Date", Date(1, 18)}});
  });
  ASSERT_TRUE(doc().OnNewDocument());
  EXPECT_EQ(1, doc().GetLastConvertResult());
  EXPECT_NE(std::string::npos, At("Database.OpenEx(DSN=ZOLM;UID=admin;PWD=***;)... "));
  EXPECT_NE(std::string::npos, At("Database string is \""));
  EXPECT_EQ(std::string::npos, At("s3;cret"));
  EXPECT_EQ(std::string::npos, At("s3"));
}

// Uses the same set-up, but the legacy database comes in as a backup file that lies outside the
// data folder and is handed to RestoreDatabase.
class LegacyRestoreTest : public LegacyConversionTest {};

TEST_F(LegacyRestoreTest, AnMdbBackupIsConvertedByTheRestore) {
  ASSERT_TRUE(doc().OnNewDocument());  // no legacy file yet: the defaults
  const std::string source = home().Root() + "/Backup.MDB";
  {
    CLegacyDbBuilder b(source);
    b.CreateLayout(ELegacyLayout::Full);
    b.Insert("Typed_Name", {{"Id", 25100LL}, {"Type", 31LL}, {"Name", std::string("ZOLM Config")},
                            {"Name_Data", 0x302LL}});
    // Profile 5 goes in before profile 3, and the restore is expected to report 3. The result
    // therefore cannot come from the order of insertion; 3 is the lower id and also has the name
    // that sorts first.
    for (auto [id, name] : {std::pair{5LL, "Cid"}, std::pair{3LL, "Bea"}})
      b.Insert("Typed_Name_Local", {{"ProfileID", id}, {"Id", 25007LL}, {"Type", 7LL},
                                    {"Name", std::string("Profile")}, {"Local", std::string(name)},
                                    {"Blob", SLegacyBlob{std::vector<std::uint8_t>(44, 0)}}});
    b.Insert("Workout", {{"ProfileID", 3LL}, {"Date", Date(1, 18)}, {"Activity", 4LL}});
  }
  const std::string sourceBytes = ReadFileBytes(source);
  ui().QueueAnswer(IDOK);
  // A value that no profile here has, so a result that was never written would be noticed.
  int profileOut = -7;
  EXPECT_EQ(1, doc().RestoreDatabase(source, profileOut));
  ASSERT_EQ(1u, ui().boxes.size());
  EXPECT_EQ("Restore completed", ui().boxes[0].text);
  EXPECT_EQ(1, doc().GetLastConvertResult());
  EXPECT_EQ(3, profileOut);
  EXPECT_EQ(1, QueryInt("SELECT COUNT(*) FROM Workout WHERE ProfileID=3"));
  // After the restore the data folder holds the backup, byte for byte, in the legacy database's
  // place.
  EXPECT_EQ(sourceBytes, ReadFileBytes(legacy_));
}

TEST_F(LegacyRestoreTest, WithoutTheDataSourceTheRestoreFailsAndTheDiaryComesBack) {
  ASSERT_TRUE(doc().OnNewDocument());
  // The diary's bytes before the attempt, to be found again after it.
  const std::string diary = ReadWholeFile(DbPath());
  const std::string source = home().Root() + "/Backup.MDB";
  {
    CLegacyDbBuilder b(source);
    b.CreateLayout(ELegacyLayout::Full);
  }
  // SetUp switched the data source on; without it the backup cannot be opened for conversion.
  WriteLegacyOdbcIni(false);
  ui().QueueAnswer(IDOK);
  int profileOut = -7;
  EXPECT_EQ(0, doc().RestoreDatabase(source, profileOut));
  ASSERT_EQ(1u, ui().boxes.size());
  EXPECT_EQ(
      "The restore failed because of the following error:\n\nThe old database could not be "
      "converted.",
      ui().boxes[0].text);
  // The failed restore must leave the document usable: the database is open again, and its file is
  // the same as before.
  EXPECT_TRUE(doc().m_Database.IsOpen());
  EXPECT_EQ(diary, ReadWholeFile(DbPath()));
}

}  // namespace
