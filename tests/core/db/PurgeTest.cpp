// The purge of old diary data: the data layer's five deletes, all or
// nothing, and the document's purge with the handheld-sync records written
// only for a purge that happened.
#include <gtest/gtest.h>

#include <string>

#include "core/doc/ZynDoc.h"
#include "tests/core/DocDataFixture.h"

namespace {

// A local time: made once the tests have pinned the time zone.
CTime CutTime() { return CTime(2009, 4, 5, 12, 0, 0); }

class PurgeTest : public DocDataTest {
 protected:
  // Rows on both sides of the cut for profile 1, and old rows of profile 2.
  void StoreRowsAroundCut() {
    StoreMeal(CutTime() - CTimeSpan(1), 0, 2);
    StoreMeal(CutTime(), 0, 2);
    StoreHealth(CutTime() - CTimeSpan(3600));
    StoreWorkout(CutTime() - CTimeSpan(7200), 0, 2);
    StoreWorkout(CutTime() + CTimeSpan(60), 0, 1);
    g_currentProfileId = 2;
    StoreMeal(CutTime() - CTimeSpan(86400), 0, 1);
    StoreHealth(CutTime() - CTimeSpan(86400));
    StoreWorkout(CutTime() - CTimeSpan(86400), 0, 1);
    g_currentProfileId = kProfile;
  }
};

TEST_F(PurgeTest, RemovesOlderRowsOfTheProfileOnlyInFiveLabelledDeletes) {
  StoreRowsAroundCut();
  const std::string typedNames = Dump("Typed_Name");
  StartTrace();

  ASSERT_EQ(1, db().Purge(CutTime()));

  EXPECT_EQ(0, CountAt("Meal", CutTime() - CTimeSpan(1)));
  EXPECT_EQ(0, CountAt("Meal_Item", CutTime() - CTimeSpan(1)));
  EXPECT_EQ(1, CountAt("Meal", CutTime()));
  EXPECT_EQ(2, CountAt("Meal_Item", CutTime()));
  EXPECT_EQ(0, RowCount("Health", 1));
  EXPECT_EQ(0, CountAt("Workout_Set", CutTime() - CTimeSpan(7200)));
  EXPECT_EQ(1, CountAt("Workout", CutTime() + CTimeSpan(60)));
  EXPECT_EQ(1, CountAt("Workout_Set", CutTime() + CTimeSpan(60)));
  for (const char* table : {"Meal", "Meal_Item", "Health", "Workout", "Workout_Set"})
    EXPECT_EQ(1, RowCount(table, 2)) << table;
  EXPECT_EQ(typedNames, Dump("Typed_Name"));

  const std::string trace = TraceText();
  std::size_t at = 0;
  for (const char* label : {"CZynDatabase::Purge (Health): SQL=[DELETE FROM [Health] WHERE",
                            "CZynDatabase::Purge (Workout): SQL=", "CZynDatabase::Purge (WorkoutSet): SQL=",
                            "CZynDatabase::Purge (Meal): SQL=", "CZynDatabase::Purge (Meal_Items): SQL="}) {
    at = trace.find(label, at);
    ASSERT_NE(std::string::npos, at) << label;
  }
}

TEST_F(PurgeTest, AFailedDeleteKeepsAllFiveTablesAsTheyWere) {
  StoreRowsAroundCut();
  FailOn("DELETE", "Meal");
  const std::string before = DumpDiary();

  EXPECT_EQ(0, db().Purge(CutTime()));
  EXPECT_EQ(before, DumpDiary());
  // The connection is usable afterwards, outside any transaction.
  EXPECT_NE(0, sqlite3_get_autocommit(db().GetHandle()));
}

// PurgeOldData over old rows with and without handheld ids.
TEST_F(PurgeTest, PurgeOldDataLogsAndJournalsTheDeletedRows) {
  EnableHotSync();
  EnableJournal();
  const CTime h1 = CutTime() - CTimeSpan(5000);
  const CTime h2 = CutTime() - CTimeSpan(4000);
  const CTime w1 = CutTime() - CTimeSpan(3000);
  const CTime w2 = CutTime() - CTimeSpan(2000);
  const CTime m1 = CutTime() - CTimeSpan(1000);
  StoreHealth(h1, 21);
  StoreHealth(h2, 0);
  StoreHealth(CutTime() + CTimeSpan(10), 29);  // not purged
  StoreWorkout(w1, 31);
  StoreWorkout(w2, 0);
  StoreWorkout(CutTime() - CTimeSpan(100), 39, 0, kWorkoutTemplate);  // a template
  StoreMeal(m1, 41, 1);
  StoreMeal(CutTime() - CTimeSpan(500), 0);

  ASSERT_EQ(1, doc().PurgeOldData(CutTime()));

  EXPECT_EQ(LogBytes({{2, 21}, {0, 31}, {4, 41}}), HotSyncLog());
  EXPECT_EQ("H@" + std::to_string(Time32(h1)) + " H@" + std::to_string(Time32(h2)) + " W@" +
                std::to_string(Time32(w1)) + " W@" + std::to_string(Time32(w2)) + " ",
            JournalKinds());
  EXPECT_EQ(1, RowCount("Health"));
  EXPECT_EQ(ui().waitCursorDepth, 0);
  EXPECT_GE(ui().waitCursorCalls, 1);
}

TEST_F(PurgeTest, PurgeOldDataWritesNothingWhenThePurgeFails) {
  EnableHotSync();
  EnableJournal();
  StoreHealth(CutTime() - CTimeSpan(5000), 21);
  StoreWorkout(CutTime() - CTimeSpan(3000), 31, 1);
  StoreMeal(CutTime() - CTimeSpan(1000), 41, 1);
  FailOn("DELETE", "Meal_Item");
  const std::string before = DumpDiary();

  EXPECT_EQ(0, doc().PurgeOldData(CutTime()));
  EXPECT_EQ(before, DumpDiary());
  EXPECT_EQ("", HotSyncLog());
  EXPECT_EQ("", Journal());
}

}  // namespace
