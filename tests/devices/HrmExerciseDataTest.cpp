/*
 * Runs the exercise download on a simulated monitor, from reading a summary, filling a workout and
 * cleaning heart rates to reading samples and laps and writing the exercise file. Monitor() builds
 * a folder with a sample exercise, installs it and makes its family the current one; the tests
 * then change single answers through Param lines, Script() or FailNext(). The family decides much
 * of the expected path, such as which summary call is made and whether the monitor writes the file
 * itself. For a family whose summary comes from an analysis, AnalyzeFile() has to run first.
 */
#include <sys/stat.h>

#include <cmath>

#include "core/profile/UserProfile.h"
#include "core/records/Workout.h"
#include "devices/HrmExerciseData.h"
#include "devices/HrmIniFile.h"
#include "devices/HrmProfile.h"
#include "tests/devices/HrmMonitorTestSupport.h"

namespace {

class HrmExerciseDataTest : public HrmMonitorTest {
 protected:
  // A monitor of the family holding the sample as exercise 0 (and more
  // monitor.ini lines), installed, with the family as the current one.
  CHrmSimulatedMonitor& Monitor(int family, const std::string& more = "",
                                const std::string& sample = "s410-sample.hrm") {
    g_hrmState.Ident.Family = family;
    // The extra text follows the Family line inside [Monitor], so lines meant for an exercise have
    // to open their own section, as the callers do with "[Exercise 0]".
    return Install(MakeFolder("m" + std::to_string(family) + std::to_string(++made_),
                              "[Monitor]\nFamily=" + std::to_string(family) + "\n" + more,
                              {{sample, "a.hrm"}}));
  }
  int made_ = 0;
};

TEST_F(HrmExerciseDataTest, SummariesComeFromTheCallTheFamilyNeeds) {
  CHrmSimulatedMonitor& m = Monitor(9);
  ASSERT_TRUE(m.AnalyzeFile(0, 0));  // received by sound: already analysed
  SHrmExerciseSummary fromAnalysis;
  ASSERT_TRUE(ReadExerciseSummary(0, fromAnalysis));
  SHRMEXESUMMARY direct;
  ASSERT_TRUE(m.GetExeFileInfo(0, &direct));
  // Compares the structures byte by byte, so the summary taken from the analysis has to match the
  // one the monitor gives directly in every field.
  EXPECT_EQ(std::memcmp(&fromAnalysis.Info, &direct, sizeof direct), 0);
  EXPECT_EQ(fromAnalysis.Index, 0);
  EXPECT_EQ(m.texts[2], std::vector<std::string>{"Reading...           "});

  struct Case {
    int family;
    const char* call;
  } cases[] = {{30, "GetExeFileInfoEx(0, 0)"}, {38, "GetExeFileInfoEx(0, 0)"},
               {12, "GetExeFileInfo(0)"},      {22, "GetExeFileInfo(0)"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.family);
    CHrmSimulatedMonitor& mon = Monitor(c.family);
    SHrmExerciseSummary s;
    ASSERT_TRUE(ReadExerciseSummary(0, s));
    EXPECT_EQ(s.Info.Date, 20040426);
    EXPECT_NE(std::find(mon.calls.begin(), mon.calls.end(), c.call), mon.calls.end());
  }
}

TEST_F(HrmExerciseDataTest, WorkoutsFromAnalysedExercises) {
  struct Case {
    const char* name;
    int family;
    std::string overrides;
    int prefUnits;
    std::function<void(const CWorkout&)> check;
  };
  const Case cases[] = {
      {"date, duration, energy", 25, "Param9=20200315\nParam10=361234\nParam11=3600400\nParam80=350\n", 1,
       [](const CWorkout& w) {
         // Param10 counts tenths of a second from midnight: 361234 is 36123.4 s, which is 10:02:03
         // with the fraction dropped. Param11 is in milliseconds, so 3600400 gives 3600 s.
         EXPECT_EQ(w.Date, CTime(2020, 3, 15, 10, 2, 3));
         EXPECT_EQ(w.Duration.GetTotalSeconds(), 3600);
         EXPECT_TRUE(w.Workout_Data & 0x2);
         EXPECT_EQ(w.Calories, 350);
         EXPECT_NEAR(w.Fat, 0.0454, 0.0001);
       }},
      // The fat of the energy the workout holds, as every import stores it:
      // the two fields agree.
      {"energy beyond 16 bits is held, not wrapped", 25, "Param80=40000\n", 1,
       [](const CWorkout& w) {
         // 32767 is the largest signed 16-bit value; 40000 cut to 16 bits would become -25536. The
         // fat follows the held value and comes to about 4.247, where 40000 would give about
         // 5.184.
         EXPECT_EQ(w.Calories, 32767);
         EXPECT_NEAR(w.Fat, 32767 / 3500.0 / 2.20459, 1e-5);
       }},
      {"CS300 percentages", 32, "Param133=1\nParam134=190\nParam36=80\nParam37=100\n", 1,
       [](const CWorkout& w) {
         // With Param133 at 1 the heart rates are percentages of Param134: 80 percent of 190 is
         // 152, and 100 percent is 190.
         EXPECT_EQ(w.HR, 152);
         EXPECT_EQ(w.HR_Max, 190);
       }},
      // A factor whose product with the heart rate passes int: no overflow.
      {"CS300 factor beyond int", 32, "Param133=1\nParam134=2147483647\nParam36=80\nParam37=100\n",
       1, [](const CWorkout&) {}},
      {"F6 zones", 25, "Param11=3600000\nParam70=6000\nParam73=18000\nParam76=12000\n", 1,
       [](const CWorkout& w) {
         // The three zone times add up to 36000 tenths, the 3600 s of Param11. The longest, 18000,
         // is half of that, hence 50 percent.
         EXPECT_EQ(w.Zone, 3);
         EXPECT_EQ(w.Exertion, 2);
         EXPECT_FLOAT_EQ(w.Pct, 50);
       }},
      {"F6 without zone times", 25,
       "Param11=3600000\nParam70=0\nParam73=0\nParam76=0\nParam71=0\nParam72=0\nParam74=0\nParam75=0\n"
       "Param77=0\nParam69=0\n",
       1,
       [](const CWorkout& w) {
         EXPECT_EQ(w.Zone, 0);
         EXPECT_EQ(w.Exertion, -1);
         EXPECT_EQ(w.Pct, 0);
       }},
      {"RS200 metric", 30, "Param38=100000\nParam135=3000\nParam126=500\nParam11=1000000\n", 1,
       [](const CWorkout& w) {
         // 100000 gives 10 km, so Param38 counts tenths of a metre for this family.
         EXPECT_FLOAT_EQ(w.Distance, 10);
         EXPECT_EQ(w.Distance_Unit, 1);
         // The pace is a speed in metres per second, as in the CS200 rows. 10 km in the 1000 s of
         // Param11 would be 10, so 3.3333 does not come from distance and duration.
         EXPECT_NEAR(w.Pace, 3.3333, 0.0001);
         EXPECT_EQ(w.Pace_Unit, 5);
         EXPECT_EQ(w.Zone, 2);
         EXPECT_EQ(w.Exertion, 3);
       }},
      {"RS200 US", 30, "Param38=100000\nParam135=3000\n", 0,
       [](const CWorkout& w) {
         EXPECT_NEAR(w.Distance, 6.2137, 0.001);
         EXPECT_EQ(w.Distance_Unit, 0);
         EXPECT_EQ(w.Pace_Unit, 4);
       }},
      {"CS200 in miles", 31, "Param8=1\nParam38=50\nParam11=1800000\n", 1,
       [](const CWorkout& w) {
         // Here Param38 counts tenths of the unit that Param8 selects, so 50 is 5 miles. The
         // profile asks for metric (PrefUnits is 1) and the result is still in miles: for this
         // family the monitor's unit wins.
         EXPECT_FLOAT_EQ(w.Distance, 5);
         EXPECT_EQ(w.Distance_Unit, 0);
         EXPECT_EQ(w.Pace_Unit, 0);
         EXPECT_NEAR(w.Pace, 5 * 1609.344 / 1800, 1e-4);
       }},
      {"CS200 in km", 31, "Param8=0\nParam38=50\nParam11=1800000\n", 1,
       [](const CWorkout& w) {
         EXPECT_EQ(w.Distance_Unit, 1);
         EXPECT_EQ(w.Pace_Unit, 1);
         EXPECT_NEAR(w.Pace, 5 * 1000.0 / 1800, 1e-4);
       }},
      {"CS200 under half a second", 31, "Param38=50\nParam11=400\n", 1,
       [](const CWorkout& w) { EXPECT_EQ(w.Pace, 0); }},
      {"no duration stops after the heart rates", 30, "Param11=0\nParam38=100000\nParam36=140\n", 1,
       [](const CWorkout& w) {
         // The heart rates are filled before a zero duration ends the work and the distance would
         // come after it, so Param38 has no effect here.
         EXPECT_EQ(w.HR, 140);
         EXPECT_EQ(w.Distance, 0);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_currentProfile.PrefUnits = c.prefUnits;
    Monitor(c.family, "\n[Exercise 0]\n" + c.overrides);
    CWorkout w;
    FillWorkoutFromAnalysis(0, w);
    c.check(w);
  }
  // The energy as analysed, for the save to tell what was cut.
  Monitor(25, "\n[Exercise 0]\nParam80=40000\n");
  CWorkout w;
  EXPECT_EQ(FillWorkoutFromAnalysis(0, w), 40000);
}

TEST_F(HrmExerciseDataTest, HeartRateCleanUp) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> in;
    bool rr;
    std::vector<std::uint8_t> out;
  };
  // In the first row the two zeros are spread evenly between 80 and 100: steps of 6.67 give 86.67
  // and 93.33, rounded to 87 and 93. A gap at either end has a heart rate on one side only and is
  // left. The spike rows differ in room: index 3 of 8 has four samples after it, while index 3 of
  // 7 and index 4 of 8 have three and stay as they are.
  const Case cases[] = {
      {"gap bridged", {80, 0, 0, 100}, false, {80, 87, 93, 100}},
      {"leading gap stays", {0, 0, 90}, false, {0, 0, 90}},
      {"trailing gap stays", {90, 250, 0}, false, {90, 250, 0}},
      {"R-R, 7 samples: no spike filter", {100, 100, 100, 120, 100, 100, 100}, true,
       {100, 100, 100, 120, 100, 100, 100}},
      {"R-R, 8 samples: index 3 evened out", {100, 101, 102, 122, 100, 103, 104, 105}, true,
       {100, 101, 102, 103, 100, 103, 104, 105}},
      {"R-R, 8 samples: index 4 not examined", {100, 100, 100, 100, 130, 100, 100, 100}, true,
       {100, 100, 100, 100, 130, 100, 100, 100}},
      {"no R-R: no spike filter", {100, 101, 102, 122, 100, 103, 104, 105}, false,
       {100, 101, 102, 122, 100, 103, 104, 105}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto v = c.in;
    CleanHeartRateSamples(v, c.rr);
    EXPECT_EQ(v, c.out);
  }
}

TEST_F(HrmExerciseDataTest, SamplesAndLapsFromTheMonitor) {
  CHrmSimulatedMonitor& m = Monitor(12, "\n[Exercise 0]\nParam12=238\n");
  m.Script("GetNbrOfHRMSamples", {4});
  // With Param12 at 238 these are R-R times in milliseconds, expected back as beats per minute:
  // 60000 / 500 is 120 and 60000 / 1000 is 60. 60000 / 200 would be 300 and is held at 255 to fit
  // 8 bits. The 0 stays 0 and is not bridged, so reading does not include the clean-up tested
  // above.
  m.Script("GetHRMSamples", {500, 0, 200, 1000});
  SHrmExerciseSummary s;
  s.Index = 0;
  ASSERT_TRUE(ReadExerciseSamples(nullptr, s));
  EXPECT_EQ(s.Samples, (std::vector<std::uint8_t>{120, 0, 255, 60}));
  EXPECT_EQ(m.texts[2].back(), "Reading exercises...");
  ASSERT_GE(s.LapEnds.size(), 2u);
  CHrmFileEx sample;
  ASSERT_TRUE(ReadHrmFile(SamplePath("s410-sample.hrm"), sample));
  // Lap ends come back in seconds, while the file's lap times are in tenths.
  EXPECT_EQ(s.LapEnds[0], sample.m_laps[0][0] / 10);
  EXPECT_NE(std::find(m.calls.begin(), m.calls.end(), "AnalyzeFile(0, 4)"), m.calls.end());

  Monitor(12);
  SHrmExerciseSummary none;
  none.Index = 3;
  EXPECT_FALSE(ReadExerciseSamples(nullptr, none));
}

TEST_F(HrmExerciseDataTest, CountsBeyondTheExerciseAreAFailedDownload) {
  // 50 minutes at 30 s: samples at 0 s to 3030 s, 102 at most; as R-R,
  // four beats a second.
  struct Case {
    const char* name;
    std::string params;
    int samples;
    int laps;
    bool fits;
  };
  const std::string fifty = "Param11=3000000\nParam12=30\n";
  const std::string fiftyRR = "Param11=3000000\nParam12=238\n";
  // The limits follow from the 3000 s: 3000 / 30 plus 2 samples, one lap a second plus 1, and 4 *
  // 3000 plus 2 beats for R-R. One sample or beat more already fails. The last row is refused for
  // its duration: 2147483647 ms is nearly 25 days, while its 100 samples and 11 laps are few.
  const Case cases[] = {
      {"samples of the interval", fifty, 102, 11, true},
      {"a sample more than the duration holds", fifty, 103, 11, false},
      {"all samples the library can count", fifty, 0x7FFFFFFF, 11, false},
      {"negative", fifty, -1, 11, false},
      {"a lap a second", fifty, 100, 3001, true},
      {"laps the library can count", fifty, 100, 0x7FFFFFFF, false},
      {"R-R beats", fiftyRR, 12002, 11, true},
      {"R-R beyond four a second", fiftyRR, 12003, 11, false},
      {"a duration beyond any monitor", "Param11=2147483647\nParam12=1\n", 100, 11, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CHrmSimulatedMonitor& m = Monitor(12, "\n[Exercise 0]\n" + c.params);
    m.Script("GetNbrOfHRMSamples", {c.samples});
    m.Script("GetNbrOfIntTimes", {c.laps});
    SHrmExerciseSummary s;
    s.Index = 0;
    EXPECT_EQ(c.fits, ReadExerciseSamples(nullptr, s));
    if (!c.fits) {
      // Refused counts leave both lists empty, and the samples are never asked for, so the check
      // has to come before the first GetHRMSamples call.
      EXPECT_TRUE(s.Samples.empty());
      EXPECT_TRUE(s.LapEnds.empty());
      EXPECT_EQ(std::count_if(m.calls.begin(), m.calls.end(),
                              [](const std::string& call) { return call.rfind("GetHRMSamples", 0) == 0; }),
                0);
    }
  }
}

class HrmDownloadFileTest : public HrmExerciseDataTest {
 protected:
  void SetUp() override {
    HrmExerciseDataTest::SetUp();
    SetProfileHrmZonesSourceForTesting([] {
      return std::vector<SHrmZoneBounds>{{100, 120}, {120, 140}, {140, 160}};
    });
  }
  // The zone source and the writer outlive a test, so both are put back here, which also happens
  // after a failed assertion; otherwise later tests would still use them.
  void TearDown() override {
    SetProfileHrmZonesSourceForTesting(nullptr);
    SetDownloadWriterForTesting(nullptr);
    HrmExerciseDataTest::TearDown();
  }
};

TEST_F(HrmDownloadFileTest, AnS410ExerciseIsWrittenFromTheAnalysis) {
  CHrmSimulatedMonitor& m = Monitor(9);
  SHRMUSER& user = g_hrmState.Settings.User;
  user.VO2max = 52;
  user.WeightKg = 0;
  // With the kilograms at 0, the 165 expected from the file can come from the pounds alone.
  user.WeightLbs = 165;
  CopyRecordText(user.Name, sizeof user.Name, "ANN", 7);
  // The transfer takes three calls: two return 2 and the third returns 1. The summary is read
  // after that.
  ASSERT_EQ(m.ReadSonicLinkData(nullptr, 9, 0, 1, 0), 2);
  ASSERT_EQ(m.ReadSonicLinkData(nullptr, 9, 0, 1, 0), 2);
  ASSERT_EQ(m.ReadSonicLinkData(nullptr, 9, 0, 1, 0), 1);
  SHrmExerciseSummary summary;
  ASSERT_TRUE(ReadExerciseSummary(0, summary));

  CHrmFileEx sample;
  ASSERT_TRUE(ReadHrmFile(SamplePath("s410-sample.hrm"), sample));
  std::string path = TempPath("download.hrm");
  CHrmFileEx file;
  ASSERT_TRUE(WriteDownloadedExerciseFile(0, summary, file, path));
  CHrmFileEx back;
  ASSERT_TRUE(ReadHrmFile(path, back));
  EXPECT_EQ(back.m_strVersion, "106");
  EXPECT_EQ(back.m_nMonitor, 9);
  EXPECT_EQ(back.m_stStart.wYear, sample.m_stStart.wYear);
  EXPECT_EQ(back.m_stStart.wDay, sample.m_stStart.wDay);
  EXPECT_EQ(back.m_stStart.wHour, sample.m_stStart.wHour);
  EXPECT_EQ(back.m_stStart.wSecond, sample.m_stStart.wSecond);
  EXPECT_EQ(back.m_nLength, 32649);
  EXPECT_EQ(back.m_nInterval, 30);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(back.m_limits[i].Lower, sample.m_limits[i].Lower);
    EXPECT_EQ(back.m_limits[i].Upper, sample.m_limits[i].Upper);
    EXPECT_EQ(back.m_nTimer[i], sample.m_nTimer[i]);
  }
  // Limit durations in seconds: the monitor's tenths divided by 10.
  int within = 0;
  for (const SSAMPLE& s : sample.m_samples)
    if (s.HR >= sample.m_limits[0].Lower && s.HR <= sample.m_limits[0].Upper) within += 30;
  EXPECT_EQ(file.m_limits[0].Durations[1], within);
  ASSERT_EQ(back.m_samples.size(), sample.m_samples.size());
  // Zeros are skipped, so the resting rate is the lowest real one. 250 is the starting value that
  // remains when there is none, as the next test expects in the file.
  int rest = 250, maxHR = 0;
  for (std::size_t i = 0; i < sample.m_samples.size(); ++i) {
    EXPECT_EQ(back.m_samples[i].HR, sample.m_samples[i].HR) << i;
    if (sample.m_samples[i].HR) rest = std::min<int>(rest, sample.m_samples[i].HR);
    maxHR = std::max<int>(maxHR, sample.m_samples[i].HR);
  }
  EXPECT_EQ(back.m_nRestHR, rest);
  EXPECT_EQ(back.m_nMaxHR, maxHR);
  ASSERT_EQ(back.m_laps.size(), sample.m_laps.size());
  for (std::size_t i = 0; i < sample.m_laps.size(); ++i)
    EXPECT_EQ(back.m_laps[i][0], sample.m_laps[i][0]) << i;
  EXPECT_EQ(back.m_nVO2max, 52);
  EXPECT_EQ(back.m_nWeight, 165);
  EXPECT_EQ(back.m_strName, "ANN");
  ASSERT_GE(back.m_zoneLimits.size(), 4u);
  // Three adjoining zones give four limits, highest first.
  EXPECT_EQ(std::vector<UINT>(back.m_zoneLimits.begin(), back.m_zoneLimits.begin() + 4),
            (std::vector<UINT>{160, 140, 120, 100}));
}

TEST_F(HrmDownloadFileTest, LapsSamplesAndTheirAbsence) {
  CHrmSimulatedMonitor& m = Monitor(6);
  m.AnalyzeFile(0, 0);
  SHrmExerciseSummary summary;
  ReadExerciseSummary(0, summary);
  m.Script("GetHRMSamples", {0, 0, 0});
  m.Script("GetNbrOfHRMSamples", {3});
  m.Script("GetNbrOfIntTimes", {0});
  CHrmFileEx file;
  std::string path = TempPath("nohr.hrm");
  ASSERT_TRUE(WriteDownloadedExerciseFile(0, summary, file, path));
  std::string text = ReadBytes(path);
  EXPECT_NE(text.find("RestHR=250\r\n"), std::string::npos);
  auto at = text.find("[IntTimes]\r\n");
  ASSERT_NE(at, std::string::npos);
  // The heading with its line end is 12 characters long, so another line end right after it means
  // that the section is empty.
  EXPECT_EQ(text.compare(at + 12, 2, "\r\n"), 0) << text.substr(at, 40);

  // Lap elements from their ids.
  m.Script("GetNbrOfIntTimes", {1});
  std::vector<int> lapAnswers;
  // Script() hands out its answers by call order, not by id, so this list has to follow the order
  // in which the writer asks, with 611 twice. A read added to the writer would shift the answers
  // after it.
  const int ids[] = {601, 607, 608, 609, 610, 625, 627, 626, 611, 613, 615, 636, 604, 603,
                     617, 621, 611, 612, 614, 616, 618, 619, 624};
  for (int id : ids) lapAnswers.push_back(id == 625 ? 7 : id == 601 ? 1234 : id == 621 ? 215 : 1);
  m.Script("GetIntTimeData", lapAnswers);
  CHrmFileEx withLap;
  ASSERT_TRUE(WriteDownloadedExerciseFile(0, summary, withLap, TempPath("lap.hrm")));
  ASSERT_EQ(withLap.m_laps.size(), 1u);
  EXPECT_EQ(withLap.m_laps[0][0], 1234);
  EXPECT_EQ(withLap.m_laps[0][5], 3);
  EXPECT_EQ(withLap.m_laps[0][19], 215);
}

TEST_F(HrmDownloadFileTest, TheMonitorWritesTheFileOfOtherFamilies) {
  CHrmSimulatedMonitor& m = Monitor(12, "\n[Exercise 0]\nParam80=612\nParam81=45\n",
                                    "s710-cycling-metric.hrm");
  CHrmFileEx file;
  std::string path = TempPath("s710.hrm");
  // An empty summary is enough here, because for family 12 the monitor writes the file itself; the
  // result equals the sample byte for byte.
  ASSERT_TRUE(WriteDownloadedExerciseFile(0, SHrmExerciseSummary{}, file, path));
  EXPECT_EQ(ReadBytes(path), ReadBytes(SamplePath("s710-cycling-metric.hrm")));
  EXPECT_EQ(file.m_nCalories, 612);
  EXPECT_EQ(file.m_nTemperature, 5);
  EXPECT_EQ(file.m_samples.size(), 294u);

  m.FailNext("AnalyzeFile");
  ui().QueueAnswer(IDOK);
  EXPECT_FALSE(WriteDownloadedExerciseFile(0, SHrmExerciseSummary{}, file, path));
  ASSERT_EQ(ui().boxes.size(), 1u);
  EXPECT_EQ(ui().boxes[0].text,
            "A data analysis occurred.\n\nExercise 1 of the monitor could not be analysed: its "
            "recording is damaged or incomplete.");
}

// A bad exercise says what is wrong with it: in its own box, or in the
// text the caller asks for (and then no box).
TEST_F(HrmDownloadFileTest, ABadExerciseSaysWhatIsWrong) {
  CHrmSimulatedMonitor& m = Monitor(6);
  m.AnalyzeFile(0, 0);
  SHrmExerciseSummary summary;
  ReadExerciseSummary(0, summary);
  // An exercise of a few seconds that says it has 100,000 samples.
  m.Script("GetNbrOfHRMSamples", {100000});
  // The test leaves the lap count in the message open and fixes the text before and after it.
  const std::string counts =
      "A data analysis occurred.\n\nExercise 1 of the monitor gives 100000 samples and ";
  CHrmFileEx file;
  std::string reason;
  EXPECT_FALSE(WriteDownloadedExerciseFile(0, summary, file, TempPath("x.hrm"), &reason));
  EXPECT_EQ(reason.rfind(counts, 0), 0u) << reason;
  EXPECT_NE(reason.find("laps, more than its length holds: the download is damaged."),
            std::string::npos)
      << reason;
  EXPECT_TRUE(ui().boxes.empty());

  // The count is scripted again for the second run. This time no string is passed, so the same
  // text has to appear in a box.
  m.Script("GetNbrOfHRMSamples", {100000});
  ui().QueueAnswer(IDOK);
  EXPECT_FALSE(WriteDownloadedExerciseFile(0, summary, file, TempPath("x.hrm")));
  ASSERT_EQ(ui().boxes.size(), 1u);
  EXPECT_EQ(ui().boxes[0].text, reason);
}

TEST_F(HrmDownloadFileTest, AFileThatCannotBeWrittenIsReportedAndNotLeft) {
  // Families 9 and 12 cover both ways of writing: from the analysis and by the monitor.
  for (int family : {9, 12}) {
    SCOPED_TRACE(family);
    Monitor(family).AnalyzeFile(0, 0);
    SHrmExerciseSummary summary;
    ReadExerciseSummary(0, summary);
    ui().boxes.clear();
    std::string bad = TempPath("no-such-folder/x.hrm");
    ui().QueueAnswer(IDOK);
    CHrmFileEx file;
    EXPECT_FALSE(WriteDownloadedExerciseFile(0, summary, file, bad));
    ASSERT_EQ(ui().boxes.size(), 1u);
    EXPECT_EQ(ui().boxes[0].text, bad + "\n\nThe file could not be opened.");
  }

  // A write that fails midway.
  Monitor(9).AnalyzeFile(0, 0);
  SHrmExerciseSummary summary;
  ReadExerciseSummary(0, summary);
  // This writer closes a partly written file before it reports failure, so the file is on disk by
  // then and the last check shows that it gets removed. The message is the same as for a file that
  // could not be opened.
  SetDownloadWriterForTesting([](CHrmFileEx& f) {
    f.Write("[Params]\r\n");
    f.Close();
    return false;
  });
  std::string path = TempPath("half.hrm");
  ui().boxes.clear();
  ui().QueueAnswer(IDOK);
  CHrmFileEx file;
  EXPECT_FALSE(WriteDownloadedExerciseFile(0, summary, file, path));
  ASSERT_EQ(ui().boxes.size(), 1u);
  EXPECT_EQ(ui().boxes[0].text, path + "\n\nThe file could not be opened.");
  EXPECT_FALSE(Exists(path));
}

}  // namespace
