/*
 * Decodes and encodes little-endian values byte by byte, so the host's byte order and alignment do
 * not matter. The typed reads, the byte copies and Skip go through Take, which checks the room and
 * moves the position; signed and floating-point reads reuse the unsigned ones and reinterpret the
 * bits. The writer appends to the caller's vector, apart from PatchU32, which overwrites bytes
 * already there.
 */
#include "core/records/ByteStream.h"

#include <bit>
#include <cstring>

namespace {

template <typename T>
T LoadLe(const std::uint8_t* p) {
  T value = 0;
  // Byte i lands at bit 8 * i: the bytes 0x34, 0x12 give 0x1234. The casts bring the result back
  // to T, since a 16-bit shift is computed as int.
  for (std::size_t i = 0; i < sizeof(T); ++i) value |= static_cast<T>(static_cast<T>(p[i]) << (8 * i));
  return value;
}

template <typename T>
void StoreLe(std::vector<std::uint8_t>& out, T value) {
  for (std::size_t i = 0; i < sizeof(T); ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

}  // namespace

// A null block counts as empty whatever size is passed, so a read of one byte or more fails.
CByteReader::CByteReader(const std::uint8_t* data, std::size_t size)
    : m_data(data), m_size(data ? size : 0) {}

CByteReader::CByteReader(const std::vector<std::uint8_t>& bytes)
    : CByteReader(bytes.data(), bytes.size()) {}

bool CByteReader::Take(std::size_t count, const std::uint8_t*& bytes) {
  // Comparing with what remains, rather than adding count to the position, cannot overflow for a
  // huge count.
  if (count > Remaining()) return false;
  bytes = m_data + m_position;
  m_position += count;
  return true;
}

bool CByteReader::ReadU8(std::uint8_t& value) {
  const std::uint8_t* p;
  if (!Take(1, p)) return false;
  value = *p;
  return true;
}

bool CByteReader::ReadI8(std::int8_t& value) {
  std::uint8_t raw;
  if (!ReadU8(raw)) return false;
  value = static_cast<std::int8_t>(raw);
  return true;
}

bool CByteReader::ReadU16(std::uint16_t& value) {
  const std::uint8_t* p;
  if (!Take(2, p)) return false;
  value = LoadLe<std::uint16_t>(p);
  return true;
}

bool CByteReader::ReadI16(std::int16_t& value) {
  std::uint16_t raw;
  if (!ReadU16(raw)) return false;
  value = static_cast<std::int16_t>(raw);
  return true;
}

bool CByteReader::ReadU32(std::uint32_t& value) {
  const std::uint8_t* p;
  if (!Take(4, p)) return false;
  value = LoadLe<std::uint32_t>(p);
  return true;
}

bool CByteReader::ReadI32(std::int32_t& value) {
  std::uint32_t raw;
  if (!ReadU32(raw)) return false;
  value = static_cast<std::int32_t>(raw);
  return true;
}

bool CByteReader::ReadU64(std::uint64_t& value) {
  const std::uint8_t* p;
  if (!Take(8, p)) return false;
  value = LoadLe<std::uint64_t>(p);
  return true;
}

bool CByteReader::ReadF32(float& value) {
  std::uint32_t raw;
  if (!ReadU32(raw)) return false;
  value = std::bit_cast<float>(raw);
  return true;
}

bool CByteReader::ReadF64(double& value) {
  std::uint64_t raw;
  if (!ReadU64(raw)) return false;
  value = std::bit_cast<double>(raw);
  return true;
}

bool CByteReader::ReadBytes(void* out, std::size_t count) {
  const std::uint8_t* p;
  if (!Take(count, p)) return false;
  // memcpy must not get a null pointer even for zero bytes, and both pointers can be null here.
  if (count) std::memcpy(out, p, count);
  return true;
}

bool CByteReader::ReadBytes(std::vector<std::uint8_t>& out, std::size_t count) {
  const std::uint8_t* p;
  if (!Take(count, p)) return false;
  out.assign(p, p + count);
  return true;
}

bool CByteReader::Skip(std::size_t count) {
  const std::uint8_t* p;
  return Take(count, p);
}

bool CByteReader::Seek(std::size_t position) {
  if (position > m_size) return false;
  m_position = position;
  return true;
}

bool CByteReader::Sub(std::size_t count, CByteReader& sub) const {
  if (count > Remaining()) return false;
  sub = CByteReader(m_data + m_position, count);
  return true;
}

bool CByteReader::ReadSizedHeader(std::uint32_t minSize, CByteReader& header) {
  std::uint32_t size = 0;
  // The size is read through a copy, so this reader stays put if a check fails. It counts its own
  // four bytes: a size of 64 at position 0 moves the reader to 64.
  if (!CByteReader(*this).ReadU32(size) || size < minSize || !Sub(size, header)) return false;
  m_position += size;
  return true;
}

void CByteWriter::WriteU8(std::uint8_t value) { m_out.push_back(value); }
void CByteWriter::WriteU16(std::uint16_t value) { StoreLe(m_out, value); }
void CByteWriter::WriteU32(std::uint32_t value) { StoreLe(m_out, value); }
void CByteWriter::WriteU64(std::uint64_t value) { StoreLe(m_out, value); }
void CByteWriter::WriteF32(float value) { WriteU32(std::bit_cast<std::uint32_t>(value)); }
void CByteWriter::WriteF64(double value) { WriteU64(std::bit_cast<std::uint64_t>(value)); }

void CByteWriter::WriteBytes(const void* bytes, std::size_t count) {
  if (count == 0) return;
  const auto* p = static_cast<const std::uint8_t*>(bytes);
  m_out.insert(m_out.end(), p, p + count);
}

void CByteWriter::WriteZeros(std::size_t count) { m_out.resize(m_out.size() + count, 0); }

void CByteWriter::PadTo(std::size_t multiple, std::size_t origin) {
  if (multiple <= 1 || origin > m_out.size()) return;
  // With multiple 4 and 10 bytes since origin, used is 2 and two zeros follow; an exact multiple
  // adds none.
  const std::size_t used = (m_out.size() - origin) % multiple;
  if (used) WriteZeros(multiple - used);
}

bool CByteWriter::PatchU32(std::size_t offset, std::uint32_t value) {
  // Subtracting only after the first test keeps the unsigned difference from wrapping.
  if (offset > m_out.size() || m_out.size() - offset < 4) return false;
  for (std::size_t i = 0; i < 4; ++i) m_out[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
  return true;
}
