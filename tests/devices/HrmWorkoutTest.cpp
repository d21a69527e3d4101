#include "devices/HrmWorkout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "core/system/AppSettings.h"
#include "core/profile/UserProfile.h"
#include "core/records/Workout.h"
#include "core/records/WorkoutSet.h"
#include "devices/HrmProfile.h"
#include "platform/Folders.h"
#include "tests/devices/HrmTestSupport.h"

// Profile 1 "Ann" (72.5 kg, metric units) with its data folder and the five zones
// 110-129, 130-149, 150-169, 170-183, 184-200.
class HrmWorkout : public HrmTest {
 protected:
  void SetUp() override {
    HrmTest::SetUp();
    SetAppRegistryNames("Quorvel", "ZOLM");
    saved_ = g_currentProfile;
    g_currentProfile = CUserProfile();
    g_currentProfile.Id = 1;
    g_currentProfile.Name = "Ann";
    g_currentProfile.Weight = 72.5f;
    // Metric units: the files' own here; the cases of the other units set
    // theirs.
    g_currentProfile.PrefUnits = 1;
    ASSERT_EQ(0, MakeFolders(DataFolder()));
    SetProfileHrmZonesSourceForTesting([] {
      return std::vector<SHrmZoneBounds>{{110, 129}, {130, 149}, {150, 169}, {170, 183}, {184, 200}};
    });
  }
  void TearDown() override {
    SetHrmMergeWriteHookForTesting({});
    SetProfileHrmZonesSourceForTesting({});
    g_currentProfile = saved_;
    SetAppRegistryNames("", "");
    HrmTest::TearDown();
  }
  std::string DataFolder() { return home().DocumentsDir() + "/Quorvel/Ann"; }

  // A metric exercise starting at the given local time, of `length` tenths,
  // with one sample per heart rate.
  static void MakeFile(CHrmFile& file, int year, int month, int day, int hour, int minute,
                       int second, int length, int interval, const std::vector<int>& rates) {
    file.m_strVersion = "106";
    file.m_nMonitor = 12;
    file.m_bHR = 1;
    file.m_stStart.wYear = static_cast<WORD>(year);
    file.m_stStart.wMonth = static_cast<WORD>(month);
    file.m_stStart.wDay = static_cast<WORD>(day);
    file.m_stStart.wHour = static_cast<WORD>(hour);
    file.m_stStart.wMinute = static_cast<WORD>(minute);
    file.m_stStart.wSecond = static_cast<WORD>(second);
    file.m_nLength = length;
    file.m_nInterval = interval;
    for (int hr : rates) {
      SSAMPLE s;
      s.HR = static_cast<std::uint8_t>(hr);
      file.m_samples.push_back(s);
    }
  }
  static std::vector<int> Rates(std::initializer_list<std::pair<int, int>> runs) {
    std::vector<int> rates;
    for (const auto& [count, hr] : runs) rates.insert(rates.end(), count, hr);
    return rates;
  }

  CUserProfile saved_;
};

TEST_F(HrmWorkout, TheCyclingSampleFillsAWorkoutAndItsLapsAndLeavesTheRest) {
  CHrmFileEx file;
  ASSERT_TRUE(ReadHrmFile(SamplePath("s710-cycling-metric.hrm"), file));
  CWorkout w;
  w.Activity = 7;
  w.Notes = "kept";
  w.Course = 3;
  w.Rating = 4;
  w.Field_Int_1 = 9;
  w.Field_Double_1 = 1.5f;
  std::vector<CWorkoutSet> sets;
  EXPECT_EQ(1, file.FillWorkout(w, &sets));

  EXPECT_EQ(CTime(2002, 11, 20, 14, 7, 44).GetTime(), w.Date.GetTime());
  EXPECT_EQ(4395, w.Duration.GetTotalSeconds());
  EXPECT_EQ(135, w.HR);  // 134.93, rounded
  EXPECT_EQ(218, w.HR_Max);
  EXPECT_EQ(101, w.HR_Min);
  EXPECT_EQ(240, w.Ascent);
  EXPECT_EQ(2, w.Zone);
  EXPECT_EQ(3, w.Exertion);
  // The file's 159 samples of 130 to 149 bpm, zone 2 with both its limits.
  EXPECT_NEAR(159.0 * 15 / 4395 * 100, w.Pct, 0.01);
  EXPECT_EQ(0, w.Calories);
  EXPECT_EQ(0.0f, w.Fat);
  EXPECT_EQ(0x02u, w.Workout_Data & 0x02u);
  EXPECT_NEAR(29.9, w.Distance, 1e-4);
  EXPECT_EQ(1, w.Distance_Unit);
  EXPECT_NEAR(29900.0 / 4395, w.Pace, 1e-3);
  EXPECT_EQ(1, w.Pace_Unit);
  EXPECT_EQ(0x04000000u, w.Weather);

  ASSERT_EQ(5u, sets.size());
  // Each lap lasts its own length rounded, halves up: lap 3 from 0:25:42.4
  // to 0:40:18.8 is 876.4 s, 876 (14:36), as the file and the viewer say.
  const int durations[] = {419, 1123, 876, 1966, 29};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(i, sets[i].Set_Index);
    EXPECT_EQ(durations[i], sets[i].Duration.GetTotalSeconds()) << i;
    EXPECT_EQ(w.Date.GetTime(), sets[i].Date.GetTime());
  }
  // Lap 1's row holds no ascent: its samples climb 29 m. Its speed is its
  // distance (2998 m) over its 419.2 s.
  EXPECT_EQ((std::array<BYTE, 5>{128, 151, 231, 29, 0}), sets[0].Reps);
  EXPECT_NEAR(2.998 / 419.2 * 3600, sets[0].Weights[0], 1e-3);
  // Element 15 is 0 in the maker's file: the lap rows' element 17 (2998 m,
  // 6857 m ..., kept in tenths of a km) gives the laps' distance; the last
  // lap's 64 m in 29.3 s is 7.9 km/h, not a tenth of a km's 12.3.
  const float distances[] = {29.98f, 68.57f, 60.19f, 143.92f, 0.64f};
  for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(distances[i], sets[i].Weights[1]) << i;
  EXPECT_NEAR(0.064 / 29.3 * 3600, sets[4].Weights[0], 1e-3);
  EXPECT_EQ(255, sets[1].Reps[2]);
  EXPECT_EQ(278, LapAltitudeOf(sets[1]));
  // Lap 5's row is out of order (average 60, minimum 121): its one
  // sample's 121 bpm.
  EXPECT_EQ((std::array<BYTE, 5>{121, 121, 229, 0, 0}), sets[4].Reps);

  EXPECT_EQ(7, w.Activity);
  EXPECT_EQ("kept", w.Notes);
  EXPECT_EQ(3, w.Course);
  EXPECT_EQ(4, w.Rating);
  EXPECT_EQ(9, w.Field_Int_1);
  EXPECT_EQ(1.5f, w.Field_Double_1);
}

TEST_F(HrmWorkout, ALapsDistanceComesFromElement15OrElseElement17) {
  const struct {
    int element15, element17;
    float distance;
  } cases[] = {{0, 30, 30}, {98, 69, 98}, {157, 0, 157}, {0, 0, 0}};
  CHrmFileEx file;
  file.m_nLength = 600;
  for (const auto& c : cases) {
    SLAP lap;
    lap[SLAP::kEndTime] = 100 * static_cast<int>(file.m_laps.size() + 1);
    lap[SLAP::kMonitorDistance] = c.element15;
    lap[SLAP::kDistance] = c.element17;
    file.m_laps.push_back(lap);
  }
  CWorkout w;
  std::vector<CWorkoutSet> sets;
  file.FillWorkout(w, &sets);
  ASSERT_EQ(std::size(cases), sets.size());
  for (std::size_t i = 0; i < sets.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(cases[i].distance, sets[i].Weights[1]);
  }
}

TEST_F(HrmWorkout, ValuesFromMadeUpExercises) {
  using Make = std::function<void(CHrmFile&)>;
  using Check = std::function<void(const CWorkout&)>;
  struct Case {
    const char* name;
    Make make;
    Check check;
  };
  auto plain = [](int length, int interval, std::vector<int> rates) -> Make {
    return [=](CHrmFile& f) { MakeFile(f, 2009, 1, 2, 10, 0, 0, length, interval, rates); };
  };
  const Case cases[] = {
      {"length rounds", plain(12345, 5, {140}),
       [](const CWorkout& w) { EXPECT_EQ(1235, w.Duration.GetTotalSeconds()); }},
      {"ties go to the lower zone", plain(200, 5, Rates({{20, 140}, {20, 160}})),
       [](const CWorkout& w) { EXPECT_EQ(2, w.Zone); }},
      {"zone 5", plain(100, 5, Rates({{10, 190}})),
       [](const CWorkout& w) {
         EXPECT_EQ(5, w.Zone);
         EXPECT_EQ(0, w.Exertion);
       }},
      {"zone 1", plain(100, 5, Rates({{10, 115}})),
       [](const CWorkout& w) {
         EXPECT_EQ(1, w.Zone);
         EXPECT_EQ(4, w.Exertion);
       }},
      // 89 bpm under zone 1's 110: in no zone, and the lightest effort.
      {"below the first zone is no zone", plain(100, 5, Rates({{10, 89}})),
       [](const CWorkout& w) {
         EXPECT_EQ(0, w.Zone);
         EXPECT_EQ(0.0f, w.Pct);
         EXPECT_EQ(4, w.Exertion);
       }},
      // 135 s: 50 s warming up under zone 1, 45 s in zone 3, 40 s in zone
      // 4. The time under zone 1 counts in the whole, in no zone.
      {"time below the first zone does not make zone 1",
       plain(1350, 5, Rates({{10, 100}, {9, 155}, {8, 175}})),
       [](const CWorkout& w) {
         EXPECT_EQ(3, w.Zone);
         EXPECT_EQ(2, w.Exertion);
         EXPECT_NEAR(45.0 / 135.0 * 100.0, w.Pct, 1e-3);
       }},
      {"a heart rate at a zone's high is in that zone", plain(100, 5, Rates({{10, 149}})),
       [](const CWorkout& w) {
         EXPECT_EQ(2, w.Zone);
         EXPECT_EQ(3, w.Exertion);
       }},
      {"R-R recording",
       plain(6000, CHrmFile::kRRInterval, Rates({{300, 140}, {200, 160}, {100, 180}})),
       [](const CWorkout& w) { EXPECT_NEAR(50.0, w.Pct, 1e-3); }},
      {"fat",
       [](CHrmFile& f) {
         MakeFile(f, 2009, 1, 2, 10, 0, 0, 100, 5, {140});
         f.m_nCalories = 350;
       },
       [](const CWorkout& w) {
         EXPECT_EQ(350, w.Calories);
         EXPECT_NEAR(0.0454, w.Fat, 1e-4);
       }},
      {"frost",
       [](CHrmFile& f) {
         MakeFile(f, 2009, 1, 2, 10, 0, 0, 100, 5, {140});
         SLAP lap;
         lap[SLAP::kEndTime] = 100;
         lap[SLAP::kTemperature] = -50;
         f.m_laps = {lap};
       },
       [](const CWorkout& w) { EXPECT_EQ(0xFB000000u, w.Weather); }},
      {"no distance", plain(100, 5, {140}),
       [](const CWorkout& w) {
         EXPECT_EQ(7.0f, w.Distance);
         EXPECT_EQ(2, w.Distance_Unit);
       }},
      {"no heart rate", plain(100, 5, {0, 0, 0}),
       [](const CWorkout& w) {
         EXPECT_EQ(0, w.HR);
         EXPECT_EQ(0, w.HR_Min);
         EXPECT_EQ(2, w.Exertion);
         EXPECT_EQ(9, w.Zone);
         EXPECT_EQ(33.0f, w.Pct);
       }},
      // 25 s: three pauses and 10 s at 140, all of the 10 s with a heart rate.
      {"dropouts count in no zone", plain(250, 5, {0, 0, 0, 140, 140}),
       [](const CWorkout& w) {
         EXPECT_EQ(2, w.Zone);
         EXPECT_NEAR(100.0, w.Pct, 1e-3);
       }},
      // 30 s: 15 s with a heart rate, 10 s of them in zone 2.
      {"dropouts count in no share", plain(300, 5, {0, 140, 0, 160, 140, 0}),
       [](const CWorkout& w) {
         EXPECT_EQ(2, w.Zone);
         EXPECT_NEAR(200.0 / 3.0, w.Pct, 1e-3);
       }},
      {"under an hour from the speed",
       [](CHrmFile& f) {
         MakeFile(f, 2009, 1, 2, 10, 0, 0, 35400, 5, Rates({{708, 140}}));
         f.m_bSpeed = 1;
         for (SSAMPLE& s : f.m_samples) s.Speed = 250;
       },
       [](const CWorkout& w) {
         EXPECT_NEAR(25.0 * 59 / 60, w.Distance, 1e-3);
         EXPECT_EQ(1, w.Distance_Unit);
       }},
      // An hour, half of it at 10.0 km/h and half at 10.1: 10.05 km, not
      // the average cut to whole tenths (10.0 km/h) times the hour.
      {"without [Trip], the samples' distance",
       [](CHrmFile& f) {
         MakeFile(f, 2009, 1, 2, 10, 0, 0, 36000, 5, Rates({{720, 140}}));
         f.m_bSpeed = 1;
         for (std::size_t i = 0; i < f.m_samples.size(); ++i)
           f.m_samples[i].Speed = i % 2 == 0 ? 100 : 101;
       },
       [](const CWorkout& w) {
         EXPECT_NEAR(10.05, w.Distance, 1e-4);
         EXPECT_NEAR(10050.0 / 3600.0, w.Pace, 1e-4);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CHrmFileEx file;
    c.make(file);
    CWorkout w;
    w.Distance = 7;
    w.Distance_Unit = 2;
    w.Zone = 9;
    w.Pct = 33;
    std::vector<CWorkoutSet> sets;
    file.FillWorkout(w, &sets);
    c.check(w);
  }
}

TEST_F(HrmWorkout, MergeJoinsTwoRecordingsOrRefusesPlainly) {
  // 30 min and 20 min, each with one lap at its end.
  CHrmFileEx a, b;
  MakeFile(a, 2009, 5, 6, 10, 0, 0, 18000, 5, Rates({{360, 140}}));
  MakeFile(b, 2009, 5, 6, 10, 40, 0, 12000, 5, Rates({{240, 160}}));
  SLAP lapA, lapB;
  lapA[SLAP::kEndTime] = 18000;
  lapB[SLAP::kEndTime] = 12000;
  // 22 C, then 24 C: the merged workout keeps the last lap's, as an
  // imported file does.
  lapA[SLAP::kTemperature] = 220;
  lapB[SLAP::kTemperature] = 240;
  a.m_laps = {lapA};
  b.m_laps = {lapB};
  a.m_nCalories = 300;
  b.m_nCalories = 200;
  a.m_nTripDistance = 60;
  b.m_nTripDistance = 40;
  a.m_nTripAscent = 10;
  b.m_nTripAscent = 5;
  a.m_nRestHR = 50;
  b.m_nRestHR = 45;
  a.m_nMaxHR = 190;
  b.m_nMaxHR = 195;
  a.m_nTimer[0] = 33;
  const std::string pa = TempPath("a.hrm"), pb = TempPath("b.hrm"), pm = TempPath("m.hrm");
  const std::string bytesA = WriteHrmFile(pa, a), bytesB = WriteHrmFile(pb, b);
  ASSERT_FALSE(bytesA.empty());
  ASSERT_FALSE(bytesB.empty());

  CWorkout w;
  ASSERT_TRUE(MergeHrmFiles(pa, pb, pm, &w));
  CHrmFileEx m;
  ASSERT_TRUE(ReadHrmFile(pm, m));
  EXPECT_EQ(30000, m.m_nLength);
  ASSERT_EQ(2u, m.m_laps.size());
  EXPECT_EQ(30000, m.m_laps[1][SLAP::kEndTime]);
  ASSERT_EQ(600u, m.m_samples.size());
  EXPECT_EQ(140, m.m_samples[359].HR);
  EXPECT_EQ(160, m.m_samples[360].HR);
  EXPECT_EQ(500, m.m_nCalories);
  EXPECT_EQ(100, m.m_nTripDistance);
  EXPECT_EQ(15, m.m_nTripAscent);
  EXPECT_EQ(45, m.m_nRestHR);
  EXPECT_EQ(195, m.m_nMaxHR);
  EXPECT_EQ(0, m.m_nTimer[0]);
  EXPECT_EQ(1536, m.m_nTripAvgSpeed);
  EXPECT_EQ(73, m.m_nWeight);  // the profile's weight
  EXPECT_EQ(200u, m.m_zoneLimits.front());
  EXPECT_EQ(3000, w.Duration.GetTotalSeconds());
  EXPECT_EQ(500, w.Calories);
  EXPECT_EQ(24u << 24, w.Weather);
  EXPECT_EQ(bytesA, ReadBytes(pa));
  EXPECT_EQ(bytesB, ReadBytes(pb));
  EXPECT_TRUE(ui().boxes.empty());

  // Two empty recordings have no average speed.
  CHrmFileEx e1, e2;
  MakeFile(e1, 2009, 5, 6, 10, 0, 0, 0, 5, {});
  MakeFile(e2, 2009, 5, 6, 10, 0, 0, 0, 5, {});
  e1.m_nTripDistance = 10;
  WriteHrmFile(TempPath("e1.hrm"), e1);
  WriteHrmFile(TempPath("e2.hrm"), e2);
  ASSERT_TRUE(MergeHrmFiles(TempPath("e1.hrm"), TempPath("e2.hrm"), TempPath("e.hrm"), nullptr));
  CHrmFileEx e;
  ASSERT_TRUE(ReadHrmFile(TempPath("e.hrm"), e));
  EXPECT_EQ(0, e.m_nTripAvgSpeed);

  // Recorded differently: no merge and no message.
  b.m_nInterval = 15;
  WriteHrmFile(TempPath("i15.hrm"), b);
  b.m_nInterval = 5;
  b.m_bUSUnits = 1;
  WriteHrmFile(TempPath("us.hrm"), b);
  b.m_bUSUnits = 0;
  for (const char* name : {"i15.hrm", "us.hrm"}) {
    EXPECT_FALSE(MergeHrmFiles(pa, TempPath(name), TempPath("x.hrm"), nullptr)) << name;
    EXPECT_FALSE(PathExists(TempPath("x.hrm")));
  }
  EXPECT_TRUE(ui().boxes.empty());

  // Unreadable inputs and a write that fails midway.
  WriteBytes(TempPath("junk.hrm"), "not an exercise\r\n");
  for (const std::string& bad : {TempPath("none.hrm"), TempPath("junk.hrm")}) {
    ui().QueueAnswer(IDOK);
    EXPECT_FALSE(MergeHrmFiles(bad, pb, TempPath("x.hrm"), nullptr));
    EXPECT_EQ(bad + "\n\nThe file could not be opened.", ui().boxes.back().text);
  }
  SetHrmMergeWriteHookForTesting([](CHrmFile&, const std::string& path) {
    WriteBytes(path, "[Params]\r\nVers");
    return false;
  });
  ui().QueueAnswer(IDOK);
  EXPECT_FALSE(MergeHrmFiles(pa, pb, TempPath("x.hrm"), nullptr));
  EXPECT_EQ(TempPath("x.hrm") + "\n\nThe file could not be opened.", ui().boxes.back().text);
  EXPECT_FALSE(PathExists(TempPath("x.hrm")));
}

namespace {

// The lines of a .hrm text's [IntTimes] section, without their line ends
// (CR LF as written, LF alone in some files).
std::vector<std::string> LapRowsOf(const std::string& text) {
  std::vector<std::string> rows;
  std::size_t at = text.find("[IntTimes]");
  if (at == std::string::npos) return rows;
  at = text.find('\n', at);
  for (std::size_t end; at != std::string::npos; at = end) {
    end = text.find('\n', ++at);
    std::string row = text.substr(at, end == std::string::npos ? end : end - at);
    if (!row.empty() && row.back() == '\r') row.pop_back();
    if (row.empty()) break;
    rows.push_back(row);
  }
  return rows;
}

}  // namespace

// A file read and written back keeps its lap rows to the figure: the
// distance column's metres too (2495 m is no 2500 m, 64 m no 100 m). Both
// ways the diary writes a .hrm it read: the file written from its model, and
// a merge of the file with itself, whose second half only moves its lap
// ends on by the file's length.
TEST_F(HrmWorkout, AFileReadAndWrittenBackKeepsItsLapRows) {
  for (const char* name : {"us-two-laps.hrm", "s710-cycling-metric.hrm"}) {
    SCOPED_TRACE(name);
    const std::vector<std::string> original = LapRowsOf(ReadBytes(SamplePath(name)));
    ASSERT_FALSE(original.empty());

    CHrmFileEx read;
    ASSERT_TRUE(ReadHrmFile(SamplePath(name), read));
    EXPECT_EQ(original, LapRowsOf(WriteHrmFile(TempPath("written.hrm"), read)));

    ASSERT_TRUE(
        MergeHrmFiles(SamplePath(name), SamplePath(name), TempPath("merged.hrm"), nullptr));
    const std::vector<std::string> merged = LapRowsOf(ReadBytes(TempPath("merged.hrm")));
    ASSERT_EQ(2 * original.size(), merged.size());
    for (std::size_t i = 0; i < original.size(); ++i) {
      EXPECT_EQ(original[i], merged[i]) << "row " << i;
      // A lap's first row starts with its end.
      const bool first = i % 5 == 0;
      const std::string& again = merged[original.size() + i];
      EXPECT_EQ(first ? original[i].substr(original[i].find('\t')) : original[i],
                first ? again.substr(again.find('\t')) : again)
          << "row " << original.size() + i;
    }
  }
}

TEST_F(HrmWorkout, AMergedWorkoutFileIsNamedAfterTheDateTheWorkoutKeeps) {
  CWorkout named;
  named.Date = CTime(2009, 12, 31, 23, 30, 0);
  int number = 0;
  EXPECT_EQ(DataFolder() + "/2009/09123101.hrm", GetNextHrmFileNameForWorkout(named, number));
  EXPECT_EQ(1, number);

  // The workout's own file of 2010-01-01 00:01 (its Date two minutes later
  // than the file's start), and a new exercise of 2009-12-31 23:50.
  CHrmFileEx own, added;
  MakeFile(own, 2010, 1, 1, 0, 1, 0, 6000, 5, Rates({{120, 140}}));
  MakeFile(added, 2009, 12, 31, 23, 50, 0, 6000, 5, Rates({{120, 160}}));
  ASSERT_EQ(0, MakeFolders(DataFolder() + "/2010"));
  ASSERT_FALSE(WriteHrmFile(DataFolder() + "/2010/10010101.hrm", own).empty());
  ASSERT_FALSE(WriteHrmFile(TempPath("new.hrm"), added).empty());
  const CTime date(2010, 1, 1, 0, 3, 0);

  struct Case {
    bool existingFirst;
    CTime expectedDate;
    std::string expectedPath;
    DWORD number;
  };
  const Case cases[] = {
      {true, date, DataFolder() + "/2010/10010102.hrm", 2},
      {false, CTime(2009, 12, 31, 23, 50, 0), DataFolder() + "/2009/09123101.hrm", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.existingFirst);
    CWorkout w;
    w.Date = date;
    w.Workout_Data = 0x0100 | 0x10;
    std::string merged;
    ASSERT_TRUE(MergeWorkoutFiles(w, TempPath("new.hrm"), c.existingFirst, merged));
    EXPECT_EQ(c.expectedPath, merged);
    EXPECT_EQ(c.expectedDate.GetTime(), w.Date.GetTime());
    EXPECT_EQ((c.number << 8) | 0x12u, w.Workout_Data);
    std::string found;
    EXPECT_TRUE(w.GetHeartRateFilePath(found));
    EXPECT_EQ(merged, found);
  }
}

namespace {

// One ride of two laps as a monitor writes it in metric units, or in US
// units (mph, feet, tenths of a mile for the trip, tenths of a degree
// Fahrenheit; lap distances stay metres): the same values either way, to
// the file's resolution.
std::string TwoLapRide(bool us) {
  auto pick = [us](const char* metric, const char* english) { return us ? english : metric; };
  std::string text = "[Params]\nVersion=106\nMonitor=12\nSMode=";
  text += pick("11100010", "11100011");
  text += "\nDate=20090102\nStartTime=10:00:00.0\nLength=0:20:00.0\nInterval=600\n"
          "Calories=547469\n\n[IntTimes]\n";
  // Lap 1 ends at 583 m (1913 ft) after 278 m (912 ft) of climbing, 1609 m
  // at 16.1 km/h (10.0 mph), 4.0 degrees C (39.0 F).
  text += "0:10:00.0\t140\t120\t145\t160\n0\t0\t0\t" + std::string(pick("161", "100")) +
          "\t80\t" + pick("583", "1913") + "\n0\t0\t0\t" + pick("278", "912") + "\t0\n0\t" +
          "1609" + "\t0\t" + pick("40", "390") + "\t0\t0\n0\t0\t0\t0\t0\t0\n";
  // Lap 2 ends at 120 m (394 ft) after 30 m (98 ft), 2000 m, 5 degrees C
  // (41 F).
  text += "0:20:00.0\t150\t130\t150\t170\n0\t0\t0\t" + std::string(pick("121", "75")) +
          "\t82\t" + pick("120", "394") + "\n0\t0\t0\t" + pick("30", "98") + "\t0\n0\t" +
          "2000" + "\t0\t" + pick("50", "410") + "\t0\t0\n0\t0\t0\t0\t0\t0\n";
  // 16.1 km (10.0 mi), 308 m (1010 ft) of climbing. Each lap's one sample
  // of 10:00 covers its row's metres: 9.7 km/h (6.0 mph) and 12.0 km/h
  // (7.5 mph).
  text += "\n[Trip]\n" + std::string(pick("161", "100")) + "\n" + pick("308", "1010") +
          "\n1200\n0\n0\n0\n0\n0\n\n[HRData]\n140\t" + pick("97", "60") + "\t80\t583\n150\t" +
          pick("120", "75") + "\t82\t120\n";
  return text;
}

// The workout and lap sets the ride gives the current profile.
void FillFromRide(bool us, CWorkout& workout, std::vector<CWorkoutSet>& sets) {
  CHrmFileEx file;
  ASSERT_TRUE(file.ParseHrm(TwoLapRide(us)));
  ASSERT_EQ(us ? 1 : 0, file.m_bUSUnits);
  file.FillWorkout(workout, &sets);
}

}  // namespace

TEST_F(HrmWorkout, AFileInUsUnitsGivesAMetricProfileTheMetricFilesValues) {
  g_currentProfile.PrefUnits = 1;
  CWorkout stored[2];
  std::vector<CWorkoutSet> laps[2];
  for (int us = 0; us < 2; ++us) FillFromRide(us != 0, stored[us], laps[us]);
  const CWorkout& m = stored[0];
  const CWorkout& e = stored[1];
  EXPECT_EQ(308, e.Ascent);
  EXPECT_EQ(m.Ascent, e.Ascent);
  EXPECT_EQ(0x05000000u, e.Weather);
  EXPECT_EQ(m.Weather, e.Weather);
  EXPECT_EQ(1, e.Distance_Unit);
  EXPECT_EQ(1, e.Pace_Unit);
  EXPECT_NEAR(16.1, m.Distance, 1e-4);
  EXPECT_NEAR(16.093, e.Distance, 1e-3);
  EXPECT_NEAR(m.Pace, e.Pace, 0.01);
  EXPECT_EQ(m.Calories, e.Calories);
  ASSERT_EQ(2u, laps[1].size());
  for (std::size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(laps[0][i].Reps, laps[1][i].Reps);
    EXPECT_EQ(laps[0][i].Weights[1], laps[1][i].Weights[1]);
    // The US file's heights are its feet in metres, whole as the metric
    // file's.
    EXPECT_EQ(LapAltitudeOf(laps[0][i]), LapAltitudeOf(laps[1][i]));
    EXPECT_EQ(LapAscentOf(laps[0][i]), LapAscentOf(laps[1][i]));
    EXPECT_NEAR(laps[0][i].Weights[0], laps[1][i].Weights[0], 0.1);
  }
  EXPECT_FLOAT_EQ(16.09f, laps[1][0].Weights[1]);
  EXPECT_EQ(20.0f, laps[1][1].Weights[1]);
  // A lap's speed is its distance over its time: 1609 m in 10:00.
  EXPECT_NEAR(9.654, laps[1][0].Weights[0], 0.01);

  // A profile in US units keeps the file's own units, but for its heights
  // and its temperature, stored in metres and degrees Celsius in either unit
  // system: the file's 1010 ft of ascent and its first lap's 1913 ft are the
  // metric file's 308 m and 583 m, its last lap's 41 F the metric file's 5 C.
  g_currentProfile.PrefUnits = 0;
  CWorkout w;
  std::vector<CWorkoutSet> sets;
  FillFromRide(true, w, sets);
  EXPECT_EQ(308, w.Ascent);
  EXPECT_EQ(5u << 24, w.Weather);
  EXPECT_NEAR(10.0, w.Distance, 1e-4);
  EXPECT_EQ(0, w.Distance_Unit);
  EXPECT_EQ(583, LapAltitudeOf(sets[0]));
  // 1609 m (0.9998 mi) in 10:00.
  EXPECT_NEAR(1.609 / 1.609344 * 6, sets[0].Weights[0], 1e-4);

  // The metric file gives the same profile the same miles and mph, as a TCX
  // run does: its 16.1 km are 10.004 mi, its lap 1 of 1609 m 9.998 tenths
  // of a mile at 5.998 mph, its lap 2 of 2000 m 12.43 tenths; the heights
  // stay metres.
  CWorkout mw;
  std::vector<CWorkoutSet> msets;
  FillFromRide(false, mw, msets);
  EXPECT_NEAR(16.1 / 1.609344, mw.Distance, 1e-4);
  EXPECT_EQ(0, mw.Distance_Unit);
  EXPECT_EQ(0, mw.Pace_Unit);
  EXPECT_NEAR(w.Pace, mw.Pace, 0.01);
  EXPECT_EQ(308, mw.Ascent);
  ASSERT_EQ(2u, msets.size());
  EXPECT_NEAR(16.09 / 1.609344, msets[0].Weights[1], 1e-3);
  EXPECT_NEAR(20.0 / 1.609344, msets[1].Weights[1], 1e-3);
  EXPECT_NEAR(1.609 / 1.609344 * 6, msets[0].Weights[0], 1e-3);
  EXPECT_EQ(583, LapAltitudeOf(msets[0]));
}

// A monitor in US units writes its lap distances in metres, as in metric
// units: its own speed samples (tenths of mph, 15 s apart) cover 2.4945 km
// in lap 1 (20 at 18.6 mph) and 3.3259 km in lap 2 (40 at 12.4 mph), where
// its lap rows say 2495 and 3326 (read as yards: 2.281 and 3.041 km).
TEST_F(HrmWorkout, AUsUnitFilesLapDistancesAreMetres) {
  CHrmFileEx file;
  ASSERT_TRUE(file.OpenExerciseFile(CExerciseFile::modeRead, SamplePath("us-two-laps.hrm")));
  ASSERT_TRUE(file.ReadExerciseFile());
  file.Close();
  ASSERT_EQ(1, file.m_bUSUnits);
  ASSERT_EQ(2u, file.m_laps.size());
  // Each lap's distance from its samples, in km.
  double fromSamples[2] = {};
  std::size_t next = 0;
  for (std::size_t lap = 0; lap < 2; ++lap) {
    for (int t = lap == 0 ? 0 : file.m_laps[0][SLAP::kEndTime];
         t < file.m_laps[lap][SLAP::kEndTime]; t += file.m_nInterval * 10)
      fromSamples[lap] += file.m_samples[next++].Speed / 10.0 * 1.609344 * file.m_nInterval / 3600;
  }
  EXPECT_NEAR(2.4945, fromSamples[0], 1e-3);
  EXPECT_NEAR(3.3259, fromSamples[1], 1e-3);

  // A metric profile's lap rows: the rows' 2495 and 3326 m in tenths of a
  // km, within 1 % of the samples.
  g_currentProfile.PrefUnits = 1;
  CWorkout w;
  std::vector<CWorkoutSet> sets;
  file.FillWorkout(w, &sets);
  ASSERT_EQ(2u, sets.size());
  EXPECT_FLOAT_EQ(24.95f, sets[0].Weights[1]);
  EXPECT_FLOAT_EQ(33.26f, sets[1].Weights[1]);
  for (std::size_t i = 0; i < 2; ++i)
    EXPECT_NEAR(fromSamples[i], sets[i].Weights[1] / 10.0, fromSamples[i] * 0.01) << i;
  // Its lap rows hold no temperature (0): the workout has none, not 0 F
  // shown as -18 C.
  EXPECT_EQ(0u, w.Weather);

  // A profile in US units gets tenths of a mile.
  g_currentProfile.PrefUnits = 0;
  CHrmFileEx again;
  ASSERT_TRUE(again.ParseHrm(ReadBytes(SamplePath("us-two-laps.hrm"))));
  sets.clear();
  again.FillWorkout(w, &sets);
  ASSERT_EQ(2u, sets.size());
  EXPECT_NEAR(24.95 / 1.609344, sets[0].Weights[1], 1e-4);

  // Written back in the file's own metres, and read back the same.
  const std::string text = again.FormatHrm();
  EXPECT_NE(std::string::npos, text.find("\r\n0\t2495\t0\t")) << text;
  EXPECT_NE(std::string::npos, text.find("\r\n0\t3326\t0\t")) << text;
  CHrmFileEx back;
  ASSERT_TRUE(back.ParseHrm(text));
  EXPECT_EQ(25, back.m_laps[0][SLAP::kDistance]);
  EXPECT_EQ(33, back.m_laps[1][SLAP::kDistance]);
}

TEST_F(HrmWorkout, LapHeightsAndCaloriesBeyondTheirBytesAreKeptNotWrapped) {
  g_currentProfile.PrefUnits = 1;
  CWorkout w;
  std::vector<CWorkoutSet> sets;
  FillFromRide(false, w, sets);
  // 547,469 kcal do not fit the record's 16 bits: held at the most it holds.
  EXPECT_EQ(32767, w.Calories);
  // The fat burnt follows the value stored: about 4.25 kg, not the 71 kg
  // of the file's figure.
  EXPECT_NEAR(32767 / 3500.0 / 2.20459, w.Fat, 0.01);

  CWorkoutSet old;
  old.Reps[2] = 71;
  old.Reps[3] = 22;
  const struct {
    const char* name;
    const CWorkoutSet& set;
    int altitude, ascent;
    BYTE altitudeByte, ascentByte;
  } cases[] = {
      {"583 m after 278 m", sets[0], 583, 278, 255, 255},
      {"120 m after 30 m", sets[1], 120, 30, 120, 30},
      {"a row stored before the whole values", old, 71, 22, 71, 22},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.altitude, LapAltitudeOf(c.set));
    EXPECT_EQ(c.ascent, LapAscentOf(c.set));
    EXPECT_EQ(c.altitudeByte, c.set.Reps[2]);
    EXPECT_EQ(c.ascentByte, c.set.Reps[3]);
  }
  // Below sea level: the byte holds 0, the whole value its sign.
  CWorkoutSet low;
  SetLapHeights(low, -12, 300);
  EXPECT_EQ(-12, LapAltitudeOf(low));
  EXPECT_EQ(0, low.Reps[2]);
  EXPECT_EQ(255, low.Reps[3]);
}

// A lap row's distance that the file's own numbers rule out: past the
// file's total it is cut to what the total leaves, and one the fastest
// sample could not cover in the lap's time is left empty.
TEST_F(HrmWorkout, ALapDistanceTheFileRulesOutIsClippedOrLeftEmpty) {
  auto lapRows = [](const char* end, int speed, int metres) {
    return std::string(end) + "\t140\t120\t138\t150\n0\t0\t0\t" + std::to_string(speed) +
           "\t0\t0\n0\t0\t0\t0\t0\n0\t" + std::to_string(metres) + "\t0\t0\t0\t0\n0\t0\t0\t0\t0\t0\n";
  };
  auto samples = [](int count, int speed) {
    std::string text;
    for (int i = 0; i < count; ++i) text += "140\t" + std::to_string(speed) + "\n";
    return text;
  };
  const struct {
    const char* what;
    std::string text;
    std::vector<float> kmTenths;  // the lap rows' distances, metric profile
  } cases[] = {
      // A US-unit ride: 12.9 mph for an hour, [Trip] 12.9 miles (20.76 km).
      // Two laps of 10380 m, then a last lap of 25 s at 0 mph whose row
      // holds 22880, the ride's distance in yards: past the total, it
      // keeps what the total leaves after the laps before it, nothing.
      {"past the file's total",
       "[Params]\nVersion=106\nMonitor=12\nSMode=10000001\nLength=1:00:25.0\nInterval=5\n\n"
       "[IntTimes]\n" +
           lapRows("0:30:00.0", 129, 10380) + lapRows("1:00:00.0", 129, 10380) +
           lapRows("1:00:25.0", 0, 22880) + "\n[Trip]\n129\n0\n0\n0\n0\n0\n0\n0\n\n[HRData]\n" +
           samples(720, 129) + samples(5, 0),
       {103.8f, 103.8f, 0}},
      // Metric, no [Trip]: 10 min at 3.3 km/h at most (0.55 km). A first
      // lap of 60 s, whose samples stand still, cannot hold 4000 m (55 m at
      // 3.3 km/h): left empty. The second, 500 m in 9 min, which its
      // samples match (495 m), stays.
      {"impossible at the fastest speed and the lap's time",
       "[Params]\nVersion=106\nMonitor=12\nSMode=10000000\nLength=0:10:00.0\nInterval=5\n\n"
       "[IntTimes]\n" +
           lapRows("0:01:00.0", 0, 4000) + lapRows("0:10:00.0", 33, 500) + "\n[HRData]\n" +
           samples(12, 0) + samples(108, 33),
       {0, 5}},
      // Metric, no [Trip]: 10 min at 30 km/h. Neither lap's row matches
      // its samples as metres or as thousandths of a mile (4000 in 60 s,
      // where they cover 0.5 km; 500 in 9 min, where they cover 4.5 km):
      // each takes its samples' distance.
      {"a row its samples match in neither unit",
       "[Params]\nVersion=106\nMonitor=12\nSMode=10000000\nLength=0:10:00.0\nInterval=5\n\n"
       "[IntTimes]\n" +
           lapRows("0:01:00.0", 300, 4000) + lapRows("0:10:00.0", 300, 500) + "\n[HRData]\n" +
           samples(120, 300),
       {5, 45}},
  };
  g_currentProfile.PrefUnits = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CHrmFileEx file;
    ASSERT_TRUE(file.ParseHrm(c.text));
    CWorkout w;
    std::vector<CWorkoutSet> sets;
    file.FillWorkout(w, &sets);
    ASSERT_EQ(c.kmTenths.size(), sets.size());
    for (std::size_t i = 0; i < sets.size(); ++i) EXPECT_FLOAT_EQ(c.kmTenths[i], sets[i].Weights[1]) << i;
  }
}

// A file whose lap rows hold running totals (2000, 4000 and 6000 m) and
// whose recording goes on 8:30 after its last lap ends (the [Trip] total,
// 7.7 km, includes that). What a person reads off it: three laps of 10:00
// at 12 km/h, 2.0 km each; lap 1 and 2's rows give 140 / 150 and 150 / 155
// bpm; lap 3's row (minimum 121, average 60, maximum 121) is out of order,
// its samples are all 160; lap 2's row holds no ascent (0) while its
// samples climb 100 to 219 m (119 m), lap 3's row holds 7 m. The laps hold
// -5.0, -8.0 and no temperature (0). The 462 samples' heart rates average
// 154.55 (155).
TEST_F(HrmWorkout, LapRowsOfRunningTotalsAndARecordingPastTheLastLap) {
  CHrmFileEx file;
  ASSERT_TRUE(ReadHrmFile(SamplePath("running-totals-past-last-lap.hrm"), file));
  g_currentProfile.PrefUnits = 1;
  CWorkout w;
  std::vector<CWorkoutSet> sets;
  file.FillWorkout(w, &sets);
  EXPECT_EQ(155, w.HR);
  EXPECT_EQ(170, w.HR_Max);
  EXPECT_EQ(140, w.HR_Min);
  EXPECT_NEAR(7.7, w.Distance, 1e-4);
  EXPECT_EQ(119, w.Ascent);
  // The last lap that holds a temperature: -8 C, not none.
  EXPECT_EQ(static_cast<DWORD>(-8 & 0xFF) << 24, w.Weather);

  const struct {
    int seconds;
    float kmTenths;
    float kmh;
    BYTE avgHR, maxHR;
    int ascent;
  } laps[] = {
      {600, 20, 12, 140, 150, 0},
      {600, 20, 12, 150, 155, 119},
      {600, 20, 12, 160, 160, 7},
  };
  ASSERT_EQ(std::size(laps), sets.size());
  for (std::size_t i = 0; i < sets.size(); ++i) {
    SCOPED_TRACE("lap " + std::to_string(i + 1));
    EXPECT_EQ(laps[i].seconds, sets[i].Duration.GetTotalSeconds());
    EXPECT_NEAR(laps[i].kmTenths, sets[i].Weights[1], 1e-4);
    EXPECT_NEAR(laps[i].kmh, sets[i].Weights[0], 1e-4);
    EXPECT_EQ(laps[i].avgHR, sets[i].Reps[0]);
    EXPECT_EQ(laps[i].maxHR, sets[i].Reps[1]);
    EXPECT_EQ(laps[i].ascent, LapAscentOf(sets[i]));
  }
}

// One exertion for a zone on every path: 0 the hardest, 4 the lightest, and
// no zone (every heart rate below the first zone) as light as can be.
TEST(ExertionOfZoneTest, FromTheZoneAndTheNumberOfZones) {
  const struct {
    int zone, zones;
    std::int16_t exertion;
  } cases[] = {
      {5, 5, 0}, {1, 5, 4}, {3, 5, 2}, {0, 5, 4},
      {3, 3, 0}, {1, 3, 3}, {0, 3, 4},
      // 9 / 10 x 5 = 4.5 would pass the lightest level: held at 4.
      {1, 10, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.zone) + " of " + std::to_string(c.zones));
    EXPECT_EQ(c.exertion, ExertionOfZone(c.zone, c.zones));
  }
}

// Averages round to the nearest, halves up, wherever they are worked out:
// a workout's heart rate from its samples.
TEST_F(HrmWorkout, AveragesRoundToTheNearest) {
  const struct {
    const char* what;
    std::vector<int> rates;
    int average;
  } cases[] = {
      // 157.93: 14 samples of 158 and one of 157 (2369 / 15).
      {"157.93", Rates({{14, 158}, {1, 157}}), 158},
      {"147.50", Rates({{1, 147}, {1, 148}}), 148},
      // 143.99: 99 of 144 and one of 143 (14399 / 100).
      {"143.99", Rates({{99, 144}, {1, 143}}), 144},
      {"140.40", Rates({{3, 140}, {2, 141}}), 140},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CHrmFileEx file;
    MakeFile(file, 2009, 1, 2, 10, 0, 0, static_cast<int>(c.rates.size()) * 50, 5, c.rates);
    CWorkout w;
    file.FillWorkout(w, nullptr);
    EXPECT_EQ(c.average, w.HR);
  }
}

// The workout's temperature is the last lap's that holds one: a lap row's
// 0 is none, in either unit.
TEST_F(HrmWorkout, TheTemperatureIsTheLastLapsThatHoldsOne) {
  auto lapRow = [](const char* end, int tenths) {
    return std::string(end) + "\t140\t120\t138\t150\n0\t0\t0\t0\t0\t0\n0\t0\t0\t0\t0\n0\t0\t0\t" +
           std::to_string(tenths) + "\t0\t0\n0\t0\t0\t0\t0\t0\n";
  };
  const struct {
    const char* what;
    std::vector<int> tenths;  // the laps' rows
    int degrees;
  } cases[] = {
      {"a cold ride whose last row is empty", {-50, -70, -80, 0}, -8},
      {"the last row's", {40, 50}, 5},
      {"none in any row", {0, 0}, 0},
      {"a single lap's", {-100}, -10},
  };
  g_currentProfile.PrefUnits = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string text =
        "[Params]\nVersion=106\nMonitor=12\nSMode=00000000\nLength=0:40:00.0\nInterval=60\n\n"
        "[IntTimes]\n";
    const char* ends[] = {"0:10:00.0", "0:20:00.0", "0:30:00.0", "0:40:00.0"};
    for (std::size_t i = 0; i < c.tenths.size(); ++i) text += lapRow(ends[i], c.tenths[i]);
    text += "\n[HRData]\n140\n";
    CHrmFileEx file;
    ASSERT_TRUE(file.ParseHrm(text));
    CWorkout w;
    file.FillWorkout(w, nullptr);
    EXPECT_EQ(static_cast<DWORD>(c.degrees & 0xFF) << 24, w.Weather);
  }
}

// A recording that goes on after its last lap (last-lap-row-past-its-
// samples.hrm, read off by hand in its note): the [Trip] total of 8.5 km
// counts 5.0 km no lap holds, so the laps hold 3.5 km. Lap 1's row, 2000 m,
// stays; lap 2's row of 3000 m passes what is left, and its own samples
// give it 1.5 km at 9.0 km/h, not 3.0 km at 18.0 km/h. The workout keeps
// the file's total.
TEST_F(HrmWorkout, ALastLapRowPastWhatTheTotalLeavesTakesItsSamplesDistance) {
  CHrmFileEx file;
  ASSERT_TRUE(ReadHrmFile(SamplePath("last-lap-row-past-its-samples.hrm"), file));
  g_currentProfile.PrefUnits = 1;
  CWorkout w;
  std::vector<CWorkoutSet> sets;
  file.FillWorkout(w, &sets);
  EXPECT_NEAR(8.5, w.Distance, 1e-4);
  const struct {
    float kmTenths, kmh;
  } laps[] = {{20, 12}, {15, 9}};
  ASSERT_EQ(std::size(laps), sets.size());
  for (std::size_t i = 0; i < sets.size(); ++i) {
    SCOPED_TRACE("lap " + std::to_string(i + 1));
    EXPECT_EQ(600, sets[i].Duration.GetTotalSeconds());
    EXPECT_NEAR(laps[i].kmTenths, sets[i].Weights[1], 1e-4);
    EXPECT_NEAR(laps[i].kmh, sets[i].Weights[0], 1e-4);
  }
}

// many-samples-past-length.hrm: a length of 10:00 at 5 s, whose 120 samples
// rise from 130 to 170 bpm and fall back (mean 150), then 2000 samples of
// 200 bpm, the first of them from 10:00 on, where the length ends. The
// diary's workout and lap rows are those of the 120; merged with a second
// recording, the second starts at 10:00, right after them.
TEST_F(HrmWorkout, SamplesPastTheLengthCountInNoFigureAndAreNoPartOfAMerge) {
  const std::string path = SamplePath("many-samples-past-length.hrm");
  CHrmFileEx file;
  ASSERT_TRUE(file.ParseHrm(ReadBytes(path)));
  ASSERT_EQ(2120u, file.m_samples.size());
  EXPECT_EQ(120u, file.GetCoveredSampleCount());
  EXPECT_EQ("2000 samples of the file lie past its length (0:10:00.0): they count in no figure of "
            "the workout.",
            file.DescribeLeftOutValues());
  CWorkout w;
  std::vector<CWorkoutSet> sets;
  file.FillWorkout(w, &sets);
  EXPECT_EQ(150, w.HR);
  EXPECT_EQ(130, w.HR_Min);
  EXPECT_EQ(170, w.HR_Max);
  ASSERT_EQ(2u, sets.size());
  for (const CWorkoutSet& set : sets) EXPECT_EQ(170, set.Reps[1]);

  CHrmFileEx second;
  MakeFile(second, 2009, 7, 4, 8, 10, 0, 600, 5, Rates({{12, 110}}));
  const std::string secondPath = TempPath("second.hrm"), merged = TempPath("merged.hrm");
  ASSERT_FALSE(WriteHrmFile(secondPath, second).empty());
  CWorkout mw;
  ASSERT_TRUE(MergeHrmFiles(path, secondPath, merged, &mw));
  CHrmFileEx m;
  ASSERT_TRUE(ReadHrmFile(merged, m));
  EXPECT_EQ(6600, m.m_nLength);
  ASSERT_EQ(132u, m.m_samples.size());
  EXPECT_EQ(130, m.m_samples[119].HR);
  EXPECT_EQ(110, m.m_samples[120].HR);
  EXPECT_EQ(170, mw.HR_Max);
}
