// The room the food table's names take in a list: the food windows open
// wide enough for them, as far as the screen allows.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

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

// The texts a list of foods shows for its `names`, row by row, row i in
// `widths[i]` pixels (`measure` gives a text's width in the list's font, at
// the font in use): a name that fits shows whole; one its width cuts shows
// its beginning ending in "...", unless another name of the list (the same
// name again aside) begins with that same beginning: the two would read
// alike, and the row shows the name's first part ("Milk, "), "..." and the
// words from where it parts from the names most like it, ending in "..."
// where the width ends. Where that still reads as another row does, the
// words start where it parts from names less like it, and then the words
// cut before the name's end where it parts from others read from their ends
// ("Chuck, ...mock tender st...all grades, raw"), and then the same without
// the first part where it leaves too little room, as far as that tells the
// rows apart. A width too small for the parting words keeps the beginning.
// Every list of food names shows its rows through this.
std::vector<std::string> FitFoodNames(const std::vector<std::string>& names, const std::vector<int>& widths,
                                      const std::function<int(std::string_view)>& measure);
// The same with one width for every row.
std::vector<std::string> FitFoodNames(const std::vector<std::string>& names, int width,
                                      const std::function<int(std::string_view)>& measure);
