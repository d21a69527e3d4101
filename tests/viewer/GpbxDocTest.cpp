// The GPS document: the run file read field by field, the samples derived
// from its track points (speed from distance and time), the lap split, the
// flags and texts, and the damaged files it refuses.
#include <gtest/gtest.h>

#include <dirent.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/text/Units.h"
#include "devices/GarminData.h"
#include "tests/viewer/GpbxBuilder.h"
#include "tests/viewer/ViewerTestSupport.h"
#include "viewer/ChartMath.h"
#include "viewer/GpbxDoc.h"
#include "viewer/ToolWindowMath.h"
#include "viewer/ViewerProfile.h"

namespace {

int OpenDescriptors() {
  int count = 0;
  if (DIR* dir = opendir("/proc/self/fd")) {
    while (readdir(dir) != nullptr) ++count;
    closedir(dir);
  }
  return count;
}

// Points `step` seconds apart from device time 1000, heart rate 130,
// cadence 80, altitude 100 m, 5 m per second.
std::vector<SGpbxTestPoint> Points(int count, int step = 1) {
  std::vector<SGpbxTestPoint> points;
  for (int i = 0; i < count; ++i) {
    SGpbxTestPoint p;
    p.time = 1000 + static_cast<std::uint32_t>(i * step);
    p.altitude = 100;
    p.distance = 5.0f * static_cast<float>(i * step);
    p.heartRate = 130;
    p.cadence = 80;
    points.push_back(p);
  }
  return points;
}

// Every point of the document has speed 0 and no speed value.
void ExpectNoSpeedAnywhere(const CGpbxDoc& doc) {
  for (int i = 0; i < doc.GetSampleCount(); ++i) {
    SSAMPLE s;
    doc.GetSample(i, s);
    ASSERT_EQ(s.Speed, 0) << i;
    ASSERT_FALSE(doc.HasSpeedAt(i)) << i;
  }
}

class GpbxDocTest : public ViewerTest {
 protected:
  bool Open(CGpbxDoc& doc, const SGpbxTestRun& recording, const std::string& name = "run.gpbx") {
    const std::string path = TempPath(name);
    WriteBytes(path, CGpbxBuilder::Build(recording));
    return doc.OnOpenDocument(path);
  }
  // A profile whose units the test sets (1 metric, 0 miles).
  void UseUnits(int units) {
    MakeAnn();
    SetValue(3, "Profile", "PrefUnits", static_cast<DWORD>(units));
    ViewerState().LoadProfile();
  }
  // Queues the OK of every open-failure box a test expects.
  void ExpectFailures(std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) ui().QueueAnswer(IDOK);
  }
  static SGpbxTestRun TwoLaps() {
    SGpbxTestRun recording;
    recording.totalTime = 60000;
    recording.distance = 3000;
    recording.avgHeartRate = 130;
    recording.lapTimes = {30000, 29955};
    recording.points = Points(600);
    return recording;
  }
};

TEST_F(GpbxDocTest, SplitsTheRunIntoLapsByTheTimeSinceTheFirstPoint) {
  CGpbxDoc doc;
  ASSERT_TRUE(Open(doc, TwoLaps()));
  EXPECT_EQ(doc.GetLapCount(), 2);
  EXPECT_EQ(*doc.GetLapEndTimes(), (std::vector<unsigned>{3000, 5996}));
  const std::vector<CSampleSetStats>& laps = *doc.GetLapStats();
  ASSERT_EQ(laps.size(), 2u);
  EXPECT_EQ(laps[0].SampleCount, 300);
  EXPECT_EQ(laps[1].SampleCount, 300);
  EXPECT_EQ(laps[0].Duration, 3000);
  EXPECT_EQ(laps[1].Duration, 2996);
  EXPECT_EQ(laps[0].AvgHR, 130);

  // One lap: no lap tables, but the count says one.
  SGpbxTestRun one = TwoLaps();
  one.lapTimes = {60000};
  CGpbxDoc single;
  ASSERT_TRUE(Open(single, one));
  EXPECT_EQ(single.GetLapCount(), 1);
  EXPECT_TRUE(single.GetLapEndTimes()->empty());
  EXPECT_TRUE(single.GetLapStats()->empty());
}

TEST_F(GpbxDocTest, ReadsTheLayoutAndItsTexts) {
  struct Case {
    std::int32_t flag;
    std::uint32_t total;
    std::int64_t seconds;
  } cases[] = {{0, 3600, 3600}, {1, 360000, 3600}, {1, 359950, 3600}, {1, 359949, 3599}};
  for (const Case& c : cases) {
    SGpbxTestRun recording = TwoLaps();
    recording.flag = c.flag;
    recording.totalTime = c.total;
    recording.startTime = 1186454561;  // 7 Aug 2007 02:42:41 UTC
    CGpbxDoc doc;
    ASSERT_TRUE(Open(doc, recording, "ride.gpbx"));
    EXPECT_EQ(doc.GetDuration(), c.seconds) << c.flag << " " << c.total;
    EXPECT_EQ(doc.GetSampleCount(), 600);
    EXPECT_EQ(doc.GetInterval(), 1);
    EXPECT_EQ(doc.GetNameText(), "ride.gpbx");
    EXPECT_EQ(doc.GetDateText(), "07.08.2007");
    EXPECT_EQ(doc.GetTimeText(), "4:42:41");
  }
  SGpbxTestRun hour = TwoLaps();
  hour.totalTime = 360000;
  CGpbxDoc doc;
  ASSERT_TRUE(Open(doc, hour));
  EXPECT_EQ(doc.GetDurationText(), "1:00:00");
}

TEST_F(GpbxDocTest, DerivesEachSampleFromItsPoint) {
  SGpbxTestRun recording;
  recording.totalTime = 10000;
  recording.distance = 100;
  recording.avgHeartRate = 120;
  recording.points = {
      {0, 12.5f, 0, 0x1FF, 0x250},   // first: speed 0; HR's low byte; no cadence is 592
      {10, -12.5f, 50, 120, 90},     // 50 m in 10 s: 18.0 km/h
      {10, 0, 60, 120, 90},          // same time: 0
      {20, 0, 40, 120, 90},          // distance falls back: 0, not a spike
      {21, 0, 1e9f, 120, 90},        // far beyond 6553.5 km/h: capped
      {22, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 1, 1},
      {23, 1e9f, 0, 1, 1},           // altitude held to 16 bits
  };
  CGpbxDoc doc;
  ASSERT_TRUE(Open(doc, recording));
  struct Expect {
    int speed, hr, cadence, altitude;
  } expected[] = {{0, 0xFF, 0, 13}, {180, 120, 90, -13}, {0, 120, 90, 0}, {0, 120, 90, 0},
                  {65535, 120, 90, 0}, {0, 1, 1, 0},       {0, 1, 1, 32767}};
  for (int i = 0; i < 7; ++i) {
    SSAMPLE s;
    doc.GetSample(i, s);
    EXPECT_EQ(s.Speed, expected[i].speed) << i;
    EXPECT_EQ(s.HR, expected[i].hr) << i;
    EXPECT_EQ(s.Cadence, expected[i].cadence) << i;
    EXPECT_EQ(doc.HasCadenceAt(i), i != 0) << i;  // 592 rpm is none, not its low byte
    EXPECT_EQ(s.Altitude, expected[i].altitude) << i;
    EXPECT_EQ(s.Power, 0);
    EXPECT_EQ(s.Balance, 0);
    EXPECT_EQ(s.RR, 0);
  }
  SSAMPLE s;
  EXPECT_THROW(doc.GetSample(7, s), std::out_of_range);
  EXPECT_THROW(doc.GetSample(-1, s), std::out_of_range);

  // A profile in miles gets tenths of mph.
  UseUnits(0);
  CGpbxDoc miles;
  ASSERT_TRUE(Open(miles, recording));
  miles.GetSample(1, s);
  EXPECT_EQ(s.Speed, 112);
  EXPECT_FALSE(miles.IsMetric());
}

// A track whose points do not all carry a distance (points recorded
// without one, a pause mark), with a stop: each step's distance goes over
// the time since the point it is counted from, a stop is 0 and drawn as 0,
// and a point without distance has no speed and is not drawn.
TEST_F(GpbxDocTest, TrackWithPointsWithoutDistanceAndAStop) {
  // With a position (0/0), heart rate 120; without one (180/180).
  auto fix = [](std::uint32_t second, float distance, int cadence) {
    return SGpbxTestPoint{second, 100, distance, 120, cadence};
  };
  auto bare = [](std::uint32_t second, int heartRate, int cadence) {
    return SGpbxTestPoint{second, 0, 0, heartRate, cadence, 180, 180};
  };
  struct Row {
    SGpbxTestPoint point;
    int speed;  // tenths of km/h
    bool hasSpeed, hasCadence;
  };
  const Row rows[] = {
      {fix(0, 0, 80), 0, false, true},           // the start: no step before it
      {fix(10, 50, 80), 180, true, true},        // 50 m in 10 s
      {bare(11, 121, 82), 0, false, true},       // no distance
      {bare(12, 122, 82), 0, false, true},
      {fix(20, 90, 80), 144, true, true},        // 40 m in the 10 s since point 1
      {fix(20, 95, 80), 0, false, true},         // the same second as point 4
      {fix(30, 95, 80), 18, true, true},         // 5 m in the 10 s since point 4
      {fix(40, 95, 0), 0, true, true},           // stopped, not pedalling
      {fix(50, 95, 0), 0, true, true},
      {fix(60, 155, 80), 216, true, true},       // 60 m in 10 s
      {bare(65, 0, 0), 0, false, false},         // a pause mark: only its time
      {fix(70, 185, 80), 108, true, true},       // 30 m in the 10 s since point 9
  };
  SGpbxTestRun recording;
  recording.totalTime = 7000;
  recording.distance = 185;
  recording.avgHeartRate = 120;
  recording.lapTimes = {3500, 3500};  // points 0-6, then 7-11
  for (const Row& row : rows) recording.points.push_back(row.point);
  CGpbxDoc doc;
  ASSERT_TRUE(Open(doc, recording));
  ASSERT_EQ(doc.GetSampleCount(), 12);

  CViewerProfile profile;
  profile.m_nSpeedScaleMax = 250;  // 10 per km/h
  auto curves = viewer::MakeCurveTable();
  CDataSeriesColl series;
  series.SetSize(viewer::kCurveCount);
  viewer::ComputeCurves(doc, profile, 0, curves, series);
  const CDataSeries& speed = series[viewer::kCurveSpeed];
  const CDataSeries& cadence = series[viewer::kCurveCadence];
  for (int i = 0; i < 12; ++i) {
    SCOPED_TRACE(i);
    const Row& row = rows[i];
    SSAMPLE s;
    doc.GetSample(i, s);
    EXPECT_EQ(s.Speed, row.speed);
    EXPECT_EQ(doc.HasSpeedAt(i), row.hasSpeed);
    EXPECT_EQ(doc.HasCadenceAt(i), row.hasCadence);
    EXPECT_EQ(speed.m_points[i].IsMissing(), !row.hasSpeed);
    if (row.hasSpeed) {
      EXPECT_DOUBLE_EQ(speed.m_points[i].m_value, row.speed);
    }
    EXPECT_EQ(cadence.m_points[i].IsMissing(), !row.hasCadence);
    if (row.hasCadence) {
      EXPECT_DOUBLE_EQ(cadence.m_points[i].m_value, row.point.cadence);
    }
  }
  // The speeds the points have: 0 at the stop, 21.6 km/h the fastest.
  EXPECT_EQ(curves[viewer::kCurveSpeed].nCount, 7);
  EXPECT_EQ(curves[viewer::kCurveSpeed].nMin, 0);
  EXPECT_EQ(curves[viewer::kCurveSpeed].nMax, 216);

  // A lap's speed is its distance over its time: 0 to 95 m and 95 to 185 m
  // in 35 s each, 9.8 and 9.3 km/h (the mean of its points' speeds, 11.4
  // and 8.1 km/h, is none of them). A range averages the speeds the points
  // have: points 1-3 only point 1's.
  const std::vector<CSampleSetStats>& laps = *doc.GetLapStats();
  ASSERT_EQ(laps.size(), 2u);
  EXPECT_EQ(laps[0].AvgSpeed, 98);
  EXPECT_EQ(laps[1].AvgSpeed, 93);
  // Points 1-3 cover the 50 m to point 1 (points 2 and 3 hold no distance).
  EXPECT_EQ(viewer::ComputeSnapshot(doc, 1, 3).distance, "0,1 km");
}

// Points without distance before the first one with a distance: that point
// is where the steps start (it has no speed of its own), never a step
// covered in one second.
TEST_F(GpbxDocTest, DistancesThatStartLateGiveNoImpossibleSpeed) {
  SGpbxTestRun recording;
  recording.totalTime = 60200;
  recording.distance = 2404;
  recording.avgHeartRate = 120;
  for (std::uint32_t second = 0; second < 600; ++second)
    recording.points.push_back({second, 0, 0, 120, 0, 180, 180});
  recording.points.push_back({600, 10, 2400, 120, 0});  // 2400 m in 600 s: 14.4 km/h
  recording.points.push_back({601, 10, 2404, 120, 0});  // 4 m in 1 s: 14.4 km/h
  CGpbxDoc doc;
  ASSERT_TRUE(Open(doc, recording));
  int fastest = 0, withSpeed = 0;
  for (int i = 0; i < doc.GetSampleCount(); ++i) {
    SSAMPLE s;
    doc.GetSample(i, s);
    fastest = std::max<int>(fastest, s.Speed);
    withSpeed += doc.HasSpeedAt(i) ? 1 : 0;
  }
  EXPECT_EQ(fastest, 144);
  EXPECT_EQ(withSpeed, 1);

  // No distance at all: no speed anywhere.
  recording.points.resize(600);
  CGpbxDoc none;
  ASSERT_TRUE(Open(none, recording));
  ExpectNoSpeedAnywhere(none);
}

// Which point a step counts from: the first point with a distance, whatever
// that distance, and every point that steps back in distance or time; each
// of them has no speed of its own. 50 m in 10 s is 18.0 km/h.
TEST_F(GpbxDocTest, EachStepCountsFromTheLastPointWithADistance) {
  struct Row {
    std::uint32_t second;
    float distance;
    int speed;  // tenths of km/h; -1: none
  };
  struct Track {
    const char* name;
    std::vector<Row> rows;
  } tracks[] = {
      // The first point's own 100 m count: 50 m, not 150 m, in the first step.
      {"starts at 100 m", {{0, 100, -1}, {10, 150, 180}, {20, 200, 180}}},
      // Distances start late, at 42 km: that point starts the steps.
      {"starts at 42 km", {{0, 42000, -1}, {10, 42050, 180}}},
      // Back by 10 m: the next step counts from there, 49 m in 10 s.
      {"steps back in distance",
       {{0, 0, -1}, {10, 50, 180}, {20, 40, -1}, {30, 89, 176}, {40, 139, 180}}},
      // Back by 5 s: the next step counts from there, 50 m in 10 s.
      {"steps back in time", {{0, 0, -1}, {30, 89, 107}, {25, 100, -1}, {35, 150, 180}}},
  };
  for (const Track& track : tracks) {
    SCOPED_TRACE(track.name);
    SGpbxTestRun recording;
    recording.totalTime = 4000;
    recording.distance = 150;
    recording.avgHeartRate = 120;
    for (const Row& row : track.rows) recording.points.push_back({row.second, 100, row.distance, 120, 80});
    CGpbxDoc doc;
    ASSERT_TRUE(Open(doc, recording));
    for (int i = 0; i < doc.GetSampleCount(); ++i) {
      SCOPED_TRACE(i);
      const Row& row = track.rows[static_cast<std::size_t>(i)];
      SSAMPLE s;
      doc.GetSample(i, s);
      EXPECT_EQ(doc.HasSpeedAt(i), row.speed >= 0);
      EXPECT_EQ(s.Speed, std::max(row.speed, 0));
    }
  }
}

// A track with positions but no distances (the file holds 0 m at every
// point): no speed anywhere, not a stop of 0 km/h, and no lap speed.
TEST_F(GpbxDocTest, PositionsWithoutDistancesGiveNoSpeed) {
  SGpbxTestRun recording;
  recording.totalTime = 12000;
  recording.avgHeartRate = 120;
  recording.lapTimes = {6000, 6000};
  for (std::uint32_t second = 0; second < 120; ++second)
    recording.points.push_back({second, 100, 0, 120, 80, 50.0f + second * 1e-4f, 8.0f});
  CGpbxDoc doc;
  ASSERT_TRUE(Open(doc, recording));
  ExpectNoSpeedAnywhere(doc);
  CViewerProfile profile;
  auto curves = viewer::MakeCurveTable();
  CDataSeriesColl series;
  series.SetSize(viewer::kCurveCount);
  viewer::ComputeCurves(doc, profile, 0, curves, series);
  EXPECT_EQ(curves[viewer::kCurveSpeed].nCount, 0);
  const std::vector<CSampleSetStats>& laps = *doc.GetLapStats();
  ASSERT_EQ(laps.size(), 2u);
  for (const CSampleSetStats& lap : laps) {
    EXPECT_EQ(lap.AvgSpeed, 0);
    // The laps table leaves the speed and distance cells empty.
    const std::vector<std::string> row = viewer::FormatLapRow(0, lap, 600, viewer::LapColumnsOf(doc));
    EXPECT_EQ(row[4], "");
    EXPECT_EQ(row[5], "");
  }
}

TEST_F(GpbxDocTest, FlagsAndDistanceText) {
  SGpbxTestRun recording = TwoLaps();
  recording.distance = 12345.6f;
  CGpbxDoc doc;
  ASSERT_TRUE(Open(doc, recording));
  EXPECT_TRUE(doc.HasHeartRate());
  EXPECT_TRUE(doc.HasSpeed());
  EXPECT_TRUE(doc.HasCadence());
  EXPECT_TRUE(doc.HasAltitude());
  BOOL index = TRUE, balance = TRUE;
  EXPECT_FALSE(doc.HasPower(&index, &balance));
  EXPECT_FALSE(index);
  EXPECT_FALSE(balance);
  EXPECT_EQ(doc.GetDistanceText(), "12,3");  // 12345.6 m, the locale's separator

  for (SGpbxTestPoint& p : recording.points) p.cadence = p.altitude = 0;
  recording.avgHeartRate = 0;
  recording.totalTime = 0;
  CGpbxDoc bare;
  ASSERT_TRUE(Open(bare, recording));
  EXPECT_FALSE(bare.HasHeartRate());
  EXPECT_FALSE(bare.HasSpeed());
  EXPECT_FALSE(bare.HasCadence());
  EXPECT_FALSE(bare.HasAltitude());

  UseUnits(0);
  recording = TwoLaps();
  recording.distance = 12345.6f;
  CGpbxDoc miles;
  ASSERT_TRUE(Open(miles, recording));
  EXPECT_EQ(miles.GetDistanceText(), "7,7");  // 12345.6 m x 0.000621371 = 7.671 mi
}

TEST_F(GpbxDocTest, RefusesDamagedFilesWithAMessage) {
  SGpbxTestRun small = TwoLaps();
  small.points = Points(3);
  const std::string whole = CGpbxBuilder::Build(small);
  const std::string path = TempPath("cut.gpbx");
  const std::string failure = path +
                              "\n\nThe file could not be opened.\n\nThe file is not a GPS file "
                              "(.gpbx), or it is cut short or damaged: it does not hold the track "
                              "points its run names.";
  ExpectFailures(whole.size() + 6 + 1 + 100);
  for (std::size_t size = 0; size < whole.size(); ++size) {
    WriteBytes(path, whole.substr(0, size));
    CGpbxDoc doc;
    EXPECT_FALSE(doc.OnOpenDocument(path)) << size;
  }
  ASSERT_EQ(ui().boxes.size(), whole.size());
  EXPECT_EQ(ui().boxes.back().text, failure);
  EXPECT_NE(ui().boxes.back().flags & MB_ICONERROR, 0u);

  // Index ranges that cannot be, or that ask for more than the file holds:
  // refused before anything is sized from them.
  struct Range {
    std::int32_t firstLap, lastLap, firstPoint, lastPoint;
  } ranges[] = {{0, -2, 0, 2},        {5, 0, 0, 2},  {0, 1, 0, 1000000000},
                {0, 2147483647, 0, 2}, {-2147483647 - 1, 2147483647, 0, 2}, {0, 1, 10, -5}};
  for (const Range& r : ranges) {
    SGpbxTestRun recording = small;
    recording.explicitIndexes = true;
    recording.firstLap = r.firstLap;
    recording.lastLap = r.lastLap;
    recording.firstPoint = r.firstPoint;
    recording.lastPoint = r.lastPoint;
    CGpbxDoc doc;
    EXPECT_FALSE(Open(doc, recording)) << r.lastLap << " " << r.lastPoint;
  }
  // Empty ranges are fine.
  SGpbxTestRun empty;
  empty.explicitIndexes = true;
  empty.firstLap = 3;
  empty.lastLap = 2;
  empty.firstPoint = 3;
  empty.lastPoint = 2;
  CGpbxDoc doc;
  EXPECT_TRUE(Open(doc, empty));
  EXPECT_EQ(doc.GetSampleCount(), 0);

  CGpbxDoc missing;
  EXPECT_FALSE(missing.OnOpenDocument(TempPath("none.gpbx")));
  EXPECT_EQ(ui().boxes.back().text,
            TempPath("none.gpbx") + "\n\nThe file could not be opened.\n\nThe file cannot be read.");

  // The file is closed on every path (counted once the documents' own
  // start-up has settled).
  const int descriptors = OpenDescriptors();
  for (int i = 0; i < 100; ++i) {
    WriteBytes(path, whole.substr(0, 70));
    CGpbxDoc again;
    again.OnOpenDocument(path);
  }
  EXPECT_EQ(OpenDescriptors(), descriptors);
}

// A refused file says why, as a refused heart-rate file does: one box with
// the path, the refusal and the reason.
TEST_F(GpbxDocTest, ARefusedFileSaysWhy) {
  const std::string whole = CGpbxBuilder::Build(TwoLaps());
  SGpbxTestRun lapsBeyond = TwoLaps();
  lapsBeyond.explicitIndexes = true;
  lapsBeyond.firstLap = 0;
  lapsBeyond.lastLap = 1000;
  lapsBeyond.firstPoint = 0;
  lapsBeyond.lastPoint = 599;
  const std::string damaged = "The file is not a GPS file (.gpbx), or it is cut short or damaged: ";
  const struct {
    const char* name;
    std::string bytes;
    std::string reason;
  } cases[] = {
      {"empty", "", "The file is empty."},
      {"a few words", "not a track\n", damaged + "it ends inside its run."},
      {"laps beyond the file", CGpbxBuilder::Build(lapsBeyond),
       damaged + "it does not hold the laps its run names."},
      {"cut in its points", whole.substr(0, whole.size() - 10),
       damaged + "it does not hold the track points its run names."},
  };
  const std::string path = TempPath("refused.gpbx");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(path, c.bytes);
    ui().boxes.clear();
    ExpectFailures(1);
    CGpbxDoc doc;
    EXPECT_FALSE(doc.OnOpenDocument(path));
    ASSERT_EQ(ui().boxes.size(), 1u);
    EXPECT_EQ(ui().boxes[0].text, path + "\n\nThe file could not be opened.\n\n" + c.reason);
  }
}

TEST_F(GpbxDocTest, ReadsWhatTheDiaryWrites) {
  CGarminData data;
  SGARMINRUN run;
  run.trackIndex = 0;
  run.firstLap = 0;
  run.lastLap = 1;
  run.firstSample = 0;
  run.lastSample = 599;
  run.totalTime = 60000;
  run.distance = 3000;
  run.avgHeartRate = 130;
  data.m_arrRuns = {run};
  for (std::uint32_t t : {30000u, 30000u}) {
    SGARMINLAP lap;
    lap.totalTime = t;
    data.m_arrLaps.push_back(lap);
  }
  for (const SGpbxTestPoint& p : Points(600)) {
    SGARMINSAMPLE s;
    s.time = p.time;
    s.altitude = p.altitude;
    s.distance = p.distance;
    s.heartRate = p.heartRate;
    s.cadence = p.cadence;
    data.m_arrSamples.push_back(s);
  }
  const std::string path = TempPath("diary.gpbx");
  ASSERT_TRUE(WriteGpbxFile(data, path, 0));
  CGpbxDoc doc;
  ASSERT_TRUE(doc.OnOpenDocument(path));
  EXPECT_EQ(doc.GetSampleCount(), 600);
  EXPECT_EQ(*doc.GetLapEndTimes(), (std::vector<unsigned>{3000, 6000}));
  SSAMPLE s;
  doc.GetSample(1, s);
  EXPECT_EQ(s.Speed, 180);
  EXPECT_EQ(s.HR, 130);
}

// The Forerunner 305 sample pauses three times: each pause and resume mark
// is a time-only point (no position, distance or altitude). The step after
// a pause counts the distance from the last point that had one, and the
// marks draw no altitude of 0.
TEST_F(GpbxDocTest, APausedTcxTrackHasNoSpeedSpikesNorAltitudeDrops) {
  CGarminData data;
  ASSERT_TRUE(data.LoadTcxFile(std::string(ZOLM_SOURCE_DIR) +
                               "/tests/data/tcx/Forerunner305-Running-NoHeartrate-1Lap.tcx"));
  const std::string path = TempPath("paused.gpbx");
  ASSERT_TRUE(WriteGpbxFile(data, path, 0));
  CGpbxDoc doc;
  ASSERT_TRUE(doc.OnOpenDocument(path));
  ASSERT_EQ(doc.GetSampleCount(), 379);
  const std::vector<int> marks = {117, 118, 222, 223, 302, 303};
  const std::vector<int> resumed = {119, 120, 224, 225, 304, 305};
  int fastest = 0;
  SSAMPLE s, before;
  for (int i = 0; i < doc.GetSampleCount(); ++i) {
    doc.GetSample(i, s);
    fastest = std::max<int>(fastest, s.Speed);
    // Running pace after each pause, not the run's whole distance in 1 s.
    if (std::find(resumed.begin(), resumed.end(), i) != resumed.end()) {
      EXPECT_LT(s.Speed, 300) << i;
    }
    const bool mark = std::find(marks.begin(), marks.end(), i) != marks.end();
    EXPECT_EQ(!mark, doc.HasAltitudeAt(i)) << i;
    if (mark) {
      EXPECT_EQ(before.Altitude, s.Altitude) << i;  // held, not 0
      EXPECT_NE(0, s.Altitude) << i;
    }
    before = s;
  }
  // The track's own fastest steps (near its end) reach 72 km/h: nothing
  // near the 6553.5 km/h cap.
  EXPECT_LT(fastest, 1000);
  EXPECT_GT(fastest, 100);
}

}  // namespace

// The laps table of a ride saved as the diary saves it, against what a
// person reads off ride-with-climbs.tcx (its comment): each lap's own
// distance (lap 2 pauses seven minutes: the mean of its points' speeds
// times its time would make 5.5 km of its 3300 m) and that distance over
// its time; the lap's own heart rate, or its points' rounded (145.56 is
// 146) where it has none; its points' climbs.
TEST_F(GpbxDocTest, LapsOfARideWithAPauseAndClimbsAreTheFilesOwn) {
  UseUnits(1);
  CGarminData data;
  ASSERT_TRUE(
      data.LoadTcxFile(std::string(ZOLM_SOURCE_DIR) + "/tests/data/tcx/ride-with-climbs.tcx"));
  const std::string path = TempPath("ride.gpbx");
  ASSERT_TRUE(WriteGpbxFile(data, path, 0));
  CGpbxDoc doc;
  ASSERT_TRUE(doc.OnOpenDocument(path));
  ExpectLapCells(doc, {
      {"130", "18,0", "3,0", "65"},
      {"146", "13,2", "3,3", "80"},
      {"150", "15,0", "2,5", "80"},
  });
  // The whole ride: 225 m of climbs.
  const viewer::SSnapshotTexts all = viewer::ComputeSnapshot(doc, 0, doc.GetSampleCount() - 1);
  EXPECT_EQ(FormatHeight(225, true), all.ascent);
}

// A range's distance on a track whose distances start late
// (distances-start-late.tcx, read off its points: none at the first two,
// then 42013.9, 42036.9, 42059.9, 42084.9, 42107.9 and 42130.9 m), saved as
// the diary saves it: its end's distance less the one before its first
// point or, where no point before it holds one, its own first one. And the
// whole run is the run's own distance in the header and the snapshot alike:
// a ride whose laps state 8.8 km while its points reach 8.6 km.
TEST_F(GpbxDocTest, ARangesDistanceStartsAtItsFirstPointThatHoldsOne) {
  UseUnits(1);
  SetValue(3, "Profile", "Use2DecWithDist", DWORD{1});
  ViewerState().LoadProfile();
  CGarminData data;
  ASSERT_TRUE(data.LoadTcxFile(std::string(ZOLM_SOURCE_DIR) +
                               "/tests/data/tcx/distances-start-late.tcx"));
  const std::string path = TempPath("late.gpbx");
  ASSERT_TRUE(WriteGpbxFile(data, path, 0));
  CGpbxDoc late;
  ASSERT_TRUE(late.OnOpenDocument(path));
  ASSERT_EQ(8, late.GetSampleCount());
  const struct {
    const char* what;
    int first, last;
    const char* distance;
  } ranges[] = {
      {"the whole run: its lap's 117.0 m", 0, 7, "0,12 km"},
      {"from the start to the fifth point: 42059.9 - 42013.9 m", 0, 4, "0,05 km"},
      {"the second to the fourth point: 42036.9 - 42013.9 m", 1, 3, "0,02 km"},
      {"the fifth point to the end: 42130.9 - 42036.9 m", 4, 7, "0,09 km"},
      {"the first two points: none", 0, 1, "0,00 km"},
  };
  for (const auto& r : ranges) {
    SCOPED_TRACE(r.what);
    EXPECT_EQ(r.distance, viewer::ComputeSnapshot(late, r.first, r.last).distance);
  }
  EXPECT_EQ("0,12", late.GetDistanceText());

  SGpbxTestRun ride;
  ride.totalTime = 60000;
  ride.distance = 8800;
  ride.avgHeartRate = 130;
  ride.lapTimes = {30000, 30000};
  for (std::uint32_t minute = 0; minute <= 10; ++minute)
    ride.points.push_back({minute * 60, 100, static_cast<float>(minute * 860), 130, 80});
  CGpbxDoc doc;
  ASSERT_TRUE(Open(doc, ride));
  EXPECT_EQ("8,80", doc.GetDistanceText());
  EXPECT_EQ("8,80 km", viewer::ComputeSnapshot(doc, 0, doc.GetSampleCount() - 1).distance);
  // A stretch is its points': 6020 - 860 m.
  EXPECT_EQ("5,16 km", viewer::ComputeSnapshot(doc, 2, 7).distance);
}
