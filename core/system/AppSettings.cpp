#include "core/system/AppSettings.h"

#include "core/system/AppFolders.h"

namespace {

// The names are set once at start, before any other thread runs.
std::string& RegistryKeyName() {
  static std::string name;
  return name;
}

std::string& ProfileName() {
  static std::string name;
  return name;
}

bool NamesSet() { return !RegistryKeyName().empty() && !ProfileName().empty(); }

std::string AppKeyPath() { return "SOFTWARE\\" + RegistryKeyName() + "\\" + ProfileName(); }

// Writes through a null key fail like a write through an invalid handle.
constexpr int kNoKey = EBADF;

}  // namespace

void SetAppRegistryNames(const std::string& registryKey, const std::string& profileName) {
  RegistryKeyName() = registryKey;
  ProfileName() = profileName;
  if (!NamesSet()) return;
  // The first settings write creates the user key; every later access only
  // opens it, so a key deleted while the program runs is not brought back.
  HKEY key;
  RegCreateKey(HKEY_CURRENT_USER, AppKeyPath(), key);
}

const std::string& GetAppRegistryKeyName() { return RegistryKeyName(); }

const std::string& GetAppProfileName() { return ProfileName(); }

HKEY OpenAppUserKey() {
  if (!NamesSet()) return nullptr;
  HKEY key;
  int err = RegOpenKey(HKEY_CURRENT_USER, AppKeyPath(), key, true);
  // A hive that cannot be written still answers reads; writes through the
  // read-only handle then report their error.
  if (err == EACCES) err = RegOpenKey(HKEY_CURRENT_USER, AppKeyPath(), key, false);
  return err == 0 ? key : HKEY();
}

HKEY OpenAppMachineKey(bool writable) {
  if (!NamesSet()) return nullptr;
  HKEY key;
  return RegOpenKey(HKEY_LOCAL_MACHINE, AppKeyPath(), key, writable) == 0 ? key : HKEY();
}

int WriteRegistryDword(const HKEY& root, const std::string& subkey, const std::string& valueName,
                       DWORD value) {
  if (!root) return kNoKey;
  HKEY key;
  if (int err = RegCreateKey(root, subkey, key)) return err;
  return RegSetDword(key, valueName, value);
}

int WriteRegistryString(const std::string& text, const std::string& subkey, const HKEY& root,
                        const std::string& valueName) {
  if (!root) return kNoKey;
  HKEY key;
  if (int err = RegCreateKey(root, subkey, key)) return err;
  return RegSetString(key, valueName, text);
}

int ReadRegistryString(const HKEY& root, const std::string& subkey, const std::string& valueName,
                       std::string& value) {
  value.clear();
  if (!root) return kNoKey;
  HKEY key;
  if (int err = RegOpenKey(root, subkey, key, false)) return err;
  // The whole value: a path longer than any fixed buffer must not read as
  // empty.
  if (RegGetString(key, valueName, value) != RegRead::Ok) value.clear();
  return 0;
}

DWORD ReadRegistryDword(const HKEY& root, const std::string& subkey, const std::string& valueName,
                        DWORD def) {
  if (!root) return def;
  HKEY key;
  if (RegOpenKey(root, subkey, key, false) != 0) return def;
  DWORD value = 0;
  return RegGetDword(key, valueName, value) == RegRead::Ok ? value : def;
}

std::string GetRegistryString(const HKEY& key, const std::string& section,
                              const std::string& valueName) {
  std::string value;
  if (key) ReadRegistryString(key, section, valueName, value);
  return value;
}

namespace {

constexpr DWORD kUnknownVersion = 256;  // 1.0
constexpr DWORD kNoSyncValue = 0xFFFFFFFF;

DWORD ReadAppDword(const char* subkey, const char* name, DWORD def) {
  HKEY key = OpenAppUserKey();
  return key ? ReadRegistryDword(key, subkey, name, def) : def;
}

// Without the user key nothing is written and nothing is created.
int WriteAppDword(const char* subkey, const char* name, DWORD value) {
  HKEY key = OpenAppUserKey();
  return key ? WriteRegistryDword(key, subkey, name, value) : ENOENT;
}

}  // namespace

DWORD GetRegistryVersion() { return ReadAppDword("", "Version", kUnknownVersion); }

int SetRegistryVersion() { return WriteAppDword("", "Version", kCurrentRegistryVersion); }

int GetActiveSyncId() {
  return static_cast<int>(ReadAppDword("Sync", "ActiveSyncID", kNoSyncValue));
}

int SetActiveSyncId(int id) {
  return WriteAppDword("Sync", "ActiveSyncID", static_cast<DWORD>(id));
}

int GetSyncPeriod() { return static_cast<int>(ReadAppDword("Sync", "SyncPeriod", kNoSyncValue)); }

int SetSyncPeriod(int period) {
  return WriteAppDword("Sync", "SyncPeriod", static_cast<DWORD>(period));
}

CTime GetLastBackupTime() {
  // Unsigned, so that times after 2038 come back whole.
  return CTime(static_cast<std::int64_t>(ReadAppDword("Runtime", "LastBackup", 0)));
}

int SetLastBackupTime(const CTime& time) {
  return WriteAppDword("Runtime", "LastBackup", static_cast<DWORD>(time.GetTime()));
}

std::string GetBackupPath() {
  std::string path = GetRegistryString(OpenAppUserKey(), "Runtime", "BackupPath");
  if (path.empty()) GetDefaultBackupFolder(path);
  return path;
}

int SetBackupPath(const std::string& path) {
  HKEY key = OpenAppUserKey();
  return key ? WriteRegistryString(path, "Runtime", key, "BackupPath") : ENOENT;
}
