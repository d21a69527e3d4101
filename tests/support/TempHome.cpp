/*
 * Moves the process into a temporary folder and puts it back later. The constructor saves the old
 * variables before it changes one, makes the folders, then sets the paths; the destructor deletes
 * the tree and restores what was saved. The environment belongs to the whole process, so where two
 * homes overlap, the later one must go first.
 */
#include "tests/support/TempHome.h"

#include <clocale>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The destructor restores only these names, so a variable newly set in the constructor must be
// added here too.
const char* const kVariables[] = {
    "HOME",           "XDG_DATA_HOME",     "XDG_CONFIG_HOME",   "XDG_STATE_HOME",
    "XDG_CACHE_HOME", "XDG_RUNTIME_DIR",   "XDG_DOCUMENTS_DIR", "ZOLM_MACHINE_HIVE",
    "TZ",
};

// Makes one level at a time, since mkdir creates no parents: "/a/b" gives "/a", then "/a/b".
// Levels that exist make mkdir fail, which is ignored.
void MakeDirs(const std::string& path) {
  std::string cur;
  std::stringstream ss(path);
  std::string part;
  while (std::getline(ss, part, '/')) {
    if (part.empty()) { cur = "/"; continue; }
    cur += (cur.empty() || cur.back() == '/' ? "" : "/") + part;
    ::mkdir(cur.c_str(), 0700);
  }
}

}  // namespace

CTempHome::CTempHome() {
  for (const char* v : kVariables) {
    const char* old = std::getenv(v);
    // Unset and empty are kept apart: an unset variable is unset again, an empty one set to "".
    saved_[v] = old ? std::optional<std::string>(old) : std::nullopt;
  }
  const char* base = std::getenv("TMPDIR");
  std::string templ = std::string(base && *base ? base : "/tmp") + "/zolm-test-XXXXXX";
  // mkdtemp overwrites the six X's in place, so the string then holds the real path.
  if (!::mkdtemp(templ.data())) throw std::runtime_error("mkdtemp failed");
  root_ = templ;
  MakeDirs(Home());
  MakeDirs(RuntimeDir());
  MakeDirs(root_ + "/machine");
  ::setenv("HOME", Home().c_str(), 1);
  ::setenv("XDG_DATA_HOME", DataHome().c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", ConfigHome().c_str(), 1);
  ::setenv("XDG_STATE_HOME", StateHome().c_str(), 1);
  ::setenv("XDG_CACHE_HOME", CacheHome().c_str(), 1);
  ::setenv("XDG_RUNTIME_DIR", RuntimeDir().c_str(), 1);
  ::setenv("XDG_DOCUMENTS_DIR", DocumentsDir().c_str(), 1);
  ::setenv("ZOLM_MACHINE_HIVE", MachineHive().c_str(), 1);
  ::setenv("TZ", "Europe/Berlin", 1);
  ::tzset();
  std::setlocale(LC_NUMERIC, "C");
}

CTempHome::~CTempHome() {
  RemoveTree(root_);
  for (const auto& [name, value] : saved_) {
    if (value) ::setenv(name.c_str(), value->c_str(), 1);
    else ::unsetenv(name.c_str());
  }
  ::tzset();
}

// The first walk goes from the top down and opens up the folders; the second takes contents before
// their folder, as remove deletes only empty ones. With FTW_PHYS a symbolic link is removed itself
// and its target left alone.
void RemoveTree(const std::string& path) {
  if (path.empty() || path == "/") return;
  // Folders made read-only by a test must be writable again to be emptied.
  ::nftw(path.c_str(),
         [](const char* p, const struct stat* sb, int type, struct FTW*) {
           // Adds the owner's rights and keeps the other bits: 0555 becomes 0755.
           if (type == FTW_D || type == FTW_DNR) ::chmod(p, (sb->st_mode & 07777) | 0700);
           return 0;
         },
         32, FTW_PHYS);
  ::nftw(path.c_str(),
         [](const char* p, const struct stat*, int, struct FTW*) {
           ::remove(p);
           // Zero even after a failed remove, or the walk would stop there.
           return 0;
         },
         32, FTW_DEPTH | FTW_PHYS);
}

std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}
