/*
 * Packs text and byte arrays as a 32-bit count, the data and zero padding to a multiple of 4, and
 * reads them back. The stream readers work on a copy of the caller's reader and assign it back
 * once count, data and padding have been found to fit, so a failed read leaves the position as it
 * was. The block overloads wrap the stream readers and report where the next item starts.
 */
#include "core/records/PackedText.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "core/records/ByteStream.h"
#include "platform/TextConv.h"

namespace {

// The count and padded characters of one string; `unitSize` is 1 or 2.
bool ReadCountedUnits(CByteReader& in, std::size_t unitSize, const std::uint8_t*& units,
                      std::size_t& count) {
  // Advancing a copy keeps the caller's position unchanged on each early return.
  CByteReader probe = in;
  std::uint32_t n = 0;
  if (!probe.ReadU32(n)) return false;
  // Compared before multiplying, so that a huge count cannot wrap around.
  if (n > probe.Remaining() / unitSize) return false;
  const std::size_t bytes = static_cast<std::size_t>(n) * unitSize;
  // The padding must fit as well: 5 narrow characters with 6 bytes left pass the check above but
  // fail here, as they take up 8.
  if (RoundUp4(bytes) > probe.Remaining()) return false;
  units = probe.Current();
  count = n;
  probe.Skip(RoundUp4(bytes));
  in = probe;
  return true;
}

// Both overloads of a reader share one name, so the callers cast to the CByteReader signature to
// pick the one passed here.
template <bool (*Reader)(CByteReader&, std::string&)>
BOOL ReadFromBlock(const BYTE* data, std::size_t size, std::string& text, std::size_t* next) {
  CByteReader in(data, size);
  if (!Reader(in, text)) return FALSE;
  if (next) *next = in.Position();
  return TRUE;
}

}  // namespace

std::size_t GetPackedStringSize(std::string_view text) { return 4 + RoundUp4(text.size()); }

std::size_t GetPackedStringSizeW(std::string_view text) {
  // Counts UTF-16 units, not UTF-8 bytes: "é" is 2 bytes in `text` but one unit, giving 4 +
  // RoundUp4(2) = 8.
  return 4 + RoundUp4(2 * Utf8ToUtf16(text).size());
}

void WritePackedString(CByteWriter& out, std::string_view text) {
  // The count leaves out the padding: "abcde" is written as 5, its 5 bytes and 3 zeros, 12 bytes
  // in all.
  out.WriteU32(static_cast<std::uint32_t>(text.size()));
  out.WriteBytes(text.data(), text.size());
  out.WriteZeros(RoundUp4(text.size()) - text.size());
}

void WritePackedStringW(CByteWriter& out, std::string_view text) {
  const std::vector<std::uint8_t> units = Utf8ToUtf16le(text);
  out.WriteU32(static_cast<std::uint32_t>(units.size() / 2));
  out.WriteBytes(units.data(), units.size());
  out.WriteZeros(RoundUp4(units.size()) - units.size());
}

bool ReadPackedString(CByteReader& in, std::string& text) {
  const std::uint8_t* chars = nullptr;
  std::size_t n = 0;
  if (!ReadCountedUnits(in, 1, chars, n)) return false;
  std::string_view bytes(reinterpret_cast<const char*>(chars), n);
  // Without a NUL, find gives npos and substr keeps everything. The cut does not affect the
  // position, which is already past all n characters.
  bytes = bytes.substr(0, bytes.find('\0'));
  text = LegacyToUtf8(bytes);
  return true;
}

bool ReadPackedStringW(CByteReader& in, std::string& text) {
  const std::uint8_t* units = nullptr;
  std::size_t n = 0;
  if (!ReadCountedUnits(in, 2, units, n)) return false;
  // A unit ends the text only when both its bytes are 0; 'A' is 41 00, so a test of single bytes
  // would stop there.
  std::size_t length = 0;
  while (length < n && (units[2 * length] | units[2 * length + 1]) != 0) ++length;
  text = Utf16leToUtf8(units, 2 * length);
  return true;
}

BOOL ReadPackedString(const BYTE* data, std::size_t size, std::string& text, std::size_t* next) {
  return ReadFromBlock<static_cast<bool (*)(CByteReader&, std::string&)>(ReadPackedString)>(
      data, size, text, next);
}

BOOL ReadPackedStringW(const BYTE* data, std::size_t size, std::string& text, std::size_t* next) {
  return ReadFromBlock<static_cast<bool (*)(CByteReader&, std::string&)>(ReadPackedStringW)>(
      data, size, text, next);
}

void WritePackedBytes(CByteWriter& out, const std::vector<BYTE>& bytes) {
  out.WriteU32(static_cast<std::uint32_t>(bytes.size()));
  out.WriteBytes(bytes.data(), bytes.size());
  out.WriteZeros(RoundUp4(bytes.size()) - bytes.size());
}

bool ReadPackedBytes(CByteReader& in, std::vector<BYTE>& bytes) {
  CByteReader probe = in;
  std::uint32_t length = 0;
  if (!probe.ReadU32(length) || length > probe.Remaining()) return false;
  // Filled separately, so that `bytes` keeps its old content when the padding turns out to be
  // missing.
  std::vector<BYTE> read;
  if (!probe.ReadBytes(read, length) || !probe.Skip(RoundUp4(length) - length)) return false;
  bytes = std::move(read);
  in = probe;
  return true;
}
