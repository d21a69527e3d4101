// The settings store: a hierarchical key/value store standing in for the
// registry. Two roots: HKEY_CURRENT_USER (the user hive,
// $XDG_CONFIG_HOME/Quorvel/user.reg) and HKEY_LOCAL_MACHINE (the machine hive,
// /etc/xdg/Quorvel/machine.reg or the file named by ZOLM_MACHINE_HIVE).
//
// Key paths use "\" ("SOFTWARE\Quorvel\ZOLM"); an empty subkey means the key
// itself. Key and value names match without regard to ASCII case; a key keeps
// the spelling it was created with. The default (unnamed) value of a key is
// the value named "".
//
// Results are errno values: 0 success, ENOENT for a missing key or value,
// EACCES where a hive cannot be written, the errno of a failed replace.
// Every write locks "<hive>.lock", re-reads the hive when another process
// changed it, and replaces the file atomically. Safe to call from several
// threads.
#pragma once

#include <cerrno>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/WinTypes.h"

constexpr int ERROR_SUCCESS = 0;
// Enumeration past the last subkey or value.
constexpr int ERROR_NO_MORE_ITEMS = ENODATA;

enum RegType : DWORD {
  REG_NONE = 0,
  REG_SZ = 1,
  REG_BINARY = 3,
  REG_DWORD = 4,
  REG_MULTI_SZ = 7,  // texts, each ended by a NUL, and one more NUL at the end
};

enum class RegRoot { None, CurrentUser, LocalMachine };

// A handle to a key of the store. A default handle is null ("no key").
// Handles are plain values: copying one copies the reference, Close() or the
// destructor ends it. A handle whose key was deleted finds nothing and its
// writes fail with ENOENT; it never brings the key back.
//
// The path is held through a shared pointer to an unchanging text, so that
// the roots (and globals holding a handle) are constant-initialised by every
// compiler: a std::string member cannot be, with Clang over GCC's library.
class HKEY {
 public:
  constexpr HKEY() = default;
  constexpr HKEY(std::nullptr_t) {}
  constexpr explicit HKEY(RegRoot root) : root_(root) {}
  HKEY(RegRoot root, std::string path, bool writable)
      : root_(root),
        path_(path.empty() ? nullptr : std::make_shared<const std::string>(std::move(path))),
        writable_(writable) {}

  explicit operator bool() const { return root_ != RegRoot::None; }
  bool operator==(std::nullptr_t) const { return root_ == RegRoot::None; }
  void Close() { *this = HKEY(); }

  RegRoot Root() const { return root_; }
  // Full path of the key below its root, "" for the root itself.
  const std::string& Path() const { return path_ ? *path_ : EmptyPath(); }
  bool Writable() const { return writable_; }

 private:
  static const std::string& EmptyPath();

  RegRoot root_ = RegRoot::None;
  std::shared_ptr<const std::string> path_;
  bool writable_ = true;
};

inline constinit const HKEY HKEY_CURRENT_USER{RegRoot::CurrentUser};
inline constinit const HKEY HKEY_LOCAL_MACHINE{RegRoot::LocalMachine};

// The outcome of a typed read, so callers can tell "missing" from
// "wrong type" (both usually map to the caller's default).
enum class RegRead { Ok, Missing, WrongType };

struct RegValue {
  RegType type = REG_NONE;
  std::vector<std::uint8_t> data;  // DWORD: 4 bytes little-endian; SZ: UTF-8 without terminator
};

// Opens an existing key. ENOENT (and a null handle) when it does not exist.
// Opening for writing a key of a hive whose file cannot be written gives EACCES.
// A handle opened without `writable` refuses writes with EACCES.
int RegOpenKey(const HKEY& parent, std::string_view subkey, HKEY& result, bool writable = false);
// Opens a key, creating it and every missing level.
int RegCreateKey(const HKEY& parent, std::string_view subkey, HKEY& result);
inline void RegCloseKey(HKEY& key) { key.Close(); }

int RegSetDword(const HKEY& key, std::string_view name, DWORD value);
int RegSetString(const HKEY& key, std::string_view name, std::string_view value);
int RegSetBinary(const HKEY& key, std::string_view name, const void* data, std::size_t size);
int RegSetValue(const HKEY& key, std::string_view name, const RegValue& value);
// A REG_MULTI_SZ of the texts in order. An empty text would read as the
// end of the list and hide the texts after it, so empty texts are left out.
int RegSetMultiString(const HKEY& key, std::string_view name,
                      const std::vector<std::string>& texts);

// 0 and the value, or ENOENT when the key or the value is missing.
int RegQueryValue(const HKEY& key, std::string_view name, RegValue& value);
RegRead RegGetDword(const HKEY& key, std::string_view name, DWORD& value);
RegRead RegGetString(const HKEY& key, std::string_view name, std::string& value);
RegRead RegGetBinary(const HKEY& key, std::string_view name, std::vector<std::uint8_t>& value);
// The texts of a REG_MULTI_SZ up to the first empty one (the end marker);
// a last text without its NUL still counts.
RegRead RegGetMultiString(const HKEY& key, std::string_view name,
                          std::vector<std::string>& texts);

// Enumeration by index in sorted order (ASCII letters without regard to case);
// ERROR_NO_MORE_ITEMS past the end, ENOENT when the key is gone.
int RegEnumKey(const HKEY& key, DWORD index, std::string& name);
int RegEnumValue(const HKEY& key, DWORD index, std::string& name, RegType* type = nullptr);

int RegDeleteValue(const HKEY& key, std::string_view name);
// Deletes a key with every subkey and value. ENOENT when it does not exist.
// An empty subkey empties `parent` (subkeys and values) but keeps it.
int RegDeleteTree(const HKEY& parent, std::string_view subkey);

// Several writes to one hive under one lock and one replace of the file.
// While a batch is open, writes to that hive from this thread are applied in
// memory; End() writes the file, unless the batch left the hive as it found
// it (a key deleted and written again the same), and returns the errno of a
// failed replace (or of a hive that could not be locked or written).
// Other threads and processes see none of the writes before End(): the batch
// holds the store's lock, so other threads wait, and it must end on the
// thread that began it.
class CRegWriteBatch {
 public:
  explicit CRegWriteBatch(RegRoot root = RegRoot::CurrentUser);
  ~CRegWriteBatch();  // ends the batch if End() was not called
  CRegWriteBatch(const CRegWriteBatch&) = delete;
  CRegWriteBatch& operator=(const CRegWriteBatch&) = delete;
  int End();

 private:
  RegRoot root_;
  bool open_ = false;
};

// The file of each hive, as the store computes it now (for tests and the
// clean-up tool).
std::string RegHivePath(RegRoot root);

// Removes the hive's file and its lock file when the hive holds no key and
// no value, under the hive's lock (a writer waiting on the removed lock file
// finds it gone and takes a new one). 0 when they were removed or were not
// there; ENOTEMPTY when the hive holds something, or has damaged lines, and
// stays; EBUSY inside a write batch; else the errno of the failure.
int RegRemoveHiveIfEmpty(RegRoot root);

// Called with a description of anything the store had to repair (a damaged
// line skipped, a damaged hive kept aside). The trace log installs one.
using RegDiagnosticHook = std::function<void(const std::string& message)>;
void SetRegDiagnosticHook(RegDiagnosticHook hook);
