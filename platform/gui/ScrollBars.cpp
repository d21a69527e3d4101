#include "platform/gui/ScrollBars.h"

#include <gtk/gtk.h>
#include <wx/window.h>

void KeepScrollBarsInSight(wxWindow& window) {
  // A window made with scroll bars is a GtkScrolledWindow around its area.
  auto* widget = static_cast<GtkWidget*>(window.GetHandle());
  if (widget != nullptr && GTK_IS_SCROLLED_WINDOW(widget))
    gtk_scrolled_window_set_overlay_scrolling(GTK_SCROLLED_WINDOW(widget), FALSE);
}

bool AreScrollBarsInSight(const wxWindow& window) {
  auto* widget = static_cast<GtkWidget*>(window.GetHandle());
  return widget != nullptr && GTK_IS_SCROLLED_WINDOW(widget) &&
         !gtk_scrolled_window_get_overlay_scrolling(GTK_SCROLLED_WINDOW(widget));
}
