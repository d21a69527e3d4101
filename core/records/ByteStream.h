// Little-endian reading and writing of packed records, blobs and file
// layouts. Every byte read from outside goes through CByteReader: a read
// that does not fit in the block fails and reads nothing, so a malformed
// length or count can never take the reader past the end of its data.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class CByteReader {
 public:
  // `data` is not owned and must outlive the reader; it may be null when
  // size is 0.
  CByteReader(const std::uint8_t* data, std::size_t size);
  explicit CByteReader(const std::vector<std::uint8_t>& bytes);

  // Every read either takes all its bytes and advances, or returns false and
  // leaves both the position and the output untouched.
  bool ReadU8(std::uint8_t& value);
  bool ReadI8(std::int8_t& value);
  bool ReadU16(std::uint16_t& value);
  bool ReadI16(std::int16_t& value);
  bool ReadU32(std::uint32_t& value);
  bool ReadI32(std::int32_t& value);
  bool ReadU64(std::uint64_t& value);
  bool ReadF32(float& value);
  bool ReadF64(double& value);
  bool ReadBytes(void* out, std::size_t count);
  bool ReadBytes(std::vector<std::uint8_t>& out, std::size_t count);
  bool Skip(std::size_t count);
  // Moves to an absolute position (0..Size()); false beyond the end.
  bool Seek(std::size_t position);

  // A reader over the next `count` bytes (positioned at its start), or false
  // when they do not fit. This reader does not move.
  bool Sub(std::size_t count, CByteReader& sub) const;
  // A header whose first 32 bits give its own size: a reader over the whole
  // header, this reader moved past it; false (nothing moved) when the size is
  // below `minSize` or runs past the end.
  bool ReadSizedHeader(std::uint32_t minSize, CByteReader& header);

  std::size_t Position() const { return m_position; }
  std::size_t Remaining() const { return m_size - m_position; }
  std::size_t Size() const { return m_size; }
  bool AtEnd() const { return m_position == m_size; }
  // The bytes at the current position (Remaining() of them).
  const std::uint8_t* Current() const { return m_data + m_position; }

 private:
  bool Take(std::size_t count, const std::uint8_t*& bytes);

  const std::uint8_t* m_data;
  std::size_t m_size;
  std::size_t m_position = 0;
};

class CByteWriter {
 public:
  // Appends to `out`, which is not owned and must outlive the writer.
  explicit CByteWriter(std::vector<std::uint8_t>& out) : m_out(out) {}

  void WriteU8(std::uint8_t value);
  void WriteI8(std::int8_t value) { WriteU8(static_cast<std::uint8_t>(value)); }
  void WriteU16(std::uint16_t value);
  void WriteI16(std::int16_t value) { WriteU16(static_cast<std::uint16_t>(value)); }
  void WriteU32(std::uint32_t value);
  void WriteI32(std::int32_t value) { WriteU32(static_cast<std::uint32_t>(value)); }
  void WriteU64(std::uint64_t value);
  void WriteF32(float value);
  void WriteF64(double value);
  void WriteBytes(const void* bytes, std::size_t count);
  void WriteZeros(std::size_t count);
  // Zero bytes up to the next multiple of `multiple` counted from `origin`
  // (the start of the record in the output vector); 0 or 1: nothing.
  void PadTo(std::size_t multiple, std::size_t origin = 0);
  // Overwrites 4 bytes written earlier (a size known only afterwards); false
  // when they lie beyond the output.
  bool PatchU32(std::size_t offset, std::uint32_t value);

  // Bytes in the output vector, including what it held before the writer.
  std::size_t Size() const { return m_out.size(); }

 private:
  std::vector<std::uint8_t>& m_out;
};
