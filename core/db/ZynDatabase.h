// The diary file "ZOLMDB.db" and the one place where its SQL statements are
// built and run. Texts and byte arrays travel as '?' parameters collected in
// a list and bound in order just before the statement runs. Numbers are
// formatted into the statement text, or, for the statements that repeat with
// other values (a CStatementText), bound as '?' parameters in the text they
// were formatted to, so that the statement stays prepared. Every statement
// and its outcome go to the trace log, with its numbers written in.
#pragma once

#include <sqlite3.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/WinTypes.h"

class CHealth;
class CMeal;
class CMealItem;
class CTime;
class CTypedName;
class CWorkout;
class CWorkoutSet;
enum class SyncJournalKind : char;

// The diary's file name in the data folder.
inline constexpr char kDatabaseFileName[] = "ZOLMDB.db";

// The size of every statement buffer of the data layer, and of the short
// texts (purge condition, short file names and labels).
inline constexpr std::size_t kStatementSize = 4096;
inline constexpr std::size_t kShortTextSize = 64;

// One '?' parameter.
struct SPARAMINFO {
  std::int16_t ValueType = 0;  // kParamText or kParamBlob
  std::int16_t SqlType = 0;    // carried along, not used by the binder
  const void* Data = nullptr;  // not owned; copied by SQLite when bound
  int Length = 0;              // in bytes (texts: UTF-8 bytes, no terminator)
};

inline constexpr std::int16_t kParamText = 1;
inline constexpr std::int16_t kParamBlob = -2;
// A whole number: Data points to its 8 bytes (a std::int64_t), Length 8.
inline constexpr std::int16_t kParamInteger = 2;
inline constexpr std::int16_t kSqlTypeInteger = 4;
inline constexpr std::int16_t kSqlTypeName = 12;  // the Name of a typed name
inline constexpr std::int16_t kSqlTypeText = -1;
inline constexpr std::int16_t kSqlTypeBlob = -4;

using SPARAMLIST = std::vector<SPARAMINFO>;

// Binds the list in order from index 1 (texts as texts, an empty text as
// '', an empty byte array as NULL, whole numbers as integers). SQLite copies each value, unless
// `copy` is false: then every value must stay where it is until the statement
// is reset. Stops at the first non-zero result and returns it; -1 for an
// unknown value type.
int BindParameterList(sqlite3_stmt* statement, const SPARAMLIST& parameters, bool copy = true);

// printf into a statement buffer. Numbers always format with a point,
// whatever the process locale. A text that does not fit is refused: the
// buffer is left empty (a statement the data layer refuses to run), the
// refusal is traced, and -1 is returned; otherwise the length.
int FormatStatement(char (&buffer)[kStatementSize], const char* format, ...)
    __attribute__((format(printf, 2, 3)));
int FormatShortText(char (&buffer)[kShortTextSize], const char* format, ...)
    __attribute__((format(printf, 2, 3)));

// A statement whose numbers travel as parameters: its text has a '?' where
// the format had a number conversion outside a quoted literal, so the text
// is the same whatever the values and its prepared statement is reused.
// A whole number (%d, %i, %u) is bound as the integer its text reads as,
// which is what SQLite makes of the literal; any other number is bound as
// the text it formats to ("%f" of a date: "40000.291667"): SQLite converts
// it by the column's affinity (or the other operand's, in a comparison)
// exactly as it reads the literal, so the rows stored and found are those
// of the formatted statement. Only for numbers compared with or stored into
// a column, or under LIMIT. Other conversions (%s, %c, %x) stay in the text.
class CStatementText {
 public:
  CStatementText() = default;
  // The buffers go back to the thread for the next statement.
  ~CStatementText();
  CStatementText(const CStatementText&) = default;
  CStatementText& operator=(const CStatementText&) = default;
  CStatementText(CStatementText&&) = default;
  CStatementText& operator=(CStatementText&&) = default;

  // The text with its '?' marks; "" when the text was refused.
  const char* Sql() const { return m_sql.c_str(); }
  int Length() const { return static_cast<int>(m_sql.size()); }
  // The text as the format would have written it, for the trace log; put
  // together when first asked for.
  const std::string& Traced() const;
  // The length of Traced(), without putting it together.
  std::size_t TracedLength() const { return m_sql.size() - m_numbers.size() + m_numberText.size(); }
  // Every parameter in the order of the text's '?' marks: the numbers at
  // their places and the caller's own (texts and blobs, for the '?' marks of
  // the format) at theirs. The numbers point into this object.
  SPARAMLIST MergeParameters(const SPARAMLIST& callers) const;
  // The same into `merged` (emptied first), keeping its storage.
  void MergeParameters(const SPARAMLIST& callers, SPARAMLIST& merged) const;

 private:
  friend int FormatStatement(CStatementText&, const char*, ...);
  void Clear();
  // Storage of the thread's last statement gone, for the next one to use.
  static CStatementText& Spare();
  void TakeSpareBuffers();
  // A bound number: the integer, or the text of any other number. Its text
  // (as the format wrote it) is m_numberText[textAt, textAt + textLength);
  // its '?' is m_sql[sqlAt].
  struct SNumber {
    bool isInteger = false;
    std::int64_t integer = 0;
    std::size_t textAt = 0, textLength = 0, sqlAt = 0;
  };
  std::string m_sql;
  std::string m_numberText;
  std::vector<SNumber> m_numbers;
  // Per '?' of the text: the index of its number, or -1 for the caller's.
  std::vector<int> m_slots;
  mutable std::string m_traced;
  mutable bool m_tracedBuilt = false;
};

// Fills the statement from the format: the same texts and the same refusal
// (-1, empty text, traced) as the buffer form; otherwise the length of the
// traced text.
int FormatStatement(CStatementText& statement, const char* format, ...)
    __attribute__((format(printf, 2, 3)));

// Process-wide state of the data layer.
// The current profile: -1 until a profile is set. Every diary find and
// write uses it; SetUserProfileID sets it (tests may set it directly).
extern std::int16_t g_currentProfileId;
// 1 when "HotSyncCorePath" of the machine key names a folder; then deletions
// are logged to g_hotSyncLogPath (<folder>/ZOLMHS.dat).
extern BOOL g_hotSyncEnabled;
extern std::string g_hotSyncLogPath;

// Kinds of the HotSync deletion log's records.
enum : WORD {
  kHotSyncWorkout = 0,
  kHotSyncWorkoutSet = 1,
  kHotSyncHealth = 2,
  kHotSyncTypedName = 3,
  kHotSyncMeal = 4,
  kHotSyncMealItem = 5,
};

class CZynDatabase {
 public:
  // Reads the HotSync settings of the machine key "Software\Quorvel\ZOLM".
  CZynDatabase();
  ~CZynDatabase();
  CZynDatabase(const CZynDatabase&) = delete;
  CZynDatabase& operator=(const CZynDatabase&) = delete;

  // Opens or creates <folder>/ZOLMDB.db; 1 or 0.
  BOOL Open(const std::string& folder);
  // Opens or creates the diary file at path (a restore prepares its file
  // under a temporary name); 1 or 0.
  BOOL OpenFile(const std::string& path);
  // Always 1.
  BOOL Close();
  std::string GetPath() const { return m_path; }
  bool IsOpen() const { return m_db != nullptr; }
  // The connection, for the recordsets; null while closed.
  sqlite3* GetHandle() const { return m_db; }

  // The parameter list of the next statement. The data must stay unchanged
  // until the statement has run.
  void AddParameter(const SPARAMINFO& parameter) { m_parameters.push_back(parameter); }
  void AddTextParameter(const std::string& text, std::int16_t sqlType = kSqlTypeText);
  // The list keeps pointers: a temporary would be gone before it is bound.
  void AddTextParameter(std::string&&, std::int16_t = kSqlTypeText) = delete;
  void AddTextParameter(const char*, std::int16_t = kSqlTypeText) = delete;
  void AddBlobParameter(const void* data, std::size_t size);
  const SPARAMLIST& GetParameters() const { return m_parameters; }
  void ClearParameters() { m_parameters.clear(); }

  // Statement execution.
  BOOL Prepare(int length, const char* sql);
  int BindParameters(sqlite3_stmt* statement);
  int FinalizeStatement();
  // SQLite's result, 0 for success; 1 when the statement cannot be prepared.
  int ExecuteWithParameters(const char* sql);

  // Statements whose text repeats stay prepared. Take gives the statement
  // of that text (length -1: up to the terminator) from the cache, or
  // prepares it; it is the caller's alone until it is given back, reset,
  // with Return, which keeps the most recent few. Null when it cannot be
  // prepared or the text holds no statement. The cache is emptied at Close
  // and after a statement that may change the schema.
  sqlite3_stmt* TakeStatement(const char* sql, int length);
  void ReturnStatement(sqlite3_stmt* statement);
  std::size_t GetCachedStatementCount() const { return m_cache.size(); }
  void ClearStatementCache();
  // Runs one statement under a trace label; 1 or 0. The parameter list is
  // empty afterwards whatever the outcome.
  BOOL ExecuteSQL(const char* label, const char* sql);
  // The same with the statement's numbers bound; traced with them written in.
  BOOL ExecuteSQL(const char* label, const CStatementText& statement);
  // Rows of a parameterless statement go to standard output.
  static int PrintRowCallback(void* context, int columns, char** values, char** names);
  // Rows changed by the last statement.
  int GetChanges() const;

  BOOL BeginTransaction();
  BOOL CommitTransaction();
  void RollbackTransaction();

  // One-value queries. The table and condition are formatted into the SQL:
  // only texts written in the code may reach them.
  int TypedNameTableExists();
  // True when the table has a column of that name (compared without case).
  bool HasColumn(const char* table, const char* column);
  int GetRecordCount(const std::string& table, const char* condition = nullptr);
  int GetMaxUserTypedNameId(const std::string& table);
  int GetProfileRecordCount(int profileId, const std::string& table);

  // Copies of the profile settings rows (Id 25000-25099) between Typed_Name
  // and Typed_Name_Local. Each copy is all or nothing.
  BOOL SaveUserProfile();
  BOOL SetUserProfileID(int profileId);
  BOOL SwitchUserProfile(int profileId);

  // The eight tables of a new diary file.
  BOOL CreateAllTables();

  // Typed-name writes (core/db/ZynDatabaseTypedNames.cpp).
  BOOL AddTypedName(CTypedName& record, const std::string& table);
  BOOL StampAndAddTypedName(CTypedName& record);
  BOOL AddCustomFood(CTypedName& record);
  void AddLocalTypedName(CTypedName& record, int profileId);
  BOOL UpdateTypedName(int mask, const std::string& table, CTypedName& record);
  BOOL StampAndUpdateTypedName(CTypedName& record, int mask);
  BOOL UpdateCustomFood(CTypedName& record);
  BOOL DeleteTypedName(WORD id);
  BOOL DeleteCustomFood(WORD id);
  // Hard delete; then logs the record's Palm_Rec_ID (kind 3).
  BOOL EraseTypedName(CTypedName& record);
  BOOL SetTypedNameFlags(WORD id, DWORD flags);

  // Diary-record writes (core/db/ZynDatabaseRecords.cpp). Adds set the record's
  // ProfileId to the current profile, Palm_Rec_ID to 0 and Palm_Rec_Attrib
  // to 8; updates OR 4 into Palm_Rec_Attrib and succeed only when a row
  // changed; the StampAnd variants set Last_Modified to now first. Updates
  // and deletes address the current profile's row at the record's Date.
  // A health record still in the older sleep form (Health_Data bit 0
  // clear) is written in the current form, with bit 0 set in the row.
  BOOL AddHealth(CHealth& record);
  BOOL StampAndAddHealth(CHealth& record);
  BOOL UpdateHealth(CHealth& record);
  BOOL StampAndUpdateHealth(CHealth& record);
  // Logs the record's Palm_Rec_ID (kind 2) after a delete that ran.
  BOOL DeleteHealth(CHealth& record);
  BOOL AddWorkout(CWorkout& record);
  BOOL StampAndAddWorkout(CWorkout& record);
  BOOL UpdateWorkout(CWorkout& record);
  BOOL StampAndUpdateWorkout(CWorkout& record);
  // The workout's sets and its row, all or nothing; logs kind 0 after
  // success.
  BOOL DeleteWorkout(CWorkout& record);
  BOOL AddWorkoutSet(CWorkoutSet& record);
  BOOL StampAndAddWorkoutSet(CWorkoutSet& record);
  // Every set of the current profile's workout at that moment.
  BOOL DeleteWorkoutSets(const CTime& date);

  // Deletes that also feed the handheld synchronisation: 1 when the delete
  // ran, then the change journal ('H', 'W') or the HotSync log (kind 1 for
  // each non-zero id of the sets that were in memory); 0 and nothing
  // written when it failed.
  BOOL DeleteHealthAndJournal(CHealth& record);
  BOOL DeleteWorkoutAndJournal(CWorkout& record);
  BOOL DeleteWorkoutSetsAndLog(const CTime& date, const std::vector<DWORD>& palmRecIds);

  // Meal and meal-item writes (core/db/ZynDatabaseMeals.cpp), in the manner of
  // the writes above. A meal item's Serv_Unit is written as its low 16 bits
  // sign-extended, Food_Grp as 0-255. Items have no update: a meal's items
  // are rewritten by deleting them all and adding them again.
  BOOL AddMeal(CMeal& record);
  BOOL StampAndAddMeal(CMeal& record);
  BOOL UpdateMeal(CMeal& record);
  BOOL StampAndUpdateMeal(CMeal& record);
  // The meal's row and its items, all or nothing (one savepoint); logs the
  // meal's Palm_Rec_Id (kind 4) after success.
  BOOL DeleteMeal(CMeal& record);
  BOOL AddMealItem(CMealItem& record);
  BOOL StampAndAddMealItem(CMealItem& record);
  // Every item of the current profile's meal at that moment.
  BOOL DeleteMealItems(const CTime& date);
  // The delete, then the change journal ('M') or the HotSync log (kind 5
  // for each non-zero id of the items that were in memory); 0 and nothing
  // written when the delete failed.
  BOOL DeleteMealAndJournal(CMeal& record);
  BOOL DeleteMealItemsAndLog(const CTime& date, const std::vector<DWORD>& palmRecIds);

  // Appends one record (kind, handheld id) to the HotSync deletion log,
  // creating it with its header; 1 when appended, 0 when the log is off or
  // the file cannot be opened or written.
  static BOOL LogHotSyncDeletion(WORD kind, DWORD palmRecId);
  // Journals the deletion of a record at that date: held by the active
  // CSyncRecordHold, otherwise appended at once.
  static void JournalRecordDeletion(const CTime& date, SyncJournalKind kind);

  // Purge (core/db/ZynDatabaseChange.cpp): deletes the current profile's rows
  // dated before `before` from Health, Workout, Workout_Set, Meal and
  // Meal_Item, all or nothing (one savepoint). Typed names stay. 1 when
  // every delete ran.
  BOOL Purge(const CTime& before);

 private:
  BOOL OpenPath(const std::string& path);
  // Logs a deletion when the HotSync log is on and the id is not 0; held by
  // the active CSyncRecordHold, otherwise written at once.
  static void LogDeletion(WORD kind, DWORD palmRecId);
  // One statement of a multi-statement change and its trace label: a text,
  // or a statement whose numbers are bound (`statement`, when set).
  struct SStatementStep {
    const char* label;
    const char* sql;
    const CStatementText* statement = nullptr;
  };
  // Runs the steps in order inside one SAVEPOINT of that name, stopping at
  // the first failure and then rolling back to it, so the tables keep what
  // they had. 1 when every step ran.
  BOOL RunInSavepoint(const char* savepoint, const char* label,
                      const std::vector<SStatementStep>& steps);

  // ExecuteSQL of `sql`, traced as `traced`.
  BOOL ExecuteTraced(const char* label, const char* traced, const char* sql);
  // One query on the current-statement slot: the first column of the first
  // row, or `fallback` when the statement cannot run or yields no row.
  int QueryInt(const char* sql, int fallback);
  // Runs `first` and `second` inside one SAVEPOINT; on a failure rolls back
  // to it, so the tables keep what they had.
  BOOL RunCopy(const char* label, const char* first, const char* second);

  std::string m_path;
  sqlite3* m_db = nullptr;
  sqlite3_stmt* m_statement = nullptr;
  SPARAMLIST m_parameters;
  SPARAMLIST m_mergedParameters;  // storage kept for merging the next statement's
  // The prepared statements not in use, the most recently returned last.
  struct SCachedStatement {
    std::size_t hash;
    std::string sql;
    sqlite3_stmt* statement;
  };
  std::vector<SCachedStatement> m_cache;
  // The schema version the cached statements were prepared under, and the
  // statement that reads it (-1: not read yet).
  int SchemaVersion();
  int m_cacheSchema = -1;
  // The statements taken out, with their texts and the cache's generation
  // when they were: one taken before the cache was emptied is not kept when
  // it comes back.
  struct STakenStatement {
    SCachedStatement entry;
    unsigned generation;
  };
  std::vector<STakenStatement> m_taken;
  unsigned m_cacheGeneration = 0;
  sqlite3_stmt* m_schemaQuery = nullptr;
};

// The reads of a period (a chart, a summary, an export) in one read
// transaction, instead of one per statement: begun when the connection has
// none open, committed when the scope ends; not traced. Only reads may run
// inside: a write's own transaction could not begin.
class CReadTransaction {
 public:
  explicit CReadTransaction(CZynDatabase& database);
  ~CReadTransaction();
  CReadTransaction(const CReadTransaction&) = delete;
  CReadTransaction& operator=(const CReadTransaction&) = delete;

 private:
  sqlite3* m_db = nullptr;
};

// ---------------------------------------------------------------------------
// Changes of several writes that land all or nothing
// (core/db/ZynDatabaseChange.cpp).

// HotSync log and change-journal records held back while such a change is
// under way: the deletes of a move queue their records here, so that a change
// rolled back tells the handhelds nothing. Outside a hold every record is
// written at once. Holds nest; an inner hold that is released hands its
// records to the outer one. One thread only, like the rest of the data layer.
class CSyncRecordHold {
 public:
  CSyncRecordHold();
  // Drops whatever was not released.
  ~CSyncRecordHold();
  CSyncRecordHold(const CSyncRecordHold&) = delete;
  CSyncRecordHold& operator=(const CSyncRecordHold&) = delete;

  // The innermost hold in force, or null.
  static CSyncRecordHold* Active();

  // Queue one record. A HotSync record is queued only while the log is on
  // and the id is not 0, as it would be written.
  void HoldHotSyncDeletion(WORD kind, DWORD palmRecId);
  void HoldJournalDeletion(std::uint32_t recordTime, SyncJournalKind kind);

  // Ends the hold and writes the records in the order they came (or hands
  // them to the outer hold). Drop ends it and forgets them.
  void Release();
  void Drop();
  std::size_t GetCount() const { return m_records.size(); }

 private:
  struct SRecord {
    bool journal = false;
    WORD kind = 0;                 // HotSync kind
    DWORD palmRecId = 0;
    std::uint32_t recordTime = 0;  // journal
    char journalKind = 0;
  };
  void End();

  std::vector<SRecord> m_records;
  CSyncRecordHold* m_outer = nullptr;
  bool m_ended = false;
};

// One SAVEPOINT around several writes with a CSyncRecordHold: Commit releases
// the savepoint and then writes the held records; a change not committed is
// rolled back to the savepoint when the object goes, and its records are
// dropped.
class CDiaryChange {
 public:
  // `savepoint` is a name written in the code.
  CDiaryChange(CZynDatabase& database, const char* savepoint);
  ~CDiaryChange();
  CDiaryChange(const CDiaryChange&) = delete;
  CDiaryChange& operator=(const CDiaryChange&) = delete;

  // False when the savepoint could not be opened; nothing should be written.
  bool IsStarted() const { return m_started; }
  // 1 when the writes were kept; 0 (and everything rolled back) otherwise.
  BOOL Commit();
  // Rolls back now; the destructor does it too.
  void Rollback();

 private:
  CZynDatabase& m_database;
  std::string m_savepoint;
  CSyncRecordHold m_hold;
  bool m_started = false;
  bool m_done = false;
};
