#pragma once
// A scroll bar laid out in less than its least length makes the toolkit
// complain and draw it wrongly: a scrolled window shorter (or narrower) than
// that length keeps the bar of that direction off. The rows or columns still
// scroll with the wheel and the keys.
//
// A window that sets its own bars uses both: its SetScrollbar passes the
// range through ScrollRangeForRoom, and its DoSetSize calls
// HideScrollbarsWithoutRoom before the base takes the size (the toolkit lays
// the bars out as the size is taken, before the size event).
#include <wx/gdicmn.h>

class wxWindow;

// The least length a window needs along a direction (wxVERTICAL: height,
// wxHORIZONTAL: width) to show that direction's bar: the bar's least length
// as the toolkit's theme lays it out, plus the thickness of the bar across
// (measured once, on a hidden bar made a child of `parent`).
int GetScrollbarLeastRoom(wxWindow& parent, int orientation);

// The range to give the window's bar of `orientation`: `range` when the
// window's length in that direction holds the bar, else 0 (no bar).
int ScrollRangeForRoom(wxWindow& window, int orientation, int range);

// Before the window takes `size` (wxDefaultCoord: the current length):
// takes a bar off where the new size leaves it no room.
void HideScrollbarsWithoutRoom(wxWindow& window, const wxSize& size);
