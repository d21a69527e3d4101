// What the laps, snapshot and time-in-zones windows show: the laps table's
// rows, the figures of a selected range, the time in each zone, and the
// windows' stored positions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/profile/TrainingZones.h"
#include "tests/viewer/FakeDoc.h"
#include "tests/viewer/GpbxBuilder.h"
#include "tests/viewer/ViewerTestSupport.h"
#include "viewer/GpbxDoc.h"
#include "viewer/HRMDoc.h"
#include "viewer/ToolWindowMath.h"

namespace viewer {
namespace {

// An R-R recording: one sample per beat.
class CRRDoc : public CFakeDoc {
 public:
  int GetInterval() const override { return 238; }
};

CRRDoc MakeRR(int beats, int hr) {
  CRRDoc doc;
  SSAMPLE s;
  s.HR = static_cast<std::uint8_t>(hr);
  s.RR = 1000;
  doc.samples.assign(static_cast<std::size_t>(beats), s);
  doc.duration = beats;
  return doc;
}

class ToolWindowMathTest : public ViewerTest {};

TEST_F(ToolWindowMathTest, LapRowsOfThePublicFiles) {
  CHRMDoc doc;
  ASSERT_TRUE(doc.OnOpenDocument(SamplePath("s710-cycling-metric.hrm")));
  const std::vector<CSampleSetStats>& laps = *doc.GetLapStats();
  ASSERT_EQ(laps.size(), 5u);
  // Each lap's distance is its row's (2998, 6857, 6019, 14392 and 64 m),
  // its speed that distance over its time: 2998 m in 419.2 s is 25.7 km/h,
  // 64 m in 29.3 s 7.9. Numbers with the locale's separator; distances
  // with the profile's decimals, one or two, in every row of the column
  // alike ("3,0" above "6,9", never "3").
  const std::vector<std::vector<std::string>> expected = {
      {"1", "0:06:59.2", "0:06:59.2", "128", "25,7", "3,0", "", "29"},
      {"2", "0:18:43.2", "0:25:42.4", "135", "22,0", "6,9", "", "67"},
      {"3", "0:14:36.4", "0:40:18.8", "133", "24,7", "6,0", "", "62"},
      {"4", "0:32:46.2", "1:13:05.0", "136", "26,4", "14,4", "", "128"},
      // The last lap from its end time, as the others: 1:13:34.3 - 1:13:05.0.
      // Its row's heart rates are out of order (average 60, minimum 121):
      // its one sample's. Its one sample climbs nothing: an ascent of 0
      // in a file with altitudes, shown as the diary shows it.
      {"5", "0:00:29.3", "1:13:34.3", "121", "7,9", "0,1", "", "0"}};
  const char* const twoDecimals[] = {"3,00", "6,86", "6,02", "14,39", "0,06"};
  for (int i = 0; i < 5; ++i) {
    const std::vector<std::string> row =
        FormatLapRow(i, laps[static_cast<size_t>(i)], (*doc.GetLapEndTimes())[static_cast<size_t>(i)],
                     LapColumnsOf(doc));
    EXPECT_EQ(row, expected[static_cast<size_t>(i)]) << i;
  }
  ViewerState().Profile().m_bUse2DecWithDist = 1;
  for (int i = 0; i < 5; ++i) {
    const std::vector<std::string> row =
        FormatLapRow(i, laps[static_cast<size_t>(i)], (*doc.GetLapEndTimes())[static_cast<size_t>(i)],
                     LapColumnsOf(doc));
    EXPECT_EQ(row[5], twoDecimals[i]) << i;
  }
  ViewerState().Profile().m_bUse2DecWithDist = 0;

  CHRMDoc s410;
  ASSERT_TRUE(s410.OnOpenDocument(SamplePath("s410-sample.hrm")));
  ASSERT_EQ(s410.GetLapStats()->size(), 11u);
  for (std::size_t i = 0; i < 11; ++i) {
    const std::vector<std::string> row = FormatLapRow(static_cast<int>(i), (*s410.GetLapStats())[i],
                                                      (*s410.GetLapEndTimes())[i], LapColumnsOf(s410));
    EXPECT_NE(row[3], "");
    for (std::size_t cell = 4; cell < 8; ++cell) EXPECT_EQ(row[cell], "") << i << " " << cell;
  }
}

// A file in miles (its first lap: 5 minutes at 18.6 mph, 1.55 mi, 2.49 km)
// under a profile in miles and under a metric one: each heading names the
// unit its column's figures are in.
TEST_F(ToolWindowMathTest, LapHeadingsNameTheUnitsOfTheirFigures) {
  const struct {
    int units;  // PrefUnits: 0 US, 1 metric
    const char *speed, *speedHeading, *distance, *distanceHeading, *ascentHeading;
  } cases[] = {
      {0, "18,6", "Speed (mi/h)", "1,6", "Distance (mi)", "Ascent (ft)"},
      {1, "29,9", "Speed (km/h)", "2,5", "Distance (km)", "Ascent (m)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.units);
    ViewerState().Profile().m_nPrefUnits = c.units;
    CHRMDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(std::string(ZOLM_SOURCE_DIR) + "/tests/data/hrm/us-two-laps.hrm"));
    const std::vector<std::string> headings = LapHeadings(doc.IsMetric() != FALSE);
    const std::vector<std::string> row = FormatLapRow(0, (*doc.GetLapStats())[0], (*doc.GetLapEndTimes())[0],
                                                   LapColumnsOf(doc));
    ASSERT_EQ(headings.size(), row.size());
    EXPECT_EQ(headings[3], "HR (bpm)");
    EXPECT_EQ(row[4], c.speed);
    EXPECT_EQ(headings[4], c.speedHeading);
    EXPECT_EQ(row[5], c.distance);
    EXPECT_EQ(headings[5], c.distanceHeading);
    EXPECT_EQ(headings[7], c.ascentHeading);
  }
  ViewerState().Profile().m_nPrefUnits = 1;
}

TEST_F(ToolWindowMathTest, Snapshots) {
  CHRMDoc doc;
  ASSERT_TRUE(doc.OnOpenDocument(SamplePath("s710-cycling-metric.hrm")));
  const SSnapshotTexts forward = ComputeSnapshot(doc, 39, 0);
  const SSnapshotTexts backward = ComputeSnapshot(doc, 0, 39);
  for (const SSnapshotTexts& t : {forward, backward}) {
    EXPECT_EQ(t.duration, "0:10:00");
    EXPECT_EQ(t.minHR, "101 bpm");
    EXPECT_EQ(t.maxHR, "151 bpm");
    EXPECT_EQ(t.avgHR, "129 bpm");
    EXPECT_EQ(t.ascent, "38 m");  // a metric file
    EXPECT_EQ(t.distance.substr(t.distance.size() - 3), " km");
  }
  EXPECT_EQ(forward.distance, backward.distance);

  const SSnapshotTexts one = ComputeSnapshot(doc, 100, 100);
  EXPECT_EQ(one.duration, "0:00:15");
  EXPECT_EQ(one.minHR, "147 bpm");
  EXPECT_EQ(one.maxHR, "147 bpm");
  EXPECT_EQ(one.avgHR, "147 bpm");
  // Past the end: the last sample. The whole file lasts its length,
  // 1:13:15, though its 294 samples of 15 s would run to 1:13:30: the last
  // starts at 1:13:15.
  const SSnapshotTexts all = ComputeSnapshot(doc, 0, 1000);
  EXPECT_EQ(all.duration, "1:13:15");

  // No heart rate: none, not a minimum of 250.
  CFakeDoc noHeart;
  noHeart.samples.resize(10);
  noHeart.duration = 10;
  noHeart.metric = FALSE;
  const SSnapshotTexts empty = ComputeSnapshot(noHeart, 0, 9);
  EXPECT_EQ(empty.minHR, "");
  EXPECT_EQ(empty.maxHR, "");
  EXPECT_EQ(empty.avgHR, "");
  EXPECT_EQ(empty.distance, "0,0 mi");

  // An R-R recording lasts its beats, not 238 s each.
  const CRRDoc rr = MakeRR(120, 100);
  EXPECT_EQ(ComputeSnapshot(rr, 0, 59).duration, "0:01:00");
  // Nothing to select: no crash.
  CFakeDoc nothing;
  EXPECT_EQ(ComputeSnapshot(nothing, 0, 5).duration, "0:00:00");
}

// tests/data's uneven-steps.gpbx: 800 m in two minutes, points 10 to 50 s
// apart (0, 50, 100, 300, 400, 420 and 800 m at 0, 10, 40, 50, 60, 70 and
// 120 s), altitudes 100, 105, 110, 120, 120, 118, 130 m (32 m of climb), no
// heart rate, cadence 80, 0, 0, 0 in the first lap's points. A range's
// distance is the track's at its end less at its start (the mean of the
// point speeds times the time read 0.9 km for the 800 m); its ascent is in
// the unit it is labelled with; no heart rate is no figure; a lap's cadence
// counts its zeros (the first lap's 80, 0, 0, 0 average 20, not 80).
TEST_F(ToolWindowMathTest, AGpsRangesFiguresAreTheTracksOwn) {
  const std::string path = std::string(ZOLM_SOURCE_DIR) + "/tests/data/gpbx/uneven-steps.gpbx";
  const struct {
    const char* what;
    int units;  // PrefUnits: 1 metric, 0 US
    int twoDecimals;
    int first, last;
    const char* distance;
    const char* ascent;
  } cases[] = {
      {"whole run", 1, 0, 0, 6, "0,8 km", "32 m"},
      {"whole run, two decimals", 1, 1, 0, 6, "0,80 km", "32 m"},
      // 50 to 70 s: 420 m at the end less 100 m before its first point;
      // the climb from that point too, 110 m to 120 m at the fourth.
      {"from the fourth point to the sixth", 1, 1, 3, 5, "0,32 km", "10 m"},
      {"the fourth point alone", 1, 1, 3, 3, "0,20 km", "10 m"},
      {"from the fifth point to the sixth", 1, 1, 4, 5, "0,12 km", "0 m"},
      {"whole run in miles", 0, 1, 0, 6, "0,50 mi", "105 ft"},  // 0.497 mi, 32 m
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ViewerState().Profile().m_nPrefUnits = c.units;
    ViewerState().Profile().m_bUse2DecWithDist = c.twoDecimals;
    CGpbxDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(path));
    ASSERT_EQ(doc.GetSampleCount(), 7);
    const SSnapshotTexts t = ComputeSnapshot(doc, c.first, c.last);
    EXPECT_EQ(t.distance, c.distance);
    EXPECT_EQ(t.ascent, c.ascent);
    EXPECT_EQ(t.minHR, "");
    EXPECT_EQ(t.maxHR, "");
    EXPECT_EQ(t.avgHR, "");
  }
  ViewerState().Profile().m_nPrefUnits = 1;
  ViewerState().Profile().m_bUse2DecWithDist = 0;
  CGpbxDoc doc;
  ASSERT_TRUE(doc.OnOpenDocument(path));
  ASSERT_EQ(doc.GetLapStats()->size(), 2u);
  const std::vector<std::string> first = FormatLapRow(0, (*doc.GetLapStats())[0], (*doc.GetLapEndTimes())[0],
                                                   LapColumnsOf(doc));
  EXPECT_EQ(first[5], "0,3");  // 300 m: the point at 60 s opens the second lap
  EXPECT_EQ(first[6], "20");   // (80 + 0 + 0 + 0) / 4
  EXPECT_EQ(first[7], "20");   // 100 to 120 m
}

TEST_F(ToolWindowMathTest, TimeInZonesOfTheCyclingFile) {
  CHRMDoc doc;  // loads the default zones at the default maximum, 185
  ASSERT_TRUE(doc.OnOpenDocument(SamplePath("s710-cycling-metric.hrm")));
  const CTrainingZones& zones = ViewerState().Zones();
  ASSERT_EQ(zones.GetZoneCount(), 5);
  const STimeInZones t = ComputeTimeInZones(doc, zones);
  ASSERT_EQ(t.seconds.size(), 7u);
  // Highs 119, 138, 156, 169, 185: the file's 8 samples at 138 bpm and 3 at
  // 156 bpm are in zones 2 and 3, whose highs they equal. Its one sample at
  // 101 bpm lies below zone 1's low (102): 15 s in no zone. Its last sample
  // (121 bpm) starts at 1:13:15, the file's length: no time of the workout,
  // whose 4395 s the zones and the one sample above them share out whole.
  EXPECT_EQ(std::vector<int>(t.seconds.begin(), t.seconds.begin() + 6),
            (std::vector<int>{15, 285, 2640, 1230, 210, 0}));
  const std::vector<std::string> rows = {"0:05 (6%)", "0:44 (60%)", "0:21 (28%)", "0:04 (5%)",
                                         "0:00 (0%)"};
  for (int z = 1; z <= 5; ++z)
    EXPECT_EQ(FormatZoneRow(t.seconds[static_cast<size_t>(z)], t.shares[static_cast<size_t>(z)]),
              rows[static_cast<size_t>(z - 1)]);
  // The one sample at 218 bpm is above the top zone and not in any row.
  EXPECT_EQ(t.seconds[6], 0);
}

// Samples recorded on behind the file's length (four of 130 bpm at 15 s
// cover its minute, the fifth of 130 starts at 1:00, twenty of 170 follow)
// are neither held nor drawn nor counted: not in the workout's statistics,
// nor in the time in zones, whose whole minute is zone 2's (100 %, never
// 125 %), nor in the snapshot of the whole file. The title says how many
// were left out.
TEST_F(ToolWindowMathTest, SamplesPastTheLengthCountInNoFigure) {
  CHRMDoc doc;
  ASSERT_TRUE(doc.OnOpenDocument(SamplePath("samples-past-length.hrm")));
  EXPECT_EQ(doc.GetSampleCount(), 4);
  EXPECT_EQ(doc.GetCoveredSampleCount(), 4);
  EXPECT_EQ(doc.GetSamplesLeftOut(), 21);
  EXPECT_EQ(SamplesLeftOutTitle(doc.GetSamplesLeftOut()), " (21 samples past its length left out)");
  EXPECT_EQ(doc.GetWorkoutStats().AvgHR, 130);
  EXPECT_EQ(doc.GetWorkoutStats().MaxHR, 130);
  const STimeInZones t = ComputeTimeInZones(doc, ViewerState().Zones());
  ASSERT_EQ(t.seconds.size(), 7u);
  EXPECT_EQ(t.seconds[2], 60);  // zone 2 (120-138), the whole minute
  EXPECT_EQ(FormatZoneRow(t.seconds[2], t.shares[2]), "0:01 (100%)");
  EXPECT_EQ(t.seconds[5], 0);   // nothing in zone 5 (170-185)
  const SSnapshotTexts whole = ComputeSnapshot(doc, 0, doc.GetSampleCount() - 1);
  EXPECT_EQ(whole.duration, "0:01:00");
  EXPECT_EQ(whole.maxHR, "130 bpm");
}

// The same file however it ends: cut inside a line, without its last line
// end, with blank lines after it, or with many more lines past its length
// than one read of the file holds. The lines past the length count as the
// file's own lines do; a last line without its end that holds no value is
// a cut file's end, no sample; one within the length that ends inside its
// number is none either where the samples end more than an interval
// before the length.
TEST_F(ToolWindowMathTest, HowAFileEndsPastItsLength) {
  const std::string full = ReadBytes(SamplePath("samples-past-length.hrm"));
  const std::string header = full.substr(0, full.find("[HRData]\r\n") + 10);
  std::string many = full;
  for (int i = 0; i < 100000; ++i) many += "170\r\n";
  const struct {
    const char* name;
    std::string text;
    int samples;
    long long leftOut;
  } cases[] = {
      {"as written", full, 4, 21},
      {"without its last line end", full.substr(0, full.size() - 1), 4, 21},
      {"its last line cut inside its number", full.substr(0, full.size() - 3), 4, 21},
      {"a last line of text without its end", full + "x", 4, 21},
      {"a last line of text with its CR", full + "x\r", 4, 22},
      {"blank lines after it", full + "\r\n \r\n\t", 4, 21},
      {"100,000 lines more, the last cut", many + "17", 4, 100022},
      {"cut inside its second sample", header + "130\r\n13", 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(TempPath("ends.hrm"), c.text);
    CHRMDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(TempPath("ends.hrm")));
    EXPECT_EQ(doc.GetSampleCount(), c.samples);
    EXPECT_EQ(doc.GetSamplesLeftOut(), c.leftOut);
  }
}

TEST_F(ToolWindowMathTest, TimeInZonesCases) {
  CTrainingZones zones;
  zones.SetDefaults();
  zones.ComputeLimits(190);
  const int limit = zones.m_zones[1].nHigh;
  ASSERT_EQ(limit, 142);

  CFakeDoc atLimit;
  SSAMPLE s;
  s.HR = static_cast<std::uint8_t>(limit);
  atLimit.samples.assign(60, s);
  atLimit.duration = 60;
  // A heart rate equal to zone 2's high is in zone 2.
  STimeInZones t = ComputeTimeInZones(atLimit, zones);
  EXPECT_EQ(t.seconds[2], 60);
  EXPECT_FLOAT_EQ(t.shares[2], 1.0f);

  // R-R: D / n seconds per beat.
  CRRDoc rr = MakeRR(120, 130);
  rr.duration = 60;
  t = ComputeTimeInZones(rr, zones);
  EXPECT_EQ(t.seconds[2], 60);

  // A GPS run with points 5 s apart: D / n too, shares adding up to 1.
  SGpbxTestRun recording;
  recording.totalTime = 60000;
  recording.distance = 1000;
  recording.avgHeartRate = 130;
  for (int i = 0; i < 120; ++i) recording.points.push_back({static_cast<std::uint32_t>(i * 5), 0, 0, 130, 0});
  WriteBytes(TempPath("run.gpbx"), CGpbxBuilder::Build(recording));
  CGpbxDoc gps;
  ASSERT_TRUE(gps.OnOpenDocument(TempPath("run.gpbx")));
  t = ComputeTimeInZones(gps, zones);
  EXPECT_EQ(t.seconds[2], 600);
  EXPECT_FLOAT_EQ(t.shares[2], 1.0f);

  // Heart rate 0 (pauses, dropouts) is in no zone, nor in the whole the
  // shares are of; 1 s a sample.
  struct PauseCase {
    std::vector<int> rates;
    int zone1Seconds, zone2Seconds;
    float zone2Share;
  };
  const PauseCase pauseCases[] = {
      {{0, 0, 130, 130}, 0, 2, 1.0f},
      {{0, 130, 0, 130, 0, 0}, 0, 2, 1.0f},
      {{0, 0, 0}, 0, 0, 0.0f},
  };
  for (const PauseCase& c : pauseCases) {
    CFakeDoc paused;
    for (int hr : c.rates) {
      SSAMPLE p;
      p.HR = static_cast<std::uint8_t>(hr);
      paused.samples.push_back(p);
    }
    paused.duration = static_cast<std::int64_t>(c.rates.size());
    t = ComputeTimeInZones(paused, zones);
    SCOPED_TRACE(c.rates.size());
    EXPECT_EQ(t.seconds[1], c.zone1Seconds);
    EXPECT_FLOAT_EQ(t.shares[1], 0.0f);
    EXPECT_EQ(t.seconds[2], c.zone2Seconds);
    EXPECT_FLOAT_EQ(t.shares[2], c.zone2Share);
  }

  // Below zone 1 (105 bpm at a maximum of 190) is no time in zone 1: its
  // own row, index 0, and part of the whole. 1 s a sample.
  CFakeDoc warmUp;
  for (int hr : {90, 130, 130, 130}) {
    SSAMPLE p;
    p.HR = static_cast<std::uint8_t>(hr);
    warmUp.samples.push_back(p);
  }
  warmUp.duration = 4;
  t = ComputeTimeInZones(warmUp, zones);
  EXPECT_EQ(t.seconds[0], 1);
  EXPECT_EQ(t.seconds[1], 0);
  EXPECT_EQ(t.seconds[2], 3);
  EXPECT_FLOAT_EQ(t.shares[2], 0.75f);

  // No samples, or no duration: zero tables, no division.
  CFakeDoc none;
  atLimit.duration = 0;
  for (const CFakeDoc* d : {&none, &atLimit}) {
    t = ComputeTimeInZones(*d, zones);
    for (int z = 1; z <= 5; ++z) EXPECT_EQ(FormatZoneRow(t.seconds[static_cast<size_t>(z)], t.shares[static_cast<size_t>(z)]), "0:00 (0%)");
  }
  // The tables follow the zone count.
  CTrainingZones ten;
  ten.SetZoneCount(10);
  ten.ComputeLimits(190);
  EXPECT_EQ(ComputeTimeInZones(atLimit, ten).seconds.size(), 12u);
}

TEST_F(ToolWindowMathTest, WindowPositions) {
  EXPECT_FALSE(LoadWindowPosition("LapWnd").IsSet());
  SaveWindowPosition("LapWnd", 40, 50);
  const SStoredPosition p = LoadWindowPosition("LapWnd");
  EXPECT_EQ(p.x, 40);
  EXPECT_EQ(p.y, 50);
  EXPECT_FALSE(LoadWindowPosition("SnapshotWnd").IsSet());
  HKEY key;
  ASSERT_EQ(RegOpenKey(HKEY_CURRENT_USER, "Software\\Quorvel\\Quorvel Viewer\\LapWnd", key), 0);
  DWORD x = 0;
  EXPECT_EQ(RegGetDword(key, "x", x), RegRead::Ok);
  EXPECT_EQ(x, 40u);
}

// A first opening with nothing stored: over the view's centre unless that
// covers another open tool window, else the nearest free place beside one,
// else stepped down and right; always on the work area.
TEST_F(ToolWindowMathTest, FirstPlacesCoverNoOpenToolWindow) {
  const SScreenRect work{0, 0, 1366, 870};
  const SScreenRect view{100, 100, 1000, 700};  // centre (600, 450)
  struct Case {
    const char* name;
    SScreenRect over;
    std::vector<SScreenRect> open;
    int width, height;
    SScreenRect expected;
  } cases[] = {
      {"nothing open: centred", view, {}, 400, 200, {400, 350, 400, 200}},
      {"an open window elsewhere: centred", view, {{0, 0, 200, 100}}, 400, 200, {400, 350, 400, 200}},
      {"the centre taken: below it, the nearest free side",
       view, {{400, 350, 400, 200}}, 400, 200, {400, 558, 400, 200}},
      {"a wide window at the centre: below it", view, {{100, 400, 1000, 100}}, 300, 120, {450, 508, 300, 120}},
      {"a tall window at the centre, no room right, above or below: left of it",
       {866, 100, 500, 700}, {{966, 100, 300, 700}}, 300, 200, {658, 350, 300, 200}},
      {"two open: free of both",
       view, {{400, 350, 400, 200}, {808, 350, 400, 200}}, 400, 200, {400, 558, 400, 200}},
      {"no free room: stepped by the count of open windows",
       {0, 0, 1366, 870}, {work}, 400, 200, {507, 359, 400, 200}},
      {"a view past the work area's edge: kept on it",
       {1200, 700, 600, 400}, {}, 400, 200, {966, 670, 400, 200}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SScreenRect got = PlaceToolWindow(c.over, work, c.width, c.height, c.open);
    EXPECT_EQ(std::vector<int>({got.x, got.y, got.width, got.height}),
              std::vector<int>({c.expected.x, c.expected.y, c.expected.width, c.expected.height}));
    EXPECT_TRUE(got.x >= work.x && got.y >= work.y && got.Right() <= work.Right() &&
                got.Bottom() <= work.Bottom());
    if (c.open.size() == 1 && c.open[0].width < work.width) {
      EXPECT_FALSE(got.Overlaps(c.open[0]));
    }
  }
}

}  // namespace
}  // namespace viewer
