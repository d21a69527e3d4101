// The trace log. Each entry is one write() of stamp and text together on a
// descriptor opened for appending, so entries of several threads (or of a
// second process tracing to the same file) never mix, followed by
// fdatasync() so that the file is complete even after a crash.
#include "core/system/TraceLog.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "core/system/AppFolders.h"
#include "core/system/AppSettings.h"
#include "platform/Clock.h"
#include "platform/FileIo.h"
#include "platform/LateLibrary.h"
#include "platform/Registry.h"

namespace {

constexpr std::size_t kFormatBuffer = 8192;
const char kTraceFileName[] = "/ZOLMLogPC.txt";

// The log that receives what the settings store reports it repaired, and
// why a library loaded at first use could not be. The hooks themselves are
// stateless and only go through this pointer, so they stay harmless after
// the log closes, also during exit.
std::mutex s_hookMutex;
CTraceLog* s_hookLog = nullptr;

void TraceStoreRepair(const std::string& message) {
  std::lock_guard lock(s_hookMutex);
  if (!s_hookLog) return;
  std::size_t length = message.size();
  while (length > 0 && (message[length - 1] == '\n' || message[length - 1] == '\r')) --length;
  s_hookLog->Trace("Settings store: %.*s\r\n", static_cast<int>(length), message.c_str());
}

void TraceLateLibrary(const std::string& line) {
  std::lock_guard lock(s_hookMutex);
  if (s_hookLog) s_hookLog->Trace("Late library: %s\r\n", line.c_str());
}

std::tm LocalNow() {
  // localtime_r need not look at TZ again; tzset makes a changed zone count.
  ::tzset();
  const std::time_t now = static_cast<std::time_t>(ClockNow());
  std::tm local{};
  if (!::localtime_r(&now, &local)) local = std::tm{};
  return local;
}

bool IsTraceSwitchOn() {
  HKEY key = OpenAppUserKey();
  if (!key) return false;
  DWORD value = 0;
  const bool on = RegGetDword(key, "Trace", value) == RegRead::Ok && value != 0;
  RegCloseKey(key);
  return on;
}

}  // namespace

CTraceLog g_traceLog;

CTraceLog::~CTraceLog() { Close(); }

bool CTraceLog::IsOpen() const {
  return open_.load(std::memory_order_acquire);
}

std::string CTraceLog::GetTraceFilePath() {
  HKEY key = OpenAppUserKey();
  if (key) {
    std::string path;
    const bool set = RegGetString(key, "TraceFile", path) == RegRead::Ok && !path.empty();
    RegCloseKey(key);
    if (set) return path;
  }
  std::string folder;
  if (!GetDataFolder(folder)) return {};
  return folder + kTraceFileName;
}

// Opening an open log does nothing: the log is opened once at start-up, and
// a second header block in the middle of a run would only mislead.
void CTraceLog::Open(bool force) {
  if (IsOpen()) return;
  // The settings store is read without holding the log's lock, since what the
  // store repairs is reported back through Trace.
  if (!force && !IsTraceSwitchOn()) return;
  const std::string path = GetTraceFilePath();
  if (path.empty()) return;
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return;

  const std::tm t = LocalNow();
  const std::string rule(80, '*');
  char started[64];
  std::snprintf(started, sizeof started, "Log Started on %04d-%02d-%02d at %02d:%02d:%02d\r\n",
                t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
  const std::string header = "\r\n" + rule + "\r\n" + started + rule + "\r\n" + "\r\n";
  {
    std::lock_guard lock(mutex_);
    if (fd_ >= 0) {  // another thread opened it meanwhile
      ::close(fd);
      return;
    }
    fd_ = fd;
    open_.store(true, std::memory_order_release);
    // Best effort: a failed write never stops the program.
    WriteAll(fd_, header.data(), header.size());
    ::fdatasync(fd_);
  }
  {
    std::lock_guard lock(s_hookMutex);
    s_hookLog = this;
  }
  SetRegDiagnosticHook(&TraceStoreRepair);
  SetLateLibraryTraceHook(&TraceLateLibrary);
}

// An entry longer than the format buffer is formatted again into a buffer of
// its own size, so it is written whole: cutting it would drop its line end
// and glue the next entry onto it.
void CTraceLog::Trace(const char* format, ...) {
  if (!IsOpen() || !format) return;
  char buffer[kFormatBuffer];
  va_list args;
  va_start(args, format);
  va_list again;
  va_copy(again, args);
  const int length = std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  if (length < 0) {
    va_end(again);
    return;
  }
  if (static_cast<std::size_t>(length) < sizeof buffer) {
    va_end(again);
    Write(buffer, length);
    return;
  }
  std::string large(static_cast<std::size_t>(length) + 1, '\0');
  std::vsnprintf(large.data(), large.size(), format, again);
  va_end(again);
  Write(large.data(), length);
}

void CTraceLog::Write(const char* text, std::ptrdiff_t length) {
  if (!text) return;
  std::lock_guard lock(mutex_);
  if (fd_ < 0) return;
  const std::size_t size = length < 0 ? std::strlen(text) : static_cast<std::size_t>(length);
  const std::tm t = LocalNow();
  char stamp[32];
  const int stampLength =
      std::snprintf(stamp, sizeof stamp, "[%02d:%02d:%02d] ", t.tm_hour, t.tm_min, t.tm_sec);
  std::string entry;
  entry.reserve(static_cast<std::size_t>(stampLength) + size);
  entry.append(stamp, static_cast<std::size_t>(stampLength));
  entry.append(text, size);
  WriteAll(fd_, entry.data(), entry.size());
  ::fdatasync(fd_);
}

void CTraceLog::Close() {
  {
    std::lock_guard lock(s_hookMutex);
    if (s_hookLog == this) s_hookLog = nullptr;
  }
  std::lock_guard lock(mutex_);
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  open_.store(false, std::memory_order_release);
}
