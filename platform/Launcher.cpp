#include "platform/Launcher.h"

#include <cerrno>
#include <csignal>
#include <map>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>

extern char** environ;

namespace {

std::mutex g_hookMutex;
std::shared_ptr<const LaunchHook> g_hook;
std::shared_ptr<const RunHook> g_runHook;

std::shared_ptr<const LaunchHook> CurrentHook() {
  std::lock_guard<std::mutex> lock(g_hookMutex);
  return g_hook;
}

std::shared_ptr<const RunHook> CurrentRunHook() {
  std::lock_guard<std::mutex> lock(g_hookMutex);
  return g_runHook;
}

// The watches a test hook answered: their exit status, by a negative watch.
std::map<long, int> g_hookedWatches;
long g_nextHookedWatch = -1;

long AddHookedWatch(int exitStatus) {
  std::lock_guard<std::mutex> lock(g_hookMutex);
  const long watch = g_nextHookedWatch--;
  g_hookedWatches[watch] = exitStatus;
  return watch;
}

// A wait status as RunProgramAndWait gives it.
int ExitStatusOf(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

// xdg-open takes an argument starting with "-" for an option and refuses
// it; a relative file name of that form is passed as "./-name".
std::string DefaultOpenerTarget(const std::string& pathOrUrl) {
  return pathOrUrl[0] == '-' ? "./" + pathOrUrl : pathOrUrl;
}

// Waits for one child so that it never stays a zombie. Only this pid is
// waited for: other code may wait for children of its own, and a process-wide
// SIGCHLD setting would take their exit status away.
void ReapInBackground(pid_t pid) {
  try {
    std::thread([pid] {
      int status = 0;
      while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
    }).detach();
  } catch (const std::system_error&) {
    // No thread to be had: take the child now if it has already ended; a
    // running one stays unreaped until this process ends.
    int status = 0;
    ::waitpid(pid, &status, WNOHANG);
  }
}

struct SpawnAttributes {
  posix_spawnattr_t attr;
  posix_spawn_file_actions_t actions;
  SpawnAttributes() {
    ::posix_spawnattr_init(&attr);
    ::posix_spawn_file_actions_init(&actions);
    // The child starts with no signal blocked and every signal at its
    // default, whatever this process ignores or blocks; it inherits no
    // descriptor beyond the standard three (a lock held through one would
    // otherwise live on in the child).
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    ::posix_spawnattr_setsigmask(&attr, &none);
    ::posix_spawnattr_setsigdefault(&attr, &all);
    ::posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    ::posix_spawn_file_actions_addclosefrom_np(&actions, 3);
  }
  ~SpawnAttributes() {
    ::posix_spawn_file_actions_destroy(&actions);
    ::posix_spawnattr_destroy(&attr);
  }
  SpawnAttributes(const SpawnAttributes&) = delete;
  SpawnAttributes& operator=(const SpawnAttributes&) = delete;
};

// glibc's posix_spawn runs the child with CLONE_VFORK and reports a failed
// exec through its return value, so a nonzero result means nothing started.
// With pidOut the caller takes the child and must wait for it; otherwise it
// is reaped in the background.
int Spawn(const std::string& program, const std::vector<std::string>& args,
          pid_t* pidOut = nullptr) {
  if (program.empty()) return ENOENT;
  std::vector<char*> argv;
  argv.reserve(args.size() + 2);
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  SpawnAttributes sa;
  pid_t pid = 0;
  const bool searchPath = program.find('/') == std::string::npos;
  const int rc = searchPath
                     ? ::posix_spawnp(&pid, program.c_str(), &sa.actions, &sa.attr, argv.data(), environ)
                     : ::posix_spawn(&pid, program.c_str(), &sa.actions, &sa.attr, argv.data(), environ);
  if (rc != 0) return rc;
  if (pidOut) *pidOut = pid;
  else ReapInBackground(pid);
  return 0;
}

}  // namespace

bool LaunchProgram(const std::string& program, const std::vector<std::string>& args, int* error) {
  if (auto hook = CurrentHook(); hook && *hook) {
    int hookError = 0;
    const bool started = (*hook)(program, args, &hookError);
    if (error) *error = started ? 0 : hookError;
    return started;
  }
  const int rc = Spawn(program, args);
  if (error) *error = rc;
  return rc == 0;
}

bool LaunchProgramThen(const std::string& program, const std::vector<std::string>& args,
                       std::function<void()> onEnd, int* error) {
  if (auto hook = CurrentHook(); hook && *hook) {
    int hookError = 0;
    const bool started = (*hook)(program, args, &hookError);
    if (error) *error = started ? 0 : hookError;
    if (started && onEnd) onEnd();
    return started;
  }
  pid_t pid = 0;
  const int rc = Spawn(program, args, &pid);
  if (error) *error = rc;
  if (rc != 0) return false;
  try {
    std::thread([pid, onEnd = std::move(onEnd)] {
      int status = 0;
      while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
      if (onEnd) onEnd();
    }).detach();
  } catch (const std::system_error&) {
    // No thread to be had: the program runs on unwatched, and onEnd with
    // it never runs.
    ReapInBackground(pid);
  }
  return true;
}

bool RunProgramAndWait(const std::string& program, const std::vector<std::string>& args,
                       int* exitStatus, int* error) {
  if (auto hook = CurrentRunHook(); hook && *hook) {
    int hookStatus = 0, hookError = 0;
    const bool started = (*hook)(program, args, &hookStatus, &hookError);
    if (exitStatus) *exitStatus = started ? hookStatus : 0;
    if (error) *error = started ? 0 : hookError;
    return started;
  }
  pid_t pid = 0;
  const int rc = Spawn(program, args, &pid);
  if (error) *error = rc;
  if (rc != 0) return false;
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno == EINTR) continue;
    // The child was taken by someone else: its status is unknown, and an
    // unknown outcome must not read as success.
    if (exitStatus) *exitStatus = -1;
    return true;
  }
  if (exitStatus) *exitStatus = ExitStatusOf(status);
  return true;
}

bool LaunchDefault(const std::string& pathOrUrl, int* error) {
  if (pathOrUrl.empty()) {
    if (error) *error = EINVAL;
    return false;
  }
  return LaunchProgram("xdg-open", {DefaultOpenerTarget(pathOrUrl)}, error);
}

bool LaunchDefaultWatched(const std::string& pathOrUrl, long* watch, int* error) {
  if (pathOrUrl.empty()) {
    if (error) *error = EINVAL;
    return false;
  }
  const std::vector<std::string> args{DefaultOpenerTarget(pathOrUrl)};
  int hookError = 0;
  if (auto hook = CurrentRunHook(); hook && *hook) {
    int status = 0;
    const bool started = (*hook)("xdg-open", args, &status, &hookError);
    if (error) *error = started ? 0 : hookError;
    if (started) *watch = AddHookedWatch(status);
    return started;
  }
  if (auto hook = CurrentHook(); hook && *hook) {
    const bool started = (*hook)("xdg-open", args, &hookError);
    if (error) *error = started ? 0 : hookError;
    if (started) *watch = AddHookedWatch(0);
    return started;
  }
  pid_t pid = 0;
  const int rc = Spawn("xdg-open", args, &pid);
  if (error) *error = rc;
  if (rc != 0) return false;
  *watch = pid;
  return true;
}

bool PollWatchedProgram(long watch, int* exitStatus) {
  int result = -1;
  if (watch < 0) {
    std::lock_guard<std::mutex> lock(g_hookMutex);
    if (auto it = g_hookedWatches.find(watch); it != g_hookedWatches.end()) {
      result = it->second;
      g_hookedWatches.erase(it);
    }
  } else {
    int status = 0;
    const pid_t ended = ::waitpid(static_cast<pid_t>(watch), &status, WNOHANG);
    if (ended == 0 || (ended < 0 && errno == EINTR)) return false;
    // Another part of the process took the child: an unknown outcome.
    if (ended > 0) result = ExitStatusOf(status);
  }
  if (exitStatus) *exitStatus = result;
  return true;
}

void ReleaseWatchedProgram(long watch) {
  if (watch > 0) {
    ReapInBackground(static_cast<pid_t>(watch));
    return;
  }
  std::lock_guard<std::mutex> lock(g_hookMutex);
  g_hookedWatches.erase(watch);
}

void SetLaunchHookForTest(LaunchHook hook) {
  auto next = hook ? std::make_shared<const LaunchHook>(std::move(hook)) : nullptr;
  std::lock_guard<std::mutex> lock(g_hookMutex);
  if (!next) g_runHook.reset();
  g_hook = std::move(next);
}

void SetRunHookForTest(RunHook hook) {
  auto next = hook ? std::make_shared<const RunHook>(std::move(hook)) : nullptr;
  std::lock_guard<std::mutex> lock(g_hookMutex);
  g_runHook = std::move(next);
}
