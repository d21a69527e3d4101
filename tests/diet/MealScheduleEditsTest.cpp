// The Schedule page's list rules: sorted insertion, the limit of eight, the
// total question, what a save writes and the entry dialog's checks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/system/GlobalState.h"
#include "core/profile/ProfileSettings.h"
#include "core/db/TypedName.h"
#include "diet/plan/MealScheduleEdits.h"
#include "tests/support/TestEnv.h"

namespace {

std::vector<int> Triples(const std::vector<SMEALSCHEDULEENTRY>& entries) {
  std::vector<int> out;
  for (const SMEALSCHEDULEENTRY& e : entries) out.insert(out.end(), {e.nMealType, e.nMinutes, e.nPercent});
  return out;
}

class MealScheduleEditsTest : public ZolmTest {
 protected:
  void SetUp() override {
    ZolmTest::SetUp();
    saved_ = g_mealScheduleRecord;
    WriteMealScheduleEntries(GetDefaultMealSchedule(), g_mealScheduleRecord.Blob);
  }
  void TearDown() override {
    g_mealScheduleRecord = saved_;
    ZolmTest::TearDown();
  }
  CTypedName saved_;
};

TEST_F(MealScheduleEditsTest, AnAddedEntryGoesBeforeTheFirstAtTheSameOrALaterTime) {
  CMealScheduleList list;
  list.Load();
  EXPECT_FALSE(list.IsModified());
  EXPECT_EQ((std::vector<int>{0, 360, 40, 1, 720, 30, 2, 1080, 30}), Triples(list.Entries()));
  EXPECT_TRUE(list.TotalQuestion().empty());

  EXPECT_EQ(2, list.Insert({3, 960, 10}));
  EXPECT_TRUE(list.IsModified());
  EXPECT_EQ(1, list.Insert({5, 720, 5}));  // before Lunch at the same time
  EXPECT_EQ(5, list.Insert({4, 1439, 1}));  // after every other
  EXPECT_EQ(116, list.Total());
  EXPECT_EQ("The total energy should be 100 % (it is currently 116). Choose OK to continue, or "
            "Cancel to edit the schedule.",
            list.TotalQuestion());

  // An edited entry is taken out and put back at its new place.
  EXPECT_EQ(0, list.Replace(1, {5, 300, 5}));
  EXPECT_EQ((std::vector<int>{5, 300, 5, 0, 360, 40, 1, 720, 30, 3, 960, 10, 2, 1080, 30, 4, 1439, 1}),
            Triples(list.Entries()));
  EXPECT_EQ(-1, list.Replace(6, {5, 300, 5}));
  EXPECT_FALSE(list.Remove(-1));

  CTypedName record(kTypeMealSchedule);
  EXPECT_TRUE(list.WriteTo(record));
  EXPECT_EQ(72u, record.Blob.size());
  EXPECT_EQ(Triples(list.Entries()), Triples(ReadMealScheduleEntries(record.Blob)));
}

TEST_F(MealScheduleEditsTest, EightEntriesAreTheLimitAndAnUnchangedListWritesNothing) {
  CMealScheduleList list;
  list.Load();
  CTypedName record(kTypeMealSchedule);
  EXPECT_FALSE(list.WriteTo(record));
  EXPECT_TRUE(record.Blob.empty());

  for (int i = 0; i < 5; ++i) list.Insert({10 + i, 100 + i, 1});
  EXPECT_FALSE(list.CanAdd());
  EXPECT_TRUE(list.CountMessage().empty());

  std::vector<SMEALSCHEDULEENTRY> nine(9, SMEALSCHEDULEENTRY{0, 60, 10});
  list.SetEntries(nine);
  EXPECT_EQ("Please limit the number of meal to 8 (it is currently 9).", list.CountMessage());
}

TEST_F(MealScheduleEditsTest, AnEmptiedScheduleIsStoredEmptyAndShownAsTheFourMealDay) {
  CMealScheduleList list;
  list.Load();
  while (list.Count() > 0) list.Remove(0);
  EXPECT_EQ("The total energy should be 100 % (it is currently 0). Choose OK to continue, or "
            "Cancel to edit the schedule.",
            list.TotalQuestion());
  EXPECT_TRUE(list.WriteTo(g_mealScheduleRecord));
  EXPECT_TRUE(g_mealScheduleRecord.Blob.empty());

  CMealScheduleList again;
  again.Load();
  EXPECT_EQ((std::vector<int>{0, 360, 30, 1, 720, 30, 3, 960, 10, 2, 1080, 30}),
            Triples(again.Entries()));
  EXPECT_FALSE(again.IsModified());
}

TEST_F(MealScheduleEditsTest, AnEntryNeedsATypeAndAShareFromOneToAHundred) {
  const struct {
    SMEALSCHEDULEENTRY entry;
    const char* message;
    int field;
  } cases[] = {
      {{-1, 720, 50}, "Please enter the type of this meal.", 0},
      {{1, 720, 0}, "Please enter a percentage value between 1 and 100.", 1},
      {{1, 720, 101}, "Please enter a percentage value between 1 and 100.", 1},
      {{1, 720, 1}, "", -1},
      {{4, 0, 100}, "", -1},
  };
  for (const auto& c : cases) {
    int field = -1;
    EXPECT_EQ(c.message, CheckMealScheduleEntry(c.entry, field)) << c.entry.nPercent;
    EXPECT_EQ(c.field, field);
  }
}

}  // namespace
