/*
 * Pins down how the text helpers treat their edge cases: empty input, limits that are negative or
 * too small, and UTF-8 text, where lengths count characters and not bytes. The tests share no
 * data, and only those on the TextHelpers fixture get ZolmTest's environment.
 */
#include "core/text/TextHelpers.h"

#include <gtest/gtest.h>

#include "tests/support/TestEnv.h"

class TextHelpers : public ZolmTest {};

TEST_F(TextHelpers, ShortenTextCutsAtLineEndOrLimit) {
  struct Case {
    const char* text;
    int max;
    const char* expected;
  };
  // The limit includes the three dots: "Line one" cut at 8 keeps five characters. Dropping a
  // second line adds the dots too. -1 means no limit, while -7 or 2 leaves just the dots, even
  // past the limit.
  const Case cases[] = {
      {"Line one\r\nLine two", -1, "Line one..."},
      {"Line one\r\nLine two", 11, "Line one..."},
      {"Line one\r\nLine two", 8, "Line ..."},
      {"abcdefgh", 6, "abc..."},
      {"abcdefgh", 2, "..."},
      {"abcdefgh", -7, "..."},
      {"abcdefgh", 8, "abcdefgh"},
      {"abcdefgh", -1, "abcdefgh"},
      {"abc", 3, "abc"},
      {"", 0, ""},
      // Characters, not bytes: "ä" is two bytes and never cut in half.
      {"Grüße aus Köln", 8, "Grüße..."},
      {"äöüäöü", 5, "äö..."},
      {"äöü\rx", 6, "äöü..."},
      {"äöü\rx", 5, "äö..."},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ShortenText(c.text, c.max), c.expected) << c.text << " / " << c.max;
}

TEST_F(TextHelpers, SmallTransformations) {
  // A doubled ampersand becomes one and a single one disappears, so "&&&" is a pair plus a single.
  EXPECT_EQ(StripAmpersands("&Save && Close&"), "Save & Close");
  EXPECT_EQ(StripAmpersands("&&&"), "&");
  EXPECT_EQ(StripAmpersands(""), "");
  EXPECT_EQ(EscapeByDoubling("a\"b", '"'), "a\"\"b");
  EXPECT_EQ(EscapeByDoubling("\"\"", '"'), "\"\"\"\"");
  EXPECT_EQ(EscapeByDoubling("", '"'), "");
  EXPECT_EQ(CollapseWhitespace("a \t\r\n b"), "a b");
  // Runs at either end shrink to one space; they are not trimmed away.
  EXPECT_EQ(CollapseWhitespace("\n\nä  ö\t"), " ä ö ");
  EXPECT_EQ(CollapseWhitespace(""), "");
}

TEST_F(TextHelpers, CollapseWhitespaceNTakesOnlyTheFirstCountCharacters) {
  std::string result = "stale";
  // The count applies before collapsing: the first four characters "a  b" become "a b". The old
  // content of result is replaced.
  CollapseWhitespaceN(4, result, "a  b  c");
  EXPECT_EQ(result, "a b");
  CollapseWhitespaceN(3, result, "äö  ü");  // three characters, five bytes
  EXPECT_EQ(result, "äö ");
  CollapseWhitespaceN(0, result, "abc");
  EXPECT_EQ(result, "");
  CollapseWhitespaceN(-1, result, "abc");
  EXPECT_EQ(result, "");
  CollapseWhitespaceN(99, result, "a\t\tb");
  EXPECT_EQ(result, "a b");
}

TEST_F(TextHelpers, IsZeroByteArrayNeedsBytesAllZero) {
  // An empty array does not count as zero.
  EXPECT_FALSE(IsZeroByteArray({}));
  EXPECT_TRUE(IsZeroByteArray({0, 0}));
  EXPECT_FALSE(IsZeroByteArray({0, 1}));
  EXPECT_FALSE(IsZeroByteArray({1}));
}

// Everything but letters, digits and the kept characters becomes %XX, bytes
// of UTF-8 included, so the text cannot add parts to the URI.
TEST(PercentEncode, KeepsOnlyWhatItIsTold) {
  EXPECT_EQ(PercentEncode("/home/a b/50%?x=1&é", "/"), "/home/a%20b/50%25%3Fx%3D1%26%C3%A9");
  EXPECT_EQ(PercentEncode("a.b-c_d~e", ".-_~"), "a.b-c_d~e");
  EXPECT_EQ(PercentEncode("a.b", ""), "a%2Eb");
}

TEST(CompareNoCase, OrdersLikeTheListsSortTheirNames) {
  const struct {
    const char* a;
    const char* b;
    int sign;
  } cases[] = {
      {"running", "Running", 0},  {"Apple", "banana", -1}, {"Run", "Running", -1},
      {"", "", 0},                {"b", "", 1},            {"\xC3\x89t\xC3\xA9", "Zoo", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " / " + c.b);
    const int result = CompareNoCase(c.a, c.b);
    // Reduces the result to -1, 0 or 1, since only its sign matters.
    EXPECT_EQ(c.sign, (result > 0) - (result < 0));
  }
}
