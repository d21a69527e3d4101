// Drawing the views share: the frame around a view's panes (a rounded
// 1-pixel frame with a window shadow), the header buttons' colours, the
// dotted outline of the overlays and catalogue rows, and small icons.
#pragma once

#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/gdicmn.h>

class CNoBorderButton;

// A 1-pixel rounded rectangle (corner 2) in the theme's colour 1032 around
// `rect` inflated by 1, and a shadow of 3 pixels right of and below it that
// darkens what lies there from 75 % brightness next to the frame to 100 % at
// its outer edge.
void DrawViewFrame(wxDC& dc, const wxRect& rect);
// The views' header colours on a flat button: gradients from the theme's
// colours 3028 and 3029 (normal) and 3006 and 3007 (hot), text colour 1031.
void ApplyViewHeaderColors(CNoBorderButton& button);
// Every other pixel of the 1-pixel outline of `rect` (the look of a focus
// rectangle, the same on every theme).
void DrawDottedRect(wxDC& dc, const wxRect& rect);

// A 16 x 16 icon of the program's resources by id (an empty bitmap when the
// id has none), and drawing it at 16 x 16.
wxBitmap LoadSmallIcon(int id);
void DrawSmallIcon(const wxBitmap& icon, int x, int y, wxDC& dc);
