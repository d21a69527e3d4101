// The application's settings keys and values in the settings store, and the
// single-value read and write helpers the rest of the program uses.
#pragma once

#include <string>

#include "platform/Registry.h"
#include "platform/Time.h"

// The registry key name ("Quorvel") and the application's profile name
// ("ZOLM"), set by the program at start. Setting both also creates the
// application's user key, as the first settings write of the framework does.
void SetAppRegistryNames(const std::string& registryKey, const std::string& profileName);
const std::string& GetAppRegistryKeyName();
const std::string& GetAppProfileName();

// HKEY_CURRENT_USER "SOFTWARE\<key>\<profile>", opened (never created);
// null when the names are not set or the key does not exist.
HKEY OpenAppUserKey();
// HKEY_LOCAL_MACHINE "SOFTWARE\<key>\<profile>", read-only or writable.
HKEY OpenAppMachineKey(bool writable);

// Creates or opens the subkey of root and sets a REG_DWORD; the errno.
int WriteRegistryDword(const HKEY& root, const std::string& subkey, const std::string& valueName,
                       DWORD value);
// Creates or opens the subkey of root and sets a REG_SZ; the errno.
int WriteRegistryString(const std::string& text, const std::string& subkey, const HKEY& root,
                        const std::string& valueName);
// The errno of opening the subkey for reading; value receives the REG_SZ
// text, or "" when the value is missing or not REG_SZ (and when the subkey
// is missing).
int ReadRegistryString(const HKEY& root, const std::string& subkey, const std::string& valueName,
                       std::string& value);
// The REG_DWORD value, or def when the subkey, the value or its type is
// missing.
DWORD ReadRegistryDword(const HKEY& root, const std::string& subkey, const std::string& valueName,
                        DWORD def);
// A REG_SZ value of a section (subkey) of key; "" when the key is null, or
// the section or value is missing or not REG_SZ.
std::string GetRegistryString(const HKEY& key, const std::string& section,
                              const std::string& valueName);

// Application values of the user key.
constexpr DWORD kCurrentRegistryVersion = 841;  // 3.73 = 3 * 256 + 73
DWORD GetRegistryVersion();                      // 256 when missing or not a DWORD
int SetRegistryVersion();                        // writes 841; the errno
int GetActiveSyncId();                           // -1 when missing
int SetActiveSyncId(int id);
int GetSyncPeriod();                             // -1 when missing
int SetSyncPeriod(int period);
CTime GetLastBackupTime();                       // 0 when missing
int SetLastBackupTime(const CTime& time);
std::string GetBackupPath();                     // the default backup folder when missing or empty
int SetBackupPath(const std::string& path);
