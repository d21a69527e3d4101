// The newer monitors' block (code 100): page table and streams, laps newest
// first, rate changes, the R-R bit stream, channels and header values.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "devices/HrmFile.h"
#include "devices/RawExercise.h"
#include "tests/devices/HrbBlockBuilder.h"
#include "tests/devices/HrmTestSupport.h"

namespace {

using hrbtest::Bytes;
using hrbtest::CNewerBlock;
using hrbtest::SNewerLap;

// Builds newer-monitor blocks with CNewerBlock, decodes them and compares the result with values
// worked out by hand. Most tests call CRawExercise::Init directly through Decode; those on
// channels, the block length and unknown models go through CHrmFile::ParseHrb, so that the file
// header is read as well. The paths followed are page table to streams, streams to samples and R-R
// beats, and lap records to laps. The model number decides where things lie and which channels
// exist, while the options select metric or US values.
SNewerLap NewerLap(int h, int m, int s, int t, int hr) {
  SNewerLap lap;
  lap.hours = h;
  lap.minutes = m;
  lap.seconds = s;
  lap.tenths = t;
  lap.hr = hr;
  lap.avgHR = hr - 5;
  lap.maxHR = hr + 5;
  return lap;
}

void Append(Bytes& to, const Bytes& bytes) { to.insert(to.end(), bytes.begin(), bytes.end()); }

class RawNewerTest : public HrmTest {
 protected:
  // Skips the file header, so version and options, which ParseHrb would otherwise supply, are
  // passed by hand. Options 1 means US units.
  static bool Decode(CRawExercise& raw, const CNewerBlock& b, const Bytes& block, int version = 0,
                     std::uint32_t options = 0) {
    return raw.Init(100, b.model, version, block.data(), block.size(), options);
  }
};

// Each model finds its page table, its laps and its samples.
TEST_F(RawNewerTest, PageTableOffsetByModel) {
  struct SCase {
    int model;
    std::size_t table;
    bool altitude;
  };
  // The offsets differ because each model has a header of its own length; 172 is the one here
  // without altitude.
  for (const SCase& c : {SCase{164, 138, true}, SCase{166, 146, true}, SCase{172, 111, false},
                         SCase{173, 132, true}}) {
    CNewerBlock b;
    b.model = c.model;
    b.speed = b.altitude = true;
    // Speed calibration 1.000 where the model keeps one.
    if (c.model == 172) b.bytes = {{66, 0xE8}, {67, 0x03}};
    // The low byte comes first: 0x03E8 is 1000, standing for 1.000.
    if (c.model == 173) b.bytes = {{87, 0xE8}, {88, 0x03}};
    SNewerLap lap = NewerLap(0, 2, 3, 4, 150);
    // Speeds are in 1/256 km/h and decode to tenths: 512 / 256 is 2 km/h, expected as 20.
    lap.speedWord = 512;
    lap.maxSpeedWord = 1024;
    lap.distance = 40000;
    // Lap altitude is stored with 768 added, so 300 is expected back.
    lap.altitudeWord = 768 + 300;
    // Ascent is stored in feet: 328 ft is 99.97 m, expected as 100.
    lap.ascentWord = 328;
    lap.temperatureByte = 104;
    b.laps = {lap};
    Append(b.stream0, b.Sample(140, 3000, 512));
    Append(b.stream0, b.Sample(141, 3000, 768));
    const Bytes block = b.Build();
    ASSERT_EQ(b.TableOffset(), c.table);
    CRawExercise raw;
    ASSERT_TRUE(Decode(raw, b, block, 9)) << c.model;
    // Nine bytes of page table come first, then one page of 256 bytes, which is enough for two
    // samples; the laps follow the last page.
    EXPECT_EQ(raw.m_nLapArea, c.table + 9 + 256) << c.model;
    ASSERT_EQ(raw.m_laps.size(), 1u) << c.model;
    const SLAP& decoded = raw.m_laps[0];
    // End times are in tenths of a second: 2 min 3.4 s is 1234.
    EXPECT_EQ(decoded[SLAP::kEndTime], 1234) << c.model;
    EXPECT_EQ(decoded[SLAP::kHR], 150) << c.model;
    EXPECT_EQ(decoded[21], 20) << c.model;
    EXPECT_EQ(decoded[22], 40) << c.model;
    EXPECT_EQ(decoded[SLAP::kMonitorDistance], 100) << c.model;
    EXPECT_EQ(decoded[SLAP::kAltitude], c.altitude ? 300 : 0) << c.model;
    EXPECT_EQ(decoded[SLAP::kAscent], c.altitude ? 100 : 0) << c.model;
    // Models 172 and 173 are given the same temperature byte but must leave the lap value at 0.
    const bool temperature = c.model == 164 || c.model == 166;
    EXPECT_EQ(decoded[SLAP::kTemperature], temperature ? 280 : 0) << c.model;
    ASSERT_EQ(raw.Samples().size(), 2u) << c.model;
    EXPECT_EQ(raw.Samples()[0].HR, 140) << c.model;
    EXPECT_EQ(raw.Samples()[0].Speed, 20) << c.model;
    EXPECT_EQ(raw.Samples()[1].Speed, 30) << c.model;
    // The stored 3000 is in feet, 914 m, from which the same 768 is taken: 146.
    EXPECT_EQ(raw.Samples()[0].Altitude, c.altitude ? 914 - 768 : 0) << c.model;
    EXPECT_EQ(raw.Has(CRawExercise::kAltitude), c.altitude) << c.model;
  }
}

TEST_F(RawNewerTest, StreamsAreGatheredFromTheirPages) {
  CNewerBlock b;
  for (int i = 0; i < 295; ++i) b.stream0.push_back(static_cast<std::uint8_t>(100 + i % 50));
  b.stream1.assign(10, 0x55);
  b.stream2.assign(5, 0x66);
  // Stream 0 is split around the pages of the other two, so taking neighbouring pages would mix
  // 0x55 bytes into the samples.
  b.pageOrder = {0, 1, 2, 0};
  const Bytes block = b.Build();
  // A page holds its stream number and 255 bytes of payload, so 295 bytes fill one page and leave
  // 40 in the last.
  ASSERT_EQ(block[b.TableOffset() + 6], 40);
  CRawExercise raw;
  ASSERT_TRUE(Decode(raw, b, block));
  EXPECT_EQ(raw.m_sampleBlock, b.stream0);
  EXPECT_EQ(raw.m_rrBlock, b.stream2);
  ASSERT_EQ(raw.Samples().size(), 295u);
  // Index 254 is the last byte of the first page and 255 the first byte of the second, so a stream
  // number taken for data would show here.
  EXPECT_EQ(raw.Samples()[254].HR, 100 + 254 % 50);
  EXPECT_EQ(raw.Samples()[255].HR, 100 + 255 % 50);
  EXPECT_EQ(raw.Samples()[294].HR, 100 + 294 % 50);
}

TEST_F(RawNewerTest, FirstLapRecordIsTheLastLap) {
  CNewerBlock b;
  // Laps are listed in riding order and must come back in that order, whatever their order in the
  // block.
  b.laps = {NewerLap(0, 5, 0, 0, 120), NewerLap(0, 10, 0, 0, 130), NewerLap(2, 0, 0, 1, 140)};
  b.stream0 = {100, 101};
  const Bytes block = b.Build();
  CRawExercise raw;
  ASSERT_TRUE(Decode(raw, b, block));
  ASSERT_EQ(raw.m_laps.size(), 3u);
  EXPECT_EQ(raw.m_laps[0][SLAP::kEndTime], 3000);
  EXPECT_EQ(raw.m_laps[0][SLAP::kHR], 120);
  EXPECT_EQ(raw.m_laps[1][SLAP::kEndTime], 6000);
  // 2 h and 0.1 s is 7200.1 s, or 72001 tenths.
  EXPECT_EQ(raw.m_laps[2][SLAP::kEndTime], 72001);
  EXPECT_EQ(raw.m_laps[2][SLAP::kAvgHR], 135);
  EXPECT_EQ(raw.m_laps[2][SLAP::kMaxHR], 145);
}

// At 5 s a sample of 0xFF bytes switches to 15 s: each following sample is
// stored three times, and the clock goes on in steps of 5 s.
TEST_F(RawNewerTest, RateChangeRepeatsSamples) {
  CNewerBlock b;
  b.model = 166;
  b.rr = true;
  b.speed = true;
  // Index 1 is the 5 s interval, as the table in HeaderValues shows.
  b.rateIndex = 1;
  Append(b.stream0, b.Sample(0, 0, 256, 0, 0, 0, 0, 1));
  // A sample takes three bytes with these channels, so this run is exactly one marker.
  b.stream0.insert(b.stream0.end(), 3, 0xFF);
  Append(b.stream0, b.Sample(0, 0, 512, 0, 0, 0, 0, 2));
  // Beats of 5, 5, 2.5, 2.5, 5 and 6 s.
  b.stream2 = hrbtest::RRStream({}, {5120, 5120, 2560, 2560, 5120, 6144});
  const Bytes block = b.Build();
  CRawExercise raw;
  ASSERT_TRUE(Decode(raw, b, block));
  ASSERT_EQ(raw.Samples().size(), 4u);
  const int speeds[] = {10, 20, 20, 20};
  // The beats end at 5, 10, 12.5 and 15 s. At 10 s the beat just ended lasted 5 s, giving 60 / 5 =
  // 12; at 15 s it lasted 2.5 s, giving 24.
  const int hrs[] = {12, 12, 12, 24};  // at 0, 5, 10 and 15 s
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(raw.Samples()[i].Speed, speeds[i]) << i;
    EXPECT_EQ(raw.Samples()[i].HR, hrs[i]) << i;
  }
  // Repeated samples count, the marker does not: 1 + 3.
  EXPECT_EQ(raw.m_nSpeedCount, 4);
  EXPECT_EQ(raw.m_rrSamplesNewer.size(), 6u);
}

TEST_F(RawNewerTest, RRBitStream) {
  CNewerBlock b;
  b.model = 173;
  b.rr = true;
  hrbtest::CBitWriter bits;
  // The four bits are a code for the width, not the width itself: 9 selects 12 bits, and 2 below
  // selects 5.
  bits.Put(9, 4);  // 32 absolute values of 12 bits
  for (int i = 0; i < 32; ++i) bits.Put(1024 + i, 12);
  bits.Put(2, 4);      // differences of 5 bits
  // In 5 signed bits 16 would be -16, the one value set apart as the escape; 17 is therefore 17 -
  // 32 = -15.
  bits.Put(16, 5);     // escape:
  bits.Put(2048, 12);  //   an absolute value
  bits.Put(17, 5);     // -15
  bits.Put(3, 5);      // +3
  bits.Put(0, 5);      // +0
  // 4 + 384 + 4 + 5 + 12 + 15 bits make 424, exactly 53 bytes, so no padding follows that could be
  // read as another value.
  ASSERT_EQ(bits.Data().size(), 53u);
  b.stream2 = hrbtest::RRStream(bits.Data(), {1024});
  const Bytes block = b.Build();
  CRawExercise raw;
  ASSERT_TRUE(Decode(raw, b, block));
  std::vector<int> values;
  for (int i = 0; i < 32; ++i) values.push_back(1024 + i);
  // Differences add to the value before: 2048 - 15 = 2033, then 2036 twice. The final 1024 is the
  // one stored after the coded bits.
  values.insert(values.end(), {2048, 2033, 2036, 2036, 1024});
  ASSERT_EQ(raw.m_rrSamplesNewer.size(), values.size());
  for (std::size_t i = 0; i < values.size(); ++i) {
    // Beats are stored in 1/1024 s and decoded to milliseconds, so 1024 becomes 1000. The heart
    // rate below is cut, not rounded.
    const int rr = static_cast<int>(std::lround(values[i] / 1.024));
    EXPECT_EQ(raw.m_rrSamplesNewer[i].RR, rr) << i;
    EXPECT_EQ(raw.m_rrSamplesNewer[i].HR, static_cast<std::uint8_t>(60000 / rr)) << i;
  }
  EXPECT_EQ(raw.m_rrSamplesNewer.front().RR, 1000);
  EXPECT_EQ(raw.m_rrSamplesNewer.front().HR, 60);
  EXPECT_EQ(raw.m_rrSamplesNewer.back().RR, 1000);
  EXPECT_EQ(raw.m_rrSamplesNewer[33].RR, 1985);  // 2033 / 1.024
}

TEST_F(RawNewerTest, ReadBitsLeastSignificantFirst) {
  CRawExercise raw;
  // The 0xFF lies beyond the limit of 2 bytes passed below; reading it would give 1 bits instead
  // of a failure.
  raw.m_rrBlock = {0xB4, 0x01, 0xFF};
  std::size_t position = 0;
  bool ok = false;
  EXPECT_EQ(raw.ReadBits(4, position, 2, ok), 0x4u);
  EXPECT_TRUE(ok);
  // Crosses a byte border: the high half of 0xB4 gives the low four bits, 0xB, and the low half of
  // 0x01 the high four.
  EXPECT_EQ(raw.ReadBits(8, position, 2, ok), 0x1Bu);
  EXPECT_TRUE(ok);
  EXPECT_EQ(raw.ReadBits(4, position, 2, ok), 0u);
  EXPECT_TRUE(ok);
  EXPECT_EQ(raw.ReadBits(1, position, 2, ok), 0u);  // the end of the coded part
  EXPECT_FALSE(ok);
  // A failed read must not move the position past the limit.
  EXPECT_EQ(position, 2u);
}

TEST_F(RawNewerTest, ChannelsByModel) {
  struct SCase {
    int model;
    bool altitude, power;
  };
  for (const SCase& c : {SCase{164, true, false}, SCase{166, true, true},
                         SCase{172, false, false}, SCase{173, true, false}}) {
    CNewerBlock b;
    b.model = c.model;
    // Both channels are asked for in every case, so what is missing afterwards is due to the model
    // alone.
    b.altitude = b.power = true;
    Append(b.stream0, b.Sample(120, 3000, 0, 0, 300, 99, 1));
    Append(b.stream0, b.Sample(121, 3000, 0, 0, 310, 0, 21));
    const Bytes file = hrbtest::WrapHrb(1, 100, c.model, b.Build());
    CHrmFile model;
    ASSERT_TRUE(model.ParseHrb(file.data(), file.size())) << c.model;
    EXPECT_EQ(model.m_bAltitude != 0, c.altitude) << c.model;
    EXPECT_EQ(model.m_bPower != 0, c.power) << c.model;
    ASSERT_EQ(model.m_samples.size(), 2u) << c.model;
    EXPECT_EQ(model.m_samples[1].HR, 121) << c.model;
    if (c.power) {
      EXPECT_EQ(model.m_samples[0].Power, 300);
      // 99 / 2 is expected as 50, while the pedalling index drops its half: 1 gives 0 and 21 gives
      // 10.
      EXPECT_EQ(model.m_samples[0].Balance, 50);
      EXPECT_EQ(model.m_samples[0].PedallingIndex, 0);
      EXPECT_EQ(model.m_samples[1].PedallingIndex, 10);
    }
  }
}

TEST_F(RawNewerTest, HeaderValues) {
  CNewerBlock b;
  b.model = 166;
  // The date word 0x2A6D packs day 13 in 5 bits, month 3 in 4 and year 21 above them. In the
  // duration, the low six bits of 0x45 and 0x8A are 5 s and 10 min; their top two bits, 1 and 2,
  // join as 2 * 4 + 1 = 9 tenths.
  b.bytes = {{16, 0x6D}, {17, 0x2A}, {49, 0x80}, {50, 0x0C}, {68, 104},
             {18, 0x05}, {19, 0x30}, {20, 0x09}, {21, 0x45}, {22, 0x8A}, {23, 2},
             {13, 0x80}, {54, 0x56}, {55, 0x34}, {56, 0x12}, {57, 0x00},  // odometer
             {62, 0x2C}, {63, 0x04}, {71, 0x48}, {72, 0x01},  // altitude, ascent
             {27, 0x50}, {28, 0x02}, {47, 0x00}, {48, 0x10},  // energy, top speed
             {51, 0x02}, {52, 0xE8}, {53, 0x03}};             // distance
  const Bytes block = b.Build();
  struct SCase {
    int version;
    std::uint32_t options;
    int id, value;
  };
  // The distance bytes read low first as 0x03E802, 256002, and 256002 / 400 gives 640, or 398 in
  // US units. The odometer digits 123456 are expected as 1235, rounded from 1234.56. Version 4
  // leaves the temperature byte 104 as it is, where version 5 yields 28, or 82 in US units.
  for (const SCase& c : {SCase{5, 0, 9, 20210313}, SCase{5, 0, 43, 125}, SCase{5, 1, 43, 78},
                         SCase{5, 0, 81, 28}, SCase{5, 1, 81, 82}, SCase{4, 0, 81, 104},
                         SCase{5, 0, 10, (9 * 3600 + 30 * 60 + 5) * 10},
                         SCase{5, 0, 11, 2 * 3600000 + 10 * 60000 + 5 * 1000 + 900},
                         SCase{5, 1, 8, 1}, SCase{5, 0, 8, 0},
                         SCase{5, 0, 45, 1235}, SCase{5, 0, 41, 300}, SCase{5, 1, 41, 984},
                         SCase{5, 0, 39, 100}, SCase{5, 1, 39, 328}, SCase{5, 0, 80, 592},
                         SCase{5, 0, 44, 160}, SCase{5, 0, -1, 640}, SCase{5, 1, -1, 398}}) {
    CRawExercise raw;
    ASSERT_TRUE(Decode(raw, b, block, c.version, c.options));
    // id -1: the distance.
    EXPECT_EQ(c.id < 0 ? raw.GetDistance() : raw.GetRecParam(c.id), c.value)
        << "id " << c.id << " version " << c.version << " options " << c.options;
  }
  // Indexes 5 to 7 select no interval and must yield 0.
  const int intervals[] = {1, 5, 15, 60, 238, 0, 0, 0};
  for (int index = 0; index < 8; ++index) {
    CNewerBlock i = b;
    i.bytes[14] = static_cast<std::uint8_t>(index);
    const Bytes bytes = i.Build();
    CRawExercise raw;
    ASSERT_TRUE(Decode(raw, i, bytes));
    EXPECT_EQ(raw.GetRecParam(12), intervals[index]) << index;
  }
}

// A file header with block length 0: the block's first 8 bytes give its
// length and the options.
TEST_F(RawNewerTest, BlockLengthInTheBlock) {
  CNewerBlock b;
  b.speed = true;
  b.laps = {NewerLap(0, 1, 0, 0, 120)};
  Append(b.stream0, b.Sample(130, 0, 2560));
  const Bytes block = b.Build();
  const Bytes normal = hrbtest::WrapHrb(258, 100, 164, block, 3, 1);

  // Written by hand to get a length of 0 in the 12-byte file header; the block's own length and
  // options then stand at bytes 12 to 19.
  Bytes inBlock;
  hrbtest::AppendU32(inBlock, 1);
  hrbtest::AppendWord(inBlock, 100);
  hrbtest::AppendWord(inBlock, 164);
  hrbtest::AppendU32(inBlock, 0);
  hrbtest::AppendU32(inBlock, static_cast<std::uint32_t>(block.size()));
  hrbtest::AppendU32(inBlock, 1);  // US units
  Append(inBlock, block);

  CHrmFile a, c;
  ASSERT_TRUE(a.ParseHrb(normal.data(), normal.size()));
  ASSERT_TRUE(c.ParseHrb(inBlock.data(), inBlock.size()));
  EXPECT_TRUE(c.m_bUSUnits);
  // Both forms carry the same block and options, so the place of the length must make no
  // difference to the result.
  ExpectHeadersEqual(a, c);
  ExpectLapsEqual(a, c);
  EXPECT_TRUE(a.m_samples == c.m_samples);
  EXPECT_EQ(c.m_samples.at(0).Speed, 62);  // 100 tenths of km/h in mph

  // An own length that counts its own 8 bytes, or 0, reaches no further
  // than the bytes present: the block is the rest of the file.
  for (std::uint32_t ownLength : {static_cast<std::uint32_t>(block.size() + 8), 0u}) {
    // Overwrites only the own length, low byte first, and leaves the options and the block as they
    // were.
    for (int i = 0; i < 4; ++i) inBlock[12 + i] = static_cast<std::uint8_t>(ownLength >> (8 * i));
    CHrmFile d;
    ASSERT_TRUE(d.ParseHrb(inBlock.data(), inBlock.size())) << ownLength;
    EXPECT_TRUE(a.m_samples == d.m_samples);
  }
}

TEST_F(RawNewerTest, ModelsWithoutLayoutAreNotDecoded) {
  // 165 lies between two known models, so a layout must be matched by exact number, not by range.
  for (int model : {174, 165, 0}) {
    CNewerBlock b;
    b.model = model;
    b.stream0 = {100, 101};
    const Bytes file = hrbtest::WrapHrb(1, 100, model, b.Build());
    CHrmFile hrm;
    EXPECT_FALSE(hrm.ParseHrb(file.data(), file.size())) << model;
  }
}

}  // namespace
