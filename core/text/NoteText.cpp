#include "core/text/NoteText.h"

#include <locale.h>
#include <wctype.h>

#include <vector>

namespace {

// The characters of a UTF-8 text, each with the byte offset where it
// starts; invalid bytes count as one character each.
struct SDecoded {
  std::u32string chars;
  std::vector<std::size_t> offsets;  // one per character, plus the end
};

SDecoded Decode(const std::string& text) {
  SDecoded out;
  std::size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    char32_t cp = 0;
    bool valid = n != 0 && i + n <= text.size();
    if (valid) {
      cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
      for (std::size_t k = 1; k < n && valid; ++k) {
        const auto cc = static_cast<unsigned char>(text[i + k]);
        if ((cc & 0xC0) != 0x80) valid = false;
        cp = (cp << 6) | (cc & 0x3F);
      }
    }
    if (!valid) {
      n = 1;
      cp = 0xDC00 + c;  // a byte of its own, never equal to a real character
    }
    out.chars.push_back(cp);
    out.offsets.push_back(i);
    i += n;
  }
  out.offsets.push_back(text.size());
  return out;
}

// The case mapping of the UTF-8 C locale, whatever the process's own
// LC_CTYPE is; null where the system lacks it.
locale_t Utf8Locale() {
  static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
  return locale;
}

char32_t Lower(char32_t c) {
  if (c < 0x80) return (c >= 'A' && c <= 'Z') ? c + 32 : c;
  if (c >= 0xD800 && c < 0xE000) return c;
  if (locale_t locale = Utf8Locale())
    return static_cast<char32_t>(towlower_l(static_cast<wint_t>(c), locale));
  // Latin-1 capitals, should the system have no UTF-8 locale.
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
  return c;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

std::string LowerCaseText(const std::string& text) {
  const SDecoded decoded = Decode(text);
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < decoded.chars.size(); ++i) {
    const char32_t c = decoded.chars[i];
    if (c >= 0xDC80 && c < 0xDD00)  // an invalid byte stays as it was
      out += text[decoded.offsets[i]];
    else
      AppendUtf8(out, Lower(c));
  }
  return out;
}

bool FindTextInNote(const std::string& note, BOOL matchCase, const std::string& text, int& offset,
                    int& length) {
  if (text.empty()) return false;
  if (matchCase) {
    const std::size_t at = note.find(text);
    if (at == std::string::npos) return false;
    offset = static_cast<int>(at);
    length = static_cast<int>(text.size());
    return true;
  }
  // Folded character by character, then mapped back to the note's bytes.
  SDecoded haystack = Decode(note);
  for (char32_t& c : haystack.chars) c = Lower(c);
  const SDecoded needle = Decode(text);
  const std::size_t at = haystack.chars.find(needle.chars);
  if (at == std::u32string::npos) return false;
  offset = static_cast<int>(haystack.offsets[at]);
  length = static_cast<int>(haystack.offsets[at + needle.chars.size()] - haystack.offsets[at]);
  return true;
}

int FindTextInNote(const std::string& note, BOOL matchCase, const char* text) {
  if (text == nullptr) return -1;
  int offset = -1, length = 0;
  return FindTextInNote(note, matchCase, std::string(text), offset, length) ? offset : -1;
}

