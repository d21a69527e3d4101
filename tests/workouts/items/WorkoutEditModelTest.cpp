// The workout editor's model over a diary the test makes: the store of a
// workout with its sets (new, updated, moved, refused, failing half-way),
// the sets a new workout starts with, Cancel's change test, and the numbers
// the General page computes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <utility>

#include "core/profile/PersonalBests.h"
#include "core/db/TypedName.h"
#include "core/db/WorkoutStoreRider.h"
#include "core/text/Units.h"
#include "core/profile/UserProfile.h"
#include "core/records/Workout.h"
#include "core/records/WorkoutSet.h"
#include "tests/core/DocDataFixture.h"
#include "workouts/items/NamedItemRules.h"
#include "workouts/items/WorkoutEditModel.h"

namespace {

// The model treats these two differently: running has intervals or laps as its sets, strength has
// exercises.
constexpr std::int16_t kRunning = 4;
constexpr std::int16_t kStrength = 8;

// The store tests put workouts at t1_ and t2_, open a model on a new or a stored one and hand its
// sets to Store. An edit calls LoadSets first, because that also collects the Palm ids of the
// stored sets. Failure tests compare State() before and after.
class WorkoutEditModel : public DocDataTest {
 protected:
  void SetUp() override {
    DocDataTest::SetUp();
    // Left on, this would let a new workout start with the previous workout's laps, and the tests
    // that expect no sets would break.
    g_currentProfile.UsePrevSets = 0;
  }
  static std::vector<CWorkoutSet> Sets(int count) {
    std::vector<CWorkoutSet> sets(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
      // Distinct ids and counts tell the sets apart. Date and index are left alone, so both have
      // to come from Store.
      sets[static_cast<std::size_t>(i)].ID = static_cast<std::int16_t>(200 + i);
      sets[static_cast<std::size_t>(i)].Sets = static_cast<WORD>(i + 2);
    }
    return sets;
  }
  std::int64_t SetCount(const CTime& date) { return CountAt("Workout_Set", date); }
  std::int64_t StoredSetCount(const CTime& date) {
    char sql[160];
    // %f prints six decimals, so the equality suits times whose day fraction fits in them: 7:30 is
    // exactly 0.3125, while 9:15 is 0.385416 and more.
    std::snprintf(sql, sizeof sql, "SELECT Workout_Set_Count FROM Workout WHERE Date=%f",
                  static_cast<double>(COleDateTime(date)));
    return QueryInt(sql);
  }
  // The state a failed store must leave behind.
  std::string State() {
    std::string keys;
    // These keys are a global in memory, so undoing the database work alone would not put a
    // changed key back.
    for (DWORD key : g_personalBestKeys) keys += std::to_string(key) + " ";
    return DumpDiary() + "keys: " + keys + " filter: " + std::to_string(doc().IsActivityInFilter(kRunning));
  }

  const CTime t1_{2025, 5, 3, 7, 30, 0};
  const CTime t2_{2025, 5, 4, 18, 0, 0};
};

TEST_F(WorkoutEditModel, NewWorkoutStoresRowAndNumberedSetsAndShowsTheActivity) {
  // Running is taken out of the filter first, so that the filter check further down tests Store
  // and not the starting state.
  doc().SetActivityInFilter(TRUE, kRunning, FALSE);
  CWorkoutEditModel model(doc(), t1_, kRunning);
  EXPECT_FALSE(model.IsStrength());
  EXPECT_EQ(EWorkoutSetKind::kIntervals, model.GetSetKind());
  EXPECT_TRUE(model.LoadSets().empty());
  model.workout.Duration = CTimeSpan(2700);
  std::vector<CWorkoutSet> sets = Sets(3);
  ASSERT_EQ(EWorkoutStore::kStored, model.Store(sets));
  EXPECT_EQ(1, CountAt("Workout", t1_));
  EXPECT_EQ(3, StoredSetCount(t1_));
  char sql[200];
  // The inner select sorts the rows before they are joined into one text. Numbering starts at 0
  // and follows the vector's order.
  std::snprintf(sql, sizeof sql,
                "SELECT group_concat(Set_Index || ':' || ID, ',') FROM (SELECT * FROM Workout_Set "
                "WHERE Date=%f ORDER BY Set_Index)",
                static_cast<double>(COleDateTime(t1_)));
  sqlite3_stmt* st = nullptr;
  ASSERT_EQ(SQLITE_OK, sqlite3_prepare_v2(db().GetHandle(), sql, -1, &st, nullptr));
  ASSERT_EQ(SQLITE_ROW, sqlite3_step(st));
  // The text belongs to the statement, so it is compared before sqlite3_finalize frees it.
  EXPECT_STREQ("0:200,1:201,2:202", reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
  sqlite3_finalize(st);
  EXPECT_TRUE(doc().IsActivityInFilter(kRunning));

  // A strength workout is of the other kind.
  CWorkoutEditModel strength(doc(), t2_, kStrength);
  EXPECT_TRUE(strength.IsStrength());
  EXPECT_EQ(EWorkoutSetKind::kExercises, strength.GetSetKind());
}

TEST_F(WorkoutEditModel, TakenTimesAreRefusedAndAMoveTakesSetsFilesAndPersonalBest) {
  StoreWorkout(t1_, 0, 2, kWorkoutPersonalBest);
  AddPersonalBest(t1_);
  CWorkout other = StoreWorkout(t2_);
  const std::string before = State();

  // A new workout at a stored workout's time.
  CWorkoutEditModel clash(doc(), t2_, kRunning);
  std::vector<CWorkoutSet> none;
  EXPECT_EQ(EWorkoutStore::kTimeTaken, clash.Store(none));
  EXPECT_EQ(before, State());

  CWorkout stored;
  ASSERT_TRUE(doc().m_WorkoutRS.FindExactWorkout(t1_, stored));
  doc().m_WorkoutRS.Close();
  CWorkoutEditModel model(doc(), stored, false);
  std::vector<CWorkoutSet> sets = model.LoadSets();
  ASSERT_EQ(2u, sets.size());
  // A refused move must leave the model usable as well as the diary: the same model and sets are
  // stored at t3 below.
  model.workout.Date = t2_;
  EXPECT_EQ(EWorkoutStore::kTimeTaken, model.Store(sets));
  EXPECT_EQ(before, State());

  // A heart-rate file attached at the old time is copied to the new one.
  const CTime t3(2025, 5, 6, 9, 15, 0);
  model.workout.Date = t3;
  ASSERT_EQ(EWorkoutStore::kStored, model.Store(sets));
  EXPECT_EQ(0, CountAt("Workout", t1_));
  EXPECT_EQ(0, SetCount(t1_));
  EXPECT_EQ(1, CountAt("Workout", t3));
  EXPECT_EQ(2, SetCount(t3));
  EXPECT_EQ((std::vector<DWORD>{PersonalBestKey(t3)}), g_personalBestKeys);
  // Rebuilding the keys from the diary must give the same list, which shows that the flag moved
  // with the row and not just the key in memory.
  LoadPersonalBests();
  EXPECT_EQ((std::vector<DWORD>{PersonalBestKey(t3)}), g_personalBestKeys);
  (void)other;
}

TEST_F(WorkoutEditModel, AnEmptiedListLeavesNoSetRows) {
  CWorkout stored = StoreWorkout(t1_, 0, 3);
  CWorkoutEditModel model(doc(), stored, false);
  ASSERT_EQ(3u, model.LoadSets().size());
  std::vector<CWorkoutSet> none;
  // Two places must reach zero: the count kept in the workout's row and the rows in Workout_Set.
  ASSERT_EQ(EWorkoutStore::kStored, model.Store(none));
  EXPECT_EQ(0, StoredSetCount(t1_));
  EXPECT_EQ(0, SetCount(t1_));
}

TEST_F(WorkoutEditModel, FailuresLeaveEverythingAsItWas) {
  // A case names the statement a trigger refuses and its condition. NEW.Set_Index = 1 lets set 0
  // in first, so the store breaks with part of its work done. A move fails on INSERT because it
  // writes a new Workout row, whereas an edit in place updates the old one. The last two cases
  // have no trigger; there the rider returns false.
  const struct {
    const char* name;
    const char* event;
    const char* table;
    const char* when;
    bool moved;
    bool isNew;
    bool riderFails;  // what rides on the store fails, not the store itself
  } cases[] = {
      {"row of a new workout", "INSERT", "Workout", "1", false, true, false},
      {"second set of a new workout", "INSERT", "Workout_Set", "NEW.Set_Index = 1", false, true,
       false},
      {"row update", "UPDATE", "Workout", "1", false, false, false},
      {"second set of an edited workout", "INSERT", "Workout_Set", "NEW.Set_Index = 1", false,
       false, false},
      {"move", "INSERT", "Workout", "1", true, false, false},
      {"what rides on a new workout", nullptr, nullptr, nullptr, false, true, true},
      {"what rides on an edited workout", nullptr, nullptr, nullptr, false, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one diary, so tables and keys are emptied for each.
    Exec("DELETE FROM Workout; DELETE FROM Workout_Set;");
    InitPersonalBests();
    StoreWorkout(t1_, 0, 2, kWorkoutPersonalBest);
    AddPersonalBest(t1_);
    doc().SetActivityInFilter(TRUE, kRunning, FALSE);
    CWorkout stored;
    ASSERT_TRUE(doc().m_WorkoutRS.FindExactWorkout(t1_, stored));
    doc().m_WorkoutRS.Close();
    const std::string before = State();
    if (c.event) FailOn(c.event, c.table, c.when);
    // The rider is not handed to the model: while it exists, Store calls it. It must therefore be
    // made before Store and outlive it. Returning false makes the store fail.
    CWorkoutStoreRider rider([&c](CWorkout&) { return !c.riderFails; });
    std::unique_ptr<CWorkoutEditModel> model;
    if (c.isNew) {
      model = std::make_unique<CWorkoutEditModel>(doc(), t2_, kRunning);
      // The flag is set on the new workout and cleared on the stored one below, so in both a store
      // that got through would change the keys and State() would show it.
      model->workout.Workout_Data |= kWorkoutPersonalBest;
    } else {
      model = std::make_unique<CWorkoutEditModel>(doc(), stored, false);
      model->LoadSets();
      model->workout.Workout_Data &= ~kWorkoutPersonalBest;
      if (c.moved) model->workout.Date = t2_;
    }
    // After a failure the model must still hold the edit, its new time included, so that Store can
    // be tried again, as the hot sync test does.
    const CWorkout edited = model->workout;
    std::vector<CWorkoutSet> sets = Sets(3);
    EXPECT_EQ(EWorkoutStore::kFailed, model->Store(sets));
    EXPECT_EQ(before, State());
    EXPECT_TRUE(edited.IsEqual(model->workout));
    EXPECT_EQ(edited.Date, model->workout.Date);
    // A trigger left in place could refuse the statements that prepare the next case.
    if (c.event) Exec(std::string("DROP TRIGGER fail_") + c.table);
  }
}

TEST_F(WorkoutEditModel, WhatRidesOnTheStoreIsWrittenWithTheWorkout) {
  StoreWorkout(t1_, 0, 0, 0);
  CWorkout replaced;
  ASSERT_TRUE(doc().m_WorkoutRS.FindExactWorkout(t1_, replaced));
  doc().m_WorkoutRS.Close();
  std::vector<CTime> seen;
  // The rider deletes the workout at t1_ while the one at t2_ is being stored, so that one
  // replaces the other in a single store. Its result decides whether that store succeeds.
  CWorkoutStoreRider rider([&](CWorkout& stored) {
    seen.push_back(stored.Date);
    // The store's row is written: the rider sees it in the diary.
    EXPECT_EQ(1, CountAt("Workout", stored.Date));
    return doc().DeleteWorkout(replaced, FALSE) != 0;
  });
  CWorkoutEditModel model(doc(), t2_, kRunning);
  std::vector<CWorkoutSet> sets = Sets(1);
  ASSERT_EQ(EWorkoutStore::kStored, model.Store(sets));
  EXPECT_EQ(std::vector<CTime>{t2_}, seen);
  EXPECT_EQ(0, CountAt("Workout", t1_));
  EXPECT_EQ(1, CountAt("Workout", t2_));
}

TEST_F(WorkoutEditModel, HotSyncLogsTheOpeningIdsOnlyAfterASuccessfulStore) {
  EnableHotSync();
  StoreWorkout(t1_, 0, 2);
  // Gives the two sets the ids 70 and 71, which LoadSets is to collect in palmIds.
  Exec("UPDATE Workout_Set SET Palm_Rec_ID = 70 + Set_Index");
  CWorkout stored;
  ASSERT_TRUE(doc().m_WorkoutRS.FindExactWorkout(t1_, stored));
  doc().m_WorkoutRS.Close();
  CWorkoutEditModel model(doc(), stored, false);
  std::vector<CWorkoutSet> sets = model.LoadSets();
  EXPECT_EQ((std::vector<DWORD>{70, 71}), model.palmIds);
  FailOn("INSERT", "Workout_Set");
  // The failed store must write nothing to the log and must keep palmIds, because the second try
  // logs from them. Once logged they are emptied, so a further store cannot log them twice.
  EXPECT_EQ(EWorkoutStore::kFailed, model.Store(sets));
  EXPECT_EQ("", HotSyncLog());
  Exec("DROP TRIGGER fail_Workout_Set");
  ASSERT_EQ(EWorkoutStore::kStored, model.Store(sets));
  EXPECT_EQ(LogBytes({{kHotSyncWorkoutSet, 70}, {kHotSyncWorkoutSet, 71}}), HotSyncLog());
  EXPECT_TRUE(model.palmIds.empty());
}

TEST_F(WorkoutEditModel, NewWorkoutStartsWithThePreviousWorkoutsLaps) {
  StoreWorkout(t1_, 0, 3, kWorkoutLaps);
  g_currentProfile.UsePrevSets = 1;
  CWorkoutEditModel model(doc(), t2_, kRunning);
  // Asked before LoadSets: the kind is already taken from the previous workout when the model is
  // built.
  EXPECT_EQ(EWorkoutSetKind::kLaps, model.GetSetKind());
  EXPECT_EQ(3u, model.LoadSets().size());

  // A workout an import made from a file without laps keeps none: the
  // previous workout's laps are not the file's.
  CWorkout imported;
  imported.Date = t2_;
  imported.Activity = kRunning;
  imported.Workout_Data = 0x0100 | 0x02;  // the day's .hrm file 1, heart-rate data
  // The last argument is true for a workout that arrives filled in but is not in the diary yet; a
  // stored one is opened with false.
  CWorkoutEditModel fromFile(doc(), imported, true);
  EXPECT_EQ(EWorkoutSetKind::kIntervals, fromFile.GetSetKind());
  EXPECT_TRUE(fromFile.LoadSets().empty());

  g_currentProfile.UsePrevSets = 0;
  CWorkoutEditModel plain(doc(), t2_, kRunning);
  EXPECT_EQ(EWorkoutSetKind::kIntervals, plain.GetSetKind());
  EXPECT_TRUE(plain.LoadSets().empty());
}

TEST_F(WorkoutEditModel, AOneTimeRoutineFillsTheWorkoutButNotItsFilesOrFlags) {
  CWorkout routine;
  routine.Duration = CTimeSpan(1800);
  routine.Calories = 321;
  routine.Notes = "routine";
  // Of these bits just kWorkoutLaps may reach the new workout, since it describes the sets that
  // come along. The others speak of the routine's own record and files.
  routine.Workout_Data = kWorkoutTemplate | kWorkoutPersonalBest | kWorkoutGpsFile | 0x0300 | kWorkoutLaps;
  routine.Workout_Set_Count = 2;
  CTypedName activity(kTypeActivity);
  activity.Name = "Hill repeats";
  activity.Name_Flags = 0x4 | kActivityHasRoutine | kActivityRoutineOnce;
  const std::vector<BYTE> packed = routine.PackW(Sets(2));
  activity.Blob = BLOBEX(packed);
  ASSERT_TRUE(doc().AddNewTypedName(activity));
  // A workout refers to an added activity by the negative of its typed name's Id.
  const auto id = static_cast<std::int16_t>(-static_cast<int>(activity.Id));

  CWorkoutEditModel model(doc(), t1_, id);
  std::vector<CWorkoutSet> sets = model.LoadSets();
  ASSERT_EQ(2u, sets.size());
  EXPECT_EQ(1800, model.workout.Duration.GetTotalSeconds());
  EXPECT_EQ(321, model.workout.Calories);
  EXPECT_EQ("routine", model.workout.Notes);
  // Date and activity stay those the model was opened with; the packed routine's are not taken
  // over.
  EXPECT_EQ(t1_, model.workout.Date);
  EXPECT_EQ(id, model.workout.Activity);
  EXPECT_EQ(kWorkoutLaps, model.workout.Workout_Data);
  ASSERT_EQ(EWorkoutStore::kStored, model.Store(sets));

  CWorkout stored;
  ASSERT_TRUE(doc().m_WorkoutRS.FindExactWorkout(t1_, stored));
  doc().m_WorkoutRS.Close();
  EXPECT_EQ(kWorkoutLaps, stored.Workout_Data);
  EXPECT_TRUE(g_personalBestKeys.empty());
  CTypedName after(kTypeActivity);
  ASSERT_TRUE(doc().m_TypedNameRS.FindExactTypedName(activity.Id, kTypeActivity, after));
  doc().m_TypedNameRS.Close();
  // Once used, the routine stops filling new workouts but stays with the activity. Bit 0x2 was not
  // set above, so using the activity has set it.
  EXPECT_EQ(0u, after.Name_Flags & kActivityRoutineOnce);
  EXPECT_NE(0u, after.Name_Flags & kActivityHasRoutine);
  EXPECT_NE(0u, after.Name_Flags & 0x2);  // shown in the activity filter
}

TEST_F(WorkoutEditModel, CancelAsksOnlyForRealChanges) {
  // The comparison is with the workout as the model opened it, so what the model filled in itself
  // is no change.
  CWorkoutEditModel fresh(doc(), t1_, kRunning);
  EXPECT_FALSE(fresh.IsChanged(false));
  fresh.workout.HR = 120;
  EXPECT_TRUE(fresh.IsChanged(false));

  CWorkout stored;
  stored.Date = t1_;
  stored.Activity = kRunning;
  stored.Fat = 1.234f;
  stored.Pace = 3.04f;
  stored.Pct = 55.5f;
  // Numbers are compared at a limited number of decimals: 3.04 and 3.01 are both 3.0 at one
  // decimal and differ at two, so use2Dec alone turns the same edit into a change. The date is
  // left out of the comparison.
  const struct {
    const char* name;
    void (*edit)(CWorkout&);
    bool use2Dec;
    bool changed;
  } cases[] = {
      {"nothing", [](CWorkout&) {}, false, false},
      {"date and time only", [](CWorkout& w) { w.Date = CTime(2025, 6, 1, 8, 0, 0); }, false, false},
      {"fat within two decimals", [](CWorkout& w) { w.Fat = 1.2349f; }, false, false},
      {"fat changed", [](CWorkout& w) { w.Fat = 1.24f; }, false, true},
      {"pace within one decimal", [](CWorkout& w) { w.Pace = 3.01f; }, false, false},
      {"pace at two decimals", [](CWorkout& w) { w.Pace = 3.01f; }, true, true},
      {"percentage within one decimal", [](CWorkout& w) { w.Pct = 55.54f; }, false, false},
      {"percentage changed", [](CWorkout& w) { w.Pct = 55.6f; }, false, true},
      {"note", [](CWorkout& w) { w.Notes = "x"; }, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CWorkoutEditModel model(doc(), stored, false);
    c.edit(model.workout);
    EXPECT_EQ(c.changed, model.IsChanged(c.use2Dec));
  }
}

// A new workout starts in the profile's units; they alone are no change.
TEST_F(WorkoutEditModel, ANewWorkoutStartsInTheProfilesUnits) {
  // A paceGraphUnit of -1 means none is chosen, and the pace follows the unit system. A chosen one
  // is taken if it belongs to that system; 4, min/mi, under metric falls back to 1. The profile
  // must be set before the model is built, because the constructor reads it.
  const struct {
    const char* name;
    int prefUnits, paceGraphUnit;
    int distanceUnit, paceUnit;
  } cases[] = {
      {"metric", 1, -1, 1, 1},                    // km, km/h
      {"English", 0, -1, 0, 0},                   // mi, mi/h
      {"metric with a chosen pace unit", 1, 5, 1, 5},  // min/km
      {"metric with a pace unit in miles", 1, 4, 1, 1},  // km/h, not min/mi
      {"English with a chosen pace unit", 0, 4, 0, 4},  // min/mi
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    g_currentProfile.PrefUnits = c.prefUnits;
    g_currentProfile.PaceGraphUnit = c.paceGraphUnit;
    CWorkoutEditModel model(doc(), t1_, kRunning);
    EXPECT_EQ(c.distanceUnit, model.workout.Distance_Unit);
    EXPECT_EQ(c.paceUnit, model.workout.Pace_Unit);
    EXPECT_EQ(c.prefUnits == 1 ? 1 : 0, GetProfileSetWeightUnit());  // kg, lb
    EXPECT_FALSE(model.IsChanged(false));
    model.workout.Distance = 5;
    EXPECT_TRUE(model.IsChanged(false));
  }
}

TEST_F(WorkoutEditModel, EnergyAndFat) {
  // 100 kcal / 0.239 = 418.4 kJ, shown as 418. On the way back the result has to be rounded, not
  // cut, or the round trip would lose a kilocalorie.
  EXPECT_EQ(418, EnergyToShown(100, true));
  EXPECT_EQ(100, EnergyToShown(100, false));
  EXPECT_EQ(100, EnergyFromShown(418, true));  // 99.902
  CWorkout w;
  ASSERT_TRUE(OverrideEnergy(w, 418, true));
  EXPECT_EQ(100, w.Calories);
  // Fat is kept in kilograms: 100 / 3500 = 0.0286 lb, and divided by 2.20459 that is 0.01296 kg.
  EXPECT_FLOAT_EQ(static_cast<float>(100 / 3500.0 / 2.20459), w.Fat);
  EXPECT_EQ(kWorkoutEnergyEntered, w.Workout_Data);
  // The field is a signed 16-bit number: what does not fit it is refused,
  // never kept wrapped (40000 kcal read -25536 everywhere but the editor).
  // 137102 kJ x 0.239 = 32767.4 kcal; 137103 kJ = 32767.6.
  for (const auto& [shown, kj] : {std::pair{137103L, true}, {32768L, false}, {40000L, false},
                                  {274207L, true}, {65535L, false}}) {
    EXPECT_FALSE(OverrideEnergy(w, shown, kj)) << shown;
    // A refusal keeps the last accepted energy. 274207 kJ is 65535 kcal, which cut to 16 bits
    // would read -1.
    EXPECT_EQ(100, w.Calories) << shown;
  }
  ASSERT_TRUE(OverrideEnergy(w, 137102, true));
  EXPECT_EQ(32767, w.Calories);
  ASSERT_TRUE(OverrideEnergy(w, 32767, false));
  EXPECT_EQ(32767, w.Calories);

  // Both entered: a new duration changes neither.
  OverrideFat(w, 2.5f, true);
  EXPECT_EQ(kWorkoutEnergyEntered | kWorkoutFatEntered, w.Workout_Data);
  w.Activity = kRunning;
  g_currentProfile.Weight = 70;
  // Duration and exertion are still written, although the two flags hold energy and fat.
  RecomputeEnergy(doc(), w, 3600, 1);
  EXPECT_EQ(3600, w.Duration.GetTotalSeconds());
  EXPECT_EQ(1, w.Exertion);
  EXPECT_EQ(32767, w.Calories);
  EXPECT_FLOAT_EQ(2.5f, w.Fat);

  // An override with 0 gives the energy back to the estimate.
  ASSERT_TRUE(OverrideEnergy(w, 0, false));
  OverrideFat(w, 0, true);
  EXPECT_EQ(0u, w.Workout_Data);
  // An exertion of -1 is estimated as level 2, as the expected value below shows.
  RecomputeEnergy(doc(), w, 3600, -1);
  const int expected = RoundToInt(doc().EstimateActivityCalories(kRunning, 3600, 2));
  EXPECT_GT(expected, 0);
  EXPECT_EQ(expected, w.Calories);
  EXPECT_FLOAT_EQ(FatFromCalories(expected), w.Fat);
  // An estimate beyond the field is held at its end, never wrapped.
  const std::int64_t longRun = 3600 * (32767 / expected + 2);
  ASSERT_GT(doc().EstimateActivityCalories(kRunning, longRun, 2), 32767.0f);
  RecomputeEnergy(doc(), w, longRun, -1);
  EXPECT_EQ(32767, w.Calories);
  EXPECT_NEAR(2.20459f, FatToShown(1.0f, false), 1e-5);
  EXPECT_NEAR(1.0f, FatFromShown(2.20459f, false), 1e-5);
}

TEST_F(WorkoutEditModel, PaceSpinCourseAndHeartRate) {
  // 10 km in 2700 s is 3.70 metres per second. A duration of 0 gives 0 instead of a division by
  // it.
  EXPECT_FLOAT_EQ(10000.0f / 2700.0f, ComputePace(10, 1, 2700));
  EXPECT_EQ(0.0f, ComputePace(10, 1, 0));

  // Steps are hundredths, as for courses: 3.27 + 5 = 8.27 goes up to 9, 3.27 - 1 = 2.27 down to 2,
  // and 5 just adds 0.05.
  const struct {
    float distance;
    int step;
    float result;
  } spins[] = {{3.27f, 500, 9}, {0.03f, -5, 0}, {3.27f, 5, 3.32f}, {3.27f, -100, 2}, {0.5f, -500, 0}};
  for (const auto& s : spins) {
    SCOPED_TRACE(std::to_string(s.distance) + " " + std::to_string(s.step));
    EXPECT_NEAR(s.result, SpinDistance(s.distance, s.step), 1e-4);
  }

  CTypedName exact(kTypeCourse);
  exact.Name_Flags = 0x10;
  exact.Name_Data_Ex = 5000;
  // A course's codes are one above the workout's: 2 and 6 become distance unit 1 and pace unit 5.
  exact.Name_Data = (2 << 16) | (6 << 20);  // km, per km
  EXPECT_FLOAT_EQ(5.0f, GetCourseDistance(exact));
  CTypedName tenths(kTypeCourse);
  // The low word 0x7B is 123 tenths. The unit nibble is 0xB; ApplyCourse refuses this course and
  // must leave the workout's 7 and 0 alone.
  tenths.Name_Data = 0x00AB007B;
  EXPECT_FLOAT_EQ(12.3f, GetCourseDistance(tenths));
  CWorkout w;
  ASSERT_TRUE(ApplyCourse(w, exact));
  EXPECT_FLOAT_EQ(5.0f, w.Distance);
  EXPECT_EQ(1, w.Distance_Unit);
  EXPECT_EQ(5, w.Pace_Unit);
  w.Distance = 7;
  w.Distance_Unit = 0;
  EXPECT_FALSE(ApplyCourse(w, tenths));
  EXPECT_FLOAT_EQ(7.0f, w.Distance);
  EXPECT_EQ(0, w.Distance_Unit);

  EXPECT_EQ("90% MHR", PercentOfMaxHRText(171, 190));
  // 240 of 190 is 126% and 30 of 190 is 16%, and neither is shown. A maximum of 0 gives no text
  // and cannot be exceeded, so nothing is divided by it.
  EXPECT_EQ("", PercentOfMaxHRText(240, 190));
  EXPECT_TRUE(IsAboveMaxHR(240, 190));
  EXPECT_FALSE(IsAboveMaxHR(190, 190));
  EXPECT_EQ("", PercentOfMaxHRText(30, 190));
  EXPECT_EQ("", PercentOfMaxHRText(171, 0));
  EXPECT_FALSE(IsAboveMaxHR(171, 0));
}

TEST_F(WorkoutEditModel, RatingAndWeatherFields) {
  CWorkout w;
  // Item 6 is the personal best, kept as a flag in Workout_Data with Rating at 0. Other items are
  // the rating plus one: 3 stores 2, and a Rating of -1 reads as item 0. The flag is looked at
  // first when reading, or Rating 0 would not come back as 6.
  SetRatingFromItemData(w, 6);
  EXPECT_EQ(kWorkoutPersonalBest, w.Workout_Data);
  EXPECT_EQ(0, w.Rating);
  EXPECT_EQ(6, GetRatingItemData(w));
  SetRatingFromItemData(w, -1);  // nothing chosen keeps the personal best
  EXPECT_EQ(-1, w.Rating);
  EXPECT_EQ(kWorkoutPersonalBest, w.Workout_Data);
  SetRatingFromItemData(w, 3);
  EXPECT_EQ(0u, w.Workout_Data);
  EXPECT_EQ(2, w.Rating);
  EXPECT_EQ(3, GetRatingItemData(w));
  w.Rating = -1;
  EXPECT_EQ(0, GetRatingItemData(w));

  // One byte each from the bottom up: weather 3, wind 2, humidity 1, then the temperature, -5 as
  // 0xFB. Reading it must extend the sign, or 0xFB would be 251.
  const DWORD weather = PackWeather(3, 2, 1, -5);
  EXPECT_EQ(0xFB010203u, weather);
  EXPECT_EQ(3, GetWeatherIndex(weather));
  EXPECT_EQ(2, GetWindIndex(weather));
  EXPECT_EQ(1, GetHumidityIndex(weather));
  CWorkout packed;
  packed.Weather = weather;
  EXPECT_EQ(-5, packed.GetTemperature());
}

}  // namespace

// An imported exercise handed to the editor without laps (a .hrm without
// [IntTimes]) under an activity whose routine fills every new workout: the
// file's values stay, not the routine's duration of 0 and no heart rate.
TEST_F(WorkoutEditModel, AWorkoutFromAFileKeepsItsValuesOverTheActivitysRoutine) {
  CWorkout routine;
  routine.Duration = CTimeSpan(0);
  routine.Notes = "routine";
  routine.Workout_Set_Count = 2;
  CTypedName activity(kTypeActivity);
  activity.Name = "Long ride";
  activity.Name_Flags = 0x4 | kActivityHasRoutine | kActivityRoutineAlways;
  activity.Blob = BLOBEX(routine.PackW(Sets(2)));
  ASSERT_TRUE(doc().AddNewTypedName(activity));
  const auto id = static_cast<std::int16_t>(-static_cast<int>(activity.Id));

  CWorkout imported;
  imported.Date = t1_;
  imported.Activity = id;
  imported.Duration = CTimeSpan(400000);
  imported.HR = 139;
  imported.Distance = 1050.0f;
  imported.Workout_Data = 0x0100 | 0x02;  // the day's .hrm file 1, heart-rate data
  // Opening it with true keeps the routine out, just as it keeps out the previous workout's laps.
  // The routine's note and its duration of 0 would show in the checks below.
  CWorkoutEditModel model(doc(), imported, true);
  EXPECT_TRUE(model.LoadSets().empty());
  EXPECT_EQ(400000, model.workout.Duration.GetTotalSeconds());
  EXPECT_EQ(139, model.workout.HR);
  EXPECT_EQ(1050.0f, model.workout.Distance);
  EXPECT_EQ("", model.workout.Notes);

  // A new workout typed in takes the routine as before.
  CWorkoutEditModel typed(doc(), t2_, id);
  EXPECT_EQ(2u, typed.LoadSets().size());
  EXPECT_EQ("routine", typed.workout.Notes);
}
