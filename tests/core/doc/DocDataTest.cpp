// The document's multi-row operations: moves of records to another time (all
// or nothing, with their handheld-sync records), workouts with their
// personal-best list and attached files, sets, and the workout finds.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/records/ByteStream.h"
#include "core/profile/HrmFolders.h"
#include "core/profile/PersonalBests.h"
#include "core/profile/ProfileSettings.h"
#include "core/db/MealRS.h"
#include "core/doc/ZynDoc.h"
#include "tests/core/DocDataFixture.h"

namespace fs = std::filesystem;

namespace {

// Local times: made once the tests have pinned the time zone.
CTime OldTime() { return CTime(2009, 4, 5, 10, 0, 0); }
// Falls two days after OldTime, so a move changes the date part of file names as well as the time
// part: 090405 becomes 090407 and 20090405100000 becomes 20090407183000.
CTime NewTime() { return CTime(2009, 4, 7, 18, 30, 0); }

// The state a failed move must leave untouched.
struct SSnapshot {
  // Holds the text of the diary tables, the handheld-sync log and the journal, so the defaulted ==
  // compares all three at once.
  std::string diary, log, journal;
  bool operator==(const SSnapshot&) const = default;
};

// Turns on both side outputs, the handheld-sync log and the journal, so a test can check that they
// agree with what happened to the rows.
class DocMoves : public DocDataTest {
 protected:
  void SetUp() override {
    DocDataTest::SetUp();
    EnableHotSync();
    EnableJournal();
  }
  SSnapshot Snapshot() { return {DumpDiary(), HotSyncLog(), Journal()}; }
};

TEST_F(DocMoves, HealthMovesAndIsJournaledAfterTheMove) {
  // The 17 handed over here comes back in the sync log paired with 2. Further down, a meal's
  // number is paired with 4 and a workout's with 0.
  CHealth h = StoreHealth(OldTime(), 17);
  ASSERT_EQ(1, doc().ChangeHealthDate(h, NewTime()));
  EXPECT_EQ(0, CountAt("Health", OldTime()));
  EXPECT_EQ(1, CountAt("Health", NewTime()));
  // The caller's record is updated along with the row, so it can be used for a further call
  // without loading it again.
  EXPECT_EQ(NewTime(), h.Date);
  EXPECT_EQ(LogBytes({{2, 17}}), HotSyncLog());
  // The journal entry carries the old time, which identifies the record as it was before the move.
  EXPECT_EQ("H@" + std::to_string(Time32(OldTime())) + " ", JournalKinds());
}

TEST_F(DocMoves, MealMovesWithItsItemsInOrder) {
  CMeal m = StoreMeal(OldTime(), 23, 3);
  ASSERT_EQ(1, doc().ChangeMealDate(m, NewTime()));
  // Counts cannot be negative, so a sum of zero proves that both the meal and its items have left
  // the old time.
  EXPECT_EQ(0, CountAt("Meal", OldTime()) + CountAt("Meal_Item", OldTime()));
  EXPECT_EQ(1, CountAt("Meal", NewTime()));
  char sql[200];
  // The inner query sorts first because group_concat by itself promises no order. The time is
  // written as days with six decimals, here 39910.770833, so the equality finds only rows stored
  // with that same rounding.
  std::snprintf(sql, sizeof sql,
                "SELECT group_concat(Item_Index || ':' || DBN_No, ',') FROM (SELECT * FROM "
                "Meal_Item WHERE Date=%f ORDER BY Item_Index)",
                static_cast<double>(COleDateTime(NewTime())));
  // Three items with indexes 0 to 2 and food numbers counting up from 1000. A move that
  // renumbered, reordered or dropped an item would change this text.
  EXPECT_EQ("0:1000,1:1001,2:1002", QueryText(sql));
  EXPECT_EQ(LogBytes({{4, 23}}), HotSyncLog());
  EXPECT_EQ("M@" + std::to_string(Time32(OldTime())) + " ", JournalKinds());
}

TEST_F(DocMoves, WorkoutMovesWithItsSets) {
  CWorkout w = StoreWorkout(OldTime(), 31, 3);
  ASSERT_EQ(1, doc().ChangeWorkoutDate(w, NewTime()));
  EXPECT_EQ(0, CountAt("Workout", OldTime()) + CountAt("Workout_Set", OldTime()));
  EXPECT_EQ(1, CountAt("Workout", NewTime()));
  // All three sets must arrive; checking only that the old time is empty would also pass if they
  // had been deleted.
  EXPECT_EQ(3, CountAt("Workout_Set", NewTime()));
  EXPECT_EQ(LogBytes({{0, 31}}), HotSyncLog());
  EXPECT_EQ("W@" + std::to_string(Time32(OldTime())) + " ", JournalKinds());
}

// A taken time, or an insert that fails half way: nothing changes, not even
// the record in memory, and the handhelds are told nothing.
TEST_F(DocMoves, AFailedMoveChangesNothing) {
  CHealth h = StoreHealth(OldTime(), 17);
  // Occupies the target time in the Health table, so the first move below fails on a taken time.
  StoreHealth(NewTime());
  CMeal m = StoreMeal(OldTime() + CTimeSpan(60), 23, 3);
  // The workout is flagged as a personal best and its key is put in the list, so a failed move
  // that had already swapped the key would show up in the comparison at the end.
  CWorkout w = StoreWorkout(OldTime() + CTimeSpan(120), 31, 3, kWorkoutPersonalBest);
  AddPersonalBest(w.Date);
  const std::vector<DWORD> bests = g_personalBestKeys;
  // Taken after the last store and before the first failing move, so any difference later comes
  // from the moves alone.
  const SSnapshot before = Snapshot();

  const CHealth hCopy = h;
  EXPECT_EQ(0, doc().ChangeHealthDate(h, NewTime()));
  EXPECT_EQ(hCopy.Date, h.Date);
  EXPECT_EQ(hCopy.Palm_Rec_ID, h.Palm_Rec_ID);

  // Lets item 0 go in and stops at item 1, so the meal is half written when the failure comes and
  // the rollback has something to undo. The target time is free in the Meal table, which leaves
  // the trigger as the reason for the failure.
  FailOn("INSERT", "Meal_Item", "NEW.Item_Index = 1");
  EXPECT_EQ(0, doc().ChangeMealDate(m, NewTime() + CTimeSpan(60)));
  EXPECT_EQ(OldTime() + CTimeSpan(60), m.Date);

  // The same half-way failure for a workout: set 0 is accepted and set 1 is refused.
  FailOn("INSERT", "Workout_Set", "NEW.Set_Index = 1");
  EXPECT_EQ(0, doc().ChangeWorkoutDate(w, NewTime() + CTimeSpan(120)));
  EXPECT_EQ(OldTime() + CTimeSpan(120), w.Date);

  EXPECT_TRUE(before == Snapshot());
  // The key list lives in memory, where a database rollback does not reach it, so it is compared
  // separately.
  EXPECT_EQ(bests, g_personalBestKeys);
  // SQLite returns nonzero here when no transaction is open. A failed move that left one open
  // would make later writes part of it.
  EXPECT_NE(0, sqlite3_get_autocommit(db().GetHandle()));
}

// A move inside a larger change: its records wait for the outer change and
// go with it when that is rolled back.
TEST_F(DocMoves, AMoveInsideAChangeThatIsRolledBackLeavesNoTrace) {
  CHealth h = StoreHealth(OldTime(), 17);
  CMeal m = StoreMeal(OldTime() + CTimeSpan(60), 23, 1);
  const SSnapshot before = Snapshot();
  {
    // This change goes out of scope without Commit, which rolls back the move made inside it.
    CDiaryChange outer(db(), "Outer");
    ASSERT_TRUE(outer.IsStarted());
    ASSERT_EQ(1, doc().ChangeHealthDate(h, NewTime()));
    // The move has returned 1, yet nothing is logged: the entries are held back until the outer
    // change is committed.
    EXPECT_EQ("", HotSyncLog());
    EXPECT_EQ("", Journal());
  }
  EXPECT_TRUE(before == Snapshot());

  // The second half uses the meal, which the rolled-back change did not touch, so its record in
  // memory and its row still agree.
  CDiaryChange outer(db(), "Outer");
  ASSERT_EQ(1, doc().ChangeMealDate(m, NewTime()));
  EXPECT_EQ("", HotSyncLog());
  // Only this commit releases the waiting entry, so the log that was empty one line earlier now
  // holds the meal's number.
  ASSERT_EQ(1, outer.Commit());
  EXPECT_EQ(LogBytes({{4, 23}}), HotSyncLog());
  EXPECT_EQ("M@" + std::to_string(Time32(OldTime() + CTimeSpan(60))) + " ", JournalKinds());
  EXPECT_EQ(1, CountAt("Meal_Item", NewTime()));
}

// ---------------------------------------------------------------------------
// Personal bests and attached files

class DocWorkouts : public DocDataTest {
 protected:
  // The stored personal-best Blob: 0, then the keys.
  std::string StoredList() {
    // SQLite's hex() writes capital digits, which is why the expected text is built with %02X.
    return QueryText("SELECT hex(Blob) FROM Typed_Name WHERE Id=25004 AND Type=26");
  }
  // Builds the expected text with the same writer class the records use: a 32-bit zero, then each
  // key in the order given. An empty list therefore gives eight zero digits, not an empty string.
  static std::string Hex(std::initializer_list<std::uint32_t> keys) {
    std::vector<std::uint8_t> bytes;
    CByteWriter out(bytes);
    out.WriteU32(0);
    for (auto k : keys) out.WriteU32(k);
    std::string s;
    // Two digits and the terminating zero.
    char b[3];
    for (auto v : bytes) {
      std::snprintf(b, sizeof b, "%02X", v);
      s += b;
    }
    return s;
  }
  // Only fills a record and stores nothing. The test passes it to AddWorkout itself, because the
  // document call is what keeps the personal-best list in step.
  CWorkout NewWorkout(const CTime& date, DWORD data) {
    CWorkout w;
    w.Date = date;
    w.Activity = 4;
    w.Duration = CTimeSpan(1800);
    w.Workout_Data = data;
    return w;
  }
  // Both test times lie in 2009, so a recording stays in this folder when its workout is moved
  // between them.
  std::string YearFolder() { return ProfileFolder() + "/2009"; }
  std::string GpsFolder() { return ProfileFolder() + "/GPS"; }
};

TEST_F(DocWorkouts, PersonalBestListFollowsTheWorkoutWrites) {
  CWorkout a = NewWorkout(OldTime(), kWorkoutPersonalBest);
  CWorkout b = NewWorkout(NewTime(), kWorkoutPersonalBest);
  ASSERT_EQ(1, doc().AddWorkout(a));
  ASSERT_EQ(1, doc().AddWorkout(b));
  // The key of the later workout, which was also added last, stands first.
  EXPECT_EQ(Hex({Time32(NewTime()), Time32(OldTime())}), StoredList());

  // Present already: nothing stored.
  StartTrace();
  ASSERT_EQ(1, doc().UpdateWorkout(a));
  EXPECT_EQ(std::string::npos, TraceText().find("UpdateTypedName"));

  // Clearing the flag and updating must take the key out of the list, although the workout itself
  // stays.
  a.Workout_Data = 0;
  ASSERT_EQ(1, doc().UpdateWorkout(a));
  EXPECT_EQ(Hex({Time32(NewTime())}), StoredList());

  const CTime later = NewTime() + CTimeSpan(86400);
  // One call has to drop the old key and add the new one. Two keys here would mean that the old
  // one was left behind.
  ASSERT_EQ(1, doc().ChangeWorkoutDate(b, later));
  EXPECT_EQ(Hex({Time32(later)}), StoredList());

  // The move has put the new time into b, so this deletes the row at its new place. FALSE leaves
  // attached files alone.
  ASSERT_EQ(1, doc().DeleteWorkout(b, FALSE));
  // With the last key gone the row is still there and holds just the leading zero.
  EXPECT_EQ(Hex({}), StoredList());
  // The next profile load reads what was stored.
  g_personalBestKeys = {1, 2};
  // The keys 1 and 2 set just before are made up, so an empty list afterwards proves that loading
  // replaces what was in memory instead of adding to it.
  LoadPersonalBests();
  EXPECT_TRUE(g_personalBestKeys.empty());
  EXPECT_EQ(kPersonalBestRowId, g_personalBestRecord.Id);
}

TEST_F(DocWorkouts, DeleteRemovesTheFoundFilesOnlyWhenAskedAndTheRowWent) {
  // 0x0100 is number 1 in the bits that hold the heart-rate file number; it becomes the 01 at the
  // end of 09040501.hrm. The two flags stand for the files in the GPS folder.
  const DWORD data = 0x0100 | kWorkoutGpsFile | kWorkoutGpbxFile;
  const std::string hrm = YearFolder() + "/09040501.hrm";
  const std::string gpb = GpsFolder() + "/ZYN20090405100000.gpb";
  const std::string gpbx = GpsFolder() + "/2009-04-05_10-00-00.gpbx";
  for (const auto& f : {hrm, gpb, gpbx}) WriteBytes(f, "data");

  CWorkout w = StoreWorkout(OldTime(), 0, 0, data);
  // Without a condition the trigger refuses every delete from Workout. The files must then survive
  // even though TRUE asked for their removal, since the row still refers to them.
  FailOn("DELETE", "Workout");
  EXPECT_EQ(0, doc().DeleteWorkout(w, TRUE));
  for (const auto& f : {hrm, gpb, gpbx}) EXPECT_TRUE(fs::exists(f)) << f;
  // FailOn names its trigger after the table, so it can be dropped here and the same row deleted
  // normally.
  ASSERT_EQ(SQLITE_OK, Exec("DROP TRIGGER fail_Workout"));

  ASSERT_EQ(1, doc().DeleteWorkout(w, FALSE));
  for (const auto& f : {hrm, gpb, gpbx}) EXPECT_TRUE(fs::exists(f)) << f;

  // The row went with the previous delete but the files stayed, so storing the same workout again
  // pairs it with them for the last case.
  CWorkout again = StoreWorkout(OldTime(), 0, 0, data);
  ASSERT_EQ(1, doc().DeleteWorkout(again, TRUE));
  for (const auto& f : {hrm, gpb, gpbx}) EXPECT_FALSE(fs::exists(f)) << f;
}

TEST_F(DocWorkouts, MoveCopiesTheTimedFilesAndKeepsTheOldOnes) {
  // These three kinds carry the full time in their names, so a move needs a copy under the new
  // time. The .hrb file belongs in the year folder and the other two in the GPS folder.
  const DWORD data = kWorkoutHrbFile | kWorkoutGpsFile | kWorkoutGpbxFile;
  const std::string oldHrb = YearFolder() + "/ZYN20090405100000.hrb";
  const std::string oldGpb = GpsFolder() + "/ZYN20090405100000.gpb";
  const std::string oldGpbx = GpsFolder() + "/2009-04-05_10-00-00.gpbx";
  WriteBytes(oldHrb, "hrb");
  WriteBytes(oldGpb, "gpb");
  WriteBytes(oldGpbx, "gpbx");
  // A leftover under the new name is overwritten.
  WriteBytes(GpsFolder() + "/ZYN20090407183000.gpb", "leftover");

  CWorkout w = StoreWorkout(OldTime(), 0, 0, data);
  ASSERT_EQ(1, doc().ChangeWorkoutDate(w, NewTime()));
  // Each file has its own content, so a copy made from the wrong source would be noticed.
  EXPECT_EQ("hrb", ReadWholeFile(YearFolder() + "/ZYN20090407183000.hrb"));
  EXPECT_EQ("gpb", ReadWholeFile(GpsFolder() + "/ZYN20090407183000.gpb"));
  EXPECT_EQ("gpbx", ReadWholeFile(GpsFolder() + "/2009-04-07_18-30-00.gpbx"));
  for (const auto& f : {oldHrb, oldGpb, oldGpbx}) EXPECT_TRUE(fs::exists(f)) << f;
}

TEST_F(DocWorkouts, HeartRateFileIsNeverCopiedOntoItselfNorOverAnotherWorkouts) {
  const std::string own = YearFolder() + "/09040501.hrm";
  WriteBytes(own, "own recording");
  CWorkout w = StoreWorkout(OldTime(), 0, 0, 0x0100);

  // Later on the same day: the same name, the file stays as it is.
  const CTime sameDay = OldTime() + CTimeSpan(3600);
  // 10:00 becomes 11:00 on the same day. The .hrm name holds only the date and a number, so source
  // and target would be one file and copying could destroy it.
  ASSERT_EQ(1, doc().ChangeWorkoutDate(w, sameDay));
  EXPECT_EQ("own recording", ReadWholeFile(own));
  EXPECT_EQ(0x0100u, w.Workout_Data & kWorkoutHrmNumberMask);

  // To a day whose 01 belongs to another workout: the next free number.
  const std::string other = YearFolder() + "/09040701.hrm";
  WriteBytes(other, "other recording");
  // Stored at 17:30 on the target day with number 1, so 09040701.hrm has an owner when the move
  // arrives.
  StoreWorkout(NewTime() - CTimeSpan(3600), 0, 0, 0x0100);
  ASSERT_EQ(1, doc().ChangeWorkoutDate(w, NewTime()));
  EXPECT_EQ("other recording", ReadWholeFile(other));
  EXPECT_EQ("own recording", ReadWholeFile(YearFolder() + "/09040702.hrm"));
  // Number 1 is taken, so the recording becomes 09040702.hrm and the number bits change from
  // 0x0100 to 0x0200.
  EXPECT_EQ(0x0200u, w.Workout_Data & kWorkoutHrmNumberMask);
  char sql[160];
  std::snprintf(sql, sizeof sql, "SELECT Workout_Data FROM Workout WHERE Date=%f",
                static_cast<double>(COleDateTime(NewTime())));
  // The new number must also be in the stored row. If only the record in memory had it, a later
  // load would point to the other workout's file.
  EXPECT_EQ(0x0200, QueryInt(sql) & 0xFF00);
}

// A workout whose own recording is missing must not take over another
// workout's name: deleting it with its files would remove that recording.
TEST_F(DocWorkouts, AWorkoutWithoutItsHeartRateFileDoesNotTakeAnothersName) {
  const std::string other = YearFolder() + "/09040701.hrm";
  WriteBytes(other, "other recording");
  StoreWorkout(NewTime() - CTimeSpan(3600), 0, 0, 0x0100);
  CWorkout w = StoreWorkout(OldTime(), 0, 0, 0x0100);  // its 09040501.hrm is gone
  ASSERT_EQ(1, doc().ChangeWorkoutDate(w, NewTime()));
  // There is nothing to copy, yet the number still moves on to 2 because 1 is in use on that day.
  EXPECT_EQ(0x0200u, w.Workout_Data & kWorkoutHrmNumberMask);
  // With number 2 the delete looks for 09040702.hrm, which does not exist, and leaves the other
  // recording alone.
  ASSERT_EQ(1, doc().DeleteWorkout(w, TRUE));
  EXPECT_EQ("other recording", ReadWholeFile(other));
}

TEST_F(DocWorkouts, MoveFailsWhenTheDayHasNoFreeHeartRateName) {
  WriteBytes(YearFolder() + "/09040501.hrm", "own");
  // The name has room for two digits, so numbers 01 to 99 are all a day can hold.
  for (int n = 1; n <= 99; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "/090407%02d.hrm", n);
    WriteBytes(YearFolder() + name, "x");
  }
  CWorkout w = StoreWorkout(OldTime(), 0, 0, 0x0100);
  const std::string before = DumpDiary();
  // The workout's own file exists, so the move fails only for want of a free name. It must fail as
  // a whole, leaving both the row and the record at the old time.
  EXPECT_EQ(0, doc().ChangeWorkoutDate(w, NewTime()));
  EXPECT_EQ(before, DumpDiary());
  EXPECT_EQ(OldTime(), w.Date);
}

// ---------------------------------------------------------------------------
// Sets and finds

class DocSets : public DocDataTest {};

// Counts the statements that read the Workout_Set table.
int CountSetReads(void* counter, int action, const char* table, const char*, const char*,
                  const char*) {
  // SQLite calls an authorizer while it compiles a statement and reports the columns the statement
  // reads. The table name can be null for other actions, so it is tested before the comparison.
  if (action == SQLITE_READ && table && std::string(table) == "Workout_Set")
    ++*static_cast<int*>(counter);
  // Lets the statement go ahead; another result would deny or blank the access and change what is
  // being measured.
  return SQLITE_OK;
}

TEST_F(DocSets, SetsLoadAtTheirIndexAndANegativeIndexIsSkipped) {
  CWorkout w = StoreWorkout(OldTime(), 0, 2);
  CWorkoutSet third;
  third.Date = OldTime();
  // Indexes 0 and 1 are already stored, so index 3 leaves a hole at 2.
  third.Set_Index = 3;
  third.ID = 103;
  ASSERT_TRUE(db().AddWorkoutSet(third));
  CWorkoutSet stray;
  stray.Date = OldTime();
  stray.Set_Index = -1;
  ASSERT_TRUE(db().AddWorkoutSet(stray));
  StartTrace();

  std::vector<CWorkoutSet> sets;
  // The result is the highest index plus one, 3 + 1 = 4, and not the number of rows. The vector
  // position therefore always equals the set's index.
  ASSERT_EQ(4, doc().LoadWorkoutSets(w, sets));
  ASSERT_EQ(4u, sets.size());
  EXPECT_EQ(100, sets[0].ID);
  EXPECT_EQ(101, sets[1].ID);
  // The hole is filled with an empty set, recognisable by its index of -1.
  EXPECT_TRUE(sets[2].IsEmpty());
  EXPECT_EQ(-1, sets[2].Set_Index);
  EXPECT_EQ(103, sets[3].ID);
  EXPECT_NE(std::string::npos, TraceText().find("set with index -1 skipped"));

  // A count that is too low, 2 instead of 4, must be corrected from the sets that were actually
  // read.
  w.Workout_Set_Count = 2;
  ASSERT_EQ(1, doc().ReloadWorkoutSets(w, sets));
  EXPECT_EQ(4, w.Workout_Set_Count);

  int reads = 0;
  sqlite3_set_authorizer(db().GetHandle(), CountSetReads, &reads);
  w.Workout_Set_Count = 0;
  // A count of zero answers the question without the database: the vector is emptied, and the
  // authorizer sees no read of the set table.
  EXPECT_EQ(0, doc().LoadWorkoutSets(w, sets));
  EXPECT_TRUE(sets.empty());
  // The counter is a local variable, so the authorizer is removed before it goes out of scope.
  sqlite3_set_authorizer(db().GetHandle(), nullptr, nullptr);
  EXPECT_EQ(0, reads);
}

// A period's sets read in one walk are the sets each workout's own find
// gives: gaps, a negative index skipped, a workout without sets, another
// profile's sets at the same moment and a set between two workouts.
TEST_F(DocSets, SetsOfAPeriodAreEachWorkoutsOwnSets) {
  std::vector<CWorkout> workouts;
  workouts.push_back(StoreWorkout(CTime(2011, 5, 1, 8, 0, 0), 0, 3));
  workouts.push_back(StoreWorkout(CTime(2011, 5, 1, 18, 30, 0), 0, 0));
  workouts.push_back(StoreWorkout(CTime(2011, 5, 2, 7, 15, 0), 0, 2));
  workouts.push_back(StoreWorkout(CTime(2011, 5, 4, 6, 0, 0), 0, 1));
  CWorkoutSet extra;
  extra.Date = workouts[2].Date;
  extra.Set_Index = 5;  // a gap before it
  extra.ID = 105;
  ASSERT_TRUE(db().AddWorkoutSet(extra));
  // The same record is stored again with a negative index, which has no place in a vector and must
  // be skipped by both ways of loading.
  extra.Set_Index = -2;
  ASSERT_TRUE(db().AddWorkoutSet(extra));
  CWorkoutSet between;  // at no workout's moment
  between.Date = CTime(2011, 5, 3, 12, 0, 0);
  between.ID = 99;
  ASSERT_TRUE(db().AddWorkoutSet(between));
  // Copies each set to profile 2 at the same moment with its index raised by 10. If the walk
  // ignored the profile, the vectors would grow; even the skipped -2 would turn into a valid 8.
  ASSERT_EQ(SQLITE_OK, Exec("INSERT INTO Workout_Set (ProfileID, Date, Set_Index, ID) SELECT 2, Date, "
                            "Set_Index + 10, 7 FROM Workout_Set"));
  // Zero marks this workout as having no sets. The loop after it raises other zero counts to 1,
  // because a zero would make the single find return without reading.
  workouts[1].Workout_Set_Count = 0;
  for (CWorkout& w : workouts)
    if (w.Workout_Set_Count == 0 && &w != &workouts[1]) w.Workout_Set_Count = 1;

  std::vector<std::vector<CWorkoutSet>> all;
  doc().LoadWorkoutSetsOfWorkouts(workouts, all);
  ASSERT_EQ(workouts.size(), all.size());
  for (std::size_t i = 0; i < workouts.size(); ++i) {
    SCOPED_TRACE(i);
    std::vector<CWorkoutSet> own;
    // The find for one workout serves as the reference that the walk over the period has to match.
    doc().LoadWorkoutSets(workouts[i], own);
    ASSERT_EQ(own.size(), all[i].size());
    for (std::size_t k = 0; k < own.size(); ++k) {
      EXPECT_EQ(own[k].ID, all[i][k].ID);
      EXPECT_EQ(own[k].Set_Index, all[i][k].Set_Index);
      EXPECT_EQ(own[k].Sets, all[i][k].Sets);
    }
  }
  // The highest index is 5, so there are six places: sets at 0, 1 and 5 and empty ones at 2 to 4.
  EXPECT_EQ(6u, all[2].size());
  EXPECT_TRUE(all[1].empty());
}

// A period's meal totals from one walk over the items equal each meal's own
// ComputeTotals: several items, none, an item at no meal's moment, another
// profile's items at the same moment.
TEST_F(DocSets, MealTotalsOfAPeriodAreEachMealsOwn) {
  std::vector<CMeal> meals;
  auto store = [&](const CTime& date, int items) {
    CMeal m;
    m.Date = date;
    m.Type = 1;
    StoreWithItems(db(), m, items, [](CMealItem& item) {
      // Gives 100, 137, 174, 211 and so on by index. The values differ, so a lost or doubled item
      // changes the total.
      item.Calories = static_cast<std::int16_t>(100 + 37 * item.Item_Index);
      item.Cals_From_Fat = static_cast<std::int16_t>(9 * item.Item_Index);
      item.Food_Grp = 2;
      item.Food_Grp_Serv = 0.5f + static_cast<float>(item.Item_Index);
    });
    meals.push_back(m);
  };
  store(CTime(2011, 6, 1, 7, 0, 0), 3);
  store(CTime(2011, 6, 1, 12, 0, 0), 0);
  store(CTime(2011, 6, 2, 19, 45, 0), 4);
  CMealItem stray;
  // Lies between the second and third meal. Its 999 calories must not be added to either
  // neighbour.
  stray.Date = CTime(2011, 6, 1, 15, 0, 0);
  stray.Calories = 999;
  ASSERT_TRUE(db().AddMealItem(stray));
  // Gives profile 2 items at the same moments with 5000 calories each, so a single one that
  // slipped in would be plain to see.
  ASSERT_EQ(SQLITE_OK, Exec("INSERT INTO Meal_Item (ProfileID, Date, Item_Index, Calories) SELECT 2, "
                            "Date, Item_Index, 5000 FROM Meal_Item"));
  // Copied before any totals exist, so the two ways of computing start from the same records.
  std::vector<CMeal> bulk = meals;
  CMealItemRS items(db());
  CMeal::ComputeTotalsOfMeals(bulk, items);
  for (std::size_t i = 0; i < meals.size(); ++i) {
    SCOPED_TRACE(i);
    // This must also hold for the meal without items: having nothing to add still counts as
    // computed.
    EXPECT_TRUE(bulk[i].AreTotalsValid());
    meals[i].ComputeTotals(db());
    // Row 0 takes the meal's own totals and row 1 those from the walk.
    int energy[2][5] = {};
    meals[i].GetEnergyBreakdown(&energy[0][0], &energy[0][1], &energy[0][2], &energy[0][3], &energy[0][4], 0);
    bulk[i].GetEnergyBreakdown(&energy[1][0], &energy[1][1], &energy[1][2], &energy[1][3], &energy[1][4], 0);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(energy[0][k], energy[1][k]);
    EXPECT_EQ(meals[i].Nutrients, bulk[i].Nutrients);
  }
  int energy = 0;
  bulk[2].GetEnergyBreakdown(&energy, nullptr, nullptr, nullptr, nullptr, 0);
  // A fixed sum of 622 for the four items, so the test does not pass merely because both ways are
  // wrong alike.
  EXPECT_EQ(100 + 137 + 174 + 211, energy);
}

TEST_F(DocSets, FindMatchingWorkout) {
  const CTime start(2009, 4, 5, 8, 0, 0);
  StoreWorkout(start);  // lasts one hour
  StoreWorkout(CTime(2009, 4, 6, 8, 0, 0), 0, 0, kWorkoutTemplate);
  // The stored workout runs from 8:00 to 9:00. A gap of up to 3600 seconds on either side still
  // matches: a start at 10:00:00 is found but 10:00:01 is not, and an end at 7:00:00 is found but
  // 6:59:59 is not.
  struct Case {
    CTime a, b;
    int result;
    CTime found;
  } cases[] = {
      {CTime(2009, 4, 5, 10, 0, 0), CTime(2009, 4, 5, 11, 0, 0), 1, start},  // 3600 s after its end
      {CTime(2009, 4, 5, 10, 0, 1), CTime(2009, 4, 5, 11, 0, 0), 0, CTime()},
      {CTime(2009, 4, 5, 8, 30, 0), CTime(2009, 4, 5, 9, 0, 0), 1, start},   // ends after A
      {CTime(2009, 4, 5, 6, 0, 0), CTime(2009, 4, 5, 7, 0, 0), 1, start},    // starts 3600 s after B
      {CTime(2009, 4, 5, 6, 0, 0), CTime(2009, 4, 5, 6, 59, 59), 0, CTime()},
      {CTime(2009, 4, 6, 8, 30, 0), CTime(2009, 4, 6, 9, 0, 0), 0, CTime()},  // only the template
  };
  for (const Case& c : cases) {
    CWorkout out;
    EXPECT_EQ(c.result, doc().FindMatchingWorkout(c.a, c.b, out)) << c.a.GetTime();
    if (c.result) {
      EXPECT_EQ(c.found, out.Date);
    }
  }
  // The search uses the document's shared recordset and must close it again, whether or not it
  // found something.
  EXPECT_FALSE(doc().m_WorkoutRS.IsOpen());
}

TEST_F(DocSets, LastWorkoutOfActivityAndTypedNameFlags) {
  StoreWorkout(OldTime());
  StoreWorkout(NewTime());
  // A minute later than the newest real workout, so it would be the answer if templates were not
  // passed over.
  StoreWorkout(NewTime() + CTimeSpan(60), 0, 0, kWorkoutTemplate);
  CWorkout out;
  ASSERT_EQ(1, doc().GetLastWorkoutOfActivity(4, out));
  EXPECT_EQ(NewTime(), out.Date);
  EXPECT_FALSE(doc().m_WorkoutRS.IsOpen());
  EXPECT_EQ(0, doc().GetLastWorkoutOfActivity(5, out));

  CTypedName item(kTypeCourse);
  item.Name = "Park";
  item.Name_Flags = 0x25;
  ASSERT_TRUE(doc().AddNewTypedName(item));
  DWORD flags = 0;
  // The Id is filled in by AddNewTypedName, so the lookup can use it directly.
  ASSERT_EQ(1, doc().GetTypedNameFlags(item.Id, flags));
  EXPECT_EQ(0x25u, flags);
  // No row has this Id; the result 0 tells that apart from an entry whose flags happen to be zero.
  EXPECT_EQ(0, doc().GetTypedNameFlags(14999, flags));
}

}  // namespace
