/*
 * Checks the conversions between UTF-8, Windows-1252 and UTF-16, and the helpers that validate,
 * count and cut UTF-8. Small wrappers give the conversions one string-to-string shape, so a single
 * table can drive them and compare results as hex. Further tests send every cp1252 byte and every
 * code point outside the surrogate range there and back, then try malformed sequences and every
 * cut position of a mixed text.
 */
#include "platform/TextConv.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The leading :: is required: an unqualified call would find this wrapper first, and it does not
// take a pointer and a length.
std::string Utf16leToUtf8(const std::string& bytes) {
  return ::Utf16leToUtf8(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

std::string Utf8ToUtf16leString(const std::string& text) {
  const std::vector<std::uint8_t> bytes = Utf8ToUtf16le(text);
  return std::string(bytes.begin(), bytes.end());
}

// Spells bytes out so that a mismatch stays readable even when the text is not valid UTF-8. The
// loop variable is unsigned because a negative char would give a negative index; 0xE2 splits into
// 14 and 2 and prints as E2.
std::string Hex(const std::string& s) {
  static const char digits[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : s) {
    if (!out.empty()) out += ' ';
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

}  // namespace

TEST(TextConv, ConversionTable) {
  using Conv = std::function<std::string(const std::string&)>;
  const Conv toUtf8 = [](const std::string& s) { return Cp1252ToUtf8(s); };
  const Conv toCp1252 = [](const std::string& s) { return Utf8ToCp1252(s); };
  const Conv fromUtf16le = [](const std::string& s) { return Utf16leToUtf8(s); };
  const Conv toUtf16le = [](const std::string& s) { return Utf8ToUtf16leString(s); };
  const Conv legacy = [](const std::string& s) { return LegacyToUtf8(s); };
  // Utf8Left counts characters and Utf8CutBytes counts bytes. For "Grüße" a limit of 3 gives "Grü"
  // here, which is 4 bytes, but "Gr" from cut3, because the third byte is only the first half of
  // ü.
  const Conv left3 = [](const std::string& s) { return Utf8Left(s, 3); };
  const Conv cut3 = [](const std::string& s) { return std::string(Utf8CutBytes(s, 3)); };
  const Conv cut4 = [](const std::string& s) { return std::string(Utf8CutBytes(s, 4)); };

  // Inputs with an embedded NUL need an explicit length, or the string would end at the NUL.
  // Literals such as "\x82" "B" are split because a hex escape would otherwise take the B as
  // another digit.
  struct Case {
    const char* what;
    // Held by reference, so each row must name one of the converters above, which outlive the
    // table.
    const Conv& conv;
    std::string in;
    std::string out;
  } cases[] = {
      {"euro to UTF-8", toUtf8, "\x80", "\xE2\x82\xAC"},
      {"euro to cp1252", toCp1252, "\xE2\x82\xAC", "\x80"},
      {"half to UTF-8", toUtf8, "\xBD", "½"},
      {"half to cp1252", toCp1252, "½", "\xBD"},
      {"undefined 0x81 to UTF-8", toUtf8, "\x81", "\xC2\x81"},
      {"U+0081 back to 0x81", toCp1252, "\xC2\x81", "\x81"},
      {"U+0080 has no byte", toCp1252, "\xC2\x80", "?"},
      {"check mark has no byte", toCp1252, "✓", "?"},
      {"astral has no byte", toCp1252, "x\xF0\x9F\x98\x80y", "x?y"},
      {"truncated sequence is one ?", toCp1252, "A\xE2\x82" "B", "A?B"},
      {"overlong is a ? per bad byte", toCp1252, "\xC0\x80", "??"},
      {"encoded surrogate", toCp1252, "\xED\xA0\x80", "???"},
      {"A euro from UTF-16LE", fromUtf16le, std::string("A\0\xAC\x20", 4), "A€"},
      {"A euro to UTF-16LE", toUtf16le, "A€", std::string("A\0\xAC\x20", 4)},
      {"pair from UTF-16LE", fromUtf16le, std::string("\x3D\xD8\x00\xDE", 4), "\xF0\x9F\x98\x80"},
      {"pair to UTF-16LE", toUtf16le, "\xF0\x9F\x98\x80", std::string("\x3D\xD8\x00\xDE", 4)},
      {"lone high surrogate", fromUtf16le, std::string("\0\xD8", 2), "\xEF\xBF\xBD"},
      {"high surrogate then A", fromUtf16le, std::string("\0\xD8" "A\0", 4), "\xEF\xBF\xBD" "A"},
      {"lone low surrogate", fromUtf16le, std::string("\0\xDC", 2), "\xEF\xBF\xBD"},
      {"odd last byte ignored", fromUtf16le, std::string("A\0B", 3), "A"},
      {"invalid UTF-8 to UTF-16LE", toUtf16le, "\xFF" "A", std::string("\xFD\xFF" "A\0", 4)},
      {"legacy cp1252", legacy, "Caf\xE9", "Café"},
      {"legacy UTF-8 stays", legacy, "Café", "Café"},
      {"legacy undefined byte kept", legacy, "\x9D", "\xC2\x9D"},
      {"left 3 characters", left3, "Grüße", "Grü"},
      {"left of a short text", left3, "€", "€"},
      {"cut inside a character", cut3, "Grüße", "Gr"},
      {"cut on a boundary", cut4, "Grüße", "Grü"},
      {"cut of a short text", cut4, "abc", "abc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Hex(c.conv(c.in)), Hex(c.out));
  }
}

TEST(TextConv, EveryCp1252ByteSurvivesTheRoundTrip) {
  std::string all;
  // The counter is an int because a char could not reach 256 to end the loop.
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  const std::string utf8 = Cp1252ToUtf8(all);
  EXPECT_TRUE(IsValidUtf8(utf8));
  // Each byte becomes exactly one character, including those cp1252 leaves undefined, such as
  // 0x81, which becomes U+0081.
  EXPECT_EQ(Utf8Length(utf8), 256u);
  EXPECT_EQ(Hex(Utf8ToCp1252(utf8)), Hex(all));
  // The 0x80 after 0x7F is a stray continuation byte, so the whole string is not valid UTF-8 and
  // is read as cp1252.
  EXPECT_EQ(LegacyToUtf8(all), utf8);
}

TEST(TextConv, EveryCodePointSurvivesUtf16) {
  std::u16string units;
  std::size_t count = 0;
  for (char32_t cp = 0; cp <= 0x10FFFF; ++cp) {
    // Surrogates are halves of a pair and not characters, so they have no UTF-8 form that could
    // survive the trip.
    if (cp >= 0xD800 && cp <= 0xDFFF) continue;
    if (cp < 0x10000) {
      units += static_cast<char16_t>(cp);
    } else {
      // Splits the 20 bits above 0x10000 into two halves of ten. For U+1F600 the rest is 0xF600,
      // which gives 0xD83D and 0xDE00, the same pair as in the conversion table.
      units += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
      units += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
    }
    ++count;
  }
  const std::string utf8 = Utf16ToUtf8(units);
  EXPECT_TRUE(IsValidUtf8(utf8));
  // The count is in characters, not UTF-16 units: a pair adds two units but only one to count.
  EXPECT_EQ(Utf8Length(utf8), count);
  // A plain == keeps a failure from printing both strings, which hold over two million units each.
  EXPECT_TRUE(Utf8ToUtf16(utf8) == units);
}

// The overlong rows hold values that fit a shorter sequence: E0 9F BF decodes to 0x7FF, which
// needs only two bytes.
TEST(TextConv, Utf8Validity) {
  struct Case {
    std::string text;
    bool valid;
  } cases[] = {
      {"", true},
      {"plain", true},
      {"Grüße €", true},
      {"\xF4\x8F\xBF\xBF", true},      // U+10FFFF
      {"\xEF\xBF\xBF", true},          // U+FFFF
      {std::string("\0", 1), true},
      {"\xC0\x80", false},             // overlong NUL
      {"\xC1\xBF", false},             // overlong
      {"\xE0\x9F\xBF", false},         // overlong
      {"\xF0\x8F\xBF\xBF", false},     // overlong
      {"\xED\xA0\x80", false},         // surrogate D800
      {"\xED\xBF\xBF", false},         // surrogate DFFF
      {"\xF4\x90\x80\x80", false},     // U+110000
      {"\xF5\x80\x80\x80", false},
      {"\xE2\x82", false},             // cut short
      {"\x80", false},                 // stray continuation
      {"Caf\xE9", false},
      {"\xE2\x82\xAC\xAC", false},     // one continuation too many
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Hex(c.text));
    EXPECT_EQ(IsValidUtf8(c.text), c.valid);
  }
}

TEST(TextConv, CountingAndCutting) {
  EXPECT_EQ(Utf8Length(""), 0u);
  EXPECT_EQ(Utf8Length("Grüße"), 5u);
  // The four-byte character counts once, although it would take two units in UTF-16.
  EXPECT_EQ(Utf8Length("\xF0\x9F\x98\x80" "a"), 2u);
  EXPECT_EQ(Utf8Left("Grüße", 0), "");
  EXPECT_EQ(Utf8Left("Grüße", 10), "Grüße");
  EXPECT_EQ(Utf8Left("\xF0\x9F\x98\x80\xF0\x9F\x98\x80", 1), "\xF0\x9F\x98\x80");
  // Never more bytes than asked, never half a character, whatever the limit.
  const std::string text = "a€\xF0\x9F\x98\x80ü";
  std::size_t last = 0;
  // The text is 1 + 3 + 4 + 2 = 10 bytes, so n runs to 11 and also covers a limit beyond the end.
  for (std::size_t n = 0; n <= text.size() + 1; ++n) {
    SCOPED_TRACE(n);
    const std::string_view cut = Utf8CutBytes(text, n);
    EXPECT_LE(cut.size(), n);
    EXPECT_TRUE(IsValidUtf8(cut));
    // A larger limit must never give a shorter cut.
    EXPECT_GE(cut.size(), last);
    // A character has at most four bytes, so backing up to a boundary loses at most three. With n
    // = 7 the cut stops at 4, before the four-byte character, and 4 + 4 > 7 holds.
    EXPECT_GT(cut.size() + 4, std::min(n, text.size()));
    last = cut.size();
  }
}
