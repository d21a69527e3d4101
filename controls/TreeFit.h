// A tree or list beside other panes shows its items' names whole: it widens
// to its widest item, as far as the screen lets its window grow.
#pragma once

class wxTreeCtrl;
class wxWindow;

// Widens the pane (its least width) to `need` pixels and grows its window
// by as much, never past the screen's width; what the screen has no room
// for it takes from the stretching panes beside it, down to their least
// widths. Never narrows the pane. True when it grew.
bool WidenPaneWithItsWindow(wxWindow& pane, int need);
// Widens the tree to the names of its items (WidenPaneWithItsWindow). Call
// after the tree's items changed or a branch opened.
void WidenTreeToItems(wxTreeCtrl& tree);
// Keeps the tree widened as its branches open.
void KeepTreeWideForItems(wxTreeCtrl& tree);
