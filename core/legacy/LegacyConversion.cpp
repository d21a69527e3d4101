// The one-time conversion of the legacy database into a just-created diary
// file: find it, repair old layouts, copy every row in one transaction, and
// tell the user how many rows could not be copied. The legacy file is never
// changed beyond the repairs, nor deleted.
#include "core/legacy/LegacyConversion.h"

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "core/system/AppFolders.h"
#include "core/legacy/LegacyRecordsets.h"
#include "core/legacy/LegacySettings.h"
#include "core/db/RecordInserts.h"
#include "core/system/TraceLog.h"
#include "core/records/Workout.h"
#include "core/db/ZynDatabase.h"
#include "core/doc/ZynDoc.h"
#include "platform/Folders.h"
#include "platform/OleDateTime.h"
#include "platform/UiService.h"
#include "resources/Resource.h"
#include "resources/StringTable.h"

namespace {

const char kLegacyFileName[] = "zolmdb.mdb";
const char kConvertLabel[] = "ODBC_ConvertDatabase";
constexpr int kNewTablesWaitMs = 5000;

std::function<void(int)> g_wait;

void Wait(int milliseconds) {
  if (g_wait)
    g_wait(milliseconds);
  else
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

// Error codes of message 2101.
enum : int {
  kErrorOpen = 1001,
  kErrorWorkouts = 1002,
  kErrorMeals = 1003,
  kErrorTypedNamesLocal = 1004,
  kErrorOpenRecordset = 1006,
};

void ShowUnexpectedError(int code) {
  char text[1024];
  std::snprintf(text, sizeof text, LoadResString(IDS_ERR_DB_UNEXPECTED).c_str(), code);
  Ui().MessageBox(text, "", MB_OK | MB_ICONHAND, nullptr);
}

// A driver's message could quote the password; traces never show it.
std::string Scrub(std::string text, const std::string& password) {
  if (password.empty()) return text;
  for (std::size_t at = text.find(password); at != std::string::npos;
       at = text.find(password, at + 3))
    text.replace(at, password.size(), "***");
  return text;
}

bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char a = text[i], b = prefix[i];
    if (a >= 'A' && a <= 'Z') a = static_cast<char>(a - 'A' + 'a');
    if (b >= 'A' && b <= 'Z') b = static_cast<char>(b - 'A' + 'a');
    if (a != b) return false;
  }
  return true;
}

double OleDate(const CTime& t) { return static_cast<double>(COleDateTime(t)); }
unsigned U(std::int16_t v) { return static_cast<unsigned>(static_cast<int>(v)); }
unsigned U16(std::int16_t v) { return static_cast<std::uint16_t>(v); }
unsigned U32(LONG v) { return static_cast<std::uint32_t>(v); }

// The legacy empty marker (one byte 0xFF) goes back to an empty array.
void AddBlob(CZynDatabase& database, const std::vector<BYTE>& bytes) {
  if (bytes.size() == 1 && bytes[0] == 0xFF)
    database.AddBlobParameter(nullptr, 0);
  else
    database.AddBlobParameter(bytes.data(), bytes.size());
}

const char kMealInsert[] =
    "INSERT INTO Meal (ProfileID,Date,Meal_Name,Meal_Item_Count,Type,Starch,Protein,Fruit,"
    "Vegetable,Dairy,Fats,Water,Other,Extra,Notes,Nutrients,Palm_Rec_ID,Palm_Rec_Attrib,"
    "Last_Modified) VALUES (%u,%f,?,%d,%d,%f,%f,%f,%f,%f,%f,%f,%f,%f,?,?,%d,%d,%u)";

const char kWorkoutSetInsert[] =
    "INSERT INTO Workout_Set (ProfileID,Date,Set_Index,Id,Field_Int_2,Sets,Reps,Field_Int_1,"
    "Weight,Field_Double_1,Field_Double_2,Field_Double_3,Field_Double_4,Weight_Unit,Duration,"
    "Recovery,Notes,Palm_Rec_ID,Palm_Rec_Attrib,Last_Modified) VALUES (%d,%f,%d,%u,%u,%u,%u,%u,"
    "%f,%f,%f,%f,%f,%d,%u,%u,?,%d,%d,%u)";

const char kTypedNameInsert[] =
    "INSERT INTO %s (Id,Type,Name,Name_Flags,Name_Data,Name_Data_Ex,Notes,Local,Blob,"
    "Palm_Rec_ID,Palm_Rec_Attrib,Last_Modified) VALUES (%u,%u,?,%d,%d,%d,?,?,?,%d,%d,%u)";

const char kTypedNameLocalInsert[] =
    "INSERT INTO Typed_Name_Local (ProfileID,Id,Type,Name,Name_Flags,Name_Data,Name_Data_Ex,"
    "Notes,Local,Blob,Palm_Rec_ID,Palm_Rec_Attrib,Last_Modified) VALUES (%u,%u,%u,?,%d,%d,%d,?,"
    "?,?,%d,%d,%u)";

BOOL AddTypedNameRow(CZynDatabase& database, const char* table, const char* label,
                     const SLegacyTypedNameFields& r, const std::int16_t* profileId) {
  char sql[kStatementSize];
  int length;
  if (profileId)
    length = FormatStatement(sql, kTypedNameLocalInsert, U(*profileId), U16(r.m_Id), U16(r.m_Type),
                             int{r.m_Name_Flags}, int{r.m_Name_Data}, int{r.m_Name_Data_Ex},
                             int{r.m_Palm_Rec_Id}, int{r.m_Palm_Rec_Attrib}, U32(r.m_Last_Modified));
  else
    length = FormatStatement(sql, kTypedNameInsert, table, U16(r.m_Id), U16(r.m_Type),
                             int{r.m_Name_Flags}, int{r.m_Name_Data}, int{r.m_Name_Data_Ex},
                             int{r.m_Palm_Rec_Id}, int{r.m_Palm_Rec_Attrib}, U32(r.m_Last_Modified));
  if (length < 0) return FALSE;
  database.AddTextParameter(r.m_Name, kSqlTypeName);
  database.AddTextParameter(r.m_Notes);
  database.AddTextParameter(r.m_Local);
  AddBlob(database, r.m_Blob);
  return database.ExecuteSQL(label, sql);
}

}  // namespace

void SetLegacyWaitForTest(std::function<void(int)> wait) { g_wait = std::move(wait); }

namespace {
int g_callerReports = 0;
}  // namespace

CConversionFailureReportedByCaller::CConversionFailureReportedByCaller() { ++g_callerReports; }
CConversionFailureReportedByCaller::~CConversionFailureReportedByCaller() { --g_callerReports; }
bool ConversionFailureReportedByCaller() { return g_callerReports > 0; }

// ---- repairs ---------------------------------------------------------------------

BOOL LegacyDbExecute(COdbcConnection& database, const char* sql) {
  COdbcError error;
  if (database.Execute(sql, &error)) return 1;
  g_traceLog.Trace("LegacyDbExecute(%s): %s %s\r\n", sql, error.message.c_str(),
                   error.StateText().c_str());
  return 0;
}

void LegacyAddPalmColumns(COdbcConnection& database) {
  static const char* const tables[] = {"Health", "Workout", "Workout_Set", "Typed_Name"};
  char sql[256];
  for (const char* table : tables) {
    std::snprintf(sql, sizeof sql, "ALTER TABLE %s ADD COLUMN Palm_Rec_Id INTEGER", table);
    if (!LegacyDbExecute(database, sql)) continue;
    std::snprintf(sql, sizeof sql, "ALTER TABLE %s ADD COLUMN Palm_Rec_Attrib INTEGER", table);
    LegacyDbExecute(database, sql);
    std::snprintf(sql, sizeof sql, "UPDATE %s SET Palm_Rec_Id = 0, Palm_Rec_Attrib = 0", table);
    LegacyDbExecute(database, sql);
  }
}

void LegacyAddColumns(COdbcConnection& database) {
  if (LegacyDbExecute(database, "ALTER TABLE Health ADD COLUMN Health_Data INTEGER")) {
    static const char* const health[] = {
        "ALTER TABLE Health ADD COLUMN Activity_Level SMALLINT",
        "ALTER TABLE Health ADD COLUMN Polar_OwnIndex SMALLINT",
        "ALTER TABLE Health ADD COLUMN Field_Double_3 DOUBLE",
        "ALTER TABLE Health ADD COLUMN Field_Double_4 DOUBLE",
        "ALTER TABLE Health ADD COLUMN Field_Int_3 INTEGER",
        "ALTER TABLE Health ADD COLUMN Field_Int_4 INTEGER",
        "ALTER TABLE Health ADD COLUMN Blood_Markers LONGBINARY",
        "ALTER TABLE Health ADD COLUMN Body_Measurements LONGBINARY",
        ("UPDATE Health SET Health_Data=0,Activity_Level=-1,Polar_OwnIndex=0,Field_Int_3=0,"
         "Field_Int_4=0,Field_Double_3=0,Field_Double_4=0"),
    };
    for (const char* sql : health) LegacyDbExecute(database, sql);
  }
  if (LegacyDbExecute(database, "ALTER TABLE Workout ADD COLUMN Ascent SMALLINT")) {
    static const char* const workout[] = {
        "ALTER TABLE Workout ADD COLUMN Field_Double_3 DOUBLE",
        "ALTER TABLE Workout ADD COLUMN Field_Double_4 DOUBLE",
        "ALTER TABLE Workout ADD COLUMN Field_Int_3 INTEGER",
        "ALTER TABLE Workout ADD COLUMN Field_Int_4 INTEGER",
        "UPDATE Workout SET Ascent = Field_Int_2",
        ("UPDATE Workout SET Field_Int_2=0,Field_Int_3=0,Field_Int_4=0,Field_Double_3=0,"
         "Field_Double_4=0"),
    };
    for (const char* sql : workout) LegacyDbExecute(database, sql);
  }
  LegacyDbExecute(database, "ALTER TABLE Typed_Name ADD COLUMN Blob LONGBINARY");
  LegacyDbExecute(database, "ALTER TABLE Typed_Name ADD COLUMN Local MEMO");
  LegacyDbExecute(database, "ALTER TABLE Custom_Food ADD COLUMN Local MEMO");
}

void LegacyAddGearColumns(COdbcConnection& database) {
  if (!LegacyDbExecute(database, "ALTER TABLE Workout ADD COLUMN Gear_ID_1 SMALLINT")) return;
  LegacyDbExecute(database, "ALTER TABLE Workout ADD COLUMN Gear_ID_2 SMALLINT");
  LegacyDbExecute(database, "ALTER TABLE Workout ADD COLUMN Gear_ID_3 SMALLINT");
  LegacyDbExecute(database, "ALTER TABLE Workout ADD COLUMN Gear_ID_4 SMALLINT");
  LegacyDbExecute(database, "UPDATE Workout SET Gear_ID_1=0, Gear_ID_2=0, Gear_ID_3=0, Gear_ID_4=0");
}

void LegacyCreateMealTables(COdbcConnection& database) {
  LegacyDbExecute(database, "ALTER TABLE Typed_Name ADD COLUMN [Local] MEMO");
  LegacyDbExecute(database, "ALTER TABLE Typed_Name ADD COLUMN [Blob] LONGBINARY");
  // On the oldest files LegacyAddColumns has added Blob already, so the ADD
  // above fails; the nutrients are moved whenever the old column is there.
  std::vector<std::string> missing;
  if (database.FindMissingColumns("Typed_Name", {"Food_Nutrients"}, missing) && missing.empty() &&
      LegacyDbExecute(database, "UPDATE Typed_Name Set [Blob] = [Food_Nutrients]"))
    LegacyDbExecute(database, "ALTER TABLE Typed_Name DROP COLUMN [Food_Nutrients]");
  LegacyDbExecute(database,
                  "CREATE TABLE Meal ([ProfileID] SMALLINT, [Date] DATETIME, [Meal_Name] TEXT, "
                  "[Meal_Item_Count] SMALLINT, [Type] SMALLINT, [Starch] DOUBLE, [Protein] DOUBLE, "
                  "[Fruit] DOUBLE, [Vegetable] DOUBLE, [Dairy] DOUBLE, [Fats] DOUBLE, [Water] DOUBLE, "
                  "[Other] DOUBLE, [Extra] DOUBLE, [Notes] MEMO, [Nutrients] LONGBINARY, "
                  "[Last_Modified] INTEGER, [Palm_Rec_Id] INTEGER, [Palm_Rec_Attrib] INTEGER)");
  LegacyDbExecute(database,
                  "CREATE TABLE Meal_Item ([ProfileID] SMALLINT, [Date] DATETIME, [Index] SMALLINT, "
                  "[DBN_No] INTEGER, [Serv_Qty] DOUBLE, [Serv_Unit] SMALLINT, [Food_Grp_Serv] DOUBLE, "
                  "[Calories] SMALLINT, [Food_Grp] BYTE, [Cals_From_Carbs] SMALLINT, "
                  "[Cals_From_Prot] SMALLINT, [Cals_From_Fat] SMALLINT, [Nutrients] LONGBINARY, "
                  "[Last_Modified] INTEGER, [Palm_Rec_Id] INTEGER, [Palm_Rec_Attrib] INTEGER)");
  LegacyDbExecute(database,
                  "CREATE TABLE Custom_Food ([Id] SMALLINT, [In_Use] BYTE, [Name] TEXT, [Type] SMALLINT, "
                  "[Name_Flags] INTEGER, [Name_Data] INTEGER, [Name_Data_Ex] INTEGER, [Notes] MEMO, "
                  "[Local] MEMO, [Blob] LONGBINARY, [Last_Modified] INTEGER, [Palm_Rec_Id] INTEGER, "
                  "[Palm_Rec_Attrib] INTEGER)");
}

void LegacyCreateTypedNameLocal(COdbcConnection& database) {
  LegacyDbExecute(database,
                  "CREATE TABLE Typed_Name_Local ([ProfileID] SMALLINT, [Id] SMALLINT, [In_Use] BYTE, "
                  "[Name] TEXT(50), [Type] SMALLINT, [Name_Flags] INTEGER, [Name_Data] INTEGER, "
                  "[Name_Data_Ex] INTEGER, [Notes] MEMO, [Local] MEMO, [Blob] LONGBINARY, "
                  "[Last_Modified] INTEGER, [Palm_Rec_Id] INTEGER, [Palm_Rec_Attrib] INTEGER)");
}

int LegacyTestOpen(CLegacyRecordset& recordset, const char* expectedState, int& matched) {
  matched = 0;
  try {
    COdbcError error;
    if (recordset.Open(&error)) return 1;
    const std::string state = error.StateText();
    g_traceLog.Trace("LegacyTestOpen(%s): %s\r\n", recordset.GetDefaultSQL().c_str(), state.c_str());
    if (StartsWithNoCase(state, expectedState)) {
      matched = 1;
      return 1;
    }
    return 0;
  } catch (const std::exception& e) {
    g_traceLog.Trace("LegacyTestOpen(%s): %s\r\n", recordset.GetDefaultSQL().c_str(), e.what());
    Ui().MessageBox(LoadResString(IDS_ERR_DB_SYSTEM), "", MB_OK | MB_ICONHAND, nullptr);
    return 0;
  }
}

long CountLegacyRows(COdbcConnection& database, const char* table) {
  COdbcReader reader;
  if (!reader.OpenQuery(database, "SELECT COUNT(*) FROM \"" + std::string(table) + "\"") ||
      !reader.Fetch() || reader.ColumnCount() < 1)
    return -1;
  const COdbcValue& value = reader.Value(0);
  if (value.kind == COdbcValue::Integer) return static_cast<long>(value.integer);
  if (value.kind == COdbcValue::Real) return static_cast<long>(value.real);
  if (value.kind == COdbcValue::Text) return std::strtol(value.bytes.c_str(), nullptr, 10);
  return -1;
}

// ---- the document's side ---------------------------------------------------------

std::string CZynDoc::GetLegacyDatabasePath() const {
  std::string folder;
  if (!::GetDataFolder(folder)) return {};
  return JoinPath(folder, kLegacyFileName);
}

int CZynDoc::FindLegacyDatabase() {
  std::string folder;
  if (!::GetDataFolder(folder)) return errno ? errno : ENOENT;
  std::error_code ec;
  if (!std::filesystem::exists(JoinPath(folder, kLegacyFileName), ec)) return -1;
  if (!IsOdbcDataSourceDefined(ReadLegacySettings().dataSource)) return -1;
  return 0;
}

int CZynDoc::ConvertLegacyDatabase(int& version) {
  if (FindLegacyDatabase() != 0) return 0;
  Ui().CloseSplash();
  const int dialog =
      Ui().OpenWaitWindow("Checking Database", "Updating database...", "This may take a few seconds.");

  const SLegacySettings settings = ReadLegacySettings();
  const std::string connect = BuildLegacyConnectString(settings);
  g_traceLog.Trace("Database.OpenEx(%s)... ", MaskConnectStringPassword(connect).c_str());
  COdbcConnection database;
  COdbcError error;
  if (!database.Connect(connect, &error)) {
    g_traceLog.Trace("Error: %s %s\n", Scrub(error.message, settings.password).c_str(),
                     error.StateText().c_str());
    ShowUnexpectedError(kErrorOpen);
    Ui().CloseWaitWindow(dialog);
    return kConversionFailed;
  }
  g_traceLog.Trace("done\r\n");
  g_traceLog.Trace("Database string is \"%s\"\r\n",
                   Scrub(MaskConnectStringPassword(database.GetConnectString()), settings.password)
                       .c_str());

  CODBC_Workout workouts(database);
  CODBC_Workout_Set workoutSets(database);
  CODBC_Meal meals(database);
  CODBC_Meal_Item mealItems(database);
  CODBC_Health health(database);
  CODBC_Typed_Name typedNames(database);
  CODBC_Typed_Name_Local typedNamesLocal(database);
  CODBC_Custom_Food customFoods(database);

  // Schema tests; the repairs bring older layouts up to the last one.
  struct STest {
    CLegacyRecordset& recordset;
    const char* state;
    int code;
  };
  const STest tests[] = {{workouts, "State:07001,Native:-3010", kErrorWorkouts},
                         {meals, "State:S0002,Native:-1305", kErrorMeals},
                         {typedNamesLocal, "State:S0002,Native:-1305", kErrorTypedNamesLocal}};
  bool created = false;
  for (const STest& test : tests) {
    int matched = 0;
    if (!LegacyTestOpen(test.recordset, test.state, matched)) {
      ShowUnexpectedError(test.code);
      Ui().CloseWaitWindow(dialog);
      return kConversionFailed;
    }
    if (!matched) continue;
    if (&test.recordset == &workouts) {
      LegacyAddPalmColumns(database);
      LegacyAddColumns(database);
      LegacyAddGearColumns(database);
    } else if (&test.recordset == &meals) {
      LegacyCreateMealTables(database);
      created = true;
    } else {
      LegacyCreateTypedNameLocal(database);
      created = true;
    }
  }
  if (created) {
    CWaitCursorGuard waitCursor;
    Wait(kNewTablesWaitMs);
  }

  // Rows left behind: failed inserts, values cut or unreadable, and the rows
  // of a table that could not be read.
  long notCopied = 0;
  g_traceLog.Trace("Opening record sets...");
  CLegacyRecordset* const openOrder[] = {&workouts, &workoutSets, &meals,           &mealItems,
                                         &health,   &typedNames,  &typedNamesLocal, &customFoods};
  for (CLegacyRecordset* recordset : openOrder) {
    if (recordset->IsOpen()) continue;
    COdbcError openError;
    bool opened = false;
    try {
      opened = recordset->Open(&openError);
      if (!opened)
        g_traceLog.Trace("Error: %s %s\n", Scrub(openError.message, settings.password).c_str(),
                         openError.StateText().c_str());
    } catch (const std::exception& e) {
      g_traceLog.Trace("Error: %s\n", e.what());
    }
    if (opened) continue;
    g_traceLog.Trace("*** Unexpected error %d ***\r\n", kErrorOpenRecordset);
    const std::string table = recordset->GetTableName();
    const long rows = CountLegacyRows(database, table.c_str());
    if (rows < 0)
      g_traceLog.Trace("ODBC_ConvertDatabase: the rows of %s could not be counted\r\n", table.c_str());
    else
      notCopied += rows;
  }

  CWaitCursorGuard waitCursor;
  if (!m_Database.ExecuteSQL(kConvertLabel, "BEGIN TRANSACTION")) {
    Ui().CloseWaitWindow(dialog);
    return kConversionFailed;
  }
  auto copy = [&](CLegacyRecordset& recordset, auto&& add) {
    if (!recordset.IsOpen()) return;
    while (!recordset.IsEOF()) {
      const bool problems = !recordset.GetRowProblems().empty();
      if (problems) {
        std::string columns;
        for (const std::string& c : recordset.GetRowProblems()) columns += " " + c;
        g_traceLog.Trace("ODBC_ConvertDatabase: %s row %d cut or unreadable:%s\r\n",
                         recordset.GetTableName().c_str(), recordset.GetRowsRead(), columns.c_str());
      }
      if (!add() || problems) ++notCopied;
      recordset.MoveNext();
    }
    if (recordset.FetchFailed()) {
      // The walk ended early: the rows not reached are left behind.
      g_traceLog.Trace("Error: %s %s\n", Scrub(recordset.LastError().message, settings.password).c_str(),
                       recordset.LastError().StateText().c_str());
      // At least the row that failed; all that followed it when they can be
      // counted.
      const long rows = CountLegacyRows(database, recordset.GetTableName().c_str());
      if (rows < 0)
        g_traceLog.Trace("ODBC_ConvertDatabase: the rows of %s could not be counted\r\n",
                         recordset.GetTableName().c_str());
      notCopied += rows > recordset.GetRowsRead() ? rows - recordset.GetRowsRead() : 1;
    }
  };
  copy(meals, [&] { return ODBC_Add(meals); });
  copy(mealItems, [&] { return ODBC_Add(mealItems); });
  copy(workouts, [&] { return ODBC_Add(workouts); });
  copy(workoutSets, [&] { return ODBC_Add(workoutSets); });
  copy(health, [&] { return ODBC_Add(health); });
  copy(typedNames, [&] {
    if (typedNames.m_Id == static_cast<std::int16_t>(kConfigRowId))
      version = static_cast<int>(typedNames.m_Name_Data);
    return ODBC_Add(typedNames);
  });
  copy(typedNamesLocal, [&] { return ODBC_Add(typedNamesLocal); });
  copy(customFoods, [&] { return ODBC_Add(customFoods); });

  if (!m_Database.ExecuteSQL(kConvertLabel, "COMMIT")) {
    // Nothing was kept; the open asks whether to start without it.
    m_Database.ExecuteSQL(kConvertLabel, "ROLLBACK");
    for (CLegacyRecordset* recordset : openOrder) recordset->Close();
    Ui().CloseWaitWindow(dialog);
    return kConversionFailed;
  }
  for (CLegacyRecordset* recordset : openOrder) recordset->Close();
  g_traceLog.Trace("done\r\n");
  Ui().CloseWaitWindow(dialog);
  if (notCopied > 0) {
    g_traceLog.Trace("ODBC_ConvertDatabase: %ld rows not copied\r\n", notCopied);
    char text[4096];
    std::snprintf(text, sizeof text, LoadResString(IDS_ERR_ROWS_NOT_CONVERTED).c_str(),
                  static_cast<int>(notCopied), GetLegacyDatabasePath().c_str());
    Ui().MessageBox(text, "", MB_OK | MB_ICONEXCLAMATION, nullptr);
  }
  return 1;
}

// ---- one row each ----------------------------------------------------------------

BOOL CZynDoc::ODBC_Add(CODBC_Meal& r) {
  char sql[kStatementSize];
  if (FormatStatement(sql, kMealInsert, U(r.m_ProfileID), OleDate(r.m_Date), int{r.m_Meal_Item_Count},
                      int{r.m_Type}, r.m_Starch, r.m_Protein, r.m_Fruit, r.m_Vegetable, r.m_Dairy,
                      r.m_Fats, r.m_Water, r.m_Other, r.m_Extra, int{r.m_Palm_Rec_Id},
                      int{r.m_Palm_Rec_Attrib}, U32(r.m_Last_Modified)) < 0)
    return FALSE;
  m_Database.AddTextParameter(r.m_Meal_Name);
  m_Database.AddTextParameter(r.m_Notes);
  AddBlob(m_Database, r.m_Nutrients);
  return m_Database.ExecuteSQL("CZynDoc::ODBC_Add(CODBC_Meal& Meal)", sql);
}

BOOL CZynDoc::ODBC_Add(CODBC_Meal_Item& r) {
  char sql[kStatementSize];
  if (FormatStatement(sql, kMealItemInsert, U(r.m_ProfileID), OleDate(r.m_Date), int{r.m_Index},
                      int{r.m_DBN_No}, r.m_Serv_Qty, int{r.m_Serv_Unit}, r.m_Food_Grp_Serv,
                      int{r.m_Calories}, int{r.m_Food_Grp}, int{r.m_Cals_From_Carbs},
                      int{r.m_Cals_From_Prot}, int{r.m_Cals_From_Fat}, int{r.m_Palm_Rec_Id},
                      int{r.m_Palm_Rec_Attrib}, U32(r.m_Last_Modified)) < 0)
    return FALSE;
  AddBlob(m_Database, r.m_Nutrients);
  return m_Database.ExecuteSQL("CZynDoc::ODBC_Add(CODBC_Meal_Item& Meal_Item)", sql);
}

BOOL CZynDoc::ODBC_Add(CODBC_Workout& r) {
  const int templateFlag = (U32(r.m_Workout_Data) & kWorkoutTemplate) ? 1 : 0;
  char sql[kStatementSize];
  if (FormatStatement(sql, kWorkoutInsert, U(r.m_ProfileID), OleDate(r.m_Date), U32(r.m_Workout_Data),
                      templateFlag, int{r.m_Activity}, U32(r.m_Duration), U16(r.m_Calories), r.m_Fat,
                      r.m_Distance, int{r.m_Distance_Unit}, int{r.m_Ascent}, r.m_Pace,
                      int{r.m_Pace_Unit}, int{r.m_Course}, U32(r.m_Duration_Warmup),
                      U32(r.m_Duration_Cooldown), U16(r.m_HR), U16(r.m_HR_Min), U16(r.m_HR_Max),
                      U16(r.m_Zone), r.m_Pct, U16(r.m_Workout_Set_Count), int{r.m_Exertion},
                      int{r.m_Rating}, int{r.m_Weather}, int{r.m_Gear_ID_1}, int{r.m_Gear_ID_2},
                      int{r.m_Gear_ID_3}, int{r.m_Gear_ID_4}, int{r.m_Field_Int_1}, r.m_Field_Double_1,
                      int{r.m_Field_Int_2}, r.m_Field_Double_2, int{r.m_Field_Int_3},
                      r.m_Field_Double_3, int{r.m_Field_Int_4}, r.m_Field_Double_4,
                      int{r.m_Palm_Rec_Id}, int{r.m_Palm_Rec_Attrib}, U32(r.m_Last_Modified)) < 0)
    return FALSE;
  m_Database.AddTextParameter(r.m_Notes);
  return m_Database.ExecuteSQL("CZynDoc::ODBC_Add(CODBC_Workout& Workout)", sql);
}

BOOL CZynDoc::ODBC_Add(CODBC_Workout_Set& r) {
  char sql[kStatementSize];
  if (FormatStatement(sql, kWorkoutSetInsert, int{r.m_ProfileID}, OleDate(r.m_Date), int{r.m_Index},
                      U16(r.m_ID), U32(r.m_Field_Int_2), U16(r.m_Sets), U16(r.m_Reps),
                      U32(r.m_Field_Int_1), r.m_Weight, r.m_Field_Double_1, r.m_Field_Double_2,
                      r.m_Field_Double_3, r.m_Field_Double_4, int{r.m_Weight_Unit},
                      U32(r.m_Duration), U32(r.m_Recovery), int{r.m_Palm_Rec_Id},
                      int{r.m_Palm_Rec_Attrib}, U32(r.m_Last_Modified)) < 0)
    return FALSE;
  m_Database.AddTextParameter(r.m_Notes);
  return m_Database.ExecuteSQL("CODBC_Workout_Set& Workout_Set", sql);
}

BOOL CZynDoc::ODBC_Add(CODBC_Health& r) {
  char sql[kStatementSize];
  // Sleep, Sleep_Hours and Health_Data as they are: the reader tells the old
  // packed sleep form from the new one by bit 0.
  if (FormatStatement(sql, kHealthInsert, U(r.m_ProfileID), OleDate(r.m_Date), int{r.m_Health_Data},
                      int{r.m_Sleep}, int{r.m_Sleep_Hours}, int{r.m_Activity_Level}, int{r.m_Mood},
                      int{r.m_Polar_OwnIndex}, U16(r.m_BPM), r.m_Weight, r.m_Body_Fat,
                      U16(r.m_Calorie_Intake), U16(r.m_BP_Systolic), U16(r.m_BP_Diastolic),
                      int{r.m_Field_Int_1}, r.m_Field_Double_1, int{r.m_Field_Int_2},
                      r.m_Field_Double_2, int{r.m_Field_Int_3}, r.m_Field_Double_3,
                      int{r.m_Field_Int_4}, r.m_Field_Double_4, int{r.m_Palm_Rec_Id},
                      int{r.m_Palm_Rec_Attrib}, U32(r.m_Last_Modified)) < 0)
    return FALSE;
  m_Database.AddTextParameter(r.m_Notes);
  AddBlob(m_Database, r.m_Blood_Markers);
  AddBlob(m_Database, r.m_Body_Measurements);
  return m_Database.ExecuteSQL("CZynDoc::ODBC_Add(CODBC_Health& Health)", sql);
}

BOOL CZynDoc::ODBC_Add(CODBC_Typed_Name& r) {
  return AddTypedNameRow(m_Database, "Typed_Name", "CZynDoc::ODBC_Add(CODBC_Typed_Name& Typed_Name)",
                         r, nullptr);
}

BOOL CZynDoc::ODBC_Add(CODBC_Typed_Name_Local& r) {
  return AddTypedNameRow(m_Database, "Typed_Name_Local",
                         "CZynDoc::ODBC_Add(CODBC_Typed_Name_Local& Typed_Name_Local)", r,
                         &r.m_ProfileID);
}

BOOL CZynDoc::ODBC_Add(CODBC_Custom_Food& r) {
  return AddTypedNameRow(m_Database, "Custom_Food",
                         "CZynDoc::ODBC_Add(CODBC_Custom_Food& Custom_Food)", r, nullptr);
}
