// Bitmap 144: the 31 built-in activity icons, 16 x 16 each, side by side.
// Placeholder art: on a black ground (the plain list's mask colour) a pure
// blue badge (the masked list's mask colour, where an activity's own colour
// shows through) with the activity number marked in white dots.
#include <wx/image.h>

#include "core/gui/DrawnBitmaps.h"

namespace {

constexpr int kIcon = 16;
constexpr int kIcons = 31;

void Put(wxImage& image, int x, int y, unsigned char r, unsigned char g, unsigned char b) {
  image.SetRGB(x, y, r, g, b);
}

void DrawIcon(wxImage& strip, int index) {
  const int left = index * kIcon;
  // A badge with cut corners, 14 x 14 inside a one-pixel black rim.
  for (int y = 1; y < kIcon - 1; ++y) {
    for (int x = 1; x < kIcon - 1; ++x) {
      const int dx = x < 8 ? 8 - x : x - 7;
      const int dy = y < 8 ? 8 - y : y - 7;
      if (dx + dy > 12) continue;
      Put(strip, left + x, y, 0, 0, 255);
    }
  }
  // The number's five bits as white dots on one row; bit 0 on the left.
  for (int bit = 0; bit < 5; ++bit) {
    const bool set = (index >> bit) & 1;
    const int x = left + 3 + bit * 2;
    Put(strip, x, 7, set ? 255 : 0, set ? 255 : 0, set ? 255 : 0);
    Put(strip, x, 8, set ? 255 : 0, set ? 255 : 0, set ? 255 : 0);
  }
}

}  // namespace

wxBitmap DrawActivityStrip() {
  wxImage strip(kIcon * kIcons, kIcon);  // black
  if (!strip.IsOk()) return wxBitmap();
  strip.SetRGB(wxRect(0, 0, kIcon * kIcons, kIcon), 0, 0, 0);
  for (int i = 0; i < kIcons; ++i) DrawIcon(strip, i);
  return wxBitmap(strip, 24);
}
