// The report catalogue's rows over small diaries the tests make: the
// sections, the per-activity rows of the period (by name without regard to
// case, one per activity, none for a workout at the period's end), the
// energy word of the comparison's description and the section boxes.
#include "views/report/ReportCatalogue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/profile/UserProfile.h"
#include "tests/core/DocDataFixture.h"

namespace {

// Fills a small June 2026 diary and checks the report rows built from it. The fixture adds
// workouts and custom activities through the document test base, and each test then builds the
// catalogue for the same period with a mask of section bits. Titles reduces the rows to their
// names, so order and membership are compared in one step. The energy unit lives in the global
// profile, so the fixture sets it before every test.
constexpr int kAerobics = 1;
constexpr int kRunning = 4;

// The end is the last second of 30 June and is exclusive: a workout stamped 23:59:59 that day gets
// no row, while one at 00:00:00 on 1 June does.
CPeriod June() {
  CPeriod period;
  period.type = kPeriodCustom;
  period.from = CTime(2026, 6, 1, 0, 0, 0);
  period.to = GetDayEnd(CTime(2026, 6, 30, 12, 0, 0));
  return period;
}

std::vector<std::string> Titles(const std::vector<SREPORTINFO>& rows) {
  std::vector<std::string> titles;
  for (const SREPORTINFO& row : rows) titles.push_back(row.strTitle);
  return titles;
}

}  // namespace

class ReportCatalogueTest : public DocDataTest {
 protected:
  void SetUp() override {
    // The base set-up runs first, then the unit is set to calories, because the profile is a
    // global that outlives a single test.
    DocDataTest::SetUp();
    g_currentProfile.EnergyUnit = 0;
  }
  void AddWorkout(const CTime& date, int activity) {
    CWorkout workout;
    workout.Date = date;
    workout.Duration = CTimeSpan(1800);
    workout.Activity = static_cast<std::int16_t>(activity);
    // A failed assertion here leaves only this helper; the calling test carries on without the
    // workout.
    ASSERT_TRUE(db().AddWorkout(workout));
  }
  int AddCustomActivity(const char* name) {
    CTypedName activity(kTypeActivity);
    activity.Name = name;
    // Bit 4 marks the activity as in use and bit 2 puts it in the activity filter; bit 1 stays
    // clear, so it is not a strength activity.
    activity.Name_Flags = 0x6;
    EXPECT_TRUE(doc().AddNewTypedName(activity));
    // The Id is read after the insert. Custom activities are referred to by their negated Id,
    // which keeps them apart from the positive built-in numbers.
    return -static_cast<int>(activity.Id);
  }
};

TEST_F(ReportCatalogueTest, RowsOfEverySectionWithTheActivitiesOfThePeriod) {
  // Pins the two built-in numbers to their names, so a changed numbering fails here and not in the
  // row comparison.
  ASSERT_EQ("Aerobics", doc().GetActivityName(kAerobics));
  ASSERT_EQ("Running", doc().GetActivityName(kRunning));
  const int cycling = AddCustomActivity("cycling");
  AddWorkout(CTime(2026, 6, 3, 7, 0, 0), kRunning);
  // The lower-case name makes the order telling: by plain character codes "cycling" would come
  // after "Running", but it is expected before it.
  AddWorkout(CTime(2026, 6, 10, 7, 0, 0), cycling);
  AddWorkout(CTime(2026, 6, 12, 18, 0, 0), kRunning);
  AddWorkout(CTime(2026, 6, 1, 0, 0, 0), kAerobics);  // the period's first second counts
  AddWorkout(CTime(2026, 5, 31, 23, 59, 59), 7);       // before the period
  AddWorkout(CTime(2026, 6, 30, 23, 59, 59), 9);       // at its end: no row
  AddWorkout(CTime(2026, 7, 1, 8, 0, 0), 10);          // after it

  // -1 has every bit set, so all sections are built.
  const std::vector<SREPORTINFO> rows = BuildReportCatalogue(&doc(), June(), -1);
  EXPECT_EQ((std::vector<std::string>{"All Meals", "Calorie Intake and Expenditure", "Daily Nutrients",
                                      "Nutrient Summary", "All Workouts", "Aerobics", "cycling", "Running",
                                      "Health Records"}),
            Titles(rows));
  // Must stop the test on a mismatch, since the loop below indexes rows up to 8.
  ASSERT_EQ(9u, rows.size());
  const struct {
    std::size_t row;
    // Kind 4 serves both "All Workouts" and the single activities; param tells them apart, 0 for
    // all or else the activity number.
    int section, kind, param;
    COLORREF color;
    const char* description;
  } expected[] = {
      {0, 0, 0, 0, RGB(255, 255, 204), "List of your meals."},
      {1, 0, 1, 0, RGB(255, 255, 204), "Comparison between the %s you consumed vs burned, per day."},
      {2, 0, 2, 0, RGB(255, 255, 204), "Daily nutrients consumption, per day."},
      {3, 0, 3, 0, RGB(255, 255, 204), "Average nutrient consumption summary, per nutrient."},
      {4, 2, 4, 0, RGB(204, 204, 255), "List of your workouts."},
      {5, 2, 4, kAerobics, RGB(204, 204, 255), "List of Aerobics workouts"},
      {6, 2, 4, cycling, RGB(204, 204, 255), "List of cycling workouts"},
      {7, 2, 4, kRunning, RGB(204, 204, 255), "List of Running workouts"},
      {8, 3, 5, 0, RGB(255, 204, 204), "List of your health records."},
  };
  for (const auto& e : expected) {
    SCOPED_TRACE(rows[e.row].strTitle);
    EXPECT_EQ(e.section, rows[e.row].nSection);
    EXPECT_EQ(e.kind, rows[e.row].nReport);
    EXPECT_EQ(e.param, rows[e.row].nParam);
    EXPECT_EQ(e.color, rows[e.row].color);
    EXPECT_EQ(e.description, rows[e.row].strDesc);
  }
  EXPECT_LT(cycling, 0);

  // The sections by their bits; bit 1 has none.
  const struct {
    // The value 2 is the bit without a section: combined with the health flag it adds nothing, and
    // alone it gives an empty catalogue.
    int flags;
    std::vector<std::string> titles;
  } sections[] = {
      {kReportFlagMeals, {"All Meals", "Calorie Intake and Expenditure", "Daily Nutrients", "Nutrient Summary"}},
      {kReportFlagWorkouts, {"All Workouts", "Aerobics", "cycling", "Running"}},
      {kReportFlagHealth | 2, {"Health Records"}},
      {2, {}},
      {0, {}},
  };
  for (const auto& s : sections) {
    SCOPED_TRACE(s.flags);
    EXPECT_EQ(s.titles, Titles(BuildReportCatalogue(&doc(), June(), s.flags)));
  }
}

TEST_F(ReportCatalogueTest, APeriodWithoutWorkoutsHasOnlyAllWorkouts) {
  AddWorkout(CTime(2026, 6, 30, 23, 59, 59), kRunning);  // exactly at the end
  AddWorkout(CTime(2026, 5, 31, 12, 0, 0), kRunning);
  EXPECT_TRUE(FindPeriodActivities(&doc(), June()).empty());
  EXPECT_EQ((std::vector<std::string>{"All Workouts"}),
            Titles(BuildReportCatalogue(&doc(), June(), kReportFlagWorkouts)));
  // Without a document nothing is read.
  EXPECT_TRUE(FindPeriodActivities(nullptr, June()).empty());
}

// The rows keep the raw "%s"; the unit is filled in when the description is asked for. The same
// rows therefore switch from calories to kilojoules without being rebuilt.
TEST_F(ReportCatalogueTest, TheEnergyComparisonNamesTheProfilesUnitInLowerCase) {
  const std::vector<SREPORTINFO> rows = BuildReportCatalogue(&doc(), June(), kReportFlagMeals);
  ASSERT_EQ(4u, rows.size());
  EXPECT_EQ("Comparison between the calories you consumed vs burned, per day.", GetReportRowDescription(rows[1]));
  g_currentProfile.EnergyUnit = 1;
  EXPECT_EQ("Comparison between the kilojoules you consumed vs burned, per day.", GetReportRowDescription(rows[1]));
  // Other rows as they are, also one whose name holds a "%s".
  EXPECT_EQ("List of your meals.", GetReportRowDescription(rows[0]));
  // A hand-made row shows that the substitution depends on which report the row is, not on finding
  // "%s" in its text.
  SREPORTINFO activity;
  activity.nSection = kSectionWorkouts;
  activity.nReport = kReportKindActivity;
  activity.strDesc = "List of 100%s workouts";
  EXPECT_EQ("List of 100%s workouts", GetReportRowDescription(activity));
  g_currentProfile.EnergyUnit = 0;
}

// Boxes 1585, 1587 and 1588 control the values 1, 4 and 8, leaving the other bits alone: 0xD is 8
// + 4 + 1, and clearing 8 leaves 5. Ids 1584 and 1589 own no bit, so 5 comes back unchanged.
TEST_F(ReportCatalogueTest, SectionBoxesSetAndClearTheirBits) {
  const struct {
    int flags, id;
    bool checked;
    int result;
  } cases[] = {
      {-1, 1585, false, ~1}, {-1, 1587, false, ~4}, {-1, 1588, false, ~8}, {0, 1585, true, 1},
      {0, 1587, true, 4},    {0, 1588, true, 8},    {0xD, 1588, false, 5}, {5, 1584, true, 5},
      {5, 1589, true, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(c.result, ApplyReportSectionBox(c.flags, c.id, c.checked));
  }
}
