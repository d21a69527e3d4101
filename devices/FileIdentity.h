// The identity of a regular file (its device and inode), taken right after a
// write created it, so that a clean-up after a failure removes only that file
// and never one that took its name in the meantime.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <string>

struct SFileId {
  dev_t dev = 0;
  ino_t ino = 0;
  bool valid = false;
};

// Not valid when path is missing or is not a regular file.
inline SFileId IdOf(const std::string& path) {
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
  return {st.st_dev, st.st_ino, true};
}

// Removes path only while it is still the file id names.
inline void RemoveIfSame(const std::string& path, const SFileId& id) {
  if (!id.valid) return;
  const SFileId now = IdOf(path);
  if (now.valid && now.dev == id.dev && now.ino == id.ino) ::unlink(path.c_str());
}
