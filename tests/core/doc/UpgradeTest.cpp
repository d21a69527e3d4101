// The upgrades of diary files of every older layout, run by opening them
// through the document: which steps run, what each step changes, and what a
// step that fails leaves behind.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/records/ByteStream.h"
#include "core/profile/GearUsage.h"
#include "core/records/HealthBlobs.h"
#include "core/records/MealItem.h"
#include "core/profile/ProfileRecord.h"
#include "core/profile/UserProfile.h"
#include "core/doc/DiaryLeftovers.h"
#include "core/doc/ZynDoc.h"
#include "data/food/FoodDbWriter.h"
#include "platform/Clock.h"
#include "platform/LocaleProvider.h"
#include "platform/Registry.h"
#include "resources/Resource.h"
#include "resources/StringTable.h"
#include "tests/core/CoreTest.h"
#include "tests/core/FoodFixture.h"
#include "tests/core/LegacyLayouts.h"

namespace {

// The profile the fixture makes current. Tests that compare unit systems add profile 2 beside it
// and write its rows with plain SQL.
constexpr int kProfile = 1;
// Local times, made once the tests have pinned the time zone.
CTime Workout1() { return CTime(2009, 5, 1, 8, 0, 0); }
// One day after Workout1, so a read in date order must give Workout1 first and this one second.
CTime Workout2() { return CTime(2009, 5, 2, 8, 0, 0); }
CTime MealTime() { return CTime(2009, 5, 1, 12, 0, 0); }
// The pinned clock. It lies after every workout and meal in the tests and differs from the
// 1000000000 that the fixture rows carry in Last_Modified, so a row stamped with this time was
// written by the upgrade and a row with the old number was left alone.
CTime Now() { return CTime(2010, 3, 9, 12, 0, 0); }
constexpr WORD kGearId = 3;

// Refuses one kind of statement on one table, to make a step fail.
struct SRefusal {
  int action;         // SQLITE_ALTER_TABLE or SQLITE_UPDATE
  std::string table;  // the table it touches
};

// An SQLite authorizer. SQLite calls it while a statement is being compiled, so a denied ALTER or
// UPDATE fails at prepare and never touches a row. Other actions and other tables pass, which lets
// the steps before the refused one complete as usual.
int Refuse(void* context, int action, const char* a1, const char* a2, const char*,
           const char*) {
  const auto* refusal = static_cast<const SRefusal*>(context);
  if (action != refusal->action) return SQLITE_OK;
  // ALTER TABLE names the table second, UPDATE first.
  const char* table = action == SQLITE_ALTER_TABLE ? a2 : a1;
  // SQLite passes null for arguments an action does not use, and comparing a std::string with a
  // null pointer is undefined, so the pointer is tested first.
  return table && refusal->table == table ? SQLITE_DENY : SQLITE_OK;
}

// Builds blobs word by word with the CByteWriter of the program's own record code, so that
// expected bytes and stored bytes share one byte order. Floats have to go through FloatBits first,
// as a plain conversion would keep only their whole part.
std::vector<std::uint8_t> Words(std::initializer_list<std::uint32_t> words) {
  std::vector<std::uint8_t> bytes;
  CByteWriter w(bytes);
  for (std::uint32_t v : words) w.WriteU32(v);
  return bytes;
}

// Copies the bit pattern instead of converting the value: 74.0f gives 0x42940000, not 74. This is
// how a float sits among the integer words of a blob.
std::uint32_t FloatBits(float f) {
  std::uint32_t u;
  std::memcpy(&u, &f, sizeof u);
  return u;
}

// One meal item in the packed form a dish holds. The group is the byte the dish test later expects
// to change, and the nutrient bytes give the item contents that the upgrade has to carry through
// unchanged.
std::vector<std::uint8_t> PackedItem(LONG dbn, BYTE group) {
  CMealItem item;
  item.Date = MealTime();
  item.Item_Index = 0;
  item.DBN_No = dbn;
  item.Food_Grp = group;
  item.Nutrients = BLOBEX(std::vector<BYTE>{1, 2, 3, 4, 5});
  return item.Pack();
}

// A dish Blob: the count, then the packed items.
std::vector<std::uint8_t> DishBlob(std::uint32_t count,
                                   const std::vector<std::vector<std::uint8_t>>& items) {
  // The count is a separate argument and is not checked against the items, so that a test can
  // build a dish that claims more items than it holds.
  std::vector<std::uint8_t> blob = Words({count});
  for (const auto& item : items) blob.insert(blob.end(), item.begin(), item.end());
  return blob;
}

// The shared pattern of these tests: build an old file with CLegacyDiary, close it, open it
// through doc_, which runs the upgrade inside OpenDatabase, then look at the result with plain SQL
// on the same connection. Rows have to be added before the file is closed and opened, as the steps
// run only during the open.
class UpgradeTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    // The current profile is a global, so it is saved here and put back in TearDown. Tests start
    // from a blank profile with Id 1 and metric units.
    saved_ = g_currentProfile;
    g_currentProfile = CUserProfile();
    g_currentProfile.Id = kProfile;
    g_currentProfile.PrefUnits = 1;
    // The version a file without a version row is taken to have. 256 is 0x100, which the trace
    // prints as 1.0, so every step applies to such a file.
    SetPreviousProgramVersion(256);
    SetClockForTest(Now().GetTime());
    // OpenDatabase is given no path, so the old files have to be written where the document looks
    // by itself. The diary there is named ZOLMDB.db.
    folder_ = home().DataHome() + "/Quorvel/ZOLM";
    tracePath_ = home().Root() + "/trace.txt";
    // The log is closed, pointed to the test's own file through the registry value and only then
    // opened again. The tests that ask which steps ran read that file.
    g_traceLog.Close();
    ASSERT_EQ(0, WriteRegistryString(tracePath_, kAppKey, HKEY_CURRENT_USER, "TraceFile"));
    g_traceLog.Open(true);
    // A small food table has to be open before any diary is, because steps 3.20 and 3.22 look up
    // food groups in it during the upgrade.
    const std::string food = home().Root() + "/food.dat";
    std::string error;
    ASSERT_TRUE(fooddb::WriteFoodDbFile(tinyfood::MakeModel(), food, &error)) << error;
    doc_ = std::make_unique<CZynDoc>();
    ASSERT_EQ(1, doc_->m_FoodDB.Open(food));
  }
  void TearDown() override {
    // The document is closed while the fixture still exists: its connection may hold an authorizer
    // that points at refusal_, and the hook cleared below captures this fixture.
    doc_->OnCloseDocument();
    doc_.reset();
    SetDiaryOpenedHookForTest(nullptr);
    SetConvertDatabaseHook(nullptr);
    // Hooks, locale and program version are global state. Whatever a test changed has to go back
    // here, or the next test would open its files under the wrong conditions.
    SetPreviousProgramVersion(256);
    SetLocaleProvider(nullptr);
    g_currentProfile = saved_;
    g_currentProfileId = -1;
    CoreTest::TearDown();
  }

  // A file of the layout with the standard rows: two workouts (the first
  // with NULL gear ids) and a set, a meal with a built-in and a custom item.
  std::unique_ptr<CLegacyDiary> MakeFile(EDiaryLayout layout, std::optional<int> version) {
    // An empty version writes no version row at all, which is a different case from a low version.
    // The file is returned still open, so a test can add its own rows before it calls Close.
    auto file = std::make_unique<CLegacyDiary>(folder_, layout, version);
    EXPECT_TRUE(file->ok());
    // The oldest layout has no Template column, so its rows must leave the flag out. The later
    // layouts store 0.
    const std::optional<int> templ =
        layout == EDiaryLayout::Before311 ? std::nullopt : std::optional<int>(0);
    SFixtureWorkout w1;
    w1.date = Workout1();
    w1.durationSeconds = 3600;
    w1.distance = 5;
    w1.notes = "first";
    w1.templateFlag = templ;
    EXPECT_TRUE(file->AddWorkout(w1));
    SFixtureWorkout w2 = w1;
    w2.date = Workout2();
    w2.activity = 3;
    w2.distance = 7;
    // Explicit zeros, in contrast to the NULL ids of the first workout. Both have to read as no
    // gear after the upgrade.
    w2.gears = {0, 0, 0, 0};
    w2.notes = "second";
    EXPECT_TRUE(file->AddWorkout(w2));
    SFixtureWorkoutSet set;
    set.date = Workout1();
    set.notes = "set one";
    EXPECT_TRUE(file->AddWorkoutSet(set));
    SFixtureMeal meal;
    meal.date = MealTime();
    meal.name = "Lunch";
    meal.itemCount = 2;
    meal.type = 1;
    EXPECT_TRUE(file->AddMeal(meal));
    SFixtureMealItem butter;
    butter.date = MealTime();
    butter.dbnNo = tinyfood::kButter;  // group 6 in the food table
    // A group that differs from the food table's 6 on purpose, so that the step copying groups has
    // something visible to change.
    butter.foodGrp = 0;
    EXPECT_TRUE(file->AddMealItem(butter));
    // A negative number that the food table does not know. Its group 9 has to survive the step
    // that corrects the butter.
    SFixtureMealItem custom = butter;
    custom.itemIndex = 1;
    custom.dbnNo = -5;
    custom.foodGrp = 9;
    EXPECT_TRUE(file->AddMealItem(custom));
    return file;
  }

  // Returns the version OpenDatabase found in the file before it upgraded it, not the one stored
  // afterwards. Use StoredVersion for the result of the upgrade.
  int Open() {
    int version = 0;
    EXPECT_EQ(1, doc_->OpenDatabase(version));
    return version;
  }
  // Stands for the next start of the program: the same document opens the same file on a new
  // connection. Hooks and the previous program version are taken as they are at that moment.
  void Reopen() {
    EXPECT_TRUE(doc_->CloseDatabase());
    Open();
  }

  // The handle belongs to doc_ and changes with each open, so it is fetched anew for every query
  // and must not be kept across Reopen.
  sqlite3* db() { return doc_->m_Database.GetHandle(); }
  // Returns the fallback when the statement does not compile, finds no row or gives NULL. With
  // -999 a missing column or row fails a comparison with 0 instead of passing as one. A REAL
  // result is cut to its whole part by SQLite, which is why several queries use ROUND.
  std::int64_t QueryInt(const std::string& sql, std::int64_t fallback = -999) {
    sqlite3_stmt* st = nullptr;
    std::int64_t value = fallback;
    if (sqlite3_prepare_v2(db(), sql.c_str(), -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW && sqlite3_column_type(st, 0) != SQLITE_NULL)
      value = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    return value;
  }
  // Gives an empty string for a failed statement, a missing row and NULL alike. Numbers come back
  // as SQLite's text form of them.
  std::string QueryText(const std::string& sql) {
    sqlite3_stmt* st = nullptr;
    std::string value;
    if (sqlite3_prepare_v2(db(), sql.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW &&
        sqlite3_column_type(st, 0) != SQLITE_NULL)
      value = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    return value;
  }
  // For NULL, SQLite returns a null pointer and a length of 0, so the result is empty. It looks
  // the same as a missing row, and a test that cares has to ask for IS NULL itself.
  std::vector<std::uint8_t> QueryBlob(const std::string& sql) {
    sqlite3_stmt* st = nullptr;
    std::vector<std::uint8_t> value;
    if (sqlite3_prepare_v2(db(), sql.c_str(), -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW) {
      const auto* p = static_cast<const std::uint8_t*>(sqlite3_column_blob(st, 0));
      value.assign(p, p + sqlite3_column_bytes(st, 0));
    }
    sqlite3_finalize(st);
    return value;
  }
  // The version is kept in Name_Data of one fixed Typed_Name row. A file without that row gives
  // -999.
  std::int64_t StoredVersion() {
    return QueryInt("SELECT Name_Data FROM Typed_Name WHERE Id=25100 AND Type=31");
  }
  std::string Trace() const { return ReadWholeFile(tracePath_); }
  // Empties the file by its path while the log stays open, so that a later Trace() shows only what
  // the next open wrote.
  void ClearTrace() { ::truncate(tracePath_.c_str(), 0); }

  // The refusal is moved into a member because SQLite keeps only the pointer and uses it for as
  // long as the connection lives. The hook runs once the diary is open and before its steps, and
  // again at each later open, so a test has to clear it before a Reopen that should succeed.
  void RefuseOnOpen(SRefusal refusal) {
    refusal_ = std::move(refusal);
    SetDiaryOpenedHookForTest([this](CZynDatabase& database) {
      sqlite3_set_authorizer(database.GetHandle(), &Refuse, &refusal_);
    });
  }

  // The subkey is the profile number in digits, so "0012" becomes ProfileID 12. Height is in
  // hundredths: 17500 is 175 cm. The name sits on the key itself and the height in its "Profile"
  // subkey. A failed ASSERT leaves only this helper, not the test that called it.
  void AddProfileKey(const std::string& subkey, const std::string& name, DWORD height) {
    HKEY key;
    ASSERT_EQ(0, RegCreateKey(HKEY_CURRENT_USER,
                              std::string("Software\\Quorvel\\ZOLM\\Profiles\\") + subkey, key));
    ASSERT_EQ(0, RegSetString(key, "Name", name));
    HKEY profile;
    ASSERT_EQ(0, RegCreateKey(key, "Profile", profile));
    ASSERT_EQ(0, RegSetDword(profile, "Height", height));
  }

  // A profile key whose units are metric (1) or English (0).
  void AddProfileWithUnits(const std::string& subkey, const std::string& name, DWORD units) {
    // The height plays no part in the unit tests. It is there because AddProfileKey makes the
    // "Profile" subkey that is opened again below to receive PrefUnits.
    AddProfileKey(subkey, name, 17500);
    HKEY key;
    ASSERT_EQ(0, RegCreateKey(HKEY_CURRENT_USER, "Software\\Quorvel\\ZOLM\\Profiles\\" + subkey + "\\Profile", key));
    ASSERT_EQ(0, RegSetDword(key, "PrefUnits", units));
  }

  std::unique_ptr<CZynDoc> doc_;
  std::string folder_;

 private:
  std::string tracePath_;
  CUserProfile saved_;
  SRefusal refusal_;
};

// ---------------------------------------------------------------------------
// Every older layout opens into the current shape with its rows readable.

struct SLayoutCase {
  const char* name;
  EDiaryLayout layout;
  // Empty means a file without a version row. It is then reported as 256, the previous program
  // version set by the fixture.
  std::optional<int> version;
};

class UpgradeLayoutTest : public UpgradeTest,
                          public ::testing::WithParamInterface<SLayoutCase> {};

TEST_P(UpgradeLayoutTest, OpensIntoTheCurrentShapeWithItsRows) {
  const SLayoutCase& c = GetParam();
  // The file is closed first, so the document reads a finished diary and does not share it with a
  // second connection.
  MakeFile(c.layout, c.version)->Close();
  const int found = Open();
  EXPECT_EQ(c.version.value_or(256), found);

  // The oldest layout starts with 41, 26 and 19 columns, so the upgrade adds one to Workout, two
  // to Workout_Set and eight to Meal. Each layout has to end at the same three counts.
  EXPECT_EQ(42, TableColumnCount(db(), "Workout"));
  EXPECT_EQ(28, TableColumnCount(db(), "Workout_Set"));
  EXPECT_EQ(27, TableColumnCount(db(), "Meal"));
  EXPECT_EQ(kCurrentDiaryVersion, StoredVersion());

  CWorkout w;
  ASSERT_TRUE(doc_->m_WorkoutRS.FindFirstWorkout(w));
  EXPECT_EQ(Workout1(), w.Date);
  EXPECT_EQ(3600, w.Duration.GetTotalSeconds());
  EXPECT_FLOAT_EQ(5.0f, w.Distance);
  EXPECT_EQ("first", w.Notes);
  // Stored as NULL, read as "no gear".
  EXPECT_EQ(0, w.Gear_ID_1);
  EXPECT_EQ(0, w.Gear_ID_2);
  EXPECT_EQ(0, w.Gear_ID_3);
  EXPECT_EQ(0, w.Gear_ID_4);
  // Moves on in the recordset that FindFirstWorkout opened, so the two calls belong together, with
  // Close after the last read.
  ASSERT_TRUE(doc_->m_WorkoutRS.ReadWorkoutByDateNext(w));
  EXPECT_EQ(Workout2(), w.Date);
  EXPECT_EQ("second", w.Notes);
  doc_->m_WorkoutRS.Close();
  // A comparison with 0 does not match NULL, so this also shows that the column added to the
  // oldest layout is filled with 0 for rows that were there before.
  EXPECT_EQ(2, QueryInt("SELECT COUNT(*) FROM Workout WHERE Template=0"));

  CWorkoutSet set;
  ASSERT_TRUE(doc_->m_WorkoutSetRS.FindWorkoutSets(Workout1(), set));
  EXPECT_EQ(20200, set.ID);
  EXPECT_EQ("set one", set.Notes);
  doc_->m_WorkoutSetRS.Close();

  CMeal meal;
  ASSERT_TRUE(doc_->m_MealRS.FindFirstMeal(meal));
  EXPECT_EQ(MealTime(), meal.Date);
  EXPECT_EQ("Lunch", meal.Meal_Name);
  EXPECT_EQ(2, meal.Meal_Item_Count);
  doc_->m_MealRS.Close();
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, UpgradeLayoutTest,
    ::testing::Values(SLayoutCase{"Before311NoRow", EDiaryLayout::Before311, std::nullopt},
                      SLayoutCase{"Before311At304", EDiaryLayout::Before311, 0x304},
                      SLayoutCase{"From311At313", EDiaryLayout::From311To349, 0x313},
                      SLayoutCase{"CurrentAt349", EDiaryLayout::Current, 0x349}),
    [](const auto& info) { return std::string(info.param.name); });

// Tests the fixture rather than the upgrade. If CLegacyDiary wrote the new shape for an old
// layout, the upgrade tests would pass with nothing to do.
TEST_F(UpgradeTest, FixtureLayoutsHaveTheOldColumnCounts) {
  struct {
    EDiaryLayout layout;
    int workout, set, meal;
  } const cases[] = {{EDiaryLayout::Before311, 41, 26, 19},
                     {EDiaryLayout::From311To349, 42, 26, 19},
                     {EDiaryLayout::Current, 42, 28, 27}};
  for (const auto& c : cases) {
    CLegacyDiary file(folder_, c.layout, 0x300);
    ASSERT_TRUE(file.ok());
    EXPECT_EQ(c.workout, TableColumnCount(file.handle(), "Workout"));
    EXPECT_EQ(c.set, TableColumnCount(file.handle(), "Workout_Set"));
    EXPECT_EQ(c.meal, TableColumnCount(file.handle(), "Meal"));
    // These four tables have the same number of columns in all three layouts, so their counts
    // stand outside the case table.
    EXPECT_EQ(13, TableColumnCount(file.handle(), "Typed_Name"));
    EXPECT_EQ(14, TableColumnCount(file.handle(), "Typed_Name_Local"));
    EXPECT_EQ(16, TableColumnCount(file.handle(), "Meal_Item"));
    EXPECT_EQ(29, TableColumnCount(file.handle(), "Health"));
  }
  // The template column is the last one where the upgrade appended it.
  CLegacyDiary appended(folder_, EDiaryLayout::From311To349);
  sqlite3_stmt* st = nullptr;
  ASSERT_EQ(SQLITE_OK, sqlite3_prepare_v2(appended.handle(), "SELECT * FROM Workout", -1, &st,
                                          nullptr));
  // Column indexes start at 0, so 41 is the last of 42. The names are known once the statement is
  // compiled, so no row has to be read.
  EXPECT_STREQ("Template", sqlite3_column_name(st, 41));
  sqlite3_finalize(st);
}

// ---------------------------------------------------------------------------
// Which steps run.

struct SStepsCase {
  const char* name;
  EDiaryLayout layout;
  std::optional<int> version;
  // The version as the trace prints it, major byte and minor byte in decimal: 0x313 is 3.19 and
  // 0x349 is 3.73. The line end is part of the text, so that a longer number cannot match.
  const char* traceVersion;
  // Step names in the same decimal form, so step "3.20" belongs to version 0x314. A step runs when
  // its number is above the stored version; one equal to it counts as done.
  std::vector<const char*> ran;
  std::vector<const char*> skipped;
};

class UpgradeStepsTest : public UpgradeTest, public ::testing::WithParamInterface<SStepsCase> {};

TEST_P(UpgradeStepsTest, RunsTheStepsAboveTheStoredVersion) {
  const SStepsCase& c = GetParam();
  MakeFile(c.layout, c.version)->Close();
  // Drops what was logged while the fixture and the file were set up, so a match below can come
  // only from the upgrade.
  ClearTrace();
  Open();
  const std::string trace = Trace();
  EXPECT_NE(std::string::npos, trace.find(c.traceVersion)) << trace;
  // The start of a step is logged with "..." after the bracket. The skipped steps are searched
  // without the dots, so that a line such as ") failed" would count against them too.
  for (const char* step : c.ran)
    EXPECT_NE(std::string::npos, trace.find(std::string("CZynDoc::CheckForUpdates(") + step + ")..."))
        << step;
  for (const char* step : c.skipped)
    EXPECT_EQ(std::string::npos, trace.find(std::string("CZynDoc::CheckForUpdates(") + step + ")"))
        << step;
}

// A new step has to be added by hand to the ran list of each case below its version and to the
// skipped list of the others. A step named in neither list goes unnoticed here.
INSTANTIATE_TEST_SUITE_P(
    Versions, UpgradeStepsTest,
    ::testing::Values(
        SStepsCase{"At313", EDiaryLayout::From311To349, 0x313, "DB 3.19\r\n",
                   {"3.20", "3.21", "3.22", "3.50", "3.74", "3.75", "3.76"},
                   {"2.10", "3.0", "3.4", "3.11"}},
        SStepsCase{"NoRowFrom256", EDiaryLayout::Before311, std::nullopt, "DB 1.0\r\n",
                   {"2.10", "3.0", "3.4", "3.11", "3.20", "3.21", "3.22", "3.50", "3.74", "3.75", "3.76"},
                   {}},
        SStepsCase{"At349", EDiaryLayout::Current, 0x349, "DB 3.73\r\n", {"3.74", "3.75", "3.76"},
                   {"2.10", "3.0", "3.4", "3.11", "3.20", "3.21", "3.22", "3.50"}},
        SStepsCase{"At34A", EDiaryLayout::Current, 0x34A, "DB 3.74\r\n", {"3.75", "3.76"},
                   {"2.10", "3.0", "3.4", "3.11", "3.20", "3.21", "3.22", "3.50", "3.74"}},
        SStepsCase{"At34B", EDiaryLayout::Current, 0x34B, "DB 3.75\r\n", {"3.76"},
                   {"2.10", "3.0", "3.4", "3.11", "3.20", "3.21", "3.22", "3.50", "3.74", "3.75"}},
        SStepsCase{"At34C", EDiaryLayout::Current, 0x34C, "DB 3.76\r\n", {},
                   {"2.10", "3.0", "3.4", "3.11", "3.20", "3.21", "3.22", "3.50", "3.74", "3.75", "3.76"}}),
    [](const auto& info) { return std::string(info.param.name); });

// 1000000000 and 8 are what the fixture wrote into the version row. Had the row been rewritten, it
// would hold the pinned time and 12, as in the test of another version below.
TEST_F(UpgradeTest, CurrentFileIsNotWritten) {
  MakeFile(EDiaryLayout::Current, kCurrentDiaryVersion)->Close();
  Open();
  EXPECT_EQ(1000000000, QueryInt("SELECT Last_Modified FROM Typed_Name WHERE Id=25100"));
  EXPECT_EQ(8, QueryInt("SELECT Palm_Rec_Attrib FROM Typed_Name WHERE Id=25100"));
}

// With no row to update, the upgrade has to insert one. The count of 1 checks its name and bit 4
// of Name_Flags, and rules out a second row of the same Id.
TEST_F(UpgradeTest, MissingVersionRowIsAddedInUse) {
  MakeFile(EDiaryLayout::Before311, std::nullopt)->Close();
  Open();
  EXPECT_EQ(kCurrentDiaryVersion, StoredVersion());
  EXPECT_EQ(1, QueryInt("SELECT COUNT(*) FROM Typed_Name WHERE Id=25100 AND Name='ZOLM Config' "
                        "AND (Name_Flags & 4) = 4"));
  EXPECT_EQ(static_cast<std::uint32_t>(Now().GetTime()),
            QueryInt("SELECT Last_Modified FROM Typed_Name WHERE Id=25100"));
}

TEST_F(UpgradeTest, OtherVersionIsRewrittenWholeAsChanged) {
  MakeFile(EDiaryLayout::From311To349, 0x313)->Close();
  Open();
  EXPECT_EQ(kCurrentDiaryVersion, StoredVersion());
  EXPECT_EQ(1, QueryInt("SELECT COUNT(*) FROM Typed_Name WHERE Id=25100 AND Name='ZOLM Config'"));
  // The fixture stores 8. The rewrite adds bit 4, which gives 12 and marks the row as changed.
  EXPECT_EQ(12, QueryInt("SELECT Palm_Rec_Attrib FROM Typed_Name WHERE Id=25100"));
  EXPECT_EQ(static_cast<std::uint32_t>(Now().GetTime()),
            QueryInt("SELECT Last_Modified FROM Typed_Name WHERE Id=25100"));
}

// ---------------------------------------------------------------------------
// Step contents.

TEST_F(UpgradeTest, Step210ResetsHandheldFieldsAndMovesSettingsRows) {
  // The three rows get Ids 10005 to 10007 and have to end at fixed Ids that depend on their type,
  // not on their order: favourite foods at 25001, diet plan at 25003, diet goals at 25002.
  // "settings 1" is the diet plan, so its name shows that the contents moved along with the Id.
  auto file = MakeFile(EDiaryLayout::Before311, std::nullopt);
  const int types[] = {kTypeFavouriteFoods, kTypeDietPlan, kTypeDietGoals};
  for (int i = 0; i < 3; ++i) {
    SFixtureTypedName row;
    row.id = 10005 + i;
    row.type = types[i];
    row.name = "settings " + std::to_string(i);
    ASSERT_TRUE(file->AddTypedName(row));
  }
  file->Close();
  Open();
  // Counts the rows that were not reset, so 0 means that every meal was. MakeFile puts one meal
  // and two items in the file, so the tables are not empty.
  EXPECT_EQ(0, QueryInt("SELECT COUNT(*) FROM Meal WHERE Palm_Rec_Id<>0 OR Palm_Rec_Attrib<>8"));
  EXPECT_EQ(0,
            QueryInt("SELECT COUNT(*) FROM Meal_Item WHERE Palm_Rec_Id<>0 OR Palm_Rec_Attrib<>8"));
  EXPECT_EQ(25001, QueryInt("SELECT Id FROM Typed_Name WHERE Type=22"));
  EXPECT_EQ(25003, QueryInt("SELECT Id FROM Typed_Name WHERE Type=13"));
  EXPECT_EQ(25002, QueryInt("SELECT Id FROM Typed_Name WHERE Type=24"));
  EXPECT_EQ(1, QueryInt("SELECT COUNT(*) FROM Typed_Name WHERE Id=25003 AND Name='settings 1'"));
}

// Body measurements typed before their unit was kept (leading value 0) are
// put in centimetres once, in the unit of their profile at the upgrade: a
// metric profile's 74 stays 74 cm, an English profile's 30 becomes 76.2 cm.
// A blob already in centimetres stays byte for byte. Afterwards a value typed
// in inches never scales the others (the 74 cm waist read 188 cm before).
TEST_F(UpgradeTest, Step374PutsTypedMeasurementsInCentimetres) {
  // The file starts at 3.73, past the step that moves registry profiles into the diary, so these
  // keys are the only place where the test states the units.
  AddProfileWithUnits("0001", "metric", 1);
  AddProfileWithUnits("0002", "english", 0);
  // Writes bytes as an SQLite blob literal, x'...', which can stand directly in the INSERT text.
  const auto hex = [](const std::vector<std::uint8_t>& bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string text = "x'";
    for (std::uint8_t b : bytes) text += {digits[b >> 4], digits[b & 15]};
    return text + "'";
  };
  // Waist (5) and hip (6).
  const auto blob = [&](std::uint32_t unit, float waist, float hip) {
    // Eleven words: the unit, then ten values. Value n is word n + 1, so the waist, number 5, is
    // word 6 and the hip is word 7. Unit 0 means that no unit was stored, and 1 means centimetres.
    return Words({unit, 0, 0, 0, 0, 0, FloatBits(waist), FloatBits(hip), 0, 0, 0});
  };
  auto file = MakeFile(EDiaryLayout::Current, 0x349);
  // Profiles 1 and 2 have a row on the same date, so the factor has to follow the profile of the
  // row and not the current profile, which is 1.
  ASSERT_TRUE(file->Exec("INSERT INTO Health (ProfileId, Date, Body_Measurements) VALUES (1, 40000, " +
                         hex(blob(0, 74.0f, 98.0f)) + ")"));
  ASSERT_TRUE(file->Exec("INSERT INTO Health (ProfileId, Date, Body_Measurements) VALUES (2, 40000, " +
                         hex(blob(0, 30.0f, 40.0f)) + ")"));
  // This row belongs to the English profile but already carries unit 1. Converted again, its waist
  // of 80 would turn into 203.2.
  const std::vector<std::uint8_t> inCm = blob(1, 80.0f, 100.0f);
  ASSERT_TRUE(file->Exec("INSERT INTO Health (ProfileId, Date, Body_Measurements) VALUES (2, 40001, " +
                         hex(inCm) + ")"));
  ASSERT_TRUE(file->Exec("INSERT INTO Health (ProfileId, Date) VALUES (2, 40002)"));
  file->Close();
  Open();

  const std::vector<std::uint8_t> metric =
      QueryBlob("SELECT Body_Measurements FROM Health WHERE ProfileId=1 AND Date=40000");
  EXPECT_EQ(blob(1, 74.0f, 98.0f), metric);
  const std::vector<std::uint8_t> english =
      QueryBlob("SELECT Body_Measurements FROM Health WHERE ProfileId=2 AND Date=40000");
  // The comparison is bit for bit, so the step has to give the same float as 30.0f * 2.54f here. A
  // result one rounding away would fail.
  EXPECT_EQ(blob(1, 30.0f * 2.54f, 40.0f * 2.54f), english);
  EXPECT_EQ(inCm, QueryBlob("SELECT Body_Measurements FROM Health WHERE ProfileId=2 AND Date=40001"));
  EXPECT_EQ(1, QueryInt("SELECT Body_Measurements IS NULL FROM Health WHERE Date=40002"));

  // The metric record, its profile now in English units: it reads 29.13 in,
  // and a hip typed in inches leaves the waist at 74 cm.
  BLOBEX record(metric);
  // The last argument is true for centimetres and false for inches. 74 / 2.54 is 29.1339, which is
  // read as 29.13. The value kept stays 74, as the last check shows, so reading in inches loses
  // nothing.
  EXPECT_EQ(29.13f, ReadBodyMeasurementIn(record, 5, false).value_or(-1));
  ASSERT_TRUE(WriteBodyMeasurementIn(record, 6, 39.0f, false));
  EXPECT_EQ(74.0f, ReadBodyMeasurement(record, 5).value_or(-1));
  EXPECT_EQ(29.13f, ReadBodyMeasurementIn(record, 5, false).value_or(-1));
  EXPECT_EQ(74.0f, ReadBodyMeasurementIn(record, 5, true).value_or(-1));
}

// Heights kept before they were kept in metres are in their profile's unit
// of the time: an English profile's 787 ft ascent becomes 240 m, its lap at
// 1312 ft climbing 164 ft becomes 399.9 m and 49.99 m (whole, 400 and 50,
// the byte held at 255), each reading back as the same feet, and a lap row
// of the bytes alone (200 ft, 33 ft) 61 m and 10 m. A metric profile's
// heights, a strength workout's weights and an interval's values stay as
// they are.
TEST_F(UpgradeTest, Step375PutsAnEnglishProfilesHeightsInMetres) {
  AddProfileWithUnits("0001", "metric", 1);
  AddProfileWithUnits("0002", "english", 0);
  auto file = MakeFile(EDiaryLayout::Current, 0x34A);
  // Field_Int_1 packs two bytes here: 255 + 164 * 256 is an altitude held at its limit of 255 with
  // a climb of 164 above it. The true altitude, 1312, is in Field_Double_2. In the row of the
  // bytes alone both doubles are 0, so its heights can come only from the bytes.
  const char* rows[] = {
      // Workouts: profile, date, Workout_Data (0x40 laps, 0x01 strength), ascent.
      "INSERT INTO Workout (ProfileId, Date, Workout_Data, Ascent) VALUES (1, 40000, 64, 240)",
      "INSERT INTO Workout (ProfileId, Date, Workout_Data, Ascent) VALUES (2, 40000, 64, 787)",
      "INSERT INTO Workout (ProfileId, Date, Workout_Data, Ascent) VALUES (2, 40001, 1, 0)",
      "INSERT INTO Workout (ProfileId, Date, Workout_Data, Ascent) VALUES (2, 40002, 0, 0)",
      // Laps: Reps holds counts 0-1, Field_Int_1 bytes 2-4, the weights 2-3 the whole heights.
      "INSERT INTO Workout_Set (ProfileId, Date, Set_Index, Reps, Field_Int_1, Field_Double_2, "
      "Field_Double_3) VALUES (1, 40000, 0, 140, 255 + 50 * 256, 400, 50)",
      "INSERT INTO Workout_Set (ProfileId, Date, Set_Index, Reps, Field_Int_1, Field_Double_2, "
      "Field_Double_3) VALUES (2, 40000, 0, 140, 255 + 164 * 256, 1312, 164)",
      "INSERT INTO Workout_Set (ProfileId, Date, Set_Index, Reps, Field_Int_1, Field_Double_2, "
      "Field_Double_3) VALUES (2, 40000, 1, 141, 200 + 33 * 256, 0, 0)",
      "INSERT INTO Workout_Set (ProfileId, Date, Set_Index, Reps, Field_Int_1, Field_Double_2, "
      "Field_Double_3) VALUES (2, 40001, 0, 10 + 10 * 256, 10, 100, 100)",
      "INSERT INTO Workout_Set (ProfileId, Date, Set_Index, Reps, Field_Int_1, Field_Double_2, "
      "Field_Double_3) VALUES (2, 40002, 0, 3, 200, 90, 90)",
  };
  for (const char* row : rows) ASSERT_TRUE(file->Exec(row)) << row;
  file->Close();
  Open();
  EXPECT_EQ(kCurrentDiaryVersion, StoredVersion());

  // Most lap queries fold two columns into one number, the first times 1000 plus the second: 400
  // and 50 give 400050. The English laps are turned back into feet and rounded, as 1312 ft is kept
  // as 399.9 m and 399.9 * 3.28084 rounds to 1312 again.
  const struct {
    const char* what;
    const char* sql;
    std::int64_t expected;
  } cases[] = {
      {"metric ascent", "SELECT Ascent FROM Workout WHERE ProfileId=1 AND Date=40000", 240},
      {"English ascent", "SELECT Ascent FROM Workout WHERE ProfileId=2 AND Date=40000", 240},
      {"metric lap", "SELECT Field_Double_2 * 1000 + Field_Double_3 FROM Workout_Set WHERE ProfileId=1 AND Date=40000", 400050},
      {"metric lap bytes", "SELECT Field_Int_1 FROM Workout_Set WHERE ProfileId=1 AND Date=40000", 255 + 50 * 256},
      {"English lap, as feet", "SELECT ROUND(Field_Double_2 * 3.28084) * 1000 + ROUND(Field_Double_3 * 3.28084) "
       "FROM Workout_Set WHERE ProfileId=2 AND Date=40000 AND Set_Index=0", 1312164},
      {"English lap bytes", "SELECT Field_Int_1 FROM Workout_Set WHERE ProfileId=2 AND Date=40000 AND "
       "Set_Index=0", 255 + 50 * 256},
      {"bytes-only lap, as feet", "SELECT ROUND(Field_Double_2 * 3.28084) * 1000 + ROUND(Field_Double_3 * 3.28084) "
       "FROM Workout_Set WHERE ProfileId=2 AND Date=40000 AND Set_Index=1", 200033},
      {"bytes-only lap bytes", "SELECT Field_Int_1 FROM Workout_Set WHERE ProfileId=2 AND Date=40000 AND "
       "Set_Index=1", 61 + 10 * 256},
      {"lap counts", "SELECT Reps FROM Workout_Set WHERE ProfileId=2 AND Date=40000 AND Set_Index=1", 141},
      {"strength weights", "SELECT Field_Double_2 * 1000 + Field_Double_3 FROM Workout_Set WHERE Date=40001",
       100100},
      {"interval", "SELECT Field_Double_2 * 1000 + Field_Int_1 FROM Workout_Set WHERE Date=40002", 90200},
  };
  for (const auto& c : cases) EXPECT_EQ(c.expected, QueryInt(c.sql)) << c.what;
}

// A failed step leaves every height as it was, so the next start converts
// them then, once.
TEST_F(UpgradeTest, Step375ThatFailsLeavesEveryHeight) {
  AddProfileWithUnits("0002", "english", 0);
  auto file = MakeFile(EDiaryLayout::Current, 0x34A);
  ASSERT_TRUE(file->Exec("INSERT INTO Workout (ProfileId, Date, Workout_Data, Ascent) VALUES (2, 40000, 64, 787)"));
  ASSERT_TRUE(file->Exec("INSERT INTO Workout_Set (ProfileId, Date, Set_Index, Reps, Field_Int_1, "
                         "Field_Double_2, Field_Double_3) VALUES (2, 40000, 0, 140, 255 + 164 * 256, 1312, 164)"));
  file->Close();
  // Only the update of the laps is refused. The ascent, which is in another table, still has to
  // read 787 afterwards, so both tables convert together or not at all.
  RefuseOnOpen({SQLITE_UPDATE, "Workout_Set"});
  // The failure shows a message box from inside Open, so the answer has to be waiting before the
  // call.
  ui().QueueAnswer(IDOK);
  Open();
  EXPECT_EQ(0x34A, StoredVersion());
  EXPECT_EQ(787, QueryInt("SELECT Ascent FROM Workout WHERE ProfileId=2"));
  EXPECT_EQ(1312, QueryInt("SELECT Field_Double_2 FROM Workout_Set WHERE ProfileId=2"));
  ASSERT_EQ(1u, ui().boxes.size());
  EXPECT_EQ(LoadResString(IDS_ERR_UPGRADE_DB), ui().boxes[0].text);

  // The refusal hangs on the old connection and on the hook. With the hook cleared, the new
  // connection of Reopen has no authorizer and the same step can pass.
  SetDiaryOpenedHookForTest(nullptr);
  Reopen();
  EXPECT_EQ(kCurrentDiaryVersion, StoredVersion());
  EXPECT_EQ(240, QueryInt("SELECT Ascent FROM Workout WHERE ProfileId=2"));
  EXPECT_EQ(1312, QueryInt("SELECT ROUND(Field_Double_2 * 3.28084) FROM Workout_Set WHERE ProfileId=2"));
}

// Temperatures kept before they were kept in degrees Celsius are in their
// profile's unit of the time: an English profile's run at 64 F becomes 18 C
// (17.8), one at 23 F -5 C and one at -4 F -20 C, each with its weather,
// wind and humidity bytes kept; 0 stays none. A metric profile's 18 C stays.
// The stored column is the signed 32-bit value the record writes.
TEST_F(UpgradeTest, Step376PutsAnEnglishProfilesTemperaturesInCelsius) {
  AddProfileWithUnits("0001", "metric", 1);
  AddProfileWithUnits("0002", "english", 0);
  auto file = MakeFile(EDiaryLayout::Current, 0x34B);
  const auto weather = [](std::int8_t degrees) {
    // The temperature is the top byte and the other three hold the rest of the weather. Going
    // through uint8_t keeps a negative degree in its own byte: -4 becomes 0xFC and the word
    // 0xFC010203. Widened directly, its sign bits would also fill the bits above it. The result is
    // a negative int32, as the column stores it.
    return static_cast<std::int32_t>((static_cast<std::uint32_t>(static_cast<std::uint8_t>(degrees)) << 24) |
                                      0x010203u);
  };
  // 64 F is 17.8 C and rounds to 18, while 23 F and -4 F are exactly -5 and -20. Zero must not go
  // through the formula, which would turn "none" into -18.
  const struct {
    int profile, date;
    std::int8_t before, after;
  } cases[] = {
      {1, 40000, 18, 18}, {2, 40000, 64, 18}, {2, 40001, 23, -5}, {2, 40002, -4, -20}, {2, 40003, 0, 0},
  };
  for (const auto& c : cases) {
    const std::string row = "INSERT INTO Workout (ProfileId, Date, Workout_Data, Weather) VALUES (" +
                            std::to_string(c.profile) + ", " + std::to_string(c.date) + ", 0, " +
                            std::to_string(weather(c.before)) + ")";
    ASSERT_TRUE(file->Exec(row.c_str())) << row;
  }
  file->Close();
  Open();
  EXPECT_EQ(kCurrentDiaryVersion, StoredVersion());
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.profile) + " at " + std::to_string(int{c.before}));
    EXPECT_EQ(weather(c.after), QueryInt(("SELECT Weather FROM Workout WHERE ProfileId=" + std::to_string(c.profile) +
                                          " AND Date=" + std::to_string(c.date)).c_str()));
  }
}

// What a person typed comes back as typed after the upgrade, in either unit
// system, and nothing moves however often the diary is opened again: an
// English profile's runs kept in its units of the time, at 32 F (freezing,
// not none) with 100 ft of ascent, at 65 F with 1 ft, and one with neither
// (0 was none in either unit then); and, stored since in the kept form, a
// metric profile's run at 0 C and English runs at 0 F and 32 F. The laps of
// the first run, at 100 ft climbing 1 ft, read so too.
TEST_F(UpgradeTest, UpgradedHeightsAndTemperaturesReadAsTyped) {
  AddProfileWithUnits("0001", "metric", 1);
  AddProfileWithUnits("0002", "english", 0);
  // The file is at 3.74, so steps 3.75 and 3.76 both run in one open and each has to leave the
  // other's values alone.
  auto file = MakeFile(EDiaryLayout::Current, 0x34A);
  const char* rows[] = {
      "INSERT INTO Workout (ProfileId, Date, Workout_Data, Ascent, Weather) VALUES (2, 41000, 64, 100, (32 << 24) | 5)",
      "INSERT INTO Workout (ProfileId, Date, Workout_Data, Ascent, Weather) VALUES (2, 41001, 0, 1, (65 << 24) | 5)",
      "INSERT INTO Workout (ProfileId, Date, Workout_Data, Ascent, Weather) VALUES (2, 41002, 0, 0, 5)",
      "INSERT INTO Workout_Set (ProfileId, Date, Set_Index, Reps, Field_Int_1, Field_Double_2, "
      "Field_Double_3) VALUES (2, 41000, 0, 140, 100 + 1 * 256, 100, 1)",
  };
  for (const char* row : rows) ASSERT_TRUE(file->Exec(row)) << row;
  file->Close();
  Open();
  ASSERT_EQ(kCurrentDiaryVersion, StoredVersion());
  // Stored since by the program itself, in the form it keeps.
  const auto storeKept = [&](int profile, int date, const SKeptTemperature& temperature) {
    CWorkout w;
    w.Weather = 5;
    // The row takes both Workout_Data and Weather from the object after this call, so whatever the
    // call records in either of them is stored. Writing Weather alone could lose part of a kept
    // temperature.
    w.SetKeptTemperature(temperature);
    const std::string row = "INSERT INTO Workout (ProfileId, Date, Workout_Data, Ascent, Weather) VALUES (" +
                            std::to_string(profile) + ", " + std::to_string(date) + ", " +
                            std::to_string(w.Workout_Data) + ", 0, " +
                            std::to_string(static_cast<std::int32_t>(w.Weather)) + ")";
    ASSERT_EQ(SQLITE_OK, sqlite3_exec(db(), row.c_str(), nullptr, nullptr, nullptr)) << row;
  };
  storeKept(1, 41003, TemperatureFromCelsius(0));
  storeKept(2, 41004, TemperatureFromFahrenheit(0));
  storeKept(2, 41005, TemperatureFromFahrenheit(32));

  // Rebuilds a workout from just the three columns that the kept height and temperature use, so
  // the checks go through the same getters and formatters as the program.
  const auto read = [&](int profile, int date) {
    const std::string where = " FROM Workout WHERE ProfileId=" + std::to_string(profile) +
                              " AND Date=" + std::to_string(date);
    CWorkout w;
    w.Workout_Data = static_cast<DWORD>(QueryInt("SELECT Workout_Data" + where));
    w.Ascent = static_cast<std::int16_t>(QueryInt("SELECT Ascent" + where));
    w.Weather = static_cast<DWORD>(QueryInt("SELECT Weather" + where));
    return w;
  };
  // These values need more than whole metres and degrees. 65 F is 18.3 C; if only 18 were kept, it
  // would read back as 64 F. An ascent of 1 ft is 0 m when rounded, yet it has to stay apart from
  // no ascent, which shows as an empty text.
  const struct {
    int profile, date;
    const char *ascentFeet, *ascentMetres, *fahrenheit, *celsius;
  } cases[] = {
      {2, 41000, "100 ft", "30 m", "32 \u00B0F", "0 \u00B0C"},
      {2, 41001, "1 ft", "0 m", "65 \u00B0F", "18 \u00B0C"},
      {2, 41002, "", "", "", ""},
      {1, 41003, "", "", "32 \u00B0F", "0 \u00B0C"},
      {2, 41004, "", "", "0 \u00B0F", "-18 \u00B0C"},
      {2, 41005, "", "", "32 \u00B0F", "0 \u00B0C"},
  };
  std::vector<std::string> before;
  // The first pass records the raw columns right after the upgrade. The later two compare with the
  // pass before, so a value that drifts at each open is caught even if it still reads the same
  // once rounded.
  for (int open = 0; open < 3; ++open) {
    SCOPED_TRACE("open " + std::to_string(open + 1));
    std::vector<std::string> now;
    for (const auto& c : cases) {
      SCOPED_TRACE(c.date);
      const CWorkout w = read(c.profile, c.date);
      const bool hasAscent = w.GetKeptAscent() != SKeptHeight{};
      // English, metric and English again: the formatters take the unit from the current profile,
      // and a change of that setting must not alter what the next reading shows.
      for (const int units : {0, 1, 0}) {
        g_currentProfile.PrefUnits = units;
        EXPECT_EQ(units ? c.ascentMetres : c.ascentFeet, hasAscent ? FormatAscent(w.GetKeptAscent()) : "");
        EXPECT_EQ(units ? c.celsius : c.fahrenheit, FormatTemperature(w.GetKeptTemperature()));
      }
      EXPECT_EQ(5u, w.Weather & 0xFFFFFFu) << "weather, wind and humidity";
      now.push_back(std::to_string(w.Workout_Data) + "/" + std::to_string(w.Ascent) + "/" + std::to_string(w.Weather));
    }
    // The lap's heights, as feet.
    g_currentProfile.PrefUnits = 0;
    CWorkoutSet lap;
    // std::stod throws on an empty string, which is what QueryText gives for a missing row, so a
    // lost lap ends the test instead of reading as 0.
    lap.Weights[2] = static_cast<float>(std::stod(QueryText("SELECT Field_Double_2 FROM Workout_Set WHERE Date=41000")));
    lap.Weights[3] = static_cast<float>(std::stod(QueryText("SELECT Field_Double_3 FROM Workout_Set WHERE Date=41000")));
    EXPECT_EQ(100, ShownHeight(LapAltitudeMetres(lap)));
    EXPECT_EQ(1, ShownHeight(LapAscentMetres(lap)));
    now.push_back(QueryText("SELECT Field_Int_1 || '/' || Field_Double_2 || '/' || Field_Double_3 FROM Workout_Set WHERE Date=41000"));
    if (open > 0) {
      EXPECT_EQ(before, now) << "moved at a later open";
    }
    before = now;
    Reopen();
  }
}

// A failed step leaves every temperature as it was; the next start converts
// them then, once.
TEST_F(UpgradeTest, Step376ThatFailsLeavesEveryTemperature) {
  AddProfileWithUnits("0002", "english", 0);
  auto file = MakeFile(EDiaryLayout::Current, 0x34B);
  ASSERT_TRUE(file->Exec("INSERT INTO Workout (ProfileId, Date, Workout_Data, Weather) VALUES (2, 40000, 0, 64 << 24)"));
  file->Close();
  // The file is at 3.75, so the only step left is the one for temperatures and the refusal cannot
  // hit an earlier step.
  RefuseOnOpen({SQLITE_UPDATE, "Workout"});
  ui().QueueAnswer(IDOK);
  Open();
  EXPECT_EQ(0x34B, StoredVersion());
  EXPECT_EQ(64 << 24, QueryInt("SELECT Weather FROM Workout WHERE ProfileId=2"));
  ASSERT_EQ(1u, ui().boxes.size());
  EXPECT_EQ(LoadResString(IDS_ERR_UPGRADE_DB), ui().boxes[0].text);

  SetDiaryOpenedHookForTest(nullptr);
  Reopen();
  EXPECT_EQ(kCurrentDiaryVersion, StoredVersion());
  EXPECT_EQ(18 << 24, QueryInt("SELECT Weather FROM Workout WHERE ProfileId=2"));
  // One more open after the successful one. If 18 were taken for Fahrenheit again, it would become
  // -8.
  Reopen();
  EXPECT_EQ(18 << 24, QueryInt("SELECT Weather FROM Workout WHERE ProfileId=2"));
}

// Every table of the open diary, row by row, each value with its type.
std::vector<std::string> TableRows(sqlite3* db) {
  // The CREATE text of each table comes first in the result, so two files compare equal only if
  // their shapes match as well as their rows. The order by name and rowid makes the lists
  // comparable line by line.
  std::vector<std::string> tables;
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, "SELECT name, sql FROM sqlite_master WHERE type='table' ORDER BY name", -1, &st,
                     nullptr);
  std::vector<std::string> rows;
  while (sqlite3_step(st) == SQLITE_ROW) {
    tables.push_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    rows.push_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
  }
  sqlite3_finalize(st);
  for (const std::string& table : tables) {
    sqlite3_prepare_v2(db, ("SELECT * FROM \"" + table + "\" ORDER BY rowid").c_str(), -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) {
      std::string row = table + ":";
      for (int i = 0; i < sqlite3_column_count(st); ++i) {
        // The type goes in front of the value because text alone would not tell the integer 1 from
        // the string "1", or NULL from an empty string. It is read before sqlite3_column_text,
        // which may convert the value in place.
        row += " " + std::to_string(sqlite3_column_type(st, i)) + "=";
        // Blobs are written in hex, as a blob read as C text would end at its first zero byte.
        if (sqlite3_column_type(st, i) == SQLITE_BLOB) {
          const auto* bytes = static_cast<const std::uint8_t*>(sqlite3_column_blob(st, i));
          for (int b = 0; b < sqlite3_column_bytes(st, i); ++b)
            row += {"0123456789ABCDEF"[bytes[b] >> 4], "0123456789ABCDEF"[bytes[b] & 15]};
        } else if (const unsigned char* text = sqlite3_column_text(st, i)) {
          row += reinterpret_cast<const char*>(text);
        }
      }
      rows.push_back(row);
    }
    sqlite3_finalize(st);
  }
  return rows;
}

// A program killed in the middle of the upgrade of an English diary of the
// oldest layout - at each step, with the steps before it kept - leaves a
// file the next start upgrades to exactly what an upgrade never cut short
// gives: every height, temperature and measurement converted once, every
// other value as one run leaves it.
TEST_F(UpgradeTest, AnUpgradeKilledAtAnyStepConvertsNothingTwice) {
  AddProfileWithUnits("0002", "english", 0);
  // The oldest layout without a version row makes every step run, so each of them gets its turn at
  // being cut short.
  auto file = MakeFile(EDiaryLayout::Before311, std::nullopt);
  const char* rows[] = {
      "INSERT INTO Workout (ProfileId, Date, Workout_Data, Ascent, Weather) VALUES (2, 40000, 64, 787, "
      "(64 << 24) + 66051)",
      "INSERT INTO Workout_Set (ProfileId, Date, Set_Index, Reps, Field_Int_1, Field_Double_2, "
      "Field_Double_3) VALUES (2, 40000, 0, 140, 255 + 164 * 256, 1312, 164)",
  };
  for (const char* row : rows) ASSERT_TRUE(file->Exec(row)) << row;
  // A waist of 30 in and a hip of 40 in, typed before their unit was kept.
  std::string measurements = "x'";
  for (std::uint8_t b : Words({0, 0, 0, 0, 0, 0, FloatBits(30.0f), FloatBits(40.0f), 0, 0, 0}))
    measurements += {"0123456789ABCDEF"[b >> 4], "0123456789ABCDEF"[b & 15]};
  ASSERT_TRUE(file->Exec("INSERT INTO Health (ProfileId, Date, Body_Measurements) VALUES (2, 40000, " +
                         measurements + "')"));
  file->Close();
  const std::string path = folder_ + "/ZOLMDB.db";
  // The untouched copy lies outside the diary folder. It is taken once the file is closed, and
  // every round below starts from it again.
  const std::string pristine = home().Root() + "/pristine.db";
  std::filesystem::copy_file(path, pristine);

  ClearTrace();
  Open();
  ASSERT_EQ(kCurrentDiaryVersion, StoredVersion());
  ASSERT_EQ(240, QueryInt("SELECT Ascent FROM Workout WHERE ProfileId=2"));
  std::size_t steps = 0;
  const std::string trace = Trace();
  // Counts the steps that started, by their ")..." lines. The number is compared at the end with
  // the number of kills. TableRows then records the result of this run without interruption as the
  // reference.
  for (std::size_t at = trace.find("CZynDoc::CheckForUpdates("); at != std::string::npos;
       at = trace.find("CZynDoc::CheckForUpdates(", at + 1))
    if (trace.compare(trace.find(')', at), 4, ")...") == 0) ++steps;
  const std::vector<std::string> once = TableRows(db());
  ASSERT_TRUE(doc_->CloseDatabase());

  std::size_t killed = 0;
  // The loop has no fixed end. Round n kills the child after its nth written step, and the first
  // round that asks for more steps than there are lets the child exit normally, which stops the
  // loop.
  for (int step = 1;; ++step) {
    SCOPED_TRACE("killed at step " + std::to_string(step));
    std::filesystem::copy_file(pristine, path, std::filesystem::copy_options::overwrite_existing);
    // The parent has closed its diary by now. An SQLite connection must not be carried over a
    // fork, so both processes open their own.
    const pid_t child = ::fork();
    ASSERT_NE(-1, child);
    if (child == 0) {
      int reached = 0;
      // The hook is set in the child only, so the parent's open afterwards runs undisturbed.
      // SIGKILL cannot be caught: no destructor runs and nothing is rolled back by the program, so
      // the file is left as a sudden death would leave it.
      SetRestoreStepHookForTest([&](const char* moment) {
        if (std::string(moment) == "upgrade step written" && ++reached == step) ::kill(::getpid(), SIGKILL);
      });
      int version = 0;
      doc_->OpenDatabase(version);
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(child, ::waitpid(child, &status, 0));
    if (WIFEXITED(status)) break;  // past the last step
    // Any other signal would be a crash of the upgrade and not the planned kill.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    ++killed;
    ui().boxes.clear();
    Open();
    // An upgrade step that fails shows a message box, so an empty list means that the resumed
    // upgrade went through.
    EXPECT_TRUE(ui().boxes.empty());
    const std::vector<std::string> rows = TableRows(db());
    // The sizes are asserted first to keep the index below in range. The clock is pinned, so the
    // time stamps of both runs agree and whole rows can be compared.
    ASSERT_EQ(once.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(once[i], rows[i]);
    ASSERT_TRUE(doc_->CloseDatabase());
  }
  // Each step has to have passed its kill point once. If the hook were not called, the first child
  // would exit normally and the rounds above would prove nothing; this line would then see 0
  // kills.
  EXPECT_EQ(steps, killed);
}

TEST_F(UpgradeTest, MoveTypedNameToPredefId) {
  // At 3.73 the step that moves these rows is already past, so the open leaves them alone and the
  // calls below are what is tested.
  auto file = MakeFile(EDiaryLayout::Current, 0x349);
  SFixtureTypedName fixed;
  fixed.id = 25001;
  fixed.type = kTypeFavouriteFoods;
  fixed.name = "kept";
  ASSERT_TRUE(file->AddTypedName(fixed));
  // Same type as the row at the fixed Id but with another Id and name, so the name tells which of
  // the two was kept.
  SFixtureTypedName other = fixed;
  other.id = 10010;
  other.name = "other";
  ASSERT_TRUE(file->AddTypedName(other));
  SFixtureTypedName lone;
  lone.id = 10011;
  lone.type = kTypeDietPlan;
  lone.name = "plan";
  lone.blob = {1, 2, 3};
  ASSERT_TRUE(file->AddTypedName(lone));
  file->Close();
  Open();

  // Two rows, one already at the fixed Id: only the other goes.
  doc_->MoveTypedNameToPredefID(kTypeFavouriteFoods, 25001);
  EXPECT_EQ(1, QueryInt("SELECT COUNT(*) FROM Typed_Name WHERE Type=22"));
  EXPECT_EQ(1, QueryInt("SELECT COUNT(*) FROM Typed_Name WHERE Id=25001 AND Name='kept'"));

  // One row at another Id: it moves, with its contents.
  doc_->MoveTypedNameToPredefID(kTypeDietPlan, 25003);
  EXPECT_EQ(0, QueryInt("SELECT COUNT(*) FROM Typed_Name WHERE Id=10011"));
  EXPECT_EQ(1, QueryInt("SELECT COUNT(*) FROM Typed_Name WHERE Id=25003 AND Type=13 AND "
                        "Name='plan' AND (Name_Flags & 4) = 4"));
  EXPECT_EQ((std::vector<std::uint8_t>{1, 2, 3}),
            QueryBlob("SELECT Blob FROM Typed_Name WHERE Id=25003"));
}

struct SMeasurementCase {
  const char* locale;
  int prefUnits;
};

class UpgradeProfileMoveTest : public UpgradeTest,
                               public ::testing::WithParamInterface<SMeasurementCase> {};

// The registry key sets no PrefUnits, so the value in the new row has to come from the system
// locale: metric for de_DE and English for en_US. The locales have to be installed, or the test
// fails at once with a message.
TEST_P(UpgradeProfileMoveTest, Step300MovesRegistryProfilesIntoTheFile) {
  CSystemLocaleProvider locale(GetParam().locale);
  ASSERT_TRUE(locale.IsOpen()) << GetParam().locale << " is not generated";
  CLocaleProviderGuard guard(locale);
  // The key is made with a subkey, so its removal has to take a whole tree.
  HKEY profUis;
  ASSERT_EQ(0, RegCreateKey(HKEY_CURRENT_USER, "Software\\Quorvel\\ZOLM\\ProfUIS262\\Bars",
                            profUis));
  AddProfileKey("0012", "Ann", 17500);
  MakeFile(EDiaryLayout::Before311, std::nullopt)->Close();
  Open();

  HKEY gone;
  EXPECT_NE(0, RegOpenKey(HKEY_CURRENT_USER, "Software\\Quorvel\\ZOLM\\ProfUIS262", gone));
  EXPECT_EQ(1, QueryInt("SELECT COUNT(*) FROM Typed_Name_Local WHERE ProfileID=12 AND Id=25007 "
                        "AND Type=7 AND Name='Profile' AND Local='Ann'"));
  const std::vector<std::uint8_t> blob =
      QueryBlob("SELECT Blob FROM Typed_Name_Local WHERE ProfileID=12 AND Id=25007");
  SPROFILERECORD record;
  ASSERT_TRUE(record.Unpack(blob.data(), blob.size()));
  EXPECT_EQ(-1, record.Gender);
  // 17500 in the registry is in hundredths. The fields checked around it were never set and show
  // the defaults: -1 for the gender and 0 for year and weight.
  EXPECT_FLOAT_EQ(175.0f, record.Height);
  EXPECT_EQ(0, record.Year);
  EXPECT_FLOAT_EQ(0.0f, record.Weight);
  EXPECT_EQ(GetParam().prefUnits, record.PrefUnits);
  EXPECT_EQ(1, record.PrefFirstWeekday);
}

INSTANTIATE_TEST_SUITE_P(Locales, UpgradeProfileMoveTest,
                         ::testing::Values(SMeasurementCase{"de_DE.UTF-8", 1},
                                           SMeasurementCase{"en_US.UTF-8", 0}),
                         [](const auto& info) { return info.param.prefUnits ? "Metric" : "US"; });

// The diary already has a profile row for number 3, so the registry name must not replace it.
// Reaching the current version shows that the row found there is not treated as a failure of the
// step.
TEST_F(UpgradeTest, Step300KeepsAProfileRowTheFileHas) {
  AddProfileKey("0003", "New name", 18000);
  auto file = MakeFile(EDiaryLayout::Before311, std::nullopt);
  SFixtureTypedName row;
  row.id = 25007;
  row.type = kTypeProfile;
  row.name = "Profile";
  row.local = "Old name";
  ASSERT_TRUE(file->AddLocalTypedName(3, row));
  file->Close();
  Open();
  EXPECT_EQ(kCurrentDiaryVersion, StoredVersion());
  EXPECT_EQ(1, QueryInt("SELECT COUNT(*) FROM Typed_Name_Local WHERE ProfileID=3 AND "
                        "Local='Old name'"));
}

// A subkey that is not a number gives no row. "0005" has no name but does get a row, with an empty
// Local, so the count is 2 together with "0006", whose 60 letters are cut to 50.
TEST_F(UpgradeTest, Step300SkipsKeysThatAreNoProfile) {
  HKEY key;
  ASSERT_EQ(0, RegCreateKey(HKEY_CURRENT_USER, "Software\\Quorvel\\ZOLM\\Profiles\\Settings",
                            key));
  ASSERT_EQ(0, RegCreateKey(HKEY_CURRENT_USER, "Software\\Quorvel\\ZOLM\\Profiles\\0005",
                            key));  // no "Name"
  AddProfileKey("0006", std::string(60, 'x'), 16000);
  MakeFile(EDiaryLayout::Before311, std::nullopt)->Close();
  Open();
  EXPECT_EQ(kCurrentDiaryVersion, StoredVersion());
  EXPECT_EQ(2, QueryInt("SELECT COUNT(*) FROM Typed_Name_Local WHERE Type=7"));
  EXPECT_EQ(1, QueryInt("SELECT COUNT(*) FROM Typed_Name_Local WHERE ProfileID=5 AND Local=''"));
  EXPECT_EQ(50, QueryInt("SELECT LENGTH(Local) FROM Typed_Name_Local WHERE ProfileID=6"));
}

TEST_F(UpgradeTest, ProfileRecordDefaultsAndPacking) {
  // The locale would make metric the default. The registry holds 0 below, and the stored value has
  // to win over the default.
  CFixedLocaleProvider metric;
  metric.answers.measurement = EMeasurement::Metric;
  CLocaleProviderGuard guard(metric);
  HKEY key;
  ASSERT_EQ(0, RegCreateKey(HKEY_CURRENT_USER, "Software\\Quorvel\\ZOLM\\Profiles\\0001", key));
  HKEY zones;
  ASSERT_EQ(0, RegCreateKey(key, "TrainingZones", zones));
  ASSERT_EQ(0, RegSetDword(zones, "MaxHR", 190));
  HKEY section;
  ASSERT_EQ(0, RegCreateKey(key, "Profile", section));
  // Hundredths once more: 4294967295 / 100 is 42949672.95. Read as a signed number it would give
  // -0.01.
  ASSERT_EQ(0, RegSetDword(section, "Weight", 0xFFFFFFFF));  // read unsigned
  ASSERT_EQ(0, RegSetString(section, "Year", "1970"));       // wrong type: the default
  ASSERT_EQ(0, RegSetDword(section, "PrefUnits", 0));
  const SPROFILERECORD p = ReadProfileRecord(key);
  EXPECT_EQ(190, p.MaxHR);
  EXPECT_FLOAT_EQ(42949672.95f, p.Weight);
  EXPECT_EQ(0, p.Year);
  EXPECT_EQ(0, p.PrefUnits);
  const std::vector<std::uint8_t> bytes = p.Pack();
  ASSERT_EQ(kProfileRecordSize, bytes.size());
  // Pins the positions in the packed record: the first word is -1 and MaxHR fills bytes 16 to 19.
  // Profiles stored in diaries depend on this order.
  EXPECT_EQ(Words({0xFFFFFFFF}), std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 4));
  EXPECT_EQ(Words({190}), std::vector<std::uint8_t>(bytes.begin() + 16, bytes.begin() + 20));
  SPROFILERECORD back;
  // A record one byte short has to be refused. The full one must unpack and pack again to the same
  // bytes.
  EXPECT_FALSE(back.Unpack(bytes.data(), bytes.size() - 1));
  ASSERT_TRUE(back.Unpack(bytes.data(), bytes.size()));
  EXPECT_EQ(bytes, back.Pack());
}

// Gears of the 36-byte layout: o2 and o7 are dropped; o6 and o8 are the
// cache time and the cached usage.
std::vector<std::uint8_t> OldGear(std::uint32_t flags, std::uint32_t start, float base,
                                  std::uint32_t cacheTime = 0, float cached = 0.0f) {
  // Nine words. 0xAAAA0002 and 0xBBBB0007 mark the two that are dropped, so if either were carried
  // into the new seven-word form, the byte comparisons below would show it.
  return Words({flags, start, 0xAAAA0002, FloatBits(base), 500, 0x55, cacheTime, 0xBBBB0007,
                FloatBits(cached)});
}

class UpgradeGearTest : public UpgradeTest {
 protected:
  std::uint32_t start_ = 0;
  std::uint32_t cacheTime_ = 0;

  void SetUp() override {
    UpgradeTest::SetUp();
    // Both times are made here and not as constants because CTime works in local time. The start
    // lies before all workouts, and the cache time between those of MakeFile in May and those
    // added in June.
    start_ = static_cast<std::uint32_t>(CTime(2009, 4, 1, 0, 0, 0).GetTime());
    cacheTime_ = static_cast<std::uint32_t>(CTime(2009, 5, 15, 0, 0, 0).GetTime());
  }

  void AddGearFile(bool withProfilesKey) {
    if (withProfilesKey) AddProfileKey("0001", "Me", 17000);
    auto file = MakeFile(EDiaryLayout::Before311, std::nullopt);
    auto gear = [&](WORD id, std::vector<std::uint8_t> blob) {
      SFixtureTypedName row;
      row.id = id;
      row.type = kTypeGear;
      row.name = "gear " + std::to_string(id);
      row.blob = std::move(blob);
      ASSERT_TRUE(file->AddTypedName(row));
    };
    gear(kGearId, OldGear(0, start_, 100.0f));
    gear(4, OldGear(kGearTracksDuration, start_, 2.0f));
    // Already the seven words of the current layout. The step has to recognise it and leave it
    // alone.
    gear(5, Words({0, start_, FloatBits(1.0f), 0, 0, 0, 0}));
    // Named by no workout: its usage is what it had cached.
    gear(6, OldGear(0, start_, 10.0f, cacheTime_, 4.0f));
    auto workout = [&](CTime date, std::uint32_t seconds, double km,
                       std::array<std::optional<int>, 4> gears) {
      SFixtureWorkout w;
      w.date = date;
      w.durationSeconds = seconds;
      w.distance = km;
      w.gears = gears;
      ASSERT_TRUE(file->AddWorkout(w));
    };
    // Gear 3 gets 5 from this workout and 7 from the next, where it stands in two slots but counts
    // once. Gear 4 gets 1 h and 2 h, in different slots. The workouts of MakeFile name no gear and
    // add nothing.
    workout(CTime(2009, 6, 1, 9, 0, 0), 600, 5, {kGearId, 0, 0, 0});
    workout(CTime(2009, 6, 2, 9, 0, 0), 600, 7, {0, 0, kGearId, kGearId});
    workout(CTime(2009, 6, 3, 9, 0, 0), 3600, 0, {4, 0, 0, 0});
    workout(CTime(2009, 6, 4, 9, 0, 0), 7200, 0, {0, 4, 0, 0});
    file->Close();
  }
  // A blob that does not unpack fails the test with its size, yet the function still returns a
  // default record so that the remaining checks can report too.
  SGEARDATA Gear(WORD id) {
    const auto blob = QueryBlob("SELECT Blob FROM Typed_Name WHERE Id=" + std::to_string(id));
    SGEARDATA data;
    EXPECT_TRUE(data.Unpack(blob.data(), blob.size())) << "gear " << id << ": " << blob.size();
    return data;
  }
};

// 100 + 5 + 7 gives 112. The start moves to the pinned time together with this, since workouts
// already added to the base would be counted a second time if usage were still summed from the old
// start.
TEST_F(UpgradeGearTest, Step300AddsTheUsageSinceTheStartInTheBaseUnit) {
  AddGearFile(true);
  Open();
  const SGEARDATA distance = Gear(kGearId);
  EXPECT_FLOAT_EQ(112.0f, distance.BaseAmount);
  EXPECT_EQ(static_cast<std::uint32_t>(Now().GetTime()), distance.Start);
  EXPECT_EQ(0u, distance.CacheTime);
  EXPECT_FLOAT_EQ(0.0f, distance.CachedUsage);
  EXPECT_EQ(500, distance.Lifespan);
  // Hours, not seconds: 1 h + 2 h of workouts.
  EXPECT_FLOAT_EQ(5.0f, Gear(4).BaseAmount);
  EXPECT_TRUE(Gear(4).TracksDuration());
  // A gear of the current layout is not touched.
  EXPECT_EQ(Words({0, start_, FloatBits(1.0f), 0, 0, 0, 0}),
            QueryBlob("SELECT Blob FROM Typed_Name WHERE Id=5"));
  EXPECT_EQ(1000000000, QueryInt("SELECT Last_Modified FROM Typed_Name WHERE Id=5"));
  // The cache is folded into the base amount and cleared.
  const SGEARDATA cached = Gear(6);
  EXPECT_FLOAT_EQ(14.0f, cached.BaseAmount);
  EXPECT_EQ(static_cast<std::uint32_t>(Now().GetTime()), cached.Start);
  EXPECT_EQ(0u, cached.CacheTime);
  EXPECT_FLOAT_EQ(0.0f, cached.CachedUsage);
}

TEST_F(UpgradeGearTest, WithoutAProfileOnlyTheLayoutChanges) {
  // With no current profile and no "Profiles" key, no usage is added. The 36-byte blobs shrink to
  // the new layout while start, base and cache keep their values, so gear 4 stays at 2 instead of
  // 5.
  g_currentProfile.Id = -1;
  AddGearFile(false);  // no "Profiles" key: the gear part still runs
  Open();
  EXPECT_EQ(Words({0, start_, FloatBits(100.0f), 500, 0x55, 0, FloatBits(0.0f)}),
            QueryBlob("SELECT Blob FROM Typed_Name WHERE Id=3"));
  EXPECT_FLOAT_EQ(2.0f, Gear(4).BaseAmount);
  EXPECT_EQ(Words({0, start_, FloatBits(10.0f), 500, 0x55, cacheTime_, FloatBits(4.0f)}),
            QueryBlob("SELECT Blob FROM Typed_Name WHERE Id=6"));
}

TEST_F(UpgradeTest, Step304ClearsNullGearIds) {
  // At 3.0 the first step to run is 3.4, and the first workout of MakeFile supplies the NULL ids.
  MakeFile(EDiaryLayout::Before311, 0x300)->Close();
  Open();
  EXPECT_EQ(0, QueryInt("SELECT COUNT(*) FROM Workout WHERE Gear_ID_1 IS NULL OR Gear_ID_2 IS "
                        "NULL OR Gear_ID_3 IS NULL OR Gear_ID_4 IS NULL"));
}

TEST_F(UpgradeTest, Step311KeepsTemplatesOfAConvertedNewFile) {
  // No old file is made here, so the open creates a new diary and calls the hook to fill it. The
  // row arrives with Template 1, and the upgrade must not set it back to 0. The hook returns 1 for
  // success.
  SetConvertDatabaseHook([](CZynDoc& doc, int&) {
    const std::string sql = "INSERT INTO Workout (ProfileId, Date, Workout_Data, Template) VALUES "
                            "(1, " + OleDateText(Workout1()) + ", 1048592, 1)";
    return sqlite3_exec(doc.m_Database.GetHandle(), sql.c_str(), nullptr, nullptr, nullptr) ==
                   SQLITE_OK
               ? 1
               : 0;
  });
  Open();
  EXPECT_EQ(kCurrentDiaryVersion, StoredVersion());
  EXPECT_EQ(1, QueryInt("SELECT Template FROM Workout WHERE Workout_Data=1048592"));
}

TEST_F(UpgradeTest, Steps320And322CopyFoodGroupsFromTheFoodTable) {
  auto file = MakeFile(EDiaryLayout::From311To349, 0x313);
  const auto butter = PackedItem(tinyfood::kButter, 0);
  const auto custom = PackedItem(-5, 9);
  SFixtureTypedName dish;
  dish.id = 10020;
  dish.type = kTypeDish;
  dish.nameFlags = 0x24;
  dish.name = "dish";
  // The custom item stands before the butter, so the step has to find the end of one packed item
  // to reach the next, and leave the first as it is.
  dish.blob = DishBlob(2, {custom, butter});
  ASSERT_TRUE(file->AddTypedName(dish));
  SFixtureTypedName shortDish = dish;
  shortDish.id = 10021;
  shortDish.blob = DishBlob(3, {butter, butter});  // claims one item more
  ASSERT_TRUE(file->AddTypedName(shortDish));
  file->Close();
  ClearTrace();
  Open();

  EXPECT_EQ(6, QueryInt("SELECT Food_Grp FROM Meal_Item WHERE Item_Index=0"));
  EXPECT_EQ(9, QueryInt("SELECT Food_Grp FROM Meal_Item WHERE Item_Index=1"));

  std::vector<std::uint8_t> expected = dish.blob;
  // 4 bytes of count, then the whole custom item, then byte 30 of the butter item, its food group.
  // Only this byte may change, from 0 to 6.
  expected[4 + custom.size() + 30] = 6;
  EXPECT_EQ(expected, QueryBlob("SELECT Blob FROM Typed_Name WHERE Id=10020"));
  EXPECT_EQ(static_cast<std::uint32_t>(Now().GetTime()),
            QueryInt("SELECT Last_Modified FROM Typed_Name WHERE Id=10020"));
  // The dish that claims three items and holds two stays as it was, old time stamp included. The
  // mismatch is written to the trace.
  EXPECT_EQ(shortDish.blob, QueryBlob("SELECT Blob FROM Typed_Name WHERE Id=10021"));
  EXPECT_EQ(1000000000, QueryInt("SELECT Last_Modified FROM Typed_Name WHERE Id=10021"));
  EXPECT_NE(std::string::npos, Trace().find("dish 10021 holds 2 of 3 items"));

  // One wait window serves the whole upgrade and has to be closed again by the end of it.
  ASSERT_EQ(1u, ui().waitWindows.size());
  EXPECT_EQ("Please wait...", ui().waitWindows[0].line1);
  EXPECT_FALSE(ui().waitWindows[0].open);
}

TEST_F(UpgradeTest, Step321RemovesFoodFilters) {
  auto file = MakeFile(EDiaryLayout::From311To349, 0x313);
  SFixtureTypedName filter;
  filter.id = 25008;
  filter.type = kTypeFoodFilter;
  // The filter is stored once in the shared table and once for each of two profiles, as the step
  // has to clear every profile and not just the current one.
  ASSERT_TRUE(file->AddTypedName(filter));
  ASSERT_TRUE(file->AddLocalTypedName(1, filter));
  ASSERT_TRUE(file->AddLocalTypedName(2, filter));
  file->Close();
  Open();
  EXPECT_EQ(0, QueryInt("SELECT COUNT(*) FROM Typed_Name WHERE Type=23"));
  EXPECT_EQ(0, QueryInt("SELECT COUNT(*) FROM Typed_Name_Local WHERE Type=23"));
}

// ---------------------------------------------------------------------------
// A step that fails is rolled back and not recorded as done.

TEST_F(UpgradeTest, FailedStepKeepsTheLastCompletedVersionAndRunsAgain) {
  MakeFile(EDiaryLayout::Before311, 0x304)->Close();
  // At 3.4 the next step is 3.11, the one that adds a column to Workout, so the refusal hits the
  // first step that runs.
  RefuseOnOpen({SQLITE_ALTER_TABLE, "Workout"});
  ui().QueueAnswer(IDOK);
  ClearTrace();
  int version = 0;
  // The open still succeeds although the upgrade failed: the diary stays usable in its old shape,
  // with the last completed version.
  EXPECT_EQ(1, doc_->OpenDatabase(version));
  EXPECT_EQ(0x304, StoredVersion());
  EXPECT_EQ(19, TableColumnCount(db(), "Meal"));  // 3.50 did not run
  EXPECT_NE(std::string::npos, Trace().find("CZynDoc::CheckForUpdates(3.11) failed\r\n"));
  ASSERT_EQ(1u, ui().boxes.size());
  EXPECT_EQ(LoadResString(IDS_ERR_UPGRADE_DB), ui().boxes[0].text);
  // The mask keeps the icon bits of the message box flags and drops the buttons.
  EXPECT_EQ(MB_ICONHAND, ui().boxes[0].flags & 0xF0);

  SetDiaryOpenedHookForTest(nullptr);
  Reopen();
  EXPECT_EQ(kCurrentDiaryVersion, StoredVersion());
  EXPECT_EQ(42, TableColumnCount(db(), "Workout"));
  CWorkout w;
  EXPECT_TRUE(doc_->m_WorkoutRS.FindFirstWorkout(w));
  doc_->m_WorkoutRS.Close();
  // Still the one box from the first open, so the second upgrade showed no error.
  EXPECT_EQ(1u, ui().boxes.size());
}

TEST_F(UpgradeTest, FailedStepIsRolledBackWhole) {
  MakeFile(EDiaryLayout::From311To349, 0x313)->Close();
  RefuseOnOpen({SQLITE_ALTER_TABLE, "Workout_Set"});
  ui().QueueAnswer(IDOK);
  Open();
  // The eight ALTERs of Meal ran before the refused one and are undone.
  EXPECT_EQ(19, TableColumnCount(db(), "Meal"));
  EXPECT_EQ(26, TableColumnCount(db(), "Workout_Set"));
  // 0x316 is 3.22, the last step before the refused 3.50. Steps 3.20 to 3.22 were completed and
  // stay recorded; only the failing one is undone.
  EXPECT_EQ(0x316, StoredVersion());
}

TEST_F(UpgradeTest, FirstStepFailingOnAFileWithoutRowStoresTheVersionFound) {
  MakeFile(EDiaryLayout::Before311, std::nullopt)->Close();
  // On a file without a version row the first step is 2.10, which resets the handheld fields of
  // Meal with an UPDATE.
  RefuseOnOpen({SQLITE_UPDATE, "Meal"});
  ui().QueueAnswer(IDOK);
  Open();
  // The file now has a version row of its own, with the version the upgrade started from, even
  // though no step was completed.
  EXPECT_EQ(256, StoredVersion());
  EXPECT_EQ(41, TableColumnCount(db(), "Workout"));

  // By the next start the program has recorded its own version.
  SetDiaryOpenedHookForTest(nullptr);
  // 841 is 0x349, or 3.73. If the next start still went by the program version, it would skip
  // every step up to 3.50 and Workout would keep its 41 columns. The stored 256 has to decide
  // instead.
  SetPreviousProgramVersion(841);
  Reopen();
  EXPECT_EQ(kCurrentDiaryVersion, StoredVersion());
  EXPECT_EQ(42, TableColumnCount(db(), "Workout"));
  EXPECT_EQ(0, QueryInt("SELECT COUNT(*) FROM Meal WHERE Palm_Rec_Attrib<>8"));
}

}  // namespace
