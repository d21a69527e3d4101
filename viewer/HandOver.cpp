/*
 * Packs a document path into the message one viewer start sends to another, checks and unpacks
 * such a message, and picks a document kind from a file name. BuildHandOverText gives the text
 * that EncodeCopyData can frame; DecodeCopyData undoes both the framing and the quotes. Nothing is
 * kept between calls.
 */
#include "viewer/HandOver.h"

#include <cctype>
#include <filesystem>

namespace {

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  // Shifting fixes the byte order whatever the host's own is: 0x01020304 goes out as 04 03 02 01.
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

std::uint32_t GetU32(const std::uint8_t* p) {
  return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
         std::uint32_t{p[3]} << 24;
}

}  // namespace

std::string BuildHandOverText(const std::string& argument, const std::string& cwd) {
  if (argument.empty()) return {};
  return "\"" + NormalizeDocumentPath(argument, cwd) + "\"";
}

std::vector<std::uint8_t> EncodeCopyData(std::uint32_t tag, const std::string& text) {
  std::vector<std::uint8_t> out;
  PutU32(out, tag);
  PutU32(out, static_cast<std::uint32_t>(text.size() + 1));
  out.insert(out.end(), text.begin(), text.end());
  out.push_back(0);
  return out;
}

bool DecodeCopyData(const std::uint8_t* data, std::size_t size, std::string& path) {
  path.clear();
  if (data == nullptr || size < 8) return false;
  const std::uint32_t tag = GetU32(data);
  const std::uint32_t announced = GetU32(data + 4);
  if (tag != kHandOverTag) return false;
  // The size below 8 is already refused, so size - 8 cannot wrap. The announced size counts the
  // zero, hence at least 2: one byte of text and its end.
  if (announced != size - 8 || announced < 2 || announced > kMaxHandOverPayload) return false;
  const std::uint8_t* text = data + 8;
  if (text[announced - 1] != 0) return false;
  std::string value(reinterpret_cast<const char*>(text), announced - 1);
  if (value.find('\0') != std::string::npos) return false;
  // Without the length test a lone quote would count as both the opening and the closing one. A
  // bare pair of quotes leaves nothing and is refused next.
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
    value = value.substr(1, value.size() - 2);
  if (value.empty()) return false;
  path = value;
  return true;
}

std::string NormalizeDocumentPath(const std::string& path, const std::string& cwd) {
  std::filesystem::path p(path);
  if (p.is_relative()) p = std::filesystem::path(cwd) / p;
  // Works on the text alone, so the file need not exist and links are not followed: "a/../b.hrm"
  // in "/home/u" gives "/home/u/b.hrm".
  std::string normal = p.lexically_normal().string();
  while (normal.size() > 1 && normal.back() == '/') normal.pop_back();
  return normal;
}

EDocumentKind ChooseDocumentKind(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  // Five is the length of ".gpbx"; a shorter name would make the substr start wrap.
  if (name.size() < 5) return EDocumentKind::HeartRate;
  std::string ext = name.substr(name.size() - 5);
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext == ".gpbx" ? EDocumentKind::Gps : EDocumentKind::HeartRate;
}
