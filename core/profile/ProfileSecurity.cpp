/*
 * Guards profiles with passwords: it turns a password into a 16-byte digest, keeps the digests in
 * a table backed by a file, and asks for a log-in before protected actions. InitProfileSecurity
 * must run first, since it sets the cipher key, the file path and the flag that the other
 * functions share. Password changes go to the table and then to the file, whereas the
 * administrator's id and digest live in the registry beside the flag. Profile id -1 stands for the
 * administrator in the checks. While the flag is off, both the password comparison and the access
 * check let the caller through.
 */
#include "core/profile/ProfileSecurity.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "core/system/AppFolders.h"
#include "core/system/AppSettings.h"
#include "platform/FileIo.h"
#include "platform/UiService.h"
#include "resources/Resource.h"
#include "resources/StringTable.h"

namespace {

constexpr std::uint32_t kTeaDelta = 0x9E3779B9;
constexpr int kTeaCycles = 32;
// Used twice: as the first part of the registry key's class id and, in hex, as the end of the
// default password file's name. Changing it would lose sight of both existing stores.
constexpr std::uint32_t kSecurityClassId = 0x962F9D94;

constexpr char kIndexValue[] = "Index";
constexpr char kModeValue[] = "Mode";
constexpr char kDefaultValue[] = "";

// Read by InitProfileSecurity; the built-in key until then.
ProfileSecurityKey s_key = kBuiltInProfileSecurityKey;
IProfileSecurityDialogs* s_dialogs = nullptr;

// The machine key's "ProfileSecurityKey" when it holds exactly 16 bytes.
ProfileSecurityKey ReadKeySetting() {
  HKEY machine = OpenAppMachineKey(false);
  std::vector<std::uint8_t> bytes;
  if (!machine || RegGetBinary(machine, "ProfileSecurityKey", bytes) != RegRead::Ok ||
      bytes.size() != 16)
    return kBuiltInProfileSecurityKey;
  ProfileSecurityKey key{};
  for (std::size_t i = 0; i < 4; ++i)
    for (std::size_t b = 0; b < 4; ++b)
      key[i] |= static_cast<std::uint32_t>(bytes[4 * i + b]) << (8 * b);
  return key;
}

void PutWord(BYTE* out, std::uint32_t word) {
  for (int i = 0; i < 4; ++i) out[i] = static_cast<BYTE>(word >> (8 * i));
}
std::uint32_t GetWord(const BYTE* in) {
  std::uint32_t word = 0;
  for (int i = 0; i < 4; ++i) word |= static_cast<std::uint32_t>(in[i]) << (8 * i);
  return word;
}

int CreateSecurityKey(HKEY& key) {
  return RegCreateKey(HKEY_CURRENT_USER, GetSecurityKeyPath(), key);
}

void ShowSecurityError(unsigned textId, int error) {
  ShowSystemErrorMessage(LoadResString(textId), error);
}

}  // namespace

void InitPasswordTable() {
  g_passwordFilePath.clear();
  g_passwordTable.clear();
  g_securityEnabled = false;
}

const ProfileSecurityKey& GetProfileSecurityKey() { return s_key; }

void TeaEncipher(const std::uint32_t in[2], std::uint32_t out[2], const ProfileSecurityKey& key) {
  std::uint32_t l = in[0], r = in[1], sum = 0;
  for (int i = 0; i < kTeaCycles; ++i) {
    // The sum wraps modulo 2^32: 0x9E3779B9 in the first cycle, 0x3C6EF372 in the second. The
    // right half is mixed with the left half just updated, so the updates of l and r cannot be
    // swapped, and a different cycle count would change the digests.
    sum += kTeaDelta;
    l += ((r << 4) + key[0]) ^ (r + sum) ^ ((r >> 5) + key[1]);
    r += ((l << 4) + key[2]) ^ (l + sum) ^ ((l >> 5) + key[3]);
  }
  out[0] = l;
  out[1] = r;
}

void TeaEncipher(const std::uint32_t in[2], std::uint32_t out[2]) { TeaEncipher(in, out, s_key); }

PasswordDigest ComputePasswordDigest(std::string_view password) {
  // Eleven bytes of password fill the first block and three bytes of the second, leaving five zero
  // bytes; anything past byte 16 is cut off.
  BYTE plain[16] = {};
  std::memcpy(plain, password.data(), std::min<std::size_t>(password.size(), sizeof plain));
  PasswordDigest digest{};
  for (std::size_t block = 0; block < 2; ++block) {
    const std::uint32_t in[2] = {GetWord(plain + 8 * block), GetWord(plain + 8 * block + 4)};
    std::uint32_t out[2];
    TeaEncipher(in, out);
    PutWord(digest.data() + 8 * block, out[0]);
    PutWord(digest.data() + 8 * block + 4, out[1]);
  }
  return digest;
}

std::string GetSecurityKeyPath() {
  // The class id's parts: 0x962F9D94, 0xA1CC, 0x4554 and 8C 52 17 11 09 EB F6 7E.
  static constexpr BYTE kTail[8] = {0x8C, 0x52, 0x17, 0x11, 0x09, 0xEB, 0xF6, 0x7E};
  char clsid[64];
  std::snprintf(clsid, sizeof clsid, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                kSecurityClassId, 0xA1CCu, 0x4554u, kTail[0], kTail[1], kTail[2], kTail[3],
                kTail[4], kTail[5], kTail[6], kTail[7]);
  return std::string("Software\\Classes\\CLSID\\") + clsid;
}

std::string GetDefaultPasswordFilePath() {
  HKEY user = OpenAppUserKey();
  std::string path;
  if (user && RegGetString(user, "PasswordFile", path) == RegRead::Ok && !path.empty()) return path;
  std::string folder;
  if (!GetDataFolder(folder)) return {};
  char name[32];
  std::snprintf(name, sizeof name, "%s%X", "M_", kSecurityClassId);
  return folder + "/" + name;
}

bool InitProfileSecurity() {
  s_key = ReadKeySetting();
  g_passwordFilePath = GetDefaultPasswordFilePath();
  HKEY key = OpenSecurityKey();
  if (!key) return true;
  RegValue flag;
  // The flag is the key's unnamed value and counts as on only with exactly four bytes that are not
  // all zero. The password file is read only then, so with security off a missing file is no
  // error.
  g_securityEnabled = RegQueryValue(key, kDefaultValue, flag) == 0 && flag.data.size() == 4 &&
                      GetWord(flag.data.data()) != 0;
  RegCloseKey(key);
  if (!g_securityEnabled) return true;
  return LoadPasswordFile();
}

HKEY OpenSecurityKey() {
  HKEY key;
  // Creating rather than just opening means a first run finds an empty key, so callers see missing
  // values instead of a failure.
  if (CreateSecurityKey(key) != 0) return nullptr;
  return key;
}

bool LoadPasswordFile() {
  g_passwordTable.clear();
  if (g_passwordFilePath.empty()) return false;
  const int fd = ::open(g_passwordFilePath.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  std::string bytes;
  const int err = ReadAll(fd, bytes);
  ::close(fd);
  if (err) return false;
  // Whole records only: a short tail ends the table, as a short read does.
  const auto* data = reinterpret_cast<const BYTE*>(bytes.data());
  // With 45 bytes, records are taken at 0 and 20; at 40 a whole one would need 60 bytes, so the
  // last five are dropped.
  for (std::size_t at = 0; at + kPasswordEntrySize <= bytes.size(); at += kPasswordEntrySize) {
    SPASSWORDENTRY entry;
    entry.ProfileId = GetWord(data + at);
    std::memcpy(entry.Digest.data(), data + at + 4, entry.Digest.size());
    g_passwordTable.push_back(entry);
  }
  return !g_passwordTable.empty();
}

// Rewriting the file in place would lose every password (and make the next
// start report tampering) when the write stopped half-way.
bool SavePasswordFile() {
  if (g_passwordFilePath.empty()) return false;
  std::string bytes;
  bytes.reserve(g_passwordTable.size() * kPasswordEntrySize);
  for (const SPASSWORDENTRY& entry : g_passwordTable) {
    BYTE record[kPasswordEntrySize];
    PutWord(record, entry.ProfileId);
    std::memcpy(record + 4, entry.Digest.data(), entry.Digest.size());
    bytes.append(reinterpret_cast<const char*>(record), sizeof record);
  }
  const std::string tmp = g_passwordFilePath + ".tmp";
  ::unlink(tmp.c_str());  // a leftover of a write that died
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  // The mode given to open is reduced by the umask, so it is set again here. From here on err
  // keeps the first failure, and later steps except close are skipped.
  int err = ::fchmod(fd, 0600) == 0 ? 0 : errno;
  if (!err) err = WriteAll(fd, bytes.data(), bytes.size());
  // The data must reach the disk before the rename, or a crash could leave the real name on an
  // incomplete file.
  if (!err && ::fsync(fd) != 0) err = errno;
  if (::close(fd) != 0 && !err) err = errno;
  if (!err && ::rename(tmp.c_str(), g_passwordFilePath.c_str()) != 0) err = errno;
  if (err) {
    ::unlink(tmp.c_str());
    return false;
  }
  // The folder keeps its trailing slash, so "/x" gives "/" and not an empty name. A bare file name
  // gives ".".
  const std::size_t slash = g_passwordFilePath.rfind('/');
  SyncFolder(slash == std::string::npos ? "." : g_passwordFilePath.substr(0, slash + 1));
  return true;
}

bool SetProfilePassword(std::string_view password, int profileId) {
  const PasswordDigest digest = ComputePasswordDigest(password);
  // A password that did not reach the file must not count for the rest of
  // the run either: the table goes back to what the file holds.
  std::vector<SPASSWORDENTRY> previous = g_passwordTable;
  if (SPASSWORDENTRY* entry = FindPasswordEntry(profileId)) {
    entry->Digest = digest;
  } else {
    g_passwordTable.push_back({static_cast<DWORD>(profileId), digest});
  }
  if (SavePasswordFile()) return true;
  g_passwordTable = std::move(previous);
  return false;
}

bool VerifyProfilePassword(std::string_view password, int profileId) {
  if (!g_securityEnabled) return true;
  const PasswordDigest digest = ComputePasswordDigest(password);
  if (profileId == -1) {
    PasswordDigest admin;
    return ReadAdminDigest(admin) && admin == digest;
  }
  const SPASSWORDENTRY* entry = FindPasswordEntry(profileId);
  return entry && entry->Digest == digest;
}

// The pointer leads into g_passwordTable and is valid until the table grows, is reloaded or is
// restored. With duplicate ids the first entry counts.
SPASSWORDENTRY* FindPasswordEntry(int profileId) {
  const auto found =
      std::find_if(g_passwordTable.begin(), g_passwordTable.end(), [profileId](const auto& e) {
        return e.ProfileId == static_cast<DWORD>(profileId);
      });
  return found == g_passwordTable.end() ? nullptr : &*found;
}

int GetAdminProfileId() {
  HKEY key = OpenSecurityKey();
  if (!key) return 0;
  DWORD index = 0;
  return RegGetDword(key, kIndexValue, index) == RegRead::Ok ? static_cast<int>(index) : -1;
}

bool ReadAdminDigest(PasswordDigest& digest) {
  HKEY key = OpenSecurityKey();
  std::vector<std::uint8_t> bytes;
  if (!key || RegGetBinary(key, kModeValue, bytes) != RegRead::Ok || bytes.size() != digest.size())
    return false;
  std::copy(bytes.begin(), bytes.end(), digest.begin());
  return true;
}

bool SetSecurityFlag(bool on) {
  const unsigned text = on ? IDS_ERR_SECURITY_ENABLE : IDS_ERR_SECURITY_DISABLE;
  HKEY key;
  int err = CreateSecurityKey(key);
  if (!err) err = RegSetDword(key, kDefaultValue, on ? 1 : 0);
  if (err) {
    ShowSecurityError(text, err);
    return false;
  }
  // Set after the registry write succeeds, so a failure leaves the running state as it was.
  g_securityEnabled = on;
  return true;
}

// Stops at the first failure: security switched on without the
// administrator's digest could never be administered.
bool EnableProfileSecurity(int adminProfileId) {
  HKEY key;
  if (int err = CreateSecurityKey(key)) {
    ShowSecurityError(IDS_ERR_SECURITY_ENABLE, err);
    return false;
  }
  if (int err = RegSetDword(key, kIndexValue, static_cast<DWORD>(adminProfileId))) {
    ShowSecurityError(IDS_ERR_SECURITY_ENABLE, err);
    return false;
  }
  const SPASSWORDENTRY* entry = FindPasswordEntry(adminProfileId);
  if (!entry) {
    UiMessageBox(LoadResString(IDS_ERR_SECURITY_ENABLE), MB_ICONERROR);
    return false;
  }
  // Mode receives a copy of the digest as it stands now; the flag follows last, once both values
  // it depends on are stored.
  if (int err = RegSetBinary(key, kModeValue, entry->Digest.data(), entry->Digest.size())) {
    ShowSecurityError(IDS_ERR_SECURITY_ENABLE, err);
    return false;
  }
  return SetSecurityFlag(true);
}

bool DisableProfileSecurity() {
  // The flag goes first: if it cannot be written, the table and the file are kept, because the
  // digests are still in force.
  if (!SetSecurityFlag(false)) return false;
  g_passwordTable.clear();
  SavePasswordFile();
  return true;
}

// The pointer is kept as given, so the dialogs must stay alive until they are replaced or removed
// with nullptr.
void SetProfileSecurityDialogs(IProfileSecurityDialogs* dialogs) { s_dialogs = dialogs; }

bool CheckProfileAccess(int profileId) {
  if (!g_securityEnabled) return true;
  if (!s_dialogs) return false;
  if (profileId == -1)
    return s_dialogs->LogIn(-1, "This action must be performed by the Administrator.");
  if (FindPasswordEntry(profileId)) return s_dialogs->LogIn(profileId, "");
  // A profile with no entry needs two steps in this order, the administrator's log-in and then a
  // new password; cancelling either one refuses access.
  if (!s_dialogs->LogIn(-1, "The Administrator must authorize the access to your profile."))
    return false;
  return s_dialogs->CreatePassword(profileId, true);
}
