/*
 * Turns HTML colour texts into COLORREF values and derives lighter, darker and bevel shades from a
 * colour. CHtmlColors::Parse tries a comma list first, then a '#' value, then the name table, and
 * leaves its result in m_clr. GetColorShades takes a colour apart with RGBToHLS, shifts only the
 * lightness and rebuilds it with HLSToRGB, whereas GetBevelColors works on the red, green and blue
 * values directly. The free functions share no changing state, so they can be called in any order.
 */
#include "core/text/Colors.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <string>

namespace {

// The HTML colour names. Greys have one spelling each, and four entries keep
// the values the program has always drawn with (BlanchedAlmond, Gray,
// MediumBlue, YellowGreen), which differ from the usual ones.
constexpr std::array<HtmlColorName, 140> kNames{{
    {"AliceBlue", RGB(240, 248, 255)},
    {"AntiqueWhite", RGB(250, 235, 215)},
    {"Aqua", RGB(0, 255, 255)},
    {"Aquamarine", RGB(127, 255, 212)},
    {"Azure", RGB(240, 255, 255)},
    {"Beige", RGB(245, 245, 220)},
    {"Bisque", RGB(255, 228, 196)},
    {"Black", RGB(0, 0, 0)},
    {"BlanchedAlmond", RGB(255, 255, 205)},
    {"Blue", RGB(0, 0, 255)},
    {"BlueViolet", RGB(138, 43, 226)},
    {"Brown", RGB(165, 42, 42)},
    {"BurlyWood", RGB(222, 184, 135)},
    {"CadetBlue", RGB(95, 158, 160)},
    {"Chartreuse", RGB(127, 255, 0)},
    {"Chocolate", RGB(210, 105, 30)},
    {"Coral", RGB(255, 127, 80)},
    {"CornflowerBlue", RGB(100, 149, 237)},
    {"Cornsilk", RGB(255, 248, 220)},
    {"Crimson", RGB(220, 20, 60)},
    {"Cyan", RGB(0, 255, 255)},
    {"DarkBlue", RGB(0, 0, 139)},
    {"DarkCyan", RGB(0, 139, 139)},
    {"DarkGoldenrod", RGB(184, 134, 11)},
    {"DarkGray", RGB(169, 169, 169)},
    {"DarkGreen", RGB(0, 100, 0)},
    {"DarkKhaki", RGB(189, 183, 107)},
    {"DarkMagenta", RGB(139, 0, 139)},
    {"DarkOliveGreen", RGB(85, 107, 47)},
    {"DarkOrange", RGB(255, 140, 0)},
    {"DarkOrchid", RGB(153, 50, 204)},
    {"DarkRed", RGB(139, 0, 0)},
    {"DarkSalmon", RGB(233, 150, 122)},
    {"DarkSeaGreen", RGB(143, 188, 143)},
    {"DarkSlateBlue", RGB(72, 61, 139)},
    {"DarkSlateGray", RGB(47, 79, 79)},
    {"DarkTurquoise", RGB(0, 206, 209)},
    {"DarkViolet", RGB(148, 0, 211)},
    {"DeepPink", RGB(255, 20, 147)},
    {"DeepSkyBlue", RGB(0, 191, 255)},
    {"DimGray", RGB(105, 105, 105)},
    {"DodgerBlue", RGB(30, 144, 255)},
    {"FireBrick", RGB(178, 34, 34)},
    {"FloralWhite", RGB(255, 250, 240)},
    {"ForestGreen", RGB(34, 139, 34)},
    {"Fuchsia", RGB(255, 0, 255)},
    {"Gainsboro", RGB(220, 220, 220)},
    {"GhostWhite", RGB(248, 248, 255)},
    {"Gold", RGB(255, 215, 0)},
    {"Goldenrod", RGB(218, 165, 32)},
    {"Gray", RGB(127, 127, 127)},
    {"Green", RGB(0, 128, 0)},
    {"GreenYellow", RGB(173, 255, 47)},
    {"HoneyDew", RGB(240, 255, 240)},
    {"HotPink", RGB(255, 105, 180)},
    {"IndianRed", RGB(205, 92, 92)},
    {"Indigo", RGB(75, 0, 130)},
    {"Ivory", RGB(255, 255, 240)},
    {"Khaki", RGB(240, 230, 140)},
    {"Lavender", RGB(230, 230, 250)},
    {"LavenderBlush", RGB(255, 240, 245)},
    {"LawnGreen", RGB(124, 252, 0)},
    {"LemonChiffon", RGB(255, 250, 205)},
    {"LightBlue", RGB(173, 216, 230)},
    {"LightCoral", RGB(240, 128, 128)},
    {"LightCyan", RGB(224, 255, 255)},
    {"LightGoldenrodYellow", RGB(250, 250, 210)},
    {"LightGreen", RGB(144, 238, 144)},
    {"LightGrey", RGB(211, 211, 211)},
    {"LightPink", RGB(255, 182, 193)},
    {"LightSalmon", RGB(255, 160, 122)},
    {"LightSeaGreen", RGB(32, 178, 170)},
    {"LightSkyBlue", RGB(135, 206, 250)},
    {"LightSlateGray", RGB(119, 136, 153)},
    {"LightSteelBlue", RGB(176, 196, 222)},
    {"LightYellow", RGB(255, 255, 224)},
    {"Lime", RGB(0, 255, 0)},
    {"LimeGreen", RGB(50, 205, 50)},
    {"Linen", RGB(250, 240, 230)},
    {"Magenta", RGB(255, 0, 255)},
    {"Maroon", RGB(128, 0, 0)},
    {"MediumAquamarine", RGB(102, 205, 170)},
    {"MediumBlue", RGB(0, 80, 176)},
    {"MediumOrchid", RGB(186, 85, 211)},
    {"MediumPurple", RGB(147, 112, 219)},
    {"MediumSeaGreen", RGB(60, 179, 113)},
    {"MediumSlateBlue", RGB(123, 104, 238)},
    {"MediumSpringGreen", RGB(0, 250, 154)},
    {"MediumTurquoise", RGB(72, 209, 204)},
    {"MediumVioletRed", RGB(199, 21, 133)},
    {"MidnightBlue", RGB(25, 25, 112)},
    {"MintCream", RGB(245, 255, 250)},
    {"MistyRose", RGB(255, 228, 225)},
    {"Moccasin", RGB(255, 228, 181)},
    {"NavajoWhite", RGB(255, 222, 173)},
    {"Navy", RGB(0, 0, 128)},
    {"OldLace", RGB(253, 245, 230)},
    {"Olive", RGB(128, 128, 0)},
    {"OliveDrab", RGB(107, 142, 35)},
    {"Orange", RGB(255, 165, 0)},
    {"OrangeRed", RGB(255, 69, 0)},
    {"Orchid", RGB(218, 112, 214)},
    {"PaleGoldenrod", RGB(238, 232, 170)},
    {"PaleGreen", RGB(152, 251, 152)},
    {"PaleTurquoise", RGB(175, 238, 238)},
    {"PaleVioletRed", RGB(219, 112, 147)},
    {"PapayaWhip", RGB(255, 239, 213)},
    {"PeachPuff", RGB(255, 218, 185)},
    {"Peru", RGB(205, 133, 63)},
    {"Pink", RGB(255, 192, 203)},
    {"Plum", RGB(221, 160, 221)},
    {"PowderBlue", RGB(176, 224, 230)},
    {"Purple", RGB(128, 0, 128)},
    {"Red", RGB(255, 0, 0)},
    {"RosyBrown", RGB(188, 143, 143)},
    {"RoyalBlue", RGB(65, 105, 225)},
    {"SaddleBrown", RGB(139, 69, 19)},
    {"Salmon", RGB(250, 128, 114)},
    {"SandyBrown", RGB(244, 164, 96)},
    {"SeaGreen", RGB(46, 139, 87)},
    {"SeaShell", RGB(255, 245, 238)},
    {"Sienna", RGB(160, 82, 45)},
    {"Silver", RGB(192, 192, 192)},
    {"SkyBlue", RGB(135, 206, 235)},
    {"SlateBlue", RGB(106, 90, 205)},
    {"SlateGray", RGB(112, 128, 144)},
    {"Snow", RGB(255, 250, 250)},
    {"SpringGreen", RGB(0, 255, 127)},
    {"SteelBlue", RGB(70, 130, 180)},
    {"Tan", RGB(210, 180, 140)},
    {"Teal", RGB(0, 128, 128)},
    {"Thistle", RGB(216, 191, 216)},
    {"Tomato", RGB(255, 99, 71)},
    {"Turquoise", RGB(64, 224, 208)},
    {"Violet", RGB(238, 130, 238)},
    {"Wheat", RGB(245, 222, 179)},
    {"White", RGB(255, 255, 255)},
    {"WhiteSmoke", RGB(245, 245, 245)},
    {"Yellow", RGB(255, 255, 0)},
    {"YellowGreen", RGB(139, 205, 50)},
}};

// atoi's reading (leading blanks, a sign, digits), but kept to the low 8
// bits of the value so that long digit runs cannot overflow.
int LowByteOfNumber(const char* text) {
  while (std::isspace(static_cast<unsigned char>(*text))) ++text;
  bool negative = false;
  if (*text == '+' || *text == '-') negative = *text++ == '-';
  unsigned value = 0;
  // Masking after each digit gives the same low byte as masking once at the end: "300" runs
  // through 3 and 30 to 300 & 0xFF = 44.
  while (std::isdigit(static_cast<unsigned char>(*text)))
    value = (value * 10 + (*text++ - '0')) & 0xFF;
  // Unsigned subtraction wraps, so "-1" becomes 255, the byte a negative int would keep.
  return static_cast<int>((negative ? 0u - value : value) & 0xFF);
}

// Reads up to two hexadecimal digits at pos. strtoul stops at the first character it cannot use,
// so "1G" gives 1 and "G1" gives 0. The position test comes first because substr throws when pos
// lies beyond the end.
int HexPair(const std::string& text, std::size_t pos) {
  if (pos >= text.size()) return 0;
  std::string pair = text.substr(pos, 2);
  return static_cast<int>(std::strtoul(pair.c_str(), nullptr, 16) & 0xFF);
}

bool EqualNoCase(std::string_view a, std::string_view b) {
  // The sizes must be compared first: this form of std::equal reads as many characters from b as a
  // has.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // tolower is undefined for negative values other than EOF, hence the casts for bytes
           // above 127.
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

// One colour component for the angle x: it climbs from m1 to m2 over 0..60 degrees, stays at m2
// until 180, falls back by 240 and then rests at m1. At x = 30 it is halfway between the two. A
// single wrap is enough because HLSToRGB shifts a hue of 0..360 by no more than 120 either way.
float Channel(float m1, float m2, float x) {
  if (x > 360) x -= 360;
  if (x < 0) x += 360;
  if (x < 60) return m1 + (m2 - m1) * x / 60;
  if (x < 180) return m2;
  if (x < 240) return m1 + (m2 - m1) * (240 - x) / 60;
  return m1;
}

// Truncates, so 0.5 gives 127. The clamp catches results that float rounding pushes slightly
// outside 0..1.
int ToByte(float value) { return std::clamp(static_cast<int>(value * 255), 0, 255); }

}  // namespace

std::span<const HtmlColorName> HtmlColorNames() { return kNames; }

void CHtmlColors::Parse(std::string_view text) {
  // LowByteOfNumber reads up to a terminating NUL, which a string_view need not have.
  const std::string s(text);
  // A comma decides the form before '#' and names are looked at. Each number ends at its first
  // non-digit, so the text after it does no harm, and a missing third number counts as 0: "10,20"
  // gives RGB(10, 20, 0).
  if (auto comma = s.find(','); comma != std::string::npos) {
    int red = LowByteOfNumber(s.c_str());
    int green = LowByteOfNumber(s.c_str() + comma + 1);
    auto second = s.find(',', comma + 1);
    int blue = second == std::string::npos ? 0 : LowByteOfNumber(s.c_str() + second + 1);
    m_clr = RGB(red, green, blue);
    return;
  }
  if (auto hash = s.find('#'); hash != std::string::npos) {
    m_clr = 0;
    // Only the seven-character form is read: "#FF8000" gives 255, 128, 0, while the short "#FFF"
    // stays black.
    if (s.size() == 7)
      m_clr = RGB(HexPair(s, hash + 1), HexPair(s, hash + 3), HexPair(s, hash + 5));
    return;
  }
  // Black is set before the search so that an unknown name does not leave the colour of an earlier
  // Parse. Names must match in full; blanks around them are not removed.
  m_clr = 0;
  for (const auto& entry : kNames) {
    if (EqualNoCase(entry.name, s)) {
      m_clr = entry.color;
      return;
    }
  }
}

void RGBToHLS(COLORREF clr, float& hue, float& saturation, float& lightness) {
  const int r = GetRValue(clr), g = GetGValue(clr), b = GetBValue(clr);
  const int max = std::max({r, g, b}), min = std::min({r, g, b});
  // 510 is twice 255, so this is the mean of the largest and smallest component scaled to 0..1.
  lightness = static_cast<float>(max + min) / 510.0f;
  // Greys have no hue, and leaving here keeps the divisions by d below from dividing by zero.
  if (max == min) {
    hue = 0;
    saturation = 0;
    return;
  }
  const float d = static_cast<float>(max - min);
  // The spread is divided by the widest spread possible at this lightness. RGB(255, 128, 128) has
  // lightness 383/510, about 0.75, and 127 / (510 - 383) = 1, so it is fully saturated.
  saturation = lightness <= 0.5f ? d / static_cast<float>(max + min)
                                 : d / static_cast<float>(510 - max - min);
  // How far each component lies below the largest, from 0 for the largest itself to 1 for the
  // smallest.
  const float rc = static_cast<float>(max - r) / d;
  const float gc = static_cast<float>(max - g) / d;
  const float bc = static_cast<float>(max - b) / d;
  // Later tests win on ties: blue over green, green over red.
  if (r == max) hue = (6 + bc - gc) * 60;
  // Red is centred on 360 degrees, green on 120 and blue on 240; the other two distances move the
  // hue up to 60 degrees either way. RGB(0, 255, 128) gives (2 + 1 - 0.498) * 60, about 150.
  if (g == max) hue = (2 + rc - bc) * 60;
  if (b == max) hue = (4 + gc - rc) * 60;
  // Only the red case can exceed 360: RGB(255, 128, 0) comes to about 390 and wraps to 30. Exactly
  // 360, pure red, stays.
  if (hue > 360) hue -= 360;
}

COLORREF HLSToRGB(float hue, float saturation, float lightness, COLORREF* out) {
  COLORREF clr;
  if (saturation == 0) {
    const int grey = ToByte(lightness);
    clr = RGB(grey, grey, grey);
  } else {
    // m2 is the largest component and m1 the smallest, chosen so that their mean is the lightness.
    // Pure red (360, 1, 0.5) gives m2 = 1 and m1 = 0; red then reads the curve at 120 degrees and
    // gets 255, green at 360 and blue at 240 both get 0.
    const float m2 = lightness <= 0.5f ? lightness * (1 + saturation)
                                       : lightness + saturation - lightness * saturation;
    const float m1 = 2 * lightness - m2;
    clr = RGB(ToByte(Channel(m1, m2, hue + 120)), ToByte(Channel(m1, m2, hue)),
              ToByte(Channel(m1, m2, hue - 120)));
  }
  if (out) *out = clr;
  return clr;
}

void GetColorShades(COLORREF* lighter, COLORREF* darker, COLORREF clr, int amount) {
  float hue, saturation, lightness;
  RGBToHLS(clr, hue, saturation, lightness);
  const float step = static_cast<float>(amount) / 256.0f;
  // Limiting the lightness to 0..1 makes large amounts end in white or black. For RGB(255, 0, 0)
  // and amount 64 the lightness goes from 0.5 to 0.75, giving RGB(255, 127, 127), and to 0.25 for
  // the darker RGB(127, 0, 0).
  if (lighter) *lighter = HLSToRGB(hue, saturation, std::min(lightness + step, 1.0f));
  if (darker) *darker = HLSToRGB(hue, saturation, std::max(lightness - step, 0.0f));
}

COLORREF GetLighterShade(COLORREF clr, int amount) {
  COLORREF lighter = clr;
  // The null output skips the conversion of the shade that is not wanted.
  GetColorShades(&lighter, nullptr, clr, amount);
  return lighter;
}

COLORREF GetDarkerShade(COLORREF clr, int amount) {
  COLORREF darker = clr;
  GetColorShades(nullptr, &darker, clr, amount);
  return darker;
}

void GetBevelColors(COLORREF clr, COLORREF* light, COLORREF* dark) {
  // A component moves by 64 and stops at 255, except that 0 jumps to 128, so black still gets a
  // visible light edge. 192 becomes 255.
  auto lightOf = [](int c) { return c == 0 ? 128 : c > 190 ? 255 : c + 64; };
  // The counterpart going down: 255 drops to 128, values up to 64 become 0, and 192 becomes 128.
  auto darkOf = [](int c) { return c == 255 ? 128 : c <= 64 ? 0 : c - 64; };
  const int r = GetRValue(clr), g = GetGValue(clr), b = GetBValue(clr);
  if (light) *light = RGB(lightOf(r), lightOf(g), lightOf(b));
  if (dark) *dark = RGB(darkOf(r), darkOf(g), darkOf(b));
}
