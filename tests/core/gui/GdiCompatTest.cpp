/*
 * Checks the Windows-style drawing calls made on top of wxWidgets: colours, fonts, pens, lines,
 * and the layout and drawing of text. The drawing tests read pixels back from a canvas or compare
 * it with a second canvas drawn by another route, so no glyph shapes are written down here. The
 * wrapping tests call LayOutDrawText directly with measuring functions of their own, which makes
 * their lines independent of the installed fonts. Theme colours are shared between tests, so the
 * fixture resets them.
 */
#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/settings.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/gui/GdiCompat.h"
#include "tests/core/gui/PixelCanvas.h"
#include "tests/support/TestEnv.h"

using Canvas = CPixelCanvas;
// The colour of a pixel nothing was drawn on; the tests for left-out edges and end points look for
// it.
constexpr COLORREF kPaper = CPixelCanvas::kPaper;

class GdiCompat : public ZolmTest {
 protected:
  // Runs even after a failed ASSERT, so a test that stops before its own reset leaves no theme
  // colour behind.
  void TearDown() override {
    ResetThemeColors();
    ZolmTest::TearDown();
  }
};

TEST_F(GdiCompat, ColourValuesAndSystemColours) {
  const wxColour colour = ToWxColour(RGB(10, 20, 30));
  EXPECT_EQ(colour, wxColour(10, 20, 30));
  EXPECT_EQ(FromWxColour(colour), RGB(10, 20, 30));
  // A default-constructed wxColour is invalid and has no components to convert; it gives 0, the
  // value of black.
  EXPECT_EQ(FromWxColour(wxColour()), 0u);
  struct Case {
    int index;
    wxSystemColour wx;
  };
  // Compared with what wxSystemSettings answers now, not with constants, so the pairs hold under
  // any desktop theme.
  for (const Case& c : std::vector<Case>{{COLOR_WINDOW, wxSYS_COLOUR_WINDOW},
                                         {COLOR_WINDOWTEXT, wxSYS_COLOUR_WINDOWTEXT},
                                         {COLOR_BTNFACE, wxSYS_COLOUR_BTNFACE},
                                         {COLOR_BTNTEXT, wxSYS_COLOUR_BTNTEXT},
                                         {COLOR_GRAYTEXT, wxSYS_COLOUR_GRAYTEXT},
                                         {COLOR_HIGHLIGHT, wxSYS_COLOUR_HIGHLIGHT},
                                         {COLOR_HIGHLIGHTTEXT, wxSYS_COLOUR_HIGHLIGHTTEXT},
                                         {COLOR_ACTIVECAPTION, wxSYS_COLOUR_ACTIVECAPTION}})
    EXPECT_EQ(GetSysColor(c.index), FromWxColour(wxSystemSettings::GetColour(c.wx))) << c.index;
  // An index that names no colour, negative or too large, answers 0.
  EXPECT_EQ(GetSysColor(-1), 0u);
  EXPECT_EQ(GetSysColor(1000), 0u);
  // Equal addresses on two calls show that one shared object is handed out.
  const StartupSysColors& first = GetStartupSysColors();
  EXPECT_EQ(&first, &GetStartupSysColors());
  EXPECT_EQ(first.window, GetSysColor(COLOR_WINDOW));
  EXPECT_EQ(first.windowText, GetSysColor(COLOR_WINDOWTEXT));
  EXPECT_EQ(first.activeCaption, GetSysColor(COLOR_ACTIVECAPTION));
}

TEST_F(GdiCompat, ThemeColoursHaveDefaultsUntilAThemeSetsThem) {
  EXPECT_EQ(GetThemeColor(kThemeColorWindow), GetSysColor(COLOR_WINDOW));
  EXPECT_EQ(GetThemeColor(kThemeColorWindowText), GetSysColor(COLOR_WINDOWTEXT));
  EXPECT_EQ(GetThemeColor(kThemeColorClientBack), GetSysColor(COLOR_BTNFACE));
  // This default is derived: it is the light shade made from the active caption colour with 128.
  // The null leaves out the other shade, which is not needed here.
  COLORREF light = 0;
  GetColorShades(&light, nullptr, GetSysColor(COLOR_ACTIVECAPTION), 128);
  EXPECT_EQ(GetThemeColor(kThemeColorLightCaption), light);

  SetThemeColor(kThemeColorLightCaption, RGB(1, 2, 3));
  EXPECT_EQ(GetThemeColor(kThemeColorLightCaption), RGB(1, 2, 3));
  ResetThemeColors();
  EXPECT_EQ(GetThemeColor(kThemeColorLightCaption), light);
}

TEST_F(GdiCompat, FaceNamesMapToInstalledFacesAndHeightsToPixels) {
  // The lower-case "tahoma" is found too, so case does not matter, and the installed "DejaVu
  // Serif" comes back unchanged.
  EXPECT_EQ(MapFaceName("Arial"), "Liberation Sans");
  EXPECT_EQ(MapFaceName("tahoma"), "DejaVu Sans");
  EXPECT_EQ(MapFaceName("MS Sans Serif"), "DejaVu Sans");
  EXPECT_EQ(MapFaceName("DejaVu Serif"), "DejaVu Serif");

  // A negative height is the character height without the internal leading. It has to come back
  // from GetLogFont as the same -20, sign included.
  const wxFont arial = CreateFontIndirect({-20, FW_BOLD, true, false, "Arial"});
  ASSERT_TRUE(arial.IsOk());
  EXPECT_EQ(arial.GetFaceName(), "Liberation Sans");
  EXPECT_EQ(arial.GetNumericWeight(), FW_BOLD);
  EXPECT_EQ(arial.GetStyle(), wxFONTSTYLE_ITALIC);
  const LogFont back = GetLogFont(arial);
  EXPECT_EQ(back.height, -20);
  EXPECT_EQ(back.weight, FW_BOLD);
  EXPECT_TRUE(back.italic);

  // A positive height is the whole cell: the text fits it.
  wxBitmap bitmap(10, 10);
  wxMemoryDC dc(bitmap);
  // The font may fall up to 3 pixels short of the requested cell but must not exceed it: a height
  // of 16 accepts 13 to 16.
  for (int height : {12, 16, 30}) {
    dc.SetFont(CreateFontIndirect({height, FW_NORMAL, false, false, "Tahoma"}));
    EXPECT_LE(dc.GetCharHeight(), height);
    EXPECT_GE(dc.GetCharHeight(), height - 3);
  }
  // A larger character height gives wider text.
  dc.SetFont(CreateFontIndirect({-11, FW_NORMAL, false, false, "Arial"}));
  const int small = dc.GetTextExtent("Sample").x;
  dc.SetFont(CreateFontIndirect({-22, FW_NORMAL, false, false, "Arial"}));
  // Twice the height should give about twice the width; asking for more than 3/2 leaves room for
  // hinting and rounding.
  EXPECT_GT(dc.GetTextExtent("Sample").x, small * 3 / 2);
}

TEST_F(GdiCompat, SharedObjectsAreMadeOnceWithTheirValues) {
  const wxFont& font = GetSeparatorFont();
  // Addresses are compared because equal values alone would not tell a shared object from one
  // built on each call.
  EXPECT_EQ(&font, &GetSeparatorFont());
  EXPECT_EQ(font.GetNumericWeight(), FW_BOLD);
  EXPECT_EQ(GetLogFont(font).height, -11);
  EXPECT_EQ(font.GetFaceName(), "DejaVu Sans");
  EXPECT_EQ(&GetGreyPen(), &GetGreyPen());
  EXPECT_EQ(GetGreyPen().GetColour(), wxColour(128, 128, 128));
  EXPECT_EQ(GetGreyPen().GetWidth(), 1);
  EXPECT_EQ(GetLightGreyPen().GetColour(), wxColour(192, 192, 192));
  EXPECT_EQ(GetLightGreyPen().GetWidth(), 1);
  EXPECT_GT(GetSmallIconSize().x, 0);
}

TEST_F(GdiCompat, LinesLeaveOutTheirEndPointAndRectanglesTheirRightAndBottomEdges) {
  Canvas canvas(40, 40);
  const wxPen red(wxColour(255, 0, 0), 1);
  // Paints columns 2 to 6 and leaves 7 alone.
  LineTo(canvas.dc(), red, {2, 2}, {7, 2});      // across
  // Paints rows 10 down to 6. Drawn upwards, this shows that the end point is left out, not the
  // larger coordinate.
  LineTo(canvas.dc(), red, {2, 10}, {2, 5});     // upwards
  LineTo(canvas.dc(), red, {20, 20}, {24, 24});  // diagonal
  // RectLTRB takes edges, not a size: 10 to 16 and 30 to 34 make 6 columns by 4 rows, the last
  // being column 15 and row 33.
  DrawRectangle(canvas.dc(), RectLTRB(10, 30, 16, 34), wxPen(wxColour(0, 0, 255), 1),
                wxBrush(wxColour(0, 255, 0)));
  const COLORREF r = RGB(255, 0, 0);
  EXPECT_EQ(canvas.InkColumns(2), (std::vector<int>{2, 3, 4, 5, 6}));
  EXPECT_EQ(canvas.At(2, 10), r);
  EXPECT_EQ(canvas.At(2, 6), r);
  EXPECT_EQ(canvas.At(2, 5), kPaper);
  EXPECT_EQ(canvas.At(23, 23), r);
  EXPECT_EQ(canvas.At(24, 24), kPaper);
  // Frame on [10, 16) x [30, 34), fill inside it.
  EXPECT_EQ(canvas.InkColumns(30), (std::vector<int>{10, 11, 12, 13, 14, 15}));
  EXPECT_EQ(canvas.At(15, 33), RGB(0, 0, 255));
  EXPECT_EQ(canvas.At(16, 33), kPaper);
  EXPECT_EQ(canvas.At(15, 34), kPaper);
  EXPECT_EQ(canvas.At(12, 31), RGB(0, 255, 0));
}

TEST_F(GdiCompat, DrawTextMeasuresWrapsAndPlacesLines) {
  Canvas canvas(300, 200);
  wxDC& dc = canvas.dc();
  const int line = dc.GetCharHeight();
  const std::string words = "one two three four five six seven eight nine ten";

  // The width is the limit to wrap at; the height starts at 0 and is filled in by the call.
  wxRect calc(0, 0, 80, 0);
  const int height = DrawText(dc, words, calc, DT_CALCRECT | DT_WORDBREAK);
  EXPECT_GE(height, 3 * line);
  // A whole multiple of the character height means that no extra space is put between lines.
  EXPECT_EQ(height % line, 0);
  EXPECT_EQ(calc.height, height);
  EXPECT_LE(calc.width, 80);
  // A single line does not wrap at the 10 pixels given; the rectangle widens to the text's full
  // extent.
  wxRect single(0, 0, 10, 0);
  EXPECT_EQ(DrawText(dc, words, single, DT_CALCRECT | DT_SINGLELINE), line);
  EXPECT_EQ(single.width, dc.GetTextExtent(words).x);
  wxRect twoLines(0, 0, 300, 0);
  EXPECT_EQ(DrawText(dc, "a\nb", twoLines, DT_CALCRECT), 2 * line);

  // Without DT_SINGLELINE, DT_VCENTER leaves the text at the top.
  DrawText(dc, "Top", wxRect(0, 0, 100, 100), DT_VCENTER);
  // Centred in 100 rows, the ink would start well below the first line's height.
  const int firstInk = canvas.InkRows().first;
  EXPECT_GE(firstInk, 0);
  EXPECT_LT(firstInk, line);
}

// Wrapping keeps whole words on a line while they fit, puts a word too long
// for any line on its own, and measures each candidate line once: measuring
// is what a wrapped text costs on a DC that lays out every text it measures.
TEST_F(GdiCompat, WrappingMeasuresEachCandidateLineOnce) {
  // Counts how often each exact string is measured. At 10 a character, 80 holds 8 characters: "one
  // two" is 70 and fits, "one two three" is 130 and does not. "five six" is exactly 80, so a width
  // equal to the limit still fits, while "extraordinarily" at 150 stands alone.
  std::map<std::string, int> asked;
  const auto tenPerCharacter = [&asked](std::string_view text) {
    ++asked[std::string(text)];
    return static_cast<int>(10 * text.size());
  };
  const std::vector<std::string> expected{"one two", "three", "four", "five six", "seven",
                                          "extraordinarily", "eight", "nine ten"};
  EXPECT_EQ(LayOutDrawText("one two three four five six seven extraordinarily eight nine ten", 80,
                           DT_WORDBREAK, tenPerCharacter),
            expected);
  for (const auto& [text, times] : asked) EXPECT_EQ(times, 1) << text;
}

// Wrapping as it was done first: each word tried in turn, the line ending
// before the first word that does not fit (a lone word too long stands on
// its own line). Lines are trimmed at the end.
namespace {
// The simple reference for the test below. Each candidate runs from the line's start to the end of
// the next word. At 10 a character and width 80, "one two three" measures 30, 70 and 130, so the
// line ends after "two" and the next one starts at "three".
std::vector<std::string> WrapWordByWord(const std::string& text, int width,
                                        const std::function<int(std::string_view)>& measure) {
  std::vector<std::string> lines;
  const size_t n = text.size();
  size_t pos = 0;
  // Empty text gives one empty line; the loop below would give none.
  if (n == 0) return {""};
  while (pos < n) {
    // While end equals pos, the line holds no word yet.
    size_t end = pos;
    for (size_t scan = pos; scan < n;) {
      // Takes the blanks in front of a word along with it. Text made only of blanks becomes a
      // single candidate, which trimming turns into one empty line.
      size_t wordEnd = scan;
      while (wordEnd < n && text[wordEnd] == ' ') ++wordEnd;
      while (wordEnd < n && text[wordEnd] != ' ') ++wordEnd;
      // Measured as a whole from the line's start, not summed word by word, because a measure need
      // not add up.
      const int candidate = measure(std::string_view(text).substr(pos, wordEnd - pos));
      // Breaks before the word only if the line already holds one. Without the first condition a
      // word that is too wide would leave pos where it is, and the outer loop would not end.
      if (end != pos && candidate > width) break;
      end = scan = wordEnd;
      // Reached only by a first word that is too wide: it is kept, and its line ends at once.
      if (candidate > width) break;
    }
    std::string line = text.substr(pos, end - pos);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    lines.push_back(line);
    // Blanks at a break belong to neither line, so only the first line can begin with blanks.
    pos = end;
    while (pos < n && text[pos] == ' ') ++pos;
  }
  return lines;
}
}  // namespace

// The lines are the ones trying each word in turn gives, for measures that
// add up per character, that do not (a pair drawn closer, a width rounded
// up as a whole), and widths from none to all.
TEST_F(GdiCompat, WrappingFindsTheLinesTryingEachWordWouldFind) {
  const auto perCharacter = [](std::string_view text) { return static_cast<int>(7 * text.size()); };
  // Adds up per character but with unequal widths: "will" is 12 + 3 + 3 + 3 = 21.
  const auto proportional = [](std::string_view text) {
    int width = 0;
    for (char c : text) width += c == 'i' || c == 'l' ? 3 : c == 'm' || c == 'w' ? 12 : c == ' ' ? 4 : 7;
    return width;
  };
  // Here the parts do not add up to the whole: "A" and "V" alone are 6.4, rounded up to 7 each,
  // but "AV" is 12.8 - 1.5 = 11.3, rounded up to 12. A layout that summed the widths of pieces
  // could break at a different word.
  const auto kernedAndRounded = [](std::string_view text) {
    double width = 0;
    for (size_t i = 0; i < text.size(); ++i) {
      width += text[i] == ' ' ? 2.6 : 6.4;
      if (i > 0 && text[i - 1] == 'A' && text[i] == 'V') width -= 1.5;
    }
    return static_cast<int>(std::ceil(width));
  };
  const std::vector<std::function<int(std::string_view)>> measures{perCharacter, proportional,
                                                                   kernedAndRounded};
  // Besides ordinary sentences these hold the edge cases: leading and trailing blanks, runs of
  // blanks, a lone word, many one-letter words and nothing but blanks.
  const std::vector<std::string> texts{
      "one two three four five six seven extraordinarily eight nine ten",
      "There is no point data. Click Home > Add, and enter some meals.",
      "  leading blanks and   runs of   blanks  ",
      "AVAV AV wavy AVA lines VA AV",
      "single",
      "incomprehensibilities",
      "a b c d e f g h i j k l m n o p q r s t u v w x y z",
      "   ",
  };
  // At width 0 each word gets its own line, and at 1000 each text fits on one. DT_NOPREFIX is set
  // because the reference gives & no special meaning.
  for (size_t m = 0; m < measures.size(); ++m)
    for (const std::string& text : texts)
      for (int width : {0, 1, 15, 33, 40, 57, 80, 121, 1000})
        EXPECT_EQ(LayOutDrawText(text, width, DT_WORDBREAK | DT_NOPREFIX, measures[m]),
                  WrapWordByWord(text, width, measures[m]))
            << "measure " << m << ", width " << width << ": " << text;
}

TEST_F(GdiCompat, DrawTextCentresSingleLinesAndClipsToTheRectangle) {
  Canvas canvas(200, 100);
  // The middle of the inked rows stands for the middle of the text. The tolerance of 6 is needed
  // because "Mid" has no descenders, so its ink sits above the centre of its line.
  DrawText(canvas.dc(), "Mid", wxRect(0, 0, 200, 100), DT_SINGLELINE | DT_VCENTER | DT_CENTER);
  auto [first, last] = canvas.InkRows();
  EXPECT_NEAR((first + last) / 2, 50, 6);
  Canvas clipped(200, 40);
  // Without DT_NOCLIP the text is cut at the rectangle, so column 29 is the last that may hold
  // ink.
  DrawText(clipped.dc(), "A very long line of text", wxRect(0, 0, 30, 40), DT_SINGLELINE);
  for (int y = 0; y < 40; ++y)
    for (int x : clipped.InkColumns(y)) EXPECT_LT(x, 30) << y;
}

TEST_F(GdiCompat, DrawTextUnderlinesMnemonicsUnlessNoPrefix) {
  // "&Save && Close" draws as "Save & Close" with the S underlined.
  Canvas marked(300, 40), plain(300, 40), asItStands(300, 40), literal(300, 40);
  const wxRect rect(10, 5, 280, 30);
  // The marked and plain canvases show the same characters, so a pixel that differs between them
  // can only come from the underline.
  DrawText(marked.dc(), "&Save && Close", rect, DT_SINGLELINE);
  DrawText(plain.dc(), "Save & Close", rect, DT_SINGLELINE | DT_NOPREFIX);
  DrawText(asItStands.dc(), "&Save && Close", rect, DT_SINGLELINE | DT_NOPREFIX);
  wxDC& dc = literal.dc();
  // The DC's own call gives & no meaning, which makes it the model for text drawn as it stands.
  dc.DrawText("&Save && Close", rect.x, rect.y);
  // One row below the text's top plus its ascent: with the top at 5, an ascent of 12 would give
  // row 18.
  const int underline = rect.y + dc.GetFontMetrics().ascent + 1;
  const int sWidth = dc.GetTextExtent("S").x;
  int elsewhere = 0, under = 0, same = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 300; ++x) {
      // Sorts each difference by place: on the underline's row within the width of the S, or
      // anywhere else, where none is allowed.
      if (marked.At(x, y) != plain.At(x, y)) {
        const bool onS = y == underline && x >= rect.x && x < rect.x + sWidth;
        ++(onS ? under : elsewhere);
      }
      if (asItStands.At(x, y) == literal.At(x, y)) ++same;
    }
  EXPECT_EQ(elsewhere, 0);
  // One column less than the full width of the S is accepted.
  EXPECT_GE(under, sWidth - 1);
  EXPECT_EQ(same, 300 * 40);  // DT_NOPREFIX draws the text as it stands
}

TEST_F(GdiCompat, DrawTextEndEllipsisShortensALongLine) {
  Canvas canvas(300, 40), expected(300, 40);
  wxDC& dc = canvas.dc();
  const std::string text = "A long line that cannot fit";
  // Exactly as wide as the first nine characters, so the dots have to take the place of some of
  // them.
  const wxRect rect(0, 0, dc.GetTextExtent("A long li").x, 20);
  // Finds the expected text by trying each prefix with the dots added. The loop does not stop at
  // the first that is too wide, so the longest one that fits is kept.
  std::string shortened = "...";
  for (size_t n = 1; n < text.size(); ++n)
    if (dc.GetTextExtent(text.substr(0, n) + "...").x <= rect.width)
      shortened = text.substr(0, n) + "...";
  // Makes sure that at least one character is left before the dots; otherwise the comparison would
  // say nothing about where the text is cut.
  ASSERT_GT(shortened.size(), 3u);

  // A copy, because DT_CALCRECT changes its rectangle and the original is needed for drawing.
  wxRect calc = rect;
  DrawText(dc, text, calc, DT_CALCRECT | DT_SINGLELINE | DT_END_ELLIPSIS);
  EXPECT_EQ(calc.width, dc.GetTextExtent(shortened).x);
  DrawText(dc, text, rect, DT_SINGLELINE | DT_END_ELLIPSIS);
  // The ready-made short text gets the whole canvas width, so neither clipping nor a second
  // shortening can affect it.
  DrawText(expected.dc(), shortened, wxRect(0, 0, 300, 20), DT_SINGLELINE);
  for (int y = 0; y < 20; ++y) EXPECT_EQ(canvas.InkColumns(y), expected.InkColumns(y)) << y;
}

// Measured through a cache, DrawText draws what it draws measuring afresh,
// the second time from what the cache kept; after the DC's font or scale
// changes, the cache measures again instead of answering the old sizes.
TEST_F(GdiCompat, DrawTextThroughACacheDrawsAndMeasuresAsTheDcDoes) {
  struct Case {
    std::string text;
    UINT format;
  };
  const Case cases[] = {
      {"12", DT_CENTER | DT_SINGLELINE | DT_NOPREFIX},
      {"Laps", DT_RIGHT | DT_SINGLELINE | DT_VCENTER},
      {"&Save && Close", DT_CENTER | DT_SINGLELINE},
      {"A long line that cannot fit", DT_SINGLELINE | DT_END_ELLIPSIS},
      {"one two three four five six", DT_WORDBREAK | DT_CENTER},
  };
  const wxRect rect(5, 5, 90, 60);
  // One cache serves all cases and canvases, so sizes kept from one DC are also put to use on
  // another with the same font and scale.
  CTextExtentCache cache;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Canvas plain(100, 70), first(100, 70), again(100, 70);
    DrawText(plain.dc(), c.text, rect, c.format);
    DrawText(first.dc(), c.text, rect, c.format, &cache);
    DrawText(again.dc(), c.text, rect, c.format, &cache);
    EXPECT_TRUE(first.SameAs(plain));
    EXPECT_TRUE(again.SameAs(plain));
  }

  Canvas canvas(300, 100);
  wxDC& dc = canvas.dc();
  // Measures through the shared cache with whatever font and scale the DC has at that moment; each
  // result is set against a direct measurement.
  auto cachedWidth = [&](const std::string& text) {
    wxRect calc(0, 0, 300, 0);
    DrawText(dc, text, calc, DT_CALCRECT | DT_SINGLELINE, &cache);
    return calc.width;
  };
  const std::string text = "Laps 1 2 3";
  EXPECT_EQ(cachedWidth(text), dc.GetTextExtent(text).x);
  // Doubling the size makes a width kept from before clearly different from the new one.
  wxFont large = dc.GetFont();
  large.SetPointSize(large.GetPointSize() * 2);
  dc.SetFont(large);
  EXPECT_EQ(cachedWidth(text), dc.GetTextExtent(text).x);
  wxRect calc(0, 0, 300, 0);
  // The line height has to follow the font as well, not only the width.
  EXPECT_EQ(DrawText(dc, text, calc, DT_CALCRECT | DT_SINGLELINE, &cache), dc.GetCharHeight());
  // The font stays the same here and only the scale changes, so remembering sizes by font alone
  // would not be enough.
  dc.SetUserScale(0.5, 0.5);
  EXPECT_EQ(cachedWidth(text), dc.GetTextExtent(text).x);
}

// A line draws the pixels the DC's own DrawText draws, on a transparent and
// on an opaque text background, and grows the DC's bounding box as it does.
TEST_F(GdiCompat, DrawTextLineIsTheDcsOwnTextDrawing) {
  for (const int mode : {int{wxBRUSHSTYLE_TRANSPARENT}, int{wxBRUSHSTYLE_SOLID}}) {
    SCOPED_TRACE(mode);
    Canvas drawn(160, 40), own(160, 40);
    for (Canvas* canvas : {&drawn, &own}) {
      // Both canvases get the same settings. The green shows only in the solid mode, where the
      // area behind the text is filled.
      canvas->dc().SetBackgroundMode(mode);
      canvas->dc().SetTextBackground(*wxGREEN);
      canvas->dc().SetTextForeground(*wxBLUE);
      // Starts the bounding box empty, so that it covers the text alone.
      canvas->dc().ResetBoundingBox();
    }
    // Left-aligned from the rectangle's top, the text starts at (7, 5), the point given to the
    // DC's own call.
    DrawText(drawn.dc(), "Laps 12", wxRect(7, 5, 150, 30), DT_LEFT | DT_SINGLELINE | DT_NOCLIP);
    own.dc().DrawText("Laps 12", 7, 5);
    // The bounding box is compared apart from the pixels, since two canvases can look alike while
    // their DCs noted different extents.
    EXPECT_EQ(drawn.dc().MinX(), own.dc().MinX());
    EXPECT_EQ(drawn.dc().MinY(), own.dc().MinY());
    EXPECT_EQ(drawn.dc().MaxX(), own.dc().MaxX());
    EXPECT_EQ(drawn.dc().MaxY(), own.dc().MaxY());
    EXPECT_TRUE(drawn.SameAs(own));
  }
}
