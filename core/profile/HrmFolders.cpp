#include "core/profile/HrmFolders.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "core/profile/UserProfile.h"

namespace {

// Creates the last level of path when it is missing. Failure is silent: the
// callers report a missing file when they look for one there.
void EnsureFolder(const std::string& path) {
  std::error_code ec;
  std::filesystem::create_directory(path, ec);
}

}  // namespace

std::string GetHrmFolderOf(const CUserProfile& profile) {
  std::string base = profile.GetString("HRM Files", "HRM");
  if (base.empty()) base = profile.GetDataFolder();
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  return base;
}

std::string GetHrmFolder() { return GetHrmFolderOf(g_currentProfile); }

std::string GetHrmYearFolder(int year) {
  const std::string folder = GetHrmFolder() + "/" + std::to_string(year);
  EnsureFolder(folder);
  return folder;
}

std::string GetGpsFolder() {
  const std::string folder = g_currentProfile.GetDataFolder() + "/GPS";
  EnsureFolder(folder);
  return folder;
}

bool FileExists(const std::string& path) {
  if (path.empty()) return false;
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

std::string FindFreeHrmFileName(int date, int& number) {
  const std::string folder = GetHrmYearFolder(date / 10000);
  // yymmdd: the date without its first two digits.
  std::string day = std::to_string(date);
  day = day.size() > 2 ? day.substr(2) : std::string();
  std::string path;
  // Past 99 the name is not used, so the search ends at 100.
  int n = 1;
  for (;; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "%02d.hrm", n);
    path = folder + "/" + day + name;
    if (n >= 100 || !FileExists(path)) break;
  }
  number = n < 100 ? n : -1;
  return path;
}
