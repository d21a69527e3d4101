/*
 * Hosts a web view that is created, loaded, printed and resized through the functions of a
 * separately loaded module. Create decides once whether a view exists; after that Navigate falls
 * back to the default launcher when there is none, and Print does nothing unless a hook is set.
 */
#include "controls/Explorer.h"

#include <wx/filename.h>

#include <atomic>
#include <utility>

#include "controls/WebViewModule.h"
#include "platform/Launcher.h"
#include "platform/gui/WxText.h"

wxIMPLEMENT_DYNAMIC_CLASS(CExplorer, wxWindow);

namespace {
std::atomic<bool> g_webViewEnabled{true};
std::function<void(CExplorer&)> g_printHook;
}  // namespace

void CExplorer::SetWebViewEnabledForTest(bool enabled) { g_webViewEnabled = enabled; }

void CExplorer::SetPrintHookForTest(std::function<void(CExplorer&)> hook) { g_printHook = std::move(hook); }

bool CExplorer::Create(const wxString& windowName, long style, const wxRect& rect,
                       wxWindow* parent, wxWindowID id) {
  if (!wxWindow::Create(parent, id, rect.GetPosition(), rect.GetSize(), style, windowName)) {
    return false;
  }
  if (g_webViewEnabled) {
    m_module = LoadWebViewModule();
    // The view is set only through a loaded module, so a non-null m_view implies a non-null
    // m_module and the other methods test the view alone.
    if (m_module) m_view = m_module->create(this, GetClientSize());
  }
  Bind(wxEVT_SIZE, &CExplorer::OnSize, this);
  return true;
}

std::string CExplorer::ToUrl(const std::string& pathOrUrl) {
  // Only a leading '/' marks a file path; a relative path passes through unchanged, like an
  // address.
  if (!pathOrUrl.empty() && pathOrUrl[0] == '/') {
    return FromWx(wxFileName::FileNameToURL(wxFileName(ToWx(pathOrUrl))));
  }
  return pathOrUrl;
}

bool CExplorer::Navigate(const std::string& pathOrUrl) {
  const std::string url = ToUrl(pathOrUrl);
  if (url.empty()) return false;
  if (m_view != nullptr) {
    m_module->loadUrl(m_view, ToWx(url));
    // True means the load was requested, not that the page arrived.
    return true;
  }
  // The user's browser, started with the address as its one argument.
  return LaunchDefault(url);
}

void CExplorer::Print() {
  if (g_printHook) {
    g_printHook(*this);
    return;
  }
  if (m_view != nullptr) m_module->print(m_view);
}

void CExplorer::OnSize(wxSizeEvent& event) {
  event.Skip();
  if (m_view != nullptr) m_module->asWindow(m_view)->SetSize(GetClientSize());
}
