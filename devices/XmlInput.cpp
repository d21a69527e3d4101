/*
 * Loads XML bytes into a tree of elements and gives the lookups and number readers that work on
 * it. A load reads the file whole, measures the nesting and finds the root's end in the raw bytes,
 * picks UTF-8 or byte-for-byte decoding, then lets CXmlTreeBuilder pull nodes from libxml2's
 * reader. The builder holds the path of open elements and runs the caller's callback as each one
 * closes, so content can be freed while the rest is still being read. The libxml2 functions sit in
 * one table, filled at first use and shared by later loads. A refused document is left empty, and
 * its reason is worked out afterwards from the same bytes.
 */
#include "devices/XmlInput.h"

#include <libxml/parser.h>
#include <libxml/xmlreader.h>

#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <fstream>
#include <strings.h>
#include <system_error>

#include "devices/ExchangeFile.h"
#include "platform/LateLibrary.h"
#include "platform/TextConv.h"

// The pointer leads into the element's own string, so it dies with Clear() or with the element.
const char* CXmlElement::Attribute(const char* name) const {
  for (const auto& [key, value] : m_attributes)
    if (key == name) return value.c_str();
  return nullptr;
}

// A null name matches the first child whatever it is called.
const CXmlElement* CXmlElement::FirstChild(const char* name) const {
  for (const auto& child : m_children)
    if (name == nullptr || child->m_name == name) return child.get();
  return nullptr;
}

// Goes by the stored index, without a search; that works because children are only ever appended.
// Inside an element-end callback the answer is null, since the next sibling has not been read yet.
const CXmlElement* CXmlElement::NextSibling() const {
  if (m_parent == nullptr || m_index + 1 >= m_parent->m_children.size()) return nullptr;
  return m_parent->m_children[m_index + 1].get();
}

// Swapping with empty temporaries gives the memory back, where clear() on the vectors and the
// string could keep their capacity. The children are destroyed here, so pointers to them or to
// their texts no longer hold.
void CXmlElement::Clear() {
  decltype(m_attributes)().swap(m_attributes);
  decltype(m_children)().swap(m_children);
  std::string().swap(m_text);
  m_hasText = false;
}

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Leading and trailing blanks dropped, each inner run of blanks one space.
std::string Condensed(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  bool blank = false;
  for (const char c : text) {
    if (IsBlank(c)) {
      blank = true;
      continue;
    }
    // The space is written only once another character follows, which is what drops trailing
    // blanks; the test for an empty result drops leading ones. " a \n b " gives "a b".
    if (blank && !out.empty()) out += ' ';
    blank = false;
    out += c;
  }
  return out;
}

// Each character of libxml2's UTF-8 as one byte: its low eight bits. The
// inverse of reading the bytes as ISO-8859-1, so the file's own bytes.
std::string LowBytes(const char* utf8) {
  // For example C3 A9 has one byte to follow: C3 is masked with 1F to 3, then (3 << 6) | 29 gives
  // E9, the single ISO-8859-1 byte. A character above FF loses its upper bits: U+20AC becomes AC.
  std::string out;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(utf8); *p != 0;) {
    unsigned value = *p++;
    int more = value >= 0xF0 ? 3 : value >= 0xE0 ? 2 : value >= 0xC0 ? 1 : 0;
    if (more > 0) value &= 0x3Fu >> more;
    // The terminating zero is not a continuation byte, so a sequence cut short ends the loop
    // before it could run past the text.
    for (; more > 0 && (*p & 0xC0) == 0x80; --more) value = (value << 6) | (*p++ & 0x3Fu);
    out += static_cast<char>(value & 0xFF);
  }
  return out;
}

bool StartsNoCase(std::string_view text, std::string_view prefix) {
  // The length is compared first because a view need not end in a zero byte, and strncasecmp could
  // read beyond it.
  return text.size() >= prefix.size() && strncasecmp(text.data(), prefix.data(), prefix.size()) == 0;
}

// Whether a document is read as UTF-8: a byte-order mark, or a leading
// declaration whose encoding is empty or names UTF-8.
bool DeclaresUtf8(std::string_view bytes) {
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") return true;
  std::size_t i = 0;
  while (i < bytes.size() && IsBlank(bytes[i])) ++i;
  // Without a declaration the answer is no, and the document's bytes are then taken unchanged.
  if (!StartsNoCase(bytes.substr(i), "<?xml")) return false;
  const std::size_t end = bytes.find("?>", i);
  const std::string_view declaration =
      bytes.substr(i + 5, end == std::string_view::npos ? std::string_view::npos : end - i - 5);
  // Looks for "encoding" at every position; a match with no '=' after it is passed over and the
  // search goes on.
  for (std::size_t at = 0; at < declaration.size(); ++at) {
    if (!StartsNoCase(declaration.substr(at), "encoding")) continue;
    std::size_t p = at + 8;
    while (p < declaration.size() && IsBlank(declaration[p])) ++p;
    if (p >= declaration.size() || declaration[p] != '=') continue;
    ++p;
    while (p < declaration.size() && IsBlank(declaration[p])) ++p;
    if (p < declaration.size() && (declaration[p] == '"' || declaration[p] == '\'')) ++p;
    const std::string_view name = declaration.substr(p);
    // A quote at this place means an empty encoding name. The names are compared as prefixes only,
    // so the closing quote needs no handling.
    return name.empty() || name[0] == '"' || name[0] == '\'' || StartsNoCase(name, "UTF-8") ||
           StartsNoCase(name, "UTF8");
  }
  // A declaration that names no encoding counts as UTF-8.
  return true;
}

// Takes the reader's messages and drops them; a malformed document shows itself through the result
// of the read call.
void IgnoreError(void*, xmlErrorPtr) {}

// libxml2, loaded when the first document is read: the programs start
// without it (and the ICU libraries it brings).
struct SXmlCalls {
  // The types are taken from libxml2's headers, so calls through the table are type-checked, while
  // decltype alone creates no link-time need for the library.
  decltype(&xmlInitParser) initParser;
  decltype(&xmlReaderForMemory) readerForMemory;
  decltype(&xmlTextReaderSetStructuredErrorHandler) setStructuredErrorHandler;
  decltype(&xmlTextReaderRead) read;
  decltype(&xmlTextReaderNodeType) nodeType;
  decltype(&xmlTextReaderConstName) constName;
  decltype(&xmlTextReaderConstValue) constValue;
  decltype(&xmlTextReaderIsEmptyElement) isEmptyElement;
  decltype(&xmlTextReaderMoveToFirstAttribute) moveToFirstAttribute;
  decltype(&xmlTextReaderMoveToNextAttribute) moveToNextAttribute;
  decltype(&xmlTextReaderMoveToElement) moveToElement;
  decltype(&xmlFreeTextReader) freeTextReader;
};

// One shared object for the whole program: DescribeXmlInputFailure asks it for the library's name
// even after loading has failed.
CLateLibrary& Libxml2() {
  static CLateLibrary library(
      ZOLM_LIBXML2_SONAME,
      {"xmlInitParser", "xmlReaderForMemory", "xmlTextReaderSetStructuredErrorHandler",
       "xmlTextReaderRead", "xmlTextReaderNodeType", "xmlTextReaderConstName",
       "xmlTextReaderConstValue", "xmlTextReaderIsEmptyElement",
       "xmlTextReaderMoveToFirstAttribute", "xmlTextReaderMoveToNextAttribute",
       "xmlTextReaderMoveToElement", "xmlFreeTextReader"});
  return library;
}

// The loaded calls; null when libxml2 could not be loaded.
const SXmlCalls* XmlCalls() {
  // Runs once. A failed load is remembered as null, so later documents are refused without another
  // attempt.
  static const SXmlCalls* const calls = []() -> const SXmlCalls* {
    CLateLibrary& library = Libxml2();
    if (!library.Load()) return nullptr;
    // Static, so that the address handed out stays valid after the lambda returns.
    static const SXmlCalls loaded = {
        .initParser = ZOLM_LATE_CALL(library, xmlInitParser),
        .readerForMemory = ZOLM_LATE_CALL(library, xmlReaderForMemory),
        .setStructuredErrorHandler =
            ZOLM_LATE_CALL(library, xmlTextReaderSetStructuredErrorHandler),
        .read = ZOLM_LATE_CALL(library, xmlTextReaderRead),
        .nodeType = ZOLM_LATE_CALL(library, xmlTextReaderNodeType),
        .constName = ZOLM_LATE_CALL(library, xmlTextReaderConstName),
        .constValue = ZOLM_LATE_CALL(library, xmlTextReaderConstValue),
        .isEmptyElement = ZOLM_LATE_CALL(library, xmlTextReaderIsEmptyElement),
        .moveToFirstAttribute = ZOLM_LATE_CALL(library, xmlTextReaderMoveToFirstAttribute),
        .moveToNextAttribute = ZOLM_LATE_CALL(library, xmlTextReaderMoveToNextAttribute),
        .moveToElement = ZOLM_LATE_CALL(library, xmlTextReaderMoveToElement),
        .freeTextReader = ZOLM_LATE_CALL(library, xmlFreeTextReader),
    };
    return &loaded;
  }();
  return calls;
}

}  // namespace

// Builds the element tree from the reader's nodes, keeping for each open
// element only what its first child node tells.
class CXmlTreeBuilder {
 public:
  CXmlTreeBuilder(const SXmlCalls& xml, CXmlDocument& doc, bool raw, const XmlElementEnd& onEnd)
      : m_xml(xml), m_doc(doc), m_raw(raw), m_onEnd(onEnd) {}

  // False when the document is not well-formed or has no root.
  bool Run(xmlTextReaderPtr reader) {
    for (;;) {
      const int read = m_xml.read(reader);
      // A negative result is a parse error, 0 the end of the input, and 1 a node to handle.
      if (read < 0) return false;
      if (read == 0) return m_doc.m_root != nullptr && m_open.empty() && m_rootDone;
      switch (m_xml.nodeType(reader)) {
        case XML_READER_TYPE_ELEMENT:
          if (!Open(reader)) return false;
          break;
        case XML_READER_TYPE_END_ELEMENT:
          Close();
          break;
        // Blank nodes are passed on as well, because they may separate words within a longer run
        // of text; EndText decides later whether the run holds anything.
        case XML_READER_TYPE_TEXT:
        case XML_READER_TYPE_WHITESPACE:
        case XML_READER_TYPE_SIGNIFICANT_WHITESPACE:
          AddText(Value(reader));
          break;
        case XML_READER_TYPE_ENTITY_REFERENCE:
          // A declared entity is not expanded: its reference stays as text.
          AddText("&" + Text(m_xml.constName(reader)) + ";");
          break;
        case XML_READER_TYPE_CDATA:
          AddCdata(Value(reader));
          break;
        case XML_READER_TYPE_COMMENT:
        case XML_READER_TYPE_PROCESSING_INSTRUCTION:
          AddOther();
          break;
        default:
          break;
      }
      // What follows the root element is not read.
      if (m_rootDone) return true;
    }
  }

 private:
  // States of m_firstNode. Text starts as kTextPending, because more text may join it; EndText
  // settles it to kText, or back to kNone when it is blank. Once the state is kText, kCdata or
  // kOther, later nodes change nothing. In "<a> <b/>x</a>" the blank is dropped, b makes the state
  // kOther, and x is ignored, so a has no text.
  enum : std::uint8_t { kNone = 0, kText = 1, kCdata = 2, kOther = 3, kTextPending = 4 };

  // Must match the encoding given to the reader: in raw mode LowBytes undoes the ISO-8859-1
  // reading of names, attribute values and texts alike.
  std::string Text(const xmlChar* text) const {
    if (text == nullptr) return {};
    const char* chars = reinterpret_cast<const char*>(text);
    return m_raw ? LowBytes(chars) : std::string(chars);
  }
  std::string Value(xmlTextReaderPtr reader) const { return Text(m_xml.constValue(reader)); }

  bool Open(xmlTextReaderPtr reader) {
    if (m_doc.m_root != nullptr && m_open.empty()) return false;
    // Done before the new element is pushed, so it applies to the parent: its pending text is
    // settled, and a parent with no first node yet gets this one.
    AddOther();
    auto element = std::make_unique<CXmlElement>(Text(m_xml.constName(reader)));
    // Asked before the move to the attributes, since on an attribute the reader no longer answers
    // for the element.
    const bool empty = m_xml.isEmptyElement(reader) == 1;
    if (m_xml.moveToFirstAttribute(reader) == 1) {
      do {
        element->m_attributes.emplace_back(Text(m_xml.constName(reader)), Value(reader));
      } while (m_xml.moveToNextAttribute(reader) == 1);
      m_xml.moveToElement(reader);
    }
    // The plain pointer stays good after the unique_ptr is moved, as the element itself does not
    // move.
    CXmlElement* raw = element.get();
    if (m_open.empty()) {
      m_doc.m_root = std::move(element);
    } else {
      CXmlElement* parent = m_open.back();
      raw->m_parent = parent;
      // Taken before the push, so it equals the position the element is about to get.
      raw->m_index = parent->m_children.size();
      parent->m_children.push_back(std::move(element));
    }
    m_open.push_back(raw);
    // The reader reports no end node for "<a/>", so the element is closed here, or it would stay
    // open and take in its siblings.
    if (empty) Close();
    return true;
  }

  void Close() {
    if (m_open.empty()) return;
    CXmlElement* element = m_open.back();
    // The text has to be settled before the callback sees the element. The element also leaves
    // m_open first, so a callback that clears it frees nothing the builder still points to.
    EndText(*element);
    m_open.pop_back();
    if (m_onEnd) m_onEnd(*element);
    if (m_open.empty()) m_rootDone = true;
  }

  // A pending text run decides the first node when it is not blank.
  static void EndText(CXmlElement& element) {
    if (element.m_firstNode != kTextPending) return;
    element.m_text = Condensed(element.m_text);
    element.m_hasText = !element.m_text.empty();
    element.m_firstNode = element.m_hasText ? kText : kNone;
  }

  // Pieces are joined as they come and condensed only at the end, so blanks on both sides of a
  // join become one space: "a " and " b" give "a b".
  void AddText(const std::string& text) {
    if (m_open.empty()) return;
    CXmlElement& element = *m_open.back();
    if (element.m_firstNode == kNone) element.m_firstNode = kTextPending;
    if (element.m_firstNode == kTextPending) element.m_text += text;
  }

  void AddCdata(std::string text) {
    if (m_open.empty()) return;
    CXmlElement& element = *m_open.back();
    // Text before the CDATA section is settled first: real text wins and the section is ignored,
    // while a blank run leaves the place free. Unlike text, CDATA counts even when it is all
    // blanks.
    EndText(element);
    if (element.m_firstNode != kNone) return;
    element.m_firstNode = kCdata;
    element.m_text = std::move(text);
    element.m_hasText = true;
  }

  // Also ends a text run: in "<a>x<!-- -->y</a>" the comment settles "x", and y is not added.
  void AddOther() {
    if (m_open.empty()) return;
    CXmlElement& element = *m_open.back();
    EndText(element);
    if (element.m_firstNode == kNone) element.m_firstNode = kOther;
  }

  const SXmlCalls& m_xml;
  CXmlDocument& m_doc;
  const bool m_raw;
  // Held by reference, so the callback must outlive the builder; ParseXmlInput keeps both within
  // one call.
  const XmlElementEnd& m_onEnd;
  // The path from the root to the innermost open element. The pointers own nothing; the parents'
  // child lists and the document's root do.
  std::vector<CXmlElement*> m_open;
  bool m_rootDone = false;
};

bool ParseXmlInput(std::string_view bytes, CXmlDocument& doc, EXmlTextBytes textBytes,
                   const XmlElementEnd& onElementEnd) {
  doc.Clear();
  // The document ends at the first zero byte.
  bytes = bytes.substr(0, bytes.find('\0'));
  // The reader takes the length as an int.
  if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return false;
  std::size_t rootEnd = std::string_view::npos;
  // Checked on the bytes before any element exists. The limit also bounds the recursion when the
  // tree is destroyed, since each element destroys its children. A depth of 256 passes, 257 is
  // refused.
  if (GetXmlNestingDepth(bytes, kMaxXmlInputDepth, &rootEnd) > kMaxXmlInputDepth) return false;
  // What follows the root element is not read.
  if (rootEnd != std::string_view::npos) bytes = bytes.substr(0, rootEnd);
  // A document that says UTF-8 but is not has always been read by its bytes.
  const bool utf8 =
      textBytes == EXmlTextBytes::kAsDeclared && DeclaresUtf8(bytes) && IsValidUtf8(bytes);
  const SXmlCalls* xml = XmlCalls();
  if (xml == nullptr) return false;
  // May be called again for each document. Among the options below, XML_PARSE_IGNORE_ENC keeps the
  // document's own declaration from overriding the encoding chosen here, and XML_PARSE_NONET
  // forbids network access.
  xml->initParser();
  // ISO-8859-1 maps each byte to one character, which LowBytes turns back.
  xmlTextReaderPtr reader = xml->readerForMemory(
      bytes.data(), static_cast<int>(bytes.size()), nullptr, utf8 ? "UTF-8" : "ISO-8859-1",
      XML_PARSE_NONET | XML_PARSE_IGNORE_ENC | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  if (reader == nullptr) return false;
  xml->setStructuredErrorHandler(reader, IgnoreError, nullptr);
  // The raw flag is the opposite of utf8, in step with the encoding above; if they disagreed,
  // UTF-8 text would be cut to low bytes or bytes above 7F would come out as two.
  CXmlTreeBuilder builder(*xml, doc, !utf8, onElementEnd);
  const bool ok = builder.Run(reader);
  xml->freeTextReader(reader);
  // Drops the part of the tree built before the error. Callbacks for elements that had already
  // ended have run by then, so they can precede a false result.
  if (!ok) doc.Clear();
  return ok;
}

namespace {

// The whole file in one buffer of its size (a file that grew meanwhile is
// read on to its end); false when it cannot be read.
bool ReadInputFile(const std::string& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return false;
  // The file was opened at its end, so this position is its size.
  const std::streamoff size = in.tellg();
  in.seekg(0);
  if (!in || size < 0) return false;
  bytes.resize(static_cast<std::size_t>(size));
  in.read(bytes.data(), size);
  // Cuts the buffer to what arrived, in case the file became shorter after its size was taken.
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  if (in.bad()) return false;
  if (in) {
    char more[65536];
    // The last, partly filled block makes read() fail but still has a count, so it is appended;
    // the next round counts 0 and ends the loop.
    while (in.read(more, sizeof more) || in.gcount() > 0)
      bytes.append(more, static_cast<std::size_t>(in.gcount()));
  }
  return !in.bad();
}

}  // namespace

bool LoadXmlInputFile(const std::string& path, CXmlDocument& doc, const XmlElementEnd& onElementEnd,
                      std::string* failure) {
  // Cleared here too, because an unreadable file returns before ParseXmlInput is reached.
  doc.Clear();
  std::string bytes;
  if (!ReadInputFile(path, bytes)) {
    if (failure) *failure = "cannot be read";
    return false;
  }
  if (ParseXmlInput(bytes, doc, EXmlTextBytes::kAsDeclared, onElementEnd)) return true;
  // Told from the bytes in hand: a large file is never read a second time.
  if (failure) *failure = DescribeXmlInputFailure(bytes);
  return false;
}

std::string DescribeXmlInputFailure(std::string_view bytes) {
  // Comes first, since without the library even a well-formed document is refused.
  if (XmlCalls() == nullptr)
    return std::string("cannot be read: the XML library ") + Libxml2().SoName() + " could not be loaded";
  bytes = bytes.substr(0, bytes.find('\0'));
  std::size_t i = StartsNoCase(bytes, "\xEF\xBB\xBF") ? 3 : 0;
  while (i < bytes.size() && std::isspace(static_cast<unsigned char>(bytes[i]))) ++i;
  // Also the answer for nothing but blanks, and for a zero byte at the very start.
  if (i == bytes.size()) return "is empty";
  if (bytes[i] != '<') return "is not an XML file";
  if (GetXmlNestingDepth(bytes, kMaxXmlInputDepth, nullptr) > kMaxXmlInputDepth)
    return "nests its elements too deeply";
  // What remains once the other causes are ruled out, so the function is meant only for bytes that
  // were refused.
  return "is not a complete XML file: it is cut short or damaged";
}

const CXmlElement* FindChildNoCase(const CXmlElement* parent, const char* name) {
  if (parent == nullptr) return nullptr;
  for (std::size_t i = 0; i < parent->ChildCount(); ++i)
    if (strcasecmp(parent->Child(i).Name().c_str(), name) == 0) return &parent->Child(i);
  return nullptr;
}

// Looks at the immediate neighbour only: in Lap, Lap, Note, Lap the walk from the first ends after
// two.
const CXmlElement* NextInList(const CXmlElement* element) {
  if (element == nullptr) return nullptr;
  const CXmlElement* next = element->NextSibling();
  if (next == nullptr || strcasecmp(next->Name().c_str(), element->Name().c_str()) != 0) return nullptr;
  return next;
}

const char* ChildTextNoCase(const CXmlElement* parent, const char* name) {
  const CXmlElement* child = FindChildNoCase(parent, name);
  return child != nullptr ? child->Text() : nullptr;
}

namespace {

const char* SkipLead(const char* text) {
  while (*text == ' ' || *text == '\t' || *text == '\r' || *text == '\n') ++text;
  // std::from_chars takes a '-' but no '+', so the plus is skipped here. It stays before a '-', so
  // that "+-5" reads as 0 and not as -5.
  if (*text == '+' && text[1] != '-') ++text;
  return text;
}

}  // namespace

std::int32_t ReadLeadingInt(const char* text) {
  if (text == nullptr) return 0;
  const char* begin = SkipLead(text);
  std::int32_t value = 0;
  const auto result = std::from_chars(begin, begin + std::strlen(begin), value);
  // "12abc" gives 12. "abc" has no number and "3000000000" does not fit, so both give 0.
  return result.ec == std::errc() ? value : 0;
}

double ReadLeadingReal(const char* text) {
  if (text == nullptr) return 0;
  const char* begin = SkipLead(text);
  double value = 0;
  const auto result = std::from_chars(begin, begin + std::strlen(begin), value,
                                      std::chars_format::general);
  // std::from_chars also accepts "inf" and "nan", which the finite test turns into 0. "1.5e3"
  // gives 1500, and "12.5 km" gives 12.5.
  return result.ec == std::errc() && std::isfinite(value) ? value : 0;
}
