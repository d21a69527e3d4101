#include "platform/gui/TabPath.h"

#include <gtk/gtk.h>
#include <wx/window.h>

#include <set>

namespace {

void TakeButtonsOutOfTabPath(GtkWidget* widget, gpointer /*data*/) {
  if (GTK_IS_BUTTON(widget)) gtk_widget_set_can_focus(widget, FALSE);
  // The combo box's arrow sits in a box of its own, with the entry.
  if (GTK_IS_CONTAINER(widget)) gtk_container_forall(GTK_CONTAINER(widget), TakeButtonsOutOfTabPath, nullptr);
}

// The controls moved on purpose, each until it is destroyed.
std::set<const wxWindow*>& MovedOnPurpose() {
  static std::set<const wxWindow*> moved;
  return moved;
}

}  // namespace

void KeepInnerButtonsOutOfTabPath(wxWindow& control) {
  auto* widget = static_cast<GtkWidget*>(control.GetHandle());
  if (widget != nullptr && GTK_IS_CONTAINER(widget))
    gtk_container_forall(GTK_CONTAINER(widget), TakeButtonsOutOfTabPath, nullptr);
}

void MoveInTabPathOnPurpose(wxWindow& control, wxWindow& after) {
  control.MoveAfterInTabOrder(&after);
  if (MovedOnPurpose().insert(&control).second)
    control.Bind(wxEVT_DESTROY, [&control](wxWindowDestroyEvent& event) {
      if (event.GetEventObject() == &control) MovedOnPurpose().erase(&control);
      event.Skip();
    });
}

bool IsMovedInTabPathOnPurpose(const wxWindow& control) { return MovedOnPurpose().count(&control) != 0; }
