/*
 * Checks the exercise model itself: its default values, the statistics over a set of samples,
 * opening files by mode and extension, the choice of reader, and the lap statistics.
 * CSampleSetStats takes samples one by one through AddSample() and is read after Finish(), which
 * is given the duration in tenths of a second. Lap statistics come either from the laps' own
 * elements or from walking the samples against the lap end times, and the two give different
 * minimum heart rates for a lap without data.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "devices/HrmFile.h"
#include "tests/devices/HrmTestSupport.h"

using HrmModel = HrmTest;

TEST_F(HrmModel, ConstructedValues) {
  CHrmFileEx model;
  EXPECT_EQ(0, model.m_bRaw);
  EXPECT_EQ(45, model.m_nVO2max);
  ASSERT_EQ(3u, model.m_limits.size());
  for (const SHRLIMIT& limit : model.m_limits) EXPECT_EQ(SHRLIMIT(), limit);
  EXPECT_EQ(0, model.m_nLength);
  EXPECT_EQ(0, model.m_nWeight);
  EXPECT_TRUE(model.m_strVersion.empty());
  EXPECT_TRUE(model.m_laps.empty());
  EXPECT_TRUE(model.m_samples.empty());
  EXPECT_TRUE(model.m_lapStats.empty());
  EXPECT_EQ(0, model.m_stStart.wYear);
}

TEST_F(HrmModel, SampleSetStats) {
  {
    SCOPED_TRACE("heart rates all 0");
    CSampleSetStats stats;
    for (int i = 0; i < 4; ++i) stats.AddSample(0, 0, 0, 0, 0);
    stats.Finish(200);
    // A 0 does not count as a heart rate, so the minimum keeps its starting value of 250.
    EXPECT_EQ(250, stats.MinHR);
    EXPECT_EQ(0, stats.AvgHR);
    EXPECT_EQ(0, stats.AvgCadence);
  }
  {
    SCOPED_TRACE("no speed");
    CSampleSetStats stats;
    stats.AddSample(120, 80, 0, 0, 0);
    stats.Finish(36000);
    EXPECT_EQ(0.0f, stats.Distance);
  }
  {
    SCOPED_TRACE("three samples");
    CSampleSetStats stats;
    stats.AddSample(120, 0, 10, 100, 0);
    stats.AddSample(130, 0, 15, 100, 0);
    stats.AddSample(0, 0, 12, 100, 0);
    stats.Finish(300);
    EXPECT_EQ(120, stats.MinHR);
    EXPECT_EQ(130, stats.MaxHR);
    // The 0 is left out of the average: (120 + 130) / 2 is 125, where counting it would give 83.
    // SampleCount still includes it.
    EXPECT_EQ(125, stats.AvgHR);
    EXPECT_EQ(100, stats.AvgSpeed);
    // Only rises add up: 10 to 15 gives 5, and the drop to 12 takes nothing away.
    EXPECT_EQ(5, stats.Ascent);
    EXPECT_EQ(15, stats.MaxAltitude);
    EXPECT_EQ(3, stats.SampleCount);
    // A speed of 100 is 10 km/h and 300 tenths are 30 s: 10 * 30 / 3600 is 0.0833 km.
    EXPECT_NEAR(0.0833, stats.Distance, 1e-4);
  }
  {
    SCOPED_TRACE("no samples");
    CSampleSetStats stats;
    stats.Finish(50);
    EXPECT_EQ(50, stats.Duration);
    EXPECT_EQ(0, stats.AvgSpeed);
    EXPECT_EQ(0, stats.AvgPower);
  }
  {
    // The first sample's altitude is a start, not a rise; a long recording
    // at the largest values does not overflow the sums.
    CSampleSetStats stats;
    // 100000 * 65535 is about 6.55 billion, more than a 32-bit sum can hold.
    for (int i = 0; i < 100000; ++i) stats.AddSample(255, 255, 500, 65535, 65535);
    stats.Finish(10);
    EXPECT_EQ(0, stats.Ascent);
    EXPECT_EQ(65535, stats.AvgSpeed);
    EXPECT_EQ(65535, stats.AvgPower);
    EXPECT_EQ(255, stats.AvgCadence);
  }
}

TEST_F(HrmModel, RawFlagComesFromTheExtension) {
  const std::string folder = home().Root();
  for (const char* name : {"a.HRB", "a.hrb", "a.hrm", "a"}) WriteBytes(folder + "/" + name, "x");
  struct Case {
    const char* name;
    int before;
    int after;
  } cases[] = {
      {"a.HRB", 0, 1}, {"a.hrb", 0, 1}, {"a.hrm", 1, 0}, {"a", 1, 1}, {"a", 0, 0},
  };
  for (const Case& c : cases) {
    CHrmFile model;
    // The flag starts at the opposite value where a change is expected. The two extensions set or
    // clear it in either case of letters, while a name without one keeps what was there, hence the
    // two rows for "a".
    model.m_bRaw = c.before;
    EXPECT_TRUE(model.OpenExerciseFile(CExerciseFile::modeRead, folder + "/" + c.name)) << c.name;
    EXPECT_EQ(c.after, model.m_bRaw) << c.name;
  }
  // A dot in a folder name is no extension.
  std::filesystem::create_directory(folder + "/x.hrb");
  WriteBytes(folder + "/x.hrb/plain", "x");
  CHrmFile model;
  EXPECT_TRUE(model.OpenExerciseFile(CExerciseFile::modeRead, folder + "/x.hrb/plain"));
  EXPECT_EQ(0, model.m_bRaw);
}

TEST_F(HrmModel, OpenFailures) {
  CHrmFile model;
  EXPECT_FALSE(model.OpenExerciseFile(CExerciseFile::modeRead, TempPath("missing.hrm")));
  EXPECT_EQ(ENOENT, model.LastError());
  // A file that cannot be created.
  EXPECT_FALSE(model.OpenExerciseFile(CExerciseFile::modeCreateWrite,
                                      TempPath("no/such/folder/x.hrm")));
  EXPECT_FALSE(model.IsOpen());
  EXPECT_FALSE(model.OpenExerciseFile(0x20, TempPath("x.hrm")));
  // Create and write truncates an existing file.
  WriteBytes(TempPath("old.hrm"), std::string(5000, 'x'));
  ASSERT_TRUE(model.OpenExerciseFile(CExerciseFile::modeCreateWrite, TempPath("old.hrm")));
  EXPECT_TRUE(model.Write("ab"));
  EXPECT_TRUE(model.Close());
  EXPECT_EQ("ab", ReadBytes(TempPath("old.hrm")));
}

TEST_F(HrmModel, ReadExerciseFileChoosesTheReader) {
  // A text file named .hrb goes to the raw reader, which refuses it.
  const std::string text = ReadBytes(SamplePath("s410-sample.hrm"));
  // The same bytes go under two names, so the extension alone decides which reader runs.
  WriteBytes(TempPath("text.hrb"), text);
  WriteBytes(TempPath("text.hrm"), text);
  CHrmFile raw;
  ASSERT_TRUE(raw.OpenExerciseFile(CExerciseFile::modeRead, TempPath("text.hrb")));
  EXPECT_FALSE(raw.ReadExerciseFile());
  CHrmFile hrm;
  ASSERT_TRUE(hrm.OpenExerciseFile(CExerciseFile::modeRead, TempPath("text.hrm")));
  EXPECT_TRUE(hrm.ReadExerciseFile());
  EXPECT_EQ(9, hrm.m_nMonitor);
}

TEST_F(HrmModel, LapStatsFromLaps) {
  CHrmFile model;
  model.m_laps.resize(2);
  model.m_laps[0][SLAP::kMinHR] = 101;
  // Laps hold the distance in tenths, so 30 becomes 3.0; the speed is taken over as it is.
  model.m_laps[0][SLAP::kDistance] = 30;
  model.m_laps[0][SLAP::kSpeed] = 251;
  model.ComputeLapStatsFromLaps();
  ASSERT_EQ(2u, model.m_lapStats.size());
  EXPECT_EQ(101, model.m_lapStats[0].MinHR);
  EXPECT_FLOAT_EQ(3.0f, model.m_lapStats[0].Distance);
  EXPECT_EQ(251, model.m_lapStats[0].AvgSpeed);
  EXPECT_EQ(0, model.m_lapStats[1].MinHR);

  // Filling missing entries keeps the computed ones.
  model.m_lapStats.resize(1);
  // 77 differs from the 101 in the lap, so an entry that was computed again would show.
  model.m_lapStats[0].MinHR = 77;
  model.m_laps.resize(3);
  model.FillMissingLapStats();
  ASSERT_EQ(3u, model.m_lapStats.size());
  EXPECT_EQ(77, model.m_lapStats[0].MinHR);
  EXPECT_EQ(0, model.m_lapStats[2].MinHR);
}

TEST_F(HrmModel, LapStatsFromSamplesWalkTheClock) {
  // Interval 5 s: the clock advances 50 tenths per sample.
  auto build = [](std::vector<int> ends, std::vector<int> hrs) {
    auto model = std::make_unique<CHrmFile>();
    model->m_nInterval = 5;
    for (int end : ends) {
      SLAP lap;
      lap[SLAP::kEndTime] = end;
      model->m_laps.push_back(lap);
    }
    for (int hr : hrs) {
      SSAMPLE s;
      s.HR = static_cast<std::uint8_t>(hr);
      s.Speed = 100;
      model->m_samples.push_back(s);
    }
    model->ComputeLapStatsFromSamples();
    return model;
  };
  {
    SCOPED_TRACE("samples beyond the last lap are not counted");
    // Six samples move the clock from 50 to 300. The first two end by 100 and belong to the first
    // lap, the next two end by 200 and belong to the second, and the heart rates 140 and 150 lie
    // past the last lap end.
    auto m = build({100, 200}, {100, 110, 120, 130, 140, 150});
    ASSERT_EQ(2u, m->m_lapStats.size());
    EXPECT_EQ(2, m->m_lapStats[0].SampleCount);
    EXPECT_EQ(100, m->m_lapStats[0].MinHR);
    EXPECT_EQ(100, m->m_lapStats[0].Duration);
    EXPECT_EQ(2, m->m_lapStats[1].SampleCount);
    EXPECT_EQ(120, m->m_lapStats[1].MinHR);
    EXPECT_EQ(130, m->m_lapStats[1].MaxHR);
    EXPECT_EQ(100, m->m_lapStats[1].Duration);
  }
  {
    SCOPED_TRACE("the recording ends inside the second of three laps");
    auto m = build({100, 200, 300}, {100, 110, 120});
    ASSERT_EQ(3u, m->m_lapStats.size());
    EXPECT_EQ(2, m->m_lapStats[0].SampleCount);
    EXPECT_EQ(1, m->m_lapStats[1].SampleCount);
    EXPECT_EQ(50, m->m_lapStats[1].Duration);  // clock 150 - previous end 100
    EXPECT_EQ(0, m->m_lapStats[2].SampleCount);
    EXPECT_EQ(0, m->m_lapStats[2].Duration);
    // A lap that no sample reached keeps the starting minimum of 250, whereas an empty lap
    // computed from lap elements has 0.
    EXPECT_EQ(250, m->m_lapStats[2].MinHR);
  }
  {
    SCOPED_TRACE("no laps");
    // Without lap ends there is nothing to assign the samples to, so no entry is made for the
    // recording as a whole.
    auto m = build({}, {100, 110});
    EXPECT_TRUE(m->m_lapStats.empty());
  }
}
