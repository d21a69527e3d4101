// The application's folders and files, the handheld-sync software checks,
// the file and folder pickers and the system-error box.
#pragma once

#include <string>
#include <vector>

#include "platform/WinTypes.h"

// $XDG_DATA_HOME/Quorvel/ZOLM, creating both levels; false when a level is
// neither a folder nor can be created.
bool GetDataFolder(std::string& folder);
// $XDG_STATE_HOME/Quorvel/ZOLM/Backup; nothing is created.
bool GetDefaultBackupFolder(std::string& folder);
// "InstallDir" of the application's machine key, without a trailing
// separator; false when it cannot be read.
bool ReadInstallDir(std::string& folder);
// The food table's file: in "InstallDir" when that names an absolute folder,
// else beside the program or in the installed layout's share folder
// (ProgramFilePlaces of programFolder); "" when none holds it. `places`
// receives every path looked at, in order.
std::string FindFoodTableFile(const std::string& fileName, const std::string& programFolder,
                              std::vector<std::string>& places);
// The installation folder: "InstallDir" when present, else the program's
// own folder.
void GetInstallFolder(std::string& folder);
std::string GetSplashImagePath();

bool IsHotSyncInstalled();
bool IsActiveSyncInstalled();
// The handheld's briefcase does not exist here: always false.
bool FindBriefcaseFile(const std::string& fileName, std::string& path,
                       const char* deviceName = nullptr);
DWORD GetComCtlVersion();  // 0x00060000

// An open-files picker allowing several files that must exist; on OK the
// chosen paths are appended to files and the result is true.
bool BrowseForImportFiles(void* owner, const std::string& defaultExtension,
                          std::vector<std::string>& files, const std::string& title,
                          const std::string& filter, const std::string& initialFolder);
// The folder picker titled "Output Folder"; on OK path receives the folder.
// True also after Cancel (path unchanged).
bool BrowseForOutputFolder(std::string& path, void* owner);
// "message\n\nsystem text" (or the system text alone) with the caption
// "System Error" and the error icon; errorCode 0 takes errno.
void ShowSystemErrorMessage(const std::string& message, int errorCode);
