/*
 * Checks the GPX export of a Garmin run, both as text from FormatGpxText and as a file from
 * WriteGpxFile. The tests start from ExampleRun, whose two laps and three samples are chosen so
 * that the expected output can be worked out by hand, and edit a copy for each special case. One
 * test compares the whole file, others look for fragments under changed data or time zones, and
 * the last hands the file to gpsbabel and gpxpy through RunCommand. The time zone and the write
 * fault are process-wide state, so the tests that change them put them back.
 */
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "core/system/ProgramInfo.h"
#include "platform/AtomicFile.h"
#include "platform/Folders.h"
#include "tests/devices/GarminTestSupport.h"

namespace {

// 2009-06-01 10:00:00 UTC in device time.
constexpr std::uint32_t kStart = 1243850400u - 631065600u;

// The three arguments of the export kept together: run holds index ranges into laps and samples,
// so an edit to one has to fit the others.
struct GpxRun {
  SGARMINRUN run;
  std::vector<SGARMINLAP> laps;
  std::vector<SGARMINSAMPLE> samples;
};

GpxRun ExampleRun() {
  GpxRun r;
  SGARMINLAP lap1;
  lap1.startTime = kStart;
  // Hundredths of a second: 180000 is 30 minutes, written as 0:30:00.00.
  lap1.totalTime = 180000;
  lap1.distance = 5000;
  // A waypoint stands at the lap's end position. The float nearest to 52.55 prints as 52.549999
  // with six decimals, which is what the golden text expects.
  lap1.endLatitude = 52.55f;
  lap1.endLongitude = 13.45f;
  lap1.avgHeartRate = 140;
  lap1.maxHeartRate = 160;
  SGARMINLAP lap2 = lap1;
  lap2.startTime = kStart + 1800;
  // 1850.5 seconds from a start at 10:30:00 end at 11:00:50.5, and the waypoint's time is expected
  // rounded up to 11:00:51.
  lap2.totalTime = 185050;
  lap2.endLatitude = 52.5f;
  lap2.endLongitude = 13.4f;
  lap2.avgHeartRate = 150;
  lap2.maxHeartRate = 170;
  r.laps = {lap1, lap2};
  auto sample = [](std::uint32_t t, float lat, float lon, float alt, int hr) {
    SGARMINSAMPLE s;
    s.time = t;
    s.latitude = lat;
    s.longitude = lon;
    s.altitude = alt;
    s.heartRate = hr;
    return s;
  };
  // The middle sample's 180/180 means no position, so three samples give two track points.
  r.samples = {sample(kStart, 52.5f, 13.4f, 34.5f, 120), sample(kStart + 60, 180.0f, 180.0f, 0, 130),
               sample(kStart + 120, 52.625f, 13.5f, 40.0f, 140)};
  // Laps 0 to 1 and samples 0 to 2, both ends included, then the minimum and maximum latitude and
  // longitude. The export takes the bounds from here and does not work them out from the samples.
  r.run = SGARMINRUN{0, 0, 1, 0, 2, 52.5f, 13.4f, 52.625f, 13.5f};
  return r;
}

class GarminGpxTest : public GarminTest {};

TEST_F(GarminGpxTest, WritesTheGoldenText) {
  const GpxRun r = ExampleRun();
  const std::string path = home().Root() + "/2009-06-01_12-00-00.gpx";
  ASSERT_TRUE(WriteGpxFile(r.run, r.laps, r.samples, path));
  // The description gives local time with its offset, which needs a zone two hours ahead of UTC in
  // June; the time elements stay in UTC.
  const std::string expected =
      std::string("<?xml version=\"1.0\" ?>\n") +
      "<gpx version=\"1.0\" creator=\"Quorvel - " + kMakerWebSite +
      "\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
      "xmlns=\"http://www.topografix.com/GPX/1/0\" "
      "xsi:schemaLocation=\"http://www.topografix.com/GPX/1/0 "
      "http://www.topografix.com/GPX/1/0/gpx.xsd\">\n"
      "  <name>2009-06-01_12-00-00.gpx</name>\n"
      "  <desc>Recorded on 2009-06-01 at 12:00:00 +02:00</desc>\n"
      "  <time>2009-06-01T10:00:00Z</time>\n"
      "  <bounds minlat=\"52.500000\" minlon=\"13.400000\" maxlat=\"52.625000\" maxlon=\"13.500000\"/>\n"
      "<wpt lat=\"52.549999\" lon=\"13.450000\">\n"
      "  <time>2009-06-01T10:30:00Z</time>\n"
      "  <name>Lap 1</name>\n"
      "  <desc><![CDATA[0:30:00.00\n140/160 bpm]]></desc>\n"
      "</wpt>\n"
      "<wpt lat=\"52.500000\" lon=\"13.400000\">\n"
      "  <time>2009-06-01T11:00:51Z</time>\n"
      "  <name>Lap 2</name>\n"
      "  <desc><![CDATA[0:30:50.50\n150/170 bpm]]></desc>\n"
      "</wpt>\n"
      "<trk>\n"
      "  <trkseg>\n"
      "    <trkpt lat=\"52.500000\" lon=\"13.400000\">\n"
      "      <ele>34.5</ele>\n"
      "      <time>2009-06-01T10:00:00Z</time>\n"
      "    </trkpt>\n"
      "    <trkpt lat=\"52.625000\" lon=\"13.500000\">\n"
      "      <ele>40</ele>\n"
      "      <time>2009-06-01T10:02:00Z</time>\n"
      "    </trkpt>\n"
      "  </trkseg>\n"
      "</trk>\n"
      "</gpx>\n";
  EXPECT_EQ(ReadWholeFile(path), expected);
}

TEST_F(GarminGpxTest, OffsetOfTheLocalTime) {
  struct Case {
    const char* zone;
    const char* offset;
  };
  // Offsets that are not whole hours, one of them negative: three and a half hours behind must
  // give -03:30, with the sign written once and the minutes positive.
  const Case cases[] = {{"America/St_Johns", "-03:30"}, {"Asia/Kathmandu", "+05:45"}, {"UTC", "+00:00"}};
  // Only the samples are moved, 151 days back from 1 June to 1 January, while the laps stay in
  // June. The expected winter offset therefore also shows that the recording time comes from the
  // samples.
  GpxRun r = ExampleRun();
  // A January day, standard time in Newfoundland.
  for (SGARMINSAMPLE& s : r.samples) s.time -= 151 * 86400;
  // Copied into a string because the setenv calls below may invalidate the pointer getenv returns.
  const std::string saved = getenv("TZ") ? getenv("TZ") : "";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zone);
    setenv("TZ", c.zone, 1);
    // Makes the C library take up the new TZ; localtime_r need not reread it by itself.
    tzset();
    const std::string text = FormatGpxText(r.run, r.laps, r.samples, "x.gpx");
    EXPECT_NE(text.find(std::string(" ") + c.offset + "</desc>"), std::string::npos) << text.substr(0, 400);
  }
  setenv("TZ", saved.c_str(), 1);
  tzset();
}

TEST_F(GarminGpxTest, Cases) {
  struct Case {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*edit)(GpxRun&);
    const char* fileName;
    std::vector<std::string> present;
    std::vector<std::string> absent;
  };
  const std::vector<Case> cases = {
      {"one lap, one waypoint", [](GpxRun& r) { r.run.lastLap = 0; }, "a.gpx", {"Lap 1"}, {"Lap 2"}},
      {"no heart rate: the time only",
       [](GpxRun& r) { r.laps[0].avgHeartRate = 0; },
       "a.gpx",
       {"<![CDATA[0:30:00.00]]>"},
       {"140/160"}},
      {"a lap end without a position writes no waypoint",
       [](GpxRun& r) { r.laps[0].endLatitude = r.laps[0].endLongitude = 180.0f; },
       "a.gpx",
       {"<name>Lap 2</name>"},
       {"<name>Lap 1</name>", "lat=\"180.000000\""}},
      {"bounds as stored",
       [](GpxRun& r) { r.run.minLatitude = 1.25f; },
       "a.gpx",
       {"minlat=\"1.250000\""},
       {}},
      {"large and tiny altitudes without exponent",
       [](GpxRun& r) {
         // Both values would get an exponent from a general format such as %g; the tiny one is
         // expected as 0.0.
         r.samples[0].altitude = 1234567.5f;
         r.samples[2].altitude = 0.00001f;
       },
       "a.gpx",
       {"<ele>1234567.5</ele>", "<ele>0.0</ele>"},
       {"e+", "e-"}},
      {"a point without an altitude has no elevation, sea level has one",
       [](GpxRun& r) {
         for (SGARMINSAMPLE& s : r.samples) s.altitude = kNoAltitude;
         // Sea level must still be written although kNoAltitude compares equal to 0, so the export
         // cannot tell the two apart with a plain comparison.
         r.samples[2].altitude = 0.0f;
       },
       "a.gpx",
       {"<ele>0</ele>"},
       {"<ele>-0</ele>"}},
      {"the name is escaped", [](GpxRun&) {}, "a&b.gpx", {"  <name>a&amp;b.gpx</name>"}, {"a&b"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh run for each case, so that no edit carries over to the next.
    GpxRun r = ExampleRun();
    c.edit(r);
    const std::string text = FormatGpxText(r.run, r.laps, r.samples, c.fileName);
    for (const std::string& s : c.present) EXPECT_NE(text.find(s), std::string::npos) << s;
    for (const std::string& s : c.absent) EXPECT_EQ(text.find(s), std::string::npos) << s;
  }

  const GpxRun r = ExampleRun();
  const std::string path = home().Root() + "/failed.gpx";
  // The fault stays set until it is reset below. The check between them is an EXPECT, which lets
  // the reset run even when it fails.
  SetAtomicFileFaultForTest(AtomicFileStep::Write);
  EXPECT_FALSE(WriteGpxFile(r.run, r.laps, r.samples, path));
  SetAtomicFileFaultForTest(AtomicFileStep::None);
  EXPECT_FALSE(PathExists(path));
}

// The outside readers, where they are installed.
std::string RunCommand(const std::string& command, int& status) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) {
    status = -1;
    return out;
  }
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  // This is a wait status, not an exit code: an exit with 1 reads as 256. The callers only compare
  // it with 0.
  status = pclose(pipe);
  return out;
}

TEST_F(GarminGpxTest, OutsideReadersReadTheFileWhole) {
  int status = 0;
  // The distribution's python, which python3-gpxpy installs into.
  const std::string python = PathExists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
  // The commands are chained, so the status is 0 only when both readers are present.
  RunCommand("command -v gpsbabel >/dev/null && " + python + " -c 'import gpxpy' 2>/dev/null", status);
  if (status != 0) GTEST_SKIP() << "gpsbabel or python3-gpxpy is not installed";

  struct Case {
    const char* name;
    GpxRun run;
    int waypoints;
    int points;
  };
  std::vector<Case> cases;
  cases.push_back({"example", ExampleRun(), 2, 2});
  GpxRun many = ExampleRun();
  many.laps.resize(1000, many.laps[0]);
  // lastLap is inclusive, so 999 covers all 1000 laps.
  many.run.lastLap = 999;
  cases.push_back({"1000 laps", many, 1000, 2});
  GpxRun gaps = ExampleRun();
  gaps.laps[1].endLatitude = gaps.laps[1].endLongitude = 180.0f;
  cases.push_back({"no position", gaps, 1, 2});

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The name matters: the export writes it into the file, and the gpxpy check below looks for
    // it.
    const std::string path = home().Root() + "/2009-06-01_12-00-00.gpx";
    ASSERT_TRUE(WriteGpxFile(c.run.run, c.run.laps, c.run.samples, path));
    // unicsv writes one kind of data per run: the command with both options
    // lists the track, so the waypoints are listed by a run of their own.
    auto rows = [&](const std::string& options) {
      const std::string csv = home().Root() + "/out.csv";
      const std::string err = RunCommand("gpsbabel " + options + " -i gpx -f '" + path +
                                         "' -o unicsv -F '" + csv + "' 2>&1", status);
      EXPECT_EQ(status, 0) << options;
      // Standard error is captured too, so even a warning from gpsbabel fails the case.
      EXPECT_EQ(err, "") << options;
      int lines = 0;
      for (char ch : ReadWholeFile(csv)) lines += ch == '\n';
      return lines - 1;  // less the heading
    };
    EXPECT_EQ(rows("-w -t"), c.points);
    EXPECT_EQ(rows("-w"), c.waypoints);
    EXPECT_EQ(rows("-t"), c.points);

    const std::string script =
        "import gpxpy,sys\n"
        "g=gpxpy.parse(open(sys.argv[1]))\n"
        "b=g.bounds\n"
        "print(g.version,g.name,repr(g.description),g.time.isoformat(),b.min_latitude,b.min_longitude,"
        "b.max_latitude,b.max_longitude)\n"
        "print(len(g.waypoints),g.waypoints[0].name,g.waypoints[-1].name,g.waypoints[0].time.isoformat())\n"
        "pts=[p for t in g.tracks for s in t.segments for p in s.points]\n"
        "print(len(pts),all(p.elevation is not None and p.time is not None for p in pts))\n";
    const std::string scriptPath = home().Root() + "/read.py";
    // The temporary stream is closed at the end of this statement, so the script is complete on
    // disk before python runs it.
    std::ofstream(scriptPath) << script;
    const std::string out = RunCommand(python + " '" + scriptPath + "' '" + path + "' 2>&1", status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(out.find("1.0 2009-06-01_12-00-00.gpx 'Recorded on 2009-06-01 at 12:00:00 +02:00' "
                       "2009-06-01T10:00:00+00:00 52.5 13.4 52.625 13.5"),
              std::string::npos)
        << out;
    const std::string last = "Lap " + std::to_string(c.run.laps.size());
    // The trailing space keeps "Lap 1" from matching the start of "Lap 1000".
    EXPECT_NE(out.find(std::to_string(c.waypoints) + " Lap 1 "), std::string::npos) << out;
    // Where a lap has no end position there are fewer waypoints than laps, and the last waypoint
    // is not named after the last lap.
    if (c.waypoints == static_cast<int>(c.run.laps.size())) {
      EXPECT_NE(out.find(" " + last + " "), std::string::npos) << out;
    }
    EXPECT_NE(out.find(std::to_string(c.points) + " True"), std::string::npos) << out;
  }
}

}  // namespace
