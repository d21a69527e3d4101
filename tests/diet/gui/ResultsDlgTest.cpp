// Diet > Results on the main window: the command's enabling by the diet
// goals and the clock, the real dialog on the frame, and the dialog's texts
// and bold headings on a diary it leaves unchanged.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <typeinfo>

#include "core/system/GlobalState.h"
#include "core/profile/ProfileSettings.h"
#include "core/profile/UserProfile.h"
#include "core/doc/ZynDoc.h"
#include "diet/gui/ResultsDlg.h"
#include "platform/Clock.h"
#include "platform/gui/WxText.h"
#include "shell/frame/AppValues.h"
#include "shell/frame/MainFrame.h"
#include "tests/core/DocTest.h"
#include "tests/platform/gui/ModalHook.h"
#include "tests/shell/RecordingMainFrame.h"
#include "tests/support/GuiPump.h"

namespace {

// Drives the results command and its dialog against a recording main frame, with the profile, diet
// goals and clock all under the test's control. SetUp stores a complete profile and loads it into
// the global one, then fixes the clock and builds the frame. It fills goals_ but leaves the global
// goals record empty, so a test must call SetGoals before the command can be enabled. The profile,
// goals record and clock are process-wide, so TearDown puts back the goals, clock and application
// values once the frame is gone.
class ResultsDlgTest : public DocTest {
 protected:
  void SetUp() override {
    DocTest::SetUp();
    savedValues_ = GetAppValues();
    GetAppValues() = SAppValues();
    g_currentProfile = CUserProfile();
    g_currentProfileId = -1;
    CUserProfile profile;
    ASSERT_TRUE(profile.CreateProfile("Ann"));
    profile.Gender = 1;
    profile.Height = 170;
    profile.Weight = 80;
    profile.Year = 1980;
    profile.PrefUnits = 1;
    profile.SaveSettings();
    const int id = profile.Id;
    profile.CloseKey();
    ASSERT_TRUE(g_currentProfile.OpenProfile(id));
    g_currentProfile.LoadSettings();
    GetAppValues().lastRunTime = 1000;
    SetClockForTest(start_.GetTime());
    frame_ = CRecordingMainFrame::Make();
    ASSERT_NE(nullptr, frame_);
    CAnswerDialogs cancel([](wxDialog*) { return IDCANCEL; });
    ui().QueueAnswer(IDOK);
    ASSERT_TRUE(frame_->PostCreateWindow());
    // Drops the boxes recorded while the window was created, so that a test sees just its own.
    ui().boxes.clear();
    PumpIdle();
    // A diet from 80 to 75 kg over ten weeks from today, -551 cal a day.
    goals_.nMode = 0;
    goals_.fStartWeight = 80.0f;
    goals_.fGoalWeight = 75.0f;
    goals_.nDailyEnergy = -551;
    goals_.nStartDate = static_cast<std::int32_t>(start_.GetTime());
    goals_.nEndDate = static_cast<std::int32_t>(end_.GetTime());
    g_dietGoalsRecord.Blob.clear();
  }
  void TearDown() override {
    CRecordingMainFrame::Dispose(frame_);
    g_dietGoalsRecord = CTypedName();
    ResetClock();
    GetAppValues() = savedValues_;
    DocTest::TearDown();
  }
  void SetGoals(const SDIETGOALS& goals) { WriteDietGoals(goals, g_dietGoalsRecord.Blob); }
  // Moves the test clock and leaves it there, so later steps must set the time they need.
  bool EnabledAt(std::int64_t time) {
    SetClockForTest(time);
    return frame_->IsCommandEnabled(ID_DIET_RESULTS);
  }

  CRecordingMainFrame* frame_ = nullptr;
  SAppValues savedValues_;
  SDIETGOALS goals_;
  const CTime start_{2026, 6, 1, 9, 15, 0};
  // Counting both end days this is 70 days: 70 x 551 = 38570 cal for 5 kg, about 7700 cal per kg.
  const CTime end_{2026, 8, 9, 23, 59, 59};
};

TEST_F(ResultsDlgTest, EnabledWhileADietGoalRunsAndOpensTheDialogOnTheFrame) {
  const std::int64_t start = start_.GetTime();
  const std::int64_t end = end_.GetTime();
  EXPECT_FALSE(EnabledAt(start));  // no diet-goals payload
  SDIETGOALS off = goals_;
  // The dates and weights stay valid, so the mode alone disables the command here.
  off.nMode = 1;
  SetGoals(off);
  EXPECT_FALSE(EnabledAt(start));
  SetGoals(goals_);
  g_currentProfile.Height = 0;  // the goal check fails
  EXPECT_FALSE(EnabledAt(start));
  g_currentProfile.Height = 170;
  const struct {
    std::int64_t time;
    // Both ends are inclusive: one second before the start or after the end disables the command.
    bool enabled;
  } clock[] = {{start - 1, false}, {start, true}, {end, true}, {end + 1, false}};
  for (const auto& c : clock) EXPECT_EQ(c.enabled, EnabledAt(c.time)) << c.time - start;

  // The command opens the real dialog on the frame and refreshes nothing.
  SetClockForTest(start);
  frame_->calls.clear();
  std::string opened;
  wxWindow* parent = nullptr;
  // The type and parent are copied out while the dialog exists; the checks run after the command
  // has returned.
  CAnswerDialogs hook([&](wxDialog* dialog) {
    opened = typeid(*dialog).name();
    parent = dialog->GetParent();
    return IDOK;
  });
  EXPECT_TRUE(frame_->RouteCommand(ID_DIET_RESULTS, frame_));
  EXPECT_EQ(typeid(CResultsDlg).name(), opened);
  EXPECT_EQ(frame_, parent);
  EXPECT_EQ(0, std::count(frame_->calls.begin(), frame_->calls.end(), "ActivateActiveView"));
  // Refused while disabled, whatever sends it.
  SetClockForTest(end + 1);
  // The name from the first run must go, or the check below could not tell a refusal from a second
  // opening.
  opened.clear();
  frame_->RouteCommand(ID_DIET_RESULTS, frame_);
  EXPECT_EQ("", opened);
}

TEST_F(ResultsDlgTest, TheDialogShowsTheFirstDayUnderBoldHeadingsAndOnlyReads) {
  SetGoals(goals_);
  // An hour into the diet is still its first day, so no weight change is expected.
  SetClockForTest(start_.GetTime() + 3600);
  CZynDoc* doc = &frame_->GetDocument();
  const std::string path = doc->GetDatabasePath();
  // Reads the whole database file afresh at each call, in binary mode so that no byte is
  // translated.
  auto bytes = [&] {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  };
  const std::string before = bytes();

  auto* dlg = new CResultsDlg(frame_, doc);
  dlg->Show();
  PumpIdle();
  EXPECT_EQ("Result", FromWx(dlg->GetTitle()));
  const char* texts[] = {
      "There is no weight change since you started your diet. ",
      "To reach your goal, you must lose 551 cal daily.",
      "Exercising promotes healthy lifestyle. Aim to exercise weekly for 3 or more hours, over 3 or more days.",
      "There is not enough data to make any recommendation at the moment.",
  };
  const char* headings[] = {"As of Today", "About Eating", "About Exercising", "What To Do"};
  for (int i = 0; i < 4; ++i) {
    wxString shown = dlg->m_wndText[i]->GetLabelText();
    // A label may be wrapped to its width, so line breaks become spaces before the comparison.
    shown.Replace("\n", " ");
    // Compares just the opening of each text; whatever follows the expected words is not checked.
    EXPECT_EQ(texts[i], FromWx(shown).substr(0, std::string(texts[i]).size())) << i;
    EXPECT_EQ(headings[i], FromWx(dlg->m_wndHeading[i]->GetLabelText()));
    EXPECT_EQ(wxFONTWEIGHT_BOLD, dlg->m_wndHeading[i]->GetFont().GetWeight()) << i;
    EXPECT_NE(wxFONTWEIGHT_BOLD, dlg->m_wndText[i]->GetFont().GetWeight()) << i;
  }
  dlg->CloseDialog(IDOK);
  dlg->Destroy();
  // Destroy defers the deletion of a top-level window to idle time, so this lets it finish before
  // the file is read again.
  PumpIdle();
  // A plain comparison keeps a failure from printing the whole binary file.
  EXPECT_TRUE(before == bytes());
}

}  // namespace
