// The document's two activity image lists on the toolkit: 16 x 16 images,
// the plain list (built-in strip masked by black, tinted copies without mask)
// and the masked list (built-in strip masked by pure blue, each tinted copy
// masked by its own colour). The main frame installs one on the document.
#pragma once

#include <wx/image.h>
#include <wx/imaglist.h>

#include <vector>

#include "core/ActivityImages.h"

class CActivityImageList : public IActivityImageList {
 public:
  CActivityImageList();

  int AddBuiltinStrip() override;
  int AddTintedImage(int image, COLORREF color) override;
  int GetImageCount() const override;

  wxImageList& GetList() { return m_imlActivities; }
  wxImageList& GetMaskedList() { return m_imlActivitiesMasked; }
  // The pixels of image i as added (before any mask); invalid when none.
  wxImage GetImage(int index) const;

 private:
  wxImageList m_imlActivities;
  wxImageList m_imlActivitiesMasked;
  std::vector<wxImage> m_images;
};

// The image with its pure blue pixels, RGB(0, 0, 255), in the colour.
wxImage TintActivityImage(const wxImage& image, COLORREF color);
