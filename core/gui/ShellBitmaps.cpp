#include "core/gui/DrawnBitmaps.h"

wxBitmap DrawTreeImageStrip() { return wxBitmap(); }
wxBitmap DrawFileButtonBitmap() { return wxBitmap(); }
