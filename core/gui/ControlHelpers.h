// Helpers the dialogs share for combo boxes, trees, image lists and popup
// menus. They keep no state. Combo boxes are any item container with
// integer item data (wxComboBox, wxChoice, wxOwnerDrawnComboBox): the data
// is kept as untyped client data holding the integer.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

class wxBitmap;
class wxColour;
class wxImageList;
class wxItemContainer;
class wxMenu;
class wxTreeCtrl;
class wxWindow;

// The colour that marks the transparent pixels of an image strip:
// RGB(0,128,128).
extern const unsigned char kImageMaskRed, kImageMaskGreen, kImageMaskBlue;

// The index of the first item at or after start (a negative start counts as
// 0) whose text equals text byte for byte; -1 when none does.
int FindComboString(int start, const wxItemContainer& combo, const std::string& text);
// The index of the first item at or after start whose item data equals
// value; -1 when none does.
int FindComboItemData(int start, const wxItemContainer& combo, std::intptr_t value);
// Empties the combo box and adds the strings in order, after an empty item
// when emptyFirst is set.
void FillComboStrings(wxItemContainer& combo, const std::vector<std::string>& strings,
                      bool emptyFirst);
// Sorts the items by text without regard to case, each keeping its item
// data; the control is not redrawn during the rebuild. For lists that hold
// item data and so cannot use the control's own sorting.
void SortComboItems(wxItemContainer& combo);

// Item data as the helpers above read and write it (0 when none was set).
void SetComboItemData(wxItemContainer& combo, unsigned index, std::intptr_t value);
std::intptr_t GetComboItemData(const wxItemContainer& combo, unsigned index);

// Collapses every top-level item of the tree (the hidden root's children
// when the root is hidden), without redrawing in between.
void CollapseTreeRoots(wxTreeCtrl& tree);

// Makes list an image list of width x height images from an image strip;
// the pixels of the mask colour become transparent. False when the strip
// is not valid or adds no image.
bool CreateImageListFromBitmap(wxImageList& list, int width, int height, const wxBitmap& strip);
// The strip's whole width x height images, left to right, each with the
// pixels of the mask colour transparent; none when the strip is not valid.
std::vector<wxBitmap> CutImageStrip(const wxBitmap& strip, int width, int height);
// A 16 x 16 bitmap with image index of list drawn on the background
// colour (which shows where the image is transparent).
bool RenderImageListIcon(wxBitmap& out, wxImageList& list, int index, const wxColour& background);

// Runs the update handlers of owner for every item of popup with a command
// id, so that dialogs enable and check popup items as frames do. The toolkit
// cannot tell whether a command has a handler, so the dialog names the
// commands it handles: other items are disabled, handled ones are enabled
// unless their update handler says otherwise.
void UpdatePopupMenuItems(wxWindow& owner, wxMenu& popup, const std::set<int>& handledCommands);
