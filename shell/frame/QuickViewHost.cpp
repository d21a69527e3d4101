#include "shell/frame/QuickViewHost.h"

#include <wx/app.h>
#include <wx/window.h>

namespace {
IQuickViewHost* g_host = nullptr;
}

IQuickViewHost* GetQuickViewHost() {
  if (g_host) return g_host;
  if (wxTheApp) return dynamic_cast<IQuickViewHost*>(wxTheApp->GetTopWindow());
  return nullptr;
}

void SetQuickViewHost(IQuickViewHost* host) { g_host = host; }

void ResetQuickViewHost(IQuickViewHost* host) {
  if (g_host == host) g_host = nullptr;
}

wxWindow* GetDialogParent(wxWindow* view) {
  IQuickViewHost* host = GetQuickViewHost();
  return host && host->GetMainWindow() ? host->GetMainWindow() : view;
}
