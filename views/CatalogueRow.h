// One row of the report and chart catalogues, 32 pixels high at the least
// and as high as its two lines of text in their fonts: a 40-pixel fade from
// the row's colour (or the highlight when focused), the section's icon, the
// bold title with the description under it, a separator along the bottom,
// and on the focused row its hot-spot buttons and a dotted focus outline.
#pragma once

#include <wx/dc.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/imaglist.h>

#include <functional>
#include <string>
#include <vector>

#include "controls/DrawnTexts.h"

#include "platform/WinTypes.h"

inline constexpr int kCatalogueRowHeight = 32;

struct SCatalogueButton {
  wxRect rect;  // client rectangle
  std::string text;
  bool pressed = false;
};

struct SCatalogueRowLook {
  wxRect rect;
  COLORREF color = 0;
  int image = -1;  // in `images`
  std::string title;
  std::string description;
  bool focused = false;
  std::vector<SCatalogueButton> buttons;  // drawn on the focused row only
};

class wxVListBox;
class wxWindow;

// The height of a row whose title is in `boldFont` and its description in
// `font`: 2 pixels above the title, a pixel of the title's line shared with
// the description's, the separator below.
int CatalogueRowHeight(const wxWindow& window, const wxFont& font, const wxFont& boldFont);
// Reports the texts the rows of a catalogue's list draw (controls/DrawnTexts.h):
// each row that shows whole drawn again as the list draws it (its title and
// description, and the focused row's buttons), `look` giving a row's look
// in its rectangle.
void ReportCatalogueTexts(wxVListBox& list, std::function<SCatalogueRowLook(int row, const wxRect& rect)> look,
                          const wxFont& font, const wxFont& boldFont);
// The hot spots of a focused row's buttons (controls/HotSpotListBox.h), in
// the order given, left to right, ending 4 pixels left of the row's right
// edge, 4 pixels apart and 4 pixels inside its top and bottom: each as wide
// as its designed width, or its caption in `boldFont` with 8 pixels each
// side where that is more.
struct SCatalogueButtonSpec {
  std::string caption;
  int designedWidth;
};
std::vector<wxRect> CatalogueButtonSpots(const wxWindow& window, const wxFont& boldFont,
                                         const std::vector<SCatalogueButtonSpec>& buttons);
// Draws the row; fonts and pen colour are the catalogue's.
void DrawCatalogueRow(wxDC& dc, const SCatalogueRowLook& row, wxImageList* images,
                      const wxFont& font, const wxFont& boldFont, COLORREF separator);
// A raised (or sunken) button of the catalogues: filled with the theme's
// colour 3029, a 3-D edge from its bevel colours, the text centred.
void DrawCatalogueButton(wxDC& dc, const SCatalogueButton& button, const wxFont& font);
