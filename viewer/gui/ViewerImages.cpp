/*
 * Draws the viewer's pictures into 24-bit bitmaps through a memory DC, so no image files are
 * needed. An icon bundle is the same sign drawn afresh at three sizes, its colour chosen by the
 * id; a toolbar image is a small line drawing chosen by the command id. Both kinds deselect the
 * bitmap from the DC before handing it out.
 */
#include "viewer/gui/ViewerImages.h"

#include <wx/dcmemory.h>

#include "viewer/gui/ViewerIds.h"

namespace viewer {

namespace {

// A heart-rate trace over a coloured square, the program's sign.
wxBitmap DrawIcon(int size, const wxColour& back) {
  // No mask or alpha is set, so the corners outside the rounded square stay white.
  wxBitmap bitmap(size, size, 24);
  wxMemoryDC dc(bitmap);
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  dc.SetBrush(wxBrush(back));
  dc.SetPen(wxPen(back.ChangeLightness(70)));
  dc.DrawRoundedRectangle(0, 0, size, size, size / 6.0);
  dc.SetPen(wxPen(*wxWHITE, std::max(1, size / 12)));
  // The points scale with the size. At 32 the middle is 16 and the trace runs (4,16), (12,16),
  // (14,6), (16,26), (18,16), (28,16).
  const int m = size / 2;
  const wxPoint trace[] = {{size / 8, m},          {size * 3 / 8, m},     {size * 7 / 16, m - size / 3},
                           {size / 2, m + size / 3}, {size * 9 / 16, m},    {size * 7 / 8, m}};
  dc.DrawLines(6, trace);
  // A bitmap still selected into a DC must not be used elsewhere, so it is released before the
  // return.
  dc.SelectObject(wxNullBitmap);
  return bitmap;
}

}  // namespace

wxIconBundle MakeViewerIcons(int id) {
  // Any id other than 141 and 129 gets the blue of the program icon.
  const wxColour back = id == 141 ? wxColour(0x20, 0x80, 0x30)
                        : id == 129 ? wxColour(0xC0, 0x30, 0x30)
                                    : wxColour(0x30, 0x50, 0xA0);
  wxIconBundle bundle;
  for (int size : {16, 32, 48}) {
    wxIcon icon;
    icon.CopyFromBitmap(DrawIcon(size, back));
    bundle.AddIcon(icon);
  }
  return bundle;
}

wxBitmap MakeToolBarImage(int commandId) {
  wxBitmap bitmap(16, 16, 24);
  wxMemoryDC dc(bitmap);
  dc.SetBackground(wxBrush(wxColour(0xF0, 0xF0, 0xF0)));
  dc.Clear();
  dc.SetPen(wxPen(wxColour(0x30, 0x30, 0x30)));
  dc.SetBrush(*wxTRANSPARENT_BRUSH);
  switch (commandId) {
    case ID_FILE_OPEN:  // a folder
      dc.SetBrush(wxBrush(wxColour(0xE8, 0xC0, 0x50)));
      dc.DrawRectangle(1, 4, 14, 10);
      dc.DrawRectangle(1, 2, 6, 3);
      break;
    case ID_FILE_PRINT:  // a printer
      dc.DrawRectangle(4, 1, 8, 5);
      dc.SetBrush(wxBrush(wxColour(0xA0, 0xA0, 0xA0)));
      dc.DrawRectangle(1, 6, 14, 6);
      dc.SetBrush(*wxWHITE_BRUSH);
      dc.DrawRectangle(4, 10, 8, 5);
      break;
    case ID_FILE_SEND_MAIL:  // an envelope
      dc.SetBrush(*wxWHITE_BRUSH);
      dc.DrawRectangle(1, 3, 14, 10);
      dc.DrawLine(1, 3, 8, 9);
      dc.DrawLine(8, 9, 15, 3);
      break;
    case ID_EXPORT_CSV:  // a sheet with rows
      dc.SetBrush(*wxWHITE_BRUSH);
      dc.DrawRectangle(2, 1, 12, 14);
      for (int y = 4; y < 14; y += 3) dc.DrawLine(4, y, 12, y);
      break;
    case ID_ZOOM_IN:
    case ID_ZOOM_OUT:  // a magnifier with + or -
      dc.DrawCircle(6, 6, 5);
      dc.DrawLine(10, 10, 15, 15);
      dc.DrawLine(4, 6, 9, 6);
      // Both zoom images share the circle, handle and minus; the upright stroke makes the plus.
      if (commandId == ID_ZOOM_IN) dc.DrawLine(6, 4, 6, 9);
      break;
    case ID_SHOW_LAPS:  // a stopwatch
      dc.DrawCircle(8, 9, 6);
      dc.DrawLine(8, 9, 8, 5);
      dc.DrawLine(7, 1, 10, 1);
      break;
    case ID_SNAPSHOT:  // a selected range of a curve
      dc.SetBrush(wxBrush(wxColour(0xB0, 0xC8, 0xF0)));
      dc.SetPen(*wxTRANSPARENT_PEN);
      dc.DrawRectangle(5, 1, 6, 14);
      dc.SetPen(wxPen(wxColour(0xC0, 0, 0)));
      dc.DrawLine(0, 12, 5, 6);
      dc.DrawLine(5, 6, 10, 9);
      dc.DrawLine(10, 9, 16, 3);
      break;
    case ID_TIME_IN_ZONES:  // bars of the zones
      for (int i = 0; i < 4; ++i) {
        dc.SetBrush(wxBrush(wxColour(0x40 + i * 0x30, 0x40, 0xC0 - i * 0x20)));
        // The bars grow by 3 pixels and all end at y 14: the first is at x 1 from y 11, the last
        // at x 13 from y 2.
        dc.DrawRectangle(1 + i * 4, 14 - (i + 1) * 3, 3, (i + 1) * 3);
      }
      break;
    // A command without a drawing gets the plain grey square.
    default:
      break;
  }
  dc.SelectObject(wxNullBitmap);
  return bitmap;
}

}  // namespace viewer
