/*
 * Checks the settings kept in the registry: which calls create keys and which only open them, what
 * is answered for missing or wrongly typed values, and how numbers, times and paths are stored.
 * Tests write through the settings functions and look at the hive through a separate handle, or
 * store raw values and read them through the functions. The user key already exists when a test
 * starts, so those that need it missing delete it first.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "core/system/AppSettings.h"
#include "platform/Folders.h"
#include "platform/Registry.h"
#include "tests/core/CoreTest.h"

namespace {

class AppSettingsTest : public CoreTest {
 protected:
  // An empty subkey means the application key itself; adding the separator there would leave a
  // trailing backslash in the path.
  static std::string AppPath(const std::string& subkey) {
    return subkey.empty() ? kAppKey : std::string(kAppKey) + "\\" + subkey;
  }

  // A key below the application's user key, created, through its own handle.
  static HKEY UserSubkey(const std::string& subkey) {
    HKEY key;
    EXPECT_EQ(0, RegCreateKey(HKEY_CURRENT_USER, AppPath(subkey), key));
    return key;
  }

  // What the hive holds, read through a fresh handle.
  static RegRead StoredDword(const std::string& subkey, const std::string& name, DWORD& value) {
    HKEY key;
    // A key that cannot be opened reads as Missing, so one comparison with RegRead::Ok covers both
    // the key and the value.
    if (RegOpenKey(HKEY_CURRENT_USER, AppPath(subkey), key) != 0) return RegRead::Missing;
    return RegGetDword(key, name, value);
  }

  static bool UserKeyExists() {
    HKEY key;
    return RegOpenKey(HKEY_CURRENT_USER, kAppKey, key) == 0;
  }
};

TEST_F(AppSettingsTest, NamesCreateTheUserKeyWhichOpenOnlyOpens) {
  EXPECT_EQ("Quorvel", GetAppRegistryKeyName());
  EXPECT_EQ("ZOLM", GetAppProfileName());
  EXPECT_TRUE(UserKeyExists());
  EXPECT_TRUE(OpenAppUserKey());

  // With the key gone, opening must fail without bringing it back, which the next two checks prove
  // together.
  ASSERT_EQ(0, RegDeleteTree(HKEY_CURRENT_USER, kAppKey));
  EXPECT_FALSE(OpenAppUserKey());
  EXPECT_FALSE(UserKeyExists());

  // With an empty profile name, giving the names creates no key either.
  SetAppRegistryNames("Quorvel", "");
  EXPECT_FALSE(OpenAppUserKey());
  EXPECT_FALSE(UserKeyExists());
}

TEST_F(AppSettingsTest, MachineKeyOpensOnlyWhenPresentAndWritesWhenAsked) {
  EXPECT_FALSE(OpenAppMachineKey(false));
  // Asking for write access does not create the key; that has to happen before, as below.
  EXPECT_FALSE(OpenAppMachineKey(true));

  HKEY created;
  ASSERT_EQ(0, RegCreateKey(HKEY_LOCAL_MACHINE, kAppKey, created));
  ASSERT_TRUE(OpenAppMachineKey(false));
  HKEY writable = OpenAppMachineKey(true);
  ASSERT_TRUE(writable);
  EXPECT_EQ(0, WriteRegistryString("/opt/zolm", "", writable, "InstallDir"));
  EXPECT_EQ("/opt/zolm", GetRegistryString(HKEY_LOCAL_MACHINE, kAppKey, "InstallDir"));
  // The machine's values never land in the user's hive.
  EXPECT_EQ("", GetRegistryString(HKEY_CURRENT_USER, kAppKey, "InstallDir"));
}

TEST_F(AppSettingsTest, VersionDefaultsTo256UnlessADword) {
  struct Case {
    const char* what;
    std::function<void(const HKEY&)> store;
  };
  const Case cases[] = {
      {"missing", [](const HKEY&) {}},
      {"REG_SZ", [](const HKEY& k) { RegSetString(k, "Version", "841"); }},
      {"REG_BINARY",
       [](const HKEY& k) {
         // These bytes are 841 in little-endian order, 0x0349, the same as a DWORD would hold. The
         // type alone makes the value count as missing.
         const BYTE bytes[4] = {0x49, 0x03, 0, 0};
         RegSetBinary(k, "Version", bytes, sizeof bytes);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RegDeleteTree(HKEY_CURRENT_USER, kAppKey);
    // This creates the key even for the row that stores nothing, so "missing" tests an absent
    // value. The absent key is tested after the loop.
    c.store(UserSubkey(""));
    EXPECT_EQ(256u, GetRegistryVersion());
  }
  RegDeleteTree(HKEY_CURRENT_USER, kAppKey);
  EXPECT_EQ(256u, GetRegistryVersion());
}

TEST_F(AppSettingsTest, SetRegistryVersionWrites841AsDword) {
  // Starting from the default value shows that the call overwrites an existing version.
  RegSetDword(UserSubkey(""), "Version", 256);
  EXPECT_EQ(0, SetRegistryVersion());

  DWORD stored = 0;
  ASSERT_EQ(RegRead::Ok, StoredDword("", "Version", stored));
  EXPECT_EQ(0x349u, stored);
  EXPECT_EQ(841u, GetRegistryVersion());
}

TEST_F(AppSettingsTest, WritesWithoutTheUserKeyChangeNothing) {
  ASSERT_EQ(0, RegDeleteTree(HKEY_CURRENT_USER, kAppKey));
  // The hive file is compared byte for byte, so a write that fails but still leaves a trace would
  // be noticed.
  const std::string before = ReadWholeFile(home().UserHive());

  EXPECT_NE(0, SetRegistryVersion());
  EXPECT_NE(0, SetActiveSyncId(7));
  EXPECT_NE(0, SetLastBackupTime(CTime(2026, 12, 13, 10, 0, 0)));
  EXPECT_NE(0, SetBackupPath("/srv/backup"));

  EXPECT_FALSE(UserKeyExists());
  EXPECT_EQ(before, ReadWholeFile(home().UserHive()));
}

TEST_F(AppSettingsTest, SyncValuesAreMinusOneUnlessStoredAsDword) {
  struct Value {
    const char* name;
    // Plain function pointers let one body test both settings, which follow the same rules.
    int (*get)();
    int (*set)(int);
  };
  const Value values[] = {{"ActiveSyncID", GetActiveSyncId, SetActiveSyncId},
                          {"SyncPeriod", GetSyncPeriod, SetSyncPeriod}};
  for (const Value& v : values) {
    SCOPED_TRACE(v.name);
    RegDeleteTree(HKEY_CURRENT_USER, AppPath("Sync"));
    EXPECT_EQ(-1, v.get());  // no "Sync" subkey

    // The text "7" must not be converted. The set below then replaces this string value with a
    // DWORD of the same name.
    RegSetString(UserSubkey("Sync"), v.name, "7");
    EXPECT_EQ(-1, v.get());

    EXPECT_EQ(0, v.set(7));
    EXPECT_EQ(7, v.get());
    DWORD stored = 0;
    ASSERT_EQ(RegRead::Ok, StoredDword("Sync", v.name, stored));
    EXPECT_EQ(7u, stored);

    // -1 is stored as 0xFFFFFFFF and comes back as -1, so a reader cannot tell it from a value
    // that was never stored.
    EXPECT_EQ(0, v.set(-1));
    ASSERT_EQ(RegRead::Ok, StoredDword("Sync", v.name, stored));
    EXPECT_EQ(0xFFFFFFFFu, stored);
    EXPECT_EQ(-1, v.get());
  }
}

TEST_F(AppSettingsTest, WriteRegistryDwordCreatesTheSubkey) {
  HKEY app = OpenAppUserKey();
  ASSERT_TRUE(app);
  // The subkey has two levels and neither exists yet; one call creates both.
  EXPECT_EQ(0, WriteRegistryDword(app, "Window\\Main", "cx", 640));
  DWORD stored = 0;
  ASSERT_EQ(RegRead::Ok, StoredDword("Window\\Main", "cx", stored));
  EXPECT_EQ(640u, stored);
  EXPECT_EQ(640u, ReadRegistryDword(app, "Window\\Main", "cx", 1));

  // No key to write through.
  EXPECT_NE(0, WriteRegistryDword(HKEY(), "Window", "cy", 1));
  EXPECT_NE(0, WriteRegistryString("x", "Window", HKEY(), "Name"));
}

TEST_F(AppSettingsTest, ReadRegistryDwordAnswersItsDefault) {
  HKEY app = OpenAppUserKey();
  ASSERT_TRUE(app);
  RegSetString(UserSubkey("Window"), "text", "12");
  RegSetDword(UserSubkey("Window"), "zero", 0);

  struct Case {
    const char* subkey;
    const char* name;
    DWORD expected;
  };
  const Case cases[] = {
      {"Missing", "cx", 99},   // missing key
      {"Window", "cx", 99},    // missing value
      {"Window", "text", 99},  // REG_SZ
      {"Window", "zero", 0},   // a stored 0 is not the default
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.subkey) + "\\" + c.name);
    EXPECT_EQ(c.expected, ReadRegistryDword(app, c.subkey, c.name, 99));
  }
  // Here the value exists, but without a key to read through the default is the answer again.
  EXPECT_EQ(99u, ReadRegistryDword(HKEY(), "Window", "zero", 99));
}

TEST_F(AppSettingsTest, ReadRegistryStringAnswersTheOpenResultAndTheText) {
  HKEY app = OpenAppUserKey();
  ASSERT_TRUE(app);
  HKEY section = UserSubkey("Section");
  RegSetDword(section, "number", 5);
  RegSetString(section, "empty", "");
  const std::string longText = "/home/someone/" + std::string(300, 'x') + "/Grüße";
  EXPECT_EQ(0, WriteRegistryString(longText, "Section", app, "long"));

  struct Case {
    const char* subkey;
    const char* name;
    // The result tells only whether the subkey opened. A missing value or a number still gives 0
    // with empty text; ENOENT appears for the missing subkey.
    int result;
    std::string text;
  };
  const Case cases[] = {
      {"Section", "missing", 0, ""},
      {"Section", "number", 0, ""},
      {"Section", "empty", 0, ""},
      {"Section", "long", 0, longText},  // whole, past any fixed buffer
      {"Missing", "long", ENOENT, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.subkey) + "\\" + c.name);
    // The old text must be cleared even when the read finds nothing, or a caller would mistake it
    // for the stored value.
    std::string text = "left over";
    EXPECT_EQ(c.result, ReadRegistryString(app, c.subkey, c.name, text));
    EXPECT_EQ(c.text, text);
    EXPECT_EQ(c.text, GetRegistryString(app, c.subkey, c.name));
  }
  EXPECT_EQ("", GetRegistryString(HKEY(), "Section", "long"));
}

TEST_F(AppSettingsTest, LastBackupTimeKeepsThirtyTwoUnsignedBits) {
  // Nothing stored reads as time 0.
  EXPECT_EQ(CTime(0), GetLastBackupTime());

  struct Case {
    CTime time;
    DWORD stored;
  };
  const Case cases[] = {
      {CTime(2026, 12, 13, 10, 0, 0), 1797152400u},
      {CTime(2040, 1, 1, 0, 0, 0), 2208985200u},  // above 2^31
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    EXPECT_EQ(0, SetLastBackupTime(c.time));
    DWORD stored = 0;
    ASSERT_EQ(RegRead::Ok, StoredDword("Runtime", "LastBackup", stored));
    EXPECT_EQ(c.stored, stored);
    EXPECT_EQ(c.time, GetLastBackupTime());
  }
}

TEST_F(AppSettingsTest, BackupPathFallsBackToTheDefaultFolder) {
  const std::string fallback = home().StateHome() + "/Quorvel/ZOLM/Backup";
  // The fallback is only named, not created, whether the value is missing, empty or of the wrong
  // type.
  EXPECT_EQ(fallback, GetBackupPath());  // missing
  EXPECT_FALSE(PathExists(fallback));

  RegSetString(UserSubkey("Runtime"), "BackupPath", "");
  EXPECT_EQ(fallback, GetBackupPath());

  RegSetDword(UserSubkey("Runtime"), "BackupPath", 1);
  EXPECT_EQ(fallback, GetBackupPath());
  EXPECT_FALSE(PathExists(fallback));

  // The prefix has 14 characters, so 286 more make 300, longer than the 260 of a classic Windows
  // path buffer. The path must come back whole.
  const std::string longPath = "/media/backup/" + std::string(286, 'b');
  ASSERT_EQ(300u, longPath.size());
  EXPECT_EQ(0, SetBackupPath(longPath));
  EXPECT_EQ(longPath, GetRegistryString(HKEY_CURRENT_USER, AppPath("Runtime"), "BackupPath"));
  EXPECT_EQ(longPath, GetBackupPath());
}

}  // namespace
