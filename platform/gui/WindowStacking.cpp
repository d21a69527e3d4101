/*
 * Raises a window, then raises again the visible toplevels whose transient-for chain leads to it.
 * Each raise covers the earlier ones, so the list is sorted with whatever must end on top last.
 */
#include "platform/gui/WindowStacking.h"

#include <gtk/gtk.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <vector>

namespace {

// How many steps of "transient for" lead from the window to `base`; 0 when
// none does.
int StepsOver(GtkWindow* window, GtkWindow* base) {
  int steps = 0;
  // A chain of dialogs is short; the limit guards against a loop.
  for (GtkWindow* under = gtk_window_get_transient_for(window); under != nullptr && steps < 64;
       under = gtk_window_get_transient_for(under)) {
    ++steps;
    if (under == base) return steps;
  }
  return 0;
}

}  // namespace

void RaiseWithWindowsOver(wxTopLevelWindow& window) {
  window.Raise();
  auto* widget = static_cast<GtkWidget*>(window.GetHandle());
  if (widget == nullptr || !GTK_IS_WINDOW(widget)) return;
  GtkWindow* base = GTK_WINDOW(widget);
  struct SOver {
    GtkWindow* window;
    bool modal;
    int steps;
  };
  std::vector<SOver> over;
  GList* windows = gtk_window_list_toplevels();
  for (GList* item = windows; item != nullptr; item = item->next) {
    auto* candidate = GTK_WINDOW(item->data);
    // Popup-type windows, such as menus and tooltips, are left out.
    if (candidate == base || !gtk_widget_get_visible(GTK_WIDGET(candidate)) ||
        gtk_window_get_window_type(candidate) != GTK_WINDOW_TOPLEVEL)
      continue;
    const int steps = StepsOver(candidate, base);
    if (steps > 0) over.push_back({candidate, gtk_window_get_modal(candidate) != FALSE, steps});
  }
  // Only the list is freed here; its windows carry no added reference.
  g_list_free(windows);
  std::stable_sort(over.begin(), over.end(), [](const SOver& a, const SOver& b) {
    // A modal box at 1 step sorts after a plain window at 2, so it ends above it.
    return a.modal != b.modal ? b.modal : a.steps < b.steps;
  });
  // A window not yet realized has no GdkWindow and is skipped.
  for (const SOver& shown : over)
    if (GdkWindow* gdk = gtk_widget_get_window(GTK_WIDGET(shown.window))) gdk_window_raise(gdk);
}
