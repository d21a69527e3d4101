#include "core/HrmFolders.h"

#include <filesystem>
#include <system_error>

#include "core/UserProfile.h"

namespace {

// Creates the last level of path when it is missing. Failure is silent: the
// callers report a missing file when they look for one there.
void EnsureFolder(const std::string& path) {
  std::error_code ec;
  std::filesystem::create_directory(path, ec);
}

}  // namespace

std::string GetHrmYearFolder(int year) {
  std::string base = g_currentProfile.GetString("HRM Files", "HRM");
  if (base.empty()) base = g_currentProfile.GetDataFolder();
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  const std::string folder = base + "/" + std::to_string(year);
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
