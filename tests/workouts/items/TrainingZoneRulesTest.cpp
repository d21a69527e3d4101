// The zone list in its three modes, and the calculation dialog's entry
// check with its cascade into the zones below.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/profile/TrainingZones.h"
#include "workouts/items/TrainingZoneRules.h"

namespace {

std::vector<std::string> Texts(const std::vector<SZoneListRow>& rows) {
  std::vector<std::string> texts;
  for (const SZoneListRow& row : rows)
    texts.push_back(std::to_string(row.zone) + " " + std::to_string(row.min) + "-" + std::to_string(row.max));
  return texts;
}

std::vector<SZoneCalcRow> ThreeZones() { return {{75, 100}, {65, 74}, {55, 64}}; }

}  // namespace

// Lower bounds are rounded percentages of 190: 92% is 174.8, so 175. In plain mode a zone ends one
// beat below the next one up. The five-beat mode rounds to fives, 161.5 to 160, and neighbours
// share that bound, while the top stays at 190.
TEST(TrainingZoneRules, ListModes) {
  CTrainingZones zones;
  zones.SetDefaults();
  const struct {
    const char* name;
    bool percent, fiveBeat;
    std::vector<std::string> rows;
  } cases[] = {
      {"plain", false, false, {"5 175-190", "4 162-174", "3 143-161", "2 124-142", "1 105-123"}},
      {"percent wins", true, true, {"5 92-100", "4 85-91", "3 75-84", "2 65-74", "1 55-64"}},
      {"five-beat", false, true, {"5 175-190", "4 160-175", "3 145-160", "2 125-145", "1 105-125"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.rows, Texts(MakeZoneListRows(zones, 190, c.percent, c.fiveBeat)));
  }
  const std::vector<SZoneListRow> rows = MakeZoneListRows(zones, 190, false, false);
  // The list begins with zone 5, the stored zones with zone 1.
  EXPECT_EQ(zones.m_zones[4].strName, rows[0].name);
}

TEST(TrainingZoneRules, CascadeIntoTheZonesBelow) {
  // Lowering the top zone to 60 pushes both rows below down.
  std::vector<SZoneCalcRow> rows = ThreeZones();
  // The middle row must now end at 59, under its own lower bound of 65, so that bound drops to 58.
  // The last row then ends at 57 and can keep its 55.
  SZoneEntryResult result = EnterZoneLowerPercent(rows, 3, 0, 60);
  EXPECT_EQ(EZoneEntry::Accepted, result.outcome);
  EXPECT_EQ(60, rows[0].lower);
  EXPECT_EQ(58, rows[1].lower);
  EXPECT_EQ(59, rows[1].upper);
  EXPECT_EQ(55, rows[2].lower);
  EXPECT_EQ(57, rows[2].upper);

  // Raising it to 80 widens the middle row only.
  rows = ThreeZones();
  EnterZoneLowerPercent(rows, 3, 0, 80);
  EXPECT_EQ(65, rows[1].lower);
  EXPECT_EQ(79, rows[1].upper);
  EXPECT_EQ(55, rows[2].lower);
  EXPECT_EQ(64, rows[2].upper);
}

TEST(TrainingZoneRules, EntriesOutsideTheRowAreClampedOrEmptied) {
  std::vector<SZoneCalcRow> rows = ThreeZones();
  // A lower percent must stay at least one under the row's upper: 74 - 1 = 73.
  SZoneEntryResult result = EnterZoneLowerPercent(rows, 3, 1, 74);
  EXPECT_EQ(EZoneEntry::OutOfRange, result.outcome);
  EXPECT_EQ(73, result.limit);
  EXPECT_EQ(73, rows[1].lower);
  EXPECT_EQ(64, rows[2].upper);  // no cascade on a clamp
  result = EnterZoneLowerPercent(rows, 3, 0, 120);
  EXPECT_EQ(99, rows[0].lower);
  result = EnterZoneLowerPercent(rows, 3, 2, -3);
  EXPECT_EQ(EZoneEntry::OutOfRange, result.outcome);
  EXPECT_EQ(0, rows[2].lower);

  // With an upper of 1 even an entry of 0 is turned down, and the lower is emptied, which is
  // stored as -1.
  rows[2].upper = 1;
  result = EnterZoneLowerPercent(rows, 3, 2, 0);
  EXPECT_EQ(EZoneEntry::AboveMissing, result.outcome);
  EXPECT_EQ(-1, rows[2].lower);
}
