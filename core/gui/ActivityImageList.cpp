/*
 * Fills a plain image list, a masked image list and a vector of unmasked pixels in the same order,
 * so that one index serves all three. The built-in strip may be left pending; whatever needs real
 * images draws it first, while the image count just adds the number it will bring.
 */
#include "core/gui/ActivityImageList.h"

#include <wx/bitmap.h>

#include "core/gui/ActivityStrip.h"
#include "core/gui/DrawnBitmaps.h"

namespace {

constexpr int kSize = 16;

// A COLORREF keeps red in its lowest byte: 0x00FF8000 is red 0, green 128, blue 255.
wxColour FromColorRef(COLORREF c) {
  return wxColour(static_cast<unsigned char>(c & 0xFF), static_cast<unsigned char>((c >> 8) & 0xFF),
                  static_cast<unsigned char>((c >> 16) & 0xFF));
}

}  // namespace

wxImage TintActivityImage(const wxImage& image, COLORREF color) {
  wxImage tinted = image.Copy();
  const wxColour c = FromColorRef(color);
  tinted.Replace(0, 0, 255, c.Red(), c.Green(), c.Blue());
  return tinted;
}

CActivityImageList::CActivityImageList()
    : m_imlActivities(kSize, kSize, false, 0), m_imlActivitiesMasked(kSize, kSize, true, 0) {}

int CActivityImageList::AddBuiltinStrip() {
  // The flag can stand for one strip only, so one that is already waiting is drawn before another
  // is added.
  DrawPendingStrip();
  if (!AreActivityFontsInstalled()) {
    AddStrip();
    return GetImageCount();
  }
  m_stripPending = true;
  return GetImageCount();
}

void CActivityImageList::DrawPendingStrip() const {
  if (!m_stripPending) return;
  // Cleared before drawing, so a strip that cannot be drawn is not tried again on each access.
  m_stripPending = false;
  AddStrip();
}

void CActivityImageList::AddStrip() const {
  const wxBitmap strip = DrawBitmapResource(IDB_ACTIVITIES);
  if (!strip.IsOk()) return;
  const wxImage pixels = strip.ConvertToImage();
  for (int x = 0; x + kSize <= pixels.GetWidth(); x += kSize)
    m_images.push_back(pixels.GetSubImage(wxRect(x, 0, kSize, kSize)));
  m_imlActivities.Add(strip, *wxBLACK);
  m_imlActivitiesMasked.Add(strip, wxColour(0, 0, 255));
}

int CActivityImageList::AddTintedImage(int image, COLORREF color) {
  // The built-in images must be in place first: the source is looked up among them, and the new
  // index has to follow theirs.
  DrawPendingStrip();
  if (image < 0 || static_cast<std::size_t>(image) >= m_images.size()) return -1;
  const wxImage tinted = TintActivityImage(m_images[static_cast<std::size_t>(image)], color);
  const wxBitmap bitmap(tinted, 24);
  const int index = m_imlActivities.Add(bitmap);
  if (index < 0) return -1;
  m_imlActivitiesMasked.Add(bitmap, FromColorRef(color));
  m_images.push_back(tinted);
  return index;
}

// A strip still to be drawn counts with its images.
int CActivityImageList::GetImageCount() const {
  return m_imlActivities.GetImageCount() + (m_stripPending ? kBuiltinActivityImages : 0);
}

wxImage CActivityImageList::GetImage(int index) const {
  DrawPendingStrip();
  if (index < 0 || static_cast<std::size_t>(index) >= m_images.size()) return wxImage();
  return m_images[static_cast<std::size_t>(index)];
}
