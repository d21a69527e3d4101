// Files that copying and restoring the diary put beside their target while
// they run, and what the next start does with them after a kill or a power
// cut.
//
// A copy on its way in is "<target>.new-XXXXXX" (with "-journal" beside it
// while SQLite writes in it): the next start (or copy) removes it. A restore
// makes its whole diary under such a name and puts it in place with one
// rename; the files it makes and keeps meanwhile are known by its note, a
// file "ZOLMDB.db.restore-XXXXXX" holding the restore's stamp, written before
// anything else: the diary as it was is "<note>.db", the legacy file as it
// was "<note>.mdb", the restored diary in the making "<note>.new" and a
// legacy copy on its way to the legacy name "<note>.mdb.new". Where the file
// system has no hard links, the diary or the legacy file is kept as a copy,
// made whole and flushed as "<note>.db.part" or "<note>.mdb.part" before it
// takes its kept name. No other file beside the diary is ever taken for a
// restore's, whatever its name.
#pragma once

#include <functional>
#include <string>
#include <vector>

// The legacy diary's name in the data folder; a legacy restore puts its
// copy there for the conversion.
inline constexpr char kLegacyDiaryFileName[] = "zolmdb.mdb";

// A diary file: SQLite reads it whole without complaint and it holds the
// diary's Typed_Name table. Opened immutable, so the check writes nothing
// beside the file.
bool IsDiaryFile(const std::string& path);

// The files "<target><kind>-XXXXXX<suffix>" beside target (kind ".new" or
// ".restore"), newest first.
std::vector<std::string> FindLeftoverCopies(const std::string& target, const char* kind,
                                            const std::string& suffix = "");
// Removes the copies on their way in beside target, with the journals
// SQLite left beside them.
void RemoveLeftoverCopies(const std::string& target);
// Removes the copies backups left on their way in ("zolmdb_<date>.db.new-
// XXXXXX") from a backup folder.
void RemoveLeftoverBackupCopies(const std::string& folder);

// What a restore's note says of the legacy file.
enum class RestoreNoteKind {
  // The legacy file in place is the user's, or kept under "<note>.mdb".
  LegacyKept,
  // A legacy restore that found no legacy file: whatever stands at the
  // legacy name before the restore's rename is the restore's own copy.
  NoLegacyBefore,
};
// A restore's note beside the database, stamped and flushed before the
// restore makes or keeps anything; its path, or "" with errno set.
std::string WriteRestoreNote(const std::string& database,
                             RestoreNoteKind kind = RestoreNoteKind::LegacyKept);
// The names the restore of that note keeps the diary and the legacy file
// under.
std::string KeptDiaryPath(const std::string& note);
std::string KeptLegacyPath(const std::string& note);
// The names the restore of that note makes its files under: the restored
// diary (a backup's copy, or the converted diary) and the legacy copy.
std::string RestoredDiaryPath(const std::string& note);
std::string RestoredLegacyCopyPath(const std::string& note);
// The name a kept file's copy is made under before it takes the kept name.
std::string KeptCopyPath(const std::string& kept);
// Removes the files the restore of that note made (with SQLite's journal),
// and the copies it had not finished keeping.
void RemoveRestoreTemporaries(const std::string& note);
// Gives path the second name `kept` while path stays as it is: a hard link,
// or where the file system has none, a copy made whole under KeptCopyPath
// and then renamed. 0 or the errno, with nothing left under either name on a
// failure.
int KeepUnder(const std::string& path, const std::string& kept);
// Puts the legacy file kept under that note back at legacy (or drops the
// kept name when it is the very file still there). Where the note says the
// user had no legacy file, the restore's copy at legacy goes.
void PutKeptLegacyBack(const std::string& note, const std::string& legacy);
// Lets SQLite roll a hot journal beside the database back into the database
// itself (an open and a read, then a close); true when no journal stands
// beside it afterwards. Nothing is ever renamed onto a name whose journal
// stands: the journal would be played into the wrong file.
bool SettleDiaryJournal(const std::string& database);

// At start, before the diary opens: settles what an interrupted restore
// left. Stopped before its rename, the diary in place is the user's and the
// kept files go back or go; after it, the restored diary in place was whole
// before it took the place, and the kept files go. Only when the file in
// place is no sound diary is the kept diary offered back; refused, it stays
// where it is.
void SettleInterruptedRestores(const std::string& database);
// Everything a start tidies before the diary opens: the backup copies in the
// backup folders (the chosen one and the default), then the interrupted
// restores with the files their notes name.
void TidyDiaryLeftoversAtStart(const std::string& database);

// A test sees the moments of a restore through this hook, with the folder as
// a kill at that moment would leave it.
void SetRestoreStepHookForTest(std::function<void(const char* step)> hook);
void RestoreStepReached(const char* step);
// Tests: hard links fail with EPERM, as on a file system that has none.
void SetHardLinksRefusedForTest(bool refused);
