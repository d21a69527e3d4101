/*
 * Checks record encoding, device description parsing, unit conversion, run totals and the .gpbx
 * file writer. Record bytes are compared with bytes assembled by hand, so a mistake shared by the
 * record writers and readers cannot cancel itself out. ReadGpbx then builds on those record
 * readers to take a written file apart. Runs do not hold their laps and samples: they select them
 * from shared arrays by first and last index, both inclusive, and much of the testing concerns how
 * these ranges are summed, rebased or refused.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/AtomicFile.h"
#include "platform/Folders.h"
#include "tests/devices/GarminTestSupport.h"

namespace {

// Little-endian bytes built by hand, independent of the field writers.
struct Bytes {
  std::vector<std::uint8_t> b;
  // The cast keeps the bit pattern, so -1 goes out as four 0xFF bytes.
  Bytes& I32(std::int32_t v) { return U32(static_cast<std::uint32_t>(v)); }
  Bytes& U32(std::uint32_t v) {
    // Shifting puts the low byte first whatever the byte order of the host.
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    return *this;
  }
  Bytes& U16(std::uint16_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
    return *this;
  }
  Bytes& U8(std::uint8_t v) {
    b.push_back(v);
    return *this;
  }
  Bytes& F32(float v) {
    std::uint32_t u;
    // Copies the bits instead of converting the value: 1.5f goes out as 0x3FC00000, not as 1.
    std::memcpy(&u, &v, 4);
    return U32(u);
  }
};

SGARMINLAP ExampleLap() {
  SGARMINLAP lap;
  lap.startTime = 555388961;
  lap.totalTime = 232502;
  lap.distance = 8348.504f;
  lap.maxSpeed = 18.68f;
  lap.beginLatitude = 37.8959665f;
  lap.beginLongitude = -122.4896709f;
  lap.endLatitude = 37.8765614f;
  lap.endLongitude = -122.4601646f;
  lap.lapNumber = 0;
  lap.calories = 285;
  return lap;
}

class GarminModelTest : public GarminTest {};

// Each record is checked in both directions, from struct to bytes and back. The sizes follow from
// the fields: a run has 16 of four bytes, 64 in all; a lap has eight of four, two of two and four
// single bytes, 40 in all; a sample has eight of four, 32 in all.
TEST_F(GarminModelTest, RecordsAreWrittenAtTheirOffsetsAndReadBack) {
  SGARMINRUN run{7, 1, 2, 3, 40, 1.5f, -2.5f, 3.5f, -1.5f, 1186454561, 105050, 1800.75f, 90, 250, 153, 250};
  SGARMINSAMPLE sample{555388961, 37.5f, -122.25f, 12.5f, 1000.0f, 21.5f, 140, 85};
  const SGARMINLAP lap = ExampleLap();

  Bytes runBytes;
  runBytes.I32(7).I32(1).I32(2).I32(3).I32(40).F32(1.5f).F32(-2.5f).F32(3.5f).F32(-1.5f)
      .I32(1186454561).U32(105050).F32(1800.75f).I32(90).I32(250).I32(153).I32(250);
  Bytes lapBytes;
  lapBytes.U32(555388961).U32(232502).F32(8348.504f).F32(18.68f).F32(37.8959665f)
      .F32(-122.4896709f).F32(37.8765614f).F32(-122.4601646f).U16(0).U16(285).U8(0).U8(0).U8(0).U8(0);
  Bytes sampleBytes;
  sampleBytes.U32(555388961).F32(37.5f).F32(-122.25f).F32(12.5f).F32(1000.0f).F32(21.5f).I32(140).I32(85);

  ASSERT_EQ(runBytes.b.size(), kGarminRunSize);
  ASSERT_EQ(lapBytes.b.size(), kGarminLapSize);
  ASSERT_EQ(sampleBytes.b.size(), kGarminSampleSize);
  // Offset 34 comes after eight four-byte fields and the two-byte lap number. 285 is 0x011D, so
  // the bytes are 0x1D and then 0x01.
  EXPECT_EQ(lapBytes.b[34], 285 & 0xFF);
  EXPECT_EQ(lapBytes.b[35], 285 >> 8);

  std::vector<std::uint8_t> out;
  CByteWriter w(out);
  WriteGarminRun(w, run);
  EXPECT_EQ(out, runBytes.b);
  // The writer appends to this vector, so it has to be emptied before the next record is compared.
  out.clear();
  WriteGarminLap(w, lap);
  EXPECT_EQ(out, lapBytes.b);
  out.clear();
  WriteGarminSample(w, sample);
  EXPECT_EQ(out, sampleBytes.b);

  SGARMINRUN runBack;
  SGARMINLAP lapBack;
  SGARMINSAMPLE sampleBack;
  CByteReader r1(runBytes.b), r2(lapBytes.b), r3(sampleBytes.b);
  ASSERT_TRUE(ReadGarminRun(r1, runBack));
  ASSERT_TRUE(ReadGarminLap(r2, lapBack));
  ASSERT_TRUE(ReadGarminSample(r3, sampleBack));
  EXPECT_EQ(runBack, run);
  EXPECT_EQ(lapBack, lap);
  EXPECT_EQ(sampleBack, sample);

  // One byte short reads nothing and stays put.
  std::vector<std::uint8_t> cut(lapBytes.b.begin(), lapBytes.b.end() - 1);
  CByteReader r4(cut);
  EXPECT_FALSE(ReadGarminLap(r4, lapBack));
  EXPECT_EQ(r4.Position(), 0u);

  Bytes gps;
  // Each double comes as two 32-bit halves, the low one first: 36.5 is 0x4042400000000000. The two
  // trailing words must be consumed too, or the AtEnd check below would fail.
  gps.U32(0).U32(0x40424000).U32(0).U32(0xC0200000).U32(1).U32(2);  // 36.5, -8.0
  CByteReader r5(gps.b);
  SGPSRECORD record;
  ASSERT_TRUE(ReadGpsRecord(r5, record));
  EXPECT_EQ(record.latitude, 36.5);
  EXPECT_EQ(record.longitude, -8.0);
  EXPECT_TRUE(r5.AtEnd());
}

TEST_F(GarminModelTest, DescriptionRefusesRecordsBeyondAPacketAndVersionsBeyond16Bits) {
  struct Case {
    std::string description;
    std::string error;  // empty: accepted
  };
  const std::string dir = std::string(ZOLM_SOURCE_DIR) + "/tests/data/gps/";
  const std::vector<Case> cases = {
      {ReadWholeFile(dir + "record-size-beyond-packet.txt"),
       "line 4: record size 1165390370 is larger than a packet's 65536 bytes"},
      {ReadWholeFile(dir + "version-beyond-16-bits.txt"), "line 1: version 313193 does not fit 16 bits"},
      {std::string(kGarminHeader) + "run track=0 size=65536\n", ""},
      {std::string(kGarminHeader) + "run track=0 size=65537\n",
       "line 4: record size 65537 is larger than a packet's 65536 bytes"},
      {std::string(kGarminHeader) + "run track=0 size=-1\n",
       "line 4: record size -1 is larger than a packet's 65536 bytes"},
      {"product id=1 version=-32768\n", ""},
      {"product id=1 version=32768\n", "line 1: version 32768 does not fit 16 bits"},
      {"product id=1 version=nan\n", "line 1: version nan does not fit 16 bits"},
  };
  for (const Case& c : cases) {
    CGarminDeviceModel model;
    std::string error;
    // Parse must succeed exactly when no error is expected. The description is printed because
    // these cases have no name.
    EXPECT_EQ(c.error.empty(), model.Parse(c.description, error)) << c.description;
    EXPECT_EQ(c.error, error) << c.description;
  }
}

TEST_F(GarminModelTest, PositionsAndTimeBase) {
  // 2^31 semicircles make 180 degrees, so 0x40000000, which is 2^30, gives 90. The largest input
  // falls just short of 180 but rounds to it as a float.
  EXPECT_EQ(SemicirclesToDegrees(0x7FFFFFFF), 180.0f);
  EXPECT_EQ(SemicirclesToDegrees(0x40000000), 90.0f);
  EXPECT_EQ(SemicirclesToDegrees(static_cast<std::int32_t>(0xC0000000)), -90.0f);
  EXPECT_EQ(SemicirclesToDegrees(0), 0.0f);

  SGARMINSAMPLE s;
  s.latitude = 180.0f;
  s.longitude = 180.0f;
  // 180 in both coordinates marks a point without a position; 180 in just one of them is accepted.
  EXPECT_FALSE(IsValidPosition(s));
  s.longitude = 0.0f;
  EXPECT_TRUE(IsValidPosition(s));
  s.latitude = 0.0f;
  EXPECT_TRUE(IsValidPosition(s));

  // The two time bases lie 631065600 seconds apart: 555388961 + 631065600 = 1186454561. The
  // calendar fields below confirm the result independently.
  EXPECT_EQ(GarminToUnixTime(555388961), 1186454561);
  const time_t t = 1186454561;
  struct tm utc {};
  gmtime_r(&t, &utc);
  EXPECT_EQ(utc.tm_year + 1900, 2007);
  EXPECT_EQ(utc.tm_mon + 1, 8);
  EXPECT_EQ(utc.tm_mday, 7);
  EXPECT_EQ(utc.tm_hour, 2);
  EXPECT_EQ(utc.tm_min, 42);
  EXPECT_EQ(utc.tm_sec, 41);
}

// CompleteRun fills in a run's totals from the laps and samples its ranges select. The start time
// comes from the first sample, or from the first lap if the run has no samples. Laps here start at
// 1000 and samples at 500, so the expected value shows which one was used.
TEST_F(GarminModelTest, CompleteRunSumsLapsAndHeartRates) {
  auto lap = [](std::uint16_t cal, std::uint32_t time, float dist) {
    SGARMINLAP l;
    l.calories = cal;
    l.totalTime = time;
    l.distance = dist;
    l.startTime = 1000;
    return l;
  };
  auto samples = [](std::vector<int> hrs) {
    std::vector<SGARMINSAMPLE> out;
    std::uint32_t t = 500;
    for (int hr : hrs) {
      SGARMINSAMPLE s;
      s.time = t++;
      s.heartRate = hr;
      out.push_back(s);
    }
    return out;
  };
  struct Case {
    const char* name;
    std::vector<SGARMINLAP> laps;
    std::vector<SGARMINSAMPLE> samples;
    SGARMINRUN run;
    std::int32_t start, calories;
    std::uint32_t total;
    float distance;
    std::int32_t minHr, maxHr, avgHr;
  };
  // The leading values are the track index, first and last lap, then first and last sample. A last
  // index below the first, as in the case with samples 1 to 0, means an empty range.
  SGARMINRUN ranged{0, 0, 1, 0, 4};
  // Zero heart rates are left out: (120 + 250 + 90) / 3 = 153.3, cut to 153. The minimum is held
  // to 240 at most and the maximum to 30 at least, which is why a constant 250 gives a minimum of
  // 240 and a constant 25 gives a maximum of 30. Ranges that reach outside the arrays add nothing,
  // not even the entries that do exist, and the start time stays 0.
  const std::vector<Case> cases = {
      {"sums and heart rates", {lap(100, 60000, 1000.5f), lap(150, 45050, 800.25f)},
       samples({0, 120, 250, 90, 0}), ranged, 500 + 631065600, 250, 105050, 1800.75f, 90, 250, 153},
      {"no heart rates", {lap(1, 1, 1)}, samples({0, 0}), SGARMINRUN{0, 0, 0, 0, 1},
       500 + 631065600, 1, 1, 1, 0, 0, 0},
      {"all 250", {lap(1, 1, 1)}, samples({250, 250}), SGARMINRUN{0, 0, 0, 0, 1},
       500 + 631065600, 1, 1, 1, 240, 250, 250},
      {"all 25", {lap(1, 1, 1)}, samples({25, 25}), SGARMINRUN{0, 0, 0, 0, 1},
       500 + 631065600, 1, 1, 1, 25, 30, 25},
      {"no samples of its own", {lap(5, 100, 2)}, samples({130}), SGARMINRUN{0, 0, 0, 1, 0},
       1000 + 631065600, 5, 100, 2, 0, 0, 0},
      {"ranges outside the arrays", {lap(5, 100, 2)}, samples({130}), SGARMINRUN{0, 0, 3, 0, 9},
       0, 0, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CGarminData data;
    data.m_arrLaps = c.laps;
    data.m_arrSamples = c.samples;
    // CompleteRun changes the run it is given, so the constant case is copied first.
    SGARMINRUN run = c.run;
    data.CompleteRun(run);
    EXPECT_EQ(run.startTime, c.start);
    EXPECT_EQ(run.calories, c.calories);
    EXPECT_EQ(run.totalTime, c.total);
    EXPECT_EQ(run.distance, c.distance);
    EXPECT_EQ(run.minHeartRate, c.minHr);
    EXPECT_EQ(run.maxHeartRate, c.maxHr);
    EXPECT_EQ(run.avgHeartRate, c.avgHr);
  }
}

// A reader of .gpbx files written from its layout alone.
struct GpbxFile {
  std::int32_t flag = 0;
  SGARMINRUN run;
  std::vector<SGARMINLAP> laps;
  std::vector<SGARMINSAMPLE> samples;
};

// The layout is a flag, the run, its laps and its samples, with no separate counts. The run's last
// indices tell how many records follow, which works because the written ranges start at 0: a last
// lap of 1 means two laps, and -1 means none. Bytes left over make the read fail. Records are
// appended, so pass a fresh GpbxFile.
bool ReadGpbx(const std::string& path, GpbxFile& file, std::size_t* size = nullptr) {
  const std::string text = ReadWholeFile(path);
  if (size) *size = text.size();
  std::vector<std::uint8_t> bytes(text.begin(), text.end());
  CByteReader in(bytes);
  if (!in.ReadI32(file.flag) || !ReadGarminRun(in, file.run)) return false;
  for (int i = 0; i <= file.run.lastLap; ++i) {
    SGARMINLAP lap;
    if (!ReadGarminLap(in, lap)) return false;
    file.laps.push_back(lap);
  }
  for (int i = 0; i <= file.run.lastSample; ++i) {
    SGARMINSAMPLE s;
    if (!ReadGarminSample(in, s)) return false;
    file.samples.push_back(s);
  }
  return in.AtEnd();
}

// Holds two runs over shared lap and sample arrays. Run 1 starts at index 1 in both, so a writer
// that failed to skip the earlier records or to rebase the indices would produce a visibly
// different file.
class GpbxTest : public GarminModelTest {
 protected:
  void SetUp() override {
    GarminModelTest::SetUp();
    // Run 0 owns lap 0 and sample 0; run 1 owns laps 1-2 and samples 1-3.
    data_.m_arrRuns = {SGARMINRUN{3, 0, 0, 0, 0}, SGARMINRUN{5, 1, 2, 1, 3}};
    data_.m_arrRuns[1].calories = 77;
    data_.m_arrRuns[1].startTime = 1186454561;
    for (int i = 0; i < 3; ++i) {
      SGARMINLAP lap = ExampleLap();
      lap.lapNumber = static_cast<std::uint16_t>(i);
      data_.m_arrLaps.push_back(lap);
    }
    for (int i = 0; i < 4; ++i) {
      SGARMINSAMPLE s;
      // Time and position differ from sample to sample, so one taken from the wrong index shows
      // up.
      s.time = 100 + i;
      s.latitude = 10.0f + i;
      s.longitude = 20.0f + i;
      data_.m_arrSamples.push_back(s);
    }
    // Index 2 lies inside run 1, so the written file shows what becomes of a point without a
    // position.
    data_.m_arrSamples[2].latitude = data_.m_arrSamples[2].longitude = 180.0f;
    path_ = home().Root() + "/run.gpbx";
  }
  CGarminData data_;
  std::string path_;
};

TEST_F(GpbxTest, WritesTheRunRebasedWithItsLapsAndSamples) {
  ASSERT_TRUE(WriteGpbxFile(data_, path_, 1));
  GpbxFile file;
  std::size_t size = 0;
  ASSERT_TRUE(ReadGpbx(path_, file, &size));
  // 4 for the flag, 64 for the run, 2 x 40 for the laps and 3 x 32 for the samples make 244.
  EXPECT_EQ(size, 244u);
  EXPECT_EQ(file.flag, 1);
  // Starting from the stored run means the other fields, such as the 77 calories, are compared
  // too. Only the indices change: laps 1 to 2 become 0 to 1, and samples 1 to 3 become 0 to 2.
  SGARMINRUN expected = data_.m_arrRuns[1];
  expected.trackIndex = 0;
  expected.firstLap = 0;
  expected.lastLap = 1;
  expected.firstSample = 0;
  expected.lastSample = 2;
  EXPECT_EQ(file.run, expected);
  EXPECT_EQ(file.laps, std::vector<SGARMINLAP>(data_.m_arrLaps.begin() + 1, data_.m_arrLaps.end()));
  EXPECT_EQ(file.samples,
            std::vector<SGARMINSAMPLE>(data_.m_arrSamples.begin() + 1, data_.m_arrSamples.end()));
  // The point without a position is written as it is.
  EXPECT_EQ(file.samples[1].latitude, 180.0f);
}

TEST_F(GpbxTest, EmptyRangesAndRefusals) {
  // Both ranges end one below their start. Rebasing gives 2 - 3 = -1 and 1 - 2 = -1, so the
  // reader's loops do not run.
  data_.m_arrRuns[1].firstLap = 3;
  data_.m_arrRuns[1].lastLap = 2;
  data_.m_arrRuns[1].firstSample = 2;
  data_.m_arrRuns[1].lastSample = 1;
  ASSERT_TRUE(WriteGpbxFile(data_, path_, 1));
  GpbxFile file;
  ASSERT_TRUE(ReadGpbx(path_, file));
  EXPECT_EQ(file.run.lastLap, -1);
  EXPECT_EQ(file.run.lastSample, -1);
  EXPECT_TRUE(file.laps.empty());
  EXPECT_TRUE(file.samples.empty());

  struct Refusal {
    const char* name;
    SGARMINRUN run;
    int index;
  };
  // With two runs, three laps and four samples, run index 2, last lap 9 and last sample 4 all lie
  // past the end. The two cases about the index install a valid run, so the index alone can cause
  // the refusal.
  const std::vector<Refusal> refusals = {
      {"no track", SGARMINRUN{-1, 0, 0, 0, 0}, 0},
      {"index past the runs", SGARMINRUN{1, 0, 0, 0, 0}, 2},
      {"negative index", SGARMINRUN{1, 0, 0, 0, 0}, -1},
      {"laps outside", SGARMINRUN{1, 0, 9, 0, 0}, 0},
      {"samples outside", SGARMINRUN{1, 0, 0, 2, 4}, 0},
  };
  const std::string other = home().Root() + "/other.gpbx";
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.name);
    data_.m_arrRuns[0] = r.run;
    EXPECT_FALSE(WriteGpbxFile(data_, other, r.index));
    EXPECT_FALSE(PathExists(other));
  }
}

TEST_F(GpbxTest, FailuresLeaveNoCutFileAndTheOlderFileUnchanged) {
  {
    // The enclosing block closes the stream, so the old text is in the file before the first
    // attempt to replace it.
    std::ofstream old(path_);
    old << "older";
  }
  EXPECT_FALSE(WriteGpbxFile(data_, home().Root() + "/missing/run.gpbx", 1));
  // Each step is made to fail in turn. The old text survives only if the target stays untouched
  // until all three have succeeded.
  for (AtomicFileStep step : {AtomicFileStep::Write, AtomicFileStep::Flush, AtomicFileStep::Close}) {
    SCOPED_TRACE(static_cast<int>(step));
    SetAtomicFileFaultForTest(step);
    EXPECT_FALSE(WriteGpbxFile(data_, path_, 1));
    // Cleared so that the fault cannot reach the final write, which has to succeed.
    SetAtomicFileFaultForTest(AtomicFileStep::None);
    EXPECT_EQ(ReadWholeFile(path_), "older");
  }
  // Nothing but the older file is left in the folder.
  int entries = 0;
  for (const auto& entry : std::filesystem::directory_iterator(home().Root())) {
    // Searching within the name also counts a leftover temporary file named after the target, such
    // as run.gpbx with a suffix. Each match adds 1.
    entries += entry.path().filename().string().find("run.gpbx") != std::string::npos;
  }
  EXPECT_EQ(entries, 1);
  // An existing file is replaced.
  ASSERT_TRUE(WriteGpbxFile(data_, path_, 1));
  GpbxFile file;
  EXPECT_TRUE(ReadGpbx(path_, file));
}

}  // namespace
