/*
 * Finds and loads the web view module and hands out its function table.
 */
#include "controls/WebViewModule.h"

#include <dlfcn.h>

#include <string>

#include "core/system/TraceLog.h"
#include "platform/Folders.h"

namespace {

const SWebViewModule* OpenModule() {
  for (const std::string& place : ProgramModulePlaces(GetProgramFolder(), kWebViewModuleFile)) {
    if (!PathExists(place)) continue;
    // Kept loaded until the program ends: its windows and their classes
    // live in it.
    void* handle = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    // A copy that fails to load is logged and the next place is tried.
    if (!handle) {
      const char* error = dlerror();
      g_traceLog.Trace("LoadWebViewModule(): %s\r\n", error ? error : place.c_str());
      continue;
    }
    auto entry = reinterpret_cast<WebViewModuleEntry>(dlsym(handle, kWebViewModuleEntry));
    if (const SWebViewModule* module = entry ? entry() : nullptr) return module;
    g_traceLog.Trace("LoadWebViewModule(): %s has no entry\r\n", place.c_str());
  }
  return nullptr;
}

}  // namespace

const SWebViewModule* LoadWebViewModule() {
  // The static is initialised once, so a null result is kept too: a failed search is not repeated
  // in this run.
  static const SWebViewModule* const module = OpenModule();
  return module;
}
