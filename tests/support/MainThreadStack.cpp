#include "tests/support/MainThreadStack.h"

#include <dlfcn.h>
#include <execinfo.h>
#include <fcntl.h>
#include <link.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <ucontext.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kMaxFrames = 100;
constexpr int kStackSignal = SIGUSR2;

// Written by the handler on the main thread, read by the asking thread once
// the handler has said it is done.
void* g_frames[kMaxFrames];
volatile std::sig_atomic_t g_frameCount = 0;
std::uintptr_t g_interrupted = 0;  // where the main thread was when the signal came
int g_done[2] = {-1, -1};
pid_t g_mainThread = 0;

void RecordStack(int, siginfo_t*, void* context) {
  const int saved = errno;
#if defined(__x86_64__)
  g_interrupted = static_cast<std::uintptr_t>(
      static_cast<ucontext_t*>(context)->uc_mcontext.gregs[REG_RIP]);
#else
  (void)context;
#endif
  g_frameCount = ::backtrace(g_frames, kMaxFrames);
  const char done = 1;
  [[maybe_unused]] const ssize_t written = ::write(g_done[1], &done, 1);
  errno = saved;
}

void Say(const std::string& text) {
  [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, text.data(), text.size());
}

int MsLeft(Clock::time_point end) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
  return left <= 0 ? 0 : static_cast<int>(std::min<long long>(left, INT_MAX));
}

std::string Hex(std::uintptr_t value) {
  char text[32];
  std::snprintf(text, sizeof text, "0x%jx", static_cast<std::uintmax_t>(value));
  return text;
}

// One frame: the file it lies in and the address to look up there (relative
// to the file's load bias), and the nearest exported symbol.
struct SFrame {
  std::string file;  // empty: not in a loaded file
  std::uintptr_t address = 0;
  std::string symbol;
  std::string named;  // addr2line's "function at file:line", inlined callers on further lines
};

// addr2line's answer for each address of one file; empty entries where it
// gave none (not installed, no answer within the time, output not one entry
// per address).
std::vector<std::string> NameInFile(const std::string& file, const std::vector<std::uintptr_t>& addresses,
                                    Clock::time_point end) {
  std::vector<std::string> named(addresses.size());
  int out[2];
  if (::pipe2(out, O_CLOEXEC) != 0) return named;
  std::vector<std::string> args = {"addr2line", "-C", "-f", "-i", "-p", "-e", file};
  for (std::uintptr_t address : addresses) args.push_back(Hex(address));
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  const int started = ::posix_spawnp(&pid, "addr2line", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  std::string text;
  if (started == 0) {
    bool ended = false;  // its output closed
    for (;;) {
      pollfd p{out[0], POLLIN, 0};
      if (::poll(&p, 1, MsLeft(end)) <= 0) break;
      char buffer[4096];
      const ssize_t got = ::read(out[0], buffer, sizeof buffer);
      if (got <= 0) {
        ended = got == 0;
        break;
      }
      text.append(buffer, static_cast<size_t>(got));
    }
    if (!ended) {
      ::kill(pid, SIGKILL);
      text.clear();  // cut short
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
  }
  ::close(out[0]);
  // One line an address; an inlined function's callers follow on lines of
  // their own that start with " (inlined by) ".
  std::vector<std::string> entries;
  size_t at = 0;
  while (at < text.size()) {
    size_t eol = text.find('\n', at);
    if (eol == std::string::npos) eol = text.size();
    const std::string line = text.substr(at, eol - at);
    at = eol + 1;
    if (line.rfind(" (inlined by) ", 0) == 0 && !entries.empty())
      entries.back() += "\n        " + line.substr(1);
    else
      entries.push_back(line);
  }
  if (entries.size() == addresses.size()) named = std::move(entries);
  return named;
}

std::string ProgramFile() {
  char path[PATH_MAX];
  const ssize_t size = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (size <= 0) return "";
  path[size] = '\0';
  return path;
}

}  // namespace

void PrepareMainThreadStack() {
  g_mainThread = static_cast<pid_t>(::syscall(SYS_gettid));
  if (g_done[0] < 0 && ::pipe2(g_done, O_CLOEXEC | O_NONBLOCK) != 0) return;
  void* warmUp[2];
  ::backtrace(warmUp, 2);
  struct sigaction action {};
  action.sa_sigaction = RecordStack;
  action.sa_flags = SA_SIGINFO | SA_RESTART;
  sigemptyset(&action.sa_mask);
  ::sigaction(kStackSignal, &action, nullptr);
}

bool WriteMainThreadStack(std::chrono::milliseconds limit) {
  if (g_mainThread == 0 || g_done[0] < 0) {
    Say("gui_main: no stack: the main thread was not prepared\n");
    return false;
  }
  char drained[16];
  while (::read(g_done[0], drained, sizeof drained) > 0) {
  }
  if (::syscall(SYS_tgkill, ::getpid(), g_mainThread, kStackSignal) != 0) {
    Say("gui_main: no stack: the main thread cannot be signalled\n");
    return false;
  }
  const Clock::time_point end = Clock::now() + limit;
  pollfd p{g_done[0], POLLIN, 0};
  if (::poll(&p, 1, MsLeft(end)) <= 0) {
    Say("gui_main: no stack: the main thread did not answer (blocked in the kernel, or the signal is masked)\n");
    return false;
  }
  const int count = g_frameCount;
  // The frames of the handler and of the signal's return come first; the
  // stack proper starts where the main thread was interrupted.
  int first = 0;
  for (int i = 0; i < count; ++i)
    if (reinterpret_cast<std::uintptr_t>(g_frames[i]) == g_interrupted) {
      first = i;
      break;
    }
  const std::string program = ProgramFile();
  std::vector<SFrame> frames;
  std::map<std::string, std::vector<size_t>> byFile;
  for (int i = first; i < count; ++i) {
    auto pc = reinterpret_cast<std::uintptr_t>(g_frames[i]);
    // A return address points after its call; the call's line is the one
    // before it. The interrupted place is itself.
    if (i != first && pc > 0) --pc;
    SFrame frame;
    frame.address = pc;
    Dl_info info{};
    link_map* map = nullptr;
    if (::dladdr1(reinterpret_cast<void*>(pc), &info, reinterpret_cast<void**>(&map), RTLD_DL_LINKMAP) != 0 &&
        map != nullptr) {
      frame.file = map->l_name != nullptr && map->l_name[0] != '\0' ? map->l_name : program;
      frame.address = pc - map->l_addr;
      if (info.dli_sname != nullptr)
        frame.symbol = std::string(info.dli_sname) + "+" + Hex(pc - reinterpret_cast<std::uintptr_t>(info.dli_saddr));
    }
    if (!frame.file.empty()) byFile[frame.file].push_back(frames.size());
    frames.push_back(std::move(frame));
  }
  for (const auto& [file, indexes] : byFile) {
    std::vector<std::uintptr_t> addresses;
    for (size_t index : indexes) addresses.push_back(frames[index].address);
    const std::vector<std::string> named = NameInFile(file, addresses, end);
    for (size_t k = 0; k < indexes.size(); ++k)
      if (named[k].rfind("??", 0) != 0) frames[indexes[k]].named = named[k];
  }
  std::string text = "gui_main: the main thread's stack:\n";
  for (size_t i = 0; i < frames.size(); ++i) {
    const SFrame& frame = frames[i];
    const std::string what = !frame.named.empty()    ? frame.named
                             : !frame.symbol.empty() ? frame.symbol
                                                     : "??";
    const std::string where =
        frame.file.empty() ? Hex(frame.address) : frame.file.substr(frame.file.rfind('/') + 1) + "+" + Hex(frame.address);
    text += "  #" + std::to_string(i) + " " + what + " (" + where + ")\n";
  }
  Say(text);
  return true;
}
