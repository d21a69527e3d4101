// XML files from outside the diary: a load that refuses documents nested
// deeper than the parser can take, the case-insensitive element lookups the
// run readers use, and numbers read by their leading characters.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class TiXmlDocument;
class TiXmlElement;
class TiXmlNode;

// The deepest element nesting a loaded document may have. TinyXML parses
// and frees elements recursively, so a deeper file would use up the stack.
inline constexpr int kMaxXmlInputDepth = 256;

// Parses the bytes (the encoding from the declaration or a byte-order mark);
// false for a document nested deeper than kMaxXmlInputDepth, a parse error
// or no root element.
bool ParseXmlInput(std::string_view bytes, TiXmlDocument& doc);
// The same for a file; false too when it cannot be read.
bool LoadXmlInputFile(const std::string& path, TiXmlDocument& doc);

// The first child element of that name, compared without case; null when
// parent is null or has none.
const TiXmlElement* FindChildNoCase(const TiXmlNode* parent, const char* name);
// The next sibling element when it has the same name as `element` (without
// case); null at the first sibling element with another name. With
// FindChildNoCase this walks a list: the run of equally named elements.
const TiXmlElement* NextInList(const TiXmlElement* element);
// The text of the named child, null when there is none or it has no text.
const char* ChildTextNoCase(const TiXmlNode* parent, const char* name);

// Numbers by their leading characters, whatever the locale: blanks and a
// '+' are skipped, reading stops at the first character that does not fit,
// and text without a number, or a number outside the type, gives 0.
std::int32_t ReadLeadingInt(const char* text);
double ReadLeadingReal(const char* text);
