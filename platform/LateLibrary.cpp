#include "platform/LateLibrary.h"

#include <dlfcn.h>

#include <cstring>
#include <stdexcept>
#include <utility>

namespace {

std::mutex g_lateTraceMutex;
LateLibraryTraceHook g_lateTrace;

void TraceFailure(const std::string& line) {
  LateLibraryTraceHook hook;
  {
    std::lock_guard<std::mutex> lock(g_lateTraceMutex);
    hook = g_lateTrace;
  }
  if (hook) hook(line);
}

}  // namespace

CLateLibrary::CLateLibrary(const char* soname, std::vector<const char*> functions)
    : m_soname(soname), m_names(std::move(functions)) {}

bool CLateLibrary::Load() {
  std::call_once(m_once, [this] { Open(); });
  return m_loaded;
}

void CLateLibrary::Open() {
  // dlerror() is per thread: the call_once keeps this one thread's.
  void* handle = dlopen(m_soname, RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = dlerror();
    m_error = std::string(m_soname) + " could not be loaded: " + (why ? why : "not found");
  } else {
    std::vector<void*> addresses;
    for (const char* name : m_names) {
      dlerror();
      void* address = dlsym(handle, name);
      if (!address) {
        m_error = std::string(m_soname) + " has no function " + name;
        break;
      }
      addresses.push_back(address);
    }
    // Never closed: what the library made (handles, a parser's state)
    // outlives any one task.
    if (m_error.empty()) m_addresses = std::move(addresses);
  }
  m_loaded = m_error.empty();
  if (!m_loaded) TraceFailure(m_error);
}

void* CLateLibrary::Address(const char* name) const {
  for (std::size_t i = 0; i < m_names.size(); ++i)
    if (std::strcmp(m_names[i], name) == 0) return m_addresses[i];
  throw std::logic_error(std::string(name) + " is not among the functions asked of " + m_soname);
}

void SetLateLibraryTraceHook(LateLibraryTraceHook hook) {
  std::lock_guard<std::mutex> lock(g_lateTraceMutex);
  g_lateTrace = std::move(hook);
}
