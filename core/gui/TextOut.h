// Text at a point, the way the classic TextOut places it.
#pragma once

#include <wx/dc.h>

#include <string_view>

// Draws the whole text with its top-left corner at (x, y) in the DC's current
// font, text colour and background mode (opaque draws the text background).
void TextOutString(wxDC& dc, int x, int y, std::string_view text);
