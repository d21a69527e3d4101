/*
 * Wraps the POSIX file calls so that callers get whole transfers and an errno or an empty name on
 * failure. WriteAll carries on after short writes, and CopyFileInto builds on it. The flushing and
 * naming helpers stand alone.
 */
#include "platform/FileIo.h"

#include <cerrno>
#include <cstdlib>
#include <random>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

int WriteAll(int fd, const void* data, std::size_t size) {
  const char* p = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t n = ::write(fd, p, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    // write may take only part of the buffer, so the pointer and the rest move on by what was
    // taken.
    p += n;
    size -= static_cast<std::size_t>(n);
  }
  return 0;
}

// The output descriptor stays open for the caller, and after a failure it may already hold part of
// the data.
int CopyFileInto(const std::string& from, int out) {
  const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return errno;
  struct stat st {};
  int error = ::fstat(in, &st) != 0 ? errno : 0;
  // A folder, device or pipe is no file to copy.
  if (error == 0 && !S_ISREG(st.st_mode)) error = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
  if (error) {
    ::close(in);
    return error;
  }
  std::vector<char> buffer(1 << 16);
  for (;;) {
    const ssize_t n = ::read(in, buffer.data(), buffer.size());
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      error = errno;
      break;
    }
    error = WriteAll(out, buffer.data(), static_cast<std::size_t>(n));
    if (error) break;
  }
  ::close(in);
  // Flushing here also brings out write errors that the system reports late.
  if (error == 0 && ::fsync(out) != 0) error = errno;
  return error;
}

int ReadAll(int fd, std::string& text) {
  text.clear();
  char buf[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) return 0;
    text.append(buf, static_cast<std::size_t>(n));
  }
}

std::size_t ReadAllAt(int fd, void* into, std::size_t count, std::size_t at) {
  auto* bytes = static_cast<char*>(into);
  std::size_t got = 0;
  while (got < count) {
    // pread leaves the descriptor's own file position unchanged.
    const ssize_t n = ::pread(fd, bytes + got, count - got, static_cast<off_t>(at + got));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  return got;
}

int SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  // The error is taken before close, which could overwrite errno.
  const int err = ::fsync(fd) == 0 ? 0 : errno;
  ::close(fd);
  return err;
}

int SyncFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno;
  const int err = ::fsync(fd) == 0 ? 0 : errno;
  ::close(fd);
  return err;
}

std::string MakeUniqueFile(const std::string& base, int* fdOut) {
  // mkostemp writes the final name into its argument, so it needs a writable, zero-terminated
  // copy.
  std::vector<char> name(base.begin(), base.end());
  for (char c : std::string("-XXXXXX")) name.push_back(c);
  name.push_back('\0');
  const int fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) return "";
  if (fdOut)
    *fdOut = fd;
  else
    ::close(fd);
  return name.data();
}

std::string LinkUnique(const std::string& existing, const std::string& base) {
  static const char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device seed;
  std::mt19937 pick(seed());
  // sizeof counts the closing zero, so 63 - 2 gives 61, the index of the last of 62 characters.
  std::uniform_int_distribution<int> index(0, static_cast<int>(sizeof kChars) - 2);
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = base + "-";
    for (int i = 0; i < 6; ++i) name += kChars[index(pick)];
    if (::link(existing.c_str(), name.c_str()) == 0) return name;
    // Only a name already taken is worth another try; any other error would come back each time.
    if (errno != EEXIST) return "";
  }
  errno = EEXIST;
  return "";
}
