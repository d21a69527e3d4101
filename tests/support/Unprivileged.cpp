#include "tests/support/Unprivileged.h"

#include <ftw.h>
#include <grp.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

namespace {

constexpr uid_t kNobody = 65534;

bool BecomeNobody(const std::string& tree) {
  const bool given = ::nftw(tree.c_str(),
                            [](const char* p, const struct stat*, int, struct FTW*) {
                              return ::lchown(p, kNobody, kNobody) == 0 ? 0 : 1;
                            },
                            32, FTW_PHYS) == 0;
  return given && ::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0;
}

// Root without the capabilities that pass over file modes and owners.
bool DropFileCapabilities() {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[2]{};
  if (::syscall(SYS_capget, &header, data) != 0) return false;
  for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER}) {
    data[cap / 32].effective &= ~(1u << (cap % 32));
    data[cap / 32].permitted &= ~(1u << (cap % 32));
    data[cap / 32].inheritable &= ~(1u << (cap % 32));
  }
  return ::syscall(SYS_capset, &header, data) == 0;
}

}  // namespace

int RunUnprivileged(const std::string& tree, const std::function<int()>& body) {
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::geteuid() == 0 && !BecomeNobody(tree)) {
      // The tree may be half given away: it goes back to root, who keeps
      // ownership (and so chmod) without the power to pass over the modes.
      ::nftw(tree.c_str(),
             [](const char* p, const struct stat*, int, struct FTW*) {
               ::lchown(p, 0, 0);
               return 0;
             },
             32, FTW_PHYS);
      if (::geteuid() != 0 || !DropFileCapabilities()) ::_exit(77);
    }
    ::_exit(body());
  }
  int status = 0;
  if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
