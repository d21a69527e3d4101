#include "core/records/ByteStream.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(ByteReader, ReadsLittleEndianValues) {
  const Bytes bytes = {0x80, 0xFE, 0xFF, 0x78, 0x56, 0x34, 0x12, 0xFE, 0xFF, 0xFF, 0xFF,
                       0x00, 0x00, 0xC0, 0x3F, 0, 0, 0, 0, 0, 0, 0xF8, 0xBF};
  CByteReader in(bytes);
  std::int8_t i8 = 0;
  std::int16_t i16 = 0;
  std::uint32_t u32 = 0;
  std::int32_t i32 = 0;
  float f32 = 0;
  double f64 = 0;
  ASSERT_TRUE(in.ReadI8(i8));
  ASSERT_TRUE(in.ReadI16(i16));
  ASSERT_TRUE(in.ReadU32(u32));
  ASSERT_TRUE(in.ReadI32(i32));
  ASSERT_TRUE(in.ReadF32(f32));
  ASSERT_TRUE(in.ReadF64(f64));
  EXPECT_EQ(i8, -128);
  EXPECT_EQ(i16, -2);
  EXPECT_EQ(u32, 0x12345678u);
  EXPECT_EQ(i32, -2);
  EXPECT_EQ(f32, 1.5f);
  EXPECT_EQ(f64, -1.5);
  EXPECT_TRUE(in.AtEnd());
}

// A read that does not fit takes nothing: neither the position nor the
// output moves, so a caller can never see half a value.
TEST(ByteReader, ReadPastTheEndFailsWithoutMoving) {
  const Bytes bytes = {1, 2, 3};
  CByteReader in(bytes);
  ASSERT_TRUE(in.Skip(1));
  std::uint32_t u32 = 0xAAAAAAAA;
  std::uint8_t buffer[3] = {9, 9, 9};
  EXPECT_FALSE(in.ReadU32(u32));
  EXPECT_FALSE(in.ReadBytes(buffer, 3));
  EXPECT_FALSE(in.Skip(3));
  EXPECT_FALSE(in.Seek(4));
  EXPECT_EQ(u32, 0xAAAAAAAAu);
  EXPECT_EQ(buffer[0], 9);
  EXPECT_EQ(in.Position(), 1u);
  EXPECT_EQ(in.Remaining(), 2u);

  CByteReader sub(nullptr, 0);
  EXPECT_FALSE(in.Sub(3, sub));
  ASSERT_TRUE(in.Sub(2, sub));
  std::uint16_t u16 = 0;
  ASSERT_TRUE(sub.ReadU16(u16));
  EXPECT_EQ(u16, 0x0302);
  EXPECT_FALSE(sub.ReadU8(buffer[0]));
  EXPECT_EQ(in.Position(), 1u);  // the sub-reader does not move its parent

  CByteReader empty(nullptr, 5);  // a null block holds nothing
  EXPECT_EQ(empty.Size(), 0u);
  EXPECT_FALSE(empty.ReadU8(buffer[0]));
}

TEST(ByteWriter, AppendsLittleEndianAndPatches) {
  Bytes out = {0xEE};  // bytes already there stay
  CByteWriter w(out);
  w.WriteI16(-2);
  w.WriteU32(0x12345678);
  w.WriteF32(1.5f);
  w.WriteBytes("ab", 2);
  w.PadTo(4, 1);  // 12 bytes since the origin: nothing to pad
  w.WriteU8(7);
  w.PadTo(4, 1);
  EXPECT_TRUE(w.PatchU32(1, 0xA1B2C3D4));
  EXPECT_FALSE(w.PatchU32(out.size() - 3, 0));
  // The patch covers the 16-bit value and the low half of the 32-bit one.
  const Bytes expected = {0xEE, 0xD4, 0xC3, 0xB2, 0xA1, 0x34, 0x12, 0x00, 0x00,
                          0xC0, 0x3F, 'a',  'b',  7,    0,    0,    0};
  EXPECT_EQ(out, expected);
  EXPECT_EQ(w.Size(), out.size());

  double back = 0;
  Bytes more;
  CByteWriter(more).WriteF64(-0.25);
  ASSERT_TRUE(CByteReader(more).ReadF64(back));
  EXPECT_EQ(back, -0.25);
}

}  // namespace
