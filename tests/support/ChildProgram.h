// Other processes for tests: a built program started with a prepared
// environment and its output captured, and a live process that holds a lock
// file as a running instance does.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

struct SChildLaunch {
  std::string program{};            // the path of the executable
  std::vector<std::string> args{};  // without the program itself
  // Applied to this process's environment: "NAME=value" replaces NAME, a bare
  // "NAME" removes it. LSAN_OPTIONS (the suppressions, unless set already) and
  // NO_AT_BRIDGE=1 are added.
  std::vector<std::string> env{};
  std::string outputFile{};  // standard output; empty: /dev/null
  bool captureErrors = false;  // standard error into Errors(); otherwise inherited
};

// A started program; one still running when the object ends is killed and
// reaped. Standard input reads /dev/null.
class CChildProgram {
 public:
  explicit CChildProgram(const SChildLaunch& launch);
  ~CChildProgram();
  CChildProgram(const CChildProgram&) = delete;
  CChildProgram& operator=(const CChildProgram&) = delete;

  bool Started() const { return pid_ > 0; }
  pid_t Pid() const { return pid_; }
  int StartError() const { return startError_; }  // errno of a failed start
  bool Running();
  // The exit status (128 + signal when killed) once it ended within the
  // limit; -1 while it still runs. Captured errors are read meanwhile.
  int Wait(std::chrono::milliseconds limit);
  void Terminate();  // asks it to end (SIGTERM)
  int Kill();        // ends it at once (SIGKILL) and returns its exit status
  // What it wrote to standard error so far, when captured.
  const std::string& Errors() const { return errors_; }

 private:
  void ReadErrors(int waitMs);
  int ExitStatus() const;

  pid_t pid_ = -1;
  int startError_ = 0;
  int errorPipe_ = -1;
  bool ended_ = false;
  int status_ = 0;
  std::string errors_;
};

// A live process other than ours, holding a lock file as a running instance
// does (the lock names the holder's pid); it ends with the object.
class CLockHolder {
 public:
  explicit CLockHolder(const std::string& lockPath);
  ~CLockHolder();
  CLockHolder(const CLockHolder&) = delete;
  CLockHolder& operator=(const CLockHolder&) = delete;

  bool ok() const { return ok_; }  // started and the lock written

 private:
  pid_t pid_ = -1;
  int pipe_ = -1;
  bool ok_ = false;
};
