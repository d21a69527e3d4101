// Every workout file under tests/data through both programs' own paths: the
// diary's import (the workout and its lap rows as stored) and the viewer's
// document of the same file (or of the .gpbx track the diary saved), its
// laps table and its figures of the whole workout. For the workout and each
// lap, the duration, distance, heart rates and ascent must be the same in
// both, and the same as the file's own figures, read here without the
// program's readers: a TCX lap's stated time and distance (0 m too), the
// climb of the points that hold an altitude, the points between the lap's
// own start and the next lap's; a .hrm lap's time from its [IntTimes] row.
// No lap shows a figure a device could not have measured: a heart rate
// outside what a workout accepts, an altitude no place on earth has, a .hrm
// lap longer than its own fastest sample covers in its time. The files'
// other numbers are read off by hand in the tests of each reader
// (HrmWorkoutTest, GarminRunSaveTest, GpbxDocTest, HRMDocTest).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <wx/frame.h>

#include "core/db/WorkoutRS.h"
#include "core/db/ZynDatabase.h"
#include "core/doc/ZynDoc.h"
#include "core/profile/UserProfile.h"
#include "core/records/Workout.h"
#include "core/records/WorkoutSet.h"
#include "core/text/Units.h"
#include "devices/GarminData.h"
#include "devices/HrmFile.h"
#include "devices/HrmWorkout.h"
#include "devices/gui/GarminRunSave.h"
#include "devices/gui/HrmImport.h"
#include "shell/frame/FeatureTable.h"
#include "tests/core/DocDataFixture.h"
#include "tests/support/ImportUiStandIn.h"
#include "workouts/editor/WorkoutSetList.h"
#include "viewer/ChartMath.h"
#include "viewer/FileDoc.h"
#include "viewer/GpbxDoc.h"
#include "viewer/HRMDoc.h"
#include "viewer/ToolWindowMath.h"
#include "viewer/ViewerProfile.h"
#include "viewer/ViewerState.h"

namespace {

// Stores what the import hands over, as the editor's OK would.
class CStoringUi : public CImportUiStandIn {
 public:
  bool ChooseActivity(CZynDoc&, const CTime&, std::int16_t& activity, int&) override {
    activity = 4;
    return true;
  }
  long EditWorkout(const CWorkout&, BOOL) override {
    ADD_FAILURE() << "unexpected editor";
    return 0;
  }
  // The editor's OK: the workout and its lap rows in one change.
  long EditWorkoutEx(const CWorkout& workout, std::vector<CWorkoutSet>& sets, BOOL isNew) override {
    CWorkout stored = workout;
    CDiaryChange change(document->m_Database, "ScriptedEditor");
    bool ok = isNew != 0 && document->AddWorkout(stored);
    for (std::size_t i = 0; ok && i < sets.size(); ++i) {
      CWorkoutSet row = sets[i];
      row.ProfileID = stored.ProfileId;
      row.Date = stored.Date;
      ok = document->m_Database.StampAndAddWorkoutSet(row) != 0;
    }
    ok = ok && change.Commit();
    if (!ok) change.Rollback();
    return ok ? 1 : 0;
  }
  CZynDoc* document = nullptr;
};

// A number of the file's text, as a person reads it: none where there is
// no number or one that is not finite.
std::optional<double> NumberIn(const std::string& text) {
  const char* begin = text.c_str();
  char* end = nullptr;
  const double value = std::strtod(begin, &end);
  if (end == begin || !std::isfinite(value)) return std::nullopt;
  return value;
}

// The text of the first <name>...</name> in [from, to), none without one.
std::optional<std::string> ElementText(const std::string& text, std::size_t from, std::size_t to,
                                       const std::string& name) {
  const std::size_t open = text.find("<" + name + ">", from);
  if (open == std::string::npos || open >= to) return std::nullopt;
  const std::size_t begin = open + name.size() + 2;
  const std::size_t close = text.find("</" + name + ">", begin);
  if (close == std::string::npos || close > to) return std::nullopt;
  return text.substr(begin, close - begin);
}

// The [from, to) of each <name ...>...</name> in [from, to).
std::vector<std::pair<std::size_t, std::size_t>> Elements(const std::string& text,
                                                          std::size_t from, std::size_t to,
                                                          const std::string& name) {
  std::vector<std::pair<std::size_t, std::size_t>> found;
  for (std::size_t at = text.find("<" + name, from); at != std::string::npos && at < to;
       at = text.find("<" + name, at + 1)) {
    const char next = text[at + name.size() + 1];
    if (next != ' ' && next != '>') continue;
    const std::size_t close = text.find("</" + name + ">", at);
    if (close == std::string::npos || close > to) break;
    found.emplace_back(at, close + name.size() + 3);
  }
  return found;
}

// Seconds since 1970 of an ISO time ("2009-06-02T08:02:00Z", or with an
// offset "+01:00"); none when it does not read.
std::optional<long long> IsoSeconds(const std::string& text) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0;
  double second = 0;
  int read = 0;
  if (std::sscanf(text.c_str(), "%d-%d-%dT%d:%d:%lf%n", &year, &month, &day, &hour, &minute,
                  &second, &read) < 6)
    return std::nullopt;
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = static_cast<int>(second);
  long long seconds = timegm(&tm);
  int offsetHours = 0, offsetMinutes = 0;
  const std::string zone = text.substr(static_cast<std::size_t>(read));
  if (!zone.empty() && (zone[0] == '+' || zone[0] == '-') &&
      std::sscanf(zone.c_str() + 1, "%d:%d", &offsetHours, &offsetMinutes) >= 1)
    seconds += (zone[0] == '+' ? -1 : 1) * (offsetHours * 3600LL + offsetMinutes * 60LL);
  return seconds;
}

// A TCX lap as its file states it, with its points: those from its own
// start to the next lap's (the first lap also those before its start, the
// last the rest).
struct SFileLap {
  std::optional<long long> start;  // StartTime
  std::optional<double> seconds;   // TotalTimeSeconds
  std::optional<double> metres;    // DistanceMeters of the lap, 0 too
  // Each point's altitude: none without one, or with one no place on
  // earth has (below the deepest shore, above the highest summit).
  std::vector<std::optional<double>> altitudes;
};

// Each activity with laps of a TCX file, in the file's order.
std::vector<std::vector<SFileLap>> TcxFileRuns(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::vector<SFileLap>> runs;
  for (const auto& [activityFrom, activityTo] : Elements(text, 0, text.size(), "Activity")) {
    std::vector<SFileLap> laps;
    std::vector<std::pair<std::optional<long long>, std::optional<double>>> points;
    for (const auto& [lapFrom, lapTo] : Elements(text, activityFrom, activityTo, "Lap")) {
      SFileLap lap;
      const std::size_t quote = text.find("StartTime=\"", lapFrom);
      if (quote < text.find('>', lapFrom)) lap.start = IsoSeconds(text.substr(quote + 11, 40));
      const std::size_t track = std::min(text.find("<Track", lapFrom), lapTo);
      if (auto t = ElementText(text, lapFrom, track, "TotalTimeSeconds")) lap.seconds = NumberIn(*t);
      if (auto m = ElementText(text, lapFrom, track, "DistanceMeters")) lap.metres = NumberIn(*m);
      if (lap.metres && (*lap.metres < 0 || *lap.metres > 3.4e38)) lap.metres.reset();
      for (const auto& [pointFrom, pointTo] : Elements(text, lapFrom, lapTo, "Trackpoint")) {
        std::optional<double> altitude;
        if (auto a = ElementText(text, pointFrom, pointTo, "AltitudeMeters")) altitude = NumberIn(*a);
        if (altitude && (*altitude < -1000 || *altitude > 9000)) altitude.reset();
        std::optional<long long> time;
        if (auto t = ElementText(text, pointFrom, pointTo, "Time")) time = IsoSeconds(*t);
        points.emplace_back(time, altitude);
      }
      laps.push_back(lap);
    }
    if (laps.empty()) continue;
    std::size_t lap = 0;
    for (const auto& [time, altitude] : points) {
      while (lap + 1 < laps.size() && time && laps[lap + 1].start && *time >= *laps[lap + 1].start)
        ++lap;
      laps[lap].altitudes.push_back(altitude);
    }
    runs.push_back(laps);
  }
  return runs;
}

// The climb of the points that hold an altitude, in whole metres.
int ClimbOf(const std::vector<std::optional<double>>& altitudes) {
  int climb = 0;
  std::optional<long> previous;
  for (const std::optional<double>& altitude : altitudes) {
    if (!altitude) continue;
    const long metres = std::lround(*altitude);
    if (previous && metres > *previous) climb += static_cast<int>(metres - *previous);
    previous = metres;
  }
  return climb;
}

// The end of each lap of a .hrm file, tenths of a second: the time that
// opens each lap's rows in [IntTimes] ("h:mm:ss.t").
std::vector<long long> HrmFileLapEnds(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<long long> ends;
  std::string line;
  bool inTimes = false;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line[0] == '[') {
      inTimes = line == "[IntTimes]";
      continue;
    }
    const std::string first = line.substr(0, line.find('\t'));
    if (!inTimes || first.find(':') == std::string::npos) continue;
    int h = 0, m = 0;
    double sec = 0;
    if (std::sscanf(first.c_str(), "%d:%d:%lf", &h, &m, &sec) == 3)
      ends.push_back((h * 3600LL + m * 60LL) * 10 + std::llround(sec * 10));
  }
  return ends;
}

std::vector<std::string> WorkoutFiles() {
  std::vector<std::string> paths;
  for (const char* folder : {"hrm", "tcx", "polar"}) {
    const std::string root = std::string(ZOLM_SOURCE_DIR) + "/tests/data/" + folder;
    for (const auto& entry : std::filesystem::directory_iterator(root)) {
      const std::string ext = entry.path().extension().string();
      if (ext == ".hrm" || ext == ".tcx" || ext == ".xml") paths.push_back(entry.path().string());
    }
  }
  std::sort(paths.begin(), paths.end());
  return paths;
}

}  // namespace

class LapsInBothProgramsTest : public DocDataTest {
 protected:
  void SetUp() override {
    DocDataTest::SetUp();
    g_currentProfile.PrefUnits = 1;
    g_currentProfile.UsePrevSets = 0;
    SetHrmImportUiForTesting(&ui_);
    ui_.document = &doc();
    ViewerState().Profile().m_nPrefUnits = 1;
  }
  void TearDown() override {
    SetHrmImportUiForTesting(nullptr);
    DocDataTest::TearDown();
  }
  std::vector<CWorkoutSet> StoredSets(const CTime& date) {
    std::vector<CWorkoutSet> sets;
    CWorkoutSetRS rs(doc().m_Database);
    CWorkoutSet set;
    for (BOOL ok = rs.FindWorkoutSets(date, set); ok; ok = rs.ReadWorkoutSetNext(set))
      sets.push_back(set);
    rs.Close();
    return sets;
  }
  CWorkout Stored(const CTime& date) {
    CWorkoutRS rs(doc().m_Database);
    CWorkout workout;
    EXPECT_TRUE(rs.FindExactWorkout(date, workout));
    rs.Close();
    return workout;
  }

  // The run saved as the diary's GPS import saves it (without review), as
  // stored; messages the import gives are answered.
  CWorkout SaveRun(CGarminData& data, int run) {
    for (int i = 0; i < 4; ++i) ui().QueueAnswer(IDOK);
    SImportOptions options;
    options.several = 1;
    options.activity = 4;
    options.noReview = 1;
    CWorkout workout;
    EXPECT_TRUE(SaveGarminRunAsWorkout(options, data, run, workout, doc()));
    return Stored(workout.Date);
  }

  // Removes the workout, its lap rows and files: the next file may start
  // at the same time.
  void Forget(CWorkout& stored) {
    doc().m_Database.DeleteWorkoutSets(stored.Date);
    ASSERT_TRUE(doc().DeleteWorkout(stored, TRUE));
  }

  // The stored workout and its laps against the viewer's document.
  // `lapMetresPerUnit`: what a stored lap distance is in metres (a .hrm
  // lap row holds tenths of a km, a GPS lap row metres).
  void Compare(const CWorkout& stored, const std::vector<CWorkoutSet>& sets,
               const CFileDoc& viewer, double lapMetresPerUnit, bool compareAscent) {
    EXPECT_EQ(stored.Duration.GetTotalSeconds(), viewer.GetDuration());
    if (stored.Distance != 0) {
      EXPECT_EQ(FormatShownDistance(stored.Distance, stored.Distance_Unit, false), viewer.GetDistanceText());
    }
    // The whole workout: the samples its length covers (a file may hold
    // more, recorded on behind it).
    if (viewer.GetCoveredSampleCount() > 0) {
      const viewer::SSnapshotTexts all =
          viewer::ComputeSnapshot(viewer, 0, viewer.GetCoveredSampleCount() - 1);
      if (stored.HR != 0) {
        EXPECT_EQ(FormatHeartRate(stored.HR), all.avgHR);
        EXPECT_EQ(FormatHeartRate(stored.HR_Max), all.maxHR);
      }
      // (A Polar XML exercise stores no minimum yet.)
      if (stored.HR_Min != 0) {
        EXPECT_EQ(FormatHeartRate(stored.HR_Min), all.minHR);
      }
      if (compareAscent) {
        EXPECT_EQ(FormatHeight(stored.Ascent, true), all.ascent);
      }
    }
    const std::vector<CSampleSetStats>& laps = *viewer.GetLapStats();
    const std::vector<unsigned>& ends = *viewer.GetLapEndTimes();
    ASSERT_EQ(sets.size(), laps.size());
    ASSERT_EQ(sets.size(), ends.size());
    for (std::size_t i = 0; i < sets.size(); ++i) {
      SCOPED_TRACE("lap " + std::to_string(i + 1));
      // The viewer's lap time (tenths) rounded to the second, halves up.
      EXPECT_EQ(sets[i].Duration.GetTotalSeconds(), RoundedSeconds(laps[i].Duration, 10));
      EXPECT_NEAR(sets[i].Weights[1] * lapMetresPerUnit / 1000.0, laps[i].Distance, 1e-3);
      EXPECT_EQ(sets[i].Reps[0], std::clamp<std::int64_t>(laps[i].AvgHR, 0, 255));
      EXPECT_EQ(sets[i].Reps[1], std::clamp(laps[i].MaxHR, 0, 255));
      EXPECT_EQ(LapAscentOf(sets[i]), laps[i].Ascent);
    }
  }

  // No figure a device could not have measured, in the workout and its
  // rows as the diary stores them (the viewer shows the same, above).
  void ExpectPossible(const CWorkout& stored, const std::vector<CWorkoutSet>& sets) {
    auto possibleHeartRate = [](int bpm) {
      return bpm == 0 || (bpm >= kLowestHeartRate && bpm <= kHighestHeartRate);
    };
    EXPECT_TRUE(possibleHeartRate(stored.HR)) << stored.HR;
    EXPECT_TRUE(possibleHeartRate(stored.HR_Max)) << stored.HR_Max;
    EXPECT_GE(stored.Ascent, 0);
    for (std::size_t i = 0; i < sets.size(); ++i) {
      SCOPED_TRACE("lap " + std::to_string(i + 1));
      EXPECT_TRUE(possibleHeartRate(sets[i].Reps[0])) << sets[i].Reps[0];
      EXPECT_TRUE(possibleHeartRate(sets[i].Reps[1])) << sets[i].Reps[1];
      EXPECT_GE(LapAltitudeOf(sets[i]), kLowestAltitude);
      EXPECT_LE(LapAltitudeOf(sets[i]), kHighestAltitude);
      EXPECT_GE(LapAscentOf(sets[i]), 0);
      EXPECT_TRUE(std::isfinite(sets[i].Weights[0]) && sets[i].Weights[0] >= 0);
      EXPECT_TRUE(std::isfinite(sets[i].Weights[1]) && sets[i].Weights[1] >= 0);
    }
  }

  // A GPS run against its TCX file's own figures (metric profile: the
  // workout's distance in km, a lap row's in metres).
  void CompareWithFile(const CWorkout& stored, const std::vector<CWorkoutSet>& sets,
                       const CFileDoc& viewer, const std::vector<SFileLap>& laps) {
    std::vector<std::optional<double>> altitudes;
    bool allStated = true;
    double statedMetres = 0;
    for (const SFileLap& lap : laps) {
      altitudes.insert(altitudes.end(), lap.altitudes.begin(), lap.altitudes.end());
      allStated = allStated && lap.metres.has_value();
      statedMetres += lap.metres.value_or(0);
    }
    EXPECT_EQ(ClimbOf(altitudes), stored.Ascent);
    if (allStated) {
      EXPECT_NEAR(statedMetres / 1000.0, stored.Distance, 1e-3);
    }
    if (sets.empty()) return;  // a run of one lap stores no rows
    ASSERT_EQ(laps.size(), sets.size());
    const std::vector<CSampleSetStats>& shown = *viewer.GetLapStats();
    for (std::size_t i = 0; i < laps.size(); ++i) {
      SCOPED_TRACE("the file's lap " + std::to_string(i + 1));
      if (laps[i].seconds && *laps[i].seconds >= 0) {
        EXPECT_EQ(static_cast<long long>(std::floor(*laps[i].seconds + 0.5)),
                  sets[i].Duration.GetTotalSeconds());
      }
      if (laps[i].metres) {
        EXPECT_NEAR(*laps[i].metres, sets[i].Weights[1], 0.01);
      }
      EXPECT_EQ(ClimbOf(laps[i].altitudes), LapAscentOf(sets[i]));
      // The points from the lap's own start to the next lap's.
      EXPECT_EQ(static_cast<int>(laps[i].altitudes.size()), shown[i].SampleCount);
    }
  }

  // A .hrm file's laps against its own figures: each lap's time from its
  // [IntTimes] row, and no lap longer than its own fastest sample covers
  // in its time (the slack of a monitor's whole metres: 5 % and 100 m).
  void CompareWithFile(const std::string& path, const CHrmFile& file,
                       const std::vector<CWorkoutSet>& sets) {
    const std::vector<long long> ends = HrmFileLapEnds(path);
    ASSERT_EQ(ends.size(), sets.size());
    const bool rr = file.m_nInterval == CHrmFile::kRRInterval;
    const double unit = file.m_bUSUnits ? 1.609344 : 1.0;
    long long previous = 0;
    for (std::size_t i = 0; i < ends.size(); ++i) {
      SCOPED_TRACE("the file's lap " + std::to_string(i + 1));
      EXPECT_EQ((ends[i] - previous + 5) / 10, sets[i].Duration.GetTotalSeconds());
      if (!rr && file.m_nInterval > 0) {
        int fastest = 0;
        bool hasSamples = false;
        for (std::size_t k = 0; k < file.m_samples.size(); ++k) {
          const long long at = static_cast<long long>(k) * file.m_nInterval * 10;
          if (at < previous || at >= ends[i]) continue;
          hasSamples = true;
          fastest = std::max<int>(fastest, file.m_samples[k].Speed);
        }
        if (hasSamples && fastest > 0) {
          const double tenthsOfKm = fastest / 10.0 * unit * ((ends[i] - previous) / 10.0) / 360.0;
          EXPECT_LE(sets[i].Weights[1], tenthsOfKm * 1.05 + 1.0);
        }
      }
      previous = ends[i];
    }
  }

  CStoringUi ui_;
};

TEST_F(LapsInBothProgramsTest, EveryFileGivesTheSameFiguresInTheDiaryAndTheViewer) {
  int compared = 0;
  for (const std::string& path : WorkoutFiles()) {
    SCOPED_TRACE(path);
    const bool hrm = path.size() > 4 && path.compare(path.size() - 4, 4, ".hrm") == 0;
    // Messages an import gives about a cut or damaged file are answered.
    for (int i = 0; i < 4; ++i) ui().QueueAnswer(IDOK);
    if (hrm) {
      CHrmFileEx file;
      if (!file.OpenExerciseFile(CExerciseFile::modeRead, path) || !file.ReadExerciseFile()) {
        file.Close();
        continue;  // no workout: the import refuses it
      }
      file.Close();
      // Through the editor, which stores the lap rows with the workout.
      SHrmImportOptions options{1, 4, 1};
      CWorkout imported;
      ASSERT_EQ(kHrmImportImported, ImportHrmFileAsWorkout(file, options, doc(), imported));
      CWorkout stored = Stored(imported.Date);
      const std::vector<CWorkoutSet> sets = StoredSets(imported.Date);
      CHRMDoc viewer;
      ASSERT_TRUE(viewer.OnOpenDocument(path));
      // The diary keeps the file's [Trip] ascent where it has one; the
      // viewer shows its samples' climbs.
      Compare(stored, sets, viewer, 100.0, file.m_nTripAscent == 0);
      ExpectPossible(stored, sets);
      CompareWithFile(path, file, sets);
      ++compared;
      Forget(stored);
      continue;
    }
    CGarminData data;
    const bool tcx = path.compare(path.size() - 4, 4, ".tcx") == 0;
    if (!(tcx ? data.LoadTcxFile(path) : data.LoadPolarXmlFile(path))) continue;
    const std::vector<std::vector<SFileLap>> fileRuns =
        tcx ? TcxFileRuns(path) : std::vector<std::vector<SFileLap>>();
    if (tcx) {
      ASSERT_EQ(fileRuns.size(), data.m_arrRuns.size());
    }
    for (int run = 0; run < static_cast<int>(data.m_arrRuns.size()); ++run) {
      SCOPED_TRACE("run " + std::to_string(run + 1));
      CWorkout stored = SaveRun(data, run);
      const std::vector<CWorkoutSet> sets = StoredSets(stored.Date);
      std::string track;
      ASSERT_TRUE(stored.BuildAttachedFilePath(3, track));
      CGpbxDoc viewer;
      ASSERT_TRUE(viewer.OnOpenDocument(track));
      Compare(stored, sets, viewer, 1.0, true);
      ExpectPossible(stored, sets);
      if (tcx) CompareWithFile(stored, sets, viewer, fileRuns[static_cast<std::size_t>(run)]);
      ++compared;
      Forget(stored);
    }
  }
  // Each reader's files: six .hrm files that read, five runs of TCX and
  // Polar XML files.
  EXPECT_GE(compared, 8);
}

// A lap's time is its own length rounded to the second, halves up, in the
// workout editor's laps as the diary stores them from the import, and the
// viewer's laps table shows the same lap to its tenth, read off the files'
// [IntTimes]: s410-sample.hrm's lap 3 from 0:10:53.6 to 0:16:12.3 lasts
// 5:18.7, lap 4 (0:16:12.3 to 0:21:31.8) 5:19.5, lap 6 (0:23:12.3 to
// 0:28:34.6) 5:22.3; s710-cycling-metric.hrm's lap 3 (0:25:42.4 to
// 0:40:18.8) 14:36.4. The editor's running total adds up its rows; the
// viewer's split is the file's end time.
TEST_F(LapsInBothProgramsTest, ALapsTimeIsItsOwnLengthRoundedInTheEditorAndTheViewer) {
  const struct {
    const char* file;
    std::size_t lap;  // from 0
    const char* editor;
    const char* viewer;
  } cases[] = {
      {"s410-sample.hrm", 2, "5:19", "0:05:18.7"},
      {"s410-sample.hrm", 3, "5:20", "0:05:19.5"},
      {"s410-sample.hrm", 5, "5:22", "0:05:22.3"},
      {"s710-cycling-metric.hrm", 2, "14:36", "0:14:36.4"},
  };
  auto* frame = new wxFrame(nullptr, wxID_ANY, "laps", wxDefaultPosition, wxSize(700, 400));
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " lap " + std::to_string(c.lap + 1));
    const std::string path = std::string(ZOLM_SOURCE_DIR) + "/tests/data/hrm/" + c.file;
    CHrmFileEx file;
    ASSERT_TRUE(file.OpenExerciseFile(CExerciseFile::modeRead, path) && file.ReadExerciseFile());
    file.Close();
    for (int i = 0; i < 4; ++i) ui().QueueAnswer(IDOK);
    SHrmImportOptions options{1, 4, 1};
    CWorkout imported;
    ASSERT_EQ(kHrmImportImported, ImportHrmFileAsWorkout(file, options, doc(), imported));
    CWorkout stored = Stored(imported.Date);
    // The editor's lap list over the stored rows.
    auto* list = new CLapList(frame, 1065, wxPoint(0, 0), wxSize(640, 300));
    list->m_pDoc = &doc();
    for (const CWorkoutSet& row : StoredSets(imported.Date)) list->AppendSet(new CWorkoutSet(row));
    ASSERT_GT(list->GetSetCount(), static_cast<int>(c.lap));
    EXPECT_EQ(c.editor, list->GetItemText(static_cast<int>(c.lap), 1));
    list->Destroy();

    CHRMDoc viewer;
    ASSERT_TRUE(viewer.OnOpenDocument(path));
    const std::vector<std::string> row = viewer::FormatLapRow(
        static_cast<int>(c.lap), viewer.GetLapStats()->at(c.lap), viewer.GetLapEndTimes()->at(c.lap),
        viewer::LapColumnsOf(viewer));
    EXPECT_EQ(c.viewer, row[1]);
    Forget(stored);
  }
  frame->Destroy();
}

// A GPS run saved by the diary (Forerunner305-Running-NoHeartrate-1Lap.tcx:
// 8348.5039 m in 2325.02 s) and its .gpbx opened in the viewer: the
// distance with the profile's decimals and the average speed, the run's
// distance over its 2325 s (3.5908 m/s), in both programs and both unit
// systems. 8348.5039 m are 8.35 km or 5.19 mi (x 0.000621371 = 5.1875); the
// speed 12.93 km/h or 8.03 mph (x 3600 / 1609.344). The mean of the
// track's unevenly spaced point speeds (14.8 km/h) is none of them.
TEST_F(LapsInBothProgramsTest, AGpsRunsDistanceAndAverageSpeedReadTheSameInBothPrograms) {
  CGarminData data;
  ASSERT_TRUE(data.LoadTcxFile(std::string(ZOLM_SOURCE_DIR) +
                               "/tests/data/tcx/Forerunner305-Running-NoHeartrate-1Lap.tcx"));
  const struct {
    int units;  // PrefUnits: 1 metric, 0 English
    int twoDecimals;
    const char* distance;  // the diary's, with its unit
    const char* number;    // the viewer's "Distance", before its unit
    const char* pace;      // the diary's, with its unit
    const char* average;   // the viewer's Speed "Avg"
  } cases[] = {
      {1, 1, "8.35 km", "8.35", "12.9 km/h", "12.9"},
      {1, 0, "8.3 km", "8.3", "12.9 km/h", "12.9"},
      {0, 1, "5.19 mi", "5.19", "8.0 mi/h", "8.0"},
      {0, 0, "5.2 mi", "5.2", "8.0 mi/h", "8.0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.distance) + ", " + c.pace);
    g_currentProfile.PrefUnits = c.units;
    g_currentProfile.Use2DecWithDist = c.twoDecimals;
    ViewerState().Profile().m_nPrefUnits = c.units;
    ViewerState().Profile().m_bUse2DecWithDist = c.twoDecimals;
    CWorkout stored = SaveRun(data, 0);
    EXPECT_EQ(2325, stored.Duration.GetTotalSeconds());
    EXPECT_EQ(c.distance, FormatShownDistance(stored.Distance, stored.Distance_Unit));
    EXPECT_EQ(c.pace, FormatSpeed(ShownPaceUnit(stored.Pace_Unit), stored.Pace, true));

    std::string track;
    ASSERT_TRUE(stored.BuildAttachedFilePath(3, track));
    CGpbxDoc viewer;
    ASSERT_TRUE(viewer.OnOpenDocument(track));
    EXPECT_EQ(c.number, viewer.GetDistanceText());
    std::vector<viewer::SCURVEPARAMS> curves = viewer::MakeCurveTable();
    CDataSeriesColl series;
    series.SetSize(viewer::kCurveCount);
    viewer::ComputeCurves(viewer, ViewerState().Profile(), 0, curves, series);
    EXPECT_EQ(c.average, viewer::FormatCurveStats(curves[viewer::kCurveSpeed])[2]);
    Forget(stored);
  }
  g_currentProfile.Use2DecWithDist = 0;
}

// A cadence on every path of a ride saved by the diary
// (ride-with-few-cadences.tcx: three cadences in seven points, 0 and 80 in
// lap 1, 90 in lap 2; no lap states one): the diary's lap rows, the .gpbx it
// saves and the viewer's curve, statistics row and laps table take the
// points that hold one, the 0 among them, and none of the four without one.
TEST_F(LapsInBothProgramsTest, ACadenceIsTakenOnlyWhereAPointHoldsOneOnEveryPath) {
  CGarminData data;
  ASSERT_TRUE(data.LoadTcxFile(std::string(ZOLM_SOURCE_DIR) +
                               "/tests/data/tcx/ride-with-few-cadences.tcx"));
  ASSERT_EQ(2u, data.m_arrLaps.size());
  EXPECT_EQ(40, data.m_arrLaps[0].avgCadence);
  EXPECT_EQ(90, data.m_arrLaps[1].avgCadence);
  g_currentProfile.PrefUnits = 1;
  ViewerState().Profile().m_nPrefUnits = 1;
  CWorkout stored = SaveRun(data, 0);
  const std::vector<CWorkoutSet> rows = StoredSets(stored.Date);
  ASSERT_EQ(2u, rows.size());
  EXPECT_EQ(40, rows[0].Reps[4]);
  EXPECT_EQ(90, rows[1].Reps[4]);

  std::string track;
  ASSERT_TRUE(stored.BuildAttachedFilePath(3, track));
  CGpbxDoc viewer;
  ASSERT_TRUE(viewer.OnOpenDocument(track));
  ASSERT_EQ(7, viewer.GetSampleCount());
  EXPECT_TRUE(viewer.HasCadence());
  std::vector<viewer::SCURVEPARAMS> curves = viewer::MakeCurveTable();
  CDataSeriesColl series;
  series.SetSize(viewer::kCurveCount);
  viewer::ComputeCurves(viewer, ViewerState().Profile(), 0, curves, series);
  const bool holds[] = {false, true, true, false, true, false, false};
  const int cadences[] = {0, 0, 80, 0, 90, 0, 0};
  for (int i = 0; i < 7; ++i) {
    SCOPED_TRACE("point " + std::to_string(i + 1));
    EXPECT_EQ(holds[i], viewer.HasCadenceAt(i));
    const auto& point = series[viewer::kCurveCadence].m_points[static_cast<std::size_t>(i)];
    EXPECT_EQ(!holds[i], point.IsMissing());
    if (holds[i]) {
      EXPECT_EQ(cadences[i], point.m_value);
    }
  }
  EXPECT_EQ((std::vector<std::string>{"0", "90", "57"}),
            viewer::FormatCurveStats(curves[viewer::kCurveCadence]));
  const std::vector<CSampleSetStats>& laps = *viewer.GetLapStats();
  ASSERT_EQ(2u, laps.size());
  const char* lapCadences[] = {"40", "90"};
  for (std::size_t i = 0; i < 2; ++i)
    EXPECT_EQ(lapCadences[i], viewer::FormatLapRow(static_cast<int>(i), laps[i],
                                                   viewer.GetLapEndTimes()->at(i),
                                                   viewer::LapColumnsOf(viewer))[6]);
  Forget(stored);
}
