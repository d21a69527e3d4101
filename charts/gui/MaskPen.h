// The effect of R2_MASKPEN (the destination ANDed with the colour drawn).
// The toolkit's cairo drawing knows no such logical function, so shapes are
// drawn with COPY onto a white layer, and the layer is ANDed into a bitmap
// pixel by pixel (white AND x = x). A memory DC that cairo draws into an
// image has the layer ANDed into that image's own pixels where they lie;
// any other memory DC has its pixels read back through a copy, ANDed and
// drawn again.
#pragma once

#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/gdicmn.h>

#include <functional>
#include <vector>

#include "platform/WinTypes.h"

// ANDs `layer` (device pixels) into `target` with the layer's top left
// corner at `at`; parts outside the target are left out. Neither bitmap may
// be selected into a DC.
void AndBitmapInto(wxBitmap& target, const wxBitmap& layer, const wxPoint& at);

// Draws with `draw` onto a white layer that has the DC's mapping (scale and
// origins), limited to the DC's clip box, and ANDs the layer into the DC's
// pixels. Returns true when the DC could be read back (a memory DC with a
// bitmap). Otherwise (window, printer or PostScript DC) `draw` runs on the
// DC itself, an opaque approximation, and the result is false.
bool DrawMaskPen(wxDC& dc, const std::function<void(wxDC& layer)>& draw);

// Off: every AND goes through the read-back copy, as for a DC whose image
// cannot be reached (for comparing both ways). On by default.
void SetMaskPenInPlace(bool allowed);
// Whether the ANDs into this DC reach its image's own pixels.
bool MaskPenReachesPixels(wxDC& dc);

// A polygon filled in `color` with no outline, under R2_MASKPEN. Points are
// logical coordinates of the DC.
bool MaskPenPolygon(wxDC& dc, const std::vector<wxPoint>& points, COLORREF color);
// A rectangle [left, right) x [top, bottom) filled in `color`, under R2_MASKPEN.
bool MaskPenRect(wxDC& dc, const wxRect& rect, COLORREF color);
