// The gear block, the conversion of the older block, and the usage a gear
// collects from the workouts that name it.
#include "core/profile/GearUsage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/records/ByteStream.h"
#include "core/db/DiaryAccess.h"
#include "core/db/TypedName.h"
#include "core/text/Units.h"
#include "core/profile/UserProfile.h"
#include "tests/core/DiaryTest.h"
#include "tests/core/LegacyLayouts.h"

namespace {

// Writes the values one after another through CByteWriter, four bytes each, so nine values make
// the older block's 36 bytes and seven make the current 28.
std::vector<std::uint8_t> Words(std::initializer_list<std::uint32_t> words) {
  std::vector<std::uint8_t> bytes;
  CByteWriter w(bytes);
  for (std::uint32_t v : words) w.WriteU32(v);
  return bytes;
}

// The third and the eighth word, here 12 and 17, are dropped; the other seven keep their order and
// close up. The inputs are consecutive numbers, so a wrong choice or a swap shows at once.
TEST(GearDataTest, OldBlobKeepsSevenOfItsNineFields) {
  const auto old = Words({10, 11, 12, 13, 14, 15, 16, 17, 18});
  std::vector<std::uint8_t> out;
  ASSERT_TRUE(ConvertOldGearBlob(old, out));
  EXPECT_EQ(Words({10, 11, 13, 14, 15, 16, 18}), out);

  // Any other size is not the older block: nothing is written.
  for (std::size_t size : {0u, 28u, 35u, 37u}) {
    // A marker byte stands in the output beforehand, so a refused conversion that cleared it or
    // appended to it would show. Size 28 is among the refused ones, so a block already in the
    // current form is not converted twice.
    std::vector<std::uint8_t> kept = {9};
    EXPECT_FALSE(ConvertOldGearBlob(std::vector<std::uint8_t>(size, 1), kept)) << size;
    EXPECT_EQ(std::vector<std::uint8_t>{9}, kept);
  }
}

TEST(GearDataTest, PacksTwentyEightBytesAndReadsOnlyThat) {
  SGEARDATA data;
  data.Flags = kGearTracksDuration;
  data.Start = 0x80000001u;
  data.BaseAmount = 2.5f;
  data.Lifespan = 100;
  data.CacheTime = 7;
  data.CachedUsage = 1.25f;
  const auto bytes = data.Pack();
  ASSERT_EQ(kGearDataSize, bytes.size());
  SGEARDATA back;
  ASSERT_TRUE(back.Unpack(bytes.data(), bytes.size()));
  // Comparing the repacked bytes checks the packed fields together, with no need for float
  // comparisons.
  EXPECT_EQ(bytes, back.Pack());
  EXPECT_TRUE(back.TracksDuration());
  // One byte short is refused and Start keeps its initial 0, so a failed Unpack must not leave
  // that field half read.
  SGEARDATA untouched;
  EXPECT_FALSE(untouched.Unpack(bytes.data(), bytes.size() - 1));
  EXPECT_EQ(0u, untouched.Start);
}

constexpr WORD kGear = 7;
// Derived from the constant in Units.h, so the expected sum for the mile workout follows the same
// factor: 3 miles are about 4.83 km.
constexpr float kKmPerMile = 1.0f / kMilesPerKilometre;

// Seven workouts are stored, and three count for gear 7 of profile 1 from 1 March on: 10 km, 5 km
// and 3 miles. Each of the other four breaks one condition: template, profile, gear or start date.
// A new row here changes the sums expected by the tests below.
class GearUsageTest : public DiaryTest {
 protected:
  void SetUp() override {
    DiaryTest::SetUp();
    // Taken after the base set-up, so TearDown puts back the profile just as the base class left
    // it. The profile is a global and would otherwise carry the changed units into other tests.
    saved_ = g_currentProfile;
    g_currentProfile.PrefUnits = 1;  // km
    AddWorkout(1, CTime(2010, 3, 1, 0, 0, 0), 1800, 10, 1, {kGear, 0, 0, 0});  // at midnight
    // Names the gear in its second and fourth slots; the row must still add 5 km, not 10.
    AddWorkout(1, CTime(2010, 3, 2, 10, 0, 0), 3600, 5, 1, {0, kGear, 0, kGear});
    AddWorkout(1, CTime(2010, 3, 3, 10, 0, 0), 1800, 3, 0, {kGear, 0, 0, 0});  // miles
    AddWorkout(1, CTime(2010, 3, 4, 10, 0, 0), 600, 20, 1, {kGear, 0, 0, 0}, true);
    AddWorkout(2, CTime(2010, 3, 4, 11, 0, 0), 600, 20, 1, {kGear, 0, 0, 0});
    AddWorkout(1, CTime(2010, 3, 5, 10, 0, 0), 600, 20, 1, {8, 0, 0, 0});
    // Lies on the day before the gear's start, so it must stay out even when no cache is used.
    AddWorkout(1, CTime(2010, 2, 28, 10, 0, 0), 600, 20, 1, {kGear, 0, 0, 0});
  }
  void TearDown() override {
    g_currentProfile = saved_;
    DiaryTest::TearDown();
  }

  // Inserts the row with plain SQL, one gear id for each slot column, 0 for an empty slot. A
  // template gets 1 in Template and 1048576, which is bit 20 alone, in Workout_Data; other rows
  // get 0 in both.
  void AddWorkout(int profile, const CTime& date, int seconds, double distance, int unit,
                  std::array<int, 4> gears, bool isTemplate = false) {
    const std::string sql =
        "INSERT INTO Workout (ProfileId, Date, Duration, Distance, Distance_Unit, Template, "
        "Workout_Data, Gear_ID_1, Gear_ID_2, Gear_ID_3, Gear_ID_4) VALUES (" +
        std::to_string(profile) + ", " + OleDateText(date) + ", " + std::to_string(seconds) +
        ", " + std::to_string(distance) + ", " + std::to_string(unit) + ", " +
        (isTemplate ? "1, 1048576" : "0, 0") + ", " + std::to_string(gears[0]) + ", " +
        std::to_string(gears[1]) + ", " + std::to_string(gears[2]) + ", " +
        std::to_string(gears[3]) + ")";
    ASSERT_EQ(SQLITE_OK, Exec(sql)) << sql;
  }

  // The gear starts at midnight on 1 March 2010 and measures seconds or kilometres, depending on
  // the flag. A cacheTime of 0 stands for no cached usage. The base amount of 1000 is far above
  // the tolerance of the checks, so adding it by mistake could not pass unnoticed.
  static CTypedName Gear(bool duration, std::uint32_t cacheTime = 0, float cached = 0) {
    SGEARDATA data;
    data.Flags = duration ? kGearTracksDuration : 0;
    data.Start = static_cast<std::uint32_t>(CTime(2010, 3, 1, 0, 0, 0).GetTime());
    data.BaseAmount = 1000;  // never part of the usage
    data.CacheTime = cacheTime;
    data.CachedUsage = cached;
    CTypedName gear(kTypeGear);
    gear.Id = kGear;
    gear.Blob = BLOBEX(data.Pack());
    return gear;
  }

 private:
  CUserProfile saved_;
};

// Local times as components: the cases are built before the tests pin the
// time zone.
struct SDay {
  int y, mo, d, h;
  CTime Time() const { return CTime(y, mo, d, h, 0, 0); }
};

struct SUsageCase {
  // Becomes the end of the test's name in GoogleTest, so it must be unique among the cases and
  // made of letters and digits.
  const char* name;
  bool duration;
  SDay date;
  // Left empty, it is passed on as time 0, meaning no cache.
  std::optional<SDay> cacheTime;
  float cached;
  // Is 0 only for a date before the gear's start; the usage is expected to be written even then.
  BOOL result;
  float usage;
};

class GearUsageCaseTest : public GearUsageTest,
                          public ::testing::WithParamInterface<SUsageCase> {};

TEST_P(GearUsageCaseTest, CountsTheWorkoutsThatNameTheGear) {
  const SUsageCase& c = GetParam();
  // No case expects -1, so a call that leaves the usage unwritten fails.
  float usage = -1;
  const std::uint32_t cacheTime =
      c.cacheTime ? static_cast<std::uint32_t>(c.cacheTime->Time().GetTime()) : 0;
  EXPECT_EQ(c.result,
            ComputeGearUsage(db(), usage, Gear(c.duration, cacheTime, c.cached), c.date.Time()));
  EXPECT_NEAR(c.usage, usage, 1e-3);
}

// The full distance is 10 + 5 + 4.83 = 19.83 km. With 100 cached at noon on 2 March, the scan
// starts at that day's midnight, so the 10:00 workout is added although it precedes the cache
// time: 100 + 5 + 4.83 = 109.83. The 10 km of 1 March are taken as part of the cached 100.
INSTANTIATE_TEST_SUITE_P(
    Cases, GearUsageCaseTest,
    ::testing::Values(
        // Midnight of the start day counts; two slots count once; miles in km;
        // templates, other profiles and other gears do not count.
        SUsageCase{"Distance", false, SDay{2010, 3, 6, 0}, std::nullopt, 0, 1,
                   10 + 5 + 3 * kKmPerMile},
        SUsageCase{"Duration", true, SDay{2010, 3, 6, 0}, std::nullopt, 0, 1, 1800 + 3600 + 1800},
        // A workout at exactly the date asked does not count.
        SUsageCase{"ExactlyAtDate", false, SDay{2010, 3, 2, 10}, std::nullopt, 0, 1, 10},
        SUsageCase{"BeforeStart", false, SDay{2010, 2, 28, 12}, std::nullopt, 0, 0, 0},
        SUsageCase{"CacheAtDate", false, SDay{2010, 3, 6, 0}, SDay{2010, 3, 6, 0}, 42.5f,
                   1, 42.5f},
        // From the cached usage, scanning from midnight of the cache day.
        SUsageCase{"CacheBeforeDate", false, SDay{2010, 3, 6, 0}, SDay{2010, 3, 2, 12},
                   100, 1, 100 + 5 + 3 * kKmPerMile},
        // A cache after the date is not used.
        SUsageCase{"CacheAfterDate", false, SDay{2010, 3, 2, 0}, SDay{2010, 3, 5, 0}, 100,
                   1, 10}),
    [](const auto& info) { return std::string(info.param.name); });

// Something that is no readable gear still returns 1, with usage 0; this differs from a date
// before the start, which returns 0.
TEST_F(GearUsageTest, NotAGearCountsNothing) {
  float usage = -1;
  CTypedName other = Gear(false);
  other.Type = kTypeExercise;
  EXPECT_EQ(1, ComputeGearUsage(db(), usage, other, CTime(2010, 3, 6, 0, 0, 0)));
  EXPECT_EQ(0, usage);
  CTypedName old = Gear(false);
  // Nine words are the older, unconverted block. Its size does not fit the current layout, so it
  // counts nothing until it has been converted.
  old.Blob = BLOBEX(Words({0, 0, 0, 0, 0, 0, 0, 0, 0}));
  // Reset, so that the second 0 cannot be left over from the first call.
  usage = -1;
  EXPECT_EQ(1, ComputeGearUsage(db(), usage, old, CTime(2010, 3, 6, 0, 0, 0)));
  EXPECT_EQ(0, usage);
}

TEST_F(GearUsageTest, UsesTheOpenDiary) {
  float usage = -1;
  SetDiaryDatabase(&db());
  // This overload takes no database and uses the one given to SetDiaryDatabase. The date is the
  // exact time of the second workout, so only the first one's 10 km count.
  EXPECT_EQ(1, ComputeGearUsage(usage, Gear(false), CTime(2010, 3, 2, 10, 0, 0)));
  SetDiaryDatabase(nullptr);
  EXPECT_NEAR(10, usage, 1e-3);
  // With no diary open nothing is counted.
  EXPECT_EQ(1, ComputeGearUsage(usage, Gear(false), CTime(2010, 3, 6, 0, 0, 0)));
  // The variable still held 10 from the first call, so 0 proves that it was written again.
  EXPECT_EQ(0, usage);
}

// The upgrade that converts gears runs before the Template column exists.
TEST_F(GearUsageTest, CountsWorkoutsOfAFileWithoutTemplateColumn) {
  const std::string folder = home().Root() + "/old";
  {
    // The inner block ends the legacy diary's life before CZynDatabase opens the same folder.
    CLegacyDiary file(folder, EDiaryLayout::Before311);
    ASSERT_TRUE(file.ok());
    SFixtureWorkout w;
    w.date = CTime(2010, 3, 2, 10, 0, 0);
    w.distance = 4;
    w.gears = {kGear, 0, 0, 0};
    ASSERT_TRUE(file.AddWorkout(w));
  }
  CZynDatabase old;
  ASSERT_TRUE(old.Open(folder));
  float usage = -1;
  // SQLite refuses a statement that names a missing column, so the query has to do without
  // Template for such a file.
  EXPECT_EQ(1, ComputeGearUsage(old, usage, Gear(false), CTime(2010, 3, 6, 0, 0, 0)));
  EXPECT_NEAR(4, usage, 1e-3);
}

}  // namespace
