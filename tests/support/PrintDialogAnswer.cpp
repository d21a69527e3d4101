#include "tests/support/PrintDialogAnswer.h"

#include <gtk/gtk.h>
#include <gtk/gtkunixprint.h>
#include <wx/cmndata.h>
#include <wx/gtk/print.h>
#include <wx/timer.h>

#include <chrono>
#include <cstring>

#include "core/gui/PrintCanvas.h"
#include "tests/support/FilePrint.h"
#include "tests/support/GuiPump.h"

struct CPrintDialogAnswer::SImpl {
  explicit SImpl(EAnswer a) : answer(a) {}
  EAnswer answer;
  wxTimer timer;
  int answered = 0;
  std::string output;

  void Poll() {
    GList* windows = gtk_window_list_toplevels();
    for (GList* item = windows; item != nullptr; item = item->next) {
      GtkWidget* widget = GTK_WIDGET(item->data);
      if (std::strcmp(G_OBJECT_TYPE_NAME(widget), "GtkPrintUnixDialog") != 0) continue;
      if (!gtk_widget_get_mapped(widget)) continue;
      if (Answer(GTK_PRINT_UNIX_DIALOG(widget))) ++answered;
    }
    g_list_free(windows);
  }

  bool Answer(GtkPrintUnixDialog* dialog) {
    switch (answer) {
      case EAnswer::Cancel:
        gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);
        return true;
      case EAnswer::Preview:
        gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_APPLY);
        return true;
      case EAnswer::PrintToFile: {
        // The printers are listed as their backends find them: wait for
        // the file printer to be the selected one.
        GtkPrinter* printer = gtk_print_unix_dialog_get_selected_printer(dialog);
        if (printer == nullptr || !gtk_printer_is_virtual(printer)) return false;
        GtkPrintSettings* settings = gtk_print_unix_dialog_get_settings(dialog);
        const char* uri = settings ? gtk_print_settings_get(settings, GTK_PRINT_SETTINGS_OUTPUT_URI) : nullptr;
        if (uri != nullptr) {
          gchar* path = g_filename_from_uri(uri, nullptr, nullptr);
          output = path ? path : "";
          g_free(path);
        }
        if (settings) g_object_unref(settings);
        gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
        return true;
      }
    }
    return false;
  }
};

CPrintDialogAnswer::CPrintDialogAnswer(EAnswer answer) : m_impl(std::make_unique<SImpl>(answer)) {
  m_impl->timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { m_impl->Poll(); });
  m_impl->timer.Start(20);
}

CPrintDialogAnswer::~CPrintDialogAnswer() { m_impl->timer.Stop(); }

int CPrintDialogAnswer::Answered() const { return m_impl->answered; }

std::string CPrintDialogAnswer::OutputFile() const { return m_impl->output; }

std::string ProposedOutputPath(wxPrintData& data) {
  auto* native = dynamic_cast<wxGtkPrintNativeData*>(data.GetNativeData());
  if (native == nullptr || native->GetPrintConfig() == nullptr) return "";
  const char* uri = gtk_print_settings_get(native->GetPrintConfig(), GTK_PRINT_SETTINGS_OUTPUT_URI);
  if (uri == nullptr) return "";
  gchar* path = g_filename_from_uri(uri, nullptr, nullptr);
  const std::string result = path ? path : "";
  g_free(path);
  return result;
}

std::string PrintThroughDialogToPdf(const std::function<bool()>& print) {
  const wxPrintDialogData saved = GetPrintDialogData();
  wxPrintData& data = GetPrintDialogData().GetPrintData();
  data.SetPaperId(wxPAPER_A4);
  data.SetPrintMode(wxPRINT_MODE_PRINTER);
  data.SetPrinterName("Print to File");
  std::string pdf;
  bool printed = false;
  {
    CPrintDialogAnswer answer(CPrintDialogAnswer::EAnswer::PrintToFile);
    printed = print();
    pdf = answer.OutputFile();
  }
  GetPrintDialogData() = saved;
  if (!printed || pdf.empty()) return "";
  // GTK's file printer copies the job into the file from the main loop.
  using namespace std::chrono_literals;
  if (!PumpUntil([&] { return PdfPageCount(pdf) > 0; }, 60s)) return "";
  return pdf;
}
