/*
 * Works out where the user's folders and the program's own files lie, and makes folders. A user
 * folder comes from an absolute environment variable, for documents and pictures then from
 * user-dirs.dirs, and last from a default below the home folder. Program files are looked up
 * beside the executable and in a sibling tree. Nothing found is reported as "" or an empty list,
 * so callers test for emptiness. Apart from the program folder set for tests, no state is kept
 * between calls.
 */
#include "platform/Folders.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <vector>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool IsAbsolute(const std::string& path) { return !path.empty() && path[0] == '/'; }

// An environment variable that names an absolute path, else nothing.
std::optional<std::string> AbsoluteVariable(const char* name) {
  const char* value = std::getenv(name);
  if (!value || !IsAbsolute(value)) return std::nullopt;
  return std::string(value);
}

// Looks up the home folder by user id. The text fields of the record live in the caller's buffer,
// whose needed size is not known beforehand, so the buffer doubles on ERANGE until it reaches 1
// MiB; a failure there gives "".
std::string HomeFromPasswordDatabase() {
  long hint = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf returns -1 when it has no size to suggest; 1024 is then the first try.
  std::vector<char> buffer(hint > 0 ? static_cast<std::size_t>(hint) : 1024);
  for (;;) {
    struct passwd pw;
    struct passwd* result = nullptr;
    const int rc = ::getpwuid_r(::getuid(), &pw, buffer.data(), buffer.size(), &result);
    if (rc == ERANGE && buffer.size() < (1u << 20)) {
      buffer.resize(buffer.size() * 2);
      continue;
    }
    if (rc != 0 || !result || !result->pw_dir) return "";
    // pw_dir points into buffer, so it must become a string before the buffer goes.
    return result->pw_dir;
  }
}

// $name when absolute, else the default below the home folder ("" when even
// the home folder is unknown, so that no path is formed at the root).
std::string XdgFolder(const char* name, const char* belowHome) {
  if (auto value = AbsoluteVariable(name)) return *value;
  const std::string home = GetHomeFolder();
  return home.empty() ? "" : JoinPath(home, belowHome);
}

// The size test keeps the root: "/a//" becomes "/a", but "///" becomes "/" and not "".
std::string StripTrailingSlashes(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// The value of one assignment line of user-dirs.dirs, as the shell that
// sources the file would read it: XDG_DOCUMENTS_DIR="$HOME/Documents".
// Only "$HOME/..." and absolute paths are allowed there.
std::optional<std::string> ParseUserDirsLine(const std::string& line, const std::string& key) {
  std::size_t pos = line.find_first_not_of(" \t");
  if (pos == std::string::npos || line.compare(pos, key.size(), key) != 0) return std::nullopt;
  // The next non-blank after the key must be "=", which also turns away longer names: for the key
  // XDG_DOCUMENTS_DIR, the line XDG_DOCUMENTS_DIR2=... stops at "2".
  pos = line.find_first_not_of(" \t", pos + key.size());
  if (pos == std::string::npos || line[pos] != '=') return std::nullopt;
  pos = line.find_first_not_of(" \t", pos + 1);
  if (pos == std::string::npos) return std::nullopt;

  std::string raw;
  if (line[pos] == '"') {
    bool closed = false;
    for (++pos; pos < line.size(); ++pos) {
      if (line[pos] == '"') {
        closed = true;
        break;
      }
      // A backslash makes the next character literal, so \" does not end the value.
      if (line[pos] == '\\' && pos + 1 < line.size()) ++pos;
      raw += line[pos];
    }
    if (!closed) return std::nullopt;
  } else {
    // With no blank or "#" after the value, npos - pos is still larger than the rest of the line,
    // and substr stops at its end.
    raw = line.substr(pos, line.find_first_of(" \t#", pos) - pos);
  }

  std::string value;
  // The slash is part of the test so that "$HOMEX/a" is not taken for the home folder.
  if (raw == "$HOME" || raw.rfind("$HOME/", 0) == 0) {
    const std::string home = GetHomeFolder();
    if (home.empty()) return std::nullopt;
    // Drops the five characters of "$HOME": with the home /home/u, "$HOME/Documents" gives
    // "/home/u/Documents".
    value = home + raw.substr(5);
  } else if (IsAbsolute(raw)) {
    value = raw;
  } else {
    return std::nullopt;
  }
  return StripTrailingSlashes(value);
}

// A file that cannot be opened yields no lines and so no value. A later line that does not parse
// leaves an earlier value in place.
std::optional<std::string> FolderFromUserDirs(const char* variable) {
  const std::string config = GetXdgConfigHome();
  if (config.empty()) return std::nullopt;
  std::ifstream in(JoinPath(config, "user-dirs.dirs"));
  std::optional<std::string> found;
  std::string line;
  // A later assignment wins, as when the shell sources the file.
  while (std::getline(in, line))
    if (auto value = ParseUserDirsLine(line, variable)) found = value;
  return found;
}

std::string UserFolder(const char* variable, const char* fallback) {
  if (auto value = AbsoluteVariable(variable)) return *value;
  if (auto value = FolderFromUserDirs(variable)) return *value;
  const std::string home = GetHomeFolder();
  return home.empty() ? "" : JoinPath(home, fallback);
}

// "/usr/bin/" gives "/usr", "/bin" gives "/", and a name without a slash gives ".".
std::string Parent(const std::string& folder) {
  const std::string f = StripTrailingSlashes(folder);
  const std::size_t slash = f.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : f.substr(0, slash);
}

}  // namespace

std::string GetHomeFolder() {
  if (auto home = AbsoluteVariable("HOME")) return *home;
  return HomeFromPasswordDatabase();
}

std::string GetXdgDataHome() { return XdgFolder("XDG_DATA_HOME", ".local/share"); }
std::string GetXdgStateHome() { return XdgFolder("XDG_STATE_HOME", ".local/state"); }
std::string GetXdgConfigHome() { return XdgFolder("XDG_CONFIG_HOME", ".config"); }
std::string GetXdgCacheHome() { return XdgFolder("XDG_CACHE_HOME", ".cache"); }

std::string GetXdgRuntimeDir() {
  if (auto value = AbsoluteVariable("XDG_RUNTIME_DIR")) return *value;
  return "/tmp";
}

std::string GetDocumentsFolder() { return UserFolder("XDG_DOCUMENTS_DIR", "Documents"); }

std::string GetPicturesFolder() { return UserFolder("XDG_PICTURES_DIR", "Pictures"); }

std::string GetProgramPath() {
  std::vector<char> buffer(256);
  for (;;) {
    const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (n < 0) return "";
    // readlink cuts a long path without an error and adds no terminating zero. A result that fills
    // the buffer may be cut, so only a shorter one is accepted, with its length given.
    if (static_cast<std::size_t>(n) < buffer.size()) return std::string(buffer.data(), n);
    buffer.resize(buffer.size() * 2);
  }
}

namespace {
std::string& ProgramFolderForTest() {
  static std::string folder;
  return folder;
}
}  // namespace

void SetProgramFolderForTest(const std::string& folder) { ProgramFolderForTest() = folder; }

std::string GetProgramFolder() {
  if (!ProgramFolderForTest().empty()) return ProgramFolderForTest();
  const std::string path = GetProgramPath();
  return path.empty() ? "" : Parent(path);
}

// For "/usr/bin" and "a.dat" the places are "/usr/bin/a.dat" and "/usr/share/zolm/a.dat". An empty
// folder or name gives no places, so the lookup fails instead of trying paths at the root.
std::vector<std::string> ProgramFilePlaces(const std::string& programFolder,
                                           const std::string& name) {
  if (programFolder.empty() || name.empty()) return {};
  return {JoinPath(programFolder, name),
          JoinPath(JoinPath(Parent(programFolder), "share/zolm"), name)};
}

std::vector<std::string> ProgramModulePlaces(const std::string& programFolder,
                                             const std::string& name) {
  if (programFolder.empty() || name.empty()) return {};
  return {JoinPath(programFolder, name),
          JoinPath(JoinPath(Parent(programFolder), "lib/zolm"), name)};
}

std::string FindProgramFileIn(const std::string& programFolder, const std::string& name) {
  for (const std::string& place : ProgramFilePlaces(programFolder, name))
    if (PathExists(place)) return place;
  return "";
}

std::string FindProgramFile(const std::string& name) {
  return FindProgramFileIn(GetProgramFolder(), name);
}

// stat follows symbolic links, so a link whose target is gone counts as absent, as does a path
// that may not be searched.
bool PathExists(const std::string& path) {
  struct stat st;
  return !path.empty() && ::stat(path.c_str(), &st) == 0;
}

bool IsDirectory(const std::string& path) {
  struct stat st;
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool EnsureDirectory(const std::string& path, unsigned mode) {
  if (path.empty()) return false;
  if (::mkdir(path.c_str(), static_cast<mode_t>(mode)) == 0) return true;
  // errno is tested first because the stat inside IsDirectory may overwrite it.
  return errno == EEXIST && IsDirectory(path);
}

// Works from the deepest level up by recursion. With only /a present, "/a/b/c" first asks for
// "/a/b", which finds "/a" and creates b; then c is created.
int MakeFolders(const std::string& path, unsigned mode) {
  if (path.empty()) return ENOENT;
  struct stat st;
  if (::stat(path.c_str(), &st) == 0) return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
  if (errno != ENOENT) return errno;
  const std::size_t slash = path.find_last_of('/');
  // The recursion ends at the root or at a relative name without a slash, which have no level
  // above to make.
  if (slash != std::string::npos && slash > 0)
    if (int err = MakeFolders(path.substr(0, slash), mode)) return err;
  // EEXIST is accepted because another process may have made the level meanwhile, or because of a
  // trailing slash: for "/a/b/" the recursion has already made "/a/b". The last check still
  // refuses a plain file.
  if (::mkdir(path.c_str(), static_cast<mode_t>(mode)) != 0 && errno != EEXIST) return errno;
  return IsDirectory(path) ? 0 : ENOTDIR;
}

// Slashes are trimmed only where the parts meet: "/usr/" and "/lib" give "/usr/lib". A root as
// first part leaves an empty head, so "/" and "x" give "/x".
std::string JoinPath(const std::string& a, const std::string& b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  std::size_t end = a.find_last_not_of('/');
  const std::string head = end == std::string::npos ? "" : a.substr(0, end + 1);
  const std::size_t start = b.find_first_not_of('/');
  const std::string tail = start == std::string::npos ? "" : b.substr(start);
  return head + "/" + tail;
}
