// The room the food table's names take in a list: the food windows open
// wide enough for them, as far as the screen allows.
#pragma once

class CFoodDB;
class wxWindow;

// How a list shows a built-in food: its name alone, first letter upper-cased
// (the browser's and organizer's lists under a category), or after its
// category (the search results).
enum class EFoodNameForm { kName, kDisplayName };

// The width in pixels of the widest of the table's names in `window`'s font,
// as `form` shows them; 0 without a table.
int WidestFoodNameExtent(const CFoodDB* foods, const wxWindow& window, EFoodNameForm form);

// Opens the pane's window wider by what the pane lacks of `need` pixels, as
// far as its screen lets it grow; the stretching panes beside it share the
// width by what each needs (the pane `need`, the others their width now).
// No least width changes: the user may narrow the window again, and the
// pane's long names then end in "...".
void OpenWideForPane(wxWindow& pane, int need);
