/*
 * Writes a temporary file, flushes it and renames it over the target, carrying the first error
 * through the steps so that later ones are skipped.
 */
#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>

#include "platform/FileIo.h"

namespace {

std::atomic<AtomicFileStep> g_fault{AtomicFileStep::None};

bool Faulty(AtomicFileStep step) { return g_fault.load() == step; }

std::string FolderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

}  // namespace

void SetAtomicFileFaultForTest(AtomicFileStep step) { g_fault = step; }

int ReplaceFileContents(const std::string& path, const void* data, std::size_t size) {
  // mkstemp fills in the X's in place, so temp then holds the real name, in the target's own
  // folder as rename needs.
  std::string temp = path + ".XXXXXX";
  const int fd = mkstemp(temp.data());
  if (fd < 0) return errno;
  int error = Faulty(AtomicFileStep::Write) ? EIO : WriteAll(fd, data, size);
  if (error == 0) {
    if (Faulty(AtomicFileStep::Flush)) error = EIO;
    else if (fsync(fd) != 0) error = errno;
  }
  // A file made by mkstemp is private (0600); the target gets the usual mode.
  if (error == 0) {
    // The mask can be read only by setting it, so it is put straight back; 022 gives 0644.
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
  }
  if (close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && Faulty(AtomicFileStep::Close)) error = EIO;
  if (error == 0 && rename(temp.c_str(), path.c_str()) != 0) error = errno;
  if (error != 0) {
    unlink(temp.c_str());
    return error;
  }
  SyncFolder(FolderOf(path));
  return 0;
}
