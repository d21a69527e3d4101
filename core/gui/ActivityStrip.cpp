#include "core/gui/DrawnBitmaps.h"

wxBitmap DrawActivityStrip() { return wxBitmap(); }
