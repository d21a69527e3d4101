// Values of a raw monitor block by position. Every byte goes through the
// bounds-checked reader: a value whose bytes lie past the block is empty
// (std::nullopt), never read. The block reader is taken by value, so the
// caller's position never moves.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "core/records/ByteStream.h"

// The byte at b.
inline std::optional<int> RawByte(CByteReader block, std::size_t b) {
  std::uint8_t value = 0;
  if (!block.Seek(b) || !block.ReadU8(value)) return std::nullopt;
  return value;
}

// The unsigned 16-bit value of bytes b and b+1, low byte first.
inline std::optional<int> RawWord(CByteReader block, std::size_t b) {
  std::uint16_t value = 0;
  if (!block.Seek(b) || !block.ReadU16(value)) return std::nullopt;
  return value;
}

// Two decimal digits in one byte, tens in the high nibble.
constexpr int BcdValue(int byte) { return (byte >> 4 & 0x0F) * 10 + (byte & 0x0F); }

// The BCD byte at b.
inline std::optional<int> RawBcd(CByteReader block, std::size_t b) {
  const auto byte = RawByte(block, b);
  if (!byte) return std::nullopt;
  return BcdValue(*byte);
}

// Six BCD digits in bytes b, b+1, b+2; byte b holds the lowest two.
inline std::optional<int> RawBcd6(CByteReader block, std::size_t b) {
  const auto low = RawBcd(block, b), mid = RawBcd(block, b + 1), high = RawBcd(block, b + 2);
  if (!low || !mid || !high) return std::nullopt;
  return *high * 10000 + *mid * 100 + *low;
}

// A BCD time of bytes (seconds, minutes, hours) from b, in tenths of a second.
inline std::optional<int> RawBcdTime(CByteReader block, std::size_t b) {
  const auto s = RawBcd(block, b), m = RawBcd(block, b + 1), h = RawBcd(block, b + 2);
  if (!s || !m || !h) return std::nullopt;
  return ((*h * 60 + *m) * 60 + *s) * 10;
}

// Sign and magnitude of bytes (hi, lo): bit 7 of hi set means positive, the
// magnitude is (hi & 0x7F) x 256 + lo.
inline std::optional<int> RawSignMagnitude(CByteReader block, std::size_t hi, std::size_t lo) {
  const auto h = RawByte(block, hi), l = RawByte(block, lo);
  if (!h || !l) return std::nullopt;
  const int magnitude = (*h & 0x7F) * 256 + *l;
  return (*h & 0x80) ? magnitude : -magnitude;
}

// The newer monitors' altitude of bytes (hi, lo): stored 768 above the value.
inline std::optional<int> RawAltitude(CByteReader block, std::size_t hi, std::size_t lo) {
  const auto h = RawByte(block, hi), l = RawByte(block, lo);
  if (!h || !l) return std::nullopt;
  return *h * 256 + *l - 768;
}
