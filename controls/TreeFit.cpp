#include "controls/TreeFit.h"

#include <wx/display.h>
#include <wx/toplevel.h>
#include <wx/treectrl.h>

#include <algorithm>

void WidenTreeToItems(wxTreeCtrl& tree) {
  // Every item, not only the last ones the quick measure looks at.
  tree.SetQuickBestSize(false);
  tree.InvalidateBestSize();
  const int need = tree.GetBestSize().x;
  const int shortfall = need - tree.GetSize().x;
  if (shortfall <= 0) return;
  wxWindow* top = wxGetTopLevelParent(&tree);
  if (top == nullptr) return;
  const int display = wxDisplay::GetFromWindow(top);
  const wxRect area = wxDisplay(display == wxNOT_FOUND ? 0u : static_cast<unsigned>(display)).GetClientArea();
  const int grow = std::min(shortfall, std::max(0, area.width - top->GetSize().x));
  if (grow <= 0) return;
  tree.SetMinSize(wxSize(tree.GetSize().x + grow, tree.GetMinSize().y));
  top->SetMinSize(wxSize(top->GetMinSize().x < 0 ? -1 : top->GetMinSize().x + grow, top->GetMinSize().y));
  top->SetSize(top->GetSize() + wxSize(grow, 0));
  // Past the screen's right edge: back onto it.
  const wxRect rect = top->GetScreenRect();
  if (rect.GetRight() > area.GetRight()) top->Move(std::max(area.x, area.GetRight() + 1 - rect.width), rect.y);
  top->Layout();
}

void KeepTreeWideForItems(wxTreeCtrl& tree) {
  tree.Bind(wxEVT_TREE_ITEM_EXPANDED, [&tree](wxTreeEvent& event) {
    event.Skip();
    tree.CallAfter([&tree] { WidenTreeToItems(tree); });
  });
}
