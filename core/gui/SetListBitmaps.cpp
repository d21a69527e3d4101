// The set lists' header pictures: one small picture per column of the
// exercise, interval and lap lists, 18 x 15 each, on the transparent colour.
#include <wx/dcmemory.h>

#include <vector>

#include "core/text/Colors.h"
#include "core/gui/DrawnBitmaps.h"
#include "core/gui/GdiCompat.h"

namespace {

// DrawSetHeaderStrip turns a list's id into an ordered row of Picture values, clears a 24-bit
// bitmap to the transparent colour and has DrawPicture paint each value into its own cell, kW
// pixels wide. Only x moves from cell to cell; the y values are absolute because the strip is a
// single row. Pen and Fill change the one shared dc and their settings carry over to the next
// picture, so each case must set whatever pen and brush it uses.
constexpr int kW = kSetHeaderImageWidth;
constexpr int kH = kSetHeaderImageHeight;

const wxColour kInk(40, 40, 40);
const wxColour kSteel(110, 110, 120);
const wxColour kBlue(40, 100, 200);
const wxColour kRed(210, 40, 40);
const wxColour kGreen(40, 150, 60);
const wxColour kPaper(255, 255, 230);

enum Picture { kDumbbell, kStack, kRepeat, kWeight, kClock, kNote, kRunner, kStopwatch, kPause,
               kFlag, kSum, kHeart };

void Pen(wxDC& dc, const wxColour& colour, int width = 1) { dc.SetPen(wxPen(colour, width)); }
void Fill(wxDC& dc, const wxColour& colour) { dc.SetBrush(wxBrush(colour)); }

// No clip is set, so a shape reaching past x + 17 would paint over the next picture.
void DrawPicture(wxDC& dc, int x, Picture picture) {
  switch (picture) {
    case kDumbbell:
      Pen(dc, kInk);
      Fill(dc, kSteel);
      dc.DrawRectangle(x + 1, 4, 3, 7);
      dc.DrawRectangle(x + 14, 4, 3, 7);
      dc.DrawRectangle(x + 4, 6, 10, 3);
      break;
    case kStack:  // three sets: three bars
      Pen(dc, kInk);
      Fill(dc, kBlue);
      // The bars start at rows 2, 6 and 10 and are 3 high, which leaves one clear row between
      // them.
      for (int i = 0; i < 3; ++i) dc.DrawRectangle(x + 3, 2 + i * 4, 12, 3);
      break;
    case kRepeat:  // repetitions: a circular arrow
      dc.SetBrush(*wxTRANSPARENT_BRUSH);
      Pen(dc, kGreen, 2);
      // wxDC runs an arc counter-clockwise from the first point to the second about the third, so
      // these are the top right and bottom left quarters of a circle of radius 5. Swapping the end
      // points would draw the other three quarters instead.
      dc.DrawArc(x + 14, 8, x + 9, 3, x + 9, 8);
      dc.DrawArc(x + 4, 8, x + 9, 13, x + 9, 8);
      break;
    case kWeight: {  // a weight with a handle
      Pen(dc, kInk);
      Fill(dc, kSteel);
      const wxPoint body[] = {{x + 4, 5}, {x + 14, 5}, {x + 16, 13}, {x + 2, 13}};
      dc.DrawPolygon(4, body);
      // The handle overlaps the top of the body, and a filled ellipse would cover it.
      dc.SetBrush(*wxTRANSPARENT_BRUSH);
      dc.DrawEllipse(x + 6, 1, 6, 6);
      break;
    }
    case kClock:
    case kStopwatch:
      Pen(dc, kInk);
      Fill(dc, *wxWHITE);
      dc.DrawEllipse(x + 3, 2, 12, 12);
      if (picture == kStopwatch) dc.DrawRectangle(x + 8, 0, 3, 2);
      dc.DrawLine(x + 9, 8, x + 9, 4);
      dc.DrawLine(x + 9, 8, x + 12, 8);
      break;
    case kNote:
      Pen(dc, kInk);
      Fill(dc, kPaper);
      dc.DrawRectangle(x + 4, 1, 10, 13);
      Pen(dc, kBlue);
      for (int y = 4; y <= 10; y += 3) dc.DrawLine(x + 6, y, x + 12, y);
      break;
    case kRunner:  // an interval: a zig-zag of effort and rest
      Pen(dc, kRed, 2);
      dc.DrawLine(x + 1, 12, x + 5, 3);
      dc.DrawLine(x + 5, 3, x + 9, 12);
      dc.DrawLine(x + 9, 12, x + 13, 3);
      dc.DrawLine(x + 13, 3, x + 17, 12);
      break;
    case kPause:  // recovery: two bars
      Pen(dc, kInk);
      Fill(dc, kGreen);
      dc.DrawRectangle(x + 5, 3, 3, 10);
      dc.DrawRectangle(x + 10, 3, 3, 10);
      break;
    case kFlag:
      Pen(dc, kInk, 1);
      dc.DrawLine(x + 4, 1, x + 4, 14);
      Fill(dc, kRed);
      {
        const wxPoint flag[] = {{x + 5, 2}, {x + 15, 5}, {x + 5, 8}};
        dc.DrawPolygon(3, flag);
      }
      break;
    case kSum: {  // the total: a sum sign
      Pen(dc, kInk, 2);
      const wxPoint sigma[] = {{x + 14, 2}, {x + 4, 2}, {x + 9, 7}, {x + 4, 12}, {x + 14, 12}};
      dc.DrawLines(5, sigma);
      break;
    }
    case kHeart: {
      Pen(dc, wxColour(130, 0, 0));
      Fill(dc, kRed);
      dc.DrawEllipse(x + 3, 2, 7, 7);
      dc.DrawEllipse(x + 8, 2, 7, 7);
      const wxPoint tip[] = {{x + 3, 6}, {x + 15, 6}, {x + 9, 13}};
      // An outlined triangle would draw a dark line across both discs at row 6.
      dc.SetPen(*wxTRANSPARENT_PEN);
      dc.DrawPolygon(3, tip);
      break;
    }
  }
}

}  // namespace

wxBitmap DrawSetHeaderStrip(int id) {
  std::vector<Picture> pictures;
  switch (id) {
    // A picture's position here is its cell in the strip, so the order must follow the list's
    // columns.
    case IDB_EXERCISE_HEADER: pictures = {kDumbbell, kStack, kRepeat, kWeight, kClock, kNote}; break;
    case IDB_INTERVAL_HEADER: pictures = {kRunner, kStack, kStopwatch, kPause, kNote}; break;
    case IDB_LAP_HEADER: pictures = {kFlag, kStopwatch, kSum, kHeart, kNote}; break;
    default: return wxBitmap();
  }
  wxBitmap strip(kW * static_cast<int>(pictures.size()), kH, 24);
  wxMemoryDC dc(strip);
  dc.SetBackground(wxBrush(ToWxColour(kTransparentColor)));
  dc.Clear();
  // The fourth picture, i = 3, starts at x = 54.
  for (std::size_t i = 0; i < pictures.size(); ++i) DrawPicture(dc, static_cast<int>(i) * kW, pictures[i]);
  // The bitmap must leave the dc before the caller can use it elsewhere.
  dc.SelectObject(wxNullBitmap);
  return strip;
}
