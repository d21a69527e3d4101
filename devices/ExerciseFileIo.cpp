#include "devices/ExerciseFileIo.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/FileIo.h"

namespace {

// Writes reach the system in pieces of about this size.
constexpr std::size_t kBufferLimit = 64 * 1024;

}  // namespace

CExerciseFile::~CExerciseFile() {
  Close();
}

bool CExerciseFile::Open(const std::string& path, unsigned flags) {
  Close();
  m_error = 0;
  m_buffer.clear();
  int oflags = 0;
  if (flags == modeRead) {
    oflags = O_RDONLY;
  } else if (flags == modeCreateWrite) {
    oflags = O_WRONLY | O_CREAT | O_TRUNC;
  } else {
    m_error = EINVAL;
    return false;
  }
  int fd;
  do {
    fd = ::open(path.c_str(), oflags | O_CLOEXEC, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    m_error = errno;
    return false;
  }
  m_fd = fd;
  m_writing = flags == modeCreateWrite;
  m_path = path;
  return true;
}

bool CExerciseFile::Fail(int error) {
  if (m_error == 0) m_error = error;
  return false;
}

bool CExerciseFile::ReadAll(std::string& text) {
  if (m_fd < 0 || m_writing) return Fail(EBADF);
  text.clear();
  // A regular file is read straight into one allocation of its size; the
  // size is only a hint (a file that grows meanwhile is read to its end).
  struct stat st {};
  if (::fstat(m_fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
    const off_t at = ::lseek(m_fd, 0, SEEK_CUR);
    if (at >= 0 && at < st.st_size) {
      text.resize(static_cast<std::size_t>(st.st_size - at));
      std::size_t got = 0;
      while (got < text.size()) {
        const ssize_t n = ::read(m_fd, text.data() + got, text.size() - got);
        if (n < 0) {
          if (errno == EINTR) continue;
          text.clear();
          return Fail(errno);
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
      }
      text.resize(got);
      if (got < static_cast<std::size_t>(st.st_size - at)) return true;  // the file shrank
    }
  }
  char chunk[65536];
  for (;;) {
    const ssize_t n = ::read(m_fd, chunk, sizeof chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      return Fail(errno);
    }
    if (n == 0) return true;
    text.append(chunk, static_cast<std::size_t>(n));
  }
}

bool CExerciseFile::ReadAll(std::vector<std::uint8_t>& bytes) {
  std::string text;
  if (!ReadAll(text)) return false;
  bytes.assign(text.begin(), text.end());
  return true;
}

bool CExerciseFile::Write(std::string_view bytes) {
  if (m_fd < 0 || !m_writing) return Fail(EBADF);
  if (m_error != 0) return false;
  // A large block (a whole file's text) goes out as it is, not copied first.
  if (bytes.size() >= kBufferLimit) {
    if (!Flush()) return false;
    const int rc = WriteAll(m_fd, bytes.data(), bytes.size());
    return rc == 0 || Fail(rc);
  }
  m_buffer.append(bytes);
  if (m_buffer.size() >= kBufferLimit) return Flush();
  return true;
}

bool CExerciseFile::Flush() {
  if (m_fd < 0) return m_error == 0;
  if (!m_buffer.empty() && m_error == 0) {
    const int rc = WriteAll(m_fd, m_buffer.data(), m_buffer.size());
    if (rc != 0) Fail(rc);
  }
  m_buffer.clear();
  return m_error == 0;
}

bool CExerciseFile::Close() {
  if (m_fd < 0) return m_error == 0;
  if (m_writing) Flush();
  // The close of a written file can report a late write error (NFS, quota).
  if (::close(m_fd) != 0 && m_writing) Fail(errno);
  m_fd = -1;
  m_writing = false;
  m_buffer.clear();
  return m_error == 0;
}
