/*
 * Draws a wizard picture into a new 24-bit bitmap and returns it. The link's id gives a 48 by 48
 * unit with waves; other ids give the same wrist unit, on which only the name differs.
 */
#include "devices/gui/HrmMonitorPicture.h"

#include <wx/dcmemory.h>

#include "platform/gui/WxText.h"

wxBitmap DrawHrmPicture(int id, const std::string& name) {
  const bool link = id == kHrmConnectPicture;
  const int w = link ? 48 : kHrmPictureWidth, h = link ? 48 : kHrmPictureHeight;
  wxBitmap bmp(w, h, 24);
  wxMemoryDC dc(bmp);
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  if (link) {
    // Waves leaving a small unit.
    dc.SetBrush(wxBrush(wxColour(40, 40, 48)));
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.DrawRoundedRectangle(4, 16, 18, 18, 4);
    dc.SetPen(wxPen(wxColour(200, 30, 40), 2));
    // The arcs share the centre (22, 25), the middle of the unit's right edge, and open to the
    // right. Radius 8 gives a box at (14, 17) of 16 by 16.
    for (int r : {8, 14, 20}) dc.DrawEllipticArc(22 - r, 25 - r, 2 * r, 2 * r, -40, 40);
    // The bitmap is taken out of the DC before it is returned, so that the drawing is complete and
    // the bitmap is free for use elsewhere.
    dc.SelectObject(wxNullBitmap);
    return bmp;
  }
  // The strap, the case and the display.
  const wxColour strap(60, 60, 68), body(28, 28, 34), screen(190, 205, 180);
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(strap));
  dc.DrawRoundedRectangle(w / 2 - 22, 2, 44, h - 4, 8);
  dc.SetBrush(wxBrush(body));
  dc.DrawEllipse(w / 2 - 48, h / 2 - 44, 96, 88);
  dc.SetBrush(wxBrush(screen));
  dc.DrawRoundedRectangle(w / 2 - 32, h / 2 - 22, 64, 38, 4);
  dc.SetBrush(wxBrush(wxColour(200, 30, 40)));
  dc.DrawCircle(w / 2 + 40, h / 2 - 30, 5);
  // The model's name on the display ("Polar " left out).
  std::string label = name.rfind("Polar ", 0) == 0 ? name.substr(6) : name;
  dc.SetFont(wxFont(wxFontInfo(10).Bold().Family(wxFONTFAMILY_SWISS)));
  dc.SetTextForeground(wxColour(20, 30, 20));
  wxSize ext = dc.GetTextExtent(ToWx(label));
  dc.DrawText(ToWx(label), w / 2 - ext.x / 2, h / 2 - 4 - ext.y / 2);
  dc.SelectObject(wxNullBitmap);
  return bmp;
}
