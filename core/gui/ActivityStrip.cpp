// Bitmap 144: the 31 built-in activity icons, 16 x 16 each, side by side.
// Each is a pictogram of an icon font (third_party/activity-pictograms),
// drawn as a black figure on pure blue: the plain list masks black, so the
// figure shows the ground beneath a blue tile; the masked list masks pure
// blue, so only the figure shows; a tinted copy puts the activity's own
// colour where the blue was. Without the font a numbered badge stands in.
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/font.h>
#include <wx/fontenum.h>
#include <wx/image.h>

#include <algorithm>
#include <set>
#include <string>

#include "core/records/ActivityImages.h"
#include "core/system/TraceLog.h"
#include "core/gui/ActivityStrip.h"
#include "core/gui/DrawnBitmaps.h"
#include "third_party/activity-pictograms/ActivityPictograms.h"

namespace {

constexpr int kIcon = 16;
constexpr int kIcons = 31;
static_assert(std::size(kActivityPictograms) == kIcons);
static_assert(kIcons == kBuiltinActivityImages);

// The glyphs are drawn this large, then scaled down to the icon.
constexpr int kGlyphCanvas = 192;
constexpr int kGlyphPixels = 120;

bool g_fontsHiddenForTest = false;

bool IsFaceInstalled(const char* face) {
  if (g_fontsHiddenForTest) return false;
  return wxFontEnumerator::IsValidFacename(face);
}

const char* PackageOfFace(const std::string& face) {
  return face == kSymbolaFace ? kSymbolaPackage : kMaterialIconsPackage;
}

// The placeholder: on a black ground a pure blue badge with the activity
// number marked in white dots, 16 x 16.
wxImage DrawBadge(int index) {
  wxImage image(kIcon, kIcon);
  image.SetRGB(wxRect(0, 0, kIcon, kIcon), 0, 0, 0);
  // A badge with cut corners, 14 x 14 inside a one-pixel black rim.
  for (int y = 1; y < kIcon - 1; ++y)
    for (int x = 1; x < kIcon - 1; ++x) {
      const int dx = x < 8 ? 8 - x : x - 7;
      const int dy = y < 8 ? 8 - y : y - 7;
      if (dx + dy <= 12) image.SetRGB(x, y, 0, 0, 255);
    }
  // The number's five bits as white dots on one row; bit 0 on the left.
  for (int bit = 0; bit < 5; ++bit) {
    const unsigned char v = ((index >> bit) & 1) ? 255 : 0;
    const int x = 3 + bit * 2;
    image.SetRGB(x, 7, v, v, v);
    image.SetRGB(x, 8, v, v, v);
  }
  return image;
}

// The glyph's ink, white on black, scaled to fill a square of `size` less
// a margin and centred; invalid when the font draws nothing for it.
wxImage DrawGlyphCoverage(const SActivityPictogram& pictogram, int size) {
  wxBitmap canvas(kGlyphCanvas, kGlyphCanvas, 24);
  {
    wxMemoryDC dc(canvas);
    dc.SetBackground(*wxBLACK_BRUSH);
    dc.Clear();
    dc.SetFont(wxFont(wxFontInfo(wxSize(0, kGlyphPixels)).FaceName(pictogram.face)));
    dc.SetTextForeground(*wxWHITE);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    const wxString text(wxUniChar(static_cast<wxUint32>(pictogram.code)));
    const wxSize extent = dc.GetTextExtent(text);
    dc.DrawText(text, (kGlyphCanvas - extent.x) / 2, (kGlyphCanvas - extent.y) / 2);
  }
  const wxImage drawn = canvas.ConvertToImage();
  int left = kGlyphCanvas, top = kGlyphCanvas, right = -1, bottom = -1;
  for (int y = 0; y < kGlyphCanvas; ++y)
    for (int x = 0; x < kGlyphCanvas; ++x)
      if (drawn.GetRed(x, y) > 0) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  if (right < 0) return wxImage();
  // The ink's bounding box made square about its centre.
  const int side = std::max(right - left, bottom - top) + 1;
  wxImage square(side, side);
  square.SetRGB(wxRect(0, 0, side, side), 0, 0, 0);
  square.Paste(drawn.GetSubImage(wxRect(left, top, right - left + 1, bottom - top + 1)),
               (side - (right - left + 1)) / 2, (side - (bottom - top + 1)) / 2);
  const int margin = std::max(1, size / 16);
  const int inner = size - 2 * margin;
  wxImage coverage(size, size);
  coverage.SetRGB(wxRect(0, 0, size, size), 0, 0, 0);
  coverage.Paste(square.Scale(inner, inner, wxIMAGE_QUALITY_BOX_AVERAGE), margin, margin);
  return coverage;
}

}  // namespace

wxImage DrawActivityPictogram(int activity, int size, std::set<std::string>* missingFaces) {
  if (activity < 0 || activity >= kIcons || size <= 0) return wxImage();
  const SActivityPictogram& pictogram = kActivityPictograms[activity];
  wxImage coverage;
  if (IsFaceInstalled(pictogram.face)) coverage = DrawGlyphCoverage(pictogram, size);
  if (!coverage.IsOk()) {
    if (missingFaces) missingFaces->insert(pictogram.face);
    wxImage badge = DrawBadge(activity);
    if (size != kIcon) badge.Rescale(size, size, wxIMAGE_QUALITY_NEAREST);
    return badge;
  }
  // Pixels at least half covered by the glyph are the figure: the icon
  // keeps to black and pure blue, the colours its two lists mask.
  wxImage icon(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      icon.SetRGB(x, y, 0, 0, coverage.GetRed(x, y) >= 128 ? 0 : 255);
  return icon;
}

wxBitmap DrawActivityStrip() {
  wxImage strip(kIcon * kIcons, kIcon);
  if (!strip.IsOk()) return wxBitmap();
  std::set<std::string> missing;
  for (int i = 0; i < kIcons; ++i) strip.Paste(DrawActivityPictogram(i, kIcon, &missing), i * kIcon, 0);
  for (const std::string& face : missing)
    g_traceLog.Trace("Activity icons: the font \"%s\" (package %s) is missing; numbered badges "
                     "stand in for its pictograms\r\n",
                     face.c_str(), PackageOfFace(face));
  return wxBitmap(strip, 24);
}

bool AreActivityFontsInstalled() {
  for (const SActivityPictogram& pictogram : kActivityPictograms)
    if (!IsFaceInstalled(pictogram.face)) return false;
  return true;
}

void HideActivityFontsForTest(bool hidden) { g_fontsHiddenForTest = hidden; }
