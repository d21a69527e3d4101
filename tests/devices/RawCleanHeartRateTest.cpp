// The heart-rate clean-up of decoded recordings: gap filling, the spike
// filter of R-R recordings and the statistics.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devices/RawExercise.h"
#include "tests/support/TestEnv.h"

namespace {

// Runs heart rates through CRawExercise::CleanHeartRate and checks what it leaves behind. A table
// of named cases feeds one parameterized test, which builds the samples, cleans them in place and
// compares them. The R-R flag decides whether spikes are smoothed as well as gaps filled. A second
// fixture covers the statistics, which GetRecParam reports from the samples only once the clean-up
// has run.
struct SCleanCase {
  std::string name;
  bool rr;
  std::vector<int> in;
  std::vector<int> out;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SCleanCase.
void PrintTo(const SCleanCase& c, std::ostream* os) { *os << c.name; }

// A gap needs a valid beat on both sides: 150, 20, 20, 160 rises by 10 / 3 a step, giving 153 and
// 157. Seven samples are too few for the spike filter, eight are enough.
std::vector<SCleanCase> CleanCases() {
  return {
      {"leadingInvalidStays", false, {20, 150, 150}, {20, 150, 150}},
      {"gapFilledOnTheLine", false, {150, 20, 20, 160}, {150, 153, 157, 160}},
      {"fallingGap", false, {160, 0, 0, 150}, {160, 157, 153, 150}},
      {"tooHighIsInvalid", false, {100, 211, 110}, {100, 105, 110}},
      {"limitsAreValid", false, {30, 210, 30}, {30, 210, 30}},
      {"gapOpenAtTheEndStays", false, {150, 20, 20}, {150, 20, 20}},
      {"spikeOfAnRRRecording", true, {120, 121, 120, 119, 140, 120, 121, 119, 120},
       {120, 121, 120, 119, 120, 120, 121, 119, 120}},
      {"spikeStaysWithoutRR", false, {120, 121, 120, 119, 140, 120, 121, 119, 120},
       {120, 121, 120, 119, 140, 120, 121, 119, 120}},
      {"shortRecordingOnlyGapFilled", true, {120, 121, 180, 120, 121, 20, 125},
       {120, 121, 180, 120, 121, 123, 125}},
      {"eightSamplesFiltered", true, {100, 100, 100, 130, 100, 100, 100, 100},
       {100, 100, 100, 100, 100, 100, 100, 100}},
      {"fiveFromTheMeanIsReplaced", true, {120, 120, 120, 120, 125, 120, 120, 120, 120},
       {120, 120, 120, 120, 120, 120, 120, 120, 120}},
      {"fourFromTheReferenceStays", true, {120, 120, 120, 120, 124, 120, 120, 120, 120},
       {120, 120, 120, 120, 124, 120, 120, 120, 120}},
      // 124 is 4 from its reference (120) though 6 from the mean of the others.
      {"fourFromTheReferenceIsNoSpike", true, {130, 130, 130, 120, 124, 130, 110, 110, 110},
       {130, 130, 130, 120, 124, 130, 110, 110, 110}},
      // The mean is rounded half up, and each beat becomes the next reference.
      {"stepIsSmoothedOnce", true, {100, 100, 100, 110, 110, 110, 110, 110, 110},
       {100, 100, 100, 105, 110, 110, 110, 110, 110}},
      {"empty", true, {}, {}},
      {"one", true, {250}, {250}},
  };
}

class RawCleanHeartRateTest : public ZolmTest, public ::testing::WithParamInterface<SCleanCase> {};

TEST_P(RawCleanHeartRateTest, Cleans) {
  const SCleanCase& c = GetParam();
  CRawExercise raw;
  // Without this flag the 140 among beats near 120 is kept.
  raw.m_flags = c.rr ? unsigned{CRawExercise::kRR} : 0u;
  for (int hr : c.in) {
    SSAMPLE s;
    // HR holds one byte, so case values must stay within 0 to 255.
    s.HR = static_cast<std::uint8_t>(hr);
    raw.m_samples.push_back(s);
  }
  raw.CleanHeartRate();
  std::vector<int> out;
  for (const SSAMPLE& s : raw.m_samples) out.push_back(s.HR);
  EXPECT_EQ(out, c.out);
  // Holds for the empty recording too.
  EXPECT_TRUE(raw.Has(CRawExercise::kStatistics));
}

// GoogleTest accepts only letters, digits and underscores here, and each name must be unique.
INSTANTIATE_TEST_SUITE_P(Recordings, RawCleanHeartRateTest, ::testing::ValuesIn(CleanCases()),
                         [](const auto& info) { return info.param.name; });

class RawHeartRateStatisticsTest : public ZolmTest {};

TEST_F(RawHeartRateStatisticsTest, ZerosCountOnlyForTheMaximum) {
  CRawExercise raw;
  for (int hr : {0, 100, 101, 0}) {
    SSAMPLE s;
    s.HR = static_cast<std::uint8_t>(hr);
    raw.m_samples.push_back(s);
  }
  EXPECT_EQ(raw.GetRecParam(35), 0);  // before the statistics: the block's (none here)
  raw.CleanHeartRate();
  // A counted zero would make this minimum 0 and pull the average down to about 50.
  EXPECT_EQ(raw.GetRecParam(35), 100);
  EXPECT_EQ(raw.GetRecParam(36), 101);  // 100.5, rounded halves up
  EXPECT_EQ(raw.GetRecParam(37), 101);

  CRawExercise none;
  // No beat counts here, so the average has nothing to divide by.
  none.m_samples.resize(3);
  none.CleanHeartRate();
  EXPECT_EQ(none.m_nMinHR, 0);
  EXPECT_EQ(none.m_nMaxHR, 0);
  EXPECT_EQ(none.m_nAvgHR, 0);
}

}  // namespace
