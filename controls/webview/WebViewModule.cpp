// The web view module: the only code that reaches the toolkit's web view
// library, loaded by LoadWebViewModule when a page is first shown.
#include "controls/WebViewModule.h"

#include <wx/webview.h>

namespace {

wxWebView* Create(wxWindow* parent, const wxSize& size) {
  if (!wxWebView::IsBackendAvailable(wxWebViewBackendDefault)) return nullptr;
  return wxWebView::New(parent, wxID_ANY, wxString(), wxPoint(0, 0), size);
}

wxWindow* AsWindow(wxWebView* view) { return view; }

void LoadUrl(wxWebView* view, const wxString& url) { view->LoadURL(url); }

void Print(wxWebView* view) { view->Print(); }

constexpr SWebViewModule kModule{&Create, &AsWindow, &LoadUrl, &Print};

}  // namespace

extern "C" __attribute__((visibility("default"))) const SWebViewModule* ZolmWebViewModule() {
  return &kModule;
}
