// A small layer over the ODBC driver manager (unixODBC, loaded when a
// connection or a data source is first asked for): connect without a
// prompt, run one statement, look up tables and columns, and read a table
// forward-only over an explicit column list. No program logic lives here.
//
// Drivers differ a lot in what they accept: the Access driver of Debian
// (odbc-mdbtools) knows SELECT only, takes identifiers in double quotes,
// never reports a missing table or column by state, writes its own C type
// whatever type is asked for, and answers SQL_NO_DATA for a blob it cannot
// convert. The reader therefore quotes every identifier, reads each value
// into a wide buffer interpreted by the described column type, and reports
// a value that could not be read instead of a silent empty one.
//
// The ODBC headers define Windows-style names of their own, so this header
// includes none of them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The diagnostics of a failed call, as the first record of the handle's
// diagnostics gives them.
struct COdbcError {
  std::string state;    // five characters, "08001"
  long native = 0;      // the driver's own code
  std::string origin;   // the bracketed sources the message begins with
  std::string message;  // the whole message text
  // "State:%s,Native:%ld,Origin:%s"
  std::string StateText() const;
};

// ---- connect strings -------------------------------------------------------

// A value as the ODBC rule writes it inside a connect string: unchanged when
// it holds none of ';', '{', '}' and does not start with a blank, otherwise
// in braces with every '}' doubled.
std::string OdbcBraceValue(const std::string& value);
// The connect string with the value of every PWD keyword replaced by "***"
// (braced values are followed to their real end), for traces.
std::string MaskConnectStringPassword(const std::string& connectString);

// True when the driver manager lists a user or system data source of that
// name (compared without regard to case); false when the driver manager
// could not be loaded. Connects to nothing.
bool IsOdbcDataSourceDefined(const std::string& name);

// ---- test seam -------------------------------------------------------------

// What a test can make the layer do, standing in for drivers that cannot be
// installed in a test run. Each hook is optional.
enum class OdbcOperation { Connect, Execute, Select, Tables, Columns, Fetch };
struct OdbcTestSeam {
  // Called before the operation reaches the driver; an error returned makes
  // the operation fail with it. text: the connect string, the statement, or
  // the table name (a fetch: the reader's table, "" for a query).
  std::function<std::optional<COdbcError>(OdbcOperation op, const std::string& text)> fail;
  // True: the value of that column reads as "could not be read" (what an
  // unconvertible blob gives), whatever the row holds.
  std::function<bool(const std::string& table, const std::string& column)> refuseValue;
};
// Installs the seam for the whole process; an empty seam removes it.
void SetOdbcTestSeam(OdbcTestSeam seam);

// ---- connection --------------------------------------------------------------

class COdbcConnection {
 public:
  COdbcConnection();
  ~COdbcConnection();
  COdbcConnection(const COdbcConnection&) = delete;
  COdbcConnection& operator=(const COdbcConnection&) = delete;

  // SQLDriverConnect with SQL_DRIVER_NOPROMPT. On success the completed
  // connect string the driver hands back is kept (it may hold the password:
  // mask it before tracing). A connection already open is closed first.
  // A driver manager that could not be loaded fails it with a message
  // naming its library.
  bool Connect(const std::string& connectString, COdbcError* error = nullptr);
  void Close();
  bool IsOpen() const;
  const std::string& GetConnectString() const { return m_connectString; }

  // Runs one statement (SQLExecDirect); true when it succeeded. A statement
  // that changes no row still succeeds.
  bool Execute(const std::string& sql, COdbcError* error = nullptr);

  // 1 when the table exists, 0 when it does not, -1 when the lookup failed.
  // Names compare without regard to case: some drivers list every table
  // whatever name they are asked for.
  int TableExists(const std::string& table, COdbcError* error = nullptr);
  // The columns of the list that the table lacks, in the list's order. False
  // when the lookup failed (missing is then empty).
  bool FindMissingColumns(const std::string& table, const std::vector<std::string>& columns,
                          std::vector<std::string>& missing, COdbcError* error = nullptr);

  // The driver manager's handle, for the reader (an SQLHDBC).
  void* Handle() const { return m_dbc; }

 private:
  void* m_env = nullptr;
  void* m_dbc = nullptr;
  bool m_connected = false;
  std::string m_connectString;
};

// One value of a fetched row, interpreted by the column's described type.
struct COdbcValue {
  enum Kind {
    Null,       // SQL NULL
    Integer,    // integer column types
    Real,       // floating and exact numeric types
    Timestamp,  // date, time and timestamp types
    Text,       // character types (bytes as the driver gave them)
    Binary,     // binary types
    Unreadable  // the driver answered no data for a non-NULL value
  };
  Kind kind = Null;
  std::int64_t integer = 0;
  double real = 0.0;
  struct Stamp {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  } stamp;
  std::string bytes;  // Text and Binary
};

// A row filter of the reader: "WHERE "column" = ?" with the value bound as
// a parameter, never formatted into the statement.
struct COdbcFilter {
  std::string column;
  std::int32_t value = 0;
};

// Reads "SELECT "c1","c2",... FROM "table"" forward-only.
class COdbcReader {
 public:
  COdbcReader() = default;
  ~COdbcReader();
  COdbcReader(const COdbcReader&) = delete;
  COdbcReader& operator=(const COdbcReader&) = delete;

  // Prepares and executes the SELECT on the open connection. binary[i] true:
  // column i is read as bytes whatever type the driver describes (a driver
  // that does not know a column type by its name describes it as text, yet
  // hands out the bytes when asked for them).
  // With a filter, only the rows whose column equals its value.
  bool Open(COdbcConnection& connection, const std::string& table,
            const std::vector<std::string>& columns, COdbcError* error = nullptr,
            const std::vector<bool>& binary = {}, const COdbcFilter* filter = nullptr);
  // Runs a statement of the caller's making instead ("SELECT COUNT(*) ...").
  bool OpenQuery(COdbcConnection& connection, const std::string& sql, COdbcError* error = nullptr);
  bool IsOpen() const { return m_stmt != nullptr; }
  // Moves to the next row and reads all its values. False at the end (error
  // untouched) or on a failure (error filled, Failed() true).
  bool Fetch(COdbcError* error = nullptr);
  bool Failed() const { return m_failed; }
  std::size_t ColumnCount() const { return m_types.size(); }
  const COdbcValue& Value(std::size_t column) const { return m_row.at(column); }
  void Close();

 private:
  bool Start(COdbcConnection& connection, const std::string& sql, COdbcError* error,
             const COdbcFilter* filter = nullptr);
  bool ReadValue(std::size_t column, COdbcValue& value, COdbcError* error);

  void* m_stmt = nullptr;
  std::string m_table;
  std::vector<std::string> m_names;
  std::vector<int> m_types;  // the SQL types SQLDescribeCol reported
  std::vector<bool> m_binary;
  std::vector<COdbcValue> m_row;
  bool m_failed = false;
  std::int32_t m_parameter = 0;  // the bound filter value, alive while executing
};

// Builds the SELECT the reader runs, every identifier in double quotes
// (a '"' inside a name is doubled).
std::string BuildOdbcSelect(const std::string& table, const std::vector<std::string>& columns);

// The bytes of a text piece that SQLGetData left in a buffer of `size`
// bytes, given the length it reported (negative: unknown). Most drivers end
// a piece with a terminator; the Access driver may fill the whole buffer and
// write none, so the count never reaches past the buffer or that length.
std::size_t OdbcTextPieceLength(const char* buffer, std::size_t size, long long indicator);
