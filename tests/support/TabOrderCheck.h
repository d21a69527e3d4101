// Whether Tab runs through a dialog as its controls stand.
//
// The walk presses Tab as a user does (tests/support/TestInput.h), so the
// toolkit moves the focus with its focus chains, radio groups, notebooks and
// the parts of composite controls, from wherever it stands round to where it
// began, and notes the program's window each stop belongs to. The window must
// be shown and active. The places are
// read from the layout: within each window, the items of its sizer in their
// order (a box sizer's along its direction, a grid's row by row, a nested
// sizer whole where it stands), then the children no sizer places, top to
// bottom and left to right; a child that holds others is read through. A
// stop reached after one that stands later than it, round from the first
// place, is a fault. Controls a window moves in the Tab path on purpose
// (`MoveInTabPathOnPurpose`, platform/gui/TabPath.h) are left out of the
// comparison.
#pragma once

#include <string>
#include <vector>

class wxWindow;

// One line per step that goes back against the places: "Tab goes from <a>
// to <b>, which stands before it". The focus is put back where it was.
std::vector<std::string> FindTabOrderFaults(wxWindow* top);

// The windows Tab stops at, in order, from the first place round (for tests
// and for a message that shows the whole path).
std::vector<wxWindow*> WalkTabStops(wxWindow* top);
