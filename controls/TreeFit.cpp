#include "controls/TreeFit.h"

#include <wx/display.h>
#include <wx/sizer.h>
#include <wx/toplevel.h>
#include <wx/treectrl.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "controls/WindowHooks.h"
#include "platform/gui/ScrollBars.h"

namespace {

CWindowHooks<wxWindow, bool>& KeptPanes() {
  static CWindowHooks<wxWindow, bool> panes;
  return panes;
}

// The sizer weighs an item's least width with the borders beside it.
int SideBorders(const wxSizerItem& item) {
  return ((item.GetFlag() & wxLEFT) != 0 ? item.GetBorder() : 0) +
         ((item.GetFlag() & wxRIGHT) != 0 ? item.GetBorder() : 0);
}

// Panes side by side that share the window's width by proportion: each
// one's proportion becomes its width (or its least width, when larger). A
// box sizer gives every such pane at least its least width in its
// proportion, so with equal shares one pane widened would widen the others
// as much, past the screen.
void ShareWidthByWidths(wxWindow& pane) {
  auto* row = dynamic_cast<wxBoxSizer*>(pane.GetContainingSizer());
  if (row == nullptr || row->GetOrientation() != wxHORIZONTAL) return;
  for (wxSizerItem* item : row->GetChildren()) {
    if (item->GetProportion() <= 0) continue;
    const int width = item->IsWindow()
                          ? std::max(item->GetWindow()->GetSize().x, item->GetWindow()->GetEffectiveMinSize().x)
                          : std::max(item->GetSize().x, item->CalcMin().x);
    item->SetProportion(std::max(1, width + SideBorders(*item)));
  }
}

// The window can grow no further (it is as wide as the screen, or was
// opened at a stored width that wide): the pane takes what it lacks from
// the stretching panes beside it, each down to its least width. True when
// it took any.
bool TakeWidthFromPanesBeside(wxWindow& pane, int shortfall) {
  auto* row = dynamic_cast<wxBoxSizer*>(pane.GetContainingSizer());
  if (row == nullptr || row->GetOrientation() != wxHORIZONTAL) return false;
  std::vector<std::pair<wxSizerItem*, int>> widths;
  int taken = 0;
  for (wxSizerItem* item : row->GetChildren()) {
    if (item->GetProportion() <= 0) continue;
    int width = item->IsWindow() ? item->GetWindow()->GetSize().x : item->GetSize().x;
    if (item->GetWindow() != &pane && taken < shortfall) {
      const int least = item->IsWindow() ? item->GetWindow()->GetEffectiveMinSize().x : item->CalcMin().x;
      const int spare = std::min(shortfall - taken, std::max(0, width - least));
      width -= spare;
      taken += spare;
    }
    widths.emplace_back(item, width);
  }
  if (taken <= 0) return false;
  const int width = pane.GetSize().x + taken;
  pane.SetMinSize(wxSize(width, pane.GetMinSize().y));
  for (auto& [item, itemWidth] : widths) {
    item->SetProportion(std::max(1, (item->GetWindow() == &pane ? width : itemWidth) + SideBorders(*item)));
  }
  return true;
}

// The window narrowed as far as it goes still holds the widened pane and
// the least widths of those beside it.
void KeepLeastWidthForPanes(wxWindow& top) {
  if (top.GetSizer() == nullptr || top.GetMinSize().x < 0) return;
  const int least = top.GetSizer()->GetMinSize().x + top.GetSize().x - top.GetClientSize().x;
  if (least > top.GetMinSize().x) top.SetMinSize(wxSize(least, top.GetMinSize().y));
}

}  // namespace

bool WidenPaneWithItsWindow(wxWindow& pane, int need) {
  const int shortfall = need - pane.GetSize().x;
  if (shortfall <= 0 || IsPaneKeptInItsWindow(pane)) return false;
  wxWindow* top = wxGetTopLevelParent(&pane);
  if (top == nullptr) return false;
  const int display = wxDisplay::GetFromWindow(top);
  const wxRect area = wxDisplay(display == wxNOT_FOUND ? 0u : static_cast<unsigned>(display)).GetClientArea();
  // The window as wide as it is, or as its layout needs when that is more.
  int width = top->GetSize().x;
  if (top->GetSizer() != nullptr)
    width = std::max(width, top->GetSizer()->GetMinSize().x + top->GetSize().x - top->GetClientSize().x);
  const int grow = std::min(shortfall, std::max(0, area.width - width));
  if (grow <= 0) {
    if (!TakeWidthFromPanesBeside(pane, shortfall)) return false;
    KeepLeastWidthForPanes(*top);
    top->Layout();
    return true;
  }
  pane.SetMinSize(wxSize(pane.GetSize().x + grow, pane.GetMinSize().y));
  ShareWidthByWidths(pane);
  top->SetMinSize(wxSize(top->GetMinSize().x < 0 ? -1 : std::max(top->GetMinSize().x, width) + grow, top->GetMinSize().y));
  top->SetSize(wxSize(width + grow, top->GetSize().y));
  // Past the screen's right edge: back onto it.
  const wxRect rect = top->GetScreenRect();
  if (rect.GetRight() > area.GetRight()) top->Move(std::max(area.x, area.GetRight() + 1 - rect.width), rect.y);
  top->Layout();
  // What the screen had no room for comes from the panes beside.
  if (pane.GetSize().x < need && TakeWidthFromPanesBeside(pane, need - pane.GetSize().x)) {
    KeepLeastWidthForPanes(*top);
    top->Layout();
  }
  return true;
}

void WidenTreeToItems(wxTreeCtrl& tree) {
  // Every item, not only the last ones the quick measure looks at.
  tree.SetQuickBestSize(false);
  tree.InvalidateBestSize();
  WidenPaneWithItsWindow(tree, tree.GetBestSize().x);
}

void KeepPaneInItsWindow(wxWindow& pane) {
  KeptPanes().Set(&pane, true, false);
  // A tree scrolls to a name longer than its width (the toolkit's tree shows
  // such a name whole as its item's tooltip): its horizontal scroll bar in
  // sight tells that there is more.
  if (auto* tree = dynamic_cast<wxTreeCtrl*>(&pane)) KeepScrollBarsInSight(*tree);
}

bool IsPaneKeptInItsWindow(const wxWindow& pane) { return KeptPanes().Find(&pane) != nullptr; }
