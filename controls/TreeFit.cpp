#include "controls/TreeFit.h"

#include <wx/display.h>
#include <wx/sizer.h>
#include <wx/toplevel.h>
#include <wx/treectrl.h>

#include <algorithm>

namespace {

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
    // The sizer weighs the least width with the border beside it.
    const int border = ((item->GetFlag() & wxLEFT) != 0 ? item->GetBorder() : 0) +
                       ((item->GetFlag() & wxRIGHT) != 0 ? item->GetBorder() : 0);
    item->SetProportion(std::max(1, width + border));
  }
}

}  // namespace

bool WidenPaneWithItsWindow(wxWindow& pane, int need) {
  const int shortfall = need - pane.GetSize().x;
  if (shortfall <= 0) return false;
  wxWindow* top = wxGetTopLevelParent(&pane);
  if (top == nullptr) return false;
  const int display = wxDisplay::GetFromWindow(top);
  const wxRect area = wxDisplay(display == wxNOT_FOUND ? 0u : static_cast<unsigned>(display)).GetClientArea();
  // The window as wide as it is, or as its layout needs when that is more.
  int width = top->GetSize().x;
  if (top->GetSizer() != nullptr)
    width = std::max(width, top->GetSizer()->GetMinSize().x + top->GetSize().x - top->GetClientSize().x);
  const int grow = std::min(shortfall, std::max(0, area.width - width));
  if (grow <= 0) return false;
  pane.SetMinSize(wxSize(pane.GetSize().x + grow, pane.GetMinSize().y));
  ShareWidthByWidths(pane);
  top->SetMinSize(wxSize(top->GetMinSize().x < 0 ? -1 : std::max(top->GetMinSize().x, width) + grow, top->GetMinSize().y));
  top->SetSize(wxSize(width + grow, top->GetSize().y));
  // Past the screen's right edge: back onto it.
  const wxRect rect = top->GetScreenRect();
  if (rect.GetRight() > area.GetRight()) top->Move(std::max(area.x, area.GetRight() + 1 - rect.width), rect.y);
  top->Layout();
  return true;
}

void WidenTreeToItems(wxTreeCtrl& tree) {
  // Every item, not only the last ones the quick measure looks at.
  tree.SetQuickBestSize(false);
  tree.InvalidateBestSize();
  WidenPaneWithItsWindow(tree, tree.GetBestSize().x);
}

void KeepTreeWideForItems(wxTreeCtrl& tree) {
  tree.Bind(wxEVT_TREE_ITEM_EXPANDED, [&tree](wxTreeEvent& event) {
    event.Skip();
    tree.CallAfter([&tree] { WidenTreeToItems(tree); });
  });
}
