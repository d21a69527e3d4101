// The older monitors' block (codes 11, 12, 13): laps, samples and header
// values of blocks made by the test-side builder, and the .hrb container.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "devices/HrmFile.h"
#include "devices/RawBytes.h"
#include "devices/RawExercise.h"
#include "tests/devices/HrbBlockBuilder.h"
#include "tests/devices/HrmTestSupport.h"

namespace {

using hrbtest::Bytes;
using hrbtest::COlderBlock;
using hrbtest::SOlderLap;
using hrbtest::SOlderSample;

// Only the listed elements are set; the rest keep the values a new SLAP has. The tests compare
// whole laps, so an element the decoder fills unexpectedly also makes a case fail.
SLAP Lap(std::initializer_list<std::pair<std::size_t, int>> elements) {
  SLAP lap;
  for (const auto& [index, value] : elements) lap[index] = value;
  return lap;
}

// Takes the lap's end time in parts, then the three heart rates. The altitude, cadence, power and
// other fields keep the builder's defaults until a case sets them on the returned lap.
SOlderLap OlderLap(int h, int m, int s, int t, int hr, int avg, int max) {
  SOlderLap lap;
  lap.hours = h;
  lap.minutes = m;
  lap.seconds = s;
  lap.tenths = t;
  lap.hr = hr;
  lap.avgHR = avg;
  lap.maxHR = max;
  return lap;
}

// One block to build and what its decoding must give. Vectors left empty are expectations too for
// laps and samples, because the test compares their sizes; an empty params list just checks no
// header value.
struct SOlderCase {
  std::string name;
  COlderBlock block;
  std::vector<SLAP> laps;
  std::vector<SSAMPLE> samples;
  std::vector<std::pair<int, int>> params;  // GetRecParam id, value
  unsigned channels = 0;                    // expected speed/altitude/cadence/power flags
};

// GoogleTest finds this by argument-dependent lookup, so a failing case is reported by its name
// instead of as a dump of the object's bytes.
void PrintTo(const SOlderCase& c, std::ostream* os) { *os << c.name; }

// The cases vary the monitor, the model and the recorded channels, since these decide where the
// laps start and how long the records are. Where a case sets no monitor or model, the builder's
// defaults apply, which the case names give as 12 and 34.
std::vector<SOlderCase> OlderCases() {
  std::vector<SOlderCase> cases;
  {
    SOlderCase c;
    c.name = "monitor11_model17_lapsAt78";
    c.block.monitor = 11;
    c.block.model = 17;
    c.block.intervalIndex = 0;
    c.block.laps = {OlderLap(0, 1, 2, 3, 130, 120, 140), OlderLap(0, 59, 59, 9, 131, 121, 141)};
    c.block.samples = {{.hr = 100}, {.hr = 110}, {.hr = 120}};
    // Element 0 is the lap's end time in tenths of a second: 0:01:02.3 is 62 * 10 + 3 = 623, and
    // 0:59:59.9 is 3599 * 10 + 9 = 35999.
    c.laps = {Lap({{0, 623}, {1, 130}, {3, 120}, {4, 140}}),
              Lap({{0, 35999}, {1, 131}, {3, 121}, {4, 141}})};
    c.samples = {MakeHrmSample(100), MakeHrmSample(110), MakeHrmSample(120)};
    // Id 12 is the recording interval in seconds, here 5 for interval index 0.
    c.params = {{12, 5}, {5, 11}};
    cases.push_back(c);
  }
  {
    // Extended block; cadence is dropped while bit 5 of byte 26 is clear.
    SOlderCase c;
    c.name = "monitor11_model19_lapsAt130_cadenceNeedsBit5";
    c.block.monitor = 11;
    c.block.model = 19;
    c.block.speed = true;
    c.block.altitude = true;
    c.block.bytes[26] = 0x10 | 0x04 | 0x02;  // speed (bit 4), cadence, altitude
    SOlderLap lap = OlderLap(0, 10, 0, 0, 150, 140, 160);
    // The lap's altitude word carries an offset of 512, so 612 is expected as 100 in element 10.
    // The temperature byte is 10 above the degrees and the element holds tenths: 31 gives 21
    // degrees, or 210.
    lap.altitudeWord = 612;
    lap.ascent = 44;
    lap.temperatureByte = 31;
    lap.monitorDistance = 500;
    // The low byte and the high nibble form one number in element 21: 1 * 256 + 7 = 263.
    lap.extraLow = 7;
    lap.extraHighNibble = 1;
    c.block.laps = {lap};
    c.block.samples = {{.hr = 140, .altitude = 100, .speedRaw = 160},
                       {.hr = 141, .altitude = -20, .speedRaw = 0}};
    c.laps = {Lap({{0, 6000},
                   {1, 150},
                   {3, 140},
                   {4, 160},
                   {10, 100},
                   {14, 44},
                   {19, 210},
                   {15, 500},
                   {21, 263}})};
    // Raw speed counts sixteenths and the sample holds tenths, so 160 becomes 160 * 10 / 16 = 100.
    // The arguments here are heart rate, speed, cadence and altitude; the altitude of -20 checks
    // that the sign survives.
    c.samples = {MakeHrmSample(140, 100, 0, 100), MakeHrmSample(141, 0, 0, -20)};
    c.params = {{12, 15}, {46, 100}};
    // No kCadence here although byte 26 has the cadence bit 0x04 set: without 0x20 the channel
    // must not be reported.
    c.channels = CRawExercise::kSpeed | CRawExercise::kAltitude;
    cases.push_back(c);
  }
  {
    SOlderCase c;
    c.name = "monitor12_model34_lapsAt109_everyChannel";
    c.block.speed = c.block.altitude = c.block.cadence = c.block.power = true;
    c.block.intervalIndex = 2;
    // 1:02:03.4 is 3723.4 seconds, expected as 37234; this lap is the one that shows the hours
    // being counted.
    SOlderLap lap = OlderLap(1, 2, 3, 4, 150, 140, 170);
    lap.altitudeWord = 612;
    lap.ascent = 55;
    lap.temperatureByte = 31;
    lap.cadence = 88;
    lap.power = 250;
    // The two pedalling bytes are halved differently: balance rounds up, so 99 gives 50 and the
    // sample's 101 gives 51, while the other byte is cut, so 21 gives 10.
    lap.balanceByte = 99;
    lap.pedallingByte = 21;
    lap.monitorDistance = 1234;
    lap.extraLow = 0x22;
    lap.extraHighNibble = 3;
    c.block.laps = {lap};
    c.block.samples = {{.hr = 120,
                        .altitude = 150,
                        .speedRaw = 160,
                        .cadence = 85,
                        .power = 200,
                        .balanceByte = 101,
                        .pedallingByte = 30},
                       {.hr = 125, .altitude = -20, .speedRaw = 0, .cadence = 0, .power = 300},
                       {.hr = 130, .altitude = 1000, .speedRaw = 2047, .cadence = 90}};
    c.laps = {Lap({{0, 37234},
                   {1, 150},
                   {3, 140},
                   {4, 170},
                   {10, 100},
                   {14, 55},
                   {19, 210},
                   {9, 88},
                   {18, 250},
                   {29, 50},
                   {28, 10},
                   {15, 1234},
                   {21, 802}})};
    // The second and third samples leave some fields at their defaults, which must come out as 0.
    // The largest raw speed, 2047, gives 2047 * 10 / 16 = 1279.4, expected as 1279.
    c.samples = {MakeHrmSample(120, 100, 85, 150, 200, 51, 15), MakeHrmSample(125, 0, 0, -20, 300),
                 MakeHrmSample(130, 1279, 90, 1000)};
    c.params = {{12, 60}, {78, 300}, {46, 100}};
    c.channels = CRawExercise::kSpeed | CRawExercise::kAltitude | CRawExercise::kCadence |
                 CRawExercise::kPower;
    cases.push_back(c);
  }
  {
    // Five extra bytes behind each lap record: the second lap shows them.
    SOlderCase c;
    c.name = "monitor12_model37_lapsAt120_extraLapBytes";
    c.block.model = 37;
    c.block.lapExtra = true;
    // A wrong record length would leave the first lap intact and shift only the next one, so a
    // single lap could not test it. The tenths of the second lap count as well: 0:10:00.5 gives
    // 6005.
    c.block.laps = {OlderLap(0, 5, 0, 0, 120, 110, 130), OlderLap(0, 10, 0, 5, 121, 111, 131)};
    c.block.samples = {{.hr = 90}};
    c.laps = {Lap({{0, 3000}, {1, 120}, {3, 110}, {4, 130}}),
              Lap({{0, 6005}, {1, 121}, {3, 111}, {4, 131}})};
    c.samples = {MakeHrmSample(90)};
    cases.push_back(c);
  }
  {
    SOlderCase c;
    c.name = "monitor12_model38_lapsAt130_cadenceWithBit5";
    c.block.model = 38;
    c.block.speed = c.block.cadence = true;
    c.block.lapExtra = true;  // four extra bytes for this model
    SOlderLap lap = OlderLap(0, 0, 30, 0, 100, 101, 102);
    lap.cadence = 77;
    lap.monitorDistance = 9;
    // Both laps are the same on purpose: if the step from one record to the next were wrong, the
    // second would no longer equal the first.
    c.block.laps = {lap, lap};
    c.block.samples = {{.hr = 99, .speedRaw = 800, .cadence = 60}};
    SLAP expected = Lap({{0, 300}, {1, 100}, {3, 101}, {4, 102}, {9, 77}, {15, 9}});
    c.laps = {expected, expected};
    c.samples = {MakeHrmSample(99, 500, 60, 0)};
    c.channels = CRawExercise::kSpeed | CRawExercise::kCadence;
    cases.push_back(c);
  }
  {
    // R-R values from the block's end backwards, with both escapes.
    SOlderCase c;
    c.name = "monitor13_rrBackwardsWithEscapes";
    c.block.monitor = 13;
    c.block.model = 1;
    c.block.rr = true;
    c.block.laps = {OlderLap(0, 0, 5, 0, 75, 70, 80)};
    // The heart rate of each sample is derived from its R-R value in milliseconds as 60000 /
    // value, cut and not rounded: 790 gives 75.9 and is expected as 75, 505 gives 118.8 and is
    // expected as 118.
    c.block.rrValues = {800, 810, 790, 1000, 500, 505};
    c.laps = {Lap({{0, 50}, {1, 75}, {3, 70}, {4, 80}})};
    c.samples = {MakeHrmSample(75, 0, 0, 0, 0, 0, 0, 800),  MakeHrmSample(74, 0, 0, 0, 0, 0, 0, 810),
                 MakeHrmSample(75, 0, 0, 0, 0, 0, 0, 790),  MakeHrmSample(60, 0, 0, 0, 0, 0, 0, 1000),
                 MakeHrmSample(120, 0, 0, 0, 0, 0, 0, 500), MakeHrmSample(118, 0, 0, 0, 0, 0, 0, 505)};
    // 238 is the interval value that stands for R-R recording, not a number of seconds.
    c.params = {{12, 238}};
    cases.push_back(c);
  }
  return cases;
}

class RawOlderTest : public HrmTest, public ::testing::WithParamInterface<SOlderCase> {};

// Feeds the bare block to CRawExercise without the container, so a failure here lies in the
// block's decoding and not in the file header's.
TEST_P(RawOlderTest, DecodesLapsSamplesAndValues) {
  const SOlderCase& c = GetParam();
  const Bytes block = c.block.Build();
  CRawExercise raw;
  ASSERT_TRUE(raw.Init(c.block.monitor, c.block.model, 0, block.data(), block.size(), 0));
  // The mask leaves out the other bits of m_flags, so only the four channel flags are compared.
  EXPECT_EQ(raw.m_flags & (CRawExercise::kSpeed | CRawExercise::kAltitude | CRawExercise::kCadence |
                           CRawExercise::kPower),
            c.channels);
  // The size checks are ASSERTs because the loops index both vectors; going on after a mismatch
  // could read past the end of the shorter one.
  ASSERT_EQ(raw.m_laps.size(), c.laps.size());
  for (std::size_t i = 0; i < c.laps.size(); ++i)
    EXPECT_EQ(raw.m_laps[i], c.laps[i]) << "lap " << i;
  ASSERT_EQ(raw.Samples().size(), c.samples.size());
  for (std::size_t i = 0; i < c.samples.size(); ++i)
    EXPECT_EQ(raw.Samples()[i], c.samples[i]) << "sample " << i;
  for (const auto& [id, value] : c.params) EXPECT_EQ(raw.GetRecParam(id), value) << "id " << id;
}

// The case name becomes part of the test name, so it has to be unique within the list and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Blocks, RawOlderTest, ::testing::ValuesIn(OlderCases()),
                         [](const auto& info) { return info.param.name; });

// --- The container and header values ---------------------------------------

class RawOlderHeaderTest : public HrmTest {
 protected:
  // The smallest useful block: one lap ending at 1:00.0 (600 tenths) and two samples. Tests change
  // their own copy, so nothing carries over between them.
  static COlderBlock SimpleBlock() {
    COlderBlock b;
    b.laps = {OlderLap(0, 1, 0, 0, 120, 110, 130)};
    b.samples = {{.hr = 100}, {.hr = 101}};
    return b;
  }
};

TEST_F(RawOlderHeaderTest, HeaderSizeFollowsTheKind) {
  const Bytes block = SimpleBlock().Build();
  for (std::uint32_t kind : {1u, 0u, 256u, 257u, 258u, 259u}) {
    const Bytes file = hrbtest::WrapHrb(kind, 12, 34, block, 3, 0);
    CHrmFile model;
    ASSERT_TRUE(model.ParseHrb(file.data(), file.size())) << "kind " << kind;
    ASSERT_EQ(model.m_laps.size(), 1u) << "kind " << kind;
    EXPECT_EQ(model.m_laps[0][SLAP::kEndTime], 600) << "kind " << kind;
    EXPECT_EQ(model.m_samples.size(), 2u) << "kind " << kind;
  }
  // A 14-byte header read as 12 bytes puts the block two bytes off.
  Bytes file = hrbtest::WrapHrb(257, 12, 34, block, 3, 0);
  // 257 is 0x0101, so these two bytes turn the kind into 1 while the longer header stays in place.
  file[0] = 1;
  file[1] = 0;
  CHrmFile model;
  EXPECT_FALSE(model.ParseHrb(file.data(), file.size()));
}

TEST_F(RawOlderHeaderTest, LengthStartIntervalAndDate) {
  COlderBlock b = SimpleBlock();
  // The length is BCD in bytes 15 to 18: tenths in the high nibble of byte 15, then seconds,
  // minutes and hours. The low nibble of byte 15 is the month, 0xB for 11. Bytes 10 to 12 are the
  // start's seconds, minutes and hour.
  b.bytes = {{15, 0x5B}, {16, 0x30}, {17, 0x12}, {18, 0x01},  // 1:12:30.5, November
             {10, 0x44}, {11, 0x07}, {12, 0x82}, {13, 0xA0}, {14, 0x02}};
  const Bytes block = b.Build();
  CRawExercise raw;
  ASSERT_TRUE(raw.Init(12, 34, 0, block.data(), block.size(), 0));
  // The same length in two units: the block gives milliseconds, 4350.5 s as 4350500, while the
  // model below holds tenths, 43505.
  EXPECT_EQ(raw.GetRecParam(11), 4350500);
  EXPECT_EQ(raw.GetRecParam(9), 20021120);
  EXPECT_EQ(raw.GetRecParam(10), (14 * 3600 + 7 * 60 + 44) * 10);

  const Bytes file = hrbtest::WrapHrb(1, 12, 34, block);
  CHrmFile model;
  ASSERT_TRUE(model.ParseHrb(file.data(), file.size()));
  EXPECT_EQ(model.m_nLength, 43505);
  EXPECT_EQ(model.m_strLength, "1:12:30.5");
  EXPECT_EQ(model.m_stStart.wHour, 14);
  EXPECT_EQ(model.m_stStart.wMinute, 7);
  EXPECT_EQ(model.m_stStart.wSecond, 44);
  EXPECT_EQ(model.m_strStartTime, "14:07");
  EXPECT_EQ(model.m_strDate, "20.11.2002");

  // Whole seconds: no tenths in the text.
  b.bytes[15] = 0x0B;
  const Bytes whole = hrbtest::WrapHrb(1, 12, 34, b.Build());
  ASSERT_TRUE(model.ParseHrb(whole.data(), whole.size()));
  EXPECT_EQ(model.m_strLength, "1:12:30");
}

TEST_F(RawOlderHeaderTest, HourAndIntervalIndexes) {
  struct SCase {
    std::uint8_t hourByte;
    int hour;
  };
  // The hour is BCD on a twelve-hour clock and bit 7 adds 12, except when the hour is already 12:
  // 0x82 is 2 + 12 = 14, but 0x92 stays 12. 0x80 is hour 0 plus 12.
  for (const SCase& c :
       {SCase{0x82, 14}, SCase{0x02, 2}, SCase{0x92, 12}, SCase{0x12, 12}, SCase{0x80, 12}}) {
    COlderBlock b = SimpleBlock();
    b.bytes[12] = c.hourByte;
    const Bytes block = b.Build();
    CRawExercise raw;
    ASSERT_TRUE(raw.Init(12, 34, 0, block.data(), block.size(), 0));
    // Id 10 is in tenths of a second, so dividing by 36000 leaves the whole hours.
    EXPECT_EQ(raw.GetRecParam(10) / 36000, c.hour) << int(c.hourByte);
  }
  // Only indexes 0 to 3 have an interval; the remaining twelve must give 0 rather than a made-up
  // value.
  const int intervals[] = {5, 15, 60, 238, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  for (int index = 0; index < 16; ++index) {
    COlderBlock b = SimpleBlock();
    b.intervalIndex = index;
    const Bytes block = b.Build();
    CRawExercise raw;
    ASSERT_TRUE(raw.Init(12, 34, 0, block.data(), block.size(), 0));
    EXPECT_EQ(raw.GetRecParam(12), intervals[index]) << index;
  }
}

// Three heart-rate limits (lower and upper bytes) and, for each, the three
// times as BCD seconds, minutes, hours. A block that is not extended holds
// them one byte earlier than an extended one; the three times of each limit
// add up to the exercise's length.
TEST_F(RawOlderHeaderTest, HeartRateLimitsAndTheirTimes) {
  // Entries of times follow the order of Durations, and each is the position of the seconds byte,
  // with minutes and hours in the two bytes after it.
  struct SLayout {
    std::size_t lower, upper;
    std::size_t times[3];
  };
  // The times are stored in reverse: for the first limit Durations[2] is at 37, Durations[1] at 40
  // and Durations[0] at 43. The nine times fill bytes 37 to 63 without a gap.
  constexpr SLayout kShort[3] = {
      {28, 29, {43, 40, 37}}, {30, 31, {52, 49, 46}}, {32, 33, {61, 58, 55}}};
  constexpr SLayout kExtended[3] = {
      {29, 30, {44, 41, 38}}, {31, 32, {53, 50, 47}}, {33, 34, {62, 59, 56}}};
  struct SCase {
    const char* name;
    int monitor, model;
    const SLayout* layout;
  };
  const SCase cases[] = {
      {"monitor 11, model 17", 11, 17, kShort},
      {"monitor 13", 13, 3, kShort},
      {"monitor 11, model 19 (extended)", 11, 19, kExtended},
      {"monitor 12, model 34 (extended)", 12, 34, kExtended},
  };
  // A 1:37:12 exercise.
  const int length = 3600 + 37 * 60 + 12;
  // The durations are in seconds and each row must add up to the length of 5832, for example 1200
  // + 4000 + 632. Changing one value means adjusting another in its row.
  const SHRLIMIT limits[3] = {{143, 162, {1200, 4000, 632}},
                              {120, 140, {3000, 2000, 832}},
                              {80, 100, {10, 5800, 22}}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    COlderBlock b = SimpleBlock();
    b.monitor = c.monitor;
    b.model = c.model;
    // This assignment replaces the whole map, so it has to come before the loop that adds the
    // limits' bytes.
    b.bytes = {{15, 0x01}, {16, 0x12}, {17, 0x37}, {18, 0x01}};
    for (int k = 0; k < 3; ++k) {
      const SLayout& at = c.layout[k];
      b.bytes[at.lower] = static_cast<std::uint8_t>(limits[k].Lower);
      b.bytes[at.upper] = static_cast<std::uint8_t>(limits[k].Upper);
      for (int part = 0; part < 3; ++part) {
        const int seconds = limits[k].Durations[part];
        // For 4000 seconds, which is 1:06:40, the three bytes are 0x40, 0x06 and 0x01.
        b.bytes[at.times[part]] = hrbtest::Bcd(seconds % 60);
        b.bytes[at.times[part] + 1] = hrbtest::Bcd(seconds / 60 % 60);
        b.bytes[at.times[part] + 2] = hrbtest::Bcd(seconds / 3600);
      }
    }
    const Bytes file = hrbtest::WrapHrb(1, c.monitor, c.model, b.Build());
    CHrmFile model;
    ASSERT_TRUE(model.ParseHrb(file.data(), file.size()));
    ASSERT_EQ(model.m_nLength, length * 10);
    ASSERT_EQ(model.m_limits.size(), 3u);
    for (int k = 0; k < 3; ++k) {
      SCOPED_TRACE(testing::Message() << "limit " << k + 1);
      EXPECT_EQ(model.m_limits[k], limits[k]);
      const int* d = model.m_limits[k].Durations;
      EXPECT_EQ(d[0] + d[1] + d[2], length);
    }
  }
}

TEST_F(RawOlderHeaderTest, ValuesPastTheBlockAreZero) {
  COlderBlock b;
  b.monitor = 11;
  b.model = 17;
  b.laps = {OlderLap(0, 0, 16, 0, 120, 110, 130)};
  for (int i = 0; i < 16; ++i) b.samples.push_back({.hr = 100 + i});
  const Bytes block = b.Build();
  // The test depends on this short block: if the builder made it longer, the positions read below
  // could fall inside it and the zeros would prove nothing.
  ASSERT_EQ(block.size(), 100u);
  const Bytes file = hrbtest::WrapHrb(1, 11, 17, block);
  CHrmFile model;
  ASSERT_TRUE(model.ParseHrb(file.data(), file.size()));
  EXPECT_EQ(model.m_nTripAscent, 0);
  EXPECT_EQ(model.m_samples.size(), 16u);
  CRawExercise raw;
  ASSERT_TRUE(raw.Init(11, 17, 0, block.data(), block.size(), 0));
  for (int id : {39, 82}) EXPECT_EQ(raw.GetRecParam(id), 0) << id;
}

TEST_F(RawOlderHeaderTest, UnitsComeFromTheBlock) {
  COlderBlock b = SimpleBlock();
  b.altitude = true;
  b.usUnits = true;
  SOlderLap& lap = b.laps[0];
  lap.altitudeWord = 612;
  lap.temperatureByte = 50;
  b.samples = {{.hr = 100, .altitude = 100}};
  b.bytes[99] = 0x83;  // a plain byte in US units
  const Bytes file = hrbtest::WrapHrb(258, 12, 34, b.Build(), 1, 0);
  CHrmFile model;
  ASSERT_TRUE(model.ParseHrb(file.data(), file.size()));
  EXPECT_TRUE(model.m_bUSUnits);
  // The same word 612 gives 100 in a metric block; in US units a step counts five, so (612 - 512)
  // * 5 = 500. The sample's altitude of 100 is scaled by five too.
  EXPECT_EQ(model.m_laps[0][SLAP::kAltitude], 500);
  EXPECT_EQ(model.m_laps[0][SLAP::kTemperature], 640);  // (50 + 14) degrees F, in tenths
  EXPECT_EQ(model.m_samples[0].Altitude, 500);

  CRawExercise raw;
  const Bytes block = b.Build();
  ASSERT_TRUE(raw.Init(12, 34, 0, block.data(), block.size(), 0));
  EXPECT_EQ(raw.GetRecParam(8), 1);
  EXPECT_EQ(raw.GetRecParam(81), 0x83);
  b.usUnits = false;
  const Bytes metric = b.Build();
  // The second Init on the same object must take the units from the new block: byte 99 is still
  // 0x83, but without US units its top bit no longer counts.
  ASSERT_TRUE(raw.Init(12, 34, 0, metric.data(), metric.size(), 0));
  EXPECT_EQ(raw.GetRecParam(81), 3);
}

// The small readers of positions: values, and nothing for bytes past the end.
class RawBytesTest : public ZolmTest {};

// The seven bytes are chosen so that reads starting near the end run over it. The readers return
// an optional, and an empty one never equals a number, so a missing value fails the check instead
// of passing as 0.
TEST_F(RawBytesTest, ValuesAndBounds) {
  const std::uint8_t bytes[] = {0x59, 0x23, 0x01, 0x85, 0x10, 0x03, 0x20};
  const CByteReader block(bytes, sizeof bytes);
  EXPECT_EQ(RawByte(block, 6), 0x20);
  EXPECT_EQ(RawByte(block, 7), std::nullopt);
  EXPECT_EQ(RawWord(block, 0), 0x2359);
  // Position 6 itself exists, but a word needs position 7 as well; one missing byte makes the
  // whole value empty.
  EXPECT_EQ(RawWord(block, 6), std::nullopt);
  EXPECT_EQ(RawBcd(block, 0), 59);
  // The lowest pair of digits comes first: 59 + 23 * 100 + 1 * 10000 = 12359.
  EXPECT_EQ(RawBcd6(block, 0), 12359);
  EXPECT_EQ(RawBcd6(block, 5), std::nullopt);
  EXPECT_EQ(RawBcdTime(block, 0), (1 * 3600 + 23 * 60 + 59) * 10);
  EXPECT_EQ(RawBcdTime(block, 5), std::nullopt);
  // The high byte comes first and its top bit set means plus: 0x85 0x10 is +1296, while 0x03 0x10
  // with the bit clear is -784.
  EXPECT_EQ(RawSignMagnitude(block, 3, 4), 5 * 256 + 0x10);
  EXPECT_EQ(RawSignMagnitude(block, 5, 4), -(3 * 256 + 0x10));
  EXPECT_EQ(RawSignMagnitude(block, 7, 4), std::nullopt);
  // The two positions are given separately, high part first: 0x03 and 0x20 make 800, and 800 - 768
  // = 32.
  EXPECT_EQ(RawAltitude(block, 5, 6), 0x0320 - 768);
  EXPECT_EQ(RawAltitude(block, 5, 9), std::nullopt);
  EXPECT_EQ(RawByte(CByteReader(nullptr, 0), 0), std::nullopt);
}

}  // namespace
