// The shell's feature table: every slot filled once the feature folders have
// registered, an empty slot reported with a safe result instead of a call
// through nothing, and each entry's overloads reaching their own slots.
#include <gtest/gtest.h>
#include <wx/debug.h>
#include <wx/string.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/records/Workout.h"
#include "core/records/WorkoutSet.h"
#include "devices/HrmFile.h"
#include "platform/Time.h"
#include "platform/WinTypes.h"
#include "shell/frame/FeatureTable.h"

namespace {

// Collects the toolkit checks a case makes, in place of the test program's
// handler, which fails the case.
class CFeatureCheckRecorder {
 public:
  CFeatureCheckRecorder() : previous_(wxSetAssertHandler(&CFeatureCheckRecorder::Record)) {
    messages().clear();
  }
  ~CFeatureCheckRecorder() { wxSetAssertHandler(previous_); }
  static std::vector<std::string>& messages() {
    static std::vector<std::string> list;
    return list;
  }

 private:
  static void Record(const wxString&, int, const wxString&, const wxString&,
                     const wxString& message) {
    messages().push_back(message.utf8_string());
  }
  wxAssertHandler_t previous_;
};

TEST(FeatureTableTest, EverySlotIsFilledOnceTheFeaturesHaveRegistered) {
  // The test program registers every feature folder as the program does.
  EXPECT_EQ(Features().EmptySlots(), std::vector<std::string>{});
}

TEST(FeatureTableTest, EmptySlotIsReportedAndGivesTheSafeResult) {
  const CFeatureTable empty;
  const std::vector<std::string> unfilled = empty.EmptySlots();
  for (const char* entry : {"CreateQVSummary", "RunWelcomeWizard", "ExportWorkoutRoutine"})
    EXPECT_NE(std::find(unfilled.begin(), unfilled.end(), entry), unfilled.end()) << entry;
  CFeatureCheckRecorder checks;
  struct SCase {
    const char* entry;
    bool safe;
  };
  const CWorkout workout;
  std::vector<CWorkoutSet> sets;
  SImportOptions options;
  CHrmFile file;
  const SCase cases[] = {
      {"CreateQVSummary", empty.CreateQVSummary(nullptr) == nullptr},
      {"JournalGetDate", empty.JournalGetDate(nullptr) == CTime()},
      {"RunDailyWorkoutDlg", empty.RunDailyWorkoutDlg(nullptr, workout, &sets, TRUE) == IDCANCEL},
      {"RunDailyMealDlg", empty.RunDailyMealDlg(nullptr, CTime(2024, 5, 6, 12, 0, 0)) == IDCANCEL},
      {"CreateBMIChart", empty.CreateBMIChart(nullptr, 1, true) == nullptr},
      {"WaitForSonicLinkData", !empty.WaitForSonicLinkData(6, nullptr)},
      {"ImportHrmFileAsWorkout",
       empty.ImportHrmFileAsWorkout(options, nullptr, file) == FALSE},
  };
  empty.CloseMonitorConnection();  // nothing to return: reported all the same
  ASSERT_EQ(checks.messages().size(), std::size(cases) + 1);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].entry);
    EXPECT_TRUE(cases[i].safe);
    EXPECT_NE(checks.messages()[i].find(cases[i].entry), std::string::npos) << checks.messages()[i];
  }
  EXPECT_NE(checks.messages().back().find("CloseMonitorConnection"), std::string::npos);
}

// Which of the workout editor's slots ran, and with what.
int g_editorFormCalled = 0;
const std::vector<CWorkoutSet>* g_editorSetsPassed = nullptr;
std::int16_t g_editorActivityPassed = 0;

TEST(FeatureTableTest, EachOverloadReachesItsOwnSlot) {
  CFeatureTable table;
  table.runNewWorkoutDlg = [](wxWindow*, const CTime&, std::int16_t activity,
                              std::int16_t* stored) {
    g_editorFormCalled = 1;
    g_editorActivityPassed = activity;
    if (stored) *stored = activity;
    return IDOK;
  };
  table.runWorkoutDlg = [](wxWindow*, const CWorkout&, BOOL) {
    g_editorFormCalled = 2;
    return IDCANCEL;
  };
  table.runWorkoutWithSetsDlg = [](wxWindow*, const CWorkout&, std::vector<CWorkoutSet>* sets,
                                   BOOL) {
    g_editorFormCalled = 3;
    g_editorSetsPassed = sets;
    return IDOK;
  };
  std::int16_t stored = 0;
  EXPECT_EQ(table.RunDailyWorkoutDlg(nullptr, CTime(2024, 5, 6, 7, 0, 0), 12, &stored), IDOK);
  EXPECT_EQ(g_editorFormCalled, 1);
  EXPECT_EQ(g_editorActivityPassed, 12);
  EXPECT_EQ(stored, 12);
  const CWorkout workout;
  EXPECT_EQ(table.RunDailyWorkoutDlg(nullptr, workout, FALSE), IDCANCEL);
  EXPECT_EQ(g_editorFormCalled, 2);
  std::vector<CWorkoutSet> sets(2);
  EXPECT_EQ(table.RunDailyWorkoutDlg(nullptr, workout, &sets, TRUE), IDOK);
  EXPECT_EQ(g_editorFormCalled, 3);
  EXPECT_EQ(g_editorSetsPassed, &sets);
}

}  // namespace
