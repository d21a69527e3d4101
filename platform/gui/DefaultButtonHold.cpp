/*
 * Clears the top-level window's default widget on construction and restores it on destruction,
 * with weak pointers telling whether both objects still exist.
 */
#include "platform/gui/DefaultButtonHold.h"

#include <gtk/gtk.h>
#include <wx/toplevel.h>
#include <wx/window.h>

CDefaultButtonHold::CDefaultButtonHold(wxWindow* inside) {
  wxWindow* top = inside != nullptr ? wxGetTopLevelParent(inside) : nullptr;
  GtkWidget* widget = top != nullptr ? top->GetHandle() : nullptr;
  if (widget == nullptr || !GTK_IS_WINDOW(widget)) return;
  GtkWidget* button = gtk_window_get_default_widget(GTK_WINDOW(widget));
  if (button == nullptr) return;
  m_window = widget;
  m_button = button;
  g_object_add_weak_pointer(G_OBJECT(widget), &m_window);
  g_object_add_weak_pointer(G_OBJECT(button), &m_button);
  gtk_window_set_default(GTK_WINDOW(widget), nullptr);
}

CDefaultButtonHold::~CDefaultButtonHold() {
  // Unregistered while the members still exist: GObject would otherwise write null into this
  // object's freed memory when the widget goes later.
  if (m_window != nullptr) g_object_remove_weak_pointer(G_OBJECT(m_window), &m_window);
  if (m_button != nullptr) g_object_remove_weak_pointer(G_OBJECT(m_button), &m_button);
  // A button since moved to another window is not made the default here.
  if (m_window != nullptr && m_button != nullptr &&
      gtk_widget_get_toplevel(GTK_WIDGET(m_button)) == GTK_WIDGET(m_window))
    gtk_window_set_default(GTK_WINDOW(m_window), GTK_WIDGET(m_button));
}
