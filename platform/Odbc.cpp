#include "platform/Odbc.h"

#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "platform/LateLibrary.h"

namespace {

// The driver manager, loaded when a connection or a data source is first
// asked for: only the legacy diary's conversion and the viewer use it.
struct SOdbcCalls {
  decltype(&SQLAllocHandle) AllocHandle;
  decltype(&SQLFreeHandle) FreeHandle;
  decltype(&SQLSetEnvAttr) SetEnvAttr;
  decltype(&SQLDriverConnect) DriverConnect;
  decltype(&SQLDisconnect) Disconnect;
  decltype(&SQLDataSources) DataSources;
  decltype(&SQLGetDiagRec) GetDiagRec;
  decltype(&SQLExecDirect) ExecDirect;
  decltype(&SQLPrepare) Prepare;
  decltype(&SQLBindParameter) BindParameter;
  decltype(&SQLExecute) Execute;
  decltype(&SQLNumResultCols) NumResultCols;
  decltype(&SQLDescribeCol) DescribeCol;
  decltype(&SQLFetch) Fetch;
  decltype(&SQLGetData) GetData;
  decltype(&SQLTables) Tables;
  decltype(&SQLColumns) Columns;
};

CLateLibrary& DriverManager() {
  static CLateLibrary library(
      ZOLM_ODBC_SONAME,
      {"SQLAllocHandle", "SQLFreeHandle", "SQLSetEnvAttr", "SQLDriverConnect", "SQLDisconnect",
       "SQLDataSources", "SQLGetDiagRec", "SQLExecDirect", "SQLPrepare", "SQLBindParameter",
       "SQLExecute", "SQLNumResultCols", "SQLDescribeCol", "SQLFetch", "SQLGetData", "SQLTables",
       "SQLColumns"});
  return library;
}

// The loaded calls; null when the driver manager could not be loaded.
const SOdbcCalls* LoadDriverManager() {
  static const SOdbcCalls* const calls = []() -> const SOdbcCalls* {
    CLateLibrary& library = DriverManager();
    if (!library.Load()) return nullptr;
    static const SOdbcCalls loaded = {
        .AllocHandle = ZOLM_LATE_CALL(library, SQLAllocHandle),
        .FreeHandle = ZOLM_LATE_CALL(library, SQLFreeHandle),
        .SetEnvAttr = ZOLM_LATE_CALL(library, SQLSetEnvAttr),
        .DriverConnect = ZOLM_LATE_CALL(library, SQLDriverConnect),
        .Disconnect = ZOLM_LATE_CALL(library, SQLDisconnect),
        .DataSources = ZOLM_LATE_CALL(library, SQLDataSources),
        .GetDiagRec = ZOLM_LATE_CALL(library, SQLGetDiagRec),
        .ExecDirect = ZOLM_LATE_CALL(library, SQLExecDirect),
        .Prepare = ZOLM_LATE_CALL(library, SQLPrepare),
        .BindParameter = ZOLM_LATE_CALL(library, SQLBindParameter),
        .Execute = ZOLM_LATE_CALL(library, SQLExecute),
        .NumResultCols = ZOLM_LATE_CALL(library, SQLNumResultCols),
        .DescribeCol = ZOLM_LATE_CALL(library, SQLDescribeCol),
        .Fetch = ZOLM_LATE_CALL(library, SQLFetch),
        .GetData = ZOLM_LATE_CALL(library, SQLGetData),
        .Tables = ZOLM_LATE_CALL(library, SQLTables),
        .Columns = ZOLM_LATE_CALL(library, SQLColumns),
    };
    return &loaded;
  }();
  return calls;
}

// The calls, where a handle they made is in hand (so they were loaded).
const SOdbcCalls& Sql() { return *LoadDriverManager(); }

std::mutex g_seamMutex;
OdbcTestSeam g_seam;

std::optional<COdbcError> SeamFailure(OdbcOperation op, const std::string& text) {
  std::lock_guard<std::mutex> lock(g_seamMutex);
  if (!g_seam.fail) return std::nullopt;
  return g_seam.fail(op, text);
}

bool SeamRefusesValue(const std::string& table, const std::string& column) {
  std::lock_guard<std::mutex> lock(g_seamMutex);
  return g_seam.refuseValue && g_seam.refuseValue(table, column);
}

bool Ok(SQLRETURN rc) { return rc == SQL_SUCCESS || rc == SQL_SUCCESS_WITH_INFO; }

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualNoCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  return true;
}

// The first diagnostic record of a handle.
void FillError(SQLSMALLINT handleType, SQLHANDLE handle, COdbcError* error) {
  if (!error) return;
  *error = COdbcError{};
  SQLCHAR state[8] = {};
  SQLINTEGER native = 0;
  SQLSMALLINT length = 0;
  std::vector<SQLCHAR> message(1024);
  SQLRETURN rc = Sql().GetDiagRec(handleType, handle, 1, state, &native, message.data(),
                                  static_cast<SQLSMALLINT>(message.size()), &length);
  if (rc == SQL_SUCCESS_WITH_INFO && length >= static_cast<SQLSMALLINT>(message.size())) {
    message.resize(static_cast<std::size_t>(length) + 1);
    rc = Sql().GetDiagRec(handleType, handle, 1, state, &native, message.data(),
                          static_cast<SQLSMALLINT>(message.size()), &length);
  }
  if (!Ok(rc)) {
    error->state = "HY000";
    error->message = "no diagnostics from the driver manager";
    return;
  }
  error->state = reinterpret_cast<const char*>(state);
  error->native = static_cast<long>(native);
  error->message = reinterpret_cast<const char*>(message.data());
  // The sources are the bracketed parts the message starts with.
  std::size_t end = 0;
  while (end < error->message.size() && error->message[end] == '[') {
    std::size_t close = error->message.find(']', end);
    if (close == std::string::npos) break;
    end = close + 1;
  }
  error->origin = error->message.substr(0, end);
}

void SetError(COdbcError* error, const COdbcError& value) {
  if (error) *error = value;
}

COdbcError LayerError(const char* state, const std::string& message) {
  COdbcError e;
  e.state = state;
  e.origin = "[ODBC layer]";
  e.message = e.origin + message;
  return e;
}

// A statement handle that frees itself.
class CStatement {
 public:
  CStatement() = default;
  ~CStatement() {
    if (m_stmt != SQL_NULL_HSTMT) Sql().FreeHandle(SQL_HANDLE_STMT, m_stmt);
  }
  CStatement(const CStatement&) = delete;
  CStatement& operator=(const CStatement&) = delete;
  bool Allocate(SQLHDBC dbc) {
    if (!Ok(Sql().AllocHandle(SQL_HANDLE_STMT, dbc, &m_stmt))) m_stmt = SQL_NULL_HSTMT;
    return m_stmt != SQL_NULL_HSTMT;
  }
  SQLHSTMT get() const { return m_stmt; }
  SQLHSTMT release() {
    SQLHSTMT s = m_stmt;
    m_stmt = SQL_NULL_HSTMT;
    return s;
  }

 private:
  SQLHSTMT m_stmt = SQL_NULL_HSTMT;
};

// One call's statement on a connection. False with the error set when the
// connection is not open, the test seam fails the operation, or no handle
// was to be had.
bool BeginStatement(bool connected, SQLHDBC dbc, OdbcOperation op, const std::string& text,
                    CStatement& stmt, COdbcError* error) {
  if (!connected) {
    SetError(error, LayerError("08003", "connection not open"));
    return false;
  }
  if (auto forced = SeamFailure(op, text)) {
    SetError(error, *forced);
    return false;
  }
  if (!stmt.Allocate(dbc)) {
    FillError(SQL_HANDLE_DBC, dbc, error);
    return false;
  }
  return true;
}

std::vector<SQLCHAR> NulTerminated(const std::string& text) {
  std::vector<SQLCHAR> bytes(text.begin(), text.end());
  bytes.push_back(0);
  return bytes;
}

// A catalog column as text; empty when NULL or unreadable.
std::string CatalogText(SQLHSTMT stmt, SQLUSMALLINT column) {
  SQLCHAR buffer[512] = {};
  SQLLEN indicator = 0;
  SQLRETURN rc = Sql().GetData(stmt, column, SQL_C_CHAR, buffer, sizeof buffer, &indicator);
  if (!Ok(rc) || indicator == SQL_NULL_DATA) return {};
  return reinterpret_cast<const char*>(buffer);
}

// Runs a catalog function (SQLTables, SQLColumns) for one table name and
// hands each row that names the table (column 3) to onRow, which returns
// false to stop. False with the error set when the call or a fetch fails.
template <class Catalog, class OnRow>
bool WalkCatalog(SQLHSTMT stmt, Catalog catalog, const std::string& table, COdbcError* error,
                 OnRow onRow) {
  std::vector<SQLCHAR> name = NulTerminated(table);
  SQLRETURN rc = catalog(stmt, nullptr, 0, nullptr, 0, name.data(), SQL_NTS, nullptr, 0);
  if (!Ok(rc)) {
    FillError(SQL_HANDLE_STMT, stmt, error);
    return false;
  }
  for (;;) {
    rc = Sql().Fetch(stmt);
    if (rc == SQL_NO_DATA) return true;
    if (!Ok(rc)) {
      FillError(SQL_HANDLE_STMT, stmt, error);
      return false;
    }
    if (EqualNoCase(CatalogText(stmt, 3), table) && !onRow(stmt)) return true;
  }
}

enum class CType { Integer16, Integer32, Integer64, Real, Timestamp, Text, Binary };

CType ClassifySqlType(SQLSMALLINT type) {
  switch (type) {
    case SQL_BIT:
    case SQL_TINYINT:
    case SQL_SMALLINT:
      return CType::Integer16;
    case SQL_INTEGER:
      return CType::Integer32;
    case SQL_BIGINT:
      return CType::Integer64;
    case SQL_REAL:
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_NUMERIC:
    case SQL_DECIMAL:
      return CType::Real;
    case SQL_DATE:
    case SQL_TIME:
    case SQL_TIMESTAMP:
    case SQL_TYPE_DATE:
    case SQL_TYPE_TIME:
    case SQL_TYPE_TIMESTAMP:
      return CType::Timestamp;
    case SQL_BINARY:
    case SQL_VARBINARY:
    case SQL_LONGVARBINARY:
      return CType::Binary;
    default:
      return CType::Text;
  }
}

// A fixed-size value the driver wrote into a byte buffer.
template <class T>
T FromBuffer(const unsigned char* buffer) {
  T v;
  std::memcpy(&v, buffer, sizeof v);
  return v;
}

std::string QuoteIdentifier(const std::string& name) {
  std::string out = "\"";
  for (char c : name) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
  return out;
}

}  // namespace

std::string COdbcError::StateText() const {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, ",Native:%ld,Origin:", native);
  return "State:" + state + buffer + origin;
}

std::string OdbcBraceValue(const std::string& value) {
  bool needs = !value.empty() && (value.front() == ' ' || value.front() == '\t');
  for (char c : value)
    if (c == ';' || c == '{' || c == '}') needs = true;
  if (!needs) return value;
  std::string out = "{";
  for (char c : value) {
    out += c;
    if (c == '}') out += '}';
  }
  out += '}';
  return out;
}

std::string MaskConnectStringPassword(const std::string& connectString) {
  std::string out;
  std::size_t i = 0;
  const std::size_t n = connectString.size();
  while (i < n) {
    // keyword up to '='
    std::size_t eq = connectString.find('=', i);
    if (eq == std::string::npos) {
      out.append(connectString, i, std::string::npos);
      break;
    }
    // A part without '=' (or an empty one) is kept as it is; it must not
    // hide the keyword that follows it.
    const std::size_t semicolon = connectString.find(';', i);
    if (semicolon < eq) {
      out.append(connectString, i, semicolon - i + 1);
      i = semicolon + 1;
      continue;
    }
    std::string keyword = connectString.substr(i, eq - i);
    std::string trimmed = keyword;
    while (!trimmed.empty() && (trimmed.front() == ' ' || trimmed.front() == '\t')) trimmed.erase(0, 1);
    while (!trimmed.empty() && (trimmed.back() == ' ' || trimmed.back() == '\t')) trimmed.pop_back();
    // value: braced (up to the '}' not doubled) or up to ';'
    std::size_t v = eq + 1;
    std::size_t valueEnd = v;
    std::size_t firstNonBlank = v;
    while (firstNonBlank < n && connectString[firstNonBlank] == ' ') ++firstNonBlank;
    if (firstNonBlank < n && connectString[firstNonBlank] == '{') {
      std::size_t k = firstNonBlank + 1;
      while (k < n) {
        if (connectString[k] == '}') {
          if (k + 1 < n && connectString[k + 1] == '}') {
            k += 2;
            continue;
          }
          ++k;
          break;
        }
        ++k;
      }
      valueEnd = connectString.find(';', k);
    } else {
      valueEnd = connectString.find(';', v);
    }
    if (valueEnd == std::string::npos) valueEnd = n;
    out += keyword;
    out += '=';
    if (EqualNoCase(trimmed, "PWD") || EqualNoCase(trimmed, "PASSWORD"))
      out += "***";
    else
      out.append(connectString, v, valueEnd - v);
    if (valueEnd < n) out += ';';
    i = valueEnd + 1;
  }
  return out;
}

bool IsOdbcDataSourceDefined(const std::string& name) {
  // Without a driver manager no data source is defined.
  if (!LoadDriverManager()) return false;
  SQLHENV env = SQL_NULL_HENV;
  if (!Ok(Sql().AllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env))) return false;
  Sql().SetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
  bool found = false;
  SQLUSMALLINT direction = SQL_FETCH_FIRST;  // user and system sources
  for (;;) {
    SQLCHAR dsn[SQL_MAX_DSN_LENGTH + 1] = {};
    SQLCHAR description[512] = {};
    SQLSMALLINT dsnLength = 0, descriptionLength = 0;
    SQLRETURN rc = Sql().DataSources(env, direction, dsn, sizeof dsn, &dsnLength, description,
                                     sizeof description, &descriptionLength);
    if (!Ok(rc)) break;
    if (EqualNoCase(reinterpret_cast<const char*>(dsn), name)) {
      found = true;
      break;
    }
    direction = SQL_FETCH_NEXT;
  }
  Sql().FreeHandle(SQL_HANDLE_ENV, env);
  return found;
}

void SetOdbcTestSeam(OdbcTestSeam seam) {
  std::lock_guard<std::mutex> lock(g_seamMutex);
  g_seam = std::move(seam);
}

std::size_t OdbcTextPieceLength(const char* buffer, std::size_t size, long long indicator) {
  const bool known = indicator >= 0 && static_cast<unsigned long long>(indicator) < size;
  const std::size_t limit = known ? static_cast<std::size_t>(indicator) : size;
  return ::strnlen(buffer, limit);
}

std::string BuildOdbcSelect(const std::string& table, const std::vector<std::string>& columns) {
  std::string sql = "SELECT ";
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (i) sql += ',';
    sql += QuoteIdentifier(columns[i]);
  }
  sql += " FROM ";
  sql += QuoteIdentifier(table);
  return sql;
}

// ---- COdbcConnection -------------------------------------------------------

COdbcConnection::COdbcConnection() = default;

COdbcConnection::~COdbcConnection() { Close(); }

bool COdbcConnection::IsOpen() const { return m_connected; }

void COdbcConnection::Close() {
  if (m_dbc) {
    if (m_connected) Sql().Disconnect(m_dbc);
    Sql().FreeHandle(SQL_HANDLE_DBC, m_dbc);
  }
  if (m_env) Sql().FreeHandle(SQL_HANDLE_ENV, m_env);
  m_dbc = nullptr;
  m_env = nullptr;
  m_connected = false;
  m_connectString.clear();
}

bool COdbcConnection::Connect(const std::string& connectString, COdbcError* error) {
  Close();
  if (auto forced = SeamFailure(OdbcOperation::Connect, connectString)) {
    SetError(error, *forced);
    return false;
  }
  if (!LoadDriverManager()) {
    SetError(error, LayerError("HY000", std::string("the ODBC driver manager ") +
                                            DriverManager().SoName() + " could not be loaded"));
    return false;
  }
  SQLHENV env = SQL_NULL_HENV;
  if (!Ok(Sql().AllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env))) {
    SetError(error, LayerError("HY001", "the driver manager gave no environment"));
    return false;
  }
  m_env = env;
  Sql().SetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
  SQLHDBC dbc = SQL_NULL_HDBC;
  if (!Ok(Sql().AllocHandle(SQL_HANDLE_DBC, env, &dbc))) {
    FillError(SQL_HANDLE_ENV, env, error);
    Close();
    return false;
  }
  m_dbc = dbc;
  std::vector<SQLCHAR> in(connectString.begin(), connectString.end());
  in.push_back(0);
  std::vector<SQLCHAR> out(4096);
  SQLSMALLINT outLength = 0;
  SQLRETURN rc = Sql().DriverConnect(dbc, nullptr, in.data(), SQL_NTS, out.data(),
                                     static_cast<SQLSMALLINT>(out.size()), &outLength,
                                     SQL_DRIVER_NOPROMPT);
  if (!Ok(rc)) {
    FillError(SQL_HANDLE_DBC, dbc, error);
    Close();
    return false;
  }
  m_connected = true;
  if (outLength > 0 && static_cast<std::size_t>(outLength) < out.size())
    m_connectString.assign(reinterpret_cast<const char*>(out.data()), static_cast<std::size_t>(outLength));
  else
    m_connectString = reinterpret_cast<const char*>(out.data());
  if (m_connectString.empty()) m_connectString = connectString;
  return true;
}

bool COdbcConnection::Execute(const std::string& sql, COdbcError* error) {
  CStatement stmt;
  if (!BeginStatement(m_connected, m_dbc, OdbcOperation::Execute, sql, stmt, error)) return false;
  std::vector<SQLCHAR> text = NulTerminated(sql);
  SQLRETURN rc = Sql().ExecDirect(stmt.get(), text.data(), SQL_NTS);
  if (Ok(rc) || rc == SQL_NO_DATA) return true;
  FillError(SQL_HANDLE_STMT, stmt.get(), error);
  return false;
}

int COdbcConnection::TableExists(const std::string& table, COdbcError* error) {
  CStatement stmt;
  if (!BeginStatement(m_connected, m_dbc, OdbcOperation::Tables, table, stmt, error)) return -1;
  bool found = false;
  auto stopAtFirst = [&found](SQLHSTMT) {
    found = true;
    return false;
  };
  if (!WalkCatalog(stmt.get(), Sql().Tables, table, error, stopAtFirst)) return -1;
  return found ? 1 : 0;
}

bool COdbcConnection::FindMissingColumns(const std::string& table,
                                         const std::vector<std::string>& columns,
                                         std::vector<std::string>& missing, COdbcError* error) {
  missing.clear();
  CStatement stmt;
  if (!BeginStatement(m_connected, m_dbc, OdbcOperation::Columns, table, stmt, error)) return false;
  std::vector<std::string> present;
  auto collect = [&present](SQLHSTMT row) {
    present.push_back(CatalogText(row, 4));
    return true;
  };
  if (!WalkCatalog(stmt.get(), Sql().Columns, table, error, collect)) return false;
  for (const std::string& column : columns) {
    bool found = false;
    for (const std::string& p : present)
      if (EqualNoCase(p, column)) found = true;
    if (!found) missing.push_back(column);
  }
  return true;
}

// ---- COdbcReader -------------------------------------------------------------

COdbcReader::~COdbcReader() { Close(); }

void COdbcReader::Close() {
  if (m_stmt) {
    Sql().FreeHandle(SQL_HANDLE_STMT, static_cast<SQLHSTMT>(m_stmt));
    m_stmt = nullptr;
  }
  m_types.clear();
  m_names.clear();
  m_binary.clear();
  m_row.clear();
  m_failed = false;
}

bool COdbcReader::Open(COdbcConnection& connection, const std::string& table,
                       const std::vector<std::string>& columns, COdbcError* error,
                       const std::vector<bool>& binary, const COdbcFilter* filter) {
  Close();
  m_table = table;
  std::string sql = BuildOdbcSelect(table, columns);
  if (filter) sql += " WHERE " + QuoteIdentifier(filter->column) + " = ?";
  if (!Start(connection, sql, error, filter)) return false;
  m_binary = binary;
  m_binary.resize(m_types.size(), false);
  return true;
}

bool COdbcReader::OpenQuery(COdbcConnection& connection, const std::string& sql, COdbcError* error) {
  Close();
  m_table.clear();
  return Start(connection, sql, error);
}

bool COdbcReader::Start(COdbcConnection& connection, const std::string& sql, COdbcError* error,
                        const COdbcFilter* filter) {
  CStatement stmt;
  if (!BeginStatement(connection.IsOpen(), static_cast<SQLHDBC>(connection.Handle()),
                      OdbcOperation::Select, sql, stmt, error))
    return false;
  std::vector<SQLCHAR> text = NulTerminated(sql);
  SQLRETURN rc;
  if (filter) {
    m_parameter = filter->value;
    rc = Sql().Prepare(stmt.get(), text.data(), SQL_NTS);
    if (Ok(rc))
      rc = Sql().BindParameter(stmt.get(), 1, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0,
                               &m_parameter, 0, nullptr);
    if (Ok(rc)) rc = Sql().Execute(stmt.get());
  } else {
    rc = Sql().ExecDirect(stmt.get(), text.data(), SQL_NTS);
  }
  if (!Ok(rc)) {
    FillError(SQL_HANDLE_STMT, stmt.get(), error);
    return false;
  }
  SQLSMALLINT count = 0;
  if (!Ok(Sql().NumResultCols(stmt.get(), &count))) {
    FillError(SQL_HANDLE_STMT, stmt.get(), error);
    return false;
  }
  for (SQLSMALLINT i = 1; i <= count; ++i) {
    SQLCHAR name[256] = {};
    SQLSMALLINT nameLength = 0, type = 0, digits = 0, nullable = 0;
    SQLULEN size = 0;
    if (!Ok(Sql().DescribeCol(stmt.get(), static_cast<SQLUSMALLINT>(i), name, sizeof name,
                              &nameLength, &type, &size, &digits, &nullable))) {
      FillError(SQL_HANDLE_STMT, stmt.get(), error);
      m_types.clear();
      m_names.clear();
      return false;
    }
    m_names.emplace_back(reinterpret_cast<const char*>(name));
    m_types.push_back(type);
  }
  m_row.assign(m_types.size(), COdbcValue{});
  m_binary.assign(m_types.size(), false);
  m_stmt = stmt.release();
  return true;
}

bool COdbcReader::Fetch(COdbcError* error) {
  if (!m_stmt) return false;
  if (auto forced = SeamFailure(OdbcOperation::Fetch, m_table)) {
    SetError(error, *forced);
    m_failed = true;
    return false;
  }
  SQLHSTMT stmt = static_cast<SQLHSTMT>(m_stmt);
  SQLRETURN rc = Sql().Fetch(stmt);
  if (rc == SQL_NO_DATA) return false;
  if (!Ok(rc)) {
    FillError(SQL_HANDLE_STMT, stmt, error);
    m_failed = true;
    return false;
  }
  for (std::size_t i = 0; i < m_types.size(); ++i) {
    if (!ReadValue(i, m_row[i], error)) {
      m_failed = true;
      return false;
    }
  }
  return true;
}

bool COdbcReader::ReadValue(std::size_t column, COdbcValue& value, COdbcError* error) {
  SQLHSTMT stmt = static_cast<SQLHSTMT>(m_stmt);
  const SQLUSMALLINT number = static_cast<SQLUSMALLINT>(column + 1);
  value = COdbcValue{};
  const CType type = column < m_binary.size() && m_binary[column]
                         ? CType::Binary
                         : ClassifySqlType(static_cast<SQLSMALLINT>(m_types[column]));
  const bool refused = !m_table.empty() && SeamRefusesValue(m_table, m_names[column]);

  if (type == CType::Text || type == CType::Binary) {
    // Read in pieces until the driver has nothing more.
    const SQLSMALLINT cType = type == CType::Text ? SQL_C_CHAR : SQL_C_BINARY;
    std::vector<char> chunk(4096);
    bool first = true;
    for (;;) {
      SQLLEN indicator = 0;
      SQLRETURN rc = Sql().GetData(stmt, number, cType, chunk.data(),
                                   static_cast<SQLLEN>(chunk.size()), &indicator);
      if (rc == SQL_NO_DATA) {
        if (first) value.kind = COdbcValue::Unreadable;
        break;
      }
      if (!Ok(rc)) {
        FillError(SQL_HANDLE_STMT, stmt, error);
        return false;
      }
      if (indicator == SQL_NULL_DATA) {
        value.kind = COdbcValue::Null;
        break;
      }
      value.kind = type == CType::Text ? COdbcValue::Text : COdbcValue::Binary;
      std::size_t got = chunk.size();
      if (type == CType::Text)
        got = OdbcTextPieceLength(chunk.data(), chunk.size(),
                                  indicator == SQL_NO_TOTAL ? -1 : static_cast<long long>(indicator));
      else if (indicator != SQL_NO_TOTAL && indicator >= 0 &&
               static_cast<std::size_t>(indicator) < chunk.size())
        got = static_cast<std::size_t>(indicator);
      if (rc == SQL_SUCCESS) {
        value.bytes.append(chunk.data(), got);
        break;
      }
      if (got == 0) break;  // nothing gained: do not loop on a confused driver
      value.bytes.append(chunk.data(), got);
      first = false;
    }
    if (refused) {
      value.kind = COdbcValue::Unreadable;
      value.bytes.clear();
    }
    return true;
  }

  // Fixed-size values: a wide, aligned buffer, since some drivers write
  // their own C type whatever type is asked for.
  alignas(8) unsigned char buffer[64] = {};
  SQLSMALLINT cType = SQL_C_CHAR;
  switch (type) {
    case CType::Integer16: cType = SQL_C_SSHORT; break;
    case CType::Integer32: cType = SQL_C_SLONG; break;
    case CType::Integer64: cType = SQL_C_SBIGINT; break;
    case CType::Real: cType = SQL_C_DOUBLE; break;
    case CType::Timestamp: cType = SQL_C_TYPE_TIMESTAMP; break;
    default: break;
  }
  SQLLEN indicator = 0;
  SQLRETURN rc = Sql().GetData(stmt, number, cType, buffer, sizeof buffer, &indicator);
  if (rc == SQL_NO_DATA) {
    value.kind = COdbcValue::Unreadable;
    return true;
  }
  if (!Ok(rc)) {
    FillError(SQL_HANDLE_STMT, stmt, error);
    return false;
  }
  if (indicator == SQL_NULL_DATA) {
    value.kind = COdbcValue::Null;
  } else {
    switch (type) {
      case CType::Integer16:
        value.kind = COdbcValue::Integer;
        value.integer = FromBuffer<SQLSMALLINT>(buffer);
        break;
      case CType::Integer32:
        value.kind = COdbcValue::Integer;
        value.integer = FromBuffer<SQLINTEGER>(buffer);
        break;
      case CType::Integer64:
        value.kind = COdbcValue::Integer;
        value.integer = static_cast<std::int64_t>(FromBuffer<SQLBIGINT>(buffer));
        break;
      case CType::Real:
        value.kind = COdbcValue::Real;
        value.real = FromBuffer<double>(buffer);
        break;
      case CType::Timestamp: {
        const auto t = FromBuffer<SQL_TIMESTAMP_STRUCT>(buffer);
        value.kind = COdbcValue::Timestamp;
        value.stamp = {t.year, t.month, t.day, t.hour, t.minute, t.second};
        break;
      }
      default:
        break;
    }
  }
  if (refused) {
    value = COdbcValue{};
    value.kind = COdbcValue::Unreadable;
  }
  return true;
}
