#include "core/gui/DialogPreview.h"

#include <dlfcn.h>

#include <type_traits>

// GTK's print dialog answers its Preview button by rendering the pages to
// a PDF file and starting the desktop's PDF viewer; where none is installed
// nothing appears. Every print operation emits "create-custom-widget" while
// its dialog is built, so an emission hook on that signal reaches each one
// and connects a handler to its "preview" signal: the handler takes the
// preview (GTK aborts unless the print context then has a cairo context, so
// it gets one of a throwaway surface), ends it as soon as GTK says it is
// ready (still inside the print run, while the program's printout lives),
// and notes that a preview was asked, for the caller to show its own.
//
// The GLib, GTK and cairo calls are looked up in the running program (the
// toolkit has loaded those libraries) rather than linked: the toolkit's
// headers give no access to its print operation.

namespace {

using GType = unsigned long;
using GCallback = void (*)();
struct GValue;

struct SGtkCalls {
  GType (*printOperationType)() = nullptr;
  void* (*typeClassRef)(GType) = nullptr;
  unsigned (*signalLookup)(const char*, GType) = nullptr;
  unsigned long (*addEmissionHook)(unsigned, unsigned, int (*)(void*, unsigned, const GValue*, void*), void*,
                                   void (*)(void*)) = nullptr;
  void* (*valueGetObject)(const GValue*) = nullptr;
  unsigned long (*signalConnectData)(void*, const char*, GCallback, void*, void (*)(void*, void*), int) = nullptr;
  void (*setCairoContext)(void*, void*, double, double) = nullptr;
  void (*endPreview)(void*) = nullptr;
  void* (*imageSurfaceCreate)(int, int, int) = nullptr;
  void* (*cairoCreate)(void*) = nullptr;
  void (*cairoDestroy)(void*) = nullptr;
  void (*surfaceDestroy)(void*) = nullptr;

  bool Load() {
    auto find = [](auto& function, const char* name) {
      function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(RTLD_DEFAULT, name));
      return function != nullptr;
    };
    return find(printOperationType, "gtk_print_operation_get_type") &&
           find(typeClassRef, "g_type_class_ref") && find(signalLookup, "g_signal_lookup") &&
           find(addEmissionHook, "g_signal_add_emission_hook") &&
           find(valueGetObject, "g_value_get_object") &&
           find(signalConnectData, "g_signal_connect_data") &&
           find(setCairoContext, "gtk_print_context_set_cairo_context") &&
           find(endPreview, "gtk_print_operation_preview_end_preview") &&
           find(imageSurfaceCreate, "cairo_image_surface_create") && find(cairoCreate, "cairo_create") &&
           find(cairoDestroy, "cairo_destroy") && find(surfaceDestroy, "cairo_surface_destroy");
  }
};

SGtkCalls& Calls() {
  static SGtkCalls calls;
  return calls;
}

bool g_previewAsked = false;

// "ready": the pages are counted; the preview ends at once.
void OnPreviewReady(void* preview, void* /*context*/, void* /*data*/) { Calls().endPreview(preview); }

// "preview": taken, so that GTK starts no outside viewer.
int OnPreview(void* /*operation*/, void* preview, void* context, void* /*parent*/, void* /*data*/) {
  SGtkCalls& gtk = Calls();
  constexpr int kCairoFormatRgb24 = 1;
  void* surface = gtk.imageSurfaceCreate(kCairoFormatRgb24, 1, 1);
  void* cairo = gtk.cairoCreate(surface);
  gtk.setCairoContext(context, cairo, 72.0, 72.0);  // the context keeps its own reference
  gtk.cairoDestroy(cairo);
  gtk.surfaceDestroy(surface);
  gtk.signalConnectData(preview, "ready", reinterpret_cast<GCallback>(&OnPreviewReady), nullptr, nullptr, 0);
  g_previewAsked = true;
  return 1;
}

int OnDialogBuilt(void* /*hint*/, unsigned count, const GValue* params, void* /*data*/) {
  if (count >= 1) {
    void* operation = Calls().valueGetObject(params);
    if (operation)
      Calls().signalConnectData(operation, "preview", reinterpret_cast<GCallback>(&OnPreview), nullptr, nullptr, 0);
  }
  return 1;  // stays for the next print
}

}  // namespace

void InstallDialogPreviewHandler() {
  static const bool installed = [] {
    SGtkCalls& gtk = Calls();
    if (!gtk.Load()) return false;
    const GType type = gtk.printOperationType();
    gtk.typeClassRef(type);  // the signals exist once the class does
    const unsigned signal = gtk.signalLookup("create-custom-widget", type);
    if (signal == 0) return false;
    gtk.addEmissionHook(signal, 0, &OnDialogBuilt, nullptr, nullptr);
    return true;
  }();
  (void)installed;
}

bool TakeDialogPreviewRequest() {
  const bool asked = g_previewAsked;
  g_previewAsked = false;
  return asked;
}

