// Small text transformations for records, lists and exports. Text is UTF-8;
// lengths and counts are in characters, and nothing cuts inside one.
#pragma once

#include <string>
#include <vector>

#include "platform/WinTypes.h"

// A copy in which every occurrence of ch is written twice (a '"' inside a
// CSV field).
std::string EscapeByDoubling(const std::string& text, char ch);

// The text with every byte but ASCII letters, digits and the characters of
// `keep` written as %XX (upper-case hex), for one part of a URI.
std::string PercentEncode(const std::string& text, const char* keep);

// The first count characters of text, with every run of white space (blank,
// tab, line breaks) replaced by one blank, into result. A count of 0 or less
// gives the empty text.
void CollapseWhitespaceN(int count, std::string& result, const std::string& text);
// The same over the whole text.
std::string CollapseWhitespace(const std::string& text);

// The text cut at its first "\r" and/or to maxLength characters, the "..."
// appended included: a first line is followed by "..."; a text longer than
// maxLength keeps maxLength - 3 characters and "...". maxLength -1 means no
// limit. A limit below 3 leaves only "...".
std::string ShortenText(const std::string& text, int maxLength);

// A caption without its mnemonic markers: a single '&' is dropped, "&&"
// becomes "&".
std::string StripAmpersands(const std::string& caption);

// Byte-wise comparison of two texts without regard to ASCII case: below
// zero, zero or above zero as a sorts before, with or after b.
int CompareNoCase(const std::string& a, const std::string& b);

// True when the array is not empty and every byte is 0.
bool IsZeroByteArray(const std::vector<BYTE>& bytes);
