// A shared library the programs load when a task first needs it, not at
// every start: the XML reader's libxml2, the legacy diary's ODBC driver
// manager, the GPS device's libusb. The library is opened by its SONAME
// (which the build takes from the library it found), once, and stays loaded
// until the program ends; the named functions are resolved into a table at
// that moment. A library or function that cannot be found is kept as the
// reason the task fails, and traced once.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

class CLateLibrary {
 public:
  // Nothing is opened until Load().
  CLateLibrary(const char* soname, std::vector<const char*> functions);
  CLateLibrary(const CLateLibrary&) = delete;
  CLateLibrary& operator=(const CLateLibrary&) = delete;

  // Opens the library and resolves every function, the first time only;
  // safe to call from several threads. True when all were found; otherwise
  // the library is left unused and Error() tells why.
  bool Load();
  // Why the load failed, naming the library ("libodbc.so.2 could not be
  // loaded: ..."); empty before Load() and when it succeeded.
  const std::string& Error() const { return m_error; }
  const char* SoName() const { return m_soname; }

  // The function of that name, one of the constructor's list, as type F (a
  // pointer to that function's type); null unless Load() succeeded. A name
  // not in the list is the caller's mistake: std::logic_error.
  template <class F>
  F Function(const char* name) const {
    return m_loaded ? reinterpret_cast<F>(Address(name)) : nullptr;
  }

 private:
  void Open();
  void* Address(const char* name) const;

  const char* m_soname;
  std::vector<const char*> m_names;
  std::vector<void*> m_addresses;
  std::once_flag m_once;
  bool m_loaded = false;
  std::string m_error;
};

// The loaded function `fn` of `library`, asked for by its own name and typed
// as its declaration: the two cannot come apart.
#define ZOLM_LATE_CALL(library, fn) (library).Function<decltype(&fn)>(#fn)

// Receives the one line a failed load writes; the trace log installs one.
using LateLibraryTraceHook = std::function<void(const std::string& line)>;
void SetLateLibraryTraceHook(LateLibraryTraceHook hook);
