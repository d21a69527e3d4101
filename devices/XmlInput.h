// XML files from outside the diary: a streaming load into a small element
// tree (libxml2's reader underneath, loaded when the first document is
// read) that sees a document as the readers always have, the
// case-insensitive element lookups the run readers use, and numbers read by
// their leading characters.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The deepest element nesting a loaded document may have; a deeper file is
// refused before it is parsed.
inline constexpr int kMaxXmlInputDepth = 256;

// How the bytes of a document become the texts of its elements.
enum class EXmlTextBytes {
  // As the document says: a UTF-8 byte-order mark, or a declaration whose
  // encoding is empty or starts with "UTF-8"/"UTF8" (any case), gives UTF-8
  // text when the bytes are valid UTF-8; any other document gives its bytes
  // unchanged, a character reference giving its low byte.
  kAsDeclared,
  // The bytes unchanged whatever the declaration says (a character
  // reference gives its low byte); the caller decodes them.
  kRaw,
};

// One element: its name, attributes, child elements, and its text, which is
// the first child node's when that is text or CDATA. Text is condensed:
// leading and trailing blanks dropped, each inner run of blanks one space
// (CDATA kept as it is); a blank text node is no node. Names compare exactly.
class CXmlElement {
 public:
  explicit CXmlElement(std::string name) : m_name(std::move(name)) {}
  CXmlElement(const CXmlElement&) = delete;
  CXmlElement& operator=(const CXmlElement&) = delete;

  const std::string& Name() const { return m_name; }
  // The attribute's value; null when the element has none of that name.
  const char* Attribute(const char* name) const;
  // Null when the first child node is not text (or there is none).
  const char* Text() const { return m_hasText ? m_text.c_str() : nullptr; }
  // The first child element (of that name, when one is given); null if none.
  const CXmlElement* FirstChild(const char* name = nullptr) const;
  // The next sibling element; null after the last.
  const CXmlElement* NextSibling() const;
  const CXmlElement* Parent() const { return m_parent; }
  // The element's place among its parent's child elements.
  std::size_t Index() const { return m_index; }
  std::size_t ChildCount() const { return m_children.size(); }
  const CXmlElement& Child(std::size_t index) const { return *m_children[index]; }

  // Frees the attributes, text and children; the element keeps its name
  // and place. A streaming reader calls this on what it has read.
  void Clear();

 private:
  friend class CXmlTreeBuilder;

  std::string m_name;
  std::vector<std::pair<std::string, std::string>> m_attributes;
  std::vector<std::unique_ptr<CXmlElement>> m_children;
  std::string m_text;
  bool m_hasText = false;
  // What the first child node was: 0 none yet, 1 text, 2 CDATA, 3 other.
  std::uint8_t m_firstNode = 0;
  const CXmlElement* m_parent = nullptr;
  std::size_t m_index = 0;
};

// A loaded document: its root element (what follows the root's end is not
// read).
class CXmlDocument {
 public:
  const CXmlElement* RootElement() const { return m_root.get(); }
  void Clear() { m_root.reset(); }

 private:
  friend class CXmlTreeBuilder;
  std::unique_ptr<CXmlElement> m_root;
};

// Called as each element ends, with its whole content; it may Clear() it.
using XmlElementEnd = std::function<void(CXmlElement&)>;

// Parses the bytes (up to the first zero byte); false for a document nested
// deeper than kMaxXmlInputDepth, one that is not well-formed, or one with no
// root element, and when libxml2 could not be loaded. External entities and
// DTDs are never loaded.
bool ParseXmlInput(std::string_view bytes, CXmlDocument& doc,
                   EXmlTextBytes textBytes = EXmlTextBytes::kAsDeclared,
                   const XmlElementEnd& onElementEnd = {});
// The same for a file, read once; false too when it cannot be read. A
// refusal is described into *failure (when given) as the end of a sentence
// that begins "The file ...": "cannot be read", or what
// DescribeXmlInputFailure tells of the bytes read.
bool LoadXmlInputFile(const std::string& path, CXmlDocument& doc,
                      const XmlElementEnd& onElementEnd = {}, std::string* failure = nullptr);

// Why ParseXmlInput refused these bytes, as the end of a sentence that
// begins "The file ...": "is empty", "is not an XML file", "nests its
// elements too deeply" or "is not a complete XML file: it is cut short or
// damaged"; "cannot be read: the XML library libxml2.so.2 could not be
// loaded" (its own file name) whatever the bytes, when that is why.
std::string DescribeXmlInputFailure(std::string_view bytes);

// The first child element of that name, compared without case; null when
// parent is null or has none.
const CXmlElement* FindChildNoCase(const CXmlElement* parent, const char* name);
// The next sibling element when it has the same name as `element` (without
// case); null at the first sibling element with another name. With
// FindChildNoCase this walks a list: the run of equally named elements.
const CXmlElement* NextInList(const CXmlElement* element);
// The text of the named child, null when there is none or it has no text.
const char* ChildTextNoCase(const CXmlElement* parent, const char* name);

// Numbers by their leading characters, whatever the locale: blanks and a
// '+' are skipped, reading stops at the first character that does not fit,
// and text without a number, or a number outside the type, gives 0.
std::int32_t ReadLeadingInt(const char* text);
double ReadLeadingReal(const char* text);
