// A tree beside other panes shows its items' names whole: it widens to its
// widest item, as far as the screen lets its window grow.
#pragma once

class wxTreeCtrl;

// Widens the tree (its least width) to the names of its items and grows its
// window by as much, never past the screen's width; never narrows it. Call
// after the tree's items changed or a branch opened.
void WidenTreeToItems(wxTreeCtrl& tree);
// Keeps the tree widened as its branches open.
void KeepTreeWideForItems(wxTreeCtrl& tree);
