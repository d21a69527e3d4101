// A tree or list beside other panes shows its items' names whole: it widens
// to its widest item, as far as the screen lets its window grow. A pane kept
// in its window does not: the user gives the window its width.
#pragma once

class wxTreeCtrl;
class wxWindow;

// Widens the pane (its least width) to `need` pixels and grows its window
// by as much, never past the screen's width; what the screen has no room
// for it takes from the stretching panes beside it, down to their least
// widths. Never narrows the pane, nor widens one kept in its window (see
// below). True when it grew.
bool WidenPaneWithItsWindow(wxWindow& pane, int need);
// Widens the tree to the names of its items (WidenPaneWithItsWindow). Call
// after the tree's items changed or a branch opened.
void WidenTreeToItems(wxTreeCtrl& tree);
// Marks the pane as one whose width is its window's, as the user sizes it:
// nothing widens the window for it, and an item longer than the pane
// scrolls (a tree, its scroll bars in sight; the toolkit's tree shows the
// whole name as the tooltip of an item it cuts) or ends in "..." with the
// whole text as its tooltip (a list). The layout check holds such a pane's items to that, whatever room
// the window has on its screen. Goes with the pane's window.
void KeepPaneInItsWindow(wxWindow& pane);
bool IsPaneKeptInItsWindow(const wxWindow& pane);
