#include "tests/support/ChildProgram.h"

#include <cerrno>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// "NAME=" of an entry or an override, or "NAME=" for a bare name.
std::string Key(const std::string& entry) {
  const std::size_t eq = entry.find('=');
  return eq == std::string::npos ? entry + "=" : entry.substr(0, eq + 1);
}

std::vector<std::string> ChildEnvironment(const std::vector<std::string>& overrides) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    bool replaced = false;
    for (const std::string& o : overrides) replaced = replaced || entry.rfind(Key(o), 0) == 0;
    if (!replaced) env.push_back(entry);
  }
  for (const std::string& o : overrides)
    if (o.find('=') != std::string::npos) env.push_back(o);
  bool hasLsan = false;
  for (const std::string& entry : env) hasLsan = hasLsan || entry.rfind("LSAN_OPTIONS=", 0) == 0;
  // The toolkit's libraries keep allocations for the life of the process.
  if (!hasLsan) env.push_back(std::string("LSAN_OPTIONS=suppressions=") + ZOLM_LSAN_SUPPRESSIONS);
  std::erase_if(env, [](const std::string& entry) { return entry.rfind("NO_AT_BRIDGE=", 0) == 0; });
  env.push_back("NO_AT_BRIDGE=1");
  return env;
}

std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> p;
  for (std::string& t : texts) p.push_back(t.data());
  p.push_back(nullptr);
  return p;
}

}  // namespace

CChildProgram::CChildProgram(const SChildLaunch& launch) {
  std::vector<std::string> argvText = {launch.program};
  argvText.insert(argvText.end(), launch.args.begin(), launch.args.end());
  std::vector<std::string> env = ChildEnvironment(launch.env);
  std::vector<char*> argv = Pointers(argvText), envp = Pointers(env);

  int pipeFds[2] = {-1, -1};
  if (launch.captureErrors && ::pipe2(pipeFds, O_CLOEXEC) != 0) {
    startError_ = errno;
    return;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  if (launch.outputFile.empty())
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  else
    posix_spawn_file_actions_addopen(&actions, 1, launch.outputFile.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (launch.captureErrors) posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 2);
  const int rc = ::posix_spawn(&pid_, launch.program.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (launch.captureErrors) {
    ::close(pipeFds[1]);
    errorPipe_ = pipeFds[0];
    ::fcntl(errorPipe_, F_SETFL, O_NONBLOCK);
  }
  if (rc != 0) {
    pid_ = -1;
    startError_ = rc;
  }
}

CChildProgram::~CChildProgram() {
  if (Running()) Kill();
  if (errorPipe_ >= 0) ::close(errorPipe_);
}

bool CChildProgram::Running() {
  if (pid_ <= 0 || ended_) return false;
  int status = 0;
  if (::waitpid(pid_, &status, WNOHANG) == pid_) {
    ended_ = true;
    status_ = status;
  }
  return !ended_;
}

int CChildProgram::Wait(std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (Running() && std::chrono::steady_clock::now() < end) ReadErrors(20);
  if (!ended_) return -1;
  // Once it has ended, what it wrote is all in the pipe; a helper it left
  // behind may keep the pipe open, so read only what is there.
  ReadErrors(0);
  return ExitStatus();
}

void CChildProgram::Terminate() {
  if (Running()) ::kill(pid_, SIGTERM);
}

int CChildProgram::Kill() {
  if (pid_ <= 0) return -1;
  if (Running()) {
    ::kill(pid_, SIGKILL);
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    ended_ = true;
    status_ = status;
  }
  ReadErrors(0);
  return ExitStatus();
}

void CChildProgram::ReadErrors(int waitMs) {
  if (errorPipe_ < 0) {
    std::this_thread::sleep_for(std::chrono::milliseconds(waitMs));
    return;
  }
  pollfd p{errorPipe_, POLLIN, 0};
  ::poll(&p, 1, waitMs);
  char buffer[4096];
  ssize_t n;
  while ((n = ::read(errorPipe_, buffer, sizeof buffer)) > 0)
    errors_.append(buffer, static_cast<std::size_t>(n));
  if (n == 0) {
    // The pipe has ended; waiting on it further would not sleep.
    ::close(errorPipe_);
    errorPipe_ = -1;
    if (waitMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(waitMs));
  }
}

int CChildProgram::ExitStatus() const {
  return WIFEXITED(status_) ? WEXITSTATUS(status_) : 128 + WTERMSIG(status_);
}

CLockHolder::CLockHolder(const std::string& lockPath) {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return;
  pid_ = ::fork();
  if (pid_ == 0) {
    // Lives until the other end closes.
    ::close(fds[1]);
    char c;
    while (::read(fds[0], &c, 1) < 0) {
    }
    ::_exit(0);
  }
  ::close(fds[0]);
  pipe_ = fds[1];
  if (pid_ < 0) return;
  const int fd = ::open(lockPath.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
  // A line of its own: the toolkit's reader takes the number with sscanf
  // from a buffer it does not terminate, so the digits must end before
  // whatever follows them in its memory.
  const std::string pid = std::to_string(pid_) + '\n';
  if (fd >= 0 && ::write(fd, pid.data(), pid.size()) == static_cast<ssize_t>(pid.size())) ok_ = true;
  if (fd >= 0) ::close(fd);
}

CLockHolder::~CLockHolder() {
  if (pipe_ >= 0) ::close(pipe_);
  int status = 0;
  if (pid_ > 0)
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
}
