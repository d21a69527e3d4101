// The views' shared ground in core/: the document's name lookups, a health
// record's sleep, calendar days across daylight-saving changes, the health
// blobs, the diet plan's values and the record copies the views rely on.
#include "core/text/ViewHelpers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "core/records/ByteStream.h"
#include "core/food/DietPlanValues.h"
#include "core/db/DiaryAccess.h"
#include "core/system/GlobalState.h"
#include "core/records/Health.h"
#include "core/records/HealthBlobs.h"
#include "core/records/Meal.h"
#include "core/records/MealItem.h"
#include "core/profile/ProfileSettings.h"
#include "core/records/Workout.h"
#include "tests/core/DocDataFixture.h"

namespace {

CTime Local(int year, int month, int day, int hour = 0, int minute = 0) {
  return CTime(year, month, day, hour, minute, 0);
}

// Builds a zero-filled blob of the given size with the bytes of one float at the offset. Nothing
// checks the bounds, so offset + 4 must not exceed size.
BLOBEX FloatBlob(std::size_t size, std::size_t offset, float value) {
  BLOBEX blob;
  blob.assign(size, 0);
  std::memcpy(blob.data() + offset, &value, sizeof value);
  return blob;
}

// Overwrites four bytes in place, in the machine's byte order; the blob must already reach offset
// + 4.
void PutU32(BLOBEX& blob, std::size_t offset, std::uint32_t value) {
  std::memcpy(blob.data() + offset, &value, sizeof value);
}

}  // namespace

using ViewLookupTest = DocTest;
// Every case runs in the pinned test environment (TZ Europe/Berlin).
class ViewSleepTest : public ZolmTest {};
class ViewDayTest : public ZolmTest {};
class ViewTablesTest : public ZolmTest {};
class ViewBlobTest : public ZolmTest {};
class ViewDietPlanTest : public ZolmTest {};

TEST_F(ViewLookupTest, NameListsGiveTheirTextsAndEmptyOutOfRange) {
  // One record serves three rating rows: each row sets Rating just before its lookup, and a braced
  // list is evaluated from left to right. The 0x80 bit in Workout_Data wins over the stored
  // rating, so best reads "Personal Best" despite its 2. The lists do not start alike: mood and
  // rating have a text at 0, energy and weather begin at 1.
  CWorkout rated;
  CWorkout best;
  best.Workout_Data = 0x80;
  best.Rating = 2;
  struct Case {
    const char* what;
    std::string got;
    const char* expected;
  } cases[] = {
      {"mood 0", doc().GetMoodText(0), "Sparkling"},
      {"mood 8", doc().GetMoodText(8), "Injured"},
      {"mood 9", doc().GetMoodText(9), ""},
      {"mood -1", doc().GetMoodText(-1), ""},
      {"energy 1", doc().GetEnergyLevelText(1), "Very energetic"},
      {"energy 5", doc().GetEnergyLevelText(5), "None!"},
      {"energy 0", doc().GetEnergyLevelText(0), ""},
      {"rating 0", (rated.Rating = 0, doc().GetWorkoutRatingText(rated)), "Excellent"},
      {"rating 4", (rated.Rating = 4, doc().GetWorkoutRatingText(rated)), "Awful"},
      {"rating -1", (rated.Rating = -1, doc().GetWorkoutRatingText(rated)), ""},
      {"personal best", doc().GetWorkoutRatingText(best), "Personal Best"},
      {"activity level 3", doc().GetActivityLevelText(3), "Intense (manual labor)"},
      {"activity level 4", doc().GetActivityLevelText(4), ""},
      {"weather 0", doc().GetWeatherText(0), ""},
      {"weather 1", doc().GetWeatherText(1), "Clear"},
      {"weather 7", doc().GetWeatherText(7), "Snow"},
      {"wind 1", doc().GetWindText(1), "None"},
      {"wind 3", doc().GetWindText(3), "Moderate"},
      {"humidity 4", doc().GetHumidityText(4), "Very humid"},
      {"humidity 5", doc().GetHumidityText(5), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(c.expected, c.got) << c.what;
}

TEST_F(ViewSleepTest, BothStoredFormsRead) {
  CHealth older;
  older.Health_Data = 0;
  // The older form packs both values into Sleep: the low byte 3 is the quality, the high byte 7
  // the hours, so 7 x 60 = 420 minutes.
  older.Sleep = 0x0703;
  EXPECT_EQ(3, GetSleepQuality(older));
  EXPECT_EQ(420, GetSleepMinutes(older));

  CHealth current;
  // This flag selects the current form, in which Sleep is the quality alone and Sleep_Hours,
  // despite its name, holds minutes.
  current.Health_Data = kHealthSleepCurrentForm;
  current.Sleep = 2;
  current.Sleep_Hours = 455;
  EXPECT_EQ(2, GetSleepQuality(current));
  EXPECT_EQ(455, GetSleepMinutes(current));

  current.Sleep = -1;
  EXPECT_EQ(-1, GetSleepQuality(current));
  // -1 has every bit set, so unpacking it as two bytes would give 255 hours; it has to be
  // recognised first and read as no quality and 0 minutes.
  older.Sleep = -1;
  EXPECT_EQ(-1, GetSleepQuality(older));
  EXPECT_EQ(0, GetSleepMinutes(older));
}

// TZ is Europe/Berlin: the clocks go forward on 29 March 2026 and back on
// 25 October 2026.
TEST_F(ViewDayTest, CompareAndMoveDays) {
  // The time of day plays no part: 8:00 and 23:00 of one date are equal.
  EXPECT_EQ(0, CompareTimeDates(Local(2026, 5, 4, 8), Local(2026, 5, 4, 23)));
  EXPECT_EQ(-1, CompareTimeDates(Local(2025, 12, 31), Local(2026, 1, 1)));
  EXPECT_LT(0, CompareTimeDates(Local(2026, 1, 2), Local(2026, 1, 1)));

  // Moving by a day keeps the wall clock. The night in between loses an hour, so noon to noon is
  // 23 hours; adding a flat 24 would land on 13:00.
  const CTime noon = Local(2026, 3, 28, 12);
  const CTime moved = TimePlusDays(noon, 1);
  EXPECT_EQ(Local(2026, 3, 29, 12), moved);
  EXPECT_EQ(23 * 3600, (moved - noon).GetTotalSeconds());
  EXPECT_EQ(Local(2026, 3, 28, 12), noon);  // the argument is unchanged
  EXPECT_EQ(Local(2026, 3, 27, 12), TimeMinusDays(noon, 1));
}

TEST_F(ViewDayTest, DayRangeEndsAtTheNextMidnight) {
  struct Case {
    const char* what;
    CTime time;
    CTime start;
    std::int64_t hours;
  } cases[] = {
      {"ordinary day", Local(2026, 5, 4, 15), Local(2026, 5, 4), 24},
      {"clocks go back", Local(2026, 10, 25, 15), Local(2026, 10, 25), 25},
      {"clocks go forward", Local(2026, 3, 29, 15), Local(2026, 3, 29), 23},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::pair<CTime, CTime> range;
    MakeDayRange(c.time, range);
    EXPECT_EQ(c.start, range.first);
    EXPECT_EQ(c.hours * 3600, (range.second - range.first).GetTotalSeconds());
    // A flat 24 hours would fail here on both clock changes: the range would end at 23:00 on 25
    // October and at 1:00 on 30 March.
    EXPECT_EQ(0, range.second.GetHour());
  }
  // An invalid time still gives a range of one day, counted in raw seconds from 0 and not from a
  // local midnight, which in Berlin would not fall on 0.
  std::pair<CTime, CTime> range;
  MakeDayRange(CTime::Invalid(), range);
  EXPECT_EQ(0, range.first.GetTime());
  EXPECT_EQ(86400, range.second.GetTime());
}

TEST_F(ViewTablesTest, MarkerTableAndMeasurementNames) {
  // The row number in the table is not the marker's place in the blob; bit is. Cholesterol is row
  // 4 but marker 1, Glucose row 11 but marker 0, so code that goes from a row to a stored value
  // has to use bit.
  EXPECT_STREQ("Cholesterol", kMarkerTable[4].name);
  EXPECT_EQ(1, kMarkerTable[4].bit);
  EXPECT_STREQ("Glucose", kMarkerTable[11].name);
  EXPECT_EQ(0, kMarkerTable[11].bit);
  EXPECT_EQ(22u, std::size(kMarkerTable));
  EXPECT_STREQ("Neck", kBodyMeasurementNames[0]);
  EXPECT_STREQ("Ankle", kBodyMeasurementNames[9]);
}

TEST_F(ViewBlobTest, ReadsOnlyWhatTheBlobHolds) {
  // Body measurements: measurement 9 at byte 40.
  EXPECT_EQ(17.5f, ReadBodyMeasurement(FloatBlob(44, 40, 17.5f), 9).value_or(-1));
  // Measurement n sits at byte 4 + 4n. A blob of 40 bytes ends exactly where measurement 9 would
  // begin, and one of 44 where measurement 10 would, so both reads give no value.
  EXPECT_FALSE(ReadBodyMeasurement(FloatBlob(40, 36, 3.0f), 9).has_value());
  EXPECT_FALSE(ReadBodyMeasurement(FloatBlob(44, 40, 1.0f), 10).has_value());

  // Built-in marker 21 at byte 88 of a 132-byte blob.
  BLOBEX markers = FloatBlob(132, 88, 95.0f);
  // Built-in markers follow the same rule, 4 + 4 x 21 = 88. The -1 stands for an absent value, so
  // a missing marker fails the comparison without throwing.
  EXPECT_EQ(95.0f, ReadBuiltinMarker(markers, 21).value_or(-1));
  EXPECT_TRUE(ReadUserMarkers(markers).empty());

  // A count of 3 in a blob that holds one entry: no user marker, the
  // built-in values still read.
  BLOBEX shortUser = FloatBlob(140, 4, 88.0f);
  // Bytes 0 to 3 hold the number of user markers, whose 8-byte entries start at byte 132. Three
  // entries need 132 + 24 = 156 bytes, and this blob has 140.
  PutU32(shortUser, 0, 3);
  EXPECT_TRUE(ReadUserMarkers(shortUser).empty());
  EXPECT_EQ(88.0f, ReadBuiltinMarker(shortUser, 0).value_or(-1));

  // A count whose n x 8 overflows 32 bits must not pass the size test.
  BLOBEX huge = FloatBlob(140, 136, 1.0f);
  // 0x20000000 x 8 is 2^32, which wraps to 0 in 32 bits; the needed size would then seem to be 132
  // and fit into 140.
  PutU32(huge, 0, 0x20000000u);
  EXPECT_TRUE(ReadUserMarkers(huge).empty());
  EXPECT_FALSE(ReadUserMarker(huge, 0).has_value());

  // One whole entry.
  BLOBEX one = FloatBlob(140, 136, 6.5f);
  PutU32(one, 0, 1);
  // An entry is the marker's number, low byte first, then its float at byte 136. These two bytes
  // make the number 0x1234, by which ReadUserMarker finds the entry; it is not a position in the
  // list.
  one[132] = 0x34;
  one[133] = 0x12;
  ASSERT_EQ(1u, ReadUserMarkers(one).size());
  EXPECT_EQ(6.5f, ReadUserMarker(one, 0x1234).value_or(-1));
}

TEST_F(ViewDietPlanTest, PlanTypeSharesAndLimits) {
  BLOBEX plan;
  // A default plan is type 1, with shares of 60, 10 and 30 and no limits set. An unset limit reads
  // as no value, not as 0.
  WriteDietPlan(SDIETPLAN{}, plan);
  EXPECT_EQ(1, GetDietPlanType(plan).value_or(-1));
  const auto shares = GetPlannedShares(plan);
  ASSERT_TRUE(shares);
  EXPECT_EQ(60, shares->carbs);
  EXPECT_EQ(10, shares->protein);
  EXPECT_EQ(30, shares->fat);
  for (int n = 0; n <= 13; ++n) EXPECT_FALSE(GetNutrientMinimum(plan, n)) << n;
  EXPECT_FALSE(GetNutrientMaximum(plan, 31));

  SDIETPLAN fiber;
  // The minimum's index is the nutrient's own number here, but water is nutrient 31 and its
  // maximum sits in element 17, so the two numberings must not be mixed.
  fiber.afValues1[9] = 25.0f;  // byte 52
  fiber.afValues4[17] = 8.0f;  // water's maximum, byte 272
  WriteDietPlan(fiber, plan);
  EXPECT_EQ(25.0f, GetNutrientMinimum(plan, 9).value_or(-1));
  EXPECT_EQ(8.0f, GetNutrientMaximum(plan, 31).value_or(-1));
  EXPECT_FALSE(GetNutrientMinimum(plan, 14));

  SDIETPLAN custom;
  // Type 0 takes the shares from the plan's own percent fields; type 3 below gets its 40 for carbs
  // with only the type set.
  custom.nDietType = 0;
  custom.nCarbPercent = 50;
  custom.nProteinPercent = 20;
  custom.nFatPercent = 30;
  WriteDietPlan(custom, plan);
  const auto own = GetPlannedShares(plan);
  ASSERT_TRUE(own);
  EXPECT_EQ(50, own->carbs);
  EXPECT_EQ(20, own->protein);

  SDIETPLAN lowCarb;
  lowCarb.nDietType = 3;
  WriteDietPlan(lowCarb, plan);
  EXPECT_EQ(40, GetPlannedShares(plan)->carbs);

  // Too short for a plan, as water's maximum alone ends at byte 276. Read without a size test, the
  // zeros would pass for type 0 with shares of 0.
  plan.assign(100, 0);
  EXPECT_FALSE(GetDietPlanType(plan));
  EXPECT_FALSE(GetPlannedShares(plan));
  EXPECT_FALSE(GetPlannedShares(BLOBEX()));
}

using ViewRecordCopyTest = DocDataTest;

TEST_F(ViewRecordCopyTest, HealthCopyHoldsBothBlobs) {
  CHealth record;
  record.Date = Local(2026, 5, 4, 8);
  record.Notes = "notes";
  record.Body_Measurements = FloatBlob(44, 40, 21.0f);
  record.Blood_Markers = FloatBlob(140, 136, 6.5f);
  // Sets the user marker count to 1, so that the entry at byte 132 counts as a whole one.
  record.Blood_Markers[0] = 1;
  CHealth copy;
  copy = record;
  EXPECT_TRUE(copy.IsEqual(record));
  // Compared directly as well, so the test does not depend on which fields IsEqual looks at.
  EXPECT_EQ(record.Body_Measurements, copy.Body_Measurements);
  EXPECT_EQ(record.Blood_Markers, copy.Blood_Markers);
}

TEST_F(ViewRecordCopyTest, MealCopyKeepsComputedTotals) {
  // GetEnergyBreakdown takes no database argument, so the diary database has to be set before the
  // meal is asked for its totals. It is set back to null at the end, so that no later test is left
  // with this fixture's database.
  SetDiaryDatabase(&db());
  CMeal meal;
  meal.Date = Local(2026, 5, 4, 12);
  ASSERT_TRUE(db().AddMeal(meal));
  CMealItem item;
  item.Date = meal.Date;
  item.Item_Index = 0;
  item.DBN_No = 1;
  item.Serv_Qty = 1;
  item.Calories = 400;
  item.Cals_From_Carbs = 200;
  ASSERT_TRUE(db().AddMealItem(item));
  int energy = 0, carbs = 0;
  // This call adds up the items and leaves the totals cached in meal, so it must come before the
  // DELETE. Null pointers stand for the parts not wanted.
  meal.GetEnergyBreakdown(&energy, &carbs, nullptr, nullptr, nullptr, 0);
  ASSERT_EQ(400, energy);

  // With the items gone from the file, only the cached totals can answer.
  ASSERT_EQ(SQLITE_OK, Exec("DELETE FROM Meal_Item"));
  CMeal copy;
  copy = meal;
  // Checked first because a copy without valid totals would have to go back to the items, which
  // are gone.
  ASSERT_TRUE(copy.AreTotalsValid());
  int copied = 0, copiedCarbs = 0;
  copy.GetEnergyBreakdown(&copied, &copiedCarbs, nullptr, nullptr, nullptr, 0);
  EXPECT_EQ(400, copied);
  EXPECT_EQ(200, copiedCarbs);
  SetDiaryDatabase(nullptr);
}
