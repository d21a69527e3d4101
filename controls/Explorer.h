// The host of the embedded web browser in which the route-map dialog shows
// its map page. Where the toolkit has no web view backend (or the web view
// module, controls/WebViewModule.h, does not load), a page opens in the
// user's browser instead.
#pragma once

#include <wx/window.h>

#include <functional>
#include <string>

class wxWebView;
struct SWebViewModule;

class CExplorer : public wxWindow {
 public:
  CExplorer() = default;
  // Creates the host and its web view (when a backend exists) filling it.
  bool Create(const wxString& windowName, long style, const wxRect& rect, wxWindow* parent,
              wxWindowID id);

  // Shows a page: an absolute file path or an address ("file://...",
  // "https://..."). Without a web view the page opens in the user's browser;
  // false when that cannot be started.
  bool Navigate(const std::string& pathOrUrl);
  // Prints the page shown with the default options (the print dialog).
  void Print();

  // The embedded web view; null when no backend is available.
  wxWebView* GetWebView() const { return m_view; }

  // The address Navigate loads for a path or address.
  static std::string ToUrl(const std::string& pathOrUrl);

  // Tests check the path without a web view by switching it off; it holds
  // for hosts created afterwards.
  static void SetWebViewEnabledForTest(bool enabled);
  // Tests see Print reach the browser through a hook that replaces it; an
  // empty hook restores printing.
  static void SetPrintHookForTest(std::function<void(CExplorer&)> hook);

 private:
  void OnSize(wxSizeEvent& event);

  const SWebViewModule* m_module = nullptr;
  wxWebView* m_view = nullptr;

  wxDECLARE_DYNAMIC_CLASS(CExplorer);
};
