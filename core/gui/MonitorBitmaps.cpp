// The heart-rate monitor pages' drawn bitmaps: the exercise-set list's two
// pictures on the mask colour RGB(0, 128, 128).
#include <wx/dcmemory.h>

#include "core/gui/DrawnBitmaps.h"

wxBitmap DrawExerciseSetStrip() {
  constexpr int kImage = 16;
  wxBitmap strip(kImage * 2, kImage, 24);
  wxMemoryDC dc(strip);
  dc.SetBackground(wxBrush(wxColour(0, 128, 128)));
  dc.Clear();
  // 0 interval training: work periods as bars with low recoveries between.
  dc.SetPen(wxPen(wxColour(120, 20, 20), 1));
  dc.SetBrush(wxBrush(wxColour(220, 50, 40)));
  for (int i = 0; i < 3; ++i) dc.DrawRectangle(1 + i * 5, 3, 4, 11);
  dc.SetBrush(wxBrush(wxColour(250, 200, 60)));
  dc.SetPen(wxPen(wxColour(160, 110, 0), 1));
  for (int i = 0; i < 2; ++i) dc.DrawRectangle(5 + i * 5, 10, 1, 4);
  // 1 continuous training: one steady band.
  dc.SetPen(wxPen(wxColour(0, 80, 20), 1));
  dc.SetBrush(wxBrush(wxColour(40, 170, 70)));
  dc.DrawRectangle(kImage + 1, 6, 14, 8);
  dc.SelectObject(wxNullBitmap);
  return strip;
}
