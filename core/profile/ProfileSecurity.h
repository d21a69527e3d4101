// The profile password store: a table of password digests, one per profile,
// kept in a file; a flag, the administrator's profile id and the
// administrator's digest in the profile-security key of the settings store;
// and the access check the option pages and profile commands call.
//
// This is an access gate between people sharing one installation, not
// encryption: the digest is unsalted and takes only a password's first 16
// bytes (UTF-8), which the stored 20-byte records and the 16-byte "Mode"
// value rely on.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Registry.h"
#include "platform/WinTypes.h"

using PasswordDigest = std::array<BYTE, 16>;
// The cipher key, words k0..k3.
using ProfileSecurityKey = std::array<std::uint32_t, 4>;

// One profile's password. In the file: the profile id as a little-endian
// DWORD, then the digest; 20 bytes, no header.
struct SPASSWORDENTRY {
  DWORD ProfileId = 0;
  PasswordDigest Digest{};
};
constexpr std::size_t kPasswordEntrySize = 20;

// The store's process-wide state (defined with the other process-wide objects
// in core/system/GlobalState.cpp): the table in file order, the file's path, and
// the in-memory copy of the security flag.
extern std::vector<SPASSWORDENTRY> g_passwordTable;
extern std::string g_passwordFilePath;
extern bool g_securityEnabled;

// The start state: empty path, empty table, security off.
void InitPasswordTable();

// The key digests are made with unless the machine key's REG_BINARY
// "ProfileSecurityKey" (16 bytes, k0..k3 little-endian) gives another. Fixed
// for good: files made under another key do not verify.
constexpr ProfileSecurityKey kBuiltInProfileSecurityKey = {0x7A6F6C6D, 0x50726F66, 0x696C6553,
                                                           0x6563B15E};
// The key in use (the built-in one until InitProfileSecurity reads the
// setting).
const ProfileSecurityKey& GetProfileSecurityKey();

// The Tiny Encryption Algorithm, enciphering one 8-byte block (two 32-bit
// words, first word first) under a key; the second form uses the key in
// use.
void TeaEncipher(const std::uint32_t in[2], std::uint32_t out[2], const ProfileSecurityKey& key);
void TeaEncipher(const std::uint32_t in[2], std::uint32_t out[2]);
// The password's first 16 bytes (zero-padded) as two blocks enciphered side
// by side.
PasswordDigest ComputePasswordDigest(std::string_view password);

// HKEY_CURRENT_USER "Software\Classes\CLSID\{962F9D94-A1CC-4554-8C52-171109EBF67E}".
std::string GetSecurityKeyPath();
// The password file: the REG_SZ "PasswordFile" of the application's user key,
// else "M_962F9D94" in the application's data folder ("" when that folder
// cannot be made).
std::string GetDefaultPasswordFilePath();

// Start-up: the key, the file path, the flag; false when security is on but
// the password file is missing or empty (tampering).
bool InitProfileSecurity();
// Creates or opens the profile-security key; null on failure.
HKEY OpenSecurityKey();
// The table from the file; true when at least one entry was read.
bool LoadPasswordFile();
// The table to the file. A new file is written beside it and renamed over
// it, so a failed write leaves the previous file whole. Mode 0600.
bool SavePasswordFile();
// Replaces or appends the profile's entry, then saves the file; when the
// save fails the table stays as it was, so the old password still counts.
bool SetProfilePassword(std::string_view password, int profileId);
// True for any password while security is off. For -1 compares with the
// administrator's "Mode"; else with the profile's entry (none: false).
bool VerifyProfilePassword(std::string_view password, int profileId);
// The profile's entry in the table, or null.
SPASSWORDENTRY* FindPasswordEntry(int profileId);
// "Index": -1 when missing, 0 when the key cannot be opened.
int GetAdminProfileId();
// "Mode"; false unless it holds exactly 16 bytes.
bool ReadAdminDigest(PasswordDigest& digest);
// Writes the flag and, on success, g_securityEnabled. A failure shows the
// system-error box with the enable or disable text.
bool SetSecurityFlag(bool on);
// "Index", "Mode" (the administrator's digest), then the flag. The
// administrator must already have an entry.
bool EnableProfileSecurity(int adminProfileId);
// The flag off, then an empty table and file. "Index" and "Mode" stay.
bool DisableProfileSecurity();

// The password dialogs, as the access check needs them (the shell's dialogs
// implement this).
class IProfileSecurityDialogs {
 public:
  virtual ~IProfileSecurityDialogs() = default;
  // The log-in dialog for a profile (-1: the administrator) with a line of
  // explanation ("" for none); true when it ends with OK (the password
  // verified).
  virtual bool LogIn(int profileId, const std::string& message) = 0;
  // The create-password dialog for a profile; required: the access check
  // asks for it, the profile must get a password. True when it ends with OK.
  virtual bool CreatePassword(int profileId, bool required) = 0;
};
// Installs the dialogs (not owned); nullptr removes them.
void SetProfileSecurityDialogs(IProfileSecurityDialogs* dialogs);

// The check before a protected action: true while security is off; else
// the right log-in (and, for a profile without a password, the
// administrator's consent and a new password). Without dialogs installed
// access is refused.
bool CheckProfileAccess(int profileId);
