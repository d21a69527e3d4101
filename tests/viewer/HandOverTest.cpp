// The hand-over message of a second start and the choice of document by name.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "viewer/HandOver.h"

namespace {

// Lays out a message by hand: tag and size as four bytes each, lowest byte first, then the
// payload. The size is taken as given, not from bytes, so a case can declare a wrong one.
std::vector<std::uint8_t> Raw(std::uint32_t tag, std::uint32_t size, const std::string& bytes) {
  std::vector<std::uint8_t> out;
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag >> (8 * i)));
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(size >> (8 * i)));
  out.insert(out.end(), bytes.begin(), bytes.end());
  return out;
}

// A relative name is resolved against the second argument, so "../work/a.hrm" from "/work" becomes
// "/work/a.hrm". An empty name gives empty text, not a pair of quotes.
TEST(HandOver, TheSecondStartSendsTheQuotedAbsolutePath) {
  EXPECT_EQ("\"/d/a b.hrm\"", BuildHandOverText("/d/a b.hrm", "/elsewhere"));
  EXPECT_EQ("\"/work/sub/a.hrm\"", BuildHandOverText("sub/./a.hrm", "/work"));
  EXPECT_EQ("\"/work/a.hrm\"", BuildHandOverText("../work/a.hrm", "/work"));
  EXPECT_EQ("", BuildHandOverText("", "/work"));

  // The declared size counts the terminating zero: 12 characters with the quotes, so 13. Decoding
  // takes the quotes off again.
  const std::string text = BuildHandOverText("/d/a b.hrm", "/");
  const std::vector<std::uint8_t> message = EncodeCopyData(kHandOverTag, text);
  EXPECT_EQ(Raw(0, static_cast<std::uint32_t>(text.size() + 1), text + '\0'), message);
  std::string path;
  ASSERT_TRUE(DecodeCopyData(message.data(), message.size(), path));
  EXPECT_EQ("/d/a b.hrm", path);
}

TEST(HandOver, TheReceiverOpensOnlyWellFormedMessages) {
  // With its zero added this is one byte over kMaxHandOverPayload, though its declared size is
  // right.
  const std::string big(kMaxHandOverPayload, 'x');
  // "/d/a.hrm" has 8 characters, so 9 is its true size; 20 and 4 are wrong on purpose. The case
  // with a zero inside passes its length, 9, since the string would otherwise end at that zero.
  const struct {
    const char* what;
    std::vector<std::uint8_t> message;
    bool opens;
    std::string path;
  } cases[] = {
      {"unquoted", Raw(0, 9, std::string("/d/a.hrm") + '\0'), true, "/d/a.hrm"},
      {"quoted", Raw(0, 11, std::string("\"/d/a.hrm\"") + '\0'), true, "/d/a.hrm"},
      {"another tag", Raw(1, 9, std::string("/d/a.hrm") + '\0'), false, ""},
      {"no terminating zero", Raw(0, 9, "/d/a.hrmX"), false, ""},
      {"size larger than sent", Raw(0, 20, std::string("/d/a.hrm") + '\0'), false, ""},
      {"size smaller than sent", Raw(0, 4, std::string("/d/a.hrm") + '\0'), false, ""},
      {"a zero inside", Raw(0, 10, std::string("/d/\0a.hrm", 9) + '\0'), false, ""},
      {"longer than a path", Raw(0, static_cast<std::uint32_t>(big.size() + 1), big + '\0'),
       false, ""},
      {"empty", Raw(0, 1, std::string(1, '\0')), false, ""},
      {"short header", {0, 0, 0}, false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Filled beforehand so that a refused message must empty the path, not merely leave it alone.
    std::string path = "unchanged";
    EXPECT_EQ(c.opens, DecodeCopyData(c.message.data(), c.message.size(), path));
    EXPECT_EQ(c.path, path);
  }
}

TEST(HandOver, DocumentKindAndPathForm) {
  const struct {
    const char* name;
    EDocumentKind kind;
  } cases[] = {{"a.gpbx", EDocumentKind::Gps},      {"A.GPBX", EDocumentKind::Gps},
               {"/x/r.GpBx", EDocumentKind::Gps},   {"a.hrm", EDocumentKind::HeartRate},
               {"a.hrb", EDocumentKind::HeartRate}, {"a.txt", EDocumentKind::HeartRate},
               {"a", EDocumentKind::HeartRate},     {"gpbx", EDocumentKind::HeartRate}};
  // Only the extension decides, in either case; a bare "gpbx" has none and falls to HeartRate like
  // other names.
  for (const auto& c : cases) EXPECT_EQ(c.kind, ChooseDocumentKind(c.name)) << c.name;

  EXPECT_EQ("/d/a.hrm", NormalizeDocumentPath("/d/./a.hrm", "/x"));
  EXPECT_EQ("/d/a.hrm", NormalizeDocumentPath("a.hrm", "/d"));
  // "/e/../d//a.hrm" loses both the step up and the doubled slash.
  EXPECT_EQ("/d/a.hrm", NormalizeDocumentPath("../d//a.hrm", "/e"));
}

}  // namespace
