// Changes of several writes that land all or nothing: the hold of the
// handheld-sync records, the savepoint scope of the document's moves, and
// the purge of old diary rows.
#include <sqlite3.h>

#include <utility>

#include "core/db/SyncJournal.h"
#include "core/system/TraceLog.h"
#include "core/db/ZynDatabase.h"
#include "platform/OleDateTime.h"
#include "platform/Time.h"

namespace {

CSyncRecordHold* g_activeHold = nullptr;

const char kPurgeSavepoint[] = "Purge";

}  // namespace

// ---------------------------------------------------------------------------
// CSyncRecordHold

CSyncRecordHold::CSyncRecordHold() : m_outer(g_activeHold) { g_activeHold = this; }

CSyncRecordHold::~CSyncRecordHold() { Drop(); }

CSyncRecordHold* CSyncRecordHold::Active() { return g_activeHold; }

void CSyncRecordHold::HoldHotSyncDeletion(WORD kind, DWORD palmRecId) {
  if (m_ended || !g_hotSyncEnabled || palmRecId == 0) return;
  SRecord record;
  record.kind = kind;
  record.palmRecId = palmRecId;
  m_records.push_back(record);
}

void CSyncRecordHold::HoldJournalDeletion(std::uint32_t recordTime, SyncJournalKind kind) {
  if (m_ended) return;
  SRecord record;
  record.journal = true;
  record.recordTime = recordTime;
  record.journalKind = static_cast<char>(kind);
  m_records.push_back(record);
}

// Holds end in the reverse order of their start; one that ends early still
// leaves the chain intact for the others.
void CSyncRecordHold::End() {
  if (m_ended) return;
  m_ended = true;
  if (g_activeHold == this) {
    g_activeHold = m_outer;
    return;
  }
  for (CSyncRecordHold* hold = g_activeHold; hold; hold = hold->m_outer) {
    if (hold->m_outer == this) {
      hold->m_outer = m_outer;
      break;
    }
  }
}

void CSyncRecordHold::Release() {
  if (m_ended) return;
  End();
  std::vector<SRecord> records = std::move(m_records);
  m_records.clear();
  for (const SRecord& r : records) {
    const auto kind = static_cast<SyncJournalKind>(r.journalKind);
    if (CSyncRecordHold* outer = g_activeHold) {
      if (r.journal)
        outer->HoldJournalDeletion(r.recordTime, kind);
      else
        outer->HoldHotSyncDeletion(r.kind, r.palmRecId);
    } else if (r.journal) {
      JournalDeletion(r.recordTime, kind);
    } else {
      CZynDatabase::LogHotSyncDeletion(r.kind, r.palmRecId);
    }
  }
}

void CSyncRecordHold::Drop() {
  End();
  m_records.clear();
}

// ---------------------------------------------------------------------------
// CDiaryChange

CDiaryChange::CDiaryChange(CZynDatabase& database, const char* savepoint)
    : m_database(database), m_savepoint(savepoint) {
  char sql[kShortTextSize];
  m_started = database.IsOpen() && FormatShortText(sql, "SAVEPOINT %s", savepoint) > 0 &&
              database.ExecuteSQL(savepoint, sql);
  if (!m_started) m_hold.Drop();
}

CDiaryChange::~CDiaryChange() { Rollback(); }

BOOL CDiaryChange::Commit() {
  if (!m_started || m_done) return 0;
  char sql[kShortTextSize];
  FormatShortText(sql, "RELEASE %s", m_savepoint.c_str());
  if (!m_database.ExecuteSQL(m_savepoint.c_str(), sql)) {
    Rollback();
    return 0;
  }
  m_done = true;
  m_hold.Release();
  return 1;
}

void CDiaryChange::Rollback() {
  m_hold.Drop();
  if (!m_started || m_done) return;
  m_done = true;
  const char* label = m_savepoint.c_str();
  char sql[kShortTextSize];
  // ROLLBACK TO keeps the savepoint open; RELEASE then ends it. When the
  // savepoint began the transaction and cannot be rolled back to, the whole
  // transaction goes rather than being released half done.
  FormatShortText(sql, "ROLLBACK TO %s", label);
  if (!m_database.ExecuteSQL(label, sql)) {
    sqlite3* db = m_database.GetHandle();
    if (db && !sqlite3_get_autocommit(db)) m_database.ExecuteSQL(label, "ROLLBACK");
    return;
  }
  FormatShortText(sql, "RELEASE %s", label);
  m_database.ExecuteSQL(label, sql);
}

// ---------------------------------------------------------------------------
// Purge

// A purge stopped half way would leave workouts without their sets and
// meals without their items; all five deletes land together or none does.
// The profile and the date are bound, as in every write.
BOOL CZynDatabase::Purge(const CTime& before) {
  const unsigned profile = static_cast<unsigned>(g_currentProfileId);
  const double date = static_cast<double>(COleDateTime(before));
  static const struct {
    const char* format;
    const char* label;
  } kDeletes[] = {
      {"DELETE FROM [Health] WHERE ProfileID=%u AND Date < %f", "CZynDatabase::Purge (Health)"},
      {"DELETE FROM [Workout] WHERE ProfileID=%u AND Date < %f", "CZynDatabase::Purge (Workout)"},
      {"DELETE FROM [Workout_Set] WHERE ProfileID=%u AND Date < %f",
       "CZynDatabase::Purge (WorkoutSet)"},
      {"DELETE FROM [Meal] WHERE ProfileID=%u AND Date < %f", "CZynDatabase::Purge (Meal)"},
      {"DELETE FROM [Meal_Item] WHERE ProfileID=%u AND Date < %f",
       "CZynDatabase::Purge (Meal_Items)"},
  };
  CStatementText statements[std::size(kDeletes)];
  std::vector<SStatementStep> steps;
  for (std::size_t i = 0; i < std::size(kDeletes); ++i) {
    if (FormatStatement(statements[i], kDeletes[i].format, profile, date) < 0) return 0;
    steps.push_back({kDeletes[i].label, nullptr, &statements[i]});
  }
  return RunInSavepoint(kPurgeSavepoint, "CZynDatabase::Purge", steps);
}
