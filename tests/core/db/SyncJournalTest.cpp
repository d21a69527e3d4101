/*
 * Checks the journal of deletions kept for sync partners by writing registry keys, journaling
 * deletions and comparing the resulting files byte for byte. The fixture pins the clock and puts
 * the journal's global state back around each test, because that state outlives a single test. A
 * typical test adds partnerships under the profile key, sets the journal profile, then journals a
 * deletion and reads back one file per partnership. The order matters: nothing is journaled until
 * a profile has been set. Other tests cover a locked file, a write cut short and the removal of
 * partnerships.
 */
#include "core/db/SyncJournal.h"

#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/system/GlobalState.h"
#include "core/profile/UserProfile.h"
#include "platform/Clock.h"
#include "tests/core/CoreTest.h"
#include "tests/support/TempHome.h"

namespace {

// The journal state before main: the globals are constant-initialised, so
// reading them here is well defined whatever the order of initialisation.
const bool kStartState =
    g_syncJournalEnabled && !g_syncJournalKey && g_syncJournalProfileId == -1;

constexpr int kProfile = 1;
constexpr std::int64_t kNow = 0x65A0B0C0;  // the deletion time

// Builds the string byte by byte because records start with zeros, where a plain C string would
// end.
std::string Bytes(std::initializer_list<unsigned> bytes) {
  std::string s;
  for (unsigned b : bytes) s += static_cast<char>(b);
  return s;
}

// The 12 bytes of a deletion of `kind` of a record at `time`, deleted at kNow.
std::string Record(char kind, std::uint32_t time) {
  // Two zero bytes, 'D', the kind, then both times with the low byte first: kNow 0x65A0B0C0 ends
  // the record as C0 B0 A0 65. Its four bytes all differ, so a wrong byte order shows.
  return Bytes({0, 0, 'D', static_cast<unsigned>(kind), time & 0xFF, (time >> 8) & 0xFF,
                (time >> 16) & 0xFF, time >> 24, kNow & 0xFF, (kNow >> 8) & 0xFF,
                (kNow >> 16) & 0xFF, static_cast<unsigned>(kNow >> 24)});
}

}  // namespace

// Profile 1 with a profile key, the clock at kNow, the journal state as at
// program start (and left so).
class SyncJournal : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    ResetJournalState();
    SetClockForTest(kNow);
    HKEY key;
    // The key has to exist before a test sets the profile: SetSyncJournalProfile returns false for
    // a profile that has none.
    ASSERT_EQ(0, RegCreateKey(HKEY_CURRENT_USER, ProfileKey(), key));
  }
  void TearDown() override {
    ResetJournalState();
    CoreTest::TearDown();
  }
  static void ResetJournalState() {
    g_syncJournalProfileId = -1;
    g_syncJournalKey = HKEY();
    g_syncJournalEnabled = true;
  }

  static std::string ProfileKey() { return GetProfileKeyPath(kProfile); }
  static void AddPartnership(const std::string& name) {
    HKEY key;
    ASSERT_EQ(0, RegCreateKey(HKEY_CURRENT_USER, ProfileKey() + "\\Partnerships\\" + name, key));
  }
  static void RemovePartnership(const std::string& name) {
    HKEY key;
    ASSERT_EQ(0, RegOpenKey(HKEY_CURRENT_USER, ProfileKey() + "\\Partnerships", key, true));
    ASSERT_EQ(0, RegDeleteTree(key, name));
  }
  std::string JournalFolder() { return home().DataHome() + "/Quorvel/ZOLM"; }
  std::string Journal(std::uint32_t id) const { return GetSyncJournalPath(id); }
  // The journal files in the data folder.
  std::vector<std::string> JournalFiles() {
    std::vector<std::string> files;
    // With the error code, a folder that does not exist gives an empty list instead of an
    // exception.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(JournalFolder(), ec))
      if (entry.path().filename().string().rfind("zolmcl_", 0) == 0)
        files.push_back(entry.path().filename().string());
    // Directory order is unspecified; sorting lets tests compare whole lists.
    std::sort(files.begin(), files.end());
    return files;
  }
  void StartTrace() {
    tracePath_ = home().Root() + "/trace.txt";
    g_traceLog.Close();
    ASSERT_EQ(0, WriteRegistryString(tracePath_, kAppKey, HKEY_CURRENT_USER, "TraceFile"));
    g_traceLog.Open(true);
    ASSERT_TRUE(g_traceLog.IsOpen());
  }
  std::string TraceText() const { return ReadWholeFile(tracePath_); }

  const CTime recordTime_{2009, 4, 5, 10, 0, 0};
  // Must stay declared after recordTime_: members are initialised in declaration order and this
  // one reads it.
  const std::uint32_t time32_ = static_cast<std::uint32_t>(recordTime_.GetTime());
  std::string tracePath_;
};

TEST_F(SyncJournal, PathIsInTheDataFolderWithEightHexDigits) {
  EXPECT_EQ(JournalFolder() + "/zolmcl_0000001a.dat", GetSyncJournalPath(0x1a));
  EXPECT_EQ(JournalFolder() + "/zolmcl_ffffffff.dat", GetSyncJournalPath(0xFFFFFFFFu));
}

TEST_F(SyncJournal, OneDeletionAppendsTheSameRecordToEveryPartnership) {
  // Only names that read as a non-zero 32-bit hexadecimal id are partnerships.
  for (const char* name : {"1a", "0002", "xyz", "0", "100000000"}) AddPartnership(name);
  StartTrace();
  ASSERT_TRUE(SetSyncJournalProfile(kProfile));

  JournalDeletion(recordTime_, SyncJournalKind::Health);
  const std::string health = Record('H', time32_);
  ASSERT_EQ(12u, health.size());
  EXPECT_EQ(health, ReadWholeFile(Journal(0x1a)));
  EXPECT_EQ(health, ReadWholeFile(Journal(2)));
  EXPECT_EQ((std::vector<std::string>{"zolmcl_00000002.dat", "zolmcl_0000001a.dat"}),
            JournalFiles());
  const std::string trace = TraceText();
  for (std::uint32_t id : {0x1au, 2u})
    EXPECT_NE(std::string::npos,
              trace.find("[" + Journal(id) + "] [D] [H] [" +
                         std::to_string(static_cast<int>(time32_)) + "]\r\n"))
        << trace;

  JournalDeletion(time32_ + 60, SyncJournalKind::Workout);
  EXPECT_EQ(health + Record('W', time32_ + 60), ReadWholeFile(Journal(0x1a)));
  // Offset 15 is the second record's kind byte: 12 bytes of the first record plus 3. 0x57 is 'W'.
  EXPECT_EQ(0x57, static_cast<unsigned char>(ReadWholeFile(Journal(2))[15]));
}

TEST_F(SyncJournal, NothingIsWrittenBeforeAProfileIsSet) {
  // Checks the copy taken before main, since SetUp has already overwritten the globals by now.
  EXPECT_TRUE(kStartState);  // journaling on, no profile, no key
  AddPartnership("1a");
  EXPECT_TRUE(IsSyncJournalEnabled());
  EXPECT_FALSE(HasSyncPartnerships());
  JournalDeletion(recordTime_, SyncJournalKind::Health);
  EXPECT_TRUE(JournalFiles().empty());

  // A profile without a key of its own has no partnerships, and gets no key.
  EXPECT_FALSE(SetSyncJournalProfile(5));
  HKEY key;
  EXPECT_EQ(ENOENT, RegOpenKey(HKEY_CURRENT_USER, GetProfileKeyPath(5), key));
}

TEST_F(SyncJournal, LastPartnershipRemovedTurnsJournalingOffUntilTheProfileIsSetAgain) {
  AddPartnership("1a");
  ASSERT_TRUE(SetSyncJournalProfile(kProfile));
  RemovePartnership("1a");

  // This deletion finds no partnership left and switches journaling off, so adding one again is
  // not enough for the next deletion to be written.
  JournalDeletion(recordTime_, SyncJournalKind::Health);
  EXPECT_FALSE(IsSyncJournalEnabled());
  AddPartnership("1a");
  JournalDeletion(recordTime_, SyncJournalKind::Health);
  EXPECT_TRUE(JournalFiles().empty());

  EXPECT_TRUE(SetSyncJournalProfile(kProfile));
  JournalDeletion(recordTime_, SyncJournalKind::Meal);
  // Only the meal is there: the two health deletions made meanwhile are not written later.
  EXPECT_EQ(Record('M', time32_), ReadWholeFile(Journal(0x1a)));
}

TEST_F(SyncJournal, FileLockedByThePartnerIsSkipped) {
  AddPartnership("1a");
  AddPartnership("2");
  ASSERT_TRUE(SetSyncJournalProfile(kProfile));
  const std::string locked = Journal(0x1a);
  const int fd = ::open(locked.c_str(), O_RDWR | O_CREAT, 0600);
  ASSERT_GE(fd, 0);
  // flock belongs to the open file description, so this lock also holds against another open of
  // the file within the same process.
  ASSERT_EQ(0, ::flock(fd, LOCK_EX));

  JournalDeletion(recordTime_, SyncJournalKind::Health);
  ::close(fd);
  EXPECT_EQ("", ReadWholeFile(locked));
  EXPECT_EQ(Record('H', time32_), ReadWholeFile(Journal(2)));
  // Unlike having no partnerships, a skipped file leaves journaling on.
  EXPECT_TRUE(IsSyncJournalEnabled());
}

TEST_F(SyncJournal, AShortWriteLeavesNoPartRecord) {
  AddPartnership("1a");
  ASSERT_TRUE(SetSyncJournalProfile(kProfile));
  JournalDeletion(recordTime_, SyncJournalKind::Health);
  const std::string before = ReadWholeFile(Journal(0x1a));
  ASSERT_EQ(12u, before.size());

  // A file-size limit half way through the next record, as a full disk.
  rlimit saved{};
  ASSERT_EQ(0, ::getrlimit(RLIMIT_FSIZE, &saved));
  // By default SIGXFSZ ends the process; ignored, it lets the write fail with an error instead.
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit limit = saved;
  // 18 is one 12-byte record plus 6, so the second record can only be half written and the file
  // must return to 12 bytes. Only the soft limit is lowered, which lets the old one be restored.
  limit.rlim_cur = 18;
  ASSERT_EQ(0, ::setrlimit(RLIMIT_FSIZE, &limit));
  JournalDeletion(recordTime_, SyncJournalKind::Workout);
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_EQ(before, ReadWholeFile(Journal(0x1a)));
}

TEST_F(SyncJournal, DeletePartnershipsRemovesTheSubtreeOfTheKeptKey) {
  AddPartnership("1a");
  HKEY key;
  ASSERT_EQ(0, RegOpenKey(HKEY_CURRENT_USER, ProfileKey(), key, true));
  ASSERT_TRUE(SetSyncJournalProfile(kProfile, key));
  EXPECT_TRUE(HasSyncPartnerships());

  EXPECT_TRUE(DeleteSyncPartnerships());
  EXPECT_FALSE(HasSyncPartnerships());
  HKEY gone;
  // The Partnerships key itself goes, not just its subkeys, while the profile key above it stays.
  EXPECT_EQ(ENOENT, RegOpenKey(HKEY_CURRENT_USER, ProfileKey() + "\\Partnerships", gone));
  EXPECT_EQ(0, RegOpenKey(HKEY_CURRENT_USER, ProfileKey(), gone));
}
