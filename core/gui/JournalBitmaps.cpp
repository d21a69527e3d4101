// The day journal's drawn strips: the expand/collapse glyphs and the images
// of the meal, workout and health trees' detail lines, on the transparent
// colour.
#include <wx/dcmemory.h>

#include "core/text/Colors.h"
#include "core/gui/DrawnBitmaps.h"
#include "core/gui/GdiCompat.h"

namespace {

// Paints rows of small icons into 24-bit bitmaps, with shape calls in place of stored image data.
// Each detail strip starts as an ordered list of pictures: DrawStrip gets a background-filled
// bitmap from BlankStrip, then has DrawPicture paint one cell after another from left to right. A
// picture's place in its list is therefore its image number. The expand/collapse strip uses the
// same blank start but draws its two cells itself, at its own cell size. Nothing is kept between
// calls except the constant colours.
constexpr int kImage = 16;

// A colour used in a picture must differ from kTransparentColor, or its pixels could not be told
// from the background.
const wxColour kInk(40, 40, 40);
const wxColour kBlue(40, 100, 200);
const wxColour kRed(210, 40, 40);
const wxColour kGreen(40, 150, 60);
const wxColour kOrange(240, 140, 30);
const wxColour kYellow(250, 210, 50);
const wxColour kPaper(255, 255, 230);
const wxColour kGrey(150, 150, 150);
const wxColour kBrown(140, 90, 40);
const wxColour kPurple(130, 60, 170);

wxBitmap BlankStrip(int width, int height) {
  wxBitmap bitmap(width, height, 24);
  wxMemoryDC dc(bitmap);
  // Clear fills with the background brush, so the brush has to be set first.
  dc.SetBackground(wxBrush(ToWxColour(kTransparentColor)));
  dc.Clear();
  return bitmap;
}

// The pen and brush stay selected in the DC after the call, so they serve every following shape
// until something replaces them.
void Shape(wxDC& dc, const wxColour& fill, const wxColour& outline = kInk) {
  dc.SetPen(wxPen(outline, 1));
  dc.SetBrush(wxBrush(fill));
}

// The pictures the three strips share, each within 16 x 16 at x.
enum Picture {
  // The values only select a case in DrawPicture and are not image numbers: kFlask is image 5 in
  // the meal strip but image 6 in the health strip.
  kNone, kFlame, kNote, kField, kDrop, kFlask, kStar, kBasket, kClock, kFat, kBolt, kFlag, kPin,
  kRepeat, kDumbbell, kHeart, kMap, kShoe, kSun, kScale, kPulse, kBars, kTape,
};

// x is the cell's left edge. The offsets are literal pixels, so changing kImage would move the
// cells apart or together without scaling the pictures. Pen and brush carry over from the previous
// picture, so each case must set what it uses before drawing; later shapes cover earlier ones.
void DrawPicture(wxDC& dc, int x, Picture picture) {
  switch (picture) {
    case kNone:
      break;
    case kFlame: {
      Shape(dc, kOrange, kRed);
      const wxPoint flame[] = {{x + 8, 1}, {x + 13, 8}, {x + 12, 13}, {x + 8, 15}, {x + 4, 13}, {x + 3, 8}};
      dc.DrawPolygon(6, flame);
      Shape(dc, kYellow, kYellow);
      dc.DrawEllipse(x + 6, 9, 4, 5);
      break;
    }
    case kNote:
      Shape(dc, kPaper);
      dc.DrawRectangle(x + 3, 1, 10, 14);
      dc.SetPen(wxPen(kBlue));
      // Three lines, at y = 4, 7 and 10.
      for (int y = 4; y <= 11; y += 3) dc.DrawLine(x + 5, y, x + 11, y);
      break;
    case kField:
      Shape(dc, *wxWHITE);
      dc.DrawRectangle(x + 1, 4, 14, 8);
      dc.SetPen(wxPen(kInk));
      dc.DrawLine(x + 4, 6, x + 4, 10);
      break;
    case kDrop: {
      Shape(dc, wxColour(120, 180, 250), kBlue);
      const wxPoint drop[] = {{x + 8, 1}, {x + 12, 8}, {x + 8, 14}, {x + 4, 8}};
      dc.DrawPolygon(4, drop);
      dc.DrawEllipse(x + 4, 6, 9, 9);
      break;
    }
    case kFlask: {
      Shape(dc, kGreen);
      const wxPoint flask[] = {{x + 6, 1}, {x + 10, 1}, {x + 10, 6}, {x + 14, 14}, {x + 2, 14}, {x + 6, 6}};
      dc.DrawPolygon(6, flask);
      break;
    }
    case kStar: {
      Shape(dc, kYellow, kBrown);
      // Outer tips and inner corners alternate; DrawPolygon joins the last point back to the
      // first.
      const wxPoint star[] = {{x + 8, 1},  {x + 10, 6}, {x + 15, 6}, {x + 11, 9}, {x + 13, 14},
                              {x + 8, 11}, {x + 3, 14}, {x + 5, 9},  {x + 1, 6},  {x + 6, 6}};
      dc.DrawPolygon(10, star);
      break;
    }
    case kBasket: {
      Shape(dc, wxColour(200, 150, 70), kBrown);
      const wxPoint body[] = {{x + 1, 7}, {x + 14, 7}, {x + 12, 14}, {x + 3, 14}};
      dc.DrawPolygon(4, body);
      // The arc runs counter-clockwise from the right end to the left, so over the top as a
      // handle. With the body's brush still set, its sector would be filled.
      dc.SetBrush(*wxTRANSPARENT_BRUSH);
      dc.DrawArc(x + 12, 7, x + 3, 7, x + 8, 7);
      break;
    }
    case kClock:
      Shape(dc, *wxWHITE);
      dc.DrawEllipse(x + 1, 1, 14, 14);
      dc.DrawLine(x + 8, 8, x + 8, 3);
      dc.DrawLine(x + 8, 8, x + 12, 8);
      break;
    case kFat:
      Shape(dc, kYellow, kBrown);
      dc.DrawRoundedRectangle(x + 2, 4, 12, 9, 3);
      break;
    case kBolt: {
      Shape(dc, kYellow, kOrange);
      const wxPoint bolt[] = {{x + 9, 1}, {x + 3, 9}, {x + 8, 9}, {x + 6, 15}, {x + 13, 6}, {x + 8, 6}};
      dc.DrawPolygon(6, bolt);
      break;
    }
    case kFlag:
      dc.SetPen(wxPen(kInk));
      dc.DrawLine(x + 3, 1, x + 3, 15);
      Shape(dc, kGreen);
      dc.DrawRectangle(x + 4, 2, 9, 6);
      break;
    case kPin:
      Shape(dc, kRed);
      dc.DrawEllipse(x + 4, 1, 8, 8);
      dc.DrawLine(x + 8, 9, x + 8, 15);
      break;
    case kRepeat:
      dc.SetBrush(*wxTRANSPARENT_BRUSH);
      dc.SetPen(wxPen(kBlue, 2));
      dc.DrawEllipse(x + 2, 2, 12, 12);
      Shape(dc, kBlue, kBlue);
      dc.DrawRectangle(x + 11, 1, 4, 4);
      break;
    case kDumbbell:
      Shape(dc, kGrey);
      dc.DrawRectangle(x + 1, 4, 3, 8);
      dc.DrawRectangle(x + 12, 4, 3, 8);
      dc.DrawRectangle(x + 4, 7, 8, 2);
      break;
    case kHeart: {
      Shape(dc, kRed, wxColour(130, 0, 0));
      dc.DrawEllipse(x + 1, 2, 8, 8);
      dc.DrawEllipse(x + 7, 2, 8, 8);
      const wxPoint tip[] = {{x + 2, 8}, {x + 14, 8}, {x + 8, 15}};
      // With the outline pen kept, the triangle's top edge at y = 8 would cut across both lobes.
      dc.SetPen(*wxTRANSPARENT_PEN);
      dc.DrawPolygon(3, tip);
      break;
    }
    case kMap:
      Shape(dc, wxColour(200, 235, 200), kGreen);
      dc.DrawRectangle(x + 1, 2, 14, 12);
      dc.SetPen(wxPen(kRed, 2));
      dc.DrawLine(x + 3, 11, x + 7, 6);
      dc.DrawLine(x + 7, 6, x + 13, 8);
      break;
    case kShoe:
      Shape(dc, kBlue);
      dc.DrawRoundedRectangle(x + 1, 8, 14, 6, 2);
      dc.DrawRectangle(x + 2, 4, 6, 5);
      break;
    case kSun:
      Shape(dc, kYellow, kOrange);
      dc.DrawEllipse(x + 3, 3, 10, 10);
      break;
    case kScale:
      Shape(dc, *wxWHITE);
      dc.DrawRoundedRectangle(x + 1, 3, 14, 12, 2);
      dc.SetPen(wxPen(kRed));
      dc.DrawLine(x + 8, 9, x + 11, 5);
      break;
    case kPulse:
      dc.SetPen(wxPen(kRed, 2));
      dc.DrawLine(x + 1, 9, x + 5, 9);
      dc.DrawLine(x + 5, 9, x + 7, 3);
      dc.DrawLine(x + 7, 3, x + 9, 13);
      dc.DrawLine(x + 9, 13, x + 11, 9);
      dc.DrawLine(x + 11, 9, x + 15, 9);
      break;
    case kBars:
      Shape(dc, kPurple);
      // Top plus height is 15 for each bar (8 + 7, 4 + 11, 10 + 5), which keeps them on one
      // baseline.
      dc.DrawRectangle(x + 2, 8, 3, 7);
      dc.DrawRectangle(x + 7, 4, 3, 11);
      dc.DrawRectangle(x + 12, 10, 3, 5);
      break;
    case kTape:
      Shape(dc, kYellow, kBrown);
      dc.DrawRectangle(x + 1, 5, 14, 6);
      dc.SetPen(wxPen(kInk));
      for (int t = 3; t < 15; t += 3) dc.DrawLine(x + t, 5, x + t, 8);
      break;
  }
}

// The list must not be empty, as a bitmap of zero width is not valid. Eight pictures give 128 x 16
// pixels.
wxBitmap DrawStrip(std::initializer_list<Picture> pictures) {
  wxBitmap bitmap = BlankStrip(kImage * static_cast<int>(pictures.size()), kImage);
  wxMemoryDC dc(bitmap);
  int x = 0;
  for (Picture picture : pictures) {
    DrawPicture(dc, x, picture);
    // The step is taken for kNone too, so an empty cell still holds its number.
    x += kImage;
  }
  // Releases the finished bitmap from the DC before it is handed on, since a bitmap can be
  // selected into only one DC at a time.
  dc.SelectObject(wxNullBitmap);
  return bitmap;
}

}  // namespace

// Image 0 is the plus, image 1 the minus. The box covers pixels 1 to 9 of its cell, so
// kTreeGlyphSize must be at least 10 for it to fit.
wxBitmap DrawTreeGlyphStrip() {
  wxBitmap bitmap = BlankStrip(kTreeGlyphSize * 2, kTreeGlyphSize);
  wxMemoryDC dc(bitmap);
  for (int glyph = 0; glyph < 2; ++glyph) {
    const int x = glyph * kTreeGlyphSize;
    dc.SetPen(wxPen(kGrey));
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.DrawRectangle(x + 1, 1, 9, 9);
    dc.SetPen(wxPen(kInk));
    // DrawLine leaves out its end point, so this covers x + 3 to x + 7, centred on the box's
    // middle at x + 5.
    dc.DrawLine(x + 3, 5, x + 8, 5);
    if (glyph == 0) dc.DrawLine(x + 5, 3, x + 5, 8);  // collapsed: a plus
  }
  dc.SelectObject(wxNullBitmap);
  return bitmap;
}

wxBitmap DrawMealTreeStrip() {
  // 0 none, 1 energy, 2 notes, 3 custom fields, 4 water, 5 nutrient, 6 points,
  // 7 custom food; the food groups follow from the food-group strip.
  return DrawStrip({kNone, kFlame, kNote, kField, kDrop, kFlask, kStar, kBasket});
}

// The kNone at 12 keeps the map at 13; removing it would shift the last three images down by one.
wxBitmap DrawWorkoutTreeStrip() {
  // 1 energy, 2 notes, 3 custom fields, 4 duration, 5 fat, 6 effort, 7 course,
  // 8 location, 9 intervals, 10 exercises, 11 heart rate, 13 GPS course,
  // 14 gear, 15 weather.
  return DrawStrip({kNone, kFlame, kNote, kField, kClock, kFat, kBolt, kFlag, kPin, kRepeat,
                    kDumbbell, kHeart, kNone, kMap, kShoe, kSun});
}

// Images 0, 1, 8 and 9 are blank cells that hold the numbering in place.
wxBitmap DrawHealthTreeStrip() {
  // 2 notes, 3 custom fields, 4 weight, 5 fat, 6 markers, 7 vital signs,
  // 10 OwnIndex, 11 measurements.
  return DrawStrip({kNone, kNone, kNote, kField, kScale, kFat, kFlask, kPulse, kNone, kNone, kBars,
                    kTape});
}
