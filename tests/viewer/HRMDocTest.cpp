// The heart-rate document: reading through the viewer's layout, the lap
// split with its statistics, the whole-workout figures and texts, and the
// open failures the user is told about.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/profile/UserProfile.h"
#include "core/records/Workout.h"
#include "core/records/WorkoutSet.h"
#include "devices/HrmWorkout.h"
#include "tests/viewer/ViewerTestSupport.h"
#include "viewer/HRMDoc.h"
#include "viewer/ToolWindowMath.h"

namespace {

// A .hrm text with the given params, laps (end times in tenths) and sample
// lines.
std::string MakeHrm(const std::string& params, const std::vector<int>& lapEnds,
                    const std::vector<std::string>& samples, const std::string& trip = "") {
  std::string text = "[Params]\nVersion=106\nSMode=00000000\n" + params + "\n";
  if (!lapEnds.empty()) {
    text += "[IntTimes]\n";
    for (int end : lapEnds) {
      char clock[32];
      std::snprintf(clock, sizeof clock, "%d:%02d:%02d.%d", end / 36000, end / 600 % 60,
                    end / 10 % 60, end % 10);
      text += std::string(clock) + "\t120\t100\t110\t130\n0\t0\t0\t0\t0\t0\n0\t0\t0\t0\t0\n0\t0\t0\t0\t0\n0\t0\t0\t0\t0\t0\n";
    }
    text += "\n";
  }
  if (!trip.empty()) text += "[Trip]\n" + trip + "\n";
  text += "[HRData]\n";
  for (const std::string& s : samples) text += s + "\n";
  return text;
}

std::vector<std::string> Repeat(const std::string& line, int count) {
  return std::vector<std::string>(static_cast<std::size_t>(count), line);
}

class HRMDocTest : public ViewerTest {
 protected:
  // Opens text written to a file of that name.
  bool OpenText(CHRMDoc& doc, const std::string& text, const std::string& name = "t.hrm") {
    const std::string path = TempPath(name);
    WriteBytes(path, text);
    return doc.OnOpenDocument(path);
  }
  static std::vector<int> Durations(const CHRMDoc& doc) {
    std::vector<int> v;
    for (const CSampleSetStats& s : *doc.GetLapStats()) v.push_back(s.Duration);
    return v;
  }
  static std::vector<int> SampleCounts(const CHRMDoc& doc) {
    std::vector<int> v;
    for (const CSampleSetStats& s : *doc.GetLapStats()) v.push_back(s.SampleCount);
    return v;
  }
};

TEST_F(HRMDocTest, PublicCyclingFile) {
  MakeAnn();
  ViewerState().LoadProfile();
  CHRMDoc doc;
  ASSERT_TRUE(doc.OnOpenDocument(SamplePath("s710-cycling-metric.hrm")));
  EXPECT_EQ("s710-cycling-metric.hrm", doc.GetTitle());
  EXPECT_TRUE(doc.HasHeartRate());
  EXPECT_TRUE(doc.HasSpeed());
  EXPECT_TRUE(doc.HasAltitude());
  EXPECT_FALSE(doc.HasCadence());
  BOOL index = TRUE, balance = TRUE;
  EXPECT_FALSE(doc.HasPower(&index, &balance));
  EXPECT_FALSE(index);
  EXPECT_FALSE(balance);
  EXPECT_FALSE(doc.HasPower(nullptr, nullptr));
  EXPECT_TRUE(doc.IsMetric());
  EXPECT_EQ(294, doc.GetSampleCount());
  EXPECT_EQ(15, doc.GetInterval());
  EXPECT_EQ(4395, doc.GetDuration());
  EXPECT_EQ("1:13:15.0", doc.GetDurationText());
  EXPECT_EQ("29,9", doc.GetDistanceText());  // the locale's separator, as in the diary
  EXPECT_EQ(5, doc.GetLapCount());
  EXPECT_EQ((std::vector<unsigned>{4192, 15424, 24188, 43850, 44143}), *doc.GetLapEndTimes());
  EXPECT_EQ((std::vector<int>{28, 75, 59, 131, 1}), SampleCounts(doc));
  // The last lap lasts from 1:13:05.0 to 1:13:34.3, as the file's lap times
  // say: they add up to the split.
  EXPECT_EQ((std::vector<int>{4192, 11232, 8764, 19662, 293}), Durations(doc));
  EXPECT_EQ("Ann", doc.GetNameText());
  EXPECT_EQ("20.11.2002", doc.GetDateText());
  EXPECT_EQ("14:07:44", doc.GetTimeText());
  EXPECT_EQ(294, doc.GetWorkoutStats().SampleCount);

  ViewerState() = CViewerState();
  EXPECT_EQ("", doc.GetNameText());
  EXPECT_TRUE(ui().boxes.empty());
}

TEST_F(HRMDocTest, PublicFileWhoseLastLapEndsAtTheLength) {
  CHRMDoc doc;
  ASSERT_TRUE(doc.OnOpenDocument(SamplePath("s410-sample.hrm")));
  EXPECT_EQ(11, doc.GetLapCount());
  EXPECT_EQ(11u, doc.GetLapEndTimes()->size());
  EXPECT_EQ(32649u, doc.GetLapEndTimes()->back());
  EXPECT_EQ(3265, doc.GetDuration());
  EXPECT_FALSE(doc.HasSpeed());
  EXPECT_EQ("", doc.GetDistanceText());
}

TEST_F(HRMDocTest, LapSplitOfBuiltFiles) {
  struct SCase {
    const char* what;
    std::string text;
    std::vector<unsigned> ends;
    int lapCount;
    std::vector<int> durations, counts;
  };
  const SCase cases[] = {
      // The time after the last lap is no lap: its samples count for the
      // workout only, as in the diary.
      {"a last lap before the length",
       MakeHrm("Interval=5\nLength=0:03:00.0", {600, 1200, 1500}, Repeat("120", 36)),
       {600, 1200, 1500}, 3, {600, 600, 300}, {12, 12, 6}},
      // The last lap lasts to its own end, wherever the samples stop.
      {"samples that stop before the last lap's end",
       MakeHrm("Interval=5\nLength=0:03:00.0", {600, 1200, 1800}, Repeat("120", 30)),
       {600, 1200, 1800}, 3, {600, 600, 600}, {12, 12, 6}},
      {"samples that run past the last lap's end",
       MakeHrm("Interval=5\nLength=0:02:00.0", {600, 1200}, Repeat("120", 26)),
       {600, 1200}, 2, {600, 600}, {12, 12}},
      // One lap is a lap: the diary stores its row.
      {"one lap", MakeHrm("Interval=5\nLength=0:03:00.0", {1800}, Repeat("120", 36)), {1800}, 1,
       {1800}, {36}},
      {"no lap", MakeHrm("Interval=5\nLength=0:03:00.0", {}, Repeat("120", 36)), {}, 0, {}, {}},
      // Each beat lasts its own R-R interval, not 238 seconds.
      {"R-R recording",
       MakeHrm("Interval=238\nLength=0:02:00.0", {600, 1200}, Repeat("1000", 120)),
       {600, 1200}, 2, {600, 600}, {60, 60}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    CHRMDoc doc;
    ASSERT_TRUE(OpenText(doc, c.text));
    EXPECT_EQ(c.ends, *doc.GetLapEndTimes());
    EXPECT_EQ(c.lapCount, doc.GetLapCount());
    EXPECT_EQ(c.durations, Durations(doc));
    EXPECT_EQ(c.counts, SampleCounts(doc));
  }
}

// The laps table shows the laps the diary stores from the same file, no
// more, and each of the diary's lap rows holds the lap time the table shows,
// rounded to the second, halves up: s410-sample.hrm's lap 3 from 0:10:53.6
// to 0:16:12.3 is 0:05:18.7 in the table and 319 s (5:19) in the diary, its
// lap 6 (0:23:12.3 to 0:28:34.6) 0:05:22.3 and 322 s, s710's lap 3 (0:25:42.4
// to 0:40:18.8) 0:14:36.4 and 876 s. The split times are the file's end times.
TEST_F(HRMDocTest, LapsTableAgreesWithTheDiarysLapRows) {
  const struct {
    const char* what;
    std::string text;
    std::vector<const char*> lapTimes;  // the table's, read off the file
    std::vector<std::int64_t> seconds;  // the diary's rows
    const char* lastSplit;
  } cases[] = {
      {"s410-sample.hrm",
       ReadBytes(SamplePath("s410-sample.hrm")),
       {"0:05:38.8", "0:05:14.8", "0:05:18.7", "0:05:19.5", "0:01:40.5", "0:05:22.3", "0:05:35.3",
        "0:04:24.1", "0:05:42.9", "0:05:38.1", "0:04:29.9"},
       {339, 315, 319, 320, 101, 322, 335, 264, 343, 338, 270},
       "0:54:24.9"},
      {"s710-cycling-metric.hrm",
       ReadBytes(SamplePath("s710-cycling-metric.hrm")),
       {"0:06:59.2", "0:18:43.2", "0:14:36.4", "0:32:46.2", "0:00:29.3"},
       {419, 1123, 876, 1966, 29},
       "1:13:34.3"},
      {"a last lap before the length",
       MakeHrm("Interval=5\nLength=0:03:00.0", {600, 1200, 1500}, Repeat("120", 36)),
       {"0:01:00.0", "0:01:00.0", "0:00:30.0"},
       {60, 60, 30},
       "0:02:30.0"},
      {"one lap",
       MakeHrm("Interval=5\nLength=0:03:00.0", {1800}, Repeat("120", 36)),
       {"0:03:00.0"},
       {180},
       "0:03:00.0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CHRMDoc doc;
    ASSERT_TRUE(OpenText(doc, c.text));
    CHrmFile file;
    ASSERT_TRUE(file.ParseHrm(c.text));
    CWorkout workout;
    std::vector<CWorkoutSet> rows;
    file.FillWorkout(workout, &rows);
    ASSERT_EQ(c.seconds.size(), rows.size());
    ASSERT_EQ(rows.size(), doc.GetLapStats()->size());
    EXPECT_EQ(static_cast<int>(rows.size()), doc.GetLapCount());
    for (std::size_t i = 0; i < rows.size(); ++i) {
      SCOPED_TRACE("lap " + std::to_string(i + 1));
      const std::vector<std::string> cells = viewer::FormatLapRow(
          static_cast<int>(i), (*doc.GetLapStats())[i], (*doc.GetLapEndTimes())[i],
          viewer::LapColumnsOf(doc));
      EXPECT_EQ(c.lapTimes[i], cells[1]);
      EXPECT_EQ(c.seconds[i], rows[i].Duration.GetTotalSeconds());
    }
    EXPECT_EQ(c.lastSplit,
              viewer::FormatTenths(doc.GetLapEndTimes()->empty() ? 0 : doc.GetLapEndTimes()->back()));
  }
}

// A file cut short shows the distance its speed samples cover, not their
// average speed over the whole length: 12 samples of 15 s at 30.0 km/h are
// 1.5 km, where the hour the file says would give 30.0 km.
TEST_F(HRMDocTest, ACutFilesDistanceIsThatOfItsSamples) {
  std::string text =
      "[Params]\nVersion=106\nSMode=10000000\nInterval=15\nLength=1:00:00.0\n\n[HRData]\n";
  for (int i = 0; i < 12; ++i) text += "120\t300\n";
  CHRMDoc doc;
  ASSERT_TRUE(OpenText(doc, text));
  EXPECT_TRUE(doc.IsIncomplete());
  EXPECT_EQ("1,5", doc.GetDistanceText());
}

TEST_F(HRMDocTest, DurationAndDistanceTexts) {
  const struct {
    const char* what;
    std::string text;
    std::int64_t duration;
    std::string distance;
    bool metric;
    int twoDecimals = 0;  // the diary's "Use2DecWithDist"
  } cases[] = {
      {"length 36004", MakeHrm("Interval=5\nLength=1:00:00.4", {}, {"120"}), 3600, "", true},
      {"length 36005", MakeHrm("Interval=5\nLength=1:00:00.5", {}, {"120"}), 3601, "", true},
      {"trip distance", MakeHrm("Interval=5\nLength=0:00:10.0", {}, {"120"}, "123"), 10, "12,3",
       true},
      {"trip distance, two decimals", MakeHrm("Interval=5\nLength=0:00:10.0", {}, {"120"}, "123"),
       10, "12,30", true, 1},
      {"s710-cycling-metric.hrm's trip, two decimals", ReadBytes(SamplePath("s710-cycling-metric.hrm")),
       4395, "29,90", true, 1},
      // Two minutes at 30.0 km/h: a whole kilometre, with the profile's decimal.
      {"distance from the speed samples",
       "[Params]\nVersion=106\nSMode=10000000\nInterval=60\nLength=0:02:00.0\n\n[HRData]\n"
       "120\t300\n120\t300\n",
       120, "1,0", true},
      {"US units", MakeHrm("Interval=5\nLength=0:00:10.0", {}, {"120"}).replace(
                       std::string("[Params]\nVersion=106\nSMode=00000000").size() - 1, 1, "1"),
       10, "", true},  // shown in the metric profile's units
  };
  MakeAnn();
  SetValue(3, "Profile", "PrefUnits", 1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetValue(3, "Profile", "Use2DecWithDist", static_cast<DWORD>(c.twoDecimals));
    ViewerState().LoadProfile();
    CHRMDoc doc;
    ASSERT_TRUE(OpenText(doc, c.text));
    EXPECT_EQ(c.duration, doc.GetDuration());
    EXPECT_EQ(c.distance, doc.GetDistanceText());
    EXPECT_EQ(c.metric, doc.IsMetric() != FALSE);
  }
}

// The same two minutes at 30.0 km/h and 100 m written in metric and in US
// units (18.6 mph, 328 ft) show in the profile's units whichever way the
// file was written.
TEST_F(HRMDocTest, ValuesShowInTheProfilesUnits) {
  const std::string params = "Interval=60\nLength=0:02:00.0\n\n[HRData]\n";
  const std::string metric = "[Params]\nVersion=106\nSMode=10100000\n" + params + "120\t300\t100\n120\t300\t100\n";
  const std::string us = "[Params]\nVersion=106\nSMode=10100001\n" + params + "120\t186\t328\n120\t186\t328\n";
  const struct {
    const char* what;
    const std::string& text;
    int units;  // the profile's: 1 metric, 0 miles
    int speed, altitude;
    const char* distance;
    bool metric;
  } cases[] = {
      {"metric file, metric profile", metric, 1, 300, 100, "1,0", true},
      {"US file, metric profile", us, 1, 299, 100, "1,0", true},
      {"US file, US profile", us, 0, 186, 328, "0,6", false},
      {"metric file, US profile", metric, 0, 186, 328, "0,6", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MakeAnn();
    SetValue(3, "Profile", "PrefUnits", static_cast<DWORD>(c.units));
    ViewerState().LoadProfile();
    CHRMDoc doc;
    ASSERT_TRUE(OpenText(doc, c.text));
    SSAMPLE s;
    doc.GetSample(1, s);
    EXPECT_EQ(s.Speed, c.speed);
    EXPECT_EQ(s.Altitude, c.altitude);
    EXPECT_EQ(doc.GetDistanceText(), c.distance);
    EXPECT_EQ(doc.IsMetric() != FALSE, c.metric);
  }
}

TEST_F(HRMDocTest, SampleIndexOutsideTheRecordingThrows) {
  CHRMDoc doc;
  ASSERT_TRUE(OpenText(doc, MakeHrm("Interval=5\nLength=0:00:10.0", {}, {"120", "130"})));
  SSAMPLE s;
  doc.GetSample(1, s);
  EXPECT_EQ(130, s.HR);
  EXPECT_THROW(doc.GetSample(-1, s), std::out_of_range);
  EXPECT_THROW(doc.GetSample(2, s), std::out_of_range);
}

// Every refused file is reported, not only a missing one, with the reason
// the diary's import gives for it.
TEST_F(HRMDocTest, OpenFailuresAreShown) {
  std::string picture = "\x89PNG\r\n\x1a\n";
  picture += std::string(64, '\0');
  const std::string text = "Notes of my ride\r\n";
  const std::string tcx =
      "<?xml version=\"1.0\"?>\r\n<TrainingCenterDatabase><Activities/></TrainingCenterDatabase>";
  const std::string notHrm = "The file is not a heart-rate file (.hrm): it has no [Params] section.";
  const struct {
    const char* what;
    std::string name;
    const char* bytes;  // null: no file
    std::size_t size;
    std::string reason;
  } cases[] = {
      {"missing", "missing.hrm", nullptr, 0, "The file cannot be read."},
      {"empty", "empty.hrm", "", 0, "The file is empty."},
      {"a picture", "picture.hrm", picture.data(), picture.size(), notHrm},
      {"a text", "notes.hrm", text.data(), text.size(), notHrm},
      {"a TCX file", "run.hrm", tcx.data(), tcx.size(), notHrm},
      {"a length that is not a time", "length.hrm",
       "[Params]\r\nLength=99:99:99.9\r\n\r\n[HRData]\r\n120\r\n", 46,
       "The file's length (Length=99:99:99.9) is not a time."},
      {"a raw file that is not one", "x.hrb", "\x01\x00\x00\x00", 4,
       "The file is not a raw monitor file (.hrb), or it is cut short or damaged."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = TempPath(c.name);
    if (c.bytes) WriteBytes(path, std::string(c.bytes, c.size));
    ui().boxes.clear();
    ui().QueueAnswer(IDOK);
    CHRMDoc doc;
    EXPECT_FALSE(doc.OnOpenDocument(path));
    ASSERT_EQ(1u, ui().boxes.size());
    EXPECT_EQ(path + "\n\nThe file could not be opened.\n\n" + c.reason, ui().boxes[0].text);
    EXPECT_EQ(MB_ICONERROR, ui().boxes[0].flags & MB_ICONMASK);
  }
}

TEST_F(HRMDocTest, LineEndsDoNotMatter) {
  std::string lf = ReadBytes(SamplePath("s410-sample.hrm"));
  std::string crlf;
  for (char c : lf) {
    if (c == '\n' && (crlf.empty() || crlf.back() != '\r')) crlf += '\r';
    crlf += c;
  }
  lf.erase(std::remove(lf.begin(), lf.end(), '\r'), lf.end());
  CHRMDoc a, b;
  ASSERT_TRUE(OpenText(a, lf, "lf.hrm"));
  ASSERT_TRUE(OpenText(b, crlf, "crlf.hrm"));
  EXPECT_EQ(*a.GetLapEndTimes(), *b.GetLapEndTimes());
  EXPECT_EQ(a.GetSampleCount(), b.GetSampleCount());
  EXPECT_EQ(a.GetDurationText(), b.GetDurationText());
}

}  // namespace

// The laps table of a file whose lap rows hold running totals and whose
// recording goes on past its last lap shows what the diary stores of it
// (tests/devices/HrmWorkoutTest.cpp reads the same file by hand): 2.0 km
// at 12.0 km/h each; heart rates 140, 150 (the rows') and 160 (lap 3's row
// is out of order: its samples'); ascent 0 (the file has altitudes, and
// lap 1 climbs none: the diary's row holds 0), 119 m (lap 2's samples, its
// row holds none) and 7 m (lap 3's row).
TEST_F(HRMDocTest, LapsOfRunningTotalRowsAreTheDiarysLaps) {
  CHRMDoc doc;
  ASSERT_TRUE(OpenText(doc, ReadBytes(SamplePath("running-totals-past-last-lap.hrm"))));
  ExpectLapCells(doc, {
      {"140", "12,0", "2,0", "0"},
      {"150", "12,0", "2,0", "119"},
      {"160", "12,0", "2,0", "7"},
  });
}

// missing-text-and-altitude.hrm holds a line of text (sample 4) and an
// altitude of 99999 (sample 6), which the reader reads as missing. Read off
// the file by hand, its altitudes that hold a value are 100, 105, 110, 115
// in lap 1 (to 0:30) and 120 ... 137 in lap 2: lap 1 climbs 15 m, lap 2
// 17 m, the whole file 37 m; its lowest altitude is 100, its highest 137,
// their mean 1208 / 10 = 120.8. Its eleven heart rates run 120 to 140 by
// 2 (mean 130). The diary's rows, the viewer's laps table, its statistics
// row and its snapshot of the whole file all say so: a missing value is no
// 0 to climb from.
TEST_F(HRMDocTest, AValueReadAsMissingIsNoneInTheDiaryAndTheViewer) {
  const std::string text = ReadBytes(SamplePath("missing-text-and-altitude.hrm"));
  CHrmFile file;
  ASSERT_TRUE(file.ParseHrm(text));
  EXPECT_EQ(1, file.m_nTextSampleLines);
  EXPECT_EQ(1, file.m_nLeftOutValues);
  CWorkout workout;
  std::vector<CWorkoutSet> rows;
  file.FillWorkout(workout, &rows);
  EXPECT_EQ(37, workout.Ascent);
  EXPECT_EQ(130, workout.HR);
  EXPECT_EQ(120, workout.HR_Min);
  EXPECT_EQ(140, workout.HR_Max);
  ASSERT_EQ(2u, rows.size());
  EXPECT_EQ(15, LapAscentOf(rows[0]));
  EXPECT_EQ(17, LapAscentOf(rows[1]));

  CHRMDoc doc;
  ASSERT_TRUE(OpenText(doc, text));
  for (int i = 0; i < doc.GetSampleCount(); ++i)
    EXPECT_EQ(i != 3 && i != 5, doc.HasAltitudeAt(i)) << i;
  ExpectLapCells(doc, {{"124", "", "", "15"}, {"135", "", "", "17"}});
  EXPECT_EQ(37, doc.GetWorkoutStats().Ascent);
  EXPECT_EQ(137, doc.GetWorkoutStats().MaxAltitude);
  const viewer::SSnapshotTexts whole = viewer::ComputeSnapshot(doc, 0, doc.GetSampleCount() - 1);
  EXPECT_EQ("37 m", whole.ascent);
  EXPECT_EQ("130 bpm", whole.avgHR);
  EXPECT_EQ("120 bpm", whole.minHR);
}

// us-lap-rows-in-miles.hrm, an English-unit ride, writes its lap rows'
// distances in thousandths of a mile. Read off the file: lap 1 is 40
// samples of 15 s at 18.6 mph, 3.1 mi, its row 3100; lap 2 40 at 12.0 mph,
// 2.0 mi, its row 2000; lap 3 20 at 12.0 mph, 1.0 mi, its row 2500, which
// is neither (2.5 mi, or 2.5 km = 1.55 mi); the [Trip] total 6.1 mi. Each
// row is read in the unit its samples match, else takes their distance, and
// the import says so. The diary's rows and the viewer's laps table read the
// same: in a metric profile 4.99, 3.22 and 1.61 km at 29.9, 19.3 and
// 19.3 km/h; in one in US units 3.1, 2.0 and 1.0 mi.
TEST_F(HRMDocTest, LapRowsReadInTheUnitTheirSamplesMatch) {
  const std::string text = ReadBytes(SamplePath("us-lap-rows-in-miles.hrm"));
  CHrmFile file;
  ASSERT_TRUE(file.ParseHrm(text));
  EXPECT_EQ(
      "The distances of laps 1 and 2 match the file's other figures only as thousandths of a "
      "mile, not as metres: they were read so.\n"
      "The distance of lap 3 matches its samples neither as metres nor as thousandths of a mile: "
      "the lap takes its samples' distance.",
      file.DescribeLeftOutValues());
  const double kmPerMile = 1.609344;
  const struct {
    int prefUnits;
    double distances[3], speeds[3];  // tenths of the unit; km/h or mph
  } profiles[] = {
      {1, {31 * kmPerMile, 20 * kmPerMile, 10 * kmPerMile}, {18.6 * kmPerMile, 12 * kmPerMile, 12 * kmPerMile}},
      {0, {31, 20, 10}, {18.6, 12, 12}},
  };
  const CUserProfile saved = g_currentProfile;
  for (const auto& p : profiles) {
    SCOPED_TRACE(p.prefUnits);
    g_currentProfile.PrefUnits = p.prefUnits;
    CWorkout workout;
    std::vector<CWorkoutSet> rows;
    file.FillWorkout(workout, &rows);
    ASSERT_EQ(3u, rows.size());
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_NEAR(p.distances[i], rows[i].Weights[1], 0.01) << i;
      EXPECT_NEAR(p.speeds[i], rows[i].Weights[0], 0.01) << i;
    }
  }
  g_currentProfile = saved;
  CHRMDoc doc;
  ASSERT_TRUE(OpenText(doc, text));
  ExpectLapCells(doc, {{"140", "29,9", "5,0", ""}, {"135", "19,3", "3,2", ""}, {"130", "19,3", "1,6", ""}});
}
