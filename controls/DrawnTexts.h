// The texts a window paints itself (captions and labels of a chart, say),
// for the layout check of the GUI tests: each with the rectangle it is drawn
// in, in the window's client coordinates, and the size its text needs in the
// font it is drawn with. The check fails a text whose rectangle is smaller
// than that or runs past the window's client area. A window that draws text
// of its own installs a hook that answers for what it draws at the time.
#pragma once

#include <wx/gdicmn.h>

#include <functional>
#include <string>
#include <vector>

class wxWindow;

struct SDrawnText {
  std::string text;
  wxRect rect;  // where it is drawn
  wxSize need;  // its extent in its font
};

using DrawnTextHook = std::function<std::vector<SDrawnText>()>;

// Installs (or with an empty hook removes) the window's hook; it goes with
// the window.
void SetDrawnTextHook(wxWindow* window, DrawnTextHook hook);
// What the window draws now; empty without a hook.
std::vector<SDrawnText> GetDrawnTexts(const wxWindow* window);
