// Colour values and colour maths that need no display: HTML colour texts,
// conversion between RGB and hue/lightness/saturation, lighter and darker
// shades. Colours are COLORREF values, red in the low byte (0x00BBGGRR).
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "platform/WinTypes.h"

// Builds a COLORREF; each component keeps its low 8 bits.
constexpr COLORREF RGB(int red, int green, int blue) {
  return static_cast<COLORREF>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}
constexpr BYTE GetRValue(COLORREF clr) { return static_cast<BYTE>(clr & 0xFF); }
constexpr BYTE GetGValue(COLORREF clr) { return static_cast<BYTE>((clr >> 8) & 0xFF); }
constexpr BYTE GetBValue(COLORREF clr) { return static_cast<BYTE>((clr >> 16) & 0xFF); }

// The colour that marks transparent pixels in every bitmap and image list.
inline constexpr COLORREF kTransparentColor = RGB(0, 128, 128);

// Turns the colour values of the HTML label's tags into colours: "r,g,b",
// "#RRGGBB" or a colour name (any case).
class CHtmlColors {
 public:
  virtual ~CHtmlColors() = default;

  // Sets m_clr from text; black when the text is none of the forms above.
  void Parse(std::string_view text);

  COLORREF m_clr = 0;  // result of the last Parse
};

struct HtmlColorName {
  const char* name;
  COLORREF color;
};
// The name table, alphabetical, 140 entries.
std::span<const HtmlColorName> HtmlColorNames();

// Hue in degrees (pure red gives 360), saturation and lightness 0..1.
void RGBToHLS(COLORREF clr, float& hue, float& saturation, float& lightness);
// The colour of hue, saturation and lightness; also stored in *out when given.
COLORREF HLSToRGB(float hue, float saturation, float lightness, COLORREF* out = nullptr);

// The colour with amount/256 added to (lighter) and taken from (darker) its
// lightness; either output may be null.
void GetColorShades(COLORREF* lighter, COLORREF* darker, COLORREF clr, int amount);
// One of the two shades alone.
COLORREF GetLighterShade(COLORREF clr, int amount);
COLORREF GetDarkerShade(COLORREF clr, int amount);
// The light and dark edge colours of a raised 3-D box in clr; either output
// may be null.
void GetBevelColors(COLORREF clr, COLORREF* light, COLORREF* dark);
