/*
 * Checks that an HRM model survives being written to text and read back. The first test builds
 * models in memory, writes and reads each one twice, and compares the two reads with each other
 * and then the first read with the built model. That second comparison adjusts the expected values
 * for whatever the format drops, pads or takes from lap statistics. The other test starts from
 * sample files on disk, requires a second write to repeat the first text, and pins some values and
 * rows of the files.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "core/text/NumberHelpers.h"
#include "devices/HrmFile.h"
#include "tests/devices/HrmTestSupport.h"

namespace {

// Slot 0 takes the end time and slots 1 to 30 take seed + k, so neighbouring fields differ and a
// swapped pair shows. Lap(100, 10) holds 11 in slot 1 and 40 in slot 30.
SLAP Lap(int end, int seed) {
  SLAP lap;
  lap[0] = end;
  for (std::size_t k = 1; k <= 30; ++k) lap[k] = seed + static_cast<int>(k);
  return lap;
}

void FillHeader(CHrmFile& m) {
  m.m_strVersion = "106";
  m.m_nMonitor = 22;
  // The third member of SYSTEMTIME is the day of the week, so this is 31 December 2009, a Thursday
  // (4).
  m.m_stStart = SYSTEMTIME{2009, 12, 4, 31, 23, 59, 58, 0};
  m.m_nTimer[0] = 60;
  m.m_nTimer[1] = 3725;
  m.m_nTimer[2] = 360000;
  // The durations in the inner braces are nonzero on purpose: the test expects them to read back
  // as 0.
  m.m_limits[0] = {110, 150, {10, 20, 30}};
  m.m_limits[1] = {120, 160, {1, 2, 3}};
  m.m_limits[2] = {130, 170, {4, 5, 6}};
  m.m_nMaxHR = 195;
  m.m_nRestHR = 48;
  m.m_nVO2max = 52;
  m.m_nWeight = 160;
  // The equals sign and the tab also act as separators in the file's text, so the name must not be
  // cut at either.
  m.m_strName = "Hill repeats = 3\tx";
  m.m_nCalories = 812;
  m.m_nTripDistance = 299;
  m.m_nTripAscent = 240;
  m.m_nTripAvgAltitude = -3;
  m.m_nTripMaxAltitude = 300;
  m.m_nTripAvgSpeed = 3208;
  m.m_nTripMaxSpeed = 13984;
  m.m_nTripOdometer = 1024;
  m.m_zoneLimits = {190, 170, 150, 130, 110, 90};
}

struct SBuilt {
  const char* what;
  std::function<void(CHrmFile&)> build;
};

}  // namespace

using HrmRoundTrip = HrmTest;

TEST_F(HrmRoundTrip, BuiltModels) {
  const SBuilt cases[] = {
      {"heart rate only",
       [](CHrmFile& m) {
         FillHeader(m);
         m.m_bHR = 1;
         m.m_nInterval = 5;
         m.m_nLength = 150;
         m.m_laps = {Lap(100, 10), Lap(150, 40)};
         for (int i = 0; i < 30; ++i) m.m_samples.push_back(MakeHrmSample(100 + i));
       }},
      {"every channel, US units, negative altitude",
       [](CHrmFile& m) {
         FillHeader(m);
         m.m_bHR = m.m_bSpeed = m.m_bCadence = m.m_bAltitude = m.m_bPower = m.m_bUSUnits = 1;
         m.m_nInterval = 1;
         m.m_nLength = 36000 * 3 + 1;
         SLAP first = Lap(40, 0);
         first[SLAP::kMinHR] = 0;  // comes from the statistics
         SLAP second = Lap(80, 100);
         second[SLAP::kDistance] = -7;
         m.m_laps = {first, second};
         // Speed runs from 65535 down to 65527, the top of the unsigned 16-bit range, and altitude
         // from -12 down to -8012.
         for (int i = 0; i < 9; ++i)
           m.m_samples.push_back(MakeHrmSample(120 + i, 65535 - i, 90, -12 - i * 1000, 400 + i, 40, i));
         m.ComputeLapStatsFromSamples();
       }},
      {"R-R recording",
       [](CHrmFile& m) {
         FillHeader(m);
         m.m_bHR = 1;
         m.m_bSpeed = 1;  // not written: an R-R file has one column
         m.m_nInterval = CHrmFile::kRRInterval;
         m.m_nLength = 24567;
         m.m_laps = {Lap(24567, 5)};
         // Expected heart rates are 60000 / RR in whole numbers: 75, 60, 0 for the zero interval,
         // 180 for 333, and 0 for 2500, whose 24 bpm is out of range.
         for (int rr : {800, 1000, 0, 333, 2500})
           m.m_samples.push_back(MakeHrmSample(0, 7, 0, 0, 0, 0, 0, rr));
       }},
  };
  for (const SBuilt& c : cases) {
    SCOPED_TRACE(c.what);
    CHrmFile built;
    c.build(built);
    // The lambda returns a copy, taken before writing, so the lap checks below can look up the
    // statistics by lap index.
    const std::vector<CSampleSetStats> stats = [&] {
      built.FillMissingLapStats();
      return built.m_lapStats;
    }();

    const std::string firstText = WriteHrmFile(TempPath("1.hrm"), built);
    ASSERT_FALSE(firstText.empty());
    CHrmFile first;
    ASSERT_TRUE(ReadHrmFile(TempPath("1.hrm"), first));
    // Written straight after the read, with no statistics computed.
    ASSERT_TRUE(first.m_lapStats.empty());
    const std::string secondText = WriteHrmFile(TempPath("2.hrm"), first);
    ASSERT_FALSE(secondText.empty());
    CHrmFile second;
    ASSERT_TRUE(ReadHrmFile(TempPath("2.hrm"), second));

    // The first read has already lost what the format cannot hold, so here the two models must
    // agree in full.
    ExpectHrmModelsEqual(first, second);

    // The first read against the built model.
    ExpectHeadersEqual(built, first);
    // FillHeader sets only m_stStart; the read supplies this day.month.year text.
    EXPECT_EQ("31.12.2009", first.m_strDate);
    ExpectLimitsEqual(built, first, false);
    for (const SHRLIMIT& limit : first.m_limits) {
      EXPECT_EQ(0, limit.Durations[0] + limit.Durations[1] + limit.Durations[2]);
    }
    std::vector<UINT> zones = built.m_zoneLimits;
    // Six limits were set and eleven are read, the last five as 0.
    zones.resize(11, 0);
    EXPECT_EQ(zones, first.m_zoneLimits);

    ASSERT_EQ(built.m_laps.size(), first.m_laps.size());
    for (std::size_t i = 0; i < built.m_laps.size(); ++i) {
      SLAP expected = built.m_laps[i];
      // A lap minimum of 0 counts as unset and is replaced by the one from the statistics; any
      // other value is kept.
      if (expected[SLAP::kMinHR] == 0) expected[SLAP::kMinHR] = stats[i].MinHR;
      expected[SLAP::kSpeed] = static_cast<int>(stats[i].AvgSpeed);
      // Lap() also filled slots 21 to 30, but these do not survive the file and read as 0.
      for (std::size_t k = 21; k < SLAP::kCount; ++k) expected[k] = 0;
      EXPECT_EQ(expected, first.m_laps[i]) << "lap " << i;
    }

    ASSERT_EQ(built.m_samples.size(), first.m_samples.size());
    for (std::size_t i = 0; i < built.m_samples.size(); ++i) {
      SSAMPLE expected = built.m_samples[i];
      if (built.m_nInterval == CHrmFile::kRRInterval) {
        // A beat of 2.5 s (24 bpm) is a heart rate no workout accepts: read as
        // missing, its interval kept.
        const int bpm = expected.RR ? 60000 / expected.RR : 0;
        expected = MakeHrmSample(bpm >= 30 && bpm <= 240 ? bpm : 0, 0, 0, 0, 0, 0, 0, expected.RR);
        // Its speed column, which an R-R file does not write, is none.
        expected.Missing = SSAMPLE::kNoSpeed;
      }
      EXPECT_EQ(expected, first.m_samples[i]) << "sample " << i;
    }
  }
}

TEST_F(HrmRoundTrip, PublicSamples) {
  for (const char* name : {"s410-sample.hrm", "s710-cycling-metric.hrm"}) {
    SCOPED_TRACE(name);
    CHrmFile original;
    ASSERT_TRUE(ReadHrmFile(SamplePath(name), original));
    const std::string firstText = WriteHrmFile(TempPath("1.hrm"), original);
    ASSERT_FALSE(firstText.empty());
    CHrmFile again;
    ASSERT_TRUE(ReadHrmFile(TempPath("1.hrm"), again));
    ExpectHrmModelsEqual(original, again);
    const std::string secondText = WriteHrmFile(TempPath("2.hrm"), again);
    // The comparison is between two written texts, not with the sample itself, whose layout may
    // differ from the writer's.
    EXPECT_EQ(firstText, secondText);
  }

  CHrmFile s410;
  ASSERT_TRUE(ReadHrmFile(SamplePath("s410-sample.hrm"), s410));
  EXPECT_EQ(9, s410.m_nMonitor);
  EXPECT_EQ(11u, s410.m_laps.size());
  EXPECT_EQ(84, s410.m_nWeight);
  EXPECT_EQ(42, s410.m_nVO2max);

  CHrmFile s710;
  ASSERT_TRUE(ReadHrmFile(SamplePath("s710-cycling-metric.hrm"), s710));
  ASSERT_EQ(5u, s710.m_laps.size());
  EXPECT_EQ(294u, s710.m_samples.size());
  const std::string text = s710.FormatHrm();
  // The lap distance of 2998 m is written back to the metre; the
  // temperature is not multiplied.
  EXPECT_NE(std::string::npos, text.find("\r\n0\t2998\t0\t40\t0\t0\r\n"));
  EXPECT_EQ(std::string::npos, text.find("\t400\t"));
  const std::size_t lap = text.find("[IntTimes]\r\n");
  ASSERT_NE(std::string::npos, lap);
  // The heading and its line break take 12 characters, so the first lap's rows must follow it
  // directly.
  EXPECT_EQ(lap + 12, text.find("0:06:59.2\t136\t101\t128\t151\r\n0\t0\t0\t141\t0\t231\r\n"
                                "0\t0\t0\t0\t0\r\n0\t2998\t0\t40\t0\t0\r\n",
                                lap));
}
