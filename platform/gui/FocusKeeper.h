// The keyboard focus of a top-level window kept on one of its children.
// GTK takes the focus from a child that is disabled, and a whole window is
// disabled while another runs over it (wxSafeYield during a long task, a
// window disabler): once enabled again, the window holds no focused child,
// its key presses reach none of its windows, and its accelerators do nothing
// until a click gives a child the focus.
#pragma once

#include <functional>

class wxTopLevelWindow;
class wxWindow;

// From now on, whenever `window` is active and holds no focused child, the
// focus goes back to the child that had it last, or to `fallback`'s window
// when that one is gone, hidden or disabled.
void KeepKeyboardFocus(wxTopLevelWindow& window, std::function<wxWindow*()> fallback = {});

// Whether the toolkit's window holds a focused child that takes input.
bool HoldsKeyboardFocus(const wxTopLevelWindow& window);
