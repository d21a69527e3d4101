#include "tests/support/TabOrderCheck.h"

#include <gtk/gtk.h>
#include <wx/sizer.h>
#include <wx/gbsizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/window.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "platform/gui/WxText.h"
#include "platform/gui/TabPath.h"
#include "tests/support/TestInput.h"

namespace {

// Every shown window below top in reading order (see the header).
void ReadPlaces(wxWindow* window, std::vector<wxWindow*>& order, std::set<wxWindow*>& seen);

void ReadSizer(wxSizer* sizer, std::vector<wxWindow*>& order, std::set<wxWindow*>& seen) {
  std::vector<wxSizerItem*> items(sizer->GetChildren().begin(), sizer->GetChildren().end());
  if (auto* bag = dynamic_cast<wxGridBagSizer*>(sizer)) {
    std::stable_sort(items.begin(), items.end(), [](wxSizerItem* a, wxSizerItem* b) {
      const auto* ga = static_cast<wxGBSizerItem*>(a);
      const auto* gb = static_cast<wxGBSizerItem*>(b);
      return std::make_pair(ga->GetPos().GetRow(), ga->GetPos().GetCol()) <
             std::make_pair(gb->GetPos().GetRow(), gb->GetPos().GetCol());
    });
    (void)bag;
  }
  for (wxSizerItem* item : items) {
    if (!item->IsShown()) continue;
    if (wxWindow* child = item->GetWindow()) {
      if (seen.insert(child).second && child->IsShown()) {
        order.push_back(child);
        ReadPlaces(child, order, seen);
      }
    } else if (wxSizer* inner = item->GetSizer()) {
      if (auto* box = dynamic_cast<wxStaticBoxSizer*>(inner)) {
        if (seen.insert(box->GetStaticBox()).second) order.push_back(box->GetStaticBox());
      }
      ReadSizer(inner, order, seen);
    }
  }
}

void ReadPlaces(wxWindow* window, std::vector<wxWindow*>& order, std::set<wxWindow*>& seen) {
  if (wxSizer* sizer = window->GetSizer()) ReadSizer(sizer, order, seen);
  std::vector<wxWindow*> rest;
  for (wxWindow* child : window->GetChildren())
    if (child->IsShown() && !child->IsTopLevel() && !seen.count(child)) rest.push_back(child);
  std::stable_sort(rest.begin(), rest.end(), [](wxWindow* a, wxWindow* b) {
    const wxRect ra = a->GetRect(), rb = b->GetRect();
    // One row where they overlap in height.
    const bool sameRow = ra.y < rb.GetBottom() && rb.y < ra.GetBottom();
    return sameRow ? ra.x < rb.x : ra.y < rb.y;
  });
  for (wxWindow* child : rest) {
    seen.insert(child);
    order.push_back(child);
    ReadPlaces(child, order, seen);
  }
  // Children a sizer of this window placed but whose own children no
  // walk above reached (a static box's controls in a sizer of another
  // window are reached through that sizer).
  for (wxWindow* child : window->GetChildren())
    if (child->IsShown() && !child->IsTopLevel() && seen.count(child) && child->GetChildren().size() &&
        std::find(order.begin(), order.end(), child->GetChildren().front()) == order.end())
      ReadPlaces(child, order, seen);
}

void CollectWidgets(wxWindow* window, std::map<GtkWidget*, wxWindow*>& widgets) {
  if (auto* widget = static_cast<GtkWidget*>(window->GetHandle())) widgets.emplace(widget, window);
  for (wxWindow* child : window->GetChildren())
    if (!child->IsTopLevel()) CollectWidgets(child, widgets);
}

std::string Describe(wxWindow* window) {
  std::string text = FromWx(window->GetClassInfo() ? wxString(window->GetClassInfo()->GetClassName()) : "");
  const std::string label = FromWx(window->GetLabel());
  if (!label.empty()) text += " \"" + label + "\"";
  // A field is named by the label before it on its row.
  if (label.empty() && window->GetParent()) {
    const wxRect place = window->GetRect();
    wxWindow* best = nullptr;
    for (wxWindow* sibling : window->GetParent()->GetChildren()) {
      if (dynamic_cast<wxStaticText*>(sibling) == nullptr || !sibling->IsShown()) continue;
      const wxRect r = sibling->GetRect();
      if (r.GetRight() <= place.x && r.y < place.GetBottom() && place.y < r.GetBottom() &&
          (best == nullptr || r.x > best->GetRect().x))
        best = sibling;
    }
    if (best) text += " after \"" + FromWx(best->GetLabel()) + "\"";
  }
  const wxPoint at = window->GetScreenPosition() - wxGetTopLevelParent(window)->GetScreenPosition();
  text += " at " + std::to_string(at.x) + "," + std::to_string(at.y);
  return text;
}

}  // namespace

std::vector<wxWindow*> WalkTabStops(wxWindow* top) {
  std::vector<wxWindow*> stops;
  auto* widget = static_cast<GtkWidget*>(top->GetHandle());
  if (widget == nullptr || !GTK_IS_WINDOW(widget)) return stops;
  GtkWindow* window = GTK_WINDOW(widget);
  std::map<GtkWidget*, wxWindow*> widgets;
  CollectWidgets(top, widgets);
  GtkWidget* initial = gtk_window_get_focus(window);
  if (initial) g_object_ref(initial);
  const auto windowOf = [&](GtkWidget* focus) -> wxWindow* {
    for (GtkWidget* w = focus; w != nullptr && w != widget; w = gtk_widget_get_parent(w))
      if (auto found = widgets.find(w); found != widgets.end()) return found->second;
    return nullptr;
  };
  // Round the whole path: it ends where a stop comes again after the
  // first; never more steps than the window has widgets twice over. Each
  // step is the Tab key itself, as a user presses it, handled before the
  // next (a control that takes Tab for itself keeps it, as it does for a
  // user).
  CTestInput input;
  std::vector<GtkWidget*> focused;
  const std::size_t limit = 2 * widgets.size() + 8;
  for (std::size_t step = 0; step < limit; ++step) {
    if (!input.Char(WXK_TAB)) break;
    GtkWidget* focus = gtk_window_get_focus(window);
    if (focus == nullptr) continue;
    if (std::find(focused.begin(), focused.end(), focus) != focused.end()) break;
    focused.push_back(focus);
    wxWindow* stop = windowOf(focus);
    if (stop == nullptr || (!stops.empty() && stops.back() == stop)) continue;
    // Round once: a window reached again ends the path.
    if (std::find(stops.begin(), stops.end(), stop) != stops.end()) break;
    stops.push_back(stop);
  }
  if (initial) {
    gtk_widget_grab_focus(initial);
    g_object_unref(initial);
  } else {
    gtk_window_set_focus(window, nullptr);
  }
  return stops;
}

std::vector<std::string> FindTabOrderFaults(wxWindow* top) {
  std::vector<std::string> faults;
  std::vector<wxWindow*> order;
  std::set<wxWindow*> seen;
  ReadPlaces(top, order, seen);
  std::map<wxWindow*, std::size_t> place;
  for (std::size_t i = 0; i < order.size(); ++i) place.emplace(order[i], i);

  std::vector<std::pair<wxWindow*, std::size_t>> path;
  for (wxWindow* stop : WalkTabStops(top)) {
    if (IsMovedInTabPathOnPurpose(*stop)) continue;
    // A part of a composite control stands where the control does.
    wxWindow* placed = stop;
    while (placed && !place.count(placed)) placed = placed->GetParent();
    if (placed && IsMovedInTabPathOnPurpose(*placed)) continue;
    if (placed) path.emplace_back(stop, place[placed]);
  }
  if (path.size() < 2) return faults;
  // Round from the first place.
  const auto first = std::min_element(path.begin(), path.end(),
                                      [](const auto& a, const auto& b) { return a.second < b.second; });
  std::rotate(path.begin(), first, path.end());
  for (std::size_t i = 1; i < path.size(); ++i)
    if (path[i].second < path[i - 1].second)
      faults.push_back("Tab goes from " + Describe(path[i - 1].first) + " to " + Describe(path[i].first) +
                       ", which stands before it");
  return faults;
}
