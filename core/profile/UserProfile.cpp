// The profile store: the numbered profile keys below "Profiles", the current
// profile's key and name, and its data folder. The settings table is in
// core/profile/UserProfileSettings.cpp.
#include "core/profile/UserProfile.h"

#include <cstdio>

#include "core/system/AppSettings.h"
#include "platform/Clock.h"
#include "platform/Folders.h"
#include "platform/LocaleProvider.h"
#include "platform/Registry.h"
#include "platform/Time.h"

namespace {

constexpr char kProfilesKeyPath[] = "Software\\Quorvel\\ZOLM\\Profiles";
constexpr char kCompanyFolder[] = "Quorvel";
constexpr DWORD kMaxProfileId = 32767;
// "Name" is read into a buffer of this size by OpenProfile, terminator
// included.
constexpr std::size_t kOpenNameBuffer = 128;
// ... and by GetProfileName.
constexpr std::size_t kProfileNameBuffer = kMaxProfileNameBytes + 1;

std::string ProfileSubkey(int id) {
  char name[16];
  std::snprintf(name, sizeof name, "%04d", id);
  return name;
}

// The REG_SZ "Name" of a profile key when it fits a buffer of bufferSize
// bytes with its terminator.
bool ReadProfileName(const HKEY& key, std::size_t bufferSize, std::string& name) {
  std::string value;
  if (RegGetString(key, "Name", value) != RegRead::Ok) return false;
  if (value.size() + 1 > bufferSize) return false;
  name = value;
  return true;
}

// A name that can be the last component of the data folder.
bool IsFolderName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

}  // namespace

bool IsValidProfileName(std::string_view name) {
  return IsFolderName(name) && name.size() <= kMaxProfileNameBytes;
}

std::string DescribeProfileNameProblem(std::string_view name) {
  if (name.empty()) return "Please enter a name for the profile.";
  if (name == "." || name == "..")
    return "The name cannot be \".\" or \"..\". Please enter another name.";
  if (name.find_first_of("/\\") != std::string_view::npos)
    return "The name cannot contain \"/\" or \"\\\", since it names the profile's folder. "
           "Please enter another name.";
  // Counted in bytes of UTF-8, as the store reads it back.
  if (name.size() > kMaxProfileNameBytes && IsFolderName(name))
    return "The name is too long. Please enter a shorter name.";
  if (!IsValidProfileName(name))
    return "This name cannot be used as a profile name. Please choose another name.";
  return {};
}

std::string GetProfileKeyPath(int profileId) {
  return std::string(kProfilesKeyPath) + "\\" + ProfileSubkey(profileId);
}

HKEY OpenProfilesKey() {
  HKEY key;
  if (RegCreateKey(HKEY_CURRENT_USER, kProfilesKeyPath, key) != 0) return nullptr;
  return key;
}

BOOL GetProfileName(int id, std::string& name) {
  name.clear();
  HKEY key;
  if (RegOpenKey(HKEY_CURRENT_USER, GetProfileKeyPath(id), key, false) != 0) return FALSE;
  return ReadProfileName(key, kProfileNameBuffer, name) ? TRUE : FALSE;
}

std::int32_t GetDefaultPrefUnits() {
  EMeasurement measurement;
  return Locale().Measurement(measurement) && measurement == EMeasurement::Metric ? 1 : 0;
}

BOOL CUserProfile::CreateProfile(const std::string& name) {
  if (!IsValidProfileName(name)) return FALSE;
  HKEY profiles = OpenProfilesKey();
  if (!profiles) return FALSE;
  DWORD next = 1;
  if (RegGetDword(profiles, "NextID", next) != RegRead::Ok) next = 1;
  // An id whose key exists belongs to a profile already (a restore rebuilds
  // the keys without "NextID"): taking it would rename that profile and
  // share its records.
  for (HKEY existing; next >= 1 && next <= kMaxProfileId &&
                      RegOpenKey(profiles, ProfileSubkey(static_cast<int>(next)), existing) == 0;)
    ++next;
  // The diary keeps a profile's id in 16 bits: a larger one would share
  // another profile's records, and -1 means "no profile".
  if (next < 1 || next > kMaxProfileId) return FALSE;

  CloseKey();
  Id = static_cast<int>(next);
  Name = name;
  RegSetDword(profiles, "NextID", next + 1);

  const int created = RegCreateKey(profiles, ProfileSubkey(Id), Key);
  RegCloseKey(profiles);
  if (created != 0) {
    Key = nullptr;
    return FALSE;
  }
  RegSetString(Key, "Name", Name);
  return EnsureDataFolder();
}

BOOL CUserProfile::OpenProfile(int id) {
  HKEY profiles = OpenProfilesKey();
  if (!profiles) return FALSE;
  CloseKey();

  if (id == -1) {
    DWORD stored = 0;
    if (RegGetDword(profiles, "ProfileID", stored) != RegRead::Ok) return FALSE;
    id = static_cast<int>(stored);
    if (id != -1) RegSetDword(profiles, "ProfileID", static_cast<DWORD>(id));
  } else {
    RegSetDword(profiles, "ProfileID", static_cast<DWORD>(id));
  }

  ResetPersonalData();
  Id = id;
  Name.clear();

  const int opened = RegOpenKey(profiles, ProfileSubkey(id), Key, true);
  RegCloseKey(profiles);
  if (opened != 0) {
    Key = nullptr;
    return FALSE;
  }
  ReadProfileName(Key, kOpenNameBuffer, Name);
  return EnsureDataFolder();
}

void CUserProfile::CloseKey() {
  if (!Key) return;
  RegCloseKey(Key);
  Id = -1;
}

BOOL CUserProfile::DeleteProfile(int id) {
  HKEY profiles = OpenProfilesKey();
  if (!profiles) return FALSE;
  if (id == Id) CloseKey();
  return RegDeleteTree(profiles, ProfileSubkey(id)) == 0 ? TRUE : FALSE;
}

BOOL CUserProfile::RenameProfile(const std::string& name, int id) {
  if (!IsValidProfileName(name)) return FALSE;
  HKEY key;
  if (RegOpenKey(HKEY_CURRENT_USER, GetProfileKeyPath(id), key, true) != 0) return FALSE;
  if (RegSetString(key, "Name", name) != 0) return FALSE;
  if (id == Id) Name = name;
  return TRUE;
}

// A key for no profile would be "Profiles\-001", which belongs to nobody.
HKEY CUserProfile::GetKey() {
  if (Key) return Key;
  if (Id == -1) return nullptr;
  if (RegCreateKey(HKEY_CURRENT_USER, GetProfileKeyPath(Id), Key) != 0) Key = nullptr;
  return Key;
}

// The name becomes a path component: one that could leave "Quorvel" or name
// "Quorvel" itself gives no folder.
std::string CUserProfile::GetDataFolder() const {
  if (!IsFolderName(Name)) return {};
  return JoinPath(JoinPath(GetDocumentsFolder(), kCompanyFolder), Name);
}

BOOL CUserProfile::EnsureDataFolder() const {
  if (!IsFolderName(Name)) return FALSE;
  const std::string documents = GetDocumentsFolder();
  if (documents.empty()) return FALSE;
  // The documents folder may not exist yet on a fresh account; it is made
  // with the other levels.
  const std::string company = JoinPath(documents, kCompanyFolder);
  if (MakeFolders(company) != 0) return FALSE;
  return EnsureDirectory(JoinPath(company, Name)) ? TRUE : FALSE;
}

std::string CUserProfile::GetString(const std::string& valueName,
                                    const std::string& section) const {
  if (Id == -1) return {};
  if (Key) return GetRegistryString(Key, section, valueName);
  // Not held (the record was set up without opening the profile): read the
  // existing key without creating it.
  HKEY key;
  if (RegOpenKey(HKEY_CURRENT_USER, GetProfileKeyPath(Id), key, false) != 0) return {};
  return GetRegistryString(key, section, valueName);
}

int ComputeMaxHeartRate(int storedMaxHR, int birthYear, int currentYear) {
  if (storedMaxHR >= 30 && storedMaxHR <= 240) return storedMaxHR;
  if (birthYear <= 1900 || birthYear >= currentYear) return 185;
  return 220 - (currentYear - birthYear);
}

int CUserProfile::GetMaxHeartRate() const {
  return ComputeMaxHeartRate(MaxHR, Year, CTime(ClockNow()).GetYear());
}

BOOL CUserProfile::HasBodyData() const {
  return Gender != -1 && Height != 0 && Weight != 0 && Year != 0 ? TRUE : FALSE;
}
