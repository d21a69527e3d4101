// Strings inside packed records: a 32-bit count n, then n characters, padded
// with zero bytes to a multiple of 4. The narrow form holds n UTF-8 bytes
// (text from outside that is not valid UTF-8 is read as Windows-1252); the
// wide form holds n UTF-16 units (an unpaired surrogate reads as U+FFFD).
// A string is cut at its first NUL character, as the C strings it was
// written from were.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/WinTypes.h"

class CByteReader;
class CByteWriter;

// n rounded up to a multiple of 4, the padding of packed strings and byte
// arrays.
inline std::size_t RoundUp4(std::size_t n) { return (n + 3) & ~std::size_t{3}; }

// Bytes the writers append: 4 + n rounded up to 4.
std::size_t GetPackedStringSize(std::string_view text);
std::size_t GetPackedStringSizeW(std::string_view text);
void WritePackedString(CByteWriter& out, std::string_view text);
void WritePackedStringW(CByteWriter& out, std::string_view text);

// Read one string at the reader's position. False, with the position and
// `text` untouched, when the count, the characters or their padding run
// past the block.
bool ReadPackedString(CByteReader& in, std::string& text);
bool ReadPackedStringW(CByteReader& in, std::string& text);
// The same over a block; `next` (optional) gets the offset after the string.
BOOL ReadPackedString(const BYTE* data, std::size_t size, std::string& text,
                      std::size_t* next = nullptr);
BOOL ReadPackedStringW(const BYTE* data, std::size_t size, std::string& text,
                       std::size_t* next = nullptr);

// A byte array inside a packed record, laid out as a narrow string is: a
// 32-bit count, the bytes, zero bytes up to a multiple of 4. The reader
// gives false, with the position and `bytes` untouched, when they run past
// the block.
void WritePackedBytes(CByteWriter& out, const std::vector<BYTE>& bytes);
bool ReadPackedBytes(CByteReader& in, std::vector<BYTE>& bytes);
