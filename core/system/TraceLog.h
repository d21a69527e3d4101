// The trace log: an optional plain-text trace of what the program does, for
// support. Off unless "Trace" is set (or forced at start); every entry
// reaches the disk at once.
#pragma once

#include <atomic>
#include <cstddef>
#include <exception>
#include <mutex>
#include <string>

class CTraceLog {
 public:
  CTraceLog() = default;
  virtual ~CTraceLog();
  CTraceLog(const CTraceLog&) = delete;
  CTraceLog& operator=(const CTraceLog&) = delete;

  // Opens the log when "Trace" of the application's user key is a non-zero
  // REG_DWORD, or when forced; appends the header block.
  void Open(bool force);
  // One entry: "[hh:mm:ss] " and the formatted text. Pass outside text only
  // as an argument, never as the format.
  void Trace(const char* format, ...) __attribute__((format(printf, 2, 3)));
  // One entry of raw text; length -1 means up to the terminating zero.
  void Write(const char* text, std::ptrdiff_t length = -1);
  // Closes the file (program exit).
  void Close();
  bool IsOpen() const;

  // The file the log writes: "TraceFile" of the user key, else the data
  // folder + "/ZOLMLogPC.txt".
  static std::string GetTraceFilePath();

 private:
  mutable std::mutex mutex_;
  int fd_ = -1;
  // Whether fd_ is open, readable without the lock: every entry asks first,
  // and the log is mostly off.
  std::atomic<bool> open_{false};
};

extern CTraceLog g_traceLog;

// Runs `f`; an exception it throws goes to the trace log under `where`
// instead of further up. Event handlers run their work through it: an
// exception that reaches the toolkit ends the program.
template <class F>
void RunTracingExceptions(const char* where, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    g_traceLog.Trace("%s: %s\r\n", where, e.what());
  } catch (...) {
    g_traceLog.Trace("%s: unknown exception\r\n", where);
  }
}
