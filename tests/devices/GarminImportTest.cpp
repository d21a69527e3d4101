// The TCX and Polar XML readers, the ISO time stamps, and the guarded XML
// load under malformed input.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "devices/GarminData.h"
#include "devices/LapFigures.h"
#include "devices/XmlInput.h"
#include "tests/devices/GarminTestSupport.h"

namespace {

const std::string kSample =
    std::string(ZOLM_SOURCE_DIR) + "/tests/data/tcx/Forerunner305-Running-NoHeartrate-1Lap.tcx";

std::string Fmt(float value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%f", value);
  return buffer;
}

class GarminImportTest : public GarminTest {
 protected:
  std::string Write(const std::string& name, const std::string& text) {
    const std::string path = home().Root() + "/" + name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  BOOL Tcx(const std::string& text) { return data_.LoadTcxFile(Write("in.tcx", text)); }
  BOOL Polar(const std::string& text) { return data_.LoadPolarXmlFile(Write("in.xml", text)); }

  CGarminData data_;
};

std::string Point(const char* time, const char* position = "<Position><LatitudeDegrees>50.5</"
                                                           "LatitudeDegrees><LongitudeDegrees>7."
                                                           "25</LongitudeDegrees></Position>",
                  int heartRate = 0) {
  std::string text = std::string("<Trackpoint><Time>") + time + "</Time>" + position;
  if (heartRate) text += "<HeartRateBpm><Value>" + std::to_string(heartRate) + "</Value></HeartRateBpm>";
  return text + "</Trackpoint>";
}

std::string Lap(const char* start, const std::string& tracks, const char* seconds = "60") {
  return std::string("<Lap StartTime=\"") + start + "\"><TotalTimeSeconds>" + seconds +
         "</TotalTimeSeconds><DistanceMeters>100</DistanceMeters><Calories>7</Calories>" + tracks +
         "</Lap>";
}

std::string TcxDoc(const std::string& activities) {
  return "<?xml version=\"1.0\"?>\n<TrainingCenterDatabase><Activities>" + activities +
         "</Activities></TrainingCenterDatabase>";
}

}  // namespace

TEST(ParseIsoTimeTest, ZonesFractionsAndRejects) {
  const std::uint32_t expected = 1243850400u - 631065600u;
  const std::vector<std::pair<const char*, std::uint32_t>> cases = {
      {"2009-06-01T10:00:00Z", expected},
      {"2009-06-01T10:00:00.000Z", expected},
      {"2009-06-01T10:00:00.1234567Z", expected},
      {"2009-06-01T12:00:00+02:00", expected},
      {"2009-06-01T12:00:00.5+02:00", expected},
      {"2009-06-01T08:30:00-01:30", expected},
      {"-2009-06-01T10:00:00Z", expected},
      {"2009-06-01T10:00:00", 0},
      {"2009-06-01T10:00:00X", 0},
      {"not a time", 0},
      {"", 0},
      {"2009-13-01T10:00:00Z", 0},
      {"99999-06-01T10:00:00Z", 0},
      {"2009-06-01T10:00:00+99999:00", 0},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(value, ParseIsoTime(text)) << text;
  EXPECT_EQ(0u, ParseIsoTime(nullptr));
}

TEST_F(GarminImportTest, PublicSampleLoadsOneRunOneLapAndItsPoints) {
  ASSERT_TRUE(data_.LoadTcxFile(kSample));
  ASSERT_EQ(1u, data_.m_arrRuns.size());
  ASSERT_EQ(1u, data_.m_arrLaps.size());
  ASSERT_EQ(379u, data_.m_arrSamples.size());
  for (std::size_t i : {117, 118, 222, 223, 302, 303}) {
    EXPECT_EQ(180.0f, data_.m_arrSamples[i].latitude) << i;
    EXPECT_EQ(180.0f, data_.m_arrSamples[i].longitude) << i;
  }
  const SGARMINRUN& run = data_.m_arrRuns[0];
  EXPECT_EQ("37.876068", Fmt(run.minLatitude));
  EXPECT_EQ("-122.490440", Fmt(run.minLongitude));
  EXPECT_EQ("37.898003", Fmt(run.maxLatitude));
  EXPECT_EQ("-122.459885", Fmt(run.maxLongitude));
  const SGARMINLAP& lap = data_.m_arrLaps[0];
  EXPECT_EQ(232502u, lap.totalTime);
  EXPECT_FLOAT_EQ(8348.504f, lap.distance);
  EXPECT_NEAR(18.68, lap.maxSpeed, 0.005);
  EXPECT_EQ(285, lap.calories);
  EXPECT_EQ(0, lap.avgHeartRate);
  EXPECT_EQ(0, lap.maxHeartRate);
  EXPECT_FLOAT_EQ(37.8959665f, lap.beginLatitude);
  EXPECT_FLOAT_EQ(-122.4896709f, lap.beginLongitude);
  EXPECT_FLOAT_EQ(37.8765614f, lap.endLatitude);
  EXPECT_FLOAT_EQ(-122.4601646f, lap.endLongitude);
  EXPECT_EQ(0, lap.lapNumber);
  EXPECT_EQ(1186454561, run.startTime);
  EXPECT_EQ(232502u, run.totalTime);
  EXPECT_EQ(285, run.calories);
  EXPECT_EQ(0, run.avgHeartRate);
  EXPECT_EQ(0, run.maxHeartRate);
  EXPECT_EQ(0, run.minHeartRate);
  EXPECT_EQ(0, run.firstLap);
  EXPECT_EQ(0, run.lastLap);
  EXPECT_EQ(378, run.lastSample);
  EXPECT_EQ("Forerunner305", data_.GetDeviceName());
}

TEST_F(GarminImportTest, TcxCases) {
  // Names in any case; a list ends at the first sibling of another name.
  ASSERT_TRUE(Tcx("<TrainingCenterDatabase><ACTIVITIES><activity>" +
                  Lap("2009-06-01T10:00:00Z",
                      "<track><trackpoint><time>2009-06-01T10:00:00Z</time></trackpoint>"
                      "<TRACKPOINT><Time>2009-06-01T10:00:05Z</Time><HeartRateBpm><VALUE>140</"
                      "VALUE></HeartRateBpm></TRACKPOINT></track>") +
                  "<Notes>x</Notes>" + Lap("2009-06-01T10:01:00Z", "") +
                  "<Creator><NAME>Edge</NAME></Creator></activity></ACTIVITIES>"
                  "</TrainingCenterDatabase>"));
  EXPECT_EQ(1u, data_.m_arrLaps.size());
  ASSERT_EQ(2u, data_.m_arrSamples.size());
  EXPECT_EQ(140, data_.m_arrSamples[1].heartRate);
  EXPECT_EQ("Edge", data_.GetDeviceName());

  // Every activity, plain or a sport of a multisport session, is a run of
  // its own laps and points, in file order; one without a lap is counted.
  const std::string day1 = Lap("2009-06-01T10:00:00Z", "<Track>" + Point("2009-06-01T10:00:00Z") + "</Track>");
  const std::string day2 = Lap("2009-06-02T10:00:00Z", "<Track>" + Point("2009-06-02T10:00:00Z") +
                                                           Point("2009-06-02T10:00:30Z") + "</Track>");
  const std::string day3 = Lap("2009-06-03T10:00:00Z", "<Track>" + Point("2009-06-03T10:00:00Z") + "</Track>");
  const struct {
    const char* name;
    std::string activities;
    std::vector<std::int32_t> starts;
    int skipped;
  } several[] = {
      {"two activities", "<Activity>" + day1 + "</Activity><Activity>" + day2 + "</Activity>",
       {1243850400, 1243936800}, 0},
      {"multisport",
       "<MultiSportSession><Id>2009-06-01T10:00:00Z</Id><FirstSport><Activity Sport=\"Biking\">" +
           day1 + "</Activity></FirstSport><NextSport><Transition>" + Lap("2009-06-01T11:00:00Z", "") +
           "</Transition><Activity Sport=\"Running\">" + day2 +
           "</Activity></NextSport><NextSport><Activity>" + day3 +
           "</Activity></NextSport></MultiSportSession>",
       {1243850400, 1243936800, 1244023200}, 0},
      {"one without laps", "<Activity><Id>x</Id></Activity><Activity>" + day2 + "</Activity>",
       {1243936800}, 1},
  };
  for (const auto& c : several) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(Tcx(TcxDoc(c.activities)));
    ASSERT_EQ(c.starts.size(), data_.m_arrRuns.size());
    EXPECT_EQ(c.skipped, data_.m_nSkippedActivities);
    std::int32_t nextLap = 0, nextSample = 0;
    for (std::size_t i = 0; i < c.starts.size(); ++i) {
      const SGARMINRUN& run = data_.m_arrRuns[i];
      EXPECT_EQ(c.starts[i], run.startTime) << i;
      EXPECT_EQ(nextLap, run.firstLap) << i;
      EXPECT_EQ(nextLap, run.lastLap) << i;
      EXPECT_EQ(nextSample, run.firstSample) << i;
      EXPECT_EQ(6000u, run.totalTime) << i;
      nextLap = run.lastLap + 1;
      nextSample = run.lastSample + 1;
    }
    EXPECT_EQ(static_cast<std::size_t>(nextSample), data_.m_arrSamples.size());
  }

  // A lap without points is kept without position; the next lap begins at
  // its own first point.
  ASSERT_TRUE(Tcx(TcxDoc("<Activity>" + Lap("2009-06-01T10:00:00Z", "") +
                         Lap("2009-06-01T10:01:00Z", "<Track>" + Point("2009-06-01T10:01:00Z") + "</Track>") +
                         "</Activity>")));
  ASSERT_EQ(2u, data_.m_arrLaps.size());
  EXPECT_EQ(180.0f, data_.m_arrLaps[0].beginLatitude);
  EXPECT_EQ(180.0f, data_.m_arrLaps[0].endLongitude);
  EXPECT_EQ(50.5f, data_.m_arrLaps[1].beginLatitude);
  EXPECT_EQ(1u, data_.m_arrLaps[1].lapNumber);
  EXPECT_EQ(12000u, data_.m_arrRuns[0].totalTime);

  // No lap has a point: the start from the first lap.
  ASSERT_TRUE(Tcx(TcxDoc("<Activity>" + Lap("2009-06-01T10:00:00Z", "<Track></Track>") + "</Activity>")));
  EXPECT_EQ(1243850400, data_.m_arrRuns[0].startTime);
  EXPECT_TRUE(data_.m_arrSamples.empty());

  // A refused file says what it is not.
  const std::string whole = TcxDoc("<Activity>" + day1 + "</Activity>");
  const std::pair<std::string, std::string> bad[] = {
      {TcxDoc("<Activity><Notes/></Activity>"), "The file holds no activity with laps."},
      {TcxDoc(""), "The file holds no activity."},
      {"<TrainingCenterDatabase><Courses><Course><Name>Loop</Name></Course></Courses>"
       "</TrainingCenterDatabase>",
       "The file is a TCX course file: it holds no activity."},
      {"<?xml version=\"1.0\"?><gpx version=\"1.1\"><trk/></gpx>",
       "The file is an XML file of another kind (a GPX track), not a TCX file."},
      {"<polar-exercise-data/>",
       "The file is an XML file of another kind (a Polar XML export), not a TCX file."},
      {"", "The file is empty."},
      {" \r\n", "The file is empty."},
      {"not xml <<", "The file is not an XML file."},
      {whole.substr(0, whole.size() / 2),
       "The file is not a complete XML file: it is cut short or damaged."},
  };
  for (const auto& [text, reason] : bad) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(Tcx(text));
    EXPECT_TRUE(data_.m_arrRuns.empty());
    EXPECT_EQ(reason, data_.m_strLoadError);
  }
  EXPECT_FALSE(data_.LoadTcxFile(home().Root() + "/missing.tcx"));
  EXPECT_EQ("The file cannot be read.", data_.m_strLoadError);
}

TEST_F(GarminImportTest, TcxMadeByAnotherProgramKeepsEveryPoint) {
  if (std::system("command -v gpsbabel >/dev/null 2>&1") != 0) GTEST_SKIP() << "no gpsbabel";
  std::ostringstream gpx;
  gpx << "<?xml version=\"1.0\"?><gpx version=\"1.0\" creator=\"t\" "
         "xmlns=\"http://www.topografix.com/GPX/1/0\"><trk><trkseg>";
  for (int i = 0; i < 500; ++i) {
    char point[200];
    std::snprintf(point, sizeof point,
                  "<trkpt lat=\"%.6f\" lon=\"%.6f\"><time>2009-06-01T10:%02d:%02dZ</time></trkpt>",
                  50.0 + i * 0.0001, 7.0 + i * 0.0002, i / 60, i % 60);
    gpx << point;
  }
  gpx << "</trkseg></trk></gpx>";
  const std::string in = Write("in.gpx", gpx.str());
  const std::string out = home().Root() + "/out.tcx";
  ASSERT_EQ(0, std::system(("gpsbabel -i gpx -f '" + in + "' -o gtrnctr,course=0 -F '" + out + "'").c_str()));
  ASSERT_TRUE(data_.LoadTcxFile(out));
  ASSERT_EQ(500u, data_.m_arrSamples.size());
  for (int i : {0, 123, 499}) {
    EXPECT_NEAR(50.0 + i * 0.0001, data_.m_arrSamples[i].latitude, 1e-5) << i;
    EXPECT_NEAR(7.0 + i * 0.0002, data_.m_arrSamples[i].longitude, 1e-5) << i;
    EXPECT_EQ(1243850400u - 631065600u + i, data_.m_arrSamples[i].time) << i;
  }
}

namespace {

std::string Exercise(const char* time, const std::string& result) {
  std::string text = "<exercise>";
  if (time) text += std::string("<time>") + time + "</time>";
  return text + "<result>" + result + "</result></exercise>";
}
std::string PolarDoc(const std::string& exercises) {
  return "<?xml version=\"1.0\"?><polar-exercise-data><calendar-items>" + exercises +
         "</calendar-items></polar-exercise-data>";
}
std::string HeartRates(int count, int value = 120) {
  std::string text = "<samples><sample><type>HEARTRATE</type><values>";
  for (int i = 0; i < count; ++i) text += (i ? "," : "") + std::to_string(value);
  return text + "</values></sample></samples>";
}

}  // namespace

TEST_F(GarminImportTest, PolarXmlCases) {
  ASSERT_TRUE(Polar(PolarDoc(Exercise(
      "2009-06-01 10:00:00.0",
      "<distance>5000.5</distance><calories>400</calories><duration>01:00:00.000</duration>"
      "<heart-rate><average>130</average><maximum>170</maximum></heart-rate>" +
          HeartRates(600)))));
  ASSERT_EQ(1u, data_.m_arrRuns.size());
  const SGARMINRUN& run = data_.m_arrRuns[0];
  EXPECT_EQ(1243843200, run.startTime);
  EXPECT_EQ(360000u, run.totalTime);
  EXPECT_FLOAT_EQ(5000.5f, run.distance);
  EXPECT_EQ(400, run.calories);
  EXPECT_EQ(130, run.avgHeartRate);
  EXPECT_EQ(170, run.maxHeartRate);
  EXPECT_EQ(120, run.minHeartRate);  // the file names none: its samples' lowest
  EXPECT_EQ(0.0f, run.maxLatitude);
  // One lap for the whole exercise.
  ASSERT_EQ(1u, data_.m_arrLaps.size());
  EXPECT_EQ(612777600u, data_.m_arrLaps[0].startTime);
  EXPECT_EQ(360000u, data_.m_arrLaps[0].totalTime);
  EXPECT_EQ(400, data_.m_arrLaps[0].calories);
  EXPECT_EQ(130, data_.m_arrLaps[0].avgHeartRate);
  ASSERT_EQ(600u, data_.m_arrSamples.size());
  EXPECT_EQ(612777600u, data_.m_arrSamples[0].time);
  EXPECT_EQ(612777606u, data_.m_arrSamples[1].time);
  EXPECT_EQ(120, data_.m_arrSamples[599].heartRate);
  EXPECT_EQ(180.0f, data_.m_arrSamples[0].latitude);
  EXPECT_EQ(180.0f, data_.m_arrSamples[0].longitude);

  // Too many values for the seconds: the samples keep time 0. Laps follow
  // each other; "00:50" is fifty minutes.
  ASSERT_TRUE(Polar(PolarDoc(
      Exercise("2009-06-01 10:00:00.0",
               "<duration>01:00:00.0</duration><laps><lap><duration>00:30:00.0</duration>"
               "<heart-rate><average>140</average><maximum>150</maximum></heart-rate></lap>"
               "<lap><duration>00:20:00.5</duration></lap></laps>" +
                   HeartRates(7300)) +
      Exercise("2009-06-02 10:00:00.0", "<duration>00:50</duration>" + HeartRates(3)))));
  ASSERT_EQ(2u, data_.m_arrRuns.size());
  ASSERT_EQ(3u, data_.m_arrLaps.size());
  EXPECT_EQ(612777600u, data_.m_arrLaps[0].startTime);
  EXPECT_EQ(612777600u + 1800, data_.m_arrLaps[1].startTime);
  EXPECT_EQ(180000u, data_.m_arrLaps[0].totalTime);
  EXPECT_EQ(120000u, data_.m_arrLaps[1].totalTime);  // ".5" is 5 ms
  EXPECT_EQ(140, data_.m_arrLaps[0].avgHeartRate);
  EXPECT_EQ(150, data_.m_arrLaps[0].maxHeartRate);
  EXPECT_EQ(0u, data_.m_arrSamples[7299].time);
  const SGARMINRUN& second = data_.m_arrRuns[1];
  EXPECT_EQ(300000u, second.totalTime);
  EXPECT_EQ(612864000u + 1000, data_.m_arrSamples[7301].time);
  EXPECT_EQ((std::vector<int>{0, 1, 2, 2}),
            (std::vector<int>{data_.m_arrRuns[0].firstLap, data_.m_arrRuns[0].lastLap,
                              second.firstLap, second.lastLap}));
  EXPECT_EQ((std::vector<int>{0, 7299, 7300, 7302}),
            (std::vector<int>{data_.m_arrRuns[0].firstSample, data_.m_arrRuns[0].lastSample,
                              second.firstSample, second.lastSample}));

  // Durations of three, two or one number; one that does not read lasts
  // as the laps, else as the samples at their recording rate.
  const struct {
    std::string result;
    std::uint32_t hundredths;
  } durations[] = {
      {"<duration>01:02:03.450</duration>", 372345},
      {"<duration>00:50</duration>", 300000},
      {"<duration>02</duration>", 720000},
      {"<duration>1:5</duration>", 390000},
      {"<duration>soon</duration><laps><lap><duration>00:10:00.0</duration></lap>"
       "<lap><duration>00:05</duration></lap></laps>",
       90000},
      {"<duration></duration><recording-rate>5</recording-rate>" + HeartRates(12), 6000},
      {"<recording-rate>5</recording-rate>" + HeartRates(12), 6000},
      {"<duration>x</duration>", 0},
  };
  for (const auto& d : durations) {
    SCOPED_TRACE(d.result);
    ASSERT_TRUE(Polar(PolarDoc(Exercise("2009-06-01 10:00:00.0", d.result))));
    EXPECT_EQ(d.hundredths, data_.m_arrRuns[0].totalTime);
  }
  ASSERT_TRUE(Polar(PolarDoc(Exercise("2009-06-01 10:00:00.0", "<recording-rate>5</recording-rate>" + HeartRates(12)))));
  EXPECT_EQ(612777600u + 55, data_.m_arrSamples[11].time);
  // Samples with no duration at all: refused, and said why.
  EXPECT_FALSE(Polar(PolarDoc(Exercise("2009-06-01 10:00:00.0", "<duration>?</duration>" + HeartRates(4)))));
  EXPECT_EQ("Exercise 1 of the file has heart-rate samples but no duration that can be read.",
            data_.m_strLoadError);

  // An exercise without time fails; the runs before it stay.
  EXPECT_FALSE(Polar(PolarDoc(Exercise("2009-06-01 10:00:00.0", "") + Exercise(nullptr, ""))));
  EXPECT_EQ(1u, data_.m_arrRuns.size());
  EXPECT_FALSE(Polar(PolarDoc(Exercise("yesterday", ""))));
  EXPECT_EQ("Exercise 1 of the file has no start time that can be read.", data_.m_strLoadError);
  EXPECT_FALSE(Polar("<polar-exercise-data><exercise/></polar-exercise-data>"));
  EXPECT_EQ("The file holds no exercise.", data_.m_strLoadError);
  EXPECT_FALSE(Polar("<?xml version=\"1.0\"?><gpx version=\"1.1\"><trk/></gpx>"));
  EXPECT_EQ("The file is an XML file of another kind (a GPX track), not a Polar XML export.",
            data_.m_strLoadError);
  EXPECT_FALSE(Polar("<?xml version=\"1.0\"?><TrainingCenterDatabase/>"));
  EXPECT_EQ("The file is an XML file of another kind (a TCX file), not a Polar XML export.",
            data_.m_strLoadError);
  EXPECT_FALSE(Polar("<html><body/></html>"));
  EXPECT_EQ("The file is an XML file of another kind (<html>), not a Polar XML export.",
            data_.m_strLoadError);
  EXPECT_FALSE(Polar(PolarDoc("")));
  EXPECT_EQ("The file holds no exercise.", data_.m_strLoadError);
  EXPECT_FALSE(Polar(""));
  EXPECT_EQ("The file is empty.", data_.m_strLoadError);
}

// The bytes this process has read through system calls so far; -1 where
// the system does not count them.
long long BytesReadByProcess() {
  std::ifstream io("/proc/self/io");
  std::string field;
  long long value = -1;
  while (io >> field >> value)
    if (field == "rchar:") return value;
  return -1;
}

// A large refused file is read once: its failure is told from the bytes the
// reader already holds, never from a second read (and copy) of the file.
// Cut short at each place a large file is, and refused as not XML at all.
TEST_F(GarminImportTest, ARefusedLargeFileIsReadOnce) {
  if (BytesReadByProcess() < 0) GTEST_SKIP() << "no read counts in /proc/self/io";
  std::string points;
  for (int i = 0; points.size() < (4u << 20); ++i) points += Point("2009-06-01T10:00:00Z");
  const std::string cut = "<?xml version=\"1.0\"?>\n<TrainingCenterDatabase><Activities><Activity>" +
                          Lap("2009-06-01T10:00:00Z", "<Track>" + points);
  const struct {
    std::string text;
    const char* reason;
  } cases[] = {
      {cut, "The file is not a complete XML file: it is cut short or damaged."},
      {"x" + cut, "The file is not an XML file."},
  };
  for (const auto& c : cases) {
    const std::string path = Write("large.tcx", c.text);
    for (bool polar : {false, true}) {
      SCOPED_TRACE(polar ? "Polar XML export" : "TCX file");
      const long long before = BytesReadByProcess();
      EXPECT_FALSE(polar ? data_.LoadPolarXmlFile(path) : data_.LoadTcxFile(path));
      const long long read = BytesReadByProcess() - before;
      EXPECT_EQ(c.reason, data_.m_strLoadError);
      EXPECT_GE(read, static_cast<long long>(c.text.size()));
      EXPECT_LT(read, static_cast<long long>(c.text.size()) * 5 / 4);
    }
  }
}

TEST_F(GarminImportTest, UnreadableNumbersReadAsZero) {
  for (const char* text : {"99999999999", "-", "", "abc"}) EXPECT_EQ(0, ReadLeadingInt(text)) << text;
  for (const char* text : {"1e999", "-", "", "nan", "inf"})
    EXPECT_EQ(0.0, ReadLeadingReal(text)) << text;
  EXPECT_EQ(42, ReadLeadingInt(" +42bpm"));
  EXPECT_EQ(-7, ReadLeadingInt("-7"));
  EXPECT_DOUBLE_EQ(12.5, ReadLeadingReal("12.5m"));
  // In a file: the fields read as 0, the file still loads.
  ASSERT_TRUE(Polar(PolarDoc(Exercise(
      "2009-06-01 10:00:00.0",
      "<distance>1e999</distance><calories>99999999999</calories><heart-rate><average>-"
      "</average><maximum></maximum></heart-rate>"))));
  EXPECT_EQ(0.0f, data_.m_arrRuns[0].distance);
  EXPECT_EQ(0, data_.m_arrRuns[0].calories);
  EXPECT_EQ(0, data_.m_arrRuns[0].avgHeartRate);
}

TEST_F(GarminImportTest, MalformedInputNeverCrashes) {
  const std::string whole = ReadWholeFile(kSample);
  ASSERT_FALSE(whole.empty());
  // Every 64-byte cut through the header, the lap and the first hundred
  // track points (each kind of cut point many times over), then every
  // 8 KB to the end: a whole run of cuts of the file takes minutes
  // under the sanitizers and finds nothing more.
  for (std::size_t cut = 0; cut < whole.size(); cut += cut < 32 * 1024 ? 64 : 8192) {
    const BOOL loaded = Tcx(whole.substr(0, cut));
    EXPECT_TRUE(loaded == TRUE || loaded == FALSE);
  }
  const std::string polar = PolarDoc(Exercise(
      "2009-06-01 10:00:00.0",
      "<duration>00:01:00.0</duration><laps><lap><duration>00:00:30.0</duration></lap></laps>" +
          HeartRates(4)));
  for (std::size_t cut = 0; cut <= polar.size(); ++cut) {
    const BOOL loaded = Polar(polar.substr(0, cut));
    EXPECT_TRUE(loaded == TRUE || loaded == FALSE);
  }
  // Deep nesting is refused before the parser sees it.
  std::string deep;
  for (int i = 0; i < 100000; ++i) deep += "<a>";
  for (int i = 0; i < 100000; ++i) deep += "</a>";
  EXPECT_FALSE(Tcx(deep));
  EXPECT_FALSE(Polar(deep));
  CXmlDocument doc;
  std::string ok;
  for (int i = 0; i < kMaxXmlInputDepth; ++i) ok += "<a>";
  for (int i = 0; i < kMaxXmlInputDepth; ++i) ok += "</a>";
  EXPECT_TRUE(ParseXmlInput(ok, doc));
  EXPECT_FALSE(ParseXmlInput("<a>" + ok + "</a>", doc));
}

// Heart rates no workout accepts (999999 bpm from a broken strap or a
// converter) are no values: they count in no average, minimum or maximum,
// and the import says how many were left out.
TEST_F(GarminImportTest, HeartRatesAWorkoutRefusesAreLeftOutAndCounted) {
  std::string points;
  const int rates[] = {120, 999999, 130, 999999, 140, 999999, 150, 999999, 160, 999999};
  for (int i = 0; i < 10; ++i) {
    const std::string time = "2009-06-01T10:00:0" + std::to_string(i) + "Z";
    points += Point(time.c_str(), "", rates[i]);
  }
  const std::string lap =
      "<Lap StartTime=\"2009-06-01T10:00:00Z\"><TotalTimeSeconds>10</TotalTimeSeconds>"
      "<AverageHeartRateBpm><Value>999999</Value></AverageHeartRateBpm>"
      "<MaximumHeartRateBpm><Value>165</Value></MaximumHeartRateBpm><Track>" +
      points + "</Track></Lap>";
  ASSERT_TRUE(Tcx(TcxDoc("<Activity Sport=\"Running\">" + lap + "</Activity>")));
  ASSERT_EQ(1u, data_.m_arrRuns.size());
  const SGARMINRUN& run = data_.m_arrRuns[0];
  // (120 + 130 + 140 + 150 + 160) / 5, within what the editor accepts.
  EXPECT_EQ(140, run.avgHeartRate);
  EXPECT_EQ(120, run.minHeartRate);
  EXPECT_EQ(160, run.maxHeartRate);
  EXPECT_EQ(0, data_.m_arrSamples[1].heartRate);
  // The lap's own average cannot be right: its points give it.
  EXPECT_EQ(140, data_.m_arrLaps[0].avgHeartRate);
  EXPECT_EQ(165, data_.m_arrLaps[0].maxHeartRate);
  EXPECT_EQ(5, data_.m_nLeftOutHeartRates);
  EXPECT_EQ("5 heart rates of the file lie outside 30 to 240 bpm: they were read as missing and "
            "count in no average.",
            data_.DescribeLeftOutHeartRates());
  // All the file's box tells, a paragraph each.
  EXPECT_EQ("5 heart rates of the file lie outside 30 to 240 bpm: they were read as missing and "
            "count in no average.\n\nFigures of the file that cannot be right were set aside:\n"
            "Activity 1, lap 1: average heart rate \"999999\", 140 from its points used instead.",
            data_.DescribeLeftOutValues());

  // The same in a Polar XML export; a file without any says nothing.
  ASSERT_TRUE(Polar(PolarDoc(Exercise(
      "2009-06-01 10:00:00.0",
      "<duration>00:00:30.000</duration><heart-rate><average>2000</average>"
      "<maximum>170</maximum></heart-rate><samples><sample><type>HEARTRATE</type>"
      "<values>120,25,140</values></sample></samples>"))));
  // (120 + 140) / 2 of the samples for the average the file cannot have.
  EXPECT_EQ(130, data_.m_arrRuns[0].avgHeartRate);
  EXPECT_EQ(170, data_.m_arrRuns[0].maxHeartRate);
  EXPECT_EQ(0, data_.m_arrSamples[1].heartRate);
  EXPECT_EQ(1, data_.m_nLeftOutHeartRates);
  ASSERT_TRUE(Polar(PolarDoc(Exercise("2009-06-01 10:00:00.0",
                                      "<duration>00:00:30.000</duration>" + HeartRates(3)))));
  EXPECT_EQ(0, data_.m_nLeftOutHeartRates);
  EXPECT_EQ("", data_.DescribeLeftOutHeartRates());
}

// Lap and exercise figures that cannot be right (files in tests/data, each
// with its numbers in its comment) are set aside, worked out from the
// points where they allow it, and told.
TEST_F(GarminImportTest, ImpossibleLapFiguresAreSetAsideAndWorkedOutFromThePoints) {
  ASSERT_TRUE(data_.LoadTcxFile(std::string(ZOLM_SOURCE_DIR) +
                                "/tests/data/tcx/impossible-lap-figures.tcx"));
  ASSERT_EQ(1u, data_.m_arrRuns.size());
  ASSERT_EQ(2u, data_.m_arrLaps.size());
  const SGARMINLAP& first = data_.m_arrLaps[0];
  // Its points: 08:00:00 to 08:02:00, 0 to 360 m; its heart rates those
  // before lap 2 starts at 08:02:00, 140 to 152 bpm (the point at 08:02:00
  // is lap 2's first).
  EXPECT_EQ(12000u, first.totalTime);
  EXPECT_FLOAT_EQ(360.0f, first.distance);
  EXPECT_EQ(0, first.calories);
  EXPECT_EQ(146, first.avgHeartRate);
  EXPECT_EQ(156, first.maxHeartRate);
  const SGARMINLAP& second = data_.m_arrLaps[1];
  EXPECT_EQ(6000u, second.totalTime);
  EXPECT_FLOAT_EQ(180.0f, second.distance);
  EXPECT_EQ(12, second.calories);
  EXPECT_EQ(150, second.avgHeartRate);
  const SGARMINRUN& run = data_.m_arrRuns[0];
  EXPECT_EQ(18000u, run.totalTime);
  EXPECT_FLOAT_EQ(540.0f, run.distance);
  EXPECT_EQ(12, run.calories);
  EXPECT_EQ(0, data_.m_nLeftOutHeartRates);
  EXPECT_EQ("Figures of the file that cannot be right were set aside:\n"
            "Activity 1, lap 1: time \"-60\", 2:00 from its points used instead.\n"
            "Activity 1, lap 1: distance \"1e309\", 360.0 m from its points used instead.\n"
            "Activity 1, lap 1: calories \"99999999999\", left empty.\n"
            "Activity 1, lap 1: average heart rate \"999\", 146 from its points used instead.",
            data_.DescribeSetAsideFigures());

  // Six samples of 140, 145, 150, 155, 160 and 150 bpm.
  ASSERT_TRUE(data_.LoadPolarXmlFile(std::string(ZOLM_SOURCE_DIR) +
                                     "/tests/data/polar/impossible-result-figures.xml"));
  ASSERT_EQ(1u, data_.m_arrRuns.size());
  EXPECT_EQ(0.0f, data_.m_arrRuns[0].distance);
  EXPECT_EQ(0, data_.m_arrRuns[0].calories);
  EXPECT_EQ(150, data_.m_arrRuns[0].avgHeartRate);
  EXPECT_EQ(160, data_.m_arrRuns[0].maxHeartRate);
  EXPECT_EQ(140, data_.m_arrRuns[0].minHeartRate);
  EXPECT_EQ(150, data_.m_arrLaps[0].avgHeartRate);
  EXPECT_EQ("Figures of the file that cannot be right were set aside:\n"
            "Exercise 1: distance \"-1e400\", left empty.\n"
            "Exercise 1: calories \"99999999999\", left empty.\n"
            "Exercise 1: average heart rate \"2000\", 150 from its samples used instead.",
            data_.DescribeSetAsideFigures());

  // A file whose figures are all possible says nothing.
  ASSERT_TRUE(data_.LoadTcxFile(kSample));
  EXPECT_TRUE(data_.m_arrSetAside.empty());
  EXPECT_EQ("", data_.DescribeSetAsideFigures());
}

// A lap's heart rates that cannot be right and a cadence it does not state
// come from the points the lap holds on every path, those from its start
// to the next lap's (RunLapPointRanges, as the viewer's laps table and the
// lap's own stretch count them), not from those its element nests. Lap 1
// nests points at 10:00:00 (120 bpm, 80 rpm), 10:00:30 (130, 90) and
// 10:01:00 (170, 0); lap 2 starts at 10:01:00, so that point is its first:
// lap 1 holds 120 and 130 bpm (average 125, maximum 130) and 80 and 90 rpm
// (85), where its element's three points give 140, 170 and 57.
TEST_F(GarminImportTest, ALapsFiguresFromItsPointsComeFromThePointsItHolds) {
  auto point = [](const char* time, int bpm, int rpm) {
    return std::string("<Trackpoint><Time>2009-06-01T") + time + "Z</Time><HeartRateBpm><Value>" +
           std::to_string(bpm) + "</Value></HeartRateBpm><Cadence>" + std::to_string(rpm) +
           "</Cadence></Trackpoint>";
  };
  const std::string first =
      "<Lap StartTime=\"2009-06-01T10:00:00Z\"><TotalTimeSeconds>60</TotalTimeSeconds>"
      "<AverageHeartRateBpm><Value>999</Value></AverageHeartRateBpm>"
      "<MaximumHeartRateBpm><Value>999</Value></MaximumHeartRateBpm><Track>" +
      point("10:00:00", 120, 80) + point("10:00:30", 130, 90) + point("10:01:00", 170, 0) +
      "</Track></Lap>";
  const std::string second =
      "<Lap StartTime=\"2009-06-01T10:01:00Z\"><TotalTimeSeconds>60</TotalTimeSeconds>"
      "<AverageHeartRateBpm><Value>150</Value></AverageHeartRateBpm>"
      "<MaximumHeartRateBpm><Value>150</Value></MaximumHeartRateBpm><Cadence>70</Cadence><Track>" +
      point("10:01:30", 150, 70) + "</Track></Lap>";
  ASSERT_TRUE(Tcx(TcxDoc("<Activity>" + first + second + "</Activity>")));
  ASSERT_EQ(2u, data_.m_arrLaps.size());
  ASSERT_EQ(4u, data_.m_arrSamples.size());
  // The viewer's laps: two points in lap 1.
  const std::vector<SLapPoints> ranges =
      RunLapPointRanges(data_.m_arrLaps.data(), 2, data_.m_arrSamples.data(), 4);
  EXPECT_EQ(0u, ranges[0].first);
  EXPECT_EQ(2u, ranges[0].end);
  EXPECT_EQ(125, data_.m_arrLaps[0].avgHeartRate);
  EXPECT_EQ(130, data_.m_arrLaps[0].maxHeartRate);
  EXPECT_EQ(85, data_.m_arrLaps[0].avgCadence);
  EXPECT_EQ(150, data_.m_arrLaps[1].avgHeartRate);
  EXPECT_EQ(70, data_.m_arrLaps[1].avgCadence);
  EXPECT_EQ("Figures of the file that cannot be right were set aside:\n"
            "Activity 1, lap 1: average heart rate \"999\", 125 from its points used instead.\n"
            "Activity 1, lap 1: maximum heart rate \"999\", 130 from its points used instead.",
            data_.DescribeSetAsideFigures());
}

// A point without DistanceMeters has no distance (kNoDistance), kept apart
// from a file's own 0 m: the saved run and the viewer read it so.
TEST_F(GarminImportTest, APointWithoutDistanceHasNone) {
  const std::string track =
      "<Track><Trackpoint><Time>2009-06-01T10:00:00Z</Time></Trackpoint>"
      "<Trackpoint><Time>2009-06-01T10:00:01Z</Time><DistanceMeters>0.0</DistanceMeters>"
      "</Trackpoint><Trackpoint><Time>2009-06-01T10:00:02Z</Time><DistanceMeters>-0</"
      "DistanceMeters></Trackpoint></Track>";
  ASSERT_TRUE(Tcx(TcxDoc("<Activity>" + Lap("2009-06-01T10:00:00Z", track) + "</Activity>")));
  ASSERT_EQ(3u, data_.m_arrSamples.size());
  EXPECT_TRUE(HasNoDistance(data_.m_arrSamples[0].distance));
  EXPECT_FALSE(HasNoDistance(data_.m_arrSamples[1].distance));
  EXPECT_FALSE(HasNoDistance(data_.m_arrSamples[2].distance));
  EXPECT_EQ(0.0f, data_.m_arrSamples[0].distance);
}

// A point's altitude as the file gives it: none without AltitudeMeters
// (kNoAltitude, never sea level), the file's 0 and "-0" as sea level, and
// an altitude no place on earth has set aside and told in the same box as
// the other figures that cannot be right.
TEST_F(GarminImportTest, APointWithoutAPossibleAltitudeHasNone) {
  const struct {
    const char* element;  // inside the point
    bool none;
    float altitude;
  } cases[] = {
      {"", true, 0},
      {"<AltitudeMeters></AltitudeMeters>", true, 0},
      {"<AltitudeMeters>0.0</AltitudeMeters>", false, 0},
      {"<AltitudeMeters>-0</AltitudeMeters>", false, 0},
      {"<AltitudeMeters>-412.5</AltitudeMeters>", false, -412.5f},
      {"<AltitudeMeters>8848.9</AltitudeMeters>", false, 8848.9f},
      {"<AltitudeMeters>99999999</AltitudeMeters>", true, 0},
      {"<AltitudeMeters>-32768</AltitudeMeters>", true, 0},
      {"<AltitudeMeters>abc</AltitudeMeters>", true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.element);
    const std::string track = std::string("<Track><Trackpoint><Time>2009-06-01T10:00:00Z</Time>") +
                              c.element + "</Trackpoint></Track>";
    ASSERT_TRUE(Tcx(TcxDoc("<Activity>" + Lap("2009-06-01T10:00:00Z", track) + "</Activity>")));
    ASSERT_EQ(1u, data_.m_arrSamples.size());
    EXPECT_EQ(c.none, HasNoAltitude(data_.m_arrSamples[0].altitude));
    EXPECT_EQ(c.altitude, data_.m_arrSamples[0].altitude);
  }

  ASSERT_TRUE(data_.LoadTcxFile(std::string(ZOLM_SOURCE_DIR) +
                                "/tests/data/tcx/altitude-no-place-has.tcx"));
  ASSERT_EQ(5u, data_.m_arrSamples.size());
  EXPECT_TRUE(HasNoAltitude(data_.m_arrSamples[2].altitude));
  EXPECT_EQ("Figures of the file that cannot be right were set aside:\n"
            "Activity 1, lap 1: altitude of point 3 \"99999999\", left empty.",
            data_.DescribeLeftOutValues());
}

// A start no calendar has (start-no-calendar-has.tcx: "2024-13-45T29:61:00Z"
// in its Id and its first lap's StartTime) is told in the box of figures set
// aside, and the run and its first lap take their points' times, from
// 2011-07-02T18:00:00Z; the second lap keeps its own sound start.
TEST_F(GarminImportTest, AStartNoCalendarHasIsToldAndThePointsTimesUsed) {
  ASSERT_TRUE(data_.LoadTcxFile(std::string(ZOLM_SOURCE_DIR) +
                                "/tests/data/tcx/start-no-calendar-has.tcx"));
  ASSERT_EQ(1u, data_.m_arrRuns.size());
  ASSERT_EQ(2u, data_.m_arrLaps.size());
  EXPECT_EQ(1309629600, data_.m_arrRuns[0].startTime);  // 2011-07-02 18:00:00 UTC
  EXPECT_EQ(1309629660, GarminToUnixTime(data_.m_arrLaps[1].startTime));
  EXPECT_EQ(12000u, data_.m_arrRuns[0].totalTime);
  EXPECT_FLOAT_EQ(400.0f, data_.m_arrRuns[0].distance);
  EXPECT_EQ("Figures of the file that cannot be right were set aside:\n"
            "Activity 1: start time \"2024-13-45T29:61:00Z\", 2011-07-02T18:00:00Z from its "
            "points used instead.\n"
            "Activity 1, lap 1: start time \"2024-13-45T29:61:00Z\", 2011-07-02T18:00:00Z from "
            "its points used instead.",
            data_.DescribeLeftOutValues());
}

// A lap's DistanceMeters of 0.0 (a swim's rest) is a distance of 0 m; a
// lap without one has none (kNoDistance), and its points give it.
TEST_F(GarminImportTest, ALapsStatedZeroIsADistance) {
  const std::string track = "<Track>" + Point("2009-06-01T10:00:00Z") + "</Track>";
  const std::string rest = "<Lap StartTime=\"2009-06-01T10:00:00Z\"><TotalTimeSeconds>30"
                           "</TotalTimeSeconds><DistanceMeters>0.0</DistanceMeters>" +
                           track + "</Lap>";
  const std::string unstated =
      "<Lap StartTime=\"2009-06-01T10:01:00Z\"><TotalTimeSeconds>30</TotalTimeSeconds>" +
      std::string("<Track>") + Point("2009-06-01T10:01:00Z") + "</Track></Lap>";
  ASSERT_TRUE(Tcx(TcxDoc("<Activity>" + rest + unstated + "</Activity>")));
  ASSERT_EQ(2u, data_.m_arrLaps.size());
  EXPECT_EQ(0.0f, data_.m_arrLaps[0].distance);
  EXPECT_FALSE(HasNoDistance(data_.m_arrLaps[0].distance));
  EXPECT_TRUE(HasNoDistance(data_.m_arrLaps[1].distance));
  // The run adds the laps: 0 m, never "-0".
  EXPECT_FALSE(std::signbit(data_.m_arrRuns[0].distance));
}
