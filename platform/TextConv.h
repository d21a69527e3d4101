// Text conversions. Text is UTF-8 everywhere in the program; files and
// settings of the Windows era may hold Windows-1252 or UTF-16LE.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Windows-1252 bytes -> UTF-8. The five bytes Windows-1252 leaves undefined
// (0x81 0x8D 0x8F 0x90 0x9D) map to the control characters of that number.
std::string Cp1252ToUtf8(std::string_view bytes);
// UTF-8 -> Windows-1252; a character Windows-1252 lacks (or invalid UTF-8)
// becomes '?'.
std::string Utf8ToCp1252(std::string_view text);

// UTF-16LE bytes -> UTF-8 (an odd last byte is ignored); a lone surrogate
// becomes U+FFFD.
std::string Utf16leToUtf8(const std::uint8_t* bytes, std::size_t size);
std::string Utf16ToUtf8(std::u16string_view text);
// UTF-8 -> UTF-16LE bytes / UTF-16; invalid UTF-8 becomes U+FFFD.
std::vector<std::uint8_t> Utf8ToUtf16le(std::string_view text);
std::u16string Utf8ToUtf16(std::string_view text);

bool IsValidUtf8(std::string_view text);
// Text read from a file or store of the Windows era: valid UTF-8 stays,
// anything else is taken as Windows-1252.
std::string LegacyToUtf8(std::string_view bytes);

// Number of characters (code points) of UTF-8 text.
std::size_t Utf8Length(std::string_view text);
// The first at most maxChars characters, never splitting one.
std::string Utf8Left(std::string_view text, std::size_t maxChars);
// The longest prefix of at most maxBytes bytes that ends on a character
// boundary.
std::string_view Utf8CutBytes(std::string_view text, std::size_t maxBytes);
