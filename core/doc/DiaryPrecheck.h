// The diary's integrity check run ahead, beside the building of the main
// window: a worker thread reads every page of the file through a read-only
// connection of its own (the diary's connections are one per thread) while
// the toolkit makes the window, and the document's open takes the verdict
// instead of reading the whole file again.
//
// Only a sound verdict is ever taken, and only for the file that was checked,
// unchanged since (same device, inode, size and modification time before and
// after the check). Anything else - no check started, a file replaced or
// changed, a check that failed or found damage, a hot journal the read-only
// connection may not roll back - leaves the open to check on its own
// connection as it always has, with the same traces and messages.
#pragma once

#include <string>

// Starts the check of the file at `path` on a worker thread. A check still
// running or not taken is waited for and dropped first.
void StartDiaryPrecheck(const std::string& path);

// Whether a check was started, found every page sound, and the file at `path`
// is the one it read, unchanged. Waits for the check to end; a verdict is
// given once.
bool TakeSoundDiaryPrecheck(const std::string& path);

// Waits for a check still running and drops it (the start ended early).
void DropDiaryPrecheck();

// Waits for a check still running; its verdict stays to be taken.
void WaitForDiaryPrecheckForTest();
