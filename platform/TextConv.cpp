/*
 * Converts text between UTF-8, UTF-16 and Windows-1252, and counts, checks and cuts UTF-8 by
 * character. Reading UTF-8 goes through DecodeUtf8, which consumes at least one byte per step, so
 * the loops end on any input and agree on where each character starts. UTF-16 in either form
 * passes through DecodeUtf16, and newly encoded UTF-8 is written by AppendUtf8. No function keeps
 * state between calls, and the conversions replace what they cannot represent instead of failing.
 */
#include "platform/TextConv.h"

#include <array>

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Windows-1252 0x80-0x9F. The five bytes the code page leaves undefined keep
// their own number (C1 controls), so every byte survives a round trip; glibc's
// iconv rejects them, hence this table.
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

// One step of UTF-8 decoding. A bad sequence (a stray or invalid byte, or the
// longest valid start of a sequence cut short) is consumed as one unit with
// valid == false, so each bad sequence gives one replacement.
struct Decoded {
  // Holds U+FFFD when valid is false, so a caller writing Unicode can use it without testing
  // valid.
  char32_t cp;
  std::size_t length;
  bool valid;
};

// Needs pos < s.size(), since the first byte is read unchecked. The lead byte gives the top bits
// and each further byte adds six: E2 82 AC starts with 2, becomes 0x82, then 0x20AC.
Decoded DecodeUtf8(std::string_view s, std::size_t pos) {
  const auto b0 = static_cast<unsigned char>(s[pos]);
  if (b0 < 0x80) return {b0, 1, true};

  std::size_t need;
  char32_t cp;
  unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    need = 1;
    cp = b0 & 0x1F;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    need = 2;
    cp = b0 & 0x0F;
    // E0 followed by 80-9F would spell a value below 0x800, which has a two-byte form.
    if (b0 == 0xE0) lo = 0xA0;  // overlong
    if (b0 == 0xED) hi = 0x9F;  // surrogates
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    need = 3;
    cp = b0 & 0x07;
    if (b0 == 0xF0) lo = 0x90;  // overlong
    if (b0 == 0xF4) hi = 0x8F;  // beyond U+10FFFF
  } else {
    return {kReplacement, 1, false};  // continuation byte, C0, C1 or F5-FF
  }

  std::size_t i = 1;
  for (; i <= need; ++i) {
    // Text ending inside a sequence consumes what is there: a final E2 82 is one bad unit of
    // length 2.
    if (pos + i >= s.size()) return {kReplacement, i, false};
    const auto b = static_cast<unsigned char>(s[pos + i]);
    // The offending byte is not consumed, as it may start a character itself: E2 41 gives a bad
    // unit of length 1, then 'A'. Only the second byte has the narrowed range.
    if (i == 1 ? (b < lo || b > hi) : (b & 0xC0) != 0x80) return {kReplacement, i, false};
    cp = (cp << 6) | (b & 0x3F);
  }
  return {cp, need + 1, true};
}

// Does no checking: cp must be at most 0x10FFFF and no surrogate. DecodeUtf16 ensures this by
// pairing or replacing surrogates first.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

char CodePointToCp1252(char32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<char>(cp);
  // U+0080 to U+009F come here too, so U+0081 finds its own entry while U+0080 has none and
  // becomes '?'. U+20AC sits at index 0 and gives 0x80.
  for (std::size_t i = 0; i < kCp1252High.size(); ++i)
    if (kCp1252High[i] == cp) return static_cast<char>(0x80 + i);
  return '?';
}

bool IsHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLowSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// Decodes UTF-16 units read through unit(i), i < count.
template <typename Unit>
std::string DecodeUtf16(std::size_t count, Unit unit) {
  std::string out;
  out.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const char16_t u = unit(i);
    // The bound is tested before unit(i + 1) is read, so a high surrogate at the very end counts
    // as lone. A high one followed by anything but a low one is replaced alone, and the next unit
    // is decoded on its own.
    if (IsHighSurrogate(u) && i + 1 < count && IsLowSurrogate(unit(i + 1))) {
      const char16_t low = unit(++i);
      // Each half carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
      AppendUtf8(out, 0x10000 + ((char32_t(u) - 0xD800) << 10) + (char32_t(low) - 0xDC00));
    } else if (IsHighSurrogate(u) || IsLowSurrogate(u)) {
      AppendUtf8(out, kReplacement);
    } else {
      AppendUtf8(out, u);
    }
  }
  return out;
}

}  // namespace

std::string Cp1252ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (char c : bytes) {
    // char may be signed; without the cast, bytes from 0x80 up could turn negative and miss the
    // table range.
    const auto b = static_cast<unsigned char>(c);
    AppendUtf8(out, b >= 0x80 && b <= 0x9F ? kCp1252High[b - 0x80] : b);
  }
  return out;
}

std::string Utf8ToCp1252(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    const Decoded d = DecodeUtf8(text, pos);
    out += d.valid ? CodePointToCp1252(d.cp) : '?';
    pos += d.length;
  }
  return out;
}

std::string Utf16leToUtf8(const std::uint8_t* bytes, std::size_t size) {
  return DecodeUtf16(size / 2, [bytes](std::size_t i) {
    // Combining the bytes by shifts reads little-endian on any host and needs no alignment of the
    // buffer.
    return static_cast<char16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
  });
}

std::string Utf16ToUtf8(std::u16string_view text) {
  return DecodeUtf16(text.size(), [text](std::size_t i) { return text[i]; });
}

std::u16string Utf8ToUtf16(std::string_view text) {
  std::u16string out;
  // Enough for any input: no sequence yields more UTF-16 units than it has bytes.
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    const Decoded d = DecodeUtf8(text, pos);
    pos += d.length;
    if (d.cp >= 0x10000) {
      // Reverses the pairing in DecodeUtf16: 0x1F600 less 0x10000 is 0xF600, whose upper bits 0x3D
      // give D83D and lower ten bits 0x200 give DE00.
      out += static_cast<char16_t>(0xD800 + ((d.cp - 0x10000) >> 10));
      out += static_cast<char16_t>(0xDC00 + ((d.cp - 0x10000) & 0x3FF));
    } else {
      out += static_cast<char16_t>(d.cp);
    }
  }
  return out;
}

std::vector<std::uint8_t> Utf8ToUtf16le(std::string_view text) {
  const std::u16string units = Utf8ToUtf16(text);
  std::vector<std::uint8_t> out;
  out.reserve(units.size() * 2);
  for (char16_t u : units) {
    out.push_back(static_cast<std::uint8_t>(u & 0xFF));
    out.push_back(static_cast<std::uint8_t>(u >> 8));
  }
  return out;
}

bool IsValidUtf8(std::string_view text) {
  for (std::size_t pos = 0; pos < text.size();) {
    const Decoded d = DecodeUtf8(text, pos);
    if (!d.valid) return false;
    pos += d.length;
  }
  return true;
}

// The decision covers the whole text: a single bad sequence makes every byte be read as
// Windows-1252, including multi-byte sequences that were valid.
std::string LegacyToUtf8(std::string_view bytes) {
  return IsValidUtf8(bytes) ? std::string(bytes) : Cp1252ToUtf8(bytes);
}

// A bad sequence counts as one character here, as it becomes one
// replacement character wherever the text is converted.
std::size_t Utf8Length(std::string_view text) {
  std::size_t n = 0;
  for (std::size_t pos = 0; pos < text.size(); ++n) pos += DecodeUtf8(text, pos).length;
  return n;
}

std::string Utf8Left(std::string_view text, std::size_t maxChars) {
  std::size_t pos = 0;
  for (std::size_t n = 0; n < maxChars && pos < text.size(); ++n)
    pos += DecodeUtf8(text, pos).length;
  return std::string(text.substr(0, pos));
}

// The result points into text's own buffer, so it must not outlive it. For 'a' followed by the
// three-byte U+20AC and maxBytes 3, the second character would end at 4, so only 'a' remains.
std::string_view Utf8CutBytes(std::string_view text, std::size_t maxBytes) {
  if (text.size() <= maxBytes) return text;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t next = pos + DecodeUtf8(text, pos).length;
    if (next > maxBytes) break;
    pos = next;
  }
  return text.substr(0, pos);
}
