// The XML load under the run readers and the exchange files: what an
// element's text is, how bytes become text, and the streaming hand-over of
// each ended element.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devices/GarminData.h"
#include "devices/XmlInput.h"
#include "tests/support/TestEnv.h"

namespace {

const CXmlElement* Root(CXmlDocument& doc, const std::string& text,
                        EXmlTextBytes bytes = EXmlTextBytes::kAsDeclared) {
  return ParseXmlInput(text, doc, bytes) ? doc.RootElement() : nullptr;
}

}  // namespace

TEST(XmlInputTest, TextIsTheFirstChildNodeCondensed) {
  struct Case {
    const char* inner;
    const char* text;  // null: no text
  };
  const std::vector<Case> cases = {
      {"  12  ", "12"},
      {"\n a \t\n b  ", "a b"},
      {"", nullptr},
      {"   ", nullptr},
      {"<!-- c -->5", nullptr},
      {"  <!-- c -->5", nullptr},
      {"5<!-- c -->6", "5"},
      {"<![CDATA[  a  b ]]>", "  a  b "},
      {"  <![CDATA[x]]>", "x"},
      {"<b/>7", nullptr},
      {"a &amp; &lt;b&gt; &#65;", "a & <b> A"},
  };
  for (const Case& c : cases) {
    CXmlDocument doc;
    const CXmlElement* root = Root(doc, std::string("<r><a>") + c.inner + "</a></r>");
    ASSERT_NE(nullptr, root) << c.inner;
    const char* text = root->FirstChild("a")->Text();
    if (c.text == nullptr) {
      EXPECT_EQ(nullptr, text) << c.inner;
    } else {
      EXPECT_STREQ(c.text, text) << c.inner;
    }
  }
}

TEST(XmlInputTest, BytesBecomeTextAsTheDocumentSays) {
  struct Case {
    std::string document;
    EXmlTextBytes bytes;
    std::string text;
  };
  const std::string body = "<r>\xC3\xA9 \xE9 &#233; &#x20AC;</r>";
  const std::vector<Case> cases = {
      // Valid UTF-8 declared as such: characters as UTF-8.
      {"<?xml version=\"1.0\"?><r>\xC3\xA9 &#233; &#x20AC;</r>", EXmlTextBytes::kAsDeclared,
       "\xC3\xA9 \xC3\xA9 \xE2\x82\xAC"},
      {"\xEF\xBB\xBF<r>&#233;</r>", EXmlTextBytes::kAsDeclared, "\xC3\xA9"},
      // Not UTF-8 although declared, another encoding, no declaration, or
      // raw asked for: the file's bytes, a reference giving its low byte.
      {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + body, EXmlTextBytes::kAsDeclared,
       "\xC3\xA9 \xE9 \xE9 \xAC"},
      {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" + body, EXmlTextBytes::kAsDeclared,
       "\xC3\xA9 \xE9 \xE9 \xAC"},
      {body, EXmlTextBytes::kAsDeclared, "\xC3\xA9 \xE9 \xE9 \xAC"},
      {"<?xml version=\"1.0\"?><r>\xC3\xA9 &#233;</r>", EXmlTextBytes::kRaw, "\xC3\xA9 \xE9"},
  };
  for (const Case& c : cases) {
    CXmlDocument doc;
    const CXmlElement* root = Root(doc, c.document, c.bytes);
    ASSERT_NE(nullptr, root) << c.document;
    EXPECT_EQ(c.text, root->Text()) << c.document;
  }
}

TEST(XmlInputTest, RefusesWhatIsNotADocumentAndStopsAtTheRootsEnd) {
  CXmlDocument doc;
  for (const std::string text :
       {"", "junk", "<a>", "<a><b></a>", "<a x='1' x='2'/>", "<a>&undeclared;</a>",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>\xC3", "<a>\xC3"}) {
    EXPECT_FALSE(ParseXmlInput(text, doc)) << text;
    EXPECT_EQ(nullptr, doc.RootElement()) << text;
  }
  // Nothing after the root's end, nor after a zero byte, is read.
  EXPECT_TRUE(ParseXmlInput("<a><b/></a> junk", doc));
  EXPECT_TRUE(ParseXmlInput("<a/><b/>", doc));
  EXPECT_TRUE(ParseXmlInput(std::string("<a/>\0<<", 7), doc));
  // An external entity is never fetched: its reference stays as text.
  ASSERT_TRUE(ParseXmlInput("<!DOCTYPE a [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><a>&e;</a>", doc));
  EXPECT_STREQ("&e;", doc.RootElement()->Text());
}

TEST(XmlInputTest, EachEndedElementIsHandedOverAndMayBeCleared) {
  CXmlDocument doc;
  std::vector<std::string> ended;
  const std::string text = "<r><p n='1'><v>1</v></p><p n='2'><v>2</v></p><q/></r>";
  ASSERT_TRUE(ParseXmlInput(text, doc, EXmlTextBytes::kAsDeclared, [&](CXmlElement& element) {
    std::string seen = element.Name();
    if (element.Name() == "p") {
      seen += element.Attribute("n");
      seen += ChildTextNoCase(&element, "V");
      element.Clear();
    }
    ended.push_back(seen);
  }));
  EXPECT_EQ((std::vector<std::string>{"v", "p11", "v", "p22", "q", "r"}), ended);
  // A cleared element keeps its place among its siblings, without content.
  const CXmlElement* first = FindChildNoCase(doc.RootElement(), "P");
  ASSERT_NE(nullptr, first);
  EXPECT_EQ(0u, first->ChildCount());
  EXPECT_EQ(nullptr, first->Attribute("n"));
  EXPECT_EQ("p", NextInList(first)->Name());
  EXPECT_EQ(nullptr, NextInList(NextInList(first)));
}

class XmlInputFileTest : public ZolmTest {};

TEST_F(XmlInputFileTest, LeadByteAtTheEndIsRefusedByBothRunReaders) {
  const std::string path = std::string(ZOLM_SOURCE_DIR) + "/tests/data/tcx/utf8-lead-byte-at-end.tcx";
  CGarminData data;
  EXPECT_FALSE(data.LoadTcxFile(path));
  EXPECT_TRUE(data.m_arrSamples.empty());
  EXPECT_FALSE(data.LoadPolarXmlFile(path));
}
