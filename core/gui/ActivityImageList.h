// The document's two activity image lists on the toolkit: 16 x 16 images,
// the plain list (built-in strip masked by black, tinted copies without mask)
// and the masked list (built-in strip masked by pure blue, each tinted copy
// masked by its own colour). The main frame installs one on the document.
#pragma once

#include <wx/image.h>
#include <wx/imaglist.h>

#include <vector>

#include "core/records/ActivityImages.h"

//
// Drawing the built-in strip loads the pictograms' fonts, which takes a
// noticeable part of the start: while the fonts are installed the strip is
// drawn when the lists are first used, so the program starts without it.
// (Without them it is drawn at once, so the missing font is traced where it
// always was.)
class CActivityImageList : public IActivityImageList {
 public:
  CActivityImageList();

  int AddBuiltinStrip() override;
  int AddTintedImage(int image, COLORREF color) override;
  int GetImageCount() const override;

  wxImageList& GetList() {
    DrawPendingStrip();
    return m_imlActivities;
  }
  wxImageList& GetMaskedList() {
    DrawPendingStrip();
    return m_imlActivitiesMasked;
  }
  // The pixels of image i as added (before any mask); invalid when none.
  wxImage GetImage(int index) const;
  // Whether the built-in strip still waits to be drawn.
  bool IsStripPending() const { return m_stripPending; }

 private:
  void DrawPendingStrip() const;
  void AddStrip() const;

  // Filled on first use: the members change under const readers.
  mutable wxImageList m_imlActivities;
  mutable wxImageList m_imlActivitiesMasked;
  mutable std::vector<wxImage> m_images;
  mutable bool m_stripPending = false;
};

// The image with its pure blue pixels, RGB(0, 0, 255), in the colour.
wxImage TintActivityImage(const wxImage& image, COLORREF color);
