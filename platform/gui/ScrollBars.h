// Scroll bars that stay in sight. GTK 3 draws a scrolled window's bars as
// overlay indicators that show only while the pointer moves over it, so a
// list whose rows run past its bottom looks as if its last line were cut,
// with nothing telling that more lies below.
#pragma once

class wxWindow;

// The window's own scroll bars take their room beside its client area and
// show whenever its content is larger than it; nothing for a window without
// scroll bars of its own.
void KeepScrollBarsInSight(wxWindow& window);
// Whether the window's scroll bars take their room and show (above), where
// the toolkit's overlay indicators show only under a moving pointer. False
// for a window without scroll bars of its own.
bool AreScrollBarsInSight(const wxWindow& window);
