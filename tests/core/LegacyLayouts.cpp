/*
 * Builds SQLite diary files in one of three table layouts and fills them with rows for tests. The
 * CREATE TABLE texts are put together from constants and small functions that switch the
 * layout-dependent columns on or off, and the CLegacyDiary constructor runs them on a fresh file.
 * The add methods then write rows over that same connection, each through a short-lived CStatement
 * that binds the values and reports success. Dates take another way: they go into the SQL as
 * OLE-date text. The adds need the open connection, so they must come before Close.
 */
#include "tests/core/LegacyLayouts.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "platform/OleDateTime.h"

namespace {

// Shared by the three typed-name tables, so a change here alters them together. The text has
// neither a leading nor a trailing comma, because the callers put ProfileID in front or the key
// behind. With the key (ProfileId, Id) the local table can hold one Id once per profile; the other
// two hold an Id once.
const char kTypedNameColumns[] =
    "Id INTEGER, In_Use INTEGER, Name TEXT, Type INTEGER, Name_Flags INTEGER, "
    "Name_Data INTEGER, Name_Data_Ex INTEGER, Notes TEXT, Local TEXT, Blob BLOB, "
    "Last_Modified INTEGER, Palm_Rec_Id INTEGER, Palm_Rec_Attrib INTEGER";

const char kHealth[] =
    "CREATE TABLE Health (ProfileId INTEGER, Date REAL, Sleep INTEGER, Sleep_Hours INTEGER, "
    "Mood INTEGER, BPM INTEGER, Weight REAL, Height REAL, Notes TEXT, Body_Fat REAL, "
    "Calorie_Intake INTEGER, BP_Systolic INTEGER, BP_Diastolic INTEGER, Field_Double_1 REAL, "
    "Field_Double_2 REAL, Field_Int_1 INTEGER, Field_Int_2 INTEGER, Last_Modified INTEGER, "
    "Palm_Rec_Id INTEGER, Palm_Rec_Attrib INTEGER, Health_Data INTEGER, "
    "Activity_Level INTEGER, Polar_OwnIndex INTEGER, Field_Double_3 REAL, "
    "Field_Double_4 REAL, Field_Int_3 INTEGER, Field_Int_4 INTEGER, Blood_Markers BLOB, "
    "Body_Measurements BLOB, PRIMARY KEY (ProfileId, Date))";

// Workout: `templateColumn` is "Template INTEGER, " in the middle (current)
// or empty; `tail` is ", Template INTEGER" at the end (3.11 to 3.49) or empty.
std::string WorkoutTable(const char* middle, const char* tail) {
  // The std::string around the first literal makes the + signs join strings, as two bare literals
  // cannot be added. `middle` has to bring its own trailing comma and `tail` its own leading one,
  // so that an empty text leaves valid SQL in either place.
  return std::string(
             "CREATE TABLE Workout (ProfileId INTEGER, Date REAL, Activity INTEGER, "
             "Duration INTEGER, Duration_Warmup INTEGER, Duration_Cooldown INTEGER, "
             "Distance REAL, Distance_Unit INTEGER, Exertion INTEGER, Rating INTEGER, "
             "Calories INTEGER, Fat REAL, HR INTEGER, HR_Min INTEGER, HR_Max INTEGER, "
             "Zone INTEGER, Pct REAL, Notes TEXT, Course INTEGER, Speed_Max REAL, Pace REAL, "
             "Pace_Unit INTEGER, Workout_Set_Count INTEGER, Workout_Data INTEGER, ") +
         middle +
         "Weather INTEGER, Field_Double_1 REAL, Field_Double_2 REAL, Field_Int_1 INTEGER, "
         "Field_Int_2 INTEGER, Last_Modified INTEGER, Palm_Rec_Id INTEGER, "
         "Palm_Rec_Attrib INTEGER, Ascent INTEGER, Field_Double_3 REAL, Field_Double_4 REAL, "
         "Field_Int_3 INTEGER, Field_Int_4 INTEGER, Gear_ID_1 INTEGER, Gear_ID_2 INTEGER, "
         "Gear_ID_3 INTEGER, Gear_ID_4 INTEGER" +
         tail + ", PRIMARY KEY (ProfileId, Date))";
}

// `custom` adds two columns before Last_Modified, so the table has 28 columns with them and 26
// without, and the last three move two places.
std::string WorkoutSetTable(bool custom) {
  return std::string(
             "CREATE TABLE Workout_Set (ProfileId INTEGER, Date REAL, Set_Index INTEGER, "
             "ID INTEGER, Sets INTEGER, Reps INTEGER, Weight REAL, Duration INTEGER, "
             "Recovery INTEGER, Notes TEXT, Weight_Unit INTEGER, Field_Double_1 REAL, "
             "Field_Double_2 REAL, Field_Double_3 REAL, Field_Double_4 REAL, "
             "Field_Double_5 REAL, Field_Double_6 REAL, Field_Double_7 REAL, "
             "Field_Double_8 REAL, Field_Int_1 INTEGER, Field_Int_2 INTEGER, "
             "Field_Int_3 INTEGER, Field_Int_4 INTEGER, ") +
         (custom ? "Custom_Field_1 INTEGER, Custom_Field_2 INTEGER, " : "") +
         "Last_Modified INTEGER, Palm_Rec_Id INTEGER, Palm_Rec_Attrib INTEGER, "
         "PRIMARY KEY (ProfileId, Date, Set_Index))";
}

// `custom` adds eight columns between Extra and Notes: 27 instead of 19, with Notes moving from
// the 15th place to the 23rd. The key says ProfileID where the column says ProfileId; SQLite
// compares column names without regard to case, so both mean the same column.
std::string MealTable(bool custom) {
  return std::string(
             "CREATE TABLE Meal (ProfileId INTEGER, Date REAL, Meal_Name TEXT, "
             "Meal_Item_Count INTEGER, Type INTEGER, Starch REAL, Protein REAL, Fruit REAL, "
             "Vegetable REAL, Dairy REAL, Fats REAL, Water REAL, Other REAL, Extra REAL, ") +
         (custom ? "Custom_Field_1 INTEGER, Custom_Field_2 INTEGER, Custom_Field_3 INTEGER, "
                   "Custom_Field_4 INTEGER, Custom_Value_1 REAL, Custom_Value_2 REAL, "
                   "Custom_Value_3 REAL, Custom_Value_4 REAL, "
                 : "") +
         "Notes TEXT, Nutrients BLOB, Last_Modified INTEGER, Palm_Rec_Id INTEGER, "
         "Palm_Rec_Attrib INTEGER, PRIMARY KEY (ProfileID, Date))";
}

const char kMealItem[] =
    "CREATE TABLE Meal_Item (ProfileId INTEGER, Date REAL, Item_Index INTEGER, "
    "DBN_No INTEGER, Serv_Qty REAL, Serv_Unit INTEGER, Food_Grp_Serv REAL, Calories INTEGER, "
    "Food_Grp INTEGER, Cals_From_Carbs INTEGER, Cals_From_Prot INTEGER, "
    "Cals_From_Fat INTEGER, Nutrients BLOB, Last_Modified INTEGER, Palm_Rec_Id INTEGER, "
    "Palm_Rec_Attrib INTEGER, PRIMARY KEY (ProfileID, Date, Item_Index))";

// A prepared statement that is finalised whatever happens.
class CStatement {
 public:
  CStatement(sqlite3* db, const std::string& sql) {
    // A failed prepare leaves a null statement, which ok() reports; the add methods test it before
    // they bind.
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &m_st, nullptr) != SQLITE_OK) m_st = nullptr;
  }
  // Finalising a null statement does nothing, so a failed prepare needs no special case. The
  // statement must be gone before the connection closes, since sqlite3_close refuses while one is
  // pending; as a local of an add method it ends with the call.
  ~CStatement() { sqlite3_finalize(m_st); }
  // A copy would finalise the same statement twice.
  CStatement(const CStatement&) = delete;
  CStatement& operator=(const CStatement&) = delete;

  bool ok() const { return m_st != nullptr; }
  void Text(int index, const std::string& text) {
    // The length is passed, so the text need not end at a zero byte, and an empty string is stored
    // as empty text, not as NULL. SQLITE_TRANSIENT makes SQLite take its own copy.
    sqlite3_bind_text(m_st, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  }
  void Blob(int index, const std::vector<std::uint8_t>& bytes) {
    // An empty vector becomes NULL and not a blob of length zero.
    if (bytes.empty())
      sqlite3_bind_null(m_st, index);
    else
      sqlite3_bind_blob(m_st, index, bytes.data(), static_cast<int>(bytes.size()),
                        SQLITE_TRANSIENT);
  }
  // The 64-bit parameter keeps unsigned 32-bit fields positive: 3000000000 is stored as that
  // number, where a 32-bit int would turn it negative.
  void Int(int index, std::int64_t value) { sqlite3_bind_int64(m_st, index, value); }
  void OptionalInt(int index, const std::optional<int>& value) {
    if (value)
      sqlite3_bind_int64(m_st, index, *value);
    else
      sqlite3_bind_null(m_st, index);
  }
  void Double(int index, double value) { sqlite3_bind_double(m_st, index, value); }
  // An INSERT yields no rows, so SQLITE_DONE is its only success. A second row with the same
  // primary key ends in an error code and gives false.
  bool Run() { return m_st && sqlite3_step(m_st) == SQLITE_DONE; }

 private:
  sqlite3_stmt* m_st = nullptr;
};

// The row key as the diary writes it: the "%f" text of the OLE date, so the
// data layer finds the row again by exactly that text.
std::string DateSql(const CTime& time) { return OleDateText(time); }

}  // namespace

std::vector<std::string> LegacyCreateStatements(EDiaryLayout layout) {
  const bool current = layout == EDiaryLayout::Current;
  // At most one of the two texts is filled. Current puts Template after Workout_Data as column 25,
  // From311To349 puts it last as column 42, and Before311 leaves both empty.
  const char* middle = current ? "Template INTEGER, " : "";
  const char* tail = layout == EDiaryLayout::From311To349 ? ", Template INTEGER" : "";
  return {
      std::string("CREATE TABLE Typed_Name (") + kTypedNameColumns + ", PRIMARY KEY (Id))",
      std::string("CREATE TABLE Custom_Food (") + kTypedNameColumns + ", PRIMARY KEY (Id))",
      std::string("CREATE TABLE Typed_Name_Local (ProfileID INTEGER, ") + kTypedNameColumns +
          ", PRIMARY KEY (ProfileId, Id))",
      kHealth,
      WorkoutTable(middle, tail),
      WorkoutSetTable(current),
      MealTable(current),
      kMealItem,
  };
}

std::string OleDateText(const CTime& time) {
  char text[64];
  // "%f" gives six decimals: the OLE date 44256.5 (noon on 1 March 2021) becomes "44256.500000".
  // One step in the last place is about 0.09 seconds, so times a second apart still get different
  // texts.
  std::snprintf(text, sizeof text, "%f", static_cast<double>(COleDateTime(time)));
  return text;
}

int TableColumnCount(sqlite3* db, const std::string& table) {
  sqlite3_stmt* st = nullptr;
  int count = 0;
  if (sqlite3_prepare_v2(db, ("PRAGMA table_info(" + table + ")").c_str(), -1, &st, nullptr) ==
      SQLITE_OK) {
    while (sqlite3_step(st) == SQLITE_ROW) ++count;
  }
  sqlite3_finalize(st);
  return count;
}

int TableColumnCount(const std::string& file, const std::string& table) {
  sqlite3* db = nullptr;
  int count = 0;
  // Without the create flag a missing file is not made by asking; the open fails and the answer is
  // 0, the same as for a missing table.
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK)
    count = TableColumnCount(db, table);
  // SQLite can hand back a handle even when the open fails, so it is closed in both cases; closing
  // null is harmless.
  sqlite3_close(db);
  return count;
}

CLegacyDiary::CLegacyDiary(const std::string& folder, EDiaryLayout layout,
                           std::optional<int> versionRow)
    : m_path((std::filesystem::path(folder) / "ZOLMDB.db").string()), m_layout(layout) {
  std::error_code ec;
  // An error here is not reported on its own; without the folder the open below fails. The old
  // file goes together with its journal, because SQLite could otherwise take a leftover journal
  // for an interrupted write and roll it back into the new file.
  std::filesystem::create_directories(folder, ec);
  ::unlink(m_path.c_str());
  ::unlink((m_path + "-journal").c_str());
  if (sqlite3_open_v2(m_path.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                      nullptr) != SQLITE_OK) {
    sqlite3_close(m_db);
    // With the null handle Exec returns false and Close does nothing, while m_ok keeps its initial
    // false.
    m_db = nullptr;
    return;
  }
  bool ok = true;
  // Exec stands before `ok`, so the remaining tables are still created after one has failed; the
  // other order would skip them.
  for (const std::string& sql : LegacyCreateStatements(layout)) ok = Exec(sql) && ok;
  if (ok && versionRow) ok = SetVersionRow(*versionRow);
  m_ok = ok;
}

CLegacyDiary::~CLegacyDiary() { Close(); }

void CLegacyDiary::Close() {
  // Setting the handle to null afterwards lets the destructor call this again after an explicit
  // Close.
  if (m_db) sqlite3_close(m_db);
  m_db = nullptr;
}

bool CLegacyDiary::Exec(const std::string& sql) {
  return m_db && sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool CLegacyDiary::AddWorkout(const SFixtureWorkout& r) {
  // Template is named only where the table has it, since an unknown column would make the prepare
  // fail.
  const bool hasTemplate = m_layout != EDiaryLayout::Before311;
  std::string sql =
      "INSERT INTO Workout (ProfileId, Date, Activity, Duration, Duration_Warmup, "
      "Duration_Cooldown, Distance, Distance_Unit, Exertion, Rating, Calories, Fat, HR, "
      "HR_Min, HR_Max, Zone, Pct, Notes, Course, Pace, Pace_Unit, Workout_Set_Count, "
      "Workout_Data, Weather, Last_Modified, Palm_Rec_Id, Palm_Rec_Attrib, Ascent, "
      "Gear_ID_1, Gear_ID_2, Gear_ID_3, Gear_ID_4";
  sql += hasTemplate ? ", Template) VALUES (" : ") VALUES (";
  // The date is written as a literal, so SQLite parses the same text that a later query by date
  // would use. Workout_Set_Count is fixed at 0 and stays so when AddWorkoutSet adds rows. Columns
  // not listed, such as Speed_Max, become NULL.
  sql += std::to_string(r.profileId) + ", " + DateSql(r.date) +
         ", ?1, ?2, 0, 0, ?3, ?4, -1, -1, 0, 0, 0, 0, 0, 0, 0, ?5, 0, 0, -1, 0, ?6, 0, "
         "1000000000, 0, 8, 0, ?7, ?8, ?9, ?10";
  sql += hasTemplate ? ", ?11)" : ")";
  CStatement st(m_db, sql);
  if (!st.ok()) return false;
  st.Int(1, r.activity);
  st.Int(2, r.durationSeconds);
  st.Double(3, r.distance);
  st.Int(4, r.distanceUnit);
  st.Text(5, r.notes);
  st.Int(6, r.workoutData);
  // gears[0] goes to ?7 for Gear_ID_1, and so on up to gears[3] at ?10 for Gear_ID_4.
  for (int i = 0; i < 4; ++i) st.OptionalInt(7 + i, r.gears[i]);
  // ?11 exists only in the longer SQL; for Before311 the row's templateFlag is ignored.
  if (hasTemplate) st.OptionalInt(11, r.templateFlag);
  return st.Run();
}

// The set belongs to a workout only through equal ProfileId and Date. The tables have no foreign
// key, so a set without its workout is accepted too.
bool CLegacyDiary::AddWorkoutSet(const SFixtureWorkoutSet& r) {
  CStatement st(m_db,
                "INSERT INTO Workout_Set (ProfileId, Date, Set_Index, ID, Sets, Reps, Weight, "
                "Duration, Recovery, Notes, Weight_Unit, Field_Int_1, Last_Modified, "
                "Palm_Rec_Id, Palm_Rec_Attrib) VALUES (" +
                    std::to_string(r.profileId) + ", " + DateSql(r.date) +
                    ", ?1, ?2, ?3, ?4, ?5, ?6, 0, ?7, 2, 0, 1000000000, 0, 8)");
  if (!st.ok()) return false;
  st.Int(1, r.setIndex);
  st.Int(2, r.exerciseId);
  st.Int(3, r.sets);
  st.Int(4, r.reps);
  st.Double(5, r.weight);
  st.Int(6, r.durationSeconds);
  st.Text(7, r.notes);
  return st.Run();
}

bool CLegacyDiary::AddMeal(const SFixtureMeal& r) {
  CStatement st(m_db,
                "INSERT INTO Meal (ProfileId, Date, Meal_Name, Meal_Item_Count, Type, Starch, "
                "Protein, Fruit, Vegetable, Dairy, Fats, Water, Other, Extra, Notes, "
                "Last_Modified, Palm_Rec_Id, Palm_Rec_Attrib) VALUES (" +
                    std::to_string(r.profileId) + ", " + DateSql(r.date) +
                    ", ?1, ?2, ?3, 0, 0, 0, 0, 0, 0, 0, 0, 0, ?4, 1000000000, ?5, ?6)");
  if (!st.ok()) return false;
  st.Text(1, r.name);
  // The count is stored as given and not derived from Meal_Item rows, so a test that needs them to
  // agree sets both.
  st.Int(2, r.itemCount);
  st.Int(3, r.type);
  st.Text(4, r.notes);
  st.Int(5, r.palmRecId);
  st.Int(6, r.palmRecAttrib);
  return st.Run();
}

bool CLegacyDiary::AddMealItem(const SFixtureMealItem& r) {
  CStatement st(m_db,
                "INSERT INTO Meal_Item (ProfileId, Date, Item_Index, DBN_No, Serv_Qty, "
                "Serv_Unit, Food_Grp_Serv, Calories, Food_Grp, Cals_From_Carbs, "
                "Cals_From_Prot, Cals_From_Fat, Nutrients, Last_Modified, Palm_Rec_Id, "
                "Palm_Rec_Attrib) VALUES (" +
                    std::to_string(r.profileId) + ", " + DateSql(r.date) +
                    ", ?1, ?2, ?3, ?4, ?5, ?6, ?7, 0, 0, 0, ?8, 1000000000, ?9, ?10)");
  if (!st.ok()) return false;
  st.Int(1, r.itemIndex);
  st.Int(2, r.dbnNo);
  st.Double(3, r.servQty);
  st.Int(4, r.servUnit);
  st.Double(5, r.foodGrpServ);
  st.Int(6, r.calories);
  st.Int(7, r.foodGrp);
  st.Blob(8, r.nutrients);
  st.Int(9, r.palmRecId);
  st.Int(10, r.palmRecAttrib);
  return st.Run();
}

bool CLegacyDiary::AddTypedNameTo(const char* table, std::optional<int> profileId,
                                  const SFixtureTypedName& r) {
  // A table name cannot be bound, so it is joined in. The profile id is written as a literal as
  // well, which keeps ?1 to ?12 the same for both kinds of table.
  std::string sql = std::string("INSERT INTO ") + table + " (" +
                    (profileId ? "ProfileID, " : "") +
                    "Id, In_Use, Name, Type, Name_Flags, Name_Data, Name_Data_Ex, Notes, Local, "
                    "Blob, Last_Modified, Palm_Rec_Id, Palm_Rec_Attrib) VALUES (" +
                    (profileId ? std::to_string(*profileId) + ", " : "") +
                    "?1, NULL, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12)";
  CStatement st(m_db, sql);
  if (!st.ok()) return false;
  st.Int(1, r.id);
  st.Text(2, r.name);
  st.Int(3, r.type);
  st.Int(4, r.nameFlags);
  st.Int(5, r.nameData);
  st.Int(6, r.nameDataEx);
  st.Text(7, r.notes);
  st.Text(8, r.local);
  st.Blob(9, r.blob);
  st.Int(10, r.lastModified);
  st.Int(11, r.palmRecId);
  st.Int(12, r.palmRecAttrib);
  return st.Run();
}

bool CLegacyDiary::AddTypedName(const SFixtureTypedName& row) {
  return AddTypedNameTo("Typed_Name", std::nullopt, row);
}

bool CLegacyDiary::AddLocalTypedName(int profileId, const SFixtureTypedName& row) {
  return AddTypedNameTo("Typed_Name_Local", profileId, row);
}

bool CLegacyDiary::SetVersionRow(int version) {
  // Id is the primary key, so an existing row must go before the insert. Deleting where there is
  // none also succeeds, which lets the constructor use this on the empty table.
  if (!Exec("DELETE FROM Typed_Name WHERE Id=" + std::to_string(kVersionRowId))) return false;
  SFixtureTypedName row;
  row.id = kVersionRowId;
  row.type = 31;
  row.name = "ZOLM Config";
  // The version is kept in Name_Data; the name and type only label the row.
  row.nameData = version;
  return AddTypedName(row);
}
