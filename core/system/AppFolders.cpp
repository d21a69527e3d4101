#include "core/system/AppFolders.h"
#include "core/system/SystemError.h"

#include <cerrno>
#include <cstring>

#include "core/system/AppSettings.h"
#include "platform/Folders.h"
#include "platform/Registry.h"
#include "platform/UiService.h"

namespace {

const char* const kMakerFolder = "Quorvel";
const char* const kAppFolder = "ZOLM";
const char* const kSplashFile = "ZOLMsplash.jpg";

// The user's own folders: the diary and its backups are nobody else's.
constexpr unsigned kPrivateFolderMode = 0700;

// strerror_r comes in a GNU and an XSI form; both end up here.
[[maybe_unused]] const char* ErrorText(const char* gnuResult, const char*) { return gnuResult; }
[[maybe_unused]] const char* ErrorText(int xsiResult, const char* buffer) {
  return xsiResult == 0 ? buffer : "Unknown error";
}

}  // namespace

bool GetDataFolder(std::string& folder) {
  const std::string base = GetXdgDataHome();
  if (base.empty()) return false;
  // A level that is a file, or cannot be made, is a failure here, not when
  // the diary later cannot open its database.
  const std::string path = JoinPath(JoinPath(base, kMakerFolder), kAppFolder);
  if (MakeFolders(path, kPrivateFolderMode) != 0) return false;
  folder = path;
  return true;
}

bool GetDefaultBackupFolder(std::string& folder) {
  std::string base = GetXdgStateHome();
  if (base.empty()) return false;
  folder = JoinPath(JoinPath(JoinPath(base, kMakerFolder), kAppFolder), "Backup");
  return true;
}

bool ReadInstallDir(std::string& folder) {
  HKEY key = OpenAppMachineKey(false);
  if (!key) return false;
  std::string value;
  if (RegGetString(key, "InstallDir", value) != RegRead::Ok) return false;
  while (!value.empty() && value.back() == '/') value.pop_back();
  // An empty folder would put the program's files at the file-system root.
  if (value.empty()) return false;
  folder = value;
  return true;
}

std::string FindFoodTableFile(const std::string& fileName, const std::string& programFolder,
                              std::vector<std::string>& places) {
  places.clear();
  std::string folder;
  // A relative folder would depend on where the program was started from.
  if (ReadInstallDir(folder) && folder.front() == '/')
    places.push_back(JoinPath(folder, fileName));
  for (const std::string& place : ProgramFilePlaces(programFolder, fileName))
    places.push_back(place);
  for (const std::string& place : places)
    if (PathExists(place)) return place;
  return "";
}

void GetInstallFolder(std::string& folder) {
  if (!ReadInstallDir(folder)) folder = GetProgramFolder();
}

std::string GetSplashImagePath() {
  std::string folder;
  GetInstallFolder(folder);
  if (folder.empty()) return "";
  return JoinPath(folder, kSplashFile);
}

bool IsHotSyncInstalled() {
  // The fixed path, whatever names the program was given.
  HKEY key;
  if (RegOpenKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Quorvel\\ZOLM", key, false) != 0) return false;
  std::string path;
  return RegGetString(key, "HotSyncCorePath", path) == RegRead::Ok && !path.empty();
}

bool IsActiveSyncInstalled() {
  HKEY key;
  return RegOpenKey(HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Windows CE Services", key, false) ==
         0;
}

bool FindBriefcaseFile(const std::string&, std::string&, const char*) {
  // No handheld synchronisation manager exists here, so no briefcase does.
  return false;
}

DWORD GetComCtlVersion() { return 0x00060000; }

bool BrowseForImportFiles(void* owner, const std::string& defaultExtension,
                          std::vector<std::string>& files, const std::string& title,
                          const std::string& filter, const std::string& initialFolder) {
  OpenFilesRequest request;
  request.title = title;
  request.filter = ConvertFileFilter(filter);
  request.defaultExtension = defaultExtension;
  request.initialFolder = initialFolder;
  request.multiple = true;
  request.mustExist = true;
  request.owner = owner;
  std::vector<std::string> chosen;
  if (!Ui().PickOpenFiles(request, chosen)) return false;
  files.insert(files.end(), chosen.begin(), chosen.end());
  return true;
}

bool BrowseForOutputFolder(std::string& path, void* owner) {
  std::string chosen;
  if (Ui().PickFolder("Output Folder", "", owner, chosen) && !chosen.empty()) path = chosen;
  return true;
}

std::string SystemErrorText(int code) {
  char buffer[256] = {};
  return ErrorText(strerror_r(code, buffer, sizeof buffer), buffer);
}

void ShowSystemErrorMessage(const std::string& message, int errorCode) {
  int code = errorCode != 0 ? errorCode : errno;
  std::string systemText = SystemErrorText(code);
  std::string text = message.empty() ? systemText : message + "\n\n" + systemText;
  Ui().MessageBox(text, "System Error", MB_OK | MB_ICONHAND, nullptr);
}
