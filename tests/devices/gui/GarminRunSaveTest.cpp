// A GPS run saved as a workout on a real diary: the figures, the same-day
// choices, the lap rows, the .gpbx file and what stays when the user
// cancels; the questions and the editor answered by a script.
#include "devices/gui/GarminRunSave.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <deque>
#include <filesystem>
#include <functional>
#include <iterator>
#include <fstream>
#include <string>
#include <vector>

#include "core/text/LocaleFormat.h"
#include "core/profile/TrainingZones.h"
#include "core/text/Units.h"
#include "core/profile/UserProfile.h"
#include "core/db/WorkoutRS.h"
#include "core/db/WorkoutStoreRider.h"
#include "core/records/WorkoutSet.h"
#include "devices/GarminData.h"
#include "devices/HrmWorkout.h"
#include "devices/gui/DeviceFeatures.h"
#include "devices/gui/ExistingWorkoutDlg.h"
#include "devices/gui/HrmImport.h"
#include "devices/gui/ImportedFile.h"
#include "tests/core/DocDataFixture.h"
#include "tests/support/ImportUiStandIn.h"
#include "viewer/ChartMath.h"
#include "viewer/GpbxDoc.h"
#include "viewer/ViewerProfile.h"
#include "viewer/ViewerState.h"

namespace {

class CScriptedRunUi : public CImportUiStandIn {
 public:
  int AskRunExistingWorkout(CZynDoc& document, const CTime& start, int& choice,
                            CWorkout& chosen) override {
    askedAt.push_back(start);
    if (existingAnswers.empty())
      return CImportUiStandIn::AskRunExistingWorkout(document, start, choice, chosen);
    const auto [result, answer] = existingAnswers.front();
    existingAnswers.pop_front();
    choice = answer;
    chosen = chosenWorkout;
    return result;
  }
  bool ChooseActivity(CZynDoc&, const CTime&, std::int16_t& activity, int& useForAll) override {
    ++activityQuestions;
    if (activityAnswer == 0) return false;
    activity = activityAnswer;
    useForAll = keepForAll;
    return true;
  }
  long EditWorkout(const CWorkout& workout, BOOL isNew) override {
    std::vector<CWorkoutSet> none;
    return EditWorkoutEx(workout, none, isNew);
  }
  long EditWorkoutEx(const CWorkout& workout, std::vector<CWorkoutSet>& sets, BOOL isNew) override {
    edits.push_back({workout, sets, isNew});
    long result = 0;
    if (editAnswer) {
      // As the editor stores: the row with what rides on it, in one change.
      CWorkout stored = workout;
      CDiaryChange change(document->m_Database, "ScriptedEditor");
      bool ok = (isNew ? document->AddWorkout(stored) : document->UpdateWorkout(stored)) &&
                RunWorkoutStoreRider(stored);
      ok = ok && change.Commit();
      if (!ok) change.Rollback();
      result = ok ? 1 : 0;
    }
    if (afterEdit) afterEdit();
    return result;
  }

  struct Edit {
    CWorkout workout;
    std::vector<CWorkoutSet> sets;
    BOOL isNew;
  };
  CZynDoc* document = nullptr;
  std::deque<std::pair<int, int>> existingAnswers;
  CWorkout chosenWorkout;
  std::vector<CTime> askedAt;
  std::int16_t activityAnswer = 4;
  int keepForAll = 0;
  int activityQuestions = 0;
  long editAnswer = 1;
  std::function<void()> afterEdit;  // the moment the editor closes
  std::vector<Edit> edits;
};

// The files of a folder as further names of the same files, so that a
// snapshot keeps which names share a file.
void LinkFiles(const std::string& from, const std::string& to) {
  std::filesystem::create_directories(to);
  for (const auto& entry : std::filesystem::directory_iterator(from))
    std::filesystem::create_hard_link(entry.path(), to + "/" + entry.path().filename().string());
}

// The paths in a folder, in name order.
std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> paths;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    paths.push_back(entry.path().string());
  std::sort(paths.begin(), paths.end());
  return paths;
}

// The folder as a kill left it: the snapshot's files under their names.
void PutBackAsKilled(const std::string& snapshot, const std::string& folder) {
  std::filesystem::remove_all(folder);
  LinkFiles(snapshot, folder);
}

// 2009-06-01 10:00:00 UTC, 12:00 in Berlin.
constexpr std::int32_t kStart = 1243850400;

// The run of the saving cases: two laps and a sample every second.
void FillRun(CGarminData& data, int laps = 2, std::int32_t calories = 700) {
  data.ClearRuns();
  data.m_strDeviceName = "Forerunner 305";
  SGARMINLAP first;
  first.startTime = kStart - kGarminTimeOffset;
  first.totalTime = 180000;
  first.distance = 5000;
  first.avgHeartRate = 140;
  first.maxHeartRate = 160;
  first.avgCadence = 85;
  SGARMINLAP second = first;
  second.startTime += 1800;
  second.totalTime = 185050;
  second.avgHeartRate = 150;
  second.maxHeartRate = 170;
  second.avgCadence = 86;
  data.m_arrLaps.push_back(first);
  if (laps > 1) data.m_arrLaps.push_back(second);
  for (int i = 0; i < 10; ++i) {
    SGARMINSAMPLE sample;
    sample.time = first.startTime + i;
    sample.latitude = 50.0f + i * 0.001f;
    sample.longitude = 7.0f;
    sample.heartRate = 150;
    data.m_arrSamples.push_back(sample);
  }
  SGARMINRUN run;
  run.firstLap = 0;
  run.lastLap = laps - 1;
  run.firstSample = 0;
  run.lastSample = 9;
  run.startTime = kStart;
  run.totalTime = 365050;
  run.distance = 10000;
  run.calories = calories;
  run.minHeartRate = 110;
  run.maxHeartRate = 170;
  run.avgHeartRate = 150;
  data.m_arrRuns.push_back(run);
}

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

class GarminRunSaveTest : public DocDataTest {
 protected:
  void SetUp() override {
    DocDataTest::SetUp();
    g_currentProfile.PrefUnits = 1;
    g_currentProfile.UsePrevSets = 0;
    SetHrmImportUiForTesting(&ui_);
    ui_.document = &doc();
    FillRun(data_);
  }
  void TearDown() override {
    SetHrmImportUiForTesting(nullptr);
    DocDataTest::TearDown();
  }
  // Store without the editor, as for one of several files.
  SImportOptions Direct(std::int16_t activity = 4) {
    SImportOptions options;
    options.several = 1;
    options.activity = activity;
    options.noReview = 1;
    return options;
  }
  SImportOptions Editor() {
    SImportOptions options;
    options.noReview = 0;
    return options;
  }
  std::vector<CWorkoutSet> StoredSets(const CTime& date) {
    std::vector<CWorkoutSet> sets;
    CWorkoutSetRS rs(doc().m_Database);
    CWorkoutSet set;
    for (BOOL ok = rs.FindWorkoutSets(date, set); ok; ok = rs.ReadWorkoutSetNext(set)) sets.push_back(set);
    rs.Close();
    return sets;
  }
  CWorkout Stored(const CTime& date) {
    CWorkoutRS rs(doc().m_Database);
    CWorkout workout;
    EXPECT_TRUE(rs.FindExactWorkout(date, workout));
    return workout;
  }
  // The tracks an update has set aside in the GPS folder.
  int SetAsideTracks() {
    int count = 0;
    std::error_code ec;
    const std::string gps = g_currentProfile.GetDataFolder() + "/GPS";
    for (const auto& entry : std::filesystem::directory_iterator(gps, ec))
      if (entry.path().filename().string().find(".replaced") != std::string::npos) ++count;
    return count;
  }
  std::string GpbxPath() { return g_currentProfile.GetDataFolder() + "/GPS/2009-06-01_12-00-00.gpbx"; }
  CWorkout ExistingAt(int hour, int minute, std::int16_t activity = 7) {
    CWorkout workout;
    workout.ProfileId = kProfile;
    workout.Date = CTime(2009, 6, 1, hour, minute, 0);
    workout.Activity = activity;
    workout.Duration = CTimeSpan(1200);
    workout.Distance = 3;
    workout.Calories = 99;
    workout.HR = 100;
    workout.Notes = "mine";
    EXPECT_TRUE(doc().AddWorkout(workout));
    return workout;
  }

  CScriptedRunUi ui_;
  CGarminData data_;
};

TEST_F(GarminRunSaveTest, NewWorkoutStoredWithItsLapRowsAndTrack) {
  SImportOptions options = Direct();
  ui().QueueAnswer(IDOK);
  CWorkout workout;
  ASSERT_TRUE(SaveGarminRunAsWorkout(options, data_, 0, workout, doc()));
  const CWorkout stored = Stored(CTime(2009, 6, 1, 12, 0, 0));
  EXPECT_EQ(700, stored.Calories);
  EXPECT_NEAR(700 / 3500.0 / 2.20459, stored.Fat, 1e-5);  // as the diary stores it
  EXPECT_EQ(3651, stored.Duration.GetTotalSeconds());
  EXPECT_FLOAT_EQ(10.0f, stored.Distance);
  EXPECT_EQ(1, stored.Distance_Unit);
  EXPECT_EQ(1, stored.Pace_Unit);
  EXPECT_FLOAT_EQ(10000.0f / 3651, stored.Pace);
  EXPECT_EQ(150, stored.HR);
  EXPECT_EQ(170, stored.HR_Max);
  EXPECT_EQ(110, stored.HR_Min);
  EXPECT_EQ("Recorded with Garmin Forerunner 305", stored.Notes);
  EXPECT_EQ(kProfile, stored.ProfileId);
  EXPECT_EQ(4, stored.Activity);
  EXPECT_EQ(0x01000042u, stored.Workout_Data);
  EXPECT_EQ(2, stored.Workout_Set_Count);
  const std::vector<CWorkoutSet> sets = StoredSets(stored.Date);
  ASSERT_EQ(2u, sets.size());
  EXPECT_EQ(0, sets[0].Set_Index);
  EXPECT_EQ(1, sets[1].Set_Index);
  EXPECT_EQ((std::vector<int>{140, 160, 85, 150, 170, 86}),
            (std::vector<int>{sets[0].Reps[0], sets[0].Reps[1], sets[0].Reps[4], sets[1].Reps[0],
                              sets[1].Reps[1], sets[1].Reps[4]}));
  EXPECT_FLOAT_EQ(5000.0f / 1800, sets[0].Weights[0]);
  EXPECT_FLOAT_EQ(static_cast<float>(5000 / 1850.5), sets[1].Weights[0]);
  EXPECT_FLOAT_EQ(5000.0f, sets[1].Weights[1]);
  EXPECT_EQ(1800, sets[0].Duration.GetTotalSeconds());
  EXPECT_EQ(1851, sets[1].Duration.GetTotalSeconds());
  // The track reads back as the run.
  const std::string bytes = ReadBytes(GpbxPath());
  EXPECT_EQ(4u + 64 + 2 * 40 + 10 * 32, bytes.size());
  ASSERT_EQ(1u, ui().boxes.size());
  EXPECT_EQ("The workout has been saved.", ui().boxes[0].text);
  EXPECT_EQ(UINT(MB_OK | MB_ICONINFORMATION), ui().boxes[0].flags);
  EXPECT_TRUE(ui_.askedAt.empty());  // an empty day asks nothing
}

// Three laps of 100.50 s: each lap row holds its own time rounded, halves
// up, 101 s, as the viewer's laps table shows 0:01:40.5; the workout lasts
// the run's 301.50 s rounded, 302 s. The rows' sum (303 s) is not the
// run's time: the running time is the end's, never a sum of rounded laps.
TEST_F(GarminRunSaveTest, EachLapRowHoldsItsOwnTimeRounded) {
  FillRun(data_, 1);
  SGARMINLAP lap = data_.m_arrLaps[0];
  lap.totalTime = 10050;
  data_.m_arrLaps.assign(3, lap);
  data_.m_arrRuns[0].lastLap = 2;
  data_.CompleteRun(data_.m_arrRuns[0]);
  CWorkout workout;
  FillWorkoutFromRun(data_, 0, workout);
  EXPECT_EQ(302, workout.Duration.GetTotalSeconds());
  std::vector<std::int64_t> seconds;
  for (const CWorkoutSet& row : BuildRunLapRows(data_, 0, workout))
    seconds.push_back(row.Duration.GetTotalSeconds());
  EXPECT_EQ((std::vector<std::int64_t>{101, 101, 101}), seconds);
}

TEST_F(GarminRunSaveTest, FiguresByProfileAndRun) {
  // US units, calories beyond 16 bits, one lap, notes kept.
  g_currentProfile.PrefUnits = 0;
  FillRun(data_, 1, 70000);
  CWorkout workout;
  workout.Notes = "already";
  FillWorkoutFromRun(data_, 0, workout);
  // 70,000 kcal do not fit the record's 16 bits: held at the most it holds.
  EXPECT_EQ(32767, workout.Calories);
  // The fat burnt follows the calories stored: 32,767 kcal are about 4.25 kg
  // (the file's 70,000 would say 9.07 kg).
  EXPECT_NEAR(32767 / 3500.0 / 2.20459, workout.Fat, 1e-3);
  EXPECT_NEAR(6.213712, workout.Distance, 1e-5);
  EXPECT_EQ(0, workout.Distance_Unit);
  EXPECT_EQ(0, workout.Pace_Unit);
  EXPECT_FLOAT_EQ(10000.0f / 3651, workout.Pace);
  EXPECT_EQ("already", workout.Notes);
  EXPECT_EQ(CTime(2009, 6, 1, 12, 0, 0), workout.Date);
  EXPECT_TRUE(BuildRunLapRows(data_, 0, workout).empty());

  SImportOptions options = Direct();
  ui().QueueAnswer(IDOK);  // the energy cut to the record's 16 bits is told
  ui().QueueAnswer(IDOK);
  CWorkout saved;
  ASSERT_TRUE(SaveGarminRunAsWorkout(options, data_, 0, saved, doc()));
  ASSERT_EQ(2u, ui().boxes.size());
  EXPECT_EQ(DescribeCutCalories(70000), ui().boxes[0].text);
  EXPECT_EQ(0x01000002u, Stored(saved.Date).Workout_Data);
  EXPECT_EQ(0, Stored(saved.Date).Workout_Set_Count);
  EXPECT_TRUE(StoredSets(saved.Date).empty());
}

TEST_F(GarminRunSaveTest, SameDayChoices) {
  // Update: the run's figures, lap rows replaced.
  const CWorkout existing = ExistingAt(12, 3);
  CWorkoutSet old;
  old.ProfileID = kProfile;
  old.Date = existing.Date;
  old.Set_Index = 0;
  old.Reps[0] = 9;
  ASSERT_TRUE(doc().m_Database.StampAndAddWorkoutSet(old));
  ui_.chosenWorkout = existing;
  ui_.existingAnswers = {{IDOK, 1}};
  SImportOptions options = Direct();
  ui().QueueAnswer(IDOK);
  CWorkout workout;
  ASSERT_TRUE(SaveGarminRunAsWorkout(options, data_, 0, workout, doc()));
  ASSERT_EQ(1u, ui_.askedAt.size());
  CWorkout updated = Stored(existing.Date);
  EXPECT_EQ(3651, updated.Duration.GetTotalSeconds());
  EXPECT_EQ(700, updated.Calories);
  EXPECT_FLOAT_EQ(10.0f, updated.Distance);
  EXPECT_EQ(7, updated.Activity);
  EXPECT_EQ("mine", updated.Notes);
  EXPECT_EQ(0x01000042u, updated.Workout_Data);
  std::vector<CWorkoutSet> sets = StoredSets(existing.Date);
  ASSERT_EQ(2u, sets.size());
  EXPECT_EQ(140, sets[0].Reps[0]);
  EXPECT_EQ(0, ui_.activityQuestions);

  // Attach only: values and own rows kept, the GPS bits gained.
  CWorkout second = ExistingAt(15, 0, 8);
  old.Date = second.Date;
  ASSERT_TRUE(doc().m_Database.StampAndAddWorkoutSet(old));
  second.Workout_Set_Count = 1;
  ASSERT_TRUE(doc().UpdateWorkout(second));
  ui_.chosenWorkout = second;
  ui_.existingAnswers = {{IDOK, 2}};
  ui().QueueAnswer(IDOK);
  ASSERT_TRUE(SaveGarminRunAsWorkout(options, data_, 0, workout, doc()));
  updated = Stored(second.Date);
  EXPECT_EQ(1200, updated.Duration.GetTotalSeconds());
  EXPECT_EQ(99, updated.Calories);
  EXPECT_EQ(1, updated.Workout_Set_Count);
  EXPECT_EQ(0x01000002u, updated.Workout_Data);
  sets = StoredSets(second.Date);
  ASSERT_EQ(1u, sets.size());
  EXPECT_EQ(9, sets[0].Reps[0]);
  EXPECT_FALSE(ReadBytes(g_currentProfile.GetDataFolder() + "/GPS/2009-06-01_15-00-00.gpbx").empty());

  // Cancel, and a cancelled activity question: nothing stored, no file.
  std::filesystem::remove(GpbxPath());
  ui_.existingAnswers = {{IDCANCEL, 0}, {IDOK, 0}};
  EXPECT_FALSE(SaveGarminRunAsWorkout(options, data_, 0, workout, doc()));
  SImportOptions ask = Direct(0);
  ui_.activityAnswer = 0;
  EXPECT_FALSE(SaveGarminRunAsWorkout(ask, data_, 0, workout, doc()));
  EXPECT_FALSE(std::filesystem::exists(GpbxPath()));
  CWorkoutRS rs(doc().m_Database);
  CWorkout none;
  EXPECT_FALSE(rs.FindExactWorkout(CTime(2009, 6, 1, 12, 0, 0), none));

  // "For the following files" keeps the activity in the context.
  ui_.activityAnswer = 5;
  ui_.keepForAll = 1;
  ui_.existingAnswers = {{IDOK, 0}};
  ui().QueueAnswer(IDOK);
  ASSERT_TRUE(SaveGarminRunAsWorkout(ask, data_, 0, workout, doc()));
  EXPECT_EQ(5, ask.activity);
  EXPECT_EQ(5, Stored(CTime(2009, 6, 1, 12, 0, 0)).Activity);
}

TEST_F(GarminRunSaveTest, EditorGetsTheLapsAndCancelRestoresTheTrack) {
  SImportOptions options = Editor();
  CWorkout workout;
  ASSERT_TRUE(SaveGarminRunAsWorkout(options, data_, 0, workout, doc()));
  ASSERT_EQ(1u, ui_.edits.size());
  EXPECT_TRUE(ui_.edits[0].isNew);
  EXPECT_EQ(2u, ui_.edits[0].sets.size());
  EXPECT_EQ(1, ui_.activityQuestions);
  EXPECT_TRUE(ui().boxes.empty());
  const std::string saved = ReadBytes(GpbxPath());
  ASSERT_FALSE(saved.empty());

  // A new workout cancelled in the editor leaves no file.
  CWorkout first = Stored(CTime(2009, 6, 1, 12, 0, 0));
  ASSERT_TRUE(doc().DeleteWorkout(first, FALSE));
  std::filesystem::remove(GpbxPath());
  ui_.editAnswer = 0;
  EXPECT_FALSE(SaveGarminRunAsWorkout(options, data_, 0, workout, doc()));
  EXPECT_FALSE(std::filesystem::exists(GpbxPath()));
  EXPECT_EQ(0, SetAsideTracks());

  // An existing workout's own track is back byte for byte.
  const CWorkout existing = ExistingAt(12, 0);
  std::ofstream(GpbxPath(), std::ios::binary) << "the old track";
  ui_.chosenWorkout = existing;
  ui_.existingAnswers = {{IDOK, 1}};
  EXPECT_FALSE(SaveGarminRunAsWorkout(options, data_, 0, workout, doc()));
  EXPECT_EQ("the old track", ReadBytes(GpbxPath()));
  EXPECT_FALSE(ui_.edits.back().isNew);
  // Stored: the old track gives way.
  ui_.editAnswer = 1;
  ui_.existingAnswers = {{IDOK, 1}};
  EXPECT_TRUE(SaveGarminRunAsWorkout(options, data_, 0, workout, doc()));
  EXPECT_EQ(saved.size(), ReadBytes(GpbxPath()).size());
  EXPECT_EQ(0, SetAsideTracks());
}

// An import killed while the editor is open, before or after it stored the
// workout: the next import removes the track no workout names, keeps the one
// a workout names, and leaves no temporary file.
TEST_F(GarminRunSaveTest, AnImportCutShortLeavesNoTrackForTheNextOne) {
  const std::string gps = g_currentProfile.GetDataFolder() + "/GPS";
  const std::string snapshot = home().Root() + "/at-the-kill";
  for (bool stored : {false, true}) {
    SCOPED_TRACE(stored ? "stored" : "not stored");
    std::filesystem::remove_all(snapshot);
    ui_.editAnswer = stored ? 1 : 0;
    ui_.afterEdit = [&] {
      EXPECT_TRUE(std::filesystem::exists(GpbxPath()));  // the editor can show it
      LinkFiles(gps, snapshot);
    };
    SImportOptions options = Editor();
    CWorkout workout;
    EXPECT_EQ(stored, SaveGarminRunAsWorkout(options, data_, 0, workout, doc()) != FALSE);
    ui_.afterEdit = nullptr;
    // The folder as the kill left it: the track under its name and under a
    // temporary one.
    PutBackAsKilled(snapshot, gps);
    EXPECT_EQ(2u, FilesIn(gps).size());

    const CTime start(2009, 6, 1, 12, 0, 0);
    ui_.existingAnswers = {{IDOK, 0}};  // a second workout of the day
    ui_.editAnswer = 0;
    // At the stored workout's own start a new one is refused at once.
    if (stored) ui().QueueAnswer(IDOK);
    EXPECT_FALSE(SaveGarminRunAsWorkout(options, data_, 0, workout, doc()));
    EXPECT_EQ(stored ? std::vector<std::string>{GpbxPath()} : std::vector<std::string>{},
              FilesIn(gps));
    if (stored) {
      std::string path;
      EXPECT_TRUE(Stored(start).GetGpbxFilePath(path));
      CWorkout first = Stored(start);
      ASSERT_TRUE(doc().DeleteWorkout(first, TRUE));
    }
    ui_.existingAnswers.clear();
  }
}

// An update killed in the editor, before or after it stored the workout:
// the diary decides at the next clean-up. Stored, the new track stays;
// not stored, the workout's own track is back under its name.
TEST_F(GarminRunSaveTest, AnUpdateCutShortKeepsTheTrackTheDiaryHolds) {
  const std::string gps = g_currentProfile.GetDataFolder() + "/GPS";
  const std::string snapshot = home().Root() + "/at-the-kill";
  for (bool stored : {false, true}) {
    SCOPED_TRACE(stored ? "stored" : "not stored");
    ASSERT_EQ(SQLITE_OK, Exec("DELETE FROM Workout"));
    std::filesystem::remove_all(gps);
    std::filesystem::remove_all(snapshot);
    const CWorkout existing = ExistingAt(12, 0);
    std::filesystem::create_directories(gps);
    std::ofstream(GpbxPath(), std::ios::binary) << "the old track";
    std::string newTrack;
    ui_.chosenWorkout = existing;
    ui_.existingAnswers = {{IDOK, 1}};
    ui_.editAnswer = stored ? 1 : 0;
    ui_.afterEdit = [&] {
      newTrack = ReadBytes(GpbxPath());
      LinkFiles(gps, snapshot);
    };
    SImportOptions options = Editor();
    CWorkout workout;
    EXPECT_EQ(stored, SaveGarminRunAsWorkout(options, data_, 0, workout, doc()) != FALSE);
    ui_.afterEdit = nullptr;
    PutBackAsKilled(snapshot, gps);
    ASSERT_EQ(3u, FilesIn(gps).size());

    RemoveInterruptedImportFiles(doc());
    EXPECT_EQ(std::vector<std::string>{GpbxPath()}, FilesIn(gps));
    ASSERT_NE("the old track", newTrack);
    EXPECT_EQ(stored ? newTrack : "the old track", ReadBytes(GpbxPath()));
    EXPECT_EQ(stored ? 3651 : 1200, Stored(existing.Date).Duration.GetTotalSeconds());
  }
}

// The clean-up knows each name an import cut short leaves, the temporary a
// writer makes of a temporary file too, and nothing else.
TEST_F(GarminRunSaveTest, TheCleanUpFindsEveryLeftoverOfAnImport) {
  const std::string gps = g_currentProfile.GetDataFolder() + "/GPS";
  std::filesystem::create_directories(gps);
  const std::string gpb = gps + "/ZYN20090601120000.gpb";
  struct Case {
    std::string name;
    bool stays;
  };
  const Case cases[] = {
      {GpbxPath() + ".new-Ab12Cd", false},
      {GpbxPath() + ".new-Ab12Cd.Zx9Yw8", false},
      {gpb + ".new-Qr34St", false},
      {gps + "/notes.txt.new-Ab12Cd", true},
      {GpbxPath() + ".new-Ab12", true},
      {GpbxPath() + ".new-Ab12Cd.Zx9", true},
  };
  for (const Case& c : cases) std::ofstream(c.name) << "cut";
  // The .gpb's temporary had its final name too, which no workout names.
  std::filesystem::create_hard_link(gpb + ".new-Qr34St", gpb);

  RemoveInterruptedImportFiles(doc());
  for (const Case& c : cases) EXPECT_EQ(c.stays, std::filesystem::exists(c.name)) << c.name;
  EXPECT_FALSE(std::filesystem::exists(gpb));
}

// A track that cannot be written stores nothing, and the message names the
// file, its folder and what the system answered: a file where the folder
// belongs, and a disk that takes no more bytes (a file-size limit stops the
// write as a full disk does).
TEST_F(GarminRunSaveTest, TrackThatCannotBeWrittenStoresNothing) {
  const std::string gps = g_currentProfile.GetDataFolder() + "/GPS";
  const std::string track = gps + "/2009-06-01_12-00-00.gpbx";
  const struct {
    const char* name;
    bool fileAsFolder;
    const char* answer;
  } cases[] = {
      {"a file where the folder belongs", true, "Not a directory"},
      {"no room for the file", false, "File too large"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(gps);
    if (c.fileAsFolder) std::ofstream(gps) << "a file where the folder belongs";
    rlimit saved{};
    ASSERT_EQ(0, ::getrlimit(RLIMIT_FSIZE, &saved));
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    if (!c.fileAsFolder) {
      std::filesystem::create_directories(gps);
      rlimit limit = saved;
      limit.rlim_cur = 16;
      ASSERT_EQ(0, ::setrlimit(RLIMIT_FSIZE, &limit));
    }
    SImportOptions options = Direct();
    ui().boxes.clear();
    ui().QueueAnswer(IDOK);
    CWorkout workout;
    const BOOL saved_ = SaveGarminRunAsWorkout(options, data_, 0, workout, doc());
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(saved_);
    ASSERT_EQ(1u, ui().boxes.size());
    EXPECT_EQ(track + "\n\nThe GPS file could not be written.\n\n" + gps + "\n\n" + c.answer,
              ui().boxes[0].text);
    EXPECT_EQ(UINT(MB_OK | MB_ICONERROR), ui().boxes[0].flags);
    CWorkoutRS rs(doc().m_Database);
    CWorkout none;
    EXPECT_FALSE(rs.FindExactWorkout(CTime(2009, 6, 1, 12, 0, 0), none));
    EXPECT_FALSE(std::filesystem::exists(track));
  }
  std::filesystem::remove_all(gps);
}

TEST(RunZoneFiguresTest, ZonesOfTheSamples) {
  CTrainingZones five;
  five.SetDefaults();
  five.m_zones.resize(5);
  const int lows[] = {80, 101, 121, 141, 161};
  const int highs[] = {100, 120, 140, 160, 250};
  for (int i = 0; i < 5; ++i) {
    five.m_zones[i].nLow = lows[i];
    five.m_zones[i].nHigh = highs[i];
  }
  CTrainingZones three = five;
  three.m_zones.resize(3);
  CTrainingZones twelve;
  for (int i = 0; i < 12; ++i) {
    STRAININGZONE zone;
    zone.nHigh = 100 + 10 * (i + 1);
    twelve.m_zones.push_back(zone);
  }
  struct Case {
    const char* name;
    std::vector<std::pair<int, int>> counts;  // heart rate, samples
    int hr, duration;
    const CTrainingZones* zones;
    int zone, exertion;
    float pct;
  };
  const Case cases[] = {
      {"60 in zone 3, 40 in zone 4", {{130, 60}, {150, 40}}, 140, 3600, &five, 3, 2, 60},
      {"ties to the lower zone", {{110, 50}, {130, 50}}, 120, 3600, &five, 2, 3, 50},
      {"zone 5", {{200, 10}}, 200, 3600, &five, 5, 0, 100},
      {"zone 1", {{90, 10}}, 90, 3600, &five, 1, 4, 100},
      {"a zone's high counts in that zone", {{120, 10}}, 120, 3600, &five, 2, 3, 100},
      // A rate below zone 1's low is in no zone: it counts in the whole only.
      {"below zone 1 is no zone", {{70, 60}, {130, 40}}, 120, 3600, &five, 3, 2, 40},
      {"all below zone 1", {{70, 10}}, 70, 3600, &five, 0, 4, 0},
      // No zone is the lightest exertion with any number of zones, as a
      // .hrm file's: with three, lighter than zone 1's 3.
      {"all below zone 1 of three", {{70, 10}}, 70, 3600, &three, 0, 4, 0},
      {"zone 1 of three", {{90, 10}}, 90, 3600, &three, 1, 3, 100},
      // Pause marks (heart rate 0) are no time in a zone, nor in the whole.
      {"pause marks count nowhere", {{0, 20}, {130, 50}, {150, 30}}, 140, 3600, &five, 3, 2, 62.5f},
      // Without heart-rate samples, the zone of the average heart rate.
      {"no samples", {}, 150, 3600, &five, 4, 1, 0},
      {"only pause marks", {{0, 10}}, 130, 3600, &five, 3, 2, 0},
      {"no duration", {{130, 10}}, 130, 0, &five, 3, 2, 0},
      {"twelve zones", {{215, 10}}, 215, 3600, &twelve, 12, 0, 100},
  };
  for (const Case& c : cases) {
    CGarminData data;
    SGARMINRUN run;
    run.firstSample = 0;
    for (const auto& [hr, count] : c.counts)
      for (int i = 0; i < count; ++i) {
        SGARMINSAMPLE sample;
        sample.heartRate = hr;
        data.m_arrSamples.push_back(sample);
      }
    run.lastSample = static_cast<int>(data.m_arrSamples.size()) - 1;
    data.m_arrRuns.push_back(run);
    CWorkout workout;
    workout.HR = static_cast<std::int16_t>(c.hr);
    workout.Duration = CTimeSpan(c.duration);
    ComputeRunZoneFigures(data, 0, workout, *c.zones);
    EXPECT_EQ(c.zone, workout.Zone) << c.name;
    EXPECT_EQ(c.exertion, workout.Exertion) << c.name;
    EXPECT_NEAR(c.pct, workout.Pct, 1e-3) << c.name;
  }
  // No heart rate: only HR_Min and Exertion.
  CGarminData data;
  data.m_arrRuns.emplace_back();
  CWorkout workout;
  workout.HR_Min = 80;
  ComputeRunZoneFigures(data, 0, workout, five);
  EXPECT_EQ(0, workout.HR_Min);
  EXPECT_EQ(2, workout.Exertion);
  EXPECT_EQ(0, workout.Zone);
  EXPECT_EQ(0.0f, workout.Pct);
}

// A TCX track whose first points have a position and no distance, and whose
// distances then start at 42013.9 m, through the user's own path: imported
// into the diary (the run stored with the .gpbx the diary writes) and that
// file opened in the viewer. The speeds are the file's own steps: 23.0,
// 23.0, 25.0, 23.0 and 23.0 m every 10 s from the first point with a
// distance (10:00:09), that is 8.3, 8.3, 9.0, 8.3 and 8.3 km/h; the points
// before it have none. Read as 0 m at 10:00:00, the first step made
// 16805 km/h of 42013.9 m in 9 s.
TEST_F(GarminRunSaveTest, ATrackWhoseDistancesStartLateKeepsItsSpeedsInTheViewer) {
  CGarminData tcx;
  ASSERT_TRUE(tcx.LoadTcxFile(std::string(ZOLM_SOURCE_DIR) +
                              "/tests/data/tcx/distances-start-late.tcx"));
  SImportOptions options = Direct();
  ui().QueueAnswer(IDOK);  // "The workout has been saved."
  CWorkout workout;
  ASSERT_TRUE(SaveGarminRunAsWorkout(options, tcx, 0, workout, doc()));
  const CWorkout stored = Stored(CTime(2009, 6, 1, 12, 0, 0));
  EXPECT_EQ("Recorded with Garmin Forerunner 310XT", stored.Notes);
  std::string path;
  ASSERT_TRUE(stored.BuildAttachedFilePath(3, path));

  ViewerState().Profile().m_nPrefUnits = 1;
  CGpbxDoc viewer;
  ASSERT_TRUE(viewer.OnOpenDocument(path));
  ASSERT_EQ(8, viewer.GetSampleCount());
  std::vector<int> speeds;  // tenths of km/h, -1 for none
  for (int i = 0; i < viewer.GetSampleCount(); ++i) {
    SSAMPLE sample;
    viewer.GetSample(i, sample);
    speeds.push_back(viewer.HasSpeedAt(i) ? sample.Speed : -1);
  }
  EXPECT_EQ((std::vector<int>{-1, -1, -1, 83, 83, 90, 83, 83}), speeds);
  // The statistics list's speed row: Min and Max of the steps; Avg the
  // run's own 117.0 m over its 59 s, 7.1 km/h, as the diary's pace of the
  // run says (the steps alone, from 10:00:09, average 8.4).
  EXPECT_EQ("7.1 km/h", FormatSpeed(ShownPaceUnit(stored.Pace_Unit), stored.Pace, true));
  CViewerProfile profile;
  auto curves = viewer::MakeCurveTable();
  CDataSeriesColl series;
  series.SetSize(viewer::kCurveCount);
  viewer::ComputeCurves(viewer, profile, 0, curves, series);
  EXPECT_EQ((std::vector<std::string>{"8.3", "9.0", "7.1"}),
            viewer::FormatCurveStats(curves[viewer::kCurveSpeed]));
}

// A device's description gets the maker once; a file's creator is named as
// the file names it: no maker put in front of another maker's watch or of a
// program.
TEST(RecordedWithNoteTest, NamesTheMakerOnce) {
  const struct {
    const char* device;
    bool namedByFile;
    const char* note;
  } cases[] = {
      {"Forerunner 305", false, "Recorded with Garmin Forerunner 305"},
      {"Garmin Forerunner 310XT", false, "Recorded with Garmin Forerunner 310XT"},
      {"GARMIN Edge 500", false, "Recorded with GARMIN Edge 500"},
      {"Garmin", false, "Recorded with Garmin"},
      {"Garminator 1", false, "Recorded with Garmin Garminator 1"},
      {"Polar V800", true, "Recorded with Polar V800"},
      {"Gen Device", true, "Recorded with Gen Device"},
      {"Forerunner305", true, "Recorded with Forerunner305"},
      {"Garmin Forerunner 310XT", true, "Recorded with Garmin Forerunner 310XT"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.device);
    EXPECT_EQ(c.note, RecordedWithNote(c.device, c.namedByFile));
  }
}

// Through the import: the sample TCX's creator is "Forerunner305".
TEST_F(GarminRunSaveTest, ATcxRunsNoteNamesItsCreatorAsTheFileDoes) {
  CGarminData tcx;
  ASSERT_TRUE(tcx.LoadTcxFile(std::string(ZOLM_SOURCE_DIR) +
                              "/tests/data/tcx/Forerunner305-Running-NoHeartrate-1Lap.tcx"));
  CWorkout workout;
  FillWorkoutFromRun(tcx, 0, workout);
  EXPECT_EQ("Recorded with Forerunner305", workout.Notes);
  // A device's own description keeps the maker in front.
  CWorkout fromDevice;
  FillWorkoutFromRun(data_, 0, fromDevice);
  EXPECT_EQ("Recorded with Garmin Forerunner 305", fromDevice.Notes);
}

// A run's energy beyond what a workout holds (60,000 kcal of a 100-hour
// run) is kept at 32767, and the import says so before the workout is
// stored.
TEST_F(GarminRunSaveTest, CaloriesCutToTheFieldAreTold) {
  FillRun(data_, 2, 60000);
  SImportOptions options = Direct();
  ui().QueueAnswer(IDOK);
  ui().QueueAnswer(IDOK);
  CWorkout workout;
  ASSERT_TRUE(SaveGarminRunAsWorkout(options, data_, 0, workout, doc()));
  EXPECT_EQ(32767, Stored(CTime(2009, 6, 1, 12, 0, 0)).Calories);
  ASSERT_EQ(2u, ui().boxes.size());
  EXPECT_EQ("The file's energy of 60000 kcal does not fit a workout's Calories field (0 to 32767 "
            "kcal): the workout keeps 32767 kcal.",
            ui().boxes[0].text);
  EXPECT_EQ("The workout has been saved.", ui().boxes[1].text);
}

// A workout at the run's very start cannot be joined by a new one: asked to
// add one, the import refuses before any file moves, and the workout and
// its track stay as they were.
TEST_F(GarminRunSaveTest, ANewWorkoutAtTheSameStartIsRefusedBeforeAnythingMoves) {
  const CWorkout existing = ExistingAt(12, 0);
  std::filesystem::create_directories(g_currentProfile.GetDataFolder() + "/GPS");
  std::ofstream(GpbxPath(), std::ios::binary) << "its own track";
  ui_.existingAnswers = {{IDOK, 0}};
  SImportOptions options = Direct();
  ui().QueueAnswer(IDOK);
  CWorkout workout;
  EXPECT_FALSE(SaveGarminRunAsWorkout(options, data_, 0, workout, doc()));
  ASSERT_EQ(1u, ui().boxes.size());
  EXPECT_EQ(kRunSameTimeMessage, ui().boxes[0].text);
  EXPECT_EQ("its own track", ReadBytes(GpbxPath()));
  EXPECT_EQ(0, SetAsideTracks());
  EXPECT_EQ(existing.Notes, Stored(existing.Date).Notes);
  EXPECT_EQ(0, ui_.activityQuestions);
}

// A TCX ride with climbs saved as a workout (ride-with-climbs.tcx, read off
// by hand in its comment): the workout and each lap row hold the file's
// own figures, and the climbs the viewer shows: the ride's 225 m, and
// 65, 80 and 80 m for its laps.
TEST_F(GarminRunSaveTest, ARidesClimbsAndLapsAreStoredAsTheViewerShowsThem) {
  CGarminData tcx;
  ASSERT_TRUE(tcx.LoadTcxFile(std::string(ZOLM_SOURCE_DIR) + "/tests/data/tcx/ride-with-climbs.tcx"));
  SImportOptions options = Direct();
  ui().QueueAnswer(IDOK);  // "The workout has been saved."
  CWorkout workout;
  ASSERT_TRUE(SaveGarminRunAsWorkout(options, tcx, 0, workout, doc()));
  const CTime start(2010, 3, 6, 10, 0, 0);
  const CWorkout stored = Stored(start);
  EXPECT_EQ(2100, stored.Duration.GetTotalSeconds());
  EXPECT_FLOAT_EQ(8.8f, stored.Distance);
  EXPECT_EQ(225, stored.Ascent);
  const struct {
    int seconds;
    float metres, metresPerSecond;
    BYTE avgHR, maxHR;
    int ascent;
  } laps[] = {
      {600, 3000, 5.0f, 130, 145, 65},
      {900, 3300, 3300.0f / 900, 146, 152, 80},
      {600, 2500, 2500.0f / 600, 150, 165, 80},
  };
  const std::vector<CWorkoutSet> sets = StoredSets(start);
  ASSERT_EQ(std::size(laps), sets.size());
  for (std::size_t i = 0; i < sets.size(); ++i) {
    SCOPED_TRACE("lap " + std::to_string(i + 1));
    EXPECT_EQ(laps[i].seconds, sets[i].Duration.GetTotalSeconds());
    EXPECT_FLOAT_EQ(laps[i].metres, sets[i].Weights[1]);
    EXPECT_FLOAT_EQ(laps[i].metresPerSecond, sets[i].Weights[0]);
    EXPECT_EQ(laps[i].avgHR, sets[i].Reps[0]);
    EXPECT_EQ(laps[i].maxHR, sets[i].Reps[1]);
    EXPECT_EQ(laps[i].ascent, LapAscentOf(sets[i]));
  }
}

// Files whose edges other readers fill with numbers of their own (each
// read off by hand in its comment): the workout and each lap row hold the
// file's figures, which the viewer shows too (LapsInBothProgramsTest).
//   a swim's rest laps, written as 0.0 m, are 0 m, not the metres their
//     points carry from the lap before;
//   a point without an altitude, first, in the middle or last, neither
//     climbs from sea level nor falls to it;
//   an altitude no place on earth has counts for nothing;
//   a lap that holds a pause keeps its points after the pause.
TEST_F(GarminRunSaveTest, TheFilesEdgesAreKeptInTheWorkoutAndItsLapRows) {
  struct SLap {
    float metres;
    int ascent;
    BYTE avgHR, maxHR;
  };
  const struct {
    const char* file;
    float kilometres;
    int ascent;
    std::vector<SLap> laps;  // none: a run of one lap stores no rows
  } cases[] = {
      {"swim-with-rest-laps.tcx", 0.25f, 0,
       {{100, 0, 0, 0}, {0, 0, 0, 0}, {50, 0, 0, 0}, {0, 0, 0, 0}, {100, 0, 0, 0}}},
      {"altitude-missing-at-the-edges.tcx", 0.7f, 50,
       {{400, 43, 0, 0}, {300, 5, 0, 0}}},
      {"altitude-no-place-has.tcx", 0.3f, 15, {}},
      {"ride-with-a-paused-lap.tcx", 8.8f, 225,
       {{3000, 65, 130, 145}, {3300, 80, 146, 152}, {2500, 80, 150, 165}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    CGarminData tcx;
    ASSERT_TRUE(tcx.LoadTcxFile(std::string(ZOLM_SOURCE_DIR) + "/tests/data/tcx/" + c.file));
    SImportOptions options = Direct();
    for (int i = 0; i < 2; ++i) ui().QueueAnswer(IDOK);  // what the import tells
    CWorkout workout;
    ASSERT_TRUE(SaveGarminRunAsWorkout(options, tcx, 0, workout, doc()));
    const CWorkout stored = Stored(workout.Date);
    EXPECT_FLOAT_EQ(c.kilometres, stored.Distance);
    EXPECT_EQ(c.ascent, stored.Ascent);
    const std::vector<CWorkoutSet> sets = StoredSets(workout.Date);
    ASSERT_EQ(c.laps.size(), sets.size());
    for (std::size_t i = 0; i < sets.size(); ++i) {
      SCOPED_TRACE("lap " + std::to_string(i + 1));
      EXPECT_FLOAT_EQ(c.laps[i].metres, sets[i].Weights[1]);
      EXPECT_EQ(c.laps[i].ascent, LapAscentOf(sets[i]));
      EXPECT_EQ(c.laps[i].avgHR, sets[i].Reps[0]);
      EXPECT_EQ(c.laps[i].maxHR, sets[i].Reps[1]);
      // A rest is no speed.
      if (c.laps[i].metres == 0) {
        EXPECT_EQ(0.0f, sets[i].Weights[0]);
      }
    }
  }
}
