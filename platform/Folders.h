// The user's folders by the XDG rules, and the program's own folder.
// Variables are read on every call; an unset, empty or relative variable is
// ignored and its default used. No folder is created here.
#pragma once

#include <string>
#include <vector>

std::string GetHomeFolder();           // $HOME, else the password database
std::string GetXdgDataHome();          // $XDG_DATA_HOME or ~/.local/share
std::string GetXdgStateHome();         // $XDG_STATE_HOME or ~/.local/state
std::string GetXdgConfigHome();        // $XDG_CONFIG_HOME or ~/.config
std::string GetXdgCacheHome();         // $XDG_CACHE_HOME or ~/.cache
std::string GetXdgRuntimeDir();        // $XDG_RUNTIME_DIR, else /tmp
// $XDG_DOCUMENTS_DIR, else its line in $XDG_CONFIG_HOME/user-dirs.dirs,
// else ~/Documents.
std::string GetDocumentsFolder();
// $XDG_PICTURES_DIR, else its line in user-dirs.dirs, else ~/Pictures.
std::string GetPicturesFolder();

// The folder of the running executable (through /proc/self/exe).
std::string GetProgramFolder();
// Tests: the program folder to report instead ("" : the real one again).
void SetProgramFolderForTest(const std::string& folder);
// The full path of the running executable.
std::string GetProgramPath();
// A file of the program: in the program folder, then in ../share/zolm beside
// it. "" when neither exists.
std::string FindProgramFile(const std::string& name);
// The same lookup beside a given program folder.
std::string FindProgramFileIn(const std::string& programFolder, const std::string& name);
// The paths that lookup tries, in order.
std::vector<std::string> ProgramFilePlaces(const std::string& programFolder,
                                           const std::string& name);
// A loadable module of the program: in the program folder, then in
// ../lib/zolm beside it (the installed layout); the paths in that order.
std::vector<std::string> ProgramModulePlaces(const std::string& programFolder,
                                             const std::string& name);

bool PathExists(const std::string& path);
bool IsDirectory(const std::string& path);
// Creates one folder level with the given mode; true when it exists as a
// folder afterwards.
bool EnsureDirectory(const std::string& path, unsigned mode = 0755);
// Creates a folder and every missing level above it; levels made here get
// mode, existing ones keep theirs. 0, ENOTDIR when a level is not a folder,
// or the errno of the failed mkdir.
int MakeFolders(const std::string& path, unsigned mode = 0755);
// Joins two path parts with a single "/".
std::string JoinPath(const std::string& a, const std::string& b);
