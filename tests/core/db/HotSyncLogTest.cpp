/*
 * Checks the log of deleted rows that is kept for the handheld, byte by byte. A test names a
 * folder in the registry, has the settings read into two globals, deletes rows through the
 * database and compares the whole file with the expected bytes. The globals outlive a fixture, so
 * each test relies on the one before having reset them. Failed deletes, rows with id 0 and an
 * unreachable folder are covered as well.
 */
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/records/Health.h"
#include "core/db/TypedName.h"
#include "core/records/Workout.h"
#include "core/records/WorkoutSet.h"
#include "core/db/ZynDatabase.h"
#include "platform/Registry.h"
#include "tests/core/DiaryTest.h"

namespace {

class HotSyncLogTest : public DiaryTest {
 protected:
  void SetUp() override {
    DiaryTest::SetUp();
    // The folder is made here but not yet named in the settings, so logging stays off until a test
    // calls SetHotSyncFolder.
    syncFolder_ = home().Root() + "/hotsync";
    ::mkdir(syncFolder_.c_str(), 0700);
  }
  void TearDown() override {
    // Both globals are cleared because LogOffOrUnreachable starts by expecting logging to be off.
    g_hotSyncEnabled = FALSE;
    g_hotSyncLogPath.clear();
    DiaryTest::TearDown();
  }

  // Names the folder in the machine settings; a database object reads them
  // when it is made.
  void SetHotSyncFolder(const std::string& folder) {
    HKEY key;
    ASSERT_EQ(0, RegCreateKey(HKEY_LOCAL_MACHINE, "Software\\Quorvel\\ZOLM", key));
    ASSERT_EQ(0, RegSetString(key, "HotSyncCorePath", folder));
    // This object is made only for the side effect of its constructor, which puts the settings
    // into the globals. Without it the registry values would have no effect on the db() that is
    // already open.
    const CZynDatabase reader;
    ASSERT_TRUE(g_hotSyncEnabled);
  }

  std::string LogPath() const { return syncFolder_ + "/ZOLMHS.dat"; }
  std::string Log() const { return ReadWholeFile(LogPath()); }
  const std::string& syncFolder() const { return syncFolder_; }

  // Appending one char at a time keeps zero bytes, at which a string built from a plain literal
  // would end.
  static std::string Bytes(std::initializer_list<int> bytes) {
    std::string s;
    for (int b : bytes) s += static_cast<char>(b);
    return s;
  }

  // The id is set after the insert, so the stored row does not get it from here; the id that
  // reaches the log comes from the object passed to the delete. EXPECT is used because ASSERT
  // cannot return from a function that yields a value.
  CHealth StoredHealth(const CTime& date, DWORD palmId) {
    CHealth h;
    h.Date = date;
    EXPECT_TRUE(db().AddHealth(h));
    h.Palm_Rec_ID = palmId;  // as a synchronised row has it
    return h;
  }
  CWorkout StoredWorkout(const CTime& date, DWORD palmId) {
    CWorkout w;
    w.Date = date;
    EXPECT_TRUE(db().AddWorkout(w));
    w.Palm_Rec_ID = palmId;
    return w;
  }

 private:
  std::string syncFolder_;
};

// Every deletion of a row the handheld knows is appended: kind (16 bits)
// and handheld id (32 bits), after the header of a new file.
TEST_F(HotSyncLogTest, DeletionsAreAppended) {
  SetHotSyncFolder(syncFolder());
  EXPECT_EQ(LogPath(), g_hotSyncLogPath);
  CHealth h = StoredHealth(CTime(2009, 4, 5, 10, 0, 0), 17);
  ASSERT_TRUE(db().DeleteHealth(h));
  // The first four bytes are the file header. Then come kind 2 as 02 00 and id 17 as 11 00 00 00,
  // both low byte first.
  std::string expected = Bytes({0x00, 0x01, 0x00, 0x00, 0x02, 0x00, 0x11, 0x00, 0x00, 0x00});
  EXPECT_EQ(expected, Log());

  CWorkout w = StoredWorkout(CTime(2009, 4, 5, 11, 0, 0), 9);
  ASSERT_TRUE(db().DeleteWorkout(w));
  // Only six bytes are added for the workout: the header is not repeated.
  expected += Bytes({0x00, 0x00, 0x09, 0x00, 0x00, 0x00});
  EXPECT_EQ(expected, Log());

  CTypedName name(kTypeActivity);
  name.Id = 10001;
  ASSERT_TRUE(db().AddTypedName(name, "Typed_Name"));
  name.Palm_Rec_ID = 5;
  ASSERT_TRUE(db().EraseTypedName(name));
  expected += Bytes({0x03, 0x00, 0x05, 0x00, 0x00, 0x00});
  EXPECT_EQ(expected, Log());

  // The ids come from the list, not from stored rows, as no sets were ever added at this time. The
  // zeros are skipped, leaving two records of kind 1, for 17 and 42 (2A).
  ASSERT_TRUE(db().DeleteWorkoutSetsAndLog(CTime(2009, 4, 5, 11, 0, 0), {0, 17, 0, 42}));
  expected += Bytes({0x01, 0x00, 0x11, 0x00, 0x00, 0x00, 0x01, 0x00, 0x2A, 0x00, 0x00, 0x00});
  EXPECT_EQ(expected, Log());

  // Rows made here (id 0) are unknown to the handheld.
  CHealth local = StoredHealth(CTime(2009, 4, 6, 10, 0, 0), 0);
  ASSERT_TRUE(db().DeleteHealth(local));
  CWorkout localWorkout = StoredWorkout(CTime(2009, 4, 6, 10, 0, 0), 0);
  ASSERT_TRUE(db().DeleteWorkoutAndJournal(localWorkout));
  ASSERT_TRUE(db().DeleteWorkoutSetsAndLog(CTime(2009, 4, 6, 10, 0, 0), {0, 0}));
  // A delete that matched no row still ran, and is still logged.
  CHealth gone = h;
  // Four different bytes show the order: 0x01020304 is written as 04 03 02 01. As this is the only
  // addition to the expected text, it also proves that the id 0 deletes above wrote nothing.
  gone.Palm_Rec_ID = 0x01020304;
  ASSERT_TRUE(db().DeleteHealthAndJournal(gone));
  expected += Bytes({0x02, 0x00, 0x04, 0x03, 0x02, 0x01});
  EXPECT_EQ(expected, Log());
}

TEST_F(HotSyncLogTest, FailedDeletesAreNotLogged) {
  SetHotSyncFolder(syncFolder());
  CHealth h = StoredHealth(CTime(2009, 4, 5, 10, 0, 0), 17);
  CWorkout w = StoredWorkout(CTime(2009, 4, 5, 10, 0, 0), 9);
  w.Workout_Set_Count = 1;
  CWorkoutSet s;
  s.Date = w.Date;
  // A row trigger fires only when a row matches, so a real set is needed for the set delete below
  // to fail.
  ASSERT_TRUE(db().AddWorkoutSet(s));
  for (const char* table : {"Health", "Workout", "Workout_Set"})
    ASSERT_EQ(SQLITE_OK, Exec(std::string("CREATE TEMP TRIGGER keep_") + table +
                              " BEFORE DELETE ON " + table +
                              " BEGIN SELECT RAISE(ABORT, 'kept'); END"));
  EXPECT_FALSE(db().DeleteHealth(h));
  EXPECT_FALSE(db().DeleteWorkout(w));
  EXPECT_FALSE(db().DeleteWorkoutSetsAndLog(w.Date, {3, 4}));
  // Not even the header may be written when a delete fails.
  EXPECT_FALSE(std::filesystem::exists(LogPath()));
}

// Without the setting nothing is made; with its folder missing the log
// fails quietly and the delete still succeeds.
TEST_F(HotSyncLogTest, LogOffOrUnreachable) {
  EXPECT_FALSE(g_hotSyncEnabled);
  CHealth h = StoredHealth(CTime(2009, 4, 5, 10, 0, 0), 17);
  ASSERT_TRUE(db().DeleteHealth(h));
  EXPECT_FALSE(CZynDatabase::LogHotSyncDeletion(kHotSyncHealth, 17));
  EXPECT_TRUE(std::filesystem::is_empty(syncFolder()));

  SetHotSyncFolder(syncFolder() + "/missing");
  EXPECT_FALSE(CZynDatabase::LogHotSyncDeletion(kHotSyncHealth, 17));
  // The same date can be stored again because the first row was deleted above.
  CHealth again = StoredHealth(CTime(2009, 4, 5, 10, 0, 0), 17);
  EXPECT_TRUE(db().DeleteHealth(again));
  EXPECT_EQ(0, RowCount("Health"));
  EXPECT_FALSE(std::filesystem::exists(syncFolder() + "/missing"));

  // An existing log is appended to, never started again.
  SetHotSyncFolder(syncFolder());
  ASSERT_TRUE(CZynDatabase::LogHotSyncDeletion(kHotSyncMeal, 1));
  // The highest id is written in full as FF FF FF FF, and it follows the first record without a
  // second header.
  ASSERT_TRUE(CZynDatabase::LogHotSyncDeletion(kHotSyncMealItem, 0xFFFFFFFF));
  EXPECT_EQ(Bytes({0x00, 0x01, 0x00, 0x00, 0x04, 0x00, 0x01, 0x00, 0x00, 0x00, 0x05, 0x00, 0xFF,
                   0xFF, 0xFF, 0xFF}),
            Log());
}

}  // namespace
