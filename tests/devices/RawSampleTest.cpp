// The public sample pair: the raw block of an exercise against the .hrm file
// the maker's program wrote from it. This is the outside check of the older
// decoder's offsets: nothing here comes from the test-side block builder.
#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <string>
#include <vector>

#include "core/text/NumberHelpers.h"
#include "devices/HrmFile.h"
#include "devices/RawExercise.h"
#include "tests/devices/HrbBlockBuilder.h"
#include "tests/devices/HrmTestSupport.h"

namespace {

class RawSampleTest : public HrmTest {
 protected:
  void SetUp() override {
    HrmTest::SetUp();
    const std::string raw = ReadBytes(SamplePath("s710-cycling-metric.srd"));
    block_.assign(raw.begin(), raw.end());
    ASSERT_EQ(block_.size(), 1364u);
    const hrbtest::Bytes file = hrbtest::WrapHrb(1, 12, 34, block_);
    ASSERT_TRUE(decoded_.ParseHrb(file.data(), file.size()));
    ASSERT_TRUE(ReadHrmFile(SamplePath("s710-cycling-metric.hrm"), text_));
  }

  hrbtest::Bytes block_;
  CHrmFile decoded_;
  CHrmFile text_;
};

TEST_F(RawSampleTest, HeaderValuesMatchTheTextFile) {
  EXPECT_EQ(decoded_.m_nMonitor, 12);
  EXPECT_EQ(text_.m_nMonitor, 12);
  for (const CHrmFile* model : {&decoded_, &text_}) {
    EXPECT_EQ(model->m_stStart.wYear, 2002);
    EXPECT_EQ(model->m_stStart.wMonth, 11);
    EXPECT_EQ(model->m_stStart.wDay, 20);
    EXPECT_EQ(model->m_stStart.wHour, 14);
    EXPECT_EQ(model->m_stStart.wMinute, 7);
    EXPECT_EQ(model->m_stStart.wSecond, 44);
    EXPECT_EQ(model->m_nInterval, 15);
    EXPECT_TRUE(model->m_bSpeed);
    EXPECT_TRUE(model->m_bAltitude);
    EXPECT_FALSE(model->m_bCadence);
    EXPECT_FALSE(model->m_bPower);
  }
  EXPECT_EQ(decoded_.m_strVersion, "106");
  EXPECT_EQ(decoded_.m_strDate, text_.m_strDate);
  EXPECT_EQ(decoded_.m_strStartTime, "14:07");  // raw files: without seconds
  for (int pair : {0, 1}) {
    EXPECT_EQ(decoded_.m_limits[pair].Lower, text_.m_limits[pair].Lower) << pair;
    EXPECT_EQ(decoded_.m_limits[pair].Upper, text_.m_limits[pair].Upper) << pair;
  }
  EXPECT_EQ(decoded_.m_limits[0].Lower, 120);
  EXPECT_EQ(decoded_.m_limits[0].Upper, 155);
  EXPECT_EQ(decoded_.m_limits[1].Lower, 80);
  EXPECT_EQ(decoded_.m_limits[1].Upper, 160);
  EXPECT_EQ(decoded_.m_limits[2].Upper, 160);
  EXPECT_EQ(text_.m_limits[2].Upper, 160);

  EXPECT_EQ(decoded_.m_nTripDistance, 299);
  EXPECT_EQ(decoded_.m_nTripAscent, 240);
  EXPECT_EQ(decoded_.m_nTripAvgAltitude, 253);
  EXPECT_EQ(decoded_.m_nTripMaxAltitude, 300);
  EXPECT_EQ(decoded_.m_nTripOdometer, 1024);
  EXPECT_EQ(decoded_.m_nTripDistance, text_.m_nTripDistance);
  EXPECT_EQ(decoded_.m_nTripAscent, text_.m_nTripAscent);
  EXPECT_EQ(decoded_.m_nTripAvgAltitude, text_.m_nTripAvgAltitude);
  EXPECT_EQ(decoded_.m_nTripMaxAltitude, text_.m_nTripMaxAltitude);
  EXPECT_EQ(decoded_.m_nTripOdometer, text_.m_nTripOdometer);
}

TEST_F(RawSampleTest, LapsMatchTheTextFile) {
  ASSERT_EQ(decoded_.m_laps.size(), 5u);
  ASSERT_EQ(text_.m_laps.size(), 5u);
  const int ends[] = {4192, 15424, 24188, 43850, 44143};
  const int hrs[] = {136, 131, 136, 122, 123};
  const int altitudes[] = {231, 278, 247, 228, 229};
  const int temperatures[] = {40, 30, 40, 40, 40};
  const int minimums[] = {101, 123, 110, 107, 121};
  ASSERT_EQ(decoded_.m_lapStats.size(), 5u);
  for (std::size_t i = 0; i < 5; ++i) {
    for (const CHrmFile* model : {&decoded_, &text_}) {
      const SLAP& lap = model->m_laps[i];
      EXPECT_EQ(lap[SLAP::kEndTime], ends[i]) << "lap " << i;
      EXPECT_EQ(lap[SLAP::kHR], hrs[i]) << "lap " << i;
      EXPECT_EQ(lap[SLAP::kAltitude], altitudes[i]) << "lap " << i;
      EXPECT_EQ(lap[SLAP::kTemperature], temperatures[i]) << "lap " << i;
    }
    // The writer's row 1 minimum: the lap statistics of the decoded samples.
    EXPECT_EQ(decoded_.m_laps[i][SLAP::kMinHR], 0);
    EXPECT_EQ(decoded_.m_lapStats[i].MinHR, minimums[i]) << "lap " << i;
    EXPECT_EQ(text_.m_laps[i][SLAP::kMinHR], minimums[i]) << "lap " << i;
  }
}

TEST_F(RawSampleTest, SamplesMatchExceptTheCleanedSpikeAndTheLastOne) {
  ASSERT_EQ(decoded_.m_samples.size(), 295u);
  ASSERT_EQ(text_.m_samples.size(), 294u);
  for (std::size_t i = 0; i < 294; ++i) {
    const SSAMPLE& d = decoded_.m_samples[i];
    const SSAMPLE& t = text_.m_samples[i];
    if (i != 281) {
      EXPECT_EQ(d.HR, t.HR) << "sample " << i + 1;
    }
    EXPECT_EQ(d.Speed, t.Speed) << "sample " << i + 1;
    EXPECT_EQ(d.Altitude, t.Altitude) << "sample " << i + 1;
  }
  // Sample 282 was 218, outside 30-210: filled from its neighbours.
  EXPECT_EQ(text_.m_samples[281].HR, 218);
  EXPECT_EQ(decoded_.m_samples[281].HR, 135);
  const SSAMPLE& last = decoded_.m_samples.back();
  EXPECT_EQ(last.HR, 123);
  EXPECT_EQ(last.Speed, 0);
  EXPECT_EQ(last.Altitude, 229);
}

// The samples' heart rates average 134.93: 135, rounded as every average.
TEST_F(RawSampleTest, HeartRateStatisticsAreTheRoundedMean) {
  CRawExercise raw;
  ASSERT_TRUE(raw.Init(12, 34, 0, block_.data(), block_.size(), 0));
  EXPECT_EQ(raw.GetRecParam(36), 135);
  int sum = 0;
  for (const SSAMPLE& s : text_.m_samples) sum += s.HR;
  const int count = static_cast<int>(text_.m_samples.size());
  EXPECT_EQ((2 * sum + count) / (2 * count), 135);

  EXPECT_EQ(decoded_.m_nMaxHR, 168);
  EXPECT_EQ(decoded_.m_nRestHR, 101);
  int textMax = 0;
  for (const SSAMPLE& s : text_.m_samples) textMax = std::max<int>(textMax, s.HR);
  EXPECT_EQ(textMax, 218);
}

// What the maker's program recomputes or writes otherwise: the decoded value,
// and that the text file's differs.
TEST_F(RawSampleTest, ValuesTheMakersProgramRecomputes) {
  EXPECT_EQ(decoded_.m_nLength, 44143);
  EXPECT_EQ(decoded_.m_strLength, "1:13:34.3");
  EXPECT_EQ(text_.m_strLength, "1:13:15.0");
  EXPECT_NE(decoded_.m_nLength, text_.m_nLength);

  EXPECT_EQ(decoded_.m_limits[2].Lower, 80);
  EXPECT_EQ(text_.m_limits[2].Lower, 110);

  const int averages[] = {128, 136, 134, 137, 121};
  const int maximums[] = {152, 164, 168, 232, 123};
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(decoded_.m_laps[i][SLAP::kAvgHR], averages[i]) << "lap " << i;
    EXPECT_EQ(decoded_.m_laps[i][SLAP::kMaxHR], maximums[i]) << "lap " << i;
    EXPECT_NE(text_.m_laps[i][SLAP::kAvgHR] * 1000 + text_.m_laps[i][SLAP::kMaxHR],
              averages[i] * 1000 + maximums[i])
        << "lap " << i;
  }
  EXPECT_EQ(decoded_.m_limits[0].Durations[0], 283);
  EXPECT_EQ(decoded_.m_limits[0].Durations[1], 3799);
  EXPECT_EQ(decoded_.m_limits[0].Durations[2], 332);
  EXPECT_EQ(text_.m_limits[0].Durations[0], 0);

  EXPECT_EQ(decoded_.m_nTripAvgSpeed, 251);
  EXPECT_EQ(decoded_.m_nTripMaxSpeed, 1093);
  EXPECT_EQ(text_.m_nTripAvgSpeed, 3208);
  EXPECT_EQ(text_.m_nTripMaxSpeed, 13984);

  EXPECT_EQ(decoded_.m_nCalories, 591);
  EXPECT_EQ(text_.m_nCalories, 0);

  // The first lap's ascent, monitor distance and lap distance.
  const SLAP& lap = decoded_.m_laps[0];
  EXPECT_EQ(lap[SLAP::kAscent], 25);
  EXPECT_EQ(lap[SLAP::kMonitorDistance], 30);
  EXPECT_EQ(lap[SLAP::kDistance], 0);
  EXPECT_EQ(text_.m_laps[0][SLAP::kAscent], 0);
  EXPECT_EQ(text_.m_laps[0][SLAP::kMonitorDistance], 0);
  EXPECT_EQ(text_.m_laps[0][SLAP::kDistance], 30);
}

// Written from the decoded block, the lap rows take the lap statistics of the
// decoded samples: row 1's minimum equals the maker's file, row 2's speed and
// row 4's distance (element 17 is 0) are the decoder's own; the ascent and
// monitor distance of row 3 are the block's, where the maker's file has 0.
TEST_F(RawSampleTest, WrittenLapRowsFromTheDecodedBlock) {
  CHrmFile back;
  ASSERT_TRUE(back.ParseHrm(decoded_.FormatHrm()));
  ASSERT_EQ(back.m_laps.size(), 5u);
  const int minimums[] = {101, 123, 110, 107, 121};
  // Each lap's mean speed rounded (256.96, 219.41, 244.85, 263.66 ...) and
  // the mean as it is times the lap's time (2992.2 m, 6845.7 m ...).
  const int speeds[] = {257, 219, 245, 264, 77};
  const int metres[] = {2992, 6846, 5961, 14400, 85};
  const int makersMetres[] = {2998, 6857, 6019, 14392, 64};
  const int ascents[] = {25, 85, 135, 240, 240};
  const int monitorDistances[] = {30, 98, 157, 299, 299};
  const std::string makers = ReadBytes(SamplePath("s710-cycling-metric.hrm"));
  for (std::size_t i = 0; i < 5; ++i) {
    const SLAP& lap = back.m_laps[i];
    EXPECT_EQ(lap[SLAP::kMinHR], minimums[i]) << "lap " << i;
    EXPECT_EQ(lap[SLAP::kMinHR], text_.m_laps[i][SLAP::kMinHR]) << "lap " << i;
    EXPECT_EQ(lap[SLAP::kSpeed], speeds[i]) << "lap " << i;
    EXPECT_NE(lap[SLAP::kSpeed], text_.m_laps[i][SLAP::kSpeed]) << "lap " << i;
    EXPECT_EQ(RoundToInt(decoded_.m_lapStats[i].Distance * 1000.0), metres[i]) << "lap " << i;
    EXPECT_NE(metres[i], makersMetres[i]);
    EXPECT_NE(makers.find("\n0\t" + std::to_string(makersMetres[i]) + "\t0\t"),
              std::string::npos)
        << "lap " << i;
    EXPECT_EQ(lap[SLAP::kAscent], ascents[i]) << "lap " << i;
    EXPECT_EQ(lap[SLAP::kMonitorDistance], monitorDistances[i]) << "lap " << i;
    EXPECT_EQ(text_.m_laps[i][SLAP::kAscent], 0) << "lap " << i;
    EXPECT_EQ(text_.m_laps[i][SLAP::kMonitorDistance], 0) << "lap " << i;
  }
  // The maker's [Summary-123] holds the decoded third pair, not its Lower3.
  EXPECT_NE(makers.find("\n200\t160\t80\t40\n"), std::string::npos);
}

// A model that held another file keeps nothing of it after a raw read.
TEST_F(RawSampleTest, ReadingARawFileStartsAfresh) {
  CHrmFile model;
  ASSERT_TRUE(ReadHrmFile(SamplePath("s710-cycling-metric.hrm"), model));
  ASSERT_FALSE(model.m_zoneLimits.empty());
  const hrbtest::Bytes file = hrbtest::WrapHrb(1, 12, 34, block_);
  ASSERT_TRUE(model.ParseHrb(file.data(), file.size()));
  EXPECT_TRUE(model.m_zoneLimits.empty());
  EXPECT_EQ(model.m_nVO2max, 45);
  EXPECT_EQ(model.m_nWeight, 0);
  EXPECT_EQ(model.m_nTimer[0], 0);
  EXPECT_EQ(model.FormatHrm(), decoded_.FormatHrm());

  // A refused file leaves no part of the earlier model either.
  EXPECT_FALSE(model.ParseHrb(file.data(), file.size() - 1));
  EXPECT_TRUE(model.m_laps.empty());
  EXPECT_TRUE(model.m_samples.empty());
  EXPECT_EQ(model.m_nMonitor, 0);
}

// A file written from the decoded block keeps the temperature bytes: 4 degrees
// is "40" in row 4, as in the maker's file.
TEST_F(RawSampleTest, WrittenLapTemperaturesAreTenths) {
  const std::string text = decoded_.FormatHrm();
  const std::size_t laps = text.find("[IntTimes]\r\n");
  ASSERT_NE(laps, std::string::npos);
  std::size_t at = laps;
  for (int line = 0; line < 4; ++line) at = text.find("\r\n", at) + 2;
  const std::string row4 = text.substr(at, text.find("\r\n", at) - at);
  std::vector<std::string> columns;
  for (std::size_t from = 0;;) {
    const std::size_t tab = row4.find('\t', from);
    columns.push_back(row4.substr(from, tab - from));
    if (tab == std::string::npos) break;
    from = tab + 1;
  }
  ASSERT_EQ(columns.size(), 6u) << row4;
  EXPECT_EQ(columns[3], "40") << row4;
}

// The same through a file: the extension sets the raw flag, and the file is
// read as bytes.
TEST_F(RawSampleTest, ReadsThroughTheFile) {
  const hrbtest::Bytes bytes = hrbtest::WrapHrb(1, 12, 34, block_);
  const std::string path = TempPath("ZYN20021120140744.HRB");
  WriteBytes(path, std::string(bytes.begin(), bytes.end()));
  CHrmFileEx model;
  ASSERT_TRUE(model.OpenExerciseFile(CExerciseFile::modeRead, path));
  EXPECT_TRUE(model.m_bRaw);
  EXPECT_TRUE(model.ReadExerciseFile());
  EXPECT_TRUE(model.Close());
  EXPECT_TRUE(model.m_samples == decoded_.m_samples);
  ExpectLapsEqual(model, decoded_);

  WriteBytes(path, std::string(bytes.begin(), bytes.end() - 1));
  CHrmFileEx cut;
  ASSERT_TRUE(cut.OpenExerciseFile(CExerciseFile::modeRead, path));
  EXPECT_FALSE(cut.ReadExerciseFile());
  EXPECT_TRUE(cut.m_samples.empty());
}

}  // namespace
