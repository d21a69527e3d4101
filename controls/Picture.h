// Pictures (PNG, JPEG, GIF, BMP) loaded from the program's "IMAGE" resources
// or from files, and drawn into a rectangle of any device context. A
// picture's own size is its size in pixels (in device pixels of the screen;
// a printer scales it by its resolution).
#pragma once

#include <wx/bitmap.h>
#include <wx/gdicmn.h>
#include <wx/image.h>

#include <memory>
#include <string>

class wxDC;
class wxInputStream;

class CPicture {
 public:
  explicit CPicture(wxImage image) : m_image(std::move(image)) {}

  const wxImage& GetImage() const { return m_image; }
  wxSize GetSize() const { return m_image.GetSize(); }

  // The picture as a bitmap of the given size, kept for the next paint of
  // the same size.
  const wxBitmap& GetBitmap(wxSize size) const;

 private:
  wxImage m_image;
  mutable wxBitmap m_cached;
};

// The holder of a picture: empty when there is none.
using PicturePtr = std::unique_ptr<CPicture>;

// Loads the "IMAGE" resource id into picture (the picture held before is
// released first). False when the resource does not exist or is no picture.
bool LoadPictureFromResource(PicturePtr& picture, int id);
// Loads the picture file at path (UTF-8) into picture, releasing the one
// held before. False when the file cannot be read or holds no picture; the
// picture is then empty.
bool LoadPictureFromFile(PicturePtr& picture, const std::string& path);
// The shared step: loads from a stream (any format the image handlers read).
bool LoadPictureFromStream(PicturePtr& picture, wxInputStream& stream);

// The picture's own size on dc: its pixels on the screen and on bitmaps,
// scaled by the resolution on a printer.
wxSize GetPictureSize(wxDC& dc, const CPicture& picture);
// Draws the picture scaled into rect; an all-zero rect means the picture's
// own size at (0, 0). Nothing when picture is null.
void DrawPicture(wxDC& dc, const wxRect& rect, const CPicture* picture);
