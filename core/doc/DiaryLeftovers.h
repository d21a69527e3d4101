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

// The files "<target><kind>-XXXXXX" beside target (kind ".new" or ".old"),
// newest first.
std::vector<std::string> FindLeftoverCopies(const std::string& target, const char* kind);
// Removes the copies on their way in beside target, and kept diaries that
// are the target itself under a second name. The kept diaries that differ
// from it remain, newest first.
std::vector<std::string> RemoveLeftoverCopies(const std::string& target);
// At start, before the diary opens: removes the left-over copies and offers
// the newest kept diary back. Put back, it replaces the diary at once; when
// refused it is deleted, unless no diary stands there (then it stays, and the
// question names where).
void OfferKeptDiaryBack(const std::string& database);

// A test sees the moments of a restore through this hook, with the folder as
// a kill at that moment would leave it.
void SetRestoreStepHookForTest(std::function<void(const char* step)> hook);
void RestoreStepReached(const char* step);
