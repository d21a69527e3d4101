#include "core/db/ZynRecordset.h"

#include <cstring>

#include "platform/OleDateTime.h"
#include "platform/TextConv.h"

namespace {

bool EqualIgnoringAsciiCase(const char* a, const char* b) {
  for (;; ++a, ++b) {
    char ca = *a, cb = *b;
    if (ca >= 'A' && ca <= 'Z') ca = static_cast<char>(ca - 'A' + 'a');
    if (cb >= 'A' && cb <= 'Z') cb = static_cast<char>(cb - 'A' + 'a');
    if (ca != cb) return false;
    if (!ca) return true;
  }
}

// strcmp(a, b) == 0 inline: column names are short, and a row reads every
// column through it.
inline bool SameName(const char* a, const char* b) {
  for (; *a == *b; ++a, ++b) {
    if (*a == '\0') return true;
  }
  return false;
}

}  // namespace

CZynRecordset::CZynRecordset(CZynDatabase& database) : m_database(database) {}

CZynRecordset::~CZynRecordset() { Close(); }

void CZynRecordset::AddTextParameter(const std::string& text, std::int16_t sqlType) {
  m_parameters.push_back({kParamText, sqlType, text});
}

void CZynRecordset::AddBlobParameter(const void* data, std::size_t size) {
  std::string bytes;
  if (data && size) bytes.assign(static_cast<const char*>(data), size);
  m_parameters.push_back({kParamBlob, kSqlTypeBlob, std::move(bytes)});
}

void CZynRecordset::FinalizeOnly() {
  if (m_statement) m_database.ReturnStatement(m_statement);
  m_statement = nullptr;
  m_columnNames.clear();
  ForgetLookups();
}

BOOL CZynRecordset::OpenFirstRow(int length, const char* sql) {
  if (length < 0) {
    Close();
    return FALSE;
  }
  return Open(length, sql) && MoveNext();
}

BOOL CZynRecordset::OpenFirstRow(int length, const CStatementText& statement) {
  if (length < 0) {
    Close();
    return FALSE;
  }
  return Open(statement) && MoveNext();
}

BOOL CZynRecordset::Open(const CStatementText& statement) {
  SPARAMLIST own;
  own.reserve(m_parameters.size());
  for (const SOwnedParam& p : m_parameters)
    own.push_back({p.ValueType, p.SqlType, p.Bytes.data(), static_cast<int>(p.Bytes.size())});
  std::vector<SOwnedParam> merged;
  for (const SPARAMINFO& p : statement.MergeParameters(own))
    merged.push_back({p.ValueType, p.SqlType,
                      std::string(static_cast<const char*>(p.Data), static_cast<std::size_t>(p.Length))});
  m_parameters = std::move(merged);
  return Open(statement.Length(), statement.Sql());
}

BOOL CZynRecordset::Open(int length, const char* sql) {
  // A walk its caller stopped early would otherwise leak its statement. The
  // parameters stay: the caller has just added them for this statement.
  FinalizeOnly();
  // `length` counts the text without its terminator.
  m_statement = sql ? m_database.TakeStatement(sql, length < 0 ? -1 : length) : nullptr;
  if (!m_statement) {
    Close();
    return FALSE;
  }
  // Binding stops at the first failure; the statement then runs with the
  // rest unbound.
  SPARAMLIST list;
  list.reserve(m_parameters.size());
  for (const SOwnedParam& p : m_parameters) {
    const bool empty = p.Bytes.empty() && p.ValueType == kParamBlob;
    list.push_back({p.ValueType, p.SqlType, empty ? nullptr : p.Bytes.data(),
                    static_cast<int>(p.Bytes.size())});
  }
  BindParameterList(m_statement, list);
  // SQLite holds its own copies now; the next find starts a list of its own
  // even when this walk is left open.
  m_parameters.clear();

  // A table of another shape (an older layout the upgrades have not reached)
  // must not be read at all.
  const int columns = sqlite3_column_count(m_statement);
  if (columns != m_expectedColumns) {
    Close();
    return FALSE;
  }
  ReadColumnNames();
  m_prepareCount = sqlite3_stmt_status(m_statement, SQLITE_STMTSTATUS_REPREPARE, 0);
  return TRUE;
}

void CZynRecordset::ReadColumnNames() {
  const int columns = sqlite3_column_count(m_statement);
  m_columnNames.resize(static_cast<std::size_t>(columns));
  for (int i = 0; i < columns; ++i) {
    const char* name = sqlite3_column_origin_name(m_statement, i);
    m_columnNames[static_cast<std::size_t>(i)] = name ? name : "";
  }
  ForgetLookups();
  m_listColumns.resize(m_listCount);
  for (std::size_t slot = 0; slot < m_listCount; ++slot) {
    const int index = FindColumn(m_listNames[slot]);
    m_listColumns[slot] = index < 0 ? 0 : index;
  }
}

BOOL CZynRecordset::MoveNext() {
  m_nextLookup = 0;
  if (m_statement && sqlite3_step(m_statement) == SQLITE_ROW) {
    // Another program changed the schema since the statement was prepared:
    // SQLite prepared it again, and its columns may stand elsewhere now.
    const int prepared = sqlite3_stmt_status(m_statement, SQLITE_STMTSTATUS_REPREPARE, 0);
    if (prepared == m_prepareCount) return TRUE;
    m_prepareCount = prepared;
    if (sqlite3_column_count(m_statement) == m_expectedColumns) {
      ReadColumnNames();
      return TRUE;
    }
  }
  Close();
  return FALSE;
}

int CZynRecordset::Close() {
  m_parameters.clear();
  m_columnNames.clear();
  ForgetLookups();
  if (!m_statement) return 0;
  // The result of the last step, as finalising it would have answered; the
  // statement itself goes back to the diary's cache.
  const int rc = sqlite3_reset(m_statement);
  m_database.ReturnStatement(m_statement);
  m_statement = nullptr;
  return rc;
}

int CZynRecordset::FindColumn(const char* name) const {
  for (std::size_t i = 0; i < m_columnNames.size(); ++i)
    if (EqualIgnoringAsciiCase(m_columnNames[i].c_str(), name)) return static_cast<int>(i);
  return -1;
}

// The same address may hold another name by now (a caller's buffer), so a
// remembered answer counts only when the text there is still the one asked
// for then.
int CZynRecordset::GetColumnIndex(const char* name) const {
  if (m_nextLookup < m_lookups.size()) {
    const SLookup& expected = m_lookups[m_nextLookup];
    if (expected.name == name && expected.index >= 0 && SameName(expected.text.c_str(), name)) {
      ++m_nextLookup;
      return expected.index;
    }
  }
  const int index = FindColumn(name);
  // Remember it in the order of this row's reads; a row that reads in
  // another order rewrites the list from there on.
  if (m_lookups.size() > m_nextLookup) m_lookups.resize(m_nextLookup);
  if (!m_columnNames.empty() && m_lookups.size() < 4 * m_columnNames.size())
    m_lookups.push_back({name, name, index});
  m_nextLookup = m_lookups.size();
  return index < 0 ? 0 : index;
}

int CZynRecordset::IntAt(int index) const { return sqlite3_column_int(m_statement, index); }

double CZynRecordset::DoubleAt(int index) const {
  return sqlite3_column_double(m_statement, index);
}

std::string CZynRecordset::TextAt(int index) const {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, index));
  if (!text) return {};
  const auto size = static_cast<std::size_t>(sqlite3_column_bytes(m_statement, index));
  return LegacyToUtf8(std::string_view(text, size));
}

void CZynRecordset::BlobAt(int index, std::vector<BYTE>& bytes) const {
  const auto* data = static_cast<const BYTE*>(sqlite3_column_blob(m_statement, index));
  const int size = sqlite3_column_bytes(m_statement, index);
  if (data && size > 0) bytes.assign(data, data + size);
}

int CZynRecordset::ReadIntColumn(const char* name) const {
  return m_statement ? IntAt(GetColumnIndex(name)) : 0;
}

float CZynRecordset::ReadFloatColumn(const char* name) const {
  return static_cast<float>(ReadDoubleColumn(name));
}

double CZynRecordset::ReadDoubleColumn(const char* name) const {
  return m_statement ? DoubleAt(GetColumnIndex(name)) : 0.0;
}

std::string CZynRecordset::ReadTextColumn(const char* name) const {
  return m_statement ? TextAt(GetColumnIndex(name)) : std::string();
}

void CZynRecordset::ReadBlobColumn(const char* name, std::vector<BYTE>& bytes) const {
  bytes.clear();
  if (m_statement) BlobAt(GetColumnIndex(name), bytes);
}

void CZynRecordset::ReadBlobAt(std::size_t slot, std::vector<BYTE>& bytes) const {
  bytes.clear();
  if (m_statement) BlobAt(m_listColumns[slot], bytes);
}

CTime CZynRecordset::ReadDateColumn(const char* name) const {
  return COleDateTime(ReadDoubleColumn(name)).GetAsCTime();
}

CTime CZynRecordset::ReadDateAt(std::size_t slot) const {
  return COleDateTime(ReadDoubleAt(slot)).GetAsCTime();
}

// Written with "%u", so read back unsigned: a stamp after 2038 must not
// turn into one of 1901.
CTime CZynRecordset::ReadTimeColumn(const char* name) const {
  return CTime(static_cast<std::int64_t>(static_cast<std::uint32_t>(ReadIntColumn(name))));
}

CTime CZynRecordset::ReadTimeAt(std::size_t slot) const {
  return CTime(static_cast<std::int64_t>(static_cast<std::uint32_t>(ReadIntAt(slot))));
}
