#include "core/profile/TrainingZones.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text/Colors.h"
#include "core/db/TypedName.h"

namespace {

std::vector<int> Lows(const CTrainingZones& zones) {
  std::vector<int> lows;
  for (const STRAININGZONE& zone : zones.m_zones) lows.push_back(zone.nLow);
  return lows;
}

std::vector<int> Highs(const CTrainingZones& zones) {
  std::vector<int> highs;
  for (const STRAININGZONE& zone : zones.m_zones) highs.push_back(zone.nHigh);
  return highs;
}

std::vector<COLORREF> Colors(const CTrainingZones& zones) {
  std::vector<COLORREF> colors;
  for (const STRAININGZONE& zone : zones.m_zones) colors.push_back(zone.clrZone);
  return colors;
}

std::vector<COLORREF> PaletteColors(const std::vector<int>& indexes) {
  std::vector<COLORREF> colors;
  for (int index : indexes) colors.push_back(GetZonePaletteColor(index));
  return colors;
}

CTypedName ZonesRow(LONG count, LONG methodAndParameter, const std::string& notes) {
  CTypedName row(kTypeTrainingZones);
  row.Name_Data = count;
  row.Name_Data_Ex = methodAndParameter;
  row.Notes = notes;
  return row;
}

}  // namespace

TEST(TrainingZonesTest, NewSetIsEmptyWithoutMethod) {
  CTrainingZones zones;
  EXPECT_EQ(0, zones.GetZoneCount());
  EXPECT_EQ(-1, zones.m_nMethod);
  EXPECT_EQ(0, zones.m_nParameter);
  EXPECT_EQ(1, zones.GetZoneOfHeartRate(150));
  EXPECT_EQ(nullptr, zones.GetZoneByNumber(1));
  zones.ComputeLimits(190);  // nothing to compute, and no crash
  EXPECT_EQ(0, zones.GetZoneCount());
}

TEST(TrainingZonesTest, LimitsByMethod) {
  CTrainingZones zones;
  zones.SetDefaults();
  zones.ComputeLimits(190);
  // 65 % of 190 is 123.5: held in single precision it rounds to 124.
  EXPECT_EQ((std::vector<int>{105, 124, 143, 162, 175}), Lows(zones));
  EXPECT_EQ((std::vector<int>{123, 142, 161, 174, 190}), Highs(zones));

  zones.m_nMethod = kZoneMethodReserve;
  zones.m_nParameter = 60;
  zones.ComputeLimits(190);
  EXPECT_EQ(132, zones.m_zones[0].nLow);  // 60 + round(130 x 0.55)
  EXPECT_EQ(190, zones.m_zones.back().nHigh);

  zones.ComputeLimits(50);  // maximum below the resting rate
  EXPECT_EQ((std::vector<int>{0, 0, 0, 0, 0}), Lows(zones));
  EXPECT_EQ((std::vector<int>{0, 0, 0, 0, 50}), Highs(zones));

  zones.m_nMethod = kZoneMethodThreshold;
  zones.m_nParameter = 85;
  zones.ComputeLimits(200);
  EXPECT_EQ((std::vector<int>{94, 111, 128, 145, 156}), Lows(zones));
  EXPECT_EQ(170, zones.m_zones.back().nHigh);  // the threshold, not the maximum

  zones.m_nMethod = kZoneMethodBpm;
  for (int i = 0; i < 5; ++i) zones.m_zones[static_cast<std::size_t>(i)].nLow = 100 + 10 * i;
  zones.ComputeLimits(200);
  EXPECT_EQ((std::vector<int>{100, 110, 120, 130, 140}), Lows(zones));
  EXPECT_EQ((std::vector<int>{109, 119, 129, 139, 200}), Highs(zones));
}

TEST(TrainingZonesTest, ZoneOfHeartRate) {
  CTrainingZones zones;
  zones.SetDefaults();
  zones.ComputeLimits(190);  // lows 105, 124, 143, 162, 175; highs 123, 142, 161, 174, 190
  // A zone holds its low and its high.
  const struct {
    int bpm, zone;
  } cases[] = {{0, 1},   {122, 1}, {123, 1}, {124, 2}, {173, 4},
               {174, 4}, {175, 5}, {190, 5}, {250, 5}};  // 250: above the top high
  for (const auto& c : cases) EXPECT_EQ(c.zone, zones.GetZoneOfHeartRate(c.bpm)) << c.bpm;
  EXPECT_EQ("Recovery", zones.GetZoneByNumber(-3)->strName);
  EXPECT_EQ("Exhausting", zones.GetZoneByNumber(99)->strName);
}

TEST(TrainingZonesTest, WritesTheStoredForm) {
  CTrainingZones zones;
  zones.SetDefaults();
  CTypedName row(kTypeTrainingZones);
  row.Id = 25000;
  row.Name = "Training Zones";
  ASSERT_TRUE(zones.WriteRecord(row));
  EXPECT_EQ(5, row.Name_Data);
  EXPECT_EQ(0, row.Name_Data_Ex);
  EXPECT_EQ(R"("Exhausting",92,"Strenuous",85,"Sustained",75,"Moderate",65,"Recovery",55,)",
            row.Notes);
  EXPECT_EQ(25000, row.Id);  // the caller's columns stay
  EXPECT_EQ("Training Zones", row.Name);
}

TEST(TrainingZonesTest, RoundTripKeepsNamesMethodAndParameter) {
  CTrainingZones zones;
  zones.SetDefaults();
  zones.m_nMethod = kZoneMethodReserve;
  zones.m_nParameter = 60;
  zones.m_zones[1].strName = R"(Say "hi", ok)";
  zones.m_zones[4].strName = "";
  CTypedName row(kTypeTrainingZones);
  zones.WriteRecord(row);
  EXPECT_EQ((1 << 16) | 60, row.Name_Data_Ex);
  EXPECT_NE(std::string::npos, row.Notes.find(R"("Say ""hi"", ok",65,)"));

  CTrainingZones read;
  ASSERT_TRUE(read.ReadRecord(row));
  ASSERT_EQ(5, read.GetZoneCount());
  EXPECT_EQ(1, read.m_nMethod);
  EXPECT_EQ(60, read.m_nParameter);
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(zones.m_zones[i].strName, read.m_zones[i].strName) << i;
    EXPECT_EQ(zones.m_zones[i].nPercent, read.m_zones[i].nPercent) << i;
    EXPECT_EQ(zones.m_zones[i].clrZone, read.m_zones[i].clrZone) << i;
  }

  // Method and parameter come back as unsigned 16-bit values.
  ASSERT_TRUE(read.ReadRecord(ZonesRow(1, -1, R"("A",50,)")));
  EXPECT_EQ(0xFFFF, read.m_nMethod);
  EXPECT_EQ(0xFFFF, read.m_nParameter);
}

TEST(TrainingZonesTest, ReadRecordRefusesDamagedRows) {
  const struct {
    LONG count;
    const char* notes;
  } cases[] = {
      {0, R"("A",50,)"},       {-1, R"("A",50,)"}, {11, R"("A",50,)"},
      {2000000, R"("A",50,)"}, {1, "A,50,"},       {1, ""},
  };
  for (const auto& c : cases) {
    CTrainingZones zones;
    EXPECT_FALSE(zones.ReadRecord(ZonesRow(c.count, 0, c.notes))) << c.count << " " << c.notes;
    EXPECT_LE(zones.GetZoneCount(), 1);
  }
}

TEST(TrainingZonesTest, ReadRecordStopsAtTheEndOfShortText) {
  // Heap copies so that AddressSanitizer sees any read past the end.
  const struct {
    LONG count;
    std::string notes;
    std::vector<std::string> names;  // lowest zone first
    std::vector<int> percents;
  } cases[] = {
      {3, R"("Top",90,)", {"", "", "Top"}, {0, 0, 90}},
      {2, R"("Top",90,"Unclosed)", {"Unclosed", "Top"}, {0, 90}},
      {2, R"("Top",90,"Mid")", {"Mid", "Top"}, {0, 90}},
      {2, R"("Top",90,"Mid",)", {"Mid", "Top"}, {0, 90}},
      {1, R"(")", {""}, {0}},
      {1, R"("Half "")", {"Half \""}, {0}},
      {2, R"("A",54.5,"B",-2.5,)", {"B", "A"}, {-3, 55}},
      {1, R"("A",x,)", {"A"}, {0}},
  };
  for (const auto& c : cases) {
    CTrainingZones zones;
    ASSERT_TRUE(zones.ReadRecord(ZonesRow(c.count, 0, c.notes))) << c.notes;
    ASSERT_EQ(c.count, zones.GetZoneCount());
    for (std::size_t i = 0; i < c.names.size(); ++i) {
      EXPECT_EQ(c.names[i], zones.m_zones[i].strName) << c.notes << " zone " << i;
      EXPECT_EQ(c.percents[i], zones.m_zones[i].nPercent) << c.notes << " zone " << i;
    }
  }
}

TEST(TrainingZonesTest, PaletteAndZoneColours) {
  EXPECT_EQ(RGB(255, 255, 192), GetZonePaletteColor(0));
  EXPECT_EQ(RGB(255, 51, 0), GetZonePaletteColor(9));
  const std::vector<std::vector<int>> expected = {
      {9},
      {2, 9},
      {1, 4, 9},
      {1, 4, 6, 9},
      {1, 3, 5, 7, 9},
      {0, 2, 3, 5, 7, 9},
      {0, 1, 3, 4, 6, 7, 9},
      {0, 1, 3, 4, 5, 6, 8, 9},
      {0, 1, 2, 3, 4, 6, 7, 8, 9},
      {0, 1, 2, 3, 4, 5, 6, 7, 8, 9},
  };
  for (int count = 1; count <= 10; ++count) {
    const std::vector<int>& indexes = expected[static_cast<std::size_t>(count - 1)];
    EXPECT_EQ(indexes, ComputeZonePaletteIndexes(count)) << count;
    EXPECT_EQ(PaletteColors(indexes), ComputeZoneColors(count)) << count;
  }
  EXPECT_TRUE(ComputeZoneColors(0).empty());
  EXPECT_TRUE(ComputeZoneColors(11).empty());

  for (int level = 1; level <= 5; ++level)
    EXPECT_EQ(GetZonePaletteColor(2 * level - 1), GetEffortColor(level)) << level;

  CTrainingZones zones;
  zones.SetDefaults();
  EXPECT_EQ(PaletteColors({1, 3, 5, 7, 9}), Colors(zones));
}

TEST(TrainingZonesTest, SetZoneCountAddsAndRemovesAtTheBottom) {
  CTrainingZones zones;
  zones.SetDefaults();
  zones.m_zones[0].clrZone = 0x123456;
  zones.SetZoneCount(5);  // unchanged count: colours untouched
  EXPECT_EQ(0x123456u, zones.m_zones[0].clrZone);

  zones.SetZoneCount(7);
  ASSERT_EQ(7, zones.GetZoneCount());
  EXPECT_EQ("", zones.m_zones[0].strName);
  EXPECT_EQ(0, zones.m_zones[1].nPercent);
  EXPECT_EQ("Recovery", zones.m_zones[2].strName);
  EXPECT_EQ("Exhausting", zones.m_zones[6].strName);
  EXPECT_EQ(PaletteColors({0, 1, 3, 4, 6, 7, 9}), Colors(zones));

  zones.SetZoneCount(2);
  ASSERT_EQ(2, zones.GetZoneCount());
  EXPECT_EQ("Strenuous", zones.m_zones[0].strName);
  EXPECT_EQ("Exhausting", zones.m_zones[1].strName);
  EXPECT_EQ(PaletteColors({2, 9}), Colors(zones));

  zones.SetZoneCount(-1);  // refused
  zones.SetZoneCount(11);
  EXPECT_EQ(2, zones.GetZoneCount());
}

// The viewer's lookup differs from the diary's only above the top zone.
TEST(TrainingZonesTest, FindZoneOfHeartRateAnswersOneAboveTheTopZone) {
  CTrainingZones zones;
  zones.SetDefaults();
  zones.ComputeLimits(190);  // highs 123, 142, 161, 174, 190
  const struct {
    int bpm, zone;
  } cases[] = {{104, 1}, {123, 1}, {124, 2}, {189, 5}, {190, 5}, {191, 6}, {230, 6}};
  for (const auto& c : cases) EXPECT_EQ(c.zone, zones.FindZoneOfHeartRate(c.bpm)) << c.bpm;
  CTrainingZones empty;
  EXPECT_EQ(1, empty.FindZoneOfHeartRate(100));
}
