/*
 * Makes changed copies of UTF-8 text and answers small questions about text and bytes, keeping no
 * state between calls. Cuts by length go through LeftChars and so count characters. The loops that
 * look for ASCII characters walk bytes instead, which works because no byte of a multi-byte UTF-8
 * character equals an ASCII one.
 */
#include "core/text/TextHelpers.h"

#include <algorithm>

#include "platform/TextConv.h"

namespace {

bool IsBlankChar(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// The first count characters; the empty text for a count below 1 (as the
// framework's Left does for a negative count).
std::string LeftChars(const std::string& text, long long count) {
  if (count <= 0) return {};
  return Utf8Left(text, static_cast<std::size_t>(count));
}

}  // namespace

std::string EscapeByDoubling(const std::string& text, char ch) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    out += c;
    if (c == ch) out += c;
  }
  return out;
}

void CollapseWhitespaceN(int count, std::string& result, const std::string& text) {
  result.clear();
  bool inBlank = false;
  // The count applies before folding: 5 characters of "a   bc" are "a   b", which gives "a b".
  // result is already cleared here, so it must not be the same string as text.
  for (char c : LeftChars(text, count)) {
    if (IsBlankChar(c)) {
      if (!inBlank) result += ' ';
      inBlank = true;
    } else {
      result += c;
      inBlank = false;
    }
  }
}

std::string CollapseWhitespace(const std::string& text) {
  std::string result;
  // Held to the largest int, because a length that wrapped to a negative count would give the
  // empty text.
  CollapseWhitespaceN(static_cast<int>(std::min<std::size_t>(Utf8Length(text), 0x7fffffff)),
                      result, text);
  return result;
}

std::string ShortenText(const std::string& text, int maxLength) {
  // Arithmetic in a wide type: maxLength - 3 must not wrap.
  const long long max = maxLength;
  const std::size_t cr = text.find('\r');
  if (cr != std::string::npos) {
    const long long c = static_cast<long long>(Utf8Length(std::string_view(text).substr(0, cr)));
    // With "ab\rcd", c is 2: a limit of 5 gives "ab...", a limit of 4 gives "a...".
    if (max == -1 || max >= c + 3) return text.substr(0, cr) + "...";
    return LeftChars(text, max - 3) + "...";
  }
  if (max == -1 || max >= static_cast<long long>(Utf8Length(text))) return text;
  return LeftChars(text, max - 3) + "...";
}

std::string StripAmpersands(const std::string& caption) {
  std::string out;
  out.reserve(caption.size());
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] != '&') {
      out += caption[i];
    } else if (i + 1 < caption.size() && caption[i + 1] == '&') {
      out += '&';
      // Skips the second '&' of a pair, so "&&&" gives "&": one pair, then a single marker that is
      // dropped.
      ++i;
    }
  }
  return out;
}

bool IsZeroByteArray(const std::vector<BYTE>& bytes) {
  // all_of is true for an empty range, hence the separate test.
  return !bytes.empty() && std::all_of(bytes.begin(), bytes.end(), [](BYTE b) { return b == 0; });
}

std::string PercentEncode(const std::string& text, const char* keep) {
  static const char kHex[] = "0123456789ABCDEF";
  const std::string_view kept(keep);
  std::string out;
  for (unsigned char c : text) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       (c != 0 && kept.find(static_cast<char>(c)) != std::string_view::npos);
    if (plain) {
      out += static_cast<char>(c);
    } else {
      // The byte is unsigned, so both halves index kHex within 0 to 15: "é" is C3 A9 and becomes
      // "%C3%A9".
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

int CompareNoCase(const std::string& a, const std::string& b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    auto x = static_cast<unsigned char>(a[i]);
    auto y = static_cast<unsigned char>(b[i]);
    if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y - 'A' + 'a');
    if (x != y) return x < y ? -1 : 1;
  }
  // With equal beginnings the shorter text sorts first.
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}
