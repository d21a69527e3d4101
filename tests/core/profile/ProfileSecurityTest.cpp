// The profile password store: the digest, the password file, the security
// key's values, and the access check with fake dialogs.
#include "core/profile/ProfileSecurity.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/system/AppFolders.h"
#include "core/system/GlobalState.h"
#include "platform/Folders.h"
#include "platform/Registry.h"
#include "tests/core/CoreTest.h"

namespace {

// Turns the digest into a string so that it can be compared with file contents and registry data.
std::string DigestBytes(const PasswordDigest& d) { return std::string(d.begin(), d.end()); }

// Builds one record of the password file by hand: the profile id in four bytes, lowest first, then
// the sixteen bytes of the digest, 20 in all. Id 3 starts with 03 00 00 00. The layout is spelled
// out here, so a change of the stored format makes the tests fail.
std::string EntryBytes(DWORD id, const PasswordDigest& d) {
  std::string bytes;
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>(id >> (8 * i)));
  return bytes + DigestBytes(d);
}

// An empty handle is returned when the key cannot be opened; tests that depend on the key assert
// the handle first.
HKEY SecurityKey() {
  HKEY key;
  return RegOpenKey(HKEY_CURRENT_USER, GetSecurityKeyPath(), key, true) == 0 ? key : HKEY();
}

// Plays the user: each dialog is recorded in calls and takes the next scripted answer. A dialog
// beyond the script fails the test and is answered with a refusal.
class CFakeDialogs : public IProfileSecurityDialogs {
 public:
  struct Call {
    std::string dialog;
    int profileId;
    std::string message;  // log-in: the line; create: "required" or ""
  };
  bool LogIn(int profileId, const std::string& message) override {
    calls.push_back({"login", profileId, message});
    return Next();
  }
  bool CreatePassword(int profileId, bool required) override {
    calls.push_back({"create", profileId, required ? "required" : ""});
    return Next();
  }
  // Used up from the front, in the order in which dialogs appear. Answers left over mean that an
  // expected dialog never came.
  std::vector<bool> answers;
  std::vector<Call> calls;

 private:
  bool Next() {
    if (answers.empty()) {
      ADD_FAILURE() << "a dialog was not expected";
      return false;
    }
    const bool answer = answers.front();
    // Removed once given, so that a log-in followed by a new password can get two different
    // answers.
    answers.erase(answers.begin());
    return answer;
  }
};

}  // namespace

// The password table and the registered dialogs are global, so both are set up before each test
// and cleared after it. The dialogs are withdrawn while the fixture, which owns them, still
// exists.
class ProfileSecurity : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    InitPasswordTable();
    SetProfileSecurityDialogs(&dialogs_);
  }
  void TearDown() override {
    SetProfileSecurityDialogs(nullptr);
    InitPasswordTable();
    CoreTest::TearDown();
  }

  // The default file, security flag and entries as a given test wants them.
  void SetFlag(DWORD value) {
    HKEY key;
    ASSERT_EQ(0, RegCreateKey(HKEY_CURRENT_USER, GetSecurityKeyPath(), key));
    ASSERT_EQ(0, RegSetDword(key, "", value));
  }
  // Makes every later write to the user hive fail (as a full disk would).
  void BreakUserHive() {
    // A directory now takes the name of the hive's temporary file, so that file cannot be opened
    // for writing. Unlike removed permissions, this also stops the root user.
    ASSERT_EQ(0, ::mkdir((home().UserHive() + ".tmp").c_str(), 0700));
  }
  std::string FileText() { return ReadWholeFile(g_passwordFilePath); }
  bool WriteWholeFileForTest(const std::string& bytes) {
    FILE* f = std::fopen(g_passwordFilePath.c_str(), "wb");
    if (!f) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose stands first, so the file is closed even after a short write; it also flushes the
    // buffer and may be the first call to report an error.
    return std::fclose(f) == 0 && written;
  }

  CFakeDialogs dialogs_;
};

// Passes the key explicitly, so the cipher is checked by itself, apart from the key that
// InitProfileSecurity chooses.
TEST_F(ProfileSecurity, TeaEncipherMatchesTheAlgorithmsVector) {
  const std::uint32_t zero[2] = {0, 0};
  std::uint32_t out[2];
  TeaEncipher(zero, out, {0, 0, 0, 0});
  EXPECT_EQ(0x41EA3A0Au, out[0]);
  EXPECT_EQ(0x94BAA940u, out[1]);
}

// Characters after the sixteenth do not count, while a change in the sixteenth does. Shorter
// passwords are filled up with zero bytes, and upper and lower case differ.
TEST_F(ProfileSecurity, DigestTakesTheFirstSixteenBytesZeroPadded) {
  EXPECT_EQ(ComputePasswordDigest("0123456789abcdefXYZ"), ComputePasswordDigest("0123456789abcdef"));
  EXPECT_NE(ComputePasswordDigest("0123456789abcdeX"), ComputePasswordDigest("0123456789abcdef"));
  EXPECT_EQ(ComputePasswordDigest(std::string(16, '\0')), ComputePasswordDigest(""));
  EXPECT_NE(ComputePasswordDigest("secret"), ComputePasswordDigest("Secret"));

  // Two independent blocks under the key in use.
  const std::uint32_t block[2] = {0x64636261, 0};  // "abcd", then zeros
  const std::uint32_t zero[2] = {0, 0};
  std::uint32_t first[2], second[2];
  // Without a key argument the cipher uses the key in force, as the digest does. The two halves of
  // eight bytes are enciphered separately and not chained, so the second half of "abcd" is simply
  // the enciphered block of zeros.
  TeaEncipher(block, first);
  TeaEncipher(zero, second);
  const PasswordDigest d = ComputePasswordDigest("abcd");
  // Words are stored lowest byte first: byte b of word w stands at position 4 * w + b of the
  // digest.
  const std::uint32_t words[4] = {first[0], first[1], second[0], second[1]};
  for (int w = 0; w < 4; ++w)
    for (int b = 0; b < 4; ++b)
      EXPECT_EQ(static_cast<BYTE>(words[w] >> (8 * b)), d[4 * w + b]) << w << " " << b;
}

// The key is chosen when InitProfileSecurity runs, so each change of the setting is followed by
// another call. Digests depend on the key, so entries stored under one key do not verify under
// another.
TEST_F(ProfileSecurity, TheKeyComesFromTheMachineSettingWhenItHasSixteenBytes) {
  ASSERT_TRUE(InitProfileSecurity());
  EXPECT_EQ(kBuiltInProfileSecurityKey, GetProfileSecurityKey());
  const PasswordDigest builtIn = ComputePasswordDigest("pw");

  HKEY machine;
  ASSERT_EQ(0, RegCreateKey(HKEY_LOCAL_MACHINE, "Software\\Quorvel\\ZOLM", machine));
  // Read as four words, lowest byte first: the last four bytes 78 56 34 12 become 0x12345678.
  const BYTE key[16] = {1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 0x78, 0x56, 0x34, 0x12};
  ASSERT_EQ(0, RegSetBinary(machine, "ProfileSecurityKey", key, 16));
  ASSERT_TRUE(InitProfileSecurity());
  EXPECT_EQ((ProfileSecurityKey{1, 2, 3, 0x12345678}), GetProfileSecurityKey());
  EXPECT_NE(builtIn, ComputePasswordDigest("pw"));

  // One byte short is not padded; the built-in key comes back into force in place of the one read
  // before.
  ASSERT_EQ(0, RegSetBinary(machine, "ProfileSecurityKey", key, 15));
  ASSERT_TRUE(InitProfileSecurity());
  EXPECT_EQ(kBuiltInProfileSecurityKey, GetProfileSecurityKey());
  // The same name with a number instead of binary data is treated like a missing setting.
  ASSERT_EQ(0, RegSetDword(machine, "ProfileSecurityKey", 5));
  ASSERT_TRUE(InitProfileSecurity());
  EXPECT_EQ(kBuiltInProfileSecurityKey, GetProfileSecurityKey());
}

TEST_F(ProfileSecurity, PasswordFileDefaultsToTheDataFolderOrTheSetting) {
  ASSERT_TRUE(InitProfileSecurity());
  EXPECT_EQ(home().DataHome() + "/Qmeqquo/NUDI/J_165S1J95", g_passwordFilePath);
  EXPECT_EQ("Software\\Classes\\CLSID\\{962F9D94-A1CC-4554-8C52-171109EBF67E}",
            GetSecurityKeyPath());

  // The user's setting replaces the default path as a whole, and takes effect with the next
  // InitProfileSecurity.
  ASSERT_EQ(0, WriteRegistryString(home().Root() + "/pw.bin", "", OpenAppUserKey(),
                                   "PasswordFile"));
  ASSERT_TRUE(InitProfileSecurity());
  EXPECT_EQ(home().Root() + "/pw.bin", g_passwordFilePath);
}

TEST_F(ProfileSecurity, SettingAPasswordReplacesTheEntryAndRewritesTheFile) {
  ASSERT_TRUE(InitProfileSecurity());
  ASSERT_TRUE(SetProfilePassword("a", 3));
  ASSERT_TRUE(SetProfilePassword("b", 3));
  // Setting the password of profile 3 twice leaves a single record; a second one would make the
  // file 40 bytes long.
  EXPECT_EQ(EntryBytes(3, ComputePasswordDigest("b")), FileText());
  struct stat st {};
  ASSERT_EQ(0, ::stat(g_passwordFilePath.c_str(), &st));
  // Only the owner may read or write the file, since it holds the digests.
  EXPECT_EQ(0600u, st.st_mode & 0777);

  ASSERT_TRUE(SetProfilePassword("c", 1));
  ASSERT_TRUE(SetProfilePassword("d", 3));
  // A replaced entry keeps its place: profile 3 was set first and stays first, although its digest
  // is the newest.
  EXPECT_EQ(EntryBytes(3, ComputePasswordDigest("d")) + EntryBytes(1, ComputePasswordDigest("c")),
            FileText());
  ASSERT_EQ(2u, g_passwordTable.size());

  // Emptied in memory, so that the entries checked next can only come from the file.
  g_passwordTable.clear();
  ASSERT_TRUE(LoadPasswordFile());
  ASSERT_EQ(2u, g_passwordTable.size());
  EXPECT_EQ(3u, g_passwordTable[0].ProfileId);
  EXPECT_EQ(ComputePasswordDigest("c"), FindPasswordEntry(1)->Digest);
  EXPECT_EQ(nullptr, FindPasswordEntry(2));
}

// The file is written anew beside the old one and renamed over it: a write
// that cannot complete leaves the previous file as it was, and the table
// in memory as well, so the password in force is still the stored one.
TEST_F(ProfileSecurity, AFailedSaveLeavesThePreviousFileAndTableWhole) {
  ASSERT_TRUE(InitProfileSecurity());
  ASSERT_TRUE(SetProfilePassword("first", 1));
  const std::string before = FileText();
  // Needed for the checks below: with security off, VerifyProfilePassword accepts any password, so
  // the refusal of "changed" would prove nothing.
  g_securityEnabled = true;
  // A directory under the temporary name blocks the new file before the rename can happen.
  ASSERT_EQ(0, ::mkdir((g_passwordFilePath + ".tmp").c_str(), 0700));
  EXPECT_FALSE(SetProfilePassword("second", 2));  // a new entry
  EXPECT_FALSE(SetProfilePassword("changed", 1));  // a replaced digest
  EXPECT_EQ(before, FileText());
  ASSERT_EQ(1u, g_passwordTable.size());
  EXPECT_EQ(nullptr, FindPasswordEntry(2));
  EXPECT_TRUE(VerifyProfilePassword("first", 1));
  EXPECT_FALSE(VerifyProfilePassword("changed", 1));
  // With the obstacle gone the same call succeeds, so a failed save does not block later ones.
  ASSERT_EQ(0, ::rmdir((g_passwordFilePath + ".tmp").c_str()));
  EXPECT_TRUE(SetProfilePassword("second", 2));
  // Two records of 20 bytes.
  EXPECT_EQ(40u, FileText().size());
}

// Only complete 20-byte records count: 19 bytes give none and a failure, 27 bytes give one entry,
// and the seven bytes left over are ignored.
TEST_F(ProfileSecurity, LoadingReadsWholeRecordsOnly) {
  ASSERT_TRUE(InitProfileSecurity());
  const std::string one = EntryBytes(4, ComputePasswordDigest("x"));
  struct Case {
    std::string bytes;
    bool result;
    std::size_t entries;
  } const cases[] = {
      {"", false, 0}, {one.substr(0, 19), false, 0}, {one, true, 1}, {one + one.substr(0, 7), true, 1},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(WriteWholeFileForTest(c.bytes));
    // Three stale entries are put in first. Loading must discard them even when it fails,
    // otherwise old passwords would stay valid without a file.
    g_passwordTable.assign(3, SPASSWORDENTRY{});
    EXPECT_EQ(c.result, LoadPasswordFile()) << c.bytes.size();
    EXPECT_EQ(c.entries, g_passwordTable.size()) << c.bytes.size();
  }
  ::unlink(g_passwordFilePath.c_str());
  EXPECT_FALSE(LoadPasswordFile());
  EXPECT_TRUE(g_passwordTable.empty());
}

// A false result needs both conditions: the flag is on and no password could be loaded. The flag
// itself is still taken over in that case, so security stays on.
TEST_F(ProfileSecurity, StartUpReportsTamperingOnlyWhenSecurityIsOnWithoutPasswords) {
  // No key: off (the key is made, without a flag).
  EXPECT_TRUE(InitProfileSecurity());
  EXPECT_FALSE(g_securityEnabled);

  // The key without its default value: off.
  HKEY key = SecurityKey();
  ASSERT_TRUE(key);
  // Writing another value makes sure that the key is there while its default value, the flag, is
  // still missing.
  ASSERT_EQ(0, RegSetDword(key, "Index", 1));
  EXPECT_TRUE(InitProfileSecurity());
  EXPECT_FALSE(g_securityEnabled);

  SetFlag(1);
  EXPECT_FALSE(InitProfileSecurity());  // no file
  EXPECT_TRUE(g_securityEnabled);
  ASSERT_TRUE(WriteWholeFileForTest(""));
  EXPECT_FALSE(InitProfileSecurity());  // empty file

  ASSERT_TRUE(WriteWholeFileForTest(EntryBytes(1, ComputePasswordDigest("a")) +
                                    EntryBytes(2, ComputePasswordDigest("b"))));
  EXPECT_TRUE(InitProfileSecurity());
  ASSERT_EQ(2u, g_passwordTable.size());
  // The entries keep the order of the file.
  EXPECT_EQ(2u, g_passwordTable[1].ProfileId);

  // The file still holds two passwords, but the flag alone decides whether security is on.
  SetFlag(0);
  EXPECT_TRUE(InitProfileSecurity());
  EXPECT_FALSE(g_securityEnabled);
}

TEST_F(ProfileSecurity, EnableWritesIndexModeThenTheFlag) {
  ASSERT_TRUE(InitProfileSecurity());
  // The administrator's password has to be stored first, because enabling copies its digest into
  // "Mode".
  ASSERT_TRUE(SetProfilePassword("admin", 2));
  ASSERT_TRUE(EnableProfileSecurity(2));
  EXPECT_TRUE(g_securityEnabled);
  HKEY key = SecurityKey();
  DWORD value = 0;
  ASSERT_EQ(RegRead::Ok, RegGetDword(key, "Index", value));
  EXPECT_EQ(2u, value);
  ASSERT_EQ(RegRead::Ok, RegGetDword(key, "", value));
  EXPECT_EQ(1u, value);
  RegValue mode;
  ASSERT_EQ(0, RegQueryValue(key, "Mode", mode));
  EXPECT_EQ(REG_BINARY, mode.type);
  // "Mode" holds the bare sixteen bytes of the digest, without the profile id that precedes it in
  // the file.
  EXPECT_EQ(DigestBytes(ComputePasswordDigest("admin")),
            std::string(mode.data.begin(), mode.data.end()));
  EXPECT_EQ(2, GetAdminProfileId());
  EXPECT_TRUE(ui().boxes.empty());
}

// A password of some other profile is not enough: profile 3 has one, but profile 2, the intended
// administrator, has none. Turning security on would leave nobody able to log in as administrator.
TEST_F(ProfileSecurity, EnableWithoutTheAdministratorsPasswordFails) {
  ASSERT_TRUE(InitProfileSecurity());
  ASSERT_TRUE(SetProfilePassword("other", 3));
  ui().QueueAnswer(IDOK);
  EXPECT_FALSE(EnableProfileSecurity(2));
  EXPECT_FALSE(g_securityEnabled);
  ASSERT_EQ(1u, ui().boxes.size());
  EXPECT_EQ("The security cannot be enabled due to an unexpected error.", ui().boxes[0].text);
  EXPECT_EQ(MB_ICONERROR, ui().boxes[0].flags & MB_ICONMASK);
  DWORD flag = 0;
  // The flag must not have been written, or the next start would find security on.
  EXPECT_NE(RegRead::Ok, RegGetDword(SecurityKey(), "", flag));
}

TEST_F(ProfileSecurity, FailedSettingsWritesShowTheSystemError) {
  ASSERT_TRUE(InitProfileSecurity());
  ASSERT_TRUE(SetProfilePassword("admin", 2));
  ASSERT_TRUE(SecurityKey());
  // Comes after the preparations, since the key and the password must be in place before writes
  // begin to fail.
  BreakUserHive();

  ui().QueueAnswer(IDOK);
  EXPECT_FALSE(EnableProfileSecurity(2));
  EXPECT_FALSE(g_securityEnabled);
  ASSERT_EQ(1u, ui().boxes.size());
  EXPECT_EQ("System Error", ui().boxes[0].caption);
  // Only the beginning is compared; the system's own error text follows the blank line and may
  // vary.
  EXPECT_EQ(0u, ui().boxes[0].text.find(
                    "The security cannot be enabled due to an unexpected error.\n\n"));

  // Set by hand because enabling has just failed and disabling needs a state to leave.
  g_securityEnabled = true;
  ui().QueueAnswer(IDOK);
  EXPECT_FALSE(DisableProfileSecurity());
  EXPECT_TRUE(g_securityEnabled);
  ASSERT_EQ(2u, ui().boxes.size());
  EXPECT_EQ(0u, ui().boxes[1].text.find(
                    "The security cannot be disabled due to an unexpected error.\n\n"));
  // The passwords may go only once the flag has been cleared. In the other order a failure would
  // leave security on with no passwords, which the next start reports as tampering.
  EXPECT_EQ(1u, g_passwordTable.size());  // nothing else changed
  EXPECT_EQ(20u, FileText().size());
}

// The file remains but has no records, and "Index" and "Mode" still name the former administrator.
// With the flag at 0 the next start accepts this state.
TEST_F(ProfileSecurity, DisableClearsTheFlagAndEmptiesTheFileButKeepsIndexAndMode) {
  ASSERT_TRUE(InitProfileSecurity());
  ASSERT_TRUE(SetProfilePassword("admin", 2));
  ASSERT_TRUE(EnableProfileSecurity(2));
  ASSERT_TRUE(DisableProfileSecurity());
  EXPECT_FALSE(g_securityEnabled);
  EXPECT_TRUE(g_passwordTable.empty());
  EXPECT_TRUE(PathExists(g_passwordFilePath));
  EXPECT_EQ("", FileText());
  HKEY key = SecurityKey();
  // Preset to 1, so the 0 expected below must come from the registry.
  DWORD value = 1;
  ASSERT_EQ(RegRead::Ok, RegGetDword(key, "", value));
  EXPECT_EQ(0u, value);
  EXPECT_EQ(2, GetAdminProfileId());
  PasswordDigest mode;
  EXPECT_TRUE(ReadAdminDigest(mode));
  EXPECT_TRUE(InitProfileSecurity());  // off: an empty file is no tampering
}

// Id -1 stands for the administrator and is compared with "Mode"; a profile's own id is compared
// with its entry in the table. With security off every password is accepted, even for a profile
// without an entry.
TEST_F(ProfileSecurity, VerifyComparesWithTheEntryOrForTheAdministratorWithMode) {
  ASSERT_TRUE(InitProfileSecurity());
  EXPECT_TRUE(VerifyProfilePassword("anything", 5));  // security off
  EXPECT_TRUE(VerifyProfilePassword("", -1));

  ASSERT_TRUE(SetProfilePassword("admin", 2));
  ASSERT_TRUE(SetProfilePassword("ann", 1));
  ASSERT_TRUE(EnableProfileSecurity(2));
  EXPECT_TRUE(VerifyProfilePassword("ann", 1));
  EXPECT_FALSE(VerifyProfilePassword("Ann", 1));
  EXPECT_TRUE(VerifyProfilePassword("admin", -1));
  EXPECT_TRUE(VerifyProfilePassword("admin", 2));
  EXPECT_FALSE(VerifyProfilePassword("", 5));  // no entry never verifies
  EXPECT_FALSE(VerifyProfilePassword("anything", 5));

  // The administrator's entry changes; "Mode" keeps the old password for -1.
  ASSERT_TRUE(SetProfilePassword("new", 2));
  // SetProfilePassword changes only the entry, so profile 2 now has two passwords: the old one as
  // administrator and the new one under its own id.
  EXPECT_TRUE(VerifyProfilePassword("admin", -1));
  EXPECT_FALSE(VerifyProfilePassword("new", -1));
  EXPECT_TRUE(VerifyProfilePassword("new", 2));

  // "Mode" of another size never verifies.
  const BYTE shortMode[8] = {};
  // Eight bytes instead of sixteen are neither padded nor compared in part.
  ASSERT_EQ(0, RegSetBinary(SecurityKey(), "Mode", shortMode, sizeof shortMode));
  EXPECT_FALSE(VerifyProfilePassword("admin", -1));
  EXPECT_FALSE(VerifyProfilePassword(std::string(8, '\0'), -1));
}

// The id and the digest are separate values: "Index" alone is enough for the id, while reading the
// digest fails as long as "Mode" is missing.
TEST_F(ProfileSecurity, AdministratorIdIsMinusOneWithoutIndex) {
  EXPECT_EQ(-1, GetAdminProfileId());
  ASSERT_EQ(0, RegSetDword(SecurityKey(), "Index", 7));
  EXPECT_EQ(7, GetAdminProfileId());
  PasswordDigest digest;
  EXPECT_FALSE(ReadAdminDigest(digest));
}

// Id -1 asks for the administrator, and a profile with a password asks for its own log-in with no
// extra line. Profile 3 has no password, so the administrator has to log in first and then a
// password must be created; a refusal at either step denies access, and a refused log-in never
// leads to the second dialog.
TEST_F(ProfileSecurity, AccessCheckAsksTheRightPerson) {
  ASSERT_TRUE(InitProfileSecurity());
  EXPECT_TRUE(CheckProfileAccess(-1));  // off: no prompt
  EXPECT_TRUE(CheckProfileAccess(3));
  EXPECT_TRUE(dialogs_.calls.empty());

  ASSERT_TRUE(SetProfilePassword("admin", 2));
  ASSERT_TRUE(SetProfilePassword("ann", 1));
  ASSERT_TRUE(EnableProfileSecurity(2));

  struct Case {
    int profileId;
    std::vector<bool> answers;
    bool expected;
    std::vector<std::string> calls;  // "dialog id message"
  } const cases[] = {
      {-1, {true}, true, {"login -1 This action must be performed by the Administrator."}},
      {-1, {false}, false, {"login -1 This action must be performed by the Administrator."}},
      {1, {true}, true, {"login 1 "}},
      {1, {false}, false, {"login 1 "}},
      {3,
       {true, true},
       true,
       {"login -1 The Administrator must authorize the access to your profile.",
        "create 3 required"}},
      {3,
       {true, false},
       false,
       {"login -1 The Administrator must authorize the access to your profile.",
        "create 3 required"}},
      {3, {false}, false, {"login -1 The Administrator must authorize the access to your profile."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.profileId);
    dialogs_.calls.clear();
    dialogs_.answers = c.answers;
    EXPECT_EQ(c.expected, CheckProfileAccess(c.profileId));
    std::vector<std::string> calls;
    for (const auto& call : dialogs_.calls)
      calls.push_back(call.dialog + " " + std::to_string(call.profileId) + " " + call.message);
    EXPECT_EQ(c.calls, calls);
    // Every scripted answer must have been used, so a dialog left out is noticed as well as one
    // too many.
    EXPECT_TRUE(dialogs_.answers.empty());
  }

  // Without dialogs nobody can be asked: refused.
  SetProfileSecurityDialogs(nullptr);
  // Profile 1 has a password, but with no dialogs registered the check refuses instead of letting
  // it pass.
  EXPECT_FALSE(CheckProfileAccess(1));
}
