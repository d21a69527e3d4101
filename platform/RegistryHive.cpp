/*
 * Turns a tree of settings keys into text and back. FormatHive walks the tree, with AppendKey
 * recursing through the subkeys and AppendValue choosing a form by type. ParseHive cuts the text
 * into trimmed lines and hands them to ReadLine, which carries the current key from a key line to
 * the value lines after it. The append and read helpers mirror each other, so a change to an
 * escape or a prefix has to be made on both sides. Nodes look names up by their FoldName form and
 * keep the first spelling separately for output.
 */
#include "platform/RegistryHive.h"

#include <algorithm>
#include <cstdio>

namespace regstore {

namespace {

constexpr std::string_view kFormatPrefix = "Quorvel Settings Store Version ";

// Bytes from 0x80 up pass unchanged, so folding does not depend on the locale and leaves UTF-8
// letters outside ASCII alone.
char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

const char kHex[] = "0123456789abcdef";

void AppendHexByte(std::string& out, std::uint8_t b) {
  out += kHex[b >> 4];
  out += kHex[b & 15];
}

// Length of the well-formed UTF-8 sequence starting at s[i], 0 when there is none
// (overlong forms, surrogates and code points above U+10FFFF are not well formed).
std::size_t Utf8SequenceLength(std::string_view s, std::size_t i) {
  const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = b(i);
  std::size_t n;
  // Range allowed for the second byte. Four lead bytes narrow it below; later bytes use the full
  // 0x80 to 0xBF.
  unsigned char lo = 0x80, hi = 0xBF;
  // 0xC0 and 0xC1 fall through to the last branch, as they could only start overlong forms of
  // ASCII.
  if (c >= 0xC2 && c <= 0xDF) n = 2;
  else if (c >= 0xE0 && c <= 0xEF) {
    n = 3;
    // E0 9F BF would be U+07FF, which fits in two bytes, so the second byte has to start at 0xA0.
    if (c == 0xE0) lo = 0xA0;
    if (c == 0xED) hi = 0x9F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4;
    if (c == 0xF0) lo = 0x90;
    if (c == 0xF4) hi = 0x8F;
  } else {
    return 0;
  }
  // Has to precede the reads of the following bytes; a sequence cut off by the end of the text
  // counts as not well formed.
  if (i + n > s.size()) return 0;
  if (b(i + 1) < lo || b(i + 1) > hi) return 0;
  for (std::size_t k = 2; k < n; ++k)
    if (b(i + k) < 0x80 || b(i + k) > 0xBF) return 0;
  return n;
}

// A quoted text: \\ \" \n \r \t escaped, other control bytes and bytes that
// are not UTF-8 as \xHH, so the file stays one line per value and valid UTF-8.
void AppendQuoted(std::string& out, std::string_view text) {
  out += '"';
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    switch (c) {
      case '\\': out += "\\\\"; ++i; continue;
      case '"': out += "\\\""; ++i; continue;
      case '\n': out += "\\n"; ++i; continue;
      case '\r': out += "\\r"; ++i; continue;
      case '\t': out += "\\t"; ++i; continue;
      default: break;
    }
    if (c < 0x20 || c == 0x7F) {
      out += "\\x";
      AppendHexByte(out, c);
      ++i;
    } else if (c < 0x80) {
      out += static_cast<char>(c);
      ++i;
    } else if (std::size_t n = Utf8SequenceLength(text, i)) {
      out.append(text.substr(i, n));
      i += n;
    } else {
      // Only this one byte is escaped and the next is tested afresh: C3 41 becomes \xc3 followed
      // by a plain A, and ReadQuoted restores both bytes.
      out += "\\x";
      AppendHexByte(out, c);
      ++i;
    }
  }
  out += '"';
}

enum class EQuoted { Read, CutOff, BadEscape };

// Reads a quoted text starting at line[pos] (the opening quote); pos ends
// after the closing quote. CutOff when the line ends before the closing quote
// (or inside an escape), BadEscape for an escape the writer never makes.
EQuoted ReadQuoted(std::string_view line, std::size_t& pos, std::string& text) {
  if (pos >= line.size() || line[pos] != '"') return EQuoted::BadEscape;
  // On CutOff and BadEscape pos keeps its old value and text may hold the part read so far, so
  // both are meaningful only after Read.
  text.clear();
  for (std::size_t i = pos + 1; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '"') {
      pos = i + 1;
      return EQuoted::Read;
    }
    if (c != '\\') {
      text += c;
      continue;
    }
    if (++i >= line.size()) return EQuoted::CutOff;
    switch (line[i]) {
      case '\\': text += '\\'; break;
      case '"': text += '"'; break;
      case 'n': text += '\n'; break;
      case 'r': text += '\r'; break;
      case 't': text += '\t'; break;
      case 'x': {
        // Fewer than two characters may be left. A line ending in \x4 has one valid digit and is
        // CutOff, while \xg is BadEscape even at the end of the line.
        const std::size_t digits = std::min<std::size_t>(2, line.size() - i - 1);
        for (std::size_t k = 1; k <= digits; ++k)
          if (HexDigit(line[i + k]) < 0) return EQuoted::BadEscape;
        if (digits < 2) return EQuoted::CutOff;
        text += static_cast<char>(HexDigit(line[i + 1]) * 16 + HexDigit(line[i + 2]));
        i += 2;
        break;
      }
      default: return EQuoted::BadEscape;
    }
  }
  return EQuoted::CutOff;
}

bool ReadHexNumber(std::string_view digits, DWORD& value) {
  // Eight digits fill 32 bits, so this limit keeps the multiplication below from overflowing.
  if (digits.empty() || digits.size() > 8) return false;
  value = 0;
  for (char c : digits) {
    const int d = HexDigit(c);
    if (d < 0) return false;
    value = value * 16 + static_cast<DWORD>(d);
  }
  return true;
}

// "00,01,fe" (or nothing) into bytes.
bool ReadHexBytes(std::string_view text, std::vector<std::uint8_t>& bytes) {
  bytes.clear();
  if (text.empty()) return true;
  // Two digits and a comma make the step of 3. The text may end only right after a digit pair: for
  // "00," the second pass has i = 3, finds 5 > 3 and fails.
  for (std::size_t i = 0;; i += 3) {
    if (i + 2 > text.size()) return false;
    const int h = HexDigit(text[i]), l = HexDigit(text[i + 1]);
    if (h < 0 || l < 0) return false;
    bytes.push_back(static_cast<std::uint8_t>(h * 16 + l));
    if (i + 2 == text.size()) return true;
    if (text[i + 2] != ',') return false;
  }
}

void AppendHexBytes(std::string& out, const std::vector<std::uint8_t>& bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (i) out += ',';
    AppendHexByte(out, bytes[i]);
  }
}

void AppendValue(std::string& out, const NamedValue& v) {
  // The empty name is the key's default value. It sorts first in the map, so the @ line leads its
  // section.
  if (v.name.empty()) out += '@';
  else AppendQuoted(out, v.name);
  out += '=';
  const RegValue& value = v.value;
  if (value.type == REG_SZ) {
    AppendQuoted(out, std::string_view(reinterpret_cast<const char*>(value.data.data()),
                                       value.data.size()));
  } else if (value.type == REG_DWORD && value.data.size() == 4) {
    // The data is low byte first whatever the machine: 49 03 00 00 gives dword:00000349. A
    // REG_DWORD of another length goes to the last branch, which keeps its bytes under the type
    // number.
    const DWORD d = DWORD(value.data[0]) | DWORD(value.data[1]) << 8 |
                    DWORD(value.data[2]) << 16 | DWORD(value.data[3]) << 24;
    char buf[16];
    std::snprintf(buf, sizeof buf, "dword:%08x", static_cast<unsigned>(d));
    out += buf;
  } else if (value.type == REG_BINARY) {
    out += "hex:";
    AppendHexBytes(out, value.data);
  } else {
    char buf[24];
    std::snprintf(buf, sizeof buf, "hex(%x):", static_cast<unsigned>(value.type));
    out += buf;
    AppendHexBytes(out, value.data);
  }
  out += '\n';
}

// The section line is written even for a key without values, which is how empty keys survive. Each
// level adds its own spelling to the path.
void AppendKey(std::string& out, const KeyNode& key, const std::string& path) {
  out += "\n[";
  out += path;
  out += "]\n";
  for (const auto& [folded, v] : key.Values()) AppendValue(out, v);
  for (const auto& [folded, sub] : key.Subkeys()) AppendKey(out, *sub, path + "\\" + sub->Name());
}

// One value line into name and value; `why` says what is wrong otherwise.
bool ParseValueLine(std::string_view line, std::string& name, RegValue& value, const char*& why) {
  // The line must not be empty, since its first character is read unchecked. When the result is
  // false, name and value may be half filled and must not be stored.
  std::size_t pos = 0;
  if (line[0] == '@') {
    name.clear();
    pos = 1;
  } else if (const EQuoted read = ReadQuoted(line, pos, name); read != EQuoted::Read) {
    why = read == EQuoted::CutOff ? "value name cut off (no closing quote)"
                                  : "unreadable value name";
    return false;
  }
  if (pos >= line.size()) {
    why = "value cut off after its name";
    return false;
  }
  if (line[pos] != '=') {
    why = "no '=' after the value name";
    return false;
  }
  const std::string_view data = line.substr(pos + 1);
  value = RegValue();
  if (data.empty()) {
    why = "value cut off after '='";
    return false;
  }
  if (data[0] == '"') {
    std::size_t end = 0;
    std::string text;
    const EQuoted read = ReadQuoted(data, end, text);
    if (read == EQuoted::CutOff) {
      why = "text value cut off (no closing quote)";
      return false;
    }
    // Anything after the closing quote makes the whole value unreadable instead of being dropped
    // unnoticed.
    if (read != EQuoted::Read || end != data.size()) {
      why = "unreadable text value";
      return false;
    }
    value.type = REG_SZ;
    value.data.assign(text.begin(), text.end());
    return true;
  }
  if (data.starts_with("dword:")) {
    DWORD d;
    if (!ReadHexNumber(data.substr(6), d)) {
      why = "unreadable dword value";
      return false;
    }
    value.type = REG_DWORD;
    // Low byte first, the order in which AppendValue puts the number together again.
    value.data = {std::uint8_t(d), std::uint8_t(d >> 8), std::uint8_t(d >> 16), std::uint8_t(d >> 24)};
    return true;
  }
  if (data.starts_with("hex:")) {
    value.type = REG_BINARY;
    if (ReadHexBytes(data.substr(4), value.data)) return true;
    why = "unreadable hex value";
    return false;
  }
  if (data.starts_with("hex(")) {
    const std::size_t close = data.find("):");
    DWORD type;
    // For hex(7):00,01 close is 5, so the type is the one digit at 4 and the bytes start at 7. The
    // npos test comes first because the offsets are computed from close.
    if (close == std::string_view::npos || !ReadHexNumber(data.substr(4, close - 4), type) ||
        !ReadHexBytes(data.substr(close + 2), value.data)) {
      why = "unreadable hex value";
      return false;
    }
    value.type = static_cast<RegType>(type);
    return true;
  }
  why = "unknown value type";
  return false;
}

std::string_view Trim(std::string_view s) {
  // Counting '\r' as blank lets files with CRLF line ends read like those with plain '\n'.
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

// Reads one line that is neither empty nor a comment: a key line makes its
// key current (none when it is unreadable), a value line stores the value in
// the current key. Null when the line was read, else what is wrong with it.
const char* ReadLine(std::string_view line, KeyNode& root, KeyNode*& current) {
  if (line[0] == '[') {
    std::vector<std::string> names;
    // Only the outer brackets are looked at, so a ']' inside a key name is accepted.
    if (line.size() < 2 || line.back() != ']' ||
        !SplitKeyPath(line.substr(1, line.size() - 2), names)) {
      // Without this the values that follow would land in the key of the section before.
      current = nullptr;
      return "unreadable key line (its values are skipped too)";
    }
    current = &root;
    // Missing levels are created on the way. For "[]" there are no names and current stays at the
    // root.
    for (const std::string& name : names) current = &current->EnsureSubkey(name);
    return nullptr;
  }
  if (line[0] != '@' && line[0] != '"') return "neither a key nor a value";
  if (!current) return "value outside a readable key";
  std::string name;
  RegValue value;
  const char* why = "";
  if (!ParseValueLine(line, name, value, why)) return why;
  // For a repeated name the last readable line wins; a damaged one never gets here and leaves the
  // earlier value in place.
  current->SetValue(name, value);
  return nullptr;
}

}  // namespace

std::string FoldName(std::string_view name) {
  std::string folded(name);
  for (char& c : folded) c = UpperAscii(c);
  return folded;
}

// The child is returned without const, so it can be changed even through a const parent.
KeyNode* KeyNode::FindSubkey(std::string_view name) const {
  auto it = subkeys_.find(FoldName(name));
  return it == subkeys_.end() ? nullptr : it->second.get();
}

KeyNode& KeyNode::EnsureSubkey(std::string_view name) {
  auto& slot = subkeys_[FoldName(name)];
  if (!slot) slot = std::make_unique<KeyNode>(std::string(name));
  return *slot;
}

// The whole subtree goes with the key, so pointers into it from FindSubkey or FindKey are left
// dangling.
bool KeyNode::EraseSubkey(std::string_view name) { return subkeys_.erase(FoldName(name)) > 0; }

const NamedValue* KeyNode::FindValue(std::string_view name) const {
  auto it = values_.find(FoldName(name));
  return it == values_.end() ? nullptr : &it->second;
}

void KeyNode::SetValue(std::string_view name, const RegValue& value) {
  // An existing entry is left as it is here, so writing "path" over "Path" replaces the value and
  // keeps the old spelling.
  auto [it, added] = values_.try_emplace(FoldName(name));
  if (added) it->second.name = std::string(name);
  it->second.value = value;
}

bool KeyNode::EraseValue(std::string_view name) { return values_.erase(FoldName(name)) > 0; }

void KeyNode::Clear() {
  subkeys_.clear();
  values_.clear();
}

bool SplitKeyPath(std::string_view path, std::vector<std::string>& names) {
  names.clear();
  while (!path.empty()) {
    const std::size_t cut = path.find('\\');
    const std::string_view name = path.substr(0, cut);
    for (char c : name)
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
    if (!name.empty()) {
      // Tested before the append, so 512 names pass and a 513th fails, with the first 512 still in
      // names.
      if (names.size() == kMaxKeyDepth) return false;
      names.emplace_back(name);
    }
    if (cut == std::string_view::npos) break;
    path.remove_prefix(cut + 1);
  }
  return true;
}

KeyNode* FindKey(const KeyNode& root, const std::vector<std::string>& names, std::string* spelled) {
  const KeyNode* key = &root;
  // With no names the result is the root and spelled stays empty. When a level is missing, spelled
  // keeps the part of the path already found.
  if (spelled) spelled->clear();
  for (const std::string& name : names) {
    key = key->FindSubkey(name);
    if (!key) return nullptr;
    if (spelled) {
      if (!spelled->empty()) *spelled += '\\';
      *spelled += key->Name();
    }
  }
  return const_cast<KeyNode*>(key);
}

std::string FormatHive(const KeyNode& root) {
  std::string out(kFormatLine);
  out += '\n';
  // The root has no path of its own, so its values go under "[]", which SplitKeyPath reads back as
  // no names at all.
  if (!root.Values().empty()) {
    out += "\n[]\n";
    for (const auto& [folded, v] : root.Values()) AppendValue(out, v);
  }
  for (const auto& [folded, sub] : root.Subkeys()) AppendKey(out, *sub, sub->Name());
  return out;
}

// Entries are added to whatever root already holds, as nothing is cleared first.
void ParseHive(std::string_view text, KeyNode& root, std::vector<std::string>& problems) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // a byte-order mark from an editor
  KeyNode* current = nullptr;
  bool first = true;
  std::size_t lineNo = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = Trim(text.substr(pos, end - pos));
    // Without a final '\n' this ends one past the size, which the loop condition allows for.
    pos = end + 1;
    // Blank lines and comments count too, so the numbers in problems match those an editor shows.
    ++lineNo;
    if (line.empty() || line[0] == ';') continue;
    // A file without its format line (an older or hand-made one) is still
    // read line by line; the first line is reported once, with what became
    // of it.
    bool noFormatLine = false;
    if (first) {
      first = false;
      // The version number is not compared: a file of another version is read by the same rules.
      if (line.starts_with(kFormatPrefix)) continue;
      noFormatLine = true;
    }
    const char* why = ReadLine(line, root, current);
    if (noFormatLine)
      problems.push_back("line " + std::to_string(lineNo) + ": not the settings format line" +
                         (why ? std::string(" (") + why + "); line skipped" : "; line read"));
    else if (why)
      problems.push_back("line " + std::to_string(lineNo) + ": " + why + "; line skipped");
  }
}

}  // namespace regstore
