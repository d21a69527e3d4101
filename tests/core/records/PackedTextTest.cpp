/*
 * Checks strings packed as a 32-bit count followed by characters and zero padding, in a narrow and
 * a wide form. Packed writes a block and ReadBlock parses one, each choosing the form by a flag,
 * and tables feed them. The tests cover the exact layout both ways, text that other programs may
 * write, and counts that do not fit the block.
 */
#include "core/records/PackedText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/records/ByteStream.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Also checks that the size function agrees with the bytes written, since callers size their
// blocks by it.
Bytes Packed(const std::string& text, bool wide) {
  Bytes out;
  CByteWriter w(out);
  wide ? WritePackedStringW(w, text) : WritePackedString(w, text);
  EXPECT_EQ(out.size(), wide ? GetPackedStringSizeW(text) : GetPackedStringSize(text));
  return out;
}

BOOL ReadBlock(bool wide, const Bytes& bytes, std::string& text, std::size_t* next) {
  return wide ? ReadPackedStringW(bytes.data(), bytes.size(), text, next)
              : ReadPackedString(bytes.data(), bytes.size(), text, next);
}

struct LayoutCase {
  const char* text;
  bool wide;
  Bytes bytes;
};

// Blocks are padded to a multiple of four and have no terminator: "abc" takes 4 + 3 + 1 bytes and
// "abcd" 4 + 4, both 8.
TEST(PackedText, LayoutTable) {
  const std::string runner = "Z\xC3\xBCrich \xF0\x9F\x8F\x83";  // "Zürich 🏃"
  const LayoutCase cases[] = {
      {"", false, {0, 0, 0, 0}},
      {"abc", false, {3, 0, 0, 0, 'a', 'b', 'c', 0}},
      {"abcd", false, {4, 0, 0, 0, 'a', 'b', 'c', 'd'}},
      {"", true, {0, 0, 0, 0}},
      {"ab", true, {2, 0, 0, 0, 'a', 0, 'b', 0}},
      {"abc", true, {3, 0, 0, 0, 'a', 0, 'b', 0, 'c', 0, 0, 0}},
      // n counts UTF-8 bytes in the narrow form (ü 2, the runner 4) ...
      {runner.c_str(), false, {12, 0, 0, 0, 'Z', 0xC3, 0xBC, 'r', 'i', 'c', 'h', ' ', 0xF0, 0x9F, 0x8F, 0x83}},
      // ... and UTF-16 units in the wide form (the runner takes two).
      {runner.c_str(), true, {9, 0, 0, 0, 'Z', 0, 0xFC, 0, 'r', 0, 'i', 0, 'c', 0, 'h', 0, ' ', 0,
                              0x3C, 0xD8, 0xC3, 0xDF, 0, 0}},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(std::string(c.text) + (c.wide ? " wide" : " narrow"));
    const Bytes packed = Packed(c.text, c.wide);
    EXPECT_EQ(packed, c.bytes);
    // The old content shows that reading an empty string clears the target.
    std::string back = "x";
    std::size_t next = 0;
    ASSERT_TRUE(ReadBlock(c.wide, packed, back, &next));
    EXPECT_EQ(back, c.text);
    EXPECT_EQ(next, packed.size());
  }
}

struct ReadCase {
  const char* name;
  bool wide;
  Bytes bytes;
  std::string text;
};

// What other programs may place in a packed string.
TEST(PackedText, ReadsForeignText) {
  // The bytes FC 80 are not valid UTF-8, so the text is taken as Windows-1252. A surrogate without
  // its partner becomes U+FFFD.
  const ReadCase cases[] = {
      {"Windows-1252 narrow text", false, {3, 0, 0, 0, 'Z', 0xFC, 0x80, 0}, "Z\xC3\xBC\xE2\x82\xAC"},
      {"cut at a NUL", false, {4, 0, 0, 0, 'a', 0, 'b', 'c'}, "a"},
      {"lone high surrogate", true, {2, 0, 0, 0, 0x3C, 0xD8, 'a', 0}, "\xEF\xBF\xBD" "a"},
      {"lone low surrogate", true, {1, 0, 0, 0, 0xC3, 0xDF, 0, 0}, "\xEF\xBF\xBD"},
      {"wide cut at a NUL", true, {3, 0, 0, 0, 'a', 0, 0, 0, 'b', 0, 0, 0}, "a"},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text;
    ASSERT_TRUE(ReadBlock(c.wide, c.bytes, text, nullptr));
    EXPECT_EQ(text, c.text);
  }
}

// The largest counts guard against 32-bit overflow: 0xFFFFFFFD rounded up to a multiple of four
// would wrap to 0 and seem to fit.
TEST(PackedText, RejectsStringsThatRunPastTheBlock) {
  const ReadCase cases[] = {
      {"no count", false, {3, 0, 0}, ""},
      {"characters past the end", false, {5, 0, 0, 0, 'a', 'b', 'c', 'd'}, ""},
      {"padding past the end", false, {3, 0, 0, 0, 'a', 'b', 'c'}, ""},
      {"wide padding past the end", true, {1, 0, 0, 0, 'a', 0}, ""},
      {"wide count that wraps when doubled", true, {0xFF, 0xFF, 0xFF, 0xFF, 'a', 0, 0, 0}, ""},
      {"narrow count near 4 GB", false, {0xFD, 0xFF, 0xFF, 0xFF, 'a', 0, 0, 0}, ""},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.name);
    CByteReader in(c.bytes);
    std::string text = "kept";
    EXPECT_FALSE(c.wide ? ReadPackedStringW(in, text) : ReadPackedString(in, text));
    EXPECT_EQ(text, "kept");
    EXPECT_EQ(in.Position(), 0u);
  }
}

}  // namespace
