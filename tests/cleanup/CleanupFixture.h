// A home as the diary leaves it, for the clean-up tool's tests: settings in
// both hives (with values naming folders that must survive), the legacy and
// the current database files, and a way to start the built program on it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "platform/Folders.h"
#include "platform/Registry.h"
#include "tests/support/ChildProgram.h"
#include "tests/support/TempHome.h"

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
  // The rest of the diary's data folder: its trace log and a leftover of a
  // restore, in a folder of their own too.
  std::vector<std::string> dataFiles;
  std::string backupFile;  // a backup in the default backup folder
  std::string ownFiles;    // <documents>/Quorvel, the profiles' own files
  // What the diary's web view stored and cached.
  std::vector<std::string> webViewFiles;
  // Files inside folders that stored values name, the profile's own, and
  // others' beside the web view's.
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
  f.dataFiles = {f.appData + "/Quorvel/ZOLM/ZOLMLogPC.txt",
                 f.appData + "/Quorvel/ZOLM/ZOLMDB.db.old-a1b2c3",
                 f.appData + "/Quorvel/ZOLM/kept/ZOLMDB.db"};
  for (const std::string& file : f.dataFiles) WriteTextFile(file, "data");
  f.backupFile = home.StateHome() + "/Quorvel/ZOLM/Backup/zolmdb_2026-12-01.db";
  WriteTextFile(f.backupFile, "backup");
  f.ownFiles = home.DocumentsDir() + "/Quorvel";
  f.webViewFiles = {home.DataHome() + "/zolm/localstorage/file__0.localstorage",
                    home.CacheHome() + "/zolm/WebKitCache/Version 16/salt"};
  for (const std::string& file : f.webViewFiles) WriteTextFile(file, "web");

  const std::string hrmFolder = home.Root() + "/HRM files";
  const std::string backupFolder = home.Root() + "/Backup";
  const std::string installFolder = home.Root() + "/opt/zolm";
  f.namedFiles = {hrmFolder + "/0001/run.hrm", backupFolder + "/ZOLMDB.bak",
                  installFolder + "/zolm", home.Root() + "/trace/ZOLMLogPC.txt",
                  f.ownFiles + "/Anna/2026/run.hrm", home.CacheHome() + "/zolmx/keep",
                  home.DataHome() + "/Zolm/keep"};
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
  // The profile-password switch, on.
  EXPECT_EQ(0, RegSetDword(CreateKey(HKEY_CURRENT_USER,
                                     "Software\\Classes\\CLSID\\{962F9D94-A1CC-4554-8C52-171109EBF67E}"),
                           "", 1));
  EXPECT_EQ(0, RegSetDword(CreateKey(HKEY_CURRENT_USER, "Software\\Classes\\CLSID\\{00000000-0000}"),
                           "Keep", 1));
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
  std::string output;  // what it wrote to standard output, when asked for
};

// Starts the built ZOLMClean with args in this process's environment (the
// temporary home), without a display unless `display`, and collects its
// standard error, and its standard output through `outputFile` when one is
// named. A program still running after two minutes is killed.
inline ProcessResult RunCleanProgram(const std::vector<std::string>& args, bool display,
                                     const std::string& outputFile = {}) {
  CChildProgram program({.program = ZOLM_CLEAN_PROGRAM,
                         .args = args,
                         .env = display ? std::vector<std::string>{}
                                        : std::vector<std::string>{"DISPLAY", "WAYLAND_DISPLAY"},
                         .outputFile = outputFile,
                         .captureErrors = true});
  ProcessResult result;
  if (!program.Started()) {
    ADD_FAILURE() << "could not start " << ZOLM_CLEAN_PROGRAM << ": "
                  << std::strerror(program.StartError());
    return result;
  }
  result.exitCode = program.Wait(std::chrono::minutes(2));
  if (result.exitCode < 0) {
    result.ended = false;
    result.exitCode = program.Kill();
  }
  result.errors = program.Errors();
  if (!outputFile.empty()) result.output = ReadWholeFile(outputFile);
  return result;
}

}  // namespace cleanup_test
