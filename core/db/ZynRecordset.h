// The base of every recordset: a forward-only reader over one SELECT on the
// diary connection. Open checks that the table has the expected shape and
// learns the column names; rows are read column by name, so a table whose
// columns stand in another order (as upgraded files have them) reads the
// same. Recordsets may stay open while writes run on the same connection.
#pragma once

#include <sqlite3.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "core/db/ZynDatabase.h"
#include "platform/Time.h"
#include "platform/WinTypes.h"

class CZynRecordset {
 public:
  // `database` is not owned and must outlive the recordset.
  explicit CZynRecordset(CZynDatabase& database);
  ~CZynRecordset();
  CZynRecordset(const CZynRecordset&) = delete;
  CZynRecordset& operator=(const CZynRecordset&) = delete;

  // Prepares the statement (length -1: up to the terminator), binds the
  // recordset's parameters and checks the column count; 1 or 0 (then the
  // recordset is closed). A statement left open is finalised first.
  BOOL Open(int length, const char* sql);
  // 1 on a row; at the end of the rows or on an error the recordset closes
  // and 0 is returned.
  BOOL MoveNext();
  // Open of a statement the caller formatted (length < 0: it did not fit),
  // then MoveNext: 1 on the first row; otherwise 0 with the recordset closed,
  // so a walk left open never answers the next read.
  BOOL OpenFirstRow(int length, const char* sql);
  // The same for a statement whose numbers are bound: they take their
  // places among the recordset's own parameters.
  BOOL Open(const CStatementText& statement);
  BOOL OpenFirstRow(int length, const CStatementText& statement);
  // The finalise result; 0 when nothing was open. Empties the parameters.
  int Close();
  bool IsOpen() const { return m_statement != nullptr; }

  // The first column of that name (ASCII case ignored); 0 when none.
  // A row's reads ask for the same names in the same order every row, so
  // the answers are remembered in that order and found again by the name's
  // address, checked against the text asked for before it is trusted.
  int GetColumnIndex(const char* name) const;
  const std::vector<std::string>& GetColumnNames() const { return m_columnNames; }
  int GetExpectedColumnCount() const { return m_expectedColumns; }

  // The recordset's own parameters for the next Open, which binds them (as
  // copies) and empties the list.
  void AddTextParameter(const std::string& text, std::int16_t sqlType = kSqlTypeText);
  void AddBlobParameter(const void* data, std::size_t size);

  // Column readers on the current row, by column name.
  int ReadIntColumn(const char* name) const;
  // An integer narrowed to the width of the record's field.
  template <typename T>
  void ReadIntColumn(const char* name, T& field) const {
    static_assert(std::is_integral_v<T>);
    field = static_cast<T>(ReadIntColumn(name));
  }
  // Doubles are kept as floats in the records.
  float ReadFloatColumn(const char* name) const;
  double ReadDoubleColumn(const char* name) const;
  // NULL reads as "". Text that is not valid UTF-8 (written by the Windows
  // era of the program) is taken as Windows-1252 and converted.
  std::string ReadTextColumn(const char* name) const;
  // NULL reads as an empty array.
  void ReadBlobColumn(const char* name, std::vector<BYTE>& bytes) const;
  // The OLE date of the column as a local CTime, rounded to the nearest
  // second.
  CTime ReadDateColumn(const char* name) const;
  // A 32-bit count of seconds since 1970, as written with "%u".
  CTime ReadTimeColumn(const char* name) const;
  CTime ReadLastModified() const { return ReadTimeColumn("Last_Modified"); }

 protected:
  // Set by each derived recordset: the column count of its table.
  void SetExpectedColumnCount(int count) { m_expectedColumns = count; }
  // A derived recordset whose rows read a fixed list of names (an array
  // that outlives the recordset) may have them looked up once per
  // statement, when its column names are read, and read the row by slot in
  // that list: the same columns, as the readers by name would find them.
  void SetColumnList(const char* const* names, std::size_t count) {
    m_listNames = names;
    m_listCount = count;
  }
  int ReadIntAt(std::size_t slot) const {
    return m_statement ? IntAt(m_listColumns[slot]) : 0;
  }
  template <typename T>
  void ReadIntAt(std::size_t slot, T& field) const {
    static_assert(std::is_integral_v<T>);
    field = static_cast<T>(ReadIntAt(slot));
  }
  double ReadDoubleAt(std::size_t slot) const {
    return m_statement ? DoubleAt(m_listColumns[slot]) : 0.0;
  }
  float ReadFloatAt(std::size_t slot) const { return static_cast<float>(ReadDoubleAt(slot)); }
  std::string ReadTextAt(std::size_t slot) const {
    return m_statement ? TextAt(m_listColumns[slot]) : std::string();
  }
  void ReadBlobAt(std::size_t slot, std::vector<BYTE>& bytes) const;
  CTime ReadDateAt(std::size_t slot) const;
  CTime ReadTimeAt(std::size_t slot) const;
  CZynDatabase& GetDatabase() const { return m_database; }

 private:
  // A parameter with its own copy of the data, so that a find may pass a
  // temporary and keep it bound while it steps.
  struct SOwnedParam {
    std::int16_t ValueType;
    std::int16_t SqlType;
    std::string Bytes;
  };

  void FinalizeOnly();
  void ReadColumnNames();
  // The readers on a column of the open statement.
  int IntAt(int index) const;
  double DoubleAt(int index) const;
  std::string TextAt(int index) const;
  void BlobAt(int index, std::vector<BYTE>& bytes) const;
  // The lookup behind GetColumnIndex: -1 when no column has that name.
  int FindColumn(const char* name) const;
  void ForgetLookups() const {
    m_lookups.clear();
    m_nextLookup = 0;
  }

  CZynDatabase& m_database;
  sqlite3_stmt* m_statement = nullptr;
  int m_expectedColumns = 0;
  std::vector<std::string> m_columnNames;
  std::vector<SOwnedParam> m_parameters;
  // The names asked for since the statement opened, in the order asked,
  // with their columns (-1: none), and where the next read of a row is
  // expected in that list.
  struct SLookup {
    const char* name;
    std::string text;  // the name as it was asked for
    int index;
  };
  mutable std::vector<SLookup> m_lookups;
  mutable std::size_t m_nextLookup = 0;
  // The fixed list of names and their columns (0 when none, as
  // GetColumnIndex answers) for the statement open now.
  const char* const* m_listNames = nullptr;
  std::size_t m_listCount = 0;
  std::vector<int> m_listColumns;
  // How often SQLite had prepared the statement when its columns were read.
  int m_prepareCount = 0;
};

// A recordset of one record type. Derived reads a row into its record with
// `void ReadRow(Record&) const`; the finds share the opening and the walk.
template <class Derived, class Record>
class CRecordsetOf : public CZynRecordset {
 public:
  using CZynRecordset::CZynRecordset;

 protected:
  // Opens the statement and reads its first row into the record; a single
  // row's find closes the recordset again. 1, or 0 with nothing read.
  template <class Sql>
  BOOL OpenAndRead(int length, const Sql& sql, Record& record, bool single = false) {
    if (!OpenFirstRow(length, sql)) return 0;
    static_cast<const Derived*>(this)->ReadRow(record);
    if (single) Close();
    return 1;
  }
  // The next row of the open walk; 0 at its end or when nothing is open.
  BOOL ReadNext(Record& record) {
    if (!IsOpen() || !MoveNext()) return 0;
    static_cast<const Derived*>(this)->ReadRow(record);
    return 1;
  }
};
