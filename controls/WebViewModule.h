// The embedded web view lives in a module of its own (libzolm_webview.so),
// loaded when the first page is shown in it: the web engine's libraries are
// many and large, and the programs start without them.
#pragma once

class wxSize;
class wxString;
class wxWebView;
class wxWindow;

// What the module offers, as plain functions over the toolkit's web view.
struct SWebViewModule {
  // A web view at (0, 0) of the parent with the given size; null where the
  // toolkit has no web view backend.
  wxWebView* (*create)(wxWindow* parent, const wxSize& size);
  // The web view as a window (to size it).
  wxWindow* (*asWindow)(wxWebView* view);
  void (*loadUrl)(wxWebView* view, const wxString& url);
  void (*print)(wxWebView* view);
};

inline constexpr const char* kWebViewModuleFile = "libzolm_webview.so";
// The module's one exported function, which returns its table.
inline constexpr const char* kWebViewModuleEntry = "ZolmWebViewModule";
using WebViewModuleEntry = const SWebViewModule* (*)();

// The module's table, loaded at the first call from the first of
// ProgramModulePlaces (platform/Folders.h) that loads, and kept for the rest
// of the run; null (a line in the trace log) when none does.
const SWebViewModule* LoadWebViewModule();
