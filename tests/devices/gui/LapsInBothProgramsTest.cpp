// Every workout file under tests/data through both programs' own paths: the
// diary's import (the workout and its lap rows as stored) and the viewer's
// document of the same file (or of the .gpbx track the diary saved), its
// laps table and its figures of the whole workout. For the workout and each
// lap, the duration, distance, heart rates and ascent must be the same in
// both. The files' own numbers are read off by hand in the tests of each
// reader (HrmWorkoutTest, GarminRunSaveTest, GpbxDocTest, HRMDocTest).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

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

std::string Tenth(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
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
      EXPECT_EQ(Tenth(stored.Distance), viewer.GetDistanceText());
    }
    if (viewer.GetSampleCount() > 0) {
      const viewer::SSnapshotTexts all =
          viewer::ComputeSnapshot(viewer, 0, viewer.GetSampleCount() - 1);
      if (stored.HR != 0) {
        EXPECT_EQ(std::to_string(stored.HR), all.avgHR);
        EXPECT_EQ(std::to_string(stored.HR_Max), all.maxHR);
      }
      // (A Polar XML exercise stores no minimum yet.)
      if (stored.HR_Min != 0) {
        EXPECT_EQ(std::to_string(stored.HR_Min), all.minHR);
      }
      if (compareAscent) {
        EXPECT_EQ(FormatHeight(stored.Ascent, true), all.ascent);
      }
    }
    const std::vector<CSampleSetStats>& laps = *viewer.GetLapStats();
    const std::vector<unsigned>& ends = *viewer.GetLapEndTimes();
    ASSERT_EQ(sets.size(), laps.size());
    std::int64_t previousEnd = 0;
    for (std::size_t i = 0; i < sets.size(); ++i) {
      SCOPED_TRACE("lap " + std::to_string(i + 1));
      // The lap's end rounded to the second less the previous end's.
      EXPECT_EQ(sets[i].Duration.GetTotalSeconds(),
                RoundedSeconds(ends[i], 10) - RoundedSeconds(previousEnd, 10));
      previousEnd = ends[i];
      EXPECT_NEAR(sets[i].Weights[1] * lapMetresPerUnit / 1000.0, laps[i].Distance, 1e-3);
      EXPECT_EQ(sets[i].Reps[0], std::clamp<std::int64_t>(laps[i].AvgHR, 0, 255));
      EXPECT_EQ(sets[i].Reps[1], std::clamp(laps[i].MaxHR, 0, 255));
      EXPECT_EQ(LapAscentOf(sets[i]), laps[i].Ascent);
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
      ++compared;
      Forget(stored);
      continue;
    }
    CGarminData data;
    const bool tcx = path.compare(path.size() - 4, 4, ".tcx") == 0;
    if (!(tcx ? data.LoadTcxFile(path) : data.LoadPolarXmlFile(path))) continue;
    for (int run = 0; run < static_cast<int>(data.m_arrRuns.size()); ++run) {
      SCOPED_TRACE("run " + std::to_string(run + 1));
      for (int i = 0; i < 4; ++i) ui().QueueAnswer(IDOK);
      SImportOptions options;
      options.several = 1;
      options.activity = 4;
      options.noReview = 1;
      CWorkout workout;
      ASSERT_TRUE(SaveGarminRunAsWorkout(options, data, run, workout, doc()));
      CWorkout stored = Stored(workout.Date);
      const std::vector<CWorkoutSet> sets = StoredSets(workout.Date);
      std::string track;
      ASSERT_TRUE(stored.BuildAttachedFilePath(3, track));
      CGpbxDoc viewer;
      ASSERT_TRUE(viewer.OnOpenDocument(track));
      Compare(stored, sets, viewer, 1.0, true);
      ++compared;
      Forget(stored);
    }
  }
  // Each reader's files: six .hrm files that read, five runs of TCX and
  // Polar XML files.
  EXPECT_GE(compared, 8);
}
