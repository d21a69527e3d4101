#include "controls/HtmlLayout.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/TestEnv.h"

namespace {

// Every character is 6 pixels wide; a line is as high as the font.
class CFixedMeasurer : public IHtmlMeasurer {
 public:
  static constexpr int kCharWidth = 6;
  int TextWidth(std::string_view text, const HtmlFont&) override {
    int chars = 0;
    for (char c : text)
      if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++chars;
    return chars * kCharWidth;
  }
  int TextHeight(std::string_view, const HtmlFont& font) override {
    return font.height < 0 ? -font.height : 10;
  }
};

constexpr COLORREF kText = RGB(10, 20, 30);
constexpr COLORREF kBack = RGB(240, 240, 240);

HtmlDefaults Defaults() {
  HtmlDefaults defaults;
  defaults.text = kText;
  defaults.back = kBack;
  defaults.font.height = -10;
  defaults.font.faceName = "MS Sans Serif";
  return defaults;
}

HtmlLayout Layout(std::string_view text, int width = 200, int height = 100) {
  CFixedMeasurer measurer;
  return LayoutHtml(text, Defaults(), HtmlRect{0, 0, width, height}, measurer);
}

struct Piece {
  std::string text;
  int x, y;
  bool operator==(const Piece&) const = default;
};
std::vector<Piece> Pieces(const HtmlLayout& layout) {
  std::vector<Piece> pieces;
  for (const auto& p : layout.pieces) pieces.push_back({p.text, p.x, p.y});
  return pieces;
}

void PrintTo(const Piece& p, std::ostream* os) {
  *os << "\"" << p.text << "\" at (" << p.x << ", " << p.y << ")";
}

class HtmlLayoutTest : public ZolmTest {};

// Line breaking: <br>, words too wide for the label, words that move to the
// next line, lines below the client area.
TEST_F(HtmlLayoutTest, LinesBreakAtTagsAndWordsAndStopAtTheBottom) {
  struct Case {
    const char* text;
    int width, height;
    std::vector<Piece> expected;
  };
  const Case cases[] = {
      {"one<br>two<br>three", 200, 100, {{"one", 0, 0}, {"two", 0, 10}, {"three", 0, 20}}},
      {"one<br><br><br>four", 200, 100, {{"one", 0, 0}, {"four", 0, 30}}},
      // room is 40 - 5 = 35 pixels: five characters (30) stay narrower.
      {"abcdefghijkl", 40, 100, {{"abcde", 0, 0}, {"fghij", 0, 10}, {"kl", 0, 20}}},
      // "bbbbb" does not fit after "aaa   " and starts the next line.
      {"aaa   bbbbb   cc", 60, 100, {{"aaa   ", 0, 0}, {"bbbbb   ", 0, 10}, {"cc", 0, 20}}},
      // Runs continue where the previous one ended.
      {"ab<b>cd</b>ef", 200, 100, {{"ab", 0, 0}, {"cd", 12, 0}, {"ef", 24, 0}}},
      // A run starting inside a line moves its first word whole to the next
      // line when it fits there ("14" is never drawn as "1" and "4").
      {"is <b>14</b> k", 35, 100, {{"is ", 0, 0}, {"14", 0, 10}, {" k", 12, 10}}},
      // ...and is cut only when it is wider than a whole line.
      {"is <b>abcdefgh</b>", 35, 100,
       {{"is ", 0, 0}, {"a", 18, 0}, {"bcde", 0, 10}, {"fgh", 0, 20}}},
      // The third line would pass the bottom (20 + 10 > 25): not drawn.
      {"a<br>b<br>c<br>d", 200, 25, {{"a", 0, 0}, {"b", 0, 10}}},
      // Nothing fits in a label less than a line high.
      {"a", 200, 8, {}},
      // A multi-byte character is never cut in half.
      {"\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4", 40, 100,
       {{"\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4", 0, 0}, {"\xC3\xA4", 0, 10}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Pieces(Layout(c.text, c.width, c.height)), c.expected);
  }
}

TEST_F(HtmlLayoutTest, EveryTextEndsEvenInALabelTooNarrowForOneCharacter) {
  for (int width : {0, 3, 6, 10}) {
    const HtmlLayout layout = Layout("abc def<br>ghi", width, 1000);
    std::string all;
    for (const auto& p : layout.pieces) all += p.text;
    EXPECT_EQ(all, "abcdefghi") << "width " << width;
  }
}

// Each style tag in both spellings, and mixed-case tags as text.
TEST_F(HtmlLayoutTest, StyleTagsInLowerAndUpperCaseOnly) {
  struct Case {
    const char* text;
    std::function<bool(const HtmlFont&)> styled;
  };
  const Case cases[] = {
      {"<b>x</b>", [](const HtmlFont& f) { return f.weight == 700; }},
      {"<B>x</B>", [](const HtmlFont& f) { return f.weight == 700; }},
      {"<i>x</i>", [](const HtmlFont& f) { return f.italic; }},
      {"<I>x</I>", [](const HtmlFont& f) { return f.italic; }},
      {"<u>x</u>", [](const HtmlFont& f) { return f.underline; }},
      {"<U>x</U>", [](const HtmlFont& f) { return f.underline; }},
      {"<strike>x</strike>", [](const HtmlFont& f) { return f.strike; }},
      {"<STRIKE>x</STRIKE>", [](const HtmlFont& f) { return f.strike; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string text = std::string(c.text) + "y";
    const HtmlLayout layout = Layout(text);
    ASSERT_EQ(layout.pieces.size(), 2u);
    EXPECT_EQ(layout.pieces[0].text, "x");
    EXPECT_TRUE(c.styled(layout.pieces[0].font));
    EXPECT_EQ(layout.pieces[1].font, Defaults().font);  // closed again; weight 400
  }
  // Depths nest: one end tag of two leaves the text bold.
  const HtmlLayout nested = Layout("<b><b>x</b>y</b>z");
  ASSERT_EQ(nested.pieces.size(), 3u);
  EXPECT_EQ(nested.pieces[1].font.weight, 700);
  EXPECT_EQ(nested.pieces[2].font.weight, 400);

  EXPECT_EQ(Pieces(Layout("<Bx>")), (std::vector<Piece>{{"<", 0, 0}, {"Bx>", 6, 0}}));
  EXPECT_EQ(Pieces(Layout("<bR>a")), (std::vector<Piece>{{"<", 0, 0}, {"bR>a", 6, 0}}));
}

TEST_F(HtmlLayoutTest, FontTagsChangeColoursAndSizeUntilTheEndTag) {
  const HtmlLayout layout = Layout(
      "<font color=\"red\" size=\"2\">r</font>n"
      "<font color=\"0,128,0\"><FONT size=\"3\"><font bgcolor=\"#0000FF\" face=\"Arial\">g</font>d"
      "<font color=\"nosuchcolour\">k");
  ASSERT_EQ(layout.pieces.size(), 5u);
  const auto& red = layout.pieces[0];
  EXPECT_EQ(red.text_color, RGB(255, 0, 0));
  EXPECT_EQ(red.font.height, -12);  // 2 pixels taller
  EXPECT_EQ(red.back_color, kBack);
  const auto& plain = layout.pieces[1];
  EXPECT_EQ(plain.text_color, kText);
  EXPECT_EQ(plain.font, Defaults().font);
  const auto& green = layout.pieces[2];
  EXPECT_EQ(green.text_color, RGB(0, 128, 0));
  EXPECT_EQ(green.back_color, RGB(0, 0, 255));
  EXPECT_EQ(green.font.height, -13);
  EXPECT_EQ(green.font.faceName, "Arial");
  const auto& back = layout.pieces[3];  // after several <font> tags in a row
  EXPECT_EQ(back.text_color, kText);
  EXPECT_EQ(back.back_color, kBack);
  EXPECT_EQ(back.font, Defaults().font);
  EXPECT_EQ(layout.pieces[4].text_color, RGB(0, 0, 0));  // unknown name: black
}

TEST_F(HtmlLayoutTest, LinksAreBlueUnderlinedAndRecorded) {
  const HtmlLayout layout = Layout("<u></u></u>see <a href=x>go</a> - <A HREF=\"y z\">on</A>.");
  ASSERT_EQ(layout.pieces.size(), 5u);
  for (int link : {1, 3}) {
    EXPECT_EQ(layout.pieces[link].text_color, RGB(0, 0, 255));
    EXPECT_TRUE(layout.pieces[link].font.underline);
  }
  EXPECT_FALSE(layout.pieces[2].font.underline);
  EXPECT_EQ(layout.pieces[2].text_color, kText);
  // The rectangle starts at the left edge and the run's top, the run's size.
  EXPECT_EQ(layout.linkRects, (std::vector<HtmlRect>{{0, 0, 12, 10}, {0, 0, 12, 10}}));
  EXPECT_EQ(layout.linkTargets, (std::vector<std::string>{"x", "\"y z\""}));
}

TEST_F(HtmlLayoutTest, TagsWithoutTheirEndConsumeTheRestOfTheText) {
  EXPECT_EQ(Pieces(Layout("ab<font color=\"red\" cd")),
            (std::vector<Piece>{{"ab", 0, 0}}));
  EXPECT_EQ(Pieces(Layout("ab<a href=x cd")), (std::vector<Piece>{{"ab", 0, 0}}));
  // An unclosed style tag applies to the end of this text only: each
  // layout starts with no style.
  EXPECT_EQ(Layout("<b><i><u><strike><a href=q>x").pieces.at(0).font.weight, 700);
  const HtmlLayout next = Layout("x");
  EXPECT_EQ(next.pieces.at(0).font, Defaults().font);
  EXPECT_EQ(next.pieces.at(0).text_color, kText);
  EXPECT_TRUE(next.linkRects.empty());
}

}  // namespace
