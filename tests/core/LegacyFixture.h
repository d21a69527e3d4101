// Legacy databases for the conversion tests: SQLite files shaped like the old
// Access tables (the old binding's column lists, the column types of the old
// CREATE statements, dates as "YYYY-MM-DD HH:MM:SS" text), reached through
// unixODBC and the SQLite ODBC driver under the data source "ZOLM".
//
// The driver manager reads ODBCSYSINI and ODBCINI once and may keep what it
// read, so both point at one folder for the whole test program, and the
// data source's "Database" is one fixed path there: a link that each test
// points at its own file.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

// ---- the ODBC set-up ---------------------------------------------------------

// The SQLite ODBC driver library found on this machine ("" when none).
std::string FindSqliteOdbcDriver();

// Sets ODBCSYSINI and ODBCINI (once per program) and writes odbcinst.ini.
// The folder is removed when the program ends.
const std::string& LegacyOdbcFolder();
// The fixed path the data source's "Database" names.
std::string LegacyDataSourceLinkPath();
// Writes odbc.ini: with `defined`, "ZOLM" on the SQLite driver and
// kLegacyNoDriverDataSource on a driver library that does not exist;
// otherwise no data source at all. The driver manager keeps the values it
// read for a while, so a data source never changes what it says: only
// whether it is listed.
inline constexpr const char* kLegacyNoDriverDataSource = "ZOLM_NODRIVER";
void WriteLegacyOdbcIni(bool defined);
// Points the fixed path at `file` (which need not exist yet).
void PointLegacyDataSourceAt(const std::string& file);

// ---- the legacy file -----------------------------------------------------------

enum class ELegacyLayout { Full, Oldest };

// A column of the old binding: name and kind ('s' short, 'l' long, 'b' byte,
// 'd' double, 't' date, 'm' text 8192, 'x' text 255, 'B' blob).
struct SLegacyColumn {
  std::string name;
  char kind;
};
// The columns of a legacy table in the old binding's order.
const std::vector<SLegacyColumn>& LegacyTableColumns(const std::string& table);
// The eight tables in the binding's order of classes.
const std::vector<std::string>& LegacyTableNames();

// A value to store: NULL, an integer, a double, a text (bytes as given) or
// a blob.
struct SLegacyBlob {
  std::vector<std::uint8_t> bytes;
};
using LegacyValue = std::variant<std::monostate, long long, double, std::string, SLegacyBlob>;
using LegacyRow = std::vector<std::pair<std::string, LegacyValue>>;

// "YYYY-MM-DD HH:MM:SS"
std::string LegacyDateText(int year, int month, int day, int hour, int minute, int second);

class CLegacyDbBuilder {
 public:
  // Creates (or empties) the SQLite file.
  explicit CLegacyDbBuilder(const std::string& path);
  ~CLegacyDbBuilder();
  CLegacyDbBuilder(const CLegacyDbBuilder&) = delete;
  CLegacyDbBuilder& operator=(const CLegacyDbBuilder&) = delete;

  // The tables of a layout, empty.
  void CreateLayout(ELegacyLayout layout);
  // One table of the full layout, without the named columns.
  void CreateTable(const std::string& table, const std::vector<std::string>& without = {});
  void Exec(const std::string& sql);
  void Insert(const std::string& table, const LegacyRow& row);
  // Closes the file so it can be compared or copied.
  void Close();

 private:
  sqlite3* m_db = nullptr;
};

// The distinct value the row-of-distinct-values tests store in column i of a
// table, for its kind: integers 100 + i (bytes 1 + i), doubles i + 0.25,
// dates 2021-03-(1 + i) 10:i:05, texts "T<i>" (Notes of Workout: "Caf" E9),
// blobs { i, 0xA0, 0x0B }.
LegacyValue DistinctLegacyValue(const std::string& table, std::size_t index);
LegacyRow DistinctLegacyRow(const std::string& table);

// The whole content of a file.
std::string ReadFileBytes(const std::string& path);
