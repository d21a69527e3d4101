/*
 * Derives a profile's registry key from its id and its data folder from its name, and reads its
 * settings strings.
 */
#include "core/UserProfile.h"

#include <cstdio>

#include "core/AppSettings.h"
#include "platform/Folders.h"
#include "platform/Registry.h"

std::string GetProfileKeyPath(int profileId) {
  char id[16];
  std::snprintf(id, sizeof id, "%04d", profileId);
  return std::string("Software\\Quorvel\\ZOLM\\Profiles\\") + id;
}

std::string CUserProfile::GetDataFolder() const {
  return GetDocumentsFolder() + "/Quorvel/" + Name;
}

std::string CUserProfile::GetString(const std::string& valueName,
                                    const std::string& section) const {
  // Without this return, id -1 would be formatted as "-001" and looked up like a real profile.
  if (Id == -1) return {};
  HKEY key;
  if (RegOpenKey(HKEY_CURRENT_USER, GetProfileKeyPath(Id), key, false) != 0) return {};
  return GetRegistryString(key, section, valueName);
}
