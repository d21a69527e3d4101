// The ribbon's, the navigator's and the other windows' icons: simple
// pictures built from a few shapes, drawn at 32 x 32 on the transparent colour.
#include "core/gui/ProgramIcons.h"

#include <wx/brush.h>
#include <wx/pen.h>

#include <cmath>
#include <initializer_list>
#include <vector>

namespace {

// --- Shapes ------------------------------------------------------------------------

const wxColour kInk(40, 40, 40);
const wxColour kWhite(255, 255, 255);
const wxColour kGreen(40, 160, 60);
const wxColour kDarkGreen(0, 100, 0);
const wxColour kBlue(40, 100, 200);
const wxColour kDarkBlue(20, 50, 120);
const wxColour kRed(210, 40, 40);
const wxColour kDarkRed(130, 0, 0);
const wxColour kOrange(240, 140, 30);
const wxColour kYellow(250, 210, 50);
const wxColour kGrey(150, 150, 150);
const wxColour kDarkGrey(90, 90, 90);
const wxColour kPurple(130, 60, 170);
const wxColour kBrown(140, 90, 40);

void Box(wxDC& dc, int x, int y, int w, int h, const wxColour& fill, const wxColour& outline) {
  dc.SetBrush(wxBrush(fill));
  dc.SetPen(wxPen(outline, 1));
  dc.DrawRectangle(x, y, w, h);
}

void Round(wxDC& dc, int x, int y, int w, int h, int r, const wxColour& fill,
           const wxColour& outline) {
  dc.SetBrush(wxBrush(fill));
  dc.SetPen(wxPen(outline, 1));
  dc.DrawRoundedRectangle(x, y, w, h, r);
}

void Ellipse(wxDC& dc, int x, int y, int w, int h, const wxColour& fill, const wxColour& outline) {
  dc.SetBrush(wxBrush(fill));
  dc.SetPen(wxPen(outline, 1));
  dc.DrawEllipse(x, y, w, h);
}

void Poly(wxDC& dc, std::initializer_list<wxPoint> points, const wxColour& fill,
          const wxColour& outline) {
  std::vector<wxPoint> v(points);
  dc.SetBrush(wxBrush(fill));
  dc.SetPen(wxPen(outline, 1));
  dc.DrawPolygon(static_cast<int>(v.size()), v.data());
}

void Lines(wxDC& dc, std::initializer_list<wxPoint> points, const wxColour& colour, int width = 2) {
  std::vector<wxPoint> v(points);
  dc.SetPen(wxPen(colour, width));
  dc.DrawLines(static_cast<int>(v.size()), v.data());
}

// A sheet of paper with a folded corner.
void Page(wxDC& dc, int x, int y, int w, int h, const wxColour& fill = kWhite) {
  Poly(dc, {{x, y}, {x + w - 6, y}, {x + w, y + 6}, {x + w, y + h}, {x, y + h}}, fill, kDarkGrey);
  Poly(dc, {{x + w - 6, y}, {x + w - 6, y + 6}, {x + w, y + 6}}, wxColour(220, 220, 220), kDarkGrey);
}

void TextLines(wxDC& dc, int x, int y, int w, int count, const wxColour& colour) {
  for (int i = 0; i < count; ++i) Box(dc, x, y + i * 4, w, 2, colour, colour);
}

// A thick arrow pointing down (dir 1) or up (dir -1), its shaft centred on cx.
void VArrow(wxDC& dc, int cx, int top, int bottom, int dir, const wxColour& fill,
            const wxColour& outline) {
  if (dir > 0)
    Poly(dc, {{cx - 3, top}, {cx + 3, top}, {cx + 3, bottom - 7}, {cx + 7, bottom - 7},
              {cx, bottom}, {cx - 7, bottom - 7}, {cx - 3, bottom - 7}},
         fill, outline);
  else
    Poly(dc, {{cx - 3, bottom}, {cx + 3, bottom}, {cx + 3, top + 7}, {cx + 7, top + 7},
              {cx, top}, {cx - 7, top + 7}, {cx - 3, top + 7}},
         fill, outline);
}

// A thick arrow pointing right (dir 1) or left (dir -1), its shaft centred on cy.
void HArrow(wxDC& dc, int cy, int left, int right, int dir, const wxColour& fill,
            const wxColour& outline) {
  if (dir > 0)
    Poly(dc, {{left, cy - 3}, {right - 7, cy - 3}, {right - 7, cy - 7}, {right, cy},
              {right - 7, cy + 7}, {right - 7, cy + 3}, {left, cy + 3}},
         fill, outline);
  else
    Poly(dc, {{right, cy - 3}, {left + 7, cy - 3}, {left + 7, cy - 7}, {left, cy},
              {left + 7, cy + 7}, {left + 7, cy + 3}, {right, cy + 3}},
         fill, outline);
}

void Heart(wxDC& dc, int x, int y, int size, const wxColour& fill) {
  const int r = size / 2;
  dc.SetBrush(wxBrush(fill));
  dc.SetPen(wxPen(fill, 1));
  dc.DrawEllipse(x, y, r + 1, r + 1);
  dc.DrawEllipse(x + r - 1, y, r + 1, r + 1);
  Poly(dc, {{x, y + r / 2 + 1}, {x + size, y + r / 2 + 1}, {x + size / 2, y + size}}, fill, fill);
}

// A sports watch: the devices of the download and upload commands.
void Watch(wxDC& dc, int x, int y, const wxColour& face) {
  Box(dc, x + 4, y, 8, 22, kDarkGrey, kInk);
  Round(dc, x, y + 5, 16, 12, 3, face, kInk);
  Box(dc, x + 3, y + 8, 10, 6, wxColour(200, 230, 200), kInk);
}

// A handheld with a screen.
void Handheld(wxDC& dc, int x, int y, int w, int h, const wxColour& body, const wxColour& screen) {
  Round(dc, x, y, w, h, 3, body, kInk);
  Box(dc, x + 2, y + 3, w - 4, h * 5 / 9, screen, kInk);
}

void Disk(wxDC& dc, const wxColour& body) {
  Poly(dc, {{3, 3}, {25, 3}, {29, 7}, {29, 29}, {3, 29}}, body, kInk);
  Box(dc, 8, 3, 14, 9, wxColour(220, 220, 220), kInk);
  Box(dc, 17, 5, 3, 5, kDarkGrey, kDarkGrey);
  Box(dc, 7, 17, 18, 12, kWhite, kInk);
}

void Calendar(wxDC& dc, const wxColour& band) {
  Box(dc, 3, 5, 26, 24, kWhite, kInk);
  Box(dc, 3, 5, 26, 7, band, kInk);
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 4; ++col) Box(dc, 6 + col * 6, 14 + row * 5, 4, 3, kGrey, kGrey);
  Box(dc, 8, 2, 3, 6, kDarkGrey, kInk);
  Box(dc, 21, 2, 3, 6, kDarkGrey, kInk);
}

void Book(wxDC& dc, const wxColour& cover) {
  Box(dc, 6, 3, 22, 26, cover, kInk);
  Box(dc, 6, 3, 4, 26, cover.ChangeLightness(70), kInk);
  Box(dc, 13, 8, 11, 6, kWhite, kInk);
}

void Gauge(wxDC& dc, const wxColour& rim) {
  Ellipse(dc, 2, 4, 28, 28, rim, kInk);
  Ellipse(dc, 6, 8, 20, 20, kWhite, kInk);
  Box(dc, 3, 22, 26, 9, rim, rim);
  Lines(dc, {{16, 19}, {23, 11}}, kRed, 3);
  Ellipse(dc, 13, 16, 6, 6, kInk, kInk);
}

void Person(wxDC& dc, int x, const wxColour& shirt) {
  Ellipse(dc, x + 7, 3, 12, 12, wxColour(240, 200, 160), kBrown);
  Poly(dc, {{x + 2, 29}, {x + 4, 19}, {x + 9, 16}, {x + 17, 16}, {x + 22, 19}, {x + 24, 29}}, shirt,
       kInk);
}

void Gear(wxDC& dc, int cx, int cy, int r, const wxColour& fill) {
  dc.SetBrush(wxBrush(fill));
  dc.SetPen(wxPen(kInk, 1));
  for (int i = 0; i < 8; ++i) {
    const double a = i * M_PI / 4;
    const int tx = cx + static_cast<int>(std::lround((r + 2) * std::cos(a)));
    const int ty = cy + static_cast<int>(std::lround((r + 2) * std::sin(a)));
    dc.DrawRectangle(tx - 3, ty - 3, 6, 6);
  }
  Ellipse(dc, cx - r, cy - r, 2 * r, 2 * r, fill, kInk);
  Ellipse(dc, cx - r / 3, cy - r / 3, 2 * (r / 3) + 1, 2 * (r / 3) + 1, kWhite, kInk);
}

// --- The icons ---------------------------------------------------------------------

void DrawIcon(int id, wxDC& dc) {
  switch (id) {
    case 112:  // calculators
      Round(dc, 5, 2, 22, 28, 3, kDarkGrey, kInk);
      Box(dc, 8, 5, 16, 7, wxColour(200, 230, 200), kInk);
      for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
          Box(dc, 8 + col * 6, 15 + row * 5, 4, 3, col == 2 ? kOrange : kWhite, kWhite);
      break;
    case 162:  // workout: a dumbbell
      Box(dc, 8, 14, 16, 4, kDarkGrey, kInk);
      Box(dc, 3, 7, 6, 18, kBlue, kDarkBlue);
      Box(dc, 23, 7, 6, 18, kBlue, kDarkBlue);
      Box(dc, 1, 11, 3, 10, kBlue, kDarkBlue);
      Box(dc, 28, 11, 3, 10, kBlue, kDarkBlue);
      break;
    case 163:  // health record: a red cross on a white card
      Round(dc, 3, 3, 26, 26, 4, kWhite, kDarkRed);
      Box(dc, 13, 7, 6, 18, kRed, kRed);
      Box(dc, 7, 13, 18, 6, kRed, kRed);
      break;
    case 218:  // previous day: an arrow to the left
      HArrow(dc, 16, 4, 28, -1, kBlue, kDarkBlue);
      break;
    case 219:  // next day: an arrow to the right
      HArrow(dc, 16, 4, 28, 1, kBlue, kDarkBlue);
      break;
    case 220:  // today: a calendar leaf with today's mark
      Calendar(dc, kRed);
      Ellipse(dc, 11, 15, 10, 10, kOrange, kBrown);
      break;
    case 164:  // my profile
      Person(dc, 3, kBlue);
      break;
    case 232:  // charts: bars
      Box(dc, 3, 3, 26, 26, kWhite, kDarkGrey);
      Box(dc, 7, 17, 5, 10, kBlue, kDarkBlue);
      Box(dc, 14, 9, 5, 18, kGreen, kDarkGreen);
      Box(dc, 21, 13, 5, 14, kOrange, kBrown);
      break;
    case 233:  // graphs: a line
      Box(dc, 3, 3, 26, 26, kWhite, kDarkGrey);
      Lines(dc, {{6, 24}, {12, 14}, {18, 19}, {26, 7}}, kRed, 3);
      break;
    case 243:  // training zones: a heart over zone bands
      Box(dc, 2, 22, 28, 3, kGreen, kGreen);
      Box(dc, 2, 25, 28, 3, kYellow, kYellow);
      Box(dc, 2, 28, 28, 3, kRed, kRed);
      Heart(dc, 6, 2, 20, kRed);
      break;
    case 351:  // meal: plate and fork
      Ellipse(dc, 6, 6, 22, 22, kWhite, kDarkGrey);
      Ellipse(dc, 11, 11, 12, 12, wxColour(240, 240, 220), kGrey);
      Box(dc, 2, 4, 2, 24, kDarkGrey, kDarkGrey);
      Box(dc, 1, 4, 4, 8, kDarkGrey, kDarkGrey);
      break;
    case 353:  // clear the meal's items: an eraser
      Poly(dc, {{4, 20}, {16, 8}, {28, 20}, {20, 28}, {12, 28}}, wxColour(240, 150, 170), kDarkRed);
      Poly(dc, {{4, 20}, {10, 14}, {18, 22}, {12, 28}}, kWhite, kDarkRed);
      break;
    case 355:  // help
      Ellipse(dc, 2, 2, 28, 28, kBlue, kDarkBlue);
      Lines(dc, {{11, 12}, {12, 8}, {16, 6}, {20, 8}, {21, 12}, {16, 16}, {16, 21}}, kWhite, 3);
      Box(dc, 15, 23, 3, 3, kWhite, kWhite);
      break;
    case 360:  // a total above the plan's maximum: a red arrow up (shown at 8 x 8)
      Poly(dc, {{16, 1}, {31, 18}, {22, 18}, {22, 31}, {10, 31}, {10, 18}, {1, 18}}, kRed,
           kDarkRed);
      break;
    case 361:  // a total below the plan's minimum: a blue arrow down (shown at 8 x 8)
      Poly(dc, {{16, 31}, {31, 14}, {22, 14}, {22, 1}, {10, 1}, {10, 14}, {1, 14}}, kBlue,
           kDarkBlue);
      break;
    case 367:  // a menu's drop arrow, wide enough to stay one when drawn at 7 x 4
      Poly(dc, {{2, 6}, {30, 6}, {16, 26}}, kInk, kInk);
      break;
    case 412:  // the summary's layouts: two panes side by side over a wide one
      Box(dc, 2, 4, 13, 11, wxColour(196, 218, 250), kDarkBlue);
      Box(dc, 17, 4, 13, 11, wxColour(196, 218, 250), kDarkBlue);
      Box(dc, 2, 17, 28, 11, wxColour(196, 218, 250), kDarkBlue);
      Lines(dc, {{3, 6}, {14, 6}}, kBlue, 2);
      Lines(dc, {{18, 6}, {29, 6}}, kBlue, 2);
      Lines(dc, {{3, 19}, {29, 19}}, kBlue, 2);
      break;
    case 371:  // reports, small
      Page(dc, 6, 2, 20, 28);
      TextLines(dc, 9, 9, 14, 5, kBlue);
      break;
    case 372:  // reports, large: two sheets
      Page(dc, 10, 2, 19, 24, wxColour(230, 236, 250));
      Page(dc, 3, 7, 19, 23);
      TextLines(dc, 6, 13, 13, 4, kGreen);
      break;
    case 373:  // details shown: a minus in a box
      Box(dc, 3, 3, 26, 26, kWhite, kDarkGrey);
      Box(dc, 8, 14, 16, 4, kBlue, kDarkBlue);
      break;
    case 377:  // diet plan: a pie of three shares
      Ellipse(dc, 3, 3, 26, 26, wxColour(0, 153, 255), kDarkBlue);
      Poly(dc, {{16, 16}, {16, 3}, {28, 11}, {29, 17}}, wxColour(51, 204, 153), kDarkGreen);
      Poly(dc, {{16, 16}, {29, 17}, {26, 25}, {19, 29}}, wxColour(204, 51, 51), kDarkRed);
      break;
    case 378:  // nutrients: an apple
      Ellipse(dc, 4, 8, 24, 22, kRed, kDarkRed);
      Box(dc, 15, 3, 2, 7, kBrown, kBrown);
      Poly(dc, {{17, 6}, {25, 2}, {23, 7}}, kGreen, kDarkGreen);
      break;
    case 379:  // daily energy: a flame
      Poly(dc, {{16, 2}, {25, 14}, {27, 22}, {22, 29}, {10, 29}, {5, 22}, {8, 13}, {12, 17}},
           kOrange, kBrown);
      Poly(dc, {{16, 13}, {21, 21}, {19, 28}, {13, 28}, {11, 21}}, kYellow, kYellow);
      break;
    case 380:  // plan: calendar with a tick
      Calendar(dc, kGreen);
      Lines(dc, {{9, 20}, {14, 25}, {25, 13}}, kDarkGreen, 3);
      break;
    case 396:  // start-up image: a landscape
      Box(dc, 2, 5, 28, 22, wxColour(150, 200, 250), kInk);
      Poly(dc, {{3, 26}, {12, 13}, {19, 22}, {23, 17}, {29, 26}}, kGreen, kDarkGreen);
      Ellipse(dc, 20, 7, 6, 6, kYellow, kOrange);
      break;
    case 398:  // checking the database: a drum of records with a tick
      Box(dc, 4, 8, 20, 18, kBlue, kBlue);
      Ellipse(dc, 4, 20, 20, 9, kBlue, kDarkBlue);
      Box(dc, 5, 8, 18, 17, kBlue, kBlue);
      Lines(dc, {{4, 8}, {4, 24}}, kDarkBlue, 1);
      Lines(dc, {{23, 8}, {23, 24}}, kDarkBlue, 1);
      Ellipse(dc, 4, 4, 20, 9, wxColour(140, 180, 240), kDarkBlue);
      Lines(dc, {{14, 21}, {19, 27}, {30, 12}}, kWhite, 6);
      Lines(dc, {{14, 21}, {19, 27}, {30, 12}}, kGreen, 3);
      break;
    case 410:  // meal schedule: a clock
      Ellipse(dc, 2, 2, 28, 28, kWhite, kDarkBlue);
      Lines(dc, {{16, 7}, {16, 16}, {22, 20}}, kInk, 2);
      Box(dc, 15, 3, 2, 3, kDarkBlue, kDarkBlue);
      Box(dc, 15, 26, 2, 3, kDarkBlue, kDarkBlue);
      Box(dc, 3, 15, 3, 2, kDarkBlue, kDarkBlue);
      Box(dc, 26, 15, 3, 2, kDarkBlue, kDarkBlue);
      break;
    case 452:  // nutrition facts: a label with bold rules
      Page(dc, 6, 2, 20, 28);
      Box(dc, 9, 6, 14, 3, kInk, kInk);
      TextLines(dc, 9, 12, 14, 3, kDarkGrey);
      Box(dc, 9, 21, 14, 2, kInk, kInk);
      TextLines(dc, 9, 25, 14, 1, kDarkGrey);
      break;
    case 614:  // food search: a magnifier over a leaf
      Poly(dc, {{3, 24}, {10, 14}, {17, 17}, {10, 27}}, kGreen, kDarkGreen);
      Lines(dc, {{20, 20}, {29, 29}}, kBrown, 4);
      Ellipse(dc, 8, 3, 16, 16, wxColour(200, 230, 255), kInk);
      break;
    case 620:  // favourite foods: a star
      Poly(dc, {{16, 2}, {20, 12}, {30, 12}, {22, 19}, {25, 29}, {16, 23}, {7, 29}, {10, 19}, {2, 12},
                {12, 12}},
           kYellow, kOrange);
      break;
    case 415:  // add
      Page(dc, 3, 2, 20, 26);
      Box(dc, 18, 14, 5, 16, kGreen, kDarkGreen);
      Box(dc, 13, 19, 16, 5, kGreen, kDarkGreen);
      break;
    case 416:  // paste: clipboard
      Round(dc, 4, 4, 22, 26, 2, kBrown, kInk);
      Box(dc, 10, 2, 10, 5, kGrey, kInk);
      Page(dc, 12, 11, 16, 19);
      break;
    case 417:  // copy: two sheets
      Page(dc, 3, 2, 16, 20);
      Page(dc, 13, 10, 16, 20);
      TextLines(dc, 16, 17, 10, 3, kBlue);
      break;
    case 418:  // cut: scissors
      Lines(dc, {{8, 2}, {22, 22}}, kDarkGrey, 3);
      Lines(dc, {{24, 2}, {10, 22}}, kDarkGrey, 3);
      Ellipse(dc, 3, 20, 10, 10, kWhite, kRed);
      Ellipse(dc, 19, 20, 10, 10, kWhite, kRed);
      break;
    case 419:  // print: printer
      Page(dc, 8, 2, 16, 10);
      Round(dc, 2, 11, 28, 13, 2, kGrey, kInk);
      Box(dc, 8, 20, 16, 10, kWhite, kInk);
      Box(dc, 24, 14, 3, 2, kGreen, kGreen);
      break;
    case 420:  // find: magnifier
      Lines(dc, {{18, 18}, {28, 28}}, kBrown, 5);
      Ellipse(dc, 3, 3, 18, 18, wxColour(200, 230, 255), kInk);
      break;
    case 421:  // export: arrow out of a box
      Box(dc, 2, 10, 18, 19, wxColour(240, 220, 160), kBrown);
      HArrow(dc, 12, 10, 30, 1, kGreen, kDarkGreen);
      break;
    case 422:  // backup: disk, arrow in
      Disk(dc, kBlue);
      VArrow(dc, 16, 14, 29, 1, kGreen, kDarkGreen);
      break;
    case 423:  // restore: disk, arrow out
      Disk(dc, kPurple);
      VArrow(dc, 16, 14, 29, -1, kOrange, kBrown);
      break;
    case 424:  // purge: waste bin
      Box(dc, 5, 5, 22, 4, kGrey, kInk);
      Box(dc, 13, 2, 6, 4, kGrey, kInk);
      Poly(dc, {{7, 9}, {25, 9}, {23, 30}, {9, 30}}, wxColour(200, 200, 200), kInk);
      Lines(dc, {{12, 13}, {12, 27}}, kDarkGrey, 1);
      Lines(dc, {{16, 13}, {16, 27}}, kDarkGrey, 1);
      Lines(dc, {{20, 13}, {20, 27}}, kDarkGrey, 1);
      break;
    case 425:  // phone
      Handheld(dc, 9, 1, 14, 30, kInk, wxColour(120, 180, 240));
      Ellipse(dc, 14, 25, 4, 4, kGrey, kGrey);
      break;
    case 426:  // diet results: falling line over a scale
      Box(dc, 3, 3, 26, 26, kWhite, kDarkGrey);
      Lines(dc, {{6, 7}, {13, 13}, {19, 12}, {26, 24}}, kGreen, 3);
      break;
    case 427:  // goals: a target
      Ellipse(dc, 2, 2, 28, 28, kRed, kDarkRed);
      Ellipse(dc, 7, 7, 18, 18, kWhite, kDarkRed);
      Ellipse(dc, 12, 12, 8, 8, kRed, kDarkRed);
      break;
    case 428:  // food organizer: a basket
      Ellipse(dc, 5, 6, 8, 8, kRed, kDarkRed);
      Ellipse(dc, 12, 4, 8, 9, kGreen, kDarkGreen);
      Ellipse(dc, 19, 6, 8, 8, kOrange, kBrown);
      Poly(dc, {{2, 12}, {30, 12}, {26, 29}, {6, 29}}, wxColour(200, 150, 80), kBrown);
      break;
    case 429:  // polar download: watch, arrow down
      Watch(dc, 2, 5, kRed);
      VArrow(dc, 24, 3, 29, 1, kGreen, kDarkGreen);
      break;
    case 431:  // upload: watch, arrow up
      Watch(dc, 2, 5, kRed);
      VArrow(dc, 24, 3, 29, -1, kOrange, kBrown);
      break;
    case 432:  // convert: two arrows in a circle
      HArrow(dc, 10, 4, 28, 1, kBlue, kDarkBlue);
      HArrow(dc, 22, 4, 28, -1, kGreen, kDarkGreen);
      break;
    case 433:  // import heart-rate files
      Page(dc, 2, 2, 20, 27);
      Heart(dc, 5, 9, 13, kRed);
      HArrow(dc, 24, 14, 31, -1, kBlue, kDarkBlue);
      break;
    case 434:  // file locations: a folder
      Poly(dc, {{2, 8}, {12, 8}, {15, 11}, {30, 11}, {30, 28}, {2, 28}}, kYellow, kBrown);
      Box(dc, 2, 14, 28, 14, wxColour(250, 225, 110), kBrown);
      break;
    case 435:  // connection settings: a plug
      Box(dc, 8, 10, 16, 12, kDarkGrey, kInk);
      Box(dc, 11, 3, 3, 8, kGrey, kInk);
      Box(dc, 18, 3, 3, 8, kGrey, kInk);
      Lines(dc, {{16, 22}, {16, 30}}, kInk, 3);
      break;
    case 436:  // garmin download: a GPS unit
      Handheld(dc, 3, 2, 16, 28, kDarkBlue, wxColour(180, 220, 180));
      VArrow(dc, 25, 3, 29, 1, kGreen, kDarkGreen);
      break;
    case 437:  // activity organizer: a list with marks
      Box(dc, 3, 2, 26, 28, kWhite, kInk);
      for (int i = 0; i < 4; ++i) {
        Ellipse(dc, 6, 5 + i * 6, 5, 5, i % 2 ? kBlue : kGreen, kInk);
        Box(dc, 13, 7 + i * 6, 13, 2, kDarkGrey, kDarkGrey);
      }
      break;
    case 438:  // personal best: a trophy
      Poly(dc, {{7, 3}, {25, 3}, {22, 16}, {10, 16}}, kYellow, kBrown);
      Box(dc, 14, 16, 4, 7, kYellow, kBrown);
      Box(dc, 9, 23, 14, 6, kBrown, kInk);
      break;
    case 439:  // markers: a flag
      Box(dc, 5, 2, 3, 28, kDarkGrey, kInk);
      Poly(dc, {{8, 3}, {28, 8}, {8, 15}}, kRed, kDarkRed);
      break;
    case 441:  // select profile: person with an arrow
      Person(dc, 0, kGreen);
      HArrow(dc, 24, 16, 31, 1, kOrange, kBrown);
      break;
    case 442:  // energy calculation: a bolt
      Poly(dc, {{18, 1}, {6, 18}, {15, 18}, {11, 31}, {26, 12}, {17, 12}}, kYellow, kOrange);
      break;
    case 443:  // show all messages: a speech bubble
      Round(dc, 2, 3, 28, 19, 5, kWhite, kBlue);
      Poly(dc, {{8, 21}, {14, 21}, {6, 29}}, kWhite, kBlue);
      Box(dc, 15, 7, 3, 3, kBlue, kBlue);
      Box(dc, 15, 11, 3, 8, kBlue, kBlue);
      break;
    case 446:  // android: a robot head
      Poly(dc, {{4, 18}, {7, 9}, {16, 6}, {25, 9}, {28, 18}}, kGreen, kDarkGreen);
      Box(dc, 4, 19, 24, 11, kGreen, kDarkGreen);
      Ellipse(dc, 10, 11, 4, 4, kWhite, kWhite);
      Ellipse(dc, 19, 11, 4, 4, kWhite, kWhite);
      Lines(dc, {{9, 8}, {6, 3}}, kDarkGreen, 2);
      Lines(dc, {{23, 8}, {26, 3}}, kDarkGreen, 2);
      break;
    case 465:  // import XML files
      Page(dc, 3, 2, 24, 28, wxColour(255, 250, 230));
      Lines(dc, {{13, 10}, {8, 16}, {13, 22}}, kOrange, 3);
      Lines(dc, {{18, 10}, {23, 16}, {18, 22}}, kOrange, 3);
      break;
    case 466:  // blackberry: a keypad device
      Handheld(dc, 7, 1, 18, 30, kInk, wxColour(140, 170, 220));
      for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 3; ++col)
          Box(dc, 10 + col * 5, 21 + row * 4, 3, 2, kWhite, kWhite);
      break;
    case 814:  // import TCX files: a sheet with a track
      Page(dc, 3, 2, 24, 28, wxColour(235, 245, 255));
      Lines(dc, {{7, 26}, {11, 17}, {17, 21}, {22, 9}}, kBlue, 2);
      Ellipse(dc, 20, 6, 5, 5, kRed, kDarkRed);
      break;
    case 2120:  // summary, large
      Gauge(dc, kBlue);
      break;
    case 2130:  // summary, small
      Gauge(dc, kGreen);
      break;
    case 2124:  // journal, large
      Book(dc, kBrown);
      break;
    case 2127:  // journal, small
      Book(dc, kDarkBlue);
      break;
    case 2147:  // calendar, large
      Calendar(dc, kRed);
      break;
    case 2129:  // calendar, small
      Calendar(dc, kBlue);
      Box(dc, 17, 19, 5, 4, kRed, kDarkRed);
      break;
    case 2134:  // custom field: a tag
      Poly(dc, {{3, 12}, {12, 3}, {29, 3}, {29, 20}, {20, 29}, {3, 29}}, wxColour(200, 230, 255), kDarkBlue);
      Ellipse(dc, 21, 7, 5, 5, kWhite, kDarkBlue);
      break;
    case 2136:  // details hidden: a plus in a box
      Box(dc, 3, 3, 26, 26, kWhite, kDarkGrey);
      Box(dc, 8, 14, 16, 4, kBlue, kDarkBlue);
      Box(dc, 14, 8, 4, 16, kBlue, kDarkBlue);
      break;
    case 1673:  // superset, no rest between sets: two circular arrows
      dc.SetBrush(*wxTRANSPARENT_BRUSH);
      dc.SetPen(wxPen(kBlue, 3));
      dc.DrawArc(27, 14, 5, 14, 16, 14);
      Poly(dc, {{1, 12}, {10, 12}, {5, 19}}, kBlue, kDarkBlue);
      dc.SetPen(wxPen(kGreen, 3));
      dc.DrawArc(5, 18, 27, 18, 16, 18);
      Poly(dc, {{22, 20}, {31, 20}, {27, 13}}, kGreen, kDarkGreen);
      break;
    case 2137:  // gear row: a single cog
      Gear(dc, 16, 16, 11, kGrey);
      break;
    case 2139:  // gears
      Gear(dc, 12, 12, 8, kGrey);
      Gear(dc, 23, 23, 6, kOrange);
      break;
    case 2197:  // theme: a painter's palette
      Ellipse(dc, 2, 4, 28, 24, wxColour(230, 200, 150), kBrown);
      Ellipse(dc, 7, 8, 5, 5, kRed, kRed);
      Ellipse(dc, 14, 7, 5, 5, kBlue, kBlue);
      Ellipse(dc, 21, 10, 5, 5, kGreen, kGreen);
      Ellipse(dc, 7, 16, 5, 5, kYellow, kYellow);
      Ellipse(dc, 17, 18, 6, 6, kWhite, kBrown);
      break;
    case 2198:  // passwords: a padlock
      dc.SetBrush(*wxTRANSPARENT_BRUSH);
      dc.SetPen(wxPen(kDarkGrey, 3));
      dc.DrawEllipse(9, 3, 14, 18);
      Box(dc, 5, 13, 22, 17, kYellow, kBrown);
      Box(dc, 15, 18, 3, 7, kInk, kInk);
      break;
    case 251:  // a ticked check box
    case 252:  // an empty check box
      Box(dc, 4, 4, 24, 24, kWhite, kDarkGrey);
      if (id == 251) Lines(dc, {{9, 16}, {14, 22}, {23, 10}}, kInk, 4);
      break;
    case 403:  // strength activity: a barbell
      Box(dc, 2, 14, 28, 4, kDarkGrey, kInk);
      Box(dc, 5, 6, 5, 20, kDarkRed, kInk);
      Box(dc, 22, 6, 5, 20, kDarkRed, kInk);
      Box(dc, 10, 9, 3, 14, kRed, kInk);
      Box(dc, 19, 9, 3, 14, kRed, kInk);
      break;
    case 123:  // chart colour: a palette
      Ellipse(dc, 3, 5, 26, 22, kYellow, kBrown);
      Ellipse(dc, 8, 9, 5, 5, kRed, kDarkRed);
      Ellipse(dc, 15, 8, 5, 5, kBlue, kDarkBlue);
      Ellipse(dc, 21, 13, 5, 5, kGreen, kDarkGreen);
      Ellipse(dc, 9, 17, 6, 6, kWhite, kBrown);
      break;
    case 139:  // update: a circular arrow
      dc.SetPen(wxPen(kDarkGreen, 3));
      dc.SetBrush(*wxTRANSPARENT_BRUSH);
      dc.DrawArc(26, 16, 16, 6, 16, 16);
      Poly(dc, {{22, 14}, {30, 14}, {26, 20}}, kGreen, kDarkGreen);
      break;
    case 177:  // new value: a page with a plus
      Page(dc, 4, 3, 18, 24);
      Box(dc, 19, 16, 10, 4, kGreen, kDarkGreen);
      Box(dc, 22, 13, 4, 10, kGreen, kDarkGreen);
      break;
    case 179:  // move up
      VArrow(dc, 16, 4, 28, -1, kBlue, kDarkBlue);
      break;
    case 180:  // move down
      VArrow(dc, 16, 4, 28, 1, kBlue, kDarkBlue);
      break;
    case 237:  // outcome not known yet: a grey flag
      Lines(dc, {{8, 4}, {8, 29}}, kDarkGrey, 2);
      Poly(dc, {{9, 5}, {26, 10}, {9, 16}}, kGrey, kDarkGrey);
      break;
    case 238:  // goal met: a green check
      Ellipse(dc, 2, 2, 28, 28, kGreen, kDarkGreen);
      Lines(dc, {{8, 16}, {14, 22}, {24, 9}}, kWhite, 4);
      break;
    case 239:  // goal not met yet: an orange clock
      Ellipse(dc, 2, 2, 28, 28, kOrange, kBrown);
      Lines(dc, {{16, 7}, {16, 16}, {23, 20}}, kInk, 3);
      break;
    case 2199:  // handheld organizer with a stylus
      Handheld(dc, 5, 2, 18, 28, kGrey, wxColour(190, 215, 170));
      Lines(dc, {{27, 4}, {27, 28}}, kInk, 2);
      break;
    case 181:  // edit a course or place: a map pin with a pencil
      Poly(dc, {{12, 28}, {4, 14}, {5, 7}, {12, 2}, {19, 7}, {20, 14}}, kRed, kDarkRed);
      Ellipse(dc, 9, 7, 6, 6, kWhite, kDarkRed);
      Poly(dc, {{18, 28}, {28, 18}, {31, 21}, {21, 31}, {17, 31}}, kYellow, kInk);
      break;
    case 323:  // GPS track: a satellite over a dotted path
      Box(dc, 12, 4, 8, 8, kGrey, kInk);
      Box(dc, 3, 6, 8, 4, kBlue, kDarkBlue);
      Box(dc, 21, 6, 8, 4, kBlue, kDarkBlue);
      for (int i = 0; i < 5; ++i) Ellipse(dc, 3 + i * 6, 22 + (i % 2) * 4, 3, 3, kGreen, kDarkGreen);
      break;
    case 110:  // heart-rate file: a red heart over a pulse line
      Heart(dc, 4, 3, 24, kRed);
      Lines(dc, {{2, 20}, {10, 20}, {13, 13}, {17, 26}, {20, 20}, {30, 20}}, kWhite, 2);
      break;
    case 111:  // notes: a sheet with lines
      Page(dc, 6, 2, 20, 28);
      TextLines(dc, 9, 8, 14, 5, kDarkGrey);
      break;
    case 322:  // GPS track: a winding route to a pin
      Lines(dc, {{3, 29}, {10, 22}, {6, 15}, {14, 10}, {20, 14}}, kBlue, 3);
      Poly(dc, {{23, 22}, {17, 12}, {18, 6}, {23, 2}, {28, 6}, {29, 12}}, kRed, kDarkRed);
      Ellipse(dc, 21, 6, 5, 5, kWhite, kDarkRed);
      break;
    case 369:  // blood markers: a drop of blood
      Poly(dc, {{16, 2}, {25, 16}, {26, 22}, {22, 28}, {16, 30}, {10, 28}, {6, 22}, {7, 16}}, kRed, kDarkRed);
      Ellipse(dc, 10, 18, 4, 6, wxColour(250, 160, 160), wxColour(250, 160, 160));
      break;
    case 370:  // body measurements: a measuring tape
      Box(dc, 2, 11, 28, 10, kYellow, kBrown);
      for (int x = 5; x < 30; x += 4) Lines(dc, {{x, 11}, {x, x % 8 == 5 ? 18 : 15}}, kInk, 1);
      break;
    case 376:  // more rows than fit: a down arrow under three dots
      for (int i = 0; i < 3; ++i) Ellipse(dc, 5 + i * 9, 3, 5, 5, kInk, kInk);
      VArrow(dc, 16, 11, 30, 1, kBlue, kDarkBlue);
      break;
    case 184:  // heart-rate zone choice: zone bands under a drop arrow
      Box(dc, 3, 20, 26, 3, kGreen, kGreen);
      Box(dc, 3, 24, 26, 3, kYellow, kYellow);
      Box(dc, 3, 28, 26, 3, kRed, kRed);
      Poly(dc, {{6, 5}, {26, 5}, {16, 16}}, kInk, kInk);
      break;
    case 1292:  // hold the start button: a watch with a pressed button
      Watch(dc, 4, 5, kBlue);
      Box(dc, 20, 12, 4, 6, kRed, kDarkRed);
      Poly(dc, {{31, 15}, {25, 10}, {25, 20}}, kOrange, kBrown);
      break;
    case 375:  // a body mass index in the normal range: a white tick on a green tile
      Round(dc, 2, 2, 28, 28, 6, kGreen, kDarkGreen);
      Lines(dc, {{8, 16}, {14, 22}, {24, 9}}, kWhite, 4);
      break;
    case 359:  // an obese body mass index: a white arrow up on a red tile
      Round(dc, 2, 2, 28, 28, 6, kRed, kDarkRed);
      VArrow(dc, 16, 5, 27, -1, kWhite, kWhite);
      break;
    case 185:  // view a file: an eye
      Poly(dc, {{2, 16}, {9, 9}, {16, 7}, {23, 9}, {30, 16}, {23, 23}, {16, 25}, {9, 23}}, kWhite, kInk);
      Ellipse(dc, 10, 10, 12, 12, kBlue, kDarkBlue);
      Ellipse(dc, 14, 14, 4, 4, kInk, kInk);
      break;
    case 448:  // e-mail: an envelope
      Box(dc, 2, 7, 28, 19, kWhite, kDarkGrey);
      Lines(dc, {{3, 8}, {16, 18}, {29, 8}}, kDarkGrey, 2);
      Lines(dc, {{3, 25}, {12, 16}}, kGrey, 1);
      Lines(dc, {{29, 25}, {20, 16}}, kGrey, 1);
      break;
    case 449:  // view a route on a map: a folded map with a red route
      Poly(dc, {{2, 6}, {11, 3}, {21, 6}, {30, 3}, {30, 26}, {21, 29}, {11, 26}, {2, 29}},
           wxColour(235, 225, 180), kBrown);
      Lines(dc, {{11, 3}, {11, 26}}, kBrown, 1);
      Lines(dc, {{21, 6}, {21, 29}}, kBrown, 1);
      Lines(dc, {{5, 24}, {10, 17}, {16, 19}, {21, 12}, {27, 9}}, kRed, 2);
      break;
    case 450:  // view a heart-rate file: a pulse line on a chart sheet
      Page(dc, 4, 2, 24, 28);
      Lines(dc, {{6, 19}, {11, 19}, {14, 11}, {18, 25}, {21, 17}, {26, 17}}, kRed, 2);
      break;
    case 656:  // options: a cog with a drop arrow
      Gear(dc, 13, 13, 10, kGrey);
      Poly(dc, {{20, 23}, {30, 23}, {25, 29}}, kInk, kInk);
      break;
    case 2131:  // expand every group: two arrows down
      Poly(dc, {{6, 4}, {26, 4}, {16, 14}}, kBlue, kDarkBlue);
      Poly(dc, {{6, 16}, {26, 16}, {16, 26}}, kBlue, kDarkBlue);
      Box(dc, 6, 27, 21, 3, kDarkGrey, kDarkGrey);
      break;
    case 2132:  // collapse every group: two arrows up
      Box(dc, 6, 2, 21, 3, kDarkGrey, kDarkGrey);
      Poly(dc, {{6, 16}, {26, 16}, {16, 6}}, kBlue, kDarkBlue);
      Poly(dc, {{6, 28}, {26, 28}, {16, 18}}, kBlue, kDarkBlue);
      break;
    case 234:  // browse for a folder: an open folder
      Poly(dc, {{2, 7}, {11, 7}, {14, 10}, {26, 10}, {26, 27}, {2, 27}}, wxColour(230, 180, 60), kBrown);
      Poly(dc, {{7, 14}, {31, 14}, {26, 27}, {2, 27}}, kYellow, kBrown);
      break;
    case 256:  // emoticons: a smiling face
      Ellipse(dc, 2, 2, 28, 28, kYellow, kBrown);
      Ellipse(dc, 10, 10, 4, 5, kInk, kInk);
      Ellipse(dc, 18, 10, 4, 5, kInk, kInk);
      dc.SetPen(wxPen(kInk, 2));
      dc.SetBrush(*wxTRANSPARENT_BRUSH);
      dc.DrawArc(9, 19, 23, 19, 16, 15);
      break;
    case 2204:  // live recording: a red dot in a ring
      Ellipse(dc, 3, 3, 26, 26, kWhite, kDarkGrey);
      Ellipse(dc, 9, 9, 14, 14, kRed, kDarkRed);
      break;
    default:
      break;
  }
}

template <int Id>
void Paint(wxDC& dc) {
  DrawIcon(Id, dc);
}

struct Entry {
  int id;
  IconPainter painter;
};

#define ZOLM_ICON(id) {id, &Paint<id>}
constexpr Entry kIcons[] = {
    ZOLM_ICON(163),  ZOLM_ICON(218),  ZOLM_ICON(219),  ZOLM_ICON(220),
    ZOLM_ICON(112),  ZOLM_ICON(123),  ZOLM_ICON(139),  ZOLM_ICON(162),  ZOLM_ICON(164),
    ZOLM_ICON(251),  ZOLM_ICON(252),  ZOLM_ICON(403),
    ZOLM_ICON(177),  ZOLM_ICON(179),  ZOLM_ICON(180),  ZOLM_ICON(232),  ZOLM_ICON(233),
    ZOLM_ICON(237),  ZOLM_ICON(238),  ZOLM_ICON(239),  ZOLM_ICON(243),  ZOLM_ICON(351),
    ZOLM_ICON(353),  ZOLM_ICON(355),  ZOLM_ICON(360),  ZOLM_ICON(361),  ZOLM_ICON(367),  ZOLM_ICON(412),
    ZOLM_ICON(371),  ZOLM_ICON(372),
    ZOLM_ICON(373),  ZOLM_ICON(377),  ZOLM_ICON(378),  ZOLM_ICON(379),  ZOLM_ICON(380),
    ZOLM_ICON(396),  ZOLM_ICON(398),  ZOLM_ICON(410),  ZOLM_ICON(415),  ZOLM_ICON(416),
    ZOLM_ICON(417),  ZOLM_ICON(418),  ZOLM_ICON(419),  ZOLM_ICON(420),  ZOLM_ICON(421),
    ZOLM_ICON(422),  ZOLM_ICON(423),  ZOLM_ICON(424),  ZOLM_ICON(425),  ZOLM_ICON(426),
    ZOLM_ICON(427),  ZOLM_ICON(428),  ZOLM_ICON(429),  ZOLM_ICON(431),  ZOLM_ICON(432),
    ZOLM_ICON(433),  ZOLM_ICON(434),  ZOLM_ICON(435),  ZOLM_ICON(436),  ZOLM_ICON(437),
    ZOLM_ICON(438),  ZOLM_ICON(439),  ZOLM_ICON(441),  ZOLM_ICON(442),  ZOLM_ICON(443),
    ZOLM_ICON(446),  ZOLM_ICON(452),  ZOLM_ICON(614),  ZOLM_ICON(620),  ZOLM_ICON(465),  ZOLM_ICON(466),  ZOLM_ICON(814),  ZOLM_ICON(2120),
    ZOLM_ICON(2124), ZOLM_ICON(2127), ZOLM_ICON(2129), ZOLM_ICON(2130), ZOLM_ICON(2134), ZOLM_ICON(2136), ZOLM_ICON(2139),
    ZOLM_ICON(2147), ZOLM_ICON(2197), ZOLM_ICON(2198), ZOLM_ICON(2199),
    ZOLM_ICON(181),  ZOLM_ICON(323),  ZOLM_ICON(2204),
    ZOLM_ICON(1673), ZOLM_ICON(2137),
    ZOLM_ICON(184),  ZOLM_ICON(1292),
    ZOLM_ICON(110),  ZOLM_ICON(111),  ZOLM_ICON(322),  ZOLM_ICON(369),  ZOLM_ICON(370),  ZOLM_ICON(376),
    ZOLM_ICON(375),  ZOLM_ICON(359),  ZOLM_ICON(185),  ZOLM_ICON(448),  ZOLM_ICON(449),  ZOLM_ICON(450),
    ZOLM_ICON(656),  ZOLM_ICON(2131), ZOLM_ICON(2132), ZOLM_ICON(234),  ZOLM_ICON(256),
};
#undef ZOLM_ICON

}  // namespace

IconPainter FindProgramIconPainter(int id) {
  for (const Entry& entry : kIcons)
    if (entry.id == id) return entry.painter;
  return nullptr;
}

std::vector<int> GetProgramIconIds() {
  std::vector<int> ids;
  for (const Entry& entry : kIcons) ids.push_back(entry.id);
  return ids;
}
