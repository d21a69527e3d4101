#include "tests/support/PrintDialogAnswer.h"

#include <gtk/gtk.h>
#include <wx/timer.h>

#include <cstring>

struct CCancelPrintDialog::SImpl {
  wxTimer timer;
  int answered = 0;

  void Poll() {
    GList* windows = gtk_window_list_toplevels();
    for (GList* item = windows; item != nullptr; item = item->next) {
      GtkWidget* widget = GTK_WIDGET(item->data);
      if (std::strcmp(G_OBJECT_TYPE_NAME(widget), "GtkPrintUnixDialog") != 0) continue;
      if (!gtk_widget_get_mapped(widget)) continue;
      gtk_dialog_response(GTK_DIALOG(widget), GTK_RESPONSE_CANCEL);
      ++answered;
    }
    g_list_free(windows);
  }
};

CCancelPrintDialog::CCancelPrintDialog() : m_impl(std::make_unique<SImpl>()) {
  m_impl->timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { m_impl->Poll(); });
  m_impl->timer.Start(20);
}

CCancelPrintDialog::~CCancelPrintDialog() { m_impl->timer.Stop(); }

int CCancelPrintDialog::Answered() const { return m_impl->answered; }
