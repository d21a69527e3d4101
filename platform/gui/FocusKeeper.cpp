/*
 * Child-focus events record the window's last focused child, and idle events put the focus back
 * when GTK holds no sensitive one. Both handlers share one weak reference. If the remembered child
 * cannot take the focus, a depth-first search from the fallback window picks the first that can.
 */
#include "platform/gui/FocusKeeper.h"

#include <gtk/gtk.h>
#include <wx/toplevel.h>
#include <wx/weakref.h>

#include <memory>

namespace {

bool TakesFocus(const wxWindow* child, const wxTopLevelWindow& window) {
  return child != nullptr && !child->IsBeingDeleted() &&
         wxGetTopLevelParent(const_cast<wxWindow*>(child)) == &window && child->IsShownOnScreen() &&
         child->IsEnabled() && child->CanAcceptFocus();
}

// The window itself when it takes the focus, else its first descendant that
// does.
wxWindow* FirstTaker(wxWindow* from, const wxTopLevelWindow& window) {
  if (from == nullptr) return nullptr;
  if (TakesFocus(from, window)) return from;
  for (wxWindow* child : from->GetChildren())
    if (!child->IsTopLevel())
      if (wxWindow* found = FirstTaker(child, window)) return found;
  return nullptr;
}

}  // namespace

bool HoldsKeyboardFocus(const wxTopLevelWindow& window) {
  auto* widget = static_cast<GtkWidget*>(window.GetHandle());
  // Answering true without a GTK window keeps the idle handler from moving the focus.
  if (widget == nullptr || !GTK_IS_WINDOW(widget)) return true;
  GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(widget));
  return focus != nullptr && gtk_widget_is_sensitive(focus);
}

void KeepKeyboardFocus(wxTopLevelWindow& window, std::function<wxWindow*()> fallback) {
  // Shared because both handlers outlive this call; the weak reference turns null when the child
  // is destroyed, and TakesFocus rejects null.
  auto last = std::make_shared<wxWeakRef<wxWindow>>();
  window.Bind(wxEVT_CHILD_FOCUS, [&window, last](wxChildFocusEvent& event) {
    event.Skip();
    wxWindow* focus = wxWindow::FindFocus();
    if (focus != nullptr && wxGetTopLevelParent(focus) == &window) *last = focus;
  });
  window.Bind(wxEVT_IDLE, [&window, last, fallback](wxIdleEvent& event) {
    event.Skip();
    if (!window.IsActive() || !window.IsEnabled() || HoldsKeyboardFocus(window)) return;
    wxWindow* target = last->get();
    if (!TakesFocus(target, window)) target = FirstTaker(fallback ? fallback() : nullptr, window);
    if (target != nullptr) target->SetFocus();
  });
}
