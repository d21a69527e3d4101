/*
 * Checks the text CHrmFile writes for an exercise, both as FormatHrm returns it and as WriteHrm
 * puts it in a file. Most tests start from one filled model, change some fields, format it, cut
 * the text into lines or a named section and compare these with a literal or with what snprintf
 * gives for the same numbers. Two tests choose the sample writer through a static flag and an
 * environment variable, which the whole process shares, so each resets its switch on leaving. The
 * last test covers the order of opening and writing, and the state after a failed write.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <iterator>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "devices/HrmFile.h"
#include "tests/devices/HrmTestSupport.h"

namespace {

// The lines of a written text (split at CR LF).
std::vector<std::string> Lines(const std::string& text) {
  // The CR LF after the last line adds no empty line: pos then equals the text's size and the loop
  // ends. Empty lines in between are kept, which Section needs to find where a section stops. A
  // bare LF does not split and stays inside its line.
  std::vector<std::string> lines;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find("\r\n", pos);
    // A last line without CR LF still counts. pos then goes two past the size, which also ends the
    // loop.
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(pos, end - pos));
    pos = end + 2;
  }
  return lines;
}

// The lines of a section, after its name and up to the next empty line.
std::vector<std::string> Section(const std::string& text, const std::string& name) {
  const std::vector<std::string> lines = Lines(text);
  std::vector<std::string> out;
  // The three tests in the loop run in this order so that neither the name nor the closing empty
  // line gets into the result. A section that is absent and one that is empty both give an empty
  // vector; use HasLine on the name to tell them apart.
  bool in = false;
  for (const std::string& line : lines) {
    if (in && line.empty()) break;
    if (in) out.push_back(line);
    if (line == name) in = true;
  }
  return out;
}

// Compares whole lines, so "[Trip]" inside a longer line does not count as a match.
bool HasLine(const std::string& text, const std::string& line) {
  for (const std::string& l : Lines(text))
    if (l == line) return true;
  return false;
}

// Speed and power, length 1:23:45.6, timer 1 of 3725 s, monitor 12, two laps.
void FillGoldenModel(CHrmFile& m) {
  m.m_strVersion = "106";
  m.m_nMonitor = 12;
  m.m_bHR = 1;
  m.m_bSpeed = 1;
  m.m_bPower = 1;
  m.m_stStart.wYear = 2010;
  m.m_stStart.wMonth = 3;
  m.m_stStart.wDay = 4;
  m.m_stStart.wHour = 9;
  m.m_stStart.wMinute = 5;
  m.m_stStart.wSecond = 7;
  // Tenths of a second: 50256 is 5025.6 s, or 1:23:45.6. The timers below are in whole seconds, so
  // 3725 is 1:02:05.
  m.m_nLength = 50256;
  m.m_nInterval = 5;
  m.m_nTimer[0] = 3725;
  // The lower limit comes first, then the upper one, then three numbers whose sum opens the
  // range's row in [Summary-123]: 100 + 200 + 300 = 600. The other two ranges have no such numbers
  // and get rows of zeros.
  m.m_limits[0] = {120, 150, {100, 200, 300}};
  m.m_limits[1] = {130, 160, {}};
  m.m_limits[2] = {140, 170, {}};
  m.m_nMaxHR = 190;
  m.m_nRestHR = 50;
  m.m_nWeight = 70;
  m.m_strName = "Evening ride";
  m.m_nCalories = 600;
  m.m_nTripDistance = 380;
  m.m_nTripAscent = 12;
  m.m_nTripAvgSpeed = 255;
  m.m_nTripMaxSpeed = 400;
  m.m_nTripOdometer = 1234;
  // Entry 0 is the lap's end in tenths of a second, 30000 being 0:50:00.0. Entries 1 to 20 fill
  // the lap's first four rows in order: 1-4 after the time, 5-10, 11-15 and 16-20. Entries not set
  // here are expected as 0.
  SLAP lap1;
  lap1[0] = 30000;
  lap1[1] = 140;
  lap1[2] = 110;
  lap1[3] = 135;
  lap1[4] = 160;
  lap1[8] = 250;
  lap1[14] = 12;
  lap1[17] = 208;
  lap1[18] = 180;
  lap1[19] = 215;
  lap1[21] = 99;  // decoder extras are never written
  SLAP lap2;
  lap2[0] = 50256;
  lap2[1] = 150;
  lap2[3] = 145;
  lap2[4] = 170;
  lap2[8] = 260;
  lap2[18] = 190;
  m.m_laps = {lap1, lap2};
  m.m_zoneLimits = {190, 170, 150, 130, 110};
  // The arguments are heart rate, speed, cadence, altitude, power, balance and pedalling index.
  // The last two share one column, index * 256 + balance: 3 * 256 + 50 = 818, and 255 with 255
  // gives 65535, the column's largest number.
  m.m_samples = {MakeHrmSample(120, 250, 0, 0, 180, 50, 3), MakeHrmSample(125, 0, 0, 0, 0, 0, 0),
                 MakeHrmSample(0, 260, 0, 0, 200, 255, 255)};
}

// Some numbers are derived and change with the model. [Summary-TH] starts with 10, two steps of 5
// s between three samples, and the 2 ending both summaries is the last sample's index. The third
// [Trip] line is the length in whole seconds, 50256 / 10 = 5025. Lap entry 17 is written times
// 100, so 208 becomes 20800. The five zone limits are filled up with zeros to eleven. VO2max=45 is
// the model's own default, since FillGoldenModel does not set it.
const char kGolden[] =
    "[Params]\r\n"
    "Version=106\r\n"
    "Monitor=12\r\n"
    "SMode=10011110\r\n"
    "Date=20100304\r\n"
    "StartTime=9:05:07.0\r\n"
    "Length=1:23:45.6\r\n"
    "Interval=5\r\n"
    "Upper1=150\r\n"
    "Lower1=120\r\n"
    "Upper2=160\r\n"
    "Lower2=130\r\n"
    "Upper3=170\r\n"
    "Lower3=140\r\n"
    "Timer1=1:02:05.0\r\n"
    "Timer2=0:00:00.0\r\n"
    "Timer3=0:00:00.0\r\n"
    "ActiveLimit=0\r\n"
    "MaxHR=190\r\n"
    "RestHR=50\r\n"
    "StartDelay=0\r\n"
    "VO2max=45\r\n"
    "Weight=70\r\n"
    "Name=Evening ride\r\n"
    "Calories=600\r\n"
    "\r\n"
    "[Note]\r\n"
    "\r\n"
    "[IntTimes]\r\n"
    "0:50:00.0\t140\t110\t135\t160\r\n"
    "0\t0\t0\t250\t0\t0\r\n"
    "0\t0\t0\t12\t0\r\n"
    "0\t20800\t180\t215\t0\t0\r\n"
    "0\t0\t0\t0\t0\t0\r\n"
    "1:23:45.6\t150\t0\t145\t170\r\n"
    "0\t0\t0\t260\t0\t0\r\n"
    "0\t0\t0\t0\t0\r\n"
    "0\t0\t190\t0\t0\t0\r\n"
    "0\t0\t0\t0\t0\t0\r\n"
    "\r\n"
    "[IntNotes]\r\n"
    "\r\n"
    "[ExtraData]\r\n"
    "\r\n"
    "[Summary-123]\r\n"
    "600\t0\t100\t200\t300\t0\r\n"
    "190\t150\t120\t50\r\n"
    "0\t0\t0\t0\t0\t0\r\n"
    "190\t160\t130\t50\r\n"
    "0\t0\t0\t0\t0\t0\r\n"
    "190\t170\t140\t50\r\n"
    "0\t2\r\n"
    "\r\n"
    "[Summary-TH]\r\n"
    "10\t0\t10\t0\t0\t0\r\n"
    "190\t0\t0\t50\r\n"
    "0\t2\r\n"
    "\r\n"
    "[HRZones]\r\n"
    "190\r\n"
    "170\r\n"
    "150\r\n"
    "130\r\n"
    "110\r\n"
    "0\r\n"
    "0\r\n"
    "0\r\n"
    "0\r\n"
    "0\r\n"
    "0\r\n"
    "\r\n"
    "[SwapTimes]\r\n"
    "\r\n"
    "[Trip]\r\n"
    "380\r\n"
    "12\r\n"
    "5025\r\n"
    "0\r\n"
    "0\r\n"
    "255\r\n"
    "400\r\n"
    "1234\r\n"
    "\r\n"
    "[HRData]\r\n"
    "120\t250\t180\t818\r\n"
    "125\t0\t0\t0\r\n"
    "0\t260\t200\t65535\r\n";

}  // namespace

using HrmWrite = HrmTest;

// The file and the in-memory text are each compared with the literal, so a mistake common to both
// still shows.
TEST_F(HrmWrite, GoldenText) {
  CHrmFile model;
  FillGoldenModel(model);
  const std::string written = WriteHrmFile(TempPath("golden.hrm"), model);
  EXPECT_EQ(std::string(kGolden), written);
  // The in-memory form is the same text.
  EXPECT_EQ(std::string(kGolden), model.FormatHrm());
}

// Every value a column can hold is written as printf writes it, and a long
// file (written in one piece) holds the same bytes as the text in memory.
TEST_F(HrmWrite, SampleColumnsOverTheirWholeRange) {
  CHrmFile model;
  FillGoldenModel(model);
  // With these two on, every sample channel is present and a line has six columns.
  model.m_bCadence = model.m_bAltitude = 1;
  model.m_samples.clear();
  // 65536 steps take speed, power and altitude once through all 16-bit values, altitude from
  // -32768 to 32767. Balance i % 256 and index i / 256 join to i again, so the last column must be
  // i itself: 818 is split into 50 and 3 and comes back as 818.
  for (int i = 0; i < 65536; ++i) {
    model.m_samples.push_back(
        MakeHrmSample(i % 256, i, (i * 7) % 256, i - 32768, 65535 - i, i % 256, i / 256));
  }
  const std::string text = model.FormatHrm();
  const std::vector<std::string> lines = Section(text, "[HRData]");
  // Must be an ASSERT: the loop below indexes lines by sample number and would read past the end
  // if some were missing.
  ASSERT_EQ(model.m_samples.size(), lines.size());
  char expected[64];
  for (int i = 0; i < 65536; ++i) {
    std::snprintf(expected, sizeof expected, "%d\t%d\t%d\t%d\t%d\t%d", i % 256, i, (i * 7) % 256,
                  i - 32768, 65535 - i, i);
    ASSERT_EQ(expected, lines[static_cast<std::size_t>(i)]) << "sample " << i;
  }
  EXPECT_EQ(text, WriteHrmFile(TempPath("long.hrm"), model));
}

// The laps' rows hold what printf gives for their numbers, the int limits and
// negative times included.
TEST_F(HrmWrite, LapRowsOverTheNumbersRange) {
  // values and ends are read with the same index and must stay equally long. Entry 3 of ends is 99
  // hours and 59.9 s, written 99:00:59.9.
  const int values[] = {1, -1, 9, -9, 10, 99, -100, 123456, INT_MAX, INT_MIN};
  const int ends[] = {0, 9, 600, 36000 * 99 + 599, -1, -601, 5, INT_MAX, INT_MIN, 35999};
  CHrmFile model;
  FillGoldenModel(model);
  model.m_laps.clear();
  model.m_lapStats.clear();
  for (std::size_t i = 0; i < std::size(values); ++i) {
    SLAP lap;
    // Every entry of a lap gets the same number, so this test checks how numbers are written, not
    // which column they land in. The golden text, with its different numbers, checks the columns.
    for (int e = 1; e <= 20; ++e) lap[e] = values[i];
    lap[SLAP::kEndTime] = ends[i];
    model.m_laps.push_back(lap);
  }
  const std::vector<std::string> lines = Section(model.FormatHrm(), "[IntTimes]");
  ASSERT_EQ(5 * std::size(values), lines.size());
  char expected[256];
  for (std::size_t i = 0; i < std::size(values); ++i) {
    SCOPED_TRACE(i);
    // long long keeps v * 100 from overflowing: INT_MAX gives 214748364700, which the writer has
    // to produce too. Division truncates toward zero and each part keeps its own sign, so an end
    // of -601 is expected as 0:-1:00.-1.
    const long long v = values[i], t = ends[i];
    std::snprintf(expected, sizeof expected, "%lld:%02lld:%02lld.%lld\t%lld\t%lld\t%lld\t%lld",
                  t / 36000, t / 600 % 60, t / 10 % 60, t % 10, v, v, v, v);
    EXPECT_EQ(expected, lines[5 * i]);
    std::snprintf(expected, sizeof expected, "%lld\t%lld\t%lld\t%lld\t%lld\t%lld", v, v, v, v, v, v);
    EXPECT_EQ(expected, lines[5 * i + 1]);
    std::snprintf(expected, sizeof expected, "%lld\t%lld\t%lld\t%lld\t%lld", v, v, v, v, v);
    EXPECT_EQ(expected, lines[5 * i + 2]);
    // The sixth column is a constant 0, as is the whole fifth row, even though entries 1 to 20 are
    // all non-zero here.
    std::snprintf(expected, sizeof expected, "%lld\t%lld\t%lld\t%lld\t%lld\t0", v, v * 100, v, v, v);
    EXPECT_EQ(expected, lines[5 * i + 3]);
    EXPECT_EQ("0\t0\t0\t0\t0\t0", lines[5 * i + 4]);
  }
}

// The lines before the laps and the summaries after them hold what printf
// gives for their numbers, from the int limits to negative times.
TEST_F(HrmWrite, HeaderLinesOverTheNumbersRange) {
  const int values[] = {0, 7, -7, 10, -61, 123456, INT_MAX, INT_MIN};
  // Dates and times are 16-bit, so they have their own edge values, reused in turn as i goes past
  // four. The fields are not checked as a calendar date: 65535 is written in full for the year,
  // month and day.
  const WORD words[] = {0, 9, 10, 65535};
  const UINT zones[] = {0, 9, 4294967295u};
  for (std::size_t i = 0; i < std::size(values); ++i) {
    SCOPED_TRACE(i);
    const int v = values[i];
    const WORD w = words[i % std::size(words)];
    CHrmFile m;
    FillGoldenModel(m);
    // The monitor stays fixed because it decides whether [Trip] is written at all, and that
    // section is checked below.
    m.m_nMonitor = 12;
    m.m_stStart = SYSTEMTIME{w, w, 0, w, w, w, w, 0};
    m.m_nLength = m.m_nInterval = m.m_nMaxHR = m.m_nRestHR = m.m_nVO2max = m.m_nWeight = v;
    m.m_nCalories = v;
    m.m_nTimer[0] = m.m_nTimer[1] = m.m_nTimer[2] = v;
    for (SHRLIMIT& limit : m.m_limits) limit = {v, v, {v, v, v}};
    m.m_zoneLimits.assign(std::begin(zones), std::end(zones));
    m.m_nTripDistance = m.m_nTripAscent = m.m_nTripAvgAltitude = m.m_nTripMaxAltitude = v;
    m.m_nTripAvgSpeed = m.m_nTripMaxSpeed = m.m_nTripOdometer = v;
    const std::string text = m.FormatHrm();

    const long long n = v, t = v;
    // The golden model's three samples make this 2. The sums are taken in 64 bits because they
    // leave the int range: for INT_MAX, 3 * n is 6442450941 and n * last is 4294967294.
    const long long last = static_cast<long long>(m.m_samples.size()) - 1;
    // Formats one expected line. The WORD arguments are promoted to int when passed on to
    // snprintf, which is why %d fits them.
    auto format = [](const char* f, auto... args) {
      char line[256];
      std::snprintf(line, sizeof line, f, args...);
      return std::string(line);
    };
    std::vector<std::string> params = {
        "Version=106", format("Monitor=%d", 12), "SMode=10011110",
        format("Date=%04d%02d%02d", w, w, w), format("StartTime=%d:%02d:%02d.0", w, w, w),
        format("Length=%lld:%02lld:%02lld.%lld", t / 36000, t / 600 % 60, t / 10 % 60, t % 10),
        format("Interval=%d", v)};
    // The upper limit precedes the lower one in the text, the reverse of their order in the model.
    for (int k = 1; k <= 3; ++k) {
      params.push_back(format("Upper%d=%d", k, v));
      params.push_back(format("Lower%d=%d", k, v));
    }
    // Timers count seconds, so they divide by 3600 and 60 and always end in .0, while Length above
    // counts tenths. For -61 a timer reads 0:-1:-1.0 and the length 0:00:-6.-1.
    for (int k = 1; k <= 3; ++k)
      params.push_back(format("Timer%d=%lld:%02lld:%02lld.0", k, n / 3600, n / 60 % 60, n % 60));
    for (const std::string& line :
         {std::string("ActiveLimit=0"), format("MaxHR=%d", v), format("RestHR=%d", v),
          std::string("StartDelay=0"), format("VO2max=%d", v), format("Weight=%d", v),
          std::string("Name=Evening ride"), format("Calories=%d", v)})
      params.push_back(line);
    EXPECT_EQ(params, Section(text, "[Params]"));

    std::vector<std::string> summary;
    for (int k = 0; k < 3; ++k) {
      summary.push_back(format("%lld\t0\t%d\t%d\t%d\t0", 3 * n, v, v, v));
      summary.push_back(format("%d\t%d\t%d\t%d", v, v, v, v));
    }
    summary.push_back(format("0\t%lld", last));
    EXPECT_EQ(summary, Section(text, "[Summary-123]"));
    // The first number is the interval times the last sample's index. None of the values is 238,
    // the interval of the R-R case in WriterCases, where the length is used instead.
    const std::vector<std::string> th = {format("%lld\t0\t%lld\t0\t0\t0", n * last, n * last),
                                         format("%d\t0\t0\t%d", v, v), format("0\t%lld", last)};
    EXPECT_EQ(th, Section(text, "[Summary-TH]"));
    // Zone limits are unsigned: the largest must appear as 4294967295 and not as -1.
    std::vector<std::string> hrZones = {"0", "9", "4294967295"};
    hrZones.resize(11, "0");
    EXPECT_EQ(hrZones, Section(text, "[HRZones]"));
    // The third line comes from the length in tenths, hence v / 10; -61 gives -6.
    const std::vector<std::string> trip = {format("%d", v), format("%d", v), format("%d", v / 10),
                                           format("%d", v), format("%d", v), format("%d", v),
                                           format("%d", v), format("%d", v)};
    EXPECT_EQ(trip, Section(text, "[Trip]"));
  }
}

// Every choice of columns writes, for values at the edges of each column and
// of the writer's table of digits, what printf gives.
TEST_F(HrmWrite, SampleColumnsInEveryLayout) {
  // The edges lie where a number goes from four digits to five. In the joined column, index 39
  // with balance 15 is 39 * 256 + 15 = 9999, and balance 16 makes it 10000. Speed, altitude and
  // power cross the same edge, altitude on both sides of zero.
  const SSAMPLE samples[] = {MakeHrmSample(0, 0, 0, 0, 0, 0, 0),
                             MakeHrmSample(9, 9, 9, -9, 9, 9, 0),
                             MakeHrmSample(10, 10, 10, -10, 10, 15, 39),
                             MakeHrmSample(255, 9999, 255, 9999, 9999, 255, 38),
                             MakeHrmSample(99, 10000, 100, -9999, 10000, 16, 39),
                             MakeHrmSample(100, 65535, 1, 10000, 65535, 255, 255),
                             MakeHrmSample(1, 12345, 2, -10000, 4, 5, 6),
                             MakeHrmSample(2, 3, 4, -32768, 5, 6, 7),
                             MakeHrmSample(3, 4, 5, 32767, 6, 7, 8)};
  // Five flags, one bit each, give 32 layouts. Bit 4, power, brings two columns.
  for (int mask = 0; mask < 32; ++mask) {
    SCOPED_TRACE(mask);
    CHrmFile m;
    FillGoldenModel(m);
    m.m_bHR = mask & 1;
    m.m_bSpeed = (mask >> 1) & 1;
    m.m_bCadence = (mask >> 2) & 1;
    m.m_bAltitude = (mask >> 3) & 1;
    m.m_bPower = (mask >> 4) & 1;
    m.m_samples.assign(std::begin(samples), std::end(samples));
    std::vector<std::string> expected;
    for (const SSAMPLE& s : samples) {
      std::string line;
      auto column = [&](int value) {
        // A tab goes before every column but the first one present, whichever that is. No number
        // is written as an empty text, so an empty line means that nothing came before.
        if (!line.empty()) line += '\t';
        line += std::to_string(value);
      };
      if (m.m_bHR) column(s.HR);
      if (m.m_bSpeed) column(s.Speed);
      if (m.m_bCadence) column(s.Cadence);
      if (m.m_bAltitude) column(s.Altitude);
      if (m.m_bPower) {
        column(s.Power);
        column(s.PedallingIndex * 256 + s.Balance);
      }
      expected.push_back(line);
    }
    // The sample lines are taken from the end of the text, [HRData] being the last section.
    // Section would not do: with mask 0 each sample is an empty line, and it would stop at the
    // first. The size check keeps the iterator arithmetic in range.
    const std::vector<std::string> lines = Lines(m.FormatHrm());
    ASSERT_GE(lines.size(), expected.size());
    EXPECT_EQ(expected, std::vector<std::string>(lines.end() - static_cast<std::ptrdiff_t>(expected.size()),
                                                 lines.end()));
  }
}

// Sample lines written four at a time with the processor's vector
// instructions (where it has them) are those of the portable writer: for
// every choice of columns, every number of each column's range up to and
// past the edge of the fast paths, lines those paths leave to the general
// one (alone, in runs, at the end) and every count of lines left over.
TEST_F(HrmWrite, VectorAndPortableSampleWritersAgree) {
  if (!CHrmFile::HasVectorSampleWriter()) {
    GTEST_SKIP() << "this processor has no AVX-512 VBMI2 (or ZOLM_HRM_PORTABLE_WRITER is set): "
                    "only the portable sample writer ran";
  }
  // The flag is static and outlives this test, and same() turns it off for a while. The destructor
  // sets it back on every way out, including the early return of a failed ASSERT.
  struct SRestore {
    ~SRestore() { CHrmFile::s_bVectorSampleWriter = true; }
  } restore;
  std::vector<SSAMPLE> samples;
  for (int i = 0; i < 20000; ++i) {
    // The steps 97, 89 and 101 are primes, so out-of-range speeds, altitudes and powers mostly
    // fall on different lines and at changing places within a group of four. Other lines stay
    // within four digits: up to 9999, and from -9999 to 9999 for altitude.
    const int speed = i % 97 == 0 ? 10000 + i : i % 10000;
    const int altitude = i % 89 == 0 ? (i % 2 != 0 ? -1 : 1) * (10000 + i % 22768) : i % 19999 - 9999;
    const int power = i % 101 == 0 ? 65535 : (i * 3) % 10000;
    samples.push_back(MakeHrmSample(i % 256, speed, (i * 7) % 256, altitude, power, i % 256, (i / 256) % 40));
  }
  // A run of lines out of range, then the last lines in range.
  for (int i = 0; i < 9; ++i) samples.push_back(MakeHrmSample(1, 65535, 2, -32768, 3, 255, 255));
  // These are the largest values that still have four digits, 39 * 256 + 15 = 9999 among them. The
  // short runs below are taken from the end of the list, so they depend on these three coming
  // last.
  for (int i = 0; i < 3; ++i) samples.push_back(MakeHrmSample(255, 9999, 255, -9999, 9999, 15, 39));
  // Equal texts, or the first line where they differ (a whole text would
  // make a failure unreadable).
  auto same = [](CHrmFile& m) -> testing::AssertionResult {
    // Both texts come from the same model, with only the flag changed between the calls. It has to
    // end up true again, as the next call of same() and later tests expect it.
    CHrmFile::s_bVectorSampleWriter = false;
    const std::string portableText = m.FormatHrm();
    CHrmFile::s_bVectorSampleWriter = true;
    const std::string vectorText = m.FormatHrm();
    if (portableText == vectorText) return testing::AssertionSuccess();
    const std::vector<std::string> portable = Lines(portableText), vector = Lines(vectorText);
    // Runs to the end of the longer text, so a missing or extra line is reported as "(none)" on
    // the other side.
    for (std::size_t i = 0; i < portable.size() || i < vector.size(); ++i) {
      const std::string a = i < portable.size() ? portable[i] : "(none)";
      const std::string b = i < vector.size() ? vector[i] : "(none)";
      if (a != b) return testing::AssertionFailure() << "line " << i << ": \"" << a << "\" and \"" << b << "\"";
    }
    return testing::AssertionSuccess();
  };
  for (int mask = 0; mask < 32; ++mask) {
    SCOPED_TRACE(mask);
    CHrmFile m;
    FillGoldenModel(m);
    m.m_bHR = mask & 1;
    m.m_bSpeed = (mask >> 1) & 1;
    m.m_bCadence = (mask >> 2) & 1;
    m.m_bAltitude = (mask >> 3) & 1;
    m.m_bPower = (mask >> 4) & 1;
    m.m_samples = samples;
    ASSERT_TRUE(same(m));
    // Counts 0 to 9 cover every remainder of a division by four, with no, one or two full groups
    // before it. Up to 3 lines are all in range; a count of 5 has two lines out of range, then
    // three in range.
    for (std::size_t count = 0; count <= 9; ++count) {
      SCOPED_TRACE(count);
      m.m_samples.assign(samples.end() - static_cast<std::ptrdiff_t>(count), samples.end());
      ASSERT_TRUE(same(m));
    }
  }
}

// ZOLM_HRM_PORTABLE_WRITER forces the portable writer whatever the
// processor has, so a run on any machine can write through it; "0" or an
// empty value leaves the choice to the processor.
TEST_F(HrmWrite, PortableSampleWriterCanBeForced) {
  struct SRestore {
    // The environment belongs to the whole process, so a value left set here would also choose the
    // writer for the tests that follow.
    ~SRestore() { unsetenv("ZOLM_HRM_PORTABLE_WRITER"); }
  } restore;
  unsetenv("ZOLM_HRM_PORTABLE_WRITER");
  // Read only after the variable is removed, so that this is the processor's own answer. The
  // checks below also need HasVectorSampleWriter to look at the variable on every call instead of
  // keeping its first result.
  const bool processor = CHrmFile::HasVectorSampleWriter();
  for (const char* value : {"1", "yes"}) {
    SCOPED_TRACE(value);
    setenv("ZOLM_HRM_PORTABLE_WRITER", value, 1);
    EXPECT_FALSE(CHrmFile::HasVectorSampleWriter());
  }
  for (const char* value : {"0", ""}) {
    SCOPED_TRACE(value);
    setenv("ZOLM_HRM_PORTABLE_WRITER", value, 1);
    EXPECT_EQ(processor, CHrmFile::HasVectorSampleWriter());
  }
}

// Each case starts from a new, otherwise empty model: change sets it up, check looks at the
// formatted text, and what names the case in a failure. An ASSERT inside a check only leaves that
// lambda, so the CR LF test and the remaining cases still run.
TEST_F(HrmWrite, WriterCases) {
  struct Case {
    const char* what;
    std::function<void(CHrmFile&)> change;
    std::function<void(const std::string&)> check;
  };
  const Case cases[] = {
      {"US units alone", [](CHrmFile& m) { m.m_bUSUnits = 1; },
       [](const std::string& t) { EXPECT_TRUE(HasLine(t, "SMode=00000001")); }},
      {"nothing present", [](CHrmFile&) {},
       [](const std::string& t) { EXPECT_TRUE(HasLine(t, "SMode=00000000")); }},
      {"cadence and altitude",
       [](CHrmFile& m) {
         m.m_bCadence = 1;
         m.m_bAltitude = 1;
       },
       [](const std::string& t) { EXPECT_TRUE(HasLine(t, "SMode=01100010")); }},
      {"monitor 22 has a trip", [](CHrmFile& m) { m.m_nMonitor = 22; },
       [](const std::string& t) { EXPECT_EQ(8u, Section(t, "[Trip]").size()); }},
      {"monitor 21 has none", [](CHrmFile& m) { m.m_nMonitor = 21; },
       [](const std::string& t) { EXPECT_FALSE(HasLine(t, "[Trip]")); }},
      {"laps: five lines each, minimum and distance from the statistics",
       [](CHrmFile& m) {
         m.m_nInterval = 1;
         SLAP lap;
         // Entries 2 and 17, the minimum and the distance, are 0 in the first lap, so they are
         // taken from its samples: the lower of 131 and 129, and 20 m. The second lap has its own
         // numbers, which must win: 99 stays although its sample is 140, and 12 is written as
         // 1200.
         lap[0] = 20;  // two samples of 1 s
         lap[17] = 0;
         lap[2] = 0;
         SLAP second = lap;
         second[0] = 40;
         second[2] = 99;
         second[17] = 12;
         m.m_laps = {lap, second};
         m.m_samples = {MakeHrmSample(131, 360, 0, 0, 0, 0, 0), MakeHrmSample(129, 360, 0, 0, 0, 0, 0),
                        MakeHrmSample(140, 0, 0, 0, 0, 0, 0)};
         // Must come after the interval, laps and samples are set, since the statistics are worked
         // out from them.
         m.ComputeLapStatsFromSamples();
       },
       [](const std::string& t) {
         const std::vector<std::string> laps = Section(t, "[IntTimes]");
         ASSERT_EQ(10u, laps.size());
         EXPECT_EQ("0:00:02.0\t0\t129\t0\t0", laps[0]);
         // 2 s at 36.0 km/h: 0.02 km, written as 20 m.
         EXPECT_EQ("0\t0\t0\t360\t0\t0", laps[1]);
         EXPECT_EQ("0\t20\t0\t0\t0\t0", laps[3]);
         EXPECT_EQ("0\t0\t0\t0\t0\t0", laps[4]);
         EXPECT_EQ("0:00:04.0\t0\t99\t0\t0", laps[5]);
         EXPECT_EQ("0\t1200\t0\t0\t0\t0", laps[8]);
         EXPECT_EQ("0\t0\t0\t0\t0\t0", laps[9]);
       }},
      {"thirteen zone limits",
       [](CHrmFile& m) { m.m_zoneLimits = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}; },
       [](const std::string& t) {
         // Eleven is the least number of lines, not the most: further limits are written and not
         // cut off.
         const auto zones = Section(t, "[HRZones]");
         ASSERT_EQ(13u, zones.size());
         EXPECT_EQ("13", zones[12]);
       }},
      {"no zone limits", [](CHrmFile&) {},
       [](const std::string& t) {
         EXPECT_EQ(std::vector<std::string>(11, "0"), Section(t, "[HRZones]"));
       }},
      {"R-R recording",
       [](CHrmFile& m) {
         // With interval 238 each [HRData] line is the sample's last argument alone, 800 and 1000,
         // although heart rate, speed and altitude are on. [Summary-TH] takes its time from the
         // length, 24567 / 10 = 2456 with the rest dropped.
         m.m_nInterval = 238;
         m.m_bHR = m.m_bSpeed = m.m_bAltitude = 1;
         m.m_nLength = 24567;
         m.m_samples = {MakeHrmSample(75, 300, 0, 12, 0, 0, 0, 800),
                        MakeHrmSample(60, 0, 0, 0, 0, 0, 0, 1000)};
       },
       [](const std::string& t) {
         EXPECT_EQ((std::vector<std::string>{"800", "1000"}), Section(t, "[HRData]"));
         const auto th = Section(t, "[Summary-TH]");
         ASSERT_FALSE(th.empty());
         EXPECT_EQ("2456\t0\t2456\t0\t0\t0", th[0]);
       }},
      {"interval recording's [Summary-TH]",
       [](CHrmFile& m) {
         m.m_nInterval = 15;
         // A length that does not match the samples shows which one is used: four steps of 15 s
         // give 60, where the length would give 9999.
         m.m_nLength = 99999;
         m.m_samples.resize(5);
       },
       [](const std::string& t) {
         EXPECT_EQ("60\t0\t60\t0\t0\t0", Section(t, "[Summary-TH]").at(0));
         EXPECT_EQ("0\t4", Section(t, "[Summary-123]").back());
       }},
      {"power columns",
       [](CHrmFile& m) {
         m.m_bHR = 1;
         m.m_bPower = 1;
         m.m_samples = {MakeHrmSample(120, 0, 0, 0, 250, 2, 3)};
       },
       [](const std::string& t) {
         // 3 * 256 + 2 = 770.
         EXPECT_EQ(std::vector<std::string>{"120\t250\t770"}, Section(t, "[HRData]"));
       }},
      {"every channel, negative altitude",
       [](CHrmFile& m) {
         m.m_bHR = m.m_bSpeed = m.m_bCadence = m.m_bAltitude = 1;
         m.m_samples = {MakeHrmSample(120, 300, 90, -12, 0, 0, 0)};
       },
       [](const std::string& t) {
         EXPECT_EQ(std::vector<std::string>{"120\t300\t90\t-12"}, Section(t, "[HRData]"));
       }},
      {"Name with a tab and an equals sign",
       [](CHrmFile& m) { m.m_strName = "a\tb=c"; },
       [](const std::string& t) { EXPECT_TRUE(HasLine(t, "Name=a\tb=c")); }},
      {"Name of 300 characters",
       [](CHrmFile& m) { m.m_strName = std::string(300, 'n'); },
       [](const std::string& t) { EXPECT_TRUE(HasLine(t, "Name=" + std::string(300, 'n'))); }},
      {"a line break in the Name cannot start a section",
       [](CHrmFile& m) { m.m_strName = "x\r\n[HRData]\n1"; },
       [](const std::string& t) {
         // CR and LF each become one space, hence two spaces after the x. The model has no
         // samples, so [HRData] must be empty; a 1 in it would mean that the name had opened a
         // section of its own.
         EXPECT_TRUE(HasLine(t, "Name=x  [HRData] 1"));
         EXPECT_TRUE(Section(t, "[HRData]").empty());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CHrmFile model;
    c.change(model);
    const std::string text = model.FormatHrm();
    c.check(text);
    // Every line ends in CR LF.
    std::size_t lf = 0;
    // lf must move past each match, or find would return the same place forever. The lf > 0 test
    // comes first because lf is unsigned and lf - 1 would wrap around at 0.
    while ((lf = text.find('\n', lf)) != std::string::npos) {
      ASSERT_TRUE(lf > 0 && text[lf - 1] == '\r') << "bare LF at " << lf;
      ++lf;
    }
  }
}

TEST_F(HrmWrite, WriteFailuresAreReported) {
  CHrmFile model;
  FillGoldenModel(model);
  // Not opened.
  EXPECT_FALSE(model.WriteHrm());
  // Opened for reading.
  WriteBytes(TempPath("r.hrm"), "x");
  // An open file is not enough: it must have been opened for writing.
  ASSERT_TRUE(model.OpenExerciseFile(CExerciseFile::modeRead, TempPath("r.hrm")));
  EXPECT_FALSE(model.WriteHrm());
  // A full disk.
  ASSERT_TRUE(model.OpenExerciseFile(CExerciseFile::modeCreateWrite, "/dev/full"));
  // Linux's /dev/full can be opened, but every write to it fails for lack of space. The error
  // therefore appears only when buffered text is handed over, and WriteHrm has to pass it on.
  EXPECT_FALSE(model.WriteHrm());
  EXPECT_NE(0, model.LastError());
  // A failed write leaves the model closed but with its error kept, so a caller can read LastError
  // and then open another file with the same object.
  EXPECT_FALSE(model.IsOpen());
  // A large model fails the same way, the buffer reaching the disk early.
  model.m_samples.resize(100000);
  ASSERT_TRUE(model.OpenExerciseFile(CExerciseFile::modeCreateWrite, "/dev/full"));
  EXPECT_FALSE(model.WriteHrm());
  // And a good write afterwards succeeds.
  ASSERT_TRUE(model.OpenExerciseFile(CExerciseFile::modeCreateWrite, TempPath("ok.hrm")));
  // Uses the model that has just failed, so an error left from an earlier file must not spoil the
  // next one.
  EXPECT_TRUE(model.WriteHrm());
}
