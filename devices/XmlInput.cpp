#include "devices/XmlInput.h"

#include <tinyxml.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <strings.h>
#include <system_error>

#include "devices/ExchangeFile.h"

bool ParseXmlInput(std::string_view bytes, TiXmlDocument& doc) {
  doc.Clear();
  if (GetXmlNestingDepth(bytes, kMaxXmlInputDepth) > kMaxXmlInputDepth) return false;
  // The parser reads up to the first zero byte.
  const std::string text(bytes);
  doc.Parse(text.c_str(), nullptr, TIXML_ENCODING_UNKNOWN);
  return !doc.Error() && doc.RootElement() != nullptr;
}

bool LoadXmlInputFile(const std::string& path, TiXmlDocument& doc) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return false;
  return ParseXmlInput(bytes, doc);
}

const TiXmlElement* FindChildNoCase(const TiXmlNode* parent, const char* name) {
  if (parent == nullptr) return nullptr;
  for (const TiXmlElement* e = parent->FirstChildElement(); e != nullptr;
       e = e->NextSiblingElement()) {
    if (strcasecmp(e->Value(), name) == 0) return e;
  }
  return nullptr;
}

const TiXmlElement* NextInList(const TiXmlElement* element) {
  if (element == nullptr) return nullptr;
  const TiXmlElement* next = element->NextSiblingElement();
  if (next == nullptr || strcasecmp(next->Value(), element->Value()) != 0) return nullptr;
  return next;
}

const char* ChildTextNoCase(const TiXmlNode* parent, const char* name) {
  const TiXmlElement* child = FindChildNoCase(parent, name);
  return child != nullptr ? child->GetText() : nullptr;
}

namespace {

const char* SkipLead(const char* text) {
  while (*text == ' ' || *text == '\t' || *text == '\r' || *text == '\n') ++text;
  if (*text == '+' && text[1] != '-') ++text;
  return text;
}

}  // namespace

std::int32_t ReadLeadingInt(const char* text) {
  if (text == nullptr) return 0;
  const char* begin = SkipLead(text);
  std::int32_t value = 0;
  const auto result = std::from_chars(begin, begin + std::strlen(begin), value);
  return result.ec == std::errc() ? value : 0;
}

double ReadLeadingReal(const char* text) {
  if (text == nullptr) return 0;
  const char* begin = SkipLead(text);
  double value = 0;
  const auto result = std::from_chars(begin, begin + std::strlen(begin), value,
                                      std::chars_format::general);
  return result.ec == std::errc() && std::isfinite(value) ? value : 0;
}
