#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/Registry.h"
#include "platform/RegistryHive.h"
#include "tests/support/TestEnv.h"
#include "tests/support/Unprivileged.h"

namespace {

const char* const kSettingsKey =
    "Software\\Quorvel\\ZOLM\\Settings\\{C56A896B-CB4E-4E91-9D68-065F1BF9C55E}";

bool Exists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

mode_t ModeOf(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

void WriteFile(const std::string& path, const std::string& text) {
  FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(nullptr, f) << path;
  std::fwrite(text.data(), 1, text.size(), f);
  std::fclose(f);
}

// Runs `body` in a child process; its result is the child's exit code
// (128 + signal when it was killed). The child never returns into the test.
int InChild(const std::function<int()>& body) {
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(body());
  int status = 0;
  if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// A check in a child process (or a helper shared with one): the first that
// fails is printed and makes the result 1.
#define CHILD_CHECK(cond)                                                  \
  do {                                                                     \
    if (!(cond)) {                                                         \
      std::fprintf(stderr, "%s:%d: failed: %s\n", __FILE__, __LINE__, #cond); \
      return 1;                                                            \
    }                                                                      \
  } while (0)

std::string Numbered(const char* prefix, int i) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%s%05d", prefix, i);
  return buf;
}

HKEY Create(const HKEY& root, const std::string& path) {
  HKEY key;
  EXPECT_EQ(0, RegCreateKey(root, path, key)) << path;
  return key;
}

std::vector<std::string> Subkeys(const HKEY& key) {
  std::vector<std::string> names;
  std::string name;
  for (DWORD i = 0; RegEnumKey(key, i, name) == 0; ++i) names.push_back(name);
  return names;
}

std::vector<std::string> ValueNames(const HKEY& key) {
  std::vector<std::string> names;
  std::string name;
  for (DWORD i = 0; RegEnumValue(key, i, name) == 0; ++i) names.push_back(name);
  return names;
}

class RegistryTest : public ZolmTest {
 protected:
  void SetUp() override {
    ZolmTest::SetUp();
    SetRegDiagnosticHook([this](const std::string& m) { diagnostics_.push_back(m); });
  }
  void TearDown() override {
    SetRegDiagnosticHook({});
    ZolmTest::TearDown();
  }

  std::string UserHive() { return home().UserHive(); }
  std::string UserFolder() { return home().ConfigHome() + "/Quorvel"; }

  std::vector<std::string> diagnostics_;
};

// The values of the round trip: edge values of each type.
struct Sample {
  const char* name;
  RegValue value;
};

RegValue Dword(DWORD d) {
  return {REG_DWORD, {std::uint8_t(d), std::uint8_t(d >> 8), std::uint8_t(d >> 16), std::uint8_t(d >> 24)}};
}
RegValue Text(const std::string& s) { return {REG_SZ, {s.begin(), s.end()}}; }

const char kControls[] = "tab\tcr\rnul\0bell\x07 del\x7F";

const std::vector<Sample>& Samples() {
  static const std::vector<Sample> samples = {
      {"Zero", Dword(0)},
      {"Max", Dword(0xFFFFFFFF)},
      {"Text", Text("Gr\xC3\xBC\xC3\x9F" "e \"quoted\" back\\slash\nnext line")},
      {"Empty", Text("")},
      {"Controls", Text(std::string(kControls, sizeof kControls - 1))},
      {"Not UTF-8", Text("Caf\xE9 \xC3")},
      {"Binary", {REG_BINARY, {0, 1, 0, 0, 0xFF, 0, 0x10, 0, 0, 0, 0x7F, 0x80, 0, 0, 0, 0}}},
      {"NoBytes", {REG_BINARY, {}}},
      {"\"odd\" = [name]\\", Dword(7)},
      {"", Text("default")},
      {"Later type", {static_cast<RegType>(7), {'a', 0, 'b', 0, 0}}},
  };
  return samples;
}

// Written by one process, every value reads back identical in another, which
// can only have it from the file.
TEST_F(RegistryTest, TypedValuesRoundTripThroughTheFile) {
  HKEY before;
  EXPECT_EQ(ENOENT, RegOpenKey(HKEY_CURRENT_USER, kSettingsKey, before));  // cached: missing

  EXPECT_EQ(0, InChild([] {
              HKEY key;
              CHILD_CHECK(RegCreateKey(HKEY_CURRENT_USER, kSettingsKey, key) == 0);
              for (const Sample& s : Samples()) CHILD_CHECK(RegSetValue(key, s.name, s.value) == 0);
              return 0;
            }));

  HKEY key;
  ASSERT_EQ(0, RegOpenKey(HKEY_CURRENT_USER, kSettingsKey, key));
  for (const Sample& s : Samples()) {
    SCOPED_TRACE(s.name);
    RegValue read;
    ASSERT_EQ(0, RegQueryValue(key, s.name, read));
    EXPECT_EQ(s.value.type, read.type);
    EXPECT_EQ(s.value.data, read.data);
  }
  DWORD d = 1;
  EXPECT_EQ(RegRead::Ok, RegGetDword(key, "Max", d));
  EXPECT_EQ(0xFFFFFFFFu, d);
  std::string text;
  EXPECT_EQ(RegRead::Ok, RegGetString(key, "Text", text));
  EXPECT_EQ("Gr\xC3\xBC\xC3\x9F" "e \"quoted\" back\\slash\nnext line", text);
  std::vector<std::uint8_t> bytes;
  EXPECT_EQ(RegRead::Ok, RegGetBinary(key, "Binary", bytes));
  EXPECT_EQ(16u, bytes.size());

  // The file is text in the style of a .reg export, one line per value.
  const std::string file = ReadWholeFile(UserHive());
  EXPECT_EQ(0u, file.find("Quorvel Settings Store Version 1\n"));
  for (const char* line : {"[Software]\n", "[Software\\Quorvel\\ZOLM\\Settings]\n",
                           "\n\"Zero\"=dword:00000000\n", "\n\"Max\"=dword:ffffffff\n",
                           "\n\"Text\"=\"Gr\xC3\xBC\xC3\x9F" "e \\\"quoted\\\" back\\\\slash\\nnext line\"\n",
                           "\n\"Binary\"=hex:00,01,00,00,ff,00,10,00,00,00,7f,80,00,00,00,00\n",
                           "\n\"NoBytes\"=hex:\n", "\n@=\"default\"\n", "\n\"Later type\"=hex(7):61,00,62,00,00\n"})
    EXPECT_NE(std::string::npos, file.find(line)) << line;
  EXPECT_TRUE(diagnostics_.empty());
}

// Names match without regard to case; the first spelling stays in the file.
TEST_F(RegistryTest, NamesIgnoreCaseAndKeepTheirFirstSpelling) {
  ASSERT_EQ(0, RegSetDword(Create(HKEY_CURRENT_USER, "SOFTWARE\\Quorvel\\ZOLM"), "Version", 841));
  HKEY key;
  ASSERT_EQ(0, RegOpenKey(HKEY_CURRENT_USER, "Software\\quorvel\\zolm", key));
  EXPECT_EQ("SOFTWARE\\Quorvel\\ZOLM", key.Path());
  DWORD d = 0;
  EXPECT_EQ(RegRead::Ok, RegGetDword(key, "VERSION", d));
  EXPECT_EQ(841u, d);
  ASSERT_EQ(0, RegSetDword(Create(HKEY_CURRENT_USER, "software\\QUORVEL\\zolm"), "VERSION", 842));
  const std::string file = ReadWholeFile(UserHive());
  EXPECT_NE(std::string::npos, file.find("[SOFTWARE\\Quorvel\\ZOLM]\n\"Version\"=dword:0000034a\n"));
  EXPECT_EQ(std::string::npos, file.find("VERSION"));
  EXPECT_EQ(std::string::npos, file.find("zolm"));

  // The default value of a key is the value named "".
  const HKEY settings = Create(HKEY_CURRENT_USER, "Software\\Quorvel\\Settings\\{F195646F-8814-41DF-82D5-867EA6F72869}");
  ASSERT_EQ(0, RegSetDword(settings, "", 0));
  d = 5;
  EXPECT_EQ(RegRead::Ok, RegGetDword(settings, "", d));
  EXPECT_EQ(0u, d);
  EXPECT_EQ((std::vector<std::string>{""}), ValueNames(settings));

  // A name the file could not hold is refused.
  HKEY bad;
  EXPECT_EQ(EINVAL, RegCreateKey(HKEY_CURRENT_USER, "Software\\Line\nBreak", bad));
  EXPECT_FALSE(bad);

  // A handle may receive the key it was opened from.
  HKEY chain = Create(HKEY_CURRENT_USER, "Software");
  ASSERT_EQ(0, RegCreateKey(chain, "quorvel\\New", chain));
  EXPECT_EQ("SOFTWARE\\Quorvel\\New", chain.Path());
  ASSERT_EQ(0, RegOpenKey(chain, "", chain, true));
  EXPECT_EQ("SOFTWARE\\Quorvel\\New", chain.Path());
}

// Reads create nothing, and neither do writes that cannot succeed; a value of
// another type reads as "wrong type", not as "missing".
TEST_F(RegistryTest, ReadsCreateNothingAndTellWrongTypeFromMissing) {
  HKEY key(RegRoot::CurrentUser, "stale", true);
  std::string name;
  RegValue value;
  DWORD d;
  EXPECT_EQ(ENOENT, RegOpenKey(HKEY_CURRENT_USER, "Software\\Quorvel\\ZOLM", key));
  EXPECT_FALSE(key);
  EXPECT_EQ(ENOENT, RegOpenKey(HKEY_LOCAL_MACHINE, "Software", key, true));
  EXPECT_EQ(ERROR_NO_MORE_ITEMS, RegEnumKey(HKEY_CURRENT_USER, 0, name));
  EXPECT_EQ(ENOENT, RegQueryValue(HKEY_LOCAL_MACHINE, "x", value));
  EXPECT_EQ(RegRead::Missing, RegGetDword(HKEY_CURRENT_USER, "x", d));
  const HKEY gone(RegRoot::CurrentUser, "Software\\Gone", true);
  EXPECT_EQ(ENOENT, RegSetDword(gone, "x", 1));
  EXPECT_EQ(ENOENT, RegDeleteValue(HKEY_CURRENT_USER, "x"));
  EXPECT_EQ(ENOENT, RegDeleteTree(HKEY_CURRENT_USER, "Software"));
  EXPECT_EQ(ENOENT, RegCreateKey(gone, "Sub", key));
  EXPECT_FALSE(Exists(UserFolder()));
  EXPECT_FALSE(Exists(home().MachineHive()));

  const HKEY zolm = Create(HKEY_CURRENT_USER, "Software\\Quorvel\\ZOLM");
  ASSERT_EQ(0, RegSetString(zolm, "Version", "841"));
  EXPECT_EQ(RegRead::WrongType, RegGetDword(zolm, "Version", d));
  EXPECT_EQ(RegRead::Missing, RegGetDword(zolm, "Other", d));
  std::vector<std::uint8_t> bytes;
  EXPECT_EQ(RegRead::WrongType, RegGetBinary(zolm, "Version", bytes));
  ASSERT_EQ(0, RegSetDword(zolm, "Number", 3));
  std::string text;
  EXPECT_EQ(RegRead::WrongType, RegGetString(zolm, "Number", text));
  EXPECT_EQ(ENOENT, RegQueryValue(zolm, "Other", value));

  // A key opened for reading refuses writes.
  HKEY readOnly;
  ASSERT_EQ(0, RegOpenKey(HKEY_CURRENT_USER, "Software\\Quorvel\\ZOLM", readOnly));
  EXPECT_EQ(EACCES, RegSetDword(readOnly, "Version", 1));
  EXPECT_EQ(EACCES, RegDeleteValue(readOnly, "Version"));
}

// Subkeys and values enumerate sorted without regard to case.
TEST_F(RegistryTest, EnumeratesInCaseInsensitiveOrder) {
  const HKEY parent = Create(HKEY_CURRENT_USER, "Software\\Order");
  for (const char* name : {"0010", "0002", "abd", "Abc"}) {
    Create(parent, name);
    ASSERT_EQ(0, RegSetDword(parent, name, 1));
  }
  const std::vector<std::string> sorted = {"0002", "0010", "Abc", "abd"};
  EXPECT_EQ(sorted, Subkeys(parent));
  EXPECT_EQ(sorted, ValueNames(parent));
  std::string name;
  RegType type = REG_NONE;
  EXPECT_EQ(0, RegEnumValue(parent, 3, name, &type));
  EXPECT_EQ(REG_DWORD, type);
  EXPECT_EQ(ERROR_NO_MORE_ITEMS, RegEnumKey(parent, 4, name));
  EXPECT_EQ(ERROR_NO_MORE_ITEMS, RegEnumValue(parent, 4, name));
  EXPECT_EQ(ERROR_NO_MORE_ITEMS, RegEnumKey(Create(parent, "Abc"), 0, name));
}

// A deleted tree takes every subkey and value along, and stays deleted even
// for a handle that was open on it.
TEST_F(RegistryTest, DeleteTreeRemovesEverythingBelowAndStaysDeleted) {
  const HKEY zolm = Create(HKEY_CURRENT_USER, "Software\\Quorvel\\ZOLM");
  const HKEY deep = Create(zolm, "Sync\\Deep");
  ASSERT_EQ(0, RegSetDword(zolm, "Version", 841));
  ASSERT_EQ(0, RegSetString(deep, "Name", "x"));
  ASSERT_EQ(0, RegSetDword(Create(HKEY_CURRENT_USER, "Software\\Quorvel\\Settings"), "Keep", 1));

  ASSERT_EQ(0, RegDeleteTree(HKEY_CURRENT_USER, "Software\\Quorvel\\ZOLM"));
  HKEY key;
  EXPECT_EQ(ENOENT, RegOpenKey(HKEY_CURRENT_USER, "Software\\Quorvel\\ZOLM", key));
  EXPECT_EQ((std::vector<std::string>{"Settings"}), Subkeys(Create(HKEY_CURRENT_USER, "Software\\Quorvel")));
  EXPECT_EQ(ENOENT, RegDeleteTree(HKEY_CURRENT_USER, "Software\\Quorvel\\ZOLM"));
  const HKEY settings = Create(HKEY_CURRENT_USER, "Software\\Quorvel\\Settings");
  EXPECT_EQ(ENOENT, RegDeleteValue(settings, "Missing"));
  ASSERT_EQ(0, RegDeleteValue(settings, "KEEP"));
  EXPECT_EQ(ENOENT, RegDeleteValue(settings, "Keep"));

  // Handles left open on the deleted keys find nothing and bring nothing back.
  DWORD d;
  std::string name;
  EXPECT_EQ(RegRead::Missing, RegGetDword(zolm, "Version", d));
  EXPECT_EQ(ENOENT, RegEnumKey(zolm, 0, name));
  EXPECT_EQ(ENOENT, RegEnumValue(deep, 0, name));
  EXPECT_EQ(ENOENT, RegSetDword(zolm, "Version", 841));
  EXPECT_EQ(ENOENT, RegSetString(deep, "Name", "y"));
  EXPECT_EQ(ENOENT, RegCreateKey(zolm, "Sync", key));
  EXPECT_EQ(ENOENT, RegDeleteValue(deep, "Name"));
  EXPECT_EQ(ENOENT, RegOpenKey(HKEY_CURRENT_USER, "Software\\Quorvel\\ZOLM", key));
  EXPECT_EQ(std::string::npos, ReadWholeFile(UserHive()).find("ZOLM"));

  // An empty subkey empties the key itself but keeps it.
  ASSERT_EQ(0, RegSetDword(Create(settings, "Sub"), "x", 1));
  ASSERT_EQ(0, RegSetDword(settings, "y", 1));
  ASSERT_EQ(0, RegDeleteTree(settings, ""));
  EXPECT_EQ(0, RegOpenKey(HKEY_CURRENT_USER, "Software\\Quorvel\\Settings", key));
  EXPECT_TRUE(Subkeys(settings).empty());
  EXPECT_TRUE(ValueNames(settings).empty());
}

// A hive left holding nothing goes with its lock file; one holding a key,
// or lines the store could not read, stays as it is; a missing one is no
// failure. The next write makes the file and its lock anew.
TEST_F(RegistryTest, AnEmptyHiveIsRemovedWithItsLockAndAnyOtherStays) {
  const std::string unreadable = "Quorvel Settings Store Version 1\nthis is not a line\n";
  EXPECT_EQ(0, RegRemoveHiveIfEmpty(RegRoot::CurrentUser)) << "missing";
  EXPECT_FALSE(Exists(UserFolder()));

  const HKEY zolm = Create(HKEY_CURRENT_USER, "Software\\Quorvel\\ZOLM");
  ASSERT_EQ(0, RegSetDword(zolm, "Version", 841));
  const std::string holding = ReadWholeFile(UserHive());
  EXPECT_EQ(ENOTEMPTY, RegRemoveHiveIfEmpty(RegRoot::CurrentUser));
  EXPECT_EQ(holding, ReadWholeFile(UserHive()));

  ASSERT_EQ(0, RegDeleteTree(HKEY_CURRENT_USER, "Software"));
  ASSERT_TRUE(Exists(UserHive()));
  ASSERT_TRUE(Exists(UserHive() + ".lock"));
  EXPECT_EQ(0, RegRemoveHiveIfEmpty(RegRoot::CurrentUser));
  EXPECT_FALSE(Exists(UserHive()));
  EXPECT_FALSE(Exists(UserHive() + ".lock"));
  HKEY key;
  EXPECT_EQ(ENOENT, RegOpenKey(HKEY_CURRENT_USER, "Software\\Quorvel\\ZOLM", key));

  ASSERT_EQ(0, RegSetDword(Create(HKEY_CURRENT_USER, "Software\\Quorvel\\ZOLM"), "Version", 842));
  EXPECT_NE(std::string::npos, ReadWholeFile(UserHive()).find("\"Version\"=dword:0000034a"));
  EXPECT_TRUE(Exists(UserHive() + ".lock"));

  WriteFile(UserHive(), unreadable);
  EXPECT_EQ(ENOTEMPTY, RegRemoveHiveIfEmpty(RegRoot::CurrentUser));
  EXPECT_EQ(unreadable, ReadWholeFile(UserHive()));
}

// Four processes writing at once: every write locks, re-reads and replaces,
// so none loses another's values.
TEST_F(RegistryTest, ConcurrentProcessesLoseNoWrite) {
  int gate[2];
  ASSERT_EQ(0, ::pipe(gate));
  std::vector<pid_t> children;
  for (int p = 0; p < 4; ++p) {
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::close(gate[1]);
      char c;
      (void)!::read(gate[0], &c, 1);  // all start when the gate closes
      HKEY key;
      int rc = RegCreateKey(HKEY_CURRENT_USER, "Software\\Quorvel\\Load", key);
      for (int i = 0; i < 200 && rc == 0; ++i)
        rc = RegSetDword(key, Numbered(("P" + std::to_string(p) + "_").c_str(), i), DWORD(p * 1000 + i));
      ::_exit(rc);
    }
    ASSERT_GT(pid, 0);
    children.push_back(pid);
  }
  ::close(gate[0]);
  ::close(gate[1]);
  for (pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(pid, ::waitpid(pid, &status, 0));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  }

  HKEY key;
  ASSERT_EQ(0, RegOpenKey(HKEY_CURRENT_USER, "Software\\Quorvel\\Load", key));
  EXPECT_EQ(800u, ValueNames(key).size());
  for (int p = 0; p < 4; ++p)
    for (int i = 0; i < 200; ++i) {
      DWORD d = 0;
      ASSERT_EQ(RegRead::Ok, RegGetDword(key, Numbered(("P" + std::to_string(p) + "_").c_str(), i), d));
      EXPECT_EQ(DWORD(p * 1000 + i), d);
    }
  EXPECT_TRUE(diagnostics_.empty());
}

// A writer killed at any moment leaves a whole hive holding a prefix of its
// writes, and its lock dies with it.
TEST_F(RegistryTest, KilledWriterLeavesAWholeHiveWithAPrefixOfItsWrites) {
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    HKEY key;
    if (RegCreateKey(HKEY_CURRENT_USER, "Software\\Quorvel\\Kill", key) != 0) ::_exit(1);
    for (int i = 0;; ++i)
      if (RegSetDword(key, Numbered("V", i), DWORD(i)) != 0) ::_exit(2);
  }
  ASSERT_GT(pid, 0);
  // Wait (boundedly) until the writer is well into its loop.
  HKEY key;
  DWORD d;
  for (int tries = 0; tries < 60000; ++tries) {
    if (RegOpenKey(HKEY_CURRENT_USER, "Software\\Quorvel\\Kill", key) == 0 &&
        RegGetDword(key, Numbered("V", 40), d) == RegRead::Ok)
      break;
    ::usleep(500);
  }
  ::kill(pid, SIGKILL);
  int status = 0;
  ASSERT_EQ(pid, ::waitpid(pid, &status, 0));
  ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself: " << status;

  ASSERT_EQ(0, RegOpenKey(HKEY_CURRENT_USER, "Software\\Quorvel\\Kill", key, true));
  const std::vector<std::string> names = ValueNames(key);
  ASSERT_GE(names.size(), 41u);
  for (std::size_t i = 0; i < names.size(); ++i) {
    ASSERT_EQ(Numbered("V", int(i)), names[i]);
    ASSERT_EQ(RegRead::Ok, RegGetDword(key, names[i], d));
    EXPECT_EQ(i, d);
  }
  EXPECT_TRUE(diagnostics_.empty());
  EXPECT_EQ(0, RegSetDword(key, "After", 1));
}

// A replace that cannot be made returns the errno, and the old hive, the
// store's view of it and every later write stay whole.
TEST_F(RegistryTest, FailedReplaceReturnsTheErrorAndKeepsTheOldHive) {
  const std::string hive = UserHive(), folder = UserFolder();
  const int code = RunUnprivileged(home().Root(), [&] {
    HKEY key;
    DWORD d = 0;
    CHILD_CHECK(RegCreateKey(HKEY_CURRENT_USER, "Software\\Quorvel\\ZOLM", key) == 0);
    CHILD_CHECK(RegSetDword(key, "Kept", 1) == 0);
    const std::string before = ReadWholeFile(hive);
    CHILD_CHECK(::chmod(folder.c_str(), 0555) == 0);

    CHILD_CHECK(RegSetDword(key, "Lost", 2) == EACCES);
    CHILD_CHECK(ReadWholeFile(hive) == before);
    CHILD_CHECK(RegGetDword(key, "Lost", d) == RegRead::Missing);
    {
      CRegWriteBatch batch;
      CHILD_CHECK(RegSetDword(key, "InBatch", 3) == 0);
      CHILD_CHECK(batch.End() == EACCES);
    }
    CHILD_CHECK(RegGetDword(key, "InBatch", d) == RegRead::Missing);
    CHILD_CHECK(ReadWholeFile(hive) == before);

    CHILD_CHECK(::chmod(folder.c_str(), 0700) == 0);
    CHILD_CHECK(RegSetDword(key, "Later", 4) == 0);
    CHILD_CHECK(RegGetDword(key, "Kept", d) == RegRead::Ok && d == 1);
    return 0;
  });
  if (code == 77) GTEST_SKIP() << "cannot drop root's privilege here";
  EXPECT_EQ(0, code);
  HKEY key;
  DWORD d = 0;
  ASSERT_EQ(0, RegOpenKey(HKEY_CURRENT_USER, "Software\\Quorvel\\ZOLM", key));
  EXPECT_EQ(RegRead::Ok, RegGetDword(key, "Later", d));
  EXPECT_EQ(RegRead::Missing, RegGetDword(key, "Lost", d));
}

// Each hive is where the environment says, read again on every call; the
// user hive and the folders made for it belong to the user alone.
TEST_F(RegistryTest, HivesLieWhereTheEnvironmentSaysAndTheUserHiveIsPrivate) {
  EXPECT_EQ(home().UserHive(), RegHivePath(RegRoot::CurrentUser));
  EXPECT_EQ(home().MachineHive(), RegHivePath(RegRoot::LocalMachine));
  ::unsetenv("ZOLM_MACHINE_HIVE");
  EXPECT_EQ("/etc/xdg/Quorvel/machine.reg", RegHivePath(RegRoot::LocalMachine));
  ::setenv("ZOLM_MACHINE_HIVE", home().MachineHive().c_str(), 1);

  const mode_t oldMask = ::umask(0);  // the modes must not depend on the umask
  const HKEY zolm = Create(HKEY_CURRENT_USER, "Software\\Quorvel\\ZOLM");
  ASSERT_EQ(0, RegSetDword(zolm, "Version", 841));
  ASSERT_EQ(0, RegSetString(Create(HKEY_LOCAL_MACHINE, "SOFTWARE\\Quorvel\\ZOLM"), "InstallDir", "/opt/zolm/"));
  ::umask(oldMask);
  EXPECT_EQ(0600u, ModeOf(UserHive()));
  EXPECT_EQ(0700u, ModeOf(UserFolder()));
  EXPECT_EQ(0700u, ModeOf(home().ConfigHome()));
  EXPECT_EQ(0644u, ModeOf(home().MachineHive()));
  EXPECT_EQ(std::string::npos, ReadWholeFile(UserHive()).find("InstallDir"));

  // An empty or relative XDG_CONFIG_HOME means ~/.config; a new value is seen at once.
  for (const char* value : {"", "relative/config"}) {
    ::setenv("XDG_CONFIG_HOME", value, 1);
    EXPECT_EQ(home().UserHive(), RegHivePath(RegRoot::CurrentUser));
  }
  const std::string other = home().Root() + "/other";
  ::setenv("XDG_CONFIG_HOME", other.c_str(), 1);
  EXPECT_EQ(other + "/Quorvel/user.reg", RegHivePath(RegRoot::CurrentUser));
  HKEY key;
  EXPECT_EQ(ENOENT, RegOpenKey(HKEY_CURRENT_USER, "Software\\Quorvel\\ZOLM", key));
  ::setenv("XDG_CONFIG_HOME", home().ConfigHome().c_str(), 1);
  DWORD d = 0;
  EXPECT_EQ(RegRead::Ok, RegGetDword(zolm, "Version", d));
}

// A machine hive that cannot be written answers EACCES to every write and to
// opening for writing, still reads, and the user hive is never touched.
TEST_F(RegistryTest, UnwritableMachineHiveGivesEaccesAndSparesTheUserHive) {
  const char* const kApp = "SOFTWARE\\Quorvel\\ZOLM";
  ASSERT_EQ(0, RegSetString(Create(HKEY_LOCAL_MACHINE, kApp), "InstallDir", "/opt/zolm/"));
  const std::string machineFolder = home().Root() + "/machine";
  const std::string machineText = ReadWholeFile(home().MachineHive());

  // `stored`: the hive holds the application key written above.
  const auto checks = [&](bool stored) -> int {
    HKEY key;
    std::string text;
    CHILD_CHECK(RegOpenKey(HKEY_LOCAL_MACHINE, stored ? kApp : "", key, true) == EACCES && !key);
    CHILD_CHECK(RegCreateKey(HKEY_LOCAL_MACHINE, kApp, key) == EACCES);
    CHILD_CHECK(RegCreateKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\New", key) == EACCES);
    const HKEY writable(RegRoot::LocalMachine, kApp, true);
    CHILD_CHECK(RegSetDword(writable, "x", 1) == EACCES);
    CHILD_CHECK(RegDeleteValue(writable, "InstallDir") == EACCES);
    CHILD_CHECK(RegDeleteTree(HKEY_LOCAL_MACHINE, "SOFTWARE") == EACCES);
    {
      CRegWriteBatch batch(RegRoot::LocalMachine);
      CHILD_CHECK(RegSetDword(writable, "y", 1) == EACCES);
      CHILD_CHECK(batch.End() == EACCES);
    }
    if (stored) {
      CHILD_CHECK(RegOpenKey(HKEY_LOCAL_MACHINE, kApp, key) == 0);
      CHILD_CHECK(RegGetString(key, "InstallDir", text) == RegRead::Ok && text == "/opt/zolm/");
    }
    return 0;
  };

  // Its folder is read-only (in a child, where permissions hold even for root).
  const int code = RunUnprivileged(home().Root(), [&] {
    CHILD_CHECK(::chmod(machineFolder.c_str(), 0555) == 0);
    return checks(true);
  });
  if (code == 77) GTEST_SKIP() << "cannot drop root's privilege here";
  EXPECT_EQ(0, code);
  EXPECT_EQ(machineText, ReadWholeFile(home().MachineHive()));

  // Its folder cannot exist: a part of the path is a file. Holds for root too.
  const std::string blocked = home().Root() + "/file";
  WriteFile(blocked, "not a folder");
  ::setenv("ZOLM_MACHINE_HIVE", (blocked + "/machine.reg").c_str(), 1);
  EXPECT_EQ(0, checks(false)) << "see the failed check printed above";

  EXPECT_FALSE(Exists(UserFolder()));
}

// A hand-damaged line is skipped and reported; the rest still reads; the
// damaged file is kept aside before the next write replaces it.
TEST_F(RegistryTest, DamagedLinesAreSkippedReportedAndKeptAside) {
  const std::string damaged =
      "Quorvel Settings Store Version 1\n"
      "\n"
      "[Software\\Quorvel\\ZOLM]\n"
      "\"Version\"=dword:00000349\n"
      "\"Broken\"=dword:zz\n"                 // 5
      "\"Path\"=\"/home/secret\"\r\n"
      "this is not a line\n"                  // 7
      "\"Open\"=\"no end\n"                   // 8
      "[Software\\Bad\n"                      // 9
      "\"Orphan\"=dword:00000001\n"           // 10
      "[Software\\Quorvel\\Other]\n"
      "\"Bin\"=hex:00,0\n"                    // 12
      "\"Ok\"=hex:01,02\n";
  ASSERT_EQ(0, ::mkdir(home().ConfigHome().c_str(), 0700));
  ASSERT_EQ(0, ::mkdir(UserFolder().c_str(), 0700));
  WriteFile(UserHive(), damaged);

  HKEY zolm, other;
  ASSERT_EQ(0, RegOpenKey(HKEY_CURRENT_USER, "Software\\Quorvel\\ZOLM", zolm, true));
  ASSERT_EQ(0, RegOpenKey(HKEY_CURRENT_USER, "Software\\Quorvel\\Other", other));
  EXPECT_EQ((std::vector<std::string>{"Path", "Version"}), ValueNames(zolm));
  EXPECT_EQ((std::vector<std::string>{"Ok"}), ValueNames(other));
  std::string text;
  EXPECT_EQ(RegRead::Ok, RegGetString(zolm, "Path", text));
  EXPECT_EQ("/home/secret", text);
  EXPECT_EQ(ENOENT, RegOpenKey(HKEY_CURRENT_USER, "Software\\Bad", other));

  ASSERT_EQ(6u, diagnostics_.size());
  const char* const lines[] = {"line 5:", "line 7:", "line 8:", "line 9:", "line 10:", "line 12:"};
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_NE(std::string::npos, diagnostics_[i].find(lines[i])) << diagnostics_[i];
    EXPECT_NE(std::string::npos, diagnostics_[i].find(UserHive())) << diagnostics_[i];
    EXPECT_EQ(std::string::npos, diagnostics_[i].find("secret")) << diagnostics_[i];
  }
  EXPECT_FALSE(Exists(UserHive() + ".corrupt"));  // reads create nothing

  ASSERT_EQ(0, RegSetDword(zolm, "Version", 842));
  EXPECT_EQ(damaged, ReadWholeFile(UserHive() + ".corrupt"));
  EXPECT_EQ(7u, diagnostics_.size());
  regstore::KeyNode tree;
  std::vector<std::string> problems;
  regstore::ParseHive(ReadWholeFile(UserHive()), tree, problems);
  EXPECT_TRUE(problems.empty());
  const auto stored = [&](const char* key, const char* value) {
    const regstore::KeyNode* node = regstore::FindKey(tree, {"Software", "Quorvel", key});
    return node && node->FindValue(value);
  };
  EXPECT_TRUE(stored("Other", "Ok"));
  EXPECT_TRUE(stored("ZOLM", "Path"));

  // The next write has a sound hive to replace: nothing more is kept aside.
  ASSERT_EQ(0, RegSetDword(zolm, "Version", 843));
  EXPECT_FALSE(Exists(UserHive() + ".corrupt.1"));
  EXPECT_EQ(7u, diagnostics_.size());
}

// Seventy writes in a batch leave the file alone until End(), then replace
// it once; another process neither sees them early nor slips a write between.
TEST_F(RegistryTest, BatchIsOneReplaceInvisibleToOtherProcessesUntilEnd) {
  const char* const kProfile = "Software\\Quorvel\\ZOLM\\Profile";
  const HKEY key = Create(HKEY_CURRENT_USER, kProfile);
  ASSERT_EQ(0, RegSetDword(key, "Before", 1));

  // The other process: 'c' counts the batch's values it sees, 'w' writes one.
  int ask[2], answer[2];
  ASSERT_EQ(0, ::pipe(ask));
  ASSERT_EQ(0, ::pipe(answer));
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(ask[1]);
    ::close(answer[0]);
    for (char cmd; ::read(ask[0], &cmd, 1) == 1;) {
      HKEY k;
      char reply = 0;
      if (cmd == 'c' && RegOpenKey(HKEY_CURRENT_USER, kProfile, k) == 0) {
        DWORD d;
        for (int i = 0; i < 70; ++i) reply += RegGetDword(k, Numbered("B", i), d) == RegRead::Ok;
      }
      if (cmd == 'w') reply = RegCreateKey(HKEY_CURRENT_USER, kProfile, k) == 0 && RegSetDword(k, "Other", 9) == 0;
      if (::write(answer[1], &reply, 1) != 1) break;
    }
    ::_exit(0);
  }
  ASSERT_GT(pid, 0);
  const auto request = [&](char cmd) {
    (void)!::write(ask[1], &cmd, 1);
  };
  const auto reply = [&] {
    char r = -1;
    (void)!::read(answer[0], &r, 1);
    return int(r);
  };

  struct stat before, during;
  ASSERT_EQ(0, ::stat(UserHive().c_str(), &before));
  {
    CRegWriteBatch batch;
    for (int i = 0; i < 70; ++i) ASSERT_EQ(0, RegSetDword(key, Numbered("B", i), DWORD(i)));
    DWORD d = 0;
    EXPECT_EQ(RegRead::Ok, RegGetDword(key, Numbered("B", 69), d));  // this thread sees them
    ASSERT_EQ(0, ::stat(UserHive().c_str(), &during));
    EXPECT_EQ(before.st_ino, during.st_ino);
    EXPECT_EQ(before.st_size, during.st_size);
    EXPECT_EQ(before.st_mtim.tv_nsec, during.st_mtim.tv_nsec);
    request('c');
    EXPECT_EQ(0, reply());
    request('w');  // waits for the batch's lock
    EXPECT_EQ(0, batch.End());
  }
  EXPECT_EQ(1, reply());
  request('c');
  EXPECT_EQ(70, reply());
  ::close(ask[1]);
  ASSERT_EQ(pid, ::waitpid(pid, nullptr, 0));
  ::close(ask[0]);
  ::close(answer[0]);
  ::close(answer[1]);

  EXPECT_EQ(72u, ValueNames(key).size());  // Before, B00000..B00069, Other
}

// A batch that deletes a list and writes it again (how saved lists are
// stored) replaces the file only when the list changed: the same list leaves
// the file, its inode and its time, as they were.
TEST_F(RegistryTest, BatchThatRewritesTheSameValuesLeavesTheFileAlone) {
  const char* const kProfile = "Software\\Quorvel\\ZOLM\\Profile";
  struct Case {
    const char* title;  // the second entry's title as the batch writes it again
    bool replaced;
  };
  for (const Case& c : {Case{"Weight", false}, Case{"Weight by week", true}}) {
    SCOPED_TRACE(c.title);
    const HKEY profile = Create(HKEY_CURRENT_USER, kProfile);
    const auto writeList = [&](const char* second) {
      RegDeleteTree(profile, "Reports");
      const char* const titles[] = {"Energy", second};
      for (int i = 0; i < 2; ++i) {
        const HKEY entry = Create(profile, std::string("Reports\\") + Numbered("", i));
        ASSERT_EQ(0, RegSetDword(entry, "Type", DWORD(i + 7)));
        ASSERT_EQ(0, RegSetString(entry, "Title", titles[i]));
      }
    };
    {
      CRegWriteBatch batch;
      writeList("Weight");
      ASSERT_EQ(0, batch.End());
    }
    struct stat before, after;
    ASSERT_EQ(0, ::stat(UserHive().c_str(), &before));
    const std::string textBefore = ReadWholeFile(UserHive());
    {
      CRegWriteBatch batch;
      writeList(c.title);
      ASSERT_EQ(0, batch.End());
    }
    ASSERT_EQ(0, ::stat(UserHive().c_str(), &after));
    EXPECT_EQ(c.replaced, before.st_ino != after.st_ino);
    EXPECT_EQ(c.replaced, ReadWholeFile(UserHive()) != textBefore);
    HKEY second;
    ASSERT_EQ(0, RegOpenKey(profile, "Reports\\00001", second));
    std::string title;
    EXPECT_EQ(RegRead::Ok, RegGetString(second, "Title", title));
    EXPECT_EQ(c.title, title);
    ASSERT_EQ(0, RegDeleteTree(HKEY_CURRENT_USER, kProfile));
  }
}

// Threads share the store: no thread's write is lost, and a batch of one
// thread is seen by the others whole or not at all (its first value seen
// means its last one is there too).
TEST_F(RegistryTest, ThreadsLoseNoWriteAndSeeABatchWhole) {
  const HKEY key = Create(HKEY_CURRENT_USER, "Software\\Threads");
  std::atomic<bool> partial{false};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&, t] {
      const std::string prefix = "T" + std::to_string(t) + "_";
      if (t == 0) {
        CRegWriteBatch batch;
        for (int i = 0; i < 50; ++i) RegSetDword(key, Numbered(prefix.c_str(), i), DWORD(i));
        batch.End();
        return;
      }
      for (int i = 0; i < 50; ++i) {
        RegSetDword(key, Numbered(prefix.c_str(), i), DWORD(i));
        DWORD d;
        if (RegGetDword(key, Numbered("T0_", 0), d) == RegRead::Ok &&
            RegGetDword(key, Numbered("T0_", 49), d) != RegRead::Ok)
          partial = true;
      }
    });
  for (auto& t : threads) t.join();
  EXPECT_FALSE(partial);
  EXPECT_EQ(200u, ValueNames(key).size());
}

// The text form keeps every byte of names and values, and tells damage apart.
TEST(RegistryHiveText, FormatAndParseKeepEveryByte) {
  std::mt19937 random(12345);
  const auto bytes = [&](std::size_t n, bool keyName) {
    std::string s;
    while (s.size() < n) {
      const char c = static_cast<char>(random() % 256);
      if (keyName && (c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F)) continue;
      s += c;
    }
    return s;
  };
  regstore::KeyNode tree;
  for (int k = 0; k < 20; ++k) {
    regstore::KeyNode& key = tree.EnsureSubkey(bytes(1 + random() % 12, true)).EnsureSubkey("[x]");
    for (int v = 0; v < 10; ++v) {
      RegValue value;
      value.type = static_cast<RegType>(random() % 6);
      const std::string data = bytes(random() % 40, false);
      value.data.assign(data.begin(), data.end());
      if (value.type == REG_DWORD) value.data.resize(4);
      key.SetValue(bytes(random() % 10, false), value);
    }
  }
  const std::string text = regstore::FormatHive(tree);
  regstore::KeyNode back;
  std::vector<std::string> problems;
  regstore::ParseHive(text, back, problems);
  EXPECT_EQ(std::vector<std::string>{}, problems);
  EXPECT_EQ(text, regstore::FormatHive(back));
  for (const auto& [folded, sub] : tree.Subkeys()) {
    const regstore::KeyNode* other = back.FindSubkey(sub->Name())->FindSubkey("[X]");
    ASSERT_NE(nullptr, other);
    for (const auto& [f, v] : sub->FindSubkey("[x]")->Values()) {
      const regstore::NamedValue* w = other->FindValue(v.name);
      ASSERT_NE(nullptr, w);
      EXPECT_EQ(v.name, w->name);
      EXPECT_EQ(v.value.type, w->value.type);
      EXPECT_EQ(v.value.data, w->value.data);
    }
  }

  const struct {
    const char* text;
    std::size_t problems;
  } cases[] = {
      {"", 0},
      {"\xEF\xBB\xBFQuorvel Settings Store Version 1\r\n; a comment\r\n[A]\r\n\"v\"=dword:1\r\n", 0},
      {"[A]\n\"v\"=dword:1\n", 1},  // no format line
      {"Quorvel Settings Store Version 1\n\"v\"=dword:1\n", 1},
      {"Quorvel Settings Store Version 1\n[A]\n\"v\"=dword:123456789\n", 1},
      {"Quorvel Settings Store Version 1\n[A]\n\"v\"=\"bad \\q escape\"\n", 1},
      {"Quorvel Settings Store Version 1\n[A]\n\"v\"=\"x\" trailing\n", 1},
      {"Quorvel Settings Store Version 1\n[A]\n\"v\"=hex:0g\n", 1},
      {"Quorvel Settings Store Version 1\n[A]\n\"v\"=hex(zz):00\n", 1},
      {"Quorvel Settings Store Version 1\n[A]\n\"v\"=-\n", 1},
      {"Quorvel Settings Store Version 1\n[A]\n\"v\"\n", 1},
      {"Quorvel Settings Store Version 1\n[A\x01]\n\"v\"=dword:1\n", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    regstore::KeyNode parsed;
    problems.clear();
    regstore::ParseHive(c.text, parsed, problems);
    EXPECT_EQ(c.problems, problems.size());
  }
}

}  // namespace

// Each damaged line is reported once, with what is truly wrong with it: a
// missing format line together with what became of that line, a value cut
// off as cut off.
TEST(RegistryHiveText, EachDamagedLineIsReportedOnceForWhatItIs) {
  const std::string head = "Quorvel Settings Store Version 1\n[A]\n";
  const struct {
    std::string text;
    std::vector<std::string> problems;
  } cases[] = {
      {"[A]\n\"v\"=dword:1\n", {"line 1: not the settings format line; line read"}},
      {"garbage\n[A]\n",
       {"line 1: not the settings format line (neither a key nor a value); line skipped"}},
      {"\n; note\n\"v\"=dword:1\n",
       {"line 3: not the settings format line (value outside a readable key); line skipped"}},
      {"[A\x01]\n\"v\"=dword:1\n",
       {"line 1: not the settings format line (unreadable key line (its values are skipped "
        "too)); line skipped",
        "line 2: value outside a readable key; line skipped"}},
      {head + "\"Path\"=\"/home/ann/Docu\n",
       {"line 3: text value cut off (no closing quote); line skipped"}},
      {head + "\"Path\"=\"/home/a\\\n", {"line 3: text value cut off (no closing quote); line skipped"}},
      {head + "\"Path\"=\"caf\\xc\n", {"line 3: text value cut off (no closing quote); line skipped"}},
      {head + "\"Path\"=\"\n", {"line 3: text value cut off (no closing quote); line skipped"}},
      {head + "\"Pa\n", {"line 3: value name cut off (no closing quote); line skipped"}},
      {head + "\"Path\"\n", {"line 3: value cut off after its name; line skipped"}},
      {head + "\"Path\"=\n", {"line 3: value cut off after '='; line skipped"}},
      {head + "\"Path\"=\"bad \\q escape\"\n", {"line 3: unreadable text value; line skipped"}},
      {head + "\"Path\"=\"x\\xzz\"\n", {"line 3: unreadable text value; line skipped"}},
      {head + "\"Path\"=\"x\" trailing\n", {"line 3: unreadable text value; line skipped"}},
      {head + "\"Path\"=qword:1\n", {"line 3: unknown value type; line skipped"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    regstore::KeyNode parsed;
    std::vector<std::string> problems;
    regstore::ParseHive(c.text, parsed, problems);
    EXPECT_EQ(c.problems, problems);
  }
  // The key of a first line without the format line is read, with its values.
  regstore::KeyNode parsed;
  std::vector<std::string> problems;
  regstore::ParseHive("[A]\n\"v\"=dword:7\n", parsed, problems);
  const regstore::KeyNode* key = regstore::FindKey(parsed, {"A"});
  ASSERT_NE(nullptr, key);
  EXPECT_NE(nullptr, key->FindValue("v"));
}
