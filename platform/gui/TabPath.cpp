#include "platform/gui/TabPath.h"

#include <gtk/gtk.h>
#include <wx/window.h>

namespace {

void TakeButtonsOutOfTabPath(GtkWidget* widget, gpointer /*data*/) {
  if (GTK_IS_BUTTON(widget)) gtk_widget_set_can_focus(widget, FALSE);
  // The combo box's arrow sits in a box of its own, with the entry.
  if (GTK_IS_CONTAINER(widget)) gtk_container_forall(GTK_CONTAINER(widget), TakeButtonsOutOfTabPath, nullptr);
}

}  // namespace

void KeepInnerButtonsOutOfTabPath(wxWindow& control) {
  auto* widget = static_cast<GtkWidget*>(control.GetHandle());
  if (widget != nullptr && GTK_IS_CONTAINER(widget))
    gtk_container_forall(GTK_CONTAINER(widget), TakeButtonsOutOfTabPath, nullptr);
}
