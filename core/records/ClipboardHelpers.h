// The raw clipboard transfer of the private record formats ("WORKOUT",
// "WORKOUT_SET", "MEAL") through the clipboard service of platform/.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/WinTypes.h"

// Replaces the clipboard's contents with a copy of the bytes under the
// format; 1 when the data was set.
BOOL CopyBytesToClipboard(std::size_t size, const void* bytes, UINT format);
// 0, with `block` untouched, when the clipboard holds no data in the format
// (the clipboard is not read then). The block may be larger than the record
// it holds: readers unpack by the sizes inside, bounded by the block.
BOOL ReadClipboardBytes(UINT format, std::vector<BYTE>& block);
