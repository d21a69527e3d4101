// Drawing helpers of the painted controls, charts and print-outs: gradient
// fills, the styled backgrounds of the colour schemes, shaded bars, raised
// boxes, bitmaps, bold fonts and text shortened to fit. Free functions on
// any wxDC (screen, bitmap or printer); none keeps state. Each switches
// antialiasing off for its own drawing.
#pragma once

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/dc.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/pen.h>

#include <functional>
#include <string>
#include <string_view>

#include "core/text/Colors.h"
#include "core/gui/GdiCompat.h"

class wxWindow;

// Pens and brushes of one base colour for a raised box. A new set holds no
// colour and no objects (IsSet() false) until SetBevelColor fills it.
class CBevelSet {
 public:
  bool IsSet() const { return m_bSet; }

  COLORREF m_clr = 0;
  wxPen m_penLight, m_penBase, m_penDark;
  wxBrush m_brLight, m_brBase, m_brDark;
  bool m_bSet = false;
};
// Fills the set with clr and its GetBevelColors shades, replacing what it held.
void SetBevelColor(CBevelSet& set, COLORREF clr);

// Gradient from `start` at the top left to `end` at the bottom right; mode 0
// runs left to right, 1 top to bottom. The end colour comes first.
inline constexpr int GRADIENT_FILL_RECT_H = 0;
inline constexpr int GRADIENT_FILL_RECT_V = 1;
void FillGradientRect(COLORREF end, COLORREF start, const wxRect& rect, wxDC& dc, int mode);

// A bar in clr with a highlight at a third of its length, framed in clr.
inline constexpr UINT SHADEDBAR_VERTICAL = 0x1;  // split along the height
inline constexpr UINT SHADEDBAR_BRIGHTER = 0x4;  // lighter highlight
void DrawShadedBar(const wxRect& rect, wxDC& dc, COLORREF clr, UINT flags);

// The colour schemes' background styles 1-11, 16 and 17; other styles draw
// nothing.
void FillStyledBackground(int style, const wxRect& rect, wxDC& dc, COLORREF clr);

// A raised box of depth 3 in clr: filled and framed in clr, light lines
// above, dark lines to the right.
void DrawBevelBox(COLORREF clr, wxDC& dc, const wxRect& rect);
// The same with a given set and depths (a set that is not set draws nothing).
void DrawBevel(const CBevelSet& set, const wxRect& rect, wxDC& dc, int topDepth, int sideDepth);

// The whole bitmap at (x, y), copied as it is.
void DrawBitmapAt(wxDC& dc, const wxBitmap& bitmap, int x, int y);
// The whole bitmap at point, its RGB(0,128,128) pixels left out.
void DrawTransparentBitmap(const wxBitmap& bitmap, wxDC& dc, const wxPoint& point);
// A check box of the window's theme, checked or not; true when drawn.
bool DrawThemedCheckBox(wxWindow* window, wxDC& dc, const wxRect& rect, bool checked);

// The font in bold; true when made.
bool CreateBoldFont(wxFont& out, const wxFont& font);
// The window's font in bold, or the default GUI font in bold when the window
// has none (or is null).
bool CreateBoldWindowFont(wxFont& out, const wxWindow* window);

// DrawText that also centres wrapped text vertically when the format asks
// for DT_VCENTER without DT_SINGLELINE. Returns DrawText's result.
int DrawTextVCentered(std::string_view text, const wxRect& rect, UINT format, wxDC& dc);
// The text when it fits the rectangle's width, otherwise its longest
// beginning that fits with "..." appended (at most "..." when nothing does).
void DrawTextEllipsis(wxDC& dc, std::string_view text, const wxRect& rect, UINT format);
// The text turned a quarter to the left (read from the bottom up), centred
// in the rectangle; a recording notes it with its turned box, cut by the
// rectangle.
void DrawTextUpward(wxDC& dc, std::string_view text, const wxRect& rect);
// The text, or when it reaches width its beginning (at most 508 characters)
// with "...", shortened until narrower than width or one character is left.
std::string FitTextToWidth(std::string_view text, wxDC& dc, int width);
// The same with the widths given by measure (for the print canvas).
std::string FitTextToWidth(std::string_view text, const std::function<int(std::string_view)>& measure,
                           int width);

// Moves a child window within its parent by pixels, size unchanged, and
// repaints it; negative values move up or left.
void MoveWindowVert(wxWindow* window, int pixels);
void MoveWindowHorz(int pixels, wxWindow* window);
