/*
 * Runs the SELECTs on the typed-name tables and copies rows into the caller's record. A find
 * formats its statement around the table name from the virtual GetTableName, so the derived
 * recordsets reuse the same code on their own table. OpenFirstRow then runs it and ReadRow copies
 * the columns. Single-row finds close at once, whereas the First finds stay open and must come
 * before their Next calls.
 */
#include "core/db/TypedNameRS.h"

#include "core/system/TraceLog.h"

namespace {

constexpr int kTypedNameColumns = 13;
// One more than the other tables: ProfileID.
constexpr int kTypedNameLocalColumns = 14;

}  // namespace

CTypedNameRS::CTypedNameRS(CZynDatabase& database) : CTypedNameRS(database, kTypedNameColumns) {}

CTypedNameRS::CTypedNameRS(CZynDatabase& database, int columns) : CZynRecordset(database) {
  SetExpectedColumnCount(columns);
}

void CTypedNameRS::ReadRow(CTypedName& r) const {
  ReadIntColumn("Id", r.Id);
  ReadIntColumn("Type", r.Type);
  r.Name = ReadTextColumn("Name");
  ReadIntColumn("Name_Flags", r.Name_Flags);
  ReadIntColumn("Name_Data", r.Name_Data);
  ReadIntColumn("Name_Data_Ex", r.Name_Data_Ex);
  r.Notes = ReadTextColumn("Notes");
  r.Local = ReadTextColumn("Local");
  ReadBlobColumn("Blob", r.Blob);
  r.Last_Modified = ReadLastModified();
  ReadIntColumn("Palm_Rec_ID", r.Palm_Rec_ID);
  ReadIntColumn("Palm_Rec_Attrib", r.Palm_Rec_Attrib);
}

// A type of 0 drops the Type condition, so the Id alone decides.
BOOL CTypedNameRS::FindExactTypedName(WORD id, WORD type, CTypedName& record) {
  g_traceLog.Trace("CTypedNameRS::FindExactTypedName(%d): ", id);
  const std::string table = GetTableName();
  CStatementText sql;
  const int length =
      type != 0 ? FormatStatement(sql, "SELECT * FROM %s WHERE Id=%u and Type=%u", table.c_str(),
                                  unsigned{id}, unsigned{type})
                : FormatStatement(sql, "SELECT * FROM %s WHERE Id=%u", table.c_str(), unsigned{id});
  if (!OpenFirstRow(length, sql)) return 0;
  ReadRow(record);
  Close();
  return 1;
}

// A null or empty orderColumn leaves out ORDER BY, and the rows then come in whatever order the
// database yields.
BOOL CTypedNameRS::FindFirstTypedNameByType(WORD type, const char* orderColumn,
                                            CTypedName& record) {
  g_traceLog.Trace("CTypedNameRS::FindFirstTypedNameByType()\r\n");
  const std::string table = GetTableName();
  CStatementText sql;
  const int length =
      orderColumn != nullptr && *orderColumn != '\0'
          ? FormatStatement(sql, "SELECT * FROM %s WHERE Type=%u ORDER BY %s", table.c_str(),
                            unsigned{type}, orderColumn)
          : FormatStatement(sql, "SELECT * FROM %s WHERE Type=%u", table.c_str(), unsigned{type});
  if (!OpenFirstRow(length, sql)) return 0;
  ReadRow(record);
  return 1;
}

// Moves on from the row the last find left open. On 0 the record keeps the values of the row read
// before.
BOOL CTypedNameRS::FindNextTypedName(CTypedName& record) {
  g_traceLog.Trace("CTypedNameRS::FindNextTypedName()\r\n");
  if (!IsOpen() || !MoveNext()) return 0;
  ReadRow(record);
  return 1;
}

BOOL CTypedNameRS::FindTypedNameByTypeAndName(const std::string& name, WORD type,
                                              CTypedName& record) {
  g_traceLog.Trace("CTypedNameRS::FindTypedNameByTypeAndName()\r\n");
  const std::string table = GetTableName();
  CStatementText sql;
  // The name often comes from an imported file: escaped, its '%' and '_'
  // cannot make it match (and then overwrite) other items.
  const int length = FormatStatement(sql, "SELECT * FROM %s WHERE Type=%u AND Name LIKE ? ESCAPE '\\'",
                                     table.c_str(), unsigned{type});
  // Binds the pattern to the '?', so quotes in a name cannot break the statement. It has to be
  // added before OpenFirstRow runs the statement.
  if (length >= 0) AddTextParameter(EscapeLikePattern(name), kSqlTypeName);
  if (!OpenFirstRow(length, sql)) return 0;
  ReadRow(record);
  Close();
  return 1;
}

CTypedNameLocalRS::CTypedNameLocalRS(CZynDatabase& database)
    : CTypedNameRS(database, kTypedNameLocalColumns) {}

// Hides the base ReadRow rather than overriding it: the finds inherited from CTypedNameRS still
// call the base one and so do not report the ProfileID.
int CTypedNameLocalRS::ReadRow(CTypedName& record) const {
  const int profileId = ReadIntColumn("ProfileID");
  CTypedNameRS::ReadRow(record);
  return profileId;
}

// No ProfileID condition, so the walk crosses all profiles. profileId is set only when a row was
// read.
BOOL CTypedNameLocalRS::FindFirstProfile(CTypedName& record, int& profileId) {
  const std::string table = GetTableName();
  CStatementText sql;
  const int length =
      FormatStatement(sql, "SELECT * FROM %s WHERE Type=%u", table.c_str(), unsigned{kTypeProfile});
  if (!OpenFirstRow(length, sql)) return 0;
  profileId = ReadRow(record);
  return 1;
}

BOOL CTypedNameLocalRS::FindNextProfile(CTypedName& record, int& profileId) {
  if (!IsOpen() || !MoveNext()) return 0;
  profileId = ReadRow(record);
  return 1;
}

std::string EscapeLikePattern(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    // The backslash is escaped too, since it is the escape character itself: 50%_a\b becomes
    // 50\%\_a\\b.
    if (c == '\\' || c == '%' || c == '_') out += '\\';
    out += c;
  }
  return out;
}

BOOL AddNewTypedName(CZynDatabase& database, CTypedName& record) {
  // Serves only to supply the table name; no statement is opened on it.
  const CTypedNameRS names(database);
  // Replaces any Id the caller had set, and must precede the add, which takes the record with its
  // Id: a highest Id of 10007 gives 10008.
  record.Id = static_cast<WORD>(database.GetMaxUserTypedNameId(names.GetTableName()) + 1);
  return database.StampAndAddTypedName(record);
}
