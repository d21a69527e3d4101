/*
 * Tests the HTML colour parser, its name table, the conversion between RGB and HLS, and the shades
 * derived from a colour. COLORREF keeps red in the lowest byte, so a number written out reads in
 * the opposite order to HTML: red is 0x0000FF. The CSS keyword list serves as an independent
 * reference; it is turned into a map with lower-case keys, against which the table from
 * HtmlColorNames is checked entry by entry. The conversions truncate channels, which is why many
 * expected values are 127 where 128 might seem natural.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/text/Colors.h"

namespace {

// The extended colour keywords of CSS (147 names) with their published values.
constexpr const char* kCssKeywords =
    "aliceblue=f0f8ff antiquewhite=faebd7 aqua=00ffff aquamarine=7fffd4 azure=f0ffff "
    "beige=f5f5dc bisque=ffe4c4 black=000000 blanchedalmond=ffebcd blue=0000ff "
    "blueviolet=8a2be2 brown=a52a2a burlywood=deb887 cadetblue=5f9ea0 chartreuse=7fff00 "
    "chocolate=d2691e coral=ff7f50 cornflowerblue=6495ed cornsilk=fff8dc crimson=dc143c "
    "cyan=00ffff darkblue=00008b darkcyan=008b8b darkgoldenrod=b8860b darkgray=a9a9a9 "
    "darkgreen=006400 darkgrey=a9a9a9 darkkhaki=bdb76b darkmagenta=8b008b "
    "darkolivegreen=556b2f darkorange=ff8c00 darkorchid=9932cc darkred=8b0000 "
    "darksalmon=e9967a darkseagreen=8fbc8f darkslateblue=483d8b darkslategray=2f4f4f "
    "darkslategrey=2f4f4f darkturquoise=00ced1 darkviolet=9400d3 deeppink=ff1493 "
    "deepskyblue=00bfff dimgray=696969 dimgrey=696969 dodgerblue=1e90ff firebrick=b22222 "
    "floralwhite=fffaf0 forestgreen=228b22 fuchsia=ff00ff gainsboro=dcdcdc ghostwhite=f8f8ff "
    "gold=ffd700 goldenrod=daa520 gray=808080 green=008000 greenyellow=adff2f grey=808080 "
    "honeydew=f0fff0 hotpink=ff69b4 indianred=cd5c5c indigo=4b0082 ivory=fffff0 khaki=f0e68c "
    "lavender=e6e6fa lavenderblush=fff0f5 lawngreen=7cfc00 lemonchiffon=fffacd "
    "lightblue=add8e6 lightcoral=f08080 lightcyan=e0ffff lightgoldenrodyellow=fafad2 "
    "lightgray=d3d3d3 lightgreen=90ee90 lightgrey=d3d3d3 lightpink=ffb6c1 lightsalmon=ffa07a "
    "lightseagreen=20b2aa lightskyblue=87cefa lightslategray=778899 lightslategrey=778899 "
    "lightsteelblue=b0c4de lightyellow=ffffe0 lime=00ff00 limegreen=32cd32 linen=faf0e6 "
    "magenta=ff00ff maroon=800000 mediumaquamarine=66cdaa mediumblue=0000cd "
    "mediumorchid=ba55d3 mediumpurple=9370db mediumseagreen=3cb371 mediumslateblue=7b68ee "
    "mediumspringgreen=00fa9a mediumturquoise=48d1cc mediumvioletred=c71585 "
    "midnightblue=191970 mintcream=f5fffa mistyrose=ffe4e1 moccasin=ffe4b5 navajowhite=ffdead "
    "navy=000080 oldlace=fdf5e6 olive=808000 olivedrab=6b8e23 orange=ffa500 orangered=ff4500 "
    "orchid=da70d6 palegoldenrod=eee8aa palegreen=98fb98 paleturquoise=afeeee "
    "palevioletred=db7093 papayawhip=ffefd5 peachpuff=ffdab9 peru=cd853f pink=ffc0cb "
    "plum=dda0dd powderblue=b0e0e6 purple=800080 red=ff0000 rosybrown=bc8f8f royalblue=4169e1 "
    "saddlebrown=8b4513 salmon=fa8072 sandybrown=f4a460 seagreen=2e8b57 seashell=fff5ee "
    "sienna=a0522d silver=c0c0c0 skyblue=87ceeb slateblue=6a5acd slategray=708090 "
    "slategrey=708090 snow=fffafa springgreen=00ff7f steelblue=4682b4 tan=d2b48c teal=008080 "
    "thistle=d8bfd8 tomato=ff6347 turquoise=40e0d0 violet=ee82ee wheat=f5deb3 white=ffffff "
    "whitesmoke=f5f5f5 yellow=ffff00 yellowgreen=9acd32";

// Splits the list at blanks and each item at its equals sign. The hex digits hold red, green and
// blue from high to low, so coral=ff7f50 becomes RGB(255, 127, 80).
std::map<std::string, COLORREF> CssKeywords() {
  std::map<std::string, COLORREF> table;
  std::istringstream in(kCssKeywords);
  std::string item;
  while (in >> item) {
    const auto eq = item.find('=');
    const unsigned long hex = std::stoul(item.substr(eq + 1), nullptr, 16);
    table[item.substr(0, eq)] = RGB((hex >> 16) & 0xFF, (hex >> 8) & 0xFF, hex & 0xFF);
  }
  return table;
}

std::string Lower(std::string text) {
  // tolower is undefined for negative values other than EOF, and a plain char may be negative,
  // hence the cast to unsigned char.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Uses a new parser for each text, so a result cannot come from the text parsed before it.
COLORREF Parsed(const std::string& text) {
  CHtmlColors colors;
  colors.Parse(text);
  return colors.m_clr;
}

}  // namespace

TEST(HtmlColors, ParsesTriplesHexAndNames) {
  struct Case {
    const char* text;
    COLORREF expected;
  };
  // Numbers in a triple keep their low byte: 300 becomes 300 - 256 = 44 and -1 becomes 255. A
  // missing third number counts as 0. The texts with a hash that give a colour are seven
  // characters long, ab#FF00 included, while those of four and eight give 0. Names match in any
  // case, but an unknown one gives 0, the same as black.
  const std::vector<Case> cases = {
      {"255,0,0", 0x0000FF},
      {"#FF0000", 0x0000FF},
      {"red", 0x0000FF},
      {"RED", 0x0000FF},
      {"Red", 0x0000FF},
      {"300,0,0", RGB(44, 0, 0)},
      {"10,20", RGB(10, 20, 0)},
      {" 1, 2 ,3", RGB(1, 2, 3)},
      {"-1,0,0", RGB(255, 0, 0)},
      {"99999999999999999999,0,0", RGB(255, 0, 0)},
      {"#F00", 0},
      {"#FF00000", 0},
      {"NoSuchColour", 0},
      {"", 0},
      {"#00ff80", RGB(0, 255, 128)},
      {"ab#FF00", RGB(255, 0, 0)},
      {"Gray", RGB(127, 127, 127)},
      {"MediumBlue", RGB(0, 80, 176)},
      {"BlanchedAlmond", RGB(255, 255, 205)},
      {"YellowGreen", RGB(139, 205, 50)},
      {"LightGrey", RGB(211, 211, 211)},
      {"LightGray", 0},
      {"Grey", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(Parsed(c.text), c.expected) << c.text;
  EXPECT_EQ(Parsed("Aqua"), Parsed("Cyan"));
  EXPECT_EQ(Parsed("Fuchsia"), Parsed("Magenta"));
}

TEST(HtmlColors, ParseOverwritesTheEarlierResult) {
  CHtmlColors colors;
  // Leaves a colour other than 0 in the object, so the check below shows that an unknown name
  // clears it.
  colors.Parse("Red");
  colors.Parse("NoSuchColour");
  EXPECT_EQ(colors.m_clr, 0u);
}

TEST(HtmlColors, NameTableIsTheCssKeywordsWithOneGreySpellingAndFourOwnValues) {
  const auto names = HtmlColorNames();
  ASSERT_EQ(names.size(), 140u);
  EXPECT_STREQ(names.front().name, "AliceBlue");
  EXPECT_STREQ(names.back().name, "YellowGreen");
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end(), [](const auto& a, const auto& b) {
    return Lower(a.name) < Lower(b.name);
  }));

  // The entries whose colour differs from the CSS value; gray, for example, has 127 in each
  // channel instead of 128.
  const std::map<std::string, COLORREF> own = {{"blanchedalmond", RGB(255, 255, 205)},
                                               {"gray", RGB(127, 127, 127)},
                                               {"mediumblue", RGB(0, 80, 176)},
                                               {"yellowgreen", RGB(139, 205, 50)}};
  auto css = CssKeywords();
  // The 147 keywords less the seven grey spellings listed below leave the 140 names of the table.
  ASSERT_EQ(css.size(), 147u);
  for (const auto& entry : names) {
    const std::string key = Lower(entry.name);
    // Stops at a name that CSS does not know, before css.at could throw for it.
    ASSERT_TRUE(css.count(key)) << entry.name;
    const COLORREF expected = own.count(key) ? own.at(key) : css.at(key);
    EXPECT_EQ(entry.color, expected) << entry.name;
    // Matched keywords are removed, so a name that occurs twice in the table would fail the count
    // check, and what remains is the list of keywords the table lacks.
    css.erase(key);
  }
  std::vector<std::string> dropped;
  for (const auto& [name, value] : css) dropped.push_back(name);
  // The map is walked in key order, so the list is already sorted. LightGrey is the one grey that
  // the table spells with an e, which is why lightgray is left over here.
  EXPECT_EQ(dropped, (std::vector<std::string>{"darkgrey", "darkslategrey", "dimgrey", "grey",
                                               "lightgray", "lightslategrey", "slategrey"}));
}

TEST(HlsConversion, RgbToHlsGivesHueInDegreesWithTiesToTheLaterChannel) {
  struct Case {
    COLORREF clr;
    float hue, saturation, lightness;
  };
  // Pure red has the hue 360, not 0; the hue 0 is given for greys and black, whose saturation is
  // 0. Lightness is the sum of the largest and smallest channel divided by 510: (255 + 128) / 510
  // in the last case.
  for (const Case& c : std::vector<Case>{{RGB(255, 0, 0), 360, 1, 0.5f},
                                         {RGB(255, 255, 0), 60, 1, 0.5f},
                                         {RGB(0, 255, 255), 180, 1, 0.5f},
                                         {RGB(0, 0, 255), 240, 1, 0.5f},
                                         {RGB(255, 0, 255), 300, 1, 0.5f},
                                         {RGB(128, 128, 128), 0, 0, 128 / 255.0f},
                                         {RGB(0, 0, 0), 0, 0, 0},
                                         {RGB(255, 128, 128), 360, 1, 383 / 510.0f}}) {
    // -1 is no expected result, so an output that was left unwritten would fail the comparison.
    float h = -1, s = -1, l = -1;
    RGBToHLS(c.clr, h, s, l);
    EXPECT_NEAR(h, c.hue, 1e-3) << std::hex << c.clr;
    EXPECT_NEAR(s, c.saturation, 1e-5) << std::hex << c.clr;
    EXPECT_NEAR(l, c.lightness, 1e-5) << std::hex << c.clr;
  }
}

TEST(HlsConversion, HlsToRgbTruncatesAndRoundTripsPrimaries) {
  // The hue 360 has to be accepted, since RGBToHLS returns it for red.
  EXPECT_EQ(HLSToRGB(360, 1, 0.5f), RGB(255, 0, 0));
  // 0.5 * 255 is 127.5, and the fraction is cut off.
  EXPECT_EQ(HLSToRGB(0, 0, 0.5f), RGB(127, 127, 127));
  COLORREF out = 0;
  // The optional last argument receives the same colour as the return value.
  EXPECT_EQ(HLSToRGB(120, 1, 0.5f, &out), RGB(0, 255, 0));
  EXPECT_EQ(out, RGB(0, 255, 0));
  for (COLORREF clr : {RGB(255, 255, 0), RGB(0, 255, 255), RGB(0, 0, 255), RGB(255, 0, 255)}) {
    float h, s, l;
    RGBToHLS(clr, h, s, l);
    // Because channels are truncated, a result slightly below 255 would come out as 254. These
    // colours must come back exactly.
    EXPECT_EQ(HLSToRGB(h, s, l), clr) << std::hex << clr;
  }
}

TEST(ColorShades, ShadesStayWithinWhiteAndBlackAndAcceptNullOutputs) {
  COLORREF lighter = 1, darker = 1;
  GetColorShades(&lighter, &darker, RGB(255, 255, 255), 96);
  EXPECT_EQ(lighter, RGB(255, 255, 255));
  GetColorShades(&lighter, &darker, RGB(0, 0, 0), 96);
  EXPECT_EQ(darker, RGB(0, 0, 0));
  // Grey 50 %: lightness +- 0.5 gives white and black.
  GetColorShades(&lighter, &darker, RGB(127, 127, 127), 128);
  EXPECT_EQ(lighter, RGB(254, 254, 254));  // (127 + 127) / 510 + 0.5, truncated
  EXPECT_EQ(darker, RGB(0, 0, 0));
  GetColorShades(nullptr, &darker, RGB(255, 0, 0), 64);
  // An amount of 64 moves the lightness by 0.25, half as far as 128 does. Red drops from 0.5 to
  // 0.25, where its largest channel is 0.5 * 255 = 127.5, cut to 127.
  EXPECT_EQ(darker, RGB(127, 0, 0));
  GetColorShades(&lighter, nullptr, RGB(255, 0, 0), 64);
  // At lightness 0.75 red stays full, and the other two channels rise to 127.5, again cut to 127.
  EXPECT_EQ(lighter, RGB(255, 127, 127));
  GetColorShades(nullptr, nullptr, RGB(1, 2, 3), 10);  // nothing to write, nothing fails
}

TEST(ColorShades, BevelColorsFollowTheChannelRules) {
  COLORREF light = 0, dark = 0;
  // A channel normally moves by 64 up or down and stops at the ends: 100 gives 164 and 36, while
  // 200 gives 255 and 136. The extremes have their own rule: 0 rises to 128 here, and 255 falls to
  // 128 in the next colour.
  GetBevelColors(RGB(0, 100, 200), &light, &dark);
  EXPECT_EQ(light, RGB(128, 164, 255));
  EXPECT_EQ(dark, RGB(0, 36, 136));
  GetBevelColors(RGB(255, 64, 191), &light, &dark);
  EXPECT_EQ(light, RGB(255, 128, 255));
  EXPECT_EQ(dark, RGB(128, 0, 127));
  // Values close to the extremes follow the normal rule: 1 rises to 65, not to 128, and 190 to
  // 254. Either output may be null, and the other is still written.
  GetBevelColors(RGB(190, 65, 1), &light, nullptr);
  EXPECT_EQ(light, RGB(254, 129, 65));
  GetBevelColors(RGB(190, 65, 1), nullptr, &dark);
  EXPECT_EQ(dark, RGB(126, 1, 0));
}
