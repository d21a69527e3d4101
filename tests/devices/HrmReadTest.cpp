/*
 * Checks how CHrmFile reads the .hrm text format: which header keys, sections and sample columns
 * it understands, which files it refuses and which values it reads as missing. Most tests build a
 * small text with MakeHrm, give it to ParseHrm and look at the fields of the model. Others cut or
 * damage a sample file, or go through OpenExerciseFile and ReadExerciseFile to get the reason for
 * a failure. Two outcomes are kept apart: a number too large for its type refuses the whole file,
 * while one that fits but lies outside its column's range costs just that value.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "devices/HrmFile.h"
#include "tests/devices/HrmTestSupport.h"

namespace {

// A small .hrm text: [Params] with the given lines, then [HRData] with the
// given sample lines, LF line ends.
std::string MakeHrm(const std::string& params, const std::string& data,
                    const std::string& between = "") {
  // An empty line closes [Params], and "between" is put in front of [HRData], so sections passed
  // there must bring their own closing empty line.
  return "[Params]\nVersion=106\n" + params + "\n" + between + "[HRData]\n" + data;
}

}  // namespace

using HrmRead = HrmTest;

// A table of texts, each with its own check of the model. Each case is read by a new CHrmFile, so
// nothing carries over.
TEST_F(HrmRead, ReaderCases) {
  struct Case {
    const char* what;
    std::string text;
    std::function<void(const CHrmFile&)> check;
  };
  // Captured by reference in one of the checks, so it has to live as long as the table.
  const std::string longName(300, 'x');
  const Case cases[] = {
      {"SMode speed and altitude", MakeHrm("SMode=10100010", "120\t250\t300\n"),
       [](const CHrmFile& m) {
         // The digits of SMode switch columns on by position: speed, cadence, altitude, power, and
         // in eighth place US units. With 10100010 the line therefore holds heart rate, speed and
         // altitude, and 300 goes to the altitude, not to the cadence.
         EXPECT_EQ(1, m.m_bHR);
         EXPECT_EQ(1, m.m_bSpeed);
         EXPECT_EQ(0, m.m_bCadence);
         EXPECT_EQ(1, m.m_bAltitude);
         EXPECT_EQ(0, m.m_bPower);
         EXPECT_EQ(0, m.m_bUSUnits);
         ASSERT_EQ(1u, m.m_samples.size());
         EXPECT_EQ(250, m.m_samples[0].Speed);
         EXPECT_EQ(300, m.m_samples[0].Altitude);
       }},
      {"SMode US units only", MakeHrm("SMode=00000001", ""),
       [](const CHrmFile& m) {
         EXPECT_EQ(1, m.m_bUSUnits);
         EXPECT_EQ(0, m.m_bSpeed + m.m_bCadence + m.m_bAltitude + m.m_bPower);
       }},
      {"SMode digits 5 or 6 alone mean power; a ninth digit is ignored",
       MakeHrm("SMode=000001011", ""),
       [](const CHrmFile& m) {
         // Here just the sixth, eighth and ninth digits are 1. The sixth is enough for power and
         // the eighth gives US units.
         EXPECT_EQ(1, m.m_bPower);
         EXPECT_EQ(1, m.m_bUSUnits);
       }},
      {"older Mode", MakeHrm("Mode=100", "120\t85\n"),
       [](const CHrmFile& m) {
         // The older key has its own layout: with Mode=100 the second column is the cadence, while
         // a leading 1 in SMode means speed.
         EXPECT_EQ(1, m.m_bHR);
         EXPECT_EQ(1, m.m_bCadence);
         ASSERT_EQ(1u, m.m_samples.size());
         EXPECT_EQ(85, m.m_samples[0].Cadence);
       }},
      {"neither Mode nor SMode: no heart rate", MakeHrm("Monitor=12", "120\n"),
       [](const CHrmFile& m) {
         // The line still makes a sample, but its 120 is not taken as a heart rate, since no key
         // announced one.
         EXPECT_EQ(0, m.m_bHR);
         ASSERT_EQ(1u, m.m_samples.size());
         EXPECT_EQ(0, m.m_samples[0].HR);
       }},
      {"limit pairs and timers outside 1-3 are ignored",
       MakeHrm("Upper1=150\nLower1=120\nLower4=99\nUpper0=98\nUpper10=97\nTimer4=1:00:00.0\n"
               "Timer2=1:02:05.0",
               ""),
       [](const CHrmFile& m) {
         // There are always three limit pairs, filled or not. Keys numbered 0, 4 or 10 must
         // neither extend the list nor end up in pair 1.
         ASSERT_EQ(3u, m.m_limits.size());
         EXPECT_EQ(120, m.m_limits[0].Lower);
         EXPECT_EQ(150, m.m_limits[0].Upper);
         EXPECT_EQ(SHRLIMIT(), m.m_limits[1]);
         EXPECT_EQ(SHRLIMIT(), m.m_limits[2]);
         EXPECT_EQ(0, m.m_nTimer[0]);
         // Timers are kept in seconds: 1:02:05 is 3600 + 120 + 5.
         EXPECT_EQ(3725, m.m_nTimer[1]);
         EXPECT_EQ(0, m.m_nTimer[2]);
       }},
      {"R-R recording keeps the intervals",
       MakeHrm("SMode=00000000\nInterval=238", "800\n0\n"),
       [](const CHrmFile& m) {
         ASSERT_EQ(2u, m.m_samples.size());
         // With an interval of 238 each line is the time between two beats in milliseconds, and
         // the heart rate is derived from it: 60000 / 800 = 75. An interval of 0 gives heart rate
         // 0 instead of a division by zero.
         EXPECT_EQ(75, m.m_samples[0].HR);
         EXPECT_EQ(800, m.m_samples[0].RR);
         EXPECT_EQ(0, m.m_samples[1].HR);
         EXPECT_EQ(0, m.m_samples[1].RR);
       }},
      {"power and its packed balance", MakeHrm("SMode=00011100", "120\t250\t770\n"),
       [](const CHrmFile& m) {
         ASSERT_EQ(1u, m.m_samples.size());
         EXPECT_EQ(120, m.m_samples[0].HR);
         EXPECT_EQ(250, m.m_samples[0].Power);
         // Both values share one number, 770 = 3 * 256 + 2: the low byte is the balance, the high
         // byte the pedalling index.
         EXPECT_EQ(2, m.m_samples[0].Balance);
         EXPECT_EQ(3, m.m_samples[0].PedallingIndex);
       }},
      {"negative altitude", MakeHrm("SMode=00100000", "120\t-12\n"),
       [](const CHrmFile& m) {
         ASSERT_EQ(1u, m.m_samples.size());
         EXPECT_EQ(-12, m.m_samples[0].Altitude);
       }},
      {"missing columns are 0 and none", MakeHrm("SMode=11100000", "120\n"),
       [](const CHrmFile& m) {
         ASSERT_EQ(1u, m.m_samples.size());
         EXPECT_EQ(120, m.m_samples[0].HR);
         EXPECT_EQ(0, m.m_samples[0].Speed);
         // A stored 0 alone could be a real value, so the Has functions tell a missing column from
         // a measured zero.
         EXPECT_FALSE(m.m_samples[0].HasSpeed());
         EXPECT_FALSE(m.m_samples[0].HasCadence());
         EXPECT_FALSE(m.m_samples[0].HasAltitude());
       }},
      {"CR LF lines; the final line end adds no sample; an empty line is a sample",
       "[Params]\r\nSMode=10000000\r\nMonitor=12\r\n\r\n[HRData]\r\n120\t300\r\n\r\n130\t310\r\n",
       [](const CHrmFile& m) {
         EXPECT_EQ(12, m.m_nMonitor);
         ASSERT_EQ(3u, m.m_samples.size());
         // The empty line's speed is none, not a stop.
         SSAMPLE none;
         // Just the speed is marked, because the layout of this file has no other column besides
         // the heart rate.
         none.Missing = SSAMPLE::kNoSpeed;
         EXPECT_EQ(none, m.m_samples[1]);
         EXPECT_EQ(310, m.m_samples[2].Speed);
       }},
      {"no final line end", MakeHrm("SMode=00000000", "120\n130"),
       [](const CHrmFile& m) {
         ASSERT_EQ(2u, m.m_samples.size());
         EXPECT_EQ(130, m.m_samples[1].HR);
       }},
      {"Windows-1252 Name", MakeHrm("Name=J\xFCrgen", ""),
       [](const CHrmFile& m) { EXPECT_EQ("J\xC3\xBCrgen", m.m_strName); }},
      {"UTF-8 Name", MakeHrm("Name=J\xC3\xBCrgen = 1\t2", ""),
       [](const CHrmFile& m) { EXPECT_EQ("J\xC3\xBCrgen = 1\t2", m.m_strName); }},
      {"Name of 300 characters", MakeHrm("Name=" + longName, ""),
       [&](const CHrmFile& m) { EXPECT_EQ(longName, m.m_strName); }},
      {"date and time texts of the locale",
       MakeHrm("Date=20021120\nStartTime=14:07:44.0\nLength=1:13:15.0", ""),
       [](const CHrmFile& m) {
         EXPECT_EQ("20.11.2002", m.m_strDate);
         EXPECT_EQ("14:07:44", m.m_strStartTime);
         EXPECT_EQ("1:13:15.0", m.m_strLength);
         // The length is counted in tenths of a second: 1:13:15.0 is 4395 seconds. Its text keeps
         // the tenths, while the start time is shown without them.
         EXPECT_EQ(43950, m.m_nLength);
         EXPECT_EQ(2002, m.m_stStart.wYear);
         EXPECT_EQ(11, m.m_stStart.wMonth);
         EXPECT_EQ(20, m.m_stStart.wDay);
         EXPECT_EQ(0, m.m_stStart.wMilliseconds);
       }},
      {"missing keys keep their constructed values", MakeHrm("", ""),
       [](const CHrmFile& m) {
         // The VO2max starts at 45, not 0, and stays so when the file does not name it.
         EXPECT_EQ(45, m.m_nVO2max);
         EXPECT_EQ(0, m.m_nMaxHR);
         EXPECT_TRUE(m.m_laps.empty());
       }},
      {"laps, zones and trip",
       MakeHrm("SMode=00000000",
               "", "[IntTimes]\n0:06:59.2\t136\t101\t128\t151\n0\t0\t0\t141\t0\t231\n0\t0\t0\t0\t0\n"
                   "0\t2998\t0\t40\t0\t0\n0\t0\t0\t0\t0\t0\n1:13:34.3 1 2 3 4\n5 6 7 8 9 10\n"
                   "11 12 13 14 15\n16 -2950 18 19 20 0\n0 0 0 0 0 0\n\n[HRZones]\n200\n170\n\n"
                   "[Trip]\n299\n240\n4414\n253\n300\n3208\n13984\n1024\n\n"),
       [](const CHrmFile& m) {
         // A lap spans five lines, and its values are numbered through: 0 to 4 on the first line,
         // 5 to 10 on the second, 11 to 15 on the third and 16 to 21 on the fourth. The second lap
         // is written with spaces instead of tabs and with rising numbers, so a value in the wrong
         // place shows at once.
         ASSERT_EQ(2u, m.m_laps.size());
         // Lap times are in tenths of a second: 0:06:59.2 is 419.2 seconds.
         EXPECT_EQ(4192, m.m_laps[0][0]);
         EXPECT_EQ(101, m.m_laps[0][2]);
         EXPECT_EQ(231, m.m_laps[0][10]);
         EXPECT_EQ(30, m.m_laps[0][17]);  // 2998 m to tenths of a km
         EXPECT_EQ(40, m.m_laps[0][19]);  // tenths of a degree, as written
         EXPECT_EQ(44143, m.m_laps[1][0]);
         for (int k = 1; k <= 16; ++k) EXPECT_EQ(k, m.m_laps[1][k]) << k;
         EXPECT_EQ(-30, m.m_laps[1][17]);  // half away from zero
         EXPECT_EQ(18, m.m_laps[1][18]);
         EXPECT_EQ(20, m.m_laps[1][20]);
         EXPECT_EQ(0, m.m_laps[1][21]);
         EXPECT_EQ((std::vector<UINT>{200, 170}), m.m_zoneLimits);
         EXPECT_EQ(299, m.m_nTripDistance);
         EXPECT_EQ(240, m.m_nTripAscent);
         EXPECT_EQ(253, m.m_nTripAvgAltitude);
         EXPECT_EQ(300, m.m_nTripMaxAltitude);
         EXPECT_EQ(3208, m.m_nTripAvgSpeed);
         EXPECT_EQ(13984, m.m_nTripMaxSpeed);
         EXPECT_EQ(1024, m.m_nTripOdometer);
         EXPECT_TRUE(m.m_lapStats.empty());
       }},
      {"a cut trip keeps what it holds",
       MakeHrm("", "", "[Trip]\n299\n240\n\n"),
       [](const CHrmFile& m) {
         // The section ends at the empty line after two values, and the remaining fields stay 0
         // rather than failing the file.
         EXPECT_EQ(299, m.m_nTripDistance);
         EXPECT_EQ(240, m.m_nTripAscent);
         EXPECT_EQ(0, m.m_nTripAvgAltitude);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CHrmFile model;
    ASSERT_TRUE(model.ParseHrm(c.text));
    c.check(model);
  }
}

TEST_F(HrmRead, CrLfAndLfReadTheSame) {
  std::string lf = ReadBytes(SamplePath("s710-cycling-metric.hrm"));
  // A carriage return already in the sample would be doubled below and spoil the comparison.
  ASSERT_EQ(std::string::npos, lf.find('\r'));
  std::string crlf;
  for (char c : lf) {
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  CHrmFile a, b;
  ASSERT_TRUE(a.ParseHrm(lf));
  ASSERT_TRUE(b.ParseHrm(crlf));
  ExpectHrmModelsEqual(a, b);
  // Two empty models would be equal as well; the count shows that the samples were really read.
  EXPECT_EQ(294u, a.m_samples.size());
}

TEST_F(HrmRead, CutFilesAreIncompleteAndLoseTheirPartLine) {
  struct Case {
    const char* file;
    std::size_t samples;
    bool incomplete;
    int lastHR;
  };
  const Case cases[] = {
      // Whole files: every sample, as before.
      {"s410-sample.hrm", 110, false, 158},
      {"s710-cycling-metric.hrm", 294, false, 121},
      // Cut inside a line of three values after two: the part line is no
      // sample (before, a sample with a speed of 17 and no altitude).
      {"s710-cut.hrm", 100, true, 141},
      // Cut after the first digit of "80", a one-value line: the file is
      // incomplete, so its last line without a line end is no sample.
      {"s410-cut.hrm", 40, true, 80},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    CHrmFile model;
    ASSERT_TRUE(model.ParseHrm(ReadBytes(SamplePath(c.file))));
    // Must stop the test on a wrong count, as back() below needs at least one sample.
    ASSERT_EQ(c.samples, model.m_samples.size());
    EXPECT_EQ(c.incomplete, model.m_bIncomplete);
    EXPECT_EQ(c.lastHR, model.m_samples.back().HR);
  }
  // The length against the samples' time, one interval of slack; R-R by
  // the sum of its intervals, two seconds of slack.
  const std::vector<std::tuple<std::string, std::string, bool>> lengths = {
      {"SMode=00000000\nLength=0:00:45.0\nInterval=15", "1\n2\n", false},
      {"SMode=00000000\nLength=0:00:45.1\nInterval=15", "1\n2\n", true},
      {"SMode=00000000\nLength=0:00:00.0\nInterval=15", "", false},
      {"SMode=00000000\nLength=0:00:03.0\nInterval=238", "1000\n", false},
      {"SMode=00000000\nLength=0:00:03.1\nInterval=238", "1000\n", true},
  };
  // Two samples at 15 seconds cover 30, and one interval of slack makes 45: a length of 45.0 is
  // still complete, 45.1 is not. For R-R data one interval of 1000 ms and two seconds of slack
  // allow 3.0 but not 3.1.
  for (const auto& [params, data, incomplete] : lengths) {
    CHrmFile model;
    ASSERT_TRUE(model.ParseHrm(MakeHrm(params, data))) << params;
    EXPECT_EQ(incomplete, model.m_bIncomplete) << params;
  }
  // A last line that holds every value but no line end: cut inside its last
  // number when the samples end before the length ("523" read as "5"), a
  // whole line when they do not.
  const struct {
    const char* what;
    std::string params, data;
    std::vector<int> altitudes;
  } lastLines[] = {
      {"cut inside the last altitude", "SMode=00100000\nLength=0:02:00.0\nInterval=15",
       "120\t521\n121\t522\n122\t5", {521, 522}},
      {"whole, without a line end", "SMode=00100000\nLength=0:00:45.0\nInterval=15",
       "120\t521\n121\t522\n122\t523", {521, 522, 523}},
      {"whole, with its line end", "SMode=00100000\nLength=0:02:00.0\nInterval=15",
       "120\t521\n121\t522\n122\t523\r\n", {521, 522, 523}},
  };
  // Three samples at 15 seconds cover 45, or 60 with the slack. A length of two minutes means that
  // the file was cut, so a last line without a line end is dropped; with a length of 45 seconds
  // the same kind of line is kept. A line end keeps the last line even in the cut file.
  for (const auto& c : lastLines) {
    SCOPED_TRACE(c.what);
    CHrmFile model;
    ASSERT_TRUE(model.ParseHrm(MakeHrm(c.params, c.data)));
    std::vector<int> altitudes;
    for (const SSAMPLE& sample : model.m_samples) altitudes.push_back(sample.Altitude);
    EXPECT_EQ(c.altitudes, altitudes);
  }
}

TEST_F(HrmRead, RefusedFiles) {
  const std::string sample = ReadBytes(SamplePath("s710-cycling-metric.hrm"));
  // One complete lap. Its first line is 26 characters long with the line end, so substr(26) below
  // is the lap without that line, ready to follow a replaced one.
  const std::string lap = "0:06:59.2\t136\t101\t128\t151\n0\t0\t0\t141\t0\t231\n0\t0\t0\t0\t0\n"
                          "0\t2998\t0\t40\t0\t0\n0\t0\t0\t0\t0\t0\n";
  struct Case {
    const char* what;
    std::string text;
  };
  // Each text must fail as a whole. The picture is built with a length of 24, as a plain literal
  // would end at its first zero byte, before [HRData]. The text without samples is cut after 30
  // characters, just in front of that heading. Number cases go one past the limit of their type,
  // such as 2147483648 for an int and 4294967296 for the unsigned zone limits.
  const Case cases[] = {
      {"empty file", ""},
      {"a picture", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR[HRData]", 24)},
      {"no [Params] line", "[Note]\nx\n\n[HRData]\n120\n"},
      {"no [HRData] line", MakeHrm("SMode=0", "").substr(0, 30)},
      {"a lap cut by an empty line",
       MakeHrm("", "", "[IntTimes]\n" + lap.substr(0, lap.rfind("0\t2998")) + "\n")},
      {"a lap cut by the end of the file", "[Params]\nSMode=0\n\n[IntTimes]\n" + lap.substr(0, 40)},
      {"a lap without a time", MakeHrm("", "", "[IntTimes]\n136\t101\t128\t151\n" + lap.substr(26))},
      {"a lap time that does not fit",
       MakeHrm("", "", "[IntTimes]\n60000:00:00.0\t1\t2\t3\t4\n" + lap.substr(26))},
      {"a negative lap time (fuzzing)", ReadBytes(SamplePath("negative-lap-time.hrm"))},
      {"a negative lap time", MakeHrm("", "", "[IntTimes]\n-1:00:00.0\t1\t2\t3\t4\n" + lap.substr(26))},
      {"a lap ending before the lap before it",
       MakeHrm("", "", "[IntTimes]\n" + lap + "0:06:59.1\t1\t2\t3\t4\n" + lap.substr(26))},
      {"a lap value that does not fit",
       MakeHrm("", "", "[IntTimes]\n0:00:01.0\t1\t2\t3\t2147483648\n" + lap.substr(26))},
      {"Length", MakeHrm("Length=99999999:00:00.0", "")},
      {"Length of tenths", MakeHrm("Length=0:00:00.2147483648", "")},
      {"Length just past the int range", MakeHrm("Length=59652:19:24.8", "")},
      {"Monitor", MakeHrm("Monitor=2147483648", "")},
      {"MaxHR", MakeHrm("MaxHR=-2147483649", "")},
      {"Interval", MakeHrm("Interval=99999999999999999999", "")},
      {"Timer", MakeHrm("Timer1=596524:00:00.0", "")},
      {"Date beyond the year range", MakeHrm("Date=655360101", "")},
      {"StartTime", MakeHrm("StartTime=65536:00:00.0", "")},
      {"upper limit", MakeHrm("Upper2=3000000000", "")},
      {"zone limit", MakeHrm("", "", "[HRZones]\n4294967296\n\n")},
      {"negative zone limit", MakeHrm("", "", "[HRZones]\n-1\n\n")},
      {"trip value", MakeHrm("", "", "[Trip]\n2147483648\n\n")},
      {"sample value", MakeHrm("SMode=10000000", "120\t2147483648\n")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CHrmFile model;
    EXPECT_FALSE(model.ParseHrm(c.text));
  }
  // The largest length that fits is read.
  CHrmFile fits;
  // 59652:19:24.7 is 2147472000 + 11400 + 247 tenths, exactly the largest int; one tenth more is
  // refused in the table above.
  EXPECT_TRUE(fits.ParseHrm(MakeHrm("Length=59652:19:24.7", "")));
  EXPECT_EQ(2147483647, fits.m_nLength);

  // Through a file and the caller's path: ReadExerciseFile says false.
  WriteBytes(TempPath("empty.hrm"), "");
  CHrmFile model;
  // Opening an empty file succeeds; the failure belongs to the reading.
  ASSERT_TRUE(model.OpenExerciseFile(CExerciseFile::modeRead, TempPath("empty.hrm")));
  EXPECT_FALSE(model.ReadExerciseFile());
}

// A sample's columns follow the rule of every other number in the file: a
// header value of the same text reads the same, or fails the file the same.
TEST_F(HrmRead, SampleNumbersReadLikeHeaderNumbers) {
  struct Case {
    const char* text;
    // False when the number does not fit an int, which makes ParseHrm refuse the whole file in all
    // three places.
    bool fits;
    int value;
  };
  // Leading white space and one sign are accepted, and reading stops at the first character that
  // is no digit. Two signs or no digit at all give 0. The carriage return inside the fourth text
  // does not end the line; a line feed does.
  const Case cases[] = {
      {"42", true, 42},
      {"+5", true, 5},
      {"-7", true, -7},
      {" \v\f\r 42", true, 42},
      {"42abc", true, 42},
      {"123456789", true, 123456789},
      {"000000000012", true, 12},
      {"2147483647", true, 2147483647},
      {"-2147483648", true, INT_MIN},
      {"+-5", true, 0},
      {"-+5", true, 0},
      {"-", true, 0},
      {"x1", true, 0},
      {"2147483648", false, 0},
      {"-2147483649", false, 0},
      {"+99999999999", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    CHrmFile header;
    // The same text is read three times: as a header value, as a speed with a column after it, and
    // as the last thing in the file, where the number ends at the end of the text.
    ASSERT_EQ(c.fits, header.ParseHrm(MakeHrm(std::string("SMode=00000000\nMonitor=") + c.text, "1\n")));
    CHrmFile samples;
    ASSERT_EQ(c.fits, samples.ParseHrm(MakeHrm("SMode=10000000", std::string("120\t") + c.text + "\t9\n")));
    // The same column as the file's last line, with no line end after it.
    CHrmFile last;
    ASSERT_EQ(c.fits, last.ParseHrm(MakeHrm("SMode=10000000", std::string("120\t") + c.text)));
    if (!c.fits) continue;
    EXPECT_EQ(c.value, header.m_nMonitor);
    ASSERT_EQ(1u, samples.m_samples.size());
    // A speed the column cannot hold (0-65535) is read as missing.
    const int speed = c.value >= 0 && c.value <= 65535 ? c.value : 0;
    // 123456789 fits an int, so the file is read and the header keeps it, but as a speed it
    // becomes 0.
    EXPECT_EQ(speed, samples.m_samples[0].Speed);
    // A last line cut short of its columns (no number in the speed's
    // place: every case of value 0) is no sample.
    if (c.value != 0) {
      ASSERT_EQ(1u, last.m_samples.size());
      EXPECT_EQ(speed, last.m_samples[0].Speed);
    } else {
      EXPECT_TRUE(last.m_samples.empty());
    }
  }
}

// A sample's columns come from its own line only: a short line leaves the
// rest 0 rather than taking the next line's numbers, and what follows the
// layout's columns is passed over.
TEST_F(HrmRead, SampleColumnsStayWithinTheirLine) {
  struct Case {
    const char* data;
    std::vector<std::pair<int, int>> samples;  // heart rate, speed
  };
  // The speed column is on, so a line has two values. Further columns are ignored, even
  // 1234567890123, which would refuse the file if it were read as a number. A carriage return at
  // the very end of the text counts as a line end: "121" alone is dropped there, "121\r" is a
  // sample with speed 0.
  const Case cases[] = {
      {"120\n\t150\n", {{120, 0}, {150, 0}}},
      {"120 \r\n150\t7", {{120, 0}, {150, 7}}},
      {"\n\r\n120\n", {{0, 0}, {0, 0}, {120, 0}}},
      {"120\t250\t300\t400 and more\r\n121\t251", {{120, 250}, {121, 251}}},
      // The last line, without a line end and short of its columns, is a
      // file cut there: no sample.
      {"120\t250\t1234567890123\r\n121", {{120, 250}}},
      {"120\t250\t1234567890123\r\n121\r", {{120, 250}, {121, 0}}},
      {"120\t\v\f\r", {{120, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.data);
    CHrmFile model;
    ASSERT_TRUE(model.ParseHrm(MakeHrm("SMode=10000000", c.data)));
    // The index loop below relies on equal sizes, so a wrong count ends the test here.
    ASSERT_EQ(c.samples.size(), model.m_samples.size());
    for (std::size_t i = 0; i < c.samples.size(); ++i) {
      EXPECT_EQ(c.samples[i].first, model.m_samples[i].HR) << "sample " << i;
      EXPECT_EQ(c.samples[i].second, model.m_samples[i].Speed) << "sample " << i;
    }
  }
}

TEST_F(HrmRead, EveryCutOfTheSample) {
  const std::string sample = ReadBytes(SamplePath("s710-cycling-metric.hrm"));
  const std::size_t data = sample.find("[HRData]");
  ASSERT_NE(std::string::npos, data);
  // First position at which the heading [HRData] is complete, though its line end is not. Shorter
  // texts must be refused, and from here on reading must succeed.
  const std::size_t complete = data + std::string("[HRData]").size();
  for (std::size_t cut = 0; cut < complete; ++cut) {
    CHrmFile model;
    EXPECT_FALSE(model.ParseHrm(std::string_view(sample).substr(0, cut))) << "cut at " << cut;
  }
  // A file cut inside [HRData] reads the lines it holds.
  std::size_t lines = 0;
  // Goes on in steps of 97 bytes, which cut lines at varying places. A longer text may never give
  // fewer samples than a shorter one.
  for (std::size_t cut = complete; cut <= sample.size(); cut += 97) {
    CHrmFile model;
    ASSERT_TRUE(model.ParseHrm(std::string_view(sample).substr(0, cut))) << "cut at " << cut;
    EXPECT_GE(model.m_samples.size(), lines);
    lines = model.m_samples.size();
  }
  // The last cut can lie up to 96 bytes before the end, so the full 294 samples are not demanded.
  EXPECT_GT(lines, 250u);
}

// One model reads two files. Laps, zones, limits and the monitor number of the first must not show
// through, as the second has none of them.
TEST_F(HrmRead, ReadingAgainStartsAfresh) {
  CHrmFile model;
  ASSERT_TRUE(model.ParseHrm(ReadBytes(SamplePath("s710-cycling-metric.hrm"))));
  ASSERT_TRUE(model.ParseHrm(MakeHrm("SMode=00000000", "100\n")));
  EXPECT_EQ(0, model.m_nMonitor);
  EXPECT_TRUE(model.m_laps.empty());
  EXPECT_TRUE(model.m_zoneLimits.empty());
  EXPECT_EQ(1u, model.m_samples.size());
  EXPECT_EQ(0, model.m_limits[0].Upper);
}

TEST_F(HrmRead, DamagedTextNeverReadsOutsideItsBuffer) {
  // Each byte of the sample in turn replaced by characters the reader gives
  // a meaning; the result may be true or false, and the sanitizers watch the
  // reads. A model read from damaged text is still written without fault.
  const std::string sample = ReadBytes(SamplePath("s710-cycling-metric.hrm"));
  const char replacements[] = {'\n', '[', '9', ':', '-', '\t', '\0', '\xFF'};
  std::size_t accepted = 0;
  // Takes every ninth position and tries eight characters at each, which covers the whole sample
  // in bounded time.
  for (std::size_t pos = 0; pos < sample.size(); pos += 9) {
    for (char c : replacements) {
      std::string damaged = sample;
      damaged[pos] = c;
      CHrmFile model;
      if (model.ParseHrm(damaged)) {
        ++accepted;
        // Writing is tried at one position in five, since pos is a multiple of 9 and has to be one
        // of 45.
        if (pos % 45 == 0) {
          EXPECT_FALSE(model.FormatHrm().empty());
        }
      }
    }
  }
  // Without this the test would pass even if the reader refused each damaged text and the writing
  // were never tried.
  EXPECT_GT(accepted, 0u);
}

TEST_F(HrmRead, AFileThatDoesNotReadSaysWhy) {
  // Valid header lines without the closing empty line, so that each case can add the key that
  // spoils the file. Date=20141345 has month 13 and day 45, and 24:00:00.0 is one step past the
  // last time of day.
  const std::string head = "[Params]\r\nVersion=106\r\nMonitor=12\r\nSMode=00000000\r\n";
  const struct {
    const char* name;
    std::string text;
    bool raw;
    std::string reason;
  } cases[] = {
      {"empty", "", false, "The file is empty."},
      {"blank", " \r\n\r\n", false, "The file is empty."},
      {"another kind", "<?xml version=\"1.0\"?><gpx/>", false,
       "The file is not a heart-rate file (.hrm): it has no [Params] section."},
      {"cut before its samples", head + "Length=0:01:00.0\r\n", false,
       "The file is cut short: it ends before its samples ([HRData])."},
      {"a number too large", head + "Length=0:01:00.0\r\nInterval=99999999999\r\n\r\n[HRData]\r\n",
       false, "The file holds a value that cannot be read or does not fit."},
      {"no day of the calendar", head + "Date=20141345\r\n" + "Length=0:01:00.0\r\n\r\n[HRData]\r\n",
       false, "The file's start date (Date=20141345) is not a day of the calendar."},
      {"no time of day",
       head + "Date=20141112\r\nStartTime=24:00:00.0\r\nLength=0:01:00.0\r\n\r\n[HRData]\r\n",
       false, "The file's start time (StartTime=24:00:00.0) is not a time of day."},
      {"raw and empty", "", true, "The file is empty."},
      {"raw and short", "abc", true,
       "The file is not a raw monitor file (.hrb), or it is cut short or damaged."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The raw flag picks the file extension here and is also handed to DescribeReadFailure below.
    const std::string path = TempPath(c.raw ? "bad.hrb" : "bad.hrm");
    WriteBytes(path, c.text);
    CHrmFile file;
    ASSERT_TRUE(file.OpenExerciseFile(CExerciseFile::modeRead, path));
    EXPECT_FALSE(file.ReadExerciseFile());
    file.Close();
    // The reason is worked out from the path alone, by a static function that knows nothing of the
    // model that failed.
    EXPECT_EQ(c.reason, CHrmFile::DescribeReadFailure(path, c.raw));
  }
  // No file of this name was written, so the reason is that it cannot be read, not that it is
  // empty.
  EXPECT_EQ("The file cannot be read.", CHrmFile::DescribeReadFailure(TempPath("none.hrm"), false));
}

// A sample value past what its column can hold is read as missing (0, marked
// as none) and
// counted, never wrapped into another value (999 bpm is not 231, 900 rpm
// not 132); a line of text instead of numbers is a sample without values.
// Heart rates follow the workout editor's range, as the TCX import's do.
TEST_F(HrmRead, SampleValuesPastTheirRangeAreMissingAndCounted) {
  struct Case {
    const char* what;
    std::string params, data;
    SSAMPLE expected;  // the first sample
    // How many values were left out in the whole text: heart rates, values of other columns, and
    // lines with text in place of numbers.
    int heartRates, values, textLines;
    std::uint8_t missing = 0;  // the columns the first sample has no value in
  };
  constexpr std::uint8_t kSpeed = SSAMPLE::kNoSpeed, kCadence = SSAMPLE::kNoCadence,
                         kAltitude = SSAMPLE::kNoAltitude, kPower = SSAMPLE::kNoPower;
  // Switches on speed, cadence, altitude and power, so a line holds five values with the heart
  // rate in front.
  const std::string all = "SMode=11110000";
  // Ranges are 30 to 240 for the heart rate, 0 to 65535 for speed and power, 0 to 255 for the
  // cadence and -32768 to 32767 for the altitude. A heart rate left out becomes 0 without a mark
  // in Missing; the other columns are marked. Letters count as one text line, however many columns
  // they spoil, and a line that is merely short counts nowhere. An R-R interval of 200 ms gives
  // 60000 / 200 = 300 bpm and is counted as a heart rate.
  const Case cases[] = {
      {"values in range", all, "140\t250\t90\t-12\t300\n", MakeHrmSample(140, 250, 90, -12, 300), 0, 0, 0},
      {"the ranges' ends", all, "240\t65535\t255\t32767\t65535\n",
       MakeHrmSample(240, 65535, 255, 32767, 65535), 0, 0, 0},
      {"the ranges' other ends", all, "30\t0\t0\t-32768\t0\n", MakeHrmSample(30, 0, 0, -32768, 0), 0, 0, 0},
      {"heart rate 999", all, "999\t250\t90\t100\t300\n", MakeHrmSample(0, 250, 90, 100, 300), 1, 0, 0},
      {"heart rates 241 and 29", all, "241\t250\t90\t100\t300\n29\t1\t1\t1\t1\n",
       MakeHrmSample(0, 250, 90, 100, 300), 2, 0, 0},
      {"cadence 900", all, "140\t250\t900\t100\t300\n", MakeHrmSample(140, 250, 0, 100, 300), 0, 1, 0, kCadence},
      {"a negative speed and power", all, "140\t-5\t90\t100\t-1\n", MakeHrmSample(140, 0, 90, 100, 0), 0, 2,
       0, kSpeed | kPower},
      {"altitude and speed past 16 bits", all, "140\t65536\t90\t32768\t300\n",
       MakeHrmSample(140, 0, 90, 0, 300), 0, 2, 0, kSpeed | kAltitude},
      {"a line of letters", all, "abc def\n140\t250\t90\t100\t300\n", MakeHrmSample(0, 0, 0, 0, 0), 0, 0, 1,
       kSpeed | kCadence | kAltitude | kPower},
      {"letters after a heart rate", all, "140\tabc\n", MakeHrmSample(140, 0, 0, 0, 0), 0, 0, 1,
       kSpeed | kCadence | kAltitude | kPower},
      {"a short line is no text", all, "140\n", MakeHrmSample(140, 0, 0, 0, 0), 0, 0, 0,
       kSpeed | kCadence | kAltitude | kPower},
      {"a line of letters after the speed", all, "140\t250\tn/a\n", MakeHrmSample(140, 250, 0, 0, 0), 0, 0, 1,
       kCadence | kAltitude | kPower},
      {"an R-R interval of 200 ms is 300 bpm", "SMode=00000000\nInterval=238", "200\n",
       MakeHrmSample(0, 0, 0, 0, 0), 1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CHrmFile model;
    ASSERT_TRUE(model.ParseHrm(MakeHrm(c.params, c.data)));
    ASSERT_FALSE(model.m_samples.empty());
    SSAMPLE first = model.m_samples[0];
    // The expected samples carry no R-R interval, so it is taken out of the comparison.
    first.RR = 0;
    SSAMPLE expected = c.expected;
    expected.Missing = c.missing;
    EXPECT_EQ(expected, first);
    EXPECT_EQ(c.heartRates, model.m_nLeftOutHeartRates);
    EXPECT_EQ(c.values, model.m_nLeftOutValues);
    EXPECT_EQ(c.textLines, model.m_nTextSampleLines);
  }
  // The import says what was read as missing, in the TCX import's words.
  CHrmFile model;
  // Two heart rates (999 and 998), one cadence (900) and one line of letters, so the report needs
  // both its plural and its singular wording.
  ASSERT_TRUE(model.ParseHrm(MakeHrm(all, "999\t250\t900\t100\t300\nabc\n998\t1\t1\t1\t1\n")));
  EXPECT_EQ(3u, model.m_samples.size());
  EXPECT_EQ(
      "2 heart rates of the file lie outside 30 to 240 bpm: they were read as missing and count "
      "in no average.\n"
      "1 sample value of the file lies outside what its column can hold: it was read as "
      "missing.\n"
      "1 sample line of the file holds text instead of numbers: its values were read as missing.",
      model.DescribeLeftOutValues());
  // The same model reads a clean text, so the counters must start again from 0 and the report be
  // empty.
  ASSERT_TRUE(model.ParseHrm(MakeHrm(all, "140\t250\t90\t100\t300\n")));
  EXPECT_EQ("", model.DescribeLeftOutValues());
}

// Blank lines after the last sample are the file's end, no samples: the
// viewer's CSV export then has one row per sample.
TEST_F(HrmRead, BlankLinesAfterTheSamplesAreNoSamples) {
  // Lines holding just a space and a tab count as blank too. A blank line between two samples
  // stays a sample, as dropping it would move the later ones forward in time.
  const struct {
    const char* what;
    std::string data;
    std::size_t samples;
  } cases[] = {
      {"a blank last line", "120\t250\r\n121\t251\r\n\r\n", 2},
      {"several blank last lines", "120\t250\n121\t251\n\n \t\n\r\n", 2},
      {"a blank line between samples is one", "120\t250\r\n\r\n121\t251\r\n", 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CHrmFile model;
    ASSERT_TRUE(model.ParseHrm(MakeHrm("SMode=10000000", c.data)));
    EXPECT_EQ(c.samples, model.m_samples.size());
    const std::string csv = model.FormatCsv();
    // The CSV has one heading line, so its line feeds are one more than the samples.
    EXPECT_EQ(c.samples + 1, static_cast<std::size_t>(std::count(csv.begin(), csv.end(), '\n')))
        << csv;
    // The searched text is five characters long and the search starts five before the end, so it
    // can match only as the ending: the last row must not be one of zeros.
    EXPECT_EQ(std::string::npos, csv.find("0,0\r\n", csv.size() - 5)) << csv;
  }
}

// A length whose minutes or seconds pass 59 is no time: the file is refused
// and the reason names the length, not samples ending before it.
TEST_F(HrmRead, ALengthThatIsNotATimeIsRefusedAndNamed) {
  // Minutes or seconds of 60 and more, and a second digit after the point, make the text no time.
  for (const char* length : {"99:99:99.9", "0:60:00.0", "0:00:60.0", "1:00:00.10"}) {
    SCOPED_TRACE(length);
    const std::string path = TempPath("length.hrm");
    // The two samples cover two seconds, far less than the lengths given, so the reason could also
    // be that the samples end too early; the length has to be named instead.
    WriteBytes(path, MakeHrm(std::string("SMode=00000000\nInterval=1\nLength=") + length,
                             "120\n121\n"));
    CHrmFile file;
    ASSERT_TRUE(file.OpenExerciseFile(CExerciseFile::modeRead, path));
    EXPECT_FALSE(file.ReadExerciseFile());
    file.Close();
    EXPECT_EQ(std::string("The file's length (Length=") + length + ") is not a time.",
              CHrmFile::DescribeReadFailure(path, false));
  }
  CHrmFile file;
  // The largest minutes, seconds and tenths still pass: 59:59.9 is 35999 tenths.
  ASSERT_TRUE(file.ParseHrm(MakeHrm("SMode=00000000\nInterval=1\nLength=0:59:59.9", "")));
  EXPECT_EQ(35999, file.m_nLength);
}
