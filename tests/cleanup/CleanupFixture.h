// A home as the diary leaves it, for the clean-up tool's tests: settings in
// both hives (with values naming folders that must survive), the legacy and
// the current database files, and a way to start the built program on it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include "platform/Folders.h"
#include "platform/Registry.h"
#include "tests/support/TempHome.h"

extern char** environ;

namespace cleanup_test {

inline bool Exists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

inline void WriteTextFile(const std::string& path, const std::string& text) {
  ASSERT_EQ(0, MakeFolders(path.substr(0, path.rfind('/')), 0700)) << path;
  FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(nullptr, f) << path;
  std::fwrite(text.data(), 1, text.size(), f);
  std::fclose(f);
}

inline HKEY CreateKey(const HKEY& root, const std::string& path) {
  HKEY key;
  EXPECT_EQ(0, RegCreateKey(root, path, key)) << path;
  return key;
}

inline bool KeyExists(const HKEY& root, const std::string& path) {
  HKEY key;
  return RegOpenKey(root, path, key) == 0;
}

struct CCleanupFixture {
  std::string appData;     // the application-data folder
  std::string legacyFile;  // .../Quorvel/ZOLM/zolmdb.mdb
  std::string diaryFile;   // .../Quorvel/ZOLM/ZOLMDB.db
  // Files inside folders that stored values name.
  std::vector<std::string> namedFiles;
};

// older viewers: also the keys of the two older viewers, so all five exist.
inline CCleanupFixture BuildCleanupFixture(const CTempHome& home, bool olderViewers = false) {
  CCleanupFixture f;
  f.appData = home.DataHome();
  f.legacyFile = f.appData + "/Quorvel/ZOLM/zolmdb.mdb";
  f.diaryFile = f.appData + "/Quorvel/ZOLM/ZOLMDB.db";
  WriteTextFile(f.legacyFile, "legacy");
  WriteTextFile(f.diaryFile, "diary");

  const std::string hrmFolder = home.Root() + "/HRM files";
  const std::string backupFolder = home.Root() + "/Backup";
  const std::string installFolder = home.Root() + "/opt/zolm";
  f.namedFiles = {hrmFolder + "/0001/run.hrm", backupFolder + "/ZOLMDB.bak",
                  installFolder + "/zolm", home.Root() + "/trace/ZOLMLogPC.txt"};
  for (const std::string& file : f.namedFiles) WriteTextFile(file, "keep");

  const HKEY zolm = CreateKey(HKEY_CURRENT_USER, "Software\\Quorvel\\ZOLM");
  EXPECT_EQ(0, RegSetDword(zolm, "Version", 841));
  EXPECT_EQ(0, RegSetString(zolm, "TraceFile", f.namedFiles[3]));
  EXPECT_EQ(0, RegSetString(CreateKey(zolm, "Profiles\\0001\\HRM"), "HRM Files", hrmFolder));
  EXPECT_EQ(0, RegSetString(CreateKey(zolm, "Runtime"), "BackupPath", backupFolder));
  EXPECT_EQ(0, RegSetString(CreateKey(HKEY_CURRENT_USER, "Software\\Quorvel\\Settings"),
                            "HrmOutputFolder", hrmFolder));
  EXPECT_EQ(0, RegSetDword(CreateKey(HKEY_CURRENT_USER, "Software\\Quorvel\\Quorvel Viewer"),
                           "Zoom", 2));
  EXPECT_EQ(0, RegSetDword(CreateKey(HKEY_CURRENT_USER, "Software\\Quorvel\\ZOLM2"), "Keep", 1));
  const HKEY maker = CreateKey(HKEY_CURRENT_USER, "Software\\Quorvel");
  EXPECT_EQ(0, RegSetString(maker, "", "maker default"));
  EXPECT_EQ(0, RegSetDword(maker, "Keep", 7));
  EXPECT_EQ(0, RegSetDword(CreateKey(HKEY_CURRENT_USER, "Software\\Other\\ZOLM"), "Keep", 1));
  if (olderViewers) {
    EXPECT_EQ(0, RegSetDword(CreateKey(HKEY_CURRENT_USER, "Software\\Quorvel\\Quorvel GPS"), "x", 1));
    CreateKey(HKEY_CURRENT_USER, "Software\\Quorvel\\Quorvel Polar\\Sub");
  }

  const HKEY machine = CreateKey(HKEY_LOCAL_MACHINE, "Software\\Quorvel\\ZOLM");
  EXPECT_EQ(0, RegSetString(machine, "InstallDir", installFolder));
  EXPECT_EQ(0, RegSetDword(CreateKey(HKEY_LOCAL_MACHINE, "Software\\Quorvel\\Shared"), "Keep", 1));
  return f;
}

// Every key and value below a root, one line each, in the store's order:
// "path" for a key, "path|name=type:bytes" for a value.
inline void DumpKey(const HKEY& key, std::vector<std::string>& lines) {
  lines.push_back(key.Path());
  std::string name;
  for (DWORD i = 0; RegEnumValue(key, i, name) == 0; ++i) {
    RegValue v;
    EXPECT_EQ(0, RegQueryValue(key, name, v));
    lines.push_back(key.Path() + "|" + name + "=" + std::to_string(v.type) + ":" +
                    std::string(v.data.begin(), v.data.end()));
  }
  for (DWORD i = 0; RegEnumKey(key, i, name) == 0; ++i) {
    HKEY sub;
    EXPECT_EQ(0, RegOpenKey(key, name, sub));
    DumpKey(sub, lines);
  }
}

inline std::vector<std::string> DumpRoot(const HKEY& root) {
  std::vector<std::string> lines;
  DumpKey(root, lines);
  return lines;
}

inline std::string Upper(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::toupper(c); });
  return s;
}

// `lines` without the subtree of `key` (compared without regard to case).
inline std::vector<std::string> WithoutSubtree(std::vector<std::string> lines, const std::string& key) {
  const std::string k = Upper(key);
  std::erase_if(lines, [&](const std::string& line) {
    const std::string l = Upper(line);
    return l == k || l.rfind(k + "|", 0) == 0 || l.rfind(k + "\\", 0) == 0;
  });
  return lines;
}

struct ProcessResult {
  int exitCode = -1;   // 128 + signal when killed
  bool ended = true;   // false: killed after the deadline (a box left waiting?)
  std::string errors;  // what it wrote to standard error
};

// Starts the built ZOLMClean with args in this process's environment (the
// temporary home), without a display unless `display`, and collects its
// standard error. A program still running after two minutes is killed.
inline ProcessResult RunCleanProgram(const std::vector<std::string>& args, bool display) {
  std::vector<std::string> env;
  bool hasLsan = false;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    if (!display && (entry.rfind("DISPLAY=", 0) == 0 || entry.rfind("WAYLAND_DISPLAY=", 0) == 0))
      continue;
    hasLsan = hasLsan || entry.rfind("LSAN_OPTIONS=", 0) == 0;
    env.push_back(entry);
  }
  // The toolkit's libraries keep allocations for the life of the process.
  if (!hasLsan) env.push_back(std::string("LSAN_OPTIONS=suppressions=") + ZOLM_LSAN_SUPPRESSIONS);
  env.push_back("NO_AT_BRIDGE=1");

  std::vector<std::string> argvText = {ZOLM_CLEAN_PROGRAM};
  argvText.insert(argvText.end(), args.begin(), args.end());
  std::vector<char*> argv, envp;
  for (std::string& a : argvText) argv.push_back(a.data());
  argv.push_back(nullptr);
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);

  ProcessResult result;
  int pipeFds[2];
  if (::pipe2(pipeFds, O_CLOEXEC) != 0) return result;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 2);
  pid_t pid = -1;
  const int rc = ::posix_spawn(&pid, ZOLM_CLEAN_PROGRAM, &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipeFds[1]);
  if (rc != 0) {
    ::close(pipeFds[0]);
    ADD_FAILURE() << "could not start " << ZOLM_CLEAN_PROGRAM << ": " << std::strerror(rc);
    return result;
  }

  // Read until the pipe ends or the program has ended (a helper it left
  // behind may keep the pipe open).
  ::fcntl(pipeFds[0], F_SETFL, O_NONBLOCK);
  timespec start;
  ::clock_gettime(CLOCK_MONOTONIC, &start);
  char buffer[4096];
  int status = 0;
  bool reaped = false;
  for (;;) {
    pollfd p{pipeFds[0], POLLIN, 0};
    ::poll(&p, 1, 200);
    ssize_t n;
    while ((n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0)
      result.errors.append(buffer, static_cast<std::size_t>(n));
    if (n == 0 || reaped) break;
    if (::waitpid(pid, &status, WNOHANG) == pid) {
      reaped = true;  // one more pass reads what is left
      continue;
    }
    timespec now;
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    if (result.ended && now.tv_sec - start.tv_sec > 120) {
      result.ended = false;
      ::kill(pid, SIGKILL);
    }
  }
  ::close(pipeFds[0]);
  while (!reaped && ::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

}  // namespace cleanup_test
