// The activity strip's pictures one by one (bitmap 144 is DrawActivityStrip
// of DrawnBitmaps.h).
#pragma once

#include <wx/image.h>

#include <set>
#include <string>

// Activity i's picture (0-30) of size x size pixels: its pictogram as a
// black figure on pure blue, or the numbered badge on black when the
// pictogram's font is missing (its face then goes into missingFaces).
// Invalid for another activity number.
wxImage DrawActivityPictogram(int activity, int size, std::set<std::string>* missingFaces = nullptr);
// Whether every font the pictograms are drawn with is installed (false while
// hidden for a test).
bool AreActivityFontsInstalled();
// Tests: takes the pictograms' fonts as missing while hidden is true.
void HideActivityFontsForTest(bool hidden);
