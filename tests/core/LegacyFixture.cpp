/*
 * Builds SQLite files with the column layouts of an old diary and puts them behind ODBC data
 * sources. One static folder holds the driver list, the data source list and a symbolic link; the
 * data sources name the link, so a test switches diaries by moving the link. A builder creates the
 * tables and inserts rows, and both its CREATE statements and the sample rows come from one column
 * table, so names and positions agree. Most failures to set up a file, link or statement throw
 * std::runtime_error.
 */
#include "tests/core/LegacyFixture.h"

#include <dlfcn.h>
#include <glob.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>

namespace {

// The folder of the ini files, made once and removed at exit.
class COdbcFolder {
 public:
  // Sets process-wide environment variables, so LegacyOdbcFolder() has to run before the first
  // ODBC call that should see these ini files.
  COdbcFolder() {
    // A writable array, because mkdtemp replaces the X characters in place.
    char name[] = "/tmp/zolm-odbc-XXXXXX";
    if (!::mkdtemp(name)) throw std::runtime_error("mkdtemp failed");
    path = name;
    const std::string driver = FindSqliteOdbcDriver();
    // The SQLite driver loads the installer library for each connection and
    // unloads it again, orphaning the ini cache that library keeps for the
    // life of the process. Kept loaded here, its cache stays reachable.
    ::dlopen("libodbcinst.so.2", RTLD_NOW | RTLD_NODELETE);
    std::ofstream inst(path + "/odbcinst.ini", std::ios::trunc);
    // "Missing" is registered like a real driver but names a library that nothing here creates, so
    // a data source using it is found and then fails when its driver is loaded.
    inst << "[SQLite3]\nDescription=SQLite3 ODBC Driver\nDriver=" << driver
         << "\nSetup=" << driver << "\nUsageCount=1\n\n"
         << "[Missing]\nDescription=a driver that is not installed\nDriver=" << path
         << "/no-such-driver.so\n";
    inst.close();
    ::setenv("ODBCSYSINI", path.c_str(), 1);
    ::setenv("ODBCINI", (path + "/odbc.ini").c_str(), 1);
    // Leaves an empty odbc.ini, so no data source is defined until WriteLegacyOdbcIni(true).
    std::ofstream(path + "/odbc.ini", std::ios::trunc).close();
  }
  ~COdbcFolder() {
    // The error_code overload reports a failed removal without throwing from a destructor.
    // remove_all deletes the symbolic link itself, not the diary file it points to.
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::string path;
};

// Position matters as well as name and kind: DistinctLegacyValue derives its values from a
// column's index, so inserting a column in the middle changes the sample values of all later ones.
const std::map<std::string, std::vector<SLegacyColumn>>& Tables() {
  // The old binding's columns (kinds as in LegacyFixture.h).
  static const std::map<std::string, std::vector<SLegacyColumn>> tables = {
      {"Workout",
       {{"ProfileID", 's'},         {"Date", 't'},           {"Activity", 's'},
        {"Duration", 'l'},          {"Duration_Warmup", 'l'}, {"Duration_Cooldown", 'l'},
        {"Distance", 'd'},          {"Distance_Unit", 's'},  {"Exertion", 's'},
        {"Rating", 's'},            {"Calories", 's'},       {"Fat", 'd'},
        {"HR", 's'},                {"HR_Min", 's'},         {"HR_Max", 's'},
        {"Zone", 's'},              {"Pct", 'd'},            {"Notes", 'm'},
        {"Course", 's'},            {"Speed_Max", 'd'},      {"Pace", 'd'},
        {"Pace_Unit", 's'},         {"Workout_Set_Count", 's'}, {"Workout_Data", 'l'},
        {"Weather", 'l'},           {"Field_Double_1", 'd'}, {"Field_Double_2", 'd'},
        {"Field_Int_1", 'l'},       {"Field_Int_2", 'l'},    {"Last_Modified", 'l'},
        {"Palm_Rec_Id", 'l'},       {"Palm_Rec_Attrib", 'l'}, {"Ascent", 's'},
        {"Field_Double_3", 'd'},    {"Field_Double_4", 'd'}, {"Field_Int_3", 'l'},
        {"Field_Int_4", 'l'},       {"Gear_ID_1", 's'},      {"Gear_ID_2", 's'},
        {"Gear_ID_3", 's'},         {"Gear_ID_4", 's'}}},
      {"Workout_Set",
       {{"Date", 't'},           {"ProfileID", 's'},      {"Index", 's'},
        {"ID", 's'},             {"Sets", 's'},           {"Reps", 's'},
        {"Weight", 'd'},         {"Duration", 'l'},       {"Recovery", 'l'},
        {"Notes", 'm'},          {"Weight_Unit", 's'},    {"Field_Double_1", 'd'},
        {"Field_Double_2", 'd'}, {"Field_Double_3", 'd'}, {"Field_Double_4", 'd'},
        {"Field_Double_5", 'd'}, {"Field_Double_6", 'd'}, {"Field_Double_7", 'd'},
        {"Field_Double_8", 'd'}, {"Field_Int_1", 'l'},    {"Field_Int_2", 'l'},
        {"Field_Int_3", 'l'},    {"Field_Int_4", 'l'},    {"Last_Modified", 'l'},
        {"Palm_Rec_Id", 'l'},    {"Palm_Rec_Attrib", 'l'}}},
      {"Meal",
       {{"ProfileID", 's'}, {"Date", 't'},      {"Meal_Name", 'x'}, {"Meal_Item_Count", 's'},
        {"Type", 's'},      {"Starch", 'd'},    {"Protein", 'd'},   {"Fruit", 'd'},
        {"Vegetable", 'd'}, {"Dairy", 'd'},     {"Fats", 'd'},      {"Water", 'd'},
        {"Other", 'd'},     {"Extra", 'd'},     {"Notes", 'm'},     {"Nutrients", 'B'},
        {"Last_Modified", 'l'}, {"Palm_Rec_Id", 'l'}, {"Palm_Rec_Attrib", 'l'}}},
      {"Meal_Item",
       {{"ProfileID", 's'},       {"Date", 't'},           {"Index", 's'},
        {"DBN_No", 'l'},          {"Serv_Qty", 'd'},       {"Serv_Unit", 's'},
        {"Food_Grp_Serv", 'd'},   {"Calories", 's'},       {"Food_Grp", 'b'},
        {"Cals_From_Carbs", 's'}, {"Cals_From_Prot", 's'}, {"Cals_From_Fat", 's'},
        {"Nutrients", 'B'},       {"Last_Modified", 'l'},  {"Palm_Rec_Id", 'l'},
        {"Palm_Rec_Attrib", 'l'}}},
      {"Health",
       {{"ProfileID", 's'},       {"Date", 't'},              {"Sleep", 's'},
        {"Sleep_Hours", 's'},     {"Mood", 's'},              {"BPM", 's'},
        {"Weight", 'd'},          {"Height", 'd'},            {"Notes", 'm'},
        {"Body_Fat", 'd'},        {"Calorie_Intake", 's'},    {"BP_Systolic", 's'},
        {"BP_Diastolic", 's'},    {"Field_Double_1", 'd'},    {"Field_Double_2", 'd'},
        {"Field_Int_1", 'l'},     {"Field_Int_2", 'l'},       {"Last_Modified", 'l'},
        {"Palm_Rec_Id", 'l'},     {"Palm_Rec_Attrib", 'l'},   {"Health_Data", 'l'},
        {"Activity_Level", 's'},  {"Polar_OwnIndex", 's'},    {"Field_Double_3", 'd'},
        {"Field_Double_4", 'd'},  {"Field_Int_3", 'l'},       {"Field_Int_4", 'l'},
        {"Blood_Markers", 'B'},   {"Body_Measurements", 'B'}}},
      {"Typed_Name",
       {{"Id", 's'}, {"In_Use", 'b'}, {"Type", 's'}, {"Name", 'x'}, {"Name_Flags", 'l'},
        {"Name_Data", 'l'}, {"Name_Data_Ex", 'l'}, {"Notes", 'm'}, {"Last_Modified", 'l'},
        {"Palm_Rec_Id", 'l'}, {"Palm_Rec_Attrib", 'l'}, {"Blob", 'B'}, {"Local", 'x'}}},
      {"Typed_Name_Local",
       {{"ProfileID", 's'}, {"Id", 's'}, {"In_Use", 'b'}, {"Type", 's'}, {"Name", 'x'},
        {"Name_Flags", 'l'}, {"Name_Data", 'l'}, {"Name_Data_Ex", 'l'}, {"Notes", 'm'},
        {"Last_Modified", 'l'}, {"Palm_Rec_Id", 'l'}, {"Palm_Rec_Attrib", 'l'},
        {"Blob", 'B'}, {"Local", 'x'}}},
      {"Custom_Food",
       {{"Id", 's'}, {"In_Use", 'b'}, {"Name", 'x'}, {"Type", 's'}, {"Name_Flags", 'l'},
        {"Name_Data", 'l'}, {"Name_Data_Ex", 'l'}, {"Notes", 'm'}, {"Blob", 'B'},
        {"Last_Modified", 'l'}, {"Palm_Rec_Id", 'l'}, {"Palm_Rec_Attrib", 'l'},
        {"Local", 'x'}}},
  };
  return tables;
}

// The column type the old CREATE statements give a kind.
std::string SqlType(const std::string& table, const SLegacyColumn& column) {
  // The two name checks come before the switch because these columns share kind 'x' with plain
  // TEXT columns and would otherwise lose their special type.
  if (column.name == "Local") return "MEMO";
  if (table == "Typed_Name_Local" && column.name == "Name") return "TEXT(50)";
  // SQLite accepts these type names but uses them only to choose an affinity. DATETIME becomes
  // NUMERIC, yet a date such as "2021-03-02 10:01:05" does not read as a number and stays text.
  switch (column.kind) {
    case 's': return "SMALLINT";
    case 'l': return "INTEGER";
    case 'b': return "BYTE";
    case 'd': return "DOUBLE";
    case 't': return "DATETIME";
    case 'm': return "MEMO";
    case 'x': return "TEXT";
    // Serves kind 'B', and also any letter not listed above.
    default: return "LONGBINARY";
  }
}

// Compares exactly, including case. A name in the "without" list that is spelled differently from
// the column table is ignored silently, and the column is created.
bool Contains(const std::vector<std::string>& list, const std::string& name) {
  for (const auto& n : list)
    if (n == name) return true;
  return false;
}

}  // namespace

// Tries the patterns in order and returns the first match, or an empty string when no pattern
// matches.
std::string FindSqliteOdbcDriver() {
  const char* patterns[] = {"/usr/lib/*/odbc/libsqlite3odbc.so", "/usr/lib/odbc/libsqlite3odbc.so",
                            "/usr/lib64/libsqlite3odbc.so", "/usr/local/lib/libsqlite3odbc.so"};
  for (const char* pattern : patterns) {
    glob_t found{};
    if (::glob(pattern, 0, nullptr, &found) == 0 && found.gl_pathc > 0) {
      // Copied before globfree, which releases the strings the glob result owns.
      std::string path = found.gl_pathv[0];
      ::globfree(&found);
      return path;
    }
    ::globfree(&found);
  }
  return {};
}

const std::string& LegacyOdbcFolder() {
  // Built on the first call and destroyed at process exit. If the constructor throws, the next
  // call tries again.
  static COdbcFolder folder;
  return folder.path;
}

std::string LegacyDataSourceLinkPath() { return LegacyOdbcFolder() + "/legacy.mdb"; }

void WriteLegacyOdbcIni(bool defined) {
  const std::string folder = LegacyOdbcFolder();
  // Truncating makes each call replace the earlier definitions; with "defined" false the file
  // stays empty and both data sources are gone.
  std::ofstream ini(folder + "/odbc.ini", std::ios::trunc);
  if (!defined) return;
  // Both sections use the same link and differ only in the driver, so a test can tell an undefined
  // data source from a defined one whose driver cannot be loaded.
  ini << "[ZOLM]\nDescription=legacy diary\nDriver=SQLite3\nDatabase=" << LegacyDataSourceLinkPath()
      << "\n\n[" << kLegacyNoDriverDataSource << "]\nDescription=legacy diary, driver missing\n"
      << "Driver=Missing\nDatabase=" << LegacyDataSourceLinkPath() << "\n";
}

// Replaces the link, removing the old one first because symlink fails when the name exists. The
// target is not checked, so the link may dangle, and a relative path would be resolved from the
// link's folder, not the working directory.
void PointLegacyDataSourceAt(const std::string& file) {
  const std::string link = LegacyDataSourceLinkPath();
  ::unlink(link.c_str());
  if (::symlink(file.c_str(), link.c_str()) != 0) throw std::runtime_error("symlink failed");
}

const std::vector<SLegacyColumn>& LegacyTableColumns(const std::string& table) {
  // An unknown table name throws std::out_of_range.
  return Tables().at(table);
}

const std::vector<std::string>& LegacyTableNames() {
  // CreateLayout creates the tables in this order, and every name must also be a key in Tables().
  static const std::vector<std::string> names = {"Workout", "Workout_Set", "Meal",
                                                 "Meal_Item", "Health", "Typed_Name",
                                                 "Typed_Name_Local", "Custom_Food"};
  return names;
}

std::string LegacyDateText(int year, int month, int day, int hour, int minute, int second) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour,
                minute, second);
  return text;
}

// Removes an existing file first, so CREATE TABLE never meets tables from an earlier build.
CLegacyDbBuilder::CLegacyDbBuilder(const std::string& path) {
  ::unlink(path.c_str());
  if (sqlite3_open(path.c_str(), &m_db) != SQLITE_OK) throw std::runtime_error("sqlite3_open");
}

CLegacyDbBuilder::~CLegacyDbBuilder() { Close(); }

void CLegacyDbBuilder::Close() {
  if (m_db) sqlite3_close(m_db);
  // Clearing the handle makes a second Close, including the destructor's, do nothing.
  m_db = nullptr;
}

void CLegacyDbBuilder::Exec(const std::string& sql) {
  char* message = nullptr;
  if (sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
    // The text is copied before SQLite's buffer is freed; SQLite may also leave the message null.
    std::string text = message ? message : "?";
    sqlite3_free(message);
    throw std::runtime_error(sql + ": " + text);
  }
}

void CLegacyDbBuilder::CreateTable(const std::string& table, const std::vector<std::string>& without) {
  std::string sql = "CREATE TABLE " + table + " (";
  bool first = true;
  for (const SLegacyColumn& column : LegacyTableColumns(table)) {
    if (Contains(without, column.name)) continue;
    // A flag rather than the column index decides the comma, since the first columns may be
    // skipped.
    if (!first) sql += ", ";
    first = false;
    // The brackets are needed for names such as Index, which is an SQL keyword.
    sql += "[" + column.name + "] " + SqlType(table, column);
  }
  Exec(sql + ")");
}

void CLegacyDbBuilder::CreateLayout(ELegacyLayout layout) {
  if (layout == ELegacyLayout::Full) {
    for (const std::string& table : LegacyTableNames()) CreateTable(table);
    return;
  }
  // Every layout other than Full gets these four reduced tables and no meal, local name or custom
  // food tables. A full DistinctLegacyRow does not fit them, because it names columns withheld
  // here.
  CreateTable("Workout", {"Palm_Rec_Id", "Palm_Rec_Attrib", "Ascent", "Field_Double_3",
                          "Field_Double_4", "Field_Int_3", "Field_Int_4", "Gear_ID_1",
                          "Gear_ID_2", "Gear_ID_3", "Gear_ID_4"});
  CreateTable("Workout_Set", {"Palm_Rec_Id", "Palm_Rec_Attrib"});
  CreateTable("Health", {"Palm_Rec_Id", "Palm_Rec_Attrib", "Health_Data", "Activity_Level",
                         "Polar_OwnIndex", "Field_Double_3", "Field_Double_4", "Field_Int_3",
                         "Field_Int_4", "Blood_Markers", "Body_Measurements"});
  CreateTable("Typed_Name", {"Palm_Rec_Id", "Palm_Rec_Attrib", "Blob", "Local"});
  // Food_Nutrients is not in the column table, so it is added separately, ends up last and gets no
  // sample value.
  Exec("ALTER TABLE Typed_Name ADD COLUMN [Food_Nutrients] LONGBINARY");
}

// Columns may come in any order, and those left out become NULL. An empty row gives invalid SQL
// and throws.
void CLegacyDbBuilder::Insert(const std::string& table, const LegacyRow& row) {
  std::string sql = "INSERT INTO " + table + " (";
  std::string values;
  for (std::size_t i = 0; i < row.size(); ++i) {
    if (i) {
      sql += ",";
      values += ",";
    }
    sql += "[" + row[i].first + "]";
    values += "?";
  }
  sql += ") VALUES (" + values + ")";
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(m_db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
    throw std::runtime_error(sql + ": " + sqlite3_errmsg(m_db));
  for (std::size_t i = 0; i < row.size(); ++i) {
    // SQLite numbers parameters from 1.
    const int at = static_cast<int>(i + 1);
    const LegacyValue& v = row[i].second;
    // Text is bound with its explicit length and is not checked as UTF-8, so single-byte
    // characters reach the file unchanged. The last branch stores NULL.
    if (std::holds_alternative<long long>(v))
      sqlite3_bind_int64(statement, at, std::get<long long>(v));
    else if (std::holds_alternative<double>(v))
      sqlite3_bind_double(statement, at, std::get<double>(v));
    else if (std::holds_alternative<std::string>(v))
      sqlite3_bind_text(statement, at, std::get<std::string>(v).data(),
                        static_cast<int>(std::get<std::string>(v).size()), SQLITE_TRANSIENT);
    else if (std::holds_alternative<SLegacyBlob>(v) && std::get<SLegacyBlob>(v).bytes.empty())
      sqlite3_bind_zeroblob(statement, at, 0);  // a null pointer would bind NULL
    else if (std::holds_alternative<SLegacyBlob>(v))
      sqlite3_bind_blob(statement, at, std::get<SLegacyBlob>(v).bytes.data(),
                        static_cast<int>(std::get<SLegacyBlob>(v).bytes.size()), SQLITE_TRANSIENT);
    else
      sqlite3_bind_null(statement, at);
  }
  const int rc = sqlite3_step(statement);
  // Finalized before the check so that a failed insert does not keep the statement open; the
  // connection still holds the error text.
  sqlite3_finalize(statement);
  if (rc != SQLITE_DONE) throw std::runtime_error(sql + ": " + sqlite3_errmsg(m_db));
}

// Derives the value from the column's index, so a reader that mixes up two columns of a row gets a
// visibly wrong value. In Workout, Duration is at index 3 and gets 103.
LegacyValue DistinctLegacyValue(const std::string& table, std::size_t i) {
  const SLegacyColumn& column = LegacyTableColumns(table).at(i);
  switch (column.kind) {
    case 's':
    case 'l':
      return static_cast<long long>(100 + i);
    case 'b':
      return static_cast<long long>(1 + i);
    case 'd':
      // A quarter is exact in binary, so tests can compare for equality: Distance in Workout,
      // index 6, gets 6.25.
      return static_cast<double>(i) + 0.25;
    case 't':
      // Index 1 gives "2021-03-02 10:01:05". Workout_Set has its Date at index 0 and so gets March
      // 1, which means its sample row does not match the Workout one by date.
      return LegacyDateText(2021, 3, static_cast<int>(1 + i), 10, static_cast<int>(i), 5);
    case 'm':
    case 'x':
      // The byte E9 is an accented e in Latin-1 but not valid UTF-8 on its own, so this note shows
      // whether text is converted from the old encoding.
      if (table == "Workout" && column.name == "Notes") return std::string("Caf\xE9");
      return "T" + std::to_string(i);
    default:
      // The first byte is the index: Nutrients in Meal, index 15, gets 0F A0 0B.
      return SLegacyBlob{{static_cast<std::uint8_t>(i), 0xA0, 0x0B}};
  }
}

// Fills every column of the full layout in table order.
LegacyRow DistinctLegacyRow(const std::string& table) {
  LegacyRow row;
  const auto& columns = LegacyTableColumns(table);
  for (std::size_t i = 0; i < columns.size(); ++i)
    row.emplace_back(columns[i].name, DistinctLegacyValue(table, i));
  return row;
}

std::string ReadFileBytes(const std::string& path) {
  // A file that cannot be opened gives an empty string, just as an empty file does.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
