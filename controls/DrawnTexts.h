// The texts a window paints itself (captions and labels of a chart, say),
// for the layout check of the GUI tests: each with the rectangle it is drawn
// in, in the window's client coordinates, and the size its text needs in the
// font it is drawn with. The check fails a text whose rectangle is smaller
// than that or runs past the window's client area. A window that draws text
// of its own installs a hook that answers for what it draws at the time.
// A text drawn with an ellipsis says so: the check then fails it when it is
// cut while its window has room to show it, or has no tooltip showing it.
#pragma once

#include <wx/gdicmn.h>

#include <functional>
#include <string>
#include <vector>

class wxDC;
class wxListCtrl;
class wxVListBox;
class wxWindow;

struct SDrawnText {
  std::string text;
  wxRect rect;  // where it is drawn
  wxSize need;  // its extent in its font
  // Drawn ending in "..." where its rectangle cuts it, and what the pointer
  // over it shows then: a cut text is whole in its tooltip, and cut only
  // where its window cannot grow to show it.
  bool ellipsis = false;
  std::string tip{};
};

using DrawnTextHook = std::function<std::vector<SDrawnText>()>;

// Installs (or with an empty hook removes) the window's hook; it goes with
// the window.
void SetDrawnTextHook(wxWindow* window, DrawnTextHook hook);
// What the window draws now; empty without a hook.
std::vector<SDrawnText> GetDrawnTexts(const wxWindow* window);

// Installs a hook that answers from the window's own paint code: `paint`
// draws what the paint handler draws, over the whole client area, and is
// run on a bitmap of the client size in the window's font and colours while
// the drawing helpers record their texts (core/gui/DrawnTextRecording.h).
// A text drawn with an end ellipsis takes the window's tooltip as its tip.
void SetPaintedTextHook(wxWindow* window, std::function<void(wxDC&)> paint);
// The same for a window whose tooltip follows the pointer (a tree showing
// the item under it whole): a text drawn with an end ellipsis takes as its
// tip what `tipAt` says the window shows with the pointer at the middle of
// the text's box.
void SetPaintedTextHook(wxWindow* window, std::function<void(wxDC&)> paint,
                        std::function<std::string(const wxPoint&)> tipAt);
// The same for a list of rows drawn one at a time (an owner-drawn list
// box): `drawRow` draws row `item` in `rect`, for each row shown whole (a
// last row the list's bottom cuts is scrolled to, not cut). `rowTip`, when
// given, is what the pointer over a row shows, the tip of the texts drawn
// in it with an end ellipsis (a list whose tooltip follows its rows).
void SetPaintedRowsHook(wxVListBox* list, std::function<void(wxDC&, const wxRect&, size_t)> drawRow,
                        std::function<std::string(size_t item)> rowTip = nullptr);
// Makes the list's tooltip follow the pointer: what `rowTip` answers for the
// row under it (the whole text of one it cuts), none for "" or no row.
void ShowRowTips(wxVListBox* list, std::function<std::string(int row)> rowTip);
// The same for the toolkit's list control in report view, which ends a text
// its column cuts in "...".
void ShowRowTips(wxListCtrl* list, std::function<std::string(int row)> rowTip);
// What the pointer over the row of a list whose tooltip follows its rows
// (ShowRowTips) shows; "" for none, or for a list without such tips.
std::string RowTipOf(const wxWindow* list, int row);
