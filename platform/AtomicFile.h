// Replacing a file whole: the bytes go into a temporary file beside the
// target, which is flushed, closed and then renamed over it. A failure at any
// step removes the temporary file and leaves an older target as it was, so a
// full disk never leaves a cut file behind a success.
#pragma once

#include <cstddef>
#include <string>

// 0 on success, else the errno of the step that failed.
int ReplaceFileContents(const std::string& path, const void* data, std::size_t size);

// Steps of ReplaceFileContents that a test can make fail.
enum class AtomicFileStep { None, Write, Flush, Close };
// Makes the given step fail with EIO (None restores normal behaviour).
void SetAtomicFileFaultForTest(AtomicFileStep step);
