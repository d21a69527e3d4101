// The import of an exercise file as a workout, on a real diary: the
// questions and the editor answered by a script, the rows, files and
// messages checked after each case.
#include "devices/gui/HrmImport.h"

#include <wx/radiobut.h>
#include <wx/stattext.h>

#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "core/text/LocaleFormat.h"
#include "core/text/Units.h"
#include "core/profile/UserProfile.h"
#include "core/db/WorkoutRS.h"
#include "core/db/WorkoutStoreRider.h"
#include "devices/HrmFile.h"
#include "devices/HrmWorkout.h"
#include "devices/gui/Hrb2HrmDialog.h"
#include "platform/Folders.h"
#include "devices/gui/HrmExistingWorkoutDlg.h"
#include "devices/gui/ImportWizard.h"
#include "devices/gui/ImportedFile.h"
#include "workouts/activity/ActivityListCtrl.h"
#include "platform/gui/WxText.h"
#include "tests/core/DocDataFixture.h"
#include "tests/support/GuiPump.h"

namespace {

// Answers the import's questions from queues and records what was asked.
class CScriptedImportUi : public IHrmImportUi {
 public:
  struct Asked {
    std::string header;
    int preset = -1;
    CWorkout workout;
    bool canMerge = true;
  };
  int AskExistingWorkout(CZynDoc&, const CWorkout& existing, const std::string& header,
                         int& choice) override {
    existingAsked.push_back({header, choice, existing});
    if (existingAnswers.empty()) {
      ADD_FAILURE() << "unexpected existing-workout question";
      return IDCANCEL;
    }
    const auto [result, answer] = existingAnswers.front();
    existingAnswers.pop_front();
    if (result == IDOK) choice = answer;
    return result;
  }
  int AskBackToBack(CZynDoc&, const CWorkout& existing, int& answer, bool canMerge) override {
    backToBackAsked.push_back({"", answer, existing, canMerge});
    if (backToBackAnswers.empty()) {
      ADD_FAILURE() << "unexpected back-to-back question";
      return IDCANCEL;
    }
    const auto [result, a] = backToBackAnswers.front();
    backToBackAnswers.pop_front();
    if (result == IDOK) answer = a;
    return result;
  }
  bool ChooseActivity(CZynDoc&, const CTime&, std::int16_t& activity, int& useForAll) override {
    preselected.push_back(activity);
    if (activityAnswers.empty()) {
      ADD_FAILURE() << "unexpected activity question";
      return false;
    }
    const std::int16_t a = activityAnswers.front();
    activityAnswers.pop_front();
    if (a == 0) return false;
    activity = a;
    useForAll = keepForAll;
    return true;
  }
  long EditWorkout(const CWorkout& workout, BOOL isNew) override {
    edits.push_back({workout, {}, isNew, false});
    return Store(workout, isNew);
  }
  long EditWorkoutEx(const CWorkout& workout, std::vector<CWorkoutSet>& sets, BOOL isNew) override {
    edits.push_back({workout, sets, isNew, true});
    return Store(workout, isNew);
  }
  // As the editor does on OK: the row stored with what rides on it, in one
  // change, when the script says OK.
  long Store(CWorkout workout, BOOL isNew) {
    long result = editAnswer;
    if (editAnswer && document) {
      CDiaryChange change(document->m_Database, "ScriptedEditor");
      bool ok = (isNew ? document->AddWorkout(workout) : document->UpdateWorkout(workout)) &&
                RunWorkoutStoreRider(workout);
      ok = ok && change.Commit();
      if (!ok) change.Rollback();
      result = ok ? 1 : 0;
    }
    if (afterEdit) afterEdit();
    return result;
  }
  std::function<void()> afterEdit;  // the moment the editor closes
  CZynDoc* document = nullptr;

  struct Edit {
    CWorkout workout;
    std::vector<CWorkoutSet> sets;
    BOOL isNew;
    bool withSets;
  };
  std::deque<std::pair<int, int>> existingAnswers, backToBackAnswers;
  std::deque<std::int16_t> activityAnswers;
  int keepForAll = 0;
  long editAnswer = 1;
  std::vector<Asked> existingAsked, backToBackAsked;
  std::vector<std::int16_t> preselected;
  std::vector<Edit> edits;
};

}  // namespace

class HrmImportTest : public DocDataTest {
 protected:
  void SetUp() override {
    DocDataTest::SetUp();
    g_currentProfile.PrefUnits = 1;
    SetHrmImportUiForTesting(&ui_);
    ui_.document = &doc();
  }
  void TearDown() override {
    SetHrmImportUiForTesting(nullptr);
    SetHrmImportCopyHookForTesting({});
    SetHrmMergeWriteHookForTesting({});
    DocDataTest::TearDown();
  }

  static std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // An exercise starting at `start`, `seconds` long, written to a file of
  // the home and read back as the import gets it.
  void MakeExercise(CHrmFile& file, const std::string& name, const CTime& start, int seconds,
                    int interval = 5, int monitor = 12) {
    CHrmFileEx model;
    model.m_strVersion = "106";
    model.m_nMonitor = monitor;
    model.m_bHR = 1;
    SYSTEMTIME st;
    ASSERT_TRUE(GetAsSystemTime(start, st));
    model.m_stStart = st;
    model.m_nLength = seconds * 10;
    model.m_nInterval = interval;
    model.m_nCalories = 100;
    for (int i = 0; i < seconds / interval; ++i) {
      SSAMPLE s;
      s.HR = 140;
      model.m_samples.push_back(s);
    }
    SLAP lap;
    lap[SLAP::kEndTime] = seconds * 10;
    model.m_laps = {lap};
    const std::string path = home().Root() + "/" + name;
    ASSERT_TRUE(model.OpenExerciseFile(CExerciseFile::modeCreateWrite, path));
    ASSERT_TRUE(model.WriteHrm());
    ASSERT_TRUE(file.OpenExerciseFile(CExerciseFile::modeRead, path));
    ASSERT_TRUE(file.ReadExerciseFile());
    file.Close();
  }
  std::string HrmPath(int year, const std::string& name) {
    return ProfileFolder() + "/" + std::to_string(year) + "/" + name;
  }
  // A workout row as the diary holds it (nullopt-like: Date invalid).
  CWorkout Stored(const CTime& date) {
    CWorkout w;
    if (!doc().m_WorkoutRS.FindExactWorkout(date, w)) w = CWorkout();
    doc().m_WorkoutRS.Close();
    return w;
  }
  int Import(CHrmFile& file, SHrmImportOptions options = {0, 0, 0}) {
    CWorkout w;
    const int result = ImportHrmFileAsWorkout(file, options, doc(), w);
    last_ = w;
    return result;
  }

  // A ten-minute workout with its heart-rate file (number 1) and both GPS
  // tracks, holding "track" and "exchange".
  CWorkout AddWorkoutWithTracks(const CTime& date, std::string& gpb, std::string& gpbx) {
    CHrmFileEx own;
    MakeExercise(own, "own.hrm", date, 600);
    CWorkout w;
    w.Date = date;
    w.Duration = CTimeSpan(600);
    w.Activity = 4;
    w.Workout_Data = 0x0102 | kWorkoutGpsFile | kWorkoutGpbxFile;
    std::string hrm;
    w.BuildAttachedFilePath(0, hrm);
    WriteBytes(hrm, Bytes(own.GetFilePath()));
    EXPECT_TRUE(doc().AddWorkout(w));
    w.BuildAttachedFilePath(2, gpb);
    w.BuildAttachedFilePath(3, gpbx);
    WriteBytes(gpb, "track");
    WriteBytes(gpbx, "exchange");
    return w;
  }

  CScriptedImportUi ui_;
  CWorkout last_;
};

TEST_F(HrmImportTest, SameTimeAndBackToBackWindows) {
  const CTime start(2009, 6, 1, 10, 0, 0);
  struct Case {
    std::int64_t offset;     // the stored workout's start relative to the exercise's
    std::int64_t duration;   // its duration
    bool sameTime;
    bool backToBack;
  };
  const Case cases[] = {
      {299, 60, true, false}, {-300, 60, true, false}, {300, 60, false, false},
      {-3600 - 600, 600, false, true}, {-3601 - 600, 600, false, false},
      {1200 + 3600, 60, false, true},  {1200 + 3601, 60, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offset);
    ASSERT_EQ(SQLITE_OK, Exec("DELETE FROM Workout"));
    CWorkout w;
    w.Date = start + CTimeSpan(c.offset);
    w.Activity = 4;
    w.Duration = CTimeSpan(c.duration);
    ASSERT_TRUE(doc().AddWorkout(w));
    CHrmFileEx file;
    MakeExercise(file, "w.hrm", start, 1200);
    ui_.existingAsked.clear();
    ui_.backToBackAsked.clear();
    if (c.sameTime) ui_.existingAnswers.push_back({IDCANCEL, 0});
    if (c.backToBack) ui_.backToBackAnswers.push_back({IDCANCEL, 0});
    // Without either, the activity question comes and is cancelled.
    if (!c.sameTime && !c.backToBack) ui_.activityAnswers.push_back(0);
    EXPECT_EQ(kHrmImportNothing, Import(file, {0, 0, 1}));
    EXPECT_EQ(c.sameTime ? 1u : 0u, ui_.existingAsked.size());
    EXPECT_EQ(c.backToBack ? 1u : 0u, ui_.backToBackAsked.size());
  }
}

TEST_F(HrmImportTest, TheExistingWorkoutQuestionDecidesWhatIsStored) {
  const CTime start(2009, 6, 1, 10, 0, 0);
  const CTime wDate(2009, 6, 1, 10, 2, 0);
  struct Case {
    bool withFile;
    int result;
    int choice;
  };
  const Case cases[] = {
      {false, IDCANCEL, 0}, {true, IDCANCEL, 0}, {true, IDOK, 0}, {false, IDOK, 1},
      {true, IDOK, 2},      {false, IDOK, 3},    {true, IDOK, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.withFile) + " choice " + std::to_string(c.choice));
    ASSERT_EQ(SQLITE_OK, Exec("DELETE FROM Workout"));
    std::filesystem::remove_all(ProfileFolder() + "/2009");
    CWorkout w;
    w.Date = wDate;
    w.Activity = 4;
    w.Notes = "own notes";
    w.Duration = CTimeSpan(600);
    w.Calories = 7;
    const std::string oldFile = HrmPath(2009, "09060101.hrm");
    if (c.withFile) {
      w.Workout_Data = 0x0102;
      WriteBytes(oldFile, "old");
    }
    ASSERT_TRUE(doc().AddWorkout(w));
    CHrmFileEx file;
    MakeExercise(file, "e.hrm", start, 1200);
    ui_.existingAsked.clear();
    ui_.existingAnswers.push_back({c.result, c.choice});
    if (c.result == IDOK && c.choice == 1) ui_.activityAnswers.push_back(4);
    const int result = Import(file);
    ASSERT_EQ(1u, ui_.existingAsked.size());
    EXPECT_EQ(c.withFile ? "An exercise file already exists for this exercise."
                         : "A workout already exists for this exercise.",
              ui_.existingAsked[0].header);
    EXPECT_EQ(c.withFile ? 2 : 3, ui_.existingAsked[0].preset);
    const std::string newFile = HrmPath(2009, c.withFile ? "09060102.hrm" : "09060101.hrm");
    if (c.result != IDOK) {
      EXPECT_EQ(kHrmImportNothing, result);
      EXPECT_EQ(1, RowCount("Workout"));
      EXPECT_FALSE(std::filesystem::exists(newFile));
      continue;
    }
    EXPECT_EQ(kHrmImportImported, result);
    EXPECT_EQ(Bytes(file.GetFilePath()), Bytes(newFile));
    const CWorkout kept = Stored(wDate);
    switch (c.choice) {
      case 0:
        EXPECT_EQ(2, RowCount("Workout"));
        EXPECT_EQ(4, Stored(start).Activity);
        EXPECT_EQ(7, kept.Calories);
        break;
      case 1:
        EXPECT_EQ(1, RowCount("Workout"));
        EXPECT_EQ(0, CountAt("Workout", wDate));
        EXPECT_EQ(4, Stored(start).Activity);
        break;
      case 2:
        EXPECT_EQ(1, RowCount("Workout"));
        EXPECT_EQ("own notes", kept.Notes);
        EXPECT_EQ(1200, kept.Duration.GetTotalSeconds());
        EXPECT_EQ(100, kept.Calories);
        EXPECT_FALSE(std::filesystem::exists(oldFile));
        break;
      case 3:
        EXPECT_EQ(1, RowCount("Workout"));
        EXPECT_EQ(600, kept.Duration.GetTotalSeconds());
        EXPECT_EQ(7, kept.Calories);
        EXPECT_EQ(c.withFile, !std::filesystem::exists(oldFile) ? true : false);
        break;
    }
    if (c.choice >= 2) {
      std::string found;
      EXPECT_TRUE(kept.GetHeartRateFilePath(found));
      EXPECT_EQ(newFile, found);
    }
  }

  // Choice 1 at exactly W's Date overwrites W's row.
  ASSERT_EQ(SQLITE_OK, Exec("DELETE FROM Workout"));
  CWorkout w;
  w.Date = start;
  w.Activity = 4;
  w.Notes = "gone";
  ASSERT_TRUE(doc().AddWorkout(w));
  CHrmFileEx file;
  MakeExercise(file, "e.hrm", start, 1200);
  ui_.existingAnswers.push_back({IDOK, 1});
  ui_.activityAnswers.push_back(5);
  EXPECT_EQ(kHrmImportImported, Import(file));
  EXPECT_EQ(1, RowCount("Workout"));
  EXPECT_EQ(5, Stored(start).Activity);
  EXPECT_EQ("", Stored(start).Notes);
  EXPECT_EQ(4, ui_.preselected.back());
}

TEST_F(HrmImportTest, BackToBackMergesOrAddsAndCleansUp) {
  const CTime start(2009, 6, 1, 10, 0, 0);
  // Review off: no question, a new workout with the other's activity offered.
  {
    CWorkout before;
    before.Date = start - CTimeSpan(1800);
    before.Duration = CTimeSpan(1200);
    before.Activity = 6;
    ASSERT_TRUE(doc().AddWorkout(before));
    CHrmFileEx file;
    MakeExercise(file, "e.hrm", start, 600);
    ui_.activityAnswers.push_back(6);
    EXPECT_EQ(kHrmImportImported, Import(file));
    EXPECT_TRUE(ui_.backToBackAsked.empty());
    EXPECT_EQ(6, ui_.preselected.back());
    EXPECT_EQ(2, RowCount("Workout"));
  }

  // Merge into a workout with a file, the existing file first.
  ASSERT_EQ(SQLITE_OK, Exec("DELETE FROM Workout"));
  std::filesystem::remove_all(ProfileFolder() + "/2009");
  CHrmFileEx own;
  MakeExercise(own, "own.hrm", start - CTimeSpan(1200 + 120), 1200);
  const std::string ownPath = HrmPath(2009, "09060101.hrm");
  WriteBytes(ownPath, Bytes(own.GetFilePath()));
  CWorkout b2b;
  b2b.Date = start - CTimeSpan(1200);  // two minutes after its file's start
  b2b.Duration = CTimeSpan(1200);
  b2b.Activity = 6;
  b2b.Calories = 50;
  b2b.Workout_Data = 0x0102;
  ASSERT_TRUE(doc().AddWorkout(b2b));
  CHrmFileEx file;
  MakeExercise(file, "e.hrm", start, 600);
  ui_.backToBackAnswers.push_back({IDOK, 0});
  // Review on: the editor stores it (here: the script says it did).
  ui_.editAnswer = 0;
  EXPECT_EQ(kHrmImportNothing, Import(file, {0, 0, 1}));
  ASSERT_EQ(1u, ui_.edits.size());
  EXPECT_FALSE(ui_.edits[0].withSets);
  EXPECT_FALSE(ui_.edits[0].isNew);
  EXPECT_FALSE(std::filesystem::exists(HrmPath(2009, "09060102.hrm")));
  EXPECT_FALSE(std::filesystem::exists(HrmPath(2009, "09060103.hrm")));
  EXPECT_TRUE(std::filesystem::exists(ownPath));

  // The editor's OK: the merged workout is stored under its own Date.
  ui_.editAnswer = 1;
  ui_.backToBackAnswers.push_back({IDOK, 0});
  EXPECT_EQ(kHrmImportMerged, Import(file, {0, 0, 1}));
  EXPECT_EQ(1, RowCount("Workout"));
  const CWorkout merged = Stored(b2b.Date);
  EXPECT_EQ(150, merged.Calories);
  EXPECT_EQ(1200 + 600, merged.Duration.GetTotalSeconds());
  std::string found;
  EXPECT_TRUE(merged.GetHeartRateFilePath(found));
  // The copy of the new exercise waited under a temporary name: the merged
  // file takes the first free number.
  EXPECT_EQ(HrmPath(2009, "09060102.hrm"), found);
  EXPECT_FALSE(std::filesystem::exists(ownPath));
  EXPECT_FALSE(std::filesystem::exists(HrmPath(2009, "09060103.hrm")));

  // The files merged: the question started on the merge.
  ASSERT_FALSE(ui_.backToBackAsked.empty());
  EXPECT_EQ(0, ui_.backToBackAsked.back().preset);
  EXPECT_TRUE(ui_.backToBackAsked.back().canMerge);

  // A recording of another interval does not merge: checked before the
  // question, which offers only a workout of its own and starts on it.
  CHrmFileEx other;
  const CTime otherStart = merged.Date + merged.Duration + CTimeSpan(60);
  MakeExercise(other, "o.hrm", otherStart, 600, 15);
  const std::string dump = DumpDiary();
  ui_.backToBackAsked.clear();
  ui_.backToBackAnswers.push_back({IDCANCEL, 0});
  EXPECT_EQ(kHrmImportNothing, Import(other, {0, 0, 1}));
  ASSERT_EQ(1u, ui_.backToBackAsked.size());
  EXPECT_EQ(1, ui_.backToBackAsked[0].preset);
  EXPECT_FALSE(ui_.backToBackAsked[0].canMerge);
  EXPECT_EQ(dump, DumpDiary());
  // Should a merge come back all the same, the user is offered the
  // question's other choice. No stores nothing and writes no file.
  ui().boxes.clear();
  ui().QueueAnswer(IDNO);
  ui_.backToBackAnswers.push_back({IDOK, 0});
  EXPECT_EQ(kHrmImportNothing, Import(other, {0, 0, 1}));
  ASSERT_EQ(1u, ui().boxes.size());
  EXPECT_EQ("The workouts could not be merged because they contain information that was "
            "recorded differently.\n\nCreate a different workout instead?",
            ui().boxes.back().text);
  EXPECT_EQ(dump, DumpDiary());
  EXPECT_TRUE(std::filesystem::exists(found));
  EXPECT_EQ(1u, std::distance(std::filesystem::directory_iterator(ProfileFolder() + "/2009"),
                              std::filesystem::directory_iterator()));

  // Yes: a workout of its own, as the question's "Create a different
  // workout" makes it, beside the one it could not join.
  ui().QueueAnswer(IDYES);
  ui_.backToBackAnswers.push_back({IDOK, 0});
  ui_.activityAnswers.push_back(6);
  EXPECT_EQ(kHrmImportImported, Import(other, {0, 0, 1}));
  EXPECT_EQ(2, RowCount("Workout"));
  const CWorkout own2 = Stored(otherStart);
  EXPECT_EQ(600, own2.Duration.GetTotalSeconds());
  EXPECT_EQ(6, own2.Activity);
  std::string ownFile;
  ASSERT_TRUE(own2.GetHeartRateFilePath(ownFile));
  EXPECT_TRUE(std::filesystem::exists(ownFile));
  EXPECT_NE(found, ownFile);
  EXPECT_EQ(1800, Stored(b2b.Date).Duration.GetTotalSeconds());
  EXPECT_TRUE(std::filesystem::exists(found));
}

// An import killed while the editor is open, before or after it stored the
// workout: the next import removes the copy no workout names, so its number
// goes to the next workout, and keeps the copy a workout names.
TEST_F(HrmImportTest, AnImportCutShortLeavesNoFileForTheNextOne) {
  const std::string year = ProfileFolder() + "/2009";
  const std::string snapshot = home().Root() + "/at-the-kill";
  for (bool stored : {false, true}) {
    SCOPED_TRACE(stored ? "stored" : "not stored");
    ASSERT_EQ(SQLITE_OK, Exec("DELETE FROM Workout"));
    std::filesystem::remove_all(year);
    std::filesystem::remove_all(snapshot);
    CHrmFileEx file;
    MakeExercise(file, "k.hrm", CTime(2009, 5, 5, 9, 0, 0), 600);
    ui_.editAnswer = stored ? 1 : 0;
    ui_.afterEdit = [&] {
      EXPECT_TRUE(std::filesystem::exists(HrmPath(2009, "09050501.hrm")));
      std::filesystem::create_directories(snapshot);
      for (const auto& entry : std::filesystem::directory_iterator(year))
        std::filesystem::create_hard_link(entry.path(),
                                          snapshot + "/" + entry.path().filename().string());
    };
    ui_.activityAnswers.push_back(4);
    Import(file, {0, 0, 1});
    ui_.afterEdit = nullptr;
    std::filesystem::remove_all(year);
    std::filesystem::create_directories(year);
    for (const auto& entry : std::filesystem::directory_iterator(snapshot))
      std::filesystem::create_hard_link(entry.path(), year + "/" + entry.path().filename().string());
    ASSERT_EQ(2, std::distance(std::filesystem::directory_iterator(year),
                               std::filesystem::directory_iterator()));

    // The next import, of another exercise of the same day.
    CHrmFileEx next;
    MakeExercise(next, "l.hrm", CTime(2009, 5, 5, 15, 0, 0), 600);
    ui_.editAnswer = 1;
    ui_.activityAnswers.push_back(4);
    EXPECT_EQ(kHrmImportImported, Import(next, {0, 0, 1}));
    std::string path;
    EXPECT_TRUE(Stored(CTime(2009, 5, 5, 15, 0, 0)).GetHeartRateFilePath(path));
    EXPECT_EQ(HrmPath(2009, stored ? "09050502.hrm" : "09050501.hrm"), path);
    EXPECT_EQ(stored ? 2 : 1, std::distance(std::filesystem::directory_iterator(year),
                                            std::filesystem::directory_iterator()));
  }
}

TEST_F(HrmImportTest, UnitsNamesAndTheEditorHandover) {
  // Metric files of the older monitors become US units for such a profile,
  // all but the ascent and the temperature: 100 m stay 100 m and 20 C stay
  // 20 C, the units every ascent and temperature are stored in (they show as
  // 328 ft and 68 F).
  struct Case {
    int prefUnits;
    int monitor;
    int twoDecimals;
    float distance;
    int unit;
    int ascent;
    int temperature;
  };
  // A newer monitor's metric file gives such a profile miles too (6.2137),
  // as a TCX run does, to the figure.
  const Case cases[] = {
      {0, 35, 1, 6.21f, 0, 100, 20}, {0, 35, 0, 6.2f, 0, 100, 20},
      {0, 40, 1, 6.2137f, 0, 100, 20}, {1, 35, 1, 10.0f, 1, 100, 20},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(n);
    g_currentProfile.PrefUnits = c.prefUnits;
    g_currentProfile.Use2DecWithDist = c.twoDecimals;
    CHrmFileEx file;
    MakeExercise(file, "u.hrm", CTime(2009, 7, 1 + n++, 9, 0, 0), 600, 5, c.monitor);
    file.m_nTripDistance = 100;
    file.m_nTripAscent = 100;
    SLAP lap = file.m_laps[0];
    lap[SLAP::kTemperature] = 200;
    file.m_laps = {lap};
    SHrmImportOptions options{0, 3, 0};
    CWorkout w;
    ASSERT_EQ(kHrmImportImported, ImportHrmFileAsWorkout(file, options, doc(), w));
    const CWorkout stored = Stored(w.Date);
    EXPECT_NEAR(c.distance, stored.Distance, 1e-4);
    EXPECT_EQ(c.unit, stored.Distance_Unit);
    EXPECT_EQ(c.unit, stored.Pace_Unit);
    EXPECT_EQ(c.ascent, stored.Ascent);
    EXPECT_EQ(c.temperature, static_cast<int>(stored.Weather >> 24));
  }
  g_currentProfile.PrefUnits = 1;

  // Two exercises of one day get the day's next numbers, byte for byte.
  CHrmFileEx a, b;
  MakeExercise(a, "a.hrm", CTime(2009, 12, 31, 8, 0, 0), 600);
  MakeExercise(b, "b.hrm", CTime(2009, 12, 31, 18, 0, 0), 600);
  EXPECT_EQ(kHrmImportImported, Import(a, {0, 3, 0}));
  EXPECT_EQ(kHrmImportImported, Import(b, {0, 3, 0}));
  EXPECT_EQ(Bytes(a.GetFilePath()), Bytes(HrmPath(2009, "09123101.hrm")));
  EXPECT_EQ(Bytes(b.GetFilePath()), Bytes(HrmPath(2009, "09123102.hrm")));
  for (int i = 3; i <= 99; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "091231%02d.hrm", i);
    WriteBytes(HrmPath(2009, name), "x");
  }
  CHrmFileEx c;
  MakeExercise(c, "c.hrm", CTime(2009, 12, 31, 20, 0, 0), 600);
  ui().QueueAnswer(IDOK);
  EXPECT_EQ(kHrmImportNothing, Import(c, {0, 3, 0}));
  EXPECT_EQ(ProfileFolder() + "/2009\n\nThe directory contains too many HRM files. Please delete "
                              "unused files and retry the operation.",
            ui().boxes.back().text);

  // With review: laps go with the workout to the editor; its Cancel leaves
  // nothing behind.
  CHrmFileEx sample;
  ASSERT_TRUE(sample.OpenExerciseFile(CExerciseFile::modeRead,
                                      std::string(ZOLM_SOURCE_DIR) +
                                          "/tests/data/hrm/s710-cycling-metric.hrm"));
  ASSERT_TRUE(sample.ReadExerciseFile());
  sample.Close();
  ui_.editAnswer = 0;
  EXPECT_EQ(kHrmImportNothing, Import(sample, {0, 3, 1}));
  ASSERT_EQ(1u, ui_.edits.size());
  EXPECT_TRUE(ui_.edits[0].withSets);
  EXPECT_TRUE(ui_.edits[0].isNew);
  EXPECT_EQ(5u, ui_.edits[0].sets.size());
  EXPECT_EQ(0x40u, ui_.edits[0].workout.Workout_Data & 0x40u);
  EXPECT_FALSE(std::filesystem::exists(HrmPath(2002, "02112001.hrm")));
  // Without laps the plain handover.
  CHrmFileEx plain;
  MakeExercise(plain, "p.hrm", CTime(2009, 3, 3, 9, 0, 0), 600);
  plain.m_laps.clear();
  Import(plain, {0, 3, 1});
  ASSERT_EQ(2u, ui_.edits.size());
  EXPECT_FALSE(ui_.edits[1].withSets);
}

// A monitor in US units writes its lap temperatures in tenths of a degree
// Fahrenheit (row 4, column 4 of a lap): the workout stores degrees Celsius
// for a profile in either unit system, and each shows it in its own unit,
// a US profile the file's own Fahrenheit. By hand: 64.0 F are 17.8 C, 18,
// shown again as 64 F; 23.0 F are -5 C; 65.0 F are 18.3 C, 18 (which make
// 64 F); 32.0 F are 0 C, freezing, a temperature.
TEST_F(HrmImportTest, AUsUnitFilesTemperatureIsStoredInCelsiusForEitherProfile) {
  const auto usFile = [](int day, const char* tenthsF) {
    return "[Params]\nVersion=106\nMonitor=12\nSMode=11100011\nDate=200907" + std::string(day < 10 ? "0" : "") +
           std::to_string(day) + "\nStartTime=09:00:00.0\nLength=0:10:00.0\nInterval=600\n\n[IntTimes]\n" +
           "0:10:00.0\t140\t120\t145\t160\n0\t0\t0\t100\t80\t1913\n0\t0\t0\t912\t0\n0\t1609\t0\t" +
           tenthsF + "\t0\t0\n0\t0\t0\t0\t0\t0\n\n[Trip]\n100\n1010\n600\n0\n0\n0\n0\n0\n\n" +
           "[HRData]\n140\t100\t80\t1913\n";
  };
  const struct {
    int prefUnits;
    const char* tenthsF;
    int celsius;
    const char* shown;
  } cases[] = {
      {0, "640", 18, "64 \u00B0F"}, {1, "640", 18, "18 \u00B0C"},
      {0, "230", -5, "23 \u00B0F"}, {1, "230", -5, "-5 \u00B0C"},
      {0, "650", 18, "65 \u00B0F"}, {1, "650", 18, "18 \u00B0C"},
      {0, "320", 0, "32 \u00B0F"}, {1, "320", 0, "0 \u00B0C"},
  };
  int day = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.tenthsF) + (c.prefUnits ? ", metric profile" : ", US profile"));
    g_currentProfile.PrefUnits = c.prefUnits;
    const std::string path = home().Root() + "/us" + std::to_string(day) + ".hrm";
    WriteBytes(path, usFile(day++, c.tenthsF));
    CHrmFileEx file;
    ASSERT_TRUE(file.OpenExerciseFile(CExerciseFile::modeRead, path));
    ASSERT_TRUE(file.ReadExerciseFile());
    file.Close();
    ASSERT_EQ(1, file.m_bUSUnits);
    SHrmImportOptions options{0, 3, 0};
    CWorkout w;
    ASSERT_EQ(kHrmImportImported, ImportHrmFileAsWorkout(file, options, doc(), w));
    const CWorkout stored = Stored(w.Date);
    EXPECT_EQ(c.celsius, stored.GetTemperature());
    EXPECT_EQ(c.shown, FormatTemperature(stored.GetKeptTemperature()));
  }
  g_currentProfile.PrefUnits = 1;
}

TEST_F(HrmImportTest, StoringIsOneChangeAndFailuresLeaveNothing) {
  // The previous workout's sets are taken over under the new Date.
  g_currentProfile.UsePrevSets = 1;
  StoreWorkout(CTime(2009, 1, 5, 10, 0, 0), 0, 3);
  CWorkout w;
  w.Date = CTime(2009, 2, 1, 10, 0, 0);
  w.Activity = 4;
  w.ProfileId = kProfile;
  ASSERT_TRUE(StoreImportedWorkout(doc(), w, true));
  EXPECT_EQ(3, Stored(w.Date).Workout_Set_Count);
  EXPECT_EQ(3, CountAt("Workout_Set", w.Date));
  EXPECT_EQ(doc().IsStrengthTrainingActivity(4) ? 1u : 0u, Stored(w.Date).Workout_Data & 1u);

  // A set that fails: neither sets nor row of the new Date.
  FailOn("INSERT", "Workout_Set", "NEW.Set_Index = 2");
  CWorkout x = w;
  x.Date = CTime(2009, 2, 2, 10, 0, 0);
  ui().QueueAnswer(IDOK);
  EXPECT_FALSE(StoreImportedWorkout(doc(), x, true));
  EXPECT_EQ("The workout on " + FormatLongDate(x.Date) +
                " could not be added due to an unexpected system error.",
            ui().boxes.back().text);
  EXPECT_EQ(0, CountAt("Workout", x.Date));
  EXPECT_EQ(0, CountAt("Workout_Set", x.Date));
  ui().QueueAnswer(IDOK);
  EXPECT_FALSE(StoreImportedWorkout(doc(), x, false));
  EXPECT_NE(std::string::npos, ui().boxes.back().text.find("could not be updated"));
  g_currentProfile.UsePrevSets = 0;

  // A copy that fails midway: result 0, nothing stored, no cut file.
  CHrmFileEx file;
  MakeExercise(file, "f.hrm", CTime(2009, 4, 4, 9, 0, 0), 600);
  SetHrmImportCopyHookForTesting([](const std::string&, const std::string& to) {
    std::ofstream(to) << "[Params]\r\nVer";
    return false;
  });
  const std::string target = HrmPath(2009, "09040401.hrm");
  ui().QueueAnswer(IDOK);
  EXPECT_EQ(kHrmImportNothing, Import(file, {0, 3, 0}));
  EXPECT_EQ(target + "\n\nThe file could not be opened.", ui().boxes.back().text);
  EXPECT_FALSE(std::filesystem::exists(target));
  EXPECT_EQ(0, CountAt("Workout", CTime(2009, 4, 4, 9, 0, 0)));
}

// The disk says no: a heart-rate folder that is full (the copy's write gets
// the system's ENOSPC, as from /dev/full) and a diary that cannot grow are
// told with what the system said and where; nothing is stored half.
TEST_F(HrmImportTest, AFullDiskIsToldWithWhereAndWhatTheSystemSaid) {
  CHrmFileEx file;
  MakeExercise(file, "f.hrm", CTime(2009, 4, 4, 9, 0, 0), 600);
  SetHrmImportCopyHookForTesting([](const std::string&, const std::string& to) {
    std::ofstream(to) << "[Params]\r\nVer";
    const int fd = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    const bool written = fd >= 0 && ::write(fd, "[HRData]\r\n", 10) == 10;
    const int error = errno;
    if (fd >= 0) ::close(fd);
    errno = error;
    return written;
  });
  const std::string target = HrmPath(2009, "09040401.hrm");
  ui().QueueAnswer(IDOK);
  EXPECT_EQ(kHrmImportNothing, Import(file, {0, 3, 0}));
  EXPECT_EQ(target + "\n\nThe file could not be written: No space left on device.",
            ui().boxes.back().text);
  EXPECT_FALSE(std::filesystem::exists(target));
  EXPECT_EQ(0, CountAt("Workout", CTime(2009, 4, 4, 9, 0, 0)));
  SetHrmImportCopyHookForTesting({});

  // The diary's file may not grow by a page: its store fails whole.
  g_currentProfile.UsePrevSets = 1;
  StoreWorkout(CTime(2009, 1, 5, 10, 0, 0), 0, 3);
  ASSERT_EQ(SQLITE_OK, Exec("PRAGMA max_page_count = " +
                            std::to_string(QueryInt("PRAGMA page_count"))));
  CWorkout w;
  w.Date = CTime(2009, 2, 1, 10, 0, 0);
  w.Activity = 4;
  w.ProfileId = kProfile;
  w.Notes = std::string(20000, 'n');
  ui().QueueAnswer(IDOK);
  EXPECT_FALSE(StoreImportedWorkout(doc(), w, true));
  const std::string folder = std::filesystem::path(doc().m_Database.GetPath()).parent_path();
  EXPECT_EQ("The workout on " + FormatLongDate(w.Date) +
                " could not be added due to an unexpected system error.\n\n" + folder +
                "\n\nNo space left on device",
            ui().boxes.back().text);
  EXPECT_EQ(0, CountAt("Workout", w.Date));
  EXPECT_EQ(0, CountAt("Workout_Set", w.Date));
  g_currentProfile.UsePrevSets = 0;
}

TEST_F(HrmImportTest, AttachedFilesFollowTheDateTheWorkoutKeeps) {
  // Choices 2 and 3 across midnight: the copy is named after W's date.
  for (int choice : {2, 3}) {
    SCOPED_TRACE(choice);
    ASSERT_EQ(SQLITE_OK, Exec("DELETE FROM Workout"));
    CWorkout w;
    w.Date = CTime(2009, 8, 1, 23, 59, 0);
    w.Activity = 4;
    ASSERT_TRUE(doc().AddWorkout(w));
    CHrmFileEx file;
    MakeExercise(file, "m.hrm", CTime(2009, 8, 2, 0, 2, 0), 600);
    ui_.existingAnswers.push_back({IDOK, choice});
    EXPECT_EQ(kHrmImportImported, Import(file));
    std::string found;
    EXPECT_TRUE(Stored(w.Date).GetHeartRateFilePath(found));
    EXPECT_EQ(HrmPath(2009, "09080101.hrm"), found);
    std::filesystem::remove(found);
  }

  // A merge with the new file first keeps the old workout's GPS tracks.
  ASSERT_EQ(SQLITE_OK, Exec("DELETE FROM Workout"));
  const CTime oldDate(2009, 9, 1, 10, 0, 0);
  std::string gpb, gpbx;
  AddWorkoutWithTracks(oldDate, gpb, gpbx);
  CHrmFileEx file;
  MakeExercise(file, "n.hrm", oldDate - CTimeSpan(1200), 600);
  ui_.backToBackAnswers.push_back({IDOK, 0});
  EXPECT_EQ(kHrmImportMerged, Import(file, {0, 0, 1}));
  ASSERT_EQ(1, RowCount("Workout"));
  const CWorkout merged = Stored(oldDate - CTimeSpan(1200));
  std::string path;
  EXPECT_TRUE(merged.GetGpsFilePath(path));
  EXPECT_EQ("track", Bytes(path));
  EXPECT_TRUE(merged.GetGpbxFilePath(path));
  EXPECT_EQ("exchange", Bytes(path));
  EXPECT_FALSE(std::filesystem::exists(gpb));
}

// A merge with the new file first copies the old workout's tracks to the new
// Date: a copy that fails stops the merge with nothing deleted, and a
// cancelled editor takes its copies away again.
TEST_F(HrmImportTest, AMergeThatCannotKeepTheTracksLosesNone) {
  const CTime oldDate(2009, 9, 1, 10, 0, 0);
  const CTime newDate = oldDate - CTimeSpan(1200);
  const std::string ownPath = HrmPath(2009, "09090101.hrm");
  std::string gpb, gpbx, newGpb, newGpbx;
  const CWorkout b2b = AddWorkoutWithTracks(oldDate, gpb, gpbx);
  CWorkout moved = b2b;
  moved.Date = newDate;
  moved.BuildAttachedFilePath(2, newGpb);
  moved.BuildAttachedFilePath(3, newGpbx);
  CHrmFileEx file;
  MakeExercise(file, "n.hrm", newDate, 600);
  const std::string dump = DumpDiary();
  auto expectNothingLost = [&] {
    EXPECT_EQ(dump, DumpDiary());
    EXPECT_EQ("track", Bytes(gpb));
    EXPECT_EQ("exchange", Bytes(gpbx));
    EXPECT_TRUE(std::filesystem::exists(ownPath));
    EXPECT_FALSE(std::filesystem::exists(newGpb));
    // Only the old workout's file in the year folder: no copy, no merge.
    EXPECT_EQ(1u, std::distance(std::filesystem::directory_iterator(ProfileFolder() + "/2009"),
                                std::filesystem::directory_iterator()));
  };
  {
    SCOPED_TRACE("a track that cannot be copied");
    // A folder where the exchange track's copy should go.
    ASSERT_TRUE(std::filesystem::create_directories(newGpbx + "/in-the-way"));
    ui().QueueAnswer(IDOK);
    ui_.backToBackAnswers.push_back({IDOK, 0});
    EXPECT_EQ(kHrmImportNothing, Import(file, {0, 0, 1}));
    EXPECT_EQ(newGpbx + "\n\nThe GPS file could not be copied. The workouts were not merged.",
              ui().boxes.back().text);
    EXPECT_TRUE(ui_.edits.empty());
    expectNothingLost();
    std::filesystem::remove_all(newGpbx);
  }
  {
    SCOPED_TRACE("the editor cancelled");
    ui_.editAnswer = 0;
    ui_.backToBackAnswers.push_back({IDOK, 0});
    EXPECT_EQ(kHrmImportNothing, Import(file, {0, 0, 1}));
    EXPECT_EQ(1u, ui_.edits.size());
    expectNothingLost();
    EXPECT_FALSE(std::filesystem::exists(newGpbx));
  }
}

// A merge with the new file first replaces the old workout: the merged
// workout the editor stores and the old one's deletion are one change, and
// the merged file waits under a temporary name until it is stored; the old
// workout's files go only after.
TEST_F(HrmImportTest, AMergeIsOneChangeAndItsFileWaitsForTheStore) {
  const CTime oldDate(2009, 9, 1, 10, 0, 0);
  const CTime newDate = oldDate - CTimeSpan(1200);
  const std::string ownPath = HrmPath(2009, "09090101.hrm");
  std::vector<std::string> written;
  SetHrmMergeWriteHookForTesting([&written](CHrmFile& merged, const std::string& path) {
    written.push_back(path);
    return merged.OpenExerciseFile(CExerciseFile::modeCreateWrite, path) &&
           merged.WriteHrmForProfile();
  });
  for (bool deletionFails : {false, true}) {
    SCOPED_TRACE(deletionFails ? "the deletion fails" : "stored");
    ASSERT_EQ(SQLITE_OK, Exec("DELETE FROM Workout"));
    std::filesystem::remove_all(ProfileFolder() + "/2009");
    std::filesystem::remove_all(ProfileFolder() + "/GPS");
    written.clear();
    std::string gpb, gpbx;
    AddWorkoutWithTracks(oldDate, gpb, gpbx);
    if (deletionFails) {
      ASSERT_EQ(SQLITE_OK, Exec("CREATE TRIGGER KeepOld BEFORE DELETE ON Workout BEGIN "
                                "SELECT RAISE(ABORT, 'kept'); END"));
    }
    CHrmFileEx file;
    MakeExercise(file, "n.hrm", newDate, 600);
    ui_.backToBackAnswers.push_back({IDOK, 0});
    int rowsAtTheEditorsClose = -1;
    ui_.afterEdit = [&] {
      rowsAtTheEditorsClose = RowCount("Workout");
      // The old workout's files are still there as the editor closes.
      EXPECT_EQ("exchange", Bytes(gpbx));
      EXPECT_TRUE(std::filesystem::exists(ownPath));
    };
    const int result = Import(file, {0, 0, 1});
    ui_.afterEdit = nullptr;
    if (deletionFails) {
      ASSERT_EQ(SQLITE_OK, Exec("DROP TRIGGER KeepOld"));
    }
    ASSERT_EQ(1u, written.size());
    EXPECT_NE(std::string::npos, written[0].find(".hrm.new-")) << written[0];
    EXPECT_FALSE(std::filesystem::exists(written[0]));
    EXPECT_EQ(1, rowsAtTheEditorsClose);
    EXPECT_EQ(1, RowCount("Workout"));
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(ProfileFolder() + "/2009"))
      names.insert(entry.path().filename().string());
    if (deletionFails) {
      EXPECT_EQ(kHrmImportNothing, result);
      EXPECT_TRUE(Stored(oldDate).Date.IsValid());
      EXPECT_EQ(std::set<std::string>{"09090101.hrm"}, names);
      EXPECT_EQ("exchange", Bytes(gpbx));
    } else {
      EXPECT_EQ(kHrmImportMerged, result);
      EXPECT_TRUE(Stored(newDate).Date.IsValid());
      EXPECT_EQ(std::set<std::string>{"09090102.hrm"}, names);
      EXPECT_FALSE(std::filesystem::exists(gpbx));
    }
  }
}

TEST_F(HrmImportTest, TheExistingWorkoutDialogShowsTheWorkoutAndEndsAsTheChoiceSays) {
  CWorkout w;
  w.Date = CTime(2009, 5, 5, 18, 5, 10);
  w.Duration = CTimeSpan(3723);
  w.Activity = 0;
  {
    CHrmExistingWorkoutDlg dialog(&doc(), w);
    dialog.m_nChoice = 2;
    dialog.OnInitDialog();
    EXPECT_EQ("A workout already exists for this exercise:", FromWx(dialog.m_wndHeader->GetLabel()));
    EXPECT_EQ("(Unknown)", FromWx(dialog.m_wndActivity->GetLabel()));
    EXPECT_EQ("Start time: " + FormatTimeOfDayShort(w.Date), FromWx(dialog.m_wndStart->GetLabel()));
    EXPECT_EQ("End time: " + FormatTimeOfDayShort(CTime(2009, 5, 5, 19, 7, 13)),
              FromWx(dialog.m_wndEnd->GetLabel()));
    EXPECT_EQ("Duration: " + FormatTimeSpan(3723, true), FromWx(dialog.m_wndDuration->GetLabel()));
    EXPECT_EQ("Attach the HRM file and update the existing workout accordingly. (Recommended)",
              FromWx(dialog.m_wndChoices[2]->GetLabelText()));
    EXPECT_TRUE(dialog.m_wndChoices[2]->GetValue());
  }
  struct Case {
    int choice;
    int helpContext;
    int result;
  };
  const Case cases[] = {
      {3, 0, IDOK}, {3, CHrmExistingWorkoutDlg::kDownloadHelpContext, IDCANCEL},
      {4, 0, IDCANCEL}, {0, 0, IDOK}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.choice);
    CHrmExistingWorkoutDlg dialog(&doc(), w);
    dialog.m_nHelpContext = c.helpContext;
    dialog.OnInitDialog();
    dialog.m_wndChoices[static_cast<std::size_t>(c.choice)]->SetValue(true);
    dialog.Show();
    dialog.OnOK();
    EXPECT_EQ(c.result, dialog.GetReturnCode());
    EXPECT_EQ(c.choice, dialog.m_nChoice);
  }
}

TEST_F(HrmImportTest, TheConversionDialogAsksForAnExistingOutputFolder) {
  const std::string in = home().Root() + "/raw";
  WriteBytes(in + "/a.hrb", "x");
  WriteBytes(in + "/B.HRB", "x");
  WriteBytes(in + "/c.hrm", "x");
  // The list opens in the documents folder, wherever the program started.
  const std::string documents = GetDocumentsFolder();
  std::filesystem::create_directories(documents);
  ASSERT_NE(std::filesystem::current_path(), std::filesystem::path(documents));
  CHrb2HrmDialog dialog(nullptr);
  dialog.Show();
  dialog.OnInitDialog();
  // The toolkit's list reads its folder after it is shown.
  PumpUntil([&] { return !dialog.m_wndFiles->GetDirectory().empty(); });
  EXPECT_EQ(documents, FromWx(dialog.m_wndFiles->GetDirectory()));
  EXPECT_EQ("Convert", FromWx(dialog.m_wndConvert->GetLabel()));
  EXPECT_TRUE(dialog.m_wndStopOnError->GetValue());
  EXPECT_EQ(0, dialog.m_wndFiles->GetWindowStyleFlag() & wxFC_SAVE);

  // Another folder in the file list fills an empty output folder only.
  dialog.OnFolderChanged(in);
  EXPECT_EQ(in, FromWx(dialog.m_wndOutputFolder->GetValue()));
  dialog.OnFolderChanged("/elsewhere");
  EXPECT_EQ(in, FromWx(dialog.m_wndOutputFolder->GetValue()));

  // Convert without a folder, and with one deleted meanwhile.
  struct Case {
    std::string folder;
    const char* message;
  };
  const Case cases[] = {
      {"", "Please specify an output directory to store the HRM files."},
      {home().Root() + "/gone", "Please specify an existing output directory to store the HRM files."},
  };
  for (const Case& c : cases) {
    dialog.m_wndOutputFolder->ChangeValue(ToWx(c.folder));
    ui().QueueAnswer(IDOK);
    dialog.OnFileOK();
    EXPECT_EQ(c.message, ui().boxes.back().text);
    EXPECT_EQ(MB_OK, ui().boxes.back().flags);
    EXPECT_TRUE(dialog.IsShown());
  }
  EXPECT_EQ(dialog.m_wndOutputFolder, wxWindow::FindFocus());

  // Browse fills the edit from the folder picker.
  ui().QueueFolder(in);
  dialog.OnBrowse();
  EXPECT_EQ(in, FromWx(dialog.m_wndOutputFolder->GetValue()));
  dialog.OnFileOK();
  EXPECT_EQ(IDOK, dialog.GetReturnCode());
  EXPECT_EQ(in, dialog.m_strOutputFolder);
}

TEST_F(HrmImportTest, TheImportWizardAsksForOneActivityAndTheReview) {
  g_currentProfile.ApplyFilterOnNew = 0;
  {
    CImportWizard wizard(nullptr, &doc());
    wizard.Start();
    CImportActivityPage& page = *wizard.m_pActivityPage;
    EXPECT_EQ(&page, wizard.GetActivePage());
    EXPECT_EQ(unsigned(kWizardNext), wizard.GetWizardButtons());
    EXPECT_GT(page.m_wndList->GetItemCount(), 0);
    EXPECT_EQ(0, page.m_wndList->GetSelectedRow());
    const int all = page.m_wndList->GetItemCount();

    // The filter check box refills the list and is kept at once.
    page.m_wndApplyFilter->SetValue(true);
    page.OnApplyFilter();
    EXPECT_EQ(1, g_currentProfile.ApplyFilterOnNew);
    EXPECT_LE(page.m_wndList->GetItemCount(), all);
    page.m_wndApplyFilter->SetValue(false);
    page.OnApplyFilter();
    EXPECT_EQ(0, g_currentProfile.ApplyFilterOnNew);
    EXPECT_EQ(all, page.m_wndList->GetItemCount());

    // "Yes" without a row stays on the page.
    page.m_wndList->SetItemState(-1, 0, LVIS_SELECTED);
    ui().QueueAnswer(IDOK);
    wizard.PressNext();
    EXPECT_EQ("Please select an activity.", ui().boxes.back().text);
    EXPECT_EQ(&page, wizard.GetActivePage());

    // With a row: its activity, then Finish with the edit page's default.
    page.m_wndList->SelectItem(1);
    const std::int16_t chosen = ActivityFromItemData(page.m_wndList->GetRowData(1));
    wizard.PressNext();
    EXPECT_EQ(wizard.m_pEditPage, wizard.GetActivePage());
    EXPECT_TRUE(wizard.m_pEditPage->m_wndNo->GetValue());
    wizard.PressNext();
    EXPECT_EQ(kWizardSheetFinish, wizard.GetResult());
    EXPECT_EQ(chosen, page.m_nActivity);
    EXPECT_EQ(1, wizard.m_pEditPage->m_nChoice);
    // The chosen activity heads the recently used ones.
    EXPECT_EQ(chosen, ActivityFromItemData(page.m_wndList->GetRowData(0)));
  }
  {
    // "No": the list and the check box are disabled and the activity is 0.
    CImportWizard wizard(nullptr, &doc());
    wizard.Start();
    CImportActivityPage& page = *wizard.m_pActivityPage;
    page.m_wndNo->SetValue(true);
    page.OnChoice();
    EXPECT_FALSE(page.m_wndList->IsEnabled());
    EXPECT_FALSE(page.m_wndApplyFilter->IsEnabled());
    wizard.PressNext();
    wizard.PressNext();
    EXPECT_EQ(kWizardSheetFinish, wizard.GetResult());
    EXPECT_EQ(0, page.m_nActivity);
  }
}

// A workout the import replaces (merged away, discarded for a new one, or
// given a new heart-rate file) loses the files the stored workout does not
// name, also when the import is killed between the store and their
// deletion: the next start's clean-up removes them then. Not stored, they
// all stay.
TEST_F(HrmImportTest, AReplacedWorkoutsFilesGoAfterTheStoreEvenWhenKilled) {
  const CTime w(2009, 9, 1, 10, 0, 0);
  const std::string year = ProfileFolder() + "/2009";
  const std::string gps = ProfileFolder() + "/GPS";
  const std::string snapshot = home().Root() + "/at-the-kill";
  struct Case {
    const char* name;
    CTime exerciseStart;
    std::pair<int, int> existing, backToBack;  // a question's answer; {0, 0} not asked
    std::int16_t activity;                     // asked for a new workout
    std::vector<std::string> kept;             // W's files that stay after the store
  };
  const Case cases[] = {
      {"merged, the new file first", w - CTimeSpan(1200), {}, {IDOK, 0}, 0, {}},
      {"merged, the old file first", w + CTimeSpan(660), {}, {IDOK, 0}, 0,
       {"ZYN20090901100000.gpb", "2009-09-01_10-00-00.gpbx"}},
      {"discarded for a workout two minutes later", w + CTimeSpan(120), {IDOK, 1}, {}, 4, {}},
      {"discarded for a workout at its time", w, {IDOK, 1}, {}, 4, {}},
      {"given the new file", w + CTimeSpan(120), {IDOK, 2}, {}, 0,
       {"ZYN20090901100000.gpb", "2009-09-01_10-00-00.gpbx"}},
  };
  // The names in the heart-rate year folder and the GPS folder.
  const auto names = [&] {
    std::set<std::string> found;
    for (const std::string& folder : {year, gps})
      for (const auto& entry : std::filesystem::directory_iterator(folder))
        found.insert(entry.path().filename().string());
    return found;
  };
  // The names the diary's workouts give their files.
  const auto named = [&] {
    std::set<std::string> found;
    CWorkoutRS rs(doc().m_Database);
    CWorkout row;
    for (BOOL ok = rs.FindFirstWorkout(row); ok; ok = rs.ReadWorkoutByDateNext(row))
      for (int kind : {0, 2, 3})
        if ((kind == 0 && row.HasHeartRateFile()) ||
            (kind == 2 && (row.Workout_Data & kWorkoutGpsFile)) ||
            (kind == 3 && (row.Workout_Data & kWorkoutGpbxFile)))
          found.insert(row.AttachedFileName(kind));
    rs.Close();
    return found;
  };
  const auto linkFiles = [](const std::string& from, const std::string& to) {
    std::filesystem::create_directories(to);
    for (const auto& entry : std::filesystem::directory_iterator(from))
      std::filesystem::create_hard_link(entry.path(), to + "/" + entry.path().filename().string());
  };
  for (const Case& c : cases) {
    for (const char* end : {"not stored", "stored", "killed after the store"}) {
      SCOPED_TRACE(std::string(c.name) + ", " + end);
      const bool stored = std::string(end) != "not stored";
      const bool killed = std::string(end) == "killed after the store";
      ASSERT_EQ(SQLITE_OK, Exec("DELETE FROM Workout"));
      for (const std::string& folder : {year, gps, snapshot}) std::filesystem::remove_all(folder);
      std::string gpb, gpbx;
      AddWorkoutWithTracks(w, gpb, gpbx);
      const std::set<std::string> before = names();
      ASSERT_EQ(3u, before.size());
      CHrmFileEx file;
      MakeExercise(file, "r.hrm", c.exerciseStart, 600);
      if (c.existing.first) ui_.existingAnswers.push_back(c.existing);
      if (c.backToBack.first) ui_.backToBackAnswers.push_back(c.backToBack);
      if (c.activity) ui_.activityAnswers.push_back(c.activity);
      ui_.editAnswer = stored ? 1 : 0;
      ui_.afterEdit = [&] {
        if (!killed) return;
        linkFiles(year, snapshot + "/year");
        linkFiles(gps, snapshot + "/gps");
      };
      const int result = Import(file, {0, 0, 1});
      ui_.afterEdit = nullptr;
      EXPECT_EQ(stored, result != kHrmImportNothing);
      if (killed) {
        // The folders as the kill left them, then the next start.
        for (const auto& [from, to] : {std::pair{snapshot + "/year", year}, {snapshot + "/gps", gps}}) {
          std::filesystem::remove_all(to);
          linkFiles(from, to);
        }
        RemoveInterruptedImportFiles(doc());
      }
      if (!stored) {
        EXPECT_EQ(before, names());
        continue;
      }
      EXPECT_EQ(named(), names());
      std::set<std::string> kept;
      for (const std::string& name : before)
        if (names().count(name)) kept.insert(name);
      EXPECT_EQ(std::set<std::string>(c.kept.begin(), c.kept.end()), kept);
    }
  }
}

// The start's clean-up judges a marked file against every profile that
// keeps its heart-rate files in the folder: one with the folder set to this
// profile's, and one whose settings are gone; a profile with another folder
// names no file here. Files the program did not mark stay whatever names
// them.
TEST_F(HrmImportTest, TheCleanUpKeepsWhatAnyProfileOfTheFolderNames) {
  const std::string year = ProfileFolder() + "/2009";
  std::filesystem::create_directories(year);
  const auto addProfile = [](int id, const std::string& name, const std::string& hrmFolder) {
    HKEY key, section;
    ASSERT_EQ(0, RegCreateKey(HKEY_CURRENT_USER, GetProfileKeyPath(id), key));
    ASSERT_EQ(0, RegSetString(key, "Name", name));
    ASSERT_EQ(0, RegCreateKey(key, "HRM", section));
    ASSERT_EQ(0, RegSetString(section, "HRM Files", hrmFolder));
  };
  addProfile(2, "Bea", ProfileFolder() + "/");
  addProfile(3, "Cy", home().Root() + "/elsewhere");
  struct Case {
    int profile;  // the workout's; 0 none
    int number;   // its file's number on 2009-09-01
    bool marked, stays;
  };
  const Case cases[] = {
      {2, 1, true, true},    // the shared folder's other profile
      {7, 2, true, true},    // a profile without settings
      {3, 3, true, false},   // a profile with its own folder
      {0, 4, true, false},   // nobody
      {kProfile, 5, true, true},
      {0, 6, false, true},   // the user's own file
  };
  const auto pathOf = [&](int number) {
    return HrmPath(2009, "090901" + std::to_string(100 + number).substr(1) + ".hrm");
  };
  for (const Case& c : cases) {
    const std::string path = pathOf(c.number);
    WriteBytes(path, "exercise");
    if (c.marked) std::filesystem::create_hard_link(path, path + ".new-Ab12Cd");
    if (c.profile == 0) continue;
    CWorkout row;
    row.Date = CTime(2009, 9, 1, 8 + c.number, 0, 0);
    row.Workout_Data = static_cast<DWORD>(c.number << 8) | 0x02;
    ASSERT_TRUE(doc().AddWorkout(row));
    ASSERT_EQ(SQLITE_OK, Exec("UPDATE Workout SET ProfileID=" + std::to_string(c.profile) +
                              " WHERE ProfileID=" + std::to_string(kProfile) +
                              " AND Workout_Data=" + std::to_string(row.Workout_Data)));
  }
  RemoveInterruptedImportFiles(doc());
  for (const Case& c : cases) {
    const std::string path = pathOf(c.number);
    EXPECT_EQ(c.stays, std::filesystem::exists(path)) << path;
    EXPECT_FALSE(std::filesystem::exists(path + ".new-Ab12Cd")) << path;
  }
}

// An import cancelled in the editor keeps nothing, not even the year folder
// it made for the copy; a year folder that was there before stays.
TEST_F(HrmImportTest, ACancelledImportLeavesNoYearFolderItMade) {
  const std::string year = ProfileFolder() + "/2011";
  for (const bool before : {false, true}) {
    SCOPED_TRACE(before ? "the folder was there" : "a new folder");
    std::filesystem::remove_all(year);
    if (before) {
      ASSERT_TRUE(std::filesystem::create_directories(year));
    }
    CHrmFileEx file;
    MakeExercise(file, "c.hrm", CTime(2011, 4, 2, 9, 0, 0), 600);
    ui_.editAnswer = 0;
    EXPECT_EQ(kHrmImportNothing, Import(file, {0, 4, 1}));
    EXPECT_EQ(0, RowCount("Workout"));
    EXPECT_EQ(before, std::filesystem::exists(year));
  }
}
