// Files that copying and restoring the diary put beside their target while
// they run: a copy on its way in ("<target>.new-XXXXXX") and, in a restore,
// the diary kept aside until its replacement has opened
// ("ZOLMDB.db.old-XXXXXX"). A kill or a power cut in the middle leaves them
// behind; the next start (or copy) removes the copies and offers a kept
// diary back instead of losing it.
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

// The files "<target><kind>-XXXXXX" beside target (kind ".new" or ".old"),
// newest first.
std::vector<std::string> FindLeftoverCopies(const std::string& target, const char* kind);
// Removes the copies on their way in beside target, and the kept files that
// give nothing back: the target itself under a second name, an empty file,
// the target's very bytes, and (while a sound diary stands at the target) a
// file that is no diary. The kept diaries that differ from it remain and
// are returned, newest first; a kept file that is no diary is never
// returned.
std::vector<std::string> RemoveLeftoverCopies(const std::string& target);
// Removes the copies backups left on their way in ("zolmdb_<date>.db.new-
// XXXXXX") from a backup folder.
void RemoveLeftoverBackupCopies(const std::string& folder);
// At start, before the diary opens: removes the left-over copies and offers
// the newest kept diary back. Put back, it replaces the diary at once; when
// refused it is deleted, unless no diary stands there (then it stays, and the
// question names where).
void OfferKeptDiaryBack(const std::string& database);
// Everything a start tidies before the diary opens: the leftovers beside
// the diary and the legacy file, the backup copies in the backup folders
// (the chosen one and the default), then the offer of a kept diary.
void TidyDiaryLeftoversAtStart(const std::string& database);

// A test sees the moments of a restore through this hook, with the folder as
// a kill at that moment would leave it.
void SetRestoreStepHookForTest(std::function<void(const char* step)> hook);
void RestoreStepReached(const char* step);
