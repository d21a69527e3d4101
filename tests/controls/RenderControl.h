// A painted control drawn through its Draw(wxDC&) onto a 24-bit bitmap, and
// the pixels read back, for tests that probe what the control paints.
#pragma once

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include "core/text/Colors.h"

// A colour no control paints, so that untouched pixels show.
inline const wxColour kUnpainted(1, 2, 3);

template <typename Control>
wxImage Render(Control& control, wxSize size) {
  wxBitmap bitmap(size.x, size.y, 24);
  {
    wxMemoryDC dc(bitmap);
    dc.SetBackground(wxBrush(kUnpainted));
    dc.Clear();
    control.Draw(dc);
  }
  return bitmap.ConvertToImage();
}

// Drawn at the control's client size.
template <typename Control>
wxImage Render(Control& control) {
  return Render(control, control.GetClientSize());
}

inline COLORREF Pixel(const wxImage& image, int x, int y) {
  return RGB(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}
